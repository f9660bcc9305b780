#pragma once

// The letter's checksum: CRC-32 as zlib computes it (the one of ZIP, PNG
// and Ethernet), over texts of any size fed piece by piece.

#include <cstddef>
#include <cstdint>

namespace letter {

class Crc32 {
public:
    void update(const void *data, std::size_t size) noexcept;
    std::uint32_t value() const noexcept { return value_; }

private:
    std::uint32_t value_ = 0;
};

} // namespace letter
