#include "cli/AtomicOutputFile.h"

#include "cli/CliMessages.h"
#include "cli/CommandFailure.h"
#include "cli/Interruption.h"
#include "cli/TemporaryName.h"
#include "cli/windows/WideText.h"
#include "cli/windows/WindowsError.h"

#include <windows.h>

#include <cerrno>
#include <random>

namespace cli {
namespace {

// Six letters or digits, like mkstemp's: the name need only be new, which
// CREATE_NEW makes sure of.
std::string randomSuffix()
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string suffix(6, ' ');
    for (char &c : suffix)
        c = kAlphabet[pick(random)];
    return suffix;
}

} // namespace

AtomicOutputFile::AtomicOutputFile(std::string target, std::string displayName)
    : target_(std::move(target)), displayName_(std::move(displayName))
{
    // Either slash separates folders on Windows; "C:name" is a name in
    // the current folder of drive C.
    const auto separator = target_.find_last_of("/\\:");
    const std::string folder = separator == std::string::npos ? "" : target_.substr(0, separator + 1);
    const std::string base = separator == std::string::npos ? target_ : target_.substr(separator + 1);
    if (base.empty())
        throw failure(messages::cannotCreateOutput(displayName_, EISDIR));

    // Created and registered for removal as one step, so that no
    // interruption can fall between the two and leave the file behind.
    interruption::Hold hold;
    for (int attempt = 0; !file_.valid(); ++attempt) {
        // NTFS, FAT and exFAT take names of up to 255 UTF-16 units, and a
        // name's UTF-8 is never shorter than that: 255 bytes fit them all,
        // and also the Linux folders Wine writes to.
        temporary_ = folder + temporaryName(base, randomSuffix(), 255);
        file_ = FileHandle(CreateFileW(widePath(temporary_).c_str(), GENERIC_WRITE, 0, nullptr,
                                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        const DWORD error = GetLastError();
        if (!file_.valid() && (error != ERROR_FILE_EXISTS || attempt == 100))
            throw failure(messages::cannotCreateOutput(displayName_, errorFromWindows(error)));
    }
    if (!interruption::guardFile(temporary_, file_.get())) {
        file_.reset();
        DeleteFileW(widePath(temporary_).c_str());
        throw failure(messages::cannotCreateOutput(displayName_, ENOMEM));
    }
}

AtomicOutputFile::~AtomicOutputFile() { discard(); }

void AtomicOutputFile::commit()
{
    int error = 0;
    if (!FlushFileBuffers(file_.get()))
        error = errorFromWindows(GetLastError());
    else
        error = file_.close();
    if (error == 0) {
        const std::wstring target = widePath(target_);
        const std::wstring temporary = widePath(temporary_);
        interruption::Hold hold;
        // ReplaceFileW carries the replaced file's attributes and security
        // over to the result; it needs a file to replace, and a new one is
        // moved into place instead. Either way the target is the old file
        // or the new one, never a part of either.
        bool replaced = ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, 0, nullptr, nullptr);
        if (!replaced && GetLastError() == ERROR_FILE_NOT_FOUND)
            replaced = MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!replaced) {
            error = errorFromWindows(GetLastError());
        } else {
            done_ = true;
            interruption::releaseFile();
        }
    }
    if (error != 0) {
        discard();
        throw failure(messages::cannotWrite(displayName_, error));
    }
}

void AtomicOutputFile::discard() noexcept
{
    if (done_)
        return;
    interruption::Hold hold;
    file_.reset();
    try {
        DeleteFileW(widePath(temporary_).c_str());
    } catch (...) {
        // Only the memory for the name can fail; nothing more to do then.
    }
    interruption::releaseFile();
    done_ = true;
}

} // namespace cli
