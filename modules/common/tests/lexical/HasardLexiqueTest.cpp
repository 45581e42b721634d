// The random words a language module draws among its staged lexicon's entries:
// each pick category gives words of its kind, a replayed seed the same word,
// and what cannot be drawn gives nothing.

#include <list>
#include <memory>
#include <set>
#include <string>

#include <QString>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/foundation/FluxChaineC.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"
#include "modules/common/module/ModuleLangue.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

namespace {

using lexique::Categorie;
namespace traits = lexique::traits;
using Une = InterfaceRovavo::OptionsMotUneCategorie;

// An unset variable gives an empty string, so the paths built from it would then start at the
// root, as in "/LingFR".
QString Stage()
{
    return qEnvironmentVariable("QUORVEL_STAGE_DIR");
}

UniChemin DossierLangue(eLangue langue)
{
    return UniChemin(Stage() + (langue == eLangue::Francais ? "/LingFR" : "/LingEN"));
}

UniChemin LexiqueStage(eLangue langue)
{
    return UniChemin(Stage() + (langue == eLangue::Francais ? "/LingFR/lexique.fr.qlx" : "/LingEN/lexique.en.qlx"));
}

// DonneUTF8 hands over an array that this function must free, hence the array form of unique_ptr.
// A null result becomes an empty string, which keeps the failure messages printable.
std::string U8(UniChaine const &u)
{
    std::unique_ptr<char[]> const t = u.DonneUTF8();
    return t ? std::string(t.get()) : std::string();
}

// The draws take a set of languages as bits, one per language at the position of its number: a
// language numbered 1 gives 0x2, one numbered 2 gives 0x4, and 0x6 admits both.
unsigned Masque(eLangue langue)
{
    return 1u << static_cast<int>(langue);
}

// The searches and modules are static and shared by the suite, while the context is a member, so
// each test gets a fresh one. Tests build their interfaces from a raw pointer to a shared module,
// which stays valid until the suite is torn down.
class HasardLexique : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
            Recherche(langue) = std::make_shared<recherche::RechercheDicoLexique>(LexiqueStage(langue), langue);
            Module(langue) = std::make_unique<modules::ModuleLangue>(langue, DossierLangue(langue));
        }
    }
    // Released here rather than at static destruction, so that the lexicons close at a known
    // moment, after the last test of the suite.
    static void TearDownTestSuite()
    {
        for (eLangue langue : {eLangue::Francais, eLangue::Anglais}) {
            Module(langue).reset();
            Recherche(langue).reset();
        }
    }
    // Returns the slot itself by reference, so the set-up can fill it and the tear-down empty it.
    // Any language other than French falls on the English slot.
    static std::shared_ptr<recherche::RechercheDicoLexique> &Recherche(eLangue langue)
    {
        static std::shared_ptr<recherche::RechercheDicoLexique> fr, en;
        return langue == eLangue::Francais ? fr : en;
    }
    static std::unique_ptr<modules::ModuleLangue> &Module(eLangue langue)
    {
        static std::unique_ptr<modules::ModuleLangue> fr, en;
        return langue == eLangue::Francais ? fr : en;
    }

    // gtest builds the fixture anew for each test, so both shared searches must be registered
    // again with the new context's manager.
    HasardLexique()
    {
        contexte.gestionnaire.Ajoute(Recherche(eLangue::Francais));
        contexte.gestionnaire.Ajoute(Recherche(eLangue::Anglais));
    }

    // The word a list of pick categories draws, as the module's word result.
    static std::unique_ptr<modules::MotResultatLexique> Tire(modules::InterfaceRovavoLexique &interface,
                                                             std::list<eTypeCategoriePigeAleatoire> const &categories,
                                                             unsigned masque)
    {
        // Starts at null, so a draw that writes nothing also ends as "no word".
        InterfaceRovavo_MotResultat *brut = nullptr;
        interface.DonneMotPourListeCategorieAuHasard(categories, &brut, Une(), masque);
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(brut);
        auto *lexical = dynamic_cast<modules::MotResultatLexique *>(mot.get());
        // Ownership passes to the returned pointer only when the cast succeeds; without the
        // release, two owners would delete the same object. A result of another type stays with
        // "mot", is deleted here, and the caller receives null as if nothing had been drawn.
        if (lexical)
            (void)mot.release();
        return std::unique_ptr<modules::MotResultatLexique>(lexical);
    }

    ::testing::NiceMock<fixture::ContextePersoLexique> contexte;
};

// Lets the tests write categories as plain numbers, including ones meant to be out of range such
// as -1 or 1000; nothing is checked here.
eTypeCategoriePigeAleatoire C(int c)
{
    return static_cast<eTypeCategoriePigeAleatoire>(c);
}

// One row of the table: the category to draw from, and what each word drawn from it must satisfy.
struct CasCategorie {
    char const *nom;
    eLangue langue;
    int categorie;
    std::set<Categorie> categories; // of the drawn entry
    // A mask: sharing one bit with the word's traits is enough.
    uint32_t traitExige;             // 0: none
    // Both bounds are inclusive.
    int classeMin;
    int classeMax;
};

TEST_F(HasardLexique, ChaqueCategorieDonneDesMotsDeSaSorte)
{
    // The frequency categories cut across the parts of speech, so a word drawn from them may be
    // any of these four.
    std::set<Categorie> const pleins = {Categorie::Nom, Categorie::Adjectif, Categorie::Verbe, Categorie::Adverbe};
    // The two frequency ranges do not overlap: a word of class 5 passes as uncommon and fails as
    // frequent, and one of class 6 does the reverse.
    std::vector<CasCategorie> const cas = {
        {"noms féminins", eLangue::Francais, 1, {Categorie::Nom}, traits::kFeminin, 1, 15},
        {"noms masculins", eLangue::Francais, 0, {Categorie::Nom}, 0, 1, 15},
        {"adjectifs", eLangue::Francais, 2, {Categorie::Adjectif}, 0, 1, 15},
        {"verbes", eLangue::Francais, 4, {Categorie::Verbe}, 0, 1, 15},
        {"mots-outils", eLangue::Francais, 7, {Categorie::Determinant, Categorie::Pronom}, 0, 1, 15},
        {"peu courants", eLangue::Francais, 8, pleins, 0, 1, 5},
        {"fréquents", eLangue::Francais, 14, pleins, 0, 6, 15},
        {"proper nouns", eLangue::Anglais, 11, {Categorie::NomPropre}, 0, 1, 15},
        {"adverbs", eLangue::Anglais, 3, {Categorie::Adverbe}, 0, 1, 15},
        // Class 12 holds a few dozen full words ("the" and "de" stand far
        // above the rest): the frequent words reach lower classes, never the
        // uncommon ones.
        {"frequent", eLangue::Anglais, 14, pleins, 0, 6, 15},
    };
    for (CasCategorie const &c : cas) {
        SCOPED_TRACE(c.nom);
        modules::InterfaceRovavoLexique interface(contexte, nullptr, c.langue, Module(c.langue).get());
        std::set<std::u16string> vus;
        for (uint32_t graine = 1; graine <= 20; ++graine) {
            // The generator is one instance shared by the whole program, so it is seeded right
            // before each draw; otherwise the word would depend on the draws made earlier.
            GenerateurNombresAleatoires::DonneInstance()->Amorce(graine);
            std::unique_ptr<modules::MotResultatLexique> const mot = Tire(interface, {C(c.categorie)}, Masque(c.langue));
            // An ASSERT leaves the whole test, which is needed because the lines below dereference
            // the word.
            ASSERT_NE(mot, nullptr) << graine;
            EXPECT_EQ(mot->DonneLangue(), c.langue);
            EXPECT_EQ(c.categories.count(mot->Categorie()), 1u) << U8(mot->ChaineMot());
            if (c.traitExige != 0) {
                EXPECT_NE(mot->Traits() & c.traitExige, 0u) << U8(mot->ChaineMot());
            }
            EXPECT_GE(mot->ClasseFrequence(), c.classeMin) << U8(mot->ChaineMot());
            EXPECT_LE(mot->ClasseFrequence(), c.classeMax) << U8(mot->ChaineMot());
            // The draw gives entries, not inflected forms: the spelling must equal the canonical
            // form.
            EXPECT_EQ(U8(mot->ChaineMot()), U8(mot->FormeCanonique())) << "the entry's own form";
            vus.insert(mot->ChaineMot().Texte());

            // The same seed again, with no other draw in between, must lead to the same word
            // number.
            GenerateurNombresAleatoires::DonneInstance()->Amorce(graine);
            std::unique_ptr<modules::MotResultatLexique> const encore =
                Tire(interface, {C(c.categorie)}, Masque(c.langue));
            ASSERT_NE(encore, nullptr);
            EXPECT_EQ(encore->NoMot(), mot->NoMot());
        }
        // Twenty seeds must give at least 11 different words, which catches a draw that ignores
        // the seed or keeps to a few entries.
        EXPECT_GT(vus.size(), 10u);
    }
}

// A frequent word is one of a thousand or more in either language, as a user
// who asks for one expects: the draws once had a few dozen words to give.
TEST_F(HasardLexique, LesMotsFrequentsSontUnMillierOuPlusDansChaqueLangue)
{
    for (eLangue const langue : {eLangue::Francais, eLangue::Anglais}) {
        SCOPED_TRACE(langue == eLangue::Francais ? "fr" : "en");
        modules::InterfaceRovavoLexique interface(contexte, nullptr, langue, Module(langue).get());
        std::size_t const frequents = interface.DonneNbMotsAuHasard(kPigeMotFrequent);
        EXPECT_GE(frequents, modules::InterfaceRovavoLexique::kMinMotsFrequents);
        EXPECT_LE(frequents, 20000u);
        // Fewer than the full words of the language.
        std::size_t pleins = 0;
        // Categories 0 to 4 are the masculine and feminine nouns, adjectives, adverbs and verbs;
        // their counts are added up as the size of the full vocabulary.
        for (int c : {0, 1, 2, 3, 4})
            pleins += interface.DonneNbMotsAuHasard(C(c));
        EXPECT_LT(frequents, pleins);
        std::set<std::u16string> vus;
        for (uint32_t graine = 1; graine <= 200; ++graine) {
            GenerateurNombresAleatoires::DonneInstance()->Amorce(graine);
            // A draw without a word is not an error by itself here; it only leaves one fewer
            // chance to reach the count below.
            if (std::unique_ptr<modules::MotResultatLexique> const mot = Tire(interface, {kPigeMotFrequent}, Masque(langue)))
                vus.insert(mot->ChaineMot().Texte());
        }
        // With 200 seeds, at least 151 different words are required. A pool of a few dozen words
        // could not reach that, whatever the seeds.
        EXPECT_GT(vus.size(), 150u);
    }
    // Without a module there is no lexicon to count in, so the answer is 0 for a real category as
    // for an unknown number.
    modules::InterfaceRovavoLexique sans(contexte, nullptr, eLangue::Anglais, nullptr);
    EXPECT_EQ(sans.DonneNbMotsAuHasard(kPigeMotFrequent), 0u);
    EXPECT_EQ(sans.DonneNbMotsAuHasard(C(99)), 0u);
}

TEST_F(HasardLexique, UneListeTireParmiToutesSesCategories)
{
    modules::InterfaceRovavoLexique interface(contexte, nullptr, eLangue::Francais, Module(eLangue::Francais).get());
    std::set<Categorie> vues;
    for (uint32_t graine = 1; graine <= 200; ++graine) {
        GenerateurNombresAleatoires::DonneInstance()->Amorce(graine);
        // A category given twice counts once.
        std::unique_ptr<modules::MotResultatLexique> const mot = Tire(interface, {C(2), C(4), C(2)}, 0x6);
        ASSERT_NE(mot, nullptr);
        vues.insert(mot->Categorie());
    }
    // Equality works both ways: adjectives and verbs must each turn up within the 200 draws, and
    // nothing else may.
    EXPECT_EQ(vues, (std::set<Categorie>{Categorie::Adjectif, Categorie::Verbe}));

    // The frequent words are the category 14 of a list.
    GenerateurNombresAleatoires::DonneInstance()->Amorce(9);
    // Called directly rather than through Tire, to compare the dedicated method with a
    // one-category list. Both start from seed 9, so they must give the same word number.
    InterfaceRovavo_MotResultat *frequent = nullptr;
    interface.DonneMotFrequentAuHasard(&frequent, Une(), Masque(eLangue::Francais));
    std::unique_ptr<InterfaceRovavo_MotResultat> const a(frequent);
    GenerateurNombresAleatoires::DonneInstance()->Amorce(9);
    std::unique_ptr<modules::MotResultatLexique> const b = Tire(interface, {kPigeMotFrequent}, 0x2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->NoMot(), b->NoMot());
}

TEST_F(HasardLexique, CeQuiNePeutEtreTireNeDonneRien)
{
    modules::InterfaceRovavoLexique francais(contexte, nullptr, eLangue::Francais, Module(eLangue::Francais).get());
    struct Cas {
        char const *nom;
        std::list<eTypeCategoriePigeAleatoire> categories;
        unsigned masque;
    };
    // Each row has one reason to fail: the mask lacks the interface's language, the category has
    // nothing to give in French, its number is out of range, or the list is empty.
    for (Cas const &c : std::vector<Cas>{{"sans le bit de la langue", {C(0)}, Masque(eLangue::Anglais)},
                                         {"masque vide", {C(0)}, 0},
                                         {"proverbes", {kPigeProverbes}, 0x6},
                                         {"locutions du français", {kPigeLocutions}, 0x6},
                                         {"catégorie hors limites", {C(15), C(-1), C(1000)}, 0x6},
                                         {"liste vide", {}, 0x6}}) {
        SCOPED_TRACE(c.nom);
        // A non-null marker that is never dereferenced. Starting from null, the check could not
        // tell a call that clears the pointer from one that leaves it alone.
        InterfaceRovavo_MotResultat *mot = reinterpret_cast<InterfaceRovavo_MotResultat *>(&francais);
        francais.DonneMotPourListeCategorieAuHasard(c.categories, &mot, Une(), c.masque);
        EXPECT_EQ(mot, nullptr) << "the word out is emptied";
    }
    // No word out: nothing to write, nothing drawn.
    francais.DonneMotPourListeCategorieAuHasard({C(0)}, nullptr, Une(), 0x6);

    // A module whose lexicon cannot be opened, or no module: nothing.
    QTemporaryDir vide;
    ASSERT_TRUE(vide.isValid());
    // The empty folder stands for a missing lexicon: building the module must still succeed, and
    // only the draws come back empty. It is declared before the interface that points to it, so it
    // is destroyed after it.
    modules::ModuleLangue sansLexique(eLangue::Francais, UniChemin(vide.path()));
    modules::InterfaceRovavoLexique aveugle(contexte, nullptr, eLangue::Francais, &sansLexique);
    modules::InterfaceRovavoLexique sansModule(contexte, nullptr, eLangue::Francais);
    for (modules::InterfaceRovavoLexique *interface : {&aveugle, &sansModule}) {
        InterfaceRovavo_MotResultat *mot = nullptr;
        interface->DonneMotPourListeCategorieAuHasard({C(0), C(1)}, &mot, Une(), 0x6);
        EXPECT_EQ(mot, nullptr);
        interface->DonneMotFrequentAuHasard(&mot, Une(), 0x6);
        EXPECT_EQ(mot, nullptr);
    }

    // English has locutions among its entries: several words each.
    modules::InterfaceRovavoLexique anglais(contexte, nullptr, eLangue::Anglais, Module(eLangue::Anglais).get());
    // No seed is set, since the check must hold for whichever locution comes out. The same
    // category gave nothing in French above.
    std::unique_ptr<modules::MotResultatLexique> const locution = Tire(anglais, {kPigeLocutions}, 0x6);
    ASSERT_NE(locution, nullptr);
    EXPECT_NE(locution->ChaineMot().Texte().find(u' '), std::u16string::npos) << U8(locution->ChaineMot());
}

} // namespace
