#!/usr/bin/env bash
# Regenerates libcorekit's Unicode tables from ICU's data (see tools/gen_unicode_tables.cpp).
#   tools/gen_unicode_tables.sh            rewrites libcorekit/tables/Donnees*.inc
#   tools/gen_unicode_tables.sh --check    fails if the committed files differ from a fresh run
# Needs g++, pkg-config and libicu-dev (installed by scripts/setup.sh).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
g++ -std=c++20 -O2 "$racine/tools/gen_unicode_tables.cpp" $(pkg-config --cflags --libs icu-uc) \
    -o "$travail/gen_unicode_tables"
"$travail/gen_unicode_tables" "$travail/DonneesUniCaractere.inc" "$travail/DonneesNormalisation.inc"
if [ "${1:-}" = "--check" ]; then
  status=0
  for f in DonneesUniCaractere.inc DonneesNormalisation.inc; do
    if ! cmp -s "$travail/$f" "$racine/libcorekit/tables/$f"; then
      echo "gen_unicode_tables: libcorekit/tables/$f differs from a fresh generation" >&2
      status=1
    fi
  done
  [ $status -eq 0 ] && echo "gen_unicode_tables: the committed tables match"
  exit $status
fi
cp "$travail/DonneesUniCaractere.inc" "$travail/DonneesNormalisation.inc" "$racine/libcorekit/tables/"
echo "gen_unicode_tables: wrote libcorekit/tables/DonneesUniCaractere.inc and DonneesNormalisation.inc"
