#include "inkwell/display/invisiblemarks.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

enum class Mark { None, IdeographicSpace, NoBreakSpace, ZeroWidth, Tab };

Mark markOf(char16_t c)
{
    switch (c) {
    case u'\u3000':
        return Mark::IdeographicSpace;
    case u'\u00A0':
        return Mark::NoBreakSpace;
    case u'\u200B':
    case u'\u200C':
    case u'\u200D':
    case u'\u2060':
    case u'\uFEFF':
        return Mark::ZeroWidth;
    case u'\t':
        return Mark::Tab;
    default:
        return Mark::None;
    }
}

struct MarkColours
{
    QColor faint;
    QColor bar;
};

// Faint marks lie between the background and black (on a light background) or white (on a
// dark one); the bar of a zero-width character is a strong pink of a lightness that reads.
MarkColours coloursOn(const QColor &background)
{
    const bool dark = background.lightnessF() < 0.5;
    const qreal towards = dark ? 1.0 : 0.0;
    constexpr qreal kShare = 0.45;
    const auto mix = [&](qreal from) { return from + (towards - from) * kShare; };
    const QColor faint = QColor::fromRgbF(float(mix(background.redF())), float(mix(background.greenF())),
                                          float(mix(background.blueF())));
    return {faint, dark ? QColor(255, 128, 176) : QColor(214, 36, 110)};
}

// A block longer than this is read a character at a time, so that a page of one long line is
// not copied for each paint.
constexpr int kLongBlock = 4096;

class MarksLayer : public QWidget
{
public:
    explicit MarksLayer(QPlainTextEdit *box) : QWidget(box->viewport()), m_box(box)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(box->viewport()->rect());
    }

protected:
    // The box scrolls its viewport with everything in it; the layer stays where the text is shown.
    void moveEvent(QMoveEvent *) override
    {
        if (pos() != QPoint(0, 0))
            move(0, 0);
    }

    void paintEvent(QPaintEvent *event) override
    {
        const QRect area = event->rect();
        QPainter painter(this);
        m_colours = coloursOn(m_box->viewport()->palette().color(QPalette::Base));
        const QAbstractTextDocumentLayout *documentLayout = m_box->document()->documentLayout();
        QTextBlock block = m_box->cursorForPosition(QPoint(0, area.top())).block();
        // Where the box shows the first block: its caret rectangle at the block's start, less
        // where that caret stands in the block's own layout. The blocks below follow at their
        // heights, as the box lays them out.
        QPointF origin;
        bool placed = false;
        for (; block.isValid(); block = block.next()) {
            const QTextLayout *layout = block.layout();
            if (!placed && block.isVisible() && layout && layout->lineCount() > 0) {
                const QTextLine first = layout->lineAt(0);
                const QRect caret = m_box->cursorRect(QTextCursor(block));
                origin = QPointF(caret.left() - first.cursorToX(first.textStart()), caret.top() - first.y());
                placed = true;
            }
            if (!placed)
                continue;
            if (origin.y() > area.bottom())
                break;
            const QString text = block.length() <= kLongBlock ? block.text() : QString();
            for (int i = 0; block.isVisible() && i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                const qreal top = origin.y() + line.y();
                if (top > area.bottom())
                    break;
                if (top + line.height() >= area.top())
                    paintLine(painter, block, text, line, origin, area);
            }
            origin.ry() += documentLayout->blockBoundingRect(block).height();
        }
    }

private:
    void paintLine(QPainter &painter, const QTextBlock &block, const QString &text, const QTextLine &line,
                   QPointF origin, const QRect &area)
    {
        const int start = line.textStart();
        const int end = start + line.textLength();
        // Only the part of the line in view.
        const int from = std::max(start, line.xToCursor(area.left() - origin.x()) - 1);
        const int to = std::min(end, line.xToCursor(area.right() - origin.x()) + 1);
        const QTextDocument *document = block.document();
        for (int i = from; i < to; ++i) {
            const char16_t c =
                text.isNull() ? document->characterAt(block.position() + i).unicode() : text[i].unicode();
            const Mark mark = markOf(c);
            if (mark == Mark::None)
                continue;
            // A byte-order mark that starts the page is no stray character.
            if (c == u'\uFEFF' && block.position() + i == 0)
                continue;
            const qreal left = origin.x() + line.cursorToX(i);
            const qreal right = origin.x() + line.cursorToX(i + 1);
            paintMark(painter, mark, QRectF(left, origin.y() + line.y(), right - left, line.height()),
                      line.ascent());
        }
    }

    // Draws mark in the cell of its character; ascent is the line's height above its baseline.
    void paintMark(QPainter &painter, Mark mark, const QRectF &cell, qreal ascent) const
    {
        const qreal middle = std::round(cell.center().y()) + 0.5;
        switch (mark) {
        case Mark::IdeographicSpace: {
            const qreal side = std::round(std::min(cell.width(), ascent) * 0.7);
            const qreal left = std::round(cell.left() + (cell.width() - side) / 2) + 0.5;
            const qreal top = std::round(cell.center().y() - side / 2) + 0.5;
            painter.setPen(QPen(m_colours.faint, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(left, top, side - 1, side - 1));
            break;
        }
        case Mark::NoBreakSpace: {
            const qreal x = std::round(cell.center().x() - 1);
            const qreal y = std::round(cell.top() + ascent + 1);
            painter.fillRect(QRectF(x, y, 2, 2), m_colours.faint);
            break;
        }
        case Mark::ZeroWidth:
            painter.fillRect(QRectF(std::round(cell.left()) - 1, cell.top() + 1, 2, cell.height() - 2),
                             m_colours.bar);
            break;
        case Mark::Tab: {
            const qreal left = std::round(cell.left()) + 2.5;
            const qreal tip = std::round(cell.right()) - 2.5;
            if (tip - left < 4)
                break;
            const qreal head = std::min<qreal>(3, tip - left);
            painter.setPen(QPen(m_colours.faint, 1));
            painter.drawLine(QPointF(left, middle), QPointF(tip, middle));
            painter.drawLine(QPointF(tip - head, middle - head), QPointF(tip, middle));
            painter.drawLine(QPointF(tip - head, middle + head), QPointF(tip, middle));
            break;
        }
        case Mark::None:
            break;
        }
    }

    QPlainTextEdit *m_box;
    MarkColours m_colours;
};

} // namespace

InvisibleMarks::InvisibleMarks(QPlainTextEdit *box) : QObject(box), m_box(box), m_layer(new MarksLayer(box))
{
    m_layer->hide();
    box->viewport()->installEventFilter(this);
}

void InvisibleMarks::setEnabled(bool on)
{
    m_enabled = on;
    if (!m_layer)
        return;
    m_layer->setGeometry(m_box->viewport()->rect());
    m_layer->setVisible(on);
    m_box->viewport()->update();
}

bool InvisibleMarks::eventFilter(QObject *watched, QEvent *event)
{
    if (m_layer && watched == m_box->viewport() && event->type() == QEvent::Resize)
        m_layer->setGeometry(m_box->viewport()->rect());
    return QObject::eventFilter(watched, event);
}
