#pragma once
// 3x3 conversions between each working gamut and linear Rec.709 (D65):
// DaVinci Wide Gamut through XYZ, ACES AP1 with a Bradford adaptation from the
// ACES white, P3-D65 and Rec.2020. Rows give the output R, G, B. A zero
// coefficient is left out rather than multiplied, so a NaN or infinite channel
// reaches only the outputs whose rows use it.
#include "ColorSpaceKind.h"
#include "Float3.h"
#include "HostDevice.h"

namespace varnel {

namespace detail {

template <class V>
VARNEL_HD inline V dotRow(float r, float g, float b, Triple<V> c) {
    return r * c.x + g * c.y + b * c.z;
}

// A row whose blue coefficient is zero.
template <class V>
VARNEL_HD inline V dotRowRedGreen(float r, float g, Triple<V> c) {
    return r * c.x + g * c.y;
}

}  // namespace detail

// Linear RGB in the gamut of kind to linear Rec.709. The Rec.709 kinds and any
// unknown value return the triple unchanged. One float or a batch of lanes.
template <class V>
VARNEL_HD inline Triple<V> workingToLinearRec709(Triple<V> c, int kind) {
    using detail::dotRow;
    using detail::dotRowRedGreen;
    switch (kind) {
        case DaVinciWideGamutIntermediate:
            return Triple<V>{dotRow(1.89861488f, -0.792176187f, -0.106438711f, c),
                             dotRow(-0.168948784f, 1.48897576f, -0.320026964f, c),
                             dotRow(-0.121539161f, -0.315675855f, 1.43721497f, c)};
        case AcesCct:
        case AcesCg:
            return Triple<V>{dotRow(1.70505095f, -0.621792138f, -0.0832588747f, c),
                             dotRow(-0.130256414f, 1.14080477f, -0.0105483187f, c),
                             dotRow(-0.0240033567f, -0.128968969f, 1.15297234f, c)};
        case DisplayP3:
            return Triple<V>{dotRowRedGreen(1.22494018f, -0.224940181f, c),
                             dotRowRedGreen(-0.0420569554f, 1.04205692f, c),
                             dotRow(-0.0196375549f, -0.0786360428f, 1.09827363f, c)};
        case LinearRec2020:
        case Rec2020Gamma24:
            return Triple<V>{dotRow(1.66049099f, -0.58764112f, -0.0728498623f, c),
                             dotRow(-0.124550477f, 1.13289988f, -0.00834942237f, c),
                             dotRow(-0.0181507636f, -0.100578897f, 1.11872971f, c)};
        default: return c;
    }
}

// The inverse: linear Rec.709 to linear RGB in the gamut of kind.
template <class V>
VARNEL_HD inline Triple<V> linearRec709ToWorking(Triple<V> c, int kind) {
    using detail::dotRow;
    using detail::dotRowRedGreen;
    switch (kind) {
        case DaVinciWideGamutIntermediate:
            return Triple<V>{dotRow(0.562767446f, 0.323516577f, 0.113715954f, c),
                             dotRow(0.0777546391f, 0.749577343f, 0.172668025f, c),
                             dotRow(0.0646691993f, 0.19199869f, 0.743332088f, c)};
        case AcesCct:
        case AcesCg:
            return Triple<V>{dotRow(0.613097429f, 0.339523137f, 0.0473794527f, c),
                             dotRow(0.0701937228f, 0.916353881f, 0.0134523986f, c),
                             dotRow(0.0206155926f, 0.109569773f, 0.869814634f, c)};
        case DisplayP3:
            return Triple<V>{dotRowRedGreen(0.822461963f, 0.177538037f, c),
                             dotRowRedGreen(0.0331941992f, 0.966805816f, c),
                             dotRow(0.0170826316f, 0.0723974407f, 0.910519958f, c)};
        case LinearRec2020:
        case Rec2020Gamma24:
            return Triple<V>{dotRow(0.627403915f, 0.329283029f, 0.0433130674f, c),
                             dotRow(0.069097288f, 0.919540405f, 0.0113623152f, c),
                             dotRow(0.0163914394f, 0.0880133063f, 0.895595253f, c)};
        default: return c;
    }
}

// The float forms, which also take a braced colour.
VARNEL_HD inline Float3 workingToLinearRec709(Float3 c, int kind) { return workingToLinearRec709<float>(c, kind); }
VARNEL_HD inline Float3 linearRec709ToWorking(Float3 c, int kind) { return linearRec709ToWorking<float>(c, kind); }

}  // namespace varnel
