#include "strong/StrongReader.h"

#include "strong/Sodium.h"
#include "strong/StrongFailure.h"

namespace strong {

using Kind = StrongFailure::Kind;

void requireContentHoldsAChunk(std::uint64_t size)
{
    if (size < kStreamHeaderSize + kChunkOverhead)
        throw StrongFailure(Kind::CutOff);
}

StrongReader::StrongReader(std::string_view keyWord, const StrongHeader &header)
    : StrongReader(std::make_shared<const DerivedKey>(keyWord, header), header)
{
}

StrongReader::StrongReader(std::shared_ptr<const DerivedKey> key, const StrongHeader &header)
    : header_(header), key_(std::move(key))
{
}

StrongReader::~StrongReader()
{
    wipe(&state_, sizeof state_);
}

void StrongReader::read(const char *in, std::size_t size, std::string &out)
{
    pending_.append(in, size);
    if (!started_) {
        if (pending_.size() < kStreamHeaderSize)
            return;
        // Any 24 bytes make a header; a wrong one shows at the first chunk.
        crypto_secretstream_xchacha20poly1305_init_pull(
            &state_, reinterpret_cast<const unsigned char *>(pending_.data()), key_->bytes());
        started_ = true;
        pending_.erase(0, kStreamHeaderSize);
    }
    // A full chunk is opened only once more content follows it: the last one
    // is left to finish().
    std::size_t at = 0;
    while (pending_.size() - at > kSealedChunkSize) {
        open(reinterpret_cast<const unsigned char *>(pending_.data() + at), kSealedChunkSize, false, out);
        at += kSealedChunkSize;
    }
    pending_.erase(0, at);
}

void StrongReader::finish(std::string &out)
{
    // Fewer bytes than an empty chunk's: before any chunk the content was
    // cut off; after a full one, what follows it was never written so (a
    // cut at a chunk's end leaves nothing after it, a cut inside the last
    // chunk at least its tag's worth, which fails to open as a change).
    if (!started_ || pending_.size() < kChunkOverhead)
        throw StrongFailure(opened_ == 0 ? Kind::CutOff : Kind::Changed);
    open(reinterpret_cast<const unsigned char *>(pending_.data()), pending_.size(), true, out);
    pending_.clear();
}

void StrongReader::open(const unsigned char *sealed, std::size_t size, bool last, std::string &out)
{
    const std::string additional = opened_ == 0 ? binaryHeader(header_) : std::string();
    const std::size_t at = out.size();
    out.resize(at + size - kChunkOverhead);
    unsigned char tag = 0;
    if (crypto_secretstream_xchacha20poly1305_pull(&state_, reinterpret_cast<unsigned char *>(out.data() + at), nullptr,
                                                   &tag, sealed, size,
                                                   reinterpret_cast<const unsigned char *>(additional.data()),
                                                   additional.size())
        != 0) {
        out.resize(at);
        throw StrongFailure(opened_ == 0 ? Kind::WrongKeyOrChanged : Kind::Changed);
    }
    ++opened_;
    if (const std::optional<Kind> wrong = wrongLayout(tag, last, size - kChunkOverhead)) {
        out.resize(at);
        throw StrongFailure(*wrong);
    }
}

std::optional<StrongFailure::Kind> StrongReader::wrongLayout(unsigned char tag, bool last, std::size_t textSize) const noexcept
{
    // The writer tags every chunk but the last MESSAGE and the last FINAL,
    // and writes an empty last chunk only for an empty text: any other
    // layout was made by someone who had the key, not by Кловерин.
    constexpr unsigned char kMessage = crypto_secretstream_xchacha20poly1305_TAG_MESSAGE;
    constexpr unsigned char kFinal = crypto_secretstream_xchacha20poly1305_TAG_FINAL;
    if (tag != kMessage && tag != kFinal)
        return Kind::Changed; // PUSH or REKEY
    if (!last)
        return tag == kFinal ? std::optional(Kind::Changed) : std::nullopt;
    // A full last chunk tagged MESSAGE lost those after it: cut off at a
    // chunk's end. A shorter one was never written so.
    if (tag == kMessage)
        return textSize == kChunkSize ? Kind::CutOff : Kind::Changed;
    if (textSize == 0 && opened_ > 1)
        return Kind::Changed;
    return std::nullopt;
}

} // namespace strong
