#include "SpinBoundary.h"

#include <algorithm>
#include <cmath>

#include "GamutBoundary.h"

namespace varnel::boundaryTables {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

std::size_t wrapIndex(long long i, std::size_t n) {
    const long long m = static_cast<long long>(n);
    return static_cast<std::size_t>(((i % m) + m) % m);
}

}  // namespace

std::vector<double> sampleLogBoundary(int stepsPerDegree) {
    const int n = 360 * stepsPerDegree;
    std::vector<double> logBoundary(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        logBoundary[static_cast<std::size_t>(k)] =
            std::log(rec709BoundaryCOverLExact(static_cast<double>(k) / stepsPerDegree));
    }
    return logBoundary;
}

std::vector<double> logSpiralEnvelope(const std::vector<double>& logBoundary, double maxStep) {
    // A sweep in each direction carries every sample's limit forward along a
    // spiral; two rounds settle the limits that cross the end of the turn.
    std::vector<double> envelope = logBoundary;
    const std::size_t n = envelope.size();
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < n; ++i) {
            envelope[i] = std::min(envelope[i], envelope[wrapIndex(static_cast<long long>(i) - 1, n)] + maxStep);
        }
        for (std::size_t i = n; i-- > 0;) {
            envelope[i] = std::min(envelope[i], envelope[wrapIndex(static_cast<long long>(i) + 1, n)] + maxStep);
        }
    }
    return envelope;
}

std::vector<EnvelopeCorner> findCorners(const std::vector<double>& logEnvelope, int stepsPerDegree) {
    // Slopes are measured over a tenth of a degree, away from the corner on
    // each side; a tangent meeting of spiral and boundary has no jump.
    const std::size_t n = logEnvelope.size();
    const long long m = std::max(1, stepsPerDegree / 10);
    const double span = static_cast<double>(m) * kRadiansPerDegree / stepsPerDegree;
    auto at = [&](long long i) { return logEnvelope[wrapIndex(i, n)]; };
    auto jumpAt = [&](long long i) { return (at(i) - at(i - m)) / span - (at(i + m) - at(i)) / span; };

    constexpr double kMinJump = 0.25;  // per radian; the spirals' own slopes are +-1
    std::vector<EnvelopeCorner> corners;
    for (long long i = 0; i < static_cast<long long>(n); ++i) {
        const double jump = jumpAt(i);
        if (jump < kMinJump) continue;
        bool isPeak = true;
        for (long long j = i - m; j <= i + m && isPeak; ++j) {
            if (j != i && (jumpAt(j) > jump || (jumpAt(j) == jump && j < i))) isPeak = false;
        }
        if (!isPeak) continue;
        const double leftSlope = (at(i - m) - at(i - 3 * m)) / (2.0 * span);
        const double rightSlope = (at(i + 3 * m) - at(i + m)) / (2.0 * span);
        // Where the two sides, extended as lines, meet.
        const double stepRadians = kRadiansPerDegree / stepsPerDegree;
        const double offset = (at(i + m) - at(i - m) - 2.0 * static_cast<double>(m) * rightSlope * stepRadians) /
                              ((leftSlope - rightSlope) * stepRadians);
        corners.push_back(EnvelopeCorner{static_cast<double>(i - m) + offset, leftSlope, rightSlope});
    }
    return corners;
}

void roundCorners(std::vector<double>& logEnvelope, const std::vector<EnvelopeCorner>& corners, int stepsPerDegree,
                  double halfWidthDegrees) {
    const std::size_t n = logEnvelope.size();
    const double stepRadians = kRadiansPerDegree / stepsPerDegree;
    const long long reach = static_cast<long long>(std::ceil(halfWidthDegrees * stepsPerDegree)) + 1;
    for (const EnvelopeCorner& corner : corners) {
        const double jump = corner.leftSlope - corner.rightSlope;
        const double width = jump * halfWidthDegrees * kRadiansPerDegree;  // log units
        const long long centre = static_cast<long long>(std::floor(corner.position));
        for (long long i = centre - reach; i <= centre + reach; ++i) {
            // Gap between the two sides' lines at sample i.
            const double gap = jump * std::fabs(static_cast<double>(i) - corner.position) * stepRadians;
            if (gap >= width) continue;
            const double share = 1.0 - gap / width;
            logEnvelope[wrapIndex(i, n)] -= 0.25 * width * share * share;
        }
    }
}

std::vector<double> spinBoundaryEntries(const SpinBoundaryShape& shape) {
    const int steps = shape.stepsPerDegree;
    std::vector<double> envelope = logSpiralEnvelope(sampleLogBoundary(steps), kRadiansPerDegree / steps);
    roundCorners(envelope, findCorners(envelope, steps), steps, shape.cornerHalfWidth);
    std::vector<double> entries(361);
    for (int i = 0; i < 360; ++i) {
        entries[static_cast<std::size_t>(i)] = std::exp(envelope[static_cast<std::size_t>(i * steps)]) *
                                               (1.0 - shape.marginBelow);
    }
    entries[360] = entries[0];
    return entries;
}

}  // namespace varnel::boundaryTables
