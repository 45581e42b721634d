#include "QuorvelConfig/configuration/ClesClasses.h"

#include <QProcess>

#include "QuorvelConfig/configuration/LocalisationConfig.h"
#include "libcorekit/platform/Registre.h"

namespace cles_classes {

namespace {

using nbk::registre::CleRegistre;
using nbk::registre::Ruche;

QString const kClasses = QStringLiteral("SOFTWARE\\Classes");

Ruche RucheDe(bool machine) { return machine ? nbk::registre::kRucheMachine : nbk::registre::kRucheUtilisateur; }

// HKEY_CLASSES_ROOT\cle (\sousCle) with its default value.
void CreeCleClasses(bool machine, QString const &cle, QString const &texte)
{
    CleRegistre k;
    if (k.Cree(RucheDe(machine), kClasses + QLatin1Char('\\') + cle) == nbk::registre::kSucces)
        k.EcrisChaine(QString(), texte);
}

void DetruisCleClasses(Ruche ruche, QString const &cle)
{
    CleRegistre parent;
    if (parent.Ouvre(ruche, kClasses, true) == nbk::registre::kSucces)
        parent.SupprimeSousCle(cle);
}

struct TypeFichier {
    char const *progId;
    char const *icone; // index after the program's path, or none
    char const *module; // edit verb's module, or none
};

constexpr TypeFichier kTypes[] = {
    {"Quorvel.FichierDicoPersonnel", "1", "dicoperso"},
    {"Quorvel.FichierJeuReglages", "1", "options"},
    {"Quorvel.FichierFavoris", nullptr, "favoris"},
    {"Quorvel.FichierProfile", "3", nullptr},
    {"Quorvel.FichierMerlace", "2", nullptr},
};

constexpr std::pair<char const *, char const *> kExtensions[] = {
    {".atq", "Quorvel.FichierDicoPersonnel"}, {".aprs", "Quorvel.FichierDicoPersonnel"},
    {".aprf", "Quorvel.FichierJeuReglages"},  {".pfl", "Quorvel.FichierProfile"},
    {".psi", "Quorvel.FichierMerlace"},       {".afav", "Quorvel.FichierFavoris"},
};

constexpr char const *kObsoletes[] = {
    ".re", ".rub", ".ptd", "fichierDicoPersonnelQuorvel", "fichierGrammaireQuorvel", "Quorvel.FichierGrammaire",
    "fichierMerlaceQuorvel", "fichierProfileQuorvel", "fichierPTBrenmarQuorvel", "Quorvel.FichierPTBrenmar",
    "Quorvel.Document",
};

} // namespace

void EnregistreTypesFichiers(bool machine, QString const &programme)
{
    for (char const *obsolete : kObsoletes)
        DetruisCleClasses(RucheDe(machine), QLatin1String(obsolete));
    for (auto const &[extension, progId] : kExtensions)
        CreeCleClasses(machine, QLatin1String(extension), QLatin1String(progId));
    QString const libelle = TraduisTexteConfig("Éditer avec Quorvel 12");
    for (TypeFichier const &t : kTypes) {
        QString const progId = QLatin1String(t.progId);
        CreeCleClasses(machine, progId, QStringLiteral("Fichier Quorvel"));
        if (t.icone != nullptr)
            CreeCleClasses(machine, progId + QStringLiteral("\\DefaultIcon"),
                           programme + QLatin1Char(',') + QLatin1String(t.icone));
        if (t.module != nullptr) {
            // "<program>" /o "<module>" /f "%1": %1 stays for the file.
            CreeCleClasses(machine, progId + QStringLiteral("\\Shell\\edit\\command"),
                           QLatin1Char('"') + programme + QStringLiteral("\" /o \"") + QLatin1String(t.module) +
                               QStringLiteral("\" /f \"%1\""));
            CreeCleClasses(machine, progId + QStringLiteral("\\Shell\\edit"), libelle);
        }
    }
}

void DetruitTypesFichiers(bool machine, bool pourUtilisateur)
{
    if (pourUtilisateur)
        return;
    for (char const *cle : {".atq", ".aprs", ".aprf", ".afav", ".psi", ".pfl", "Quorvel.FichierDicoPersonnel",
                            "Quorvel.FichierJeuReglages", "Quorvel.FichierFavoris", "Quorvel.FichierMerlace",
                            "Quorvel.FichierProfile"})
        DetruisCleClasses(RucheDe(machine), QLatin1String(cle));
}

void VerifieClesServeurCOM()
{
    struct Cle {
        char const *chemin;
        char const *valeur;
    } const cles[] = {
        {"Quorvel.Application\\CLSID", kClsidApplication},
        {"Quorvel.Application\\CurVer", "Quorvel.Application.1"},
        {"Quorvel.Application.1\\CLSID", kClsidApplication},
    };
    for (Cle const &c : cles) {
        QString const chemin = kClasses + QLatin1Char('\\') + QLatin1String(c.chemin);
        if (CleRegistre::CleExiste(nbk::registre::kRucheMachine, chemin))
            continue;
        CleRegistre k;
        if (k.Cree(nbk::registre::kRucheMachine, chemin) == nbk::registre::kSucces)
            k.EcrisChaine(QString(), QLatin1String(c.valeur));
    }
}

bool EnregistreServeurCOM(bool enregistre, QString const &programme)
{
    if (programme.isEmpty())
        return true;
    if (enregistre)
        VerifieClesServeurCOM();
    QProcess p;
    p.setProgram(programme);
    p.setArguments({enregistre ? QStringLiteral("/regserver") : QStringLiteral("/unregserver")});
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start();
    if (!p.waitForStarted(10000))
        return false;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    return true;
}

void NettoieServeurCOMUtilisateur()
{
    CleRegistre k;
    if (k.Ouvre(nbk::registre::kRucheUtilisateur, kClasses + QStringLiteral("\\Quorvel.Application\\CLSID")) !=
        nbk::registre::kSucces)
        return;
    QString clsid;
    if (k.LisChaine(QString(), clsid) != nbk::registre::kSucces || clsid.isEmpty() ||
        clsid == QLatin1String(kClsidApplication))
        return;
    DetruisCleClasses(nbk::registre::kRucheUtilisateur, QStringLiteral("Quorvel.Application"));
    DetruisCleClasses(nbk::registre::kRucheUtilisateur, QStringLiteral("Quorvel.Application.1"));
}

} // namespace cles_classes
