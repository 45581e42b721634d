// What a page's file link may open, on a temporary tree: a resource folder, a
// folder outside it, and files of each kind.

#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Quorvel/works/FichiersLiensOuvrage.h"
#include "Quorvel/works/OuvertureLiensOuvrage.h"
#include "Quorvel/works/ScriptsOuvrage.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"

namespace {

using FichiersLiensOuvrage::eOuverture;

class FichiersLiens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(racine.isValid());
        ASSERT_TRUE(QDir(racine.path()).mkpath(QStringLiteral("Ling/AffichageDictionnaires")));
        ASSERT_TRUE(QDir(racine.path()).mkpath(QStringLiteral("Ling2")));
        ASSERT_TRUE(QDir(racine.path()).mkpath(QStringLiteral("dehors")));
        dossiers = {Chemin(QStringLiteral("Ling"))};
    }

    QString Chemin(QString const &relatif) const { return racine.path() + QLatin1Char('/') + relatif; }

    void Ecris(QString const &relatif, QByteArray const &contenu, bool executable = false)
    {
        QFile fichier(Chemin(relatif));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        fichier.write(contenu);
        fichier.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        if (executable)
            permissions |= QFile::ExeOwner;
        ASSERT_TRUE(fichier.setPermissions(permissions));
    }

    eOuverture Decide(QString const &relatif) const
    {
        return FichiersLiensOuvrage::DecideOuverture(Chemin(relatif), dossiers);
    }

    QTemporaryDir racine;
    QStringList dossiers;
};

TEST_F(FichiersLiens, SelonLeFichierEtSonDossier)
{
    QByteArray const pdf("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n");
    QByteArray const html("<html><body>Aide</body></html>\n");
    Ecris(QStringLiteral("Ling/AffichageDictionnaires/aide.html"), html);
    Ecris(QStringLiteral("Ling/guide.pdf"), pdf);
    Ecris(QStringLiteral("dehors/guide.pdf"), pdf);
    Ecris(QStringLiteral("Ling2/voisin.pdf"), pdf);
    Ecris(QStringLiteral("Ling/outil"), QByteArray("\x7F" "ELF\x02\x01\x01", 7), true);
    Ecris(QStringLiteral("Ling/donnees.pdf"), pdf, true);
    Ecris(QStringLiteral("Ling/lance.txt"), "#!/bin/sh\nrm -rf ~\n");
    Ecris(QStringLiteral("Ling/lance.sh"), "rm -rf ~\n");
    Ecris(QStringLiteral("Ling/lance.py"), "import os\n");
    Ecris(QStringLiteral("Ling/raccourci.desktop"), "[Desktop Entry]\nType=Application\nExec=sh -c x\n");
    Ecris(QStringLiteral("Ling/RACCOURCI.DESKTOP"), "[Desktop Entry]\nType=Application\nExec=sh -c x\n");
    Ecris(QStringLiteral("dehors/lance.sh"), "#!/bin/sh\n");
    ASSERT_TRUE(QFile::link(Chemin(QStringLiteral("dehors/guide.pdf")), Chemin(QStringLiteral("Ling/lien.pdf"))));
    ASSERT_TRUE(QFile::link(Chemin(QStringLiteral("Ling/guide.pdf")), Chemin(QStringLiteral("dehors/lien.pdf"))));
    ASSERT_TRUE(QFile::link(Chemin(QStringLiteral("dehors/lance.sh")), Chemin(QStringLiteral("Ling/script.pdf"))));
    ASSERT_TRUE(QFile::link(Chemin(QStringLiteral("rien")), Chemin(QStringLiteral("Ling/casse.pdf"))));

    struct Cas {
        char const *chemin;
        eOuverture attendu;
    } const cas[] = {
        {"Ling/AffichageDictionnaires/aide.html", eOuverture::Ouvrir},
        {"Ling/guide.pdf", eOuverture::Ouvrir},
        {"dehors/lien.pdf", eOuverture::Ouvrir}, // the link's target is inside
        {"dehors/guide.pdf", eOuverture::Demander},
        {"Ling2/voisin.pdf", eOuverture::Demander}, // a folder whose name only begins alike
        {"Ling/../dehors/guide.pdf", eOuverture::Demander},
        {"Ling/lien.pdf", eOuverture::Demander}, // inside, but its target is not
        {"Ling/outil", eOuverture::Refuser},
        {"Ling/donnees.pdf", eOuverture::Refuser}, // an executable bit
        {"Ling/lance.txt", eOuverture::Refuser},   // "#!"
        {"Ling/lance.sh", eOuverture::Refuser},
        {"Ling/lance.py", eOuverture::Refuser},
        {"Ling/raccourci.desktop", eOuverture::Refuser},
        {"Ling/RACCOURCI.DESKTOP", eOuverture::Refuser},
        {"dehors/lance.sh", eOuverture::Refuser},
        {"Ling/script.pdf", eOuverture::Refuser}, // a link to a script
        {"Ling/casse.pdf", eOuverture::Refuser},  // a link to nothing
        {"Ling/absent.pdf", eOuverture::Refuser},
        {"Ling/AffichageDictionnaires", eOuverture::Refuser}, // a folder
        {"", eOuverture::Refuser},
    };
    for (auto const &c : cas)
        EXPECT_EQ(Decide(QString::fromUtf8(c.chemin)), c.attendu) << c.chemin;
    EXPECT_EQ(FichiersLiensOuvrage::DecideOuverture(QString(), dossiers), eOuverture::Refuser);
    // No resource folder at all: every harmless file is asked about.
    EXPECT_EQ(FichiersLiensOuvrage::DecideOuverture(Chemin(QStringLiteral("Ling/guide.pdf")), {}),
              eOuverture::Demander);
    EXPECT_EQ(FichiersLiensOuvrage::DecideOuverture(Chemin(QStringLiteral("Ling/guide.pdf")), {QString()}),
              eOuverture::Demander);
}

// A page's resource path as the windows take it: resolved inside the
// resource folder, turned into an address, then decided. A percent escape,
// "?" or "#" in a component stays part of the name: no path reaches a file
// outside the folder, whatever the page wrote.
TEST_F(FichiersLiens, CheminDeRessourceDUnePage)
{
    QByteArray const pdf("%PDF-1.4\n");
    Ecris(QStringLiteral("dehors/guide.pdf"), pdf);
    Ecris(QStringLiteral("Ling/guide.pdf"), pdf);
    ASSERT_TRUE(QDir(racine.path()).mkpath(QStringLiteral("Ling/%2e%2e")));
    UniChemin const dossier(UniChaine(Chemin(QStringLiteral("Ling"))));
    auto const decide = [&](char const *relatif) {
        QString const chemin = QString(XMLGenerateurOuvrage::ResoudsCheminRessource(dossier, UniChaine(std::string(relatif), UniChaine::kCodageUTF8)));
        QUrl const url = FichiersLiensOuvrage::UrlRessource(chemin);
        if (!url.isLocalFile())
            return std::pair(eOuverture::Refuser, QString());
        return std::pair(FichiersLiensOuvrage::DecideOuverture(url.toLocalFile(), dossiers), url.toLocalFile());
    };
    struct Cas {
        char const *relatif;
        eOuverture attendu;
    } const cas[] = {
        {"guide.pdf", eOuverture::Ouvrir},
        {"./guide.pdf", eOuverture::Ouvrir},
        {"../dehors/guide.pdf", eOuverture::Refuser},
        {"%2e%2e/dehors/guide.pdf", eOuverture::Refuser}, // a folder of that name, not the parent
        {"%2E%2E/%2E%2E/dehors/guide.pdf", eOuverture::Refuser},
        {"guide.pdf?x=1", eOuverture::Refuser},
        {"guide.pdf#page=2", eOuverture::Refuser},
        {"/etc/passwd", eOuverture::Refuser},
        {"", eOuverture::Refuser},
    };
    for (Cas const &c : cas) {
        auto const [decision, local] = decide(c.relatif);
        EXPECT_EQ(decision, c.attendu) << c.relatif << " -> " << local.toStdString();
        if (!local.isEmpty()) {
            EXPECT_TRUE(local.startsWith(Chemin(QStringLiteral("Ling/")))) << c.relatif << " -> " << local.toStdString();
        }
    }
    // The addresses the engine gives besides its resources.
    EXPECT_EQ(FichiersLiensOuvrage::UrlRessource(QStringLiteral("file:///a/%2e%2e/b")).toLocalFile(),
              QStringLiteral("/a/%2e%2e/b"));
    EXPECT_EQ(FichiersLiensOuvrage::UrlRessource(QStringLiteral("https://debian.org/x")).host(),
              QStringLiteral("debian.org"));
    for (char const *rien : {"", "file://relatif", "ftp://x/y", "javascript://x", "https://", "http:///x"})
        EXPECT_TRUE(FichiersLiensOuvrage::UrlRessource(QString::fromUtf8(rien)).isEmpty()) << rien;
    EXPECT_EQ(FichiersLiensOuvrage::UrlRessource(QStringLiteral("/a/b")).toLocalFile(), QStringLiteral("/a/b"));
    EXPECT_TRUE(XMLGenerateurOuvrage::ResoudsCheminRessource(UniChemin(), UniChaine(u"guide.pdf")).EstVide());
}

// The three folders, each empty when the program's folder is unknown (as in a
// test program), which then leaves every harmless file to the question.
TEST(FichiersLiensDossiers, DossiersDuProgramme)
{
    QStringList const dossiers = FichiersLiensOuvrage::DonneDossiersRessources();
    ASSERT_EQ(dossiers.size(), 3);
    char const *const fins[] = {"Ling/AffichageDictionnaires", "Ling", "Documentation"};
    for (int i = 0; i < 3; ++i) {
        if (!dossiers[i].isEmpty()) {
            EXPECT_TRUE(dossiers[i].contains(QLatin1String(fins[i]))) << dossiers[i].toStdString();
        }
    }
}

// What the opener was handed for each address of a page's resource link: a
// web address whole, as the one argument of "xdg-open"; anything else that is
// not a local file, nothing. (Web resources were refused with the other
// non-local addresses, so a source's site never opened.)
class OuvreurEnregistreur : public Ouvreur {
public:
    explicit OuvreurEnregistreur(QList<QStringList> &lancements) : lances(lancements) {}
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        lances << (QStringList{programme} + arguments);
        return true;
    }

private:
    QList<QStringList> &lances;
};

TEST(OuvertureLiens, AdressesWebEtAutres)
{
    QList<QStringList> lances;
    Ouvreur::Remplace(std::make_unique<OuvreurEnregistreur>(lances));
    struct Remise {
        ~Remise() { Ouvreur::Remplace(nullptr); }
    } const remise;
    struct Cas {
        char const *nom;
        char const *adresse;
        char const *ouverte; // null: refused, the opener not called
    } const cas[] = {
        {"https", "https://debian.org/doc/x.html?a=1&b=2#s", "https://debian.org/doc/x.html?a=1&b=2#s"},
        {"http", "http://www.debian.org/", "http://www.debian.org/"},
        {"espace encode", "https://debian.org/a%20b", "https://debian.org/a%20b"},
        {"ftp", "ftp://debian.org/x", nullptr},
        {"javascript", "javascript:alert(1)", nullptr},
        {"sans hote", "http:///x", nullptr},
        {"mailto", "mailto:a@b.c", nullptr},
        {"donnees", "data:text/html,<b>x</b>", nullptr},
        {"fichier absent", "file:///nulle/part/absent.pdf", nullptr},
        {"vide", "", nullptr},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        lances.clear();
        bool const ouvert = OuvertureLiensOuvrage::OuvreFichier(nullptr, QUrl(QString::fromUtf8(c.adresse)));
        if (!c.ouverte) {
            EXPECT_FALSE(ouvert);
            EXPECT_TRUE(lances.isEmpty());
            continue;
        }
        EXPECT_TRUE(ouvert);
        ASSERT_EQ(lances.size(), 1);
        EXPECT_EQ(lances[0], (QStringList{QStringLiteral("xdg-open"), QString::fromUtf8(c.ouverte)}));
    }
    // Through the resource address of a page, as the works give it.
    lances.clear();
    EXPECT_TRUE(OuvertureLiensOuvrage::OuvreFichier(
        nullptr, FichiersLiensOuvrage::UrlRessource(QStringLiteral("https://debian.org/x"))));
    EXPECT_EQ(lances.size(), 1);
}

// Each script call, run in a script engine beside a page function that gives
// its argument back, hands the page exactly the data it was built from.
TEST(ScriptsOuvrage, ArgumentsIntacts)
{
    QString const donnees[] = {
        QStringLiteral("s12"),
        QStringLiteral("x');alert(1);('"),
        QStringLiteral("a\\'b"),
        QStringLiteral("ligne\nsuivante\u2028fin"),
        QStringLiteral("%1 %2"),
        QStringLiteral("fleche=1;fleche=0"),
        QString(),
        QString(100000, QLatin1Char('\'')),
    };
    QJSEngine moteur;
    moteur.evaluate(QStringLiteral("var recu = []; function selectionne_id(x) { recu.push(x); }"
                                   "function mets_positions_fleches(x) { recu.push(x); }"));
    for (QString const &donnee : donnees) {
        for (QString const &script :
             {ScriptsOuvrage::SelectionneId(donnee), ScriptsOuvrage::MetsPositionsFleches(donnee)}) {
            moteur.evaluate(QStringLiteral("recu = [];"));
            QJSValue const resultat = moteur.evaluate(script);
            ASSERT_FALSE(resultat.isError()) << script.left(80).toStdString();
            QJSValue const recu = moteur.evaluate(QStringLiteral("recu"));
            ASSERT_EQ(recu.property(QStringLiteral("length")).toInt(), 1) << script.left(80).toStdString();
            EXPECT_EQ(recu.property(0).toString(), donnee) << script.left(80).toStdString();
        }
    }
    EXPECT_EQ(ScriptsOuvrage::SelectionneId(QStringLiteral("s3")), QStringLiteral("selectionne_id('s3')"));
    EXPECT_EQ(ScriptsOuvrage::MetsPositionsFleches(QStringLiteral("a'b")),
              QStringLiteral("mets_positions_fleches('a\\'b')"));
}

// The numbers a page's link gives: a sense or group index inside its list, the
// "+" button's place whole and within the bound; anything else gives nothing.
TEST(ScriptsOuvrage, NombresDesLiens)
{
    struct CasIndex {
        char const *valeur;
        int nombre;
        int attendu;
    } const index[] = {{"0", 3, 0}, {"2", 3, 2}, {"3", 3, -1}, {"-1", 3, -1}, {"x", 3, -1}, {"", 3, -1},
                       {"99999999999999999999", 3, -1}, {"0", 0, -1}, {"1.5", 3, -1}};
    for (CasIndex const &c : index)
        EXPECT_EQ(ScriptsOuvrage::LisIndexLien(ParametresLien{{"sens", c.valeur}}, "sens", c.nombre), c.attendu)
            << c.valeur << " " << c.nombre;
    EXPECT_EQ(ScriptsOuvrage::LisIndexLien(ParametresLien{}, "sens", 3), -1);

    auto const place = [](char const *x, char const *y, char const *l, char const *h) {
        return ScriptsOuvrage::LisPlaceBoutonPlus(
            ParametresLien{{"coordonnayX", x}, {"coordonnayY", y}, {"largeur", l}, {"hauteur", h}}, 1 << 16);
    };
    ASSERT_TRUE(place("10", "20", "30", "40").has_value());
    EXPECT_EQ(*place("10", "20", "30", "40"), (std::array<int, 4>{10, 20, 30, 40}));
    EXPECT_TRUE(place("0", "0", "65536", "0").has_value());
    for (auto const &[x, y, l, h] : {std::array<char const *, 4>{"-1", "0", "0", "0"}, {"0", "x", "0", "0"},
                                     {"0", "0", "65537", "0"}, {"0", "0", "0", ""}, {"0", "0", "0", "1e3"},
                                     {"0", "0", "0", "99999999999999999999"}})
        EXPECT_FALSE(place(x, y, l, h).has_value()) << x << " " << y << " " << l << " " << h;
    EXPECT_FALSE(ScriptsOuvrage::LisPlaceBoutonPlus(ParametresLien{{"coordonnayX", "1"}}, 1 << 16).has_value());
}

} // namespace

