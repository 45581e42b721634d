#pragma once

// The tree of a combination: nodes (ArbreCombi), each holding a word of the
// dictionary, and the branches (BrancheCombi) between a node and its daughters,
// left-hand branches (negative positions) before right-hand ones. A node owns its
// branches, a branch its daughter; the mother-branch and combination pointers are
// back references. The engine's classes are abstract: the language modules derive
// the concrete node and branch (clones, factories, the text steps, the display
// group of a relation). Copies are deep and go only through the clone operations.
//
// Beside them: the key of a display group (GroupeCombi), and the records the
// language modules use to match combinations in analysed sentences.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "libcorekit/foundation/AttributsGen.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class CitationAffichee;
class Combi;
class CombiAnalyse;
class ContextePerso;
class CtrlCombi;
class CtrlCombiPub;
class MotResultatImpl;
class BrancheCombi;
class GroupeCombi;
struct CombiAffichage;
enum class eLangue : int32_t;

// The key of a display group: the kind and number of a relation as the language
// names it. Rank orders the groups (group 0 last).
class LIBPARLANCE_EXPORT GroupeCombi {
public:
    GroupeCombi() = default;
    GroupeCombi(CtrlCombiPub const *ctrl, uint8_t type, uint16_t noGroupe)
        : ctrl(ctrl), type(type), noGroupe(noGroupe), rang(noGroupe == 0 ? 99 : noGroupe)
    {
    }
    bool operator==(GroupeCombi const &autre) const { return type == autre.type && noGroupe == autre.noGroupe; }
    bool operator!=(GroupeCombi const &autre) const { return !(*this == autre); }
    bool operator<(GroupeCombi const &autre) const
    {
        return type != autre.type ? type < autre.type : rang < autre.rang;
    }
    int32_t DonneCardinalite() const { return cardinalite; }
    // The long and short names of the group number, from the controller's assistant.
    UniChaine DonneChaineGroupe() const;
    UniChaine DonneNomCourtGroupeCombi() const;

    CtrlCombiPub const *ctrl = nullptr;
    uint8_t type = 0;
    uint16_t noGroupe = 0;
    int32_t rang = 99;
    int32_t cardinalite = 0;
};

// The parameters of one text computation of a combination.
struct LIBPARLANCE_EXPORT ParamTexteCombi {
    CtrlCombi const *ctrl = nullptr;
    MotResultatImpl *mot = nullptr;
    GroupeCombi const *groupe = nullptr;
    uint8_t drapeauResultat = 0;
    bool crochets = false;
    uint8_t accoladesCollocatif = 0;
    bool tri = false;
    bool verification = false;
    uint8_t drapeauEtapes = 0;
    bool croisee = false;
    MotResultatImpl *motDev = nullptr;
    std::set<MotResultatImpl *> mots;
};

// The grouping of a look-up: group -> node count (more words first) -> entries.
struct LIBPARLANCE_EXPORT CombiAffichage {
    Combi *combi = nullptr;
    int32_t niveau = 0;
    std::vector<Combi *> liste;
    // Higher score first; equal scores by the record's address.
    bool operator<(CombiAffichage const &autre) const;
};
using GroupesCombis = std::map<GroupeCombi, std::map<int32_t, std::set<CombiAffichage>, std::greater<int32_t>>>;

class LIBPARLANCE_EXPORT ArbreCombi {
public:
    ArbreCombi();
    ArbreCombi(Combi *combi, int32_t noMot, uint8_t categ, uint64_t masqueMarques, uint64_t attributs, uint8_t det1,
               uint8_t det2, uint8_t det3, AttributsGen<uint8_t> drapeaux, MotResultatImpl *mot);
    // The deep copy of a subtree for a new owning combination (the clones of the
    // concrete classes call it).
    ArbreCombi(ArbreCombi const &source, Combi *nouvelle);
    ArbreCombi(ArbreCombi const &) = delete;
    ArbreCombi &operator=(ArbreCombi const &) = delete;
    virtual ~ArbreCombi();

    // ---- Operations the languages may refine ----
    virtual bool AjouteSujetReel(BrancheCombi *mere, UniChaine &texte, bool &drapeau);
    virtual void AjusteNiveau(ArbreCombi *noeud, BrancheCombi *branche, int32_t index, GroupeCombi &groupe,
                              bool besoinGroupe, int32_t &niveau, bool descend);
    // A deep copy of the subtree for the new owning combination.
    virtual ArbreCombi *Clone(Combi *nouvelle) const = 0;
    // A new empty branch of the concrete branch class.
    virtual BrancheCombi *NouvelleBranche() const = 0;
    // The text steps: two complement texts, the node's own word (flag out), the
    // prefix.
    virtual void DonneTexteComplement1(ParamTexteCombi &param, uint8_t drapeau, BrancheCombi *mere,
                                       ArbreCombi *noeudMere, ArbreCombi *dernier, UniChaine &texte) = 0;
    virtual void DonneTexteComplement2(ParamTexteCombi &param, uint8_t drapeau, BrancheCombi *mere,
                                       ArbreCombi *noeudMere, ArbreCombi *dernier, UniChaine &texte) = 0;
    virtual void DonneTexteMot(ParamTexteCombi &param, bool accolade, BrancheCombi *mere, ArbreCombi *noeudMere,
                               UniChaine &texte, uint8_t &drapeau) = 0;
    virtual void DonneTextePrefixe(uint8_t drapeau, bool verification, ArbreCombi *noeudMere, UniChaine &texte) = 0;
    virtual void DonneChaineNumColle(ParamTexteCombi &param, UniChaine &texte, bool &drapeau) const;
    virtual ArbreCombi *DonneComplLocVerbale();
    virtual ArbreCombi *DonneMoiOuPremierMembreCoord();
    // The first branch whose daughter has no word (a syntactic slot).
    virtual bool EstCombiSyntaxique(int32_t &index);
    virtual bool EstIntrusPourSousArbre(uint8_t relation);
    virtual bool EstLocVerbale(int32_t &index);
    virtual bool EstNomNom() const;
    virtual bool NePasAfficherCommeMere(uint8_t relation);
    virtual MotResultatImpl *TrouveMot(ParamTexteCombi &param);

    // ---- Fields ----
    void PrendsValDet(int32_t valeur);
    bool AucunDeter() const { return det1 == 0 && det2 == 0 && det3 == 0; }
    void OteDeter() { det1 = det2 = det3 = 0; }
    bool EstTeteDeLocution() const { return drapeaux.PossedeUn(0x04); }
    bool EstPartieDeLocution() const { return drapeaux.PossedeUn(0x08); }
    void VidePrep() { preposition = 0; }
    void PrendsPrepSiPrepVide(uint32_t p)
    {
        if (preposition == 0)
            preposition = p;
    }
    ContextePerso const *DonneContextePerso() const;
    BrancheCombi *TrouveRel(uint8_t relation) const;
    uint16_t DonneNbBranches() const { return static_cast<uint16_t>(branches.size()); }
    BrancheCombi *DonneBranche(size_t i) const { return branches[i].get(); }
    MotResultatImpl *DonneMotCourant() const { return mot; }
    // Adopts a word without owning it, or (possede) taking it.
    void PrendsMot(MotResultatImpl *nouveau, bool possede);

    // ---- Tree edits ----
    // The branch goes first, one step left of the first left branch.
    void AjouteBrancheAGauche(BrancheCombi *branche);
    // Takes the branch out (not deleted: the caller owns it again); the farther
    // branches of its side move one step closer.
    BrancheCombi *OteBranche(BrancheCombi *branche);
    // Takes the branches, sorted by position (stable), in place of any earlier
    // ones, which are deleted.
    void PrendsBranches(std::vector<BrancheCombi *> const &liste);
    void CompteNbFilles();
    void InitBase();
    bool GardeJusteLaTeteDeLaSousCombi();

    // ---- Comparison ----
    bool operator==(ArbreCombi const &autre) const;
    bool operator!=(ArbreCombi const &autre) const { return !(*this == autre); }
    bool operator<(ArbreCombi const &autre) const;

    // ---- Tree algorithms ----
    MotResultatImpl *DonneMot(std::set<MotResultatImpl *> const &mots);
    MotResultatImpl *DonneMot(MotResultatImpl *candidat);
    void DonneCollocatifs(std::vector<MotResultatImpl *> &mots);
    void DonneLesNosMot(std::set<int32_t> &nos) const;
    void DonneLesNosMot(std::vector<int32_t> &nos) const;
    void DonneLesNosMotSaufBase(std::vector<uint32_t> &nos) const;
    int32_t AjusteNoMots(CtrlCombi const *ctrl, int32_t motA, int32_t motB, int32_t nouveauMot, uint8_t nouvelleCateg,
                         uint64_t &marques, bool gardeMot, nbk::ChaineN const &preposition);
    void DonneMarques(AttributsGen<uint8_t> &marques, bool avecBase, uint64_t masque);
    bool EgalSaufPrep(ArbreCombi const &autre, int32_t differences) const;
    bool PresqueEgal(ArbreCombi const &autre, int32_t substitutions) const;
    bool CorrespondACombiSaufBase(ArbreCombi const &autre) const;
    bool EstSousArbre(ArbreCombi &autre, bool cotes, bool strict, std::vector<ArbreCombi *> &trouves,
                      ArbreCombi *mere, bool memesPositions);
    bool ContientCombiRec(ArbreCombi &autre, bool marque, bool cotes, bool strict, int32_t inutilise,
                          bool memesPositions);
    bool CorrespondAAnalyse(CombiAnalyse *candidat, CtrlCombiPub const *ctrl, class TestCombiAnalyse *test);
    ArbreCombi *DonneBasePourCollocatif(CtrlCombiPub const *ctrl, GroupeCombi const &groupe, ArbreCombi *mere,
                                        bool drapeau);
    ArbreCombi *DonneCollocatifPourBase(CtrlCombiPub const *ctrl, GroupeCombi const &groupe, ArbreCombi *mere,
                                        bool drapeau);
    ArbreCombi *DonneCollocatifRec(CtrlCombiPub const *ctrl, GroupeCombi const &groupe, ArbreCombi *mere,
                                   bool drapeau);
    int32_t DonneIndexFilleCollocatif(CtrlCombiPub const *ctrl, GroupeCombi const &groupe);
    void TrouveGroupes(CtrlCombiPub const *ctrl, GroupesCombis &groupes, ArbreCombi *mere, int32_t index,
                       bool besoinGroupe, bool sansLocutions, int32_t profondeur);
    void AjouteGroupe(CtrlCombiPub const *ctrl, GroupesCombis &groupes, int32_t index, bool descend,
                      ArbreCombi *autre, bool besoinGroupe, int32_t niveau);

    // ---- Texts ----
    void DonneTexteCombiRec(ParamTexteCombi &param, UniChaine &texte, BrancheCombi *mere, ArbreCombi *noeudMere,
                            ArbreCombi *&dernier, uint8_t &drapeau, bool gauche, bool dansCollocatif);
    // Wraps the text in a headword link when the node's word is one of the
    // parameters' words and asks for it.
    void CreeLienVedette(ParamTexteCombi const &param, UniChaine &texte) const;
    void DonneArbreCombiRec(CtrlCombi const *ctrl, int32_t profondeur, UniChaine &texte) const;
    void AjoutePosSurligne(CitationAffichee &citation, int32_t i) const;
    void DonneEtendueExemple(int32_t i, int32_t &de, int32_t &a) const;

    int32_t noMot = 0;
    uint8_t categ = 0;
    uint32_t preposition = 0;
    uint64_t attributs = 0;
    uint8_t det1 = 0;
    uint8_t det2 = 0;
    uint8_t det3 = 0;
    AttributsGen<uint8_t> drapeaux;
    uint64_t masqueMarques = 0;
    std::vector<std::unique_ptr<BrancheCombi>> branches;
    // Per citation of the combination: where this node's word starts in it, and its
    // length.
    std::vector<int32_t> debutsCitations;
    std::vector<int32_t> longueursCitations;
    Combi *combi = nullptr;
    bool estBase = false;
    bool groupementLocution = false;
    BrancheCombi *mere = nullptr;
    uint16_t nbFilles = 0;

private:
    MotResultatImpl *mot = nullptr;
    std::unique_ptr<MotResultatImpl> motPossede;
};

class LIBPARLANCE_EXPORT BrancheCombi {
public:
    BrancheCombi() = default;
    // The daughter is taken (may be null) and its mother branch set to this one.
    BrancheCombi(uint8_t relation, int16_t position, ArbreCombi *fille);
    BrancheCombi(BrancheCombi const *modele, ArbreCombi *fille);
    // The deep copy for a new owning combination.
    BrancheCombi(BrancheCombi const &source, Combi *nouvelle);
    BrancheCombi(BrancheCombi const &) = delete;
    BrancheCombi &operator=(BrancheCombi const &) = delete;
    virtual ~BrancheCombi();

    virtual BrancheCombi *Clone(Combi *nouvelle) const = 0;
    virtual bool CorrespondAAnalyse(CombiAnalyse *candidat, CtrlCombiPub const *ctrl);
    // The display group that the branch gives to a combination; number 0 when the
    // relation gives none.
    virtual void DonneGroupe(GroupeCombi &groupe, CtrlCombiPub const *ctrl, bool descend, ArbreCombi *base,
                             ArbreCombi *collocatif, bool drapeau) = 0;
    virtual uint8_t DonneRelPourRepresentation() { return relation; }
    // True when the branch stops the near left pass of the text.
    virtual bool FinPasseGauche() = 0;
    virtual bool RelationEquivalente(uint8_t autre) const;

    void PrendsFille(ArbreCombi *nouvelle);
    ArbreCombi *DonneFille() const { return fille.get(); }
    ArbreCombi *LacheFille() { return fille.release(); }

    bool operator==(BrancheCombi const &autre) const;
    bool operator<(BrancheCombi const &autre) const;
    bool EgalSaufPrep(BrancheCombi const &autre, int32_t differences) const;
    bool PresqueEgal(BrancheCombi const &autre, int32_t substitutions) const;

    uint8_t relation = 0;
    int16_t position = 0;

private:
    std::unique_ptr<ArbreCombi> fille;
};

// A combination candidate found in an analysed sentence, built by the language
// modules; value 11 is the word number of the candidate's base.
class LIBPARLANCE_EXPORT CombiAnalyse {
public:
    CombiAnalyse() = default;
    CombiAnalyse(uint16_t v9, uint16_t v10, int32_t v11, int32_t v12, uint16_t v17, int32_t v18, eLangue langue);
    CombiAnalyse(int32_t v1, int32_t v2, uint16_t v3, uint16_t v4, uint16_t v5, uint16_t v6, uint8_t v7, uint8_t v8,
                 uint16_t v9, uint16_t v10, int32_t v11, int32_t v12, uint16_t v13, uint16_t v14, uint16_t v17,
                 int32_t v18, eLangue langue);
    CombiAnalyse(CombiAnalyse const &) = default;
    CombiAnalyse &operator=(CombiAnalyse const &) = default;
    virtual ~CombiAnalyse();

    bool operator==(CombiAnalyse const &autre) const;
    bool AjusteScore(class InterfaceRovavoImpl *interface, float facteur, bool seulementHausse, bool drapeau);

    int32_t v1 = 0, v2 = 0;
    uint16_t v3 = 0, v4 = 0, v5 = 0, v6 = 0;
    uint8_t v7 = 0, v8 = 0;
    uint16_t v9 = 0, v10 = 0;
    int32_t v11 = 0, v12 = 0;
    uint16_t v13 = 0, v14 = 0;
    uint64_t masqueRacine = 0, masqueFille = 0;
    uint16_t v17 = 0;
    int32_t v18 = 0;
    float score = 0;
    float multiplicateur = 0;
    int32_t drapeaux = 0;
    eLangue langue{};
    int32_t noCombiTrouvee = 0;
};

// A word of a combination candidate.
class LIBPARLANCE_EXPORT MotCombi {
public:
    MotCombi(int32_t noMot, bool drapeau, uint16_t v1, uint16_t v2, float score, AttributsGen<uint32_t> attributs)
        : noMot(noMot), drapeau(drapeau), v1(v1), v2(v2), score(score), attributs(attributs)
    {
    }
    virtual ~MotCombi();
    bool operator==(MotCombi const &autre) const
    {
        return noMot == autre.noMot && drapeau == autre.drapeau && v1 == autre.v1 && v2 == autre.v2;
    }

    int32_t noMot;
    bool drapeau;
    uint16_t v1, v2;
    float score;
    AttributsGen<uint32_t> attributs;
};

// Decides whether a candidate matches a tree (node and its first branch).
class LIBPARLANCE_EXPORT TestCombiAnalyse {
public:
    virtual ~TestCombiAnalyse();
    virtual bool Accepte(CombiAnalyse *candidat, ArbreCombi *noeud, BrancheCombi *branche) = 0;
};
