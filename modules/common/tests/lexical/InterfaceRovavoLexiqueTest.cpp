// The modules' lexical interface and word information on real words of the
// staged lexicons: the word results of a look-up through the engine (spelling,
// lemma, category, inflections, region), the word found again by its number,
// and the word result a word's information leads to.

#include <algorithm>
#include <list>
#include <memory>
#include <string>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/engine/Tas.h"
#include "libparlance/text/IdentificateurMotUniversel.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/types/IdMot.h"
#include "modules/common/lexical/InfoMotLexique.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"
#include "modules/common/module/ModuleLangue.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

namespace {

using lexique::Categorie;
using lexique::Region;
namespace traits = lexique::traits;

UniChemin LexiqueStage(eLangue langue)
{
    QString const stage = qEnvironmentVariable("QUORVEL_STAGE_DIR");
    return UniChemin(stage + (langue == eLangue::Francais ? "/LingFR/lexique.fr.qlx" : "/LingEN/lexique.en.qlx"));
}

// Both staged lexicons, opened once for the program, each searched through a
// context's manager as the engine does.
class InterfaceLexique : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (eLangue langue : {eLangue::Francais, eLangue::Anglais})
            Recherche(langue) = std::make_shared<recherche::RechercheDicoLexique>(LexiqueStage(langue), langue);
    }
    static void TearDownTestSuite()
    {
        Recherche(eLangue::Francais).reset();
        Recherche(eLangue::Anglais).reset();
    }
    static std::shared_ptr<recherche::RechercheDicoLexique> &Recherche(eLangue langue)
    {
        static std::shared_ptr<recherche::RechercheDicoLexique> fr, en;
        return langue == eLangue::Francais ? fr : en;
    }

    InterfaceLexique()
    {
        contexte.gestionnaire.Ajoute(Recherche(eLangue::Francais));
        contexte.gestionnaire.Ajoute(Recherche(eLangue::Anglais));
    }

    ::testing::NiceMock<fixture::ContextePersoLexique> contexte;
};

struct CasMot {
    char const *nom;
    eLangue langue;
    char16_t const *texte;
    char16_t const *lemme;
    Categorie categorie;
    uint32_t trait; // one feature the reading carries (0: none asked)
    Region region;
};

// The inflection number of one feature bit.
uint8_t NoFlexion(uint32_t trait)
{
    return static_cast<uint8_t>(std::countr_zero(trait) + 1);
}

class MotsReels : public InterfaceLexique, public ::testing::WithParamInterface<CasMot> {};

TEST_P(MotsReels, ResultatEtInformationDuMot)
{
    CasMot const &cas = GetParam();
    modules::InterfaceRovavoLexique interface(contexte, nullptr, cas.langue);
    std::list<InterfaceRovavo_MotResultat *> trouves;
    interface.DonneListeMotsSansRecuperation(UniChaine(cas.texte), trouves, false, true, true, false, true,
                                             1u << static_cast<unsigned>(cas.langue));
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> resultats;
    for (InterfaceRovavo_MotResultat *m : trouves)
        resultats.emplace_back(m);
    ASSERT_FALSE(resultats.empty());

    // The reading asked for among the results.
    auto const lu = std::find_if(resultats.begin(), resultats.end(), [&cas](auto const &m) {
        auto const *r = dynamic_cast<modules::MotResultatLexique const *>(m.get());
        return r != nullptr && r->Categorie() == cas.categorie && r->FormeCanonique() == UniChaine(cas.lemme) &&
               (cas.trait == 0 || (r->Traits() & cas.trait) != 0);
    });
    ASSERT_NE(lu, resultats.end()) << "no reading " << lexique::JetonCategorie(cas.categorie) << " of the lemma";
    auto const &mot = static_cast<modules::MotResultatLexique const &>(**lu);
    EXPECT_EQ(mot.ChaineMot(), UniChaine(cas.texte));
    EXPECT_EQ(mot.DonneLangue(), cas.langue);
    EXPECT_EQ(mot.IdentDico(), modules::InfoMotLexique::IdentDico(cas.langue));
    EXPECT_EQ(mot.Region(), cas.region);
    EXPECT_EQ(mot.ChaineCateg(), UniChaine(std::string(lexique::JetonCategorie(cas.categorie)), UniChaine::kCodageUTF8));
    EXPECT_EQ(mot.EstEntree(), std::u16string_view(cas.texte) == std::u16string_view(cas.lemme));
    EXPECT_EQ(mot.EstNomPropre(), cas.categorie == Categorie::NomPropre);
    EXPECT_TRUE(mot.EstAffichayEnEntreeAuxDicos());
    EXPECT_FALSE(mot.VientDeDicoPerso());
    EXPECT_GT(mot.NoMot(), 0);
    if (cas.trait != 0) {
        auto const &nos = mot.NosFlexions();
        EXPECT_NE(std::find(nos.begin(), nos.end(), NoFlexion(cas.trait)), nos.end());
        EXPECT_EQ(interface.DonneChaineFlexionModule(contexte, NoFlexion(cas.trait), 0, eTypForme{}),
                  nbk::ChaineN(UniChaine(lexique::ChampTraits(cas.trait), UniChaine::kCodageUTF8)));
    }

    // The word number names the dictionary entry: found again by it, the word
    // is the entry's own form, of the same category and number.
    EXPECT_EQ(mot.NoMotRepresentant(), mot.NoMot());
    std::unique_ptr<InterfaceRovavo_MotResultat> const parNo(
        interface.DonneMotResultatPourNoMot(mot.NoMot(), cas.langue, false, false));
    ASSERT_NE(parNo, nullptr);
    EXPECT_EQ(parNo->ChaineMot(), UniChaine(std::u16string_view(cas.lemme)));
    EXPECT_EQ(parNo->NoMot(), mot.NoMot());
    EXPECT_EQ(parNo->ChaineCateg(), mot.ChaineCateg());
    EXPECT_EQ(interface.DonneChaineMotPourNoMot(mot.NoMot(), cas.langue), UniChaine(std::u16string_view(cas.lemme)));

    // The word information of that reading, copied into an arena, leads back to
    // the word through the engine's look-up.
    auto const *forme = dynamic_cast<recherche::FormeDicoLexique const *>(mot.InfoFormeDico().get());
    ASSERT_NE(forme, nullptr);
    modules::InfoMotLexique const info(cas.langue, *forme);
    Tas tas(4096, 4096);
    InfoMotImpl const *copie = info.Clone(&tas);
    ASSERT_NE(copie, nullptr);
    EXPECT_TRUE(copie->EstEgal(info));
    EXPECT_TRUE(info.EstEgal(*copie));
    IdMot id;
    copie->DonneIdentDicoEtNoMot(id, false);
    EXPECT_EQ(id, IdMot(modules::InfoMotLexique::IdentDico(cas.langue), mot.NoMot()));
    EXPECT_EQ(info.Categorie(), cas.categorie);
    EXPECT_EQ(info.Region(), cas.region);
    EXPECT_EQ(info.NoLemme(), forme->NoLemme());
    std::unique_ptr<InterfaceRovavo_MotResultat> const retrouve(
        copie->DonneMotResultat(&interface, UniChaine(cas.texte), false, false, false, false));
    ASSERT_NE(retrouve, nullptr);
    EXPECT_EQ(retrouve->ChaineMot(), mot.ChaineMot());
    EXPECT_EQ(retrouve->NoMot(), mot.NoMot());

    // A word of the lexicon may be silenced, and its encoded fragment leads
    // back to the same form: spelling, entry, category, inflections.
    EXPECT_TRUE(info.EstTaisable(contexte));
    EXPECT_TRUE(copie->EstTaisable(contexte));
    for (bool drapeau : {false, true}) {
        UniChaine const fragment = mot.DonneFragmentEncoday(drapeau);
        ASSERT_TRUE(IdentificateurMotUniversel::EstFragmentUniversel(fragment));
        std::unique_ptr<InterfaceRovavo_MotResultat> const rebati(
            interface.MotResultatAvecFragmentEncoday(fragment, nullptr, drapeau, false));
        ASSERT_NE(rebati, nullptr);
        EXPECT_EQ(rebati->ChaineMot(), mot.ChaineMot());
        EXPECT_EQ(rebati->NoMot(), mot.NoMot());
        EXPECT_EQ(rebati->NoCateg(), mot.NoCateg());
        EXPECT_EQ(rebati->ChaineCateg(), mot.ChaineCateg());
        EXPECT_EQ(rebati->DonneLangue(), cas.langue);
        EXPECT_EQ(rebati->FormeCanonique(), mot.FormeCanonique());
        EXPECT_EQ(rebati->DonneFragmentEncoday(drapeau), fragment);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lexiques, MotsReels,
    ::testing::Values(
        CasMot{"ChevauxPluriel", eLangue::Francais, u"chevaux", u"cheval", Categorie::Nom, traits::kPluriel,
               Region::Partout},
        CasMot{"BelleFeminin", eLangue::Francais, u"belle", u"beau", Categorie::Adjectif, traits::kFeminin,
               Region::Partout},
        CasMot{"VontIndicatif", eLangue::Francais, u"vont", u"aller", Categorie::Verbe, traits::kIndicatifPresent,
               Region::Partout},
        CasMot{"MaisonEntree", eLangue::Francais, u"maison", u"maison", Categorie::Nom, traits::kSingulier,
               Region::Partout},
        CasMot{"ChildrenPluriel", eLangue::Anglais, u"children", u"child", Categorie::Nom, traits::kPluriel,
               Region::Partout},
        CasMot{"WentPreterit", eLangue::Anglais, u"went", u"go", Categorie::Verbe, traits::kPasseSimple,
               Region::Partout},
        CasMot{"ColourBritannique", eLangue::Anglais, u"colour", u"colour", Categorie::Nom, 0, Region::GB},
        CasMot{"ColorAmericain", eLangue::Anglais, u"color", u"color", Categorie::Nom, 0, Region::US}),
    [](::testing::TestParamInfo<CasMot> const &info) { return std::string(info.param.nom); });

TEST_F(InterfaceLexique, LesAutresLanguesEtLesNumerosSansMot)
{
    modules::InterfaceRovavoLexique interface(contexte, nullptr, eLangue::Francais);
    EXPECT_EQ(interface.DonneInterfaceRovavoPourLangue(eLangue::Francais), &interface);
    // Without a multilingual owner, no other language.
    EXPECT_EQ(interface.DonneInterfaceRovavoPourLangue(eLangue::Anglais), nullptr);
    EXPECT_EQ(interface.DonneMotResultatPourNoMot(1, eLangue::Anglais, false, false), nullptr);
    for (int no : {0, -1, 2000000000}) {
        SCOPED_TRACE(no);
        EXPECT_EQ(interface.DonneMotResultatPourNoMot(no, eLangue::Francais, false, false), nullptr);
        EXPECT_TRUE(interface.DonneChaineMotPourNoMot(no, eLangue::Francais).EstVide());
        bool masculin = false;
        EXPECT_TRUE(interface.DonneChaineCategPourNoMot(no, eLangue::Francais, &masculin).EstVide());
        EXPECT_TRUE(masculin);
    }
    // Inflection numbers outside the lexicon's features have no name.
    for (uint16_t flexion : {0, 24, 33, 255})
        EXPECT_TRUE(interface.DonneChaineFlexionModule(contexte, flexion, 0, eTypForme{}).EstVide()) << flexion;
    // The last feature: the first person written only before an inverted "je".
    EXPECT_EQ(interface.DonneChaineFlexionModule(contexte, 23, 0, eTypForme{}), nbk::ChaineN(u"invje"));
    EXPECT_EQ(interface.DonneClasseMot(nullptr), 3);
    // A null form gives no word result.
    EXPECT_EQ(interface.CreeMotResultatPourForme(nullptr, 0, nbk::kChaineNNulle), nullptr);
}

// Fragments are stored outside (the profile, links, pages): a damaged,
// truncated or foreign one gives no word, never another word.
TEST_F(InterfaceLexique, UnFragmentAbimeNeDonneAucunMot)
{
    modules::InterfaceRovavoLexique francais(contexte, nullptr, eLangue::Francais);
    modules::InterfaceRovavoLexique anglais(contexte, nullptr, eLangue::Anglais);
    std::list<InterfaceRovavo_MotResultat *> trouves;
    francais.DonneListeMotsSansRecuperation(UniChaine(u"maison"), trouves, false, true, true, false, true,
                                            1u << static_cast<unsigned>(eLangue::Francais));
    ASSERT_FALSE(trouves.empty());
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison(trouves.front());
    trouves.pop_front();
    for (InterfaceRovavo_MotResultat *m : trouves)
        delete m;
    ASSERT_NE(maison, nullptr);
    UniChaine const fragment = maison->DonneFragmentEncoday(true);
    ASSERT_FALSE(fragment.EstVide());
    std::u16string const texte = fragment.Texte();
    auto const rebati = [](modules::InterfaceRovavoLexique &interface, std::u16string const &t) {
        return std::unique_ptr<InterfaceRovavo_MotResultat>(
            interface.MotResultatAvecFragmentEncoday(UniChaine(t), nullptr, true, false));
    };
    EXPECT_NE(rebati(francais, texte), nullptr);
    // Another language's interface does not read a French word.
    EXPECT_EQ(rebati(anglais, texte), nullptr);
    std::u16string change = texte;
    change[texte.size() / 2] = change[texte.size() / 2] == u'A' ? u'B' : u'A';
    std::u16string somme = texte;
    somme.back() = somme.back() == u'0' ? u'1' : u'0';
    for (std::u16string const &abime :
         {texte.substr(0, texte.size() / 2), texte.substr(0, texte.size() - 1), change, somme, std::u16string(u"FRU"),
          std::u16string(), std::u16string(u"FR"), texte + u"x"}) {
        SCOPED_TRACE(QString::fromStdU16String(abime).toStdString());
        EXPECT_EQ(rebati(francais, abime), nullptr);
    }
    // An identifier of the lexicon whose entry does not exist finds nothing.
    IdentificateurMotUniversel const absent(eLangue::Francais, modules::InfoMotLexique::IdentDico(eLangue::Francais),
                                            2000000000u, 0, UniChaine(), UniChaine(u"maison"), UniChaine(),
                                            UniChaine(), UniChaine(), 0, 0, {});
    EXPECT_EQ(rebati(francais, absent.FragmentEncoday().Texte()), nullptr);
    // A word of another dictionary has no fragment of the lexicon.
    EXPECT_TRUE(modules::MotResultatLexique(maison->InfoFormeDico(), 0, eLangue::Anglais)
                    .DonneFragmentEncoday(true)
                    .EstVide());
}

TEST_F(InterfaceLexique, UnTexteInconnuNeDonneRien)
{
    modules::InterfaceRovavoLexique interface(contexte, nullptr, eLangue::Anglais);
    std::list<InterfaceRovavo_MotResultat *> trouves;
    interface.DonneListeMotsSansRecuperation(UniChaine(u"xqzwvt"), trouves, false, true, true, false, true,
                                             1u << static_cast<unsigned>(eLangue::Anglais));
    EXPECT_TRUE(trouves.empty());
    for (InterfaceRovavo_MotResultat *m : trouves)
        delete m;
}

} // namespace

namespace {

// The history hooks of the interface, open to the test.
class InterfaceHistorique : public modules::InterfaceRovavoLexique {
public:
    using modules::InterfaceRovavoLexique::InterfaceRovavoLexique;
    using modules::InterfaceRovavoLexique::EstMotHistoriqueAdmis;
};

} // namespace

// No history data is installed: a module whose folder holds no historical
// dictionary, or a damaged one, does not offer the work; the families' word
// check admits the words the lexicon knows.
TEST_F(InterfaceLexique, LHistoriqueSansDictionnaireHistoriqueNEstPasOffert)
{
    QTemporaryDir vide;
    QTemporaryDir abime;
    ASSERT_TRUE(vide.isValid() && abime.isValid());
    {
        QFile f(abime.filePath("Merlace.05.psi"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pas un dictionnaire historique");
    }
    for (QTemporaryDir const *dossier : {&vide, &abime}) {
        modules::ModuleLangue module(eLangue::Francais, UniChemin(dossier->path()));
        InterfaceHistorique interface(contexte, nullptr, eLangue::Francais, &module);
        std::unique_ptr<InterfaceRovavo_MotResultat> mot;
        for (int no = 1; no < 100 && !mot; ++no)
            mot.reset(interface.DonneMotResultatPourNoMot(no, eLangue::Francais, false, true));
        ASSERT_NE(mot, nullptr);
        EXPECT_EQ(module.DonneDicoHistorique(), nullptr);
        EXPECT_EQ(module.DonneDicoDiacro(), nullptr);
        EXPECT_EQ(interface.DonneHistorique(mot.get(), PreferencesOuvrage(), PreferencesDefinition()), nullptr);
        EXPECT_EQ(interface.DonneHistorique(nullptr, PreferencesOuvrage(), PreferencesDefinition()), nullptr);

        EXPECT_TRUE(interface.EstMotHistoriqueAdmis(mot->NoMot()));
        for (int no : {0, -1, 2000000000})
            EXPECT_FALSE(interface.EstMotHistoriqueAdmis(no)) << no;
    }
}
