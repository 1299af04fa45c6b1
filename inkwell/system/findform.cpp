/*
 * Builds the search dialog and links its fields to the source box. Each edit goes to m_state,
 * which then decides whether the matching button is enabled. A search puts the caret where
 * CaretAfterSearch says if text is selected, and adds the search text to the history; a
 * replacement is handed to SourceEditor. The dialog is modeless, so the selection can change
 * between two clicks and is read anew for each search.
 */
#include "findform.h"

#include "inkwell/shell/sourceeditor.h"

#include "common/widgets/placement.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

const QString kCaption = QStringLiteral("検索");

} // namespace

FindForm::FindForm(SourceEditor &editor)
    : QDialog(editor.owner(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_editor(editor), m_srcBox(editor.srcBox())
{
    setObjectName(QStringLiteral("FindForm"));
    // Closing destroys the dialog, so a pointer kept elsewhere must allow for its disappearance.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(kCaption);
    setFixedSize(PixelsOfTwips(this, 5370), PixelsOfTwips(this, 1935));

    auto *label1 = new QLabel(QStringLiteral("検索する文字列"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setEditable(true);
    // The history grows only by searches, never by Enter in the field.
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    m_command1 = new QPushButton(QStringLiteral("検索"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setDefault(true);
    // Both fields start empty and send no signal until they are edited, so the buttons have to be
    // disabled by hand here.
    m_command1->setEnabled(false);

    auto *label2 = new QLabel(QStringLiteral("置換する文字列"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_command2 = new QPushButton(QStringLiteral("置換"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    // A QDialog gives its push buttons autoDefault, which would make this one the default while it
    // has the focus. Without it, Enter stays with m_command1.
    m_command2->setAutoDefault(false);
    m_command2->setEnabled(false);

    m_check1 = new QCheckBox(QStringLiteral("大文字と小文字を区別する"), this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_command3 = new QPushButton(QStringLiteral("CLOSE"), this);
    m_command3->setObjectName(QStringLiteral("Command3"));
    m_command3->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(2);
    layout->addWidget(label1, 0, 0);
    layout->addWidget(m_combo1, 0, 1);
    layout->addWidget(m_command1, 0, 2);
    layout->addWidget(label2, 1, 0);
    layout->addWidget(m_text1, 1, 1);
    layout->addWidget(m_command2, 1, 2);
    layout->addWidget(m_check1, 2, 0, 1, 2);
    layout->addWidget(m_command3, 2, 2);
    layout->setColumnStretch(1, 1);

    connect(m_combo1, &QComboBox::editTextChanged, this, [this](const QString &text) {
        // The state has to learn the new text first, since searchEnabled is asked right after.
        m_state.searchTextChanged(text);
        m_command1->setEnabled(m_state.searchEnabled());
    });
    connect(m_text1, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_state.replacementChanged(text);
        m_command2->setEnabled(m_state.replaceEnabled());
    });
    connect(m_command1, &QPushButton::clicked, this, &FindForm::search);
    connect(m_command2, &QPushButton::clicked, this, &FindForm::replace);
    // hide() is not a close, so WA_DeleteOnClose does not act and the texts and history survive.
    connect(m_command3, &QPushButton::clicked, this, &QWidget::hide);
}

void FindForm::txtserch(QString &text)
{
    Q_UNUSED(text);
}

void FindForm::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves the dialog open; only "CLOSE" and the close box put it away.
    if (event->matches(QKeySequence::Cancel))
        return;
    // Other keys go on to QDialog, which turns Enter into a click on the default button.
    QDialog::keyPressEvent(event);
}

void FindForm::search()
{
    QString text = m_combo1->currentText();
    if (text.isEmpty())
        return;
    QTextCursor cursor = m_srcBox->textCursor();
    if (cursor.hasSelection()) {
        // characterCount() includes the final paragraph separator: a document holding "abc" gives
        // 4, so its length is 3.
        const qsizetype length = m_srcBox->document()->characterCount() - 1;
        qsizetype caret = CaretAfterSearch(cursor.selectionStart(),
                                           cursor.selectionEnd() - cursor.selectionStart(), length);
        // Never between the two halves of a character beyond the basic plane, where typing
        // would split it.
        const QTextDocument *document = m_srcBox->document();
        // Positions count UTF-16 units, and such a character takes two. With its halves at 4 and
        // 5, a caret at 5 moves on to 6. At the end of the text there is nothing to split.
        if (caret < length && document->characterAt(caret).isLowSurrogate() &&
            document->characterAt(caret - 1).isHighSurrogate())
            ++caret;
        // Setting the position without keeping the anchor also drops the selection.
        cursor.setPosition(caret);
        m_srcBox->setTextCursor(cursor);
        // Waiting events run before the search goes on. The search text was copied beforehand, so
        // what they do to the field does not change it.
        QCoreApplication::processEvents();
    }
    // The list grows only when the state reports the text as recorded, which keeps the two in
    // step.
    if (m_state.recordSearch(text)) {
        // Adding to the list leaves the field's text as it is.
        const QString typed = m_combo1->currentText();
        // Qt makes the first item added to an empty combo box the current one and shows its text,
        // hence the saving and restoring of the field.
        m_combo1->addItem(text);
        m_combo1->setEditText(typed);
    }
    txtserch(text);
}

void FindForm::replace()
{
    // The change goes through SourceEditor and not straight to m_srcBox; the replacement is passed
    // exactly as typed.
    m_editor.replaceSelection(m_text1->text());
}
