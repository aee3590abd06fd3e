// The rollback controls. The rollback and spiral builds show them as their
// main section; the hue-twist build keeps them hidden, last, so older nodes
// that saved a rollback keep their values and their look.
#include "effect/DescribePages.h"
#include "effect/ParamNames.h"
#include "effect/TableDefinitions.h"

namespace varnel {
namespace {

// The shape rows sit directly in group 3 although their table group is the
// hidden group 13.
void describeCurveRows(DescribeContext& context) {
    addTableDoubles(context, GroupCorva, NoGroup);
    addGroup(context, GroupCorvaShape, GroupCorva);
    addTableDoubles(context, GroupCorvaShape, GroupCorva);
}

void describeRefinementSwitches(DescribeContext& context) {
    const bool spiral = context.build == EffectBuild::Spiral;
    const Parameters& defaults = context.defaults;
    const ParamPlace place = context.in(GroupCurveRefinements);
    addBoolean(place, param::kSmoothCorvaTurn, "Smooth Strong Turns",
               spiral ? "Ease hue through Peak, soften the blue saturation reference, and widen steep turns so "
                        "small color differences are less amplified. Extreme and nearly coincident "
                        "Start/Peak settings use a wider minimum interval."
                      : "Spread steep hue turns over more of the saturation range, so similar colors stay "
                        "closer together.",
               defaults.smoothCorvaTurn);
    addBoolean(place, param::kProtectCorvaDisplayGamut, "Protect Display Gamut",
               "Gently reduce chroma near the display limit when Corva turns a color. Applies to Rec.709 "
               "gamma, sRGB, Display P3, and Rec.2020 gamma.",
               defaults.protectCorvaDisplayGamut);
    addChoice(place, param::kCorvaSaturation, "Saturation Basis",
              "Hue-Relative adjusts Start and Peak to each hue's saturation range. Chroma / Lightness uses "
              "one scale for all hues.",
              defaults.corvaSaturation, {"Chroma / Lightness", "Hue-Relative (Rec.709)"});
}

void describeLegacyRollback(DescribeContext& context) {
    addGroup(context, GroupCorva, NoGroup);
    addBoolean(context.in(GroupCorva), param::kCorvaEnabled, "Enable Legacy Corva",
               "Use the Corva adjustment saved in this older Corvahue node.", context.defaults.corvaEnabled);
    describeCurveRows(context);
    addGroup(context, GroupCurveRefinements, GroupCorva);
    describeRefinementSwitches(context);
}

void describeMainRollback(DescribeContext& context) {
    addGroup(context, GroupCorva, NoGroup);
    describeCurveRows(context);
    const ParamPlace place = context.in(GroupCorva);
    addStatusString(place, param::kCurveStatus, "Effective Curve", "");
    addEditCurveButton(place);
    addGroup(context, GroupCurveRefinements, GroupCorva);
    describePreserveHueOrder(context, GroupCurveRefinements);
    describeRefinementSwitches(context);
    if (context.build == EffectBuild::Spiral) {
        addGroup(context, GroupCohesion, NoGroup);
        addTableDoubles(context, GroupCohesion, NoGroup);
    }
}

}  // namespace

void describeRollback(DescribeContext& context) {
    if (context.build == EffectBuild::HueTwist) {
        describeLegacyRollback(context);
    } else {
        describeMainRollback(context);
    }
}

}  // namespace varnel
