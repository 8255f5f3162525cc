// No exception leaves the engine. This test program replaces the global
// allocator with one that can be told to fail after a number of
// allocations, then skins windows, paints them and calls operations while it
// fails: every call must come back (an operation with its failure answer, a
// message handled as if the window were not skinned), the process must go
// on, and once allocations work again the window must work again.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "tests/skin/skin_test_support.h"

namespace {

// Allocations that still succeed; negative: all of them.
std::atomic<long> allocationsLeft{-1};

// Fails every allocation after the next `count` while it lives.
class FailingAllocations {
public:
    explicit FailingAllocations(long count) { allocationsLeft = count; }
    ~FailingAllocations() { allocationsLeft = -1; }
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};

}  // namespace

void* operator new(std::size_t size) {
    long left = allocationsLeft.load();
    while (left >= 0) {
        if (left == 0) throw std::bad_alloc();
        if (allocationsLeft.compare_exchange_weak(left, left - 1)) break;
    }
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

using namespace skin_test;

namespace {

void Handle() {}

constexpr long kFailAfter[] = {0, 1, 2, 3, 5, 8, 13, 21, 40, 80, 160, 320, 640, 1280};

// The program's own procedure allocates nothing: what fails is the engine.
LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class ExceptionBoundary : public testing::Test {
protected:
    void SetUp() override {
        StartSkin();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = PlainProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.lpszClassName = "ExceptionBoundaryWindow";
        RegisterClassA(&windowClass);
    }
    // A shown skinned window with a control of a few families.
    HWND MakeWindow() {
        HWND window = CreateWindowExA(0, "ExceptionBoundaryWindow", "boundary", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                                      100, 100, 320, 240, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ShowWindow(window, SW_SHOWNOACTIVATE);
        for (const char* cls : {"Button", "Edit", "ListBox"})
            CreateWindowExA(0, cls, "x", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 40, 90, 30, window, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
        CreateWindowExA(0, "Button", "check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 120, 40, 90, 20, window,
                        nullptr, GetModuleHandleA(nullptr), nullptr);
        return window;
    }
    // The window composes its picture and paints again.
    static bool Paints(HWND window) {
        const std::int32_t position = FindSkinnedWindow(window);
        if (position < 1) return false;
        Record(position).backgroundDirty = 1;
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        return Record(position).backgroundDirty == 0 && Record(position).windowBuffer != nullptr;
    }
};

}  // namespace

TEST_F(ExceptionBoundary, SkinningThatRunsOutOfMemoryEndsTheCallOnly) {
    for (long count : kFailAfter) {
        SCOPED_TRACE("allocations that succeed: " + std::to_string(count));
        HWND window = MakeWindow();
        {
            FailingAllocations failing(count);
            ::Skin->SkinWindow(window, std::nullopt, 1, 1, 1, 1, 1, 1, 20, std::nullopt, ByteSet{}, std::nullopt);
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            Pump();
        }
        EXPECT_TRUE(IsWindow(window));
        DestroyWindow(window);
        Pump();
    }
    HWND window = MakeWindow();
    ASSERT_GE(AttachSkin(window), 1);
    EXPECT_TRUE(Paints(window)) << "skinning works again";
    DestroyWindow(window);
}

TEST_F(ExceptionBoundary, MessagesThatRunOutOfMemoryAreHandledAsUnskinned) {
    HWND window = MakeWindow();
    ASSERT_GE(AttachSkin(window), 1);
    HWND button = GetWindow(window, GW_CHILD);
    for (long count : kFailAfter) {
        SCOPED_TRACE("allocations that succeed: " + std::to_string(count));
        {
            FailingAllocations failing(count);
            Record(FindSkinnedWindow(window)).backgroundDirty = 1;
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            SendMessageA(button, WM_MOUSEMOVE, 0, Point(5, 5));
            SendMessageA(window, WM_MOUSEMOVE, 0, Point(300, 10));
            SetWindowPos(window, nullptr, 0, 0, 330 + static_cast<int>(count % 7), 250, SWP_NOMOVE | SWP_NOZORDER);
            SetWindowTextA(window, "a new title");
            Pump();
        }
        EXPECT_TRUE(IsWindow(window));
        EXPECT_TRUE(Paints(window)) << "the window paints again";
    }
    DestroyWindow(window);
}

TEST_F(ExceptionBoundary, OperationsThatRunOutOfMemoryGiveTheirFailureAnswer) {
    HWND window = MakeWindow();
    const std::int32_t position = AttachSkin(window);
    ASSERT_GE(position, 1);
    HWND button = GetWindow(window, GW_CHILD);
    const ByteSet picture = SolidPng(16, 16, 0xFF2060A0);
    const int captionButtons = Record(position).CaptionButtons.Count();
    std::int32_t added = -1, background = -1, imageButton = -1, item = -1;
    OptBytes icon = picture;  // the program's own copy, made while it can be, and moved in
    {
        FailingAllocations failing(0);
        added = ::Skin->AddCaptionButton(window, picture, "extra", Handle);
        background = ::Skin->SetWindowBackground(window, picture, 2);
        imageButton = ::Skin->MakeImageButton(button, picture, 1, "tip");
        item = ::Skin->SetStatusBarItem(window, 1, "text", std::move(icon), std::nullopt);
        ::Skin->SetBackground("", picture, std::nullopt, std::nullopt, 2);
        ::Skin->PaintWindow(position, std::nullopt);
    }
    EXPECT_EQ(added, 0);
    EXPECT_EQ(background, 0);
    EXPECT_EQ(imageButton, 0);
    EXPECT_EQ(item, 0);
    EXPECT_EQ(Record(position).CaptionButtons.Count(), captionButtons);
    EXPECT_TRUE(Paints(window));
    // And with memory again, the same calls are taken.
    EXPECT_GE(::Skin->AddCaptionButton(window, picture, "extra", Handle), 1);
    EXPECT_EQ(::Skin->SetWindowBackground(window, picture, 2), 1);
    EXPECT_TRUE(Paints(window));
    DestroyWindow(window);
}
