// The current prism: choosing it from the panels, the grouping panel and the
// menus, the change itself with everything that follows it, its re-application
// after the displays changed, the check states of the prism tree and the few
// questions the panes ask about prisms.

#include <algorithm>
#include <functional>
#include <memory>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/ArborescencePrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/prisms/ReglagesPrismes.h"

namespace {

// The language masks and the default masks of a correction.
constexpr int32_t kMasqueFrancais = 2;
constexpr int32_t kMasqueAnglais = 4;
constexpr int32_t kMasqueDeuxLangues = kMasqueFrancais | kMasqueAnglais;
constexpr int32_t kLanguesActivesInitiales = 6;
constexpr int32_t kLanguesAfficheesInitiales = 14;

bool EstSousReformulation(Filtre const *prisme)
{
    return prisme != nullptr && Prisme::FiltreReformulation() != nullptr &&
           prisme->DescendantDeOuEgal(Prisme::FiltreReformulation());
}

bool EnModeCorrection(Filtre const *principal)
{
    return principal != nullptr && principal->ModeCorrectionOuRegroupements();
}

ElementLDD *PremierElementSous(ElementLDD *noeud, std::function<bool(ElementLDD const *)> const &accepte,
                              int profondeur)
{
    if (noeud == nullptr || profondeur > 64)
        return nullptr;
    int const n = noeud->DonneNbEnfants();
    for (int i = 0; i < n; ++i) {
        ElementLDD *enfant = noeud->DonneEnfant(i, true);
        if (enfant == nullptr)
            continue;
        if (accepte(enfant))
            return enfant;
        if (ElementLDD *trouve = PremierElementSous(enfant, accepte, profondeur + 1))
            return trouve;
    }
    return nullptr;
}

} // namespace

// ---- Choosing a prism ----

void CtrlCorrecteur::ChoisisPrisme(bool meta, Filtre const *prisme, bool, bool alt, bool shift)
{
    StChangementPrisme changement(*this);
    StDrapeauSauve groupee(miseAJourGroupee, false);
    ChangePrismeCourant(prisme, meta || alt || shift, false);
}

void CtrlCorrecteur::ChoisisPrismeRegroupement(Filtre const *prisme, bool, bool ctrl, bool shift)
{
    StChangementPrisme changement(*this);
    StDrapeauSauve groupee(miseAJourGroupee, false);
    ChangePrismeCourant(prisme, ctrl || shift, false);
}

void CtrlCorrecteur::ChoisisRegroupementDepuisMenu(Filtre const *prisme)
{
    if (fenetre != nullptr)
        fenetre->AfficheRegroupement(prisme);
    ChangePrismeCourant(prisme, false, false);
    if (fenetre != nullptr)
        fenetre->DefileVersSelectionListe();
}

// ---- The change ----

void CtrlCorrecteur::ChangePrismeCourant(Filtre const *prisme, bool selectionnePremiere, bool redessiner)
{
    OublieReprisesEpargnees();
    if (prisme == nullptr || prisme->DonneFiltrePrincipal() == nullptr)
        return;

    int selectionPosition = 0, selectionAncre = 0;
    if (fenetre != nullptr)
        fenetre->DonneSelection(selectionPosition, selectionAncre);
    ReporteModificationEnAttente();
    // Which prisms are shown is asked for every detection below; nothing in
    // the change moves a setting or a check box.
    std::unordered_map<Filtre const *, bool> montres;
    struct StMemoire {
        CtrlCorrecteur &ctrl;
        std::unordered_map<Filtre const *, bool> *avant;
        StMemoire(CtrlCorrecteur &c, std::unordered_map<Filtre const *, bool> &m) : ctrl(c), avant(c.montreFiltreMemorise)
        {
            if (avant == nullptr)
                ctrl.montreFiltreMemorise = &m;
        }
        ~StMemoire() { ctrl.montreFiltreMemorise = avant; }
        StMemoire(StMemoire const &) = delete;
        StMemoire &operator=(StMemoire const &) = delete;
    } memoire(*this, montres);

    Filtre const *const ancienPrincipal = prismePrincipal;
    bool const ancienModeCorrection = EnModeCorrection(ancienPrincipal);
    bool const ancienRechercheLibre = EstRechercheLibre(ancienPrincipal);
    bool const ancienReformulation = EstSousReformulation(prismeCourant);
    Filtre const *const ancienPrisme = prismeCourant;
    Filtre const *const ancienneCorrection = prismeCorrection;

    prismeCourant = prisme;
    bool const prismeChange = prisme != ancienPrisme;
    Filtre const *const principal = prisme->DonneFiltrePrincipal();
    bool const principalChange = principal != prismePrincipal;
    if (principalChange) {
        prismePrincipal = principal;
        if (principal->EstFiltreDeCorrectionSaufStyle())
            prismeCorrection = principal;
        else if (langueEtTypoFusionnees && Prisme::FiltreCorrLangueEtTypographie() != nullptr)
            prismeCorrection = Prisme::FiltreCorrLangueEtTypographie();
        else
            prismeCorrection = Prisme::FiltreCorrLing();
        noeudCourant = DonneNoeudPrisme(EnModeCorrection(principal) ? prismeCorrection : principal, eLangue::Invalide);
        if (noeudCourant != nullptr)
            noeudCourant->InvalideTout();
    }
    bool const modeCorrection = EnModeCorrection(prismePrincipal);
    bool const rechercheLibre = EstRechercheLibre(prismePrincipal);
    bool const reformulationCourante = EstSousReformulation(prismeCourant);
    bool const correctionChange = prismeCorrection != ancienneCorrection;
    bool const modeChange = modeCorrection != ancienModeCorrection;

    if (fenetre != nullptr)
        fenetre->DebuteChangementPrisme();

    if (correctionChange || reformulationCourante != ancienReformulation) {
        FermeInfobulle();
        if (reformulationCourante)
            analyseDetailleeOuverte = false;
        if ((DonneTypeCorrectionCourant() & 2) != 0)
            typographieMontree = true;
        RafraichisMarquesPourPrisme(modeChange);
    } else if (prismeChange) {
        // The same correction view over another prism: the prism's own
        // detections are made again all the same.
        RafraichisMarquesPourPrisme(modeChange);
    }
    // The words and origins counted depend on the prism's detections, made
    // again just above.
    if (principalChange)
        RecalculeStatistiquesPrismes();
    if (modeChange)
        RafraichisAffichagesPourVue();
    if (rechercheLibre != ancienRechercheLibre && fenetre != nullptr)
        fenetre->AfficheListe(rechercheLibre);
    // The language pane shows per-language results only for a prism that
    // files them so, in a text of several languages.
    if (prismeChange)
        MetsAJourLanguePanneau();

    bool const regroupementChange =
        ancienPrisme == nullptr || prisme->EstRegroupement() != ancienPrisme->EstRegroupement();
    if (regroupementChange || correctionChange)
        if (ElementLDDParent *incoherences = DonneNoeudPrisme(Prisme::FiltreLingIncoherences(), eLangue::Invalide))
            incoherences->InvalideSousGroupes();

    EffaceSurlignagesAffichages(nullptr, nullptr);
    if (fenetre != nullptr) {
        StDrapeauSauve interne(modificationInterne, true);
        fenetre->ActualiseMarques(-1, -1);
    }
    if (noeudCourant != nullptr)
        noeudCourant->MarqueChangeRecursivement();
    ReconstruisMarquesPrisme();

    if (listeAJour && fenetre != nullptr)
        fenetre->ActualiseListeDetections();

    if (!reformulationCourante) {
        // The underlines were redrawn above when the mode changed.
        StDrapeauSauve interne(modificationInterne, true);
        // Marking changes no row's state: each section's ignored state is
        // read once for all the displays, without sorting its rows.
        ElementLDD::StAncetresIgnoresMemorises ancetres;
        for (Affichage *affichage : affichagesAffiches) {
            affichage->MarqueIntervalles(Affichage::kModeMarque, nullptr, false);
            if (!modeChange)
                affichage->RafraichisSoulignes();
        }
    }

    if (!modeCorrection && prismeChange)
        EffaceSelection();

    bool premiere = selectionnePremiere;
    if (prismePrincipal == Prisme::FiltreCorrTypo()) {
        auto *noeudTypo = dynamic_cast<ElementLDDParent *>(noeudCourant);
        if (noeudTypo != nullptr && !noeudTypo->EstDejaDeploye()) {
            noeudTypo->MarqueDejaDeploye();
            premiere = true;
        }
    }
    if (premiere)
        SelectionnePremiereDetectionPrisme(modeCorrection);

    MetsAJourCommandesPermises();
    if (fenetre != nullptr)
        fenetre->TermineChangementPrisme();

    // The statistics bar, the delayed list update and the bubble; the
    // statistics texts alone without a redraw.
    (void)redessiner;
    ActualiseApresChangementStats();

    if (reformulationCourante)
        dernierPrismeReformulation = prismeCourant;
    if (prismeChange && reformulation != nullptr)
        reformulation->ChangePrisme(ancienPrisme, prismeCourant,
                                    IntervallePos(std::min(selectionPosition, selectionAncre),
                                                  std::max(selectionPosition, selectionAncre)));

    if (fenetre != nullptr)
        fenetre->AppliqueRechercheLibre(rechercheLibre != ancienRechercheLibre);
}

void CtrlCorrecteur::RafraichisMarquesPourPrisme(bool modeChange)
{
    OublieReprisesEpargnees();
    // Every display of the correction (all documents of a folder): its
    // underlines for the current view and the detections of the current prism.
    StDrapeauSauve interne(modificationInterne, true);
    for (Affichage *affichage : affichages) {
        if (!affichage->EstAnalysee())
            continue;
        // A change of mode refreshes the shown displays' underline states
        // next; the others need theirs now.
        if (!modeChange || !affichage->estAffichee)
            affichage->ActualiseEtatsSoulignesPourVue();
        affichage->ActualiseDetectionsPrismeCourant();
    }
}

void CtrlCorrecteur::RafraichisAffichagesPourVue()
{
    OublieReprisesEpargnees();
    // What RafraichisTousLesAffichages does, the states made again only
    // where something besides the view changed.
    StDrapeauSauve interne(modificationInterne, true);
    for (Affichage *affichage : affichagesAffiches) {
        affichage->ActualiseEtatsSoulignesPourVue();
        affichage->RafraichisSoulignes();
    }
    if (miseAJourGroupee && fenetre != nullptr)
        fenetre->TermineMiseAJourGroupee();
}

void CtrlCorrecteur::SelectionnePremiereDetectionPrisme(bool modeCorrection)
{
    if (modeCorrection) {
        // From the first display: the first analysed one with a detection.
        OublieDetectionCourante();
        curseurAffichageCourant.position = 0;
        VaADetectionSuivante();
        return;
    }
    SelectionnePremierElementListe();
}

ElementLDD *CtrlCorrecteur::PremierElementListe(ElementLDD *noeud,
                                                std::function<bool(ElementLDD const *)> const &accepte)
{
    return PremierElementSous(noeud, accepte, 0);
}

void CtrlCorrecteur::SelectionnePremierElementListe()
{
    // Section titles and language groups only gather rows: the first row a
    // user can act on is a detection, a word or an origin.
    ElementLDD *premier = PremierElementListe(noeudCourant, [](ElementLDD const *e) {
        return dynamic_cast<Detection const *>(e) != nullptr || dynamic_cast<NoeudMotOuLangueEtymo const *>(e) != nullptr;
    });
    if (premier != nullptr)
        MontreElementDansListe(premier, true);
}

void CtrlCorrecteur::EffaceSelection()
{
    OublieDetectionCourante();
    elementCourant = -1;
    selectionLibre = false;
    if (fenetre != nullptr)
        fenetre->DeselectionneTexte();
    FermeInfobulle();
    MetsAJourCommandesPermises();
}

void CtrlCorrecteur::RecalculeStatistiquesPrismes()
{
    statsTotales.VideTablesPrisme();
    for (auto &[document, stats] : statsParDocument)
        stats.VideTablesPrisme();
    // The same displays as a full recount: the shown ones, and in a folder
    // the other documents' too, each also into its document's record.
    for (Affichage *affichage : affichages) {
        if (affichage == nullptr || !affichage->AAnalyse())
            continue;
        bool const compte = affichage->estAffichee
                                ? affichage->rangAffiche >= 0
                                : estMultiDocument && affichage->DonneIndexZone() != documentCourant;
        if (!compte)
            continue;
        affichage->IncrementeStatsPrisme(statsTotales);
        if (estMultiDocument)
            affichage->IncrementeStatsPrisme(statsParDocument[affichage->DonneIndexZone()]);
    }
}

bool CtrlCorrecteur::VueAPassages() const
{
    Filtre const *guillemets = Prisme::FiltreEntreGuillemets();
    bool const citations = guillemets != nullptr && prismePrincipal != nullptr &&
                           guillemets->DonneFiltrePrincipal() == prismePrincipal;
    bool const langues = prismePrincipal != nullptr && prismePrincipal == Prisme::FiltreLangues() && languesAffichees != 0;
    return citations || langues;
}

void CtrlCorrecteur::ReconstruisMarquesPrisme()
{
    if (marqueChangementDocument.load() != 0 || !VueAPassages())
        return;
    RetrouvePassages();
    SurligneIntervallesPrisme();
    passagesModifies = false;
}

bool CtrlCorrecteur::RetrouvePassages()
{
    bool const citations = prismePrincipal != Prisme::FiltreLangues();
    Filtre const *prisme = citations ? Prisme::FiltreEntreGuillemets() : Prisme::FiltreLangues();
    // The passages are found again from what the displays hold now; one
    // equal to a kept one keeps its row. Those of the prism not found again
    // are stale (their marks were edited, or their sentences re-analysed) and
    // go; the current detection is a place in a display, not a row, so
    // nothing else points at them once the highlights are redrawn.
    std::size_t const avant = detectionsMultiphrases.size();
    std::set<DetectionIntervalleMultiphrase const *> retrouves;
    struct StRetrouves {
        CtrlCorrecteur &ctrl;
        ~StRetrouves() { ctrl.passagesRetrouves = nullptr; }
    } garde{*this};
    passagesRetrouves = &retrouves;
    if (citations) {
        CalculeGuillemetsDocuments();
        for (Affichage *affichage : affichages)
            if (affichage != nullptr && affichage->EstAnalysee())
                AjouteGuillemetsAffichage(affichage, false);
    } else {
        AjoutePassagesLangue();
    }
    passagesRetrouves = nullptr;
    std::size_t const apresAjouts = detectionsMultiphrases.size();
    OubliePassagesSi([&retrouves, prisme](DetectionIntervalleMultiphrase const &passage) {
        return passage.DonneFiltreDetection() == prisme && retrouves.count(&passage) == 0;
    });
    return apresAjouts != avant || detectionsMultiphrases.size() != apresAjouts;
}

void CtrlCorrecteur::RefaisPassagesPerimes()
{
    // A passage needs both its sentences analysed: they are found again once
    // the display work has taken up every sentence.
    if (!passagesARefaire || marqueChangementDocument.load() != 0 || ResteAffichagesATraiter())
        return;
    passagesARefaire = false;
    // In another view the passages are found again when their prism is
    // chosen; the stale ones were dropped as their displays changed.
    if (!VueAPassages())
        return;
    // Nothing to redraw when the same passages are found again and none went
    // with its display since the last drawing.
    bool const retrouvesAutres = RetrouvePassages();
    if (!retrouvesAutres && !passagesModifies)
        return;
    passagesModifies = false;
    // The highlights point at the passages: they are redrawn from scratch,
    // with the displays' own marks, as a change of prism draws them.
    EffaceSurlignagesAffichages(nullptr, nullptr);
    StDrapeauSauve interne(modificationInterne, true);
    if (fenetre != nullptr)
        fenetre->ActualiseMarques(-1, -1);
    SurligneIntervallesPrisme();
    {
        ElementLDD::StAncetresIgnoresMemorises ancetres;
        for (Affichage *affichage : affichagesAffiches)
            affichage->MarqueIntervalles(Affichage::kModeMarque, nullptr, false);
    }
    if (listeAJour && fenetre != nullptr)
        fenetre->ActualiseListeDetections();
}

void CtrlCorrecteur::RappliquePrismeCourant()
{
    OublieReprisesEpargnees();
    for (Affichage *affichage : affichages)
        if (affichage->EstAnalysee())
            affichage->CalculeMotsRecherche();
    ReporteModificationEnAttente();
    RecalculeStatistiquesPrismes();
    ChangePrismeCourant(prismeCourant, false, true);
    if (fenetre != nullptr)
        fenetre->AppliqueRechercheLibre(prismeCourant != nullptr);
}

bool CtrlCorrecteur::EstAutrePrisme(Filtre const *prisme) const { return prisme != nullptr && prisme != prismeCourant; }

// ---- Check states ----

bool CtrlCorrecteur::PrismeEstCoche(IdPrisme id) { return DonneEtatCochePrisme(id) != 0; }

void CtrlCorrecteur::AjusteEtatsCochePrismes(IdPrisme id) { HarmoniseEtatsCochePrismes(FiltrePourId(id)); }

bool CtrlCorrecteur::PrismeOuDescendantCoche(IdPrisme id) const
{
    auto const trouve = etatsCochePrismes.find(id);
    if (trouve != etatsCochePrismes.end() && trouve->second != 0)
        return true;
    Filtre const *prisme = FiltrePourId(id);
    if (prisme == nullptr || !prisme->EstValide())
        return false;
    unsigned int const n = prisme->NbEnfants();
    for (unsigned int i = 0; i < n; ++i)
        if (Filtre const *enfant = prisme->EnfantALIndex(i))
            if (enfant->DonneId() != id && PrismeOuDescendantCoche(enfant->DonneId()))
                return true;
    return false;
}

// ---- Default lists and the rephrasing prisms ----

std::vector<Filtre const *> CtrlCorrecteur::DonnePrismesReformulation()
{
    std::vector<Filtre const *> prismes;
    for (Filtre const *prisme : {Prisme::FiltreReformulationReecrire(), Prisme::FiltreReformulationRetoucher(),
                                 Prisme::FiltreReformulationEpiceniser(), Prisme::FiltreReformulationModerer(),
                                 Prisme::FiltreReformulationRaccourcir()})
        if (prisme != nullptr)
            prismes.push_back(prisme);
    return prismes;
}

// ---- Languages ----

unsigned int CtrlCorrecteur::DonneLanguesPresentes() const
{
    if (estMultiDocument && statsDocumentCourant)
        return DonneEtatDocument(documentCourant) & static_cast<unsigned int>(kMasqueDeuxLangues);
    // The languages of the sentences analysed so far. The walk ends once both
    // are met: the language control asks for them each time it is measured,
    // which its layout does several times a slice.
    unsigned int langues = 0;
    for (Affichage *affichage : affichages) {
        if (affichage->EstAnalysee())
            langues |= affichage->DonneLangues() & static_cast<unsigned int>(kMasqueDeuxLangues);
        if (langues == static_cast<unsigned int>(kMasqueDeuxLangues))
            break;
    }
    return langues;
}

bool CtrlCorrecteur::ChoixLangueEstOffert() const
{
    // The user already chose languages in this correction.
    if (languesActives != kLanguesActivesInitiales || languesAAfficher != kLanguesAfficheesInitiales)
        return true;
    bool const multilingue = contextePerso != nullptr && contextePerso->DonnePrefs().DonneEstMultilingue();
    if ((DonneLanguesPresentes() & kMasqueDeuxLangues) == static_cast<unsigned int>(kMasqueDeuxLangues) && multilingue)
        return true;
    return (languesActives & kMasqueDeuxLangues) != kMasqueDeuxLangues;
}

void CtrlCorrecteur::ChangeLanguesAffichees(int32_t masque)
{
    // Only the language bits count; a mask without any language would show
    // an empty prism, and is ignored.
    masque &= kMasqueDeuxLangues | 8;
    if (masque == 0)
        return;
    StChangementPrisme changement(*this);
    languesAffichees = masque;
    if (fenetre != nullptr && fenetre->AccepteLanguesAffichees(masque))
        ChangePrismeCourant(Prisme::FiltreLangues(), false, false);
}

// ---- Pane rows ----

void CtrlCorrecteur::ChoisisEnfantPanneau(Filtre const *panneau, int ligne, bool selonLangue)
{
    if (panneau == nullptr)
        return;
    StChangementPrisme changement(*this);
    if (fenetre != nullptr && !fenetre->AccepteLignePanneau(panneau, ligne))
        return;
    Filtre const *choisi = panneau;
    if (ligne >= 0) {
        // Only the children the pane shows count: those of its language.
        eLangue const langueRangee = langueCourante != eLangue::Invalide ? langueCourante : langue;
        int rang = 0;
        unsigned int const n = panneau->NbEnfants();
        for (unsigned int i = 0; i < n; ++i) {
            Filtre const *enfant = panneau->EnfantALIndex(i);
            if (enfant == nullptr || (selonLangue && langueRangee != eLangue::Invalide && !enfant->ActifPourLangue(langueRangee)))
                continue;
            if (rang++ == ligne) {
                choisi = enfant;
                break;
            }
        }
    }
    ChangePrismeCourant(choisi, false, false);
}

void CtrlCorrecteur::ChoisisLigneCategories(int ligne, int) { ChoisisEnfantPanneau(Prisme::FiltreCategories(), ligne, true); }

void CtrlCorrecteur::ChoisisLigneTemps(int ligne, int) { ChoisisEnfantPanneau(Prisme::FiltreTemps(), ligne, false); }

// ---- Prism settings ----

void CtrlCorrecteur::AppliqueReglagePrisme(InterfaceReglage &reglage, int32_t valeur)
{
    reglage.MetsValeur(valeur);
    Affichage::NoteChangementEtats();
    std::unique_ptr<Adaptateur1> adaptateur(CreeAdaptateurPrismes());
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste(); prefs != nullptr && adaptateur != nullptr)
        prefs->EcrisAdaptateur(*adaptateur);
    ReporteModificationEnAttente();
    // The setting may change what the prism finds.
    RafraichisMarquesPourPrisme(false);
    RecalculeStatistiquesPrismes();
    ChangePrismeCourant(prismeCourant, false, true);
}

// ---- Content ----

int CtrlCorrecteur::CompteDetectionsPrisme(Filtre const *prisme) const
{
    sStats const *stats = &statsTotales;
    if (estMultiDocument && statsDocumentCourant) {
        auto const trouve = statsParDocument.find(documentCourant);
        if (trouve == statsParDocument.end())
            return 0;
        stats = &trouve->second;
    }
    if (CompteursFiltre const *compteurs = stats->compteursParFiltre.DonneValeur(prisme);
        compteurs != nullptr && compteurs->total > 0)
        return compteurs->aTraiter;
    int32_t const *n = stats->detectionsParFiltre.DonneValeur(prisme);
    return n != nullptr ? *n : 0;
}

bool CtrlCorrecteur::PrismeADuContenu(Filtre const *prisme)
{
    if (prisme == nullptr)
        return false;
    // No rephrasing has results until the rephrasing service answers.
    if (prisme->EstFiltreDeReformulation())
        return false;
    return prisme->AfficheChiffres() && CompteDetectionsPrisme(prisme) > 0;
}
