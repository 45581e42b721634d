// The longest-match engine on small languages of its own.

#include "libparlance/forms/MoteurFormes.h"

#include "libparlance/forms/LangagesFormes.h"
#include "libparlance/forms/LangagesFormesEnumerationsSymboles.h"
#include "libparlance/forms/LangagesNumeriques.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace formes;

// Classes: 1 'a', 2 'b', 3 'c', 4 space, 5 anything else.
Classeur ClasseurABC()
{
    std::array<Classe, 256> t;
    t.fill(5);
    t[u'a'] = 1;
    t[u'b'] = 2;
    t[u'c'] = 3;
    t[u' '] = 4;
    return Classeur(t, {{0x2000, 0x200A, 4}}, 5);
}

Correspondance Cherche(Automate const &a, std::u16string const &t, std::size_t limite = Automate::kSansLimite)
{
    return a.PlusLongue(t.data(), t.data() + t.size(), limite);
}

TEST(MoteurFormes, LongestMatchWithItsTag)
{
    Constructeur k(ClasseurABC());
    // 1: a+ ; 2: a+ b c ; 3: (a|b)* c (shape 3 loses to shape 2 where both accept).
    k.Accepte(k.Plus(k.Un(Bit(1))), {1, 10});
    k.Accepte(k.Suite({k.Plus(k.Un(Bit(1))), k.Texte(u"bc")}), {2, 20});
    k.Accepte(k.Suite({k.Etoile(k.Un(Bit(1) | Bit(2))), k.Un(Bit(3))}), {3, 30});
    Automate const a = k.Termine();
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::size_t longueur;
        uint16_t forme;
    };
    Cas const cas[] = {
        {"run", u"aaa d", 3, 1},
        {"longer_shape", u"aabc d", 4, 2},
        {"dead_end_keeps_last", u"aab d", 2, 1},
        {"other_shape", u"babc", 4, 3},
        {"none", u"d", 0, 0},
        {"empty", u"", 0, 0},
        {"nul_ends", std::u16string(u"aa\0aa", 5), 2, 1},
    };
    for (Cas const &c : cas) {
        Correspondance const r = Cherche(a, c.texte);
        EXPECT_EQ(r.longueur, c.longueur) << c.nom;
        EXPECT_EQ(r.trouvee, c.longueur > 0) << c.nom;
        EXPECT_FALSE(r.abandon) << c.nom;
        if (r.trouvee) {
            EXPECT_EQ(r.etiquette.forme, c.forme) << c.nom;
        }
    }
    // Where two shapes accept the same text, the smaller shape's tag wins.
    Correspondance const r = Cherche(a, u"abc");
    EXPECT_EQ(r.etiquette.forme, 2);
    EXPECT_EQ(r.etiquette.sousType, 20);
}

TEST(MoteurFormes, EndPointerReadsAsNul)
{
    Constructeur k(ClasseurABC());
    k.Accepte(k.Plus(k.Un(Bit(1))), {1});
    Automate const a = k.Termine();
    std::u16string const t = u"aaaaaa";
    EXPECT_EQ(a.PlusLongue(t.data(), t.data() + 4).longueur, 4u);
    EXPECT_FALSE(a.PlusLongue(t.data(), t.data()).trouvee);
}

TEST(MoteurFormes, LimitGivesUpOnlyWhenReadingCouldGoOn)
{
    Constructeur k(ClasseurABC());
    k.Accepte(k.Plus(k.Un(Bit(1))), {1});
    Automate const a = k.Termine();
    Correspondance r = Cherche(a, u"aaaa b", 4);
    EXPECT_TRUE(r.trouvee);
    EXPECT_EQ(r.longueur, 4u);
    r = Cherche(a, u"aaaaa b", 4);
    EXPECT_FALSE(r.trouvee);
    EXPECT_TRUE(r.abandon);
    EXPECT_EQ(r.longueur, 0u);
}

TEST(MoteurFormes, WordsAndClassesAboveLatin1)
{
    Constructeur k(ClasseurABC());
    std::u16string_view const mots[] = {u"ab", u"abc", u"cab", u"c"};
    k.Accepte(k.Suite({k.Mots(mots), k.Un(Bit(4))}), {1});
    Automate const a = k.Termine();
    EXPECT_EQ(Cherche(a, u"abc ").longueur, 4u);
    EXPECT_EQ(Cherche(a, u"ab\u2003").longueur, 3u); // a space of the runs above U+00FF
    EXPECT_EQ(Cherche(a, u"ca ").longueur, 0u);
    EXPECT_EQ(Cherche(a, u"c\u3000").longueur, 0u);
}

// A table: 0 -a-> 1 (may end), 1 -b-> 0, 1 -c-> 1 (may end); entering at 0 without 'a' is impossible.
TEST(MoteurFormes, TransitionTable)
{
    Constructeur k(ClasseurABC());
    Classes const colonnes[] = {Bit(1), Bit(2), Bit(3)};
    using C = Constructeur::Cellule;
    C const cellules[] = {
        C{1, true}, C{},        C{},
        C{},        C{0, false}, C{1, true},
    };
    k.Accepte(k.Table(colonnes, cellules, 0), {1});
    k.Accepte(k.Suite({k.Texte(u"c"), k.Table(colonnes, cellules, 1, Bit(3))}), {2});
    Automate const a = k.Termine();
    EXPECT_EQ(Cherche(a, u"acbacc b").longueur, 6u);
    EXPECT_EQ(Cherche(a, u"ab").longueur, 1u);
    // From row 1 with "c" left out of the entry: "cc" stops at once, "cba" goes on.
    EXPECT_EQ(Cherche(a, u"cc").longueur, 0u);
    EXPECT_EQ(Cherche(a, u"cba").longueur, 3u);
}

} // namespace

namespace {

// The scanners' languages: the deterministic run answers as the non-deterministic
// automaton does, at every position of texts that exercise them, with and without
// a limit.
TEST(MoteurFormes, DeterministicRunAgreesWithTheAutomaton)
{
    std::u16string const textes[] = {
        u"voir http://site.test/x/ab / mot, www2.exemple.quebecois:80/a b/c et mon_site.abcde.",
        u"x=1/site.test //site.test http : //a.b mailto:abc Mailto:ab site.test/\u00ABab\u00BB\t \x01",
        u"jean.dupont+x@mail.example.org; a@b..cd x@y--z.u- \u00E9@b.cd \u00DF@b.cd",
        u"C:\\Program Files\\x.txt C:\\a\\\\b c:/x D:\\a b?",
        u"12345-6789 H2X 1Y4 A9A   9A9 SW1A 1AA W1A 0AXY M1 1CA K1A0B1 HOH OHO",
    };
    formes::Automate const *automates[] = {&AutomateURL(), &AutomateCourriel(), &AutomateCheminWindows(),
                                           &AutomateCodePostal()};
    for (formes::Automate const *a : automates) {
        EXPECT_GT(a->NombreEtatsDeterministes(), 0u);
        for (std::u16string const &t : textes)
            for (std::size_t p = 0; p <= t.size(); ++p)
                for (std::size_t limite : {Automate::kSansLimite, std::size_t(8)}) {
                    Correspondance const d = a->PlusLongue(t.data() + p, t.data() + t.size(), limite);
                    Correspondance const n = a->PlusLongueNonDeterministe(t.data() + p, t.data() + t.size(), limite);
                    EXPECT_EQ(d.longueur, n.longueur) << p;
                    EXPECT_EQ(d.trouvee, n.trouvee) << p;
                    EXPECT_EQ(d.abandon, n.abandon) << p;
                    EXPECT_EQ(d.etiquette.forme, n.etiquette.forme) << p;
                }
    }
}

} // namespace

namespace {

// The deterministic automaton is built by reading each set's arcs once; the
// plain construction asks every class of every arc. Both must make the same
// states, numbered alike, with the same rows and tags: for every language the
// scanners run, and for small ones where arcs take many classes at once, the
// class 63 among them (a row of 64 classes).
TEST(MoteurFormes, TheGroupedSubsetConstructionMakesThePlainOne)
{
    formes::Automate const *automates[] = {
        &AutomateURL(),        &AutomateCourriel(),         &AutomateCheminWindows(),      &AutomateCodePostal(),
        &AutomateEnumeration(), &AutomateDimensionImperiale(), &AutomateMontant(),            &AutomatePositionGeo(),
        &AutomateInitialesNomPropre(), &AutomateInterpellation(), &AutomateHashtag(),          &AutomateEmoticone(),
        &AutomateDate(),       &AutomateHeure(),            &AutomateHeureHHMM(),          &AutomateHeureHHMMSS(),
        &AutomateTelEurope(),  &AutomateTelAmerique(),      &AutomateTelLettres(),         &AutomateTelChiffreLettre(),
    };
    for (std::size_t k = 0; k < std::size(automates); ++k) {
        EXPECT_GT(automates[k]->NombreEtatsDeterministes(), 0u) << k;
        EXPECT_TRUE(automates[k]->DeterministeCommeLaConstructionSimple()) << k;
    }

    // Units 'a' + k in class k + 1, up to class 63; every other unit in 63 too.
    std::array<Classe, 256> t;
    t.fill(63);
    for (Classe c = 1; c < 64; ++c)
        t[static_cast<std::size_t>(u'0' + c - 1)] = c;
    Classeur const classeur(t, {}, 63);
    struct Cas {
        char const *nom;
        Automate (*construis)(Classeur const &);
    };
    Cas const cas[] = {
        {"overlapping_alternatives",
         [](Classeur const &c) {
             Constructeur k(c);
             k.Accepte(k.Plus(k.Un(~Bit(kClasseFin))), {2, 0});
             k.Accepte(k.Suite({k.Etoile(k.Un(0x5555555555555554ull)), k.Un(Bit(63))}), {1, 0});
             k.Accepte(k.Suite({k.Un(0xAAAAAAAAAAAAAAAAull), k.Plus(k.Un(Bit(1) | Bit(62)))}), {3, 0});
             return k.Termine();
         }},
        {"one_class_only",
         [](Classeur const &c) {
             Constructeur k(c);
             k.Accepte(k.Suite({k.Un(Bit(5)), k.Option(k.Un(Bit(5)))}), {1, 0});
             return k.Termine();
         }},
        {"word_list",
         [](Classeur const &c) {
             Constructeur k(c);
             std::u16string_view const mots[] = {u"01", u"012", u"0o", u"o0", u"oo1", u"1"};
             k.Accepte(k.Mots(mots), {1, 0});
             k.Accepte(k.Plus(k.Un(Bit(2) | Bit(63) | Bit(40))), {2, 0});
             return k.Termine();
         }},
    };
    for (Cas const &c : cas) {
        Automate const a = c.construis(classeur);
        EXPECT_GT(a.NombreEtatsDeterministes(), 0u) << c.nom;
        EXPECT_TRUE(a.DeterministeCommeLaConstructionSimple()) << c.nom;
    }
}

} // namespace

namespace {

Automate AutomateAB()
{
    Constructeur k(ClasseurABC());
    k.Accepte(k.Suite({k.Plus(k.Un(Bit(1))), k.Option(k.Texte(u"bc"))}), {1, 10});
    k.Accepte(k.Suite({k.Etoile(k.Un(Bit(1) | Bit(2))), k.Un(Bit(3))}), {2, 20});
    return k.Termine();
}

void AttendsMemeReponse(Automate const &a, std::u16string const &t, std::size_t limite, char const *nom)
{
    for (std::size_t p = 0; p <= t.size(); ++p) {
        Correspondance const d = a.PlusLongue(t.data() + p, t.data() + t.size(), limite);
        Correspondance const n = a.PlusLongueNonDeterministe(t.data() + p, t.data() + t.size(), limite);
        EXPECT_EQ(d.longueur, n.longueur) << nom << " " << p;
        EXPECT_EQ(d.trouvee, n.trouvee) << nom << " " << p;
        EXPECT_EQ(d.abandon, n.abandon) << nom << " " << p;
        EXPECT_EQ(d.etiquette.forme, n.etiquette.forme) << nom << " " << p;
    }
}

// The deterministic automaton is made at the first match that may start: not
// by the first-unit test, nor by a text whose first unit no match starts with.
// A copy makes its own, and answers alike.
TEST(MoteurFormes, TheDeterministicAutomatonWaitsForAMatchThatMayStart)
{
    Automate const a = AutomateAB();
    EXPECT_FALSE(a.DeterministeConstruit());
    EXPECT_TRUE(a.PeutCommencerPar(u'a'));
    EXPECT_FALSE(a.PeutCommencerPar(u' '));
    std::u16string const refuse = u" aabc";
    EXPECT_FALSE(a.PlusLongue(refuse.data(), refuse.data() + refuse.size()).trouvee);
    EXPECT_FALSE(a.PlusLongue(refuse.data(), refuse.data()).trouvee); // empty
    EXPECT_FALSE(a.DeterministeConstruit());
    Automate const copieAvant = a;
    std::u16string const texte = u"aabc abac bbbc aaa cab ab";
    EXPECT_EQ(a.PlusLongue(texte.data(), texte.data() + texte.size()).longueur, 4u);
    EXPECT_TRUE(a.DeterministeConstruit());
    EXPECT_FALSE(copieAvant.DeterministeConstruit());
    Automate const copieApres = a;
    EXPECT_FALSE(copieApres.DeterministeConstruit());
    for (Automate const *x : {&a, &copieAvant, &copieApres})
        for (std::size_t limite : {Automate::kSansLimite, std::size_t(2)})
            AttendsMemeReponse(*x, texte, limite, x == &a ? "a" : "copy");
    EXPECT_TRUE(copieAvant.DeterministeCommeLaConstructionSimple());
}

// Threads that meet an automaton not yet made deterministic all build it at
// once: one is kept, the others dropped, and every answer is the same.
TEST(MoteurFormes, ThreadsThatBuildTheDeterministicAutomatonAtOnceAgree)
{
    std::u16string const texte = u"aabc abac bbbc aaa cab ab c ca";
    for (int tour = 0; tour < 20; ++tour) {
        Automate const a = AutomateAB();
        std::vector<std::thread> fils;
        for (int f = 0; f < 6; ++f)
            fils.emplace_back([&a, &texte] {
                for (std::size_t p = 0; p <= texte.size(); ++p) {
                    Correspondance const d = a.PlusLongue(texte.data() + p, texte.data() + texte.size());
                    Correspondance const n = a.PlusLongueNonDeterministe(texte.data() + p, texte.data() + texte.size());
                    EXPECT_EQ(d.longueur, n.longueur);
                    EXPECT_EQ(d.etiquette.forme, n.etiquette.forme);
                }
            });
        for (std::thread &f : fils)
            f.join();
        EXPECT_TRUE(a.DeterministeConstruit());
        EXPECT_TRUE(a.DeterministeCommeLaConstructionSimple());
    }
}

} // namespace
