#pragma once

// The words of a text as the words, etymology and lexical-fields prisms need them,
// kept in step with the text sentence by sentence.
//
// AccumulateurMotsPourPrismeMots counts the words of every sentence the text
// container inserts, forgets them when the container releases the sentence, and
// reports both through its callbacks: the occurrences of a new sentence (with the
// details of the words new to the text), and the words that left the text. After
// each sentence it chooses the principal lexical fields of the text (at most 15
// common or proper nouns of the main dictionaries that recur and stand out against
// their usual frequency) and publishes them as a graph that the client mirrors
// through small updates (MajGraphe):
//
//   root (nil UUID) -> field -> field-word join (strength) -> word -> occurrence
//
// A word shared by several fields has one node under each of its joins; its
// occurrences hang under it once. The accumulator keeps a mirror of the graph as
// announced (GrapheMetadonnees): after every update the client's copy, with all
// the updates replayed, has exactly the mirror's nodes and links plus the root.
//
// Sending starts inactive: inserted sentences wait until the corrector turns the
// sending of the global prisms' detections on, which announces the root and takes
// the waiting sentences in text order, each as an insertion of its own. The graph
// shows the occurrences of the accumulated sentences only, each once, however
// often sending is turned off and on.
//
// Failures. An empty lexical-field, word-count, lending or graph-update function
// raises std::bad_function_call when it is needed; the two other callbacks may be
// empty. New node identifiers are random version-4 UUIDs drawn from the source
// (the system's generator unless replaced); a failure of the source (the UUID
// library's entropy error) or of any other step of a lexical-field update undoes
// every change that update made to the mirror, sends nothing and propagates: the
// client and the mirror never diverge. The words already counted for the sentence
// stay counted.
//
// A word's dictionary result is lent by fctPreteMotRes for the time of one update;
// a word without one is never a principal field, and a field whose word has lost
// its result leaves with every join recorded for it.
//
// No lock: the container calls every operation from the one thread that drives it,
// and the callbacks run synchronously inside them.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include <boost/container/flat_map.hpp>
#include <boost/uuid/uuid.hpp>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/models/MotPourPrismeMots.h"
#include "libparlance/types/DetectionGlobale.h"
#include "libparlance/types/IdMot.h"

class InterfaceRovavo_MotResultat;
enum class eLangue : int32_t;

// One occurrence of a word: its sentence and first token, its last token.
struct LIBPARLANCE_EXPORT OccurrenceMotPourPrismeMots {
    correcteur::incremental::IterateurInfoMotsTexte debut;
    int32_t dernierJeton = 0;
    sMotPourPrismeMots mot;
};

// Bytes 4 to 9 of one etymology record of the word information, as three
// little-endian 16-bit values: a value passed through unread, the language of
// origin (the clients' noLangueSimple) and the birth code (naissance).
struct LIBPARLANCE_EXPORT EtymologieMot {
    uint16_t valeur = 0;
    uint16_t noLangueSimple = 0;
    uint16_t naissance = 0;

    bool operator==(EtymologieMot const &) const = default;
};

// What the prisms need of a word the first time the text holds it.
struct LIBPARLANCE_EXPORT DetailsMotPourPrismeMots {
    sMotPourPrismeMots mot;
    bool estMotPourPrismeMots = false;
    // A French or English word of kind 1 to 5 with at least one etymology record.
    bool aEtymologies = false;
    eLangue langue{};
    std::vector<EtymologieMot> etymologies;
};

// A word that heads a lexical field, its dictionary result (lent, not owned) and
// the field's score.
struct LIBPARLANCE_EXPORT MotEtFrequence {
    sMotPourPrismeMots mot;
    InterfaceRovavo_MotResultat *resultat = nullptr;
    double frequence = 0.0;
};

// The join of a word of the text to a principal field, and its graph node.
// Ordered by field, then word.
struct LIBPARLANCE_EXPORT LienMetadonnees {
    IdMot champ;
    IdMot mot;
    boost::uuids::uuid noeud{};

    bool operator<(LienMetadonnees const &autre) const
    {
        return champ != autre.champ ? champ < autre.champ : mot < autre.mot;
    }
};

struct LIBPARLANCE_EXPORT ChampPrincipal {
    sMotPourPrismeMots mot;
    double force = 0.0;
};

// What a node stands for: a field's or a word's IdMot, an occurrence's position,
// a join's strength.
using MetadonneesNoeud = std::variant<IdMot, correcteur::incremental::IterateurInfoMotsTexte, float>;

// The graph as announced. UUIDs order as 16 unsigned bytes.
struct LIBPARLANCE_EXPORT GrapheMetadonnees {
    using Lien = std::pair<boost::uuids::uuid, boost::uuids::uuid>;

    // Every announced node not withdrawn since, but the root.
    std::map<boost::uuids::uuid, MetadonneesNoeud> metadonnees;
    // Every announced link (parent, child), sorted.
    std::vector<Lien> liens;
    boost::uuids::uuid racine{};
};

class LIBPARLANCE_EXPORT AccumulateurMotsPourPrismeMots {
public:
    using ChampLexical = boost::container::flat_map<IdMot, float>;
    using FctDonneChampLexical = std::function<ChampLexical(InterfaceRovavo_MotResultat &)>;
    using FctDonneNbMots = std::function<unsigned int()>;
    using FctPreteMotRes = std::function<InterfaceRovavo_MotResultat *(sMotPourPrismeMots const &)>;
    using RappelOccurrences = std::function<void(correcteur::incremental::IterateurPhrases const &,
                                                 std::vector<OccurrenceMotPourPrismeMots> const &,
                                                 std::vector<DetailsMotPourPrismeMots> const &)>;
    using RappelMotsRetires =
        std::function<void(correcteur::incremental::IterateurPhrases const &, std::vector<sMotPourPrismeMots> const &)>;
    using RappelMajGraphe = std::function<void(correcteur::analyse::MajGraphe &&)>;
    using Rappels = std::tuple<RappelOccurrences, RappelMotsRetires, RappelMajGraphe>;
    // Where new node identifiers come from; it reports a failure by throwing.
    using SourceUuid = std::function<boost::uuids::uuid()>;

    AccumulateurMotsPourPrismeMots(FctDonneChampLexical fctDonneChampLexical, FctDonneNbMots fctDonneNbMots,
                                   FctPreteMotRes fctPreteMotRes, Rappels rappels);
    // Member by member, the functions included: a copy calls the same callbacks.
    AccumulateurMotsPourPrismeMots(AccumulateurMotsPourPrismeMots const &) = default;
    AccumulateurMotsPourPrismeMots &operator=(AccumulateurMotsPourPrismeMots const &) = default;
    virtual ~AccumulateurMotsPourPrismeMots();

    // A sentence entered the text (or was analysed again).
    virtual void InserePhrase(correcteur::incremental::IterateurPhrases phrase);
    // A sentence is about to leave the text or to be analysed again.
    virtual void LiberePhrase(correcteur::incremental::IterateurPhrases phrase);
    // Turning sending on announces the root and takes the waiting sentences;
    // turning it off only stops taking sentences.
    virtual void ChangeActivationEnvoiDetectionsPrismesGlobales(bool actif);
    // Forgets every word and waiting sentence; the graph, the principal fields and
    // the sending flag stay, so that later updates withdraw what no longer holds.
    virtual void Raz();

    // No principal field, field node, word node, join or graph link.
    bool ChLexEstVide() const;
    // The principal fields now, ordered by the IdMot of their dictionary result,
    // scores normalised so that the strongest is 1000.
    std::vector<MotEtFrequence> DonneChampLexicauxPrincipaux() const;
    ChampLexical DonneMotsDuChampLexical(InterfaceRovavo_MotResultat &mot) const;

    // The mirror of the graph as announced so far, and the fields of the last update.
    GrapheMetadonnees const &DonneGraphe() const { return graphe; }
    std::vector<ChampPrincipal> const &DonneChampsPrincipaux() const { return champsPrincipaux; }

    // Replaces the source of node identifiers; an empty source restores the
    // system's generator.
    void MetsSourceUuid(SourceUuid source);

private:
    friend struct AccesAccumulateurMotsPourPrismeMots;

    using Phrase = correcteur::incremental::IterateurPhrases;
    using EnsembleIdMot = std::set<IdMot>;
    using Uuid = boost::uuids::uuid;
    using MajGraphe = correcteur::analyse::MajGraphe;

    void AccumuleMotsPourPhrase(Phrase const &phrase);
    void OublieMotsPourPhrase(Phrase const &phrase);
    void InserePhraseReel(Phrase const &phrase, EnsembleIdMot &dejaTraites);
    void LiberePhraseReel(Phrase const &phrase);

    void TraiteChampsLexicaux(Phrase const &phrase, EnsembleIdMot &dejaTraites, bool insertion);
    void MajChLexPrincipal(MotEtFrequence const &champ, MajGraphe &maj);
    void AjouteNouveauChLex(Phrase const &phrase, InterfaceRovavo_MotResultat &champ, double score,
                            EnsembleIdMot &dejaTraites, bool insertion, MajGraphe &maj);
    void MajChLex(Phrase const &phrase, InterfaceRovavo_MotResultat &champ, EnsembleIdMot &dejaTraites,
                  bool insertion, MajGraphe &maj);
    std::pair<std::map<IdMot, Uuid>::iterator, bool> AjouteMotAuChampLexical(IdMot const &champ, IdMot const &mot,
                                                                              float force, MajGraphe &maj,
                                                                              nbk::ChaineN const &texte);
    void SupprimeChLex(Phrase const &phrase, InterfaceRovavo_MotResultat &champ, bool insertion, MajGraphe &maj);
    std::vector<LienMetadonnees>::iterator SupprimeMotDuChampLexical(IdMot const &champ, IdMot const &mot,
                                                                     MajGraphe &maj);
    void SupprimeOccurrences(IdMot const &champ, IdMot const &mot, Phrase const &phrase, MajGraphe &maj);

    // A field leaves with every join recorded for it, then its node.
    void RetireJointuresEtChamp(IdMot const &champ, MajGraphe &maj);
    void CreeOccurrence(Uuid const &noeudMot, Phrase const &phrase, int32_t premierJeton, MajGraphe &maj);
    Uuid NouvelUuid();

    // Changes of the lexical-field state, each noting how to undo itself.
    void EntreNoeud(Uuid const &id, MetadonneesNoeud meta);
    void EffaceNoeud(Uuid const &id);
    void InserePaire(std::vector<GrapheMetadonnees::Lien> &liens, Uuid const &parent, Uuid const &enfant);
    void EffacePaire(std::vector<GrapheMetadonnees::Lien> &liens, Uuid const &parent, Uuid const &enfant);
    void EffacePaireAIndex(std::vector<GrapheMetadonnees::Lien> &liens, std::size_t index);
    void EntreNoeudId(std::map<IdMot, Uuid> &table, IdMot const &id, Uuid const &noeud);
    void EffaceNoeudId(std::map<IdMot, Uuid> &table, IdMot const &id);
    void InsereLienMetadonnees(std::size_t index, LienMetadonnees lien);
    void EffaceLienMetadonnees(std::size_t index);
    void Annule();

    // The undo steps of the update in progress; a copy starts without any.
    struct Annulations {
        Annulations() = default;
        Annulations(Annulations const &) {}
        Annulations &operator=(Annulations const &) { return *this; }
        std::vector<std::function<void()>> etapes;
    };

    std::map<sMotPourPrismeMots, int32_t> nbOccurrencesMots;
    std::map<Phrase, std::map<sMotPourPrismeMots, int32_t>> motsParPhrase;
    std::set<Phrase> phrasesEnAttente;
    GrapheMetadonnees graphe;
    std::vector<ChampPrincipal> champsPrincipaux;
    std::map<IdMot, Uuid> noeudsChamps;
    std::map<IdMot, Uuid> noeudsMots;
    std::vector<LienMetadonnees> liensMetadonnees;
    std::vector<GrapheMetadonnees::Lien> liensMotsChamps;
    bool envoiDetectionsPrismesGlobales = false;
    FctDonneChampLexical fctDonneChampLexical;
    FctDonneNbMots fctDonneNbMots;
    FctPreteMotRes fctPreteMotRes;
    RappelOccurrences rappelOccurrences;
    RappelMotsRetires rappelMotsRetires;
    RappelMajGraphe rappelMajGraphe;
    SourceUuid sourceUuid;
    Annulations annulations;
};
