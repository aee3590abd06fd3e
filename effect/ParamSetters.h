#pragma once
// The effect's own writes of parameter values. Each writes only when the
// value really changes: every write becomes an undo step and comes back from
// the host as an instance-changed action (reason: plug-in edit).
#include <string>

#include "ofxsParam.h"

namespace varnel {

// Sets the chip to the swatch colour of the hue when a channel differs by
// more than 0.002.
void setChipFromHue(OFX::RGBParam& chip, double hue);

// Writes the angle when it differs by more than 0.001 degrees modulo 360 (0
// and 360 are the same angle): a plain value when the parameter has no keys,
// else a key at the time. A non-finite angle is never written, nor a key at
// a time that is not finite.
void setHueAngle(OFX::DoubleParam& angle, double newAngle, double time);

// Sets the text when its length or bytes differ from the current one.
void setStringIfChanged(OFX::StringParam& param, const std::string& text);

}  // namespace varnel
