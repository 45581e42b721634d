// The product's network ini from any file bytes (written to a file of the
// process and opened through Instance, then every reader, and the list
// writer), the installer's version texts, and the checks of the msiexec
// argument builder. The input is cut at the first byte 1: the file, then the
// texts (themselves cut at byte 1: package, folder, log file).
//
// Properties: every state read is one of the five; a version read writes back
// as the same text's numbers; the argument text is empty exactly when a piece
// it quotes holds a double quote, and otherwise holds an even number of them;
// the argument vector carries the package whole.

#include <cstdlib>
#include <string>
#include <string_view>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "fuzz/GraineFuzz.h"
#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libappcore/connector/RoutinesMsi.h"

namespace {

using Q = ReseauIniQuorvel;

// One file per input: the settings' cache of parsed files tells them apart by
// path, size and time, which successive inputs may share.
QString FichierIni(std::string_view octets)
{
    static unsigned compteur = 0;
    static QString const dossier = [] {
        char const *tmp = std::getenv("TMPDIR");
        return QString::fromUtf8(tmp && *tmp ? tmp : "/tmp") + QStringLiteral("/quorvel-fuzz-ini-%1")
                                                                   .arg(QCoreApplication::applicationPid());
    }();
    QDir().mkpath(dossier);
    QString const chemin = dossier + QStringLiteral("/%1.ini").arg(compteur++ % 64);
    QFile::remove(chemin);
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly))
        std::abort();
    f.write(octets.data(), static_cast<qint64>(octets.size()));
    return chemin;
}

void VerifieEtat(ReseauIni::eEtat etat)
{
    if (etat < ReseauIni::eEtatAucuneDirective || etat > ReseauIni::eEtatActifModifiable)
        __builtin_trap();
}

void LisTout(Q &ini)
{
    for (int t = -1; t <= 23; ++t)
        VerifieEtat(ini.DonnePreference(static_cast<Q::eTypPreference>(t)));
    for (int t = 0; t <= 3; ++t)
        VerifieEtat(ini.DonnePreference(static_cast<ReseauIni::eTypPreference>(t)));
    for (int t = -1; t <= 4; ++t)
        (void)ini.DonnePreference(static_cast<Q::eTypPreferenceLocuteur>(t));
    eTypeDetectionProxy type = eDetectionProxyAucun;
    UniChaine adresse;
    int port = -1;
    if (ini.DonnePreferenceProxy(type, adresse, port) && !EstTypeDetectionProxyValide(type))
        __builtin_trap();
    bool present = false;
    (void)ini.DonneMoteurRechercheExterne(present);
    (void)ini.DonneDossierDefautDicoPerso();
    (void)ini.DonneEmplacementFichiersPersonnels();
    QList<InfoDicoReseau> perso;
    for (InfoDicoReseau const &info : ini.LisInfosDicosPersoReseau()) {
        if (info.type != Q::kTypeDicoPerso)
            __builtin_trap();
        perso.push_back(info);
    }
    for (InfoDicoReseau const &info : ini.LisInfosDicosAlerteReseau())
        if (info.type != Q::kTypeDicoAlerte)
            __builtin_trap();
    (void)ini.DonneReseauIniPresent();
    (void)ini.DonnePreferenceLangue();
    (void)ini.DonnePrefVigimel();
    // The writer replaces the group by the same number of entries.
    if (ini.EcrisInfosDicoPersoReseau(perso) && ini.LisInfosDicosPersoReseau().size() != static_cast<size_t>(perso.size()))
        __builtin_trap();
}

void Versions(std::u16string const &texte)
{
    RoutinesMsi::Version const v = RoutinesMsi::ObtenirVersion(texte);
    if (!v)
        return;
    std::string const ecrite = std::to_string(std::get<0>(*v)) + '.' + std::to_string(std::get<1>(*v)) + '.' +
                               std::to_string(std::get<2>(*v));
    RoutinesMsi::Version const relue = RoutinesMsi::ObtenirVersion(std::u16string(ecrite.begin(), ecrite.end()));
    if (relue != v)
        __builtin_trap();
}

void Arguments(std::string_view octets)
{
    auto const [paquet, reste] = fuzz::Coupe(octets);
    auto const [dossier, journal] = fuzz::Coupe(reste);
    UniChaine const p(QString::fromUtf8(paquet.data(), static_cast<qsizetype>(paquet.size())));
    UniChemin const d(UniChaine(QString::fromUtf8(dossier.data(), static_cast<qsizetype>(dossier.size()))));
    UniChemin const j(UniChaine(QString::fromUtf8(journal.data(), static_cast<qsizetype>(journal.size()))));
    unsigned const options = octets.empty() ? 0u : static_cast<unsigned char>(octets.back());
    auto const operation = static_cast<RoutinesMsi::eOperationMSIEXEC>(options % 6);
    bool const sequenceur = options & 8, avecJournal = options & 16, transformation = options & 32,
               sansRedemarrage = options & 64;
    QString const texte = RoutinesMsi::DonneParametresPourMSIEXEC(operation, p, d, sequenceur, avecJournal, j,
                                                                  transformation, sansRedemarrage);
    QList<QString> const vecteur = RoutinesMsi::DonneArgumentsPourMSIEXEC(operation, p, d, sequenceur, avecJournal, j,
                                                                          transformation, sansRedemarrage);
    if (operation > RoutinesMsi::eReinstallerTout) {
        if (!texte.isEmpty() || !vecteur.isEmpty())
            __builtin_trap();
        return;
    }
    bool const prendDossier = operation == RoutinesMsi::eInstaller || operation == RoutinesMsi::eReparer ||
                              operation == RoutinesMsi::eInstallerTout;
    bool const guillemet = QString(p).contains(u'"') || (prendDossier && !d.EstVide() && QString(d).contains(u'"')) ||
                           (avecJournal && QString(j).contains(u'"'));
    // A package holding a quote also makes the transform's path hold one.
    if (guillemet != texte.isEmpty())
        __builtin_trap();
    if (texte.count(u'"') % 2 != 0 || !vecteur.contains(static_cast<QString>(p)) ||
        vecteur.last() != QStringLiteral("SEQUENCEUR=1"))
        __builtin_trap();
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // The writers' own file: every kind of value this reader reads.
    Graines graines;
    QTemporaryDir dossier;
    QString const chemin = dossier.filePath(QStringLiteral("ReseauQuorvel.ini"));
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly))
            return graines;
        f.write("[GestionnaireReseau]\ntypReseauIni=1\n");
    }
    ReseauIni::LibereSingleton();
    if (Q *ini = Q::Instance(true, UniChaine(chemin))) {
        for (int t = 0; t <= 22; ++t)
            ini->MetsPreference(static_cast<Q::eTypPreference>(t), static_cast<ReseauIni::eEtat>(t % 4));
        ini->MetsPreference(Q::ePersoRegion, 3);
        ini->MetsPreferenceProxy(eDetectionProxyHttp, UniChaine(u"proxy.example"), 3128);
        ini->MetsMoteurRechercheExterne(UniChaine(u"DuckDuckGo"));
        ini->MetsDossierDefautDicoPerso(UniChemin(UniChaine(u"/srv/dicos")));
        ini->MetsVersionReseauIni(UniChaine(u"12.1"));
        InfoDicoReseau a;
        a.chemin = UniChemin(UniChaine(u"/srv/a=b/perso.dic"));
        a.lectureSeule = true;
        a.etat = 2;
        InfoDicoReseau b;
        b.chemin = UniChemin(UniChaine(u"/home/x, y.dic"));
        ini->EcrisInfosDicoPersoReseau({a, b});
    }
    ReseauIni::LibereSingleton();
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return graines;
    std::string const fichier = f.readAll().toStdString();
    graines.push_back(fichier + "\x01" + "12.1.1397");
    graines.push_back(fichier + "\x01" + "/srv/Quorvel 12.msi\x01/opt/q\x01/tmp/j.log\x3b");
    graines.push_back("[GestionnaireReseau]\ntypReseauIni=1\n[Dictionnaires]\n0=\"CHEMIN=/a/LECTURESEULE=1/ACTIF=1\"\n"
                      "\x01{P\"}\x01\x01\x10");
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    // No registry or user file of the machine is read or written.
    static bool const isole = [] {
        ::setenv("QUORVEL_REGISTRY_USER_DIR", "/nonexistent-quorvel-fuzz/u", 1);
        ::setenv("QUORVEL_REGISTRY_MACHINE_DIR", "/nonexistent-quorvel-fuzz/m", 1);
        ::setenv("XDG_CONFIG_HOME", "/nonexistent-quorvel-fuzz/c", 1);
        return true;
    }();
    (void)isole;
    if (taille > 1 << 16)
        return 0;
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    auto const [fichier, textes] = fuzz::Coupe(octets);

    QString const chemin = FichierIni(fichier);
    ReseauIni::LibereSingleton();
    if (Q *ini = Q::Instance((taille & 1) != 0, UniChaine(chemin)))
        LisTout(*ini);
    ReseauIni::LibereSingleton();
    QFile::remove(chemin);

    Versions(std::u16string(textes.begin(), textes.end()));
    std::u16string paires(textes.size() / 2, u'\0');
    for (std::size_t i = 0; i < paires.size(); ++i)
        paires[i] = static_cast<char16_t>(static_cast<unsigned char>(textes[2 * i]) |
                                          static_cast<unsigned char>(textes[2 * i + 1]) << 8);
    Versions(paires);
    Arguments(textes);
    return 0;
}
