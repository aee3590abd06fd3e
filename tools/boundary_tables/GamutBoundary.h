#pragma once
// The exact gamut boundary of linear Rec.709 in Oklab, in double precision:
// for an Oklab hue, the largest chroma over lightness (C/L) of any colour of
// that hue inside the unit RGB cube.

namespace varnel::boundaryTables {

struct OklabD {
    double L;
    double a;
    double b;
};

// The published Oklab transform for linear sRGB / Rec.709, in double precision.
OklabD linearRec709ToOklabD(double r, double g, double b);

// hueDegrees may be any finite angle.
double rec709BoundaryCOverLExact(double hueDegrees);

}  // namespace varnel::boundaryTables
