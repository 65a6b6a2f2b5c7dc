// Resource ids of the dialog helper tests: the test dialogs and their
// controls.
#ifndef TESTS_WIN_DLGUTIL_TEST_RES_H
#define TESTS_WIN_DLGUTIL_TEST_RES_H

// A run of push buttons, a run of statics with a hole at 122, and a run of
// radio buttons.
#define IDD_LAYOUT 1
#define IDC_PUSH_A 101
#define IDC_PUSH_B 102
#define IDC_PUSH_C 103
#define IDC_TEXT_P 121
#define IDC_TEXT_Q 123
#define IDC_RADIO_X 131
#define IDC_RADIO_Y 132
#define IDC_RADIO_Z 133

// Radio runs 100-102 and 200-203 (automatic), 300-304 (checked by hand, so
// that several can be checked at once), and 310-311: a three-state check box
// followed by a radio button.
#define IDD_RADIO 2
#define IDC_RUN1_FIRST 100
#define IDC_RUN1_LAST 102
#define IDC_RUN2_FIRST 200
#define IDC_RUN2_LAST 203
#define IDC_RUN3_FIRST 300
#define IDC_RUN3_LAST 304
#define IDC_TRISTATE 310
#define IDC_TRIRADIO 311

// The button whose right clicks are remapped, and another one.
#define IDD_REMAP 3
#define IDC_REMAP 10
#define IDC_OTHER 11

// A static and a button to test styles, points and the cursor against.
#define IDD_GEOMETRY 4
#define IDC_STATIC_BOX 20
#define IDC_BUTTON_BOX 21

#endif
