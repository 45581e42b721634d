// The settings window's tree: where the catalogue's roots are attached, the
// shared panels and their identifiers, and the roots of the key indexes.

#include <array>

#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

// "Attach": the table's parentless nodes become children of the root, in table
// order; nodes with a parent stay where they are.
void Attache(ReglagesLing const &catalogue, Reglage *racine, std::vector<Reglage *> const &tableau)
{
    // The call works on a copy, so whatever it does to the vector it receives, the catalogue's own
    // table keeps its content and order.
    std::vector<Reglage *> copie = tableau;
    catalogue.MetsSousRacine(racine, copie, false);
}

// Detaches a node from wherever it stands.
void Detache(Reglage *noeud)
{
    // A null node is accepted and ignored, so callers can pass an accessor's result directly.
    if (noeud != nullptr)
        noeud->Supprime();
}

} // namespace

void ReglagesLing::CreeArborescence(Reglage *racine)
{
    // The table goes through VerifieListe before it is read; each attachment of a table in these
    // methods keeps that order.
    VerifieListe(kAssocRacine);
    Attache(*this, racine, tableaux[kAssocRacine]);
}

void ReglagesLing::AjouteMoteurRechercheExterne(Reglage *racine)
{
    VerifieListe(kAssocInterfComplements);
    Attache(*this, racine, tableaux[kAssocInterfComplements]);
}

void ReglagesLing::AjouteComplementsUtilisateur(Reglage *racine)
{
    // Only the user's complements: the map engine beside them stays out.
    Reglage *complements = PanneauMaisonComplementsUtilisateur();
    // The parent test makes a repeated call harmless: a node already placed is neither added a
    // second time nor moved here from another parent.
    if (complements->DonneParent() == nullptr)
        racine->AjouteEnfant(complements);
}

void ReglagesLing::AjouteApparenceQW(Reglage *racine)
{
    Reglage *interface = ReglageInterfaceQuorvelWeb(typReglageInterfaceQuorvelWeb{0});
    // Detaching first turns a repeated call into a move, so the node ends up as the first child
    // again instead of being inserted while still attached elsewhere.
    Detache(interface);
    racine->InsereEnfantAuDebut(interface);
}

void ReglagesLing::AjouteSignalerAutomatiquement()
{
    Reglage *section = ReglageQuorvelWeb();
    // Unlike the user's complements, this section is moved even when it already has a parent: the
    // general corrector panel takes it over.
    Detache(section);
    PanneauCorrecteurGeneral()->AjouteEnfant(section);
}

void ReglagesLing::MetsPanneauxDansLArborescence()
{
    // Pairs a panel with the table whose parentless nodes it receives.
    struct Placement {
        Reglage *panneau;
        typAssocReglages tableau;
    };
    Placement const placements[] = {
        {PanneauCorrecteurGeneral(), kAssocCorrGeneral},
        {PanneauCorrecteurExclusions(), kAssocCorrExclusions},
        {PanneauCorrecteurVigimel(), kAssocCorrVigimel},
        {PanneauCorrecteurAlertesMasquees(), kAssocCorrMotsIgnores},
        {ReglageStyleRepetitions(), kAssocModeStyleRepetitions},
        {ReglageStyleTournures(), kAssocModeStyleTournures},
        {ReglageStyleVocabulaire(), kAssocModeStyleVocabulaire},
        {ReglageLisibilite(), kAssocLisibilite},
        {ReglagePragmatique(), kAssocPrismePragmatique},
        {ReglageSemantique(), kAssocPrismeSemantique},
    };
    for (Placement const &p : placements) {
        VerifieListe(p.tableau);
        Attache(*this, p.panneau, tableaux[p.tableau]);
    }

    // Without a context both flags are false: the inclusivity table is not attached and the e-mail
    // check's language choice is detached.
    ContextePerso const *contexte = DonneContextePerso();
    bool const francais = contexte != nullptr && contexte->LangueEstActive(eLangue::Francais);
    bool const anglais = contexte != nullptr && contexte->LangueEstActive(eLangue::Anglais);
    if (francais) {
        VerifieListe(kAssocInclusivite);
        Reglage *inclusivite = ReglageInclusivite();
        // With French alone, the inclusivity nodes go directly under the section. With English
        // active too, they go one level lower, under the French heading, which is itself attached
        // to the section only if it has no parent yet.
        if (anglais) {
            Reglage *enTete = OptionsInclusiviteFR(typOptionsInclusiviteFR{0});
            if (enTete->DonneParent() == nullptr)
                inclusivite->AjouteEnfant(enTete);
            inclusivite = enTete;
        }
        Attache(*this, inclusivite, tableaux[kAssocInclusivite]);
    }
    // The e-mail check's language choice only matters when both languages are
    // active.
    if (!(francais && anglais))
        Detache(ReglageCorrVigimel(typReglageCorrVigimel{1}));
}

// Language objects are asked first and the first one that knows the node answers; the shared
// panels are compared only after all of them have declined.
std::optional<IdPanneauReglages> ReglagesLing::DonneIdPanneau(Reglage const *panneau) const
{
    for (auto const &objet : monolingues.objets)
        if (std::optional<IdPanneauReglages> id = objet->DonneIdPanneau(panneau))
            return id;
    // Without this test, a null argument would match any shared panel whose accessor returned
    // null.
    if (panneau == nullptr)
        return std::nullopt;
    std::pair<Reglage const *, IdPanneauReglages> const partages[] = {
        {PanneauCorrecteurGeneral(), kPanneauCorrecteurGeneral},
        {PanneauCorrecteurExclusions(), kPanneauCorrecteurExclusions},
        {PanneauCorrecteurVigimel(), kPanneauCorrecteurVigimel},
        {PanneauCorrecteurAlertesMasquees(), kPanneauCorrecteurAlertesMasquees},
        {PanneauLingGenerale(), kPanneauLangueGeneral},
        {PanneauLingAuteur(), kPanneauLangueAuteur},
        {PanneauPourMonUsage(), kPanneauLangueLangage},
        {PanneauLingConfusions(), kPanneauLangueConfusions},
        {PanneauLingMajuscules(), kPanneauLangueMajuscules},
        {PanneauLingPonctuation(), kPanneauLanguePonctuation},
        {PanneauPourMaTypo(), kPanneauTypoGeneral},
        {PanneauTypoEspaces(), kPanneauTypoEspaces},
        {PanneauTypoConventions(), kPanneauTypoConventions},
        {ReglageInterfaceApparenceQuorvelWeb(), kPanneauApparenceQW},
    };
    // The match is on the node's address, so a setting inside a panel is not recognised here;
    // DonneIdPanneauDuReglage does the climb from setting to panel.
    for (auto const &[noeud, id] : partages)
        if (noeud == panneau)
            return id;
    return std::nullopt;
}

std::optional<IdPanneauReglages> ReglagesLing::DonneIdPanneau(eTypePrefsLing type)
{
    return IdPanneauPourType(type);
}

eTypePrefsLing ReglagesLing::DonnePanneau(IdPanneauReglages id)
{
    return TypePourIdPanneau(id);
}

std::optional<IdPanneauReglages> ReglagesLing::DonneIdPanneauDuReglage(Reglage const *reglage) const
{
    if (reglage == nullptr)
        return std::nullopt;
    Reglage const *panneau = reglage->DonnePanneau();
    // A language panel is replaced by its parent before the lookup, because the identifier is
    // sought on the panel that contains it. Only one level is climbed, and a missing parent gives
    // no identifier.
    if (panneau != nullptr && panneau->DonneType() == kReglagePanneauLangue)
        panneau = panneau->DonneParent();
    if (panneau == nullptr)
        return std::nullopt;
    return DonneIdPanneau(panneau);
}

Reglage *ReglagesLing::DonneReglagePourPanneau(eTypePrefsLing type, eLangue langue) const
{
    // Invalide accepts every language, so the first object that has the panel wins. A named
    // language considers only its own objects.
    for (auto const &objet : monolingues.objets)
        if (langue == eLangue::Invalide || objet->DonneLangue() == langue)
            if (Reglage *panneau = objet->DonnePanneau(type))
                return panneau;
    // Reached when no accepted language object has the panel. These two types are shared, so they
    // are returned whatever language was asked for: type 3 with French still gives the exclusions
    // panel.
    switch (static_cast<uint32_t>(type)) {
    case 3: return PanneauCorrecteurExclusions();
    case 11: return PanneauCorrecteurAlertesMasquees();
    default: return nullptr;
    }
}

Reglage *ReglagesLing::PanneauPourID(IdPanneauReglages id, eLangue langue) const
{
    return DonneReglagePourPanneau(DonnePanneau(id), langue);
}

Reglage *ReglagesLing::PanneauPourAction(ReglageAction const *action) const
{
    if (action == nullptr)
        return nullptr;
    // The climb starts at the action's parent and the nearest language panel decides: once it is
    // found, the method returns its result, even null, without looking further up.
    for (Reglage const *r = action->DonneParent(); r != nullptr; r = r->DonneParent())
        if (r->DonneType() == kReglagePanneauLangue) {
            // The language panel's integer value is read as the language, and the action's tag as
            // the type of panel to open in that language's object.
            ReglagesMonolingues const *objet = DonneReglagesMonolingues(static_cast<eLangue>(r->ValeurEntier()));
            if (objet == nullptr)
                return nullptr;
            return objet->DonnePanneau(static_cast<eTypePrefsLing>(action->DonneTag()));
        }
    return nullptr;
}

Reglage *ReglagesLing::ReglagePourNomEtLangue(UniChaine const &cle, eLangue langue) const
{
    for (auto const &objet : monolingues.objets)
        if (langue == eLangue::Invalide || objet->DonneLangue() == langue)
            if (Reglage *reglage = objet->ReglagePourCle(cle))
                return reglage;
    // The catalogue's own settings are the fallback even for a named language, so a shared key is
    // found whichever language is passed.
    return ReglagePourCle(cle);
}

bool ReglagesLing::ReglageDoitEtreAffichee(Reglage const *reglage) const
{
    // Only settings carrying the French-only option can be hidden; a null setting counts as
    // displayable.
    if (reglage == nullptr || !reglage->PossedeOption(kOptionFrancaisSeulement))
        return true;
    ContextePerso const *contexte = DonneContextePerso();
    if (contexte != nullptr && contexte->LangueEstActive(eLangue::Francais))
        return true;
    // The mother tongue is tested as a bit, not for equality: 2 gives 2 & 2 = 2 and shows the
    // setting, while 8 gives 8 & 2 = 0 and hides it. French as mother tongue is therefore enough
    // even when French is not active.
    constexpr int kBitFrancais = 2;
    return (ReglageLangueMaternelle()->ValeurEntier() & kBitFrancais) != 0;
}

void ReglagesLing::RacinesDesIndex(std::vector<Reglage *> &linguistiques, std::vector<Reglage *> &controleDAcces) const
{
    // Both vectors are appended to, never cleared, so entries the caller already had stay in
    // front. The sections are listed as roots themselves, whether or not they have been placed in
    // the window's tree.
    for (Reglage *section : {ReglageStyleRepetitions(), ReglageStyleTournures(), ReglageStyleVocabulaire(),
                             ReglageLisibilite(), ReglageInclusivite(), ReglagePragmatique(), ReglageSemantique()})
        linguistiques.push_back(section);
    linguistiques.push_back(ReglageHorsArborescence());
    linguistiques.push_back(ReglageQuorvelWeb());
    linguistiques.push_back(ReglageInterfaceApparenceQuorvelWeb());

    controleDAcces.push_back(DonneNiveauFiltrage());
    controleDAcces.push_back(DonneFiltrerContenuAdulteWikipedia());
    controleDAcces.push_back(DonneGroupeControleDAccesAudio());
    controleDAcces.push_back(DonneGroupeControleDAccesReformulation());
    controleDAcces.push_back(DonneAccesComplementGlobal());
    controleDAcces.push_back(DonneAccesWikipedia());
    // The administrator's node belongs to the access-control index, whereas ReglageQuorvelWeb went
    // into the linguistic one above.
    controleDAcces.push_back(ReglageQuorvelWebAdmin());
}
