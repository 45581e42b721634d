/*
 * Answers the engine's questions about a detection straight from the analysis, for one token or
 * for a closed interval of tokens. A null analysis yields a default language, a null word or an
 * empty string.
 */
#include "Quorvel/detections/FournisseursAffichage.h"

#include "Quorvel/detections/Affichage.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/results/ResAnalyse.h"

eLangue FournisseurDInfoAffichage::DonneLangue() const
{
    return resAnalyse != nullptr ? resAnalyse->DonneLangueJeton(jeton) : eLangue{};
}

InfoMot const *FournisseurDInfoAffichage::DonneInfoMot() const
{
    // A token that stands for several words, or none, has no single word to describe.
    if (resAnalyse == nullptr || resAnalyse->DonneNbMots(jeton) != 1)
        return nullptr;
    return resAnalyse->DonneInfoMot(jeton, 0, nullptr, nullptr);
}

UniChaine FournisseurDInfoAffichage::DonneGraphieOrig() const
{
    return resAnalyse != nullptr ? resAnalyse->DonneGraphieOrig(jeton, false, false) : UniChaine();
}

UniChaine FournisseurDInfoAffichage::DonneGraphieCorr() const
{
    return affichage != nullptr ? affichage->DonneGraphieProposee(modeCorrection, jeton) : UniChaine();
}

eLangue FournisseurDInfoIntervalle::DonneLangue() const
{
    return resAnalyse != nullptr ? resAnalyse->DonneLangueJeton(debut) : eLangue{};
}

InfoMot const *FournisseurDInfoIntervalle::DonneInfoMot() const
{
    if (resAnalyse == nullptr)
        return nullptr;
    int premier = 0, dernier = 0;
    InfoMot *mot = resAnalyse->DonneInfoMot(debut, -1, &premier, &dernier);
    // The word found must cover the whole interval: for tokens 4 to 5, a word spanning 4 to 6 is
    // accepted and one spanning 4 to 4 is refused.
    if (mot == nullptr || debut < premier || dernier < fin || mot->EstVide())
        return nullptr;
    return mot;
}

UniChaine FournisseurDInfoIntervalle::DonneGraphieOrig() const
{
    return resAnalyse != nullptr ? resAnalyse->DonneGraphieOrigDeA(debut, fin, false, false) : UniChaine();
}

// An interval is built without a display or correction mode, so it has no proposed spelling.
UniChaine FournisseurDInfoIntervalle::DonneGraphieCorr() const { return {}; }

UniChaine FournisseurDInfoIntervalle::DonneTitre() const { return UniChaine(texte); }
