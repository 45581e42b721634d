// The icon a corrector tab takes from its text agent: the image a connected
// application's agent gives, the program's own document and folder icons, no
// icon for an agent without one; the icon follows the tab to a new window.

#include <functional>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QToolButton>
#include <QAction>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/InfosInterfaceTexteur.h"
#include "Quorvel/corrector/TexteurDocumentLocal.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "Quorvel/tests/corrector-window/FenetresCorrecteurEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/ImageCommune.h"
#include "libguikit/composites/StockageReponse.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"
#include "libguikit/views/DTabWidget.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// A single flat colour, so the centre pixel gives back exactly the colour that was put in.
QPixmap Carre(QColor couleur)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(couleur);
    return pixmap;
}

// The colour at the icon's centre, as the tab would draw it.
QColor CouleurCentrale(QIcon const &icone)
{
    // An icon without an image gives an invalid colour, which equals none of the expected ones, so
    // a missing icon fails the comparison instead of passing by chance.
    QImage const image = icone.pixmap(16, 16).toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// A mail client's agent: an e-mail, and sending it or not.
class AgentCourrielEssai : public AgentTexteurEssai, public InterfaceAgentCourrielleur {
public:
    // The two interface bases are initialised here as well because, for virtual bases, C++ leaves
    // that to the most derived class and ignores what the intermediate classes pass.
    explicit AgentCourrielEssai(bool envoi)
        : InterfaceTexteur(UniChaine(u"Id=\"0\"")), InterfaceAgentTexteur(UniChaine(u"Id=\"0\"")),
          AgentTexteurEssai(std::vector<std::u16string>{u"Un courriel court."}),
          InterfaceAgentCourrielleur(UniChaine(u"Id=\"0\"")), envoi(envoi)
    {
        // An inherited member, so it is set in the body: a constructor's initialiser list can name
        // only the class's own members and bases.
        courriel = true;
    }
    // Fixed at construction, so a test can have an e-mail that may be sent and one that may not,
    // with everything else equal.
    bool PeutEnvoyerCourriel() override { return envoi; }

private:
    bool const envoi;
};

// Builds the kinds of agent the tests compare. Each agent is stored in `agents` and handed out as
// a plain pointer, so callers must not delete it and it stays valid as long as that list holds it.
class IconesOngletsTest : public essais_fenetre::FenetresCorrecteurEssai {
protected:
    // An empty pixmap stands for an application that gives no image; `courriel` marks the text as
    // an e-mail without making the agent a mail client's, which AgentCourriel does.
    AgentTexteur *AgentEssai(QPixmap icone, bool courriel = false)
    {
        auto interne = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{u"Un texte court."});
        interne->courriel = courriel;
        interne->nomDocument = UniChaine(u"Lettre");
        interne->nomApplication = UniChaine(u"Rédacteur");
        interne->icone = std::move(icone);
        agents.push_back(std::make_unique<AgentTexteur>(std::move(interne)));
        return agents.back().get();
    }
    AgentTexteur *AgentLocal()
    {
        auto interne =
            std::make_unique<TexteurDocumentLocal>(TexteurDocumentLocal::InfosTexte(QStringLiteral("Un texte court.")));
        // Null when the link cannot be made; nothing is added to `agents` then, and the tests
        // assert the pointer before opening a correction.
        if (!interne->EtablisLien(UniChaine(), UniChaine(), 0))
            return nullptr;
        agents.push_back(std::make_unique<AgentTexteur>(std::move(interne)));
        return agents.back().get();
    }
    AgentTexteur *AgentCourriel(bool envoi)
    {
        agents.push_back(std::make_unique<AgentTexteur>(std::make_unique<AgentCourrielEssai>(envoi)));
        return agents.back().get();
    }
    static FenCorrecteur *FenetreDe(CtrlCorrecteur *ctrl)
    {
        // The manager knows the controller's zone and the zone knows its window. Either cast may
        // fail, and the result is then null.
        auto *zone = dynamic_cast<ZoneCorrection *>(GestionnaireDeCorrecteurs::Instance()->DonneFenCorrecteur(ctrl));
        return zone != nullptr ? dynamic_cast<FenCorrecteur *>(zone->DonneFenetreCorrecteur()) : nullptr;
    }

};

TEST_F(IconesOngletsTest, LOngletPrendLIconeDeSonAgent)
{
    // The program's own drawings are read from the resources.
    ImageCommune document(UniChaine(u":/Images/iconeOngletDocument.svg"));
    // Loaded first, so that a missing resource is reported as such and not as a tab without an
    // icon.
    ImageCommune dossier(UniChaine(u":/Images/iconeOngletDossier.svg"));
    ASSERT_FALSE(document.Prete().isNull());
    ASSERT_FALSE(dossier.Prete().isNull());

    struct Cas {
        char const *nom;
        // A function rather than an agent, so each agent is created only when its case runs.
        std::function<AgentTexteur *()> agent;
        bool avecIcone;
        QColor centre; // invalid: not compared
    };
    Cas const cas[] = {
        {"an application's image", [this] { return AgentEssai(Carre(QColor(200, 30, 40))); }, true,
         QColor(200, 30, 40)},
        {"an agent without an image", [this] { return AgentEssai(QPixmap()); }, false, QColor()},
        {"the program's own document", [this] { return AgentLocal(); }, true, QColor()},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        AgentTexteur *agent = c.agent();
        ASSERT_NE(agent, nullptr);
        CtrlCorrecteur *ctrl = GestionnaireDeCorrecteurs::Instance()->OuvreCorrection(agent, false);
        ASSERT_NE(ctrl, nullptr);
        FenCorrecteur *fenetre = FenetreDe(ctrl);
        ASSERT_NE(fenetre, nullptr);
        // The text must be fully displayed before the tab's information is refreshed and read.
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        ZoneCorrection *zone = fenetre->DonneZoneCourante();
        // Emitted by hand, so the icon is read after a refresh that is known to have taken place.
        emit zone->SignalActualisationInfosTexteur(zone);
        int const index = fenetre->IndexDeZone(zone);
        ASSERT_GE(index, 0);
        QIcon const icone = fenetre->DonneOnglets()->DonneIconeOnglet(index);
        EXPECT_EQ(!icone.isNull(), c.avecIcone);
        // For the program's own document only the presence of an icon is checked; a colour is
        // compared only where the test chose the image itself.
        if (c.centre.isValid()) {
            EXPECT_EQ(CouleurCentrale(icone), c.centre);
        }
        // The window is closed and the deletions are carried out before the next case, so that one
        // case's window does not remain during the next.
        fenetre->Ferme(true);
        essais_fenetre::VideSuppressions();
    }
}

TEST_F(IconesOngletsTest, LIconeSuitLOngletDansUneNouvelleFenetre)
{
    auto *ordinaire = new FenCorrecteur(MoteurCorrecteur::Contexte(), false);
    // The first window may disappear once its tab has left; the QPointer tells whether it still
    // has to be closed at the end.
    QPointer<FenCorrecteur> gardeOrdinaire(ordinaire);
    ASSERT_NE(ordinaire->DonneZoneCourante(), nullptr);
    ZoneCorrection *deplacee = ordinaire->AjouteZone();
    ASSERT_NE(deplacee, nullptr);
    int const indexB = ordinaire->IndexDeZone(deplacee);
    // The icon is put on the tab directly, without an agent. The green found in the new window can
    // then come only from the tab that was moved.
    ordinaire->DonneOnglets()->MetsIconeOnglet(indexB, QIcon(Carre(QColor(20, 160, 60))));
    // The move acts on the current tab, so the added zone must be the current one or the wrong tab
    // would leave.
    ASSERT_EQ(ordinaire->DonneZoneCourante(), deplacee);
    ordinaire->PriseOngletNouvelleFenetre();
    essais_fenetre::VideSuppressions();
    auto *nouvelle = dynamic_cast<FenCorrecteur *>(deplacee->DonneFenetreCorrecteur());
    ASSERT_NE(nouvelle, nullptr);
    ASSERT_NE(nouvelle, ordinaire);
    // Asked again of the new window: the index taken earlier applied to the tabs of the first one.
    int const index = nouvelle->IndexDeZone(deplacee);
    ASSERT_GE(index, 0);
    EXPECT_EQ(CouleurCentrale(nouvelle->DonneOnglets()->DonneIconeOnglet(index)), QColor(20, 160, 60));
    nouvelle->Ferme(true);
    if (!gardeOrdinaire.isNull())
        gardeOrdinaire->Ferme(true);
    essais_fenetre::VideSuppressions();
}

TEST_F(IconesOngletsTest, LAgentDUnDossierDonneLeDessinDuDossier)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    soutien_quorvel::EcrisFichier(dossier.filePath(QStringLiteral("un.txt")), "Une phrase.");
    // The agent is questioned directly, with no window or correction: only the image it supplies
    // matters here.
    TexteurMultiDocument agent(UniChaine(TexteurMultiDocument::kIdDocument), UniChaine(dossier.path()));
    ImageCommune image;
    agent.DonneIconeTexteur(image);
    ImageCommune const attendue(UniChaine(u":/Images/iconeOngletDossier.svg"));
    ASSERT_FALSE(attendue.Prete().isNull());
    // The whole images are compared, so another drawing with the same centre colour would not
    // pass.
    EXPECT_EQ(image.Prete().toImage(), attendue.Prete().toImage());
}

TEST_F(IconesOngletsTest, LesImagesDeLaBarreSontLesNotres)
{
    auto *fenetre = new FenCorrecteur(MoteurCorrecteur::Contexte(), false);
    QPushButton *recherche = fenetre->DonneBoutonRechercheLing();
    EXPECT_FALSE(recherche->icon().pixmap(14, 14).isNull());
    EXPECT_EQ(recherche->iconSize(), QSize(14, 14));
    EXPECT_EQ(recherche->accessibleName(), QStringLiteral("Recherche linguistique"));
    EXPECT_EQ(recherche->toolTip(), QStringLiteral("Ouvrir la recherche linguistique"));
    // The text and the image of this button come from its default action, so that is what is
    // examined.
    QAction *liste = fenetre->DonneBoutonListeDetections()->defaultAction();
    ASSERT_NE(liste, nullptr);
    EXPECT_FALSE(liste->icon().pixmap(17, 17).isNull());
    EXPECT_EQ(liste->toolTip(), QStringLiteral("Afficher/masquer la liste de détections"));
    ASSERT_NE(fenetre->DonneLogoCourriel(), nullptr);
    // A valid renderer means that the SVG was found and could be read; the widget would exist even
    // without it.
    EXPECT_TRUE(fenetre->DonneLogoCourriel()->renderer()->isValid());
    fenetre->Ferme(true);
    essais_fenetre::VideSuppressions();
}

TEST_F(IconesOngletsTest, LeRetourAuTexteurDitSIlRameneAuCourriel)
{
    struct Cas {
        char const *nom;
        bool courriel;
        char const *infobulle;
    };
    Cas const cas[] = {
        {"an e-mail", true, "Revenir au courriel"},
        {"a document", false, "Retourner au document original"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The agent has no image and differs between the cases only by its e-mail mark, so the
        // tooltip can depend on nothing else.
        CtrlCorrecteur *ctrl = GestionnaireDeCorrecteurs::Instance()->OuvreCorrection(AgentEssai(QPixmap(), c.courriel), true);
        ASSERT_NE(ctrl, nullptr);
        FenCorrecteur *fenetre = FenetreDe(ctrl);
        ASSERT_NE(fenetre, nullptr);
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        emit fenetre->DonneZoneCourante()->SignalActualisationInfosTexteur(fenetre->DonneZoneCourante());
        EXPECT_EQ(fenetre->DonneBoutonRetourTexteur()->toolTip(), QString::fromUtf8(c.infobulle));
        fenetre->Ferme(true);
        essais_fenetre::VideSuppressions();
    }
}


// "Envoyer le courriel" is offered only for a mail client's e-mail that can
// be sent: the program's own document, whose first capability is true for
// other reasons, never offers it.
TEST_F(IconesOngletsTest, SeulUnCourrielQuiPeutPartirOffreLEnvoi)
{
    struct Cas {
        char const *nom;
        std::function<AgentTexteur *()> agent;
        bool envoi;
        char const *infobulleRetour;
    };
    // The last two cases separate two questions: both are e-mails and have the same return
    // tooltip, but only the one its client can send offers the sending.
    Cas const cas[] = {
        {"the program's own document", [this] { return AgentLocal(); }, false, "Retourner au document original"},
        {"a host's document", [this] { return AgentEssai(QPixmap()); }, false, "Retourner au document original"},
        {"an e-mail that can be sent", [this] { return AgentCourriel(true); }, true, "Revenir au courriel"},
        {"an e-mail its client cannot send", [this] { return AgentCourriel(false); }, false, "Revenir au courriel"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        AgentTexteur *agent = c.agent();
        ASSERT_NE(agent, nullptr);
        CtrlCorrecteur *ctrl = GestionnaireDeCorrecteurs::Instance()->OuvreCorrection(agent, true);
        ASSERT_NE(ctrl, nullptr);
        FenCorrecteur *fenetre = FenetreDe(ctrl);
        ASSERT_NE(fenetre, nullptr);
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        emit fenetre->DonneZoneCourante()->SignalActualisationInfosTexteur(fenetre->DonneZoneCourante());
        // isHidden tells whether the button itself was hidden, whereas isVisible would also depend
        // on its parents being shown.
        EXPECT_EQ(!fenetre->DonneBoutonEnvoyerCourriel()->isHidden(), c.envoi);
        QAction *envoyer = fenetre->DonneBarreMenus()->DonneAction(1071);
        ASSERT_NE(envoyer, nullptr);
        // The same condition shows differently in the two places: the button is hidden, while the
        // menu action stays and is disabled.
        EXPECT_EQ(envoyer->isEnabled(), c.envoi);
        EXPECT_EQ(fenetre->DonneBoutonRetourTexteur()->toolTip(), QString::fromUtf8(c.infobulleRetour));
        fenetre->Ferme(true);
        essais_fenetre::VideSuppressions();
    }
}

// The "Affichage" menu names what action 464 will do with the list; a
// window left without a tab counts the list as shown.
TEST_F(IconesOngletsTest, LeMenuAffichageNommeCeQueFeraLaListe)
{
    auto *fenetre = new FenCorrecteur(MoteurCorrecteur::Contexte(), false);
    ZoneCorrection *zone = fenetre->DonneZoneCourante();
    ASSERT_NE(zone, nullptr);
    DMenu *affichage = fenetre->DonneBarreMenus()->DonneMenu(100);
    ASSERT_NE(affichage, nullptr);
    QAction *liste = fenetre->DonneBarreMenus()->DonneAction(464);
    ASSERT_NE(liste, nullptr);
    struct Cas {
        char const *nom;
        bool montree;
        char const *texte;
    };
    // The hidden case comes last on purpose: the action triggered after the loop must then show
    // the list again.
    Cas const cas[] = {
        {"the list shown", true, "Masquer la liste de détections"},
        {"the list hidden", false, "Afficher la liste de détections"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        fenetre->MontreListeDetections(c.montree);
        EXPECT_EQ(fenetre->ListeDetectionsVisible(), c.montree);
        // The text is checked after the menu's opening signal, since that is when the action is
        // named according to the list's state.
        emit affichage->aboutToShow();
        EXPECT_EQ(liste->text(), QString::fromUtf8(c.texte));
    }
    // The action toggles it back.
    liste->trigger();
    EXPECT_TRUE(fenetre->ListeDetectionsVisible());

    // Removing the tab does not destroy the zone, which is used again below. The window then has
    // no current zone and must answer without one.
    fenetre->DonneOnglets()->RetireOnglet(0);
    ASSERT_EQ(fenetre->DonneZoneCourante(), nullptr);
    EXPECT_TRUE(fenetre->ListeDetectionsVisible());
    // The zone is put back in its window before closing, so that it goes away with the window as
    // usual.
    fenetre->DonneOnglets()->InsereOnglet(zone, 0, QStringLiteral("Texte"));
    fenetre->Ferme(true);
    essais_fenetre::VideSuppressions();
}

} // namespace
