#include "effect/ParamSetters.h"

#include <cmath>

#include "engine/HueSwatch.h"

namespace varnel {
namespace {

// True when the channels differ by more than the tolerance; a NaN counts as
// different, so a chip holding one is repaired.
bool differs(double current, float wanted, double tolerance) {
    return !(std::fabs(current - static_cast<double>(wanted)) <= tolerance);
}

}  // namespace

void setChipFromHue(OFX::RGBParam& chip, double hue) {
    const Float3 swatch = hueSwatchColor(static_cast<float>(hue));
    double r = 0.0, g = 0.0, b = 0.0;
    chip.getValue(r, g, b);
    constexpr double kTolerance = 0.002;
    if (differs(r, swatch.x, kTolerance) || differs(g, swatch.y, kTolerance) || differs(b, swatch.z, kTolerance))
        chip.setValue(swatch.x, swatch.y, swatch.z);
}

void setHueAngle(OFX::DoubleParam& angle, double newAngle, double time) {
    if (!std::isfinite(newAngle)) return;
    const double current = angle.getValueAtTime(time);
    const double turn = std::remainder(newAngle - current, 360.0);
    if (std::fabs(turn) <= 0.001) return;
    if (angle.getNumKeys() == 0)
        angle.setValue(newAngle);
    else if (std::isfinite(time))  // no key can sit at a time a host gave as NaN or infinite
        angle.setValueAtTime(time, newAngle);
}

void setStringIfChanged(OFX::StringParam& param, const std::string& text) {
    if (param.getValue() != text) param.setValue(text);
}

}  // namespace varnel
