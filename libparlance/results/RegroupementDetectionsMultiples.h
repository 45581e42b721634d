#pragma once

// Groups of detections across sentences: the same kind of problem found in
// several sentences of the text is shown as one group (a multiple detection), and
// some prism detections are grouped across the whole text.
//
// The analysis of each sentence reports three tables (see ResultatsAnalyse.h):
// for each segment (a token) and each analysis number, the detections taking
// part in groupings under a typed key ((error type, prism), detection key) for
// the multiple and the revision kinds, or under a prism key (prism, detection
// key) for the prism kind. Only the entry of the segment's current analysis
// number counts.
//
// RegroupementDetectionsMultiples collects these as sentences enter (InserePhrase)
// and leave (LiberePhrase) the incremental text and reports, as one batch per
// operation, which detection joins or leaves which group and which groups are
// created or destroyed:
// - a typed key whose detection key has rank 0 makes a group from its second
//   entry (sentence) on; any other rank from its first;
// - a prism key makes a group from its second detection on, even when both come
//   from one sentence.
// A destroyed group lists its detections, then itself; a created group lists
// itself, then its detections. Group identifiers are random version-4 UUIDs from
// the UUID source (the system's generator unless replaced).
//
// What is removed for a sentence is exactly what was inserted for it: the
// entries are kept per sentence at insertion, so a change of analysis numbers
// made without telling the computations cannot leave stale groups behind.
//
// The sending of revision and prism groupings can be switched off: sentences
// inserted meanwhile wait, and their groupings are computed and sent, in batches
// of about a thousand additions, when sending is switched on again; a waiting
// sentence that leaves first is forgotten silently. The multiple kind is never
// held back.
//
// Failures: an empty function object raises std::bad_function_call when it must
// be called. A sentence released without having been inserted changes nothing.
//
// No lock: the owner (the incremental text container) serialises the calls; the
// function objects run synchronously inside them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "libparlance/ExportParlance.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/OptionsCalculsIncrementaux.h"
#include "libparlance/types/DetectionGlobale.h"
#include "libparlance/types/ResultatsAnalyse.h"

class ResAnalyse;

class LIBPARLANCE_EXPORT RegroupementDetectionsMultiples {
public:
    using Uuid = boost::uuids::uuid;
    using Ajout = correcteur::analyse::AjoutDetectionMultiple;
    using Suppression = correcteur::analyse::SuppressionDetectionMultiple;
    using CallbackAjouts = std::function<void(std::vector<Ajout> &&)>;
    using CallbackSuppressions = std::function<void(std::vector<Suppression> &&)>;
    using FonctionResultats =
        std::function<correcteur::analyse::ResultatsAnalyseLibparlance const &(boost::uuids::uuid const &)>;
    // Where group identifiers come from.
    using SourceUuid = std::function<Uuid()>;

    // The detections of one sentence under one typed key.
    struct LIBPARLANCE_EXPORT DetectionFusionneeMultiphrase {
        Uuid idPhrase{};
        std::set<int32_t> idDetections;

        bool operator==(DetectionFusionneeMultiphrase const &) const = default;
    };

    RegroupementDetectionsMultiples(CallbackAjouts callbackAjouts, CallbackSuppressions callbackSuppressions,
                                    FonctionResultats fonctionResultats,
                                    correcteur::incremental::OptionsCalculsIncrementaux options);
    RegroupementDetectionsMultiples(RegroupementDetectionsMultiples const &);
    RegroupementDetectionsMultiples(RegroupementDetectionsMultiples &&) noexcept;
    RegroupementDetectionsMultiples &operator=(RegroupementDetectionsMultiples const &);
    RegroupementDetectionsMultiples &operator=(RegroupementDetectionsMultiples &&) noexcept;
    virtual ~RegroupementDetectionsMultiples();

    // A sentence with its analysis has entered the text.
    virtual void InserePhrase(correcteur::incremental::IterateurPhrases phrase);
    // A sentence is about to leave the text, or to be analysed again.
    virtual void LiberePhrase(correcteur::incremental::IterateurPhrases phrase);
    // Forgets everything (text reset); sends nothing.
    virtual void Raz();
    // Switches the sending of the revision and prism groupings.
    virtual void ChangeActivationEnvoiDetectionsPrismesMultiples(bool actif);

    // Replaces the source of group identifiers; an empty source restores the
    // system's generator.
    void MetsSourceUuid(SourceUuid source);

    // Read by tests and diagnostics: the group of a key, if any (of the multiple
    // kind for a typed key).
    std::optional<Uuid> DonneGroupe(correcteur::analyse::CleDetectionsMultiplesParType const &cle) const;
    std::optional<Uuid> DonneGroupePrisme(correcteur::analyse::CleDetectionsMultiplesPrisme const &cle) const;
    std::size_t DonneNbPhrasesEnAttente() const { return phrasesEnAttente.size(); }

private:
    struct CompareUuid {
        bool operator()(Uuid const &a, Uuid const &b) const;
    };
    using CleType = correcteur::analyse::CleDetectionsMultiplesParType;
    using ClePrisme = correcteur::analyse::CleDetectionsMultiplesPrisme;
    using TableParType = correcteur::analyse::TableDetectionsMultiplesParType;
    using TablePrisme = correcteur::analyse::TableDetectionsMultiplesPrisme;
    // The entries of one kind keyed by typed keys, one per (sentence, key), and
    // the group of each key. Each kind has groups of its own: a key found in both
    // kinds makes two groups, each withdrawn with its own entries.
    struct Fusions {
        std::multimap<CleType, DetectionFusionneeMultiphrase> entrees;
        std::map<CleType, Uuid> groupes;
    };
    using EntreesParType = std::vector<std::pair<CleType, std::set<int32_t>>>;
    using EntreesPrisme = std::vector<std::pair<ClePrisme, int32_t>>;
    // The entries inserted for one sentence, kept so that its removal takes out
    // exactly those, whatever happened to its analysis numbers since.
    struct EntreesPhrase {
        EntreesParType multiples;
        EntreesParType revision;
        EntreesPrisme prismes;
    };
    // What a sentence inserted while sending was off needs once sending is back.
    struct PhraseEnAttente {
        std::shared_ptr<ResAnalyse> resAnalyse;
        std::shared_ptr<TableParType> revision;
        std::shared_ptr<TablePrisme> prismes;
    };

    bool CalculDetectionsMultiplesActif() const;
    bool CalculDetectionsPrismesMultiplesActif() const;
    void AjouteDetectionsRevisionMultiplesPourPhrase(TableParType const &table, Uuid const &idPhrase,
                                                     ResAnalyse const *resAnalyse, std::vector<Ajout> &ajouts);
    void AjouteDetectionsPrismesMultiplesPourPhrase(TablePrisme const &table, Uuid const &idPhrase,
                                                    ResAnalyse const *resAnalyse, std::vector<Ajout> &ajouts);
    void AjouteFusions(Fusions &fusions, TableParType const &table, Uuid const &idPhrase, ResAnalyse const *resAnalyse,
                       EntreesParType &inserees, std::vector<Ajout> &ajouts);
    void RetireFusions(Fusions &fusions, EntreesParType const &inserees, Uuid const &idPhrase,
                       std::vector<Suppression> &suppressions);
    void RetirePrismes(EntreesPrisme const &inserees, Uuid const &idPhrase, std::vector<Suppression> &suppressions);
    void CreeGroupe(Fusions &fusions, CleType const &cle, std::vector<Ajout> &ajouts);
    void CreeGroupePrisme(ClePrisme const &cle, std::vector<Ajout> &ajouts);
    Uuid NouvelUuid();

    Fusions fusionsMultiples;
    Fusions fusionsRevision;
    std::multimap<ClePrisme, correcteur::analyse::DetectionMultiphrase> detectionsPrismes;
    std::map<ClePrisme, Uuid> groupesPrismes;
    std::map<Uuid, EntreesPhrase, CompareUuid> entreesParPhrase;
    std::map<Uuid, PhraseEnAttente, CompareUuid> phrasesEnAttente;
    bool envoiPrismesActif = true;
    CallbackAjouts callbackAjouts;
    CallbackSuppressions callbackSuppressions;
    FonctionResultats fonctionResultats;
    correcteur::incremental::OptionsCalculsIncrementaux options = 0;
    SourceUuid sourceUuid;
};
