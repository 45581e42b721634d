// The combination record: construction, deep copy, order, hash, and what it
// answers from its tree and its controller (word numbers, marks, comparisons,
// collocates, translations).

#include "libparlance/combinations/Combi.h"

#include <cmath>

#include "libcorekit/foundation/HashLookup3.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/AssistantCombi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/personal/PrefsLing.h"

// Answers questions about a combination mostly by passing them to the tree under racine, after
// testing that there is one, so a combination without a root is a legal state throughout.
// Equality, order and hash come from the tree and not from the score or the number. The hash
// serves the comparison with another word: it finds candidates in an index, and the trees then
// confirm the match. The tree and the citation numbers are owned, while the controller, context,
// interface and comparison are only pointed to. The language and the translations need ctrl, which
// the ordinary constructors leave null.
Combi::Combi() = default;

Combi::Combi(InterfaceRovavoImpl *interface_, float score_, int32_t preposition_, AttributsGen<uint8_t> marques_)
    : score(score_), preposition(preposition_), marques(marques_),
      contexte(interface_ ? &interface_->DonneContextePerso() : nullptr), interface(interface_)
{
}

// The source must not be null, since the initialisers read it at once. The kept display and sort
// texts are copied with their group, so the copy starts with the same computed texts.
Combi::Combi(Combi const *source)
    : noCombi(source->noCombi), score(source->score), drapeaux(source->drapeaux), preposition(source->preposition),
      nbSecond(source->nbSecond), marques(source->marques), noMotLocution(source->noMotLocution),
      contexte(source->contexte), ctrl(source->ctrl), interface(source->interface), nbNoeuds(source->nbNoeuds),
      comparaison(source->comparaison), brancheCachee(source->brancheCachee), texteAffichage(source->texteAffichage),
      texteTri(source->texteTri), groupeTexteTri(source->groupeTexteTri)
{
    if (source->nbCitations > 0) {
        nbCitations = source->nbCitations;
        citations = std::make_unique<int32_t[]>(size_t(nbCitations));
        for (int32_t i = 0; i < nbCitations; ++i)
            citations[size_t(i)] = source->citations[size_t(i)];
    }
    // The tree is cloned with this as its owner, so the new nodes belong to the copy and not to
    // the source.
    if (source->racine)
        racine.reset(source->racine->Clone(this));
}

Combi::~Combi() = default;

void Combi::PrendsRacine(ArbreCombi *nouvelle)
{
    // Resetting a unique_ptr to the pointer it already holds would delete the tree and keep a
    // dangling root, so passing the current root again does nothing.
    if (nouvelle != racine.get())
        racine.reset(nouvelle);
}

void Combi::PrendsCitations(std::vector<int32_t> const &nos)
{
    nbCitations = int32_t(nos.size());
    citations.reset();
    if (!nos.empty()) {
        citations = std::make_unique<int32_t[]>(nos.size());
        for (size_t i = 0; i < nos.size(); ++i)
            citations[i] = nos[i];
    }
}

bool Combi::EstNomNom() const
{
    return racine && racine->EstNomNom();
}

int32_t Combi::DonneNbMots() const
{
    // The root counts as a word too: nbFilles of 2 gives 3 words.
    return racine ? racine->nbFilles + 1 : 0;
}

eLangue Combi::DonneLangue() const
{
    AssistantCombi *assistant = ctrl ? ctrl->DonneAssistant() : nullptr;
    return assistant ? assistant->DonneLangue() : eLangue::Invalide;
}

// ---- Order and hash ----

bool Combi::operator==(Combi const &autre) const
{
    if (!racine || !autre.racine)
        return !racine && !autre.racine;
    return *racine == *autre.racine;
}

bool Combi::operator<(Combi const &autre) const
{
    // A combination without a root sorts before one with a root, and two without are equivalent,
    // which agrees with operator==.
    if (!racine || !autre.racine)
        return !racine && autre.racine;
    return *racine < *autre.racine;
}

int Combi::CompareScore(Combi const *a, Combi const *b)
{
    if (a->score < b->score)
        return -1;
    return a->score == b->score ? 0 : 1;
}

int Combi::CompareTexte(Combi const *a, Combi const *b)
{
    // Reads the kept sort texts as they stand and computes nothing, so they must be filled before
    // a sort by text.
    return a->texteTri.CompareLocale(b->texteTri);
}

uint64_t Combi::hash() const
{
    std::vector<uint32_t> nos;
    if (racine)
        racine->DonneLesNosMotSaufBase(nos);
    if (nos.empty())
        return 0;
    // These seeds are part of the hash: an index built with other values would no longer be found.
    // The second half goes on top, so premier 1 and second 2 give 0x0000000200000001.
    uint32_t premier = 0xac867c1d;
    uint32_t second = 0x5434e4c4;
    hashword2(nos.data(), nos.size(), &premier, &second);
    return (uint64_t(second) << 32) | premier;
}

// ---- From the tree ----

std::vector<int32_t> Combi::DonneLesNosMot() const
{
    std::vector<int32_t> nos;
    if (racine)
        racine->DonneLesNosMot(nos);
    return nos;
}

Combi *Combi::DonneCombiAvecJusteLaTeteDeLaSousCombi() const
{
    Combi *clone = Clone();
    if (clone && clone->racine)
        clone->racine->GardeJusteLaTeteDeLaSousCombi();
    return clone;
}

AttributsGen<uint8_t> Combi::DonneMarques(bool avecBase, uint64_t masque) const
{
    // Bit 0x01 on the combination itself overrides the rest: the answer is empty whatever the
    // nodes carry.
    if (marques.PossedeUn(0x01))
        return AttributsGen<uint8_t>();
    AttributsGen<uint8_t> resultat = marques;
    if (racine)
        racine->DonneMarques(resultat, avecBase, masque);
    return resultat;
}

bool Combi::EgalSaufPrep(Combi const &autre) const
{
    // The cheap field tests come first, so the trees are walked only when node count and
    // preposition agree.
    return nbNoeuds == autre.nbNoeuds && preposition == autre.preposition && racine && autre.racine
           && racine->EgalSaufPrep(*autre.racine, 0);
}

bool Combi::PresqueEgal(Combi const &autre) const
{
    return nbNoeuds == autre.nbNoeuds && preposition == autre.preposition && racine && autre.racine
           && racine->PresqueEgal(*autre.racine, 0);
}

void Combi::CompareAvecCombiAutreMot(std::map<uint64_t, std::vector<Combi *>> const &index)
{
    // Cleared before any early return, so a failed search never leaves the result of an earlier
    // call. A hash of 0 means there is no word besides the base, hence nothing to look up.
    comparaison = nullptr;
    uint64_t const h = hash();
    if (h == 0 || !racine)
        return;
    auto const it = index.find(h);
    if (it == index.end())
        return;
    // Equal hashes only nominate candidates; the tree test rejects collisions, and the first match
    // in index order wins.
    for (Combi *autre : it->second)
        if (autre && autre->racine && racine->CorrespondACombiSaufBase(*autre->racine)) {
            comparaison = autre;
            return;
        }
}

bool Combi::ContientCombi(Combi const &autre, bool marque, bool cotes, bool strict, int32_t inutilise,
                          bool memesPositions) const
{
    return racine && autre.racine
           && racine->ContientCombiRec(*autre.racine, marque, cotes, strict, inutilise, memesPositions);
}

MotResultatImpl *Combi::DonneMotCollocatif(GroupeCombi const *groupe) const
{
    if (!racine)
        return nullptr;
    // When the group yields no collocate, the search goes on below as if no group had been given.
    if (groupe)
        if (ArbreCombi *n = racine->DonneCollocatifRec(ctrl, *groupe, nullptr, false))
            return n->DonneMot(nullptr);
    std::vector<MotResultatImpl *> mots;
    racine->DonneCollocatifs(mots);
    MotResultatImpl *choisi = nullptr;
    // Only frequencies from 1 to 99 compete, and the lowest wins, the earliest on a tie: 40, 0,
    // 12, 12 picks the third word. If none is in that range, the first collocate is returned.
    int32_t frequence = 100;
    for (MotResultatImpl *m : mots) {
        int32_t const f = m->DonneFreqTotaleDuMot();
        if (f >= 1 && f <= 99 && f < frequence) {
            frequence = f;
            choisi = m;
        }
    }
    if (choisi)
        return choisi;
    return mots.empty() ? nullptr : mots.front();
}

MotResultatImpl const *Combi::DonneMotCollocatif() const
{
    return DonneMotCollocatif(nullptr);
}

UniChaine Combi::DonneChaineCollocatif(GroupeCombi const *groupe) const
{
    MotResultatImpl *m = DonneMotCollocatif(groupe);
    return m ? m->ChaineMotSansAffixes() : UniChaine();
}

// A combination without an interface is not held to the preference. When the condition fails the
// list is left untouched, whereas the controller empties it before reading.
void Combi::DonneTraductions(ContextePerso const &contexte_, nbk::ListeT<TraductionCombi> &traductions) const
{
    // Translations are shown to those who write in both languages.
    if (ctrl && (interface == nullptr || interface->DonnePrefs().DonneEstMultilingue()))
        ctrl->LisTraductions(&contexte_, noCombi, traductions);
}
