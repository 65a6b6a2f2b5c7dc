/* The meter dialog's procedure. */
#include <windows.h>

#include "app/meter.h"
#include "app/res/resource.h"
#include "dlgutil/dlgutil.h"

/* The list's entries in UTF-16, in the order of the display modes: the
 * system does not convert them through its code page. */
static const wchar_t *const modeNames[] = {
    L"\u4f7f\u7528\u5bb9\u91cf(\uff05)", /* 使用容量(％) */
    L"\u7a7a\u304d\u5bb9\u91cf(\uff05)", /* 空き容量(％) */
    L"\u5168\u5bb9\u91cf",             /* 全容量 */
};

static void MeterSetTopmost(HWND dlg, HWND after) {
    SetWindowPos(dlg, after, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
}

static void MeterSetIcon(HWND dlg, WPARAM which) {
    HINSTANCE instance = (HINSTANCE)GetWindowLongPtrA(dlg, GWLP_HINSTANCE);
    HANDLE icon = LoadImageA(instance, MAKEINTRESOURCEA(IDI_METER), IMAGE_ICON, 0, 0, LR_SHARED);
    SendMessageA(dlg, WM_SETICON, which, (LPARAM)icon);
}

static void MeterInit(HWND dlg) {
    DlgProgress(DLG_PROGRESS_INIT, NULL, 0, 0, 0, 0);
    for (int id = IDC_ALL_BAR; id <= IDC_F_BAR; id++)
        DlgProgress(DLG_PROGRESS_RANGE, dlg, id, 0, 100, 1);
    for (int mode = MODE_USED; mode <= MODE_TOTAL; mode++)
        SendDlgItemMessageW(dlg, IDC_MODE, CB_ADDSTRING, 0, (LPARAM)modeNames[mode]);
    SendDlgItemMessageA(dlg, IDC_MODE, CB_SETCURSEL, MODE_FREE, 0);
    MeterSetTopmost(dlg, HWND_TOPMOST);
    MeterSetIcon(dlg, ICON_BIG);
    MeterSetIcon(dlg, ICON_SMALL);
    SetErrorMode(SEM_FAILCRITICALERRORS);
    MeterRefresh(dlg, -1);
    InvalidateRect(dlg, NULL, TRUE);
    SetTimer(dlg, METER_TIMER_ID, METER_TIMER_MS, NULL);
}

static INT_PTR MeterCommand(HWND dlg, WPARAM wParam, LPARAM lParam) {
    HWND from = (HWND)lParam;
    if (LOWORD(wParam) == IDCANCEL) {
        PostMessageA(dlg, WM_CLOSE, 0, 0);
        SetFocus(from);
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_MODE && HIWORD(wParam) == CBN_SELCHANGE) {
        MeterRefresh(dlg, -1);
        SetFocus(from);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK MeterDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_INITDIALOG: MeterInit(dlg); return TRUE;
    case WM_COMMAND: return MeterCommand(dlg, wParam, lParam);
    case WM_TIMER: MeterRefresh(dlg, -1); return TRUE;
    case WM_CLOSE:
        KillTimer(dlg, METER_TIMER_ID);
        EndDialog(dlg, 1);
        return TRUE;
    case WM_ENDSESSION: PostMessageA(dlg, WM_CLOSE, 0, 0); return TRUE;
    case WM_SYSCOLORCHANGE: InvalidateRect(dlg, NULL, TRUE); return TRUE;
    case WM_LBUTTONDOWN: SendMessageA(dlg, WM_NCLBUTTONDOWN, HTCAPTION, 0); return TRUE;
    case WM_LBUTTONDBLCLK: MeterSetTopmost(dlg, HWND_TOPMOST); return TRUE;
    case WM_RBUTTONDBLCLK: MeterSetTopmost(dlg, HWND_NOTOPMOST); return TRUE;
    default: return FALSE;
    }
}
