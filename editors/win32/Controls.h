#pragma once
// Creating the editors' child controls. Every control starts at 0, 0 with
// size 0 x 0: each dialog lays its controls out afterwards and on WM_SIZE.
#include <vector>

#include "editors/ControlText.h"
#include "editors/win32/Win32.h"

namespace varnel {

// An owner-drawn push button; its parent paints it on WM_DRAWITEM.
void createOwnerDrawButton(HWND parent, int id, const wchar_t* text);

// Any child control, visible, with the caller's style bits; an "EDIT" gets a
// client edge. Null when the window cannot be made.
HWND createChildControl(HWND parent, int id, const wchar_t* className, const wchar_t* text, DWORD style);

// Gives each control of the rows its text where it shows another one (a text
// set again would repaint the control for nothing); a missing control is
// skipped.
void setControlTexts(HWND dialog, const std::vector<ControlText>& texts);

}  // namespace varnel
