// The token store: the five credentials in the secret store (an in-memory one,
// and once the desktop's real secret service), their organisation twins, the
// validity flags with the refresh they post, and what reaches the journal.

#include <functional>
#include <memory>

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/tests/online-account/JournalCompte.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libcorekit/platform/Identifiants.h"

namespace {

using Store = GestionnaireJetonAuthentification;

// One credential: its operations and its two entries.
struct Article {
    // Shown through SCOPED_TRACE, so a failure inside the loops over Articles() names the
    // credential it concerns.
    char const *nom;
    // The operations take the store as a parameter and keep no reference to one, so a test can
    // save through one store and read through another. In the result, nullopt is an absent entry
    // and an empty text is a value that was saved empty.
    std::function<std::optional<UniChaine>(Store &)> lis;
    std::function<bool(Store &, UniChaine const &)> sauve;
    std::function<void(Store &)> supprime;
    // Which of the two entries an operation reaches depends on the organisation mode the
    // application has at the time of the access, not when the store was created.
    QString simple;
    QString organisation;
};

// Builds the full entry name: Entree("jetonCompte") gives
// "preferences/synchronisation/jetonCompte", the same text the journal lines print after the
// operation.
QString Entree(char const *nom) { return QStringLiteral("preferences/synchronisation/") + QLatin1StringView(nom); }

// The order and the number of articles matter to the tests: SauvegardeRefusee expects five journal
// lines, one per article, and looks for the account token in the first.
std::vector<Article> const &Articles()
{
    // Built once, at the first call, then shared by reference. The lambdas capture nothing, so the
    // table stays usable whatever stores the cases create and destroy.
    static std::vector<Article> const articles{
        {"account token", [](Store &m) { return m.DonneJetonCompte(); },
         [](Store &m, UniChaine const &t) { return m.SauveJetonCompte(t); }, [](Store &m) { m.SupprimeJetonCompte(); },
         Entree("jetonCompte"), Entree("jetonCompteOrganisation")},
        {"cloud token", [](Store &m) { return m.DonneJetonNuvaris(); },
         [](Store &m, UniChaine const &t) { return m.SauveJetonNuvaris(t); },
         [](Store &m) { m.SupprimeJetonNuvaris(); }, Entree("jetonNuage"), Entree("jetonNuageOrganisation")},
        {"session information", [](Store &m) { return m.DonneInfosSession(); },
         [](Store &m, UniChaine const &t) { return m.SauveInfosSession(t); },
         [](Store &m) { m.SupprimeInfosSession(); }, Entree("infosSession"), Entree("infosSessionOrganisation")},
        {"rephrasing token", [](Store &m) { return m.DonneJetonReformulation(); },
         [](Store &m, UniChaine const &t) { return m.SauveJetonReformulation(t); },
         [](Store &m) { m.SupprimeJetonReformulation(); }, Entree("reformulation"),
         Entree("reformulationOrganisation")},
        {"rephrasing session", [](Store &m) { return m.DonneSessionReformulation(); },
         [](Store &m, UniChaine const &t) { return m.SauveSessionReformulation(t); },
         [](Store &m) { m.SupprimeSessionReformulation(); }, Entree("sessionReformulation"),
         Entree("sessionReformulationOrganisation")},
    };
    return articles;
}

// A secret store that cannot be reached: every call fails.
class MagasinInjoignable : public MagasinIdentifiants {
public:
    // False means that the call itself failed; the two output parameters are left as they were.
    // The manager journals this as a reading problem, whereas an entry that is merely absent reads
    // as nullopt without a line.
    bool Lis(QString const &, QByteArray &, bool &) override { return false; }
    bool Ecris(QString const &, QByteArray const &, QString &raison) override
    {
        // This text ends up in parentheses at the end of the line for a failed save, which the
        // case MagasinInjoignable compares in full.
        raison = QStringLiteral("aucun service de secrets");
        return false;
    }
    // Here a removal fails and gives an error line, while removing an absent entry from the
    // in-memory store counts as a success.
    bool Efface(QString const &) override { return false; }
};

// Puts an in-memory secret store behind the managers a case creates, so that two managers see the
// same entries. GoogleTest builds a new fixture for each case, hence a new, empty store, but the
// validity marks have to be reset by hand.
class JetonsCompte : public ::testing::Test {
protected:
    void SetUp() override
    {
        MetsMagasinIdentifiants(magasin);
        auto const m = CreeGestionnaireJetonAuthentification();
        // Marks left by an earlier case would hide a missing write.
        m->MetsJetonNuvarisEstValide(false);
        // The marks are false in personal mode after this line. The organisation's marks are
        // entries of their own, so the same two calls are repeated in that mode before going back
        // to personal, the mode in which the cases begin.
        m->MetsJetonReformulationEstValide(false);
        appli.MetsTravaillePourOrganisation(true);
        m->MetsJetonNuvarisEstValide(false);
        m->MetsJetonReformulationEstValide(false);
        appli.MetsTravaillePourOrganisation(false);
        // Runs the refreshes that the resets above may have posted and empties the application's
        // journal, so that the first count in a case covers that case's own changes. The result is
        // of no use here.
        Rafraichissements();
    }
    void TearDown() override { MetsMagasinIdentifiants(nullptr); }

    // Gives the raw bytes kept under an entry, format byte included. An absent entry gives an
    // empty array, which differs from a saved empty text, since that one is the single byte 0x01.
    QByteArray Secret(QString const &cible) const
    {
        auto const i = magasin->Contenu().find(cible);
        return i == magasin->Contenu().end() ? QByteArray() : i->second;
    }

    // The refreshes the main queue ran since the last call.
    int Rafraichissements()
    {
        // The refresh is posted to the main queue rather than called on the spot, so the event
        // loop has to run before the journal is read. Without this wait the count would be taken
        // before the posted calls had run.
        QTest::qWait(30);
        int n = 0;
        for (QString const &l : appli.Journal())
            if (l.startsWith(QStringLiteral("MetsAJourFenDicoPersoSiOuverte"))) {
                ++n;
                // The prefix test above counts the call whatever its argument; this comparison
                // then requires the argument to be 31, so a refresh with another value fails even
                // where the count is right.
                EXPECT_EQ(l, QStringLiteral("MetsAJourFenDicoPersoSiOuverte 31"));
            }
        // Emptying the journal makes each count relative to the previous call. A test must
        // therefore call this after each step it wants to count apart from the next.
        appli.ViderJournal();
        return n;
    }

    AppliEnregistreuse appli;
    // The fixture keeps its own shared reference next to the one it installs, so a case can look
    // at the entries and make writes fail while the managers use the store.
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
};

TEST_F(JetonsCompte, ChaqueArticleDansLeMagasinDeSecrets)
{
    for (Article const &a : Articles()) {
        SCOPED_TRACE(a.nom);
        auto const m = CreeGestionnaireJetonAuthentification();
        // Never saved: absent, not empty.
        EXPECT_FALSE(a.lis(*m).has_value());
        // The text mixes a two-byte character, a three-byte one and signs that a URL encoding
        // would change, so that a wrong encoding on the way to the store shows in the bytes.
        EXPECT_TRUE(a.sauve(*m, UniChaine(u"valeur é ✓ +&=")));
        // Format byte 0x01, then plain UTF-8: é becomes c3 a9, ✓ becomes e2 9c 93, and "+&=" stays
        // as it is.
        EXPECT_EQ(Secret(a.simple), QByteArray("\x01valeur \xc3\xa9 \xe2\x9c\x93 +&="));
        // A new store reads what this one saved.
        EXPECT_EQ(a.lis(*CreeGestionnaireJetonAuthentification()), UniChaine(u"valeur é ✓ +&="));
        // An empty text is kept, and reads back present and empty.
        EXPECT_TRUE(a.sauve(*m, UniChaine()));
        // The format byte alone is what keeps a saved empty text apart from an entry that does not
        // exist.
        EXPECT_EQ(Secret(a.simple), QByteArray("\x01"));
        std::optional<UniChaine> const vide = a.lis(*m);
        ASSERT_TRUE(vide.has_value());
        EXPECT_TRUE(vide->EstVide());
        a.supprime(*m);
        EXPECT_FALSE(a.lis(*m).has_value());
        // Removing what is not there is harmless.
        a.supprime(*m);
        EXPECT_FALSE(a.lis(*m).has_value());
    }
    // Holds because each pass removed its own entry. It also shows that work in personal mode left
    // nothing under the organisation names.
    EXPECT_TRUE(magasin->Contenu().empty());
}

TEST_F(JetonsCompte, JumeauxOrganisation)
{
    for (Article const &a : Articles()) {
        SCOPED_TRACE(a.nom);
        auto const m = CreeGestionnaireJetonAuthentification();
        EXPECT_TRUE(a.sauve(*m, UniChaine(u"perso")));
        // The same store, asked again at the next access.
        appli.MetsTravaillePourOrganisation(true);
        // The personal value exists at this point, so an absent value here proves that the
        // organisation mode does not fall back on the personal entry.
        EXPECT_FALSE(a.lis(*m).has_value());
        EXPECT_TRUE(a.sauve(*m, UniChaine(u"organisation")));
        EXPECT_EQ(Secret(a.organisation), QByteArray("\x01organisation"));
        EXPECT_EQ(a.lis(*m), UniChaine(u"organisation"));
        appli.MetsTravaillePourOrganisation(false);
        // The save made for the organisation has not overwritten the personal value.
        EXPECT_EQ(a.lis(*m), UniChaine(u"perso"));
        a.supprime(*m);
        // Removing in personal mode leaves the twin alone; the organisation's entry goes with the
        // second removal, made in its own mode.
        EXPECT_EQ(Secret(a.organisation), QByteArray("\x01organisation"));
        appli.MetsTravaillePourOrganisation(true);
        a.supprime(*m);
        // The next article must start in personal mode, or its first save would land in the
        // organisation's entry.
        appli.MetsTravaillePourOrganisation(false);
    }
    EXPECT_TRUE(magasin->Contenu().empty());
}

TEST_F(JetonsCompte, DrapeauxDeValidite)
{
    auto const m = CreeGestionnaireJetonAuthentification();
    EXPECT_FALSE(m->JetonNuvarisEstValide());
    EXPECT_FALSE(m->JetonReformulationEstValide());

    // Saving a service token marks it valid, removing it marks it not valid;
    // each change posts one refresh.
    EXPECT_TRUE(m->SauveJetonNuvaris(UniChaine(u"nuage")));
    // Read through a second manager: the mark is kept outside the object that set it.
    EXPECT_TRUE(CreeGestionnaireJetonAuthentification()->JetonNuvarisEstValide());
    EXPECT_FALSE(m->JetonReformulationEstValide());
    EXPECT_EQ(Rafraichissements(), 1);
    // Saving again changes nothing of the mark: no refresh.
    EXPECT_TRUE(m->SauveJetonNuvaris(UniChaine(u"nuage 2")));
    EXPECT_EQ(Rafraichissements(), 0);
    m->SupprimeJetonNuvaris();
    EXPECT_FALSE(m->JetonNuvarisEstValide());
    EXPECT_EQ(Rafraichissements(), 1);

    // The rephrasing mark posts a refresh only when it changes, whatever the
    // cloud mark holds.
    m->MetsJetonNuvarisEstValide(true);
    // False to true on the cloud mark, hence one refresh. It stays true for the steps below, which
    // show that the rephrasing mark neither depends on it nor changes it.
    EXPECT_EQ(Rafraichissements(), 1);
    // Already false, so nothing changes and no refresh is posted.
    m->MetsJetonReformulationEstValide(false);
    EXPECT_EQ(Rafraichissements(), 0);
    EXPECT_TRUE(m->SauveJetonReformulation(UniChaine(u"reformulation")));
    EXPECT_TRUE(m->JetonReformulationEstValide());
    EXPECT_EQ(Rafraichissements(), 1);
    m->SupprimeJetonReformulation();
    EXPECT_FALSE(m->JetonReformulationEstValide());
    EXPECT_TRUE(m->JetonNuvarisEstValide());
    EXPECT_EQ(Rafraichissements(), 1);

    // The organisation's marks are their own entries.
    appli.MetsTravaillePourOrganisation(true);
    EXPECT_FALSE(m->JetonNuvarisEstValide());
    m->MetsJetonReformulationEstValide(true);
    appli.MetsTravaillePourOrganisation(false);
    EXPECT_FALSE(m->JetonReformulationEstValide());
    // The one refresh comes from marking the organisation's rephrasing token; the two changes of
    // mode around it post none.
    EXPECT_EQ(Rafraichissements(), 1);
}

// A token the secret store refused is not marked valid, and the saver says so.
TEST_F(JetonsCompte, SauvegardeRefusee)
{
    JournalCompte journal;
    // Writes now fail in the store the fixture shares with the manager, so the saves below go
    // through the refusal path.
    magasin->MetsEchecEcriture(true);
    auto const m = CreeGestionnaireJetonAuthentification();
    for (Article const &a : Articles()) {
        SCOPED_TRACE(a.nom);
        EXPECT_FALSE(a.sauve(*m, UniChaine(u"secret-refuse-71c")));
        EXPECT_FALSE(a.lis(*m).has_value());
    }
    EXPECT_FALSE(m->JetonNuvarisEstValide());
    EXPECT_FALSE(m->JetonReformulationEstValide());
    // The marks were false and stayed false, so there was no change to announce.
    EXPECT_EQ(Rafraichissements(), 0);
    QStringList const lignes = journal.Lignes();
    ASSERT_EQ(lignes.size(), 5);
    // The line gives the entry and the length of the value, never the value: "secret-refuse-71c"
    // has 17 characters. The five lines are one per refused save; the reads in the loop add none.
    EXPECT_TRUE(lignes[0].contains(
        QStringLiteral("-Compte brenmar-Error]: Problème sauvegarde de jeton : preferences/synchronisation/jetonCompte --- 17")))
        << lignes[0].toStdString();
    for (QString const &l : lignes)
        EXPECT_FALSE(l.contains(QStringLiteral("secret-refuse")));
}

TEST_F(JetonsCompte, LignesDuJournal)
{
    JournalCompte journal;
    auto const m = CreeGestionnaireJetonAuthentification();
    EXPECT_TRUE(m->SauveJetonCompte(UniChaine(u"jeton-tres-secret-1d4")));
    m->SupprimeJetonCompte();
    m->SupprimeJetonCompte();
    QStringList const lignes = journal.Lignes();
    // One save and two removals. The save line ends in 21, the length of "jeton-tres-secret-1d4",
    // and the removal lines carry no length.
    ASSERT_EQ(lignes.size(), 3);
    EXPECT_TRUE(lignes[0].endsWith(
        QStringLiteral("-Compte brenmar-Debug]: Sauvegarde de jeton : preferences/synchronisation/jetonCompte --- 21")))
        << lignes[0].toStdString();
    // Removing an entry that does not exist succeeds.
    for (int i : {1, 2})
        EXPECT_TRUE(lignes[i].endsWith(
            QStringLiteral("-Compte brenmar-Debug]: Suppression de jeton : preferences/synchronisation/jetonCompte")))
            << lignes[i].toStdString();
    for (QString const &l : lignes)
        EXPECT_FALSE(l.contains(QStringLiteral("tres-secret")));
}

// Bytes the store did not write read as no value, journalled without them.
TEST_F(JetonsCompte, OctetsEndommages)
{
    // In the first case the literal is split before "abc" because those letters are hexadecimal
    // digits and would prolong the \xfe escape. The case that starts with a zero byte gives its
    // length, 6, since a QByteArray built from the pointer alone would stop at that byte.
    struct Cas {
        char const *nom;
        QByteArray octets;
        // No value stands for bytes that cannot be read. Plain UTF-8 without a format byte is
        // still accepted as it stands, as "ancien-jeton" shows.
        std::optional<UniChaine> attendu;
    } const cas[] = {
        {"not UTF-8 after the format byte", QByteArray("\x01\xff\xfe""abc"), std::nullopt},
        {"not UTF-8 without a format byte", QByteArray("abc\xc3"), std::nullopt},
        {"a surrogate encoded in UTF-8", QByteArray("\x01\xed\xa0\x80"), std::nullopt},
        {"an unknown format byte", QByteArray("\x02texte-inconnu"), std::nullopt},
        {"a zero byte first", QByteArray("\x00texte", 6), std::nullopt},
        {"nothing at all", QByteArray(), std::nullopt},
        {"the format byte alone", QByteArray("\x01"), UniChaine()},
        {"a token kept before the format byte", QByteArray("ancien-jeton"), UniChaine(u"ancien-jeton")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        JournalCompte journal;
        QString raison;
        // Written straight into the secret store, past the manager, to put the exact bytes in
        // place. Each pass replaces the entry of the previous one.
        ASSERT_TRUE(magasin->Ecris(Entree("jetonCompte"), c.octets, raison));
        EXPECT_EQ(CreeGestionnaireJetonAuthentification()->DonneJetonCompte(), c.attendu);
        QStringList const lignes = journal.Lignes();
        // Only bytes that are there and cannot be read deserve a line; an entry of zero bytes
        // reads as no value in silence. The number in the line counts the stored bytes, format
        // byte included: "\x02texte-inconnu" gives 14.
        if (!c.attendu.has_value() && !c.octets.isEmpty()) {
            ASSERT_EQ(lignes.size(), 1);
            EXPECT_TRUE(lignes[0].endsWith(QStringLiteral("Jeton illisible : preferences/synchronisation/jetonCompte --- ") +
                                           QString::number(c.octets.size())))
                << lignes[0].toStdString();
            EXPECT_FALSE(lignes[0].contains(QStringLiteral("texte")));
        } else {
            EXPECT_TRUE(lignes.isEmpty());
        }
    }
}

TEST_F(JetonsCompte, MagasinInjoignable)
{
    JournalCompte journal;
    // Replaces the store that SetUp installed, before the manager is created.
    MetsMagasinIdentifiants(std::make_shared<MagasinInjoignable>());
    auto const m = CreeGestionnaireJetonAuthentification();
    // The caller gets nullopt as for an absent entry; only the journal tells that the store could
    // not be reached.
    EXPECT_FALSE(m->DonneJetonCompte().has_value());
    EXPECT_FALSE(m->SauveJetonNuvaris(UniChaine(u"nuage-perdu")));
    EXPECT_FALSE(m->JetonNuvarisEstValide());
    m->SupprimeInfosSession();
    QStringList const lignes = journal.Lignes();
    // One line for the read, one for the save, one for the removal; asking for the mark adds none.
    // The save line ends in 11, the length of "nuage-perdu", followed by the store's reason.
    ASSERT_EQ(lignes.size(), 3);
    EXPECT_TRUE(lignes[0].endsWith(QStringLiteral("Error]: Problème lecture de jeton : preferences/synchronisation/jetonCompte")));
    EXPECT_TRUE(lignes[1].endsWith(QStringLiteral(
        "Error]: Problème sauvegarde de jeton : preferences/synchronisation/jetonNuage --- 11 (aucun service de secrets)")));
    EXPECT_TRUE(lignes[2].endsWith(
        QStringLiteral("Error]: Problème suppression de jeton : preferences/synchronisation/infosSession")));
}

// Signing out forgets the cloud sign-in, the rephrasing token and the account
// token, and nothing else.
TEST_F(JetonsCompte, SortieDuCompte)
{
    auto const m = CreeGestionnaireJetonAuthentification();
    EXPECT_TRUE(m->SauveJetonCompte(UniChaine(u"compte")));
    EXPECT_TRUE(m->SauveJetonNuvaris(UniChaine(u"nuage")));
    EXPECT_TRUE(m->SauveInfosSession(UniChaine(u"{}")));
    EXPECT_TRUE(m->SauveJetonReformulation(UniChaine(u"reformulation")));
    EXPECT_TRUE(m->SauveSessionReformulation(UniChaine(u"{}")));
    // Signing out goes through the application, not through m; m sees the result because the
    // entries and marks are not kept in the manager itself.
    appli.DeconnecteCompte();
    EXPECT_FALSE(m->DonneJetonCompte().has_value());
    EXPECT_FALSE(m->DonneJetonNuvaris().has_value());
    EXPECT_FALSE(m->DonneInfosSession().has_value());
    EXPECT_FALSE(m->DonneJetonReformulation().has_value());
    EXPECT_FALSE(m->JetonNuvarisEstValide());
    EXPECT_FALSE(m->JetonReformulationEstValide());
    // The rephrasing session is the rephrasing client's to forget.
    EXPECT_EQ(magasin->Contenu().size(), 1u);
    m->SupprimeSessionReformulation();
}

// The desktop's real secret service, in the private session the script starts.
TEST(Trousseau, JetonsDansLeServiceDeSecrets)
{
    // GTEST_SKIP leaves the test at once, so an ordinary run does not reach the desktop's secret
    // service.
    if (qEnvironmentVariable("QUORVEL_TEST_TROUSSEAU") != QLatin1String("1"))
        GTEST_SKIP() << "the secret service is tested by quorvel_compte_trousseau_test only";
    AppliEnregistreuse appli;
    MetsMagasinIdentifiants(std::make_shared<MagasinIdentifiantsTrousseau>(QStringLiteral("Quorvel Tests")));
    auto const m = CreeGestionnaireJetonAuthentification();
    // Expects to start with no entry, so what an interrupted run left behind would fail here.
    EXPECT_FALSE(m->DonneJetonCompte().has_value());
    EXPECT_TRUE(m->SauveJetonCompte(UniChaine(u"jeton é ✓")));
    EXPECT_TRUE(m->SauveInfosSession(UniChaine()));
    auto const lecteur = CreeGestionnaireJetonAuthentification();
    EXPECT_EQ(lecteur->DonneJetonCompte(), UniChaine(u"jeton é ✓"));
    EXPECT_EQ(lecteur->DonneInfosSession(), UniChaine());
    appli.MetsTravaillePourOrganisation(true);
    EXPECT_FALSE(lecteur->DonneJetonCompte().has_value());
    appli.MetsTravaillePourOrganisation(false);
    // The entries would outlive the process, so they are removed here. The checks above are
    // EXPECT_ ones, which do not leave the test on a failure, so these removals and the reset at
    // the end still run.
    lecteur->SupprimeJetonCompte();
    lecteur->SupprimeInfosSession();
    EXPECT_FALSE(m->DonneJetonCompte().has_value());
    EXPECT_FALSE(m->DonneInfosSession().has_value());
    MetsMagasinIdentifiants(nullptr);
}

} // namespace
