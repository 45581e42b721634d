#!/usr/bin/env bash
# Coverage-guided fuzzing of every reader of stored or outside data.
#
#   scripts/fuzz.sh [seconds] [harness...]
#
# Builds the clang tree (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/, writes each harness's seeds with the project's own writers,
# then runs every harness (or the ones named, without their "fuzz_" prefix) for the
# given time (default 60 s each) on its corpus, at most QUORVEL_FUZZ_JOBS at once
# (default 3). Reports per harness the executions, the coverage (edges and
# features) and the findings; exits non-zero when any harness found something.
#
# The harnesses of the language modules run the plug-ins built in build-fuzz/ on the
# data of an ordinary build's staged tree, which the fuzz build copies and never
# makes: QUORVEL_FUZZ_DONNEES names that tree (default build-asan/stage), which must
# hold the modules' data (cmake --build build-asan --target LibparlanceFR LibparlanceEN).
#
# Corpora grow in build-fuzz/corpus/<harness>/ from one run to the next; findings
# are kept in build-fuzz/findings/<harness>/ (a run counts only the ones it wrote) and logs in build-fuzz/logs/. Every
# finding is to become a regression test of its reader in the ordinary tests.
# Not part of the test command.
set -euo pipefail
if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
  cat <<'AIDE'
Usage: scripts/fuzz.sh [SECONDS] [HARNESS...]

Builds the clang fuzz tree in build-fuzz/ and runs every harness (or the ones
named, without their "fuzz_" prefix) for SECONDS each (default 60).

  QUORVEL_FUZZ_JOBS      harnesses run at once (default 3)
  QUORVEL_FUZZ_DONNEES   staged tree whose module data the harnesses read
                         (default build-asan/stage)
AIDE
  exit 0
fi

racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
secondes="${1:-60}"
shift || true
jobs="${QUORVEL_FUZZ_JOBS:-3}"
construction="$racine/build-fuzz"

if ! [[ "$secondes" =~ ^[0-9]+$ ]] || [ "$secondes" -lt 1 ]; then
  echo "fuzz: the time must be a whole number of seconds" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (scripts/setup.sh installs it)" >&2
  exit 2
fi

# The harnesses asked for (all when none is named) and whether one of them runs the
# modules (the "modules" entry of its line in fuzz/CMakeLists.txt).
cibles=(fuzz_tous)
a_modules=1
if [ $# -gt 0 ]; then
  cibles=()
  a_modules=0
  for h in "$@"; do
    cibles+=("fuzz_${h#fuzz_}")
    if grep -qE "^ *\"${h#fuzz_} .*\bmodules\b" "$racine/fuzz/CMakeLists.txt"; then a_modules=1; fi
  done
fi
donnees="${QUORVEL_FUZZ_DONNEES:-$racine/build-asan/stage}"
donnees="$(cd "$donnees" 2>/dev/null && pwd || echo "$donnees")"
# libparlance's installation check is compiled from the staged model; the modules
# read their lexicons and recovery files.
requis=(Ling/Merlace.01.CM.psi Ling/Merlace.02.CM.psi)
if [ "$a_modules" -eq 1 ]; then
  requis+=(LingFR/lexique.fr.qlx LingFR/MatricesCout.FR.qmc LingFR/Transitions.FR.qtr
           LingEN/lexique.en.qlx LingEN/MatricesCout.EN.qmc LingEN/Transitions.EN.qtr)
fi
for fichier in "${requis[@]}"; do
  if [ ! -f "$donnees/$fichier" ]; then
    echo "fuzz: the staged data is missing ($donnees/$fichier)." >&2
    echo "fuzz: build it first: cmake --build build-asan --target LibparlanceFR LibparlanceEN" >&2
    echo "fuzz: (or point QUORVEL_FUZZ_DONNEES at a staged tree that holds it)" >&2
    exit 2
  fi
done

if [ ! -f "$construction/build.ninja" ]; then
  CXX=clang++ cmake -S "$racine" -B "$construction" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" \
    -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=OFF -DQUORVEL_BENCHMARKS=OFF "-DQUORVEL_FUZZ_DONNEES=$donnees" >/dev/null
elif [ "$(sed -n 's/^QUORVEL_FUZZ_DONNEES:PATH=//p' "$construction/CMakeCache.txt")" != "$donnees" ]; then
  cmake -S "$racine" -B "$construction" "-DQUORVEL_FUZZ_DONNEES=$donnees" >/dev/null
fi
cmake --build "$construction" --parallel "$jobs" --target "${cibles[@]}"

harnais=()
if [ $# -gt 0 ]; then
  for h in "$@"; do harnais+=("fuzz_${h#fuzz_}"); done
else
  for f in "$construction"/fuzz/fuzz_*; do
    [ -x "$f" ] && harnais+=("$(basename "$f")")
  done
fi

mkdir -p "$construction/corpus" "$construction/findings" "$construction/logs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen

lance() {
  local h="$1"
  local corpus="$construction/corpus/$h" trouvailles="$construction/findings/$h"
  mkdir -p "$corpus" "$trouvailles"
  "$construction/fuzz/$h" "--ecris-graines=$corpus" >/dev/null 2>&1 ||
    { echo "fuzz: $h could not write its seeds" > "$construction/logs/$h.log"; return 0; }
  "$construction/fuzz/$h" "$corpus" -max_total_time="$secondes" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$trouvailles/" > "$construction/logs/$h.log" 2>&1 || true
}
export -f lance
export construction secondes

# Findings of earlier runs stay in findings/ until someone turns them into tests;
# only those written during this run count against it.
debut_run="$construction/logs/.debut"
touch "$debut_run"
printf '%s\n' "${harnais[@]}" | xargs -P "$jobs" -I{} bash -c 'lance {}'

echo
printf '%-22s %14s %10s %10s %9s  %s\n' harness executions edges features findings log
echo "----------------------------------------------------------------------------------------------"
echec=0
for h in "${harnais[@]}"; do
  journal="$construction/logs/$h.log"
  execs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$journal" | tail -1 | awk '{print $2}' || true)"
  couverture="$(grep -o 'cov: [0-9]* ft: [0-9]*' "$journal" | tail -1 || true)"
  aretes="$(echo "$couverture" | awk '{print $2}')"
  traits="$(echo "$couverture" | awk '{print $4}')"
  trouvees="$(find "$construction/findings/$h" -type f -newer "$debut_run" | wc -l)"
  if grep -qE 'ERROR: (libFuzzer|AddressSanitizer|LeakSanitizer)|runtime error:|could not write its seeds' "$journal" ||
     [ "$trouvees" -gt 0 ] || [ -z "$execs" ]; then
    echec=1
  fi
  printf '%-22s %14s %10s %10s %9s  %s\n' "$h" "${execs:-?}" "${aretes:-?}" "${traits:-?}" "$trouvees" \
    "${journal#$racine/}"
done
if [ "$echec" -ne 0 ]; then
  echo
  echo "fuzz: findings or failed runs above: see the logs and build-fuzz/findings/"
fi
exit "$echec"
