/*
 * Computes window positions on copies of the geometries passed in, so the caller's own stay as
 * they were and only the returned pair carries the result.
 */
#include "inkwell/shell/windowarrangement.h"

#include "common/numerictext.h"

Arrangement ArrangeTopBottom(qint32, qint32 screenHeight, WindowGeometry main, WindowGeometry preview)
{
    const qint32 half = RoundToInt32(screenHeight / 2.0).value_or(0);
    preview.left = main.left;
    main.top = 0;
    preview.top = half;
    main.height = half;
    preview.height = half;
    return {main, preview};
}

Arrangement ArrangeSideBySide(qint32 screenWidth, qint32, WindowGeometry main, WindowGeometry preview)
{
    preview.top = main.top;
    preview.left = screenWidth - preview.width;
    main.left = preview.left - main.width;
    // On a screen 1000 wide, a preview of 400 and a main window of 700 give a left of -100, so
    // left becomes 0 and the width 600.
    if (main.left < 0) {
        main.left = 0;
        main.width = preview.left;
    }
    return {main, preview};
}

Arrangement ArrangeOverlap(WindowGeometry main, WindowGeometry preview)
{
    preview.top = main.top + 300;
    preview.left = main.left + 300;
    return {main, preview};
}
