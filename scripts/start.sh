#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds Quorvel into build/ and starts the program
# on its built-in default data.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_TESTS=OFF
cmake --build build --parallel "$(nproc)"
app=build/stage/App/bin/Quorvel
if [ -x "$app" ]; then
  exec "$app" "$@"
fi
echo "start: the staged tree is built in build/stage/; the main program does not exist yet, so nothing is started."
