#pragma once
#include <windows.h>

#include <optional>
#include <string>

// Makes sure %windir%\empty.exe holds the carried trimming tool, then runs it,
// hidden, on this process's id and waits for it, on its own thread.
DWORD WINAPI MemoryTrimThread(void* unused);

// The work of one trimming thread. Returns the tool's exit code, or nothing
// when no tool was started: the file could not be made to hold the carried
// bytes, or the start failed.
std::optional<DWORD> RunTrimTool();

// The path the tool is written to.
std::string MemoryTrimToolPath();
