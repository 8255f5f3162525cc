#include "app/hosts.h"

#include <algorithm>
#include <optional>

#include "app/block_lists.h"
#include "app/main_window.h"

ByteSet BlockListBytes;

const char* const kBlockedText = "恭喜拦截成功";
const char* const kBlockedTitle = " 友情提醒";
const char* const kUndoQuestion = "确定要撤销拦截吗？\n本程序添加到 hosts 文件中的拦截内容将被删除，其他内容保持不变。";
const char* const kUndoneText = "已撤销拦截";
const char* const kNothingToUndoText = "hosts 文件中没有本程序添加的拦截内容，无需撤销。";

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
    if (size.QuadPart > 64 * 1024 * 1024) return ERROR_FILE_TOO_LARGE;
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
// when `existed`. The first change keeps the untouched file as hosts.bak.
HostsResult WriteHostsContents(const std::string& hostsPath, bool existed, const ByteSet& original,
                               const ByteSet& contents, const HostsFileOps& ops) {
    if (existed) {
        const std::string backup = hostsPath + ".bak";
        if (!FileExists(backup)) {
            DWORD code = ops.copyBackup(hostsPath, backup);
            if (code != ERROR_SUCCESS && code != ERROR_FILE_EXISTS) return Failure("无法备份 hosts 文件", backup, code);
        }
    }

    // Write beside the target and swap it in, so a crash or a full disk
    // never leaves a truncated hosts file behind.
    const std::string temp = NewNameBeside(hostsPath);
    if (temp.empty()) return Failure("无法在 hosts 文件所在的文件夹中写入", hostsPath, GetLastError());
    if (DWORD code = ops.write(temp, contents); code != ERROR_SUCCESS) {
        DeleteIfPresent(temp);
        return Failure("无法写入 hosts 文件", hostsPath, code);
    }
    if (!existed) {
        if (DWORD code = ops.move(temp, hostsPath); code != ERROR_SUCCESS) {
            DeleteIfPresent(temp);
            return Failure("无法写入 hosts 文件", hostsPath, code);
        }
        return Done();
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

std::size_t ListAt(const ByteSet& bytes, std::size_t at) {
    for (SiteList list : kListsByLength) {
        std::string_view text = BlockListText(list);
        if (bytes.size() - at >= text.size() && std::equal(text.begin(), text.end(), bytes.begin() + at))
            return text.size();
    }
    return 0;
}

// A block at `at`: a list that ends at the end of the file, at a line break,
// or where another list begins (earlier versions appended without a break).
std::size_t BlockAt(const ByteSet& bytes, std::size_t at) {
    std::size_t length = ListAt(bytes, at);
    if (!length) return 0;
    const std::size_t end = at + length;
    if (end == bytes.size() || IsLineBreak(bytes[end]) || ListAt(bytes, end)) return length;
    return 0;
}

// Drops every block with the one line break after it; `found` tells whether
// there was any.
ByteSet DropBlocks(const ByteSet& bytes, bool& found) {
    ByteSet kept;
    kept.reserve(bytes.size());
    bool lineStart = true;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (lineStart) {
            if (std::size_t length = BlockAt(bytes, i)) {
                found = true;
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
    };
    return real;
}

HostsResult AppendBlockList(const std::string& hostsPath, const ByteSet& list, const HostsFileOps& ops) {
    const bool existed = FileExists(hostsPath);
    if (existed && (GetFileAttributesA(hostsPath.c_str()) & FILE_ATTRIBUTE_READONLY))
        return Failure("hosts 文件是只读的，无法写入", hostsPath, ERROR_ACCESS_DENIED);

    // A missing file reads as empty: appending then creates it.
    ByteSet original;
    if (DWORD code = ops.read(hostsPath, original); code != ERROR_SUCCESS && !(code == ERROR_FILE_NOT_FOUND && !existed))
        return Failure("无法读取 hosts 文件", hostsPath, code);

    ByteSet contents = original;
    // Never join the first block line to a last line that has no line break.
    if (!contents.empty() && !list.empty() && !IsLineBreak(contents.back())) {
        contents.push_back('\r');
        contents.push_back('\n');
    }
    contents.insert(contents.end(), list.begin(), list.end());
    return WriteHostsContents(hostsPath, existed, original, contents, ops);
}

std::optional<ByteSet> WithoutBlockLists(const ByteSet& contents, const std::optional<ByteSet>& backup) {
    bool found = false;
    ByteSet kept = DropBlocks(contents, found);
    if (!found) return std::nullopt;
    // Untouched by hand since the first block: give back the backup's very
    // bytes, including a last line without a break. The backup may itself
    // hold blocks of an earlier version; those go too.
    if (backup && contents.size() > backup->size() && std::equal(backup->begin(), backup->end(), contents.begin())) {
        ByteSet rest(contents.begin() + static_cast<std::ptrdiff_t>(backup->size()), contents.end());
        if (!backup->empty() && !IsLineBreak(backup->back()) && rest.size() >= 2 && rest[0] == '\r' && rest[1] == '\n')
            rest.erase(rest.begin(), rest.begin() + 2);
        bool restFound = false;
        if (DropBlocks(rest, restFound).empty() && restFound) {
            bool backupFound = false;
            ByteSet cleaned = DropBlocks(*backup, backupFound);
            return backupFound ? cleaned : *backup;
        }
    }
    return kept;
}

HostsResult RemoveBlockLists(const std::string& hostsPath, const HostsFileOps& ops) {
    ByteSet original;
    DWORD code = ops.read(hostsPath, original);
    if (code == ERROR_FILE_NOT_FOUND) return {true, false, {}};
    if (code != ERROR_SUCCESS) return Failure("无法读取 hosts 文件", hostsPath, code);

    std::optional<ByteSet> backup{ByteSet{}};
    if (ops.read(hostsPath + ".bak", *backup) != ERROR_SUCCESS) backup.reset();
    std::optional<ByteSet> contents = WithoutBlockLists(original, backup);
    if (!contents) return {true, false, {}};

    if (GetFileAttributesA(hostsPath.c_str()) & FILE_ATTRIBUTE_READONLY)
        return Failure("hosts 文件是只读的，无法写入", hostsPath, ERROR_ACCESS_DENIED);
    return WriteHostsContents(hostsPath, true, original, *contents, ops);
}

void BlockHosts(HWND window, const std::string& hostsPath, ReportFn report) {
    if (std::optional<SiteList> chosen = CheckedList(window)) {
        std::string_view text = BlockListText(*chosen);
        BlockListBytes.assign(text.begin(), text.end());
    }
    HostsResult result = AppendBlockList(hostsPath, BlockListBytes);
    if (!result.ok) {
        report(result.error, "拦截失败", MB_OK | MB_ICONERROR | MB_TASKMODAL);
        return;
    }
    FlushResolverCache();
    report(kBlockedText, kBlockedTitle, MB_OK | MB_TASKMODAL);
}

void UndoBlocks(const std::string& hostsPath, ReportFn report, const HostsFileOps& ops) {
    if (report(kUndoQuestion, kBlockedTitle, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1 | MB_TASKMODAL) != IDYES)
        return;
    HostsResult result = RemoveBlockLists(hostsPath, ops);
    if (!result.ok) {
        report(result.error, "撤销失败", MB_OK | MB_ICONERROR | MB_TASKMODAL);
        return;
    }
    if (!result.changed) {
        report(kNothingToUndoText, kBlockedTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
        return;
    }
    FlushResolverCache();
    report(kUndoneText, kBlockedTitle, MB_OK | MB_TASKMODAL);
}
