#include "cli/TemporaryName.h"

namespace cli {

std::string temporaryName(std::string_view base, std::string_view suffix, std::size_t maxBytes)
{
    // The two dots and the suffix always stay: they make the name hidden
    // and unique.
    const std::size_t fixed = 2 + suffix.size();
    std::size_t kept = base.size();
    if (fixed + kept > maxBytes) {
        kept = maxBytes > fixed ? maxBytes - fixed : 0;
        // Back to the start of the character the cut fell in.
        while (kept > 0 && (static_cast<unsigned char>(base[kept]) & 0xC0) == 0x80)
            --kept;
    }
    std::string name = ".";
    name.append(base.substr(0, kept));
    name += '.';
    name.append(suffix);
    return name;
}

} // namespace cli
