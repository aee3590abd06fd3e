/*
 * Converts command-line name=value texts into host parameter values and writes the --list table.
 * parseParamSetting first checks the name, falling back to other builds or to the nearest names by
 * edit distance when it is unknown, and refuses groups, pages, push buttons and label-mode
 * strings. It then parses by type: strings as given, switches from word forms, choices by label or
 * index, and numbers as comma-separated components. Those are counted against the default value,
 * checked for whole numbers and checked against the min and max properties. settingText and
 * listParams write values in the forms the parser reads.
 */
#include "tools/render/command/ParamSettings.h"

#include "host/Param.h"
#include "ofxParam.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace varnel::render {

namespace {

std::string shortType(const std::string& type) {
    const std::string prefix = "OfxParamType";
    // rfind at position 0 tests for a prefix: "OfxParamTypeDouble2D" shows as "Double2D", and a
    // type without the prefix is kept whole.
    return type.rfind(prefix, 0) == 0 ? type.substr(prefix.size()) : type;
}

bool holdsValue(const std::string& type) {
    // Groups, pages and push buttons have nothing to set or list; every other type counts as
    // holding a value.
    return type != kOfxParamTypeGroup && type != kOfxParamTypePage && type != kOfxParamTypePushButton;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The shortest decimal of the value at single precision: the parameters'
// values come from floats, so 15.000000953674316 is written 15.
std::string decimal(double value) {
    char text[32];
    // %.7g keeps seven significant digits, a float's precision, and drops trailing zeros: 0.1 read
    // from a float (0.10000000149...) becomes "0.1", while 12345678 becomes "1.234568e+07".
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

// Decimal notation only: no hexadecimal, infinity or NaN.
double parseNumber(const std::string& text, const std::string& name) {
    double value = 0;
    const char* end = text.data() + text.size();
    // General format takes fixed or exponent forms but no leading '+'; stop != end refuses
    // trailing text such as "1.5x", "1e999" fails as out of range, and "inf" or "nan" parse but
    // fail isfinite.
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        throw std::invalid_argument("'" + name + "' takes a decimal number, not '" + text + "'");
    return value;
}

std::vector<std::string> splitComponents(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    // getline drops a trailing empty field, so "1,2," gives two parts and an empty text none,
    // while "1,,2" gives an empty middle part that parseNumber refuses.
    for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
    return parts;
}

// The range bound of component i, as a double whatever the parameter's type.
double bound(host::PropertySet& props, const char* property, int i) {
    // Integer parameters hold their bounds as int properties, so the property's type picks the
    // getter.
    return props.type(property) == host::PropertyType::Double ? props.getDouble(property, i)
                                                              : props.getInt(property, i);
}

bool hasRange(host::PropertySet& props) { return props.has(kOfxParamPropMin) && props.has(kOfxParamPropMax); }

void checkRange(host::Param& param, const std::vector<double>& values) {
    host::PropertySet& props = param.properties();
    // A parameter missing either bound takes any value.
    if (!hasRange(props)) return;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double low = bound(props, kOfxParamPropMin, static_cast<int>(i));
        const double high = bound(props, kOfxParamPropMax, static_cast<int>(i));
        // Each component meets its own bound: "0.5,2,0" against 0..1 per component fails on the 2.
        if (values[i] < low || values[i] > high)
            throw std::invalid_argument("'" + param.name() + "' takes values from " + decimal(low) + " to " +
                                        decimal(high) + ", not " + decimal(values[i]));
    }
}

std::string choiceOptions(const std::vector<std::string>& options) {
    std::string text;
    for (std::size_t i = 0; i < options.size(); ++i)
        text += (i ? ", " : "") + std::to_string(i) + " " + quoted(options[i]);
    return text;
}

host::ParamValue parseChoice(host::Param& param, const std::string& text) {
    // An exact label wins over a case-insensitive one, so with options "Log" and "log" the text
    // "log" picks the second.
    const std::vector<std::string> options = param.properties().getStrings(kOfxParamPropChoiceOption);
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i] == text) return static_cast<int>(i);
    for (std::size_t i = 0; i < options.size(); ++i)
        if (lower(options[i]) == lower(text)) return static_cast<int>(i);
    const bool isIndex = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    // Digits only and fewer than six keep stoi from overflowing; an index past the last option
    // falls through to the error. Labels are tried first, so an option labelled "2" is chosen by
    // that label, not as index 2.
    if (isIndex && text.size() < 6 && std::stoi(text) < static_cast<int>(options.size())) return std::stoi(text);
    throw std::invalid_argument("'" + param.name() + "' is one of: " + choiceOptions(options) + "; not '" + text + "'");
}

host::ParamValue parseBoolean(const std::string& name, const std::string& text) {
    const std::string t = lower(text);
    if (t == "1" || t == "on" || t == "true" || t == "yes") return true;
    if (t == "0" || t == "off" || t == "false" || t == "no") return false;
    throw std::invalid_argument("'" + name + "' is a switch: on/off, true/false or 1/0, not '" + text + "'");
}

std::string rangeText(host::Param& param) {
    host::PropertySet& props = param.properties();
    const std::size_t components = param.defaultValue().componentCount();
    std::string low, high;
    for (std::size_t i = 0; i < components; ++i) {
        low += (i ? "," : "") + decimal(bound(props, kOfxParamPropMin, static_cast<int>(i)));
        high += (i ? "," : "") + decimal(bound(props, kOfxParamPropMax, static_cast<int>(i)));
    }
    return low + " .. " + high;
}

// Insertions, deletions and substitutions from one text to the other, case aside.
std::size_t editDistance(const std::string& from, const std::string& to) {
    const std::string a = lower(from), b = lower(to);
    std::vector<std::size_t> row(b.size() + 1);  // from a's first i characters to each start of b
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // diagonal holds the previous row's row[j-1], so the three terms are deletion,
            // insertion and substitution; "twistHi" to "twistHigh" costs 2.
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "a", "a or b", "a, b or c".
std::string listed(const std::vector<std::string>& names, const std::string& lastJoin) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " " + lastJoin + " " : ", ") + names[i];
    return text;
}

// The names --set takes nearest the one given, nearest first: "did you mean a, b or c?".
std::string nearestNamesText(host::Effect& effect, const std::string& name) {
    constexpr std::size_t kOffered = 3;
    std::vector<std::pair<std::size_t, std::string>> ranked;
    for (const std::string& candidate : effect.paramNames()) {
        host::Param& param = effect.param(candidate);
        if (holdsValue(param.type()) && !isReadOnlyText(param))
            ranked.emplace_back(editDistance(name, candidate), candidate);
    }
    // stable_sort keeps paramNames order among equal distances, so ties come out in the effect's
    // own order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // At most three names are offered; with no settable parameter the hint is empty.
    ranked.resize(std::min(ranked.size(), kOffered));
    std::vector<std::string> names;
    for (const auto& [distance, candidate] : ranked) names.push_back(candidate);
    return names.empty() ? "" : "; did you mean " + listed(names, "or") + "?";
}

// The builds that have the parameter, where one does: "; 'twistHigh' is a
// parameter of CorvaHueNimba (--bundle CorvaHueNimba)"; else the names
// nearest it.
std::string elsewhereText(host::Effect& effect, const std::string& name, const BuildsWithParam& otherBuilds) {
    // An empty callback searches no other builds and goes straight to the nearest names.
    const std::vector<std::string> builds = otherBuilds ? otherBuilds(name) : std::vector<std::string>{};
    if (builds.empty()) return nearestNamesText(effect, name) + " (see --list)";
    // Every matching build is listed, and the first one is suggested for --bundle.
    return "; '" + name + "' is a parameter of " + listed(builds, "and") + " (--bundle " + builds.front() + ")";
}

std::string groupLabel(host::Effect& effect, host::Param& param) {
    const std::string parent = param.parent();
    // A parent the effect does not know gives no group rather than an error.
    return !parent.empty() && effect.hasParam(parent) ? effect.param(parent).label() : "";
}

}  // namespace

std::string settingText(host::Param& param, const host::ParamValue& value) {
    const std::string& type = param.type();
    if (type == kOfxParamTypeString) return quoted(value.asString());
    if (type == kOfxParamTypeBoolean) return value.asBool() ? "on" : "off";
    if (type == kOfxParamTypeChoice) {
        const std::vector<std::string> options = param.properties().getStrings(kOfxParamPropChoiceOption);
        const int index = value.asInt();
        // An index outside the options falls through and is written as its number.
        if (index >= 0 && index < static_cast<int>(options.size())) return quoted(options[index]);
    }
    std::string text;
    // Every other type is written as its components joined by commas, such as "1,0.5,0" for a
    // colour.
    for (double number : value.numbers()) text += (text.empty() ? "" : ",") + decimal(number);
    return text;
}

bool isReadOnlyText(host::Param& param) {
    return param.type() == kOfxParamTypeString &&
           param.properties().getString(kOfxParamPropStringMode) == kOfxParamStringIsLabel;
}

host::ParamValue parseParamSetting(host::Effect& effect, const std::string& name, const std::string& text,
                                   const BuildsWithParam& otherBuilds) {
    // Other builds are asked about only here, for an unknown name, since asking may load each of
    // them.
    if (!effect.hasParam(name))
        throw std::invalid_argument("the plug-in has no parameter named '" + name + "'" +
                                    elsewhereText(effect, name, otherBuilds));
    host::Param& param = effect.param(name);
    const std::string& type = param.type();
    if (!holdsValue(type)) throw std::invalid_argument("'" + name + "' holds no value and cannot be set");
    if (isReadOnlyText(param))
        throw std::invalid_argument("'" + name + "' is a text the plug-in writes (" + quoted(param.label()) +
                                    ") and cannot be set");
    // String values are kept exactly as typed: no quotes are stripped and no escapes are read.
    if (type == kOfxParamTypeString) return text;
    if (type == kOfxParamTypeBoolean) return parseBoolean(name, text);
    if (type == kOfxParamTypeChoice) return parseChoice(param, text);

    const std::vector<std::string> parts = splitComponents(text);
    // The default value's component count is the parameter's dimension: "0.2,0.3" for a
    // three-component colour fails here before any number is parsed.
    const std::size_t components = param.defaultValue().componentCount();
    if (parts.size() != components)
        throw std::invalid_argument("'" + name + "' takes " + std::to_string(components) +
                                    " comma-separated number(s), not '" + text + "'");
    std::vector<double> values;
    for (const std::string& part : parts) values.push_back(parseNumber(part, name));
    // Integers are parsed as doubles first, so "2.5" gets its own message and "2.0" passes as 2.
    if (type == kOfxParamTypeInteger || type == kOfxParamTypeInteger2D || type == kOfxParamTypeInteger3D)
        for (double v : values)
            if (v != std::floor(v))
                throw std::invalid_argument("'" + name + "' takes whole numbers, not '" + text + "'");
    checkRange(param, values);
    return host::ParamValue::components(values);
}

void listParams(host::Effect& effect, std::ostream& out) {
    for (const std::string& name : effect.paramNames()) {
        host::Param& param = effect.param(name);
        // What --set refuses is left out of the list as well.
        if (!holdsValue(param.type())) continue;
        out << name << "  " << shortType(param.type());
        // A label-mode text has no default to set, so it shows as read-only in that column.
        if (isReadOnlyText(param))
            out << "  read-only";
        else
            out << "  default " << settingText(param, param.defaultValue());
        // Choices show their options instead of a range, and switches never show a range even when
        // min and max are set.
        if (param.type() == kOfxParamTypeChoice)
            out << "  options " << choiceOptions(param.properties().getStrings(kOfxParamPropChoiceOption));
        else if (param.type() != kOfxParamTypeBoolean && hasRange(param.properties()))
            out << "  range " << rangeText(param);
        out << "  " << quoted(param.label());
        const std::string group = groupLabel(effect, param);
        // A parameter with no known parent gets no "in" column.
        if (!group.empty()) out << "  in " << quoted(group);
        out << "\n";
    }
}

}  // namespace varnel::render
