#pragma once

#include "app/ActivationToken.h"
#include "app/WindowRequest.h"

namespace velorin {

class ApplicationService;

// One Velorin per user session: the program that owns the application id on the session bus is
// the running one, and a later start hands its request to it instead of showing windows of its
// own. The bus decides between two starts at once: only one gets the name.
//
// Exports the service on the session bus and asks for the name. Returns true when another
// program owns it and took the request. False when this program is the first, and also when it
// runs on its own: without a session bus, when the bus refuses the name, or when the running
// program does not answer (which it says in one line on standard error).
bool handedToRunningProgram(ApplicationService& service, const WindowRequest& request, const ActivationToken& token);

}  // namespace velorin
