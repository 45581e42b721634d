// The settings panels' texts: any text through the panels' tag table (titles
// and explanations of hand-made or damaged settings trees), the decimal
// slider's conversions both ways, the list cells' separator validator and the
// split and join of stored list elements. The rewriting must end and never
// throw; a slider position stays in range and comes back from its own text;
// a fixed-up cell holds no separator and is accepted; splitting then joining
// gives the element back.

#include <string>

#include <QValidator>

#include "Quorvel/preferences/TextesPanneaux.h"
#include "fuzz/GraineFuzz.h"

fuzz::Graines fuzz::FaisGraines()
{
    return {
        "Une <PoliceBleue>note</PoliceBleue> et <gris>un texte</gris><br/>suite",
        "<marque>Titre</marque> x<sup>2</sup> <i>it</i>",
        "<gris>x",
        "a</i> <<br/> &amp; <inconnue>b</inconnue>",
        "1.5\x01" "colonne|valeur|x",
        "abc\x01" "||",
        "1e308\x01" "|",
        "NaN\x01" "a",
        "-3\x01" "\xc3\xa9t\xc3\xa9|hiver",
    };
}

namespace {

void Verifie(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille > 1 << 16)
        return 0;
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    auto const [premier, second] = fuzz::Coupe(octets);
    UniChaine const texte(std::string(premier), UniChaine::kCodageUTF8);
    QString const element = QString::fromUtf8(second.data(), static_cast<qsizetype>(second.size()));

    (void)panneaux_reglages::Reecris(texte);

    // Decimal slider: a stored text gives -1 or a position in range, whose own
    // text gives it back; every position's label is empty exactly where the
    // scale is not positive.
    int const position = panneaux_reglages::PositionCurseurDecimal(texte);
    Verifie(position >= -1 && position <= panneaux_reglages::kPositionMaxCurseurDecimal);
    if (position >= 0)
        Verifie(panneaux_reglages::PositionCurseurDecimal(panneaux_reglages::ValeurCurseurDecimal(position)) ==
                position);
    int const quelconque = taille >= 4 ? static_cast<int>(static_cast<uint32_t>(donnees[0]) |
                                                          static_cast<uint32_t>(donnees[1]) << 8 |
                                                          static_cast<uint32_t>(donnees[2]) << 16 |
                                                          static_cast<uint32_t>(donnees[3]) << 24)
                                       : static_cast<int>(taille);
    bool const positive = 4000.0 - 125.0 * static_cast<double>(quelconque) > 0;
    Verifie(panneaux_reglages::EtiquetteCurseurDecimal(quelconque).isEmpty() != positive);
    (void)panneaux_reglages::ValeurCurseurDecimal(quelconque);

    // The validator of a cell: after fixup no separator is left and the cell is
    // accepted.
    // Separators are printable ASCII ("|" and ";" in the trees).
    QChar const separateur = element.isEmpty() ? QChar(u'|') : QChar(u' ' + element.front().unicode() % 95);
    BrenmarValidateurSeparateur validateur(separateur);
    QString cellule = element;
    validateur.fixup(cellule);
    Verifie(!cellule.contains(separateur));
    int curseur = 0;
    Verifie(validateur.validate(cellule, curseur) == QValidator::Acceptable);

    // Split and join: the element comes back; cells free of "|" come back.
    for (int colonnes : {0, 1, 2, 5}) {
        QStringList const cellules = panneaux_reglages::DecoupeElement(element, colonnes);
        Verifie(panneaux_reglages::JoinsCellules(cellules) == element);
        if (colonnes <= 1)
            Verifie(cellules.size() == 1);
    }
    QStringList const morceaux = QString(texte).split(u'|');
    Verifie(panneaux_reglages::DecoupeElement(panneaux_reglages::JoinsCellules(morceaux), 2) == morceaux);
    return 0;
}
