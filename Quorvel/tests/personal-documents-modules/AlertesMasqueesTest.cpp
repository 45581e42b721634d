// The hidden alerts' file on the engine's real profile (staged modules), in a
// temporary folder: the first opening's file, files that do not read (kept
// aside before a save writes over them), a link, a folder in the file's
// place, received content replaced or merged three ways, and received content
// that is not the profile's document; then the manager of the kind: the
// file moved with the setting, the two copies of both folders merged, and
// received content refused switching the kind off.

#include <algorithm>
#include <optional>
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
#include "Quorvel/cloud-sync/AlertesMasquees.h"
#include "Quorvel/cloud-sync/CopiesEnTrop.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/GestionnaireNotifications.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Profil.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

// Gives empty bytes for a file that does not open as well as for an empty one, so a test that
// cares about presence asks QFileInfo::exists instead.
QByteArray Lis(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it. A failed open leaves this helper alone, and the
// calling test goes on. The local QFile closes on return, so the bytes are on disk before a
// document opens the path.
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
    // For FR:x and FR:y this gives
    // {"motsTus":[{"fragment":"FR:x"},{"fragment":"FR:y"}],"version":"1.0"}. Nothing is escaped,
    // so a fragment must hold no quote or backslash.
    QByteArray texte = R"({"motsTus":[)";
    for (std::size_t i = 0; i < fragments.size(); ++i)
        texte += (i ? "," : "") + QByteArray(R"({"fragment":")") + fragments[i] + "\"}";
    return texte + R"(],"version":"1.0"})";
}

// Counts the change notifications sent during its own lifetime: the constructor registers it and
// the destructor takes it off. Tests build it after the opening and the set-up, just before the
// reception, so that recues covers that step alone.
class Compteur : public ReceveurNotifications {
public:
    Compteur() { GestionnaireNotifications::Instance()->AjouteReceveur(this, UniChaine(kNotificationAlertesMasqueesOntChangay)); }
    ~Compteur() override { GestionnaireNotifications::Instance()->SupprimeReceveur(this); }
    void RecoisNotification(UniChaine const &) override { ++recues; }
    int recues = 0;
};

// The engine and its profile are shared by the tests of the process, while the folder is new for
// each test. State therefore leaks through the profile and the metadata singleton, which is why
// both are reset before and after.
class AlertesMasquees : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps googletest from running the test body, which would use the
        // context without looking at it.
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        // Records are found by name and type, and these tests all use the same pair; one left by
        // an earlier test would be taken for this test's own.
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(dossier.path()));
        Profil().Raz();
    }
    void TearDown() override
    {
        // The profile outlives the test, so its words are dropped and its use of the file left on
        // for whichever test runs next.
        Profil().Raz();
        Profil().MetsUtiliseFichierProfil(true);
        synchro::GestionnaireMetadonnees::LibereInstance();
        // The temporary folder goes when the fixture is destroyed, just after this, so the
        // account's folder must no longer point to it.
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
    }
    // The method hides the type of the same name inside the fixture, hence the leading :: on the
    // return type. It is static so that Fragments, static too, can call it.
    static ::Profil &Profil() { return MoteurCorrecteur::Contexte()->DonneProfil(); }
    QString Fichier() const { return dossier.filePath(QStringLiteral("Alertes masquees.amq")); }
    // The opening is what reads the file, or creates it when absent, so a test puts the file in
    // place first. Each call gives a new document over the same path and the same shared profile;
    // the caller owns it.
    std::unique_ptr<DocumentAlertesMasquees> Ouvre()
    {
        return std::make_unique<DocumentAlertesMasquees>(*MoteurCorrecteur::Contexte(), UniChemin(Fichier()));
    }
    // The fragments of a file as the profile reads them, sorted; "!" when it
    // does not read.
    static std::vector<std::string> Fragments(QByteArray const &octets)
    {
        // One byte more than the content, so that the size asked for stays above zero when the
        // content is empty.
        nbk::TamponMemoire flux(static_cast<uint64_t>(octets.size()) + 1);
        flux.Mets(reinterpret_cast<unsigned char const *>(octets.constData()), static_cast<uint64_t>(octets.size()));
        // Back to the start, or the reading would begin after the bytes just written.
        flux.PositionneAuDebut();
        std::vector<std::string> fragments;
        try {
            // Reading with the engine's own parser makes the tests compare words, not bytes:
            // spacing or member order in a saved file does not matter to them.
            for (UniChaine const &f : Profil().DeserialiseJSON(flux))
                fragments.push_back(QString(f).toStdString());
        } catch (...) {
            // No test uses "!" as a fragment, so a file that does not read can be told from one
            // that reads and holds no word, which gives an empty list.
            return {"!"};
        }
        // Expected lists have to be written in this same order, as FR:b, FR:l, FR:x.
        std::sort(fragments.begin(), fragments.end());
        return fragments;
    }

    QTemporaryDir dossier;
};

TEST_F(AlertesMasquees, LePremierDemarrageFaitLeFichier)
{
    // The file must be absent beforehand, or the checks below would not show that the opening made
    // it.
    ASSERT_FALSE(QFileInfo::exists(Fichier()));
    auto document = Ouvre();
    EXPECT_TRUE(document->FichierExiste());
    // An empty list and not "!": the file just created is already a document that reads, without a
    // word in it.
    EXPECT_EQ(Fragments(Lis(Fichier())), std::vector<std::string>{});
    // The same 16 is the type the manager's tests use to find the record and to switch the kind
    // on.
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
    // The document is 81 bytes long, so n goes 1, 8, 15 and so on up to 78. The bound stops short
    // of the closing brace, and the length 0 is already the first case.
    for (qsizetype n = 1; n < valide.size() - 1; n += 7)
        cas.emplace_back("coupé à " + std::to_string(n), valide.left(n));
    for (auto const &[nom, octets] : cas) {
        SCOPED_TRACE(nom);
        // The profile and the .bak file survive from one case to the next; without this a copy
        // kept for the previous case could pass for this one's.
        Profil().Raz();
        QFile::remove(Fichier() + QStringLiteral(".bak"));
        Ecris(Fichier(), octets);
        auto document = Ouvre();
        EXPECT_TRUE(document->EstIllisible());
        // The opening alone leaves the bytes as they were. It is the first save that moves
        // anything.
        EXPECT_EQ(Lis(Fichier()), octets);
        // The first save keeps it aside, then writes the words.
        EXPECT_TRUE(document->ListeMotsTusModifiee({}));
        // Compared byte for byte: what is kept aside is the content as found, not a repaired
        // version.
        EXPECT_EQ(Lis(Fichier() + QStringLiteral(".bak")), octets);
        // Asks only that the new file reads, whatever words it holds.
        EXPECT_NE(Fragments(Lis(Fichier())), std::vector<std::string>{"!"});
        EXPECT_FALSE(document->EstIllisible());
    }
}

TEST_F(AlertesMasquees, UnDossierALaPlaceDuFichierNeSEcrasePas)
{
    ASSERT_TRUE(QDir().mkpath(Fichier()));
    auto document = Ouvre();
    // The two answers go together here: something stands at the path that cannot be read, yet it
    // is not a file.
    EXPECT_TRUE(document->EstIllisible());
    EXPECT_FALSE(document->FichierExiste());
    // Unlike a file that does not read, a folder is not moved aside to make room: both ways of
    // saving fail and say so, and the folder stays.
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
    // A save that put a new file in the place of the path would leave a plain file there and the
    // target untouched. Writing has to go through to the target for the link to survive.
    ASSERT_TRUE(document->Sauvegarde());
    EXPECT_TRUE(QFileInfo(Fichier()).isSymLink());
    EXPECT_EQ(Fragments(Lis(cible)), std::vector<std::string>{"FR:lien"});
}

TEST_F(AlertesMasquees, UneSauvegardeGardeLesMembresInconnusEtMarqueLeRecord)
{
    // The member "autre" means nothing to the hidden alerts; it stands for what some other writer
    // may have put in the file.
    Ecris(Fichier(), R"({"autre":{"a":1},"motsTus":[{"fragment":"FR:garde"}],"version":"1.0"})");
    auto document = Ouvre();
    document->AttacheMetadonnees();
    // Cleared after attaching, so that the mark seen further down can come only from the save.
    document->DonneMetadonnees()->MetsEstModifiay(false);
    ASSERT_TRUE(document->ListeMotsTusModifiee({}));
    EXPECT_TRUE(Lis(Fichier()).contains("\"autre\"")) << Lis(Fichier()).constData();
    EXPECT_TRUE(document->DonneMetadonnees()->EstModifiay());
    // A save that fails does not mark.
    document->DonneMetadonnees()->MetsEstModifiay(false);
    QFile::remove(Fichier());
    // A folder in the file's place is the way to make the save fail, as in
    // UnDossierALaPlaceDuFichierNeSEcrasePas.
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
    // Unmodified, the received content replaces the file and L is lost. Modified, the three lists
    // are compared: Y is in the archive but not in the received content, so it was given back
    // there and goes; L is in neither, so it was added here and stays; B is new and comes in. That
    // leaves b, l, x.
    for (Cas const &c : {Cas{"remplacé", false, {"FR:b", "FR:x"}},
                         Cas{"fusionné", true, {"FR:b", "FR:l", "FR:x"}}}) {
        SCOPED_TRACE(c.nom);
        Profil().Raz();
        Ecris(Fichier(), Document({"FR:x", "FR:y", "FR:l"}));
        auto document = Ouvre();
        document->AttacheMetadonnees();
        // The archive is the common ancestor, so it must be in place before the reception. Without
        // it, Y missing there could not be told from Y added here.
        ASSERT_TRUE(document->MetsArchive(archive));
        document->DonneMetadonnees()->MetsEstModifiay(c.modifie);
        Compteur compteur;
        ASSERT_TRUE(document->PrendsDonnees(recu));
        EXPECT_EQ(Fragments(Lis(Fichier())), c.attendus);
        // The archive takes the received bytes, even when the file holds a merged list: it records
        // what the cloud has, not what is here.
        EXPECT_EQ(Lis(QString(document->DonneCheminArchive())), recu);
        EXPECT_EQ(compteur.recues, 1);
        // The profile holds what the file holds.
        document->Sauvegarde();
        EXPECT_EQ(Fragments(Lis(Fichier())), c.attendus);
        // The next pass opens the same path and must not start with this pass's record.
        document->OublieMetadonnees();
    }
}

// Two computers silence a word each while this one's pushes fail: two
// contents are received before this one's change goes up. The second merge
// must still see L as added here (not as given back there), and a word given
// back on either side must stay given back.
TEST_F(AlertesMasquees, DeuxReceptionsAvantLEnvoiGardentLesMotsDesDeuxCotes)
{
    struct Cas {
        char const *nom;
        // The file here before the second content arrives; null: as merged.
        std::vector<char const *> localAvantSecond;
        std::vector<char const *> secondRecu;
        std::vector<std::string> attendus;
    };
    // After the first reception the archive is {x, b} and the file {b, l, x}. Case 1: X is gone
    // from the received list, so it goes; C comes in; L is not in the archive, so it stays. Case
    // 2: B is in the archive but no longer here, so it stays out although still received. Case 3:
    // nothing moves. Had the merged list become the archive, L would look given back there and
    // would be lost.
    for (Cas const &c : {
             Cas{"là-bas X rendu et C ajouté", {}, {"FR:b", "FR:c"}, {"FR:b", "FR:c", "FR:l"}},
             Cas{"ici B rendu, là-bas C ajouté", {"FR:x", "FR:l"}, {"FR:x", "FR:b", "FR:c"}, {"FR:c", "FR:l", "FR:x"}},
             Cas{"rien de neuf là-bas", {}, {"FR:x", "FR:b"}, {"FR:b", "FR:l", "FR:x"}},
         }) {
        SCOPED_TRACE(c.nom);
        Profil().Raz();
        // Last exchanged: X. Here: L added, not sent yet.
        Ecris(Fichier(), Document({"FR:x", "FR:l"}));
        auto document = Ouvre();
        document->AttacheMetadonnees();
        ASSERT_TRUE(document->MetsArchive(Document({"FR:x"})));
        document->DonneMetadonnees()->MetsEstModifiay(true);
        // There: B added.
        ASSERT_TRUE(document->PrendsDonnees(Document({"FR:x", "FR:b"})));
        EXPECT_EQ(Fragments(Lis(Fichier())), (std::vector<std::string>{"FR:b", "FR:l", "FR:x"}));
        // L has not gone up yet.
        EXPECT_TRUE(document->DonneMetadonnees()->EstModifiay());
        if (!c.localAvantSecond.empty()) {
            // Written behind the open document's back. The expected list has no B, so the local
            // side of the merge must come from the file as it stands now, not from the words of
            // the previous merge.
            Ecris(Fichier(), Document(c.localAvantSecond));
            document->DonneMetadonnees()->MetsEstModifiay(true);
        }
        ASSERT_TRUE(document->PrendsDonnees(Document(c.secondRecu)));
        EXPECT_EQ(Fragments(Lis(Fichier())), c.attendus);
        EXPECT_TRUE(document->DonneMetadonnees()->EstModifiay());
        document->OublieMetadonnees();
    }
}

TEST_F(AlertesMasquees, UnContenuRecuQuiNEstPasLeDocumentNeRemplaceRien)
{
    QByteArray const local = Document({"FR:local"});
    Ecris(Fichier(), local);
    auto document = Ouvre();
    document->AttacheMetadonnees();
    // The file and the archive start with the same bytes, so one value serves to check that
    // neither moved.
    ASSERT_TRUE(document->MetsArchive(local));
    QByteArray const valide = Document({"FR:recu"});
    std::vector<std::pair<std::string, QByteArray>> cas = {
        {"vide", QByteArray()},
        {"pas du JSON", "{pas"},
        {"autre version", R"({"motsTus":[],"version":"2.0"})"},
        {"trop grand", QByteArray(17 * 1024 * 1024, ' ') + valide},
    };
    // The document is 52 bytes long, so n goes from 1 to 46 by steps of 5, and each piece lacks
    // its end.
    for (qsizetype n = 1; n < valide.size() - 1; n += 5)
        cas.emplace_back("coupé à " + std::to_string(n), valide.left(n));
    // Both ways are tried, replacing and merging, with one document for the whole series: a
    // refusal that changed something would show in this case or the next.
    for (bool const modifie : {false, true})
        for (auto const &[nom, octets] : cas) {
            SCOPED_TRACE(nom + (modifie ? " (modifié)" : ""));
            document->DonneMetadonnees()->MetsEstModifiay(modifie);
            Compteur compteur;
            // For "trop grand", the 17 MiB of spaces before the valid document are legal in JSON,
            // so that case is about size and not about syntax.
            EXPECT_FALSE(document->PrendsDonnees(octets));
            EXPECT_EQ(Lis(Fichier()), local);
            EXPECT_EQ(Lis(QString(document->DonneCheminArchive())), local);
            EXPECT_EQ(compteur.recues, 0);
        }
    document->OublieMetadonnees();
}

// Plays the user's setting, read through the source installed by SetUp. Changing it moves nothing
// by itself: the manager looks at it when created, or when ActiveSynchronisation or
// DesactiveSynchronisation is called.
bool gAlertesActives = false;

// Adds a manager to the base fixture, with two places for the file: the personal folder and a
// cloud folder of its own. A test sets the file and the setting first, then creates the manager,
// which opens the file at that moment.
class GestionnaireAlertes : public AlertesMasquees {
protected:
    void SetUp() override
    {
        // The base must come first: it points the account to its own folder, and the next line
        // replaces that by the cloud folder. The other order would undo it.
        AlertesMasquees::SetUp();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(nuage.path()));
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(true);
        SourcesSynchroNuvaris sources;
        // Any other kind is answered as off, so this one is alone in the synchronisation.
        sources.sorteActivee = [](int sorte) { return sorte == 16 && gAlertesActives; };
        MetsSourcesSynchroNuvaris(sources);
        gAlertesActives = false;
        // The personal folder is not renewed between tests, so a file left there would be read as
        // this test's local copy.
        QFile::remove(Personnel());
    }
    void TearDown() override
    {
        // A null context takes the manager away. It goes first, while the sources, the folders and
        // the profile it works with are still in place.
        CreeGestionnaireAlertesMasquees(nullptr);
        QFile::remove(Personnel());
        MetsSourcesSynchroNuvaris({});
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(false);
        AlertesMasquees::TearDown();
    }
    static QString Personnel() { return QString(DonneDossierFichiersPersonnels()) + QStringLiteral("/Alertes masquees.amq"); }
    QString Nuage() const { return nuage.filePath(QStringLiteral("Alertes masquees.amq")); }
    // Looks the record up anew at each call, and gives null when there is none. Switching on
    // creates it and switching off removes it, so a pointer kept by a test could be out of date.
    static std::shared_ptr<synchro::Metadonnees> Record()
    {
        return synchro::GestionnaireMetadonnees::Instance().TrouveParNomEtType(UniChaine(u"Alertes masquees.amq"), 16);
    }

    // Keeps a journal of the commands sent to the application, which the tests query by their
    // text, such as "DesactivePreferencesSynchro 16".
    AppliEnregistreuse appli;
    QTemporaryDir nuage;
};

TEST_F(GestionnaireAlertes, LeFichierSuitLeReglage)
{
    Ecris(Personnel(), Document({"FR:a"}));
    GestionnaireAlertesMasquees *g = CreeGestionnaireAlertesMasquees(MoteurCorrecteur::Contexte());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(DonneGestionnaireAlertesMasquees(), g);
    ASSERT_NE(g->DonneAlertesMasquees(), nullptr);
    EXPECT_EQ(g->DonneTypeNuvaris(), 16);
    EXPECT_FALSE(g->EstSynchroActive());

    gAlertesActives = true;
    // Switching on moves the file and does not copy it: a copy left behind would be a second list
    // to merge at the next start.
    g->ActiveSynchronisation();
    EXPECT_FALSE(QFileInfo::exists(Personnel()));
    EXPECT_EQ(Fragments(Lis(Nuage())), std::vector<std::string>{"FR:a"});
    ASSERT_TRUE(Record());
    EXPECT_EQ(g->DonneMetadonneesLocales().size(), 1u);
    // Nothing has given the record an identifier yet, and an empty one finds the document.
    EXPECT_EQ(g->TrouveDocumentNuvaris(UniChaine()), g->DonneDocument());

    // Silenced here: saved in the cloud folder, the record marked.
    Record()->MetsEstModifiay(false);
    // The list passed is not what gets written. It is empty here, and the file still holds FR:a
    // afterwards: the words come from the profile.
    ASSERT_TRUE(g->DonneAlertesMasquees()->ListeMotsTusModifiee({}));
    EXPECT_TRUE(Record()->EstModifiay());
    EXPECT_EQ(Fragments(Lis(Nuage())), std::vector<std::string>{"FR:a"});

    gAlertesActives = false;
    // The way back: the file returns to the personal folder, the record goes, and the window is
    // told to refresh if open.
    g->DesactiveSynchronisation();
    EXPECT_FALSE(QFileInfo::exists(Nuage()));
    EXPECT_EQ(Fragments(Lis(Personnel())), std::vector<std::string>{"FR:a"});
    EXPECT_FALSE(Record());
    EXPECT_TRUE(appli.ARecu(QStringLiteral("MetsAJourFenDicoPersoSiOuverte 16")));
}

TEST_F(GestionnaireAlertes, DeuxCopiesSeRejoignentSansPerdreUnMot)
{
    struct Cas {
        char const *nom;
        bool actif;
    };
    for (Cas const c : {Cas{"au démarrage, hors synchro", false}, Cas{"au démarrage, synchronisé", true}}) {
        SCOPED_TRACE(c.nom);
        Profil().Raz();
        // Set before the creation, because joining the two copies and choosing the folder are done
        // there, without any call to ActiveSynchronisation.
        gAlertesActives = c.actif;
        Ecris(Personnel(), Document({"FR:perso"}));
        Ecris(Nuage(), Document({"FR:nuage"}));
        GestionnaireAlertesMasquees *g = CreeGestionnaireAlertesMasquees(MoteurCorrecteur::Contexte());
        // The copy of the folder in use stays and the other one goes, once its words are in the
        // first.
        QString const garde = c.actif ? Nuage() : Personnel();
        QString const partie = c.actif ? Personnel() : Nuage();
        EXPECT_FALSE(QFileInfo::exists(partie));
        // There is no archive, so a word missing from one copy cannot count as given back: the
        // result is the union.
        EXPECT_EQ(Fragments(Lis(garde)), (std::vector<std::string>{"FR:nuage", "FR:perso"}));
        EXPECT_EQ(QString(g->DonneDocument()->DonneChemin()), garde);
        CreeGestionnaireAlertesMasquees(nullptr);
        // The other copy has gone already, so this leaves both folders empty for the next pass.
        QFile::remove(garde);
    }
    // A copy that does not read is left where it is, beside the other.
    gAlertesActives = false;
    Ecris(Personnel(), Document({"FR:perso"}));
    Ecris(Nuage(), "pas du JSON");
    CreeGestionnaireAlertesMasquees(MoteurCorrecteur::Contexte());
    // Joining it would mean deleting it, and its content would be lost. The readable copy keeps
    // its own words and serves alone.
    EXPECT_EQ(Lis(Nuage()), QByteArray("pas du JSON"));
    EXPECT_EQ(Fragments(Lis(Personnel())), std::vector<std::string>{"FR:perso"});
}

// A second cloud copy of the hidden alerts (two computers' first pushes):
// merged by union whatever the record says (the archive is no ancestor of
// another copy), the copy of the smaller identifier kept (the record takes
// it, and its content becomes the archive, when it is the received one), the
// other listed for deletion until the service's answer.
TEST_F(GestionnaireAlertes, UneSecondeCopieSeFondEtLaPlusGrandeSeSupprime)
{
    struct Cas {
        char const *nom;
        char const *guidLocal;
        char const *guidRecu;
        bool modifie;
    };
    // The archive equals the local content on purpose. Treated as a new version of the same copy,
    // the received list would drop FR:local and FR:aussi, by replacement or by three-way merge
    // alike. Only a union gives the three words expected below.
    QByteArray const archive = Document({"FR:local", "FR:aussi"});
    QByteArray const recu = Document({"FR:autre"});
    for (Cas const &c : {Cas{"reçue plus petite", "b-1", "a-1", false}, Cas{"reçue plus petite, modifié", "b-1", "a-1", true},
                         Cas{"reçue plus grande", "a-1", "b-1", false}, Cas{"reçue plus grande, modifié", "a-1", "b-1", true}}) {
        SCOPED_TRACE(c.nom);
        Profil().Raz();
        gAlertesActives = true;
        Ecris(Nuage(), archive);
        GestionnaireAlertesMasquees *g = CreeGestionnaireAlertesMasquees(MoteurCorrecteur::Contexte());
        g->ActiveSynchronisation();
        ASSERT_TRUE(Record());
        // Identifier and version set by hand put the record in the state of a copy already in the
        // cloud.
        Record()->MetsGuid(UniChaine(QString::fromLatin1(c.guidLocal)));
        Record()->MetsVersion(3);
        Record()->MetsEstModifiay(c.modifie);
        ASSERT_TRUE(g->DonneDocument()->MetsArchive(archive));
        Compteur compteur;
        StructDonneesEtMetadonnees element;
        element.metadonnees.MetsGuid(UniChaine(QString::fromLatin1(c.guidRecu)));
        element.metadonnees.MetsNom(UniChaine(u"Alertes masquees.amq"));
        element.metadonnees.MetsType(16);
        element.metadonnees.MetsVersion(5);
        element.donnees = synchro::EncodeContenu(recu);
        // False does not mean refused here: the words are merged and one notification goes out all
        // the same.
        EXPECT_FALSE(g->PrendsDocumentRecu(element));

        std::vector<std::string> const tous{"FR:aussi", "FR:autre", "FR:local"};
        EXPECT_EQ(Fragments(Lis(Nuage())), tous);
        EXPECT_EQ(compteur.recues, 1);
        // With b-1 here and a-1 received, the received copy is kept, version 5, and b-1 leaves
        // with version 3. With a-1 here, the record keeps its version 3 and b-1 leaves with 5. Two
        // computers comparing the same pair thus keep the same copy.
        bool const recueGardee = QString::fromLatin1(c.guidRecu) < QString::fromLatin1(c.guidLocal);
        QString const partante = QString::fromLatin1(recueGardee ? c.guidLocal : c.guidRecu);
        EXPECT_EQ(QString(Record()->DonneGuid()), QString::fromLatin1(recueGardee ? c.guidRecu : c.guidLocal));
        EXPECT_EQ(Record()->DonneVersion(), recueGardee ? 5 : 3);
        // Marked even when c.modifie is false: the union is in neither cloud copy, so it has to be
        // pushed.
        EXPECT_TRUE(Record()->EstModifiay());
        // The ancestor follows the kept identifier. Pairing it with the other copy's content would
        // make the next merge see words as given back.
        EXPECT_EQ(Lis(QString(g->DonneDocument()->DonneCheminArchive())), recueGardee ? recu : archive);
        std::vector<std::shared_ptr<synchro::Metadonnees>> const locales = g->DonneMetadonneesLocales();
        ASSERT_EQ(locales.size(), 2u);
        // The order counts for the checks that follow: the record first, then the copy to delete.
        EXPECT_EQ(locales[0], Record());
        EXPECT_EQ(QString(locales[1]->DonneGuid()), partante);
        EXPECT_TRUE(locales[1]->EstSupprimay());
        EXPECT_FALSE(locales[1]->EstModifiay());
        EXPECT_EQ(locales[1]->DonneVersion(), recueGardee ? 3 : 5);
        // The leaving copy gets a document of its own. Handing out the real one would let the
        // deletion reach the user's words.
        synchro::DocumentNuvaris *copie = g->TrouveOuCreeDocumentNuvaris(*locales[1]);
        ASSERT_NE(copie, nullptr);
        EXPECT_NE(copie, g->DonneDocument());
        EXPECT_EQ(g->TrouveOuCreeDocumentNuvaris(*Record()), g->DonneDocument());
        // The profile holds the union: a save keeps it.
        ASSERT_TRUE(g->DonneAlertesMasquees()->ListeMotsTusModifiee([&] {
            std::vector<MotIgnore const *> mots;
            g->DonneAlertesMasquees()->DonneLesMotsTus(mots);
            return mots;
        }()));
        EXPECT_EQ(Fragments(Lis(Nuage())), tous);

        // The push's answer about the deletion forgets it, the record kept.
        synchro::Metadonnees reponse;
        // The name and the type are those of the kept record too; the identifier is what tells the
        // two apart.
        reponse.MetsGuid(UniChaine(partante));
        reponse.MetsVersion(9);
        reponse.MetsType(16);
        reponse.MetsNom(UniChaine(u"Alertes masquees.amq"));
        g->PrendsMetadonneesDocument(reponse);
        EXPECT_EQ(g->DonneMetadonneesLocales().size(), 1u);
        EXPECT_EQ(QString(Record()->DonneGuid()), QString::fromLatin1(recueGardee ? c.guidRecu : c.guidLocal));
        // The manager goes first, then its files and the records. An archive left behind would
        // serve as ancestor in the next pass.
        CreeGestionnaireAlertesMasquees(nullptr);
        QFile::remove(Nuage());
        QFile::remove(Nuage() + QStringLiteral(".archive"));
        synchro::GestionnaireMetadonnees::LibereInstance();
    }
}

// A quit before the push must not forget which copy is to go: the next start
// would otherwise merge it again and leave it in the cloud meanwhile.
TEST_F(GestionnaireAlertes, UneSuppressionEnAttenteSurvitAuRedemarrage)
{
    gAlertesActives = true;
    Ecris(Nuage(), Document({"FR:local"}));
    GestionnaireAlertesMasquees *g = CreeGestionnaireAlertesMasquees(MoteurCorrecteur::Contexte());
    g->ActiveSynchronisation();
    ASSERT_TRUE(Record());
    // Smaller than the b-1 received below, so b-1 is the copy to delete.
    Record()->MetsGuid(UniChaine(u"a-1"));
    Record()->MetsVersion(3);
    StructDonneesEtMetadonnees element;
    element.metadonnees.MetsGuid(UniChaine(u"b-1"));
    element.metadonnees.MetsNom(UniChaine(u"Alertes masquees.amq"));
    element.metadonnees.MetsType(16);
    element.metadonnees.MetsVersion(7);
    element.donnees = synchro::EncodeContenu(Document({"FR:b"}));
    g->PrendsDocumentRecu(element);
    ASSERT_EQ(g->DonneMetadonneesLocales().size(), 2u);
    // The list of deletions has a file of its own in the cloud folder, named after the type.
    QString const fichier = nuage.filePath(synchro::CopiesEnTrop::NomFichier(16));
    EXPECT_TRUE(QFileInfo::exists(fichier));

    // Stands for quitting and starting again. g is captured by reference, so later uses reach the
    // new manager. The metadata singleton is not released, so what is tried here is the list of
    // deletions read back from its file.
    auto redemarre = [&] {
        CreeGestionnaireAlertesMasquees(nullptr);
        g = CreeGestionnaireAlertesMasquees(MoteurCorrecteur::Contexte());
        g->ActiveSynchronisation();
        return g->DonneMetadonneesLocales();
    };
    std::vector<std::shared_ptr<synchro::Metadonnees>> locales = redemarre();
    ASSERT_EQ(locales.size(), 2u);
    EXPECT_EQ(QString(locales[1]->DonneGuid()), QStringLiteral("b-1"));
    EXPECT_EQ(locales[1]->DonneVersion(), 7);
    EXPECT_TRUE(locales[1]->EstSupprimay());
    EXPECT_NE(g->TrouveOuCreeDocumentNuvaris(*locales[1]), nullptr);

    // The service took the deletion: gone for good.
    synchro::Metadonnees reponse;
    reponse.MetsGuid(UniChaine(u"b-1"));
    reponse.MetsVersion(8);
    reponse.MetsType(16);
    reponse.MetsNom(UniChaine(u"Alertes masquees.amq"));
    g->PrendsMetadonneesDocument(reponse);
    // With nothing left to delete the file itself goes, and the restart below finds the record
    // alone.
    EXPECT_FALSE(QFileInfo::exists(fichier));
    EXPECT_EQ(redemarre().size(), 1u);

    // A damaged file holds its sound entries, or none, and never stops the
    // kind.
    QByteArray const sain =
        R"({"copies":[{"guid":"c-1","nom":"Alertes masquees.amq","type":16,"version":2},)"
        R"({"guid":"","nom":"x","type":16,"version":1},{"guid":"d-1","nom":"x","type":"16","version":1},)"
        R"({"guid":"e-1","nom":"x","type":16,"version":-4},{"guid":"c-1","nom":"x","type":16,"version":5}]})";
    // Of the five entries, the first alone is kept: the second has an empty identifier, the third
    // a type written as text, the fourth a negative version, and the last repeats c-1. The version
    // 2 checked below shows that the first of two equal identifiers wins.
    Ecris(fichier, sain);
    locales = redemarre();
    ASSERT_EQ(locales.size(), 2u);
    EXPECT_EQ(QString(locales[1]->DonneGuid()), QStringLiteral("c-1"));
    EXPECT_EQ(locales[1]->DonneVersion(), 2);
    // Cut at each length in turn, and written again each time since a restart may have changed the
    // file. The count includes the record: 1 means no deletion was read, 2 means one.
    for (qsizetype n = 0; n < sain.size(); ++n) {
        Ecris(fichier, sain.left(n));
        std::size_t const taille = redemarre().size();
        EXPECT_TRUE(taille == 1u || taille == 2u) << n;
    }
    // Text that is not JSON, JSON that is not an object, a member that is not a list, then 2 MiB
    // of spaces holding no value at all: none gives an entry.
    for (QByteArray const &mauvais : {QByteArray("pas du JSON"), QByteArray("[1,2]"), QByteArray(R"({"copies":7})"),
                                      QByteArray(2 << 20, ' ')}) {
        Ecris(fichier, mauvais);
        EXPECT_EQ(redemarre().size(), 1u) << mauvais.left(20).toStdString();
    }
    // Switched off: the deletions are forgotten with their file.
    Ecris(fichier, sain);
    ASSERT_EQ(redemarre().size(), 2u);
    gAlertesActives = false;
    g->DesactiveSynchronisation();
    EXPECT_FALSE(QFileInfo::exists(fichier));
}

TEST_F(GestionnaireAlertes, LesCopiesSupprimeesAilleurs)
{
    gAlertesActives = true;
    Ecris(Nuage(), Document({"FR:local"}));
    GestionnaireAlertesMasquees *g = CreeGestionnaireAlertesMasquees(MoteurCorrecteur::Contexte());
    g->ActiveSynchronisation();
    ASSERT_TRUE(Record());
    Record()->MetsGuid(UniChaine(u"a-1"));
    Record()->MetsVersion(3);
    Record()->MetsEstModifiay(false);
    ASSERT_TRUE(g->DonneDocument()->MetsArchive(Document({"FR:local"})));
    // Builds an element as the service sends it. A deleted copy comes with no content at all,
    // which is not the same as an empty one.
    auto recu = [](char16_t const *guid, int version, bool supprime, std::optional<QByteArray> contenu) {
        StructDonneesEtMetadonnees element;
        element.metadonnees.MetsGuid(UniChaine(guid));
        element.metadonnees.MetsNom(UniChaine(u"Alertes masquees.amq"));
        element.metadonnees.MetsType(16);
        element.metadonnees.MetsVersion(version);
        element.metadonnees.MetsEstSupprimay(supprime);
        if (contenu)
            element.donnees = synchro::EncodeContenu(*contenu);
        return element;
    };
    // A copy to delete, deleted by the other computer first: forgotten.
    g->PrendsDocumentRecu(recu(u"b-1", 2, false, Document({"FR:b"})));
    ASSERT_EQ(g->DonneMetadonneesLocales().size(), 2u);
    // Forgets the pending deletion only. FR:b, merged when the copy arrived, stays in the file, as
    // the check after the kept copy's deletion shows.
    g->PrendsDocumentRecu(recu(u"b-1", 3, true, std::nullopt));
    EXPECT_EQ(g->DonneMetadonneesLocales().size(), 1u);
    // A deleted copy never met: nothing.
    g->PrendsDocumentRecu(recu(u"z-1", 4, true, std::nullopt));
    EXPECT_EQ(g->DonneMetadonneesLocales().size(), 1u);
    EXPECT_EQ(QString(Record()->DonneGuid()), QStringLiteral("a-1"));
    // The kept copy deleted elsewhere: a local document again, to push, with
    // its words and without archive.
    g->PrendsDocumentRecu(recu(u"a-1", 4, true, std::nullopt));
    EXPECT_TRUE(Record()->DonneGuid().EstVide());
    EXPECT_TRUE(Record()->EstModifiay());
    // With the old archive still there, the words missing from the next copy would look given back
    // and would be removed here.
    EXPECT_FALSE(QFileInfo::exists(QString(g->DonneDocument()->DonneCheminArchive())));
    EXPECT_EQ(Fragments(Lis(Nuage())), (std::vector<std::string>{"FR:b", "FR:local"}));
    // Then a live copy is the document: taken, merged by union (no archive).
    g->PrendsDocumentRecu(recu(u"c-1", 1, false, Document({"FR:c"})));
    // The record has no identifier at this point, so there is nothing to compare: c-1 becomes the
    // document's own copy and no deletion is listed.
    EXPECT_EQ(QString(Record()->DonneGuid()), QStringLiteral("c-1"));
    EXPECT_EQ(g->DonneMetadonneesLocales().size(), 1u);
    EXPECT_EQ(Fragments(Lis(Nuage())), (std::vector<std::string>{"FR:b", "FR:c", "FR:local"}));
    // A second copy that is not the profile's document changes nothing here
    // and switches the kind off, as any content refused.
    gAlertesActives = true;
    g->ActiveSynchronisation();
    Record()->MetsGuid(UniChaine(u"c-1"));
    // Read before the refusal, because the file then leaves the cloud folder; the same bytes are
    // expected in the personal one.
    QByteArray const avant = Lis(Nuage());
    g->PrendsDocumentRecu(recu(u"d-1", 1, false, QByteArray("{pas")));
    EXPECT_TRUE(appli.ARecu(QStringLiteral("DesactivePreferencesSynchro 16")));
    EXPECT_EQ(Lis(Personnel()), avant);
}

TEST_F(GestionnaireAlertes, UnContenuRefuseArreteLaSorte)
{
    gAlertesActives = true;
    Ecris(Nuage(), Document({"FR:local"}));
    GestionnaireAlertesMasquees *g = CreeGestionnaireAlertesMasquees(MoteurCorrecteur::Contexte());
    g->ActiveSynchronisation();
    ASSERT_TRUE(Record());
    QByteArray const local = Lis(Nuage());
    struct Cas {
        char const *nom;
        std::optional<UniChaine> donnees;
    };
    // Two refusals at different depths: the first fails while decoding, the second decodes well
    // and fails as a document.
    for (Cas const &c : {Cas{"Base64 qui ne se décode pas", UniChaine(u"pas du base64!")},
                         Cas{"pas le document", synchro::EncodeContenu("{pas")}}) {
        SCOPED_TRACE(c.nom);
        // Without this, the command journalled by the first case would satisfy the check of the
        // second.
        appli.ViderJournal();
        gAlertesActives = true;
        // The previous case ended with the file back in the personal folder and no record, so the
        // kind is switched on again before each reception.
        g->ActiveSynchronisation();
        StructDonneesEtMetadonnees element;
        element.metadonnees.MetsNom(UniChaine(u"Alertes masquees.amq"));
        element.metadonnees.MetsType(16);
        element.metadonnees.MetsGuid(UniChaine(u"g"));
        element.donnees = c.donnees;
        EXPECT_FALSE(g->PrendsDocumentRecu(element));
        EXPECT_TRUE(appli.ARecu(QStringLiteral("DesactivePreferencesSynchro 16")));
        // Back with the user, unchanged.
        EXPECT_EQ(Lis(Personnel()), local);
        EXPECT_FALSE(Record());
    }
    // A content that reads is taken: switched on again, the new record says
    // the local words are not sent yet, so it is merged (no archive: the
    // union), then replaces once nothing is pending.
    gAlertesActives = true;
    g->ActiveSynchronisation();
    ASSERT_TRUE(Record() && Record()->EstModifiay());
    // This entry takes the content already decoded, so the Base64 step does not come into play.
    ASSERT_TRUE(g->PrendsContenuDocument(UniChaine(u"g"), Document({"FR:recu"})));
    EXPECT_EQ(Fragments(Lis(Nuage())), (std::vector<std::string>{"FR:local", "FR:recu"}));
    Record()->MetsEstModifiay(false);
    // Nothing is pending any more, so the received list is taken whole and both FR:local and
    // FR:recu go.
    ASSERT_TRUE(g->PrendsContenuDocument(UniChaine(u"g"), Document({"FR:autre"})));
    EXPECT_EQ(Fragments(Lis(Nuage())), std::vector<std::string>{"FR:autre"});
}

TEST_F(GestionnaireAlertes, LeDocumentDesEssaisPasseDevant)
{
    // The fixture creates no manager, and the function answers null until a test does.
    EXPECT_EQ(DonneGestionnaireAlertesMasquees(), nullptr);
    GestionnaireAlertesMasquees *g = CreeGestionnaireAlertesMasquees(MoteurCorrecteur::Contexte());
    // Answers yes to everything and holds no word, so it can be recognised only by its address.
    struct Double final : IProxyProfil {
        void DonneLesMotsTus(std::vector<MotIgnore const *> &) const override {}
        bool ListeMotsTusModifiee(std::vector<MotIgnore const *> const &) override { return true; }
        bool AjouteMotsTus(MotsTexte const &, CtrlCorr *) override { return true; }
        bool EnleveMotsTus(MotsTexte const &, CtrlCorr *) override { return true; }
        bool FichierExiste() const override { return true; }
    } essai;
    MetsAlertesMasqueesPourEssais(&essai);
    ASSERT_NE(DonneGestionnaireAlertesMasquees(), nullptr);
    EXPECT_EQ(DonneGestionnaireAlertesMasquees()->DonneAlertesMasquees(), &essai);
    // essai lives on this function's stack, so it must be withdrawn before the test ends.
    MetsAlertesMasqueesPourEssais(nullptr);
    // The same pointer as at the creation: the test document stood in front of the real manager
    // without destroying it.
    EXPECT_EQ(DonneGestionnaireAlertesMasquees(), g);
    // Empty sets change nothing and say so.
    EXPECT_FALSE(g->DonneAlertesMasquees()->AjouteMotsTus({}, nullptr));
    EXPECT_FALSE(g->DonneAlertesMasquees()->EnleveMotsTus({}, nullptr));
}

} // namespace
