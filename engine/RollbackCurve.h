#pragma once
// The rollback curve: below the Start saturation nothing changes; from Start
// to Peak the chroma eases toward the peak output chroma; past the peak it
// falls back by up to Saturation Rollback, while the hue turns by up to Hue
// Turn as the chroma rises. The spiral build replaces the part past the peak
// by the spiral curve. On one float or on every lane of a batch.
#include <cmath>

#include "Clamp.h"
#include "HostDevice.h"
#include "Lanes.h"
#include "Parameters.h"
#include "ReferenceChroma.h"
#include "RollbackSample.h"
#include "Shaping.h"
#include "SpiralCurve.h"

namespace varnel {

// chroma and lightness are Oklab C and L, hue in degrees.
template <class V>
VARNEL_HD inline RollbackSampleOf<V> rollbackCurve(V chroma, V lightness, V hue, const Parameters& p) {
    using L = Lanes<V>;
    const RollbackSampleOf<V> unchanged{V(1.0f), V(0.0f)};
    if (!p.corvaEnabled) return unchanged;
    if (p.spiralMode) return spiralCurve(chroma, lightness, hue, p);

    const V lf = detail::flooredLightness(lightness, p);
    const detail::CurveChromasOf<V> at = detail::curveChromas(lightness, hue, p);
    // A NaN chroma is left alone too.
    const typename L::Mask acts = chroma > at.start;
    if (!L::any(acts)) return unchanged;

    const V span = at.peak - at.start;
    const V past = chroma - at.start;
    const V fallSpan = span / detail::curveTightness(p);
    const float turn = clampf(p.corvaCurl, -360.0f, 360.0f);

    // With smoothCorvaTurn the span of the turn has a soft floor that grows
    // with the turn, so a large turn never happens within a sliver of chroma.
    V turnSpan = fallSpan;
    if (p.smoothCorvaTurn) {
        const V floor = fabsf(turn) * 0.6328125f / 600.0f * lf;
        const V knee = 0.125f * floor;
        const V k = clampf((fallSpan - floor + knee) / (2.0f * knee), 0.0f, 1.0f);
        turnSpan = L::select(knee + floor > fallSpan, knee * (k * k) + floor, fallSpan);
    }
    const V hueTurn = smoothstep(past / (turnSpan + past)) * turn;

    // Below the peak the rise; past it a fall from the peak output r + A / 2
    // by up to the rollback fraction.
    const V rising = detail::risingChroma(chroma, at.start, span);
    const float fold = clampf(p.corvaFold, 0.0f, 0.95f);
    const V beyond = chroma - at.peak;
    const V falling = (1.0f - fold * smoothstep(beyond / (beyond + fallSpan))) * (0.5f * span + at.start);
    const V out = L::select(chroma < at.peak, rising, falling);
    return RollbackSampleOf<V>{L::select(acts, out / chroma, unchanged.chromaRatio),
                               L::select(acts, hueTurn, unchanged.hueTurn)};
}

}  // namespace varnel
