#!/bin/sh
# Runs every fuzz target of the sanitizer build (preset "asan", build preset "fuzz") from its seeds
# for an equal share of the fuzzing time given (seconds, default 300; JOBS targets at once). The seeds are the target's corpus in
# fuzz/corpus/ (the inputs of past findings among them) and, for the data files, seeds written
# from assets/ by fuzz_seeds. New inputs found go to a scratch folder, not the repository; a crash
# or a sanitizer report fails the run and leaves the input under build/asan/findings.
set -eu
total=${1:-300}
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/asan/fuzz"
findings="$root/build/asan/findings"
targets="receiver_callbacks ad_data publisher_config scene_file clip_file build_list asset_bundle"
count=$(echo $targets | wc -w)
share=$((total / count))
mkdir -p "$findings"
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
"$bin/fuzz_seeds" "$root/assets" "$seeds"
# One libFuzzer process uses one core: JOBS targets (default: the cores there are) fuzz at once,
# each for its share, so the fuzzing done stays the same while the wait shrinks.
fuzz_target() {
    t=$1
    # Scenes with their templates, and clips, are larger than the publisher layer's messages.
    case $t in
        scene_file|clip_file) max_len=32768 ;;
        *) max_len=4096 ;;
    esac
    scratch=$(mktemp -d)
    corpus="$root/fuzz/corpus/$t"
    [ -d "$corpus" ] || corpus=""
    status=0
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
        "$bin/${t}_fuzz" -max_total_time="$share" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/${t}-" "$scratch" $corpus "$seeds/$t" \
        >"$findings/$t.log" 2>&1 || status=$?
    rm -rf "$scratch"
    echo "$status" >"$findings/$t.status"
}
jobs=${JOBS:-$(nproc)}
running=0
for t in $targets; do
    mkdir -p "$seeds/$t"
    rm -f "$findings/$t.status"
    echo "fuzzing $t for ${share}s"
    fuzz_target "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait
failed=""
for t in $targets; do
    echo "$t:"
    tail -n 12 "$findings/$t.log"
    status=$(cat "$findings/$t.status" 2>/dev/null || echo "unknown")
    [ "$status" = 0 ] || { echo "fuzz target $t failed (exit $status); see $findings/$t.log"; failed=1; }
done
[ -z "$failed" ]
