// The synchronisation engine: the cloud documents' push states and archive,
// the received metadata's rules, the test kind's replace against merge, the
// client's registrations, states and resumption arithmetic, then the cycle
// end to end on the real network kit against the fake cloud: a document sent
// and received, a change from another computer merged, a deletion, the stop
// during a pull that never answers, a main thread too busy, a manager that
// throws, a push too large, a revoked account, duplicates and guid resets.

#include <chrono>
#include <thread>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/cloud-sync/DocumentNuvaris.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "Quorvel/tests/cloud-sync/EssaiNuage.h"
#include "Quorvel/tests/soutien/GestionnaireNotesEssai.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libcorekit/settings/GestionnaireNotifications.h"
#include "libguikit/composites/CrochetAlertes.h"

namespace {

using essai_nuage::EssaiNuage;
using soutien_quorvel::GestionnaireNotesEssai;
using soutien_quorvel::NoteEssai;

// An unopened file gives a null text, which compares equal to an empty one. A test that expects
// some text therefore also proves that the file exists, without a separate check.
QString Lis(QString const &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Opening with WriteOnly truncates, so a second call replaces the content. The file is closed when
// f goes out of scope, so the bytes can be read back as soon as this returns. ASSERT_TRUE leaves
// this helper alone: the calling test is marked failed but runs on.
void Ecris(QString const &chemin, QByteArray const &contenu)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

// The form in which the fake cloud holds contents: the text's UTF-8 bytes in Base64, so "pain\n"
// becomes "cGFpbgo=". Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
QString Base64(QString const &texte) { return QString::fromLatin1(texte.toUtf8().toBase64()); }

// What the metadata file says of a name.
QJsonObject DansFichier(QString const &nom)
{
    // Saved first, so that the file shows the manager's present state and not that of its last
    // write. An empty object stands both for a file that cannot be opened and for a name without
    // an entry, which lets tests use isEmpty() to prove that a record is gone.
    synchro::GestionnaireMetadonnees::Instance().Sauvegarde();
    QFile f(QString(synchro::GestionnaireMetadonnees::Instance().DonneFichier()));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The first entry with the name is returned and its type is not compared, so a test that uses
    // this helper should not give two kinds of document the same name.
    for (QJsonValue const &v : QJsonDocument::fromJson(f.readAll()).array())
        if (v.toObject().value(QStringLiteral("nom")).toString() == nom)
            return v.toObject();
    return {};
}

// Journal codes and traces, from any thread.
class Ecoute {
public:
    // Both listeners feed one list, so a test can count codes such as "ESC-110" and "[Synchro]"
    // traces in the same way. They capture this, so the object must outlive whatever writes the
    // lines or be unregistered first, which the destructor does.
    Ecoute()
    {
        synchro::synchro_essais::EcouteJournal([this](QString const &l) { Ajoute(l); });
        synchro::synchro_essais::EcouteTraces([this](QString const &l) { Ajoute(l); });
    }
    // Unregisters both listeners before the list and its mutex go. In the cycle tests TearDown
    // stops the client earlier still, as the fixture's members are destroyed after it, so the
    // client's thread has ended by then.
    ~Ecoute()
    {
        synchro::synchro_essais::EcouteJournal(nullptr);
        synchro::synchro_essais::EcouteTraces(nullptr);
    }
    // Runs on whichever thread writes the line. The line is stored before the hook is called, so a
    // hook that counts lines already finds the one it was called for.
    void Ajoute(QString const &l)
    {
        // The hook is copied under the lock and called outside it. std::mutex is not recursive, so
        // a hook that called Compte or SurLigne with the lock held would block its own thread.
        std::function<void(QString const &)> suite;
        {
            std::lock_guard<std::mutex> garde(verrou);
            lignes.append(l);
            suite = surLigne;
        }
        if (suite)
            suite(l);
    }
    // Called on the writer's thread with each line.
    void SurLigne(std::function<void(QString const &)> f)
    {
        // An empty function removes the hook. A copy that Ajoute took just before can still run
        // after this returns, so what the hook captures must live until the writing thread is done
        // with it.
        std::lock_guard<std::mutex> garde(verrou);
        surLigne = std::move(f);
    }
    // Counts by prefix: "ESC-110" matches lines that start with that code, and "ESC-1" matches the
    // whole family. Lines are never removed, so the count can only grow, and tests take it before
    // an action and compare it afterwards.
    int Compte(QString const &debut) const
    {
        std::lock_guard<std::mutex> garde(verrou);
        int n = 0;
        for (QString const &l : lignes)
            if (l.startsWith(debut))
                ++n;
        return n;
    }
    // Returns a copy taken under the lock, so a failure message can join the lines while the
    // client's thread goes on adding to the list.
    QStringList Lignes() const
    {
        std::lock_guard<std::mutex> garde(verrou);
        return lignes;
    }

private:
    // Mutable because the const readers lock it too. It guards both the lines and the hook.
    mutable std::mutex verrou;
    QStringList lignes;
    std::function<void(QString const &)> surLigne;
};

// Counts the notifications of one subject from construction to destruction. Tests rely on that
// window: they create the counter just before the action, so earlier notifications are left out.
// The counter is atomic, so a notification delivered on another thread can be counted while the
// test reads it.
class CompteNotifications : public ReceveurNotifications {
public:
    explicit CompteNotifications(char16_t const *sujet_) : sujet(sujet_)
    {
        GestionnaireNotifications::Instance()->AjouteReceveur(this, sujet);
    }
    // The manager was given a pointer to this object, so it is withdrawn before the object goes.
    ~CompteNotifications() override { GestionnaireNotifications::Instance()->SupprimeReceveur(this); }
    void RecoisNotification(UniChaine const &) override { ++recues; }
    UniChaine sujet;
    std::atomic<int> recues{0};
};

// A cloud folder and a personal folder of the test's own, with a fresh
// metadata manager.
class DossiersSynchro {
public:
    // The manager is released before the cloud folder is changed, so its next use creates it with
    // the test's folder in place. The remembered folder check and the remembered reports are
    // cleared too: they belong to the process, and one test's state would otherwise carry over to
    // the next.
    DossiersSynchro()
    {
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(nuage.path()));
        synchro_nuvaris_essais::OublieVerificationDossier();
        synchro::synchro_essais::OublieRapports();
    }
    // A destructor's body runs before its members are destroyed, so the manager is released and
    // the cloud folder reset while the temporary folders still exist. Only then are the folders
    // deleted.
    ~DossiersSynchro()
    {
        synchro::GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
    }
    QString Personnel() const { return personnel.path(); }
    QString Nuage() const { return nuage.path(); }

private:
    QTemporaryDir nuage;
    QTemporaryDir personnel;
};

// ---------------------------------------------------------------------------
// Received names and contents

TEST(NomsEtContenus, UnNomRecuNeDevientFichierQueSIlEstSur)
{
    struct Cas {
        QString nom;
        bool sur;
    };
    // The pairs around a limit matter most: 200 characters pass and 201 do not. Accents, inner
    // spaces and parentheses are accepted. Refused are names of blanks alone, the two dot names,
    // either kind of slash wherever it stands, and control characters such as NUL, newline and
    // tab.
    Cas const cas[] = {
        {QStringLiteral("courses"), true},
        {QStringLiteral("Dico é (2)"), true},
        {QString(200, u'a'), true},
        {QString(201, u'a'), false},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("  "), false},
        {QStringLiteral("../etc/passwd"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
        {QStringLiteral("ligne\nsuivante"), false},
        {QStringLiteral("tab\t"), false},
        {QString(10240, u'x'), false},
    };
    // The name is cut to 40 characters in the message, as one of the cases is 10,240 characters
    // long.
    for (Cas const &c : cas)
        EXPECT_EQ(synchro::NomDocumentNuvarisSur(UniChaine(c.nom)), c.sur) << c.nom.left(40).toStdString();
}

TEST(NomsEtContenus, SeulUnBase64StrictSeDecode)
{
    EXPECT_EQ(synchro::DecodeContenu(UniChaine(u"cGFpbgo=")), std::optional<QByteArray>("pain\n"));
    EXPECT_EQ(synchro::DecodeContenu(UniChaine(u"")), std::optional<QByteArray>(QByteArray()));
    // One case for each rule of the strict form: a character outside the alphabet, the final
    // padding left out, a letter that is not ASCII, and data going on after the padding. A lenient
    // decoder would skip or cut these and return altered bytes.
    for (char16_t const *mauvais : {u"cGFp!bgo=", u"cGFpbgo", u"é===", u"cGFpbgo=cGFp"})
        EXPECT_FALSE(synchro::DecodeContenu(UniChaine(mauvais)).has_value()) << QString(UniChaine(mauvais)).toStdString();
    QByteArray octets;
    // Each byte value from 0 to 255 goes through once, which shows that neither NUL nor bytes
    // above 127 are lost or changed between encoding and decoding.
    for (int i = 0; i < 256; ++i)
        octets.append(char(i));
    EXPECT_EQ(synchro::DecodeContenu(synchro::EncodeContenu(octets)), std::optional<QByteArray>(octets));
    // Past the cap: refused without decoding.
    QByteArray const enorme(synchro::kTailleMaxContenuNuvaris + 3, 'a');
    EXPECT_FALSE(synchro::DecodeContenu(synchro::EncodeContenu(enorme)).has_value());
    // The cap itself is accepted, so the limit is inclusive. The refused content above is three
    // bytes longer: three bytes make one whole Base64 group, so its encoded text is four
    // characters longer whatever the padding.
    QByteArray const limite(synchro::kTailleMaxContenuNuvaris, 'a');
    EXPECT_EQ(synchro::DecodeContenu(synchro::EncodeContenu(limite))->size(), limite.size());
}

// ---------------------------------------------------------------------------
// Cloud documents

class DocumentsNuvaris : public ::testing::Test {
protected:
    // Makes a note in the test's cloud folder and attaches its metadata record. The file is
    // written before the note is built. A null content writes no file, whereas an empty content
    // that is not null creates an empty one: isNull() tells the two apart.
    std::unique_ptr<NoteEssai> Note(QString const &nom, QByteArray const &contenu)
    {
        QString const chemin = dossiers.Nuage() + QLatin1Char('/') + nom + QStringLiteral(".txt");
        if (!contenu.isNull())
            Ecris(chemin, contenu);
        auto note = std::make_unique<NoteEssai>(UniChemin(chemin), UniChaine(nom));
        note->AttacheMetadonnees();
        return note;
    }
    // Declared before the folders, so the application object is built first and destroyed last,
    // and still exists while DossiersSynchro releases the metadata manager.
    AppliEnregistreuse appli;
    DossiersSynchro dossiers;
};

TEST_F(DocumentsNuvaris, LEnvoiPasseParSesTroisEtats)
{
    std::unique_ptr<NoteEssai> note = Note(QStringLiteral("courses"), "pain\n");
    std::shared_ptr<synchro::Metadonnees> const m = note->DonneMetadonnees();
    ASSERT_TRUE(m);
    // A new note counts as modified from the moment its record is attached, which is what makes
    // the first cycle send it.
    EXPECT_TRUE(m->EstModifiay());
    EXPECT_EQ(QString(note->DonneCheminArchive()), dossiers.Nuage() + QStringLiteral("/courses.archive"));

    // Taken for a push: not modified in memory, still modified in the file,
    // so that a crash before the answer sends it again.
    note->PreparePush();
    EXPECT_TRUE(note->EnvoiEnAttente());
    EXPECT_FALSE(m->EstModifiay());
    EXPECT_TRUE(DansFichier(QStringLiteral("courses")).value(QStringLiteral("estModifiay")).toBool());

    // Cancelled: modified again.
    note->NoteModificationsEnAttente();
    EXPECT_FALSE(note->EnvoiEnAttente());
    EXPECT_TRUE(m->EstModifiay());

    // Finished: the snapshot is the archive, the file says not modified.
    note->PreparePush();
    // The file changes between the snapshot and the end of the push. The archive must still hold
    // "pain\n", the text that was sent: archiving the file as it now stands would record the later
    // line as known to the cloud.
    Ecris(QString(note->DonneChemin()), "pain\nchangé après la prise\n");
    note->TerminePush();
    EXPECT_FALSE(note->EnvoiEnAttente());
    EXPECT_EQ(Lis(QString(note->DonneCheminArchive())), QStringLiteral("pain\n"));
    EXPECT_FALSE(DansFichier(QStringLiteral("courses")).value(QStringLiteral("estModifiay")).toBool());

    // Nothing pending: both do nothing.
    note->TerminePush();
    note->NoteModificationsEnAttente();
    // Unlike the cancellation further up, no push is pending here, so NoteModificationsEnAttente
    // has nothing to give back and the record stays unmodified.
    EXPECT_FALSE(m->EstModifiay());
}

TEST_F(DocumentsNuvaris, UnFichierVideNePrendPasDInstantane)
{
    // The second content is null, so Note creates no file at all. A missing file is treated like
    // an empty one: no push becomes pending and the modified mark stays.
    for (QByteArray const &contenu : {QByteArray(""), QByteArray()}) {
        std::unique_ptr<NoteEssai> note = Note(QStringLiteral("vide"), contenu);
        note->PreparePush();
        EXPECT_FALSE(note->EnvoiEnAttente());
        EXPECT_TRUE(note->DonneMetadonnees()->EstModifiay());
        // Both passes use the same name. Without this the second note could find the first one's
        // record instead of starting with a new one.
        note->OublieMetadonnees();
    }
}

TEST_F(DocumentsNuvaris, LesMetadonneesRecuesSuiventLesReglesDesSetters)
{
    std::unique_ptr<NoteEssai> note = Note(QStringLiteral("courses"), "pain\n");
    // The received record contradicts the local one on purpose: it says not modified and deleted,
    // while the note is modified and present. The fields that belong to the service are taken, and
    // these two marks are not.
    synchro::Metadonnees recue;
    recue.MetsGuid(UniChaine(u"g-1"));
    recue.MetsNom(UniChaine(u"courses"));
    recue.MetsVersion(5);
    recue.MetsType(2);
    recue.MetsEstModifiay(false);
    recue.MetsEstSupprimay(true);
    recue.MetsEstPartageay(true);
    note->PrendsMetadonnees(recue);
    // Refers to the note's own record, so the checks after the second PrendsMetadonnees read the
    // same object and see whatever that call changed.
    synchro::Metadonnees const &m = *note->DonneMetadonnees();
    EXPECT_EQ(m.DonneGuid(), UniChaine(u"g-1"));
    EXPECT_EQ(m.DonneVersion(), 5);
    EXPECT_TRUE(m.EstPartageay());
    // The local marks are never the service's.
    EXPECT_TRUE(m.EstModifiay());
    EXPECT_FALSE(m.EstSupprimay());

    // A lower version, an empty guid, type 0: unchanged.
    synchro::Metadonnees pire;
    // Version 3 is below the 5 already held. Taking it would move the record backwards, so the
    // version may stay or rise but not fall.
    pire.MetsVersion(3);
    note->PrendsMetadonnees(pire);
    EXPECT_EQ(m.DonneGuid(), UniChaine(u"g-1"));
    EXPECT_EQ(m.DonneVersion(), 5);
    EXPECT_EQ(m.DonneType(), 2);
    EXPECT_EQ(DansFichier(QStringLiteral("courses")).value(QStringLiteral("version")).toInt(), 5);
}

TEST_F(DocumentsNuvaris, LeRetourDansLeDossierPersonnelNeRemplaceRien)
{
    std::unique_ptr<NoteEssai> note = Note(QStringLiteral("courses"), "du nuage\n");
    // This is the folder the program itself uses, not the temporary one of DossiersSynchro, so the
    // test creates it if needed and removes its files at the end.
    QString const personnel(DonneDossierFichiersPersonnels());
    QDir().mkpath(personnel);
    QString const aLui = personnel + QStringLiteral("/courses.txt");
    Ecris(aLui, "à l'utilisateur\n");
    ASSERT_TRUE(note->RetourneDansDossierPersonnel());
    EXPECT_EQ(Lis(aLui), QStringLiteral("à l'utilisateur\n"));
    // "courses.txt" is already taken by the user's file, so the note comes back under the next
    // free name, "courses (2).txt". Both texts survive, and the note's path follows the move.
    EXPECT_EQ(QString(note->DonneChemin()), personnel + QStringLiteral("/courses (2).txt"));
    EXPECT_EQ(Lis(QString(note->DonneChemin())), QStringLiteral("du nuage\n"));
    // Back in the personal folder the note is no longer a cloud document: its link to the record
    // goes and the manager forgets the record. A record left behind would still describe a
    // document that the cloud folder no longer has.
    EXPECT_FALSE(note->DonneMetadonnees());
    EXPECT_FALSE(synchro::GestionnaireMetadonnees::Instance().TrouveParNomEtType(UniChaine(u"courses"), 2));
    // CycleNuvaris puts its notes manager on this same folder, so a "courses" file left here could
    // turn up in a later test.
    QFile::remove(aLui);
    QFile::remove(QString(note->DonneChemin()));
}

TEST_F(DocumentsNuvaris, SansModificationLocaleRemplaceSinonFusionne)
{
    struct Cas {
        bool modifie;
        QByteArray local;
        QByteArray recu;
        QString attendu;
    };
    // Without local changes the received text wins outright and "lait" goes. With local changes
    // the local lines stay in their order and the received lines they lack are added: "pain, lait"
    // with "pain, beurre" gives "pain, lait, beurre". Equal texts merge to themselves, with no
    // line doubled.
    Cas const cas[] = {
        {false, "pain\nlait\n", "pain\nbeurre\n", QStringLiteral("pain\nbeurre\n")},
        {true, "pain\nlait\n", "pain\nbeurre\n", QStringLiteral("pain\nlait\nbeurre\n")},
        {true, "pain\n", "pain\n", QStringLiteral("pain\n")},
    };
    for (Cas const &c : cas) {
        std::unique_ptr<NoteEssai> note = Note(QStringLiteral("courses"), c.local);
        note->DonneMetadonnees()->MetsEstModifiay(c.modifie);
        ASSERT_TRUE(note->PrendsDonnees(c.recu));
        EXPECT_EQ(Lis(QString(note->DonneChemin())), c.attendu);
        // The archive takes the received text, not the merged one, because it records what the
        // cloud holds. In the second case the file has three lines and the archive two.
        EXPECT_EQ(Lis(QString(note->DonneCheminArchive())), QString::fromUtf8(c.recu));
        note->OublieMetadonnees();
    }
    // Not UTF-8: refused, the file and the archive as they were.
    std::unique_ptr<NoteEssai> note = Note(QStringLiteral("courses"), "pain\n");
    // The byte 0xff cannot occur in UTF-8, so the content is refused as a whole. Writing it with
    // replacement characters would destroy the user's text.
    EXPECT_FALSE(note->PrendsDonnees(QByteArray("\xff\xfe\x80", 3)));
    EXPECT_EQ(Lis(QString(note->DonneChemin())), QStringLiteral("pain\n"));
}

// ---------------------------------------------------------------------------
// The client without a service

class ClientSansService : public ::testing::Test {
protected:
    AppliEnregistreuse appli;
    DossiersSynchro dossiers;
    Ecoute ecoute;
};

TEST_F(ClientSansService, EnregistrementsEtArretSansDemarrage)
{
    GestionnaireNotesEssai premier(dossiers.Personnel());
    GestionnaireNotesEssai second(dossiers.Personnel());
    CompteNotifications arrets(u"ArretNuvarisNotification");
    {
        synchro::ClientNuvaris client;
        EXPECT_EQ(client.DonneEtat(), synchro::ClientNuvaris::kArrete);
        client.AjouteGestionnaire(&premier, 2);
        // The first manager registered for a kind keeps it: the second registration for kind 2
        // changes nothing, and a null manager leaves kind 4 without one.
        client.AjouteGestionnaire(&second, 2);
        client.AjouteGestionnaire(nullptr, 4);
        EXPECT_EQ(client.DonneGestionnaire(2), &premier);
        EXPECT_EQ(client.DonneGestionnaire(4), nullptr);
        // Stopping a client that was never started writes its trace and nothing more. No thread
        // has to end, so the stop notification is not published.
        client.Arrete();
        EXPECT_EQ(ecoute.Compte(QStringLiteral("[Synchro] ClientNuvaris est arrêté")), 1);
        // No kind on: MetsAJourSelonReglages stops, and starts nothing.
        client.MetsAJourSelonReglages();
        EXPECT_EQ(client.DonneEtat(), synchro::ClientNuvaris::kArrete);
    }
    // Checked once the client has been destroyed, so the destructor's own stop is covered as well.
    // No ESC-100 means that no cycle thread was started.
    EXPECT_EQ(arrets.recues.load(), 0);
    EXPECT_EQ(ecoute.Compte(QStringLiteral("ESC-100")), 0);
}

TEST_F(ClientSansService, OuvrirUneSessionSansJetonRepondAussitot)
{
    synchro::ClientNuvaris client;
    int appels = 0;
    client.OuvreSessionNuvaris([&](bool ouverte, std::optional<DErreur> const &e) {
        ++appels;
        EXPECT_FALSE(ouverte);
        EXPECT_FALSE(e.has_value());
    });
    // The count is read without running the event loop, so the callback must have come before the
    // call returned. It says "not open" without an error: a missing token is an ordinary answer,
    // not a failure.
    EXPECT_EQ(appels, 1);
    // An empty callback is allowed. Calling an empty std::function would throw
    // std::bad_function_call, so the client has to test for it.
    client.OuvreSessionNuvaris({});
}

TEST_F(ClientSansService, LaRepriseAttendLaPeriodeMaisJamaisMoinsQueLeMinimum)
{
    struct Cas {
        int64_t ecouleSecondes;
        char const *code;
    };
    // 30 s after the start of the last cycle: the rest of the period; 119 s:
    // the minimum; a clock set back: the whole period.
    Cas const cas[] = {{30, "ESC-131"}, {119, "ESC-141"}, {-50, "ESC-131"}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.ecouleSecondes);
        std::atomic<int64_t> maintenant{1'000'000'000'000};
        synchro::ReglagesClientNuvaris reglages;
        reglages.periode = [] { return 120.0; };
        // The clock is also read on the client's thread while the test moves it from the main
        // thread, hence the atomic.
        reglages.horloge = [&] { return maintenant.load(); };
        GestionnaireNotesEssai notes(dossiers.Personnel());
        notes.MetsActive(true);
        synchro::ClientNuvaris client(reglages);
        client.AjouteGestionnaire(&notes, 2);
        client.ActiveGestionnairesEtDemarre();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ecoute.Compte(QStringLiteral("ESC-110")) > 0; }, 10000));
        client.Suspends();
        EXPECT_EQ(client.DonneEtat(), synchro::ClientNuvaris::kSuspendu);
        // The clock counts in units of 100 ns, ten million to the second, so 30 s adds
        // 300,000,000. Of the 120 s period 90 s are then left. After 119 s a single second is
        // left, less than the minimum, which applies instead.
        maintenant += c.ecouleSecondes * 10'000'000;
        auto const reprises = [&] { return ecoute.Compte(QStringLiteral("ESC-131")) + ecoute.Compte(QStringLiteral("ESC-141")); };
        int const avant = ecoute.Compte(QString::fromLatin1(c.code));
        // Both codes are counted together as well. The second Reprends must not log a resumption
        // of either sort, which the count of the expected code alone would not show.
        int const avantTout = reprises();
        client.Reprends();
        client.Reprends(); // one resumption pending at a time
        EXPECT_EQ(ecoute.Compte(QString::fromLatin1(c.code)), avant + 1);
        EXPECT_EQ(reprises(), avantTout + 1);
        client.Arrete();
        // Each start must be matched by an end. The two codes are compared with each other and not
        // with a fixed number, because the listener goes on counting over the three cases.
        EXPECT_EQ(ecoute.Compte(QStringLiteral("ESC-180")), ecoute.Compte(QStringLiteral("ESC-100")));
    }
}

// The clock moves on the cycle's own thread the moment the cycle announces its
// start: a resumption after the announcement still counts from that start.
TEST_F(ClientSansService, UneRepriseApresLAnnonceDuCycleCompteDepuisSonDebut)
{
    std::atomic<int64_t> maintenant{1'000'000'000'000};
    std::atomic<bool> avance{false};
    // The hook runs on the thread that writes ESC-110, so the clock jumps before that thread can
    // do anything more. The exchange limits the jump to the first cycle announced.
    ecoute.SurLigne([&](QString const &l) {
        if (l.startsWith(QStringLiteral("ESC-110")) && !avance.exchange(true))
            maintenant += 119 * 10'000'000LL;
    });
    synchro::ReglagesClientNuvaris reglages;
    reglages.periode = [] { return 120.0; };
    reglages.horloge = [&] { return maintenant.load(); };
    GestionnaireNotesEssai notes(dossiers.Personnel());
    notes.MetsActive(true);
    {
        synchro::ClientNuvaris client(reglages);
        client.AjouteGestionnaire(&notes, 2);
        client.ActiveGestionnairesEtDemarre();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ecoute.Compte(QStringLiteral("ESC-110")) > 0; }, 10000));
        client.Suspends();
        int const avant = ecoute.Compte(QStringLiteral("ESC-141"));
        client.Reprends();
        // The start must be read from the clock before the announcement. Then 119 of the 120 s
        // have passed and the minimum applies, ESC-141. A start read after the announcement would
        // show no time elapsed and give the whole period, ESC-131.
        EXPECT_EQ(ecoute.Compte(QStringLiteral("ESC-141")), avant + 1);
        client.Arrete();
    }
    // The hook refers to maintenant and avance, which end with this function, while the listener
    // belongs to the fixture and outlives them. The client has already gone with its block, so no
    // thread is still calling it.
    ecoute.SurLigne(nullptr);
}

TEST_F(ClientSansService, LesReglagesNeRedemarrentNiNeReveillentUnClientSuspendu)
{
    synchro::ReglagesClientNuvaris reglages;
    reglages.periode = [] { return 0.3; };
    GestionnaireNotesEssai notes(dossiers.Personnel());
    notes.MetsActive(true);
    synchro::ClientNuvaris client(reglages);
    client.AjouteGestionnaire(&notes, 2);
    client.ActiveGestionnairesEtDemarre();
    client.Suspends();
    // Suspends only asks. AttendReprise turns true once the cycle's thread has reached its wait,
    // and from then on the counts taken below cannot be changed by a cycle still under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.AttendReprise(); }, 10000));
    QString const dejaEnMarche = QStringLiteral("[Synchro] ClientNuvaris est déjà en marche");
    int const avant = ecoute.Compte(dejaEnMarche);
    int const debuts = ecoute.Compte(QStringLiteral("ESC-110"));
    // With a kind switched on, this asks for a start, but the suspended client's thread already
    // exists. The call must trace that fact and leave the suspension alone, or a settings change
    // would undo it.
    client.MetsAJourSelonReglages();
    EXPECT_EQ(ecoute.Compte(dejaEnMarche), avant + 1);
    EXPECT_EQ(client.DonneEtat(), synchro::ClientNuvaris::kSuspendu);
    EXPECT_TRUE(client.AttendReprise());
    EXPECT_EQ(ecoute.Compte(QStringLiteral("ESC-110")), debuts);
    // A period of 0 or less does not wait.
    QElapsedTimer chrono;
    chrono.start();
    // Called straight from the test's thread: a zero or negative period must come back at once and
    // not be taken for a wait without end. The five seconds below are a wide margin for a slow
    // machine.
    client.AttendsProchainCycle(0);
    client.AttendsProchainCycle(-5);
    EXPECT_LT(chrono.elapsed(), 5000);
    // Every kind off: stopped.
    notes.MetsActive(false);
    // The same call has the opposite effect when no kind is left on: it stops the client although
    // it is suspended, so a thread waiting for its resumption must also wake for a stop.
    client.MetsAJourSelonReglages();
    EXPECT_EQ(client.DonneEtat(), synchro::ClientNuvaris::kArrete);
    EXPECT_EQ(ecoute.Compte(QStringLiteral("ESC-180")), 1);
}

TEST_F(ClientSansService, UneSuspensionAvantLaRepriseLAnnule)
{
    synchro::ReglagesClientNuvaris reglages;
    reglages.periode = [] { return 0.3; };
    reglages.minimumReprise = 0.05;
    GestionnaireNotesEssai notes(dossiers.Personnel());
    notes.MetsActive(true);
    synchro::ClientNuvaris client(reglages);
    client.AjouteGestionnaire(&notes, 2);
    client.ActiveGestionnairesEtDemarre();
    client.Suspends();
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.AttendReprise(); }, 10000));
    client.Reprends();
    // The resumption is still pending when this second suspension comes. Once its delay has run
    // out it finds itself cancelled and logs ESC-160 in place of ESC-150, and the client stays
    // suspended.
    client.Suspends();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ecoute.Compte(QStringLiteral("ESC-160")) == 1; }, 10000));
    EXPECT_EQ(client.DonneEtat(), synchro::ClientNuvaris::kSuspendu);
    EXPECT_EQ(ecoute.Compte(QStringLiteral("ESC-150")), 0);

    // Stopped while suspended: the thread, waiting without time-out, ends.
    CompteNotifications arrets(u"ArretNuvarisNotification");
    client.Arrete();
    // Read directly after Arrete, with no event loop in between: the notification must have been
    // published by the time the call returns.
    EXPECT_EQ(arrets.recues.load(), 1);
    EXPECT_EQ(ecoute.Compte(QStringLiteral("ESC-180")), 1);
}

// ---------------------------------------------------------------------------
// The cycle against the fake cloud

class CycleNuvaris : public EssaiNuage {
protected:
    // The fake cloud comes up first, then the folders, then the notes manager that writes in them.
    // The client is left to each test, which may want other settings, and so TearDown has to cope
    // with having none.
    void SetUp() override
    {
        EssaiNuage::SetUp();
        dossiers = std::make_unique<DossiersSynchro>();
        notes = std::make_unique<GestionnaireNotesEssai>(QString(DonneDossierFichiersPersonnels()));
        notes->MetsActive(true);
    }
    // The reverse order of use. The client is stopped and destroyed first, since it holds a bare
    // pointer to the notes manager and its thread talks to the fake cloud. The manager goes before
    // its folders, and the fake cloud last.
    void TearDown() override
    {
        if (client)
            client->Arrete();
        client.reset();
        notes.reset();
        dossiers.reset();
        EssaiNuage::TearDown();
    }
    // Starts a client for the notes kind with a period of 0.3 s and a minimum of 0.05 s, so that
    // several cycles fit in a test. attenteMs is how long a cycle waits for the main thread; tests
    // of a busy main thread lower it.
    void Demarre(int64_t attenteMs = 10000)
    {
        synchro::ReglagesClientNuvaris reglages;
        reglages.attenteFilPrincipalMs = attenteMs;
        reglages.periode = [] { return 0.3; };
        reglages.minimumReprise = 0.05;
        client = std::make_unique<synchro::ClientNuvaris>(reglages);
        // Registration comes before the start: the first cycle can begin at once and must find its
        // manager.
        client->AjouteGestionnaire(notes.get(), 2);
        client->ActiveGestionnairesEtDemarre();
    }
    // The client waits, suspended: the test changes things between cycles.
    void Pause()
    {
        client->Suspends();
        // qWaitFor keeps the main thread's events running. The cycle posts blocks to that thread
        // and waits for them, so a plain sleep here would hold up the very cycle this waits for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return client->AttendReprise(); }, 20000));
    }
    // At least one whole cycle that ends normally, then the pause again.
    void UnCycle()
    {
        // The count is taken before the resumption, so an ESC-170 from an earlier cycle cannot
        // satisfy the wait. More than one cycle may pass before the pause takes hold, so tests
        // check the resulting state and not an exact number of requests.
        int const avant = ecoute.Compte(QStringLiteral("ESC-170"));
        client->Reprends();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ecoute.Compte(QStringLiteral("ESC-170")) > avant; }, 20000))
            << ecoute.Lignes().join(QLatin1Char('\n')).toStdString();
        Pause();
    }
    // One cycle, until a line beginning with the text appears once more.
    void CycleJusquA(QString const &ligne)
    {
        int const avant = ecoute.Compte(ligne);
        client->Reprends();
        ASSERT_TRUE(QTest::qWaitFor([&] { return ecoute.Compte(ligne) > avant; }, 20000))
            << ecoute.Lignes().join(QLatin1Char('\n')).toStdString();
        Pause();
    }
    std::vector<soutien_quorvel::DocumentNuvarisFactice> Nuage() const { return nuage.Documents(QStringLiteral("anne")); }
    int Compte(QByteArray const &chemin) const { return static_cast<int>(Chemins().count(chemin)); }

    Ecoute ecoute;
    std::unique_ptr<DossiersSynchro> dossiers;
    std::unique_ptr<GestionnaireNotesEssai> notes;
    std::unique_ptr<synchro::ClientNuvaris> client;
};

TEST_F(CycleNuvaris, UnDocumentVaEtVientEtLesChangementsSeFusionnent)
{
    Demarre();
    Pause();
    // Written while the client is paused, so no cycle can meet the note half prepared. The
    // following tests keep to the same order: pause, change, one cycle, check.
    notes->Ecris(QStringLiteral("courses"), QStringLiteral("pain\nlait\n"));
    UnCycle();
    auto documents = Nuage();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].nom, QStringLiteral("courses"));
    EXPECT_EQ(documents[0].donnees, Base64(QStringLiteral("pain\nlait\n")));
    QString const guid = documents[0].guid;
    QJsonObject const enregistre = DansFichier(QStringLiteral("courses"));
    EXPECT_EQ(enregistre.value(QStringLiteral("guid")).toString(), guid);
    EXPECT_EQ(enregistre.value(QStringLiteral("version")).toInt(), 1);
    EXPECT_FALSE(enregistre.value(QStringLiteral("estModifiay")).toBool());
    // The archive equals the text just sent. It is the record of the last state shared with the
    // cloud.
    EXPECT_EQ(Lis(QString(notes->Note(QStringLiteral("courses"))->DonneCheminArchive())), QStringLiteral("pain\nlait\n"));

    // Another computer changed it: replaced here.
    ASSERT_TRUE(nuage.ModifieDocument(guid, Base64(QStringLiteral("pain\nlait\nœufs\n"))));
    // The local note has not changed since its push, so the received text replaces it whole,
    // without a merge.
    UnCycle();
    EXPECT_EQ(notes->Contenus()[QStringLiteral("courses")], QStringLiteral("pain\nlait\nœufs\n"));
    EXPECT_TRUE(appli.ARecu(QStringLiteral("RafraichisApresSynchro")));

    // Both changed it: merged, and the merge goes back to the cloud.
    ASSERT_TRUE(nuage.ModifieDocument(guid, Base64(QStringLiteral("pain\nlait\nœufs\nfarine\n"))));
    notes->Ecris(QStringLiteral("courses"), QStringLiteral("pain\nlait\nœufs\nbeurre\n"));
    UnCycle();
    // The local lines come first, with "beurre" in its place, and "farine", which only the cloud
    // has, is added after them. The cloud copy must then equal this text: a merge leaves the note
    // modified, so it is sent as well.
    QString const fusion = QStringLiteral("pain\nlait\nœufs\nbeurre\nfarine\n");
    EXPECT_EQ(notes->Contenus()[QStringLiteral("courses")], fusion);
    documents = Nuage();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].donnees, Base64(fusion));

    // Deleted here: deleted there.
    notes->Supprime(QStringLiteral("courses"));
    UnCycle();
    documents = Nuage();
    ASSERT_EQ(documents.size(), 1u);
    // The service keeps the document and marks it as deleted, so there is still one in the list.
    // Here the record goes altogether once the deletion has been sent.
    EXPECT_TRUE(documents[0].supprime);
    EXPECT_TRUE(DansFichier(QStringLiteral("courses")).isEmpty());
}

TEST_F(CycleNuvaris, UnContenuRecuIllisibleEstLaisseDeCote)
{
    Demarre();
    Pause();
    notes->Ecris(QStringLiteral("courses"), QStringLiteral("pain\n"));
    UnCycle();
    ASSERT_EQ(Nuage().size(), 1u);
    QString const guid = Nuage()[0].guid;
    struct Cas {
        QString donnees;
        bool illisible; // refused before the kind sees it
    };
    // Not Base64, empty, and bytes that are not UTF-8 (the kind's refusal).
    Cas const cas[] = {{QStringLiteral("pas du base64 !"), true},
                       {QString(), true},
                       {QString::fromLatin1(QByteArray("\xff\xfe\x80").toBase64()), false}};
    for (Cas const &c : cas) {
        ASSERT_TRUE(nuage.ModifieDocument(guid, c.donnees));
        int const illisibles = ecoute.Compte(QStringLiteral("[Synchro] Contenu reçu illisible"));
        UnCycle();
        EXPECT_EQ(notes->Contenus()[QStringLiteral("courses")], QStringLiteral("pain\n"));
        // The version stays at 1 although the cloud has moved on. A record that took the new
        // version without its content would claim to be up to date and could miss the change for
        // good.
        EXPECT_EQ(notes->Note(QStringLiteral("courses"))->DonneMetadonnees()->DonneVersion(), 1);
        // The count must rise for the contents refused by the decoder and must not for the third.
        // That one is valid Base64 and gets as far as the notes kind, whose PrendsDonnees refuses
        // bytes that are not UTF-8.
        EXPECT_EQ(ecoute.Compte(QStringLiteral("[Synchro] Contenu reçu illisible")) > illisibles, c.illisible);
    }
}

TEST_F(CycleNuvaris, SansRienAEnvoyerAucunPushNEstEnvoye)
{
    // The kind is off before the start, so the cycles have nothing to gather. They still pull and
    // announce the end of each pull, but leave the push out.
    notes->MetsActive(false);
    CompteNotifications pulls(u"PullCompletay");
    Demarre();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ecoute.Compte(QStringLiteral("ESC-170")) >= 2; }, 20000));
    Pause();
    EXPECT_GE(Compte("/nimbal/documents/pull"), 2);
    EXPECT_EQ(Compte("/nimbal/documents/push"), 0);
    EXPECT_GE(pulls.recues.load(), 2);
    QList<serveurs_test::RequeteRecue> const requetes = nuage.Serveur().Requetes();
    for (serveurs_test::RequeteRecue const &r : requetes) {
        if (r.chemin == "/nimbal/documents/pull") {
            // Each pull must carry an empty list of documents: a kind that is switched off may not
            // have its notes named to the service.
            EXPECT_EQ(QJsonDocument::fromJson(r.corps).object().value(QStringLiteral("documents")).toArray().size(), 0);
        }
    }
}

TEST_F(CycleNuvaris, LArretPendantUnPullQuiNeRepondJamaisNAttendPas)
{
    serveurs_test::Reponse jamais;
    jamais.jamais = true;
    Demarre();
    Pause();
    // The script serves one request, so the next pull hangs and any other would be answered
    // normally. It is set while the client is paused, which makes certain which cycle meets it.
    nuage.ScripteUneFois("/nimbal/documents/pull", jamais);
    int const pulls = Compte("/nimbal/documents/pull");
    client->Reprends();
    // The stop has to come while the request is open, so the test first waits until the fake has
    // received it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Compte("/nimbal/documents/pull") > pulls; }, 20000));
    QElapsedTimer chrono;
    chrono.start();
    // Created after the earlier pulls, so the zero checked below concerns the interrupted one: a
    // pull cut short by a stop must not be announced as complete.
    CompteNotifications pullsFinis(u"PullCompletay");
    client->Arrete();
    // A watchdog, not a measure: the request's own time-out is 60 s.
    EXPECT_LT(chrono.elapsed(), 10000);
    EXPECT_EQ(ecoute.Compte(QStringLiteral("ESC-180")), 1);
    EXPECT_EQ(pullsFinis.recues.load(), 0);
}

TEST_F(CycleNuvaris, UnFilPrincipalOccupeFaitAbandonnerLeCycleSansRienEcrireEnRetard)
{
    Demarre(200);
    Pause();
    notes->Ecris(QStringLiteral("courses"), QStringLiteral("pain\n"));
    int const pulls = Compte("/nimbal/documents/pull");
    int const debuts = ecoute.Compte(QStringLiteral("ESC-110"));
    // As the cycle begins, before it posts its gathering block, the main
    // thread gets 1.5 s of work: the block runs after its wait ran out.
    std::atomic<bool> occupe{false};
    // Runs on the cycle's thread at its announcement, so the long block enters the main queue
    // ahead of the gathering block. It lasts 1500 ms against a wait of 200 ms, and the exchange
    // posts it for the first such cycle and no other.
    ecoute.SurLigne([&](QString const &l) {
        if (l == QStringLiteral("ESC-110") && !occupe.exchange(true))
            nbk::FileOperations::Principale()->LanceBlocOperation(
                [] { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); });
    });
    client->Reprends();
    ASSERT_TRUE(QTest::qWaitFor([&] { return occupe.load(); }, 20000));
    ecoute.SurLigne(nullptr);
    // No pull for that cycle; the late block gave nothing; the next cycles go on.
    int const fins = ecoute.Compte(QStringLiteral("ESC-170"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ecoute.Compte(QStringLiteral("ESC-170")) > fins; }, 20000));
    Pause();
    int const cycles = ecoute.Compte(QStringLiteral("ESC-110")) - debuts;
    int const envoyes = Compte("/nimbal/documents/pull") - pulls;
    EXPECT_GE(envoyes, 1);
    // Strictly fewer pulls than cycles begun: at least one cycle gave up before its pull. A pull
    // sent after the time-out would have gone out without the notes the main thread had not yet
    // supplied.
    EXPECT_LT(envoyes, cycles) << ecoute.Lignes().join(QLatin1Char('\n')).toStdString();
    // The note still arrives, by a later cycle, and once: the late gathering block has not caused
    // a second copy.
    EXPECT_EQ(Nuage().size(), 1u);
}

// A received document whose taking outlasts the main-thread wait (a large
// dictionary's merge) while another computer changes it at every pass: the
// block runs on the main thread all the same, so the cycle waits for its end
// and goes on to the push, and a change made here goes up with the next pass.
TEST_F(CycleNuvaris, UnePriseTropLonguePourLAttenteNArretePasLesEnvois)
{
    Demarre(300);
    Pause();
    notes->Ecris(QStringLiteral("grand"), QStringLiteral("a\n"));
    UnCycle();
    ASSERT_EQ(Nuage().size(), 1u);
    QString const guid = Nuage()[0].guid;
    // Each taking now lasts 900 ms, three times the wait of 300 ms given to Demarre, so a cycle
    // that simply gave up at its time-out would do so at every pass.
    notes->RalentisPrises(900);
    notes->Ecris(QStringLiteral("petit"), QStringLiteral("ici\n"));
    bool envoye = false;
    // The cloud copy changes before each pass, so each pull brings something slow to take. Were
    // the push dropped each time, "petit" would still be missing after the fourth pass.
    for (int passe = 0; passe < 4 && !envoye; ++passe) {
        ASSERT_TRUE(nuage.ModifieDocument(guid, Base64(QStringLiteral("a\nb%1\n").arg(passe))));
        CycleJusquA(QStringLiteral("ESC-110"));
        for (auto const &d : Nuage())
            envoye = envoye || d.nom == QStringLiteral("petit");
    }
    notes->RalentisPrises(0);
    EXPECT_TRUE(envoye) << ecoute.Lignes().join(QLatin1Char('\n')).toStdString();
    // The passes write "a\nb0\n", "a\nb1\n" and so on. The first three characters are the same in
    // all of them, so the check does not depend on the pass at which "petit" got through.
    EXPECT_EQ(notes->Contenus()[QStringLiteral("grand")].left(3), QStringLiteral("a\nb"));
}

TEST_F(CycleNuvaris, UnGestionnaireQuiLanceNArretePasLeClient)
{
    Demarre();
    Pause();
    notes->Ecris(QStringLiteral("courses"), QStringLiteral("pain\n"));
    // The exception is thrown inside the cycle, when it hands the received updates to the manager.
    // It must be caught and traced there: one that left the thread's function would end the whole
    // process.
    notes->LanceAuProchainAppel(QStringLiteral("AppliqueMisesAJour"));
    client->Reprends();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ecoute.Compte(QStringLiteral("[Synchro] Exception: échec voulu")) > 0; },
                                20000));
    UnCycle();
    // Suspended and not stopped: UnCycle ended with a pause, which shows that the same client
    // thread outlived the exception and ran a full cycle after it.
    EXPECT_EQ(client->DonneEtat(), synchro::ClientNuvaris::kSuspendu);
    EXPECT_EQ(Nuage().size(), 1u);
}

TEST_F(CycleNuvaris, UnPushTropGrosDesactiveLaSorteUneFois)
{
    CrochetAlertes alertes;
    Demarre();
    Pause();
    nuage.MetsPlafond(4);
    notes->Ecris(QStringLiteral("petit"), QStringLiteral("a\n"));
    notes->Ecris(QStringLiteral("grand"), QStringLiteral("beaucoup trop long\n"));
    // UnCycle is not used here: the test follows the effects of the refusal itself, first the call
    // that turns the preferences off, then the alert.
    client->Reprends();
    ASSERT_TRUE(QTest::qWaitFor([&] { return appli.ARecu(QStringLiteral("DesactivePreferencesSynchro 6")); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alertes.Alertes().empty(); }, 20000));
    EXPECT_EQ(alertes.Alertes()[0].message, QStringLiteral("La synchronisation des données personnelles a été désactivée."));
    EXPECT_TRUE(alertes.Alertes()[0].explication.startsWith(
        QStringLiteral("La taille totale des fichiers à transmettre dépasse la limite maximale permise.\n\nCode d’erreur\u00a0: ")))
        << alertes.Alertes()[0].explication.toStdString();
    // The kind's notes are back in the personal folder, nothing lost.
    EXPECT_EQ(notes->Contenus().size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(QString(DonneDossierFichiersPersonnels()) + QStringLiteral("/grand.txt")));
    // Only the kind is switched off. The client as a whole goes on, in contrast to a revoked
    // account, which stops it.
    EXPECT_EQ(client->DonneEtat() == synchro::ClientNuvaris::kArrete, false);
    auto const rapports413 = [&] {
        int n = 0;
        for (QByteArray const &r : nuage.Rapports())
            if (r.contains("413"))
                ++n;
        return n;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return rapports413() > 0; }, 20000));
    // Waiting for the first report and then requiring exactly one shows that the refusal is not
    // reported again by the cycles that follow.
    EXPECT_EQ(rapports413(), 1);
}

TEST_F(CycleNuvaris, UnCompteRevoqueArreteLeClientAvecUnAvertissement)
{
    CrochetAlertes alertes;
    Demarre();
    Pause();
    // Three near misses come before the real case: status 401 with another underlying code, the
    // right code held in a list and not as text, and another status without details. Each must
    // return false, and the account's token is still there after the first.
    DErreur::Details autre{{eCleErreurSousJacente, UniChaine(u"122")}};
    EXPECT_FALSE(client->TraiteErreur(DErreur(kDomaineServicesBrenmar, 401, autre)));
    EXPECT_TRUE(Jetons()->DonneJetonCompte().has_value());
    DErreur::Details pasTexte{{eCleErreurSousJacente, std::vector<UniChaine>{UniChaine(u"121")}}};
    EXPECT_FALSE(client->TraiteErreur(DErreur(kDomaineServicesBrenmar, 401, pasTexte)));
    EXPECT_FALSE(client->TraiteErreur(DErreur(kDomaineServicesBrenmar, 304, DErreur::Details{})));

    DErreur::Details revoque{{eCleErreurSousJacente, UniChaine(u"121")}};
    EXPECT_TRUE(client->TraiteErreur(DErreur(kDomaineServicesBrenmar, 401, revoque)));
    // The token is gone as soon as TraiteErreur returns, whereas the stop and its alert come later
    // and are waited for below.
    EXPECT_FALSE(Jetons()->DonneJetonCompte().has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ecoute.Compte(QStringLiteral("FSC-204")) == 1; }, 20000));
    EXPECT_EQ(client->DonneEtat(), synchro::ClientNuvaris::kArrete);
    ASSERT_EQ(alertes.Alertes().size(), 1u);
    EXPECT_EQ(alertes.Alertes()[0].message, QStringLiteral("La synchronisation a été désactivée."));
    EXPECT_TRUE(alertes.Alertes()[0].explication.endsWith(QStringLiteral("Code d’erreur\u00a0: 121")));
    // The kind's notes are handed back to the personal folder, so the user keeps them although the
    // account can no longer be used.
    EXPECT_EQ(notes->Dossier(), QString(DonneDossierFichiersPersonnels()));
}

TEST_F(CycleNuvaris, LesDoublonsPrennentLeursTirets)
{
    Demarre();
    Pause();
    // The first identifier has 32 characters without hyphens and takes them in groups of 8, 4, 4,
    // 4 and 12, which makes it equal to the second. "ab-c" is kept as it is. Three entries
    // therefore give a table of two keys.
    DErreur::Details details{{eCleDoublons, std::vector<UniChaine>{UniChaine(u"0123456789abcdef0123456789abcdef"),
                                                                    UniChaine(u"01234567-89ab-cdef-0123-456789abcdef"),
                                                                    UniChaine(u"ab-c")}}};
    std::map<UniChaine, UniChaine> resultat;
    bool traite = false;
    std::atomic<bool> fini{false};
    // Never on the main thread: it waits for a block there.
    std::thread fil([&] {
        traite = client->TraiteErreurDoublons(details, &resultat);
        fini = true;
    });
    // An EXPECT and not an ASSERT: leaving the test before the join would destroy a running
    // std::thread, which ends the process. The wait also runs the main thread's events, which the
    // block posted by the other thread needs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fini.load(); }, 20000));
    fil.join();
    EXPECT_TRUE(traite);
    EXPECT_EQ(resultat.size(), 2u);
    EXPECT_EQ(resultat.count(UniChaine(u"01234567-89ab-cdef-0123-456789abcdef")), 1u);
    EXPECT_EQ(resultat.count(UniChaine(u"ab-c")), 1u);
    DErreur::Details pasListe{{eCleDoublons, UniChaine(u"x")}};
    EXPECT_FALSE(client->TraiteErreurDoublons(pasListe, nullptr));
}

TEST_F(CycleNuvaris, UnGuidEnErreurRepartCommeUnNouveauDocument)
{
    Demarre();
    Pause();
    notes->Ecris(QStringLiteral("courses"), QStringLiteral("pain\n"));
    UnCycle();
    ASSERT_EQ(Nuage().size(), 1u);
    QString const ancien = Nuage()[0].guid;
    nuage.MarqueEndommage(ancien, 5);
    // The service's answer names the identifier as faulty. The record loses it and the note goes
    // up again as a new document.
    UnCycle();
    std::shared_ptr<synchro::Metadonnees> const m = notes->Note(QStringLiteral("courses"))->DonneMetadonnees();
    EXPECT_NE(QString(m->DonneGuid()), ancien) << ecoute.Lignes().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(m->DonneGuid().EstVide());
    // Two documents: the faulty one stays on the service and the note has been sent again beside
    // it under a new identifier. The metadata file must already hold the new one, or a restart
    // would go back to the old.
    EXPECT_EQ(Nuage().size(), 2u);
    EXPECT_EQ(DansFichier(QStringLiteral("courses")).value(QStringLiteral("guid")).toString(), QString(m->DonneGuid()));

    // Nothing to reset: not handled, no retry.
    DErreur::Details inconnu{{eCleJsonErreur, UniChaine(u"{\"erreursGuid\":{\"inconnu\":5}}")}};
    EXPECT_FALSE(client->TraiteErreurGuid(DErreur(kDomaineServicesBrenmar, 400, inconnu)));
}

// Error bodies as the service must not send them: 10,000 guid errors (the
// known one among them or not), and details of the wrong kind. Each
// gets the rule's answer, never a throw across the thread.
TEST_F(CycleNuvaris, DesCorpsDErreurHorsNormes)
{
    Demarre();
    Pause();
    notes->Ecris(QStringLiteral("courses"), QStringLiteral("pain\n"));
    UnCycle();
    std::shared_ptr<synchro::Metadonnees> const m = notes->Note(QStringLiteral("courses"))->DonneMetadonnees();
    ASSERT_TRUE(m && !m->DonneGuid().EstVide());
    std::string const connu = to_string(m->DonneGuid());
    // Each entry is written with a comma after it. The last comma is then overwritten by the brace
    // that closes the inner object, and the return adds the outer one: "...:5," becomes "...:5}}".
    // This works whichever entry comes last.
    auto const corps = [&](bool avecConnu) {
        std::string texte = "{\"erreursGuid\":{";
        for (int i = 0; i < 10000; ++i)
            texte += "\"inconnu-" + std::to_string(i) + "\":5,";
        if (avecConnu)
            texte += "\"" + connu + "\":5,";
        texte.back() = '}';
        return UniChaine(texte + "}", UniChaine::kCodageUTF8);
    };
    // Never on the main thread: it waits for a block there.
    auto const traite = [&](DErreur const &erreur) {
        bool resultat = false;
        std::atomic<bool> fini{false};
        std::thread fil([&] {
            resultat = client->TraiteErreurGuid(erreur);
            fini = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return fini.load(); }, 20000));
        fil.join();
        return resultat;
    };
    EXPECT_FALSE(traite(DErreur(kDomaineServicesBrenmar, 400, DErreur::Details{{eCleJsonErreur, corps(false)}})));
    EXPECT_EQ(to_string(m->DonneGuid()), connu);
    // One known identifier among 10,001 is enough. Its record loses the identifier and is marked
    // modified, which makes the next cycle send it as new; the 10,000 unknown ones are passed
    // over.
    EXPECT_TRUE(traite(DErreur(kDomaineServicesBrenmar, 400, DErreur::Details{{eCleJsonErreur, corps(true)}})));
    EXPECT_TRUE(m->DonneGuid().EstVide());
    EXPECT_TRUE(m->EstModifiay());

    struct Cas {
        char const *nom;
        DErreur erreur;
    };
    Cas const cas[] = {
        {"underlying code that is a list",
         DErreur(kDomaineServicesBrenmar, 400, DErreur::Details{{eCleErreurSousJacente, std::vector<UniChaine>{UniChaine(u"120")}}})},
        {"underlying code that is no number", DErreur(kDomaineServicesBrenmar, 400, DErreur::Details{{eCleErreurSousJacente, UniChaine(u"x")}})},
        {"duplicates that are no list", DErreur(kDomaineServicesBrenmar, 304, DErreur::Details{{eCleDoublons, UniChaine(u"x")}})},
        {"guid errors that are no object",
         DErreur(kDomaineServicesBrenmar, 400, DErreur::Details{{eCleJsonErreur, UniChaine(u"{\"erreursGuid\":[1,2]}")}})},
        {"guid errors that are no JSON", DErreur(kDomaineServicesBrenmar, 400, DErreur::Details{{eCleJsonErreur, UniChaine(u"{")}})},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Both entry points get the same error: the general one here on the main thread, the one
        // for identifiers on a thread of its own. Neither may claim to have handled it, since a
        // true answer would call for a retry.
        EXPECT_FALSE(client->TraiteErreur(c.erreur));
        EXPECT_FALSE(traite(c.erreur));
    }
    // The client goes on.
    UnCycle();
    // The identifier emptied above has been given anew by this cycle, so the malformed errors in
    // between left the client able to work.
    EXPECT_FALSE(m->DonneGuid().EstVide());
}

// A kind whose record a guid error cannot reset for good: each call gives a
// new copy that still holds the guid, as a service that keeps naming it.
class GuidTetu : public synchro::GestionnaireDocumentsSynchronisables {
public:
    int DonneTypeNuvaris() const override { return 2; }
    bool EstSynchroActive() const override { return true; }
    void ActiveSynchronisation() override {}
    void DesactiveSynchronisation() override {}
    // Builds a new record at each call. When the client clears the identifier it does so on a copy
    // that is then dropped, and the next cycle finds "guid-tetu" again. The reset thus seems to
    // succeed each time without any lasting effect.
    std::vector<std::shared_ptr<synchro::Metadonnees>> DonneMetadonneesLocales() const override
    {
        auto m = std::make_shared<synchro::Metadonnees>();
        m->MetsGuid(UniChaine(u"guid-tetu"));
        m->MetsNom(UniChaine(u"tetu"));
        m->MetsType(2);
        m->MetsVersion(1);
        return {m};
    }
};

// A service that answers every pull with a guid error that resets a record:
// three cycles start at once, then the client waits its period instead of
// asking again and again.
TEST_F(CycleNuvaris, AuPlusTroisCyclesDeSuiteSansAttendre)
{
    nuage.MarqueEndommage(QStringLiteral("guid-tetu"), 5);
    GuidTetu tetu;
    std::atomic<int> attentes{0};
    synchro::ReglagesClientNuvaris reglages;
    // Asked for when the cycle waits: a long period, which the stop ends.
    reglages.periode = [&] {
        ++attentes;
        return 3600.0;
    };
    client = std::make_unique<synchro::ClientNuvaris>(reglages);
    client->AjouteGestionnaire(&tetu, 2);
    client->ActiveGestionnairesEtDemarre();
    ASSERT_TRUE(QTest::qWaitFor([&] { return attentes.load() > 0; }, 20000))
        << "pulls: " << Compte("/nimbal/documents/pull");
    // The first cycle and three immediate repeats make four, each with one pull. Without the limit
    // the same error would start cycle after cycle with no pause.
    EXPECT_EQ(Compte("/nimbal/documents/pull"), 4);
    EXPECT_EQ(ecoute.Compte(QStringLiteral("ESC-110")), 4);
    // Stopped here and not left to TearDown: the client's settings refer to attentes and its
    // registration to tetu, and both end with this function, before TearDown runs.
    client->Arrete();
}

// A favourites kind whose local favourites cannot be used: its blocking error.
class FavorisBloques : public synchro::GestionnaireDocumentsSynchronisables {
public:
    int DonneTypeNuvaris() const override { return 1; }
    bool EstSynchroActive() const override { return true; }
    void ActiveSynchronisation() override {}
    void DesactiveSynchronisation() override {}
    // Sets or clears the error that the base class keeps for the kind, so one object can play both
    // the blocked and the usable favourites.
    void Bloque(bool oui) { MetsErreur(oui ? std::optional<DErreur>(DErreur(kDomaineFavoris, 2)) : std::nullopt); }
};

TEST_F(CycleNuvaris, DesFavorisIncompatiblesArretentLeClientQuiRedemarreEnsuite)
{
    CrochetAlertes alertes;
    FavorisBloques favoris;
    // Set before the start, so the very first cycle meets it.
    favoris.Bloque(true);
    synchro::ReglagesClientNuvaris reglages;
    reglages.periode = [] { return 0.3; };
    client = std::make_unique<synchro::ClientNuvaris>(reglages);
    client->AjouteGestionnaire(&favoris, 1);
    client->AjouteGestionnaire(notes.get(), 2);
    client->ActiveGestionnairesEtDemarre();
    ASSERT_TRUE(QTest::qWaitFor([&] { return appli.ARecu(QStringLiteral("TraiteFavorisIncompatibles 2")); }, 20000));
    // No call to Arrete has been made: the client reaches the stopped state by itself, because of
    // the kind's error.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client->DonneEtat() == synchro::ClientNuvaris::kArrete; }, 20000));
    EXPECT_EQ(ecoute.Compte(QStringLiteral("[Synchro] Arrêt du ClientNuvaris")), 1);
    // The thread ended by itself, without its end code.
    EXPECT_EQ(ecoute.Compte(QStringLiteral("ESC-180")), 0);
    EXPECT_EQ(alertes.Alertes().size(), 1u);

    // Started again: the ended thread is joined first.
    favoris.Bloque(false);
    // The earlier run left a std::thread object whose function has returned. Assigning a new
    // thread to one that is still joinable ends the process, so the start has to join the old one
    // first.
    client->Demarre();
    int const fins = ecoute.Compte(QStringLiteral("ESC-170"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ecoute.Compte(QStringLiteral("ESC-170")) > fins; }, 20000));
    client->Arrete();
    // One ESC-180 in all: it comes from this asked-for stop, as the run that ended by itself
    // logged none. Stopping here also matters because favoris is a local that the client still
    // points to.
    EXPECT_EQ(ecoute.Compte(QStringLiteral("ESC-180")), 1);
}

TEST_F(CycleNuvaris, UnPullIllisiblePublieQuandMemeSaFinEtNeSeRapporteQuUneFois)
{
    CompteNotifications pulls(u"PullCompletay");
    Demarre();
    Pause();
    serveurs_test::Reponse illisible;
    illisible.corps = "pas du JSON";
    QString const trace = QStringLiteral("[Synchro] Erreur: la réponse reçue ne peut être désérialisée au format Json");
    for (int i = 0; i < 2; ++i) {
        int const avant = pulls.recues.load();
        nuage.ScripteUneFois("/nimbal/documents/pull", illisible);
        // The pass is followed up to the trace of the unreadable answer and not to ESC-170, as the
        // pull of that pass has failed.
        CycleJusquA(trace);
        // Those who wait for the end of a pull must hear of it even when its answer was useless,
        // or they would wait for ever.
        EXPECT_GT(pulls.recues.load(), avant);
    }
    EXPECT_EQ(ecoute.Compte(trace), 2);
    auto const rapports = [&] {
        int n = 0;
        for (QByteArray const &r : nuage.Rapports())
            if (QString::fromUtf8(r).contains(QStringLiteral("(Pull) Erreur de désérialisation de la réponse")))
                ++n;
        return n;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return rapports() > 0; }, 20000));
    // Two unreadable answers give two traces but a single report to the service: the journal keeps
    // each event, while the report is sent once for the same error.
    EXPECT_EQ(rapports(), 1);
}

// ---------------------------------------------------------------------------
// The program's own client, without an account

TEST(ProgrammeSansCompte, LeClientExisteEtResteArrete)
{
    // No fixture here: this is the client the application object itself creates. The folders are
    // declared first, so they are destroyed last, after the application and the listener.
    DossiersSynchro dossiers;
    AppliEnregistreuse appli;
    Ecoute ecoute;
    appli.InitialiseClientNuvaris();
    synchro::ClientNuvaris *client = appli.DonneClientNuvaris();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(synchro::DonneClientNuvaris(), client);
    appli.DemarreClientNuvaris();
    EXPECT_EQ(client->DonneEtat(), synchro::ClientNuvaris::kArrete);
    int rappels = 0;
    appli.RecupereDonneesNuvaris([&] { ++rappels; });
    // Without an account there is nothing to fetch, yet the callback must still come, and at once:
    // the caller may be waiting for it before going on.
    EXPECT_EQ(rappels, 1);
    // Activation and deactivation reach the client and start nothing.
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    ASSERT_NE(application, nullptr);
    // The signals are emitted by hand, as a test has no window to activate. They take the same
    // path as a real change of focus and must not wake a client that has no account.
    emit application->applicationStateChanged(Qt::ApplicationInactive);
    emit application->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(client->DonneEtat(), synchro::ClientNuvaris::kArrete);
    // The prefix covers the codes from ESC-100 to ESC-180 used in these tests, so neither a start
    // nor a cycle, a resumption nor an end may have been logged.
    EXPECT_EQ(ecoute.Compte(QStringLiteral("ESC-1")), 0);
    appli.TermineClientNuvaris();
    // Both ways to reach the client must give null after the end. A pointer still published would
    // lead to a destroyed object.
    EXPECT_EQ(appli.DonneClientNuvaris(), nullptr);
    EXPECT_EQ(synchro::DonneClientNuvaris(), nullptr);
}

// ---- Sharing: the publication options and the flags they give ----

class PartageNuvaris : public CycleNuvaris {
protected:
    // A note sent once, so that it has its identifier.
    QString NotePubliee()
    {
        // Starts the client, so a test calls this once, at its beginning. The function returns a
        // value, where ASSERT macros cannot be used, so a failed push shows as an empty text that
        // the caller checks.
        Demarre();
        Pause();
        notes->Ecris(QStringLiteral("courses"), QStringLiteral("pain\n"));
        UnCycle();
        return Nuage().empty() ? QString() : Nuage()[0].guid;
    }
    // Looks the note up at each call but returns a reference to its record, so it suits tests in
    // which the record stays. Where the record is to vanish, the lookup by identifier used in the
    // transfer test is needed.
    synchro::Metadonnees const &Enregistrement() const
    {
        return *notes->Note(QStringLiteral("courses"))->DonneMetadonnees();
    }
    // The callback's error, once it has come (on the main queue).
    std::optional<std::optional<DErreur>> Attends(std::function<void(synchro::ClientNuvaris::RappelPartage)> appel)
    {
        // The outer optional says whether the callback came, the inner one whether it brought an
        // error. The slot is shared with the callback, so one that comes after the time-out still
        // writes to memory that exists.
        auto recu = std::make_shared<std::optional<std::optional<DErreur>>>();
        appel([recu](std::optional<DErreur> const &e) { *recu = e; });
        if (!QTest::qWaitFor([&] { return recu->has_value(); }, 20000))
            return std::nullopt;
        return *recu;
    }
    std::optional<std::vector<InfosGroupe>> Groupes(QString const &id, std::optional<DErreur> *erreur = nullptr)
    {
        bool fini = false;
        std::optional<std::vector<InfosGroupe>> groupes;
        client->RecupereGroupesEtOptionsPublicationPourDocument(
            UniChaine(id), [&](std::optional<std::vector<InfosGroupe>> const &g, std::optional<DErreur> const &e) {
                groupes = g;
                if (erreur != nullptr)
                    *erreur = e;
                fini = true;
            });
        EXPECT_TRUE(QTest::qWaitFor([&] { return fini; }, 20000));
        return groupes;
    }
};

TEST_F(PartageNuvaris, LesOptionsDonnentLesDrapeauxEtLArretLesEnleve)
{
    QString const guid = NotePubliee();
    ASSERT_FALSE(guid.isEmpty());
    // The imposed flag follows the first option in the list: free then imposed gives false,
    // imposed then free gives true. A document is shared as soon as it has an option or is public,
    // and neither of the two means not shared.
    OptionsPublication const libre{UniChaine(u"g1"), false};
    OptionsPublication const imposee{UniChaine(u"g2"), true};
    struct Cas {
        char const *nom;
        std::vector<OptionsPublication> options;
        bool public_;
        bool partage;
        bool impose;
    };
    for (Cas const &c : {
             Cas{"public seulement", {}, true, true, false},
             Cas{"libre puis imposee", {libre, imposee}, false, true, false},
             Cas{"imposee d'abord", {imposee, libre}, false, true, true},
             Cas{"rien", {}, false, false, false},
         }) {
        SCOPED_TRACE(c.nom);
        auto const erreur = Attends([&](auto rappel) {
            client->ModifieOptionsPublication(UniChaine(guid), c.options, c.public_, rappel);
        });
        ASSERT_TRUE(erreur.has_value()) << "no callback";
        EXPECT_FALSE(erreur->has_value());
        EXPECT_EQ(Enregistrement().EstPartageay(), c.partage);
        EXPECT_EQ(Enregistrement().EstProprietaire(), c.partage);
        EXPECT_EQ(Enregistrement().EstImposay(), c.impose);
        EXPECT_EQ(Enregistrement().EstAbonnementPublic(), c.public_);
    }

    // Stopping the share: the four flags false.
    ASSERT_TRUE(Attends([&](auto rappel) { client->ModifieOptionsPublication(UniChaine(guid), {imposee}, true, rappel); }));
    ASSERT_TRUE(Enregistrement().EstImposay());
    auto const arret = Attends([&](auto rappel) { client->ArretePartageDocument(UniChaine(guid), rappel); });
    ASSERT_TRUE(arret.has_value());
    EXPECT_FALSE(arret->has_value());
    EXPECT_FALSE(Enregistrement().EstPartageay() || Enregistrement().EstProprietaire() ||
                 Enregistrement().EstImposay() || Enregistrement().EstAbonnementPublic());

    // An identifier no manager knows: the service is still asked, nothing
    // here changes.
    int const demandes = Compte("/nimbal/documents/partage");
    auto const inconnu = Attends([&](auto rappel) { client->ArretePartageDocument(UniChaine(u"inconnu"), rappel); });
    ASSERT_TRUE(inconnu.has_value());
    EXPECT_FALSE(inconnu->has_value());
    // The request goes out even though no local record has the identifier: the service decides,
    // and its success is passed on without an error.
    EXPECT_EQ(Compte("/nimbal/documents/partage"), demandes + 1);

    // The service refuses: its error, and the record as it was.
    serveurs_test::Reponse refus;
    refus.statut = 500;
    nuage.ScriptePartage("/nimbal/documents/partage", refus);
    auto const refusee = Attends([&](auto rappel) {
        client->ModifieOptionsPublication(UniChaine(guid), {imposee}, true, rappel);
    });
    ASSERT_TRUE(refusee.has_value());
    EXPECT_TRUE(refusee->has_value());
    // The flags are those left by the stop above. They are changed after the service has accepted
    // and not before, so a refusal leaves nothing to undo.
    EXPECT_FALSE(Enregistrement().EstPartageay() || Enregistrement().EstImposay());
}

TEST_F(PartageNuvaris, LesGroupesSontMarquesSelonLesOptionsDuDocument)
{
    QString const guid = NotePubliee();
    ASSERT_FALSE(guid.isEmpty());
    serveurs_test::Reponse groupes;
    groupes.corps = R"({"infosGroupes":{"listeGroupes":[{"idGroupe":"g1","nom":"Un"},{"idGroupe":"g2","nom":"Deux"},{"idGroupe":"g3","nom":"Trois"}]}})";
    nuage.ScriptePartage("/nimbal/groupes/groupesPartage", groupes);
    serveurs_test::Reponse options;
    // The options name g2 as imposed and g3 as free, and leave g1 out. The states checked below
    // follow from that: 0 for a group without an option, 1 for a free one, 2 for an imposed one.
    options.corps = R"({"groupes":[{"idGroupe":"g2","imposay":true},{"idGroupe":"g3","imposay":false}]})";
    nuage.ScriptePartage("/nimbal/documents/partage", options);

    std::optional<std::vector<InfosGroupe>> const marques = Groupes(guid);
    ASSERT_TRUE(marques.has_value());
    ASSERT_EQ(marques->size(), 3u);
    EXPECT_EQ((*marques)[0].etatPublication, 0);
    EXPECT_EQ((*marques)[1].etatPublication, 2);
    EXPECT_EQ((*marques)[2].etatPublication, 1);

    // An empty identifier: the groups as they came, and no options asked.
    int const demandes = Compte("/nimbal/documents/partage");
    std::optional<std::vector<InfosGroupe>> const bruts = Groupes(QString());
    ASSERT_TRUE(bruts.has_value());
    ASSERT_EQ(bruts->size(), 3u);
    for (InfosGroupe const &g : *bruts)
        EXPECT_EQ(g.etatPublication, 0);
    EXPECT_EQ(Compte("/nimbal/documents/partage"), demandes);

    // The options cannot be read: the groups unmarked, with that error.
    serveurs_test::Reponse illisible;
    illisible.corps = "pas du JSON";
    nuage.ScriptePartage("/nimbal/documents/partage", illisible);
    std::optional<DErreur> erreur;
    std::optional<std::vector<InfosGroupe>> const sansOptions = Groupes(guid, &erreur);
    // The groups are still given although the options failed, so callers get a list and an error
    // together and must not take the error to mean that there is no list.
    ASSERT_TRUE(sansOptions.has_value());
    for (InfosGroupe const &g : *sansOptions)
        EXPECT_EQ(g.etatPublication, 0);
    EXPECT_TRUE(erreur.has_value());

    // The plain list, posted to the main queue as well.
    bool fini = false;
    std::optional<std::vector<InfosGroupe>> liste;
    client->RecupereGroupes([&](std::optional<std::vector<InfosGroupe>> const &g, std::optional<DErreur> const &) {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        liste = g;
        fini = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fini; }, 20000));
    ASSERT_TRUE(liste.has_value());
    EXPECT_EQ(liste->size(), 3u);
}

TEST_F(PartageNuvaris, LaPublicationRemiseAUnEditeurNEstPlusALUtilisateur)
{
    QString const guid = NotePubliee();
    ASSERT_FALSE(guid.isEmpty());
    // Looks the record up by identifier at each use, because the last step removes it. It then
    // gives null, where a reference kept from before would no longer be valid.
    auto enregistrement = [&] { return synchro::GestionnaireMetadonnees::Instance().TrouveParGuid(UniChaine(guid)); };
    ASSERT_TRUE(Attends([&](auto rappel) { client->ModifieOptionsPublication(UniChaine(guid), {}, true, rappel); }));
    ASSERT_TRUE(enregistrement() && enregistrement()->EstProprietaire());

    // A recipient of 0 or below: refused here, the service never asked.
    int const demandes = Compte("/nimbal/documents/transfert");
    for (int const destinataire : {0, -3}) {
        auto const refus = Attends([&](auto rappel) {
            client->AttribuePublication(UniChaine(guid), destinataire, UniChaine(u"ed"), rappel);
        });
        ASSERT_TRUE(refus.has_value() && refus->has_value());
        EXPECT_EQ((*refus)->DonneCode(), synchro::ClientNuvaris::kErreurEditeurInconnu);
    }
    // The count has not moved, so the refusal came from the client itself. The record is untouched
    // too.
    EXPECT_EQ(Compte("/nimbal/documents/transfert"), demandes);
    EXPECT_TRUE(enregistrement()->EstProprietaire());

    // A new state: no longer owned, imposed as the answer says.
    serveurs_test::Reponse etat;
    etat.corps = R"({"nouvelEtatDoc":{"idGroupe":"g1","imposay":true}})";
    nuage.ScriptePartage("/nimbal/documents/transfert", etat);
    auto const remise = Attends([&](auto rappel) {
        client->AttribuePublication(UniChaine(guid), 7, UniChaine(u"ed"), rappel);
    });
    ASSERT_TRUE(remise.has_value());
    EXPECT_FALSE(remise->has_value());
    ASSERT_TRUE(enregistrement());
    EXPECT_FALSE(enregistrement()->EstProprietaire());
    EXPECT_TRUE(enregistrement()->EstImposay());

    // Handed over with no new state: the record goes.
    serveurs_test::Reponse vide;
    vide.corps = "{}";
    // An answer without "nouvelEtatDoc" means that the user has no more part in the document. The
    // record is removed, where the previous answer only changed its flags.
    nuage.ScriptePartage("/nimbal/documents/transfert", vide);
    ASSERT_TRUE(Attends([&](auto rappel) { client->AttribuePublication(UniChaine(guid), 7, UniChaine(u"ed"), rappel); }));
    EXPECT_FALSE(enregistrement());
}

TEST_F(PartageNuvaris, LesOrphelinsRecuperesReviennentChezLeurGestionnaire)
{
    ASSERT_FALSE(NotePubliee().isEmpty());
    serveurs_test::Reponse orphelins;
    // Three documents with one difference each: o1 is complete and of the kind the client manages,
    // o2 has no content, and o3 is of kind 16, for which no manager is registered. The
    // two-argument arg() fills both places in one pass, so text put in for %1 is not searched for
    // %2.
    orphelins.corps = QStringLiteral(R"({"documents":[)"
                                     R"({"guid":"o1","version":2,"nom":"vieille","type":2,"donnees":"%1",%2},)"
                                     R"({"guid":"o2","version":1,"nom":"sans contenu","type":2,%2},)"
                                     R"({"guid":"o3","version":1,"nom":"autre sorte","type":16,"donnees":"%1",%2}]})")
                          .arg(Base64(QStringLiteral("retrouvée\n")),
                               QStringLiteral(R"("estPartageay":false,"estProprietaire":true,"estImposay":false)"))
                          .toUtf8();
    nuage.ScriptePartage("/nimbal/documents/orphelins", orphelins);
    auto const recu = Attends([&](auto rappel) {
        client->RecupereDocumentsOrphelins({UniChaine(u"o1"), UniChaine(u"o2"), UniChaine(u"o3")}, rappel);
    });
    ASSERT_TRUE(recu.has_value());
    // Two of the three were left aside and the call still succeeds: one unusable document must not
    // keep the others from coming back.
    EXPECT_FALSE(recu->has_value());
    auto const contenus = notes->Contenus();
    EXPECT_EQ(contenus.count(QStringLiteral("vieille")), 1u);
    // The guard is there because at() throws on a missing key; the count above has already
    // reported that failure.
    if (contenus.count(QStringLiteral("vieille")) != 0)
        EXPECT_EQ(contenus.at(QStringLiteral("vieille")), QStringLiteral("retrouvée\n"));
    EXPECT_EQ(contenus.count(QStringLiteral("sans contenu")), 0u);
    EXPECT_EQ(contenus.count(QStringLiteral("autre sorte")), 0u);

    // The service refuses: its error, nothing added.
    serveurs_test::Reponse refus;
    refus.statut = 500;
    nuage.ScriptePartage("/nimbal/documents/orphelins", refus);
    std::size_t const avant = notes->Contenus().size();
    auto const refuse = Attends([&](auto rappel) { client->RecupereDocumentsOrphelins({UniChaine(u"o9")}, rappel); });
    ASSERT_TRUE(refuse.has_value());
    EXPECT_TRUE(refuse->has_value());
    EXPECT_EQ(notes->Contenus().size(), avant);
}

// ---- Publication of shared documents, between two cycles ----

class PublicationNuvaris : public PartageNuvaris {
protected:
    // Filled in on the publishing thread and read by the test. fini is written last and is atomic,
    // so once it reads true the other fields are complete. surFilPrincipal starts as true so that
    // the check for false cannot pass unless the callback has run.
    struct Resultat {
        std::atomic<bool> fini{false};
        bool publie = false;
        std::optional<DErreur> erreur;
        bool surFilPrincipal = true;
    };
    std::shared_ptr<Resultat> Publie(std::vector<std::shared_ptr<synchro::DocumentNuvaris>> documents)
    {
        // Held jointly by the test and the callback, so a callback that comes after a failed test
        // has ended still has somewhere to write.
        auto r = std::make_shared<Resultat>();
        QThread *principal = QCoreApplication::instance()->thread();
        client->PublieModificationsDocumentsPartages(std::move(documents),
                                                     [r, principal](bool publie, std::optional<DErreur> const &e) {
                                                         r->publie = publie;
                                                         r->erreur = e;
                                                         r->surFilPrincipal = QThread::currentThread() == principal;
                                                         r->fini = true;
                                                     });
        return r;
    }
    static bool AttendsPublication(std::shared_ptr<Resultat> const &r)
    {
        return QTest::qWaitFor([&] { return r->fini.load(); }, 20000);
    }
    // The last push's "documents", as the fake received them.
    QJsonArray DernierPush() const
    {
        // Each push overwrites the one before, which leaves the last. The result is empty both for
        // a push without documents and when there was no push, so tests also compare the number of
        // pushes.
        QJsonArray documents;
        for (serveurs_test::RequeteRecue const &r : nuage.Serveur().Requetes())
            if (r.chemin == "/nimbal/documents/push")
                documents = QJsonDocument::fromJson(r.corps).object().value(QStringLiteral("documents")).toArray();
        return documents;
    }
    // A note published, then shared, as the window leaves it.
    std::shared_ptr<NoteEssai> NotePartagee(QString const &nom, QString const &contenu)
    {
        notes->Ecris(nom, contenu);
        // The cycle must come first: the publication options are set by identifier, and the note
        // gets one from its first push.
        UnCycle();
        std::shared_ptr<NoteEssai> note = notes->NotePartagee(nom);
        if (note) {
            EXPECT_TRUE(Attends([&](auto rappel) {
                client->ModifieOptionsPublication(note->DonneMetadonnees()->DonneGuid(), {}, true, rappel);
            }));
        }
        return note;
    }
};

TEST_F(PublicationNuvaris, UneListeVideTireEtPousseSansRienEnvoyer)
{
    Demarre();
    Pause();
    int const pulls = Compte("/nimbal/documents/pull");
    int const pushs = Compte("/nimbal/documents/push");
    auto const r = Publie({});
    ASSERT_TRUE(AttendsPublication(r));
    EXPECT_TRUE(r->publie) << essai_nuage::Texte(r->erreur).toStdString();
    EXPECT_FALSE(r->erreur.has_value());
    EXPECT_FALSE(r->surFilPrincipal);
    EXPECT_EQ(Compte("/nimbal/documents/pull"), pulls + 1);
    // A publication pushes even with nothing to send, unlike a cycle, which leaves the push out.
    // The test therefore expects one more push, with an empty list.
    EXPECT_EQ(Compte("/nimbal/documents/push"), pushs + 1);
    EXPECT_TRUE(DernierPush().isEmpty());
}

TEST_F(PublicationNuvaris, UnDocumentPartageEstPublieMemeSansChangement)
{
    Demarre();
    Pause();
    std::shared_ptr<NoteEssai> note = NotePartagee(QStringLiteral("lexique"), QStringLiteral("un\n"));
    ASSERT_TRUE(note);
    ASSERT_TRUE(note->DonneMetadonnees()->EstPartageay());
    // The cycle leaves a shared document out of its push.
    notes->Ecris(QStringLiteral("lexique"), QStringLiteral("un\ndeux\n"));
    UnCycle();
    // The cloud still has "un\n" after a full cycle: changes to a shared document wait until the
    // user publishes them.
    ASSERT_EQ(Nuage().size(), 1u);
    EXPECT_EQ(Nuage()[0].donnees, Base64(QStringLiteral("un\n")));
    int const version = Nuage()[0].version;

    auto const r = Publie({note});
    ASSERT_TRUE(AttendsPublication(r));
    EXPECT_TRUE(r->publie) << essai_nuage::Texte(r->erreur).toStdString();
    ASSERT_EQ(Nuage().size(), 1u);
    EXPECT_EQ(Nuage()[0].donnees, Base64(QStringLiteral("un\ndeux\n")));
    // Publishing ends as a cycle's push does: the version goes up by one, the modified mark goes,
    // and the archive takes the published text.
    EXPECT_EQ(note->DonneMetadonnees()->DonneVersion(), version + 1);
    EXPECT_FALSE(note->DonneMetadonnees()->EstModifiay());
    EXPECT_EQ(Lis(QString(note->DonneCheminArchive())), QStringLiteral("un\ndeux\n"));

    // Unchanged since: sent again all the same.
    auto const encore = Publie({note});
    ASSERT_TRUE(AttendsPublication(encore));
    EXPECT_TRUE(encore->publie);
    // Nothing has changed since the last push, yet the document is in the list: publishing names
    // its documents outright and does not go by the modified mark.
    ASSERT_EQ(DernierPush().size(), 1);
    EXPECT_EQ(DernierPush()[0].toObject().value(QStringLiteral("guid")).toString(), Nuage()[0].guid);
}

// The Part calls back while the cycle lock is held: a caller publishing again
// from its callback would wait on itself for ever.
TEST_F(PublicationNuvaris, UnRappelPeutPublierDeNouveau)
{
    Demarre();
    Pause();
    std::shared_ptr<NoteEssai> note = NotePartagee(QStringLiteral("lexique"), QStringLiteral("un\n"));
    ASSERT_TRUE(note);
    auto second = std::make_shared<Resultat>();
    synchro::ClientNuvaris *c = client.get();
    client->PublieModificationsDocumentsPartages({note}, [c, note, second](bool, std::optional<DErreur> const &) {
        c->PublieModificationsDocumentsPartages({note}, [second](bool publie, std::optional<DErreur> const &e) {
            second->publie = publie;
            second->erreur = e;
            second->fini = true;
        });
    });
    // The second publication is started from within the first one's callback. It can finish only
    // if the first has let go of the cycle lock for it, so a hang shows here as a time-out.
    ASSERT_TRUE(AttendsPublication(second));
    EXPECT_TRUE(second->publie) << essai_nuage::Texte(second->erreur).toStdString();
}

TEST_F(PublicationNuvaris, UnDocumentPartageSupprimeEstOublieEtRienNEstPublie)
{
    Demarre();
    Pause();
    std::shared_ptr<NoteEssai> note = NotePartagee(QStringLiteral("lexique"), QStringLiteral("un\n"));
    ASSERT_TRUE(note);
    UniChaine const guid = note->DonneMetadonnees()->DonneGuid();
    // The note object stays alive through the shared pointer, while its record is marked deleted.
    // That is the state in which a window may still hold a document removed elsewhere.
    notes->Supprime(QStringLiteral("lexique"));
    ASSERT_TRUE(note->DonneMetadonnees()->EstSupprimay());
    int const pushs = Compte("/nimbal/documents/push");
    auto const r = Publie({note});
    ASSERT_TRUE(AttendsPublication(r));
    // Nothing was sent: saying "published" would be false.
    EXPECT_FALSE(r->publie);
    ASSERT_TRUE(r->erreur.has_value());
    EXPECT_TRUE(r->erreur->EstDuDomaine(kDomaineClientNuvaris));
    EXPECT_EQ(r->erreur->DonneCode(), synchro::ClientNuvaris::kErreurRienAPublier);
    EXPECT_EQ(Compte("/nimbal/documents/push"), pushs);
    // The publication also finishes the deletion on this side: the manager no longer finds the
    // document by its identifier.
    EXPECT_EQ(notes->TrouveDocumentNuvaris(guid), nullptr);
}

// A time-out of an earlier cycle left the shared flag set: the Part's blocks
// then do nothing, and a push of nothing is reported as published.
TEST_F(PublicationNuvaris, UnDelaiAncienNeVidePasLaPublication)
{
    Demarre();
    Pause();
    std::shared_ptr<NoteEssai> note = NotePartagee(QStringLiteral("lexique"), QStringLiteral("un\n"));
    ASSERT_TRUE(note);
    notes->Ecris(QStringLiteral("lexique"), QStringLiteral("un\ntrois\n"));
    // The flag is global to the process and is set by hand to play the part of the earlier
    // time-out. It is cleared again after the publication so that later tests start without it.
    synchro::DelaiFilPrincipalAtteint = true;
    auto const r = Publie({note});
    ASSERT_TRUE(AttendsPublication(r));
    synchro::DelaiFilPrincipalAtteint = false;
    EXPECT_TRUE(r->publie) << essai_nuage::Texte(r->erreur).toStdString();
    // The content in the cloud is the real check. A push of nothing would also report success, and
    // only the text shows that the gathering block did its work.
    ASSERT_EQ(Nuage().size(), 1u);
    EXPECT_EQ(Nuage()[0].donnees, Base64(QStringLiteral("un\ntrois\n")));
}

TEST_F(PublicationNuvaris, UnFilPrincipalOccupeDonne1001EtGardeLesChangements)
{
    Demarre(300);
    Pause();
    std::shared_ptr<NoteEssai> note = NotePartagee(QStringLiteral("lexique"), QStringLiteral("un\n"));
    ASSERT_TRUE(note);
    notes->Ecris(QStringLiteral("lexique"), QStringLiteral("un\nquatre\n"));
    auto const r = Publie({note});
    // The main thread does not come to the gathering block in time.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    ASSERT_TRUE(AttendsPublication(r));
    EXPECT_FALSE(r->publie);
    ASSERT_TRUE(r->erreur.has_value());
    EXPECT_TRUE(r->erreur->EstDuDomaine(kDomaineClientNuvaris));
    EXPECT_EQ(r->erreur->DonneCode(), synchro::ClientNuvaris::kErreurDelaiFilPrincipal);
    EXPECT_EQ(Nuage()[0].donnees, Base64(QStringLiteral("un\n")));
    // The next publication, with the main thread free, sends it.
    auto const ensuite = Publie({note});
    // The same note is published again without being touched, which works only if the failed
    // attempt left its change in place.
    ASSERT_TRUE(AttendsPublication(ensuite));
    EXPECT_TRUE(ensuite->publie) << essai_nuage::Texte(ensuite->erreur).toStdString();
    EXPECT_EQ(Nuage()[0].donnees, Base64(QStringLiteral("un\nquatre\n")));
}

TEST_F(PublicationNuvaris, DesDoublonsDonnent304AvecLeurTable)
{
    Demarre();
    Pause();
    nuage.MarqueDoublon(QStringLiteral("double"));
    notes->Ecris(QStringLiteral("double"), QStringLiteral("x\n"));
    std::shared_ptr<NoteEssai> note = notes->NotePartagee(QStringLiteral("double"));
    ASSERT_TRUE(note);
    auto const r = Publie({note});
    ASSERT_TRUE(AttendsPublication(r));
    EXPECT_FALSE(r->publie);
    ASSERT_TRUE(r->erreur.has_value());
    EXPECT_TRUE(r->erreur->EstDuDomaine(kDomaineClientNuvaris));
    EXPECT_EQ(r->erreur->DonneCode(), 304);
    ASSERT_TRUE(r->erreur->DonneDetails().has_value());
    auto const d = r->erreur->DonneDetails()->find(eCleDoublons);
    ASSERT_NE(d, r->erreur->DonneDetails()->end());
    // The details hold a map here, where the service's own error carries a list under the same
    // key. The client has already resolved the duplicates, so its caller must ask the variant for
    // the map.
    auto const *table = std::get_if<std::map<UniChaine, UniChaine>>(&d->second);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->count(UniChaine(u"double")), 1u);
    // The change is kept for the next push.
    EXPECT_TRUE(note->DonneMetadonnees()->EstModifiay());
}

TEST_F(PublicationNuvaris, UnePublicationAttendLaFinDeLaPeriodeDUnCycleEchoue)
{
    // A period of 2 s, longer than the fixture's usual one, leaves time to see that the
    // publication is held back.
    synchro::ReglagesClientNuvaris reglages;
    reglages.periode = [] { return 2.0; };
    reglages.minimumReprise = 0.05;
    client = std::make_unique<synchro::ClientNuvaris>(reglages);
    client->AjouteGestionnaire(notes.get(), 2);
    serveurs_test::Reponse panne;
    panne.statut = 500;
    nuage.ScripteUneFois("/nimbal/documents/pull", panne);
    client->ActiveGestionnairesEtDemarre();
    // The failed cycle's pull, then its period's wait under the cycle lock.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Compte("/nimbal/documents/pull") >= 1; }, 20000));
    // Lets the failed cycle move on from its request to its wait. The publication is then checked
    // 900 ms later, about one second into the two-second period, so it must still be pending.
    QTest::qWait(100);
    auto const r = Publie({});
    QTest::qWait(900);
    EXPECT_FALSE(r->fini.load());
    ASSERT_TRUE(AttendsPublication(r));
    EXPECT_TRUE(r->publie) << essai_nuage::Texte(r->erreur).toStdString();
}

TEST_F(PublicationNuvaris, UnClientDetruitPendantUnePublicationLAttend)
{
    Demarre();
    Pause();
    serveurs_test::Reponse jamais;
    jamais.jamais = true;
    nuage.ScripteUneFois("/nimbal/documents/pull", jamais);
    int const pulls = Compte("/nimbal/documents/pull");
    auto const r = Publie({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Compte("/nimbal/documents/pull") > pulls; }, 20000));
    QElapsedTimer minuteur;
    minuteur.start();
    // Destroying the client has to cut the open request short and wait for the publishing thread,
    // which still uses the client. TearDown accepts that the client is gone.
    client.reset();
    EXPECT_LT(minuteur.elapsed(), 15000);
    // Read without running any events: the callback was called before the destructor returned, so
    // a publication's caller gets its answer even then.
    EXPECT_TRUE(r->fini.load());
}

// ---- Sharing on the fake's state: publish, stop, hand over, subscribe,
// recover ----

class PartageBoutEnBout : public PublicationNuvaris {
protected:
    // Gives the body of the last POST to a path. The method is checked because the publication
    // options are read at the same path as they are written. cible, if given, receives the
    // request's target with its query, which chemin does not include.
    QJsonObject DernierCorps(QByteArray const &chemin, QByteArray *cible = nullptr) const
    {
        QJsonObject corps;
        for (serveurs_test::RequeteRecue const &r : nuage.Serveur().Requetes())
            if (r.chemin == chemin && r.methode == "POST") {
                corps = QJsonDocument::fromJson(r.corps).object();
                if (cible != nullptr)
                    *cible = r.cible;
            }
        return corps;
    }
    // The arguments after the record are, in order: shared, owned, imposed, public.
    bool Drapeaux(synchro::Metadonnees const &m, bool partage, bool proprietaire, bool impose, bool public_)
    {
        return m.EstPartageay() == partage && m.EstProprietaire() == proprietaire && m.EstImposay() == impose &&
               m.EstAbonnementPublic() == public_;
    }
};

TEST_F(PartageBoutEnBout, PublierArreterSAbonner)
{
    nuage.AjouteGroupe(QStringLiteral("g1"), QStringLiteral("Rédaction"));
    nuage.AjouteGroupe(QStringLiteral("g2"), QStringLiteral("Relecture"));
    nuage.AjouteEditeur(77, QStringLiteral("redac"), QStringLiteral("Rédacteur en chef"), QStringLiteral("r@essai"));
    Demarre();
    Pause();

    // A new document shared: published, then its options.
    notes->Ecris(QStringLiteral("lexique"), QStringLiteral("alpha\n"));
    std::shared_ptr<NoteEssai> note = notes->NotePartagee(QStringLiteral("lexique"));
    ASSERT_TRUE(note);
    OptionsPublication const g1Impose{UniChaine(u"g1"), true};
    OptionsPublication const g2Libre{UniChaine(u"g2"), false};
    // Two requests in one call: the push, which gives the note its identifier, then the options,
    // which need that identifier.
    auto const partage = Attends([&](auto rappel) { client->PartageNouveauDocument(note, {g1Impose}, false, rappel); });
    ASSERT_TRUE(partage.has_value());
    ASSERT_FALSE(partage->has_value()) << essai_nuage::Texte(*partage).toStdString();
    ASSERT_EQ(Nuage().size(), 1u);
    QString const guid = Nuage()[0].guid;
    EXPECT_EQ(QString(note->DonneMetadonnees()->DonneGuid()), guid);
    EXPECT_EQ(Nuage()[0].donnees, Base64(QStringLiteral("alpha\n")));
    EXPECT_TRUE(Drapeaux(*note->DonneMetadonnees(), true, true, true, false));
    auto options = nuage.Options(guid);
    ASSERT_TRUE(options.has_value());
    ASSERT_EQ(options->groupes.size(), 1u);
    EXPECT_EQ(options->groupes[0], std::make_pair(QStringLiteral("g1"), true));
    // The whole body is compared, so a key added or left out fails the test as well as a wrong
    // value.
    EXPECT_EQ(DernierCorps("/nimbal/documents/partage"),
              QJsonObject({{QStringLiteral("idDocument"), guid},
                           {QStringLiteral("groupes"),
                            QJsonArray{QJsonObject{{QStringLiteral("idGroupe"), QStringLiteral("g1")},
                                                   {QStringLiteral("imposay"), true}}}},
                           {QStringLiteral("abonnementPublic"), false}}));

    // The groups, marked by the document's options.
    std::optional<std::vector<InfosGroupe>> const groupes = Groupes(guid);
    ASSERT_TRUE(groupes.has_value());
    ASSERT_EQ(groupes->size(), 2u);
    EXPECT_EQ((*groupes)[0].etatPublication, 2);
    EXPECT_EQ((*groupes)[1].etatPublication, 0);

    // Changed, then a group the organisation lacks: refused, nothing changes.
    ASSERT_TRUE(Attends([&](auto rappel) {
        client->ModifieOptionsPublication(UniChaine(guid), {g2Libre, g1Impose}, true, rappel);
    }));
    // Two options are set and g1 is imposed, but the free g2 comes first, so the imposed flag is
    // false. Public access was asked for in the same call.
    EXPECT_TRUE(Drapeaux(*note->DonneMetadonnees(), true, true, false, true));
    EXPECT_EQ(nuage.Options(guid)->groupes.size(), 2u);
    auto const inconnu = Attends([&](auto rappel) {
        client->ModifieOptionsPublication(UniChaine(guid), {OptionsPublication{UniChaine(u"g9"), true}}, false, rappel);
    });
    ASSERT_TRUE(inconnu.has_value() && inconnu->has_value());
    EXPECT_TRUE(Drapeaux(*note->DonneMetadonnees(), true, true, false, true));

    // Stopped: the four flags false, the service's options empty.
    ASSERT_TRUE(Attends([&](auto rappel) { client->ArretePartageDocument(UniChaine(guid), rappel); }));
    // The record and the service are both checked: the flags alone could be cleared without the
    // service having been told.
    EXPECT_TRUE(Drapeaux(*note->DonneMetadonnees(), false, false, false, false));
    EXPECT_TRUE(nuage.Options(guid)->groupes.empty());
    EXPECT_FALSE(nuage.Options(guid)->abonnementPublic);

    // Handed to an editor: the document is his, the record no longer owned.
    ASSERT_TRUE(Attends([&](auto rappel) { client->ModifieOptionsPublication(UniChaine(guid), {g1Impose}, false, rappel); }));
    auto const remise = Attends([&](auto rappel) {
        client->AttribuePublication(UniChaine(guid), 77, UniChaine(u"redac"), rappel);
    });
    ASSERT_TRUE(remise.has_value());
    EXPECT_FALSE(remise->has_value()) << essai_nuage::Texte(*remise).toStdString();
    EXPECT_EQ(nuage.Proprietaire(guid), QStringLiteral("redac"));
    EXPECT_FALSE(note->DonneMetadonnees()->EstProprietaire());
    EXPECT_TRUE(note->DonneMetadonnees()->EstImposay());
    QJsonObject const transfert = DernierCorps("/nimbal/documents/transfert");
    EXPECT_EQ(transfert.value(QStringLiteral("idDocument")).toString(), guid);
    EXPECT_EQ(transfert.value(QStringLiteral("idDestinataire")).toInt(), 77);
    EXPECT_EQ(transfert.value(QStringLiteral("nomUtilisateur")).toString(), QStringLiteral("redac"));
    // An editor the service does not know: its error.
    auto const personne = Attends([&](auto rappel) {
        client->AttribuePublication(UniChaine(guid), 78, UniChaine(u"x"), rappel);
    });
    ASSERT_TRUE(personne.has_value() && personne->has_value());

    // Another account's public document: subscribed, it comes in.
    QString const public_ = nuage.AjouteDocumentPublic(QStringLiteral("bruno"), QStringLiteral("glossaire"), 2,
                                                       Base64(QStringLiteral("terme\n")), QStringLiteral("Termes"));
    auto const abonne = Attends([&](auto rappel) {
        // The boolean of each pair says whether the subscription ends: false subscribes here, true
        // ends it further down.
        client->AbonnerDocumentsAbonnementPublic(2, {{UniChaine(public_), false}}, rappel);
    });
    ASSERT_TRUE(abonne.has_value());
    EXPECT_FALSE(abonne->has_value()) << essai_nuage::Texte(*abonne).toStdString();
    EXPECT_EQ(notes->Contenus()[QStringLiteral("glossaire")], QStringLiteral("terme\n"));
    ASSERT_NE(notes->TrouveDocumentNuvaris(UniChaine(public_)), nullptr);
    // A subscribed document is shared and public but not owned. The flags tell a subscriber from
    // the publisher, whose own public document is owned.
    EXPECT_TRUE(Drapeaux(*notes->TrouveDocumentNuvaris(UniChaine(public_))->DonneMetadonnees(), true, false, false, true));
    EXPECT_EQ(nuage.Abonnements(QStringLiteral("anne")).count(public_), 1u);
    QByteArray cible;
    QJsonObject const corps = DernierCorps("/nimbal/documents/abonnementPublic", &cible);
    EXPECT_TRUE(cible.endsWith("?types=2")) << cible.toStdString();
    EXPECT_EQ(corps, QJsonObject({{QStringLiteral("listeAbonnements"),
                                   QJsonArray{QJsonObject{{QStringLiteral("idDocument"), public_},
                                                          {QStringLiteral("estSupprimay"), false}}}}}));
    // Ended: the document, its record and its information entry go.
    DonneInformationsDocuments().MetsInformations(nbk::ChaineN(u"glossaire"), InformationsDocument(UniChaine(public_), {}));
    ASSERT_TRUE(Attends([&](auto rappel) {
        client->AbonnerDocumentsAbonnementPublic(2, {{UniChaine(public_), true}}, rappel);
    }));
    EXPECT_EQ(notes->Contenus().count(QStringLiteral("glossaire")), 0u);
    EXPECT_EQ(notes->TrouveDocumentNuvaris(UniChaine(public_)), nullptr);
    EXPECT_FALSE(synchro::GestionnaireMetadonnees::Instance().TrouveParGuid(UniChaine(public_)));
    EXPECT_FALSE(DonneInformationsDocuments().DonneInformations(nbk::ChaineN(u"glossaire")).has_value());
    EXPECT_EQ(nuage.Abonnements(QStringLiteral("anne")).count(public_), 0u);

    // An orphan recovered: it comes in, and is the account's now.
    QString const orphelin = nuage.AjouteOrphelin(QStringLiteral("ancien"), 2, Base64(QStringLiteral("vieux\n")));
    auto const recupere = Attends([&](auto rappel) { client->RecupereDocumentsOrphelins({UniChaine(orphelin)}, rappel); });
    ASSERT_TRUE(recupere.has_value());
    EXPECT_FALSE(recupere->has_value());
    EXPECT_EQ(notes->Contenus()[QStringLiteral("ancien")], QStringLiteral("vieux\n"));
    EXPECT_EQ(nuage.Proprietaire(orphelin), QStringLiteral("anne"));
    EXPECT_EQ(DernierCorps("/nimbal/documents/orphelins"),
              QJsonObject({{QStringLiteral("listeDocuments"), QJsonArray{orphelin}}}));

    // A new shared document whose name the service refuses as a duplicate.
    nuage.MarqueDoublon(QStringLiteral("double"));
    notes->Ecris(QStringLiteral("double"), QStringLiteral("x\n"));
    auto const doublon = Attends([&](auto rappel) {
        client->PartageNouveauDocument(notes->NotePartagee(QStringLiteral("double")), {g1Impose}, false, rappel);
    });
    ASSERT_TRUE(doublon.has_value() && doublon->has_value());
    EXPECT_TRUE((*doublon)->EstDuDomaine(kDomaineClientNuvaris));
    EXPECT_EQ((*doublon)->DonneCode(), 304);
    // The push was refused, so the options step must not have marked the note as shared: nothing
    // is on the service for others to read.
    EXPECT_FALSE(notes->Note(QStringLiteral("double"))->DonneMetadonnees()->EstPartageay());
}

TEST_F(PartageBoutEnBout, DesEntreesDuServiceHorsNormes)
{
    Demarre();
    Pause();
    // 10,000 public documents: listed; a few hundred subscribed at once (the
    // test kind writes its metadata file at each new note, so more would only
    // time the kind).
    std::vector<std::pair<UniChaine, bool>> tous;
    for (int i = 0; i < 10000; ++i) {
        QString const guid = nuage.AjouteDocumentPublic(QStringLiteral("bruno"), QStringLiteral("pub%1").arg(i), 2,
                                                        Base64(QStringLiteral("m%1\n").arg(i)));
        // All the documents are listed but the first 300 alone are kept for the subscription.
        if (i < 300)
            tous.emplace_back(UniChaine(guid), false);
    }
    essai_nuage::Attente<std::vector<InfosDocumentsEnAbonnementLibre>> liste;
    ServiceNuvaris::RecupereListeDocumentsAbonnementPublic(6, liste.Rappel());
    ASSERT_TRUE(liste.Attends());
    ASSERT_TRUE(liste.valeur.has_value());
    EXPECT_EQ(liste.valeur->size(), 10000u);
    auto const abonne = Attends([&](auto rappel) { client->AbonnerDocumentsAbonnementPublic(2, tous, rappel); });
    ASSERT_TRUE(abonne.has_value());
    EXPECT_FALSE(abonne->has_value());
    EXPECT_EQ(notes->Contenus().size(), 300u);

    // An orphan whose name no file may take: left aside, nothing written
    // outside the folder.
    QString const dangereux = nuage.AjouteOrphelin(QStringLiteral("../hors"), 2, Base64(QStringLiteral("x\n")));
    auto const recupere = Attends([&](auto rappel) { client->RecupereDocumentsOrphelins({UniChaine(dangereux)}, rappel); });
    ASSERT_TRUE(recupere.has_value());
    EXPECT_FALSE(recupere->has_value());
    // The path checked is where the file would have landed: the folder above the notes folder,
    // with the kind's extension.
    EXPECT_FALSE(QFileInfo::exists(QDir(notes->Dossier()).filePath(QStringLiteral("../hors.txt"))));

    // Identifiers no manager knows, ended or not: nothing here changes.
    std::size_t const avant = notes->Contenus().size();
    ASSERT_TRUE(Attends([&](auto rappel) {
        // Both directions at once: ending a subscription that does not exist here, and starting
        // one to a document that the service does not have. Neither may add or remove a note.
        client->AbonnerDocumentsAbonnementPublic(2, {{UniChaine(u"inconnu"), true}, {UniChaine(u"autre"), false}}, rappel);
    }));
    EXPECT_EQ(notes->Contenus().size(), avant);
}

} // namespace
