// The corrector window around real zones and their real controllers on the
// staged modules: its tabs, moves between windows, the close question and
// its remembered answer, the zoom relay, titles, geometry keys; and the
// corrector manager that opens a window or a tab for each text.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/StockageReponse.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DGlissoirZoom.h"
#include "libguikit/views/DTabWidget.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::MoteurCorrecteur;

namespace {

constexpr char16_t kTexteFrancais[] = u"Le chat mangent la sourit dans le jardin.";

bool AttendsQue(std::function<bool()> const &condition, int delaiMs = 20000)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > delaiMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void VideSuppressionsDifferees()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class FenCorrecteurEssai : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        GestionnaireDeCorrecteurs::Instance()->MetsContextePerso(MoteurCorrecteur::Contexte());
        avantPlanPrecedent = FenCorrecteur::AvantPlan();
        FenCorrecteur::AvantPlan() = [this](QWidget *fenetre) { avantPlans.push_back(fenetre); };
        DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
    }

    void TearDown() override
    {
        for (FenCorrecteur *fenetre : FenCorrecteur::DonneFenetresOuvertes())
            fenetre->Ferme(true);
        VideSuppressionsDifferees();
        for (QPointer<FenCorrecteur> &fenetre : fenetres)
            delete fenetre.data();
        VideSuppressionsDifferees();
        agents.clear();
        FenCorrecteur::AvantPlan() = avantPlanPrecedent;
        GestionnaireDeCorrecteurs::Instance()->MetsContextePerso(nullptr);
        DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
        StockageReponse::LibereSingletons();
    }

    FenCorrecteur *NouvelleFenetre(bool multi = false)
    {
        auto *fenetre = new FenCorrecteur(MoteurCorrecteur::Contexte(), multi);
        fenetre->show();
        fenetres.push_back(fenetre);
        return fenetre;
    }

    // A test agent over one zone of text, wrapped as the application holds it.
    AgentTexteur *NouvelAgent(std::u16string const &texte, UniChaine const &document = UniChaine(),
                              UniChaine const &application = UniChaine())
    {
        auto interne = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{texte});
        interne->nomDocument = document;
        interne->nomApplication = application;
        agents.push_back(std::make_unique<AgentTexteur>(std::move(interne)));
        return agents.back().get();
    }

    static FenCorrecteur *FenetreDe(CtrlCorrecteur *ctrl)
    {
        auto *zone = dynamic_cast<ZoneCorrection *>(GestionnaireDeCorrecteurs::Instance()->DonneFenCorrecteur(ctrl));
        return zone != nullptr ? dynamic_cast<FenCorrecteur *>(zone->DonneFenetreCorrecteur()) : nullptr;
    }

    std::vector<QPointer<FenCorrecteur>> fenetres;
    std::vector<std::unique_ptr<AgentTexteur>> agents;
    std::vector<QWidget *> avantPlans;
    std::function<void(QWidget *)> avantPlanPrecedent;
};

// ---- Construction and geometry ----

TEST_F(FenCorrecteurEssai, UneFenetreNeuveAUnOngletEnModeCorrection)
{
    FenCorrecteur *fenetre = NouvelleFenetre();
    EXPECT_EQ(fenetre->DonneTypeModule(), QorvDefs::kModuleCorrecteur);
    ASSERT_EQ(fenetre->DonneOnglets()->DonneTotalOnglet(), 1);
    EXPECT_TRUE(fenetre->DonneOnglets()->DonneDataOnglet(0, FenCorrecteur::kRoleAgentVivant).toBool());
    ASSERT_NE(fenetre->DonneZoneCourante(), nullptr);
    EXPECT_EQ(fenetre->DonneZoneCourante()->DonneFenetreCorrecteur(), fenetre);
    EXPECT_FALSE(fenetre->EstModeReformulation());
    EXPECT_EQ(fenetre->DonneControleMode()->DonneIdentifiantCochay().toInt(), FenCorrecteur::kModeCorrection);
    EXPECT_TRUE(fenetre->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(fenetre->DonneBarreBoutons()->layout()->contentsMargins().left(), 5);
    EXPECT_EQ(fenetre->DonneBoutonOptions()->objectName(), QStringLiteral("TestUI_FenCorrBoutonOptions"));
}

TEST_F(FenCorrecteurEssai, UneFenetreDeDossierDecaleSaBarre)
{
    FenCorrecteur *fenetre = NouvelleFenetre(true);
    EXPECT_TRUE(fenetre->EstMultiDocument());
    EXPECT_EQ(fenetre->DonneBarreBoutons()->layout()->contentsMargins().left(), 10);
    EXPECT_TRUE(fenetre->DonneZoneCourante()->DonneCtrlCorrecteur()->estMultiDocument);
}

TEST_F(FenCorrecteurEssai, ClesEtTaillesParDefautDeLaGeometrie)
{
    struct Cas {
        char const *nom;
        bool multi;
        bool basseResolution;
        int largeur;
        int hauteur;
        char const *cleLargeur;
        char const *cleHauteur;
        char const *cleMax;
    };
    Cas const cas[] = {
        {"ordinaire", false, false, 1050, 800, "fenetres_DPI/Correcteur/W", "fenetres_DPI/Correcteur/H",
         "fenetres_DPI/Correcteur/max"},
        {"dossier", true, false, 1220, 800, "fenetres_DPI/Correcteur/WMultiDoc", "fenetres_DPI/Correcteur/HMultiDoc",
         "fenetres_DPI/Correcteur/maxMultiDoc"},
        {"ordinaire basse résolution", false, true, 1000, 710, "fenetres_DPI/Correcteur/W",
         "fenetres_DPI/Correcteur/H", "fenetres_DPI/Correcteur/max"},
        {"dossier basse résolution", true, true, 1000, 710, "fenetres_DPI/Correcteur/WMultiDoc",
         "fenetres_DPI/Correcteur/HMultiDoc", "fenetres_DPI/Correcteur/maxMultiDoc"},
    };
    FenCorrecteur *ordinaire = NouvelleFenetre(false);
    FenCorrecteur *dossier = NouvelleFenetre(true);
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        GeometrieFenetre const g = (c.multi ? dossier : ordinaire)->DonneClesGeometrie(true, c.basseResolution);
        EXPECT_EQ(g.x, -1);
        EXPECT_EQ(g.y, 0);
        EXPECT_FALSE(g.maximisee);
        EXPECT_EQ(g.largeur, c.largeur);
        EXPECT_EQ(g.hauteur, c.hauteur);
        EXPECT_EQ(g.cleLargeur, QString::fromLatin1(c.cleLargeur));
        EXPECT_EQ(g.cleHauteur, QString::fromLatin1(c.cleHauteur));
        EXPECT_EQ(g.cleMaximisee, QString::fromLatin1(c.cleMax));
        // Both kinds share the zoom.
        EXPECT_EQ(g.cleZoom, QStringLiteral("fenetres_DPI/Correcteur/Z"));
    }
}

TEST_F(FenCorrecteurEssai, LaPositionEstPartageeEtUneValeurDuMauvaisTypeVautAucune)
{
    FenCorrecteur *ordinaire = NouvelleFenetre(false);
    FenCorrecteur *dossier = NouvelleFenetre(true);
    ordinaire->SauvegardePosition(QPoint(40, 60));
    EXPECT_EQ(dossier->DonnePositionSauvegardee(), QPoint(40, 60));
    PrefsQt::Instance()->MetsValeur(UniChaine(QString::fromLatin1(FenCorrecteur::kCleX)), QStringLiteral("gauche"));
    PrefsQt::Instance()->MetsValeur(UniChaine(QString::fromLatin1(FenCorrecteur::kCleY)), true);
    EXPECT_EQ(ordinaire->DonnePositionSauvegardee(), QPoint(-1, 0));
}

// ---- Zoom ----

TEST_F(FenCorrecteurEssai, UneDemandeDeZoomDuTexteDeplaceLeGlissoirDeCinq)
{
    FenCorrecteur *fenetre = NouvelleFenetre();
    ZoneCorrection *autre = fenetre->DonneZoneCourante();
    ZoneCorrection *courante = fenetre->AjouteZone();
    ASSERT_EQ(fenetre->DonneZoneCourante(), courante);
    DGlissoirZoom *glissoir = fenetre->DonneGlissoir();
    glissoir->PrendsValeurGlissoir(40);
    struct Cas {
        ZoneCorrection *zone;
        int taille;
        int attendu;
    };
    Cas const cas[] = {{courante, 1, 45}, {courante, 120, 50}, {courante, -3, 45}, {courante, 0, 45}, {autre, 1, 45}};
    for (Cas const &c : cas) {
        emit c.zone->SignalZoomTexte(c.zone, c.taille);
        EXPECT_EQ(glissoir->DonneValeurGlissoir(), c.attendu) << c.taille;
    }
}

// ---- Tabs, moves and closing ----

TEST_F(FenCorrecteurEssai, UnOngletDeposeDansUneAutreFenetreLaSuit)
{
    FenCorrecteur *source = NouvelleFenetre();
    ZoneCorrection *deplacee = source->AjouteZone();
    FenCorrecteur *cible = NouvelleFenetre();
    ASSERT_EQ(source->DonneOnglets()->DonneTotalOnglet(), 2);

    // The tab widget has moved the page before it tells its window.
    int const depuis = source->IndexDeZone(deplacee);
    source->DonneOnglets()->RetireOnglet(depuis);
    cible->DonneOnglets()->InsereOnglet(deplacee, 1, QStringLiteral("Lettre"));
    emit source->DonneOnglets()->SignalOngletDeplacayVersBarreExterne(depuis, 1, cible->DonneOnglets());

    EXPECT_EQ(deplacee->DonneFenetreCorrecteur(), cible);
    EXPECT_EQ(cible->DonneZoneCourante(), deplacee);
    // Its title requests now reach the new window only.
    deplacee->MetsTitre(UniChaine(u"Lettre - Correcteur"));
    EXPECT_EQ(cible->windowTitle(), QStringLiteral("Lettre - Correcteur"));
    EXPECT_NE(source->windowTitle(), QStringLiteral("Lettre - Correcteur"));

    // The last tab moved out closes its window.
    QPointer<FenCorrecteur> garde(source);
    ZoneCorrection *derniere = source->DonneZoneCourante();
    source->DonneOnglets()->RetireOnglet(0);
    cible->DonneOnglets()->InsereOnglet(derniere, 2, QString());
    emit source->DonneOnglets()->SignalOngletDeplacayVersBarreExterne(0, 2, cible->DonneOnglets());
    VideSuppressionsDifferees();
    EXPECT_TRUE(garde.isNull());
    EXPECT_EQ(cible->DonneOnglets()->DonneTotalOnglet(), 3);
    EXPECT_EQ(derniere->DonneFenetreCorrecteur(), cible);
}

TEST_F(FenCorrecteurEssai, UnDepotVenuDAilleursNeChangeRien)
{
    FenCorrecteur *source = NouvelleFenetre();
    ZoneCorrection *zone = source->AjouteZone();
    DTabWidget etrangere;
    // A tab widget that belongs to no corrector window takes no zone.
    emit source->DonneOnglets()->SignalOngletDeplacayVersBarreExterne(1, 0, &etrangere);
    EXPECT_EQ(zone->DonneFenetreCorrecteur(), source);
    EXPECT_EQ(source->DonneOnglets()->DonneTotalOnglet(), 2);
    emit source->DonneOnglets()->SignalOngletDeplacayVersBarreExterne(1, 0, nullptr);
    EXPECT_EQ(source->DonneOnglets()->DonneTotalOnglet(), 2);
}

TEST_F(FenCorrecteurEssai, UnOngletPartDansUneNouvelleFenetreSeulementSIlEnResteUn)
{
    FenCorrecteur *source = NouvelleFenetre();
    std::size_t const avant = FenCorrecteur::DonneFenetresOuvertes().size();
    emit source->DonneOnglets()->SignalOngletNouvelleFenetre(0, source->DonneZoneCourante());
    EXPECT_EQ(FenCorrecteur::DonneFenetresOuvertes().size(), avant);

    ZoneCorrection *zone = source->AjouteZone();
    zone->MetsTitre(UniChaine(u"Deuxième"));
    emit source->DonneOnglets()->SignalOngletNouvelleFenetre(1, zone);
    VideSuppressionsDifferees();
    auto *nouvelle = dynamic_cast<FenCorrecteur *>(zone->DonneFenetreCorrecteur());
    ASSERT_NE(nouvelle, nullptr);
    ASSERT_NE(nouvelle, source);
    fenetres.push_back(nouvelle);
    EXPECT_FALSE(nouvelle->EstMultiDocument());
    EXPECT_EQ(nouvelle->DonneOnglets()->DonneTotalOnglet(), 1);
    EXPECT_EQ(nouvelle->DonneZoneCourante(), zone);
    EXPECT_EQ(source->DonneOnglets()->DonneTotalOnglet(), 1);
    EXPECT_FALSE(avantPlans.empty());
    EXPECT_EQ(avantPlans.back(), nouvelle);
}

TEST_F(FenCorrecteurEssai, FermerPlusieursOngletsDemandeUneFoisEtSeSouvientDeLaReponse)
{
    FenCorrecteur *fenetre = NouvelleFenetre();
    fenetre->AjouteZone();
    fenetre->AjouteZone();
    {
        CrochetAlertes refus(DDialogue::kBoutonAnnuler);
        EXPECT_FALSE(fenetre->close());
        ASSERT_EQ(refus.Alertes().size(), 1u);
        EXPECT_TRUE(refus.Alertes()[0].message.contains(QStringLiteral("3")));
        EXPECT_TRUE(refus.Alertes()[0].avecCaseACocher);
        EXPECT_EQ(refus.Alertes()[0].defaut, DDialogue::kBoutonMaison1);
        EXPECT_EQ(refus.Alertes()[0].echap, DDialogue::kBoutonAnnuler);
        EXPECT_EQ(fenetre->DonneOnglets()->DonneTotalOnglet(), 3);
    }
    QPointer<FenCorrecteur> garde(fenetre);
    {
        CrochetAlertes accord(DDialogue::kBoutonMaison1, true);
        EXPECT_TRUE(fenetre->close());
        EXPECT_EQ(accord.Alertes().size(), 1u);
    }
    VideSuppressionsDifferees();
    EXPECT_TRUE(garde.isNull());
    EXPECT_EQ(StockageReponse::Instance(DDialogue::StockeurNePlusMAviser,
                                        UniChaine(QString::fromLatin1(FenCorrecteur::kCleFermetureOnglets)))
                  ->DonneReponseEnregistree(),
              DDialogue::kBoutonMaison1);

    // The remembered answer is used without asking.
    FenCorrecteur *suivante = NouvelleFenetre();
    suivante->AjouteZone();
    QPointer<FenCorrecteur> gardeSuivante(suivante);
    CrochetAlertes silence(DDialogue::kBoutonAnnuler);
    EXPECT_TRUE(suivante->close());
    EXPECT_TRUE(silence.Alertes().empty());
    VideSuppressionsDifferees();
    EXPECT_TRUE(gardeSuivante.isNull());
}

TEST_F(FenCorrecteurEssai, UnSeulOngletOuLaCommandeDeLaZoneFermeSansDemander)
{
    CrochetAlertes crochet(DDialogue::kBoutonAnnuler);
    FenCorrecteur *seul = NouvelleFenetre();
    QPointer<FenCorrecteur> gardeSeul(seul);
    // The last tab's close button closes the window.
    emit seul->DonneOnglets()->SignalDemandeFermetureOnglet(0);
    VideSuppressionsDifferees();
    EXPECT_TRUE(gardeSeul.isNull());

    FenCorrecteur *plusieurs = NouvelleFenetre();
    plusieurs->AjouteZone();
    QPointer<FenCorrecteur> garde(plusieurs);
    emit plusieurs->DonneZoneCourante()->SignalFermerCorrecteur();
    VideSuppressionsDifferees();
    EXPECT_TRUE(garde.isNull());
    EXPECT_TRUE(crochet.Alertes().empty());
}

TEST_F(FenCorrecteurEssai, LeBoutonDeFermetureDUnOngletNeFermeQueLui)
{
    CrochetAlertes crochet(DDialogue::kBoutonAnnuler);
    FenCorrecteur *fenetre = NouvelleFenetre();
    ZoneCorrection *premiere = fenetre->DonneZoneCourante();
    ZoneCorrection *seconde = fenetre->AjouteZone();
    QPointer<ZoneCorrection> gardeSeconde(seconde);
    emit fenetre->DonneOnglets()->SignalDemandeFermetureOnglet(fenetre->IndexDeZone(seconde));
    VideSuppressionsDifferees();
    EXPECT_TRUE(gardeSeconde.isNull());
    ASSERT_EQ(fenetre->DonneOnglets()->DonneTotalOnglet(), 1);
    EXPECT_EQ(fenetre->DonneZoneCourante(), premiere);
    EXPECT_TRUE(crochet.Alertes().empty());
}

// ---- Titles and agents ----

TEST_F(FenCorrecteurEssai, TitreDeLaFenetreSelonLApplication)
{
    QString const longue(10000, QLatin1Char('x'));
    struct Cas {
        char const *nom;
        QString titre;
        QString application;
        QString document;
        QString attendu;
    };
    Cas const cas[] = {
        {"application insérée", QStringLiteral("Lettre.docx - Correcteur"), QStringLiteral("Rédacteur"),
         QStringLiteral("Lettre.docx"), QStringLiteral("Lettre.docx \u2013 Rédacteur - Correcteur")},
        {"service du connecteur", QStringLiteral("Lettre.docx - Correcteur"), QStringLiteral("ServiceVorlinkQuorvel"),
         QStringLiteral("Lettre.docx"), QStringLiteral("Lettre.docx - Correcteur")},
        {"titre égal au document", QStringLiteral("Lettre.docx"), QStringLiteral("Rédacteur"),
         QStringLiteral("Lettre.docx"), QStringLiteral("Lettre.docx")},
        {"noms égaux", QStringLiteral("Notes - Correcteur"), QStringLiteral("Notes"), QStringLiteral("Notes"),
         QStringLiteral("Notes - Correcteur")},
        {"application vide", QStringLiteral("A - Correcteur"), QString(), QStringLiteral("A"),
         QStringLiteral("A - Correcteur")},
        {"document vide", QStringLiteral("A - Correcteur"), QStringLiteral("Rédacteur"), QString(),
         QStringLiteral("A - Correcteur")},
        {"document absent du titre", QStringLiteral("Correcteur"), QStringLiteral("Rédacteur"), QStringLiteral("B"),
         QStringLiteral("Correcteur")},
        {"balises", QStringLiteral("<b>x</b> - Correcteur"), QStringLiteral("<i>App</i>"), QStringLiteral("<b>x</b>"),
         QStringLiteral("<b>x</b> \u2013 <i>App</i> - Correcteur")},
        {"10 000 caractères", longue + QStringLiteral(" - C"), QStringLiteral("App"), longue,
         longue + QStringLiteral(" \u2013 App - C")},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(FenCorrecteur::TitreFenetrePour(c.titre, c.application, c.document), c.attendu) << c.nom;
    EXPECT_EQ(FenCorrecteur::EchappeTitreOnglet(QStringLiteral("Ligne 1\nLigne 2\r")), QStringLiteral("Ligne 1 Ligne 2 "));
}

TEST_F(FenCorrecteurEssai, UnAgentPartiMarqueSonOngletUneSeuleFois)
{
    FenCorrecteur *fenetre = NouvelleFenetre();
    ZoneCorrection *zone = fenetre->DonneZoneCourante();
    fenetre->DonneOnglets()->MetsTexteOnglet(0, QStringLiteral("Lettre"));
    zone->TexteurDesactive();
    zone->TexteurDesactive();
    QString const titre = QString(fenetre->DonneOnglets()->DonneTitre(0));
    EXPECT_EQ(titre.count(QStringLiteral("(fermé)")), 1) << titre.toStdString();
    EXPECT_TRUE(titre.endsWith(QStringLiteral("Lettre")));
    EXPECT_FALSE(fenetre->DonneOnglets()->DonneDataOnglet(0, FenCorrecteur::kRoleAgentVivant).toBool());
    EXPECT_FALSE(zone->AgentActif());
}

TEST_F(FenCorrecteurEssai, LesNomsDesAgentsDonnentDesTitresDOngletSurUneLigne)
{
    QString const longue(10000, QLatin1Char('n'));
    struct Cas {
        char const *nom;
        QString document;
        QString application;
        QString attendu;
    };
    Cas const cas[] = {
        {"document", QStringLiteral("Rapport.txt"), QStringLiteral("Rédacteur"), QStringLiteral("Rapport.txt")},
        // Without a document name the title is the text's start.
        {"sans nom de document", QString(), QStringLiteral("Rédacteur"), QStringLiteral("Un texte court.")},
        {"balises", QStringLiteral("<b>gras</b>&amp;"), QString(), QStringLiteral("<b>gras</b>&amp;")},
        {"sauts de ligne", QStringLiteral("un\ndeux\r"), QString(), QStringLiteral("un deux ")},
        {"10 000 caractères", longue, QString(), longue},
        {"service du connecteur", QStringLiteral("Lettre"), QStringLiteral("ServiceVorlinkQuorvel"),
         QStringLiteral("Lettre")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CtrlCorrecteur *ctrl = GestionnaireDeCorrecteurs::Instance()->OuvreCorrection(
            NouvelAgent(u"Un texte court.", UniChaine(c.document), UniChaine(c.application)), true);
        ASSERT_NE(ctrl, nullptr);
        FenCorrecteur *fenetre = FenetreDe(ctrl);
        ASSERT_NE(fenetre, nullptr);
        fenetres.push_back(fenetre);
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        emit fenetre->DonneZoneCourante()->SignalActualisationInfosTexteur(fenetre->DonneZoneCourante());
        QString const titre = QString(fenetre->DonneOnglets()->DonneTitre(0));
        EXPECT_FALSE(titre.contains(QLatin1Char('\n')));
        EXPECT_EQ(titre, c.attendu);
        EXPECT_FALSE(fenetre->windowTitle().contains(QLatin1Char('\n')));
        fenetre->Ferme(true);
        VideSuppressionsDifferees();
    }
}

// ---- The corrector manager ----

TEST_F(FenCorrecteurEssai, UneCorrectionOuvreUneFenetrePuisUnOngletEtRafraichitLeMemeAgent)
{
    GestionnaireDeCorrecteurs *gestionnaire = GestionnaireDeCorrecteurs::Instance();
    AgentTexteur *premier = NouvelAgent(kTexteFrancais, UniChaine(u"Jardin.txt"));
    CtrlCorrecteur *ctrl = gestionnaire->OuvreCorrection(premier, false);
    ASSERT_NE(ctrl, nullptr);
    FenCorrecteur *fenetre = FenetreDe(ctrl);
    ASSERT_NE(fenetre, nullptr);
    fenetres.push_back(fenetre);
    EXPECT_FALSE(fenetre->EstMultiDocument());
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    ZoneCorrection *zone = fenetre->DonneZoneCourante();
    EXPECT_TRUE(AttendsQue([zone] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
    EXPECT_EQ(QString(zone->DonneToutLeTexte()), QString::fromStdU16String(kTexteFrancais));
    EXPECT_EQ(QString(fenetre->DonneOnglets()->DonneTitre(0)), QStringLiteral("Jardin.txt"));
    EXPECT_EQ(gestionnaire->DonneCtrlPourAgent(premier), ctrl);
    EXPECT_TRUE(zone->AgentActif());

    // Another text: a tab of the same ordinary window.
    AgentTexteur *second = NouvelAgent(u"Une autre phrase.");
    CtrlCorrecteur *autre = gestionnaire->OuvreCorrection(second, false);
    ASSERT_NE(autre, nullptr);
    EXPECT_NE(autre, ctrl);
    EXPECT_EQ(FenetreDe(autre), fenetre);
    EXPECT_EQ(fenetre->DonneOnglets()->DonneTotalOnglet(), 2);

    // The same agent again: the corrector that has it comes to the front.
    avantPlans.clear();
    EXPECT_EQ(gestionnaire->OuvreCorrection(premier, false), ctrl);
    EXPECT_EQ(fenetre->DonneOnglets()->DonneTotalOnglet(), 2);
    EXPECT_EQ(fenetre->DonneZoneCourante()->DonneCtrlCorrecteur(), ctrl);
    EXPECT_FALSE(avantPlans.empty());

    // A closed window's controllers are no longer found.
    fenetre->Ferme(true);
    VideSuppressionsDifferees();
    EXPECT_FALSE(gestionnaire->ContientCtrlCorrecteur(ctrl));
    EXPECT_FALSE(gestionnaire->ContientCtrlCorrecteur(autre));
    EXPECT_EQ(gestionnaire->DonneCtrlPourAgent(premier), nullptr);
    EXPECT_EQ(gestionnaire->DonneFenCorrecteur(ctrl), nullptr);
}

TEST_F(FenCorrecteurEssai, UneFenetreDeDossierNeRecoitJamaisDOnglet)
{
    FenCorrecteur *dossier = NouvelleFenetre(true);
    CtrlCorrecteur *ctrl = GestionnaireDeCorrecteurs::Instance()->OuvreCorrection(NouvelAgent(u"Texte."), false);
    ASSERT_NE(ctrl, nullptr);
    FenCorrecteur *fenetre = FenetreDe(ctrl);
    ASSERT_NE(fenetre, nullptr);
    fenetres.push_back(fenetre);
    EXPECT_NE(fenetre, dossier);
    EXPECT_FALSE(fenetre->EstMultiDocument());
    EXPECT_EQ(dossier->DonneOnglets()->DonneTotalOnglet(), 1);
}

TEST_F(FenCorrecteurEssai, LesReglagesDemandentUneFenetreParCorrection)
{
    bool const creee = ReglagesQuorvel::Instance() == nullptr;
    if (creee)
        ReglagesQuorvel::CreeInstance(MoteurCorrecteur::Contexte());
    ASSERT_NE(ReglagesQuorvel::Instance(), nullptr);
    int const avant = ReglagesQuorvel::Instance()->DonneOngletCorrecteur();
    ReglagesQuorvel::Instance()->MetsOngletCorrecteur(1);
    GestionnaireDeCorrecteurs *gestionnaire = GestionnaireDeCorrecteurs::Instance();
    CtrlCorrecteur *un = gestionnaire->OuvreCorrection(NouvelAgent(u"Un."), false);
    CtrlCorrecteur *deux = gestionnaire->OuvreCorrection(NouvelAgent(u"Deux."), false);
    ReglagesQuorvel::Instance()->MetsOngletCorrecteur(avant);
    if (creee)
        ReglagesQuorvel::LibereInstance();
    ASSERT_NE(un, nullptr);
    ASSERT_NE(deux, nullptr);
    fenetres.push_back(FenetreDe(un));
    fenetres.push_back(FenetreDe(deux));
    EXPECT_NE(FenetreDe(un), FenetreDe(deux));
    EXPECT_FALSE(FenetreDe(deux)->EstMultiDocument());
}

TEST_F(FenCorrecteurEssai, LeCorrecteurCourantSuitLesFenetresVisibles)
{
    GestionnaireDeCorrecteurs *gestionnaire = GestionnaireDeCorrecteurs::Instance();
    CtrlCorrecteur *premier = gestionnaire->OuvreCorrection(NouvelAgent(kTexteFrancais), true);
    ASSERT_NE(premier, nullptr);
    // Opened last: current at once.
    CtrlCorrecteur *second = gestionnaire->OuvreCorrection(NouvelAgent(u"Les enfant jouent dehors."), true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(gestionnaire->DonneCorrecteurCourant(), second);
    FenCorrecteur *fenPremier = FenetreDe(premier);
    FenCorrecteur *fenSecond = FenetreDe(second);
    ASSERT_NE(fenPremier, nullptr);
    ASSERT_NE(fenSecond, nullptr);
    ASSERT_NE(fenPremier, fenSecond);
    fenetres.push_back(fenPremier);
    fenetres.push_back(fenSecond);
    // Choosing again while both are analysed leaves both analyses to finish.
    gestionnaire->ChoisisCorrecteurCourant();
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*premier));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*second));

    ZoneCorrection *zonePremier = fenPremier->DonneZoneCourante();
    CtrlCorrecteur *ajoute = nullptr;
    struct Etape {
        char const *nom;
        std::function<void()> change;
        std::function<CtrlCorrecteur *()> attendu;
    };
    Etape const etapes[] = {
        {"les deux visibles: la dernière ouverte", [] {}, [&] { return second; }},
        {"la seconde cachée", [&] { fenSecond->hide(); }, [&] { return premier; }},
        {"la seconde réduite", [&] { fenSecond->show(); fenSecond->showMinimized(); }, [&] { return premier; }},
        {"la seconde rétablie", [&] { fenSecond->showNormal(); }, [&] { return second; }},
        {"un onglet devant le premier, la seconde cachée",
         [&] {
             fenSecond->hide();
             ajoute = fenPremier->AjouteZone()->DonneCtrlCorrecteur();
             fenPremier->DonneOnglets()->MetsIndexCourant(1);
         },
         [&] { return ajoute; }},
        {"le premier revenu devant", [&] { fenPremier->PriseMetsZoneAvantPlan(zonePremier); }, [&] { return premier; }},
        {"tout caché", [&] { fenPremier->hide(); }, [] { return static_cast<CtrlCorrecteur *>(nullptr); }},
    };
    for (Etape const &etape : etapes) {
        SCOPED_TRACE(etape.nom);
        etape.change();
        QCoreApplication::processEvents();
        gestionnaire->ChoisisCorrecteurCourant();
        EXPECT_EQ(gestionnaire->DonneCorrecteurCourant(), etape.attendu());
    }
    ASSERT_NE(ajoute, nullptr);

    // A closed window's controller is never current, even chosen before.
    fenSecond->showNormal();
    gestionnaire->ChoisisCorrecteurCourant();
    ASSERT_EQ(gestionnaire->DonneCorrecteurCourant(), second);
    fenSecond->Ferme(true);
    VideSuppressionsDifferees();
    EXPECT_EQ(gestionnaire->DonneCorrecteurCourant(), nullptr);
    fenPremier->show();
    gestionnaire->ChoisisCorrecteurCourant();
    EXPECT_NE(gestionnaire->DonneCorrecteurCourant(), nullptr);
    EXPECT_NE(gestionnaire->DonneCorrecteurCourant(), second);
}

TEST_F(FenCorrecteurEssai, UnAgentVideOuAbsentNOuvreRien)
{
    GestionnaireDeCorrecteurs *gestionnaire = GestionnaireDeCorrecteurs::Instance();
    std::size_t const avant = FenCorrecteur::DonneFenetresOuvertes().size();
    EXPECT_EQ(gestionnaire->OuvreCorrection(nullptr, false), nullptr);
    AgentTexteur sansInterne(nullptr);
    EXPECT_EQ(gestionnaire->OuvreCorrection(&sansInterne, false), nullptr);
    EXPECT_EQ(FenCorrecteur::DonneFenetresOuvertes().size(), avant);
}

TEST_F(FenCorrecteurEssai, UneFenetreFermeeQuitteAussitotLaListeDesFenetresDeLApplication)
{
    AppliEnregistreuse appli;
    FenCorrecteur *fenetre = NouvelleFenetre();
    auto const &liste = appli.DonneFenetresModules();
    ASSERT_NE(std::find(liste.begin(), liste.end(), fenetre), liste.end());
    // A closing application counts the windows left right after it closed
    // them, before any deferred deletion.
    EXPECT_TRUE(fenetre->close());
    EXPECT_EQ(std::find(liste.begin(), liste.end(), static_cast<FenModule *>(fenetre)), liste.end());
    VideSuppressionsDifferees();
}

TEST_F(FenCorrecteurEssai, LOutilCorrecteurDeLApplicationOuvreLaCorrection)
{
    AppliEnregistreuse appli;
    auto interne = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{kTexteFrancais});
    auto *agent = new AgentTexteur(std::move(interne));
    ASSERT_TRUE(appli.Appli::LanceOutil(agent, QorvDefs::kModuleCorrecteur, 0, 0, 0, UniChaine(), eLangue::Francais));
    CtrlCorrecteur *ctrl = GestionnaireDeCorrecteurs::Instance()->DonneCtrlPourAgent(agent);
    ASSERT_NE(ctrl, nullptr);
    FenCorrecteur *fenetre = FenetreDe(ctrl);
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(appli.TientAgent(agent));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    fenetre->Ferme(true);
    VideSuppressionsDifferees();
}

// Closing an e-mail's corrector from its agent (after the e-mail is sent, or
// when the mail client closes the e-mail) closes the corrector that works on
// it, and only that one; with none open the answer is false.
class AppliFermeture : public AppliEnregistreuse {
public:
    bool FermeReellement(AgentTexteur *agent) { return Appli::FermeCorrecteurDeAgent(agent); }
};

TEST_F(FenCorrecteurEssai, FermerLeCorrecteurDUnAgentFermeSonOngletSeulement)
{
    AppliFermeture appli;
    auto *premier = new AgentTexteur(std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{kTexteFrancais}));
    auto *second = new AgentTexteur(std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{u"Un autre texte."}));
    ASSERT_TRUE(appli.Appli::LanceOutil(premier, QorvDefs::kModuleCorrecteur, 0, 0, 0, UniChaine(), eLangue::Francais));
    ASSERT_TRUE(appli.Appli::LanceOutil(second, QorvDefs::kModuleCorrecteur, 0, 0, 0, UniChaine(), eLangue::Francais));
    GestionnaireDeCorrecteurs *gestionnaire = GestionnaireDeCorrecteurs::Instance();
    CtrlCorrecteur *ctrlPremier = gestionnaire->DonneCtrlPourAgent(premier);
    CtrlCorrecteur *ctrlSecond = gestionnaire->DonneCtrlPourAgent(second);
    ASSERT_NE(ctrlPremier, nullptr);
    ASSERT_NE(ctrlSecond, nullptr);
    FenCorrecteur *fenetre = FenetreDe(ctrlSecond);
    ASSERT_NE(fenetre, nullptr);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrlPremier));
    int const onglets = fenetre->DonneOnglets()->DonneTotalOnglet();
    QPointer<ZoneCorrection> zone(dynamic_cast<ZoneCorrection *>(gestionnaire->DonneFenCorrecteur(ctrlPremier)));
    ASSERT_FALSE(zone.isNull());

    EXPECT_TRUE(appli.FermeReellement(premier));
    VideSuppressionsDifferees();
    EXPECT_TRUE(zone.isNull()) << "the corrector of that agent is closed";
    EXPECT_EQ(gestionnaire->DonneCtrlPourAgent(premier), nullptr);
    EXPECT_EQ(gestionnaire->DonneCtrlPourAgent(second), ctrlSecond) << "the other corrector stays";
    if (onglets > 1)
        EXPECT_EQ(fenetre->DonneOnglets()->DonneTotalOnglet(), onglets - 1);
    // Nothing left to close for it now.
    EXPECT_FALSE(appli.FermeReellement(premier));
    EXPECT_FALSE(appli.FermeReellement(nullptr));
    fenetre->Ferme(true);
    VideSuppressionsDifferees();
}

} // namespace
