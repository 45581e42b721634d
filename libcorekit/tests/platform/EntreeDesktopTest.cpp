/*
 * Checks how a desktop entry with additional groups is parsed, modified and written back. Most
 * cases go through bytes, reading with LisOctets and producing text with Octets, so a second
 * object can confirm what was really written. Damaged input must be refused as a whole, without
 * keeping the groups met before the fault. The last test writes to disk under a file-size limit
 * and expects the former file to survive.
 */
#include <gtest/gtest.h>

#include "libcorekit/platform/EntreeDesktop.h"

#include <QFile>
#include <QTemporaryDir>

#include "libcorekit/tests/soutien/EnfantTailleLimitee.h"

// The groups after the main one are kept, in order, and written back.
TEST(EntreeDesktopGroupes, LuesEtReecrites)
{
    QByteArray const fichier = "# en-tete\n[Desktop Entry]\nType=Application\nName=Q\nActions=a;b;\n\n"
                               "[Desktop Action a]\nName=Premier\nExec=q /a\n\n[Desktop Action b]\nName=Second\n"
                               "Exec=q \"x y\"\n";
    EntreeDesktop e;
    ASSERT_TRUE(e.LisOctets(fichier));
    EXPECT_EQ(e.Groupes(), (QStringList{"Desktop Action a", "Desktop Action b"}));
    EXPECT_EQ(e.ValeurGroupe(QStringLiteral("Desktop Action b"), QStringLiteral("Exec")), "q \"x y\"");
    // A null string marks an absent group or key, as distinct from a value that is present but
    // empty.
    EXPECT_TRUE(e.ValeurGroupe(QStringLiteral("Desktop Action c"), QStringLiteral("Exec")).isNull());
    // Only the action groups have an Exec here, so a lookup in the main group must not fall
    // through to them.
    EXPECT_TRUE(e.Valeur(QStringLiteral("Exec")).isNull());
    EntreeDesktop relue;
    ASSERT_TRUE(relue.LisOctets(e.Octets()));
    // Compares output with output: what was written once must be read and written again without
    // change.
    EXPECT_EQ(relue.Octets(), e.Octets());
    EXPECT_EQ(relue.ValeurGroupe(QStringLiteral("Desktop Action a"), QStringLiteral("Name")), "Premier");

    // A value cannot add a line, a key or a group; a bad group name is refused.
    e.MetsDansGroupe(QStringLiteral("Desktop Action a"), QStringLiteral("Name"),
                     QStringLiteral("x\n[Desktop Action z]\nExec=rm"));
    e.MetsDansGroupe(QStringLiteral("x]\n[y"), QStringLiteral("K"), QStringLiteral("v"));
    // The main group cannot be reached this way. A second [Desktop Entry] header would make the
    // reading below fail, as "entree_double" shows.
    e.MetsDansGroupe(QStringLiteral("Desktop Entry"), QStringLiteral("K"), QStringLiteral("v"));
    ASSERT_TRUE(relue.LisOctets(e.Octets()));
    EXPECT_EQ(relue.Groupes(), (QStringList{"Desktop Action a", "Desktop Action b"}));
    // The value comes back with its line breaks, so they were written in an escaped form and not
    // dropped.
    EXPECT_EQ(relue.ValeurGroupe(QStringLiteral("Desktop Action a"), QStringLiteral("Name")),
              "x\n[Desktop Action z]\nExec=rm");
    relue.SupprimeGroupe(QStringLiteral("Desktop Action a"));
    relue.Enleve(QStringLiteral("Actions"));
    EXPECT_EQ(relue.Groupes(), QStringList{"Desktop Action b"});
    EXPECT_TRUE(relue.Valeur(QStringLiteral("Actions")).isNull());
}

TEST(EntreeDesktopGroupes, FichiersEndommages)
{
    struct {
        char const *nom;
        QByteArray octets;
    } const cas[] = {
        {"groupe_double", "[Desktop Entry]\nName=a\n[Desktop Action a]\nName=b\n[Desktop Action a]\nName=c\n"},
        {"entree_double", "[Desktop Entry]\nName=a\n[Desktop Entry]\nName=b\n"},
        {"ligne_sans_egal", "[Desktop Entry]\nName=a\n[Desktop Action a]\nName\n"},
        {"entete_coupe", "[Desktop Entry]\nName=a\n[Desktop Act"},
        {"entete_vide", "[Desktop Entry]\nName=a\n[]\n"},
        {"utf8_coupe", "[Desktop Entry]\nName=a\xC3"},
        {"sans_entree", "[Desktop Action a]\nName=a\n"},
        {"vide", ""},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        EntreeDesktop e;
        EXPECT_FALSE(e.LisOctets(c.octets));
        // In "ligne_sans_egal" the group header is good and comes before the fault, yet the group
        // must not remain.
        EXPECT_TRUE(e.Groupes().isEmpty());
    }
    // Any prefix of a good file is read whole or refused, never half-read into groups.
    QByteArray const bon = "[Desktop Entry]\nName=a\n[Desktop Action a]\nName=b\nExec=c\n";
    // A cut that falls between two lines can still give a valid, shorter file, so acceptance is
    // allowed; bon has one action group, so no prefix may show more.
    for (int n = 0; n < bon.size(); ++n) {
        EntreeDesktop e;
        if (e.LisOctets(bon.left(n))) {
            EXPECT_LE(e.Groupes().size(), 1);
        }
    }
}

// A full disk while the entry is rewritten leaves the old entry whole: the
// small file used to be committed cut short.
TEST(EntreeDesktopEcriture, DisquePleinGardeLAncienneEntree)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString const chemin = dossier.filePath(QStringLiteral("quorvel.desktop"));
    EntreeDesktop e;
    e.Mets(QStringLiteral("Type"), QStringLiteral("Application"));
    e.Mets(QStringLiteral("Name"), QStringLiteral("Quorvel"));
    ASSERT_TRUE(e.EcrisFichier(chemin));
    QFile lu(chemin);
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    QByteArray const ancien = lu.readAll();
    lu.close();

    // The added line is over 400 bytes long while the limit leaves 16 beyond the old size, so the
    // new entry cannot fit.
    e.Mets(QStringLiteral("Comment"), QString(400, QLatin1Char('c')));
    std::optional<bool> const ecrit = essais::DansEnfantTailleLimitee(
        static_cast<rlim_t>(ancien.size()) + 16, [&] { return e.EcrisFichier(chemin); });
    ASSERT_TRUE(ecrit.has_value());
    EXPECT_FALSE(*ecrit);
    // Opened afresh by path, so as to read whatever file now stands there and not the one opened
    // earlier.
    ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
    EXPECT_EQ(lu.readAll(), ancien);
}
