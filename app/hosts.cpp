#include "app/hosts.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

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

std::string Advice(DWORD code) {
    switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return "请右键点击本程序，选择“以管理员身份运行”后重试。";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "hosts 文件正被其他程序（例如安全软件）占用，请关闭该程序后重试。";
    case ERROR_PATH_NOT_FOUND:
        return "hosts 文件所在的文件夹不存在，请检查系统设置。";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "磁盘空间不足，请清理磁盘后重试。";
    default:
        return "请以管理员身份运行本程序后重试。";
    }
}

std::string Explained(const std::string& what, const std::string& path, DWORD code) {
    return what + "：\n" + path + "\n\n" + SystemErrorText(code) + "\n" + Advice(code);
}

HostsResult Failure(const std::string& what, const std::string& path, DWORD code) {
    return {false, false, Explained(what, path, code) + "\nhosts 文件未作任何修改。"};
}

// Reads the whole file. A missing file reads as ERROR_FILE_NOT_FOUND: the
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

DWORD WriteWholeFile(const std::string& path, const ByteSet& bytes) {
    Handle file;
    file.h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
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

void DeleteIfPresent(const std::string& path) {
    if (!path.empty() && FileExists(path)) DeleteFileA(path.c_str());
}

// What the file at `path` holds after a failed swap.
enum class Holds { Nothing, OldContents, NewContents, Other, Unreadable };

Holds WhatIsAt(const std::string& path, const ByteSet& original, const ByteSet& contents, const HostsFileOps& ops) {
    if (!FileExists(path)) return Holds::Nothing;
    ByteSet bytes;
    if (ops.read(path, bytes) != ERROR_SUCCESS) return Holds::Unreadable;
    if (bytes == contents) return Holds::NewContents;
    if (bytes == original) return Holds::OldContents;
    return Holds::Other;
}

HostsResult Done() { return {true, true, {}}; }

// ReplaceFile failed with `code`. Its failure codes do not all mean "nothing
// changed": the old file may have left its name, the new contents may exist
// only under the temporary name. Look at what is really there, put the new
// contents in place if possible, else the old ones, and delete a leftover only
// when what it holds is in place or was never the file's.
HostsResult RecoverFailedSwap(const std::string& hostsPath, const std::string& temp, const std::string& previous,
                              const ByteSet& original, const ByteSet& contents, DWORD code,
                              const HostsFileOps& ops) {
    const Holds now = WhatIsAt(hostsPath, original, contents, ops);
    if (now == Holds::NewContents) {
        DeleteIfPresent(temp);
        DeleteIfPresent(previous);
        return Done();
    }
    if (now != Holds::Nothing) {
        if (ops.move(temp, hostsPath) == ERROR_SUCCESS) {
            DeleteIfPresent(previous);
            return Done();
        }
        // The new contents were never the file's: dropping them loses nothing.
        DeleteIfPresent(temp);
        if (now == Holds::OldContents) {
            DeleteIfPresent(previous);
            return Failure("无法写入 hosts 文件", hostsPath, code);
        }
        // Contents that are not known to be the old ones are in place; the
        // old ones may exist only in the swap's backup, so it stays.
        std::string text = Explained("无法写入 hosts 文件", hostsPath, code) +
                           (now == Holds::Other ? "\nhosts 文件已被其他程序改动，本程序没有覆盖它。"
                                                : "\n无法读取 hosts 文件现在的内容，本程序没有覆盖它。");
        if (FileExists(previous)) text += "\n改动前的内容保存在：\n" + previous;
        return {false, false, text};
    }
    // No file under the name: the swap stopped half way.
    if (ops.move(temp, hostsPath) == ERROR_SUCCESS) {
        DeleteIfPresent(previous);
        return Done();
    }
    if (FileExists(previous) && ops.move(previous, hostsPath) == ERROR_SUCCESS) {
        DeleteIfPresent(temp);
        return Failure("无法写入 hosts 文件", hostsPath, code);
    }
    // Renaming is refused altogether; the bytes are still in memory.
    if (ops.write(hostsPath, contents) == ERROR_SUCCESS) {
        DeleteIfPresent(temp);
        DeleteIfPresent(previous);
        return Done();
    }
    DeleteIfPresent(hostsPath);  // a partial write, not a copy of anything
    std::string text = Explained("无法写入 hosts 文件", hostsPath, code) + "\nhosts 文件已不在原处，且无法恢复。";
    if (FileExists(temp)) text += "\n新的内容保存在：\n" + temp;
    if (FileExists(previous)) text += "\n原来的内容保存在：\n" + previous;
    text += "\n请以管理员身份把其中一个文件改名为 hosts。";
    return {false, false, text};
}

// Puts `contents` in place of the file at `hostsPath`, which holds `original`
// when `existed`. `raced` is set, and nothing changed, when the file no longer
// holds what was read: the caller starts again from a fresh read.
HostsResult WriteHostsContents(const std::string& hostsPath, bool existed, const ByteSet& original,
                               const ByteSet& contents, const HostsFileOps& ops, bool& raced) {
    raced = false;
    // Write beside the target and swap it in, so a crash or a full disk
    // never leaves a truncated hosts file behind.
    const std::string temp = NewNameBeside(hostsPath);
    if (temp.empty()) return Failure("无法在 hosts 文件所在的文件夹中写入", hostsPath, GetLastError());
    if (DWORD code = ops.write(temp, contents); code != ERROR_SUCCESS) {
        DeleteIfPresent(temp);
        return Failure("无法写入 hosts 文件", hostsPath, code);
    }
    if (!existed) {
        // A file that appeared since the read is someone's: never replaced.
        if (DWORD code = ops.moveNew(temp, hostsPath); code != ERROR_SUCCESS) {
            DeleteIfPresent(temp);
            if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
                raced = true;
                return {};
            }
            return Failure("无法写入 hosts 文件", hostsPath, code);
        }
        return Done();
    }
    // Another program may have written the file since it was read; its
    // change is not overwritten.
    ByteSet now;
    if (ops.read(hostsPath, now) != ERROR_SUCCESS || now != original) {
        DeleteIfPresent(temp);
        raced = true;
        return {};
    }
    // The swap keeps the old contents under a backup name of its own, so
    // that no failure half way through leaves them nowhere.
    const std::string previous = NewNameBeside(hostsPath);
    if (previous.empty()) {
        DWORD code = GetLastError();
        DeleteIfPresent(temp);
        return Failure("无法在 hosts 文件所在的文件夹中写入", hostsPath, code);
    }
    DeleteFileA(previous.c_str());
    if (DWORD code = ops.replace(hostsPath, temp, previous); code != ERROR_SUCCESS)
        return RecoverFailedSwap(hostsPath, temp, previous, original, contents, code, ops);
    DeleteIfPresent(previous);
    return Done();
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
        [](const std::string& from, const std::string& to) {
            return ErrorUnless(CopyFileA(from.c_str(), to.c_str(), TRUE));
        },
        WriteWholeFile,
        [](const std::string& replaced, const std::string& replacement, const std::string& backup) {
            return ErrorUnless(ReplaceFileA(replaced.c_str(), replacement.c_str(),
                                            backup.empty() ? nullptr : backup.c_str(),
                                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr));
        },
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

namespace {

constexpr DWORD kLockTimeoutMs = 30000;
// How often a vanished file is looked for again, and how often the whole
// change is tried again when the file changed under it.
constexpr int kVanishedRetries = 10;
constexpr DWORD kVanishedRetryMs = 20;
constexpr int kChangeAttempts = 3;
constexpr const char* kBackupName = "hosts.bak";
constexpr const char* kOwnBackupName = "hosts.videoadblock.bak";

// One copy of the tool at a time reads, changes and writes a given hosts
// file: a system-wide mutex named after the file's path. A copy that ended
// while holding it leaves it abandoned, which still hands it on; the file
// itself is whole then, as every write is a swap.
class HostsLock {
public:
    explicit HostsLock(const std::string& hostsPath) {
        std::uint32_t hash = 2166136261u;  // FNV-1a of the upper-cased path
        for (char c : hostsPath) {
            hash ^= static_cast<std::uint8_t>(c == '/' ? '\\' : std::toupper(static_cast<unsigned char>(c)));
            hash *= 16777619u;
        }
        char name[64];
        for (const char* space : {"Global\\", "Local\\"}) {
            wsprintfA(name, "%sVideoAdBlock.hosts.%08lx", space, static_cast<unsigned long>(hash));
            mutex_ = CreateMutexA(nullptr, FALSE, name);
            if (mutex_) break;
        }
        if (!mutex_) return;
        const DWORD wait = WaitForSingleObject(mutex_, kLockTimeoutMs);
        held_ = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
    ~HostsLock() {
        if (held_) ReleaseMutex(mutex_);
        if (mutex_) CloseHandle(mutex_);
    }
    HostsLock(const HostsLock&) = delete;
    HostsLock& operator=(const HostsLock&) = delete;
    bool held() const { return held_; }

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};

std::string Unchanged() { return "\nhosts 文件未作任何修改。"; }

HostsResult Stopped(std::string text) { return {false, false, std::move(text) + Unchanged()}; }

HostsResult Busy() {
    return Stopped("另一个正在运行的本程序一直在修改 hosts 文件，请等它完成后重试。");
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
// a file must not be taken for one that does not exist.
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
        const DWORD code = ops.read(hostsPath, shot.bytes);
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

// The record beside hosts: none when absent; a failure when it cannot be
// read or is not one this program wrote.
std::optional<HostsResult> ReadRecord(const std::string& hostsPath, const HostsFileOps& ops,
                                      std::optional<HostsRecord>& record) {
    record.reset();
    const std::string path = RecordPathOf(hostsPath);
    ByteSet bytes;
    const DWORD code = ops.read(path, bytes);
    if (code == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (code != ERROR_SUCCESS) return Failure("无法读取本程序的拦截记录", path, code);
    record = ParseRecord(bytes);
    if (!record)
        return Stopped("本程序的拦截记录无法识别，可能被改动过：\n" + path +
                       "\n\n请把它恢复原样；或者把它移走（撤销拦截将只能按旧的规则进行）后重试。");
    return std::nullopt;
}

// The record goes the same safe way as hosts: beside it, then swapped in.
DWORD WriteRecord(const std::string& hostsPath, const HostsRecord& record, const HostsFileOps& ops) {
    const std::string path = RecordPathOf(hostsPath);
    const std::string temp = NewNameBeside(path);
    if (temp.empty()) return GetLastError() ? GetLastError() : ERROR_GEN_FAILURE;
    DWORD code = ops.write(temp, FormatRecord(record));
    if (code == ERROR_SUCCESS) code = ops.move(temp, path);
    if (code != ERROR_SUCCESS) DeleteIfPresent(temp);
    return code;
}

// Before the first block: the untouched file goes to hosts.bak, or, when that
// name is taken by anything not known to be the tool's backup, to a name of
// the tool's own. Answers the name used ("" when there was no file to keep).
std::optional<HostsResult> MakeBackup(const std::string& hostsPath, const Snapshot& shot, const HostsFileOps& ops,
                                      std::string& name) {
    name.clear();
    if (!shot.existed) return std::nullopt;
    const std::string folder = FolderNameOf(hostsPath);
    DWORD first = ops.copyBackup(hostsPath, folder + kBackupName);
    if (first == ERROR_SUCCESS) {
        name = kBackupName;
        return std::nullopt;
    }
    DWORD second = ops.copyBackup(hostsPath, folder + kOwnBackupName);
    if (second == ERROR_SUCCESS) {
        name = kOwnBackupName;
        return std::nullopt;
    }
    return Stopped("无法备份 hosts 文件。" + folder + kBackupName + " 已经存在（不是本程序的备份，或是文件夹、只读文件）" +
                   "，本程序自己的备份名也无法使用：\n" + folder + kOwnBackupName + "\n\n" + SystemErrorText(second) +
                   "\n请把这两个名字的文件或文件夹移到别处后重试，以免修改 hosts 文件时没有备份。");
}

// A file blocked by an earlier version, which kept no record: hosts.bak is
// its backup when the file still begins with it, and the lists after it are
// its blocks. They go into the record as one block, so that undo takes them
// out with the new ones and hosts.bak stays the tool's backup.
std::optional<HostsRecord> AdoptEarlierBlocks(const std::string& hostsPath, const Snapshot& shot,
                                              const HostsFileOps& ops) {
    ByteSet backup;
    if (!shot.existed || ops.read(FolderNameOf(hostsPath) + kBackupName, backup) != ERROR_SUCCESS) return std::nullopt;
    if (shot.bytes.size() < backup.size() || !std::equal(backup.begin(), backup.end(), shot.bytes.begin()))
        return std::nullopt;
    BlockRecord block;
    block.insertedBreak = !backup.empty() && !IsLineBreak(backup.back());
    block.firstLine = SplitLines(backup).size();
    ByteSet rest(shot.bytes.begin() + static_cast<std::ptrdiff_t>(backup.size()), shot.bytes.end());
    std::map<SiteList, int> found;
    bool any = false;
    DropBlocks(rest, any, {}, &found);
    if (!any) return std::nullopt;
    for (const auto& [list, count] : found) {
        const std::string_view text = BlockListText(list);
        const ByteSet bytes(text.begin(), text.end());
        for (int i = 0; i < count; ++i)
            for (const LineSpan& line : SplitLines(bytes))
                block.lines.emplace_back(text.substr(line.begin, line.textEnd - line.begin));
    }
    HostsRecord record;
    record.backupName = kBackupName;
    record.blocks.push_back(std::move(block));
    return record;
}

// Runs `change` under the lock, as often as the file changed under it.
// `change` answers the result, or nothing when the file changed meanwhile.
template <typename Change>
HostsResult UnderLock(const std::string& hostsPath, Change change) {
    HostsLock lock(hostsPath);
    if (!lock.held()) return Busy();
    for (int attempt = 0; attempt < kChangeAttempts; ++attempt)
        if (std::optional<HostsResult> result = change()) return *result;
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
        std::optional<HostsRecord> record;
        if (auto stop = ReadRecord(hostsPath, ops, record)) return stop;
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
        if (!record) record = AdoptEarlierBlocks(hostsPath, shot, ops);
        if (!record || (record->blocks.empty() && record->backupName.empty())) {
            if (!record) record.emplace();
            record->absentBefore = !shot.existed;
            if (auto stop = MakeBackup(hostsPath, shot, ops, record->backupName)) return stop;
            // From now on the backup is known to be the tool's, even if the
            // block itself does not get written.
            if (!record->backupName.empty()) WriteRecord(hostsPath, *record, ops);
            if (record->backupName == kOwnBackupName)
                result.notice = std::string("hosts.bak 已被占用，修改前的 hosts 文件已备份为：\n") +
                                FolderNameOf(hostsPath) + kOwnBackupName;
        }
        record->blocks.push_back(RecordOfBlock(shot.bytes, list));

        bool raced = false;
        HostsResult written;
        {
            ReadOnlyCleared writable(hostsPath, shot);
            written = WriteHostsContents(hostsPath, shot.existed, shot.bytes, contents, ops, raced);
        }
        if (raced) return std::nullopt;
        if (!written.ok) return written;
        if (DWORD code = WriteRecord(hostsPath, *record, ops); code != ERROR_SUCCESS) {
            if (!result.notice.empty()) result.notice += "\n\n";
            result.notice += "但无法写入本程序的拦截记录：\n" + RecordPathOf(hostsPath) + "\n" + SystemErrorText(code) +
                             "\n撤销拦截时将无法识别这次添加的内容。";
        }
        return result;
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
        std::optional<HostsRecord> record;
        if (auto stop = ReadRecord(hostsPath, ops, record)) return stop;
        if (!shot.existed) return HostsResult{true, false, {}};

        const std::string backupName = record ? record->backupName : kBackupName;
        std::optional<ByteSet> backup;
        if (!backupName.empty()) {
            backup.emplace();
            if (ops.read(FolderNameOf(hostsPath) + backupName, *backup) != ERROR_SUCCESS) backup.reset();
        }

        HostsResult result{true, true, {}};
        ByteSet contents;
        bool leaveAbsent = false;
        if (record) {
            UndoOutcome outcome = UndoByRecord(shot.bytes, *record, backup);
            result.removedLines = outcome.removed;
            result.changedLines = outcome.changed;
            contents = std::move(outcome.contents);
            leaveAbsent = outcome.leaveAbsent;
        } else if (backup) {
            std::optional<ByteSet> without = WithoutBlockLists(shot.bytes, backup);
            if (without) {
                contents = std::move(*without);
                result.removedLines = static_cast<int>(SplitLines(shot.bytes).size() - SplitLines(contents).size());
            }
        } else {
            result.changed = false;
            result.noRecord = true;
            return result;
        }
        if (result.removedLines == 0) {
            result.changed = false;
            return result;
        }
        if (shot.readOnly && !clearReadOnly) return ReadOnlyStop();

        bool raced = false;
        {
            ReadOnlyCleared writable(hostsPath, shot);
            if (leaveAbsent) {
                // There was no hosts file before the first block: none again.
                ByteSet now;
                if (ops.read(hostsPath, now) != ERROR_SUCCESS || now != shot.bytes) return std::nullopt;
                if (!DeleteFileA(hostsPath.c_str())) return Failure("无法删除 hosts 文件", hostsPath, GetLastError());
            } else {
                HostsResult written = WriteHostsContents(hostsPath, true, shot.bytes, contents, ops, raced);
                if (raced) return std::nullopt;
                if (!written.ok) return written;
            }
        }
        // The blocks are undone; the record keeps where the backup is.
        if (record) {
            record->blocks.clear();
            if (DWORD code = WriteRecord(hostsPath, *record, ops); code != ERROR_SUCCESS)
                result.notice = "但无法更新本程序的拦截记录：\n" + RecordPathOf(hostsPath) + "\n" + SystemErrorText(code);
        }
        return result;
    });
}

namespace {

// Asks whether to clear the read-only attribute; true for Yes.
bool AllowedToClearReadOnly(const std::string& hostsPath, ReportFn report) {
    const std::string text = "hosts 文件设置了“只读”属性，无法直接写入：\n" + hostsPath + "\n\n" + kReadOnlyQuestion;
    return report(text, kBlockedTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1 | MB_TASKMODAL) == IDYES;
}

std::string UndoneText(const HostsResult& r) {
    std::string text = std::string(kUndoneText) + "：删除了本程序添加的 " + std::to_string(r.removedLines) + " 行。";
    if (r.changedLines > 0)
        text += "\n另有 " + std::to_string(r.changedLines) +
                " 行本程序添加的内容已被改动过（例如被改成注释），这些行保留未动；如不需要，请手动删除。";
    return text;
}

}  // namespace

void BlockHosts(HWND window, const std::string& hostsPath, ReportFn report) {
    if (std::optional<SiteList> chosen = CheckedList(window)) {
        std::string_view text = BlockListText(*chosen);
        BlockListBytes.assign(text.begin(), text.end());
    }
    HostsResult result = AppendBlockList(hostsPath, BlockListBytes);
    if (result.readOnly) {
        if (!AllowedToClearReadOnly(hostsPath, report)) return;
        result = AppendBlockList(hostsPath, BlockListBytes, RealHostsFileOps(), true);
    }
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
    if (report(kUndoQuestion, kBlockedTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1 | MB_TASKMODAL) != IDYES)
        return;
    HostsResult result = RemoveBlockLists(hostsPath, ops);
    if (result.readOnly) {
        if (!AllowedToClearReadOnly(hostsPath, report)) return;
        result = RemoveBlockLists(hostsPath, ops, true);
    }
    if (!result.ok) {
        report(result.error, "撤销失败", MB_OK | MB_ICONERROR | MB_TASKMODAL);
        return;
    }
    if (result.noRecord) {
        report(kNoRecordText, kBlockedTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
        return;
    }
    if (!result.changed) {
        std::string text = kNothingToUndoText;
        if (result.changedLines > 0)
            text = "hosts 文件中本程序添加的内容有 " + std::to_string(result.changedLines) +
                   " 行已被改动过（例如被改成注释），本程序没有删除它们，也没有作其他修改；如不需要，请手动删除。";
        report(text, kBlockedTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
        return;
    }
    FlushResolverCache();
    std::string text = UndoneText(result);
    if (!result.notice.empty()) text += "\n\n" + result.notice;
    report(text, kBlockedTitle, MB_OK | MB_TASKMODAL);
}
