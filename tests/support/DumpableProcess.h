#pragma once

// Whether a process keeps its memory from its own user, as one that is not
// dumpable does (prctl(PR_SET_DUMPABLE, 0)): Linux gives its /proc/PID/
// files to root then, which is seen from outside. That tells only of a
// process that is not root's own, so a test run as root runs the program
// as the user nobody (becomeNonRootUser, in its child before the exec).
// Linux only.

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace testsupport {

// For a child between its fork and its exec: nobody where the test runs as
// root, the test's own user otherwise. False where it could not become so.
inline bool becomeNonRootUser() noexcept
{
    constexpr uid_t nobody = 65534;
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(nobody, nobody, nobody) == 0
        && ::setresuid(nobody, nobody, nobody) == 0;
}

// Whether `program` can be run by the user becomeNonRootUser makes: a
// checkout in root's home cannot, by nobody.
inline bool runnableByNonRootUser(const std::string &program)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(becomeNonRootUser() && ::access(program.c_str(), X_OK) == 0 ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether `pid`, which is not root's, keeps its memory from its user.
inline bool memoryClosedToItsUser(pid_t pid)
{
    struct stat status {};
    const std::string environ = "/proc/" + std::to_string(pid) + "/environ";
    return ::stat(environ.c_str(), &status) == 0 && status.st_uid == 0;
}

// The soft and hard core-file limits of `pid` as /proc/PID/limits writes
// them ("0", "unlimited"); empty where the line is not found.
inline std::pair<std::string, std::string> coreFileLimits(pid_t pid)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/limits";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(got));
    ::close(fd);
    const std::string name = "Max core file size";
    const std::size_t line = text.find(name);
    if (line == std::string::npos)
        return {};
    std::size_t at = line + name.size();
    const auto word = [&text, &at] {
        at = text.find_first_not_of(' ', at);
        const std::size_t end = text.find(' ', at);
        std::string found = text.substr(at, end - at);
        at = end;
        return found;
    };
    std::string soft = word();
    return {soft, word()};
}

} // namespace testsupport
