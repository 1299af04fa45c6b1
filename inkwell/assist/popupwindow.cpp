#include "inkwell/assist/popupwindow.h"

#include "inkwell/shell/sourceeditor.h"

#include "common/twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringListModel>
#include <QTextBlock>
#include <QTextCursor>

#include <cmath>

namespace {

QString plainLines(QString text)
{
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

// The code a key stands for in the popups: Backspace, Escape, Enter, a typed character, or
// 0 for keys that only move in the list.
char16_t popupKeyCode(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Escape:
        return kEscape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    default:
        break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString text = event->text();
    if (text.size() != 1 || text[0].unicode() < 32)
        return 0;
    return text[0].unicode();
}

} // namespace

qint64 SrcBoxText::caret() const
{
    return m_box->textCursor().selectionStart();
}

void SrcBoxText::select(qint64 start, qint64 length)
{
    const qint64 end = m_box->document()->characterCount() - 1;
    QTextCursor cursor = m_box->textCursor();
    cursor.setPosition(int(qBound<qint64>(0, start, end)));
    cursor.setPosition(int(qBound<qint64>(0, start + length, end)), QTextCursor::KeepAnchor);
    m_box->setTextCursor(cursor);
}

QString SrcBoxText::selectedText() const
{
    return plainLines(m_box->textCursor().selectedText());
}

void SrcBoxText::replaceSelection(const QString &text)
{
    if (text.isEmpty()) {
        QTextCursor cursor = m_box->textCursor();
        cursor.removeSelectedText();
        m_box->setTextCursor(cursor);
    } else {
        ReplaceBoxSelection(m_box, text);
    }
    m_box->ensureCursorVisible();
}

QString SrcBoxText::textBeforeCaret(qsizetype length) const
{
    return BoxTextBeforeCaret(m_box, length);
}

double SrcBoxFontPoints(const QPlainTextEdit *box)
{
    const QFont font = box->font();
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() * 72.0 / box->logicalDpiY();
}

QFont PopupFont(const QStringList &families, double points)
{
    QFont font;
    font.setFamilies(families + QStringList{QStringLiteral("sans-serif")});
    font.setPointSizeF(points);
    return font;
}

QPointF ScreenTwipsPerPixel(const QWidget *widget)
{
    const QScreen *screen = widget->screen();
    if (!screen)
        return {15.0, 15.0};
    return {TwipsPerPixel(screen->logicalDotsPerInchX()), TwipsPerPixel(screen->logicalDotsPerInchY())};
}

CompletionPopupWindow::CompletionPopupWindow(PopupKind kind, QPlainTextEdit *box, QWidget *owner,
                                             QSize designSize, const QFont &listFont)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), m_box(box),
      m_state(kind), m_entries(new QStringListModel(this)), m_list(new QListView(this)), m_text(box),
      m_designSize(designSize)
{
    m_list->setObjectName(QStringLiteral("List1"));
    // A model over the entries, not an item for each: a list of hundreds of thousands fills at
    // once. The entries are only read.
    m_list->setModel(m_entries);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFont(listFont);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    // The selected entry is kept as the fourth visible row instead of merely visible.
    m_list->setAutoScroll(false);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    const QPointF twips = ScreenTwipsPerPixel(box);
    resize(qRound(designSize.width() / twips.x()), qRound(designSize.height() / twips.y()));
    m_list->setGeometry(rect());
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_syncing)
                    return;
                m_state.setSelected(current.isValid() ? current.row() : -1);
                // A click leaves the list where it is, so that the second click of a double-click
                // lands on the entry the first one selected.
                if (!m_clicking)
                    keepSelectedAsFourthRow();
            });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            choose();
    });
}

void CompletionPopupWindow::setEntries(const QStringList &entries)
{
    m_state.setEntries(entries);
    m_syncing = true;
    m_entries->setStringList(m_state.entries());
    m_syncing = false;
    showSelection();
}

void CompletionPopupWindow::showSelection()
{
    m_syncing = true;
    if (m_state.selected() < 0)
        m_list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    else
        m_list->selectionModel()->setCurrentIndex(m_entries->index(m_state.selected()),
                                                  QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
    keepSelectedAsFourthRow();
}

void CompletionPopupWindow::keepSelectedAsFourthRow()
{
    // Scrolling to a row lays out a refilled list first, so that the scroll range is there.
    if (m_entries->rowCount() > 0)
        m_list->scrollTo(m_entries->index(m_state.topRow()), QAbstractItemView::PositionAtTop);
}

void CompletionPopupWindow::openAt(CaretScreenPos caret)
{
    const double points = SrcBoxFontPoints(m_box);
    const QPointF twips = ScreenTwipsPerPixel(m_box);

    // The list takes the source box's font size and keeps its height, cut to whole rows.
    QFont font = m_list->font();
    if (points > 0)
        font.setPointSizeF(points);
    m_list->setFont(font);
    const int frame = m_list->frameWidth() * 2;
    const int rowHeight =
        qMax(1, m_entries->rowCount() > 0 ? m_list->sizeHintForRow(0) : QFontMetrics(font).height());
    const int designHeight = qRound(m_designSize.height() / twips.y());
    const int rows = qMax(1, (designHeight - frame) / rowHeight);
    const int height = rows * rowHeight + frame;
    resize(width(), height);
    m_list->setGeometry(0, 0, width(), height);

    const QScreen *screen = m_box->screen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const qint32 screenBottom = qRound((screenRect.y() + screenRect.height()) * twips.y());
    m_position = PopupPlacement(caret, points, qRound(height * twips.y()), screenBottom);
    move(qRound(m_position.x() / twips.x()), qRound(m_position.y() / twips.y()));

    m_state.open(m_text.caret());
    // A double-click that chose and hid the popup may not have seen its release.
    m_clicking = false;
    show();
    raise();
    m_list->setFocus(Qt::PopupFocusReason);
    showSelection();
}

void CompletionPopupWindow::choose()
{
    m_state.choose(m_text);
    hide();
}

bool CompletionPopupWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport()) {
        // Seen before the list acts on the button, so that the selection it makes knows.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_clicking = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            m_clicking = false;
        return QWidget::eventFilter(watched, event);
    }
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const char16_t code = popupKeyCode(key);
    if (code == 0) {
        // Arrows and page keys move in the list; Tab goes nowhere.
        return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    }
    const PopupKeyResult result = m_state.typeKey(code, m_text);
    showSelection();
    if (result.hide)
        hide();
    if (result.sendEquals)
        emit equalsChosen();
    return true;
}

void CompletionPopupWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Typing goes on in the source box.
    if (m_box->window()->isActiveWindow() || !QApplication::activePopupWidget())
        m_box->setFocus(Qt::PopupFocusReason);
}
