// How long the main window keeps the user waiting with a large text in a
// pane: the figures behind TextPane::kCapacity (docs/pane-capacity.md).
//
// For each size, two shapes of Russian text: one line without a break, and
// lines of 70 characters ending in CR LF. Each step is timed from the action
// until the pane is painted ("shown"); the editing component leaves part of
// its line wrapping to idle time, so the time until that idle work has run
// out as well is given too ("settled"): the window answers between idle
// steps, but scroll bar and scrolling are only right after it.
//
//   open     the file read as Open reads it and written into Memo1
//   end      Ctrl+End in Memo1: the view jumps to the end of the text
//   type     one letter typed there
//   home     Ctrl+Home: back to the start
//   encrypt  Encrypt from the menu, the result shown in Memo2
//
// Usage: pane_capacity_bench [MiB ...]   (default: 1 8 16 32 64)
// Runs headless unless QT_QPA_PLATFORM says otherwise. Seconds, one run
// each: a large case takes long enough that its noise does not matter.

#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "codepage/Utf8ToWindows1251.h"
#include "codepage/Windows1251.h"
#include "EditorIdle.h"
#include "files/TextFileReader.h"
#include "HeadlessByDefault.h"
#include "StartupForms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Words of a Russian letter, repeated to the size; `lineLength` 0 makes one
// line of it all.
std::string russianText(std::size_t size, std::size_t lineLength)
{
    static const char *const words[] = {"Здравствуй", "дорогая", "пишу", "тебе", "из", "Ярославля",
                                        "погода", "тёплая,", "над", "Волгой", "туман.", "мама",
                                        "передаёт", "привет", "и", "просит", "не", "забыть", "книгу."};
    std::vector<std::string> encoded;
    for (const char *word : words)
        encoded.push_back(codepage::windows1251FromUtf8(word).text);
    std::string text;
    text.reserve(size + 16);
    std::size_t lineStart = 0;
    for (std::size_t i = 0; text.size() < size; ++i) {
        const std::string &word = encoded[(i * 7) % encoded.size()];
        if (lineLength > 0 && text.size() - lineStart + 1 + word.size() > lineLength) {
            text += "\r\n";
            lineStart = text.size();
        } else if (text.size() > lineStart) {
            text += ' ';
        }
        text += word;
    }
    text.resize(size);
    return text;
}

struct Times {
    double shown = 0;
    double settled = 0;
};

Times timeStep(QsciScintilla &pane, const IdleTimers &idle, const std::function<void()> &action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    showNow(pane);
    Times times;
    times.shown = double(clock.nsecsElapsed()) / 1e9;
    settle(pane, idle);
    times.settled = double(clock.nsecsElapsed()) / 1e9;
    return times;
}

void press(QWidget *pane, int key, Qt::KeyboardModifiers modifiers, const QString &text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(pane, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(pane, &up);
}

bool writeFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
        && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

long peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void fail(const char *what)
{
    std::fprintf(stderr, "pane_capacity_bench: %s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char *argv[])
{
    headlessByDefault();
    QApplication application(argc, argv);
    application::prepareApplication(application);

    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::size_t(std::strtoul(argv[i], nullptr, 10)));
    if (sizes.empty())
        sizes = {1, 8, 16, 32, 64};

    QTemporaryDir dir;
    if (!dir.isValid())
        fail("no temporary folder");
    const IdleTimers idle;
    const std::string key = codepage::windows1251FromUtf8("ключ").text;

    std::printf("%-4s %-9s %7s %8s %7s %8s %7s %8s %7s %8s %7s %8s %8s\n", "MiB", "shape", "open", "settled",
                "end", "settled", "type", "settled", "home", "settled", "encrypt", "settled", "peakMiB");
    for (const std::size_t megabytes : sizes) {
        for (const std::size_t lineLength : {std::size_t{0}, std::size_t{70}}) {
            const std::string text = russianText(megabytes * kMiB, lineLength);
            const QString path = dir.filePath(QStringLiteral("text.txt"));
            if (!writeFile(path, text))
                fail("cannot write the text file");

            const StartupForms windows;
            TForm1 &form = *windows.mainWindow;
            form.show();
            form.Edit1->writeText(key);
            QCoreApplication::processEvents();
            form.Memo1->setFocus();

            const Times open = timeStep(*form.Memo1, idle, [&] {
                form.Memo1->writeText(files::read(path, std::numeric_limits<std::size_t>::max()));
            });
            if (form.Memo1->readText() != text)
                fail("the pane does not hold the text");
            const Times end = timeStep(*form.Memo1, idle, [&] { press(form.Memo1, Qt::Key_End, Qt::ControlModifier); });
            const Times type = timeStep(*form.Memo1, idle, [&] {
                press(form.Memo1, Qt::Key_A, Qt::NoModifier, QStringLiteral("ф"));
            });
            if (form.Memo1->readText().size() != text.size() + 1)
                fail("the typed letter did not reach the end of the text");
            const Times home = timeStep(*form.Memo1, idle, [&] { press(form.Memo1, Qt::Key_Home, Qt::ControlModifier); });
            const Times encrypt = timeStep(*form.Memo2, idle, [&] { form.N23->trigger(); });
            if (form.Memo2->readText().size() != text.size() + 1)
                fail("the result pane does not hold the result");

            std::printf("%-4zu %-9s %7.2f %8.2f %7.2f %8.2f %7.2f %8.2f %7.2f %8.2f %7.2f %8.2f %8ld\n", megabytes,
                        lineLength == 0 ? "one-line" : "70-lines", open.shown, open.settled, end.shown, end.settled,
                        type.shown, type.settled, home.shown, home.settled, encrypt.shown, encrypt.settled,
                        peakMemoryMiB());
            std::fflush(stdout);
        }
    }
    return 0;
}
