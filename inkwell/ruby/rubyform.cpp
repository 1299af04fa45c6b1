/*
 * Runs a dialog that turns selected text into ruby markup and writes it back over the selection.
 * The text box feeds analyse, which cuts the text into m_words, and fillTable, which shows the
 * words with kanji as rows; itemChanged carries a check or a typed reading back into m_words. Both
 * paths end in refresh, which works out the モノルビ column and the code box from m_words. Since
 * writing cells raises the same signal as a user's edit, m_filling is set around such writes so
 * that itemChanged ignores them. The inserted code also comes from m_words, so the widgets are
 * views of that list.
 */
#include "inkwell/ruby/rubyform.h"

#include "inkwell/shell/settingskeys.h"

#include "inkwell/ruby/readinganalyser.h"

#include "inkwell/shell/sourceeditor.h"

#include "common/settingsstore.h"
#include "common/widgets/accessiblenames.h"
#include "common/widgets/plaintext.h"
#include "common/widgets/toolwindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("ルビ");
const QString kTextName = QStringLiteral("ルビを振る文");
const QString kTableName = QStringLiteral("語と読み");
const QString kCodeName = QStringLiteral("挿入するコード");
const QString kStyleName = QStringLiteral("ルビの付け方");

// The order must match the header labels and the column count given to the table in the
// constructor.
enum Column { WordColumn = 0, ReadingColumn = 1, MonoColumn = 2 };

// The segments as the モノルビ column shows them: "漢(かん)字(じ)".
QString shownSegments(const QList<RubySegment> &segments)
{
    // Plain segments go in without brackets: 取/と, り becomes "取(と)り".
    QString shown;
    for (const RubySegment &s : segments)
        shown += s.ruby.isEmpty() ? s.base : s.base + u'(' + s.ruby + u')';
    return shown;
}

} // namespace

RubyForm::RubyForm(SourceEditor &editor) : RubyForm(editor, SystemReadingAnalyser()) {}

RubyForm::RubyForm(SourceEditor &editor, ReadingAnalyser &analyser)
    : QWidget(editor.owner(), Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_editor(editor),
      m_analyser(analyser), m_store(editor.settings())
{
    SetUpToolWindow(this, SettingsKeys::kRubyFormSection, kCaption, editor.owner());
    // The words belong to the selection the dialog was opened on, which must stay as it is.
    setWindowModality(Qt::WindowModal);

    const QTextCursor selection = editor.srcBox()->textCursor();
    // The tags around the caret decide the case, before the selection is replaced.
    qsizetype caret = 0;
    // caret receives the caret's position inside nearCaret, not in the whole document; TagCaseNear
    // needs the two together.
    const QString nearCaret = BoxTextAroundCaret(editor.srcBox(), kTagCaseReach, &caret);
    m_tagCase = TagCaseNear(nearCaret, caret);

    auto *textLabel = new QLabel(QStringLiteral("文(&T):"), this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text"));
    m_text->setAccessibleName(kTextName);
    MakeTabMoveFocus(m_text);
    textLabel->setBuddy(m_text);
    // selectedText separates paragraphs with U+2029 instead of a newline, so the breaks are turned
    // back before the text is shown and cut into words.
    m_text->setPlainText(selection.selectedText().replace(QChar::ParagraphSeparator, u'\n'));

    m_note = new QLabel(analyser.unavailableReason(), this);
    m_note->setObjectName(QStringLiteral("Note"));
    m_note->setWordWrap(true);
    m_note->setVisible(!analyser.unavailableReason().isEmpty());

    auto *tableLabel = new QLabel(QStringLiteral("語と読み(&W):"), this);
    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("Words"));
    m_table->setAccessibleName(kTableName);
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("ルビを振る語"), QStringLiteral("読み"), QStringLiteral("モノルビ")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes on to the next control; the arrows move between the cells.
    m_table->setTabKeyNavigation(false);
    // Typing on a reading cell starts an edit at once. The item flags set in fillTable keep the
    // other two columns from opening an editor.
    m_table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::DoubleClicked);
    tableLabel->setBuddy(m_table);

    auto *styleBox = new QGroupBox(kStyleName, this);
    m_jukugo = new QRadioButton(QStringLiteral("熟語ルビ(&J)"), styleBox);
    m_jukugo->setObjectName(QStringLiteral("Jukugo"));
    m_jukugo->setToolTip(QStringLiteral("語ごとにひとつのルビ"));
    m_mono = new QRadioButton(QStringLiteral("モノルビ(&M)"), styleBox);
    m_mono->setObjectName(QStringLiteral("Mono"));
    m_mono->setToolTip(QStringLiteral("漢字ごとのルビ。読みを漢字ごとに分けられない語は熟語ルビ"));
    (LoadRubyStyle(m_store) == RubyStyle::Mono ? m_mono : m_jukugo)->setChecked(true);
    auto *styles = new QButtonGroup(this);
    styles->addButton(m_jukugo);
    styles->addButton(m_mono);
    auto *styleLayout = new QHBoxLayout(styleBox);
    styleLayout->addWidget(m_jukugo);
    styleLayout->addWidget(m_mono);
    styleLayout->addStretch();

    auto *codeLabel = new QLabel(QStringLiteral("コード(&C):"), this);
    m_code = new QPlainTextEdit(this);
    m_code->setObjectName(QStringLiteral("Code"));
    m_code->setAccessibleName(kCodeName);
    m_code->setReadOnly(true);
    MakeTabMoveFocus(m_code);
    codeLabel->setBuddy(m_code);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setToolTip(QStringLiteral("選択範囲をルビ付きの文に置き換えます。"));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setObjectName(QStringLiteral("Close"));
    // Enter on a button that has the focus presses it.
    m_ok->setAutoDefault(true);
    m_close->setAutoDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(textLabel);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_note);
    layout->addWidget(tableLabel);
    layout->addWidget(m_table, 3);
    layout->addWidget(styleBox);
    layout->addWidget(codeLabel);
    layout->addWidget(m_code, 1);
    layout->addLayout(buttons);
    resize(560, 520);

    // Connected after the text and the style have been set and all widgets exist, so the setup
    // above does not run refresh while m_code is still uninitialised.
    connect(m_text, &QPlainTextEdit::textChanged, this, &RubyForm::analyse);
    connect(m_table, &QTableWidget::itemChanged, this, &RubyForm::itemChanged);
    // A change of style toggles two buttons, one off and one on. Acting on the one switched on
    // gives a single refresh, at a time when style() already reports the new choice.
    connect(styles, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *, bool on) {
        if (on)
            refresh();
    });
    connect(m_ok, &QPushButton::clicked, this, &RubyForm::accept);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    // Esc closes the dialog from whichever control has the focus.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    NameScrollBars(this);

    // The text was set before its signal was connected, so the first cut has to be started here.
    analyse();
    // The words to check when there are some, else the box to type them into.
    if (m_table->rowCount() > 0) {
        m_table->setCurrentCell(0, ReadingColumn);
        m_table->setFocus();
    } else {
        m_text->setFocus();
    }
}

RubyForm::~RubyForm()
{
    // The boxes go after this object: their last change notices must not reach it.
    disconnect(m_text, nullptr, this, nullptr);
    disconnect(m_table, nullptr, this, nullptr);
}

RubyStyle RubyForm::style() const
{
    return m_mono->isChecked() ? RubyStyle::Mono : RubyStyle::Jukugo;
}

CharacterReadings RubyForm::readingsOf() const
{
    // The returned function captures the analyser itself rather than this, so it depends on the
    // analyser's lifetime and not on the dialog's.
    ReadingAnalyser &analyser = m_analyser;
    return [&analyser](const QString &character) { return analyser.characterReadings(character); };
}

QString RubyForm::code() const
{
    return MakeRubyCode(m_words, style(), m_tagCase, readingsOf());
}

void RubyForm::accept()
{
    // The replacement comes before close, which stores the style and ends the dialog.
    m_editor.replaceSelection(code());
    close();
}

void RubyForm::analyse()
{
    // A new list replaces m_words, so the user's changes have to be put back from m_edits. They
    // are looked up by the word's text, so each occurrence of a word takes the last change made to
    // it.
    m_words = RubyWordsOf(PlainTextOf(m_text), m_analyser);
    for (RubyWord &word : m_words) {
        if (const auto edit = m_edits.constFind(word.text); !word.markup && edit != m_edits.cend()) {
            word.reading = edit->first;
            word.ruby = edit->second;
        }
    }
    fillTable();
}

void RubyForm::fillTable()
{
    // setItem reports a change for the items it puts in, which would otherwise be recorded in
    // m_edits as the user's own.
    m_filling = true;
    // Markup and words without kanji get no row, so row numbers differ from indexes in m_words:
    // "<B>漢字</B>" gives three words and m_rows = {1}.
    m_rows.clear();
    for (qsizetype i = 0; i < m_words.size(); ++i) {
        if (!m_words[i].markup && HasKanji(m_words[i].text))
            m_rows.append(i);
    }
    m_table->setRowCount(int(m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row) {
        const RubyWord &word = m_words[m_rows[row]];
        auto *wordItem = new QTableWidgetItem(word.text);
        // Checkable but not editable: the word must stay as it is in the text, because it is also
        // the key of m_edits.
        wordItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        wordItem->setCheckState(word.ruby ? Qt::Checked : Qt::Unchecked);
        // The table owns the items, and setItem deletes the one it replaces, so rows left from an
        // earlier cut need no clearing.
        m_table->setItem(row, WordColumn, wordItem);
        auto *readingItem = new QTableWidgetItem(word.reading);
        readingItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        m_table->setItem(row, ReadingColumn, readingItem);
        auto *monoItem = new QTableWidgetItem;
        monoItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(row, MonoColumn, monoItem);
    }
    m_filling = false;
    // Needs an item in the third column of each row, as refresh writes to it without a null check.
    refresh();
}

void RubyForm::itemChanged(QTableWidgetItem *item)
{
    if (m_filling || item->column() == MonoColumn || item->row() >= m_rows.size())
        return;
    RubyWord &word = m_words[m_rows[item->row()]];
    if (item->column() == WordColumn)
        word.ruby = item->checkState() == Qt::Checked;
    else
        word.reading = item->text();
    // Reading and check are stored together, so clearing the check of 漢字 keeps {かんじ, false} and a
    // later cut restores both.
    m_edits.insert(word.text, {word.reading, word.ruby});
    refresh();
}

void RubyForm::refresh()
{
    const CharacterReadings readings = readingsOf();
    m_filling = true;
    for (int row = 0; row < m_rows.size(); ++row) {
        const RubyWord &word = m_words[m_rows[row]];
        // Worked out whichever style is chosen, so the user can see what モノルビ would give. The
        // reading is trimmed as RubyWordSegments does, to match the code. 漢字 with かんじ shows
        // "漢(かん)字(じ)"; 読む has no run of two kanji, so its cell stays empty.
        const std::optional<QList<RubySegment>> mono =
            word.ruby ? MonoSegments(word.text, word.reading.trimmed(), readings) : std::nullopt;
        m_table->item(row, MonoColumn)->setText(mono ? shownSegments(*mono) : QString());
    }
    m_filling = false;
    m_code->setPlainText(code());
}

bool RubyForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The filter was installed on the children present at construction, so a cell editor opened
    // later is not watched, and Esc there ends the edit instead of closing the dialog.
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    // Enter in the list of words inserts, as OK does: the user checks the readings there and is
    // done. The Enter that ends the typing of a reading (its editor has the focus) only ends that.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == m_table &&
        QApplication::focusWidget() == m_table) {
        // An Enter that a cell editor leaves unhandled passes on to the table, so watched alone
        // cannot tell the two cases apart; hence the focus test.
        m_ok->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RubyForm::closeEvent(QCloseEvent *event)
{
    // Runs for each way of closing, so the style is stored even when no code was inserted.
    SaveRubyStyle(m_store, style());
    QWidget::closeEvent(event);
}
