// The nodes and branches of a combination tree: construction, deep copies,
// order, edits, and the tree algorithms (word resolution, base marking, marks,
// comparisons, containment, collocates, grouping).

#include "libparlance/combinations/ArbreCombi.h"

#include <algorithm>

#include "libparlance/combinations/AssistantCombi.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"

// ---- GroupeCombi, CombiAffichage ----

UniChaine GroupeCombi::DonneChaineGroupe() const
{
    // Without a controller, or without an assistant behind it, the name is the empty string, so a
    // default-built group can be asked safely for its text.
    AssistantCombi *assistant = ctrl ? ctrl->DonneAssistant() : nullptr;
    return assistant ? assistant->DonneNomGroupe(noGroupe) : UniChaine();
}

UniChaine GroupeCombi::DonneNomCourtGroupeCombi() const
{
    AssistantCombi *assistant = ctrl ? ctrl->DonneAssistant() : nullptr;
    return assistant ? assistant->DonneNomCourtGroupe(noGroupe) : UniChaine();
}

bool CombiAffichage::operator<(CombiAffichage const &autre) const
{
    // An entry without a combination counts as score 0, so it sorts after the positive scores.
    float const a = combi ? combi->DonneScore() : 0.0f;
    float const b = autre.combi ? autre.combi->DonneScore() : 0.0f;
    if (a > b)
        return true;
    if (b > a)
        return false;
    // std::less gives a total order even on unrelated pointers, which a plain < does not promise.
    // Two combinations of equal score thus stay separate entries in the std::set that holds them.
    return std::less<Combi const *>()(combi, autre.combi);
}

// ---- ArbreCombi: construction and copies ----

ArbreCombi::ArbreCombi() = default;

// The combination and the word are only borrowed here; motPossede stays empty. The preposition
// starts at 0 and can be filled in later.
ArbreCombi::ArbreCombi(Combi *combi_, int32_t noMot_, uint8_t categ_, uint64_t masqueMarques_, uint64_t attributs_,
                       uint8_t det1_, uint8_t det2_, uint8_t det3_, AttributsGen<uint8_t> drapeaux_,
                       MotResultatImpl *mot_)
    : noMot(noMot_), categ(categ_), attributs(attributs_), det1(det1_), det2(det2_), det3(det3_),
      drapeaux(drapeaux_), masqueMarques(masqueMarques_), combi(combi_), mot(mot_)
{
}

// The mother link is not copied: it stays null until a branch takes the new node through
// PrendsFille. A word that the source only borrows is shared by both nodes.
ArbreCombi::ArbreCombi(ArbreCombi const &source, Combi *nouvelle)
    : noMot(source.noMot), categ(source.categ), preposition(source.preposition), attributs(source.attributs),
      det1(source.det1), det2(source.det2), det3(source.det3), drapeaux(source.drapeaux),
      masqueMarques(source.masqueMarques), combi(nouvelle), estBase(source.estBase),
      groupementLocution(source.groupementLocution), nbFilles(source.nbFilles), mot(source.mot)
{
    // An owned word is cloned, since two nodes holding the same one would both delete it. The
    // current word must then point to the clone, not to the source's word.
    if (source.motPossede) {
        motPossede.reset(dynamic_cast<MotResultatImpl *>(source.motPossede->Clone()));
        mot = motPossede.get();
    }
    // Each branch clones its daughter in turn, so this recursion copies the whole subtree and
    // hands the new combination down to every node.
    for (auto const &b : source.branches)
        branches.emplace_back(b->Clone(nouvelle));
    // The citation tables follow the citation count of the new combination, not that of the
    // source. With 3 source entries, a count of 5 adds two zeros and a count of 2 drops the last;
    // with no combination or no citations they stay empty.
    if (nouvelle && nouvelle->DonneNbCitations() > 0) {
        size_t const n = size_t(nouvelle->DonneNbCitations());
        debutsCitations = source.debutsCitations;
        longueursCitations = source.longueursCitations;
        debutsCitations.resize(n, 0);
        longueursCitations.resize(n, 0);
    }
}

// Defined here because the unique_ptr members need the complete word and branch types to delete
// them, and the header only declares the word class.
ArbreCombi::~ArbreCombi() = default;

void ArbreCombi::PrendsMot(MotResultatImpl *nouveau, bool possede)
{
    if (possede) {
        motPossede.reset(nouveau);
    } else if (nouveau != motPossede.get()) {
        // A borrowed word that is the one already owned keeps its ownership; resetting would
        // delete the very word that the node is about to point to.
        motPossede.reset();
    }
    mot = nouveau;
}

void ArbreCombi::PrendsValDet(int32_t valeur)
{
    // The unsigned copy keeps the shifts free of sign bits. The two high bytes are swapped into a
    // 16-bit value, then cut into 6, 5 and 5 bits; the low 16 bits are ignored. For 0x43040000, w
    // is 0x0443, which gives det1 = 1, det2 = 2 and det3 = 3.
    auto const v = uint32_t(valeur);
    uint32_t const w = ((v >> 16) & 0xFF) * 256 + ((v >> 24) & 0xFF);
    det1 = uint8_t(w >> 10);
    det2 = uint8_t((w >> 5) & 0x1F);
    det3 = uint8_t(w & 0x1F);
}

ContextePerso const *ArbreCombi::DonneContextePerso() const
{
    return combi ? combi->DonneContextePerso() : nullptr;
}

BrancheCombi *ArbreCombi::TrouveRel(uint8_t relation) const
{
    for (auto const &b : branches)
        if (b->relation == relation)
            return b.get();
    return nullptr;
}

// ---- Default operations ----

bool ArbreCombi::AjouteSujetReel(BrancheCombi *, UniChaine &, bool &)
{
    return false;
}

void ArbreCombi::AjusteNiveau(ArbreCombi *, BrancheCombi *, int32_t, GroupeCombi &, bool, int32_t &, bool) {}

void ArbreCombi::DonneChaineNumColle(ParamTexteCombi &, UniChaine &, bool &) const {}

ArbreCombi *ArbreCombi::DonneComplLocVerbale()
{
    return nullptr;
}

ArbreCombi *ArbreCombi::DonneMoiOuPremierMembreCoord()
{
    return this;
}

bool ArbreCombi::EstCombiSyntaxique(int32_t &index)
{
    // The index is written only on success; when false comes back, the caller's value is
    // unchanged.
    for (size_t i = 0; i < branches.size(); ++i)
        if (branches[i]->DonneFille() && branches[i]->DonneFille()->noMot == 0) {
            index = int32_t(i);
            return true;
        }
    return false;
}

bool ArbreCombi::EstIntrusPourSousArbre(uint8_t)
{
    return false;
}

bool ArbreCombi::EstLocVerbale(int32_t &)
{
    return false;
}

bool ArbreCombi::EstNomNom() const
{
    return false;
}

bool ArbreCombi::NePasAfficherCommeMere(uint8_t)
{
    return false;
}

MotResultatImpl *ArbreCombi::TrouveMot(ParamTexteCombi &param)
{
    // A non-empty set of words takes precedence over the single word.
    return param.mots.empty() ? DonneMot(param.mot) : DonneMot(param.mots);
}

// ---- Edits ----

void ArbreCombi::AjouteBrancheAGauche(BrancheCombi *branche)
{
    // With left branches at -2 and -1 the new one gets -3; with none it gets -1. Inserting at the
    // front keeps the vector sorted by position, and the node now owns the branch.
    if (!branches.empty() && branches.front()->position < 0)
        branche->position = int16_t(branches.front()->position - 1);
    else
        branche->position = -1;
    branches.insert(branches.begin(), std::unique_ptr<BrancheCombi>(branche));
}

BrancheCombi *ArbreCombi::OteBranche(BrancheCombi *branche)
{
    auto const it = std::find_if(branches.begin(), branches.end(),
                                 [branche](std::unique_ptr<BrancheCombi> const &b) { return b.get() == branche; });
    // A branch that is not directly under this node changes nothing and gives null.
    if (it == branches.end())
        return nullptr;
    int16_t const p = branche->position;
    // Closes the gap on one side only: taking -2 out of -3, -2, -1, 1 moves -3 to -2 and leaves
    // the others alone.
    for (auto const &b : branches) {
        if (p < 0 && b->position < p)
            ++b->position;
        else if (p > 0 && b->position > p)
            --b->position;
    }
    // Ownership must be released before the erase, which would otherwise delete the branch being
    // returned.
    it->release();
    branches.erase(it);
    return branche;
}

void ArbreCombi::PrendsBranches(std::vector<BrancheCombi *> const &liste)
{
    // An empty list leaves the present branches in place.
    if (liste.empty())
        return;
    std::vector<BrancheCombi *> triee = liste;
    std::stable_sort(triee.begin(), triee.end(),
                     [](BrancheCombi const *a, BrancheCombi const *b) { return a->position < b->position; });
    // The earlier branches go, except those that the list hands over again.
    for (auto &b : branches)
        if (std::find(triee.begin(), triee.end(), b.get()) != triee.end())
            b.release();
    branches.clear();
    // Each entry becomes an owner, so the list must hold a branch only once, and no null since the
    // sort reads the positions.
    for (BrancheCombi *b : triee)
        branches.emplace_back(b);
}

void ArbreCombi::CompteNbFilles()
{
    for (auto const &b : branches)
        if (ArbreCombi *f = b->DonneFille()) {
            // Daughters are counted first, because their totals feed this one: two daughters, one
            // with a daughter of its own, give 2 + 1 = 3. The sum is added to the present
            // nbFilles, so the nodes must start from 0.
            f->CompteNbFilles();
            nbFilles = uint16_t(nbFilles + f->nbFilles + 1);
        }
}

void ArbreCombi::InitBase()
{
    estBase = false;
    groupementLocution = false;
    for (auto const &b : branches)
        if (ArbreCombi *f = b->DonneFille())
            f->InitBase();
}

bool ArbreCombi::GardeJusteLaTeteDeLaSousCombi()
{
    // The search goes depth first and stops at the first locution head, which loses its branches.
    // Its ancestors and their other branches stay.
    if (EstTeteDeLocution()) {
        branches.clear();
        return true;
    }
    for (auto const &b : branches)
        if (ArbreCombi *f = b->DonneFille(); f && f->GardeJusteLaTeteDeLaSousCombi())
            return true;
    return false;
}

// ---- Order ----

bool ArbreCombi::operator==(ArbreCombi const &autre) const
{
    // Determiners, attributes, marks, flags and branch positions take no part in equality; the
    // order of the branches does.
    if (noMot != autre.noMot || preposition != autre.preposition || categ != autre.categ
        || branches.size() != autre.branches.size())
        return false;
    for (size_t i = 0; i < branches.size(); ++i)
        if (!(*branches[i] == *autre.branches[i]))
            return false;
    return true;
}

bool ArbreCombi::operator<(ArbreCombi const &autre) const
{
    if (noMot != autre.noMot)
        return noMot < autre.noMot;
    // The signed comparison puts values with the top bit set before 0.
    if (preposition != autre.preposition)
        return int32_t(preposition) < int32_t(autre.preposition);
    if (categ != autre.categ)
        return categ < autre.categ;
    if (branches.size() != autre.branches.size())
        return branches.size() < autre.branches.size();
    for (size_t i = 0; i < branches.size(); ++i) {
        BrancheCombi const &a = *branches[i];
        BrancheCombi const &b = *autre.branches[i];
        ArbreCombi const *fa = a.DonneFille();
        ArbreCombi const *fb = b.DonneFille();
        // Both directions are tested to tell a greater daughter from a tie. If either daughter is
        // missing, the pair ties on equal relations and the next pair decides.
        bool const filleAvant = fa && fb && *fa < *fb;
        bool const filleApres = fa && fb && *fb < *fa;
        if (a.relation < b.relation || (a.relation == b.relation && filleAvant))
            return true;
        if (b.relation < a.relation || (a.relation == b.relation && filleApres))
            return false;
    }
    return false;
}

// ---- BrancheCombi ----

BrancheCombi::BrancheCombi(uint8_t relation_, int16_t position_, ArbreCombi *fille_)
    : relation(relation_), position(position_)
{
    PrendsFille(fille_);
}

BrancheCombi::BrancheCombi(BrancheCombi const *modele, ArbreCombi *fille_)
    : relation(modele->relation), position(modele->position)
{
    PrendsFille(fille_);
}

BrancheCombi::BrancheCombi(BrancheCombi const &source, Combi *nouvelle)
    : relation(source.relation), position(source.position)
{
    if (source.fille)
        PrendsFille(source.fille->Clone(nouvelle));
}

BrancheCombi::~BrancheCombi() = default;

void BrancheCombi::PrendsFille(ArbreCombi *nouvelle)
{
    // The previous daughter, if any, is deleted. The back link is set here, so daughters should be
    // attached through this method.
    fille.reset(nouvelle);
    if (fille)
        fille->mere = this;
}

bool BrancheCombi::CorrespondAAnalyse(CombiAnalyse *, CtrlCombiPub const *)
{
    return false;
}

bool BrancheCombi::RelationEquivalente(uint8_t) const
{
    return false;
}

bool BrancheCombi::operator==(BrancheCombi const &autre) const
{
    if (relation != autre.relation)
        return false;
    // Two branches without daughters are equal; one with and one without are not.
    if (!fille || !autre.fille)
        return !fille && !autre.fille;
    return *fille == *autre.fille;
}

bool BrancheCombi::operator<(BrancheCombi const &autre) const
{
    if (relation != autre.relation)
        return relation < autre.relation;
    return fille && autre.fille && *fille < *autre.fille;
}

// ---- CombiAnalyse, MotCombi, TestCombiAnalyse ----

CombiAnalyse::CombiAnalyse(uint16_t a9, uint16_t a10, int32_t a11, int32_t a12, uint16_t a17, int32_t a18,
                           eLangue langue_)
    : v9(a9), v10(a10), v11(a11), v12(a12), v17(a17), v18(a18), langue(langue_)
{
}

// The masks, score and multiplier are not parameters and stay 0; the multiplier must be set before
// AjusteScore can give anything but 0.
CombiAnalyse::CombiAnalyse(int32_t a1, int32_t a2, uint16_t a3, uint16_t a4, uint16_t a5, uint16_t a6, uint8_t a7,
                           uint8_t a8, uint16_t a9, uint16_t a10, int32_t a11, int32_t a12, uint16_t a13,
                           uint16_t a14, uint16_t a17, int32_t a18, eLangue langue_)
    : v1(a1), v2(a2), v3(a3), v4(a4), v5(a5), v6(a6), v7(a7), v8(a8), v9(a9), v10(a10), v11(a11), v12(a12),
      v13(a13), v14(a14), v17(a17), v18(a18), langue(langue_)
{
}

CombiAnalyse::~CombiAnalyse() = default;

bool CombiAnalyse::operator==(CombiAnalyse const &o) const
{
    // v7, v8, the masks, the score and the language are left out, so candidates differing only in
    // these are equal.
    return v1 == o.v1 && v2 == o.v2 && v3 == o.v3 && v4 == o.v4 && v5 == o.v5 && v6 == o.v6 && v9 == o.v9
           && v10 == o.v10 && v11 == o.v11 && v12 == o.v12 && v13 == o.v13 && v14 == o.v14 && v17 == o.v17
           && v18 == o.v18;
}

bool CombiAnalyse::AjusteScore(InterfaceRovavoImpl *, float facteur, bool seulementHausse, bool)
{
    float nouveau = facteur * multiplicateur;
    // A factor of exactly 1 skips the threshold. With a multiplier of 200, factor 0.5 gives 100,
    // which drops to 0, while factor 1 gives 200.
    if (facteur != 1.0f && nouveau < 139.34593f)
        nouveau = 0;
    if (nouveau > score) {
        score = nouveau;
        return true;
    }
    // A lower value replaces the score only if decreases are allowed; the result tells whether the
    // score changed.
    if (!seulementHausse && nouveau < score) {
        score = nouveau;
        return true;
    }
    return false;
}

MotCombi::~MotCombi() = default;
TestCombiAnalyse::~TestCombiAnalyse() = default;
