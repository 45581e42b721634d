// The end of a correction on the real engine and the staged modules: the
// notice of unseen typography on a French document (its count, its answer,
// the ticked box read back from the registry hive), and the closing of a
// folder of real files through the folder agent, saved byte for byte, or
// kept open when a file cannot be written.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "libcorekit/platform/Registre.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/prisms/Prisme.h"

using namespace soutien_quorvel;

namespace {

std::string Utf8(QString const &s) { return s.toStdString(); }

void TourneEvenements(int ms = 50)
{
    QElapsedTimer chrono;
    chrono.start();
    while (chrono.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Doubled spaces and a question mark without its space: typography only.
std::u16string const kTypographie =
    u"Les enfants jouent  dans le jardin. Qui a laissé la porte ouverte? Le chat dort  sur le mur.";

int TypographieATraiter(CtrlCorrecteur const &ctrl)
{
    CompteursFiltre const *c = ctrl.statsTotales.compteursParFiltre.DonneValeur(Prisme::FiltreCorrTypo());
    return c != nullptr ? c->aTraiter : 0;
}

// The answer remembered for the key, as the registry hive holds it; 0 when
// none.
int ReponseDansLaRuche(QString const &cle)
{
    // The stores keep their settings open: freeing them writes them out.
    StockageReponse::LibereSingletons();
    QSettings ruche(nbk::registre::FichierRuche(nbk::registre::kRucheUtilisateur), QSettings::IniFormat);
    return ruche.value(QStringLiteral("messageMemoire/") + cle, 0).toInt();
}

// A file the save cannot write over: read-only, and, for a user whom file
// modes do not stop, also immutable. Undone on destruction.
class FichierProtege {
public:
    explicit FichierProtege(QString const &chemin) : chemin(chemin)
    {
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (geteuid() != 0) {
            protege = true;
            return;
        }
        int const fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY);
        if (fd < 0)
            return;
        int attributs = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &attributs) == 0) {
            attributs |= FS_IMMUTABLE_FL;
            immuable = ioctl(fd, FS_IOC_SETFLAGS, &attributs) == 0;
        }
        ::close(fd);
        protege = immuable;
    }
    ~FichierProtege()
    {
        if (immuable) {
            int const fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY);
            if (fd >= 0) {
                int attributs = 0;
                if (ioctl(fd, FS_IOC_GETFLAGS, &attributs) == 0) {
                    attributs &= ~FS_IMMUTABLE_FL;
                    ioctl(fd, FS_IOC_SETFLAGS, &attributs);
                }
                ::close(fd);
            }
        }
        QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    bool EstProtege() const { return protege; }

private:
    QString chemin;
    bool immuable = false;
    bool protege = false;
};

} // namespace

// ---- The settings set kept with a folder ----

class JeuDuDossier : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        prefs = PrefsQt::Cree(MoteurCorrecteur::Contexte());
        ASSERT_NE(prefs, nullptr);
        prefs->RechargeJeuDeReglages();
        ASSERT_NE(CtrlJeuxDeReglages::Instance(), nullptr);
        ASSERT_TRUE(dossier.isValid());
        EcrisFichier(dossier.filePath(QStringLiteral("jardin.txt")), QByteArray("Les arbres du jardin sont grands."));
    }
    void TearDown() override
    {
        if (ctrl != nullptr && ctrl->texteur != nullptr)
            ctrl->DetacheTexteur();
        DetruisCorrecteur(ctrl);
        agentDossier.reset();
        if (PrefsQt::InstanceSiExiste() != nullptr) {
            if (prefs->JeuLocalEstCourant())
                prefs->SupprimeJeuLocal();
            PrefsQt::LibereInstance();
        }
        CtrlJeuxDeReglages::Detruis();
        StockageReponse::LibereSingletons();
    }

    // The folder correction on the folder as the case left it.
    void Ouvre()
    {
        agentDossier = std::make_unique<TexteurMultiDocument>(UniChaine(u"CorrectionMultiDocument"),
                                                              UniChaine(dossier.path()));
        ASSERT_TRUE(agentDossier->EtablisLien(UniChaine(), UniChaine(), 0));
        ctrl = CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre, true);
        ASSERT_TRUE(ctrl->DemarreCorrection(agentDossier.get()));
        ASSERT_TRUE(AttendsFinAffichage(*ctrl));
    }

    QString Donnees() const { return dossier.filePath(QStringLiteral(".Quorvel.multidoc")); }
    QString Config() const { return Donnees() + QStringLiteral("/QuorvelConfig"); }
    std::string Question(char const *debut) const
    {
        return std::string(debut) + " dans le dossier «\u00a0" + QFileInfo(dossier.path()).fileName().toStdString() +
               "\u00a0»?";
    }

    QTemporaryDir dossier;
    PrefsQt *prefs = nullptr;
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<TexteurMultiDocument> agentDossier;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

TEST_F(JeuDuDossier, LeJeuCourantEnregistreDansLeDossierSurOui)
{
    struct Cas {
        char const *nom;
        DDialogue::eBoutons reponse;
        bool ecrit;
    };
    for (Cas const &c : {Cas{"non: rien n'est écrit", DDialogue::kBoutonNon, false},
                         Cas{"oui: le jeu courant va dans le dossier", DDialogue::kBoutonOui, true}}) {
        SCOPED_TRACE(c.nom);
        QDir(Donnees()).removeRecursively();
        Ouvre();
        ASSERT_FALSE(HasFatalFailure());
        CrochetAlertes crochet(c.reponse);
        EXPECT_TRUE(ctrl->EnregistreJeuDeReglagesDossier());
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        AlerteInterceptee const &a = crochet.Alertes()[0];
        EXPECT_EQ(Utf8(a.message), Question("Voulez-vous enregistrer le jeu de réglages courant"));
        EXPECT_EQ(a.type, DAlerteInfo::kAvertissement);
        EXPECT_EQ(a.masque, DDialogue::kBoutonOui | DDialogue::kBoutonNon);
        EXPECT_EQ(a.defaut, DDialogue::kBoutonOui);
        EXPECT_EQ(a.echap, DDialogue::kBoutonNon);
        // The data folder is made ready whatever the answer.
        EXPECT_TRUE(QFileInfo(Donnees()).isDir());
        EXPECT_EQ(QFileInfo::exists(Config()), c.ecrit);
        if (c.ecrit) {
            QJsonObject const jeu = QJsonDocument::fromJson(LisFichier(Config())).object();
            EXPECT_TRUE(jeu.value(QStringLiteral("attributs")).toObject().value(QStringLiteral("Courant")).toBool())
                << LisFichier(Config()).toStdString();
        }
        ctrl->DetacheTexteur();
        DetruisCorrecteur(ctrl);
        agentDossier.reset();
    }
}

TEST_F(JeuDuDossier, LeJeuDuDossierEnUsageNeDemandeRien)
{
    ASSERT_TRUE(QDir().mkpath(Donnees()));
    EcrisFichier(Config(), R"({"attributs": {"Nom": "Projet", "Courant": true}, "prefs": {"essai": {"dossier": 4}}})");
    Ouvre();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ctrl->jeuDossierCharge);
    ASSERT_TRUE(prefs->JeuLocalEstCourant());
    CrochetAlertes crochet(DDialogue::kBoutonOui);
    ctrl->EnregistreJeuDeReglagesDossier();
    EXPECT_TRUE(crochet.Alertes().empty());
    // The folder's own set stays: the current settings did not replace it.
    QJsonObject const jeu = QJsonDocument::fromJson(LisFichier(Config())).object();
    EXPECT_EQ(jeu.value(QStringLiteral("prefs")).toObject().value(QStringLiteral("essai")).toObject().value(
                  QStringLiteral("dossier")),
              4)
        << LisFichier(Config()).toStdString();
}

TEST_F(JeuDuDossier, UnFichierALaPlaceDuDossierDeDonneesNEstPasRemplace)
{
    EcrisFichier(Donnees(), QByteArray("pas un dossier"));
    Ouvre();
    ASSERT_FALSE(HasFatalFailure());
    CrochetAlertes crochet(DDialogue::kBoutonOui);
    EXPECT_FALSE(ctrl->EnregistreJeuDeReglagesDossier());
    EXPECT_EQ(LisFichier(Donnees()), QByteArray("pas un dossier"));
}

// The window's end offers to keep the set, except when the exclusion dialog
// reopens the folder.
TEST_F(JeuDuDossier, LaFinDeLaFenetreProposeLeJeuSaufALaReouverture)
{
    for (bool const propose : {true, false}) {
        SCOPED_TRACE(propose ? "fin ordinaire" : "réouverture par l'exclusion");
        Ouvre();
        ASSERT_FALSE(HasFatalFailure());
        ctrl->proposeEnregistrerJeuDeReglages = propose;
        CrochetAlertes crochet(DDialogue::kBoutonNon);
        ctrl->FenetreDetruite(false);
        EXPECT_EQ(crochet.Alertes().size(), propose ? 1u : 0u);
        EXPECT_EQ(ctrl->fenetre, nullptr);
        DetruisCorrecteur(ctrl);
        agentDossier.reset();
    }
}

// ---- The unseen typography of a French document ----

class TypographieNonVue : public EssaiCorrecteurOuvert {
protected:
    void TearDown() override
    {
        DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
        EssaiCorrecteurOuvert::TearDown();
    }
};

TEST_F(TypographieNonVue, LAvisCompteLesDetectionsPuisLaFenetreSeFerme)
{
    Ouvre({kTypographie});
    ASSERT_FALSE(HasFatalFailure());
    int const n = TypographieATraiter(*ctrl);
    ASSERT_GE(n, 2) << "the staged modules find the doubled spaces and the question mark";
    ASSERT_FALSE(ctrl->typographieVue);
    struct Cas {
        char const *nom;
        DDialogue::eBoutons reponse;
        char const *suite;
        bool ferme;
    };
    // "Revoir" leaves the window open on the typography pane; the next
    // closing asks again, and "Fermer" closes it.
    for (Cas const &c : {Cas{"revoir la typographie", DDialogue::kBoutonMaison2, "SelectionnePrisme", false},
                         Cas{"fermer le correcteur", DDialogue::kBoutonMaison1, "Ferme", true}}) {
        SCOPED_TRACE(c.nom);
        CrochetAlertes crochet(c.reponse);
        fenetre.ViderJournal();
        EXPECT_FALSE(ctrl->PeutFermerFenetre(false, false, false));
        TourneEvenements();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(Utf8(crochet.Alertes()[0].message),
                  std::to_string(n) +
                      " détections de typographie n’ont pas été vues. Voulez-vous tout de même fermer le correcteur?");
        EXPECT_TRUE(fenetre.ARecu(QString::fromUtf8(c.suite))) << Utf8(fenetre.Journal().join(u'|'));
        EXPECT_EQ(fenetre.ARecu(QStringLiteral("Ferme")), c.ferme);
    }
    EXPECT_EQ(ReponseDansLaRuche(QStringLiteral("nePlusAviserTypographie")), 0) << "nothing ticked";
}

TEST_F(TypographieNonVue, LaCaseCocheeArreteLAvisPourDeBon)
{
    Ouvre({kTypographie});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(TypographieATraiter(*ctrl), 1);
    {
        CrochetAlertes coche(DDialogue::kBoutonMaison1, true);
        fenetre.ViderJournal();
        EXPECT_FALSE(ctrl->PeutFermerFenetre(false, false, false));
        TourneEvenements();
        ASSERT_EQ(coche.Alertes().size(), 1u);
        EXPECT_TRUE(fenetre.ARecu(QStringLiteral("Ferme")));
    }
    EXPECT_EQ(ReponseDansLaRuche(QStringLiteral("nePlusAviserTypographie")), static_cast<int>(DDialogue::kBoutonMaison1));
    // A new correction of the same kind, after the stores were read again
    // from the hive: no notice.
    DetruisCorrecteur(ctrl);
    Ouvre({kTypographie});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(TypographieATraiter(*ctrl), 1);
    CrochetAlertes crochet(DDialogue::kBoutonMaison2);
    EXPECT_TRUE(ctrl->PeutFermerFenetre(false, false, false));
    TourneEvenements();
    EXPECT_TRUE(crochet.Alertes().empty());
}

// ---- A folder of real documents ----

class DossierReel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        ASSERT_TRUE(dossier.isValid());
        for (auto const &[nom, texte] : kFichiers)
            EcrisFichier(dossier.filePath(nom), QString::fromStdU16String(texte).toUtf8());
        agentDossier = std::make_unique<TexteurMultiDocument>(UniChaine(u"CorrectionMultiDocument"),
                                                              UniChaine(dossier.path()));
        ASSERT_TRUE(agentDossier->EtablisLien(UniChaine(), UniChaine(), 0));
        ctrl = CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre, true);
        ctrl->AttacheTexteur(agentDossier.get());
        ASSERT_TRUE(AttendsFinAffichage(*ctrl));
    }
    void TearDown() override
    {
        if (ctrl != nullptr && ctrl->texteur != nullptr)
            ctrl->DetacheTexteur();
        DetruisCorrecteur(ctrl);
        agentDossier.reset();
        StockageReponse::LibereSingletons();
    }

    // Corrects the misspelling with its first suggestion, in the document
    // of the folder that holds it (the window shows one at a time).
    void Corrige(std::u16string const &mot)
    {
        Detection *d = nullptr;
        for (int i = 0; d == nullptr && i < agentDossier->DonneNbDocumentsConnus(); ++i) {
            ctrl->ChangeDocumentCourant(i, 1, true, false);
            d = DetectionSurMot(*ctrl, fenetre, mot);
        }
        ASSERT_NE(d, nullptr) << QString::fromStdU16String(mot).toStdString();
        int premier = 0;
        int dernier = 0;
        d->DonneBornes(premier, dernier);
        ASSERT_TRUE(d->DonneAffichage()->AppliqueCorrection(premier, true, false, {}, nullptr, nullptr));
    }

    // The closing question as the zone asks it, answered by the repondeur.
    struct Fermeture {
        std::vector<AlerteInterceptee> alertes;
        std::optional<bool> suite;
        bool reponduTout = false;
    };
    Fermeture Ferme(DDialogue::eBoutons reponse)
    {
        Fermeture f;
        CrochetAlertes crochet([reponse](AlerteInterceptee const &a) {
            return CrochetAlertes::Reponse{a.type == DAlerteInfo::kErreur ? DDialogue::kBoutonOk : reponse, false};
        });
        fenetre.ViderJournal();
        f.reponduTout = !ctrl->PeutFermerEnsembleDocuments(agentDossier->DonneNbDocuments(), false,
                                                            agentDossier->DonneResumeDocuments(), true,
                                                            [&f](bool ok) { f.suite = ok; });
        TourneEvenements();
        f.alertes = crochet.Alertes();
        return f;
    }

    QByteArray Octets(QString const &nom) const { return LisFichier(dossier.filePath(nom)); }

    static inline std::vector<std::pair<QString, std::u16string>> const kFichiers{
        {QStringLiteral("jardin.txt"), u"Les arbers du jardin sont grands. Les fleurs sont belles."},
        {QStringLiteral("meteo.txt"), u"Il fait cahud aujourd’hui. Demain il pleuvra."},
        {QStringLiteral("garden.txt"), u"The trees of the garden are tall. The flowers are lovely."},
        {QStringLiteral("notes.txt"), u"Nous partirons demain matin. La route est longue."},
    };

    QTemporaryDir dossier;
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<TexteurMultiDocument> agentDossier;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

TEST_F(DossierReel, DeuxDocumentsCorrigesSontEnregistresPuisLaFenetreSeFerme)
{
    ASSERT_EQ(agentDossier->DonneNbDocumentsConnus(), 4);
    Corrige(u"arbers");
    Corrige(u"cahud");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(agentDossier->DonneNbDocuments(), 2);
    QByteArray const intactAnglais = Octets(QStringLiteral("garden.txt"));
    QByteArray const intactNotes = Octets(QStringLiteral("notes.txt"));

    Fermeture const f = Ferme(DDialogue::kBoutonMaison1);
    ASSERT_TRUE(f.reponduTout);
    ASSERT_EQ(f.alertes.size(), 1u);
    ASSERT_GE(f.alertes[0].textes.size(), 2u);
    EXPECT_EQ(QString(f.alertes[0].textes[0]).toStdString(), "Enregistrer tout");
    EXPECT_EQ(Octets(QStringLiteral("jardin.txt")),
              QStringLiteral("Les arbres du jardin sont grands. Les fleurs sont belles.").toUtf8());
    EXPECT_EQ(Octets(QStringLiteral("meteo.txt")), QStringLiteral("Il fait chaud aujourd’hui. Demain il pleuvra.").toUtf8());
    EXPECT_EQ(Octets(QStringLiteral("garden.txt")), intactAnglais);
    EXPECT_EQ(Octets(QStringLiteral("notes.txt")), intactNotes);
    EXPECT_EQ(agentDossier->DonneNbDocuments(), 0);
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("Ferme")));
    ASSERT_TRUE(f.suite.has_value());
    EXPECT_TRUE(*f.suite);
}

// Without the mend the closing went on whatever the save did, and the
// correction of the file that could not be written was lost.
TEST_F(DossierReel, MendUnFichierProtegeGardeLaFenetreOuverteEtEstNomme)
{
    Corrige(u"arbers");
    Corrige(u"cahud");
    ASSERT_FALSE(HasFatalFailure());
    QByteArray const avant = Octets(QStringLiteral("meteo.txt"));
    FichierProtege protege(dossier.filePath(QStringLiteral("meteo.txt")));
    if (!protege.EstProtege())
        GTEST_SKIP() << "this user can write over a read-only file";

    Fermeture const f = Ferme(DDialogue::kBoutonMaison1);
    ASSERT_EQ(f.alertes.size(), 2u);
    EXPECT_EQ(f.alertes[1].type, DAlerteInfo::kErreur);
    EXPECT_EQ(Utf8(f.alertes[1].message), "Certains documents n’ont pas pu être enregistrés.");
    EXPECT_TRUE(f.alertes[1].explication.contains(QStringLiteral("meteo.txt"))) << Utf8(f.alertes[1].explication);
    EXPECT_FALSE(f.alertes[1].explication.contains(QStringLiteral("jardin.txt")));
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("Ferme")));
    ASSERT_TRUE(f.suite.has_value());
    EXPECT_FALSE(*f.suite);
    EXPECT_EQ(Octets(QStringLiteral("meteo.txt")), avant);
    // The other document was written; the one that failed stays modified,
    // its correction kept for another try.
    EXPECT_EQ(Octets(QStringLiteral("jardin.txt")),
              QStringLiteral("Les arbres du jardin sont grands. Les fleurs sont belles.").toUtf8());
    EXPECT_EQ(agentDossier->DonneNbDocuments(), 1);
    EXPECT_EQ(QString(agentDossier->DonneResumeDocuments()).toStdString(), "meteo.txt");
}

TEST(DossierDeDonnees, CacheDansUnDossierCorrigeLeDossierLuiMemeSinon)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    for (bool const multi : {true, false}) {
        SCOPED_TRACE(multi ? "dossier corrigé" : "document seul");
        CtrlCorrecteur ctrl(*MoteurCorrecteur::Contexte(), multi);
        ctrl.MetsDossierMultiDoc(UniChemin(dossier.path()));
        EXPECT_EQ(QString(ctrl.dossierDonneesMultiDoc),
                  multi ? dossier.filePath(QStringLiteral(".Quorvel.multidoc")) : dossier.path());
        // Naming it creates nothing.
        EXPECT_FALSE(QFileInfo::exists(dossier.filePath(QStringLiteral(".Quorvel.multidoc"))));
    }
}
