#pragma once

#include <string>
#include <string_view>

namespace velorin {

// Bytes that a user gave (a file name, an argument) as messages show them: a shell word that
// names the same bytes, quoted as coreutils quotes a name. Printable UTF-8 stands as it is
// between single quotes; a single quote becomes \' and every other byte (ill-formed UTF-8, a
// control character) the shell's $'\ooo', each outside the quotes, which close before it and
// open again after it: "/tmp/a\xFF.mdb" is '/tmp/a'$'\377''.mdb'. The word always begins and
// ends with a quote, and it is always well-formed UTF-8.
std::string shellQuoted(std::string_view bytes);

// The same word without its first and last quote, for a message whose own single quotes stand
// around the name (Access's "Could not find file '...'.") or a text that shows it without them;
// for a printable UTF-8 name without quotes, the name itself.
std::string betweenQuotes(std::string_view bytes);

}  // namespace velorin
