#!/usr/bin/env bash
# Installs the Debian packages that building and testing Quorvel needs.
# Idempotent: packages already installed are skipped. Works as root or through sudo.
set -euo pipefail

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
  # word lists of the language-identification model's other languages, and libexttextcat,
  # the yardstick of the identification benchmark (never linked into the product)
  wngerman witalian wspanish wportuguese wdutch libexttextcat-dev
  # Grammalecte, the yardstick of the rules benchmark, run as a separate process
  # (never linked into the product, never a dependency of the build)
  python3-grammalecte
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

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
