#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang 14, ASan, UBSan) and fuzzes each one for
# SECONDS seconds (default 60), all at once (at most five at a time). Each target starts from a
# corpus of its seeds copied into build/fuzz/corpus/<target> (the seed folders are never
# changed; the corpus keeps what earlier runs found). Prints per target the executions, their
# rate, the coverage and the findings (crash-*, leak-*, timeout-*, oom-* files, kept in
# build/fuzz/findings/<target>/), and exits with status 1 when there is a finding.
#
# Usage: scripts/fuzz.sh [--keep-going] [SECONDS] [TARGET...]
#   --keep-going  fuzz on past a finding (libFuzzer's fork mode) instead of stopping at it
#   TARGET        picture, net_picture, model, scene, wav, input_script, cross_list, replay,
#                navmesh (default: all of them)
# A finding replays with: build/fuzz/fuzz/<target>-fuzz FILE
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages

keep_going=0
if [ "${1:-}" = "--keep-going" ]; then
    keep_going=1
    shift
fi
seconds="${1:-60}"
[ $# -gt 0 ] && shift
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: scripts/fuzz.sh [--keep-going] [SECONDS] [TARGET...]" >&2
    exit 2
fi

if [ ! -f build/fuzz/CMakeCache.txt ]; then
    cmake --preset fuzz
fi
cmake --build --preset fuzz -j "${HR_FUZZ_BUILD_JOBS:-8}"

out=build/fuzz
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for info in "$out"/fuzz/*.fuzz; do targets+=("$(basename "$info" .fuzz)"); done
fi
for target in "${targets[@]}"; do
    if [ ! -f "$out/fuzz/$target.fuzz" ]; then
        echo "scripts/fuzz.sh: no fuzz target '$target'" >&2
        exit 2
    fi
done

# <target>.fuzz, written by fuzz/CMakeLists.txt: "max_len=N" and one "seed=PATH" per line.
info_value() { sed -n "s/^$2=//p" "$out/fuzz/$1.fuzz"; }

copy_seeds() {
    local target=$1 corpus=$out/corpus/$1 seed
    mkdir -p "$corpus"
    while IFS= read -r seed; do
        [ -e "$seed" ] || continue
        find "$seed" -type f -exec cp -f -t "$corpus" {} +
    done < <(info_value "$target" seed)
}

run_target() {
    local target=$1
    local findings=$out/findings/$target
    mkdir -p "$findings" "$out/logs"
    local mode=()
    if [ "$keep_going" -eq 1 ]; then
        mode=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
    fi
    UBSAN_OPTIONS=print_stacktrace=1 "$out/fuzz/$target-fuzz" "$out/corpus/$target" \
        -max_len="$(info_value "$target" max_len)" -max_total_time="$seconds" -timeout=20 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "${mode[@]}" \
        >"$out/logs/$target.log" 2>&1 || true
}

# Findings of earlier runs stay in their folders; only files newer than this mark are this run's.
mkdir -p "$out/findings"
marker=$out/findings/.started
touch "$marker"
for target in "${targets[@]}"; do copy_seeds "$target"; done
echo "fuzzing ${targets[*]} for ${seconds} s each; logs in $out/logs/"
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge 5 ]; do wait -n; done
    run_target "$target" &
done
wait

# The last status line of a run: "#N DONE cov: C ft: F ... exec/s: E" (or, forked,
# "#N: cov: C ft: F corp: K exec/s E ...").
stat() { grep -oE "$2:? [0-9]+" <<<"$1" | head -1 | grep -oE '[0-9]+$' || echo "?"; }

status=0
printf '%-13s %12s %8s %7s %7s %s\n' target executions exec/s cov ft findings
for target in "${targets[@]}"; do
    log=$out/logs/$target.log
    line=$(grep -E '^#[0-9]+:?[[:space:]]' "$log" | grep -E 'cov:' | tail -1 || true)
    executions=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' ||
                 grep -oE '^#[0-9]+' <<<"$line" | tr -d '#' || echo "?")
    mapfile -t found < <(find "$out/findings/$target" -type f \
        \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) \
        -newer "$marker" | sort)
    printf '%-13s %12s %8s %7s %7s %s\n' "$target" "${executions:-?}" "$(stat "$line" exec/s)" \
        "$(stat "$line" cov)" "$(stat "$line" ft)" "${#found[@]}"
    for file in "${found[@]}"; do
        echo "    $file"
        status=1
    done
done
exit $status
