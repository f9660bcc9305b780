/*
 * Hands jobs to one lasting thread through busy_, guarded by the mutex: start() sets it, serve()
 * clears it after the job, and wait() and the destructor sleep until it is clear. One condition
 * variable carries the wake-ups both ways, so each sleeper rechecks its own condition.
 */
#include "HelperThread.h"

#include <utility>

namespace codepage {

HelperThread::HelperThread() : thread_([this] { serve(); }) {}

HelperThread::~HelperThread()
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void HelperThread::start(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
        busy_ = true;
    }
    changed_.notify_all();
}

void HelperThread::wait()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
}

void HelperThread::serve()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return busy_ || stopping_; });
        if (busy_) {
            std::function<void()> job = std::move(job_);
            // The job runs without the mutex; busy_ stays set meanwhile, so waiters keep waiting.
            lock.unlock();
            job();
            lock.lock();
            busy_ = false;
            changed_.notify_all();
        } else {
            return;
        }
    }
}

} // namespace codepage
