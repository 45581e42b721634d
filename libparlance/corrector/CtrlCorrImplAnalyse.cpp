// Running the analysis: the task masks, the tasks the workers draw, stopping
// and restarting, and the reports to the client.

#include <algorithm>
#include <memory>
#include <vector>

#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/corrector/AnalyseurML.h"
#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/engine/OperationsMoteur.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ServiceSegments.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/results/ResAnalyseSegment.h"

namespace {

uint32_t BitLangue(eLangue langue)
{
    auto const n = static_cast<int32_t>(langue);
    return n >= 0 && n < 32 ? uint32_t(1) << n : 0;
}

// The e-mail check's detections: vexing tone, milder tone, mention of an
// attachment (common prisms).
constexpr uint16_t kPrismeVexant1 = ePrismeTonVexant;
constexpr uint16_t kPrismeVexant2 = 39;
constexpr uint16_t kPrismeTonAttenue = 40;
constexpr uint16_t kPrismePieceJointe = ePrismeDocumentsMentionnes;

constexpr int32_t kAlertePieceJointe = 0x04;
constexpr int32_t kAlerteTonVexant = 0x10;

// A segment that a language analyser would read whole over too many tokens of
// its own. The segmentation cuts a long sentence's segments into pieces below
// the limit; a sentence it did not cut (its root alone) keeps one.
bool SegmentTropLong(Segment const &segment)
{
    if (segment.DonneType() == eTypeSegmentHorsAnalyse)
        return false;
    int32_t propres = segment.JetonFin() - segment.JetonDebut();
    if (Segment::Filles const *filles = segment.DonneFilles())
        for (Segment const *fille : *filles) {
            if (SegmentTropLong(*fille))
                return true;
            propres -= fille->JetonFin() - fille->JetonDebut();
        }
    return !segment.EstMereDeCoordonnes() && propres >= PhraseImpl::kNbJetonsMaxCorrection;
}

} // namespace

bool CtrlCorrImpl::AnalyseEnCours() const
{
    return d->analyseEnCours.load();
}

bool CtrlCorrImpl::ArreteAnalyse()
{
    ++d->nbArretsAnalyse;
    return d->analyseEnCours.exchange(false);
}

bool CtrlCorrImpl::MarqueAnalyseEnCours()
{
    return d->analyseEnCours.exchange(true);
}

bool CtrlCorrImpl::RazStatistiquesLanguesPretes()
{
    return d->statistiquesPretes.exchange(false);
}

bool CtrlCorrImpl::AnalyseEstTerminee() const
{
    return d->taches.AnalyseEstTerminee();
}

void CtrlCorrImpl::AjusteNbDeFilsSelonRetard(int32_t position)
{
    d->taches.AjusteNbDeFilsSelonRetard(static_cast<int32_t>(d->taches.RenduA()) - position);
}

void CtrlCorrImpl::ArreteEtAttendsLesFils()
{
    ArreteAnalyse();
    d->taches.QuitteLaFile();
    d->taches.AttendsQueTousLesFilsTerminent();
}

void CtrlCorrImpl::DemarreLAnalyse()
{
    MarqueAnalyseEnCours();
    // A take that changed nothing leaves no task, so no worker ends the last
    // one and tells the client: it is told here, once, as the last task would
    // have, or a client waiting for the notice (a kept controller given the
    // same text) would wait for nothing.
    if (d->taches.DemarreLAnalyse())
        if (ClientCorr *client = DonneClientCorr())
            client->FinTachesAnalyse();
}

void CtrlCorrImpl::AnalyseEtAttendsFin(uint64_t)
{
    DemarreLAnalyse();
    d->taches.AttendsFinAnalyse();
}

void CtrlCorrImpl::ReinitialiseTaches()
{
    ReinitialiseTaches(d->zones);
}

void CtrlCorrImpl::ReinitialiseTaches(std::vector<InfoZone> const &zonesListe)
{
    {
        nbk::StVerrouilleDMutex verrou(&d->mutexStatistiques);
        d->statistiques = StatistiquesLangues{};
        // The client is asked once for the pass, not once a sentence.
        // Statistics per zone are kept only when the client asked for them.
        bool const parZone = StatistiquesParZoneDemandees();
        if (parZone)
            for (auto &[zone, statistiques] : d->statistiquesParZone)
                statistiques = StatistiquesLangues{};
        // Every share counted again: each sentence's record is what it adds.
        // A share set notes a change of its sentence's zone, which only tells
        // the next take that the zone moved since this one: one notice for a
        // run of sentences of one zone and one controller says as much as one
        // for each of them.
        PhraseImpl const *notee = nullptr;
        // The records of a new text were made on other threads and lie
        // apart: each is asked for a few dozen sentences ahead.
        constexpr std::size_t kAvance = 32;
        std::size_t const nb = d->phrases.Taille();
        std::size_t i = 0;
        for (std::shared_ptr<PhraseImpl> const &phrase : d->phrases) {
            if (++i + kAvance <= nb)
                if (PhraseImpl const *loin = d->phrases[i - 1 + kAvance].get())
                    loin->PrechargePourComptage();
            bool const noter = notee == nullptr ||
                               notee->PhraseImpl::IndexZone() != phrase->PhraseImpl::IndexZone() ||
                               notee->PhraseImpl::DonneCtrlCorr() != phrase->PhraseImpl::DonneCtrlCorr();
            // Told whether this sentence's own changes are followed or not:
            // the notice stands for the run's.
            phrase->MetsPartComptee(PartLanguesComptee{}, false);
            if (noter) {
                phrase->SignaleChangementPourLaZone();
                notee = phrase.get();
            }
            uint32_t const taches = phrase->DonneTachesCompletees();
            // A sentence whose languages are not found yet counts nothing:
            // its share stays the empty one just set (every sentence of a
            // new text).
            if ((taches & (uint32_t(1) << eTacheDetectionLangue)) == 0)
                continue;
            RemplacePartComptee_(*phrase, PartAttendue(*phrase, taches, phrase->DonneRang(), d->nbPhrasesSynchro,
                                                       zonesListe, parZone));
        }
        d->statistiquesSuivies = true;
        d->statistiquesSuiviesParZone = parZone;
    }
    d->taches.InitAvecPhrases(d->phrases, EstAnalyseVigimelSeulement() ? CtrlTachesAnalyse::kMasquePreparation
                                                                        : CtrlTachesAnalyse::kMasqueComplet);
}

bool CtrlCorrImpl::SuitLaPrise(ResultatSynchro const &resultat)
{
    {
        nbk::StVerrouilleDMutex verrou(&d->mutexStatistiques);
        if (!resultat.listesSuivies || !d->statistiquesSuivies || d->statistiquesSuiviesParZone != resultat.parZone ||
            d->phrases.Taille() != resultat.nbPlacees)
            return false;
        // A removed sentence that the take placed again (its rank leads to
        // it in the new list) keeps its share.
        for (PhraseImpl *p : resultat.partsRetirees) {
            uint64_t const rang = p->DonneRang();
            if (rang < d->phrases.Taille() && d->phrases[rang].get() == p)
                continue;
            RemplacePartComptee_(*p, PartLanguesComptee{});
        }
        for (auto const &[p, part] : resultat.partsChangees)
            RemplacePartComptee_(*p, part);
    }
    d->taches.InitAvecListes(resultat.aPreparer, resultat.aAnalyser, resultat.masqueTaches);
    return true;
}

void CtrlCorrImpl::InterrompsLAnalyse()
{
    if (!AnalyseEnCours() || d->nbPhrasesSynchro <= 0)
        return;
    ArreteAnalyse();
    d->taches.AttendsQueTousLesFilsTerminent();
    for (std::shared_ptr<PhraseImpl> const &phrase : d->phrases)
        if (!phrase->TacheEstCompletee(eTacheAnalyseComplete)) {
            ReinitialiseTaches();
            return;
        }
}

TacheAnalyse CtrlCorrImpl::DonneProchaineTache()
{
    if (!AnalyseEnCours())
        return TacheAnalyse{};
    return d->taches.DonneProchaineTache();
}

void CtrlCorrImpl::EffectueTache(TacheAnalyse &tache, AnalyseurML *analyseurs)
{
    if (tache.phrase == nullptr)
        return;
    PhraseImpl &phrase = *tache.phrase;
    switch (tache.type) {
    case eTacheDetectionLangue: {
        phrase.Jetonise();
        phrase.Segmente(false);
        phrase.IdentifieLangues();
        // The share is read before the lock: it walks the segments this worker
        // has just made, which nothing else reads or writes until the task
        // ends, and the rank, count and zone records it reads change only
        // while no worker is in a task. Only the sums and the sentence's
        // record, which the owner reads, are guarded.
        bool const parZone = StatistiquesParZoneDemandees();
        PartLanguesComptee const part = PartAttendue(phrase, uint32_t(1) << eTacheDetectionLangue, phrase.DonneRang(),
                                                     d->nbPhrasesSynchro, d->zones, parZone);
        nbk::StVerrouilleDMutex verrou(&d->mutexStatistiques);
        AjouteStatistiquesPhrase_(phrase, part, parZone);
        break;
    }
    case eTacheAnalyseComplete: {
        // A result is reported only when whole; once reported, the task is
        // done whatever stops come after.
        tache.resultatRapporte = AnalysePhrase(phrase, analyseurs);
        tache.interrompue = !tache.resultatRapporte;
        break;
    }
    default: break;
    }
    // What ends whatever comes next (a preparation, a result the client has)
    // marks its sentence now rather than in the pool's hold.
    if (tache.type == eTacheDetectionLangue || tache.resultatRapporte)
        CtrlTachesAnalyse::MarqueAvantLaFin(tache);
}

bool CtrlCorrImpl::FinTache(TacheAnalyse const &tache)
{
    // A stopped analysis ends nothing it did not report: the sentences
    // waiting for this one are only woken so that no worker stays blocked, and
    // the sentence is handed out again when the analysis starts again (a start
    // does not always refill the lists).
    // A sentence whose result went to the client is never handed out again,
    // stopped or not: the result reads the sentence's segments, which another
    // run would cut and compute again under its readers (the window takes
    // results up on its own thread, long after the report).
    if (tache.type == eTacheAnalyseComplete && !tache.resultatRapporte && (tache.interrompue || !AnalyseEnCours())) {
        if (tache.phrase != nullptr)
            tache.phrase->ReveillePhrasesEnAttente();
        d->taches.RendsTache(tache);
        return false;
    }
    d->taches.FinTache(tache);
    if (!d->taches.AnalyseEstTerminee_())
        return false;
    // A sentence reported before a stop does not tell the end of the whole
    // analysis: the owner stopped it to change the text or to go.
    if (tache.type == eTacheAnalyseComplete && !AnalyseEnCours())
        return false;
    if (!EstAnalyseVigimelSeulement() && contexte.DonneReglagesLing().VigimelTonVexant())
        EvalueTonVigimel();
    // The pool tells the client once its mutex is released.
    return true;
}

bool CtrlCorrImpl::EffectueUneTache(AnalyseurML *analyseurs)
{
    MarqueAnalyseEnCours();
    bool const reste = d->taches.EffectueUneTache(analyseurs);
    return AnalyseEnCours() && reste;
}

// ---- The analysis of a sentence ----

bool CtrlCorrImpl::PreparationPrioritaireFinie() const
{
    // A complete analysis only waits for its own sentence's preparation: on
    // several workers the first one can start while another still identifies
    // the languages of a later sentence, and statistics taken then would name
    // the main language from part of the text.
    std::size_t const n = std::min<std::size_t>(std::size_t(d->phrases.size()),
                                                CtrlTachesAnalyse::kRangPreparationPrioritaire);
    for (std::size_t i = 0; i < n; ++i)
        if (!d->phrases[i]->TacheEstCompletee(eTacheDetectionLangue))
            return false;
    return true;
}

void CtrlCorrImpl::VerifiePremiereTache()
{
    if (d->statistiquesPretes.load())
        return;
    uint32_t masque = 0;
    {
        nbk::StVerrouilleDMutex verrou(&d->mutexPremiereTache);
        if (d->statistiquesPretes.load() || !PreparationPrioritaireFinie())
            return;
        d->statistiquesPretes.store(true);
        nbk::StVerrouilleDMutex verrouStatistiques(&d->mutexStatistiques);
        for (int32_t langue = 1; langue <= 3; ++langue)
            if (d->statistiques.Totaux[static_cast<std::size_t>(langue)] >= kSeuilRechargement)
                masque |= uint32_t(1) << langue;
    }
    // Outside the controller's mutexes: the reload and the pool take their own.
    if (masque != 0 && client != nullptr && client->OnMetModelesEnCache()) {
        libparlance::RechargeFichiersSurDisque(masque);
        d->taches.AjusteNbDeFilsSelonRetard(0);
    }
}

bool CtrlCorrImpl::AnalysePhrase(PhraseImpl &phrase, AnalyseurML *analyseurs)
{
    // A stop during the run, even one followed by a new start before it
    // ends, leaves the sentence's result partial.
    uint64_t const arrets = d->nbArretsAnalyse.load();
    VerifiePremiereTache();
    auto const resultat = std::make_shared<ResAnalyseML>(&phrase);

    // A sentence with a segment too long, or whose positions no longer fit
    // their fields, is analysed without correction and without asking the
    // client. A long sentence's pieces are each short enough.
    Segment *racine = phrase.DonneSegmentRacine();
    bool const tropLongue = phrase.NbJetons() >= PhraseImpl::kNbJetonsMaxCorrection &&
                            (racine == nullptr || SegmentTropLong(*racine));
    bool correction = false;
    if (!tropLongue && !phrase.PositionsSaturees() && (client == nullptr || client->PhraseAAnalyser(&phrase))) {
        correction = true;
        if ((phrase.DonneLangues() & BitLangue(eLangue::Francais)) != 0 &&
            DonnePrefs().LangueEstActive(eLangue::Francais) && CorrectionNeuronalePourLangue(eLangue::Francais))
            CorrectionNeuronale(phrase);
    }

    if (racine != nullptr)
        AnalyseSegment(*racine, analyseurs, *resultat, correction);
    if (!AnalyseEnCours() || d->nbArretsAnalyse.load() != arrets)
        return false;
    if (racine != nullptr)
        racine->CalculeIntervalles();
    resultat->RetireSegmentsSansIntervalle();
    d->conteneur.NouvellePhraseAnalysee(&phrase, resultat);
    CompteVigimel(*resultat);
    if (client != nullptr)
        client->FinPhrase(&phrase, resultat);
    return true;
}

void CtrlCorrImpl::CorrectionNeuronale(PhraseImpl &phrase)
{
    LibparlanceAbs *module = DonneModuleDeLangue(eLangue::Francais);
    ServiceSegments *service = module != nullptr ? module->DonneServiceSegments() : nullptr;
    if (service == nullptr)
        return;
    for (Segment *segment : phrase.DonneSegments()) {
        if (segment->DonneLangue() != eLangue::Francais || !segment->EstOKPourMotsManquants())
            continue;
        Segment::JetonsMotsManquants propositions = service->DonnePropositions(segment->DonneTexteIncluantFilles());
        // The corrector counts in the segment's text; the segment keeps
        // positions in its sentence's.
        int32_t const debut = segment->DebutDansTextePhrase();
        if (debut > 0)
            for (AnalyseNeuronale::Jeton &proposition : propositions) {
                proposition.MetsDebut(proposition.Debut() + debut);
                proposition.MetsFin(proposition.Fin() + debut);
            }
        segment->MetsResultatMotsManquants(std::move(propositions));
    }
}

void CtrlCorrImpl::AnalyseSegment(Segment &segment, AnalyseurML *analyseurs, ResAnalyseML &resultat,
                                  bool correction)
{
    if (!AnalyseEnCours())
        return;
    if (Segment::Filles const *filles = segment.DonneFilles())
        for (Segment *fille : *filles)
            AnalyseSegment(*fille, analyseurs, resultat, correction);

    eLangue const langue = segment.DonneLangue();
    PhraseImpl *phrase = segment.DonnePhrase();
    bool const analysable = (d->languesActives & BitLangue(langue)) != 0 && phrase != nullptr &&
                            (phrase->DonneLangues() & d->languesAAfficher) != 0;
    AnalyseurAbs *analyseur = nullptr;
    if (analysable && correction && analyseurs != nullptr)
        analyseur = analyseurs->DonneAnalyseurLangue(contexte, langue);
    bool const parAnalyseur = analyseur != nullptr && AnalyseEnCours();

    // A daughter of its mother's language that does not stand on its own is
    // covered by its mother's analysis.
    Segment const *mere = segment.DonneMere();
    if (mere != nullptr && mere->DonneLangue() == langue) {
        eIndependance const independance =
            parAnalyseur ? analyseur->Independance(segment)
                         : (segment.EstCoordonne() ? eIndependanceActif : eIndependanceInactif);
        segment.MetsIndependance(independance);
        if (independance == eIndependanceInactif) {
            if (parAnalyseur)
                analyseurs->RazAnalyseurs();
            return;
        }
    }

    bool const analyseParAnalyseur = parAnalyseur && !(segment.EstMereDeCoordonnes() && segment.FillesIndependantes());
    std::unique_ptr<ResAnalyseImpl> res;
    if (analyseParAnalyseur)
        res.reset(analyseur->Analyse(segment, *this));
    if (res == nullptr) {
        res = std::make_unique<ResAnalyseImpl>(&segment, this);
        res->MetsEstPasAnalyse();
        if (!analysable)
            res->MetsEstLangueDesactivee();
        else if (correction && analyseur == nullptr)
            res->MetsEstLangueNonInstallee();
        if (options.anonymisation && !res->EstLangueActive())
            MasqueSegmentNonAnalyse(segment);
    }

    if (AnalyseEnCours()) {
        res->Finalise(analyseParAnalyseur);
        if (client != nullptr)
            client->FinAnalyseSegment(phrase, res.get());
        res->LibereTasTemp();
        resultat.AjouteResAnalyseSegment(res.release());
    }
    if (analyseParAnalyseur)
        analyseurs->RazAnalyseurs();
}

// ---- The e-mail check ----

void CtrlCorrImpl::CompteVigimel(ResAnalyseML const &resultat)
{
    ReglagesLing const &reglages = contexte.DonneReglagesLing();
    bool const ton = reglages.VigimelTonVexant();
    bool const piecesJointes = reglages.VigimelPiecesJointes();
    if (!ton && !piecesJointes)
        return;

    struct Nombres {
        int32_t vexantes = 0;
        int32_t attenuees = 0;
        int32_t mentions = 0;
    } n;
    // One pointer captured: the function that wraps it is kept in place, not
    // on the heap, for every sentence.
    auto const compte = [c = &n](IdPrisme id) {
        if (id.EstCommun(kPrismeVexant1) || id.EstCommun(kPrismeVexant2))
            ++c->vexantes;
        else if (id.EstCommun(kPrismeTonAttenue))
            ++c->attenuees;
        else if (id.EstCommun(kPrismePieceJointe))
            ++c->mentions;
    };
    // The detections are counted, not built; the words and segments feed the
    // tone's ratio only.
    int nbMots = 0;
    // The segments are counted under the walk's lock, not under a second one.
    std::size_t segments = 0;
    resultat.ComptePrismes(IdPrisme(ePrismeVigimel), compte, ton ? &nbMots : nullptr, ton ? &segments : nullptr);
    auto const nbSegments = static_cast<int32_t>(segments);

    // No lock: the counters are read only once the analysis is over, after
    // every worker's sentence ended (the pool's mutex orders them), and each
    // alert bit is set on its own. A host reading the bits after a sentence's
    // report sees that sentence's.
    int32_t alertes = 0;
    if (ton) {
        d->nbMotsVigimel.fetch_add(nbMots, std::memory_order_relaxed);
        d->nbSegmentsVigimel.fetch_add(nbSegments, std::memory_order_relaxed);
        if (n.attenuees > 0)
            d->nbDetectionsAttenueesVigimel.fetch_add(n.attenuees, std::memory_order_relaxed);
        if (n.vexantes > 0)
            alertes |= kAlerteTonVexant;
    }
    if (piecesJointes && n.mentions > 0)
        alertes |= kAlertePieceJointe;
    if (alertes != 0)
        d->alertesVigimel.fetch_or(alertes);
}

void CtrlCorrImpl::EvalueTonVigimel()
{
    int32_t const nbSegments = d->nbSegmentsVigimel.load(std::memory_order_relaxed);
    if (nbSegments <= 0)
        return;
    double const segments = nbSegments;
    double const ratio = d->nbDetectionsAttenueesVigimel.load(std::memory_order_relaxed) / segments;
    // Short segments give few chances of a milder phrasing: they need more.
    double const seuil =
        ratio != 0.0 && d->nbMotsVigimel.load(std::memory_order_relaxed) / segments < 10.0 ? 0.33 : 0.15;
    if (ratio >= seuil)
        d->alertesVigimel.fetch_or(kAlerteTonVexant);
}
