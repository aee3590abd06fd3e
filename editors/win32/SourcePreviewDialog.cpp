// The source preview's dialog procedure: controls and layout, commands,
// hover, click, pan and wheel.
#include <windowsx.h>

#include "editors/SourcePreviewLayout.h"
#include "editors/SourcePreviewTexts.h"
#include "editors/win32/BufferedPaint.h"
#include "editors/win32/ControlColors.h"
#include "editors/win32/Controls.h"
#include "editors/win32/DialogDpi.h"
#include "editors/win32/DialogFont.h"
#include "editors/win32/EditorThemeLoad.h"
#include "editors/win32/SourcePreviewWindow.h"

namespace varnel {

static_assert(kUseHueId == IDOK && kPreviewCancelId == IDCANCEL, "the dialog manager's Enter and Escape ids");

namespace {

SourcePreviewState* stateOf(HWND dialog) {
    return reinterpret_cast<SourcePreviewState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

bool hasExposure(const SourcePreviewState& state) { return static_cast<bool>(state.model.exposure); }

void invalidate(const SourcePreviewState& state) { InvalidateRect(state.dialog, nullptr, FALSE); }

RECT clientRect(const SourcePreviewState& state) {
    RECT client;
    GetClientRect(state.dialog, &client);
    return client;
}

PreviewClient previewClient(const SourcePreviewState& state) {
    const RECT client = clientRect(state);
    return PreviewClient{client.right, client.bottom, state.dpi, hasExposure(state)};
}

struct ControlSpec {
    int id;
    const wchar_t* className;
    const wchar_t* text;  // a field's first text; labels and buttons get theirs from sourcePreviewControlTexts
    DWORD style;
};

// clang-format off
const ControlSpec kLeadingControls[] = {
    {kFitId, L"BUTTON", L"", WS_TABSTOP},
    {kOneToOneId, L"BUTTON", L"", WS_TABSTOP},
    {kXLabelId, L"STATIC", L"", SS_CENTERIMAGE},
    {kXFieldId, L"EDIT", L"0", WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL},
    {kYLabelId, L"STATIC", L"", SS_CENTERIMAGE},
    {kYFieldId, L"EDIT", L"0", WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL},
};
// clang-format on
const ControlSpec kTrailingControls[] = {
    {kUseHueId, L"BUTTON", L"", WS_TABSTOP | BS_DEFPUSHBUTTON},
    {kPreviewCancelId, L"BUTTON", L"", WS_TABSTOP},
    {kPreviewStatusId, L"STATIC", L"", 0},
};

// Failures are not reported: a missing control is not placed.
void createControls(SourcePreviewState& state) {
    for (const ControlSpec& c : kLeadingControls) createChildControl(state.dialog, c.id, c.className, c.text, c.style);
    if (hasExposure(state)) {
        createChildControl(state.dialog, kExposureLabelId, L"STATIC", L"", SS_CENTERIMAGE);
        const HWND list =
            createChildControl(state.dialog, kExposureListId, L"COMBOBOX", L"", WS_TABSTOP | CBS_DROPDOWNLIST);
        for (const wchar_t* entry : kExposureEntries)
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        SendMessageW(list, CB_SETCURSEL, kExposureZeroEntry, 0);
    }
    for (const ControlSpec& c : kTrailingControls) createChildControl(state.dialog, c.id, c.className, c.text, c.style);
    setControlTexts(state.dialog, sourcePreviewControlTexts(hasExposure(state)));
}

void layoutSourcePreview(SourcePreviewState& state) {
    for (const ControlPlace& p : sourcePreviewLayout(previewClient(state)))
        if (HWND control = GetDlgItem(state.dialog, p.id)) MoveWindow(control, p.x, p.y, p.width, p.height, TRUE);
    invalidate(state);
}

// The fields, status line and "Use hue" after a new sample.
void showSample(SourcePreviewState& state) {
    const SourcePreviewModel& model = state.model;
    state.updatingControls = true;
    SetDlgItemInt(state.dialog, kXFieldId, static_cast<UINT>(model.sampleX), TRUE);
    SetDlgItemInt(state.dialog, kYFieldId, static_cast<UINT>(sampleYFromTop(model)), TRUE);
    state.updatingControls = false;
    SetDlgItemTextW(state.dialog, kPreviewStatusId, sampleStatusText(model).c_str());
    EnableWindow(GetDlgItem(state.dialog, kUseHueId), model.hueValid);
    invalidate(state);
}

void sampleAtSource(SourcePreviewState& state, int x, int y) {
    if (sampleAtSource(state.model, x, y)) showSample(state);
}

void sampleAtPoint(SourcePreviewState& state, int x, int y) {
    if (sampleAtClientPoint(state.model, sourceImageRect(state), x, y)) showSample(state);
}

bool applyTypedCoordinates(SourcePreviewState& state) {
    BOOL xValid = FALSE, yValid = FALSE;
    const int x = static_cast<int>(GetDlgItemInt(state.dialog, kXFieldId, &xValid, TRUE));
    const int yFromTop = static_cast<int>(GetDlgItemInt(state.dialog, kYFieldId, &yValid, TRUE));
    const SourceView before = state.model.view;
    switch (applyTypedPosition(state.model, xValid, x, yValid, yFromTop)) {
        case TypedPosition::Refused:
            SetDlgItemTextW(state.dialog, kPreviewStatusId, kTypedPositionOutside);
            return false;
        case TypedPosition::NewSample: showSample(state); break;
        case TypedPosition::SameSample: break;
    }
    if (state.model.view.x != before.x || state.model.view.y != before.y) invalidate(state);
    return true;
}

void zoomAtPoint(SourcePreviewState& state, int x, int y, int delta) {
    if (!zoomViewAtPoint(state.model.view, state.model.snapshot, sourceImageRect(state), x, y, delta)) return;
    sampleAtPoint(state, x, y);  // the sample follows the pointer
    invalidate(state);
}

INT_PTR initDialog(HWND dialog, SourcePreviewState& state) {
    state.dialog = dialog;
    state.dpi = windowDpi(dialog);
    loadEditorTheme(state.theme);
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    SetWindowTextW(dialog, kSourcePreviewTitle);
    createControls(state);
    applyDialogFont(state);
    layoutSourcePreview(state);
    sampleAtSource(state, state.model.snapshot.sourceWidth / 2, state.model.snapshot.sourceHeight / 2);
    return TRUE;
}

INT_PTR onCommand(SourcePreviewState& state, WPARAM wParam) {
    const int id = LOWORD(wParam);
    const int notification = HIWORD(wParam);
    SourcePreviewModel& model = state.model;
    if (hasExposure(state) && id == kExposureListId && notification == CBN_SELCHANGE) {
        const int index = static_cast<int>(SendDlgItemMessageW(state.dialog, kExposureListId, CB_GETCURSEL, 0, 0));
        model.exposure(exposureStopsForIndex(index));
        invalidate(state);
        return TRUE;
    }
    if ((id == kXFieldId || id == kYFieldId) && notification == EN_KILLFOCUS && !state.updatingControls) {
        applyTypedCoordinates(state);
        return TRUE;
    }
    switch (id) {
        case kFitId:
            model.view = fitView(model.snapshot);
            invalidate(state);
            return TRUE;
        case kOneToOneId:
            model.view = oneToOneView(model.snapshot, previewClient(state), model.sampleX, model.sampleY);
            invalidate(state);
            return TRUE;
        case kUseHueId:
            if (applyTypedCoordinates(state) && model.hueValid) EndDialog(state.dialog, IDOK);
            return TRUE;
        case kPreviewCancelId: EndDialog(state.dialog, IDCANCEL); return TRUE;
        default: return FALSE;
    }
}

void onMouseMove(SourcePreviewState& state, int x, int y) {
    if (state.panning) {
        panView(state.model.view, state.panStartView, state.model.snapshot, sourceImageRect(state), x - state.panStartX,
                y - state.panStartY);
        invalidate(state);
        return;
    }
    sampleAtPoint(state, x, y);
    if (!state.trackingLeave) {
        TRACKMOUSEEVENT track = {};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = state.dialog;
        state.trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
}

void onLeftButtonUp(SourcePreviewState& state, int x, int y) {
    const bool armed = state.clickArmed;
    state.clickArmed = false;
    if (!armed || !sourceImageRect(state).contains(x, y)) return;
    sampleAtPoint(state, x, y);
    if (state.model.hueValid) EndDialog(state.dialog, IDOK);
}

void onRightButtonDown(SourcePreviewState& state, int x, int y) {
    if (!sourceImageRect(state).contains(x, y)) return;
    state.panStartX = x;
    state.panStartY = y;
    state.panStartView = state.model.view;
    state.panning = true;
    SetCapture(state.dialog);
}

INT_PTR onSetCursor(SourcePreviewState& state) {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(state.dialog, &p);
    if (!sourceImageRect(state).contains(p.x, p.y)) return FALSE;
    SetCursor(LoadCursorW(nullptr, IDC_CROSS));
    SetWindowLongPtrW(state.dialog, DWLP_MSGRESULT, TRUE);
    return TRUE;
}

}  // namespace

PixelRect sourceImageRect(const SourcePreviewState& state) {
    return sourceImageRect(state.model.snapshot, state.model.view, previewClient(state));
}

INT_PTR CALLBACK sourcePreviewDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return initDialog(dialog, *reinterpret_cast<SourcePreviewState*>(lParam));
    SourcePreviewState* state = stateOf(dialog);
    if (!state) return FALSE;
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
        case WM_SIZE: layoutSourcePreview(*state); return TRUE;
        case WM_PAINT:
            paintDoubleBuffered(dialog,
                                [state](HDC dc, const RECT& client) { paintSourcePreview(dc, *state, client); });
            return TRUE;
        case WM_ERASEBKGND: return TRUE;  // the paint covers the client area
        case WM_SYSCOLORCHANGE:
        case WM_WININICHANGE:
            loadEditorTheme(state->theme);
            InvalidateRect(dialog, nullptr, TRUE);
            return TRUE;
        case WM_SETCURSOR: return onSetCursor(*state);
        case WM_GETMINMAXINFO: {
            MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = sourcePreviewMinWindowWidth(state->dpi);
            info->ptMinTrackSize.y = sourcePreviewMinWindowHeight(state->dpi);
            return TRUE;
        }
        case WM_COMMAND: return onCommand(*state, wParam);
        case WM_CLOSE: EndDialog(dialog, IDCANCEL); return TRUE;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC: return editorControlColor(state->theme, message, reinterpret_cast<HDC>(wParam));
        case WM_MOUSEMOVE: onMouseMove(*state, x, y); return TRUE;
        case WM_LBUTTONDOWN: state->clickArmed = sourceImageRect(*state).contains(x, y); return TRUE;
        case WM_LBUTTONUP: onLeftButtonUp(*state, x, y); return TRUE;
        case WM_RBUTTONDOWN: onRightButtonDown(*state, x, y); return TRUE;
        case WM_RBUTTONUP:
            state->panning = false;
            if (GetCapture() == dialog) ReleaseCapture();
            return TRUE;
        case WM_CAPTURECHANGED: state->panning = false; return TRUE;
        case WM_MOUSELEAVE:
            state->trackingLeave = false;
            state->clickArmed = false;
            return TRUE;
        case WM_MOUSEWHEEL: {
            POINT p{x, y};
            ScreenToClient(dialog, &p);
            zoomAtPoint(*state, p.x, p.y, GET_WHEEL_DELTA_WPARAM(wParam));
            return TRUE;
        }
        case WM_DPICHANGED: applyDpiChange(*state, wParam, lParam); return TRUE;
        default: return FALSE;
    }
}

}  // namespace varnel
