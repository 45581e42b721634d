// The sizes panel's calculator readers: the typed amount and the stored
// choices, on bad and foreign input.

#include <gtest/gtest.h>

#include <QLocale>
#include <QVariant>

#include "Quorvel/prism-panels/PanneauTaille.h"

// A text the given locale cannot read as a finite, non-negative number is expected to give 0.0, so
// zero stands for empty input and for failure alike. French takes the comma as its decimal mark,
// so "1,234.5" gives 0.0, as does 1e309, which lies past the largest double (about 1.8e308).
TEST(CalculTaille, LeMontantTape)
{
    QLocale const francais(QLocale::French, QLocale::France);
    QLocale const anglais(QLocale::English, QLocale::UnitedStates);
    struct Cas {
        char const *nom;
        QString texte;
        QLocale locale;
        double attendu;
    };
    std::vector<Cas> const cas{
        {"French decimal", QStringLiteral("12,5"), francais, 12.5},
        {"English decimal", QStringLiteral("12.5"), anglais, 12.5},
        {"empty", QString(), francais, 0.0},
        {"letters", QStringLiteral("abc"), francais, 0.0},
        {"negative", QStringLiteral("-5"), francais, 0.0},
        {"other locale's separator", QStringLiteral("1,234.5"), francais, 0.0},
        {"huge but finite", QStringLiteral("1e308"), anglais, 1e308},
        {"overflow", QStringLiteral("1e309"), anglais, 0.0},
        {"40 digits", QString(40, u'9'), anglais, 1e40},
        {"spaces around", QStringLiteral("  3  "), anglais, 3.0},
    };
    // EXPECT lets the remaining rows run after a failure, and the streamed name tells which row it
    // was.
    for (Cas const &c : cas)
        EXPECT_DOUBLE_EQ(PanneauTaille::LisMontant(c.texte, c.locale), c.attendu) << c.nom;
}

// With 5 as the count and -1 as the fallback, indexes 0 to 4 are accepted. A boolean must give -1,
// although QVariant itself would convert true to 1.
TEST(CalculTaille, LesChoixEnregistres)
{
    struct Cas {
        char const *nom;
        QVariant valeur;
        int attendu;
    };
    std::vector<Cas> const cas{
        {"absent", QVariant(), -1},         {"in range", QVariant(4), 4},
        {"first", QVariant(0), 0},          {"above range", QVariant(7), -1},
        {"negative", QVariant(-3), -1},     {"digits as text", QVariant(QStringLiteral("2")), 2},
        {"words", QVariant(QStringLiteral("CHF")), -1}, {"boolean", QVariant(true), -1},
        {"double", QVariant(1.0), 1},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(PanneauTaille::LisIndice(c.valeur, 5, -1), c.attendu) << c.nom;
}
