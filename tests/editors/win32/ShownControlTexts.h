#pragma once
// What a dialog shows against the one-line text rows its editor names (the
// rows the text fit test measures): each row's control holds the row's text
// and is a control of the row's kind.
#include <windows.h>

#include <string>
#include <vector>

#include "editors/ControlText.h"

namespace varnel::test {

// "" when every row matches; otherwise a line for each row that does not.
std::string shownControlTextMismatches(HWND dialog, const std::vector<ControlText>& rows);

}  // namespace varnel::test
