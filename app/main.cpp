/* The program entry: the meter dialog, run modally.  The dialog is a Unicode
 * window, so that its Japanese texts show whatever the system's code page. */
#include <windows.h>

#include "app/meter.h"
#include "app/res/resource.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return (int)DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_METER), NULL, MeterDlgProc, 0);
}
