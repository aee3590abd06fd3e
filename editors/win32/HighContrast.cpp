/*
 * Asks SystemParametersInfoW for the high-contrast flags; a failed call counts as high contrast
 * being off.
 */
#include "editors/win32/HighContrast.h"

#include "editors/win32/Win32.h"

namespace varnel {

bool systemHighContrastOn() {
    HIGHCONTRASTW contrast = {};
    contrast.cbSize = sizeof(contrast);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace varnel
