#pragma once
// Message-sequence checks: record, in order, the messages some windows
// receive and check them against an expected sequence, with optional and
// repeated entries and a failure message that shows both lists side by side.
//
// Three sources feed one log, so their order is the order things happened:
// - messages sent to a watched window (a WH_CALLWNDPROC hook on this
//   thread, so a message is logged before any procedure of the window sees
//   it);
// - messages a watched window takes from its queue, while the log pumps
//   (`Pump`, `PumpUntil`);
// - messages that reach the procedure a window had before something
//   subclassed it (`RecordPassedOn`, installed before the subclassing), so
//   a test can see what a subclass passes on and when.
// A probe the test gives can turn the window's picture into a number; it
// runs after every logged message has been handled, and each change of its
// reading is logged as a "look" entry between the messages.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace message_sequence {

enum Flags : unsigned {
    kSent = 0x001,      // sent to the window
    kPosted = 0x002,    // taken from the queue and dispatched
    kPassedOn = 0x004,  // reached the window's earlier procedure
    kLook = 0x008,      // the probe's reading changed to wParam
    kWParam = 0x010,    // expectation: wParam must match
    kLParam = 0x020,    // expectation: lParam must match
    kOptional = 0x040,  // expectation: may be missing
    kRepeat = 0x080,    // expectation: may come again right after itself
};

// One entry of a log or of an expected sequence. In an expectation a null
// `window` matches any watched window.
struct Message {
    UINT message = 0;
    unsigned flags = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HWND window = nullptr;
};

// An expected change of the probe's reading; without a value, any change.
Message Look(std::optional<int> value = std::nullopt);

class Log {
public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Logs the messages of `window`, shown as `name` in failure output.
    void Watch(HWND window, const std::string& name);
    // Watches `window` and subclasses it now, so that what later reaches its
    // current procedure is logged as passed on. Call it before the code
    // under test subclasses the window.
    void RecordPassedOn(HWND window, const std::string& name);
    // Logs only these messages, each in the kinds its flags name (kSent,
    // kPosted, kPassedOn; none named: every kind) and to its window (none
    // named: every watched window). Look entries are always logged.
    void Only(std::initializer_list<Message> wanted);
    // Reads the picture; nullopt when there is nothing to read. Its reading
    // now is the starting point and is not logged.
    void SetProbe(std::function<std::optional<int>()> probe);

    // Dispatches what is queued for this thread, for `ms` milliseconds.
    void Pump(DWORD ms);
    // Dispatches until `count` entries of `message` were logged by this
    // call, or `timeoutMs` passed; true when they were.
    bool PumpUntil(UINT message, int count, DWORD timeoutMs);

    void Clear();
    const std::vector<Message>& Entries() const { return entries_; }
    // The readings of the look entries, in order.
    std::vector<int> Looks() const;

    // The log against `expected`: entries must come in order, each matched
    // entry consumes one logged entry, nothing may be left over.
    testing::AssertionResult Matches(const std::vector<Message>& expected) const;

private:
    static LRESULT CALLBACK CallHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ReturnHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PassedOnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool Wanted(HWND window, UINT message, unsigned kind) const;
    void Add(HWND window, UINT message, unsigned flags, WPARAM wParam, LPARAM lParam);
    void Probe();
    std::string Describe(const Message& m, bool expectation) const;

    HHOOK callHook_ = nullptr;
    HHOOK returnHook_ = nullptr;
    std::map<HWND, std::string> names_;
    std::vector<Message> only_;
    std::function<std::optional<int>()> probe_;
    std::optional<int> lastLook_;
    std::vector<Message> entries_;
};

// Wine-style shorthand: EXPECT_SEQUENCE(log, expected) << "context";
#define EXPECT_SEQUENCE(log, expected) EXPECT_TRUE((log).Matches(expected))

}  // namespace message_sequence
