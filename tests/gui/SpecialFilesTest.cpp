// Names that stand for something other than a file on a disk: a FIFO, a
// socket, a device, and a file the system calls regular whose reading waits
// (/proc/kmsg). Open would wait on a FIFO, in the interface thread, until a
// writer came, on /proc/kmsg until the kernel spoke, and /dev/zero has no
// end; each is refused at once with one box, whichever way it reaches the
// window, and the draft stays.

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
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where the window would wait for ever, this gives it after a while what it
// waits for, until `rescue` says it has: the test then fails on what the
// window did instead of hanging.
class Rescue {
public:
    explicit Rescue(std::function<bool()> rescue) : rescue_(std::move(rescue)), thread_([this] { watch(); }) {}

    ~Rescue()
    {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    Rescue(const Rescue &) = delete;
    Rescue &operator=(const Rescue &) = delete;

    bool cameToTheRescue() const { return rescued_; }

private:
    void watch()
    {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; }))
            return;
        while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return released_; })) {
            if (rescue_())
                rescued_ = true;
        }
    }

    std::function<bool()> rescue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool released_ = false;
    std::atomic<bool> rescued_ = false;
    std::thread thread_;
};

// Opens the FIFO's other end and closes it, which ends a reader's wait
// with an empty read. Opening it without waiting fails until a reader has
// the FIFO open.
std::function<bool()> fifoWriter(const QString &path)
{
    return [path = QFile::encodeName(path)] {
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    };
}

enum class Way { Menu, CommandLine, Drop };

const std::pair<Way, const char *> kWays[] = {{Way::Menu, "Open"}, {Way::CommandLine, "command line"}, {Way::Drop, "drop"}};

// The boxes shown while `path` reaches `form` in `way`.
Shown boxesOpening(TForm1 &form, Way way, const QString &path)
{
    const std::unique_ptr<QMimeData> dropped(filesAsAFileManagerOffers(QStringList{path}));
    const QByteArray argument = QFile::encodeName(path);
    char program[] = "kloverin";
    char *argv[] = {program, const_cast<char *>(argument.constData()), nullptr};
    switch (way) {
    case Way::Menu:
        return boxesWhile(form, [&form] { form.N11->trigger(); }, 1, path);
    case Way::CommandLine:
        return boxesWhile(form, [&form, &argv] {
            form.openFiles(application::readStartupArguments(platform::commandLineArguments(2, argv)).files);
        }, 1);
    case Way::Drop:
        break;
    }
    return boxesWhile(form, [&form, &dropped] {
        QVERIFY(dropAt(&form, form.Memo1->mapTo(&form, form.Memo1->rect().center()), dropped.get()));
    }, 1);
}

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
        for (const auto &[way, wayName] : kWays) {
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

        bool rescued = false;
        Shown shown;
        {
            std::optional<Rescue> rescue;
            if (kind == QStringLiteral("fifo"))
                rescue.emplace(fifoWriter(path));
            shown = boxesOpening(form, way, path);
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

    // /proc/kmsg is a regular file of size 0 whose reading waits for the
    // kernel's next message; only root reads it. Whatever it held already
    // is read (and taken from the kernel's queue, as by any reader of it),
    // then the wait is refused.
    void fileWhoseReadingWaitsIsRefusedAtOnce_data()
    {
        QTest::addColumn<Way>("way");
        for (const auto &[way, wayName] : kWays)
            QTest::addRow("%s", wayName) << way;
    }

    void fileWhoseReadingWaitsIsRefusedAtOnce()
    {
        QFETCH(Way, way);
        const QString path = QStringLiteral("/proc/kmsg");
        if (::access("/proc/kmsg", R_OK) != 0)
            QSKIP("/proc/kmsg is root's to read");
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Memo1->writeText(windows1251("черновик"));

        // A window that waited would wait until the test's time is up: the
        // kernel's log has no end to read up to.
        const Shown shown = boxesOpening(form, way, path);

        QCOMPARE(shown.boxes.size(), 1);
        QCOMPARE(shown.boxes.first().text,
                 QStringLiteral("Cannot open file \"/proc/kmsg\". Этот файл не отдаёт своё содержимое сразу, а ждёт, "
                                "пока оно появится (так читается, например, /proc/kmsg): «Открыть» читает только "
                                "файлы, которые можно прочесть до конца не дожидаясь."));
        QCOMPARE(shown.boxes.first().icon, QMessageBox::Critical);
        QCOMPARE(form.Memo1->readText(), windows1251("черновик"));
    }
};

QTEST_MAIN(SpecialFilesTest)
#include "SpecialFilesTest.moc"
