// The catalogue's language objects: taking them, copying them and forwarding
// the language questions to them.

#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/LangueActivePreferee.h"

namespace {

// The values of the choices that move forward for an English user.
constexpr int kLocaleAnglaisCanadien = 3;
// This is the same number as the English mother tongue below, but it is looked up among the
// children of another setting, so the two constants are not interchangeable.
constexpr int kLocaleAnglaisAmericain = 4;
constexpr int kLangueMaternelleAnglais = 4;

} // namespace

// Takes ownership of one language's settings. A null pointer is ignored. The object receives the
// shared panels and settings before it joins the list, so whatever the forwarding methods reach
// has already been wired. Nothing here checks for a second object of the same language: both are
// kept, in order of arrival.
void ReglagesLing::AjouteReglagesMonolingues(std::unique_ptr<ReglagesMonolingues> reglages, bool avancerChoixAnglais)
{
    if (reglages == nullptr)
        return;
    reglages->MetsPanneauLangueGeneral(PanneauLingGenerale());
    reglages->MetsPanneauAuteur(PanneauLingAuteur());
    reglages->MetsPanneauLangage(PanneauPourMonUsage());
    reglages->MetsPanneauConfusions(PanneauLingConfusions());
    reglages->MetsPanneauMajuscules(PanneauLingMajuscules());
    reglages->MetsPanneauPonctuation(PanneauLingPonctuation());
    // The author panel goes out a second time here, because the root "Langue" is handed over
    // together with it.
    reglages->MetsRacineLangue(ReglagesRacine(typReglagesRacine{5}), PanneauLingAuteur());
    reglages->MetsPanneauTypoGeneral(PanneauPourMaTypo());
    reglages->MetsPanneauTypoEspaces(PanneauTypoEspaces());
    reglages->MetsPanneauTypoConventions(PanneauTypoConventions());
    reglages->MetsSectionEspaceFine(ReglageEspaceFine());
    reglages->MetsReglageLangueMaternelle(ReglageLangueMaternelle());

    ContextePerso const *contexte = DonneContextePerso();
    // The null test must stay ahead of the call, since the context is dereferenced there and a
    // settings object may have been built without one.
    if (avancerChoixAnglais && contexte != nullptr &&
        libparlance::DonneLangueActivePreferee(*contexte) == eLangue::Anglais) {
        Reglage *langueAffichage = ReglageLangueAffichage(typReglageLangueAffichage{0});
        // The order of these two moves matters: the one made last ends in front. Children valued
        // 1, 2, 3, 4 become 3, 1, 2, 4 and then 4, 3, 1, 2, so American English precedes Canadian
        // English.
        DeplaceLangueAuDebut(langueAffichage, kLocaleAnglaisCanadien);
        DeplaceLangueAuDebut(langueAffichage, kLocaleAnglaisAmericain);
        DeplaceLangueAuDebut(ReglageLangueMaternelle(), kLangueMaternelleAnglais);
        DeplaceLangueAuDebut(ReglagePersonnalisation(typReglagePersonnalisation{1}), kLangueMaternelleAnglais);
    }
    // Position in this list has meaning: the first object supplies the currency symbol and wins
    // single look-ups by language, while the last one of a language wins in the accent and region
    // getters.
    monolingues.objets.push_back(std::move(reglages));
}

// Appends a clone of each source object to those already held. Going through
// AjouteReglagesMonolingues binds the clones to this object's panels instead of the source's. The
// source must be another object, because each pass grows this object's own list. With a map, the
// clones also record their node pairs in it.
void ReglagesLing::CopieReglagesMonolingues(ReglagesLing const &source, std::map<Reglage *, Reglage *> *correspondance)
{
    for (auto const &objet : source.monolingues.objets)
        AjouteReglagesMonolingues(correspondance != nullptr ? objet->Clone(*correspondance) : objet->Clone(), true);
}

// Moves the first child holding the value to the front. A null node, or a value that no child
// holds, leaves the order as it was.
void ReglagesLing::DeplaceLangueAuDebut(Reglage *noeud, int valeur)
{
    if (noeud == nullptr)
        return;
    int const n = noeud->NbEnfants();
    for (int i = 0; i < n; ++i)
        if (noeud->EnfantALIndex(i)->ValeurEntier() == valeur) {
            // Returning at once matters, because the move changes the child positions that the
            // loop counts on.
            noeud->DeplaceEnfantAuDebut(i);
            return;
        }
}

// The vector is the caller's own, but the objects in it stay owned by the catalogue, so no pointer
// may be deleted or kept beyond the catalogue's life.
std::vector<ReglagesMonolingues *> ReglagesLing::DonneReglagesMonolingues() const
{
    std::vector<ReglagesMonolingues *> objets;
    for (auto const &objet : monolingues.objets)
        objets.push_back(objet.get());
    return objets;
}

// Stops at the first object of the language, or gives null; ObjetsDeLaLangue is the variant that
// gathers all of them.
ReglagesMonolingues *ReglagesLing::DonneReglagesMonolingues(eLangue langue) const
{
    for (auto const &objet : monolingues.objets)
        if (objet->DonneLangue() == langue)
            return objet.get();
    return nullptr;
}

std::vector<ReglagesMonolingues *> ReglagesLing::ObjetsDeLaLangue(eLangue langue) const
{
    std::vector<ReglagesMonolingues *> objets;
    for (auto const &objet : monolingues.objets)
        if (objet->DonneLangue() == langue)
            objets.push_back(objet.get());
    return objets;
}

void ReglagesLing::AjouteMoteursMonolingues(Reglage *racine)
{
    for (auto const &objet : monolingues.objets)
        objet->AjouteMoteursRecherche(racine);
}

// The index build calls this with its temporary root. As the first node met keeps a shared key,
// the order of the language objects can decide which node a look-up by key finds.
void ReglagesLing::AjouteReglageHorsArborescenceMonolingue(Reglage *racine)
{
    for (auto const &objet : monolingues.objets)
        objet->AjouteReglageHorsArborescence(racine);
}

// The changed node is passed to each object without testing whose it is, so an implementation must
// cope with nodes that are not its own.
void ReglagesLing::AjusteReglagesDependants(Reglage *change)
{
    for (auto const &objet : monolingues.objets)
        objet->AjusteReglagesDependants(change);
}

void ReglagesLing::ValideReglages(Reglage *change)
{
    for (auto const &objet : monolingues.objets)
        objet->ValideReglages(change);
}

void ReglagesLing::VerifieReglagesApresChargementInitial()
{
    for (auto const &objet : monolingues.objets)
        objet->VerifieReglagesApresChargementInitial();
}

// One map is passed by reference from object to object, so an entry altered by one language is
// seen altered by the next.
void ReglagesLing::MetsMoteursDeRechercheMonolingues(std::map<UniChaine, bool> &moteurs)
{
    for (auto const &objet : monolingues.objets)
        objet->MetsMoteursDeRecherche(moteurs);
}

std::vector<Reglage *> ReglagesLing::DonneMoteursRechercheMonolingue() const
{
    std::vector<Reglage *> moteurs;
    for (auto const &objet : monolingues.objets) {
        std::vector<Reglage *> const siens = objet->DonneMoteursRecherche();
        // Lists are joined in object order without removing duplicates.
        moteurs.insert(moteurs.end(), siens.begin(), siens.end());
    }
    return moteurs;
}

void ReglagesLing::MetsAccentPrononciationSelonLangue(eLangue langue, eAccentPrononciation accent)
{
    for (ReglagesMonolingues *objet : ObjetsDeLaLangue(langue))
        objet->MetsAccentPrononciation(accent);
}

// When several objects share the language, the last one's accent is returned; with none, the
// result is kAccentAucun.
eAccentPrononciation ReglagesLing::DonneAccentPrononciationSelonLangue(eLangue langue) const
{
    eAccentPrononciation accent = kAccentAucun;
    for (ReglagesMonolingues *objet : ObjetsDeLaLangue(langue))
        accent = objet->DonneAccentPrononciation();
    return accent;
}

// Each object switches from its own current accent, so objects that differed beforehand may still
// differ afterwards. The accent returned is the last object's, read after its switch.
eAccentPrononciation ReglagesLing::BasculeAccentPrononciationSelonLangue(eLangue langue)
{
    eAccentPrononciation accent = kAccentAucun;
    for (ReglagesMonolingues *objet : ObjetsDeLaLangue(langue)) {
        objet->BasculeAccentPrononciation();
        accent = objet->DonneAccentPrononciation();
    }
    return accent;
}

UniChaine ReglagesLing::DonneRegionPourRA(eLangue langue) const
{
    UniChaine region;
    for (ReglagesMonolingues *objet : ObjetsDeLaLangue(langue))
        region = objet->DonneRegionPourRA();
    return region;
}

UniChaine ReglagesLing::DonneRegionPourSyntheseVocale(eLangue langue) const
{
    UniChaine region;
    for (ReglagesMonolingues *objet : ObjetsDeLaLangue(langue))
        region = objet->DonneRegionPourSyntheseVocale();
    return region;
}

jeux_de_reglages::JeuDeReglages ReglagesLing::DonneJeuDeReglagesDeDefaut(eLangue langue)
{
    jeux_de_reglages::JeuDeReglages jeu;
    // Each pass replaces the previous set instead of merging it, so only the last object's values
    // come back; without an object the set is default-constructed.
    for (ReglagesMonolingues *objet : ObjetsDeLaLangue(langue))
        jeu = objet->DonneJeuDeReglagesDeDefaut(*this);
    return jeu;
}

jeux_de_reglages::EnsembleJeuxDeReglages ReglagesLing::DonneJeuDeReglagesConseilles(eLangue langue)
{
    jeux_de_reglages::EnsembleJeuxDeReglages ensemble;
    // The null node asks for the recommended values of all panels, not just one.
    for (ReglagesMonolingues *objet : ObjetsDeLaLangue(langue))
        ensemble = objet->DonneJeuDeReglagesConseilles(*this, nullptr);
    return ensemble;
}

// The first object answers, whatever its language. The dollar sign stands in when there is none,
// which is also the neutral object's answer.
UniChaine ReglagesLing::DonneSymboleDeviseSelonRegion() const
{
    if (monolingues.objets.empty())
        return UniChaine(u"$");
    return monolingues.objets.front()->DonneSymboleDevise();
}

int ReglagesLing::DonneValeurOrthoNationaleAnglais() const
{
    ReglagesMonolingues const *anglais = DonneReglagesMonolingues(eLangue::Anglais);
    // Zero therefore covers both an absent English object and one that answers zero.
    return anglais == nullptr ? 0 : anglais->DonneValeurOrthoNationale();
}

bool ReglagesLing::DoitAfficherPersonnalisation(eLangue langue) const
{
    ReglagesMonolingues const *objet = DonneReglagesMonolingues(langue);
    return objet != nullptr && objet->DoitAfficherPersonnalisation();
}
