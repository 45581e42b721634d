// The offline check of a trace file of the rephrasing service: the report of
// the suspect rephrasings, the progress on the standard output, an engine that
// cannot be loaded, and trace files that are truncated or damaged.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "libcorekit/strings/UniChemin.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"

namespace {

using fixture::GenreRegle;
using fixture::RegleScriptee;

// Turns the engine's UTF-16 text into UTF-8, the encoding of the literals it is compared with.
std::string Utf8(nbk::ChaineN const &c) { return QString::fromStdU16String(std::u16string(c.Prete())).toStdString(); }

// French words the identifier knows, cut to the length asked.
std::string Texte(std::size_t longueur)
{
    // Repeats a 26-character phrase, then cuts it. The phrase is plain ASCII, so bytes and
    // characters are the same and the cut cannot split a letter: Texte(66) is two whole phrases
    // and 14 characters of a third.
    std::string t;
    while (t.size() < longueur)
        t += "le chat dort sur le tapis ";
    t.resize(longueur);
    return t;
}

class TraceReformulations : public ctrlcorressais::CtrlCorrImplFixture {
protected:
    void SetUp() override
    {
        CtrlCorrImplFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // usable directory.
        ASSERT_TRUE(dossier.isValid());
    }

    UniChemin Chemin(char const *nom) const { return UniChemin(UniChaine(dossier.filePath(nom))); }

    void EcrisTrace(std::string const &json) const
    {
        QFile f(dossier.filePath("trace.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The size is passed explicitly because one case contains a null byte, at which a C string
        // would end.
        f.write(json.data(), static_cast<qint64>(json.size()));
    }

    // The report's lines; none when it was not written.
    std::optional<QStringList> Rapport() const
    {
        QFile f(dossier.filePath("rapport.txt"));
        // Keeps two outcomes apart: a report that was never written gives nullopt, while an empty
        // one gives a list with a single empty string, since splitting an empty text still yields
        // one item.
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        return QString::fromUtf8(f.readAll()).split(u'\n');
    }

    // Runs the check; the standard output it wrote.
    std::string Lance()
    {
        ::testing::internal::CaptureStdout();
        // The controller is a temporary made for this one run, so nothing carries over from one
        // check to the next.
        CtrlCorrReformulation(contexte()).TraceReformulationsSuspectes(Chemin("trace.json"), Chemin("rapport.txt"));
        return ::testing::internal::GetCapturedStdout();
    }

    // Each test has its own directory, deleted with the fixture, so a report found there can come
    // from that test alone.
    QTemporaryDir dossier;
};

TEST_F(TraceReformulations, RapportDesReformulationsSuspectes)
{
    fixture::ModuleFixtureFR().reglesAnalyse = {RegleScriptee{u"non", GenreRegle::Rupture, u""}};
    // A source of 100 characters makes the lengths below read as percentages. 66 and 150 are
    // reported, 67 and 149 are not, which pins both limits to the character.
    std::string const source = Texte(100);
    EcrisTrace("[{\"texteOrig\": \"" + source + "\", \"reformulations\": [\"" + Texte(66) + "\", \"" + Texte(67) +
               "\", \"" + Texte(149) + "\", \"" + Texte(150) + "\", \"" + source +
               "\"]},"
               " {\"texteOrig\": \"Le chat dort.\\nIl dit oui.\", \"reformulations\": [\"Le chat dort.\\nIl dit non.\"]},"
               " {\"texteOrig\": \"Il dit oui.\", \"reformulations\": [\"Il dit oui.\"]}]");
    std::string const sortie = Lance();

    auto const rapport = Rapport();
    ASSERT_TRUE(rapport);
    QString const s = QString::fromStdString(source);
    // Each suspect is a block that opens with an empty line, and the final "" comes from the
    // newline that ends the file. Line breaks inside a text appear as an arrow, so that each text
    // stays on one line. The rephrasings of 67, 149 and 100 characters and the whole third passage
    // are absent because nothing in them is suspect.
    QStringList const attendu{"",
                              "texteOrig : " + s,
                              "reformulation : " + QString::fromStdString(Texte(66)),
                              "-> Trop longue ou trop courte",
                              "",
                              "texteOrig : " + s,
                              "reformulation : " + QString::fromStdString(Texte(150)),
                              "-> Trop longue ou trop courte",
                              "",
                              QString::fromUtf8("texteOrig : Le chat dort.\u21B5Il dit oui."),
                              QString::fromUtf8("reformulation : Le chat dort.\u21B5Il dit non."),
                              "-> Nouvelle rupture",
                              ""};
    EXPECT_EQ(*rapport, attendu);

    // The passages' marks come in the order their jobs end.
    ASSERT_TRUE(sortie.starts_with("3 passages à évaluer...\n")) << sortie;
    ASSERT_TRUE(sortie.ends_with("\nÉcriture...\nFini!\n")) << sortie;
    // Cuts off the fixed opening and closing messages, both asserted just above, so that the
    // progress marks alone remain.
    std::string marques = sortie.substr(std::string("3 passages à évaluer...\n").size());
    marques.resize(marques.size() - std::string("\nÉcriture...\nFini!\n").size());
    // With three passages the percentages are rounded down: 1/3 gives 33 and 2/3 gives 66. Each
    // mark is erased once found, so the order is free, but a repeated or unknown mark would leave
    // something behind for the last check.
    for (char const *m : {"33%... ", "66%... ", "100%... "}) {
        std::size_t const p = marques.find(m);
        ASSERT_NE(p, std::string::npos) << sortie;
        marques.erase(p, std::string(m).size());
    }
    EXPECT_EQ(marques, "");
}

TEST_F(TraceReformulations, CompteursParGenre)
{
    // Each kind that the rephrasing has more of than its source gets its line,
    // in counter order; a correction the engine makes is an error too. Alerts
    // are read when the quick setting shows them.
    reglages.MetsReglRapideAlertes(true);
    // The first rephrasing has two errors, the correction of "cuisine" and the minor one on "sa",
    // against one in the source, where "cuisine" is corrected too; hence the line about errors.
    // The second has no "cuisine", so its errors drop from 1 to 0 and give no line.
    fixture::ModuleFixtureFR().reglesAnalyse = {
        RegleScriptee{u"voisine", GenreRegle::MotInconnu, u""},
        RegleScriptee{u"cuisine", GenreRegle::Correction, u"cuisines"},
        RegleScriptee{u"sa", GenreRegle::ErreurMineure, u""},
        [] {
            RegleScriptee r{u"phrase", GenreRegle::AlerteVocabulaire, u""};
            // The number of a vocabulary alert decides its line in the report: this one gives
            // "mots inconvenants", and the one on "est" gives "mots non neutres".
            r.numero = ePrismeInconvenant;
            return r;
        }(),
        RegleScriptee{u"ici", GenreRegle::MotOffensant, u""},
        [] {
            RegleScriptee r{u"est", GenreRegle::AlerteVocabulaire, u""};
            r.numero = ePrismeNiveauDeLangue;
            return r;
        }(),
        RegleScriptee{u"Une", GenreRegle::Regionalisme, u""}};
    EcrisTrace("[{\"texteOrig\": \"Il dit oui sur le tapis de la cuisine.\","
               " \"reformulations\": [\"Il dit oui a sa voisine de la cuisine.\", \"Une phrase est ici sur le tapis.\"]}]");
    Lance();
    auto const rapport = Rapport();
    ASSERT_TRUE(rapport);
    // "Une" is the first word of the second rephrasing, yet its line comes last, because the lines
    // follow the counters and not the text.
    QStringList const attendu{"",
                              "texteOrig : Il dit oui sur le tapis de la cuisine.",
                              "reformulation : Il dit oui a sa voisine de la cuisine.",
                              "-> Plus de mots inconnus",
                              QString::fromUtf8("-> Plus d\u2019erreurs manuelles"),
                              "",
                              "texteOrig : Il dit oui sur le tapis de la cuisine.",
                              "reformulation : Une phrase est ici sur le tapis.",
                              "-> Plus de mots inconvenants",
                              "-> Plus de mots offensants",
                              "-> Plus de mots non neutres",
                              QString::fromUtf8("-> Plus de régionalismes"),
                              ""};
    EXPECT_EQ(*rapport, attendu);
}

TEST_F(TraceReformulations, SansSuspectLeRapportEstVide)
{
    EcrisTrace("[{\"texteOrig\": \"Il dit oui.\", \"reformulations\": [\"Il dit oui.\"]},"
               " {\"texteOrig\": \"Le chat dort.\", \"reformulations\": []}]");
    Lance();
    auto const rapport = Rapport();
    ASSERT_TRUE(rapport);
    // The report exists and is empty. The second passage, with no rephrasing at all, is accepted
    // and adds nothing.
    EXPECT_EQ(*rapport, QStringList{""});
}

TEST_F(TraceReformulations, LaProgressionSuitLePourcentageEntier)
{
    std::string json = "[";
    // The comma goes before each passage except the first, as JSON allows none after the opening
    // bracket.
    for (int i = 0; i < 200; ++i)
        json += std::string(i == 0 ? "" : ",") + "{\"texteOrig\": \"\", \"reformulations\": []}";
    EcrisTrace(json + "]");
    // With 200 passages each percent spans two of them: 1% is reached at the second and still
    // holds at the third. The progress must therefore skip the marks that would repeat.
    std::string const sortie = Lance();
    // One mark per whole percent, from 1 to 100, each once.
    for (int p = 1; p <= 100; ++p) {
        std::size_t compte = 0;
        // Looking for "1%... " also hits the end of "11%... " or "21%... ", so a hit counts only
        // at the start of the output or after a space or newline.
        for (std::size_t pos = 0; (pos = sortie.find(std::to_string(p) + "%... ", pos)) != std::string::npos; ++pos)
            if (pos == 0 || sortie[pos - 1] == ' ' || sortie[pos - 1] == '\n')
                ++compte;
        EXPECT_EQ(compte, 1u) << p;
    }
    EXPECT_TRUE(sortie.starts_with("200 passages à évaluer...\n"));
}

TEST_F(TraceReformulations, SansModuleRienNEstEcrit)
{
    // Both modules refuse, so that neither language can serve the correction and the engine cannot
    // start.
    for (fixture::ModuleFixture *module : {&fixture::ModuleFixtureFR(), &fixture::ModuleFixtureEN()})
        module->refuseCorrection = true;
    EcrisTrace("[{\"texteOrig\": \"Il dit oui.\", \"reformulations\": [\"Il.\"]}]");
    ::testing::internal::CaptureStderr();
    std::string const sortie = Lance();
    std::string const erreur = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(erreur.find("Erreur dans libparlance::InitPourCorrecteur\n"), std::string::npos) << erreur;
    // Not even the number of passages is announced: the failure comes before any progress is
    // written.
    EXPECT_EQ(sortie, "");
    // No file at all, unlike the empty report of a trace without suspects. "Il." is far shorter
    // than its source, so a check that had run would have had something to report.
    EXPECT_FALSE(Rapport());
}

// ---- Reading the trace file ----

struct CasFichier {
    char const *nom;
    // The raw content of the file, which need not be valid JSON or even text.
    std::string json;
    // Passages as "source|rephrasing|rephrasing..."; nothing when the file is refused.
    std::optional<std::vector<std::string>> passages;
};

class LectureTrace : public TraceReformulations, public ::testing::WithParamInterface<CasFichier> {};

TEST_P(LectureTrace, PassagesOuRefus)
{
    CasFichier const &cas = GetParam();
    EcrisTrace(cas.json);
    // No list means that the file must be refused, which differs from an empty list: "[]" is a
    // valid trace with no passages.
    if (!cas.passages) {
        EXPECT_THROW(CtrlCorrReformulation::ParseFichierTrace(Chemin("trace.json")), TraceReformulationsIllisible);
        return;
    }
    std::vector<std::string> lus;
    // Flattens each passage into one string with a bar before each rephrasing, so an empty
    // rephrasing still shows as a bar with nothing after it.
    for (auto const &[source, reformulations] : CtrlCorrReformulation::ParseFichierTrace(Chemin("trace.json"))) {
        std::string l = Utf8(source);
        for (nbk::ChaineN const &r : reformulations)
            l += "|" + Utf8(r);
        lus.push_back(l);
    }
    EXPECT_EQ(lus, *cas.passages);
}

// The sound trace from which the truncated ones are cut; changing its length or wording moves the
// place of those cuts.
std::string const kTraceEntiere =
    "[{\"texteOrig\": \"Il dit oui.\", \"reformulations\": [\"Il dit non.\", \"Oui, dit-il.\"]}]";

// Cutting at 40 characters stops inside the "reformulations" key, and dropping the last character
// removes just the closing bracket. Binaire gives its length, 5, because the literal contains a
// null byte. In the damaged case, substr(1) drops the opening bracket so that the sound passage
// can end the array. Its third passage has no source and two items that are not strings, which
// keep their places as empty texts: "|a|||b".
INSTANTIATE_TEST_SUITE_P(
    Cas, LectureTrace,
    ::testing::Values(
        CasFichier{"Entiere", kTraceEntiere, std::vector<std::string>{"Il dit oui.|Il dit non.|Oui, dit-il."}},
        CasFichier{"Vide", "", std::nullopt},
        CasFichier{"TronqueeDansUneChaine", kTraceEntiere.substr(0, 40), std::nullopt},
        CasFichier{"TronqueeAvantLaFin", kTraceEntiere.substr(0, kTraceEntiere.size() - 1), std::nullopt},
        CasFichier{"PasUnTableau", "{\"texteOrig\": \"Il dit oui.\"}", std::nullopt},
        CasFichier{"Binaire", std::string("[\0\xff\xfe{", 5), std::nullopt},
        CasFichier{"TableauVide", "[]", std::vector<std::string>{}},
        // Damaged members read as empty, and the other passages stay.
        CasFichier{"MembresDAutresTypes",
                   "[{\"texteOrig\": 12, \"reformulations\": \"non\"}, 7,"
                   " {\"reformulations\": [\"a\", 3, null, \"b\"]}, " +
                       kTraceEntiere.substr(1),
                   std::vector<std::string>{"", "", "|a|||b", "Il dit oui.|Il dit non.|Oui, dit-il."}}),
    [](auto const &info) { return std::string(info.param.nom); });

TEST_F(TraceReformulations, UnFichierAbsentEstUneErreurDeFichier)
{
    // Accepts any exception type: what matters is that a missing file is not read as a trace
    // without passages.
    EXPECT_ANY_THROW(CtrlCorrReformulation::ParseFichierTrace(Chemin("absent.json")));
}

TEST_F(TraceReformulations, UnFichierDeTraceAbimeNEcritRien)
{
    // The first 30 characters end after the source and its comma, so one text is complete but the
    // JSON is not.
    EcrisTrace(kTraceEntiere.substr(0, 30));
    ::testing::internal::CaptureStdout();
    // Lance is not used here, because the exception would leave it before it ends its capture of
    // the standard output.
    EXPECT_THROW(CtrlCorrReformulation(contexte()).TraceReformulationsSuspectes(Chemin("trace.json"),
                                                                                 Chemin("rapport.txt")),
                 TraceReformulationsIllisible);
    ::testing::internal::GetCapturedStdout();
    // The trace is read in full before the report is created, so a refused trace leaves no file
    // behind.
    EXPECT_FALSE(Rapport());
}

} // namespace
