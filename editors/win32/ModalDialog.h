#pragma once
// Running an editor as a modal dialog over the host: an in-memory template
// without items (the dialog makes its controls at WM_INITDIALOG), the owner
// rule, and the first placement on the owner's monitor.
#include <vector>

#include "editors/win32/Win32.h"

namespace varnel {

struct DialogFrameStyle {
    DWORD style;
    DWORD exStyle;
    short width;   // dialog units
    short height;  // dialog units
};

// A DLGTEMPLATE with no items, no menu, the default class and an empty
// title, at 0, 0; DWORD storage keeps it aligned as Windows requires.
std::vector<DWORD> buildDialogTemplate(const DialogFrameStyle& frame);

// Runs the dialog modally with the module handle of the host executable.
// The owner is hostOwner, or when that is null findProcessOwnerWindow, asked
// just before the dialog is created. Returns DialogBoxIndirectParamW's result
// (-1 when the dialog cannot be created).
INT_PTR runModalEditor(const std::vector<DWORD>& dialogTemplate, HWND hostOwner, DLGPROC procedure, LPARAM state);

// Sizes the dialog to min(work area, width x height) and centres it on the
// work area of the monitor nearest its owner (the dialog itself without an
// owner); leaves it as it is when the monitor cannot be read.
void placeOnOwnerMonitor(HWND dialog, int width, int height);

}  // namespace varnel
