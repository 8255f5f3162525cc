#pragma once
// Resource identifiers shared by the resource script and the code.
#define IDI_APP_ICON 129

#define IDR_BACKGROUND_JPG 200
