#pragma once
// Every parameter a build defines, in definition order, with the properties
// the host must receive, written out from the product's parameter layout.
#include <string>
#include <vector>

#include "effect/EffectBuild.h"

namespace varnel {
namespace expected {

struct Param {
    std::string name;
    std::string type;    // kOfxParamType...
    std::string parent;  // empty at the top level
    std::string label;
    std::string hint;
    std::vector<double> defaultValue;                // numeric types: one value, three for a chip
    float chipHue = 0;                               // chips: the hue whose swatch is the default
    std::string defaultText;                         // strings
    std::vector<std::string> options;                // choices
    double minimum = 0, maximum = 0, increment = 0;  // doubles
    int digits = 0;
    bool animates = false;
    bool persistent = true;
    bool evaluateOnChange = true;
    bool canUndo = true;
    bool secret = false;
    bool open = true;  // groups
};

std::vector<Param> layout(EffectBuild build);

}  // namespace expected
}  // namespace varnel
