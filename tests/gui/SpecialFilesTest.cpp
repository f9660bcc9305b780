// Names that stand for something other than a file on a disk: a FIFO, a
// socket, a device. Open would wait on a FIFO, in the interface thread,
// until a writer came, and /dev/zero has no end; each is refused at once
// with one box, whichever way it reaches the window, and the draft stays.

#include "support/BoxesWhile.h"
#include "support/Bytes.h"
#include "support/FileDrops.h"
#include "support/SocketFile.h"
#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "application/StartupArguments.h"
#include "platform/ProgramCommandLine.h"

#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where the window would wait on a FIFO for ever, this opens the FIFO's
// other end after a while and closes it, which ends the wait with an empty
// read: the test then fails on what the window did instead of hanging.
class FifoRescue {
public:
    explicit FifoRescue(const QString &path) : path_(QFile::encodeName(path)), thread_([this] { watch(); }) {}

    ~FifoRescue()
    {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    FifoRescue(const FifoRescue &) = delete;
    FifoRescue &operator=(const FifoRescue &) = delete;

    bool cameToTheRescue() const { return rescued_; }

private:
    void watch()
    {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; }))
            return;
        // Opening the writing end without waiting fails until a reader has
        // the FIFO open.
        while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return released_; })) {
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                rescued_ = true;
            }
        }
    }

    QByteArray path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::atomic<bool> rescued_ = false;
    std::thread thread_;
};

enum class Way { Menu, CommandLine, Drop };

} // namespace

Q_DECLARE_METATYPE(Way)

class SpecialFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { application::prepareApplication(*qApp); }

    void refusedAtOnce_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("named");
        const std::pair<Way, const char *> ways[] = {
            {Way::Menu, "Open"}, {Way::CommandLine, "command line"}, {Way::Drop, "drop"}};
        for (const auto &[way, wayName] : ways) {
            QTest::addRow("FIFO, %s", wayName) << way << "fifo" << "именованный канал";
            QTest::addRow("socket, %s", wayName) << way << "socket" << "сокет";
            QTest::addRow("/dev/zero, %s", wayName) << way << "/dev/zero" << "устройство";
            QTest::addRow("/dev/null, %s", wayName) << way << "/dev/null" << "устройство";
        }
    }

    void refusedAtOnce()
    {
        QFETCH(Way, way);
        QFETCH(QString, kind);
        QFETCH(QString, named);
        QTemporaryDir dir;
        QString path = kind;
        if (kind == QStringLiteral("fifo")) {
            path = dir.filePath(QStringLiteral("канал.txt"));
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QStringLiteral("socket")) {
            path = dir.filePath(QStringLiteral("сокет.txt"));
            QVERIFY(makeSocketFile(path));
        }
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Memo1->writeText(windows1251("черновик"));
        const std::unique_ptr<QMimeData> dropped(filesAsAFileManagerOffers(QStringList{path}));
        const QByteArray argument = QFile::encodeName(path);
        char program[] = "kloverin";
        char *argv[] = {program, const_cast<char *>(argument.constData()), nullptr};

        bool rescued = false;
        Shown shown;
        {
            std::optional<FifoRescue> rescue;
            if (kind == QStringLiteral("fifo"))
                rescue.emplace(path);
            switch (way) {
            case Way::Menu:
                shown = boxesWhile(form, [&form] { form.N11->trigger(); }, 1, path);
                break;
            case Way::CommandLine:
                shown = boxesWhile(form, [&form, &argv] {
                    form.openFiles(application::readStartupArguments(platform::commandLineArguments(2, argv)).files);
                }, 1);
                break;
            case Way::Drop:
                shown = boxesWhile(form, [&form, &dropped] {
                    QVERIFY(dropAt(&form, form.Memo1->mapTo(&form, form.Memo1->rect().center()), dropped.get()));
                }, 1);
                break;
            }
            rescued = rescue && rescue->cameToTheRescue();
        }

        QVERIFY2(!rescued, "the window waited on the FIFO");
        QCOMPARE(shown.boxes.size(), 1);
        QCOMPARE(shown.boxes.first().text,
                 QStringLiteral("Cannot open file \"%1\". Это не файл, а %2: «Открыть» открывает только файлы.")
                     .arg(path, named));
        QCOMPARE(shown.boxes.first().icon, QMessageBox::Critical);
        QCOMPARE(shown.boxes.first().title, QStringLiteral("Кловерин"));
        QCOMPARE(form.Memo1->readText(), windows1251("черновик"));
    }
};

QTEST_MAIN(SpecialFilesTest)
#include "SpecialFilesTest.moc"
