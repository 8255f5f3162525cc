#pragma once
// The private bytes of a fresh gallery, skinned and unskinned, each read in
// a process of its own so that neither carries what the other left.
#include <map>
#include <string>

// Runs this program as the memory twin and reads its figures:
// "private_kb" and "private_kb_heap" (negative where there is no account of
// the anonymous pages).
std::map<std::string, double> MemoryTwin(bool plain);

// The memory twin's side: a fresh gallery after start-up and one pass over
// every page prints "private_kb N" and "private_kb_heap N"; `token` is on
// its command line, by which it finds its own entry under /proc.
int RunMemoryTwin(bool plain, const std::string& token);
