// The dictionary's phonetic blocks as ecris_donnees_phonetiques writes them:
// the English voices merged where they agree, the index read back by the
// engine's reader, the homophones file read back by the engine's reader, and the
// formats' limits refused with the word.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CodeHuffmanCalcul.h"
#include "libparlance/engine/DonneesHomophones.h"
#include "libparlance/phonetics/IndexationPhonetisation.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/text/IndexFormePourNoForme.h"
#include "tools/EcritureOutil.h"
#include "tools/phonetique/DonneesPhonetiques.h"

namespace phonetique_outils {
namespace {

// Takes the fields in the order of the TSV's columns, so a case reads like a line of the file.
Ligne L(std::string forme, uint32_t mot, uint32_t indice, uint8_t region, std::string transcription)
{
    return Ligne{std::move(forme), mot, indice, region, std::move(transcription)};
}

// Checks the merging rule: region 0 stands for a sound both English voices give, while a sound
// from one voice keeps that voice's region.
TEST(FusionneRegions, AgreeingVoicesBecomeTheNeutralRegion)
{
    struct Cas {
        char const *nom;
        std::vector<Ligne> lignes;
        std::vector<std::pair<uint8_t, std::u16string>> attendues;
    } const cas[] = {
        {"both voices agree", {L("cat", 5, 0, 1, "kˈæt"), L("cat", 5, 0, 2, "kˈæt")}, {{0, u"kˈæt"}}},
        {"the voices differ",
         {L("tomato", 7, 0, 1, "tə_ˈmeɪ_ɾoʊ"), L("tomato", 7, 0, 2, "tə_ˈmɑː_təʊ")},
         {{1, u"tə_ˈmeɪ_ɾoʊ"}, {2, u"tə_ˈmɑː_təʊ"}}},
        {"one voice only", {L("gonna", 9, 0, 2, "ɡˈɒnə")}, {{2, u"ɡˈɒnə"}}},
        {"French keeps France", {L("vert", 3, 0, 1, "vèr")}, {{1, u"vèr"}}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The comparison below covers order as well: when the voices differ, region 1 must come
        // before region 2.
        std::vector<Prononciation> const p = FusionneRegions(c.lignes);
        std::vector<std::pair<uint8_t, std::u16string>> vues;
        for (Prononciation const &x : p)
            vues.emplace_back(x.region, x.transcription);
        EXPECT_EQ(vues, c.attendues);
    }
    // A form index has 8 bits, so 255 is the last. 256 must be refused, since cut to 8 bits it
    // would become 0, the word's own form.
    EXPECT_THROW(FusionneRegions({L("x", 1, 256, 1, "iks")}), ErreurDonneesPhonetiques);
}

// Four words of two forms each. "vèr" is shared by words 10, 11 and 12; "vèrt" and "mè_zô" each
// belong to one word. The index and homophones tests take their expected counts from this.
std::vector<Prononciation> Exemple()
{
    return FusionneRegions({
        L("ver", 10, 0, 1, "vèr"), L("vers", 10, 1, 1, "vèr"), L("verre", 11, 0, 1, "vèr"),
        L("verres", 11, 1, 1, "vèr"), L("vert", 12, 0, 1, "vèr"), L("verte", 12, 1, 1, "vèrt"),
        L("maison", 20, 0, 1, "mè_zô"), L("maisons", 20, 1, 1, "mè_zô"),
    });
}

TEST(EcrisIndexPhonetique, TheEnginesReaderFindsEveryForm)
{
    nbk::TamponMemoire t;
    BilanIndex const b = EcrisIndexPhonetique(Exemple(), t);
    // One key for each pair of word and form, even where the sound is the same.
    EXPECT_EQ(b.clefs, 8u);
    EXPECT_EQ(b.transcriptions, 3u); // vèr, vèrt, mè_zô
    EXPECT_EQ(b.octets, t.Taille());
    t.Positionne(0);

    nbk::CodeHuffmanCalculUniChaine code;
    code.CalculCodeAvecDonnees(nbk::ChaineN(u"a"));
    dicophono::IndexationPhonetisation const index(&t, &code, 0);
    // The form table follows the index in the same buffer, so it is opened at the offset where the
    // index ends.
    std::unique_ptr<IndexFormePourNoForme> const formes(IndexFormePourNoForme::Cree(&t, index.DonneTaille()));
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    struct Cas {
        uint32_t mot;
        uint8_t forme;
        char16_t const *attendue;
    } const cas[] = {{10, 1, u"vèr"}, {12, 0, u"vèr"}, {12, 1, u"vèrt"}, {20, 1, u"mè_zô"}};
    // Word 12 matters most here: its forms 0 and 1 sound different, so a lookup that ignored the
    // form index would fail. The index gives a form number, which the table turns into the
    // transcription.
    for (Cas const &c : cas) {
        dicophono::IndexationPhonetisation::ListeInfos infos;
        ASSERT_TRUE(index.TrouveAvecNoMotCorrespond(contexte, c.mot, c.forme, infos, false, nullptr)) << c.mot;
        ASSERT_EQ(infos.Taille(), 1u);
        EXPECT_EQ(formes->DonneForme(infos.Premier().noForme), nbk::ChaineN(c.attendue));
        EXPECT_EQ(infos.Premier().clef.noRegion, 1);
    }
    dicophono::IndexationPhonetisation::ListeInfos aucune;
    // 13 lies between the stored words 12 and 20, so a search that settled for a neighbour would
    // be caught.
    EXPECT_FALSE(index.TrouveAvecNoMot(contexte, 13, aucune, false, nullptr));
}

TEST(EcrisIndexPhonetique, RefusesWhatTheFormatCannotHold)
{
    nbk::TamponMemoire t;
    // 0x400000 is 4194304, one more than the largest 22-bit number, 0x3FFFFF.
    Prononciation trop{0x400000, 0, 1, u"a", "grand"};
    try {
        EcrisIndexPhonetique({trop}, t);
        ADD_FAILURE() << "a 23-bit word number was written";
    } catch (ErreurDonneesPhonetiques const &e) {
        // The message must quote the form, which is how the offending entry is found in a long
        // list.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("\"grand\""));
    }
    EXPECT_THROW(EcrisIndexPhonetique({}, t), ErreurDonneesPhonetiques);
    // Nine transcriptions of one form in one region: the variant index has 3 bits.
    std::vector<Prononciation> neuf;
    // The letters a to i: three bits number the variants 0 to 7, so the ninth has no number left.
    for (char16_t c = u'a'; c < u'a' + 9; ++c)
        neuf.push_back(Prononciation{1, 0, 1, std::u16string(1, c), "x"});
    EXPECT_THROW(EcrisIndexPhonetique(neuf, t), ErreurDonneesPhonetiques);
    // The same buffer served the three refused calls, so this shows that a refusal leaves no
    // partial bytes behind.
    EXPECT_EQ(t.Taille(), 0u);
}

TEST(EcrisHomophones, OnlySoundsThatTwoWordsShare)
{
    nbk::TamponMemoire t;
    BilanHomophones const b = EcrisHomophones(Exemple(), t);
    // "vèr" only: "mè_zô" is one word's two forms, "vèrt" one form.
    EXPECT_EQ(b.clesPartagees, 1u);
    // Words are counted, not forms: five forms sound "vèr", but they belong to three words.
    EXPECT_EQ(b.mots, 3u);

    QTemporaryDir dossier;
    std::string const chemin = dossier.filePath("Merlace.26.FR.psi").toStdString();
    t.Positionne(0);
    // The engine's reader is given a path, so the block goes through a real file in a directory
    // that is removed with dossier.
    ASSERT_TRUE(EcritFichierEnEntier(chemin, t.DonneAdresse(), t.Taille()));
    DonneesHomophones const h(UniChaine(chemin, UniChaine::kCodageUTF8));
    nbk::ListeT<DonneesHomophones::Homophone> homophones;
    // A single sound is shared, so its number is 0.
    h.DonneListeHomophonesPourNoPhonetique(0, homophones);
    std::vector<std::tuple<int32_t, int, int, bool>> vus;
    for (auto const &x : homophones)
        vus.emplace_back(x.noMot, x.position, x.octet3, x.drapeau);
    // Region 1 is bit 1; the word's own form is flagged.
    EXPECT_EQ(vus, (std::vector<std::tuple<int32_t, int, int, bool>>{
                       {10, 0, 2, true}, {10, 1, 2, false}, {11, 0, 2, true}, {11, 1, 2, false}, {12, 0, 2, true}}));
    // The same data seen from the word: 12 has its form 0 alone, with region bits 2, because
    // "verte" shares its sound with no other word.
    DonneesHomophones::HomophonesParFlexion flexions;
    h.DonneListeHomophonesParFlexPourNoMot(12, flexions);
    ASSERT_EQ(flexions.Taille(), 1u);
    EXPECT_EQ(flexions.Premier().first, (DonneesHomophones::Flexion{0, 2}));
    // Both forms of word 20 sound alike, but a word is not its own homophone.
    EXPECT_FALSE(h.PossedeHomophonesPourNoMot(20));
}

} // namespace
} // namespace phonetique_outils
