/*
 * Connects the main window's palette with its swatch and the source box. A colour pointed at goes
 * through point into m_color and the swatch, then to the tool tip and clipboard; a click runs
 * pick, which writes m_color into the document. Either label may be null, and the steps that need
 * it are then skipped.
 */
#include "inkwell/palette/palettecontroller.h"

#include "inkwell/palette/palettepointer.h"
#include "inkwell/palette/palettepicture.h"

#include "inkwell/shell/sourceeditor.h"

#include "common/colorcode.h"
#include "common/widgets/colorvalue.h"
#include "common/datafolders.h"
#include "inkwell/palette/palettepick.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {
// image1's colour before anything is pointed at.
constexpr qint32 kInitialColor = 0xC0FFFF;
} // namespace

PaletteController::PaletteController(SourceEditor &editor, QLabel *pic1, QLabel *image1, QObject *parent)
    : QObject(parent), m_editor(editor), m_pic1(pic1), m_image1(image1), m_color(kInitialColor)
{
    // A picture of the user's own wins over the shipped one.
    const DataFolders folders = CurrentDataFolders();
    // Has to come before SharedPalettePicture is read for the pointer below. The shipped folder is
    // used when the user's holds no palette picture.
    SetSharedPalettePicture(
        LoadPalettePicture(FindPalettePictureFile(folders.user).isEmpty() ? folders.shipped : folders.user));
    if (m_image1) {
        m_image1->setAutoFillBackground(true);
        // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
        m_image1->installEventFilter(this);
    }
    // Gives the swatch and color() the same starting value. No pointer is connected yet, so the
    // clipboard is left alone.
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
        // pick uses m_pic1 without a null test, which holds because it is connected only inside
        // this branch.
        connect(m_pointer, &PalettePointer::clicked, this, &PaletteController::pick);
    }
}

void PaletteController::hidePalette()
{
    if (m_pic1 && m_pic1->isVisible())
        m_pic1->hide();
}

void PaletteController::showPalette()
{
    if (!m_pic1)
        return;
    // Brought above its sibling widgets, which could otherwise cover it.
    m_pic1->raise();
    m_pic1->show();
}

void PaletteController::point(qint32 color)
{
    m_color = color;
    if (!m_image1)
        return;
    SetBackgroundColor(m_image1, color);
}

void PaletteController::pick()
{
    m_pic1->hide();
    const HexColor hex = ColorToHex(m_color);
    // The three parts are joined without a "#": a pure red writes FF0000 in place of the
    // selection.
    m_editor.replaceSelection(hex.red + hex.green + hex.blue);
    m_editor.srcBox()->setFocus();
}

bool PaletteController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_image1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        m_image1->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
        showPalette();
    // The event is observed, not consumed, so image1 still handles it.
    return false;
}
