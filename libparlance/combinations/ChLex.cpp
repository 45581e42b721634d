// The lexical field of a word: its senses, their category groups and entries,
// and the flat answer of the search, from the field the combinations controller
// reads.

#include "libparlance/combinations/ChLex.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/combinations/AssistantCombi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// The kind of a lexical-field group that holds the words of no particular sense.
constexpr int32_t kTypeSansSensChLex = 32;
// Ranks in the map that orders the senses. Real senses use their index in the word's list, from 0,
// so these two put the group without a sense, then the idioms, at the end as long as a word has
// fewer than 98 senses.
constexpr int32_t kRangSansSensChLex = 98;
constexpr int32_t kRangIdiomesChLex = 99;
// The entry flag that lists a word among the adjectives whatever its category.
constexpr uint8_t kDrapeauAdjectifChLex = 0x08;

UniChaine TitreGroupeChLex(InterfaceRovavoImpl &interface, eLangue langue, char const *titre)
{
    return UniChaine(Localiser(interface.DonneContextePerso(), langue,
                               ChaineLocalisable(titre, "Titre d'un groupe du champ lexical.", "LingL")));
}

} // namespace

ResultatsChLex::~ResultatsChLex() = default;
SensChLex::~SensChLex() = default;
GroupeChLex::~GroupeChLex() = default;
ChLex::~ChLex() = default;
ResultatsChLexPourRecherche::~ResultatsChLexPourRecherche() = default;

// ---- Results ----

ResultatsChLexImpl::ResultatsChLexImpl() = default;

ResultatsChLexImpl::ResultatsChLexImpl(InterfaceRovavoImpl &interface, InterfaceRovavo_MotResultat const &mot,
                                       CtrlCombi const &ctrl)
{
    // Level 1 turns filtering on for the reading of the field. A word without a field, or whose
    // reading fails or gives no group, leaves the results empty.
    bool const filtre = interface.DonnePrefs().DonneNiveauFiltrage() == 1;
    InfoMotCombi const *info = ctrl.TrouveInfoMot(&mot);
    if (info == nullptr || info->decalageChamp == 0)
        return;
    std::vector<GroupeChampLexical> groupes;
    float maximum = 0;
    if (!ctrl.LisChampLexical(*info, groupes, maximum, filtre) || groupes.empty())
        return;
    AssistantCombi *assistant = ctrl.DonneAssistant();
    eLangue const langue = assistant ? assistant->DonneLangue() : mot.DonneLangue();
    // The sense is owned through sens and deleted by the destructor; sensAffiches holds the same
    // pointers and must not delete them. Each sense gets the maximum of the whole field, so scores
    // can be compared from one sense to another.
    auto ajoute = [&](GroupeChampLexical const &groupe, UniChaineFormatee libelle, char code) {
        auto *s = new SensChLexImpl(this, interface, groupe, std::move(libelle), langue, maximum, code);
        sens.push_back(s);
        sensAffiches.push_back(s);
    };
    // A lone group needs no heading: the blank code makes AfficheEnteteSens answer false.
    if (groupes.size() == 1) {
        ajoute(groupes.front(), UniChaineFormatee(UniChaine(), UniChaineFormatee::kCouleurAucune,
                                                  UniChaineFormatee::kStyleAucun, UniChaineFormatee::kTailleNormale),
               ' ');
        return;
    }
    auto const *impl = dynamic_cast<MotResultatImpl const *>(&mot);
    std::vector<uint8_t> nosSens;
    // When the word is of another class the list stays empty, so the last branch of the loop below
    // is not taken and impl is not used while null.
    if (impl)
        impl->DonneListeSensCombi(nosSens);
    SensCombi const idiome = assistant ? assistant->SensIdiom() : SensCombi();
    // Rank -> (group, label); a later group of one rank replaces the earlier.
    std::map<int32_t, std::pair<GroupeChampLexical const *, UniChaineFormatee>> parRang;
    for (GroupeChampLexical const &g : groupes) {
        int32_t const c = g.type;
        if (c == kTypeSansSensChLex) {
            parRang[kRangSansSensChLex] = {&g, UniChaineFormatee()};
        } else if (idiome.masque != 0 && c >= 0 && c < 64 && idiome.masque == (uint64_t(1) << c)) {
            parRang[kRangIdiomesChLex] = {
                &g, UniChaineFormatee(UniChaine(u"Idioms"), UniChaineFormatee::kCouleurAucune,
                                      UniChaineFormatee::kStyleGras, UniChaineFormatee::kTailleNormale)};
        } else if (auto const it = std::find(nosSens.begin(), nosSens.end(), c); c >= 0 && it != nosSens.end()) {
            // The rank follows the word's own order of senses: with the list {3, 7}, type 7 gets
            // rank 1. A type that is not in the list is dropped.
            parRang[int32_t(it - nosSens.begin())] = {
                &g, impl->DonneDescrSensCombi(interface.DonneContextePerso(), uint8_t(c), 1, false)};
        }
    }
    // The map walks its ranks in ascending order, which fixes the order of the senses. The group
    // without a sense has type 32, which as a char is a space, so it shows no heading either.
    for (auto const &[rang, groupeEtLibelle] : parRang)
        ajoute(*groupeEtLibelle.first, groupeEtLibelle.second, char(groupeEtLibelle.first->type));
}

ResultatsChLexImpl::~ResultatsChLexImpl()
{
    // Each sense deletes its own groups and entries in turn.
    for (SensChLexImpl *s : sens)
        delete s;
}

SensChLex *ResultatsChLexImpl::TrouveSensDuMot(InterfaceRovavo_MotResultat const *mot) const
{
    if (mot == nullptr)
        return nullptr;
    // The search goes through the category groups, so an entry that fell into no group is not
    // found. The first sense with an equivalent word wins.
    for (SensChLexImpl *s : sens)
        for (GroupeChLex const *g : s->DonneGroupes())
            for (ChLex const *e : g->DonneMots())
                if (InterfaceRovavo_MotResultat const *m = e->DonneMotResultat(); m && m->MotEquivalent(mot))
                    return s;
    return nullptr;
}

// ---- Senses ----

SensChLexImpl::SensChLexImpl(ResultatsChLexImpl const *resultats_, InterfaceRovavoImpl &interface,
                             GroupeChampLexical const &groupe, UniChaineFormatee libelle_, eLangue langue,
                             float maximum, char codeSens_)
    : resultats(resultats_), libelle(std::move(libelle_)), codeSens(codeSens_)
{
    std::vector<ChLexImpl *> noms, adjectifs, verbes, propres;
    for (ElementChampLexicalLu const &e : groupe.elements) {
        // The unique_ptr frees an entry that is turned away below, because its word is missing or
        // is a shell entry; ownership passes to mots once it is kept.
        auto entree = std::make_unique<ChLexImpl>(interface, e, langue, maximum);
        auto const *impl = dynamic_cast<MotResultatImpl const *>(entree->DonneMotResultat());
        if (entree->DonneMotResultat() == nullptr || (impl && impl->EstEntreeCoquille()))
            continue;
        int32_t const d = impl ? impl->DonneCategCombi() : -1;
        ChLexImpl *p = entree.release();
        mots.push_back(p);
        // The order of the tests matters: a flagged verb is listed among the adjectives, while a
        // noun or proper noun stays in its own list despite the flag. An entry that fits none of
        // the four remains in mots without a group.
        if (d == 0)
            noms.push_back(p);
        else if (d == 4)
            propres.push_back(p);
        else if (d == 1 || (e.drapeaux & kDrapeauAdjectifChLex))
            adjectifs.push_back(p);
        else if (d == 2)
            verbes.push_back(p);
    }
    std::stable_sort(mots.begin(), mots.end(), ChLexImpl::Ordre);
    motsAffiches.assign(mots.begin(), mots.end());
    // This list sets the order in which the groups appear; a category without words gets no group.
    for (auto const &[liste, titre] : {std::pair{&noms, "Noms"}, std::pair{&adjectifs, "Adjectifs"},
                                       std::pair{&verbes, "Verbes"}, std::pair{&propres, "Noms propres"}}) {
        if (liste->empty())
            continue;
        auto *g = new GroupeChLexImpl(TitreGroupeChLex(interface, langue, titre), *liste);
        groupes.push_back(g);
        groupesAffiches.push_back(g);
    }
}

SensChLexImpl::~SensChLexImpl()
{
    // Groups hold borrowed pointers to the entries, which are owned by mots, so each entry is
    // deleted once, here.
    for (GroupeChLexImpl *g : groupes)
        delete g;
    for (ChLexImpl *e : mots)
        delete e;
}

bool SensChLexImpl::AfficheEnteteSens() const
{
    // The number of senses is read at each call because a sense is built before its container has
    // received them all.
    return resultats && resultats->DonneSens().size() >= 2 && codeSens != ' ';
}

int SensChLexImpl::DonneNbMots() const
{
    // Counts the words placed in groups, which can be fewer than the entries in mots.
    int n = 0;
    for (GroupeChLexImpl const *g : groupes)
        n += g->DonneNbMots();
    return n;
}

// ---- Groups ----

GroupeChLexImpl::GroupeChLexImpl(UniChaine titre_, std::vector<ChLexImpl *> mots) : titre(std::move(titre_))
{
    // The vector is this group's own copy. It is sorted here because the caller filled its lists
    // in reading order, before sorting mots.
    std::stable_sort(mots.begin(), mots.end(), ChLexImpl::Ordre);
    motsAffiches.assign(mots.begin(), mots.end());
}

GroupeChLexImpl::~GroupeChLexImpl() = default;

// ---- Entries ----

ChLexImpl::ChLexImpl(InterfaceRovavoImpl &interface, ElementChampLexicalLu const &element, eLangue langue,
                     float maximum)
    : mot(interface.DonneMotResultatPourNoMot(element.noMot, langue, false, true)),
      score(maximum != 0.0f ? element.score / maximum : 0.0f)
{
    // Without a word the texts stay empty, and SensChLexImpl discards the entry. The score is
    // already relative to the field's best: 3 with a maximum of 12 gives 0.25, and a maximum of 0
    // gives 0.
    if (mot == nullptr)
        return;
    if (auto const *impl = dynamic_cast<MotResultatImpl const *>(mot))
        texte = impl->ChaineChLex();
    categ = mot->ChaineCateg();
    categPourTri = mot->ChaineCategPourTri();
}

ChLexImpl::~ChLexImpl()
{
    // The entry owns the word it obtained from the interface.
    delete mot;
}

int ChLexImpl::CompareCateg(ChLex const &autre) const
{
    auto const *a = dynamic_cast<ChLexImpl const *>(&autre);
    // The sort form of the category is used when the other entry has one; otherwise its displayed
    // category stands in.
    return categPourTri.Compare(a ? a->categPourTri : autre.DonneCateg());
}

int ChLexImpl::CompareScore(ChLex const &autre) const
{
    // Ascending, so a lower score gives -1; Ordre goes the other way and puts the highest score
    // first.
    float const b = autre.DonneScore();
    if (score < b)
        return -1;
    if (score == b)
        return 0;
    return 1;
}

int ChLexImpl::CompareTexte(ChLex const &autre) const
{
    // Follows the locale's alphabetical rules, unlike Ordre, which uses the plain string
    // comparison.
    return texte.CompareLocale(autre.DonneTexte());
}

bool ChLexImpl::Ordre(ChLexImpl const *a, ChLexImpl const *b)
{
    // Highest score first, then text. Two equal entries give false both ways, as the standard sort
    // requires of its comparison.
    if (a->score != b->score)
        return a->score > b->score;
    return a->texte < b->texte;
}

// ---- The search's answer ----

ResultatsChLexPourRechercheImpl::ResultatsChLexPourRechercheImpl(InterfaceRovavo_MotResultat const &mot,
                                                                 CtrlCombi const &ctrl, bool filtre)
    : langue(int32_t(mot.DonneLangue()))
{
    // Every entry of every group (a censored word has none under filtering).
    std::vector<ElementChampLexical> tous = ctrl.DonneChampLexical(mot, filtre);
    // The maximum is taken over all the groups together, so the best word of the field gets 1 and
    // the others a fraction of it.
    float maximum = 0;
    for (ElementChampLexical const &e : tous)
        maximum = std::max(maximum, e.score);
    std::stable_sort(tous.begin(), tous.end(), [](ElementChampLexical const &a, ElementChampLexical const &b) {
        // Equal scores are ordered by word number, so the order does not depend on how the groups
        // were read.
        return a.score != b.score ? a.score > b.score : a.id.no < b.id.no;
    });
    scores.reserve(tous.size());
    // In score order, so that a word of several groups keeps its highest score.
    for (ElementChampLexical const &e : tous)
        scores.emplace(e.id.no, maximum != 0.0f ? e.score / maximum : 0.0f);
}

IdMot ResultatsChLexPourRechercheImpl::Id(int32_t noMot) const
{
    // Language 1 selects the FR dictionary and any other value the AN one.
    return IdMot(langue == 1 ? rdico::kIdentDicoQuorvelFR : rdico::kIdentDicoQuorvelAN, noMot);
}

void ResultatsChLexPourRechercheImpl::DonneIdMots(std::set<IdMot> &ids) const
{
    // Adds to what the caller's set already holds; nothing is cleared.
    for (auto const &[noMot, score] : scores)
        ids.insert(Id(noMot));
}

void ResultatsChLexPourRechercheImpl::DonneScoresIdMots(boost::container::flat_map<IdMot, float> &carte) const
{
    // A flat_map keeps its elements in one block, so reserving room first avoids moving them
    // repeatedly. An id already in the map keeps the score it has, since emplace does not
    // overwrite.
    carte.reserve(carte.size() + scores.size());
    for (auto const &[noMot, score] : scores)
        carte.emplace(Id(noMot), score);
}

bool TriChLex::operator()(ChLex const *a, ChLex const *b) const
{
    // The same order as ChLexImpl::Ordre, but through the public accessors, so it works for any
    // ChLex. Both pointers must be non-null.
    float const scoreA = a->DonneScore();
    float const scoreB = b->DonneScore();
    if (scoreA > scoreB)
        return true;
    if (scoreA == scoreB)
        return a->DonneTexte() < b->DonneTexte();
    return false;
}
