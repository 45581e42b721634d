// The members of the multilingual article converters: what a copy of the base
// converter keeps, and the small queries of the synonyms converter.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ConvertisseurSynonymesNeutre.h"

namespace {

// Checks the members of the multilingual converters without a lexicon: the words and interfaces
// are made-up addresses that the tests compare and never follow. Two thin subclasses open the way
// in, one giving the base converter an empty body, the other republishing protected members of the
// synonyms converter. The base tests copy and assign converters, then compare the pointers and
// call the callback. The synonyms tests start from a fresh converter, fill and empty its see-also
// set, then hand it a generator whose options decide the marks and whose destruction is counted.
auto *const kMot = reinterpret_cast<MotResultatImpl *>(0x10);
auto *const kInterface = reinterpret_cast<InterfaceRovavoImpl *>(0x20);
auto *const kInterfaceML = reinterpret_cast<InterfaceRovavoML *>(0x30);

// A synonyms generator whose article operations write nothing and whose
// destruction is counted.
class SynonymesCompte : public XMLGenerateurSynonymesImpl {
public:
    // The counter is held by reference, so it must outlive whatever object ends up owning this
    // generator.
    SynonymesCompte(ContextePerso const &contexte, nbk::TableTriee<UniChaine, UniChaine> const &options, int &detruits)
        : XMLGenerateurSynonymesImpl(contexte, nbk::TriChaineNLocale::kfr_CA, options, false, false),
          detruits(detruits)
    {
    }
    // It overrides a virtual destructor, so the count also rises when the object is deleted
    // through a pointer to a base class.
    ~SynonymesCompte() override { ++detruits; }
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override
    {
        return UniChaine();
    }
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &, bool) override { return UniChaine(); }
    UniChaine DonneXMLPartiel(XMLGenerateurGenerique::eTypeContenu) override { return UniChaine(); }

    int &detruits;
};

// Reaches the protected queries.
class ConvertisseurSynonymes : public fixture::ConvertisseurSynonymesNeutre {
public:
    using fixture::ConvertisseurSynonymesNeutre::ConvertisseurSynonymesNeutre;
    using XMLConvertisseurSynonymesML::AfficheMarquesNeutreSlmt;
    using XMLConvertisseurSynonymesML::EstEnTraitementVoirAussi;
    using XMLConvertisseurSynonymesML::MetsGenerateurSynonymes;
    using XMLConvertisseurSynonymesML::PreteVoirAussiEnCours;
    using XMLConvertisseurSynonymesML::pileTypes;
    using XMLConvertisseurSynonymesML::sensCourant;

};

// The base converter alone, with an empty body.
class ConvertisseurOuvrage : public XMLConvertisseurOuvrageML {
public:
    using XMLConvertisseurOuvrageML::XMLConvertisseurOuvrageML;

protected:
    void CorpsConv() override {}
};

} // namespace

TEST(XMLConvertisseurOuvrageMLCopie, CopiesKeepThePointersAndTheCallback)
{
    MotResultatImpl *mot = kMot;
    ConvertisseurOuvrage source(&mot, kInterface, kInterfaceML);
    // The constructor received the address of this pointer. Clearing it afterwards tells a
    // converter that read the word at once from one that kept the address and would now answer
    // null.
    mot = nullptr;
    EXPECT_EQ(source.PreteMotResultat(), kMot) << "the word held at construction, not the caller's pointer";
    EXPECT_EQ(source.PreteGenerateur(), nullptr);
    int appels = 0;
    // The callable refers to the local counter, so a copy of it still raises the same one: one
    // call through each converter gives 2.
    source.MetsRappel([&appels] { ++appels; });

    ConvertisseurOuvrage copie(source);
    EXPECT_EQ(copie.PreteMotResultat(), kMot);
    EXPECT_EQ(copie.PreteInterfaceRovavo(), kInterface);
    EXPECT_EQ(copie.PreteInterfaceRovavoML(), kInterfaceML);
    // Fatal on failure, because the next line calls the callback.
    ASSERT_TRUE(copie.DonneRappel());
    copie.DonneRappel()();
    source.DonneRappel()();
    EXPECT_EQ(appels, 2) << "both callbacks reach the same callable";

    // The address of the word pointer may itself be null; the converter then holds a null word.
    ConvertisseurOuvrage vide(nullptr, nullptr, nullptr);
    EXPECT_EQ(vide.PreteMotResultat(), nullptr);
    ConvertisseurOuvrage copieVide(vide);
    EXPECT_FALSE(copieVide.DonneRappel()) << "an empty callback copies as empty";

    // Here the target already holds a word, an interface and a callback, so the assignment must
    // erase them and not merely fill gaps.
    copie = vide;
    EXPECT_EQ(copie.PreteMotResultat(), nullptr);
    EXPECT_EQ(copie.PreteInterfaceRovavo(), nullptr);
    EXPECT_FALSE(copie.DonneRappel()) << "assignment replaces the callback too";
    vide = source;
    EXPECT_TRUE(vide.DonneRappel());
    EXPECT_EQ(vide.PreteInterfaceRovavoML(), kInterfaceML);
}

TEST(XMLConvertisseurSynonymesMLMembres, ConstructionAndTheBaseConverter)
{
    MotResultatImpl *mot = kMot;
    ConvertisseurSynonymes c(&mot, kInterface, kInterfaceML);
    EXPECT_EQ(c._MotResultat(), kMot);
    EXPECT_EQ(c._PreteInterfaceRovavo(), kInterface);
    EXPECT_EQ(c.sensCourant, -1);
    // Emptiness and capacity are separate matters: the stack has no entry yet but already has room
    // for 16.
    EXPECT_TRUE(c.pileTypes.EstVide());
    EXPECT_EQ(c.pileTypes.Capacite(), 16u);
    EXPECT_FALSE(c.AfficheMarquesNeutreSlmt()) << "no generator yet: every mark";

    ConvertisseurSynonymes parDefaut;
    EXPECT_EQ(parDefaut._MotResultat(), nullptr);
    EXPECT_EQ(parDefaut._PreteInterfaceRovavo(), nullptr);
}

TEST(XMLConvertisseurSynonymesMLMembres, SeeAlsoInProgressWhileTheSecondSetHoldsEntries)
{
    ConvertisseurSynonymes c;
    EXPECT_FALSE(c.EstEnTraitementVoirAussi());
    // The set lent is the converter's own, and the query follows its content: one entry turns the
    // answer to true, removing that entry turns it back to false.
    c.PreteVoirAussiEnCours().Insere(7);
    EXPECT_TRUE(c.EstEnTraitementVoirAussi());
    c.PreteVoirAussiEnCours().Enleve(7);
    EXPECT_FALSE(c.EstEnTraitementVoirAussi());
}

TEST(XMLConvertisseurSynonymesMLMembres, NeutralMarksOnlyWhenTheOptionSaysSo)
{
    struct Cas {
        char16_t const *valeur; // null: the option is absent
        bool attendu;
    };
    // The comparison is exact and case matters: NeutreSeulement gives true, while neutreseulement,
    // Toute and an absent option give false.
    Cas const cas[] = {{nullptr, false}, {u"Toute", false}, {u"NeutreSeulement", true}, {u"neutreseulement", false},
                       {u"", false}};
    testing::NiceMock<fixture::ContextePersoFake> contexte;
    for (Cas const &c : cas) {
        nbk::TableTriee<UniChaine, UniChaine> options;
        if (c.valeur)
            options.Insere(kOptionAffichageSynsMarque, UniChaine(c.valeur));
        // Declared outside the inner block so that it can be read once the converter has been
        // destroyed.
        int detruits = 0;
        {
            ConvertisseurSynonymes convertisseur;
            auto generateur = std::make_unique<SynonymesCompte>(contexte, options, detruits);
            // The address is taken before the move, which leaves the unique_ptr null.
            XMLGenerateurOuvrageImpl *attendu = generateur.get();
            convertisseur.MetsGenerateurSynonymes(std::move(generateur));
            EXPECT_EQ(convertisseur.PreteGenerateur(), attendu);
            EXPECT_EQ(convertisseur.AfficheMarquesNeutreSlmt(), c.attendu)
                << (c.valeur ? QString::fromStdU16String(c.valeur).toStdString() : "absent");
            // Still zero while the converter lives; the block's end must bring it to exactly 1,
            // and a generator left undeleted would leave it at 0.
            EXPECT_EQ(detruits, 0);
        }
        EXPECT_EQ(detruits, 1) << "the converter deletes the generator it owns";
    }
}
