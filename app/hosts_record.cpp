#include "app/hosts_record.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

constexpr std::string_view kHeader =
    "# 视频广告拦截器的拦截记录：每次点击“一键拦截”时追加到 hosts 文件中的行。\r\n"
    "# 撤销拦截时，本程序只删除这里记下的行。请不要修改此文件。\r\n";
constexpr std::string_view kBefore = "hosts-before-first-block=";
constexpr std::string_view kBackup = "backup=";
constexpr std::string_view kBlockStart = "[block]";
constexpr std::string_view kBlockEnd = "[end]";
constexpr std::string_view kFirstLine = "first-line=";
constexpr std::string_view kBreak = "inserted-line-break=";

bool IsLineBreak(std::uint8_t c) { return c == '\r' || c == '\n'; }

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// What makes two lines the same entry: for an address line its fields
// (address and names, case aside) with any spacing; for a comment its words.
// A line commented out, extended or otherwise rewritten gets another key.
std::string Key(std::string_view text) {
    std::string key;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i == text.size()) break;
        if (!key.empty()) key += ' ';
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
    }
    return key;
}

std::string_view TextOf(const ByteSet& bytes, const LineSpan& line) {
    return {reinterpret_cast<const char*>(bytes.data()) + line.begin, line.textEnd - line.begin};
}

// The host a recorded line names, to tell a changed line from a removed one.
std::string HostOf(const std::string& key) {
    auto space = key.find(' ');
    return space == std::string::npos ? key : key.substr(space + 1);
}

}  // namespace

std::vector<LineSpan> SplitLines(const ByteSet& bytes) {
    std::vector<LineSpan> lines;
    std::size_t i = 0;
    while (i < bytes.size()) {
        LineSpan line{i, i, i};
        while (line.textEnd < bytes.size() && !IsLineBreak(bytes[line.textEnd])) ++line.textEnd;
        line.end = line.textEnd;
        if (line.end < bytes.size()) {
            line.end += (bytes[line.end] == '\r' && line.end + 1 < bytes.size() && bytes[line.end + 1] == '\n') ? 2 : 1;
        }
        lines.push_back(line);
        i = line.end;
    }
    return lines;
}

BlockRecord RecordOfBlock(const ByteSet& before, const ByteSet& list) {
    BlockRecord block;
    block.insertedBreak = !before.empty() && !IsLineBreak(before.back());
    // Every line of `before` ends with a break once the inserted one is counted.
    block.firstLine = SplitLines(before).size();
    for (const LineSpan& line : SplitLines(list)) block.lines.emplace_back(TextOf(list, line));
    return block;
}

bool ListStandsIn(const ByteSet& file, const ByteSet& list) {
    if (list.empty() || list.size() > file.size()) return false;
    for (auto at = file.begin(); (at = std::search(at, file.end(), list.begin(), list.end())) != file.end(); ++at) {
        const bool starts = at == file.begin() || IsLineBreak(*(at - 1));
        const auto end = at + static_cast<std::ptrdiff_t>(list.size());
        if (starts && (end == file.end() || IsLineBreak(*end))) return true;
    }
    return false;
}

ByteSet FormatRecord(const HostsRecord& record) {
    std::string text(kHeader);
    text += std::string(kBefore) + (record.absentBefore ? "absent" : "existed") + "\r\n";
    text += std::string(kBackup) + record.backupName + "\r\n";
    for (const BlockRecord& block : record.blocks) {
        text += std::string(kBlockStart) + "\r\n";
        text += std::string(kFirstLine) + std::to_string(block.firstLine) + "\r\n";
        text += std::string(kBreak) + (block.insertedBreak ? "1" : "0") + "\r\n";
        for (const std::string& line : block.lines) text += line + "\r\n";
        text += std::string(kBlockEnd) + "\r\n";
    }
    return {text.begin(), text.end()};
}

std::optional<HostsRecord> ParseRecord(const ByteSet& bytes) {
    HostsRecord record;
    bool sawBefore = false, sawBackup = false;
    BlockRecord* block = nullptr;
    bool inLines = false;
    for (const LineSpan& span : SplitLines(bytes)) {
        const std::string_view line = TextOf(bytes, span);
        if (block && inLines) {
            if (line == kBlockEnd) block = nullptr, inLines = false;
            else block->lines.emplace_back(line);
            continue;
        }
        if (block) {
            if (StartsWith(line, kFirstLine)) {
                const std::string digits(line.substr(kFirstLine.size()));
                if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
                    return std::nullopt;
                block->firstLine = std::stoul(digits);
            } else if (line == std::string(kBreak) + "0" || line == std::string(kBreak) + "1") {
                block->insertedBreak = line.back() == '1';
                inLines = true;  // the list's lines follow
            } else {
                return std::nullopt;
            }
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        if (line == std::string(kBefore) + "absent" || line == std::string(kBefore) + "existed") {
            record.absentBefore = line.substr(kBefore.size()) == "absent";
            sawBefore = true;
        } else if (StartsWith(line, kBackup)) {
            record.backupName = std::string(line.substr(kBackup.size()));
            if (record.backupName.find_first_of("\\/:") != std::string::npos) return std::nullopt;
            sawBackup = true;
        } else if (line == kBlockStart) {
            block = &record.blocks.emplace_back();
        } else {
            return std::nullopt;
        }
    }
    if (block || !sawBefore || !sawBackup) return std::nullopt;
    return record;
}

UndoOutcome UndoByRecord(const ByteSet& file, const HostsRecord& record, const std::optional<ByteSet>& backup) {
    const std::vector<LineSpan> lines = SplitLines(file);
    std::vector<std::string> keys;
    keys.reserve(lines.size());
    for (const LineSpan& line : lines) keys.push_back(Key(TextOf(file, line)));

    // The person's copies: as many of each entry, first ones first, as the
    // file held before the tool's first block.
    enum class Owner { Person, Free, Tool };
    std::vector<Owner> owner(lines.size(), Owner::Free);
    if (backup) {
        std::map<std::string, int> before;
        for (const LineSpan& line : SplitLines(*backup)) ++before[Key(TextOf(*backup, line))];
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (int& n = before[keys[i]]; n > 0) owner[i] = Owner::Person, --n;
    }

    UndoOutcome out;
    std::vector<bool> breakBefore(lines.size(), false);  // a tool's line break precedes this line
    std::vector<std::string> unmatched;
    for (const BlockRecord& block : record.blocks) {
        for (std::size_t j = 0; j < block.lines.size(); ++j) {
            const std::string key = Key(block.lines[j]);
            if (key.empty()) continue;
            const std::size_t expected = block.firstLine + j;
            std::size_t best = lines.size();
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (owner[i] != Owner::Free || keys[i] != key) continue;
                const auto distance = [&](std::size_t at) { return at > expected ? at - expected : expected - at; };
                if (best == lines.size() || distance(i) < distance(best)) best = i;
            }
            if (best == lines.size()) {
                unmatched.push_back(key);
                continue;
            }
            owner[best] = Owner::Tool;
            ++out.removed;
            if (j == 0 && block.insertedBreak) breakBefore[best] = true;
        }
    }

    // A recorded line that is gone but whose host still stands on a line of
    // the file was changed by hand, not removed.
    for (const std::string& key : unmatched) {
        const std::string host = HostOf(key);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (owner[i] != Owner::Free || keys[i].find(host) == std::string::npos) continue;
            ++out.changed;
            break;
        }
    }

    std::size_t lastKept = lines.size();
    bool dropLastBreak = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (owner[i] == Owner::Tool) {
            if (breakBefore[i] && i > 0 && i - 1 == lastKept) dropLastBreak = true;
            continue;
        }
        out.contents.insert(out.contents.end(), file.begin() + static_cast<std::ptrdiff_t>(lines[i].begin),
                            file.begin() + static_cast<std::ptrdiff_t>(lines[i].end));
        lastKept = i;
        dropLastBreak = false;
    }
    // The file's last line had no break before the tool added one; when
    // nothing of the person's follows, it has none again.
    if (dropLastBreak && lastKept < lines.size()) {
        out.contents.resize(out.contents.size() - (lines[lastKept].end - lines[lastKept].textEnd));
    }
    out.leaveAbsent = record.absentBefore && out.removed > 0 && out.contents.empty() && out.changed == 0;
    return out;
}
