/*
 * Converts UTF-8 that may arrive in pieces into single-byte codes. convert first completes a
 * character held in pending_, then alternates between the block decoder and decodeCarefully, which
 * takes a declined block or the tail and may fill pending_ again. Outside the block decoder, put
 * and putMalformed decide whether to store, replace or throw. finish comes after the last piece
 * and settles what is still held.
 */
#include "codepage/Utf8ToWindows1251.h"

#include "codepage/CodeZero.h"
#include "codepage/Utf8BlockDecoder.h"
#include "codepage/Utf8Failure.h"
#include "codepage/Utf8Sequence.h"
#include "codepage/Windows1251.h"

#include <algorithm>
#include <cstring>

namespace codepage {
namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

} // namespace

char *Utf8ToWindows1251::put(char32_t character, std::uint64_t offset, char *out)
{
    // Returning `out` unmoved drops the mark without counting it in replaced_; a mark at a later
    // offset is looked up like other characters.
    if (character == kByteOrderMark && offset == 0 && mark_ == ByteOrderMark::Drop)
        return out;
    if (const auto code = fromUnicode(character)) {
        *out++ = static_cast<char>(*code);
        return out;
    }
    if (unmappable_ == Policy::Stop)
        throw Utf8Failure(Utf8Failure::Kind::NoCode, offset);
    ++replaced_;
    *out++ = replacement_;
    return out;
}

char *Utf8ToWindows1251::putMalformed(std::uint64_t offset, char *out)
{
    if (malformed_ == Policy::Stop)
        throw Utf8Failure(Utf8Failure::Kind::Malformed, offset);
    ++replaced_;
    *out++ = replacement_;
    return out;
}

std::size_t Utf8ToWindows1251::completePending(const unsigned char *in, std::size_t size, char *&out)
{
    // The held bytes are already counted in consumed_: with consumed_ at 10 and two bytes held,
    // the character began at 8.
    const std::uint64_t offset = consumed_ - pendingSize_;
    unsigned char joined[4];
    std::memcpy(joined, pending_, pendingSize_);
    // Four bytes are the longest sequence. After "E2 82" up to two are borrowed though one is
    // enough; the decoded length settles how many are used.
    const std::size_t borrowed = std::min(size, sizeof joined - pendingSize_);
    std::memcpy(joined + pendingSize_, in, borrowed);
    const Utf8Sequence d = decodeUtf8Sequence(joined, pendingSize_ + borrowed);
    switch (d.status) {
    case Utf8Sequence::Status::Incomplete:
        // Still cut: `in` was shorter than what the character lacks.
        std::memcpy(pending_ + pendingSize_, in, size);
        pendingSize_ += size;
        return size;
    case Utf8Sequence::Status::Malformed:
        out = putMalformed(offset, out);
        break;
    case Utf8Sequence::Status::Character:
        out = put(d.character, offset, out);
        break;
    }
    // The bytes held back began a sequence, so it fails, if it does, no
    // earlier than in the bytes of `in`.
    const std::size_t taken = d.length - pendingSize_;
    pendingSize_ = 0;
    return taken;
}

std::size_t Utf8ToWindows1251::convert(const char *in, std::size_t size, char *out)
{
    const auto *begin = reinterpret_cast<const unsigned char *>(in);
    const auto *p = begin;
    const auto *end = begin + size;
    char *const outBegin = out;
    if (pendingSize_ > 0 && size > 0)
        p += completePending(p, size, out);

    while (p < end) {
        const unsigned char *stop = end;
        if (std::size_t(end - p) >= utf8block::kReach) {
            const auto step = utf8block::decodeBlocks(p, std::size_t(end - p), out);
            p += step.read;
            out += step.written;
            // Either a block was declined here, or the rest is too short.
            if (std::size_t(end - p) >= utf8block::kReach)
                stop = p + utf8block::kBlock;
        }
        // The last character starting before `stop` may run past it, so `p` again lands on the
        // start of a character, as decodeBlocks requires for its next try.
        p = decodeCarefully(p, stop, end, begin, out);
        if (pendingSize_ > 0)
            break;
    }
    // Added only at the end, because decodeCarefully adds p - begin to the count from before this
    // call.
    consumed_ += size;
    return std::size_t(out - outBegin);
}

const unsigned char *Utf8ToWindows1251::decodeCarefully(const unsigned char *p, const unsigned char *stop,
                                                        const unsigned char *end, const unsigned char *begin,
                                                        char *&out)
{
    while (p < stop) {
        if (*p < 0x80) {
            *out++ = static_cast<char>(*p++);
            continue;
        }
        const std::uint64_t offset = consumed_ + std::uint64_t(p - begin);
        const Utf8Sequence d = decodeUtf8Sequence(p, std::size_t(end - p));
        if (d.status == Utf8Sequence::Status::Incomplete) {
            // At most three bytes remain here, since a sequence of up to four lacks at least one,
            // so they fit pending_.
            pendingSize_ = std::size_t(end - p);
            std::memcpy(pending_, p, pendingSize_);
            return end;
        }
        out = d.status == Utf8Sequence::Status::Malformed ? putMalformed(offset, out) : put(d.character, offset, out);
        p += d.length;
    }
    return p;
}

std::size_t Utf8ToWindows1251::finish(char *out)
{
    if (pendingSize_ == 0)
        return 0;
    const std::uint64_t offset = consumed_ - pendingSize_;
    pendingSize_ = 0;
    return std::size_t(putMalformed(offset, out) - out);
}

ConvertedText windows1251FromUtf8(std::string_view utf8, char replacement, Utf8ToWindows1251::ByteOrderMark mark)
{
    Utf8ToWindows1251 converter(Utf8ToWindows1251::Policy::Replace, Utf8ToWindows1251::Policy::Replace, mark,
                                replacement);
    ConvertedText result;
    // Each code written uses up at least one input byte, so the text cannot outgrow the input;
    // kMaxPending is the extra room convert asks for.
    result.text.resize(utf8.size() + Utf8ToWindows1251::kMaxPending);
    std::size_t size = converter.convert(utf8.data(), utf8.size(), result.text.data());
    size += converter.finish(result.text.data() + size);
    result.text.resize(size);
    result.replaced = converter.replaced();
    result.codeZeroOffset = firstCodeZero(utf8);
    return result;
}

} // namespace codepage
