#pragma once
// Two SIMD batches graded as one lane type: every operation runs on both
// halves side by side. The grade is a long chain of dependent steps within
// one group of pixels; two independent groups in one instruction stream
// give the processor a second chain to work on while the first waits.
#include "engine/HostDevice.h"
#include "engine/Lanes.h"
#include "engine/simd/SimdLanes.h"

namespace varnel {

template <class M>
struct MaskPair {
    M lo;
    M hi;
    MaskPair() = default;
    VARNEL_HD MaskPair(M l, M h) : lo(l), hi(h) {}
    VARNEL_HD explicit MaskPair(bool b) : lo(b), hi(b) {}
};

template <class M>
VARNEL_HD inline MaskPair<M> operator&(MaskPair<M> a, MaskPair<M> b) {
    return {a.lo & b.lo, a.hi & b.hi};
}
template <class M>
VARNEL_HD inline MaskPair<M> operator|(MaskPair<M> a, MaskPair<M> b) {
    return {a.lo | b.lo, a.hi | b.hi};
}
template <class M>
VARNEL_HD inline MaskPair<M> operator!(MaskPair<M> a) {
    return {!a.lo, !a.hi};
}

template <class V>
struct LanePair {
    using Mask = MaskPair<typename Lanes<V>::Mask>;
    V lo;
    V hi;
    LanePair() = default;
    VARNEL_HD LanePair(V l, V h) : lo(l), hi(h) {}
    // A plain value on every lane, converted where a float meets a pair, as for V.
    VARNEL_HD LanePair(float f) : lo(f), hi(f) {}
};

// The arithmetic and comparisons of the halves, with a plain float on either side.
#define VARNEL_PAIR_OPERATOR(OP, RESULT)                                \
    template <class V>                                                  \
    VARNEL_HD inline RESULT operator OP(LanePair<V> a, LanePair<V> b) { \
        return {a.lo OP b.lo, a.hi OP b.hi};                            \
    }                                                                   \
    template <class V>                                                  \
    VARNEL_HD inline RESULT operator OP(LanePair<V> a, float b) {       \
        return {a.lo OP b, a.hi OP b};                                  \
    }                                                                   \
    template <class V>                                                  \
    VARNEL_HD inline RESULT operator OP(float a, LanePair<V> b) {       \
        return {a OP b.lo, a OP b.hi};                                  \
    }
VARNEL_PAIR_OPERATOR(+, LanePair<V>)
VARNEL_PAIR_OPERATOR(-, LanePair<V>)
VARNEL_PAIR_OPERATOR(*, LanePair<V>)
VARNEL_PAIR_OPERATOR(/, LanePair<V>)
VARNEL_PAIR_OPERATOR(<, typename LanePair<V>::Mask)
VARNEL_PAIR_OPERATOR(<=, typename LanePair<V>::Mask)
VARNEL_PAIR_OPERATOR(>, typename LanePair<V>::Mask)
VARNEL_PAIR_OPERATOR(>=, typename LanePair<V>::Mask)
VARNEL_PAIR_OPERATOR(==, typename LanePair<V>::Mask)
#undef VARNEL_PAIR_OPERATOR

template <class V>
VARNEL_HD inline LanePair<V> operator-(LanePair<V> a) {
    return {-a.lo, -a.hi};
}

template <class V>
struct Lanes<LanePair<V>> {
    using P = LanePair<V>;
    using L = Lanes<V>;
    using Mask = typename P::Mask;
    struct Index {
        typename L::Index lo;
        typename L::Index hi;
    };

    VARNEL_HD static P select(Mask m, P a, P b) { return {L::select(m.lo, a.lo, b.lo), L::select(m.hi, a.hi, b.hi)}; }
    VARNEL_HD static bool all(Mask m) { return L::all(m.lo) && L::all(m.hi); }
    VARNEL_HD static bool any(Mask m) { return L::any(m.lo) || L::any(m.hi); }

    VARNEL_HD static P min(P a, P b) { return {L::min(a.lo, b.lo), L::min(a.hi, b.hi)}; }
    VARNEL_HD static P min(P a, float b) { return {L::min(a.lo, b), L::min(a.hi, b)}; }
    VARNEL_HD static P min(float a, P b) { return {L::min(a, b.lo), L::min(a, b.hi)}; }
    VARNEL_HD static P max(P a, P b) { return {L::max(a.lo, b.lo), L::max(a.hi, b.hi)}; }
    VARNEL_HD static P max(P a, float b) { return {L::max(a.lo, b), L::max(a.hi, b)}; }
    VARNEL_HD static P max(float a, P b) { return {L::max(a, b.lo), L::max(a, b.hi)}; }
    VARNEL_HD static P abs(P x) { return {L::abs(x.lo), L::abs(x.hi)}; }
    VARNEL_HD static P sqrt(P x) { return {L::sqrt(x.lo), L::sqrt(x.hi)}; }
    VARNEL_HD static P copysign(P m, P s) { return {L::copysign(m.lo, s.lo), L::copysign(m.hi, s.hi)}; }
    VARNEL_HD static P fma(P a, P b, P c) { return {L::fma(a.lo, b.lo, c.lo), L::fma(a.hi, b.hi, c.hi)}; }
    VARNEL_HD static P exp(P x) { return {L::exp(x.lo), L::exp(x.hi)}; }
    VARNEL_HD static P exp2(P x) { return {L::exp2(x.lo), L::exp2(x.hi)}; }
    VARNEL_HD static P log2(P x) { return {L::log2(x.lo), L::log2(x.hi)}; }
    VARNEL_HD static P cbrt(P x) { return {L::cbrt(x.lo), L::cbrt(x.hi)}; }
    VARNEL_HD static P cos(P x) { return {L::cos(x.lo), L::cos(x.hi)}; }
    VARNEL_HD static P sin(P x) { return {L::sin(x.lo), L::sin(x.hi)}; }
    VARNEL_HD static CosSin<P> cosSin(P x) {
        const CosSin<V> lo = L::cosSin(x.lo);
        const CosSin<V> hi = L::cosSin(x.hi);
        return {P(lo.cos, hi.cos), P(lo.sin, hi.sin)};
    }
    VARNEL_HD static P hypot(P x, P y) { return {L::hypot(x.lo, y.lo), L::hypot(x.hi, y.hi)}; }
    VARNEL_HD static P atan2(P y, P x) { return {L::atan2(y.lo, x.lo), L::atan2(y.hi, x.hi)}; }
    VARNEL_HD static P fmod360(P x) { return {L::fmod360(x.lo), L::fmod360(x.hi)}; }

    VARNEL_HD static Triple<P> pow(Triple<P> x, float e) { return join(L::pow(lo(x), e), L::pow(hi(x), e)); }
    VARNEL_HD static Triple<P> cbrt(Triple<P> x) { return join(L::cbrt(lo(x)), L::cbrt(hi(x))); }
    VARNEL_HD static Triple<P> exp2(Triple<P> x) { return join(L::exp2(lo(x)), L::exp2(hi(x))); }
    VARNEL_HD static Triple<P> log2(Triple<P> x) { return join(L::log2(lo(x)), L::log2(hi(x))); }

    VARNEL_HD static Index truncateToIndex(P x) { return {L::truncateToIndex(x.lo), L::truncateToIndex(x.hi)}; }
    VARNEL_HD static P indexToFloat(Index i) { return {L::indexToFloat(i.lo), L::indexToFloat(i.hi)}; }
    VARNEL_HD static P gather(const float* table, Index i) { return {L::gather(table, i.lo), L::gather(table, i.hi)}; }

private:
    VARNEL_HD static Triple<V> lo(Triple<P> x) { return {x.x.lo, x.y.lo, x.z.lo}; }
    VARNEL_HD static Triple<V> hi(Triple<P> x) { return {x.x.hi, x.y.hi, x.z.hi}; }
    VARNEL_HD static Triple<P> join(Triple<V> l, Triple<V> h) { return {P(l.x, h.x), P(l.y, h.y), P(l.z, h.z)}; }
};

}  // namespace varnel
