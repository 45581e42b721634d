// Sorting a result: the sorter chosen for each sort, the rhyme and encyclopedic
// rearrangements, the dynamic sorts, the order of a filter's values, the sort
// choices of the page, and the filters made late or given defaults.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/tests/search/OutilsResultatsRA.h"

namespace {

using namespace essais_ra;
using V = std::vector<std::u16string>;

// Builds a group query with one simple criterion per name, in the order given, all expecting the
// same value. Most tests need only the criterion name: a Traduction criterion, for instance, makes
// a relevance sort follow translation positions instead.
std::shared_ptr<CritereGroupeRechercheAvancee> Requete(std::vector<char16_t const *> idents,
                                                       char16_t const *valeur = u"x")
{
    auto requete = std::make_shared<CritereGroupeRechercheAvancee>();
    for (auto const *ident : idents) {
        auto c = std::make_shared<CritereSimpleRechercheAvancee>(UniChaine(ident));
        c->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(valeur)));
        requete->AjouteCritere(c);
    }
    return requete;
}

// One sort request and its outcome. tri and entete go into the engine; attendu is the order of the
// forms afterwards, and triFinal the sort name the engine is left with, which differs from tri
// when the request falls back to relevance.
struct CasChoix {
    char const *nom;
    char16_t const *tri;
    int32_t entete;
    V attendu;
    char16_t const *triFinal;
};

// Five words whose orders differ under every sort.
std::vector<MotPtr> Cinq()
{
    // After the form and entry number come relevance, frequency and category code, three plain
    // ints in a row that the compiler will not catch if swapped.
    auto mot = [](char16_t const *forme, unsigned int no, int pert, int freq, int code, char16_t const *categ) {
        return FaisMot(forme, no, [=](Mot &m) {
            m.pertinence = pert;
            m.freq = freq;
            m.categGrammaticale = {code, C(categ)};
        });
    };
    // Ascending relevance gives abeille 10, ermite 20, dé 30, bord 40, cent 50; ascending
    // frequency gives bord 1, dé 5, ermite 9, cent 20, abeille 50. Changing one number can alter
    // several expected lists in the cases below, and the interruption test relies on dé being
    // first here.
    return {mot(u"dé", 4, 30, 5, 4, u"verbe"), mot(u"abeille", 1, 10, 50, 1, u"nom"),
            mot(u"cent", 3, 50, 20, 2, u"adjectif"), mot(u"bord", 2, 40, 1, 3, u"adverbe"),
            mot(u"ermite", 5, 20, 9, 0, u"autre")};
}

// The integer-key sorts read each word's leading keys once: the order must be the
// very order of the sorter's own sort, ties, negative values and extreme entry
// numbers included.
TEST(TriResultatsRA, TriParCleCommeLeTrieur)
{
    std::vector<MotPtr> mots;
    // A fixed seed gives the same 300 words on every run, so a failing index can be reproduced.
    uint32_t graine = 7;
    auto alea = [&graine](uint32_t n) {
        graine = graine * 1103515245u + 12345u;
        // The unsigned arithmetic wraps by definition. The result is taken from the upper half
        // because the low bits of such a generator repeat after very short cycles.
        return (graine >> 16) % n;
    };
    char16_t const *const formes[] = {u"a", u"b", u"c", u"d", u"e", u"f", u"g"};
    for (int i = 0; i < 300; ++i) {
        // Every fiftieth word gets the largest 32-bit entry number, which a key packed into too
        // few bits or read as signed would misplace. The others share 40 numbers, so ties are
        // frequent. The number is drawn before the call, which keeps the sequence of draws fixed.
        unsigned int const no = i % 50 == 0 ? 0xFFFFFFFFu : alea(40);
        mots.push_back(FaisMot(formes[alea(7)], no, [&](Mot &m) {
            // Relevance runs from -2 to 3, so about fifty words share each value and the later
            // keys have to decide.
            m.pertinence = static_cast<int32_t>(alea(6)) - 2;
            // INT32_MIN is the value that negating or subtracting keys would overflow on. The
            // other frequencies run from -1 to 3. No number is drawn for the extreme words, so
            // changing the 37 shifts all the draws that follow.
            m.freq = i % 37 == 0 ? INT32_MIN : static_cast<int32_t>(alea(5)) - 1;
            m.categ = {static_cast<int32_t>(alea(3)), C(u"")};
            m.nombreDeLettres = alea(4);
            m.positionTrad = {static_cast<uint8_t>(alea(3)), static_cast<uint8_t>(alea(255))};
        }));
    }
    // Each case pairs a sort name, as the engine receives it, with the sorter whose own TriQ gives
    // the order to match.
    struct {
        char const *nom;
        char16_t const *tri;
        std::function<void(nbk::ListeT<MotRAPtr> &)> reference;
    } const cas[] = {
        {"pertinence", u"par pertinence",
         [](nbk::ListeT<MotRAPtr> &l) { l.TriQ(TrierCroissantPertinenceDynamique{nbk::ListeT<unsigned int>()}); }},
        {"fréquence", u"par fréquence", [](nbk::ListeT<MotRAPtr> &l) { l.TriQ(TrierCroissantFrequence()); }},
    };
    for (auto const &k : cas) {
        // A new context and engine for each case, so that nothing from the previous sort carries
        // over.
        Contexte c;
        auto moteur = FaisMoteur(c, {2});
        moteur->requete = Requete({u"Mot"});
        nbk::ListeT<MotRAPtr> attendu;
        for (auto const &m : mots) {
            // Both lists receive the same shared words in the same starting order, so the results
            // can be compared by address.
            moteur->motsResultats.Ajoute(m);
            attendu.Ajoute(m);
        }
        k.reference(attendu);
        moteur->triAppliquay = UniChaine(k.tri);
        moteur->TrierMotsResultats();
        // Checked first because the loop below indexes the engine's list up to the size of the
        // expected one.
        ASSERT_EQ(moteur->motsResultats.Taille(), attendu.Taille()) << k.nom;
        for (uint64_t i = 0; i < attendu.Taille(); ++i)
            ASSERT_EQ(moteur->motsResultats[i].get(), attendu[i].get()) << k.nom << " " << i;
    }

    // The translation sort, on a query with a translation criterion.
    Contexte c;
    // The words are the same as above, but the criterion is now Traduction: although relevance is
    // requested below, the expected order is that of the translation sorter, followed by the
    // regrouping by entry.
    auto moteur = FaisMoteur(c, {2});
    moteur->requete = Requete({u"Traduction"});
    nbk::ListeT<MotRAPtr> attendu;
    for (auto const &m : mots) {
        moteur->motsResultats.Ajoute(m);
        attendu.Ajoute(m);
    }
    attendu.TriQ(TrierCroissantSensTraduction());
    moteur->triAppliquay = UniChaine(u"par pertinence");
    moteur->TrierMotsResultats();
    // The same reordering after the sorter's own sort.
    auto temoin = FaisMoteur(c, {2});
    temoin->requete = Requete({u"Traduction"});
    // The witness engine starts from the list already sorted by the plain sorter and runs only the
    // regrouping step, so a mismatch points to the sort and not to the regrouping.
    temoin->motsResultats = attendu;
    temoin->RegrouperMotsCritereTraduction();
    ASSERT_EQ(moteur->motsResultats.Taille(), temoin->motsResultats.Taille());
    for (uint64_t i = 0; i < attendu.Taille(); ++i)
        ASSERT_EQ(moteur->motsResultats[i].get(), temoin->motsResultats[i].get()) << i;
}

class ChoixDuTri : public ::testing::TestWithParam<CasChoix> {};

// Runs each case on the five words, with a query on Mot and an ascending order, then checks the
// list, the rhyme variant filter and the sort name that remains.
TEST_P(ChoixDuTri, OrdreEtTriAffiche)
{
    auto const &cas = GetParam();
    Contexte c;
    auto moteur = FaisMoteur(c, {2});
    moteur->requete = Requete({u"Mot"});
    for (auto const &m : Cinq())
        moteur->motsResultats.Ajoute(m);
    moteur->triAppliquay = UniChaine(cas.tri);
    moteur->ordreTri = kOptionAffichageRAOrdreTriCroissant;
    // The header number can change the sorter for a given name: with 9993, "par catégorie" follows
    // the fixed category ranks instead of the labels.
    moteur->noCritereEntete = cas.entete;
    moteur->TrierMotsResultats();
    EXPECT_EQ(Formes(moteur->motsResultats), cas.attendu) << cas.nom;
    // Only the rhyme header makes a variant filter.
    EXPECT_EQ(moteur->AFiltre(9995), cas.entete == 9996) << cas.nom;
    EXPECT_EQ(std::u16string(moteur->triAppliquay), std::u16string(cas.triFinal)) << cas.nom;
}

// By label, the category sort gives adjectif, adverbe, autre, nom, verbe, hence cent, bord,
// ermite, abeille, dé; under header 9993 it gives nom, adjectif, verbe, adverbe, autre. In the
// letters case bord and cent both have four, and the form decides. The empty, domain and unknown
// names all end as relevance. Tests are named by index because labels such as "categorie ordonnee"
// contain a space, which gtest does not accept in a name.
INSTANTIATE_TEST_SUITE_P(
    Tris, ChoixDuTri,
    ::testing::Values(
        CasChoix{"pertinence", u"par pertinence", 0, {u"abeille", u"ermite", u"dé", u"bord", u"cent"}, u"par pertinence"},
        CasChoix{"vide", u"", 0, {u"abeille", u"ermite", u"dé", u"bord", u"cent"}, u"par pertinence"},
        CasChoix{"alphabetique", u"alphabétique", 0, {u"abeille", u"bord", u"cent", u"dé", u"ermite"}, u"alphabétique"},
        CasChoix{"categorie", u"par catégorie", 0, {u"cent", u"bord", u"ermite", u"abeille", u"dé"}, u"par catégorie"},
        CasChoix{"categorie ordonnee", u"par catégorie", 9993, {u"abeille", u"cent", u"dé", u"bord", u"ermite"},
                 u"par catégorie"},
        CasChoix{"lettres", u"par nombre de lettres", 0, {u"dé", u"bord", u"cent", u"ermite", u"abeille"},
                 u"par nombre de lettres"},
        CasChoix{"frequence", u"par fréquence", 0, {u"bord", u"dé", u"ermite", u"cent", u"abeille"}, u"par fréquence"},
        CasChoix{"domaine", u"par domaine", 0, {u"abeille", u"ermite", u"dé", u"bord", u"cent"}, u"par pertinence"},
        CasChoix{"inconnu", u"<script>", 0, {u"abeille", u"ermite", u"dé", u"bord", u"cent"}, u"par pertinence"}),
    [](auto const &info) { return std::to_string(info.index); });

// Falling back to relevance also replaces the requested direction: ascending goes in and
// descending comes out. The fallback cases of ChoixDuTri still expect the list in ascending
// relevance, so there the direction is not applied to the list itself.
TEST(TriResultatsRA, TriInconnuDevientPertinenceDecroissante)
{
    Contexte c;
    auto moteur = FaisMoteur(c);
    moteur->triAppliquay = TriParDomaine();
    moteur->ordreTri = kOptionAffichageRAOrdreTriCroissant;
    moteur->TrierMotsResultats();
    EXPECT_EQ(moteur->triAppliquay, kOptionAffichageRATriAppliquayPertinence);
    EXPECT_EQ(moteur->ordreTri, kOptionAffichageRAOrdreTriDecroissant);
}

// An interruption reported by the delegate must stop the sort before it changes anything: the
// engine takes over the flag, the sort name stays empty instead of becoming relevance, and the
// words keep their order.
TEST(TriResultatsRA, InterrompuParLUtilisateurNeTriePas)
{
    Contexte c;
    auto moteur = FaisMoteur(c);
    _DelegueResultatRechercheAvancee delegue;
    delegue.interrompuParUtilisateur = true;
    // The engine is given the address of a local object, which has to stay alive until the sort
    // below has run.
    moteur->delegueInterruption = &delegue;
    for (auto const &m : Cinq())
        moteur->motsResultats.Ajoute(m);
    moteur->TrierMotsResultats();
    EXPECT_TRUE(moteur->interrompuParUtilisateur);
    EXPECT_TRUE(moteur->triAppliquay.EstVide());
    // dé is the first word Cinq returns; a relevance sort would have put abeille here.
    EXPECT_EQ(Formes(moteur->motsResultats)[0], u"dé");
}

// No sort name is set before the first sort, so the Traduction criterion decides: positions in
// descending order, then words of the same entry brought together.
TEST(TriResultatsRA, PremierTriDeTraductionRegroupe)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {18});
    moteur->requete = Requete({u"Traduction"});
    auto mot = [](char16_t const *forme, unsigned int no, uint8_t position) {
        // The first byte stays 0 so that the second alone decides the order.
        return FaisMot(forme, no, [=](Mot &m) { m.positionTrad = {0, position}; });
    };
    // Sorted by position: A1 B1 A2 C1 B2, then reordered by entry.
    for (auto const &m : {mot(u"B2", 2, 1), mot(u"A1", 1, 5), mot(u"C1", 3, 2), mot(u"B1", 2, 4), mot(u"A2", 1, 3)})
        moteur->motsResultats.Ajoute(m);
    moteur->TrierMotsResultats();
    // Each entry settles where its last word stood after the sort, with that word in front. In A1
    // B1 A2 C1 B2 the last words are A2, C1 and B2, in third, fourth and fifth place, which gives
    // A2 A1, then C1, then B2 B1.
    EXPECT_EQ(Formes(moteur->motsResultats), (V{u"A2", u"A1", u"C1", u"B2", u"B1"}));
    // A later alphabetical sort does not reorder by translation.
    moteur->triAppliquay = TriAlphabetique();
    moteur->TrierMotsResultats();
    EXPECT_EQ(Formes(moteur->motsResultats), (V{u"A1", u"A2", u"B1", u"B2", u"C1"}));
}

// With header 9996, an alphabetical request sorts by rhyme richness first and uses the form only
// between equally rich words.
TEST(TriResultatsRA, RearrangementDesRimes)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {9995});
    // The current variant is the key under which each word's rhymes are looked up, so it has to
    // match the key used in richesses below.
    moteur->Filtre(9995).valeurCourante = C(u"o");
    moteur->noCritereEntete = 9996;
    moteur->triAppliquay = TriAlphabetique();
    moteur->ordreTri = kOptionAffichageRAOrdreTriCroissant;
    auto mot = [](char16_t const *forme, unsigned int no, char16_t const *rime) {
        return FaisMot(forme, no, [=](Mot &m) {
            MotRechercheAvancee::ListeChaines l;
            l.Ajoute(C(rime));
            m.richesses.Insere(C(u"o"), l);
        });
    };
    // Richness first (longer rhyme first), then by form; the two "po" words of
    // entry 1 are brought together after the first.
    for (auto const &m : {mot(u"a", 1, u"po"), mot(u"b", 2, u"po"), mot(u"c", 1, u"po"), mot(u"d", 3, u"o")})
        moteur->motsResultats.Ajoute(m);
    moteur->TrierMotsResultats();
    // "po" has richness 2 and "o" has 1, so the sort gives a, b, c, d. Then c, of entry 1 like a,
    // moves up next to it, ahead of b.
    EXPECT_EQ(Formes(moteur->motsResultats), (V{u"a", u"c", u"b", u"d"}));
}

// With an encyclopedic criterion, an alphabetical sort is followed by a grouping on idGroupeDE.
TEST(TriResultatsRA, RearrangementEncyclopedique)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {5});
    moteur->requete = Requete({u"DonneesEncyclopediques"}, u"Pays");
    moteur->triAppliquay = TriAlphabetique();
    auto mot = [](char16_t const *forme, int32_t groupe, int32_t freq) {
        // All the words share entry number 1, so the grouping seen below cannot come from the
        // entry.
        return FaisMot(forme, 1, [=](Mot &m) {
            m.idGroupeDE = groupe;
            m.freq = freq;
        });
    };
    // Alphabetical: a(g1, 50) b(g2) c(g1, 10) d(g3) e(g2, freq 1 < b's 5).
    for (auto const &m : {mot(u"e", 2, 1), mot(u"d", 3, 7), mot(u"c", 1, 10), mot(u"b", 2, 5), mot(u"a", 1, 50)})
        moteur->motsResultats.Ajoute(m);
    moteur->TrierMotsResultats();
    // Each group's words side by side, the less frequent first, where the more
    // frequent one was.
    EXPECT_EQ(Formes(moteur->motsResultats), (V{u"c", u"a", u"e", u"b", u"d"}));
}

// The dynamic sorts form a list in which the first has priority; 9989 is population and 9988 is
// area. Adding or removing one sorts the words again at once, which is why TrierMotsResultats is
// called only the first time.
TEST(TriResultatsRA, TrisDynamiques)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {5, 9989, 9988});
    moteur->requete = Requete({u"DonneesEncyclopediques"});
    auto mot = [](char16_t const *forme, uint32_t pop, uint32_t sup) {
        return FaisMot(forme, 1, [=](Mot &m) {
            m.population = {C(u""), C(u""), pop};
            m.superficie = {C(u""), C(u""), sup};
            // The first letter serves as the group number, so each word is alone in its group and
            // the encyclopedic grouping leaves the sorted order as it is.
            m.idGroupeDE = forme[0];
        });
    };
    for (auto const &m : {mot(u"a", 10, 3), mot(u"b", 30, 1), mot(u"c", 10, 2)})
        moteur->motsResultats.Ajoute(m);
    // The first sort puts the default population sort in.
    moteur->TrierMotsResultats();
    EXPECT_EQ(moteur->trisDynamiques.Taille(), 1u);
    // Populations 10, 10 and 30: b comes last, and a and c are separated by the keys that follow.
    EXPECT_EQ(Formes(moteur->motsResultats), (V{u"a", u"c", u"b"}));
    // Adding population while it is the default leaves it twice; same order.
    moteur->AjouteTriDynamique(9989);
    EXPECT_EQ(moteur->trisDynamiques.Taille(), 2u);
    EXPECT_EQ(moteur->trisDynamiques[0], 9989u);
    EXPECT_EQ(moteur->trisDynamiques[1], 9989u);
    // Area first: ascending area.
    moteur->AjouteTriDynamique(9988);
    EXPECT_EQ(moteur->trisDynamiques[0], 9988u);
    // The areas are b 1, c 2, a 3. The new sort went to the front of the list and overrides
    // population, under which b was last.
    EXPECT_EQ(Formes(moteur->motsResultats), (V{u"b", u"c", u"a"}));
    // Other numbers are ignored.
    moteur->AjouteTriDynamique(4);
    EXPECT_EQ(moteur->trisDynamiques[0], 9988u);
    // Removing every dynamic sort puts population back.
    moteur->EnleveTriDynamique(9988, false);
    moteur->EnleveTriDynamique(9989, false);
    ASSERT_EQ(moteur->trisDynamiques.Taille(), 1u);
    EXPECT_EQ(moteur->trisDynamiques[0], 9989u);
    // b, with the largest population, is last again, which shows that the words were sorted anew
    // after the removals.
    EXPECT_EQ(Formes(moteur->motsResultats)[2], u"b");
}

// Depending on the filter number, values are listed by descending count or by label. The list is
// sorted in place, so each number starts from a new copy.
TEST(TriResultatsRA, OrdreDesValeursDUnFiltre)
{
    using L = nbk::ListeT<nbk::Paire<nbk::ChaineN, unsigned int>>;
    auto liste = [] {
        L l;
        // b comes before a with the same count, and c, last by label, has the highest count, so
        // the two orders cannot be confused.
        l.Ajoute({C(u"b"), 2u});
        l.Ajoute({C(u"a"), 2u});
        l.Ajoute({C(u"c"), 5u});
        return l;
    };
    auto labels = [](L const &l) {
        V v;
        for (auto const &p : l)
            v.emplace_back(p.first.Prete());
        return v;
    };
    // These filters put the highest count first: c with 5, then b and a with 2 each, b staying
    // ahead.
    for (unsigned int n : {2u, 4u, 6u, 7u, 8u, 19u, 9985u, 9986u, 9987u, 9991u, 9994u, 9996u}) {
        L l = liste();
        ResultatsRechercheAvanceePriveeGenerique::TrierFiltresSelonCritere(l, n);
        EXPECT_EQ(labels(l), (V{u"c", u"b", u"a"})) << n;
    }
    // These go by label and ignore the counts, so c comes last despite its 5. The unknown number
    // 123456 is treated the same way.
    for (unsigned int n : {1u, 11u, 13u, 9995u, 9997u, 123456u}) {
        L l = liste();
        ResultatsRechercheAvanceePriveeGenerique::TrierFiltresSelonCritere(l, n);
        EXPECT_EQ(labels(l), (V{u"a", u"b", u"c"})) << n;
    }
    L vide;
    ResultatsRechercheAvanceePriveeGenerique::TrierFiltresSelonCritere(vide, 2);
    EXPECT_TRUE(vide.EstVide());
}

// Filters can be added after the engine is set up. Here 9989 is requested twice, and 4242 is a
// number with no filter of its own.
TEST(TriResultatsRA, FiltresRetardays)
{
    Contexte c;
    auto moteur = FaisMoteur(c, {2});
    moteur->InitialiseCritereRetarday(9989);
    moteur->InitialiseCritereRetarday(9985);
    moteur->InitialiseCritereRetarday(9989);
    moteur->InitialiseCritereRetarday(4242);
    ASSERT_TRUE(moteur->AFiltre(9989));
    // The gender agrees with the French label: population is feminine, pays d’origine is not.
    EXPECT_TRUE(moteur->Filtre(9989).estFeminin);
    EXPECT_EQ(moteur->Filtre(9989).etiquette, C(u"population"));
    EXPECT_EQ(moteur->Filtre(9989).rang, 2);
    EXPECT_FALSE(moteur->Filtre(9985).estFeminin);
    // The label uses the typographic apostrophe; a straight one would not compare equal.
    EXPECT_EQ(moteur->Filtre(9985).etiquette, C(u"pays d’origine"));
    // An unknown number gets a bit but no filter.
    EXPECT_FALSE(moteur->AFiltre(4242));
    EXPECT_TRUE(moteur->bitsValiditay.bits.Contient(4242));
    EXPECT_EQ(moteur->bitsValiditay.nb, 4);
}

// Covers the defaults set once the words are known, with a separate engine for each situation:
// rhyme variants, variants that all have a zero count, an anagram query and a single homograph.
TEST(TriResultatsRA, ValeursParDefaut)
{
    Contexte c;
    // Rhyme variants: those no word met go; the smallest left becomes the value.
    auto moteur = FaisMoteur(c, {9995});
    moteur->commun->phonetiquesRimes.Insere(C(u"to"), 0);
    moteur->commun->phonetiquesRimes.Insere(C(u"o"), 3);
    moteur->commun->phonetiquesRimes.Insere(C(u"lo"), 1);
    // The unmet variant is also put in the filter's own counts, to check that it disappears from
    // both tables and not just from the shared one.
    moteur->Filtre(9995).decomptes.Insere(C(u"to"), 0);
    moteur->InitialiseValeurFiltreDefaut();
    EXPECT_FALSE(moteur->commun->phonetiquesRimes.Contient(C(u"to")));
    EXPECT_FALSE(moteur->Filtre(9995).decomptes.Contient(C(u"to")));
    // "to" is gone, which leaves "lo" with 1 and "o" with 3.
    EXPECT_EQ(moteur->Filtre(9995).valeurCourante, C(u"lo"));

    // When every variant has a zero count the table ends up empty, so there is no first value to
    // take and the current value has to stay empty.
    auto toutesAZero = FaisMoteur(c, {9995});
    toutesAZero->commun->phonetiquesRimes.Insere(C(u"o"), 0);
    toutesAZero->InitialiseValeurFiltreDefaut();
    EXPECT_TRUE(toutesAZero->commun->phonetiquesRimes.EstVide());
    EXPECT_TRUE(toutesAZero->Filtre(9995).valeurCourante.EstVide());

    // An anagram query gets filter 6 at the letters' count, wildcards included.
    auto anagramme = FaisMoteur(c, {2});
    // Built by hand because Requete sets only the expected value, and this criterion also needs
    // the Anagramme operator.
    auto requete = std::make_shared<CritereGroupeRechercheAvancee>();
    auto mot = std::make_shared<CritereSimpleRechercheAvancee>(UniChaine(u"Mot"));
    mot->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(u"chi?n")));
    mot->MetsParametre(kParametreOperateur, ValeurRechercheAvancee(UniChaine(u"Anagramme")));
    requete->AjouteCritere(mot);
    anagramme->requete = requete;
    anagramme->lettresAnagramme = C(u"chi?n");
    anagramme->InitialiseValeurFiltreDefaut();
    ASSERT_TRUE(anagramme->AFiltre(6));
    // "chi?n" has five characters and the question mark counts as one letter, hence the text "5".
    EXPECT_EQ(anagramme->Filtre(6).valeurCourante, C(u"5"));
    EXPECT_EQ(anagramme->Filtre(6).rang, 1);
    // The sort by number of letters becomes available together with the filter.
    EXPECT_TRUE(anagramme->trisDisponibles.Contient(TriParNombreDeLettres()));

    // One homograph: no label is written (and no index is borrowed).
    auto homographe = FaisMoteur(c);
    // Filter 12 starts with an empty default label, and with a single word in the results it must
    // still be empty after the call.
    homographe->valeursFiltresDefaut.Insere(12, C(u""));
    homographe->motsResultats.Ajoute(FaisMot(u"a", 1));
    homographe->InitialiseValeurFiltreDefaut();
    EXPECT_TRUE(homographe->valeursFiltresDefaut.ValeurPour(12).EstVide());
}

// Goes through the public results object: Init builds the results from the forms, and DonneXMLTri
// then lists the sorts the page can offer.
TEST(TriResultatsRA, ChoixDeTriDeLaPage)
{
    Contexte c;
    ResultatsRechercheAvancee resultats(c.contexte);
    ResultatsRechercheAvanceePriveeGenerique::ListeFormes formes;
    nbk::TableTriee<UniChaine, uint64_t> options;
    nbk::TableTriee<UniChaine, UniChaine> affichage;
    auto requete = Requete({u"Mot"});
    for (auto const &m : Cinq())
        formes.Ajoute(std::make_shared<FormeAvecMot>(m));
    resultats.Init(&c.ctrl, requete, formes, &options, &affichage, nullptr, nullptr);
    // The category sort is offered while the category filter has counted two values.
    auto &categories = resultats.Privee()->Filtre(2).decomptes;
    // Replaces whatever Init counted, so that the test controls exactly how many categories there
    // are. The variable is a reference into the live filter, so the next call to DonneXMLTri sees
    // each change.
    categories = {};
    categories.Insere(C(u"nom"), 1);
    categories.Insere(C(u"verbe"), 1);
    UniChaine const xml = resultats.DonneXMLTri();
    // The whole text is compared, so the order of the attributes, the order of the sorts and the
    // final line break all matter. Relevance has an empty default order, while the other two have
    // an ascending one.
    EXPECT_EQ(std::u16string(xml),
              u"<tris courant=\"par pertinence\" ordre=\"decroissant\">"
              u"<tri valeur=\"par pertinence\" chaine_affichage=\"par pertinence\" ordre_defaut=\"\" />"
              u"<tri valeur=\"alphabétique\" chaine_affichage=\"alphabétique\" ordre_defaut=\"croissant\" />"
              u"<tri valeur=\"par catégorie\" chaine_affichage=\"par catégorie\" ordre_defaut=\"croissant\" />"
              u"</tris>\n");
    // With a single category left, sorting by it would change nothing, and the choice disappears.
    categories.Enleve(C(u"verbe"));
    EXPECT_FALSE(resultats.DonneXMLTri().Contient(UniChaine(u"par catégorie")));

    // One line: no choice.
    ResultatsRechercheAvanceePriveeGenerique::ListeFormes une;
    une.Ajoute(std::make_shared<FormeAvecMot>(FaisMot(u"seul", 1)));
    resultats.Init(&c.ctrl, requete, une, &options, &affichage, nullptr, nullptr);
    // The result is an empty string, not a tris element without children.
    EXPECT_TRUE(resultats.DonneXMLTri().EstVide());
}

} // namespace
