#pragma once

// What is wrong with a letter that cannot be read back exactly: the kind of
// damage, and where it was seen. Lines and columns count from 1 over the
// whole text given to the reader (a CR LF pair is one line break); 0 where
// no one place is to blame.

#include <cstdint>
#include <stdexcept>

namespace letter {

class LetterFailure : public std::runtime_error {
public:
    enum class Kind {
        NoBeginLine,      // the text holds no begin line: it is not a letter at all
        NoVersionLine,    // the begin line is not followed by the version line
        UnknownVersion,   // a version of the format this program does not know (a newer one)
        BadHeaderLine,    // a strong letter's header line is missing or not "Name: value"
        BadCharacter,     // a character that Base64 lacks, or a blank inside a group (line, column)
        BrokenBase64,     // characters after the padding, padding out of place, or a character lost or added
        NoChecksumLine,   // the end line came without the checksum line before it
        BadChecksumLine,  // the checksum line does not hold eight hexadecimal digits
        ChecksumMismatch, // the bytes do not match the checksum
        NoEndLine,        // the text ends before the end line (cut off), or another line stands in its place
        LetterTooFar,     // the mark comes after the first kLetterSearch bytes (column: its byte offset)
    };

    // What most likely did the damage, in the words a user knows it by; the
    // kind says only what the reader found.
    enum class Cause {
        Unknown,
        LineBreaksLost,   // lines joined together, as by an HTML mail
        DashesReplaced,   // hyphens made into dashes, or two into one, as by autocorrection
        CharacterChanged, // one character for another (a Cyrillic «О» for the Latin O)
        StartCutOff,      // the lines before the version line were not copied
        EndCutOff,        // the text ends inside the letter
    };

    LetterFailure(Kind kind, std::uint64_t line, std::uint64_t column = 0, Cause cause = Cause::Unknown)
        : std::runtime_error(describe(kind)), kind_(kind), cause_(cause), line_(line), column_(column)
    {
    }

    Kind kind() const noexcept { return kind_; }
    Cause cause() const noexcept { return cause_; }
    std::uint64_t line() const noexcept { return line_; }
    std::uint64_t column() const noexcept { return column_; }

    // A short English description, for logs and test failures; the
    // programs show messages of their own.
    static const char *describe(Kind kind) noexcept
    {
        switch (kind) {
        case Kind::NoBeginLine: return "no letter in the text";
        case Kind::NoVersionLine: return "the version line is missing";
        case Kind::UnknownVersion: return "unknown version of the letter form";
        case Kind::BadHeaderLine: return "a header line is missing or damaged";
        case Kind::BadCharacter: return "a character that does not belong in the letter";
        case Kind::BrokenBase64: return "a character of the letter was lost or added";
        case Kind::NoChecksumLine: return "the checksum line is missing";
        case Kind::BadChecksumLine: return "the checksum line is damaged";
        case Kind::ChecksumMismatch: return "the letter does not match its checksum";
        case Kind::NoEndLine: return "the end of the letter is missing";
        case Kind::LetterTooFar: return "the letter starts too far into the text";
        }
        return "damaged letter";
    }

private:
    Kind kind_;
    Cause cause_;
    std::uint64_t line_;
    std::uint64_t column_;
};

} // namespace letter
