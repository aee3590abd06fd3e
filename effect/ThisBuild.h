#pragma once
// The build this translation unit belongs to, from the macros that
// corva_add_bundle defines per bundle (CORVA_VARIANT, CORVA_SPIRAL).
#include "effect/EffectBuild.h"

#if !defined(CORVA_VARIANT) || !defined(CORVA_SPIRAL)
#error "CORVA_VARIANT and CORVA_SPIRAL select the build; corva_add_bundle defines them"
#endif

static_assert(CORVA_VARIANT == 0 || CORVA_VARIANT == 1, "CORVA_VARIANT is 0 or 1");
static_assert(CORVA_SPIRAL == 0 || CORVA_SPIRAL == 1, "CORVA_SPIRAL is 0 or 1");
static_assert(!(CORVA_SPIRAL == 1 && CORVA_VARIANT == 0), "the spiral build is a variant-1 build");

namespace varnel {

constexpr EffectBuild kThisBuild = CORVA_SPIRAL    ? EffectBuild::Spiral
                                   : CORVA_VARIANT ? EffectBuild::Rollback
                                                   : EffectBuild::HueTwist;

}  // namespace varnel
