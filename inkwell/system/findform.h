#pragma once

#include "findstate.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

class Q2Vmain;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The dialog "検索": keeps a history of search texts and replaces the source box's selection
// with a replacement text. "CLOSE" hides it with its texts and history; the close box destroys it.
class FindForm : public QDialog
{
    Q_OBJECT
public:
    // A window of its own that stays with owner.
    FindForm(QPlainTextEdit *srcBox, QWidget *owner);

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

    QPlainTextEdit *m_srcBox;
    FindState m_state;
    QComboBox *m_combo1;
    QLineEdit *m_text1;
    QCheckBox *m_check1;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command3;
};

// The main window's command "mnSerch" is connected to the find dialog but left disabled, so
// the dialog is only reached through open().
class FindCommand : public QObject
{
    Q_OBJECT
public:
    explicit FindCommand(Q2Vmain &window);
    ~FindCommand() override;

    // Shows the dialog modeless, loading it when it is not there.
    FindForm *open();
    // The loaded dialog, or null.
    FindForm *form() const { return m_form; }

private:
    Q2Vmain &m_window;
    QPointer<FindForm> m_form;
};
