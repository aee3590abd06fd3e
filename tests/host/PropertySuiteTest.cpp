/*
 * Tests the host's property suite as a plug-in calls it. Each table case runs one suite call on a
 * fresh property set and checks three things: the returned status, whether the host logged exactly
 * one misuse, and that the set's stored values survived. Further tests follow a variable-length
 * list as it grows, shrinks and resets, read the resulting write log, and check that the host-side
 * accessors throw C++ exceptions on type, index and name errors without recording writes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "host/Host.h"
#include "host/suites/Suites.h"

namespace varnel::host::test {
namespace {

// A property set as the plug-in sees it through the property suite.
struct SuiteCase {
    // Label printed with any failure of the case.
    const char* name;
    // Makes one suite call against the set's handle and returns its status.
    std::function<OfxStatus(const OfxPropertySuiteV1&, OfxPropertySetHandle)> call;
    // Status the call is expected to return.
    OfxStatus status;
    // Whether the call is expected to log exactly one misuse. Some errors, such as an unknown
    // property or reading past a list's end, only return a status and log none.
    bool misuse;
};

// Each case reads or writes one of three properties: "fixed" (two ints), "list" (an empty string
// list) and "readOnly" (one double).
TEST(PropertySuiteTest, EnforcesTypesIndicesAndAccess) {
    // clang-format off
    const std::vector<SuiteCase> cases = {
        {"read in range", [](auto& s, auto h) { int v = 0; return s.propGetInt(h, "fixed", 1, &v); }, kOfxStatOK, false},
        {"read past a fixed dimension", [](auto& s, auto h) { int v = 0; return s.propGetInt(h, "fixed", 2, &v); },
         kOfxStatErrBadIndex, true},
        {"read a negative index", [](auto& s, auto h) { int v = 0; return s.propGetInt(h, "fixed", -1, &v); },
         kOfxStatErrBadIndex, true},
        {"read past the end of a list", [](auto& s, auto h) { char* v = nullptr; return s.propGetString(h, "list", 0, &v); },
         kOfxStatErrBadIndex, false},
        {"read with the wrong type", [](auto& s, auto h) { double v = 0; return s.propGetDouble(h, "fixed", 0, &v); },
         kOfxStatErrValue, true},
        {"read into nothing", [](auto& s, auto h) { return s.propGetInt(h, "fixed", 0, nullptr); }, kOfxStatErrValue, true},
        {"read an unknown property", [](auto& s, auto h) { int v = 0; return s.propGetInt(h, "missing", 0, &v); },
         kOfxStatErrUnknown, false},
        {"read from an unknown handle",
         [](auto& s, auto) { int v = 0; return s.propGetInt(reinterpret_cast<OfxPropertySetHandle>(&v), "fixed", 0, &v); },
         kOfxStatErrBadHandle, true},
        {"append to a list", [](auto& s, auto h) { return s.propSetString(h, "list", 0, "a"); }, kOfxStatOK, false},
        {"write past the end of a list", [](auto& s, auto h) { return s.propSetString(h, "list", 1, "a"); },
         kOfxStatErrBadIndex, true},
        {"write a read-only property", [](auto& s, auto h) { return s.propSetDouble(h, "readOnly", 0, 1.0); },
         kOfxStatErrValue, true},
        {"write a null text", [](auto& s, auto h) { return s.propSetString(h, "list", 0, nullptr); }, kOfxStatErrValue, true},
        {"write too many values", [](auto& s, auto h) { const int v[3] = {1, 2, 3}; return s.propSetIntN(h, "fixed", 3, v); },
         kOfxStatErrBadIndex, true},
        {"write an unknown property", [](auto& s, auto h) { return s.propSetInt(h, "missing", 0, 1); }, kOfxStatErrUnknown,
         false},
        {"reset a read-only property", [](auto& s, auto h) { return s.propReset(h, "readOnly"); }, kOfxStatErrValue, true},
    };
    // clang-format on
    for (const SuiteCase& c : cases) {
        // A fresh host for each case keeps the misuse count at zero until the call. printMisuses
        // off keeps the expected misuses out of the output.
        HostConfig config;
        config.printMisuses = false;
        Host host(config);
        PropertySet set(host, PropertySetKind::EffectDescriptor, "test set");
        // Dimension 2 fixes the size at {1, 2}, so index 2, index -1 and a three-value write all
        // fail with a bad index.
        set.defineInt("fixed", 2, Access::ReadWrite, {1, 2});
        // Dimension 0 makes a list with no fixed size. Writing at index 0 of the empty list
        // appends, but index 1 would leave a gap.
        set.defineString("list", 0, Access::ReadWrite, {});
        set.defineDouble("readOnly", 1, Access::ReadOnly, {0.5});
        // The call goes through the suite table, as a plug-in would, on the set's opaque handle.
        EXPECT_EQ(c.call(*suites::propertySuite(), set.handle()), c.status) << c.name;
        // On failure the host's misuse report is printed to show which misuse was logged.
        EXPECT_EQ(host.misuses().size(), c.misuse ? 1u : 0u) << c.name << "\n" << host.misuseReport();
        // Every case, failed or not, must leave "fixed" and "readOnly" as defined; for example,
        // the three-value write must not change the first two ints.
        EXPECT_EQ(set.getInts("fixed"), (std::vector<int>{1, 2})) << c.name;
        EXPECT_EQ(set.getDouble("readOnly"), 0.5) << c.name;
    }
}

// Writing at index 1 of the one-entry list {"a"} appends, so the dimension becomes 2.
TEST(PropertySuiteTest, ListsGrowAndShrinkAndResetToTheirDefaults) {
    Host host;
    PropertySet set(host, PropertySetKind::ClipDescriptor, "test set");
    set.defineString("list", 0, Access::ReadWrite, {"a"});
    set.defineInt("fixed", 2, Access::ReadWrite, {7, 8});
    const OfxPropertySuiteV1& s = *suites::propertySuite();
    ASSERT_EQ(s.propSetString(set.handle(), "list", 1, "b"), kOfxStatOK);
    int n = 0;
    ASSERT_EQ(s.propGetDimension(set.handle(), "list", &n), kOfxStatOK);
    EXPECT_EQ(n, 2);
    const char* three[] = {"x", "y", "z"};
    ASSERT_EQ(s.propSetStringN(set.handle(), "list", 3, three), kOfxStatOK);
    EXPECT_EQ(set.getStrings("list"), (std::vector<std::string>{"x", "y", "z"}));
    char* read[2] = {nullptr, nullptr};
    // Reading two of the three entries is allowed; read[1] is "y".
    ASSERT_EQ(s.propGetStringN(set.handle(), "list", 2, read), kOfxStatOK);
    EXPECT_STREQ(read[1], "y");
    ASSERT_EQ(s.propSetStringN(set.handle(), "list", 1, three), kOfxStatOK);
    EXPECT_EQ(set.getStrings("list"), (std::vector<std::string>{"x"}));
    ASSERT_EQ(s.propSetInt(set.handle(), "fixed", 1, 80), kOfxStatOK);
    // Reset restores the defined defaults, {7, 8} and {"a"}, undoing both the int write and the
    // list changes.
    ASSERT_EQ(s.propReset(set.handle(), "fixed"), kOfxStatOK);
    ASSERT_EQ(s.propReset(set.handle(), "list"), kOfxStatOK);
    EXPECT_EQ(set.getInts("fixed"), (std::vector<int>{7, 8}));
    EXPECT_EQ(set.getStrings("list"), (std::vector<std::string>{"a"}));

    const std::vector<PropertyWrite> writes = set.writes();
    // Each element write is logged separately: 1 for "b", 3 for x, y and z, 1 for the shrink, 1
    // for the int and 2 resets, giving 8. Index 5 is the int write, with 80 logged as text.
    ASSERT_EQ(writes.size(), 8u);  // one, three, one elements; one int; two resets
    EXPECT_EQ(writes[0].property, "list");
    EXPECT_EQ(writes[0].index, 1);
    EXPECT_EQ(writes[0].value, "b");
    EXPECT_EQ(writes[5].value, "80");
    // Index 6 is the first reset, logged with index -1 because it names no element.
    EXPECT_EQ(writes[6].index, -1);
    EXPECT_TRUE(host.misuses().empty()) << host.misuseReport();
}

// The test-side accessors report errors as C++ exceptions instead of OFX statuses.
TEST(PropertySuiteTest, TheTestSideIsCheckedToo) {
    Host host;
    PropertySet set(host, PropertySetKind::Image, "test set");
    set.defineDouble("scale", 2, Access::ReadOnly, {1.0, 1.0});
    // Reading a double property as an int throws logic_error.
    EXPECT_THROW(set.getInt("scale"), std::logic_error);
    // Index 2 is past the dimension of 2.
    EXPECT_THROW(set.getDouble("scale", 2), std::out_of_range);
    EXPECT_THROW(set.getDouble("none"), std::out_of_range);
    // A one-value write to a two-value property throws instead of resizing it.
    EXPECT_THROW(set.setDoubles("scale", {1.0}), std::out_of_range);
    set.setDouble("scale", 1, 0.5);  // the host writes what the plug-in may only read
    EXPECT_EQ(set.getDoubles("scale"), (std::vector<double>{1.0, 0.5}));
    EXPECT_TRUE(set.writes().empty());  // only the plug-in's writes are recorded
}

}  // namespace
}  // namespace varnel::host::test
