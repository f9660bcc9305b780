#pragma once

// What a strong letter or file states before its content: the cost of its
// key and the salt it was derived with (the method is the one there is).
// The same fields in the letter form's header lines and in the strong
// file's binary header; the binary header is also what the first chunk
// authenticates, so that a changed field is a changed letter, in either
// form.

#include "strong/Cost.h"
#include "strong/StrongFormat.h"

#include <array>
#include <string>
#include <string_view>

namespace strong {

using Salt = std::array<unsigned char, kSaltSize>;

struct StrongHeader {
    Cost cost;
    Salt salt{};

    bool operator==(const StrongHeader &) const = default;
};

// A header for a new letter: `cost` and a new random salt (libsodium's).
StrongHeader newHeader(const Cost &cost);

// The kBinaryHeaderSize bytes of a strong file's start.
std::string binaryHeader(const StrongHeader &header);

// Whether `bytes`, a file's start, begin with kMagic and then a version
// byte that no text has there: a control code that is no tab or line
// break, as every version's is. So a text that begins with the word itself
// («KLOVERIN — …») is opened and read as the text it is.
bool startsStrongFile(std::string_view bytes) noexcept;

// The header from a strong file's first kBinaryHeaderSize bytes (fewer:
// CutOff). Checks, in order: the version byte, the method byte, the cost
// against the ceiling and the minimum. Throws StrongFailure.
StrongHeader readBinaryHeader(std::string_view bytes);

// The values of the letter form's header lines.
std::string saltText(const Salt &salt);

// The header from the values of a strong letter's Method, Cost and Salt
// lines. Checks, in order: the method, the cost's form, the cost against
// the ceiling and the minimum, the salt's form (32 upper-case hexadecimal
// digits). Throws StrongFailure.
StrongHeader headerFromLetterLines(std::string_view method, std::string_view cost, std::string_view salt);

// Throws StrongFailure unless `cost` lies between the minimum and the ceiling.
void requireCostInBounds(const Cost &cost);

} // namespace strong
