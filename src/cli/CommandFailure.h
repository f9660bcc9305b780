#pragma once

// The one way a failure leaves the program's parts: main() turns it into a
// message on stderr and the exit status it carries.

#include <stdexcept>
#include <string>

namespace cli {

enum class ExitStatus : int {
    Success = 0,
    Failure = 1, // the data, the key or a file
    Usage = 2,   // the command line
};

class CommandFailure : public std::runtime_error {
public:
    // An empty message ends the program quietly (a closed pipe downstream
    // needs no explanation).
    CommandFailure(ExitStatus status, const std::string &message)
        : std::runtime_error(message), status_(status) {}

    ExitStatus status() const noexcept { return status_; }

private:
    ExitStatus status_;
};

inline CommandFailure failure(const std::string &message) { return {ExitStatus::Failure, message}; }
inline CommandFailure usageFailure(const std::string &message) { return {ExitStatus::Usage, message}; }

} // namespace cli
