/*
 * Checks how information about a dictionary is merged from a base, a local and a received version.
 * FusionneInfoDico picks one entry, and FusionneInfoDicos applies the choice to a set of names of
 * one kind, then may replace the merged name with the one read from the list's file. The table
 * tests install LecteurFaux in place of the file reader; it answers from gNomsFichiers and logs
 * its calls in gLus. The fixture clears both and removes the fake afterwards, so tests do not see
 * each other's state.
 */
#include "libparlance/readers/FusionInfosDicos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "libparlance/tests/fixture/ContextePersoFixture.h"

using namespace dicoperso;

namespace {

using Contexte = ::testing::NiceMock<fixture::ContextePersoFake>;

// The information is present even when both dates are absent, unlike SansInformations. Cases that
// compare two entries pass different names, so that the winner can be told from the loser.
InfoDico Info(std::optional<int64_t> creation, std::optional<int64_t> modification, char16_t const *nom = u"n")
{
    Informations i;
    i.nom = UniChaine(nom);
    i.dateCreation = creation;
    i.dateModification = modification;
    return InfoDico{i};
}

InfoDico SansInformations()
{
    return InfoDico{};
}

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

} // namespace

TEST(FusionneInfoDicoChoix, ByPresenceAndDates)
{
    // When both sides carry information, modification dates decide first, and a side that has one
    // beats a side with only a creation date, however late. Equal modification dates go to the
    // received entry, and no dates at all to the local one. Creation dates count only when neither
    // side has a modification date.
    enum Gagnant { kBase, kLocale, kRecue, kRien };
    struct Cas {
        char const *nom;
        std::optional<InfoDico> base, locale, recue;
        Gagnant attendu;
        // True in the cases where local and received both carry information: the answer is then a
        // copy in resultat. Otherwise the answer points straight at the chosen argument.
        bool copieDansResultat;
    } const cas[] = {
        {"only the base", Info(1, 1), {}, {}, kBase, false},
        {"nothing at all", {}, {}, {}, kRien, false},
        {"only the received", {}, {}, Info(1, 1), kRecue, false},
        {"only the local", {}, Info(1, 1), {}, kLocale, false},
        {"equal modification dates: received", {}, Info(1, 100, u"l"), Info(1, 100, u"r"), kRecue, true},
        {"later local modification", {}, Info(1, 101, u"l"), Info(1, 100, u"r"), kLocale, true},
        {"later received modification", {}, Info(1, 100, u"l"), Info(1, 101, u"r"), kRecue, true},
        {"modification date beats a later creation", {}, Info(1, 5, u"l"), Info(900, {}, u"r"), kLocale, true},
        {"received modification beats local creation", {}, Info(900, {}, u"l"), Info({}, 1, u"r"), kRecue, true},
        {"creation dates when no modification", {}, Info(2, {}, u"l"), Info(3, {}, u"r"), kRecue, true},
        {"later local creation", {}, Info(4, {}, u"l"), Info(3, {}, u"r"), kLocale, true},
        {"no dates: local", {}, Info({}, {}, u"l"), Info({}, {}, u"r"), kLocale, true},
        {"received without information: local", {}, Info(1, 1), SansInformations(), kLocale, false},
        {"received equal to base: local", SansInformations(), Info(1, 1), SansInformations(), kLocale, false},
        {"local without information, received not empty", {}, SansInformations(), Info(1, 1), kRecue, false},
        {"local without information, received empty", {}, SansInformations(), InfoDico{Informations{}}, kLocale,
         false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The cases are const, so the call gets copies. The answer may point into these locals and
        // is valid only as long as they are.
        auto base = c.base;
        auto locale = c.locale;
        auto recue = c.recue;
        InfoDico resultat;
        bool force = false;
        InfoDico *choisie = FusionneInfoDico(N(u"liste"), base, locale, recue, resultat, nullptr, &force);
        // With no set of forced names the flag must stay as it was.
        EXPECT_FALSE(force);
        std::optional<InfoDico> *source = c.attendu == kBase     ? &base
                                          : c.attendu == kLocale ? &locale
                                          : c.attendu == kRecue  ? &recue
                                                                 : nullptr;
        if (!source) {
            EXPECT_EQ(choisie, nullptr);
            // A null answer has nothing to compare, and the checks below would dereference it.
            continue;
        }
        ASSERT_NE(choisie, nullptr);
        // Compares the content first; the checks that follow compare addresses, to tell a copy in
        // resultat from the argument itself.
        EXPECT_EQ(*choisie, **source);
        if (c.copieDansResultat)
            EXPECT_EQ(choisie, &resultat);
        else
            EXPECT_EQ(choisie, &**source);
    }
}

TEST(FusionneInfoDicoChoix, ForcedNamesTakeTheReceivedEntry)
{
    std::set<nbk::ChaineN> const forces{N(u"forcée")};
    std::optional<InfoDico> base = Info(1, 1);
    // Neither the base nor this later local date can save the entry once the name is forced.
    std::optional<InfoDico> locale = Info(1, 500);
    std::optional<InfoDico> recue;
    InfoDico resultat;
    bool force = false;
    EXPECT_EQ(FusionneInfoDico(N(u"forcée"), base, locale, recue, resultat, &forces, &force), nullptr)
        << "a forced name with no received entry keeps nothing";
    EXPECT_TRUE(force);

    recue = Info(1, 2, u"reçue");
    // Received wins with modification date 2 against 500, and is answered in place, not copied.
    // The flag pointer may be null.
    EXPECT_EQ(FusionneInfoDico(N(u"forcée"), base, locale, recue, resultat, &forces, nullptr), &*recue);
    // The flag is only ever set.
    force = true;
    // This name is not in the set, so the call has no reason to set the flag, and it must not
    // clear it either.
    FusionneInfoDico(N(u"autre"), base, locale, recue, resultat, &forces, &force);
    EXPECT_TRUE(force);
}

TEST(InfoDicoEgalite, MembersCompareAbsentAndPresent)
{
    EXPECT_EQ(SansInformations(), SansInformations());
    // Absent information and present but blank information are different values, yet EstVide is
    // true for both.
    EXPECT_NE(SansInformations(), InfoDico{Informations{}});
    EXPECT_TRUE(InfoDico{Informations{}}.EstVide());
    EXPECT_TRUE(SansInformations().EstVide());
    Informations a;
    Informations b;
    b.datePublication = 0;
    EXPECT_NE(a, b) << "an absent date differs from a date 0";
    a.datePublication = 0;
    EXPECT_EQ(a, b);
    a.description = UniChaine(u"d");
    EXPECT_NE(a, b);
    EXPECT_FALSE(InfoDico{a}.EstVide());
}

namespace {

// The reader is installed as a plain function pointer, which cannot carry state, so its answers
// and its log live in globals.
std::map<std::string, UniChaine> gNomsFichiers;
std::vector<std::string> gLus;

// Logs each call as "kind:path" before looking the path up, so a call is recorded even when no
// name was prepared. An unprepared path answers an empty string.
UniChaine LecteurFaux(ContextePerso const &, eTypeDico type, UniChemin const &chemin)
{
    // The UTF-8 text is copied into the string before the temporary that holds it is destroyed.
    std::string const c(UniChaine(chemin).DonneUTF8().get());
    gLus.push_back(std::to_string(int(type)) + ":" + c);
    auto const i = gNomsFichiers.find(c);
    return i == gNomsFichiers.end() ? UniChaine() : i->second;
}

class FusionneInfoDicosTable : public ::testing::Test {
protected:
    FusionneInfoDicosTable()
    {
        gNomsFichiers.clear();
        gLus.clear();
        MetsLecteurNomListe(&LecteurFaux);
    }
    // Runs even when an assertion ends the test early, so the fake is not left installed for later
    // tests.
    ~FusionneInfoDicosTable() override { MetsLecteurNomListe(nullptr); }

    Contexte perso;
};

} // namespace

TEST_F(FusionneInfoDicosTable, MergesEachNameAndKeepsExistingResults)
{
    TableInfosDicos base, locale, recue, resultat;
    base[TypeDicoMots][N(u"base")] = Info(1, 1, u"de la base");
    locale[TypeDicoMots][N(u"deux")] = Info(1, 5, u"locale");
    recue[TypeDicoMots][N(u"deux")] = Info(1, 9, u"reçue");
    // Same name under another kind, with a later date: it must neither win nor create an entry for
    // its own kind.
    recue[TypeDicoAlertes][N(u"deux")] = Info(1, 90, u"autre sorte");
    resultat[TypeDicoMots][N(u"déjà")] = Info(7, 7, u"gardée");
    // Later than the entry already in resultat, yet ignored, because an existing result is not
    // merged again.
    locale[TypeDicoMots][N(u"déjà")] = Info(8, 8, u"ignorée");
    gNomsFichiers["/dossier/deux"] = UniChaine(u"Nom du fichier");
    gNomsFichiers["/dossier/base"] = UniChaine(); // an empty name attribute keeps the merged one

    EXPECT_TRUE(FusionneInfoDicos(perso, {N(u"base"), N(u"deux"), N(u"aucune"), N(u"déjà")}, base, locale, recue,
                                  resultat, "/dossier", TypeDicoMots, nullptr));
    auto const &dicos = resultat[TypeDicoMots];
    ASSERT_EQ(dicos.size(), 3u) << "a name in no table adds nothing";
    EXPECT_EQ(*dicos.at(N(u"base")).informations->nom, UniChaine(u"de la base"));
    // The received entry wins, 9 against 5, then only its name is replaced by the one from the
    // file; the date stays 9.
    EXPECT_EQ(*dicos.at(N(u"deux")).informations->nom, UniChaine(u"Nom du fichier"));
    EXPECT_EQ(dicos.at(N(u"deux")).informations->dateModification, 9);
    EXPECT_EQ(*dicos.at(N(u"déjà")).informations->nom, UniChaine(u"gardée"));
    EXPECT_EQ(resultat.count(TypeDicoAlertes), 0u);
    // The kind passed to the reader is TypeDicoMots, whose value is 0, and the path is the folder
    // joined to the list name.
    EXPECT_THAT(gLus, ::testing::Contains("0:/dossier/deux"));

    // An empty set of names is a success, not an error.
    EXPECT_TRUE(FusionneInfoDicos(perso, {}, base, locale, recue, resultat, "/dossier", TypeDicoMots, nullptr));
}

TEST_F(FusionneInfoDicosTable, ForcedNamesAndOtherKindsReadNoFile)
{
    TableInfosDicos vide, recue, resultat;
    recue[TypeDicoAlertes][N(u"forcée")] = Info(1, 1, u"reçue");
    recue[eTypeDico(7)][N(u"x")] = Info(1, 1, u"sept");
    // A name is ready for this path, so if the file were read the merged name would change to it.
    gNomsFichiers["/d/forcée"] = UniChaine(u"du fichier");
    std::set<nbk::ChaineN> const forces{N(u"forcée")};
    FusionneInfoDicos(perso, {N(u"forcée")}, vide, vide, recue, resultat, "/d", TypeDicoAlertes, &forces);
    FusionneInfoDicos(perso, {N(u"x")}, vide, vide, recue, resultat, "/d", eTypeDico(7), nullptr);
    EXPECT_EQ(*resultat[TypeDicoAlertes][N(u"forcée")].informations->nom, UniChaine(u"reçue"));
    EXPECT_EQ(*resultat[eTypeDico(7)][N(u"x")].informations->nom, UniChaine(u"sept"));
    // The log proves that no read took place, which the names alone would not show for kind 7, as
    // no file name is prepared for it.
    EXPECT_TRUE(gLus.empty());
}

TEST_F(FusionneInfoDicosTable, NamesThatWouldLeaveTheFolderAreNotRead)
{
    // The list name becomes the last part of a path, so it must be a single component. "a..b" is
    // one, since its dots do not stand alone, while "a/b" is not.
    struct Cas {
        char const *nom;
        char16_t const *liste;
        bool lu;
    } const cas[] = {
        {"plain name", u"perso.dic", true},
        {"parent folder", u"..", false},
        {"the folder itself", u".", false},
        {"a separator", u"../../etc/passwd", false},
        {"a subfolder", u"a/b", false},
        {"dots inside a name", u"a..b", true},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The fixture clears the log once per test, not per case, so each case has to start from
        // an empty one.
        gLus.clear();
        TableInfosDicos vide, recue, resultat;
        recue[TypeDicoAlertes][N(c.liste)] = Info(1, 1);
        FusionneInfoDicos(perso, {N(c.liste)}, vide, vide, recue, resultat, "/d", TypeDicoAlertes, nullptr);
        EXPECT_EQ(gLus.size(), c.lu ? 1u : 0u);
        // Refusing the path skips only the file's name; the received information is kept.
        EXPECT_EQ(resultat[TypeDicoAlertes].size(), 1u) << "the entry is still merged";
    }
}

TEST(DonneInfoDicoPourDonneesRecherche, AbsentKindOrName)
{
    TableInfosDicos t;
    t[TypeDicoMots][N(u"a")] = Info(1, 2);
    EXPECT_EQ(DonneInfoDicoPourDonnees(t, TypeDicoMots, N(u"a")), Info(1, 2));
    // First a missing name under a known kind, then a kind the table does not have.
    EXPECT_FALSE(DonneInfoDicoPourDonnees(t, TypeDicoMots, N(u"b")));
    EXPECT_FALSE(DonneInfoDicoPourDonnees(t, TypeDicoAlertes, N(u"a")));
}
