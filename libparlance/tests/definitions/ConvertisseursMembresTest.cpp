/*
 * Checks what a definitions converter does with its members when it is copied, assigned to itself
 * or moved. Small concrete classes answer the abstract methods with null or empty values, so the
 * tests are about the ownership of the members. The first test copies a converter that holds one
 * shared structure and two lists, destroys the copy, then looks at the source again. The second
 * passes an auxiliary object along a chain of phonetic converters and counts destructions.
 */
#include "libparlance/definitions/XMLConvertisseurDefinitionsML.h"

#include <gtest/gtest.h>

#include "libparlance/articles/XMLConvertisseurOuvrageML.h"
#include "libparlance/readers/DonneesDefinitionsML.h"

namespace {

// The constructor hands its three pointers to the article base alone; the accessors re-exported
// below belong to the definitions base and must still find them.
class ConvertisseurConcret : public XMLConvertisseurDefinitionsML, public XMLConvertisseurOuvrageML {
public:
    ConvertisseurConcret(MotResultatImpl *mot, InterfaceRovavoImpl *ir, InterfaceRovavoML *ml)
        : XMLConvertisseurOuvrageML(&mot, ir, ml)
    {
    }
    using XMLConvertisseurDefinitionsML::_MotResultat;
    using XMLConvertisseurDefinitionsML::_PreteInterfaceRovavo;
    using XMLConvertisseurDefinitionsML::_PreteInterfaceRovavoML;

    ContextePerso *DonneContexte() override { return nullptr; }
    InterfaceRovavo_MotResultat *CreeMotResultat(unsigned) override { return nullptr; }
    DonneesDefinitionsML *DonneDonneesDefinitions() override { return nullptr; }
    Marque DonneMarque(uint16_t) override { return {}; }
    int DonneLangue() override { return 1; }

protected:
    void CorpsConv() override {}
};

// Without the article base there is no word result to reach, and _MotResultat is expected to give
// null.
class SansOuvrage : public XMLConvertisseurDefinitionsML {
public:
    using XMLConvertisseurDefinitionsML::_MotResultat;
    ContextePerso *DonneContexte() override { return nullptr; }
    InterfaceRovavo_MotResultat *CreeMotResultat(unsigned) override { return nullptr; }
    DonneesDefinitionsML *DonneDonneesDefinitions() override { return nullptr; }
    Marque DonneMarque(uint16_t) override { return {}; }
    int DonneLangue() override { return 1; }
};

class DefsMotVide : public StructureDefsMotML {
public:
    void EcrisPropre(nbk::FluxSortie &) const override {}
    void LisPropre(nbk::FluxEntree &) override {}
};

// Counts through a reference, so the integer must outlive the object; the test declares it before
// the converters, which are therefore destroyed first.
struct Compteur : XMLConvertisseurDefinitionsPhonetique::Auxiliaire {
    explicit Compteur(int &detruits) : detruits(detruits) {}
    ~Compteur() override { ++detruits; }
    int &detruits;
};

} // namespace

TEST(XMLConvertisseurDefinitionsMLCopie, CopiesShareAndDuplicate)
{
    // Made-up addresses: the test compares them and never reads through them.
    auto *mot = reinterpret_cast<MotResultatImpl *>(0x10);
    auto *ir = reinterpret_cast<InterfaceRovavoImpl *>(0x20);
    auto *ml = reinterpret_cast<InterfaceRovavoML *>(0x30);
    auto source = std::make_unique<ConvertisseurConcret>(mot, ir, ml);
    EXPECT_EQ(source->structureMot, nullptr);
    EXPECT_FALSE(source->aTraductionsSignalees);
    auto partage = std::make_shared<DefsMotVide>();
    source->structureMot = partage;
    auto *niveau = reinterpret_cast<InterfaceRovavo_MotResultat *>(0x40);
    source->pileMots.push_back(niveau);
    XMLGenerateurOuvrageImpl::Marque m;
    m.texte = UniChaine(u"vx");
    source->marquesParCle.Ajoute({42, {m, m}});
    {
        auto copie = std::make_unique<ConvertisseurConcret>(*source);
        EXPECT_EQ(copie->_MotResultat(), mot);
        EXPECT_EQ(copie->_PreteInterfaceRovavo(), ir);
        EXPECT_EQ(copie->_PreteInterfaceRovavoML(), ml);
        // partage, the source and the copy each own one share: 1 + 1 + 1.
        EXPECT_EQ(partage.use_count(), 3);
        ASSERT_EQ(copie->marquesParCle.Taille(), 1u);
        EXPECT_EQ(copie->marquesParCle[0].second.size(), 2u);
        // Emptying the copy's lists must leave the source's entries in place, which shows that the
        // lists are duplicated while structureMot is shared.
        copie->marquesParCle.Vide();
        copie->pileMots.clear();
    }
    EXPECT_EQ(partage.use_count(), 2) << "destroying the copy releases only its share";
    EXPECT_EQ(source->structureMot, partage);
    ASSERT_EQ(source->pileMots.size(), 1u);
    EXPECT_EQ(source->pileMots.front(), niveau);
    EXPECT_EQ(source->marquesParCle[0].second.front().texte, UniChaine(u"vx"));

    XMLConvertisseurDefinitionsML &base = *source;
    XMLConvertisseurDefinitionsML const &meme = base;
    // An assignment that cleared its lists before copying would lose both entries here, since
    // source and target are one object.
    base = meme;
    EXPECT_EQ(source->pileMots.size(), 1u) << "assignment to itself keeps the lists";
    EXPECT_EQ(source->marquesParCle.Taille(), 1u);

    EXPECT_EQ(SansOuvrage()._MotResultat(), nullptr);
}

TEST(XMLConvertisseurDefinitionsPhonetiqueDeplacement, MovesTakeTheAuxiliaryAndRecords)
{
    int detruits = 0;
    XMLConvertisseurDefinitionsPhonetique a(nullptr, nullptr, nullptr, nullptr, std::make_unique<Compteur>(detruits));
    a.PretePhonetisations().Ajoute({});
    a.MetContientMorpho(true);
    XMLConvertisseurDefinitionsPhonetique b(std::move(a));
    EXPECT_EQ(a.PreteAuxiliaire(), nullptr);
    EXPECT_EQ(a.PretePhonetisations().Taille(), 0u);
    EXPECT_TRUE(b.ContientMorpho());
    EXPECT_EQ(b.PretePhonetisations().Taille(), 1u);

    XMLConvertisseurDefinitionsPhonetique c(nullptr, nullptr, nullptr, nullptr, std::make_unique<Compteur>(detruits));
    c = std::move(b);
    // The Compteur given to c at construction goes when b's is taken over; the one that began in a
    // now lives in c, so the count is 1 and not 2.
    EXPECT_EQ(detruits, 1) << "the target's former auxiliary object is destroyed";
    {
        XMLConvertisseurDefinitionsPhonetique vide = std::move(a);
    }
    EXPECT_EQ(detruits, 1) << "the moved-from object destroys nothing";
    EXPECT_NE(c.PreteAuxiliaire(), nullptr);
    EXPECT_EQ(c.PretePhonetisations().Taille(), 1u);
}
