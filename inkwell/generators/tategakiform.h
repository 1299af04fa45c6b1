#pragma once

#include "inkwell/generators/verticalcode.h"

#include <QObject>
#include <QWidget>

#include <array>

class Dialogs;
class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class SourceEditor;

// The dialog "縦書き": turns the text of inputtext into vertical-writing code in dumytextbox,
// which the user may edit; "OK" puts that code, as it stands, in place of the source box's
// selection. The code is a table of single characters, or with "CSSで縦書き" a block the browser
// writes vertically; that choice is stored. "OK" and "Close" hide the dialog and keep its state;
// the close box destroys it.
class tategakiform : public QWidget
{
    Q_OBJECT
public:
    // A window of its own, without owner; the editor's owner gives its icon.
    explicit tategakiform(SourceEditor &editor);

    QPlainTextEdit *inputtext() const { return m_inputtext; }
    QPlainTextEdit *dumytextbox() const { return m_dumytextbox; }
    QCheckBox *Fopt(int index) const { return m_fopt[index]; }
    QComboBox *Fval(int index) const { return m_fval[index]; }
    // The output choice: the table (the first choice) or CSS.
    QRadioButton *tableOutput() const { return m_tableOutput; }
    QRadioButton *cssOutput() const { return m_cssOutput; }

    // Converts inputtext with the current options into dumytextbox, replacing what it held;
    // a long text draws the size warning first.
    void MakeVerticalCode();
    // The options as the check boxes and combo boxes hold them now.
    VerticalOptions options() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // MakeVerticalCode; with warnAfterClick a size warning is shown once the mouse button is up.
    void rebuild(bool warnAfterClick);
    void focusMoved(QWidget *old, QWidget *now);
    void foptClicked(int index);
    // The output choice changed: stored, and the code rebuilt.
    void outputChosen();
    void insertCode();
    void showSizeWarning();

    SourceEditor &m_editor;
    Dialogs &m_dialogs;
    QPlainTextEdit *m_inputtext;
    QPlainTextEdit *m_dumytextbox;
    std::array<QCheckBox *, 3> m_fopt{};
    std::array<QComboBox *, 3> m_fval{};
    QRadioButton *m_tableOutput;
    QRadioButton *m_cssOutput;
    QPushButton *m_command1;
    QPushButton *m_command2;
    QPushButton *m_command3;
    // A warning waits for the mouse button that moved the focus to come up.
    bool m_warningAfterRelease = false;
};
