#pragma once

// The system's own Windows-1251 converter (MultiByteToWideChar), as an
// independent reference for the code page table on Windows. It converts from
// "CP1251" to "UTF-8" or "UTF-32LE", the directions the table tests use.

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

class WindowsCodePageConverter {
public:
    WindowsCodePageConverter(const char *to, const char *from) : toUtf32_(std::strcmp(to, "UTF-32LE") == 0)
    {
        if (std::strcmp(from, "CP1251") != 0 || (!toUtf32_ && std::strcmp(to, "UTF-8") != 0))
            throw std::runtime_error(std::string("no reference converter from ") + from + " to " + to);
    }

    // The converted bytes, or nothing (errno EILSEQ) when the system rejects
    // the input.
    std::optional<std::string> convert(std::string_view input)
    {
        if (input.empty())
            return std::string();
        std::wstring wide(input.size() * 2, L'\0');
        const int units = MultiByteToWideChar(1251, MB_ERR_INVALID_CHARS, input.data(), static_cast<int>(input.size()),
                                              wide.data(), static_cast<int>(wide.size()));
        if (units == 0) {
            errno = EILSEQ;
            return std::nullopt;
        }
        wide.resize(static_cast<std::size_t>(units));
        return toUtf32_ ? utf32FromUtf16(wide) : utf8FromUtf16(wide);
    }

private:
    static std::string utf8FromUtf16(const std::wstring &wide)
    {
        std::string out(wide.size() * 4, '\0');
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(),
                                              static_cast<int>(out.size()), nullptr, nullptr);
        out.resize(static_cast<std::size_t>(bytes));
        return out;
    }

    // Windows-1251 has no character beyond the Basic Multilingual Plane, so
    // every UTF-16 unit is one character here.
    static std::string utf32FromUtf16(const std::wstring &wide)
    {
        std::string out;
        for (const wchar_t unit : wide)
            for (int shift = 0; shift < 32; shift += 8)
                out.push_back(static_cast<char>((static_cast<unsigned>(unit) >> shift) & 0xFF));
        return out;
    }

    bool toUtf32_;
};

} // namespace testsupport
