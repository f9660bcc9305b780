#pragma once

// Between Qt's Unicode strings and the program's 8-bit Windows-1251 texts.
// Whatever the user types or pastes passes through here first, so that what a
// pane shows is exactly what gets enciphered.

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace panes {

// Every character without a Windows-1251 code becomes "?", and the text ends
// at its first U+0000, as codepage::upToCodeZero has it for every pane.
QString toWindows1251Repertoire(const QString &text);

// True when toWindows1251Repertoire would change the text.
bool needsRepertoireFix(const QString &text);

// How many characters toWindows1251Repertoire turns into "?": those without
// a Windows-1251 code before the first U+0000.
std::uint64_t charactersWithoutCode(const QString &text);

// Every character without a Windows-1251 code as "?".
std::string windows1251FromQString(const QString &text);
QString qStringFromWindows1251(std::string_view text);

} // namespace panes
