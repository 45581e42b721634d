// The signed-in account's record, read from the token store (an in-memory
// secret store), and the account site's addresses from the server-selection
// file of a temporary installation.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/online-account/GestionnaireJetonAuthentification.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/online-account/JsonCompte.h"
#include "Quorvel/online-account/ReponsesCompte.h"
#include "Quorvel/online-account/LiensCompte.h"
#include "Quorvel/online-account/ServicePrononciation.h"
#include "Quorvel/tests/online-account/InstallationEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/Identifiants.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

TEST(InfosSession, LectureDuTexte)
{
    // The defaults describe an empty but readable session, so each row names only what differs.
    // The redacteur, identifiant and nomAffiche columns mean nothing when lisible is false.
    struct Cas {
        char const *nom;
        QByteArray texte;
        bool lisible;
        bool redacteur = false;
        char16_t const *identifiant = nullptr; // null: the null text
        char16_t const *nomAffiche = nullptr;
    } const cas[] = {
        {"every member", R"({"estRedacteur":true,"identifiant":42,"prenom":"Anne","nom":"Roy"})", true, true, u"42",
         u"Anne Roy"},
        {"nothing but an object", "{}", true},
        {"first name only: a trailing blank", R"({"prenom":"Anne"})", true, false, nullptr, u"Anne "},
        {"last name only: a leading blank", R"({"nom":"Roy"})", true, false, nullptr, u" Roy"},
        {"both names empty", R"({"prenom":"","nom":""})", true},
        {"a boolean identifier", R"({"identifiant":true})", true, false, u"1"},
        {"a fraction is dropped", R"({"identifiant":-42.9})", true, false, u"-42"},
        {"the 32-bit limits", R"({"identifiant":-2147483648})", true, false, u"-2147483648"},
        {"other members are ignored", R"({"autre":[1,{"a":null}],"identifiant":7})", true, false, u"7"},
        {"accented names", "{\"prenom\":\"Zo\xc3\xab\",\"nom\":\"\xc3\x89loi\"}", true, false, nullptr, u"Zoë Éloi"},
        // Unreadable: nothing of the session is kept.
        {"identifier as a text", R"({"estRedacteur":true,"identifiant":"42"})", false},
        {"identifier beyond 32 bits", R"({"identifiant":2147483648})", false},
        {"identifier far beyond 32 bits", R"({"identifiant":1e300})", false},
        {"editor flag as a number", R"({"estRedacteur":1})", false},
        {"a name as a number", R"({"prenom":3})", false},
        {"null name", R"({"nom":null})", false},
        {"an array", R"([{"identifiant":42}])", false},
        {"the four letters null", "null", false},
        {"empty", "", false},
        {"a member twice", R"({"identifiant":1,"identifiant":2})", false},
        {"invalid UTF-8", "{\"prenom\":\"\xff\"}", false},
        {"a comment", "{/* x */\"identifiant\":1}", false},
        {"something after", "{\"identifiant\":1} x", false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The text takes the same way as a stored session, through UniChaine, and not straight to
        // the JSON reader as bytes.
        std::optional<InfosSessionNuvaris> const lu = LisInfosSessionNuvaris(UniChaine(QString::fromUtf8(c.texte)));
        // Invalid UTF-8 cannot travel in a UniChaine: the reader sees the
        // replacement character, which it reads as a name, so that case is
        // checked on the bytes below.
        if (QByteArray(c.nom) == "invalid UTF-8")
            continue;
        ASSERT_EQ(lu.has_value(), c.lisible);
        if (!lu)
            continue;
        EXPECT_EQ(lu->estRedacteur, c.redacteur);
        // The null text is checked apart from the value, so that an absent identifier cannot pass
        // as some default number.
        EXPECT_EQ(lu->identifiant.EstVide(), c.identifiant == nullptr);
        if (c.identifiant)
            EXPECT_EQ(lu->identifiant, UniChaine(c.identifiant));
        EXPECT_EQ(lu->nomAffiche.EstVide(), c.nomAffiche == nullptr);
        if (c.nomAffiche)
            EXPECT_EQ(lu->nomAffiche, UniChaine(c.nomAffiche));
        // Every cut of a readable text is refused, never half read.
        std::string const entier = c.texte.toStdString();
        // Stops one byte short of the whole text. The accented names are also cut inside a
        // two-byte character, which must fail like any other cut.
        for (std::size_t n = 0; n < entier.size(); ++n)
            EXPECT_FALSE(json_compte::Lis(entier.substr(0, n)).has_value()) << n;
    }
}

TEST(InfosSession, TextesHostiles)
{
    EXPECT_FALSE(json_compte::Lis("{\"prenom\":\"\xff\"}").has_value());
    // The first byte of a two-byte UTF-8 character, with nothing after it.
    EXPECT_FALSE(json_compte::Lis("\xc3").has_value());
    // A byte-order mark (a session text read back never has one: the text
    // decoder drops it).
    EXPECT_FALSE(json_compte::Lis("\xEF\xBB\xBF{\"identifiant\":1}").has_value());
    EXPECT_TRUE(json_compte::Lis("{\"identifiant\":1}").has_value());
    // Built from the character itself: decoding it from UTF-8 bytes would drop the mark, and the
    // test would then see an ordinary readable object.
    QString marque(1, QChar(0xFEFF));
    marque += QStringLiteral("{\"identifiant\":1}");
    EXPECT_FALSE(LisInfosSessionNuvaris(UniChaine(marque)).has_value());
    // The object and its 600 arrays make 601 levels, which is refused, while the 511 levels below
    // are read. The limit keeps a nested text from exhausting the stack.
    std::string profond = "{\"a\":" + std::string(600, '[') + std::string(600, ']') + "}";
    EXPECT_FALSE(json_compte::Lis(profond).has_value());
    // A bare array is good JSON for this reader. It is the session reader, one step above, that
    // insists on an object.
    std::string juste = std::string(511, '[') + std::string(511, ']');
    EXPECT_TRUE(json_compte::Lis(juste).has_value());
    // Ten megabytes of one name: read, not refused for its size alone.
    std::string grand = "{\"prenom\":\"" + std::string(10 << 20, 'a') + "\"}";
    std::optional<InfosSessionNuvaris> const lu = LisInfosSessionNuvaris(UniChaine(QString::fromStdString(grand)));
    ASSERT_TRUE(lu.has_value());
    // 10 << 20 is 10,485,760 letters; the one more is the blank that follows a first name without
    // a last name.
    EXPECT_EQ(lu->nomAffiche.Longueur(), (10 << 20) + 1);
}

// Each test gets an empty store in memory, but the account record is shared by the whole process
// and has to be cleared around each test.
class CompteSignale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed first, so that the manager created next and the clearing of the session work
        // on this store.
        MetsMagasinIdentifiants(magasin);
        auto const m = CreeGestionnaireJetonAuthentification();
        m->MetsJetonNuvarisEstValide(false);
        OublieSessionNuvaris();
    }
    void TearDown() override
    {
        // Forgotten while the memory store is still installed; after the next line the call would
        // no longer act on it.
        OublieSessionNuvaris();
        MetsMagasinIdentifiants(nullptr);
    }

    AppliEnregistreuse appli;
    // Kept under its concrete type so that a test can also write raw bytes into it, past the token
    // manager.
    std::shared_ptr<MagasinIdentifiantsMemoire> magasin = std::make_shared<MagasinIdentifiantsMemoire>();
};

TEST_F(CompteSignale, SessionMemoriseeInvalideeOubliee)
{
    // One reference serves the whole test: storing, invalidating and forgetting a session each
    // bring the record up to date, with no call to Actualise here.
    InfosCompte &infos = DonneInfosCompte();
    EXPECT_FALSE(infos.EstConnecte());
    EXPECT_TRUE(infos.DonneIdentifiant().EstVide());

    MemoriseSessionNuvaris(UniChaine(u"jeton-nuage"),
                           UniChaine(uR"({"estRedacteur":true,"identifiant":42,"prenom":"Anne","nom":"Roy"})"));
    EXPECT_TRUE(infos.EstConnecte());
    EXPECT_TRUE(infos.JetonNuvarisEstValide());
    EXPECT_TRUE(infos.EstRedacteur());
    EXPECT_EQ(infos.DonneIdentifiant(), UniChaine(u"42"));
    EXPECT_EQ(infos.DonneNomAffiche(), UniChaine(u"Anne Roy"));

    // Refused by the service: still signed in, no longer accepted.
    InvalideJetonNuvaris();
    // Being signed in depends on having a token, its validity on a separate flag. A refusal clears
    // the flag only.
    EXPECT_TRUE(infos.EstConnecte());
    EXPECT_FALSE(infos.JetonNuvarisEstValide());
    // A manager created afresh sees the refusal too, so it is not merely a value held in the
    // record.
    EXPECT_FALSE(CreeGestionnaireJetonAuthentification()->JetonNuvarisEstValide());

    // A new token without session information keeps the stored one.
    MemoriseSessionNuvaris(UniChaine(u"jeton-2"), std::nullopt);
    EXPECT_TRUE(infos.JetonNuvarisEstValide());
    EXPECT_EQ(infos.DonneIdentifiant(), UniChaine(u"42"));

    // Forgotten: both flags false, nothing of the session; the account token stays.
    EXPECT_TRUE(CreeGestionnaireJetonAuthentification()->SauveJetonCompte(UniChaine(u"compte")));
    OublieSessionNuvaris();
    EXPECT_FALSE(infos.EstConnecte());
    EXPECT_FALSE(infos.JetonNuvarisEstValide());
    EXPECT_FALSE(infos.EstRedacteur());
    EXPECT_TRUE(infos.DonneIdentifiant().EstVide());
    EXPECT_TRUE(infos.DonneNomAffiche().EstVide());
    EXPECT_EQ(CreeGestionnaireJetonAuthentification()->DonneJetonCompte(), UniChaine(u"compte"));
    // Removed by hand, since neither OublieSessionNuvaris nor TearDown does it.
    CreeGestionnaireJetonAuthentification()->SupprimeJetonCompte();
}

TEST_F(CompteSignale, JetonVideEtSessionIllisible)
{
    InfosCompte &infos = DonneInfosCompte();
    // An empty cloud token is no sign-in, though the store marks it valid.
    MemoriseSessionNuvaris(UniChaine(), UniChaine(uR"({"identifiant":"42"})"));
    EXPECT_FALSE(infos.EstConnecte());
    EXPECT_TRUE(infos.JetonNuvarisEstValide());
    EXPECT_TRUE(infos.DonneIdentifiant().EstVide());

    // Unreadable session information: the token flags stay as read.
    MemoriseSessionNuvaris(UniChaine(u"jeton"), UniChaine(u"[1,2]"));
    EXPECT_TRUE(infos.EstConnecte());
    EXPECT_TRUE(infos.JetonNuvarisEstValide());
    EXPECT_FALSE(infos.EstRedacteur());
    EXPECT_TRUE(infos.DonneNomAffiche().EstVide());

    // Damaged bytes in the secret store read as no session.
    QString raison;
    // Written straight to the store, under the key of the session information. The stray byte
    // before the braces is what damages it.
    magasin->Ecris(QStringLiteral("preferences/synchronisation/infosSession"), QByteArray("\x07{}"), raison);
    // The store was changed behind the record's back, so it must be told to read again.
    infos.Actualise();
    EXPECT_TRUE(infos.DonneIdentifiant().EstVide());
}

// The organisation's session is its own.
TEST_F(CompteSignale, SessionDeLOrganisation)
{
    // The flag selects whose session is stored and read. Identifier 77 is therefore saved for the
    // organisation alone.
    appli.MetsTravaillePourOrganisation(true);
    MemoriseSessionNuvaris(UniChaine(u"jeton-org"), UniChaine(uR"({"identifiant":77})"));
    EXPECT_EQ(DonneInfosCompte().DonneIdentifiant(), UniChaine(u"77"));
    appli.MetsTravaillePourOrganisation(false);
    // Read again under the personal setting, the record finds no token, although the
    // organisation's is still stored.
    DonneInfosCompte().Actualise();
    EXPECT_FALSE(DonneInfosCompte().EstConnecte());
    // Forgetting acts on the session of the current setting, so the organisation's must be
    // selected again to be removed. The flag then goes back to personal for TearDown.
    appli.MetsTravaillePourOrganisation(true);
    OublieSessionNuvaris();
    appli.MetsTravaillePourOrganisation(false);
}

// With no server-selection file each address is empty, including the ones built from the base, so
// no partial link such as a path without a host comes out.
TEST(AdressesCompte, SansFichierAucuneAdresse)
{
    InstallationEssai installation;
    EXPECT_FALSE(EstSiteWebCompteConfigure());
    EXPECT_TRUE(DonneUrlSiteWebCompte().EstVide());
    EXPECT_TRUE(DonneUrlConnexionSaml().EstVide());
    EXPECT_TRUE(DonneUrlAPropos().EstVide());
    EXPECT_TRUE(DonneUrlReinitialisationMotDePasse(UniChaine(u"anne")).EstVide());
    // Clears an address set explicitly, leaving only the file and the local voice to choose from.
    MetsUrlServicePrononciation(UniChaine());
    EXPECT_EQ(DonneUrlServicePrononciation(), UniChaine(kSchemeVoixLocale));
}

TEST(AdressesCompte, DepuisLeFichierDeServeurs)
{
    InstallationEssai installation;
    // The paths and the langue parameter follow the application's language, so the expectations do
    // too and the test passes in either one.
    bool const francais = Traductions::DonneLanguePourApplicationCourante() == eLangue::Francais;
    struct Cas {
        char const *nom;
        QByteArray fichier;
        char const *base;
    } const cas[] = {
        {"a base", R"({"SiteWebCompteBrenmar":"https://compte.essai"})", "https://compte.essai"},
        {"one trailing slash dropped", R"({"SiteWebCompteBrenmar":"https://compte.essai/"})", "https://compte.essai"},
        {"only one", R"({"SiteWebCompteBrenmar":"https://compte.essai//"})", "https://compte.essai/"},
        {"http refused", R"({"SiteWebCompteBrenmar":"http://compte.essai"})", ""},
        {"a bare name refused", R"({"SiteWebCompteBrenmar":"compte.essai"})", ""},
        {"an empty value", R"({"SiteWebCompteBrenmar":""})", ""},
        {"damaged file", R"({"SiteWebCompteBrenmar":"https://compte.essai")", ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Rewritten for each case within one installation, so the addresses must follow the file's
        // present content and not an earlier reading.
        installation.Ecris(c.fichier);
        QString const base = QString::fromUtf8(c.base);
        EXPECT_EQ(QString(DonneUrlSiteWebCompte()), base);
        EXPECT_EQ(EstSiteWebCompteConfigure(), !base.isEmpty());
        if (base.isEmpty())
            continue;
        // The paths begin with their own slash, which is why the base loses its trailing one.
        EXPECT_EQ(QString(DonneUrlConnexionSaml()), base + QStringLiteral("/connexion/quorvel/?type=saml"));
        EXPECT_TRUE(QString(DonneUrlAPropos()).startsWith(base + u'/'));
        EXPECT_TRUE(QString(DonneUrlAPropos()).endsWith(francais ? QStringLiteral("/a-propos") : QStringLiteral("/about")));
        // The user name is percent-encoded as UTF-8: the blank becomes %20, é its two bytes
        // %C3%A9, and &, + and = become %26, %2B and %3D. Left as it is, the & would cut the name
        // short and begin another parameter.
        EXPECT_EQ(QString(DonneUrlReinitialisationMotDePasse(UniChaine(u"Anne Roy é&+="))),
                  base + QStringLiteral("/connexion/demande-reinitialisation?langue=") +
                      (francais ? QStringLiteral("fr") : QStringLiteral("en")) +
                      QStringLiteral("&nomUtilisateur=Anne%20Roy%20%C3%A9%26%2B%3D"));
    }
    // Pronunciation: the file's service, else the local voice.
    MetsUrlServicePrononciation(UniChaine());
    installation.Ecris(R"({"ServicePrononciation":"https://voix.essai/prononciation/"})");
    // This address is returned exactly as written, with its trailing slash, unlike the account
    // site's base.
    EXPECT_EQ(DonneUrlServicePrononciation(), UniChaine(u"https://voix.essai/prononciation/"));
    // Once the file is gone the local voice returns at once, so the service's address is not
    // remembered.
    installation.Efface();
    EXPECT_EQ(DonneUrlServicePrononciation(), UniChaine(kSchemeVoixLocale));
}

} // namespace
