#pragma once
// Stable identifiers of everything in the gallery window. They are the
// control ids of the child windows and the first column of the layout report
// (--layout FILE), which tests read to find controls on the screen; an id
// keeps its meaning for good.

enum GalleryId : int {
    // Lines of the layout report that are not child windows.
    kIdWindow = 1,        // the gallery window itself
    kIdCaptionStrip = 2,  // the caption-button strip; the custom button is its leftmost button
    kIdStatusItem1 = 3,   // status bar: current page, with the icon
    kIdStatusItem2 = 4,   // status bar: the latest selection in a list, tree or combo box
    kIdStatusItem3 = 5,   // status bar (rest of the width): messages of buttons and caption buttons
    kIdFocus = 6,         // the control with the keyboard focus; its id is the line's value (0: none)

    // Group boxes, one per caption alignment, and what they hold.
    kIdGroupLeft = 100,
    kIdCheckBold = 101,
    kIdCheckItalic = 102,
    kIdGroupCentre = 110,
    kIdRadioSmall = 111,
    kIdRadioLarge = 112,
    kIdGroupRight = 120,
    kIdRadioRows = 121,
    kIdRadioColumns = 122,
    kIdGroupDefault = 130,  // neither alignment bit: the caption sits at the right
    kIdCheckThreeState = 131,
    kIdCheckEnabled = 132,

    // Labels and the picture box.
    kIdLabelPlain = 200,
    kIdLabelColoured = 201,  // has its own text colour
    kIdPicture = 202,
    kIdLabelPicture = 203,

    // Buttons.
    kIdPush = 300,
    kIdDefaultPush = 301,
    kIdDisabledPush = 302,
    kIdImageButton = 303,
    kIdToggleImageButton = 304,

    // The tab control; its pages' controls are its children.
    kIdTab = 400,
    // The tabs of the three pages: parts of kIdTab, reported for clicking.
    kIdTabItem1 = 401,
    kIdTabItem2 = 402,
    kIdTabItem3 = 403,
    // Page 1: text and choice.
    kIdEditSingle = 410,
    kIdEditMulti = 411,
    kIdComboSimple = 412,
    kIdComboDropDown = 413,
    kIdComboDropList = 414,  // has a selection from the start
    kIdIpAddress = 415,
    kIdDateTime = 416,
    // Page 2: values.
    kIdTrackHorizontal = 430,  // drives kIdProgressHorizontal
    kIdTrackVertical = 431,    // drives kIdProgressVertical
    kIdTrackRange = 432,       // shows a selection range
    kIdProgressHorizontal = 433,
    kIdProgressVertical = 434,
    kIdUpDownVertical = 435,
    kIdBuddyVertical = 436,
    kIdUpDownHorizontal = 437,
    kIdBuddyHorizontal = 438,
    // Page 3: lists.
    kIdListBox = 450,
    kIdListView = 451,
    kIdTreeView = 452,
    kIdHeader = 453,

    // Commands of the main-menu caption button.
    kCmdAbout = 900,
    kCmdReset = 901,
    kCmdExit = 902,
    // The thread-wide skin's show pieces: a message box and common dialogs.
    kCmdMessageBox = 903,
    kCmdOpenFile = 904,
    kCmdColour = 905,
    kCmdFind = 906,
};

constexpr int kGalleryPageCount = 3;
