#pragma once

// The conversion of a MyThes thesaurus (Debian's mythes-fr: "thes_fr.dat") into
// the text source of our synonyms file (ecris_synonymes). The file starts with
// its encoding on a line of its own (UTF-8 or ISO8859-1), then, for each
// headword, "word|n" followed by n meaning lines "(part of speech)|synonym|...".
//
// Each meaning line becomes one super-sense of every entry of the headword
// whose category its part of speech names ("(Adjectif Nom)" names two, "(?)"
// every one, and so does a label that is no part of speech, counted),
// labelled with that category; its synonyms are one group of type 1 (the
// kind the engine proposes in a word's place).
// A synonym's parenthesised labels become marks ("(familier)" the mark
// "familier") or, unknown, its context; "(se)" becomes its prefix ("se ",
// "s'"). A synonym that is its own headword is left out. A headword or a
// synonym the lexicon lacks is counted and dropped.
//
// A missing file, an unknown encoding, ill-formed text, a line that is not of
// the format (a meaning line without its parenthesised label) or a headword whose meaning lines are cut short stops the
// conversion with ErreurConversion ("file:line: reason").

#include <cstdint>
#include <string>

#include "tools/sources/Conversion.h"

namespace sources {

struct ResultatMythes {
    SourceTexte synonymes;
    uint64_t nbVedettes = 0;
    uint64_t nbEntrees = 0;
    uint64_t nbSuperSens = 0;
    uint64_t nbSynonymes = 0;
    uint64_t nbVedettesAbsentes = 0;
    uint64_t nbSynonymesAbsents = 0;
    // Meaning lines whose label is no part of speech, read as "(?)".
    uint64_t nbSansCategorie = 0;
};

ResultatMythes ConvertisMythes(std::string const &fichier, CorrespondanceLexique &lexique);

} // namespace sources
