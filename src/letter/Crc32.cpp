#include "letter/Crc32.h"

#include "x86/Crc32Folding.h"

#include <zlib.h>

#include <optional>

namespace letter {

void Crc32::update(const void *data, std::size_t size) noexcept
{
    // zlib takes a null buffer as a request for the initial value.
    if (size == 0)
        return;
    const auto bytes = static_cast<const unsigned char *>(data);
#if KLOVERIN_X86_KERNELS
    // Asked once: the processor does not change under a running program.
    using Registers = x86::FoldingRegisters;
    static const std::optional<Registers> widest = []() -> std::optional<Registers> {
        for (const Registers registers : {Registers::Zmm, Registers::Xmm})
            if (x86::crc32FoldingSupported(registers))
                return registers;
        return std::nullopt;
    }();
    if (widest) {
        value_ = x86::crc32Folding(value_, bytes, size, *widest);
        return;
    }
#endif
    // crc32_z takes the whole size even where zlib's uInt is narrower.
    value_ = static_cast<std::uint32_t>(crc32_z(value_, bytes, size));
}

} // namespace letter
