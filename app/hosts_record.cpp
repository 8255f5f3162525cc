#include "app/hosts_record.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unordered_map>

namespace {

constexpr std::string_view kHeader =
    "# 视频广告拦截器的拦截记录：每次点击“一键拦截”时追加到 hosts 文件中的行。\r\n"
    "# 撤销拦截时，本程序只删除这里记下的行。请不要修改此文件。\r\n";
constexpr std::string_view kBefore = "hosts-before-first-block=";
constexpr std::string_view kBackup = "backup=";
constexpr std::string_view kBackupCheck = "backup-check=";
constexpr std::string_view kHostsCheck = "hosts-check=";
constexpr std::string_view kInBackupStart = "[in-backup]";
constexpr std::string_view kBlockStart = "[block]";
constexpr std::string_view kEnd = "[end]";
constexpr std::string_view kFirstLine = "first-line=";
constexpr std::string_view kLineBefore = "line-before=";
constexpr std::string_view kBreak = "inserted-line-break=";

bool IsLineBreak(std::uint8_t c) { return c == '\r' || c == '\n'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// What makes two lines the same entry: for an address line its fields
// (address and names, case aside) with any spacing; for a comment its words.
// A line commented out, extended or otherwise rewritten gets another key.
// Hands the key's characters to `put` one by one.
template <typename Put>
void WalkKey(std::string_view text, Put put) {
    std::size_t i = 0;
    bool first = true;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i == text.size()) break;
        if (!first) put(' ');
        first = false;
        while (i < text.size() && !IsSpace(text[i])) put(Lower(text[i++]));
    }
}

// The key written into `key`, whose storage is reused from line to line.
void KeyInto(std::string_view text, std::string& key) {
    key.clear();
    WalkKey(text, [&](char c) { key += c; });
}

// A hash of the key, without making it: most lines of a large file are
// ruled out by it alone. 0 stands for an empty key.
std::uint32_t KeyHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    bool any = false;
    WalkKey(text, [&](char c) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
        any = true;
    });
    return any ? (hash ? hash : 1) : 0;
}

std::string Key(std::string_view text) {
    std::string key;
    KeyInto(text, key);
    return key;
}

// The names a line gives (case aside), whether or not it is commented out:
// every field after the address. "#127.0.0.1 a.example b.example" names
// a.example and b.example.
std::vector<std::string> NamesOf(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (IsSpace(text[i]) || text[i] == '#')) ++i;
    std::vector<std::string> names;
    bool address = true;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        if (i == text.size()) break;
        std::string field;
        while (i < text.size() && !IsSpace(text[i]))
            field += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
        if (!address) names.push_back(std::move(field));
        address = false;
    }
    return names;
}

std::string_view TextOf(const ByteSet& bytes, const LineSpan& line) {
    return {reinterpret_cast<const char*>(bytes.data()) + line.begin, line.textEnd - line.begin};
}

std::string PrintText(const Fingerprint& print) {
    char text[48];
    std::snprintf(text, sizeof text, "%llu %016llx", static_cast<unsigned long long>(print.size),
                  static_cast<unsigned long long>(print.hash));
    return text;
}

std::optional<Fingerprint> ParsePrint(std::string_view text) {
    const auto space = text.find(' ');
    if (space == std::string_view::npos || space == 0 || space > 20 || text.size() - space - 1 != 16) return std::nullopt;
    Fingerprint print;
    for (char c : text.substr(0, space)) {
        if (c < '0' || c > '9') return std::nullopt;
        print.size = print.size * 10 + static_cast<std::uint64_t>(c - '0');
    }
    for (char c : text.substr(space + 1)) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        print.hash = (print.hash << 4) | static_cast<std::uint64_t>(digit);
    }
    return print;
}

}  // namespace

Fingerprint FingerprintOf(const ByteSet& bytes) {
    // Two 32-bit lanes of a multiply-rotate hash over 4-byte words: quick on
    // a 32-bit processor, and plenty to tell one file from another.
    auto rotl = [](std::uint32_t x, int r) { return (x << r) | (x >> (32 - r)); };
    auto mix = [](std::uint32_t h) {
        h ^= h >> 16;
        h *= 0x85ebca6bu;
        h ^= h >> 13;
        h *= 0xc2b2ae35u;
        return h ^ (h >> 16);
    };
    std::uint32_t a = 0x9747b28cu, b = 0x5bd1e995u;
    const std::size_t words = bytes.size() / 4;
    const std::uint8_t* p = bytes.data();
    for (std::size_t i = 0; i < words; ++i, p += 4) {
        const std::uint32_t w = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                std::uint32_t(p[3]) << 24;
        a ^= rotl(w * 0xcc9e2d51u, 15) * 0x1b873593u;
        a = rotl(a, 13) * 5 + 0xe6546b64u;
        b ^= rotl(w * 0x7fb5d329u, 17) * 0x9e3779b1u;
        b = rotl(b, 11) * 9 + 0x2f0a7c15u;
    }
    std::uint32_t tail = 0;
    for (std::size_t i = words * 4; i < bytes.size(); ++i) tail = tail << 8 | bytes[i];
    a = mix(a ^ tail ^ static_cast<std::uint32_t>(bytes.size()));
    b = mix(b ^ rotl(tail, 7) ^ static_cast<std::uint32_t>(bytes.size() >> 16));
    return {bytes.size(), std::uint64_t(a) << 32 | b};
}

std::vector<LineSpan> SplitLines(const ByteSet& bytes) {
    std::vector<LineSpan> lines;
    const std::uint8_t* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t i = 0;
    while (i < size) {
        std::size_t textEnd = i;
        while (textEnd < size && data[textEnd] != '\n' && data[textEnd] != '\r') ++textEnd;
        std::size_t end = textEnd;
        if (end < size) end += (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? 2 : 1;
        lines.push_back({i, textEnd, end});
        i = end;
    }
    return lines;
}

BlockRecord RecordOfBlock(const ByteSet& before, const ByteSet& list) {
    BlockRecord block;
    block.insertedBreak = !before.empty() && !IsLineBreak(before.back());
    // Every line of `before` ends with a break once the inserted one is
    // counted: the block's line is the number of lines.
    const std::uint8_t* data = before.data();
    for (std::size_t i = 0; i < before.size(); ++i)
        if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == before.size() || data[i + 1] != '\n'))) ++block.firstLine;
    if (block.insertedBreak) ++block.firstLine;
    // The last line with text, found from the end.
    block.lineBefore.emplace();
    for (std::size_t end = before.size(); end > 0;) {
        std::size_t begin = end;
        while (begin > 0 && !IsLineBreak(before[begin - 1])) --begin;
        const std::string_view text(reinterpret_cast<const char*>(data) + begin, end - begin);
        if (KeyHash(text) != 0) {
            block.lineBefore = std::string(text);
            break;
        }
        end = begin;
        while (end > 0 && IsLineBreak(before[end - 1])) --end;
    }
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
    if (record.backupPrint) text += std::string(kBackupCheck) + PrintText(*record.backupPrint) + "\r\n";
    if (record.hostsPrint) text += std::string(kHostsCheck) + PrintText(*record.hostsPrint) + "\r\n";
    if (!record.inBackup.empty()) {
        text += std::string(kInBackupStart) + "\r\n";
        for (const std::string& line : record.inBackup) text += line + "\r\n";
        text += std::string(kEnd) + "\r\n";
    }
    for (const BlockRecord& block : record.blocks) {
        text += std::string(kBlockStart) + "\r\n";
        text += std::string(kFirstLine) + std::to_string(block.firstLine) + "\r\n";
        if (block.lineBefore) text += std::string(kLineBefore) + *block.lineBefore + "\r\n";
        text += std::string(kBreak) + (block.insertedBreak ? "1" : "0") + "\r\n";
        for (const std::string& line : block.lines) text += line + "\r\n";
        text += std::string(kEnd) + "\r\n";
    }
    return {text.begin(), text.end()};
}

std::optional<HostsRecord> ParseRecord(const ByteSet& bytes) {
    HostsRecord record;
    bool sawBefore = false, sawBackup = false;
    enum class In { Top, InBackup, BlockHeader, BlockLines } in = In::Top;
    BlockRecord* block = nullptr;
    for (const LineSpan& span : SplitLines(bytes)) {
        const std::string_view line = TextOf(bytes, span);
        switch (in) {
        case In::InBackup:
            if (line == kEnd) in = In::Top;
            else record.inBackup.emplace_back(line);
            continue;
        case In::BlockLines:
            if (line == kEnd) in = In::Top;
            else block->lines.emplace_back(line);
            continue;
        case In::BlockHeader:
            if (StartsWith(line, kFirstLine)) {
                const std::string digits(line.substr(kFirstLine.size()));
                if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
                    return std::nullopt;
                block->firstLine = std::stoul(digits);
            } else if (StartsWith(line, kLineBefore)) {
                block->lineBefore = std::string(line.substr(kLineBefore.size()));
            } else if (line == std::string(kBreak) + "0" || line == std::string(kBreak) + "1") {
                block->insertedBreak = line.back() == '1';
                in = In::BlockLines;  // the list's lines follow
            } else {
                return std::nullopt;
            }
            continue;
        case In::Top:
            break;
        }
        if (line.empty() || line[0] == '#') continue;
        if (line == std::string(kBefore) + "absent" || line == std::string(kBefore) + "existed") {
            record.absentBefore = line.substr(kBefore.size()) == "absent";
            sawBefore = true;
        } else if (StartsWith(line, kBackup)) {
            record.backupName = std::string(line.substr(kBackup.size()));
            if (record.backupName.find_first_of("\\/:") != std::string::npos) return std::nullopt;
            sawBackup = true;
        } else if (StartsWith(line, kBackupCheck)) {
            if (!(record.backupPrint = ParsePrint(line.substr(kBackupCheck.size())))) return std::nullopt;
        } else if (StartsWith(line, kHostsCheck)) {
            if (!(record.hostsPrint = ParsePrint(line.substr(kHostsCheck.size())))) return std::nullopt;
        } else if (line == kInBackupStart) {
            in = In::InBackup;
        } else if (line == kBlockStart) {
            block = &record.blocks.emplace_back();
            in = In::BlockHeader;
        } else {
            return std::nullopt;
        }
    }
    if (in != In::Top || !sawBefore || !sawBackup) return std::nullopt;
    return record;
}

namespace {

enum class Owner : std::uint8_t { Free, Person, Tool };

// The recorded lines' keys as small numbers, and which file lines carry them.
struct KeyIndex {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> keys;                             // by id
    std::unordered_map<std::uint32_t, std::vector<int>> byHash;  // the ids whose key has the hash
    std::vector<std::vector<std::size_t>> where;  // by id: the file lines with that key, in order

    int Add(const std::string& line) {
        std::string key = Key(line);
        if (key.empty()) return -1;
        const auto [it, added] = ids.emplace(key, static_cast<int>(keys.size()));
        if (added) {
            byHash[KeyHash(line)].push_back(it->second);
            keys.push_back(std::move(key));
        }
        return it->second;
    }

    // The id of a line's key, -1 when it is none of the recorded ones;
    // `key` is storage to reuse.
    int IdOfLine(std::string_view text, std::string& key) const {
        const std::uint32_t hash = KeyHash(text);
        if (hash == 0) return -1;
        const auto it = byHash.find(hash);
        if (it == byHash.end()) return -1;
        KeyInto(text, key);
        for (int id : it->second)
            if (keys[static_cast<std::size_t>(id)] == key) return id;
        return -1;
    }
};

// One place where a block's lines stand together.
struct Instance {
    std::vector<std::size_t> at;  // the file lines taken, in file order
    std::vector<int> missing;     // the block's keys not among them, with repeats
};

// The places where a block's lines stand together: its free lines, split
// where more than `gap` other lines come between two of them, and again
// where a line repeats one the place has already (a second copy begins).
std::vector<Instance> InstancesOf(const std::vector<int>& blockIds, const KeyIndex& index, const std::vector<int>& lineId,
                                  const std::vector<Owner>& owner, std::size_t gap) {
    std::unordered_map<int, int> need;
    for (int id : blockIds) ++need[id];
    std::vector<std::size_t> positions;
    for (const auto& [id, count] : need)
        for (std::size_t at : index.where[static_cast<std::size_t>(id)])
            if (owner[at] == Owner::Free) positions.push_back(at);
    std::sort(positions.begin(), positions.end());

    std::vector<Instance> instances;
    std::unordered_map<int, int> left;
    auto finish = [&]() {
        if (instances.empty()) return;
        Instance& last = instances.back();
        for (const auto& [id, count] : left)
            for (int n = 0; n < count; ++n) last.missing.push_back(id);
    };
    std::size_t previous = 0;
    for (std::size_t at : positions) {
        const int id = lineId[at];
        const bool farApart = !instances.empty() && at - previous - 1 > gap;
        if (instances.empty() || farApart || left[id] == 0) {
            finish();
            instances.emplace_back();
            left = need;
        }
        instances.back().at.push_back(at);
        --left[id];
        previous = at;
    }
    finish();
    return instances;
}

}  // namespace

UndoOutcome UndoByRecord(const ByteSet& file, const HostsRecord& record, const std::optional<ByteSet>& backup) {
    const std::vector<LineSpan> lines = SplitLines(file);
    UndoOutcome out;

    // Only the recorded lines' keys matter; every file line is looked up once.
    KeyIndex index;
    std::vector<std::vector<int>> blockIds(record.blocks.size());
    for (std::size_t b = 0; b < record.blocks.size(); ++b)
        for (const std::string& line : record.blocks[b].lines)
            if (const int id = index.Add(line); id >= 0) blockIds[b].push_back(id);
    index.where.resize(index.keys.size());
    std::string key;
    std::vector<int> lineId(lines.size(), -1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lineId[i] = index.IdOfLine(TextOf(file, lines[i]), key);
        if (lineId[i] >= 0) index.where[static_cast<std::size_t>(lineId[i])].push_back(i);
    }

    // The person's copies: as many of each entry, first ones first, as the
    // file held before the tool's first change, less the tool's own lines
    // the backup holds.
    std::vector<Owner> owner(lines.size(), Owner::Free);
    if (backup) {
        std::vector<int> before(index.keys.size(), 0);
        const char* text = reinterpret_cast<const char*>(backup->data());
        for (std::size_t begin = 0, end = 0; begin < backup->size(); begin = end + 1) {
            end = begin;
            while (end < backup->size() && !IsLineBreak((*backup)[end])) ++end;
            if (const int id = index.IdOfLine({text + begin, end - begin}, key); id >= 0)
                ++before[static_cast<std::size_t>(id)];
        }
        for (const std::string& line : record.inBackup)
            if (const int id = index.IdOfLine(line, key); id >= 0) --before[static_cast<std::size_t>(id)];
        for (std::size_t id = 0; id < before.size(); ++id)
            for (std::size_t k = 0; k < index.where[id].size() && static_cast<int>(k) < before[id]; ++k)
                owner[index.where[id][k]] = Owner::Person;
    }

    std::vector<bool> breakBefore(lines.size(), false);  // a tool's line break precedes this line
    std::vector<bool> counted(lines.size(), false);      // already counted as a changed line
    const std::vector<std::string>& keyText = index.keys;

    for (std::size_t b = 0; b < record.blocks.size(); ++b) {
        const BlockRecord& block = record.blocks[b];
        const std::size_t size = blockIds[b].size();
        if (size == 0) continue;
        const std::size_t gap = size / 2 + 4;
        const std::string before = block.lineBefore ? Key(*block.lineBefore) : std::string();
        // Whether the last line with text before `start` is the one the
        // block was appended after (none, when it began the file).
        auto follows = [&](std::size_t start) {
            if (!block.lineBefore) return false;
            for (std::size_t i = start; i-- > 0;) {
                KeyInto(TextOf(file, lines[i]), key);
                if (!key.empty()) return key == before;
            }
            return before.empty();
        };
        // Weak evidence (one or two lines) counts only where the block was
        // appended: after the same line, or at the same place. Earlier
        // versions' records do not say which line came before.
        const bool knowsBefore = block.lineBefore.has_value();
        const Instance* best = nullptr;
        bool bestFollows = false;
        std::size_t bestDistance = 0;
        const std::vector<Instance> instances = InstancesOf(blockIds[b], index, lineId, owner, gap);
        for (const Instance& instance : instances) {
            const std::size_t found = instance.at.size(), start = instance.at.front();
            if (found * 2 <= size) continue;
            const bool after = follows(start);
            if (found < 3 && knowsBefore && !after && start != block.firstLine) continue;
            const std::size_t distance = start > block.firstLine ? start - block.firstLine : block.firstLine - start;
            if (!best || (after && !bestFollows) || (after == bestFollows && distance < bestDistance)) {
                best = &instance;
                bestFollows = after;
                bestDistance = distance;
            }
        }
        if (!best) {
            ++out.blocksNotFound;
            continue;
        }
        for (std::size_t at : best->at) owner[at] = Owner::Tool;
        out.removed += static_cast<int>(best->at.size());
        // The break the tool put before the block is the one before its
        // first line, when that line is still the block's.
        const std::size_t front = best->at.front();
        if (block.insertedBreak && lineId[front] == blockIds[b].front()) breakBefore[front] = true;

        // A missing line whose host a free line beside or among the block's
        // still names, as a whole name, was changed by hand, not removed.
        const std::size_t from = best->at.front() > gap ? best->at.front() - gap : 0;
        const std::size_t to = std::min(lines.size(), best->at.back() + gap + 1);
        for (int id : best->missing) {
            const std::vector<std::string> names = NamesOf(keyText[static_cast<std::size_t>(id)]);
            if (names.empty()) continue;
            for (std::size_t i = from; i < to; ++i) {
                if (owner[i] != Owner::Free || counted[i]) continue;
                const std::vector<std::string> there = NamesOf(TextOf(file, lines[i]));
                if (std::find(there.begin(), there.end(), names.front()) == there.end()) continue;
                counted[i] = true;
                ++out.changed;
                break;
            }
        }
    }

    std::size_t lastKept = lines.size();
    bool dropLastBreak = false;
    out.contents.reserve(file.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (owner[i] == Owner::Tool) {
            if (breakBefore[i] && i > 0 && i - 1 == lastKept) dropLastBreak = true;
            continue;
        }
        // A bare CR followed by an empty line's LF would read as one CR LF
        // once the lines between are gone, and the empty line would be lost:
        // the CR gets its LF.
        const bool emptyLf = lines[i].textEnd == lines[i].begin && lines[i].end > lines[i].begin &&
                             file[lines[i].begin] == '\n';
        if (emptyLf && !out.contents.empty() && out.contents.back() == '\r') out.contents.push_back('\n');
        out.contents.insert(out.contents.end(), file.begin() + static_cast<std::ptrdiff_t>(lines[i].begin),
                            file.begin() + static_cast<std::ptrdiff_t>(lines[i].end));
        lastKept = i;
        dropLastBreak = false;
    }
    // The file's last line had no break before the tool added one; when
    // nothing of the person's follows, it has none again. Only a line with
    // text can have been such a last line, and the tool's break is one CR LF
    // (or an LF, once an editor converted the file).
    if (dropLastBreak && lastKept < lines.size()) {
        const LineSpan& last = lines[lastKept];
        const std::size_t breakLength = last.end - last.textEnd;
        const bool toolsBreak = (breakLength == 2) || (breakLength == 1 && file[last.textEnd] == '\n');
        if (last.textEnd > last.begin && toolsBreak) out.contents.resize(out.contents.size() - breakLength);
    }
    out.leaveAbsent = record.absentBefore && out.removed > 0 && out.contents.empty() && out.changed == 0;
    return out;
}
