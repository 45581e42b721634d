#pragma once

// The conversion of the FreeDict French-English and English-French
// dictionaries (Debian's dict-freedict-fra-eng and dict-freedict-eng-fra, dictd
// files read through LectureDictd) into the text sources of our translation
// files. An article is its headword with its IPA transcription between
// slashes, then, for the French headwords, "<part of speech, gender>" on the
// same line; then one line of translations separated by commas, or numbered
// senses ("1. go, ride").
//
// French to English:
//   translations (ecris_traductions --langues fr-en) one translation record
//                per translation of a sense, its target the English entry
//                (0 for a translation the English lexicon lacks, which keeps
//                its text), and each French entry's precompiled translations
//                (the English entries of its translations, in order);
//   senses       (ecris_sens) one sense per numbered sense of an entry,
//                without text, carrying its translation records;
//   word senses  (ecris_mots_sens) each entry's senses, ranked from 1.
// English to French: the precompiled translations of each English entry, the
// French entries of its translations of the same category ("s'élancer" is
// "élancer"). The English senses are WordNet's: no sense is shared, so the
// English side holds no translation record.
//
// An article of a phrase pattern ("... à /a/") is counted and left out. A
// headword the lexicon lacks is counted and dropped; so is a French
// translation without entry of the English word's category. A faulty
// dictionary (LectureDictd's faults), an article without its headword (the
// text of its first line before the transcription: the index keys it folded,
// "abatjour" for "abat-jour"), an unknown part of speech, an empty or ill-formed sense, or
// ill-formed UTF-8 stops the conversion with ErreurConversion or ErreurDictd
// ("file:line: reason", the line of the article's index entry).

#include <cstdint>
#include <string>

#include "tools/sources/Conversion.h"

namespace sources {

struct ResultatFreeDict {
    SourceTexte traductionsFrEn, traductionsEnFr, sensFr, motsSensFr;
    uint64_t nbArticlesFr = 0, nbArticlesEn = 0;
    // Articles of phrase patterns ("... à"), left out.
    uint64_t nbMotifs = 0;
    uint64_t nbVedettesAbsentesFr = 0, nbVedettesAbsentesEn = 0;
    uint64_t nbSensFr = 0, nbTraductions = 0, nbTraductionsSansMot = 0;
    uint64_t nbPrecompileesFr = 0, nbPrecompileesEn = 0, nbTraductionsEnSansEntree = 0;
};

// dossier holds "freedict-fra-eng.index", "freedict-fra-eng.dict.dz" (or
// ".dict") and the same for "freedict-eng-fra".
ResultatFreeDict ConvertisFreeDict(std::string const &dossier, CorrespondanceLexique &francais,
                                   CorrespondanceLexique &anglais);

} // namespace sources
