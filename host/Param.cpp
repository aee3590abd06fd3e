/*
 * Holds one parameter, either as a descriptor with properties only or as an instance built from a
 * descriptor. An instance keeps a single value_ while it has no keys; once keys_ holds any, every
 * read and write goes through the time-to-value map. Doubles are interpolated linearly between
 * keys, and other kinds hold a key's value up to the next key. Checked writes (setValue, setKey)
 * validate and normalise the value. The unchecked ones only make sure the value can be carried.
 * Every change to the keys goes through updateAnimatingFlag.
 */
#include "host/Param.h"

#include <climits>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "host/Effect.h"
#include "host/Host.h"
#include "host/detail/State.h"

namespace varnel::host {

using detail::StateLock;

// Builds the descriptor form: its properties come from the type info and host config. The object
// is registered as a parameter handle, and the destructor unregisters it.
Param::Param(Effect& owner, const ParamTypeInfo& info, std::string name)
    : owner_(owner), info_(info), name_(std::move(name)), type_(info.type), descriptor_(true) {
    properties_ = std::make_unique<PropertySet>(owner.host(), PropertySetKind::ParamDescriptor,
                                                owner.description() + " parameter " + name_);
    defineParamProperties(*properties_, info, name_, owner.host().config());
    detail::registerHandle(this, detail::HandleKind::Param);
}

// The instance copies the descriptor's info, name and type, derives its properties from the
// descriptor's, and starts valued kinds at the default.
Param::Param(Effect& owner, const Param& descriptor)
    : owner_(owner), info_(descriptor.info_), name_(descriptor.name_), type_(descriptor.type_), descriptor_(false) {
    properties_ = std::make_unique<PropertySet>(owner.host(), PropertySetKind::ParamInstance,
                                                owner.description() + " parameter " + name_);
    defineParamInstanceProperties(*properties_, *descriptor.properties_, info_, name_, owner.host().config());
    if (info_.kind != ValueKind::None) value_ = defaultValue();
    detail::registerHandle(this, detail::HandleKind::Param);
}

Param::~Param() { detail::unregisterHandle(this); }

OfxParamHandle Param::handle() const { return reinterpret_cast<OfxParamHandle>(const_cast<Param*>(this)); }

std::string Param::label() const { return properties_->getString(kOfxPropLabel); }
std::string Param::hint() const { return properties_->getString(kOfxParamPropHint); }
bool Param::enabled() const { return properties_->getInt(kOfxParamPropEnabled) != 0; }
bool Param::secret() const { return properties_->getInt(kOfxParamPropSecret) != 0; }
std::string Param::parent() const { return properties_->getString(kOfxParamPropParent); }

void Param::requireInstance() const {
    if (descriptor_) throw std::logic_error("parameter " + name_ + " is a descriptor and holds no value");
    if (info_.kind == ValueKind::None) throw std::logic_error("parameter " + name_ + " (" + type_ + ") holds no value");
}

ParamValue Param::defaultValue() const {
    StateLock lock;
    if (info_.kind == ValueKind::None) return {};
    switch (info_.kind) {
        case ValueKind::Int: {
            std::vector<double> v;
            // Int defaults are read as ints and widened, since a ParamValue keeps its numbers as
            // doubles.
            for (int i : properties_->getInts(kOfxParamPropDefault)) v.push_back(i);
            return ParamValue::components(v);
        }
        case ValueKind::Double: return ParamValue::components(properties_->getDoubles(kOfxParamPropDefault));
        case ValueKind::Text: return ParamValue(properties_->getString(kOfxParamPropDefault));
        case ValueKind::None: break;
    }
    return {};
}

ParamValue Param::value() const {
    StateLock lock;
    requireInstance();
    // While keys exist, value_ is ignored and the curve is read at the host's current time.
    return keys_.empty() ? value_ : valueAt(owner_.host().currentTime());
}

// Needs at least one key; both callers check keys_ first. With keys at 0 (value 0) and 10 (value
// 20), time 5 gives t = 0.5 and the result 10. Before the first key or after the last, that end
// key's value is returned.
double Param::componentAt(double time, size_t component) const {
    auto after = keys_.lower_bound(time);
    if (after == keys_.end()) return std::prev(after)->second.component(component);
    if (after->first == time || after == keys_.begin()) return after->second.component(component);
    auto before = std::prev(after);
    const double t = (time - before->first) / (after->first - before->first);
    const double a = before->second.component(component), b = after->second.component(component);
    return a + (b - a) * t;
}

ParamValue Param::valueAt(double time) const {
    StateLock lock;
    requireInstance();
    if (keys_.empty()) return value_;
    if (info_.kind != ValueKind::Double) {
        // Whole numbers and texts hold the last key's value until the next key.
        auto after = keys_.upper_bound(time);
        return after == keys_.begin() ? after->second : std::prev(after)->second;
    }
    std::vector<double> v(static_cast<size_t>(info_.components));
    for (size_t i = 0; i < v.size(); ++i) v[i] = componentAt(time, i);
    return ParamValue::components(v);
}

double Param::derivativeAt(double time, size_t component) const {
    // Gives the slope of the segment that holds time. At a key's own time, the segment starting
    // there is used. Before the first key, at the last key or after it, the slope is 0.
    if (keys_.size() < 2) return 0.0;
    auto after = keys_.upper_bound(time);
    if (after == keys_.begin() || after == keys_.end()) return 0.0;
    auto before = std::prev(after);
    return (after->second.component(component) - before->second.component(component)) / (after->first - before->first);
}

double Param::integral(double time1, double time2, size_t component) const {
    // With no keys the value is constant, so the integral is value times span, and it is negative
    // when time2 < time1.
    if (keys_.empty()) return value_.component(component) * (time2 - time1);
    const double sign = time2 < time1 ? -1.0 : 1.0;
    const double lo = std::min(time1, time2), hi = std::max(time1, time2);
    // The value is linear between keys and constant outside them, so the
    // trapezoid rule over the key times is exact.
    std::vector<double> times{lo};
    for (const auto& k : keys_)
        if (k.first > lo && k.first < hi) times.push_back(k.first);
    times.push_back(hi);
    // With keys at 0 (value 0) and 10 (value 10), the span 0..20 gives the times {0, 10, 20} and
    // the sum 50 + 100 = 150.
    double sum = 0.0;
    for (size_t i = 1; i < times.size(); ++i)
        sum += 0.5 * (componentAt(times[i - 1], component) + componentAt(times[i], component)) *
               (times[i] - times[i - 1]);
    return sign * sum;
}

int Param::keyCount() const {
    StateLock lock;
    return static_cast<int>(keys_.size());
}

std::vector<double> Param::keyTimes() const {
    StateLock lock;
    std::vector<double> times;
    for (const auto& k : keys_) times.push_back(k.first);
    return times;
}

bool Param::animates() const {
    StateLock lock;
    // All three conditions are needed: a valued kind, a host configuration that animates this
    // type, and the parameter's own kOfxParamPropAnimates.
    return info_.kind != ValueKind::None && hostAnimates(info_, owner_.host().config()) &&
           properties_->getInt(kOfxParamPropAnimates) != 0;
}

// Returns an empty string when the value is acceptable, otherwise the message that setValue and
// setKey throw.
std::string Param::checkValue(const ParamValue& value) const {
    const std::string what = "parameter " + name_ + " (" + type_ + ")";
    switch (info_.kind) {
        case ValueKind::None: return what + " holds no value";
        case ValueKind::Text: return value.isText() ? "" : what + " takes a text, not " + value.toString();
        case ValueKind::Int:
        case ValueKind::Double: break;
    }
    if (value.isText() || static_cast<int>(value.componentCount()) != info_.components)
        return what + " takes " + std::to_string(info_.components) + " number(s), not " + value.toString();
    for (double c : value.numbers()) {
        // The bound is symmetric, so whole numbers from -2147483647 to 2147483647 pass.
        if (info_.kind == ValueKind::Int && (c != std::floor(c) || std::fabs(c) > 2147483647.0))
            return what + " takes whole numbers, not " + value.toString();
    }
    // A choice takes an index in [0, options): with 3 options, 2 passes and 3 is refused. With no
    // options, any index passes.
    if (type_ == kOfxParamTypeChoice) {
        const int options = properties_->dimension(kOfxParamPropChoiceOption);
        const double v = value.asDouble();
        if (options > 0 && (v < 0 || v >= options))
            return what + " has " + std::to_string(options) + " options; " + value.toString() + " is not one";
    }
    return "";
}

ParamValue Param::normalised(const ParamValue& value) const {
    // Booleans are stored as true or false, so 5 is kept as true.
    if (type_ == kOfxParamTypeBoolean) return ParamValue(value.asDouble() != 0.0);
    return value;
}

void Param::setValue(const ParamValue& value) {
    StateLock lock;
    requireInstance();
    const std::string problem = checkValue(value);
    if (!problem.empty()) throw std::invalid_argument(problem);
    // With keys present, a set becomes a key at the current time, because valueAt would ignore a
    // changed value_.
    if (keys_.empty())
        value_ = normalised(value);
    else
        storeKey(owner_.host().currentTime(), value);
}

// Checks only shape and the int range, without the choice range or normalising, and throws rather
// than returning a message.
void Param::requireCarriable(const ParamValue& value) const {
    const std::string what = "parameter " + name_ + " (" + type_ + ")";
    if (info_.kind == ValueKind::Text) {
        if (!value.isText()) throw std::invalid_argument(what + " takes a text, not " + value.toString());
        return;
    }
    if (value.isText() || static_cast<int>(value.componentCount()) != info_.components)
        throw std::invalid_argument(what + " takes " + std::to_string(info_.components) + " number(s)");
    if (info_.kind != ValueKind::Int) return;
    for (double c : value.numbers())
        if (!(c == std::floor(c) && c >= INT_MIN && c <= INT_MAX))
            throw std::invalid_argument(what + " passes ints; " + value.toString() + " is not one");
}

void Param::setUncheckedValue(const ParamValue& value) {
    StateLock lock;
    requireInstance();
    requireCarriable(value);
    // The value is stored as given, not normalised. On the keyed path keys_ is already non-empty,
    // so the animating flag stays right.
    if (keys_.empty())
        value_ = value;
    else
        keys_[owner_.host().currentTime()] = value;
}

void Param::setUncheckedKey(double time, const ParamValue& value) {
    StateLock lock;
    requireInstance();
    requireCarriable(value);
    // A NaN would break the ordering of the key map.
    if (std::isnan(time))
        throw std::invalid_argument("a key of parameter " + name_ + " at a time that is not a number");
    keys_[time] = value;
    updateAnimatingFlag();
}

void Param::setKey(double time, const ParamValue& value) {
    StateLock lock;
    requireInstance();
    // Unlike setValue, setKey refuses a parameter that does not animate.
    if (!animates()) throw std::logic_error("parameter " + name_ + " does not animate");
    const std::string problem = checkValue(value);
    if (!problem.empty()) throw std::invalid_argument(problem);
    storeKey(time, value);
}

void Param::storeKey(double time, const ParamValue& value) {
    // A key at the same time is replaced, not duplicated.
    keys_[time] = normalised(value);
    updateAnimatingFlag();
}

bool Param::deleteKey(double time) {
    StateLock lock;
    // The time must match exactly; when no key is there, false is returned and nothing changes.
    auto it = keys_.find(time);
    if (it == keys_.end()) return false;
    // The value left behind is the one the curve had there.
    if (keys_.size() == 1) value_ = it->second;
    keys_.erase(it);
    updateAnimatingFlag();
    return true;
}

void Param::clearKeys() {
    StateLock lock;
    // The curve is frozen at its value at the current time before the keys go.
    if (!keys_.empty()) value_ = valueAt(owner_.host().currentTime());
    keys_.clear();
    updateAnimatingFlag();
}

void Param::updateAnimatingFlag() { properties_->setInt(kOfxParamPropIsAnimating, 0, keys_.empty() ? 0 : 1); }

// The returned pointer stays valid only until the next keepText call on this parameter, which
// overwrites returnedText_.
const char* Param::keepText(const ParamValue& value) {
    returnedText_ = value.asString();
    return returnedText_.c_str();
}

}  // namespace varnel::host
