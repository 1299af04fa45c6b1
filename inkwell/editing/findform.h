#pragma once

#include "inkwell/editing/findstate.h"

#include <QDialog>
#include <QObject>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SourceEditor;

// The dialog "検索": keeps a history of search texts and replaces the source box's selection
// with a replacement text. "CLOSE" hides it with its texts and history; the close box destroys it.
class FindForm : public QDialog
{
    Q_OBJECT
public:
    // A window of its own that stays with owner.
    explicit FindForm(SourceEditor &editor);

    QComboBox *Combo1() const { return m_combo1; }
    QLineEdit *Text1() const { return m_text1; }
    QCheckBox *Check1() const { return m_check1; }
    QPushButton *Command1() const { return m_command1; }
    QPushButton *Command2() const { return m_command2; }
    QPushButton *Command3() const { return m_command3; }
    // "すべて置換": every match replaced in one step that one undo takes back.
    QPushButton *Command4() const { return m_command4; }

    // Searches the box for text from where the last "検索" started (the end of the selection,
    // else the caret), forwards and on from the top past the end; selects the match.
    void txtserch(QString &text);
    // Searches again for the search text in direction from the selection; false when there is
    // no search text yet.
    bool findNext(FindDirection direction);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void search();
    void replace();
    void replaceAll();
    // Selects the next match of text from position from, with a note when the search wrapped
    // or found nothing.
    void findFrom(const QString &text, qsizetype from, FindDirection direction);
    Qt::CaseSensitivity caseSensitivity() const;

    SourceEditor &m_editor;
    QPlainTextEdit *m_srcBox;
    FindState m_state;
    QComboBox *m_combo1;
    QLineEdit *m_text1;
    QCheckBox *m_check1;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command3;
    QPushButton *m_command4;
    // Where txtserch starts: the end of the selection, or the caret, when "検索" was pressed.
    qsizetype m_searchFrom = 0;
};
