// The correction of one rephrasing: the engine corrects it, replacement
// proposals mend what it leaves where they can, and what is still wrong is
// counted, against the source passage for the words the user wrote himself.

#include <algorithm>
#include <set>

#include "libcorekit/settings/Reglage.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorrReformulationInterne.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/text/ComparaisonChaines.h"
#include "libparlance/types/Correction.h"

namespace {

// The languages the engine corrects: French and English.
constexpr uint32_t kLanguesMoteur =
    (uint32_t(1) << static_cast<int>(eLangue::Francais)) | (uint32_t(1) << static_cast<int>(eLangue::Anglais));

// The prisms counted in a rephrasing of a type: the key prism whose detections
// are asked for, and the prisms under which a detection must be displayed.
struct PrismesPourType {
    // Left at ePrismeInvalide, the key means that nothing is counted for the type:
    // ExtraisDetectionsPrismes returns at once.
    ePrisme cle = ePrismeInvalide;
    std::vector<ePrisme> membres;
};

// The key may be wider than what is counted. For eTypeReformulationRetouche all detections of
// ePrismeStyle are asked for, then only those displayed under one of the seven listed prisms are
// kept. Types without a case, such as eTypeReformulationRaccourcissement, get the invalid key and
// an empty list.
PrismesPourType DonnePrismesPourType(eTypeReformulation type)
{
    switch (type) {
    case eTypeReformulationEcritureInclusive:
        return {ePrismeStyleInclusivite, {ePrismeInclusiviteNoms, ePrismeInclusiviteAccords, ePrismeInclusivitePronoms}};
    case eTypeReformulationTournuresImpersonnelles: return {ePrismeImpersonnelles, {ePrismeImpersonnelles}};
    case eTypeReformulationTournuresPassives: return {ePrismePassives, {ePrismePassives}};
    case eTypeReformulationPhrasesLongues: return {ePrismePhrasesLongues, {ePrismePhrasesLongues}};
    case eTypeReformulationRetouche:
        return {ePrismeStyle,
                {ePrismePassives, ePrismeImpersonnelles, ePrismeNegatives, ePrismeLourdeurs, ePrismeVerbesTernes,
                 ePrismePhrasesLongues, ePrismeCascadesDeComplements}};
    case eTypeReformulationModerationTon: return {ePrismeTonVexant, {ePrismeTonVexant}};
    default: return {};
    }
}

// The hidden sub-prism of the vexing tone, whose detections weigh as major
// errors in a tone moderation.
constexpr ePrisme kPrismeTonVexantCache = static_cast<ePrisme>(39);

} // namespace

namespace reformulation {

// The constructor cuts the text and ties a record to each sentence, but starts no analysis;
// results reach the records through the client's FinPhrase once Analyse runs. A failure to create
// the controller throws before any sentence points at a record.
TexteAnalyse::TexteAnalyse(ContextePerso const &perso, ClientCorr *client, nbk::ChaineN const &texte,
                           bool modeReformulation)
{
    // With a table the creation answers null instead of throwing an int, which
    // no handler of engine errors would catch.
    CtrlCorr::TableErreurs erreurs;
    ctrl.reset(CtrlCorr::CreeInstance(perso, client, eLangue::Invalide, &erreurs));
    if (!ctrl)
        throw EchecCorrectionReformulation("no language module can correct the text");
    // The trace check passes false here and so keeps the controller's own languages and correction
    // mode.
    if (modeReformulation) {
        ctrl->MetsLanguesActives(kLanguesMoteur);
        ctrl->MetsCorrectionDeReformulation(true);
    }
    TexteACorriger aCorriger(false);
    // A single zone covers the whole text from offset 0, so the sentence bounds recorded below can
    // serve as offsets into texte. CorrigeReformulation depends on this to copy what lies between
    // sentences.
    aCorriger.Zones.emplace_back(ZoneACorriger::TexteAttribue(texte), 0, static_cast<int32_t>(texte.Longueur()), false);
    ctrl->PrendsTexteACorriger(aCorriger, phrases);
    // The records stay in place: the sentences point at them.
    donnees.resize(phrases.size());
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        donnees[i].debut = phrases[i]->DonneDebutPhDsTexteur();
        // The end is used as exclusive: the copy of the text that follows a sentence starts at
        // this offset.
        donnees[i].fin = phrases[i]->DonneFinPhDsTexteur(true);
        phrases[i]->MetsInfo(&donnees[i]);
    }
}

TexteAnalyse::~TexteAnalyse()
{
    // The analysis is stopped before the records are detached, because FinPhrase writes through
    // the pointer that each sentence holds.
    if (ctrl)
        ctrl->ArreteAnalyse();
    // A sentence may be shared and live longer than this object. With its pointer cleared, a
    // FinPhrase on it finds no record and drops the result.
    for (std::shared_ptr<Phrase> const &phrase : phrases)
        phrase->MetsInfo(nullptr);
    // A result must not outlive its sentence: the records' go first.
    donnees.clear();
    phrases.clear();
    ctrl.reset();
}

void TexteAnalyse::Analyse()
{
    // The call waits for the end of the analysis, so callers can read the records right after it.
    if (!phrases.empty())
        ctrl->AnalyseEtAttendsFin(0);
}

ResAnalyseML *TexteAnalyse::Resultat(std::size_t i) const
{
    // Null covers two cases, a sentence for which FinPhrase stored nothing and a result that is
    // not a ResAnalyseML; callers skip the sentence in both. The index must be below the number of
    // sentences.
    return dynamic_cast<ResAnalyseML *>(donnees[i].resultat.get());
}

std::vector<ResAnalyseImpl *> SegmentsDe(ResAnalyseML const &resultat)
{
    std::vector<ResAnalyseImpl *> segments;
    // Several tokens can lead to the same segment, and some to none. Tokens giving A, A, null, B,
    // A yield A, B; without the search, the alerts of A would be counted three times.
    for (int jeton = 0; jeton < resultat.NbJetons(); ++jeton) {
        ResAnalyseImpl *r = resultat.DonneResAnalyseImplPourJeton(jeton);
        if (r != nullptr && std::find(segments.begin(), segments.end(), r) == segments.end())
            segments.push_back(r);
    }
    return segments;
}

int NbRuptures(ResAnalyseImpl const &segment)
{
    std::vector<DetectPrisme *> ruptures;
    segment.DonneRuptures(ruptures);
    return static_cast<int>(ruptures.size());
}

} // namespace reformulation

void CtrlCorrReformulation::FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat)
{
    if (phrase == nullptr)
        return;
    // The cast is unchecked, so whatever is attached to a sentence analysed with this client must
    // be a DonneesPhraseReformulation.
    if (auto *donnees = static_cast<DonneesPhraseReformulation *>(phrase->DonneInfo()))
        donnees->resultat = resultat;
}

// A correction is allowed only where the source passage does not contain the spelling concerned,
// that is, on what the rephrasing brought in. Wording taken over from the source is left alone.
bool CtrlCorrReformulation::PermetCorrectionPourReformulation(Phrase *phrase, int32_t debut, int32_t fin)
{
    if (phrase == nullptr)
        return true;
    // The range is right-open while the call takes its last position included: debut 3 and fin 5
    // ask for positions 3 to 4.
    nbk::ChaineN const graphie = phrase->DonneGraphieOrigDeA(debut, fin - 1, false, false);
    return !source.texte.Contient(graphie, nbk::ChaineN::kMalgrayCasse);
}

// The counters are mostly added to, not reset, so the candidate must arrive with them at zero; a
// second run would pile its counts on the first. The corrected text is rebuilt sentence by
// sentence and stored only at the end, so an exception on the way leaves texteCorrige untouched.
void CtrlCorrReformulation::CorrigeReformulation(Candidat &candidat)
{
    // Set before anything can throw, so it tells that a correction was attempted, not that it
    // succeeded.
    candidat.estCorrige = true;
    reformulation::TexteAnalyse texte(perso, this, candidat.texte, true);
    candidat.nbPhrases = static_cast<int>(texte.Phrases().size());
    // Without sentences, texteCorrige keeps the value it had.
    if (texte.Phrases().empty())
        return;
    texte.Analyse();
    correcteur::incremental::ConteneurTexte &conteneur = texte.Ctrl().DonneConteneurTexte();
    // The container's pending work is drained, one sentence per call, before the repetitions are
    // computed over the whole text.
    while (conteneur.EffectueTravailIncrementalSurUnePhrase({})) {
    }
    candidat.nbRepetitions += static_cast<int>(texte.Ctrl().CalculeRepetitionsGlobalement().size());

    // Between the sentences, and for a sentence without result, the text stays
    // as it was written.
    nbk::ChaineN corrige;
    // p is the offset up to which the original text is already accounted for. With a length of 30
    // and sentences at 0 to 12 and 14 to 30, the first moves p to 12, the gap 12 to 14 is copied,
    // and the second moves p to 30. If the first has no result, p stays 0 and the second copies 0
    // to 14 unchanged.
    int32_t p = 0;
    int32_t const longueur = static_cast<int32_t>(candidat.texte.Longueur());
    for (std::size_t i = 0; i < texte.Phrases().size(); ++i) {
        ResAnalyseML *resultat = texte.Resultat(i);
        if (resultat == nullptr)
            continue;
        DonneesPhraseReformulation const &donnees = texte.Donnees()[i];
        if (donnees.debut > p)
            corrige += candidat.texte.SousChaine(static_cast<std::size_t>(p), static_cast<std::size_t>(donnees.debut - p));
        // Corrections go in before the extraction, which counts only what they leave and then
        // edits the sentence further with proposals.
        resultat->AppliqueCorrections();
        auto *phrase = static_cast<PhraseImpl *>(texte.Phrases()[i].get());
        candidat.langues |= phrase->DonneLangues();
        // One set serves both extractions of the sentence, so that a prism proposal cannot
        // overwrite a stretch already replaced for an error. The errors come first and therefore
        // win any overlap.
        IntervallesRemplaces remplaces;
        ExtraisAlertes(candidat, *resultat, remplaces);
        ExtraisDetectionsPrismes(candidat, *resultat, remplaces);
        ExtraisDetectionsDoublets(candidat, *resultat);
        // This count covers the whole text and is assigned rather than added, so repeating it for
        // each sentence does not inflate it.
        PenalisePersonne(candidat);
        // Read last, so that it includes the replacements made by the two extractions above.
        corrige += phrase->DonneTexteTexteur(true);
        p = std::max(p, donnees.fin);
    }
    if (p < longueur)
        corrige += candidat.texte.SousChaine(static_cast<std::size_t>(p), static_cast<std::size_t>(longueur - p));
    candidat.texteCorrige = std::move(corrige);
}

void CtrlCorrReformulation::ExtraisAlertes(Candidat &candidat, ResAnalyseML &resultat, IntervallesRemplaces &remplaces)
{
    auto *phrase = static_cast<PhraseImpl *>(resultat.DonnePhrase());
    auto const estNouveau = [this](nbk::ChaineN const &graphie) { return !source.texte.Contient(graphie); };
    for (ResAnalyseImpl *segment : reformulation::SegmentsDe(resultat)) {
        // Only first tokens are visited, so a word made of tokens 4 to 6 is examined once, at 4.
        reformulation::PourChaquePremierJeton(*segment, [&](int jeton) {
            bool const motCorrige = segment->DonneCorrection(jeton) != nullptr;
            nbk::ChaineN const graphie = segment->DonneGraphieOrig(jeton, false, false);
            std::vector<ErrInfo *> detections =
                segment->DonneLesDetections(jeton, 1, correcteur::analyse::kInclureMotsIgnores);
            // Counted at most once per word, whereas the loop below counts per detection.
            if (segment->EstRegionalismeDUneAutreRegion(detections, perso) && estNouveau(graphie))
                ++candidat.nbRegionalismes;
            for (ErrInfo *detection : detections) {
                if (detection->EstMotInconnu()) {
                    if (estNouveau(graphie))
                        ++candidat.nbMotsInconnus;
                } else if (detection->EstErreur()) {
                    // The error has a correction, on the word or on the detection itself, so it is
                    // not among what is left to count.
                    if (motCorrige || detection->DonneCorrection() != nullptr)
                        continue;
                    // The order of the tests matters: AppliquePropRemplacement changes the
                    // sentence, so it must run last and only for an error that accepts a proposal.
                    // When it succeeds, the error is mended and not counted.
                    if (detection->EstOKPourReformulation() && phrase != nullptr &&
                        AppliquePropRemplacement(segment->DonnePropositionRemplacement(jeton, std::vector<ErrInfo *>{detection}, nullptr),
                                                 *phrase, remplaces))
                        continue;
                    ++(detection->EstErreurMajeure() ? candidat.nbErreursMajeures : candidat.nbErreursMineures);
                } else if (Reglage const *reglage = DonneReglage(perso, detection->DonneReglage())) {
                    // Each combined setting is tested on its own, so one detection adds as many
                    // points as it has combined settings that make the word offensive.
                    for (Reglage const *combine : reglage->DonneReglagesCombines())
                        if (segment->EstMotOffensantPourReformulation(combine->DonneId()) && estNouveau(graphie))
                            ++candidat.nbMotsOffensants;
                }
            }
        });
        candidat.nbRuptures += reformulation::NbRuptures(*segment);
    }
}

void CtrlCorrReformulation::ExtraisDetectionsPrismes(Candidat &candidat, ResAnalyseML &resultat,
                                                     IntervallesRemplaces &remplaces)
{
    PrismesPourType const prismes = DonnePrismesPourType(candidat.type);
    if (prismes.cle == ePrismeInvalide)
        return;
    std::vector<DetectPrisme const *> gardees;
    // This vector owns the detections handed over, while gardees merely borrows them; it must stay
    // alive until the loop below is done.
    std::vector<std::unique_ptr<DetectPrisme>> cedees;
    resultat.DetectionsPrisme(gardees, cedees, IdPrisme(prismes.cle));
    for (std::unique_ptr<DetectPrisme> const &d : cedees)
        gardees.push_back(d.get());
    auto *phrase = static_cast<PhraseImpl *>(resultat.DonnePhrase());
    for (DetectPrisme const *detection : gardees) {
        Filtre const *filtre = detection->DonneFiltre();
        Filtre const *affiche = filtre != nullptr ? filtre->DonneFiltreAffiche() : nullptr;
        // Membership is judged on the filter under which the detection is displayed, but activity
        // on the detection's own filter and its ancestors. A hidden sub-prism can thus pass
        // through its displayed parent.
        if (affiche == nullptr ||
            std::none_of(prismes.membres.begin(), prismes.membres.end(),
                         [affiche](ePrisme m) { return affiche->DonneId() == IdPrisme(m); }) ||
            !filtre->FiltreEtAncetresActifs(perso))
            continue;
        // The proposal interface takes the error as the results hand it out.
        auto *erreur = const_cast<ErrInfo *>(detection->DonneErrInfo());
        // In gender-neutral writing no proposal is applied and the detection is counted directly.
        // For the other types, a detection whose proposal is applied does not count.
        if (erreur != nullptr && candidat.type != eTypeReformulationEcritureInclusive && phrase != nullptr &&
            AppliquePropRemplacement(
                resultat.DonnePropositionRemplacement(detection->DonneDebut(), std::vector<ErrInfo *>{erreur}, detection), *phrase,
                remplaces))
            continue;
        // The detection's own filter is compared here, not the displayed one, since both kinds are
        // displayed under ePrismeTonVexant.
        if (candidat.type == eTypeReformulationModerationTon && filtre->DonneId() == IdPrisme(kPrismeTonVexantCache))
            ++candidat.nbErreursMajeures;
        else
            ++candidat.nbDetectionsPrisme;
    }
}

void CtrlCorrReformulation::ExtraisDetectionsDoublets(Candidat &candidat, ResAnalyseML const &resultat)
{
    // For gender-neutral writing nbDoublets holds the count made by PenalisePersonne, which must
    // not be mixed with these detections.
    if (candidat.type == eTypeReformulationEcritureInclusive)
        return;
    std::vector<DetectPrisme const *> gardees;
    std::vector<std::unique_ptr<DetectPrisme>> cedees;
    resultat.DetectionsPrisme(gardees, cedees, IdPrisme(ePrismeStyleInclusivite));
    for (std::unique_ptr<DetectPrisme> const &d : cedees)
        gardees.push_back(d.get());
    for (DetectPrisme const *detection : gardees) {
        Filtre const *filtre = detection->DonneFiltre();
        Filtre const *affiche = filtre != nullptr ? filtre->DonneFiltreAffiche() : nullptr;
        if (affiche == nullptr)
            continue;
        if (affiche->DonneId() == IdPrisme(ePrismeDoublets))
            ++candidat.nbDoublets;
        else if (affiche->DonneId() == IdPrisme(ePrismeDoubletsAbreges))
            ++candidat.nbDoubletsAbreges;
    }
}

void CtrlCorrReformulation::PenalisePersonne(Candidat &candidat)
{
    if (candidat.type != eTypeReformulationEcritureInclusive)
        return;
    auto const compte = [](nbk::ChaineN const &texte) {
        return static_cast<int64_t>(chaineling::CompteNbOccurrencesMot(texte, nbk::ChaineN(u"personne"),
                                                                       nbk::ChaineN::kMalgrayCasse) +
                                    chaineling::CompteNbOccurrencesMot(texte, nbk::ChaineN(u"personnes"),
                                                                       nbk::ChaineN::kMalgrayCasse));
    };
    // Only the surplus over the source counts: 3 occurrences against 1 give 2, and 1 against 2
    // gives 0. The counts are signed so that the difference can go below zero before being
    // clamped.
    candidat.nbDoublets = static_cast<int>(std::max<int64_t>(0, compte(candidat.texte) - compte(source.texte)));
}

// True means that the sentence was changed, and callers then leave the problem out of their
// counts. On false nothing has been touched.
bool CtrlCorrReformulation::AppliquePropRemplacement(std::optional<ModifCorr> proposition, PhraseImpl &phrase,
                                                     IntervallesRemplaces &remplaces)
{
    if (!proposition || !proposition->valide || !proposition->texteurConforme)
        return false;
    int const a = proposition->debutTexteur;
    int const b = proposition->finTexteur;
    auto const intervalle = boost::icl::interval<int>::right_open(a, b);
    // With 5 to 9 already replaced, a proposal on 8 to 12 is refused and one on 9 to 12 accepted,
    // since the end is excluded. A pure insertion, where a equals b, covers no character: it is
    // neither tested nor recorded.
    if (a < b && boost::icl::intersects(remplaces.intervalles, intervalle))
        return false;
    phrase.ChangeLaGraphieDansTexteur(*proposition, T(proposition->remplacement));
    phrase.ChangeLaGraphieDansCorrecteur(*proposition);
    if (a < b)
        remplaces.intervalles.add(intervalle);
    return true;
}
