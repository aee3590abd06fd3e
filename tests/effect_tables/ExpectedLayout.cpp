/*
 * Builds, for each effect build, the ordered list of parameter descriptions that the product is
 * expected to define, so tests can compare it entry by entry. A Layout object collects Param
 * values in push order, and each section function appends one part of the page. layout() calls
 * these functions in a fixed order, so list order is definition order. Numeric controls listed in
 * rows() take their label, hint, limits and default from the row tables through tableRow, and the
 * Spiral build replaces some of those rows. HueTwist puts twistAndFan where other builds put
 * rollback, and appends its own rollback section last.
 */
#include "tests/effect_tables/ExpectedLayout.h"

#include <cstring>
#include <stdexcept>

#include "ofxParam.h"
#include "tests/effect_tables/ExpectedTables.h"

namespace varnel {
namespace expected {
namespace {

// Hint shared by every chip() control.
const char* const kChipHint =
    "Use the host's native color swatch to choose a hue. Its eyedropper uses the host's sampling behavior. For an "
    "average of the node's input pixels, use Sample Source (5x5) instead. Only hue is used; the swatch is shown at "
    "a readable brightness.";
// Hint shared by every sample() button, both the main and protected hue samplers and the eight
// named-band samplers.
const char* const kSampleHint =
    "Optional: open a separate preview of the node's input and click a color. This samples an average of a 5 by 5 "
    "pixel patch before this effect, rather than the host swatch's eyedropper sample.";
// Hint shared by both editCurve buttons: the one in twistAndFan and the one rollback adds outside
// HueTwist.
const char* const kEditCurveHint =
    "Optional: open a separate draggable curve editor. The numeric controls above edit the same curve. Apply saves "
    "edits to this node; Cancel keeps the current settings.";

// Finds a row by exact name with strcmp, returning the first match as a reference into a static
// table. Spiral searches its replacement table first, so, for example, "corvaCurl" gets the Spiral
// row while "mix" falls through to the shared Twist table. Any other build searches only the Twist
// table. A name found in neither throws std::out_of_range with the name as the message, so a
// misspelled rows() entry stops the build of the list instead of adding a wrong Param.
const DoubleRow& tableRow(EffectBuild build, const char* name) {
    if (build == EffectBuild::Spiral) {
        for (const DoubleRow& row : kSpiralChangedRows)
            if (std::strcmp(row.name, name) == 0) return row;
    }
    for (const DoubleRow& row : kTwistRows)
        if (std::strcmp(row.name, name) == 0) return row;
    // For example, "spinCohesion" reaches this throw for any build other than Spiral, because only
    // the Spiral table holds it.
    throw std::out_of_range(name);
}

// Sets the fields every parameter kind shares. All other fields keep the header defaults: no
// animation, persistent, evaluates on change, undoable, not secret, and open.
Param make(const std::string& name, const char* type, const std::string& parent = "", const std::string& label = "",
           const std::string& hint = "") {
    Param p;
    p.name = name;
    p.type = type;
    p.parent = parent;
    p.label = label;
    p.hint = hint;
    return p;
}

class Layout {
public:
    // The build decides which tables rows() searches. Every other method ignores it.
    explicit Layout(EffectBuild build) : build_(build) {}
    // Public so section functions can adjust the entry just pushed, as targetColors does for
    // showAffectedColors.
    std::vector<Param> params;

    // A page has no parent, label or hint.
    void page(const std::string& name) { params.push_back(make(name, kOfxParamTypePage)); }

    // `open` and `secret` are set only here, so every other kind keeps the defaults open and not
    // secret.
    void group(const std::string& name, const std::string& label, const std::string& parent, bool open,
               bool secret = false) {
        Param p = make(name, kOfxParamTypeGroup, parent, label);
        p.open = open;
        p.secret = secret;
        params.push_back(p);
    }

    // The default option index is stored as a double in a one-element defaultValue, for example 2
    // for "Twist and Fan". Choices never animate.
    void choice(const std::string& name, const std::string& label, const std::string& hint, const std::string& parent,
                int def, std::vector<std::string> options) {
        Param p = make(name, kOfxParamTypeChoice, parent, label, hint);
        p.defaultValue = {double(def)};
        p.options = std::move(options);
        p.animates = false;
        // Chained assignment sets both flags to false, so only the view switch neither triggers
        // re-evaluation nor records an undo step.
        if (name == "inspectorView") p.evaluateOnChange = p.canUndo = false;
        params.push_back(p);
    }

    // The default is stored as 1.0 or 0.0. Booleans animate unless the caller changes the entry
    // afterwards.
    void boolean(const std::string& name, const std::string& label, const std::string& hint, const std::string& parent,
                 bool def) {
        Param p = make(name, kOfxParamTypeBoolean, parent, label, hint);
        p.defaultValue = {def ? 1.0 : 0.0};
        p.animates = true;
        params.push_back(p);
    }

    // Values are copied as given with no range check, so a default outside minimum..maximum is
    // kept as written.
    void number(const std::string& name, const std::string& label, const std::string& hint, const std::string& parent,
                double def, double minimum, double maximum, double increment, int digits) {
        Param p = make(name, kOfxParamTypeDouble, parent, label, hint);
        p.defaultValue = {def};
        p.minimum = minimum;
        p.maximum = maximum;
        p.increment = increment;
        p.digits = digits;
        p.animates = true;
        params.push_back(p);
    }

    // Names become parameters in list order, whatever order they have in the tables. The table's
    // shownDefault becomes the Param default. An unknown name throws out of tableRow.
    void rows(const std::string& parent, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const DoubleRow& r = tableRow(build_, name);
            number(r.name, r.label, r.hint, parent, r.shownDefault, r.minimum, r.maximum, r.increment, r.digits);
        }
    }

    // An RGB control whose expected default is given only as a hue in chipHue; defaultValue is
    // left empty here. It is display-only, so it is neither saved nor undoable.
    void chip(const std::string& name, const std::string& label, const std::string& parent, float hue) {
        Param p = make(name, kOfxParamTypeRGB, parent, label, kChipHint);
        p.chipHue = hue;
        displayOnly(p);
        params.push_back(p);
    }

    // Push buttons carry no default and keep the header flag defaults.
    void button(const std::string& name, const std::string& label, const std::string& hint, const std::string& parent) {
        params.push_back(make(name, kOfxParamTypePushButton, parent, label, hint));
    }

    void sample(const std::string& name, const std::string& label, const std::string& parent) {
        button(name, label, kSampleHint, parent);
    }

    // The text defaults to empty; only pluginInfo passes text.
    void status(const std::string& name, const std::string& label, const std::string& parent,
                const std::string& text = "") {
        Param p = make(name, kOfxParamTypeString, parent, label);
        p.defaultText = text;
        displayOnly(p);
        params.push_back(p);
    }

private:
    // Settings for controls that only show state: they are not saved, not animated, do not trigger
    // evaluation and record no undo step.
    static void displayOnly(Param& p) {
        p.animates = false;
        p.persistent = false;
        p.evaluateOnChange = false;
        p.canUndo = false;
    }
    EffectBuild build_;
};

// Creates the open top-level "main" group and fills it in this order: the view and input-space
// choices, a status line, the mix and sensitivity rows, then the preview status and its finish
// button.
void effectSetup(Layout& l) {
    l.group("main", "Effect Setup", "", true);
    l.choice("inspectorView", "Inspector View",
             "Simple shows everyday controls, including hue swatches and numeric curve editing. Advanced adds curve "
             "shaping, refinements, and technical settings. Switching views keeps the same grade.",
             "main", 0, {"Simple", "Advanced"});
    // Default index 0 is the first listed space; "Auto (Host Tag)" is the last, at index 10.
    l.choice("inputSpace", "Input Color Space",
             "Match the signal entering this node. The result uses the same color space and gamma. Auto uses a "
             "supported host tag and passes the image through if the tag is missing or unknown.",
             "main", 0,
             {"DaVinci Wide Gamut / Intermediate", "Rec.709 / Gamma 2.4", "Linear Rec.709", "sRGB",
              "Rec.709 / Gamma 2.2", "ACEScct", "ACEScg", "Display P3", "Linear Rec.2020", "Rec.2020 / Gamma 2.4",
              "Auto (Host Tag)"});
    l.status("inputStatus", "Color Space Status", "main");
    l.rows("main", {"mix", "saturationSensitivity"});
    l.status("previewStatus", "Selection Preview ON", "main");
    l.button("finishPreview", "Finish Selection Preview",
             "Turn off Show Affected Colors and return to the graded image.", "main");
}

// Creates the closed "Target Colors" group. Its contents depend on the build only for the
// HueTwist-only hueRange choice and the label of corvaTargetHue.
void targetColors(Layout& l, EffectBuild build) {
    const bool twist = build == EffectBuild::HueTwist;
    l.group("hueSelection", "Target Colors", "", false);
    l.status("targetStatus", "Working On", "hueSelection");
    l.boolean("showAffectedColors", "Show Affected Colors",
              "Show the selection in the viewer and video output. Protected and excluded colors fade to gray. Turn "
              "off before exporting the grade.",
              "hueSelection", false);
    // The reference is taken right after the push and used before the next push, because a later
    // push_back may reallocate the vector and leave it dangling.
    Param& preview = l.params.back();
    preview.animates = false;
    preview.persistent = false;
    preview.canUndo = false;
    l.choice("hueLayout", "Hue Layout",
             "Choose a single range, turn on specific named ranges, or rotate a color harmony around the anchor hue.",
             "hueSelection", 0,
             {"Single Hue Range", "Named Hue Ranges", "Complementary", "Analogous", "Split Complementary", "Triad"});
    if (twist) {
        l.choice("hueRange", "Apply Twist To",
                 "Choose All Hues or use the hue picked here. Fan always uses the selected hue range.", "hueSelection",
                 0, {"All Hues", "Selected Hue Range"});
    }
    // Same parameter name in every build; only the label changes.
    l.boolean("corvaTargetHue", twist ? "Limit Legacy Corva to Selected Hue" : "Selected Hue Only",
              "Apply the Corva adjustment only to the range shown below. Leave off to work on all hues.",
              "hueSelection", false);
    // The chip hue of 45 equals the Twist table's hueCenter default, and the chip is defined just
    // before that row.
    l.chip("hueCenterChip", "Selected Hue", "hueSelection", 45);
    l.rows("hueSelection", {"hueCenter", "hueWidth", "harmonyHalfWidth", "harmonySpread", "hueFeather"});
    l.sample("sampleHue", "Sample Source (5x5)...", "hueSelection");
    l.group("namedHueRanges", "Named Hue Ranges", "hueSelection", true);
    // Names and centers are paired by index. For example, i = 2 yields hueBand2Enabled labelled
    // "Yellow" and hueBand2Center defaulting to 110.
    const char* names[8] = {"Red", "Orange", "Yellow", "Green", "Cyan", "Blue", "Purple", "Magenta"};
    const float centers[8] = {29, 60, 110, 143, 195, 264, 300, 328};
    // Each band adds five entries in fixed order: Enabled, Chip, Center, HalfWidth, Sample. Their
    // numbers are written inline, not looked up, so the Spiral tables do not change them.
    for (int i = 0; i < 8; ++i) {
        const std::string n = names[i];
        const std::string prefix = "hueBand" + std::to_string(i);
        l.boolean(prefix + "Enabled", n, "Turn on this hue range to show its color, sampler, and width.",
                  "namedHueRanges", false);
        l.chip(prefix + "Chip", n + " Hue", "namedHueRanges", centers[i]);
        l.number(prefix + "Center", n + " Center (deg)", "Move the center of this range around the Oklab hue wheel.",
                 "namedHueRanges", centers[i], 0, 360, 0.1, 1);
        // The label ends in "(±°)". Each band's half-width defaults to 18 within 1..180.
        l.number(prefix + "HalfWidth", n + " Width (\u00b1\u00b0)",
                 "How many degrees of hue to include on either side of this range's center.", "namedHueRanges", 18, 1,
                 180, 0.1, 1);
        l.sample(prefix + "Sample", "Sample " + n + " Source (5x5)...", "namedHueRanges");
    }
}

// Only layout() for HueTwist calls this. It defines the names curveStatus and editCurve, which
// rollback skips for HueTwist so each name appears once.
void twistAndFan(Layout& l) {
    l.group("twistFan", "Twist and Fan", "", true);
    l.choice("mode", "Hue Adjustment",
             "Twist turns colors around the hue wheel. Fan spreads nearby colors apart or brings them closer together.",
             "twistFan", 2, {"Twist", "Fan", "Twist and Fan"});
    l.choice("curveMode", "Curve Type",
             "Low and High shows amounts for muted and vivid colors. Nine Points gives a numeric value at each step of "
             "the curve, in Simple or Advanced view. Switching types keeps the values saved for both curves.",
             "twistFan", 0, {"Low and High", "Nine Points"});
    l.status("curveStatus", "Effective Curve", "twistFan");
    // Default index 1 is "Smooth".
    l.choice("interpolation", "Point Interpolation",
             "Linear joins the points with straight lines. Smooth makes their transitions gradual.", "twistFan", 1,
             {"Linear", "Smooth"});
    l.group("twoSided", "Hue Amounts", "twistFan", true);
    l.rows("twoSided", {"twistLow", "twistHigh", "fanLow", "fanHigh"});
    // Nine labels at 12.5% steps, shared by both point loops. For example, j = 3 gives
    // "twistPoint3" labelled "37.5% Twist (deg)".
    const char* positions[9] = {"0%", "12.5%", "25%", "37.5%", "50%", "62.5%", "75%", "87.5%", "100%"};
    l.group("twistPoints", "Twist Curve Points", "twistFan", true);
    // Twist points range over ±180 and fan points over ±80, each with a default of 0, one decimal
    // and a 0.1 step.
    for (int j = 0; j < 9; ++j) {
        l.number("twistPoint" + std::to_string(j), std::string(positions[j]) + " Twist (deg)",
                 "At this point, positive and negative values turn hue in opposite directions.", "twistPoints", 0, -180,
                 180, 0.1, 1);
    }
    l.group("fanPoints", "Fan Curve Points", "twistFan", true);
    for (int j = 0; j < 9; ++j) {
        l.number("fanPoint" + std::to_string(j), std::string(positions[j]) + " Fan (%)",
                 "At this point, positive values spread nearby hues apart and negative values bring them closer.",
                 "fanPoints", 0, -80, 80, 0.1, 1);
    }
    l.group("linkedSaturation", "Saturation Response", "twistFan", false);
    l.choice("response", "Respond To",
             "Base Twist and Fan on how saturated the input is or on how much Saturation Gain adds or removes. At 100% "
             "gain there is no saturation change.",
             "linkedSaturation", 0, {"Input Saturation", "Added / Removed Saturation"});
    l.rows("linkedSaturation", {"saturationGain", "changeRange"});
    l.group("curveTiming", "Curve Shape", "twistFan", false);
    l.rows("curveTiming", {"pivot", "lowAnchor", "highAnchor", "lowShape", "highShape"});
    // Added after all nested groups, directly under twistFan, so it follows the curveTiming rows
    // in order.
    l.button("editCurve", "Open Curve Editor...", kEditCurveHint, "twistFan");
}

// One name with build-specific label and hint, defaulting to on. Non-HueTwist builds reach it from
// rollback and HueTwist reaches it from protectColors, so each build defines it once.
void preserveHueOrder(Layout& l, EffectBuild build, const std::string& parent) {
    if (build == EffectBuild::Spiral) {
        l.boolean("preserveHueOrder", "Smooth Color Edges",
                  "Ease hue and saturation changes near selected and protected color edges. Narrow selections soften "
                  "the effect. Protected hues recover the full grade through a soft outer halo, up to 45 degrees "
                  "wide. Retain a minimum soft feather for protection. Turn off for unrestricted edge response. This "
                  "does not remove lens fringing.",
                  parent, true);
    } else {
        l.boolean("preserveHueOrder", "Limit Turn Near Hue Edges",
                  "Reduce crossed hue transitions near selected and protected hue edges. Narrow ranges and soft "
                  "protection edges can shorten large turns. Turn off for unrestricted movement.",
                  parent, true);
    }
}

// The three switches keep one order in every build. Spiral differs only in one hint and in
// defaulting corvaSaturation to index 1, "Hue-Relative (Rec.709)", where other builds use 0.
void refinementSwitches(Layout& l, EffectBuild build, const std::string& parent) {
    const bool spiral = build == EffectBuild::Spiral;
    l.boolean("smoothCorvaTurn", "Smooth Strong Turns",
              spiral ? "Ease hue through Peak, soften the blue saturation reference, and widen steep turns so small "
                       "color differences are less amplified. Extreme and nearly coincident Start/Peak settings use a "
                       "wider minimum interval."
                     : "Spread steep hue turns over more of the saturation range, so similar colors stay closer "
                       "together.",
              parent, true);
    l.boolean("protectCorvaDisplayGamut", "Protect Display Gamut",
              "Gently reduce chroma near the display limit when Corva turns a color. Applies to Rec.709 gamma, sRGB, "
              "Display P3, and Rec.2020 gamma.",
              parent, true);
    l.choice(
        "corvaSaturation", "Saturation Basis",
        "Hue-Relative adjusts Start and Peak to each hue's saturation range. Chroma / Lightness uses one scale for "
        "all hues.",
        parent, spiral ? 1 : 0, {"Chroma / Lightness", "Hue-Relative (Rec.709)"});
}

// For HueTwist this is a closed, secret "Legacy Corva" group with an enable switch, appended after
// everything else. Other builds get an open group labelled "Spiral" or "Corva Rollback", placed
// right after Target Colors.
void rollback(Layout& l, EffectBuild build) {
    const bool twist = build == EffectBuild::HueTwist;
    const bool spiral = build == EffectBuild::Spiral;
    if (twist) {
        l.group("corva", "Legacy Corva", "", false, true);
        l.boolean("corvaEnabled", "Enable Legacy Corva", "Use the Corva adjustment saved in this older Corvahue node.",
                  "corva", false);
    } else {
        l.group("corva", spiral ? "Spiral" : "Corva Rollback", "", true);
    }
    l.rows("corva", {"corvaCurl", "corvaFold"});
    // A closed, secret group whose name depends on whether the build is Spiral.
    l.group(spiral ? "spinShape" : "corvaShape", "Shape", "corva", false, true);
    l.rows("corva", {"corvaOnset", "corvaCrest", "corvaReturn"});
    const std::string refinements = spiral ? "spinRefinements" : "curveRefinements";
    // HueTwist skips curveStatus and editCurve because twistAndFan already defined them, and it
    // places preserveHueOrder under colorProtection instead.
    if (twist) {
        l.group(refinements, "Refinements", "corva", false);
    } else {
        l.status("curveStatus", "Effective Curve", "corva");
        l.button("editCurve", "Open Curve Editor...", kEditCurveHint, "corva");
        l.group(refinements, "Refinements", "corva", false);
        preserveHueOrder(l, build, refinements);
    }
    refinementSwitches(l, build, refinements);
    // Only Spiral adds the top-level cohesion group. Its rows exist only in the Spiral table, so
    // no other build could list them.
    if (spiral) {
        l.group("cohesion", "Hue Cohesion", "", false);
        l.rows("cohesion", {"spinCohesion", "spinCohesionHue", "spinCohesionWidth"});
    }
}

// Skin-tone width and feather are written inline; the custom protected hue rows come from the
// tables. Spiral takes every row in this group from the Twist table, because none of these names
// appear in the Spiral table.
void protectColors(Layout& l, EffectBuild build) {
    l.group("colorProtection", "Protect Colors", "", false);
    l.boolean("preserveSkinTones", "Preserve Skin Tones",
              "Protect skin-tone colors from this effect. Other objects in the same hue range are protected too.",
              "colorProtection", false);
    l.number("skinToneWidth", "Skin Tone Width per Side (deg)",
             "Widen to protect more hues around the center of the skin-tone range.", "colorProtection", 25, 1, 90, 1,
             1);
    l.number("skinToneFeather", "Skin Tone Feather (%)",
             "Set how much of the protected range fades out. At 0% the edge is hard.", "colorProtection", 50, 0, 100, 1,
             1);
    l.boolean("protectCustomHue", "Preserve Custom Hue",
              "Protect a hue of your choice from this effect. Pick the protected hue and set its width and feather.",
              "colorProtection", false);
    l.chip("protectedHueChip", "Protected Hue", "colorProtection", 45);
    l.rows("colorProtection", {"protectedHueCenter", "protectedHueWidth", "protectedHueFeather"});
    l.sample("sampleProtectedHue", "Sample Protected Source (5x5)...", "colorProtection");
    l.rows("colorProtection", {"preserveLuminance"});
    // The HueTwist placement of preserveHueOrder, which rollback skips for that build.
    if (build == EffectBuild::HueTwist) preserveHueOrder(l, build, "colorProtection");
}

// The same for every build: three open subgroups inside a closed parent, with the brightness range
// status and editor placed after the range rows.
void colorCleanup(Layout& l) {
    l.group("colorCleanup", "Color Cleanup", "", false);
    l.group("cleanWhitesGroup", "Clean Whites", "colorCleanup", true);
    l.rows("cleanWhitesGroup", {"cleanWhites", "cleanWhitesStart", "cleanWhitesFeather"});
    l.group("cleanBlacksGroup", "Clean Blacks", "colorCleanup", true);
    l.rows("cleanBlacksGroup", {"cleanBlacks", "cleanBlacksEnd", "cleanBlacksFeather"});
    l.group("rangeDesaturationGroup", "Reduce Saturation in Range", "colorCleanup", true);
    l.rows("rangeDesaturationGroup",
           {"rangeDesaturation", "rangeDesaturationLow", "rangeDesaturationHigh", "rangeDesaturationFeather"});
    l.status("brightnessRangeStatus", "Effective Range", "rangeDesaturationGroup");
    l.button("editBrightnessRange", "Edit Brightness Range...",
             "Optional: open a separate range editor and drag the dark and bright handles on one slider. The numeric "
             "controls above edit the same range and feather. Apply saves edits; Cancel keeps the current settings.",
             "rangeDesaturationGroup");
}

// Only the pluginInfo status text depends on the build.
void technical(Layout& l, EffectBuild build) {
    l.group("protection", "Protect Neutrals and Shadows", "", false);
    l.rows("protection", {"neutralFloor", "neutralFeather", "shadowFloor", "shadowFeather"});
    l.group("advanced", "Technical Settings", "", false);
    l.rows("advanced", {"saturationScale", "lightnessFloor"});
    l.choice("alphaMode", "Alpha Handling",
             "Auto uses the transparency format reported by Resolve. Choose Straight or Premultiplied if edges look "
             "wrong.",
             "advanced", 0, {"Auto", "Straight", "Premultiplied"});
    l.status("pluginInfo", "Plugin Version", "advanced", build == EffectBuild::Spiral ? "0.6 nimba" : "1.24 nimba");
}

}  // namespace

// Builds a fresh list per call, starting with the "Controls" page. HueTwist order is setup,
// targets, twist and fan, protection, cleanup, technical, then legacy rollback. Other builds put
// rollback right after targets and end with technical.
std::vector<Param> layout(EffectBuild build) {
    Layout l(build);
    l.page("Controls");
    effectSetup(l);
    targetColors(l, build);
    if (build == EffectBuild::HueTwist) {
        twistAndFan(l);
    } else {
        rollback(l, build);
    }
    protectColors(l, build);
    colorCleanup(l);
    technical(l, build);
    // A second check of the build, so the HueTwist rollback section comes after technical
    // settings.
    if (build == EffectBuild::HueTwist) rollback(l, build);
    return l.params;
}

}  // namespace expected
}  // namespace varnel
