#pragma once

// The name of the temporary file an output is written to beside its
// target: "." + the target's name + "." + a unique suffix. It must fit
// wherever the target's name fits, so a long name gives up its end in the
// temporary one, never half a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace cli {

// `base` is the target's name in UTF-8, `suffix` the unique part, and
// `maxBytes` the longest name the folder takes, in bytes of UTF-8.
std::string temporaryName(std::string_view base, std::string_view suffix, std::size_t maxBytes);

} // namespace cli
