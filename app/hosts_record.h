#pragma once
// The record of what each block appended to hosts, kept as a text file beside
// it, and the undo that takes out exactly those lines again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using ByteSet = std::vector<std::uint8_t>;

// A file's size and a 64-bit hash of its bytes: enough to tell whether a
// file is still the one the tool saw, without keeping a copy of it.
struct Fingerprint {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const Fingerprint&) const = default;
};
Fingerprint FingerprintOf(const ByteSet& bytes);

// One click's block: the lines it appended (their exact bytes, without line
// breaks), the line of the file the first of them went to (counted from 0),
// the last line with text before it (empty when there was none; unknown in
// records of earlier versions), and whether a line break was put before them
// because the file's last line had none.
struct BlockRecord {
    std::size_t firstLine = 0;
    std::optional<std::string> lineBefore;
    bool insertedBreak = false;
    std::vector<std::string> lines;
};

struct HostsRecord {
    bool absentBefore = false;   // hosts did not exist before the first block
    std::string backupName;      // the tool's backup beside hosts; empty: none made
    std::optional<Fingerprint> backupPrint;  // the backup as made (unknown in earlier versions' records)
    // Lines of the tool's that the backup holds: it was made of a file that
    // held blocks already, and these are not the person's.
    std::vector<std::string> inBackup;
    std::optional<Fingerprint> hostsPrint;   // hosts as the tool last wrote it
    std::vector<BlockRecord> blocks;
};

// The record file's text (UTF-8, CR LF), readable by a person.
ByteSet FormatRecord(const HostsRecord& record);
// Nothing when `bytes` is not a record this program wrote.
std::optional<HostsRecord> ParseRecord(const ByteSet& bytes);

// A line of a file: [begin, textEnd) is its text, [textEnd, end) its line
// break (CR LF, LF or CR; none on a last line without one).
struct LineSpan {
    std::size_t begin, textEnd, end;
};
std::vector<LineSpan> SplitLines(const ByteSet& bytes);

// The block appended as it goes into the record; `before` is the file the
// list is appended to, `list` the list's bytes.
BlockRecord RecordOfBlock(const ByteSet& before, const ByteSet& list);

// True when `list` stands in `file` in full, as its exact bytes, starting a
// line and ending one.
bool ListStandsIn(const ByteSet& file, const ByteSet& list);

struct UndoOutcome {
    ByteSet contents;      // the file without the tool's lines
    int removed = 0;       // lines taken out
    int changed = 0;       // lines of the tool's that were changed by hand and stay
    int blocksNotFound = 0;    // recorded blocks the file no longer holds; nothing of them is taken
    bool leaveAbsent = false;  // nothing is left and there was no file before the first block
};

// Takes out of `file` the lines of every recorded block that still stands in
// it as that block: more than half of the block's lines together, in any
// order, with no more foreign lines between two of them than a person's
// changes and insertions among them explain. A line counts as the block's
// while it has the same address and host (or the same comment), whatever the
// spaces and line breaks around them. A block found with fewer than three of
// its lines must also stand after the line with text it was appended after
// (blank lines aside), or where it was written. Where the block stands more
// than once, the place nearest to where it was written is the tool's. Copies
// of lines that stand in `backup` (the tool's backup, the file before its
// first change) are the person's and never taken. Lines between and beside
// the block's that name one of its missing hosts, as a whole name, were
// changed by hand and stay. A line break the tool put before a block goes
// with it when nothing follows and it is still the tool's; every other line
// keeps its bytes, and no two of them are joined.
UndoOutcome UndoByRecord(const ByteSet& file, const HostsRecord& record, const std::optional<ByteSet>& backup);
