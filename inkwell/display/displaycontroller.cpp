/*
 * Puts the stored colours, fonts and switches on the source box and keeps its menu items in step
 * with them. load() comes before applyToBox(), which otherwise shows the record's built-in
 * defaults; the dialog works on the same record and calls applyToBox() back. The highlighter and
 * the marks exist only after their attach calls, and are held weakly because the document and the
 * box own them. Their switches are stored at each choice, the font size only when storeFontSize()
 * is called.
 */
#include "inkwell/display/displaycontroller.h"

#include "inkwell/shell/settingskeys.h"
#include "inkwell/display/invisiblemarks.h"

#include "inkwell/display/setting.h"

#include "common/settingsstore.h"

#include <QAction>
#include <QPlainTextEdit>

namespace {

const QString kTooLongNote = QStringLiteral("文書が長いため色分け表示を止めています（%1万文字まで）");

} // namespace

DisplayController::DisplayController(QPlainTextEdit *srcBox, SettingsStore &store, Dialogs &dialogs,
                                     QObject *parent)
    : QObject(parent), m_box(srcBox), m_store(store), m_dialogs(dialogs)
{}

DisplayController::~DisplayController()
{
    // The dialog edits our record; it must not outlive it.
    delete m_setting.data();
}

void DisplayController::load()
{
    m_current = LoadColorSettings(m_store);
}

void DisplayController::applyToBox()
{
    if (!m_box)
        return;
    QPalette palette = m_box->palette();
    palette.setColor(QPalette::Base, ColorOfValue(m_current.back));
    palette.setColor(QPalette::Text, ColorOfValue(m_current.str));
    m_box->setPalette(palette);
    // Starting from the box's own font changes the family alone, so the size set through the menu
    // survives.
    QFont font = m_box->font();
    font.setFamily(m_current.strfont);
    m_box->setFont(font);
    // Token colours the user did not choose depend on back, so they are worked out again whenever
    // it may have changed.
    applyTokenColors();
}

void DisplayController::applyTokenColors()
{
    if (!m_highlighter)
        return;
    const TokenColors effective = EffectiveTokenColors(m_current);
    std::array<QColor, kHtmlTokenKinds> colors;
    for (int kind = 0; kind < kHtmlTokenKinds; ++kind)
        colors[kind] = ColorOfValue(effective[kind]);
    // Text without a colour of its own keeps the box's text colour, and costs no formats.
    if (!m_current.tokens[int(HtmlTokenKind::Text)])
        colors[int(HtmlTokenKind::Text)] = QColor();
    m_highlighter->setColors(colors);
}

Setting *DisplayController::openSetting()
{
    // The weak pointer turns null once the dialog is destroyed, so a dialog that still exists is
    // brought forward instead of a second one editing the same record.
    if (m_setting) {
        m_setting->raise();
        m_setting->activateWindow();
        return m_setting;
    }
    const QIcon icon = m_box ? m_box->window()->windowIcon() : QIcon();
    m_setting = new Setting(
        m_current, m_store, m_dialogs, [this] { applyToBox(); }, icon);
    m_setting->show();
    return m_setting;
}

void DisplayController::attachFontSizeMenu(const QList<QAction *> &items)
{
    m_sizeItems = items;
    for (int i = 0; i < m_sizeItems.size(); ++i) {
        QAction *item = m_sizeItems[i];
        if (!item)
            continue;
        item->setCheckable(true);
        item->setChecked(i == 1);
        connect(item, &QAction::triggered, this, [this, i] { chooseFontSize(i); });
    }
}

void DisplayController::chooseFontSize(int index)
{
    if (index < 0 || index >= 4)
        return;
    // Clicking a checkable item flips its mark, so choosing the current size again would clear it;
    // setting every item puts it back.
    for (int i = 0; i < m_sizeItems.size(); ++i) {
        if (m_sizeItems[i])
            m_sizeItems[i]->setChecked(i == index);
    }
    if (!m_box)
        return;
    QFont font = m_box->font();
    font.setPointSize(kFontSizes[index]);
    m_box->setFont(font);
}

void DisplayController::restoreFontSize()
{
    if (!m_box)
        return;
    QFont font = m_box->font();
    // The fractional setter keeps a stored 10.5, which whole points would lose.
    font.setPointSizeF(
        StoredFontSize(m_store.value(SettingsKeys::kMainSection, SettingsKeys::kFont, QString())));
    m_box->setFont(font);
}

void DisplayController::storeFontSize()
{
    if (m_box)
        m_store.setValue(SettingsKeys::kMainSection, SettingsKeys::kFont,
                         FontSizeText(m_box->font().pointSizeF()));
}

void DisplayController::attachColouringCommand(QAction *command, std::function<void(const QString &)> note)
{
    if (!m_box)
        return;
    m_highlighter = new SourceHighlighter(m_box->document());
    QPlainTextEdit *box = m_box;
    // The range runs between the document positions under the viewport's top left and bottom right
    // corners, asked for afresh on each call.
    m_highlighter->setVisibleRange([box] {
        const QRect area = box->viewport()->rect();
        return std::pair(box->cursorForPosition(area.topLeft()).position(),
                         box->cursorForPosition(area.bottomRight()).position());
    });
    // Connected before the highlighter is enabled below, so that a suspension at that moment also
    // reaches note. The limit is divided by 10000 because the message counts in 万.
    connect(m_highlighter, &SourceHighlighter::suspendedChanged, this, [note](bool suspended) {
        if (suspended && note)
            note(kTooLongNote.arg(SourceHighlighter::kLargestDocument / 10000));
    });
    // Earlier applyToBox() calls found no highlighter and skipped its colours.
    applyTokenColors();
    m_colouringCommand = command;
    const bool on = LoadColouring(m_store);
    if (command) {
        command->setCheckable(true);
        command->setChecked(on);
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, &DisplayController::setColouring);
    }
    // Set directly, since setColouring() would also write the value just read back to the store.
    m_highlighter->setEnabled(on);
}

void DisplayController::setColouring(bool on)
{
    if (m_colouringCommand)
        m_colouringCommand->setChecked(on);
    if (m_highlighter)
        m_highlighter->setEnabled(on);
    SaveColouring(m_store, on);
}

void DisplayController::attachInvisibleMarksCommand(QAction *command)
{
    if (!m_box || !command)
        return;
    m_marks = new InvisibleMarks(m_box);
    command->setCheckable(true);
    command->setEnabled(true);
    const bool on = m_store.flag(SettingsKeys::kMainSection, SettingsKeys::kInvisibles, false);
    command->setChecked(on);
    m_marks->setEnabled(on);
    // Unlike triggered, toggled also fires on setChecked(), so connecting last keeps the initial
    // state from being stored again.
    connect(command, &QAction::toggled, this, [this](bool on) {
        if (m_marks)
            m_marks->setEnabled(on);
        m_store.setFlag(SettingsKeys::kMainSection, SettingsKeys::kInvisibles, on);
    });
}
