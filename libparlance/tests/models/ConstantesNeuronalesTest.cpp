/*
 * Checks how the inference runtime is located and loaded, then the small text rules that surround
 * the models. The loading tests go from an explicit path, to the lazily obtained interface, to the
 * search order of variable, program directory and default name. The remaining tests are tables of
 * inputs and expected results for output names, contractions and text conversion. The search test
 * changes the process environment, so it saves the old values first and puts them back at the end.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

#include "libparlance/models/ConstantesNeuronales.h"

namespace {

using namespace AnalyseNeuronale;

// Returns a temporary string; callers use its c_str() within the same full expression, which is as
// long as the pointer stays valid.
std::string Factice(char const *nom)
{
    return std::string(PARLANCE_ONNX_FACTICES) + "/" + nom + ".so";
}

TEST(InterfaceONNX, ThreeOutcomesOfTheRuntime)
{
    EXPECT_NE(ChargeInterfaceONNX(Factice("onnx_factice_13").c_str()), nullptr);
    // A runtime that stops before version 13.
    EXPECT_EQ(ChargeInterfaceONNX(Factice("onnx_factice_12").c_str()), nullptr);
    // A library without the entry point, and no library at all.
    EXPECT_EQ(ChargeInterfaceONNX(Factice("onnx_factice_sans_point").c_str()), nullptr);
    EXPECT_EQ(ChargeInterfaceONNX(Factice("absente").c_str()), nullptr);
    // Here the path exists but is no shared library, unlike the previous case where there is no
    // file to open.
    EXPECT_EQ(ChargeInterfaceONNX("/dev/null"), nullptr);
}

TEST(InterfaceONNX, TakenOnFirstUseFromTheEnvironment)
{
    char const *variable = std::getenv(kVariableBibliothequeONNX);
    if (variable == nullptr)
        GTEST_SKIP() << "run through ctest, which names a stand-in runtime";
    // ctest names the stand-in without version 13: the engine stays off, and
    // asking again finds the same answer.
    EXPECT_EQ(ChargeInterfaceONNX(variable), nullptr);
    EXPECT_FALSE(InterfaceONNXEstInitialise());
    EXPECT_FALSE(InterfaceONNXEstInitialise());
    EXPECT_EQ(DonneInterfaceONNX(), nullptr);
}

TEST(InterfaceONNX, LookedForByTheVariableThenBesideTheProgram)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing. The restore below tests isNull() to keep the two apart, so both values must be read
    // before the first qputenv.
    QByteArray const variable = qgetenv(kVariableBibliothequeONNX);
    QByteArray const application = qgetenv("QUORVEL_APP_DIR");
    qputenv("QUORVEL_APP_DIR", QFile::encodeName(dossier.path()));
    qunsetenv(kVariableBibliothequeONNX);
    // Nothing staged: the loader's own search.
    EXPECT_EQ(CheminBibliothequeONNX(), kBibliothequeONNXParDefaut);
    QFile staged(dossier.filePath(QString::fromLatin1(kBibliothequeONNXParDefaut)));
    ASSERT_TRUE(staged.open(QIODevice::WriteOnly));
    // The staged file stays empty: the search only has to find it under that name, and nothing
    // loads it here.
    staged.close();
    EXPECT_EQ(CheminBibliothequeONNX(), QFile::encodeName(staged.fileName()).toStdString());
    // An empty variable counts as unset; a set one wins.
    qputenv(kVariableBibliothequeONNX, "");
    EXPECT_EQ(CheminBibliothequeONNX(), QFile::encodeName(staged.fileName()).toStdString());
    qputenv(kVariableBibliothequeONNX, "/ailleurs/libonnxruntime.so.1");
    EXPECT_EQ(CheminBibliothequeONNX(), "/ailleurs/libonnxruntime.so.1");
    if (variable.isNull())
        qunsetenv(kVariableBibliothequeONNX);
    else
        qputenv(kVariableBibliothequeONNX, variable);
    if (application.isNull())
        qunsetenv("QUORVEL_APP_DIR");
    else
        qputenv("QUORVEL_APP_DIR", application);
}

TEST(ConstantesNeuronales, OutputsByExactName)
{
    // Names match exactly. One that is not recognised still yields Homophones but with family 0,
    // as "Logits" with a capital shows, while ces, hibou and mouton give 1, 2 and 3.
    struct Cas {
        char const *nom;
        char16_t const *sortie;
        eSortieModele genre;
        int famille;
    } const kCas[] = {
        {"logits", u"logits", eSortieModele::Logits, 0},
        {"logitsRef", u"logits_ref", eSortieModele::LogitsRef, 0},
        {"classifieur", u"classifieur", eSortieModele::Classifieur, 0},
        {"phrase", u"classifieur_phrase", eSortieModele::ClassifieurPhrase, 0},
        {"ces", u"ces", eSortieModele::Homophones, 1},
        {"hibou", u"hibou", eSortieModele::Homophones, 2},
        {"mouton", u"mouton", eSortieModele::Homophones, 3},
        {"majuscule", u"Logits", eSortieModele::Homophones, 0},
        {"autre", u"sortie", eSortieModele::Homophones, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Starting from -1 shows that the function writes the family even when the answer is 0.
        int famille = -1;
        EXPECT_EQ(GenreSortieModele(nbk::ChaineN(c.sortie), &famille), c.genre);
        EXPECT_EQ(famille, c.famille);
    }
    EXPECT_TRUE(EstJetonBornePhrase(nbk::ChaineN(u"<s>")));
    EXPECT_TRUE(EstJetonBornePhrase(nbk::ChaineN(u"</s>")));
    EXPECT_FALSE(EstJetonBornePhrase(nbk::ChaineN(u"<S>")));
    EXPECT_EQ(kJetonPointsSuspension.Longueur(), 1u);
    EXPECT_TRUE(kJetonVide.EstVide());
}

TEST(ConstantesNeuronales, Contractions)
{
    // The position is that of the apostrophe, and the length counts it with the letters after it:
    // 3 for "'re" in "you're". An apostrophe with no known lower-case ending counts alone, so
    // "you'RE" gives 1. A position on another character, or past the end of the text, gives 0.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        std::size_t position;
        int longueur;
    } const kCas[] = {
        {"its", u"it's", 2, 2},       {"itS", u"it'S", 2, 1},       {"youre", u"you're", 3, 3},
        {"youRE", u"you'RE", 3, 1},   {"typo", u"it\u2019s", 2, 2}, {"ll", u"we'll", 2, 3},
        {"finale", u"dogs'", 4, 1},   {"uneSeule", u"o'r", 1, 1},   {"pasApostrophe", u"its", 1, 0},
        {"horsTexte", u"a", 3, 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(LongueurContraction(c.texte, c.position), c.longueur);
    }
}

TEST(ConstantesNeuronales, ConverterOfTheTokenizers)
{
    // Quotes and the no-break space are normalised whatever the option says. The option only adds
    // the removal of blanks: "a , b" becomes "a, b" with it and stays as it is without it.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        bool option;
        char16_t const *converti;
    } const kCas[] = {
        {"apostropheTypo", u"l\u2019homme", false, u"l'homme"},
        {"insecable", u"a\u00A0b", false, u"a b"},
        {"inchanges", u"l'a b", false, u"l'a b"},
        {"guillemets", u"\u00ABoui\u00BB \u201Cyes\u201D", false, u"\"oui\" \"yes\""},
        {"deuxApostrophes", u"''x''", false, u"\"x\""},
        {"blancVirgule", u"a , b", true, u"a, b"},
        {"blancVirguleSansOption", u"a , b", false, u"a , b"},
        {"siecle", u"19 e siecle", true, u"19e siecle"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ConvertisPourJetoniseur(UniChaine(c.texte), c.option), UniChaine(c.converti));
    }
}

} // namespace
