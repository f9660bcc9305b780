#include "letter/LetterReader.h"

#include "letter/Base64.h"
#include "letter/LetterFormat.h"
#include "letter/LineCharacters.h"

#include <algorithm>

namespace letter {

namespace {

using Kind = LetterFailure::Kind;

// The checksum line's first word: a body line may begin with any part of it.
constexpr std::string_view kChecksumWord = kChecksumPrefix.substr(0, kChecksumPrefix.find(':'));
// The version line's word, which a line that lost its line break still starts with.
constexpr std::string_view kVersionWord = kVersionPrefix.substr(0, kVersionPrefix.find(' '));

using Cause = LetterFailure::Cause;

bool isHexDigit(char c) noexcept
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// A letter outside ASCII where the letter has an ASCII one: most likely
// one that looks the same, put in by hand or by a keyboard switched over.
Cause causeOf(char c) noexcept
{
    return c == CharacterFolder::kOther ? Cause::CharacterChanged : Cause::Unknown;
}

std::size_t spaces(std::string_view words) noexcept
{
    return static_cast<std::size_t>(std::count(words.begin(), words.end(), ' '));
}

// The words of a begin or end line with the dashes around them left out.
std::string_view inner(std::string_view line) noexcept
{
    const std::size_t first = line.find_first_not_of('-');
    if (first == std::string_view::npos)
        return {};
    return line.substr(first, line.find_last_not_of('-') + 1 - first);
}

} // namespace

void LetterReader::damage(Kind kind, std::uint64_t column, Cause cause) const
{
    throw LetterFailure(kind, line_, column, cause);
}

std::size_t LetterReader::read(const char *in, std::size_t size, char *outChars)
{
    if (folder_.foldsToItself(in, size))
        return readFolded(in, size, outChars);
    folded_.resize(size + CharacterFolder::kHeld);
    return readFolded(folded_.data(), folder_.fold(in, size, folded_.data()), outChars);
}

std::size_t LetterReader::readFolded(const char *in, std::size_t size, char *outChars)
{
    auto *const start = reinterpret_cast<unsigned char *>(outChars);
    Output out{start, start};
    const std::uint64_t base = consumed_;
    consumed_ += size;
    const char *p = in;
    const char *const end = in + size;
    while (p < end && part_ != Part::Ended) {
        if (lineState_ == LineState::Base64 && groupCount_ == 0 && !bodyEnded_) {
            // Whole groups straight from the text, and the line breaks
            // between lines of them: nearly all of a letter. Anything else
            // is left to the character-by-character path below.
            const base64::DecodedLines lines = base64::decodeLines(p, end, out.next, kChecksumWord[0]);
            p = lines.stop;
            if (lines.lineBreaks > 0) {
                line_ += lines.lineBreaks;
                lineStart_ = base + static_cast<std::uint64_t>(lines.lastLineStart - in);
            }
            if (p == end)
                break;
        }
        const char c = *p;
        const std::uint64_t offset = base + static_cast<std::uint64_t>(p - in);
        switch (lineState_) {
        case LineState::Prefix:
            if (c == '\n' && afterCr_) { // the second half of a CR LF pair
                afterCr_ = false;
                lineStart_ = offset + 1;
                break;
            }
            afterCr_ = false;
            if (isLineBreak(c)) {
                lineBreak(c, offset, out);
            } else if (!isQuotingPrefix(c)) {
                startContent(c, offset);
                continue; // the new state takes the character
            }
            break;
        case LineState::Words:
            if (isLineBreak(c))
                lineBreak(c, offset, out);
            else
                keepWord(c, offset, out);
            break;
        case LineState::MaybeChecksum:
            if (isLineBreak(c)) {
                lineBreak(c, offset, out);
            } else if (words_.size() < kChecksumWord.size() && c == kChecksumWord[words_.size()]) {
                words_.push_back(c);
            } else if (words_.size() == kChecksumWord.size() && c == ':') {
                lineState_ = LineState::Words;
                words_.push_back(c);
            } else {
                flushHeldLetters(out);
                continue; // a body line after all: Base64 takes the character
            }
            break;
        case LineState::Base64:
            base64Character(c, offset, out);
            break;
        case LineState::Blanks:
            if (isLineBreak(c))
                lineBreak(c, offset, out);
            else if (!isBlank(c))
                damage(Kind::BadCharacter, blankColumn_);
            break;
        case LineState::Gap:
            if (isLineBreak(c)) {
                lineBreak(c, offset, out);
            } else if (!isBlank(c)) {
                // More on the begin line's line: a version line, if it is a letter.
                beginEndedAtBlank_ = part_ == Part::Version;
                startContent(c, offset);
                continue;
            }
            break;
        }
        ++p;
    }
    crc_.update(out.unsummed, static_cast<std::size_t>(out.next - out.unsummed));
    return static_cast<std::size_t>(out.next - start);
}

void LetterReader::finish()
{
    if (part_ == Part::Ended)
        return;
    char held[CharacterFolder::kHeld];
    char spare[CharacterFolder::kHeld + kExtraRoom];
    readFolded(held, folder_.finish(held), spare);
    if (part_ == Part::Ended)
        return;
    // The last line may lack its line break.
    Output out{reinterpret_cast<unsigned char *>(spare), reinterpret_cast<unsigned char *>(spare)};
    endLine(out);
    if (part_ == Part::Ended)
        return;
    if (part_ == Part::BeforeBegin) {
        if (likelyBeginLine_)
            throw LetterFailure(Kind::NoBeginLine, likelyBeginLine_->line, likelyBeginLine_->column,
                                likelyBeginLine_->cause);
        throw LetterFailure(Kind::NoBeginLine, 0);
    }
    damage(Kind::NoEndLine, 0, Cause::EndCutOff);
}

void LetterReader::startContent(char c, std::uint64_t offset)
{
    words_.clear();
    blankPending_ = false;
    wordsOverlong_ = false;
    wordsColumn_ = column(offset);
    if (!wrapped_.empty()) {
        words_ = wrapped_;
        std::fill_n(wordColumns_.begin(), words_.size(), 0);
        blankPending_ = true;
    }
    if (part_ != Part::Body || c == kEndLine[0])
        lineState_ = LineState::Words;
    else if (c == kChecksumWord[0])
        lineState_ = LineState::MaybeChecksum;
    else if (base64::value(c) != base64::kNotInAlphabet || c == base64::kPadding)
        lineState_ = LineState::Base64;
    else
        damage(Kind::BadCharacter, wordsColumn_, causeOf(c));
}

void LetterReader::keepWord(char c, std::uint64_t offset, Output &out)
{
    // Blanks count only once something follows them on the line; a line
    // longer than any the format has is kept as overlong, not whole.
    if (isBlank(c)) {
        if (!wordsOverlong_ && !blankPending_ && wordsComplete()) {
            // A line break made a blank: the line ends here all the same.
            lineState_ = LineState::Gap;
            judgeWords(out);
            return;
        }
        blankPending_ = !words_.empty();
        return;
    }
    const std::size_t needed = words_.size() + (blankPending_ ? 2 : 1);
    if (wordsOverlong_ || needed > kLongestWords) {
        wordsOverlong_ = true;
        return;
    }
    if (blankPending_) {
        wordColumns_[words_.size()] = column(offset);
        words_.push_back(' ');
    }
    blankPending_ = false;
    wordColumns_[words_.size()] = column(offset);
    words_.push_back(c);
}

bool LetterReader::wordsComplete() const noexcept
{
    const std::string_view words = words_;
    switch (part_) {
    case Part::BeforeBegin:
        return words == kBeginLine;
    case Part::Version:
        return words.starts_with(kVersionPrefix) && spaces(words) == 1;
    case Part::Header:
        return spaces(words) == kStrongHeaderValueWords[headerLines_];
    case Part::Body:
        return words.starts_with(kChecksumPrefix) ? spaces(words) == 1 : words == kEndLine;
    case Part::End:
        return words == kEndLine;
    case Part::Ended:
        break;
    }
    return false;
}

void LetterReader::base64Character(char c, std::uint64_t offset, Output &out)
{
    if (const std::uint8_t value = base64::value(c); value != base64::kNotInAlphabet) {
        pushValue(value, out);
    } else if (c == base64::kPadding) {
        pushPadding(out);
    } else if (isBlank(c)) {
        // Between groups a blank may be a line break made one; inside a
        // group it may only end the line.
        lineState_ = groupCount_ == 0 ? LineState::Gap : LineState::Blanks;
        blankColumn_ = column(offset);
    } else if (isLineBreak(c)) {
        lineBreak(c, offset, out);
    } else {
        damage(Kind::BadCharacter, column(offset), causeOf(c));
    }
}

void LetterReader::lineBreak(char c, std::uint64_t offset, Output &out)
{
    endLine(out);
    ++line_;
    lineStart_ = offset + 1;
    afterCr_ = c == '\r';
    lineState_ = LineState::Prefix;
}

void LetterReader::endLine(Output &out)
{
    switch (lineState_) {
    case LineState::Words:
        judgeWords(out);
        break;
    case LineState::MaybeChecksum:
        flushHeldLetters(out); // a short body line, such as "Chec"
        break;
    case LineState::Prefix: // an empty line
    case LineState::Base64:
    case LineState::Blanks:
    case LineState::Gap:
        break;
    }
}

void LetterReader::judgeWords(Output &out)
{
    const bool whole = !wordsOverlong_;
    switch (part_) {
    case Part::BeforeBegin:
        judgeBeforeBegin();
        break;
    case Part::Version:
        if (!words_.starts_with(kVersionPrefix) && beginEndedAtBlank_) {
            // Words that only read like a begin line, such as a sentence
            // quoting one: what follows on the line is no letter.
            part_ = Part::BeforeBegin;
            beginEndedAtBlank_ = false;
            lineState_ = LineState::Words;
            wordsOverlong_ = true;
            break;
        }
        beginEndedAtBlank_ = false;
        if (!words_.starts_with(kVersionPrefix))
            damage(Kind::NoVersionLine, 0,
                   words_.starts_with(kVersionWord) ? Cause::LineBreaksLost : Cause::Unknown);
        if (whole && versions_ == Versions::KeyWordAndStrong
            && std::string_view(words_).substr(kVersionPrefix.size()) == kStrongVersion) {
            strong_ = true;
            part_ = Part::Header;
            break;
        }
        if (!whole || std::string_view(words_).substr(kVersionPrefix.size()) != kVersion)
            damage(Kind::UnknownVersion, 0,
                   std::string_view(words_).substr(kVersionPrefix.size()).starts_with(kVersion) ? Cause::LineBreaksLost
                                                                                                : Cause::Unknown);
        part_ = Part::Body;
        break;
    case Part::Header:
        judgeHeaderLine();
        break;
    case Part::Body:
        if (words_.starts_with(kChecksumWord))
            checkSum(out);
        else if (whole && (words_ == kEndLine || kEndLine.starts_with(words_ + ' ')))
            damage(Kind::NoChecksumLine);
        else
            damage(Kind::BadCharacter, wordsColumn_);
        break;
    case Part::End:
        if (whole && wrappedLine(kEndLine))
            break;
        if (!whole || words_ != kEndLine)
            damage(Kind::NoEndLine, 0,
                   !whole ? Cause::Unknown
                   : inner(words_) == inner(kEndLine) ? Cause::DashesReplaced
                   : words_.size() == kEndLine.size() ? Cause::CharacterChanged
                                                      : Cause::Unknown);
        part_ = Part::Ended;
        break;
    case Part::Ended:
        break;
    }
}

bool LetterReader::wrappedLine(std::string_view line)
{
    // The first words of the line, which the next line's words complete; a
    // begin or end line wrapped at one of its blanks.
    const bool wrapping = !words_.empty() && words_.size() < line.size() && line.starts_with(words_ + ' ');
    wrapped_ = wrapping ? words_ : std::string();
    return wrapping;
}

void LetterReader::judgeBeforeBegin()
{
    const bool whole = !wordsOverlong_;
    const std::string_view words = words_;
    // After words that only looked like a wrapped begin line's, a whole one.
    const std::string_view ownWords = words.substr(wrapped_.empty() ? 0 : std::min(wrapped_.size() + 1, words.size()));
    if (whole && (words == kBeginLine || ownWords == kBeginLine)) {
        wrapped_.clear();
        part_ = Part::Version;
        return;
    }
    if (whole && wrappedLine(kBeginLine))
        return;
    wrapped_.clear();
    noteLikelyBeginLine();
}

void LetterReader::noteLikelyBeginLine()
{
    if (likelyBeginLine_ || words_.empty())
        return;
    const std::string_view words = words_;
    const auto at = [this](std::size_t i) { return wordColumns_[std::min(i, words_.size() - 1)]; };
    if (words.starts_with(kVersionPrefix)) {
        // The letter's lines from the version line on, without the begin line.
        likelyBeginLine_ = LikelyBeginLine{line_, 0, Cause::StartCutOff};
    } else if (words.starts_with(kBeginLine)) {
        // What followed the begin line came onto it.
        likelyBeginLine_ = LikelyBeginLine{line_, at(kBeginLine.size()), Cause::LineBreaksLost};
    } else if (inner(words) == inner(kBeginLine)) {
        likelyBeginLine_ = LikelyBeginLine{line_, at(0), Cause::DashesReplaced};
    } else if (words.size() == kBeginLine.size()) {
        std::size_t differing = 0;
        std::size_t first = 0;
        for (std::size_t i = words.size(); i-- > 0;)
            if (words[i] != kBeginLine[i]) {
                ++differing;
                first = i;
            }
        if (differing <= 3)
            likelyBeginLine_ = LikelyBeginLine{line_, at(first), Cause::CharacterChanged};
    }
}

void LetterReader::judgeHeaderLine()
{
    const std::string_view name = kStrongHeaderNames[headerLines_];
    const std::string_view line = words_;
    // The header lines are ASCII, as every line of a letter: a character
    // outside it (a Cyrillic «а» for the Latin a) was changed on the way,
    // not written by a version that knows more.
    if (const std::size_t other = line.find(CharacterFolder::kOther); other != std::string_view::npos)
        damage(Kind::BadCharacter, wordColumns_[other], Cause::CharacterChanged);
    if (wordsOverlong_ || !line.starts_with(name) || !line.substr(name.size()).starts_with(kHeaderNameEnd)
        || line.size() == name.size() + kHeaderNameEnd.size())
        damage(Kind::BadHeaderLine);
    headerValues_[headerLines_] = line.substr(name.size() + kHeaderNameEnd.size());
    if (++headerLines_ == kStrongHeaderNames.size())
        part_ = Part::Body;
}

void LetterReader::checkSum(Output &out)
{
    if (groupCount_ != 0)
        damage(Kind::BrokenBase64); // the Base64 stops inside a group
    const std::string_view digits = std::string_view(words_).substr(std::min(words_.size(), kChecksumPrefix.size()));
    if (wordsOverlong_ || !words_.starts_with(kChecksumPrefix) || digits.size() != kChecksumDigits)
        damage(Kind::BadChecksumLine, 0,
               digits.size() > kChecksumDigits || wordsOverlong_ ? Cause::LineBreaksLost : Cause::Unknown);
    std::uint32_t expected = 0;
    for (const char digit : digits) {
        if (!isHexDigit(digit))
            damage(Kind::BadChecksumLine, 0, causeOf(digit));
        expected = expected << 4 | static_cast<std::uint32_t>(digit <= '9' ? digit - '0' : digit - 'A' + 10);
    }
    crc_.update(out.unsummed, static_cast<std::size_t>(out.next - out.unsummed));
    out.unsummed = out.next;
    if (crc_.value() != expected)
        damage(Kind::ChecksumMismatch, 0, Cause::CharacterChanged);
    part_ = Part::End;
}

void LetterReader::flushHeldLetters(Output &out)
{
    lineState_ = LineState::Base64;
    for (const char c : words_)
        pushValue(base64::value(c), out);
    words_.clear();
}

void LetterReader::pushValue(std::uint8_t value, Output &out)
{
    if (bodyEnded_ || paddingCount_ > 0)
        damage(Kind::BrokenBase64); // characters after the padding
    group_[groupCount_++] = value;
    if (groupCount_ < 4)
        return;
    out.next[0] = static_cast<unsigned char>(group_[0] << 2 | group_[1] >> 4);
    out.next[1] = static_cast<unsigned char>(group_[1] << 4 | group_[2] >> 2);
    out.next[2] = static_cast<unsigned char>(group_[2] << 6 | group_[3]);
    out.next += 3;
    groupCount_ = 0;
}

void LetterReader::pushPadding(Output &out)
{
    // Padding completes a group of two or three characters, and ends the
    // Base64.
    if (bodyEnded_ || groupCount_ < 2)
        damage(Kind::BrokenBase64);
    if (++paddingCount_ + groupCount_ < 4)
        return;
    // Bits that no byte takes must be 0, so that one text has one letter.
    if ((groupCount_ == 2 ? group_[1] & 0x0F : group_[2] & 0x03) != 0)
        damage(Kind::BrokenBase64);
    out.next[0] = static_cast<unsigned char>(group_[0] << 2 | group_[1] >> 4);
    if (groupCount_ == 3)
        out.next[1] = static_cast<unsigned char>(group_[1] << 4 | group_[2] >> 2);
    out.next += groupCount_ - 1;
    groupCount_ = 0;
    paddingCount_ = 0;
    bodyEnded_ = true;
}

} // namespace letter
