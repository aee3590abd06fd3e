#pragma once
// The copy of Segoe UI's advance table the editor tests measure with; a
// table that cannot be read fails the test that asks for it.
#include <gtest/gtest.h>

#include <string>

#include "tests/editors/FontAdvances.h"

namespace varnel::test {

inline FontAdvances segoeUiAdvances() {
    FontAdvances font;
    std::string error;
    EXPECT_TRUE(font.load(CORVA_SEGOE_UI_ADVANCES, error)) << error;
    return font;
}

}  // namespace varnel::test
