#include "ParallelUtf8ToWindows1251.h"

#include "HelperThread.h"

#include <cstring>
#include <exception>
#include <thread>

namespace codepage {

ParallelUtf8ToWindows1251::ParallelUtf8ToWindows1251(Utf8ToWindows1251::Unmappable unmappable, unsigned threads)
    : decoder_(unmappable)
{
    if (threads == 0)
        threads = std::thread::hardware_concurrency();
    if (threads >= 2)
        helper_ = std::make_unique<HelperThread>();
}

ParallelUtf8ToWindows1251::~ParallelUtf8ToWindows1251() = default;

std::size_t ParallelUtf8ToWindows1251::convert(const char *in, std::size_t size, char *out)
{
    if (!helper_ || size < kSmallestSplit)
        return decoder_.convert(in, size, out);

    // The second half starts at a character's first byte where the text
    // lets it, so that the halves usually join.
    std::size_t middle = size / 2;
    for (std::size_t step = 0; step < Utf8ToWindows1251::kMaxPending; ++step) {
        if ((static_cast<unsigned char>(in[middle]) & 0xC0) != 0x80)
            break;
        ++middle;
    }
    Utf8ToWindows1251 later = decoder_.startedAfter(middle);
    char *const laterOut = out + middle + Utf8ToWindows1251::kMaxPending;
    std::size_t laterWritten = 0;
    std::exception_ptr laterFault;
    helper_->start([&] {
        try {
            laterWritten = later.convert(in + middle, size - middle, laterOut);
        } catch (...) {
            laterFault = std::current_exception();
        }
    });

    std::size_t written;
    try {
        written = decoder_.convert(in, middle, out);
    } catch (...) {
        helper_->wait();
        throw;
    }
    helper_->wait();
    if (decoder_.holdsBack())
        return written + decoder_.convert(in + middle, size - middle, out + written);
    // Before any fault of the second half, for the count of replacements
    // it made on the way.
    decoder_.takeOver(later);
    if (laterFault)
        std::rethrow_exception(laterFault);
    std::memmove(out + written, laterOut, laterWritten);
    return written + laterWritten;
}

} // namespace codepage
