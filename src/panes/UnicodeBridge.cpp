#include "panes/UnicodeBridge.h"

#include "codepage/CodeZero.h"
#include "codepage/Windows1251.h"

#include <QStringView>

#include <string_view>

namespace panes {
namespace {

QString upToCodeZero(const QString &text)
{
    const std::u16string_view units(QStringView(text).utf16(), std::size_t(text.size()));
    return text.left(qsizetype(codepage::upToCodeZero(units).size()));
}

bool hasCode(char32_t character)
{
    return codepage::fromUnicode(character).has_value();
}

template <typename Visitor>
void forEachCodePoint(const QString &text, Visitor visit)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(unit, text.at(i + 1)));
            i += 2;
        } else {
            // A lone surrogate has no code either; it falls through to "?".
            visit(char32_t(unit.unicode()));
            ++i;
        }
    }
}

} // namespace

bool needsRepertoireFix(const QString &text)
{
    bool needed = text.contains(QChar(0));
    forEachCodePoint(text, [&](char32_t c) { needed = needed || !hasCode(c); });
    return needed;
}

std::uint64_t charactersWithoutCode(const QString &text)
{
    std::uint64_t count = 0;
    forEachCodePoint(upToCodeZero(text), [&](char32_t c) { count += hasCode(c) ? 0 : 1; });
    return count;
}

QString toWindows1251Repertoire(const QString &text)
{
    if (!needsRepertoireFix(text))
        return text;
    const QString kept = upToCodeZero(text);
    QString fitted;
    fitted.reserve(kept.size());
    forEachCodePoint(kept, [&](char32_t c) {
        // Every Windows-1251 character is in the Basic Multilingual Plane:
        // one UTF-16 unit, no string made per character of a large paste.
        fitted.append(hasCode(c) ? QChar(char16_t(c)) : QLatin1Char('?'));
    });
    return fitted;
}

std::string windows1251FromQString(const QString &text)
{
    // Written into room made once, with no UTF-8 copy on the way: the key
    // field's text is the key word, and no copy of it is to be left behind
    // in memory given up. A character takes one or two UTF-16 units and
    // one code.
    std::string codes(std::size_t(text.size()), '\0');
    std::size_t written = 0;
    forEachCodePoint(text, [&](char32_t c) { codes[written++] = char(codepage::fromUnicode(c).value_or('?')); });
    codes.resize(written);
    return codes;
}

QString qStringFromWindows1251(std::string_view text)
{
    const std::string utf8 = codepage::utf8FromWindows1251(text);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace panes
