#pragma once

// Every sentence the window's commands say, in Russian, in one place, as
// kloverin-cli keeps its own. Names and other text the user gave come in
// escaped (files/EscapedName.h).

#include "letter/LetterFailure.h"
#include "strong/StrongFailure.h"

#include <QString>

#include <cstdint>

namespace actions::messages {

// Input
QString noText();
QString noKeyWord();
// Where characters the code page lacks were replaced: the key field's are
// named as its own, since a masked field shows only asterisks.
enum class ReplacedIn { Text, KeyWord };
QString charactersReplaced(std::uint64_t count, ReplacedIn where);
QString pastedTextCut();
// The key field's button, which shows a masked key word or masks it again.
QString keyWordButtonCaption(bool masked);

// Decrypting
QString notLikeText();
QString letterFailure(const letter::LetterFailure &failure);
// Added to a failure whose place is selected in the left pane.
QString placeSelected();
QString strongFailure(const strong::StrongFailure &failure);
QString strongLetterNotRecoverable();
// The line under the right pane after a decryption: what its text came from.
QString decryptedFromStrongLetter();
QString decryptedWithKeyWordCipher();
// A strong letter's content that is no text, of `size` bytes: saved to a file?
QString contentIsNotText(std::uint64_t size);

// The key-word cipher: told once a run, with its first result.
QString keyWordCipherFound();
// Asked before the key-word cipher uses a strong letter's key word.
QString strongLettersKeyWord();

// Strong letters
QString weakKeyWord(const QString &guessingTime);
QString dropWhileDeriving();
// The wait for a letter's key that costs more than one of the program's own.
QString costlyDerivation(std::uint32_t memoryKiB, std::uint32_t passes);
QString cancelDerivation();
QString derivationNotStarted();

// Files
QString onlyFirstFileOpened(std::uint64_t count, const QString &escapedName);
QString looksLikeUtf8(const QString &escapedName);
QString textCutAtByte(std::uint64_t offset);
QString strongFileUnreadable(const QString &escapedFullPath, const strong::StrongFailure &failure);
QString noResult();

} // namespace actions::messages
