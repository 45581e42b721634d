// The corrector window's buttons, its style that keeps checked labels in
// place, a folder's window (labels, tab bar, agent buttons) opened by the
// corrector manager on a real folder, and the "Encodage" menu.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/corrector-window/StylePasDeDecalageBouton.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/MenuJeuReglages.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "Quorvel/tests/corrector-window/FenetresCorrecteurEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libappgui/gui/DMenu.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/personal/PrefsLing.h"
#include "libappgui/gui/DMenuBar.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/views/DTabWidget.h"
#include "libguikit/composites/StockageReponse.h"
#include "libguikit/core/DTreeViewRapide.h"
#include "libguikit/views/DTabBar.h"
#include "libguikit/views/DTabWidget.h"

using soutien_quorvel::MoteurCorrecteur;

namespace {

// Windows come from two places: NouvelleFenetre builds a bare one directly, while OuvreDossier
// goes through the corrector manager, and FenetreDe then finds the window from the controller.
class BoutonsFenCorrecteur : public essais_fenetre::FenetresCorrecteurEssai {
protected:
    // The flag chooses between an ordinary window (false) and a folder's window (true). The window
    // is shown before it is returned.
    FenCorrecteur *NouvelleFenetre(bool multi)
    {
        auto *fenetre = new FenCorrecteur(MoteurCorrecteur::Contexte(), multi);
        fenetre->show();
        return fenetre;
    }

    // A folder of two French texts, corrected in its own window.
    CtrlCorrecteur *OuvreDossier(QTemporaryDir &dossier)
    {
        // The files are written before the agent is linked to the folder. The caller owns the
        // temporary folder and must keep it alive while the correction is in use, because its
        // destructor deletes the files.
        soutien_quorvel::EcrisFichier(dossier.filePath(QStringLiteral("un.txt")), "Le chat mangent la sourit.");
        soutien_quorvel::EcrisFichier(dossier.filePath(QStringLiteral("deux.txt")), "Une phrase correcte.");
        auto interne = std::make_unique<TexteurMultiDocument>(UniChaine(TexteurMultiDocument::kIdDocument),
                                                              UniChaine(dossier.path()));
        // A link that cannot be made gives nullptr, before any agent is stored or correction
        // launched.
        if (!interne->EtablisLien(UniChaine(), UniChaine(), 0))
            return nullptr;
        agents.push_back(std::make_unique<AgentTexteur>(std::move(interne)));
        agents.back()->MetsMultiDocument(true);
        CtrlCorrecteur *ouvert = nullptr;
        bool fini = false;
        // The callback writes to locals by reference, so the helper counts on it running before
        // this call returns. If it has not run, fini is still false and the result is nullptr,
        // which callers test with ASSERT_NE.
        GestionnaireDeCorrecteurs::Instance()->LanceCorrectionMultiDocument(agents.back().get(),
                                                                            [&](CtrlCorrecteur *ctrl) {
                                                                                ouvert = ctrl;
                                                                                fini = true;
                                                                            });
        return fini ? ouvert : nullptr;
    }

    // Goes from the controller to its zone and from the zone to its window. A missing zone, or an
    // object of another type at either step, gives nullptr.
    static FenCorrecteur *FenetreDe(CtrlCorrecteur *ctrl)
    {
        auto *zone = dynamic_cast<ZoneCorrection *>(GestionnaireDeCorrecteurs::Instance()->DonneFenCorrecteur(ctrl));
        return zone != nullptr ? dynamic_cast<FenCorrecteur *>(zone->DonneFenetreCorrecteur()) : nullptr;
    }

};

// Asks the style directly for its pixel metrics, so nothing has to be painted or shown.
TEST(StylePasDeDecalageBouton, UnBoutonCocheNeDecalePasSonLibelle)
{
    StylePasDeDecalageBouton style;
    QPushButton bouton;
    QStyleOptionButton option;
    option.initFrom(&bouton);
    struct Cas {
        char const *nom;
        QStyle::State etat;
        bool decalageDeBase;
    };
    // State_On alone decides: with it the shift must be 0, even when the button is also pressed.
    // Without it, pressed or not, the style must answer as its base does.
    Cas const cas[] = {
        {"coché", QStyle::State_On, false},
        {"coché et enfoncé", QStyle::State_On | QStyle::State_Sunken, false},
        {"enfoncé seulement", QStyle::State_Sunken, true},
        {"au repos", QStyle::State_None, true},
    };
    for (Cas const &c : cas) {
        option.state = c.etat;
        for (QStyle::PixelMetric m : {QStyle::PM_ButtonShiftHorizontal, QStyle::PM_ButtonShiftVertical}) {
            // The expected value is asked of the base style because the shift differs between
            // platform styles and may itself be 0. A fixed number would tie the test to one of
            // them.
            int const attendu = c.decalageDeBase ? style.baseStyle()->pixelMetric(m, &option, &bouton) : 0;
            EXPECT_EQ(style.pixelMetric(m, &option, &bouton), attendu) << c.nom;
        }
    }
    // Other metrics are the base style's.
    EXPECT_EQ(style.pixelMetric(QStyle::PM_ButtonMargin, &option, &bouton),
              style.baseStyle()->pixelMetric(QStyle::PM_ButtonMargin, &option, &bouton));
}

// The text and its lists get the window's height: the bars above them keep
// their own (the favourites bar once took half the window, an empty band).
TEST_F(BoutonsFenCorrecteur, LesOngletsPrennentLaHauteurQueLesBarresLaissent)
{
    FenCorrecteur *fenetre = NouvelleFenetre(false);
    fenetre->resize(1000, 800);
    // Lets the layout act on the new size before heights are read.
    QCoreApplication::processEvents();
    auto *favoris = fenetre->findChild<QFrame *>(QStringLiteral("ParentBarreFavoris"));
    ASSERT_NE(favoris, nullptr);
    ASSERT_NE(fenetre->DonneOnglets(), nullptr);
    EXPECT_LE(favoris->height(), 60);
    // Of the 800 pixels set above, at least 600 must go to the tabs, which leaves at most 200 for
    // whatever else is stacked in the window.
    EXPECT_GE(fenetre->DonneOnglets()->height(), 600);
}

// Binds the same pair twice, then checks through Qt that there is a single link and that it is
// live.
TEST_F(BoutonsFenCorrecteur, LierUnBoutonAUneActionDeuxFoisNeChangeRien)
{
    FenCorrecteur *fenetre = NouvelleFenetre(false);
    QAction action(QStringLiteral("Corriger"));
    action.setToolTip(QStringLiteral("Corriger ce cas"));
    QToolButton bouton;
    fenetre->AssocieActionBouton(&bouton, &action);
    fenetre->AssocieActionBouton(&bouton, &action);
    EXPECT_EQ(bouton.defaultAction(), &action);
    // The button's action list must hold the action once. A second entry would show that binding
    // again adds instead of leaving things as they are.
    EXPECT_EQ(bouton.actions().count(&action), 1);
    action.setEnabled(false);
    // The button is never disabled directly. Its state follows from the action being its default
    // action, so this shows the link works and is not a copy made when binding.
    EXPECT_FALSE(bouton.isEnabled());
    action.setEnabled(true);
    EXPECT_TRUE(bouton.isEnabled());
    // A null action or button changes nothing.
    fenetre->AssocieActionBouton(&bouton, nullptr);
    fenetre->AssocieActionBouton(nullptr, &action);
    EXPECT_EQ(bouton.defaultAction(), &action);
}

TEST_F(BoutonsFenCorrecteur, LEntreeDesAlertesDuMenuOptionsBasculeLeReglage)
{
    FenCorrecteur *fenetre = NouvelleFenetre(false);
    QAction *alertes = fenetre->DonneActionAlertes();
    ASSERT_NE(alertes, nullptr);
    EXPECT_TRUE(fenetre->DonneMenuOptions()->actions().contains(alertes));
    bool const avant = fenetre->AlertesAffichees();
    // The label tells what a click will do, not the present state: with alerts shown it reads
    // "Masquer les alertes".
    EXPECT_EQ(alertes->text(), FenCorrecteur::DonneTexteActionAlertes(avant));
    EXPECT_EQ(FenCorrecteur::DonneTexteActionAlertes(true), QStringLiteral("Masquer les alertes"));
    EXPECT_EQ(FenCorrecteur::DonneTexteActionAlertes(false), QStringLiteral("Afficher les alertes"));
    PrefsLingPub &prefs = MoteurCorrecteur::Contexte()->DonnePrefs();
    // Probes whether the setting can be written at all: flip it, read it back, restore it. The
    // restoring comes before the skip, so a skipped test leaves the shared preferences as it found
    // them.
    prefs.MetsReglRapideAlertes(!avant);
    bool const modifiable = prefs.ReglRapideAlertes() != avant;
    prefs.MetsReglRapideAlertes(avant);
    if (!modifiable)
        GTEST_SKIP() << "the staged modules' preferences hold no quick-alerts setting";
    alertes->trigger();
    EXPECT_EQ(fenetre->AlertesAffichees(), !avant);
    EXPECT_EQ(alertes->text(), FenCorrecteur::DonneTexteActionAlertes(!avant));
    // The second trigger checks the way back and also returns the shared engine preferences to
    // their starting value.
    alertes->trigger();
    EXPECT_EQ(fenetre->AlertesAffichees(), avant);
}

// The application settings and the sets' controller for one test; the
// engine's live settings are put back and the sets made are deleted.
class ReglagesDeLApplication {
public:
    // Creates the settings instance only when there is none and remembers having done so. The copy
    // and the list of sets are taken here, so build this object before the test changes a setting
    // or creates a set.
    ReglagesDeLApplication()
    {
        creee = ReglagesQuorvel::Instance() == nullptr;
        if (creee)
            ReglagesQuorvel::CreeInstance(MoteurCorrecteur::Contexte());
        avant = std::make_unique<ReglagesQuorvel>(*ReglagesQuorvel::Instance());
        CtrlJeuxDeReglages::Cree(MoteurCorrecteur::Contexte());
        for (UniChaine const &id : CtrlJeuxDeReglages::Instance()->DonneIdentifiantsJeux())
            presents.push_back(id);
    }
    // Writes the saved copy to a memory buffer and reads it back into the live linguistic
    // settings, then deletes the added sets. The sets' controller is destroyed before the settings
    // instance, and that instance is released only if the constructor created it.
    ~ReglagesDeLApplication()
    {
        PrefsJson sauvegarde(std::make_shared<nbk::TamponMemoire>());
        avant->Serialise(&sauvegarde, kFiltreTous, false);
        if (ReglagesLinguistiques *ling = ReglagesQuorvel::Instance()->DonneReglagesLinguistiques())
            ling->Deserialise(&sauvegarde);
        CtrlJeuxDeReglages *ctrl = CtrlJeuxDeReglages::Instance();
        // A set is deleted only if it was absent at construction and is not reserved, so sets from
        // elsewhere survive the test.
        for (UniChaine const &id : ctrl->DonneIdentifiantsJeux())
            if (std::find(presents.begin(), presents.end(), id) == presents.end() && !ctrl->EstJeuReserve(id))
                ctrl->SupprimeJeu(id, true);
        CtrlJeuxDeReglages::Detruis();
        if (creee)
            ReglagesQuorvel::LibereInstance();
    }
    ReglagesQuorvel &Catalogue() const { return *ReglagesQuorvel::Instance(); }
    // Whether the live settings agree with what the set stores.
    bool JeuCorrespond(UniChaine const &id) const
    {
        // Serialises the live settings to memory and asks the controller whether the set contains
        // them. The filter combines two flags, for unlocked and synchronisable settings, so a
        // difference the filter leaves out does not count.
        PrefsJson courants(std::make_shared<nbk::TamponMemoire>());
        Catalogue().Serialise(&courants, static_cast<eFiltreSerialisation>(kFiltreNonVerrouilles | kFiltreSynchronisables),
                              false);
        return CtrlJeuxDeReglages::Instance()->JeuContientReglages(id, &courants);
    }
    // Flips one value a set stores; false when none of these is stored.
    bool ModifieUneValeurStockee(UniChaine const &id)
    {
        // The live settings must agree with the set on entry. If they already differed, the first
        // flip would be reported as a success whatever it did.
        ReglagesLing *ling = Catalogue().DonneReglagesLing();
        if (ling == nullptr)
            return false;
        std::function<void()> const essais[] = {
            [ling] { ling->MetsReglRapideAlertes(!ling->ReglRapideAlertes()); },
            [ling] { ling->MetsAffichePhonetiqueConj(!ling->AffichePhonetiqueConj()); },
            [ling] { ling->MetsAfficheTraductionsDefs(!ling->AfficheTraductionsDefs()); },
            [ling] { ling->MetsAffichePhonetiqueDefs(!ling->AffichePhonetiqueDefs()); },
        };
        // Flips add up, since a try without effect is not undone. For example, if the set stores
        // the second value but not the first, the first flip goes unnoticed, the second breaks the
        // match, and the function returns true with both values changed. The destructor restores
        // them.
        for (auto const &essai : essais) {
            essai();
            if (!JeuCorrespond(id))
                return true;
        }
        return false;
    }

private:
    // Whether the constructor made the settings instance, and so whether the destructor must
    // release it.
    bool creee = false;
    // Copy of the application settings as they were at construction, the source for the restoring.
    std::unique_ptr<ReglagesQuorvel> avant;
    // Identifiers of the sets that existed at construction, which the destructor must keep.
    std::vector<UniChaine> presents;
};

// Opens the options button's menu as a click on its arrow does and chooses,
// with the keyboard, the entry the function picks in the open menu (none:
// the menu is closed); true when one was chosen.
bool ChoisisDansMenuOptions(FenCorrecteur &fenetre, std::function<QAction *(MenuJeuReglages &)> const &choisis)
{
    bool choisie = false;
    MenuJeuReglages *menu = fenetre.DonneMenuOptions();
    // showMenu() does not return until the menu closes, so the work is queued first and runs in
    // the menu's own event loop. Capturing locals by reference works because this function is
    // still on the stack then.
    QTimer::singleShot(0, menu, [&] {
        QAction *action = menu->isVisible() ? choisis(*menu) : nullptr;
        // A null action, or one that is not directly in this menu, closes the menu, which lets
        // showMenu() return and makes the result false. Callers that only want to read the open
        // menu return nullptr on purpose.
        if (action == nullptr || !menu->actions().contains(action)) {
            menu->close();
            return;
        }
        // Makes the entry active and then sends Return, so the choice passes through the menu's
        // keyboard handling instead of a direct call to trigger().
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        // Records that the key was sent. Whether the choice had its effect is for the caller to
        // check.
        choisie = true;
    });
    // Never left open should the menu not show.
    QTimer guet;
    guet.setSingleShot(true);
    QObject::connect(&guet, &QTimer::timeout, menu, [menu] { menu->close(); });
    // Closes the menu after five seconds if nothing else has, so a test cannot hang in showMenu().
    // The timer is local and dies with the function, so it cannot close a menu opened later.
    guet.start(5000);
    fenetre.DonneBoutonOptions()->showMenu();
    // A style may flash the chosen entry before it fires.
    QTest::qWait(150);
    return choisie;
}

// Takes a saved set through its use: created, made to differ from the live settings, chosen in the
// menu, shown as ticked, then replaced by a level.
TEST_F(BoutonsFenCorrecteur, LeMenuOptionsAppliqueLeJeuDeReglagesChoisi)
{
    // Declared first and so destroyed last: the settings are restored after the recording
    // application declared below is gone.
    ReglagesDeLApplication reglages;
    AppliEnregistreuse appli;
    // A saved set of the present settings; then one of its values changes.
    UniChaine const id =
        CtrlJeuxDeReglages::Instance()->CreeJeuAvecReglages(UniChaine(u"Pour les courriels"), reglages.Catalogue());
    ASSERT_FALSE(id.EstVide());
    ASSERT_TRUE(reglages.JeuCorrespond(id));
    // Moves the live settings away from the set. Without this difference, choosing the set would
    // restore nothing and the later check would prove nothing.
    ASSERT_TRUE(reglages.ModifieUneValeurStockee(id));

    FenCorrecteur *fenetre = NouvelleFenetre(false);
    MenuJeuReglages *menu = fenetre->DonneMenuOptions();
    EXPECT_EQ(menu->objectName(), QStringLiteral("TestUI_MenuReglage"));

    // What the open menu shows: the four levels, the saved set, then the
    // window's own entries; one level at most ticked.
    QStringList textes;
    int cochees = 0;
    // The function reads the entries while the menu is open and returns nullptr to close it, hence
    // ASSERT_FALSE. Separators are recorded as "--" so that the comparison below also fixes the
    // grouping.
    ASSERT_FALSE(ChoisisDansMenuOptions(*fenetre, [&](MenuJeuReglages &m) -> QAction * {
        for (QAction *action : m.actions()) {
            textes << (action->isSeparator() ? QStringLiteral("--") : action->text());
            cochees += action->isChecked() ? 1 : 0;
        }
        return nullptr;
    }));
    EXPECT_EQ(textes, (QStringList{QStringLiteral("Sensibilité maximale"), QStringLiteral("Usage soigné"),
                                   QStringLiteral("Usage informel"), QStringLiteral("Sensibilité minimale"),
                                   QStringLiteral("--"), QStringLiteral("Pour les courriels"), QStringLiteral("--"),
                                   fenetre->DonneActionAlertes()->text(), QStringLiteral("Réglages…"),
                                   QStringLiteral("--"), QStringLiteral("Données personnalisées…")}));
    // No tick is allowed too, as the values just changed may match none of the levels.
    EXPECT_LE(cochees, 1);

    // The saved set: its values come back, it becomes the inherited set and
    // the correctors are told.
    appli.ViderJournal();
    ASSERT_TRUE(ChoisisDansMenuOptions(*fenetre, [](MenuJeuReglages &m) -> QAction * {
        // value(0) gives a null pointer for an empty list, so a set missing from the menu fails
        // the assertion instead of reading past the end.
        return m.DonneActionsJeuxPersonnels().value(0);
    }));
    // Proves the stored values came back, since ModifieUneValeurStockee had broken this match.
    EXPECT_TRUE(reglages.JeuCorrespond(id));
    EXPECT_EQ(QString(CtrlJeuxDeReglages::Instance()->DonneNomJeuParent()), QString(id));
    EXPECT_TRUE(appli.Journal().contains(QStringLiteral("NotifieCorrecteursChangementReglages 0xa")))
        << appli.Journal().join(QLatin1Char('\n')).toStdString();

    // Shown again, the menu ticks the saved set in use and no level.
    QString coche;
    ASSERT_FALSE(ChoisisDansMenuOptions(*fenetre, [&](MenuJeuReglages &m) -> QAction * {
        coche = m.DonneActionJeuPersonnelCochee() != nullptr ? m.DonneActionJeuPersonnelCochee()->text() : QString();
        // The non-fatal form is needed here, because a fatal assertion cannot be used in a lambda
        // that returns a value.
        EXPECT_EQ(m.DonneActionPredefinieCochee(), nullptr);
        return nullptr;
    }));
    EXPECT_EQ(coche, QStringLiteral("Pour les courriels"));

    // A level: no set is inherited any more, the correctors are told.
    appli.ViderJournal();
    ASSERT_TRUE(ChoisisDansMenuOptions(*fenetre, [](MenuJeuReglages &m) {
        // Finds the level by object name, which does not depend on the label's wording.
        return m.findChild<QAction *>(QStringLiteral("TestUI_MenuOptionSensibiliteMaximale"));
    }));
    // An empty name means no set is inherited. It held the saved set's identifier after the
    // previous choice.
    EXPECT_TRUE(CtrlJeuxDeReglages::Instance()->DonneNomJeuParent().EstVide());
    EXPECT_TRUE(appli.Journal().contains(QStringLiteral("NotifieCorrecteursChangementReglages 0xa")));
    // The window's own entries report nothing to the sets: "Données
    // personnalisées…" leaves the inherited set alone.
}

// The recording application that, as the real one, also hands a settings
// change to the open correctors.
class AppliQuiNotifie : public AppliEnregistreuse {
public:
    // Records the call first, then runs Appli's own version. Both calls name their class, which
    // bypasses virtual dispatch, so this override does not call itself. Without the second call a
    // test that needs the open text corrected again would see a journal entry and no change.
    void NotifieCorrecteursChangementReglages(unsigned int drapeaux) override
    {
        AppliEnregistreuse::NotifieCorrecteursChangementReglages(drapeaux);
        Appli::NotifieCorrecteursChangementReglages(drapeaux);
    }
};

// The texts of the detections list's rows, in order.
QStringList DetectionsListees(ZoneCorrection &zone)
{
    // Returns an empty list when there is no list or no model, so an expected empty result does
    // not by itself prove that a list was there.
    QStringList textes;
    DTreeViewRapide *liste = zone.DonneVueDetections();
    if (liste == nullptr || liste->model() == nullptr)
        return textes;
    // The walk below follows displayed rows, so groups must be open for their cases to be counted.
    liste->expandAll();
    for (QModelIndex i = liste->model()->index(0, 0); i.isValid(); i = liste->indexBelow(i)) {
        ElementLDD *e = zone.DonneModeleDetections()->DonneElement(i);
        // Section titles and rows without content are left out. A group's own row is kept beside
        // those of its cases, so two identical hyphens give three "-".
        if (e != nullptr && e->EstContenu() && !e->EstTitreDeSection())
            textes << QString(e->DonneTexteSimple());
    }
    return textes;
}

// Same wait as AttendsQue, with a default limit of 30 seconds for conditions that depend on the
// engine's work.
bool AttendsLaCondition(std::function<bool()> const &condition, int millisecondes = 30000)
{
    return essais_fenetre::AttendsQue(condition, millisecondes);
}

// End to end on the staged modules: a level chosen in the Options menu of a
// corrector window changes what the detections list of the text corrected
// next shows, and the menu, shown again, ticks that level and no other.
TEST_F(BoutonsFenCorrecteur, UnNiveauChoisiChangeLesDetectionsEtSeCoche)
{
    ReglagesDeLApplication reglages;
    AppliQuiNotifie appli;
    // The text in a tab of its own, corrected under the typography prism,
    // which lists what the levels tell apart: hyphens for dashes, three full
    // stops and a straight apostrophe.
    auto const corrige = [this](CtrlCorrecteur *&ctrl) -> ZoneCorrection * {
        auto interne = std::make_unique<soutien_quorvel::AgentTexteurEssai>(std::vector<std::u16string>{
            u"Paris - la ville lumi\u00E8re - attire les visiteurs. Il attendit... puis partit vers l'h\u00F4tel."});
        // The agent is stored in the fixture so that it outlives this lambda: the correction goes
        // on using it in later steps.
        agents.push_back(std::make_unique<AgentTexteur>(std::move(interne)));
        ctrl = GestionnaireDeCorrecteurs::Instance()->OuvreCorrection(agents.back().get(), false);
        FenCorrecteur *fenetre = ctrl != nullptr ? FenetreDe(ctrl) : nullptr;
        // Each failure on the way returns nullptr, so the caller needs a single assertion to stop
        // the test.
        if (fenetre == nullptr)
            return nullptr;
        fenetre->resize(1100, 750);
        fenetre->show();
        if (!QTest::qWaitForWindowExposed(fenetre) || !soutien_quorvel::AttendsFinAffichage(*ctrl))
            return nullptr;
        ctrl->ChoisisPrisme(false, Prisme::FiltreCorrTypo(), false, false, false);
        // Waits for the prism to become current before waiting for the display. In the other
        // order, the display of the previous prism could pass for the new one.
        if (!AttendsLaCondition([&] { return ctrl->prismeCourant == Prisme::FiltreCorrTypo(); }) ||
            !soutien_quorvel::AttendsFinAffichage(*ctrl))
            return nullptr;
        return fenetre->DonneZoneCourante();
    };
    CtrlCorrecteur *premier = nullptr;
    ZoneCorrection *zone = corrige(premier);
    ASSERT_NE(zone, nullptr);
    FenCorrecteur *fenetre = FenetreDe(premier);
    QString const tiret = QStringLiteral("-");
    // What the starting settings list: no row for the hyphens yet. This comparison is not sorted,
    // so it also fixes the order of the rows.
    QStringList const conseillees = {QStringLiteral("..."), QStringLiteral("l'hôtel")};
    EXPECT_EQ(DetectionsListees(*zone), conseillees);

    struct Etape {
        char const *nom;
        int niveau;
        QStringList detections;
    };
    // The two hyphens are identical cases: one row for both, and a row for each.
    QStringList const tirets = {tiret, tiret, tiret, QStringLiteral("..."), QStringLiteral("l'hôtel")};
    // The expected lists alternate between empty and full, so the list must change at each step. A
    // choice that had no effect would leave the previous result in place and fail.
    Etape const etapes[] = {
        {"minimal sensitivity", ReglagesLing::kSensibiliteMinimale, {}},
        {"maximal sensitivity", ReglagesLing::kSensibiliteMaximale, tirets},
        {"informal usage", ReglagesLing::kUsageInformel, {}},
        {"careful usage", ReglagesLing::kUsageSoigne, tirets},
    };
    // The loop takes each step by reference because the first one is recognised below by its
    // address; a copy would never match.
    for (Etape const &e : etapes) {
        SCOPED_TRACE(e.nom);
        appli.ViderJournal();
        ASSERT_TRUE(ChoisisDansMenuOptions(*fenetre, [&](MenuJeuReglages &m) -> QAction * {
            // The level is found by the number stored in the action's data, so the labels can
            // change without breaking the test.
            for (QAction *action : m.DonneActionsPredefinies())
                if (action->data().toInt() == e.niveau)
                    return action;
            return nullptr;
        }));
        // The result is a bit mask in which the chosen level must be the sole bit set: a level
        // numbered 3 must give 8. Equality rejects a second level selected beside it.
        EXPECT_EQ(reglages.Catalogue().TrouveItemsSelectionnes(), uint16_t(1u << e.niveau));
        EXPECT_TRUE(appli.Journal().contains(QStringLiteral("NotifieCorrecteursChangementReglages 0xa")));
        // Both sides are sorted before comparing, so row order does not matter here. Repeats still
        // do: three "-" rows must be found as three.
        QStringList attendues = e.detections;
        std::sort(attendues.begin(), attendues.end());

        // The open text, in front at the first step, is corrected again under
        // the new level (later steps open tabs in front of it).
        if (&e == &etapes[0]) {
            // The display must have ended before the rows are read, otherwise the list of the
            // previous level could be compared.
            ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*premier));
            QStringList ouvertes = DetectionsListees(*zone);
            std::sort(ouvertes.begin(), ouvertes.end());
            EXPECT_EQ(ouvertes, attendues) << ouvertes.join(QLatin1Char('|')).toStdString();
        }

        CtrlCorrecteur *ctrl = nullptr;
        // Opens a fresh copy of the same text, so this list is made entirely under the new level.
        ZoneCorrection *suivante = corrige(ctrl);
        ASSERT_NE(suivante, nullptr);
        QStringList vues = DetectionsListees(*suivante);
        std::sort(vues.begin(), vues.end());
        EXPECT_EQ(vues, attendues) << vues.join(QLatin1Char('|')).toStdString();

        int coche = 0;
        // Starts at -1 so that a function that never ran is told apart from a menu with no tick,
        // which would give 0.
        int cochees = -1;
        ASSERT_FALSE(ChoisisDansMenuOptions(*fenetre, [&](MenuJeuReglages &m) -> QAction * {
            QAction *a = m.DonneActionPredefinieCochee();
            // The value 0 stands for no ticked level, which keeps the lambda from following a null
            // pointer.
            coche = a != nullptr ? a->data().toInt() : 0;
            cochees = 0;
            for (QAction *action : m.DonneActionsPredefinies())
                cochees += action->isChecked() ? 1 : 0;
            return nullptr;
        }));
        EXPECT_EQ(coche, e.niveau);
        EXPECT_EQ(cochees, 1);
    }

    // The first tab, behind the others while the levels changed, takes the
    // last one when it is shown again.
    DTabWidget *onglets = fenetre->DonneOnglets();
    int index = -1;
    // Looks for the tab that holds the first text. The tab's widget may be the zone itself or a
    // container around it, so both are accepted. If neither is found the index stays at -1 and the
    // next assertion stops the test.
    for (int i = 0; i < onglets->DonneTotalOnglet(); ++i)
        if (onglets->DonneWidget(i) == zone || onglets->DonneWidget(i)->isAncestorOf(zone))
            index = i;
    ASSERT_GE(index, 0);
    onglets->MetsIndexCourant(index);
    // The change kept for this tab must have been taken up before the display is awaited.
    // Otherwise the old display, already finished, would satisfy the next wait at once.
    ASSERT_TRUE(AttendsLaCondition([&] { return !premier->changementEnAttente; }));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*premier));
    QStringList ouvertes = DetectionsListees(*zone);
    std::sort(ouvertes.begin(), ouvertes.end());
    // The last step of the table is careful usage, whose list is the full one with the hyphens.
    // The tab was last checked under minimal sensitivity, with an empty list, so a missed update
    // shows.
    QStringList attendues = tirets;
    std::sort(attendues.begin(), attendues.end());
    EXPECT_EQ(ouvertes, attendues) << ouvertes.join(QLatin1Char('|')).toStdString();
}

// Calls the window's handler directly, with menu states that a real click would hardly produce,
// and checks that the settings stay equal to a copy.
TEST_F(BoutonsFenCorrecteur, UnJeuDisparuOuUnChoixSansCocheNeChangeRien)
{
    ReglagesDeLApplication reglages;
    UniChaine const id =
        CtrlJeuxDeReglages::Instance()->CreeJeuAvecReglages(UniChaine(u"Éphémère"), reglages.Catalogue());
    ASSERT_FALSE(id.EstVide());
    ASSERT_TRUE(reglages.ModifieUneValeurStockee(id));
    // Copied after the change of value, so the live settings differ from the set. Were the
    // vanished set applied after all, the comparison would notice.
    ReglagesQuorvel const avant(reglages.Catalogue());
    FenCorrecteur *fenetre = NouvelleFenetre(false);
    MenuJeuReglages *menu = fenetre->DonneMenuOptions();
    // Fills the menu without opening it, so that the set can be deleted while its entry is still
    // there.
    fenetre->ActualiseMenuReglages();
    // Exactly one personal set is expected, so the test needs a starting state without others.
    ASSERT_EQ(menu->DonneActionsJeuxPersonnels().size(), 1);
    menu->DonneActionsJeuxPersonnels().front()->setChecked(true);
    // The set goes away between the menu's filling and the choice.
    ASSERT_TRUE(CtrlJeuxDeReglages::Instance()->SupprimeJeu(id, true));
    // The ticked entry now refers to a set that no longer exists. The handler must cope with that
    // without touching the settings.
    fenetre->PriseMenuReglages(MenuJeuReglages::ActionJeuPersonnel);
    EXPECT_TRUE(reglages.Catalogue().Egal(avant));
    // A level chosen with nothing ticked, and the values this window never
    // sends.
    for (QAction *action : menu->DonneActionsPredefinies())
        action->setChecked(false);
    // The value 99, forced by the cast, checks that an unknown action is ignored like the others.
    for (auto action : {MenuJeuReglages::ActionJeuPredefini, MenuJeuReglages::ActionJeuLocal,
                        MenuJeuReglages::ActionSupprimer, static_cast<MenuJeuReglages::eActions>(99)})
        fenetre->PriseMenuReglages(action);
    EXPECT_TRUE(reglages.Catalogue().Egal(avant));
}

TEST_F(BoutonsFenCorrecteur, LeBoutonDeLaListeCacheOuMontreLesListesDeTousLesOnglets)
{
    FenCorrecteur *fenetre = NouvelleFenetre(false);
    ZoneCorrection *autre = fenetre->DonneZoneCourante();
    ASSERT_NE(autre, nullptr);
    ZoneCorrection *courante = fenetre->AjouteZone();
    ASSERT_NE(courante, nullptr);
    ASSERT_NE(courante->DonnePanneauDetections(), nullptr);
    ASSERT_NE(autre->DonnePanneauDetections(), nullptr);
    // Sets a known starting state, so that the first click hides the lists and the second shows
    // them whatever the saved preference was.
    fenetre->MontreListeDetections(true);
    fenetre->DonneBoutonListeDetections()->click();
    // isVisibleTo() tells whether the pane would show if its zone did. isVisible() would be false
    // for the tab behind even with its list shown, and could not tell the two states apart.
    EXPECT_FALSE(courante->DonnePanneauDetections()->isVisibleTo(courante));
    EXPECT_FALSE(autre->DonnePanneauDetections()->isVisibleTo(autre));
    fenetre->DonneBoutonListeDetections()->click();
    EXPECT_TRUE(courante->DonnePanneauDetections()->isVisibleTo(courante));
    EXPECT_TRUE(autre->DonnePanneauDetections()->isVisibleTo(autre));
}

TEST_F(BoutonsFenCorrecteur, UnDossierOuvreUneFenetreAUnSeulOngletSansBarreNiRetour)
{
    QTemporaryDir dossier;
    CtrlCorrecteur *ctrl = OuvreDossier(dossier);
    ASSERT_NE(ctrl, nullptr);
    FenCorrecteur *fenetre = FenetreDe(ctrl);
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(fenetre->EstMultiDocument());
    // The summary and the title are read once the display has ended, so that their text is
    // settled.
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_EQ(fenetre->DonneOnglets()->DonneTotalOnglet(), 1);
    // Visibility is asked relative to the tab widget, so the answer concerns the bar itself and
    // not the state of the window around it.
    EXPECT_FALSE(fenetre->DonneOnglets()->PreteBarre()->isVisibleTo(fenetre->DonneOnglets()));
    EXPECT_FALSE(fenetre->DonneBoutonRetourTexteur()->isVisibleTo(fenetre));
    EXPECT_FALSE(fenetre->DonneBoutonCopierEtFermer()->isVisibleTo(fenetre));
    QLabel *resume = fenetre->DonneEtiquetteResume();
    EXPECT_TRUE(resume->isVisibleTo(fenetre));
    // The temporary folder's name changes from run to run, so the expected text is built from it:
    // a folder named "abc" gives "abc/ (2 documents)".
    EXPECT_EQ(resume->text().toStdString(),
              (QDir(dossier.path()).dirName() + QStringLiteral("/ (2 documents)")).toStdString());
    EXPECT_EQ(resume->font().pointSize(), 9);
    EXPECT_EQ(resume->font().weight(), QFont::Weight(400));
    QLabel *titre = fenetre->DonneEtiquetteMultiDocument();
    EXPECT_TRUE(titre->isVisibleTo(fenetre));
    EXPECT_EQ(titre->font().pointSize(), 9);
    // The two labels share their size and differ in weight: 400 is normal for the summary and 700
    // bold for the title.
    EXPECT_EQ(titre->font().weight(), QFont::Weight(700));

    // A correction asked for another text never becomes a tab of it.
    agents.push_back(std::make_unique<AgentTexteur>(
        std::make_unique<soutien_quorvel::AgentTexteurEssai>(std::vector<std::u16string>{u"Un texte."})));
    CtrlCorrecteur *autre = GestionnaireDeCorrecteurs::Instance()->OuvreCorrection(agents.back().get(), false);
    ASSERT_NE(autre, nullptr);
    // The new text must get another window. The tab count is checked again as well, since the
    // folder's window must stay as it was.
    EXPECT_NE(FenetreDe(autre), fenetre);
    EXPECT_EQ(fenetre->DonneOnglets()->DonneTotalOnglet(), 1);
}

TEST_F(BoutonsFenCorrecteur, UnSecondDossierRemplaceLePremier)
{
    QTemporaryDir premier;
    CtrlCorrecteur *ctrl = OuvreDossier(premier);
    ASSERT_NE(ctrl, nullptr);
    // A QPointer turns null when its window is destroyed, which is what the test has to observe. A
    // plain pointer would keep its old value.
    QPointer<FenCorrecteur> fenetre(FenetreDe(ctrl));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    QTemporaryDir second;
    CtrlCorrecteur *nouveau = OuvreDossier(second);
    // Lets pending deletions take place before the pointer is examined; a window merely scheduled
    // for deletion would still be there.
    essais_fenetre::VideSuppressions();
    ASSERT_NE(nouveau, nullptr);
    EXPECT_TRUE(fenetre.isNull());
    EXPECT_FALSE(GestionnaireDeCorrecteurs::Instance()->ContientCtrlCorrecteur(ctrl));
    EXPECT_TRUE(FenetreDe(nouveau)->EstMultiDocument());
}

TEST_F(BoutonsFenCorrecteur, LesActionsDuMenuEncodage)
{
    struct Cas {
        int action;
        int encodage;
    };
    // The action numbers do not follow the order of the encodings: 1057 gives 5 while 1061 gives
    // 2, so the mapping cannot be a plain subtraction. 1054 and 1064 lie just outside the range
    // 1055 to 1063 and must give -1, as must 0.
    Cas const cas[] = {{1055, 0}, {1056, 1}, {1061, 2}, {1062, 3}, {1063, 4}, {1057, 5},
                       {1058, 6}, {1059, 7}, {1060, 8}, {1054, -1}, {1064, -1}, {0, -1}};
    for (Cas const &c : cas)
        EXPECT_EQ(FenCorrecteur::EncodagePourAction(c.action), c.encodage) << c.action;

    // Builds a minimal File menu with two entries. They are then associated with the bar, so that
    // action 408 can be looked up by number below.
    auto construisBarre = [](DMenuBar &barre) {
        DMenu *fichier = barre.AjouteMenu(1, QStringLiteral("&Fichier"));
        fichier->AjouteAction(ElementDeMenu(407, QStringLiteral("&Imprimer..."), QString(), QKeySequence()));
        fichier->AjouteAction(ElementDeMenu(408, QStringLiteral("&Quitter"), QString(), QKeySequence()));
        barre.AssocierActionsDuMenu(fichier);
    };
    // An ordinary window has no "Encodage" menu.
    FenCorrecteur *ordinaire = NouvelleFenetre(false);
    DMenuBar barreOrdinaire;
    construisBarre(barreOrdinaire);
    ordinaire->CreeMenuEncodage(&barreOrdinaire);
    EXPECT_FALSE(barreOrdinaire.PossedeMenu(21));
    // There is no expectation on this call: an ordinary window has to go through it without
    // failing.
    ordinaire->MetsEncodageDocumentCourant(8);

    FenCorrecteur *dossier = NouvelleFenetre(true);
    DMenuBar barre;
    construisBarre(barre);
    dossier->CreeMenuEncodage(&barre);
    ASSERT_TRUE(barre.PossedeMenu(21));
    DMenu *encodage = barre.DonneMenu(21);
    QStringList textes;
    for (QAction *a : encodage->actions())
        if (!a->isSeparator())
            textes << a->text();
    // Nine labels in a fixed order, as many as the encodings 0 to 8 in the table above.
    EXPECT_EQ(textes, (QStringList{"UTF-8", "UTF-8 BOM", "Windows (1252)", "Macintosh", "Latin 1 (8859-1)", "UTF-16",
                                   "UTF-16 BOM", "UTF-16BE", "UTF-16BE BOM"}));
    // Before "Quitter", after a separator.
    QList<QAction *> const fichier = barre.DonneMenu(1)->actions();
    int const quitter = fichier.indexOf(barre.DonneAction(408));
    // Covers two things before the positions are used: indexOf() gives -1 when the entry is
    // missing, and at(quitter - 2) needs an index of at least 2. With print, the submenu, a
    // separator and quit, the index is 3.
    ASSERT_GE(quitter, 2);
    EXPECT_TRUE(fichier.at(quitter - 1)->isSeparator());
    // A submenu appears in its parent as its menuAction(), so that is the entry to compare.
    EXPECT_EQ(fichier.at(quitter - 2), encodage->menuAction());
    // One exclusive group; the entries reach the bar's dispatch.
    QAction *bomBE = barre.DonneAction(1060);
    QAction *utf8 = barre.DonneAction(1055);
    ASSERT_NE(bomBE, nullptr);
    ASSERT_NE(utf8, nullptr);
    EXPECT_TRUE(bomBE->isCheckable());
    utf8->setChecked(true);
    // Checking the second entry must uncheck the first, which an exclusive group does by itself.
    bomBE->setChecked(true);
    EXPECT_FALSE(utf8->isChecked());
    int recu = -1;
    QObject::connect(&barre, &DMenuBar::SignalAction, [&recu](int id) { recu = id; });
    bomBE->trigger();
    // The slot runs during trigger(), so the number is here already. It shows that the new entries
    // emit the bar's signal like those added at the start.
    EXPECT_EQ(recu, 1060);
    // Built once.
    dossier->CreeMenuEncodage(&barre);
    // A second call on the same bar must leave one "Encodage" entry in the File menu, not two.
    EXPECT_EQ(barre.DonneMenu(1)->actions().count(encodage->menuAction()), 1);
}

TEST_F(BoutonsFenCorrecteur, ChangerLEncodageDUnDocumentModifieDemandeDAbord)
{
    QTemporaryDir dossier;
    CtrlCorrecteur *ctrl = OuvreDossier(dossier);
    ASSERT_NE(ctrl, nullptr);
    FenCorrecteur *fenetre = FenetreDe(ctrl);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    // The controller holds its agent under a base type. The folder's agent is needed to reach the
    // document now displayed and its modified state.
    auto *multi = dynamic_cast<TexteurMultiDocument *>(ctrl->texteur);
    ASSERT_NE(multi, nullptr);
    DTexteDocument *document = multi->DonneDocument(ctrl->documentCourant);
    ASSERT_NE(document, nullptr);
    int questions = 0;
    // The hook below reads this variable by reference each time an alert comes up, so changing it
    // later changes the next answer.
    DDialogue::eBoutons reponse = DDialogue::kBoutonAnnuler;
    // Answers alerts while it is in scope and counts them. No dialog then waits for a user, and
    // the count shows whether a question was asked.
    CrochetAlertes crochet([&](AlerteInterceptee const &) {
        ++questions;
        return CrochetAlertes::Reponse{reponse, false};
    });
    // Unchanged: read again at once.
    fenetre->MetsEncodageDocumentCourant(4);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(static_cast<int>(document->DonneEncodage()), 4);
    // The text was read again in the new encoding, so the display must finish before the document
    // is marked as modified.
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    // Changed and cancelled: nothing read, the encoding stays.
    document->setModified(true);
    // Confirms that the agent sees the flag just set on the document. If it did not, the question
    // expected next would never be asked.
    ASSERT_TRUE(multi->DocumentEstModifie(ctrl->documentCourant));
    fenetre->MetsEncodageDocumentCourant(0);
    EXPECT_EQ(questions, 1);
    // Still 4 and not the 0 just asked for: cancelling must leave the encoding alone as well as
    // the text.
    EXPECT_EQ(static_cast<int>(document->DonneEncodage()), 4);
    // Changed and the changes dropped: read in the new encoding.
    reponse = DDialogue::kBoutonMaison2;
    fenetre->MetsEncodageDocumentCourant(0);
    // The cancelled attempt left the document modified, so the same request asks again and the
    // count goes from 1 to 2.
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(static_cast<int>(document->DonneEncodage()), 0);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    // Values outside the menu do nothing.
    fenetre->MetsEncodageDocumentCourant(9);
    // The encodings of the menu run from 0 to 8, so 9 and -1 are the nearest values on either
    // side.
    fenetre->MetsEncodageDocumentCourant(-1);
    EXPECT_EQ(questions, 2);
}

} // namespace
