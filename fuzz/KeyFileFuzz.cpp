// The key file from the CLI's own entry point, keyword::obtain, so that
// the reading (in blocks, up to the first line break) is exercised with the
// parsing: the input's bytes are the file. The key is the first line without
// a byte order mark and the CRs at its end (before the LF, or the file's
// end), in Windows-1251; a line that
// gives no usable key (empty, holding code 0, or with a character the code
// page lacks) is refused with a message and never used.

#include "cli/CommandFailure.h"
#include "cli/KeyWordSource.h"
#include "codepage/Utf8ToWindows1251.h"
#include "codepage/Windows1251.h"
#include "FuzzCheck.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The key file lives in memory, named through /proc so that obtain() opens
// and reads it like any other file.
class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("key", 0)), path_("/proc/self/fd/" + std::to_string(fd_))
    {
        require(fd_ >= 0);
    }

    void fill(std::string_view contents)
    {
        require(::ftruncate(fd_, 0) == 0);
        require(::pwrite(fd_, contents.data(), contents.size(), 0)
                == static_cast<ssize_t>(contents.size()));
    }

    const std::string &path() const { return path_; }

private:
    int fd_;
    std::string path_;
};

std::string_view expectedLine(std::string_view contents)
{
    if (contents.substr(0, 3) == "\xEF\xBB\xBF")
        contents.remove_prefix(3);
    contents = contents.substr(0, contents.find('\n'));
    while (!contents.empty() && contents.back() == '\r')
        contents.remove_suffix(1);
    return contents;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static MemoryFile file;
    const std::string_view contents(reinterpret_cast<const char *>(data), size);
    file.fill(contents);

    const std::string_view line = expectedLine(contents);
    const bool usable = !line.empty() && line.find('\0') == std::string_view::npos
        && codepage::windows1251FromUtf8(line).replaced == 0;
    strong::SecretText key;
    try {
        key = cli::keyword::obtain(file.path(), cipher::Direction::Encrypt);
    } catch (const cli::CommandFailure &error) {
        require(error.status() == cli::ExitStatus::Failure);
        require(std::string_view(error.what()).size() > 0);
        require(!usable);
        return 0;
    }
    require(usable);
    require(codepage::utf8FromWindows1251(key.view()) == line);
    return 0;
}
