#include "cli/KeyWordSource.h"

#include "cli/CliMessages.h"
#include "cli/CommandFailure.h"
#include "cli/FileHandle.h"
#include "cli/FileIdentity.h"
#include "cli/RawIo.h"
#include "cli/TerminalPrompt.h"
#include "codepage/CodeZero.h"
#include "codepage/Utf8ToWindows1251.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace cli::keyword {
namespace {

// Reads up to the end of the first line only: the rest of the file is not
// the key's business, and may be anything. A first line beyond the bound
// is cut short; what is read then still exceeds the bound once the byte
// order mark and a CR are dropped, so firstLine() shows it too long.
strong::SecretText readKeyFile(const std::string &path)
{
    constexpr std::size_t kByteOrderMarkAndCr = 3 + 1;
    constexpr std::size_t kReadLimit = kMaxKeyFileLine + kByteOrderMarkAndCr + 1;
    // Read in place, never grown: a string that grows leaves copies of the
    // key word behind in memory it gives up.
    std::string contents(kReadLimit, '\0');
    std::size_t size = 0;
    try {
        const FileHandle file = openForReading(path);
        if (FileIdentity::of(file.get()).kind == FileIdentity::Kind::Directory)
            throw std::system_error(EISDIR, std::generic_category());
        while (size < kReadLimit) {
            char *piece = contents.data() + size;
            const std::size_t n = readSome(file.get(), piece, std::min<std::size_t>(4096, kReadLimit - size));
            size += n;
            if (n == 0 || std::string_view(piece, n).find('\n') != std::string_view::npos)
                break;
        }
    } catch (const std::system_error &e) {
        strong::wipe(contents);
        throw failure(messages::cannotReadKeyFile(path, e.code().value()));
    }
    contents.resize(size);
    return strong::SecretText(std::move(contents));
}

strong::SecretText askTerminal(cipher::Direction direction)
{
    TerminalPrompt prompt;
    strong::SecretText key(prompt.askHidden(messages::keyPrompt()));
    // A typing mistake in the key of an encryption would lock the text away
    // for good, so that key is asked twice; a wrong key to decrypt only
    // gives a wrong result, which the user sees and can redo.
    if (direction == cipher::Direction::Encrypt && !key.text().empty()
        && strong::SecretText(prompt.askHidden(messages::keyConfirmPrompt())).text() != key.text())
        throw failure(messages::keyMismatch());
    return key;
}

} // namespace

strong::SecretText obtain(const std::optional<std::string> &keyFile, cipher::Direction direction)
{
    if (!keyFile)
        return toWindows1251(askTerminal(direction).view());
    const strong::SecretText contents = readKeyFile(*keyFile);
    const std::string_view line = firstLine(contents.view());
    if (line.size() > kMaxKeyFileLine)
        throw failure(messages::keyFileLineTooLong(*keyFile, kMaxKeyFileLine));
    return toWindows1251(line);
}

std::string_view firstLine(std::string_view contents)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (contents.starts_with(byteOrderMark))
        contents.remove_prefix(byteOrderMark.size());
    contents = contents.substr(0, contents.find('\n'));
    // Every CR at its end: an editor that wrote CR CR LF, or a last line
    // ended by a CR alone, meant a line break, and a key word that ends in
    // CR could never be typed at the prompt (recover-key calls such a key
    // impossible in a key file).
    while (contents.ends_with('\r'))
        contents.remove_suffix(1);
    return contents;
}

strong::SecretText toWindows1251(std::string_view utf8)
{
    if (utf8.empty())
        throw failure(messages::emptyKey());
    codepage::ConvertedText converted = codepage::windows1251FromUtf8(utf8);
    strong::SecretText key(std::move(converted.text));
    if (converted.replaced != 0)
        throw failure(messages::keyOutsideCodePage());
    if (codepage::firstCodeZero(key.text()))
        throw failure(messages::keyCodeZero());
    return key;
}

} // namespace cli::keyword
