#pragma once

// Derives a strong letter's key from the key word on a thread of its own:
// Argon2id takes about a second by design, and the window must not freeze
// meanwhile. One derivation at a time: while busy() the window holds its
// commands back (busyChanged tells it when), and the wait cursor shows. A
// derivation still running when its owner goes is waited for, and its key
// is given up unused.

#include "strong/DerivedKey.h"
#include "strong/StrongHeader.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class QWidget;
class WaitCursor;

class KeyDerivation : public QObject {
    Q_OBJECT

public:
    using Use = std::function<void(std::shared_ptr<const strong::DerivedKey>)>;

    // `window`: where a failure is shown.
    explicit KeyDerivation(QWidget *window);
    ~KeyDerivation() override;

    bool busy() const noexcept { return thread_.joinable(); }

    // Starts deriving the key of `keyWord` (the key field's Windows-1251
    // codes: Argon2id gets their UTF-8, as from kloverin-cli) for `header`;
    // once it is derived, `use` runs with it on the interface thread, as a
    // command under commands::runCommand. A failure (not enough memory) is
    // shown as any command's, and `use` does not run. Both copies of the key
    // word are wiped. Does nothing while busy(): the window's commands are
    // held back then, and one that came through all the same must not run.
    void start(std::string keyWord, const strong::StrongHeader &header, Use use);

signals:
    void busyChanged(bool busy);

private:
    void finish(std::shared_ptr<const strong::DerivedKey> key, std::exception_ptr failure, const Use &use);

    QWidget *window_;
    std::thread thread_;
    std::unique_ptr<WaitCursor> waitCursor_;
};
