#include "Unit2.h"

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    FormCreate();
}

void TForm2::FormCreate()
{
}

void TForm2::ShowModal()
{
    exec();
}
