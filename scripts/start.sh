#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Quorvel into build/ and starts the program
# on its built-in default data.
set -euo pipefail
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
