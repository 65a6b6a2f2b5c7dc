/* Resource and control ids of the meter. */
#ifndef APP_RES_RESOURCE_H
#define APP_RES_RESOURCE_H

#define IDI_METER 100
#define IDD_METER 108

/* The empty sunken panel behind the rows and the label of the list. */
#define IDC_PANEL 1078
#define IDC_MODE_LABEL 1089

/* Row "ALL": label, capacity text, percentage. */
#define IDC_ALL_LABEL 1090
#define IDC_ALL_TEXT 1091
#define IDC_ALL_PERCENT 1092

/* Drive rows A: to F:, three statics a row; the percentage follows the
 * capacity text. */
#define IDC_A_LABEL 1093
#define IDC_A_TEXT 1094
#define IDC_A_PERCENT 1095
#define IDC_B_LABEL 1096
#define IDC_B_TEXT 1097
#define IDC_B_PERCENT 1098
#define IDC_C_LABEL 1099
#define IDC_C_TEXT 1100
#define IDC_C_PERCENT 1101
#define IDC_D_LABEL 1102
#define IDC_D_TEXT 1103
#define IDC_D_PERCENT 1104
#define IDC_E_LABEL 1105
#define IDC_E_TEXT 1106
#define IDC_E_PERCENT 1107
#define IDC_F_LABEL 1108
#define IDC_F_TEXT 1109
#define IDC_F_PERCENT 1110

/* Progress bars: "ALL", then A: to F:. */
#define IDC_ALL_BAR 1458
#define IDC_A_BAR 1459
#define IDC_B_BAR 1460
#define IDC_C_BAR 1461
#define IDC_D_BAR 1462
#define IDC_E_BAR 1463
#define IDC_F_BAR 1464

/* The drop-down list of the display mode. */
#define IDC_MODE 1653

/* Capacity text, label and bar of drive i, 0 for A: to 5 for F:. */
#define IDC_DRIVE_LABEL(i) (IDC_A_LABEL + 3 * (i))
#define IDC_DRIVE_TEXT(i) (IDC_A_TEXT + 3 * (i))
#define IDC_DRIVE_BAR(i) (IDC_A_BAR + (i))

#endif
