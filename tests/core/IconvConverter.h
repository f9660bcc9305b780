#pragma once

// The C library's own converter, as an independent reference for the code
// page table.

#include <iconv.h>

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

class IconvConverter {
public:
    IconvConverter(const char *to, const char *from) : descriptor_(iconv_open(to, from))
    {
        if (descriptor_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    ~IconvConverter() { iconv_close(descriptor_); }
    IconvConverter(const IconvConverter &) = delete;
    IconvConverter &operator=(const IconvConverter &) = delete;

    // The converted bytes, or nothing when iconv rejects the input.
    std::optional<std::string> convert(std::string_view input)
    {
        iconv(descriptor_, nullptr, nullptr, nullptr, nullptr); // reset the shift state
        std::string in(input);
        std::string out(input.size() * 8 + 8, '\0');
        char *inPointer = in.data();
        char *outPointer = out.data();
        std::size_t inLeft = in.size();
        std::size_t outLeft = out.size();
        if (iconv(descriptor_, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        out.resize(out.size() - outLeft);
        return out;
    }

private:
    iconv_t descriptor_;
};

} // namespace testsupport
