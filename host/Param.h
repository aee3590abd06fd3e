// One parameter: on a descriptor its definition (properties), on an instance
// also its value and animation keys.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/ParamTypes.h"
#include "host/ParamValue.h"
#include "host/PropertySet.h"
#include "ofxParam.h"

namespace varnel::host {

class Effect;

class Param {
public:
    // A descriptor's parameter, with the defaults of its type.
    Param(Effect& owner, const ParamTypeInfo& info, std::string name);
    // An instance's parameter made from its descriptor, holding the default.
    Param(Effect& owner, const Param& descriptor);
    ~Param();
    Param(const Param&) = delete;
    Param& operator=(const Param&) = delete;

    const std::string& name() const { return name_; }
    const std::string& type() const { return type_; }
    const ParamTypeInfo& info() const { return info_; }
    Effect& owner() const { return owner_; }
    bool isDescriptor() const { return descriptor_; }
    OfxParamHandle handle() const;
    PropertySet& properties() { return *properties_; }
    const PropertySet& properties() const { return *properties_; }

    // Reading the user interface properties.
    std::string label() const;
    std::string hint() const;
    bool enabled() const;
    bool secret() const;
    std::string parent() const;

    // Values (instances only; a descriptor throws std::logic_error).
    ParamValue defaultValue() const;
    ParamValue value() const;  // at the host's current time when animated
    ParamValue valueAt(double time) const;
    int keyCount() const;
    std::vector<double> keyTimes() const;
    // The property kOfxParamPropAnimates is on and the host animates the type.
    bool animates() const;

    // Test-side changes; no action is sent (Instance::userEdit sends them).
    // An unfit value throws std::invalid_argument.
    void setValue(const ParamValue& value);  // with keys: a key at the current time
    void setKey(double time, const ParamValue& value);
    bool deleteKey(double time);
    void clearKeys();

    // What a faulty host or a damaged project may hold: the value is stored
    // as given, without the range, option or 0/1 checks of setValue (NaN,
    // infinities, a choice index past the last option, a boolean of 7).
    // Only what the host's own calls cannot carry is refused with
    // std::invalid_argument: the wrong number of components, a whole-number
    // parameter given a fraction or a number outside int, a key time that is
    // not a number.
    void setUncheckedValue(const ParamValue& value);
    void setUncheckedKey(double time, const ParamValue& value);

    // What is wrong with a value for this parameter; empty when it fits.
    std::string checkValue(const ParamValue& value) const;
    ParamValue normalised(const ParamValue& value) const;

    // For the parameter suite; the caller holds the state lock.
    void storeValue(const ParamValue& value) { value_ = value; }
    void storeKey(double time, const ParamValue& value);
    const std::map<double, ParamValue>& keys() const { return keys_; }
    double derivativeAt(double time, size_t component) const;
    double integral(double time1, double time2, size_t component) const;
    const char* keepText(const ParamValue& value);  // storage for a text handed to the plug-in

private:
    void requireInstance() const;
    void requireCarriable(const ParamValue& value) const;
    void updateAnimatingFlag();
    double componentAt(double time, size_t component) const;

    Effect& owner_;
    const ParamTypeInfo& info_;
    std::string name_;
    std::string type_;
    bool descriptor_;
    std::unique_ptr<PropertySet> properties_;
    ParamValue value_;
    std::map<double, ParamValue> keys_;
    std::string returnedText_;
};

}  // namespace varnel::host
