#include "form1.h"

namespace {
const QString kCaption = QStringLiteral("TAG支援データ修正");
}

Form1::Form1(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(kCaption);
}
