#pragma once

// Why a strong letter or file cannot be read (or a key not derived). The
// programs show messages of their own for each kind; what() is a short
// English description for logs and test failures.

#include <stdexcept>

namespace strong {

class StrongFailure : public std::runtime_error {
public:
    enum class Kind {
        UnknownVersion,    // a strong file of a newer form
        NoSuchVersion,     // a strong file's version byte below the first strong form's: no version wrote it
        UnknownMethod,     // a method this program does not know
        BadHeader,         // a header field that is not written as the format says
        CostAboveCeiling,  // the stated cost is above the ceiling: refused before any derivation
        CostBelowMinimum,  // the stated cost is below the minimum: not a letter Кловерин writes
        OutOfMemory,       // the key could not be derived: not enough memory
        WrongKeyOrChanged, // the first chunk does not authenticate: another key word, or a change
        Changed,           // a later chunk does not authenticate, or chunks follow the last one
        CutOff,            // the content ends before its last chunk
    };

    explicit StrongFailure(Kind kind) : std::runtime_error(describe(kind)), kind_(kind) {}

    Kind kind() const noexcept { return kind_; }

    static const char *describe(Kind kind) noexcept
    {
        switch (kind) {
        case Kind::UnknownVersion: return "unknown version of the strong file";
        case Kind::NoSuchVersion: return "a version byte that no version writes";
        case Kind::UnknownMethod: return "unknown method";
        case Kind::BadHeader: return "malformed header";
        case Kind::CostAboveCeiling: return "the key's cost is above the ceiling";
        case Kind::CostBelowMinimum: return "the key's cost is below the minimum";
        case Kind::OutOfMemory: return "not enough memory to derive the key";
        case Kind::WrongKeyOrChanged: return "wrong key word, or the content was changed";
        case Kind::Changed: return "the content was changed";
        case Kind::CutOff: return "the content is cut off";
        }
        return "strong letter failure";
    }

private:
    Kind kind_;
};

} // namespace strong
