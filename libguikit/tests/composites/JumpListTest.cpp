/*
 * Tests how a list of actions becomes an application's jump list. The list filters its actions,
 * turns them into entries and sends them to a sink in a fixed order: begin, tasks, categories,
 * commit, or abandon when a step fails. A recording sink checks that protocol with no system
 * involved, and the desktop sink then writes a real entry file into a temporary directory, which
 * is read back and given to an external validator. The list is a single shared instance, so the
 * fixture empties it before a test and releases it afterwards.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "libcorekit/platform/EntreeDesktop.h"
#include "libguikit/composites/JumpList.h"

namespace {

// Records what an update sends; fails the call numbered `echecA` (0: none).
struct PuitsEnregistreur : PuitsJumpList {
    // The names of the calls in the order received, including the one made to fail.
    QStringList appels;
    // The entries received, group by group; the tasks are stored under a null name to tell them
    // from the named categories.
    std::vector<std::pair<QString, QList<EntreeJumpList>>> categories;
    int echecA = 0;
    int abandons = 0;
    int valides = 0;

    // The call is recorded before it is judged, so numbering starts at 1: with `echecA` = 2, the
    // first call succeeds and the second is refused. Since a size is never 0 here, 0 could not
    // match anyway, but the explicit test states the meaning.
    bool Reussit(QString const &appel)
    {
        appels << appel;
        return echecA == 0 || appels.size() != echecA;
    }
    bool Debute() override { return Reussit(QStringLiteral("debut")); }
    bool AjouteTaches(QList<EntreeJumpList> const &e) override
    {
        categories.emplace_back(QString(), e);
        return Reussit(QStringLiteral("taches"));
    }
    bool AjouteCategorie(QString const &nom, QList<EntreeJumpList> const &e) override
    {
        categories.emplace_back(nom, e);
        return Reussit(QStringLiteral("categorie ") + nom);
    }
    bool Valide() override
    {
        ++valides;
        return Reussit(QStringLiteral("valide"));
    }
    // Not recorded in `appels`, so that an abandon does not add to the number of calls the failure
    // test compares.
    void Abandonne() override { ++abandons; }
};

// The list reads an action's data as two strings, title then arguments, so a test that builds one
// by hand must keep this order. The parent owns the action.
QAction *Action(QObject *parent, QString const &titre, QString const &arguments)
{
    auto *a = new QAction(titre, parent);
    a->setData(QStringList{titre, arguments});
    return a;
}

// The actions belong to `proprietaire`, a member, which is destroyed after TearDown has run. The
// shared list is thus released while the actions it points to still exist.
class JumpListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        liste = JumpList::Instance(UniChemin(QStringLiteral("/opt/quorvel/App/bin/libguikit.so")),
                                   UniChemin(QStringLiteral("/opt/quorvel/App/bin/Quorvel")), nullptr);
        // Drops the contents without deleting the actions, which their parent will delete.
        liste->Vide(false);
    }
    void TearDown() override { JumpList::LibereInstance(); }
    JumpList *liste = nullptr;
    QObject proprietaire;
};

} // namespace

// Feeds in one action for each rule, then reads what reaches the sink. Disabled, incomplete and
// null actions are left out, a separator keeps its place with an empty title, and categories come
// sorted by name although B was added before A.
TEST_F(JumpListTest, ReglesDesEntrees)
{
    // The second call's paths are ignored: the same object comes back, and the entries below still
    // carry the first programme path.
    EXPECT_EQ(JumpList::Instance(UniChemin(QStringLiteral("/autre")), UniChemin(QStringLiteral("/x")), nullptr),
              liste);
    liste->AjouteElement(Action(&proprietaire, QStringLiteral("Sans barre"), QStringLiteral("abc /j")));
    liste->AjouteElement(Action(&proprietaire, QStringLiteral("Avec barre"), QStringLiteral("/abc")));
    liste->AjouteElement(Action(&proprietaire, QStringLiteral("Vide"), QString()));
    liste->AjouteSeparateur(nullptr);
    QAction *inactive = Action(&proprietaire, QStringLiteral("Inactive"), QStringLiteral("i"));
    inactive->setEnabled(false);
    liste->AjouteElement(inactive);
    QAction *cochee = Action(&proprietaire, QStringLiteral("Cochee"), QStringLiteral("c"));
    cochee->setCheckable(true);
    cochee->setChecked(true);
    liste->AjouteElement(cochee);
    // Its data holds a title but no arguments, one string instead of two, so it never becomes an
    // entry.
    auto *incomplete = new QAction(&proprietaire);
    incomplete->setData(QStringList{QStringLiteral("seul")});
    liste->AjouteElement(incomplete);
    liste->AjouteElement(static_cast<QAction *>(nullptr));
    liste->AjouteElement(UniChaine(u"B"), Action(&proprietaire, QStringLiteral("b"), QStringLiteral("b")));
    liste->AjouteElement(UniChaine(u"A"), Action(&proprietaire, QStringLiteral("a"), QStringLiteral("a")));

    PuitsEnregistreur puits;
    ASSERT_TRUE(liste->ActualiseMenu(puits));
    EXPECT_EQ(puits.appels, (QStringList{"debut", "taches", "categorie A", "categorie B", "valide"}));
    ASSERT_EQ(puits.categories.size(), 3u);
    QList<EntreeJumpList> const &taches = puits.categories[0].second;
    QStringList titres, arguments;
    for (EntreeJumpList const &e : taches) {
        titres << e.titre;
        arguments << e.arguments;
    }
    EXPECT_EQ(titres, (QStringList{"Sans barre", "Avec barre", "Vide", "", "Cochee"}));
    // Arguments get a leading slash when they have none: "abc /j" becomes "/abc /j" and "c"
    // becomes "/c". "/abc" is not doubled, and empty arguments stay empty.
    EXPECT_EQ(arguments, (QStringList{"/abc /j", "/abc", "", "", "/c"}));
    EXPECT_TRUE(taches[3].separateur);
    EXPECT_TRUE(taches[4].coche);
    EXPECT_FALSE(taches[0].coche);
    EXPECT_EQ(taches[0].programme, "/opt/quorvel/App/bin/Quorvel");
    // The working directory is the programme's path without its file name.
    EXPECT_EQ(taches[0].dossierTravail, "/opt/quorvel/App/bin");

    // Enabled again, the action comes back.
    inactive->setEnabled(true);
    PuitsEnregistreur encore;
    ASSERT_TRUE(liste->ActualiseMenu(encore));
    EXPECT_EQ(encore.categories[0].second.size(), 6);
}

// A refused step must stop the update there, with one abandon and no commit.
TEST_F(JumpListTest, EchecAbandonneLaMiseAJour)
{
    liste->AjouteElement(Action(&proprietaire, QStringLiteral("t"), QStringLiteral("t")));
    liste->AjouteElement(UniChaine(u"A"), Action(&proprietaire, QStringLiteral("a"), QStringLiteral("a")));
    // Failure 1 hits the begin, 2 the tasks and 3 category A. The number of recorded calls equals
    // the failing one, which shows that nothing was sent after it.
    for (int echec = 1; echec <= 3; ++echec) {
        SCOPED_TRACE(echec);
        PuitsEnregistreur puits;
        puits.echecA = echec;
        EXPECT_FALSE(liste->ActualiseMenu(puits));
        EXPECT_EQ(puits.valides, 0);
        EXPECT_EQ(puits.abandons, 1);
        EXPECT_EQ(puits.appels.size(), echec);
    }
    // Emptied: an empty list is committed, which removes the previous entries.
    liste->Vide(false);
    PuitsEnregistreur vide;
    EXPECT_TRUE(liste->ActualiseMenu(vide));
    // With nothing to send the tasks step is skipped, yet the commit still takes place.
    EXPECT_EQ(vide.appels, (QStringList{"debut", "valide"}));
    // Emptied with deletion: the actions go.
    QPointer<QAction> a = Action(&proprietaire, QStringLiteral("x"), QStringLiteral("x"));
    liste->AjouteElement(a);
    liste->AjouteElement(UniChaine(u"Z"), a);
    liste->Vide(true);
    EXPECT_TRUE(a.isNull());
}

// The real write: the program's desktop entry gets its actions, atomically, and
// passes the freedesktop validator.
TEST_F(JumpListTest, EntreeDesktopEcriteEtValidee)
{
    QTemporaryDir dossier;
    // The "applications" directory does not exist yet; the write has to create it.
    QString const chemin = dossier.filePath(QStringLiteral("applications/Quorvel.desktop"));
    liste->AjouteElement(Action(&proprietaire, QStringLiteral("Nouveau texte"), QStringLiteral("nouveau")));
    liste->AjouteSeparateur(nullptr);
    // Chosen for its quoting: a percent sign, a quoted argument with a space, a dollar and a
    // backslash.
    QAction *cochee = Action(&proprietaire, QStringLiteral("Démarrage"), QStringLiteral("a%b \"c d\" e$f\\g"));
    cochee->setCheckable(true);
    cochee->setChecked(true);
    liste->AjouteElement(UniChaine(u"Outils"), cochee);
    // The title imitates a group header and a command on lines of their own. It must come back as
    // plain text in Name, with no fourth group in the file.
    liste->AjouteElement(UniChaine(u"Outils"),
                         Action(&proprietaire, QStringLiteral("Ligne\n[Desktop Action pirate]\nExec=rm"),
                                QStringLiteral("x\ny")));
    PuitsJumpListDesktop puits(chemin, QStringLiteral("Quorvel"), QStringLiteral("/opt/quorvel/App/bin/Quorvel"));
    ASSERT_TRUE(liste->ActualiseMenu(puits));

    EntreeDesktop relue;
    ASSERT_TRUE(relue.LisFichier(chemin));
    // Four entries give three actions, since the separator takes no number.
    EXPECT_EQ(relue.Valeur(QStringLiteral("Actions")), "tache-1;tache-2;tache-3;");
    EXPECT_EQ(relue.Groupes(),
              (QStringList{"Desktop Action tache-1", "Desktop Action tache-2", "Desktop Action tache-3"}));
    EXPECT_EQ(relue.ValeurGroupe(QStringLiteral("Desktop Action tache-1"), QStringLiteral("Exec")),
              "\"/opt/quorvel/App/bin/Quorvel\" \"/nouveau\"");
    // A percent sign is doubled because a single one introduces a field code in Exec; the dollar
    // and the backslash get a backslash in front of them inside the quotes. The quoted "c d"
    // remains one argument.
    EXPECT_EQ(relue.ValeurGroupe(QStringLiteral("Desktop Action tache-2"), QStringLiteral("Exec")),
              "\"/opt/quorvel/App/bin/Quorvel\" \"/a%%b\" \"c d\" \"e\\$f\\\\g\"");
    // A ticked action is shown through an icon, whose value must name an existing file; the
    // unticked one has no Icon key.
    QString const icone = relue.ValeurGroupe(QStringLiteral("Desktop Action tache-2"), QStringLiteral("Icon"));
    EXPECT_TRUE(QFileInfo::exists(icone)) << icone.toStdString();
    EXPECT_TRUE(relue.ValeurGroupe(QStringLiteral("Desktop Action tache-1"), QStringLiteral("Icon")).isNull());
    EXPECT_EQ(relue.ValeurGroupe(QStringLiteral("Desktop Action tache-3"), QStringLiteral("Name")),
              "Ligne\n[Desktop Action pirate]\nExec=rm");

    QString const validateur = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // GTEST_SKIP leaves the test at once, so the steps below run where the validator is found.
    if (validateur.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed (scripts/setup.sh installs it)";
    QProcess controle;
    controle.start(validateur, {chemin});
    ASSERT_TRUE(controle.waitForFinished(20000));
    QString const sortie = QString::fromUtf8(controle.readAllStandardOutput() + controle.readAllStandardError());
    EXPECT_EQ(controle.exitCode(), 0) << sortie.toStdString();
    EXPECT_FALSE(sortie.contains(QStringLiteral("error"))) << sortie.toStdString();

    // A second update replaces the actions; the entry's own keys stay.
    relue.Mets(QStringLiteral("Comment"), QStringLiteral("garde"));
    ASSERT_TRUE(relue.EcrisFichier(chemin));
    liste->Vide(false);
    liste->AjouteElement(Action(&proprietaire, QStringLiteral("Seule"), QStringLiteral("s")));
    ASSERT_TRUE(liste->ActualiseMenu(puits));
    ASSERT_TRUE(relue.LisFichier(chemin));
    EXPECT_EQ(relue.Valeur(QStringLiteral("Comment")), "garde");
    EXPECT_EQ(relue.Valeur(QStringLiteral("Actions")), "tache-1;");
    EXPECT_EQ(relue.Groupes(), QStringList{"Desktop Action tache-1"});
    // No entries at all: the actions go.
    liste->Vide(false);
    ASSERT_TRUE(liste->ActualiseMenu(puits));
    ASSERT_TRUE(relue.LisFichier(chemin));
    // Null, not merely empty: the key itself is gone from the entry.
    EXPECT_TRUE(relue.Valeur(QStringLiteral("Actions")).isNull());
    EXPECT_TRUE(relue.Groupes().isEmpty());

    // A damaged entry is left as it is.
    QFile abime(chemin);
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    abime.write("[Desktop Entry]\nName=x\nligne sans egal\n");
    abime.close();
    liste->AjouteElement(Action(&proprietaire, QStringLiteral("Seule"), QStringLiteral("s")));
    EXPECT_FALSE(liste->ActualiseMenu(puits));
    ASSERT_TRUE(abime.open(QIODevice::ReadOnly));
    EXPECT_EQ(abime.readAll(), "[Desktop Entry]\nName=x\nligne sans egal\n");
}
