#include "panes/KeyField.h"

#include "codepage/CodeZero.h"
#include "panes/MaskedTextAnnouncements.h"
#include "panes/UnicodeBridge.h"

#include <QKeyEvent>
#include <QProxyStyle>
#include <QValidator>

#include <cstdint>
#include <limits>

namespace {

// Typed, pasted and dropped text reaches the field through its validator,
// which may rewrite it: characters without a Windows-1251 code become "?",
// and the inserted text ends at its first code 0. The validator sees the
// whole field with the caret just after the insertion, and the field held no
// code 0 before it, so what comes after the caret is the field's own text and
// stays.
class Windows1251Validator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &position) const override
    {
        if (panes::needsRepertoireFix(input)) {
            auto *field = static_cast<KeyField *>(parent());
            // The field held no code 0, so this one came with the insertion;
            // nor a character without a code, so every one counted is new.
            if (input.contains(QChar(0)))
                emit field->textCutAtCodeZero();
            const QString beforeCaret = input.left(position);
            const QString afterCaret = input.mid(position);
            if (const std::uint64_t replaced =
                    panes::charactersWithoutCode(beforeCaret) + panes::charactersWithoutCode(afterCaret))
                emit field->charactersReplaced(replaced);
            const QString upToCaret = panes::toWindows1251Repertoire(beforeCaret);
            input = upToCaret + panes::toWindows1251Repertoire(afterCaret);
            position = int(upToCaret.size());
        }
        return Acceptable;
    }
};

// The mask character is an asterisk whatever the platform style prefers.
class AsteriskMaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

KeyField::KeyField(QWidget *parent) : QLineEdit(parent)
{
    // A line edit stops at 32767 characters unless told otherwise.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new Windows1251Validator(this));
    auto *style = new AsteriskMaskStyle;
    style->setParent(this);
    setStyle(style);
    panes::installMaskedTextAnnouncements();
}

std::string KeyField::readText() const
{
    return panes::windows1251FromQString(text());
}

void KeyField::writeText(std::string_view text)
{
    const QString unicode = panes::qStringFromWindows1251(codepage::upToCodeZero(text));
    if (unicode != this->text())
        setText(unicode);
}

void KeyField::keyPressEvent(QKeyEvent *event)
{
    // A masked field's cut would copy nothing and still delete the key word.
    if (isMasked() && event->matches(QKeySequence::Cut)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void KeyField::setMasked(bool masked)
{
    // Password mode is also what keeps copy and cut from giving the text away.
    setEchoMode(masked ? Password : Normal);
}
