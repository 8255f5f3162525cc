/* Resource and control identifiers of the classic programs (C and .rc). */
#ifndef CLASSIC_IDS_H
#define CLASSIC_IDS_H

/* paint_menu */
#define IDR_PAINT_MENU 100
#define IDM_NEW 101
#define IDM_OPEN 102
#define IDM_EXIT 103
#define IDM_UNDO 104
#define IDM_RENAME 105
#define IDM_WRAP 106
#define IDM_ABOUT 107

/* notepad */
#define IDR_NOTEPAD 200
#define IDM_NP_OPEN 201
#define IDM_NP_EXIT 202
#define IDM_NP_FIND 203
#define IDM_NP_FONT 204
#define IDC_NP_EDIT 210

/* fixed_dialog: digit buttons are IDC_DIGIT + 1 .. IDC_DIGIT + 9 */
#define IDD_FIXED 300
#define IDC_DIGIT 300

/* about_dialog */
#define IDR_ABOUT_MENU 400
#define IDM_SHOW_ABOUT 401
#define IDM_SHOW_SCROLL 402
#define IDM_AB_EXIT 403
#define IDD_ABOUT 410
#define IDD_SCROLL 411
#define IDC_SIZE_GROUP 420
#define IDC_SMALL 421
#define IDC_MEDIUM 422
#define IDC_LARGE 423
#define IDC_LEFT 424
#define IDC_RIGHT 425
#define IDC_REMEMBER 426
#define IDC_BOLD 427
#define IDC_TRI 428
#define IDC_AUTOTRI 429
#define IDC_SWATCH 430
#define IDC_HBAR 431
#define IDC_COLOUR 432

/* button_log: one button of every style, in this order */
#define IDC_PUSH 501
#define IDC_DEFPUSH 502
#define IDC_CHECK 503
#define IDC_AUTOCHECK 504
#define IDC_RADIO 505
#define IDC_AUTORADIO 506
#define IDC_3STATE 507
#define IDC_AUTO3STATE 508
#define IDC_GROUPBOX 509
#define IDC_OWNERDRAW 510

#endif
