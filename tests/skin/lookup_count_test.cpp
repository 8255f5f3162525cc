// A colour reply and a control's paint find where the control stands once:
// the registry of skinned windows and the steps that place a control in its
// window's picture are counted over exactly one reply or one paint, on the
// window and inside containers, and held to what one resolution takes.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

#include "skin/core/lookup_counts.h"
#include "tests/skin/translucency_fixture.h"

using namespace translucency_test;

namespace {

class LookupCountsTest : public TranslucentWindow {
protected:
    // Where the control of each case stands.
    enum Place { kOnWindow, kInGroupBox, kInNestedContainers };

    HWND ParentFor(Place place) {
        if (place == kOnWindow) return window_;
        HWND box = Child(window_, "BUTTON", BS_GROUPBOX, 10, 30, 330, 210, "Box");
        if (place == kInGroupBox) return box;
        return Child(box, "Static", 0, 10, 20, 300, 180);
    }
    void MakeContainers(Place place, HWND parent) {
        if (place == kOnWindow) return;
        if (place == kInNestedContainers) {
            ::Skin->MakeContainerTranslucent(GetParent(parent), std::nullopt, RGB(0, 0, 255), 40, std::nullopt);
        }
        ::Skin->MakeContainerTranslucent(parent, std::nullopt, RGB(255, 0, 0), 60, std::nullopt);
    }
    static const char* Name(Place place) {
        return place == kOnWindow ? "on the window" : place == kInGroupBox ? "in a group box" : "in nested containers";
    }
};

// The counts go to the output as well: they are the figures to compare
// when a path changes.
void Report(const char* what, const char* where, const LookupCounts& counted) {
    std::printf("%s %s: %u registry lookups, %u place steps, %u places found\n", what, where, counted.registry,
                counted.placeSteps, counted.places);
}

}  // namespace

TEST_F(LookupCountsTest, OneColourReplyResolvesTheLabelsPlaceOnce) {
    for (Place place : {kOnWindow, kInGroupBox, kInNestedContainers}) {
        SCOPED_TRACE(Name(place));
        HWND parent = ParentFor(place);
        HWND label = Child(parent, "Static", 0, 20, 40, 120, 20, "label");
        Attach();
        MakeContainers(place, parent);
        ControlsTranslucent = 1;
        ::Skin->PaintWindow(position_, std::nullopt);
        HDC dc = GetDC(label);
        EngineLookups = {};
        const auto brush = reinterpret_cast<HGDIOBJ>(
            SendMessageA(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
        const LookupCounts counted = EngineLookups;
        ReleaseDC(label, dc);
        EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH)) << "the reply is the picture's pattern";
        Report("colour reply", Name(place), counted);
        EXPECT_EQ(counted.places, 1u);
        EXPECT_LE(counted.registry, 6u);
        EXPECT_LE(counted.placeSteps, 6u);
        TearDown();
        SetUp();
    }
}

TEST_F(LookupCountsTest, OneButtonPaintResolvesItsPlaceOnce) {
    struct Case {
        const char* what;
        DWORD style;
    };
    // A push button is drawn through WM_DRAWITEM to its window, a check box
    // paints itself.
    for (const Case& c : {Case{"push-button paint", BS_PUSHBUTTON}, Case{"check-box paint", BS_AUTOCHECKBOX}}) {
        for (Place place : {kOnWindow, kInGroupBox, kInNestedContainers}) {
            SCOPED_TRACE(testing::Message() << c.what << " " << Name(place));
            HWND parent = ParentFor(place);
            HWND button = Child(parent, "BUTTON", c.style, 20, 40, 120, 30, "Push");
            Attach();
            MakeContainers(place, parent);
            ::Skin->PaintWindow(position_, std::nullopt);
            Repaint(button);
            InvalidateRect(button, nullptr, TRUE);
            EngineLookups = {};
            UpdateWindow(button);
            const LookupCounts counted = EngineLookups;
            Report(c.what, Name(place), counted);
            EXPECT_EQ(counted.places, 1u) << "the paint went through the skin, which found the button's place once";
            EXPECT_LE(counted.registry, 14u);
            EXPECT_LE(counted.placeSteps, 5u);
            TearDown();
            SetUp();
        }
    }
}
