#include "platform/FileNames.h"

#include "platform/FileNameBytes.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <string>

#include <dirent.h>
#include <sys/stat.h>

namespace platform {
namespace {

// The one entry of `folder` whose name the toolkit shows as `shown`.
std::optional<std::string> onlyEntryShownAs(const std::string &folder, const QString &shown)
{
    DIR *listing = ::opendir(folder.c_str());
    if (!listing)
        return std::nullopt;
    std::optional<std::string> found;
    int matches = 0;
    while (const dirent *entry = ::readdir(listing)) {
        if (QFile::decodeName(entry->d_name) == shown) {
            found = entry->d_name;
            ++matches;
        }
    }
    ::closedir(listing);
    // Of two names that differ only in their bad bytes, which was chosen
    // cannot be told.
    if (matches != 1)
        return std::nullopt;
    return found;
}

} // namespace

QString localFileName(const QUrl &url)
{
    // A file of another machine (file://host/...) keeps the toolkit's form.
    if (!url.host().isEmpty())
        return url.toLocalFile();
    // The address keeps the name's bytes percent-encoded, whatever they are.
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toUtf8());
    return fileNameFromBytes(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

QString fileNameOnDisk(const QString &chosen)
{
    if (!chosen.contains(QChar::ReplacementCharacter))
        return chosen;
    // Part by part, as a folder's name may have lost its bytes too.
    const QStringList parts = chosen.split(QLatin1Char('/'));
    std::string found;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const std::string folder = i == 0 ? std::string(".") : found.empty() ? std::string("/") : found;
        if (i > 0)
            found += '/';
        const QString &part = parts.at(i);
        const std::string asShown = fileNameBytes(part);
        struct stat status {};
        if (!part.contains(QChar::ReplacementCharacter) || ::lstat((found + asShown).c_str(), &status) == 0) {
            found += asShown;
            continue;
        }
        const std::optional<std::string> entry = onlyEntryShownAs(folder, part);
        if (!entry)
            return chosen;
        found += *entry;
    }
    return fileNameFromBytes(found);
}

} // namespace platform
