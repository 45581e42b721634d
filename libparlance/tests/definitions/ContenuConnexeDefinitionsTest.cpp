// The related content of the definitions article that a shown page asks for
// through its links: the pronunciations in the other regions, the phonetic
// variants and the augmented column, and the links whose parameters are
// missing, unknown or damaged, which give nothing or an empty frame and never
// throw.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>

#include <list>
#include <memory>
#include <set>
#include <string>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/tests/definitions/OutilsArticleDefinitions.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"
#include "libparlance/tests/fixture/PhonetiqueFixture.h"

namespace {

using Impl = XMLGenerateurDefinitionsImpl;
using outils_definitions::ErreurXML;
using outils_definitions::S;

class GenerateurConnexe : public fixture::GenerateurDefinitionsFixture {
public:
    using GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
    // The fixture answers its own related content; these are the article's.
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *interface, ParametresLien const &parametres, bool ajax) override
    {
        return Impl::GenereXMLContenuConnexe(interface, parametres, ajax);
    }
    void GenereXMLListeMorphoLangue() override { GenereXMLMorphos(); }
};

class ContenuConnexe : public testing::Test {
protected:
    ContenuConnexe()
    {
        g.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, u"chat");
        g.utilitairePhonetique = &phonetique;
        g.AjouteDefinition().texte = u"Petit félin.";
        auto m = std::make_shared<Impl::Morphologie>(UniChaine(u"chat\"<x>"), &g.morphologie, 0, 0, 0);
        auto type = std::make_shared<DescripteurMorpho>();
        type->noType = 1;
        m->descripteur = type;
        Ajoute(*m, 0, u"Sa", u"chat");
        Ajoute(*m, 1, u"Sa", u"chat");
        Ajoute(*m, 2, u"SA", u"chat_qc");
        // The second phoneme of the Quebec pronunciation is the one that differs.
        m->variantesRegionales.phonetisationsParRegion[phonetique.DonneRegion(1)][0].coloriages[UniChaine(u"SA")][1] =
            Impl::ColoriagePhoneme{1};
        m->variantesRegionales.texteExemple = m->forme;
        m->aVariantesRegionales = true;
        g.morphologie.AjouteMorpho(m);
        g.ConsolideStruct();
        g.CalculeCardinalites();
    }
    void Ajoute(Impl::Morphologie &m, uint8_t noRegion, char16_t const *phon, char16_t const *audio)
    {
        dicophono::RegionPhonetique region;
        ASSERT_TRUE(phonetique.DonneRegionPourNo(noRegion, region));
        Impl::PhonetisationFlexion p;
        p.codeRegion = UniChaine(region.PreteIdentificateur());
        p.phonetique = phon;
        p.phonetiquesSyllabees.Ajoute(UniChaine(phon));
        p.nomFichierAudio = audio;
        m.phonetisations.Ajoute(p);
        m.variantesRegionales.phonetisationsParRegion[region].Ajoute(p);
    }
    std::string Lien(ParametresLien const &parametres, bool ajax = false)
    {
        UniChaine const xml = g.GenereXMLContenuConnexe(nullptr, parametres, ajax);
        EXPECT_EQ(ErreurXML(xml), "") << S(xml);
        return S(xml);
    }

    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    fixture::UtilitairePhonetiqueFixture phonetique{eLangue::Francais};
    GenerateurConnexe g{contexte, UniChaine(u"chat"), fixture::ArticleFixture()};
};

TEST_F(ContenuConnexe, PronunciationsInTheOtherRegions)
{
    std::string const xml = Lien({{"typeContenu", "prononciations"}, {"indexMorpho", "0"}});
    for (char const *attendu :
         {"<desactive_surveillance_clic_mot/><contenu_prononciations>",
          "<variantes_prononciation forme=\"chat&quot;&lt;x&gt;\">", "<variante lieu=\"France\"><liste_phonetique>",
          "<phonetique avec_lien_vers_phonetique=\"0\" nomFichierAudio=\"fr/chat.mp3\"><prononciation_chaine>"
          "<phon phon_maison=\"1\">Sa</phon></prononciation_chaine></phonetique>",
          "<variante lieu=\"Québec\">", "nomFichierAudio=\"qc/chat_qc.mp3\"", "<phon phon_maison=\"1\">S<hl>A</hl></phon>"})
        EXPECT_NE(xml.find(attendu), std::string::npos) << attendu << "\n" << xml;
    EXPECT_EQ(xml.find("defaut/"), std::string::npos) << "the default region is not listed";
    EXPECT_LT(xml.find("France"), xml.find("Québec"));
    EXPECT_NE(Lien({{"typeContenu", "prononciations"}, {"indexMorpho", "0"}}, true).find("chargement_ajax"),
              std::string::npos);
}

TEST_F(ContenuConnexe, PhoneticVariantsOfOneRegion)
{
    g.morphologie.morphos[0]->aVariantesRegionales = false;
    std::string xml = Lien({{"typeContenu", "variantesPhonetiques"}, {"indexMorpho", "0"}});
    EXPECT_EQ(xml.find("<variantes_phonetiques>"), std::string::npos) << "a form without variants: an empty frame";
    g.morphologie.morphos[0]->aVariantesDansRegion = true;
    xml = Lien({{"typeContenu", "variantesPhonetiques"}, {"indexMorpho", "0"}});
    EXPECT_NE(xml.find("<variante lieu=\"\"><liste_exemple_morpho>chat&quot;&lt;x&gt;</liste_exemple_morpho>"),
              std::string::npos)
        << xml;
    // One region only, without its place.
    EXPECT_EQ(xml.find("<variante><decoupage_syll"), xml.rfind("<variante><decoupage_syll")) << xml;
    EXPECT_NE(xml.find("<variante><decoupage_syll"), std::string::npos) << xml;
}

TEST_F(ContenuConnexe, AugmentedColumn)
{
    std::string const xml = Lien({{"typeContenu", "colonnePrecisionsAugmentee"}, {"estDecouverte", "0"}});
    EXPECT_NE(xml.find("<colonne_precision>"), std::string::npos) << xml;
    EXPECT_EQ(g.typeColonne, Impl::tcpColonneAugmentee);
    Lien({{"typeContenu", "colonnePrecisionsAugmentee"}, {"estDecouverte", "1"}});
    EXPECT_EQ(g.typeColonne, Impl::tcpColonneAugmenteeDecouvertes);
}

// The bubble of a sense: the senses the link lists, the empty pieces of the
// list skipped (a trailing comma must not name sense 0).
TEST_F(ContenuConnexe, SenseBubble)
{
    g.definitions.front()->idSens = 3;
    Impl::Niveau &zero = g.AjouteDefinition();
    zero.texte = u"Sens zéro.";
    zero.idSens = 0;
    Impl::Niveau &sept = g.AjouteDefinition();
    sept.texte = u"Sens sept.";
    sept.idSens = 7;
    g.CalculeCardinalites();
    std::string const xml = Lien({{"typeContenu", "definitionSens"}, {"fragment", ""}, {"sensSurlignes", "3,,7,"}});
    EXPECT_NE(xml.find("type_contenu=\"definitionSens\""), std::string::npos) << xml;
    std::set<Impl::PositionSurlignementDef> const attendues = {{3, -1, 3, false}, {3, -1, 7, false}};
    EXPECT_EQ(g.PretePositionsASurligner(), attendues);
    // Damaged lists name no sense rather than sense 0.
    for (char const *liste : {",", "", "-1", "x,", "99999999999"}) {
        Lien({{"typeContenu", "definitionSens"}, {"fragment", ""}, {"sensSurlignes", liste}});
        EXPECT_TRUE(g.PretePositionsASurligner().empty()) << liste;
    }
    Lien({{"typeContenu", "defsOuLocsSurlignees"}, {"fragment", ""}, {"motsSurlignes", ""}, {"defsSurlignees", "2,"}});
    EXPECT_EQ(g.PretePositionsASurligner(), (std::set<Impl::PositionSurlignementDef>{{1, -1, 2, false}}));
}

// The augmented column of a locution: its own article's column, or the block
// of precisions of its text; an absent section kind is not added.
TEST_F(ContenuConnexe, AugmentedLocution)
{
    Impl::Locution &l = g.AjouteLocution();
    l.niveau->titre = u"chat perché";
    auto propre = std::make_unique<GenerateurConnexe>(contexte, UniChaine(u"chat perché"), fixture::ArticleFixture());
    propre->PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, u"chat perché");
    propre->AjouteDefinition().texte = u"Jeu d'enfants.";
    propre->listesNotes[1].push_back({UniChaine(u"Une note du jeu."), {}});
    propre->ConsolideStruct();
    propre->CalculeCardinalites();
    GenerateurConnexe *article = propre.get();
    l.generateurs.push_back(std::move(propre));
    g.CalculeCardinalites();
    std::string xml = Lien({{"typeContenu", "locutionAugmentee"}, {"indexLoc", "0"}, {"positionLoc", "0"},
                            {"typeSection", "0"}, {"estDecouverte", "1"}});
    EXPECT_NE(xml.find("Une note du jeu."), std::string::npos) << xml;
    EXPECT_EQ(article->typeColonne, Impl::tcpLocutionAugmenteeDecouvertes);
    struct Cas {
        char const *index, *position, *section;
    };
    // A position, index or kind that names no generator: the block of
    // precisions of the locution's text (its links), never the generator's.
    for (Cas const &c : {Cas{"0", "1", "0"}, Cas{"5", "0", "0"}, Cas{"-1", "0", "0"}, Cas{"0", "0", "3"},
                         Cas{"0", "0", "-4"}, Cas{"0", "x", "0"}}) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.position << " " << c.section);
        xml = Lien({{"typeContenu", "locutionAugmentee"}, {"indexLoc", c.index}, {"positionLoc", c.position},
                    {"typeSection", c.section}, {"estDecouverte", "0"}});
        EXPECT_EQ(xml.find("Une note du jeu."), std::string::npos) << xml;
        EXPECT_NE(xml.find("<colonne_precision>"), std::string::npos) << xml;
    }
    EXPECT_EQ(g.sections.DonneValeur(3), nullptr) << "a section kind the link names is not added";
    // A missing parameter gives nothing.
    EXPECT_EQ(Lien({{"typeContenu", "locutionAugmentee"}, {"indexLoc", "0"}, {"positionLoc", "0"},
                    {"estDecouverte", "0"}}),
              "");
}

TEST_F(ContenuConnexe, FrequencyLiaisonAndTheSecondaryPanel)
{
    EXPECT_EQ(Lien({{"typeContenu", "infoLiaison"}}), "");
    g.aFrequence = true;
    g.frequenceIndice = 4;
    g.frequenceEtiquette = u"fréquent <&>";
    Lien({{"typeContenu", "prononciations"}, {"indexMorpho", "0"}});
    std::string xml = Lien({{"typeContenu", "infoFrequence"}});
    EXPECT_NE(xml.find("<info_frequence><frequence indice=\"4\" etiquette=\"fréquent &lt;&amp;&gt;\">"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("prononciations"), std::string::npos) << "only the frequency's container";
    xml = Lien({{"typeContenu", "definitionsLocutionsSecondaires"}, {"fragmentASurlignay", ""}});
    EXPECT_NE(xml.find("Petit félin."), std::string::npos) << xml;
    EXPECT_EQ(Lien({{"typeContenu", "definitionsLocutionsSecondaires"}}), "");
    // The full documents are not related content.
    EXPECT_EQ(Lien({{"typeContenu", "definitionsDico"}}), "");
    ParametresLien action{{"nomAction", "maj"}};
    EXPECT_EQ(S(g.Impl::GenereJavaScriptMiseAJourDynamique(nullptr, nullptr, action)), "");
}

TEST_F(ContenuConnexe, DefinitionsOfSeveralWords)
{
    std::list<std::unique_ptr<Impl>> generateurs;
    EXPECT_EQ(S(Impl::DonneXMLDefinitionsMultiples(generateurs)), "");
    for (char16_t const *mot : {u"chat", u"chien"}) {
        auto h = std::make_unique<GenerateurConnexe>(contexte, UniChaine(mot), fixture::ArticleFixture());
        h->PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, mot);
        h->AjouteDefinition().texte = UniChaine(mot) + UniChaine(u", un animal.");
        h->ConsolideStruct();
        h->CalculeCardinalites();
        generateurs.push_back(std::move(h));
    }
    std::string const xml = S(Impl::DonneXMLDefinitionsMultiples(generateurs));
    EXPECT_EQ(ErreurXML(UniChaine(QString::fromStdString(xml).toStdU16String())), "") << xml;
    std::size_t const premier = xml.find("type_contenu=\"definitionsMultiples\"");
    ASSERT_NE(premier, std::string::npos) << xml;
    EXPECT_NE(xml.find("type_contenu=\"definitionsMultiples\"", premier + 1), std::string::npos) << xml;
    EXPECT_LT(xml.find("chat, un animal."), xml.find("chien, un animal."));
}

TEST_F(ContenuConnexe, DamagedLinksGiveNothingOrAnEmptyFrame)
{
    struct Cas {
        ParametresLien lien;
        bool cadre; // an empty frame, else nothing
    };
    Cas const cas[] = {
        {{}, false},
        {{{"typeContenu", "inconnu"}, {"indexMorpho", "0"}}, false},
        {{{"typeContenu", "prononciations"}}, false},
        {{{"typeContenu", "variantesPhonetiques"}, {"indexmorpho", "0"}}, false},
        {{{"typeContenu", "prononciations"}, {"indexMorpho", "1"}}, true},
        {{{"typeContenu", "prononciations"}, {"indexMorpho", "-1"}}, true},
        {{{"typeContenu", "prononciations"}, {"indexMorpho", "99999999999999999999"}}, true},
        {{{"typeContenu", "prononciations"}, {"indexMorpho", "4294967296"}}, true},
        {{{"typeContenu", "prononciations"}, {"indexMorpho", "0x1"}}, true},
        {{{"typeContenu", "prononciations"}, {"indexMorpho", ""}}, true},
        {{{"typeContenu", "variantesPhonetiques"}, {"indexMorpho", "2147483647"}}, true},
        {{{"typeContenu", "colonnePrecisionsAugmentee"}}, false},
        {{{"typeContenu", "variantesFlexionnelles"}, {"typeFlexion", "1"}}, false}, // the language's
        {{{"typeContenu", "definitionSens"}, {"fragment", "x"}}, false},
        {{{"typeContenu", "defsOuLocsSurlignees"}, {"fragment", ""}, {"defsSurlignees", "1"}}, false},
        {{{"typeContenu", "locutionAugmentee"}, {"indexLoc", "99999999999999"}, {"positionLoc", "0"},
          {"typeSection", "0"}, {"estDecouverte", "0"}}, true},
        {{{"typeContenu", "locutionAugmentee"}, {"indexLoc", ""}, {"positionLoc", "-"}, {"typeSection", "\xff"},
          {"estDecouverte", "\x80"}}, true},
        {{{"typeContenu", "definitionSens"}, {"fragment", "%%%\xc3"}, {"sensSurlignes", "\xe2\x82"}}, true},
        {{{"typeContenu", "\xc3"}}, false},
    };
    for (Cas const &c : cas) {
        std::string xml;
        ASSERT_NO_THROW(xml = Lien(c.lien));
        if (c.cadre) {
            EXPECT_NE(xml.find("<contenant"), std::string::npos) << xml;
            EXPECT_EQ(xml.find("<variante"), std::string::npos) << xml;
        } else {
            EXPECT_EQ(xml, "");
        }
    }
}

} // namespace
