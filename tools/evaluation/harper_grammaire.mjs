#!/usr/bin/env node
// Runs Harper (npm harper.js, taken by scripts/setup.sh) over text, for the
// English grammar benchmark.
//
//     node harper_grammaire.mjs < lignes.txt > detections.txt
//
// Harper is a yardstick only: it is run, never read nor copied. Each input line
// is linted as one document (American English, default rules); the output has
// one line per input line: for each of its lints of a grammar kind (spelling
// and typography left out, as the engine's spelling and rules are not in the
// comparison), "debut fin phrase" separated by tabs, debut and fin in UTF-16
// units of the line as the engine counts, phrase the line once Harper's first
// suggestion is made (empty when it has none). A line "#secondes <s>" gives
// the time spent linting, setup left out, and a last line "#secondes_cpu <s>"
// the process's CPU time over the same linting.
//
//     node harper_grammaire.mjs --sortes < lignes.txt > sortes.txt
//
// The same lines, each lint written as its kind and message, for the study of
// the alarms on real text.
//
// QUORVEL_HARPER_DIR overrides where the packages are (the directory
// scripts/setup.sh fills; keep the version in step with it).

import { homedir } from 'node:os';
import { join } from 'node:path';
import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const VERSION = '2.10.0';
const dossier =
  process.env.QUORVEL_HARPER_DIR ||
  join(process.env.XDG_CACHE_HOME || join(homedir(), '.cache'), 'quorvel', 'harper', VERSION);

// Kinds that are not grammar: spelling, typography, style advice.
const HORS_GRAMMAIRE = new Set([
  'Spelling', 'Typo', 'Capitalization', 'Formatting', 'Punctuation', 'Readability', 'Style', 'Enhancement',
  'Regionalism',
]);

const sortes = process.argv.includes('--sortes');
let harper;
try {
  harper = await import(pathToFileURL(join(dossier, 'entree.mjs')).href);
} catch (e) {
  process.stderr.write(`harper_grammaire: Harper not found in ${dossier} (run scripts/setup.sh)\n`);
  process.exit(2);
}
const linter = new harper.LocalLinter({ binary: harper.binary, dialect: harper.Dialect.American });
await linter.setup();

const lignes = readFileSync(0, 'utf8').split('\n');
if (lignes.length > 0 && lignes[lignes.length - 1] === '') lignes.pop();
const sortie = [];
let secondes = 0;
let microsCPU = 0;
const propre = (s) => s.replace(/[\t\n\r]/g, ' ');
for (const ligne of lignes) {
  const champs = [];
  if (ligne.length > 0) {
    const debut = performance.now();
    const cpu = process.cpuUsage();
    const lints = await linter.lint(ligne);
    const duree = process.cpuUsage(cpu);
    microsCPU += duree.user + duree.system;
    secondes += (performance.now() - debut) / 1000;
    for (const l of lints) {
      const sorte = l.lint_kind();
      if (HORS_GRAMMAIRE.has(sorte)) continue;
      if (sortes) {
        champs.push(`${sorte}:${propre(l.message())}`);
        continue;
      }
      const suggestions = l.suggestions();
      const corrigee = suggestions.length > 0 ? await linter.applySuggestion(ligne, l, suggestions[0]) : '';
      champs.push(String(l.span().start), String(l.span().end), propre(corrigee));
    }
  }
  sortie.push(champs.join('\t'));
}
sortie.push(`#secondes ${secondes}`);
sortie.push(`#secondes_cpu ${microsCPU / 1e6}`);
process.stdout.write(sortie.join('\n') + '\n');
