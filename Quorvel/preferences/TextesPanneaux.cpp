// The settings panels' texts: tag rewriting, the decimal slider, list cells
// and their separator.

#include "Quorvel/preferences/TextesPanneaux.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

namespace panneaux_reglages {

InterpreteurChaineSemantique::Table &ArbreBalisesPreferences()
{
    static InterpreteurChaineSemantique::Table table;
    return table;
}

namespace {

// Has to match the number of remplis calls below; set too high, it can defeat the early return and
// have the entries looked up at each call.
constexpr std::size_t kNbBalises = 6;

void RemplisArbreBalises()
{
    InterpreteurChaineSemantique::Table &table = ArbreBalisesPreferences();
    // Every title and explanation of a panel passes here: once the six tags
    // are in, there is nothing to look up again.
    if (table.size() >= kNbBalises &&
        std::all_of(table.begin(), table.end(), [](auto const &entree) { return bool(entree.second); }))
        return;
    // Fills only a missing or empty entry, so a function already in the table is kept.
    auto const remplis = [&table](char16_t const *balise, char16_t const *ouverture, char16_t const *fermeture) {
        auto &fonction = table[UniChaine(balise)];
        if (!fonction)
            fonction = InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(UniChaine(ouverture),
                                                                                           UniChaine(fermeture));
    };
    remplis(u"PoliceBleue", u"<font color = \"blue\">", u"</font>");
    remplis(u"gris", u"<font color = \"gray\">", u"</font>");
    remplis(u"br/", u"<br>", u"");
    // The closing text also adds a dash after the marked words.
    remplis(u"marque", u"<span style=\"font-size:large;font-variant:small-caps;color:navy;\">", u"</span> — ");
    remplis(u"i", u"<i>", u"</i>");
    remplis(u"sup", u"<sup>", u"</sup>");
}

} // namespace

UniChaine Reecris(UniChaine const &texte)
{
    RemplisArbreBalises();
    try {
        // Read in place: an interpreter object would copy the whole table.
        return InterpreteurChaineSemantique::DonneChaineFormatee(texte, ArbreBalisesPreferences());
    } catch (...) {
        // Malformed markup: the plain text, never nothing.
        return texte;
    }
}

// Inverse of ValeurCurseurDecimal, rounded to the nearest step: "1" gives 24 and "0.8" gives 25.6,
// hence 26, which reads back as 0.75.
int PositionCurseurDecimal(UniChaine const &texte)
{
    bool ok = false;
    double const x = QString(texte).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(x))
        return -1;
    double const position = std::round((4000.0 - 1000.0 * x) / 125.0);
    // Clamped while still a double, since converting an out-of-range double to int is undefined.
    // "5" gives -8, hence 0; "0" gives 32, hence 31.
    if (position < 0)
        return 0;
    if (position > kPositionMaxCurseurDecimal)
        return kPositionMaxCurseurDecimal;
    return static_cast<int>(position);
}

UniChaine ValeurCurseurDecimal(int position)
{
    double const x = (4000.0 - 125.0 * position) / 1000.0;
    return UniChaine(QString::number(x, 'g', 6));
}

// The percentage is the inverse of the scale: position 0 (scale 4) shows 25%, 24 shows 100% and 31
// (scale 0.125) shows 800%.
QString EtiquetteCurseurDecimal(int position)
{
    double const echelle = (4000.0 - 125.0 * position) / 1000.0;
    if (echelle <= 0)
        return QString();
    return QString::number(100.0 / echelle, 'f', 0) + QLatin1Char('%');
}

// The column count only decides whether to cut: "a|b" with three columns still gives two cells, so
// callers must not assume that many.
QStringList DecoupeElement(QString const &element, int nbColonnes)
{
    if (nbColonnes <= 1)
        return {element};
    return element.split(QLatin1Char('|'));
}

// DecoupeElement restores the same cells only if none contains "|", which the validator below can
// ensure.
QString JoinsCellules(QStringList const &cellules)
{
    return cellules.join(QLatin1Char('|'));
}

} // namespace panneaux_reglages

// The separator is escaped because characters such as "]" or "^" have a meaning inside the
// brackets.
BrenmarValidateurSeparateur::BrenmarValidateurSeparateur(QChar s, QObject *parent)
    : QRegularExpressionValidator(
          QRegularExpression(QStringLiteral("[^%1]*").arg(QRegularExpression::escape(QString(s)))), parent),
      separateur(s)
{
}

void BrenmarValidateurSeparateur::fixup(QString &texte) const
{
    texte.remove(separateur);
}
