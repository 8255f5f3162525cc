// The tool's main window, decorated by the skin in the order the tool sets
// it up: background, control options, the skin itself, then the caption.
#include <gtest/gtest.h>

#include <windows.h>

#include "app/caption.h"
#include "app/main_window.h"
#include "tests/skin/skin_test_support.h"

using namespace skin_test;

namespace {

class MainWindowDecoration : public testing::Test {
protected:
    void SetUp() override {
        StartSkin();
        ::Skin->SetBackground("", {}, 0x808080, std::nullopt, std::nullopt);
    }
    void TearDown() override {
        for (HWND w : windows_) DestroyTestWindow(w);
        Pump();
    }
    std::vector<HWND> windows_;
};

TEST_F(MainWindowDecoration, TheMainWindowIsDecoratedInOrder) {
    HWND main = CreateMainWindow(GetModuleHandleA(nullptr));
    ASSERT_NE(main, nullptr);
    windows_.push_back(main);
    const std::int32_t position = FindSkinnedWindow(main);
    ASSERT_GE(position, 1);
    const SkinnedWindow& w = Record(position);
    EXPECT_EQ(w.hasCaption, 1);
    EXPECT_EQ(w.resizable, 0);
    EXPECT_EQ(w.captionHeight, 25);
    EXPECT_EQ(w.statusBarHeight, 0);
    EXPECT_EQ(ControlAlpha, 50);
    EXPECT_EQ(ControlsTranslucent, 1);
    EXPECT_EQ(SkinControls, 1);
    EXPECT_EQ(ThemeColour, 0xDDCA22u);
    EXPECT_EQ(BackgroundMode, 3);
    EXPECT_FALSE(BackgroundImage.empty());
    EXPECT_EQ(w.CaptionButtons.Count(), 2);  // minimise and close
    char text[128] = {};
    GetWindowTextA(main, text, sizeof text);
    EXPECT_EQ(std::string(text), DescrambleCaption(StoredCaption, ""));
    EXPECT_FALSE(std::string(text).empty());
}

}  // namespace
