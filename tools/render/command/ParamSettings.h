#pragma once
// Parameters of an effect as the command line names them: turning
// "name=value" texts into parameter values, and listing what can be set.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/Effect.h"
#include "host/ParamValue.h"

namespace varnel::render {

// The builds of the plug-in other than the effect's that have a parameter
// of that name, by name.
using BuildsWithParam = std::function<std::vector<std::string>(const std::string& name)>;

// The value for that parameter of the effect, from the text the user gave,
// in the units the inspector shows: decimal numbers, a choice by label or
// index, a switch as on/off. Throws std::invalid_argument with a message for
// the user: unknown name (with the other builds that have it, as
// otherBuilds says, or else the nearest names), a parameter that holds no
// value or only shows a text the plug-in writes, a text of the wrong type, a
// number outside the parameter's range.
host::ParamValue parseParamSetting(host::Effect& effect, const std::string& name, const std::string& text,
                                   const BuildsWithParam& otherBuilds = {});

// One line per parameter that holds a value: name, type, default, range or
// options, label and group, each written as --set takes it.
void listParams(host::Effect& effect, std::ostream& out);

// A value as --set takes it and --list shows it: a choice by its label in
// quotes, a switch as on/off, numbers in their shortest decimals.
std::string settingText(host::Param& param, const host::ParamValue& value);

// A string parameter that only shows a text the plug-in writes (a status
// line, the version text).
bool isReadOnlyText(host::Param& param);

}  // namespace varnel::render
