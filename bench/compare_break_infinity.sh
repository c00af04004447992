#!/usr/bin/env bash
# Runs the big-number benchmark (release build) and the same cases on break_infinity.js, and
# prints both with the speed-up. Needs node and npm; the library is installed into a temporary
# folder that is removed afterwards.
set -euo pipefail

BREAK_INFINITY_VERSION=2.2.0

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "Building bench_BigNumbers (release)..."
cmake --preset release >/dev/null
cmake --build --preset release --target bench_BigNumbers >/dev/null

echo "Installing break_infinity.js ${BREAK_INFINITY_VERSION}..."
(cd "$work" && npm init -y >/dev/null && npm install --silent --no-audit --no-fund \
    "break_infinity.js@${BREAK_INFINITY_VERSION}" >/dev/null)

echo "Running the C++ suite (median of three)..."
"$repo/build/release/bin/bench_BigNumbers" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_format=json >"$work/cpp.json"

echo "Running break_infinity.js (median of three)..."
NODE_PATH="$work/node_modules" node "$repo/bench/break_infinity/compare.js" "$work/cpp.json"
