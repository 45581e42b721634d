/*
 * Checks that a themes-and-proverbs file gives the right look-up results and that a damaged one is
 * refused with TableNonValide. Test data comes from two sources: DonneesEssai uses the project's
 * writer, while FaitMain lays out the bytes itself, so a mistake shared by writer and reader can
 * still show. Both results are written to a temporary file by Ecris, opened through
 * DonneesThemesProverbesFichier and queried through Cherche. A last group reads staged files when
 * the environment names their directory.
 */
#include "libparlance/forms/DonneesThemesProverbes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/lexical/NomDicoProverbe.h"
#include "tools/proverbes/EcrivainProverbes.h"

namespace {

using Octets = std::vector<unsigned char>;
using Resultats = std::vector<std::pair<std::string, int64_t>>;

std::string Utf8(nbk::ChaineN const &c)
{
    return QString::fromStdU16String(std::u16string(c.Prete())).toStdString();
}

UniChemin Chemin(QString const &chemin)
{
    return UniChemin(chemin);
}

// Replaces the whole file, so a shorter content leaves no tail of the previous one. It returns
// void because ASSERT_TRUE cannot be used in a function that returns a value.
void Ecris(QString const &chemin, Octets const &octets)
{
    std::ofstream f(chemin.toStdString(), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<char const *>(octets.data()), static_cast<std::streamsize>(octets.size()));
    ASSERT_TRUE(f.good());
}

// Two choices in one: themes or proverb words, and whole-text match or match on the beginning.
enum class Recherche { Themes, ThemesCommencant, SousMots, SousMotsCommencant };

// The results of one look-up, sorted, as (stored text, identifier or entry number).
Resultats Cherche(DonneesThemesProverbes const &donnees, Recherche recherche, char16_t const *texte)
{
    Resultats r;
    nbk::ChaineN const t(texte);
    if (recherche == Recherche::Themes || recherche == Recherche::ThemesCommencant) {
        auto const themes =
            recherche == Recherche::Themes ? donnees.DonneThemes(t) : donnees.DonneThemesCommencant(t);
        for (auto const &theme : themes)
            r.emplace_back(Utf8(theme.Chaine()), theme.ID());
    } else {
        auto const mots = recherche == Recherche::SousMots ? donnees.DonneSousMotsProverbes(t)
                                                           : donnees.DonneSousMotsProverbesCommencant(t);
        for (auto const &mot : mots)
            r.emplace_back(Utf8(mot.Chaine()), mot.ID());
    }
    // Sorting by UTF-8 bytes, then by number, frees the tests from the order in which the
    // automaton yields its entries. Expected lists must follow the same order: "Patience" comes
    // before "pâtisserie" because P is a smaller byte than p.
    std::sort(r.begin(), r.end());
    return r;
}

// Runs every kind of look-up on a few texts, for files that opened.
void ToutesLesRecherches(DonneesThemesProverbes const &donnees)
{
    // The results are dropped on purpose: what counts is that each look-up ends normally or throws
    // an exception the caller expects. The texts include an empty one, a single letter, and
    // spellings that differ from the stored ones by case or accent.
    for (Recherche r : {Recherche::Themes, Recherche::ThemesCommencant, Recherche::SousMots,
                        Recherche::SousMotsCommencant})
        for (char16_t const *texte : {u"", u"a", u"amour", u"h", u"zele", u"ROME"})
            Cherche(donnees, r, texte);
}

// The themes and words of the look-up tests. The automaton numbers its words in
// decreasing code-unit order: petit 0, oiseau 1, nid 2, cœur 3, aide-toi 4, Rome 5.
Octets DonneesEssai()
{
    // Each theme is a text with its identifier. The identifiers are deliberately not in list
    // order, so returning a position instead of an identifier would be noticed.
    std::vector<proverbes::ThemeSource> const themes = {
        {u"amour", 2}, {u"amitié", 1}, {u"œuvre", 19}, {u"Patience", 4}, {u"pâtisserie", 300}, {u"l’espoir", 20},
    };
    std::vector<std::u16string> const mots = proverbes::SousMots({
        u"Petit à petit, l'oiseau fait son nid.",
        u"Aide-toi, le ciel t'aidera.",
        u"Loin des yeux, loin du cœur.",
        u"Tous les chemins mènent à Rome.",
    });
    std::vector<std::u16string> retenus;
    // Keeps six known words, so the entry numbers expected below stay fixed. Adding one shifts
    // those that sort after it: with "ciel" kept, it would take 4, pushing aide-toi to 5 and Rome
    // to 6. The comparison is exact, so the words must be spelled as SousMots returns them.
    for (std::u16string const &m : mots)
        if (m == u"petit" || m == u"oiseau" || m == u"nid" || m == u"aide-toi" || m == u"cœur" || m == u"Rome")
            retenus.push_back(m);
    return proverbes::Compile(themes, retenus);
}

// GoogleTest builds a new fixture for each test, so each has its own directory, removed with the
// fixture.
class DonneesThemesProverbesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dossier.isValid()); }
    // Only forms the path; the file exists once Ecris has written it.
    QString Fichier(char const *nom) const { return dossier.filePath(QString::fromUtf8(nom)); }

    QTemporaryDir dossier;
};

struct CasRecherche {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    char const *nom;
    Recherche recherche;
    char16_t const *texte;
    // In the sorted order that Cherche returns; empty when nothing should match.
    Resultats attendu;
};

// Matching ignores case, accents, the œ ligature and the kind of apostrophe, but the result
// carries the stored spelling: "oeuvre" finds "œuvre" with 19. An exact search must not accept a
// beginning, so "amo" finds nothing there and finds "amour" in the other mode. The last row looks
// up a theme among the words, to show that the two sets are separate.
CasRecherche const kCasRecherche[] = {
    {"themeExact", Recherche::Themes, u"amour", {{"amour", 2}}},
    {"themeCasse", Recherche::Themes, u"AMOUR", {{"amour", 2}}},
    {"themeAccents", Recherche::Themes, u"amitie", {{"amitié", 1}}},
    {"themeLigature", Recherche::Themes, u"oeuvre", {{"œuvre", 19}}},
    {"themeApostrophe", Recherche::Themes, u"l'espoir", {{"l’espoir", 20}}},
    {"themeTexteStocke", Recherche::Themes, u"patience", {{"Patience", 4}}},
    {"themeInconnu", Recherche::Themes, u"haine", {}},
    {"themeDebutNonExact", Recherche::Themes, u"amo", {}},
    {"themeCommencant", Recherche::ThemesCommencant, u"amo", {{"amour", 2}}},
    {"themesCommencant", Recherche::ThemesCommencant, u"AM", {{"amitié", 1}, {"amour", 2}}},
    {"themesCommencantAccents", Recherche::ThemesCommencant, u"pa", {{"Patience", 4}, {"pâtisserie", 300}}},
    {"themeCommencantEntier", Recherche::ThemesCommencant, u"amour", {{"amour", 2}}},
    {"themeCommencantRien", Recherche::ThemesCommencant, u"amours", {}},
    {"sousMotExact", Recherche::SousMots, u"rome", {{"Rome", 5}}},
    {"sousMotDebutNonExact", Recherche::SousMots, u"ois", {}},
    {"sousMotCommencant", Recherche::SousMotsCommencant, u"ois", {{"oiseau", 1}}},
    {"sousMotTrait", Recherche::SousMotsCommencant, u"AIDE", {{"aide-toi", 4}}},
    {"sousMotLigature", Recherche::SousMotsCommencant, u"coe", {{"cœur", 3}}},
    {"sousMotsCommencant", Recherche::SousMotsCommencant, u"n", {{"nid", 2}}},
    {"sousMotInconnu", Recherche::SousMots, u"amour", {}},
};

class DonneesThemesProverbesRecherche : public ::testing::TestWithParam<CasRecherche> {};

TEST_P(DonneesThemesProverbesRecherche, FindsStoredTexts)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const chemin = dossier.filePath("proverbes.psi");
    Ecris(chemin, DonneesEssai());
    // Declared after the directory, so it is destroyed before the directory is removed.
    DonneesThemesProverbesFichier const donnees(Chemin(chemin));
    EXPECT_EQ(QString(donnees.DonneChemin()), chemin);
    CasRecherche const &c = GetParam();
    EXPECT_EQ(Cherche(donnees, c.recherche, c.texte), c.attendu);
}

INSTANTIATE_TEST_SUITE_P(DonneesThemesProverbes, DonneesThemesProverbesRecherche, ::testing::ValuesIn(kCasRecherche),
                         [](auto const &i) { return std::string(i.param.nom); });

// A file put together here, piece by piece, without the project's writer: the
// themes automaton; the identifiers block written byte by byte (4 version bytes,
// the index width, the record count, the data size, the offsets, the records);
// the sub-words automaton.
Octets FaitMain(uint32_t nbEnregistrements, uint32_t ajoutTailleDonnees)
{
    nbk::TamponMemoire tampon(1024);
    nbk::ListeT<nbk::ChaineN> themes{nbk::ChaineN(u"amour"), nbk::ChaineN(u"haine"), nbk::ChaineN(u"zèle")};
    nbk::CompilateurAutomateAcycliqueMin compilateur(std::move(themes));
    compilateur.FormeCompactay(tampon);

    // The identifiers of amour, haine and zèle: 2, 70000 and 65535, each record
    // at its theme's entry number.
    std::pair<char16_t const *, uint64_t> const ids[] = {{u"amour", 2}, {u"haine", 70000}, {u"zèle", 65535}};
    // Identifiers are placed by the automaton's entry number, not by list order, since the reader
    // goes from entry number to record. at() throws if a number falls outside the three slots.
    std::vector<uint64_t> idsParNo(3);
    for (auto const &[texte, id] : ids)
        idsParNo.at(compilateur.NoPourMot(nbk::ChaineN(texte))) = id;
    Octets donnees;
    std::vector<unsigned char> debuts;
    for (uint64_t id : idsParNo) {
        nbk::TamponMemoire code(16);
        nbk::SerialiseurVarElias::Ecris(code, id);
        // The offset is taken before the record is appended, so it marks the record's start. It is
        // stored in one byte, matching the index width written below, which requires all starts to
        // stay under 256.
        debuts.push_back(static_cast<unsigned char>(donnees.size()));
        donnees.insert(donnees.end(), code.PreteDonneesBrutes(), code.PreteDonneesBrutes() + code.Taille());
    }
    // With a count of 2 the last offset disappears, though the three encoded records remain in the
    // data.
    debuts.resize(nbEnregistrements);
    // Only the declared size grows; no bytes are added to back it up, which is how the bad-size
    // cases are made.
    uint32_t const taille = uint32_t(donnees.size()) + ajoutTailleDonnees;
    Octets bloc = {1, 0, 0, 0, 1};
    // The count and then the size, each in four bytes with the lowest first: a count of 3 is
    // written 03 00 00 00.
    for (uint32_t v : {nbEnregistrements, taille})
        for (int i = 0; i < 4; ++i)
            bloc.push_back(static_cast<unsigned char>(v >> (8 * i)));
    bloc.insert(bloc.end(), debuts.begin(), debuts.end());
    bloc.insert(bloc.end(), donnees.begin(), donnees.end());
    // Moves to the end before writing, so that the block follows the themes automaton wherever the
    // previous write left the position. The same step comes before the sub-words automaton.
    tampon.PositionneALaFin();
    tampon.Mets(bloc.data(), bloc.size());

    nbk::ListeT<nbk::ChaineN> mots{nbk::ChaineN(u"haine")};
    tampon.PositionneALaFin();
    nbk::CompilateurAutomateAcycliqueMin(std::move(mots)).FormeCompactay(tampon);
    return Octets(tampon.PreteDonneesBrutes(), tampon.PreteDonneesBrutes() + tampon.Taille());
}

TEST_F(DonneesThemesProverbesTest, ReadsHandMadeBytes)
{
    Ecris(Fichier("main.psi"), FaitMain(3, 0));
    DonneesThemesProverbesFichier const donnees(Chemin(Fichier("main.psi")));
    EXPECT_EQ(Cherche(donnees, Recherche::Themes, u"AMOUR"), (Resultats{{"amour", 2}}));
    // Above 16 bits only the low 16 bits are kept.
    EXPECT_EQ(Cherche(donnees, Recherche::Themes, u"haine"), (Resultats{{"haine", 70000 & 0xFFFF}}));
    EXPECT_EQ(Cherche(donnees, Recherche::ThemesCommencant, u"ze"), (Resultats{{"zèle", 65535}}));
    EXPECT_EQ(Cherche(donnees, Recherche::SousMotsCommencant, u"h"), (Resultats{{"haine", 0}}));
}

TEST_F(DonneesThemesProverbesTest, RefusesForeignStructures)
{
    struct Cas {
        char const *nom;
        uint32_t nbEnregistrements;
        uint32_t ajoutTailleDonnees;
    } const kCas[] = {
        // Fewer identifiers than themes: the third theme would have none.
        {"themeSansIdentifiant", 2, 0},
        // A data size that swallows the sub-words automaton, then runs past the file.
        {"identifiantsJusquALaFin", 3, 40},
        {"identifiantsHorsDuFichier", 3, 100000},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Ecris(Fichier("etranger.psi"), FaitMain(c.nbEnregistrements, c.ajoutTailleDonnees));
        // The refusal must come from the constructor, before a look-up could follow a bad offset.
        EXPECT_THROW(DonneesThemesProverbesFichier(Chemin(Fichier("etranger.psi"))),
                     nbk::exceptions::TableNonValide);
    }
}

TEST_F(DonneesThemesProverbesTest, MissingEmptyPathAndEmptyFile)
{
    // A missing file and an unreadable content are told apart: the first raises OuvertureEchouee,
    // the empty file further down TableNonValide.
    EXPECT_THROW(DonneesThemesProverbesFichier(Chemin(Fichier("absent.psi"))), nbk::exceptions::OuvertureEchouee);

    // An empty path is not an error: the object is built without data and each look-up returns
    // nothing. The braces matter, since parentheses around UniChemin() would declare a function.
    DonneesThemesProverbesFichier const sansChemin{UniChemin()};
    for (Recherche r : {Recherche::Themes, Recherche::ThemesCommencant, Recherche::SousMots,
                        Recherche::SousMotsCommencant})
        EXPECT_TRUE(Cherche(sansChemin, r, u"a").empty());

    Ecris(Fichier("vide.psi"), {});
    EXPECT_THROW(DonneesThemesProverbesFichier(Chemin(Fichier("vide.psi"))), nbk::exceptions::TableNonValide);
}

TEST_F(DonneesThemesProverbesTest, EveryCutIsRefused)
{
    for (Octets const &complet : {DonneesEssai(), FaitMain(3, 0)}) {
        // Tries each length from 0 up to one byte short of the full file, so the loss of the last
        // byte alone must be noticed too. The full length is left out because it is valid.
        for (std::size_t n = 0; n < complet.size(); ++n) {
            SCOPED_TRACE(n);
            Ecris(Fichier("coupe.psi"), Octets(complet.begin(), complet.begin() + std::ptrdiff_t(n)));
            EXPECT_THROW(DonneesThemesProverbesFichier(Chemin(Fichier("coupe.psi"))),
                         nbk::exceptions::TableNonValide);
        }
    }
}

TEST_F(DonneesThemesProverbesTest, DamagedBytesAreRefusedOrReadSafely)
{
    for (Octets const &complet : {DonneesEssai(), FaitMain(3, 0)}) {
        for (std::size_t i = 0; i < complet.size(); ++i) {
            // Flips all bits, the lowest bit, then the highest bit of one byte. 0x01 thus becomes
            // 0xFE, 0x00 or 0x81, which covers both small and large changes to a count or an
            // offset.
            for (unsigned char masque : {0xFF, 0x01, 0x80}) {
                SCOPED_TRACE(std::to_string(i) + " ^ " + std::to_string(masque));
                // Starts again from the intact bytes, so that exactly one byte differs in each
                // trial.
                Octets abime = complet;
                abime[i] ^= masque;
                Ecris(Fichier("abime.psi"), abime);
                // Damage may show on opening or only during a look-up, so both are inside the try.
                // Some altered bytes still form a readable file, which is accepted; another type
                // of exception fails the test.
                try {
                    DonneesThemesProverbesFichier const donnees(Chemin(Fichier("abime.psi")));
                    ToutesLesRecherches(donnees);
                } catch (nbk::exceptions::TableNonValide const &) {
                    // Refused as damaged: the sound answer.
                }
            }
        }
    }
}

TEST(DonneesThemesProverbesDefaut, StagedFilesRead)
{
    char const *stage = std::getenv("QUORVEL_STAGE_DIR");
    // Without a staging directory there is nothing to read, so the test is skipped rather than
    // failed.
    if (stage == nullptr)
        GTEST_SKIP() << "QUORVEL_STAGE_DIR is not set";
    struct Cas {
        eLangue langue;
        char const *dossier;
        char16_t const *theme;
        Resultats themes;
        char16_t const *debutMot;
        Resultats mots;
    } const kCas[] = {
        {eLangue::Francais, "LingFR", u"AMITIE", {{"amitié", 1}}, u"ois", {{"oiseau", -1}}},
        {eLangue::Anglais, "LingEN", u"friend", {{"friendship", 1}}, u"swal", {{"swallow", -1}}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.dossier);
        QString const chemin = QString::fromUtf8(stage) + "/" + c.dossier + "/" + QString(NomDicoProverbe(c.langue));
        DonneesThemesProverbesFichier const donnees(Chemin(chemin));
        EXPECT_EQ(Cherche(donnees, Recherche::ThemesCommencant, c.theme), c.themes);
        // The entry numbers depend on the whole word list: only the texts are checked.
        Resultats mots = Cherche(donnees, Recherche::SousMotsCommencant, c.debutMot);
        // Numbers are overwritten with the -1 of the expected rows. The comparison still covers
        // the number of words, so a second word beginning with "ois" would fail it.
        for (auto &m : mots)
            m.second = -1;
        EXPECT_EQ(mots, c.mots);
        // A word met inside a proverb keeps its capital.
        Resultats const rome = Cherche(donnees, Recherche::SousMots, u"rome");
        // Must stop here on a wrong count, because the next line reads the first element.
        ASSERT_EQ(rome.size(), 1u);
        EXPECT_EQ(rome[0].first, "Rome");
    }
}

TEST(DonneesThemesProverbesNom, FileNamePerLanguage)
{
    EXPECT_EQ(QString(NomDicoProverbe(eLangue::Francais)), "Merlace.25.FR.psi");
    EXPECT_EQ(QString(NomDicoProverbe(eLangue::Anglais)), "Merlace.25.EN.psi");
    // An invalid language leaves its part of the name empty but keeps both dots.
    EXPECT_EQ(QString(NomDicoProverbe(eLangue::Invalide)), "Merlace.25..psi");
}

} // namespace
