#pragma once
// One helper per kind of parameter, so every parameter of a kind gets the
// same properties and the description states only what differs. Each
// defines the parameter in the effect descriptor, parents it to a group and
// adds it to the page.
#include <initializer_list>
#include <string>

#include "ofxsImageEffect.h"

namespace varnel {

struct ParamPlace {
    OFX::ImageEffectDescriptor& desc;
    OFX::PageParamDescriptor& page;
    const OFX::GroupParamDescriptor& parent;
};

// Choices never animate; only inspectorView neither re-renders nor undoes.
void addChoice(const ParamPlace& place, const std::string& name, const std::string& label, const std::string& hint,
               int defaultOption, std::initializer_list<const char*> options);

// The push button editCurve.
void addEditCurveButton(const ParamPlace& place);

// A colour chip showing a hue; not saved, not re-rendering, not undoable.
void addHueChip(const ParamPlace& place, const std::string& name, const std::string& label, float hueDegrees);

// An animated slider whose display range is its range.
void addDouble(const ParamPlace& place, const std::string& name, const std::string& label, const std::string& hint,
               double defaultValue, double minimum, double maximum, double increment, int digits);

// A push button that opens the source preview.
void addSampleButton(const ParamPlace& place, const std::string& name, const std::string& label);

// A read-only status line; no hint, not saved, not re-rendering, not undoable.
void addStatusString(const ParamPlace& place, const std::string& name, const std::string& label,
                     const std::string& defaultText);

// An animated switch.
void addBoolean(const ParamPlace& place, const std::string& name, const std::string& label, const std::string& hint,
                bool defaultValue);

}  // namespace varnel
