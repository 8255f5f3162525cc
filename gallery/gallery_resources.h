#pragma once
// Resource identifiers of the gallery's own resource script.
#define IDI_GALLERY_ICON 1
#define IDR_GALLERY_BACKGROUND 500
#define IDR_CAPTION_STAR 501
#define IDR_STATUS_ICON 502
#define IDR_IMAGE_BUTTON 503
#define IDR_SWITCH_OFF 504
#define IDR_SWITCH_OFF_HOT 505
#define IDR_SWITCH_ON 506
#define IDR_SWITCH_ON_HOT 507
#define IDR_SWITCH_DISABLED 508
#define IDB_LANDSCAPE 520
