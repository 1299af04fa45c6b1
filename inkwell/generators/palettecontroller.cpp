/*
 * Runs the main window's palette: a menu command or a click on image1 shows it, pointing copies
 * the colour's code to the clipboard, and a click writes its hex digits into the source box.
 * m_color carries the colour from point to pick. If pic1, image1 or the command is not found, the
 * parts that need it are left out.
 */
#include "palettecontroller.h"

#include "palettecontrol.h"
#include "palettepicture.h"

#include "inkwell/shell/q2vmain.h"

#include "common/colorcode.h"
#include "common/widgets/colorvalue.h"
#include "common/programfolder.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {
const QString kColPicCommand = QStringLiteral("mnColPic");
// image1's colour before anything is pointed at.
constexpr qint32 kInitialColor = 0xC0FFFF;
} // namespace

PaletteController::PaletteController(Q2Vmain &window)
    : QObject(&window), m_window(window), m_color(kInitialColor)
{
    // Must come before the pointer below is built, which takes its picture from the shared one.
    SetSharedPalettePicture(LoadPalettePicture(ProgramFolder()));
    m_pic1 = window.findChild<QLabel *>(QStringLiteral("pic1"));
    m_image1 = window.findChild<QLabel *>(QStringLiteral("image1"));
    if (m_image1) {
        m_image1->setAutoFillBackground(true);
        m_image1->installEventFilter(this);
    }
    point(kInitialColor);
    if (m_pic1) {
        m_pic1->hide();
        m_pointer = new PalettePointer(m_pic1, SharedPalettePicture());
        connect(m_pointer, &PalettePointer::colorPointed, this, [this](qint32 color) {
            point(color);
            // The clipboard and tool tip follow the pointer, not the press.
            const QString code = ColorCode(color);
            m_pic1->setToolTip(code);
            QGuiApplication::clipboard()->setText(code);
        });
        // A press inside the picture sends colorPointed first, so m_color already holds the
        // clicked colour when pick runs.
        connect(m_pointer, &PalettePointer::clicked, this, &PaletteController::pick);
    }
    if (QAction *command = window.action(kColPicCommand)) {
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, &PaletteController::showPalette);
    }
    // Escape closes the palette without inserting anything; the clipboard keeps the last code
    // pointed at.
    connect(&window, &Q2Vmain::windowKeyPressed, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape && m_pic1 && m_pic1->isVisible())
            m_pic1->hide();
    });
}

void PaletteController::showPalette()
{
    if (!m_pic1)
        return;
    m_pic1->raise();
    m_pic1->show();
}

void PaletteController::point(qint32 color)
{
    m_color = color;
    if (!m_image1)
        return;
    QPalette palette = m_image1->palette();
    palette.setColor(QPalette::Window, ColorOfValue(color));
    m_image1->setPalette(palette);
}

// Reached only through the pointer's signal, which exists only with m_pic1, so the label needs no
// null test here.
void PaletteController::pick()
{
    m_pic1->hide();
    const HexColor hex = ColorToHex(m_color);
    QPlainTextEdit *box = m_window.srcBox();
    // Typed into the box like any edit, so the document's change handling marks it modified.
    QTextCursor cursor = box->textCursor();
    // The parts go in as red, green, blue: &HC0FFFF has red FF, green FF and blue C0. Selected
    // text is replaced.
    cursor.insertText(hex.red + hex.green + hex.blue);
    box->setTextCursor(cursor);
    box->setFocus();
}

bool PaletteController::eventFilter(QObject *watched, QEvent *event)
{
    // The event type is tested first, since the casts hold only for a mouse event.
    if (watched == m_image1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        m_image1->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        showPalette();
    return false;
}
