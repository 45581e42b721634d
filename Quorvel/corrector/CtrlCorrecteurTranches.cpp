// The display work in time slices: the engine's threads hand each analysed
// sentence to its display and wake the worker; the GUI thread takes the
// displays up in text order, a slice at a time, and lets the engine's
// incremental computations follow no further than the displays taken up.

#include <algorithm>

#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "libparlance/prisms/Filtre.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/types/Phrase.h"

void CtrlCorrecteur::FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat)
{
    // Engine thread: only the display's lock and the worker's are touched.
    if (phrase == nullptr)
        return;
    if (auto *affichage = static_cast<Affichage *>(phrase->DonneInfo()))
        affichage->PrendsAnalyse(resultat);
    travailleurAfficheur.Lance();
}

void CtrlCorrecteur::ExecuteTravailAfficheur()
{
    ++nbExecutionsTravail;
    if (occupay || EditionNonEcrite()) {
        travailleurAfficheur.MarqueEnAttente();
        return;
    }
    if (fenetreMasquee || infobulleVerrouillee || analyseSuspendue || ecritureEnCours ||
        !ActualiseStatistiquesLangues()) {
        travailleurAfficheur.Relance(true);
        return;
    }
    bool const fini = TraiteAffichagesEnAttente();
    ActualiseApresTranche();
    if (!fini) {
        travailleurAfficheur.Relance(false);
        return;
    }
    if (ResteAffichagesATraiter())
        return;
    TermineTravailAffichage();
}

bool CtrlCorrecteur::ActualiseStatistiquesLangues()
{
    if (ctrlCorr == nullptr)
        return true;
    // A text without sentence has no language to wait for.
    if (affichages.EstVide())
        return true;
    // The main language is known once the engine measured the text; an
    // analysis that ended without measuring anything has none to wait for.
    // Once it is known, the shares, the languages present and the documents'
    // language bits follow each tick.
    // The end is read first: the engine measures before its last sentence is
    // done, so an analysis seen ended has measured whatever it could. Read
    // after the language, it could end in between and the displays went on
    // with no main language (and no passages in the other one).
    bool const terminee = ctrlCorr->AnalyseEstTerminee();
    return MetsAJourLanguesTexte() || terminee;
}

void CtrlCorrecteur::ActualiseApresTranche()
{
    MetsAJourCommandesPermises();
    ActualiseCompteursEtListeApresTranche();
    indicesLisibiliteACalculer = true;
    if (sectionIndicesLisibilite != nullptr)
        sectionIndicesLisibilite->MarqueChangeRecursivement();
    if (ctrlCorr != nullptr)
        ctrlCorr->AjusteNbDeFilsSelonRetard(nbAffichagesTraites);
    if (!alerteVigimelAffichee || !EstVerificationCourriel() || fenetre == nullptr)
        return;
    // Recomputed after every slice: an e-mail whose alerts were fixed loses
    // its warning instead of keeping the last one shown.
    UniChaine const texte = TexteEtatVerificationCourriel();
    if (texte == texteEtatVigimel)
        return;
    texteEtatVigimel = texte;
    fenetre->MetsTexteEtat(texte);
}

bool CtrlCorrecteur::TraiteAffichagesEnAttente()
{
    uint64_t const n = affichages.Taille();
    int64_t position = curseurAffichages.position;
    if (position <= 0 || static_cast<uint64_t>(position) > n || affichages[static_cast<uint64_t>(position - 1)] == nullptr) {
        RefaisPassagesPerimes();
        return true;
    }
    auto const maintenant = [this] { return horloge ? horloge() : DonneTempsAbsoluEnSoixantiemesDeSeconde(); };
    uint64_t const debut = maintenant();
    uint64_t fin = debut;
    ++nbTranches;
    affichagesModifies.clear();
    bool reponse = true;
    Affichage *affichage = affichages[static_cast<uint64_t>(position - 1)];
    for (;;) {
        int const etat = affichage->PrendsAnalyseOuSignale([this] { travailleurAfficheur.Desarme(); });
        if (etat < 0) {
            // Not analysed yet: its delivery posts the next slice.
            reponse = true;
            break;
        }
        // A display spared remaking its detections after a write-back; one
        // delivered anew since is taken up all the same.
        bool const epargnee = !reprisesEpargnees.empty() && reprisesEpargnees.erase(affichage) != 0 &&
                              etat == Affichage::kAReprendre;
        if (etat != Affichage::kRienAPrendre) {
            uint32_t const langues = affichage->DonnePhrase() != nullptr ? affichage->DonnePhrase()->DonneLangues() : 0;
            if (langues == 0 || (langues & static_cast<uint32_t>(languesAffichees)) != 0 ||
                (affichage->DonneEtats() & Affichage::kAfficheToujours) != 0) {
                if (epargnee)
                    TraiteRepriseEpargnee(affichage);
                else
                    TraiteAffichage(affichage, etat == Affichage::kAnalyseLivree);
                EffectueTravailIncremental();
            }
        }
        ++nbAffichagesTraites;
        if (static_cast<uint64_t>(position) >= n) {
            curseurAffichages.position = static_cast<int64_t>(n) + 1;
            // Every display was reached: none is left to spare.
            reprisesEpargnees.clear();
            reponse = true;
            break;
        }
        ++position;
        curseurAffichages.position = position;
        affichage = affichages[static_cast<uint64_t>(position - 1)];
        fin = maintenant();
        if (fin - debut >= static_cast<uint64_t>(BudgetTrancheAnalyse())) {
            reponse = false;
            break;
        }
    }
    fin = maintenant();
    trancheLaPlusLongue = std::max(trancheLaPlusLongue, fin - debut);
    RafraichisAffichagesModifies();
    RefaisPassagesPerimes();
    return reponse;
}

void CtrlCorrecteur::EffectueTravailIncremental()
{
    if (conteneurTexte == nullptr)
        return;
    int64_t const limite = nbAffichagesTraites;
    auto const accepte = [limite](Phrase const *phrase) {
        return static_cast<int64_t>(phrase->DonneRang()) <= limite;
    };
    while (conteneurTexte->EffectueTravailIncrementalSurUnePhrase(accepte)) {
    }
}

void CtrlCorrecteur::RedemarreTravailAffichage(bool lancer)
{
    travailleurAfficheur.Desarme();
    curseurAffichages.position = 0;
    curseurAffichages.position = 1;
    nbAffichagesTraites = 0;
    analyseTerminee = false;
    DebuteTempsPourProfilage(10);
    if (lancer)
        travailleurAfficheur.Lance();
}

void CtrlCorrecteur::TermineTravailAffichage()
{
    travailleurAfficheur.Desarme();
    reprisesEpargnees.clear();
    curseurAffichages.position = static_cast<int64_t>(affichages.Taille()) + 1;
    nbAffichagesTraites = static_cast<int32_t>(affichages.Taille());
    analyseTerminee = true;
    VerifieHistoriqueApresReconstruction();
}

bool CtrlCorrecteur::ResteAffichagesATraiter() const
{
    int64_t const position = curseurAffichages.position;
    return !affichages.EstVide() && position >= 1 && static_cast<uint64_t>(position) <= affichages.Taille() &&
           affichages[static_cast<uint64_t>(position - 1)] != nullptr;
}

void CtrlCorrecteur::TraiteAffichage(Affichage *affichage, bool nouvelleAnalyse)
{
    if (affichage == nullptr)
        return;
    int const etat = nouvelleAnalyse ? Affichage::kAnalyseLivree : Affichage::kAReprendre;
    // A sentence analysed (again, after an edit) may have moved, added or
    // removed quotation marks and language passages, in it or across it. In
    // a view of the passages they are found again once the display work is
    // done; elsewhere the ones it holds go now (their tokens may no longer be
    // the marks), and the others are checked when their prism is chosen.
    if (nouvelleAnalyse && VueAPassages())
        passagesARefaire = true;
    else if (nouvelleAnalyse && affichage->AAnalyse())
        OubliePassagesDe(affichage);
    else if (APassageDans(affichage))
        passagesARefaire = true;
    if (affichage->estAffichee) {
        // Shown already: its counts change by the difference.
        sStats avant;
        affichage->IncrementeStats(avant, true);
        affichage->TraiteAnalyseRecue(etat);
        // Taking the analysis up drew the shown display's text states and
        // underlines already; drawing them again changed nothing.
        if ((affichage->DonneEtats() & Affichage::kEnDestruction) != 0)
            RafraichisAffichageAffiche(affichage);
        else if (affichage != DonneAffichageCourant())
            RendsPremiereDetectionCourante(affichage);
        sStats apres;
        affichage->IncrementeStats(apres, true);
        if (estMultiDocument)
            sStats::AppliqueDifferenceDouble(avant, apres, statsTotales,
                                             statsParDocument[affichage->DonneIndexZone()]);
        else
            sStats::AppliqueDifference(avant, apres, statsTotales);
    } else if (estMultiDocument && affichage->DonneIndexZone() != documentCourant) {
        // Another document's sentence: counted for its document, shown when
        // that document becomes current.
        // What its earlier analysis counted goes (none before its first).
        sStats avant;
        if (affichage->AAnalyse())
            affichage->IncrementeStats(avant, true);
        affichage->TraiteAnalyseRecue(etat);
        sStats apres;
        affichage->IncrementeStats(apres, true);
        sStats::AppliqueDifferenceDouble(avant, apres, statsTotales, statsParDocument[affichage->DonneIndexZone()]);
    } else {
        affichage->TraiteAnalyseRecue(etat);
        AjouteAffichageAnalyse(affichage, false, true);
    }
    affichagesModifies.insert(affichage);
}

void CtrlCorrecteur::TraiteRepriseEpargnee(Affichage *affichage)
{
    // TraiteAffichage for a shown display taken up again from the analysis
    // it holds, less one step: its detections are not made again from that
    // same analysis (ReconstruisApresFusion says why they would come out the
    // same), so its counts do not change either. Its text states and
    // underlines are drawn again where it stands now, as taking it up does.
    // One that left the window, is going or lends its analysis since is
    // taken up in full.
    if (!affichage->estAffichee || (affichage->DonneEtats() & Affichage::kEnDestruction) != 0 ||
        !affichage->AAnalyse() || affichage->AnalyseEmpruntee()) {
        TraiteAffichage(affichage, false);
        return;
    }
    if (APassageDans(affichage))
        passagesARefaire = true;
    affichage->NoteChangementAnalyse();
    affichage->AppliqueEtatsTexte();
    affichage->RafraichisSoulignes();
    if (affichage != DonneAffichageCourant())
        RendsPremiereDetectionCourante(affichage);
    affichagesModifies.insert(affichage);
}

void CtrlCorrecteur::OublieReprisesEpargnees()
{
    // Every user edit comes here; clearing a set clears all its buckets,
    // as many as it once held displays, even when it holds none.
    if (!reprisesEpargnees.empty())
        reprisesEpargnees.clear();
}

void CtrlCorrecteur::RafraichisAffichagesModifies()
{
    for (Affichage *affichage : affichagesModifies)
        if (affichage->estAffichee)
            affichage->RafraichisSoulignes();
    affichagesModifies.clear();
}

// ---- Sentence displays ----

void CtrlCorrecteur::PositionneApresDernier(Affichage *affichage)
{
    Affichage *dernier = DonneDernierAffichage();
    affichage->CalculeRC(dernier);
    int const debut = dernier == nullptr ? 0
                                         : dernier->DonneDebutDansTexte() + dernier->DonneLongueurTexte() +
                                               dernier->DonneNbRCFinaux();
    affichage->MetsDebutBloc(debut);
}

void CtrlCorrecteur::AjouteAffichageAnalyse(Affichage *affichage, bool garderSelection, bool redessiner)
{
    // The display joins the shown list at its end, among those the pending
    // move covers.
    AppliqueDecalageEnAttente();
    PositionneApresDernier(affichage);
    affichage->rangAffiche = static_cast<int>(affichagesAffiches.Taille());
    affichagesAffiches.Ajoute(affichage);
    if (affichagesAffiches.Taille() == 1 && curseurAffichageCourant.position == 0)
        curseurAffichageCourant.position = 1;
    {
        StDrapeauSauve interne(modificationInterne, true);
        affichage->AfficheTexte(false);
    }
    affichage->estAffichee = true;
    Affichage::NoteChangementPositions();
    if (garderSelection)
        return;
    affichage->IncrementeStats(statsTotales, true);
    if (estMultiDocument)
        affichage->IncrementeStats(statsParDocument[affichage->DonneIndexZone()], true);
    if (redessiner)
        affichage->RafraichisSoulignes();
    RendsPremiereDetectionCourante(affichage);
}

void CtrlCorrecteur::AffichageAnalyseDeNouveau(Affichage *affichage, bool notifier, bool garderSelection,
                                               bool redessiner)
{
    if (notifier && ctrlCorr != nullptr)
        ctrlCorr->NotifieDetectionTraitee(affichage->rang, false, 0);
    affichagesEnMiseAJour.insert(affichage);
    if (affichage->estAffichee)
        RafraichisAffichageAffiche(affichage);
    else
        AjouteAffichageAnalyse(affichage, garderSelection, redessiner);
    affichagesEnMiseAJour.erase(affichage);
}

void CtrlCorrecteur::RafraichisAffichageAffiche(Affichage *affichage)
{
    {
        StDrapeauSauve interne(modificationInterne, true);
        affichage->AppliqueEtatsTexte();
        affichage->RafraichisSoulignes();
    }
    if (affichage != DonneAffichageCourant())
        RendsPremiereDetectionCourante(affichage);
}

void CtrlCorrecteur::RendsPremiereDetectionCourante(Affichage *affichage)
{
    Filtre const *principal = prismePrincipal != nullptr ? prismePrincipal->DonneFiltrePrincipal() : nullptr;
    if (affichage == nullptr || principal == nullptr || !principal->ModeCorrectionOuRegroupements())
        return;
    // The user's own choice is never taken away.
    if (elementCourant >= 0 || elementSelectionneListe != nullptr || changementListe)
        return;
    if (!affichage->EstAnalysee() || affichage->rangAffiche < 0)
        return;
    bool aDetection = false;
    for (auto const &jeton : affichage->DonneJetons())
        if (jeton != nullptr && !jeton->DonneDetections().empty()) {
            aDetection = true;
            break;
        }
    if (!aDetection)
        return;
    AvanceAffichageCourant(affichage->rangAffiche + 1);
    elementCourant = 0;
    if (surSelectionneDetection)
        surSelectionneDetection(0);
    if (!focusDonneAuTexte && fenetre != nullptr) {
        focusDonneAuTexte = true;
        fenetre->DonneFocusTexte();
    }
}

void CtrlCorrecteur::AppliqueMarquesEnAttente()
{
    int const longueur = fenetre != nullptr ? fenetre->DonneLongueurTexte() : 0;
    for (MarqueEnAttente const &marque : marquesEnAttente) {
        if (longueur <= 0)
            continue;
        int const debut = std::clamp(marque.debut, 0, longueur);
        int const fin = std::clamp(marque.fin, 0, longueur);
        if (marque.avecSouligne) {
            if (marque.souligne == nullptr)
                continue;
            StDrapeauSauve interne(modificationInterne, true);
            fenetre->DeplaceSouligne(marque.souligne, debut, fin);
        } else {
            fenetre->AjouteSurlignement(debut, fin, marque.couleur, OptionsSurlignage{}, nullptr);
        }
    }
    marquesEnAttente.clear();
}

void CtrlCorrecteur::EffectueRedessinsEnAttente()
{
    // A pair that no longer names shown displays is not kept for next time.
    std::set<std::pair<int32_t, int32_t>> const copie = std::move(redessinsEnAttente);
    redessinsEnAttente.clear();
    StDrapeauSauve redessin(redessinEnCours, true);
    for (auto const &[premier, dernier] : copie)
        RedessineAffichages(premier, dernier);
}

void CtrlCorrecteur::ChangeAttributTexte(int debut, int longueur, int attribut)
{
    if (fenetre == nullptr || debut < 0 || longueur < 0)
        return;
    if (static_cast<int64_t>(debut) + longueur > fenetre->DonneLongueurTexte())
        return;
    StDrapeauSauve interne(modificationInterne, true);
    fenetre->ChangeAttributTexte(debut, longueur, attribut);
}

void CtrlCorrecteur::RedessineAffichages(int premier, int dernier)
{
    uint64_t const n = affichagesAffiches.Taille();
    if (n == 0 && premier < 0 && dernier < 0)
        return;
    uint64_t const de = premier < 0 ? 0 : static_cast<uint64_t>(premier);
    uint64_t const a = dernier < 0 ? (n == 0 ? 0 : n - 1) : static_cast<uint64_t>(dernier);
    if (de >= n || a >= n)
        nbk::exceptions::LanceIndexHorsBorne(std::max(de, a), 0, n == 0 ? 0 : n - 1);
    StDrapeauSauve interne(modificationInterne, true);
    for (uint64_t i = de; i <= a; ++i)
        affichagesAffiches[i]->RafraichisSoulignes();
    if (premier < 0 && dernier < 0 && fenetre != nullptr && !listeAJour)
        fenetre->ActualiseListeDetections();
}

void CtrlCorrecteur::RafraichisTousLesAffichages()
{
    OublieReprisesEpargnees();
    StDrapeauSauve interne(modificationInterne, true);
    for (Affichage *affichage : affichagesAffiches) {
        affichage->ActualiseEtatsSoulignes();
        affichage->RafraichisSoulignes();
    }
    if (miseAJourGroupee && fenetre != nullptr)
        fenetre->TermineMiseAJourGroupee();
}

void CtrlCorrecteur::ActualiseApresChangementStats()
{
    if (fenetre == nullptr)
        return;
    {
        // The depth comes back down whatever the refresh throws.
        struct StNiveau {
            StNiveau() { ++niveauActualisationStats; }
            ~StNiveau() { --niveauActualisationStats; }
            StNiveau(StNiveau const &) = delete;
            StNiveau &operator=(StNiveau const &) = delete;
        } niveau;
        ActualiseTextesStatistiques(miseAJourGroupee);
    }
    if (niveauActualisationStats == 0 && miseAJourGroupee)
        fenetre->DemandeMiseAJourDifferee();
    bool const sauve = listeAJour;
    listeAJour = false;
    listeAJour = sauve;
    if (sauve)
        fenetre->ActualiseListeDetections();
}

void CtrlCorrecteur::RazStatistiques()
{
    statsTotales.Vide();
    for (auto &[document, stats] : statsParDocument)
        stats.Vide();
}

void CtrlCorrecteur::RecalculeStatistiques()
{
    RazStatistiques();
    // Every display that holds an analysis counts, a reprise or a new
    // analysis waiting or not: the display work then changes the totals by
    // the difference between what it held and what it takes up.
    for (Affichage *affichage : affichagesAffiches)
        if (affichage->AAnalyse()) {
            affichage->IncrementeStats(statsTotales, true);
            if (estMultiDocument)
                affichage->IncrementeStats(statsParDocument[affichage->DonneIndexZone()], true);
        }
    // The other documents of a folder are counted too, each in its record.
    if (estMultiDocument)
        for (Affichage *affichage : affichages)
            if (affichage != nullptr && !affichage->estAffichee && affichage->DonneIndexZone() != documentCourant &&
                affichage->AAnalyse()) {
                affichage->IncrementeStats(statsTotales, true);
                affichage->IncrementeStats(statsParDocument[affichage->DonneIndexZone()], true);
            }
}

void CtrlCorrecteur::ReconstruisTexteFenetre()
{
    if (fenetre == nullptr)
        return;
    StDrapeauSauve interne(modificationInterne, true);
    StMisesAJourTexteSuspendues suspendues(*this);
    fenetre->SupprimeTexte(0, -1);
    Affichage *precedent = nullptr;
    for (Affichage *affichage : affichagesAffiches) {
        affichage->CalculeRC(precedent);
        affichage->MetsDebutBloc(precedent == nullptr ? 0
                                                      : precedent->DonneDebutDansTexte() +
                                                            precedent->DonneLongueurTexte() +
                                                            precedent->DonneNbRCFinaux());
        affichage->AfficheTexte(false);
        precedent = affichage;
    }
}
