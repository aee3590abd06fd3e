// The bundles' stand-in for _dl_find_object, with which their static unwinder
// finds exception frames on a glibc older than 2.35, answers as glibc does.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

#ifdef DLFO_STRUCT_HAS_EH_DBASE

// Declared here so the test can call the bundles' replacement directly, next to glibc's own
// _dl_find_object.
extern "C" int __wrap__dl_find_object(void* address, dl_find_object* found);

namespace {

// This function and the variable below give addresses inside the test program's own code and data.
int functionInThisProgram() { return 7; }
int variableInThisProgram = 3;

struct Place {
    const char* name;
    void* address;
};

class FindObjectStandIn : public testing::TestWithParam<Place> {};

TEST_P(FindObjectStandIn, FindsWhatGlibcFinds) {
    // Both structures start zeroed, so fields a call leaves untouched still compare equal.
    dl_find_object expected{}, found{};
    const int expectedStatus = _dl_find_object(GetParam().address, &expected);
    // The statuses must match first; the fields are compared only when glibc reports success.
    ASSERT_EQ(__wrap__dl_find_object(GetParam().address, &found), expectedStatus);
    if (expectedStatus != 0) return;
    // Only the frame pointer and the two map bounds are compared; the other fields are not
    // checked.
    EXPECT_EQ(found.dlfo_eh_frame, expected.dlfo_eh_frame);
    EXPECT_EQ(found.dlfo_map_start, expected.dlfo_map_start);
    EXPECT_EQ(found.dlfo_map_end, expected.dlfo_map_end);
}

// The addresses cover the program itself, three shared libraries, a heap block and null.
INSTANTIATE_TEST_SUITE_P(Places, FindObjectStandIn,
                         testing::Values(Place{"program code", reinterpret_cast<void*>(&functionInThisProgram)},
                                         Place{"program data", &variableInThisProgram},
                                         Place{"libc code", reinterpret_cast<void*>(&std::abort)},
                                         Place{"libm code",
                                               reinterpret_cast<void*>(static_cast<float (*)(float, float)>(&hypotf))},
                                         Place{"libstdc++ code", reinterpret_cast<void*>(&std::terminate)},
                                         Place{"heap", std::malloc(16)}, Place{"no object", nullptr}),
                         [](const testing::TestParamInfo<Place>& info) {
                             // A name such as "program code" becomes "program_code".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace

#endif
