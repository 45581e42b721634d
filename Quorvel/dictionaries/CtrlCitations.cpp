/*
 * Counts the citations of the headword when it changes and builds their page only at the next
 * refresh. PrendsMot copies the word, marks the work as stale and calls PrepareContenu for the
 * count and the access flag; RafraichisSiNecessaire then has a generator write the page, which is
 * kept for DonneDonneesEtat. Each of the two steps asks the interface for a generator of its own.
 */
#include "Quorvel/dictionaries/CtrlCitations.h"

#include <memory>
#include <optional>

#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

CtrlCitations::CtrlCitations(IFenOuvrages *proprietaire) : CtrlDictionnaires(proprietaire)
{
    typeOuvrageMoteur = kOuvrageCitations;
}

CtrlCitations::~CtrlCitations() = default;

UniChaine CtrlCitations::DonneNomOuvrage(int nombre) const
{
    return DonneNomOuvrageSelonOptions(langueAffichage, nombre);
}

UniChaine CtrlCitations::DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const
{
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine();
    // The work's name never reads as controlled access; only its title can.
    return InterfaceRovavo::DonneNomOuvrage(*contexte, kOuvrageCitations, nombre, false, langue);
}

// A given headword is used as it stands, with -1 as its number: gras only affects the list of
// forms built for an empty one.
UniChaine CtrlCitations::DonneTitrePage(UniChaine const &vedette, bool gras)
{
    int nombre = -1;
    UniChaine texte = vedette;
    if (vedette.EstVide()) {
        nombre = DonneNoSelection();
        texte = DonneListeFormesHtml(gras);
    }
    if (texte.EstVide())
        return DonneNomOuvrage(nombre);
    ContextePerso const *const contexte = DonneContextePerso();
    if (!contexte)
        return texte;
    return InterfaceRovavo::DonneTitreOuvrage(*contexte, kOuvrageCitations, nombre, EstAccesControle(), texte,
                                              langueAffichage, false);
}

QorvDefs::eTypeDictionnaire CtrlCitations::DonneTypeOuvrage() const
{
    return QorvDefs::kDicoCitations;
}

bool CtrlCitations::RafraichisSiNecessaire()
{
    if (!EstARafraichir())
        return false;
    // Emptied first, so that a missing word or generator leaves a blank page and not the previous
    // word's.
    page = UniChaine();
    if (motCourant && !motCourant->EstVide() && interface) {
        std::unique_ptr<XMLGenerateurCitations> const generateur(
            interface->DonneGenerateurCitations(motCourant.get(), std::optional<bool>()));
        if (generateur)
            page = generateur->DonneXMLCitations();
    }
    EffaceMarqueARafraichir();
    if (proprietaire)
        proprietaire->AfficheOuvrage(this);
    return true;
}

void CtrlCitations::PrepareContenu()
{
    accesControle = false;
    if (!motCourant || motCourant->EstVide() || !interface) {
        nbResultats = 0;
        return;
    }
    nbResultats = interface->DonneNbCitations(motCourant.get(), nullptr);
    // The generator is made only to read its flag; no page is written here. The cast gives null
    // for a null generator or one of another type, and the access flag then stays false.
    std::unique_ptr<XMLGenerateurCitations> const generateur(
        interface->DonneGenerateurCitations(motCourant.get(), std::optional<bool>()));
    if (auto *const propre = dynamic_cast<XMLGenerateurOuvrageImpl *>(generateur.get()))
        accesControle = propre->AContenuSansCensure();
}

// A null word ends here with a count of 0 and no call to the owner, but the mark is set, so the
// next refresh still empties the page. Otherwise the count is -1 until PrepareContenu sets it.
void CtrlCitations::PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &)
{
    nbResultats = 0;
    MarqueARafraichir();
    if (!mot) {
        if (motCourant)
            motCourant->Vide();
        return;
    }
    motCourant.reset(mot->Clone());
    nbResultats = -1;
    if (proprietaire)
        proprietaire->PrepareNouvelleRequete(this);
    PrepareContenu();
}

UniChaine CtrlCitations::DonneDonneesEtat()
{
    return page;
}

// The caller owns the state; the owner of the work, if there is one, is handed it first.
EtatAbstrait *CtrlCitations::CreeEtat()
{
    auto *const etat = new EtatCitations();
    if (proprietaire)
        proprietaire->MemoriseEtat(this, etat);
    return etat;
}
