#include "actions/KeyDerivation.h"

#include "actions/WindowMessages.h"
#include "commands/CommandFailure.h"
#include "commands/RunCommand.h"
#include "commands/WaitCursor.h"
#include "strong/KeyWordForDerivation.h"
#include "strong/SecretText.h"
#include "strong/Sodium.h"
#include "strong/StrongFailure.h"

#include <QMetaObject>
#include <QWidget>

#include <utility>

KeyDerivation::KeyDerivation(QWidget *window) : QObject(window), window_(window) {}

KeyDerivation::~KeyDerivation()
{
    // The result, posted to this object, is dropped with it.
    if (thread_.joinable())
        thread_.join();
}

void KeyDerivation::start(std::string keyWord, const strong::StrongHeader &header, Use use)
{
    if (busy())
        return;
    strong::SecretText keyWordBytes = strong::keyWordForDerivation(keyWord);
    strong::wipe(keyWord);
    waitCursor_ = std::make_unique<WaitCursor>();
    thread_ = std::thread([this, keyWordBytes = std::move(keyWordBytes), header, use = std::move(use)]() mutable {
        std::shared_ptr<const strong::DerivedKey> key;
        std::exception_ptr failure;
        try {
            key = std::make_shared<const strong::DerivedKey>(keyWordBytes.view(), header);
        } catch (...) {
            failure = std::current_exception();
        }
        // Wiped now rather than when the thread's state goes.
        keyWordBytes = strong::SecretText();
        QMetaObject::invokeMethod(
            this, [this, key = std::move(key), failure, use = std::move(use)] { finish(key, failure, use); },
            Qt::QueuedConnection);
    });
    emit busyChanged(true);
}

void KeyDerivation::finish(std::shared_ptr<const strong::DerivedKey> key, std::exception_ptr failure, const Use &use)
{
    thread_.join();
    waitCursor_.reset();
    emit busyChanged(false);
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
