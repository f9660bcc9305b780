#pragma once

// What the channels a letter travels through (mail programs, messengers,
// web forms) do to its text, for the tests of the letter library and of
// both programs: the changes a reader must take in its stride, and the
// damage it must report.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// The lines of a text, without their line ends (LF or CR LF).
inline std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

inline std::string joined(const std::vector<std::string> &lines, const std::string &lineEnd = "\n")
{
    std::string text;
    for (const std::string &line : lines)
        text += line + lineEnd;
    return text;
}

// The lines of a letter with its Base64 (after the begin and version lines
// and a strong letter's header lines, before the checksum and end lines)
// wrapped again at `width`.
inline std::vector<std::string> rewrapped(std::vector<std::string> lines, std::size_t width)
{
    const std::size_t bodyEnd = lines.size() - 2;
    std::size_t firstBase64Line = 2;
    while (firstBase64Line < bodyEnd && lines[firstBase64Line].find(": ") != std::string::npos)
        ++firstBase64Line; // "Name: value", which Base64 never holds
    std::string base64;
    for (std::size_t i = firstBase64Line; i < bodyEnd; ++i)
        base64 += lines[i];
    std::vector<std::string> result(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(firstBase64Line));
    for (std::size_t at = 0; at < base64.size(); at += width)
        result.push_back(base64.substr(at, width));
    result.insert(result.end(), lines.begin() + static_cast<std::ptrdiff_t>(bodyEnd), lines.end());
    return result;
}

inline std::vector<std::string> eachLine(std::vector<std::string> lines,
                                         const std::function<std::string(const std::string &)> &change)
{
    for (std::string &line : lines)
        line = change(line);
    return lines;
}

struct LetterChange {
    std::string name;
    std::function<std::string(const std::string &letter)> apply;
};

// What the channels do to a letter, each alone and all at once: the letter
// must still give its exact bytes.
inline std::vector<LetterChange> harmlessChanges()
{
    return {
        {"CrLfToLf", [](const std::string &t) { return joined(linesOf(t), "\n"); }},
        {"LfToCrLf", [](const std::string &t) { return joined(linesOf(t), "\r\n"); }},
        {"RewrappedAt40", [](const std::string &t) { return joined(rewrapped(linesOf(t), 40)); }},
        {"RewrappedAt100", [](const std::string &t) { return joined(rewrapped(linesOf(t), 100)); }},
        {"TrailingSpaces", [](const std::string &t) {
             return joined(eachLine(linesOf(t), [](const std::string &l) { return l + "  \t "; }));
         }},
        {"Quoted", [](const std::string &t) {
             return joined(eachLine(linesOf(t), [](const std::string &l) { return "> " + l; }));
         }},
        {"TextBeforeAndAfter", [](const std::string &t) {
             return "Hello!\r\nHere is the letter:\r\n\r\n" + t + "\r\n-- \r\nIvan\r\n";
         }},
        {"AllAtOnce", [](const std::string &t) {
             const auto lines = eachLine(rewrapped(linesOf(t), 64), [](const std::string &l) { return "> " + l + " "; });
             return "Re: letter\r\n" + joined(lines, "\r\n") + "> \r\n> Regards\r\n";
         }},
    };
}

// Damage in transit, which must be reported and never read as other bytes:
// for a letter with at least one full Base64 line.
inline std::vector<LetterChange> harmfulChanges()
{
    return {
        {"ChangedBase64Character", [](const std::string &t) {
             auto lines = linesOf(t);
             char &c = lines[2][5];
             c = c == 'A' ? 'B' : 'A';
             return joined(lines);
         }},
        {"LostLine", [](const std::string &t) {
             auto lines = linesOf(t);
             lines.erase(lines.begin() + 2);
             return joined(lines);
         }},
        {"CutOffEnd", [](const std::string &t) { return t.substr(0, t.size() / 2); }},
    };
}

} // namespace testsupport
