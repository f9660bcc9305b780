#include "CipherCommand.h"

#include "CliError.h"
#include "FileDescriptor.h"
#include "KeyWordSource.h"
#include "Messages.h"
#include "OutputTarget.h"
#include "StreamCipher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace cli {
namespace {

// A standard descriptor the caller left closed (`>&-`) would be the number
// the next open() returns, and the input file would pass for stdout. Each
// gets /dev/null opened the wrong way round instead: it keeps the number
// taken, and reading or writing it still fails with EBADF as if closed.
void holdClosedStandardDescriptors()
{
    for (const auto &[fd, placeholderFlags] :
         {std::pair{STDIN_FILENO, O_WRONLY}, {STDOUT_FILENO, O_RDONLY}, {STDERR_FILENO, O_RDONLY}}) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lower numbers are taken by now, so this one is the lowest free.
        const int placeholder = ::open("/dev/null", placeholderFlags);
        if (placeholder >= 0 && placeholder != fd)
            ::close(placeholder);
    }
}

} // namespace

void CipherCommand::run()
{
    holdClosedStandardDescriptors();
    FileDescriptor inputFile;
    int inputFd = STDIN_FILENO;
    if (invocation_.input) {
        inputFile = FileDescriptor(::open(invocation_.input->c_str(), O_RDONLY | O_CLOEXEC));
        if (!inputFile.valid())
            throw failure(messages::cannotOpenInput(*invocation_.input, errno));
        inputFd = inputFile.get();
    }
    struct stat inputStatus {};
    if (fstat(inputFd, &inputStatus) != 0)
        throw failure(messages::cannotRead(invocation_.input, errno));

    OutputTarget output(invocation_.output, inputStatus);
    const std::string key = KeyWordSource::obtain(invocation_.keyFile, invocation_.direction);

    StreamCipher cipher(invocation_.direction, key, invocation_.encoding);
    const Endpoint target = output.open();
    cipher.run({inputFd, invocation_.input}, target);
    output.commit();
}

} // namespace cli
