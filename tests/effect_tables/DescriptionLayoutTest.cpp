// Each bundle described through the strict host, in both contexts: the clips
// and every parameter compared with the expected layout, and every numeric
// row of the build's table compared with what the host received.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "effect/DoubleParamTable.h"
#include "effect/ParamNames.h"
#include "engine/HueSwatch.h"
#include "host/Clip.h"
#include "host/Host.h"
#include "host/Param.h"
#include "tests/effect_tables/ExpectedLayout.h"

namespace varnel {
namespace {

using varnel::host::Descriptor;
using varnel::host::Host;
using varnel::host::Param;
using varnel::host::PropertySet;

// A bundle's folder name paired with the build whose layout and table it must match; the name also
// labels each test instance.
struct BuildCase {
    const char* bundle;
    EffectBuild build;
};

std::string bundleFolder(const char* name) {
    // The bundle folder comes from CORVA_BUNDLE_DIR, or from the working directory when it is
    // unset. For example, "CorvaNimba" with the variable unset gives "./CorvaNimba.ofx.bundle".
    const char* dir = std::getenv("CORVA_BUNDLE_DIR");
    return std::string(dir ? dir : ".") + "/" + name + ".ofx.bundle";
}

// Both contexts are described, so each test below repeats its checks once per context.
const char* const kContexts[] = {kOfxImageEffectContextFilter, kOfxImageEffectContextGeneral};

class DescriptionLayoutTest : public testing::TestWithParam<BuildCase> {
protected:
    // Every test loads and describes the bundle afresh. A non-OK status at any step ends SetUp
    // with the host's misuse report, and the test body does not run.
    void SetUp() override {
        varnel::host::HostConfig config;
        // Misuses are not printed here; the tests read them through misuses() and misuseReport()
        // instead.
        config.printMisuses = false;
        host_ = std::make_unique<Host>(config);
        varnel::host::Plugin& plugin = host_->loadBundle(bundleFolder(GetParam().bundle)).plugin(0);
        ASSERT_EQ(plugin.load(), kOfxStatOK) << host_->misuseReport();
        ASSERT_EQ(plugin.describe(), kOfxStatOK) << host_->misuseReport();
        for (const char* context : kContexts) {
            ASSERT_EQ(plugin.describeInContext(context), kOfxStatOK) << context << host_->misuseReport();
            // Pushed in kContexts order, which the comment on descriptors_ and the use of
            // descriptors_[0] below depend on.
            descriptors_.push_back(&plugin.contextDescriptor(context));
        }
    }

    std::unique_ptr<Host> host_;
    std::vector<Descriptor*> descriptors_;  // Filter, then General
};

std::vector<std::string> namesOf(const std::vector<expected::Param>& params) {
    std::vector<std::string> names;
    for (const expected::Param& p : params) names.push_back(p.name);
    return names;
}

// The four value flags are integer properties compared as 0 or 1 against the expected booleans.
void expectValueFlags(const PropertySet& s, const expected::Param& want) {
    EXPECT_EQ(s.getInt(kOfxParamPropAnimates), want.animates ? 1 : 0);
    EXPECT_EQ(s.getInt(kOfxParamPropPersistant), want.persistent ? 1 : 0);
    EXPECT_EQ(s.getInt(kOfxParamPropEvaluateOnChange), want.evaluateOnChange ? 1 : 0);
    EXPECT_EQ(s.getInt(kOfxParamPropCanUndo), want.canUndo ? 1 : 0);
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    for (const std::string& entry : list)
        if (entry == item) return true;
    return false;
}

// unknownProperties: what the plug-in asked of the host that it does not define.
void expectParam(Param& got, const expected::Param& want, const std::vector<std::string>& unknownProperties) {
    // Every failure below is tagged with the parameter's name.
    SCOPED_TRACE(want.name);
    const PropertySet& s = got.properties();
    const std::string type = want.type;
    // A fatal check, because every later check branches on the type; a wrong type ends expectParam
    // before any of them run.
    ASSERT_EQ(got.type(), type);
    EXPECT_EQ(got.parent(), want.parent);
    EXPECT_EQ(s.getInt(kOfxParamPropSecret), want.secret ? 1 : 0);
    EXPECT_EQ(s.getInt(kOfxParamPropEnabled), 1);
    // Pages are checked only for parent, secret and enabled. Groups stop after their open flag,
    // and push buttons after label and hint, so only value parameters reach expectValueFlags.
    if (type == kOfxParamTypePage) return;
    EXPECT_EQ(got.label(), want.label);
    EXPECT_EQ(got.hint(), want.hint);
    if (type == kOfxParamTypeGroup) {
        EXPECT_EQ(s.getInt(kOfxParamPropGroupOpen), want.open ? 1 : 0);
        return;
    }
    if (type == kOfxParamTypePushButton) return;
    expectValueFlags(s, want);
    if (type == kOfxParamTypeDouble) {
        // The default is formed in single precision: compare as the float it is.
        EXPECT_EQ(static_cast<float>(s.getDouble(kOfxParamPropDefault)), static_cast<float>(want.defaultValue[0]));
        // The display range must equal the hard range, both taken from the same expected minimum
        // and maximum.
        EXPECT_EQ(s.getDouble(kOfxParamPropMin), want.minimum);
        EXPECT_EQ(s.getDouble(kOfxParamPropMax), want.maximum);
        EXPECT_EQ(s.getDouble(kOfxParamPropDisplayMin), want.minimum);
        EXPECT_EQ(s.getDouble(kOfxParamPropDisplayMax), want.maximum);
        EXPECT_EQ(s.getDouble(kOfxParamPropIncrement), want.increment);
        EXPECT_EQ(s.getInt(kOfxParamPropDigits), want.digits);
    } else if (type == kOfxParamTypeBoolean) {
        // The expected default is held as a double and compared after truncating it to int.
        EXPECT_EQ(s.getInt(kOfxParamPropDefault), static_cast<int>(want.defaultValue[0]));
    } else if (type == kOfxParamTypeChoice) {
        EXPECT_EQ(s.getStrings(kOfxParamPropChoiceOption), want.options);
        EXPECT_EQ(s.getInt(kOfxParamPropDefault), static_cast<int>(want.defaultValue[0]));
    } else if (type == kOfxParamTypeString) {
        EXPECT_EQ(s.getString(kOfxParamPropStringMode), kOfxParamStringIsLabel);
        EXPECT_EQ(s.getString(kOfxParamPropDefault), want.defaultText);
    } else if (type == kOfxParamTypeRGB) {
        // The colour chip's default must be the swatch colour of its expected hue, within 1e-6 per
        // channel, since it is stored as doubles.
        const Float3 swatch = hueSwatchColor(want.chipHue);
        const std::vector<double> rgb = s.getDoubles(kOfxParamPropDefault);
        ASSERT_EQ(rgb.size(), 3u);
        EXPECT_NEAR(rgb[0], swatch.x, 1e-6);
        EXPECT_NEAR(rgb[1], swatch.y, 1e-6);
        EXPECT_NEAR(rgb[2], swatch.z, 1e-6);
        EXPECT_EQ(s.getDoubles(kOfxParamPropMin), (std::vector<double>{0, 0, 0}));
        EXPECT_EQ(s.getDoubles(kOfxParamPropMax), (std::vector<double>{1, 1, 1}));
        EXPECT_EQ(s.getDoubles(kOfxParamPropDisplayMin), (std::vector<double>{0, 0, 0}));
        EXPECT_EQ(s.getDoubles(kOfxParamPropDisplayMax), (std::vector<double>{1, 1, 1}));
        // This host does not define the chip's colour-management property: the
        // plug-in asks for it and goes on without it.
        ASSERT_FALSE(s.has("OfxParamPropColourManagement"));
        // The host records each unknown property as the property set's description, then ": ",
        // then the property name.
        EXPECT_TRUE(contains(unknownProperties, s.description() + ": OfxParamPropColourManagement"));
    } else {
        // A type not handled above fails rather than passing unchecked.
        ADD_FAILURE() << "unexpected type " << type;
    }
}

TEST_P(DescriptionLayoutTest, DescriptionIsCleanAndClipsAreRgbaTiles) {
    // Any misuse recorded during load, describe or describe-in-context fails here.
    EXPECT_TRUE(host_->misuses().empty()) << host_->misuseReport();
    for (Descriptor* d : descriptors_) {
        SCOPED_TRACE(d->context());
        EXPECT_TRUE(d->descriptionProblems().empty());
        // Fatal and ordered: exactly Source then Output, and the per-clip checks below run only if
        // both exist.
        ASSERT_EQ(d->clipNames(), (std::vector<std::string>{"Source", "Output"}));
        for (const char* name : {"Source", "Output"}) {
            PropertySet& clip = d->clip(name).properties();
            EXPECT_EQ(clip.getStrings(kOfxImageEffectPropSupportedComponents),
                      (std::vector<std::string>{kOfxImageComponentRGBA}))
                << name;
            EXPECT_EQ(clip.getInt(kOfxImageEffectPropSupportsTiles), 1) << name;
        }
        // Only the Source clip is checked for temporal access, and it must not ask for it.
        EXPECT_EQ(d->clip("Source").properties().getInt(kOfxImageEffectPropTemporalClipAccess), 0);
    }
}

TEST_P(DescriptionLayoutTest, ParametersAreDefinedInLayoutOrder) {
    const std::vector<expected::Param> layout = expected::layout(GetParam().build);
    for (Descriptor* d : descriptors_) {
        SCOPED_TRACE(d->context());
        // Whole ordered lists are compared, so a missing, extra or moved parameter fails.
        EXPECT_EQ(d->paramNames(), namesOf(layout));
    }
}

TEST_P(DescriptionLayoutTest, EveryParameterHasItsLayoutProperties) {
    const std::vector<expected::Param> layout = expected::layout(GetParam().build);
    for (Descriptor* d : descriptors_) {
        SCOPED_TRACE(d->context());
        for (const expected::Param& want : layout) {
            // Fatal, so the first missing parameter ends the test before param() is asked for it.
            ASSERT_TRUE(d->hasParam(want.name)) << want.name;
            expectParam(d->param(want.name), want, host_->unknownProperties());
        }
    }
}

TEST_P(DescriptionLayoutTest, EveryParameterButTheGroupsIsOnThePage) {
    std::vector<std::string> children;
    for (const expected::Param& p : expected::layout(GetParam().build)) {
        // Groups and pages are left out of the children; "Controls" below is the page that holds
        // them.
        if (p.type != kOfxParamTypeGroup && p.type != kOfxParamTypePage) children.push_back(p.name);
    }
    for (Descriptor* d : descriptors_) {
        SCOPED_TRACE(d->context());
        // The page must list its children in layout order.
        EXPECT_EQ(d->param("Controls").properties().getStrings(kOfxParamPropPageChild), children);
    }
}

TEST_P(DescriptionLayoutTest, HostReceivedEveryNumericRowOfTheTable) {
    const DoubleParamTable table = doubleParamTable(GetParam().build);
    for (Descriptor* d : descriptors_) {
        SCOPED_TRACE(d->context());
        for (const DoubleParamSpec& row : table) {
            // Rows in groups 5, 6 and 9 form the set a rollback build must not describe; every
            // other row must exist in every build.
            const bool twistFanRow = row.group == 5 || row.group == 6 || row.group == 9;
            if (isRollbackVariant(GetParam().build) && twistFanRow) {
                EXPECT_FALSE(d->hasParam(row.paramName)) << row.paramName;
                continue;
            }
            ASSERT_TRUE(d->hasParam(row.paramName)) << row.paramName;
            const PropertySet& s = d->param(row.paramName).properties();
            EXPECT_EQ(d->param(row.paramName).label(), row.label);
            EXPECT_EQ(d->param(row.paramName).hint(), row.hint);
            // Only the range, step, digits, label and hint are compared here; defaults are checked
            // by EveryParameterHasItsLayoutProperties.
            EXPECT_EQ(s.getDouble(kOfxParamPropMin), row.minimum) << row.paramName;
            EXPECT_EQ(s.getDouble(kOfxParamPropMax), row.maximum) << row.paramName;
            EXPECT_EQ(s.getDouble(kOfxParamPropIncrement), row.increment) << row.paramName;
            EXPECT_EQ(s.getInt(kOfxParamPropDigits), row.digits) << row.paramName;
        }
    }
}

// Parameters that exist only in some builds.
TEST_P(DescriptionLayoutTest, BuildOnlyParametersExistOnlyInTheirBuild) {
    const EffectBuild build = GetParam().build;
    const bool twist = build == EffectBuild::HueTwist;
    const bool spiral = build == EffectBuild::Spiral;
    // Only the Filter context descriptor is checked here.
    Descriptor& d = *descriptors_[0];
    for (const char* name : {"mode", "response", "curveMode", "interpolation", "hueRange", "corvaEnabled",
                             "twistPoint0", "twistPoint8", "fanPoint0", "fanPoint8", "twistLow", "changeRange",
                             "twistFan", "twoSided", "curveTiming", "linkedSaturation"}) {
        EXPECT_EQ(d.hasParam(name), twist) << name;
    }
    for (const char* name :
         {"spinCohesion", "spinCohesionHue", "spinCohesionWidth", "cohesion", "spinShape", "spinRefinements"}) {
        EXPECT_EQ(d.hasParam(name), spiral) << name;
    }
    // These two exist in every build except spiral.
    EXPECT_EQ(d.hasParam("corvaShape"), !spiral);
    EXPECT_EQ(d.hasParam("curveRefinements"), !spiral);
}

// Every parameter the code names one by one is described by each build that
// uses it, and no two described parameters (the generated families, the
// groups and the page included) share a name.
TEST_P(DescriptionLayoutTest, EveryNamedParameterExistsWhereItIsUsedAndNamesAreUnique) {
    const EffectBuild build = GetParam().build;
    const std::set<std::string> hueTwistOnly = {
        param::kMode,       param::kResponse,     param::kCurveMode, param::kInterpolation,
        param::kHueRange,   param::kCorvaEnabled, param::kTwistLow,  param::kTwistHigh,
        param::kFanLow,     param::kFanHigh,      param::kPivot,     param::kLowAnchor,
        param::kHighAnchor, param::kLowShape,     param::kHighShape, param::kChangeRange};
    const std::set<std::string> spiralOnly = {param::kSpinCohesion};
    for (Descriptor* d : descriptors_) {
        SCOPED_TRACE(d->context());
        for (const char* name : param::kNamedParams) {
            // Hue-twist-only names must exist only in the hue-twist build, spiral-only names only
            // in the spiral build, and every other named parameter in all builds. For example,
            // kPivot in the rollback build gives used false, so it must be absent.
            const bool used = hueTwistOnly.count(name) ? build == EffectBuild::HueTwist
                              : spiralOnly.count(name) ? build == EffectBuild::Spiral
                                                       : true;
            EXPECT_EQ(d->hasParam(name), used) << name;
        }
        const std::vector<std::string> names = d->paramNames();
        // A set drops duplicates, so the sizes match only when every described name is distinct.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    }
}

const BuildCase kBuilds[] = {
    {"CorvaHueNimba", EffectBuild::HueTwist},
    {"CorvaNimba", EffectBuild::Rollback},
    {"CorvaSpinNimba", EffectBuild::Spiral},
};

// Instances are named by bundle, e.g.
// Builds/DescriptionLayoutTest.ParametersAreDefinedInLayoutOrder/CorvaNimba.
INSTANTIATE_TEST_SUITE_P(Builds, DescriptionLayoutTest, testing::ValuesIn(kBuilds),
                         [](const testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.bundle); });

}  // namespace
}  // namespace varnel
