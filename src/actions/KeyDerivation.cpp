#include "actions/KeyDerivation.h"

#include "actions/WindowMessages.h"
#include "commands/CommandFailure.h"
#include "commands/RunCommand.h"
#include "commands/WaitCursor.h"
#include "strong/Cost.h"
#include "strong/KeyWordForDerivation.h"
#include "strong/StrongFailure.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QProgressDialog>
#include <QWidget>

#include <mutex>
#include <system_error>
#include <utility>

namespace {

std::thread startThread(std::function<void()> body)
{
    return std::thread(std::move(body));
}

} // namespace

// What the derivation's thread shares with the window: the thread may
// outlive a cancelled wait and the window itself, so it reaches its owner
// only through `owner`, which the owner clears under `mutex` when it stops
// waiting.
struct KeyDerivation::Run {
    strong::SecretText keyWord; // UTF-8, wiped once the key is derived
    strong::StrongHeader header;
    std::mutex mutex;
    KeyDerivation *owner = nullptr;

    void derive(const std::shared_ptr<Run> &self)
    {
        std::shared_ptr<const strong::DerivedKey> key;
        std::exception_ptr failure;
        try {
            key = std::make_shared<const strong::DerivedKey>(keyWord.view(), header);
        } catch (...) {
            failure = std::current_exception();
        }
        // Wiped now rather than when the last holder lets go.
        keyWord = strong::SecretText();
        const std::lock_guard<std::mutex> lock(mutex);
        // A key nobody waits for any longer goes, wiped, with this thread.
        if (owner)
            QMetaObject::invokeMethod(
                owner, [owner = owner, self, key = std::move(key), failure] { owner->finish(self, key, failure); },
                Qt::QueuedConnection);
    }
};

KeyDerivation::KeyDerivation(QWidget *window, ThreadStart threadStart)
    : QObject(window), window_(window), threadStart_(threadStart ? std::move(threadStart) : ThreadStart(startThread))
{
}

KeyDerivation::~KeyDerivation()
{
    // Not waited for: the window goes at once, and the thread drops the key.
    if (running_) {
        const std::lock_guard<std::mutex> lock(running_->mutex);
        running_->owner = nullptr;
    }
}

void KeyDerivation::start(strong::SecretText keyWord, const strong::StrongHeader &header, Use use)
{
    if (busy())
        return;
    auto run = std::make_shared<Run>();
    run->keyWord = strong::keyWordForDerivation(keyWord.view());
    run->header = header;
    run->owner = this;
    try {
        // Left to end by itself, whether it is waited for or not.
        threadStart_([run] { run->derive(run); }).detach();
    } catch (const std::system_error &) {
        throw CommandFailure(actions::messages::derivationNotStarted());
    }
    running_ = std::move(run);
    use_ = std::move(use);
    const bool costly = strong::costAboveDefault(header.cost);
    // The arrow beside the hourglass: the window still answers, and «Отмена»
    // is there to be clicked.
    waitCursor_ = std::make_unique<WaitCursor>(costly ? Qt::BusyCursor : Qt::WaitCursor);
    if (costly) {
        cancelOffer_ = new QProgressDialog(actions::messages::costlyDerivation(header.cost.memoryKiB, header.cost.passes),
                                           actions::messages::cancelDerivation(), 0, 0, window_);
        cancelOffer_->setWindowTitle(QGuiApplication::applicationDisplayName());
        cancelOffer_->setMinimumDuration(0);
        connect(cancelOffer_, &QProgressDialog::canceled, this, &KeyDerivation::cancel);
        cancelOffer_->show();
    }
    emit busyChanged(true);
}

void KeyDerivation::cancel()
{
    if (!running_)
        return;
    {
        const std::lock_guard<std::mutex> lock(running_->mutex);
        running_->owner = nullptr;
    }
    stopWaiting();
}

void KeyDerivation::stopWaiting()
{
    running_.reset();
    use_ = nullptr;
    waitCursor_.reset();
    if (cancelOffer_) {
        // Perhaps from inside its own signal: it goes once that is over.
        cancelOffer_->disconnect(this);
        cancelOffer_->hide();
        cancelOffer_->deleteLater();
    }
    emit busyChanged(false);
}

void KeyDerivation::finish(const std::shared_ptr<Run> &run, std::shared_ptr<const strong::DerivedKey> key,
                           std::exception_ptr failure)
{
    // The result of a derivation cancelled since.
    if (run != running_)
        return;
    const Use use = std::move(use_);
    stopWaiting();
    commands::runCommand(window_, [&] {
        try {
            if (failure)
                std::rethrow_exception(failure);
        } catch (const strong::StrongFailure &strongFailure) {
            throw CommandFailure(actions::messages::strongFailure(strongFailure));
        }
        use(std::move(key));
    });
}
