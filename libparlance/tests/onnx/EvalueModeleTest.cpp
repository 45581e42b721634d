// The evaluation tool run on a test model of our own ONNX writer, with a small
// annotated file and a WordPiece vocabulary written here.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

#include "libparlance/models/ConstantesNeuronales.h"
#include "libparlance/models/JetoniseurWP.h"
#include "libparlance/tests/fixture/EcrivainModeleONNX.h"

namespace {

using namespace AnalyseNeuronale;
namespace onnx = fixture::onnx;

// Runs the evaluation program as a child process and checks its exit code and what it writes to
// standard error. The test first writes the input files into a temporary directory: a vocabulary,
// a model that gives class 1 to a single word, an annotation file and a truncated one. Lance then
// runs the program on several argument lists, and the expected totals follow from the model's
// table and the annotations. Without ONNX Runtime the test is skipped.
struct Sortie {
    int code = -1;
    std::string erreurs;
};

Sortie Lance(QStringList const &arguments)
{
    // The arguments go to the process as a list, with no shell in between, so a temporary path
    // with spaces needs no quoting.
    QProcess processus;
    processus.start(QStringLiteral(QUORVEL_EVALUE_MODELE), arguments);
    // EXPECT and not ASSERT, because the fatal form can't be used in a function that returns a
    // value.
    EXPECT_TRUE(processus.waitForFinished(120000));
    return {processus.exitCode(), processus.readAllStandardError().toStdString()};
}

TEST(EvalueModele, ReportsTheTotalsOfAnAnnotatedFile)
{
    if (!InterfaceONNXEstInitialise())
        GTEST_SKIP() << "ONNX Runtime is not available (scripts/setup.sh takes it; QUORVEL_ONNXRUNTIME names it)";
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    auto const chemin = [&](char const *nom) { return dossier.filePath(QString::fromLatin1(nom)); };

    std::vector<nbk::ChaineN> vocabulaire;
    // The order gives the identifiers: "[PAD]" is 0 and "erreur", the ninth entry, is 8, the row
    // of the table changed below.
    for (char16_t const *c : {u"[PAD]", u"[UNK]", u"[CLS]", u"[SEP]", u",", u"\u2026", u"le", u"chat", u"erreur"})
        vocabulaire.push_back(nbk::ChaineN(c));
    // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the program opens it.
    std::ofstream(chemin("vocabulaire.bin").toStdString(), std::ios::binary)
        << JetoniseurWordpiece::OctetsVocabulaire(vocabulaire);
    onnx::ModeleJetons d;
    d.batch = 2;
    d.sequence = 8;
    d.table.assign(9, {4.0f, 0.0f});
    d.table[8] = {0.0f, 4.0f}; // "erreur" is class 1
    d.metadonnees = {{"NomModele", "electra"}};
    ASSERT_TRUE(onnx::Ecris(onnx::FaisModeleJetons(d), chemin("m.onnx").toStdString()));
    // "erreur" starts after "le " and "chat ", at 3 + 5 = 8, and ends at 14, so the first
    // annotation agrees with the model. The second sentence has an empty list and the third has no
    // "annotations" key at all.
    std::ofstream(chemin("annotations.json").toStdString())
        << R"([{"texte": "le chat erreur", "annotations": [{"debut": 8, "fin": 14, "chaine": "erreur",)"
        << R"( "type": "MotsManquantsGeneralDevant::faute"}]},)"
        << R"( {"texte": "erreur chat", "annotations": []}, {"texte": "chat"}])";
    std::ofstream(chemin("abime.json").toStdString()) << R"([{"texte": "le chat", "annotations": [)";

    QStringList const base = {QStringLiteral("--modele"), chemin("m.onnx"), QStringLiteral("--donnees"),
                              chemin("vocabulaire.bin"), QStringLiteral("--classes"), QStringLiteral("faute")};
    Sortie const s = Lance(base + QStringList{QStringLiteral("--annotations"), chemin("annotations.json")});
    EXPECT_EQ(s.code, 0) << s.erreurs;
    // "erreur chat" has a prediction but no annotation, so it is the one sentence printed as a
    // difference.
    EXPECT_THAT(s.erreurs, ::testing::HasSubstr("erreur chat\nAnnotations:\n\nPr\u00e9dictions:\n"
                                                "Type: MotsManquantsGeneralDevant::faute\tChaine: erreur\n"));
    // The model flags "erreur" in the first two sentences, hence two predictions, and only the
    // second disagrees with its annotations.
    EXPECT_THAT(s.erreurs, ::testing::HasSubstr("Nb phrases : 3\nNb diff\u00e9rences : 1\nNb pr\u00e9dictions : 2\n"));
    EXPECT_THAT(s.erreurs, ::testing::Not(::testing::HasSubstr("le chat erreur\n")));

    Sortie const abime = Lance(base + QStringList{QStringLiteral("--annotations"), chemin("abime.json")});
    EXPECT_EQ(abime.code, 1);
    EXPECT_THAT(abime.erreurs, ::testing::HasSubstr("is not valid JSON"));
    Sortie const sansModele = Lance({QStringLiteral("--modele"), chemin("absent.onnx"), QStringLiteral("--donnees"),
                                     chemin("vocabulaire.bin"), QStringLiteral("--annotations"),
                                     chemin("annotations.json")});
    EXPECT_EQ(sansModele.code, 1);
    EXPECT_THAT(sansModele.erreurs, ::testing::HasSubstr("absent.onnx"));
    // An incomplete command line gives 2, distinct from the 1 of an input that can't be loaded.
    EXPECT_EQ(Lance({QStringLiteral("--modele"), chemin("m.onnx")}).code, 2);
}

} // namespace
