/*
 * Checks that the settings of the French and English modules sit where the settings window expects
 * them, take the values each predefined level gives, and reach the rules unchanged. The fixture
 * registers one settings object per language in a catalogue and makes a mocked context return that
 * catalogue. Most tests then write a value through the catalogue and read the result back with
 * LisReglagesTypo, which takes the context, an optional client and a language. Later tests compare
 * a reader that keeps its last reading with a fresh reading after each change, then check the
 * choice of voice.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/property_tree/ptree.hpp>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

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

// The common ground of the tests: a catalogue serving both languages and a context that leads to
// it. The framework builds a new fixture for each test, so a value changed in one test is not seen
// in the next.
class ReglagesTypoTest : public ::testing::Test {
protected:
    ReglagesTypoTest()
    {
        // Const selects the const overload of the mocked method. ReturnRef hands out the catalogue
        // itself and not a copy, so a value written later in a test is visible to the next reading
        // through the context.
        ON_CALL(::testing::Const(contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(catalogue));
        catalogue.AjouteReglagesMonolingues(std::make_unique<ReglagesModule>(eLangue::Francais), false);
        catalogue.AjouteReglagesMonolingues(std::make_unique<ReglagesModule>(eLangue::Anglais), false);
    }

    // By its stored key; the maps read keys in their '/' form.
    Reglage *Cle(char const *cle, eLangue langue) const
    {
        // Turns "reglages.fr.typo.ligatures" into "reglages/fr/typo/ligatures" before the lookup.
        // The method is const but returns a setting that can be written, which is how the tests
        // change values. The language must match the one named in the key.
        return catalogue.ReglagePourNomEtLangue(UniChaine(QString::fromUtf8(cle).replace(u'.', u'/')), langue);
    }

    // The language's sub-panel under a shared panel, or null.
    static Reglage const *SousPanneau(Reglage const *panneau, eLangue langue)
    {
        // Passing null through lets the caller assert on one result, whether the shared panel or
        // its language part is absent.
        if (panneau == nullptr)
            return nullptr;
        // Only direct children are examined. A language sub-panel is recognised by its type
        // together with its integer value, which holds the language; the type alone would accept
        // the other language's sub-panel.
        for (Reglage const *enfant : panneau->DonneEnfants())
            if (enfant->DonneType() == kReglagePanneauLangue && enfant->ValeurEntier() == static_cast<int>(langue))
                return enfant;
        return nullptr;
    }

    // Tells whether a setting lies anywhere under a panel, at whatever depth, by a depth-first
    // walk. A node counts as lying under itself.
    static bool SousArbre(Reglage const *racine, Reglage const *cherche)
    {
        if (racine == nullptr)
            return false;
        // Compares addresses, not keys: the tree must hold the very object that the lookup by key
        // returned, not a twin with the same name.
        if (racine == cherche)
            return true;
        for (Reglage const *enfant : racine->DonneEnfants())
            if (SousArbre(enfant, cherche))
                return true;
        return false;
    }

    // Declared before the context, which returns a reference to it, and therefore destroyed after
    // it.
    fixture::ReglagesLingTest catalogue;
    // NiceMock keeps calls without a set behaviour from printing warnings in these tests.
    NiceMock<fixture::ContextePersoLexique> contexte;
};

// Looks up each setting by key in both languages, then checks whether it hangs under that
// language's sub-panel of the expected shared panel.
TEST_F(ReglagesTypoTest, EachLanguagePlacesItsSettingsInTheSharedPanels)
{
    // One setting and its place. The key is a pattern whose %s stands for the language code, so
    // one row serves both languages.
    struct Cas {
        char const *cle;
        // A pointer to the member function that returns the shared panel, so that a row can name
        // its panel before a catalogue is at hand.
        Reglage *(ReglagesLing::*panneau)() const;
        // Whether the setting is shown under the English sub-panel. False does not mean that
        // English lacks the setting, only that it is not placed there.
        bool anglaisAussi;
        // Defaults to true, so rows with three values describe settings shown in French; the rows
        // ending in "true, false" are shown in English only.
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
            // Replaces the two characters of the pattern: "reglages.%s.grammaire" becomes
            // "reglages.en.grammaire" for English. A row without %s would make replace throw,
            // since find would return npos.
            cle.replace(cle.find("%s"), 2, langue == eLangue::Francais ? "fr" : "en");
            SCOPED_TRACE(cle);
            Reglage const *reglage = Cle(cle.c_str(), langue);
            // Asserted for both languages, including where the setting is not shown: the key must
            // exist even when the panel does not offer it.
            ASSERT_NE(reglage, nullptr);
            // Calls the row's member function on the fixture's catalogue, then narrows the shared
            // panel to the part of the language under test.
            Reglage const *sous = SousPanneau((catalogue.*c.panneau)(), langue);
            ASSERT_NE(sous, nullptr);
            // Each language shows what it alone asks.
            EXPECT_EQ(SousArbre(sous, reglage), langue == eLangue::Francais ? c.francaisAussi : c.anglaisAussi);
        }
    }
}

// Reads the defaults, changes values by key, reads again, and finally resets the French module.
// LisReglagesTypo returns a value, so each earlier reading stays as it was when the settings
// change.
TEST_F(ReglagesTypoTest, TheRulesReadTheSettings)
{
    // The null pointer stands for the absence of a client; the reading then depends on the
    // settings alone.
    regles::ReglagesTypo const defaut = regles::LisReglagesTypo(contexte, nullptr, eLangue::Francais);
    EXPECT_TRUE(defaut.espaces);
    EXPECT_TRUE(defaut.fineAvantPonctuation);
    EXPECT_FALSE(defaut.fineDansGuillemets);
    EXPECT_EQ(defaut.guillemets, regles::eGuillemets::Francais);
    EXPECT_EQ(defaut.espaceFine, u'\u2009'); // the catalogue's default thin space
    // English accepts straight quotes by default (see below).
    EXPECT_EQ(regles::LisReglagesTypo(contexte, nullptr, eLangue::Anglais).guillemets, regles::eGuillemets::Droits);

    // Most of the values written here are the opposite of the defaults just checked, so a setting
    // that was not read would show up below as an unchanged field.
    Cle("reglages.fr.typo.espaceFineAvantPonctuation", eLangue::Francais)->MetsValeur(false);
    Cle("reglages.fr.typo.espaceFineDansGuillemets", eLangue::Francais)->MetsValeur(true);
    Cle("reglages.fr.typo.espaces", eLangue::Francais)->MetsValeur(false);
    // A list choice is written by its number; 2 gives straight quotes, as the reading below
    // confirms. With the default choice, French reads its own quotation marks.
    Cle("reglages.fr.typo.guillemets", eLangue::Francais)->MetsValeur(2);
    Cle("reglages.fr.langue.motsRepetes", eLangue::Francais)->MetsValeur(false);
    Cle("reglages.fr.grammaire.accordGroupeNom", eLangue::Francais)->MetsValeur(false);
    // The thin space is stored once for the whole catalogue, under a key without a language, so it
    // is looked up by key alone and applies beyond French.
    catalogue.ReglagePourCle(UniChaine(u"reglages/espacements/carEspaceFine"))->MetsValeur(0x202F);
    regles::ReglagesTypo const r = regles::LisReglagesTypo(contexte, nullptr, eLangue::Francais);
    EXPECT_FALSE(r.espaces);
    EXPECT_FALSE(r.fineAvantPonctuation);
    EXPECT_TRUE(r.fineDansGuillemets);
    EXPECT_EQ(r.guillemets, regles::eGuillemets::Droits);
    EXPECT_FALSE(r.repetitions);
    // Turning off one kind of agreement must leave the general grammar switch on: the two are read
    // as separate fields.
    EXPECT_TRUE(r.grammaire);
    EXPECT_FALSE(r.accordGroupeNom);
    // Never written above, so it must still have its default.
    EXPECT_TRUE(r.majuscules);
    EXPECT_EQ(r.espaceFine, u'\u202F');
    // The other language keeps its own.
    regles::ReglagesTypo const en = regles::LisReglagesTypo(contexte, nullptr, eLangue::Anglais);
    EXPECT_TRUE(en.espaces);
    EXPECT_TRUE(en.repetitions);

    // The defaults come back.
    ReglagesMonolingues *fr = catalogue.DonneReglagesMonolingues(eLangue::Francais);
    // Resets the settings of the French module, which needs the catalogue it is registered in. The
    // reading afterwards must give back the values changed by hand above.
    fr->ReglagesDeDefaut(catalogue);
    regles::ReglagesTypo const remis = regles::LisReglagesTypo(contexte, nullptr, eLangue::Francais);
    EXPECT_TRUE(remis.espaces);
    EXPECT_TRUE(remis.fineAvantPonctuation);
    EXPECT_EQ(remis.guillemets, regles::eGuillemets::Francais);
    EXPECT_TRUE(remis.accordGroupeNom);
    // Pins the size of the default set. A setting added to the set or taken out of it changes this
    // number, and the test on the predefined levels expects the same count.
    EXPECT_EQ(fr->DonneJeuDeReglagesDeDefaut(catalogue).size(), 21u);
}

// English accepts straight quotes and apostrophes until the user asks for the
// typographic forms; French keeps its conventions whatever the setting.
TEST_F(ReglagesTypoTest, EnglishSuggestsTypographicQuotesOnlyWhenAsked)
{
    // The English starting point: straight quotes and no typographic apostrophe, while the
    // conventions as a whole and the suspension points stay on. The switch concerns quotes and
    // apostrophes only.
    regles::ReglagesTypo const defaut = regles::LisReglagesTypo(contexte, nullptr, eLangue::Anglais);
    EXPECT_FALSE(defaut.guillemetsTypographiques);
    EXPECT_FALSE(defaut.apostropheTypographique);
    EXPECT_EQ(defaut.guillemets, regles::eGuillemets::Droits);
    EXPECT_TRUE(defaut.conventions);
    EXPECT_TRUE(defaut.points);

    Reglage *typographiques = Cle("reglages.en.typo.guillemetsTypographiques", eLangue::Anglais);
    ASSERT_NE(typographiques, nullptr);
    EXPECT_FALSE(typographiques->ValeurBooleen());
    // This one switch changes two fields: the apostrophe becomes typographic and the quotation
    // marks go from straight to English.
    typographiques->MetsValeur(true);
    regles::ReglagesTypo const actif = regles::LisReglagesTypo(contexte, nullptr, eLangue::Anglais);
    EXPECT_TRUE(actif.apostropheTypographique);
    EXPECT_EQ(actif.guillemets, regles::eGuillemets::Anglais);
    // The apostrophe alone, when the user wants it without the quotes.
    Cle("reglages.en.typo.guillemets", eLangue::Anglais)->MetsValeur(2);
    // An explicit choice of straight quotes wins over the switch for the quotes and leaves the
    // apostrophe alone, so the two can be separated again.
    regles::ReglagesTypo const apostrophe = regles::LisReglagesTypo(contexte, nullptr, eLangue::Anglais);
    EXPECT_TRUE(apostrophe.apostropheTypographique);
    EXPECT_EQ(apostrophe.guillemets, regles::eGuillemets::Droits);

    // Both values are tried because French must give the same reading either way. The setting
    // exists for French under its key but has no effect there.
    for (bool const valeur : {false, true}) {
        Cle("reglages.fr.typo.guillemetsTypographiques", eLangue::Francais)->MetsValeur(valeur);
        regles::ReglagesTypo const fr = regles::LisReglagesTypo(contexte, nullptr, eLangue::Francais);
        EXPECT_TRUE(fr.apostropheTypographique) << valeur;
        EXPECT_EQ(fr.guillemets, regles::eGuillemets::Francais) << valeur;
    }

    // A context the module never served reads the English default too.
    fixture::ReglagesLingTest nu;
    // This context returns a catalogue in which no module was registered, so the reading cannot
    // find the settings and has to fall back on the language's defaults.
    NiceMock<fixture::ContextePersoLexique> sansModule;
    ON_CALL(::testing::Const(sansModule), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(nu));
    regles::ReglagesTypo const r = regles::LisReglagesTypo(sansModule, nullptr, eLangue::Anglais);
    EXPECT_FALSE(r.apostropheTypographique);
    EXPECT_EQ(r.guillemets, regles::eGuillemets::Droits);
}

// The five levels of the settings menu, applied in turn through the catalogue:
// each gives the module's settings its values (whatever the level before left)
// and is then the one level the catalogue finds in force, with the French and
// English modules together or alone.
TEST_F(ReglagesTypoTest, ThePredefinedLevelsSetTheModulesValues)
{
    using L = ReglagesLing;
    // An expected value for one setting of one language. It is an integer whatever the setting's
    // type: 0 or 1 for a boolean, the number of the choice for a list.
    struct Valeur {
        eLangue langue;
        char const *cle;
        int valeur;
    };
    constexpr eLangue fr = eLangue::Francais;
    constexpr eLangue en = eLangue::Anglais;
    // A level as the catalogue applies it, the mask by which the catalogue reports it as in force,
    // and the values that distinguish it from the others.
    struct Niveau {
        char const *nom;
        L::eReglagesPredefinis niveau;
        uint16_t masque;
        std::vector<Valeur> valeurs;
    };
    // What sets each level apart; the values of the settings not listed are
    // checked below against the defaults.
    std::vector<Niveau> const niveaux = {
        {"maximal sensitivity", L::kSensibiliteMaximale, L::kMasqueSensibiliteMaximale,
         {{fr, "reglages.fr.typo.espaceFineDansGuillemets", 1}, {fr, "reglages.fr.typo.tirets", 1},
          {fr, "reglages.fr.typo.conventions", 1}, {fr, "reglages.fr.grammaire.homophones", 1},
          {en, "reglages.en.typo.guillemetsTypographiques", 1}, {en, "reglages.en.typo.tirets", 1},
          {en, "reglages.en.grammaire.confusions", 1}}},
        {"minimal sensitivity", L::kSensibiliteMinimale, L::kMasqueSensibiliteMinimale,
         {{fr, "reglages.fr.typo.conventions", 0}, {fr, "reglages.fr.typo.apostropheTypographique", 0},
          {fr, "reglages.fr.typo.ligatures", 0}, {fr, "reglages.fr.typo.pointsDeSuspension", 0},
          {fr, "reglages.fr.typo.majusculesAccentuees", 0}, {fr, "reglages.fr.typo.guillemets", 2},
          {fr, "reglages.fr.grammaire.homophones", 0}, {fr, "reglages.fr.typo.espaceFineDansGuillemets", 0},
          {fr, "reglages.fr.typo.tirets", 0}, {en, "reglages.en.typo.conventions", 0},
          {en, "reglages.en.grammaire.confusions", 0}, {en, "reglages.en.typo.guillemetsTypographiques", 0}}},
        {"careful usage", L::kUsageSoigne, L::kMasqueUsageSoigne,
         {{fr, "reglages.fr.typo.tirets", 1}, {fr, "reglages.fr.typo.espaceFineDansGuillemets", 0},
          {fr, "reglages.fr.typo.conventions", 1}, {fr, "reglages.fr.grammaire.homophones", 1},
          {en, "reglages.en.typo.tirets", 1}, {en, "reglages.en.typo.guillemetsTypographiques", 0},
          {en, "reglages.en.grammaire.confusions", 1}}},
        {"informal usage", L::kUsageInformel, L::kMasqueUsageInformel,
         {{fr, "reglages.fr.typo.espaceFineAvantPonctuation", 0}, {fr, "reglages.fr.typo.conventions", 1},
          {fr, "reglages.fr.typo.apostropheTypographique", 0}, {fr, "reglages.fr.typo.ligatures", 0},
          {fr, "reglages.fr.typo.pointsDeSuspension", 0}, {fr, "reglages.fr.typo.majusculesAccentuees", 0},
          {fr, "reglages.fr.typo.guillemets", 2}, {fr, "reglages.fr.typo.tirets", 0},
          {en, "reglages.en.typo.ligatures", 0}, {en, "reglages.en.typo.guillemets", 2},
          {en, "reglages.en.typo.conventions", 1}}},
        {"recommended values", L::kReglagesConseilles, L::kMasqueConseilles,
         {{fr, "reglages.fr.typo.espaceFineAvantPonctuation", 1}, {fr, "reglages.fr.typo.guillemets", 0},
          {fr, "reglages.fr.typo.tirets", 0}, {fr, "reglages.fr.typo.ligatures", 1},
          {en, "reglages.en.typo.guillemets", 1}, {en, "reglages.en.typo.tirets", 0}}},
    };
    // The level's value of every setting the module offers, read from the
    // module's own sets for the settings a row does not list.
    auto const verifie = [](ReglagesLing &cat, Niveau const &n, std::vector<eLangue> const &langues) {
        // Checks one level on the given languages. The lambda returns nothing, as the fatal
        // assertions inside it require; such a failure leaves the lambda, not the test.
        for (eLangue const langue : langues) {
            // The catalogue returns the base type. The cast gives null if no settings object of
            // this module answers for the language.
            auto const *module = dynamic_cast<ReglagesModule const *>(cat.DonneReglagesMonolingues(langue));
            ASSERT_NE(module, nullptr);
            for (Valeur const &v : n.valeurs) {
                // Rows of the other language are skipped, so the same table serves a catalogue
                // that holds both modules or just one.
                if (v.langue != langue)
                    continue;
                Reglage const *r =
                    cat.ReglagePourNomEtLangue(UniChaine(QString::fromUtf8(v.cle).replace(u'.', u'/')), langue);
                ASSERT_NE(r, nullptr) << v.cle;
                // A list choice is read as an integer and the other types as a boolean converted
                // to 0 or 1, which matches how the table writes them.
                int const valeur = r->DonneType() == kReglageChoixListe ? r->ValeurEntier() : r->ValeurBooleen();
                EXPECT_EQ(valeur, v.valeur) << v.cle;
            }
        }
        // Equality and not a test of one bit: a second level found in force at the same time would
        // add its own bit and fail here.
        EXPECT_EQ(cat.TrouveItemsSelectionnes(), n.masque);
    };

    // One combination of registered modules. The order of the languages matters below, where the
    // first and the last of the list are used.
    struct Modules {
        char const *nom;
        std::vector<eLangue> langues;
    };
    for (Modules const &m : {Modules{"French and English", {fr, en}}, Modules{"French alone", {fr}},
                             Modules{"English alone", {en}}}) {
        SCOPED_TRACE(m.nom);
        // A new catalogue for each combination, separate from the fixture's, which always holds
        // both languages.
        fixture::ReglagesLingTest cat;
        for (eLangue const langue : m.langues)
            cat.AjouteReglagesMonolingues(std::make_unique<ReglagesModule>(langue), false);
        // This value belongs to the catalogue and not to a module, so it is set explicitly to the
        // same character for the three combinations before any level is looked for.
        cat.ReglagePourCle(UniChaine(u"reglages/espacements/carEspaceFine"))->MetsValeur(0x2009);
        // A fresh profile holds the recommended values, and no other level.
        EXPECT_EQ(cat.TrouveItemsSelectionnes(), L::kMasqueConseilles);
        // Twice round, so that each level follows another one.
        for (int tour = 0; tour < 2; ++tour)
            for (Niveau const &n : niveaux) {
                SCOPED_TRACE(n.nom);
                // Applies the level to the whole catalogue; the lambda then checks both the values
                // and the level found. The last level of the list is the recommended one, so the
                // next round starts again from the recommended values.
                cat.ReglagesPredefinis(n.niveau);
                verifie(cat, n, m.langues);
            }
        // Each level's set is what applying it gives, and no two are alike.
        std::vector<std::vector<int>> valeursDesNiveaux;
        for (Niveau const &n : niveaux) {
            // Applied again before the values are collected, because the rounds above ended on the
            // last level of the list.
            cat.ReglagesPredefinis(n.niveau);
            std::vector<int> valeurs;
            for (eLangue const langue : m.langues) {
                auto *module = dynamic_cast<ReglagesModule *>(cat.DonneReglagesMonolingues(langue));
                // The index is cast to the enumeration, which therefore has to run from 0 to
                // kNbReglages - 1 without a gap.
                for (std::size_t i = 0; i < ReglagesModule::kNbReglages; ++i) {
                    Reglage const *r = module->DonneReglageTypo(static_cast<ReglagesModule::eReglage>(i));
                    // Two types hold a boolean, the plain one and the one with dependent settings.
                    // The rest are read as integers, so a list choice keeps its number instead of
                    // shrinking to 0 or 1.
                    bool const booleen = r->DonneType() == kReglageBooleen || r->DonneType() == kReglageBooleenDependants;
                    valeurs.push_back(booleen ? r->ValeurBooleen() : r->ValeurEntier());
                }
            }
            // Compares with the levels already collected. With five levels this makes 0 + 1 + 2 +
            // 3 + 4 = 10 comparisons, one for each pair. The vectors are added after the
            // comparison so that a level never meets itself.
            for (std::vector<int> const &autre : valeursDesNiveaux)
                EXPECT_NE(valeurs, autre) << n.nom;
            valeursDesNiveaux.push_back(valeurs);
            // The size of the set is checked on the last language of the combination: English when
            // both are present, otherwise the only one.
            eLangue const dernier = m.langues.back();
            // The recommended level is left out of the size check made through DonneJeuDeReglages;
            // the other four must each give a set as large as the default one.
            if (n.niveau != L::kReglagesConseilles) {
                std::size_t const taille = cat.DonneJeuDeReglages(n.niveau, dernier).size();
                EXPECT_EQ(taille, 21u) << n.nom;
            }
        }
        // A setting changed by hand after a level leaves every level.
        cat.ReglagesPredefinis(L::kSensibiliteMaximale);
        // Takes the ligatures of the first language, so French when both are there. Changing one
        // language is enough to leave the level for the whole catalogue.
        Reglage *ligatures = cat.ReglagePourNomEtLangue(
            UniChaine(m.langues.front() == fr ? u"reglages/fr/typo/ligatures" : u"reglages/en/typo/ligatures"),
            m.langues.front());
        ASSERT_NE(ligatures, nullptr);
        ligatures->MetsValeur(false);
        // Zero means that no level at all is recognised, not that another level was found.
        EXPECT_EQ(cat.TrouveItemsSelectionnes(), 0);
    }
}

// The recommended values of one panel touch that panel alone, and the button
// of recommended values is active exactly while they would change something.
TEST_F(ReglagesTypoTest, TheRecommendedValuesOfOnePanel)
{
    catalogue.ReglagePourCle(UniChaine(u"reglages/espacements/carEspaceFine"))->MetsValeur(0x2009);
    // The informal level is a useful start because it departs from the recommended values in both
    // panels tested here: ligatures and quotation marks in one, the thin space before punctuation
    // in the other.
    catalogue.ReglagesPredefinis(ReglagesLing::kUsageInformel);
    Reglage *conventions = catalogue.PanneauTypoConventions();
    Reglage *espaces = catalogue.PanneauTypoEspaces();
    ASSERT_NE(conventions, nullptr);
    ASSERT_NE(espaces, nullptr);
    // The button's state is asked for a panel together with its parent, the same pair that is
    // passed when the recommended values are applied.
    EXPECT_TRUE(catalogue.BoutonValeursConseilleesActif(conventions->DonneParent(), conventions));
    catalogue.ReglagesConseilles(conventions->DonneParent(), conventions);
    // Once applied, the recommended values would change nothing more in this panel, so the button
    // must go inactive.
    EXPECT_FALSE(catalogue.BoutonValeursConseilleesActif(conventions->DonneParent(), conventions));
    EXPECT_TRUE(Cle("reglages.fr.typo.ligatures", eLangue::Francais)->ValeurBooleen());
    // The shared panel holds a part for each language, so applying it also restores the English
    // choice, whose recommended number is 1, from the informal level's 2.
    EXPECT_EQ(Cle("reglages.en.typo.guillemets", eLangue::Anglais)->ValeurEntier(), 1);
    // The spaces panel keeps the informal level's value until its own turn.
    EXPECT_FALSE(Cle("reglages.fr.typo.espaceFineAvantPonctuation", eLangue::Francais)->ValeurBooleen());
    EXPECT_TRUE(catalogue.BoutonValeursConseilleesActif(espaces->DonneParent(), espaces));
    catalogue.ReglagesConseilles(espaces->DonneParent(), espaces);
    EXPECT_TRUE(Cle("reglages.fr.typo.espaceFineAvantPonctuation", eLangue::Francais)->ValeurBooleen());
    // After these two panels the whole catalogue is back at the recommended level. This holds only
    // as long as the informal level differs from the recommended values in no other panel; a new
    // difference elsewhere would fail here.
    EXPECT_EQ(catalogue.TrouveItemsSelectionnes(), ReglagesLing::kMasqueConseilles);

    // By panel: one set per sub-panel of the language, under its shared panel's identifier.
    ReglagesMonolingues *fr = catalogue.DonneReglagesMonolingues(eLangue::Francais);
    // Without a panel, the sets of the whole module come back. Four agrees with the shared panels
    // named in the placement test: spaces, conventions, capitals and general language.
    EXPECT_EQ(fr->DonneJeuDeReglagesConseilles(catalogue, nullptr).size(), 4u);
    // Naming a panel keeps only its own set. The size is asserted first because the next lines
    // read element 0.
    auto const parPanneau = fr->DonneJeuDeReglagesConseilles(catalogue, conventions);
    ASSERT_EQ(parPanneau.size(), 1u);
    // An absent identifier is replaced by 0, and the line below refuses 0. Together they keep a
    // panel without an identifier from passing because both sides happen to be zero.
    EXPECT_EQ(parPanneau[0].first, catalogue.DonneIdPanneau(conventions).value_or(static_cast<IdPanneauReglages>(0)));
    EXPECT_NE(static_cast<int>(parPanneau[0].first), 0);
}

// The same settings are read three times while only the client's options change, so the
// differences come from the client and not from the catalogue.
TEST_F(ReglagesTypoTest, TheClientsMeansLimitTheSpaces)
{
    fixture::FauxCtrlCorr ctrl(contexte);
    regles::ReglagesTypo r = regles::LisReglagesTypo(contexte, &ctrl, eLangue::Francais);
    EXPECT_TRUE(r.espaceInsecDisponible);
    EXPECT_TRUE(r.espaceFineDisponible);
    // Withdrawing the thin space leaves the ordinary non-breaking space available.
    ctrl.options.espaceFine = false;
    r = regles::LisReglagesTypo(contexte, &ctrl, eLangue::Francais);
    EXPECT_TRUE(r.espaceInsecDisponible);
    EXPECT_FALSE(r.espaceFineDisponible);
    ctrl.options.espaceFine = true;
    // The dependence runs the other way here: the client offers thin spaces again but no
    // non-breaking ones, and the thin space must be reported as unavailable too.
    ctrl.options.espaceInsec = false;
    r = regles::LisReglagesTypo(contexte, &ctrl, eLangue::Francais);
    EXPECT_FALSE(r.espaceInsecDisponible);
    EXPECT_FALSE(r.espaceFineDisponible);
}

// A copy of the catalogue copies the module's settings, their values and their
// keys; a context the module never served reads the defaults.
TEST_F(ReglagesTypoTest, CopiesKeepTheSettings)
{
    // A value other than the default, so that a copy that merely built new settings would be told
    // apart from one that carried the values over.
    Cle("reglages.fr.typo.ligatures", eLangue::Francais)->MetsValeur(false);
    std::unique_ptr<ReglagesMonolingues> copie = catalogue.DonneReglagesMonolingues(eLangue::Francais)->Clone();
    // Looked up in the copy itself, which is registered in no catalogue; the key is therefore
    // already in its '/' form.
    Reglage const *ligatures = copie->ReglagePourCle(UniChaine(u"reglages/fr/typo/ligatures"));
    ASSERT_NE(ligatures, nullptr);
    EXPECT_FALSE(ligatures->ValeurBooleen());
    // Filled by the second form of Clone. Its size must be the number of the module's settings, so
    // a setting forgotten while copying shows up here.
    ReglagesMonolingues::Correspondance correspondance;
    std::unique_ptr<ReglagesMonolingues> copie2 =
        catalogue.DonneReglagesMonolingues(eLangue::Francais)->Clone(correspondance);
    EXPECT_EQ(correspondance.size(), static_cast<std::size_t>(ReglagesModule::kNbReglages));
    EXPECT_NE(copie2->ReglagePourCle(UniChaine(u"reglages/fr/typo/ligatures")), nullptr);

    fixture::ReglagesLingTest nu;
    NiceMock<fixture::ContextePersoLexique> sansModule;
    ON_CALL(::testing::Const(sansModule), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(nu));
    // With no French module registered, ligatures read as true even though the fixture's catalogue
    // has them off: the reading depends on the context passed and not on the last catalogue read.
    regles::ReglagesTypo const r = regles::LisReglagesTypo(sansModule, nullptr, eLangue::Francais);
    EXPECT_TRUE(r.espaces);
    EXPECT_TRUE(r.ligatures);
}

// Every title the settings window shows is in each of the module's catalogues.
TEST_F(ReglagesTypoTest, EveryTitleIsTranslated)
{
    // A language, the translation domain its titles must carry, and the catalogue files to search,
    // with paths relative to the source tree.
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
        // The titles come from the settings object alone; no catalogue of settings is needed to
        // list them.
        ReglagesModule const module(c.langue);
        for (char const *fichier : c.fichiers) {
            std::ifstream flux(std::string(QUORVEL_SOURCE_DIR) + "/" + fichier);
            // A file that does not open ends the test at once; otherwise each title would be
            // reported as absent from an empty text.
            ASSERT_TRUE(flux.good()) << fichier;
            std::stringstream contenu;
            // The whole file is loaded once and then searched as plain text for each title.
            contenu << flux.rdbuf();
            for (std::size_t i = 0; i < ReglagesModule::kNbReglages; ++i) {
                // The raw title is the one before translation, which serves as the msgid in the
                // catalogue files.
                ChaineLocalisable const titre =
                    module.DonneReglageTypo(static_cast<ReglagesModule::eReglage>(i))->DonneTitreBrut();
                EXPECT_EQ(titre.Domaine(), c.domaine);
                std::string msgid(titre.Chaine());
                // Writes quotation marks as the catalogue files do, with a backslash before each.
                // Inserting at p moves the mark to p + 1, so the search resumes at p + 2; resuming
                // any earlier would find the same mark again and never end. With a mark at 5, the
                // backslash takes 5, the mark moves to 6 and the search goes on from 7.
                for (std::size_t p = msgid.find('"'); p != std::string::npos; p = msgid.find('"', p + 2))
                    msgid.insert(p, "\\");
                // The closing mark is part of what is searched, so a title that is only the
                // beginning of a longer one does not match. The search also needs the msgid on a
                // single line: a title folded over several lines in the file would not be found.
                EXPECT_NE(contenu.str().find("msgid \"" + msgid + "\""), std::string::npos) << fichier << ": " << msgid;
            }
        }
    }
}

} // namespace

namespace {

// Every field, in one tuple, so that two readings compare whole.
auto Champs(regles::ReglagesTypo const &r)
{
    // A field added to ReglagesTypo has to be added here as well, or the comparisons of kept and
    // fresh readings will not notice it. The quotation marks are cast to an integer, which a
    // failure message can print as a number.
    return std::make_tuple(r.espaces, r.conventions, r.repetitions, r.majuscules, r.grammaire, r.accordGroupeNom,
                           r.accordSujetVerbe, r.participes, r.homophones, r.articleIndefini, r.formesVerbales,
                           r.confusions, r.fineAvantPonctuation, r.fineDansGuillemets, r.espaceFine,
                           r.espaceFineDisponible, r.espaceInsecDisponible, r.guillemetsTypographiques,
                           r.apostropheTypographique, static_cast<int>(r.guillemets), r.ligatures, r.points,
                           r.majusculesAccentuees, r.tirets);
}

} // namespace

// A reader that keeps its reading between segments must see, at the next
// segment, every change the user or a store makes between two, whichever way
// the value is written, and the client's means of each segment; a reading
// made without keeping anything is the yardstick.
TEST_F(ReglagesTypoTest, AKeptReadingFollowsEveryChangeBetweenTwoSegments)
{
    // One client serves the whole test, so an option switched off in a step stays off for the
    // steps after it.
    fixture::FauxCtrlCorr ctrl(contexte);
    // A second catalogue with French only. Reading English through it therefore also covers a
    // language for which no module is registered.
    fixture::ReglagesLingTest autreCatalogue;
    autreCatalogue.AjouteReglagesMonolingues(std::make_unique<ReglagesModule>(eLangue::Francais), false);
    NiceMock<fixture::ContextePersoLexique> autreContexte;
    ON_CALL(::testing::Const(autreContexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(autreCatalogue));
    autreCatalogue.DonneReglagesMonolingues(eLangue::Francais)->ReglagesDeDefaut(autreCatalogue);
    // Makes the two catalogues differ from the first step, so that a reading kept from one and
    // returned for the other would be noticed.
    Cle("reglages.fr.typo.ligatures", eLangue::Francais)->MetsValeur(false);
    // A context whose catalogue is destroyed and made again at the same place.
    std::optional<fixture::ReglagesLingTest> place;
    NiceMock<fixture::ContextePersoLexique> remplace;
    ON_CALL(::testing::Const(remplace), DonneReglagesLing())
        .WillByDefault(::testing::InvokeWithoutArgs([&place]() -> ReglagesLing const & { return *place; }));

    auto const module = [this](eLangue langue) {
        return dynamic_cast<ReglagesModule *>(catalogue.DonneReglagesMonolingues(langue));
    };
    // A change and the context to read after it. The steps run in order on shared objects, and
    // several depend on what earlier ones left, so moving one can empty it of meaning.
    struct Etape {
        char const *nom;
        std::function<void()> change;
        ContextePerso const *lu = nullptr; // the context read (null: the test's)
    };
    std::vector<Etape> const etapes = {
        {"nothing changed", [] {}},
        {"a boolean set", [&] { module(eLangue::Francais)->DonneReglageTypo(ReglagesModule::kEspaces)->MetsValeur(false); }},
        {"a boolean set as an integer",
         [&] { module(eLangue::Francais)->DonneReglageTypo(ReglagesModule::kRepetitions)->MetsValeur(0); }},
        {"the quotation marks chosen",
         [&] { module(eLangue::Francais)->DonneReglageTypo(ReglagesModule::kGuillemets)->MetsValeur(1); }},
        {"the catalogue's thin space",
         [&] { catalogue.ReglagePourCle(UniChaine(u"reglages/espacements/carEspaceFine"))->MetsValeur(0x202F); }},
        {"English asks for typographic quotes",
         [&] { module(eLangue::Anglais)->DonneReglageTypo(ReglagesModule::kGuillemetsTypographiques)->MetsValeur(true); }},
        {"read from a store",
         [&] {
             // The property tree splits a key at its dots into nested nodes, the shape a store
             // has. Both settings are off at this point, from the preparation and from an earlier
             // step, so reading "1" is a real change made without MetsValeur.
             boost::property_tree::ptree arbre;
             arbre.put("reglages.fr.typo.ligatures", "1");
             arbre.put("reglages.fr.typo.espaces", "1");
             module(eLangue::Francais)->DonneReglageTypo(ReglagesModule::kLigatures)->Deserialise(arbre);
             module(eLangue::Francais)->DonneReglageTypo(ReglagesModule::kEspaces)->Deserialise(arbre);
         }},
        {"drawn at random",
         [&] {
             // The values are not known in advance. The step still has a definite answer, since
             // the expected result is a fresh reading made after the draw.
             for (std::size_t i = 0; i < ReglagesModule::kNbReglages; ++i)
                 module(eLangue::Francais)->DonneReglageTypo(static_cast<ReglagesModule::eReglage>(i))->PrendsValeurAleatoire();
         }},
        {"the defaults", [&] { module(eLangue::Francais)->ReglagesDeDefaut(catalogue); }},
        {"a level", [&] { catalogue.ReglagesPredefinis(ReglagesLing::kUsageInformel); }},
        {"the client without thin spaces", [&] { ctrl.options.espaceFine = false; }},
        {"the client without non-breaking spaces", [&] { ctrl.options.espaceInsec = false; }},
        {"another context", [] {}, &autreContexte},
        {"back to the first", [] {}},
        {"a catalogue where another stood",
         [&] {
             // Fills the storage for the first time. Ligatures are turned off so that this
             // catalogue differs from the one that will take its place.
             place.emplace();
             place->AjouteReglagesMonolingues(std::make_unique<ReglagesModule>(eLangue::Francais), false);
             dynamic_cast<ReglagesModule *>(place->DonneReglagesMonolingues(eLangue::Francais))
                 ->DonneReglageTypo(ReglagesModule::kLigatures)
                 ->MetsValeur(false);
         },
         &remplace},
        {"... and made again there",
         [&] {
             // The new catalogue has the same address but default values, so ligatures go back on.
             // A reader that recognised its catalogue by address alone would return the values of
             // the destroyed one.
             place.reset();
             place.emplace();
             place->AjouteReglagesMonolingues(std::make_unique<ReglagesModule>(eLangue::Francais), false);
         },
         &remplace},
    };
    // One kept reading per language, French at 0 and English at 1, living through all the steps.
    // Sharing a single one would make each language replace the other's reading, and little would
    // ever be kept.
    regles::ReglagesTypoGardes gardes[2];
    for (Etape const &e : etapes) {
        SCOPED_TRACE(e.nom);
        // The change comes before both readings, as a change made between two segments would.
        e.change();
        // A step that names no context reads the fixture's, which is how the test returns to the
        // first context after another one.
        ContextePerso const &lu = e.lu != nullptr ? *e.lu : static_cast<ContextePerso const &>(contexte);
        for (eLangue const langue : {eLangue::Francais, eLangue::Anglais}) {
            regles::ReglagesTypoGardes &garde = gardes[langue == eLangue::Francais ? 0 : 1];
            // Read afresh at each step and for each language, so the table of steps needs no
            // expected values.
            regles::ReglagesTypo const attendu = regles::LisReglagesTypo(lu, &ctrl, langue);
            // Twice: the second from what was kept.
            EXPECT_EQ(Champs(garde.Lis(lu, &ctrl, langue)), Champs(attendu)) << static_cast<int>(langue);
            // Nothing has changed since the call above, so this one must give the same fields when
            // it can reuse what was kept.
            EXPECT_EQ(Champs(garde.Lis(lu, &ctrl, langue)), Champs(attendu)) << static_cast<int>(langue);
        }
    }
}

// A reader kept on a worker thread sees what the settings' thread changed
// between two of its segments.
TEST_F(ReglagesTypoTest, AKeptReadingOnAnotherThreadSeesTheChange)
{
    // Lives outside the loop while each turn starts a new thread, so what one thread kept is found
    // by the next.
    regles::ReglagesTypoGardes garde;
    Reglage *espaces = Cle("reglages.fr.typo.espaces", eLangue::Francais);
    ASSERT_NE(espaces, nullptr);
    // Starts with the default value, then alternates, so each later turn is a change that a stale
    // reading would get wrong.
    for (bool const valeur : {true, false, true, false}) {
        espaces->MetsValeur(valeur);
        // Starts as the opposite of the expected value, so the check can only pass if the thread
        // really wrote its result.
        bool lu = !valeur;
        // Joining at once means that the setting is never written while it is being read, and
        // makes the thread's result visible here before the comparison.
        std::thread([&] { lu = garde.Lis(contexte, nullptr, eLangue::Francais).espaces; }).join();
        EXPECT_EQ(lu, valeur);
    }
}

namespace {

// The voice of each language's works: its first voice at first, then the
// one chosen; a voice of the other language leaves it; a toggle goes between
// the language's two; a copy keeps it. The neutral answer the modules gave
// made every choice of voice a silent no-op.
TEST(ReglagesModuleVoix, ChoixEtBasculeParLangue)
{
    // A voice asked for and the voice that must then be in force. Voices are plain integers here,
    // so a row can also ask for a number outside the list.
    struct Cas {
        char const *nom;
        eLangue langue;
        int choisie;
        int attendue;
    };
    // French has voices 1 and 2, English 3 and 4. In the refused rows the expected value is the
    // language's first voice: French asked for 3 stays at 1, English asked for 99 stays at 3.
    Cas const cas[] = {
        {"francais_montreal", eLangue::Francais, 1, 1},
        {"francais_paris", eLangue::Francais, 2, 2},
        {"francais_refuse_toronto", eLangue::Francais, 3, 1},
        {"francais_refuse_aucune", eLangue::Francais, 0, 1},
        {"anglais_toronto", eLangue::Anglais, 3, 3},
        {"anglais_londres", eLangue::Anglais, 4, 4},
        {"anglais_refuse_paris", eLangue::Anglais, 2, 3},
        {"anglais_refuse_hors_liste", eLangue::Anglais, 99, 3},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new object for each row, so a refused choice leaves the first voice in place and not
        // the choice of the row before.
        ReglagesModule reglages(c.langue);
        EXPECT_EQ(reglages.DonneAccentPrononciation(), c.langue == eLangue::Francais ? 1 : 3);
        reglages.MetsAccentPrononciation(static_cast<eAccentPrononciation>(c.choisie));
        EXPECT_EQ(reglages.DonneAccentPrononciation(), c.attendue);
        // Copies by constructor; the clone below is made and read through the base type. Both ways
        // must carry the voice, including the one left by a refusal.
        EXPECT_EQ(ReglagesModule(reglages).DonneAccentPrononciation(), c.attendue);
        std::unique_ptr<ReglagesMonolingues> const clone = reglages.Clone();
        EXPECT_EQ(clone->DonneAccentPrononciation(), c.attendue);
    }
    for (eLangue const langue : {eLangue::Francais, eLangue::Anglais}) {
        // The two voices of a language are consecutive numbers, which is why the toggle can be
        // checked against this one plus 1: 1 to 2 for French, 3 to 4 for English. A second toggle
        // comes back to the first voice.
        int const premiere = langue == eLangue::Francais ? 1 : 3;
        ReglagesModule reglages(langue);
        reglages.BasculeAccentPrononciation();
        EXPECT_EQ(reglages.DonneAccentPrononciation(), premiere + 1);
        reglages.BasculeAccentPrononciation();
        EXPECT_EQ(reglages.DonneAccentPrononciation(), premiere);
    }
}

// Through the catalogue, as the windows ask it: each language keeps its own.
TEST_F(ReglagesTypoTest, LaVoixDeChaqueLangueDansLeCatalogue)
{
    // Both languages get their second voice, so neither answer below can be a default that was
    // never changed.
    catalogue.MetsAccentPrononciationSelonLangue(eLangue::Francais, static_cast<eAccentPrononciation>(2));
    catalogue.MetsAccentPrononciationSelonLangue(eLangue::Anglais, static_cast<eAccentPrononciation>(4));
    EXPECT_EQ(catalogue.DonneAccentPrononciationSelonLangue(eLangue::Francais), 2);
    EXPECT_EQ(catalogue.DonneAccentPrononciationSelonLangue(eLangue::Anglais), 4);
    // The toggle returns the voice now in force: from 2, French goes back to 1. English must still
    // be at 4 afterwards.
    EXPECT_EQ(catalogue.BasculeAccentPrononciationSelonLangue(eLangue::Francais), 1);
    EXPECT_EQ(catalogue.DonneAccentPrononciationSelonLangue(eLangue::Anglais), 4);
}

} // namespace
