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
#include "codepage/EncodingEvidence.h"
#include "codepage/Utf8Text.h"
#include "strength/WeakKeyWord.h"
#include "strong/SecretText.h"
#include "textcheck/TextLikeness.h"

#include <cerrno>
#include <optional>
#include <string>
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

// By the start of the input, with a sequence cut off at its end left out.
bool looksLikeUtf8(std::string_view start)
{
    return codepage::encodingEvidence(start.substr(0, codepage::uncutLength(start))) == codepage::EncodingEvidence::Utf8;
}

// Told, not asked: a script must not wait for an answer.
void warnOfWeakKeyWord(std::string_view key, const strong::Cost &cost)
{
    if (const std::optional<std::string> guessed = strength::guessingTimeIfWeak(key, cost))
        warn(messages::weakKeyWord(*guessed));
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
    const strong::SecretText key = keyword::obtain(invocation.keyFile, invocation.direction);

    // Windows-1251 bytes on a UTF-8 terminal would lose every Russian letter:
    // there the text is shown as UTF-8, unless --encoding says otherwise.
    const bool showText = invocation.direction == cipher::Direction::Decrypt && !invocation.encodingGiven
        && !invocation.output && isTerminal(standardOutput()) && terminalShowsUtf8();
    CipherPipeline pipeline(invocation.direction, key.view(),
                            showText ? codepage::TextEncoding::Utf8 : invocation.encoding, invocation.letterForm,
                            systemLineEnd());
    if (invocation.strong && invocation.direction == cipher::Direction::Decrypt) {
        pipeline.readOnlyStrong();
    } else if (invocation.strong) {
        pipeline.makeStrong(invocation.cost);
        warnOfWeakKeyWord(key.view(), invocation.cost);
    }
    Endpoint target = output.open();
    target.terminal = showText;
    pipeline.run({input, invocation.input}, target);
    output.commit();
    // A strong letter's text is vouched for by its key: a wrong one is told.
    // The key-word cipher's vouches for nothing (a strong letter changed to
    // look like an old one decrypts with it too), which the user is told.
    if (invocation.direction == cipher::Direction::Decrypt && pipeline.keyWordCipher()) {
        warn(messages::keyWordCipherNotChecked());
        // Written as it is all the same: it may be what its writer meant,
        // and a script can still trust the bytes and the status.
        if (textcheck::textLikeness(pipeline.plainStart()).plainlyNotText())
            warn(messages::resultNotText());
    }
    // The window's rule for a file that asks whether it is UTF-8: encrypted
    // as Windows-1251 bytes, its every Russian letter decrypts to two. A
    // strong letter carries its bytes to a reader that tells UTF-8 by itself.
    if (invocation.direction == cipher::Direction::Encrypt && !invocation.encodingGiven && !invocation.strong
        && looksLikeUtf8(pipeline.plainStart()))
        warn(messages::inputLooksLikeUtf8());
    // Once a run, as the window tells it: a run of kloverin-cli makes one
    // result. A strong letter's key word is never this one's.
    if (invocation.direction == cipher::Direction::Encrypt && !invocation.strong)
        warn(messages::keyWordCipherFound());
}

} // namespace cli
