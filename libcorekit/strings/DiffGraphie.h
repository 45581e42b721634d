#pragma once

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniChaineFormatee.h"

// Two versions of a text shown side by side: what they have in common, what only
// the first has and what only the second has, each in its own attributes. The
// outputs are appended to.
class DiffGraphie {
public:
    using Attributs = UniChaineFormatee::Attributs;

    // Aligned character by character, the differences widened to whole words
    // where one difference holds an inner space.
    static void MetsCouleurSelonDiffCars(UniChaine const &premiere, UniChaine const &seconde, Attributs communs,
                                         Attributs premiereSeule, Attributs secondeSeule, UniChaineFormatee &sortie1,
                                         UniChaineFormatee &sortie2);
    // Aligned word by word (blanks and punctuation are words of their own).
    static void MetsCouleurSelonDiffMots(UniChaine const &premiere, UniChaine const &seconde, Attributs communs,
                                         Attributs premiereSeule, Attributs secondeSeule, UniChaineFormatee &sortie1,
                                         UniChaineFormatee &sortie2);
    // The same, with a merged text in reading order: each deleted run, then the
    // inserted run that replaced it, then the common word without attributes.
    static void MetsCouleurSelonDiffMots(UniChaine const &premiere, UniChaine const &seconde, Attributs communs,
                                         Attributs premiereSeule, Attributs secondeSeule, UniChaineFormatee &sortie1,
                                         UniChaineFormatee &sortie2, UniChaineFormatee &fusion);

    // Letters and digits make words; every other character (with the units that
    // belong to it: a low surrogate, a variation selector) is an element of its
    // own. Joining the elements gives the text back.
    static nbk::ListeT<UniChaine> DecoupeEnMotsPourDiff(UniChaine const &texte);
};
