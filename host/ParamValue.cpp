/*
 * ParamValue's checked accessors, its printed form used in error messages and streams, and its
 * equality.
 */
#include "host/ParamValue.h"

#include <ostream>
#include <stdexcept>

#include "host/TextFormat.h"

namespace varnel::host {

ParamValue ParamValue::components(std::vector<double> values) {
    ParamValue v;
    v.numbers_ = std::move(values);
    return v;
}

double ParamValue::component(size_t index) const {
    // A text value has no numeric components, so any index throws for it, even 0.
    if (isText_ || index >= numbers_.size())
        throw std::out_of_range("parameter value " + toString() + " has no component " + std::to_string(index));
    return numbers_[index];
}

const std::string& ParamValue::asString() const {
    if (!isText_) throw std::logic_error("parameter value " + toString() + " is not a text");
    return text_;
}

std::string ParamValue::toString() const {
    // Text is printed in quotes, a single number bare, and several numbers as "(1, 2, 3)", all
    // through formatDouble.
    if (isText_) return "\"" + text_ + "\"";
    if (numbers_.size() == 1) return formatDouble(numbers_[0]);
    std::string s = "(";
    for (size_t i = 0; i < numbers_.size(); ++i) s += (i ? ", " : "") + formatDouble(numbers_[i]);
    return s + ")";
}

bool ParamValue::operator==(const ParamValue& other) const {
    // All three fields must match, so the text "1" never equals the number 1. A NaN component
    // makes two values unequal even to each other, because vector comparison uses == on each
    // double.
    return isText_ == other.isText_ && numbers_ == other.numbers_ && text_ == other.text_;
}

std::ostream& operator<<(std::ostream& out, const ParamValue& value) { return out << value.toString(); }

}  // namespace varnel::host
