/*
 * Defines the shared texts as load-time objects and maps a "typeGen" value to a generator number
 * by scanning a table of their addresses. The table itself is ready before any code runs, but
 * DonneIndexGenerateur reads the texts behind the addresses, so it needs the
 * kOrdreConstantesEnTete group to have been built. A generator's number is simply its position in
 * that table, so reordering the entries renumbers the generators.
 */
#include "libparlance/constants/ConstantesEnTete.h"

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/OrdreChargement.h"

#define PARLANCE_TEXTE(nom, texte) \
    PARLANCE_CHARGE(kOrdreConstantesEnTete) UniChaine const nom(texte, -1, TagStatique{})

PARLANCE_TEXTE(kGenConjugaisons, u"genConjugaisons");
PARLANCE_TEXTE(kGenDefinitions, u"genDefinitions");
PARLANCE_TEXTE(kGenHistorique, u"genHistorique");
PARLANCE_TEXTE(kGenMultiMots, u"genMultiMots");
PARLANCE_TEXTE(kGenOuvrage, u"genOuvrage");
PARLANCE_TEXTE(kGenRechercheAvancee, u"genRechercheAvancee");
PARLANCE_TEXTE(kGenSynonymes, u"genSynonymes");

PARLANCE_TEXTE(kBasculeApiApf, u"<bascule_api_apf est_api=\"%d\" />");
PARLANCE_TEXTE(kDebutMarqueChaine, u"<marque_chaine>");
PARLANCE_TEXTE(kFinMarqueChaine, u"</marque_chaine>");
PARLANCE_TEXTE(kDebutChaineLongue, u"<chaine_longue>");
PARLANCE_TEXTE(kFinChaineLongue, u"</chaine_longue>");
PARLANCE_TEXTE(kDebutChaineCourte, u"<chaine_courte>");
PARLANCE_TEXTE(kFinChaineCourte, u"</chaine_courte>");
PARLANCE_TEXTE(kDebutTraductions, u"<traductions type=\"%s\" affichage=\"%s\">");
PARLANCE_TEXTE(kFinTraductions, u"</traductions>");
PARLANCE_TEXTE(kAffichageDefinition, u"definition");
PARLANCE_TEXTE(kAffichageEntete, u"entete");
PARLANCE_TEXTE(kTypeComplementaire, u"complementaire");
PARLANCE_TEXTE(kTypeEssentiel, u"essentiel");
PARLANCE_TEXTE(kSeparateurClePrimaire, u"\uF1F7");

namespace {

// Addresses only: constant-initialised, readable at any time.
constinit UniChaine const *const kNomsGenerateurs[kNbGenerateurs] = {
    &kGenConjugaisons, &kGenDefinitions, &kGenHistorique, &kGenMultiMots,
    &kGenOuvrage,      &kGenRechercheAvancee, &kGenSynonymes,
};

} // namespace

UniChaine const *const *DonneNomsGenerateurs()
{
    // The pointer carries no length and no end marker; callers must stop at kNbGenerateurs.
    return kNomsGenerateurs;
}

int DonneIndexGenerateur(UniChaine const &typeGen)
{
    // For "genHistorique" entries 0 and 1 fail and 2 is returned. Raising kNbGenerateurs without
    // adding an entry would leave a null slot in the table, which this loop would dereference.
    for (int i = 0; i < kNbGenerateurs; ++i)
        if (kNomsGenerateurs[i]->Egal(typeGen))
            return i;
    return -1;
}
