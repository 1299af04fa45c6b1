#pragma once

class QIcon;

// The 16 x 16 picture of a toolbar button (by index); a null icon for places without one.
QIcon ToolbarPicture(int index);
