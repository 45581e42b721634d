#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

#include <gtest/gtest.h>

#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/ReseauIni.h"

namespace {

QString const kEcrivain = QStringLiteral(QUORVEL_AIDE_ECRIVAIN);

class OuvreurEnregistreur : public Ouvreur {
public:
    explicit OuvreurEnregistreur(std::vector<QStringList> &journal) : journal(journal) {}
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        journal.push_back(QStringList {programme} + arguments);
        return true;
    }

private:
    std::vector<QStringList> &journal;
};

class DelegueEnregistreur : public DAlerteDeleguay {
public:
    std::vector<DAlerteInfo> alertes;
    int TraiteDAlerte(DAlerteInfo const &alerte) override
    {
        alertes.push_back(alerte);
        return 1;
    }
    int TraiteDAlerteRappel(DAlerteInfo const &alerte, UniChaine const &) override { return TraiteDAlerte(alerte); }
};

// The administrator's ini, answering one state for external links.
class ReseauIniFixe : public ReseauIni {
public:
    explicit ReseauIniFixe(eEtat etat) : ReseauIni(false, UniChaine()), etat(etat) { singletonReseauIni = this; }
    ~ReseauIniFixe() override { singletonReseauIni = nullptr; }
    eEtat DonnePreference(eTypPreference type) const override
    {
        return type == eLanceFureteurExterne ? etat : eEtatAucuneDirective;
    }
    UniChemin DonneCheminDansProduit() const override { return {}; }
    UniChemin DonneCheminPourUtilisateurCourant() const override { return {}; }

private:
    eEtat etat;
};

class FureteurExterne : public ::testing::Test {
protected:
    FureteurExterne()
    {
        InitLocaleLibNoyau(contexte);
        Ouvreur::Remplace(std::make_unique<OuvreurEnregistreur>(lances));
        DAlerteDeleguay::MetsDAlerteDeleguay(&delegue);
    }
    ~FureteurExterne() override
    {
        DAlerteDeleguay::MetsDAlerteDeleguay(nullptr);
        Ouvreur::Remplace(nullptr);
    }
    bool Lance(QString const &url, QString const &fureteur = {})
    {
        return RoutinesGeneralesQt::LanceFureteurExterne(contexte, DLocale(DLocale::kFrancaisCanada), url, fureteur);
    }

    ContexteLocalisation contexte;
    std::vector<QStringList> lances;
    DelegueEnregistreur delegue;
};

TEST_F(FureteurExterne, WithoutIniTheLinkOpensWithTheDefaultProgram)
{
    EXPECT_TRUE(Lance("https://example.org/a b"));
    ASSERT_EQ(lances.size(), 1u);
    EXPECT_EQ(lances[0], (QStringList {"xdg-open", "https://example.org/a%20b"}));
    EXPECT_TRUE(delegue.alertes.empty());
}

TEST_F(FureteurExterne, TheAdministratorsBanFollowsTheScheme)
{
    QTemporaryDir dossier;
    QString const local = dossier.filePath("page.html");
    QFile f(local);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Cas {
        char const *nom;
        ReseauIni::eEtat etat;
        QString url;
        bool ouvert;
    } const cas[] = {
        {"forced off", ReseauIni::eEtatForceInactif, "https://example.org/", false},
        {"off", ReseauIni::eEtatInactifModifiable, "https://example.org/", false},
        {"on", ReseauIni::eEtatActifModifiable, "https://example.org/", true},
        {"no directive", ReseauIni::eEtatAucuneDirective, "https://example.org/", true},
        {"file: inside a web link", ReseauIni::eEtatForceInactif, "https://example.org/?u=file:/etc/passwd", false},
        {"local file URL", ReseauIni::eEtatForceInactif, QUrl::fromLocalFile(local).toString(), true},
        {"local path", ReseauIni::eEtatForceInactif, local, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        lances.clear();
        delegue.alertes.clear();
        ReseauIniFixe ini(c.etat);
        EXPECT_EQ(Lance(c.url), c.ouvert);
        EXPECT_EQ(lances.size(), c.ouvert ? 1u : 0u);
        if (!c.ouvert) {
            ASSERT_EQ(delegue.alertes.size(), 1u);
            EXPECT_EQ(delegue.alertes[0].DonneType(), DAlerteInfo::kInformation);
            EXPECT_TRUE(static_cast<QString>(delegue.alertes[0].DonneMessage()).contains("administrateur"));
        } else {
            EXPECT_EQ(lances[0].back(), c.url.startsWith("file:") ? local : c.url) << "local files by path";
        }
    }
}

TEST_F(FureteurExterne, MessagesAreTranslated)
{
    ReseauIniFixe ini(ReseauIni::eEtatForceInactif);
    EXPECT_FALSE(RoutinesGeneralesQt::LanceFureteurExterne(contexte, DLocale(DLocale::kAnglaisCanada),
                                                           "https://example.org/", QString()));
    EXPECT_FALSE(RoutinesGeneralesQt::LanceFureteurExterne(contexte, DLocale(DLocale::kAnglaisCanada),
                                                           "file:///nonexistent/x", QString()));
    ASSERT_EQ(delegue.alertes.size(), 2u);
    EXPECT_EQ(static_cast<QString>(delegue.alertes[0].DonneMessage()),
              QStringLiteral("Opening links has been blocked by your system administrator."));
    EXPECT_EQ(static_cast<QString>(delegue.alertes[1].DonneMessage()), QStringLiteral("Error while starting a browser"));
    EXPECT_EQ(static_cast<QString>(delegue.alertes[1].DonneExplication()),
              QStringLiteral("Unable to start an external browser for the URL: file:///nonexistent/x"));
}

TEST_F(FureteurExterne, TextsThatAreNotLinksAreRefusedWithAWarning)
{
    for (char const *url : {"javascript:alert(1)", "--help", "calc", "smb://serveur/partage"}) {
        SCOPED_TRACE(url);
        delegue.alertes.clear();
        EXPECT_FALSE(Lance(url));
        ASSERT_EQ(delegue.alertes.size(), 1u);
        EXPECT_EQ(delegue.alertes[0].DonneType(), DAlerteInfo::kAvertissement);
        EXPECT_TRUE(static_cast<QString>(delegue.alertes[0].DonneExplication()).contains(url));
    }
    EXPECT_TRUE(lances.empty());
}

TEST_F(FureteurExterne, AGivenBrowserGetsTheUrlAsOneArgument)
{
    QTemporaryDir dossier;
    // The writer stands for a browser: its first argument is the URL, which it
    // takes as the file to write, so the file's existence shows the URL arrived
    // whole. A link-shaped name cannot be a path, so a local file plays it.
    QString const url = QUrl::fromLocalFile(dossier.filePath("une page.html")).toString();
    QFile f(dossier.filePath("une page.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(Lance(url, kEcrivain));
    if (::geteuid() == 0) {
        // Elevated: the desktop starts the browser, never this process.
        ASSERT_EQ(lances.size(), 1u);
        EXPECT_EQ(lances[0], (QStringList {kEcrivain, dossier.filePath("une page.html")}));
    } else {
        EXPECT_TRUE(lances.empty());
    }
    EXPECT_TRUE(delegue.alertes.empty());
}

TEST_F(FureteurExterne, UrlFormsDecodeWhenAsked)
{
    RoutinesGeneralesQt::LanceFureteurExterne(contexte, DLocale(DLocale::kFrancaisCanada),
                                              QUrl("https://example.org/caf%C3%A9?q=a%26b"), false);
    LanceUnURL(contexte, DLocale(DLocale::kFrancaisCanada), UniChaine(u"mailto:a@example.org"));
    ASSERT_EQ(lances.size(), 2u);
    EXPECT_EQ(lances[0].back(), QStringLiteral("https://example.org/caf%C3%A9?q=a%26b"));
    EXPECT_EQ(lances[1].back(), QStringLiteral("mailto:a@example.org"));
}

} // namespace
