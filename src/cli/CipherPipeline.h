#pragma once

// The pipeline from the input to the output, chunk after chunk through one
// fixed buffer: read, check, transform in place with the cipher core's
// CipherStream, write. Memory stays the same whatever the length of the
// text. A plain text in UTF-8 is converted at its edge through a second
// fixed buffer: before encrypting, or after decrypting. The cipher text
// may be in the letter form (docs/letter-format.md), through a third one:
// written so with --armor, and recognised by itself when decrypting. A
// strong letter or file (src/strong/) takes the place of the key-word
// cipher: written after makeStrong(), recognised by itself when decrypting;
// only text its chunk has vouched for is written.

#include "cipher/CipherStream.h"
#include "cli/CommandFailure.h"
#include "cli/CommandLine.h"
#include "cli/FileHandle.h"
#include "codepage/Utf8ToWindows1251.h"
#include "letter/LetterFormat.h"
#include "letter/LetterReader.h"
#include "letter/LetterWriter.h"
#include "strong/Cost.h"
#include "strong/FailureMessage.h"
#include "strong/SecretText.h"
#include "strong/StrongReader.h"
#include "strong/StrongWriter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

class CipherTextSource;

struct Endpoint {
    NativeFile file;
    std::optional<std::string> path; // none: the standard input or output
    // A terminal shown the text: written as the program's own words are
    // (cli/TextOutput.h), UTF-8 that a Windows console shows as letters too.
    bool terminal = false;
};

class CipherPipeline {
public:
    static constexpr std::size_t kDefaultBufferSize = std::size_t(1) << 20;
    // The letter's writer and reader take a chunk in pieces of this size,
    // so that their passes over it (Base64, checksum, cipher) find it
    // still in the processor's cache.
    static constexpr std::size_t kLetterPiece = std::size_t(64) << 10;

    // `letterForm`: encrypt writes the letter form, its lines ended with `lineEnd`.
    CipherPipeline(cipher::Direction direction, std::string_view key,
                 codepage::TextEncoding encoding = codepage::TextEncoding::Windows1251, bool letterForm = false,
                 letter::LineEnd lineEnd = letter::LineEnd::Lf, std::size_t bufferSize = kDefaultBufferSize);
    ~CipherPipeline();
    CipherPipeline(const CipherPipeline &) = delete;
    CipherPipeline &operator=(const CipherPipeline &) = delete;

    // encrypt writes a strong letter (with `letterForm`) or a strong file
    // instead, its key derived now from the key word at `cost`: slow by
    // design. Throws CommandFailure.
    void makeStrong(const strong::Cost &cost);

    // decrypt reads only a strong letter or file: anything else is refused
    // before a byte is written.
    void readOnlyStrong() noexcept { strongOnly_ = true; }

    // Runs to the end of the input (of the letter, for one). Throws CommandFailure
    // on a read or write error, on a code 0 in the cipher text or the text
    // to encrypt, on UTF-8 input that is malformed or holds a character
    // Windows-1251 lacks, and on a damaged letter; what was written before
    // stays. A chunk is converted whole before any of it is written.
    void run(const Endpoint &input, const Endpoint &output);

    // The plain text's first textcheck::kSampleSize bytes, for a judgement
    // of what it is: the input's as read when encrypting, the codes
    // decrypted (Windows-1251, whatever the output's encoding) when
    // decrypting.
    std::string_view plainStart() const noexcept { return plainStart_; }
    // False where decrypt read a strong file or letter, or encrypt wrote one.
    bool keyWordCipher() const noexcept { return keyWordCipher_; }

private:
    // The next chunk of the text to encrypt into buffer_, and its size; 0
    // only at the end. (Decryption reads through a CipherTextSource.)
    std::size_t nextChunk();
    void finishInput();
    // Checks, transforms and writes the bytes of a chunk of text or of
    // cipher text (`size` of them at `chunk`).
    void pass(char *chunk, std::size_t size);
    // The same, for bytes already known to hold no code 0.
    void passChecked(char *chunk, std::size_t size);
    // The chunk's bytes as they go out; returns their number.
    std::size_t transform(char *chunk, std::size_t size);
    void write(const char *data, std::size_t size);
    // Writes what a chunk's bytes give: raw, or through the letter's writer.
    void emit(const char *data, std::size_t size);
    // A strong file, `held` bytes of it already in buffer_.
    void runStrongFile(std::size_t held);
    // A strong letter, its content from `source`.
    void runStrongLetter(CipherTextSource &source);
    // One line on standard error where `cost` is above the default.
    void tellCost(const strong::Cost &cost, strong::StrongForm form) const;
    // Opens strong content and writes the text it vouches for.
    void openContent(const char *content, std::size_t size);
    void finishStrong();
    // The failure of a strong letter or file, as the user reads it.
    CommandFailure strongFailure(const std::string &message) const;
    void keepPlainStart(const char *plain, std::size_t size);
    // Whether a strong content, of which `plain` is the next piece, is a
    // UTF-8 text, to be written as it is where UTF-8 goes out.
    bool contentIsUtf8(std::string_view plain);

    // Made once the input or --strong shows that the key-word cipher is
    // the one to run, so that a strong form's key word has no copy in it.
    void startKeyWordCipher();

    strong::SecretText key_;     // Windows-1251, as the key-word cipher takes it
    strong::SecretText keyWord_; // a strong letter's key word: UTF-8 of the key
    std::optional<cipher::CipherStream> stream_;
    bool keyWordCipher_ = true; // false for a strong letter or file
    bool strongOnly_ = false;
    // Told at a strong content's first byte beyond ASCII (strong/ContentKind.h,
    // judged on the piece it lies in); ASCII before it is the same either way.
    std::optional<bool> contentUtf8_;
    std::string utf8Held_; // such a text's character cut at the end of a piece
    std::optional<strong::StrongWriter> sealer_;
    std::optional<strong::StrongReader> opener_;
    std::string strongBytes_; // content sealed, or text opened, from one piece
    std::uint64_t written_ = 0;
    letter::LineEnd lineEnd_;
    cipher::Direction direction_;
    codepage::TextEncoding encoding_;
    codepage::Utf8ToWindows1251 decoder_;
    std::optional<letter::LetterWriter> writer_; // only for --armor
    std::size_t bufferSize_;
    std::unique_ptr<char[]> buffer_;    // encryption's, and a strong form's
    std::unique_ptr<char[]> converted_; // only for UTF-8
    std::unique_ptr<char[]> letter_;    // the letter's text (--armor)
    std::string plainStart_;
    std::uint64_t processed_ = 0;
    const Endpoint *input_ = nullptr;
    const Endpoint *output_ = nullptr;
};

} // namespace cli
