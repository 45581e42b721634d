// The favourites' cloud document and its manager, on the real favourites
// controller over "Favoris.afav" and a temporary cloud folder, the manager's
// operations called in the order of a synchronisation pass: the moves of the
// file with the setting, received content replaced or merged, the refused
// version that switches the kind off, the file that cannot move, a change
// made while the kind is off.

#include <atomic>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/cloud-sync/FavorisNuvaris.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libcorekit/settings/GestionnaireNotifications.h"

namespace {

std::atomic<bool> gFavorisActifs{false};

FavoriPtr Resultat(QString const &vedette)
{
    return std::make_shared<ResultatFavori>(nullptr, UniChaine(vedette), kResultatFavoriMotsProches, eLangue::Francais);
}

QStringList Vedettes(CtrlFavoris const &ctrl)
{
    QStringList v;
    for (FavoriPtr const &f : ctrl.DonneFavorisDictionnaires()->favoris)
        v << QString(f->DonneVedette());
    v.sort();
    return v;
}

QByteArray Lis(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Ecris(QString const &chemin, QByteArray const &octets)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octets);
}

class FavorisNuvaris : public ::testing::Test {
protected:
    void SetUp() override
    {
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(nuage.path()));
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(true);
        SourcesSynchroNuvaris sources;
        sources.sorteActivee = [](int sorte) { return sorte == 1 && gFavorisActifs.load(); };
        MetsSourcesSynchroNuvaris(sources);
        gFavorisActifs = false;
        QFile::remove(Personnel());
        QFile::remove(Nuage());
        synchro::synchro_essais::EcouteTraces([this](QString const &ligne) { traces << ligne; });
    }
    void TearDown() override
    {
        synchro::synchro_essais::EcouteTraces(nullptr);
        gestionnaire.reset();
        ctrl.reset();
        QFile::remove(Personnel());
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(false);
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
        MetsSourcesSynchroNuvaris({});
    }
    static QString Personnel() { return QString(DonneDossierFichiersPersonnels()) + QStringLiteral("/Favoris.afav"); }
    QString Nuage() const { return nuage.path() + QStringLiteral("/Favoris.afav"); }
    // The application's start: the controller over the file of the folder
    // in force, then the manager over its holder.
    void Demarre()
    {
        ctrl = CreeCtrlFavoris(nullptr);
        gestionnaire = std::make_unique<synchro::GestionnaireFavorisNuvaris>(nullptr, ctrl->DonneDocumentSynchronisable());
    }
    synchro::DocumentFavorisNuvaris &Document() { return *gestionnaire->DonneDocument(); }
    std::shared_ptr<synchro::Metadonnees> Record() const
    {
        return synchro::GestionnaireMetadonnees::Instance().TrouveParNomEtType(UniChaine(u"Favoris.afav"), 1);
    }
    // Favourites written by another computer, as the service sends them.
    QByteArray Recus(QStringList const &vedettes)
    {
        QTemporaryDir ailleurs;
        auto autre = CreeCtrlFavorisSur(nullptr, ailleurs.filePath(QStringLiteral("Favoris.afav")));
        for (QString const &v : vedettes)
            autre->AjouteFavori(Resultat(v), autre->DonneFavorisDictionnaires());
        return autre->DonneJson();
    }
    int Traces(QString const &debut) const
    {
        int n = 0;
        for (QString const &t : traces)
            n += t.startsWith(debut) ? 1 : 0;
        return n;
    }

    AppliEnregistreuse appli;
    QTemporaryDir nuage;
    std::unique_ptr<CtrlFavoris> ctrl;
    std::unique_ptr<synchro::GestionnaireFavorisNuvaris> gestionnaire;
    QStringList traces;
};

TEST_F(FavorisNuvaris, LeFichierSuitLeReglage)
{
    struct Cas {
        char const *nom;
        // A stale copy already lies at the target of each move.
        bool copieALaCible;
    };
    for (Cas const c : {Cas{"sans copie", false}, Cas{"copie remplacée", true}}) {
        SCOPED_TRACE(c.nom);
        SetUp();
        Demarre();
        ctrl->AjouteFavori(Resultat(QStringLiteral("local")), ctrl->DonneFavorisDictionnaires());
        ctrl->EcrisMaintenant();
        QByteArray const local = Lis(Personnel());
        ASSERT_FALSE(local.isEmpty());
        if (c.copieALaCible)
            Ecris(Nuage(), "ancienne copie");

        // Off: nothing moves, no record.
        gestionnaire->ActiveSynchronisation();
        EXPECT_TRUE(QFileInfo::exists(Personnel()));
        EXPECT_FALSE(Record());
        EXPECT_FALSE(gestionnaire->EstSynchroActive());

        // On: into the cloud folder, its record modified, its archive there.
        gFavorisActifs = true;
        ASSERT_TRUE(gestionnaire->EstSynchroActive());
        gestionnaire->ActiveSynchronisation();
        EXPECT_FALSE(QFileInfo::exists(Personnel()));
        EXPECT_EQ(Lis(Nuage()), local);
        EXPECT_EQ(ctrl->DonneDocumentSynchronisable()->DonneChemin(), Nuage());
        EXPECT_EQ(QString(Document().DonneChemin()), Nuage());
        EXPECT_EQ(QString(Document().DonneCheminArchive()), Nuage() + QStringLiteral(".archive"));
        ASSERT_TRUE(Record());
        EXPECT_TRUE(Record()->EstModifiay());
        EXPECT_TRUE(Document().EstAbonne());
        EXPECT_EQ(gestionnaire->DonneMetadonneesLocales().size(), 1u);
        // Again: nothing changes.
        gestionnaire->ActiveSynchronisation();
        EXPECT_EQ(Lis(Nuage()), local);

        // A save now writes into the cloud folder.
        ctrl->AjouteFavori(Resultat(QStringLiteral("nuage")), ctrl->DonneFavorisDictionnaires());
        ctrl->EcrisMaintenant();
        QByteArray const courant = Lis(Nuage());
        EXPECT_TRUE(courant.contains("nuage"));

        // Off again: back under its name, the record forgotten.
        if (c.copieALaCible)
            Ecris(Personnel(), "ancienne copie");
        gFavorisActifs = false;
        gestionnaire->DesactiveSynchronisation();
        EXPECT_FALSE(QFileInfo::exists(Nuage()));
        EXPECT_EQ(Lis(Personnel()), courant);
        EXPECT_FALSE(Record());
        EXPECT_FALSE(Document().EstAbonne());
        EXPECT_TRUE(gestionnaire->DonneMetadonneesLocales().empty());
        EXPECT_TRUE(appli.ARecu(QStringLiteral("MetsAJourFenDicoPersoSiOuverte 1")));
        TearDown();
    }
}

TEST_F(FavorisNuvaris, UnChangementHorsSynchroNeMarqueRien)
{
    Demarre();
    gestionnaire->ActiveSynchronisation();
    ctrl->AjouteFavori(Resultat(QStringLiteral("hors")), ctrl->DonneFavorisDictionnaires());
    ctrl->EcrisMaintenant();
    EXPECT_FALSE(Record());
    EXPECT_FALSE(Document().EstAbonne());

    gFavorisActifs = true;
    gestionnaire->ActiveSynchronisation();
    ASSERT_TRUE(Record());
    Record()->MetsEstModifiay(false);
    // The controller's local save marks it; a received content does not.
    ctrl->AjouteFavori(Resultat(QStringLiteral("dans")), ctrl->DonneFavorisDictionnaires());
    ctrl->EcrisMaintenant();
    EXPECT_TRUE(Record()->EstModifiay());
    // Made first: another controller's saves publish the same notification.
    QByteArray const recus = Recus({QStringLiteral("reçu")});
    Record()->MetsEstModifiay(false);
    ASSERT_TRUE(gestionnaire->PrendsContenuDocument(UniChaine(), recus));
    EXPECT_FALSE(Record()->EstModifiay());
}

TEST_F(FavorisNuvaris, RemplaceSansChangementLocalSinonFusionne)
{
    struct Cas {
        char const *nom;
        bool modifie;
        QStringList attendus;
    };
    for (Cas const &c : {Cas{"remplacé", false, {QStringLiteral("reçu")}},
                         Cas{"fusionné", true, {QStringLiteral("local"), QStringLiteral("reçu")}}}) {
        SCOPED_TRACE(c.nom);
        SetUp();
        gFavorisActifs = true;
        Demarre();
        gestionnaire->ActiveSynchronisation();
        ctrl->AjouteFavori(Resultat(QStringLiteral("local")), ctrl->DonneFavorisDictionnaires());
        ctrl->EcrisMaintenant();
        QByteArray const recus = Recus({QStringLiteral("reçu")});
        Record()->MetsEstModifiay(c.modifie);

        // As the client hands it over: metadata, then Base64 content.
        StructDonneesEtMetadonnees element;
        element.metadonnees.MetsGuid(UniChaine(u"g-1"));
        element.metadonnees.MetsNom(UniChaine(u"Favoris.afav"));
        element.metadonnees.MetsType(1);
        element.metadonnees.MetsVersion(3);
        element.donnees = synchro::EncodeContenu(recus);
        EXPECT_FALSE(gestionnaire->PrendsDocumentRecu(element));

        EXPECT_EQ(Vedettes(*ctrl), c.attendus);
        EXPECT_EQ(Record()->DonneGuid(), UniChaine(u"g-1"));
        EXPECT_EQ(Record()->DonneVersion(), 3);
        // The file and the archive hold what the controller holds now.
        EXPECT_EQ(Lis(Nuage()).trimmed(), ctrl->DonneJson().trimmed());
        EXPECT_EQ(Lis(Nuage() + QStringLiteral(".archive")), ctrl->DonneDocumentSynchronisable()->DonneOctets());
        EXPECT_FALSE(gestionnaire->DonneErreur());
        TearDown();
    }
}

// A second cloud copy of the favourites (two computers' first pushes):
// merged whatever the record says, the copy of the smaller identifier kept,
// the other listed for deletion until the service's answer; the copies'
// deletions received forget them, and the kept copy deleted elsewhere leaves
// a record to push again, the favourites kept.
TEST_F(FavorisNuvaris, UneSecondeCopieSeFondEtLaPlusGrandeSeSupprime)
{
    struct Cas {
        char const *nom;
        char const *guidLocal;
        char const *guidRecu;
        bool modifie;
    };
    for (Cas const &c : {Cas{"reçue plus petite", "b-1", "a-1", false}, Cas{"reçue plus petite, modifié", "b-1", "a-1", true},
                         Cas{"reçue plus grande", "a-1", "b-1", false}, Cas{"reçue plus grande, modifié", "a-1", "b-1", true}}) {
        SCOPED_TRACE(c.nom);
        SetUp();
        gFavorisActifs = true;
        Demarre();
        gestionnaire->ActiveSynchronisation();
        ctrl->AjouteFavori(Resultat(QStringLiteral("local")), ctrl->DonneFavorisDictionnaires());
        ctrl->EcrisMaintenant();
        Record()->MetsGuid(UniChaine(QString::fromLatin1(c.guidLocal)));
        Record()->MetsVersion(3);
        Record()->MetsEstModifiay(c.modifie);
        QByteArray const archive = ctrl->DonneDocumentSynchronisable()->DonneOctets();
        ASSERT_TRUE(Document().MetsArchive(archive));
        QByteArray const recus = Recus({QStringLiteral("reçu")});
        StructDonneesEtMetadonnees element;
        element.metadonnees.MetsGuid(UniChaine(QString::fromLatin1(c.guidRecu)));
        element.metadonnees.MetsNom(UniChaine(u"Favoris.afav"));
        element.metadonnees.MetsType(1);
        element.metadonnees.MetsVersion(5);
        element.donnees = synchro::EncodeContenu(recus);
        EXPECT_FALSE(gestionnaire->PrendsDocumentRecu(element));

        QStringList const tous{QStringLiteral("local"), QStringLiteral("reçu")};
        EXPECT_EQ(Vedettes(*ctrl), tous);
        bool const recueGardee = QString::fromLatin1(c.guidRecu) < QString::fromLatin1(c.guidLocal);
        QString const partante = QString::fromLatin1(recueGardee ? c.guidLocal : c.guidRecu);
        EXPECT_EQ(QString(Record()->DonneGuid()), QString::fromLatin1(recueGardee ? c.guidRecu : c.guidLocal));
        EXPECT_EQ(Record()->DonneVersion(), recueGardee ? 5 : 3);
        EXPECT_TRUE(Record()->EstModifiay());
        EXPECT_EQ(Lis(Nuage() + QStringLiteral(".archive")), recueGardee ? recus : archive);
        std::vector<std::shared_ptr<synchro::Metadonnees>> locales = gestionnaire->DonneMetadonneesLocales();
        ASSERT_EQ(locales.size(), 2u);
        EXPECT_EQ(locales[0], Record());
        EXPECT_EQ(QString(locales[1]->DonneGuid()), partante);
        EXPECT_TRUE(locales[1]->EstSupprimay());
        EXPECT_FALSE(locales[1]->EstModifiay());
        EXPECT_EQ(locales[1]->DonneVersion(), recueGardee ? 3 : 5);
        synchro::DocumentNuvaris *copie = gestionnaire->TrouveOuCreeDocumentNuvaris(*locales[1]);
        ASSERT_NE(copie, nullptr);
        EXPECT_NE(copie, &Document());
        EXPECT_TRUE(copie->DonneDonnees().isEmpty());
        EXPECT_EQ(gestionnaire->TrouveOuCreeDocumentNuvaris(*Record()), &Document());

        // The same copy again before the push: still one deletion.
        EXPECT_FALSE(gestionnaire->PrendsDocumentRecu(element));
        EXPECT_EQ(gestionnaire->DonneMetadonneesLocales().size(), 2u);
        // The push's answer about the deletion forgets it, the record kept.
        synchro::Metadonnees reponse;
        reponse.MetsGuid(UniChaine(partante));
        reponse.MetsVersion(9);
        reponse.MetsType(1);
        reponse.MetsNom(UniChaine(u"Favoris.afav"));
        gestionnaire->PrendsMetadonneesDocument(reponse);
        EXPECT_EQ(gestionnaire->DonneMetadonneesLocales().size(), 1u);
        EXPECT_EQ(QString(Record()->DonneGuid()), QString::fromLatin1(recueGardee ? c.guidRecu : c.guidLocal));
        EXPECT_EQ(Vedettes(*ctrl), tous);
        TearDown();
    }
}

TEST_F(FavorisNuvaris, LesCopiesSupprimeesAilleurs)
{
    gFavorisActifs = true;
    Demarre();
    gestionnaire->ActiveSynchronisation();
    ctrl->AjouteFavori(Resultat(QStringLiteral("local")), ctrl->DonneFavorisDictionnaires());
    ctrl->EcrisMaintenant();
    Record()->MetsGuid(UniChaine(u"a-1"));
    Record()->MetsVersion(3);
    Record()->MetsEstModifiay(false);
    ASSERT_TRUE(Document().MetsArchive(ctrl->DonneDocumentSynchronisable()->DonneOctets()));
    auto recu = [](char16_t const *guid, int version, bool supprime, std::optional<QByteArray> contenu) {
        StructDonneesEtMetadonnees element;
        element.metadonnees.MetsGuid(UniChaine(guid));
        element.metadonnees.MetsNom(UniChaine(u"Favoris.afav"));
        element.metadonnees.MetsType(1);
        element.metadonnees.MetsVersion(version);
        element.metadonnees.MetsEstSupprimay(supprime);
        if (contenu)
            element.donnees = synchro::EncodeContenu(*contenu);
        return element;
    };
    // A copy to delete, deleted by the other computer first: forgotten.
    gestionnaire->PrendsDocumentRecu(recu(u"b-1", 2, false, Recus({QStringLiteral("b")})));
    ASSERT_EQ(gestionnaire->DonneMetadonneesLocales().size(), 2u);
    gestionnaire->PrendsDocumentRecu(recu(u"b-1", 3, true, std::nullopt));
    EXPECT_EQ(gestionnaire->DonneMetadonneesLocales().size(), 1u);
    // A deleted copy never met: nothing.
    gestionnaire->PrendsDocumentRecu(recu(u"z-1", 4, true, std::nullopt));
    EXPECT_EQ(gestionnaire->DonneMetadonneesLocales().size(), 1u);
    EXPECT_EQ(QString(Record()->DonneGuid()), QStringLiteral("a-1"));
    // The kept copy deleted elsewhere: a local document again, to push, its
    // favourites and no archive.
    gestionnaire->PrendsDocumentRecu(recu(u"a-1", 4, true, std::nullopt));
    EXPECT_TRUE(Record()->DonneGuid().EstVide());
    EXPECT_EQ(Record()->DonneVersion(), 0);
    EXPECT_TRUE(Record()->EstModifiay());
    EXPECT_FALSE(QFileInfo::exists(Nuage() + QStringLiteral(".archive")));
    EXPECT_EQ(Vedettes(*ctrl), (QStringList{QStringLiteral("b"), QStringLiteral("local")}));
    // Then another live copy is the document: taken and merged.
    gestionnaire->PrendsDocumentRecu(recu(u"c-1", 1, false, Recus({QStringLiteral("c")})));
    EXPECT_EQ(QString(Record()->DonneGuid()), QStringLiteral("c-1"));
    EXPECT_EQ(gestionnaire->DonneMetadonneesLocales().size(), 1u);
    EXPECT_EQ(Vedettes(*ctrl), (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("local")}));
}

// A second copy the favourites cannot read: nothing merged and nothing
// deleted (its content may be a newer program's); a version refused turns the
// kind off as any received favourites of that version do.
TEST_F(FavorisNuvaris, UneSecondeCopieIllisibleNeSeSupprimePas)
{
    QByteArray const version2 = R"({"version":"2.0","favorisDictionnaires":[],"favorisGuides":[],"listesDArticles":[],"listesDeMots":[]})";
    struct Cas {
        char const *nom;
        std::optional<UniChaine> donnees;
        bool arrete;
    };
    for (Cas const &c : {Cas{"Base64 qui ne se décode pas", UniChaine(u"pas du base64!"), false},
                         Cas{"version 2.0", synchro::EncodeContenu(version2), true}}) {
        SCOPED_TRACE(c.nom);
        SetUp();
        appli.ViderJournal();
        gFavorisActifs = true;
        Demarre();
        gestionnaire->ActiveSynchronisation();
        ctrl->AjouteFavori(Resultat(QStringLiteral("local")), ctrl->DonneFavorisDictionnaires());
        ctrl->EcrisMaintenant();
        Record()->MetsGuid(UniChaine(u"a-1"));
        Record()->MetsEstModifiay(false);
        StructDonneesEtMetadonnees element;
        element.metadonnees.MetsGuid(UniChaine(u"b-1"));
        element.metadonnees.MetsNom(UniChaine(u"Favoris.afav"));
        element.metadonnees.MetsType(1);
        element.metadonnees.MetsVersion(2);
        element.donnees = c.donnees;
        EXPECT_FALSE(gestionnaire->PrendsDocumentRecu(element));
        EXPECT_EQ(Vedettes(*ctrl), QStringList{QStringLiteral("local")});
        EXPECT_EQ(appli.ARecu(QStringLiteral("DesactivePreferencesSynchro 1")), c.arrete);
        EXPECT_EQ(gestionnaire->AErreurBloquante(), c.arrete);
        if (c.arrete) {
            EXPECT_FALSE(Record());
            EXPECT_TRUE(gestionnaire->DonneMetadonneesLocales().empty());
        } else {
            ASSERT_TRUE(Record());
            EXPECT_EQ(QString(Record()->DonneGuid()), QStringLiteral("a-1"));
            EXPECT_EQ(gestionnaire->DonneMetadonneesLocales().size(), 1u);
        }
        TearDown();
    }
}

TEST_F(FavorisNuvaris, SansMetadonneesRienNEstPerdu)
{
    gFavorisActifs = true;
    Demarre();
    ctrl->AjouteFavori(Resultat(QStringLiteral("local")), ctrl->DonneFavorisDictionnaires());
    ctrl->EcrisMaintenant();
    // No record yet: the content is merged, not put in place of the user's.
    ASSERT_FALSE(Document().DonneMetadonnees());
    EXPECT_TRUE(Document().PrendsDonnees(Recus({QStringLiteral("reçu")})));
    EXPECT_EQ(Vedettes(*ctrl), (QStringList{QStringLiteral("local"), QStringLiteral("reçu")}));
}

TEST_F(FavorisNuvaris, LeCodeDeuxArreteLaSynchroLesAutresGardentLErreur)
{
    struct Cas {
        char const *nom;
        QByteArray contenu;
        int code;
        bool arrete;
    };
    QByteArray const version2 = R"({"version":"2.0","favorisDictionnaires":[],"favorisGuides":[],"listesDArticles":[],"listesDeMots":[]})";
    for (Cas const &c : {Cas{"version 2.0", version2, 2, true}, Cas{"pas du JSON", "{pas", 99, false},
                         Cas{"vide", QByteArray(), 99, false}}) {
        SCOPED_TRACE(c.nom);
        SetUp();
        appli.ViderJournal();
        gFavorisActifs = true;
        Demarre();
        gestionnaire->ActiveSynchronisation();
        ctrl->AjouteFavori(Resultat(QStringLiteral("local")), ctrl->DonneFavorisDictionnaires());
        ctrl->EcrisMaintenant();
        Record()->MetsEstModifiay(false);
        QByteArray const avant = Lis(Nuage());

        EXPECT_FALSE(gestionnaire->PrendsContenuDocument(UniChaine(u"g"), c.contenu));
        // The user's favourites are as they were.
        EXPECT_EQ(Vedettes(*ctrl), QStringList{QStringLiteral("local")});
        ASSERT_TRUE(gestionnaire->DonneErreur());
        EXPECT_EQ(gestionnaire->DonneErreur()->DonneCode(), c.code);
        EXPECT_EQ(gestionnaire->AErreurBloquante(), c.arrete);
        EXPECT_EQ(appli.ARecu(QStringLiteral("DesactivePreferencesSynchro 1")), c.arrete);
        if (c.arrete) {
            // Back in the personal-files folder, its record forgotten.
            EXPECT_EQ(Lis(Personnel()), avant);
            EXPECT_FALSE(QFileInfo::exists(Nuage()));
            EXPECT_FALSE(Record());
            EXPECT_EQ(Traces(QStringLiteral("[Synchro] [GestionnaireFavorisNuvaris::PrendsContenuDocument()]")), 1);
            // The client reports it, then puts the kinds in step with the
            // settings (off now): the error is forgotten.
            gFavorisActifs = false;
            gestionnaire->DesactiveSynchronisation();
            EXPECT_FALSE(gestionnaire->AErreurBloquante());
            EXPECT_FALSE(gestionnaire->DonneErreur());
        } else {
            EXPECT_EQ(Lis(Nuage()), avant);
            EXPECT_TRUE(Document().EstAbonne());
            // Switched on again, the kept error is forgotten.
            gestionnaire->ActiveSynchronisation();
            EXPECT_FALSE(gestionnaire->DonneErreur());
        }
        TearDown();
    }
}

TEST_F(FavorisNuvaris, UnContenuQuiNeSeDecodePasNeChangeRien)
{
    gFavorisActifs = true;
    Demarre();
    gestionnaire->ActiveSynchronisation();
    ctrl->AjouteFavori(Resultat(QStringLiteral("local")), ctrl->DonneFavorisDictionnaires());
    ctrl->EcrisMaintenant();
    QByteArray const avant = Lis(Nuage());
    for (char16_t const *texte : {u"pas du base64!", u"YWJj=", u"\u00e9t\u00e9"}) {
        StructDonneesEtMetadonnees element;
        element.metadonnees.MetsNom(UniChaine(u"Favoris.afav"));
        element.metadonnees.MetsType(1);
        element.donnees = UniChaine(texte);
        EXPECT_FALSE(gestionnaire->PrendsDocumentRecu(element));
    }
    EXPECT_EQ(Lis(Nuage()), avant);
    EXPECT_FALSE(gestionnaire->DonneErreur());
    EXPECT_EQ(Traces(QStringLiteral("[Synchro] [GestionnaireFavorisNuvaris::PrendsDocumentRecu()] Contenu reçu illisible")), 3);
}

// The controller writes a change shortly after it: a move of the file, either
// way, first writes what is pending, which then lies in the folder in force.
TEST_F(FavorisNuvaris, UnChangementPasEncoreEcritSuitLeFichier)
{
    Demarre();
    ctrl->AjouteFavori(Resultat(QStringLiteral("vers le nuage")), ctrl->DonneFavorisDictionnaires());
    ASSERT_TRUE(ctrl->SauvegardeEnAttente());
    gFavorisActifs = true;
    gestionnaire->ActiveSynchronisation();
    ASSERT_EQ(ctrl->DonneDocumentSynchronisable()->DonneChemin(), Nuage());
    EXPECT_TRUE(Lis(Nuage()).contains("vers le nuage"));
    ctrl->AjouteFavori(Resultat(QStringLiteral("de retour")), ctrl->DonneFavorisDictionnaires());
    ASSERT_TRUE(ctrl->SauvegardeEnAttente());
    gFavorisActifs = false;
    gestionnaire->DesactiveSynchronisation();
    ASSERT_EQ(ctrl->DonneDocumentSynchronisable()->DonneChemin(), Personnel());
    EXPECT_TRUE(Lis(Personnel()).contains("de retour"));
    EXPECT_FALSE(QFileInfo::exists(Nuage()));
}

TEST_F(FavorisNuvaris, UnFichierQuiNePeutBougerResteOuIlEst)
{
    Demarre();
    ctrl->AjouteFavori(Resultat(QStringLiteral("local")), ctrl->DonneFavorisDictionnaires());
    ctrl->EcrisMaintenant();
    QByteArray const avant = Lis(Personnel());
    // A folder in the file's place in the cloud folder.
    ASSERT_TRUE(QDir().mkpath(Nuage()));
    gFavorisActifs = true;
    gestionnaire->ActiveSynchronisation();
    EXPECT_EQ(Lis(Personnel()), avant);
    EXPECT_EQ(ctrl->DonneDocumentSynchronisable()->DonneChemin(), Personnel());
    EXPECT_FALSE(Record());
    EXPECT_FALSE(Document().EstAbonne());
    EXPECT_EQ(Traces(QStringLiteral("[Synchro] [DocumentFavorisNuvaris] Déplacement impossible")), 1);
    // What the cloud sends then lands nowhere near the user's file.
    StructDonneesEtMetadonnees element;
    element.metadonnees.MetsNom(UniChaine(u"Favoris.afav"));
    element.metadonnees.MetsType(1);
    element.donnees = synchro::EncodeContenu(Recus({QStringLiteral("reçu")}));
    EXPECT_FALSE(gestionnaire->PrendsDocumentRecu(element));
    EXPECT_EQ(Vedettes(*ctrl), QStringList{QStringLiteral("local")});
    EXPECT_EQ(Lis(Personnel()), avant);
    EXPECT_FALSE(Record());
    // A save still writes where the file is.
    ctrl->AjouteFavori(Resultat(QStringLiteral("encore")), ctrl->DonneFavorisDictionnaires());
    ctrl->EcrisMaintenant();
    EXPECT_TRUE(Lis(Personnel()).contains("encore"));
    QDir(Nuage()).removeRecursively();
}

TEST_F(FavorisNuvaris, UnDossierNuvarisEnLectureSeuleLaisseLeFichier)
{
    // The cloud folder refuses writing (the write test's seam: CI runs as
    // root): the kind cannot run, the file stays with the user.
    synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(false);
    SourcesSynchroNuvaris sources;
    sources.jetonNuvarisPresent = [] { return true; };
    sources.sorteActivee = [](int sorte) { return sorte == 1 && gFavorisActifs.load(); };
    MetsSourcesSynchroNuvaris(sources);
    synchro_nuvaris_essais::MetsOuvertureMetadonnees([](UniChemin const &) { return false; });
    synchro_nuvaris_essais::OublieVerificationDossier();
    gFavorisActifs = true;
    Demarre();
    ctrl->AjouteFavori(Resultat(QStringLiteral("local")), ctrl->DonneFavorisDictionnaires());
    ctrl->EcrisMaintenant();
    gestionnaire->ActiveSynchronisation();
    EXPECT_FALSE(gestionnaire->EstSynchroActive());
    EXPECT_TRUE(Lis(Personnel()).contains("local"));
    EXPECT_FALSE(QFileInfo::exists(Nuage()));
    EXPECT_FALSE(Record());
    synchro_nuvaris_essais::MetsOuvertureMetadonnees(nullptr);
    synchro_nuvaris_essais::OublieVerificationDossier();
}

TEST_F(FavorisNuvaris, UnPassageEnvoieArchiveEtRemetEnAttente)
{
    gFavorisActifs = true;
    Demarre();
    gestionnaire->ActiveSynchronisation();
    ctrl->AjouteFavori(Resultat(QStringLiteral("local")), ctrl->DonneFavorisDictionnaires());
    ctrl->EcrisMaintenant();
    QByteArray const contenu = Lis(Nuage());

    // Refused push: the change stays pending.
    gestionnaire->PreparePush();
    EXPECT_TRUE(Document().EnvoiEnAttente());
    EXPECT_FALSE(Record()->EstModifiay());
    gestionnaire->NoteModificationsEnAttente();
    EXPECT_FALSE(Document().EnvoiEnAttente());
    EXPECT_TRUE(Record()->EstModifiay());

    // Accepted: the snapshot becomes the archive.
    gestionnaire->PreparePush();
    EXPECT_EQ(gestionnaire->DonneContenuDocument(UniChaine(u"autre nom")), ctrl->DonneDocumentSynchronisable()->DonneOctets());
    gestionnaire->AppliqueMisesAJour();
    EXPECT_EQ(Lis(Nuage() + QStringLiteral(".archive")), contenu);
    EXPECT_EQ(gestionnaire->TrouveDocumentNuvaris(UniChaine()), gestionnaire->DonneDocument());
    EXPECT_EQ(gestionnaire->DonneEtatDocument(), synchro::FichierFavoris::kSucces);
}

TEST_F(FavorisNuvaris, LeGestionnaireEtSonReceveurPartentEnsemble)
{
    gFavorisActifs = true;
    Demarre();
    gestionnaire->ActiveSynchronisation();
    gestionnaire.reset();
    // A save after the manager is gone reaches no freed receiver.
    ctrl->AjouteFavori(Resultat(QStringLiteral("après")), ctrl->DonneFavorisDictionnaires());
    ctrl->EcrisMaintenant();
    GestionnaireNotifications::Instance()->PublieNotification(UniChaine(u"ChangementDonneesFavorisNotificationInterne"));
    EXPECT_TRUE(Lis(Nuage()).contains("après"));

    // Without a holder: a manager of nothing.
    synchro::GestionnaireFavorisNuvaris vide(nullptr, nullptr);
    EXPECT_FALSE(vide.EstSynchroActive());
    vide.ActiveSynchronisation();
    EXPECT_FALSE(vide.PrendsContenuDocument(UniChaine(), QByteArray("{}")));
    EXPECT_EQ(vide.TrouveDocumentNuvaris(UniChaine(u"g")), nullptr);
}

} // namespace
