// The shared tables of tooltips and accessible names: every row in French
// and, through the English catalogue, in English; the rows outside a table.

#include <climits>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/online-account/TextesInfobulles.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

// Reads the tooltips and accessible names by row number, first a few known rows, then whole
// tables, then numbers beyond them. EnAnglais uses the French text a row returns as the
// catalogue's key, so the interface has to be French.
QString EnAnglais(QString const &francais)
{
    // The string_view below only points into these bytes, so they stay in a named variable until
    // Localiser has returned.
    QByteArray const octets = francais.toUtf8();
    return Localiser(ChaineLocalisable(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())),
                                       {}, "Quorvel"),
                     DonneContexteLocalisationApplication(), DLocale(DLocale::kAnglaisEtatsUnis));
}

TEST(TextesInfobulles, LignesConnues)
{
    ASSERT_EQ(Traductions::DonneLanguePourApplicationCourante(), eLangue::Francais);
    // A null text means that side is not compared: row 91 is checked in French only, and row 158
    // not at all here.
    struct Cas {
        int numero;
        char16_t const *francais;
        char const *anglais;
    } const infobulles[] = {
        {0, u"Imprimer cette fenêtre", "Print this window"},
        {91, u"Détection précédente", nullptr},
        {121, u"Afficher les pourcentages", "Show the percentages"},
        {122, u"Afficher les pourcentages", "Show the percentages"},
        {158, nullptr, nullptr},
    };
    for (Cas const &c : infobulles) {
        SCOPED_TRACE(c.numero);
        if (c.francais)
            EXPECT_EQ(QString(DonneTexteInfobulle(c.numero)), QString::fromUtf16(c.francais));
        if (c.anglais)
            EXPECT_EQ(EnAnglais(DonneTexteInfobulle(c.numero)), QString::fromUtf8(c.anglais));
    }
    // Names are numbered apart from tooltips: row 0 is "bouton" here and "Imprimer cette fenêtre"
    // there.
    EXPECT_EQ(QString(DonneNomAccessible(0)), QStringLiteral("bouton"));
    EXPECT_EQ(EnAnglais(DonneNomAccessible(0)), QStringLiteral("button"));
    EXPECT_EQ(QString(DonneNomAccessible(86)), QStringLiteral("Supprimer la traduction sélectionnée"));
    // The no-break space of the French stays exactly where it is.
    EXPECT_EQ(QString(DonneNomAccessible(62)), QStringLiteral("Nombre de caractères\u00a0: "));
    EXPECT_EQ(EnAnglais(DonneNomAccessible(62)), QStringLiteral("Number of characters: "));
    // The unused row keeps the numbering.
    EXPECT_TRUE(DonneNomAccessible(69).EstVide());
    // Row 70 has a text, so the empty row 69 is a gap and not the table's end.
    EXPECT_FALSE(DonneNomAccessible(70).EstVide());
}

// Every row that holds a text is translated in the English catalogue: the
// English differs from the French identifier, or is a word the two share.
TEST(TextesInfobulles, ToutesLesLignesEnAnglais)
{
    // An empty text is skipped here; the totals after each loop are what catch a row that lost its
    // text.
    auto verifie = [](QString const &francais, int numero) {
        SCOPED_TRACE(numero);
        if (francais.isEmpty())
            return;
        QString const anglais = EnAnglais(francais);
        EXPECT_FALSE(anglais.isEmpty());
        bool const meme = anglais == francais;
        // Words spelled alike in both languages, which would otherwise look untranslated.
        static QStringList const communs{QStringLiteral("Actions"), QStringLiteral("Options"), QStringLiteral("Guides")};
        EXPECT_TRUE(!meme || communs.contains(francais)) << francais.toStdString();
        EXPECT_FALSE(anglais.contains(u'\u00a0')) << anglais.toStdString();
    };
    int textes = 0;
    for (int n = 0; n < kNombreTextesInfobulles; ++n) {
        QString const francais = DonneTexteInfobulle(n);
        textes += francais.isEmpty() ? 0 : 1;
        verifie(francais, n);
    }
    // No tooltip row may be empty: a single blank one makes the total fall short.
    EXPECT_EQ(textes, kNombreTextesInfobulles);
    int noms = 0;
    for (uint32_t n = 0; n < static_cast<uint32_t>(kNombreNomsAccessibles); ++n) {
        QString const francais = DonneNomAccessible(n);
        noms += francais.isEmpty() ? 0 : 1;
        verifie(francais, static_cast<int>(n));
    }
    // One less than the table's size, for the empty row 69. A second empty row, or a text put in
    // 69, breaks the equality.
    EXPECT_EQ(noms, kNombreNomsAccessibles - 1);
}

TEST(TextesInfobulles, HorsDesTables)
{
    // Rows run from 0 to the count minus one, so the count itself is the first number outside.
    for (int n : {-1, INT_MIN, kNombreTextesInfobulles, kNombreTextesInfobulles + 1, INT_MAX})
        EXPECT_TRUE(DonneTexteInfobulle(n).EstVide()) << n;
    // The number is unsigned here, so -1 arrives as 4294967295, the same value as UINT32_MAX.
    for (uint32_t n : {uint32_t(kNombreNomsAccessibles), uint32_t(INT_MAX), UINT32_MAX, uint32_t(-1)})
        EXPECT_TRUE(DonneNomAccessible(n).EstVide()) << n;
}

} // namespace
