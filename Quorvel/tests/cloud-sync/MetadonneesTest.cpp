// The synchronisation metadata: the setters' rules and what reaches the
// observer, suspension, copies, and the manager's file: its layout and
// defaults, the merge over the old file, loading and its failures, damaged and
// truncated files that are kept aside rather than written over, and the
// manager released while documents still hold their records.

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/tests/soutien/JournalCategorie.h"

namespace {

using synchro::GestionnaireMetadonnees;
using synchro::Metadonnees;

// Counts its calls without ever resetting itself, so a test measures one action as the difference
// between two readings.
class Compteur : public synchro::IMetadonneesObserver {
public:
    void MetadonneesOntChange() override { ++appels; }
    int appels = 0;
};

// The fields go through the setters, so their rules apply here too: an empty guid or name, a type
// of 0 or a version of 0 leaves the field at its default. Record(u"", u"A", 2) therefore gives a
// record without a guid, at version 1.
std::shared_ptr<Metadonnees> Record(char16_t const *guid, char16_t const *nom, int type, int version = 1)
{
    auto m = std::make_shared<Metadonnees>();
    m->MetsGuid(UniChaine(guid));
    m->MetsNom(UniChaine(nom));
    m->MetsType(type);
    m->MetsVersion(version);
    return m;
}

// The rows run in order on one record, and each starts from the state left by those before it.
// "version smaller" expects 5 because "version 5" ran first, so moving or removing a row changes
// what the later ones prove.
TEST(Metadonnees, ReglesDesSetters)
{
    // Each row: a change, whether the observer hears of it, and the value after.
    Compteur observateur;
    // Declared after the observer, so destroyed before it: the record is given a plain pointer and
    // must not outlive what it points to.
    Metadonnees m;
    m.MetsObservateur(&observateur);
    struct Cas {
        char const *nom;
        std::function<void()> change;
        bool notifie;
        std::function<bool()> verifie;
    } const cas[] = {
        {"guid set", [&] { m.MetsGuid(UniChaine(u"g1")); }, true, [&] { return m.DonneGuid() == UniChaine(u"g1"); }},
        {"same guid", [&] { m.MetsGuid(UniChaine(u"g1")); }, false, [&] { return true; }},
        {"empty guid kept", [&] { m.MetsGuid(UniChaine()); }, false, [&] { return m.DonneGuid() == UniChaine(u"g1"); }},
        {"empty name ignored", [&] { m.MetsNom(UniChaine()); }, false, [&] { return m.DonneNom().EstVide(); }},
        {"version 5", [&] { m.MetsVersion(5); }, true, [&] { return m.DonneVersion() == 5; }},
        {"version smaller", [&] { m.MetsVersion(4); }, false, [&] { return m.DonneVersion() == 5; }},
        {"version equal", [&] { m.MetsVersion(5); }, false, [&] { return m.DonneVersion() == 5; }},
        {"version zero", [&] { m.MetsVersion(0); }, false, [&] { return m.DonneVersion() == 5; }},
        {"version negative", [&] { m.MetsVersion(-7); }, false, [&] { return m.DonneVersion() == 5; }},
        {"type 0 ignored", [&] { m.MetsType(0); }, false, [&] { return m.DonneType() == 0; }},
        {"type 2", [&] { m.MetsType(2); }, true, [&] { return m.DonneType() == 2; }},
        {"flag to its value", [&] { m.MetsEstModifiay(false); }, false, [&] { return !m.EstModifiay(); }},
        {"flag changed", [&] { m.MetsEstModifiay(true); }, true, [&] { return m.EstModifiay(); }},
        {"user name", [&] { m.MetsNomUtilisateur(UniChaine(u"u")); }, true,
         [&] { return m.DonneNomUtilisateur() == UniChaine(u"u"); }},
        {"user name emptied", [&] { m.MetsNomUtilisateur(UniChaine()); }, true,
         [&] { return m.DonneNomUtilisateur().EstVide(); }},
    };
    for (Cas const &c : cas) {
        // Read before the change, because the counter runs through the whole table.
        int const avant = observateur.appels;
        c.change();
        // The difference must be exactly 1 or 0, so a setter that told the observer twice would
        // fail as well.
        EXPECT_EQ(observateur.appels - avant, c.notifie ? 1 : 0) << c.nom;
        EXPECT_TRUE(c.verifie()) << c.nom;
    }
}

// One record goes through suspension, copying, the text form and the reset. The expected text
// further down depends on the values set here, among them version 3, type 4 and the shared flag.
TEST(Metadonnees, SuspensionCopieEtTexte)
{
    Compteur observateur;
    Metadonnees m;
    m.MetsObservateur(&observateur);
    m.SuspendsNotifications();
    m.MetsGuid(UniChaine(u"g"));
    m.MetsNom(UniChaine(u"n"));
    m.MetsType(4);
    m.MetsVersion(3);
    m.MetsEstPartageay(true);
    EXPECT_EQ(observateur.appels, 0);
    m.ReprendsNotifications();
    // The five changes made while suspended come out as a single call.
    EXPECT_EQ(observateur.appels, 1);
    // Resuming tells the observer even when nothing changed.
    m.SuspendsNotifications();
    m.ReprendsNotifications();
    EXPECT_EQ(observateur.appels, 2);

    // Suspended again just before the copy, so that the copy has a suspension it could wrongly
    // inherit.
    m.SuspendsNotifications();
    Metadonnees copie(m);
    // A copy takes the values but neither the observer nor the suspension. Otherwise a change to a
    // private copy would be announced as a change to the original.
    EXPECT_EQ(copie.DonneObservateur(), nullptr);
    EXPECT_FALSE(copie.NotificationsSuspendues());
    EXPECT_TRUE(copie == m);
    copie.MetsEstImposay(true);
    // One differing flag is enough to make two records unequal.
    EXPECT_FALSE(copie == m);
    m.ReprendsNotifications();

    // Flags are written as 0 or 1, and an empty user name still leaves its label and the space
    // after it. The copy's imposed flag does not show here, since the two records share nothing.
    EXPECT_EQ(QString(m.DonneTexte()),
              QStringLiteral("guid: g; nom: n; version: 3; type: 4; estModifiay: 0; estSupprimay: 0; estPartagay: 1; "
                             "estProprietaire: 0; estImposay: 0; estAbonnementPublic: 0; nomUtilisateur: "));
    int const avant = observateur.appels;
    // The modified flag is cleared and the deleted flag and user name are set first, so that every
    // value checked after the reset, the kept name aside, differs from the one before it.
    m.MetsEstModifiay(false);
    m.MetsEstSupprimay(true);
    m.MetsNomUtilisateur(UniChaine(u"x"));
    // Puts the counter back to its earlier reading, so that the calls made by the three setters
    // above do not count against the reset.
    observateur.appels = avant;
    m.Reinitialise(true);
    EXPECT_EQ(observateur.appels, avant);
    EXPECT_TRUE(m.DonneGuid().EstVide());
    EXPECT_EQ(m.DonneVersion(), 0);
    // The reset sets this flag while it clears the deleted one; the guid, version and user name
    // are emptied, and the name survives.
    EXPECT_TRUE(m.EstModifiay());
    EXPECT_FALSE(m.EstSupprimay());
    EXPECT_TRUE(m.DonneNomUtilisateur().EstVide());
    EXPECT_EQ(m.DonneNom(), UniChaine(u"n"));
}

// Gives each test its own folder and a new manager. The manager is a single shared instance, so
// records left by one test would otherwise be seen by the next.
class FichierMetadonnees : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The release can write the file, so it comes before the folder changes; in the other
        // order, old records could land in this test's folder.
        GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(UniChaine(dossier.path())));
        synchro_nuvaris_essais::OublieVerificationDossier();
    }
    void TearDown() override
    {
        // Done while the temporary folder still exists, since the member holding it is destroyed
        // after TearDown and a save made by the release needs somewhere to go.
        GestionnaireMetadonnees::LibereInstance();
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
        synchro_nuvaris_essais::OublieVerificationDossier();
    }
    QString Fichier() const { return dossier.filePath(QStringLiteral(".metadonnees_synchro")); }
    // A file that cannot be opened reads as empty bytes, the same as an empty file. Tests that
    // must tell the two apart ask QFile::exists.
    QByteArray Lis(QString const &chemin) const
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns void because ASSERT_TRUE needs it; a failed assertion leaves this helper but not the
    // test that called it. The file is closed on return, so its bytes are written out before the
    // manager reads them.
    void Ecris(QByteArray const &octets) const
    {
        QFile f(Fichier());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    }
    // A missing or unparsable file gives an empty array, which the size checks then report.
    QJsonArray Tableau() const { return QJsonDocument::fromJson(Lis(Fichier())).array(); }
    // Looked up at every use: after LibereInstance, the next call gives a new manager, and a
    // reference kept from before would dangle.
    GestionnaireMetadonnees &G() { return GestionnaireMetadonnees::Instance(); }
    // Control back to the event loop: the end of a block of work.
    static void FinDuBloc() { QCoreApplication::sendPostedEvents(); }

    // Removed with its content when the fixture is destroyed; GoogleTest builds a new fixture for
    // each test.
    QTemporaryDir dossier;
};

// The layout is checked on the raw bytes, because QJsonObject sorts its keys and would hide the
// order in which the file holds them.
TEST_F(FichierMetadonnees, DispositionEtDefauts)
{
    ASSERT_TRUE(G().ChargeSiNecessaire());
    auto dico = Record(u"g2", u"Mon dico é", 2, 3);
    dico->MetsEstPartageay(true);
    dico->MetsNomUtilisateur(UniChaine(u"anne"));
    G().AjouteMetadonnees(dico);
    G().AjouteMetadonnees(Record(u"g8", u"Jeu", 8, 0));
    ASSERT_TRUE(G().Sauvegarde());
    QByteArray const texte = Lis(Fichier());
    // 4 spaces, members in name order, non-ASCII as UTF-8, a final line end.
    EXPECT_TRUE(texte.endsWith("}\n]\n")) << texte.constData();
    EXPECT_TRUE(texte.contains("\n        \"estAbonnementPublic\": false,\n        \"estImposay\": false,"))
        << texte.constData();
    EXPECT_TRUE(texte.contains("\"nom\": \"Mon dico \xc3\xa9\""));
    QJsonArray const t = Tableau();
    ASSERT_EQ(t.size(), 2);
    // The record of type 8 writes these seven members. The shared record of type 2 writes twelve:
    // the same seven, the four sharing flags and the user name.
    QStringList cles8 = t[1].toObject().keys();
    EXPECT_EQ(cles8, (QStringList{"estModifiay", "estRenommay", "estSupprimay", "guid", "nom", "type", "version"}));
    EXPECT_EQ(t[0].toObject().keys().size(), 12);
    EXPECT_EQ(t[0].toObject().value("nomUtilisateur").toString(), QStringLiteral("anne"));

    // Missing members read as their defaults.
    Metadonnees const lu = GestionnaireMetadonnees::MetadonneesDepuisJson(nlohmann::json::object());
    // An empty object gives a record equal to a new one, so a member absent from a file is no
    // error.
    EXPECT_TRUE(lu == Metadonnees());
    // Round trip of a full record.
    Metadonnees const retour =
        GestionnaireMetadonnees::MetadonneesDepuisJson(GestionnaireMetadonnees::MetadonneesVersJson(*dico));
    EXPECT_TRUE(retour == *dico);
}

// Follows when the file appears: not on adding, not on a setter that changes nothing, then once
// for a block of changes.
TEST_F(FichierMetadonnees, UnChangementUneEcriture)
{
    ASSERT_TRUE(G().ChargeSiNecessaire());
    auto m = Record(u"g", u"n", 2);
    G().AjouteMetadonnees(m);
    // Adding does not write.
    EXPECT_FALSE(QFileInfo(Fichier()).size() > 0);
    // The flag already has this value, so the observer is not told and no save is planned.
    m->MetsEstModifiay(false);
    EXPECT_FALSE(QFileInfo(Fichier()).size() > 0);
    m->MetsEstModifiay(true);
    // Written once, at the end of the block.
    EXPECT_TRUE(G().SauvegardePrevue());
    // A further change before control returns to the event loop joins the save already planned.
    m->MetsNomUtilisateur(UniChaine(u"x"));
    FinDuBloc();
    EXPECT_FALSE(G().SauvegardePrevue());
    QByteArray const premier = Lis(Fichier());
    EXPECT_TRUE(premier.contains("\"estModifiay\": true"));
    // Five changes while suspended: one write, at the resumption.
    QFile::remove(Fichier());
    m->SuspendsNotifications();
    m->MetsVersion(9);
    m->MetsEstImposay(true);
    m->MetsEstProprietaire(true);
    m->MetsEstPartageay(true);
    m->MetsNomUtilisateur(UniChaine(u"u"));
    EXPECT_FALSE(QFile::exists(Fichier()));
    m->ReprendsNotifications();
    FinDuBloc();
    // The version set first while suspended is in the file, so the save takes the record as it
    // stands when the write happens.
    EXPECT_EQ(Tableau()[0].toObject().value("version").toInt(), 9);
}

// Two records clash when they share a guid, or when they share both name and type. "Nom" with type
// 2 and "Nom" with type 4 can therefore stand side by side.
TEST_F(FichierMetadonnees, AjoutEtRetrait)
{
    ASSERT_TRUE(G().ChargeSiNecessaire());
    auto dico = Record(u"g1", u"Nom", 2);
    auto liste = Record(u"g2", u"Nom", 4);
    G().AjouteMetadonnees(dico);
    G().AjouteMetadonnees(liste);
    // Same name and type with a new guid, or same guid: not added.
    G().AjouteMetadonnees(Record(u"g3", u"Nom", 2));
    G().AjouteMetadonnees(Record(u"g1", u"Autre", 8));
    ASSERT_EQ(G().DonneListe().size(), 2u);
    EXPECT_EQ(G().TrouveParGuid(UniChaine(u"g2")), liste);
    EXPECT_EQ(G().TrouveParNomEtType(UniChaine(u"Nom"), 2), dico);
    EXPECT_EQ(G().TrouveParNomEtType(UniChaine(u"Nom"), 8), nullptr);
    // Adding a record makes the manager its observer; later changes plan a save through that link.
    EXPECT_EQ(dico->DonneObservateur(), &G());
    // Removing the dictionary keeps the rule list of the same name.
    G().RetireMetadonnees(std::make_shared<Metadonnees>(*dico));
    // A copy was passed above, so the manager matched by value and not by pointer.
    ASSERT_EQ(G().DonneListe().size(), 1u);
    EXPECT_EQ(G().DonneListe()[0], liste);
    EXPECT_EQ(dico->DonneObservateur(), nullptr);
    // Read without going through the event loop first: a removal writes the file itself, while an
    // addition waits for a later save.
    EXPECT_EQ(Tableau().size(), 1);
}

// A held record is removed itself, even when an earlier one came to share
// its guid (the service gave one guid to two kinds) or its name; a record no
// longer held is looked for by its values.
TEST_F(FichierMetadonnees, RetirerUnRecordTenuRetireCeluiLa)
{
    ASSERT_TRUE(G().ChargeSiNecessaire());
    auto dico = Record(u"g1", u"Dico", 2);
    auto liste = Record(u"g2", u"Liste", 4);
    G().AjouteMetadonnees(dico);
    G().AjouteMetadonnees(liste);
    // Both records now carry g1 and the dictionary comes first, so a removal by guid alone would
    // take the wrong one.
    liste->MetsGuid(UniChaine(u"g1"));
    G().RetireMetadonnees(liste);
    ASSERT_EQ(G().DonneListe().size(), 1u);
    EXPECT_EQ(G().DonneListe()[0], dico);
    // Not held: its guid finds the dictionary's record.
    G().RetireMetadonnees(Record(u"g1", u"Autre", 8));
    EXPECT_TRUE(G().DonneListe().empty());
}

// The expected sizes follow each step: 1 while two duplicates are refused, 2, 3, then 4.
TEST_F(FichierMetadonnees, DoublonsSelonLesValeursCourantes)
{
    // Held records change after they were added: the duplicates are judged
    // by what they hold now, suspended or not.
    auto a = Record(u"", u"A", 2);
    G().AjouteMetadonnees(a);
    a->SuspendsNotifications();
    a->MetsGuid(UniChaine(u"ga"));
    a->MetsNom(UniChaine(u"A2"));
    G().AjouteMetadonnees(Record(u"ga", u"X", 8));
    // Refused for the new name with type 2. The empty guid plays no part, since records without
    // one may coexist.
    G().AjouteMetadonnees(Record(u"", u"A2", 2));
    EXPECT_EQ(G().DonneListe().size(), 1u);
    // Accepted, because the first record gave up the name "A" when it was renamed.
    G().AjouteMetadonnees(Record(u"", u"A", 2));
    EXPECT_EQ(G().DonneListe().size(), 2u);
    a->ReprendsNotifications();
    // Emptied by a reset, or given other values by an assignment.
    a->Reinitialise(true);
    // The reset emptied the first record's guid, which leaves "ga" free for this one.
    auto b = Record(u"ga", u"B", 4);
    G().AjouteMetadonnees(b);
    EXPECT_EQ(G().DonneListe().size(), 3u);
    *b = *Record(u"gb", u"B2", 4);
    // The assignment moved the held record from "ga" to "gb". So "ga" is accepted here and "gb" is
    // refused on the next line, and the size goes from 3 to 4.
    G().AjouteMetadonnees(Record(u"ga", u"C", 4));
    G().AjouteMetadonnees(Record(u"gb", u"D", 4));
    EXPECT_EQ(G().DonneListe().size(), 4u);
    // Removed, then the same values may come back.
    G().RetireMetadonnees(b);
    G().AjouteMetadonnees(Record(u"gb", u"B2", 4));
    // One removed and one added leave the size at 4.
    EXPECT_EQ(G().DonneListe().size(), 4u);
    EXPECT_EQ(G().TrouveParGuid(UniChaine(u"gb"))->DonneNom(), UniChaine(u"B2"));
    // The same record twice is held once.
    G().AjouteMetadonnees(G().DonneListe()[0]);
    EXPECT_EQ(G().DonneListe().size(), 4u);
}

// A save starts from the objects already in the file and lays the held records over them, but does
// not bring back a record that was removed.
TEST_F(FichierMetadonnees, FusionAvecLAncienFichier)
{
    Ecris(R"([{"guid":"g1","nom":"A","type":2,"version":4,"futur":{"x":[1,2]},"estRenommay":true},
              {"guid":"g2","nom":"B","type":8,"version":1},
              {"guid":"g3","nom":"Oublie","type":2,"version":1}])");
    ASSERT_TRUE(G().Charge());
    ASSERT_EQ(G().DonneListe().size(), 3u);
    EXPECT_EQ(G().TrouveParGuid(UniChaine(u"g1"))->DonneVersion(), 4);
    G().RetireMetadonnees(G().TrouveParGuid(UniChaine(u"g3")));
    G().TrouveParGuid(UniChaine(u"g1"))->MetsVersion(5);
    FinDuBloc();
    QJsonArray const t = Tableau();
    // Three in the file less the removed g3: the merge must tell a removed record from one it does
    // not know.
    ASSERT_EQ(t.size(), 2);
    QJsonObject const a = t[0].toObject();
    // Unknown members and the old "estRenommay" stay; the record's values win.
    EXPECT_EQ(a.value("futur").toObject().value("x").toArray().size(), 2);
    EXPECT_TRUE(a.value("estRenommay").toBool());
    EXPECT_EQ(a.value("version").toInt(), 5);
    EXPECT_EQ(t[1].toObject().value("guid").toString(), QStringLiteral("g2"));
}

// No load is asked for here, so the save itself has to take account of what the file holds.
TEST_F(FichierMetadonnees, AvantChargementRienNEstPerdu)
{
    // A document attached its record before the file was loaded: the file's
    // other documents survive the save.
    Ecris(R"([{"guid":"g1","nom":"A","type":2,"version":4},{"guid":"g2","nom":"B","type":8,"version":1}])");
    auto m = Record(u"g1", u"A", 2, 4);
    G().AjouteMetadonnees(m);
    m->MetsVersion(6);
    FinDuBloc();
    QJsonArray const t = Tableau();
    ASSERT_EQ(t.size(), 2);
    // The record's 6 replaces the file's 4, and the entry keeps its place at the head.
    EXPECT_EQ(t[0].toObject().value("version").toInt(), 6);
    EXPECT_EQ(t[1].toObject().value("guid").toString(), QStringLiteral("g2"));
}

// Each row gives a file's content, whether it loads and how many records are then held. A failure
// does not always leave the list empty: "element not an object" keeps the record read before the
// bad element. Duplicates do not fail the load; the second one is dropped.
TEST_F(FichierMetadonnees, FichiersAbsentsVidesEtEndommages)
{
    QByteArray const sain = R"([{"guid":"g1","nom":"A","type":2,"version":4},{"guid":"g2","nom":"B","type":8}])";
    struct Cas {
        char const *nom;
        QByteArray contenu; // empty: no file
        // Tells "missing" from "empty", which both have no content.
        bool ecrit;
        bool charge;
        size_t records; // held after loading
    } const cas[] = {
        {"missing", {}, false, true, 0},
        {"empty", {}, true, true, 0},
        {"sound", sain, true, true, 2},
        {"not an array", R"({"guid":"g1"})", true, false, 0},
        {"cut", sain.left(30), true, false, 0},
        {"element not an object", R"([{"guid":"g1","nom":"A","type":2},3])", true, false, 1},
        {"guid a number", R"([{"guid":5,"nom":"A","type":2}])", true, false, 0},
        {"version a text", R"([{"guid":"g","nom":"A","type":2,"version":"4"}])", true, false, 0},
        {"version beyond 32 bits", R"([{"guid":"g","nom":"A","type":2,"version":4294967296}])", true, false, 0},
        {"flag a number", R"([{"guid":"g","nom":"A","type":2,"estModifiay":1}])", true, false, 0},
        {"same guid twice", R"([{"guid":"g","nom":"A","type":2},{"guid":"g","nom":"B","type":2}])", true, true, 1},
        {"same name and type twice", R"([{"guid":"g","nom":"A","type":2},{"guid":"h","nom":"A","type":2}])", true,
         true, 1},
        {"duplicated member", R"([{"guid":"g","guid":"h","nom":"A","type":2}])", true, false, 0},
        {"invalid UTF-8", "[{\"guid\":\"\xff\",\"nom\":\"A\",\"type\":2}]", true, false, 0},
        {"too deep", QByteArray(600, '[') + QByteArray(600, ']'), true, false, 0},
    };
    // In "version beyond 32 bits", 4294967296 is 2 to the power 32 and would become 0 if cut to 32
    // bits, so it has to be refused rather than converted.
    for (Cas const &c : cas) {
        // Released before the files are removed, because the release can write one.
        GestionnaireMetadonnees::LibereInstance();
        QFile::remove(Fichier());
        // A copy kept aside by an earlier row would make the check for no ".bak" fail in a later
        // row that loads.
        QFile::remove(Fichier() + QStringLiteral(".bak"));
        if (c.ecrit)
            Ecris(c.contenu);
        EXPECT_EQ(G().Charge(), c.charge) << c.nom;
        EXPECT_EQ(G().EstCharge(), c.charge) << c.nom;
        EXPECT_EQ(G().DonneListe().size(), c.records) << c.nom;
        // The next save never writes over a file that did not load: it is
        // kept aside, whole.
        G().AjouteMetadonnees(Record(u"nouveau", u"N", 1));
        // The save succeeds even after a failed load, as the damaged file is moved out of the way
        // first.
        EXPECT_TRUE(G().Sauvegarde()) << c.nom;
        if (!c.charge)
            EXPECT_EQ(Lis(Fichier() + QStringLiteral(".bak")), c.contenu) << c.nom;
        else
            EXPECT_FALSE(QFile::exists(Fichier() + QStringLiteral(".bak"))) << c.nom;
        // The added record comes on top of those loaded: "sound" gives 2 + 1 = 3, "cut" gives 0 +
        // 1 = 1.
        EXPECT_EQ(static_cast<size_t>(Tableau().size()), c.records + 1) << c.nom;
    }
}

// No proper prefix of the array is complete JSON, since the closing bracket is its last byte. One
// cut also falls inside the two bytes of "É".
TEST_F(FichierMetadonnees, TronqueAChaqueOctet)
{
    QByteArray const sain =
        R"([{"guid":"g1","nom":"Éa","type":2,"version":4,"estPartageay":true},{"guid":"g2","nom":"B","type":8}])";
    // Starts at 1 because an empty file counts as a successful load.
    for (qsizetype n = 1; n < sain.size(); ++n) {
        GestionnaireMetadonnees::LibereInstance();
        Ecris(sain.left(n));
        EXPECT_FALSE(G().Charge()) << n;
    }
}

TEST_F(FichierMetadonnees, FichierTropGrand)
{
    {
        QFile f(Fichier());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Sets the length without writing the bytes, which read back as zeros; the file is closed
        // at the end of this block, before the manager opens it.
        ASSERT_TRUE(f.resize(100ll * 1024 * 1024));
    }
    JournalCategorie journal(QStringLiteral("Synchro"));
    EXPECT_FALSE(G().Charge());
    EXPECT_TRUE(journal.Contient(QStringLiteral("illisible")));
    EXPECT_TRUE(G().Sauvegarde());
    // The full size shows that the file was kept aside whole although it was not read.
    EXPECT_EQ(QFileInfo(Fichier() + QStringLiteral(".bak")).size(), 100ll * 1024 * 1024);
    QFile::remove(Fichier() + QStringLiteral(".bak"));
}

TEST_F(FichierMetadonnees, EchecDEcritureJournaliseGardeLAncien)
{
    // Root is not bound by the folder's mode, so the write would succeed and the test would prove
    // nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes through the folder's mode";
    ASSERT_TRUE(G().Charge());
    auto m = Record(u"g", u"n", 2);
    G().AjouteMetadonnees(m);
    ASSERT_TRUE(G().Sauvegarde());
    QByteArray const avant = Lis(Fichier());
    ::chmod(QFile::encodeName(dossier.path()).constData(), 0500);
    // With mode 0500 no entry can be created or renamed in the folder, though the old file itself
    // keeps its own mode. The mode is put back before the checks, so that the temporary folder can
    // be deleted even if one fails.
    JournalCategorie journal(QStringLiteral("Synchro"));
    m->MetsVersion(7);
    FinDuBloc();
    ::chmod(QFile::encodeName(dossier.path()).constData(), 0700);
    EXPECT_EQ(Lis(Fichier()), avant);
    EXPECT_TRUE(journal.Contient(QStringLiteral("Écriture impossible de ") + Fichier()));
}

TEST_F(FichierMetadonnees, SauvegardeEnAttenteALaLiberation)
{
    ASSERT_TRUE(G().Charge());
    auto m = Record(u"g", u"n", 2);
    G().AjouteMetadonnees(m);
    m->MetsVersion(4);
    ASSERT_TRUE(G().SauvegardePrevue());
    // The planned save is carried out here, without waiting for the event loop.
    GestionnaireMetadonnees::LibereInstance();
    EXPECT_EQ(Tableau()[0].toObject().value("version").toInt(), 4);
    // The queued save of the freed manager is dropped.
    FinDuBloc();
}

TEST_F(FichierMetadonnees, EcritureImpossibleJournalisee)
{
    // A folder where no one may create a file, root included.
    synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(UniChaine(u"/proc/self")));
    G().AjouteMetadonnees(Record(u"g", u"n", 2));
    JournalCategorie journal(QStringLiteral("Synchro"));
    // A direct save reports its failure to the caller as well as to the log.
    EXPECT_FALSE(G().Sauvegarde());
    EXPECT_TRUE(journal.Contient(QStringLiteral("Écriture impossible de /proc/self/.metadonnees_synchro")));
    GestionnaireMetadonnees::LibereInstance();
}

TEST_F(FichierMetadonnees, LibereInstanceDetacheLesRecords)
{
    ASSERT_TRUE(G().Charge());
    auto m = Record(u"g", u"n", 2);
    G().AjouteMetadonnees(m);
    GestionnaireMetadonnees::LibereInstance();
    // The release saved; the record a document still holds tells nobody.
    EXPECT_EQ(Tableau().size(), 1);
    // A pointer left in place would lead to the freed manager at the record's next change.
    EXPECT_EQ(m->DonneObservateur(), nullptr);
    m->MetsVersion(3);
    m->SuspendsNotifications();
    // Resuming notifies even without a change, so this call would reach a stale observer in any
    // case.
    m->ReprendsNotifications();
    FinDuBloc();
    // Still the version written at the release: the later change to 3 has nowhere to go.
    EXPECT_EQ(Tableau()[0].toObject().value("version").toInt(), 1);
}

} // namespace
