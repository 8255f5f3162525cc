#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/block_lists.h"
#include "app/hosts.h"
#include "app/main_window.h"
#include "tests/app/hosts_texts.h"
#include "tests/support/fixtures.h"

using test_support::Bytes;
using test_support::ReadFileBytes;
using test_support::ScratchDir;
using test_support::WriteFileBytes;

namespace {

const std::string kCrLf = "\r\n";

// File operations that refuse, and count, every change: undo must write
// nothing when there is nothing of the tool's.
struct CountingOps {
    int changes = 0;
    HostsFileOps ops = RealHostsFileOps();
    CountingOps() {
        // Each operation counts itself and then reports access denied, so an attempted write both
        // shows in changes and does not touch the file.
        ops.writeNew = [this](const std::string&, const ByteSet&) -> DWORD { return ++changes, ERROR_ACCESS_DENIED; };
        ops.write = [this](const std::string&, const ByteSet&) -> DWORD { return ++changes, ERROR_ACCESS_DENIED; };
        ops.move = [this](const std::string&, const std::string&) -> DWORD { return ++changes, ERROR_ACCESS_DENIED; };
        ops.moveNew = [this](const std::string&, const std::string&) -> DWORD { return ++changes, ERROR_ACCESS_DENIED; };
    }
};

// Each case names its scratch directory, gives the hosts text before the undo and the expected
// text after it.
struct UndoCase {
    const char* name;
    std::optional<std::string> backup;  // hosts.bak, when there is one
    std::string before;
    std::optional<std::string> after;   // none: nothing of the tool's, nothing written
};

TEST(RemoveBlockLists, TakesOutOnlyWhatTheToolAppended) {
    const std::string noBreak = "127.0.0.1 localhost";
    const UndoCase cases[] = {
        {"one_block", kLocal, kLocal + L(SiteList::Youku), kLocal},
        {"two_blocks_then_all_sites", kLocal,
         kLocal + L(SiteList::Sina) + kCrLf + L(SiteList::Wole) + kCrLf + L(SiteList::AllSites), kLocal},
        {"own_lines_with_breaks", kLocal,
         kLocal + L(SiteList::Sina) + "\r\n127.0.0.1 mine.one\r\n" + L(SiteList::Wole) + "\r\n127.0.0.1 mine.two\r\n",
         kLocal + "127.0.0.1 mine.one\r\n127.0.0.1 mine.two\r\n"},
        {"own_lines_without_breaks", kLocal,
         kLocal + L(SiteList::Sina) + "\r\n127.0.0.1 mine.one" + kCrLf + L(SiteList::Tudou) + "\r\n127.0.0.1 mine.two",
         kLocal + "127.0.0.1 mine.one\r\n127.0.0.1 mine.two"},
        {"own_line_before_and_lf_breaks", kLocal,
         kLocal + "127.0.0.1 mine.zero\n" + L(SiteList::Sohu) + "\n# mine\n" + L(SiteList::Youku),
         kLocal + "127.0.0.1 mine.zero\n# mine\n"},
        {"no_final_break_before_first_block", noBreak,
         noBreak + kCrLf + L(SiteList::Tudou) + kCrLf + L(SiteList::Sohu), noBreak},
        // Without a record or a backup nothing shows the tool ever changed
        // the file: the list may be the person's own.
        {"no_record_and_no_backup", std::nullopt, noBreak + kCrLf + L(SiteList::Tudou), std::nullopt},
        {"backup_of_an_empty_file", "", L(SiteList::AllSites) + kCrLf + L(SiteList::Sina), ""},
        // Blocks joined on one line, as earlier versions appended them.
        {"joined_blocks", kLocal, kLocal + L(SiteList::Youku) + L(SiteList::Youku), kLocal},
        {"nothing_of_the_tools", kLocal, kLocal + "127.0.0.1 adbox.sina.com.cn\r\n", std::nullopt},
        // A list's line that a person commented out or extended is theirs.
        {"commented_or_extended", kLocal,
         kLocal + "#" + L(SiteList::Sina) + "\r\n" + L(SiteList::Sina) + "alias.example\r\n", std::nullopt},
    };
    for (const UndoCase& c : cases) {
        const std::string hosts = ScratchDir(std::string("undo_") + c.name) + "\\hosts";
        WriteFileBytes(hosts, Bytes(c.before));
        if (c.backup) WriteFileBytes(hosts + ".bak", Bytes(*c.backup));
        CountingOps counting;
        // Only cases that expect a change get the real operations; the others get the counting
        // ones, so a zero count proves no write was even tried.
        const HostsResult r = RemoveBlockLists(hosts, c.after ? RealHostsFileOps() : counting.ops);
        EXPECT_TRUE(r.ok) << c.name << ": " << r.error;
        // noRecord must be set exactly when the case writes no hosts.bak.
        EXPECT_EQ(r.noRecord, !c.backup) << c.name;
        EXPECT_EQ(r.changed, c.after.has_value()) << c.name;
        // Cases with no expected change compare against their starting text, which must be left
        // byte for byte.
        EXPECT_EQ(ReadFileBytes(hosts), Bytes(c.after.value_or(c.before))) << c.name;
        EXPECT_EQ(counting.changes, 0) << c.name;
        if (c.backup) {
            EXPECT_EQ(ReadFileBytes(hosts + ".bak"), Bytes(*c.backup)) << c.name;
        }
    }
}

TEST(RemoveBlockLists, ALockedFileIsReportedAndKept) {
    const ByteSet before = Bytes(kLocal + L(SiteList::Youku));
    const std::string hosts = ScratchDir("undo_locked") + "\\hosts";
    WriteFileBytes(hosts, Bytes(kLocal));
    // The list is appended by the tool itself so that the file holds a real change to undo; before
    // is what that append is expected to produce.
    ASSERT_TRUE(AppendBlockList(hosts, Bytes(L(SiteList::Youku))).ok);
    // A share mode of 0 keeps any other open of the file from succeeding while this handle is
    // held.
    HANDLE lock = CreateFileA(hosts.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const HostsResult r = RemoveBlockLists(hosts);
    // The lock is dropped before reading the file back, or the read would fail too.
    CloseHandle(lock);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("占用"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("未作任何修改"), std::string::npos) << r.error;
    EXPECT_EQ(ReadFileBytes(hosts), before);
}

// The command as the window menu runs it: the question, then one message.
struct Dialog {
    static inline int answer = IDYES;
    static inline std::vector<std::string> shown;
    static inline std::vector<UINT> types;
    // Records each text and box type; a Yes/No box gets the chosen answer and any other box gets
    // IDOK.
    static int Show(const std::string& text, const std::string&, UINT type) {
        shown.push_back(text);
        types.push_back(type);
        return (type & 0xF) == MB_YESNO ? answer : IDOK;
    }
};

TEST(UndoBlocks, AsksFirstAndSaysWhatHappened) {
    const std::string dir = ScratchDir("undo_command");
    const std::string hosts = dir + "\\hosts";
    const std::string removedOne = std::string(kUndoneText) + "：删除了本程序添加的 1 行。";
    struct Case { const char* name; bool block; int answer; std::vector<std::string> shown; std::string after; };
    const Case cases[] = {
        {"declined", true, IDNO, {kUndoQuestion}, kLocal + L(SiteList::Sina)},
        {"accepted", true, IDYES, {kUndoQuestion, removedOne}, kLocal},
        {"nothing_to_undo", false, IDYES, {kUndoQuestion, kNothingToUndoText}, kLocal},
    };
    for (const Case& c : cases) {
        // Both side files are deleted so each case starts with only what its own append leaves
        // behind.
        for (const char* name : {"\\hosts.bak", "\\hosts.videoadblock"}) DeleteFileA((dir + name).c_str());
        WriteFileBytes(hosts, Bytes(kLocal));
        ASSERT_TRUE(AppendBlockList(hosts, Bytes(L(c.block ? SiteList::Sina : SiteList::Tudou))).ok);
        if (!c.block) {
            // The Tudou list is appended and then removed, so the file holds none of the tool's
            // lines when UndoBlocks runs.
            ASSERT_TRUE(RemoveBlockLists(hosts).changed);
        }
        Dialog::answer = c.answer;
        Dialog::shown.clear();
        Dialog::types.clear();
        UndoBlocks(hosts, Dialog::Show);
        EXPECT_EQ(Dialog::shown, c.shown) << c.name;
        ASSERT_FALSE(Dialog::types.empty()) << c.name;
        // Yes and No, with Yes the default button.
        EXPECT_EQ(Dialog::types[0] & (MB_TYPEMASK | MB_DEFMASK), static_cast<UINT>(MB_YESNO | MB_DEFBUTTON1)) << c.name;
        EXPECT_EQ(ReadFileBytes(hosts), Bytes(c.after)) << c.name;
    }
}

// The system menu must hold the undo command under its text with the access key on U, enabled.
TEST(MainWindow, WindowMenuOffersUndo) {
    HWND window = CreateMainWindow(GetModuleHandleA(nullptr));
    ASSERT_TRUE(window);
    HMENU menu = GetSystemMenu(window, FALSE);
    ASSERT_TRUE(menu);
    char text[64] = {};
    EXPECT_GT(GetMenuStringA(menu, kUndoCommand, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_STREQ(text, "撤销拦截(&U)");
    EXPECT_EQ(GetMenuState(menu, kUndoCommand, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);
    DestroyWindow(window);
}

}  // namespace
