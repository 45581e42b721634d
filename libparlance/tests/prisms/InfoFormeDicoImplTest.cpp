// The shared part of dictionary forms: primary keys, word identifiers and the
// comparisons of inflections and sense traits.

#include "libparlance/text/InfoFormeDicoImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/types/ClePrimaire.h"

namespace {

using nbk::ChaineN;

// Gives the base fixed identity parts (dictionary FR, variant Var, category nom) and leaves the
// inflection bytes, the sense traits and the no-number flag public, so a test can change them
// between calls and watch what the base derives from them.
class Forme : public fixture::FormeDicoNeutreSur<rdico::InfoFormeDicoImpl> {
public:
    // The default list holds only the 255 that ends every list: a form with a list but no
    // inflection. An empty vector stands for a form with no list at all.
    Forme(char16_t const *texte_, unsigned int no, std::vector<unsigned char> flexions_ = {255})
        : FormeDicoNeutreSur(ChaineN(texte_), no), flexions(std::move(flexions_))
    {
        noCateg = 4;
    }
    ChaineN IdentDico() const override { return ChaineN(u"FR"); }
    ChaineN Variante() const override { return ChaineN(u"Var"); }
    eLangue Langue() const override { return eLangue::Francais; }
    // An empty vector must come out as null, because data() on an empty vector need not be null.
    // Otherwise the pointer leads into the vector and holds only while flexions is not changed.
    unsigned char const *DonneNosFlexions() const override { return flexions.empty() ? nullptr : flexions.data(); }
    bool EstSansNoMot() const override { return sansNoMot; }
    UniChaine DonneCategPourEntreposageExterne() const override { return UniChaine(u"nom"); }
    nbk::ListeT<uint32_t> DonneTraitsDeSens() const override
    {
        nbk::ListeT<uint32_t> l;
        for (uint32_t t : traits)
            l.Ajoute(t);
        return l;
    }

    std::vector<unsigned char> flexions;
    std::vector<uint32_t> traits;
    bool sansNoMot = false;
};

TEST(InfoFormeDicoImpl, PrimaryKeys)
{
    // The capital matters: type 3 ends in the lower-cased "chevaux", while the key without a
    // number keeps "Chevaux" as written.
    Forme const numerotee(u"Chevaux", 42);
    // From type 1 to type 3 each key extends the one before: number and category, then the
    // variant, then the text. Types 0 and 4, on either side of that range, give an empty key.
    struct Cas {
        int type;
        UniChaine attendue;
    } const kCas[] = {
        {0, UniChaine()},
        {1, GenereClePrimaire({u"FR", u"42", u"nom"})},
        {2, GenereClePrimaire({u"FR", u"42", u"nom", u"Var"})},
        {3, GenereClePrimaire({u"FR", u"42", u"nom", u"Var", u"chevaux"})},
        {4, UniChaine()},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.type);
        UniChaine const cle = numerotee.DonneClePrimaire(static_cast<eTypClePrimaireMotResultat>(c.type));
        EXPECT_EQ(cle, c.attendue);
    }
    // Without a word number, the key is the same for every type.
    Forme sansNumero(u"Chevaux", 0);
    UniChaine const courte = GenereClePrimaire({u"FR", u"nom", u"Chevaux"});
    EXPECT_EQ(sansNumero.DonneClePrimaire(static_cast<eTypClePrimaireMotResultat>(0)), courte);
    EXPECT_EQ(sansNumero.DonneClePrimaire(kClePrimaireFormeFlechie), courte);
    Forme marquee(u"Chevaux", 42);
    // The flag outweighs the stored number: with 42 still in place, the key is the one a form
    // numbered 0 gets.
    marquee.sansNoMot = true;
    EXPECT_EQ(marquee.DonneClePrimaire(kClePrimaireMot), courte);
}

TEST(InfoFormeDicoImpl, WordIdentifier)
{
    Forme forme(u"chevaux", 42, {3, 1, 0, 9, 7, 2, 0, 9, 255});
    IdentificateurMotUniversel const id = forme.DonneIdentificateurMot();
    EXPECT_EQ(id.Langue(), eLangue::Francais);
    EXPECT_EQ(id.IdentDico(), ChaineN(u"FR"));
    EXPECT_EQ(id.NoMot(), 42u);
    EXPECT_EQ(id.Graphie(), UniChaine(u"chevaux"));
    // The identifier follows the same rule as the key: under the flag it carries 0, although the
    // form still holds 42.
    forme.sansNoMot = true;
    EXPECT_EQ(forme.DonneIdentificateurMot().NoMot(), 0u);
}

TEST(InfoFormeDicoImpl, InflectionsAndSenseTraits)
{
    // Entries are four bytes long: the inflection first, its region number in the second byte and
    // its group number in the fourth. Here inflection 3 has region 1 and group 9, inflection 7 has
    // region 2 and group 8, and 255 closes the list.
    auto const a = std::make_shared<Forme>(u"a", 1, std::vector<unsigned char>{3, 1, 0, 9, 7, 2, 0, 8, 255});
    auto const memesAutresRegions =
        std::make_shared<Forme>(u"a", 1, std::vector<unsigned char>{3, 4, 0, 9, 7, 8, 0, 8, 255});
    // The first two entries equal those of a, so only the extra entry tells the lists apart. The
    // comparison is made both ways because stopping at the end of the shorter list would wrongly
    // accept one of them.
    auto const plusLongue =
        std::make_shared<Forme>(u"a", 1, std::vector<unsigned char>{3, 1, 0, 9, 7, 2, 0, 8, 9, 0, 0, 0, 255});
    // The same two entries swapped: the comparison goes by position, so equal content in another
    // order is not equivalent.
    auto const autreOrdre = std::make_shared<Forme>(u"a", 1, std::vector<unsigned char>{7, 2, 0, 8, 3, 1, 0, 9, 255});
    auto const sansFlexions = std::make_shared<Forme>(u"a", 1, std::vector<unsigned char>{});
    EXPECT_TRUE(a->FlexionsEquivalentesSaufRegion(memesAutresRegions));
    EXPECT_FALSE(a->FlexionsEquivalentesSaufRegion(plusLongue));
    EXPECT_FALSE(plusLongue->FlexionsEquivalentesSaufRegion(a));
    EXPECT_FALSE(a->FlexionsEquivalentesSaufRegion(autreOrdre));
    // A null list and a list holding only its end mark count as equivalent.
    EXPECT_TRUE(sansFlexions->FlexionsEquivalentesSaufRegion(std::make_shared<Forme>(u"b", 2)));

    EXPECT_EQ(a->NoRegionsPourFlexion(7), 2);
    EXPECT_EQ(a->NoGroupeFlexionPourFlexion(7), 8);
    // An inflection the form lacks: the first entry's.
    EXPECT_EQ(a->NoRegionsPourFlexion(5), 1);
    EXPECT_EQ(a->NoGroupeFlexionPourFlexion(5), 9);
    // With no list there is no first entry to fall back on, and the answer is 0.
    EXPECT_EQ(sansFlexions->NoRegionsPourFlexion(5), 0);

    // Order is ignored, so 5, 1, 3 equals 3, 5, 1. Repeats are not: the second 1 in 3, 5, 1, 1
    // makes a difference that a comparison of sets would miss.
    a->traits = {5, 1, 3};
    memesAutresRegions->traits = {3, 5, 1};
    plusLongue->traits = {3, 5, 1, 1};
    EXPECT_TRUE(a->ALesMemesTraitsDeSens(memesAutresRegions));
    EXPECT_FALSE(a->ALesMemesTraitsDeSens(plusLongue));
    EXPECT_FALSE(a->ALesMemesTraitsDeSens(nullptr));
    // Neither form has a trait, and two empty lists are equal, whatever their inflections.
    EXPECT_TRUE(sansFlexions->ALesMemesTraitsDeSens(autreOrdre));
}

} // namespace
