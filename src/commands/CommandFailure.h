#pragma once

// A command that cannot go on throws this; the default error handler shows
// its message and the program runs on.

#include <QString>

#include <stdexcept>

class CommandFailure : public std::runtime_error {
public:
    explicit CommandFailure(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }

    const QString &message() const noexcept { return message_; }

private:
    QString message_;
};
