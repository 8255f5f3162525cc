/*
 * Records the messages of watched windows into one ordered log and compares that log with an
 * expected sequence. Three entry points feed `Add`: the WH_CALLWNDPROC hook for sent messages, the
 * pump loops for queued ones, and `PassedOnProc` for what reaches a window's earlier procedure.
 * `Add` filters each message through `Wanted`. The file-scope `active` pointer is how the static
 * callbacks reach the one live `Log`, so a `Log` must exist before anything can be recorded. After
 * a watched window handles a message, `Probe` may append a look entry, which keeps readings in
 * order between the messages.
 */
#include "tests/support/message_sequence.h"

#include <cstdio>
#include <sstream>

namespace message_sequence {

namespace {

// Set by the constructor and cleared by the destructor; the hooks and `PassedOnProc` log nothing
// while it is null.
Log* active = nullptr;
// It also stops `Probe` from running again inside itself.
bool probing = false;  // messages the probe itself causes are not logged

// Name of the window property that holds the procedure `RecordPassedOn` replaced.
const char* const kPreviousProc = "TestLog_PreviousProc";

// Known messages print by name; any other prints as four or more hex digits, so message 1025
// becomes "0x0401".
std::string MessageName(UINT message) {
    static const std::map<UINT, const char*> names = {
#define NAME(m) {m, #m}
        NAME(WM_CREATE),         NAME(WM_DESTROY),       NAME(WM_MOVE),          NAME(WM_SIZE),
        NAME(WM_ACTIVATE),       NAME(WM_SETFOCUS),      NAME(WM_KILLFOCUS),     NAME(WM_ENABLE),
        NAME(WM_SETTEXT),        NAME(WM_GETTEXT),       NAME(WM_PAINT),         NAME(WM_CLOSE),
        NAME(WM_ERASEBKGND),     NAME(WM_SHOWWINDOW),    NAME(WM_ACTIVATEAPP),   NAME(WM_SETCURSOR),
        NAME(WM_GETMINMAXINFO),  NAME(WM_DRAWITEM),      NAME(WM_GETFONT),       NAME(WM_WINDOWPOSCHANGING),
        NAME(WM_WINDOWPOSCHANGED), NAME(WM_NOTIFY),      NAME(WM_NCCREATE),      NAME(WM_NCDESTROY),
        NAME(WM_NCCALCSIZE),     NAME(WM_NCHITTEST),     NAME(WM_NCPAINT),       NAME(WM_NCACTIVATE),
        NAME(WM_NCLBUTTONDOWN),  NAME(WM_KEYDOWN),       NAME(WM_KEYUP),         NAME(WM_CHAR),
        NAME(WM_COMMAND),        NAME(WM_SYSCOMMAND),    NAME(WM_TIMER),         NAME(WM_CTLCOLORBTN),
        NAME(WM_CTLCOLORSTATIC), NAME(WM_MOUSEMOVE),     NAME(WM_LBUTTONDOWN),   NAME(WM_LBUTTONUP),
        NAME(WM_LBUTTONDBLCLK),  NAME(WM_PARENTNOTIFY),  NAME(WM_CAPTURECHANGED), NAME(WM_MOUSEHOVER),
        NAME(WM_MOUSELEAVE),     NAME(WM_UPDATEUISTATE), NAME(BM_GETCHECK),      NAME(BM_SETCHECK),
        NAME(BM_GETSTATE),       NAME(BM_SETSTATE),      NAME(BM_SETSTYLE),      NAME(BM_CLICK),
#undef NAME
    };
    const auto found = names.find(message);
    if (found != names.end()) return found->second;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", message);
    return hex;
}

// The kind bits must agree exactly, so an expectation with no kind bit only matches a logged entry
// with none. A look expectation compares only the reading, and only when kWParam is set.
bool Matches(const Message& expected, const Message& logged) {
    const unsigned kinds = kSent | kPosted | kPassedOn | kLook;
    if ((expected.flags & kinds) != (logged.flags & kinds)) return false;
    if (expected.flags & kLook) return !(expected.flags & kWParam) || expected.wParam == logged.wParam;
    if (expected.message != logged.message) return false;
    if (expected.window && expected.window != logged.window) return false;
    if ((expected.flags & kWParam) && expected.wParam != logged.wParam) return false;
    if ((expected.flags & kLParam) && expected.lParam != logged.lParam) return false;
    return true;
}

}  // namespace

// The reading goes in wParam, and kWParam makes `Matches` compare it: Look(3) matches only a
// change to 3, while Look() matches any change.
Message Look(std::optional<int> value) {
    Message m;
    m.flags = kLook | (value ? kWParam : 0u);
    m.wParam = value ? static_cast<WPARAM>(*value) : 0;
    return m;
}

Log::Log() {
    // One log at a time: the hooks and the subclass find it through `active`.
    if (active) ADD_FAILURE() << "a second message log while one is recording";
    active = this;
    // Both hooks are limited to this thread, so only messages handled on it are seen.
    callHook_ = SetWindowsHookExA(WH_CALLWNDPROC, CallHook, nullptr, GetCurrentThreadId());
    returnHook_ = SetWindowsHookExA(WH_CALLWNDPROCRET, ReturnHook, nullptr, GetCurrentThreadId());
    if (!callHook_ || !returnHook_) ADD_FAILURE() << "cannot hook the window procedures: " << GetLastError();
}

Log::~Log() {
    if (callHook_) UnhookWindowsHookEx(callHook_);
    if (returnHook_) UnhookWindowsHookEx(returnHook_);
    if (active == this) active = nullptr;
}

void Log::Watch(HWND window, const std::string& name) { names_[window] = name; }

void Log::RecordPassedOn(HWND window, const std::string& name) {
    Watch(window, name);
    // Subclassing twice would store `PassedOnProc` as its own predecessor.
    if (GetPropA(window, kPreviousProc)) return;  // already recorded
    const LONG_PTR previous = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PassedOnProc));
    SetPropA(window, kPreviousProc, reinterpret_cast<HANDLE>(previous));
}

void Log::Only(std::initializer_list<Message> wanted) { only_ = wanted; }

// The first reading becomes `lastLook_`, so a later look entry is logged only when the picture
// differs from how it was here.
void Log::SetProbe(std::function<std::optional<int>()> probe) {
    probe_ = std::move(probe);
    probing = true;
    lastLook_ = probe_ ? probe_() : std::nullopt;
    probing = false;
}

void Log::Clear() { entries_.clear(); }

std::vector<int> Log::Looks() const {
    std::vector<int> looks;
    for (const Message& m : entries_)
        if (m.flags & kLook) looks.push_back(static_cast<int>(m.wParam));
    return looks;
}

// `kind` is the single kind bit `Add` receives. For example, an `Only` entry {WM_PAINT, kPosted}
// lets a posted WM_PAINT through and drops a sent one.
bool Log::Wanted(HWND window, UINT message, unsigned kind) const {
    if (probing || !names_.count(window)) return false;
    if (only_.empty()) return true;
    for (const Message& m : only_) {
        const unsigned kinds = m.flags & (kSent | kPosted | kPassedOn);
        if (m.message == message && (!kinds || (kinds & kind)) && (!m.window || m.window == window)) return true;
    }
    return false;
}

void Log::Add(HWND window, UINT message, unsigned flags, WPARAM wParam, LPARAM lParam) {
    if (Wanted(window, message, flags)) entries_.push_back(Message{message, flags, wParam, lParam, window});
}

// A nullopt reading is never logged and leaves `lastLook_` alone. Readings 2, nullopt, 2 therefore
// log nothing after the first 2.
void Log::Probe() {
    if (!probe_ || probing) return;
    probing = true;
    const std::optional<int> look = probe_();
    probing = false;
    if (look && look != lastLook_) {
        entries_.push_back(Message{0, kLook, static_cast<WPARAM>(*look), 0, nullptr});
        lastLook_ = look;
    }
}

// Runs before the target procedure, which is why sent entries come before anything that procedure
// causes. The chain is always passed on.
LRESULT CALLBACK Log::CallHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && active) {
        const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
        active->Add(m->hwnd, m->message, kSent, m->wParam, m->lParam);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Probes only after a watched window's procedure has returned, so the reading reflects how that
// message was handled.
LRESULT CALLBACK Log::ReturnHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && active) {
        const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (active->names_.count(m->hwnd)) active->Probe();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The previous procedure is read before WM_NCDESTROY removes the property, so that final message
// still reaches it.
LRESULT CALLBACK Log::PassedOnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, kPreviousProc));
    if (active) active->Add(window, message, kPassedOn, wParam, lParam);
    if (message == WM_NCDESTROY) RemovePropA(window, kPreviousProc);
    return previous ? CallWindowProcA(previous, window, message, wParam, lParam)
                    : DefWindowProcA(window, message, wParam, lParam);
}

// The queue is drained before the time is checked, so `ms` = 0 still dispatches everything queued
// once. Unsigned subtraction keeps `spent` right across a tick-count wrap.
void Log::Pump(DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Only messages addressed to a watched window are followed by a probe.
            const bool watched = names_.count(msg.hwnd) != 0;
            Add(msg.hwnd, msg.message, kPosted, msg.wParam, msg.lParam);
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            if (watched) Probe();
        }
        const DWORD spent = GetTickCount() - start;
        if (spent >= ms) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - spent, QS_ALLINPUT);
    }
}

// Counts entries of any kind that were added after this call began, including sent and passed-on
// ones caused by dispatching, but not look entries. A `count` of 0 or less returns true without
// pumping.
bool Log::PumpUntil(UINT message, int count, DWORD timeoutMs) {
    const size_t from = entries_.size();
    const DWORD start = GetTickCount();
    auto seen = [&] {
        int n = 0;
        for (size_t i = from; i < entries_.size(); ++i)
            if (entries_[i].message == message && !(entries_[i].flags & kLook)) ++n;
        return n;
    };
    while (seen() < count) {
        const DWORD spent = GetTickCount() - start;
        if (spent >= timeoutMs) return false;
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs - spent, QS_ALLINPUT);
            continue;
        }
        const bool watched = names_.count(msg.hwnd) != 0;
        Add(msg.hwnd, msg.message, kPosted, msg.wParam, msg.lParam);
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (watched) Probe();
    }
    return true;
}

// An expectation shows only what it checks: a WM_SIZE expectation with no window and no param
// flags prints "WM_SIZE sent". A logged entry shows its window name (or "?") and both params.
std::string Log::Describe(const Message& m, bool expectation) const {
    std::ostringstream out;
    if (m.flags & kLook) {
        out << "look";
        if (!expectation || (m.flags & kWParam)) out << " = " << static_cast<int>(m.wParam);
        else out << " changes";
        if (expectation && (m.flags & kOptional)) out << " (optional)";
        return out.str();
    }
    if (m.window || !expectation) {
        const auto name = names_.find(m.window);
        out << (name != names_.end() ? name->second : "?") << " ";
    }
    out << MessageName(m.message);
    const bool showW = !expectation || (m.flags & kWParam), showL = !expectation || (m.flags & kLParam);
    if (showW || showL) {
        out << "(";
        if (showW) out << "0x" << std::hex << m.wParam;
        if (showW && showL) out << ", ";
        if (showL) out << "0x" << std::hex << m.lParam;
        out << std::dec << ")";
    }
    out << ((m.flags & kSent) ? " sent" : (m.flags & kPosted) ? " posted" : (m.flags & kPassedOn) ? " passed on" : "");
    if (expectation && (m.flags & kOptional)) out << " (optional)";
    if (expectation && (m.flags & kRepeat)) out << " (repeats)";
    return out.str();
}

// Matching is greedy, with no backtracking. For expected [A repeat, B] and log [A, A, B], A
// consumes two entries; at B, A fails, but it has matched, so it is skipped; B then consumes the
// last entry. An optional entry that matches is consumed, even if a later expectation needed that
// entry.
testing::AssertionResult Log::Matches(const std::vector<Message>& expected) const {
    size_t e = 0, l = 0;
    bool matchedHere = false;  // the current expectation has matched at least once
    std::string difference;
    while (e < expected.size()) {
        const Message& want = expected[e];
        if (l < entries_.size() && message_sequence::Matches(want, entries_[l])) {
            ++l;
            if (want.flags & kRepeat) {
                matchedHere = true;
            } else {
                ++e;
                matchedHere = false;
            }
            continue;
        }
        // A repeat that never matched is not skipped here and fails unless it is also optional.
        if ((want.flags & kOptional) || ((want.flags & kRepeat) && matchedHere)) {
            ++e;
            matchedHere = false;
            continue;
        }
        difference = "expected entry " + std::to_string(e + 1) + " (" + Describe(want, true) + ") " +
                     (l < entries_.size() ? "but logged entry " + std::to_string(l + 1) + " is " +
                                                Describe(entries_[l], false)
                                          : "but the log ended");
        break;
    }
    // Every expectation was met, but unmatched log entries remain.
    if (difference.empty() && l < entries_.size())
        difference = "logged entry " + std::to_string(l + 1) + " (" + Describe(entries_[l], false) +
                     ") was not expected";
    if (difference.empty()) return testing::AssertionSuccess();

    // The failure lists both sequences in full, numbered from 1 like the difference line.
    std::ostringstream out;
    out << difference << "\n  expected:\n";
    for (size_t i = 0; i < expected.size(); ++i) out << "    " << i + 1 << ". " << Describe(expected[i], true) << "\n";
    out << "  logged:\n";
    for (size_t i = 0; i < entries_.size(); ++i) out << "    " << i + 1 << ". " << Describe(entries_[i], false) << "\n";
    return testing::AssertionFailure() << out.str();
}

}  // namespace message_sequence
