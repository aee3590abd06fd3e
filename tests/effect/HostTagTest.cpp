// "Auto (Host Tag)": the Source clip's host colourspace name picks the
// working colour space, by exact match only; an unknown or missing tag
// leaves it unresolved, and the render then passes the frame through.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "effect/HostColorSpaceNames.h"
#include "effect/ParamNames.h"
#include "tests/effect/support/Grades.h"
#include "tests/effect/support/Images.h"
#include "tests/effect/support/Probe.h"
#include "tests/effect/support/Records.h"
#include "tests/effect/support/ReferenceRender.h"

namespace varnel::test {

namespace param = varnel::param;

namespace {

using host::InstanceSetup;
using varnel::ColorSpaceKind;

// One row of the known-tag table: a host colourspace name and the working-space kind it must
// resolve to. Row order matters, because TableHoldsEachNameWithItsLength compares this array index
// by index with the effect's own table.
struct TagCase {
    const char* tag;
    ColorSpaceKind kind;
};

// The host names a DaVinci Resolve project uses, with the working space of each.
const TagCase kKnownTags[] = {
    {"davinci_intermediate_widegamut", varnel::DaVinciWideGamutIntermediate},
    {"g24_rec709_tx", varnel::Rec709Gamma24},
    {"rec1886_rec709_display", varnel::Rec709Gamma24},
    {"g24_rec709_display", varnel::Rec709Gamma24},
    {"lin_rec709_srgb", varnel::LinearRec709},
    {"srgb_display", varnel::Srgb},
    {"srgb_tx", varnel::Srgb},
    {"g22_rec709_tx", varnel::Rec709Gamma22},
    {"g22_rec709_display", varnel::Rec709Gamma22},
    {"ACEScct", varnel::AcesCct},
    {"ACEScg", varnel::AcesCg},
    {"displayp3_display", varnel::DisplayP3},
    {"srgb_encoded_p3d65_tx", varnel::DisplayP3},
    {"lin_rec2020", varnel::LinearRec2020},
    {"rec1886_rec2020_display", varnel::Rec2020Gamma24},
};

// Near misses: case, blanks, prefixes, extensions, the option's own label.
const char* const kUnknownTags[] = {
    "",
    "acescct",
    "ACESCCT",
    "ACEScct ",
    " ACEScct",
    "srgb",
    "srgb_t",
    "srgb_tx_",
    "ACES",
    "lin_rec2020\n",
    "Linear Rec.2020",
    "OfxColourspace_Source",
    "davinci_intermediate_widegamu",
};

// Sets the input space to Auto (Host Tag). A given tag, even an empty string, is stored as the
// Source clip's colourspace, while std::nullopt leaves the clip with no colourspace at all, so
// "unknown tag" and "no tag" stay two distinct cases.
InstanceSetup autoWithTag(std::optional<std::string> tag) {
    InstanceSetup setup;
    setup.values[param::kInputSpace] = varnel::AutoHostTag;
    if (tag) setup.clipColourspaces["Source"] = *tag;  // else the host tags nothing
    return setup;
}

// The effect's table must hold the same 15 names in the same order as kKnownTags, each with the
// same kind and a stored length equal to its strlen (7 for "ACEScct"). The size check is fatal, so
// the loop never reads past either array.
TEST(HostColorSpaceNames, TableHoldsEachNameWithItsLength) {
    const varnel::HostColorSpaceNameTable table = varnel::hostColorSpaceNames();
    ASSERT_EQ(table.size(), 15);
    for (int i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(table[i].name, kKnownTags[i].tag);
        EXPECT_EQ(table[i].length, std::string(kKnownTags[i].tag).size());
        EXPECT_EQ(table[i].kind, kKnownTags[i].kind);
    }
}

TEST(HostColorSpaceNames, MatchesTheGivenBytesOnly) {
    // The tag need not be terminated: only `length` bytes count.
    const std::string text = "ACEScctXYZ";
    // Exactly seven bytes spell "ACEScct", so the trailing "XYZ" is never looked at and the lookup
    // succeeds.
    EXPECT_EQ(varnel::colorSpaceFromHostTag(text.data(), 7), varnel::AcesCct);
    EXPECT_EQ(varnel::colorSpaceFromHostTag(text.data(), 6), std::nullopt);  // "ACEScc"
    // All ten bytes "ACEScctXYZ" name nothing, so the lookup must compare the full length and not
    // accept a matching prefix.
    EXPECT_EQ(varnel::colorSpaceFromHostTag(text.data(), 10), std::nullopt);
    // A null pointer with zero length gives no kind. So does a valid pointer with zero length,
    // since no name is empty.
    EXPECT_EQ(varnel::colorSpaceFromHostTag(nullptr, 0), std::nullopt);
    EXPECT_EQ(varnel::colorSpaceFromHostTag(text.data(), 0), std::nullopt);
}

// Parameterised over allBuilds(), so each test below runs once for every build.
class HostTag : public testing::TestWithParam<BuildCase> {};

TEST_P(HostTag, EachKnownNameResolvesToItsKind) {
    for (const TagCase& c : kKnownTags) {
        SCOPED_TRACE(c.tag);
        Probe probe(GetParam(), EffectUnderTest::quietConfig(), autoWithTag(c.tag));
        // inputSpace() is compared with an optional holding the kind's int value, so this checks
        // both that a space was resolved and which one.
        EXPECT_EQ(probe.inputSpace(), static_cast<int>(c.kind));
        varnel::Parameters expected = resolvedDefaults(GetParam().build);
        expected.inputSpace = c.kind;
        // The resolved record must equal the build's defaults with only inputSpace replaced, so a
        // tag changes nothing but the working space.
        EXPECT_TRUE(sameRecord(expected, probe.resolve(0.0, false)));
    }
}

TEST_P(HostTag, AnyOtherTagIsUnresolved) {
    for (const char* tag : kUnknownTags) {
        SCOPED_TRACE(std::string("\"") + tag + "\"");
        Probe probe(GetParam(), EffectUnderTest::quietConfig(), autoWithTag(tag));
        // An unresolved space resolves to a record with mix 0, which is why the render then leaves
        // the frame unchanged.
        EXPECT_FALSE(probe.inputSpace().has_value());
        EXPECT_EQ(probe.resolve(0.0, false).mix, 0.0f);
    }
    // With no colourspace on the clip at all, resolution still gives no space, and reading the
    // absent tag must not register as a host misuse.
    Probe untagged(GetParam(), EffectUnderTest::quietConfig(), autoWithTag(std::nullopt));
    EXPECT_FALSE(untagged.inputSpace().has_value());
    EXPECT_TRUE(untagged.host().misuses().empty()) << untagged.host().misuseReport();
}

// One probe is asked three times with the tag changed in between, so a cached first answer would
// fail: "srgb_tx" gives Srgb, "lin_rec2020" gives LinearRec2020, and a removed tag gives no value.
TEST_P(HostTag, TheTagIsReadAgainOnEveryResolution) {
    Probe probe(GetParam(), EffectUnderTest::quietConfig(), autoWithTag("srgb_tx"));
    EXPECT_EQ(probe.inputSpace(), static_cast<int>(varnel::Srgb));
    probe.instance().setClipColourspace("Source", std::string("lin_rec2020"));
    EXPECT_EQ(probe.inputSpace(), static_cast<int>(varnel::LinearRec2020));
    probe.instance().setClipColourspace("Source", std::nullopt);
    EXPECT_FALSE(probe.inputSpace().has_value());
}

TEST_P(HostTag, RenderUsesTheTaggedSpace) {
    const OfxRectI bounds{0, 0, 48, 16};
    const auto source = colourChart(bounds);
    std::vector<std::shared_ptr<host::ImageBuffer>> outputs;
    for (const TagCase& c : kKnownTags) {
        SCOPED_TRACE(c.tag);
        // A fresh grade per row keeps one row's setup and expected record from leaking into the
        // next.
        Grade grade = visibleGrade(GetParam());
        InstanceSetup& setup = grade.setup;
        setup.values[param::kInputSpace] = varnel::AutoHostTag;
        setup.clipColourspaces["Source"] = c.tag;
        setup.images["Source"] = source;
        varnel::Parameters expected = grade.expected;
        expected.inputSpace = c.kind;
        EffectUnderTest effect(GetParam(), EffectUnderTest::quietConfig(), setup);
        // The status starts as failed, so a render that never sets it fails the assert below.
        OfxStatus status = kOfxStatFailed;
        const auto output = effect.renderInto(bounds, bounds, 0.0, status);
        ASSERT_EQ(status, kOfxStatOK);
        host::ImageBuffer reference(bounds);
        referenceRender(source.get(), reference, bounds, expected, false);
        EXPECT_TRUE(sameImage(reference, *output));
        // Outputs are pushed in table order, so outputs[i] belongs to kKnownTags[i] in the
        // pairwise check below.
        outputs.push_back(output);
    }
    // Rows naming different kinds gave different frames: the match is seen in the pixels.
    for (size_t i = 0; i < outputs.size(); ++i) {
        for (size_t j = i + 1; j < outputs.size(); ++j) {
            // Rows sharing a kind, such as "srgb_display" and "srgb_tx", are skipped; only rows
            // naming different kinds must give different pixels.
            if (kKnownTags[i].kind == kKnownTags[j].kind) continue;
            EXPECT_TRUE(imagesDiffer(*outputs[i], *outputs[j])) << kKnownTags[i].tag << " / " << kKnownTags[j].tag;
        }
    }
}

// A missing tag and the near miss "acescct" must both leave the rendered frame identical to its
// source, here a chart built with ChartAlpha::Straight.
TEST_P(HostTag, UnresolvedTagPassesTheFrameThrough) {
    const OfxRectI bounds{0, 0, 40, 12};
    for (std::optional<std::string> tag : {std::optional<std::string>(), std::optional<std::string>("acescct")}) {
        SCOPED_TRACE(tag ? *tag : "no tag");
        InstanceSetup setup = visibleGrade(GetParam()).setup;
        setup.values[param::kInputSpace] = varnel::AutoHostTag;
        if (tag) setup.clipColourspaces["Source"] = *tag;
        const auto source = colourChart(bounds, ChartAlpha::Straight);
        setup.images["Source"] = source;
        EffectUnderTest effect(GetParam(), EffectUnderTest::quietConfig(), setup);
        OfxStatus status = kOfxStatFailed;
        const auto output = effect.renderInto(bounds, bounds, 0.0, status);
        ASSERT_EQ(status, kOfxStatOK);
        EXPECT_TRUE(sameImage(*source, *output));
    }
}

// Runs the suite once per build, with test names from buildCaseName.
INSTANTIATE_TEST_SUITE_P(Builds, HostTag, testing::ValuesIn(allBuilds()), buildCaseName);

}  // namespace
}  // namespace varnel::test
