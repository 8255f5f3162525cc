#include "app/hosts.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "app/block_lists.h"
#include "app/hosts_record.h"
#include "app/main_window.h"

ByteSet BlockListBytes;

const char* const kBlockedText = "恭喜拦截成功";
const char* const kBlockedTitle = " 友情提醒";
const char* const kUndoQuestion = "确定要撤销拦截吗？\n本程序添加到 hosts 文件中的拦截内容将被删除，其他内容保持不变。";
const char* const kUndoneText = "已撤销拦截";
const char* const kNothingToUndoText = "hosts 文件中没有本程序添加的拦截内容，无需撤销。";
const char* const kAlreadyBlockedText = "所选网站的拦截内容已经全部在 hosts 文件中，无需重复拦截。\nhosts 文件未作任何修改。";
const char* const kNoRecordText =
    "没有找到本程序的拦截记录，也没有本程序的备份 hosts.bak，无法确定 hosts 文件中哪些内容是本程序添加的，"
    "因此没有删除任何内容。\n如需删除，请用记事本手动编辑 hosts 文件。";
const char* const kReadOnlyQuestion =
    "是否暂时取消只读属性，写入这次修改？写入后会重新设为只读。\n选择“否”则不作任何修改。";

namespace {

struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    ~Handle() { if (h != INVALID_HANDLE_VALUE) CloseHandle(h); }
};

std::string SystemErrorText(DWORD code) {
    char* buffer = nullptr;
    DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = n && buffer ? std::string(buffer, n) : "错误代码 " + std::to_string(code);
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

// What to do about `code`, said of `subject` ("hosts 文件", the record, a backup).
std::string Advice(DWORD code, const std::string& subject = "hosts 文件") {
    switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return "请右键点击本程序，选择“以管理员身份运行”后重试。";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return subject + "正被其他程序（例如安全软件）占用，请关闭该程序后重试。";
    case ERROR_PATH_NOT_FOUND:
        return subject + "所在的文件夹不存在，请检查系统设置。";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "磁盘空间不足，请清理磁盘后重试。";
    default:
        return "请以管理员身份运行本程序后重试。";
    }
}

std::string Explained(const std::string& what, const std::string& path, DWORD code,
                      const std::string& subject = "hosts 文件") {
    return what + "：\n" + path + "\n\n" + SystemErrorText(code) + "\n" + Advice(code, subject);
}

std::string Unchanged() { return "\nhosts 文件未作任何修改。"; }

HostsResult Stopped(std::string text) { return {false, false, std::move(text) + Unchanged()}; }

HostsResult Failure(const std::string& what, const std::string& path, DWORD code,
                    const std::string& subject = "hosts 文件") {
    return Stopped(Explained(what, path, code, subject));
}

bool IsBusyCode(DWORD code) { return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION; }

// Reads the whole file, sharing it only with readers: while another program
// has it open for writing, this fails (ERROR_SHARING_VIOLATION) rather than
// read half a write. A missing file reads as ERROR_FILE_NOT_FOUND: the
// callers decide what an absent file means.
DWORD ReadWholeFile(const std::string& path, ByteSet& bytes) {
    Handle file;
    file.h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.h == INVALID_HANDLE_VALUE) return GetLastError();
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.h, &size)) return GetLastError();
    if (static_cast<std::uint64_t>(size.QuadPart) > kHostsSizeLimit) return ERROR_FILE_TOO_LARGE;
    bytes.assign(static_cast<std::size_t>(size.QuadPart), 0);
    DWORD done = 0;
    if (!bytes.empty()) {
        if (!ReadFile(file.h, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr)) return GetLastError();
        if (done != bytes.size()) return ERROR_READ_FAULT;
    }
    return ERROR_SUCCESS;
}

DWORD WriteWholeFile(const std::string& path, const ByteSet& bytes, DWORD disposition = CREATE_ALWAYS) {
    Handle file;
    file.h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.h == INVALID_HANDLE_VALUE) return GetLastError();
    DWORD done = 0;
    if (!bytes.empty() && !WriteFile(file.h, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr))
        return GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
    if (done != bytes.size()) return ERROR_WRITE_FAULT;
    if (!FlushFileBuffers(file.h)) return GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
    return ERROR_SUCCESS;
}

DWORD ErrorUnless(BOOL done) { return done ? ERROR_SUCCESS : (GetLastError() ? GetLastError() : ERROR_GEN_FAILURE); }

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool FileExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void FlushResolverCache() {
    HMODULE dns = LoadLibraryExA("dnsapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!dns) return;
    using FlushFn = BOOL(WINAPI*)();
    if (auto flush = reinterpret_cast<FlushFn>(GetProcAddress(dns, "DnsFlushResolverCache"))) flush();
    FreeLibrary(dns);
}

std::optional<SiteList> CheckedList(HWND window) {
    // The fixed order in which the radio buttons are tested.
    static const std::pair<int, SiteList> order[] = {
        {kRadioAll, SiteList::AllSites}, {kRadioSohu, SiteList::Sohu}, {kRadioYouku, SiteList::Youku},
        {kRadioWole, SiteList::Wole},    {kRadioSina, SiteList::Sina}, {kRadioTudou, SiteList::Tudou},
    };
    for (const auto& [id, list] : order)
        if (IsDlgButtonChecked(window, id) == BST_CHECKED) return list;
    return std::nullopt;
}

std::string NewNameBeside(const std::string& path) {
    char name[MAX_PATH] = {};
    if (!GetTempFileNameA(FolderOf(path).c_str(), "hst", 0, name)) return {};
    return name;
}

// A new name beside `path` with nothing under it, for a rename to take.
std::string FreeNameBeside(const std::string& path) {
    std::string name = NewNameBeside(path);
    if (!name.empty()) DeleteFileA(name.c_str());
    return name;
}

void DeleteIfPresent(const std::string& path) {
    if (!path.empty() && FileExists(path)) DeleteFileA(path.c_str());
}

// Another program that has a file open without sharing it keeps it only for
// a moment (a write, a scan): such a call is tried again for up to half a
// second before it counts as failed.
constexpr int kBusyRetries = 100;
constexpr DWORD kBusyRetryMs = 5;

template <typename Call>
DWORD PatientlyDone(Call call) {
    DWORD code = call();
    for (int i = 0; i < kBusyRetries && IsBusyCode(code); ++i) {
        Sleep(kBusyRetryMs);
        code = call();
    }
    return code;
}

DWORD ReadPatiently(const HostsFileOps& ops, const std::string& path, ByteSet& bytes) {
    return PatientlyDone([&] { return ops.read(path, bytes); });
}

DWORD MoveNewPatiently(const HostsFileOps& ops, const std::string& from, const std::string& to) {
    return PatientlyDone([&] { return ops.moveNew(from, to); });
}

bool Exists(DWORD code) { return code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS; }

// How a swap ended: done, or the file turned out to have changed since it was
// read (start again from a fresh read: nothing was changed), or failed with a
// message.
enum class Swapped { Done, Raced, Failed };
struct SwapResult {
    Swapped how;
    HostsResult failure;
};

SwapResult SwapDone() { return {Swapped::Done, {}}; }
SwapResult SwapRaced() { return {Swapped::Raced, {}}; }
SwapResult SwapFailed(HostsResult failure) { return {Swapped::Failed, std::move(failure)}; }

// Where a file another program wrote during the swap is kept whole, when it
// cannot be hosts: nothing of it is lost as long as the person is told.
std::string KeptText(const std::string& kept) {
    return "\n其他程序改动后的内容保存在：\n" + kept + "\n请查看这个文件，如有需要，把其中的内容复制到 hosts 文件中。";
}

// The rename that puts the new contents in place failed with `code`; the
// old file, taken away to `previous`, may hold a change made since the read.
// Put the old file back when possible; when renames are refused altogether,
// write the new contents straight into place if the old file held only what
// was read, else the old file's bytes. A leftover is deleted only when what
// it holds is in place or was never the file's.
SwapResult RecoverPutIn(const std::string& hostsPath, const std::string& temp, const std::string& previous,
                        const ByteSet& original, const ByteSet& contents, DWORD code, const HostsFileOps& ops) {
    if (ops.moveNew(previous, hostsPath) == ERROR_SUCCESS) {
        DeleteIfPresent(temp);
        return SwapFailed(Failure("无法写入 hosts 文件", hostsPath, code));
    }
    if (FileExists(hostsPath)) {
        // Another program made a new hosts file meanwhile: it stays.
        DeleteIfPresent(temp);
        return SwapFailed({false, false,
                           Explained("无法写入 hosts 文件", hostsPath, code) +
                               "\nhosts 文件已被其他程序重新创建，本程序没有覆盖它。\n原来的 hosts 文件保存在：\n" +
                               previous});
    }
    ByteSet taken;
    const bool readable = ops.read(previous, taken) == ERROR_SUCCESS;
    const bool onlyWhatWasRead = readable && taken == original;
    if (onlyWhatWasRead && ops.write(hostsPath, contents) == ERROR_SUCCESS) {
        DeleteIfPresent(temp);
        DeleteIfPresent(previous);
        return SwapDone();
    }
    if (readable && !onlyWhatWasRead && ops.write(hostsPath, taken) == ERROR_SUCCESS) {
        DeleteIfPresent(temp);
        DeleteIfPresent(previous);
        return SwapFailed(Failure("无法写入 hosts 文件", hostsPath, code));
    }
    DeleteIfPresent(hostsPath);  // a partial write, not a copy of anything
    std::string text = Explained("无法写入 hosts 文件", hostsPath, code) + "\nhosts 文件已不在原处，且无法恢复。";
    if (FileExists(temp)) text += "\n新的内容保存在：\n" + temp;
    if (FileExists(previous)) text += "\n原来的内容保存在：\n" + previous;
    text += "\n请以管理员身份把其中一个文件改名为 hosts。";
    return SwapFailed({false, false, text});
}

// Every line of `older` stands in `newer`, as often: nothing of it is lost
// when `newer` takes its place.
bool HoldsEveryLine(const ByteSet& newer, const ByteSet& older) {
    std::unordered_map<std::string_view, int> count;
    auto text = [](const ByteSet& bytes, const LineSpan& line) {
        return std::string_view(reinterpret_cast<const char*>(bytes.data()) + line.begin, line.textEnd - line.begin);
    };
    for (const LineSpan& line : SplitLines(newer)) ++count[text(newer, line)];
    for (const LineSpan& line : SplitLines(older))
        if (--count[text(older, line)] < 0) return false;
    return true;
}

// The file taken away to `previous` held a change made after the read
// (`taken`, its bytes, or none when it could not be read): it goes back in
// place of the new contents (`contents`, or none when the file was only
// taken away). When another program has meanwhile written hosts again, over
// the new contents, with everything the taken file held and more, that file
// is the newest and stays instead.
SwapResult PutBack(const std::string& hostsPath, const std::string& previous, const ByteSet* taken,
                   const std::optional<ByteSet>& contents, const HostsFileOps& ops) {
    std::string ours;
    if (contents) {
        ours = FreeNameBeside(hostsPath);
        const DWORD code = ours.empty() ? GetLastError() : MoveNewPatiently(ops, hostsPath, ours);
        if (code == ERROR_FILE_NOT_FOUND) {
            ours.clear();
        } else if (code != ERROR_SUCCESS) {
            return SwapFailed({false, false,
                               Explained("hosts 文件在本程序修改它的同时被其他程序改动，本程序无法恢复那次改动",
                                         hostsPath, code) +
                                   KeptText(previous)});
        }
    }
    ByteSet held;
    const bool oursUntouched = ours.empty() || (ops.read(ours, held) == ERROR_SUCCESS && held == *contents);
    if (!oursUntouched && taken && HoldsEveryLine(held, *taken) && ops.moveNew(ours, hostsPath) == ERROR_SUCCESS) {
        DeleteIfPresent(previous);
        return SwapRaced();
    }
    const DWORD code = ops.moveNew(previous, hostsPath);
    if (code == ERROR_SUCCESS) {
        if (oursUntouched) {
            DeleteIfPresent(ours);
            return SwapRaced();
        }
        // Changed twice: once before the swap (back in place now) and once
        // on top of the new contents (kept beside).
        return SwapFailed({false, false,
                           "hosts 文件在本程序修改它的同时被其他程序接连改动：\n" + hostsPath +
                               "\n\nhosts 文件已恢复为其他程序第一次改动后的内容，本程序没有拦截。"
                               "\n其他程序随后的改动保存在：\n" +
                               ours + "\n请查看这个文件，如有需要，把其中的内容复制到 hosts 文件中。"});
    }
    if (oursUntouched) DeleteIfPresent(ours);
    else if (!ours.empty() && !FileExists(hostsPath) && ops.moveNew(ours, hostsPath) == ERROR_SUCCESS) ours.clear();
    std::string text = Explained("hosts 文件在本程序修改它的同时被其他程序改动，本程序无法恢复那次改动", hostsPath, code);
    text += KeptText(previous);
    if (FileExists(ours)) text += "\n" + ours;
    return SwapFailed({false, false, text});
}

// A replaced file's permissions stay with its name (a person may have
// narrowed who can write hosts); a file renamed into its place has those of
// the folder, so it takes the old one's access list first. A file system
// that keeps none loses nothing by this failing.
void CopyAccessList(const std::string& from, const std::string& to) {
    DWORD needed = 0;
    GetFileSecurityA(from.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    if (needed == 0 || needed > 65536) return;
    std::vector<std::uint8_t> descriptor(needed);
    if (GetFileSecurityA(from.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), needed, &needed))
        SetFileSecurityA(to.c_str(), DACL_SECURITY_INFORMATION, descriptor.data());
}

// Puts `contents` in place of the hosts file (or, with none, takes the file
// away), which held `original` when it was read (or was absent, when not
// `existed`). Another program's change is never overwritten, at any moment:
// - just before, the file is read again and must still be `original`;
// - the file is then renamed away, so that it keeps every byte written to it
//   until the end, and the new contents take its name only while no other
//   file has it (a rename that never replaces), so a file another program
//   creates meanwhile stays;
// - the file taken away is read once nobody writes it any more: when it
//   holds more than `original`, it goes back (Raced: the caller starts again
//   on top of it).
SwapResult SwapIn(const std::string& hostsPath, bool existed, const ByteSet& original,
                  const std::optional<ByteSet>& contents, DWORD attributes, const HostsFileOps& ops) {
    std::string temp;
    if (contents) {
        // Written beside the target first, so a crash or a full disk never
        // leaves a truncated hosts file behind.
        temp = NewNameBeside(hostsPath);
        if (temp.empty()) return SwapFailed(Failure("无法在 hosts 文件所在的文件夹中写入", hostsPath, GetLastError()));
        if (DWORD code = ops.write(temp, *contents); code != ERROR_SUCCESS) {
            DeleteIfPresent(temp);
            return SwapFailed(Failure("无法写入 hosts 文件", hostsPath, code));
        }
        const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                         FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (kept) SetFileAttributesA(temp.c_str(), kept);
        if (existed) CopyAccessList(hostsPath, temp);
    }
    if (!existed) {
        // A file that appeared since the read is someone's: never replaced.
        if (DWORD code = ops.moveNew(temp, hostsPath); code != ERROR_SUCCESS) {
            DeleteIfPresent(temp);
            if (Exists(code)) return SwapRaced();
            return SwapFailed(Failure("无法写入 hosts 文件", hostsPath, code));
        }
        return SwapDone();
    }

    // Being written by another program counts as changed: the next
    // attempt reads it once that program is done.
    ByteSet now;
    if (DWORD code = ops.read(hostsPath, now); code != ERROR_SUCCESS || now != original) {
        DeleteIfPresent(temp);
        if (code == ERROR_SUCCESS || code == ERROR_FILE_NOT_FOUND || IsBusyCode(code)) return SwapRaced();
        return SwapFailed(Failure("无法读取 hosts 文件", hostsPath, code));
    }

    const std::string previous = FreeNameBeside(hostsPath);
    if (previous.empty()) {
        const DWORD code = GetLastError();
        DeleteIfPresent(temp);
        return SwapFailed(Failure("无法在 hosts 文件所在的文件夹中写入", hostsPath, code));
    }
    if (DWORD code = MoveNewPatiently(ops, hostsPath, previous); code != ERROR_SUCCESS) {
        DeleteIfPresent(temp);
        if (code == ERROR_FILE_NOT_FOUND) return SwapRaced();  // gone for an instant: another program's swap
        return SwapFailed(Failure("无法写入 hosts 文件", hostsPath, code));
    }

    if (contents) {
        if (DWORD code = ops.moveNew(temp, hostsPath); code != ERROR_SUCCESS) {
            if (!Exists(code)) return RecoverPutIn(hostsPath, temp, previous, original, *contents, code, ops);
            // Another program made a new hosts file in the meantime: it is
            // theirs and stays. The old one is let go only when it held
            // nothing but what was read.
            DeleteIfPresent(temp);
            ByteSet taken;
            if (ReadPatiently(ops, previous, taken) == ERROR_SUCCESS && taken == original) {
                DeleteIfPresent(previous);
                return SwapRaced();
            }
            return SwapFailed(Stopped("hosts 文件在本程序修改它的同时被其他程序重新创建：\n" + hostsPath +
                                      "\n\n本程序没有覆盖新的 hosts 文件。" + KeptText(previous)));
        }
    }

    ByteSet taken;
    const bool readable = ReadPatiently(ops, previous, taken) == ERROR_SUCCESS;
    if (readable && taken == original) {
        DeleteIfPresent(previous);
        return SwapDone();
    }
    return PutBack(hostsPath, previous, readable ? &taken : nullptr, contents, ops);
}

bool IsLineBreak(std::uint8_t c) { return c == '\r' || c == '\n'; }

// The lists as the tool writes them, the all-sites list first: it begins
// with the first site list and must win over it.
const SiteList kListsByLength[] = {SiteList::AllSites, SiteList::Tudou, SiteList::Sohu,
                                   SiteList::Sina,     SiteList::Wole,  SiteList::Youku};

std::optional<SiteList> ListAt(const ByteSet& bytes, std::size_t at) {
    for (SiteList list : kListsByLength) {
        std::string_view text = BlockListText(list);
        if (bytes.size() - at >= text.size() && std::equal(text.begin(), text.end(), bytes.begin() + at))
            return list;
    }
    return std::nullopt;
}

// A block at `at`: a list that ends at the end of the file, at a line break,
// or where another list begins (earlier versions appended without a break).
std::optional<SiteList> BlockAt(const ByteSet& bytes, std::size_t at) {
    std::optional<SiteList> list = ListAt(bytes, at);
    if (!list) return std::nullopt;
    const std::size_t end = at + BlockListText(*list).size();
    if (end == bytes.size() || IsLineBreak(bytes[end]) || ListAt(bytes, end)) return list;
    return std::nullopt;
}

// Drops every block with the one line break after it, but the first
// `keep[list]` blocks of each list; `found` tells whether any was dropped,
// `dropped` counts them by list.
ByteSet DropBlocks(const ByteSet& bytes, bool& found, std::map<SiteList, int> keep = {},
                   std::map<SiteList, int>* dropped = nullptr) {
    ByteSet kept;
    kept.reserve(bytes.size());
    bool lineStart = true;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (lineStart) {
            if (std::optional<SiteList> list = BlockAt(bytes, i)) {
                const std::size_t length = BlockListText(*list).size();
                if (keep[*list]-- > 0) {  // the person's copy, whole
                    kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i),
                                bytes.begin() + static_cast<std::ptrdiff_t>(i + length));
                    i += length;
                    lineStart = ListAt(bytes, i).has_value();  // a block joined to it
                    continue;
                }
                found = true;
                if (dropped) ++(*dropped)[*list];
                i += length;
                if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') i += 2;
                else if (i < bytes.size() && IsLineBreak(bytes[i])) i += 1;
                continue;  // still at the start of a line, or at a joined block
            }
        }
        kept.push_back(bytes[i]);
        lineStart = IsLineBreak(bytes[i]);
        ++i;
    }
    return kept;
}

}  // namespace

std::string SystemHostsPath() {
    char folder[MAX_PATH] = {};
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", 0,
                      KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        char raw[MAX_PATH] = {};
        DWORD size = sizeof raw - 1, type = 0;
        if (RegQueryValueExA(key, "DataBasePath", nullptr, &type, reinterpret_cast<BYTE*>(raw), &size) ==
                ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ) && raw[0]) {
            if (!ExpandEnvironmentStringsA(raw, folder, sizeof folder)) folder[0] = 0;
        }
        RegCloseKey(key);
    }
    if (!folder[0]) {
        UINT n = GetSystemWindowsDirectoryA(folder, sizeof folder);
        if (n == 0 || n >= sizeof folder) lstrcpynA(folder, "C:\\WINDOWS", sizeof folder);
        lstrcatA(folder, "\\System32\\drivers\\etc");
    }
    std::string path = folder;
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + "hosts";
}


const HostsFileOps& RealHostsFileOps() {
    static const HostsFileOps real{
        ReadWholeFile,
        [](const std::string& path, const ByteSet& bytes) { return WriteWholeFile(path, bytes, CREATE_NEW); },
        [](const std::string& path, const ByteSet& bytes) { return WriteWholeFile(path, bytes); },
        [](const std::string& from, const std::string& to) {
            return ErrorUnless(MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
        },
        [](const std::string& from, const std::string& to) {
            return ErrorUnless(MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH));
        },
    };
    return real;
}

std::string RecordPathOf(const std::string& hostsPath) { return hostsPath + ".videoadblock"; }
std::string OwnBackupPathOf(const std::string& hostsPath) { return hostsPath + ".videoadblock.bak"; }

std::string HostsLockName(const std::string& hostsPath) {
    std::uint32_t hash = 2166136261u;  // FNV-1a of the upper-cased path
    for (char c : hostsPath) {
        hash ^= static_cast<std::uint8_t>(c == '/' ? '\\' : std::toupper(static_cast<unsigned char>(c)));
        hash *= 16777619u;
    }
    char name[48];
    wsprintfA(name, "VideoAdBlock.hosts.%08lx", static_cast<unsigned long>(hash));
    return name;
}

namespace {

constexpr int kVanishedRetries = 10;
constexpr DWORD kVanishedRetryMs = 20;
constexpr const char* kBackupName = "hosts.bak";
constexpr const char* kOwnBackupName = "hosts.videoadblock.bak";

struct CopySearch {
    DWORD self;
    bool found;
};

BOOL CALLBACK FindOtherCopy(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<CopySearch*>(param);
    char cls[64] = {};
    GetClassNameA(window, cls, sizeof cls);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->self && lstrcmpA(cls, kMainWindowClass) == 0) search->found = true;
    return !search->found;
}

// True when a window of this tool belongs to another running process.
bool AnotherCopyRunning() {
    CopySearch search{GetCurrentProcessId(), false};
    EnumWindows(FindOtherCopy, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// One copy of the tool at a time reads, changes and writes a given hosts
// file: a system-wide mutex named after the file's path. A copy that ended
// while holding it leaves it abandoned, which still hands it on; the file
// itself is whole then, as every write is a swap. While it is held elsewhere
// the thread's messages are handled, so the window keeps answering; a
// WM_QUIT (the window was closed) ends the wait and is posted again.
class HostsLock {
public:
    enum class State { Held, TimedOut, Closed, Unavailable };

    explicit HostsLock(const std::string& hostsPath) : name_(HostsLockName(hostsPath)) {
        for (const char* space : {"Global\\", "Local\\"}) {
            mutex_ = CreateMutexA(nullptr, FALSE, (space + name_).c_str());
            if (mutex_) {
                name_ = space + name_;
                break;
            }
            error_ = GetLastError();
        }
        if (!mutex_) return;
        state_ = Wait();
    }
    ~HostsLock() {
        if (state_ == State::Held) ReleaseMutex(mutex_);
        if (mutex_) CloseHandle(mutex_);
    }
    HostsLock(const HostsLock&) = delete;
    HostsLock& operator=(const HostsLock&) = delete;
    State state() const { return state_; }
    const std::string& name() const { return name_; }
    DWORD error() const { return error_; }

private:
    State Wait() {
        const DWORD first = WaitForSingleObject(mutex_, 0);
        if (first == WAIT_OBJECT_0 || first == WAIT_ABANDONED) return State::Held;
        const DWORD start = GetTickCount();
        for (;;) {
            const DWORD elapsed = GetTickCount() - start;
            if (elapsed >= kHostsLockTimeoutMs) return State::TimedOut;
            const DWORD wait = MsgWaitForMultipleObjectsEx(1, &mutex_, kHostsLockTimeoutMs - elapsed, QS_ALLINPUT,
                                                           MWMO_INPUTAVAILABLE);
            if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED_0) return State::Held;
            if (wait != WAIT_OBJECT_0 + 1) return State::TimedOut;
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message == WM_QUIT) {
                    PostQuitMessage(static_cast<int>(msg.wParam));
                    return State::Closed;
                }
                // As the program's own loop does: keys move between the
                // window's controls.
                HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
                if (root && IsDialogMessageA(root, &msg)) continue;
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
    }

    std::string name_;
    HANDLE mutex_ = nullptr;
    DWORD error_ = ERROR_SUCCESS;
    State state_ = State::Unavailable;
};

HostsResult Busy(const HostsLock& lock) {
    if (lock.state() == HostsLock::State::Unavailable)
        return Stopped("无法使用本程序修改 hosts 文件时使用的系统锁：\n" + lock.name() + "\n\n" +
                       SystemErrorText(lock.error()) + "\n请重新启动电脑后重试。");
    if (AnotherCopyRunning())
        return Stopped("另一个正在运行的本程序一直在修改 hosts 文件，请等它完成后重试。");
    return Stopped("本程序修改 hosts 文件时使用的系统锁正被另一个程序占用（本程序没有其他副本在运行）：\n" +
                   lock.name() + "\n\n请关闭可能占用它的程序，或重新启动电脑后重试。");
}

HostsResult ChangedMeanwhile(const std::string& path) {
    return Stopped("hosts 文件在本程序修改它的同时一再被其他程序改动：\n" + path +
                   "\n\n为了不覆盖那些改动，本程序停止了修改。请关闭正在修改 hosts 文件的程序后重试。");
}

std::string FolderNameOf(const std::string& path) { return FolderOf(path) + "\\"; }

// The hosts file as read under the lock.
struct Snapshot {
    bool existed = false;
    bool readOnly = false;
    DWORD attributes = 0;
    ByteSet bytes;
};

bool IsUtf16(const ByteSet& bytes) {
    return bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF));
}

// Reads hosts for a change. A file that is absent is looked for again a few
// times first: another program's swap leaves no file for an instant, and such
// a file must not be taken for one that does not exist. One that another
// program is writing is read once it has finished.
std::optional<HostsResult> TakeSnapshot(const std::string& hostsPath, const HostsFileOps& ops, Snapshot& shot) {
    for (int attempt = 0;; ++attempt) {
        shot = {};
        const DWORD attributes = GetFileAttributesA(hostsPath.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD code = GetLastError();
            if (code != ERROR_FILE_NOT_FOUND) return Failure("无法读取 hosts 文件", hostsPath, code);
            if (attempt < kVanishedRetries) {
                Sleep(kVanishedRetryMs);
                continue;
            }
            return std::nullopt;  // really absent
        }
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return Stopped("hosts 不是一个文件，而是一个同名的文件夹：\n" + hostsPath +
                           "\n\nWindows 无法把文件夹当作 hosts 文件使用。请查看其中的内容，把这个文件夹移走或改名后重试。");
        shot.existed = true;
        shot.attributes = attributes;
        shot.readOnly = attributes & FILE_ATTRIBUTE_READONLY;
        const DWORD code = ReadPatiently(ops, hostsPath, shot.bytes);
        if (code == ERROR_FILE_NOT_FOUND && attempt < kVanishedRetries) {
            Sleep(kVanishedRetryMs);
            continue;
        }
        if (code == ERROR_FILE_TOO_LARGE)
            return Stopped("hosts 文件太大，超过了本程序能处理的上限（" +
                           std::to_string(kHostsSizeLimit / (1024 * 1024)) + " MB）：\n" + hostsPath +
                           "\n\n请删除其中不需要的内容，使它小于这个上限后重试。");
        if (code != ERROR_SUCCESS) return Failure("无法读取 hosts 文件", hostsPath, code);
        if (IsUtf16(shot.bytes))
            return Stopped("hosts 文件是以 UTF-16（Unicode）编码保存的：\n" + hostsPath +
                           "\n\nWindows 不读取这种编码的 hosts 文件，其中的内容现在都不起作用。"
                           "请用记事本打开它，点击“文件”→“另存为”，在“编码”中选择 ANSI 或 UTF-8 后保存，然后重试。");
        return std::nullopt;
    }
}

const char* const kRecordSubject = "本程序的拦截记录";

// The record beside hosts as read: none when absent; its bytes, to put back
// when a change does not happen.
struct RecordFile {
    bool existed = false;
    ByteSet bytes;
    std::optional<HostsRecord> record;
};

// A failure when the record cannot be read or is not one this program wrote;
// each says which file it is about.
std::optional<HostsResult> ReadRecord(const std::string& hostsPath, const HostsFileOps& ops, RecordFile& file) {
    file = {};
    const std::string path = RecordPathOf(hostsPath);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND) return std::nullopt;
        return Failure("无法读取本程序的拦截记录", path, code, kRecordSubject);
    }
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return Stopped("本程序的拦截记录不是一个文件，而是一个同名的文件夹：\n" + path +
                       "\n\n请查看其中的内容，把这个文件夹移走或改名后重试。");
    const std::uint64_t size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (size > kRecordSizeLimit)
        return Stopped("本程序的拦截记录太大（超过 " + std::to_string(kRecordSizeLimit / (1024 * 1024)) +
                       " MB），不像是本程序写下的：\n" + path + "\n\n请把它移走后重试（撤销拦截将只能按旧的规则进行）。");
    const DWORD code = ReadPatiently(ops, path, file.bytes);
    if (code == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (IsBusyCode(code))
        return Stopped("本程序的拦截记录正被其他程序占用，无法读取：\n" + path + "\n\n请关闭该程序后重试。");
    if (code != ERROR_SUCCESS) return Failure("无法读取本程序的拦截记录", path, code, kRecordSubject);
    file.existed = true;
    file.record = ParseRecord(file.bytes);
    if (!file.record)
        return Stopped("本程序的拦截记录无法识别，可能被改动过：\n" + path +
                       "\n\n请把它恢复原样；或者把它移走（撤销拦截将只能按旧的规则进行）后重试。");
    return std::nullopt;
}

// The record goes the same safe way as hosts: beside it, then swapped in.
DWORD WriteRecordBytes(const std::string& hostsPath, const ByteSet& bytes, const HostsFileOps& ops) {
    const std::string path = RecordPathOf(hostsPath);
    // Windows refuses to rename over a read-only file; some file systems
    // (and Wine) do not, and the attribute says the person wants it kept.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return ERROR_ACCESS_DENIED;
    const std::string temp = NewNameBeside(path);
    if (temp.empty()) return GetLastError() ? GetLastError() : ERROR_GEN_FAILURE;
    DWORD code = ops.write(temp, bytes);
    if (code == ERROR_SUCCESS) code = PatientlyDone([&] { return ops.move(temp, path); });
    if (code != ERROR_SUCCESS) DeleteIfPresent(temp);
    return code;
}

// The record as it was before a change that did not happen.
void PutRecordBack(const std::string& hostsPath, const RecordFile& file, const HostsFileOps& ops) {
    if (file.existed) WriteRecordBytes(hostsPath, file.bytes, ops);
    else DeleteIfPresent(RecordPathOf(hostsPath));
}

// The record could not be written: nothing is changed without it.
HostsResult RecordNotWritten(const std::string& hostsPath, DWORD code, bool undo) {
    const std::string path = RecordPathOf(hostsPath);
    const DWORD attributes = GetFileAttributesA(path.c_str());
    std::string text = "无法写入本程序的拦截记录：\n" + path + "\n\n";
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        text += "这个文件设置了“只读”属性。请取消它的只读属性后重试。";
    else
        text += SystemErrorText(code) + "\n" + Advice(code, kRecordSubject);
    text += undo ? "\n撤销拦截前必须先更新这份记录。" : "\n拦截前必须先写下这份记录：撤销拦截时要靠它找出本程序添加的内容。";
    return Stopped(text);
}

// Before the tool's first change of the file: the file as read (`bytes`)
// goes to hosts.bak, or, when that name is taken by anything, to a name of
// the tool's own. A copy that fails leaves nothing behind under either name.
// Answers the name used.
std::optional<HostsResult> MakeBackup(const std::string& hostsPath, const ByteSet& bytes, const HostsFileOps& ops,
                                      std::string& name) {
    name.clear();
    const std::string folder = FolderNameOf(hostsPath);
    auto copy = [&](const char* candidate) -> DWORD {
        const std::string path = folder + candidate;
        const DWORD code = ops.writeNew(path, bytes);
        if (code == ERROR_SUCCESS) name = candidate;
        else if (!Exists(code)) DeleteIfPresent(path);  // a copy cut short, never a file that was there
        return code;
    };
    if (!FileExists(folder + kBackupName)) {
        const DWORD code = copy(kBackupName);
        if (code == ERROR_SUCCESS) return std::nullopt;
        if (!Exists(code)) return Failure("无法备份 hosts 文件", folder + kBackupName, code, "备份文件");
        // Taken meanwhile: the tool's own name, as below.
    }
    if (FileExists(folder + kOwnBackupName))
        return Stopped("无法备份 hosts 文件。" + folder + kBackupName +
                       " 已经存在（不是本程序的备份，或是文件夹、只读文件），本程序自己的备份名也已被占用：\n" +
                       folder + kOwnBackupName +
                       "\n\n请把这两个名字的文件或文件夹移到别处后重试，以免修改 hosts 文件时没有备份。");
    const DWORD code = copy(kOwnBackupName);
    if (code == ERROR_SUCCESS) return std::nullopt;
    return Failure("无法备份 hosts 文件（" + folder + kBackupName + " 已被占用）", folder + kOwnBackupName, code,
                   "备份文件");
}

// A file blocked by an earlier version, which kept no record: hosts.bak is
// its backup when the file still begins with it, and the lists after it are
// its blocks. They go into the record as one block, so that undo takes them
// out with the new ones and hosts.bak stays the tool's backup.
std::optional<HostsRecord> AdoptEarlierBlocks(const std::string& hostsPath, const Snapshot& shot,
                                              const HostsFileOps& ops, ByteSet& backup) {
    if (!shot.existed || ops.read(FolderNameOf(hostsPath) + kBackupName, backup) != ERROR_SUCCESS) return std::nullopt;
    if (shot.bytes.size() < backup.size() || !std::equal(backup.begin(), backup.end(), shot.bytes.begin()))
        return std::nullopt;
    ByteSet rest(shot.bytes.begin() + static_cast<std::ptrdiff_t>(backup.size()), shot.bytes.end());
    std::map<SiteList, int> found;
    bool any = false;
    DropBlocks(rest, any, {}, &found);
    if (!any) return std::nullopt;
    BlockRecord block = RecordOfBlock(backup, {});
    for (const auto& [list, count] : found) {
        const std::string_view text = BlockListText(list);
        const ByteSet bytes(text.begin(), text.end());
        for (int i = 0; i < count; ++i)
            for (const LineSpan& line : SplitLines(bytes))
                block.lines.emplace_back(text.substr(line.begin, line.textEnd - line.begin));
    }
    HostsRecord record;
    record.backupName = kBackupName;
    record.backupPrint = FingerprintOf(backup);
    record.blocks.push_back(std::move(block));
    return record;
}

// A record belongs to the file when its backup is there as it was made, when
// the file is still exactly what the tool last wrote, or when there was no
// file and so no backup. `backup` gets the tool's backup when it is there.
bool RecordBelongs(const std::string& hostsPath, const HostsRecord& record, const Snapshot& shot,
                   const HostsFileOps& ops, std::optional<ByteSet>& backup) {
    backup.reset();
    if (!record.backupName.empty()) {
        ByteSet bytes;
        if (ops.read(FolderNameOf(hostsPath) + record.backupName, bytes) == ERROR_SUCCESS &&
            (!record.backupPrint || FingerprintOf(bytes) == *record.backupPrint))
            backup = std::move(bytes);
    }
    if (backup) return true;
    if (record.hostsPrint && shot.existed && FingerprintOf(shot.bytes) == *record.hostsPrint) return true;
    return record.backupName.empty() && record.absentBefore;
}

// Runs `change` under the lock, as often as the file changed under it (for a
// few seconds at most), after a pause that varies so as not to keep meeting
// the other program's rhythm.
// `change` answers the result, or nothing when the file changed meanwhile.
template <typename Change>
HostsResult UnderLock(const std::string& hostsPath, Change change) {
    HostsLock lock(hostsPath);
    if (lock.state() == HostsLock::State::Closed) {
        HostsResult r;
        r.cancelled = true;
        return r;
    }
    if (lock.state() != HostsLock::State::Held) return Busy(lock);
    const DWORD start = GetTickCount();
    for (int attempt = 0; attempt < kHostsChangeAttempts && GetTickCount() - start < kHostsChangeTimeMs; ++attempt) {
        if (attempt > 0) Sleep(1 + static_cast<DWORD>(attempt * 7) % 13);
        if (std::optional<HostsResult> result = change()) return *result;
    }
    return ChangedMeanwhile(hostsPath);
}

// Clears a read-only attribute for the time of one write and sets it again.
class ReadOnlyCleared {
public:
    ReadOnlyCleared(const std::string& path, const Snapshot& shot) : path_(path), attributes_(shot.attributes) {
        if (shot.readOnly) cleared_ = SetFileAttributesA(path.c_str(), attributes_ & ~FILE_ATTRIBUTE_READONLY);
    }
    ~ReadOnlyCleared() {
        if (!cleared_) return;
        const DWORD now = GetFileAttributesA(path_.c_str());
        if (now != INVALID_FILE_ATTRIBUTES) SetFileAttributesA(path_.c_str(), now | FILE_ATTRIBUTE_READONLY);
    }
    ReadOnlyCleared(const ReadOnlyCleared&) = delete;
    ReadOnlyCleared& operator=(const ReadOnlyCleared&) = delete;

private:
    std::string path_;
    DWORD attributes_;
    bool cleared_ = false;
};

HostsResult ReadOnlyStop() {
    HostsResult r;
    r.readOnly = true;
    return r;
}

}  // namespace

HostsResult AppendBlockList(const std::string& hostsPath, const ByteSet& list, const HostsFileOps& ops,
                            bool clearReadOnly) {
    return UnderLock(hostsPath, [&]() -> std::optional<HostsResult> {
        Snapshot shot;
        if (auto stop = TakeSnapshot(hostsPath, ops, shot)) return stop;
        RecordFile recordFile;
        if (auto stop = ReadRecord(hostsPath, ops, recordFile)) return stop;
        // Nothing to add: nothing is written.
        if (list.empty()) return HostsResult{true, false, {}};
        if (ListStandsIn(shot.bytes, list)) {
            HostsResult r{true, false, {}};
            r.alreadyBlocked = true;
            return r;
        }
        if (shot.readOnly && !clearReadOnly) return ReadOnlyStop();

        ByteSet contents = shot.bytes;
        // Never join the first block line to a last line that has no line break.
        if (!contents.empty() && !IsLineBreak(contents.back())) {
            contents.push_back('\r');
            contents.push_back('\n');
        }
        contents.insert(contents.end(), list.begin(), list.end());

        HostsResult result{true, true, {}};
        auto say = [&](const std::string& text) {
            if (!result.notice.empty()) result.notice += "\n\n";
            result.notice += text;
        };
        HostsRecord record;
        bool known = false;              // the record is this file's
        std::optional<ByteSet> backup;   // the tool's backup, when there is one
        if (recordFile.record) {
            known = RecordBelongs(hostsPath, *recordFile.record, shot, ops, backup);
            if (known) {
                record = *recordFile.record;
            } else {
                say("原有的拦截记录与现在的 hosts 文件不符（记录中的备份不存在或内容已不同，可能来自别的电脑或以前的 hosts "
                    "文件），本程序已重新开始记录，撤销拦截时不会按那份记录删除任何内容。");
            }
        } else {
            ByteSet earlier;
            if (std::optional<HostsRecord> adopted = AdoptEarlierBlocks(hostsPath, shot, ops, earlier)) {
                record = std::move(*adopted);
                backup = std::move(earlier);
                known = true;
            }
        }
        if (!known) record.absentBefore = !shot.existed;

        // Whenever none of the tool's backups is there, one is made before
        // the file changes; it holds the lines of the blocks still recorded.
        std::string madeBackup;
        // A file that did not exist before the first block has nothing to keep.
        const bool nothingBefore = known && record.absentBefore && record.backupName.empty();
        if (!backup && shot.existed && !nothingBefore) {
            std::string name;
            if (auto stop = MakeBackup(hostsPath, shot.bytes, ops, name)) return stop;
            madeBackup = FolderNameOf(hostsPath) + name;
            record.backupName = name;
            record.backupPrint = FingerprintOf(shot.bytes);
            record.inBackup.clear();
            for (const BlockRecord& block : record.blocks)
                record.inBackup.insert(record.inBackup.end(), block.lines.begin(), block.lines.end());
            if (name == kOwnBackupName) say("hosts.bak 已被占用，修改前的 hosts 文件已备份为：\n" + madeBackup);
        }
        record.blocks.push_back(RecordOfBlock(shot.bytes, list));
        record.hostsPrint = FingerprintOf(contents);

        // The record first: the file is never blocked without one.
        if (DWORD code = WriteRecordBytes(hostsPath, FormatRecord(record), ops); code != ERROR_SUCCESS) {
            DeleteIfPresent(madeBackup);
            return RecordNotWritten(hostsPath, code, false);
        }
        SwapResult swap;
        {
            ReadOnlyCleared writable(hostsPath, shot);
            swap = SwapIn(hostsPath, shot.existed, shot.bytes, contents, shot.attributes, ops);
        }
        if (swap.how == Swapped::Done) return result;
        // Not blocked: the record and the backups are as they were.
        PutRecordBack(hostsPath, recordFile, ops);
        DeleteIfPresent(madeBackup);
        if (swap.how == Swapped::Raced) return std::nullopt;
        return swap.failure;
    });
}

std::optional<ByteSet> WithoutBlockLists(const ByteSet& contents, const std::optional<ByteSet>& backup) {
    if (backup && contents.size() >= backup->size() && std::equal(backup->begin(), backup->end(), contents.begin())) {
        // The file before the first block is all the person's; only what
        // follows holds blocks, after the line break the tool put before
        // the first one when the file had none at its end.
        ByteSet rest(contents.begin() + static_cast<std::ptrdiff_t>(backup->size()), contents.end());
        const bool brokeLine = !backup->empty() && !IsLineBreak(backup->back());
        if (brokeLine && rest.size() >= 2 && rest[0] == '\r' && rest[1] == '\n') rest.erase(rest.begin(), rest.begin() + 2);
        bool found = false;
        ByteSet kept = DropBlocks(rest, found);
        if (!found) return std::nullopt;
        ByteSet result = *backup;
        if (brokeLine && !kept.empty()) {
            result.push_back('\r');
            result.push_back('\n');
        }
        result.insert(result.end(), kept.begin(), kept.end());
        return result;
    }
    // Edited before the first block too: the person's copies are the first
    // ones of each list, as many as the backup holds.
    std::map<SiteList, int> keep;
    if (backup) {
        bool any = false;
        DropBlocks(*backup, any, {}, &keep);
    }
    bool found = false;
    ByteSet kept = DropBlocks(contents, found, keep);
    if (!found) return std::nullopt;
    return kept;
}

HostsResult RemoveBlockLists(const std::string& hostsPath, const HostsFileOps& ops, bool clearReadOnly) {
    return UnderLock(hostsPath, [&]() -> std::optional<HostsResult> {
        Snapshot shot;
        if (auto stop = TakeSnapshot(hostsPath, ops, shot)) return stop;
        RecordFile recordFile;
        if (auto stop = ReadRecord(hostsPath, ops, recordFile)) return stop;
        if (!shot.existed) return HostsResult{true, false, {}};

        HostsResult result{true, true, {}};
        ByteSet contents;
        bool leaveAbsent = false;
        if (recordFile.record) {
            std::optional<ByteSet> backup;
            if (!RecordBelongs(hostsPath, *recordFile.record, shot, ops, backup)) {
                result.changed = false;
                result.foreignRecord = true;
                return result;
            }
            UndoOutcome outcome = UndoByRecord(shot.bytes, *recordFile.record, backup);
            result.removedLines = outcome.removed;
            result.changedLines = outcome.changed;
            result.blocksNotFound = outcome.blocksNotFound;
            contents = std::move(outcome.contents);
            leaveAbsent = outcome.leaveAbsent;
        } else {
            std::optional<ByteSet> backup;
            backup.emplace();
            if (ops.read(FolderNameOf(hostsPath) + kBackupName, *backup) != ERROR_SUCCESS) {
                result.changed = false;
                result.noRecord = true;
                return result;
            }
            if (std::optional<ByteSet> without = WithoutBlockLists(shot.bytes, backup)) {
                contents = std::move(*without);
                result.removedLines = static_cast<int>(SplitLines(shot.bytes).size() - SplitLines(contents).size());
            }
        }
        if (result.removedLines == 0) {
            result.changed = false;
            return result;
        }
        if (shot.readOnly && !clearReadOnly) return ReadOnlyStop();

        // The blocks are undone in the record first; it keeps where the
        // backup is and what the file will hold.
        if (recordFile.record) {
            HostsRecord record = *recordFile.record;
            record.blocks.clear();
            record.hostsPrint.reset();
            if (!leaveAbsent) record.hostsPrint = FingerprintOf(contents);
            if (DWORD code = WriteRecordBytes(hostsPath, FormatRecord(record), ops); code != ERROR_SUCCESS)
                return RecordNotWritten(hostsPath, code, true);
        }
        SwapResult swap;
        {
            ReadOnlyCleared writable(hostsPath, shot);
            // There was no hosts file before the first block: none again.
            swap = SwapIn(hostsPath, true, shot.bytes, leaveAbsent ? std::nullopt : std::optional<ByteSet>(contents),
                          shot.attributes, ops);
        }
        if (swap.how == Swapped::Done) return result;
        if (recordFile.record) PutRecordBack(hostsPath, recordFile, ops);
        if (swap.how == Swapped::Raced) return std::nullopt;
        return swap.failure;
    });
}

namespace {

// One hosts command at a time: while one waits for another copy of the tool,
// the window answers, and a second click must not start another.
bool commandRunning = false;

class OneCommand {
public:
    OneCommand() : refused_(commandRunning) {
        if (refused_) MessageBeep(MB_OK);
        commandRunning = true;
    }
    ~OneCommand() {
        if (!refused_) commandRunning = false;
    }
    OneCommand(const OneCommand&) = delete;
    OneCommand& operator=(const OneCommand&) = delete;
    bool refused() const { return refused_; }

private:
    bool refused_;
};

// Asks whether to clear the read-only attribute; true for Yes.
bool AllowedToClearReadOnly(const std::string& hostsPath, ReportFn report) {
    const std::string text = "hosts 文件设置了“只读”属性，无法直接写入：\n" + hostsPath + "\n\n" + kReadOnlyQuestion;
    return report(text, kBlockedTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1 | MB_TASKMODAL) == IDYES;
}

const char* const kNotFoundWhy = "（hosts 文件可能已被其他程序替换或改写，或者这些行已被删除、改动）";

std::string UndoneText(const HostsResult& r) {
    std::string text = std::string(kUndoneText) + "：删除了本程序添加的 " + std::to_string(r.removedLines) + " 行。";
    if (r.changedLines > 0)
        text += "\n另有 " + std::to_string(r.changedLines) +
                " 行本程序添加的内容已被改动过（例如被改成注释），这些行保留未动；如不需要，请手动删除。";
    if (r.blocksNotFound > 0)
        text += "\n另有 " + std::to_string(r.blocksNotFound) + " 次拦截添加的内容在 hosts 文件中已经找不到" +
                kNotFoundWhy + "，本程序没有删除与它们相同的其他行。";
    return text;
}

std::string ForeignRecordText(const std::string& hostsPath) {
    return "本程序的拦截记录与现在的 hosts 文件不符：\n" + RecordPathOf(hostsPath) +
           "\n\n记录中的备份不存在或内容已不同，hosts 文件也不是本程序上次写入的样子；这份记录可能来自别的电脑或以前的 "
           "hosts 文件。为了不误删其他内容，本程序没有删除任何内容。\n如需删除，请用记事本手动编辑 hosts 文件。";
}

}  // namespace

void BlockHosts(HWND window, const std::string& hostsPath, ReportFn report, const HostsFileOps& ops) {
    OneCommand one;
    if (one.refused()) return;
    if (std::optional<SiteList> chosen = CheckedList(window)) {
        std::string_view text = BlockListText(*chosen);
        BlockListBytes.assign(text.begin(), text.end());
    }
    HostsResult result = AppendBlockList(hostsPath, BlockListBytes, ops);
    if (result.readOnly) {
        if (!AllowedToClearReadOnly(hostsPath, report)) return;
        result = AppendBlockList(hostsPath, BlockListBytes, ops, true);
    }
    if (result.cancelled) return;
    if (!result.ok) {
        report(result.error, "拦截失败", MB_OK | MB_ICONERROR | MB_TASKMODAL);
        return;
    }
    if (result.alreadyBlocked) {
        report(kAlreadyBlockedText, kBlockedTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
        return;
    }
    FlushResolverCache();
    report(result.notice.empty() ? std::string(kBlockedText) : std::string(kBlockedText) + "\n\n" + result.notice,
           kBlockedTitle, MB_OK | MB_TASKMODAL);
}

void UndoBlocks(const std::string& hostsPath, ReportFn report, const HostsFileOps& ops) {
    OneCommand one;
    if (one.refused()) return;
    if (report(kUndoQuestion, kBlockedTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1 | MB_TASKMODAL) != IDYES)
        return;
    HostsResult result = RemoveBlockLists(hostsPath, ops);
    if (result.readOnly) {
        if (!AllowedToClearReadOnly(hostsPath, report)) return;
        result = RemoveBlockLists(hostsPath, ops, true);
    }
    if (result.cancelled) return;
    if (!result.ok) {
        report(result.error, "撤销失败", MB_OK | MB_ICONERROR | MB_TASKMODAL);
        return;
    }
    if (result.noRecord) {
        report(kNoRecordText, kBlockedTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
        return;
    }
    if (result.foreignRecord) {
        report(ForeignRecordText(hostsPath), kBlockedTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
        return;
    }
    if (!result.changed) {
        const std::string text = result.blocksNotFound > 0
                                     ? "hosts 文件中已经找不到本程序记录的 " + std::to_string(result.blocksNotFound) +
                                           " 次拦截添加的内容" + kNotFoundWhy + "，因此没有删除任何内容。"
                                     : std::string(kNothingToUndoText);
        report(text, kBlockedTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
        return;
    }
    FlushResolverCache();
    std::string text = UndoneText(result);
    if (!result.notice.empty()) text += "\n\n" + result.notice;
    report(text, kBlockedTitle, MB_OK | MB_TASKMODAL);
}
