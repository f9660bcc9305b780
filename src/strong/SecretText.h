#pragma once

// A secret's bytes (a key word) in a string that is wiped when it is given
// up, on every way out, a failure's too: a key word left in freed memory
// could outlive the program in a swap file or a crash dump.

#include "strong/Sodium.h"

#include <string>
#include <string_view>
#include <utility>

namespace strong {

class SecretText {
public:
    SecretText() = default;
    // A short text is copied out of `text` as out of a moved one: wiped too.
    explicit SecretText(std::string text) noexcept : text_(std::move(text)) { wipe(text); }
    // A short text lives in the string itself, so a move copies it: the
    // source is wiped all the same.
    SecretText(SecretText &&other) noexcept : text_(std::move(other.text_)) { wipe(other.text_); }
    SecretText &operator=(SecretText &&other) noexcept
    {
        if (this != &other) {
            wipe(text_);
            text_ = std::move(other.text_);
            wipe(other.text_);
        }
        return *this;
    }
    SecretText(const SecretText &) = delete;
    SecretText &operator=(const SecretText &) = delete;
    ~SecretText() { wipe(text_); }

    const std::string &text() const noexcept { return text_; }
    std::string_view view() const noexcept { return text_; }

private:
    std::string text_;
};

} // namespace strong
