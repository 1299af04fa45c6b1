#include "q2vmain.h"

#include <QPlainTextEdit>

namespace {
const QString kCaption = QStringLiteral("Quillpad TextEditer");
}

Q2Vmain::Q2Vmain(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(kCaption);
    setCentralWidget(new QPlainTextEdit(this));
}
