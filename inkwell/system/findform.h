#pragma once

#include "findstate.h"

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

    // Receives the search text of each search; it searches for nothing.
    void txtserch(QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void search();
    void replace();

    SourceEditor &m_editor;
    QPlainTextEdit *m_srcBox;
    FindState m_state;
    QComboBox *m_combo1;
    QLineEdit *m_text1;
    QCheckBox *m_check1;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command3;
};
