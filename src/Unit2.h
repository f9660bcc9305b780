#pragma once

// The About window: a heading and a few lines on what the program does.
// Created once, hidden, at start-up; the main window's Help menu shows it
// modally, and closing it only hides it again.

#include "ui_Unit2.h"

#include <QDialog>
#include <QPoint>

#include <optional>

class TForm2 : public QDialog, public Ui::TForm2 {
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    void setVisible(bool visible) override;

protected:
    void hideEvent(QHideEvent *event) override;

private slots:
    void FormCreate();

private:
    QPoint centredOverMainWindow() const;

    // Where the window was when last closed; empty until it has been shown.
    std::optional<QPoint> lastPosition_;
};
