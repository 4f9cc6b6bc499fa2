#!/bin/sh
# Runs every fuzz target of the "fuzz" preset from its seeds for an equal share of the time given
# (seconds, default 300). The seeds are the target's corpus in fuzz/corpus/ (the inputs of past
# findings among them) and, for the data files, seeds written from assets/ by fuzz_seeds. New
# inputs found go to a scratch folder, not the repository; a crash or a sanitizer report fails
# the run and leaves the input under build/fuzz/findings.
set -eu
total=${1:-300}
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/fuzz/fuzz"
findings="$root/build/fuzz/findings"
targets="receiver_callbacks ad_data publisher_config scene_file clip_file build_list asset_bundle"
count=$(echo $targets | wc -w)
share=$((total / count))
mkdir -p "$findings"
seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
"$bin/fuzz_seeds" "$root/assets" "$seeds"
for t in $targets; do
    # Scenes with their templates, and clips, are larger than the publisher layer's messages.
    case $t in
        scene_file|clip_file) max_len=32768 ;;
        *) max_len=4096 ;;
    esac
    scratch=$(mktemp -d)
    mkdir -p "$seeds/$t"
    corpus="$root/fuzz/corpus/$t"
    [ -d "$corpus" ] || corpus=""
    echo "fuzzing $t for ${share}s"
    status=0
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
        "$bin/${t}_fuzz" -max_total_time="$share" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/${t}-" "$scratch" $corpus "$seeds/$t" \
        >"$findings/$t.log" 2>&1 || status=$?
    tail -n 12 "$findings/$t.log"
    rm -rf "$scratch"
    [ "$status" -eq 0 ] || { echo "fuzz target $t failed (exit $status); see $findings/$t.log"; exit 1; }
done
