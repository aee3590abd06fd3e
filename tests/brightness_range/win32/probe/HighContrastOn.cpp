// The system's high-contrast mode as switched on, for a probe bundle: Wine
// cannot switch it on, so the editors' high-contrast painting is tested this way.
#include "editors/win32/HighContrast.h"

namespace varnel {

bool systemHighContrastOn() { return true; }

}  // namespace varnel
