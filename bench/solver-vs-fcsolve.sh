#!/usr/bin/env bash
# Our solver against Debian's freecell-solver-bin (fc-solve) on the classic deals, in one run:
#   bench/solver-vs-fcsolve.sh [FIRST LAST]        (default 1 32000)
# Environment: BUILD_DIR (default build), REPEAT (best of N runs each, default 3),
# LEN_JOBS (processes for fc-solve's solution lengths, default 4; LEN_JOBS=0 skips them),
# CORE (pin every timed run to this CPU with taskset; the figures of a shared machine are
# steadier so), BEFORE (another freecell-solve, e.g. a copy of the previous build: timed in
# the same rounds, interleaved, and printed as a line of its own).
# Both run single-process, single-threaded: fc-solve as
#   freecell-solver-range-parallel-solve FIRST LAST LAST -l lg
# and ours as
#   freecell-solve --ms-range FIRST LAST
# (which also builds every solution move by move and checks it with the rule checker).
# fc-solve's range mode prints no solutions, so its solution lengths come from a separate,
# untimed pass that runs fc-solve -l lg on each deal (moves as it prints them, -sam).
# Prints one line per solver and, last, the ratio of our deals/s to fc-solve's.
set -euo pipefail
cd "$(dirname "$0")/.."
first=${1:-1}
last=${2:-32000}
build=${BUILD_DIR:-build}
repeat=${REPEAT:-3}

if ! command -v freecell-solver-range-parallel-solve >/dev/null 2>&1; then
  echo "Installing freecell-solver-bin"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends freecell-solver-bin >/dev/null
fi
if [ ! -x "$build/freecell-solve" ]; then
  echo "Building freecell-solve in $build"
  [ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target freecell-solve -j"$(nproc)" >/dev/null
fi

pin=()
[ -n "${CORE:-}" ] && pin=(taskset -c "$CORE")
before=${BEFORE:-}

deals=$((last - first + 1))
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

best_fc="" best_our="" best_before=""

# Times one freecell-solve run ($1) and keeps it in the variable named $2 when it is the best.
time_ours() {
  /usr/bin/time -f "%e %M" -o "$tmp/our.time" "${pin[@]}" "$1" --ms-range "$first" "$last" >"$tmp/our.out"
  local secs mem total solved avglen longest
  read -r secs mem <"$tmp/our.time"
  if [ -z "${!2}" ] || awk -v a="$secs" -v b="${!2%% *}" 'BEGIN{exit !(a<b)}'; then
    total=$(grep '^total:' "$tmp/our.out")
    solved=$(sed -E 's/.* ([0-9]+) solved.*/\1/' <<<"$total")
    avglen=$(sed -E 's/.*average solution length ([0-9.]+) moves.*/\1/' <<<"$total")
    longest=$(sed -E 's/.*longest ([0-9]+) moves.*/\1/' <<<"$total")
    printf -v "$2" '%s' "$secs $mem $solved $avglen $longest"
  fi
}
for ((i = 1; i <= repeat; i++)); do
  # fc-solve: prints a line for every deal it could not solve.
  /usr/bin/time -f "%e %M" -o "$tmp/fc.time" "${pin[@]}" \
    freecell-solver-range-parallel-solve "$first" "$last" "$last" -l lg >"$tmp/fc.out" 2>&1
  read -r secs mem <"$tmp/fc.time"
  if [ -z "$best_fc" ] || awk -v a="$secs" -v b="${best_fc%% *}" 'BEGIN{exit !(a<b)}'; then
    unsolved=$(grep -c -E "^(Unsolved|Intractable) Board" "$tmp/fc.out" || true)
    best_fc="$secs $mem $((deals - unsolved))"
  fi
  # Ours (and the one to compare with).
  time_ours "$build/freecell-solve" best_our
  [ -n "$before" ] && time_ours "$before" best_before
done

fc_len="n/a"
if [ "${LEN_JOBS:-4}" -gt 0 ]; then
  seq "$first" "$last" | xargs -P "${LEN_JOBS:-4}" -I{} sh -c \
    'make-microsoft-freecell-board -t {} | FREECELL_SOLVER_QUIET=1 fc-solve -l lg -sam -p -t 2>/dev/null | grep -c "^Move" || true' \
    >"$tmp/fc.len"
  fc_len=$(awk '$1>0{n++; s+=$1; if($1>m)m=$1} END{printf "%.1f moves, longest %d", n?s/n:0, m}' "$tmp/fc.len")
fi

read -r fsecs fmem fsolved <<<"$best_fc"
read -r osecs omem osolved oavg olongest <<<"$best_our"
frate=$(awk -v d="$deals" -v s="$fsecs" 'BEGIN{printf "%.0f", d / s}')
orate=$(awk -v d="$deals" -v s="$osecs" 'BEGIN{printf "%.0f", d / s}')
printf "fc-solve (-l lg):  %d deals, %.2f s, %s deals/s, %d solved, average solution length %s moves, peak memory %d KB\n" \
  "$deals" "$fsecs" "$frate" "$fsolved" "$fc_len" "$fmem"
if [ -n "$before" ]; then
  read -r bsecs bmem bsolved bavg blongest <<<"$best_before"
  printf "before:            %d deals, %.2f s, %s deals/s, %d solved, average solution length %s moves, longest %s moves, peak memory %d KB\n" \
    "$deals" "$bsecs" "$(awk -v d="$deals" -v s="$bsecs" 'BEGIN{printf "%.0f", d / s}')" "$bsolved" "$bavg" "$blongest" "$bmem"
fi
printf "freecell-solve:    %d deals, %.2f s, %s deals/s, %d solved, average solution length %s moves, longest %s moves, peak memory %d KB\n" \
  "$deals" "$osecs" "$orate" "$osolved" "$oavg" "$olongest" "$omem"
awk -v a="$orate" -v b="$frate" 'BEGIN{printf "ratio (our deals/s / fc-solve deals/s): %.2f\n", a / b}'
