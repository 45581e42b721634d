// The connector's network ini in temporary installations: where the file is
// found, the preferences and word-processor states read and written, refused
// writes, the singleton's kinds, and the e-mail check states that the
// product's network ini takes from the connector's file.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libappcore/connector/ReseauIniVorlink.h"
#include "libappcore/tests/connector/SoutienComposant.h"
#include "libappcore/tests/connector/SoutienConnecteur.h"

namespace {

using R = ReseauIniVorlink;

// The product's network ini as far as this library builds it, on a file of
// the test.
class ReseauIniQuorvelDeTest : public ReseauIniQuorvel {
public:
    explicit ReseauIniQuorvelDeTest(QString const &chemin) : ReseauIniQuorvel(false, UniChaine(chemin)) {}
    void Ouvre() { Initialise(); }
    UniChemin DonneCheminDansProduit() const override { return UniChemin(); }
    UniChemin DonneCheminPourUtilisateurCourant() const override { return UniChemin(); }
    // Makes itself the process's network ini.
    static void DevientSingleton(QString const &chemin)
    {
        ReseauIni::LibereSingleton();
        auto *ini = new ReseauIniQuorvelDeTest(chemin);
        ini->Ouvre();
        singletonReseauIni = ini;
    }
};

class ReseauVorlink : public soutien::EnvironnementComposant {
protected:
    void SetUp() override
    {
        EnvironnementComposant::SetUp();
        maConfig = std::make_unique<soutien::VariableTemporaire>("XDG_CONFIG_HOME", QFile::encodeName(Chemin("config")));
        ReseauIni::LibereSingleton();
    }
    void TearDown() override
    {
        ReseauIni::LibereSingleton();
        maConfig.reset();
        EnvironnementComposant::TearDown();
    }
    // A connector installation, found from its own program folder.
    QString Installe()
    {
        QString const bin = InstalleVorlink(Chemin("Vorlink"));
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
        return Chemin("Vorlink/Application/Config/ReseauVorlink.ini");
    }
    QString Utilisateur() const { return Chemin("config/Brenmar/Vorlink/ReseauVorlink.ini"); }
    static QByteArray Lis(QString const &chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<soutien::VariableTemporaire> maConfig;
};

TEST_F(ReseauVorlink, SansFichierLesEcrituresVontALaCopieDuProduit)
{
    QString const produit = Installe();
    R *ini = R::Instance(true);
    ASSERT_NE(ini, nullptr);
    EXPECT_TRUE(ini->EstReseauIniVorlink());
    EXPECT_EQ(QString(ini->DonneCheminDansProduit()), produit);
    EXPECT_EQ(QString(ini->DonneCheminPourUtilisateurCourant()), Utilisateur());
    EXPECT_EQ(QString(R::DonneNomFichierReseau()), QStringLiteral("ReseauVorlink.ini"));
    for (int t = 0; t <= 15; ++t)
        EXPECT_EQ(ini->DonnePreference(static_cast<R::eTypPreference>(t)), ReseauIni::eEtatAucuneDirective) << t;
    EXPECT_TRUE(ini->MetsPreference(R::eVigimelInhiberParToucheShift, ReseauIni::eEtatForceActif));
    EXPECT_TRUE(Lis(produit).contains("VigimelInhiberParToucheShift=1")) << Lis(produit).constData();
    EXPECT_FALSE(QFileInfo::exists(Utilisateur()));
    // The same singleton for the next caller.
    EXPECT_EQ(R::Instance(false), ini);
}

// Fault mended: without a connector folder the product copy's path started at
// the root. There is none now: nothing is read, and writes answer false.
TEST_F(ReseauVorlink, SansDossierDuConnecteurPasDeCopieDuProduit)
{
    R *ini = R::Instance(true);
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(QString(ini->DonneCheminDansProduit()), QString());
    EXPECT_EQ(QString(ini->DonneCheminFichierPreferencesChargay()), QString());
    EXPECT_EQ(ini->DonnePreference(R::eAgBarreAffichage), ReseauIni::eEtatAucuneDirective);
    EXPECT_FALSE(ini->MetsPreference(R::eAgBarreAffichage, ReseauIni::eEtatForceActif));
    EXPECT_FALSE(ini->MetsPreference(R::eChaineRaccGlobalCorrPressePapier, QStringLiteral("Ctrl+F12")));
    EXPECT_FALSE(ini->TexteurEcrire(UniChaine(u"Word"), ReseauIni::eEtatForceActif));
    EXPECT_FALSE(ini->MetsVersionReseauIni(UniChaine(u"12")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/ReseauVorlink.ini")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/Application/Config/ReseauVorlink.ini")));
}

TEST_F(ReseauVorlink, PreferencesLuesEtEcrites)
{
    QString const produit = Installe();
    soutien::EcrisFichier(produit, "[GestionnaireReseau]\ntypReseauIni=2\n"
                                   "[Configuration]\nAgBarreAffichage=3\nVigimelInhiberParToucheCtrl=7\n"
                                   "VigimelInhiberParToucheShift=abc\nAgQuitterEnQuittantQv=-1\n"
                                   "AgCacherEnQuittantQv=2.5\nChaineRaccGlobalCorrPressePapier=Ctrl+Alt+C\n"
                                   "ModeSilencieux=0\n");
    R *ini = R::Instance(true);
    ASSERT_NE(ini, nullptr);
    struct Lu {
        R::eTypPreference type;
        ReseauIni::eEtat attendu;
    };
    Lu const lus[] = {
        {R::eAgBarreAffichage, ReseauIni::eEtatActifModifiable},
        {R::eVigimelInhiberParToucheCtrl, ReseauIni::eEtatAucuneDirective},    // out of range
        {R::eVigimelInhiberParToucheShift, ReseauIni::eEtatForceInactif},      // not a number
        {R::eAgQuitterEnQuittantQv, ReseauIni::eEtatAucuneDirective},
        {R::eAgCacherEnQuittantQv, ReseauIni::eEtatForceInactif},              // no integer: as text
        {R::eChaineRaccGlobalCorrPressePapier, ReseauIni::eEtatAucuneDirective}, // a text, not a state
        {R::eModeSilencieux, ReseauIni::eEtatForceInactif},
        {R::eVigimelTonVexant, ReseauIni::eEtatAucuneDirective},
    };
    for (Lu const &l : lus)
        EXPECT_EQ(ini->DonnePreference(l.type), l.attendu) << l.type;
    EXPECT_EQ(ini->DonnePreferenceVariant(R::eChaineRaccGlobalCorrPressePapier).toString(),
              QStringLiteral("Ctrl+Alt+C"));
    EXPECT_FALSE(ini->DonnePreferenceVariant(R::eModeSilencieux).isValid());

    // Every state key round-trips; the text key and unknown values refuse.
    for (int t = 0; t <= 14; ++t) {
        auto const type = static_cast<R::eTypPreference>(t);
        if (type == R::eChaineRaccGlobalCorrPressePapier) {
            EXPECT_FALSE(ini->MetsPreference(type, ReseauIni::eEtatForceActif));
            continue;
        }
        EXPECT_TRUE(ini->MetsPreference(type, ReseauIni::eEtatInactifModifiable)) << t;
        EXPECT_EQ(ini->DonnePreference(type), ReseauIni::eEtatInactifModifiable) << t;
    }
    EXPECT_FALSE(ini->MetsPreference(static_cast<R::eTypPreference>(15), ReseauIni::eEtatForceActif));
    EXPECT_FALSE(ini->MetsPreference(R::eModeSilencieux, static_cast<ReseauIni::eEtat>(7)));
    EXPECT_EQ(ini->DonnePreference(R::eModeSilencieux), ReseauIni::eEtatInactifModifiable);
    // The absent state removes the key.
    EXPECT_TRUE(ini->MetsPreference(R::eModeSilencieux, ReseauIni::eEtatAucuneDirective));
    EXPECT_FALSE(Lis(produit).contains("ModeSilencieux"));
    // The shortcut's text: written as text, removed by an empty one.
    EXPECT_TRUE(ini->MetsPreference(R::eChaineRaccGlobalCorrPressePapier, QStringLiteral("Ctrl+F12")));
    EXPECT_EQ(ini->DonnePreferenceVariant(R::eChaineRaccGlobalCorrPressePapier).toString(), QStringLiteral("Ctrl+F12"));
    EXPECT_FALSE(ini->MetsPreference(R::eModeSilencieux, QStringLiteral("x")));
    EXPECT_TRUE(ini->MetsPreference(R::eChaineRaccGlobalCorrPressePapier, QString()));
    EXPECT_FALSE(ini->DonnePreferenceVariant(R::eChaineRaccGlobalCorrPressePapier).isValid());
    // The base's own preferences stay reachable.
    EXPECT_EQ(ini->DonnePreference(ReseauIni::eMenuMiseAJour), ReseauIni::eEtatAucuneDirective);
}

TEST_F(ReseauVorlink, EtatsDesTexteurs)
{
    QString const produit = Installe();
    soutien::EcrisFichier(produit, "[GestionnaireReseau]\ntypReseauIni=2\n[Texteurs]\nWord=1\nWriter=12\nPages=oui\n");
    R *ini = R::Instance(true);
    ASSERT_NE(ini, nullptr);
    struct Cas {
        char16_t const *nom;
        bool existe;
        ReseauIni::eEtat etat;
    };
    Cas const cas[] = {
        {u"Word", true, ReseauIni::eEtatForceActif},      {u"Writer", true, ReseauIni::eEtatAucuneDirective},
        {u"Pages", true, ReseauIni::eEtatForceInactif},   {u"Inconnu", false, ReseauIni::eEtatAucuneDirective},
        {u"word", false, ReseauIni::eEtatAucuneDirective}, {u"", false, ReseauIni::eEtatAucuneDirective},
        {u"../Word", false, ReseauIni::eEtatAucuneDirective},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(soutien::Utf8(UniChaine(c.nom)));
        EXPECT_EQ(ini->TexteurExiste(UniChaine(c.nom)), c.existe);
        EXPECT_EQ(ini->DonnePreferenceIntegrationTexteur(UniChaine(c.nom)), c.etat);
    }
    // The absent state is written as -1, not removed.
    EXPECT_TRUE(ini->TexteurEcrire(UniChaine(u"Word"), ReseauIni::eEtatAucuneDirective));
    EXPECT_TRUE(ini->TexteurExiste(UniChaine(u"Word")));
    EXPECT_TRUE(Lis(produit).contains("Word=-1"));
    EXPECT_TRUE(ini->TexteurEcrire(UniChaine(u"Outlook"), ReseauIni::eEtatActifModifiable));
    EXPECT_EQ(ini->DonnePreferenceIntegrationTexteur(UniChaine(u"Outlook")), ReseauIni::eEtatActifModifiable);
    // A name that would reach another key is refused.
    EXPECT_FALSE(ini->TexteurEcrire(UniChaine(u"Configuration/../ModeSilencieux"), ReseauIni::eEtatForceActif));
    EXPECT_FALSE(ini->TexteurEcrire(UniChaine(u"a\\b"), ReseauIni::eEtatForceActif));
    EXPECT_FALSE(ini->TexteurEcrire(UniChaine(u"Word"), static_cast<ReseauIni::eEtat>(4)));
}

TEST_F(ReseauVorlink, LaCopieDeLUtilisateurPasseAvant)
{
    QString const produit = Installe();
    soutien::EcrisFichier(produit, "[Configuration]\nModeSilencieux=1\n");
    soutien::EcrisFichier(Utilisateur(), "[Configuration]\nModeSilencieux=3\n");
    R *ini = R::Instance(false);
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(QString(ini->DonneCheminFichierPreferencesChargay()), Utilisateur());
    EXPECT_EQ(ini->DonnePreference(R::eModeSilencieux), ReseauIni::eEtatActifModifiable);
}

TEST_F(ReseauVorlink, SingletonSelonLeGenreLeFichierEtLAcces)
{
    QString const produit = Installe();
    QString const quorvel = Chemin("Quorvel.ini");
    soutien::EcrisFichier(quorvel, "[GestionnaireReseau]\ntypReseauIni=1\n");
    soutien::EcrisFichier(produit, "[GestionnaireReseau]\ntypReseauIni=2\n[Configuration]\nModeSilencieux=1\n");
    QString const autre = Chemin("Autre.ini");
    soutien::EcrisFichier(autre, "[GestionnaireReseau]\ntypReseauIni=2\n[Configuration]\nModeSilencieux=2\n");

    // A file of another kind at the path: no connector ini.
    EXPECT_EQ(R::Instance(false, UniChaine(quorvel)), nullptr);
    // The product's network ini held: released for the connector's.
    ReseauIniQuorvelDeTest::DevientSingleton(quorvel);
    ASSERT_TRUE(ReseauIni::DonneSingleton()->EstReseauIniQuorvel());
    R *lecture = R::Instance(false, UniChaine(produit));
    ASSERT_NE(lecture, nullptr);
    EXPECT_EQ(ReseauIni::DonneSingleton(), lecture);
    EXPECT_FALSE(lecture->MetsPreference(R::eModeSilencieux, ReseauIni::eEtatForceInactif));
    EXPECT_TRUE(Lis(produit).contains("ModeSilencieux=1"));
    // Fault mended: the read-only singleton was handed to a writer, whose
    // writes then failed. A writable one on the same file is made.
    R *ecriture = R::Instance(true, UniChaine(produit));
    ASSERT_NE(ecriture, nullptr);
    EXPECT_TRUE(ecriture->MetsPreference(R::eModeSilencieux, ReseauIni::eEtatForceInactif));
    EXPECT_EQ(ecriture->DonnePreference(R::eModeSilencieux), ReseauIni::eEtatForceInactif);
    // A writer's singleton serves a reader of the same file as it is.
    EXPECT_EQ(R::Instance(false, UniChaine(produit)), ecriture);
    EXPECT_EQ(R::Instance(false), ecriture);
    // Another file asked: one on that file.
    R *surAutre = R::Instance(false, UniChaine(autre));
    ASSERT_NE(surAutre, nullptr);
    EXPECT_EQ(surAutre->DonnePreference(R::eModeSilencieux), ReseauIni::eEtatInactifModifiable);
    // A missing file at an explicit path: made there on the first write.
    QString const nouveau = Chemin("nouveau/ReseauVorlink.ini");
    R *vide = R::Instance(true, UniChaine(nouveau));
    ASSERT_NE(vide, nullptr);
    EXPECT_EQ(vide->DonnePreference(R::eModeSilencieux), ReseauIni::eEtatAucuneDirective);
    EXPECT_TRUE(vide->MetsPreference(R::eModeSilencieux, ReseauIni::eEtatForceActif));
    EXPECT_TRUE(Lis(nouveau).contains("ModeSilencieux=1"));
}

TEST_F(ReseauVorlink, FichierEnLectureSeule)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    QString const produit = Installe();
    soutien::EcrisFichier(produit, "[Configuration]\nModeSilencieux=1\n", QFile::ReadOwner);
    R *ini = R::Instance(true);
    ASSERT_NE(ini, nullptr);
    EXPECT_EQ(ini->DonnePreference(R::eModeSilencieux), ReseauIni::eEtatForceActif);
    EXPECT_FALSE(ini->MetsPreference(R::eModeSilencieux, ReseauIni::eEtatForceInactif));
    EXPECT_FALSE(ini->TexteurEcrire(UniChaine(u"Word"), ReseauIni::eEtatForceInactif));
    QFile::setPermissions(produit, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(Lis(produit), QByteArray("[Configuration]\nModeSilencieux=1\n"));
}

TEST_F(ReseauVorlink, EtatsDuCourrielPourLeProduit)
{
    QString const produitQuorvel = Chemin("Quorvel.ini");
    soutien::EcrisFichier(produitQuorvel, "[GestionnaireReseau]\ntypReseauIni=1\n");
    {
        // No connector installed: both states absent.
        ReseauIniQuorvelDeTest ini(produitQuorvel);
        ini.Ouvre();
        EXPECT_EQ(ini.DonnePrefVigimel().etatCorrectionAuto, ReseauIni::eEtatAucuneDirective);
        EXPECT_EQ(ini.DonnePrefVigimel().etatPiecesJointes, ReseauIni::eEtatAucuneDirective);
    }
    QString const vorlink = Installe();
    soutien::EcrisFichier(vorlink, "[Configuration]\nVigimelCorrectionAuto=1\nVigimelPiecesJointes=9\n");
    ReseauIniQuorvelDeTest ini(produitQuorvel);
    ini.Ouvre();
    EXPECT_TRUE(ini.EstReseauIniQuorvel());
    EXPECT_EQ(ini.DonnePrefVigimel().etatCorrectionAuto, ReseauIni::eEtatForceActif);
    EXPECT_EQ(ini.DonnePrefVigimel().etatPiecesJointes, ReseauIni::eEtatAucuneDirective);
    ReseauIniQuorvelDeTest copie(ini);
    EXPECT_EQ(copie.DonnePrefVigimel().etatCorrectionAuto, ReseauIni::eEtatForceActif);
    ReseauIniQuorvelDeTest deplace(std::move(copie));
    EXPECT_EQ(deplace.DonnePrefVigimel().etatCorrectionAuto, ReseauIni::eEtatForceActif);
    // The product's ini reads the connector's file, never writes it.
    EXPECT_EQ(Lis(vorlink), QByteArray("[Configuration]\nVigimelCorrectionAuto=1\nVigimelPiecesJointes=9\n"));
}

} // namespace
