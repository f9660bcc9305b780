#include "codepage/VisibleCharacter.h"

#include "codepage/Windows1251.h"

#include <string_view>

namespace codepage {

std::string visibleCharacter(unsigned char code)
{
    static constexpr std::string_view kControlNames[32] = {
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "TAB", "LF",
        "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    if (code < 32)
        return std::string(kControlNames[code]);
    if (code == 0x20)
        return "\u2423";
    if (code == 0x7F)
        return "DEL";
    if (code == 0x98) // the code page's one gap, kept as U+0098
        return "SOS";
    // Blank or nearly so on their own: the no-break space and the soft hyphen.
    if (code == 0xA0)
        return "NBSP";
    if (code == 0xAD)
        return "SHY";
    const char single = static_cast<char>(code);
    return utf8FromWindows1251(std::string_view(&single, 1));
}

} // namespace codepage
