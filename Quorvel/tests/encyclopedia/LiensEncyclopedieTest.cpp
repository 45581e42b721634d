// The encyclopedia window's classification of a followed link and the
// confinement of the local pages, as tables over the staged transformer.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/CtrlWikipedia.h"
#include "libparlance/engine/ContextePerso.h"
#include "Quorvel/tests/encyclopedia/ServiceEncyclopedieFactice.h"
#include "Quorvel/works/FenWikipedia.h"

using soutien_quorvel::Encyclopedie;
using Genre = FenWikipedia::GenreLien;

// Each row is classified as if followed from the Maison article, so the result depends on the
// link, the current page and whether that page is local. The application context and the
// transformer are required first, since the rows are built from them.
TEST(LiensEncyclopedie, ClassementDesLiens)
{
    ContextePerso *const contexte = Appli::Instance() ? Appli::Instance()->DonneContextePerso() : nullptr;
    ASSERT_NE(contexte, nullptr);
    CtrlWikipedia ctrl;
    ASSERT_TRUE(ctrl.EstDisponible());
    // An edition whose language is not in use is another site.
    Genre const anglais = contexte->LangueEstActive(eLangue::Anglais) ? Genre::Article : Genre::Externe;
    // The current page for every row. Maison#suite differs from it by the fragment alone and is an
    // anchor, while Toit#suite names another path and stays an article.
    QString const maison = Encyclopedie().Article(QStringLiteral("Maison"));
    struct Cas {
        char const *nom;
        QString url;
        bool pageLocale;
        Genre attendu;
    };
    // The two qorvdico rows share one URL and differ in pageLocale alone: a command counts from a
    // local page and is ignored from a remote one. The row without a host keeps an article's path,
    // so the path alone must not make it an article. The very long address shows that length does
    // not change the kind.
    Cas const cas[] = {
        {"autre article", Encyclopedie().Article(QStringLiteral("Toit")), false, Genre::Article},
        {"article anglais", Encyclopedie().Article(QStringLiteral("House"), true), false, anglais},
        {"image", Encyclopedie().Article(QStringLiteral("Fichier:Toit.jpg")), false, Genre::Article},
        {"ancre de la page", maison + QStringLiteral("#suite"), false, Genre::Ancre},
        {"ancre d'un autre article", Encyclopedie().Article(QStringLiteral("Toit#suite")), false, Genre::Article},
        {"page interne", QString(ctrl.DonnePrefixeInterne()) + QStringLiteral("legal.html"), false, Genre::Interne},
        {"site exterieur", QStringLiteral("https://ailleurs.test/page"), false, Genre::Externe},
        {"http exterieur", QStringLiteral("http://ailleurs.test/page"), false, Genre::Externe},
        {"commande d'une page distante", QStringLiteral("qorvdico:?action=guides&idArticle=3"), false, Genre::Ignore},
        {"commande d'une page locale", QStringLiteral("qorvdico:?action=guides&idArticle=3"), true, Genre::Commande},
        {"fichier", QStringLiteral("file:///etc/passwd"), false, Genre::Ignore},
        {"javascript", QStringLiteral("javascript:alert(1)"), false, Genre::Ignore},
        {"data", QStringLiteral("data:text/html,<b>x</b>"), false, Genre::Ignore},
        {"sans hote", QStringLiteral("https:///wiki/Maison"), false, Genre::Ignore},
        {"vide", QString(), false, Genre::Ignore},
        {"dix mille caracteres", QStringLiteral("https://ailleurs.test/") + QString(10000, u'a'), false, Genre::Externe},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(FenWikipedia::ClasseLien(QUrl(c.url), &ctrl, maison, c.pageLocale), c.attendu);
    }
}

TEST(LiensEncyclopedie, PagesLocalesConfinees)
{
    QTemporaryDir racine;
    QString const dossier = racine.filePath(QStringLiteral("Wikipedia"));
    QDir().mkpath(dossier + QStringLiteral("/sous"));
    // The third name lands beside the folder, in the temporary root. The file really exists, so
    // the climbing rows must be refused for leaving the folder and not because nothing is there.
    for (QString const &nom : {QStringLiteral("legal.html"), QStringLiteral("sous/page.html"), QStringLiteral("../secret")}) {
        QFile f(dossier + QLatin1Char('/') + nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // This link's own path lies inside the folder while its target does not, so a check on the
    // path text alone would let it through.
    QFile::link(racine.filePath(QStringLiteral("secret")), dossier + QStringLiteral("/lien"));
    struct Cas {
        char const *nom;
        QString reste;
        bool trouve;
    };
    // Once decoded, %2E%2E/secret is ../secret, and sous/../../secret reduces to the same place.
    // The fragment of legal.html#haut must be dropped to find the file, and sous exists but is a
    // folder, so it is refused.
    Cas const cas[] = {
        {"page", QStringLiteral("legal.html"), true},
        {"sous-dossier", QStringLiteral("sous/page.html"), true},
        {"ancre", QStringLiteral("legal.html#haut"), true},
        {"remontee", QStringLiteral("../secret"), false},
        {"remontee encodee", QStringLiteral("%2E%2E/secret"), false},
        {"remontee en chemin", QStringLiteral("sous/../../secret"), false},
        {"absolu", QStringLiteral("/etc/passwd"), false},
        {"absolu encode", QStringLiteral("%2Fetc%2Fpasswd"), false},
        {"lien symbolique vers dehors", QStringLiteral("lien"), false},
        {"dossier", QStringLiteral("sous"), false},
        {"absent", QStringLiteral("rien.html"), false},
        {"vide", QString(), false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QString const chemin = FenWikipedia::FichierLocalConfine(dossier, c.reste);
        EXPECT_EQ(!chemin.isEmpty(), c.trouve) << chemin.toStdString();
        // The folder is made canonical because the temporary path may itself contain links. The
        // closing slash keeps a sibling whose name merely begins with Wikipedia from matching.
        if (!chemin.isEmpty())
            EXPECT_TRUE(chemin.startsWith(QFileInfo(dossier).canonicalFilePath() + QLatin1Char('/')));
    }
}
