#include "skin/core/prop_cache.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// The engine's names are short; a longer name is not kept and always read
// from the window.
constexpr std::size_t kLongestName = 15;

// A name as the copy keeps it: zero-padded to its full width, so two names
// compare as two fixed-size blocks, without a call out per comparison (the
// painters read properties many times a paint).
struct PropName {
    char text[kLongestName + 1] = {};
    bool operator==(const PropName& other) const { return std::memcmp(text, other.text, sizeof text) == 0; }
};

struct KnownProp {
    PropName name;
    std::intptr_t value;
};

// The padded form of `name`; false when it is too long to keep.
bool PadName(const char* name, PropName& padded) {
    if (!name) return false;
    for (std::size_t i = 0; i <= kLongestName; ++i) {
        padded.text[i] = name[i];
        if (name[i] == '\0') return true;
    }
    return false;
}

// A few instructions under the lock, never a call out: a spin lock costs
// less than a system lock, which may ask the kernel on every release.
class SpinLock {
public:
    void lock() {
        while (held_.test_and_set(std::memory_order_acquire)) YieldProcessor();
    }
    void unlock() { held_.clear(std::memory_order_release); }

private:
    std::atomic_flag held_ = ATOMIC_FLAG_INIT;
};

struct PropCopies {
    SpinLock lock;
    std::unordered_map<HWND, std::vector<KnownProp>> windows;
};

PropCopies& Copies() {
    static PropCopies copies;
    return copies;
}

const KnownProp* FindIn(const std::vector<KnownProp>& props, const PropName& name) {
    for (const KnownProp& p : props)
        if (p.name == name) return &p;
    return nullptr;
}

// Notes `value` as the window's `name`, replacing an earlier copy.
void Note(HWND window, const PropName& name, std::intptr_t value) {
    PropCopies& c = Copies();
    std::lock_guard<SpinLock> hold(c.lock);
    std::vector<KnownProp>& props = c.windows[window];
    if (auto* known = const_cast<KnownProp*>(FindIn(props, name))) known->value = value;
    else props.push_back(KnownProp{name, value});
}

// The kept copy of the window's `name`, when there is one.
std::optional<std::intptr_t> KnownValue(HWND window, const PropName& name) {
    PropCopies& c = Copies();
    std::lock_guard<SpinLock> hold(c.lock);
    if (auto it = c.windows.find(window); it != c.windows.end())
        if (const KnownProp* known = FindIn(it->second, name)) return known->value;
    return std::nullopt;
}

}  // namespace

std::intptr_t ReadWindowProp(HWND window, const char* name) {
    if (!window) return 0;
    PropName padded;
    if (!PadName(name, padded)) return reinterpret_cast<std::intptr_t>(GetPropA(window, name));
    if (const std::optional<std::intptr_t> known = KnownValue(window, padded)) return *known;
    // Not a window: nothing to keep for it.
    if (!IsWindow(window)) return 0;
    const auto value = reinterpret_cast<std::intptr_t>(GetPropA(window, name));
    Note(window, padded, value);
    return value;
}

void WriteWindowProp(HWND window, const char* name, std::intptr_t value) {
    if (!window) return;
    PropName padded;
    const bool kept = PadName(name, padded);
    // The same value again (a colour reply notes its brush on every paint)
    // needs no trip to the window manager.
    if (kept && KnownValue(window, padded) == value) return;
    // The copy follows only what the window really took.
    if (SetPropA(window, name, reinterpret_cast<HANDLE>(value)) && kept) Note(window, padded, value);
}

std::intptr_t TakeWindowProp(HWND window, const char* name) {
    if (!window) return 0;
    const auto value = reinterpret_cast<std::intptr_t>(RemovePropA(window, name));
    PropName padded;
    if (IsWindow(window) && PadName(name, padded)) Note(window, padded, 0);
    return value;
}

void ForgetWindowProps(HWND window) {
    PropCopies& c = Copies();
    std::lock_guard<SpinLock> hold(c.lock);
    c.windows.erase(window);
}

void ForgetAllWindowProps() {
    PropCopies& c = Copies();
    std::lock_guard<SpinLock> hold(c.lock);
    c.windows.clear();
}

std::size_t WindowPropCopies() {
    PropCopies& c = Copies();
    std::lock_guard<SpinLock> hold(c.lock);
    const std::size_t count = c.windows.size();
    return count;
}
