/* Single-instance activation: the running instance marks its main window
 * with a window property, and a new instance looks for the mark. */
#include "dlgutil/dlgutil.h"

/* The property name of the mark; the caller keeps the text alive. */
static const char *propName;

BOOL CALLBACK DlgFindInstance(HWND wnd, LPARAM arg) {
    if (!wnd) {
        propName = (const char *)arg;
        /* Without a name no window can bear the mark. */
        return propName ? EnumWindows(DlgFindInstance, 0) : TRUE;
    }
    if (!propName)
        return FALSE;
    if (arg == DLG_INSTANCE_MARK)
        return SetPropA(wnd, propName, (HANDLE)1);
    if (arg == DLG_INSTANCE_UNMARK)
        return RemovePropA(wnd, propName) != NULL;
    if (!GetPropA(wnd, propName))
        return TRUE;
    if (IsIconic(wnd))
        OpenIcon(wnd);
    SetForegroundWindow(GetLastActivePopup(wnd));
    return FALSE;
}
