#include "editors/CurveEditing.h"

#include <algorithm>

namespace varnel {

bool moveCurvePoint(CurveEditorState& state, const CurvePoint& point, float x, float y, bool fromDrag) {
    Parameters candidate = fromDrag ? state.dragStartSettings : state.settings;
    const bool changed = applyPointMove(candidate, state, point, x, y);
    if (fromDrag) {
        // A drag back to a position that changes nothing restores the start.
        if (!changed && !state.dragChanged) return false;
        state.dragChanged = changed;
    } else {
        if (!changed) return false;
        state.pushUndo(state.settings);
    }
    state.settings = candidate;
    return true;
}

int hitCurvePoint(const CurveEditorState& state, const PixelRect& plot, int mx, int my) {
    const CurvePointList list = buildCurvePoints(state);
    const int r = scaleForDpi(kHandleHitRadius, state.dpi);
    long long best = static_cast<long long>(r) * r + 1;
    int hit = -1;
    for (int i = 0; i < list.count; ++i) {
        const PixelPoint p = plotPixel(plot, list.points[i].x, list.points[i].y);
        const long long dx = mx - p.x, dy = my - p.y;
        const long long d2 = dx * dx + dy * dy;
        if (d2 < best) {
            hit = i;
            best = d2;
        }
    }
    return hit;
}

bool beginCurveDrag(CurveEditorState& state, int index, int mx, int my) {
    const CurvePointList list = buildCurvePoints(state);
    if (index < 0 || index >= list.count) return false;
    state.dragPoint = list.points[index];
    state.dragStartX = mx;
    state.dragStartY = my;
    state.selectedPoint = index;
    if (!state.dragPoint.xEditable && !state.dragPoint.yEditable) return false;
    state.dragChanged = false;
    state.dragStartSettings = state.settings;
    state.dragging = true;
    return true;
}

bool dragCurvePoint(CurveEditorState& state, const PixelRect& plot, int mx, int my) {
    if (!state.dragging) return false;
    const float w = static_cast<float>(std::max(1, plot.right - plot.left));
    const float h = static_cast<float>(std::max(1, plot.bottom - plot.top));
    const float x = state.dragPoint.x + static_cast<float>(mx - state.dragStartX) / w;
    const float y = state.dragPoint.y + static_cast<float>(state.dragStartY - my) / h;
    return moveCurvePoint(state, state.dragPoint, x, y, true);
}

bool endCurveDrag(CurveEditorState& state) {
    if (!state.dragging) return false;
    state.dragging = false;
    if (!state.dragChanged) return false;
    state.pushUndo(state.dragStartSettings);
    return true;
}

void clampSelectedPoint(CurveEditorState& state, const CurvePointList& points) {
    state.selectedPoint = std::clamp(state.selectedPoint, 0, std::max(0, points.count - 1));
}

CurveKeyResult handleCurveKey(CurveEditorState& state, int key, bool ctrl, bool shift) {
    CurveKeyResult result;
    if (state.dragging) return result;
    if (ctrl && (key == kKeyZ || key == kKeyY)) {
        result.handled = true;
        result.refresh = state.stepUndoHistory(key == kKeyY || shift);
        return result;
    }
    if (key == kKeyReturn) {
        result.handled = result.apply = true;
        return result;
    }
    const CurvePointList list = buildCurvePoints(state);
    if (list.count == 0) return result;
    clampSelectedPoint(state, list);
    const bool selects = key == kKeyHome || key == kKeyEnd || (ctrl && (key == kKeyLeft || key == kKeyRight));
    if (selects) {
        if (key == kKeyHome) state.selectedPoint = 0;
        if (key == kKeyEnd) state.selectedPoint = list.count - 1;
        if (key == kKeyLeft) state.selectedPoint = (state.selectedPoint - 1 + list.count) % list.count;
        if (key == kKeyRight) state.selectedPoint = (state.selectedPoint + 1 + list.count) % list.count;
        result.handled = result.refresh = true;
        return result;
    }
    if (key != kKeyLeft && key != kKeyRight && key != kKeyUp && key != kKeyDown) return result;
    const CurvePoint& point = list.points[state.selectedPoint];
    const float step = shift ? kShiftArrowStep : kArrowStep;
    float x = point.x, y = point.y;
    if (key == kKeyLeft) x -= step;
    if (key == kKeyRight) x += step;
    if (key == kKeyUp) y += step;
    if (key == kKeyDown) y -= step;
    result.handled = true;
    result.refresh = moveCurvePoint(state, point, x, y, false);
    return result;
}

}  // namespace varnel
