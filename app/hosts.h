#pragma once
// Appending a block list to the hosts file, and taking the tool's blocks out
// again.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using ByteSet = std::vector<std::uint8_t>;

// The list chosen by the most recent click that had a radio button checked.
extern ByteSet BlockListBytes;

// The running system's hosts file: the TCP/IP DataBasePath setting when
// present, else <Windows>\System32\drivers\etc\hosts.
std::string SystemHostsPath();

// The file calls the hosts routines make, each answering 0 (ERROR_SUCCESS) or
// the Win32 error code. Tests replace single calls to fail the way the
// platform can; the program uses RealHostsFileOps().
struct HostsFileOps {
    // The whole file into `bytes`; ERROR_FILE_NOT_FOUND when it is absent.
    // It is opened sharing reads only, so it fails while anyone writes it.
    std::function<DWORD(const std::string& path, ByteSet& bytes)> read;
    // Writes `bytes` through to the disk as a new file, never over one:
    // ERROR_FILE_EXISTS when something is at `path`.
    std::function<DWORD(const std::string& path, const ByteSet& bytes)> writeNew;
    // Creates or truncates `path` and writes `bytes` through to the disk.
    std::function<DWORD(const std::string& path, const ByteSet& bytes)> write;
    // Renames `from` to `to`, replacing a file already at `to`.
    std::function<DWORD(const std::string& from, const std::string& to)> move;
    // Renames `from` to `to` only while nothing is at `to` (ERROR_ALREADY_EXISTS
    // otherwise): a hosts file that appears meanwhile is never overwritten.
    std::function<DWORD(const std::string& from, const std::string& to)> moveNew;
};
const HostsFileOps& RealHostsFileOps();

struct HostsResult {
    bool ok = false;
    bool changed = false;  // false when there was nothing to write
    std::string error;     // what failed and what to do, for the user
    bool readOnly = false;        // stopped before anything: the file is read-only
    bool alreadyBlocked = false;  // the list stands in the file in full already
    bool noRecord = false;        // undo: nothing shows what the tool added
    bool foreignRecord = false;   // undo: the record is not this file's; nothing is taken
    bool cancelled = false;       // the window closed while the change waited for the lock
    int removedLines = 0;         // undo: the tool's lines taken out
    int changedLines = 0;         // undo: the tool's lines changed by hand, left in place
    int blocksNotFound = 0;       // undo: recorded blocks the file no longer holds, left alone
    std::string notice;           // said with the success message
};

// The record of what each block appended, and the tool's own backup when
// hosts.bak is taken by something else, beside hosts.
std::string RecordPathOf(const std::string& hostsPath);
std::string OwnBackupPathOf(const std::string& hostsPath);
// The largest hosts file the tool reads, and the largest record.
constexpr std::uint64_t kHostsSizeLimit = 64ull * 1024 * 1024;
constexpr std::uint64_t kRecordSizeLimit = 4ull * 1024 * 1024;
// How long a change waits for another copy of the tool (the window keeps
// answering meanwhile), and how often and for how long it starts again when
// another program changes the file under it.
constexpr DWORD kHostsLockTimeoutMs = 10000;
constexpr int kHostsChangeAttempts = 30;
constexpr DWORD kHostsChangeTimeMs = 3000;
// The name of the system-wide mutex that lets one copy of the tool at a time
// change the hosts file at `hostsPath`, without its Global\ or Local\ prefix.
std::string HostsLockName(const std::string& hostsPath);

// Appends `list` to the file at `hostsPath`, inserting CR LF first when the
// file does not end with a line break, and notes the block in the record.
// Nothing is written when the list already stands in the file in full.
// Whenever none of the tool's backups exists, the untouched file is first
// kept as hosts.bak beside it (never overwritten; under a name of the
// tool's own when hosts.bak is taken); a record that does not belong to the
// file (its backup missing or different, and the file not the one the tool
// wrote) is replaced by a new one, and the person is told. The record is
// written before the file, so nothing is blocked without one. The new
// contents replace the file one copy of the tool at a time, by renames that
// keep the file taken away until it is known to hold what was read: another
// program's change is put back and the block made again on top of it.
// Whatever fails, a hosts file stays in place, no last copy of either the old
// or the new contents is deleted, and the record and backups are as before.
// A read-only file is written only with `clearReadOnly`, and is read-only
// again afterwards.
HostsResult AppendBlockList(const std::string& hostsPath, const ByteSet& list,
                            const HostsFileOps& ops = RealHostsFileOps(), bool clearReadOnly = false);

// `contents` without the block lists the tool appended, for a file blocked by
// a version that kept no record, or nothing when it holds none. A block counts
// only as the exact bytes of one of the lists, starting a line and ending one;
// it goes together with the one line break after it. Copies that stand in
// `backup` (the file before the first block) stay: when `contents` begins
// with `backup`, only what follows it is searched.
std::optional<ByteSet> WithoutBlockLists(const ByteSet& contents, const std::optional<ByteSet>& backup);

// Removes the blocks the record holds that the file still holds
// (UndoByRecord), written the same safe way as appending, the record first.
// A record that does not belong to the file takes nothing (`foreignRecord`).
// Without a record, the blocks of a file that has the tool's hosts.bak go
// (WithoutBlockLists); without either, nothing is known to be the tool's
// (`noRecord`). Nothing is written when there is nothing to take out
// (`changed` false).
HostsResult RemoveBlockLists(const std::string& hostsPath, const HostsFileOps& ops = RealHostsFileOps(),
                             bool clearReadOnly = false);

// Shows a message (text, title, MessageBox type) and answers the button
// chosen (IDOK, IDYES, IDNO, ...).
using ReportFn = int (*)(const std::string& text, const std::string& title, UINT type);

// The click handler's work: choose the list from the radio buttons of
// `window`, append it to `hostsPath`, flush the resolver cache and tell the
// user through `report` (asking first whether to clear a read-only
// attribute). While it waits for another copy of the tool the thread's
// messages are handled, so the window answers and can be closed (which ends
// the wait and shows nothing); a second command meanwhile is refused.
void BlockHosts(HWND window, const std::string& hostsPath, ReportFn report,
                const HostsFileOps& ops = RealHostsFileOps());

// The undo command: asks through `report` (Yes is the default), removes the
// tool's blocks from `hostsPath` and says what happened.
void UndoBlocks(const std::string& hostsPath, ReportFn report, const HostsFileOps& ops = RealHostsFileOps());

// The messages.
extern const char* const kBlockedText;
extern const char* const kBlockedTitle;
extern const char* const kUndoQuestion;
extern const char* const kUndoneText;
extern const char* const kNothingToUndoText;
extern const char* const kAlreadyBlockedText;
extern const char* const kNoRecordText;
extern const char* const kReadOnlyQuestion;  // follows the line naming the file
