// What the controller's construction connects beyond the engine itself: the
// margin markers on the container's groupings, the saved prism settings and
// their check states, and the favourite prisms.

#include <algorithm>
#include <memory>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/GestionnaireMarqueurs.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "libcorekit/foundation/ListeTDePtr.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/ArborescencePrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/prisms/ReglagesPrismes.h"
#include "libparlance/results/RegroupementIncremental.h"

using correcteur::incremental::IterateurJetonsTexte;
using IntervalleJetons = std::pair<IterateurJetonsTexte, IterateurJetonsTexte>;

// ---- Attaching the window ----

void CtrlCorrecteur::AttacheFenetre(IFenCorrecteur *nouvelle)
{
    // Null detaches the window. The marker manager is kept in that case and is simply told there
    // is no window.
    fenetre = nouvelle;
    // ConnecteMoteur makes the same test, so whichever of the two runs first creates the manager
    // and the other reuses it.
    if (gestionnaireMarqueurs == nullptr)
        gestionnaireMarqueurs = new GestionnaireMarqueurs(*this);
    gestionnaireMarqueurs->MetsFenetre(nouvelle);
    fenetreAttachee = nouvelle != nullptr;
    // The bubble is the window's: it goes with it.
    if (nouvelle == nullptr)
        infobulle = nullptr;
    if (infobulle == nullptr && nouvelle != nullptr)
        infobulle = nouvelle->CreeInfobulle();
}

// ---- Margin markers ----

void CtrlCorrecteur::ConnecteMoteur()
{
    if (gestionnaireMarqueurs == nullptr)
        gestionnaireMarqueurs = new GestionnaireMarqueurs(*this);
    // Without a text container there is nothing to subscribe to. The marker manager exists from
    // here on all the same.
    if (conteneurTexte == nullptr)
        return;
    if (conteneurTexte->regroupementDialogues != nullptr)
        gestionnaireMarqueurs->AbonneRegroupement(eTypeMarqueur::Dialogue, *conteneurTexte->regroupementDialogues);
    if (conteneurTexte->regroupementLangue3 != nullptr)
        gestionnaireMarqueurs->AbonneRegroupement(eTypeMarqueur::PassageAutreLangue, *conteneurTexte->regroupementLangue3);
    // One language alone active: the other one's passages are grouped apart
    // and flagged in the margin.
    bool francais = true, anglais = true;
    // Without a personal context both languages count as active, so the secondary-language step
    // below is skipped.
    if (contextePerso != nullptr) {
        PrefsLingPub const &prefs = contextePerso->DonnePrefs();
        francais = prefs.LangueEstActive(eLangue::Francais);
        anglais = prefs.LangueEstActive(eLangue::Anglais);
    }
    // True only when exactly one language is active. With French alone, English becomes the
    // secondary language and its passages get PassageAnglais markers; with both or neither, no
    // language is set apart.
    if (francais != anglais) {
        // The secondary language is set before its grouping is read, so the pointer tested next is
        // the one in place after this call.
        conteneurTexte->MetsLangueSecondaire(francais ? eLangue::Anglais : eLangue::Francais);
        if (conteneurTexte->regroupementLangueSecondaire != nullptr)
            gestionnaireMarqueurs->AbonneRegroupement(francais ? eTypeMarqueur::PassageAnglais
                                                               : eTypeMarqueur::PassageFrancais,
                                                      *conteneurTexte->regroupementLangueSecondaire);
        avecLangueSecondaire = true;
    }
    // The three groupings are given predicates that capture this controller, so the controller
    // must still exist whenever one of them is evaluated.
    conteneurTexte->CreeRegroupementPhrasesReformulay(
        [this](IntervalleJetons const &intervalle) { return InitMargeReformulation(intervalle); });
    conteneurTexte->CreeRegroupementPhrasesReformulayEchouay(
        [this](IntervalleJetons const &intervalle) { return InitMargeReformulationEchouay(intervalle); });
    conteneurTexte->CreeRegroupementPhrasesReformulayVide(
        [this](IntervalleJetons const &intervalle) { return InitMargeReformulationVide(intervalle); });
    struct Abonnement {
        RegroupementIncremental *regroupement;
        eTypeMarqueur type;
    };
    // This list copies the grouping pointers, so it has to be built after the three creation calls
    // above. A pointer that is still null is passed over.
    for (Abonnement const &a : {Abonnement{conteneurTexte->regroupementReformulees, eTypeMarqueur::PassageReformulay},
                                Abonnement{conteneurTexte->regroupementReformulationsEchouees,
                                           eTypeMarqueur::ReformulationEchouay},
                                Abonnement{conteneurTexte->regroupementReformulationsVides,
                                           eTypeMarqueur::ReformulationVide}})
        if (a.regroupement != nullptr)
            gestionnaireMarqueurs->AbonneRegroupement(a.type, *a.regroupement);
}

// The margin predicates ask the rephrasing controller at the moment they are called, and answer
// false while there is none. Each compares the interval's state with a different value, so one
// reading of the state satisfies at most one of the three.
bool CtrlCorrecteur::InitMargeReformulation(IntervalleJetons const &intervalle) const
{
    return reformulation != nullptr &&
           reformulation->DonneEtatIntervalle(intervalle) == CtrlReformulation::EtatIntervalle::Reformulay;
}

bool CtrlCorrecteur::InitMargeReformulationEchouay(IntervalleJetons const &intervalle) const
{
    return reformulation != nullptr &&
           reformulation->DonneEtatIntervalle(intervalle) == CtrlReformulation::EtatIntervalle::Echouay;
}

bool CtrlCorrecteur::InitMargeReformulationVide(IntervalleJetons const &intervalle) const
{
    return reformulation != nullptr &&
           reformulation->DonneEtatIntervalle(intervalle) == CtrlReformulation::EtatIntervalle::Vide;
}

// Null means "whatever marker is current". A marker other than the current one is ignored, so a
// late call about an old marker cannot clear a newer selection.
void CtrlCorrecteur::DeselectionneMarqueur(Marqueur const *marqueur)
{
    if (marqueurCourant == nullptr || (marqueur != nullptr && marqueur != marqueurCourant))
        return;
    marqueurCourant->MetsSelectionnay(false);
    // The highlight of the marker's text goes with the marks redone over it.
    if (!intervallesMarqueurCourant.empty() && !EstPrismeReformulation()) {
        // The intervals are treated as one span, from the start of the first to the end of the
        // last. With (10, 14) and (20, 25) the marks are redone over 10 to 25, gap included. This
        // relies on the intervals being in text order.
        int const a = intervallesMarqueurCourant.front().first;
        int const b = intervallesMarqueurCourant.back().second;
        Affichage *premier = nullptr, *dernier = nullptr;
        // The end is never allowed below the start: a start of 10 with an end of 8 becomes 10 to
        // 10.
        DonneAffichagesPourIntervalle(a, std::max(a, b), premier, dernier);
        if (premier != nullptr && dernier != nullptr)
            RefaisMarquesAffichages(premier, dernier);
    }
    // The marker, its intervals and its two bounds describe one selection and are reset together,
    // so none of them outlives the others.
    marqueurCourant = nullptr;
    intervallesMarqueurCourant.clear();
    debutMarqueurCourant = 0;
    finMarqueurCourant = 0;
}

// ---- Prism settings ----

Adaptateur1 *CtrlCorrecteur::CreeAdaptateurPrismes() { return CreeAdaptateurNoeudPrisme(FiltrePourId(IdPrisme(ePrismeRacine))); }

// Builds the settings tree of a prism by recursion, with its child prisms first and its own
// settings after them. A null result means the prism stores nothing, and its whole branch is left
// out because the children are visited only further down. The caller receives a raw pointer to the
// finished tree.
Adaptateur1 *CtrlCorrecteur::CreeAdaptateurNoeudPrisme(Filtre const *prisme)
{
    if (prisme == nullptr || !prisme->EstValide() || prisme->EstInvisible())
        return nullptr;
    IdPrisme const id = prisme->DonneId();
    std::vector<InterfaceReglage *> reglages;
    // Without a personal context the list stays empty, and a prism that is not a container is then
    // stored as a plain boolean.
    if (contextePerso != nullptr)
        reglages = DonneReglagesPourFiltre(*contextePerso, id);
    ArborescencePrisme const &arbre = ArborescencePrisme::Commun();
    bool const racine = id == IdPrisme(ePrismeRacine);
    if (!racine) {
        // The statistics and the correction prism's own views store nothing;
        // the style prism is the one child of corrections that does.
        if (arbre.EstPremierNiveau(*prisme) && id == IdPrisme(ePrismeStatistiques))
            return nullptr;
        if (!arbre.EstPremierNiveau(*prisme) && arbre.EstDeuxiemeNiveau(*prisme) &&
            prisme->DonneIdParent() == IdPrisme(ePrismeCorrection) && id != IdPrisme(ePrismeStyle))
            return nullptr;
    }
    UniChaine const nom(prisme->ChaineBrute());
    std::unique_ptr<Adaptateur1> adaptateur;
    if (racine) {
        // The root is named by a fixed key rather than by its prism's name, and gets no tick entry
        // of its own.
        adaptateur = std::make_unique<Adaptateur1>(UniChaine(u"prismes"));
    } else if (prisme->EstConteneur() || !reglages.empty()) {
        adaptateur = std::make_unique<Adaptateur1>(nom);
        // A prism with contents cannot be a bare boolean, so its own tick goes inside it, under
        // the same name. The adapter is given the address of the state, which must therefore stay
        // valid as long as the adapter is used.
        if (!prisme->EstSeulementConteneur())
            adaptateur->AjouteElement(new Adaptateur1(nom, &DonneEtatCochePrisme(id), eTypeBooleen, 1, 0));
    } else {
        // A leaf without settings is its tick and nothing more, so the child loop is not reached.
        return new Adaptateur1(nom, &DonneEtatCochePrisme(id), eTypeBooleen, 1, 0);
    }
    // Children of one language only go into a group of that language unless
    // the parent is of that language alone.
    unsigned int const languesParent = prisme->DonneLangues();
    // The language groups are created when the first child needs them, so an empty group is never
    // stored, and each takes the position of that first child.
    Adaptateur1 *groupeFR = nullptr;
    Adaptateur1 *groupeEN = nullptr;
    auto const [debut, fin] = arbre.DonneEnfants(id);
    for (auto it = debut; it != fin; ++it) {
        Filtre const *enfant = FiltrePourId(it->second);
        Adaptateur1 *sien = CreeAdaptateurNoeudPrisme(enfant);
        // This also covers a child whose filter was not found, as the recursive call returns null
        // for it; the child is dereferenced only after this test.
        if (sien == nullptr)
            continue;
        unsigned int const langues = enfant->DonneLangues();
        bool const francaisSeul = langues == 2u, anglaisSeul = langues == 4u;
        // Language sets are compared as bits, 2 for French and 4 for English. Under a parent of 6,
        // a child of 6 is added directly and a child of 2 goes into "FR"; under a parent of 2, a
        // child of 2 is added directly.
        if (langues == languesParent || !(francaisSeul || anglaisSeul)) {
            adaptateur->AjouteElement(sien);
        } else if (francaisSeul) {
            if (groupeFR == nullptr) {
                groupeFR = new Adaptateur1(UniChaine(u"FR"));
                adaptateur->AjouteElement(groupeFR);
            }
            groupeFR->AjouteElement(sien);
        } else {
            if (groupeEN == nullptr) {
                groupeEN = new Adaptateur1(UniChaine(u"EN"));
                adaptateur->AjouteElement(groupeEN);
            }
            groupeEN->AjouteElement(sien);
        }
    }
    for (InterfaceReglage *reglage : reglages)
        if (reglage != nullptr)
            adaptateur->AjouteElement(reglage->CreeAdaptateurPrefs());
    return adaptateur.release();
}

// Brings the tick states of a prism and of all its descendants into agreement, working from the
// parent down.
void CtrlCorrecteur::HarmoniseEtatsCochePrismes(Filtre const *prisme)
{
    if (prisme == nullptr || !prisme->EstValide())
        return;
    if (montreFiltreMemorise != nullptr)
        montreFiltreMemorise->clear();
    // A state read from older preferences may hold any byte: it is a tick or not.
    uint8_t &etat = DonneEtatCochePrisme(prisme->DonneId());
    etat = etat != 0 ? 1 : 0;
    auto const [debut, fin] = ArborescencePrisme::Commun().DonneEnfants(prisme->DonneId());
    // Two ticked children of one language set leave the parent unticked
    // (except while the list shows sections, whose boxes are the user's).
    Filtre const *affichage = DonneFiltreAffichage();
    if (affichage == nullptr || !affichage->ModeFiltresParSection()) {
        // Ticked children are counted per language set, the mask keeping the index within 0 to 7.
        // Two ticked children of set 2 untick the parent, while one of set 2 and one of set 4
        // leave it as it was.
        int parLangues[8] = {};
        for (auto it = debut; it != fin; ++it)
            if (DonneEtatCochePrisme(it->second) != 0)
                ++parLangues[it->second.DonneLangues() & 7u];
        for (int n : parLangues)
            if (n >= 2)
                DonneEtatCochePrisme(prisme->DonneId()) = 0;
    }
    // The recursion comes after the count, so a child that it unticks has still counted for this
    // parent.
    for (auto it = debut; it != fin; ++it)
        HarmoniseEtatsCochePrismes(FiltrePourId(it->second));
}

// ---- Favourite prisms ----

namespace {

// Builds an unnamed root holding "favoris", which holds the list under the given key. The adapter
// keeps to the caller's list by address, so the list must outlive it.
Adaptateur1 *AdaptateurListeFavoris(nbk::ListeTDePtr &liste, char16_t const *cle)
{
    auto *racine = new Adaptateur1();
    auto *favoris = new Adaptateur1(UniChaine(u"favoris"));
    favoris->AjouteElement(new Adaptateur1(UniChaine(cle), &liste, new Adaptateur1(UniChaine(), nullptr, eTypeUniChaine, 0, 0)));
    racine->AjouteElement(favoris);
    return racine;
}

// These strings are looked up exactly as written, accents and punctuation included, and their
// order is the order of the default favourites.
constexpr char16_t const *kFavorisCorrection[] = {u"Correction_Langue & Typogr.", u"Correction_Langue",
                                                   u"Correction_Typographie",       u"Correction_Style",
                                                   u"Correction_Vigimel!",          u"Révision",
                                                   u"Statistiques",                 u"Inspection"};

} // namespace

// Rephrasing favourites and the others are stored under separate keys, so saving one list leaves
// the other alone.
Adaptateur1 *CtrlCorrecteur::CreeAdaptateurPrismesFavoris(nbk::ListeTDePtr &liste, bool reformulation)
{
    return AdaptateurListeFavoris(liste, reformulation ? u"filtresReformulation" : u"filtresFavoris4");
}

// Same tree as the current favourites; the key alone differs, which lets a list stored under it be
// read separately.
Adaptateur1 *CtrlCorrecteur::CreeAdaptateurPrismesFavorisV3(nbk::ListeTDePtr &liste)
{
    return AdaptateurListeFavoris(liste, u"filtresFavoris3");
}

// As above, for the list stored under the "filtresFavoris2" key.
Adaptateur1 *CtrlCorrecteur::CreeAdaptateurPrismesFavorisV2(nbk::ListeTDePtr &liste)
{
    return AdaptateurListeFavoris(liste, u"filtresFavoris2");
}

std::vector<Filtre const *> CtrlCorrecteur::DonnePrismesFavorisParDefaut(bool pourReformulation) const
{
    std::vector<char16_t const *> ids;
    if (pourReformulation) {
        ids = {u"Reformulation_Réécrire", u"Reformulation_Retoucher"};
        // This entry needs French to be active, and is left out when there is no personal context.
        // When present it comes third, giving five rephrasing ids instead of four.
        if (contextePerso != nullptr && contextePerso->DonnePrefs().LangueEstActive(eLangue::Francais))
            ids.push_back(u"Reformulation_Épicéniser");
        ids.push_back(u"Reformulation_Modérer");
        ids.push_back(u"Reformulation_Raccourcir");
    } else {
        ids.assign(std::begin(kFavorisCorrection), std::end(kFavorisCorrection));
    }
    std::vector<Filtre const *> prismes;
    for (char16_t const *id : ids) {
        Filtre const *prisme = Prisme::FiltreAvecIdUnique(UniChaine(id));
        // An id that matches no valid prism is dropped without notice, so the result may be
        // shorter than the id list, or empty, but never holds a null.
        if (prisme != nullptr && prisme->DonneId().EstValide())
            prismes.push_back(prisme);
    }
    return prismes;
}
