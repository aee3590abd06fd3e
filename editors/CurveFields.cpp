/*
 * Applies the editor's typed values and buttons to the state. Each mutating operation settles the
 * change first and calls pushUndo with the old settings only after that, so unchanged input leaves
 * the undo history as it was. Field commits work on a candidate copy and convert field units
 * (percent, degrees) back to plot or parameter units before applying them.
 */
#include "editors/CurveFields.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "editors/CurveControlIds.h"
#include "editors/CurvePoints.h"
#include "editors/SetIfDifferent.h"
#include "engine/Clamp.h"
#include "engine/HueLayoutPlan.h"

namespace varnel {
namespace {

// Largest hue turn (degrees) a field accepts: the spiral sweeps up to three turns.
float hueTurnLimit(const Parameters& s) { return s.spiralMode ? 1080.0f : 360.0f; }

}  // namespace

bool parseFieldNumber(const std::wstring& text, float& value) {
    const wchar_t* begin = text.c_str();
    wchar_t* end = nullptr;
    const float parsed = std::wcstof(begin, &end);
    // wcstof skips leading white space and reads a sign; if it consumed nothing, there is no
    // number.
    if (end == begin) return false;
    while (*end == L' ') ++end;
    // Any trailing text other than blanks rejects the field, as do an overflow to infinity and a
    // typed NaN.
    if (*end != L'\0' || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

bool commitFieldValue(CurveEditorState& state, int controlId, float value) {
    Parameters candidate = state.settings;
    const CurvePointList list = buildCurvePoints(state);
    // The selection is clamped into the current list, which holds two or three rollback handles
    // depending on the sweep; an empty list yields a default point.
    const CurvePoint point = list.count > 0 ? list.points[std::min(std::max(state.selectedPoint, 0), list.count - 1)]
                                            : CurvePoint{};
    bool changed = false;
    switch (controlId) {
        case kPositionFieldId: changed = applyPointMove(candidate, state, point, value / 100.0f, point.y); break;
        case kAmountFieldId:
            if (state.rollbackLayout)
                changed = setIfDifferent(candidate.corvaFold, clampf(value / 100.0f, 0.0f, 0.95f));
            else
                changed = applyPointMove(candidate, state, point, point.x,
                                         value / (2.0f * curveAmountRange(state.editingFan)) + 0.5f);
            break;
        case kHueTurnFieldId: {
            const float limit = hueTurnLimit(candidate);
            changed = setIfDifferent(candidate.corvaCurl, clampf(value, -limit, limit));
            break;
        }
        case kTightnessFieldId: changed = setIfDifferent(candidate.corvaReturn, clampf(value, 0.1f, 8.0f)); break;
        default: return false;
    }
    if (!changed) return false;
    state.pushUndo(state.settings);
    state.settings = candidate;
    return true;
}

bool isEditedOperationActive(const CurveEditorState& state) {
    if (state.rollbackLayout) return true;
    const int mode = state.settings.mode;
    // Active when both operations run, or when the mode is exactly the operation being edited.
    return mode == TwistAndFan || mode == (state.editingFan ? Fan : Twist);
}

bool setCurveType(CurveEditorState& state, int curveMode) {
    if (state.settings.curveMode == curveMode) return false;
    state.pushUndo(state.settings);
    state.settings.curveMode = curveMode;
    return true;
}

bool enableEditedOperation(CurveEditorState& state) {
    if (isEditedOperationActive(state)) return false;
    state.pushUndo(state.settings);
    // Enable switches both operations on rather than only the edited one, so an operation that was
    // already running stays on.
    state.settings.mode = TwistAndFan;
    return true;
}

std::vector<float> previewHueList(const Parameters& settings) {
    std::vector<float> hues;
    if (settings.hueLayout != SingleHueRange) {
        const HueLayoutPlan plan = buildHueLayoutPlan(settings);
        for (int i = 0; i < hueTargetCount(plan); ++i) hues.push_back(plan.targets[i].hue);
    }
    // Falls back to the hue centre, so the returned list is never empty.
    if (hues.empty()) hues.push_back(settings.hueCenter);
    return hues;
}

bool selectPreviewHue(CurveEditorState& state, int selection) {
    if (selection < 0 || selection >= static_cast<int>(state.previewHues.size())) return false;
    state.previewHueIndex = selection;
    return true;
}

}  // namespace varnel
