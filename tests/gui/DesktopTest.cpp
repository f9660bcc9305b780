// The program on an X display with a window manager, at the display scale
// the test runs at (QT_SCALE_FACTOR 1, 1.5 or 2 on a 1280 x 800 screen, set
// by CTest): every dialog the program opens fits the screen's available area
// with its controls readable, the focus goes where the next input belongs
// after a message, the font dialog's sample shows text, and the file
// dialog's name completion closes with the dialog. Also saves the main
// window and the Open dialog, frames included, as drawn at that scale.

#include "StartupForms.h"
#include "support/Bytes.h"
#include "support/FileBytes.h"
#include "support/MissingInputFocus.h"
#include "support/ModalDriver.h"
#include "Unit1.h"
#include "Unit2.h"

#include "application/ApplicationStartup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include <cmath>
#include <optional>

namespace {

QString scaleName()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
}

QString describe(const QRect &rect)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// The window with the frame its window manager put around it, once the
// window manager has framed it. Read from the window manager's own note on
// the window: the toolkit's frameGeometry() at times keeps the empty frame
// it read before the window manager had framed the window.
std::optional<QRect> framed(QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window->winId()),
                                          QStringLiteral("_NET_FRAME_EXTENTS")});
    if (!xprop.waitForFinished() || xprop.exitCode() != 0)
        return std::nullopt;
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom", in device pixels
    const QString said = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    const QStringList extents = said.mid(said.indexOf(QLatin1Char('=')) + 1).split(QLatin1Char(','));
    if (!said.contains(QLatin1Char('=')) || extents.size() != 4)
        return std::nullopt;
    const qreal scale = window->devicePixelRatioF();
    const auto logical = [&extents, scale](int index) {
        return int(std::ceil(extents[index].trimmed().toInt() / scale));
    };
    return window->geometry().adjusted(-logical(0), -logical(2), logical(1), logical(3));
}

// Waits for the window manager's frame, then checks that the framed window
// lies within the screen's available area.
void checkFitsTheScreen(QWidget *window)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    std::optional<QRect> frame;
    QTRY_VERIFY2((frame = framed(window)).has_value(), qPrintable(window->windowTitle() + QStringLiteral(" got no frame")));
    const QRect area = window->screen()->availableGeometry();
    QVERIFY2(area.contains(*frame),
             qPrintable(QStringLiteral("%1 (%2) framed %3 does not fit the available %4")
                            .arg(window->windowTitle(), QLatin1String(window->metaObject()->className()),
                                 describe(*frame), describe(area))));
}

// The file dialog's look-in box: the path of its folder, shortened in the
// middle when the box is narrower than the path.
bool isLookInBox(const QWidget *control, const QWidget *window)
{
    return qobject_cast<const QFileDialog *>(window) && control->objectName() == QStringLiteral("lookInCombo");
}

// Every visible button, field and label with text lies wholly inside the
// window and is at least as large as it needs to be to show its text. The
// file dialog's look-in box only lies inside: its size hint is the width of
// the whole path of the folder the dialog was made in (the program's
// current folder), which the box need not show whole;
// checkLookInShowsItsFolder judges it by what it shows.
void checkControlsReadable(QWidget *window)
{
    const auto controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const auto *button = qobject_cast<QAbstractButton *>(control);
        const auto *label = qobject_cast<QLabel *>(control);
        const bool hasText = (button && !button->text().isEmpty()) || (label && !label->text().isEmpty())
            || qobject_cast<QComboBox *>(control) || qobject_cast<QLineEdit *>(control);
        if (!hasText || !control->isVisibleTo(window))
            continue;
        const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
        const QString name = QStringLiteral("%1 \"%2\"").arg(QLatin1String(control->metaObject()->className()),
                                                                control->objectName());
        QVERIFY2(window->rect().contains(inWindow),
                 qPrintable(name + QStringLiteral(" lies outside its window: ") + describe(inWindow)));
        if (isLookInBox(control, window))
            continue;
        const QSize needed = control->minimumSizeHint();
        QVERIFY2(control->width() >= needed.width() && control->height() >= needed.height(),
                 qPrintable(name + QStringLiteral(" is %1x%2, smaller than its %3x%4")
                                       .arg(control->width()).arg(control->height())
                                       .arg(needed.width()).arg(needed.height())));
    }
}

// The look-in box shows the path of the folder the dialog lists: whole if
// it fits the box, otherwise shortened in the middle as the box draws it,
// with the folder's own name still whole at its end.
void checkLookInShowsItsFolder(QFileDialog *dialog, const QString &folder)
{
    auto *box = dialog->findChild<QComboBox *>(QStringLiteral("lookInCombo"));
    QVERIFY(box && box->isVisibleTo(dialog));
    const QString path = QDir::toNativeSeparators(QDir(folder).absolutePath());
    QTRY_COMPARE(box->currentText(), path);
    // The text room the box's own painting gives the path.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.iconSize = box->iconSize();
    option.currentText = box->currentText();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    const int room = field.width() - option.iconSize.width() - 4;
    const QString shown = box->fontMetrics().elidedText(path, Qt::ElideMiddle, room);
    const QString name = QFileInfo(folder).fileName();
    QVERIFY2(shown == path || shown.endsWith(QDir::separator() + name),
             qPrintable(QStringLiteral("the look-in box, %1 wide, shows \"%2\" of \"%3\"")
                            .arg(box->width()).arg(shown, path)));
}

// The window with its frame, as the screen shows it.
void saveScreenshot(QWidget *window, const QString &name)
{
    const QString folder = QStringLiteral(SCREENSHOT_DIR);
    QDir().mkpath(folder);
    std::optional<QRect> framedWindow;
    QTRY_VERIFY((framedWindow = framed(window)).has_value());
    const QRect frame = *framedWindow;
    const QPixmap shot = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QStringLiteral("%1/%2-%3x.png").arg(folder, name, scaleName())));
}

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(application::prepareApplication(*qApp));
        QCOMPARE(QGuiApplication::primaryScreen()->size() * QGuiApplication::primaryScreen()->devicePixelRatio(),
                 QSize(1280, 800));
        QVERIFY(folder_.isValid() && longFolderRoot_.isValid());
        // Sizes that take each plural form, and a name for the completion.
        QVERIFY(QDir().mkpath(longFolder()));
        for (const QString &folder : {folder_.path(), longFolder()}) {
            QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("letter.txt")), std::string(9, 'a')));
            QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("note.txt")), std::string(81, 'b')));
            QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("long.txt")), std::string(3000, 'c')));
        }
    }

    void mainWindowFitsAndIsSaved()
    {
        StartupForms windows;
        TForm1 &form = *windows.mainWindow;
        form.Memo1->writeText(windows1251("Дорогой друг!\r\nЭто письмо зашифровано ключевым словом."));
        form.Edit1->writeText(windows1251("тайна"));
        form.N23Click();
        QVERIFY(showActive(&form));
        checkFitsTheScreen(&form);
        saveScreenshot(&form, QStringLiteral("main-window-on-desktop"));
    }

    // The dialogs open in the folder the program was started in: one of the
    // test's own, short or with a long path of spaces and Cyrillic letters,
    // wherever the test itself was started.
    void fileDialogsFitWithTheirColumnsWhole_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("longPath");
        QTest::newRow("open") << false << false;
        QTest::newRow("save") << true << false;
        QTest::newRow("open, started in a long path") << false << true;
        QTest::newRow("save, started in a long path") << true << true;
    }

    void fileDialogsFitWithTheirColumnsWhole()
    {
        QFETCH(bool, save);
        QFETCH(bool, longPath);
        const QString startedIn = longPath ? longFolder() : folder_.path();
        const QString testsFolder = QDir::currentPath();
        const auto backToTestsFolder = qScopeGuard([&testsFolder] { QDir::setCurrent(testsFolder); });
        QVERIFY(QDir::setCurrent(startedIn));
        TForm1 form;
        QVERIFY(showActive(&form));
        form.Memo2->writeText("result");
        QFileDialog *dialog = save ? form.SaveDialog1 : form.OpenDialog1;
        // Where it opens if an accepted dialog earlier in the run left it
        // elsewhere.
        dialog->setDirectory(startedIn);
        ModalDriver driver;
        driver.then([&](QWidget *modal) {
            // A failed check leaves the rest out: the dialog still closes.
            const auto close = qScopeGuard([dialog] { dialog->reject(); });
            QCOMPARE(modal, static_cast<QWidget *>(dialog));
            checkFitsTheScreen(dialog);
            checkControlsReadable(dialog);
            checkLookInShowsItsFolder(dialog, startedIn);
            auto *places = dialog->findChild<QAbstractItemView *>(QStringLiteral("sidebar"));
            QVERIFY(places);
            QVERIFY2(places->viewport()->width() >= places->sizeHintForColumn(0),
                     qPrintable(QStringLiteral("the places are %1 wide, their names need %2")
                                    .arg(places->viewport()->width()).arg(places->sizeHintForColumn(0))));
            auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
            QVERIFY(details && details->isVisible());
            QTRY_COMPARE(details->model()->rowCount(details->rootIndex()), 3);
            QHeaderView *header = details->header();
            for (int column = 0; column < header->count(); ++column) {
                if (header->isSectionHidden(column))
                    continue;
                const int needed = static_cast<QAbstractItemView *>(details)->sizeHintForColumn(column);
                QVERIFY2(header->sectionSize(column) >= needed,
                         qPrintable(QStringLiteral("column %1 is %2 wide, its texts need %3")
                                        .arg(column).arg(header->sectionSize(column)).arg(needed)));
            }
            if (!save && !longPath)
                saveScreenshot(dialog, QStringLiteral("open-dialog"));
        });
        if (save)
            form.N12Click();
        else
            form.N11Click();
        QCOMPARE(driver.pending(), std::size_t(0));
    }

    void fontDialogFitsAndShowsItsSample()
    {
        TForm1 form;
        QVERIFY(showActive(&form));
        ModalDriver driver;
        driver.then([&](QWidget *modal) {
            checkFitsTheScreen(modal);
            checkControlsReadable(modal);
            auto *sample = modal->findChild<QLineEdit *>(QStringLiteral("qt_fontDialog_sampleEdit"));
            QVERIFY(sample && sample->isVisible());
            QVERIFY(!sample->text().isEmpty());
            QVERIFY2(sample->height() >= sample->minimumSizeHint().height(),
                     qPrintable(QStringLiteral("the sample is %1 high, its text needs %2")
                                    .arg(sample->height())
                                    .arg(sample->minimumSizeHint().height())));
            qobject_cast<QDialog *>(modal)->reject();
        });
        form.N21Click();
        QCOMPARE(driver.pending(), std::size_t(0));
    }

    void messageBoxesAndAboutFit()
    {
        StartupForms windows;
        TForm1 &form = *windows.mainWindow;
        QVERIFY(showActive(&form));
        form.Memo2->writeText("result");
        ModalDriver driver;
        const auto checkAndClose = [](QWidget *modal) {
            checkFitsTheScreen(modal);
            // The About window's heading is wider than the window by design.
            if (!qobject_cast<TForm2 *>(modal))
                checkControlsReadable(modal);
            modal->close();
        };
        // The missing-text message, the question before replacing a file,
        // an error box and the About window.
        driver.then(checkAndClose);
        form.N23Click();
        driver.answerFileDialog(folder_.filePath(QStringLiteral("letter")));
        driver.then(checkAndClose);
        form.N12Click();
        driver.answerFileDialog(folder_.filePath(QStringLiteral("нет такого файла.txt")));
        driver.then(checkAndClose);
        form.N11Click();
        driver.then(checkAndClose);
        form.N31Click();
        QCOMPARE(driver.pending(), std::size_t(0));
        QCOMPARE(fileBytes(folder_.filePath(QStringLiteral("letter.txt"))), std::string(9, 'a'));
    }

    // After the message about a missing input the focus is in the field
    // that lacks it, whichever field the command came from.
    void focusGoesToTheMissingInput_data() { testsupport::missingInputFocus::addRows(); }

    void focusGoesToTheMissingInput()
    {
        testsupport::missingInputFocus::check([](TForm1 &form) {
            QTest::keyClick(form.windowHandle(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        });
    }

    // "Подобрать ключ…" asks for the text as the cipher commands do.
    void focusGoesToTheMissingTextOfTheKeyRecovery_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("startIn");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focusAfter");
        for (const char *control : {"Edit1", "Memo2"})
            QTest::addRow("no text, from %s", control)
                << "" << "" << control << "Введите текст для шифрования!" << "Memo1";
    }

    void focusGoesToTheMissingTextOfTheKeyRecovery()
    {
        testsupport::missingInputFocus::check([](TForm1 &form) {
            QTest::keyClick(form.windowHandle(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        });
    }

    // A name typed whole and accepted with Enter while the completion shows
    // its list: the list goes with the dialog.
    void nameCompletionClosesWithTheDialog()
    {
        TForm1 form;
        QVERIFY(showActive(&form));
        form.OpenDialog1->setDirectory(folder_.path());
        QPointer<QWidget> completions;
        ModalDriver driver;
        driver.then([&](QWidget *modal) {
            auto *name = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name && name->completer());
            QVERIFY(QTest::qWaitForWindowActive(modal));
            name->setFocus();
            QTRY_VERIFY(name->hasFocus());
            QTRY_COMPARE(modal->findChild<QTreeView *>(QStringLiteral("treeView"))->model()->rowCount(
                             modal->findChild<QTreeView *>(QStringLiteral("treeView"))->rootIndex()),
                         3);
            // Keys as the window system delivers them: to the list while it
            // is open.
            QWindow *window = modal->windowHandle();
            const auto type = [window](const char *keys) {
                for (const char *key = keys; *key; ++key)
                    QTest::keyClick(window, *key);
            };
            type("lett");
            QTRY_VERIFY(name->completer()->popup()->isVisible());
            completions = name->completer()->popup();
            type("er.txt");
            QTRY_COMPARE(name->text(), QStringLiteral("letter.txt"));
            QVERIFY(completions->isVisible());
            QTest::keyClick(window, Qt::Key_Return);
            // The first Enter may only close the list, as the list decides.
            if (modal->isVisible())
                QTest::keyClick(window, Qt::Key_Return);
        });
        form.N11Click();
        QCOMPARE(driver.pending(), std::size_t(0));
        QCOMPARE(form.Memo1->readText(), std::string(9, 'a'));
        QVERIFY(completions);
        // Also after the folder's listing has come in.
        QTest::qWait(500);
        QVERIFY(!completions->isVisible());
    }

private:
    // Longer than the look-in box at any scale, as a user's folders may be.
    QString longFolder() const
    {
        return longFolderRoot_.filePath(QStringLiteral("Переписка с друзьями из дальних краёв за много лет/"
                                               "письма, присланные по почте и через мессенджеры/Входящие письма"));
    }

    QTemporaryDir folder_;
    QTemporaryDir longFolderRoot_;
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
