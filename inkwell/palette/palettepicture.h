#pragma once

#include <QImage>
#include <QString>

// The built-in palette picture: a 180 x 180 colour chart of 4 x 4 tiles, 45 pixels each, every
// tile a gradient from pale to full colour across and from light to dark downwards.
QImage BuiltInPalettePicture();

// The picture of "BASEPATERN.BMP" (any letter case) in folder, read by its content, so that
// a picture of another format under that name serves too; the built-in picture when there is
// no such file or it cannot be read.
QImage LoadPalettePicture(const QString &folder);

// The palette picture every window shows: the built-in one until the main window sets its own
// at start. Palette controls take a copy when they are made.
QImage SharedPalettePicture();
void SetSharedPalettePicture(const QImage &picture);
