#pragma once

// The small XML vocabulary of the explanations of a detection, of the nature and
// function of a word and of the alert text of a word, which the tooltip and
// explanation panes turn into HTML; and the comparison of two corrections that lets
// a hyphenation at a line end pass.
//
// The constants are static-storage nbk::ChaineN over their literals: fixed when the
// library is built, nothing runs at load. The templates are filled with
// nbk::ChaineN::Format. BalisageExplications.inc lists them with their texts.

#include <functional>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"

namespace xmlexpl {

#define GABARIT(nom, texte) extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const nom;
#define TEXTE(nom, texte) extern LIBPARLANCE_TEST_EXPORT nbk::ChaineN const nom;
#include "libparlance/constants/BalisageExplications.inc"
#undef GABARIT
#undef TEXTE

// Whether a corrected text equals another once, in a copy of the first, every
// hyphen followed by a line feed, then every hyphen followed by a space and a line
// feed, has become a lone hyphen; blanks compare as one.
LIBPARLANCE_EXPORT bool EgalesMalgreCoupureFinLigne(nbk::ChaineN const &texte, nbk::ChaineN const &autre);

// What the explanation line of a detection shows.
struct LigneExplication {
    // The title, inside its link when there is one.
    nbk::ChaineN titre;
    // The explanation, already in the form the line carries (converted to HTML for
    // a detection of the engine, as written for a personal alert).
    nbk::ChaineN explication;
    // Not empty: the guide article designates a dictionary link with these
    // attributes, and the title goes into it.
    nbk::ChaineN attributsLienDico;
    // Otherwise, when the guide rule of the article is active, the title goes into
    // a link to the article (ISO code of its language, its number).
    bool guideActif = false;
    nbk::ChaineN langueGuide;
    int idArticle = 0;
    // A personal alert: the title is marked, its own separator, and the link to the
    // rule (its identifying attributes) comes last.
    bool estAlertePerso = false;
    nbk::ChaineN attributsRegle;
    // The setting the detection names: its key ("/" between levels) when the caller
    // asks for keys, else the number of its settings panel (negative: none, and no
    // link); no link when the key is empty.
    nbk::ChaineN langueReglage;
    nbk::ChaineN cleReglage;
    bool avecCles = false;
    int idPanneau = -1;
};

// The explanation line: <ligne icone="oui">, the title part, the explanation,
// a space and the settings link with the localised word "Réglage…", a space and the
// rule link with the localised words "Voir la règle…" for a personal alert, then
// "</ligne>". localise gives the engine's localisation of a French message.
LIBPARLANCE_EXPORT nbk::ChaineN GenereLigneExplication(LigneExplication const &ligne,
                                                       std::function<nbk::ChaineN(nbk::ChaineN const &)> const &localise);

} // namespace xmlexpl
