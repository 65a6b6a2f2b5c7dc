/* The program entry: the meter dialog, run modally. */
#include <windows.h>

#include "app/meter.h"
#include "app/res/resource.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    return (int)DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_METER), NULL, MeterDlgProc, 0);
}
