#pragma once
// The values the brightness-range editor works on, as fractions (1 = 100 %).

namespace varnel {

struct BrightnessRange {
    float low;      // darker edge
    float high;     // brighter edge, never below low
    float feather;  // edge feather
};

// The two edges an edit can move.
enum RangeEdge : int { kDarkerEdge = 0, kBrighterEdge = 1 };

// What the editor opens with: a non-finite field falls back to its default
// (0.25, 0.75, 0.10), a finite one is clamped to 0..1, and edges stored in the
// wrong order are swapped, so 0 <= low <= high <= 1 and 0 <= feather <= 1.
BrightnessRange sanitizeBrightnessRange(BrightnessRange range);

// Moves one edge to value, kept within 0..1 and never past the other edge;
// a non-finite value changes nothing. The feather is left alone.
void setRangeEdge(BrightnessRange& range, int edge, float value);

}  // namespace varnel
