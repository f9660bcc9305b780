#include "cli/CipherCommand.h"

#include "cli/CipherPipeline.h"
#include "cli/CliMessages.h"
#include "cli/CommandFailure.h"
#include "cli/FileHandle.h"
#include "cli/FileIdentity.h"
#include "cli/KeyWordSource.h"
#include "cli/OutputTarget.h"
#include "cli/RawIo.h"
#include "cli/TextOutput.h"
#include "textcheck/TextLikeness.h"

#include <cerrno>
#include <system_error>

namespace cli {
namespace {

void warn(const std::string &message)
{
    try {
        writeText(TextStream::Error, "kloverin-cli: " + message + "\n");
    } catch (const std::system_error &) {
        // No stderr to tell it on: the output is written, the status is 0.
    }
}

} // namespace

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
    const FileIdentity keyFileIdentity =
        invocation.keyFile ? FileIdentity::ofPath(*invocation.keyFile) : FileIdentity{};
    // Read from the text's own stream, the key would take the text's first
    // line, and the text what the key's reading left of it: nothing, often.
    if (keyFileIdentity.sameSource(inputIdentity))
        throw usageFailure(messages::keyFileIsInput(*invocation.keyFile));

    // Cipher text in the raw form is binary: its control codes would reach
    // the terminal as commands, and what was shown could not be copied back.
    if (invocation.direction == cipher::Direction::Encrypt && !invocation.letterForm && !invocation.output
        && isTerminal(standardOutput()))
        throw usageFailure(messages::binaryToTerminal());

    OutputTarget output(invocation.output, inputIdentity, keyFileIdentity);
    const std::string key = keyword::obtain(invocation.keyFile, invocation.direction);

    CipherPipeline pipeline(invocation.direction, key, invocation.encoding, invocation.letterForm, systemLineEnd());
    const Endpoint target = output.open();
    pipeline.run({input, invocation.input}, target);
    output.commit();
    // Written as it is all the same: it may be what its writer meant, and a
    // script can still trust the bytes and the status.
    if (textcheck::textLikeness(pipeline.decryptedStart()).plainlyNotText())
        warn(messages::resultNotText());
}

} // namespace cli
