#!/bin/sh
# A writer that fails keeps the previous output whole and leaves no temporary
# file behind; one that succeeds replaces the output completely.
#   test_ecriture_en_entier.sh <ecris_diacro> <good source> <work folder>
set -eu
outil=$1
source=$2
dossier=$3
rm -rf "$dossier" && mkdir -p "$dossier"
sortie=$dossier/diacro.psi
printf 'previous file\n' > "$sortie"

printf 'not a valid source line\n' > "$dossier/abime.txt"
if "$outil" "$dossier/abime.txt" "$sortie" 2>/dev/null; then
    echo "a malformed source was accepted"; exit 1
fi
[ "$(cat "$sortie")" = "previous file" ] || { echo "the previous output was touched"; exit 1; }

if "$outil" "$source" "$dossier/absent/diacro.psi" 2>/dev/null; then
    echo "writing into a missing folder succeeded"; exit 1
fi
[ ! -e "$dossier/absent" ] || { echo "the missing folder was created"; exit 1; }

# A write cut short (here by a file-size limit, as a full disk would) must not
# leave a truncated output in place of the previous one.
if (trap '' XFSZ; ulimit -f 1; "$outil" "$source" "$sortie") 2>/dev/null; then
    echo "a write cut short was reported as success"; exit 1
fi
[ "$(cat "$sortie")" = "previous file" ] || { echo "a write cut short truncated the output"; exit 1; }
[ ! -e "$sortie.tmp" ] || { echo "a write cut short left its temporary file"; exit 1; }

"$outil" "$source" "$sortie"
[ "$(cat "$sortie")" != "previous file" ] || { echo "the output was not replaced"; exit 1; }
[ ! -e "$sortie.tmp" ] || { echo "a temporary file was left"; exit 1; }
echo ok
