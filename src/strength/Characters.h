#pragma once

// A key word's characters, as the readings and the models take them: the
// Russian alphabet (with ё) and the Latin one, in both cases.

#include <string_view>
#include <vector>

namespace strength {

struct Character {
    char32_t value;         // U+FFFD for bytes that are not UTF-8
    std::string_view bytes; // where it stands in the key word
};

// `utf8` character by character; a malformed sequence is one character.
std::vector<Character> characters(std::string_view utf8);
// The characters of a key word are as secret as its bytes.
void wipe(std::vector<Character> &characters) noexcept;

bool isCyrillicLetter(char32_t c) noexcept;
bool isLatinLetter(char32_t c) noexcept;
bool isUpperCase(char32_t c) noexcept;
// The lower case of a Russian or Latin capital; anything else as it is.
char32_t lowerCase(char32_t c) noexcept;
// Lower case, and ё as е: how people leave a word when they retype it.
char32_t folded(char32_t c) noexcept;

// What the capitals of `run` add, as zxcvbn charges them: a first capital
// or all capitals one bit, otherwise the ways of placing as many capitals.
double capitalBits(const std::vector<Character> &run);

} // namespace strength
