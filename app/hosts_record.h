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

// One click's block: the lines it appended (their exact bytes, without line
// breaks), the line of the file the first of them went to (counted from 0),
// and whether a line break was put before them because the file's last line
// had none.
struct BlockRecord {
    std::size_t firstLine = 0;
    bool insertedBreak = false;
    std::vector<std::string> lines;
};

struct HostsRecord {
    bool absentBefore = false;   // hosts did not exist before the first block
    std::string backupName;      // the tool's backup beside hosts; empty: none made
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
    bool leaveAbsent = false;  // nothing is left and there was no file before the first block
};

// Takes out of `file` every line the record says the tool appended that is
// still recognisable: the same address and host (or the same comment),
// whatever the spaces and line breaks around them. Where the same line stands
// more than once, the copy nearest to where the tool wrote it is the tool's;
// copies that stand in `backup` (the file before the first block) are never
// taken. A line break the tool put before a block goes with it when nothing
// follows.
UndoOutcome UndoByRecord(const ByteSet& file, const HostsRecord& record, const std::optional<ByteSet>& backup);
