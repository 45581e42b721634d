#pragma once

// The incremental text: the analysed sentences of the document in text order,
// and every computation that spans more than one sentence (repetitions,
// heaviness, identical sentences, incoherences, the e-mail check, grouped
// detections, runs of dialogue, language or rephrasing, the linguistic search,
// the words prism, the statistics).
//
// Analysis threads hand results over in any order (NouvellePhraseAnalysee); the
// thread that drives the container takes them one at a time and only in text
// order (EffectueTravailIncrementalSurUnePhrase), so that every computation sees
// the text grow from its start. Each computation is told when a sentence enters
// the text and when it leaves or is about to change, always in the same order,
// and reports its own events through the callbacks its owner installs.
//
// Threads: only the waiting sentences are shared (DonneesTexte::Attente, a
// non-recursive mutex). Everything else, the computations included, is used by
// one thread at a time, the controller serialising the calls. The callbacks that
// run under the mutex (callbackNouvelleAnalyse, the cutting's action and
// callbacks, the acceptance test) must not call an operation that takes it: the
// container detects such a call, asserts and refuses it.
//
// Every pointer member owns its object: replacing one deletes the old object,
// and so does the destructor.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/OptionsCalculsIncrementaux.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/ResultatsAnalyse.h"

class AccumulateurMotsPourPrismeMots;
class AccumulateurStatistiquesTexte;
class ContextePerso;
class Phrase;
class RechercheLinguistiqueIncrementale;
class RegroupementDetectionsMultiples;
class RegroupementIncremental;
class RegroupementsPrismeLangues;
class ResAnalyse;
class VigimelIncremental;
namespace correcteur::analyse {
struct StatistiquesTotaux;
}

namespace correcteur::incremental {

// Text order of sentences: by rank of origin (unsigned), then, for two different
// sentences of the same rank, by UUID (its 16 bytes compared as unsigned bytes).
struct LIBPARLANCE_EXPORT ComparePhrases {
    bool operator()(Phrase const *a, Phrase const *b) const;
};

// The sentences taken into the text and what the container keeps for each.
using TablePhrases = std::map<Phrase const *, DonneesPhrase, ComparePhrases>;

class IterateurPhrases;
class IterateurJetonsTexte;
class IterateurInfoMotsTexte;
class IterateurAffichesTexte;
class AlgorithmeRepetitionIncremental;
class AlgorithmeRepetitionPhraseIncremental;
class Incoherences;
class LourdeursParRepetition;
struct DonneesTexte;

class LIBPARLANCE_EXPORT ConteneurTexte {
public:
    // Bits of the private options of an insertion or a liberation.
    using OptionsPriveesCalculsIncrementaux = uint32_t;
    // Leave the multi-sentence detections out.
    static constexpr OptionsPriveesCalculsIncrementaux kSansDetectionsMultiples = 1;
    // Update the multi-sentence detections only.
    static constexpr OptionsPriveesCalculsIncrementaux kDetectionsMultiplesSeules = 2;
    // The incoherences defer the change (a spelling choice is being changed).
    static constexpr OptionsPriveesCalculsIncrementaux kIncoherencesDifferees = 4;

    using CallbackNouveauDecoupage = std::function<void(std::vector<Phrase *> const &supprimees,
                                                        std::vector<Phrase *> const &nouvelles,
                                                        std::vector<Phrase *> const &touchees)>;
    using CallbackPhraseSupprimee = std::function<void(IterateurPhrases const &)>;
    using CallbackNouveauxSignesJumeles = std::function<void()>;
    using CallbackNouvelleAnalyse = std::function<void(Phrase *, std::shared_ptr<ResAnalyse> const &)>;
    using PredicatReformulation =
        std::function<bool(std::pair<IterateurJetonsTexte, IterateurJetonsTexte> const &)>;

    // With the groupings of dialogue and of undetermined language, the
    // statistics, the repetitions, the heaviness and the identical sentences.
    // The context is not kept.
    ConteneurTexte(ContextePerso const &contexte, OptionsCalculsIncrementaux options);
    ConteneurTexte(ConteneurTexte const &) = delete;
    ConteneurTexte &operator=(ConteneurTexte const &) = delete;
    virtual ~ConteneurTexte();

    // ---- Configuration ----
    // Replace the grouping of a secondary language, for the whole text or by
    // zone; while both exist, sentences go to the first only.
    void MetsLangueSecondaire(eLangue langue);
    void MetsLangueSecondaireParZone(std::unordered_map<int, eLangue> const &langues);
    // The secondary-language grouping in use (the one sentences go to) takes
    // in, in text order, the sentences already in the computations. It is made
    // once the text's main language is known, which can come after the first
    // sentences were taken in: call it once its listeners are set.
    void RattrapeLangueSecondaire();
    // Replace the grouping of rephrased sentences, of failed rephrasings, of empty
    // ones; the new grouping learns of sentences from later insertions only.
    void CreeRegroupementPhrasesReformulay(PredicatReformulation predicat);
    void CreeRegroupementPhrasesReformulayEchouay(PredicatReformulation predicat);
    void CreeRegroupementPhrasesReformulayVide(PredicatReformulation predicat);
    // Hand the callback to the statistics, which call it when they change.
    void PrendsCallbackStatistiquesTotaux(std::function<void(correcteur::analyse::StatistiquesTotaux &&)> callback);
    void PrendsCallbackStatistiquesLisibilite(std::function<void(std::vector<double> &&)> callback);
    // Switch the sending of the grouped and global prism detections.
    void ChangeActivationEnvoiDetectionsPrismesMultiplesEtGlobales(bool active);

    // ---- Queries ----
    // The sentences taken into the text, and whether a sentence is shown under
    // the languages chosen for display; the iterators skip the others.
    virtual TablePhrases const &DonneTablePhrases() const;
    virtual bool EstPhraseVisible(Phrase const &phrase) const;
    // The first shown sentence (the end for a text without one), and the end.
    IterateurPhrases DebutTexte() const;
    IterateurPhrases FinTexte() const;
    // The sentence's position, moved forward to the first shown sentence at or
    // after it; the end when the sentence is not in the text.
    IterateurPhrases DonneIterateurPhrases(Phrase const *phrase) const;
    // The same position with a display index.
    IterateurAffichesTexte DonneIterateurAffichesTexte(Phrase const *phrase, uint64_t indexAffiche) const;
    // The sentence of the cutting registered under that UUID, or null.
    virtual Phrase *TrouvePhraseAvecUUID(boost::uuids::uuid const &uuid) const;
    void CalculeIndicesDeLisibilite(std::vector<double> &indices) const;
    void CalculeIndicesDeLisibilitePourZone(std::vector<double> &indices, int zone) const;
    bool CalculsIncrementauxActifs() const { return (options & kCalculsIncrementauxActifs) != 0; }

    // ---- Text structure ----
    // A new cutting: removes the sentences of supprimees (last first), runs the
    // action, reports the cutting, moves the expected sentence on and registers
    // the new sentences. The removed sentences must stay valid objects during
    // the call.
    void NouveauDecoupagePhrases(std::vector<Phrase *> const &supprimees, std::vector<Phrase *> const &nouvelles,
                                 std::set<Phrase *> const &touchees, std::function<void()> const &action);
    void NouveauxSignesJumelesPourDecoupage();
    // Before a take moves any sentence's rank of origin, with no analysis
    // running: the waiting sentences, in part ordered by the ranks they had
    // when handed over, are ordered by the sentences' own ranks from then on.
    void RangsVontChanger();
    // Takes the sentence out of every table, freeing it from the computations
    // first when it is inserted.
    void SupprimePhrase(Phrase *phrase) { SupprimePhraseImpl(phrase, true); }

    // ---- Analysis results ----
    // From an analysis thread: the sentence's result waits until its turn. A
    // result delivered again before the sentence was taken replaces the first.
    void NouvellePhraseAnalysee(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat);
    // Takes at most one waiting sentence, in text order, into the text and the
    // computations; true when one was taken. accepte (when set) may hold back the
    // sentence in turn.
    bool EffectueTravailIncrementalSurUnePhrase(std::function<bool(Phrase const *)> const &accepte);
    // Change an analysis or an ambiguity choice of one segment of a sentence of
    // the text, freeing and inserting the sentence around the change.
    void ChangeAnalyse(IterateurPhrases const &it, int segment, int analyse, bool majCalculs);
    int ChangeChoixAmbiguite(IterateurPhrases const &it, int segment, int choix);
    // Around a change of a sentence's analysis that only the multi-sentence
    // detections must follow.
    void MajCalculsIncrementauxAvantMajAnalyse(Phrase const *phrase);
    void MajCalculsIncrementauxApresMajAnalyse(Phrase const *phrase);
    // Around a change of the sentence's rephrasing state.
    void InserePhraseIncrementalReformulation(IterateurPhrases const &it);
    void LiberePhraseIncrementalReformulation(IterateurPhrases const &it);
    // Empties the text and every computation; the installed objects, callbacks
    // and options stay. aussi: the caller's own frees, which touch nothing of
    // the container. With nbFils > 1 they run on helpers while the calling
    // thread moves the results out of the tables (the part of the release it
    // cannot share), else after it on the calling thread; every one has run,
    // once, when it returns, a refused reset included.
    void Raz(std::size_t nbFils = 1, std::vector<std::function<void()>> const &aussi = {});

    // While it lives, the sentence is withdrawn from every computation but the
    // multi-sentence detections, so that a spelling choice can be changed.
    class StChangeChoixGraphie;

    // ---- Members (the user reads and assigns them) ----
    OptionsCalculsIncrementaux options = 0;
    CallbackNouveauDecoupage callbackNouveauDecoupage;
    // Required with the computations active: a removed sentence is reported
    // through it.
    CallbackPhraseSupprimee callbackPhraseSupprimee;
    CallbackNouveauxSignesJumeles callbackNouveauxSignesJumelesPourDecoupage;
    CallbackNouvelleAnalyse callbackNouvelleAnalyse;
    AlgorithmeRepetitionIncremental *algorithmeRepetitions = nullptr;
    AlgorithmeRepetitionPhraseIncremental *algorithmeRepetitionPhrases = nullptr;
    VigimelIncremental *vigimelIncremental = nullptr;
    Incoherences *incoherences = nullptr;
    LourdeursParRepetition *lourdeursParRepetition = nullptr;
    RechercheLinguistiqueIncrementale *rechercheLinguistique = nullptr;
    RegroupementIncremental *regroupementDialogues = nullptr;
    RegroupementIncremental *regroupementLangueSecondaire = nullptr;
    RegroupementIncremental *regroupementLangueSecondaireParZone = nullptr;
    RegroupementIncremental *regroupementLangue3 = nullptr;
    RegroupementIncremental *regroupementReformulees = nullptr;
    RegroupementIncremental *regroupementReformulationsEchouees = nullptr;
    RegroupementIncremental *regroupementReformulationsVides = nullptr;
    RegroupementDetectionsMultiples *regroupementDetectionsMultiples = nullptr;
    RegroupementsPrismeLangues *regroupementsPrismeLangues = nullptr;
    AccumulateurMotsPourPrismeMots *accumulateurMotsPourPrismeMots = nullptr;
    AccumulateurStatistiquesTexte *accumulateurLisibilite = nullptr;
    // The references of the text's sentences for the computations that keep
    // them (the e-mail check).
    ContexteIdentificateurPhrase contexteIdentificateurPhrase;
    DonneesTexte *donnees = nullptr;

protected:
    // Only the tables, no computation: for texts that supply their own sentences.
    ConteneurTexte();

private:
    friend class StChangeChoixGraphie;

    void NouvellePhraseDecoupee(Phrase *phrase);
    void SupprimePhraseImpl(Phrase *phrase, bool majAttente);
    void InserePhraseIncremental(IterateurPhrases const &it, OptionsPriveesCalculsIncrementaux privees);
    void LiberePhraseIncremental(IterateurPhrases const &it, OptionsPriveesCalculsIncrementaux privees);
};

} // namespace correcteur::incremental
