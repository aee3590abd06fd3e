// A set of typed, dimensioned OFX properties, as one host object holds them.
// The plug-in reaches it through the property suite, which enforces the OFX
// rules (types, indices, read-only properties); the test reads and writes it
// freely through the methods below.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "host/Records.h"
#include "ofxCore.h"

namespace varnel::host {

class Host;

enum class PropertyType { Int, Double, String, Pointer };

enum class PropertySetKind {
    Host,
    EffectDescriptor,
    EffectInstance,
    ClipDescriptor,
    ClipInstance,
    Image,
    ParamSetDescriptor,
    ParamSetInstance,
    ParamDescriptor,
    ParamInstance,
    ActionInArgs,
    ActionOutArgs,
};

// Whether the plug-in may write a property.
enum class Access { ReadOnly, ReadWrite };
// Short names for the long lists of property definitions.
inline constexpr Access kReadOnly = Access::ReadOnly;
inline constexpr Access kReadWrite = Access::ReadWrite;

struct PropertyValues {
    std::vector<int> ints;
    std::vector<double> doubles;
    std::vector<std::string> strings;
    std::vector<void*> pointers;
};

struct Property {
    std::string name;
    PropertyType type = PropertyType::Int;
    int fixedDimension = 1;  // 0: any number of values
    Access access = Access::ReadOnly;
    PropertyValues values;
    PropertyValues defaults;

    int dimension() const;
    std::string valueText(int index) const;
};

const char* propertyTypeName(PropertyType type);

class PropertySet {
public:
    PropertySet(Host& host, PropertySetKind kind, std::string description);
    ~PropertySet();
    PropertySet(const PropertySet&) = delete;
    PropertySet& operator=(const PropertySet&) = delete;

    Host& host() const { return host_; }
    PropertySetKind kind() const { return kind_; }
    const std::string& description() const { return description_; }
    OfxPropertySetHandle handle() const;

    // Definition; dimension 0 means any number of values.
    void defineInt(const std::string& name, int dimension, Access access, std::vector<int> defaults);
    void defineDouble(const std::string& name, int dimension, Access access, std::vector<double> defaults);
    void defineString(const std::string& name, int dimension, Access access, std::vector<std::string> defaults);
    void definePointer(const std::string& name, int dimension, Access access, std::vector<void*> defaults);
    void remove(const std::string& name);
    void setAccess(const std::string& name, Access access);

    bool has(const std::string& name) const;
    std::vector<std::string> names() const;  // in definition order

    // Test-side access. An unknown name or index throws std::out_of_range,
    // the wrong type std::logic_error. A setter's index may equal the
    // dimension of a variable-dimension property, which appends.
    PropertyType type(const std::string& name) const;
    int dimension(const std::string& name) const;
    int getInt(const std::string& name, int index = 0) const;
    double getDouble(const std::string& name, int index = 0) const;
    std::string getString(const std::string& name, int index = 0) const;
    void* getPointer(const std::string& name, int index = 0) const;
    std::vector<int> getInts(const std::string& name) const;
    std::vector<double> getDoubles(const std::string& name) const;
    std::vector<std::string> getStrings(const std::string& name) const;
    void setInt(const std::string& name, int index, int value);
    void setDouble(const std::string& name, int index, double value);
    void setString(const std::string& name, int index, const std::string& value);
    void setPointer(const std::string& name, int index, void* value);
    void setInts(const std::string& name, std::vector<int> values);
    void setDoubles(const std::string& name, std::vector<double> values);
    void setStrings(const std::string& name, std::vector<std::string> values);

    // Copies the values of every property of `other` that this set also defines.
    void copyValuesFrom(const PropertySet& other);

    // A frozen set refuses every plug-in write (a descriptor after its
    // describe action, for example).
    void setFrozen(bool frozen);
    bool frozen() const;

    // The plug-in's writes, in order.
    std::vector<PropertyWrite> writes() const;

    // An object the set belongs to, for the suites (an image's instance).
    void setOwnerTag(void* owner) { ownerTag_ = owner; }
    void* ownerTag() const { return ownerTag_; }

    // For the property suite; the caller holds the state lock.
    Property* find(const std::string& name);
    const Property* find(const std::string& name) const;
    void recordWrite(PropertyWrite write);

private:
    Property& define(const std::string& name, PropertyType type, int dimension, Access access);
    Property& require(const std::string& name, PropertyType type);
    const Property& require(const std::string& name, PropertyType type) const;

    Host& host_;
    PropertySetKind kind_;
    std::string description_;
    std::vector<Property> properties_;
    std::unordered_map<std::string, size_t> index_;
    std::vector<PropertyWrite> writes_;
    bool frozen_ = false;
    void* ownerTag_ = nullptr;
};

}  // namespace varnel::host
