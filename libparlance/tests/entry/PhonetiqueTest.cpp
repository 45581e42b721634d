/*
 * Checks phonetic regions, conversion contexts, the choice between two phonetic alphabets, and the
 * data that generators share. The region and context tests use real objects, partly through tables
 * of cases. The converter test mocks the conversions and lets the base class choose among them
 * from the user's preference. The generator test counts calls to the creation hook and follows
 * shared ownership through weak pointers. Lifetimes matter: a context refers to the caller's text
 * and a converter to the caller's personal context, so those are declared first.
 */
#include "libparlance/personal/Phonetique.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "libparlance/phonetics/Syllabation.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

#include "libparlance/engine/InfoPhoneme.h"

// The modules' objects, opaque to the engine: the tests give them a body.
class rdicophon::GenerateurPhonetique::DonneesGeneration {
public:
    int no = 0;
};
// An empty body is enough to complete the type, which std::make_shared needs below; the tests only
// compare the pointers.
class rdicophon::GenerateurPhonetique::BornesParcours {};

namespace {

using dicophono::ContexteTraduction;
using dicophono::RegionPhonetique;
using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

// ---- Regions ----

TEST(RegionPhonetiqueComparaisons, BitDecidesEqualityIdentifierBreaksOrder)
{
    RegionPhonetique const defaut;
    EXPECT_EQ(defaut.PreteBitDeRegion(), 0);
    EXPECT_TRUE(defaut.PreteIdentificateur().EstVide());
    EXPECT_TRUE(defaut.PreteChaineLongue().EstVide());

    // The arguments are the bit, the identifier, the long text, the text for notes and the text
    // for other regions. Quebec and Acadie share bit 1; France has a greater bit but the smallest
    // identifier.
    RegionPhonetique const quebec(1, u"QC", u"Québec", u"au Québec", u"ailleurs");
    RegionPhonetique const acadie(1, u"AC", u"Acadie", u"", u"");
    RegionPhonetique const france(2, u"AA", u"France", u"", u"");
    EXPECT_EQ(quebec.PreteChainePourNote(), nbk::ChaineN(u"au Québec"));
    EXPECT_EQ(quebec.PreteChaineAutresRegions(), nbk::ChaineN(u"ailleurs"));

    struct Cas {
        char const *nom;
        RegionPhonetique const &a;
        RegionPhonetique const &b;
        bool egal, plusPetit, plusGrandOuEgal;
    };
    // Equality looks at the bit alone, the order at the bit and then the identifier. Acadie and
    // Quebec, both bit 1, are therefore equal and still ordered, "AC" before "QC". Code that takes
    // "neither is smaller" to mean == would go wrong on such a pair.
    Cas const cas[] = {
        {"SameBitSmallerIdentifier", acadie, quebec, true, true, false},
        {"SameBitGreaterIdentifier", quebec, acadie, true, false, true},
        {"Itself", quebec, quebec, true, false, true},
        {"SmallerBit", quebec, france, false, true, false},
        {"GreaterBitSmallerIdentifier", france, acadie, false, false, true},
        {"DefaultBeforeAll", defaut, acadie, false, true, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(c.a == c.b, c.egal);
        EXPECT_EQ(c.a != c.b, !c.egal);
        EXPECT_EQ(c.a < c.b, c.plusPetit);
        EXPECT_EQ(c.a >= c.b, c.plusGrandOuEgal);
    }

    std::vector<RegionPhonetique> regions{france, quebec, acadie};
    std::sort(regions.begin(), regions.end());
    EXPECT_EQ(regions[0].PreteIdentificateur(), nbk::ChaineN(u"AC"));
    EXPECT_EQ(regions[1].PreteIdentificateur(), nbk::ChaineN(u"QC"));
    EXPECT_EQ(regions[2].PreteIdentificateur(), nbk::ChaineN(u"AA"));
}

TEST(RegionPhonetiqueComparaisons, CopiesAndMovesKeepTheTexts)
{
    RegionPhonetique source(4, u"BE", u"Belgique", u"n", u"a");
    RegionPhonetique const copie = source;
    RegionPhonetique const deplacee = std::move(source);
    EXPECT_EQ(copie.PreteChaineLongue(), nbk::ChaineN(u"Belgique"));
    EXPECT_EQ(deplacee.PreteIdentificateur(), nbk::ChaineN(u"BE"));
    EXPECT_EQ(deplacee.PreteBitDeRegion(), 4);
}

// ---- Conversion contexts ----

TEST(ContexteTraductionCaracteres, AroundThePosition)
{
    nbk::ChaineN const texte(u"abc");
    struct Cas {
        char const *nom;
        uint64_t position;
        char16_t avant, apres, deuxApres, courant;
    };
    // A zero means there is no character. With "abc" at position 2, 'b' precedes and nothing
    // follows. At position 3, just past the text, even the preceding character is 0 rather than
    // 'c': the position itself has to be inside the text.
    Cas const cas[] = {
        {"Start", 0, 0, u'b', u'c', u'a'},
        {"Middle", 1, u'a', u'c', 0, u'b'},
        {"Last", 2, u'b', 0, 0, u'c'},
        {"End", 3, 0, 0, 0, 0},
        {"FarBeyond", 1000, 0, 0, 0, 0},
    };
    ContexteTraduction contexte(texte);
    EXPECT_EQ(contexte.DonnePosition(), 0u);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        contexte.MetsPosition(c.position);
        EXPECT_EQ(contexte.DonneCaracterePrecendant(), c.avant);
        EXPECT_EQ(contexte.DonneCaractereSuivant(), c.apres);
        EXPECT_EQ(contexte.DonneNiemeCaractereSuivant(2), c.deuxApres);
        EXPECT_EQ(contexte.DonneNiemeCaractereSuivant(0), c.courant);
    }
    contexte.MetsPosition(1);
    // 1 + UINT64_MAX wraps round to 0, which would give 'a'. The bounds check must not rely on
    // that sum.
    EXPECT_EQ(contexte.DonneNiemeCaractereSuivant(UINT64_MAX), 0);

    nbk::ChaineN const vide;
    ContexteTraduction const surVide(vide, RegionPhonetique(1, u"QC", u"", u"", u""));
    EXPECT_EQ(surVide.DonneCaracterePrecendant(), 0);
    EXPECT_EQ(surVide.DonneNiemeCaractereSuivant(0), 0);
}

TEST(ContexteTraductionCaracteres, CopySharesTextAndObjects)
{
    nbk::ChaineN const texte(u"ʃa");
    ContexteTraduction contexte(texte);
    auto phoneme = std::make_shared<dicophono::InfoPhoneme>();
    contexte.PreteObjets().Ajoute(phoneme);
    contexte.MetsPosition(1);
    ContexteTraduction copie(contexte);
    // The same address, not just equal text: a context keeps a reference, so the text must outlive
    // the context and its copies.
    EXPECT_EQ(&copie.PreteTexte(), &texte);
    EXPECT_EQ(copie.DonnePosition(), 1u);
    // The three owners are the local pointer and the lists of the two contexts. A copy has its own
    // list, which later additions to the original don't reach, but the elements are shared.
    EXPECT_EQ(phoneme.use_count(), 3);
    contexte.PreteObjets().Ajoute(std::make_shared<dicophono::InfoPhoneme>());
    EXPECT_EQ(copie.PreteObjets().Taille(), 1u);
    copie.MetsPosition(0);
    EXPECT_EQ(contexte.DonnePosition(), 1u);
}

// ---- Converters ----

class ConvertisseurFake : public dicophono::ConvertisseurPhonetique {
public:
    using ConvertisseurPhonetique::ConvertisseurPhonetique;
    MOCK_METHOD(bool, DonneInfoSymbole, (char16_t, std::shared_ptr<dicophono::InfoPhoneme> &), (override));
    // ConvertitPhonetiquePref isn't mocked, so the base class's own choice runs and these four
    // mocks show which conversion it reached.
    MOCK_METHOD(nbk::ChaineN, ConvertitCaractereAPI, (char16_t, std::shared_ptr<ContexteTraduction>), (override));
    MOCK_METHOD(nbk::ChaineN, ConvertitCaractereMaison, (char16_t, std::shared_ptr<ContexteTraduction>),
                (override));
    MOCK_METHOD(nbk::ChaineN, ConvertitAPI, (nbk::ChaineN const &), (override));
    MOCK_METHOD(nbk::ChaineN, ConvertitMaison, (nbk::ChaineN const &), (override));
};

TEST(ConvertisseurPhonetiqueAlphabet, SecondConversionForAlphabetTwoElseFifth)
{
    struct Cas {
        char const *nom;
        int alphabet;
        bool api;
    };
    // Value 2 leads to the API conversions; 1 and 0 both lead to the house ones, so a preference
    // for no alphabet still gives a result.
    Cas const cas[] = {{"International", 2, true}, {"House", 1, false}, {"None", 0, false}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        NiceMock<fixture::ContextePersoFake> contexte;
        ON_CALL(contexte.prefs, DonneAlphabetPhonetique()).WillByDefault(Return(typAlphabetPhonetique(c.alphabet)));
        ConvertisseurFake convertisseur(contexte);
        EXPECT_EQ(&convertisseur.DonneContextePerso(), &contexte);
        nbk::ChaineN const texte(u"ʃa");
        auto contexteTraduction = std::make_shared<ContexteTraduction>(texte);
        ON_CALL(convertisseur, ConvertitCaractereAPI(_, _)).WillByDefault(Return(u"API"));
        ON_CALL(convertisseur, ConvertitAPI(_)).WillByDefault(Return(u"API"));
        ON_CALL(convertisseur, ConvertitCaractereMaison(_, _)).WillByDefault(Return(u"CH"));
        ON_CALL(convertisseur, ConvertitMaison(_)).WillByDefault(Return(u"CH"));
        // ConvertitPhonetiquePref takes a character or a text. Each form must call its counterpart
        // once and the other alphabet's not at all; the values returned come from the defaults
        // above.
        EXPECT_CALL(convertisseur, ConvertitCaractereAPI(u'ʃ', _)).Times(c.api ? 1 : 0);
        EXPECT_CALL(convertisseur, ConvertitCaractereMaison(u'ʃ', _)).Times(c.api ? 0 : 1);
        EXPECT_CALL(convertisseur, ConvertitAPI(texte)).Times(c.api ? 1 : 0);
        EXPECT_CALL(convertisseur, ConvertitMaison(texte)).Times(c.api ? 0 : 1);
        nbk::ChaineN const attendu(c.api ? u"API" : u"CH");
        EXPECT_EQ(convertisseur.ConvertitPhonetiquePref(u'ʃ', contexteTraduction), attendu);
        EXPECT_EQ(convertisseur.ConvertitPhonetiquePref(texte), attendu);
        // The shared context was passed on by copy and released.
        EXPECT_EQ(contexteTraduction.use_count(), 1);
    }
}

// ---- Generators ----

class GenerateurFactice : public rdicophon::GenerateurPhonetique {
public:
    int creations = 0;

protected:
    // PreteDonneesGeneration calls this hook when the generator has no data yet, so the counter
    // tells creation from reuse.
    std::shared_ptr<DonneesGeneration> CreeDonneesGeneration() override
    {
        ++creations;
        return std::make_shared<DonneesGeneration>();
    }
};

TEST(GenerateurPhonetiqueDonnees, MadeOnceAndSharedByCopies)
{
    GenerateurFactice generateur;
    EXPECT_FALSE(generateur.EstTrace());
    EXPECT_EQ(generateur.DonneValeur(), 0);
    EXPECT_EQ(generateur.PreteBornesParcours(), nullptr);
    generateur.MetsTrace(true);
    generateur.MetsValeur(7);
    generateur.MetsBornesParcours(std::make_shared<rdicophon::GenerateurPhonetique::BornesParcours>());

    // A weak pointer watches the data without owning it; a shared one would keep it alive and make
    // the expiry check below meaningless.
    std::weak_ptr<rdicophon::GenerateurPhonetique::DonneesGeneration> const donnees =
        generateur.PreteDonneesGeneration();
    generateur.PreteDonneesGeneration();
    EXPECT_EQ(generateur.creations, 1);
    {
        GenerateurFactice copie(generateur);
        EXPECT_TRUE(copie.EstTrace());
        EXPECT_EQ(copie.DonneValeur(), 7);
        EXPECT_EQ(copie.PreteDonneesGeneration(), donnees.lock());
        EXPECT_EQ(copie.PreteBornesParcours(), generateur.PreteBornesParcours());
        // The counter was copied with the object at 1, so 1 here means the copy created nothing
        // itself.
        EXPECT_EQ(copie.creations, 1);
    }
    EXPECT_FALSE(donnees.expired());

    GenerateurFactice autre;
    // autre gets data of its own first, so that the assignment has something to drop: the last
    // owner goes and donneesAutre expires.
    autre.PreteDonneesGeneration();
    std::weak_ptr<rdicophon::GenerateurPhonetique::DonneesGeneration> const donneesAutre =
        autre.PreteDonneesGeneration();
    autre = generateur;
    EXPECT_TRUE(donneesAutre.expired());
    EXPECT_EQ(autre.PreteDonneesGeneration(), donnees.lock());
}

} // namespace
