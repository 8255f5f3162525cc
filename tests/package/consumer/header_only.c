/* win32skin.h in the strictest form it promises to compile in (C89, and
   C++98 from a copy of this file), every declaration used once. */
#include <windows.h>

#include <win32skin.h>

/* WIN32SKIN_CALL on the definition makes its calling convention match WIN32SKIN_CALLBACK, to which
   it is assigned below. */
static void WIN32SKIN_CALL Clicked(HWND window, void* context) {
    (void)window;
    (void)context;
}

/* Every declaration comes before the first statement, as C89 requires. Each call adds 1 to
   `failures` when it does not return WIN32SKIN_OK. */
int UseEverything(HWND window) {
    /* Sets cbSize from the struct's own size and leaves every later member zero. */
    WIN32SKIN_WINDOW_OPTIONS options = { sizeof options };
    WIN32SKIN_STATUS_ITEM item = { WIN32SKIN_REST_OF_BAR, L"", NULL, 0, 0 };
    /* An empty picture (null data, size 0) is passed wherever a picture is taken. */
    WIN32SKIN_PICTURE picture = { NULL, 0 };
    COLORREF colour = 0;
    int version = 0;
    int failures = 0;
    WIN32SKIN_CALLBACK callback = Clicked;
    /* The status bar fields are set after the declarations because C89 has no designated
       initialisers. */
    options.statusBarHeight = 20;
    options.statusItems = &item;
    options.statusItemCount = 1;
    /* Start comes first and stop last, so every other call runs between them. */
    failures += win32skin_start() != WIN32SKIN_OK;
    failures += win32skin_get_version(&version) != WIN32SKIN_OK;
    /* The text call returns a pointer, so only a null result counts as a failure. */
    failures += win32skin_result_text(WIN32SKIN_OK) == NULL;
    failures += win32skin_skin_window(window, &options) != WIN32SKIN_OK;
    failures += win32skin_add_caption_button(window, picture.data, picture.size, L"", callback, NULL) != WIN32SKIN_OK;
    failures += win32skin_set_help_callback(window, callback, NULL) != WIN32SKIN_OK;
    failures += win32skin_set_menu_callback(window, callback, NULL) != WIN32SKIN_OK;
    failures += win32skin_set_title_options(window, NULL, 0, WIN32SKIN_AUTO_COLOUR, WIN32SKIN_AUTO_COLOUR,
                                            WIN32SKIN_AUTO) != WIN32SKIN_OK;
    failures += win32skin_set_system_button_pictures(window, &picture, NULL, NULL, NULL) != WIN32SKIN_OK;
    failures += win32skin_set_window_background(window, picture.data, picture.size, WIN32SKIN_LAYOUT_AUTO) !=
                WIN32SKIN_OK;
    failures += win32skin_set_window_background_file(window, L"a.png", WIN32SKIN_LAYOUT_TILED) != WIN32SKIN_OK;
    failures += win32skin_set_status_bar(window, 20, &item, 1) != WIN32SKIN_OK;
    failures += win32skin_set_status_item(window, 1, L"", WIN32SKIN_AUTO_COLOUR) != WIN32SKIN_OK;
    failures += win32skin_set_status_item_icon(window, 1, NULL, 0) != WIN32SKIN_OK;
    failures += win32skin_set_status_options(window, WIN32SKIN_ON, WIN32SKIN_OFF, WIN32SKIN_AUTO_COLOUR,
                                             WIN32SKIN_AUTO_COLOUR, NULL, 0) != WIN32SKIN_OK;
    failures += win32skin_set_background(NULL, 0, WIN32SKIN_LAYOUT_COLOUR_ONLY, RGB(1, 2, 3)) != WIN32SKIN_OK;
    failures += win32skin_set_background_file(L"b.png", WIN32SKIN_LAYOUT_STRETCHED, WIN32SKIN_AUTO_COLOUR) !=
                WIN32SKIN_OK;
    failures += win32skin_set_theme_colour(WIN32SKIN_AUTO_COLOUR) != WIN32SKIN_OK;
    failures += win32skin_get_background_colour(&colour) != WIN32SKIN_OK;
    failures += win32skin_set_control_options(WIN32SKIN_AUTO, WIN32SKIN_OPAQUE_CONTROLS, WIN32SKIN_AUTO) !=
                WIN32SKIN_OK;
    failures += win32skin_set_caption_icon(NULL) != WIN32SKIN_OK;
    failures += win32skin_make_image_button(window, picture.data, picture.size, WIN32SKIN_PICTURE_ABOVE_TEXT, NULL) !=
                WIN32SKIN_OK;
    failures += win32skin_make_toggle_image_button(window, &picture, NULL, NULL, NULL, NULL) != WIN32SKIN_OK;
    failures += win32skin_make_container_translucent(window, WIN32SKIN_AUTO_COLOUR, WIN32SKIN_AUTO_ALPHA,
                                                     WIN32SKIN_AUTO) != WIN32SKIN_OK;
    failures += win32skin_set_container_alpha(window, 255) != WIN32SKIN_OK;
    failures += win32skin_make_component_translucent(window, WIN32SKIN_AUTO_COLOUR, WIN32SKIN_AUTO_COLOUR,
                                                     WIN32SKIN_AUTO_ALPHA) != WIN32SKIN_OK;
    failures += win32skin_set_control_text_colour(window, RGB(0, 0, 0)) != WIN32SKIN_OK;
    failures += win32skin_stop() != WIN32SKIN_OK;
    /* This expression puts the version macro and these layout and picture constants to use once
       each. Its value is added to the result. */
    return failures + (WIN32SKIN_VERSION > 0 && WIN32SKIN_LAYOUT_TOP_LEFT && WIN32SKIN_LAYOUT_TOP_RIGHT &&
                       WIN32SKIN_LAYOUT_CENTRED && WIN32SKIN_PICTURE_LEFT_OF_TEXT);
}
