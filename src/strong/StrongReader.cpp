#include "strong/StrongReader.h"

#include "strong/Sodium.h"
#include "strong/StrongFailure.h"

namespace strong {

using Kind = StrongFailure::Kind;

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
    if (!started_ || pending_.size() < kChunkOverhead)
        throw StrongFailure(Kind::CutOff);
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
    const bool final = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
    if (final != last) {
        out.resize(at);
        // The final chunk with more after it was not written so; a last
        // chunk that is not the final one lost those after it.
        throw StrongFailure(final ? Kind::Changed : Kind::CutOff);
    }
}

} // namespace strong
