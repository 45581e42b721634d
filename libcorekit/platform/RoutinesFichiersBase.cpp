#include "libcorekit/platform/RoutinesFichiersBase.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/Registre.h"

namespace {

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

std::string Octets(UniChaine const &u)
{
    return Q(u).toStdString();
}

UniChaine AvecSeparateur(UniChaine dossier, char16_t const *suite)
{
    RoutinesRepertoire::AjouteBackslashFinRepertoire(dossier);
    return dossier + UniChaine(std::u16string_view(suite));
}

// Appends a component with exactly one separator between the two parts.
UniChaine AjouteComposant(UniChaine const &dossier, char16_t const *composant)
{
    QString d = Q(dossier);
    while (d.endsWith(u'/') && d.size() > 1)
        d.chop(1);
    if (!d.endsWith(u'/'))
        d += u'/';
    return UniChaine(d + QString::fromUtf16(composant));
}

bool EstLien(std::string const &chemin)
{
    struct stat s {};
    return ::lstat(chemin.c_str(), &s) == 0;
}

} // namespace

namespace RoutinesRepertoire {

UniChemin DonneDossierBureauUtilisateur()
{
    return UniChemin(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

UniChemin DonneDossierMesDocuments()
{
    return UniChemin(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

UniChaine DonneDossierSystem32()
{
    return UniChaine(std::u16string_view(u"/usr/bin"));
}

UniChaine DonneDossierInstallationOS()
{
    return UniChaine(std::u16string_view(u"/"));
}

void DonneDossierInstallationOS(UniChaine &dossier)
{
    dossier = DonneDossierInstallationOS();
}

UniChaine DonneDossierProgrammes(bool)
{
    return UniChaine(std::u16string_view(u"/opt"));
}

void DonneDossierDonneesApplicationUtilisateurItinerant(UniChemin &dossier)
{
    dossier = UniChemin(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

void DonneDossierDonneesApplicationUtilisateurLocal(UniChemin &dossier)
{
    dossier = UniChemin(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

UniChemin DonneDossierDonneesApplicationUtilisateurItinerantQuorvel()
{
    UniChemin d;
    DonneDossierDonneesApplicationUtilisateurItinerant(d);
    return AvecSeparateur(d, u"Brenmar/Quorvel");
}

UniChemin DonneDossierDonneesApplicationUtilisateurItinerantCommun()
{
    UniChemin d;
    DonneDossierDonneesApplicationUtilisateurItinerant(d);
    return AjouteComposant(d, u"Brenmar");
}

UniChemin DonneDossierDonneesApplicationUtilisateurItinerantVorlink()
{
    UniChemin d;
    DonneDossierDonneesApplicationUtilisateurItinerant(d);
    return AjouteComposant(AjouteComposant(d, u"Brenmar"), u"Vorlink");
}

UniChemin DonneDossierDonneesApplicationUtilisateurLocalQuorvel()
{
    UniChemin d;
    DonneDossierDonneesApplicationUtilisateurLocal(d);
    return AvecSeparateur(d, u"Brenmar/Quorvel");
}

UniChemin DonneDossierDonneesApplicationUtilisateurLocalVorlink()
{
    UniChemin d;
    DonneDossierDonneesApplicationUtilisateurLocal(d);
    return AvecSeparateur(d, u"Brenmar/Vorlink");
}

UniChemin DonneDossierDonneesApplicationUtilisateurLocalCueillor()
{
    UniChemin d;
    DonneDossierDonneesApplicationUtilisateurLocal(d);
    return AvecSeparateur(d, u"Brenmar/Cueillor");
}

void DonneDossierTemporaire(UniChaine &dossier)
{
    dossier = UniChaine(QDir::tempPath());
    AjouteBackslashFinRepertoire(dossier);
}

void DonneNomDuFichier(UniChaine const &chemin, UniChaine &nom)
{
    nom = UniChaine(QFileInfo(Q(chemin)).fileName());
}

void AjouteBackslashFinRepertoire(UniChaine &dossier)
{
    if (dossier.DernierCar() != kSeparateur)
        dossier.AjouteFin(kSeparateur);
}

void EnleveBackslashFinRepertoire(UniChaine &dossier)
{
    if (dossier.DernierCar() == kSeparateur) {
        QString d = Q(dossier);
        d.chop(1);
        dossier = UniChaine(d);
    }
}

void NormaliseRepertoirePlateforme(UniChaine &dossier)
{
    QString d = Q(dossier);
    d.replace(u'\\', u'/');
    dossier = UniChaine(d);
}

void EnleveDernierDossierRepertoire(UniChaine &dossier)
{
    if (dossier.EstVide())
        return;
    QString d = Q(dossier);
    d.replace(u'\\', u'/');
    if (d.endsWith(u'/'))
        d.chop(1);
    qsizetype i = d.size() - 1;
    while (i >= 1 && d[i] != u'/')
        --i;
    dossier = i >= 1 ? UniChaine(d.left(i)) : UniChaine();
}

void EnleveNomFichierDuRepertoire(UniChaine &chemin)
{
    if (chemin.EstVide())
        return;
    QString d = Q(chemin);
    d.replace(u'\\', u'/');
    std::filesystem::path const p(d.toStdString());
    chemin = UniChaine(QString::fromStdString(p.parent_path().string()));
}

void NettoieRepertoire(UniChaine &dossier)
{
    if (dossier.EstVide())
        return;
    QString d = QDir::cleanPath(Q(dossier));
    dossier = UniChaine(d);
    TransformeCheminEnUNC(dossier);
    AjouteBackslashFinRepertoire(dossier);
}

bool RepertoireExiste(UniChaine dossier)
{
    if (dossier.EstVide())
        return false;
    return QFileInfo(Q(dossier)).isDir();
}

bool CreeRepertoire(UniChemin dossier)
{
    if (dossier.EstVide())
        return false;
    QDir().mkpath(Q(dossier));
    return RepertoireExiste(dossier);
}

} // namespace RoutinesRepertoire

namespace RoutinesFichier {

bool FichierExiste(UniChaine const &chemin)
{
    if (chemin.EstVide())
        return false;
    return QFileInfo::exists(Q(chemin));
}

bool DetruisFichier(UniChaine const &chemin, unsigned int nbEssais)
{
    return ::DetruisFichier(chemin, nbEssais);
}

bool RenommeFichier(UniChaine const &ancien, UniChaine const &nouveau)
{
    std::string const a = Octets(ancien);
    std::string const n = Octets(nouveau);
    if (FichierExiste(nouveau) || EstLien(n))
        return false;
    // The kernel refuses to replace: no window between the test and the move.
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, n.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without that flag: a new link fails on an existing name just
    // the same; the old name goes once the new one holds the file.
    if (::link(a.c_str(), n.c_str()) != 0)
        return false;
    ::unlink(a.c_str());
    return true;
}

} // namespace RoutinesFichier

bool FichierExiste(UniChaine const &nom, UniChaine const &dossier)
{
    if (dossier.EstVide())
        return RoutinesFichier::FichierExiste(nom);
    UniChaine chemin = dossier;
    RoutinesRepertoire::AjouteBackslashFinRepertoire(chemin);
    return RoutinesFichier::FichierExiste(chemin + nom);
}

void DeverrouilleFichier(UniChaine const &chemin)
{
    std::string const c = Octets(chemin);
    struct stat s {};
    if (::stat(c.c_str(), &s) == 0 && (s.st_mode & S_IWUSR) == 0)
        ::chmod(c.c_str(), s.st_mode | S_IWUSR);
}

bool DetruisFichier(UniChaine const &chemin, unsigned int nbEssais)
{
    std::string const c = Octets(chemin);
    if (!RoutinesFichier::FichierExiste(chemin) && !EstLien(c))
        return true;
    int reste = static_cast<int>(nbEssais);
    while (true) {
        DeverrouilleFichier(chemin);
        if (::unlink(c.c_str()) == 0)
            return true;
        if (--reste <= 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

void TransformeCheminEnUNC(UniChaine &)
{
}

UniChemin DonneCheminApplication(void const *adresse)
{
    std::string chemin;
    if (adresse == nullptr) {
        std::error_code e;
        chemin = std::filesystem::read_symlink("/proc/self/exe", e).string();
    } else {
        Dl_info info {};
        if (::dladdr(adresse, &info) != 0 && info.dli_fname != nullptr) {
            std::error_code e;
            std::filesystem::path const p = std::filesystem::canonical(info.dli_fname, e);
            chemin = e ? std::string(info.dli_fname) : p.string();
        }
    }
    return UniChemin(QString::fromStdString(chemin));
}

uint64_t DonneTempsAbsoluEnMilliSecondes()
{
    constexpr uint64_t kEcart1601A1970 = 11644473600000ull;
    auto const ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return static_cast<uint64_t>(ms.count()) + kEcart1601A1970;
}

namespace RoutinesGeneralesQt {

UniChemin DonneCheminApplicationCourant()
{
    return DonneCheminApplication(nullptr);
}

bool EstOS64Bits()
{
    bool desactive = false;
    return !(Contournement::LisBool(UniChaine(std::u16string_view(u"Choix")),
                                    UniChaine(std::u16string_view(u"Desactiver64Bits")), desactive) &&
             desactive);
}

bool EstProcessusNatifSelonNombreBits()
{
    return EstOS64Bits();
}

} // namespace RoutinesGeneralesQt

bool RoutinesVista::DonneEstEleve()
{
    return ::geteuid() == 0;
}

bool RoutinesVista::DonneUACActivay()
{
    nbk::registre::CleRegistre cle;
    if (cle.Ouvre(nbk::registre::kRucheMachine,
                  QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System")) !=
        nbk::registre::kSucces)
        return false;
    uint32_t valeur = 0;
    return cle.LisEntier32(QStringLiteral("EnableLUA"), valeur) == nbk::registre::kSucces && valeur == 1;
}

bool RoutinesVista::DonnePkexecDisponible()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pkexec")).isEmpty();
}

bool RoutinesVista::DonneUtilisateurPeutExecuterElevay()
{
    // No Linux machine has the Windows switch: root is elevated already, and a
    // user elevates through pkexec when the system has it.
    return DonneEstEleve() || DonnePkexecDisponible();
}
