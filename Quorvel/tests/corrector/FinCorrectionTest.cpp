// The end of a correction: the titles and the e-mail check's status line, the
// questions asked before the window closes or the folder changes (answered
// through the alerts' hook), the e-mail sent once its corrector closed, and the
// release of the window with a rephrasing request that never answers.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"
#include "Quorvel/application-core/AgentTexteurVorlink.h"
#include "Quorvel/application/CApp.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/application-core/FenModule.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/tests/soutien/ServiceReformulationScripte.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerte.h"
#include "libparlance/prisms/Prisme.h"

using namespace soutien_quorvel;

namespace {

// A document of an e-mail under the check before it is sent.
class AgentCourrielEssai : public AgentTexteurEssai, public InterfaceAgentCourrielleur {
public:
    explicit AgentCourrielEssai(std::vector<std::u16string> const &zones)
        : InterfaceTexteur(UniChaine(u"courriel")), InterfaceAgentTexteur(UniChaine(u"courriel")),
          AgentTexteurEssai(zones),
          InterfaceAgentCourrielleur(UniChaine(u"courriel"))
    {
    }
    InterfaceAgentCourrielleur *DonneAgentCourrielleur() override { return this; }
    bool APiecesJointes() override { return piecesJointes; }
    bool piecesJointes = false;
};

// A folder's agent as the closing questions see it: its count of modified
// documents, the first one's name, and a save that can fail.
class AgentDossierEssai : public AgentTexteurQuorvelEtendu {
public:
    AgentDossierEssai() : InterfaceTexteur(UniChaine(u"dossier")), InterfaceAgentTexteur(UniChaine(u"dossier")),
                          AgentTexteurQuorvelEtendu(UniChaine(u"dossier")) {}
    bool EstMultiDocument() override { return true; }
    int DonneNbDocuments() override { return nbModifies; }
    UniChaine DonneResumeDocuments() override { return resume; }
    UniChaine DonneNomDocumentIndex(int) override { return resume; }
    bool EnregistreTousLesDocuments() override
    {
        ++nbEnregistrements;
        return enregistrementReussi;
    }
    int nbModifies = 0;
    UniChaine resume;
    bool enregistrementReussi = true;
    int nbEnregistrements = 0;
};

std::string Utf8(QString const &s) { return s.toStdString(); }
std::string Utf8(UniChaine const &s) { return QString(s).toStdString(); }

void TourneEvenements(int ms = 50)
{
    QElapsedTimer chrono;
    chrono.start();
    while (chrono.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

class FinCorrection : public EssaiCorrecteurOuvert {
protected:
    void TearDown() override
    {
        DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
        EssaiCorrecteurOuvert::TearDown();
    }
    // The count of typography detections still to treat, as the panels keep it.
    void MetsTypographieATraiter(int n)
    {
        CompteursFiltre c;
        c.total = n;
        c.aTraiter = n;
        ctrl->statsTotales.compteursParFiltre[Prisme::FiltreCorrTypo()] = c;
    }
};

// ---- Titles ----

TEST_F(FinCorrection, TitresSelonLeDocument)
{
    struct Cas {
        char const *nom;
        std::u16string nomDocument;
        bool avecAgent;
        std::string attendu;
    };
    std::u16string const long10000(10000, u'a');
    std::vector<Cas> const cas{
        {"sans agent", u"", false, "Correcteur – Quorvel"},
        {"nommé", u"lettre.txt", true, "«\u00a0lettre.txt\u00a0» – Correcteur – Quorvel"},
        {"sans nom, le début du texte", u"", true, "«\u00a0Une phrase simple.\u00a0» – Correcteur – Quorvel"},
        {"balisage laissé tel quel", u"<b>x</b>", true, "«\u00a0<b>x</b>\u00a0» – Correcteur – Quorvel"},
        {"sauts de ligne", u"a\nb", true, "«\u00a0a b\u00a0» – Correcteur – Quorvel"},
        {"10 000 caractères", long10000, true,
         "«\u00a0" + std::string(199, 'a') + "…\u00a0» – Correcteur – Quorvel"},
    };
    Ouvre({u"Une phrase simple."});
    ASSERT_FALSE(HasFatalFailure());
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        agent->nomDocument = UniChaine(std::u16string_view(c.nomDocument));
        InterfaceTexteur *garde = ctrl->texteur;
        if (!c.avecAgent)
            ctrl->texteur = nullptr;
        fenetre.ViderJournal();
        ctrl->MetsTitreFenetre();
        ctrl->texteur = garde;
        ASSERT_FALSE(fenetre.Journal().isEmpty());
        EXPECT_EQ(Utf8(fenetre.Journal().last()), "MetsTitre \"" + c.attendu + "\"");
    }
    EXPECT_EQ(Utf8(ctrl->DonneTitreAlertes()), "Correcteur – Quorvel");
}

TEST_F(FinCorrection, TitreMultidocumentEtAgentLache)
{
    Ouvre({u"Une phrase."});
    ASSERT_FALSE(HasFatalFailure());
    ctrl->estMultiDocument = true;
    fenetre.ViderJournal();
    ctrl->MetsTitreFenetre();
    EXPECT_EQ(Utf8(fenetre.Journal().last()), "MetsTitre \"Correcteur Multidocument\"");
    ctrl->estMultiDocument = false;
    // Letting the agent go leaves the two-part title; the agent itself is
    // not the current one any more.
    fenetre.ViderJournal();
    ctrl->LibereAgentTexteur(0, nullptr);
    EXPECT_EQ(ctrl->texteur, nullptr);
    EXPECT_FALSE(ctrl->documentModifiable);
    EXPECT_EQ(Utf8(fenetre.Journal().last()), "MetsTitre \"Correcteur – Quorvel\"");
}

// ---- E-mail check status ----

TEST_F(FinCorrection, EtatVerificationCourrielRecalculeApresChaqueTranche)
{
    auto courriel = std::make_unique<AgentCourrielEssai>(std::vector<std::u16string>{u"Voici le document joint."});
    ctrl = CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
    ASSERT_TRUE(ctrl->DemarreCorrection(courriel.get()));
    ASSERT_TRUE(AttendsFinAffichage(*ctrl));
    EXPECT_TRUE(ctrl->alerteVigimelAffichee);
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("InitialisePourTexteurPremiereFois")));
    int32_t bits = 0;
    ctrl->sourceAlertesVigimel = [&bits] { return bits; };
    struct Cas {
        char const *nom;
        int32_t bits;
        bool piecesJointes;
        std::string attendu;
    };
    // Each row follows the one before: the status is recomputed, and cleared
    // when no alert remains (the mended fault kept the last warning).
    std::vector<Cas> const cas{
        {"pièce mentionnée, absente", 0x04, false, "Alerte Vigimel! – Pièce manquante"},
        {"et ton vexant", 0x14, false, "Alerte Vigimel! – Pièce manquante et ton vexant"},
        {"pièce jointe présente", 0x14, true, "Alerte Vigimel! – Ton vexant"},
        {"mend: texte corrigé, plus d'alerte", 0x00, false, ""},
        {"l'alerte revient", 0x04, false, "Alerte Vigimel! – Pièce manquante"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        bits = c.bits;
        courriel->piecesJointes = c.piecesJointes;
        ctrl->ActualiseApresTranche();
        EXPECT_EQ(Utf8(fenetre.texteEtat), c.attendu);
    }
    DetruisCorrecteur(ctrl);
}

TEST_F(FinCorrection, PasDEtatHorsCourriel)
{
    Ouvre({u"Une phrase."});
    ASSERT_FALSE(HasFatalFailure());
    ctrl->alerteVigimelAffichee = true;
    ctrl->sourceAlertesVigimel = [] { return 0x14; };
    fenetre.ViderJournal();
    ctrl->ActualiseApresTranche();
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("MetsTexteEtat")));
}

// ---- Starting ----

TEST_F(FinCorrection, DemarrageEchoueSansPhrase)
{
    AppliEnregistreuse appli;
    struct Cas {
        char const *nom;
        bool sansAgent;
        std::vector<std::u16string> zones;
        bool refuseLecture;
    };
    std::vector<Cas> const cas{{"sans agent", true, {}, false},
                               {"document vide", false, {u""}, false},
                               {"agent qui refuse la lecture", false, {u"Une phrase."}, true}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        agent = std::make_unique<AgentTexteurEssai>(c.zones);
        agent->refuseLecture = c.refuseLecture;
        ctrl = CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        fenetre.ViderJournal();
        EXPECT_FALSE(ctrl->DemarreCorrection(c.sansAgent ? nullptr : agent.get()));
        EXPECT_EQ(ctrl->texteur, nullptr);
        EXPECT_TRUE(fenetre.ARecu(QStringLiteral("Ferme")));
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(Utf8(crochet.Alertes()[0].message), "La correction n’a pas pu démarrer.");
        DetruisCorrecteur(ctrl);
    }
}

namespace {

// The application object, its event loop never left.
class CAppSansSortie : public CApp {
public:
    std::vector<int> sortiesBoucle;

protected:
    void QuitteBoucle(int code) override { sortiesBoucle.push_back(code); }
};

// Another module window of the application (a dictionaries window, say).
class AutreFenModule : public FenModule {
public:
    QorvDefs::eTypeModule DonneTypeModule() const override { return QorvDefs::kModuleDictionnaires; }
    bool Ferme(bool) override { return false; }
    void Montre() override {}
    void Cache() override {}
    QWidget *DonneWidget() override { return nullptr; }
};

} // namespace

// A start asked for silently that fails leaves silent mode, and the program
// quits when no other module window is left.
TEST_F(FinCorrection, DemarrageEchoueQuitteLeModeSilencieux)
{
    struct Cas {
        char const *nom;
        bool autreFenetre;
        bool quitte;
    };
    for (Cas const &c : {Cas{"plus aucune fenêtre", false, true}, Cas{"une autre fenêtre reste", true, false}}) {
        SCOPED_TRACE(c.nom);
        EtatApplication::Reinitialise();
        // The application object owns the application logic object; its end
        // also frees the process-wide settings, which each test makes for
        // itself.
        CAppSansSortie application;
        ICApp::MetsInstance(&application);
        AppliEnregistreuse &appli = *new AppliEnregistreuse;
        application.MetsModeSilencieux(true);
        AutreFenModule autre;
        if (c.autreFenetre)
            appli.InscrisFenModule(&autre);
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{u""});
        ctrl = CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        EXPECT_FALSE(ctrl->DemarreCorrection(agent.get()));
        EXPECT_FALSE(application.EstModeSilencieux());
        EXPECT_EQ(EtatApplication::EnTrainDeQuitter(), c.quitte);
        EXPECT_EQ(crochet.Alertes().size(), 1u);
        DetruisCorrecteur(ctrl);
        appli.RetireFenModule(&autre);
        ICApp::MetsInstance(nullptr);
        EtatApplication::Reinitialise();
    }
}

// ---- Closing checks ----

TEST_F(FinCorrection, AvisTypographieNonVue)
{
    struct Cas {
        char const *nom;
        int n;
        bool quitter;
        DDialogue::eBoutons reponse;
        std::string message;
        std::string bouton1;
        char const *suite;
    };
    std::vector<Cas> const cas{
        {"une détection, fermer", 1, false, DDialogue::kBoutonMaison1,
         "1 détection de typographie n’a pas été vue. Voulez-vous tout de même fermer le correcteur?",
         "Fermer le correcteur", "Ferme"},
        {"deux détections, revoir", 2, false, DDialogue::kBoutonMaison2,
         "2 détections de typographie n’ont pas été vues. Voulez-vous tout de même fermer le correcteur?",
         "Fermer le correcteur", "SelectionnePrisme"},
        {"en quittant", 3, true, DDialogue::kBoutonMaison1,
         "3 détections de typographie n’ont pas été vues. Voulez-vous tout de même fermer le correcteur?", "Quitter",
         "DemandeQuitterApplication 1"},
    };
    Ouvre({u"Une phrase."});
    ASSERT_FALSE(HasFatalFailure());
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        MetsTypographieATraiter(c.n);
        CrochetAlertes crochet(c.reponse);
        fenetre.ViderJournal();
        EXPECT_FALSE(ctrl->PeutFermerFenetre(false, c.quitter, false));
        TourneEvenements();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        AlerteInterceptee const &a = crochet.Alertes()[0];
        EXPECT_EQ(Utf8(a.message), c.message);
        EXPECT_EQ(Utf8(a.titre), "Correcteur – Quorvel");
        EXPECT_TRUE(a.avecCaseACocher);
        ASSERT_GE(a.textes.size(), 2u);
        EXPECT_EQ(Utf8(a.textes[0]), c.bouton1);
        EXPECT_EQ(Utf8(a.textes[1]), "Revoir la typographie");
        EXPECT_TRUE(fenetre.ARecu(QString::fromUtf8(c.suite))) << Utf8(fenetre.Journal().join(u'|'));
    }
}

TEST_F(FinCorrection, FermetureSansAvisTypographie)
{
    Ouvre({u"Une phrase."});
    ASSERT_FALSE(HasFatalFailure());
    CrochetAlertes crochet(DDialogue::kBoutonMaison1);
    MetsTypographieATraiter(0);
    EXPECT_TRUE(ctrl->PeutFermerFenetre(false, false, false)) << "rien à voir";
    MetsTypographieATraiter(4);
    EXPECT_TRUE(ctrl->PeutFermerFenetre(true, false, false)) << "sans vérification";
    ctrl->typographieVue = true;
    EXPECT_TRUE(ctrl->PeutFermerFenetre(false, false, false)) << "vue déjà regardée";
    ctrl->typographieVue = false;
    // Once the box is ticked the notice never comes back.
    {
        CrochetAlertes coche(DDialogue::kBoutonMaison2, true);
        EXPECT_FALSE(ctrl->PeutFermerFenetre(false, false, false));
        TourneEvenements();
    }
    EXPECT_TRUE(ctrl->PeutFermerFenetre(false, false, false)) << "case cochée";
    EXPECT_TRUE(crochet.Alertes().empty());
    // Without a window nothing is shown and the closing waits.
    DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
    IFenCorrecteur *garde = ctrl->fenetre;
    ctrl->fenetre = nullptr;
    EXPECT_FALSE(ctrl->PeutFermerFenetre(false, false, false));
    ctrl->fenetre = garde;
    EXPECT_TRUE(crochet.Alertes().empty());
}

struct CasEnregistrement {
    char const *nom;
    int nbModifies;
    DDialogue::eBoutons reponse;
    bool enregistrementReussi;
    std::string message;
    std::string bouton1;
    bool ferme;
    int nbEnregistrements;
    bool suite;
};

std::vector<CasEnregistrement> const kCasEnregistrement{
    {"un document, enregistré", 1, DDialogue::kBoutonMaison1, true,
     "Voulez-vous enregistrer les modifications apportées au document «\u00a0a.txt\u00a0»?", "Enregistrer", true, 1,
     true},
    {"plusieurs, enregistrer tout", 3, DDialogue::kBoutonMaison1, true,
     "Voulez-vous enregistrer les documents modifiés avant de fermer la fenêtre de correction Multidocument?",
     "Enregistrer tout", true, 1, true},
    {"ne pas enregistrer", 2, DDialogue::kBoutonMaison2, true,
     "Voulez-vous enregistrer les documents modifiés avant de fermer la fenêtre de correction Multidocument?",
     "Enregistrer tout", true, 0, true},
    {"annuler", 1, DDialogue::kBoutonAnnuler, true,
     "Voulez-vous enregistrer les modifications apportées au document «\u00a0a.txt\u00a0»?", "Enregistrer", false, 0,
     false},
    {"mend: l'enregistrement échoue, la fenêtre reste", 2, DDialogue::kBoutonMaison1, false,
     "Voulez-vous enregistrer les documents modifiés avant de fermer la fenêtre de correction Multidocument?",
     "Enregistrer tout", false, 1, false},
};

TEST_F(FinCorrection, EnregistrementAvantFermeture)
{
    Ouvre({u"Une phrase."});
    ASSERT_FALSE(HasFatalFailure());
    bool appelee = false;
    EXPECT_TRUE(ctrl->PeutFermerEnsembleDocuments(0, false, UniChaine(), true, [&](bool ok) { appelee = ok; }));
    EXPECT_TRUE(appelee);
    InterfaceTexteur *garde = ctrl->texteur;
    for (CasEnregistrement const &c : kCasEnregistrement) {
        SCOPED_TRACE(c.nom);
        AgentDossierEssai dossier;
        dossier.enregistrementReussi = c.enregistrementReussi;
        ctrl->texteur = &dossier;
        CrochetAlertes crochet([&c](AlerteInterceptee const &a) {
            // The failure's own notice is answered OK.
            return CrochetAlertes::Reponse{a.type == DAlerteInfo::kErreur ? DDialogue::kBoutonOk : c.reponse, false};
        });
        std::optional<bool> suite;
        fenetre.ViderJournal();
        EXPECT_FALSE(ctrl->PeutFermerEnsembleDocuments(c.nbModifies, false, UniChaine(u"a.txt"), true,
                                                       [&](bool ok) { suite = ok; }));
        TourneEvenements();
        ASSERT_GE(crochet.Alertes().size(), 1u);
        AlerteInterceptee const &a = crochet.Alertes()[0];
        EXPECT_EQ(Utf8(a.message), c.message);
        EXPECT_EQ(a.defaut, DDialogue::kBoutonMaison1);
        EXPECT_EQ(a.echap, DDialogue::kBoutonAnnuler);
        ASSERT_GE(a.textes.size(), 2u);
        EXPECT_EQ(Utf8(a.textes[0]), c.bouton1);
        EXPECT_EQ(Utf8(a.textes[1]), "Ne pas enregistrer");
        EXPECT_EQ(dossier.nbEnregistrements, c.nbEnregistrements);
        EXPECT_EQ(fenetre.ARecu(QStringLiteral("Ferme")), c.ferme);
        ASSERT_TRUE(suite.has_value());
        EXPECT_EQ(*suite, c.suite);
        // A failed save tells the user.
        EXPECT_EQ(crochet.Alertes().size(), c.enregistrementReussi ? 1u : 2u);
    }
    ctrl->texteur = garde;
}

TEST_F(FinCorrection, ChangementDeDossier)
{
    Ouvre({u"Une phrase."});
    ASSERT_FALSE(HasFatalFailure());
    {
        AgentDossierEssai dossier;
        CrochetAlertes crochet(DDialogue::kBoutonMaison1);
        std::optional<bool> suite;
        ctrl->VeutChangerDossierMultiDocument(&dossier, [&](bool ok) { suite = ok; });
        ASSERT_TRUE(suite.has_value()) << "rien de modifié: la suite est immédiate";
        EXPECT_TRUE(*suite);
        EXPECT_TRUE(crochet.Alertes().empty());
    }
    for (CasEnregistrement const &c : kCasEnregistrement) {
        SCOPED_TRACE(c.nom);
        AgentDossierEssai dossier;
        dossier.nbModifies = c.nbModifies;
        dossier.resume = UniChaine(u"a.txt");
        dossier.enregistrementReussi = c.enregistrementReussi;
        CrochetAlertes crochet([&c](AlerteInterceptee const &a) {
            return CrochetAlertes::Reponse{a.type == DAlerteInfo::kErreur ? DDialogue::kBoutonOk : c.reponse, false};
        });
        std::optional<bool> suite;
        ctrl->VeutChangerDossierMultiDocument(&dossier, [&](bool ok) { suite = ok; });
        TourneEvenements();
        ASSERT_GE(crochet.Alertes().size(), 1u);
        EXPECT_EQ(Utf8(crochet.Alertes()[0].message), c.message);
        EXPECT_EQ(dossier.nbEnregistrements, c.nbEnregistrements);
        ASSERT_TRUE(suite.has_value());
        EXPECT_EQ(*suite, c.suite);
    }
}

TEST_F(FinCorrection, AnnulerLesModificationsDUnDocument)
{
    Ouvre({u"Une phrase."});
    ASSERT_FALSE(HasFatalFailure());
    AgentDossierEssai dossier;
    dossier.resume = UniChaine(u"<i>b</i>.txt");
    InterfaceTexteur *garde = ctrl->texteur;
    ctrl->texteur = &dossier;
    for (auto [reponse, attendu] : {std::pair{DDialogue::kBoutonOui, true}, std::pair{DDialogue::kBoutonNon, false}}) {
        CrochetAlertes crochet(reponse);
        std::optional<bool> suite;
        ctrl->VeutAnnulerLesModifications(0, [&](bool ok) { suite = ok; });
        TourneEvenements();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(Utf8(crochet.Alertes()[0].message),
                  "Voulez-vous annuler les modifications apportées au document «\u00a0<i>b</i>.txt\u00a0»?");
        EXPECT_EQ(crochet.Alertes()[0].masque, DDialogue::kBoutonOui | DDialogue::kBoutonNon);
        ASSERT_TRUE(suite.has_value());
        EXPECT_EQ(*suite, attendu);
    }
    ctrl->texteur = garde;
}

// The answers arrive after the controller went: they do nothing but tell
// the caller that nothing goes on.
TEST_F(FinCorrection, ReponsesApresDestructionDuControleur)
{
    Ouvre({u"Une phrase."});
    ASSERT_FALSE(HasFatalFailure());
    AgentDossierEssai dossier;
    dossier.nbModifies = 2;
    ctrl->texteur = &dossier;
    MetsTypographieATraiter(2);
    CrochetAlertes crochet(DDialogue::kBoutonMaison1);
    std::vector<std::optional<bool>> suites(3);
    EXPECT_FALSE(ctrl->PeutFermerEnsembleDocuments(2, false, UniChaine(), true, [&](bool ok) { suites[0] = ok; }));
    // Two closing requests in a row: two questions, each answered once.
    EXPECT_FALSE(ctrl->PeutFermerEnsembleDocuments(2, false, UniChaine(), true, [&](bool ok) { suites[1] = ok; }));
    ctrl->VeutChangerDossierMultiDocument(&dossier, [&](bool ok) { suites[2] = ok; });
    ctrl->texteur = agent.get();
    EXPECT_FALSE(ctrl->PeutFermerFenetre(false, false, false));
    DetruisCorrecteur(ctrl);
    fenetre.ViderJournal();
    TourneEvenements();
    EXPECT_EQ(crochet.Alertes().size(), 4u);
    for (auto const &s : suites) {
        ASSERT_TRUE(s.has_value());
        EXPECT_FALSE(*s);
    }
    EXPECT_EQ(dossier.nbEnregistrements, 0);
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("Ferme")));
}

// ---- Sending the e-mail ----

TEST_F(FinCorrection, EnvoyerCourrielSansConnecteurNeFaitRien)
{
    Ouvre({u"Une phrase."});
    ASSERT_FALSE(HasFatalFailure());
    std::vector<QString> requetes;
    AgentTexteurVorlink::MetsTransportParDefaut([&](UniChaine const &r) {
        requetes.push_back(QString(r));
        return UniChaine();
    });
    ctrl->EnvoyerCourriel();
    TourneEvenements();
    AgentTexteurVorlink::MetsTransportParDefaut(nullptr);
    EXPECT_TRUE(requetes.empty());
}

TEST_F(FinCorrection, EnvoiApresFermetureAtteintLeClient)
{
    AppliEnregistreuse appli;
    std::vector<QString> requetes;
    AgentTexteurVorlink::MetsTransportParDefaut([&](UniChaine const &r) {
        requetes.push_back(QString(r));
        return UniChaine();
    });
    CtrlCorrecteur::EnvoieCourrielApresFermeture(UniChaine(u"inconnu"), UniChaine(u"Id=\"0\""),
                                                 UniChaine(u"texte du courriel"));
    AgentTexteurVorlink::MetsTransportParDefaut(nullptr);
    ASSERT_EQ(requetes.size(), 1u);
    EXPECT_TRUE(requetes[0].contains(QStringLiteral("_pb27d"))) << Utf8(requetes[0]);
}

// ---- Releasing the window ----

TEST_F(FinCorrection, FenetreDetruiteNAttendPasUneReformulationSansFin)
{
    EXPECT_EQ(ReglagesQuorvel::Instance() != nullptr ? ReglagesQuorvel::Instance()->DonneAttenteReformulationFermeture()
                                                     : 2000,
              2000);
    Ouvre({u"Une phrase. Une autre phrase."});
    ASSERT_FALSE(HasFatalFailure());
    // The corrector's own rephrasing controller, on a service that never
    // answers this test.
    auto service = std::make_shared<soutien_quorvel::ServiceReformulationScripte>([](UniChaine const &, int) {
        soutien_quorvel::ServiceReformulationScripte::Reponse r;
        r.jamais = true;
        return r;
    });
    std::shared_ptr<CtrlReformulation> reformulation = soutien_quorvel::InstalleReformulation(*ctrl, service);
    reformulation->ReformuleSurDemande(11, 3, [](std::shared_ptr<ElementReformulation>) {}, IntervallePos(0, 5),
                                       nullptr);
    ASSERT_EQ(reformulation->DonneRequetesEnCours().size(), 1u);
    {
        QElapsedTimer attente;
        attente.start();
        while (service->NbDemandes() == 0 && attente.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(service->NbDemandes(), 1u) << "the request reached the service";
    }
    // The process-wide settings are made for the test only when none exist,
    // and freed after it: other tests rely on their absence.
    ReglagesQuorvel *reglages = ReglagesQuorvel::Instance();
    bool const cree = reglages == nullptr;
    if (cree)
        reglages = ReglagesQuorvel::CreeInstance(MoteurCorrecteur::Contexte());
    int const avant = reglages->DonneAttenteReformulationFermeture();
    reglages->MetsAttenteReformulationFermeture(300);
    QElapsedTimer chrono;
    chrono.start();
    fenetre.ViderJournal();
    ctrl->FenetreDetruite(false);
    qint64 const duree = chrono.elapsed();
    reglages->MetsAttenteReformulationFermeture(avant);
    if (cree)
        ReglagesQuorvel::LibereInstance();
    EXPECT_GE(duree, 250);
    EXPECT_LT(duree, 3000) << "mend: the wait is bounded by the setting";
    // The request that never answered left nothing behind it.
    QCoreApplication::processEvents();
    EXPECT_EQ(service->NbDemandes(), 1u);
    EXPECT_TRUE(reformulation->DonneResultats().empty());
    EXPECT_EQ(ctrl->fenetre, nullptr);
    EXPECT_EQ(ctrl->texteur, nullptr);
    EXPECT_EQ(ctrl->infobulle, nullptr);
    EXPECT_TRUE(ctrl->affichages.EstVide());
    EXPECT_EQ(agent->nbDebutsCorrection, 1);
    EXPECT_EQ(Utf8(fenetre.Journal().last()), "MetsTitre \"Correcteur – Quorvel\"");
}

// While the application quits, the window's end chooses no other current
// corrector; otherwise it does.
TEST_F(FinCorrection, FenetreDetruitePendantQueLApplicationQuitte)
{
    for (bool const quitte : {false, true}) {
        SCOPED_TRACE(quitte ? "en fermeture" : "ouverte");
        EtatApplication::Reinitialise();
        Ouvre({u"Une phrase."});
        ASSERT_FALSE(HasFatalFailure());
        EtatApplication::MetsEnTrainDeQuitter(quitte);
        EXPECT_EQ(CtrlCorrecteur::ApplicationEnFermeture(), quitte);
        int const avant = GestionnaireDeCorrecteurs::Instance()->NombreChoixCorrecteurCourant();
        ctrl->FenetreDetruite(false);
        EXPECT_EQ(GestionnaireDeCorrecteurs::Instance()->NombreChoixCorrecteurCourant() - avant, quitte ? 0 : 1);
        EXPECT_EQ(ctrl->fenetre, nullptr);
        EXPECT_EQ(ctrl->texteur, nullptr);
        EtatApplication::Reinitialise();
        DetruisCorrecteur(ctrl);
    }
}

// The agent let go behind the correction: the next renewal of the link tells
// the user once that the document went, unless the application quits.
TEST_F(FinCorrection, DocumentOriginalFermeDitUneFois)
{
    for (bool const quitte : {false, true}) {
        SCOPED_TRACE(quitte ? "en fermeture" : "ouverte");
        EtatApplication::Reinitialise();
        Ouvre({u"Une phrase."});
        ASSERT_FALSE(HasFatalFailure());
        ctrl->LibereAgentTexteur(0, nullptr);
        ASSERT_TRUE(ctrl->lieAgent);
        EtatApplication::MetsEnTrainDeQuitter(quitte);
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        fenetre.ViderJournal();
        ctrl->ActualiseLienTexteur();
        EXPECT_FALSE(ctrl->lieAgent);
        ASSERT_EQ(crochet.Alertes().size(), quitte ? 0u : 1u);
        EXPECT_EQ(fenetre.ARecu(QStringLiteral("TexteurDesactive")), !quitte);
        if (!quitte) {
            EXPECT_EQ(Utf8(crochet.Alertes()[0].message), "Document original fermé");
            EXPECT_EQ(crochet.Alertes()[0].type, DAlerteInfo::kAutre);
        }
        ctrl->ActualiseLienTexteur();
        EXPECT_EQ(crochet.Alertes().size(), quitte ? 0u : 1u) << "once per correction";
        EtatApplication::Reinitialise();
        DetruisCorrecteur(ctrl);
    }
}
