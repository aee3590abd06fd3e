#pragma once
// Whether the system's high-contrast mode is on. Kept in a file of its own:
// Wine cannot switch high contrast on, so test bundles replace this file.

namespace varnel {

bool systemHighContrastOn();

}  // namespace varnel
