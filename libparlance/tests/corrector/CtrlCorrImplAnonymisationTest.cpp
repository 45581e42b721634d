// Anonymisation of a text: the replacements the analysers record, kept
// coherent over the text; the masking of text no analyser reads; skipped
// sentences; and the user's settings, which come back however the call ends.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "libparlance/corrector/Anonymiseur.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"

namespace {

using nbk::ChaineN;
using Paires = std::vector<std::pair<int32_t, int32_t>>;

// ---- The pieces ----

TEST(Anonymisation, MaskingKeepsPunctuationBlanksAndSigns)
{
    // One row per case: the source text, the mask and the expected result, with a name that tells
    // the failing row in the trace.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        char16_t const *masque;
        char16_t const *attendu;
    };
    // The mask advances only on signs it replaces and wraps at its end. In the first row "Hello"
    // takes mask signs 0 to 4, the comma and blank take none, then "world" takes 5, 6, 0, 1, 2.
    Cas const cas[] = {
        {"the mask goes on where it stopped", u"Hello, world", u"外国語テキスト", u"外国語テキ, スト外国語"},
        {"paired signs stay", u"(ab) «c»", u"xy", u"(xy) «x»"},
        {"empty text", u"", u"xy", u""},
        {"empty mask leaves the text", u"abc", u"", u"abc"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(std::u16string(MasqueTexte(ChaineN(c.texte), ChaineN(c.masque)).Prete()), c.attendu);
    }
    // The whole-text test below spells out its masked sentences from these seven signs, so
    // changing the constant changes its expectations too.
    EXPECT_EQ(std::u16string(kMasqueTexteEtranger.Prete()), u"外国語テキスト");
}

TEST(Anonymisation, OneTextOfOneKindKeepsItsFirstReplacement)
{
    struct Etape {
        char16_t const *propose;
        char16_t const *remplace;
        int32_t genre;
        char16_t const *attendu;
    };
    // The steps share one table, so their order matters. A replacement is kept per pair of
    // replaced text and kind: "Dupont" of kind 2 stays "Martin" whatever is proposed later, while
    // kind 5 settles separately on "Leroy". The last step checks that the entries added in between
    // did not disturb the first.
    Etape const etapes[] = {
        {u"Martin", u"Dupont", 2, u"Martin"},
        {u"Bernard", u"Dupont", 2, u"Martin"},
        {u"Leroy", u"Dupont", 5, u"Leroy"},
        {u"Petit", u"Dupont", 5, u"Leroy"},
        {u"Moreau", u"Durand", 2, u"Moreau"},
        {u"Blanc", u"Dupont", 2, u"Martin"},
    };
    TableRemplacements table;
    for (Etape const &e : etapes)
        EXPECT_EQ(std::u16string(
                      table.RemplacementCoherent(ChaineN(e.propose), ChaineN(e.remplace), e.genre).Prete()),
                  e.attendu);
}

// ---- The whole text ----

class CtrlCorrImplAnonymisation : public ctrlcorressais::CtrlCorrImplFixture {
protected:
    // The rules are written into the fixture modules and not into the test object, so they are
    // emptied here lest a later test find them.
    void TearDown() override
    {
        fixture::ModuleFixtureFR().reglesAnalyse.clear();
        fixture::ModuleFixtureEN().reglesAnalyse.clear();
        ctrlcorressais::CtrlCorrImplFixture::TearDown();
    }

    // Names to replace, as the French analyser proposes them.
    static void Noms(std::vector<std::pair<char16_t const *, char16_t const *>> const &noms)
    {
        // Rules are added to those already there: a second call in the same test extends the list.
        for (auto const &[nom, remplacement] : noms) {
            fixture::RegleScriptee r;
            r.mot = nom;
            r.genre = fixture::GenreRegle::NomAAnonymiser;
            r.texte = remplacement;
            fixture::ModuleFixtureFR().reglesAnalyse.push_back(r);
        }
    }

    // A French document: its sentences are French.
    CtrlCorr &CreeFrancais()
    {
        // The previous controller and the results kept from it go before the new one is created,
        // so nothing recorded earlier mixes with the new document.
        client.resultats.clear();
        ctrl.reset();
        libparlance::TableErreursChargement erreurs;
        ctrl.reset(CtrlCorr::CreeInstance(contexte(), &client, eLangue::Francais, &erreurs));
        EXPECT_NE(ctrl, nullptr);
        return *ctrl;
    }

    // What one call gives back. Replacements are [start, end) ranges in the resulting text; each
    // shift pairs such a start with the change in length made by that replacement alone.
    struct Resultat {
        std::u16string texte;
        Paires remplacements;
        Paires decalages;
    };
    // `avant` is the text the result already holds when the call begins.
    Resultat Anonymise(CtrlCorr &c, std::u16string const &source, std::u16string const &avant = u"")
    {
        Resultat r;
        CtrlCorr::TexteAttribue resultat{ChaineN(std::u16string_view(avant))};
        c.AnonymiseTexte(contexte(), CtrlCorr::TexteAttribue(ChaineN(std::u16string_view(source))), resultat,
                         r.remplacements, r.decalages);
        r.texte = std::u16string(resultat.Chaine().Prete());
        return r;
    }

    bool RetourFinDePhrase() const { return reglages.DonneTableaux()[2][1]->ValeurBooleen(); }
    void MetsRetourFinDePhrase(bool valeur) { reglages.DonneTableaux()[2][1]->MetsValeur(valeur); }
};

TEST_F(CtrlCorrImplAnonymisation, NamesGetTheSameReplacementEverywhere)
{
    Noms({{u"Dupont", u"Martin"}, {u"Durand", u"Bernard"}});
    CtrlCorr &c = CreeFrancais();
    Resultat const r = Anonymise(c, u"Dupont voit Durand. Dupont part.");
    EXPECT_EQ(r.texte, u"Martin voit Bernard. Martin part.");
    EXPECT_EQ(r.remplacements, (Paires{{0, 6}, {12, 19}, {21, 27}}));
    // "Durand" to "Bernard" adds one sign, hence {12, 1}. The second "Dupont" moves from 20 to 21,
    // yet its shift is 0: shifts are not accumulated.
    EXPECT_EQ(r.decalages, (Paires{{0, 0}, {12, 1}, {21, 0}}));
    // The call leaves the controller empty and in its ordinary modes.
    CtrlCorr::Phrases phrases;
    c.DonnePhrases(phrases);
    EXPECT_TRUE(phrases.empty());
    EXPECT_FALSE(c.EstModeAnonymisation());
    EXPECT_FALSE(c.EstCorrectionSimple());
}

TEST_F(CtrlCorrImplAnonymisation, TheResultIsAppendedToWhatItHolds)
{
    Noms({{u"Dupont", u"Martin"}});
    Resultat const r = Anonymise(CreeFrancais(), u"Il voit Dupont.", u"Avant : ");
    EXPECT_EQ(r.texte, u"Avant : Il voit Martin.");
    // Positions count from the start of the whole result: 8 signs already held, plus 8 for "Il
    // voit ", give 16.
    EXPECT_EQ(r.remplacements, (Paires{{16, 22}}));
    EXPECT_EQ(r.decalages, (Paires{{16, 0}}));
}

TEST_F(CtrlCorrImplAnonymisation, TextNoAnalyserReadsIsMasked)
{
    Noms({{u"Dupont", u"Martin"}});
    CtrlCorr &c = CreeFrancais();
    // No language is analysed: every sentence is masked, punctuation and
    // blanks kept, the mask starting again with each sentence.
    c.MetsLanguesActives(0);
    Resultat const r = Anonymise(c, u"Hello, world. Dupont dort.");
    EXPECT_EQ(r.texte, u"外国語テキ, スト外国語. 外国語テキス ト外国語.");
    // A masked sentence is recorded as a single range, final stop included and the blank between
    // sentences left out. The name rule plays no part: "Dupont" is masked like any other word.
    EXPECT_EQ(r.remplacements, (Paires{{0, 13}, {14, 26}}));
    EXPECT_EQ(r.decalages, (Paires{{0, 0}, {14, 0}}));
}

TEST_F(CtrlCorrImplAnonymisation, ASkippedSentenceLeavesAGap)
{
    Noms({{u"Dupont", u"Martin"}});
    // The scripted sentence is analysed by the script, which records nothing
    // of anonymisation: it is left out of the result.
    for (char16_t const *texte : {u"Il dort.", u"Il dort. "})
        fixture::ModuleFixtureFR().scriptAnalyse[texte] = {};
    Resultat const r = Anonymise(CreeFrancais(), u"Dupont part. Il dort. Dupont dort.");
    // The skipped sentence leaves two line breaks and no recorded range. "Martin part. " fills 0
    // to 13 and the breaks 13 to 15, so the next name starts at 15.
    EXPECT_EQ(r.texte, u"Martin part. \n\nMartin dort.");
    EXPECT_EQ(r.remplacements, (Paires{{0, 6}, {15, 21}}));
}

TEST_F(CtrlCorrImplAnonymisation, TheUsersSettingsComeBack)
{
    Noms({{u"Dupont", u"Martin"}});
    CtrlCorr &c = CreeFrancais();
    // Set to the opposite of what the call applies, so that both the change and the return can be
    // seen.
    MetsRetourFinDePhrase(false);
    bool pendant = false;
    // This callback runs inside the call, which lets the test read the setting in force at that
    // moment.
    c.DonneConteneurTexte().callbackNouveauDecoupage = [&](auto const &, auto const &, auto const &) {
        pendant = RetourFinDePhrase();
    };
    EXPECT_EQ(Anonymise(c, u"Dupont part.").texte, u"Martin part.");
    // Applied for the analysis only.
    EXPECT_TRUE(pendant);
    EXPECT_FALSE(RetourFinDePhrase());
}

TEST_F(CtrlCorrImplAnonymisation, TheUsersSettingsComeBackWhenTheCallFails)
{
    CtrlCorr &c = CreeFrancais();
    MetsRetourFinDePhrase(false);
    // Throwing from the callback interrupts the call once its temporary settings and modes may be
    // in place; the exception must reach the caller, and everything checked below must be restored
    // on that path too.
    c.DonneConteneurTexte().callbackNouveauDecoupage = [](auto const &, auto const &, auto const &) {
        throw std::runtime_error("refused");
    };
    EXPECT_THROW(Anonymise(c, u"Dupont part. Il dort."), std::runtime_error);
    EXPECT_FALSE(RetourFinDePhrase());
    EXPECT_FALSE(c.EstModeAnonymisation());
    EXPECT_FALSE(c.EstCorrectionSimple());
    CtrlCorr::Phrases phrases;
    c.DonnePhrases(phrases);
    EXPECT_TRUE(phrases.empty());
}

} // namespace
