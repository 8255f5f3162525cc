// The owning handle types give back exactly what they hold, once, and the
// selected-object guard restores the DC's previous object.
#include <gtest/gtest.h>

#include <windows.h>

#include "skin/core/gdi_handles.h"

namespace {

// GetObjectType returns 0 for a handle that is no longer a GDI object, so a deleted bitmap reads
// as not live.
bool IsLiveObject(HGDIOBJ object) { return GetObjectType(object) != 0; }

TEST(GdiHandles, OwnersDeleteOnScopeExitAndMovesHandOver) {
    HBITMAP raw = CreateCompatibleBitmap(GetDC(nullptr), 4, 4);
    ASSERT_TRUE(IsLiveObject(raw));
    {
        UniqueBitmap first(raw);
        UniqueBitmap second(std::move(first));
        // The moved-from owner is empty, and the destination holds the very same handle.
        EXPECT_FALSE(first);
        EXPECT_EQ(second.get(), raw);
        EXPECT_TRUE(IsLiveObject(raw)) << "a move deletes nothing";
    }
    EXPECT_FALSE(IsLiveObject(raw)) << "deleted when the last owner went";

    HBRUSH kept = nullptr;
    {
        UniqueBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
        // release() gives up ownership, so leaving the scope does not delete the brush; the caller
        // then deletes it.
        kept = brush.release();
    }
    EXPECT_TRUE(IsLiveObject(kept)) << "a released handle is the caller's";
    DeleteObject(kept);
}

TEST(GdiHandles, SelectedObjectPutsThePreviousObjectBack) {
    MemoryDc dc(CreateCompatibleDC(nullptr));
    UniqueBitmap bitmap(CreateCompatibleBitmap(GetDC(nullptr), 4, 4));
    // This is the DC's initial bitmap, which the guard must put back.
    HGDIOBJ original = GetCurrentObject(dc.get(), OBJ_BITMAP);
    {
        // The guard's constructor selects the bitmap, and its destructor selects the previous
        // object back.
        SelectedObject selected(dc.get(), bitmap.get());
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), bitmap.get());
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), original);
}

TEST(GdiHandles, WindowDcIsReleasedToItsWindow) {
    HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    HDC seen = nullptr;
    {
        WindowDc dc(window);
        seen = dc.get();
        EXPECT_EQ(WindowFromDC(seen), window);
    }
    // A released common DC no longer belongs to the window.
    EXPECT_NE(WindowFromDC(seen), window);
    DestroyWindow(window);
}

}  // namespace
