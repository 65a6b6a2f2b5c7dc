/* The reference of bench/idle/run: a dialog made from the meter's own
 * template 108 whose timer ticks once a second, as the meter's does, and
 * does nothing on a tick. */
#include <windows.h>
#include <commctrl.h>

#include "app/meter.h"
#include "app/res/resource.h"

static INT_PTR CALLBACK IdleDlgProc(HWND dlg, UINT msg, WPARAM, LPARAM) {
    switch (msg) {
    case WM_INITDIALOG: SetTimer(dlg, METER_TIMER_ID, METER_TIMER_MS, NULL); return TRUE;
    case WM_TIMER: return TRUE;
    case WM_CLOSE:
        KillTimer(dlg, METER_TIMER_ID);
        EndDialog(dlg, 1);
        return TRUE;
    default: return FALSE;
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    InitCommonControls(); /* the template's progress bars */
    return (int)DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_METER), NULL, IdleDlgProc, 0);
}
