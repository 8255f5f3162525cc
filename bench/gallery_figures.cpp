/*
 * Builds the named timed operations ("figures") run on the gallery window and times them one
 * sample at a time. The constructor records each figure as a Work (client size, tab page, hooks
 * and a step), keeping only names that pass the --only prefix filter. Begin ends any running
 * figure, prepares the window, calibrates a batch size on first use and makes the figure current.
 * Sample then times one batch, and End runs its closing hook. Profile runs a figure outside that
 * cycle. The page_ field caches the shown page so that Prepare switches pages only when needed.
 */
#include "bench/gallery_figures.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "bench/profiler.h"
#include "bench/timing.h"
#include "gallery/gallery_controls.h"
#include "gallery/gallery_ids.h"
#include "gallery/gallery_window.h"
#include "skin/skin.h"

namespace {

// Prefixes filled by AddOnlyFigures and read by Wanted and OnlyArgument; left empty, every figure
// is wanted.
std::vector<std::string> onlyFigures;

SIZE ClientSize(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return SIZE{r.right, r.bottom};
}

// Gives the window a client area of width x height; the skinned window is
// frameless, the plain one has the system's frame around it.
void SetClientSize(HWND window, SIZE size) {
    RECT bounds{0, 0, size.cx, size.cy};
    // The rectangle grows by whatever frame the window's current style has, so a frameless window
    // gets its client size as its window size.
    AdjustWindowRectEx(&bounds, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE, 0);
    SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

// RDW_UPDATENOW makes the paint happen inside the call, so a timed step includes the drawing
// itself, not just the invalidation.
constexpr UINT kRepaintAll = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW;

// One control of each family, with the tab page that shows it.
struct Family {
    const char* name;
    int id;
    int page;
};
// The page must be the tab index that shows the control, because Prepare switches to it before the
// control is repainted.
constexpr Family kFamilies[] = {
    {"push", kIdPush, 0},          {"imagebutton", kIdImageButton, 0}, {"checkbox", kIdCheckBold, 0},
    {"radio", kIdRadioSmall, 0},   {"groupbox", kIdGroupLeft, 0},      {"label", kIdLabelPlain, 0},
    {"picture", kIdPicture, 0},    {"tab", kIdTab, 0},                 {"edit", kIdEditSingle, 0},
    {"combobox", kIdComboDropDown, 0}, {"trackbar", kIdTrackHorizontal, 1}, {"progress", kIdProgressHorizontal, 1},
    {"updown", kIdUpDownVertical, 1},  {"listbox", kIdListBox, 2},          {"listview", kIdListView, 2},
    {"header", kIdHeader, 2},
};

// The list view gets this many rows for the wheel notch, so that it can
// scroll; the gallery's own few rows all fit.
constexpr int kListRows = 200;

}  // namespace

void AddOnlyFigures(const char* list) {
    // Splits on commas and skips empty pieces: "push,,list," gives {"push", "list"}.
    for (const char* at = list; *at;) {
        const char* comma = std::strchr(at, ',');
        const std::string name = comma ? std::string(at, comma) : std::string(at);
        if (!name.empty()) onlyFigures.push_back(name);
        if (!comma) break;
        at = comma + 1;
    }
}

// Prefix match: "control" selects every "control:…" figure, while "resize_step:1280x800" selects
// one size only.
bool Wanted(const std::string& name) {
    if (onlyFigures.empty()) return true;
    for (const std::string& prefix : onlyFigures)
        if (name.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

std::string OnlyArgument() {
    std::string list;
    // Rejoins the prefixes as given, e.g. {"a", "b"} becomes " --only a,b".
    for (const std::string& name : onlyFigures) list += (list.empty() ? "" : ",") + name;
    return list.empty() ? std::string() : " --only " + list;
}

void ShowPage(HWND window, int page) {
    // Setting the tab's selection sends no change notification, so the page is shown explicitly
    // next.
    SendMessageA(GalleryControlWindow(kIdTab), TCM_SETCURSEL, page, 0);
    ShowGalleryPage(window, page);
    Settle();
}

const SIZE kBenchSizes[3] = {{kGalleryDesignWidth, kGalleryDesignHeight}, {1280, 800}, {1920, 1080}};

std::string SizeLabel(SIZE size) { return std::to_string(size.cx) + "x" + std::to_string(size.cy); }

void KeepToOneProcessor() {
    DWORD_PTR process = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system) || !process) return;
    // Keeps the lowest set bit of the allowed mask: 0b1100 gives 0b0100, the first processor the
    // process may use.
    SetProcessAffinityMask(GetCurrentProcess(), process & (~process + 1));
}

HWND OpenGallery(bool plain, POINT at) {
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_INTERNET_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // The skin is started before the window is created, so the window is skinned from its creation
    // on.
    if (!plain) {
        Skin = SkinEngine::Create();
        StartGdiplus();
        ResetSkinSettings();
    }
    GalleryOptions options;
    options.plain = plain;
    HWND window = CreateGalleryWindow(GetModuleHandleA(nullptr), options);
    if (!window) return nullptr;
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    Settle();
    return window;
}

GalleryFigures::GalleryFigures(HWND window, bool plain) : window_(window) {
    if (!plain) position_ = FindSkinnedWindow(window);
    const SIZE design{kGalleryDesignWidth, kGalleryDesignHeight};

    for (const SIZE& target : kBenchSizes) {
        const std::string label = SizeLabel(target);
        if (!plain) {
            // Skin-only figures get twin false. The buffer paint copies compose's begin and end
            // hooks, which get and release the DC, and only its step is replaced.
            Work compose{target, 0, false};
            compose.begin = [this] { dc_ = GetDC(window_); };
            compose.step = [this](int) { Skin->PaintWindow(position_, dc_); };
            compose.end = [this] { ReleaseDC(window_, dc_); };
            Work fromBuffer = compose;
            fromBuffer.step = [this](int) { Skin->PaintWindowFromBuffer(position_, dc_); };
            Add("compose:" + label, compose);
            Add("paint_from_buffer:" + label, fromBuffer);
        }
        // A live resize as a drag makes it: the edge moves a few pixels per
        // step, back and forth below the size, and every step shows the
        // window and its controls before the next one.
        Work resize{target, 0, true};
        resize.begin = [this] { SendMessageA(window_, WM_ENTERSIZEMOVE, 0, 0); };
        resize.step = [this, target](int i) {
            constexpr int kStepX = 3, kStepY = 2, kSwing = 16;
            // A triangle wave with a period of 32 steps: phase 0 shrinks the client area by 48x32,
            // phase 16 reaches the target, and phase 17 shrinks it by 45x30 again. The size never
            // exceeds the target.
            const int phase = i % (2 * kSwing), k = phase < kSwing ? phase : 2 * kSwing - phase;
            SetClientSize(window_, SIZE{target.cx - (kSwing - k) * kStepX, target.cy - (kSwing - k) * kStepY});
            RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        };
        // The exact target size is restored after the drag ends, because the steps leave the
        // window below it.
        resize.end = [this, target] {
            SendMessageA(window_, WM_EXITSIZEMOVE, 0, 0);
            SetClientSize(window_, target);
        };
        Add("resize_step:" + label, resize);
    }

    if (!plain) {
        // Ticks 20 ms apart, as the fade timer runs them.
        Work fade{design, 0, false, 20};
        fade.step = [this](int i) {
            const std::int32_t close = SkinRegistry[position_].CaptionButtons.Count();
            // The last argument cycles through 30, 60, … 240 as i runs 0…7, then starts again at
            // 30.
            Skin->PaintCaptionButton(position_, close, nullptr, false, 0, 30 * (1 + i % 8));
        };
        Add("fade_tick", fade);
    }

    // Pages form the outer loop, so the control figures of one page sit next to each other in
    // Names() and Prepare switches pages seldom.
    for (int page = 0; page < kGalleryPageCount; ++page)
        for (const Family& f : kFamilies) {
            if (f.page != page) continue;
            Work paint{design, page, true};
            HWND control = GalleryControlWindow(f.id);
            // The control's handle is taken at construction, so the control must already exist
            // then.
            paint.step = [control](int) { RedrawWindow(control, nullptr, nullptr, kRepaintAll); };
            Add(std::string("control:") + f.name, paint);
        }

    Work repaint{design, 0, true};
    repaint.step = [this](int) { RedrawWindow(window_, nullptr, nullptr, kRepaintAll); };
    Add("gallery_repaint", repaint);

    // Ctrl+Tab to the next page, as the gallery's message loop hands it on,
    // until the new page is on the screen; every page comes round in turn.
    Work pageSwitch{design, 0, true};
    pageSwitch.begin = [this] {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        // The Ctrl state is saved for restoring in end; the high bit 0x80 marks a key as held down
        // in the keyboard state.
        control_ = keys[VK_CONTROL];
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
    };
    pageSwitch.step = [this](int) {
        const MSG press{window_, WM_KEYDOWN, VK_TAB, 0, 0, {}};
        HandleGalleryKey(window_, press);
        RedrawWindow(window_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    };
    pageSwitch.end = [this] {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = control_;
        SetKeyboardState(keys);
        // The steps have changed the page behind Prepare's cache, so the page is marked unknown
        // and is shown again next time.
        page_ = -1;
    };
    Add("page_switch", pageSwitch);

    // One wheel notch on the list view until it is painted: down, then back
    // up, so the list never reaches an end. The rows it is given for this
    // go again afterwards, so the list view's own paint always has the same
    // rows to draw.
    Work scroll{design, 2, true};
    scroll.begin = [this] {
        HWND list = GalleryControlWindow(kIdListView);
        // Rows are added only up to kListRows; a list that already has that many or more gets
        // none.
        listRowsBefore_ = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
        for (int row = listRowsBefore_; row < kListRows; ++row) {
            std::wstring text = L"行 " + std::to_wstring(row);
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            item.pszText = text.data();
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            item.iSubItem = 1;
            // The same item, now with sub-item 1, sets the second column's text of the inserted
            // row.
            SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
        }
        RECT r{};
        GetWindowRect(list, &r);
        // The wheel message's position is in screen coordinates, here the centre of the list
        // view's window rectangle.
        wheelAt_ = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    scroll.step = [this](int i) {
        HWND list = GalleryControlWindow(kIdListView);
        // Even steps scroll down and odd steps scroll up. The warm-up is step 0, so the list
        // returns to its place after each pair.
        const short delta = (i % 2) ? WHEEL_DELTA : -WHEEL_DELTA;
        SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), wheelAt_);
        RedrawWindow(list, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    };
    scroll.end = [this] {
        HWND list = GalleryControlWindow(kIdListView);
        // Deletes from the end down to the row count found in begin, then scrolls back to the
        // first row.
        for (int row = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); row > listRowsBefore_; --row)
            SendMessageW(list, LVM_DELETEITEM, row - 1, 0);
        SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
    };
    Add("list_scroll", scroll);
}

void GalleryFigures::Add(const std::string& name, Work work) {
    // Unwanted figures are not stored at all, so Has, Begin and Profile treat them as unknown.
    if (!Wanted(name)) return;
    names_.push_back(name);
    works_.emplace(name, std::move(work));
}

bool GalleryFigures::HasTwin(const std::string& name) const {
    const auto found = works_.find(name);
    return found != works_.end() && found->second.twin;
}

SIZE GalleryFigures::Size(const std::string& name) const {
    const auto found = works_.find(name);
    // An unknown name gives a zero size.
    return found == works_.end() ? SIZE{} : found->second.size;
}

void GalleryFigures::Prepare(Work& work) {
    const SIZE now = ClientSize(window_);
    if (now.cx != work.size.cx || now.cy != work.size.cy) {
        SetClientSize(window_, work.size);
        Settle();
        // What the window really got, should the screen be too small.
        work.size = ClientSize(window_);
    }
    if (page_ != work.page) {
        ShowPage(window_, work.page);
        page_ = work.page;
    }
    // The begin hook runs after sizing and paging so it sees the final layout; the Settle after it
    // keeps its queued paints out of the timing.
    if (work.begin) work.begin();
    Settle();
}

bool GalleryFigures::Begin(const std::string& name) {
    // Ending first runs the previous figure's end hook even when the name is unknown.
    End();
    const auto found = works_.find(name);
    if (found == works_.end()) return false;
    Work& work = found->second;
    Prepare(work);
    // A batch of 0 means the figure has never been calibrated. The batch and next stay in works_,
    // so a later Begin keeps both, and the scroll parity and resize phase continue from where they
    // stopped.
    if (work.batch == 0) {
        work.step(work.next++);  // warm-up: decoders, fonts, the kept pictures
        const double start = NowMs();
        work.step(work.next++);
        work.step(work.next++);
        // The floor avoids dividing by zero. At 0.4 ms per step, ceil(5 / 0.4) gives 13 steps per
        // sample; at 8 ms it gives 1; at 0.001 ms the 5000 is clamped to 1000.
        const double each = std::max((NowMs() - start) / 2.0, 1e-3);
        work.batch = work.gapMs ? 1 : std::clamp(static_cast<int>(std::ceil(kMinSampleMs / each)), 1, 1000);
        if (work.gapMs) Sleep(work.gapMs);
    }
    current_ = &work;
    return true;
}

double GalleryFigures::Sample() {
    // -1 signals that no figure has been begun.
    if (!current_) return -1.0;
    Work& work = *current_;
    const double start = NowMs();
    for (int b = 0; b < work.batch; ++b) work.step(work.next++);
    // The result is the mean per operation, not the batch total.
    const double ms = (NowMs() - start) / work.batch;
    if (work.gapMs) Sleep(work.gapMs);
    return ms;
}

void GalleryFigures::End() {
    // current_ is cleared, so a second End does nothing.
    if (current_ && current_->end) current_->end();
    current_ = nullptr;
}

bool GalleryFigures::Profile(const std::string& name, int runs, SamplingProfiler& profiler) {
    // Profile never sets current_ and runs the end hook itself, after the profiler stops.
    End();
    const auto found = works_.find(name);
    if (found == works_.end()) return false;
    Work& work = found->second;
    Prepare(work);
    work.step(work.next++);  // warm-up: decoders, fonts
    Settle();
    profiler.Start();
    for (int i = 0; i < runs; ++i) work.step(work.next++);
    profiler.Stop();
    if (work.end) work.end();
    return true;
}
