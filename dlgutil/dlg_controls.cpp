/* Wrappers of the progress bar, the up-down control and scroll bars. */
#include "dlgutil/dlgutil.h"

#include <commctrl.h>

int DlgProgress(unsigned code, HWND dlg, int id, WORD low, WORD high, int value) {
    switch (code) {
    case DLG_PROGRESS_INIT: InitCommonControls(); return 1;
    case DLG_PROGRESS_RANGE:
        SendDlgItemMessageA(dlg, id, PBM_SETRANGE, 0, MAKELPARAM(low, high));
        SendDlgItemMessageA(dlg, id, PBM_SETSTEP, (WPARAM)value, 0);
        return 1;
    case DLG_PROGRESS_STEP: SendDlgItemMessageA(dlg, id, PBM_SETSTEP, (WPARAM)value, 0); return 1;
    case DLG_PROGRESS_POS: SendDlgItemMessageA(dlg, id, PBM_SETPOS, (WPARAM)value, 0); return 1;
    case DLG_PROGRESS_STEPIT: SendDlgItemMessageA(dlg, id, PBM_STEPIT, 0, 0); return 1;
    default: return 0;
    }
}

/* Its size field is zero until the up-down class has been asked for. */
static INITCOMMONCONTROLSEX upDownInit;

int DlgUpDown(int code, HWND dlg, int id, int buddyId, int low, int high, WORD pos) {
    if (code == DLG_UPDOWN_INIT) {
        if (upDownInit.dwSize != 0)
            return 1;
        upDownInit.dwSize = sizeof upDownInit;
        upDownInit.dwICC = ICC_UPDOWN_CLASS;
        return InitCommonControlsEx(&upDownInit);
    }
    if (code < DLG_UPDOWN_SETUP || code > DLG_UPDOWN_POS)
        return 0;
    if (code == DLG_UPDOWN_SETUP)
        SendDlgItemMessageA(dlg, id, UDM_SETBUDDY, (WPARAM)GetDlgItem(dlg, buddyId), 0);
    if (code != DLG_UPDOWN_POS)
        SendDlgItemMessageA(dlg, id, UDM_SETRANGE32, (WPARAM)low, (LPARAM)high);
    if (code != DLG_UPDOWN_RANGE)
        SendDlgItemMessageA(dlg, id, UDM_SETPOS, 0, MAKELPARAM(pos, 0));
    return 1;
}

int DlgSetScrollInfo(HWND wnd, UINT page, int min, int max, int pos, int bar) {
    SCROLLINFO si;
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    si.nMin = min;
    si.nMax = max;
    si.nPage = page;
    si.nPos = pos;
    si.nTrackPos = 0;
    return SetScrollInfo(wnd, bar, &si, TRUE);
}

int DlgSetScrollPos(HWND wnd, int pos, int bar) {
    SCROLLINFO si;
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    si.nPos = pos;
    return SetScrollInfo(wnd, bar, &si, TRUE);
}
