#!/bin/sh
# Plays every level headless twice with the bot: a marksman must win it (mission=won), a player
# who never fires must lose it (mission=lost). Scenes are the arguments, "Level1" to "Level12" when
# none are given; JOBS runs at once (default: the cores there are). Prints one row per run and
# fails when any run ends otherwise than expected or does not end cleanly.
#
#     scripts/autoplay-levels.sh                    # the twelve levels of the main flow
#     JOBS=2 scripts/autoplay-levels.sh Street      # one scene
#
# The program is build/$PRESET/app/sniper (PRESET default "default"), or $SNIPER when set; the
# data folder is assets/ of this tree, or $ASSETS when set.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
sniper=${SNIPER:-"$root/build/${PRESET:-default}/app/sniper"}
assets=${ASSETS:-"$root/assets"}
jobs=${JOBS:-$(nproc)}
if [ $# -eq 0 ]; then
    set -- Level1 Level2 Level3 Level4 Level5 Level6 Level7 Level8 Level9 Level10 Level11 Level12
fi
if [ ! -x "$sniper" ]; then
    echo "autoplay-levels: $sniper is not built" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: its closing lines into $work/SCENE.MODE.out, its exit status into .status.
play() {
    scene=$1 mode=$2
    out="$work/$scene.$mode"
    mkdir -p "$out.data"
    status=0
    ALSOFT_DRIVERS=null "$sniper" --headless --quiet --scene "$scene" --autoplay "$mode" \
        --data-dir "$out.data" --assets "$assets" >"$out.out" 2>"$out.err" || status=$?
    echo "$status" >"$out.status"
}

running=0
for scene in "$@"; do
    for mode in marksman idle; do
        play "$scene" "$mode" &
        running=$((running + 1))
        if [ "$running" -ge "$jobs" ]; then
            wait
            running=0
        fi
    done
done
wait

failed=0
printf '%-14s %-9s %-9s %-9s %7s %9s %8s\n' scene bot expected got frames game_s wall_s
for scene in "$@"; do
    for mode in marksman idle; do
        out="$work/$scene.$mode"
        expected=won
        [ "$mode" = idle ] && expected=lost
        got=$(sed -n 's/^mission=//p' "$out.out")
        summary=$(grep '^frames=' "$out.out" || true)
        frames=$(echo "$summary" | sed -n 's/.*frames=\([0-9]*\).*/\1/p')
        game=$(echo "$summary" | sed -n 's/.*game_time=\([0-9.]*\).*/\1/p')
        ms=$(echo "$summary" | sed -n 's/.*real_ms=\([0-9]*\).*/\1/p')
        wall=$(awk -v ms="${ms:-0}" 'BEGIN { printf "%.1f", ms / 1000 }')
        if [ "$(cat "$out.status")" != 0 ] || [ -z "$got" ]; then
            got="error"
        fi
        mark=""
        if [ "$got" != "$expected" ]; then
            mark="  <- mismatch"
            failed=$((failed + 1))
        fi
        printf '%-14s %-9s %-9s %-9s %7s %9s %8s%s\n' "$scene" "$mode" "$expected" "$got" "${frames:--}" \
            "${game:--}" "$wall" "$mark"
        if [ "$got" = error ]; then
            sed 's/^/    /' "$out.err" | tail -n 5
        fi
    done
done
if [ "$failed" -gt 0 ]; then
    echo "autoplay-levels: $failed of $(($# * 2)) runs did not end as expected" >&2
    exit 1
fi
echo "autoplay-levels: all $(($# * 2)) runs ended as expected"
