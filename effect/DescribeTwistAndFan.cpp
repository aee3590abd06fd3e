// The Twist and Fan section of the hue-twist build: adjustment and curve
// choices, the Low/High amounts, the two nine-point curves, the saturation
// response, the curve shape and the curve editor button.
#include "effect/DescribePages.h"
#include "effect/ParamNames.h"
#include "effect/TableDefinitions.h"

namespace varnel {
namespace {

// The points start at the input-saturation labels; the visibility refresh
// relabels them when the response changes.
void describeCurvePoints(DescribeContext& context, bool fanCurve) {
    const ParamPlace place = context.in(fanCurve ? GroupFanPoints : GroupTwistPoints);
    const char* hint =
        fanCurve ? "At this point, positive values spread nearby hues apart and negative values bring them closer."
                 : "At this point, positive and negative values turn hue in opposite directions.";
    const double limit = fanCurve ? 80.0 : 180.0;
    for (int j = 0; j < kCurvePointCount; ++j) {
        addDouble(place, curvePointParamName(fanCurve, j), curvePointLabel(fanCurve, j, false), hint, 0.0, -limit,
                  limit, 0.1, 1);
    }
}

}  // namespace

void describeTwistAndFan(DescribeContext& context) {
    const Parameters& defaults = context.defaults;
    addGroup(context, GroupTwistFan, NoGroup);
    const ParamPlace place = context.in(GroupTwistFan);
    addChoice(place, param::kMode, "Hue Adjustment",
              "Twist turns colors around the hue wheel. Fan spreads nearby colors apart or brings them "
              "closer together.",
              defaults.mode, {"Twist", "Fan", "Twist and Fan"});
    addChoice(place, param::kCurveMode, "Curve Type",
              "Low and High shows amounts for muted and vivid colors. Nine Points gives a numeric value at "
              "each step of the curve, in Simple or Advanced view. Switching types keeps the values saved "
              "for both curves.",
              defaults.curveMode, {"Low and High", "Nine Points"});
    addStatusString(place, param::kCurveStatus, "Effective Curve", "");
    addChoice(place, param::kInterpolation, "Point Interpolation",
              "Linear joins the points with straight lines. Smooth makes their transitions gradual.",
              defaults.interpolation, {"Linear", "Smooth"});

    addGroup(context, GroupTwoSided, GroupTwistFan);
    addTableDoubles(context, GroupTwoSided, NoGroup);

    addGroup(context, GroupTwistPoints, GroupTwistFan);
    describeCurvePoints(context, false);
    addGroup(context, GroupFanPoints, GroupTwistFan);
    describeCurvePoints(context, true);

    addGroup(context, GroupLinkedSaturation, GroupTwistFan);
    addChoice(context.in(GroupLinkedSaturation), param::kResponse, "Respond To",
              "Base Twist and Fan on how saturated the input is or on how much Saturation Gain adds or "
              "removes. At 100% gain there is no saturation change.",
              defaults.response, {"Input Saturation", "Added / Removed Saturation"});
    addTableDoubles(context, GroupLinkedSaturation, NoGroup);

    addGroup(context, GroupCurveTiming, GroupTwistFan);
    addTableDoubles(context, GroupCurveTiming, NoGroup);

    addEditCurveButton(place);
}

}  // namespace varnel
