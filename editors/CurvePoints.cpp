/*
 * Builds the draggable handles for the current layout and writes a handle move back into a
 * candidate copy of the parameters. buildCurvePoints chooses between rollback handles, nine points
 * at fixed positions, and the low/zero/high trio. Each handle carries its plot position and which
 * of its axes can be edited. applyPointMove turns a changed axis into parameter values, clamping
 * them and keeping onset below crest and the low anchor below the pivot below the high anchor.
 * Heights use the same 0.5-centred amount mapping as the plot samples.
 */
#include "editors/CurvePoints.h"

#include <cmath>

#include "editors/CurveEditorState.h"
#include "editors/SetIfDifferent.h"
#include "engine/Clamp.h"
#include "engine/RollbackCurveContext.h"

namespace varnel {
namespace {

// "Limited to at most high and then to at least low": the upper limit first.
float limitThenRaise(float x, float high, float low) { return std::fmax(std::fmin(x, high), low); }

// Plot height of a twist or fan amount: 0.5 is no change.
float amountHeight(float amount, float range) { return clampf(amount * 0.5f / range + 0.5f, 0.0f, 1.0f); }

void rollbackPoints(const CurveEditorState& state, CurvePointList& list) {
    const RollbackCurveContext ctx = buildRollbackCurveContext(state.settings, state.referenceHue());
    const float g = ctx.referenceChroma;
    // Start's height equals its position, so it sits on the identity line.
    list.points[0] = {Start, 0, ctx.start, ctx.start, true, false};
    // The peak is drawn at its output chroma, mapped through c / (g + c).
    list.points[1] = {Peak, 0, ctx.peak, ctx.peakChroma / (g + ctx.peakChroma), true, false};
    list.count = 2;
    const Parameters& s = state.settings;
    // The spiral's inner turn exists only once the sweep passes half a turn.
    if (s.spiralMode && !(std::fabs(s.corvaCurl) > 180.0f)) return;
    const float h = innerTurnPosition(ctx);
    // innerTurnPosition is a plot position; this turns it into chroma as plotChroma does.
    const float chroma = g * h / std::fmax(0.000001f, 1.0f - h);
    const float out = chroma * rollbackCurve(chroma, kCurvePreviewLightness, ctx.previewHue, ctx.settings).chromaRatio;
    // Only the rollback handle's height can be dragged.
    list.points[2] = {Rollback, 0, h, out / (g + out), false, true};
    list.count = 3;
}

void ninePoints(const CurveEditorState& state, CurvePointList& list) {
    const Parameters& s = state.settings;
    const float* values = state.editingFan ? s.fanPoints : s.twistPoints;
    const float range = curveAmountRange(state.editingFan);
    for (int i = 0; i < kCurvePointCount; ++i)
        list.points[i] = {NinePoint, i, i * 0.125f, amountHeight(values[i], range), false, true};
    // Centred on no change, the middle point is fixed at zero.
    if (s.response == AddedRemovedSaturation) list.points[4] = {NinePoint, 4, 0.5f, 0.5f, false, false};
    list.count = kCurvePointCount;
}

void lowHighPoints(const CurveEditorState& state, CurvePointList& list) {
    const Parameters& s = state.settings;
    // The pivot is kept off the ends, so each anchor has room 0.001 beside it.
    const float pivot = clampf(s.pivot, 0.001f, 0.999f);
    const bool anchored = s.response != AddedRemovedSaturation;
    const float low = state.editingFan ? s.fanLow : s.twistLow;
    const float high = state.editingFan ? s.fanHigh : s.twistHigh;
    const float range = curveAmountRange(state.editingFan);
    // Without the anchored response, the low and high handles are pinned to 0 and 1 and cannot
    // move sideways, and the zero handle sits at the centre.
    const float lowX = anchored ? limitThenRaise(s.lowAnchor, pivot - 0.001f, 0.0f) : 0.0f;
    const float highX = anchored ? limitThenRaise(s.highAnchor, 1.0f, pivot + 0.001f) : 1.0f;
    list.points[0] = {Low, 0, lowX, amountHeight(low, range), anchored, true};
    list.points[1] = {ZeroAdjustment, 0, anchored ? pivot : 0.5f, 0.5f, anchored, false};
    list.points[2] = {High, 0, highX, amountHeight(high, range), anchored, true};
    list.count = 3;
}

}  // namespace

// Twist spans ±180 degrees and fan ±80 percent at the plot's top and bottom.
float curveAmountRange(bool editingFan) { return editingFan ? 80.0f : 180.0f; }

CurvePointList buildCurvePoints(const CurveEditorState& state) {
    CurvePointList list;
    if (state.rollbackLayout)
        rollbackPoints(state, list);
    else if (state.settings.curveMode == NinePoints)
        ninePoints(state, list);
    else
        lowHighPoints(state, list);
    return list;
}

bool applyPointMove(Parameters& c, const CurveEditorState& state, const CurvePoint& point, float x, float y) {
    // An axis that can't be edited never counts as moved, so a drag along it is ignored.
    const bool xMoved = point.xEditable && !(x == point.x);
    const bool yMoved = point.yEditable && !(y == point.y);
    // y is clamped to 0..1 before conversion, so amounts stay within ±range; y = 1 on twist gives
    // 180.
    const float yc = std::fmax(std::fmin(y, 1.0f), 0.0f);
    const float amount = (2.0f * yc - 1.0f) * curveAmountRange(state.editingFan);
    bool changed = false;
    switch (point.kind) {
        case Start:
            if (!xMoved) return false;
            changed |= setIfDifferent(c.corvaOnset, clampf(x, 0.0f, 0.95f));
            // Moving Start past the crest pushes the crest 0.001 above it: onset 0.6 with crest
            // 0.5 sets the crest to 0.601.
            changed |= setIfDifferent(c.corvaCrest, std::fmax(c.corvaCrest, c.corvaOnset + 0.001f));
            return changed;
        case Peak:
            if (!xMoved) return false;
            changed |= setIfDifferent(c.corvaCrest, clampf(x, 0.01f, 0.98f));
            // The mirror case: a crest moved below the onset pulls the onset 0.001 under it.
            changed |= setIfDifferent(c.corvaOnset, std::fmin(c.corvaOnset, c.corvaCrest - 0.001f));
            return changed;
        case Rollback: {
            if (!yMoved) return false;
            // The handle's height names the output chroma at the inner turn.
            const RollbackCurveContext ctx = buildRollbackCurveContext(c, state.referenceHue());
            // Inverts the height mapping; then fold = 1 - out / peak chroma, so an output of half
            // the peak chroma gives a fold of 0.5, clamped to at most 0.95.
            const float out = yc * ctx.referenceChroma / std::fmax(0.000001f, 1.0f - yc);
            return setIfDifferent(c.corvaFold, clampf(1.0f - out / ctx.peakChroma, 0.0f, 0.95f));
        }
        case Low:
            if (xMoved)
                changed |= setIfDifferent(c.lowAnchor, limitThenRaise(x, std::fmin(c.pivot - 0.001f, 0.98f), 0.0f));
            if (yMoved) changed |= setIfDifferent(state.editingFan ? c.fanLow : c.twistLow, amount);
            return changed;
        case ZeroAdjustment:
            if (!xMoved) return false;
            changed |= setIfDifferent(c.pivot, clampf(x, 0.01f, 0.99f));
            // Moving the pivot pushes either anchor outward, so low < pivot < high still holds.
            changed |= setIfDifferent(c.lowAnchor, std::fmin(c.lowAnchor, c.pivot - 0.001f));
            changed |= setIfDifferent(c.highAnchor, std::fmax(c.highAnchor, c.pivot + 0.001f));
            return changed;
        case High:
            if (xMoved)
                changed |= setIfDifferent(c.highAnchor, limitThenRaise(x, 1.0f, std::fmax(c.pivot + 0.001f, 0.02f)));
            if (yMoved) changed |= setIfDifferent(state.editingFan ? c.fanHigh : c.twistHigh, amount);
            return changed;
        case NinePoint:
            // Nine-point handles move only vertically; an index outside the nine is rejected.
            if (!yMoved || point.index < 0 || point.index >= kCurvePointCount) return false;
            return setIfDifferent((state.editingFan ? c.fanPoints : c.twistPoints)[point.index], amount);
        default: return false;
    }
}

}  // namespace varnel
