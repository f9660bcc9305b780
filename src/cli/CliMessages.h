#pragma once

// Every text the user reads, in Russian like the window's. Paths are shown
// as given on the command line, in «guillemets».

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cli::messages {

std::string help();
std::string version();
std::string seeHelp();

// Command line
std::string missingCommand();
std::string unknownCommand(std::string_view word);
std::string unknownOption(std::string_view option);
std::string missingValue(std::string_view option);
std::string repeatedOption(std::string_view option);
std::string versionWithArguments(std::string_view argument);
std::string extraArgument(std::string_view argument);
std::string unknownEncoding(std::string_view name);
std::string badMaxKeyLength(std::string_view value, std::size_t longest);
std::string optionNotForRecovery(std::string_view option);
std::string optionOnlyForRecovery(std::string_view option);
std::string letterFormWithDecrypt();
std::string binaryToTerminal();
std::string badCost(std::string_view value);
std::string costWithDecrypt();
std::string costWithoutStrong();

// Key word
const char *keyPrompt();
const char *keyConfirmPrompt();
std::string keyMismatch();
std::string noTerminal(int error);
std::string terminalFailed(int error);
std::string cannotReadKeyFile(std::string_view path, int error);
std::string keyFileLineTooLong(std::string_view path, std::size_t bound);
std::string emptyKey();
std::string keyOutsideCodePage();
std::string keyCodeZero();

// Files and data
// A path of none stands for the standard input or output.
std::string cannotOpenInput(std::string_view path, int error);
std::string cannotRead(const std::optional<std::string> &path, int error);
std::string cannotCreateOutput(std::string_view path, int error);
std::string cannotWrite(const std::optional<std::string> &path, int error);
std::string keyFileIsInput(const std::string &keyFile);
std::string outputIsKeyFile(const std::string &path);
std::string outputIsInput(const std::optional<std::string> &path);
std::string codeZero(std::uint64_t offset);
std::string malformedUtf8(std::uint64_t offset);
std::string noWindows1251Code(std::uint64_t offset);
// A warning: the decrypted text is written all the same.
std::string resultNotText();
std::string inputLooksLikeUtf8();
// Told by every run the key-word cipher encrypts in.
std::string keyWordCipherFound();

// Strong letters
// Told after a failure once some of the text went to the standard output.
std::string outputIncomplete();
// A warning: the letter is made all the same. `time` finishes «его можно
// подобрать …».
std::string weakKeyWord(std::string_view time);
std::string strongHasNoRecovery();
// decrypt --strong given anything but a strong letter or file.
std::string notStrong();
// After a decryption with the key-word cipher: nothing vouched for the text.
std::string keyWordCipherNotChecked();
// A strong content that is no text (a code 0 in it), bound for a terminal.
std::string bytesToTerminal();


// Key recovery
std::string noCipherText();
// No key up to --max-length explains the text, which could show keys up to `longestShown`.
std::string keyLongerThanMaxLength(std::size_t maxKeyLength, std::size_t longestShown);
std::string textRepeatsItself(std::size_t period);
// The key is written, but the text is shorter than certainty needs.
std::string keyNotCertain(std::size_t textSize, std::size_t keyLength, std::size_t bytesNeeded);
std::string noKeyExplainsText(std::size_t maxKeyLength, std::size_t textSize, std::size_t bytesNeeded);
std::string textTooShort(std::size_t textSize, std::size_t keyLength, std::size_t bytesNeeded,
                         std::size_t bytesPerKeyCode);
std::string keyWithLineBreak(std::size_t position, unsigned char code);

// Written from a signal handler, so it is a plain literal.
const char *interrupted();
std::string outOfMemory();

// The system's description of an errno value, in Russian for the usual ones;
// a negative value is a Windows error code without an errno counterpart.
std::string systemError(int error);

} // namespace cli::messages
