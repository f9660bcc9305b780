#pragma once

// Reads a regular file ahead of the work on it: a thread of its own fills a
// few fixed buffers one after another while the caller works on the chunk
// before, so that the system's copy of the next chunk and the work on this
// one run on two processors at once. Memory stays that of the buffers
// whatever the length of the file.
//
// Only for regular files: a read from one always returns soon, so the
// thread can be stopped and joined as soon as the caller is done, even
// before the end of the file. (A read from a pipe or a terminal can wait
// for ever.)

#include "cli/FileHandle.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace cli {

class ReadAhead {
public:
    ReadAhead(NativeFile file, std::size_t bufferSize, std::size_t buffers = 3);
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;

    // The next chunk of the file into `chunk`, and its size: a whole buffer
    // but at the end, and 0 there. The chunk is the caller's to change
    // until the next call. Throws what the read threw (std::system_error),
    // in its place in the file.
    std::size_t next(char *&chunk);

private:
    struct Filled {
        char *data;
        std::size_t size;
        std::exception_ptr failure;
    };

    void readAll(NativeFile file) noexcept;

    std::size_t bufferSize_;
    std::vector<std::unique_ptr<char[]>> buffers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<char *> free_;
    std::deque<Filled> filled_;
    char *inUse_ = nullptr; // the caller's chunk
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace cli
