#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include "Quorvel/application/TransmissionLigneCommande.h"
#include "libcorekit/platform/CanalFenetres.h"
#include "libcorekit/platform/CanalLocal.h"

namespace {

TEST(RequeteTransmission, MembresEtArgumentsEnUtf8)
{
    QStringList const ligne{QStringLiteral("/opt/Quorvel/bin/Quorvel"), QStringLiteral("-c"),
                            QString::fromUtf8("été à Noël « ok »"), QStringLiteral("/chemin/\"guillemets\"\\")};
    QString const texte = TransmissionLigneCommande::DonneRequeteTransmission(ligne);
    QJsonParseError erreur;
    QJsonDocument const document = QJsonDocument::fromJson(texte.toUtf8(), &erreur);
    ASSERT_EQ(erreur.error, QJsonParseError::NoError) << texte.toStdString();
    QJsonObject const objet = document.object();
    EXPECT_EQ(objet.size(), 3);
    EXPECT_EQ(objet.value(QStringLiteral("_dib105")).toString(), QStringLiteral("requeteQuorvel"));
    EXPECT_EQ(objet.value(QStringLiteral("message")).toString(), QStringLiteral("PasseLigneDeCommande"));
    QJsonArray const arguments = objet.value(QStringLiteral("argumentsPourMessage")).toArray();
    ASSERT_EQ(arguments.size(), ligne.size());
    for (qsizetype i = 0; i < ligne.size(); ++i)
        EXPECT_EQ(arguments[i].toString(), ligne[i]);
    // A lone surrogate (from an argument that was not UTF-8) still gives JSON.
    QString const seul = TransmissionLigneCommande::DonneRequeteTransmission(
        QStringList{QStringLiteral("Q"), QString(1, QChar(0xD800))});
    EXPECT_FALSE(QJsonDocument::fromJson(seul.toUtf8()).isNull());
}

// The test process plays the running copy: its private window and its
// automation object; the second launch is a real process.
class TransmissionLigneCommandeTest : public ::testing::Test {
protected:
    void Publie(bool avecObjet = true)
    {
        fenetre = std::make_unique<canal::PointFenetreCanal>(
            QString::fromUtf16(TransmissionLigneCommande::kClasseFenetrePrivee), QStringLiteral("Quorvel"));
        fenetre->MetsPremierPlan([this] { ++premierPlan; });
        ASSERT_TRUE(fenetre->Publie());
        if (!avecObjet)
            return;
        objet = std::make_unique<canal::ObjetAutomatisation>(
            QString::fromUtf16(TransmissionLigneCommande::kProgIdApplication));
        objet->MetsGestionnaire(TransmissionLigneCommande::kDispidExecuteRequete, [this](QJsonArray const &args) {
            requetes.push_back(args);
            if (echoue)
                throw canal::ErreurAutomatisation(canal::codes::kEchec, QStringLiteral("refusée"));
            return QJsonValue(QString());
        });
        ASSERT_TRUE(objet->Ecoute());
    }

    struct Resultat {
        int code = -1;
        QProcess::ExitStatus statut = QProcess::CrashExit;
        QStringList lignes;
        qint64 ms = 0;
    };
    // Runs the second launch while this thread serves its endpoints.
    Resultat Lance(QString const &programme, QStringList const &arguments, int essais = -1,
                   std::function<void()> pendant = {}, int apresMs = 0)
    {
        QProcess processus;
        QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
        if (essais >= 0)
            environnement.insert(QStringLiteral("QUORVEL_ESSAIS_TRANSMISSION_ESSAIS"), QString::number(essais));
        processus.setProcessEnvironment(environnement);
        QEventLoop boucle;
        QObject::connect(&processus, &QProcess::finished, &boucle, &QEventLoop::quit);
        QObject::connect(&processus, &QProcess::errorOccurred, &boucle, &QEventLoop::quit);
        QTimer::singleShot(30000, &boucle, &QEventLoop::quit);
        // The clock starts before the timer, and the timer is precise: a
        // coarse one may fire 5 % early, and the measured wait would be
        // shorter than the delay asked for.
        QElapsedTimer chrono;
        chrono.start();
        if (pendant)
            QTimer::singleShot(apresMs, Qt::PreciseTimer, &boucle, pendant);
        processus.start(programme, arguments);
        boucle.exec();
        Resultat r;
        r.ms = chrono.elapsed();
        if (processus.state() != QProcess::NotRunning) {
            processus.kill();
            processus.waitForFinished();
            return r;
        }
        r.code = processus.exitCode();
        r.statut = processus.exitStatus();
        r.lignes = QString::fromUtf8(processus.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        return r;
    }

    static QString Programme() { return QStringLiteral(QUORVEL_TRANSMISSION_LIGNE); }

    QJsonObject Requete(std::size_t i) const
    {
        return QJsonDocument::fromJson(requetes.at(i).at(0).toString().toUtf8()).object();
    }

    std::unique_ptr<canal::PointFenetreCanal> fenetre;
    std::unique_ptr<canal::ObjetAutomatisation> objet;
    std::vector<QJsonArray> requetes;
    int premierPlan = 0;
    bool echoue = false;
};

TEST_F(TransmissionLigneCommandeTest, LigneTransmiseEtFenetreAuPremierPlan)
{
    Publie();
    QStringList const arguments{QStringLiteral("-c"), QString::fromUtf8("chemin accentué à Noël"),
                                QStringLiteral("/tmp/é.txt"), QString()};
    Resultat const r = Lance(Programme(), arguments);
    EXPECT_EQ(r.statut, QProcess::NormalExit);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.lignes, (QStringList{QStringLiteral("marque"), QStringLiteral("agent"), QStringLiteral("Transmise")}));
    EXPECT_EQ(premierPlan, 1);
    ASSERT_EQ(requetes.size(), 1u);
    ASSERT_EQ(requetes[0].size(), 1);
    QJsonObject const requete = Requete(0);
    EXPECT_EQ(requete.value(QStringLiteral("message")).toString(), QStringLiteral("PasseLigneDeCommande"));
    EXPECT_EQ(requete.value(QStringLiteral("_dib105")).toString(), QStringLiteral("requeteQuorvel"));
    EXPECT_FALSE(requete.contains(QStringLiteral("Synchrone")));
    QJsonArray const recus = requete.value(QStringLiteral("argumentsPourMessage")).toArray();
    ASSERT_EQ(recus.size(), arguments.size() + 1);
    EXPECT_TRUE(recus[0].toString().endsWith(QStringLiteral("transmission_ligne_commande")));
    for (qsizetype i = 0; i < arguments.size(); ++i)
        EXPECT_EQ(recus[i + 1].toString(), arguments[i]);
}

// With no option the program path alone is forwarded, and the copy comes to the front.
TEST_F(TransmissionLigneCommandeTest, SansOptionLeCheminSeul)
{
    Publie();
    Resultat const r = Lance(Programme(), {});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(premierPlan, 1);
    ASSERT_EQ(requetes.size(), 1u);
    EXPECT_EQ(Requete(0).value(QStringLiteral("argumentsPourMessage")).toArray().size(), 1);
}

// Bytes that are not UTF-8 in argv still travel as a valid JSON text.
TEST_F(TransmissionLigneCommandeTest, ArgumentNonUtf8)
{
    Publie();
    QString const commande = QStringLiteral("exec \"$0\" \"$(printf '\\377\\376a')\"");
    Resultat const r = Lance(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commande, Programme()});
    EXPECT_EQ(r.code, 0);
    ASSERT_EQ(requetes.size(), 1u);
    QJsonArray const recus = Requete(0).value(QStringLiteral("argumentsPourMessage")).toArray();
    ASSERT_EQ(recus.size(), 2);
    EXPECT_TRUE(recus[1].toString().endsWith(u'a')) << recus[1].toString().toStdString();
    EXPECT_NE(recus[1].toString(), QStringLiteral("a"));
}

// The running copy publishes its window while the second launch waits.
TEST_F(TransmissionLigneCommandeTest, AttendLaFenetre)
{
    Resultat const r = Lance(Programme(), {QStringLiteral("-q")}, -1, [this] { Publie(); }, 2000);
    EXPECT_EQ(r.code, 0);
    EXPECT_GE(r.ms, 2000);
    EXPECT_TRUE(r.lignes.contains(QStringLiteral("Transmise"))) << r.lignes.join(u' ').toStdString();
    ASSERT_EQ(requetes.size(), 1u);
    EXPECT_EQ(Requete(0).value(QStringLiteral("argumentsPourMessage")).toArray().at(1).toString(),
              QStringLiteral("-q"));
}

// A copy that hangs before publishing its window gets nothing after the whole
// wait (500 tries 10 ms apart), and the second launch ends with 0.
TEST_F(TransmissionLigneCommandeTest, FenetreJamaisPubliee)
{
    Resultat const r = Lance(Programme(), {QStringLiteral("-q")});
    EXPECT_EQ(r.statut, QProcess::NormalExit);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.lignes, QStringList{QStringLiteral("FenetreAbsente")});
    EXPECT_GE(r.ms, 4500);
    EXPECT_TRUE(requetes.empty());
}

// The window exists but no automation object answers: brought to the front,
// nothing forwarded.
TEST_F(TransmissionLigneCommandeTest, ObjetAbsent)
{
    Publie(false);
    Resultat const r = Lance(Programme(), {QStringLiteral("-v")}, 5);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.lignes, (QStringList{QStringLiteral("marque"), QStringLiteral("ObjetAbsent")}));
    EXPECT_EQ(premierPlan, 1);
}

// An error answer is not reported: the second launch still ends with 0.
TEST_F(TransmissionLigneCommandeTest, AppelEnErreur)
{
    Publie();
    echoue = true;
    Resultat const r = Lance(Programme(), {QStringLiteral("-q")}, 5);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.lignes.last(), QStringLiteral("EchecAppel"));
    EXPECT_EQ(requetes.size(), 1u);
}

// In process: an empty command line does not wait; a missing window answers at once.
TEST(TransmissionEnProcessus, LigneVideSansAttente)
{
    QElapsedTimer chrono;
    chrono.start();
    bool marque = false;
    TransmissionLigneCommande::Actions actions;
    actions.marqueLigneTransmise = [&marque] { marque = true; };
    EXPECT_EQ(TransmissionLigneCommande::TransmetsLigneDeCommande({}, actions), TransmissionLigneCommande::eIssue::FenetreAbsente);
    EXPECT_LT(chrono.elapsed(), 2000);
    EXPECT_FALSE(marque);
}

} // namespace
