/*
 * Gives scroll bars and combo boxes names for screen readers. A scroll bar that already has a name
 * keeps it, whereas a combo box's name is overwritten.
 */
#include "accessiblenames.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

namespace {

const QString kVertical = QStringLiteral("縦スクロール");
const QString kHorizontal = QStringLiteral("横スクロール");

void nameBar(QScrollBar *bar, const QString &name)
{
    if (bar && bar->accessibleName().isEmpty())
        bar->setAccessibleName(name);
}

void nameArea(QAbstractScrollArea *area)
{
    nameBar(area->verticalScrollBar(), kVertical);
    nameBar(area->horizontalScrollBar(), kHorizontal);
}

} // namespace

void NameScrollBars(QWidget *root)
{
    if (!root)
        return;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(root))
        nameArea(area);
    // findChildren searches all descendants but not root itself, hence the check above.
    for (QAbstractScrollArea *area : root->findChildren<QAbstractScrollArea *>())
        nameArea(area);
}

void NameComboBox(QComboBox *box, const QString &name)
{
    box->setAccessibleName(name);
    // lineEdit() is null while the box is not editable.
    if (QLineEdit *edit = box->lineEdit())
        edit->setAccessibleName(name);
}
