#pragma once
// What the rollback and spiral curves do to one colour, or to every lane of a
// batch.

namespace varnel {

template <class V>
struct RollbackSampleOf {
    V chromaRatio;  // output chroma over input chroma, 1 = unchanged
    V hueTurn;      // degrees, 0 = unchanged
};
using RollbackSample = RollbackSampleOf<float>;

}  // namespace varnel
