// A parameter value as tests give and read it: numbers (one per component;
// integers, booleans and choices as whole numbers) or a text.
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

namespace varnel::host {

class ParamValue {
public:
    ParamValue() = default;
    ParamValue(int v) : numbers_{static_cast<double>(v)} {}
    ParamValue(bool v) : numbers_{v ? 1.0 : 0.0} {}
    ParamValue(double v) : numbers_{v} {}
    ParamValue(const char* text) : isText_(true), text_(text ? text : "") {}
    ParamValue(std::string text) : isText_(true), text_(std::move(text)) {}
    ParamValue(std::initializer_list<double> components) : numbers_(components) {}
    static ParamValue components(std::vector<double> values);

    bool isText() const { return isText_; }
    bool empty() const { return !isText_ && numbers_.empty(); }
    size_t componentCount() const { return numbers_.size(); }
    const std::vector<double>& numbers() const { return numbers_; }
    double component(size_t index) const;  // throws std::out_of_range
    double asDouble() const { return component(0); }
    int asInt() const { return static_cast<int>(component(0)); }
    bool asBool() const { return component(0) != 0.0; }
    const std::string& asString() const;  // throws std::logic_error for numbers

    std::string toString() const;
    bool operator==(const ParamValue& other) const;
    bool operator!=(const ParamValue& other) const { return !(*this == other); }

private:
    bool isText_ = false;
    std::vector<double> numbers_;
    std::string text_;
};

std::ostream& operator<<(std::ostream& out, const ParamValue& value);

}  // namespace varnel::host
