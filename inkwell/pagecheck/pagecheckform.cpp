/*
 * Runs the page check on a worker thread and lists its findings in a tool window. A run goes from
 * check to start, which copies the box text and hands it to CheckPage, and ends in finished, which
 * the watcher calls on the form's own thread. There the result is stored, listed and, if sizes
 * were asked for, applied. m_checking, m_again and m_sizesAfterCheck carry requests from one step
 * to the next, while m_stale tells whether the result's offsets still fit the box. Code that uses
 * those offsets has to look at m_stale first.
 */
#include "inkwell/pagecheck/pagecheckform.h"

#include "inkwell/shell/settingskeys.h"

#include "inkwell/pagecheck/foldersnapshot.h"
#include "inkwell/pagecheck/pagecheck.h"

#include "inkwell/shell/sourceeditor.h"

#include "common/settingsstore.h"
#include "common/widgets/accessiblenames.h"
#include "common/widgets/placement.h"
#include "common/widgets/toolwindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageIOHandler>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace {

const QString kCaption = QStringLiteral("チェック結果");
const QString kRecheck = QStringLiteral("再チェック");
const QString kAddSizes = QStringLiteral("サイズを追加");
const QStringList kColumns = {QStringLiteral("行"), QStringLiteral("列"), QStringLiteral("種類"),
                              QStringLiteral("内容")};
const QString kChecking = QStringLiteral("チェックしています…");
const QString kCount = QStringLiteral("%1 件見つかりました。");
const QString kNothing = QStringLiteral("問題は見つかりませんでした。");
const QString kStale =
    QStringLiteral("チェックのあとで本文が変わりました。行と列がずれているかもしれません。");
const QString kWithoutFolder =
    QStringLiteral("保存されていない文書なので、リンク先のファイルは確かめていません。");
// Wider than the geometry a window gets by default: the messages are long.
constexpr WindowGeometry kFirstGeometry{600, 600, 9600, 4800};
// The finding's index in the result, kept on its row.
constexpr int kFindingRole = Qt::UserRole;

} // namespace

PageCheckForm::PageCheckForm(SourceEditor &editor, DocumentPath documentPath, ImageSizeReader imageSize)
    : QWidget(editor.owner(), Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_editor(editor),
      m_documentPath(std::move(documentPath)), m_imageSize(std::move(imageSize))
{
    SetUpToolWindow(this, SettingsKeys::kPageCheckSection, kCaption, editor.owner());

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setAccessibleName(kCaption);
    m_list->setColumnCount(int(kColumns.size()));
    m_list->setHeaderLabels(kColumns);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionResizeMode(QHeaderView::Interactive);
    // Six digits of room for the line number; two thirds of that, four digits, for the column
    // number.
    const int digits = fontMetrics().horizontalAdvance(QStringLiteral("000000"));
    m_list->setColumnWidth(0, digits);
    m_list->setColumnWidth(1, digits * 2 / 3);
    // The longest name FindingKindName returns, with two characters to spare.
    m_list->setColumnWidth(2, fontMetrics().horizontalAdvance(QStringLiteral("アンカー__")));

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("Label1"));
    m_note->setWordWrap(true);
    m_recheck = new QPushButton(kRecheck, this);
    m_recheck->setObjectName(QStringLiteral("Command1"));
    m_addSizes = new QPushButton(kAddSizes, this);
    m_addSizes->setObjectName(QStringLiteral("Command2"));
    // Nothing to insert until a result brings insertions; finished decides again after each shown
    // result.
    m_addSizes->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_note, 1);
    buttons->addWidget(m_recheck);
    buttons->addWidget(m_addSizes);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    NameScrollBars(this);
    // Focus given to the window goes to the list, so the arrow keys and Enter work at once.
    setFocusProxy(m_list);

    connect(m_list, &QTreeWidget::itemActivated, this, &PageCheckForm::jumpTo);
    connect(m_recheck, &QPushButton::clicked, this, &PageCheckForm::check);
    connect(m_addSizes, &QPushButton::clicked, this, &PageCheckForm::addSizes);
    connect(&m_watcher, &QFutureWatcher<PageCheckResult>::finished, this, &PageCheckForm::finished);
    // Only a flag is set per keystroke: the text is compared once, when a result comes.
    connect(editor.srcBox(), &QPlainTextEdit::textChanged, this, [this] {
        // Changes made while the document carries this property do not count as edits and leave
        // the result current.
        if (m_editor.srcBox()->document()->property(kFormatPassProperty).toBool())
            return;
        // Both tests are needed: during a recheck the old result is still listed and goes stale by
        // the same keystroke that may outdate the running one.
        if (isChecking())
            m_changedWhileChecking = true;
        if (m_hasResult && !m_stale) {
            m_stale = true;
            showNote();
        }
    });

    SettingsStore &store = editor.settings();
    // An empty stored width means that no geometry was saved yet.
    SetOuterGeometry(
        this, store.value(SettingsKeys::kPageCheckSection, SettingsKeys::kStoredWidth, QString()).isEmpty()
                  ? kFirstGeometry
                  : StoredGeometry(store, SettingsKeys::kPageCheckSection));
}

// Destroying the watcher neither cancels the run nor waits for it, so a check under way finishes
// on its own after the form is gone.
PageCheckForm::~PageCheckForm()
{
    // The check holds copies of all it reads; its result has nowhere to go now.
    disconnect(&m_watcher, nullptr, this, nullptr);
}

// Asks the flag and not the watcher: once the run has ended, the future counts as finished
// although finished() has yet to take its result, and a check started in that gap would replace
// the future and lose it.
bool PageCheckForm::isChecking() const
{
    return m_checking;
}

void PageCheckForm::check()
{
    // Requests during a run merge: three calls leave one flag set and lead to one further run.
    if (isChecking()) {
        m_again = true;
        return;
    }
    start();
}

// Begins a run, from check or, for a repeated one, from finished with m_checking still true. The
// state is set before setFuture, so that finished finds it complete.
void PageCheckForm::start()
{
    m_checking = true;
    m_again = false;
    m_changedWhileChecking = false;
    m_runningText = m_editor.boxText();
    // Asked anew for each run, since the document may have been saved or renamed since the last
    // one. A missing callback counts as an unsaved document.
    const QString path = m_documentPath ? m_documentPath() : QString();
    m_runningWithoutFolder = path.isEmpty();
    m_recheck->setEnabled(false);
    m_addSizes->setEnabled(false);
    showNote();
    // The lambda captures copies and not this, so the worker touches neither the form nor the
    // editor. The folder snapshot is created inside it, so each run starts with a fresh one that
    // no other thread shares.
    m_watcher.setFuture(QtConcurrent::run([text = m_runningText, path, imageSize = m_imageSize] {
        FolderSnapshot folders;
        return CheckPage(text, path, folders, imageSize);
    }));
}

void PageCheckForm::finished()
{
    // The overtaken result is dropped unread. m_checking stays true, and a waiting
    // m_sizesAfterCheck is kept for the next run.
    if (m_again) {
        start();
        return;
    }
    // Cleared before showResult, because showNote would otherwise go on saying that the check is
    // running.
    m_checking = false;
    // The row number is kept, not the item, which showResult deletes. This holds the user's place
    // in the list after a recheck.
    const int keepRow = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : 0;
    m_result = m_watcher.result();
    const QString checkedText = std::exchange(m_runningText, QString());
    m_checkedWithoutFolder = m_runningWithoutFolder;
    m_hasResult = true;
    // The texts are compared only if a change was signalled. A character typed and deleted again
    // during the run leaves the result current.
    m_stale = m_changedWhileChecking && m_editor.boxText() != checkedText;
    showResult(keepRow);
    m_recheck->setEnabled(true);
    m_addSizes->setEnabled(!m_result.sizeInsertions.isEmpty());
    // Reset before applySizes, whose own check would otherwise apply sizes again when it finishes.
    // If the text changed during the run, the request lapses, as the offsets no longer fit.
    if (m_sizesAfterCheck) {
        m_sizesAfterCheck = false;
        if (!m_stale)
            applySizes();
    }
    // If applySizes has just started another check, receivers find isChecking() true here.
    emit checked();
}

void PageCheckForm::showResult(int keepRow)
{
    QList<QTreeWidgetItem *> rows;
    rows.reserve(m_result.findings.size());
    for (qsizetype i = 0; i < m_result.findings.size(); ++i) {
        const PageFinding &finding = m_result.findings[i];
        auto *row = new QTreeWidgetItem({QString::number(finding.line), QString::number(finding.column),
                                         FindingKindName(finding.kind), finding.message});
        row->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // The link back from a row to its finding, read by jumpTo; the index holds for the current
        // m_result only.
        row->setData(0, kFindingRole, qlonglong(i));
        rows.append(row);
    }
    m_list->clear();
    m_list->addTopLevelItems(rows);
    // With row 7 kept and five new rows, row 4 becomes current. The empty case is left out because
    // the clamp's upper bound would be -1, below its lower one. Making a row current does not
    // activate it, so the caret stays where it is.
    if (!rows.isEmpty())
        m_list->setCurrentItem(rows[std::clamp<int>(keepRow, 0, int(rows.size()) - 1)]);
    showNote();
}

// A running check hides everything else. Otherwise the count comes first, followed by the notes
// that apply, so an unsaved and since edited page shows three sentences in a row.
void PageCheckForm::showNote()
{
    if (isChecking()) {
        m_note->setText(kChecking);
        return;
    }
    if (!m_hasResult) {
        m_note->clear();
        return;
    }
    QStringList parts;
    parts << (m_result.findings.isEmpty() ? kNothing : kCount.arg(m_result.findings.size()));
    if (m_checkedWithoutFolder)
        parts << kWithoutFolder;
    if (m_stale)
        parts << kStale;
    m_note->setText(parts.join(u' '));
}

void PageCheckForm::jumpTo(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const qsizetype index = item->data(0, kFindingRole).toLongLong();
    if (index < 0 || index >= m_result.findings.size())
        return;
    const PageFinding &finding = m_result.findings[index];
    QPlainTextEdit *box = m_editor.srcBox();
    QTextCursor cursor = box->textCursor();
    // characterCount includes the final paragraph separator: a text of 10 characters counts 11,
    // and the last caret position is 10.
    if (!m_stale) {
        // The box's positions are the checked text's offsets while it is unchanged.
        cursor.setPosition(int(std::min<qsizetype>(finding.offset, box->document()->characterCount() - 1)));
    } else {
        // By line and column, so that a changed text still lands on the line.
        QTextBlock block = box->document()->findBlockByNumber(finding.line - 1);
        // The line is gone when the text has become shorter; the last line is the nearest place
        // left.
        if (!block.isValid())
            block = box->document()->lastBlock();
        // A block's length includes its separator. On a line cut down to 5 characters the length
        // is 6, so column 9 gives 8, clamped to 5, the end of the line.
        cursor.setPosition(block.position() + std::clamp(finding.column - 1, 0, block.length() - 1));
    }
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
    // The tool window is the active one at this point, so the box's window must be activated for
    // the box to receive keys.
    box->window()->activateWindow();
    box->setFocus(Qt::OtherFocusReason);
}

void PageCheckForm::addSizes()
{
    // The flag is set before check so that finished finds it. During a run, check also sets
    // m_again, so the sizes come from the run after the current one.
    if (isChecking() || m_stale) {
        m_sizesAfterCheck = true;
        check();
        return;
    }
    applySizes();
}

void PageCheckForm::applySizes()
{
    if (m_result.sizeInsertions.isEmpty())
        return;
    // All offsets refer to the checked text, so the edits are handed over together. Made one by
    // one, 12 characters inserted at 40 would shift a place at 90 to 102.
    QList<TextEdit> edits;
    edits.reserve(m_result.sizeInsertions.size());
    for (const TextInsertion &insertion : m_result.sizeInsertions)
        edits.append({insertion.offset, 0, insertion.text});
    m_editor.applyEdits(edits);
    // The insertions are used up and the listed places have moved, so a new result is needed.
    check();
}

void PageCheckForm::storeGeometry()
{
    SaveGeometry(this, m_editor.settings(), SettingsKeys::kPageCheckSection);
}

void PageCheckForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through closeEvent, so Esc stores the geometry too.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PageCheckForm::closeEvent(QCloseEvent *event)
{
    storeGeometry();
    QWidget::closeEvent(event);
}

// Runs on the checking thread by default, hence static and without any form state. An unreadable
// file, or a size with a zero side, gives no value. An image stored as 4000 by 3000 with a quarter
// turn comes back as 3000 by 4000; a turn of 270 degrees contains the same flag, a half turn does
// not.
std::optional<QSize> PageCheckForm::ImageFileSize(const QString &path)
{
    QImageReader reader(path);
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return std::nullopt;
    // A photograph taken upright on its side is shown turned, as the browser turns it.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    return size;
}
