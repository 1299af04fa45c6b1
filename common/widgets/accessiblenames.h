#pragma once

#include <QString>

class QComboBox;
class QWidget;

// Names the scroll bars of every scroll area in root (root included) that have none, by their
// direction: screen readers meet them as controls of their own.
void NameScrollBars(QWidget *root);

// Names a combo box and, when it is editable, the line edit inside it, which a screen reader
// meets on its own and which no label names.
void NameComboBox(QComboBox *box, const QString &name);
