#include "CipherCommand.h"

#include "CliError.h"
#include "CliMessages.h"
#include "FileHandle.h"
#include "FileIdentity.h"
#include "KeyWordSource.h"
#include "OutputTarget.h"
#include "RawIo.h"
#include "TextOutput.h"
#include "CipherPipeline.h"

#include <cerrno>
#include <system_error>

namespace cli {

void runCipherCommand(const Invocation &invocation)
{
    prepareStandardStreams();
    FileHandle inputFile;
    NativeFile input = standardInput();
    if (invocation.input) {
        try {
            inputFile = openForReading(*invocation.input);
        } catch (const std::system_error &e) {
            throw failure(messages::cannotOpenInput(*invocation.input, e.code().value()));
        }
        input = inputFile.get();
    }
    const FileIdentity inputIdentity = FileIdentity::of(input);
    if (inputIdentity.kind == FileIdentity::Kind::Directory)
        throw failure(messages::cannotRead(invocation.input, EISDIR));

    // Cipher text in the raw form is binary: its control codes would reach
    // the terminal as commands, and what was shown could not be copied back.
    if (invocation.direction == cipher::Direction::Encrypt && !invocation.armor && !invocation.output
        && isTerminal(standardOutput()))
        throw usageError(messages::binaryToTerminal());

    OutputTarget output(invocation.output, inputIdentity);
    const std::string key = keyword::obtain(invocation.keyFile, invocation.direction);

    CipherPipeline pipeline(invocation.direction, key, invocation.encoding, invocation.armor, systemLineEnd());
    const Endpoint target = output.open();
    pipeline.run({input, invocation.input}, target);
    output.commit();
}

} // namespace cli
