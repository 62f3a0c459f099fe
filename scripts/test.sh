#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the Release build,
# then the same tests under the address and undefined-behaviour sanitizers, then the tests of
# the "still winnable?" worker thread under the thread sanitizer, then a few seconds of every
# fuzz target (clang, libFuzzer) from its seed corpus.
# FC_SANITIZE=0 skips the address/undefined pass, FC_TSAN=0 the thread pass, FC_FUZZ=0 the fuzz
# pass; FC_FUZZ_SECONDS sets the time per target (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs" --timeout 900)

if [ "${FC_SANITIZE:-1}" != "0" ]; then
  # Light optimisation and line tables only: the sanitizer pass is about finding faults, and a
  # lean build keeps a two-core machine well inside its time.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DFC_SANITIZE=ON -DFC_BENCH=OFF >/dev/null
  cmake --build build-asan -j "$jobs"
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure -j "$jobs" --timeout 1800)
fi

if [ "${FC_TSAN:-1}" != "0" ]; then
  # Only the game tests' binary, and in it only the tests that run the solver workers (the
  # "still winnable?" check and the endless deals' grading). The art tool runs during the
  # build and its cairo reports a race of its own, so reports are off while building and on
  # (stopping at the first) for the tests.
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DFC_TSAN=ON -DFC_BENCH=OFF >/dev/null
  TSAN_OPTIONS="exitcode=0 report_bugs=0" cmake --build build-tsan -j "$jobs" --target test_game
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build-tsan/tests/test_game \
    --gtest_filter='Winnable*:EndlessDeals*:EndlessGrader*-EndlessDeals.DealNOfALevel*:EndlessDeals.EachLevels*'
fi

if [ "${FC_FUZZ:-1}" != "0" ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DFC_FUZZ=ON -DFC_TESTS=OFF -DFC_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j "$jobs"
  # New finds go to a scratch folder; the committed seed corpus is only read.
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  failed=()
  for target in build-fuzz/fuzz/fuzz_*; do
    name=$(basename "$target"); name=${name#fuzz_}
    mkdir -p "$scratch/$name"
    if ! ASAN_OPTIONS=detect_leaks=1 "$target" -max_total_time="${FC_FUZZ_SECONDS:-4}" -timeout=10 -rss_limit_mb=2048 \
         -artifact_prefix="$scratch/$name-" "$scratch/$name" "fuzz/corpus/$name" >"$scratch/$name.log" 2>&1; then
      tail -40 "$scratch/$name.log"
      failed+=("$name")
    else
      echo "fuzz $name: $(grep -o 'Done [0-9]* runs' "$scratch/$name.log" | tail -1)"
    fi
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz targets that failed: ${failed[*]}"
    exit 1
  fi
fi
