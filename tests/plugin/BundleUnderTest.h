#pragma once
// The three plug-in bundles as the tests see them: where each was built and
// what it must say about itself.
#include <cstdlib>
#include <string>
#include <vector>

namespace varnel::test {

struct BuildUnderTest {
    const char* bundle;      // bundle name
    const char* identifier;  // plug-in identifier
    unsigned major, minor;
    const char* label;
    const char* description;
    const char* reportTag;
    const char* versionText;
};

inline const std::vector<BuildUnderTest>& buildsUnderTest() {
    static const std::vector<BuildUnderTest> kBuilds = {
        {"CorvaHueNimba", "com.varnel.saturation.nimba", 1, 24, "Corvahue Nimba",
         "Twist or fan hues in response to saturation. Target specific colors or a color harmony.", "CorvaHue",
         "1.24 nimba"},
        {"CorvaNimba", "com.varnel.corva.nimba", 1, 24, "Corva Nimba",
         "Roll back strong saturation and curl the hue. Target all hues, specific colors, or a "
         "color harmony.",
         "Corva", "1.24 nimba"},
        {"CorvaSpinNimba", "com.varnel.corvaspin.nimba", 0, 6, "CorvaSpin Nimba",
         "Curl saturation into a displaced golden spiral. Roll inward to a chosen depth, then "
         "return outward as input saturation rises.",
         "Corva", "0.6 nimba"},
    };
    return kBuilds;
}

// <CORVA_BUNDLE_DIR>/<name>.ofx.bundle, the folder the host loads.
inline std::string bundlePath(const std::string& name) {
    const char* dir = std::getenv("CORVA_BUNDLE_DIR");
    return std::string(dir ? dir : ".") + "/" + name + ".ofx.bundle";
}

}  // namespace varnel::test
