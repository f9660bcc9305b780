// Encrypt in the main window, end to end, next to the floor of the same run.
//
// The command: the menu's Encrypt action triggered, until the result pane is
// shown. The floor: the same result, as UTF-8, set with SCI_SETTEXT into a
// bare editing component of the result pane's size with the pane's settings
// (UTF-8, word wrap, font), shown the same way. What the command spends
// beyond the floor is the program's own work: reading the source pane,
// the cipher, the conversions and the pane's checks.
//
// "Shown" is the same for both: posted events handled, the viewport painted
// synchronously, and any idle work the component queued (word wrapping may
// be left to idle time) run to its end, then painted again.
//
// Prints, per case (with the times in seconds, the best of several runs):
//   seconds encrypt 1MB one-line: 0.41
//   seconds floor 1MB one-line: 0.38
//   ratio encrypt 1MB one-line: 1.08
//
// Runs headless unless QT_QPA_PLATFORM says otherwise.

#include "Unit1.h"

#include "application/ApplicationStartup.h"
#include "codepage/Utf8ToWindows1251.h"
#include "codepage/Windows1251.h"
#include "EditorIdle.h"
#include "HeadlessByDefault.h"
#include "StartupForms.h"
#include "support/CipherReference.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMB = std::size_t{1} << 20;

enum class Shape { OneLine, Lines70 };

const char *shapeName(Shape shape)
{
    return shape == Shape::OneLine ? "one-line" : "lines";
}

// Russian-like Windows-1251 text: letters 0xC0..0xFF with a space about every
// seventh character, so that its UTF-8 takes two bytes a character and word
// wrapping finds places to break. Lines70 ends every 70 characters with CR LF.
std::string russianLikeText(std::size_t size, Shape shape, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> letter(0xC0, 0xFF);
    std::uniform_int_distribution<int> spaceOdds(0, 6);
    std::string text;
    text.reserve(size);
    std::size_t column = 0;
    while (text.size() < size) {
        if (shape == Shape::Lines70 && column == 70 && text.size() + 2 <= size) {
            text += "\r\n";
            column = 0;
            continue;
        }
        text.push_back(spaceOdds(random) == 0 ? ' ' : static_cast<char>(letter(random)));
        ++column;
    }
    return text;
}

double secondsOf(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return double(clock.nsecsElapsed()) / 1e9;
}

// The bare component with the result pane's size, wrapping, and the font
// the pane gave its styles.
void copyDisplaySettings(QsciScintilla &bare, QsciScintilla &pane)
{
    bare.resize(pane.size());
    bare.setUtf8(true);
    bare.setWrapMode(QsciScintilla::WrapWord);
    for (int margin = 0; margin < 3; ++margin)
        bare.setMarginWidth(margin, 0);
    bare.SendScintilla(QsciScintillaBase::SCI_SETHSCROLLBAR, 0UL);
    bare.setFrameStyle(pane.frameStyle());

    const auto style = static_cast<unsigned long>(QsciScintillaBase::STYLE_DEFAULT);
    char family[256] = {};
    // The text overloads take a pointer-sized position (where long is 32 bits,
    // an unsigned long would fit two overloads equally).
    const auto textStyle = static_cast<std::uintptr_t>(style);
    pane.SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, textStyle, family);
    bare.SendScintilla(QsciScintillaBase::SCI_STYLESETFONT, textStyle, family);
    for (const auto &[get, set] : {
             std::pair{QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL, QsciScintillaBase::SCI_STYLESETSIZEFRACTIONAL},
             std::pair{QsciScintillaBase::SCI_STYLEGETWEIGHT, QsciScintillaBase::SCI_STYLESETWEIGHT},
             std::pair{QsciScintillaBase::SCI_STYLEGETITALIC, QsciScintillaBase::SCI_STYLESETITALIC},
         })
        bare.SendScintilla(set, style, pane.SendScintilla(get, style));
    bare.SendScintilla(QsciScintillaBase::SCI_STYLECLEARALL);
}

struct Timing {
    double command = 0;
    double floor = 0;
};

Timing measure(TForm1 &form, QsciScintilla &bare, const IdleTimers &idle, std::size_t size, Shape shape, int runs)
{
    const std::string key = codepage::windows1251FromUtf8("ключ").text;
    // The text is made so that its encryption is the Russian-like text: the
    // result pane then shows lines or one line as the case says, and both the
    // source and the result take two UTF-8 bytes a character.
    const std::string result = russianLikeText(size, shape, std::uint32_t(size) + unsigned(shape));
    const std::string text = testsupport::decrypt(result, key);
    const std::string resultUtf8 = codepage::utf8FromWindows1251(result);

    form.Memo1->writeText(text);
    form.Edit1->writeText(key);
    showCompletely(*form.Memo1, idle);

    Timing best{1e9, 1e9};
    for (int run = 0; run < runs; ++run) {
        // Each run starts from an empty result, as after starting the program.
        form.Memo2->writeText({});
        showCompletely(*form.Memo2, idle);
        best.command = std::min(best.command, secondsOf([&] {
                                    form.N23->trigger();
                                    showCompletely(*form.Memo2, idle);
                                }));
        if (form.Memo2->readText() != result) {
            std::fprintf(stderr, "window_bench: the result pane does not hold the expected result\n");
            std::exit(1);
        }

        bare.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        bare.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        showCompletely(bare, idle);
        best.floor = std::min(best.floor, secondsOf([&] {
                                  bare.SendScintilla(QsciScintillaBase::SCI_SETTEXT, resultUtf8.c_str());
                                  showCompletely(bare, idle);
                              }));
    }
    form.Memo1->writeText({});
    form.Memo2->writeText({});
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    headlessByDefault();
    QApplication application(argc, argv);
    application::prepareApplication(application);

    const IdleTimers idle;
    const StartupForms windows;
    TForm1 &form = *windows.mainWindow;
    form.show();
    QsciScintilla bare;
    copyDisplaySettings(bare, *form.Memo2);
    bare.show();
    QCoreApplication::processEvents();

    struct Case {
        std::size_t megabytes;
        Shape shape;
        int runs;
    };
    for (const Case &c : {Case{1, Shape::OneLine, 5}, Case{1, Shape::Lines70, 5}, Case{10, Shape::OneLine, 4},
                          Case{10, Shape::Lines70, 4}}) {
        const Timing t = measure(form, bare, idle, c.megabytes * kMB, c.shape, c.runs);
        const char *shape = shapeName(c.shape);
        std::printf("seconds encrypt %zuMB %s: %.3f\n", c.megabytes, shape, t.command);
        std::printf("seconds floor %zuMB %s: %.3f\n", c.megabytes, shape, t.floor);
        std::printf("ratio encrypt %zuMB %s: %.2f\n", c.megabytes, shape, t.command / t.floor);
        std::fflush(stdout);
    }
    return 0;
}
