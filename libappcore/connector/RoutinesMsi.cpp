#include "libappcore/connector/RoutinesMsi.h"

#include <limits>
#include <mutex>
#include <utility>
#include <vector>

#include <QStringList>

#include "libcorekit/strings/LanguesEtLocales.h"

namespace routines_msi {

// This system keeps no installer database.
class RequetesSansInstallateur : public RoutinesMsi::RequetesInstallateur {
public:
    int EtatProduit(UniChaine const &) const override { return -1; }
    std::optional<std::u16string> VersionProduit(UniChaine const &) const override { return std::nullopt; }
    std::optional<std::u16string> VersionPaquet(UniChemin const &) const override { return std::nullopt; }
};

std::mutex &VerrouRequetes()
{
    static std::mutex verrou;
    return verrou;
}

std::shared_ptr<RoutinesMsi::RequetesInstallateur> &RequetesInstallees()
{
    static std::shared_ptr<RoutinesMsi::RequetesInstallateur> requetes;
    return requetes;
}

std::shared_ptr<RoutinesMsi::RequetesInstallateur> Requetes()
{
    std::lock_guard<std::mutex> const garde(VerrouRequetes());
    if (!RequetesInstallees())
        RequetesInstallees() = RoutinesMsi::DonneRequetesSysteme();
    return RequetesInstallees();
}

// The pieces of an msiexec command, in order; a piece marked quoted is a value
// given by the caller (a package, a folder, a file), written between double
// quotes in the command text and as a whole argument in the vector.
struct PieceMsi {
    QString prefixe; // text before the value ("/i ", " INSTALLDIR=")
    QString valeur;
    bool citee = false;
};

bool OperationConnue(RoutinesMsi::eOperationMSIEXEC operation)
{
    return operation >= RoutinesMsi::eDesinstaller && operation <= RoutinesMsi::eReinstallerTout;
}

bool PrendDossierEtTransformation(RoutinesMsi::eOperationMSIEXEC operation)
{
    return operation == RoutinesMsi::eInstaller || operation == RoutinesMsi::eReparer ||
           operation == RoutinesMsi::eInstallerTout;
}

// The package without the extension of its file name, then the transform's
// ending; empty when the file name has no extension (a "." of a folder does
// not count).
QString CheminTransformation(QString const &paquet)
{
    qsizetype const barre = paquet.lastIndexOf(u'/');
    qsizetype const point = paquet.lastIndexOf(u'.');
    if (point < 0 || point < barre)
        return QString();
    bool const francais = DonneELangueValide(eLangue::Invalide) == eLangue::Francais;
    return paquet.left(point) +
           (francais ? QStringLiteral("-Interface-fr.mst") : QStringLiteral("-Interface-en.mst"));
}

std::vector<PieceMsi> PiecesMsi(RoutinesMsi::eOperationMSIEXEC operation, UniChaine const &paquet,
                                UniChemin const &dossier, bool sequenceur, bool journal, UniChemin const &fichierJournal,
                                bool transformation, bool sansRedemarrage)
{
    using namespace RoutinesMsi;
    std::vector<PieceMsi> pieces;
    QString const textePaquet = static_cast<QString>(paquet);
    QString ouverture;
    switch (operation) {
    case eDesinstaller:
        ouverture = QStringLiteral("/x ");
        break;
    case eInstaller:
        ouverture = QStringLiteral("/i ");
        break;
    case eReparer:
        ouverture = QStringLiteral("/fvamus ");
        break;
    case eInstallerTout:
        ouverture = QStringLiteral("ADDLOCAL=ALL /i ");
        break;
    case eReinstallerTout:
        ouverture = QStringLiteral("REINSTALL=ALL REINSTALLMODE=vomus /i ");
        break;
    }
    pieces.push_back({ouverture, textePaquet, true});
    bool const silencieux = operation == eReparer || operation == eInstallerTout;
    pieces.push_back({silencieux ? QStringLiteral(" /qn") : QStringLiteral(" /qb"), QString(), false});
    if (PrendDossierEtTransformation(operation) && !dossier.EstVide())
        pieces.push_back({QStringLiteral(" INSTALLDIR="), static_cast<QString>(dossier), true});
    if (sequenceur)
        pieces.push_back({QStringLiteral(" %1=1").arg(QStringLiteral("BRENMAR_SEQ")), QString(), false});
    if (sansRedemarrage)
        pieces.push_back({QStringLiteral(" /norestart"), QString(), false});
    if (journal)
        pieces.push_back({QStringLiteral(" /l*v "), static_cast<QString>(fichierJournal), true});
    if (PrendDossierEtTransformation(operation) && transformation) {
        QString const transforme = CheminTransformation(textePaquet);
        if (!transforme.isEmpty())
            pieces.push_back({QStringLiteral(" TRANSFORMS="), transforme, true});
    }
    pieces.push_back({QStringLiteral(" SEQUENCEUR=1"), QString(), false});
    return pieces;
}

// Decimal ASCII digits only, as a number no larger than maximum.
std::optional<uint32_t> GroupeVersion(std::u16string_view groupe, uint32_t maximum)
{
    if (groupe.empty())
        return std::nullopt;
    uint64_t valeur = 0;
    for (char16_t c : groupe) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        valeur = valeur * 10 + static_cast<uint64_t>(c - u'0');
        // Leading zeros keep it small; anything else beyond the field stops here
        // before it can overflow.
        if (valeur > maximum)
            return std::nullopt;
    }
    return static_cast<uint32_t>(valeur);
}

} // namespace routines_msi

namespace RoutinesMsi {

RequetesInstallateur::~RequetesInstallateur() = default;

std::shared_ptr<RequetesInstallateur> DonneRequetesSysteme()
{
    return std::make_shared<routines_msi::RequetesSansInstallateur>();
}

void MetsRequetesInstallateur(std::shared_ptr<RequetesInstallateur> requetes)
{
    std::lock_guard<std::mutex> const garde(routines_msi::VerrouRequetes());
    routines_msi::RequetesInstallees() = std::move(requetes);
}

UniChaine DonneParametresPourMSIEXEC(eOperationMSIEXEC operation, UniChaine const &paquet,
                                     UniChemin const &dossierInstallation, bool proprieteSequenceur, bool journal,
                                     UniChemin const &fichierJournal, bool transformation, bool sansRedemarrage)
{
    if (!routines_msi::OperationConnue(operation))
        return UniChaine();
    QString texte;
    for (routines_msi::PieceMsi const &piece :
         routines_msi::PiecesMsi(operation, paquet, dossierInstallation, proprieteSequenceur, journal, fichierJournal,
                                 transformation, sansRedemarrage)) {
        texte += piece.prefixe;
        if (!piece.citee)
            continue;
        // A double quote inside would close the quotation: the rest of the
        // value would become options of the command.
        if (piece.valeur.contains(u'"'))
            return UniChaine();
        texte += u'"' + piece.valeur + u'"';
    }
    return UniChaine(texte);
}

QList<QString> DonneArgumentsPourMSIEXEC(eOperationMSIEXEC operation, UniChaine const &paquet,
                                         UniChemin const &dossierInstallation, bool proprieteSequenceur, bool journal,
                                         UniChemin const &fichierJournal, bool transformation, bool sansRedemarrage)
{
    QList<QString> arguments;
    if (!routines_msi::OperationConnue(operation))
        return arguments;
    for (routines_msi::PieceMsi const &piece :
         routines_msi::PiecesMsi(operation, paquet, dossierInstallation, proprieteSequenceur, journal, fichierJournal,
                                 transformation, sansRedemarrage)) {
        QStringList mots = piece.prefixe.split(u' ', Qt::SkipEmptyParts);
        if (!piece.citee) {
            arguments += mots;
            continue;
        }
        // "/i " and "/l*v " stand apart from their value; "INSTALLDIR=" and
        // "TRANSFORMS=" join it in one argument.
        if (!mots.isEmpty() && mots.last().endsWith(u'=')) {
            QString const propriete = mots.takeLast();
            arguments += mots;
            arguments.push_back(propriete + piece.valeur);
        } else {
            arguments += mots;
            arguments.push_back(piece.valeur);
        }
    }
    return arguments;
}

Version ObtenirVersion(std::u16string texte)
{
    std::size_t const premier = texte.find(u'.');
    if (premier == std::u16string::npos)
        return std::nullopt;
    std::size_t const second = texte.find(u'.', premier + 1);
    if (second == std::u16string::npos || texte.find(u'.', second + 1) != std::u16string::npos)
        return std::nullopt;
    std::u16string_view const vue(texte);
    auto const majeure = routines_msi::GroupeVersion(vue.substr(0, premier), std::numeric_limits<uint8_t>::max());
    auto const mineure =
        routines_msi::GroupeVersion(vue.substr(premier + 1, second - premier - 1), std::numeric_limits<uint8_t>::max());
    auto const build = routines_msi::GroupeVersion(vue.substr(second + 1), std::numeric_limits<uint16_t>::max());
    if (!majeure || !mineure || !build)
        return std::nullopt;
    return std::make_tuple(static_cast<uint8_t>(*majeure), static_cast<uint8_t>(*mineure),
                           static_cast<uint16_t>(*build));
}

bool ProduitInstallay(UniChaine const &codeProduit)
{
    return routines_msi::Requetes()->EtatProduit(codeProduit) == kEtatInstallationDefaut;
}

Version VersionInstallateur(UniChemin const &paquet)
{
    std::optional<std::u16string> const texte = routines_msi::Requetes()->VersionPaquet(paquet);
    return texte ? ObtenirVersion(*texte) : std::nullopt;
}

Version VersionInstallay(UniChaine const &codeProduit)
{
    std::optional<std::u16string> const texte = routines_msi::Requetes()->VersionProduit(codeProduit);
    return texte ? ObtenirVersion(*texte) : std::nullopt;
}

} // namespace RoutinesMsi
