// The row grade on the batches of one instruction set. The build compiles
// this file once per set, with that set's compiler flags and with
// VARNEL_ROW_GRADE_ARCH (the xsimd architecture) and
// VARNEL_ROW_GRADE_FUNCTION (the grader's name) defined; each grader is only
// called on a CPU that has its instruction set.
#include "engine/simd/SimdGrade.h"

namespace varnel {

void VARNEL_ROW_GRADE_FUNCTION(const Rgba* source, Rgba* destination, int count, const Parameters& p,
                               const HueLayoutPlan& plan, bool premultiplied) {
    gradeRowLanes<VARNEL_ROW_GRADE_ARCH>(source, destination, count, p, plan, premultiplied);
}

}  // namespace varnel
