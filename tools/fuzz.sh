#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, into build-fuzz) and runs them.
# Usage: tools/fuzz.sh [name|all] [runs|<seconds>s]
#   tools/fuzz.sh                  every harness, 1,000,000 runs each
#   tools/fuzz.sh story 60s        the story harness for a minute
# New inputs found go to build-fuzz/corpus/<name>; the seeds in fuzz/corpus/<name> are only
# read. A crash, hang or sanitizer report stops the run and leaves the input in build-fuzz.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
name="${1:-all}"
limit="${2:-1000000}"
dir="$top/build-fuzz"
"$top/tools/deps.sh" fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DPELMAR_FUZZ=ON -DPELMAR_BUILD_TESTS=OFF -DPELMAR_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
if [ "$name" = all ]; then
    names=()
    for f in "$top"/fuzz/fuzz_*.cpp; do n="$(basename "$f" .cpp)"; names+=("${n#fuzz_}"); done
else
    names=("$name")
fi
cmake --build "$dir" -j"$(nproc)" --target "${names[@]/#/fuzz_}"
case "$limit" in
    *s) budget=(-max_total_time="${limit%s}") ;;
    *) budget=(-runs="$limit") ;;
esac
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
for n in "${names[@]}"; do
    mkdir -p "$dir/corpus/$n" "$dir/artifacts/$n"
    echo "== fuzz_$n (${limit})"
    (cd "$dir/artifacts/$n" && "$dir/fuzz/fuzz_$n" "${budget[@]}" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 "$dir/corpus/$n" "$top/fuzz/corpus/$n")
done
