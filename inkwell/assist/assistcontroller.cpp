/*
 * Filters the source box's key events and turns a few typed characters into popup openings,
 * replacements or plain input. A key press collects the caret offset, the text just before it and,
 * for "=", the directory of the value dictionary; DecideKeyPress picks the action from these and
 * keyPress carries it out. The slot has no field of its own: it is read from the checked menu
 * items, so a change goes through selectSlot, which ticks the item and then reloads the popups'
 * files.
 */
#include "inkwell/assist/assistcontroller.h"

#include "inkwell/shell/settingskeys.h"

#include "inkwell/assist/listform.h"
#include "inkwell/assist/sectionpopup.h"

#include "common/dialogs.h"
#include "common/dictionary.h"
#include "common/datafolders.h"
#include "common/programfolder.h"
#include "common/settingsstore.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>

namespace {

// Ctrl together with Shift, Alt or Meta does not count. The keypad flag is masked out first
// because it tells where the key sits, not what is held down.
bool ctrlOnly(Qt::KeyboardModifiers modifiers)
{
    modifiers &= ~Qt::KeypadModifier;
    return modifiers == Qt::ControlModifier;
}

} // namespace

AssistController::AssistController(QPlainTextEdit *box, SettingsStore &settings, Dialogs &dialogs,
                                   const QList<QAction *> &asist, QAction *dicEdit, QWidget *owner)
    : QObject(owner), m_box(box), m_settings(settings), m_dialogs(dialogs), m_asist(asist),
      m_dictionaries(dialogs), m_listform(new Listform(box, owner, m_dictionaries)),
      m_tagproplist(new Tagproplist(box, owner, m_dictionaries)),
      m_proplist(new Proplist(box, owner, m_dictionaries))
{
    for (int i = 0; i < m_asist.size(); ++i) {
        QAction *item = m_asist[i];
        // A null item is skipped but keeps its index, so the items after it still match their slot
        // numbers.
        if (!item)
            continue;
        if (i < kAsistCaptions.size())
            item->setText(kAsistCaptions[i]);
        item->setCheckable(true);
        item->setEnabled(true);
        // Qt toggles a checkable action before it emits triggered, so clicking the ticked item
        // unticks it; selectSlot then ticks it again.
        connect(item, &QAction::triggered, this, [this, i] { selectSlot(i); });
    }
    if (dicEdit) {
        dicEdit->setText(kDicEditCaption);
        dicEdit->setEnabled(true);
        connect(dicEdit, &QAction::triggered, this, &AssistController::startDictionaryEditor);
    }
    connect(m_tagproplist, &CompletionPopupWindow::equalsChosen, this, [this] {
        // The "=" arrives as if typed, so the value popup may open.
        m_box->setFocus(Qt::OtherFocusReason);
        // postEvent takes ownership of the event, which must therefore be on the heap, and
        // delivers it from the event loop after the emitting code has returned. It then passes
        // through eventFilter like a real key.
        QCoreApplication::postEvent(
            m_box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Equal, Qt::NoModifier, QStringLiteral("=")));
    });
    m_box->installEventFilter(this);
}

AssistController::~AssistController() = default;

int AssistController::tickedItem() const
{
    int ticked = -1;
    for (int i = 0; i < m_asist.size(); ++i) {
        if (m_asist[i] && m_asist[i]->isChecked())
            ticked = i;
    }
    return ticked;
}

int AssistController::slot() const
{
    return qMax(tickedItem(), 0);
}

void AssistController::selectSlot(int i)
{
    // setChecked emits toggled but not triggered, so changing the ticks here does not call
    // selectSlot again.
    for (QAction *item : std::as_const(m_asist)) {
        if (item)
            item->setChecked(false);
    }
    // An index outside the list, or one of a null item, leaves nothing ticked, and the reload then
    // works with slot 0.
    if (i >= 0 && i < m_asist.size() && m_asist[i])
        m_asist[i]->setChecked(true);
    ReloadAssist();
}

void AssistController::ReloadAssist()
{
    const DictionaryFiles files = DictionaryFilesToRead(CurrentDataFolders(), slot());
    m_listform->loadList(files.tagList);
    // Both popups are hidden before their file changes, so neither stays open with entries of the
    // previous slot.
    m_proplist->hide();
    m_proplist->setFile(files.values);
    m_tagproplist->hide();
    m_tagproplist->setFile(files.attributes);
}

void AssistController::restoreSlot()
{
    selectSlot(SlotFromSetting(
        m_settings.value(SettingsKeys::kMainSection, SettingsKeys::kAsistMode, QStringLiteral("1"))));
}

void AssistController::storeSettings()
{
    // tickedItem is used instead of slot to keep "nothing ticked" apart from slot 0. It is stored
    // as an empty text, which SlotFromSetting reads back as 0.
    const int ticked = tickedItem();
    m_settings.setValue(SettingsKeys::kMainSection, SettingsKeys::kAsistMode,
                        ticked < 0 ? QString() : QString::number(ticked));
    m_listform->storePosition(m_settings);
}

void AssistController::startDictionaryEditor()
{
    const QString program = ProgramFolder() + QStringLiteral("/Lexitor");
    const QFileInfo info(program);
    // The tests run left to right, so a start is tried only for an executable regular file. isFile
    // is needed because a directory can carry the execute permission too.
    if (!info.isFile() || !info.isExecutable() || !QProcess::startDetached(program, {})) {
        m_dialogs.message(kLexitorFailed.arg(program), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    }
}

void AssistController::updateCaretScreenPos()
{
    // cursorRect is in viewport coordinates, so the mapping has to start from the viewport and not
    // from the box.
    const QPoint global = m_box->viewport()->mapToGlobal(m_box->cursorRect().topLeft());
    const QPointF twips = ScreenTwipsPerPixel(m_box);
    m_caretScreenPos = CaretTwips(global, twips.x(), twips.y());
}

void AssistController::replaceSelection(const QString &text)
{
    SrcBoxText(m_box).replaceSelection(text);
}

bool AssistController::keyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && ctrlOnly(event->modifiers()))
        return true; // the release inserts the space
    char16_t typed = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Shift+Enter and the keypad's Enter are handled like Enter; with Ctrl, Alt or Meta the
        // key is left to the box.
        if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
            return false;
        typed = u'\r';
    } else {
        // Shift is let through, since many keyboard layouts need it for "<", ">" or "=".
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = event->text();
        if (text.size() != 1)
            return false;
        typed = text[0].unicode();
        if (typed != u' ' && typed != u'<' && typed != u'>' && typed != u'=')
            return false;
    }

    SrcBoxText text(m_box);
    const qint64 caret = text.caret();
    if (caret <= 0)
        return false;
    // Where the typed character goes: the popups open there.
    updateCaretScreenPos();
    const QString before = text.textBeforeCaret(kContextLength);
    // The directory is looked up for "=" alone, because the lookup checks the file on disk and may
    // parse it again.
    const QString directory = typed == u'=' ? m_dictionaries.directory(m_proplist->file()) : QString();
    const KeyPressDecision decision =
        DecideKeyPress(typed, caret, before, slot(), m_listform->isVisible(), directory);
    switch (decision.action) {
    case KeyPressAction::Insert:
        return false;
    case KeyPressAction::InsertBr:
        replaceSelection(QStringLiteral("<BR>"));
        return true;
    case KeyPressAction::PlainSpace:
        replaceSelection(QStringLiteral(" "));
        return true;
    case KeyPressAction::HideTagList:
        // Returning false leaves the ">" to the box, which inserts it itself.
        m_listform->hide();
        return false;
    case KeyPressAction::OpenAttributes:
        // The popup takes its start after the typed character.
        replaceSelection(QStringLiteral(" "));
        m_tagproplist->open(decision.name, m_caretScreenPos);
        return true;
    case KeyPressAction::OpenTagList:
        replaceSelection(QStringLiteral("<"));
        m_listform->open(m_caretScreenPos);
        return true;
    case KeyPressAction::OpenValueList:
        replaceSelection(QStringLiteral("="));
        m_proplist->open(decision.name, m_caretScreenPos);
        return true;
    }
    return false;
}

bool AssistController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        if (event->type() == QEvent::KeyPress)
            return keyPress(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            // keyPress swallowed the matching press before any decision was made, so Ctrl+Space
            // enters a space inside a tag without opening the attribute popup.
            if (key->key() == Qt::Key_Space && ctrlOnly(key->modifiers())) {
                replaceSelection(QStringLiteral(" "));
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
