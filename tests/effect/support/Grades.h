#pragma once
// Grades the render tests use: the parameter values a host restores for a
// node, with the settings record a render of it must resolve.
#include "engine/Parameters.h"
#include "host/Instance.h"
#include "tests/effect/support/EffectUnderTest.h"

namespace varnel::test {

struct Grade {
    host::InstanceSetup setup;
    varnel::Parameters expected;
};

// The build's defaults with a few changes that every pixel of a colour chart shows.
Grade visibleGrade(const BuildCase& build);

// Everything at once: named ranges, skin and custom-hue protection, colour
// cleanup, luminance preservation and (hue-twist build) both curves sides.
Grade heavyGrade(const BuildCase& build);

}  // namespace varnel::test
