#pragma once
// Texts the hosts tests build their files from: a list exactly as the tool
// writes it, and the line a fresh Windows hosts file holds.
#include <string>

#include "app/block_lists.h"

inline std::string L(SiteList list) { return std::string(BlockListText(list)); }
inline const std::string kLocal = "# 127.0.0.1 localhost\r\n";
