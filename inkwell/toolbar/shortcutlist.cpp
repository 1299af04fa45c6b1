#include "inkwell/toolbar/shortcutlist.h"

#include "common/widgets/placement.h"

#include <QEvent>
#include <QListWidget>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint32 kWideTwips = 3400;
constexpr qint32 kNarrowTwips = 250;
// &H00E0FFFF: light yellow.
const QColor kBackColor(0xFF, 0xFF, 0xE0);
const QString kListName = QStringLiteral("ショートカットキー");
// The smallest the rows' font becomes to fit the popped-out width.
constexpr double kSmallestPoints = 6;
constexpr double kPointStep = 0.5;

int pixels(const QWidget *widget, qint32 twips)
{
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
    // Should a row still not fit, it is cut at the edge rather than shortened with "…".
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setAccessibleName(kListName);
    m_font = m_list->font();
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    if (m_box)
        m_box->installEventFilter(this);
    fitRows();
}

bool ShortcutListController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        if (event->type() == QEvent::FocusIn)
            m_list->lower();
        return false;
    }
    switch (event->type()) {
    case QEvent::FontChange:
        // A font given from outside becomes the one the rows start from.
        if (watched == m_list && !m_fitting)
            m_font = m_list->font();
        [[fallthrough]];
    case QEvent::Polish:
    case QEvent::StyleChange:
        if (watched == m_list && !m_fitting)
            fitRows();
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        if (!m_list->hasFocus() || m_list->width() != pixels(m_list, kWideTwips))
            widen();
        break;
    case QEvent::FocusOut:
        if (watched == m_list)
            narrow();
        break;
    case QEvent::KeyPress:
        if (watched == m_list && m_box) {
            m_box->setFocus(Qt::OtherFocusReason);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void ShortcutListController::fitRows()
{
    m_fitting = true;
    // The popped-out width is fixed; a font whose rows would not fit there is made smaller
    // until the longest row does. The item view gives each row a text margin on both sides.
    const int margins = 2 * (m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1);
    const int room = pixels(m_list, kWideTwips) - 2 * m_list->frameWidth() - margins;
    QFont font = m_font;
    const bool points = font.pointSizeF() > 0;
    for (;;) {
        const QFontMetrics metrics(font);
        int widest = 0;
        for (int row = 0; row < m_list->count(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(m_list->item(row)->text()));
        const double size = points ? font.pointSizeF() : font.pixelSize();
        const double smallest =
            points ? kSmallestPoints : PixelsOfTwips(m_list->window(), kSmallestPoints * 20);
        if (widest <= room || size <= smallest)
            break;
        if (points)
            font.setPointSizeF(std::max(smallest, size - kPointStep));
        else
            font.setPixelSize(int(std::max(smallest, size - 1)));
    }
    if (font != m_list->font())
        m_list->setFont(font);

    // The height holds every row in that font.
    int rows = 0;
    for (int row = 0; row < m_list->count(); ++row)
        rows += std::max(0, m_list->sizeHintForRow(row));
    const int height = rows + 2 * m_list->frameWidth();
    if (height != m_list->height()) {
        // The list grows upwards: its bottom stays in the window's bottom left corner.
        const QRect was = m_list->geometry();
        m_list->setGeometry(was.x(), was.y() + was.height() - height, was.width(), height);
    }
    m_fitting = false;
}

void ShortcutListController::widen()
{
    m_list->raise();
    m_list->resize(pixels(m_list, kWideTwips), m_list->height());
    m_list->setCurrentRow(0);
    m_list->setFocus(Qt::MouseFocusReason);
}

void ShortcutListController::narrow()
{
    m_list->setCurrentRow(0);
    m_list->resize(pixels(m_list, kNarrowTwips), m_list->height());
}
