/*
 * Fills the shortcut list and drives its popping out and shrinking from an event filter. The mouse
 * widens the list and gives it the focus; losing that focus narrows it again, so the focus is what
 * ends the wide state. The same filter watches the source box, whose gaining the focus sends the
 * list behind its siblings.
 */
#include "shortcutlist.h"

#include "common/widgets/placement.h"

#include <QEvent>
#include <QListWidget>

#include <cmath>

namespace {

constexpr qint32 kWideTwips = 3400;
constexpr qint32 kNarrowTwips = 250;
// &H00E0FFFF: light yellow.
const QColor kBackColor(0xFF, 0xFF, 0xE0);

int pixels(const QWidget *widget, qint32 twips)
{
    // Scaled by the top-level window, so the width set in widen and the width tested in
    // eventFilter agree.
    return PixelsOfTwips(widget->window(), twips);
}

} // namespace

QStringList ShortcutListRows()
{
    return {
        QStringLiteral("                  Short Cut Key"),
        QStringLiteral("   ColorPic  PreView  FontStyl    Copy     "),
        QStringLiteral("     F4          F5         F3         Ctl+C    "),
        QStringLiteral("   Return      Cut        Select       Pest"),
        QStringLiteral("   Ctl+Z      Ctl+X    Shft+Curs   Ctl+V"),
    };
}

ShortcutListController::ShortcutListController(QListWidget *list1, QWidget *srcBox)
    : QObject(list1), m_list(list1), m_box(srcBox)
{
    m_list->clear();
    m_list->addItems(ShortcutListRows());
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, kBackColor);
    m_list->setPalette(palette);
    m_list->setAutoFillBackground(true);
    m_list->setMouseTracking(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both are watched because mouse events arrive at the viewport, while focus and key events
    // arrive at the list itself.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    if (m_box)
        m_box->installEventFilter(this);
}

bool ShortcutListController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        if (event->type() == QEvent::FocusIn)
            m_list->lower();
        return false;
    }
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        // Mouse moves come in a stream; a list that is already wide and focused is left alone.
        if (!m_list->hasFocus() || m_list->width() != pixels(m_list, kWideTwips))
            widen();
        break;
    case QEvent::FocusOut:
        if (watched == m_list)
            narrow();
        break;
    case QEvent::KeyPress:
        if (watched == m_list && m_box) {
            // The key is used up here: it moves the focus but types nothing into the box.
            m_box->setFocus(Qt::OtherFocusReason);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void ShortcutListController::widen()
{
    m_list->raise();
    m_list->resize(pixels(m_list, kWideTwips), m_list->height());
    m_list->setCurrentRow(0);
    // Without the focus there would be no FocusOut later, and the list would stay wide.
    m_list->setFocus(Qt::MouseFocusReason);
}

void ShortcutListController::narrow()
{
    m_list->setCurrentRow(0);
    m_list->resize(pixels(m_list, kNarrowTwips), m_list->height());
}
