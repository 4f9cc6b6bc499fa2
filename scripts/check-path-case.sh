#!/usr/bin/env bash
# Fails when two files of the repository have paths that differ only in letter case: a checkout
# on a case-insensitive disk would keep only one of them.
set -euo pipefail
cd "$(dirname "$0")/.."
clashes=$(git ls-files --cached --others --exclude-standard | sort -f | uniq -di)
if [ -n "$clashes" ]; then
    echo "paths that differ only in letter case:" >&2
    while IFS= read -r path; do
        git ls-files --cached --others --exclude-standard | grep -ix -F -- "$path" | sed 's/^/  /' >&2
    done <<< "$clashes"
    exit 1
fi
echo "path case: no two paths differ only in letter case"
