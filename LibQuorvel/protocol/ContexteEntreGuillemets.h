#pragma once

// The pairs of twin signs (an opening and a closing sign that pair up, maybe in
// different sentences) between the moments the corrector learns of them: after
// each new splitting, with each new analysis of a sentence, and when sentences
// are removed. Whether a sign is a quotation mark is known only once the
// sentence holding it has been analysed; when both ends of a pair are quotation
// marks, the pair gives one global detection of the between-quotes prism. The
// context answers the global detections to add and the identifiers to remove.
//
// No lock: its caller serialises the calls. Copies share the pair information.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <boost/uuid/uuid.hpp>

#include "LibQuorvel/ExportQuorvel.h"
#include "libparlance/types/DetectionGlobale.h"
#include "libparlance/types/ResultatsAnalyse.h"

class ResAnalyse;

// One pair and what is known of its two ends.
struct LIBQUORVEL_EXPORT InfoDetectionSignesJumeles {
    InfoDetectionSignesJumeles(boost::uuids::uuid id, correcteur::analyse::IntervalleMultiphrase intervalle);

    bool EstComplete() const { return debutEstGuillemet.has_value() && finEstGuillemet.has_value(); }
    bool EstEntreGuillemets() const { return EstComplete() && *debutEstGuillemet && *finEstGuillemet; }
    correcteur::analyse::DetectionGlobale DonneDetectionGlobaleEntreGuillemets() const;

    boost::uuids::uuid id;
    correcteur::analyse::IntervalleMultiphrase intervalle;
    std::optional<bool> debutEstGuillemet;
    std::optional<bool> finEstGuillemet;
};

class LIBQUORVEL_EXPORT ContexteEntreGuillemets {
public:
    using Info = std::shared_ptr<InfoDetectionSignesJumeles>;
    using ResultatsParPhrase = std::map<boost::uuids::uuid, correcteur::analyse::ResultatsAnalyseLibparlance>;

    bool EstVide() const { return infosParIntervalle.empty(); }
    // The new set of pairs (consumed): the pairs gone are sent for removal, the
    // new ones learn their ends from the results already known.
    void PrendsIntervallesAJour(std::set<correcteur::analyse::IntervalleMultiphrase> &&intervalles,
                                ResultatsParPhrase const &resultats,
                                std::vector<correcteur::analyse::DetectionGlobale> &aAjouter,
                                std::vector<boost::uuids::uuid> &aSupprimer);
    // A new analysis of one sentence completes the pairs with an end in it.
    void PrendsResAnalyseAJour(std::shared_ptr<ResAnalyse> const &resultat,
                               std::vector<correcteur::analyse::DetectionGlobale> &aAjouter);
    // The pairs with an end in a removed sentence go.
    void SupprimeReferencesAuxPhrases(std::set<boost::uuids::uuid> const &phrases,
                                      std::vector<boost::uuids::uuid> &aSupprimer);

    // Read by the tests.
    std::size_t NbPaires() const { return infosParIntervalle.size(); }
    std::size_t NbPhrases() const { return infosParPhrase.size(); }

    // Whether the character at index of the result's sentence is a quotation
    // mark, by the word information of its token.
    static bool EstGuillemet(ResAnalyse const &resultat, int32_t index);

private:
    void RetireInfoDetectionPourPhrase(Info const &info, boost::uuids::uuid const &phrase);

    std::map<correcteur::analyse::IntervalleMultiphrase, Info> infosParIntervalle;
    std::map<boost::uuids::uuid, std::set<Info>> infosParPhrase;
};
