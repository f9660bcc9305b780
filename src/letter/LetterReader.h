#pragma once

// Reads a letter back from a text fed in pieces of any size, in bounded
// memory: it finds the begin line anywhere in the text, decodes the Base64
// lines that follow into the cipher bytes, and checks them against the
// checksum. What the channels a letter travels through do to it is
// accepted: any line breaks (CR LF, LF, CR), empty lines, spaces and tabs
// at line starts and ends, Base64 lines wrapped at any width, and a
// quoting prefix of '>' at line starts; runs of blanks (no-break spaces
// too) and typographic dashes in the begin and end lines, those lines
// wrapped at a blank, line breaks made blanks, and blanks between Base64
// groups; a text in UTF-8 with its byte-order mark or in UTF-16. Anything
// else is damage, reported as LetterFailure (docs/letter-format.md lists
// the rules).
//
// The bytes come out as their lines are read, before the checksum that
// vouches for them: they are known good only once finish() has returned.
// A caller that writes them somewhere keeps that place provisional (a
// temporary file) until then, and throws it away on damage.

#include "letter/CharacterFolder.h"
#include "letter/Crc32.h"
#include "letter/LetterFailure.h"
#include "letter/LetterFormat.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace letter {

class LetterReader {
public:
    // The versions a reader takes: a reader of cipher bytes for the
    // key-word cipher takes only version 1 and reports a strong letter as a
    // newer form, as the first version of the program did.
    enum class Versions { KeyWordOnly, KeyWordAndStrong };

    explicit LetterReader(Versions versions = Versions::KeyWordOnly) noexcept : versions_(versions) {}

    // read() writes at most this many bytes more than it is given characters.
    static constexpr std::size_t kExtraRoom = 9 + CharacterFolder::kHeld;

    // Reads `size` characters of the text and writes the cipher bytes they
    // complete to `out`, which has room for size + kExtraRoom; returns their
    // number. Throws LetterFailure as soon as damage shows; the reader is not
    // to be used after that. Text after the end line is ignored.
    std::size_t read(const char *in, std::size_t size, char *out);

    // The text has ended. Throws LetterFailure unless the letter was whole:
    // begin line, version, Base64, matching checksum and end line.
    void finish();

    // The end line has been read: the letter is whole and checked, and the
    // rest of the text can be left unread.
    bool ended() const noexcept { return part_ == Part::Ended; }

    // The version line and a strong letter's header lines have been read:
    // strong() tells which form the letter is, and headerValues() holds the
    // values of the lines named kStrongHeaderNames, in that order.
    bool headerRead() const noexcept { return part_ >= Part::Body; }
    bool strong() const noexcept { return strong_; }
    const StrongHeaderValues &headerValues() const noexcept { return headerValues_; }

private:
    enum class Part { BeforeBegin, Version, Header, Body, End, Ended };
    enum class LineState {
        Prefix,        // at a line start: spaces, tabs and '>' are dropped
        Words,         // a line that is not Base64, kept (up to a length) to be judged at its end
        MaybeChecksum, // the first letters of a body line spell the start of "Checksum:"
        Base64,        // a body line
        Blanks,        // spaces or tabs inside a Base64 group: only more of them, then a line break, may follow
        Gap,           // blanks where a line break became them: what follows starts anew on the same line
    };

    // A line before the begin line that was most likely the begin line,
    // damaged: told when no begin line comes.
    struct LikelyBeginLine {
        std::uint64_t line;
        std::uint64_t column;
        LetterFailure::Cause cause;
    };

    // Where the bytes of the current piece go; those from `unsummed` on are
    // not yet in the checksum.
    struct Output {
        unsigned char *next;
        unsigned char *unsummed;
    };

    // In the loop over a piece of text: `offset` is the character's place in
    // the whole text.
    std::size_t readFolded(const char *in, std::size_t size, char *outChars);
    void startContent(char c, std::uint64_t offset);
    void base64Character(char c, std::uint64_t offset, Output &out);
    void keepWord(char c, std::uint64_t offset, Output &out);
    bool wordsComplete() const noexcept;
    bool wrappedLine(std::string_view line);
    void judgeBeforeBegin();
    void noteLikelyBeginLine();
    void lineBreak(char c, std::uint64_t offset, Output &out);
    void endLine(Output &out);
    void judgeWords(Output &out);
    void flushHeldLetters(Output &out);
    void pushValue(std::uint8_t value, Output &out);
    void pushPadding(Output &out);
    void checkSum(Output &out);
    std::uint64_t column(std::uint64_t offset) const noexcept { return offset - lineStart_ + 1; }
    [[noreturn]] void damage(LetterFailure::Kind kind, std::uint64_t column = 0,
                             LetterFailure::Cause cause = LetterFailure::Cause::Unknown) const;

    void judgeHeaderLine();

    Versions versions_;
    CharacterFolder folder_;
    std::string folded_;
    Part part_ = Part::BeforeBegin;
    bool strong_ = false;
    std::size_t headerLines_ = 0;
    StrongHeaderValues headerValues_;
    LineState lineState_ = LineState::Prefix;
    std::uint64_t consumed_ = 0;  // characters read before the current piece
    std::uint64_t line_ = 1;
    std::uint64_t lineStart_ = 0; // offset of the current line's first character
    bool afterCr_ = false;        // an LF now completes a CR LF pair
    std::uint64_t blankColumn_ = 0;

    // A line judged as a whole, without its prefix and its trailing blanks,
    // each run of blanks inside it as one space (it waits in blankPending_
    // until a character follows it), and the column of each character.
    static constexpr std::size_t kLongestWords = 64;
    std::string words_;
    std::array<std::uint64_t, kLongestWords> wordColumns_ = {};
    bool blankPending_ = false;
    bool wordsOverlong_ = false;
    std::uint64_t wordsColumn_ = 0;
    // The first words of a begin or end line wrapped at a blank, which the
    // next line's words complete.
    std::string wrapped_;
    // The begin line ended at a blank: it counts only if the version line
    // follows it on the same line.
    bool beginEndedAtBlank_ = false;
    std::optional<LikelyBeginLine> likelyBeginLine_;

    // The Base64 group being read, and the padding.
    std::uint8_t group_[4] = {};
    std::size_t groupCount_ = 0;
    std::size_t paddingCount_ = 0;
    bool bodyEnded_ = false; // a padded group ended the Base64

    Crc32 crc_;
};

} // namespace letter
