// The look-ups of the combinations controller: a word's combinations grouped by
// sense and display group for its page, their comparison with another word's,
// the combinations shared by the words of a multi-word expression, and the
// matching of a two-word candidate of the sentence analysis.
//
// Every look-up reads into containers its caller owns: one controller serves
// every thread, and a combination read belongs to whoever asked for it.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/AssistantCombi.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// A longer combination of level 1 that scores above this many times a shorter
// one is shown on its own rather than under it.
constexpr float kRapportContenantRecherchesCombis = 1.3f;
// Ranks of the two special groups, the combinations without a sense and the idioms. They are set
// far above the ranks of the word's own senses, which are counted from 1.
constexpr int32_t kRangSansSensRecherchesCombis = 98;
constexpr int32_t kRangIdiomesRecherchesCombis = 99;
// Bounds two things: the number of words in a candidate and in the combinations tried for it, and
// the number of combinations reached when longer ones are added.
constexpr int32_t kMaxMotsRecherchesCombis = 5;

// What a look-up reads of its word.
struct MotRecherchesCombis {
    // Stays null when the word is null or of another class; the numbers below are then zero and
    // tell nothing.
    MotResultatImpl const *impl = nullptr;
    int32_t representant = 0;
    int32_t participe = 0;
    int32_t noMot = 0;
    uint8_t categ = 0;
};

// Reads once what the marking of a base needs, so that a loop over many combinations does not ask
// the word again each time.
MotRecherchesCombis LisMotRecherchesCombis(InterfaceRovavoImpl *interface, InterfaceRovavo_MotResultat const *mot)
{
    MotRecherchesCombis m;
    m.impl = dynamic_cast<MotResultatImpl const *>(mot);
    if (m.impl == nullptr)
        return m;
    m.representant = m.impl->NoMotRepresentant();
    m.participe = m.impl->DonneNoMotPPCorrespondant(interface);
    m.noMot = m.impl->NoMot();
    m.categ = uint8_t(m.impl->DonneCategCombi());
    return m;
}

// Marks the word as the base of the combination; the marks masks of its base
// nodes are or-ed into marques.
int32_t MarqueBaseRecherchesCombis(CtrlCombi const *ctrl, Combi &combi, MotRecherchesCombis const &mot,
                                   uint64_t &marques, nbk::ChaineN const &preposition = nbk::ChaineN())
{
    // A combination without a tree counts as zero nodes marked and leaves marques as it was.
    ArbreCombi *racine = combi.DonneRacine();
    if (racine == nullptr)
        return 0;
    return racine->AjusteNoMots(ctrl, mot.representant, mot.participe, mot.noMot, mot.categ, marques, false,
                                preposition);
}

// One sense of a look-up in the making and its grouping.
struct SensEnCoursRecherchesCombis {
    SensCombi sens;
    // Filled by the trees themselves: for each display group, the entries sorted into buckets by
    // node count.
    GroupesCombis groupes;
};

UniChaineFormatee LibelleIdiomesRecherchesCombis()
{
    return UniChaineFormatee(UniChaine(u"Idioms"), UniChaineFormatee::kCouleurAucune, UniChaineFormatee::kStyleGras,
                             UniChaineFormatee::kTailleNormale);
}

// The sorted intersection of two lists of combination numbers.
std::vector<int32_t> IntersectionRecherchesCombis(std::vector<int32_t> const &a, std::vector<int32_t> const &b)
{
    std::vector<int32_t> commun;
    // Both inputs must be in ascending order. For example {2, 5, 9} and {5, 9, 12} give {5, 9}.
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(commun));
    return commun;
}

} // namespace

// ---- A word's combinations ----

void CtrlCombi::CollecteCombisMot(InterfaceRovavoImpl *interface, InterfaceRovavo_MotResultat const *mot,
                                  bool filtre, float &maximum, std::vector<Combi *> &liste) const
{
    // Reset before the first exit, so a word without combinations reports zero and not the value
    // of an earlier look-up.
    maximum = 0;
    if (mot == nullptr || mot->NoMotRepresentant() <= 0)
        return;
    InfoMotCombi const *info = TrouveInfoMot(mot);
    // An offset of zero stands for a word known to the tables but without lists.
    if (info == nullptr || info->decalageListes == 0)
        return;
    std::vector<EntreeListeCombi> entrees;
    if (!LisListeCombisMot(*info, entrees, 0, true))
        return;
    // Room is made beforehand so that the push_back below does not reallocate: a released pointer
    // could otherwise be lost if the allocation failed.
    liste.reserve(liste.size() + entrees.size());
    for (EntreeListeCombi const &e : entrees) {
        if (!e.drapeau)
            continue;
        // Held by a unique_ptr until it is accepted, so the combinations skipped by the next test
        // are freed at once.
        std::unique_ptr<Combi> combi(LisCombi(interface, e.no, kModeAffichage));
        if (!combi || combi->DonneRacine() == nullptr || (filtre && combi->EstCensurable()))
            continue;
        // Only the combinations kept count towards the maximum; a censored one does not raise it.
        maximum = std::max(maximum, combi->DonneScore());
        // Ownership goes to the caller through the list as a plain pointer.
        liste.push_back(combi.release());
    }
}

// Collects the word's combinations, places each under the senses it shares with the word, tucks
// longer combinations under the shorter ones they contain, then sorts what is left by score.
// sortie only points to combinations held in liste, so the caller must keep them alive as long as
// the page and free them afterwards.
void CtrlCombi::DonneCombisMot(InterfaceRovavoImpl *interface, CombisMotParSens &sortie,
                               InterfaceRovavo_MotResultat const *mot, bool filtre, float &maximum,
                               std::vector<Combi *> &liste) const
{
    // The list may already hold combinations of an earlier look-up; everything below works from
    // this position on.
    size_t const debut = liste.size();
    CollecteCombisMot(interface, mot, filtre, maximum, liste);
    if (liste.size() == debut)
        return;
    MotRecherchesCombis const valeurs = LisMotRecherchesCombis(interface, mot);

    // The word's senses: their rank is their place among the numbers kept.
    std::vector<uint8_t> nosSens;
    valeurs.impl->DonneListeSensCombi(nosSens);
    std::map<uint8_t, int32_t> rangs;
    uint64_t sensMot = 0;
    int32_t plusGrand = -1;
    int32_t nbGardes = 0;
    for (uint8_t s : nosSens) {
        // A sense is a bit of a 64-bit mask, so 64 and above cannot be represented and are dropped
        // before the shift. Senses 3, 70 and 5 give rank 1 to sense 3, rank 2 to sense 5, the mask
        // 0x28 and a greatest sense of 5.
        if (s >= 64)
            continue;
        rangs[s] = ++nbGardes;
        sensMot |= uint64_t(1) << s;
        plusGrand = std::max<int32_t>(plusGrand, s);
    }
    int32_t prochainRang = nbGardes;
    SensCombi const idiome = assistant ? assistant->SensIdiom() : SensCombi();

    // Keyed by the sense's single bit, greatest first, so the group without a sense, whose mask is
    // zero, is visited last.
    std::map<uint64_t, SensEnCoursRecherchesCombis, std::greater<uint64_t>> travail;
    // Opens the sense on its first combination and fills its heading once; later combinations only
    // add their groups.
    auto ajoute = [&](uint64_t masque, uint8_t noSens, Combi &combi) {
        auto [it, nouveau] = travail.try_emplace(masque);
        SensCombi &sens = it->second.sens;
        if (nouveau) {
            sens.masque = masque;
            sens.noSens = noSens;
            // Zero is tested before the idioms' mask, so an idiom mask of zero can never claim the
            // group without a sense.
            if (masque == 0) {
                sens.rang = kRangSansSensRecherchesCombis;
            } else if (masque == idiome.masque) {
                sens.libelle = LibelleIdiomesRecherchesCombis();
                sens.rang = kRangIdiomesRecherchesCombis;
            } else if (auto const r = rangs.find(noSens); r != rangs.end()) {
                sens.rang = r->second;
                // The description needs the user's context; without an interface the sense keeps
                // an empty heading but still has its rank.
                if (interface)
                    sens.libelle = valeurs.impl->DonneDescrSensCombi(interface->DonneContextePerso(), noSens, 1, false);
            } else {
                sens.rang = ++prochainRang;
            }
        }
        // The tree decides under which display groups the combination goes, so one combination can
        // appear in several groups of the same sense.
        combi.DonneRacine()->TrouveGroupes(this, it->second.groupes, nullptr, 0, false, false, 0);
    };
    for (size_t i = debut; i < liste.size(); ++i) {
        Combi &combi = *liste[i];
        combi.DonneRacine()->InitBase();
        uint64_t masque = 0;
        MarqueBaseRecherchesCombis(this, combi, valeurs, masque);
        bool place = false;
        // The senses carried both by the word and by the base nodes. With the word's mask 0x28 and
        // marks 0x0A the result is 0x08: the combination goes under sense 3 only.
        uint64_t const communs = sensMot & masque;
        for (int32_t s = 0; communs != 0 && s <= plusGrand; ++s)
            if ((communs >> s) & 1) {
                // No exit after the first match: a combination that shares two senses with the
                // word is shown under both.
                ajoute(uint64_t(1) << s, uint8_t(s), combi);
                place = true;
            }
        // 255 cannot clash with a real sense, since those kept are below 64.
        if (!place)
            ajoute(0, 255, combi);
    }
    // The combinations of no particular sense are left out when real senses share
    // the page, unless the only other sense is the idioms'.
    bool const avecIdiomes = idiome.masque != 0 && travail.count(idiome.masque) != 0;
    // A sense and the senseless group: the latter goes. Idioms and the senseless group: both stay.
    // A sense, the idioms and the senseless group: the last goes.
    if (travail.size() > 2 || (travail.size() == 2 && !avecIdiomes))
        travail.erase(uint64_t(0));

    auto *motTri = const_cast<MotResultatImpl *>(valeurs.impl);
    for (auto &[masque, enCours] : travail) {
        // A set, because a combination may be shown in several groups or under several others and
        // must be counted once.
        std::set<Combi *> montrees;
        GroupesCombisAffiches groupesAffiches;
        for (auto const &[groupe, parNoeuds] : enCours.groupes) {
            // The buckets by node count, most nodes first, each in its order.
            std::vector<std::vector<CombiAffichage>> tranches;
            // Working copies: the nesting below writes into the entries' lists and must leave the
            // grouping as it was.
            for (auto const &[nbNoeuds, entrees] : parNoeuds)
                tranches.emplace_back(entrees.begin(), entrees.end());
            std::vector<CombiAffichage const *> hautes;
            // Going from the longest down means that an entry has received all its nested
            // combinations before its own turn comes, because only longer ones are added to it.
            for (size_t t = 0; t < tranches.size(); ++t) {
                for (CombiAffichage const &e : tranches[t]) {
                    bool range = false;
                    for (size_t u = t + 1; u < tranches.size() && !range; ++u) {
                        for (CombiAffichage &a : tranches[u]) {
                            // Leaves this bucket only; the buckets of shorter combinations are
                            // still tried. Against a score of 2.0 the limit is 2.6: a longer
                            // combination at 2.7 stops here, one at 2.5 goes on to the containment
                            // test.
                            if (e.niveau == 1
                                && e.combi->DonneScore() > kRapportContenantRecherchesCombis * a.combi->DonneScore())
                                break;
                            if (e.combi->DonneRacine()->ContientCombiRec(*a.combi->DonneRacine(), false, false, false,
                                                                         0, false)) {
                                // The first shorter combination found inside takes it, and the
                                // search ends, so it is nested at most once per group.
                                a.liste.push_back(e.combi);
                                range = true;
                                break;
                            }
                        }
                    }
                    // An entry of another level that found no shorter host is not shown in this
                    // group.
                    if (!range && e.niveau == 1)
                        hautes.push_back(&e);
                }
            }
            // Leaving before the insertion keeps empty groups off the page.
            if (hautes.empty())
                continue;
            auto [place, insere] = groupesAffiches.try_emplace(groupe);
            std::vector<CombiAffichage> &affichees = place->second;
            for (CombiAffichage const *h : hautes) {
                CombiAffichage copie;
                copie.combi = h->combi;
                copie.liste = h->liste;
                // The field changes meaning here: in the working entries it is the level of the
                // combination, in the displayed copy it is the number of combinations nested under
                // it.
                copie.niveau = int32_t(h->liste.size());
                affichees.push_back(copie);
                montrees.insert(h->combi);
                montrees.insert(h->liste.begin(), h->liste.end());
            }
            // Points to the key stored in the map, which the sort text needs, and not to the
            // loop's own one.
            GroupeCombi const *cle = &place->first;
            // Higher scores first, equal scores by their text in the order of the locale. Entries
            // equal in both keep the order they were found in.
            std::stable_sort(affichees.begin(), affichees.end(),
                             [motTri, cle](CombiAffichage const &a, CombiAffichage const &b) {
                                 if (a.combi->DonneScore() != b.combi->DonneScore())
                                     return a.combi->DonneScore() > b.combi->DonneScore();
                                 return a.combi->DonneTexteTri(motTri, cle).CompareLocale(
                                            b.combi->DonneTexteTri(motTri, cle))
                                        < 0;
                             });
        }
        if (montrees.empty())
            continue;
        SensCombi sens = enCours.sens;
        // Set before the insertion, since the sense becomes the key of the map and cannot be
        // changed afterwards.
        sens.nb = uint32_t(montrees.size());
        sortie.emplace(std::move(sens), std::move(groupesAffiches));
    }
}

// Collects the other word's combinations, indexes them by hash and lets each combination on the
// page look for its counterparts there. The page must have been built before: its entries stay in
// place, and the comparison is done by the combinations they point to. After the call maximum is
// that of the other word alone.
void CtrlCombi::CompareCombisMots(InterfaceRovavoImpl *interface, InterfaceRovavo_MotResultat const *autre,
                                  CombisMotParSens &affiches, bool filtre, float &maximum,
                                  std::vector<Combi *> &liste) const
{
    size_t const debut = liste.size();
    CollecteCombisMot(interface, autre, filtre, maximum, liste);
    // There is no early exit when nothing was collected: the displayed combinations are then
    // compared with an empty index.
    MotRecherchesCombis const valeurs = LisMotRecherchesCombis(interface, autre);
    std::map<uint64_t, std::vector<Combi *>> index;
    for (size_t i = debut; i < liste.size(); ++i) {
        uint64_t marques = 0;
        // Done before the hash is taken, so the hash is that of a tree whose base is already
        // marked for the other word; keep this order.
        MarqueBaseRecherchesCombis(this, *liste[i], valeurs, marques);
        // A hash of zero means not comparable and stays out. Several combinations can share a
        // hash, hence a list for each value.
        if (uint64_t const h = liste[i]->hash(); h != 0)
            index[h].push_back(liste[i]);
    }
    for (auto &[sens, groupes] : affiches)
        for (auto &[groupe, entrees] : groupes)
            for (CombiAffichage &e : entrees) {
                if (e.combi)
                    e.combi->CompareAvecCombiAutreMot(index);
                // The nested combinations are compared too, so they carry a result of their own
                // and do not follow the one above them.
                for (Combi *liee : e.liste)
                    if (liee)
                        liee->CompareAvecCombiAutreMot(index);
            }
}

// ---- One combination for a word ----

std::unique_ptr<Combi> CtrlCombi::DonneCombiPourMot(InterfaceRovavo &interface, int32_t noCombi,
                                                    InterfaceRovavo_MotResultat const *mot) const
{
    // Only a combination of the word's own list is prepared for it.
    InfoMotCombi const *info = InfoPourCompte(mot, false);
    if (info == nullptr || noCombi < 0)
        return nullptr;
    std::vector<EntreeListeCombi> liste;
    // The entry flag is not tested: an unflagged combination is refused on the page but can be
    // asked for here by its number.
    if (!LisListeCombisMot(*info, liste, 0, false)
        || std::none_of(liste.begin(), liste.end(), [noCombi](EntreeListeCombi const &e) { return e.no == noCombi; }))
        return nullptr;
    // May be null for another kind of interface; the combination is then read without one.
    auto *impl = dynamic_cast<InterfaceRovavoImpl *>(&interface);
    std::unique_ptr<Combi> combi(LisCombi(impl, noCombi, kModeAffichage));
    if (!combi)
        return nullptr;
    uint64_t marques = 0;
    // Only the marks left in the tree matter here; the mask of senses is thrown away.
    MarqueBaseRecherchesCombis(this, *combi, LisMotRecherchesCombis(impl, mot), marques);
    return combi;
}

// ---- Multi-word expressions ----

bool CtrlCombi::CherchePourNbMots(InterfaceRovavoImpl *interface, std::vector<CombiMultiMots> &sortie,
                                  CandidatMultiMots const &candidat, int32_t nbMots, std::set<int32_t> &utilises,
                                  bool filtre) const
{
    size_t const avant = sortie.size();
    // Per word, the entry flag of each of its combinations of nbMots words.
    std::vector<std::map<int32_t, bool>> drapeaux;
    std::vector<int32_t> candidats;
    for (size_t i = 0; i < candidat.mots.size(); ++i) {
        InfoMotCombi const *info = TrouveInfoMot(candidat.mots[i].mot);
        // One word without lists is enough to give up, as no combination could then be shared by
        // all.
        if (info == nullptr || info->decalageListes == 0)
            return false;
        std::vector<EntreeListeCombi> entrees;
        if (!LisListeCombisMot(*info, entrees, nbMots, true) || entrees.empty())
            return false;
        std::map<int32_t, bool> &d = drapeaux.emplace_back();
        std::vector<int32_t> nos;
        for (EntreeListeCombi const &e : entrees) {
            // A combination can be listed more than once for a word; one flagged entry is enough,
            // whatever the order they come in.
            d[e.no] = d[e.no] || e.drapeau;
            nos.push_back(e.no);
        }
        std::sort(nos.begin(), nos.end());
        // Sorted and without duplicates, as the intersection requires.
        nos.erase(std::unique(nos.begin(), nos.end()), nos.end());
        // The first word starts the list and each further word can only shorten it, so an empty
        // list ends the search early.
        candidats = i == 0 ? nos : IntersectionRecherchesCombis(candidats, nos);
        if (candidats.empty())
            return false;
    }
    std::vector<MotRecherchesCombis> valeurs;
    for (MotCandidatMultiMots const &m : candidat.mots)
        valeurs.push_back(LisMotRecherchesCombis(interface, m.mot));
    // True only with an interface, so the translations below can use it without a test of their
    // own.
    bool const multilingue = interface && interface->DonnePrefs().DonneEstMultilingue();
    int32_t const k = int32_t(candidat.mots.size());
    for (int32_t n : candidats) {
        // Already given to an earlier candidate or at an earlier length; it must not appear twice.
        if (utilises.count(n))
            continue;
        std::unique_ptr<Combi> combi(LisCombi(interface, n, kModeAffichage));
        if (!combi || combi->DonneRacine() == nullptr || (filtre && combi->EstCensurable()))
            continue;
        int32_t couverture = 0;
        for (size_t i = 0; i < candidat.mots.size(); ++i) {
            uint64_t marques = 0;
            // The nodes marked by each word add up. For three words marking one node each the sum
            // is 3 and the combination is kept; if one of them marks nothing the sum is 2 and it
            // is skipped. The sum is tested, not each word separately.
            couverture += MarqueBaseRecherchesCombis(this, *combi, valeurs[i], marques, candidat.mots[i].preposition);
        }
        if (couverture < k)
            continue;
        // Recorded only once accepted, so a combination refused here stays free for another
        // candidate.
        utilises.insert(n);
        CombiMultiMots &r = sortie.emplace_back();
        r.noCombi = n;
        ParamTexteCombi param;
        param.ctrl = this;
        for (size_t i = 0; i < candidat.mots.size(); ++i) {
            // The number is in the list of every word, so the indexing finds an entry and inserts
            // nothing.
            if (drapeaux[i][n])
                r.mots.insert(candidat.mots[i].mot);
            if (valeurs[i].impl)
                param.mots.insert(const_cast<MotResultatImpl *>(valeurs[i].impl));
        }
        // The byte after the checking mode tells the language's text steps which
        // of the two texts is asked.
        auto texte = [&](uint8_t drapeauEtapes) {
            // A copy for each call: the two texts differ by this flag and nothing else.
            ParamTexteCombi p = param;
            p.drapeauEtapes = drapeauEtapes;
            return combi->DonneTexteCombi(p);
        };
        r.texte = texte(1);
        r.texteSecond = texte(0);
        if (multilingue)
            LisTraductions(&interface->DonneContextePerso(), n, r.traductions);
        combi->DonneUneCitation(r.citation, r.surlignes, r.source1, r.source2, r.source3, filtre);
    }
    return sortie.size() > avant;
}

// Starts with combinations of exactly as many words as the candidate and lengthens until one
// length gives something, then adds longer ones while there is room. Returns true when something
// was added to sortie, which may hold earlier results.
bool CtrlCombi::DonneCombisMultiMots(InterfaceRovavoImpl *interface, std::vector<CombiMultiMots> &sortie,
                                     CandidatMultiMots const &candidat, std::set<int32_t> &utilises,
                                     bool filtre) const
{
    int32_t const k = int32_t(candidat.mots.size());
    // Written as a negated comparison so that a weight that is not a number is refused as well.
    if (k < 1 || k > kMaxMotsRecherchesCombis || !(candidat.poids > 1.0f))
        return false;
    if (std::any_of(candidat.mots.begin(), candidat.mots.end(),
                    [](MotCandidatMultiMots const &m) { return m.mot == nullptr; }))
        return false;
    size_t const avant = sortie.size();
    int32_t g = k;
    // The first length that succeeds is taken whole, even if it alone gives more than five
    // combinations; the limit concerns only the lengths added later.
    for (; g <= kMaxMotsRecherchesCombis; ++g)
        if (CherchePourNbMots(interface, sortie, candidat, g, utilises, filtre))
            break;
    if (g > kMaxMotsRecherchesCombis)
        return false;
    // Longer combinations are added while the page stays within five.
    for (++g; g <= kMaxMotsRecherchesCombis; ++g) {
        std::vector<CombiMultiMots> suivants;
        // Tried on a copy: if the batch turns out too large, its numbers must not remain marked as
        // used.
        std::set<int32_t> essai = utilises;
        CherchePourNbMots(interface, suivants, candidat, g, essai, filtre);
        // A batch goes in whole or not at all. With 3 found, a batch of 2 makes 5 and is added; a
        // batch of 3 would make 6, so it is dropped and the search stops.
        if (sortie.size() - avant + suivants.size() > size_t(kMaxMotsRecherchesCombis))
            break;
        utilises = std::move(essai);
        std::move(suivants.begin(), suivants.end(), std::back_inserter(sortie));
    }
    return sortie.size() > avant;
}

// ---- Candidates of the sentence analysis ----

void CtrlCombi::EvalueCombiAnalyse(CombiAnalyse *candidat, int32_t *noCombi, TestCombiAnalyse *test) const
{
    if (candidat == nullptr)
        return;
    // These two fields are reset for each candidate, so a zero score tells a miss. The number
    // found, the masks and noCombi are not touched on a miss.
    candidat->score = 0;
    candidat->drapeaux = 0;
    // Also guards what follows: the index and the category codes use the assistant without testing
    // it again.
    if (!assistant || !assistant->AccepteCandidat(candidat))
        return;
    // The stored word numbers fit 18 bits, the keys 24.
    if (candidat->v11 <= 0 || candidat->v12 <= 0 || candidat->v11 > 0xFFFFFF || candidat->v12 > 0xFFFFFF)
        return;
    // The acquire read spares later calls the cost of call_once. It pairs with the release store
    // below: a thread that sees true also sees the finished index.
    if (!indexAnalysePret.load(std::memory_order_acquire))
        std::call_once(indexAnalyseConstruit, [this] {
            ConstruisIndexAnalyse();
            indexAnalysePret.store(true, std::memory_order_release);
        });
    // The order counts: the first pair is looked up as the root and the second as its daughter.
    CaseIndexAnalyse const *communs = indexAnalyse.Trouve(
        ClePaireAnalyse(CategAnalyse(candidat->v9), candidat->v11, CategAnalyse(candidat->v10), candidat->v12));
    if (communs == nullptr)
        return;
    auto prends = [&](int32_t n) {
        if (noCombi)
            *noCombi = n;
        candidat->noCombiTrouvee = n;
    };
    // The answers worked out in advance know nothing of a test object, so with one the records
    // have to be read.
    if (test == nullptr && indexAnalyse.parNumeros) {
        // The pair is stored, but none of its combinations has these words as root and daughter in
        // this order.
        if (communs->reponse == kSansReponseAnalyse)
            return;
        // The answer is a place in the records, not the number of a combination.
        FicheAnalyse const &f = indexAnalyse.fiches[communs->reponse];
        candidat->score = f.score;
        candidat->multiplicateur = f.score;
        candidat->masqueRacine = f.masqueRacine;
        candidat->masqueFille = f.masqueFille;
        candidat->drapeaux |= f.drapeaux;
        prends(f.no);
        return;
    }
    // The numbers of a key are in ascending order and the first that matches wins, so the result
    // does not depend on how the index was filled.
    for (uint32_t i = communs->debut; i < communs->debut + communs->nb; ++i) {
        int32_t const n = indexAnalyse.nos[i];
        std::unique_ptr<Combi> combi(LisCombi(nullptr, n, kModeAnalyse));
        if (!combi)
            continue;
        ArbreCombi *racine = combi->DonneRacine();
        // The root's own test checks the base word, the single branch and the
        // test object.
        if (racine == nullptr || !racine->CorrespondAAnalyse(candidat, this, test))
            continue;
        BrancheCombi *branche = racine->DonneBranche(0);
        ArbreCombi *fille = branche->DonneFille();
        candidat->score = combi->DonneScore();
        candidat->multiplicateur = combi->DonneScore();
        candidat->masqueRacine = racine->masqueMarques;
        // A branch may have no daughter; its mask is then zero and the flags that concern her are
        // not set.
        candidat->masqueFille = fille ? fille->masqueMarques : 0;
        assistant->TransmetsAttributsConfLex(combi.get(), candidat);
        if (fille && fille->drapeaux.PossedeUn(0x02))
            candidat->drapeaux |= 0x10000;
        if (combi->drapeaux & 0x02)
            candidat->drapeaux |= 0x20;
        if (fille && fille->AucunDeter())
            candidat->drapeaux |= 0x80;
        if (branche->position < 0)
            candidat->drapeaux |= 0x100000;
        prends(n);
        return;
    }
}

// The table answers for the codes it covers, larger ones go to the assistant. It is filled with
// the index, so the index must be built before this is called.
uint8_t CtrlCombi::CategAnalyse(uint16_t code) const
{
    return code < indexAnalyse.categs.size() ? indexAnalyse.categs[code] : assistant->CategPourAnalyse(code);
}

uint64_t CtrlCombi::ClePaireAnalyse(uint8_t categA, int32_t noA, uint8_t categB, int32_t noB)
{
    // From the top: 8 bits of category and 24 of number for the first word, then the same for the
    // second. Categories 1 and 3 with numbers 2 and 4 give 0x0100000203000004. Swapping the words
    // gives another key.
    return (uint64_t(categA) << 56) | (uint64_t(uint32_t(noA) & 0xFFFFFFu) << 32) | (uint64_t(categB) << 24)
           | (uint64_t(uint32_t(noB) & 0xFFFFFFu));
}

namespace {

// The case of a key in a table of 2^bits cases (Fibonacci hashing: the word
// numbers of a key are close to one another, the product spreads them).
inline size_t CaseAnalyse(uint64_t cle, size_t masque)
{
    // The low bits of the product depend only on the second word's number, so those from 32 up are
    // used, which the first word influences too. The mask must be a power of two less one.
    return size_t((cle * 0x9E3779B97F4A7C15ull) >> 32) & masque;
}

} // namespace

CtrlCombi::CaseIndexAnalyse const *CtrlCombi::IndexAnalyse::Trouve(uint64_t cle) const
{
    // An index without pairs has no cases, and the mask computed below would be meaningless.
    if (cases.empty())
        return nullptr;
    size_t const masque = cases.size() - 1;
    // Linear probing that wraps round: in a table of 16, case 15 is followed by case 0. It ends
    // because at least half of the cases are empty.
    for (size_t i = CaseAnalyse(cle, masque);; i = (i + 1) & masque) {
        CaseIndexAnalyse const &c = cases[i];
        // A stored key has at least one number, so a count of zero marks an empty case and proves
        // the key absent.
        if (c.nb == 0)
            return nullptr;
        if (c.cle == cle)
            return &c;
    }
}

// prise stays false unless the combination has a root with exactly one branch and a daughter; such
// a record keeps its place but is never chosen. The flags must stay in step with those set by
// EvalueCombiAnalyse, or the two routes would answer differently.
CtrlCombi::FicheAnalyse CtrlCombi::LisFicheAnalyse(int32_t n) const
{
    // What the record-reading path of EvalueCombiAnalyse gives a candidate whose
    // words are the root's and its daughter's.
    FicheAnalyse f;
    f.no = n;
    std::unique_ptr<Combi> combi(LisCombi(nullptr, n, kModeAnalyse));
    ArbreCombi *racine = combi ? combi->DonneRacine() : nullptr;
    if (racine == nullptr || racine->branches.size() != 1)
        return f;
    BrancheCombi *branche = racine->DonneBranche(0);
    ArbreCombi *fille = branche->DonneFille();
    if (fille == nullptr)
        return f;
    f.prise = true;
    f.noMotRacine = racine->noMot;
    f.noMotFille = fille->noMot;
    f.score = combi->DonneScore();
    f.masqueRacine = racine->masqueMarques;
    f.masqueFille = fille->masqueMarques;
    if (fille->drapeaux.PossedeUn(0x02))
        f.drapeaux |= 0x10000;
    if (combi->drapeaux & 0x02)
        f.drapeaux |= 0x20;
    if (fille->AucunDeter())
        f.drapeaux |= 0x80;
    if (branche->position < 0)
        f.drapeaux |= 0x100000;
    return f;
}

// Turns the words' lists round to know who owns each two-word combination, makes a key for each
// ordered pair of owners, then stores the keys in an open-addressed table. It reads the assistant
// without a test and replaces a shared member, so it must run once, under the call_once of
// EvalueCombiAnalyse.
void CtrlCombi::ConstruisIndexAnalyse() const
{
    // Built aside and moved into the member at the end, so a failure on the way leaves no
    // half-filled index.
    IndexAnalyse index;
    // The category codes are read through a table: the assistant's answer for a
    // code does not change.
    for (size_t code = 0; code < index.categs.size(); ++code)
        index.categs[code] = assistant->CategPourAnalyse(uint16_t(code));
    // Who lists each two-word combination; the pairs of its owners then share it.
    std::unordered_map<int32_t, std::vector<std::pair<uint8_t, int32_t>>> proprietaires;
    std::vector<EntreeListeCombi> entrees;
    for (size_t categ = 0; categ < tablesMots.size(); ++categ) {
        if (!tablesMots[categ])
            continue;
        for (CaseMot const &c : tablesMots[categ]->cases) {
            // Words whose first group is empty are passed over without reading their list.
            if (!c.occupee || c.info.decalageListes == 0 || c.info.nbParGroupe[0] == 0)
                continue;
            entrees.clear();
            if (!LisListeCombisMot(c.info, entrees, 2, true))
                continue;
            for (EntreeListeCombi const &e : entrees)
                proprietaires[e.no].emplace_back(uint8_t(categ), c.cle);
        }
    }
    // Sorted by key, then number, so that each key's numbers are one ascending run.
    std::vector<std::pair<uint64_t, int32_t>> paires;
    for (auto const &[n, mots] : proprietaires)
        for (auto const &a : mots)
            for (auto const &b : mots)
                if (a != b)
                    paires.emplace_back(ClePaireAnalyse(a.first, a.second, b.first, b.second), n);
    std::sort(paires.begin(), paires.end());
    // A word that lists the same combination twice would otherwise repeat its number under a key.
    paires.erase(std::unique(paires.begin(), paires.end()), paires.end());

    size_t nbCles = 0;
    // Sorted pairs bring equal keys together, so a key is counted where it differs from the one
    // before it.
    for (size_t i = 0; i < paires.size(); ++i)
        nbCles += i == 0 || paires[i].first != paires[i - 1].first ? 1 : 0;
    if (nbCles == 0) {
        // The category table is kept all the same; with no cases, each look-up then answers null.
        indexAnalyse = std::move(index);
        return;
    }
    // At most half the cases are taken: most candidates are not stored, and a
    // miss probes to the next empty case.
    size_t taille = 16;
    // Doubling keeps the size a power of two, as the mask requires. For 20 keys, 16 and 32 are
    // below 40, so the size becomes 64.
    while (taille < nbCles * 2)
        taille *= 2;
    index.cases.resize(taille);
    index.nos.reserve(paires.size());
    // One number is stored for each pair, so i is also the position in nos where the run begins.
    // Runs of 3 and 2 numbers give a start of 0 with a count of 3, then a start of 3 with a count
    // of 2.
    for (size_t i = 0; i < paires.size();) {
        size_t j = i;
        while (j < paires.size() && paires[j].first == paires[i].first)
            index.nos.push_back(paires[j++].second);
        size_t k = CaseAnalyse(paires[i].first, taille - 1);
        // Must step exactly as Trouve does, otherwise a stored key could not be found again.
        while (index.cases[k].nb != 0)
            k = (k + 1) & (taille - 1);
        index.cases[k] = CaseIndexAnalyse{paires[i].first, uint32_t(i), uint32_t(j - i)};
        i = j;
    }
    index.parNumeros = assistant && assistant->BranchesParNoMot();
    if (index.parNumeros) {
        // Each two-word combination read once; each key then holds the answer of
        // the records' path: the first of its numbers whose root is the key's
        // first word and daughter its second.
        std::vector<int32_t> tries;
        for (auto const &[n, mots] : proprietaires)
            tries.push_back(n);
        // Sorted so that a number's rank can be found by bisection; the records are added in the
        // same order, and the rank serves for both.
        std::sort(tries.begin(), tries.end());
        index.fiches.reserve(tries.size());
        for (int32_t n : tries)
            index.fiches.push_back(LisFicheAnalyse(n));
        for (CaseIndexAnalyse &c : index.cases) {
            if (c.nb == 0)
                continue;
            // Undoes ClePaireAnalyse: the first word's number is in bits 32 to 55, the second's in
            // bits 0 to 23.
            auto const noA = int32_t((c.cle >> 32) & 0xFFFFFFu);
            auto const noB = int32_t(c.cle & 0xFFFFFFu);
            for (uint32_t i = c.debut; i < c.debut + c.nb; ++i) {
                // The number is bound to be found, since the runs and this list come from the same
                // owners. In {4, 9, 15}, number 9 has rank 1.
                auto const rang = uint32_t(std::lower_bound(tries.begin(), tries.end(), index.nos[i]) - tries.begin());
                FicheAnalyse const &f = index.fiches[rang];
                // Both orders of a pair list the same combinations; this test gives the answer to
                // the order in which the first word is the root. A key without a match keeps its
                // default answer.
                if (f.prise && f.noMotRacine == noA && f.noMotFille == noB) {
                    c.reponse = rang;
                    break;
                }
            }
        }
    }
    // The caller raises the ready flag only after this move, so no thread reads the member while
    // it is being replaced.
    indexAnalyse = std::move(index);
}
