/* Ids shared by c_main_window.c and c_main_window.rc. */
#define IDM_MAIN 200
#define IDM_HELLO 201
#define IDM_EXIT 202
