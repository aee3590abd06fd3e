#include "GamutBoundary.h"

#include <algorithm>
#include <cmath>

namespace varnel::boundaryTables {

OklabD linearRec709ToOklabD(double r, double g, double b) {
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return OklabD{0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
                  1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
                  0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Scaling a colour keeps its Oklab hue and C/L, so the most saturated colour
// of a hue has one channel at 0: it lies on one of the three edges of the RGB
// triangle between two primaries, from primary `from` (t = 0) to `to` (t = 1).
struct Edge {
    int from;
    int to;
};
constexpr Edge kEdges[3] = {{0, 1}, {1, 2}, {2, 0}};

struct HueAndRatio {
    double hue;  // degrees in [0, 360)
    double cOverL;
};

HueAndRatio edgePoint(const Edge& edge, double t) {
    double rgb[3] = {0.0, 0.0, 0.0};
    rgb[edge.from] = 1.0 - t;
    rgb[edge.to] = t;
    const OklabD lab = linearRec709ToOklabD(rgb[0], rgb[1], rgb[2]);
    double hue = std::atan2(lab.b, lab.a) * kDegreesPerRadian;
    if (hue < 0.0) hue += 360.0;
    return HueAndRatio{hue, std::hypot(lab.a, lab.b) / lab.L};
}

// Hue along an edge, unwrapped so that it is continuous from the edge's start
// (the blue-to-red edge passes 360 degrees).
double unwrappedHue(const Edge& edge, double t) {
    const double start = edgePoint(edge, 0.0).hue;
    double hue = edgePoint(edge, t).hue;
    if (hue < start - 1e-9) hue += 360.0;
    return hue;
}

// A stretch of an edge along which the hue only rises or only falls.
struct MonotonePiece {
    int edge;
    double t0;
    double t1;
};

// The hue along the green-to-blue edge rises past the blue primary's hue and
// turns back just before blue; every other edge is monotone. The turning
// point is where the hue is largest.
double greenBlueHueTurn() {
    const Edge& edge = kEdges[1];
    double lo = 0.9;
    double hi = 1.0;
    for (int i = 0; i < 200; ++i) {
        const double m1 = lo + (hi - lo) / 3.0;
        const double m2 = hi - (hi - lo) / 3.0;
        if (unwrappedHue(edge, m1) < unwrappedHue(edge, m2)) {
            lo = m1;
        } else {
            hi = m2;
        }
    }
    return 0.5 * (lo + hi);
}

// C/L at the point of the piece whose hue is `hue` (unwrapped like the
// piece), found by bisection; negative when the piece does not reach that hue.
double ratioOnPiece(const MonotonePiece& piece, double hue) {
    const Edge& edge = kEdges[piece.edge];
    const double h0 = unwrappedHue(edge, piece.t0);
    const double h1 = unwrappedHue(edge, piece.t1);
    if (hue < std::min(h0, h1) || hue > std::max(h0, h1)) return -1.0;
    const bool rising = h1 > h0;
    double lo = piece.t0;
    double hi = piece.t1;
    for (int i = 0; i < 64; ++i) {
        const double mid = 0.5 * (lo + hi);
        if ((unwrappedHue(edge, mid) < hue) == rising) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return edgePoint(edge, 0.5 * (lo + hi)).cOverL;
}

}  // namespace

double rec709BoundaryCOverLExact(double hueDegrees) {
    static const double kTurn = greenBlueHueTurn();
    const MonotonePiece pieces[4] = {{0, 0.0, 1.0}, {1, 0.0, kTurn}, {1, kTurn, 1.0}, {2, 0.0, 1.0}};
    double hue = std::fmod(hueDegrees, 360.0);
    if (hue < 0.0) hue += 360.0;
    // Where the folded stretch near blue overlaps another piece, the outermost
    // colour wins. Each piece is tried at the hue and one turn further, since
    // the blue-to-red edge passes 360 degrees.
    double best = 0.0;
    for (const MonotonePiece& piece : pieces) {
        best = std::max(best, ratioOnPiece(piece, hue));
        best = std::max(best, ratioOnPiece(piece, hue + 360.0));
    }
    return best;
}

}  // namespace varnel::boundaryTables
