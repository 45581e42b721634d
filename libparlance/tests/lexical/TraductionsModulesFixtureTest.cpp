// Translations through the fixture modules: their data files written at build
// time, their precompiled translations, and translation records completed for
// display from the target words of the fixture dictionaries through the
// multilingual interface, then written into an article.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/ServicesTraduction.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/fixture/DonneesMLFixture.h"
#include "libparlance/tests/lexical/InterfaceModulesFixture.h"
#include "libparlance/tests/readers/CodeEssai.h"

namespace {

// Ties the translation records of the fixture modules to the dictionaries they point into: a
// record holds only a word number, and the tests check that this number, the interface and the
// article all lead to the same word. The helper below makes a fresh record from a module's own
// data, so a test may prepare one without changing what the next call gives. The modules
// themselves are reached by reference and are not rebuilt by the tests.
class TraductionsModulesFixture : public fixture::InterfaceModulesFixture {
protected:

    // Null when the module has no translations data, or when that data gives no record for the
    // number, so the tests assert the result before they use it. The caller owns the record.
    std::unique_ptr<StructureTraduction> Traduction(fixture::ModuleFixture &module, uint32_t numero)
    {
        DonneesTraductionsFichier const *donnees = module.DonneesML().Traductions();
        return donnees ? donnees->CreeTraduction(numero) : nullptr;
    }

};

} // namespace

TEST_F(TraductionsModulesFixture, TheDataNameTheLexiconsWords)
{
    fixture::DonneesMLFixture &fr = fixture::ModuleFixtureFR().DonneesML();
    // An assertion, not an expectation: the next line reads through the pointer and must not run
    // when it is null.
    ASSERT_NE(fr.Traductions(), nullptr);
    EXPECT_EQ(fr.Traductions()->LangueCible(), eLangue::Anglais);
    EXPECT_NE(fr.Sens(), nullptr);
    EXPECT_NE(fr.Definitions(), nullptr);
    EXPECT_NE(fr.Flexions(), nullptr);
    EXPECT_NE(fr.Proximites(), nullptr);
    EXPECT_NE(fr.Synonymes(), nullptr);
    fixture::DonneesMLFixture &en = fixture::ModuleFixtureEN().DonneesML();
    ASSERT_NE(en.Traductions(), nullptr);
    EXPECT_EQ(en.Traductions()->LangueCible(), eLangue::Francais);
    EXPECT_EQ(en.Sens(), nullptr) << "the English module has no senses file";

    // When the lexicons change, the numbers of tests/fixture/multilingue follow.
    struct Cas {
        // The text in cible is looked up in the lexicon of langue, so both describe the target
        // word, while traduction is a record number in the module's own file.
        char const *nom;
        fixture::ModuleFixture *module;
        uint32_t traduction;
        char16_t const *cible;
        eLangue langue;
    } const kCas[] = {
        {"chienDog", &fixture::ModuleFixtureFR(), 1, u"dog", eLangue::Anglais},
        {"chevalHorse", &fixture::ModuleFixtureFR(), 2, u"horse", eLangue::Anglais},
        {"chatCat", &fixture::ModuleFixtureFR(), 3, u"cat", eLangue::Anglais},
        {"dogChien", &fixture::ModuleFixtureEN(), 1, u"chien", eLangue::Francais},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Record and lexicon are joined by the number alone. For dogChien, record 1 of the English
        // module must hold the number that the French lexicon gives to "chien".
        auto const t = Traduction(*c.module, c.traduction);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->NoMotCible(), No(c.cible, c.langue));
        // The number means something only together with its language, so the target language is
        // passed, not the module's. The interface returns a raw pointer, which the smart pointer
        // takes over.
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
            interface->DonneMotResultatPourNoMot(static_cast<int>(t->NoMotCible()), c.langue, true, true));
        ASSERT_NE(mot, nullptr);
        EXPECT_EQ(mot->ChaineMot(), UniChaine(c.cible));
        EXPECT_EQ(mot->DonneLangue(), c.langue);
    }
    // Zero is the target number of a record without a word, and it must give a null result rather
    // than some first entry.
    EXPECT_EQ(interface->DonneMotResultatPourNoMot(0, eLangue::Anglais, true, true), nullptr);
}

TEST_F(TraductionsModulesFixture, PrecompiledTranslations)
{
    ServicesTraduction &services = fixture::ModuleFixtureFR().DonneServicesTraduction();
    nbk::ListeT<TraductionPrecompilee> liste;
    // The list is an output parameter that the calls below share. The checks on its size therefore
    // also show whether an earlier answer was removed.
    services.DonneTraductionsPrecompilees(liste, No(u"chien", eLangue::Francais), eLangue::Anglais);
    ASSERT_EQ(liste.Taille(), 1u);
    EXPECT_EQ(liste[0].noMotCible, No(u"dog", eLangue::Anglais));
    EXPECT_FALSE(liste[0].EstCensuree());

    services.DonneTraductionsPrecompilees(liste, No(u"chat", eLangue::Francais), eLangue::Anglais);
    ASSERT_EQ(liste.Taille(), 1u) << "the list is emptied first";
    EXPECT_TRUE(liste[0].EstCensuree());

    // Requests that must give nothing. The first one starts with the translation of "chat" still
    // in the list, so size 0 proves both that nothing was added and that the old element went.
    struct Cas {
        char const *nom;
        uint32_t noMot;
        eLangue cible;
    } const kCas[] = {
        {"versSaPropreLangue", No(u"chien", eLangue::Francais), eLangue::Francais},
        {"motSansTraduction", No(u"maison", eLangue::Francais), eLangue::Anglais},
        {"numeroZero", 0, eLangue::Anglais},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        services.DonneTraductionsPrecompilees(liste, c.noMot, c.cible);
        EXPECT_EQ(liste.Taille(), 0u);
    }

    // The English module's list goes the other way.
    fixture::ModuleFixtureEN().DonneServicesTraduction().DonneTraductionsPrecompilees(
        liste, No(u"dog", eLangue::Anglais), eLangue::Francais);
    // The list was left empty by the loop, so this single element can only come from the English
    // module.
    ASSERT_EQ(liste.Taille(), 1u);
    EXPECT_EQ(liste[0].noMotCible, No(u"chien", eLangue::Francais));
}

TEST_F(TraductionsModulesFixture, DisplayPreparationAndArticle)
{
    std::list<InterfaceRovavo_MotResultat *> trouves;
    interface->DonneListeMotsSansRecuperation(UniChaine(u"cheval"), trouves, false, true, true, false, false, 2);
    ASSERT_FALSE(trouves.empty());
    // The search hands over raw pointers. The first result is kept here and taken off the list
    // before the loop deletes the rest; otherwise it would be deleted twice.
    std::unique_ptr<InterfaceRovavo_MotResultat> source(trouves.front());
    trouves.pop_front();
    for (auto *m : trouves)
        delete m;
    // Only a view of the word: source stays the owner and must live until the last preparation of
    // this test, which uses this pointer again.
    auto *sourceImpl = dynamic_cast<MotResultatImpl *>(source.get());
    ASSERT_NE(sourceImpl, nullptr);

    // A null marque means that no mark at all is expected, while a text means exactly one mark
    // with that text. An empty sensPassif means that the record shows no passive sense.
    struct Cas {
        char const *nom;
        uint32_t traduction;
        char16_t const *forme;
        char16_t const *sensPassif;
        char16_t const *marque;
    } const kCas[] = {
        {"type0FormeVideDevientCanonique", 1, u"dog", u"", nullptr},
        {"type1PassifEtMarque", 2, u"horse", u"(sens passif)", u"marque 7"},
        {"formeStockee", 3, u"cat", u"", nullptr},
        {"type3", 5, u"CAT", u"", u"marque 99"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Preparation writes its result into the record, so each case takes a new one and inherits
        // nothing from the case before.
        auto t = Traduction(fixture::ModuleFixtureFR(), c.traduction);
        ASSERT_NE(t, nullptr);
        // This must come before the checks below, which read the form, the keys and the marks that
        // preparation leaves in the record.
        ASSERT_TRUE(t->PrepareDonneesAffichage(*interface, sourceImpl));
        EXPECT_EQ(t->PreteForme(), nbk::ChaineN(c.forme));
        EXPECT_EQ(t->PreteSensPassif(), UniChaine(c.sensPassif));
        EXPECT_FALSE(t->PreteClePrimaireMot().EstVide());
        EXPECT_FALSE(t->PreteClePrimaireMotFlexion().EstVide());
        if (c.marque) {
            // The size is asserted first because front() on an empty list is undefined.
            ASSERT_EQ(t->PreteMarquesAffichage().size(), 1u);
            EXPECT_EQ(t->PreteMarquesAffichage().front().texte, UniChaine(c.marque));
        } else {
            EXPECT_TRUE(t->PreteMarquesAffichage().empty());
        }
    }

    // The censored mark withholds the translation under content filtering.
    auto censuree = Traduction(fixture::ModuleFixtureFR(), 5);
    // Preparation also accepts a null source word. The record is then completed from its own data
    // and its target.
    ASSERT_TRUE(censuree->PrepareDonneesAffichage(*interface, nullptr));
    EXPECT_TRUE(censuree->EstCensuree());

    // The modifier without target word is shown by its form alone.
    auto modificateur = Traduction(fixture::ModuleFixtureFR(), 4);
    // The target number of this record is 0, yet preparation succeeds, since the stored form
    // "very" is enough to show it.
    ASSERT_TRUE(modificateur->PrepareDonneesAffichage(*interface, nullptr));
    GenerateurEssai generateur;
    modificateur->GenereHTML({0}, true, generateur, UniChaine(u", "), false, false, std::nullopt);
    // The whole output is compared, so it also shows that no word key is written when there is no
    // target word.
    EXPECT_EQ(std::u16string(generateur.PreteXML().Texte()),
              u"<traduction chaine=\"very\" langue_iso_cible=\"en\" separateur=\", \"><chaine>very</chaine>"
              u"<modificateur_en/></traduction>");

    // The prepared translation of a dictionary word is written by its keys.
    auto cheval = Traduction(fixture::ModuleFixtureFR(), 2);
    ASSERT_TRUE(cheval->PrepareDonneesAffichage(*interface, sourceImpl));
    GenerateurEssai article;
    cheval->GenereHTML({1}, true, article, UniChaine(u", "), false, true, std::nullopt);
    std::u16string const xml(article.PreteXML().Texte());
    // The expected start is built from the key that the prepared record holds, so the test does
    // not depend on the key's literal text. For id_mot_flexion only the attribute's name and place
    // are checked.
    std::u16string const debut = u"<traduction fragment=\"\" id_mot=\"" +
                                 std::u16string(cheval->PreteClePrimaireMot().Texte()) + u"\" id_mot_flexion=\"";
    // The failure message narrows each UTF-16 unit to a char. That affects only the printed text,
    // not the comparison.
    EXPECT_TRUE(xml.starts_with(debut)) << std::string(xml.begin(), xml.end());
    EXPECT_NE(xml.find(u"no_sens_cible=\"1\" langue_iso_cible=\"en\""), std::u16string::npos);
    // One search covers the three elements, so they must follow each other directly and in this
    // order.
    EXPECT_NE(xml.find(u"<formulation>au sens propre</formulation><sens_passif>(sens passif)</sens_passif>"
                       u"<contexte>animal</contexte>"),
              std::u16string::npos)
        << std::string(xml.begin(), xml.end());
    EXPECT_NE(xml.find(u"marque 7"), std::u16string::npos);
    // The form closes the element, so the mark found above has to stand before it.
    EXPECT_TRUE(xml.ends_with(u"<chaine>horse</chaine></traduction>"));
}

TEST_F(TraductionsModulesFixture, SensesLeadToTheirTranslations)
{
    fixture::DonneesMLFixture &fr = fixture::ModuleFixtureFR().DonneesML();
    ASSERT_NE(fr.Sens(), nullptr);
    // The senses must refer to the very object that the module lends, not to a second reading of
    // the same file.
    ASSERT_EQ(fr.Sens()->DonneDonneesTraductions(), fr.Traductions());
    // Sense 2 is asked before sense 1 and the answer is read by position: horse comes first and
    // dog last. Complementary records are kept at this level, as the second element shows.
    std::vector<std::shared_ptr<StructureSensML>> const sens{fr.Sens()->DonneSens(2), fr.Sens()->DonneSens(1)};
    ASSERT_NE(sens[0], nullptr);
    ASSERT_NE(sens[1], nullptr);
    auto const traductions = fr.Traductions()->DonneTraductions(sens, eLangue::Anglais);
    ASSERT_EQ(traductions.size(), 4u);
    EXPECT_EQ(traductions[0]->NoMotCible(), No(u"horse", eLangue::Anglais));
    EXPECT_TRUE(traductions[1]->EstComplementaire());
    EXPECT_EQ(traductions[3]->NoMotCible(), No(u"dog", eLangue::Anglais));
    // The records of this file aim at English, so the same senses give nothing for French.
    EXPECT_TRUE(fr.Traductions()->DonneTraductions(sens, eLangue::Francais).empty());
}

TEST(TraductionsModulesFixtureDonnees, DamagedFilesAreLeftOut)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const source = QString(PARLANCE_MULTILINGUE_FIXTURE) + "/fr/";
    // Only these two files are copied, so the definitions are simply absent from the directory,
    // while the translations are present but incomplete.
    for (char const *nom : {"traductions.psi", "sens.psi"}) {
        QFile f(source + nom);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray octets = f.readAll();
        if (std::string(nom) == "traductions.psi")
            octets.truncate(octets.size() / 2);
        // Both files are closed when the loop body ends. The copy is thus fully written before the
        // data object below opens the directory.
        QFile copie(dossier.filePath(nom));
        ASSERT_TRUE(copie.open(QIODevice::WriteOnly));
        copie.write(octets);
    }
    fixture::DonneesMLFixture const donnees(eLangue::Francais, UniChemin(UniChaine(dossier.path())));
    // A file cut to half its size gives no data object at all, rather than one that holds the
    // records still readable.
    EXPECT_EQ(donnees.Traductions(), nullptr);
    ASSERT_NE(donnees.Sens(), nullptr) << "the senses still open, without translations";
    EXPECT_EQ(donnees.Sens()->DonneDonneesTraductions(), nullptr);
    EXPECT_EQ(donnees.Definitions(), nullptr);

    // The services are built on the null translations pointer and must still answer.
    fixture::ServicesTraductionFixture services(eLangue::Francais, donnees.Traductions());
    nbk::ListeT<TraductionPrecompilee> liste;
    // This leftover element makes the final check meaningful: size 0 shows that the list is
    // emptied even when there is no data to search.
    liste.Ajoute(TraductionPrecompilee{5, 0, {}});
    services.DonneTraductionsPrecompilees(liste, 1, eLangue::Anglais);
    EXPECT_EQ(liste.Taille(), 0u);
}
