/*
 * Writes calls to the page's script as text, and reads numbers back from link parameters, turning
 * malformed or out-of-range values into -1 or an empty optional for the caller to test.
 */
#include "Quorvel/works/ScriptsOuvrage.h"

#include "Quorvel/works/CommandesAfficheur.h"

namespace ScriptsOuvrage {

QString SelectionneId(QString const &id)
{
    return QStringLiteral("selectionne_id('%1')").arg(CommandesAfficheur::EchappeChaineApostrophes(id));
}

QString MetsPositionsFleches(QString const &parametres)
{
    return QStringLiteral("mets_positions_fleches('%1')")
        .arg(CommandesAfficheur::EchappeChaineApostrophes(parametres));
}

int LisIndexLien(ParametresLien const &parametres, char const *nom, int nombre)
{
    std::optional<UniChaine> const valeur = TrouveValeurParametreDeLien(parametres, std::string(nom));
    if (!valeur)
        return -1;
    bool ok = false;
    int const n = QString(*valeur).toInt(&ok);
    // With nombre at 3, "2" gives 2 while "3", "-1" and "abc" give -1; with nombre at 0 no value
    // passes.
    return ok && n >= 0 && n < nombre ? n : -1;
}

std::optional<std::array<int, 4>> LisPlaceBoutonPlus(ParametresLien const &parametres, int limite)
{
    std::array<int, 4> valeurs{};
    char const *const cles[] = {"coordonnayX", "coordonnayY", "largeur", "hauteur"};
    for (std::size_t k = 0; k < valeurs.size(); ++k) {
        auto const trouve = parametres.find(cles[k]);
        if (trouve == parametres.end())
            return std::nullopt;
        bool ok = false;
        // Blanks around a number are accepted. The first bad value drops the whole place, so a
        // partly filled array is never returned.
        int const v = QString::fromStdString(trouve->second).trimmed().toInt(&ok);
        if (!ok || v < 0 || v > limite)
            return std::nullopt;
        valeurs[k] = v;
    }
    return valeurs;
}

} // namespace ScriptsOuvrage
