// The links to the maker's pages in French, English and a third language, with
// the configured bases and with the defaults.

#include <gtest/gtest.h>

#include <string>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/SiteWeb.h"
#include "libappcore/tests/connector/SoutienConnecteur.h"

namespace {

using soutien::Utf8;

class SiteWeb : public ::testing::Test {
protected:
    void SetUp() override
    {
        siteweb::MetsBaseSiteQuorvel(UniChaine(u"https://produit.test/"));
        siteweb::MetsBaseDocumentationQuorvel(UniChaine(u"https://doc.test"));
        EnvironnementConnexion::MetsAdresseSiteBrenmar(UniChaine(u"https://maison.test"));
    }
    void TearDown() override
    {
        siteweb::MetsBaseSiteQuorvel(UniChaine());
        siteweb::MetsBaseDocumentationQuorvel(UniChaine());
        EnvironnementConnexion::MetsAdresseSiteBrenmar(UniChaine());
    }
};

TEST_F(SiteWeb, LiensEnFrancaisEtEnAnglais)
{
    using Lien = UniChaine (*)(DLocale);
    struct Cas {
        char const *nom;
        Lien lien;
        char const *francais;
        char const *anglais;
    };
    Cas const cas[] = {
        {"site", siteweb::DonneLienSiteQuorvel, "https://produit.test/fr/", "https://produit.test/en/"},
        {"achat", siteweb::DonneLienSiteQuorvelAchat, "https://produit.test/fr/achat/", "https://produit.test/en/achat/"},
        {"conditions", siteweb::DonneLienConditionsUtilisation, "https://produit.test/fr/conditions-utilisation",
         "https://produit.test/en/conditions-use"},
        {"confidentialite", siteweb::DonneLienPolitiqueConfidentialite,
         "https://produit.test/fr/politique-confidentialite", "https://produit.test/en/privacy-policy"},
        {"moduleFrancais", siteweb::DonneLienModuleFrancais, "https://produit.test/fr/quorvel-12/module-francais",
         "https://produit.test/en/quorvel-12/french-module"},
        {"moduleAnglais", siteweb::DonneLienModuleAnglais, "https://produit.test/fr/quorvel-12/module-anglais",
         "https://produit.test/en/quorvel-12/english-module"},
        {"visuel", siteweb::DonneLienVisuelIntegre, "https://produit.test/fr/visuel-integre",
         "https://produit.test/en/visuel-integre"},
        {"documentation", siteweb::DonneLienDocumentationQuorvel,
         "https://doc.test/fr/quorvel-12/documentation/guide-utilisation/",
         "https://doc.test/en/quorvel-12/documentation/user-guide/"},
        {"multiposte", siteweb::DonneLienDocumentationMultiposte,
         "https://doc.test/fr/quorvel-12/documentation/installation-multiposte-windows/introduction/notes-generales/",
         "https://doc.test/en/quorvel-12/documentation/multi-user-deployment-windows/introduction/notes-generales/"},
        {"brenmar", siteweb::DonneLienSiteBrenmar, "https://maison.test/fr/", "https://maison.test/en/"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Utf8(c.lien(DLocale(DLocale::kFrancaisCanada))), c.francais);
        EXPECT_EQ(Utf8(c.lien(DLocale(DLocale::kAnglaisEtatsUnis))), c.anglais);
        EXPECT_EQ(Utf8(c.lien(DLocale(DLocale::kAnglaisCanada))), c.anglais);
        // A locale of no known language takes the other paths, and the
        // language code that the ISO routine gives it.
        std::string const autre = Utf8(c.lien(DLocale()));
        std::string const code = Utf8(siteweb::DonneParametreLangueInterface(DLocale()));
        std::string attendu = c.anglais;
        attendu.replace(attendu.find("/en/"), 4, "/" + code + "/");
        EXPECT_EQ(autre, attendu);
    }
    EXPECT_EQ(Utf8(siteweb::DonneParametreLangueInterface(DLocale(DLocale::kFrancaisCanada))), "fr");
    EXPECT_EQ(Utf8(siteweb::DonneParametreLangueInterface(DLocale(DLocale::kAnglaisCanada))), "en");
}

TEST_F(SiteWeb, BasesParDefautEnHttps)
{
    TearDown();
    for (UniChaine const &base : {siteweb::DonneBaseSiteQuorvel(), siteweb::DonneBaseDocumentationQuorvel(),
                                  siteweb::DonneBaseSiteBrenmar()}) {
        std::string const b = Utf8(base);
        SCOPED_TRACE(b);
        EXPECT_EQ(b.rfind("https://", 0), 0u);
        EXPECT_EQ(b.back(), '/');
        EXPECT_EQ(b.find("//", 8), std::string::npos);
    }
    EXPECT_EQ(Utf8(siteweb::DonneLienSiteBrenmar(DLocale(DLocale::kFrancaisCanada))), "https://www.brenmar.com/fr/");
}

} // namespace
