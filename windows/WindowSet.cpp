#include "windows/WindowSet.h"

#include "windows/AnaForm.h"
#include "windows/DictionaryWindow.h"
#include "windows/DictionaryWindowKind.h"
#include "windows/about/AboutWindow.h"

#include <memory>

namespace velorin {

WindowSet::WindowSet(ProgramLifetime& lifetime)
    : launcher_(lifetime, [this] { return std::make_unique<AnaForm>(*this); }),
      about_(lifetime, [] { return std::make_unique<AboutWindow>(); }) {
    for (const DictionaryWindowKind* kind : dictionaryWindowKinds)
        dictionaryWindows_.emplace_back(lifetime, [kind] { return std::make_unique<DictionaryWindow>(*kind); });
}

}  // namespace velorin
