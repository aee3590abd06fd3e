/*
 * Writes the lines the renderer prints after a render: the plug-in's read-only status texts, the
 * messages it posted, and two warnings drawn from its parameters. Each function looks parameters
 * up through instance.param, reads their current values as the render left them, and writes whole
 * lines to the stream it is given, each starting with a ten-column tag ("status    ", "message
 * ", "warning   "). The functions share no state and can be called in any order.
 */
#include "tools/render/command/RenderReport.h"

#include "effect/ParamNames.h"
#include "effect/StatusTextFormat.h"
#include "host/Param.h"
#include "ofxMessage.h"
#include "ofxParam.h"
#include "tools/render/common/ColourspaceTag.h"
#include "tools/render/command/ParamSettings.h"

namespace varnel::render {

namespace {

std::string messageKind(const std::string& type) {
    const std::string prefix = "OfxMessage";
    // rfind with position 0 only tests whether the type starts with the prefix, so
    // "OfxMessageError" becomes "Error", and a type without the prefix comes back whole.
    return type.rfind(prefix, 0) == 0 ? type.substr(prefix.size()) : type;
}

}  // namespace

void reportStatusTexts(host::Instance& instance, std::ostream& out) {
    for (const std::string& name : instance.paramNames()) {
        host::Param& param = instance.param(name);
        // pluginInfo is the version text, not a status.
        if (!isReadOnlyText(param) || name == varnel::param::kPluginInfo) continue;
        const std::string text = param.value().asString();
        // A secret text, or an empty one, is not shown.
        const bool shown = !param.secret() && !text.empty();
        // The input status is printed even when it is empty or secret, so its line is always
        // there; every other status text needs to be shown.
        if (name == varnel::param::kInputStatus || shown) out << "status    " << param.label() << ": " << text << "\n";
    }
}

void reportMessages(const std::vector<host::MessageRecord>& messages, std::ostream& out) {
    for (const host::MessageRecord& message : messages)
        out << "message   " << messageKind(message.type) << (message.persistent ? " (persistent)" : "") << ": "
            << message.text << "\n";
}

void warnIfGradeBypassed(host::Instance& instance, std::ostream& out) {
    host::Param& status = instance.param(varnel::param::kInputStatus);
    const std::string text = status.value().asString();
    if (text != varnel::kInputBypassedText) return;
    out << "warning   the output is the input ungraded, as the plug-in's status says: " << status.label() << ": "
        << text << "\n";
}

void warnIfColourspaceMismatch(host::Instance& instance, const std::string& tag, std::ostream& out) {
    const std::optional<varnel::ColorSpaceKind> tagged = kindOfTag(tag);
    const char* const name = varnel::param::kInputSpace;
    host::Param& inputSpace = instance.param(name);
    const int chosen = inputSpace.value().asInt();
    // Returns early when the plug-in does not know the tag, when the choice is Auto, or when the
    // choice already equals the tag's kind; the same int serves both as the choice index and as a
    // kind.
    if (!tagged || chosen == varnel::AutoHostTag || chosen == *tagged) return;
    const std::vector<std::string> labels = inputSpace.properties().getStrings(kOfxParamPropChoiceOption);
    // An index outside the option list gives an empty label, so a chosen value of 7 with 5 options
    // prints "".
    auto label = [&](int kind) { return kind >= 0 && kind < static_cast<int>(labels.size()) ? labels[kind] : ""; };
    out << "warning   the input is tagged " << tag << " but " << name << " is \"" << label(chosen) << "\"; --set '"
        << name << "=" << label(*tagged) << "' matches the input\n";
}

}  // namespace varnel::render
