#pragma once

#include "ui_Unit2.h"

#include <QDialog>

class TForm2 : public QDialog, public Ui::TForm2 {
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    void ShowModal();

private slots:
    void FormCreate();
};
