#pragma once

// Derives a strong letter's key from the key word on a thread of its own:
// Argon2id takes about a second by design, and the window must not freeze
// meanwhile. One derivation at a time: while busy() the window holds its
// commands back (busyChanged tells it when), and the wait cursor shows.
// Where the letter states a cost above the default (one the user may not
// have asked for), the wait offers «Отмена». A derivation cancelled, or
// still running when its owner goes, is left to end on its thread; its key
// is dropped there, wiped, and never used.

#include "strong/DerivedKey.h"
#include "strong/SecretText.h"
#include "strong/StrongHeader.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <thread>

class QProgressDialog;
class QWidget;
class WaitCursor;

class KeyDerivation : public QObject {
    Q_OBJECT

public:
    using Use = std::function<void(std::shared_ptr<const strong::DerivedKey>)>;
    // How a thread is started: std::thread's constructor, or in a test one
    // that fails as the system may (std::system_error).
    using ThreadStart = std::function<std::thread(std::function<void()>)>;

    // `window`: where a failure and the offer to cancel are shown.
    explicit KeyDerivation(QWidget *window, ThreadStart threadStart = {});
    ~KeyDerivation() override;

    bool busy() const noexcept { return running_ != nullptr; }

    // Starts deriving the key of `keyWord` (the key field's Windows-1251
    // codes: Argon2id gets their UTF-8, as from kloverin-cli) for `header`;
    // once it is derived, `use` runs with it on the interface thread, as a
    // command under commands::runCommand. A failure (not enough memory) is
    // shown as any command's, and `use` does not run. Throws CommandFailure
    // where the system starts no thread for it. Does nothing while busy():
    // the window's commands are held back then, and one that came through
    // all the same must not run.
    void start(strong::SecretText keyWord, const strong::StrongHeader &header, Use use);

    // Stops waiting at once: `use` will not run, and the window's commands
    // come back. Nothing while not busy().
    void cancel();

signals:
    void busyChanged(bool busy);

private:
    struct Run;
    void finish(const std::shared_ptr<Run> &run, std::shared_ptr<const strong::DerivedKey> key,
                std::exception_ptr failure);
    void stopWaiting();

    QWidget *window_;
    ThreadStart threadStart_;
    std::shared_ptr<Run> running_;
    Use use_;
    std::unique_ptr<WaitCursor> waitCursor_;
    QPointer<QProgressDialog> cancelOffer_;
};
