#pragma once
// The spin boundary: the Rec.709 gamut boundary with its steepest stretches
// replaced by logarithmic spirals. It is the largest function that nowhere
// exceeds the exact boundary and whose natural logarithm changes by at most 1
// per radian of hue, so in the plane of a/L and b/L it never winds in or out
// faster than a logarithmic spiral at 45 degrees. Its corners, where a spiral
// meets the boundary or another spiral, are rounded.
#include <vector>

namespace varnel::boundaryTables {

struct SpinBoundaryShape {
    int stepsPerDegree = 100;      // resolution of the exact boundary
    double cornerHalfWidth = 1.5;  // degrees on each side of a corner
    double marginBelow = 0.0003;   // relative; keeps interpolated entries inside the gamut
};

// Natural log of the exact boundary at k / stepsPerDegree degrees, for one turn.
std::vector<double> sampleLogBoundary(int stepsPerDegree);

// The largest function below logBoundary (a closed turn of evenly spaced
// samples) whose change from one sample to the next is at most maxStep.
std::vector<double> logSpiralEnvelope(const std::vector<double>& logBoundary, double maxStep);

// Where the envelope has a corner, its largest slope (per radian) on the left
// and its smallest on the right, and the corner's position in samples.
struct EnvelopeCorner {
    double position;
    double leftSlope;
    double rightSlope;
};
std::vector<EnvelopeCorner> findCorners(const std::vector<double>& logEnvelope, int stepsPerDegree);

// Rounds each corner with a quadratic smooth minimum of its two sides that
// reaches halfWidthDegrees to either side; the result never rises above the
// sharp envelope and keeps its slope between the two side slopes.
void roundCorners(std::vector<double>& logEnvelope, const std::vector<EnvelopeCorner>& corners, int stepsPerDegree,
                  double halfWidthDegrees);

// The 361 entries of the spin table, one per degree (entry 360 repeats entry 0).
std::vector<double> spinBoundaryEntries(const SpinBoundaryShape& shape = SpinBoundaryShape());

}  // namespace varnel::boundaryTables
