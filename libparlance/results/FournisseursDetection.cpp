/*
 * Answers questions about a detection by reading the analysis result each time it is asked,
 * keeping no copy of the answers. One class addresses the result by a token and a tree, the other
 * by an inclusive span of tokens in a tree. Both hold the result as a plain pointer, so it has to
 * stay alive through every call.
 */
#include "libparlance/results/FournisseursDetection.h"

#include <utility>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/types/Phrase.h"

FournisseurDInfoDetectionAvecErreurs::FournisseurDInfoDetectionAvecErreurs(ResAnalyseImpl *analyse, int masque,
                                                                           int arbre, int jeton,
                                                                           std::vector<ErrInfo *> erreurs)
    : analyse(analyse), masque(masque), arbre(arbre), jeton(jeton), erreurs(std::move(erreurs))
{
}

eLangue FournisseurDInfoDetectionAvecErreurs::DonneLangue() const
{
    return analyse->DonneLangue();
}

InfoMot const *FournisseurDInfoDetectionAvecErreurs::DonneInfoMot() const
{
    // The count is tested first because index 0 below stands for the whole unit only when the unit
    // has a single word. A unit of zero, two or more words gives null.
    if (analyse->DonneNbMotsPourArbre(jeton, arbre) != 1)
        return nullptr;
    return analyse->DonneInfoMotPourArbre(jeton, arbre, 0, nullptr, nullptr);
}

UniChaine FournisseurDInfoDetectionAvecErreurs::DonneGraphieOrig() const
{
    return UniChaine(analyse->DonneGraphieOrigPourArbre(jeton, arbre, false, false));
}

UniChaine FournisseurDInfoDetectionAvecErreurs::DonneGraphieCorr() const
{
    return UniChaine();
}

FournisseurDInfoDetectionAvecIntervalle::FournisseurDInfoDetectionAvecIntervalle(ResAnalyseImpl *analyse, int arbre,
                                                                                 int debut, int fin,
                                                                                 nbk::ChaineN texte)
    : analyse(analyse), arbre(arbre), debut(debut), fin(fin), texte(std::move(texte))
{
}

eLangue FournisseurDInfoDetectionAvecIntervalle::DonneLangue() const
{
    return analyse->DonneLangue();
}

InfoMot const *FournisseurDInfoDetectionAvecIntervalle::DonneInfoMot() const
{
    int d = 0;
    int f = 0;
    InfoMot const *const mot = analyse->DonneInfoMotPourArbre(debut, arbre, -1, &d, &f);
    // The null test comes first, since d and f mean something only for a word that was found. The
    // unit may be wider than the span but not narrower: for the span 3 to 5, a unit 3 to 6 is
    // accepted, while 3 to 4 gives null because 4 < 5.
    if (mot == nullptr || debut < d || f < fin || mot->EstVide())
        return nullptr;
    return mot;
}

UniChaine FournisseurDInfoDetectionAvecIntervalle::DonneGraphieOrig() const
{
    Phrase const *const phrase = analyse->DonnePhraseInterface();
    // A result without a sentence gives the null string.
    return phrase != nullptr ? UniChaine(phrase->DonneGraphieOrigDeA(debut, fin, false, false)) : UniChaine();
}

UniChaine FournisseurDInfoDetectionAvecIntervalle::DonneGraphieCorr() const
{
    return UniChaine();
}

UniChaine FournisseurDInfoDetectionAvecIntervalle::DonneTitre() const
{
    return UniChaine(texte);
}
