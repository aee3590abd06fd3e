// Conversions between the API's strings and the library's enums.
#include "ofxsCore.h"

#include <cstring>

namespace OFX {
namespace {

template <class Enum, size_t N>
struct Names {
    struct Row {
        Enum value;
        const char* name;
    } rows[N];

    const char* name(Enum e, const char* fallback) const {
        for (const Row& r : rows)
            if (r.value == e) return r.name;
        return fallback;
    }
    Enum value(const std::string& s, Enum fallback) const {
        for (const Row& r : rows)
            if (s == r.name) return r.value;
        return fallback;
    }
};

const Names<ContextEnum, 8> kContexts{{
    {eContextGenerator, kOfxImageEffectContextGenerator},
    {eContextFilter, kOfxImageEffectContextFilter},
    {eContextTransition, kOfxImageEffectContextTransition},
    {eContextPaint, kOfxImageEffectContextPaint},
    {eContextGeneral, kOfxImageEffectContextGeneral},
    {eContextRetimer, kOfxImageEffectContextRetimer},
    {eContextReader, kOfxImageEffectContextReader},
    {eContextWriter, kOfxImageEffectContextWriter},
}};

const Names<BitDepthEnum, 5> kDepths{{
    {eBitDepthNone, kOfxBitDepthNone},
    {eBitDepthUByte, kOfxBitDepthByte},
    {eBitDepthUShort, kOfxBitDepthShort},
    {eBitDepthHalf, kOfxBitDepthHalf},
    {eBitDepthFloat, kOfxBitDepthFloat},
}};

const Names<PixelComponentEnum, 4> kComponents{{
    {ePixelComponentNone, kOfxImageComponentNone},
    {ePixelComponentRGBA, kOfxImageComponentRGBA},
    {ePixelComponentRGB, kOfxImageComponentRGB},
    {ePixelComponentAlpha, kOfxImageComponentAlpha},
}};

const Names<PreMultiplicationEnum, 3> kPremultiplications{{
    {eImageOpaque, kOfxImageOpaque},
    {eImagePreMultiplied, kOfxImagePreMultiplied},
    {eImageUnPreMultiplied, kOfxImageUnPreMultiplied},
}};

const Names<RenderSafetyEnum, 3> kSafeties{{
    {eRenderUnsafe, kOfxImageEffectRenderUnsafe},
    {eRenderInstanceSafe, kOfxImageEffectRenderInstanceSafe},
    {eRenderFullySafe, kOfxImageEffectRenderFullySafe},
}};

const Names<InstanceChangeReason, 3> kReasons{{
    {eChangeUserEdit, kOfxChangeUserEdited},
    {eChangePluginEdit, kOfxChangePluginEdited},
    {eChangeTime, kOfxChangeTime},
}};

const Names<ColourManagementStyleEnum, 5> kStyles{{
    {eColourManagementNone, kOfxImageEffectColourManagementNone},
    {eColourManagementBasic, kOfxImageEffectColourManagementBasic},
    {eColourManagementCore, kOfxImageEffectColourManagementCore},
    {eColourManagementFull, kOfxImageEffectColourManagementFull},
    {eColourManagementOCIO, kOfxImageEffectColourManagementOCIO},
}};

const Names<Message::MessageTypeEnum, 6> kMessageTypes{{
    {Message::eMessageFatal, kOfxMessageFatal},
    {Message::eMessageError, kOfxMessageError},
    {Message::eMessageWarning, kOfxMessageWarning},
    {Message::eMessageMessage, kOfxMessageMessage},
    {Message::eMessageLog, kOfxMessageLog},
    {Message::eMessageQuestion, kOfxMessageQuestion},
}};

}  // namespace

ContextEnum mapContextStringToEnum(const std::string& s) { return kContexts.value(s, eContextNone); }
const char* mapContextEnumToString(ContextEnum e) { return kContexts.name(e, ""); }

BitDepthEnum mapBitDepthStringToEnum(const std::string& s) {
    return s.empty() ? eBitDepthNone : kDepths.value(s, eBitDepthCustom);
}
const char* mapBitDepthEnumToString(BitDepthEnum e) { return kDepths.name(e, kOfxBitDepthNone); }

PixelComponentEnum mapPixelComponentStringToEnum(const std::string& s) {
    return s.empty() ? ePixelComponentNone : kComponents.value(s, ePixelComponentCustom);
}
const char* mapPixelComponentEnumToString(PixelComponentEnum e) { return kComponents.name(e, kOfxImageComponentNone); }

PreMultiplicationEnum mapPreMultiplicationStringToEnum(const std::string& s) {
    return kPremultiplications.value(s, eImageOpaque);
}
const char* mapPreMultiplicationEnumToString(PreMultiplicationEnum e) {
    return kPremultiplications.name(e, kOfxImageOpaque);
}

const char* mapRenderSafetyEnumToString(RenderSafetyEnum e) { return kSafeties.name(e, kOfxImageEffectRenderUnsafe); }

InstanceChangeReason mapChangeReasonStringToEnum(const std::string& s) { return kReasons.value(s, eChangePluginEdit); }

ColourManagementStyleEnum mapColourManagementStyleStringToEnum(const std::string& s) {
    return s.empty() ? eColourManagementNone : kStyles.value(s, eColourManagementUnrecognised);
}
const char* mapColourManagementStyleEnumToString(ColourManagementStyleEnum e) { return kStyles.name(e, ""); }

const char* mapMessageTypeEnumToString(Message::MessageTypeEnum e) { return kMessageTypes.name(e, kOfxMessageMessage); }

}  // namespace OFX
