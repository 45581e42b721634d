#include "libcorekit/platform/InfosApplication.h"

#include <atomic>
#include <mutex>

#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTime>

#include "libcorekit/platform/InfoVersion.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

std::atomic<JournalAbs *> boiteNoire {nullptr};

std::mutex verrouDossier;
UniChaine dossierApplication; // set by MetsDossierApplicationCourant

std::mutex verrouSourceOS;
std::function<EnregistrementVersionOS()> sourceOS;

constexpr uint64_t kEcart1601En100ns = 116444736000000000ull;

bool MarqueurExiste(char16_t const *nom)
{
    try {
        UniChemin chemin = RoutinesRepertoire::DonneDossierMesDocuments();
        if (chemin.EstVide())
            return false;
        chemin.AjouteComposantChemin(UniChemin(std::u16string_view(nom)));
        return FichierExiste(chemin, UniChaine());
    } catch (...) {
        return false;
    }
}

// A field of /proc/self/status in kB, as bytes.
uint64_t ChampStatut(char const *nom)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    QByteArray const prefixe = QByteArray(nom) + ':';
    for (QByteArray const &ligne : f.readAll().split('\n'))
        if (ligne.startsWith(prefixe)) {
            QByteArray valeur = ligne.mid(prefixe.size()).trimmed();
            if (valeur.endsWith("kB"))
                valeur.chop(2);
            bool ok = false;
            uint64_t const n = valeur.trimmed().toULongLong(&ok);
            return ok ? n * 1024 : 0;
        }
    return 0;
}

uint64_t Horloge100ns(clockid_t horloge)
{
    timespec t {};
    if (::clock_gettime(horloge, &t) != 0)
        return 0;
    return static_cast<uint64_t>(t.tv_sec) * 10000000ull + static_cast<uint64_t>(t.tv_nsec) / 100;
}

QLocale LocaleDe(DLocale const &locale)
{
    switch (locale.DonneEnumLocale()) {
    case DLocale::kFrancaisCanada:
        return QLocale(QLocale::French, QLocale::Canada);
    case DLocale::kAnglaisCanada:
        return QLocale(QLocale::English, QLocale::Canada);
    case DLocale::kAnglaisEtatsUnis:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    default:
        return QLocale::system();
    }
}

bool EnregistrementOS(EnregistrementVersionOS &v)
{
    std::lock_guard<std::mutex> garde(verrouSourceOS);
    if (!sourceOS)
        return false;
    v = sourceOS();
    return true;
}

} // namespace

namespace RoutinesGeneralesQt {

void InitBoiteNoirePermanenteAvecChemin(UniChemin const &chemin)
{
    JournalAbs *nouveau = JournalAbs::CreeJournal(chemin, true, true);
    delete boiteNoire.exchange(nouveau);
}

JournalAbs *PreteBoiteNoirePermanente()
{
    return boiteNoire.load();
}

void DetruitBoiteNoirePermanente()
{
    delete boiteNoire.exchange(nullptr);
}

UniChaine DonneDossierApplicationCourant()
{
    {
        std::lock_guard<std::mutex> garde(verrouDossier);
        if (!dossierApplication.EstVide())
            return dossierApplication;
    }
    UniChaine dossier;
    QByteArray const variable = qgetenv("QUORVEL_APP_DIR");
    if (!variable.isEmpty()) {
        dossier = UniChaine(QFile::decodeName(variable));
    } else {
        dossier = DonneCheminApplicationCourant();
        RoutinesRepertoire::EnleveNomFichierDuRepertoire(dossier);
    }
    if (dossier.Longueur() > 1)
        RoutinesRepertoire::EnleveBackslashFinRepertoire(dossier);
    return dossier;
}

void MetsDossierApplicationCourant(UniChaine const &dossier)
{
    std::lock_guard<std::mutex> garde(verrouDossier);
    dossierApplication = dossier;
    if (dossierApplication.Longueur() > 1)
        RoutinesRepertoire::EnleveBackslashFinRepertoire(dossierApplication);
}

UniChaine DonneDossierPluginLangue(eLangue langue)
{
    UniChaine dossier = DonneDossierApplicationCourant();
    if (dossier.Longueur() > 1)
        RoutinesRepertoire::EnleveBackslashFinRepertoire(dossier);
    UniChemin chemin = UniChemin(dossier).DonneChaineEnEnlevantDernierComposantChemin();
    chemin = chemin.DonneChaineEnEnlevantDernierComposantChemin();
    if (langue == eLangue::Francais)
        chemin.AjouteComposantChemin(UniChemin(std::u16string_view(u"LingFR")));
    else if (langue == eLangue::Anglais)
        chemin.AjouteComposantChemin(UniChemin(std::u16string_view(u"LingEN")));
    chemin.AjouteComposantChemin(UniChemin(std::u16string_view(u"Bin64")));
    return chemin;
}

bool DonneEstMachineQuickBuild()
{
    return MarqueurExiste(u"TEMOIN_MACHINEQUICKBUILD");
}

bool DonnePeutGenererFullDmp()
{
    return MarqueurExiste(u"testBrenmarFullDmp");
}

UniChaine DonneNomApplication()
{
    UniChaine nom;
    ::DonneNomApplication(nom);
    return nom;
}

UniChaine DonneNomApplicationDecoray(UniChaine const &titre)
{
    return titre + UniChaine(u" (") + DonneNomApplication() + UniChaine(u")");
}

UniChaine DonneLangueDAffichageDuSysteme()
{
    QString const nom = Q(DLocale::NomLocaleInterfaceSysteme());
    if (nom.isEmpty())
        return UniChaine(u"en");
    int const fin = nom.indexOf(u'_');
    return UniChaine(fin < 0 ? nom : nom.left(fin));
}

UniChaine FiltreContenuFichierJson(UniChaine &texte)
{
    UniChaine const original = texte;
    QString q = Q(texte);
    if (!q.contains(u'{'))
        return original;
    q.remove(u'\n');
    texte = UniChaine(q);
    qsizetype const debut = q.indexOf(u'{');
    qsizetype fin = q.size();
    int profondeur = 0;
    bool dansChaine = false;
    for (qsizetype i = debut; i < q.size(); ++i) {
        QChar const c = q[i];
        if (dansChaine) {
            if (c == u'\\')
                ++i; // the escaped character, whatever it is
            else if (c == u'"')
                dansChaine = false;
            continue;
        }
        if (c == u'"') {
            dansChaine = true;
        } else if (c == u'{') {
            ++profondeur;
        } else if (c == u'}' && --profondeur == 0) {
            fin = i + 1;
            break;
        }
    }
    return UniChaine(q.mid(debut, fin - debut));
}

} // namespace RoutinesGeneralesQt

namespace RoutinesGenerales {

bool DonneEstMachineDeTest()
{
    return MarqueurExiste(u"testBrenmarMachineTest");
}

bool DonneEstMachineDeveloppement()
{
    return MarqueurExiste(u"testBrenmarMachineDeveloppement");
}

} // namespace RoutinesGenerales

namespace RoutinesGeneralesWin {

bool AAnimationActiver()
{
    return false;
}

UniChaine DonneNomPc()
{
    char nom[256] = {};
    if (::gethostname(nom, sizeof nom - 1) != 0)
        return UniChaine();
    return UniChaine(QString::fromLocal8Bit(nom));
}

UniChaine DonneNomUtilisateur()
{
    passwd entree {};
    passwd *resultat = nullptr;
    char tampon[4096];
    if (::getpwuid_r(::geteuid(), &entree, tampon, sizeof tampon, &resultat) != 0 || resultat == nullptr)
        return UniChaine();
    return UniChaine(QString::fromLocal8Bit(resultat->pw_name));
}

} // namespace RoutinesGeneralesWin

UniChaine DonneCheminRessource(UniChaine const &type, int numero)
{
    return UniChaine(QStringLiteral(":/ressources/%1/%2").arg(Q(type)).arg(numero));
}

int64_t DonneTailleRessource(void const *, UniChaine const &type, int numero)
{
    QFileInfo const info(Q(DonneCheminRessource(type, numero)));
    return info.exists() && info.isFile() ? info.size() : 0;
}

bool DonneSiPeutProfiler()
{
    static bool const parNom =
        Q(RoutinesGeneralesQt::DonneNomApplication()).compare(QStringLiteral("brenmarinfos"), Qt::CaseInsensitive) == 0;
    return parNom || RoutinesGenerales::DonneEstMachineDeveloppement();
}

bool DonneSIDCompteUtilisateurProcessus(UniChaine &sid, int64_t pid)
{
    sid.Vide();
    uid_t uid = 0;
    if (pid == 0 || pid == ::getpid()) {
        uid = ::geteuid();
    } else {
        struct stat s {};
        if (pid < 0 || ::stat(QStringLiteral("/proc/%1").arg(pid).toLocal8Bit().constData(), &s) != 0)
            return false;
        uid = s.st_uid;
    }
    sid = UniChaine(QStringLiteral("S-1-22-1-%1").arg(uid));
    return true;
}

bool DonneSIDCompteUtilisateurProcessusCourant(UniChaine &sid)
{
    return DonneSIDCompteUtilisateurProcessus(sid, 0);
}

void MetsSourceVersionOS(std::function<EnregistrementVersionOS()> source)
{
    std::lock_guard<std::mutex> garde(verrouSourceOS);
    sourceOS = std::move(source);
}

UniChaine DonneNomVersionWindows()
{
    QString const bits = RoutinesGeneralesQt::EstOS64Bits() ? QStringLiteral(" - 64 bits") : QStringLiteral(" - 32 bits");
    EnregistrementVersionOS v;
    if (!EnregistrementOS(v))
        return UniChaine(QSysInfo::prettyProductName() + bits);
    char const *nom = nullptr;
    if (v.plateformeNT) {
        bool const poste = v.typeProduit == 1;
        struct Ligne {
            int majeur, mineur;
            char const *poste;
            char const *serveur;
        } static const table[] = {
            {6, 3, "Windows 8.1", "Windows Serveur 2012 R2 (Win8.1 Serveur)"},
            {6, 2, "Windows 8", "Windows Serveur 2012 (R1)(Win8 Serveur)"},
            {6, 1, "Windows 7", "Windows Serveur 2008 R2 (Win7 Serveur)"},
            {6, 0, "Windows Vista", "Windows Serveur 2008 (R1)(WinVista Serveur)"},
            {5, 2, "Windows XP (64 bits)", "Windows 2003 Server R1 ou R2 ou Windows Home Server"},
            {5, 1, "Windows XP", "Windows XP"},
            {5, 0, "Windows 2000", "Windows 2000"},
            {4, 0, "Windows NT", "Windows NT"},
        };
        if (v.majeur == 10 && v.mineur == 0)
            nom = !poste ? "Windows 10 Serveur" : (v.build < 22000 ? "Windows 10" : "Windows 11");
        for (Ligne const &l : table)
            if (nom == nullptr && l.majeur == v.majeur && l.mineur == v.mineur)
                nom = poste ? l.poste : l.serveur;
    }
    QString const texte = nom != nullptr
                              ? QString::fromLatin1(nom)
                              : QStringLiteral("Version inconnue: Majeur=%1, Mineur=%2, Build=%3, Product Type=%4")
                                    .arg(v.majeur)
                                    .arg(v.mineur)
                                    .arg(v.build)
                                    .arg(v.typeProduit);
    return UniChaine(texte + bits);
}

namespace {

EnregistrementVersionOS EnregistrementCourant()
{
    EnregistrementVersionOS v;
    if (EnregistrementOS(v))
        return v;
    // The running kernel's numbers stand for the system's.
    QStringList const p = QSysInfo::kernelVersion().split(QRegularExpression(QStringLiteral("[.-]")));
    v.majeur = p.size() > 0 ? p[0].toInt() : 0;
    v.mineur = p.size() > 1 ? p[1].toInt() : 0;
    v.build = p.size() > 2 ? p[2].toInt() : 0;
    return v;
}

} // namespace

UniChaine DonneBuildWindows()
{
    return UniChaine(QString::number(EnregistrementCourant().build));
}

UniChaine DonneVersionWindows()
{
    EnregistrementVersionOS const v = EnregistrementCourant();
    return UniChaine(QStringLiteral("%1;%2;%3;%4;%5;%6")
                         .arg(v.majeur)
                         .arg(v.mineur)
                         .arg(v.typeProduit)
                         .arg(v.build)
                         .arg(v.servicePackMajeur)
                         .arg(v.servicePackMineur));
}

bool WindowsEstAuMoins(typVersionWindows version)
{
    struct Minimum {
        int majeur, mineur, build;
    } static const minima[] = {{6, 1, 0}, {6, 2, 0}, {6, 3, 0}, {10, 0, 0}, {10, 0, 14393}, {10, 0, 22000}, {10, 0, 22621}};
    if (version < 0 || version > typWindows11_22H2)
        return false;
    EnregistrementVersionOS v;
    if (!EnregistrementOS(v))
        return true;
    if (!v.plateformeNT)
        return false;
    Minimum const &m = minima[version];
    if (v.majeur != m.majeur)
        return v.majeur > m.majeur;
    if (v.mineur != m.mineur)
        return v.mineur > m.mineur;
    int sp = 0;
    QRegularExpressionMatch const r =
        QRegularExpression(QStringLiteral("^Service Pack (\\d+)")).match(Q(v.servicePack));
    if (r.hasMatch())
        sp = r.captured(1).toInt();
    if (sp > 0)
        return true;
    return v.build >= m.build;
}

uint64_t DonneMemCentrale()
{
    return ChampStatut("VmRSS");
}

uint64_t DonneMemCentraleMax()
{
    return ChampStatut("VmHWM");
}

uint64_t DonneMemCentraleMemVirtuelle()
{
    return ChampStatut("VmSize");
}

double DonneTempsAbsoluEnSec()
{
    return static_cast<double>(Horloge100ns(CLOCK_REALTIME) + kEcart1601En100ns) / 10000000.0;
}

uint64_t DonneTempsAbsoluEnSoixantiemesDeSeconde()
{
    return (Horloge100ns(CLOCK_REALTIME) + kEcart1601En100ns) * 6 / 1000000;
}

uint64_t ConvertisTemps100ns(uint64_t temps, int unitesParSeconde)
{
    if (unitesParSeconde < 1 || unitesParSeconde > 10000000)
        return 0;
    auto const diviseur = static_cast<uint64_t>(10000000.0f / static_cast<float>(unitesParSeconde));
    return diviseur == 0 ? 0 : temps / diviseur;
}

uint64_t DonneTempsProcessus(int unitesParSeconde)
{
    return ConvertisTemps100ns(Horloge100ns(CLOCK_PROCESS_CPUTIME_ID), unitesParSeconde);
}

uint64_t DonneTempsThreadEnMilliSecondes()
{
    return Horloge100ns(CLOCK_THREAD_CPUTIME_ID) / 10000;
}

uint64_t DonneTempsThreadEnSoixantiemesDeSeconde()
{
    return Horloge100ns(CLOCK_THREAD_CPUTIME_ID) * 6 / 1000000;
}

UniChaine DonneDateFormatay(std::tm const *t, DLocale locale)
{
    if (t == nullptr)
        return UniChaine();
    QDate const date(t->tm_year + 1900, t->tm_mon + 1, t->tm_mday);
    if (!date.isValid())
        return UniChaine();
    return UniChaine(LocaleDe(locale).toString(date, QLocale::LongFormat));
}

UniChaine DonneHeureFormatay(std::tm const *t, DLocale locale)
{
    if (t == nullptr)
        return UniChaine();
    QTime const heure(t->tm_hour, t->tm_min, 0);
    if (!heure.isValid())
        return UniChaine();
    return UniChaine(LocaleDe(locale).toString(heure, QLocale::ShortFormat));
}
