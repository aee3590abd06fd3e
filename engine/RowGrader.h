#pragma once
// Row graders: the grade of a run of pixels of one row, once per SIMD width
// this CPU can run. The scalar one grades pixel by pixel with the same
// functions as the CUDA kernel; the others run the grade's vector stages on
// SSE2, AVX2 with FMA or AVX-512 batches. The widest the CPU runs is chosen
// once, when the library is loaded.
#include "engine/GradePixel.h"
#include "engine/HueLayoutPlan.h"
#include "engine/Parameters.h"
#include "engine/Rgba.h"

namespace varnel {

using RowGradeFunction = void (*)(const Rgba* source, Rgba* destination, int count, const Parameters& p,
                                  const HueLayoutPlan& plan, bool premultiplied);

struct RowGrader {
    const char* name;  // "scalar", "sse2", "avx2", "avx512"
    int lanes;         // pixels graded together
    RowGradeFunction gradeRow;
};

constexpr int kMaxRowGraders = 4;

struct RowGraderList {
    RowGrader graders[kMaxRowGraders];
    int count;
};

// Every grader this CPU can run, the scalar one first, then by width.
RowGraderList availableRowGraders();

// The widest of them, chosen at the first call.
const RowGrader& bestRowGrader();

// The SIMD graders, one per instruction set (engine/simd/RowGrade*.cpp).
void gradeRowSse2(const Rgba* source, Rgba* destination, int count, const Parameters& p, const HueLayoutPlan& plan,
                  bool premultiplied);
void gradeRowAvx2(const Rgba* source, Rgba* destination, int count, const Parameters& p, const HueLayoutPlan& plan,
                  bool premultiplied);
void gradeRowAvx512(const Rgba* source, Rgba* destination, int count, const Parameters& p, const HueLayoutPlan& plan,
                    bool premultiplied);

}  // namespace varnel
