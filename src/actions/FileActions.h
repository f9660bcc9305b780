#pragma once

// The «Файл» menu's Open and Save, and files handed to the window from
// outside the menu (the command line, a drop), which open as Open opens
// them with its first file type.

#include "actions/ActionWidgets.h"

#include "codepage/TextEncoding.h"
#include "dialogs/FileChoice.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QFileDialog;

class FileActions : public QObject {
    Q_OBJECT

public:
    FileActions(const ActionWidgets &widgets, QFileDialog *openDialog, QFileDialog *saveDialog);

    void open(); // Файл → Открыть
    void save(); // Файл → Сохранить

    // Of several files, the first, and the user is told so.
    void openFiles(const QStringList &paths);

    // While held (a strong letter's key is being derived) a file from
    // outside is refused: the command waiting for the key still has to put
    // its result into the right pane.
    void setHeld(bool held) { held_ = held; }

private:
    void load(const QString &path, codepage::TextEncoding encoding);
    std::optional<dialogs::FileChoice> chooseSaveName();

    ActionWidgets widgets_;
    QFileDialog *openDialog_;
    QFileDialog *saveDialog_;
    QString openFilter_;
    QString saveFilter_;
    bool held_ = false;
};
