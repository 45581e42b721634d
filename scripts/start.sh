#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Quorvel into build/ and starts the program
# on its built-in default data.
set -euo pipefail
if [ "$#" -eq 1 ] && [ "$1" = "--help" ]; then
  cat <<'AIDE'
Usage: scripts/start.sh [FILE... | FOLDER | -c TEXT | -p]

Installs the Debian packages that are missing (scripts/setup.sh), builds the
optimised tree in build/ and starts the program on the user's display. The
arguments go to the program; relative paths are read from the current folder.

  FILE...   the files to correct, one corrector each
  FOLDER    every text file of the folder
  -c TEXT   a text to correct
  -p        the clipboard's text
  (none)    an empty page to type or paste into

The program's own switches (-h, -v, -q, -o TOOL, ...) are listed by
build/stage/App/bin/Quorvel -h once it is built.
AIDE
  exit 0
fi
# The program runs in the caller's folder, so that the files and folders named
# on the command line are found where the user named them.
origine="$(pwd)"
cd "$(dirname "$0")/.."
racine="$(pwd)"
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_TESTS=OFF
cmake --build build --parallel "$(nproc)"
app="$racine/build/stage/App/bin/Quorvel"
if [ -x "$app" ]; then
  cd "$origine"
  exec "$app" "$@"
fi
echo "start: the staged tree is built in build/stage/; the main program does not exist yet, so nothing is started."
