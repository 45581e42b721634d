#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Quorvel with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs every test.
#
#   scripts/test.sh              the sanitized tree (what CI runs)
#   scripts/test.sh --optimise   then also the optimised tree build-opt/, built
#                                as the start command builds the program users
#                                get (RelWithDebInfo) but with the tests, and
#                                every test again there: a fault the optimiser
#                                exposes (a freed object still used, an
#                                uninitialised value, a race) often shows only
#                                there. Run it before each submission.
#
# Only what the tests need is built: the benchmarks are left to the start
# command's optimised build. Each test may run QUORVEL_TEST_TIMEOUT seconds
# (default 900) unless it sets its own limit; QUORVEL_JOBS caps the parallel
# build and test jobs, the optimised data writers' own build among them
# (default: every core). The time of each phase is printed
# at the end, also when a phase fails.
set -euo pipefail
if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
  cat <<'AIDE'
Usage: scripts/test.sh

Installs the Debian packages that are missing (scripts/setup.sh), builds the
sanitized tree (AddressSanitizer, UndefinedBehaviorSanitizer) in build-asan/
without the benchmarks, runs every CTest test and prints the time of each phase.

  QUORVEL_JOBS           parallel build and test jobs (default: every core)
  QUORVEL_TEST_TIMEOUT   seconds each test may run (default 900)
AIDE
  exit 0
fi
cd "$(dirname "$0")/.."
optimise=0
for argument in "$@"; do
  case "$argument" in
    --optimise) optimise=1 ;;
    *) echo "usage: $0 [--optimise]" >&2; exit 2 ;;
  esac
done
jobs="${QUORVEL_JOBS:-$(nproc)}"
delai="${QUORVEL_TEST_TIMEOUT:-900}"

phases=()
phase=setup
debut_phase=$SECONDS
debut_total=$SECONDS
fin_phase() {
  phases+=("$(printf '%-10s %6ds' "$phase" $((SECONDS - debut_phase)))")
  phase="$1"
  debut_phase=$SECONDS
}
resume() {
  local statut=$?
  if [ "$statut" -ne 0 ]; then
    phases+=("$(printf '%-10s %6ds  (failed)' "$phase" $((SECONDS - debut_phase)))")
  fi
  echo
  echo "test: time by phase"
  for p in "${phases[@]}"; do echo "  $p"; done
  printf '  %-10s %6ds\n' total $((SECONDS - debut_total))
  exit "$statut"
}
trap resume EXIT

./scripts/setup.sh
fin_phase configure
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON -DQUORVEL_BENCHMARKS=OFF \
  -DQUORVEL_ECRIVAINS_JOBS="$jobs"
fin_phase build
cmake --build build-asan --parallel "$jobs"
fin_phase tests
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure --parallel "$jobs" --timeout "$delai"
if [ "$optimise" -eq 1 ]; then
  fin_phase opt-config
  cmake -S . -B build-opt -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_BENCHMARKS=OFF \
    -DQUORVEL_ECRIVAINS_JOBS="$jobs"
  fin_phase opt-build
  cmake --build build-opt --parallel "$jobs"
  fin_phase opt-tests
  ctest --test-dir build-opt --output-on-failure --parallel "$jobs" --timeout "$delai"
fi
fin_phase fin
