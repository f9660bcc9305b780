#pragma once

// A multi-line pane that holds one 8-bit Windows-1251 text, byte for byte.
//
// The editing component works in UTF-8; every code 1..255 is kept as its
// Windows-1251 character (0x98 as U+0098), so a read gives back exactly the
// bytes last written or typed: lone CR, lone LF and control codes included.
// Paste and drop take a path of their own, because the component's own one
// rewrites line ends.

#include <Qsci/qsciscintilla.h>

#include <QClipboard>

#include <cstddef>
#include <string>
#include <string_view>

class TextPane : public QsciScintilla {
    Q_OBJECT
    // Whether the selection is hidden while the pane has no focus.
    Q_PROPERTY(bool hideSelection READ hideSelection WRITE setHideSelection)

public:
    // Pane-to-pane copies carry the exact bytes under this format, whatever
    // the system clipboard does to line ends in plain text.
    static const char *const exactTextFormat;

    // The largest text a pane takes from a file; why 4 MiB: docs/pane-capacity.md.
    static constexpr std::size_t kCapacity = std::size_t{4} << 20;

    explicit TextPane(QWidget *parent = nullptr);

    std::string readText() const;
    // Takes the text up to its first code 0; a text equal to the current one
    // changes nothing. Leaves no undo step back to the earlier text.
    void writeText(std::string_view text);
    // The same, as one step that Undo takes back: for a text that replaces
    // what the user may have typed.
    void replaceText(std::string_view text);

    // Selects `count` codes from the code at `first` (counted as readText
    // gives them) and scrolls them into view; past the end, the end.
    void selectCodes(std::size_t first, std::size_t count);

    bool hideSelection() const { return hideSelection_; }
    void setHideSelection(bool hide);

    // Inserts the clipboard's text at the caret, in place of the selection.
    void pasteExactly(QClipboard::Mode mode = QClipboard::Clipboard);
    void deleteSelection();

signals:
    // A pasted or dropped text held a code 0 and was taken only up to it.
    void textCutAtCodeZero();
    // A typed, pasted or dropped text held `count` characters without a
    // Windows-1251 code, each now "?"; once for each insertion.
    void charactersReplaced(quint64 count);

public slots:
    void paste() override;

protected:
    bool event(QEvent *event) override;
    QMimeData *toMimeData(const QByteArray &text, bool rectangular) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Undo { Forget, OneStep };
    void putText(std::string_view text, Undo undo);
    std::string_view documentBytes() const;
    void keepScrollRangeInStep();
    void showTextInWidgetFont();
    void paintFrameOnWholePixels();
    void insertAt(long position, const QByteArray &utf8);
    struct InsertableText {
        QByteArray utf8;
        bool cutAtCodeZero = false;
        quint64 replaced = 0;
    };
    static InsertableText insertableText(const QMimeData *source);
    void tellChanges(const InsertableText &inserted);
    void tellReplaced(const QString &typed);

    bool hideSelection_ = true;
};
