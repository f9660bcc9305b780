#include "letter/LetterReader.h"

#include "letter/Base64.h"
#include "letter/LetterFormat.h"
#include "letter/LineCharacters.h"

namespace letter {

namespace {

using Kind = LetterFailure::Kind;

// The checksum line's first word: a body line may begin with any part of it.
constexpr std::string_view kChecksumWord = kChecksumPrefix.substr(0, kChecksumPrefix.find(':'));

bool isHexDigit(char c) noexcept
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

} // namespace

void LetterReader::damage(Kind kind, std::uint64_t column) const
{
    throw LetterFailure(kind, line_, column);
}

std::size_t LetterReader::read(const char *in, std::size_t size, char *outChars)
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
                keepWord(c);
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
    // The last line may lack its line break.
    unsigned char spare[kExtraRoom];
    Output out{spare, spare};
    endLine(out);
    if (part_ == Part::Ended)
        return;
    if (part_ == Part::BeforeBegin)
        throw LetterFailure(Kind::NoBeginLine, 0);
    damage(Kind::NoEndLine);
}

void LetterReader::startContent(char c, std::uint64_t offset)
{
    words_.clear();
    pendingBlanks_.clear();
    wordsOverlong_ = false;
    wordsColumn_ = column(offset);
    if (part_ != Part::Body || c == kEndLine[0])
        lineState_ = LineState::Words;
    else if (c == kChecksumWord[0])
        lineState_ = LineState::MaybeChecksum;
    else if (base64::value(c) != base64::kNotInAlphabet || c == base64::kPadding)
        lineState_ = LineState::Base64;
    else
        damage(Kind::BadCharacter, wordsColumn_);
}

void LetterReader::keepWord(char c)
{
    // Blanks count only once something follows them on the line; a line
    // longer than any the format has is kept as overlong, not whole.
    if (isBlank(c)) {
        if (pendingBlanks_.size() <= kLongestWords)
            pendingBlanks_.push_back(c);
        return;
    }
    if (wordsOverlong_ || words_.size() + pendingBlanks_.size() >= kLongestWords) {
        wordsOverlong_ = true;
        return;
    }
    words_ += pendingBlanks_;
    pendingBlanks_.clear();
    words_.push_back(c);
}

void LetterReader::base64Character(char c, std::uint64_t offset, Output &out)
{
    if (const std::uint8_t value = base64::value(c); value != base64::kNotInAlphabet) {
        pushValue(value, out);
    } else if (c == base64::kPadding) {
        pushPadding(out);
    } else if (isBlank(c)) {
        lineState_ = LineState::Blanks;
        blankColumn_ = column(offset);
    } else if (isLineBreak(c)) {
        lineBreak(c, offset, out);
    } else {
        damage(Kind::BadCharacter, column(offset));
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
        break;
    }
}

void LetterReader::judgeWords(Output &out)
{
    const bool whole = !wordsOverlong_;
    switch (part_) {
    case Part::BeforeBegin:
        if (whole && words_ == kBeginLine)
            part_ = Part::Version;
        break;
    case Part::Version:
        if (!words_.starts_with(kVersionPrefix))
            damage(Kind::NoVersionLine);
        if (whole && versions_ == Versions::KeyWordAndStrong
            && std::string_view(words_).substr(kVersionPrefix.size()) == kStrongVersion) {
            strong_ = true;
            part_ = Part::Header;
            break;
        }
        if (!whole || std::string_view(words_).substr(kVersionPrefix.size()) != kVersion)
            damage(Kind::UnknownVersion);
        part_ = Part::Body;
        break;
    case Part::Header:
        judgeHeaderLine();
        break;
    case Part::Body:
        if (words_.starts_with(kChecksumWord))
            checkSum(out);
        else if (whole && words_ == kEndLine)
            damage(Kind::NoChecksumLine);
        else
            damage(Kind::BadCharacter, wordsColumn_);
        break;
    case Part::End:
        if (!whole || words_ != kEndLine)
            damage(Kind::NoEndLine);
        part_ = Part::Ended;
        break;
    case Part::Ended:
        break;
    }
}

void LetterReader::judgeHeaderLine()
{
    const std::string_view name = kStrongHeaderNames[headerLines_];
    const std::string_view line = words_;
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
        damage(Kind::BadChecksumLine);
    std::uint32_t expected = 0;
    for (const char digit : digits) {
        if (!isHexDigit(digit))
            damage(Kind::BadChecksumLine);
        expected = expected << 4 | static_cast<std::uint32_t>(digit <= '9' ? digit - '0' : digit - 'A' + 10);
    }
    crc_.update(out.unsummed, static_cast<std::size_t>(out.next - out.unsummed));
    out.unsummed = out.next;
    if (crc_.value() != expected)
        damage(Kind::ChecksumMismatch);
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
