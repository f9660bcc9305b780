#pragma once

// The single-line key-word field: one 8-bit Windows-1251 text, which can be
// masked with asterisks. While masked, the field gives nothing to the
// clipboard, nor any of its characters to screen readers (they hear a
// password field and asterisks), since the key word is the text's password.

#include <QLineEdit>

#include <string>
#include <string_view>

class KeyField : public QLineEdit {
    Q_OBJECT

public:
    explicit KeyField(QWidget *parent = nullptr);

    std::string readText() const;
    // Takes the text up to its first code 0; a text equal to the current one
    // changes nothing.
    void writeText(std::string_view text);

    bool isMasked() const { return echoMode() != Normal; }
    void setMasked(bool masked);

signals:
    // A pasted or dropped text held a code 0 and was taken only up to it.
    void textCutAtCodeZero();
    // A typed, pasted or dropped text held `count` characters without a
    // Windows-1251 code, each now "?", which a masked field does not show.
    void charactersReplaced(quint64 count);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
