#include "skin/core/prop_cache.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// The engine's names are short; a longer name is not kept and always read
// from the window.
constexpr std::size_t kLongestName = 15;

struct KnownProp {
    char name[kLongestName + 1];
    std::intptr_t value;
};

bool Keepable(const char* name) { return name && std::strlen(name) <= kLongestName; }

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

const KnownProp* FindIn(const std::vector<KnownProp>& props, const char* name) {
    for (const KnownProp& p : props)
        if (std::strcmp(p.name, name) == 0) return &p;
    return nullptr;
}

// Notes `value` as the window's `name`, replacing an earlier copy.
void Note(HWND window, const char* name, std::intptr_t value) {
    PropCopies& c = Copies();
    std::lock_guard<SpinLock> hold(c.lock);
    std::vector<KnownProp>& props = c.windows[window];
    if (auto* known = const_cast<KnownProp*>(FindIn(props, name))) known->value = value;
    else {
        KnownProp added{};
        std::strcpy(added.name, name);
        added.value = value;
        props.push_back(added);
    }
}

}  // namespace

std::intptr_t ReadWindowProp(HWND window, const char* name) {
    if (!window) return 0;
    if (!Keepable(name)) return reinterpret_cast<std::intptr_t>(GetPropA(window, name));
    bool found = false;
    std::intptr_t value = 0;
    {
        PropCopies& c = Copies();
        std::lock_guard<SpinLock> hold(c.lock);
        if (auto it = c.windows.find(window); it != c.windows.end()) {
            if (const KnownProp* known = FindIn(it->second, name)) {
                found = true;
                value = known->value;
            }
        }
    }
    if (found) return value;
    // Not a window: nothing to keep for it.
    if (!IsWindow(window)) return 0;
    value = reinterpret_cast<std::intptr_t>(GetPropA(window, name));
    Note(window, name, value);
    return value;
}

void WriteWindowProp(HWND window, const char* name, std::intptr_t value) {
    if (!window) return;
    // The copy follows only what the window really took.
    if (SetPropA(window, name, reinterpret_cast<HANDLE>(value)) && Keepable(name)) Note(window, name, value);
}

std::intptr_t TakeWindowProp(HWND window, const char* name) {
    if (!window) return 0;
    const auto value = reinterpret_cast<std::intptr_t>(RemovePropA(window, name));
    if (IsWindow(window) && Keepable(name)) Note(window, name, 0);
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
