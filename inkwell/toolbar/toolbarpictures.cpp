// The toolbar's pictures, drawn here at 16 x 16 so that the program ships no image files.
#include "inkwell/toolbar/toolbarpictures.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor kInk(40, 40, 60);
const QColor kPaper(255, 255, 255);
const QColor kFolder(230, 190, 80);
const QColor kBlue(50, 100, 200);

// A sheet of paper with a folded top right corner.
void drawPage(QPainter &p, int x, int y, int w, int h)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 4, y);
    path.lineTo(x + w, y + 4);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(x + w - 4, y, x + w - 4, y + 4);
    p.drawLine(x + w - 4, y + 4, x + w, y + 4);
}

void drawLines(QPainter &p, int x, int y, int w, int count, int step = 2)
{
    p.setPen(QColor(120, 120, 140));
    for (int i = 0; i < count; ++i)
        p.drawLine(x, y + i * step, x + w, y + i * step);
}

void paint(QPainter &p, int index)
{
    switch (index) {
    case 1: // new: a blank page with a star
        drawPage(p, 3, 1, 10, 14);
        p.setPen(QPen(QColor(230, 160, 0), 1));
        p.drawLine(10, 9, 14, 13);
        p.drawLine(14, 9, 10, 13);
        p.drawLine(12, 8, 12, 14);
        break;
    case 2: // open: a folder
        p.setPen(kInk);
        p.setBrush(kFolder);
        p.drawRect(1, 4, 13, 10);
        p.drawRect(1, 3, 5, 1);
        p.setBrush(QColor(250, 220, 120));
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 14), QPoint(1, 14)}));
        break;
    case 3: // save: a diskette
        p.setPen(kInk);
        p.setBrush(kBlue);
        p.drawRect(1, 1, 13, 13);
        p.setBrush(kPaper);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(4, 9, 7, 5);
        break;
    case 5: // copy: two pages
        drawPage(p, 1, 1, 8, 10);
        drawPage(p, 6, 5, 8, 10);
        drawLines(p, 8, 9, 4, 3);
        break;
    case 6: { // cut: scissors
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kInk, 1.2));
        p.drawLine(QPointF(5, 1), QPointF(10, 10));
        p.drawLine(QPointF(11, 1), QPointF(6, 10));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 40, 40), 1.5));
        p.drawEllipse(QPointF(4.5, 12.5), 2.5, 2.5);
        p.drawEllipse(QPointF(11.5, 12.5), 2.5, 2.5);
        break;
    }
    case 7: // paste: a clipboard with a page
        p.setPen(kInk);
        p.setBrush(QColor(170, 120, 60));
        p.drawRect(1, 2, 10, 13);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(3, 1, 6, 3);
        drawPage(p, 7, 6, 8, 9);
        drawLines(p, 9, 10, 4, 2, 2);
        break;
    case 10: // table: a grid
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawRect(1, 2, 14, 12);
        p.fillRect(2, 3, 13, 3, QColor(150, 180, 230));
        p.drawLine(1, 6, 15, 6);
        p.drawLine(1, 10, 15, 10);
        p.drawLine(6, 2, 6, 14);
        p.drawLine(11, 2, 11, 14);
        break;
    case 11: // framed text: text lines inside a double frame
        p.setPen(QColor(30, 130, 60));
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 1, 15, 14);
        p.drawRect(2, 3, 11, 10);
        drawLines(p, 4, 5, 7, 4, 2);
        break;
    case 12: { // font decoration: a coloured capital A
        QFont font = p.font();
        font.setPixelSize(14);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(200, 30, 30));
        p.drawText(QRect(0, 0, 16, 14), Qt::AlignCenter, QStringLiteral("A"));
        p.fillRect(2, 14, 12, 2, kBlue);
        break;
    }
    case 13: // vertical writing: columns of text read from right to left
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawRect(1, 1, 14, 14);
        p.setPen(QPen(kInk, 1));
        p.drawLine(12, 3, 12, 13);
        p.drawLine(9, 3, 9, 11);
        p.drawLine(6, 3, 6, 13);
        p.setPen(QColor(200, 30, 30));
        p.drawLine(3, 3, 3, 8);
        break;
    case 14: // colour code: four colour patches
        p.setPen(kInk);
        p.fillRect(1, 1, 7, 7, QColor(230, 40, 40));
        p.fillRect(8, 1, 7, 7, QColor(40, 180, 60));
        p.fillRect(1, 8, 7, 7, QColor(40, 80, 230));
        p.fillRect(8, 8, 7, 7, QColor(240, 210, 40));
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 1, 14, 14);
        break;
    case 17: // view: an eye
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(8, 8), 7, 4.5);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(8, 8), 2.8, 2.8);
        break;
    case 20: // quit: an open door
        p.setPen(kInk);
        p.setBrush(QColor(150, 100, 60));
        p.drawRect(3, 1, 9, 14);
        p.setBrush(QColor(200, 150, 90));
        p.drawPolygon(QPolygon({QPoint(3, 1), QPoint(8, 3), QPoint(8, 15), QPoint(3, 15)}));
        p.drawPoint(7, 9);
        break;
    default: // blanks: an empty picture of the same size
        break;
    }
}

} // namespace

QIcon ToolbarPicture(int index)
{
    if (index < 1 || index > 20 || index == 4 || index == 9 || index == 16 || index == 19)
        return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(painter, index);
    painter.end();
    return QIcon(pixmap);
}
