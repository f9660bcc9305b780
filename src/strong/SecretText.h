#pragma once

// A secret's bytes (a key word) in a string that is wiped when it is given
// up, on every way out, a failure's too: a key word left in freed memory
// could outlive the program in a swap file or a crash dump. Its buffer is
// locked against swapping while it is held, where the system allows
// (strong/Sodium.h); a page shared with another locked secret is let go
// with the first of them.

#include "strong/Sodium.h"

#include <string>
#include <string_view>
#include <utility>

namespace strong {

class SecretText {
public:
    SecretText() = default;
    // A short text is copied out of `text` as out of a moved one: wiped too.
    explicit SecretText(std::string text) noexcept : text_(std::move(text))
    {
        wipe(text);
        hold();
    }
    // A short text lives in the string itself, so a move copies it: the
    // source is wiped all the same.
    SecretText(SecretText &&other) noexcept : text_(std::move(other.text_))
    {
        other.release();
        hold();
    }
    SecretText &operator=(SecretText &&other) noexcept
    {
        if (this != &other) {
            release();
            text_ = std::move(other.text_);
            other.release();
            hold();
        }
        return *this;
    }
    SecretText(const SecretText &) = delete;
    SecretText &operator=(const SecretText &) = delete;
    ~SecretText() { release(); }

    const std::string &text() const noexcept { return text_; }
    std::string_view view() const noexcept { return text_; }

private:
    void hold() noexcept
    {
        if (text_.empty())
            return;
        locked_ = text_.data();
        lockInMemory(text_.data(), text_.capacity() + 1);
    }
    // Only the buffer this text locked is unlocked: a long text's buffer
    // moved away is the new holder's to let go.
    void release() noexcept
    {
        if (locked_ == text_.data())
            unlockAndWipe(text_);
        else
            wipe(text_);
        locked_ = nullptr;
    }

    std::string text_;
    const char *locked_ = nullptr;
};

} // namespace strong
