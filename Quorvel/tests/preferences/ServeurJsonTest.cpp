// The server-selection file: the two readers on texts of every shape, the
// trust checks on owner and mode bits (read with stat, so they hold as root),
// and the file readers on a real file.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "Quorvel/preferences/ServeurJson.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"

namespace essais_serveur_json {

using namespace serveur_json;

// The service names handed to the delay reader as its list of accepted servers. The match is exact
// and case counts: "test.nuvaris" lets the delay through, "TEST.nuvaris" gives nothing.
std::vector<UniChaine> const kNomsServeurAcceptes{UniChaine(u"test.nuvaris"), UniChaine(u"prod.nuvaris")};

// One row for the two text readers: a label for the failure trace, the JSON text, and the value
// expected. An empty expected text stands for both a missing and a refused value, since the
// readers answer the same for the two.
struct CasValeur {
    char const *nom;
    QByteArray texte;
    char const *attendu; // "ServicePrononciation"
};

TEST(ServeurJson, ValeurDUneCle)
{
    // Well-formed JSON whose unrelated member holds 600 nested arrays. The wanted key comes first
    // and is plain, yet the row expects nothing: nesting that deep refuses the whole text, not
    // just the member that carries it.
    QByteArray profond = "{\"ServicePrononciation\":\"voix.exemple\",\"x\":";
    profond += QByteArray(600, '[') + QByteArray(600, ']') + "}";
    // A bare name or an https address passes, whatever the case of the scheme; http and ftp are
    // refused. Comments, a byte order mark, trailing text or a repeated key void the whole text.
    // In the last row the filler alone is 1,048,576 bytes, so the text goes over 1 MiB.
    CasValeur const cas[] = {
        {"nom nu", "{\"ServicePrononciation\":\"voix.exemple\"}", "voix.exemple"},
        {"https", "{\"ServicePrononciation\":\"https://voix.exemple/api\"}", "https://voix.exemple/api"},
        {"HTTPS", "{\"ServicePrononciation\":\"HTTPS://voix.exemple\"}", "HTTPS://voix.exemple"},
        {"http refusé", "{\"ServicePrononciation\":\"http://voix.exemple\"}", ""},
        {"ftp refusé", "{\"ServicePrononciation\":\"ftp://voix.exemple\"}", ""},
        {"objet vide", "{}", ""},
        {"nombre", "{\"ServicePrononciation\":3}", ""},
        {"commentaire", "{// choix\n\"ServicePrononciation\":\"voix.exemple\"}", ""},
        {"marque d’ordre", "\xEF\xBB\xBF{\"ServicePrononciation\":\"voix.exemple\"}", ""},
        {"texte après", "{\"ServicePrononciation\":\"voix.exemple\"} en plus", ""},
        {"deux fois", "{\"ServicePrononciation\":\"a\",\"ServicePrononciation\":\"b\"}", ""},
        {"imbrication", profond, ""},
        {"tableau", "[\"ServicePrononciation\"]", ""},
        {"vide", "", ""},
        {"tronqué", "{\"ServicePrononciation\":\"voix", ""},
        {"trop grand", "{\"ServicePrononciation\":\"voix.exemple\",\"p\":\"" + QByteArray(1 << 20, 'p') + "\"}", ""},
    };
    for (CasValeur const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(QString(LisValeur(c.texte, UniChaine(u"ServicePrononciation"))), QString::fromUtf8(c.attendu));
    }
}

// One member of an object value: the same rules as a value of the root.
TEST(ServeurJson, MembreDUnObjet)
{
    // The lookup goes exactly one level down: the root key must hold an object and the member must
    // be directly in it. A repeated name at either level gives nothing, while the same member name
    // under another key does no harm.
    CasValeur const cas[] = {
        {"membre", "{\"Encyclopedie\":{\"fr\":\"fr.essai\",\"en\":\"en.essai\"}}", "fr.essai"},
        {"https", "{\"Encyclopedie\":{\"fr\":\"https://fr.essai\"}}", "https://fr.essai"},
        {"http refusé", "{\"Encyclopedie\":{\"fr\":\"http://fr.essai\"}}", ""},
        {"absent", "{\"Encyclopedie\":{\"en\":\"en.essai\"}}", ""},
        {"pas un objet", "{\"Encyclopedie\":\"fr.essai\"}", ""},
        {"tableau", "{\"Encyclopedie\":[{\"fr\":\"fr.essai\"}]}", ""},
        {"plus profond", "{\"Encyclopedie\":{\"x\":{\"fr\":\"fr.essai\"}}}", ""},
        {"objet de valeur", "{\"Encyclopedie\":{\"fr\":{\"a\":1}}}", ""},
        {"membre deux fois", "{\"Encyclopedie\":{\"fr\":\"a\",\"fr\":\"b\"}}", ""},
        {"objet deux fois", "{\"Encyclopedie\":{\"fr\":\"a\"},\"Encyclopedie\":{\"fr\":\"b\"}}", ""},
        {"même nom ailleurs", "{\"Autre\":{\"fr\":\"a\"},\"Encyclopedie\":{\"fr\":\"b\"}}", "b"},
        {"tronqué", "{\"Encyclopedie\":{\"fr\":\"fr.essai\"", ""},
        {"après le membre", "{\"Encyclopedie\":{\"fr\":\"fr.essai\"}} x", ""},
    };
    for (CasValeur const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(QString(LisMembreObjet(c.texte, UniChaine(u"Encyclopedie"), UniChaine(u"fr"))),
                  QString::fromUtf8(c.attendu));
    }
    // The root's values still read when an object sits beside them.
    EXPECT_EQ(QString(LisValeur("{\"Encyclopedie\":{\"fr\":\"a\"},\"ServicePrononciation\":\"v\"}",
                                UniChaine(u"ServicePrononciation"))),
              QStringLiteral("v"));
}

// A row for the delay reader. Here std::nullopt means that no delay applies, which stays distinct
// from a number that was read.
struct CasDelai {
    char const *nom;
    QByteArray texte;
    std::optional<int32_t> attendu;
};

TEST(ServeurJson, DelaiDeSynchronisation)
{
    // The service name is checked as well as the number. A fraction is cut (12.9 gives 12) and
    // true reads as 1, but a quoted "90" is refused. 2147483647 is the largest int32_t; one more
    // is refused instead of wrapping to a negative delay.
    CasDelai const cas[] = {
        {"entier", R"({"ServiceNuvaris":"test.nuvaris","DelaiSynchroNuvaris":90})", 90},
        {"deuxième nom", R"({"ServiceNuvaris":"prod.nuvaris","DelaiSynchroNuvaris":5})", 5},
        {"autre serveur", R"({"ServiceNuvaris":"autre","DelaiSynchroNuvaris":90})", std::nullopt},
        {"casse", R"({"ServiceNuvaris":"TEST.nuvaris","DelaiSynchroNuvaris":90})", std::nullopt},
        {"sans service", R"({"DelaiSynchroNuvaris":90})", std::nullopt},
        {"sans délai", R"({"ServiceNuvaris":"test.nuvaris"})", std::nullopt},
        {"texte", R"({"ServiceNuvaris":"test.nuvaris","DelaiSynchroNuvaris":"90"})", std::nullopt},
        {"vrai", R"({"ServiceNuvaris":"test.nuvaris","DelaiSynchroNuvaris":true})", 1},
        {"fraction", R"({"ServiceNuvaris":"test.nuvaris","DelaiSynchroNuvaris":12.9})", 12},
        {"négatif", R"({"ServiceNuvaris":"test.nuvaris","DelaiSynchroNuvaris":-4})", std::nullopt},
        {"1e30", R"({"ServiceNuvaris":"test.nuvaris","DelaiSynchroNuvaris":1e30})", std::nullopt},
        {"2^31", R"({"ServiceNuvaris":"test.nuvaris","DelaiSynchroNuvaris":2147483648})", std::nullopt},
        {"2^31-1", R"({"ServiceNuvaris":"test.nuvaris","DelaiSynchroNuvaris":2147483647})", 2147483647},
        {"NaN", R"({"ServiceNuvaris":"test.nuvaris","DelaiSynchroNuvaris":NaN})", std::nullopt},
        {"deux délais", R"({"ServiceNuvaris":"test.nuvaris","DelaiSynchroNuvaris":1,"DelaiSynchroNuvaris":2})",
         std::nullopt},
    };
    for (CasDelai const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(LisDelaiSynchro(c.texte, kNomsServeurAcceptes), c.attendu);
    }
    // With no accepted name at all, even a well-formed file gives no delay: an empty list accepts
    // nobody.
    EXPECT_EQ(LisDelaiSynchro(R"({"ServiceNuvaris":"test.nuvaris","DelaiSynchroNuvaris":1})", {}), std::nullopt);
}

TEST(ServeurJson, FichierDeConfianceSeulement)
{
    QTemporaryDir dossier;
    QString const fichier = dossier.path() + QStringLiteral("/serveur.json");
    // One file serves both readers: it holds a delay under an accepted service and a plain text
    // value. Without it nothing below means anything, hence ASSERT.
    ASSERT_TRUE(essais_preferences::EcrisFichier(
        fichier, R"({"ServiceNuvaris":"test.nuvaris","DelaiSynchroNuvaris":30,"SiteWebCompteBrenmar":"compte.exemple"})"));
    QByteArray const f = QFile::encodeName(fichier);
    QByteArray const d = QFile::encodeName(dossier.path());
    // The modes are set by hand so that the process umask has no say. 0644 on the file and 0755 on
    // its folder leave writing to the owner alone, which is the accepted case.
    ASSERT_EQ(::chmod(f.constData(), 0644), 0);
    ASSERT_EQ(::chmod(d.constData(), 0755), 0);
    EXPECT_EQ(QString(LisValeurFichier(UniChemin(fichier), UniChaine(u"SiteWebCompteBrenmar"))),
              QStringLiteral("compte.exemple"));
    EXPECT_EQ(LisDelaiSynchroFichier(UniChemin(fichier), kNomsServeurAcceptes), 30);

    // Each row opens one write bit and keeps the other path at its accepted mode, so a refusal has
    // a single cause. The folder counts as much as the file, because whoever may write in a folder
    // can replace the files it holds.
    struct {
        char const *nom;
        mode_t fichier, dossier;
    } const refus[] = {{"fichier ouvert au groupe", 0664, 0755},
                       {"fichier ouvert à tous", 0646, 0755},
                       {"dossier ouvert au groupe", 0644, 0775},
                       {"dossier ouvert à tous", 0644, 0757}};
    for (auto const &r : refus) {
        SCOPED_TRACE(r.nom);
        ASSERT_EQ(::chmod(f.constData(), r.fichier), 0);
        ASSERT_EQ(::chmod(d.constData(), r.dossier), 0);
        EXPECT_FALSE(FichierDeConfianceServeurJson(UniChemin(fichier)));
        // The file readers apply the trust check themselves: a caller that skips it gets an empty
        // text or no delay, as for a missing file.
        EXPECT_TRUE(LisValeurFichier(UniChemin(fichier), UniChaine(u"SiteWebCompteBrenmar")).EstVide());
        EXPECT_EQ(LisDelaiSynchroFichier(UniChemin(fichier), kNomsServeurAcceptes), std::nullopt);
    }
    ::chmod(d.constData(), 0755);
    ::chmod(f.constData(), 0644);
    // A folder at the path, a missing file, a file over 1 MiB.
    EXPECT_FALSE(FichierDeConfianceServeurJson(UniChemin(dossier.path())));
    EXPECT_TRUE(LisValeurFichier(UniChemin(dossier.path() + QStringLiteral("/absent.json")),
                                 UniChaine(u"SiteWebCompteBrenmar"))
                    .EstVide());
    // The modes were put back before this, and the file's is set again after writing, so only the
    // size can explain the empty answer. The wanted value comes before the filler.
    ASSERT_TRUE(essais_preferences::EcrisFichier(
        fichier, "{\"SiteWebCompteBrenmar\":\"compte.exemple\",\"p\":\"" + QByteArray(1 << 20, 'p') + "\"}"));
    ::chmod(f.constData(), 0644);
    EXPECT_TRUE(LisValeurFichier(UniChemin(fichier), UniChaine(u"SiteWebCompteBrenmar")).EstVide());
}

} // namespace essais_serveur_json
