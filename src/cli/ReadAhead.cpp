#include "cli/ReadAhead.h"

#include "cli/Interruption.h"
#include "cli/RawIo.h"

namespace cli {

ReadAhead::ReadAhead(NativeFile file, std::size_t bufferSize, std::size_t buffers) : bufferSize_(bufferSize)
{
    for (std::size_t i = 0; i < buffers; ++i) {
        buffers_.push_back(std::make_unique_for_overwrite<char[]>(bufferSize));
        free_.push_back(buffers_.back().get());
    }
    // Started with interruptions held, the thread keeps them held: they are
    // delivered to the caller's thread, which the handler stops while it
    // tidies up, and not to this one, which would leave the caller running.
    interruption::Hold hold;
    thread_ = std::thread(&ReadAhead::readAll, this, file);
}

ReadAhead::~ReadAhead()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void ReadAhead::readAll(NativeFile file) noexcept
{
    for (;;) {
        char *buffer;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !free_.empty(); });
            if (stopping_)
                return;
            buffer = free_.front();
            free_.pop_front();
        }
        std::size_t size = 0;
        std::exception_ptr failure;
        try {
            size = readFull(file, buffer, bufferSize_);
        } catch (...) {
            failure = std::current_exception();
        }
        // A short buffer is the end of the file, or a failure after the
        // bytes before it: nothing more is read either way, and what ends
        // the chunks follows them.
        const bool last = size < bufferSize_ || failure;
        {
            std::lock_guard lock(mutex_);
            if (size > 0)
                filled_.push_back({buffer, size, nullptr});
            else
                free_.push_back(buffer);
            if (last)
                filled_.push_back({nullptr, 0, failure});
        }
        changed_.notify_all();
        if (last)
            return;
    }
}

std::size_t ReadAhead::next(char *&chunk)
{
    std::unique_lock lock(mutex_);
    if (inUse_ != nullptr) {
        free_.push_back(inUse_);
        inUse_ = nullptr;
        changed_.notify_all();
    }
    changed_.wait(lock, [this] { return !filled_.empty(); });
    const Filled filled = filled_.front();
    if (filled.size == 0) {
        // The end, or the failure, stays for any later call.
        if (filled.failure)
            std::rethrow_exception(filled.failure);
        chunk = nullptr;
        return 0;
    }
    filled_.pop_front();
    chunk = inUse_ = filled.data;
    return filled.size;
}

} // namespace cli
