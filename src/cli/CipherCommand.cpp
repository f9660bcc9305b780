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

namespace cli {

void CipherCommand::run()
{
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

    StreamCipher cipher(invocation_.direction, key);
    const Endpoint target = output.open();
    cipher.run({inputFd, invocation_.input}, target);
    output.commit();
}

} // namespace cli
