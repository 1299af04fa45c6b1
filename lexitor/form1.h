#pragma once

#include "lexitor/dictionaryeditor.h"

#include <QStringList>
#include <QWidget>

class Dialogs;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The dictionary editor's window: the tags, attributes and values of one dictionary slot side by
// side, with add and delete buttons under each list, the add frame, the case conversion, the
// slot choice, reload and quit. The editing itself is DictionaryEditor's.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    // Opens slot 1 of the dictionaries in folders.
    Form1(Dialogs &dialogs, const DataFolders &folders, QWidget *parent = nullptr);

    const DictionaryEditor &editor() const { return m_editor; }

private:
    void buildControls();
    // Brings the three lists and their selections in line with the editor; a list whose
    // entries did not change keeps its scroll position.
    void showLists();
    void CommandAdd_Click(int index);
    void CommandDel_Click(int index);
    void Command4_Click();
    void Command3_Click();
    // The add frame hidden, Text1 and its list index cleared.
    void closeAddFrame();
    // While an entry is being added, nothing else may change which list or section it goes to.
    void setAdding(bool adding);

    DictionaryEditor m_editor;

    QListWidget *List1;
    QListWidget *List2;
    QListWidget *List3;
    QListWidget *m_lists[3];
    QStringList m_shown[3];
    QPushButton *CommandAdd[3];
    QPushButton *CommandDel[3];
    QStackedWidget *m_lowerLeft;
    QGroupBox *Frame1;
    QLineEdit *Text1;
    QLabel *Label1;
    QPushButton *Command4;
    QPushButton *Command3;
    QGroupBox *Frame2;
    QLabel *Label2;
    QRadioButton *Option1[2];
    QPushButton *Command5;
    QComboBox *Combo1;
    QPushButton *Command1;
    QPushButton *Command2;
    // The list that receives the entry being added (Text1's Tag), -1 when none.
    int m_text1Tag = -1;
};
