#pragma once
// Settings records as the tests expect them, and their field-by-field comparison.
#include <gtest/gtest.h>

#include "effect/EffectBuild.h"
#include "engine/Parameters.h"

namespace varnel::test {

// What a render of a new instance of the build resolves: every parameter at
// its default, input space 0. The parameter defaults equal the record's own,
// except that the rollback builds always roll back and the spiral build
// starts its spiral from other values.
varnel::Parameters resolvedDefaults(varnel::EffectBuild build);

// Every field equal (floats bit for bit); the message names each field that differs.
testing::AssertionResult sameRecord(const varnel::Parameters& expected, const varnel::Parameters& actual);

}  // namespace varnel::test
