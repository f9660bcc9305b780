/*
 * Tells decrypted content apart by its bytes alone, in two tests whose order matters.
 */
#include "strong/ContentKind.h"

#include "codepage/CodeZero.h"
#include "codepage/Utf8Text.h"

namespace strong {

ContentKind contentKind(std::string_view text) noexcept
{
    // Asked first, because a code 0 is itself well-formed UTF-8 and would not stop bytes from
    // passing as text.
    if (codepage::firstCodeZero(text))
        return ContentKind::Bytes;
    return codepage::isUtf8Text(text) ? ContentKind::Utf8Text : ContentKind::Windows1251Text;
}

} // namespace strong
