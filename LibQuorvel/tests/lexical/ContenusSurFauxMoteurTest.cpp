// The XML contents on a fake lexical interface, for what the staged data
// cannot show: the variant content's engine codes, the multi-word page of an
// unknown word, and a loan given back on every way out. The fake is installed
// as the engine's interface factory, so the services borrow it from the pool
// as they would borrow the real one.

#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/lexical/Dictionnaires.h"
#include "LibQuorvel/lexical/ServicesLexicaux_p.h"
#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "LibQuorvel/tests/soutien/JournalGlog.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using namespace dictionnaires;
using soutienquorvel::JournalGlog;
using ::testing::_;
using ::testing::Return;

// A word whose format mask the test chooses (0x4: unknown to the dictionaries).
class MotFaux : public fixture::MotResultatNeutre {
public:
    explicit MotFaux(uint32_t masque) : masque(masque) {}
    uint32_t MasqueFormat() const override { return masque; }
    UniChaine ChaineMot() const override { return UniChaine(u"zorglub"); }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotFaux(*this); }
    uint32_t masque;
};

class RovavoFaux : public InterfaceRovavoImpl {
public:
    explicit RovavoFaux(ContextePerso const &contexte) : InterfaceRovavoImpl(contexte, nullptr) {}

    MOCK_METHOD(InterfaceRovavo_MotResultat *, MotResultatAvecFragmentEncoday, (UniChaine const &, UniChaine *, bool, bool),
                (override));
    MOCK_METHOD(ContenuCoocDefinitionTraduction, DonneContenuCoocDefinitionTraduction,
                (InterfaceRovavo_MotResultat *, int, OptionsXSL const &), (override));
    MOCK_METHOD(XMLGenerateurMultiMots *, DonneGenerateurMultiMots,
                (UniChaine const &, InterfaceRovavo_OptionRecherche, OptionsAffichage const &, unsigned,
                 OptionsAffichage const &, InterfaceRovavo_ContexteProgressionRechercheMultiMots *),
                (override));
    MOCK_METHOD(ResultatsChLex *, DonneChampLexical, (InterfaceRovavo_MotResultat *), (override));

    // Module operations the contents never reach.
    InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &, uint32_t,
                                                          nbk::ChaineN const &) override
    {
        return nullptr;
    }
    InterfaceRovavo *DonneInterfaceRovavoPourLangue(eLangue) override { return nullptr; }
    void DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &, std::set<UniChaine> &) override {}
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int, eLangue, bool, bool) override { return nullptr; }
    void PrepareMotResultat(InterfaceRovavo_MotResultat *) override {}
    UniChaine DonneChaineMotPourNoMot(int, eLangue) override { return UniChaine(); }
    UniChaine DonneChaineCategPourNoMot(int, eLangue, bool *) override { return UniChaine(); }
    int32_t DonneClasseMot(InterfaceRovavo_MotResultat const *) override { return 0; }
};

class ContenusSurFauxMoteur : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibereInterfacesRovavo();
        InterfaceRovavo::MetsFabriqueInstance([this](ContextePerso const &c) -> InterfaceRovavo * {
            auto *r = new RovavoFaux(c);
            ::testing::Mock::AllowLeak(r);
            configure(*r);
            return r;
        });
        avant = DonneCompteursBassinInterfacesRovavo();
        JournalGlog::Instance().Vide();
    }
    void TearDown() override
    {
        CompteursBassinInterfacesRovavo const apres = DonneCompteursBassinInterfacesRovavo();
        EXPECT_EQ(apres.emprunts - avant.emprunts, apres.retours - avant.retours);
        LibereInterfacesRovavo();
        InterfaceRovavo::MetsFabriqueInstance(nullptr);
    }

    std::function<void(RovavoFaux &)> configure = [](RovavoFaux &) {};
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    StTrace trace;
    CompteursBassinInterfacesRovavo avant;
};

TEST_F(ContenusSurFauxMoteur, LeContenuVariantSelonLeCodeDuMoteur)
{
    struct Cas {
        int32_t code;
        bool trouve;
        eTypeContenu type;
        bool information;
    };
    for (Cas const cas : {Cas{1, true, DefinitionsCooccurrence, true}, Cas{2, true, DefinitionsCooccurrence, true},
                          Cas{3, true, DefinitionOuTraductionCooccurrence, false},
                          Cas{0, false, DefinitionOuTraductionCooccurrence, false},
                          Cas{7, false, DefinitionOuTraductionCooccurrence, false}}) {
        SCOPED_TRACE(cas.code);
        LibereInterfacesRovavo();
        configure = [&](RovavoFaux &r) {
            ON_CALL(r, MotResultatAvecFragmentEncoday(_, _, _, _)).WillByDefault([](auto &&...) { return new MotFaux(0); });
            EXPECT_CALL(r, DonneContenuCoocDefinitionTraduction(_, 12, _))
                .WillOnce(Return(InterfaceRovavo::ContenuCoocDefinitionTraduction{cas.code, UniChaine(u"<x/>")}));
        };
        ContenuXMLVariant const v =
            DonneContenuXMLVariant(trace, contexte, DefinitionOuTraductionCooccurrence, UniChaine(u"FR:x"), DLocale(), 0,
                                   {{UniChaine(u"idCombi"), ValeurParametreContenu(12)}});
        EXPECT_EQ(v.trouve, cas.trouve);
        EXPECT_EQ(v.typeContenu, cas.type);
        EXPECT_EQ(v.xml.EstVide(), !cas.trouve);
        auto const info = v.informations.find(UniChaine(u"typeContenu"));
        ASSERT_EQ(info != v.informations.end(), cas.information);
        if (cas.information) {
            EXPECT_EQ(std::get<int>(info->second), 21);
        }
    }
}

TEST_F(ContenusSurFauxMoteur, UnMotInconnuDonneLaPageMultiMotsDeSesOuvragesSeulement)
{
    int pages = 0;
    int champs = 0;
    configure = [&](RovavoFaux &r) {
        ON_CALL(r, MotResultatAvecFragmentEncoday(_, _, _, _)).WillByDefault([](auto &&...) { return new MotFaux(0x4); });
        ON_CALL(r, DonneGenerateurMultiMots(_, _, _, _, _, _))
            .WillByDefault([&](UniChaine const &vedette, auto, InterfaceRovavoImpl::OptionsAffichage const &options,
                               unsigned masque, auto const &, auto) -> XMLGenerateurMultiMots * {
                ++pages;
                EXPECT_EQ(vedette, UniChaine(u"zorglub"));
                EXPECT_TRUE(options.Contient(UniChaine(u"kOptionMultiMotsPasDeCacheIntegree")));
                EXPECT_EQ(masque, 1u << 1);
                return nullptr;
            });
        ON_CALL(r, DonneChampLexical(_)).WillByDefault([&](auto) -> ResultatsChLex * {
            ++champs;
            return nullptr;
        });
    };
    for (eTypeContenu type : {Definitions, Synonymes, Antonymes, Conjugaison, Citations, Historique}) {
        SCOPED_TRACE(static_cast<int>(type));
        ContenuXML const c = DonneContenuXML(trace, contexte, type, UniChaine(u"FR:zorglub"), DLocale(), 0, {});
        ASSERT_EQ(c.informations.size(), 1u);
        EXPECT_TRUE(std::get<bool>(c.informations.at(UniChaine(u"estMotInconnu"))));
    }
    EXPECT_EQ(pages, 6);
    ContenuXML const champ = DonneContenuXML(trace, contexte, ChampLexical, UniChaine(u"FR:zorglub"), DLocale(), 0, {});
    EXPECT_TRUE(champ.informations.empty()) << "the lexical field has no multi-word page";
    EXPECT_EQ(champs, 1);
    EXPECT_EQ(pages, 6);
}

TEST_F(ContenusSurFauxMoteur, UnFragmentSansMotDonneUneLigneEtRienDAutre)
{
    configure = [](RovavoFaux &r) {
        ON_CALL(r, MotResultatAvecFragmentEncoday(_, _, _, _)).WillByDefault(Return(nullptr));
    };
    for (int type : {0, 3, 16, 27, 30, 99}) {
        SCOPED_TRACE(type);
        JournalGlog::Instance().Vide();
        ContenuXML const c =
            DonneContenuXML(trace, contexte, static_cast<eTypeContenu>(type), UniChaine(u"FR:?"), DLocale(), 0, {});
        EXPECT_TRUE(c.xml.EstVide());
        std::size_t avertissements = 0;
        std::size_t erreurs = 0;
        for (JournalGlog::Ligne const &l : JournalGlog::Instance().Lignes()) {
            avertissements += l.gravite == google::GLOG_WARNING;
            erreurs += l.gravite == google::GLOG_ERROR;
        }
        EXPECT_EQ(avertissements, 1u) << "the kind is checked after the word";
        EXPECT_EQ(erreurs, 0u);
    }
}

// Which service serves which kind: each kind asked of the XML, the tree and
// the variant services on a known word, with the line each refusal writes.
TEST_F(ContenusSurFauxMoteur, TableDesTypesParService)
{
    configure = [](RovavoFaux &r) {
        ON_CALL(r, MotResultatAvecFragmentEncoday(_, _, _, _)).WillByDefault([](auto &&...) { return new MotFaux(0); });
    };
    enum Famille { XML, Arbre, Recherche, Variant, Borne, Invalide, Hors };
    auto const famille = [](int t) {
        switch (t) {
        case 3: case 5: case 8: case 28: case 29: return Arbre;
        case 11: case 13: case 14: return Recherche;
        case 27: return Variant;
        case 30: return Borne;
        case 16: case 17: case 18: case 19: case 20: case 22: case 25: return Invalide;
        default: return t < 0 || t > 30 ? Hors : XML;
        }
    };
    auto const erreurs = [] {
        std::vector<std::string> e;
        for (JournalGlog::Ligne const &l : JournalGlog::Instance().Lignes())
            if (l.gravite == google::GLOG_ERROR)
                e.push_back(l.texte);
        return e;
    };
    auto const contient = [](std::vector<std::string> const &lignes, std::string const &texte) {
        return lignes.size() == 1 && lignes[0].find(texte) != std::string::npos;
    };
    for (int t = -1; t <= 31; ++t) {
        SCOPED_TRACE(t);
        Famille const f = famille(t);
        std::string const n = std::to_string(t);
        eTypeContenu const type = static_cast<eTypeContenu>(t);

        JournalGlog::Instance().Vide();
        (void)DonneContenuXML(trace, contexte, type, UniChaine(u"FR:x"), DLocale(), 0, {});
        std::vector<std::string> e = erreurs();
        switch (f) {
        case XML: case Hors: EXPECT_TRUE(e.empty()) << ::testing::PrintToString(e); break;
        case Arbre: EXPECT_TRUE(contient(e, "type de contenu arborescent: " + n)); break;
        case Recherche: EXPECT_TRUE(contient(e, "type de contenu résultats de recherche: " + n)); break;
        case Variant: EXPECT_TRUE(contient(e, "Il faut appeler plutôt DonneContenuXMLVariant.")); break;
        case Borne: EXPECT_TRUE(contient(e, "avec le type BorneSuperieure.")); break;
        case Invalide: EXPECT_TRUE(contient(e, "type de contenu invalide: " + n)); break;
        }

        JournalGlog::Instance().Vide();
        (void)DonneContenuArborescent(trace, contexte, type, UniChaine(u"FR:x"), DLocale(), 0, {});
        e = erreurs();
        switch (f) {
        case Arbre: case Hors: EXPECT_TRUE(e.empty()) << ::testing::PrintToString(e); break;
        case XML: case Variant: EXPECT_TRUE(contient(e, "type de contenu XML: " + n)); break;
        case Recherche: EXPECT_TRUE(contient(e, "type de contenu résultats de recherche: " + n)); break;
        case Borne: EXPECT_TRUE(contient(e, "avec le type de contenu BorneSuperieure.")); break;
        case Invalide: EXPECT_TRUE(contient(e, "type de contenu invalide: " + n)); break;
        }

        JournalGlog::Instance().Vide();
        ContenuXMLVariant const v = DonneContenuXMLVariant(trace, contexte, type, UniChaine(u"FR:x"), DLocale(), 0, {});
        EXPECT_FALSE(v.trouve);
        e = erreurs();
        if (t == 27) {
            EXPECT_TRUE(e.empty());
        } else {
            EXPECT_TRUE(contient(e, "ne peut pas varier selon les paramètres: " + n));
        }
    }
}

} // namespace
