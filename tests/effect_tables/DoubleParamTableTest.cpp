/*
 * Checks each build's table of numeric parameter rows against reference rows, and the conversions
 * between a record field and the value shown to the user. expectRow compares every column of a
 * row, plus its shown default as computed by shownValue from describeDefaults. The spiral table
 * must equal the twist table with rows 2 to 9 replaced, and the rows after them shifted down by
 * three. Further tests cover range sanity, the round trip from shown value back to field, the
 * single and double precision rules, and name lookup. They also check that a store touches one
 * field only, and that names and fields are unique.
 */
#include "effect/DoubleParamTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "effect/DescribeDefaults.h"
#include "effect/GroupTable.h"
#include "tests/effect_tables/ExpectedTables.h"

namespace varnel {
namespace {

const EffectBuild kAllBuilds[] = {EffectBuild::HueTwist, EffectBuild::Rollback, EffectBuild::Spiral};

std::string buildName(EffectBuild build) {
    switch (build) {
        case EffectBuild::HueTwist: return "hue-twist";
        case EffectBuild::Rollback: return "rollback";
        case EffectBuild::Spiral: return "spiral";
    }
    // Reached only for a value outside the three enumerators, since every case returns.
    return "?";
}

// The shown default is exactly a single-precision number: the reference's
// decimal written for it must round to that same float.
void expectRow(const DoubleParamSpec& row, const expected::DoubleRow& want, const Parameters& defaults) {
    SCOPED_TRACE(want.name);
    EXPECT_STREQ(row.paramName, want.name);
    EXPECT_STREQ(row.label, want.label);
    EXPECT_STREQ(row.hint, want.hint);
    // field is a pointer to member, so == checks that both rows write the same member of
    // Parameters.
    EXPECT_TRUE(row.field == want.field) << "feeds another field";
    EXPECT_EQ(row.minimum, want.minimum);
    EXPECT_EQ(row.maximum, want.maximum);
    EXPECT_EQ(row.increment, want.increment);
    EXPECT_EQ(row.digits, want.digits);
    EXPECT_EQ(row.displayScale, want.displayScale);
    EXPECT_EQ(row.group, want.group);
    const double shown = shownValue(row, defaults);
    // A round trip through float leaves shown unchanged only if it already is a float value. For
    // example, 0.35 * 100 computed in double would fail here.
    EXPECT_EQ(static_cast<double>(static_cast<float>(shown)), shown) << "formed in single precision";
    // The reference's decimal only has to round to the same float, not equal the double.
    EXPECT_EQ(static_cast<float>(shown), static_cast<float>(want.shownDefault));
}

TEST(DoubleParamTableTest, HueTwistAndRollbackRowsAreTheReferenceRows) {
    for (EffectBuild build : {EffectBuild::HueTwist, EffectBuild::Rollback}) {
        SCOPED_TRACE(buildName(build));
        const DoubleParamTable table = doubleParamTable(build);
        ASSERT_EQ(table.size(), expected::kTwistRowCount);
        const Parameters defaults = describeDefaults(build);
        // The hue-twist and rollback builds share one reference list, row for row.
        for (int i = 0; i < table.size(); ++i) expectRow(table[i], expected::kTwistRows[i], defaults);
    }
}

TEST(DoubleParamTableTest, SpiralRowsInsertCohesionAndKeepTheSharedRows) {
    const DoubleParamTable table = doubleParamTable(EffectBuild::Spiral);
    ASSERT_EQ(table.size(), expected::kSpiralRowCount);
    const Parameters defaults = describeDefaults(EffectBuild::Spiral);
    // Rows 0 and 1 are shared with the twist table unchanged.
    expectRow(table[0], expected::kTwistRows[0], defaults);
    expectRow(table[1], expected::kTwistRows[1], defaults);
    // Spiral rows 2 to 9 are the eight changed or inserted rows, taken from their own list.
    for (int i = 2; i <= 9; ++i) expectRow(table[i], expected::kSpiralChangedRows[i - 2], defaults);
    // From row 10 on, spiral row i is twist row i - 3. For example, spiral row 10 is twist row 7
    // (twistLow, as FindRowByName confirms).
    for (int i = 10; i < table.size(); ++i) expectRow(table[i], expected::kTwistRows[i - 3], defaults);
}

TEST(DoubleParamTableTest, SingleTableAtSpiralRowsMatchesOtherBuildsByName) {
    // A project using only the shared parameters reads the same in every build.
    const DoubleParamTable twist = doubleParamTable(EffectBuild::HueTwist);
    const DoubleParamTable spiral = doubleParamTable(EffectBuild::Spiral);
    // From twist row 7 on, the two tables must agree in name, hint and group at an offset of
    // three.
    for (int i = 7; i < twist.size(); ++i) {
        EXPECT_STREQ(spiral[i + 3].paramName, twist[i].paramName);
        EXPECT_STREQ(spiral[i + 3].hint, twist[i].hint);
        EXPECT_EQ(spiral[i + 3].group, twist[i].group);
    }
}

TEST(DoubleParamTableTest, ShownDefaultsThatAreNotShortDecimalsShowRounded) {
    const DoubleParamTable table = doubleParamTable(EffectBuild::HueTwist);
    const Parameters defaults = describeDefaults(EffectBuild::HueTwist);
    struct Case {
        const char* name;
        double shown;
        double roundNumber;
        const char* text;
    };
    // Each shown default is a float just off a round number, e.g. 58.999996 for 59. Printed with
    // the row's digits, it must still read as the round decimal.
    const Case cases[] = {{"corvaCrest", 58.999996, 59.0, "59.0"}, {"cleanBlacksEnd", 15.000001, 15.0, "15.0"}};
    for (const Case& c : cases) {
        const int index = findDoubleParamRow(table, c.name);
        ASSERT_GE(index, 0) << c.name;
        const double shown = shownValue(table[index], defaults);
        // The inequality proves the shown value is not the round number itself, and the closeness
        // check pins how far off it is.
        EXPECT_NE(shown, c.roundNumber) << c.name;
        EXPECT_NEAR(shown, c.shown, 5e-7) << c.name;
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", table[index].digits, shown);
        EXPECT_STREQ(text, c.text) << c.name;
    }
}

TEST(DoubleParamTableTest, EveryDefaultLiesInsideItsRange) {
    for (EffectBuild build : kAllBuilds) {
        const DoubleParamTable table = doubleParamTable(build);
        const Parameters defaults = describeDefaults(build);
        for (const DoubleParamSpec& row : table) {
            const double shown = shownValue(row, defaults);
            EXPECT_LE(row.minimum, shown) << buildName(build) << " " << row.paramName;
            EXPECT_LE(shown, row.maximum) << buildName(build) << " " << row.paramName;
            EXPECT_LT(row.minimum, row.maximum) << row.paramName;
            EXPECT_GT(row.increment, 0.0) << row.paramName;
        }
    }
}

TEST(DoubleParamTableTest, ResolvingTheShownDefaultGivesBackTheRecordDefault) {
    for (EffectBuild build : kAllBuilds) {
        const DoubleParamTable table = doubleParamTable(build);
        const Parameters defaults = describeDefaults(build);
        for (const DoubleParamSpec& row : table) {
            Parameters resolved;
            // A sentinel, so a store that writes nothing cannot pass by leaving a value that
            // equals the default.
            resolved.*row.field = -12345.0f;
            storeShownValue(row, shownValue(row, defaults), resolved);
            // Exact float equality: showing and then storing must reproduce the record default bit
            // for bit.
            EXPECT_EQ(resolved.*row.field, defaults.*row.field) << buildName(build) << " " << row.paramName;
        }
    }
}

TEST(DoubleParamTableTest, StoringAShownValueDividesByTheScaleInSinglePrecision) {
    const DoubleParamTable table = doubleParamTable(EffectBuild::HueTwist);
    struct Case {
        const char* name;
        double shown;
        float stored;
    };
    const Case cases[] = {
        {"mix", 100.0, 1.0f},         // percent stored as a fraction
        {"hueCenter", 45.0, 45.0f},   // degrees as shown
        {"corvaCrest", 59.0, 0.59f},  // 59 / 100 in float is the float nearest 0.59
        {"fanLow", -80.0, -80.0f},    // percent kept in percent
        {"neutralFloor", 0.0123, 0.0123f},
    };
    for (const Case& c : cases) {
        const int index = findDoubleParamRow(table, c.name);
        ASSERT_GE(index, 0) << c.name;
        Parameters record;
        storeShownValue(table[index], c.shown, record);
        EXPECT_EQ(record.*table[index].field, c.stored) << c.name;
    }
}

// Table rows convert in single precision; the skin-tone feather and the
// curve editor's write-back keep the double-precision results they have
// always given. The cases are values where the two rules part.
TEST(DoubleParamTableTest, SingleAndDoublePrecisionRulesKeepTheirResults) {
    EXPECT_EQ(shownFromField(0.35f, 100.0f), 35.0);  // 0.35f x 100 rounds to 35 in float
    EXPECT_EQ(shownFromFieldExact(0.35f, 100.0f), 100.0 * static_cast<double>(0.35f));
    EXPECT_NE(shownFromFieldExact(0.35f, 100.0f), 35.0);
    // fieldFromShown divides in float, 0.7f / 100.0f. The exact rule divides in double and rounds
    // once, so the two floats differ for 0.7.
    EXPECT_EQ(fieldFromShown(0.7, 100.0f), 0.7f / 100.0f);
    EXPECT_EQ(fieldFromShownExact(0.7, 100.0f), static_cast<float>(0.007));
    EXPECT_NE(fieldFromShown(0.7, 100.0f), fieldFromShownExact(0.7, 100.0f));
    // A scale of 1 (degrees): both rules give the float itself.
    EXPECT_EQ(fieldFromShown(12.3, kSkinToneWidthScale), 12.3f);
    EXPECT_EQ(shownFromField(12.3f, kSkinToneWidthScale), static_cast<double>(12.3f));

    const DoubleParamTable table = doubleParamTable(EffectBuild::HueTwist);
    const DoubleParamSpec& pivot = table[findDoubleParamRow(table, "pivot")];
    Parameters record;
    record.pivot = 0.35f;
    // For the same row and record, shownValue follows the single-precision rule, while
    // writtenValue follows the exact double rule.
    EXPECT_EQ(shownValue(pivot, record), shownFromField(0.35f, pivot.displayScale));
    EXPECT_EQ(writtenValue(pivot, record), shownFromFieldExact(0.35f, pivot.displayScale));
}

TEST(DoubleParamTableTest, StoringTouchesOnlyTheRowsField) {
    const DoubleParamTable table = doubleParamTable(EffectBuild::Spiral);
    for (const DoubleParamSpec& row : table) {
        Parameters record;
        // After storing 7.0, reference receives only the stored field, so every other row's field
        // must still equal a fresh record's value.
        storeShownValue(row, 7.0, record);
        Parameters reference;
        reference.*row.field = record.*row.field;
        for (const DoubleParamSpec& other : table) {
            EXPECT_EQ(record.*other.field, reference.*other.field) << row.paramName << " moved " << other.paramName;
        }
    }
}

TEST(DoubleParamTableTest, NamesAreUniqueAndGroupsExist) {
    for (EffectBuild build : kAllBuilds) {
        const DoubleParamTable table = doubleParamTable(build);
        std::set<std::string> names;
        for (const DoubleParamSpec& row : table) {
            EXPECT_TRUE(names.insert(row.paramName).second) << row.paramName;
            EXPECT_GE(row.group, 0) << row.paramName;
            // Each row's group must be a real group index: in [0, kGroupCount) and not NoGroup.
            EXPECT_LT(row.group, kGroupCount) << row.paramName;
            EXPECT_NE(row.group, NoGroup) << row.paramName;
        }
        for (int i = 0; i < table.size(); ++i) {
            for (int j = i + 1; j < table.size(); ++j) {
                // No two rows may feed the same member of Parameters.
                EXPECT_FALSE(table[i].field == table[j].field) << table[i].paramName << " and " << table[j].paramName;
            }
        }
    }
}

TEST(DoubleParamTableTest, FindRowByName) {
    const DoubleParamTable twist = doubleParamTable(EffectBuild::HueTwist);
    const DoubleParamTable spiral = doubleParamTable(EffectBuild::Spiral);
    // Indices follow the tables: mix is first and lightnessFloor is at 42. twistLow moves from 7
    // to 10 between the two tables. Lookup is case-sensitive, and it returns -1 for a name not in
    // the table and for an empty name.
    EXPECT_EQ(findDoubleParamRow(twist, "mix"), 0);
    EXPECT_EQ(findDoubleParamRow(twist, "lightnessFloor"), 42);
    EXPECT_EQ(findDoubleParamRow(twist, "twistLow"), 7);
    EXPECT_EQ(findDoubleParamRow(spiral, "twistLow"), 10);
    EXPECT_EQ(findDoubleParamRow(spiral, "spinCohesionHue"), 8);
    EXPECT_EQ(findDoubleParamRow(twist, "spinCohesion"), -1);
    EXPECT_EQ(findDoubleParamRow(twist, "Mix"), -1);
    EXPECT_EQ(findDoubleParamRow(twist, ""), -1);
}

}  // namespace
}  // namespace varnel
