#include "letter/Crc32.h"

#include <zlib.h>

namespace letter {

void Crc32::update(const void *data, std::size_t size) noexcept
{
    // zlib takes a null buffer as a request for the initial value.
    if (size == 0)
        return;
    // crc32_z takes the whole size even where zlib's uInt is narrower.
    value_ = static_cast<std::uint32_t>(crc32_z(value_, static_cast<const Bytef *>(data), size));
}

} // namespace letter
