#!/usr/bin/env bash
# Fails when a JSON file under assets/ is not in the layout of tools/format_json.cpp; builds the
# tool first. Run `build/default/tools/format_json FILE...` to put files in that layout.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET="${PRESET:-default}"
test -f "build/$PRESET/build.ninja" || cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" --target format_json >/dev/null
git ls-files -z --cached --others --exclude-standard -- 'assets/*.json' |
    xargs -0 --no-run-if-empty "build/$PRESET/tools/format_json" --check
echo "json format: every asset file is formatted"
