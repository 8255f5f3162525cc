/* Ids shared by c_dialog.c and c_dialog.rc. */
#define IDD_GREETING 100
#define IDC_NAME 101
#define IDC_REMEMBER 102
#define IDC_DETAILS 103
