#include "bench/profiler.h"

#include <mmsystem.h>

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

struct SamplingProfiler::Counts {
    // One line per sample: the module it stood in, then its leaf address
    // when that is the program's own code ("-" otherwise), then the frames
    // from the innermost outwards.
    std::vector<std::string> samples;
};

namespace {

std::string ModuleName(std::uintptr_t address) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<const char*>(address), &module))
        return "?";
    char path[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/') name = p + 1;
    return name;
}

}  // namespace

SamplingProfiler::SamplingProfiler() : counts_(new Counts) {
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &target_,
                    THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, 0);
    const NT_TIB* tib = reinterpret_cast<const NT_TIB*>(NtCurrentTeb());
    stackTop_ = static_cast<const BYTE*>(tib->StackBase);
    const BYTE* image = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    codeBegin_ = image + nt->OptionalHeader.BaseOfCode;
    codeEnd_ = codeBegin_ + nt->OptionalHeader.SizeOfCode;
}

SamplingProfiler::~SamplingProfiler() {
    Stop();
    if (target_) CloseHandle(target_);
    delete counts_;
}

void SamplingProfiler::Start() {
    if (thread_) return;
    running_ = 1;
    timeBeginPeriod(1);
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    SetThreadPriority(thread_, THREAD_PRIORITY_TIME_CRITICAL);
}

void SamplingProfiler::Stop() {
    if (!thread_) return;
    InterlockedExchange(&running_, 0);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
    timeEndPeriod(1);
}

DWORD WINAPI SamplingProfiler::Run(void* self) {
    auto* profiler = static_cast<SamplingProfiler*>(self);
    while (profiler->running_) {
        Sleep(1);
        profiler->Sample();
    }
    return 0;
}

void SamplingProfiler::Sample() {
    if (SuspendThread(target_) == static_cast<DWORD>(-1)) return;
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    if (!GetThreadContext(target_, &context)) {
        ResumeThread(target_);
        return;
    }
    // The stack is copied while the thread stands still, then examined.
    static std::uintptr_t words[32768];
    const BYTE* from = reinterpret_cast<const BYTE*>(context.Esp);
    std::size_t count = 0;
    if (from < stackTop_) {
        count = std::min<std::size_t>((stackTop_ - from) / sizeof(std::uintptr_t), std::size(words));
        std::memcpy(words, from, count * sizeof(std::uintptr_t));
    }
    ResumeThread(target_);

    auto inCode = [&](std::uintptr_t a) {
        return a >= reinterpret_cast<std::uintptr_t>(codeBegin_) + 6 && a < reinterpret_cast<std::uintptr_t>(codeEnd_);
    };
    const std::uintptr_t low = context.Esp, high = reinterpret_cast<std::uintptr_t>(stackTop_);
    auto word = [&](std::uintptr_t at) { return words[(at - low) / sizeof(std::uintptr_t)]; };
    std::string line = ModuleName(context.Eip);
    char address[16];
    std::snprintf(address, sizeof address, " %x", unsigned(context.Eip));
    // Where the program's own code stands: the leaf itself, or the nearest
    // return address into it above the stack pointer, the call through
    // which the thread left the program.
    std::uintptr_t site = inCode(context.Eip) ? context.Eip : 0;
    auto afterCall = [&](std::uintptr_t a) {
        const BYTE* p = reinterpret_cast<const BYTE*>(a);
        if (p[-5] == 0xE8) return true;
        for (int length = 2; length <= 7; ++length)
            if (p[-length] == 0xFF && ((p[-length + 1] >> 3) & 7) == 2) return true;
        return false;
    };
    for (std::size_t i = 0; !site && i < count; ++i)
        if (inCode(words[i]) && afterCall(words[i])) site = words[i] - 1;
    std::snprintf(address, sizeof address, " %x", unsigned(site));
    line += site ? address : " -";
    // Frame pointers: the program is built with them and Wine's modules
    // keep them too; a chain that leaves the stack ends the walk.
    for (std::uintptr_t frame = context.Ebp; frame >= low && frame + 8 <= high && frame < low + count * 4 - 8;) {
        const std::uintptr_t caller = word(frame + 4), next = word(frame);
        if (inCode(caller)) {
            std::snprintf(address, sizeof address, " %x", unsigned(caller - 1));
            line += address;
        }
        if (next <= frame) break;
        frame = next;
    }
    counts_->samples.push_back(std::move(line));
}

void SamplingProfiler::Write(std::FILE* out) const {
    for (const std::string& line : counts_->samples) std::fprintf(out, "sample %s\n", line.c_str());
}
