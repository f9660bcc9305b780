#include "strong/StrongWriter.h"

#include "strong/Sodium.h"

#include <algorithm>

namespace strong {

static_assert(kChunkOverhead == crypto_secretstream_xchacha20poly1305_ABYTES);
static_assert(kStreamHeaderSize == crypto_secretstream_xchacha20poly1305_HEADERBYTES);

StrongWriter::StrongWriter(std::string_view keyWord, const Cost &cost)
    : header_(newHeader(cost)), key_(std::make_shared<const DerivedKey>(keyWord, header_))
{
    pending_.reserve(kChunkSize);
}

StrongWriter::StrongWriter(std::shared_ptr<const DerivedKey> key, const StrongHeader &header)
    : header_(header), key_(std::move(key))
{
    pending_.reserve(kChunkSize);
}

StrongWriter::~StrongWriter()
{
    wipe(&state_, sizeof state_);
    wipe(pending_);
}

void StrongWriter::start(std::string &out)
{
    if (started_)
        return;
    started_ = true;
    unsigned char streamHeader[kStreamHeaderSize];
    crypto_secretstream_xchacha20poly1305_init_push(&state_, streamHeader, key_->bytes());
    out.append(reinterpret_cast<const char *>(streamHeader), sizeof streamHeader);
}

void StrongWriter::seal(unsigned char tag, std::string &out)
{
    // Only the first chunk carries the header as its additional data: the
    // chunks after it are chained to it by the stream's state.
    const std::string additional = sealedAny_ ? std::string() : binaryHeader(header_);
    sealedAny_ = true;
    const std::size_t at = out.size();
    out.resize(at + pending_.size() + kChunkOverhead);
    crypto_secretstream_xchacha20poly1305_push(
        &state_, reinterpret_cast<unsigned char *>(out.data() + at), nullptr,
        reinterpret_cast<const unsigned char *>(pending_.data()), pending_.size(),
        reinterpret_cast<const unsigned char *>(additional.data()), additional.size(), tag);
    wipe(pending_.data(), pending_.size());
    pending_.clear();
}

void StrongWriter::write(const char *in, std::size_t size, std::string &out)
{
    start(out);
    while (size > 0) {
        // A full chunk is sealed only once more text comes: until then it
        // may be the last one, which is tagged final.
        if (pending_.size() == kChunkSize)
            seal(crypto_secretstream_xchacha20poly1305_TAG_MESSAGE, out);
        const std::size_t taken = std::min(size, kChunkSize - pending_.size());
        pending_.append(in, taken);
        in += taken;
        size -= taken;
    }
}

void StrongWriter::finish(std::string &out)
{
    start(out);
    seal(crypto_secretstream_xchacha20poly1305_TAG_FINAL, out);
}

} // namespace strong
