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

} // namespace ScriptsOuvrage
