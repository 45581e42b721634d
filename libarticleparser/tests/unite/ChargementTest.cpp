// The staged library loaded as its callers load it, and the folders and hosts
// it finds.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "EssaisArticleParser.h"
#include "libappcore/connector/RoutinesQuorvel.h"

namespace {

using namespace essais_articleparser;

// The folder of the staged library comes from the environment, so these tests need QUORVEL_APP_DIR
// set by whoever runs them.
QString DossierStage()
{
    return QString::fromLocal8Bit(qgetenv("QUORVEL_APP_DIR"));
}

// Two tables are made from one library and used in turn, to show that the flags belong to the
// library and not to a table.
TEST(Chargement, DeuxTablesUnEtat)
{
    ChargeurArticleParser chargeur(DossierStage());
    ASSERT_TRUE(chargeur.EstDisponible()) << chargeur.DonneErreur().toStdString();
    ArticleParser const *a = chargeur.Table();
    PoigneeArticleParser *pa = chargeur.Poignee();
    // The handle points to the table and is the first argument of every call made through it.
    EXPECT_EQ(pa->table, a);

    // A second table of the same library, freed as a caller frees it.
    auto const cree = reinterpret_cast<FnCreeArticleParser>(
        QLibrary(DossierStage() + QStringLiteral("/libarticleparser")).resolve(kNomCreeArticleParser));
    // The temporary QLibrary is already destroyed, but that does not unload the library, so the
    // function can still be called.
    ASSERT_NE(cree, nullptr);
    ArticleParser *b = cree();
    // A caller can build its own handle around a table; this one is good only until b is deleted.
    PoigneeArticleParser pb{b};
    // The table is read as an array of pointers, which holds as long as it contains nothing but
    // function pointers. An empty slot is then found here rather than by a crash at the first call
    // through it.
    for (std::size_t i = 0; i < sizeof(ArticleParser) / sizeof(void *); ++i)
        EXPECT_NE(reinterpret_cast<void *const *>(b)[i], nullptr) << "slot " << i;

    UniChaine const article(u"https://fr.wikipedia.org/wiki/Chat");
    EXPECT_FALSE(a->EstUrlArticle(pa, article)) << "flags are off when the library is loaded";
    // The language answers do not depend on the flags; the article answer does.
    EXPECT_TRUE(a->EstUrlFrancaise(pa, article));
    b->MetsLangueFrancaiseActive(&pb, true);
    EXPECT_TRUE(a->EstUrlArticle(pa, article)) << "a flag set through one table answers through the other";
    EXPECT_EQ(U8(a->DonneTitrePourUrl(pa, article)), "Chat");
    // Turned off again through b and seen through a, which also leaves the flag as it was at
    // loading.
    b->MetsLangueFrancaiseActive(&pb, false);
    EXPECT_FALSE(a->EstUrlArticle(pa, article));

    // Texts made by the library, freed here.
    std::string const bloc = Prends(a->InsereBlocEnTete(pa, "<head></head>", "x"));
    EXPECT_NE(bloc.find("MarquerLiensExternes"), std::string::npos) << "the installed page script";
    EXPECT_NE(bloc.find("dicosquorvel_etatSelection"), std::string::npos) << "the selection scripts";
    // A page without <head> gives null through the table too.
    EXPECT_EQ(Prends(b->InsereBlocEnTete(&pb, "x", "y")), "<null>");
    // Four empty texts still give an image page.
    std::string const image = Prends(b->TransformePageImage(&pb, "", "", "", ""));
    EXPECT_NE(image.find("imageWiki"), std::string::npos);
    // The title is the same in both calls, so the category link in the body makes the difference.
    EXPECT_FALSE(a->EstArticleBloque(pa, "Chat", "<p>chat</p>"));
    EXPECT_TRUE(a->EstArticleBloque(pa, "Chat", "<a href=\"/wiki/Category:Pornography\">p</a>"));
    // The vector and its texts are made in the library and destroyed here, so both sides must
    // share the same layout and the same allocator.
    std::vector<ComplementEnLigne> liste = a->DonneComplementsEnLigne(pa);
    ASSERT_EQ(liste.size(), 4u);
    EXPECT_FALSE(liste[0].contenuLocal.EstVide()) << "the staged brenmarWiki.css";
    b->MetsComplementsEnLigne(&pb, liste);
    // The caller frees the table with a plain delete, so the library must make it with new. It
    // comes last because pb still points to it.
    delete b;
}

// Two different failures: no library file in the folder, and a library that loads but does not
// export the entry point. The loader reports both through EstDisponible and DonneErreur, and the
// second message names the missing function.
TEST(Chargement, BibliothequeAbsenteOuSansEntree)
{
    QTemporaryDir vide;
    ChargeurArticleParser absente(vide.path());
    EXPECT_FALSE(absente.EstDisponible());
    EXPECT_TRUE(absente.DonneErreur().startsWith(QStringLiteral("libarticleparser not available")));
    ChargeurArticleParser sansEntree(QStringLiteral(QUORVEL_ARTICLEPARSER_SANS_ENTREE));
    EXPECT_FALSE(sansEntree.EstDisponible());
    EXPECT_TRUE(sansEntree.DonneErreur().contains(QStringLiteral("CreeArticleParser")));
}

// The same folders as the application's own, for the same application folder.
TEST(Dossiers, CommeLApplication)
{
    // An installation as the application recognises one: its configuration
    // program beside it.
    QTemporaryDir installation;
    QDir(installation.path()).mkpath(QStringLiteral("App/bin"));
    // The file stays empty: its presence under this name is what marks the installation.
    QFile marque(installation.path() + QStringLiteral("/App/bin/QuorvelConfig"));
    ASSERT_TRUE(marque.open(QIODevice::WriteOnly));
    marque.close();
    // Kept so that the last line can put it back; the folder is shared by the whole process.
    UniChaine const avant = RoutinesGeneralesQt::DonneDossierApplicationCourant();
    RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(installation.path() + QStringLiteral("/App/bin")));
    // Checked first, because two empty answers would also pass the comparison below.
    EXPECT_FALSE(articleparser::DonneDossierDictionnaires().EstVide());
    EXPECT_EQ(U8(articleparser::DonneDossierDictionnaires()),
              U8(RoutinesQuorvelQt::DonneDossierDictionnaires()));
    EXPECT_EQ(U8(articleparser::DonneDossierAffichageDictionnaires()),
              U8(RoutinesQuorvelQt::DonneDossierAffichageDictionnaires()));
    EXPECT_EQ(U8(articleparser::DonneDossierConfiguration()), U8(RoutinesQuorvelQt::DonneDossierConfiguration()));
    RoutinesGeneralesQt::MetsDossierApplicationCourant(avant);
}

// The file lives in a folder of its own that is removed with the object, so the path from Chemin
// is good only while the object exists.
class ServeurJsonTemporaire {
public:
    // The file is closed when the constructor returns, so a reader finds the whole text.
    explicit ServeurJsonTemporaire(QByteArray const &texte)
    {
        QFile f(dossier.path() + QStringLiteral("/serveur.json"));
        f.open(QIODevice::WriteOnly);
        f.write(texte);
    }
    UniChemin Chemin() const { return UniChemin(UniChaine(dossier.path() + QStringLiteral("/serveur.json"))); }
    QTemporaryDir dossier;
};

// Each unusable value falls back to its default host. For complements the default is empty, which
// means no server.
TEST(Hotes, LusDuFichierDeLInstallation)
{
    struct {
        char const *nom;
        QByteArray texte;
        char const *fr, *en, *medias, *complements;
    } const lignes[] = {
        {"sans objet", "{}", "fr.wikipedia.org", "en.wikipedia.org", "upload.wikimedia.org", ""},
        {"tous", R"({"Encyclopedie":{"fr":"fr.essai","en":"https://en.essai/","medias":"m.essai:8443","complements":"c.essai"}})",
         "fr.essai", "en.essai", "m.essai:8443", "c.essai"},
        {"http refuse, vide, nombre, chemin", R"({"Encyclopedie":{"fr":"http://x","en":"","medias":3,"complements":"c/x"}})",
         "fr.wikipedia.org", "en.wikipedia.org", "upload.wikimedia.org", ""},
        {"membre deux fois", R"({"Encyclopedie":{"fr":"a","fr":"b"}})", "fr.wikipedia.org", "en.wikipedia.org",
         "upload.wikimedia.org", ""},
        {"tronque", R"({"Encyclopedie":{"fr":"a.b")", "fr.wikipedia.org", "en.wikipedia.org",
         "upload.wikimedia.org", ""},
        {"pas un objet", R"({"Encyclopedie":["fr","a"]})", "fr.wikipedia.org", "en.wikipedia.org",
         "upload.wikimedia.org", ""},
        {"blanc dans l'hote", R"({"Encyclopedie":{"fr":"a b"}})", "fr.wikipedia.org", "en.wikipedia.org",
         "upload.wikimedia.org", ""},
    };
    for (auto const &l : lignes) {
        // Made anew for each row and kept until the file is read. The rows also need a umask that
        // denies writing to others, since such a file is not read, as the end of this test shows.
        ServeurJsonTemporaire fichier(l.texte);
        HotesEncyclopedie const h = articleparser::LisHotesEncyclopedieDepuis(fichier.Chemin());
        EXPECT_EQ(U8(h.francais), l.fr) << l.nom;
        EXPECT_EQ(U8(h.anglais), l.en) << l.nom;
        EXPECT_EQ(U8(h.medias), l.medias) << l.nom;
        EXPECT_EQ(U8(h.complements), l.complements) << l.nom;
        // These two stay the same in all rows, whatever the text holds.
        EXPECT_EQ(U8(h.siteEditeur), "www.brenmar.com");
        EXPECT_EQ(U8(h.motHoteInterne), "quorvel");
    }
    // A file others may write is not read.
    ServeurJsonTemporaire ouvert(R"({"Encyclopedie":{"fr":"fr.essai"}})");
    QFile::setPermissions(QString(ouvert.Chemin()), QFile::ReadOwner | QFile::WriteOwner | QFile::WriteOther);
    // The text itself is acceptable, like that of the second row, so the default host comes from
    // the permissions alone.
    EXPECT_EQ(U8(articleparser::LisHotesEncyclopedieDepuis(ouvert.Chemin()).francais), "fr.wikipedia.org");
}

} // namespace
