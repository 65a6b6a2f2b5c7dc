/* Right-button remapping: one control of a dialog takes right clicks as left
 * clicks, and the dialog can ask afterwards which button made the last one. */
#include "dlgutil/dlgutil.h"

/* The one remapping.  `previous` is null while none is installed. */
static WNDPROC previous;
static DlgProcSetter setProc;
static DlgMouseMoveNotify notifyMove;
static DlgRemapFilter exempt;

/* 1 from a remapped right-button message until the next left-button
 * message, which is the one posted in its place. */
static int pending;
/* Whether the last left-button message handled stood for a right-button
 * one; survives removal and a new install. */
static int rightClick;

int DlgRightButtonHook(int action, HWND dlg, int id, DlgProcSetter setter,
                       DlgMouseMoveNotify onMove, DlgRemapFilter filter) {
    if (!dlg) {
        if (id != 0)
            return rightClick = action;
        return rightClick == action;
    }
    if (action == DLG_RBUTTON_INSTALL && !previous && setter) {
        HWND ctl = GetDlgItem(dlg, id);
        WNDPROC proc = ctl ? (WNDPROC)GetWindowLongPtrA(ctl, GWLP_WNDPROC) : NULL;
        if (!proc)
            return 0;
        previous = proc;
        exempt = filter;
        notifyMove = onMove;
        setProc = setter;
        setter(dlg, DlgRightButtonProc);
        return 1;
    }
    if (action == DLG_RBUTTON_REMOVE && previous) {
        setProc(dlg, previous);
        setProc = NULL;
        notifyMove = NULL;
        exempt = NULL;
        previous = NULL;
        return 1;
    }
    return 0;
}

LRESULT CALLBACK DlgRightButtonProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    /* Taken first, so that a callback that removes the remapping still
     * lets this message reach the control's own procedure. */
    WNDPROC next = previous;
    int id = GetDlgCtrlID(wnd);
    if (notifyMove && msg == WM_MOUSEMOVE)
        notifyMove(GetParent(wnd), id);
    if (!exempt || !exempt(GetParent(wnd), id)) {
        switch (msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
            rightClick = pending;
            pending = 0;
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_RBUTTONDBLCLK:
            pending = 1;
            PostMessageA(wnd, msg - (WM_RBUTTONDOWN - WM_LBUTTONDOWN), wParam, lParam);
            return 0;
        }
    }
    if (!next)
        return DefWindowProcA(wnd, msg, wParam, lParam);
    return CallWindowProcA(next, wnd, msg, wParam, lParam);
}
