#!/usr/bin/env bash
# Installs the Debian packages that building and testing Quorvel needs.
# Idempotent: packages already installed are skipped. Works as root or through sudo.
set -euo pipefail
if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
  cat <<'AIDE'
Usage: scripts/setup.sh

Installs the Debian packages that building and testing Quorvel need (as root or
through sudo), takes the pinned npm archives of the yardstick and of ONNX Runtime
into ~/.cache/quorvel/ after checking them, and prunes the store of generated data.
Packages already installed are skipped. The start and test commands run it first.
AIDE
  exit 0
fi

PACKAGES=(
  # toolchain
  g++ cmake ninja-build pkg-config ccache
  # Qt 6
  qt6-base-dev qt6-translations-l10n
  # Boost (locale for charset conversion and collation)
  libboost1.81-dev libboost-locale1.81-dev libboost-regex1.81-dev libboost-thread1.81-dev
  # logging of LibQuorvel (glog; the library never configures it, its hosts do)
  libgoogle-glog-dev
  # other libraries
  nlohmann-json3-dev rapidjson-dev zlib1g-dev libdtl-dev
  libssl-dev libxml2-dev libxslt1-dev
  # jQuery, staged under the name the correction bubble's page gives it
  libjs-jquery
  libvorbis-dev libogg-dev
  # Unicode data for the generated tables and code pages
  libicu-dev icu-devtools
  # gettext catalogues (msgfmt at build time)
  gettext
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # French and English word lists compiled by the word-list compiler's test and benchmark
  wfrench wamerican
  # encoding detection of texts of unknown encoding
  libuchardet-dev
  # the HTML entity table generator and the check of its committed output
  python3
  # lexicons: the French and English Hunspell dictionaries and WordNet they are built
  # from, the texts whose word counts give the frequency classes, and libhunspell,
  # the yardstick of tests and benchmarks (never linked into the product)
  hunspell-fr-comprehensive hunspell-en-us hunspell-en-gb wordnet-base
  manpages manpages-fr debian-reference-fr debian-reference-en debian-faq-fr
  libhunspell-dev
  # the fuzz build (scripts/fuzz.sh): clang and libFuzzer
  clang libclang-rt-14-dev
  # platform routines: the credential store and the test keyring, desktop openers,
  # the session bus of the keyring test
  qtkeychain-qt6-dev gnome-keyring xdg-utils dbus
  # zip archives (minizip writer and reader), the guides archive (PhysicsFS), codecs
  libminizip-dev libphysfs-dev qt6-5compat-dev
  # RE2, the yardstick of the special-forms benchmark (never linked into the product)
  libre2-dev
  # md4c, the yardstick of the Markdown filter's benchmark (never linked into the
  # product); the Markdown filter's test documents are the README and guide files
  # that nlohmann-json3-dev, libbenchmark-dev and debian-reference-fr/-en install
  libmd4c-dev
  # verbiste, the conjugator the French conjugation tables are compared with
  # (run as its own program by a test and a benchmark, never linked).
  verbiste
  # word lists of the language-identification model's other languages, and libexttextcat,
  # the yardstick of the identification benchmark (never linked into the product)
  wngerman witalian wspanish wportuguese wdutch libexttextcat-dev
  # Grammalecte, the yardstick of the rules benchmark, run as a separate process
  # (never linked into the product, never a dependency of the build)
  python3-grammalecte
  # link-grammar, the second yardstick of the English grammar benchmark's
  # determiner and subject-verb families, its link-parser run as a separate process
  link-grammar
  # the configuration program: pkexec elevates the padlock's and the machine verbs'
  # runs (the tests use a stand-in), update-mime-database registers the file types
  pkexec shared-mime-info
  # profiling of the speed work: perf (linux-perf) and callgrind (valgrind)
  linux-perf valgrind
  # the widget toolkit: SVG images and widgets; its offscreen tests draw with DejaVu Sans
  qt6-svg-dev fonts-dejavu-core
  # the one window test that needs an X server (a native window hosted as a parent),
  # and the X client library the host asks for a foreign window's geometry
  xvfb xauth libxcb1-dev
  # the check of the launcher actions written into the program's desktop entry
  desktop-file-utils
  # espeak-ng, the yardstick of the phonetic index's benchmark (never linked into the
  # product); the pronunciation data writers also run it at build time
  libespeak-ng-dev espeak-ng-data
  # the n-gram language models: the Debian Administrator's Handbook (French and
  # English HTML books) counted with the other texts, and IRSTLM, the yardstick
  # of the language-model benchmark (never linked into the product)
  debian-handbook libirstlm-dev
  # the SentencePiece tokenizer of the neural engine (its trainer makes the test and
  # benchmark models from the installed manuals)
  libsentencepiece-dev
  # the combinations data: the FreeDict French-English and English-French
  # dictionaries (dictd format) that pair the translations of combinations
  dict-freedict-fra-eng dict-freedict-eng-fra
  # the dictionaries' data: the French thesaurus (mythes-fr, LGPL-2.1+) and the
  # English one (mythes-en-us, a check of the synonyms taken from WordNet)
  mythes-fr mythes-en-us
  # the HTML viewer: Qt WebEngine, its web channel (":/qtwebchannel/qwebchannel.js")
  # and Qt PDF (printing renders back its PDF)
  qt6-webengine-dev qt6-webchannel-dev qt6-pdf-dev
  # the article page scripts' tests: QJSEngine of Qt Qml
  qt6-declarative-dev

  # pronunciations: the espeak-ng program speaks words (run as a separate process,
  # never linked); Qt Multimedia plays its WAV through GStreamer (base and good
  # plug-ins parse WAV); poppler's pdftotext reads printed pages back in the tests
  espeak-ng qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good poppler-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Node.js and npm, for the packages taken from the npm registry below: Debian's
# unless a node and an npm are already on the path (a packaged Node.js that
# bundles its own npm conflicts with Debian's npm package).
if ! command -v node >/dev/null 2>&1; then
  missing+=(nodejs)
fi
if ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Takes one package from the npm registry at a pinned version with `npm pack`
# (which runs none of its scripts), checks the archive against the pinned
# integrity (SHA-512, as the registry publishes it) and unpacks it into
# <dir>/node_modules/<name>. Kept when already there.
npm_pinned() {
  local name="$1" version="$2" integrity="$3" dir="$4"
  local dest="$dir/node_modules/$name"
  if [ -f "$dest/.quorvel-integrity" ] && [ "$(cat "$dest/.quorvel-integrity")" = "$integrity" ]; then
    return 0
  fi
  local tmp
  tmp="$(mktemp -d)"
  if ! (cd "$tmp" && npm pack --silent "$name@$version" >/dev/null 2>"$tmp/npm.log"); then
    # A yardstick of the benchmarks only: without it they print our figures
    # alone, and the build and the tests go on.
    echo "setup: warning: could not take $name $version from the npm registry (is it reachable?):" >&2
    cat "$tmp/npm.log" >&2
    rm -rf "$tmp"
    return 0
  fi
  local archive
  archive="$(ls "$tmp"/*.tgz)"
  local got
  got="sha512-$(python3 -c 'import base64, hashlib, sys
print(base64.b64encode(hashlib.sha512(open(sys.argv[1], "rb").read()).digest()).decode())' "$archive")"
  if [ "$got" != "$integrity" ]; then
    # Never unpacked, never run: the benchmarks go without it.
    echo "setup: warning: $name $version from the npm registry fails its integrity check; not installed" >&2
    echo "  expected $integrity" >&2
    echo "  got      $got" >&2
    rm -rf "$tmp"
    return 0
  fi
  rm -rf "$dest"
  mkdir -p "$dest"
  tar -xzf "$archive" -C "$dest" --strip-components=1 --no-same-owner
  printf '%s' "$integrity" >"$dest/.quorvel-integrity"
  rm -rf "$tmp"
}

# Harper (harper.js and the one package it needs, fflate), the yardstick of the
# English grammar's benchmark: run under node as a separate process by
# tools/evaluation/harper_grammaire.mjs, never linked into the product nor read.
# The runner looks in this directory; keep its version in step.
HARPER_VERSION=2.10.0
HARPER_DIR="${XDG_CACHE_HOME:-$HOME/.cache}/quorvel/harper/$HARPER_VERSION"
npm_pinned harper.js "$HARPER_VERSION" \
  "sha512-s6BDuqtRbX8M/5exH1G5M7VzAuv6l0TagbRxMY37OsrT/1kWFjWmqHydWrkYFqTUW+fFhu4Hj2yUxvChp862Pg==" "$HARPER_DIR"
npm_pinned fflate 0.8.2 \
  "sha512-cPJU47OaAoCbg0pBvzsgpTPhmhqI5eJjh/JIu8tPj5q+T7iLvW/JAYUqmE7KOB4R1ZyEhzBaIQpQpardBF5z8A==" "$HARPER_DIR"
# The runner imports this file by its path, so that node finds the packages
# in the node_modules beside it.
mkdir -p "$HARPER_DIR"
printf '%s\n' "export * from 'harper.js';" "export { binary } from 'harper.js/binary';" >"$HARPER_DIR/entree.mjs"

# ONNX Runtime (MIT), which runs the neural engine's models: Debian does not
# package it, so it comes from the npm registry's onnxruntime-node, taken with
# `npm pack` (none of its scripts run) and checked against its pinned integrity.
# Only the linux-x64 runtime library is kept, checked by its own SHA-256, in the
# user's cache; the build stages it beside the program. The 115-MB archive is
# removed. Nothing is done when the checked library is already there.
ONNXRUNTIME_VERSION=1.31.1
ONNXRUNTIME_INTEGRITY="sha512-ijnSghbDHVWaQ2nDPmVccPlCHI8kH1Mx1aJ4a/qzRP16bBcVs4E3EqZQKZCkhWnbqN1tuQWxagimFtDpbPYYQw=="
ONNXRUNTIME_SHA256=f19a4da48c4c65e0cdccff82354482f657fa91a3455b66174195b94ca55b0e6f
ONNXRUNTIME_MEMBRE=package/bin/napi-v6/linux/x64/libonnxruntime.so.1
ONNXRUNTIME_DIR="${XDG_CACHE_HOME:-$HOME/.cache}/quorvel/onnxruntime/$ONNXRUNTIME_VERSION"
onnxruntime_present() {
  [ -f "$ONNXRUNTIME_DIR/libonnxruntime.so.1" ] &&
    [ "$(sha256sum "$ONNXRUNTIME_DIR/libonnxruntime.so.1" | cut -d' ' -f1)" = "$ONNXRUNTIME_SHA256" ]
}
if ! onnxruntime_present; then
  echo "setup: taking ONNX Runtime $ONNXRUNTIME_VERSION from the npm registry (onnxruntime-node)"
  tmp_ort="$(mktemp -d)"
  if ! (cd "$tmp_ort" && npm pack --silent "onnxruntime-node@$ONNXRUNTIME_VERSION" >/dev/null 2>"$tmp_ort/npm.log"); then
    echo "setup: error: could not take onnxruntime-node $ONNXRUNTIME_VERSION from the npm registry (is it reachable?):" >&2
    cat "$tmp_ort/npm.log" >&2
    rm -rf "$tmp_ort"
    exit 1
  fi
  archive_ort="$(ls "$tmp_ort"/*.tgz)"
  got_ort="sha512-$(python3 -c 'import base64, hashlib, sys
print(base64.b64encode(hashlib.sha512(open(sys.argv[1], "rb").read()).digest()).decode())' "$archive_ort")"
  if [ "$got_ort" != "$ONNXRUNTIME_INTEGRITY" ]; then
    echo "setup: error: onnxruntime-node $ONNXRUNTIME_VERSION from the npm registry fails its integrity check; not installed" >&2
    echo "  expected $ONNXRUNTIME_INTEGRITY" >&2
    echo "  got      $got_ort" >&2
    rm -rf "$tmp_ort"
    exit 1
  fi
  tar -xzf "$archive_ort" -C "$tmp_ort" --no-same-owner "$ONNXRUNTIME_MEMBRE"
  rm -f "$archive_ort"
  got_ort="$(sha256sum "$tmp_ort/$ONNXRUNTIME_MEMBRE" | cut -d' ' -f1)"
  if [ "$got_ort" != "$ONNXRUNTIME_SHA256" ]; then
    echo "setup: error: the ONNX Runtime library of onnxruntime-node $ONNXRUNTIME_VERSION fails its SHA-256 check; not installed" >&2
    echo "  expected $ONNXRUNTIME_SHA256" >&2
    echo "  got      $got_ort" >&2
    rm -rf "$tmp_ort"
    exit 1
  fi
  mkdir -p "$ONNXRUNTIME_DIR"
  # Moved into place whole, so that an interrupted setup never leaves half a library.
  mv "$tmp_ort/$ONNXRUNTIME_MEMBRE" "$ONNXRUNTIME_DIR/libonnxruntime.so.1.partiel"
  chmod 644 "$ONNXRUNTIME_DIR/libonnxruntime.so.1.partiel"
  mv -f "$ONNXRUNTIME_DIR/libonnxruntime.so.1.partiel" "$ONNXRUNTIME_DIR/libonnxruntime.so.1"
  rm -rf "$tmp_ort"
fi

# The data store that every build on the machine shares grows by an entry each
# time a writer or its input changes; the oldest entries go once it passes its
# limit (QUORVEL_CACHE_DONNEES_MAX, 4 GB by default), what builds took lately stays.
python3 "$(dirname "$0")/elague_donnees.py" || echo "setup: the data store could not be pruned; going on" >&2
