#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/lexicon/ProbabiliteTransformation.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"

namespace nbk {

class FluxEntree;
class FluxEntreeMemoire;
class FichierMMap;
struct RecuperationFormeParams;

// The answer of a recovery callback: how a transition of the automaton may be
// matched against the searched word.
struct RecuperationFormeTransformation {
    static constexpr std::size_t kNbCarsRemplacement = 6;

    uint64_t consomme = 0;            // characters of the current input used
    uint64_t nbRemplacement = 0;      // replacement characters still to match (0: none)
    char16_t remplacement[kNbCarsRemplacement] = {};
    char16_t remplacementNormalise[kNbCarsRemplacement] = {};
    uint8_t cout = 0;                 // 0: free
    uint8_t fini = 0;                 // set by the walk once the replacement is used up
};

using RecuperationForme = bool (*)(RecuperationFormeParams const &);

// What the walk hands to a recovery callback.
struct RecuperationFormeParams {
    static constexpr std::size_t kNbReponsesMax = 10;

    char16_t const *entree = nullptr;            // current input
    char16_t const *entreeNormalisee = nullptr;  // its normalised twin
    uint64_t index = 0;
    uint64_t longueur = 0;
    char16_t car = 0;                            // transition character; 0 asks about dropping an input character
    char16_t carNormalise = 0;
    char16_t const *chemin = nullptr;            // the path walked so far
    char16_t const *cheminNormalise = nullptr;
    uint64_t longueurChemin = 0;
    uint32_t drapeaux = 0;
    uint32_t cout = 0;
    uint8_t enRemplacement = 0;
    RecuperationFormeTransformation *reponses = nullptr; // room for kNbReponsesMax
    uint64_t *nbReponses = nullptr;
    uint64_t reserve = 0;
    uint8_t parametre = 0;
    RecuperationForme recuperation = nullptr;
};

// The library's recovery callbacks.
bool RecuperationFormeTelQuelAccepte(RecuperationFormeParams const &params);
void RecuperationFormeVide(RecuperationFormeTransformation *reponses, uint64_t *nbReponses);
// Appends one answer; more than six replacement characters, or an eleventh
// answer, are refused (false, nothing appended).
bool RecuperationFormeAjoute(RecuperationFormeParams const &params, RecuperationFormeTransformation *reponses,
                             uint64_t *nbReponses, uint8_t cout, uint16_t consomme, char16_t const *remplacement,
                             uint64_t nbRemplacement);
bool EstSuppressionDAccentSurEEnFinDeMot(RecuperationFormeParams const &params);

// Lets a caller stop a long wildcard search.
class DelegueInterruptionAutomateAcycliqueMin {
public:
    virtual ~DelegueInterruptionAutomateAcycliqueMin();
    virtual bool DoitInterrompre() = 0;
};

// The options of the automaton searches, passed by value.
struct OptionRechercheAutomate {
    uint32_t drapeaux = 0;
    uint8_t parametre = 0;
    // Five 6-bit counters: to skip, to add, may add, consonants to add, vowels to add.
    uint32_t compteurs = 0;

    static constexpr uint32_t kDecalageSauter = 0, kDecalageAjouter = 6, kDecalagePeutAjouter = 12,
                              kDecalageConsonnes = 18, kDecalageVoyelles = 24;
    static uint32_t Compteur(uint32_t compteurs, uint32_t decalage) { return (compteurs >> decalage) & 0x3F; }
    // Sets one counter (clamped to 63).
    void MetsCompteur(uint32_t decalage, uint32_t valeur)
    {
        valeur = valeur > 63 ? 63 : valeur;
        compteurs = (compteurs & ~(0x3Fu << decalage)) | (valeur << decalage);
    }
};

// A compiled word list: a minimal acyclic automaton read in place from the bytes
// of a mapped file or of an in-memory stream. Every word has a number from 0 to
// N - 1; the automaton maps words to numbers and back without another table.
//
// Layout (little-endian), at the byte position given to the constructor:
//   4 version digits (byte values), root address (0xFFFFFFFF: empty), size of
//   the node data, then from version 2 the compile options, and from version
//   2.1 the address width W (3 without it); then the node data. A node is a
//   16-bit word (bit 0 final, bits 1-15 the transition count T), T records of
//   a character (2 bytes), a count (3 bytes) and a target address (W bytes),
//   and, when the options ask for parent links, their count and records.
//
// The graph is checked whole when it is opened (see _VerifieGraphe), and the
// bytes again as they are used: every address, count and record is held
// against the node data's size, and damaged data raises
// exceptions::TableNonValide instead of being read past or looping. Every
// search also has a budget of steps proportional to the node data times the
// searched word (BudgetPas): past it, the search ends with what it found.
//
// The automaton is move-only: an automaton opened from a path owns its mapping.
class AutomateAcycliqueMin {
public:
    static constexpr int kNbOctetVersion = 4;
    static constexpr uint32_t kAdrRacineInexistante = 0xFFFFFFFFu;
    static constexpr int kNbOctetTailleEnfant = 2;
    static constexpr uint32_t kVersionMax = 2100;
    static constexpr std::size_t kLongueurMaxForme = 2048;
    static constexpr std::size_t kLongueurMaxMotCherche = 400;
    enum OptionsCompilation : uint32_t { InclureNoeudsParents = 1 };

    // One result of a look-up.
    struct _Forme {
        ChaineN forme;
        uint32_t no = 0;
        uint8_t cout = 0;            // sum of the costs of the recoveries used
        uint8_t nbRecuperations = 0; // costly recoveries used
        uint16_t longueurConsommee = 0;
        uint8_t pluriel = 0;         // found by dropping a final "s"
    };
    using ListeFormes = boost::container::small_vector<_Forme, 16>;

    // One result of a probabilistic look-up.
    struct _FormeProbabiliste {
        ChaineN forme;
        uint32_t no = 0;
        double score = 0.0; // the sum of the scores of the transformations used
        ListeT<ProbabiliteTransformation::TRd> transformations; // the errors applied, in order
    };
    using ListeFormesProbabilistes = ListeC<_FormeProbabiliste>;
    // Room of the list of applied error transformations.
    static constexpr uint64_t kNbMaxTransformationsErreur = 10;

    // Search options.
    enum : uint32_t {
        // Non-letters do not count: those of the searched word are dropped,
        // those of the stored forms are passed over, and a "*" of a pattern may
        // run over them.
        kRechercheIgnoreNonLettres = 0x80,
        kRechercheChronometree = 0x100,
        kRecherchePartout = 0x200,
        kRechercheDebutDeTexte = 0x400,
        kRecherchePluriel = 0x800,
    };
    using OptionRecherche = OptionRechercheAutomate;

    // A place reached by the walk of a search.
    struct _Position {
        uint64_t adresse = 0;
        uint32_t no = 0;
        uint8_t cout = 0;
        uint8_t nbRecuperations = 0;
        uint16_t longueurConsommee = 0;
        ChaineN forme;
        uint8_t aDevelopper = 1;
        uint8_t pluriel = 0;
    };
    using ListePositions = boost::container::small_vector<_Position, 32>;

    // Opens the file read-only and maps it whole; the automaton owns the mapping.
    explicit AutomateAcycliqueMin(UniChemin const &chemin, uint64_t position = 0);
    // Reads a stream that the caller owns and keeps alive as long as the automaton.
    explicit AutomateAcycliqueMin(FluxEntreeMemoire *flux, uint64_t position = 0);
    AutomateAcycliqueMin(AutomateAcycliqueMin const &) = delete;
    AutomateAcycliqueMin &operator=(AutomateAcycliqueMin const &) = delete;
    // The moved-from automaton is empty.
    AutomateAcycliqueMin(AutomateAcycliqueMin &&autre) noexcept;
    AutomateAcycliqueMin &operator=(AutomateAcycliqueMin &&autre) noexcept;
    virtual ~AutomateAcycliqueMin();

    // Header size plus node-data size of the automaton whose header starts at
    // position; leaves the stream just after the size field.
    static uint64_t DonneTailleTotal(FluxEntree &flux, uint64_t position);
    uint64_t DonneTailleTotal() const { return tailleEntete + tailleDonnees; }

    uint32_t NombreDeFormes() const { return nbFormes; }
    bool EstVide() const { return adrRacine == kAdrRacineInexistante; }
    uint32_t DonneVersion() const;
    uint8_t DonneLargeurAdresse() const { return largeurAdresse; }
    uint32_t DonneOptionsCompilation() const { return optionsCompilation; }

    // The word numbered no; false, forme untouched, when no word has that number.
    bool FormePourNo(uint32_t no, _Forme &forme) const;
    // The words of several numbers, in non-increasing order, appended to formes;
    // stops at the first number that is larger than its predecessor or names no word.
    void FormePourNos(std::vector<uint32_t> const &nos, std::vector<_Forme> &formes) const;
    // The words of n numbers in increasing order (a number may repeat), each
    // appended to textes and its end there to fins; the walk to a word starts
    // from the deepest node it shares with the previous one, so that words of
    // a common stem (the forms of one lemma) are spelled at the cost of their
    // endings. Stops, false, at the first number that is smaller than its
    // predecessor or names no word.
    bool TextesPourNosCroissants(uint32_t const *nos, std::size_t n, std::u16string &textes,
                                 std::vector<std::size_t> &fins) const;

    static int NbOctetsNoeud(uint8_t largeur) { return largeur + 5; }
    static int NbOctetsNoeudSansCar(uint8_t largeur) { return largeur + 3; }

    // ---- Searches ----
    void FormesPour(ChaineN const &mot, ListeFormes &formes, OptionRecherche options = {},
                    RecuperationForme recuperation = nullptr) const;
    std::optional<_Forme> PremiereFormePour(ChaineN const &mot, OptionRecherche options = {},
                                            RecuperationForme recuperation = nullptr) const;
    bool AuMoinsUneFormePour(ChaineN const &mot, OptionRecherche options = {},
                             RecuperationForme recuperation = nullptr) const;
    void FormesCommencant(ChaineN const &mot, ListeFormes &formes, OptionRecherche options = {},
                          uint64_t maximum = 0, RecuperationForme recuperation = nullptr) const;
    void FormesCommencant(std::vector<ChaineN> const &mots, ListeFormes &formes, OptionRecherche options = {},
                          uint64_t maximum = 0, RecuperationForme recuperation = nullptr) const;
    void FormesPourJoker(ChaineN const &motif, ListeFormes &formes, uint32_t drapeaux = 0, uint64_t maximum = 0,
                         DelegueInterruptionAutomateAcycliqueMin *delegue = nullptr) const;
    // The longest list of letters an anagram search takes (after the non-letters
    // are removed under kRechercheIgnoreNonLettres); a longer one finds nothing.
    static constexpr std::size_t kLongueurMaxAnagramme = 50;
    // The stored forms made of the letters of the word: a walk of the nodes that
    // follows, from each node, the transitions whose character is one of the
    // letters still unused, compared under the options' accent (2) and case (4)
    // bits (ligatures are undone first under bit 1). The counters of
    // options.compteurs shape the request: kDecalageSauter letters may be left
    // over, kDecalageAjouter characters of any kind, kDecalageConsonnes
    // consonants and kDecalageVoyelles vowels must be added, kDecalagePeutAjouter
    // characters may be added. With kRechercheIgnoreNonLettres the non-letters
    // of the word are dropped and those of a stored form (hyphen, apostrophe,
    // blank) are passed over without using a letter; without it such a form is
    // found only when the word supplies them. Each form is appended once, in the
    // automaton's order; at most maximum of them (0: no bound). The delegate,
    // kRechercheChronometree and the step budget stop the walk early, keeping
    // what was found.
    void FormesAnagrammes(ChaineN const &mot, ListeFormes &formes, OptionRecherche options = {},
                          uint64_t maximum = 0, DelegueInterruptionAutomateAcycliqueMin *delegue = nullptr) const;

    // The stored forms that the word may stand for through the scored
    // transformations, at most maximum of them, each reached with at most
    // maxErreurs error transformations (more than ten counts as ten). The
    // results are kept with the entries already in formes, sorted by
    // increasing score (the weakest first); a form found twice keeps its
    // better score.
    void FormesProbabilistes(ChaineN const &mot, OptionRecherche const &options, uint64_t maximum,
                             uint64_t maxErreurs, ProbabiliteTransformation const &probabilites,
                             ListeFormesProbabilistes &formes) const;

    // The same forms found best first: the walk takes the places of the word
    // and of the graph in decreasing order of score (every error lowers it, a
    // kept character leaves it), so that the first forms it reaches are the
    // best ones and it stops once it holds maximum of them and no place left
    // can give one as good. formes is replaced by them, best first, equal
    // scores in the automaton's order. The walk is bounded by pasMax steps
    // (0: kPasMaxParCout); when they run out it keeps the forms found, which
    // are the best of all. With egalites, the forms whose score ties with the
    // last one kept follow it (up to maximum more), so that the caller may
    // rank equals by a key of its own. Every transformation's score must be
    // 0 or less.
    static constexpr uint64_t kPasMaxParCout = 4'000'000;
    void FormesProbabilistesParCout(ChaineN const &mot, OptionRecherche const &options, uint64_t maximum,
                                    uint64_t maxErreurs, ProbabiliteTransformation const &probabilites,
                                    ListeFormesProbabilistes &formes, uint64_t pasMax = 0,
                                    bool egalites = false) const;

    void MetsRecupereExclamation(bool oui) { recupereExclamation = oui; }
    void MetsRecupereTiretPourPrefixes(bool oui) { recupereTiretPourPrefixes = oui; }

protected:
    void _LisEntete(FluxEntreeMemoire *flux, uint64_t position);

    // A node as read from the data, its records checked to lie inside it.
    struct Noeud {
        bool final = false;
        uint32_t nbTransitions = 0;
        unsigned char const *transitions = nullptr;
    };
    struct Transition {
        char16_t car = 0;
        uint32_t compte = 0;
        uint32_t cible = 0;
    };
    Noeud LisNoeud(uint64_t adresse) const;
    Transition LisTransition(Noeud const &noeud, uint32_t i) const;
    // The address just past the node (its parent links included).
    uint64_t FinNoeud(uint64_t adresse) const;
    // The parent links of a node, read as its transitions are (only with
    // the compile option InclureNoeudsParents).
    Noeud LisParents(uint64_t adresse) const;

    // Whether the sorted list gained the position (or improved an entry).
    static bool AjoutPositionDansListe(ListePositions &liste, _Position const &position);

private:
    struct EtatMarche;
    struct ExplorationProbabiliste;
    struct ExplorationParCout;
    struct ContexteJoker;
    void _MatcheJoker(ContexteJoker &contexte, uint64_t depart, bool sousLaRacine,
                      std::vector<std::pair<std::u16string, uint32_t>> &trouvees) const;
    template <typename Rapport>
    void _TrouveForme(ChaineN const &mot, ChaineN const &motNormalise, OptionRecherche const &options,
                      RecuperationForme recuperation, Rapport &&rapport) const;
    bool PrepareMot(ChaineN const &mot, OptionRecherche const &options, ChaineN &prepare, ChaineN &normalise) const;
    // A place where the exact walk finds a form: node, word number, characters
    // of the word matched.
    struct TrouveExact {
        uint64_t adresse = 0;
        uint32_t no = 0;
        uint16_t longueur = 0;
    };
    // The exact search with no option and the default callback, walking the
    // transitions straight down without copying the word: the final places
    // in the order the general walk reports them. False when only the general
    // walk can answer (a NUL in the word, data it would refuse or branch on).
    static bool RechercheExacteSimple(OptionRecherche const &options, RecuperationForme recuperation);
    bool _TrouveExact(ChaineN const &mot, TrouveExact (&trouves)[2], int &nbTrouves) const;
    // The search that only ignores accents, case, ligatures or the forms of
    // blanks and punctuation (options 1 to 64), with the default callback and
    // no counter: every transition is compared in place, through the
    // character table, and only the matching ones are followed.
    static bool RecherchePlieeSimple(OptionRecherche const &options, RecuperationForme recuperation);
    // Calls trouve(place, length matched, path, path's length) for each final
    // place, in the order the general walk reports them, until it returns
    // true. False when only the general walk can answer (a NUL or, under the
    // ligature option, a ligature in the word, damaged data, the step budget
    // spent): what was reported before is then to be dropped.
    template <typename Trouve>
    bool _TrouvePlie(ChaineN const &mot, uint32_t drapeaux, Trouve &&trouve) const;
    void _FormesCommencant(std::vector<ChaineN> const &mots, ListeFormes &formes, OptionRecherche options,
                           uint64_t maximum, RecuperationForme recuperation) const;
    void Vide();
    // Checks the whole graph once, at open: nodes back to back, transitions to
    // node starts, no cycle, no two transitions of a node on one character,
    // every node leading to a word, counts in decreasing order that number the
    // words below each node exactly, no path longer than a form, and parent links that are the
    // transitions read backwards. Returns the number of words.
    uint32_t _VerifieGraphe() const;
    // The steps a search may take: proportional to the node data and to the
    // searched word, so that no search on any data takes more than linear work
    // in their product. A sound word list never comes near it.
    uint64_t BudgetPas(uint64_t longueurMot) const
    {
        return kPasParOctet * (uint64_t(tailleDonnees) + 64) * (longueurMot + 2);
    }
    static constexpr uint64_t kPasParOctet = 16;

    std::unique_ptr<FichierMMap> fichierPossede;
    FluxEntreeMemoire *flux = nullptr;
    unsigned char version[kNbOctetVersion] = {};
    uint32_t adrRacine = kAdrRacineInexistante;
    uint64_t positionDonnees = 0;
    uint32_t tailleDonnees = 0;
    uint32_t tailleEntete = 0;
    uint32_t optionsCompilation = 0;
    uint32_t nbFormes = 0;
    uint8_t largeurAdresse = 3;
    uint8_t tailleRecordSansCar = 6;
    uint8_t tailleRecord = 8;
    // The node data, inside the stream's bytes.
    unsigned char const *donnees = nullptr;
    bool recupereExclamation = false;
    bool recupereTiretPourPrefixes = false;
};

std::ostream &operator<<(std::ostream &os, AutomateAcycliqueMin::_Forme const &forme);
std::ostream &operator<<(std::ostream &os, AutomateAcycliqueMin::_FormeProbabiliste const &forme);

} // namespace nbk
