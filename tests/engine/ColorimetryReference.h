#pragma once
// Reference colorimetry in double precision for the colour tests: RGB-to-XYZ
// matrices from published primaries and white points, Bradford adaptation and
// 3x3 algebra. Independent of the engine's own tables.
#include <array>

namespace varnel::colorimetry {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vector = std::array<double, 3>;

struct Chromaticity {
    double x;
    double y;
};

struct Primaries {
    Chromaticity red;
    Chromaticity green;
    Chromaticity blue;
    Chromaticity white;
};

constexpr Chromaticity kD65{0.3127, 0.3290};
constexpr Chromaticity kAcesWhite{0.32168, 0.33767};

// ITU-R BT.709, DaVinci Wide Gamut, ACES AP1, P3-D65, ITU-R BT.2020.
constexpr Primaries kRec709{{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, kD65};
constexpr Primaries kDaVinciWideGamut{{0.8000, 0.3130}, {0.1682, 0.9877}, {0.0790, -0.1155}, kD65};
constexpr Primaries kAcesAp1{{0.713, 0.293}, {0.165, 0.830}, {0.128, 0.044}, kAcesWhite};
constexpr Primaries kP3D65{{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, kD65};
constexpr Primaries kRec2020{{0.708, 0.292}, {0.170, 0.797}, {0.131, 0.046}, kD65};

inline Vector whiteXyz(Chromaticity c) { return Vector{c.x / c.y, 1.0, (1.0 - c.x - c.y) / c.y}; }

inline Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) m[i][j] += a[i][k] * b[k][j];
    return m;
}

inline Vector multiply(const Matrix& a, const Vector& v) {
    Vector r{};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) r[i] += a[i][k] * v[k];
    return r;
}

inline Matrix inverse(const Matrix& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Matrix r{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cofactor of m[j][i], with the cyclic index trick for the sign.
            const int a = (j + 1) % 3, b = (j + 2) % 3, c = (i + 1) % 3, d = (i + 2) % 3;
            r[i][j] = (m[a][c] * m[b][d] - m[a][d] * m[b][c]) / det;
        }
    }
    return r;
}

inline Matrix diagonal(const Vector& v) {
    Matrix m{};
    for (int i = 0; i < 3; ++i) m[i][i] = v[i];
    return m;
}

// Columns are the primaries' XYZ, scaled so that RGB (1, 1, 1) is the white.
inline Matrix rgbToXyz(const Primaries& p) {
    const Vector r = whiteXyz(p.red), g = whiteXyz(p.green), b = whiteXyz(p.blue);
    const Matrix columns{{{r[0], g[0], b[0]}, {r[1], g[1], b[1]}, {r[2], g[2], b[2]}}};
    return multiply(columns, diagonal(multiply(inverse(columns), whiteXyz(p.white))));
}

// Bradford chromatic adaptation of XYZ from one white to another.
inline Matrix bradford(Chromaticity from, Chromaticity to) {
    const Matrix cone{{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
    const Vector s = multiply(cone, whiteXyz(from)), d = multiply(cone, whiteXyz(to));
    return multiply(inverse(cone), multiply(diagonal(Vector{d[0] / s[0], d[1] / s[1], d[2] / s[2]}), cone));
}

// Linear RGB of gamut p to linear Rec.709, adapted to D65 when p has another white.
inline Matrix toRec709(const Primaries& p) {
    const Matrix xyzToRec709 = inverse(rgbToXyz(kRec709));
    return multiply(xyzToRec709, multiply(bradford(p.white, kD65), rgbToXyz(p)));
}

}  // namespace varnel::colorimetry
