/*
 * Defines the markup texts of the explanations, builds the XML line that explains a detection, and
 * compares texts despite line-end hyphenation. The line is assembled left to right from a title in
 * one of three forms, the explanation, then optional links to the setting and the personal rule.
 */
#include "libparlance/constants/BalisageExplications.h"

namespace xmlexpl {

// The header expands the same list into extern declarations, which give these const objects
// external linkage; an entry added to the list is thus declared and defined together.
#define GABARIT(nom, texte) constinit nbk::ChaineN const nom(texte, TagStatique{});
#define TEXTE(nom, texte) constinit nbk::ChaineN const nom(texte, TagStatique{});
#include "libparlance/constants/BalisageExplications.inc"
#undef GABARIT
#undef TEXTE

// Only the first argument has its hyphenation undone, so the order of the arguments matters:
// "porte-", a line feed and "manteau" matches "porte-manteau" only when passed first.
bool EgalesMalgreCoupureFinLigne(nbk::ChaineN const &texte, nbk::ChaineN const &autre)
{
    nbk::ChaineN copie(texte);
    copie.Remplace(kTiretFinLigne, kTiret, nbk::ChaineN::kMalgrayRien);
    copie.Remplace(kTiretEspaceFinLigne, kTiret, nbk::ChaineN::kMalgrayRien);
    return copie.Egal(autre, nbk::ChaineN::kMalgrayBlancs);
}

nbk::ChaineN GenereLigneExplication(LigneExplication const &l,
                                    std::function<nbk::ChaineN(nbk::ChaineN const &)> const &localise)
{
    nbk::ChaineN ligne(kDebutLigneIcone);
    // The dictionary link wins over the guide link, and the personal-alert marks apply only when
    // neither is present.
    if (!l.attributsLienDico.EstVide()) {
        ligne += nbk::ChaineN().Format(kDebutLienDico, &l.attributsLienDico);
        ligne += l.titre;
        ligne += kFinLienDico;
        ligne += kSeparateurDico;
    } else if (l.guideActif) {
        ligne += nbk::ChaineN().Format(kDebutLienGuide, &l.langueGuide, l.idArticle);
        ligne += l.titre;
        ligne += kFinLienGuide;
        ligne += kSeparateurGuide;
    } else {
        ligne += l.estAlertePerso ? kDebutTitrePerso : kDebutTitre;
        ligne += l.titre;
        ligne += kFinTitre;
        ligne += l.estAlertePerso ? kSeparateurPerso : kSeparateurInactif;
    }
    ligne += l.explication;
    // avecCles picks one form with no fallback: with keys requested and an empty key there is no
    // link, even if idPanneau is 3. Panel 0 is valid.
    bool const parCle = l.avecCles && !l.cleReglage.EstVide();
    bool const parPanneau = !l.avecCles && !l.cleReglage.EstVide() && l.idPanneau >= 0;
    if (parCle || parPanneau) {
        ligne += u' ';
        ligne += parCle ? nbk::ChaineN().Format(kDebutLienReglageCle, &l.langueReglage, &l.cleReglage)
                        : nbk::ChaineN().Format(kDebutLienReglagePanneau, &l.langueReglage, l.idPanneau);
        // localise is called only when a link is written, but it must then hold a function, as
        // calling an empty std::function throws.
        ligne += localise(nbk::ChaineN("Réglage…", nbk::ChaineN::kCodageUTF8));
        ligne += kFinLienReglage;
    }
    if (l.estAlertePerso) {
        ligne += u' ';
        ligne += nbk::ChaineN().Format(kDebutLienAlertePerso, &l.attributsRegle);
        ligne += localise(nbk::ChaineN("Voir la règle…", nbk::ChaineN::kCodageUTF8));
        ligne += kFinLienAlertePerso;
    }
    ligne += kFinLigne;
    return ligne;
}

} // namespace xmlexpl
