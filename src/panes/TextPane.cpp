#include "panes/TextPane.h"

#include "codepage/CodeZero.h"
#include "codepage/Utf8Sequence.h"
#include "codepage/Utf8ToWindows1251.h"
#include "codepage/Windows1251.h"
#include "panes/EditContextMenu.h"
#include "panes/UnicodeBridge.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <cstdint>

const char *const TextPane::exactTextFormat = "application/x-kloverin-exact-text";

TextPane::TextPane(QWidget *parent) : QsciScintilla(parent)
{
    setUtf8(true);
    // Line breaks the user types are CR LF, like every text the program reads.
    setEolMode(EolWindows);
    setEolVisibility(false);
    setWrapMode(WrapWord);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    // Lines wrap, so only the vertical scroll bar is ever needed.
    SendScintilla(SCI_SETVSCROLLBAR, 1UL);
    SendScintilla(SCI_SETHSCROLLBAR, 0UL);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    SendScintilla(SCI_HIDESELECTION, 1UL);
    showTextInWidgetFont();
    connect(this, &QsciScintillaBase::SCN_PAINTED, this, &TextPane::keepScrollRangeInStep);
}

// The editing component does not update the vertical scroll bar when the
// wrapping of a document of a single line (a typical cipher result) changes,
// leaving it without a range. Setting "end at last line" again makes it
// recompute the range.
void TextPane::keepScrollRangeInStep()
{
    const long lastLine = SendScintilla(SCI_GETLINECOUNT) - 1;
    const long displayLines = SendScintilla(SCI_VISIBLEFROMDOCLINE, static_cast<unsigned long>(lastLine))
        + SendScintilla(SCI_WRAPCOUNT, static_cast<unsigned long>(lastLine));
    const long expected = std::max(0L, displayLines - SendScintilla(SCI_LINESONSCREEN));
    if (verticalScrollBar()->maximum() == expected)
        return;
    SendScintilla(SCI_SETENDATLASTLINE, 0UL);
    SendScintilla(SCI_SETENDATLASTLINE, 1UL);
}

bool TextPane::event(QEvent *event)
{
    // The pane's own paint event draws only its frame; the text is the
    // viewport's.
    const qreal scale = devicePixelRatioF();
    if (event->type() == QEvent::Paint && scale != std::floor(scale)) {
        paintFrameOnWholePixels();
        return true;
    }
    return QsciScintilla::event(event);
}

// At a fractional scale (1.5) a pane whose top edge falls between two device
// pixels loses the style's one-pixel top and bottom frame lines: their pens
// straddle the pane's edge and are clipped away. Drawn at scale 1 and then
// stretched, each line fills the device pixels its one-pixel band covers, as
// at whole scales.
void TextPane::paintFrameOnWholePixels()
{
    QImage frame(size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    {
        QPainter framePainter(&frame);
        drawFrame(&framePainter);
    }
    QPainter painter(this);
    painter.drawImage(rect(), frame);
}

void TextPane::changeEvent(QEvent *event)
{
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        showTextInWidgetFont();
}

// The text is drawn in the editing component's own styles, which follow the
// widget's font only when told; a font given in pixels is turned into points,
// the only size the component takes.
void TextPane::showTextInWidgetFont()
{
    const QFont shown = font();
    const qreal points = shown.pointSizeF() > 0 ? shown.pointSizeF() : shown.pixelSize() * 72.0 / logicalDpiY();
    const QByteArray family = shown.family().toUtf8();
    SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, family.constData());
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, STYLE_DEFAULT, long(points * int(SC_FONT_SIZE_MULTIPLIER)));
    SendScintilla(SCI_STYLESETWEIGHT, STYLE_DEFAULT, long(shown.weight()));
    SendScintilla(SCI_STYLESETITALIC, STYLE_DEFAULT, static_cast<long>(shown.italic()));
    SendScintilla(SCI_STYLECLEARALL);
}

std::string_view TextPane::documentBytes() const
{
    const long length = SendScintilla(SCI_GETLENGTH);
    // The character pointer is the document's own storage, made contiguous:
    // no copy of a large text on every read.
    const auto *bytes = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return length > 0 ? std::string_view(bytes, std::size_t(length)) : std::string_view();
}

std::string TextPane::readText() const
{
    return codepage::windows1251FromUtf8(documentBytes()).text;
}

void TextPane::selectCodes(std::size_t first, std::size_t count)
{
    // The document holds each code as one UTF-8 character of one to three bytes.
    const std::string_view document = documentBytes();
    const auto positionOf = [&document](std::size_t codes, std::size_t at) {
        for (; codes > 0 && at < document.size(); --codes)
            at += std::max<std::size_t>(1, codepage::utf8Lead(static_cast<unsigned char>(document[at])).length);
        return std::min(at, document.size());
    };
    const std::size_t start = positionOf(first, 0);
    const std::size_t end = positionOf(count, start);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), long(end));
    SendScintilla(SCI_SCROLLCARET);
}

void TextPane::writeText(std::string_view text)
{
    putText(text, Undo::Forget);
}

void TextPane::replaceText(std::string_view text)
{
    putText(text, Undo::OneStep);
}

void TextPane::putText(std::string_view text, Undo undo)
{
    const std::string utf8 = codepage::utf8FromWindows1251(codepage::upToCodeZero(text));
    if (utf8 == documentBytes())
        return;
    const bool wasReadOnly = isReadOnly();
    setReadOnly(false);
    if (undo == Undo::Forget) {
        SendScintilla(SCI_SETTEXT, utf8.c_str());
        SendScintilla(SCI_EMPTYUNDOBUFFER);
    } else {
        beginUndoAction();
        SendScintilla(SCI_SETTARGETRANGE, 0UL, SendScintilla(SCI_GETLENGTH));
        SendScintilla(SCI_REPLACETARGET, static_cast<std::uintptr_t>(utf8.size()), utf8.c_str());
        endUndoAction();
        // The caret and the view at the start, as after a new text.
        SendScintilla(SCI_GOTOPOS, 0UL);
    }
    setReadOnly(wasReadOnly);
}

void TextPane::setHideSelection(bool hide)
{
    hideSelection_ = hide;
    SendScintilla(SCI_HIDESELECTION, static_cast<unsigned long>(hide && !hasFocus()));
}

QMimeData *TextPane::toMimeData(const QByteArray &text, bool rectangular) const
{
    QMimeData *mime = QsciScintilla::toMimeData(text, rectangular);
    mime->setData(QString::fromLatin1(exactTextFormat), text);
    return mime;
}

TextPane::InsertableText TextPane::insertableText(const QMimeData *source)
{
    if (!source)
        return {};
    if (source->hasFormat(QString::fromLatin1(exactTextFormat))) {
        // Our own panes' bytes: still checked, since any program may offer the format.
        const QByteArray exact = source->data(QString::fromLatin1(exactTextFormat));
        const std::string_view bytes(exact.constData(), std::size_t(exact.size()));
        // In UTF-8 a zero byte is code 0 and nothing else, so the cut comes
        // first and only what is kept counts as replaced.
        const std::string_view kept = codepage::upToCodeZero(bytes);
        const auto fitted = codepage::windows1251FromUtf8(kept);
        return {QByteArray::fromStdString(codepage::utf8FromWindows1251(fitted.text)), kept.size() < bytes.size(),
                fitted.replaced};
    }
    if (source->hasText()) {
        const QString text = source->text();
        return {panes::toWindows1251Repertoire(text).toUtf8(), text.contains(QChar(0)),
                panes::charactersWithoutCode(text)};
    }
    return {};
}

void TextPane::tellChanges(const InsertableText &inserted)
{
    if (inserted.cutAtCodeZero)
        emit textCutAtCodeZero();
    if (inserted.replaced > 0)
        emit charactersReplaced(inserted.replaced);
}

void TextPane::tellReplaced(const QString &typed)
{
    if (const std::uint64_t replaced = panes::charactersWithoutCode(typed))
        emit charactersReplaced(replaced);
}

void TextPane::pasteExactly(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const InsertableText inserted = insertableText(QApplication::clipboard()->mimeData(mode));
    if (!inserted.utf8.isEmpty()) {
        beginUndoAction();
        SendScintilla(SCI_REPLACESEL, inserted.utf8.constData());
        endUndoAction();
        ensureCursorVisible();
    }
    tellChanges(inserted);
}

void TextPane::paste()
{
    pasteExactly(QClipboard::Clipboard);
}

void TextPane::deleteSelection()
{
    if (!isReadOnly())
        removeSelectedText();
}

void TextPane::insertAt(long position, const QByteArray &utf8)
{
    beginUndoAction();
    // A pointer-sized position: where long is 32 bits (Windows), an unsigned
    // long would fit two of the component's overloads equally.
    SendScintilla(SCI_INSERTTEXT, static_cast<std::uintptr_t>(position), utf8.constData());
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(position), position + long(utf8.size()));
    endUndoAction();
}

void TextPane::keyPressEvent(QKeyEvent *event)
{
    // Tab moves on to the next control, as in the window's other fields;
    // Ctrl+Tab types a tab character.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && !(event->modifiers() & Qt::ControlModifier)) {
        // The component's own focusNextPrevChild refuses, to keep Tab for itself.
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
        if (!isReadOnly())
            SendScintilla(SCI_REPLACESEL, "\t");
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteExactly(QClipboard::Clipboard);
        event->accept();
        return;
    }
    if (panes::needsRepertoireFix(event->text())) {
        QKeyEvent fitted(event->type(), event->key(), event->modifiers(),
                         panes::toWindows1251Repertoire(event->text()),
                         event->isAutoRepeat(), ushort(event->count()));
        QsciScintilla::keyPressEvent(&fitted);
        event->setAccepted(fitted.isAccepted());
        if (!isReadOnly())
            tellReplaced(event->text());
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void TextPane::inputMethodEvent(QInputMethodEvent *event)
{
    if (!panes::needsRepertoireFix(event->commitString())) {
        QsciScintilla::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent fitted(event->preeditString(), event->attributes());
    fitted.setCommitString(panes::toWindows1251Repertoire(event->commitString()),
                           event->replacementStart(), event->replacementLength());
    QsciScintilla::inputMethodEvent(&fitted);
    if (!isReadOnly())
        tellReplaced(event->commitString());
}

void TextPane::contextMenuEvent(QContextMenuEvent *event)
{
    EditContextMenu menu(this);
    menu.exec(event->globalPos());
}

void TextPane::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton) {
        // The primary selection pastes where the middle button was pressed.
        if (QApplication::clipboard()->supportsSelection() && !isReadOnly()) {
            const QPoint at = event->position().toPoint();
            const long position = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(at.x()), long(at.y()));
            SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(position));
            pasteExactly(QClipboard::Selection);
        }
        event->accept();
        return;
    }
    QsciScintilla::mousePressEvent(event);
}

void TextPane::dropEvent(QDropEvent *event)
{
    // Ends the component's drag feedback (its drop caret) without its insert.
    QDragLeaveEvent leave;
    QsciScintilla::dragLeaveEvent(&leave);

    const InsertableText inserted = insertableText(event->mimeData());
    if (isReadOnly() || inserted.utf8.isEmpty()) {
        event->ignore();
        if (!isReadOnly())
            tellChanges(inserted);
        return;
    }
    const QByteArray &utf8 = inserted.utf8;
    const QPoint at = event->position().toPoint();
    long position = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(at.x()), long(at.y()));
    const bool movingWithin = event->source() == viewport() && event->dropAction() == Qt::MoveAction;
    if (movingWithin) {
        const long start = SendScintilla(SCI_GETSELECTIONSTART);
        const long end = SendScintilla(SCI_GETSELECTIONEND);
        if (position >= start && position <= end) {
            event->acceptProposedAction();
            return; // dropped onto itself
        }
        beginUndoAction();
        SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(start), end - start);
        if (position > end)
            position -= end - start;
        insertAt(position, utf8);
        endUndoAction();
        // The drag source deletes the selection after a move unless the drop
        // landed in its own viewport, so report it as a copy.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    insertAt(position, utf8);
    event->acceptProposedAction();
    tellChanges(inserted);
}

void TextPane::focusInEvent(QFocusEvent *event)
{
    QsciScintilla::focusInEvent(event);
    SendScintilla(SCI_HIDESELECTION, 0UL);
}

void TextPane::focusOutEvent(QFocusEvent *event)
{
    QsciScintilla::focusOutEvent(event);
    SendScintilla(SCI_HIDESELECTION, static_cast<unsigned long>(hideSelection_));
}
