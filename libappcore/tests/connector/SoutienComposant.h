#pragma once

// What the program-link tests share: a private environment per test (both
// registry hives, the channel's runtime folder and the running program's folder
// in temporary folders whose paths hold spaces, "&" and non-ASCII letters),
// temporary installations of the product and of the connector with copies of
// the fake component under their roles' file names, its script and its journal,
// and a sleeper that counts the pauses of the waits.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <ostream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/tests/soutien/VariableTemporaire.h"

// Failing comparisons show texts as texts.
inline void PrintTo(QString const &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(QStringList const &l, std::ostream *os)
{
    *os << '[' << l.join(QStringLiteral("|")).toStdString() << ']';
}

namespace soutien {

inline void EcrisFichier(QString const &chemin, QByteArray const &contenu, QFile::Permissions permissions = {})
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(chemin);
    f.write(contenu);
    f.close();
    if (permissions)
        f.setPermissions(permissions);
}

// Drops every reference to the process's override store.
inline void OublieContournement()
{
    for (int i = 0; i < 64 && Contournement::EstValide(); ++i)
        Contournement::DetruitContournement();
    for (int i = 0; i < 64; ++i)
        Contournement::DetruitContournement();
}

class EnvironnementComposant : public ::testing::Test {
protected:
    void SetUp() override
    {
        monDossier = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/Liens é & co-XXXXXX"));
        // Socket paths must stay short: the runtime folder has a plain name.
        monExecution = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qv-XXXXXX"));
        ASSERT_TRUE(monDossier->isValid() && monExecution->isValid());
        ::chmod(QFile::encodeName(monExecution->path()).constData(), 0700);
        monUtilisateur = std::make_unique<VariableTemporaire>("QUORVEL_REGISTRY_USER_DIR",
                                                              QFile::encodeName(Chemin("ruche-utilisateur")));
        maMachine = std::make_unique<VariableTemporaire>("QUORVEL_REGISTRY_MACHINE_DIR",
                                                         QFile::encodeName(Chemin("ruche-machine")));
        monRuntime = std::make_unique<VariableTemporaire>("XDG_RUNTIME_DIR", QFile::encodeName(monExecution->path()));
        monScriptVariable =
            std::make_unique<VariableTemporaire>("QUORVEL_COMPOSANT_SCRIPT", QFile::encodeName(Chemin("script.json")));
        // The test program's own folder holds no installation.
        QDir().mkpath(Chemin("ailleurs"));
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(Chemin("ailleurs")));
        EnvironnementConnexion::MetsTestRoot([] { return false; });
        EnvironnementConnexion::MetsDormeur([this](int ms) { Dors(ms); });
        OublieContournement();
    }

    void TearDown() override
    {
        // What the fake saw, for the failure's report.
        if (HasFailure())
            for (QJsonObject const &ligne : Journal())
                std::cerr << "  journal: " << QJsonDocument(ligne).toJson(QJsonDocument::Compact).toStdString() << '\n';
        // Every copy of the fake this test started, also one that had not yet
        // written its journal: they hold the test's output streams.
        TueCopiesDuDossier();
        EnvironnementConnexion::MetsDormeur({});
        EnvironnementConnexion::MetsTestRoot({});
        EnvironnementConnexion::MetsLecteurElevation({});
        canal::MetsLecteurUidPair({});
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
        OublieContournement();
        monScriptVariable.reset();
        monRuntime.reset();
        maMachine.reset();
        monUtilisateur.reset();
    }

    QString Chemin(QString const &relatif) const { return monDossier->path() + u'/' + relatif; }

    // The injected pauses: recorded, and slept for facteur times their length.
    void Dors(int ms)
    {
        mesPauses.push_back(ms);
        if (monCrochetPause)
            monCrochetPause(static_cast<int>(mesPauses.size()));
        if (monFacteur > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(ms * monFacteur)));
    }
    int Pauses(int ms) const
    {
        int n = 0;
        for (int p : mesPauses)
            n += p == ms ? 1 : 0;
        return n;
    }

    // A copy of the fake component (not a link: the forced end reads the
    // process's program file) under a role's file name.
    void CopieComposant(QString const &chemin)
    {
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile::remove(chemin);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_COMPOSANT_FACTICE), chemin)) << qPrintable(chemin);
        QFile(chemin).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup);
    }

    // A product installation under base: "App/bin/" with "QuorvelConfig" (the
    // installation's mark) and, when asked, the fake as "Quorvel"; "App/Config/",
    // "Ling/" and "Documents/".
    QString InstalleProduit(QString const &base, bool avecProgramme = true)
    {
        QString const bin = base + QStringLiteral("/App/bin/");
        EcrisFichier(bin + QStringLiteral("QuorvelConfig"), "#!/bin/sh\n");
        if (avecProgramme)
            CopieComposant(bin + QStringLiteral("Quorvel"));
        QDir().mkpath(base + QStringLiteral("/App/Config"));
        QDir().mkpath(base + QStringLiteral("/Ling"));
        QDir().mkpath(base + QStringLiteral("/Documents"));
        return bin;
    }

    // A connector installation under racine: "Application/Bin64/" with the
    // fake as "ServiceVorlinkQuorvel" and "Vorlink", and an "AgentVorlink".
    QString InstalleVorlink(QString const &racine)
    {
        QString const bin = racine + QStringLiteral("/Application/Bin64/");
        CopieComposant(bin + QStringLiteral("ServiceVorlinkQuorvel"));
        CopieComposant(bin + QStringLiteral("Vorlink"));
        EcrisFichier(bin + QStringLiteral("AgentVorlink"), "#!/bin/sh\n");
        QDir().mkpath(racine + QStringLiteral("/Application/Config"));
        return bin;
    }

    // A value in a hive: sous is the path below the maker's key, "/" separated.
    static void Ecris(bool parUtilisateur, QString const &sous, QString const &nom, QVariant const &valeur)
    {
        UniChaine cle = EnvironnementConnexion::DonneCleMaker(parUtilisateur);
        if (!sous.isEmpty())
            cle += UniChaine(QStringLiteral("/") + sous);
        PrefsGeneralesQt prefs(cle, eModeDirect, eAccesLectureEcriture);
        ASSERT_TRUE(prefs.Mets(UniChaine(nom), valeur)) << qPrintable(sous) << " " << qPrintable(nom);
    }
    static QVariant Lis(bool parUtilisateur, QString const &sous, QString const &nom)
    {
        PrefsGeneralesQt prefs(EnvironnementConnexion::DonneCleMaker(parUtilisateur) +
                                   UniChaine(QStringLiteral("/") + sous),
                               eModeDirect, eAccesLecture);
        return prefs.Donne(UniChaine(nom));
    }

    // The fake's script; the journal is always this test's.
    void Script(QJsonObject script)
    {
        script.insert(QStringLiteral("journal"), Chemin("journal.jsonl"));
        EcrisFichier(Chemin("script.json"), QJsonDocument(script).toJson());
    }

    // The journal of the fake the code under test starts, and that of the
    // programs started by LanceAPart.
    std::vector<QJsonObject> Journal() const { return LisJournal(Chemin("journal.jsonl")); }
    std::vector<QJsonObject> JournalAPart() const { return LisJournal(Chemin("journal-a-part.jsonl")); }
    static std::vector<QJsonObject> LisJournal(QString const &chemin)
    {
        std::vector<QJsonObject> lignes;
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly))
            return lignes;
        for (QByteArray const &ligne : f.readAll().split('\n'))
            if (!ligne.isEmpty())
                lignes.push_back(QJsonDocument::fromJson(ligne).object());
        return lignes;
    }
    std::vector<QJsonObject> Evenements(QString const &e) const
    {
        std::vector<QJsonObject> trouves;
        for (QJsonObject const &l : Journal())
            if (l.value(QStringLiteral("e")).toString() == e)
                trouves.push_back(l);
        return trouves;
    }
    // Waits (really) until the journal holds n events of that kind.
    bool AttendsEvenement(QString const &e, size_t n = 1, int delaiMs = 20000) const
    {
        auto const limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(delaiMs);
        while (Evenements(e).size() < n) {
            if (std::chrono::steady_clock::now() > limite)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    std::set<int64_t> PidsDuJournal() const
    {
        std::set<int64_t> pids;
        for (QJsonObject const &l : Evenements(QStringLiteral("debut")))
            pids.insert(static_cast<int64_t>(l.value(QStringLiteral("pid")).toDouble()));
        return pids;
    }
    static bool ProcessusVivant(int64_t pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        QByteArray const ligne = stat.readAll();
        qsizetype const fin = ligne.lastIndexOf(')');
        return fin > 0 && fin + 2 < ligne.size() && ligne[fin + 2] != 'Z' && ligne[fin + 2] != 'X';
    }
    static bool AttendsFin(int64_t pid, int delaiMs = 20000)
    {
        auto const limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(delaiMs);
        while (ProcessusVivant(pid)) {
            if (std::chrono::steady_clock::now() > limite)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // Starts a program by itself (not through the code under test), detached,
    // with its own script; its pid is ended with the test.
    int64_t LanceAPart(QString const &programme, QJsonObject script)
    {
        QString const cheminScript = Chemin(QStringLiteral("script-%1.json").arg(mesPidsLances.size()));
        script.insert(QStringLiteral("journal"), Chemin("journal-a-part.jsonl"));
        EcrisFichier(cheminScript, QJsonDocument(script).toJson());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_COMPOSANT_SCRIPT"), cheminScript);
        p.setProcessEnvironment(env);
        p.setProgram(programme);
        qint64 pid = 0;
        EXPECT_TRUE(p.startDetached(&pid));
        mesPidsLances.push_back(pid);
        return pid;
    }

    // Ends (SIGKILL) the processes whose program file lies in this test's folder.
    void TueCopiesDuDossier() const
    {
        QString const racine = QFileInfo(monDossier->path()).canonicalFilePath() + u'/';
        for (QString const &entree : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool ok = false;
            int64_t const pid = entree.toLongLong(&ok);
            if (!ok || pid <= 0 || pid == ::getpid())
                continue;
            if (QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)).startsWith(racine)) {
                ::kill(static_cast<pid_t>(pid), SIGKILL);
                AttendsFin(pid, 5000);
            }
        }
    }

    std::vector<int> mesPauses;
    double monFacteur = 0;
    std::function<void(int)> monCrochetPause;
    std::vector<int64_t> mesPidsLances;

private:
    std::unique_ptr<QTemporaryDir> monDossier;
    std::unique_ptr<QTemporaryDir> monExecution;
    std::unique_ptr<VariableTemporaire> monUtilisateur;
    std::unique_ptr<VariableTemporaire> maMachine;
    std::unique_ptr<VariableTemporaire> monRuntime;
    std::unique_ptr<VariableTemporaire> monScriptVariable;
};

} // namespace soutien
