// The list of row graders this CPU can run and the one chosen at load. This
// file is compiled for the baseline instruction set, as is the scalar grade.
#include <xsimd/xsimd.hpp>

#include "engine/AlphaGrade.h"
#include "engine/RowGrader.h"

namespace varnel {
namespace {

void gradeRowScalar(const Rgba* source, Rgba* destination, int count, const Parameters& p, const HueLayoutPlan& plan,
                    bool premultiplied) {
    for (int x = 0; x < count; ++x) destination[x] = gradeRgba(source[x], p, plan, premultiplied);
}

}  // namespace

RowGraderList availableRowGraders() {
    const auto cpu = xsimd::available_architectures();
    RowGraderList list{};
    list.graders[list.count++] = RowGrader{"scalar", 1, gradeRowScalar};
    list.graders[list.count++] = RowGrader{"sse2", 4, gradeRowSse2};
    if (cpu.fma3_avx2) list.graders[list.count++] = RowGrader{"avx2", 8, gradeRowAvx2};
    if (cpu.avx512f) list.graders[list.count++] = RowGrader{"avx512", 16, gradeRowAvx512};
    return list;
}

const RowGrader& bestRowGrader() {
    static const RowGraderList list = availableRowGraders();
    return list.graders[list.count - 1];
}

}  // namespace varnel
