/*
 * Runs XSL sheets written to a temporary folder, either through a TransformateurXSL built by the
 * test or through TransformeSelonFichierXSL, which keeps loaded sheets in a cache. The tests cover
 * encodings, the empty text given on failure, the life of the cache, and the limits set on local
 * files, network access and writing. ServeurEspion shows that the network was not used by counting
 * the connections it receives. The cache outlasts a test, so the fixture empties it before and
 * after each one.
 */
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "libcorekit/platform/TransformateurXSL.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace {

UniChaine U(std::string const &utf8)
{
    return UniChaine(utf8, UniChaine::kCodageUTF8);
}

std::string U8(UniChaine const &s)
{
    return std::string(s.PreteUTF8());
}

// The folder must exist already. An existing file is replaced, which the cache tests rely on to
// change a sheet.
void Ecris(std::string const &chemin, std::string const &contenu)
{
    std::ofstream fichier(chemin, std::ios::binary);
    fichier << contenu;
    ASSERT_TRUE(fichier.good()) << chemin;
}

std::string Feuille(std::string const &corps, std::string const &sortie = "<xsl:output method=\"html\"/>",
                    std::string const &version = "1.0")
{
    return "<xsl:stylesheet version=\"" + version + "\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">" +
           sortie + corps + "</xsl:stylesheet>";
}

// A sheet that copies the text of the document into a paragraph.
std::string const kParagraphe = Feuille("<xsl:template match=\"/\"><p><xsl:apply-templates/></p></xsl:template>");

// A server on 127.0.0.1 that counts the connections it receives and answers each
// with an XML document holding "FUITE-RESEAU".
class ServeurEspion {
public:
    ServeurEspion()
    {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, which getsockname then reads back for use in
        // Url.
        adresse.sin_port = 0;
        bind(fd, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse);
        listen(fd, 8);
        socklen_t longueur = sizeof adresse;
        getsockname(fd, reinterpret_cast<sockaddr *>(&adresse), &longueur);
        port = ntohs(adresse.sin_port);
        // Started last, because Sers needs the listening socket. A client that connects before the
        // thread runs waits in the queue set up by listen.
        fil = std::thread([this] { Sers(); });
    }
    ~ServeurEspion()
    {
        // The thread must end before fd is closed, or it could go on polling a number that has
        // since been given to another file. When idle, it sees fin within about 50 ms.
        fin = true;
        fil.join();
        close(fd);
    }
    std::string Url(std::string const &chemin) const { return "http://127.0.0.1:" + std::to_string(port) + chemin; }
    int connexions() const { return nbConnexions.load(); }

private:
    void Sers()
    {
        while (!fin) {
            pollfd attente{fd, POLLIN, 0};
            // The time limit brings the loop back to fin. A bare accept would wait for ever when
            // nobody connects, and the join in the destructor with it.
            if (poll(&attente, 1, 50) <= 0)
                continue;
            int client = accept(fd, nullptr, nullptr);
            if (client < 0)
                continue;
            ++nbConnexions;
            // One read is enough, as the answer is the same for every path. The answer gives no
            // length, so closing the connection is what marks its end.
            char requete[2048];
            (void)!read(client, requete, sizeof requete);
            std::string const reponse = "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<s>FUITE-RESEAU</s>";
            (void)!write(client, reponse.data(), reponse.size());
            close(client);
        }
    }

    int fd = -1;
    int port = 0;
    std::atomic<bool> fin{false};
    std::atomic<int> nbConnexions{0};
    std::thread fil;
};

class TransformateurXSLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        // A folder name with a space and an accent: the sheet's base must still
        // resolve the files beside it.
        racine = dossier.path().toStdString() + "/feuilles é x";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(racine)));
        RoutinesGenerales::TermTransformateurXSL();
    }
    void TearDown() override { RoutinesGenerales::TermTransformateurXSL(); }

    std::string Chemin(std::string const &nom) const { return racine + "/" + nom; }
    UniChemin CheminU(std::string const &nom) const { return UniChemin(U(Chemin(nom))); }
    // EstPret is checked with EXPECT because ASSERT needs a function that returns void. A sheet
    // expected not to load therefore cannot go through here.
    std::string AvecFeuille(std::string const &feuille, std::string const &xml)
    {
        Ecris(Chemin("f.xsl"), feuille);
        TransformateurXSL transformateur(U(Chemin("f.xsl")));
        EXPECT_TRUE(transformateur.EstPret());
        return U8(transformateur.Transforme(U(xml)));
    }

    QTemporaryDir dossier;
    std::string racine;
    ParametresXSL const aucunParametre;
};

} // namespace

TEST_F(TransformateurXSLTest, TransformsBothStringKindsKeepingTextAndWhiteSpace)
{
    Ecris(Chemin("a.xsl"), Feuille("<xsl:template match=\"/\"><div><xsl:copy-of select=\"/a/node()\"/></div>"
                                   "</xsl:template>",
                                   "<xsl:output method=\"xml\" omit-xml-declaration=\"yes\"/>"));
    TransformateurXSL transformateur(U(Chemin("a.xsl")));
    ASSERT_TRUE(transformateur.EstPret());
    // The space between the b and i elements is a text node of white space alone and must not be
    // dropped. The emoji takes two units in UTF-16 and four bytes in UTF-8.
    std::string const xml = "<a>été <b>œuvre</b> <i>😀</i></a>";
    EXPECT_EQ(U8(transformateur.Transforme(U(xml))), "<div>été <b>œuvre</b> <i>😀</i></div>\n");
    // The narrow string must give the same result as the wide one. In the check after it, obeying
    // the declared ISO-8859-1 would turn the two UTF-8 bytes of é into two separate letters.
    nbk::ChaineN const etroite = transformateur.Transforme(nbk::ChaineN(xml, nbk::ChaineN::kCodageUTF8));
    EXPECT_EQ(U8(UniChaine(etroite)), "<div>été <b>œuvre</b> <i>😀</i></div>\n");
    // An encoding declaration in the text does not change how it is read.
    EXPECT_EQ(U8(transformateur.Transforme(U("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>é</a>"))),
              "<div>é</div>\n");
}

TEST_F(TransformateurXSLTest, OutputIsUtf8WhateverEncodingTheSheetNames)
{
    std::string const sortie =
        AvecFeuille(Feuille("<xsl:template match=\"/\"><p><xsl:value-of select=\"/a\"/></p></xsl:template>",
                            "<xsl:output method=\"html\" encoding=\"ISO-8859-1\"/>"),
                    "<a>déjà €</a>");
    // In ISO-8859-1, é would be the single byte e9, and €, which that set lacks, could not be
    // written as a plain character.
    EXPECT_NE(sortie.find("<p>déjà €</p>"), std::string::npos) << sortie;
}

TEST_F(TransformateurXSLTest, FailuresGiveTheEmptyText)
{
    struct Cas {
        char const *quoi;
        std::string feuille; // empty: no file
        std::string xml;
        // Concerns the loading of the sheet only: the last four cases have a ready transformer and
        // fail later, in Transforme.
        bool pret;
    };
    std::vector<Cas> const cas = {
        {"no sheet file", "", "<a/>", false},
        {"sheet not well-formed", "<xsl:stylesheet", "<a/>", false},
        {"sheet with a bad expression",
         Feuille("<xsl:template match=\"/\"><xsl:value-of select=\"(((\"/></xsl:template>"), "<a/>", false},
        {"sheet that is not XSL", "<html/>", "<a/>", false},
        {"input not well-formed", kParagraphe, "<a><b></a>", true},
        {"input cut short", kParagraphe, "<a>texte", true},
        {"input that is not XML", kParagraphe, "\x01\x02 binaire", true},
        {"run stopped by the sheet",
         Feuille("<xsl:template match=\"/\"><xsl:message terminate=\"yes\">stop</xsl:message></xsl:template>"),
         "<a/>", true},
    };
    for (auto const &c : cas) {
        std::string const chemin = Chemin(std::string("cas-") + c.quoi + ".xsl");
        if (!c.feuille.empty())
            Ecris(chemin, c.feuille);
        TransformateurXSL transformateur(U(chemin));
        EXPECT_EQ(transformateur.EstPret(), c.pret) << c.quoi;
        // Transforme is called even when EstPret is false, and must then give the empty text too.
        EXPECT_TRUE(transformateur.Transforme(U(c.xml)).EstVide()) << c.quoi;
        EXPECT_TRUE(transformateur.Transforme(nbk::ChaineN(c.xml, nbk::ChaineN::kCodageUTF8)).EstVide()) << c.quoi;
    }
}

TEST_F(TransformateurXSLTest, CacheCreatesOnFirstUseOnlyWhenAllowed)
{
    Ecris(Chemin("p.xsl"), kParagraphe);
    UniChemin const chemin = CheminU("p.xsl");
    UniChaine const xml = U("<a>mot</a>");

    // With the last argument true, a call may use only a sheet already in the cache; with false it
    // also loads a missing one. Nothing is loaded yet, so the result is empty although the file
    // exists.
    EXPECT_TRUE(TransformeSelonFichierXSL(xml, chemin, aucunParametre, true).EstVide());
    EXPECT_TRUE(TransformeSelonFichierXSL(xml, chemin, aucunParametre, true).EstVide()); // still nothing made
    // An empty text does not even look at the cache.
    EXPECT_TRUE(TransformeSelonFichierXSL(UniChaine(), chemin, aucunParametre, false).EstVide());
    EXPECT_TRUE(TransformeSelonFichierXSL(xml, chemin, aucunParametre, true).EstVide());

    EXPECT_EQ(U8(TransformeSelonFichierXSL(xml, chemin, aucunParametre, false)), "<p>mot</p>\n");
    EXPECT_EQ(U8(TransformeSelonFichierXSL(xml, chemin, aucunParametre, true)), "<p>mot</p>\n");
    // The narrow form finds the sheet that the wide form loaded, so both share one cache.
    nbk::ChaineN const etroite =
        TransformeSelonFichierXSL(nbk::ChaineN(u"<a>é</a>"), chemin, aucunParametre, true);
    EXPECT_EQ(U8(UniChaine(etroite)), "<p>é</p>\n");

    // Changes on disk are not seen by a cached sheet, until the cache is emptied.
    Ecris(Chemin("p.xsl"), Feuille("<xsl:template match=\"/\"><q><xsl:apply-templates/></q></xsl:template>"));
    EXPECT_EQ(U8(TransformeSelonFichierXSL(xml, chemin, aucunParametre, true)), "<p>mot</p>\n");
    RoutinesGenerales::TermTransformateurXSL();
    // The emptied cache is back in its first state: the new sheet shows only after a call with
    // false has loaded it.
    EXPECT_TRUE(TransformeSelonFichierXSL(xml, chemin, aucunParametre, true).EstVide());
    EXPECT_EQ(U8(TransformeSelonFichierXSL(xml, chemin, aucunParametre, false)), "<q>mot</q>\n");
}

TEST_F(TransformateurXSLTest, AFailedSheetStaysCachedUntilTheCacheIsEmptied)
{
    UniChemin const chemin = CheminU("tard.xsl");
    UniChaine const xml = U("<a>mot</a>");
    // The file does not exist yet. The failure is itself kept under this path, so the sheet
    // written next goes unseen even by a call that is allowed to load.
    EXPECT_TRUE(TransformeSelonFichierXSL(xml, chemin, aucunParametre, false).EstVide());
    Ecris(Chemin("tard.xsl"), kParagraphe);
    EXPECT_TRUE(TransformeSelonFichierXSL(xml, chemin, aucunParametre, false).EstVide()); // not read again
    RoutinesGenerales::TermTransformateurXSL();
    EXPECT_EQ(U8(TransformeSelonFichierXSL(xml, chemin, aucunParametre, false)), "<p>mot</p>\n");
}

TEST_F(TransformateurXSLTest, SheetsReadLocalFilesWithDocument)
{
    // The sheet names this file by a relative address, resolved from its own folder, whose name
    // has a space and an accent.
    Ecris(Chemin("donnees.xml"), "<d><e>pièce jointe</e></d>");
    std::string const sortie = AvecFeuille(
        Feuille("<xsl:template match=\"/\"><p><xsl:value-of select=\"/a\"/>+"
                "<xsl:value-of select=\"document('donnees.xml')/d/e\"/></p></xsl:template>"),
        "<a>article</a>");
    EXPECT_EQ(sortie, "<p>article+pièce jointe</p>\n");
}

TEST_F(TransformateurXSLTest, InternalEntitiesAreExpanded)
{
    // The entity f refers to e, so expanding it takes two steps and gives [vé]. The ampersand is
    // escaped again on output, while character 233 comes out as é itself.
    std::string const sortie = AvecFeuille(kParagraphe, "<!DOCTYPE a [<!ENTITY e \"vé\"><!ENTITY f \"[&e;]\">]>"
                                                        "<a>x &f; &amp; &#233;</a>");
    EXPECT_EQ(sortie, "<p>x [vé] &amp; é</p>\n");
}

// Each document tries to bring a local file into the output; none may succeed.
// The files sit in a plain folder so that their paths are valid system ids.
TEST_F(TransformateurXSLTest, InputCannotPullInLocalFiles)
{
    std::string const base = dossier.path().toStdString();
    Ecris(base + "/secret.txt", "SECRET-LOCAL");
    Ecris(base + "/secret.dtd", "<!ENTITY fuite \"SECRET-DTD\">");
    // Here fuite is declared only through a second parameter entity, interne, so it exists only if
    // the DTD is both read and expanded.
    Ecris(base + "/secret-pe.dtd", "<!ENTITY % interne \"<!ENTITY fuite 'SECRET-PE'>\"> %interne;");
    Ecris(Chemin("f.xsl"), kParagraphe);
    TransformateurXSL transformateur(U(Chemin("f.xsl")));
    ASSERT_TRUE(transformateur.EstPret());

    std::vector<std::string> const documents = {
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"" + base + "/secret.txt\">]><a>[&x;]</a>",
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"file://" + base + "/secret.txt\">]><a>[&x;]</a>",
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"" + base + "/secret.txt\"><!ENTITY y \"&x;\">]><a>[&y;]</a>",
        "<!DOCTYPE a SYSTEM \"" + base + "/secret.dtd\"><a>[&fuite;]</a>",
        "<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + base + "/secret.dtd\"> %p;]><a>[&fuite;]</a>",
        "<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + base + "/secret-pe.dtd\"> %p;]><a>[&fuite;]</a>",
        "<!DOCTYPE a [<!ENTITY x SYSTEM \"" + base + "/secret.txt\">]><a b=\"&x;\">[]</a>",
        "<a xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"" + base +
            "/secret.txt\" parse=\"text\"/></a>",
    };
    for (auto const &xml : documents) {
        std::string const sortie = U8(transformateur.Transforme(U(xml)));
        // The search heeds case, so a path such as secret.txt repeated in the output does not
        // match the markers. An empty result passes, and so does one that merely lacks the
        // content.
        EXPECT_EQ(sortie.find("SECRET"), std::string::npos) << xml << "\n -> " << sortie;
    }
}

TEST_F(TransformateurXSLTest, EntityExpansionBombEndsWithoutOutput)
{
    std::string xml = "<!DOCTYPE a [<!ENTITY l0 \"hahahahahahahahahaha\">";
    // Each entity holds ten references to the one before: l0 has 20 characters, l1 has 200, and
    // l11 would have 20 times 10^11.
    for (int i = 1; i < 12; ++i)
        xml += "<!ENTITY l" + std::to_string(i) + " \"" + [&] {
            std::string r;
            for (int k = 0; k < 10; ++k)
                r += "&l" + std::to_string(i - 1) + ";";
            return r;
        }() + "\">";
    xml += "]><a>&l11;</a>";
    std::string const sortie = AvecFeuille(kParagraphe, xml);
    // A partial output is allowed; what counts is that the run ends far below full expansion.
    EXPECT_LT(sortie.size(), 1000000u);
}

TEST_F(TransformateurXSLTest, SheetsCannotReachTheNetwork)
{
    ServeurEspion serveur;
    // document() of a URL in the sheet, and of a URL taken from the input.
    std::string const sortie = AvecFeuille(
        Feuille("<xsl:template match=\"/\"><p>[<xsl:value-of select=\"document('" + serveur.Url("/d.xml") +
                "')/s\"/>][<xsl:value-of select=\"document(/a/@href)/s\"/>]</p></xsl:template>"),
        "<a href=\"" + serveur.Url("/e.xml") + "\"/>");
    EXPECT_EQ(sortie.find("FUITE-RESEAU"), std::string::npos) << sortie;

    // An import from the network: refused, so the sheet is not ready.
    Ecris(Chemin("importe.xsl"),
          Feuille("<xsl:import href=\"" + serveur.Url("/i.xsl") + "\"/><xsl:template match=\"/\"><p/></xsl:template>"));
    TransformateurXSL importe(U(Chemin("importe.xsl")));
    EXPECT_FALSE(importe.EstPret());

    // An input document whose DTD and entities are on the network.
    Ecris(Chemin("p.xsl"), kParagraphe);
    TransformateurXSL transformateur(U(Chemin("p.xsl")));
    std::string const entite = U8(transformateur.Transforme(
        U("<!DOCTYPE a SYSTEM \"" + serveur.Url("/a.dtd") + "\" [<!ENTITY x SYSTEM \"" + serveur.Url("/x") +
          "\">]><a>&x;</a>")));
    EXPECT_EQ(entite.find("FUITE-RESEAU"), std::string::npos) << entite;

    // A connection may still be waiting for the server's thread to accept it; the pause lets it be
    // counted. The count also catches a request whose answer was dropped, which the text searches
    // above would miss.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(serveur.connexions(), 0);
}

TEST_F(TransformateurXSLTest, SheetsCannotWriteFiles)
{
    std::string const cible = dossier.path().toStdString() + "/ecrit.html";
    // xsl:document belongs to XSLT 1.1, hence the version given. AvecFeuille expects the sheet to
    // be ready, so it must load normally and be stopped from writing only when it runs.
    AvecFeuille(Feuille("<xsl:template match=\"/\"><xsl:document href=\"" + cible +
                            "\"><p>écrit</p></xsl:document><p/></xsl:template>",
                        "<xsl:output method=\"html\"/>", "1.1"),
                "<a/>");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(cible)));
}

TEST_F(TransformateurXSLTest, ThreadsShareTheCacheWhileItIsEmptied)
{
    Ecris(Chemin("p.xsl"), kParagraphe);
    UniChemin const chemin = CheminU("p.xsl");
    std::atomic<int> erreurs{0};
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f) {
        // f is captured by value because the loop changes it while the threads run. The rest is
        // captured by reference and must last until the joins.
        fils.emplace_back([&, f] {
            for (int i = 0; i < 40; ++i) {
                // Each word is used once, so a result that belongs to another thread counts as an
                // error.
                std::string const mot = "m" + std::to_string(f) + "-" + std::to_string(i);
                UniChaine const sortie =
                    TransformeSelonFichierXSL(U("<a>" + mot + "</a>"), chemin, aucunParametre, false);
                if (U8(sortie) != "<p>" + mot + "</p>\n")
                    ++erreurs;
            }
        });
    }
    // Empties the cache while sheets may be in use: a running transformation must still finish
    // correctly, and later calls load the sheet again from the unchanged file.
    for (int i = 0; i < 20; ++i) {
        RoutinesGenerales::TermTransformateurXSL();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto &fil : fils)
        fil.join();
    EXPECT_EQ(erreurs.load(), 0);
}
