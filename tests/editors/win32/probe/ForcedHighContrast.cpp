// Test bundles with the high-contrast palette: Wine cannot switch the
// system's high contrast on, so these report it on.
#include "editors/win32/HighContrast.h"

namespace varnel {

bool systemHighContrastOn() { return true; }

}  // namespace varnel
