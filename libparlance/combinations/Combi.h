#pragma once

// A combination of the combinations dictionary: a small tree of words around a
// base word (the headword looked up), with a score, usage marks, its citation
// numbers and flags. The controller of a language reads them from its data
// through the language's assistant, which makes the concrete class; whoever asked
// owns them, and deleting one deletes its whole tree. The texts are computed on
// demand and kept: one combination serves one thread at a time.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/foundation/AttributsGen.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ArbreCombi;
class CitationAffichee;
class ContextePerso;
class CtrlCombi;
class GroupeCombi;
class InterfaceRovavoImpl;
struct ParamTexteCombi;
class InterfaceRovavo_MotResultat;
class MotResultatImpl;
enum class eLangue : int32_t;

// One stored translation of a combination.
struct LIBPARLANCE_EXPORT TraductionCombi {
    nbk::ChaineN texte;
    nbk::ChaineN contexte;
    // The word number of the translation, or a combination number when estMot
    // is false; 0 when it names neither.
    int32_t numero = 0;
    bool estMot = false;
    bool drapeau2 = false;
    // The language of the translation, and that of the combination.
    eLangue langue{};
    eLangue langueCombi{};
};

class LIBPARLANCE_EXPORT Combi {
public:
    Combi();
    Combi(InterfaceRovavoImpl *interface, float score, int32_t preposition, AttributsGen<uint8_t> marques);
    // The deep copy: citations copied, the tree cloned for the copy; the
    // controller, context, interface and comparison are shared.
    explicit Combi(Combi const *source);
    Combi(Combi const &) = delete;
    Combi &operator=(Combi const &) = delete;
    virtual ~Combi();

    // ---- Operations of the languages ----
    // A deep copy of the same concrete class.
    virtual Combi *Clone() const = 0;
    // A new empty node of the concrete node class, for this combination.
    virtual ArbreCombi *NouveauNoeud() = 0;
    // The identifier of the dictionary that holds the locution entry.
    virtual void DonneIdentDicoLocution(nbk::ChaineN &ident) const = 0;

    // Fills the list with the stored translations of the combination (the
    // controller's, its variants chosen for the context); none without
    // controller.
    virtual void DonneTraductions(ContextePerso const &contexte, nbk::ListeT<TraductionCombi> &traductions) const;
    // The word numbers of the combination's words, depth-first.
    virtual std::vector<int32_t> DonneLesNosMot() const;
    // The display text of the combination around the word (null: as stored),
    // computed once and kept.
    virtual UniChaine DonneTexteCombi(InterfaceRovavo_MotResultat const *mot) const;
    // The collocate of the headword, lent by the combination; null when it has
    // none.
    virtual MotResultatImpl const *DonneMotCollocatif() const;
    // Appends the combination's citations, owned by the caller, the censored
    // ones left out under filtering, sorted in the citation order.
    virtual void DonneCitationsCombi(std::list<CitationAffichee *> &citations, bool filtrage) const;

    // ---- Fields and flags ----
    bool EstCensurable() const { return (drapeaux & 0x08) != 0; }
    bool TraductionNonApplicable() const { return (drapeaux & 0x10) != 0; }
    bool EstLocution() const { return (drapeaux & 0x40) != 0; }
    bool EstLocutionRiche() const { return (drapeaux & 0x80) != 0; }
    bool EstNomNom() const;
    int32_t DonneNbMots() const;
    float DonneScore() const { return score; }
    int32_t DonneNoCombi() const { return noCombi; }
    Combi *DonneCombiComparaison() const { return comparaison; }
    ContextePerso const *DonneContextePerso() const { return contexte; }
    ArbreCombi *DonneRacine() const { return racine.get(); }
    // Takes the root, deleting any earlier one.
    void PrendsRacine(ArbreCombi *nouvelle);
    eLangue DonneLangue() const;
    // The citation numbers (DonneNbCitations of them).
    int32_t DonneNbCitations() const { return nbCitations; }
    int32_t const *DonneCitations() const { return citations.get(); }
    void PrendsCitations(std::vector<int32_t> const &nos);

    // ---- Order and hash ----
    bool operator==(Combi const &autre) const;
    bool operator!=(Combi const &autre) const { return !(*this == autre); }
    bool operator<(Combi const &autre) const;
    static int CompareScore(Combi const *a, Combi const *b);
    static bool CompareScoreAsc(Combi const *a, Combi const *b) { return a->score < b->score; }
    static bool CompareScoreDesc(Combi const *a, Combi const *b) { return a->score > b->score; }
    static int CompareTexte(Combi const *a, Combi const *b);
    static bool CompareTexteAsc(Combi const *a, Combi const *b) { return CompareTexte(a, b) < 0; }
    static bool CompareTexteDesc(Combi const *a, Combi const *b) { return CompareTexte(a, b) > 0; }
    // lookup3 over the word numbers of the nodes that are not the base; 0 when
    // every node is a base.
    uint64_t hash() const;

    // ---- Tree algorithms ----
    // The clone with only the head of the sub-locution kept; owned by the caller.
    Combi *DonneCombiAvecJusteLaTeteDeLaSousCombi() const;
    AttributsGen<uint8_t> DonneMarques(bool avecBase, uint64_t masque) const;
    bool EgalSaufPrep(Combi const &autre) const;
    bool PresqueEgal(Combi const &autre) const;
    // Sets the comparison to the first combination of the index under this one's
    // hash whose tree matches this one but for the base.
    void CompareAvecCombiAutreMot(std::map<uint64_t, std::vector<Combi *>> const &index);
    bool ContientCombi(Combi const &autre, bool marque, bool cotes, bool strict, int32_t inutilise,
                       bool memesPositions) const;
    MotResultatImpl *DonneMotCollocatif(GroupeCombi const *groupe) const;
    UniChaine DonneChaineCollocatif(GroupeCombi const *groupe) const;

    // ---- Texts ----
    UniChaine DonneTexteCombi(ParamTexteCombi &param) const;
    UniChaine DonneTexteCombiCroisee(InterfaceRovavo_MotResultat const *mot) const;
    UniChaine DonneTexteCombiDev(bool crochets, uint8_t *drapeau, MotResultatImpl *mot) const;
    UniChaine DonneTextePourVerifs() const;
    UniChaine DonneTexteTri(MotResultatImpl *mot, GroupeCombi const *groupe) const;
    // One line per node: the relation's name, the preposition, the side.
    UniChaine DonneArbreCombi() const;
    void DonneUneCitation(UniChaine &texte, std::vector<std::pair<int32_t, int32_t>> &positions, UniChaine &s1,
                          UniChaine &s2, UniChaine &s3, bool filtrage) const;

    int32_t noCombi = 0;
    float score = 0;
    uint32_t drapeaux = 0;
    int32_t preposition = 0;
    int32_t nbSecond = 0;
    AttributsGen<uint8_t> marques;
    int32_t noMotLocution = 0;
    ContextePerso const *contexte = nullptr;
    CtrlCombi const *ctrl = nullptr;
    InterfaceRovavoImpl *interface = nullptr;
    int32_t nbNoeuds = 0;
    Combi *comparaison = nullptr;
    uint8_t brancheCachee = 0;

private:
    int32_t nbCitations = 0;
    std::unique_ptr<int32_t[]> citations;
    std::unique_ptr<ArbreCombi> racine;
    mutable UniChaine texteAffichage;
    mutable UniChaine texteTri;
    mutable uint16_t groupeTexteTri = 0;
};
