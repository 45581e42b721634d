#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/ProbabiliteTransformation.h"
#include "libcorekit/strings/ChaineN.h"

namespace nbk {

class FluxEntree;
class FluxSortie;

template <typename T>
class Serialiseur;
class TableChaineSurDisqueNoyau;

// The untyped core of the string tables: a set of UTF-16 keys kept in a
// compressed character trie (each node carries a run of units), where every
// key may own data. The data, its copy, its text form and its stored form
// belong to the typed table derived from this core (its node class supplies
// them through Noeud's virtual operations); the core keeps the tree, inserts
// and removes keys, answers membership, walks the keys in order, dumps the
// tree as text and runs the searches.
//
// Tree: a node owns its first child and its next sibling. Siblings are in
// ascending order of their units and none is a prefix of another; no two
// siblings begin with the same unit, except two runs that begin with the same
// high surrogate: a node is never cut between the two halves of a surrogate
// pair, so that every run of a well-formed key is well-formed text, which the
// stored form carries exactly. A key is the concatenation of the runs from
// the root (excluded) down to its node; the empty key lives on the root.
//
// Every walk (destruction, copy, iteration, dumps, searches) keeps its own
// stack: a long sibling chain or a deep key cannot exhaust the thread's stack.
//
// A table is changed by one thread at a time. The searches are const and keep
// their state (the start time of a timed search included) per call, so any
// number of threads may search one table at once while nobody changes it.
class TableChaineNoyau {
public:
    static constexpr uint8_t kDrapeauClef = 2;
    // Only in the stored form: the record names a first child, a next sibling.
    static constexpr uint8_t kDrapeauEnfant = 4;
    static constexpr uint8_t kDrapeauSuivant = 8;

    // Search options (the low 7 bits are those of ChaineN::Malgray).
    static constexpr uint64_t kRechercheLigatures = 0x01;
    static constexpr uint64_t kRechercheIgnoreNonLettres = AutomateAcycliqueMin::kRechercheIgnoreNonLettres;
    static constexpr uint64_t kRechercheChronometree = AutomateAcycliqueMin::kRechercheChronometree;
    static constexpr uint64_t kRecherchePartout = AutomateAcycliqueMin::kRecherchePartout;
    static constexpr uint64_t kRechercheDebutDeTexte = AutomateAcycliqueMin::kRechercheDebutDeTexte;

    // Room for the found keys: a key longer than its search's buffer is passed
    // over (never written past the buffer).
    static constexpr std::size_t kLongueurMaxCheminMarche = 2024; // FormesPour, FormesCommencant
    static constexpr std::size_t kLongueurMaxChemin = 2048;       // the other searches
    // A word searched with a caller's own callback is cut to this (kRechercheDebutDeTexte).
    static constexpr std::size_t kLongueurMaxMotRecuperation = 100;
    static constexpr std::size_t kLongueurMaxAnagramme = 50;
    // At most this many error transformations per probabilistic result; a
    // larger maximum counts as this.
    static constexpr uint64_t kNbMaxTransformationsErreur = 10;

    // The options of a search, passed by value; every field 0 by default.
    struct _OptionRecherche {
        uint64_t drapeaux = 0;
        uint8_t parametre = 0;            // handed to the recovery callback
        uint8_t nbCarsASauter = 0;        // characters of the word that may be skipped
        uint8_t nbLettresAAjouter = 0;    // letters that must be added
        uint8_t nbLettresPeutAjouter = 0; // letters that may be added
        uint8_t nbConsonnesAAjouter = 0;  // consonants that must be added
        uint8_t nbVoyellesAAjouter = 0;   // vowels that must be added
    };

    // A node of the trie. The typed node supplies the data operations.
    class Noeud {
    public:
        Noeud();
        explicit Noeud(ChaineN cars);
        // Takes the other's run, flags and links; the other keeps its data.
        Noeud(Noeud &&autre) noexcept;
        Noeud &operator=(Noeud &&autre) noexcept;
        Noeud(Noeud const &) = delete;
        Noeud &operator=(Noeud const &) = delete;
        // Destroys the child subtree and the rest of the sibling chain.
        virtual ~Noeud();

        // ---- Supplied by the typed node ----
        virtual void VideDonnees() = 0;
        virtual void CopieDonnees(Noeud const &autre) = 0;
        virtual ChaineN RepresentationDonnees() const = 0;
        // A new node of the same type: empty run, no flags, no data.
        virtual Noeud *NouveauNoeudVide() const = 0;
        // The data's stored form, read and written at the stream's position.
        virtual void LisDonnees(FluxEntree &flux) = 0;
        virtual uint64_t EcrisDonnees(FluxSortie &flux) const = 0;

        void MetsCars(ChaineN cars) { mesCars = std::move(cars); }
        ChaineN const &Cars() const { return mesCars; }
        uint8_t Drapeaux() const { return mesDrapeaux; }
        bool EstClef() const { return (mesDrapeaux & kDrapeauClef) != 0; }
        Noeud const *PremierEnfant() const { return monPremierEnfant; }
        Noeud const *Suivant() const { return monSuivant; }

        // A deep copy: run, flags, data, child subtree and sibling chain.
        Noeud *Clone() const;
        bool AUnSeulEnfant() const { return monPremierEnfant != nullptr && monPremierEnfant->monSuivant == nullptr; }
        bool APlusDUnEnfant() const { return monPremierEnfant != nullptr && monPremierEnfant->monSuivant != nullptr; }
        // Merges the only child into this node: its run is appended, its
        // flags, data and children taken; the child is destroyed.
        void RappatrieEnfant();
        // This node takes the other's flags and a copy of its data; the other
        // drops its data and its flags.
        void TransfereFeuilles(Noeud &autre);
        // The dumps of this node, its subtree and its sibling chain, appended.
        void RepresentationLineaire(ChaineN &sortie) const;
        void RepresentationPlantUML(ChaineN &sortie) const;

    protected:
        friend class TableChaineNoyau;
        friend class Serialiseur<TableChaineNoyau>;

        ChaineN mesCars;
        uint8_t mesDrapeaux = 0;
        Noeud *monPremierEnfant = nullptr;
        Noeud *monSuivant = nullptr;
    };

    // Walks the keys in ascending order of their units, a key before its
    // extensions. It does not own the table, which must outlive it and stay
    // unchanged while it is used. After Prochain has answered false, the next
    // call starts again from the first key.
    class Iterateur {
    public:
        explicit Iterateur(TableChaineNoyau const *table);
        Iterateur(Iterateur const &) = default;
        Iterateur(Iterateur &&) noexcept = default;
        Iterateur &operator=(Iterateur const &) = default;
        Iterateur &operator=(Iterateur &&) noexcept = default;
        ~Iterateur() = default;

        bool Prochain();
        // The current key; the empty string when the iterator is at no key.
        ChaineN const &Clef();
        // The current key's node, or null.
        Noeud const *NoeudCourant() const { return monCourant; }

    private:
        ChaineN monPrefixe;
        ChaineN maClef;
        Noeud const *monCourant = nullptr;
        ListeT<Noeud const *> maPile{16};
        TableChaineNoyau const *maTable = nullptr;
    };

    // Inserts keys handed over in ascending order of their units (a bulk
    // build): each descent starts where the key parts from the one before,
    // so the siblings that one passed over are not read again. A key out of
    // order is still inserted right, from the deepest node it shares with the
    // one before. The tree is the one single insertions make. Nothing else may
    // change the table while an insertion is in use.
    class InsertionEnOrdre {
    public:
        explicit InsertionEnOrdre(TableChaineNoyau &table) : maTable(table) {}
        // The key's node, inserted if needed; *dejaLa (when given) tells
        // whether the key was there before.
        Noeud *Insere(ChaineN const &clef, bool *dejaLa = nullptr);

    private:
        TableChaineNoyau &maTable;
        // The nodes from the root (excluded) down to the last key's node.
        std::vector<Noeud *> monChemin;
    };

    // No root: the typed table calls Vide before use (an insertion makes the
    // root if there is none).
    TableChaineNoyau();
    // Copies the count and clones the tree; the flags of the copy are false.
    TableChaineNoyau(TableChaineNoyau const &autre);
    // Copies the count and the tree; this table's flags stay.
    TableChaineNoyau &operator=(TableChaineNoyau const &autre);
    // Takes the count, the tree and the flags; the other is left without a tree.
    TableChaineNoyau(TableChaineNoyau &&autre) noexcept;
    // Takes the count and the tree; this table's flags stay.
    TableChaineNoyau &operator=(TableChaineNoyau &&autre) noexcept;
    virtual ~TableChaineNoyau();

    // ---- Supplied by the typed table (donnees: the caller's result list) ----
    // Whether a maximum is set (not 0) and the results already hold that many.
    virtual bool ListePleine(uint64_t maximum, void *donnees) const = 0;
    // A found key (its units and their count), the cost of the match and the
    // characters of the searched word it used, and the key's node.
    virtual void AjouteForme(char16_t const *cars, uint64_t nbCars, uint16_t cout, uint16_t longueurConsommee,
                             Noeud const *noeud, void *donnees) const = 0;
    // A key found by the probabilistic search, with the error transformations
    // applied, the sum of the scores and the maximum count of results.
    virtual void AjouteFormeProbabiliste(char16_t const *cars, uint64_t nbCars,
                                         ProbabiliteTransformation::TRd const *transformations,
                                         uint64_t nbTransformations, double probabilite, uint64_t maximum,
                                         Noeud const *noeud, void *donnees) const = 0;
    // A new node of the table's node type with that run.
    virtual Noeud *NouveauNoeud(ChaineN const &cars) const = 0;
    // The score a new probabilistic result must beat: the lowest double while
    // fewer than the maximum are held, else the weakest held score.
    virtual double SeuilProbabilite(uint64_t maximum, void *donnees) const = 0;

    uint64_t Taille() const { return monNombre; }
    // Destroys the tree and makes an empty root.
    void Vide();
    bool Possede(ChaineN const &clef) const;
    // False when the key was not there.
    bool Supprime(ChaineN const &clef);
    void MetsRecupereExclamation(bool oui) { monRecupereExclamation = oui; }
    void MetsRecupereTiretPourPrefixes(bool oui) { monRecupereTiretPourPrefixes = oui; }
    Noeud const *DonneRacine() const { return maRacine; }
    Iterateur Iter() const { return Iterateur(this); }

    // "(" run ["[" data "]"] "," child form "," sibling form ")" from the root;
    // empty without a root.
    ChaineN RepresentationLineaire() const;
    ChaineN RepresentationPlantUML() const;

    // ---- Searches: each found key goes to AjouteForme with the caller's data.
    // Every search answers whether it handed over at least one key, and stops
    // as soon as ListePleine answers true for a maximum other than 0. With
    // kRechercheChronometree a search gives up 70 ms of the steady clock after
    // its own start (the completion of a prefix, the wildcard and the
    // probabilistic searches).

    // The keys that the word (from debut) matches under the options and the
    // recovery callback (null: RecuperationFormeTelQuelAccepte). motNormalise,
    // when not empty, is the word's NormaliseVarianteMinusculiseSansAccent.
    bool FormesPour(ChaineN const &mot, _OptionRecherche const &options, uint64_t maximum, void *donnees,
                    RecuperationForme recuperation = nullptr, uint64_t debut = 0,
                    ChaineN const &motNormalise = ChaineN()) const;
    // The keys that begin with a match of the prefix, each once for each way
    // the prefix is matched (a prefix that is itself a key is not handed over
    // a second time for itself).
    bool FormesCommencant(ChaineN const &prefixe, _OptionRecherche const &options, uint64_t maximum, void *donnees,
                          RecuperationForme recuperation = nullptr) const;
    // The keys made of the letters of the word (at most 50 units, after the
    // ligatures are undone with bit 0 and the non-letters removed with bit 7),
    // each handed over once.
    bool FormesPourAnagrammes(ChaineN const &mot, _OptionRecherche const &options, uint64_t maximum,
                              void *donnees) const;
    // The keys that match the pattern: "*" any run of letters, "?" and "_" any
    // character, "&" a vowel, "#" a consonant, 0xCCCC a word separator (or
    // nothing at the root or after a whole key). Flags: the Malgray bits, bit 7
    // non-letters ignored (kRechercheIgnoreNonLettres), bit 8 timed.
    bool FormesPourJoker(ChaineN const &motif, uint64_t drapeaux, uint64_t maximum, void *donnees) const;
    // The keys that the word may stand for through the scored transformations,
    // each reached with at most maxErreurs error transformations.
    bool FormesProbabilistes(ChaineN const &mot, _OptionRecherche const &options, uint64_t maximum,
                             uint64_t maxErreurs, void *donnees, ProbabiliteTransformation const &probabilites) const;

protected:
    using Horloge = std::chrono::steady_clock;

    Noeud *TrouveEmplacement(ChaineN const &clef) const;
    // The key's node, inserted if needed; *dejaLa (when given) tells whether
    // the key was there before.
    Noeud *TrouveEmplacementEtInsere(ChaineN const &clef, bool *dejaLa = nullptr);
    Noeud *InsereNouveauNoeud(ChaineN const &clef, std::size_t nbApparies, Noeud *precedent, Noeud *arret,
                              Noeud *parent);
    // The descent: false when the key does not end on a node boundary.
    bool TrouveMeilleurEmplacement(ChaineN const &clef, std::size_t &nbApparies, Noeud *&precedent, Noeud *&noeud,
                                   Noeud *&parent) const;
    // x[offset...] orders before y[offset...]: at the first difference x's
    // unit is lower, or y runs out first; false when x runs out first, when
    // both are equal and when x is empty.
    static bool EstAvant(ChaineN const &x, ChaineN const &y, std::size_t offset);
    // More than 70 ms of the steady clock since the search began.
    static bool _TempsEcoulay(Horloge::time_point debut);

private:
    // The siblings from enfant on (avant: the one before it) against the key
    // from unit i: true when enfant's run matches; else enfant and avant are
    // where a new sibling for the key goes.
    static bool ChercheParmiLesFreres(std::u16string_view k, std::size_t i, Noeud *&avant, Noeud *&enfant);
    // The descent on a run of units.
    bool Descend(std::u16string_view clef, std::size_t &nbApparies, Noeud *&precedent, Noeud *&noeud,
                 Noeud *&parent) const;
    // FormesPour with no option and the default callback: straight descents
    // instead of the walk, with the same reports in the same order.
    bool FormesPourExactes(std::u16string_view mot, uint64_t maximum, void *donnees) const;
    struct Marche;
    struct EtatMarche;
    struct ExplorationProbabiliste;
    bool TrouveEmplacements(Marche &marche) const;
    bool TrouveTousLesEmplacements(Marche &marche, Noeud const *noeud, uint64_t longueurChemin, uint8_t cout,
                                   uint64_t longueurConsommee) const;
    bool TrouveEmplacementsPourAnagrammes(ChaineN const &mot, _OptionRecherche const &options, uint64_t maximum,
                                          void *donnees) const;
    bool TrouveEmplacementsPourJoker(std::u16string const &motif, uint64_t drapeaux, uint64_t maximum,
                                     void *donnees) const;

    friend class Serialiseur<TableChaineNoyau>;

    uint64_t monNombre = 0;
    Noeud *maRacine = nullptr;
    bool monRecupereExclamation = false;
    bool monRecupereTiretPourPrefixes = false;
};

} // namespace nbk
