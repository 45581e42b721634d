#pragma once

// What the user decided about one document, kept so that it survives edits and
// reopening: the detections the user chose to ignore, the languages the user
// forced (for the whole text, for a zone of a multi-document correction, or for
// a stretch of a sentence), and the document path of each zone.
//
// Nothing is filed under a position in the document. A sentence's decisions sit
// in a record found through the hash of the sentence's text (its text-processor
// text without its trailing blanks), with positions relative to the sentence's
// start. Each sentence text ever seen has an entry linked to the entries of the
// texts that came before and after it; when the text is cut again, an edited
// sentence is found through its unchanged neighbours and its record moves to
// the new text, its positions shifted by a character alignment of the old and
// the new text. Two sentences with the same text share one entry; an empty text
// (key 0) never gets one.
//
// Threads: no lock of its own. The controller's owner changes it from its own
// thread while the tokenisation and segmentation of sentences, on the worker
// threads, read it (ALanguesForcees, DonneLanguesForceesPhrase, DonneLangue):
// the controller guards every use with its lock, shared for reading.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/icl/interval_map.hpp>
#include <boost/icl/right_open_interval.hpp>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/corrector/CtrlCorr.h"

class Phrase;
class PhraseImpl;
namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

// Character positions of a sentence to sets of language bits (bit 1 << l; bit
// 0 stands for "no language chosen"). Overlapping ranges add up; a range whose
// bits sum to 0 disappears.
// Right-open intervals, named so: the positions come from half-open ranges.
using LanguesForceesPhrase = boost::icl::interval_map<
    int32_t, uint32_t, boost::icl::partial_absorber, ICL_COMPARE_INSTANCE(ICL_COMPARE_DEFAULT, int32_t),
    ICL_COMBINE_INSTANCE(boost::icl::inplace_plus, uint32_t), ICL_SECTION_INSTANCE(boost::icl::inter_section, uint32_t),
    ICL_INTERVAL_INSTANCE(boost::icl::right_open_interval, int32_t, ICL_COMPARE_DEFAULT)>;
extern template class LIBPARLANCE_EXPORT boost::icl::interval_map<
    int32_t, uint32_t, boost::icl::partial_absorber, ICL_COMPARE_INSTANCE(ICL_COMPARE_DEFAULT, int32_t),
    ICL_COMBINE_INSTANCE(boost::icl::inplace_plus, uint32_t), ICL_SECTION_INSTANCE(boost::icl::inter_section, uint32_t),
    ICL_INTERVAL_INSTANCE(boost::icl::right_open_interval, int32_t, ICL_COMPARE_DEFAULT)>;

// A position the main program names in the document: an offset in a sentence,
// the sentence's rank in the controller's list and the key of its text.
class LIBPARLANCE_EXPORT PositionTexte {
public:
    PositionTexte() = default;
    PositionTexte(int32_t decalage_, uint32_t rang_, uint64_t cle_) : decalage(decalage_), rang(rang_), cle(cle_) {}
    bool operator==(PositionTexte const &) const = default;

    int32_t decalage = 0;
    uint32_t rang = 0;
    uint64_t cle = 0;
};

// The decisions recorded for one sentence text.
struct LIBPARLANCE_EXPORT EtatPhrase {
    // The text the positions refer to.
    nbk::ChaineN texte;
    // In the order they were added; the same detection may come twice.
    std::vector<DetectionIgnoree> detectionsIgnorees;
    LanguesForceesPhrase languesForcees;

    bool EstVide() const { return detectionsIgnorees.empty() && languesForcees.empty(); }
};

// The entry of one sentence text: the keys of the texts that came before and
// after it the last time it was linked (0 for none), its record (absent until
// something is recorded) and the number of links of other entries that name it.
struct LIBPARLANCE_EXPORT MaillonPhrase {
    uint64_t clePrec = 0;
    uint64_t cleSuiv = 0;
    std::unique_ptr<EtatPhrase> etat;
    uint16_t nbReferences = 0;
};

// A stored document state that cannot be taken: a version this engine does not
// know, or bytes that end too soon or contradict themselves. The state being
// read into is left as it was.
class LIBPARLANCE_EXPORT EtatDocumentIllisible : public nbk::exceptions::ErreurDeserialisation {
public:
    explicit EtatDocumentIllisible(UniChaine const &explication);
};

class LIBPARLANCE_EXPORT EtatDocumentCorrection {
public:
    using Phrases = std::vector<std::shared_ptr<Phrase>>;
    using Maillons = std::unordered_map<uint64_t, MaillonPhrase>;

    // The text language is the controller's at creation (0: none chosen).
    explicit EtatDocumentCorrection(eLangue langueTexte = eLangue::Invalide);
    EtatDocumentCorrection(EtatDocumentCorrection const &) = delete;
    EtatDocumentCorrection &operator=(EtatDocumentCorrection const &) = delete;
    ~EtatDocumentCorrection();

    // The key of a text: its 64-bit hash, 0 for an empty text. Stored keys use
    // it, so it may never change.
    static uint64_t Cle(nbk::ChaineN const &texte);
    // The same key, of a text read in place.
    static uint64_t CleDeVue(std::u16string_view texte);
    // Keys a sentence as a take will file it, unless it already holds its
    // key: a long text's sentences are keyed on the threads that build them,
    // not one after the other while the take files them.
    static void MemoriseCle(PhraseImpl const &phrase);
    // The text a sentence is filed under: its text-processor text without its
    // trailing blanks.
    static nbk::ChaineN TexteDe(Phrase const &phrase);

    // ---- Ignored detections: a text without an entry is left alone ----
    bool ADesDetectionsIgnorees() const { return nbDetectionsIgnorees > 0; }
    // Appended without looking for an equal one.
    void AjouteDetectionIgnoree(DetectionIgnoree const &detection, nbk::ChaineN const &textePhrase);
    // Removes the first equal one; the record stays, even empty.
    void RetireDetectionIgnoree(DetectionIgnoree const &detection, nbk::ChaineN const &textePhrase);
    bool EstDetectionIgnoree(DetectionIgnoree const &detection, nbk::ChaineN const &textePhrase) const;
    // Files the old text's entry and record under the new text, positions moved
    // to the new text.
    void RenommeTexte(nbk::ChaineN const &ancien, nbk::ChaineN const &nouveau);

    // ---- Languages ----
    // Without zone, or with the per-zone flag off: the text language; else the
    // zone's language, 0 when it has none.
    eLangue DonneLangue(std::optional<int32_t> zone) const;
    bool EstLangueChoisie(eLangue langue, std::optional<int32_t> zone) const { return DonneLangue(zone) == langue; }
    void MetsLanguesParZone(bool parZone) { languesParZone = parZone; }
    bool LanguesParZone() const { return languesParZone; }
    // A language for the text or, with the per-zone flag, for one zone (0
    // removes the zone's); every forced stretch is dropped. The sentences whose
    // language may change (the zone's, else all) are marked for re-correction.
    void ForceLangue(eLangue langue, std::optional<int32_t> zone, Phrases const &phrases);
    // The language of the stretch from debut to fin of the controller's list
    // (ranks are list indexes); every sentence from debut's on is marked for
    // re-correction.
    void ForceLangueIntervalle(Phrases const &phrases, PositionTexte const &debut, PositionTexte const &fin,
                               eLangue langue);
    // The language bits in force between the two positions; bit 0 is there when
    // some character has no forced language and its zone none either.
    uint32_t DonneLanguesForceesIntervalle(Phrases const &phrases, PositionTexte const &debut,
                                           PositionTexte const &fin) const;
    // One sentence's part of the two above.
    void ForceLangueIntervallePhrase(nbk::ChaineN const &textePhrase, PositionTexte const &debut,
                                     PositionTexte const &fin, eLangue langue);
    uint32_t DonneLanguesIntervallePhrase(nbk::ChaineN const &textePhrase, int32_t zone, PositionTexte const &debut,
                                          PositionTexte const &fin) const;
    // Some sentence has forced stretches.
    bool ALanguesForcees() const { return nbPhrasesAvecLanguesForcees > 0; }
    // A copy of the stretches forced in that text; empty without entry or record.
    LanguesForceesPhrase DonneLanguesForceesPhrase(nbk::ChaineN const &textePhrase) const;

    // ---- Zones of a multi-document correction ----
    // The new paths of the zones: a zone's language follows its document.
    void MajCheminsDocuments(std::unordered_map<int32_t, nbk::ChaineN> const &chemins);

    // ---- A new sentence list ----
    // Called at each taking of a sentence list, before the old and new
    // sentences are compared: gives every text an entry, links consecutive
    // texts and moves the records of edited sentences to their new texts.
    void MetsAJourPhrases(Phrases const &phrases);
    // The same over the controller's own list, without a copy of it.
    void MetsAJourPhrases(std::span<std::shared_ptr<PhraseImpl> const> phrases);
    // The same, told that the first memesDebut and the last memesFin
    // sentences have the texts of the first and last ones of the list taken
    // last, which had ancienneTaille sentences: their keys are not read
    // again. Told of another length than the list the state holds, it reads
    // them all.
    void MetsAJourPhrases(std::span<std::shared_ptr<PhraseImpl> const> phrases, std::size_t memesDebut,
                          std::size_t memesFin, std::size_t ancienneTaille);
    void MetsAJourTextes(std::vector<nbk::ChaineN> const &textes);
    // The next taking relinks every sentence, even where relinking only the
    // changed stretch would come to the same entries (for the tests that
    // compare the two).
    void RelieToutAuProchainTour() { derniereListeFiable = false; }

    // ---- Whole state ----
    // Language, counts, entries and zone languages cleared; the per-zone flag
    // and the paths stay.
    void Vide();
    // Something worth saving with the document.
    bool EstASauver() const;

    // ---- Stored form ----
    // The version written around the body.
    static constexpr int32_t kVersionExterne = 2;
    // The version of the body written today; older bodies (3 to 6) are still read.
    static constexpr int32_t kVersionInterne = 7;
    // The outer version, a byte "not empty" (EstASauver), then the body when not
    // empty; the serialiser's answer for the body's version, else for the byte.
    uint64_t EcrisEtatDocument(nbk::FluxSortie &flux) const;
    // Reads what EcrisEtatDocument wrote. The bytes are parsed into a state of
    // their own, which replaces this one's content only once it is whole; an
    // empty stored state leaves this one untouched. The per-zone flag and the
    // zone paths held stay (a path already held wins over a stored one). True
    // when a state was taken. Throws EtatDocumentIllisible, this state unchanged.
    bool LisEtatDocument(nbk::FluxEntree &flux);
    // The body alone: the inner version, then the state. Entries with neither
    // record nor reference are written as a bare 0.
    uint64_t Ecris(nbk::FluxSortie &flux) const;
    // Reads a body into this state, expected empty (fresh or after Vide);
    // throws EtatDocumentIllisible, leaving this state part-read: callers read
    // into a state of their own (LisEtatDocument does).
    void Lis(nbk::FluxEntree &flux);
    void Echange(EtatDocumentCorrection &autre) noexcept;

    // ---- Read access, for the stored form and the tests ----
    eLangue DonneLangueTexte() const { return langueTexte; }
    int32_t NbDetectionsIgnorees() const { return nbDetectionsIgnorees; }
    int32_t NbPhrasesAvecLanguesForcees() const { return nbPhrasesAvecLanguesForcees; }
    Maillons const &DonneMaillons() const { return maillons; }
    // Null when the key has no entry.
    MaillonPhrase const *DonneMaillon(uint64_t cle) const;
    std::unordered_map<int32_t, eLangue> const &DonneLanguesZones() const { return languesZones; }
    std::unordered_map<int32_t, nbk::ChaineN> const &DonneCheminsZones() const { return cheminsZones; }

private:
    struct FenetrePhrases;
    struct Lecteur;
    struct TexteEtCle {
        std::u16string_view texte;
        uint64_t cle = 0;
        // A sentence whose text is read only where it is needed (an entry
        // moved to it), texte left empty: most of a list is only looked up.
        PhraseImpl const *phrase = nullptr;
    };
    // The element's text, read in place.
    static std::u16string_view TexteDeVue(TexteEtCle const &element);
    void MetsAJour(std::vector<TexteEtCle> const &textes);
    template <typename Liste>
    void MetsAJourListe(Liste const &phrases, std::size_t memesDebut = 0, std::size_t memesFin = 0);
    template <typename Liste>
    static std::vector<TexteEtCle> TextesEtClesDe(Liste const &phrases);
    // Relinks only the stretch where the keys differ from the last taking's,
    // when the entries are known to be what relinking every sentence would
    // leave; false (nothing changed) when that is not known or the stretch is
    // long.
    // The list has m sentences; cleDe(i) gives the key of the i-th. The first
    // memesDebut and the last memesFin are known to hold the last list's keys
    // at the same distance from its start and from its end.
    template <typename CleDe>
    bool RelieLocalement(std::size_t m, CleDe const &cleDe, std::size_t memesDebut = 0, std::size_t memesFin = 0);
    // After a taking that relinked every sentence.
    void RetiensListe(std::vector<TexteEtCle> const &textes);

    MaillonPhrase *Trouve(uint64_t cle);
    MaillonPhrase const *Trouve(uint64_t cle) const;
    EtatPhrase &EtatDe(MaillonPhrase &maillon, nbk::ChaineN const &texte);
    // Whether the record may follow its sentence to the new text.
    static bool EstCompatibleAvec(EtatPhrase const &etat, nbk::ChaineN const &texte);
    // Moves the record's positions to the new text, dropping what does not
    // survive; false when the record ended empty and was deleted.
    bool ReporteEtatPhrase(MaillonPhrase &maillon, nbk::ChaineN const &nouveau);
    // Files the entry under the new key, fixing its neighbours' links.
    void ChangeCle(uint64_t ancienne, uint64_t nouvelle);
    void Relie(uint64_t a, uint64_t b);
    void Reference(uint64_t cle, int delta);
    // Up to three keys reached from the entry by the previous (or next) links,
    // nearest first, that have a record.
    std::vector<uint64_t> Voisins(uint64_t cle, bool precedents) const;

    eLangue langueTexte = eLangue::Invalide;
    int32_t nbDetectionsIgnorees = 0;
    int32_t nbPhrasesAvecLanguesForcees = 0;
    bool languesParZone = false;
    Maillons maillons;
    // Nothing but takings changed the entries since the state was created or
    // emptied (no record made, no entry read, renamed or merged) and there
    // were never more entries than half the counts' bound: every link names
    // an entry, every count is the number of links naming its entry and none
    // ever reached its bound. A taking then leaves each text of the list linked as its last
    // occurrence's neighbours, whatever the order it relinks in.
    bool liensSeulement = true;
    // The keys of the last taking's list, while the entries are as that
    // taking left them (and liensSeulement held).
    bool derniereListeFiable = false;
    std::vector<uint64_t> clesDerniereListe;
    // How often each non-empty key occurs in clesDerniereListe, while
    // occurrencesFiables: counted at the first local relink after a full one,
    // then moved with each stretch relinked, so that the search for a text's
    // last pair stops once every occurrence of it was seen.
    bool occurrencesFiables = false;
    std::unordered_map<uint64_t, uint32_t> occurrencesDerniereListe;
    std::unordered_map<int32_t, eLangue> languesZones;
    std::unordered_map<int32_t, nbk::ChaineN> cheminsZones;
};
