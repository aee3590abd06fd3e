#pragma once
// A text an editor shows in a control on one line, with the kind of control
// that shows it: a label or a push button has its whole box for the text, a
// check box or radio button the box less its mark. The dialogs give their
// controls these texts, and the tests measure the same rows against the
// layouts.
#include <string>

namespace varnel {

enum class TextControlKind { Label, PushButton, CheckBox, RadioButton };

struct ControlText {
    int id;
    TextControlKind kind;
    std::wstring text;  // an '&' marks the next character as the mnemonic
};

}  // namespace varnel
