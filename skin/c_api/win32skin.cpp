// The C interface (win32skin.h) over the skin object. Each entry checks what
// it is given before the engine sees it: the engine's operations treat a
// bad handle or an undecodable picture as "nothing to do", while a program
// behind a C interface needs to hear why. Nothing thrown inside may reach
// the caller, who may not even be C++: every entry turns a refusal, a
// failed allocation or any other exception into its result code.
#include "win32skin.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "gdiplus/gdip_object.h"
#include "skin/core/fpu_guard.h"
#include "skin/core/colours.h"
#include "skin/core/paint_routines.h"
#include "skin/core/registry.h"
#include "skin/core/skin_engine.h"
#include "skin/core/skin_state.h"
#include "skin/engine/thread_skin.h"
#include "skin/core/window_props.h"

namespace {

// A check that failed: the entry returns its code.
struct Refusal {
    // The result code the C entry returns for this refusal.
    WIN32SKIN_RESULT code;
};
// Throws rather than returns, so a check deep inside a helper ends the whole entry; Guarded
// catches it.
[[noreturn]] void Refuse(WIN32SKIN_RESULT code) { throw Refusal{code}; }


// Runs one entry's body and turns every way it can end into a result code. A Refusal gives its own
// code, bad_alloc gives WIN32SKIN_E_NO_MEMORY, and anything else gives WIN32SKIN_E_INTERNAL. It is
// noexcept and ends in a catch-all, so no exception leaves the C interface.
template <class Body>
WIN32SKIN_RESULT Guarded(Body&& body) noexcept {
    // Constructed before the body runs, so it spans the body and every catch clause.
    FpuGuard fpu;
    try {
        return body();
    } catch (const Refusal& refusal) {
        return refusal.code;
    } catch (const std::bad_alloc&) {
        return WIN32SKIN_E_NO_MEMORY;
    } catch (...) {
        return WIN32SKIN_E_INTERNAL;
    }
}

// The thread that called win32skin_start; 0 when the engine was started
// through the C++ interface, which names none.
DWORD startThread = 0;

// Larger inputs than these are mistakes (an uninitialised size), refused
// before anything is allocated for them.
constexpr UINT kMaxPictureBytes = 64u << 20;
// Bounds an options record's cbSize before Readable walks that many bytes.
constexpr UINT kMaxRecordBytes = 4096;
// Counted in UTF-16 units while Text scans for the terminator.
constexpr std::size_t kMaxTextLength = 1u << 20;
// Checked before count * sizeof is computed, so that product stays small.
constexpr UINT kMaxStatusItems = 256;
// Status-item widths may go up to ten times this, 10000 pixels.
constexpr int kMaxPixels = 1000;  // caption and status-bar heights, item widths
// Upper bound for title and status-bar point sizes.
constexpr int kMaxPointSize = 200;

// ---- Memory the caller hands over -----------------------------------------

constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                            PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
// The protections a callback's address must have for RequireCallback to accept it.
constexpr DWORD kExecutable = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

// How many bytes from `address` on lie in committed pages with one of
// `access`; 0 when `address` does not. Nothing is read, so a wild pointer
// or a size beyond the caller's block is refused instead of faulting.
std::uintptr_t AccessibleFrom(std::uintptr_t address, DWORD access) {
    MEMORY_BASIC_INFORMATION info{};
    // VirtualQuery describes the run of pages with the same state and protection that contains
    // address.
    if (!VirtualQuery(reinterpret_cast<const void*>(address), &info, sizeof info)) return 0;
    // Guard and no-access pages count as inaccessible even when their protection also has one of
    // the wanted bits.
    if (info.State != MEM_COMMIT || (info.Protect & (PAGE_GUARD | PAGE_NOACCESS)) || !(info.Protect & access)) return 0;
    // Bytes from address to the end of that run. Worked case: a run at 0x10000 of 0x3000 bytes,
    // asked from 0x10800, gives 0x2800.
    return reinterpret_cast<std::uintptr_t>(info.BaseAddress) + info.RegionSize - address;
}

// True when every byte from data to data + size can be read. It walks run by run, because one
// block may span regions with different protections.
bool Readable(const void* data, std::size_t size) {
    if (!data) return false;
    std::uintptr_t at = reinterpret_cast<std::uintptr_t>(data);
    // An end that wraps past the top of the address space is refused on the next line.
    const std::uintptr_t end = at + size;
    if (end < at) return false;
    // A non-null pointer with size 0 passes without any query.
    while (at < end) {
        const std::uintptr_t run = AccessibleFrom(at, kReadable);
        if (run == 0) return false;
        at += run;
    }
    return true;
}

// A zero-terminated UTF-16 text as the engine's UTF-8.
std::string Text(const wchar_t* text) {
    // Null is refused, not read as an empty text.
    if (!text) Refuse(WIN32SKIN_E_ARGUMENT);
    std::uintptr_t at = reinterpret_cast<std::uintptr_t>(text);
    std::size_t length = 0;
    for (;;) {
        // The length is not known in advance, so each readable run is scanned for the terminator
        // before the next one is queried.
        const std::uintptr_t run = AccessibleFrom(at, kReadable);
        // Fewer readable bytes than one character means the terminator cannot lie in readable
        // memory.
        if (run < sizeof(wchar_t)) Refuse(WIN32SKIN_E_ARGUMENT);
        const auto* chars = reinterpret_cast<const wchar_t*>(at);
        // Only whole characters within this run are scanned; at then moves past them.
        const std::size_t count = run / sizeof(wchar_t);
        for (std::size_t i = 0; i < count; ++i, ++length) {
            // length counts the characters before the terminator, so L"ab" converts 2 characters.
            if (chars[i] == L'\0') return WideToUtf8(text, length);
            // Reached only for a non-terminator, so a text of exactly kMaxTextLength characters
            // passes and a longer one is refused.
            if (length >= kMaxTextLength) Refuse(WIN32SKIN_E_ARGUMENT);
        }
        at += count * sizeof(wchar_t);
    }
}

std::optional<std::string> OptionalText(const wchar_t* text) {
    // Null means not given, unlike Text, which refuses it.
    if (!text) return std::nullopt;
    return Text(text);
}

// The picture's bytes, refused unless the engine can draw them.
ByteSet Picture(const void* data, UINT size) {
    // Checked in this order, so the Readable walk only ever covers at most 64 MiB; each failure
    // gives WIN32SKIN_E_PICTURE.
    if (!data || size == 0 || size > kMaxPictureBytes || !Readable(data, size)) Refuse(WIN32SKIN_E_PICTURE);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Copied, so the engine keeps no pointer into the caller's memory.
    ByteSet picture(bytes, bytes + size);
    // A decoded width that is not positive marks bytes the engine cannot draw.
    if (EncodedImageSize(picture).width <= 0) Refuse(WIN32SKIN_E_PICTURE);
    return picture;
}

ByteSet Picture(const WIN32SKIN_PICTURE* picture) {
    // The record itself is checked before its fields are read, and a bad record is an argument
    // error, not a picture error.
    if (!Readable(picture, sizeof *picture)) Refuse(WIN32SKIN_E_ARGUMENT);
    return Picture(picture->data, picture->size);
}

OptBytes OptionalPicture(const WIN32SKIN_PICTURE* picture) {
    // A null record means no picture was given.
    if (!picture) return std::nullopt;
    return Picture(picture);
}

// A file's bytes, read whole; the system's reason stays in GetLastError.
ByteSet PictureFile(const wchar_t* path) {
    // Text refuses a null or unreadable path before CreateFileW sees it; the converted text itself
    // is not used.
    const std::string checked = Text(path);  // refuses an unreadable path
    (void)checked;
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    // GetLastError still holds CreateFileW's reason for the failure.
    if (file == INVALID_HANDLE_VALUE) Refuse(WIN32SKIN_E_FILE);
    // Closes the file on every way out, refusals included, and restores the last error so
    // CloseHandle cannot overwrite the failing call's reason.
    struct Closer {
        HANDLE file;
        ~Closer() {
            const DWORD error = GetLastError();
            CloseHandle(file);
            SetLastError(error);
        }
    } closer{file};
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) Refuse(WIN32SKIN_E_FILE);
    // An empty file or one over 64 MiB is refused as a picture, not as a file error.
    if (size.QuadPart == 0 || size.QuadPart > kMaxPictureBytes) Refuse(WIN32SKIN_E_PICTURE);
    ByteSet bytes(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    // The cast to DWORD loses nothing, because the size is at most 64 MiB here.
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) Refuse(WIN32SKIN_E_FILE);
    // A short read is treated as a cut-short picture.
    if (read != bytes.size()) Refuse(WIN32SKIN_E_PICTURE);
    // The file's bytes pass the same checks as a picture in memory.
    return Picture(bytes.data(), static_cast<UINT>(bytes.size()));
}

// ---- Values ----------------------------------------------------------------

int Switch(int value) {
    // Only the three switch values pass.
    if (value != WIN32SKIN_AUTO && value != WIN32SKIN_ON && value != WIN32SKIN_OFF) Refuse(WIN32SKIN_E_ARGUMENT);
    return value;
}

bool SwitchOr(int value, bool otherwise) {
    // WIN32SKIN_AUTO gives the caller's default; otherwise ON is true and OFF is false.
    return Switch(value) == WIN32SKIN_AUTO ? otherwise : value == WIN32SKIN_ON;
}

// A switch as the engine's optional 1 or 0.
OptInt OptionalSwitch(int value) {
    // Auto becomes an absent value, which leaves the choice to the engine.
    if (Switch(value) == WIN32SKIN_AUTO) return std::nullopt;
    return value == WIN32SKIN_ON ? 1 : 0;
}

COLORREF Colour(COLORREF colour) {
    // The top byte must be zero: 0x00FF0000 passes, while 0x01000000 is refused.
    if (colour & 0xFF000000u) Refuse(WIN32SKIN_E_ARGUMENT);  // a palette index or garbage
    return colour;
}

OptColour OptionalColour(COLORREF colour) {
    // The auto value is tested before Colour, so it need not have a zero top byte.
    if (colour == WIN32SKIN_AUTO_COLOUR) return std::nullopt;
    return Colour(colour);
}

OptInt OptionalAlpha(int alpha) {
    // Auto is tested before the range check, so it may lie outside 0 to 255.
    if (alpha == WIN32SKIN_AUTO_ALPHA) return std::nullopt;
    if (alpha < 0 || alpha > 255) Refuse(WIN32SKIN_E_ARGUMENT);
    return alpha;
}

// 0 is "not given"; otherwise 1 to `most`.
OptInt OptionalSize(int value, int most) {
    // Worked case: 0 is absent, 1 to most pass, and -1 or most + 1 is refused.
    if (value == 0) return std::nullopt;
    if (value < 0 || value > most) Refuse(WIN32SKIN_E_ARGUMENT);
    return value;
}

// The engine's layout modes run from 0; any mode past its last draws the
// colour only.
constexpr std::int32_t kColourOnlyMode = 5;
// Maps the interface's layout constants to the engine's modes: top left to tiled become 0 to 4,
// colour only becomes 5, auto becomes absent, and anything else is refused.
OptInt Layout(int layout) {
    switch (layout) {
    case WIN32SKIN_LAYOUT_AUTO: return std::nullopt;
    case WIN32SKIN_LAYOUT_TOP_LEFT: return 0;
    case WIN32SKIN_LAYOUT_TOP_RIGHT: return 1;
    case WIN32SKIN_LAYOUT_CENTRED: return 2;
    case WIN32SKIN_LAYOUT_STRETCHED: return 3;
    case WIN32SKIN_LAYOUT_TILED: return 4;
    case WIN32SKIN_LAYOUT_COLOUR_ONLY: return kColourOnlyMode;
    // Refuse never returns, so no value is needed after the switch.
    default: Refuse(WIN32SKIN_E_ARGUMENT);
    }
}

// ---- The engine and windows ------------------------------------------------

void RequireStarted() {
    // Skin is set by win32skin_start.
    if (!Skin) Refuse(WIN32SKIN_E_NOT_STARTED);
    // When startThread is 0, calls from any thread pass.
    if (startThread && GetCurrentThreadId() != startThread) Refuse(WIN32SKIN_E_WRONG_THREAD);
}

// A live window of this thread (the engine's one thread).
void RequireWindow(HWND window) {
    RequireStarted();
    // Checked first, because thread and process can only be asked of a window that exists.
    if (!window || !IsWindow(window)) Refuse(WIN32SKIN_E_NO_WINDOW);
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    // The thread and process both come from one call, so the two checks describe the same window.
    if (process != GetCurrentProcessId() || thread != GetCurrentThreadId()) Refuse(WIN32SKIN_E_FOREIGN_WINDOW);
}

// The registry position of a skinned top-level window.
std::int32_t SkinnedPosition(HWND window) {
    RequireWindow(window);
    // Registry positions start at 1; anything lower means the window is not skinned.
    const std::int32_t position = FindSkinnedWindow(window);
    if (position < 1) Refuse(WIN32SKIN_E_NOT_SKINNED);
    return position;
}

SkinnedWindow& SkinnedRecord(std::int32_t position) {
    SkinnedWindow* record = SkinnedWindowAt(position);
    if (!record) Refuse(WIN32SKIN_E_INTERNAL);
    return *record;
}

// The registry position of the skinned window a control belongs to.
std::int32_t AncestorPosition(HWND control) {
    RequireWindow(control);
    // Finds the skinned top-level window that the control sits in, and refuses a control that is
    // in none.
    const std::int32_t position = FindSkinnedAncestor(control);
    if (position < 1) Refuse(WIN32SKIN_E_NOT_SKINNED);
    return position;
}

// The window is composed anew at its next paint.
void Recompose(std::int32_t position) {
    // A position without a record is skipped without a refusal.
    if (SkinnedWindow* record = SkinnedWindowAt(position)) {
        // backgroundDirty makes the next paint compose the window anew, and FALSE asks for no
        // erase.
        record->backgroundDirty = 1;
        InvalidateRect(record->hwnd, nullptr, FALSE);
    }
}

bool IsClass(HWND window, const wchar_t* name) {
    // A class name longer than 63 characters is cut and so cannot match the short names this file
    // asks about.
    wchar_t found[64] = {};
    // Compared without regard to case.
    return GetClassNameW(window, found, 64) > 0 && lstrcmpiW(found, name) == 0;
}

// ---- Callbacks -------------------------------------------------------------

// The engine runs a caption button's action as a plain `void()`, with
// nothing to say which window or button it is for. Each callback a program
// registers takes one slot, whose own entry function carries the window,
// the callback and its context to the call. A slot is free again once no
// skinned window's record names its entry any more (the window was
// destroyed, or the action replaced).
constexpr int kCallbackSlots = 256;

// A slot whose callback is null holds nothing.
struct CallbackSlot {
    HWND window = nullptr;
    WIN32SKIN_CALLBACK callback = nullptr;
    void* context = nullptr;
};
// Slot i is reached only through its entry function, kSlotEntries[i].
std::array<CallbackSlot, kCallbackSlots> callbackSlots{};

void RunSlot(int slot) {
    // Copied first: the callback may register others, or destroy the
    // window and with it the record that named this slot.
    const CallbackSlot call = callbackSlots[static_cast<std::size_t>(slot)];
    // A slot cleared by start, stop or TakeSlot does nothing when its entry runs.
    if (!call.callback) return;
    try {
        // Called with the window and context that were given when the callback was registered.
        call.callback(call.window, call.context);
    } catch (...) {
        // A C++ callback's exception must not unwind through the engine
        // and the system's message dispatch.
    }
}

// One distinct function per slot number, so the engine's plain void() action still knows which
// slot it belongs to.
template <int N>
void SlotEntry() {
    RunSlot(N);
}

// Expands 0 to N-1 into the addresses of SlotEntry<0> through SlotEntry<N-1>.
template <int... N>
constexpr std::array<Handler, sizeof...(N)> SlotEntries(std::integer_sequence<int, N...>) {
    return {&SlotEntry<N>...};
}
// Built at compile time as 256 fixed entry points, which is what bounds the number of callbacks.
constexpr std::array<Handler, kCallbackSlots> kSlotEntries = SlotEntries(std::make_integer_sequence<int, kCallbackSlots>{});

// A slot stays in use only while a live record names its entry as the help handler, the menu
// handler or a caption button's handler.
bool NamedByAnyWindow(Handler entry) {
    for (const SkinnedWindow& record : SkinRegistry) {
        // Records with no window are unused places in the registry.
        if (!record.hwnd) continue;
        if (record.helpHandler == entry || record.menuHandler == entry) return true;
        for (const CaptionButton& button : record.CaptionButtons)
            if (button.handler == entry) return true;
    }
    return false;
}

// A free slot holding the call, as the engine's action.
Handler TakeSlot(HWND window, WIN32SKIN_CALLBACK callback, void* context) {
    int free = -1;
    for (int i = 0; i < kCallbackSlots; ++i) {
        CallbackSlot& slot = callbackSlots[static_cast<std::size_t>(i)];
        // A slot holding a callback that a window still names is kept; every other slot is wiped
        // on the way through, which reclaims stale slots.
        if (slot.callback && NamedByAnyWindow(kSlotEntries[static_cast<std::size_t>(i)])) continue;
        slot = CallbackSlot{};
        // The lowest free index wins: with slots 0 and 1 in use and slot 2 stale, slot 2 is
        // reused.
        if (free < 0) free = i;
    }
    // When all 256 slots are named, none was wiped, so the refusal changes nothing.
    if (free < 0) Refuse(WIN32SKIN_E_LIMIT);
    callbackSlots[static_cast<std::size_t>(free)] = CallbackSlot{window, callback, context};
    return kSlotEntries[static_cast<std::size_t>(free)];
}

void RequireCallback(WIN32SKIN_CALLBACK callback) {
    // The address must lie in committed executable pages; the callback is not called here.
    if (!callback || AccessibleFrom(reinterpret_cast<std::uintptr_t>(callback), kExecutable) == 0)
        Refuse(WIN32SKIN_E_ARGUMENT);
}

// What the help button does unless the program says otherwise: what the
// system's help button does.
void WIN32SKIN_CALL StartContextHelp(HWND window, void*) {
    // The window may already be gone when the button is pressed.
    if (IsWindow(window)) PostMessageW(window, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
}

// ---- Records ---------------------------------------------------------------

// The options record as this engine knows it. A record from a later
// header may be larger: it is taken when every field this engine does not
// know is zero, that is, left at its default.
WIN32SKIN_WINDOW_OPTIONS ReadOptions(const WIN32SKIN_WINDOW_OPTIONS* given) {
    // Zeroed, so a null record gives every field its default.
    WIN32SKIN_WINDOW_OPTIONS options{};
    options.cbSize = sizeof options;
    if (!given) return options;
    // Only cbSize is read at first, so a block shorter than the record is not read past its size
    // field.
    if (!Readable(given, sizeof given->cbSize)) Refuse(WIN32SKIN_E_ARGUMENT);
    const UINT size = given->cbSize;
    // A record smaller than this engine's would lack fields, and one over 4096 bytes is taken as a
    // mistaken size.
    if (size < sizeof options || size > kMaxRecordBytes) Refuse(WIN32SKIN_E_RECORD_SIZE);
    if (!Readable(given, size)) Refuse(WIN32SKIN_E_ARGUMENT);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(given);
    // Every byte past the known record must be zero: a record 8 bytes longer with one nonzero tail
    // byte is refused as unsupported.
    for (UINT i = sizeof options; i < size; ++i)
        if (bytes[i] != 0) Refuse(WIN32SKIN_E_UNSUPPORTED);
    // Only the known prefix is copied, so options.cbSize ends up holding the caller's size.
    std::memcpy(&options, given, sizeof options);
    return options;
}

OneBasedList<StatusBarItem> StatusItems(const WIN32SKIN_STATUS_ITEM* items, UINT count) {
    // Starts with no items, so a count of 0 gives an empty list.
    OneBasedList<StatusBarItem> list(OneBasedList<StatusBarItem>::StartEmpty{});
    if (count == 0) return list;
    // count is at most 256 before the multiplication, so count * sizeof cannot overflow.
    if (count > kMaxStatusItems || !Readable(items, count * sizeof *items)) Refuse(WIN32SKIN_E_ARGUMENT);
    for (UINT i = 0; i < count; ++i) {
        const WIN32SKIN_STATUS_ITEM& item = items[i];
        // WIN32SKIN_REST_OF_BAR passes as it is; any other width must be 1 to 10000 pixels.
        if (item.width != WIN32SKIN_REST_OF_BAR && (item.width < 1 || item.width > kMaxPixels * 10))
            Refuse(WIN32SKIN_E_ARGUMENT);
        StatusBarItem entry;
        entry.width = item.width;
        // A null text gives the item an empty text.
        entry.text = item.text ? Text(item.text) : std::string();
        // An icon is read when either the pointer or the size is given, and Picture refuses either
        // one given alone.
        if (item.icon || item.iconSize) entry.icon = Picture(item.icon, item.iconSize);
        // The plain Colour check applies here, so there is no auto value for an item's colour.
        entry.colour = Colour(item.textColour);
        list.Append(std::move(entry));
    }
    return list;
}

// The face and size a status bar gets when its window is skinned with one.
constexpr char kStatusFace[] = "宋体";
// Point size for the text of a newly shown status bar.
constexpr std::int32_t kStatusPointSize = 12;

// The program's window filter for the thread-wide skin of this thread.
struct ThreadFilter {
    WIN32SKIN_WINDOW_FILTER filter = nullptr;
    void* context = nullptr;
};
// thread_local, so each thread that starts a thread skin has its own filter; this object's address
// is what the engine hands back as context.
thread_local ThreadFilter threadFilter;

int AskProgramFilter(HWND window, const wchar_t* className, void* context) {
    const auto* asked = static_cast<const ThreadFilter*>(context);
    // Without a program filter, every window gets the answer 1.
    return asked && asked->filter ? asked->filter(window, className, asked->context) : 1;
}

}  // namespace

extern "C" {

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_start(void) {
    return Guarded([] {
        // Only one engine can be started at a time.
        if (Skin) Refuse(WIN32SKIN_E_STARTED);
        Skin = SkinEngine::Create();
        // GDI+ is started after the engine exists, and the engine is destroyed again if GDI+
        // fails.
        if (!StartGdiplus()) {
            Skin->Destroy();
            Refuse(WIN32SKIN_E_GDIPLUS);
        }
        ResetSkinSettings();
        // Clears slots from an earlier start, so no stale callback can run.
        callbackSlots.fill(CallbackSlot{});
        // From here on, every entry must be called from this thread.
        startThread = GetCurrentThreadId();
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_stop(void) {
    return Guarded([] {
        RequireStarted();
        // Refused while any skinned window still exists; records of destroyed windows do not block
        // stopping.
        for (const SkinnedWindow& record : SkinRegistry)
            if (record.hwnd && IsWindow(record.hwnd)) Refuse(WIN32SKIN_E_BUSY);
        Skin->Destroy();
        ReleaseSkinRegistry();
        // Slots are cleared and the thread is forgotten, so later entries find no stale callback
        // or thread.
        callbackSlots.fill(CallbackSlot{});
        startThread = 0;
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_get_version(int* version) {
    return Guarded([&] {
        // Readable also refuses null, so the write on the next line only happens for a pointer to
        // readable memory.
        if (!Readable(version, sizeof *version)) Refuse(WIN32SKIN_E_ARGUMENT);
        *version = WIN32SKIN_VERSION;
        return WIN32SKIN_OK;
    });
}

// Not guarded: it only returns fixed strings, and unknown codes get a text of their own.
const wchar_t* WIN32SKIN_CALL win32skin_result_text(WIN32SKIN_RESULT result) {
    switch (result) {
    case WIN32SKIN_OK: return L"success";
    case WIN32SKIN_E_ARGUMENT: return L"a required pointer is null or a value is out of range";
    case WIN32SKIN_E_NO_WINDOW: return L"the window is null, destroyed or not a window";
    case WIN32SKIN_E_FOREIGN_WINDOW: return L"the window belongs to another process or thread";
    case WIN32SKIN_E_NOT_SKINNED: return L"the window is not skinned";
    case WIN32SKIN_E_ALREADY: return L"the window is skinned or registered already";
    case WIN32SKIN_E_WRONG_KIND: return L"the window is not of the kind the call needs";
    case WIN32SKIN_E_PICTURE: return L"the picture is empty, cut short, too large or not a picture";
    case WIN32SKIN_E_FILE: return L"the file cannot be read";
    case WIN32SKIN_E_RECORD_SIZE: return L"the record's size is wrong";
    case WIN32SKIN_E_UNSUPPORTED: return L"the record asks for more than this engine offers";
    case WIN32SKIN_E_NOT_STARTED: return L"the engine is not started";
    case WIN32SKIN_E_STARTED: return L"the engine is started already";
    case WIN32SKIN_E_WRONG_THREAD: return L"called from another thread than the engine's";
    case WIN32SKIN_E_BUSY: return L"skinned windows still exist";
    case WIN32SKIN_E_NO_ITEM: return L"no such status-bar item";
    case WIN32SKIN_E_LIMIT: return L"too many callbacks are registered";
    case WIN32SKIN_E_NO_MEMORY: return L"out of memory";
    case WIN32SKIN_E_GDIPLUS: return L"GDI+ did not start";
    case WIN32SKIN_E_INTERNAL: return L"an unexpected failure inside the engine";
    default: return L"unknown result";
    }
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_skin_window(HWND window, const WIN32SKIN_WINDOW_OPTIONS* given) {
    return Guarded([&] {
        RequireWindow(window);
        const WIN32SKIN_WINDOW_OPTIONS options = ReadOptions(given);
        const LONG style = GetWindowLongW(window, GWL_STYLE);
        const LONG extended = GetWindowLongW(window, GWL_EXSTYLE);
        // Only top-level windows can be skinned.
        if (style & WS_CHILD) Refuse(WIN32SKIN_E_WRONG_KIND);
        if (FindSkinnedWindow(window) >= 1) Refuse(WIN32SKIN_E_ALREADY);

        // Auto values follow the window's own style: a caption when both WS_CAPTION bits are set,
        // resizable with WS_THICKFRAME, and a help button with WS_EX_CONTEXTHELP.
        const bool caption = SwitchOr(options.caption, (style & WS_CAPTION) == WS_CAPTION);
        const bool resizable = SwitchOr(options.resizable, (style & WS_THICKFRAME) != 0);
        // The title is shown and gloss is off unless the options say otherwise.
        const bool title = SwitchOr(options.title, true);
        const bool gloss = SwitchOr(options.gloss, false);
        const bool help = SwitchOr(options.helpButton, (extended & WS_EX_CONTEXTHELP) != 0);
        const bool menu = SwitchOr(options.menuButton, false);
        const OptInt captionHeight = OptionalSize(options.captionHeight, kMaxPixels);
        const OptInt statusBarHeight = OptionalSize(options.statusBarHeight, kMaxPixels);
        // Status items need a status-bar height to sit in.
        if (options.statusItemCount && !statusBarHeight) Refuse(WIN32SKIN_E_ARGUMENT);
        std::optional<OneBasedList<StatusBarItem>> items;
        if (options.statusItemCount) items = StatusItems(options.statusItems, options.statusItemCount);
        ByteSet background;
        // The background is read only when a pointer or size is given; otherwise it stays empty.
        if (options.background || options.backgroundSize)
            background = Picture(options.background, options.backgroundSize);
        const OptInt layout = Layout(options.backgroundLayout);

        // Taken first, so that running out of slots leaves the window as it was.
        const Handler helpEntry = help ? TakeSlot(window, StartContextHelp, nullptr) : nullptr;

        // Every value was checked above, so a refusal before this point leaves the window
        // untouched.
        Skin->SkinWindow(window, captionHeight, caption ? 1 : 0, resizable ? 1 : 0, help ? 1 : 0, menu ? 1 : 0,
                         title ? 1 : 0, gloss ? 1 : 0, statusBarHeight, items, background, layout);
        // The window's own procedure runs during skinning and may destroy it.
        if (!IsWindow(window)) Refuse(WIN32SKIN_E_NO_WINDOW);
        // The window must be in the registry after skinning; otherwise the entry reports an
        // internal failure.
        if (FindSkinnedWindow(window) < 1) Refuse(WIN32SKIN_E_INTERNAL);
        // The help handler is set only once the window is in the registry.
        if (helpEntry) Skin->SetHelpHandler(window, helpEntry);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_add_caption_button(HWND window, const void* picture, UINT size,
                                                             const wchar_t* tooltip, WIN32SKIN_CALLBACK callback,
                                                             void* context) {
    return Guarded([&] {
        const std::int32_t position = SkinnedPosition(window);
        const ByteSet bytes = Picture(picture, size);
        const std::string tip = OptionalText(tooltip).value_or(std::string());
        // The slot is taken only after every other check, inside the call to the engine.
        RequireCallback(callback);
        if (!Skin->AddCaptionButton(window, bytes, tip, TakeSlot(window, callback, context)))
            Refuse(WIN32SKIN_E_INTERNAL);
        // Recomposed so the new button appears at the next paint.
        Recompose(position);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_help_callback(HWND window, WIN32SKIN_CALLBACK callback, void* context) {
    return Guarded([&] {
        SkinnedPosition(window);
        if (callback) RequireCallback(callback);
        // A null callback restores the default, StartContextHelp, which ignores the context it is
        // given.
        Skin->SetHelpHandler(window, TakeSlot(window, callback ? callback : StartContextHelp, context));
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_menu_callback(HWND window, WIN32SKIN_CALLBACK callback, void* context) {
    return Guarded([&] {
        SkinnedPosition(window);
        if (!callback) {
            // Null removes the menu handler and takes no slot; the old slot is reclaimed by a
            // later TakeSlot.
            Skin->SetMenuHandler(window, nullptr);
            return WIN32SKIN_OK;
        }
        RequireCallback(callback);
        Skin->SetMenuHandler(window, TakeSlot(window, callback, context));
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_title_options(HWND window, const wchar_t* face, int pointSize,
                                                            COLORREF colour, COLORREF haloColour, int bold) {
    return Guarded([&] {
        SkinnedPosition(window);
        // Face, size, colour, halo and bold may each be left as not given.
        const OptText newFace = OptionalText(face);
        const OptInt size = OptionalSize(pointSize, kMaxPointSize);
        const OptColour newColour = OptionalColour(colour), halo = OptionalColour(haloColour);
        const OptInt style = OptionalSwitch(bold);
        if (!Skin->SetTitleOptions(window, newFace, size, newColour, halo, style)) Refuse(WIN32SKIN_E_INTERNAL);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_system_button_pictures(HWND window, const WIN32SKIN_PICTURE* minimize,
                                                                     const WIN32SKIN_PICTURE* maximize,
                                                                     const WIN32SKIN_PICTURE* restore,
                                                                     const WIN32SKIN_PICTURE* close) {
    return Guarded([&] {
        SkinnedPosition(window);
        const OptBytes min = OptionalPicture(minimize), max = OptionalPicture(maximize),
                       back = OptionalPicture(restore), shut = OptionalPicture(close);
        // A false result from the engine is reported as the window being of the wrong kind.
        if (!Skin->SetSystemButtonImages(window, min, max, back, shut)) Refuse(WIN32SKIN_E_WRONG_KIND);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_window_background(HWND window, const void* picture, UINT size,
                                                                int layout) {
    return Guarded([&] {
        SkinnedPosition(window);
        const ByteSet bytes = Picture(picture, size);
        if (!Skin->SetWindowBackground(window, bytes, Layout(layout))) Refuse(WIN32SKIN_E_INTERNAL);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_window_background_file(HWND window, const wchar_t* path, int layout) {
    return Guarded([&] {
        SkinnedPosition(window);
        // The layout is checked before the file is opened, so a bad layout causes no file access.
        const OptInt mode = Layout(layout);
        const ByteSet bytes = PictureFile(path);
        if (!Skin->SetWindowBackground(window, bytes, mode)) Refuse(WIN32SKIN_E_INTERNAL);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_status_bar(HWND window, int height, const WIN32SKIN_STATUS_ITEM* items,
                                                         UINT count) {
    return Guarded([&] {
        const std::int32_t position = SkinnedPosition(window);
        // Heights run from 0 to 1000, and height 0 must come with no items.
        if (height < 0 || height > kMaxPixels || (height == 0 && count)) Refuse(WIN32SKIN_E_ARGUMENT);
        const OneBasedList<StatusBarItem> list = StatusItems(items, count);
        // Read before SetStatusBar changes the record.
        const bool hadBar = SkinnedRecord(position).statusBarHeight > 0;
        Skin->SetStatusBar(position, height, list, true);
        // A newly shown bar gets the glow colours and the face and size set here, while keeping
        // the record's inverse and glow switches.
        if (!hadBar && height > 0) {
            const SkinnedWindow& record = SkinnedRecord(position);
            Skin->SetStatusBarOptions(window, record.statusInverse, record.statusGlow, kStatusGlowTextColour,
                                      kStatusGlowColour, std::string(kStatusFace), kStatusPointSize);
        }
        // Laid out, then recomposed, so the items show at the next paint.
        Skin->LayoutStatusBar(position);
        Recompose(position);
        return WIN32SKIN_OK;
    });
}

namespace {

// The window must have a bar, and the item must exist in its one-based list.
StatusBarItem& StatusItem(std::int32_t position, int item) {
    SkinnedWindow& record = SkinnedRecord(position);
    if (record.statusBarHeight <= 0 || !record.StatusBarItems.Contains(item)) Refuse(WIN32SKIN_E_NO_ITEM);
    return record.StatusBarItems[item];
}

}  // namespace

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_status_item(HWND window, int item, const wchar_t* text,
                                                          COLORREF textColour) {
    return Guarded([&] {
        const std::int32_t position = SkinnedPosition(window);
        // Called only for its check; the returned item is not used.
        StatusItem(position, item);
        // A text is required here; null is refused.
        const std::string newText = Text(text);
        const OptColour colour = OptionalColour(textColour);
        if (!Skin->SetStatusBarItem(window, item, newText, std::nullopt, colour)) Refuse(WIN32SKIN_E_INTERNAL);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_status_item_icon(HWND window, int item, const void* icon, UINT size) {
    return Guarded([&] {
        const std::int32_t position = SkinnedPosition(window);
        // The current text is copied out and passed back, because the engine call sets the text
        // and the icon together.
        const std::string text = StatusItem(position, item).text;
        // A null pointer with size 0 gives an empty icon; either one given alone is refused by
        // Picture.
        const ByteSet bytes = icon || size ? Picture(icon, size) : ByteSet{};
        if (!Skin->SetStatusBarItem(window, item, text, bytes, std::nullopt)) Refuse(WIN32SKIN_E_INTERNAL);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_status_options(HWND window, int inverse, int glow,
                                                             COLORREF glowTextColour, COLORREF glowColour,
                                                             const wchar_t* face, int pointSize) {
    return Guarded([&] {
        const std::int32_t position = SkinnedPosition(window);
        const OptInt newInverse = OptionalSwitch(inverse), newGlow = OptionalSwitch(glow);
        const OptColour glowText = OptionalColour(glowTextColour), glowAround = OptionalColour(glowColour);
        const OptText newFace = OptionalText(face);
        const OptInt size = OptionalSize(pointSize, kMaxPointSize);
        // The engine's operation puts what it is not given back to its start
        // value; this interface keeps it.
        const SkinnedWindow& record = SkinnedRecord(position);
        // Each absent value takes the record's current one, so only the values given change.
        if (!Skin->SetStatusBarOptions(window, newInverse.value_or(record.statusInverse),
                                       newGlow.value_or(record.statusGlow),
                                       glowText.value_or(record.statusGlowTextColour),
                                       glowAround.value_or(record.statusGlowColour), newFace, size))
            Refuse(WIN32SKIN_E_INTERNAL);
        Recompose(position);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_background(const void* picture, UINT size, int layout, COLORREF colour) {
    return Guarded([&] {
        RequireStarted();
        const OptInt mode = Layout(layout);
        const OptColour given = OptionalColour(colour);
        // With no picture, a colour must be given and the layout must be auto, so only the colour
        // is set.
        if (!picture && size == 0) {
            if (!given || mode) Refuse(WIN32SKIN_E_ARGUMENT);
            Skin->SetBackground(std::string(), ByteSet{}, given, ThemeColour, std::nullopt);
            return WIN32SKIN_OK;
        }
        const ByteSet bytes = Picture(picture, size);
        // The current theme colour is passed through unchanged.
        Skin->SetBackground(std::string(), bytes, given, ThemeColour, mode);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_background_file(const wchar_t* path, int layout, COLORREF colour) {
    return Guarded([&] {
        RequireStarted();
        const OptInt mode = Layout(layout);
        const OptColour given = OptionalColour(colour);
        const ByteSet bytes = PictureFile(path);
        Skin->SetBackground(std::string(), bytes, given, ThemeColour, mode);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_theme_colour(COLORREF colour) {
    return Guarded([&] {
        RequireStarted();
        // Auto returns the theme to kDefaultThemeColour.
        const COLORREF theme = OptionalColour(colour).value_or(kDefaultThemeColour);
        // Given no background, the operation changes only the theme colour.
        Skin->SetBackground(std::string(), ByteSet{}, std::nullopt, theme, std::nullopt);
        // Every skinned window and its children are invalidated so they repaint in the new colour.
        for (const SkinnedWindow& record : SkinRegistry)
            if (record.hwnd) RedrawWindow(record.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_get_background_colour(COLORREF* colour) {
    return Guarded([&] {
        RequireStarted();
        if (!Readable(colour, sizeof *colour)) Refuse(WIN32SKIN_E_ARGUMENT);
        *colour = Skin->GetBackgroundColour();
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_control_options(int skinControls, int veilAlpha, int trackbarFrame) {
    return Guarded([&] {
        RequireStarted();
        const bool skin = SwitchOr(skinControls, true);
        const bool frame = SwitchOr(trackbarFrame, true);
        OptInt veil;
        // WIN32SKIN_OPAQUE_CONTROLS means no veil; any other value must be an alpha of 0 to 255.
        if (veilAlpha != WIN32SKIN_OPAQUE_CONTROLS) {
            if (veilAlpha < 0 || veilAlpha > 255) Refuse(WIN32SKIN_E_ARGUMENT);
            veil = veilAlpha;
        }
        Skin->SetControlOptions(skin ? 1 : 0, veil, frame ? 1 : 0);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_caption_icon(HICON icon) {
    return Guarded([&] {
        RequireStarted();
        HICON copy = nullptr;
        // A copy is kept, so the caller may destroy its own icon; null clears the caption icon.
        if (icon && !(copy = CopyIcon(icon))) Refuse(WIN32SKIN_E_ARGUMENT);
        // The earlier copy is destroyed only after the new copy exists, so a failed copy leaves
        // the old icon in place.
        if (AppIcon) DestroyIcon(AppIcon);
        AppIcon = copy;
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_make_image_button(HWND button, const void* picture, UINT size,
                                                            int placement, const wchar_t* tooltip) {
    return Guarded([&] {
        AncestorPosition(button);
        // Only windows of the Button class are accepted.
        if (!IsClass(button, L"Button")) Refuse(WIN32SKIN_E_WRONG_KIND);
        if (placement != WIN32SKIN_PICTURE_ABOVE_TEXT && placement != WIN32SKIN_PICTURE_LEFT_OF_TEXT)
            Refuse(WIN32SKIN_E_ARGUMENT);
        const ByteSet bytes = Picture(picture, size);
        const std::string tip = OptionalText(tooltip).value_or(std::string());
        if (!Skin->MakeImageButton(button, bytes, placement, tip)) Refuse(WIN32SKIN_E_INTERNAL);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_make_toggle_image_button(HWND button, const WIN32SKIN_PICTURE* normal,
                                                                   const WIN32SKIN_PICTURE* hot,
                                                                   const WIN32SKIN_PICTURE* pressed,
                                                                   const WIN32SKIN_PICTURE* disabled,
                                                                   const wchar_t* tooltip) {
    return Guarded([&] {
        AncestorPosition(button);
        if (!IsClass(button, L"Button")) Refuse(WIN32SKIN_E_WRONG_KIND);
        if (!normal) Refuse(WIN32SKIN_E_PICTURE);
        const ByteSet rest = Picture(normal);
        // A missing hot, pressed or disabled picture reuses the normal one.
        const ByteSet over = OptionalPicture(hot).value_or(rest), down = OptionalPicture(pressed).value_or(rest),
                      off = OptionalPicture(disabled).value_or(rest);
        const std::string tip = OptionalText(tooltip).value_or(std::string());
        if (!Skin->MakeToggleImageButton(button, rest, over, down, off, tip)) Refuse(WIN32SKIN_E_INTERNAL);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_make_container_translucent(HWND container, COLORREF tint, int tintAlpha,
                                                                     int border) {
    return Guarded([&] {
        const std::int32_t position = AncestorPosition(container);
        // A container already registered for that window is refused.
        if (FindContainer(position, container)) Refuse(WIN32SKIN_E_ALREADY);
        OptColour tintColour = OptionalColour(tint);
        // The engine takes 0 for "no tint": a black tint is drawn in the
        // nearest colour it can hold.
        if (tintColour && *tintColour == 0) tintColour = RGB(0, 0, 1);
        const OptInt alpha = OptionalAlpha(tintAlpha);
        const OptInt withBorder = OptionalSwitch(border);
        Skin->MakeContainerTranslucent(container, std::nullopt, tintColour, alpha, withBorder);
        // Checked after the engine call, because the container's procedure may run and destroy it;
        // the registration is then confirmed by looking it up again.
        if (!IsWindow(container)) Refuse(WIN32SKIN_E_NO_WINDOW);
        if (!FindContainer(FindSkinnedAncestor(container), container)) Refuse(WIN32SKIN_E_INTERNAL);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_container_alpha(HWND container, int alpha) {
    return Guarded([&] {
        const std::int32_t position = AncestorPosition(container);
        if (alpha < 0 || alpha > 255) Refuse(WIN32SKIN_E_ARGUMENT);
        const int found = FindContainer(position, container);
        if (!found) Refuse(WIN32SKIN_E_NOT_SKINNED);
        // A container stored with tint 0 has no tint whose alpha could be set.
        if (SkinnedRecord(position).Containers[found].tintColour == 0) Refuse(WIN32SKIN_E_WRONG_KIND);
        Skin->SetContainerAlpha(container, alpha);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_make_component_translucent(HWND control, COLORREF keyColour, COLORREF tint,
                                                                     int tintAlpha) {
    return Guarded([&] {
        AncestorPosition(control);
        // A nonzero kPropComponentPosition property marks a control that was already made
        // translucent.
        if (GetIntProp(control, kPropComponentPosition)) Refuse(WIN32SKIN_E_ALREADY);
        const OptColour key = OptionalColour(keyColour), tintColour = OptionalColour(tint);
        const OptInt alpha = OptionalAlpha(tintAlpha);
        Skin->MakeComponentTranslucent(control, key, tintColour, alpha);
        if (!IsWindow(control)) Refuse(WIN32SKIN_E_NO_WINDOW);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_set_control_text_colour(HWND control, COLORREF colour) {
    return Guarded([&] {
        // Only checks that the window is live and belongs to this thread; the control need not sit
        // in a skinned window.
        RequireWindow(control);
        Skin->SetControlTextColour(control, Colour(colour));
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_skin_thread(const WIN32SKIN_WINDOW_OPTIONS* given,
                                                      WIN32SKIN_WINDOW_FILTER filter, void* context) {
    return Guarded([&] {
        RequireStarted();
        const WIN32SKIN_WINDOW_OPTIONS options = ReadOptions(given);
        // Passed on as it is, from 0 to 1000.
        if (options.captionHeight < 0 || options.captionHeight > kMaxPixels) Refuse(WIN32SKIN_E_ARGUMENT);
        ThreadSkinOptions thread;
        thread.captionHeight = options.captionHeight;
        thread.captionGloss = SwitchOr(options.gloss, false) ? 1 : 0;
        thread.showTitle = SwitchOr(options.title, true) ? 1 : 0;
        ByteSet picture;
        if (options.background || options.backgroundSize) picture = Picture(options.background, options.backgroundSize);
        // An empty picture passes a null pointer with size 0.
        thread.windowImage = picture.empty() ? nullptr : picture.data();
        thread.windowImageSize = picture.size();
        // -1 when the layout is auto.
        thread.imageMode = Layout(options.backgroundLayout).value_or(-1);
        // The program's filter is called the C way; the engine's takes
        // plain functions, so the two are kept for this thread and one
        // plain function passes the question on.
        threadFilter = ThreadFilter{filter, context};
        // Without a filter, the engine's own default applies and no context is passed.
        const bool started = filter ? StartThreadSkin(thread, AskProgramFilter, &threadFilter)
                                    : StartThreadSkin(thread);
        if (!started) Refuse(WIN32SKIN_E_INTERNAL);
        return WIN32SKIN_OK;
    });
}

WIN32SKIN_RESULT WIN32SKIN_CALL win32skin_stop_skinning_thread(void) {
    return Guarded([] {
        RequireStarted();
        StopThreadSkin();
        // Cleared after stopping, so no filter is kept once the thread skin is stopped.
        threadFilter = ThreadFilter{};
        return WIN32SKIN_OK;
    });
}

}  // extern "C"
