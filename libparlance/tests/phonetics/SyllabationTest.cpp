#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "libcorekit/markup/DocumentXml.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/phonetics/Syllabation.h"

namespace {

using namespace dicophono;

TEST(Phonetique, CleanUp)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        bool garder;
        char16_t const *attendu;
    } const kCas[] = {
        {"sansBlancsNiTirets", u"a-b (c) d", false, u"abd"},
        {"avecBlancsEtTirets", u"a-b (c) d", true, u"a-b  d"},
        {"troisSortesDeParentheses", u"a[x]b{y}c(z)d", true, u"abcd"},
        {"ouvertureSansFermeture", u"a(b", true, u"a(b"},
        {"fermetureSeule", u"a)b", true, u"a)b"},
        {"vide", u"", false, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(NettoiePhonetique(UniChaine(c.texte), c.garder), UniChaine(c.attendu));
    }
}

TEST(SyllabationAnglaise, SyllablesAndStress)
{
    struct Cas {
        char const *nom;
        char16_t const *phonetique;
        char16_t const *attendu;
        int nbSyllabes;
    } const kCas[] = {
        {"uneSyllabe", u"kat", u"(kat0)", 1},
        {"primaireEtPoint", u"\u02C8h\u00E6p.i", u"(h\u00E6p1)(i0)", 2},
        {"secondaireAuMilieu", u"\u02CCk\u028Cm\u02C8p\u028At", u"(k\u028Cm2)(p\u028At1)", 2},
        {"deuxPoints", u"ab..cd", u"(ab0)(cd0)", 2},
        {"souligne", u"a_b", u"(a-b0)", 1},
        {"accentApresPoint", u"ab.\u02C8cd", u"(ab0)(cd1)", 2},
        {"vide", u"", u"0)", 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::vector<InfoSyllabe> syllabes(3);
        EXPECT_EQ(SyllabationEN::ConvertirPhonetiqueVersURL(UniChaine(c.phonetique), &syllabes),
                  UniChaine(c.attendu));
        EXPECT_EQ(static_cast<int>(syllabes.size()), c.nbSyllabes);
    }
    std::vector<InfoSyllabe> syllabes;
    SyllabationEN::ConvertirPhonetiqueVersURL(UniChaine(u"\u02C8h\u00E6p.i"), &syllabes);
    ASSERT_EQ(syllabes.size(), 2u);
    EXPECT_EQ(syllabes[0].texte, UniChaine(u"h\u00E6p"));
    EXPECT_EQ(syllabes[0].accent, 1);
    EXPECT_EQ(syllabes[1].accent, 0);
}

TEST(SyllabationFrancaise, TokensJoinJAndA)
{
    struct Cas {
        char const *nom;
        char16_t const *phonetique;
        std::vector<std::u16string> jetons;
    } const kCas[] = {
        {"suivi", u"j a ni", {u"ja", u"ni"}},
        {"aGraveSuivi", u"j-\u00E0-ni", {u"j\u00E0", u"ni"}},
        {"enFin", u"ni j a", {u"ni", u"j", u"a"}},
        {"autreVoyelle", u"j o ni", {u"j", u"o", u"ni"}},
        {"delimiteursRepetes", u"  a--b ", {u"a", u"b"}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::vector<std::u16string> jetons;
        for (UniChaine const &j : SyllabationFR::DecoupeJetons(UniChaine(c.phonetique)))
            jetons.push_back(j.Texte());
        EXPECT_EQ(jetons, c.jetons);
    }
}

TEST(SyllabationFrancaise, ConjunctionPrefix)
{
    EXPECT_EQ(SyllabationFR::DonnePrefixeConjonction(UniChaine(u"que ")), UniChaine(u"ke"));
    EXPECT_EQ(SyllabationFR::DonnePrefixeConjonction(UniChaine(u"qu'")), UniChaine(u"k"));
    EXPECT_EQ(SyllabationFR::DonnePrefixeConjonction(UniChaine(u"qu\u2019")), UniChaine(u"k"));
    EXPECT_TRUE(SyllabationFR::DonnePrefixeConjonction(UniChaine(u"que")).EstVide());
    EXPECT_TRUE(SyllabationFR::DonnePrefixeConjonction(UniChaine(u"si ")).EstVide());
}

TEST(Rimes, CollatingOrder)
{
    struct Cas {
        char const *nom;
        char16_t const *a;
        char16_t const *b;
        int ordre;
    } const kCas[] = {
        {"aAvantAGrave", u"ab", u"\u00E0a", -1},
        {"dAvantDMajuscule", u"D", u"d", 1},
        {"tiretEnTete", u"-", u"a", -1},
        {"horsOrdreApres", u"aq", u"az", 1},
        {"horsOrdreEgaux", u"q", u"#", 0},
        {"prefixe", u"ab", u"abd", -1},
        {"egaux", u"abd", u"abd", 0},
        {"vides", u"", u"", 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ComparePhonetiqueRimes(UniChaine(c.a), UniChaine(c.b)), c.ordre);
        EXPECT_EQ(ComparePhonetiqueRimes(UniChaine(c.b), UniChaine(c.a)), -c.ordre);
    }
    EXPECT_EQ(DonneCheminPrononciationRime(UniChaine(u"rimes"), UniChaine(u"ab_0")), UniChaine(u"rimes/ab_0.mp3"));
}

TEST(GenerateurPhonetique, WordContexts)
{
    using G = rdicophon::GenerateurPhonetique;
    EXPECT_EQ(G::DonneContexteMot(UniChaine(u"chat")), UniChaine(u"_chat_$"));
    EXPECT_EQ(G::ReduisContexte(G::DonneContexteMot(UniChaine(u"chat"))), UniChaine(u"chat"));
    EXPECT_EQ(G::ReduisContexte(UniChaine(u"_$_")), UniChaine(u""));
    EXPECT_EQ(G::ReduisContexte(UniChaine(u"a_b")), UniChaine(u"a_b"));
}

TEST(BasculeAlphabet, LabelsThroughLocalisation)
{
    std::vector<std::u16string> demandes;
    auto localise = [&](UniChaine const &message) {
        demandes.push_back(message.Texte());
        return UniChaine(u"[") + message + UniChaine(u"]");
    };
    UniChaine const xml = DonneXMLBasculeAlphabet(eLangue::Anglais, localise);
    nbk::DocumentXml document;
    ASSERT_TRUE(document.SetDoc(QString(xml))) << xml;
    ASSERT_TRUE(document.FindElem(QStringLiteral("chaineAfficherAlpaPhon")));
    EXPECT_EQ(document.GetAttrib(QStringLiteral("valeur_maison")), QStringLiteral("[Afficher en TPI]"));
    EXPECT_EQ(document.GetAttrib(QStringLiteral("valeur_api")), QStringLiteral("[Afficher en API]"));
    EXPECT_EQ(demandes.size(), 4u);
    DonneXMLBasculeAlphabet(eLangue::Francais, localise);
    EXPECT_EQ(demandes[4], u"Afficher en APF");
}

// A type that counts its constructions, for the shared slot.
struct Compteur {
    static std::atomic<int> constructions;
    Compteur()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++constructions;
    }
};
std::atomic<int> Compteur::constructions{0};

TEST(EmplacementCommun, ConcurrentFirstCallersGetOneInstance)
{
    EmplacementCommun<Compteur> emplacement;
    constexpr int kFils = 8;
    std::vector<Compteur *> vus(kFils, nullptr);
    std::barrier depart(kFils);
    std::vector<std::thread> fils;
    for (int i = 0; i < kFils; ++i)
        fils.emplace_back([&, i] {
            depart.arrive_and_wait();
            vus[i] = emplacement.Donne();
        });
    for (std::thread &f : fils)
        f.join();
    EXPECT_EQ(Compteur::constructions.load(), 1);
    EXPECT_NE(vus[0], nullptr);
    EXPECT_TRUE(std::all_of(vus.begin(), vus.end(), [&](Compteur *p) { return p == vus[0]; }));
    EXPECT_EQ(emplacement.Donne(), vus[0]);
}

TEST(EmplacementCommun, SyllabationInstancesAreShared)
{
    constexpr int kFils = 6;
    std::vector<SyllabationFR *> fr(kFils, nullptr);
    std::vector<SyllabationEN *> en(kFils, nullptr);
    std::barrier depart(kFils);
    std::vector<std::thread> fils;
    for (int i = 0; i < kFils; ++i)
        fils.emplace_back([&, i] {
            depart.arrive_and_wait();
            fr[i] = SyllabationFR::Commun();
            en[i] = SyllabationEN::Commun();
        });
    for (std::thread &f : fils)
        f.join();
    for (int i = 0; i < kFils; ++i) {
        EXPECT_NE(fr[i], nullptr);
        EXPECT_EQ(fr[i], fr[0]);
        EXPECT_EQ(en[i], en[0]);
    }
}

} // namespace
