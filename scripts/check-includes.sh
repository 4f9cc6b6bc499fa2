#!/usr/bin/env bash
# Fails when an include breaks the layering of the game's folders: engine/ includes no game
# folder, and each game folder includes only engine/ and the folders before it in
#   bridge/ -> core/ -> ui/ -> rifle/ -> ballistics/ -> actors/ -> missions/ -> classic/ -> app/
# (ballistics/ sits above rifle/: the death handlers score on the mission counters and call the
# referee). tests/, bench/, fuzz/ and tools/ may include anything.
# Every violation is listed.
set -euo pipefail
cd "$(dirname "$0")/.."

rank() {
    case "$1" in
        engine) echo 0 ;; bridge) echo 1 ;; core) echo 2 ;; ui) echo 3 ;;
        rifle) echo 4 ;; ballistics) echo 5 ;; actors) echo 6 ;; missions) echo 7 ;;
        classic) echo 8 ;; app) echo 9 ;; *) echo "" ;;
    esac
}

failed=0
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
            echo "layering: $file includes $header ($from/ may not include $to/)" >&2
            failed=$((failed + 1))
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files -- '*.h' '*.cpp')

if [ "$failed" -gt 0 ]; then
    echo "include layering: $failed includes break the layering" >&2
    exit 1
fi
echo "include layering: no include breaks the layering"
