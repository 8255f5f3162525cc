#pragma once
// The window's DPI and the scaling of 96-DPI sizes to it. Every size the
// engine draws with, and every size a program hands it (caption height,
// status-bar height, font sizes, minimum track size), is written in 96-DPI
// units and scaled here, so at 96 DPI nothing changes.
#include <windows.h>

#include <cstdint>

constexpr std::int32_t kDefaultDpi = 96;
constexpr std::int32_t kDpi150 = 144;
constexpr std::int32_t kDpi200 = 192;

// The DPI a window is shown at: GetDpiForWindow (per monitor under the
// per-monitor-aware manifest), or the screen DC's LOGPIXELSY where that
// answers nothing.
std::int32_t WindowDpi(HWND window);

// `value` 96-DPI pixels at `dpi`, rounded half away from zero; exact at 96.
constexpr std::int32_t Scale(std::int32_t value, std::int32_t dpi) {
    if (dpi == kDefaultDpi || dpi <= 0) return value;
    const std::int64_t scaled = static_cast<std::int64_t>(value) * dpi;
    return static_cast<std::int32_t>(scaled >= 0 ? (scaled + kDefaultDpi / 2) / kDefaultDpi
                                                 : -((-scaled + kDefaultDpi / 2) / kDefaultDpi));
}

constexpr float ScaleF(float value, std::int32_t dpi) {
    return dpi == kDefaultDpi || dpi <= 0 ? value : value * static_cast<float>(dpi) / kDefaultDpi;
}

// A size already scaled to `from` DPI, taken to `to` DPI (a window moved to
// another monitor); values that started as 96-DPI units come back exactly.
constexpr std::int32_t Rescale(std::int32_t value, std::int32_t from, std::int32_t to) {
    if (from == to || from <= 0 || to <= 0) return value;
    const std::int64_t scaled = static_cast<std::int64_t>(value) * to;
    return static_cast<std::int32_t>(scaled >= 0 ? (scaled + from / 2) / from : -((-scaled + from / 2) / from));
}
