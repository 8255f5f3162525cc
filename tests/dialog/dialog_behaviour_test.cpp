// The dialog program, skinned and unskinned, driven by the same key script:
// everything a program can observe must be the same. One table over the
// ways a dialog is written (modal or modeless, with or without a system
// caption, with or without the UTF-8 manifest); each row compares the two
// runs aspect by aspect, so a failure names the row, the aspect and the
// first lines that differ.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string BinDir() {
    const char* bin = std::getenv("TEST_BIN");
    return bin ? bin : ".";
}

// Runs the program with the given switches and returns its log; fails the
// test when it does not finish cleanly.
std::string RunScript(const std::string& exe, const std::string& switches, const std::string& out) {
    DeleteFileA(out.c_str());
    std::string command = "\"" + BinDir() + "/" + exe + "\" " + switches + " --script \"" + out + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "cannot start " << command;
        return {};
    }
    const DWORD waited = WaitForSingleObject(process.hProcess, 120000);
    DWORD code = 99;
    if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 98);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(code, 0u) << command << " did not run the whole script";
    std::ifstream in(out, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A log split into the aspects the comparison names. Step lines read
// "step NAME | focus ID | commands ... | dlgcode ... | defid ..."; control
// lines "control ID | unicode U | check C | value V | dlgcode ... | text T".
using Aspects = std::map<std::string, std::vector<std::string>>;

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        const auto bar = line.find(" | ", start);
        fields.push_back(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 3;
    }
    return fields;
}

Aspects Split(const std::string& log) {
    Aspects aspects;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> f = Fields(line);
        if (line.rfind("step ", 0) == 0 && f.size() == 5) {
            aspects["focus sequence"].push_back(f[0] + " " + f[1]);
            aspects["WM_COMMAND sequence"].push_back(f[0] + " " + f[2]);
            aspects["push-button WM_GETDLGCODE and DM_GETDEFID"].push_back(f[0] + " " + f[3] + " " + f[4]);
        } else if (line.rfind("control ", 0) == 0 && f.size() == 6) {
            aspects["IsWindowUnicode"].push_back(f[0] + " " + f[1]);
            aspects["check states"].push_back(f[0] + " " + f[2]);
            aspects["selections and positions"].push_back(f[0] + " " + f[3]);
            aspects["control WM_GETDLGCODE"].push_back(f[0] + " " + f[4]);
            aspects["GetWindowTextW"].push_back(f[0] + " " + f[5]);
        } else if (line.rfind("dialog ", 0) == 0 && f.size() == 2) {
            aspects["IsWindowUnicode"].push_back(f[0]);
            aspects["GetWindowTextW"].push_back("dialog " + f[1]);
        } else {
            aspects["unreadable lines"].push_back(line);
        }
    }
    return aspects;
}

std::string FirstDifferences(const std::vector<std::string>& skinned, const std::vector<std::string>& plain) {
    std::string out;
    int shown = 0;
    for (size_t i = 0; i < std::max(skinned.size(), plain.size()) && shown < 4; ++i) {
        const std::string a = i < skinned.size() ? skinned[i] : "(none)";
        const std::string b = i < plain.size() ? plain[i] : "(none)";
        if (a == b) continue;
        out += "\n  skinned: " + a + "\n  plain:   " + b;
        ++shown;
    }
    return out;
}

std::string Find(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) return l;
    return {};
}

struct Row {
    const char* exe;
    const char* switches;
    const char* name;
};

}  // namespace

TEST(DialogProgram, SkinnedAndUnskinnedAnswerTheKeyScriptAlike) {
    const Row rows[] = {
        {"DialogProgram.exe", "", "modal, caption, UTF-8"},
        {"DialogProgram.exe", "--modeless", "modeless, caption, UTF-8"},
        {"DialogProgram.exe", "--frameless", "modal, no caption, UTF-8"},
        {"DialogProgram.exe", "--modeless --frameless", "modeless, no caption, UTF-8"},
        {"DialogProgramAnsi.exe", "", "modal, caption, ANSI"},
        {"DialogProgramAnsi.exe", "--modeless", "modeless, caption, ANSI"},
        {"DialogProgramAnsi.exe", "--frameless", "modal, no caption, ANSI"},
        {"DialogProgramAnsi.exe", "--modeless --frameless", "modeless, no caption, ANSI"},
    };
    const std::string dir = BinDir() + "/dialog-scripts";
    CreateDirectoryA(dir.c_str(), nullptr);
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string stem = dir + "/row" + std::to_string(index++);
        const Aspects plain = Split(RunScript(row.exe, std::string("--plain ") + row.switches, stem + "-plain.txt"));
        const Aspects skinned = Split(RunScript(row.exe, row.switches, stem + "-skinned.txt"));

        // The script reached the unskinned dialog: otherwise the comparison
        // below would compare two empty runs.
        auto at = [&](const char* aspect) {
            auto it = plain.find(aspect);
            return it == plain.end() ? std::vector<std::string>{} : it->second;
        };
        ASSERT_EQ(Find(at("GetWindowTextW"), "control 1002 "), "control 1002 text abc中文€")
            << "the unskinned edit holds what was typed";
        ASSERT_EQ(Find(at("check states"), "control 1005 "), "control 1005 check 0") << "Alt+B, Space";
        ASSERT_EQ(Find(at("check states"), "control 1006 "), "control 1006 check 1") << "Alt+I";
        ASSERT_EQ(Find(at("selections and positions"), "control 1014 "), "control 1014 value 2") << "Right, Right";

        for (const auto& [aspect, lines] : plain) {
            const auto other = skinned.find(aspect);
            const std::vector<std::string> empty;
            const std::vector<std::string>& got = other == skinned.end() ? empty : other->second;
            EXPECT_TRUE(got == lines) << row.name << ": " << aspect << " differs" << FirstDifferences(got, lines);
        }
        EXPECT_EQ(skinned.count("unreadable lines"), 0u);
    }
}
