// The algorithms over combination trees: resolving words, marking the base,
// collecting word numbers and marks, comparing trees, containment, collocates and
// grouping by display group.

#include <algorithm>

#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/AssistantCombi.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"

namespace {

// Word numbers that one may stand for another in PresqueEgal.
bool EstInterchangeableCombi(int32_t no)
{
    return no == 42143 || no == 45547 || no == 47674;
}

// Only the type and the number count here; two groups that differ in anything else still match.
bool MemeGroupeCombi(GroupeCombi const &a, GroupeCombi const &b)
{
    return a.type == b.type && a.noGroupe == b.noGroupe;
}

// The group that the branch holding the collocate (or the base) gives.
GroupeCombi GroupeDeBrancheCombi(BrancheCombi *branche, CtrlCombiPub const *ctrl, bool descend, ArbreCombi *base,
                                 ArbreCombi *collocatif, bool drapeau)
{
    // Without a branch the group stays as built here from zeros, so callers need not test for one
    // first.
    GroupeCombi groupe(ctrl, 0, 0);
    if (branche)
        branche->DonneGroupe(groupe, ctrl, descend, base, collocatif, drapeau);
    return groupe;
}

} // namespace

// ---- Words ----

MotResultatImpl *ArbreCombi::DonneMot(std::set<MotResultatImpl *> const &mots)
{
    // The resolved word is kept in the node, so later calls return it without looking at the set
    // or the interface.
    if (mot)
        return mot;
    // A word the caller already holds is preferred to a new one, but it must agree in both number
    // and combination category. PrendsMot gets false for such a word and true for one just
    // obtained from the interface; keep the two cases distinct.
    for (MotResultatImpl *m : mots)
        if (m && m->NoMot() == noMot && m->DonneCategCombi() == categ) {
            PrendsMot(m, false);
            return mot;
        }
    if (noMot != 0 && combi && combi->interface) {
        // A word number is one of the data's language: a multilingual interface
        // answers through that language's own.
        InterfaceRovavoImpl *interface = combi->interface;
        // If the assistant or the language's own interface cannot be had, or is of another class,
        // the combination's interface is used as it is.
        if (AssistantCombi *assistant = combi->ctrl ? combi->ctrl->DonneAssistant() : nullptr)
            if (auto *propre = dynamic_cast<InterfaceRovavoImpl *>(
                    interface->DonneInterfaceRovavoPourLangue(assistant->DonneLangue())))
                interface = propre;
        auto *nouveau = dynamic_cast<MotResultatImpl *>(
            interface->DonneMotResultatPourNoMotEtCategCombi(noMot, categ, true));
        if (nouveau)
            PrendsMot(nouveau, true);
    }
    return mot;
}

// Wraps the single candidate in a set. A null candidate gives an empty set, so the word then comes
// from the node itself or from the interface.
MotResultatImpl *ArbreCombi::DonneMot(MotResultatImpl *candidat)
{
    std::set<MotResultatImpl *> mots;
    if (candidat)
        mots.insert(candidat);
    return DonneMot(mots);
}

void ArbreCombi::DonneCollocatifs(std::vector<MotResultatImpl *> &mots)
{
    // The base is left out, and so is a node whose word cannot be resolved, but the daughters of
    // both are still visited. Words come out mother first, then branch by branch.
    if (!estBase)
        if (MotResultatImpl *m = DonneMot(nullptr))
            mots.push_back(m);
    for (auto const &b : branches)
        if (ArbreCombi *f = b->DonneFille())
            f->DonneCollocatifs(mots);
}

// The set merges repeated numbers. The vector overload below keeps repeats and lists the numbers
// in tree order, mother before daughters. Both include the base, and a node numbered 0 as well.
void ArbreCombi::DonneLesNosMot(std::set<int32_t> &nos) const
{
    nos.insert(noMot);
    for (auto const &b : branches)
        if (ArbreCombi const *f = b->DonneFille())
            f->DonneLesNosMot(nos);
}

void ArbreCombi::DonneLesNosMot(std::vector<int32_t> &nos) const
{
    nos.push_back(noMot);
    for (auto const &b : branches)
        if (ArbreCombi const *f = b->DonneFille())
            f->DonneLesNosMot(nos);
}

// Leaves out each node flagged as base, so the result depends on AjusteNoMots or another step
// having set estBase beforehand.
void ArbreCombi::DonneLesNosMotSaufBase(std::vector<uint32_t> &nos) const
{
    if (!estBase)
        nos.push_back(uint32_t(noMot));
    for (auto const &b : branches)
        if (ArbreCombi const *f = b->DonneFille())
            f->DonneLesNosMotSaufBase(nos);
}

// ---- Base ----

int32_t ArbreCombi::AjusteNoMots(CtrlCombi const *ctrl, int32_t motA, int32_t motB, int32_t nouveauMot,
                                 uint8_t nouvelleCateg, uint64_t &marques, bool gardeMot,
                                 nbk::ChaineN const &prep)
{
    // Counts the nodes that become base during this call, here and below. A node that was already
    // base is not counted again.
    int32_t marques_ = 0;
    // The number is copied first because noMot may be replaced below while the tests still need
    // the original one.
    int32_t const w = noMot;
    if (w != 0) {
        // The mask is cleared before it is merged into marques, so a node found through motB adds
        // no marks. This happens even when the node does not go on to become base.
        if (w == motB)
            masqueMarques = 0;
        bool qualifie = !estBase && (w == motA || w == motB);
        // With a preposition asked for, the node must carry that same one; a node without a
        // preposition, or a call without a controller, cannot qualify.
        if (qualifie && !prep.EstVide())
            qualifie = preposition != 0 && ctrl && ctrl->DonnePreposition(int32_t(preposition)) == prep;
        if (qualifie) {
            // With motA 10, motB 20 and nouveauMot 10, a node numbered 20 becomes 10 and takes
            // nouvelleCateg, while a node numbered 10 keeps its own category. When gardeMot is
            // set, both keep number and category and are just flagged as base.
            if (!gardeMot && nouveauMot != w) {
                noMot = nouveauMot;
                categ = nouvelleCateg;
                // DonneMot returns a held word before anything else, so the word of the old number
                // has to be dropped here or it would go on being given.
                PrendsMot(nullptr, false);
            }
            marques |= masqueMarques;
            estBase = true;
            ++marques_;
        }
    }
    for (auto const &b : branches)
        if (ArbreCombi *f = b->DonneFille())
            marques_ += f->AjusteNoMots(ctrl, motA, motB, nouveauMot, nouvelleCateg, marques, gardeMot, prep);
    return marques_;
}

// ---- Marks ----

void ArbreCombi::DonneMarques(AttributsGen<uint8_t> &marques, bool avecBase, uint64_t masque)
{
    // Words are not resolved here: a node whose mot is still null adds nothing. Callers that need
    // all the marks must have gone through DonneMot first.
    ContextePerso const *contexte = DonneContextePerso();
    if (!estBase && mot && contexte)
        mot->AjouteMarquesCombi(*contexte, marques, masqueMarques, false);
    for (auto const &b : branches)
        if (ArbreCombi *f = b->DonneFille())
            f->DonneMarques(marques, avecBase, masque);
    // The base works the other way round from the collocates: its marks are gathered apart, then
    // taken out of the result. This comes after the daughters so that the marks they added are
    // there to be removed.
    if (avecBase && estBase && mot && contexte) {
        AttributsGen<uint8_t> temporaire;
        mot->AjouteMarquesCombi(*contexte, temporaire, masque & masqueMarques, false);
        marques.Retire(temporaire.DonneValeur());
        // A base carrying 0x02 also removes 0x04, even if it does not carry 0x04 itself.
        if (temporaire.PossedeUn(0x02))
            marques.Retire(0x04);
    }
}

// ---- Comparison ----

bool ArbreCombi::EgalSaufPrep(ArbreCombi const &autre, int32_t differences) const
{
    // Number, category, branch count and attributes must agree exactly; the tolerance below covers
    // the preposition and determiners alone.
    if (noMot != autre.noMot || categ != autre.categ || branches.size() != autre.branches.size()
        || attributs != autre.attributs)
        return false;
    // One node counts for one difference however many of these four fields differ. The count is
    // passed down by value, so it adds up along a path from the root: starting from 0, a mother
    // and her daughter that both differ make 2, and the trees are unequal.
    if (preposition != autre.preposition || det1 != autre.det1 || det2 != autre.det2 || det3 != autre.det3)
        ++differences;
    if (differences > 1)
        return false;
    // Branches are compared index by index, so the same branches in another order do not match.
    for (size_t i = 0; i < branches.size(); ++i)
        if (!branches[i]->EgalSaufPrep(*autre.branches[i], differences))
            return false;
    return true;
}

bool BrancheCombi::EgalSaufPrep(BrancheCombi const &autre, int32_t differences) const
{
    // Looser than PresqueEgal, which wants identical relations: here an equivalent relation is
    // enough. A missing daughter makes the branches unequal, even if it is missing on both sides.
    if (relation != autre.relation && !RelationEquivalente(autre.relation))
        return false;
    if (position != autre.position || !fille || !autre.fille)
        return false;
    return fille->EgalSaufPrep(*autre.fille, differences);
}

// The counterpart of EgalSaufPrep: here prepositions and determiners must agree, and it is the
// word number that may vary once along a path, between two interchangeable numbers.
bool ArbreCombi::PresqueEgal(ArbreCombi const &autre, int32_t substitutions) const
{
    if (categ != autre.categ || branches.size() != autre.branches.size() || attributs != autre.attributs
        || preposition != autre.preposition || det1 != autre.det1 || det2 != autre.det2 || det3 != autre.det3)
        return false;
    if (noMot != autre.noMot) {
        if (!EstInterchangeableCombi(noMot) || !EstInterchangeableCombi(autre.noMot))
            return false;
        // Starting from 0, the first replaced word brings the count to 1 and passes; a second one
        // further down the same path brings it to 2 and fails.
        if (++substitutions > 1)
            return false;
    }
    for (size_t i = 0; i < branches.size(); ++i)
        if (!branches[i]->PresqueEgal(*autre.branches[i], substitutions))
            return false;
    return true;
}

bool BrancheCombi::PresqueEgal(BrancheCombi const &autre, int32_t substitutions) const
{
    if (relation != autre.relation || position != autre.position || !fille || !autre.fille)
        return false;
    return fille->PresqueEgal(*autre.fille, substitutions);
}

// Compares two trees without regard to which word is the base: base must face base, but their
// numbers may differ. Positions, determiners and attributes are not looked at, and branches may
// come in any order.
bool ArbreCombi::CorrespondACombiSaufBase(ArbreCombi const &autre) const
{
    if (estBase != autre.estBase || (!estBase && noMot != autre.noMot) || preposition != autre.preposition
        || categ != autre.categ || branches.size() != autre.branches.size())
        return false;
    // Each branch of the other tree can be used once. As the branch counts are equal, finding a
    // partner for each branch here leaves none over on the other side.
    std::vector<bool> apparie(autre.branches.size(), false);
    for (auto const &b : branches) {
        bool trouve = false;
        for (size_t j = 0; j < autre.branches.size() && !trouve; ++j) {
            BrancheCombi const &o = *autre.branches[j];
            if (apparie[j] || o.relation != b->relation || !o.DonneFille() || !b->DonneFille())
                continue;
            if (b->DonneFille()->CorrespondACombiSaufBase(*o.DonneFille())) {
                apparie[j] = true;
                trouve = true;
            }
        }
        if (!trouve)
            return false;
    }
    return true;
}

// ---- Containment ----

bool ArbreCombi::EstSousArbre(ArbreCombi &autre, bool cotes, bool strict, std::vector<ArbreCombi *> &trouves,
                              ArbreCombi *noeudMere, bool memesPositions)
{
    // Here autre is the smaller tree sought and this node the place where it might sit. Comparing
    // nbFilles first rejects a node too small to hold it before any branch is matched.
    if (noMot != autre.noMot || categ != autre.categ || nbFilles < autre.nbFilles)
        return false;
    int32_t indexMoi = -1;
    int32_t indexAutre = -1;
    bool const locMoi = EstLocVerbale(indexMoi);
    bool const locAutre = autre.EstLocVerbale(indexAutre);
    // When just one side is a verbal locution, the other must hold the locution's branch too: same
    // relation and same word number. Otherwise the bare verb would match a locution built on it.
    if (locMoi != locAutre) {
        ArbreCombi &loc = locMoi ? *this : autre;
        ArbreCombi &non = locMoi ? autre : *this;
        int32_t const index = locMoi ? indexMoi : indexAutre;
        if (index < 0 || size_t(index) >= loc.branches.size())
            return false;
        BrancheCombi *bl = loc.branches[size_t(index)].get();
        BrancheCombi *bn = non.TrouveRel(bl->relation);
        if (!bn || !bn->DonneFille() || !bl->DonneFille() || bn->DonneFille()->noMot != bl->DonneFille()->noMot)
            return false;
    }
    // In strict mode extra branches are refused below the root of the tree sought; at its root
    // they are allowed, since autre.mere is null there.
    if (strict && autre.branches.size() < branches.size() && autre.mere)
        return false;
    // A leaf of the sought tree matches whatever hangs below this node, unless cotes is set and a
    // branch would fall between this node and its mother. A node at position 1 whose first branch
    // is at -1 is refused, for instance. Looking at the first and last branch is enough when
    // branches run from left to right.
    if (autre.branches.empty()) {
        if (cotes && !branches.empty() && mere) {
            if (mere->position > 0 && branches.front()->position < 0)
                return false;
            if (mere->position < 0 && branches.back()->position > 0)
                return false;
        }
        return true;
    }
    // Each sought branch takes the first free branch that fits, and no earlier choice is undone.
    // The flags also serve after the loop, to tell matched branches from extra ones.
    std::vector<bool> apparie(branches.size(), false);
    size_t nbApparies = 0;
    for (auto const &bo : autre.branches) {
        bool trouve = false;
        for (size_t i = 0; i < branches.size() && !trouve; ++i) {
            BrancheCombi &b = *branches[i];
            ArbreCombi *f = b.DonneFille();
            ArbreCombi *fo = bo->DonneFille();
            // The daughters' prepositions are compared here because EstSousArbre does not compare
            // those of the two nodes it is called on.
            if (apparie[i] || !f || !fo || b.DonneRelPourRepresentation() != bo->DonneRelPourRepresentation()
                || f->preposition != fo->preposition || (memesPositions && b.position != bo->position))
                continue;
            // Passing this as noeudMere tells the daughter that its mother is part of the match,
            // which switches on the last side test below.
            if (f->EstSousArbre(*fo, cotes, strict, trouves, this, memesPositions)) {
                apparie[i] = true;
                ++nbApparies;
                trouves.push_back(f);
                trouve = true;
            }
        }
        if (!trouve)
            return false;
    }
    if (strict && nbApparies < branches.size() && autre.mere)
        return false;
    // No extra branch is left, so the tests on where extras stand have nothing to check.
    if (nbApparies == branches.size())
        return true;
    // From here on the extra branches are judged. With cotes, an extra may stand outside the
    // matched words but not between them and the head. On the left, a match at -2 with an extra at
    // -1 fails, while an extra at -2 with a match at -1 passes. On the right, an extra at 1 before
    // a match at 2 fails. This relies on the branches being walked from left to right.
    bool gaucheAppariee = false;
    bool droiteNonAppariee = false;
    for (size_t i = 0; i < branches.size(); ++i) {
        BrancheCombi &b = *branches[i];
        // Position 0 counts as left.
        bool const gauche = b.position < 1;
        if (apparie[i]) {
            if (gauche)
                gaucheAppariee = true;
            else if (cotes && droiteNonAppariee)
                return false;
            continue;
        }
        // Such a relation rules out the match even when cotes is off, so this test must stay ahead
        // of the skip below.
        if (EstIntrusPourSousArbre(b.relation))
            return false;
        if (!cotes)
            continue;
        if (gauche && gaucheAppariee)
            return false;
        if (!gauche)
            droiteNonAppariee = true;
        // An extra on the side facing the mother would stand between two matched words: the left
        // side for a node to the right of its mother, the right side for one to her left.
        if (noeudMere && mere && ((mere->position > 0 && gauche) || (mere->position < 0 && !gauche)))
            return false;
    }
    return true;
}

bool ArbreCombi::ContientCombiRec(ArbreCombi &autre, bool marque, bool cotes, bool strict, int32_t inutilise,
                                  bool memesPositions)
{
    // A new list for each starting node keeps what a failed attempt collected from being marked by
    // a later one.
    std::vector<ArbreCombi *> trouves;
    if (EstSousArbre(autre, cotes, strict, trouves, nullptr, memesPositions)) {
        if (!marque)
            return true;
        // When marking, a match at the root needs autre to have fewer branches there, so that a
        // tree is not marked as containing its equal. In that case the answer is false at once,
        // without trying the daughters.
        if (mere || autre.branches.size() < branches.size()) {
            // 0x04 goes on the node where the match starts and 0x08 on the matched nodes below it.
            drapeaux.Ajoute(0x04);
            for (ArbreCombi *n : trouves)
                n->drapeaux.Ajoute(0x08);
            return true;
        }
        return false;
    }
    // A daughter with fewer nodes below it than the tree sought cannot contain it, so it is
    // skipped with all its descendants.
    for (auto const &b : branches)
        if (ArbreCombi *f = b->DonneFille(); f && f->nbFilles >= autre.nbFilles)
            if (f->ContientCombiRec(autre, marque, cotes, strict, inutilise, memesPositions))
                return true;
    return false;
}

bool ArbreCombi::CorrespondAAnalyse(CombiAnalyse *candidat, CtrlCombiPub const *ctrl, TestCombiAnalyse *test)
{
    // Just trees with a single branch can match an analysis: the candidate's v11 must be this
    // node's number, and the branch checks the rest.
    if (!candidat || candidat->v11 != noMot || branches.size() != 1)
        return false;
    BrancheCombi *b = branches.front().get();
    if (!b->CorrespondAAnalyse(candidat, ctrl))
        return false;
    // The extra test runs last, on a candidate that already fits; a null test accepts it.
    return test == nullptr || test->Accepte(candidat, this, b);
}

// ---- Collocates ----

ArbreCombi *ArbreCombi::DonneBasePourCollocatif(CtrlCombiPub const *ctrl, GroupeCombi const &groupe,
                                                ArbreCombi *noeudMere, bool drapeau)
{
    // The mother is tried before the daughters. In these searches descend is true when the base is
    // the upper end of the branch, so it is true here and false for a base found among the
    // daughters.
    if (mere && noeudMere && noeudMere->estBase
        && MemeGroupeCombi(GroupeDeBrancheCombi(mere, ctrl, true, noeudMere, this, drapeau), groupe))
        return noeudMere;
    for (auto const &b : branches) {
        ArbreCombi *f = b->DonneFille();
        if (f && f->estBase && MemeGroupeCombi(GroupeDeBrancheCombi(b.get(), ctrl, false, f, this, drapeau), groupe))
            return f;
    }
    return nullptr;
}

ArbreCombi *ArbreCombi::DonneCollocatifPourBase(CtrlCombiPub const *ctrl, GroupeCombi const &groupe,
                                                ArbreCombi *noeudMere, bool drapeau)
{
    // The reverse search of DonneBasePourCollocatif: this node must be the base, and the collocate
    // is sought first in the mother, then among the daughters.
    if (!estBase)
        return nullptr;
    if (mere && noeudMere
        && MemeGroupeCombi(GroupeDeBrancheCombi(mere, ctrl, false, this, noeudMere, drapeau), groupe))
        return noeudMere;
    for (auto const &b : branches) {
        ArbreCombi *f = b->DonneFille();
        // A daughter belonging to the locution is part of the base expression, not a collocate.
        // When the daughter found heads a coordination, its first member may be returned in its
        // place.
        if (f && !f->EstPartieDeLocution()
            && MemeGroupeCombi(GroupeDeBrancheCombi(b.get(), ctrl, true, this, f, drapeau), groupe))
            return f->DonneMoiOuPremierMembreCoord();
    }
    return nullptr;
}

ArbreCombi *ArbreCombi::DonneCollocatifRec(CtrlCombiPub const *ctrl, GroupeCombi const &groupe,
                                           ArbreCombi *noeudMere, bool drapeau)
{
    // Goes depth first and stops at the first collocate found. Each level passes itself as
    // noeudMere, since a node knows its mother branch but is handed the mother node by its caller.
    if (ArbreCombi *c = DonneCollocatifPourBase(ctrl, groupe, noeudMere, drapeau))
        return c;
    for (auto const &b : branches)
        if (ArbreCombi *f = b->DonneFille())
            if (ArbreCombi *c = f->DonneCollocatifRec(ctrl, groupe, this, drapeau))
                return c;
    return nullptr;
}

// Gives the index of the branch of this node that leads to the collocate, not the collocate's own
// index deeper down; -1 means that none was found.
int32_t ArbreCombi::DonneIndexFilleCollocatif(CtrlCombiPub const *ctrl, GroupeCombi const &groupe)
{
    for (size_t i = 0; i < branches.size(); ++i) {
        ArbreCombi *d = branches[i]->DonneFille();
        if (!d)
            continue;
        if (estBase && MemeGroupeCombi(GroupeDeBrancheCombi(branches[i].get(), ctrl, true, this, d, false), groupe))
            return int32_t(i);
        // Here the daughter is the collocate and the base hangs below it, hence descend is false.
        for (auto const &be : d->branches) {
            ArbreCombi *e = be->DonneFille();
            if (e && e->estBase
                && MemeGroupeCombi(GroupeDeBrancheCombi(be.get(), ctrl, false, e, d, false), groupe))
                return int32_t(i);
        }
        // The deeper index belongs to the daughter's branches, so it serves just as a yes or no,
        // and this level's own index is returned.
        if (d->DonneIndexFilleCollocatif(ctrl, groupe) != -1)
            return int32_t(i);
    }
    return -1;
}

// ---- Grouping ----

void ArbreCombi::TrouveGroupes(CtrlCombiPub const *ctrl, GroupesCombis &groupes, ArbreCombi *noeudMere,
                               int32_t index, bool besoinGroupe, bool sansLocutions, int32_t profondeur)
{
    // EstCombiSyntaxique sets k to the one branch that may be shown; k has a meaning here only
    // when the answer is true.
    int32_t k = -1;
    bool const syntaxique = EstCombiSyntaxique(k);
    if (estBase && !(sansLocutions && EstTeteDeLocution())) {
        // A base below another node has that node as collocate. The index is that of the mother's
        // branch leading here, and the entry stays at this depth, while entries for daughters go
        // one deeper.
        if (noeudMere)
            AjouteGroupe(ctrl, groupes, index, false, noeudMere, besoinGroupe, profondeur);
        int32_t v = -1;
        bool const locVerbale = !groupementLocution && EstLocVerbale(v);
        auto const *reel = dynamic_cast<CtrlCombi const *>(ctrl);
        for (size_t i = 0; i < branches.size(); ++i) {
            BrancheCombi *b = branches[i].get();
            if (syntaxique) {
                if (int32_t(i) != k)
                    continue;
            } else if (locVerbale && int32_t(i) != v) {
                // In a verbal locution the branches other than v are hidden. They are grouped only
                // if the controller is a full CtrlCombi whose option asks for them, and the
                // combination is then flagged as having a hidden branch.
                if (!reel || reel->DonneOptionBranchesCachees() == 0)
                    continue;
                if (combi)
                    combi->brancheCachee = 1;
            }
            if (NePasAfficherCommeMere(b->relation))
                continue;
            ArbreCombi *f = b->DonneFille();
            if (!f || (groupementLocution && f->EstPartieDeLocution()))
                continue;
            AjouteGroupe(ctrl, groupes, int32_t(i), true, f, besoinGroupe, profondeur + 1);
        }
    }
    // A syntactic combination is not searched below this node.
    if (syntaxique)
        return;
    for (size_t i = 0; i < branches.size(); ++i) {
        ArbreCombi *f = branches[i]->DonneFille();
        // With sansLocutions the locution's own members are not entered, but its other daughters
        // still are.
        if (!f || (sansLocutions && EstTeteDeLocution() && f->EstPartieDeLocution()))
            continue;
        f->TrouveGroupes(ctrl, groupes, this, int32_t(i), besoinGroupe, sansLocutions, profondeur + 1);
    }
}

void ArbreCombi::AjouteGroupe(CtrlCombiPub const *ctrl, GroupesCombis &groupes, int32_t index, bool descend,
                              ArbreCombi *autre, bool besoinGroupe, int32_t niveau)
{
    // The branch belongs to the upper of the two nodes: this one when descending, otherwise the
    // mother passed as autre. An index outside that node's branches adds nothing.
    ArbreCombi *porteur = descend ? this : autre;
    if (!porteur || index < 0 || size_t(index) >= porteur->branches.size())
        return;
    BrancheCombi *branche = porteur->branches[size_t(index)].get();
    GroupeCombi groupe = GroupeDeBrancheCombi(branche, ctrl, descend, this, autre, besoinGroupe);
    // When a group is required, number 0 means there is none and the combination is not listed.
    if (besoinGroupe && groupe.noGroupe == 0)
        return;
    if (!besoinGroupe && !groupementLocution && EstTeteDeLocution())
        ++niveau;
    // Must come before the lookup, as it is handed the group and the level that the entry is about
    // to be filed with.
    AjusteNiveau(porteur, branche, index, groupe, besoinGroupe, niveau, descend);
    // Within a group the combinations are filed by node count, with 0 when there is no
    // combination; indexing creates either level of the map if it is missing.
    auto &parNoeuds = groupes[groupe][combi ? combi->nbNoeuds : 0];
    CombiAffichage entree;
    entree.combi = combi;
    entree.niveau = niveau;
    auto const it = parNoeuds.find(entree);
    if (it == parNoeuds.end()) {
        parNoeuds.insert(entree);
    } else if (niveau < it->niveau) {
        // A combination reached by several paths keeps its lowest level: 2 replaces a stored 3,
        // and a later 4 changes nothing. Elements of a set cannot be changed in place, hence the
        // erase and insert.
        parNoeuds.erase(it);
        parNoeuds.insert(entree);
    }
}
