// The corrector's undoable operations: one run carries out the operation's
// kind on its sentence display and turns the kind into the opposite one, so
// that the window's undo and redo are the same call. The counts of the
// display follow each run through a difference of its contribution.

#include <algorithm>
#include <exception>
#include <new>
#include <set>
#include <utility>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/AlertesMasquees.h"
#include "Quorvel/corrector/IFenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/types/IdMot.h"

// ---- The statistics guard ----

StMiseAJourStatsAffichage::StMiseAJourStatsAffichage(CtrlCorrecteur &c, Affichage *a, bool rafraichir)
    : ctrl(c), affichage(a), rafraichirApres(rafraichir)
{
    if (affichage == nullptr || !ctrl.affichagesEnMiseAJour.insert(affichage).second)
        return;
    inscrit = true;
    actif = true;
    if (affichage->AAnalyse())
        affichage->IncrementeStats(avant, true);
}

StMiseAJourStatsAffichage::~StMiseAJourStatsAffichage()
{
    if (!inscrit)
        return;
    // An inactive guard no longer reads its display: the run may have had
    // it replaced.
    if (actif && ctrl.affichagesEnMiseAJour.count(affichage) != 0) {
        try {
            sStats apres;
            if (affichage->AAnalyse())
                affichage->IncrementeStats(apres, true);
            if (ctrl.estMultiDocument)
                sStats::AppliqueDifferenceDouble(avant, apres, ctrl.statsTotales,
                                                 ctrl.statsParDocument[affichage->DonneNoDocument()]);
            else
                sStats::AppliqueDifference(avant, apres, ctrl.statsTotales);
            if (rafraichirApres)
                ctrl.ActualiseApresChangementStats();
        } catch (...) {
            // A destructor must not throw; the next recount mends the totals.
        }
    }
    ctrl.affichagesEnMiseAJour.erase(affichage);
}

// ---- The operation ----

OperationUndoCorrecteur::OperationUndoCorrecteur(CtrlCorrecteur *c, Cibles groupe, eCommandesCorrecteur g, int p)
    : ctrl(c), cibles(std::move(groupe)), genre(g), portee(p)
{
    for (Affichage::ElementCommande const &cible : cibles)
        if (cible.element != nullptr) {
            auto const *occurrence = dynamic_cast<OccVariante const *>(cible.element);
            reperages.push_back({cible.element->DonneAffichage(), cible.element->DonnePosition(),
                                 cible.element->DonneFiltreDetection(), cible.groupe,
                                 occurrence != nullptr ? occurrence->DonneVariante() : nullptr});
        }
    // The chosen target: in a folder, the first one of the shown document.
    Affichage::ElementCommande const *choisie = nullptr;
    for (Affichage::ElementCommande const &cible : cibles) {
        if (cible.element == nullptr)
            continue;
        if (choisie == nullptr)
            choisie = &cible;
        Affichage *a = cible.element->DonneAffichage();
        if (ctrl != nullptr && ctrl->estMultiDocument && a != nullptr &&
            a->DonneNoDocument() == ctrl->documentCourant) {
            choisie = &cible;
            break;
        }
        if (ctrl == nullptr || !ctrl->estMultiDocument)
            break;
    }
    if (choisie != nullptr) {
        affichage = choisie->element->DonneAffichage();
        position = choisie->element->DonnePosition();
        reformulation = choisie->element->EstElementReformulation();
        if (reformulation) {
            NoteReformulation(choisie->element);
            // A rephrasing is found again by its record: the sentence
            // displays it spans are rebuilt by the re-read that follows the
            // write, and must not be kept.
            reperages.clear();
            affichage = nullptr;
        }
    }
}

OperationUndoCorrecteur::~OperationUndoCorrecteur()
{
    if (enregistree && ctrl != nullptr)
        ctrl->operationsEnregistrees.erase(this);
}

void OperationUndoCorrecteur::Enregistre()
{
    if (ctrl == nullptr || enregistree)
        return;
    ctrl->operationsEnregistrees.insert(this);
    enregistree = true;
}

bool OperationUndoCorrecteur::Repointe(Affichage const *ancien, Affichage *nouveau)
{
    if (ancien == nullptr || nouveau == nullptr)
        return false;
    // The old display's elements go with it; their prisms stay.
    for (Affichage::ElementCommande const &cible : cibles)
        if (auto const *d = dynamic_cast<Detection const *>(cible.element);
            d != nullptr && d->DonneAffichage() == ancien &&
            std::find(filtresCibles.begin(), filtresCibles.end(), d->DonneFiltreDetection()) == filtresCibles.end())
            filtresCibles.push_back(d->DonneFiltreDetection());
    std::erase_if(cibles, [ancien](Affichage::ElementCommande const &cible) {
        return cible.element != nullptr && cible.element->DonneAffichage() == ancien;
    });
    for (Reperage &r : reperages)
        if (r.affichage == ancien)
            r.affichage = nouveau;
    if (affichage != ancien)
        return true;
    affichage = nouveau;
    if (reformulation || (genre != cmdCorriger && genre != cmdRetablir))
        return true;
    // A correction's next run reads the first spelling from the analysis it
    // was made on; the new analysis does not have it.
    analyseRemplacee = true;
    return ecriture.has_value();
}

void OperationUndoCorrecteur::NoteEcriture(UniChaine const &avant, UniChaine const &apres)
{
    int const la = avant.Longueur();
    int const lb = apres.Longueur();
    int debut = 0;
    while (debut < la && debut < lb && avant[debut] == apres[debut])
        ++debut;
    int fin = 0;
    while (fin < la - debut && fin < lb - debut && avant[la - 1 - fin] == apres[lb - 1 - fin])
        ++fin;
    if (debut == la && debut == lb) {
        // Only the analysis's marks changed: a re-analysis would not follow.
        ecriture.reset();
        return;
    }
    ecriture = Ecriture{debut, apres.SousChaine(debut, lb - fin - debut), avant.SousChaine(debut, la - fin - debut)};
}

bool OperationUndoCorrecteur::RecrisDepuisEcriture(int *code, std::vector<DAlerteInfo> *erreurs)
{
    if (!ecriture || affichage == nullptr || ctrl == nullptr)
        return false;
    UniChaine const actuel = affichage->DonneTexteAffiche();
    int const debut = ecriture->debut;
    int const fin = debut + ecriture->ecrit.Longueur();
    // The sentence must still hold what the operation wrote, where it wrote it.
    if (debut < 0 || fin > actuel.Longueur() || actuel.SousChaine(debut, fin - debut).Texte() != ecriture->ecrit.Texte())
        return false;
    if (!affichage->RemplaceTexteAffiche(debut, fin, ecriture->remplace, portee != kPorteeUnCas, code, erreurs))
        return false;
    std::swap(ecriture->ecrit, ecriture->remplace);
    affichage->MarqueLignesEcrites(position, filtresCibles, genre == cmdCorriger, portee != kPorteeUnCas);
    ctrl->relectureApresLot = true;
    return true;
}

eCommandesCorrecteur OperationUndoCorrecteur::GenreOppose(eCommandesCorrecteur g, bool estReformulation)
{
    switch (static_cast<uint64_t>(g)) {
    case cmdCorriger:
        return cmdRetablir;
    case cmdRetablir:
        return estReformulation ? cmdRemplacer : cmdCorriger;
    case cmdIgnorer:
        return cmdReactiver;
    case cmdReactiver:
        return cmdIgnorer;
    case cmdTaire:
        return cmdReactiverMotsTus;
    case cmdReactiverMotsTus:
        return cmdTaire;
    case cmdRemplacer:
        return estReformulation ? cmdRetablir : cmdRemplacer;
    default:
        return g;
    }
}

UniChaine OperationUndoCorrecteur::VerbeGenre(eCommandesCorrecteur g)
{
    switch (static_cast<uint64_t>(g)) {
    case cmdCorriger:
        return UniChaine(TraduisTexteQuorvel("Corriger"));
    case cmdRetablir:
        return UniChaine(TraduisTexteQuorvel("Rétablir"));
    case cmdIgnorer:
        return UniChaine(TraduisTexteQuorvel("Ignorer"));
    case cmdTaire:
        return UniChaine(TraduisTexteQuorvel("Taire"));
    case cmdReactiver:
    case cmdReactiverMotsTus:
        return UniChaine(TraduisTexteQuorvel("Réactiver"));
    case cmdRemplacer:
        return UniChaine(TraduisTexteQuorvel("Remplacer"));
    default:
        return {};
    }
}

UniChaine OperationUndoCorrecteur::CoupeMot(UniChaine const &mot, int maximum)
{
    if (maximum < 1 || mot.Longueur() <= maximum)
        return mot;
    int garde = maximum - 1;
    // A high surrogate as the last kept unit would be half a character.
    if (garde > 0 && mot[garde - 1] >= 0xD800 && mot[garde - 1] <= 0xDBFF)
        --garde;
    return mot.SousChaine(0, garde) + UniChaine(u"\u2026");
}

void OperationUndoCorrecteur::ComposeLibelle()
{
    libelle = VerbeGenre(genre);
    if (affichage == nullptr)
        return;
    UniChaine mot;
    for (Affichage::ElementCommande const &cible : cibles) {
        if (cible.element == nullptr || cible.element->DonneAffichage() != affichage ||
            cible.element->DonnePosition() != position)
            continue;
        int premier = 0;
        int dernier = 0;
        cible.element->DonneBornes(premier, dernier);
        mot = affichage->DonneTexteJetons(premier, dernier);
        break;
    }
    libelle += UniChaine(u" ") + FormateTexteQuorvel("«\u00a0{1}\u00a0»", CoupeMot(mot, 30));
}

bool OperationUndoCorrecteur::Applique(int *code, std::vector<DAlerteInfo> *erreurs)
{
    if (ctrl == nullptr)
        return false;
    CtrlCorrecteur::StDrapeauSauve groupee(ctrl->miseAJourGroupee, false);
    StMiseAJourStatsAffichage garde(*ctrl, affichage, false);
    bool reussi = false;
    try {
        switch (static_cast<uint64_t>(genre)) {
        case cmdCorriger:
        case cmdRetablir:
            if (reformulation) {
                reussi = RemplaceReformulation(erreurs);
                garde.Desactive();
                break;
            }
            if (analyseRemplacee) {
                // The display is counted anew when its sentence is read
                // again, at the end of the command.
                reussi = RecrisDepuisEcriture(code, erreurs);
                garde.Desactive();
                break;
            }
            {
                UniChaine const avant = affichage != nullptr ? affichage->DonneTexteAffiche() : UniChaine();
                reussi = affichage != nullptr &&
                         affichage->AppliqueCorrection(position, genre == cmdCorriger, portee != kPorteeUnCas,
                                                       cibles, code, erreurs);
                if (!reussi)
                    garde.Desactive();
                else
                    NoteEcriture(avant, affichage->DonneTexteAffiche());
            }
            break;
        case cmdIgnorer:
        case cmdReactiver:
            if (reformulation) {
                // Only a difference is ignored: a whole-proposal apply then
                // leaves it as it is.
                reussi = ctrl->reformulation != nullptr && differenceReformulation.has_value() &&
                         ctrl->reformulation->IgnoreDifference(recordReformulation, *differenceReformulation,
                                                               genre == cmdIgnorer);
                garde.Desactive();
                break;
            }
            if (affichage != nullptr)
                affichage->MetsEtatIgnoreDetections(position, genre == cmdIgnorer, cibles);
            // A variant set's state is kept with the document.
            for (Affichage::ElementCommande const &cible : cibles)
                if (CtrlCorrecteur::DonneJeuDeLElement(cible.element) != nullptr)
                    ctrl->ignoreesModifiees = true;
            reussi = true;
            break;
        case cmdTaire:
        case cmdReactiverMotsTus:
            // Every count is rebuilt from zero.
            garde.Desactive();
            reussi = ctrl->TaisOuReactiveMots(affichage, position, genre == cmdTaire);
            break;
        case cmdRemplacer:
            reussi = reformulation && RemplaceReformulation(erreurs);
            garde.Desactive();
            break;
        default:
            reussi = true;
            break;
        }
    } catch (std::bad_alloc const &) {
        throw;
    } catch (...) {
        return false;
    }
    if (reussi)
        genre = GenreOppose(genre, reformulation);
    return reussi;
}

bool OperationUndoCorrecteur::PorteSur(Affichage const *a) const
{
    if (a == nullptr)
        return false;
    if (affichage == a)
        return true;
    return std::any_of(reperages.begin(), reperages.end(), [a](Reperage const &r) { return r.affichage == a; });
}

bool OperationUndoCorrecteur::PorteSur(ElementLDD const *e) const
{
    if (e == nullptr)
        return false;
    return std::any_of(cibles.begin(), cibles.end(),
                       [e](Affichage::ElementCommande const &c) { return c.element == e; });
}

void OperationUndoCorrecteur::RetrouveCibles()
{
    // Element pointers are never kept from one run to the next: a new
    // analysis of the sentence deletes its detections and makes new ones.
    cibles.clear();
    for (Reperage const &r : reperages) {
        if (r.affichage == nullptr)
            continue;
        if (r.variante != nullptr) {
            // A variant occurrence is the display's own, kept across analyses
            // while the sentence still writes that variant there.
            for (OccVariante *o : r.affichage->DonneOccurrencesVariantesActuelles())
                if (o != nullptr && o->DonnePremierJeton() == r.position && o->DonneVariante() == r.variante) {
                    cibles.push_back({o, r.groupe});
                    break;
                }
            continue;
        }
        Detection *trouvee = nullptr;
        auto const cherche = [&](auto const &liste) {
            for (Detection *d : liste)
                if (trouvee == nullptr && d != nullptr && d->DonnePosition() == r.position &&
                    d->DonneFiltreDetection() == r.filtre)
                    trouvee = d;
        };
        // Word detections live with their token's record, the others in the
        // display's lists.
        if (AffichageJeton const *record = r.affichage->DonneAffichageJeton(r.position))
            cherche(record->DonneDetections());
        cherche(r.affichage->DonneDetectionsPrisme());
        cherche(r.affichage->DonneDetectionsStyle());
        cherche(r.affichage->DonneDetectionsVigimel());
        if (trouvee != nullptr)
            cibles.push_back({trouvee, r.groupe});
    }
}

bool OperationUndoCorrecteur::Execute()
{
    if (ctrl == nullptr)
        return false;
    RetrouveCibles();
    bool reussi = false;
    {
        CtrlCorrecteur::StDrapeauSauve execution(ctrl->executionUndoEnCours, true);
        StMiseAJourStatsAffichage garde(*ctrl, affichage, true);
        // Silencing recounts every display from zero itself.
        bool const recompteTout = genre == cmdTaire || genre == cmdReactiverMotsTus;
        reussi = Applique(nullptr, nullptr);
        if (!reussi || recompteTout)
            garde.Desactive();
    }
    ctrl->RafraichisRepetitionsModifiees();
    ctrl->portayDerniereOperation = portee;
    // The text did not change as the history says: the history goes, once
    // the undo stack is out of this call.
    if (!reussi)
        ctrl->historiqueUndoAVider = true;
    return reussi;
}

// ---- The controller's side ----

Affichage *CtrlCorrecteur::DonneRemplacant(Affichage const *ancien) const
{
    if (ancien == nullptr)
        return nullptr;
    std::u16string const texte = ancien->DonneTexteAffiche().Texte();
    for (Affichage *a : affichages)
        if (a != ancien && a->DonnePhrase() != ancien->DonnePhrase() &&
            a->DonneNoDocument() == ancien->DonneNoDocument() && a->DonneIndexZone() == ancien->DonneIndexZone() &&
            a->DonneDebutPhDsTexteur() == ancien->DonneDebutPhDsTexteur() &&
            (a->DonneTexteAffiche().Texte() == texte ||
             (a->DonnePhrase() != nullptr && ancien->DonnePhrase() != nullptr &&
              a->DonnePhrase()->DonneTexteTexteur() == ancien->DonnePhrase()->DonneTexteTexteur())))
            return a;
    return nullptr;
}

std::set<OperationUndoCorrecteur const *> CtrlCorrecteur::RepointeOperations(Affichage *ancien, Affichage *nouveau)
{
    std::set<OperationUndoCorrecteur const *> perdues;
    for (OperationUndoCorrecteur *operation : operationsEnregistrees)
        if (!operation->Repointe(ancien, nouveau))
            perdues.insert(operation);
    std::erase_if(elementsTouchays,
                  [ancien](ElementLDD const *element) { return element != nullptr && element->DonneAffichage() == ancien; });
    return perdues;
}

void CtrlCorrecteur::TermineAnnulation()
{
    if (historiqueUndoAVider) {
        historiqueUndoAVider = false;
        VideHistoriqueUndo();
    }
    VerifieSynchronisationTexte(portayDerniereOperation);
    TermineGroupeDeChangements(kOrigineMenus, true, portayDerniereOperation != kPorteeUnCas, false);
}

bool CtrlCorrecteur::InterromptsTraitement()
{
    // Escape in a rephrasing prism stops asking; the answers on their way
    // still arrive.
    if (reformulation != nullptr && EstPrismeReformulation())
        reformulation->Interromps();
    if (occupay) {
        annulationDemandee = true;
        return true;
    }
    ReporteModificationEnAttente();
    ArreteAnalyse();
    return true;
}

void CtrlCorrecteur::RafraichisRepetitionsModifiees()
{
    std::set<Affichage *> const modifiees = std::move(affichagesRepetitionsModifiees);
    affichagesRepetitionsModifiees.clear();
    for (Affichage *affichage : modifiees) {
        if (affichage == nullptr || !affichage->estAffichee)
            continue;
        affichage->ActualiseEtatsSoulignes();
        affichage->RafraichisSoulignes();
    }
}

void CtrlCorrecteur::VerifieSynchronisationTexte(int)
{
    // A write that the document refused because its text moved leaves the
    // corrector behind the document: it reads the document again.
    if (derniereEcritureDecalee && !occupay) {
        derniereEcritureDecalee = false;
        relectureApresLot = false;
        ResynchroniseAffichages(4);
    }
    // The batch wrote its replacements into the document itself: the engine
    // takes the document's new text, as after an edit typed by the user.
    if (relectureApresLot && !occupay) {
        relectureApresLot = false;
        ResynchroniseAffichages(0x68);
        if (GestionnaireDeCorrecteurs *gestionnaire = GestionnaireDeCorrecteurs::Instance())
            gestionnaire->ChoisisCorrecteurCourant();
    }
}

void CtrlCorrecteur::TermineGroupeDeChangements(int, bool, bool, bool)
{
    if (fenetre == nullptr)
        return;
    ActualiseApresChangementStats();
    MetsAJourCommandesPermises();
}

std::set<InfoMot const *> CtrlCorrecteur::DonneMotsTaisables(Affichage const &affichage, int jeton)
{
    std::set<InfoMot const *> mots;
    if (ResAnalyse const *resultat = affichage.EstAnalysee() ? affichage.DonneResAnalyse() : nullptr) {
        std::set<InfoMot *> taisables;
        resultat->DonneLesMotsTaisables(jeton, taisables);
        mots.insert(taisables.begin(), taisables.end());
    }
    return mots;
}

bool CtrlCorrecteur::TaisOuReactiveMots(Affichage *affichage, int position, bool taire)
{
    OublieReprisesEpargnees();
    if (affichage == nullptr)
        return false;
    GestionnaireAlertesMasquees *gestionnaire = DonneGestionnaireAlertesMasquees();
    IProxyProfil *document = gestionnaire != nullptr ? gestionnaire->DonneAlertesMasquees() : nullptr;
    if (document == nullptr)
        return false;
    std::set<InfoMot const *> const mots = DonneMotsTaisables(*affichage, position);
    if (mots.empty())
        return false;
    std::set<IdMot> cles;
    for (InfoMot const *mot : mots)
        cles.insert(mot->CreeCleMot(false));
    bool const reussi = taire ? document->AjouteMotsTus(mots, ctrlCorr) : document->EnleveMotsTus(mots, ctrlCorr);
    RecompteApresMotsTus(&cles);
    // The same words are in the other open texts too.
    if (reussi)
        if (GestionnaireDeCorrecteurs *gestionnaire = GestionnaireDeCorrecteurs::Instance()) {
            std::vector<CtrlCorrecteur *> const ouverts = gestionnaire->DonneCtrlCorrecteurs();
            for (CtrlCorrecteur *autre : ouverts)
                if (autre != nullptr && autre != this)
                    autre->RafraichisMotsTus();
        }
    return reussi;
}

void CtrlCorrecteur::RecompteApresMotsTus(std::set<IdMot> const *cles)
{
    RazStatistiques();
    for (Affichage *a : affichagesAffiches) {
        // The display the operation runs on is already under update: it is
        // rebuilt and counted all the same, since every count was reset.
        bool const ajoute = affichagesEnMiseAJour.insert(a).second;
        bool contient = cles == nullptr;
        if (!contient)
            a->PourChaqueMot([&](InfoMot const &mot, bool, int, int, int) {
                contient = contient || cles->count(mot.CreeCleMot(false)) != 0;
            });
        if (contient && a->EstAnalysee())
            a->Reformate(true, false, true);
        if (a->AAnalyse()) {
            a->IncrementeStats(statsTotales, true);
            if (estMultiDocument)
                a->IncrementeStats(statsParDocument[a->DonneIndexZone()], true);
        }
        if (ajoute)
            affichagesEnMiseAJour.erase(a);
    }
}

void CtrlCorrecteur::RafraichisMotsTus()
{
    // A corrector still being built or already taken down has nothing shown.
    if (ctrlCorr == nullptr || affichagesAffiches.EstVide())
        return;
    RecompteApresMotsTus(nullptr);
    TermineGroupeDeChangements(kOrigineMenus, true, false, false);
}

void CtrlCorrecteur::SupprimeTraitementEnLot::operator()(TraitementEnLot *lot) const { delete lot; }
