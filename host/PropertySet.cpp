/*
 * Stores one host object's OFX properties as a vector in definition order plus a map from name to
 * position, and gives the test typed, checked access to them. Every public method takes the shared
 * state lock, while find, require and define assume it is already held, so locked methods can
 * combine them. The define* calls create properties and reset any earlier definition of the same
 * name. Getters then return copies, and setters check type and index before writing. The set
 * registers itself as a handle on construction and unregisters on destruction, so its address also
 * serves as the OFX property-set handle.
 */
#include "host/PropertySet.h"

#include <stdexcept>

#include "host/TextFormat.h"
#include "host/detail/State.h"

namespace varnel::host {

using detail::StateLock;

// Counts the values held for the property's own type, not fixedDimension: a variable-dimension
// property defined with no defaults reports 0 until values are appended.
int Property::dimension() const {
    switch (type) {
        case PropertyType::Int: return static_cast<int>(values.ints.size());
        case PropertyType::Double: return static_cast<int>(values.doubles.size());
        case PropertyType::String: return static_cast<int>(values.strings.size());
        case PropertyType::Pointer: return static_cast<int>(values.pointers.size());
    }
    return 0;
}

// vector::at throws std::out_of_range for an index outside the values held, so a bad index never
// reads past the vector.
std::string Property::valueText(int index) const {
    switch (type) {
        case PropertyType::Int: return std::to_string(values.ints.at(index));
        case PropertyType::Double: return formatDouble(values.doubles.at(index));
        case PropertyType::String: return values.strings.at(index);
        case PropertyType::Pointer: return formatPointer(values.pointers.at(index));
    }
    return {};
}

const char* propertyTypeName(PropertyType type) {
    switch (type) {
        case PropertyType::Int: return "int";
        case PropertyType::Double: return "double";
        case PropertyType::String: return "string";
        case PropertyType::Pointer: return "pointer";
    }
    // Fallback for a value outside the enumerators, so error messages can still be built.
    return "?";
}

PropertySet::PropertySet(Host& host, PropertySetKind kind, std::string description)
    : host_(host), kind_(kind), description_(std::move(description)) {
    detail::registerHandle(this, detail::HandleKind::PropertySet);
}

PropertySet::~PropertySet() { detail::unregisterHandle(this); }

OfxPropertySetHandle PropertySet::handle() const {
    // The handle is simply this object's address; const_cast is needed because the OFX handle type
    // is non-const.
    return reinterpret_cast<OfxPropertySetHandle>(const_cast<PropertySet*>(this));
}

// Redefining an existing name reuses its slot, so its place in names() order is kept, but
// assigning a fresh Property resets every field, values and defaults included. For a new name, the
// size taken before emplace_back is the new element's position: a set holding 3 properties maps
// the new name to 3. The map is searched again so that the iterator points at the inserted entry.
Property& PropertySet::define(const std::string& name, PropertyType type, int dimension, Access access) {
    auto it = index_.find(name);
    if (it == index_.end()) {
        index_[name] = properties_.size();
        properties_.emplace_back();
        it = index_.find(name);
    }
    Property& p = properties_[it->second];
    p = Property{};
    p.name = name;
    p.type = type;
    p.fixedDimension = dimension;
    p.access = access;
    return p;
}

void PropertySet::defineInt(const std::string& name, int dimension, Access access, std::vector<int> defaults) {
    StateLock lock;
    Property& p = define(name, PropertyType::Int, dimension, access);
    // The assignment chains right to left: defaults takes the moved vector, then values is copied
    // from it, so both start equal.
    p.values.ints = p.defaults.ints = std::move(defaults);
}

void PropertySet::defineDouble(const std::string& name, int dimension, Access access, std::vector<double> defaults) {
    StateLock lock;
    Property& p = define(name, PropertyType::Double, dimension, access);
    p.values.doubles = p.defaults.doubles = std::move(defaults);
}

void PropertySet::defineString(const std::string& name, int dimension, Access access,
                               std::vector<std::string> defaults) {
    StateLock lock;
    Property& p = define(name, PropertyType::String, dimension, access);
    p.values.strings = p.defaults.strings = std::move(defaults);
}

void PropertySet::definePointer(const std::string& name, int dimension, Access access, std::vector<void*> defaults) {
    StateLock lock;
    Property& p = define(name, PropertyType::Pointer, dimension, access);
    p.values.pointers = p.defaults.pointers = std::move(defaults);
}

void PropertySet::remove(const std::string& name) {
    StateLock lock;
    auto it = index_.find(name);
    if (it == index_.end()) return;
    // Erasing shifts every later property down one slot, so the whole map is rebuilt: with a, b, c
    // at 0, 1, 2, removing b leaves c at 1. An unknown name is ignored rather than reported.
    properties_.erase(properties_.begin() + static_cast<long>(it->second));
    index_.clear();
    for (size_t i = 0; i < properties_.size(); ++i) index_[properties_[i].name] = i;
}

void PropertySet::setAccess(const std::string& name, Access access) {
    StateLock lock;
    Property* p = find(name);
    if (!p) throw std::out_of_range(description_ + " has no property " + name);
    p->access = access;
}

bool PropertySet::has(const std::string& name) const {
    StateLock lock;
    return find(name) != nullptr;
}

std::vector<std::string> PropertySet::names() const {
    StateLock lock;
    std::vector<std::string> result;
    for (const Property& p : properties_) result.push_back(p.name);
    return result;
}

// The pointer refers into properties_, so a define of a new name can invalidate it by growing the
// vector, and a remove can invalidate it by shifting elements.
Property* PropertySet::find(const std::string& name) {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &properties_[it->second];
}

const Property* PropertySet::find(const std::string& name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &properties_[it->second];
}

// Existence is checked before type, so an unknown name gives out_of_range and a mismatch gives
// logic_error. For example, asking for an int from a string property reports "is a string
// property, not int".
Property& PropertySet::require(const std::string& name, PropertyType type) {
    Property* p = find(name);
    if (!p) throw std::out_of_range(description_ + " has no property " + name);
    if (p->type != type)
        throw std::logic_error(description_ + ": " + name + " is a " + propertyTypeName(p->type) + " property, not " +
                               propertyTypeName(type));
    return *p;
}

const Property& PropertySet::require(const std::string& name, PropertyType type) const {
    // const is cast away only to share the checks; the caller gets a const reference and nothing
    // is modified.
    return const_cast<PropertySet*>(this)->require(name, type);
}

PropertyType PropertySet::type(const std::string& name) const {
    StateLock lock;
    const Property* p = find(name);
    if (!p) throw std::out_of_range(description_ + " has no property " + name);
    return p->type;
}

int PropertySet::dimension(const std::string& name) const {
    StateLock lock;
    const Property* p = find(name);
    if (!p) throw std::out_of_range(description_ + " has no property " + name);
    // This is the count of values held, which can differ from the dimension given at definition.
    return p->dimension();
}

namespace {

// The bound is checked in int so that a negative index is caught before the conversion to size_t.
template <class T>
const T& element(const std::vector<T>& values, const std::string& where, int index) {
    if (index < 0 || index >= static_cast<int>(values.size()))
        throw std::out_of_range(where + " has no index " + std::to_string(index));
    return values[static_cast<size_t>(index)];
}

// An index one past the end is allowed only for a variable-dimension property (fixedDimension 0),
// where it appends: with 2 values, index 2 appends and index 3 throws. For a fixed dimension, the
// index must be below the number of values actually held.
template <class T>
void setElement(std::vector<T>& values, const Property& p, const std::string& where, int index, T value) {
    const int size = static_cast<int>(values.size());
    const bool appends = p.fixedDimension == 0 && index == size;
    if (index < 0 || (index >= size && !appends))
        throw std::out_of_range(where + " has no index " + std::to_string(index));
    if (appends)
        values.push_back(std::move(value));
    else
        values[static_cast<size_t>(index)] = std::move(value);
}

// A fixed dimension demands exactly that many values, so passing 3 values to a dimension-2
// property throws. Dimension 0 accepts any count, including none.
template <class T>
void setAll(std::vector<T>& values, const Property& p, const std::string& where, std::vector<T> replacement) {
    if (p.fixedDimension != 0 && static_cast<int>(replacement.size()) != p.fixedDimension)
        throw std::out_of_range(where + " takes exactly " + std::to_string(p.fixedDimension) + " values");
    values = std::move(replacement);
}

}  // namespace

int PropertySet::getInt(const std::string& name, int index) const {
    StateLock lock;
    // The lock covers both the lookup and the read, and the value is returned by copy, so the
    // caller holds no reference into the set.
    return element(require(name, PropertyType::Int).values.ints, description_ + " " + name, index);
}

double PropertySet::getDouble(const std::string& name, int index) const {
    StateLock lock;
    return element(require(name, PropertyType::Double).values.doubles, description_ + " " + name, index);
}

std::string PropertySet::getString(const std::string& name, int index) const {
    StateLock lock;
    return element(require(name, PropertyType::String).values.strings, description_ + " " + name, index);
}

void* PropertySet::getPointer(const std::string& name, int index) const {
    StateLock lock;
    return element(require(name, PropertyType::Pointer).values.pointers, description_ + " " + name, index);
}

// Copies the whole vector while the lock is held, giving the caller a snapshot.
std::vector<int> PropertySet::getInts(const std::string& name) const {
    StateLock lock;
    return require(name, PropertyType::Int).values.ints;
}

std::vector<double> PropertySet::getDoubles(const std::string& name) const {
    StateLock lock;
    return require(name, PropertyType::Double).values.doubles;
}

std::vector<std::string> PropertySet::getStrings(const std::string& name) const {
    StateLock lock;
    return require(name, PropertyType::String).values.strings;
}

void PropertySet::setInt(const std::string& name, int index, int value) {
    StateLock lock;
    // require returns a reference, so setElement writes into the stored vector itself.
    Property& p = require(name, PropertyType::Int);
    setElement(p.values.ints, p, description_ + " " + name, index, value);
}

void PropertySet::setDouble(const std::string& name, int index, double value) {
    StateLock lock;
    Property& p = require(name, PropertyType::Double);
    setElement(p.values.doubles, p, description_ + " " + name, index, value);
}

void PropertySet::setString(const std::string& name, int index, const std::string& value) {
    StateLock lock;
    Property& p = require(name, PropertyType::String);
    setElement(p.values.strings, p, description_ + " " + name, index, value);
}

void PropertySet::setPointer(const std::string& name, int index, void* value) {
    StateLock lock;
    Property& p = require(name, PropertyType::Pointer);
    setElement(p.values.pointers, p, description_ + " " + name, index, value);
}

void PropertySet::setInts(const std::string& name, std::vector<int> values) {
    StateLock lock;
    Property& p = require(name, PropertyType::Int);
    setAll(p.values.ints, p, description_ + " " + name, std::move(values));
}

void PropertySet::setDoubles(const std::string& name, std::vector<double> values) {
    StateLock lock;
    Property& p = require(name, PropertyType::Double);
    setAll(p.values.doubles, p, description_ + " " + name, std::move(values));
}

void PropertySet::setStrings(const std::string& name, std::vector<std::string> values) {
    StateLock lock;
    Property& p = require(name, PropertyType::String);
    setAll(p.values.strings, p, description_ + " " + name, std::move(values));
}

// Properties are matched by both name and type; those only in other, or of a different type here,
// are skipped. The whole PropertyValues is assigned, so all four vectors are replaced, while
// access, defaults and fixedDimension stay as this set defined them.
void PropertySet::copyValuesFrom(const PropertySet& other) {
    StateLock lock;
    for (const Property& source : other.properties_) {
        Property* target = find(source.name);
        if (target && target->type == source.type) target->values = source.values;
    }
}

// Only stores the flag; no method in this file consults it, so test-side setters still write to a
// frozen set.
void PropertySet::setFrozen(bool frozen) {
    StateLock lock;
    frozen_ = frozen;
}

bool PropertySet::frozen() const {
    StateLock lock;
    return frozen_;
}

std::vector<PropertyWrite> PropertySet::writes() const {
    StateLock lock;
    return writes_;
}

// Takes no lock itself. The log grows in call order, and writes() hands out a copy of it.
void PropertySet::recordWrite(PropertyWrite write) { writes_.push_back(std::move(write)); }

}  // namespace varnel::host
