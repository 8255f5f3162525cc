/*
 * Gives the two dialog templates and each control of the test program a fixed numeric identifier.
 * The program's control tables and value readers use these names, and the comparing test matches
 * the same numbers written as literals.
 */
#pragma once
// Resource and control identifiers of the dialog test program.
#define IDD_FRAMED 100
#define IDD_FRAMELESS 101

#define IDC_NAME_LABEL 1001
#define IDC_NAME 1002
#define IDC_FONT_SIZE_LABEL 1003
#define IDC_FONT_SIZE 1004
#define IDC_BOLD 1005
#define IDC_ITALIC 1006
#define IDC_ALIGN_GROUP 1007
#define IDC_LEFT 1008
#define IDC_CENTRE 1009
#define IDC_RIGHT 1010
#define IDC_LIST_LABEL 1011
#define IDC_LIST 1012
#define IDC_TRACK_LABEL 1013
#define IDC_TRACK 1014
#define IDC_PROGRESS 1015
#define IDC_SPIN 1016
#define IDC_LISTVIEW 1017
#define IDC_TREE 1018
#define IDC_HEADER 1019
#define IDC_TABS 1020
#define IDC_APPLY 1021
