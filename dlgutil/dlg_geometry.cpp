/* Window geometry: style bits, hit tests, colours, the system menu at a
 * point, and saving and restoring a window's place on the screen. */
#include "dlgutil/dlgutil.h"

/* Asks the default window procedure to open the system menu at the screen
 * point in lParam. */
static const UINT WM_SYSMENU_AT = 0x0313;

int DlgModifyStyle(HWND wnd, int id, int index, LONG set, LONG clear) {
    HWND target = id ? GetDlgItem(wnd, id) : wnd;
    if (!target)
        return 0;
    SetWindowLongA(target, index, (GetWindowLongA(target, index) & ~clear) | set);
    return SetWindowPos(target, NULL, 0, 0, 0, 0,
                        SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

int DlgPtInControl(HWND wnd, int id, int x, int y) {
    RECT r = {0, 0, 0, 0};
    if (id) {
        HWND ctl = GetDlgItem(wnd, id);
        if (!ctl)
            return 0;
        GetWindowRect(ctl, &r);
        POINT topLeft = {r.left, r.top}, bottomRight = {r.right, r.bottom};
        ScreenToClient(wnd, &topLeft);
        ScreenToClient(wnd, &bottomRight);
        /* In a window laid out from right to left the client x grows to
         * the left: the screen's left corner is the client's right one. */
        if (topLeft.x > bottomRight.x) {
            LONG x = topLeft.x;
            topLeft.x = bottomRight.x;
            bottomRight.x = x;
        }
        SetRect(&r, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    } else {
        GetClientRect(wnd, &r);
    }
    POINT pt = {x, y};
    return PtInRect(&r, pt);
}

int DlgCursorInControl(HWND wnd, int id) {
    HWND target = id ? GetDlgItem(wnd, id) : wnd;
    POINT pt;
    if (!target || !GetCursorPos(&pt))
        return 0;
    RECT r = {0, 0, 0, 0};
    GetWindowRect(target, &r);
    return PtInRect(&r, pt);
}

HBRUSH DlgSetDCColors(HDC dc, HWND, COLORREF text, COLORREF back, HBRUSH brush) {
    SetTextColor(dc, text);
    SetBkColor(dc, back);
    return brush;
}

LRESULT DlgShowSystemMenu(HWND wnd, int x, int y) {
    POINT pt = {x, y};
    ClientToScreen(wnd, &pt);
    return SendMessageA(wnd, WM_SYSMENU_AT, 0, MAKELPARAM((WORD)pt.x, (WORD)pt.y));
}

BOOL DlgScreenToClient(HWND wnd, int *px, int *py) {
    if (!px || !py)
        return FALSE;
    POINT pt = {*px, *py};
    BOOL ok = ScreenToClient(wnd, &pt);
    *px = pt.x;
    *py = pt.y;
    return ok;
}

void DlgPlaceWindow(HWND wnd, POINT *pos, const RECT *bounds, int clamp, int save) {
    RECT r = {0, 0, 0, 0};
    if (!pos)
        return;
    GetWindowRect(wnd, &r);
    if (save) {
        pos->x = r.left;
        pos->y = r.top;
        return;
    }
    if (pos->x == -1 || pos->y == -1)
        return;
    if (clamp) {
        RECT work;
        if (!bounds) {
            SetRectEmpty(&work);
            SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
            bounds = &work;
        }
        LONG width = r.right - r.left, height = r.bottom - r.top;
        if (pos->x < bounds->left)
            pos->x = bounds->left;
        else if (pos->x > bounds->right - width)
            pos->x = bounds->right - width;
        if (pos->y < bounds->top)
            pos->y = bounds->top;
        else if (pos->y > bounds->bottom - height)
            pos->y = bounds->bottom - height;
    }
    SetWindowPos(wnd, NULL, pos->x, pos->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER);
}
