// The hidden alerts' file on the engine's real profile (staged modules), in a
// temporary folder: the first opening's file, files that do not read (kept
// aside before a save writes over them), a link, a folder in the file's
// place, received content replaced or merged three ways, and received content
// that is not the profile's document.

#include <algorithm>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/DocumentAlertesMasquees.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/GestionnaireNotifications.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Profil.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

QByteArray Lis(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Ecris(QString const &chemin, QByteArray const &octets)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

// A profile document of those fragments (the engine keeps fragments it
// cannot resolve, so made-up ones travel as real ones do).
QByteArray Document(std::vector<char const *> const &fragments)
{
    QByteArray texte = R"({"motsTus":[)";
    for (std::size_t i = 0; i < fragments.size(); ++i)
        texte += (i ? "," : "") + QByteArray(R"({"fragment":")") + fragments[i] + "\"}";
    return texte + R"(],"version":"1.0"})";
}

class Compteur : public ReceveurNotifications {
public:
    Compteur() { GestionnaireNotifications::Instance()->AjouteReceveur(this, UniChaine(kNotificationAlertesMasqueesOntChangay)); }
    ~Compteur() override { GestionnaireNotifications::Instance()->SupprimeReceveur(this); }
    void RecoisNotification(UniChaine const &) override { ++recues; }
    int recues = 0;
};

class AlertesMasquees : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(dossier.path()));
        Profil().Raz();
    }
    void TearDown() override
    {
        Profil().Raz();
        Profil().MetsUtiliseFichierProfil(true);
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
    }
    static ::Profil &Profil() { return MoteurCorrecteur::Contexte()->DonneProfil(); }
    QString Fichier() const { return dossier.filePath(QStringLiteral("Alertes masquees.amq")); }
    std::unique_ptr<DocumentAlertesMasquees> Ouvre()
    {
        return std::make_unique<DocumentAlertesMasquees>(*MoteurCorrecteur::Contexte(), UniChemin(Fichier()));
    }
    // The fragments of a file as the profile reads them, sorted; "!" when it
    // does not read.
    static std::vector<std::string> Fragments(QByteArray const &octets)
    {
        nbk::TamponMemoire flux(static_cast<uint64_t>(octets.size()) + 1);
        flux.Mets(reinterpret_cast<unsigned char const *>(octets.constData()), static_cast<uint64_t>(octets.size()));
        flux.PositionneAuDebut();
        std::vector<std::string> fragments;
        try {
            for (UniChaine const &f : Profil().DeserialiseJSON(flux))
                fragments.push_back(QString(f).toStdString());
        } catch (...) {
            return {"!"};
        }
        std::sort(fragments.begin(), fragments.end());
        return fragments;
    }

    QTemporaryDir dossier;
};

TEST_F(AlertesMasquees, LePremierDemarrageFaitLeFichier)
{
    ASSERT_FALSE(QFileInfo::exists(Fichier()));
    auto document = Ouvre();
    EXPECT_TRUE(document->FichierExiste());
    EXPECT_EQ(Fragments(Lis(Fichier())), std::vector<std::string>{});
    EXPECT_EQ(document->DonneType(), 16);
    EXPECT_EQ(document->DonneNom(), UniChaine(u"Alertes masquees.amq"));
}

TEST_F(AlertesMasquees, UnFichierQuiNeSeLitPasEstGardeAvantLaSauvegarde)
{
    QByteArray const valide = Document({"FR:quorvel", "FR:brenmar"});
    std::vector<std::pair<std::string, QByteArray>> cas = {
        {"vide", QByteArray()},
        {"pas du JSON", "pas du JSON"},
        {"autre version", R"({"motsTus":[],"version":"2.0"})"},
        {"entrée sans fragment", R"({"motsTus":[{"x":1}],"version":"1.0"})"},
    };
    for (qsizetype n = 1; n < valide.size() - 1; n += 7)
        cas.emplace_back("coupé à " + std::to_string(n), valide.left(n));
    for (auto const &[nom, octets] : cas) {
        SCOPED_TRACE(nom);
        Profil().Raz();
        QFile::remove(Fichier() + QStringLiteral(".bak"));
        Ecris(Fichier(), octets);
        auto document = Ouvre();
        EXPECT_TRUE(document->EstIllisible());
        EXPECT_EQ(Lis(Fichier()), octets);
        // The first save keeps it aside, then writes the words.
        EXPECT_TRUE(document->ListeMotsTusModifiee({}));
        EXPECT_EQ(Lis(Fichier() + QStringLiteral(".bak")), octets);
        EXPECT_NE(Fragments(Lis(Fichier())), std::vector<std::string>{"!"});
        EXPECT_FALSE(document->EstIllisible());
    }
}

TEST_F(AlertesMasquees, UnDossierALaPlaceDuFichierNeSEcrasePas)
{
    ASSERT_TRUE(QDir().mkpath(Fichier()));
    auto document = Ouvre();
    EXPECT_TRUE(document->EstIllisible());
    EXPECT_FALSE(document->FichierExiste());
    EXPECT_FALSE(document->ListeMotsTusModifiee({}));
    EXPECT_FALSE(document->Sauvegarde());
    EXPECT_TRUE(QFileInfo(Fichier()).isDir());
}

TEST_F(AlertesMasquees, UnLienGardeSonLienEtSaCibleEstReecrite)
{
    QString const cible = dossier.filePath(QStringLiteral("ailleurs.amq"));
    Ecris(cible, Document({"FR:lien"}));
    ASSERT_TRUE(QFile::link(cible, Fichier()));
    auto document = Ouvre();
    EXPECT_FALSE(document->EstIllisible());
    ASSERT_TRUE(document->Sauvegarde());
    EXPECT_TRUE(QFileInfo(Fichier()).isSymLink());
    EXPECT_EQ(Fragments(Lis(cible)), std::vector<std::string>{"FR:lien"});
}

TEST_F(AlertesMasquees, UneSauvegardeGardeLesMembresInconnusEtMarqueLeRecord)
{
    Ecris(Fichier(), R"({"autre":{"a":1},"motsTus":[{"fragment":"FR:garde"}],"version":"1.0"})");
    auto document = Ouvre();
    document->AttacheMetadonnees();
    document->DonneMetadonnees()->MetsEstModifiay(false);
    ASSERT_TRUE(document->ListeMotsTusModifiee({}));
    EXPECT_TRUE(Lis(Fichier()).contains("\"autre\"")) << Lis(Fichier()).constData();
    EXPECT_TRUE(document->DonneMetadonnees()->EstModifiay());
    // A save that fails does not mark.
    document->DonneMetadonnees()->MetsEstModifiay(false);
    QFile::remove(Fichier());
    ASSERT_TRUE(QDir().mkpath(Fichier()));
    EXPECT_FALSE(document->ListeMotsTusModifiee({}));
    EXPECT_FALSE(document->DonneMetadonnees()->EstModifiay());
    QDir(Fichier()).removeRecursively();
}

TEST_F(AlertesMasquees, LeContenuRecuRemplaceOuFusionneATroisVoies)
{
    // Last exchanged: X and Y. Here: L added. There: Y given back, B added.
    QByteArray const archive = Document({"FR:x", "FR:y"});
    QByteArray const recu = Document({"FR:x", "FR:b"});
    struct Cas {
        char const *nom;
        bool modifie;
        std::vector<std::string> attendus;
    };
    for (Cas const &c : {Cas{"remplacé", false, {"FR:b", "FR:x"}},
                         Cas{"fusionné", true, {"FR:b", "FR:l", "FR:x"}}}) {
        SCOPED_TRACE(c.nom);
        Profil().Raz();
        Ecris(Fichier(), Document({"FR:x", "FR:y", "FR:l"}));
        auto document = Ouvre();
        document->AttacheMetadonnees();
        ASSERT_TRUE(document->MetsArchive(archive));
        document->DonneMetadonnees()->MetsEstModifiay(c.modifie);
        Compteur compteur;
        ASSERT_TRUE(document->PrendsDonnees(recu));
        EXPECT_EQ(Fragments(Lis(Fichier())), c.attendus);
        EXPECT_EQ(Lis(QString(document->DonneCheminArchive())), recu);
        EXPECT_EQ(compteur.recues, 1);
        // The profile holds what the file holds.
        document->Sauvegarde();
        EXPECT_EQ(Fragments(Lis(Fichier())), c.attendus);
        document->OublieMetadonnees();
    }
}

TEST_F(AlertesMasquees, UnContenuRecuQuiNEstPasLeDocumentNeRemplaceRien)
{
    QByteArray const local = Document({"FR:local"});
    Ecris(Fichier(), local);
    auto document = Ouvre();
    document->AttacheMetadonnees();
    ASSERT_TRUE(document->MetsArchive(local));
    QByteArray const valide = Document({"FR:recu"});
    std::vector<std::pair<std::string, QByteArray>> cas = {
        {"vide", QByteArray()},
        {"pas du JSON", "{pas"},
        {"autre version", R"({"motsTus":[],"version":"2.0"})"},
        {"trop grand", QByteArray(17 * 1024 * 1024, ' ') + valide},
    };
    for (qsizetype n = 1; n < valide.size() - 1; n += 5)
        cas.emplace_back("coupé à " + std::to_string(n), valide.left(n));
    for (bool const modifie : {false, true})
        for (auto const &[nom, octets] : cas) {
            SCOPED_TRACE(nom + (modifie ? " (modifié)" : ""));
            document->DonneMetadonnees()->MetsEstModifiay(modifie);
            Compteur compteur;
            EXPECT_FALSE(document->PrendsDonnees(octets));
            EXPECT_EQ(Lis(Fichier()), local);
            EXPECT_EQ(Lis(QString(document->DonneCheminArchive())), local);
            EXPECT_EQ(compteur.recues, 0);
        }
    document->OublieMetadonnees();
}

} // namespace
