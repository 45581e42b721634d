#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "modules/common/module/ReglagesModule.h"
#include "modules/common/regles/ReglesSegment.h"

// The typography settings: the module's settings object places them in the
// catalogue's shared panels, and the rules read them with the client's means.

namespace {

using modules::ReglagesModule;
using ::testing::NiceMock;

class ReglagesTypoTest : public ::testing::Test {
protected:
    ReglagesTypoTest()
    {
        ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(catalogue));
        catalogue.AjouteReglagesMonolingues(std::make_unique<ReglagesModule>(eLangue::Francais), false);
        catalogue.AjouteReglagesMonolingues(std::make_unique<ReglagesModule>(eLangue::Anglais), false);
    }

    // By its stored key; the maps read keys in their '/' form.
    Reglage *Cle(char const *cle, eLangue langue) const
    {
        return catalogue.ReglagePourNomEtLangue(UniChaine(QString::fromUtf8(cle).replace(u'.', u'/')), langue);
    }

    // The language's sub-panel under a shared panel, or null.
    static Reglage const *SousPanneau(Reglage const *panneau, eLangue langue)
    {
        if (panneau == nullptr)
            return nullptr;
        for (Reglage const *enfant : panneau->DonneEnfants())
            if (enfant->DonneType() == kReglagePanneauLangue && enfant->ValeurEntier() == static_cast<int>(langue))
                return enfant;
        return nullptr;
    }

    static bool SousArbre(Reglage const *racine, Reglage const *cherche)
    {
        if (racine == nullptr)
            return false;
        if (racine == cherche)
            return true;
        for (Reglage const *enfant : racine->DonneEnfants())
            if (SousArbre(enfant, cherche))
                return true;
        return false;
    }

    fixture::ReglagesLingTest catalogue;
    NiceMock<fixture::ContextePersoLexique> contexte;
};

TEST_F(ReglagesTypoTest, EachLanguagePlacesItsSettingsInTheSharedPanels)
{
    struct Cas {
        char const *cle;
        Reglage *(ReglagesLing::*panneau)() const;
        bool anglaisAussi;
        bool francaisAussi = true;
    };
    Cas const cas[] = {
        {"reglages.%s.typo.espaces", &ReglagesLing::PanneauTypoEspaces, true},
        {"reglages.%s.typo.espaceFineAvantPonctuation", &ReglagesLing::PanneauTypoEspaces, false},
        {"reglages.%s.typo.espaceFineDansGuillemets", &ReglagesLing::PanneauTypoEspaces, false},
        {"reglages.%s.typo.conventions", &ReglagesLing::PanneauTypoConventions, true},
        {"reglages.%s.typo.apostropheTypographique", &ReglagesLing::PanneauTypoConventions, true},
        {"reglages.%s.typo.guillemets", &ReglagesLing::PanneauTypoConventions, true},
        {"reglages.%s.typo.ligatures", &ReglagesLing::PanneauTypoConventions, true},
        {"reglages.%s.typo.pointsDeSuspension", &ReglagesLing::PanneauTypoConventions, true},
        {"reglages.%s.typo.majusculesAccentuees", &ReglagesLing::PanneauTypoConventions, false},
        {"reglages.%s.langue.majuscules", &ReglagesLing::PanneauLingMajuscules, true},
        {"reglages.%s.langue.motsRepetes", &ReglagesLing::PanneauLingGenerale, true},
        {"reglages.%s.typo.guillemetsTypographiques", &ReglagesLing::PanneauTypoConventions, true, false},
        {"reglages.%s.grammaire", &ReglagesLing::PanneauLingGenerale, true},
        {"reglages.%s.grammaire.accordGroupeNom", &ReglagesLing::PanneauLingGenerale, true},
        {"reglages.%s.grammaire.accordSujetVerbe", &ReglagesLing::PanneauLingGenerale, true},
        {"reglages.%s.grammaire.participes", &ReglagesLing::PanneauLingGenerale, false},
        {"reglages.%s.grammaire.homophones", &ReglagesLing::PanneauLingGenerale, false},
        {"reglages.%s.grammaire.articleIndefini", &ReglagesLing::PanneauLingGenerale, true, false},
        {"reglages.%s.grammaire.formesVerbales", &ReglagesLing::PanneauLingGenerale, true, false},
        {"reglages.%s.grammaire.confusions", &ReglagesLing::PanneauLingGenerale, true, false},
    };
    for (Cas const &c : cas) {
        for (eLangue const langue : {eLangue::Francais, eLangue::Anglais}) {
            std::string cle(c.cle);
            cle.replace(cle.find("%s"), 2, langue == eLangue::Francais ? "fr" : "en");
            SCOPED_TRACE(cle);
            Reglage const *reglage = Cle(cle.c_str(), langue);
            ASSERT_NE(reglage, nullptr);
            Reglage const *sous = SousPanneau((catalogue.*c.panneau)(), langue);
            ASSERT_NE(sous, nullptr);
            // Each language shows what it alone asks.
            EXPECT_EQ(SousArbre(sous, reglage), langue == eLangue::Francais ? c.francaisAussi : c.anglaisAussi);
        }
    }
}

TEST_F(ReglagesTypoTest, TheRulesReadTheSettings)
{
    regles::ReglagesTypo const defaut = regles::LisReglagesTypo(contexte, nullptr, eLangue::Francais);
    EXPECT_TRUE(defaut.espaces);
    EXPECT_TRUE(defaut.fineAvantPonctuation);
    EXPECT_FALSE(defaut.fineDansGuillemets);
    EXPECT_EQ(defaut.guillemets, regles::eGuillemets::Francais);
    EXPECT_EQ(defaut.espaceFine, u'\u2009'); // the catalogue's default thin space
    // English accepts straight quotes by default (see below).
    EXPECT_EQ(regles::LisReglagesTypo(contexte, nullptr, eLangue::Anglais).guillemets, regles::eGuillemets::Droits);

    Cle("reglages.fr.typo.espaceFineAvantPonctuation", eLangue::Francais)->MetsValeur(false);
    Cle("reglages.fr.typo.espaceFineDansGuillemets", eLangue::Francais)->MetsValeur(true);
    Cle("reglages.fr.typo.espaces", eLangue::Francais)->MetsValeur(false);
    Cle("reglages.fr.typo.guillemets", eLangue::Francais)->MetsValeur(2);
    Cle("reglages.fr.langue.motsRepetes", eLangue::Francais)->MetsValeur(false);
    Cle("reglages.fr.grammaire.accordGroupeNom", eLangue::Francais)->MetsValeur(false);
    catalogue.ReglagePourCle(UniChaine(u"reglages/espacements/carEspaceFine"))->MetsValeur(0x202F);
    regles::ReglagesTypo const r = regles::LisReglagesTypo(contexte, nullptr, eLangue::Francais);
    EXPECT_FALSE(r.espaces);
    EXPECT_FALSE(r.fineAvantPonctuation);
    EXPECT_TRUE(r.fineDansGuillemets);
    EXPECT_EQ(r.guillemets, regles::eGuillemets::Droits);
    EXPECT_FALSE(r.repetitions);
    EXPECT_TRUE(r.grammaire);
    EXPECT_FALSE(r.accordGroupeNom);
    EXPECT_TRUE(r.majuscules);
    EXPECT_EQ(r.espaceFine, u'\u202F');
    // The other language keeps its own.
    regles::ReglagesTypo const en = regles::LisReglagesTypo(contexte, nullptr, eLangue::Anglais);
    EXPECT_TRUE(en.espaces);
    EXPECT_TRUE(en.repetitions);

    // The defaults come back.
    ReglagesMonolingues *fr = catalogue.DonneReglagesMonolingues(eLangue::Francais);
    fr->ReglagesDeDefaut(catalogue);
    regles::ReglagesTypo const remis = regles::LisReglagesTypo(contexte, nullptr, eLangue::Francais);
    EXPECT_TRUE(remis.espaces);
    EXPECT_TRUE(remis.fineAvantPonctuation);
    EXPECT_EQ(remis.guillemets, regles::eGuillemets::Francais);
    EXPECT_TRUE(remis.accordGroupeNom);
    EXPECT_EQ(fr->DonneJeuDeReglagesDeDefaut(catalogue).size(), 20u);
}

// English accepts straight quotes and apostrophes until the user asks for the
// typographic forms; French keeps its conventions whatever the setting.
TEST_F(ReglagesTypoTest, EnglishSuggestsTypographicQuotesOnlyWhenAsked)
{
    regles::ReglagesTypo const defaut = regles::LisReglagesTypo(contexte, nullptr, eLangue::Anglais);
    EXPECT_FALSE(defaut.guillemetsTypographiques);
    EXPECT_FALSE(defaut.apostropheTypographique);
    EXPECT_EQ(defaut.guillemets, regles::eGuillemets::Droits);
    EXPECT_TRUE(defaut.conventions);
    EXPECT_TRUE(defaut.points);

    Reglage *typographiques = Cle("reglages.en.typo.guillemetsTypographiques", eLangue::Anglais);
    ASSERT_NE(typographiques, nullptr);
    EXPECT_FALSE(typographiques->ValeurBooleen());
    typographiques->MetsValeur(true);
    regles::ReglagesTypo const actif = regles::LisReglagesTypo(contexte, nullptr, eLangue::Anglais);
    EXPECT_TRUE(actif.apostropheTypographique);
    EXPECT_EQ(actif.guillemets, regles::eGuillemets::Anglais);
    // The apostrophe alone, when the user wants it without the quotes.
    Cle("reglages.en.typo.guillemets", eLangue::Anglais)->MetsValeur(2);
    regles::ReglagesTypo const apostrophe = regles::LisReglagesTypo(contexte, nullptr, eLangue::Anglais);
    EXPECT_TRUE(apostrophe.apostropheTypographique);
    EXPECT_EQ(apostrophe.guillemets, regles::eGuillemets::Droits);

    for (bool const valeur : {false, true}) {
        Cle("reglages.fr.typo.guillemetsTypographiques", eLangue::Francais)->MetsValeur(valeur);
        regles::ReglagesTypo const fr = regles::LisReglagesTypo(contexte, nullptr, eLangue::Francais);
        EXPECT_TRUE(fr.apostropheTypographique) << valeur;
        EXPECT_EQ(fr.guillemets, regles::eGuillemets::Francais) << valeur;
    }

    // A context the module never served reads the English default too.
    fixture::ReglagesLingTest nu;
    NiceMock<fixture::ContextePersoLexique> sansModule;
    ON_CALL(::testing::Const(sansModule), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(nu));
    regles::ReglagesTypo const r = regles::LisReglagesTypo(sansModule, nullptr, eLangue::Anglais);
    EXPECT_FALSE(r.apostropheTypographique);
    EXPECT_EQ(r.guillemets, regles::eGuillemets::Droits);
}

TEST_F(ReglagesTypoTest, TheClientsMeansLimitTheSpaces)
{
    fixture::FauxCtrlCorr ctrl(contexte);
    regles::ReglagesTypo r = regles::LisReglagesTypo(contexte, &ctrl, eLangue::Francais);
    EXPECT_TRUE(r.espaceInsecDisponible);
    EXPECT_TRUE(r.espaceFineDisponible);
    ctrl.options.espaceFine = false;
    r = regles::LisReglagesTypo(contexte, &ctrl, eLangue::Francais);
    EXPECT_TRUE(r.espaceInsecDisponible);
    EXPECT_FALSE(r.espaceFineDisponible);
    ctrl.options.espaceFine = true;
    ctrl.options.espaceInsec = false;
    r = regles::LisReglagesTypo(contexte, &ctrl, eLangue::Francais);
    EXPECT_FALSE(r.espaceInsecDisponible);
    EXPECT_FALSE(r.espaceFineDisponible);
}

// A copy of the catalogue copies the module's settings, their values and their
// keys; a context the module never served reads the defaults.
TEST_F(ReglagesTypoTest, CopiesKeepTheSettings)
{
    Cle("reglages.fr.typo.ligatures", eLangue::Francais)->MetsValeur(false);
    std::unique_ptr<ReglagesMonolingues> copie = catalogue.DonneReglagesMonolingues(eLangue::Francais)->Clone();
    Reglage const *ligatures = copie->ReglagePourCle(UniChaine(u"reglages/fr/typo/ligatures"));
    ASSERT_NE(ligatures, nullptr);
    EXPECT_FALSE(ligatures->ValeurBooleen());
    ReglagesMonolingues::Correspondance correspondance;
    std::unique_ptr<ReglagesMonolingues> copie2 =
        catalogue.DonneReglagesMonolingues(eLangue::Francais)->Clone(correspondance);
    EXPECT_EQ(correspondance.size(), static_cast<std::size_t>(ReglagesModule::kNbReglages));
    EXPECT_NE(copie2->ReglagePourCle(UniChaine(u"reglages/fr/typo/ligatures")), nullptr);

    fixture::ReglagesLingTest nu;
    NiceMock<fixture::ContextePersoLexique> sansModule;
    ON_CALL(::testing::Const(sansModule), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(nu));
    regles::ReglagesTypo const r = regles::LisReglagesTypo(sansModule, nullptr, eLangue::Francais);
    EXPECT_TRUE(r.espaces);
    EXPECT_TRUE(r.ligatures);
}

// Every title the settings window shows is in each of the module's catalogues.
TEST_F(ReglagesTypoTest, EveryTitleIsTranslated)
{
    struct Catalogues {
        eLangue langue;
        char const *domaine;
        std::vector<char const *> fichiers;
    };
    for (Catalogues const &c :
         {Catalogues{eLangue::Francais, "LingFR",
                     {"modules/fr/po/LibparlanceFrFr.po", "modules/fr/po/LibparlanceFrEn.po",
                      "modules/fr/po/LibparlanceFrEn_CA.po"}},
          Catalogues{eLangue::Anglais, "LingEN",
                     {"modules/en/po/LibparlanceEnEn.po", "modules/en/po/LibparlanceEnEn_CA.po",
                      "modules/en/po/LibparlanceEnFr.po"}}}) {
        ReglagesModule const module(c.langue);
        for (char const *fichier : c.fichiers) {
            std::ifstream flux(std::string(QUORVEL_SOURCE_DIR) + "/" + fichier);
            ASSERT_TRUE(flux.good()) << fichier;
            std::stringstream contenu;
            contenu << flux.rdbuf();
            for (std::size_t i = 0; i < ReglagesModule::kNbReglages; ++i) {
                ChaineLocalisable const titre =
                    module.DonneReglageTypo(static_cast<ReglagesModule::eReglage>(i))->DonneTitreBrut();
                EXPECT_EQ(titre.Domaine(), c.domaine);
                std::string msgid(titre.Chaine());
                for (std::size_t p = msgid.find('"'); p != std::string::npos; p = msgid.find('"', p + 2))
                    msgid.insert(p, "\\");
                EXPECT_NE(contenu.str().find("msgid \"" + msgid + "\""), std::string::npos) << fichier << ": " << msgid;
            }
        }
    }
}

} // namespace
