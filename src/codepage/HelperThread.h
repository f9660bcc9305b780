#pragma once

// One thread kept for jobs handed to it one at a time, so that a job costs
// a wake-up rather than the start of a thread.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace codepage {

class HelperThread {
public:
    HelperThread();
    // Waits for the job at hand, then ends the thread.
    ~HelperThread();
    HelperThread(const HelperThread &) = delete;
    HelperThread &operator=(const HelperThread &) = delete;

    // Runs `job` on the thread; the job before it must have been waited for.
    // The job must not throw.
    void start(std::function<void()> job);
    // Returns once the job started last has run.
    void wait();

private:
    void serve();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_; // last, so that it starts with the members above made
};

} // namespace codepage
