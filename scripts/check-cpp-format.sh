#!/usr/bin/env bash
# Fails when a C++ file is not in the layout of the repository's .clang-format.
#   scripts/check-cpp-format.sh [FILE...]   the given files; with none, every tracked .h and .cpp
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$#" -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files -- '*.h' '*.cpp')
fi
if ! clang-format --dry-run -Werror "${files[@]}"; then
    echo "cpp format: files above are not formatted (clang-format -i FILE)" >&2
    exit 1
fi
echo "cpp format: ${#files[@]} files formatted"
