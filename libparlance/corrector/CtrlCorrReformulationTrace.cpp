// The offline check of the rephrasing service: every rephrasing of a trace
// file is corrected beside its source passage, and those in which the
// corrector finds more of some kind of problem, or whose length is far from
// the source's, are written to a report.

#include <QLoggingCategory>

#include <cstdio>
#include <iostream>
#include <mutex>
#include <set>

#include "libcorekit/foundation/FichierAvecTampon.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/DocumentJSON.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/corrector/CtrlCorrReformulationInterne.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/results/ResAnalyseSegment.h"

Q_DECLARE_LOGGING_CATEGORY(lcReformulation)

namespace {

constexpr uint64_t kTailleTamponRapport = 1'048'576;
// The report keeps each text on one line.
constexpr char16_t kMarqueSautDeLigne = u'\u21B5';
constexpr double kRapportLongueurMin = 0.66;
constexpr double kRapportLongueurMax = 1.5;

using Compteur = int CtrlCorrReformulation::TraceReformulation::*;

// The counters in report order, with the line of a rephrasing that has more.
struct LigneCompteur {
    // A pointer to member lets one loop compare every counter of the two traces.
    Compteur compteur;
    char16_t const *ligne;
};
// The order of the rows is the order of the lines in a block, and a counter is compared only if it
// has a row here.
constexpr LigneCompteur kLignesCompteurs[] = {
    {&CtrlCorrReformulation::TraceReformulation::nbMotsInconnus, u"-> Plus de mots inconnus"},
    {&CtrlCorrReformulation::TraceReformulation::nbErreurs, u"-> Plus d\u2019erreurs"},
    {&CtrlCorrReformulation::TraceReformulation::nbErreursManuelles, u"-> Plus d\u2019erreurs manuelles"},
    {&CtrlCorrReformulation::TraceReformulation::nbMotsInconvenants, u"-> Plus de mots inconvenants"},
    {&CtrlCorrReformulation::TraceReformulation::nbMotsOffensants, u"-> Plus de mots offensants"},
    {&CtrlCorrReformulation::TraceReformulation::nbMotsNonNeutres, u"-> Plus de mots non neutres"},
    {&CtrlCorrReformulation::TraceReformulation::nbRegionalismes, u"-> Plus de régionalismes"},
    {&CtrlCorrReformulation::TraceReformulation::nbRuptures, u"-> Nouvelle rupture"},
};

// The text is taken by value, so the caller's copy keeps its line breaks.
nbk::ChaineN SurUneLigne(nbk::ChaineN texte)
{
    for (char16_t &c : texte)
        if (c == u'\n')
            c = kMarqueSautDeLigne;
    return texte;
}

// The block of one rephrasing when it is suspect; empty otherwise.
nbk::ChaineN BlocSiSuspecte(nbk::ChaineN const &texteOrig, CtrlCorrReformulation::TraceReformulation const &t0,
                            nbk::ChaineN const &reformulation, CtrlCorrReformulation::TraceReformulation const &t)
{
    nbk::ChaineN lignes;
    // Each counter is compared alone and strictly: equal counts raise nothing, and a drop in one
    // does not make up for a rise in another. With errors going from 3 to 1 but unknown words from
    // 0 to 1, the rephrasing is still reported.
    for (LigneCompteur const &l : kLignesCompteurs)
        if (t.*l.compteur > t0.*l.compteur)
            lignes += nbk::ChaineN(l.ligne) + nbk::ChaineN(u"\n");
    // The bounds themselves are suspect. For a source of 100 characters, lengths of 66 and 150 are
    // reported while 67 to 149 pass. An empty source gives 0, so its rephrasings are all reported.
    double const q = texteOrig.EstVide() ? 0.0
                                         : static_cast<double>(reformulation.Longueur()) /
                                               static_cast<double>(texteOrig.Longueur());
    if (q <= kRapportLongueurMin || q >= kRapportLongueurMax)
        lignes += nbk::ChaineN(u"-> Trop longue ou trop courte\n");
    // The two texts are added only once there is something to report, so an empty return means
    // nothing suspect.
    if (lignes.EstVide())
        return {};
    return nbk::ChaineN(u"\ntexteOrig : ") + SurUneLigne(texteOrig) + nbk::ChaineN(u"\nreformulation : ") +
           SurUneLigne(reformulation) + nbk::ChaineN(u"\n") + lignes;
}

// Progress marks of parallel jobs go out whole.
std::mutex mutexSortie;

void Ecris(std::string const &texte)
{
    std::lock_guard verrou(mutexSortie);
    std::fputs(texte.c_str(), stdout);
    // The progress marks end without a line break, so they could stay in the buffer without this
    // flush.
    std::fflush(stdout);
}

} // namespace

// Each element of the array is read as an object with a string "texteOrig" and an array of strings
// "reformulations". An empty array gives an empty list, not an error.
CtrlCorrReformulation::PassagesTrace CtrlCorrReformulation::ParseFichierTrace(UniChemin const &trace)
{
    nbk::TamponMemoire const contenu = nbk::TamponMemoire::DepuisFichier(trace);
    DocumentJSON document(contenu);
    if (!document.EstValide() || !document.EstTableau())
        throw TraceReformulationsIllisible("the trace file is not a JSON array of passages");
    TableauJSON racine = document.TableauRacine();
    PassagesTrace passages;
    passages.reserve(static_cast<std::size_t>(racine.Taille()));
    // A member missing or of another type reads as empty: one damaged passage
    // does not stop the check of the others.
    for (int i = 0; i < racine.Taille(); ++i) {
        ObjetJSON passage = racine.DonneObjet(i);
        std::vector<nbk::ChaineN> reformulations;
        TableauJSON tableau = passage.DonneTableau("reformulations");
        for (int j = 0; j < tableau.Taille(); ++j)
            reformulations.push_back(tableau.DonneChaineN(j));
        passages.emplace_back(passage.DonneChaineN("texteOrig", false), std::move(reformulations));
    }
    return passages;
}

// Passages are read first, checked by one job each, and written out only when all are done. An
// unreadable trace throws before the output file is opened.
void CtrlCorrReformulation::TraceReformulationsSuspectes(UniChemin const &trace, UniChemin const &sortie)
{
    CtrlCorr::TableErreurs erreurs;
    // This controller analyses nothing, hence the null client: it only establishes that the engine
    // can be created before any work starts. Each text later gets its own through TexteAnalyse.
    std::unique_ptr<CtrlCorr> ctrl(CtrlCorr::CreeInstance(perso, nullptr, eLangue::Invalide, &erreurs));
    if (!erreurs.EstVide() || !ctrl) {
        std::cerr << "Erreur dans libparlance::InitPourCorrecteur" << std::endl;
        return;
    }
    PassagesTrace const passages = ParseFichierTrace(trace);
    // Each passage has its own slot, allocated before the jobs start. Jobs therefore write without
    // a lock, and the report follows the order of the trace whatever order they finish in.
    std::vector<nbk::ChaineN> rapports(passages.size());
    Ecris(std::to_string(passages.size()) + " passages à évaluer...\n");

    uint64_t const n = passages.size();
    // The task holds references to local variables, and the reports are read right after the
    // launch, so the launch must not return before the last run has ended.
    auto const tache = [&](uint64_t i) {
        auto const &[texteOrig, reformulations] = passages[i];
        // Nothing may leave a queue worker: a passage that fails is left out.
        try {
            TraceReformulation t0;
            // The source is analysed once and its counts serve as the baseline for all its
            // rephrasings.
            ExtraisTraceReformulation(texteOrig, t0);
            for (nbk::ChaineN const &r : reformulations) {
                TraceReformulation t;
                ExtraisTraceReformulation(r, t);
                rapports[i] += BlocSiSuspecte(texteOrig, t0, r, t);
            }
        } catch (std::exception const &e) {
            qCWarning(lcReformulation) << "passage" << i << "of the trace left out:" << e.what();
        } catch (...) {
            qCWarning(lcReformulation) << "passage" << i << "of the trace left out";
        }
        // A mark is printed only by a job that crosses a whole percent. With 200 passages, job 0
        // prints nothing and job 1 prints 1%; with 3, the marks are 33, 66 and 100. In parallel
        // they may appear out of order.
        uint64_t const p0 = i * 100 / n;
        uint64_t const p1 = (i + 1) * 100 / n;
        if (p0 < p1)
            Ecris(std::to_string(p1) + "%... ");
    };
    // Without a default queue the passages are checked one after the other on the calling thread.
    if (nbk::FileOperations *file = nbk::FileOperations::GlobaleDeDefaut())
        file->LanceBlocOperationNFois(n, tache);
    else
        for (uint64_t i = 0; i < n; ++i)
            tache(i);
    Ecris("\nÉcriture...\n");

    // No byte-order mark: a report without suspects is an empty file.
    nbk::FichierAvecTampon fichier(sortie, nbk::Fichier::kEcriture, kTailleTamponRapport, nbk::Fichier::kCodageUTF8,
                                   true);
    for (nbk::ChaineN const &rapport : rapports)
        if (!rapport.EstVide())
            fichier << rapport;
    // The file is closed before the final message, which thus comes after the last write.
    fichier.Ferme();
    Ecris("Fini!\n");
}

// Counts are added to trace, so the caller passes a fresh one for each text. The records that
// FinPhrase fills belong to the local analysis, which lets several jobs run this on the same
// object at once.
void CtrlCorrReformulation::ExtraisTraceReformulation(nbk::ChaineN const &texte, TraceReformulation &trace)
{
    reformulation::TexteAnalyse analyse(perso, this, texte, false);
    analyse.Analyse();
    for (std::size_t i = 0; i < analyse.Phrases().size(); ++i) {
        ResAnalyseML const *resultat = analyse.Resultat(i);
        if (resultat == nullptr)
            continue;
        for (ResAnalyseImpl const *segment : reformulation::SegmentsDe(*resultat))
            ExtraisTraceReformulation(*segment, trace);
    }
}

void CtrlCorrReformulation::ExtraisTraceReformulation(ResAnalyseImpl const &segment, TraceReformulation &trace)
{
    reformulation::PourChaquePremierJeton(segment, [&](int jeton) {
        // Detections and correction must be read for the same choice, otherwise an error could be
        // paired with the correction of another reading of the word.
        int const choix = segment.DonneChoixAmbiguiteInitial(jeton);
        nbk::ListeC<ErrInfo *> detections;
        segment.ExtraisLesErreursLing(segment.DonneNoAnalyseCourant(), jeton, choix, detections,
                                      correcteur::analyse::kInclureMotsIgnores);
        bool const motCorrige = segment.DonneCorrectionPourItem(jeton, choix) != nullptr;
        for (ErrInfo const *detection : detections) {
            if (detection->EstMotInconnu()) {
                ++trace.nbMotsInconnus;
            } else if (detection->EstErreur()) {
                // An error goes to one counter only: nbErreurs when the word or the detection has
                // a correction, nbErreursManuelles when neither has.
                ++(motCorrige || detection->DonneCorrection() != nullptr ? trace.nbErreurs : trace.nbErreursManuelles);
            } else {
                // The set holds each prism once, so a detection adds at most 1 to a counter, but
                // it can raise several. One under both ePrismeOffensant and ePrismeNiveauDeLangue
                // adds 1 to nbMotsOffensants and 1 to nbMotsNonNeutres.
                std::set<IdPrisme> prismes;
                detection->DonneFiltres(prismes, perso);
                trace.nbMotsInconvenants += static_cast<int>(prismes.count(IdPrisme(ePrismeInconvenant)));
                trace.nbMotsOffensants += static_cast<int>(prismes.count(IdPrisme(ePrismeOffensant)));
                trace.nbMotsNonNeutres += static_cast<int>(prismes.count(IdPrisme(ePrismeNiveauDeLangue)));
                trace.nbRegionalismes += static_cast<int>(prismes.count(IdPrisme(ePrismeRegionalismes)));
            }
        }
    });
    // Ruptures belong to the segment as a whole, so they are added once, outside the loop over its
    // words.
    trace.nbRuptures += reformulation::NbRuptures(segment);
}
