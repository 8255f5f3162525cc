#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/block_lists.h"
#include "app/hosts.h"
#include "app/main_window.h"
#include "tests/support/fixtures.h"

using test_support::Bytes;
using test_support::ReadFileBytes;
using test_support::ScratchDir;
using test_support::WriteFileBytes;

namespace {

ByteSet ListBytes(SiteList list) {
    std::string_view t = BlockListText(list);
    return {t.begin(), t.end()};
}

ByteSet Concat(ByteSet a, const ByteSet& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct AppendCase {
    const char* name;
    bool exists;
    std::string before;
    std::string inserted;  // what goes between the old bytes and the list
};

TEST(AppendBlockList, AppendsAfterALineBreak) {
    const ByteSet list = ListBytes(SiteList::Youku);
    const AppendCase cases[] = {
        {"ends_with_crlf", true, "# 127.0.0.1 localhost\r\n", ""},
        {"ends_with_lf", true, "127.0.0.1 localhost\n", ""},
        {"no_final_break", true, "127.0.0.1 localhost", "\r\n"},
        {"empty", true, "", ""},
        {"missing", false, "", ""},
    };
    for (const AppendCase& c : cases) {
        std::string dir = ScratchDir(std::string("append_") + c.name);
        std::string hosts = dir + "\\hosts";
        if (c.exists) WriteFileBytes(hosts, Bytes(c.before));
        HostsResult r = AppendBlockList(hosts, list);
        EXPECT_TRUE(r.ok) << c.name << ": " << r.error;
        EXPECT_EQ(ReadFileBytes(hosts), Concat(Bytes(c.before + c.inserted), list)) << c.name;
        // A backup is kept only of a file that existed.
        EXPECT_EQ(GetFileAttributesA((hosts + ".bak").c_str()) != INVALID_FILE_ATTRIBUTES, c.exists) << c.name;
        // No temporary file is left behind.
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((dir + "\\*.tmp").c_str(), &data);
        EXPECT_EQ(find, INVALID_HANDLE_VALUE) << c.name;
        if (find != INVALID_HANDLE_VALUE) FindClose(find);
    }
}

TEST(AppendBlockList, SecondClickStartsOnItsOwnLineAndBackupIsKeptOnce) {
    std::string dir = ScratchDir("twice");
    std::string hosts = dir + "\\hosts";
    const ByteSet original = Bytes("# 127.0.0.1 localhost\r\n");
    WriteFileBytes(hosts, original);
    const ByteSet sina = ListBytes(SiteList::Sina), tudou = ListBytes(SiteList::Tudou);
    ASSERT_TRUE(AppendBlockList(hosts, sina).ok);
    ASSERT_TRUE(AppendBlockList(hosts, tudou).ok);
    // The list ends without a break, so CR LF separates the two.
    const ByteSet both = Concat(Concat(Concat(original, sina), Bytes("\r\n")), tudou);
    EXPECT_EQ(ReadFileBytes(hosts), both);
    EXPECT_EQ(ReadFileBytes(hosts + ".bak"), original) << "the backup holds the untouched file";

    // A list that stands in the file in full is not appended again.
    for (const ByteSet& again : {sina, tudou}) {
        const HostsResult r = AppendBlockList(hosts, again);
        EXPECT_TRUE(r.ok && r.alreadyBlocked && !r.changed) << r.error;
    }
    EXPECT_EQ(ReadFileBytes(hosts), both);
}

TEST(AppendBlockList, FailuresReportAndLeaveTheFileAsItWas) {
    const ByteSet list = ListBytes(SiteList::Sina);
    const ByteSet original = Bytes("127.0.0.1 example.test\r\n");

    {  // read-only attribute: nothing happens until the person allows clearing it
        std::string hosts = ScratchDir("readonly") + "\\hosts";
        WriteFileBytes(hosts, original);
        SetFileAttributesA(hosts.c_str(), FILE_ATTRIBUTE_READONLY);
        HostsResult r = AppendBlockList(hosts, list);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.readOnly);
        EXPECT_EQ(ReadFileBytes(hosts), original);
        EXPECT_EQ(GetFileAttributesA((hosts + ".bak").c_str()), INVALID_FILE_ATTRIBUTES) << "nothing, not even a backup";
        r = AppendBlockList(hosts, list, RealHostsFileOps(), true);
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(ReadFileBytes(hosts), Concat(original, list));
        EXPECT_TRUE(GetFileAttributesA(hosts.c_str()) & FILE_ATTRIBUTE_READONLY) << "read-only again afterwards";
        SetFileAttributesA(hosts.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    {  // locked by another program: opened without sharing
        std::string hosts = ScratchDir("locked") + "\\hosts";
        WriteFileBytes(hosts, original);
        HANDLE lock = CreateFileA(hosts.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        HostsResult r = AppendBlockList(hosts, list);
        CloseHandle(lock);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("占用"), std::string::npos) << r.error;
        EXPECT_EQ(ReadFileBytes(hosts), original);
    }
    {  // folder missing
        std::string hosts = ScratchDir("nofolder") + "\\absent\\hosts";
        HostsResult r = AppendBlockList(hosts, list);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(GetFileAttributesA(hosts.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

// Every way the swap can fail, with the file calls made to fail as the
// platform does. The swap takes hosts away to a name of its own, renames the
// new contents into its place and drops the old file only once it is known
// to hold what was read. hosts.bak holds an old copy that differs from the
// file, so it cannot stand in for a lost one, and the tool's backup goes to
// its own name (kept only when the block is made).
enum Refused : unsigned {
    kNothing = 0,
    kTempWrite = 1,   // writing the new contents beside hosts
    kTakeAway = 2,    // renaming hosts away
    kPutIn = 4,       // renaming the new contents to hosts
    kPutBack = 8,     // renaming the old file back to hosts
    kHostsWrite = 16, // writing hosts itself
    kCreated = 32,    // not refused: another program creates hosts just before the new contents go in
};

struct SwapCase {
    const char* name;
    bool exists;
    unsigned refused;
    std::optional<std::string> after;    // hosts afterwards; none: no hosts file
    const char* message;                 // part of the error; empty when it succeeds
    std::vector<const char*> leftovers;  // contents of the files left beside hosts
};

TEST(AppendBlockList, EveryFailedSwapLeavesAHostsFileAndKeepsTheLastCopies) {
    const ByteSet list = ListBytes(SiteList::Sina);
    const std::string listText(list.begin(), list.end());
    const ByteSet ancient = Bytes("# years old\r\n");
    const std::string oldText = "127.0.0.1 localhost\r\n", theirs = "127.0.0.1 theirs.example\r\n";
    const ByteSet oldBytes = Bytes(oldText);
    const char* kUnchanged = "未作任何修改";
    const SwapCase cases[] = {
        {"swap_works", true, kNothing, oldText + listText, "", {}},
        {"temporary_write_fails", true, kTempWrite, oldText, kUnchanged, {}},
        {"take_away_refused", true, kTakeAway, oldText, kUnchanged, {}},
        {"put_in_refused", true, kPutIn, oldText, kUnchanged, {}},
        // Renames refused once hosts is away: the bytes are still in memory.
        {"put_in_and_back_refused", true, kPutIn | kPutBack, oldText + listText, "", {}},
        {"everything_refused", true, kPutIn | kPutBack | kHostsWrite, std::nullopt, "无法恢复", {"new", "old"}},
        {"missing_file_move_refused", false, kPutIn, std::nullopt, kUnchanged, {}},
        // A new hosts file appearing while the old one is away is another
        // program's: the block is made again on top of it.
        {"created_meanwhile", true, kCreated, theirs + listText, "", {}},
    };
    for (const SwapCase& c : cases) {
        const std::string dir = ScratchDir(std::string("swap_") + c.name);
        const std::string hosts = dir + "\\hosts";
        if (c.exists) {
            WriteFileBytes(hosts, oldBytes);
            WriteFileBytes(hosts + ".bak", ancient);
        }
        const ByteSet expectedNew = Concat(c.exists ? oldBytes : ByteSet{}, list);
        const HostsFileOps& real = RealHostsFileOps();
        HostsFileOps ops = real;
        int renames = 0;
        bool created = false;
        ops.moveNew = [&](const std::string& from, const std::string& to) -> DWORD {
            ++renames;
            const bool toHosts = to == hosts;
            if (from == hosts && (c.refused & kTakeAway)) return ERROR_ACCESS_DENIED;
            if (toHosts && ReadFileBytes(from) == expectedNew) {
                if (c.refused & kPutIn) return ERROR_ACCESS_DENIED;
                if ((c.refused & kCreated) && !created) {
                    created = true;
                    WriteFileBytes(hosts, Bytes(theirs));
                }
            } else if (toHosts && (c.refused & kPutBack)) {
                return ERROR_ACCESS_DENIED;
            }
            return real.moveNew(from, to);
        };
        ops.write = [&](const std::string& path, const ByteSet& bytes) -> DWORD {
            if (path == hosts && (c.refused & kHostsWrite)) return ERROR_DISK_FULL;
            if (path != hosts && bytes == expectedNew && (c.refused & kTempWrite)) return ERROR_DISK_FULL;
            return real.write(path, bytes);
        };

        const HostsResult r = AppendBlockList(hosts, list, ops);

        EXPECT_EQ(r.ok, *c.message == 0) << c.name << ": " << r.error;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
        EXPECT_EQ(r.error.empty(), r.ok) << c.name << ": success is shown only with no error";
        if (c.after) {
            EXPECT_EQ(ReadFileBytes(hosts), Bytes(*c.after)) << c.name;
        } else {
            EXPECT_EQ(GetFileAttributesA(hosts.c_str()), INVALID_FILE_ATTRIBUTES) << c.name;
        }
        if (c.exists) {
            EXPECT_EQ(ReadFileBytes(hosts + ".bak"), ancient) << c.name << ": hosts.bak is never rewritten";
            EXPECT_EQ(GetFileAttributesA(OwnBackupPathOf(hosts).c_str()) != INVALID_FILE_ATTRIBUTES, r.ok)
                << c.name << ": the tool's backup stays only with its block";
        }
        if (c.refused & kTempWrite) {
            EXPECT_EQ(renames, 0) << c.name;
        }

        // Files left beside hosts: exactly the copies that exist nowhere
        // else, each named in the message.
        std::vector<std::string> left;
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((dir + "\\*.tmp").c_str(), &data);
        for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = FindNextFileA(find, &data)) {
            const std::string path = dir + "\\" + data.cFileName;
            const ByteSet held = ReadFileBytes(path);
            left.push_back(held == expectedNew ? "new" : held == oldBytes ? "old" : "other");
            EXPECT_NE(r.error.find(path), std::string::npos) << c.name << ": " << r.error;
        }
        if (find != INVALID_HANDLE_VALUE) FindClose(find);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, std::vector<std::string>(c.leftovers.begin(), c.leftovers.end())) << c.name;
    }
}

// The click handler on the real main window, with the message captured.
struct Report {
    static inline std::vector<std::string> texts;
    static int Capture(const std::string& text, const std::string& title, UINT) {
        texts.push_back(title + "|" + text);
        return IDOK;
    }
};

TEST(BlockHosts, ChoosesFromTheRadioButtonsAndKeepsTheLastChoice) {
    BlockListBytes.clear();
    HWND window = CreateMainWindow(GetModuleHandleA(nullptr));
    ASSERT_TRUE(window);
    std::string hosts = ScratchDir("click") + "\\hosts";
    WriteFileBytes(hosts, Bytes("# 127.0.0.1 localhost\r\n"));
    Report::texts.clear();

    CheckRadioButton(window, kRadioYouku, kRadioTudou, kRadioTudou);
    BlockHosts(window, hosts, Report::Capture);
    EXPECT_EQ(BlockListBytes, ListBytes(SiteList::Tudou));
    ASSERT_EQ(Report::texts.size(), 1u);
    EXPECT_EQ(Report::texts[0], std::string(kBlockedTitle) + "|" + kBlockedText);

    // No radio checked: the previous list is chosen again; it is in the
    // file already, so the person is told and nothing is written.
    for (int id = kRadioYouku; id <= kRadioTudou; ++id) CheckDlgButton(window, id, BST_UNCHECKED);
    BlockHosts(window, hosts, Report::Capture);
    EXPECT_EQ(BlockListBytes, ListBytes(SiteList::Tudou));
    EXPECT_EQ(ReadFileBytes(hosts), Concat(Bytes("# 127.0.0.1 localhost\r\n"), ListBytes(SiteList::Tudou)));
    ASSERT_EQ(Report::texts.size(), 2u);
    EXPECT_EQ(Report::texts[1], std::string(kBlockedTitle) + "|" + kAlreadyBlockedText);

    // A failed write is reported as a failure, never as success.
    std::string missing = ScratchDir("click_fail") + "\\absent\\hosts";
    BlockHosts(window, missing, Report::Capture);
    ASSERT_EQ(Report::texts.size(), 3u);
    EXPECT_EQ(Report::texts[2].find(kBlockedText), std::string::npos);
    DestroyWindow(window);
}

TEST(BlockHosts, NothingEverChosenRewritesTheFileUnchanged) {
    BlockListBytes.clear();
    HWND window = CreateMainWindow(GetModuleHandleA(nullptr));
    for (int id = kRadioYouku; id <= kRadioTudou; ++id) CheckDlgButton(window, id, BST_UNCHECKED);
    std::string hosts = ScratchDir("never") + "\\hosts";
    const ByteSet original = Bytes("127.0.0.1 localhost");
    WriteFileBytes(hosts, original);
    Report::texts.clear();
    BlockHosts(window, hosts, Report::Capture);
    EXPECT_TRUE(BlockListBytes.empty());
    EXPECT_EQ(ReadFileBytes(hosts), original) << "no line break is added when nothing is appended";
    DestroyWindow(window);
}

TEST(MainWindow, DesignedControls) {
    HWND window = CreateMainWindow(GetModuleHandleA(nullptr));
    ASSERT_TRUE(window);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.right - r.left, 294);
    EXPECT_EQ(r.bottom - r.top, 186);
    struct Expect { int id; const char* text; int x, y, w, h; UINT check; };
    const Expect controls[] = {
        {kRadioAll, "全部", 24, 49, 80, 24, BST_CHECKED},     {kRadioSohu, "搜狐", 120, 48, 80, 24, 0},
        {kRadioYouku, "优酷", 24, 83, 80, 24, 0},             {kRadioWole, "我乐网", 120, 83, 80, 24, 0},
        {kRadioSina, "新浪", 24, 117, 80, 24, 0},             {kRadioTudou, "土豆", 121, 114, 80, 24, 0},
        {kBlockButton, "一键拦截", 216, 43, 64, 101, 0},
        {kCreditLabel, "感谢云杉阁论坛 ID:muyang  提供协议", 40, 152, 224, 24, 0},
    };
    for (const Expect& e : controls) {
        HWND c = GetDlgItem(window, e.id);
        ASSERT_TRUE(c) << e.text;
        char text[128] = {};
        GetWindowTextA(c, text, sizeof text);
        EXPECT_STREQ(text, e.text);
        RECT cr;
        GetWindowRect(c, &cr);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&cr), 2);
        EXPECT_EQ(cr.left, e.x) << e.text;
        EXPECT_EQ(cr.top, e.y) << e.text;
        EXPECT_EQ(cr.right - cr.left, e.w) << e.text;
        EXPECT_EQ(cr.bottom - cr.top, e.h) << e.text;
        if (e.id != kBlockButton && e.id != kCreditLabel) {
            EXPECT_EQ(IsDlgButtonChecked(window, e.id), e.check) << e.text;
        }
    }
    // One group: checking another radio button unchecks "全部".
    SendMessageA(GetDlgItem(window, kRadioSina), BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(window, kRadioAll), 0u);
    EXPECT_EQ(IsDlgButtonChecked(window, kRadioSina), static_cast<UINT>(BST_CHECKED));
    char caption[64] = {};
    GetWindowTextA(window, caption, sizeof caption);
    EXPECT_STREQ(caption, "视频广告拦截器 V1.0");
    DestroyWindow(window);
}

}  // namespace
