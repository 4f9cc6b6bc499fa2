#!/usr/bin/env bash
# Fails when an include breaks the layering of the game's folders: engine/ includes no game
# folder, and each game folder includes only engine/ and the folders before it in
#   bridge/ -> core/ -> ui/ -> rifle/, ballistics/ -> actors/ -> missions/ -> classic/ -> app/
# (rifle/ and ballistics/ share a layer and include neither each other). tests/, bench/, fuzz/
# and tools/ may include anything.
#
#   scripts/check-includes.sh [ALLOW_FILE]
# Every violation is listed. Lines of ALLOW_FILE ("including/file.cpp included/header.h", # for
# comments) are violations known and waiting to be fixed: listed, but they do not fail the check.
set -euo pipefail
cd "$(dirname "$0")/.."
allow="${1:-}"

rank() {
    case "$1" in
        engine) echo 0 ;; bridge) echo 1 ;; core) echo 2 ;; ui) echo 3 ;;
        rifle | ballistics) echo 4 ;; actors) echo 5 ;; missions) echo 6 ;; classic) echo 7 ;;
        app) echo 8 ;; *) echo "" ;;
    esac
}

allowed() {
    [ -n "$allow" ] && grep -v '^#' "$allow" | grep -qxF -- "$1 $2"
}

failed=0
known=0
seen=()
while IFS= read -r file; do
    from="${file%%/*}"
    from_rank=$(rank "$from")
    [ -n "$from_rank" ] || continue
    while IFS= read -r header; do
        to="${header%%/*}"
        [ "$to" = "$from" ] && continue
        to_rank=$(rank "$to")
        [ -n "$to_rank" ] || continue
        if [ "$to_rank" -ge "$from_rank" ] && { [ "$from_rank" -gt 0 ] || [ "$to_rank" -gt 0 ]; }; then
            seen+=("$file $header")
            if allowed "$file" "$header"; then
                echo "known: $file includes $header"
                known=$((known + 1))
            else
                echo "layering: $file includes $header ($from/ may not include $to/)" >&2
                failed=$((failed + 1))
            fi
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files -- '*.h' '*.cpp')

if [ -n "$allow" ]; then
    while IFS= read -r entry; do
        [ -z "$entry" ] && continue
        printf '%s\n' "${seen[@]:-}" | grep -qxF -- "$entry" || echo "allow list: '$entry' no longer happens; remove it"
    done < <(grep -v '^#' "$allow")
fi

if [ "$failed" -gt 0 ]; then
    echo "include layering: $failed includes break the layering" >&2
    exit 1
fi
echo "include layering: no include breaks the layering ($known known and allowed)"
