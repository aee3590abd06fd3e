#include "effect/PluginIdentity.h"

namespace varnel {

const PluginIdentity& pluginIdentity(EffectBuild build) {
    static const PluginIdentity kHueTwist{
        "com.varnel.saturation.nimba",
        1,
        24,
        "Corvahue Nimba",
        "Twist or fan hues in response to saturation. Target specific colors or a color harmony.",
        L"CorvaHue",
        "1.24 nimba"};
    static const PluginIdentity kRollback{
        "com.varnel.corva.nimba",
        1,
        24,
        "Corva Nimba",
        "Roll back strong saturation and curl the hue. Target all hues, specific colors, or a "
        "color harmony.",
        L"Corva",
        "1.24 nimba"};
    static const PluginIdentity kSpiral{
        "com.varnel.corvaspin.nimba",
        0,
        6,
        "CorvaSpin Nimba",
        "Curl saturation into a displaced golden spiral. Roll inward to a chosen depth, then "
        "return outward as input saturation rises.",
        L"Corva",
        "0.6 nimba"};
    switch (build) {
        case EffectBuild::HueTwist: return kHueTwist;
        case EffectBuild::Rollback: return kRollback;
        case EffectBuild::Spiral: return kSpiral;
    }
    return kHueTwist;
}

}  // namespace varnel
