// The hosts files people really have, and what they do to them between
// clicks: one table of fixtures, each a file (and backup) going in, what the
// person does through the tool's own commands, the bytes that come out and
// what the tool said last.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

const std::string kMine = "127.0.0.1 my.own.example\r\n";

int RadioOf(SiteList list) {
    switch (list) {
    case SiteList::Tudou: return kRadioTudou;
    case SiteList::Sohu: return kRadioSohu;
    case SiteList::Sina: return kRadioSina;
    case SiteList::Wole: return kRadioWole;
    case SiteList::Youku: return kRadioYouku;
    case SiteList::AllSites: return kRadioAll;
    }
    return 0;
}

// What the person does: a click on 一键拦截 with a list chosen, the undo
// command, an edit of hosts in an editor, deleting hosts.bak, making the
// record read-only or writable again, or another program keeping the record
// open without sharing it.
enum class Do { Block, Undo, Edit, DeleteBackup, RecordReadOnly, RecordWritable, LockRecord };
struct Action {
    Do what;
    SiteList list = SiteList::AllSites;
    std::function<std::string(const std::string&)> edit = {};
};
Action Block(SiteList list) { return {Do::Block, list}; }
Action Undo() { return {Do::Undo}; }
Action Edit(std::function<std::string(const std::string&)> edit) { return {Do::Edit, SiteList::AllSites, edit}; }
Action DeleteBackup() { return {Do::DeleteBackup}; }
Action Simply(Do what) { return {what}; }

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

// An editor that strips the spaces at the ends of lines.
std::string TrimTrailingSpaces(const std::string& text) {
    std::string out;
    for (const std::string& line : Lines(text)) {
        out += line.substr(0, line.find_last_not_of(' ') + 1);
        out += "\r\n";
    }
    return out;
}

// The lines after the first in the opposite order, each ending with CR LF.
std::string ReverseAfterFirstLine(const std::string& text) {
    std::vector<std::string> lines = Lines(text);
    std::reverse(lines.begin() + 1, lines.end());
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

// A community block list a hosts manager puts in place of the file: thousands
// of hosts sorted by name, a few of them the same as lines of the tool's
// lists, scattered or a few together, as such lists have them.
std::string CommunityList() {
    std::vector<std::string> names;
    for (int i = 0; i < 4000; ++i) {
        char name[40];
        wsprintfA(name, "%c%04d.ads.example", 'a' + i % 26, i);
        names.push_back(name);
    }
    for (const char* shared : {"atm.youku.com", "stat.youku.com", "adplayer.tudou.com", "adbox.sina.com.cn",
                               "analytics.56.com", "static.lstat.youku.com", "agn.aty.sohu.com", "valb.atm.youku.com",
                               "valc.atm.youku.com", "valf.atm.youku.com", "valo.atm.youku.com"})
        names.push_back(shared);
    std::sort(names.begin(), names.end());
    std::string text = "# community block list\r\n#From ad-hosts.cn \r\n";
    for (const std::string& name : names) text += "127.0.0.1 " + name + "\r\n";
    return text;
}

// A record another machine's copy of the tool wrote: a block of all sites,
// and a backup that is not here.
const std::string kForeignRecord =
    "hosts-before-first-block=existed\r\nbackup=hosts.bak\r\n[block]\r\nfirst-line=24\r\ninserted-line-break=0\r\n" +
    L(SiteList::AllSites) + "\r\n[end]\r\n";

enum class Setup {
    None, ReadOnly, HostsIsFolder, BackupIsFolder, ReadOnlyBackup, TooLarge,
    DiskFullAtBackup,  // the first backup's write fails for a full disk, leaving an empty file as it can
    RecordIsFolder, RecordTooLarge,
};

void MakeLargeFile(const std::string& path, std::uint64_t size) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(size);
    SetFilePointerEx(f, at, nullptr, FILE_BEGIN);
    SetEndOfFile(f);
    CloseHandle(f);
}

struct FileCase {
    const char* name;
    std::optional<std::string> hosts;  // bytes in; none: no hosts file
    std::optional<std::string> backup;  // a hosts.bak that is there before
    std::vector<Action> actions;
    std::optional<std::string> out;  // bytes out; none: no hosts file
    std::string says;                // part of the last message shown
    Setup setup = Setup::None;
    int readOnlyAnswer = IDYES;
    std::vector<std::string> earlier = {};           // each part of a message shown before the last
    std::optional<std::string> record = std::nullopt;  // a record beside hosts before
    std::optional<std::string> toolsBackup = std::nullopt;  // the tool's backup after, when not the file in
};

struct Shown {
    static inline std::vector<std::string> texts;
    static inline int readOnlyAnswer = IDYES;
    static int Report(const std::string& text, const std::string&, UINT type) {
        texts.push_back(text);
        if ((type & MB_TYPEMASK) != MB_YESNO) return IDOK;
        return text.find("只读") != std::string::npos ? readOnlyAnswer : IDYES;
    }
};

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(HostsFiles, EachFixtureGivesItsBytesAndMessage) {
    const std::string youku = L(SiteList::Youku);
    const std::string youkuWithoutOneLine = Replace(youku, "127.0.0.1 stat.youku.com \r\n", "");
    const std::string utf16 = std::string("\xFF\xFE#\0 \0x\0\r\0\n\0", 12);
    const std::string removed15 = "删除了本程序添加的 15 行";
    const std::string community = CommunityList();
    const std::string notFoundOne = "已经找不到本程序记录的 1 次拦截添加的内容";
    const FileCase cases[] = {
        // A copy of a list a person pasted before the tool's first use is in
        // hosts.bak and stays; so does one pasted after a block.
        {"hand_copy_before_first_use", kLocal + L(SiteList::Sina) + "\r\n", std::nullopt,
         {Block(SiteList::AllSites), Undo()}, kLocal + L(SiteList::Sina) + "\r\n", "删除了本程序添加的 36 行"},
        {"hand_copy_after_a_block", kLocal, std::nullopt,
         {Block(SiteList::Sina), Edit([](const std::string& t) { return t + "\r\n" + L(SiteList::Sina) + "\r\n"; }),
          Undo()},
         kLocal + L(SiteList::Sina) + "\r\n", "删除了本程序添加的 1 行"},
        {"undo_without_ever_blocking", kLocal + L(SiteList::Sina), std::nullopt, {Undo()},
         kLocal + L(SiteList::Sina), kNoRecordText},
        // Windows ignores a UTF-16 hosts file; it is left as it is.
        {"utf16_file", utf16, std::nullopt, {Block(SiteList::Sina)}, utf16, "UTF-16"},
        // hosts.bak never takes in the tool's blocks.
        {"backup_deleted_before_undo", kLocal, std::nullopt, {Block(SiteList::Sina), DeleteBackup(), Undo()}, kLocal,
         "删除了本程序添加的 1 行"},
        {"no_file_before_the_first_block", std::nullopt, std::nullopt,
         {Block(SiteList::Sina), Block(SiteList::Youku), Undo()}, std::nullopt, "删除了本程序添加的 16 行"},
        // An editor's or a person's changes to the tool's lines.
        {"trailing_spaces_trimmed", kLocal, std::nullopt, {Block(SiteList::Youku), Edit(TrimTrailingSpaces), Undo()},
         kLocal, removed15},
        {"line_endings_made_lf", kLocal, std::nullopt,
         {Block(SiteList::AllSites), Edit([](const std::string& t) { return Replace(t, "\r\n", "\n"); }), Undo()},
         "# 127.0.0.1 localhost\n", "删除了本程序添加的 36 行"},
        {"one_line_commented_out", kLocal, std::nullopt,
         {Block(SiteList::Youku),
          Edit([](const std::string& t) { return Replace(t, "127.0.0.1 stat.youku.com ", "#127.0.0.1 stat.youku.com "); }),
          Undo()},
         kLocal + "#127.0.0.1 stat.youku.com \r\n", "删除了本程序添加的 14 行。\n另有 1 行"},
        {"lines_reordered", kLocal, std::nullopt, {Block(SiteList::Wole), Edit(ReverseAfterFirstLine), Undo()}, kLocal,
         "删除了本程序添加的 10 行"},
        // The file's last line had no break, and there is no backup to copy.
        {"no_final_break_and_no_backup", "127.0.0.1 localhost", std::nullopt,
         {Block(SiteList::Sina), DeleteBackup(), Undo()}, "127.0.0.1 localhost", "删除了本程序添加的 1 行"},
        // The same list twice is one block; a list a person cut short is
        // appended whole.
        {"same_list_twice", kLocal, std::nullopt, {Block(SiteList::AllSites), Block(SiteList::AllSites)},
         kLocal + L(SiteList::AllSites), kAlreadyBlockedText},
        {"site_list_inside_the_all_sites_list", kLocal, std::nullopt, {Block(SiteList::AllSites), Block(SiteList::Sina)},
         kLocal + L(SiteList::AllSites), kAlreadyBlockedText},
        {"list_partly_present", kLocal, std::nullopt,
         {Block(SiteList::Youku),
          Edit([](const std::string& t) { return Replace(t, "127.0.0.1 stat.youku.com \r\n", ""); }),
          Block(SiteList::Youku)},
         kLocal + youkuWithoutOneLine + "\r\n" + youku, kBlockedText},
        // Read-only: written only when the person agrees, read-only again after.
        {"read_only_agreed", kLocal, std::nullopt, {Block(SiteList::Sina)}, kLocal + L(SiteList::Sina), kBlockedText,
         Setup::ReadOnly, IDYES},
        {"read_only_declined", kLocal, std::nullopt, {Block(SiteList::Sina)}, kLocal, "只读", Setup::ReadOnly, IDNO},
        {"hosts_is_a_folder", std::nullopt, std::nullopt, {Block(SiteList::Sina)}, std::nullopt, "文件夹",
         Setup::HostsIsFolder},
        {"file_too_large", std::nullopt, std::nullopt, {Block(SiteList::Sina)}, std::nullopt, "上限（64 MB）",
         Setup::TooLarge},
        // hosts.bak taken by something else: the tool's backup has its own
        // name, and the person is told.
        {"backup_name_is_a_folder", kLocal, std::nullopt, {Block(SiteList::Sina)}, kLocal + L(SiteList::Sina),
         "hosts.videoadblock.bak", Setup::BackupIsFolder},
        // Blocked by an earlier version, which kept hosts.bak but no record:
        // its blocks are the tool's too.
        {"blocked_by_an_earlier_version", kLocal + L(SiteList::Sina), kLocal, {Block(SiteList::Youku), Undo()}, kLocal,
         "删除了本程序添加的 16 行"},
        {"someone_elses_read_only_backup", kLocal, "# someone else's\r\n", {Block(SiteList::Sina), Undo()}, kLocal,
         "删除了本程序添加的 1 行", Setup::ReadOnlyBackup},
        // A hosts manager replaced the file with a list that holds some of
        // the tool's lines, scattered or a few together: none is taken.
        {"replaced_file", kLocal, std::nullopt,
         {Block(SiteList::AllSites), Edit([&](const std::string&) { return community; }), Undo()}, community,
         notFoundOne},
        {"replaced_after_a_one_line_block", kLocal, std::nullopt,
         {Block(SiteList::Sina), Edit([&](const std::string&) { return community; }), Undo()}, community, notFoundOne},
        // A one-line block is found after the line it was appended after,
        // whatever was inserted above it or blank lines between.
        {"lines_inserted_above_a_one_line_block", kLocal, std::nullopt,
         {Block(SiteList::Sina),
          Edit([](const std::string& t) { return "127.0.0.1 mine.example\r\n\r\n" + Replace(t, kLocal, kLocal + "\r\n"); }),
          Undo()},
         "127.0.0.1 mine.example\r\n\r\n" + kLocal + "\r\n", "删除了本程序添加的 1 行"},
        // Another machine's record beside a file it does not belong to, and
        // no hosts.bak: it decides nothing; the block makes a backup, the
        // person is told once, and undo takes the block's 15 lines only.
        {"foreign_record_and_no_backup", community, std::nullopt, {Block(SiteList::Youku), Undo()}, community, removed15,
         Setup::None, IDYES, {"原有的拦截记录与现在的 hosts 文件不符"}, kForeignRecord},
        {"foreign_record_undo", community, std::nullopt, {Undo()}, community, "拦截记录与现在的 hosts 文件不符", Setup::None,
         IDYES, {}, kForeignRecord},
        // hosts.bak deleted after a block: the next block makes a new one
        // before it changes the file, and undo still takes both blocks.
        {"backup_deleted_then_blocked_again", kLocal, std::nullopt,
         {Block(SiteList::Sina), DeleteBackup(), Block(SiteList::Youku), Undo()}, kLocal, "删除了本程序添加的 16 行",
         Setup::None, IDYES, {}, std::nullopt, kLocal + L(SiteList::Sina)},
        // A record that cannot be written: neither a block nor an undo
        // happens without it, and each says why. (Windows refuses to rename
        // over a read-only file and Wine does not; the tool refuses on both.)
        {"unwritable_record", kLocal, std::nullopt,
         {Block(SiteList::Sina), Simply(Do::RecordReadOnly), Block(SiteList::Tudou), Undo(), Simply(Do::RecordWritable),
          Undo()},
         kLocal, "删除了本程序添加的 1 行。", Setup::None, IDYES,
         {"无法写入本程序的拦截记录", "“只读”属性", "撤销拦截前必须先更新这份记录"}},
        // Hosts compared as whole names: valf.atm.youku.com commented out is
        // one changed line; atm.youku.com deleted is none.
        {"deleted_and_commented", kLocal, std::nullopt,
         {Block(SiteList::Youku),
          Edit([](const std::string& t) {
              return Replace(Replace(t, "127.0.0.1 atm.youku.com \r\n", ""), "127.0.0.1 valf.", "#127.0.0.1 valf.");
          }),
          Undo()},
         kLocal + "#127.0.0.1 valf.atm.youku.com \r\n", "删除了本程序添加的 13 行。\n另有 1 行"},
        // Bare CR line breaks: the empty line after the block stays a line,
        // and a blank line before a block keeps its break.
        {"bare_cr_then_an_empty_line", "x.com\r", std::nullopt,
         {Block(SiteList::Sina), Edit([](const std::string& t) { return t + "\r\n\ny.com"; }), Undo()},
         "x.com\r\n\ny.com", "删除了本程序添加的 1 行"},
        {"inserted_break_after_a_blank_line", "x", std::nullopt,
         {Block(SiteList::Tudou), Edit([](const std::string& t) { return "x\r\n\r\n" + t.substr(3); }), Undo()},
         "x\r\n\r\n", "删除了本程序添加的 8 行"},
        // A full disk at the first backup says so and leaves no empty
        // backups behind: the next block makes hosts.bak.
        {"disk_full_at_the_first_backup", kLocal, std::nullopt, {Block(SiteList::Sina), Block(SiteList::Sina)},
         kLocal + L(SiteList::Sina), kBlockedText, Setup::DiskFullAtBackup, IDYES, {"磁盘空间不足"}},
        // A record that is a folder, too large or locked: its own message,
        // naming the record.
        {"record_is_a_folder", kLocal, std::nullopt, {Block(SiteList::Sina)}, kLocal, "拦截记录不是一个文件",
         Setup::RecordIsFolder},
        {"record_too_large", kLocal, std::nullopt, {Block(SiteList::Sina)}, kLocal, "拦截记录太大", Setup::RecordTooLarge},
        {"record_locked", kLocal, std::nullopt, {Block(SiteList::Sina), Simply(Do::LockRecord), Block(SiteList::Youku)},
         kLocal + L(SiteList::Sina), "拦截记录正被其他程序占用"},
    };

    HWND window = CreateMainWindow(GetModuleHandleA(nullptr));
    ASSERT_TRUE(window);
    for (const FileCase& c : cases) {
        const std::string dir = ScratchDir(std::string("files_") + c.name);
        const std::string hosts = dir + "\\hosts", bak = hosts + ".bak", own = OwnBackupPathOf(hosts);
        if (c.hosts) WriteFileBytes(hosts, Bytes(*c.hosts));
        if (c.backup) WriteFileBytes(bak, Bytes(*c.backup));
        const std::string record = RecordPathOf(hosts);
        if (c.record) WriteFileBytes(record, Bytes(*c.record));
        const HostsFileOps& real = RealHostsFileOps();
        HostsFileOps ops = real;
        int fullDisks = c.setup == Setup::DiskFullAtBackup ? 1 : 0;
        ops.writeNew = [&](const std::string& path, const ByteSet& bytes) -> DWORD {
            if (fullDisks-- <= 0) return real.writeNew(path, bytes);
            WriteFileBytes(path, {});
            return ERROR_DISK_FULL;
        };
        HANDLE recordLock = INVALID_HANDLE_VALUE;
        switch (c.setup) {
        case Setup::ReadOnly: SetFileAttributesA(hosts.c_str(), FILE_ATTRIBUTE_READONLY); break;
        case Setup::HostsIsFolder: CreateDirectoryA(hosts.c_str(), nullptr); break;
        case Setup::BackupIsFolder: CreateDirectoryA(bak.c_str(), nullptr); break;
        case Setup::ReadOnlyBackup: SetFileAttributesA(bak.c_str(), FILE_ATTRIBUTE_READONLY); break;
        case Setup::TooLarge: MakeLargeFile(hosts, kHostsSizeLimit + 1); break;
        case Setup::RecordIsFolder: CreateDirectoryA(record.c_str(), nullptr); break;
        case Setup::RecordTooLarge: MakeLargeFile(record, 100ull * 1024 * 1024); break;
        case Setup::DiskFullAtBackup:
        case Setup::None: break;
        }

        Shown::texts.clear();
        Shown::readOnlyAnswer = c.readOnlyAnswer;
        for (const Action& a : c.actions) {
            switch (a.what) {
            case Do::Block:
                CheckRadioButton(window, kRadioYouku, kRadioTudou, RadioOf(a.list));
                BlockHosts(window, hosts, Shown::Report, ops);
                break;
            case Do::Undo: UndoBlocks(hosts, Shown::Report, ops); break;
            case Do::Edit: {
                const ByteSet now = ReadFileBytes(hosts);
                WriteFileBytes(hosts, Bytes(a.edit(std::string(now.begin(), now.end()))));
                break;
            }
            case Do::DeleteBackup: DeleteFileA(bak.c_str()); break;
            case Do::RecordReadOnly: SetFileAttributesA(record.c_str(), FILE_ATTRIBUTE_READONLY); break;
            case Do::RecordWritable: SetFileAttributesA(record.c_str(), FILE_ATTRIBUTE_NORMAL); break;
            case Do::LockRecord:
                recordLock = CreateFileA(record.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                                         nullptr);
                break;
            }
        }
        if (recordLock != INVALID_HANDLE_VALUE) CloseHandle(recordLock);

        ASSERT_FALSE(Shown::texts.empty()) << c.name;
        EXPECT_NE(Shown::texts.back().find(c.says), std::string::npos) << c.name << ": " << Shown::texts.back();
        for (const std::string& part : c.earlier) {
            EXPECT_TRUE(std::any_of(Shown::texts.begin(), Shown::texts.end() - 1,
                                    [&](const std::string& t) { return t.find(part) != std::string::npos; }))
                << c.name << ": nothing said " << part;
        }
        // Every message about the record names it.
        if (c.says.rfind("拦截记录", 0) == 0) {
            EXPECT_NE(Shown::texts.back().find(record), std::string::npos) << c.name << ": " << Shown::texts.back();
        }
        const DWORD attributes = GetFileAttributesA(hosts.c_str());
        if (c.setup == Setup::HostsIsFolder) {
            EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << c.name;
        } else if (c.setup == Setup::TooLarge) {
            WIN32_FILE_ATTRIBUTE_DATA data{};
            GetFileAttributesExA(hosts.c_str(), GetFileExInfoStandard, &data);
            EXPECT_EQ((std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow, kHostsSizeLimit + 1) << c.name;
        } else if (c.out) {
            EXPECT_EQ(ReadFileBytes(hosts), Bytes(*c.out)) << c.name;
        } else {
            EXPECT_EQ(attributes, INVALID_FILE_ATTRIBUTES) << c.name << ": the file was absent and stays so";
        }
        if (c.setup == Setup::ReadOnly) {
            EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY) << c.name;
        }

        // The backups: one that was there is never touched; the tool's own
        // holds the untouched file and nothing the tool added; none is made
        // of a file that did not exist or that was not changed.
        const bool changedOnce = std::any_of(Shown::texts.begin(), Shown::texts.end(), [](const std::string& t) {
            return t.find(kBlockedText) != std::string::npos;
        });
        const bool ownName = c.setup == Setup::BackupIsFolder || c.setup == Setup::ReadOnlyBackup;
        const bool deleted = std::any_of(c.actions.begin(), c.actions.end(),
                                         [](const Action& a) { return a.what == Do::DeleteBackup; });
        if (c.backup) {
            SetFileAttributesA(bak.c_str(), FILE_ATTRIBUTE_NORMAL);
            EXPECT_EQ(ReadFileBytes(bak), Bytes(*c.backup)) << c.name;
        }
        const std::string& tools = ownName ? own : bak;
        if (c.toolsBackup) {
            EXPECT_EQ(ReadFileBytes(tools), Bytes(*c.toolsBackup)) << c.name;
        } else if (c.backup && !ownName) {
            // An earlier version's hosts.bak, checked above.
        } else if (changedOnce && c.hosts && !deleted) {
            EXPECT_EQ(ReadFileBytes(tools), Bytes(*c.hosts)) << c.name;
        } else if (!ownName) {
            EXPECT_FALSE(Exists(tools)) << c.name;
        }
        if (!ownName) {
            EXPECT_FALSE(Exists(own)) << c.name;
        }
        SetFileAttributesA(hosts.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(hosts.c_str());  // the large ones
        DeleteFileA(record.c_str());
    }
    DestroyWindow(window);
}

// Another program writing hosts while the tool changes it: its change is
// never overwritten, whenever it comes. The tool starts again from a fresh
// read, and gives up with a message when the file keeps changing. A change
// that comes after the last check, while the old file is being swapped out,
// is found in the file taken away and put back, unless the other program has
// written it again over the new contents with all it held; one more change on
// top of the new contents is kept beside hosts and named.
TEST(HostsFiles, AFileChangedOrVanishingMeanwhileIsNeverOverwritten) {
    const ByteSet list = Bytes(L(SiteList::Sina));
    const std::string other = "127.0.0.1 other.program\r\n", second = "\r\n127.0.0.1 second.program\r\n";
    enum class When { TempWritten, HostsTakenAway, TwiceAroundTheSwap, OverTheNewContents };
    struct Case {
        const char* name;
        When when;
        int changes;
        int vanishes;
        bool ok;
        std::string out;
        const char* says;
        std::string kept;  // a file left beside hosts, named in the message
    };
    const std::string third = "127.0.0.1 third.program\r\n";
    const Case cases[] = {
        {"changed_once", When::TempWritten, 1, 0, true, kLocal + other + L(SiteList::Sina), "", ""},
        // As many copies of the other line as the tool made attempts.
        {"keeps_changing", When::TempWritten, 1000, 0, false, kLocal + other, "其他程序改动", ""},
        {"changed_while_taken_away", When::HostsTakenAway, 1, 0, true, kLocal + other + L(SiteList::Sina), "", ""},
        {"changed_twice_around_the_swap", When::TwiceAroundTheSwap, 1, 0, false, kLocal + other, "接连改动",
         kLocal + L(SiteList::Sina) + second},
        // The other program writes what it read before the swap, with one
        // more line, over the new contents: that file holds everything.
        {"written_over_the_new_contents", When::OverTheNewContents, 1, 0, true,
         kLocal + other + third + L(SiteList::Sina), "", ""},
        // Absent for an instant, as during another program's swap: not a
        // file to create.
        {"vanished_for_an_instant", When::TempWritten, 0, 3, true, kLocal + L(SiteList::Sina), "", ""},
    };
    for (const Case& c : cases) {
        const std::string dir = ScratchDir(std::string("meanwhile_") + c.name);
        const std::string hosts = dir + "\\hosts";
        WriteFileBytes(hosts, Bytes(kLocal));
        const HostsFileOps& real = RealHostsFileOps();
        HostsFileOps ops = real;
        int changes = c.changes, vanishes = c.vanishes, seconds = 1;
        auto otherProgramWrites = [&](const std::string& text) {
            ByteSet now = ReadFileBytes(hosts);
            now.insert(now.end(), text.begin(), text.end());
            WriteFileBytes(hosts, now);
        };
        ops.write = [&](const std::string& path, const ByteSet& bytes) -> DWORD {
            // The tool's temporary copy of hosts is written: the other
            // program writes now.
            const bool hostsCopy = path != hosts && bytes.size() >= kLocal.size() && std::equal(kLocal.begin(), kLocal.end(), bytes.begin());
            if (c.when == When::TempWritten && hostsCopy && changes-- > 0) otherProgramWrites(other);
            return real.write(path, bytes);
        };
        ops.moveNew = [&](const std::string& from, const std::string& to) -> DWORD {
            if (c.when != When::TempWritten && from == hosts && changes-- > 0) otherProgramWrites(other);
            return real.moveNew(from, to);
        };
        ops.read = [&](const std::string& path, ByteSet& bytes) -> DWORD {
            if (path == hosts && vanishes-- > 0) return ERROR_FILE_NOT_FOUND;
            // The old file is read for the check; meanwhile the other
            // program writes on top of the new contents.
            const bool takenAway = path.size() > 4 && path.substr(path.size() - 4) == ".tmp";
            if (c.when == When::TwiceAroundTheSwap && takenAway && seconds-- > 0) otherProgramWrites(second);
            if (c.when == When::OverTheNewContents && takenAway && seconds-- > 0)
                WriteFileBytes(hosts, Bytes(kLocal + other + third));
            return real.read(path, bytes);
        };
        const HostsResult r = AppendBlockList(hosts, list, ops);
        EXPECT_EQ(r.ok, c.ok) << c.name << ": " << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.name << ": " << r.error;
        if (c.changes > kHostsChangeAttempts) {
            ByteSet now = ReadFileBytes(hosts);
            std::string rest(now.begin(), now.end());
            ASSERT_EQ(rest.rfind(c.out, 0), 0u) << c.name;
            rest.erase(0, kLocal.size());
            EXPECT_EQ(Replace(rest, other, ""), "") << c.name << ": only the other program's lines follow";
        } else {
            EXPECT_EQ(ReadFileBytes(hosts), Bytes(c.out)) << c.name;
        }

        std::vector<std::string> left;
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((dir + "\\*.tmp").c_str(), &data);
        for (BOOL more = find != INVALID_HANDLE_VALUE; more; more = FindNextFileA(find, &data)) {
            const std::string path = dir + "\\" + data.cFileName;
            const ByteSet held = ReadFileBytes(path);
            left.emplace_back(held.begin(), held.end());
            EXPECT_NE(r.error.find(path), std::string::npos) << c.name << ": " << r.error;
        }
        if (find != INVALID_HANDLE_VALUE) FindClose(find);
        EXPECT_EQ(left, c.kept.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.kept}) << c.name;
    }
}

}  // namespace

namespace {

// A record the tool cannot read stops blocking and undo with a message that
// names it; hosts, the record and the backup stay as they were.
TEST(HostsFiles, ARecordThatCannotBeReadStopsEverything) {
    const std::string records[] = {
        "not a record\r\n",
        "hosts-before-first-block=existed\r\nbackup=hosts.bak\r\n[block]\r\nfirst-line=1\r\n",  // no [end]
        "hosts-before-first-block=existed\r\nbackup=hosts.bak\r\n[block]\r\nfirst-line=99999999999\r\n",
        "hosts-before-first-block=existed\r\nbackup=..\\..\\elsewhere\r\n",
    };
    int n = 0;
    for (const std::string& record : records) {
        const std::string hosts = ScratchDir("bad_record_" + std::to_string(n++)) + "\\hosts";
        const ByteSet before = Bytes(kLocal + L(SiteList::Sina));
        WriteFileBytes(hosts, before);
        WriteFileBytes(RecordPathOf(hosts), Bytes(record));
        for (bool undo : {false, true}) {
            const HostsResult r = undo ? RemoveBlockLists(hosts) : AppendBlockList(hosts, Bytes(L(SiteList::Youku)));
            EXPECT_FALSE(r.ok) << record;
            EXPECT_NE(r.error.find("拦截记录无法识别"), std::string::npos) << r.error;
            EXPECT_NE(r.error.find(RecordPathOf(hosts)), std::string::npos) << r.error;
            EXPECT_NE(r.error.find("未作任何修改"), std::string::npos) << r.error;
        }
        EXPECT_EQ(ReadFileBytes(hosts), before) << record;
        EXPECT_EQ(ReadFileBytes(RecordPathOf(hosts)), Bytes(record));
        EXPECT_FALSE(Exists(hosts + ".bak")) << record;
    }
}

}  // namespace
