#include "CipherCommand.h"

#include "CliError.h"
#include "CliMessages.h"
#include "FileHandle.h"
#include "FileIdentity.h"
#include "KeyWordSource.h"
#include "OutputTarget.h"
#include "RawIo.h"
#include "CipherPipeline.h"

#include <cerrno>
#include <system_error>

namespace cli {

void CipherCommand::run()
{
    prepareStandardStreams();
    FileHandle inputFile;
    NativeFile input = standardInput();
    if (invocation_.input) {
        try {
            inputFile = openForReading(*invocation_.input);
        } catch (const std::system_error &e) {
            throw failure(messages::cannotOpenInput(*invocation_.input, e.code().value()));
        }
        input = inputFile.get();
    }
    const FileIdentity inputIdentity = FileIdentity::of(input);
    if (inputIdentity.kind == FileIdentity::Kind::Directory)
        throw failure(messages::cannotRead(invocation_.input, EISDIR));

    OutputTarget output(invocation_.output, inputIdentity);
    const std::string key = KeyWordSource::obtain(invocation_.keyFile, invocation_.direction);

    CipherPipeline pipeline(invocation_.direction, key, invocation_.encoding);
    const Endpoint target = output.open();
    pipeline.run({input, invocation_.input}, target);
    output.commit();
}

} // namespace cli
