#!/usr/bin/env bash
# Builds and runs the hosts benchmark under Wine: median times of the first
# block, a block on top and the undo of both on a large hosts file (a scratch
# copy in the prefix's temporary folder, never the prefix's hosts).
# Usage: tools/hosts_bench.sh [runs] [megabytes]   (default 15 runs, 5 MB)
source "$(dirname "$0")/../cmake/env.sh"
ensure_packages
build_project >&2
ensure_prefix >&2
"$ROOT/cmake/wine-run" "$BUILD/bin/hosts_bench.exe" "$@"
