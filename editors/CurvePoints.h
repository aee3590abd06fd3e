#pragma once
// The curve editor's handles, derived from the settings whenever they are
// needed (never stored), and how placing a handle changes the settings.
#include "engine/Parameters.h"

namespace varnel {

struct CurveEditorState;

enum CurvePointKind : int { Start = 0, Peak = 1, Rollback = 2, Low = 3, ZeroAdjustment = 4, High = 5, NinePoint = 6 };

struct CurvePoint {
    int kind = 0;    // CurvePointKind
    int index = 0;   // 0..8 for NinePoint
    float x = 0.0f;  // plot position 0..1, to the right
    float y = 0.0f;  // plot position 0..1, upward
    bool xEditable = false;
    bool yEditable = false;
};

constexpr int kMaxCurvePoints = 9;

struct CurvePointList {
    CurvePoint points[kMaxCurvePoints] = {};
    int count = 0;  // 2, 3 or 9
};

CurvePointList buildCurvePoints(const CurveEditorState& state);

// Writes the consequences of placing the handle at (x, y) into candidate;
// true when a field changed.
bool applyPointMove(Parameters& candidate, const CurveEditorState& state, const CurvePoint& point, float x, float y);

// Range of the twist/fan amount shown at the plot's top: 80 % of fan or 180
// degrees of twist.
float curveAmountRange(bool editingFan);

}  // namespace varnel
