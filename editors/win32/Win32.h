#pragma once
// windows.h for the editor windows, with the portable handle types of
// editors/WindowHandles.h checked against the real ones.
#include <windows.h>

#include <type_traits>

#include "editors/WindowHandles.h"

static_assert(std::is_same<varnel::WindowHandle, HWND>::value, "STRICT window handles expected");
static_assert(std::is_same<varnel::FontHandle, HFONT>::value, "STRICT font handles expected");
static_assert(std::is_same<varnel::WindowProcedure, WNDPROC>::value, "64-bit window procedure expected");
