/*
 * Passes requests about silenced words straight to the profile and stays registered as the
 * program's document from construction to destruction.
 */
#include "Quorvel/tests/soutien/DocumentMotsTusEssai.h"

#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/personal/MotIgnore.h"
#include "libparlance/personal/Profil.h"

namespace soutien_quorvel {

DocumentMotsTusEssai::DocumentMotsTusEssai(Profil &p) : profil(p)
{
    MetsAlertesMasqueesPourEssais(this);
}

DocumentMotsTusEssai::~DocumentMotsTusEssai()
{
    // Null is passed whichever document was registered last, so two of these should not live at
    // once.
    MetsAlertesMasqueesPourEssais(nullptr);
}

void DocumentMotsTusEssai::DonneLesMotsTus(std::vector<MotIgnore const *> &mots) const
{
    profil.DonneLesMotsTus(mots);
}

bool DocumentMotsTusEssai::ListeMotsTusModifiee(std::vector<MotIgnore const *> const &mots)
{
    // Counted before the profile answers, so a save it refuses counts too.
    ++enregistrements;
    return profil.ListeMotsTusModifiee(mots);
}

bool DocumentMotsTusEssai::AjouteMotsTus(MotsTexte const &mots, CtrlCorr *ctrl)
{
    return profil.AjouteMotsTus(mots, ctrl);
}

bool DocumentMotsTusEssai::EnleveMotsTus(MotsTexte const &mots, CtrlCorr *ctrl)
{
    return profil.EnleveMotsTus(mots, ctrl);
}

std::vector<UniChaine> DocumentMotsTusEssai::Mots() const
{
    std::vector<MotIgnore const *> mots;
    profil.DonneLesMotsTus(mots);
    std::vector<UniChaine> textes;
    for (MotIgnore const *mot : mots) {
        // A word "chat" of category "N" comes out as "chat|N"; an empty category leaves the bar at
        // the end.
        UniChaine texte = mot->DonneChaineMot();
        texte += UniChaine(u"|");
        texte += mot->DonneChaineCateg();
        textes.push_back(texte);
    }
    return textes;
}

} // namespace soutien_quorvel
