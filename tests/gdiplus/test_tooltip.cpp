// The tooltip wrapper: the window it creates and the tool records it sends.

#include "gdiplus/tooltip.h"
#include "tests/support/fixtures.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// One tool message as the tooltip window received it.
struct SentTool {
    UINT message;
    WPARAM wParam;
    TTTOOLINFOW record;
    // Holds a copy of the text, not its pointer: the tests read it after the wrapper's call has
    // returned and its string may be gone.
    std::wstring text;  // copied while the caller's text was still alive
};

// These are globals because a window procedure gets no context pointer. SetUp clears `sent` before
// each test.
std::vector<SentTool> sent;
// The tooltip's own procedure, returned when CreateRecorded subclasses the window. RecordingProc
// forwards to it.
WNDPROC tooltipProc = nullptr;

// Records the four tool messages and forwards every message unchanged, so the tooltip keeps
// working and queries like TTM_GETTOOLCOUNT still answer.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TTM_ADDTOOLW:
        case TTM_DELTOOLW:
        case TTM_NEWTOOLRECTW:
        case TTM_UPDATETIPTEXTW: {
            SentTool tool{message, wParam, {}, {}};
            // Copies only the version-1 part of the record, the size the wrapper sends, so no
            // bytes past the caller's struct are read.
            std::memcpy(&tool.record, reinterpret_cast<const void*>(lParam), TTTOOLINFOW_V1_SIZE);
            const wchar_t* text = tool.record.lpszText;
            // LPSTR_TEXTCALLBACKW is a marker, not a readable string, so it is never copied.
            if (text && text != LPSTR_TEXTCALLBACKW) tool.text = text;
            sent.push_back(tool);
            break;
        }
    }
    return CallWindowProcW(tooltipProc, window, message, wParam, lParam);
}

class GdipToolTip : public testing::Test {
protected:
    void SetUp() override {
        owner = test_support::CreateTestWindow();
        ASSERT_NE(owner, nullptr);
        sent.clear();
    }
    void TearDown() override { DestroyWindow(owner); }

    // Subclasses only after Create, so just the messages sent by later wrapper calls are recorded.
    HWND CreateRecorded(ToolTip& tip) {
        HWND window = tip.Create(owner);
        tooltipProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc)));
        return window;
    }

    HWND owner = nullptr;
};

TEST_F(GdipToolTip, CreateMakesAlwaysTipOrBalloonWindows) {
    struct Case {
        std::optional<bool> balloon;
        LONG style;
    };
    // Covers three cases: no balloon argument, an explicit false and true. Only a true value adds
    // TTS_BALLOON.
    for (const Case c : {Case{{}, TTS_ALWAYSTIP}, Case{false, TTS_ALWAYSTIP}, Case{true, TTS_ALWAYSTIP | TTS_BALLOON}}) {
        ToolTip tip;
        EXPECT_EQ(tip.GetHwnd(), nullptr);
        HWND window = tip.Create(owner, c.balloon);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(tip.GetHwnd(), window);
        char cls[64] = {};
        GetClassNameA(window, cls, sizeof cls);
        EXPECT_STREQ(cls, TOOLTIPS_CLASSA);
        // A Unicode window shows every tip's characters on any code page.
        EXPECT_TRUE(IsWindowUnicode(window));
        // Masks the two style bits, because the window carries other styles too.
        EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & (TTS_ALWAYSTIP | TTS_BALLOON), c.style);
        DestroyWindow(window);
    }
}

TEST_F(GdipToolTip, ToolRecordsCarryOwnerIdRectangleAndText) {
    ToolTip tip;
    HWND window = CreateRecorded(tip);
    ASSERT_NE(window, nullptr);

    const RECT area{2, 3, 40, 20};
    // Non-ASCII text checks that the characters arrive intact through the wide message.
    tip.AddTool(area, "first tip 提示 €", 1);
    EXPECT_EQ(SendMessageA(window, TTM_GETTOOLCOUNT, 0, 0), 1);
    tip.UpdateTipText(1, "second tip");
    wchar_t shown[64] = {};
    TTTOOLINFOW query{};
    query.cbSize = TTTOOLINFOW_V1_SIZE;
    query.hwnd = owner;
    query.uId = 1;
    query.lpszText = shown;
    // TTM_GETTEXTW is not recorded, so the four-message count below is unaffected by this query.
    SendMessageW(window, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&query));
    EXPECT_STREQ(shown, L"second tip");
    tip.NewToolRect(1, RECT{5, 6, 50, 30});
    tip.DelTool(1);
    EXPECT_EQ(SendMessageA(window, TTM_GETTOOLCOUNT, 0, 0), 0);

    // Add, update, new rectangle and delete must arrive in call order as exactly four records.
    ASSERT_EQ(sent.size(), 4u);
    for (const SentTool& s : sent) {
        EXPECT_EQ(s.wParam, 0u);
        EXPECT_EQ(s.record.cbSize, 40u);
        EXPECT_EQ(s.record.uFlags, static_cast<UINT>(TTF_SUBCLASS));
        EXPECT_EQ(s.record.hwnd, owner);
        EXPECT_EQ(s.record.uId, 1u);
        EXPECT_EQ(s.record.hinst, nullptr);
    }
    const SentTool& add = sent[0];
    const SentTool& update = sent[1];
    const SentTool& move = sent[2];
    const SentTool& del = sent[3];
    EXPECT_EQ(add.message, static_cast<UINT>(TTM_ADDTOOLW));
    EXPECT_TRUE(EqualRect(&add.record.rect, &area));
    EXPECT_EQ(add.text, L"first tip 提示 €");

    // The update differs from the add only in its zero rectangle and its text.
    const RECT none{};
    EXPECT_EQ(update.message, static_cast<UINT>(TTM_UPDATETIPTEXTW));
    EXPECT_TRUE(EqualRect(&update.record.rect, &none));
    EXPECT_EQ(update.text, L"second tip");

    const RECT moved{5, 6, 50, 30};
    EXPECT_EQ(move.message, static_cast<UINT>(TTM_NEWTOOLRECTW));
    EXPECT_TRUE(EqualRect(&move.record.rect, &moved));
    // Only add and update carry text; the rectangle and delete records leave lpszText null.
    EXPECT_EQ(move.record.lpszText, nullptr);

    EXPECT_EQ(del.message, static_cast<UINT>(TTM_DELTOOLW));
    EXPECT_TRUE(EqualRect(&del.record.rect, &none));
    EXPECT_EQ(del.record.lpszText, nullptr);
    DestroyWindow(window);
}

TEST_F(GdipToolTip, CallbackToolsAndColours) {
    ToolTip tip;
    HWND window = CreateRecorded(tip);
    tip.AddCallbackTool(RECT{0, 0, 10, 10}, 7);
    ASSERT_EQ(sent.size(), 1u);
    // A callback tool sends the marker in place of text, and the tip asks its owner for the text
    // when shown.
    EXPECT_EQ(sent[0].record.lpszText, LPSTR_TEXTCALLBACKW);
    EXPECT_EQ(sent[0].record.uId, 7u);

    tip.SetTipBkColor(RGB(10, 20, 30));
    EXPECT_EQ(SendMessageA(window, TTM_GETTIPBKCOLOR, 0, 0), static_cast<LRESULT>(RGB(10, 20, 30)));
    tip.SetMaxTipWidth(150);
    // SetMaxTipWidth returns the previous width, so the second call reports the first call's 150.
    EXPECT_EQ(tip.SetMaxTipWidth(200), 150);
    DestroyWindow(window);
}

}  // namespace

// A tip the system would lay across its tool goes just below the tool (or
// above it where the work area ends below); a tip clear of the tool stays
// where the system put it.
TEST_F(GdipToolTip, KeepClearOfMovesATipOffItsToolOnly) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT work = monitor.rcWork;
    constexpr int kToolW = 96, kToolH = 62, kTipW = 140, kTipH = 19;
    struct Case {
        const char* name;
        int ownerTop;     // screen y of the owner window
        int tipDy;        // the system's tip, from the tool's top
        int expectedDy;   // where it ends, from the tool's top
    };
    // Places the owner low enough that a tip 2 pixels below the tool would run past the work
    // area's end.
    const int nearBottom = work.bottom - 40 - kToolH - 5;  // the tool ends 5 pixels above the work area's end
    // The tool spans 62 pixels from its top. A tip at 35 overlaps it and moves to 64, 2 pixels
    // below the tool. A tip at 72 is already clear and stays. With no room below, the tip ends 2
    // pixels above the tool, so its top is at -21.
    const Case cases[] = {
        {"across the caption", 100, 35, kToolH + 2},
        {"clear below the tool", 100, kToolH + 10, kToolH + 10},
        {"across, no room below", nearBottom, 35, -2 - kTipH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindowPos(owner, nullptr, 100, c.ownerTop, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        HWND tool = test_support::CreateChild(owner, "BUTTON", WS_VISIBLE | BS_PUSHBUTTON, 10, 40, kToolW, kToolH, "上传");
        ASSERT_NE(tool, nullptr);
        ToolTip tip;
        HWND tipWindow = tip.Create(tool);
        ASSERT_NE(tipWindow, nullptr);
        // KeepClearOf is set up before the move below, which stands in for the system placing the
        // tip, so the adjustment must happen as the window moves.
        tip.KeepClearOf(tool);
        RECT toolRect{};
        GetWindowRect(tool, &toolRect);
        SetWindowPos(tipWindow, HWND_TOPMOST, toolRect.left + 40, toolRect.top + c.tipDy, kTipW, kTipH,
                     SWP_SHOWWINDOW | SWP_NOACTIVATE);
        RECT tipRect{};
        GetWindowRect(tipWindow, &tipRect);
        EXPECT_EQ(tipRect.top - toolRect.top, c.expectedDy);
        EXPECT_EQ(tipRect.left, toolRect.left + 40) << "only the height changes";
        DestroyWindow(tipWindow);
        DestroyWindow(tool);
    }
}
