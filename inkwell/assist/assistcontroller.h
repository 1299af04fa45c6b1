#pragma once

#include "inkwell/assist/assistdictionary.h"
#include "inkwell/assist/assistrules.h"

#include <QList>
#include <QObject>

class Dialogs;
class Listform;
class Proplist;
class QAction;
class QPlainTextEdit;
class SettingsStore;
class Tagproplist;

// Captions of the dictionary choice items "mnAsist" 0..5.
inline const QStringList kAsistCaptions = {QStringLiteral("無し"),           QStringLiteral("辞書1(HTML3.2)"),
                                           QStringLiteral("辞書2( i-MODE)"), QStringLiteral("辞書3(J-Sky)"),
                                           QStringLiteral("辞書4"),          QStringLiteral("辞書5")};
// Caption of "mnDicedit".
inline const QString kDicEditCaption = QStringLiteral("支援辞書の編集");
// Shown when the dictionary editor cannot be started; %1 is its path.
inline const QString kLexitorFailed = QStringLiteral("支援辞書の編集プログラムを起動できませんでした。\n%1");

// The input assistance of the source box: watches its keys, opens the three popups, keeps the
// dictionary slot in the "mnAsist" items and starts the dictionary editor. The source box is
// watched through an event filter, never subclassed.
class AssistController : public QObject
{
    Q_OBJECT
public:
    // asist: the six items "mnAsist" 0..5 (made checkable here); dicEdit: "mnDicedit". The
    // popups are made as windows of owner.
    AssistController(QPlainTextEdit *box, SettingsStore &settings, Dialogs &dialogs,
                     const QList<QAction *> &asist, QAction *dicEdit, QWidget *owner);
    ~AssistController() override;

    // The dictionary slot: the last ticked item, 0 when none is.
    int slot() const;
    // Ticks item i alone and makes the popups follow it (ReloadAssist).
    void selectSlot(int i);
    // Refills the tag list from the slot's file and points the other popups at its dictionaries.
    void ReloadAssist();
    // Selects the slot stored in "asistmode" (start-up).
    void restoreSlot();
    // Writes the slot to "asistmode" and the tag list's position to "PosLabel" (shutdown).
    void storeSettings();
    // Starts the dictionary editor of the program folder; says so when it cannot.
    void startDictionaryEditor();

    // The caret's screen position in twips at the last typed key.
    CaretScreenPos caretScreenPos() const { return m_caretScreenPos; }

    Listform *listform() const { return m_listform; }
    Tagproplist *tagproplist() const { return m_tagproplist; }
    Proplist *proplist() const { return m_proplist; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Index of the last ticked item, -1 when none.
    int tickedItem() const;
    void updateCaretScreenPos();
    bool keyPress(class QKeyEvent *event);
    // Replaces the selection, or inserts at the caret.
    void replaceSelection(const QString &text);

    QPlainTextEdit *m_box;
    SettingsStore &m_settings;
    Dialogs &m_dialogs;
    QList<QAction *> m_asist;
    DictionaryCache m_dictionaries;
    Listform *m_listform;
    Tagproplist *m_tagproplist;
    Proplist *m_proplist;
    CaretScreenPos m_caretScreenPos;
};
