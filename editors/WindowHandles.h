#pragma once
// The Windows handle types the editor states hold, declared without
// windows.h so the states and their logic compile (and are tested) where
// Win32 does not exist. With STRICT handles (mingw-w64's default) these are
// exactly HWND, HFONT and WNDPROC; editors/win32 checks that at compile time.
struct HWND__;
struct HFONT__;

namespace varnel {

using WindowHandle = HWND__*;
using FontHandle = HFONT__*;
using WindowProcedure = long long (*)(HWND__*, unsigned int, unsigned long long, long long);

}  // namespace varnel
