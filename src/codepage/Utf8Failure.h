#pragma once

// Why UTF-8 input could not be turned into Windows-1251, and where: the
// offset of the first byte of the offending sequence, counted from 0 over the
// whole input (a byte-order mark included).

#include <cstdint>
#include <stdexcept>

namespace codepage {

class Utf8Failure : public std::runtime_error {
public:
    enum class Kind {
        Malformed, // not UTF-8: a stray or missing continuation byte, an overlong form, a surrogate, a cut-off end
        NoCode,    // a character that Windows-1251 lacks
    };

    Utf8Failure(Kind kind, std::uint64_t offset)
        : std::runtime_error(kind == Kind::Malformed ? "malformed UTF-8" : "character without a Windows-1251 code"),
          kind_(kind), offset_(offset)
    {
    }

    Kind kind() const noexcept { return kind_; }
    std::uint64_t offset() const noexcept { return offset_; }

private:
    Kind kind_;
    std::uint64_t offset_;
};

} // namespace codepage
