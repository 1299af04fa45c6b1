#pragma once

#include "common/dialogs.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTreeWidget;

// The question a save asks before it writes characters as references: the characters in a list
// (character, line, code point, reference), the three answers and the check box. Enter saves with
// references, Esc cancels; Tab goes from the list to the check box and the buttons.
class ReferencesDialog : public QDialog
{
    Q_OBJECT

public:
    ReferencesDialog(const QList<ReferencedCharacter> &characters, const QString &encodingName,
                     QWidget *parent = nullptr);

    // The answer once the dialog has closed (Cancel until then).
    Dialogs::ReferenceAnswer answer() const;

    // The captions, as the user reads them.
    static const QString kSaveCaption;
    static const QString kConvertCaption;
    static const QString kCancelCaption;
    static const QString kDontAskCaption;

private:
    QTreeWidget *m_list;
    QCheckBox *m_dontAsk;
    Dialogs::ReferenceChoice m_choice = Dialogs::ReferenceChoice::Cancel;
};

// What the list shows for a character: itself, a control as its picture ("␛"), a broken surrogate
// as "�".
QString ShownCharacter(char32_t codePoint);
