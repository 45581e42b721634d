// Menus built from descriptions, the bar's identifier tables, the recent-items
// submenus filled from the per-user hive, and the standard menus with their
// shortcuts pressed on a shown window.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include "SoutienAppgui.h"

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libappgui/gui/DMenu.h"
#include "libappgui/gui/DMenuBar.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libcorekit/strings/UniChemin.h"

namespace {

// Picks the expected column of the bilingual checks below: English gives the English texts, and
// whatever other language the application runs in is compared with the French ones.
bool MenusEnAnglais()
{
    return Traductions::DonneLocalePourApplicationCourante().Langue() == eLangue::Anglais;
}

// A description that the caller owns, freed with it.
struct DescriptionPossedee {
    // The key and title come first as a pair, then the entries, where a null pointer stands for a
    // separator.
    DescriptionDeMenu description;
    // Takes ownership of the raw pointers in the list, so callers pass entries fresh from Entree
    // and must not free them.
    DescriptionPossedee(int cle, QString const &titre, QList<ElementDeMenu *> elements)
        : description{{cle, titre}, std::move(elements)}
    {
    }
    // Null separators in the list need no test here, since deleting a null pointer does nothing.
    ~DescriptionPossedee() { qDeleteAll(description.second); }
    // A copy would hold the same raw pointers and free them a second time, hence no copying.
    DescriptionPossedee(DescriptionPossedee const &) = delete;
    DescriptionPossedee &operator=(DescriptionPossedee const &) = delete;
};

// Allocates an entry that the caller must free, either through DescriptionPossedee or a
// unique_ptr. The parameters are ordered by how often the tests set them, so the help text comes
// last here but third in the constructor of ElementDeMenu.
ElementDeMenu *Entree(int id, QString const &texte, QKeySequence const &seq = QKeySequence(), bool affichageSeul = false,
                      QString const &aide = QString())
{
    return new ElementDeMenu(id, texte, aide, seq, QIcon(), Qt::WindowShortcut, affichageSeul);
}

// The action visible in the menu whose text is given.
QAction *ActionDeTexte(QMenu const *menu, QString const &texte)
{
    // Compares the whole text and stops at the first match, so an ampersand or a shortcut appended
    // after a tab has to be part of the text searched. It finds an action that the identifier
    // tables no longer list.
    for (QAction *a : menu->actions())
        if (a->text() == texte)
            return a;
    // The test below dereferences the result directly, so the text passed must match an entry
    // exactly.
    return nullptr;
}

} // namespace

TEST(MenusAppgui, LesMenusSontConstruitsDesDescriptions)
{
    // Declared before the bar so that it is destroyed after it: a child widget living on the stack
    // has to go before its parent does, or the parent would try to delete it.
    QWidget fenetre;
    // One entry per case: 404 has a bound shortcut and a help text, null is a separator, 7 shows
    // its shortcut without binding it, 8 has help but an empty sequence, and 408 has only a text.
    DescriptionPossedee fichier(1, QStringLiteral("&Fichier"),
                                {Entree(404, QStringLiteral("&Nouveau"), QKeySequence(Qt::CTRL | Qt::Key_N), false,
                                        QStringLiteral("Nouveau document")),
                                 nullptr,
                                 Entree(7, QStringLiteral("Chercher"), QKeySequence(Qt::CTRL | Qt::Key_F), true),
                                 Entree(8, QStringLiteral("Vide"), QKeySequence(), false, QStringLiteral("Aide seule")),
                                 Entree(408, QStringLiteral("&Quitter"))});
    // Two ways to get an untitled menu: key 0 discards the title it is given, while key 5 simply
    // has an empty one.
    DescriptionPossedee sansTitre(0, QStringLiteral("ignoré"), {Entree(0, QStringLiteral("Dico"))});
    DescriptionPossedee titreVide(5, QString(), {Entree(50, QStringLiteral("Cinquante"))});
    // The null description at the end adds no menu, which the count of 3 further down confirms.
    DMenuBar barre(&fenetre, {&fichier.description, &sansTitre.description, &titreVide.description, nullptr});

    DMenu *menu = barre.DonneMenu(1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("&Fichier"));
    // The object name carries the menu's name without its mnemonic ampersand. UI automation can
    // rely on these names, so a change to them shows up here.
    EXPECT_EQ(menu->menuAction()->objectName(), QStringLiteral("TestUI_MenuOuvrageBoutonActionFichier"));
    EXPECT_TRUE(menu->menuAction()->isVisible());
    QList<QAction *> const actions = menu->actions();
    // Must stop the test on failure, because the checks that follow index into this list.
    ASSERT_EQ(actions.size(), 5);
    EXPECT_TRUE(actions[1]->isSeparator());
    // Shortcut bound and shown in the tooltip.
    QAction *nouveau = barre.DonneAction(404);
    // The bar's table and the menu's own list hold the same QAction, not two equal ones.
    EXPECT_EQ(nouveau, actions[0]);
    EXPECT_EQ(nouveau->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    // The expected shortcut text is computed rather than written out, because the native spelling
    // of a sequence differs between platforms.
    EXPECT_EQ(nouveau->toolTip(), QStringLiteral("Nouveau document (%1)")
                                      .arg(QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText)));
    EXPECT_EQ(nouveau->objectName(), QStringLiteral("TestUI_MenuFichierActionNouveau"));
    EXPECT_EQ(nouveau->shortcutContext(), Qt::WindowShortcut);
    // Display-only: after a tab, not bound.
    QAction *chercher = barre.DonneAction(7);
    EXPECT_TRUE(chercher->shortcuts().isEmpty());
    // Qt draws whatever follows a tab in a menu text in the shortcut column, so the user sees the
    // keys although pressing them does not reach this action.
    EXPECT_EQ(chercher->text(),
              QStringLiteral("Chercher\t") + QKeySequence(Qt::CTRL | Qt::Key_F).toString(QKeySequence::NativeText));
    // Entry 7 gets no object name, unlike 404 and 408, so not every action can be looked up by
    // name.
    EXPECT_TRUE(chercher->objectName().isEmpty());
    // An empty sequence: no shortcut, none in the tooltip.
    QAction *vide = barre.DonneAction(8);
    EXPECT_TRUE(vide->shortcuts().isEmpty());
    EXPECT_EQ(vide->toolTip(), QStringLiteral("Aide seule"));
    EXPECT_EQ(barre.DonneAction(408)->objectName(), QStringLiteral("TestUI_MenuFichierActionQuitter"));
    // Since the menu is the parent, the actions are freed with it and the test deletes none of
    // them.
    EXPECT_EQ(nouveau->parent(), menu);

    // Untitled menus: hidden entries, actions still found.
    for (int cle : {0, 5}) {
        SCOPED_TRACE(cle);
        // Checked first because the two lines below dereference the menu.
        ASSERT_NE(barre.DonneMenu(cle), nullptr);
        EXPECT_TRUE(barre.DonneMenu(cle)->title().isEmpty());
        // Hiding the menu action keeps the untitled menu out of the visible bar while its actions
        // stay reachable by number.
        EXPECT_FALSE(barre.DonneMenu(cle)->menuAction()->isVisible());
    }
    // 0 is a valid action identifier, so a missing action shows as a null pointer and not as
    // number 0.
    ASSERT_NE(barre.DonneAction(0), nullptr);
    // The text of this entry is "Dico" but the name ends in "Dictionnaire", so the object name
    // does not derive from the text.
    EXPECT_EQ(barre.DonneAction(0)->objectName(), QStringLiteral("TestUI_MenuOuvrageActionDictionnaire"));
    EXPECT_NE(barre.DonneAction(50), nullptr);
    // Keys 0, 1 and 5: untitled menus count as well.
    EXPECT_EQ(barre.DonneMenus().size(), 3);
    EXPECT_FALSE(barre.PossedeMenu(2));

    // Tooltips and null entries.
    EXPECT_EQ(DMenu::DonneToolTip(QStringLiteral("T"), {}), QStringLiteral("T"));
    // A list that opens with an empty sequence adds nothing to the tooltip, even though F2 comes
    // after it.
    EXPECT_EQ(DMenu::DonneToolTip(QStringLiteral("T"), {QKeySequence(), QKeySequence(Qt::Key_F2)}), QStringLiteral("T"));
    EXPECT_EQ(DMenu::DonneAction(nullptr), nullptr);
    EXPECT_EQ(menu->PreteAction(nullptr), nullptr);
    ElementDeMenu const connu(404, QString(), QString(), QKeySequence());
    // The lookup goes by number alone: this entry has no text and no shortcut, yet 404 leads back
    // to the action already in the menu instead of a new one.
    EXPECT_EQ(menu->PreteAction(&connu), nouveau);
    // Data attached to an entry.
    ElementDeMenu avecDonnees(9, QStringLiteral("D"), QString(), QKeySequence());
    avecDonnees.donnees = QStringLiteral("charge");
    // The static DonneAction builds an action without a parent, so the caller has to free it;
    // hence the unique_ptr.
    std::unique_ptr<QAction> const a(DMenu::DonneAction(&avecDonnees));
    EXPECT_EQ(a->data().toString(), QStringLiteral("charge"));
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(MenusAppgui, UneDescriptionAvecNumerosEnDoubleOuNegatifs)
{
    // Key -4 is treated like key 0, so "Titre" is dropped. Number 3 appears twice, and the two
    // nulls in a row give two separators.
    DescriptionPossedee d(-4, QStringLiteral("Titre"),
                          {Entree(-1, QStringLiteral("Moins un")), Entree(3, QStringLiteral("Premier")),
                           Entree(3, QStringLiteral("Second")), nullptr, nullptr});
    DMenu menu(nullptr, &d.description);
    EXPECT_TRUE(menu.title().isEmpty());
    // Three entries plus two separators: a repeated number does not remove the earlier action from
    // the menu, only from the tables.
    EXPECT_EQ(menu.actions().size(), 5);
    // The later entry of a number wins in both tables; nothing stale remains.
    EXPECT_EQ(menu.DonneActions().value(3)->text(), QStringLiteral("Second"));
    // Left are -1 for "Moins un" and 3 for "Second"; "Premier" has lost its number in the table
    // that goes from action to identifier.
    EXPECT_EQ(menu.DonneIdentifiants().size(), 2);
    QSignalSpy spy(&menu, &DMenu::SignalAction);
    // A negative identifier is stored and reported unchanged, so -1 cannot serve as a marker for
    // "no action" in the signal.
    menu.DonneActions().value(-1)->trigger();
    ActionDeTexte(&menu, QStringLiteral("Premier"))->trigger();
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[0][0].toInt(), -1);
    // "Premier" is still visible and can be triggered, but having no number left it reports 0.
    EXPECT_EQ(spy[1][0].toInt(), 0);
}

TEST(MenusAppgui, LesTablesDeLaBarreRestentCoherentes)
{
    QWidget fenetre;
    // Built without descriptions, so the tables start empty and the test controls every number
    // entered below.
    DMenuBar barre(&fenetre);
    DMenu *fichier = barre.AjouteMenu(1, QStringLiteral("&Fichier"));
    barre.AjouteMenu(101, QStringLiteral("&Aide"));
    EXPECT_EQ(barre.DonneMenu(101)->menuAction()->objectName(), QStringLiteral("TestUI_MenuOuvrageBoutonActionAide"));
    EXPECT_EQ(fichier->parent(), &barre);
    // With no action registered yet, the number asked for is itself free and comes back as is.
    EXPECT_EQ(barre.DonneNouvelleClePourAction(3191), 3191);

    // The entry is a temporary that dies at the end of this statement; the action made from it
    // lives on in the menu.
    QAction *a1100 = barre.AjouteActionAuMenu(1, ElementDeMenu(1100, QStringLiteral("A"), QString(), QKeySequence()));
    std::unique_ptr<ElementDeMenu> const e10(Entree(10, QStringLiteral("B")));
    QAction *a10 = barre.AjouteActionAuMenu(1, e10.get());
    // The cast selects the overload that takes a pointer; a null entry is refused with a null
    // result.
    EXPECT_EQ(barre.AjouteActionAuMenu(1, static_cast<ElementDeMenu const *>(nullptr)), nullptr);
    // Menu 77 does not exist, so nothing is created and null comes back.
    EXPECT_EQ(barre.AjouteActionAuMenu(77, ElementDeMenu(11, QStringLiteral("X"), QString(), QKeySequence())), nullptr);
    EXPECT_EQ(barre.DonneAction(1100), a1100);
    EXPECT_EQ(fichier->DonneActions().value(1100), a1100);
    // The result is sorted by identifier and not by insertion: 1100 was added first, yet 10 leads.
    EXPECT_EQ(barre.PreteToutesLesActions(), (QList<QAction *>{a10, a1100}));
    // The next free number never collides with one in use.
    EXPECT_EQ(barre.DonneNouvelleClePourAction(3191), 3191);
    barre.AjouteActionAuMenu(1, ElementDeMenu(3195, QStringLiteral("P"), QString(), QKeySequence()));
    // The search does not fill gaps. With 3195 the highest number in use, asking from 3191 gives
    // 3195 + 1 = 3196 although 3192 is free; asking from 4000 gives 4000, as that is already above
    // the highest.
    EXPECT_EQ(barre.DonneNouvelleClePourAction(3191), 3196);
    EXPECT_EQ(barre.DonneNouvelleClePourAction(3195), 3196);
    EXPECT_EQ(barre.DonneNouvelleClePourAction(4000), 4000);

    // Key 0: on the window, not in a menu.
    QAction *surFenetre = barre.AjouteActionAuMenu(0, ElementDeMenu(20, QStringLiteral("F"), QString(), QKeySequence()));
    ASSERT_NE(surFenetre, nullptr);
    EXPECT_EQ(surFenetre->parent(), &fenetre);
    EXPECT_TRUE(fenetre.actions().contains(surFenetre));

    // Insert before, remove (tables keep it), dissociate and associate again.
    QAction *insere = fichier->InsereAction(a10, ElementDeMenu(12, QStringLiteral("Avant B"), QString(), QKeySequence()));
    // The new action must sit directly in front of the one given, so its index plus one is the
    // index of a10.
    EXPECT_EQ(fichier->actions().indexOf(insere) + 1, fichier->actions().indexOf(a10));
    // The insertion went through the menu and not the bar, so the menu's table is passed to the
    // bar before number 12 is looked up there.
    barre.AssocierActionsDuMenu(fichier);
    EXPECT_EQ(barre.DonneAction(12), insere);
    // Removal only takes the action off the menu and hands it back; it is neither deleted nor
    // forgotten by the tables.
    EXPECT_EQ(barre.EnleveActionDuMenu(1, 10), a10);
    EXPECT_FALSE(fichier->actions().contains(a10));
    EXPECT_EQ(barre.DonneAction(10), a10);
    // Menu 55 does not exist, yet the action is still found by its number and returned.
    EXPECT_EQ(barre.EnleveActionDuMenu(55, 12), insere);
    // Withdraws from the bar only the numbers that this menu brought, so number 20, which sits on
    // the window, is still found.
    barre.DesassocierActionsDuMenu(fichier);
    EXPECT_EQ(barre.DonneAction(1100), nullptr);
    EXPECT_EQ(barre.DonneAction(20), surFenetre);
    barre.AssocierActionsDuMenu(fichier);
    // The menu keeps its own table while dissociated, which is what lets the association restore
    // the same action.
    EXPECT_EQ(barre.DonneAction(1100), a1100);

    // An existing action: the bar's tables only; the menu reports 0 for it.
    auto *externe = new QAction(QStringLiteral("Externe"), &fenetre);
    barre.AjouteActionAuMenu(1, 30, externe);
    EXPECT_EQ(barre.DonneAction(30), externe);
    EXPECT_FALSE(fichier->DonneActions().contains(30));
    QSignalSpy spy(&barre, &DMenuBar::SignalAction);
    // The menu has no number for this action and so sends 0, even though the bar itself knows it
    // as 30.
    externe->trigger();
    a1100->trigger();
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[0][0].toInt(), 0);
    EXPECT_EQ(spy[1][0].toInt(), 1100);

    // Emptying withdraws every action from both tables before they go.
    QPointer<QAction> const garde(a1100);
    barre.VideActionDuMenu(1);
    EXPECT_TRUE(garde.isNull());
    // Covers the different ways in: 1100 and 3195 through the bar, 12 inserted through the menu,
    // and 30 known only to the bar's table. A number left behind here would lead to a deleted
    // action.
    for (int id : {1100, 3195, 12, 30})
        EXPECT_EQ(barre.DonneAction(id), nullptr) << id;
    EXPECT_TRUE(fichier->DonneActions().isEmpty());
    // Emptying menu 1 leaves the action held by the window alone.
    EXPECT_EQ(barre.DonneAction(20), surFenetre);
    // Removed earlier but still in the menu's table: withdrawn too, left alive.
    EXPECT_EQ(barre.DonneAction(10), nullptr);
    EXPECT_EQ(a10->parent(), fichier);
    // Makes the bar forget the listed actions one by one, which also works for an action that
    // belongs to no menu.
    barre.OublieActions({surFenetre});
    EXPECT_EQ(barre.DonneAction(20), nullptr);

    // The owner's rebuild order, and Vide alone.
    barre.AjouteActionAuMenu(1, ElementDeMenu(40, QStringLiteral("Q"), QString(), QKeySequence()));
    // Called on the menu directly, emptying must still reach the bar's table, otherwise 40 would
    // point to a deleted action.
    fichier->Vide();
    EXPECT_EQ(barre.DonneAction(40), nullptr);
    // Sequence for refilling a menu: empty it, dissociate it, add the new actions, then associate
    // it again so that the bar learns the new numbers.
    barre.DesassocierActionsDuMenu(fichier);
    fichier->AjouteAction(ElementDeMenu(41, QStringLiteral("R"), QString(), QKeySequence()));
    barre.AssocierActionsDuMenu(fichier);
    EXPECT_NE(barre.DonneAction(41), nullptr);
}

TEST(MenusAppgui, SousMenusEtActiveAction)
{
    QWidget fenetre;
    DMenuBar barre(&fenetre);
    barre.AjouteMenu(1, QStringLiteral("F"));
    // Keys 0 and unknown menus are refused.
    EXPECT_EQ(barre.AjouteSousMenu(1, 0, QStringLiteral("S"), QIcon()), nullptr);
    EXPECT_EQ(barre.AjouteSousMenu(9, 4, QStringLiteral("S"), QIcon()), nullptr);
    // Neither key 0 nor an unknown menu receives a separator, and the call has no result to report
    // it; the empty menu 1 checked below shows nothing was added elsewhere.
    barre.AjouteSeparateur(0);
    barre.AjouteSeparateur(9);
    EXPECT_TRUE(barre.DonneMenu(1)->actions().isEmpty());

    // Filled before it is attached to anything, so attaching has to carry over the actions that
    // already exist.
    auto *sous = new DMenu(QStringLiteral("Sous"));
    QAction *dedans = sous->AjouteAction(ElementDeMenu(60, QStringLiteral("Dedans"), QString(), QKeySequence()));
    barre.AjouteSousMenu(1, 4, sous);
    EXPECT_EQ(barre.DonneMenu(4), sous);
    // Attaching also tells the submenu which bar it belongs to; later additions beneath it depend
    // on that link.
    EXPECT_EQ(sous->DonneBarre(), &barre);
    EXPECT_EQ(barre.DonneAction(60), dedans);
    // A submenu added to a menu of the bar brings its actions to the bar.
    auto *petit = new DMenu(QStringLiteral("Petit"), sous);
    QAction *p = petit->AjouteAction(ElementDeMenu(61, QStringLiteral("P"), QString(), QKeySequence()));
    sous->AjouteMenu(petit);
    EXPECT_EQ(barre.DonneAction(61), p);
    QSignalSpy spy(&barre, &DMenuBar::SignalAction);
    p->trigger();
    // The action lies two submenus deep, yet the bar reports it exactly once and with its own
    // number.
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 61);
    // Without a bar the tables are copied up.
    DMenu seul(QStringLiteral("Seul"));
    auto *enfant = new DMenu(QStringLiteral("Enfant"), &seul);
    enfant->AjouteAction(ElementDeMenu(62, QStringLiteral("E"), QString(), QKeySequence()));
    seul.AjouteMenu(enfant);
    EXPECT_TRUE(seul.DonneActions().contains(62));

    // ActiveAction.
    dedans->setVisible(true);
    barre.ActiveAction(60, false);
    // Disabling greys the action out but leaves it visible, whereas enabling, checked below, also
    // shows an action that was hidden.
    EXPECT_TRUE(dedans->isVisible());
    EXPECT_FALSE(dedans->isEnabled());
    dedans->setVisible(false);
    barre.ActiveAction(60, true);
    EXPECT_TRUE(dedans->isVisible());
    EXPECT_TRUE(dedans->isEnabled());
    barre.ActiveAction(999, true); // unknown: nothing
}

namespace {

class MenusRecentsAppgui : public ::testing::Test {
protected:
    // Cleared before as well as after, because the stored lists outlive the process: leftovers of
    // an interrupted run would change the counts expected here.
    void SetUp() override { Efface(); }
    void TearDown() override { Efface(); }
    static void Efface()
    {
        // An invalid QVariant makes Ecris remove the value, so both lists end up absent and not
        // merely empty.
        for (bool dossiers : {true, false})
            Ecris(dossiers, QVariant());
    }
    static void Ecris(bool dossiers, QVariant const &valeur)
    {
        // Folders and files are stored under two different keys, so both the key and the value
        // name depend on the flag. They have to match what the bar reads when it fills the
        // submenus.
        PrefsGeneralesQt prefs(dossiers ? EnvironnementConnexion::DonneCleProduit(true)
                                        : EnvironnementConnexion::DonneCleVorlink(true),
                               eModeDirect, eAccesLectureEcriture);
        UniChaine const nom = dossiers ? UniChaine(u"ElementsRecents/Dossiers") : UniChaine(u"ElementsRecents/Fichiers");
        // Only an invalid QVariant erases. An empty QStringList is valid and is written, which the
        // damaged-list test uses as a case of its own.
        if (valeur.isValid())
            prefs.Mets(nom, valeur);
        else
            prefs.Detruit(nom);
    }
    static QStringList Textes(QMenu const *m)
    {
        QStringList t;
        for (QAction *a : m->actions())
            t.append(a->text());
        return t;
    }
};

} // namespace

TEST_F(MenusRecentsAppgui, RemplisAChaqueOuvertureDepuisLeRegistre)
{
    QWidget fenetre;
    DMenuBar barre(&fenetre);
    DMenu *fichier = barre.AjouteMenu(1, QStringLiteral("&Fichier"));
    fichier->AjouteAction(ElementDeMenu(404, QStringLiteral("&Nouveau"), QString(), QKeySequence()));
    barre.AjouteActionAuMenu(1, ElementDeMenu(408, QStringLiteral("&Quitter"), QString(), QKeySequence()));
    // Places the two submenus before action 408, folders under key 2 and files under key 3. The
    // menu then reads 404, folders, files, separator, 408.
    barre.AjouteMenusElementRecent(1, 408, true, 2, 3);
    QList<QAction *> const entrees = fichier->actions();
    // The entries are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(entrees.size(), 5);
    EXPECT_EQ(entrees[1]->menu(), barre.DonneMenu(2));
    EXPECT_EQ(entrees[2]->menu(), barre.DonneMenu(3));
    EXPECT_TRUE(entrees[3]->isSeparator());
    EXPECT_EQ(entrees[4], barre.DonneAction(408));
    EXPECT_EQ(barre.DonneMenu(2)->title(), MenusEnAnglais() ? QStringLiteral("Recent &folders")
                                                            : QStringLiteral("&Dossiers récents"));

    // Nothing stored: empty and disabled.
    emit fichier->aboutToShow();
    EXPECT_TRUE(barre.DonneMenu(2)->actions().isEmpty());
    EXPECT_FALSE(barre.DonneMenu(2)->isEnabled());
    EXPECT_FALSE(barre.DonneMenu(3)->isEnabled());

    // Stored by the program's own writer, most recent first.
    QString const base = soutien_appgui::Dossier() + QStringLiteral("/recents");
    // Built by prepending so that it mirrors the stored order: "quatre", "deux & trois", "un".
    QStringList dossiers;
    for (QString const &nom : {QStringLiteral("un"), QStringLiteral("deux & trois"), QStringLiteral("quatre")}) {
        // The folders are created on disk before they are recorded. The same writer takes folders
        // and files, and they must end up in separate submenus.
        QDir().mkpath(base + QLatin1Char('/') + nom);
        dossiers.prepend(base + QLatin1Char('/') + nom);
        RoutinesQuorvelQt::AjouteAuElementRecent(UniChemin(base + QLatin1Char('/') + nom));
    }
    QFile f(base + QStringLiteral("/doc.txt"));
    // Opening for writing is enough to create the empty file that is recorded next.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    RoutinesQuorvelQt::AjouteAuElementRecent(UniChemin(f.fileName()));

    // Unlike exec, popup returns at once, so the menu can be hidden again without blocking the
    // test.
    fichier->popup(QPoint(0, 0)); // a real opening
    fichier->hide();
    DMenu *recents = barre.DonneMenu(2);
    EXPECT_TRUE(recents->isEnabled());
    // A copy, because replace changes the string in place and dossiers[1] must keep its single
    // ampersand for the path comparison below.
    QString deuxieme = dossiers[1];
    // The ampersand before the digit makes it the mnemonic, so one in the path has to be doubled
    // to be displayed: "deux & trois" becomes "deux && trois".
    EXPECT_EQ(Textes(recents), (QStringList{QStringLiteral("&1 : ") + dossiers[0],
                                            QStringLiteral("&2 : ") + deuxieme.replace(u'&', QStringLiteral("&&")),
                                            QStringLiteral("&3 : ") + dossiers[2]}));
    EXPECT_EQ(Textes(barre.DonneMenu(3)), (QStringList{QStringLiteral("&1 : ") + f.fileName()}));
    QSignalSpy spy(&barre, &DMenuBar::SignalMenuElementRecent);
    // Uses the entry whose text differs from its path, which shows that the signal does not carry
    // the displayed text.
    recents->actions()[1]->trigger();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toString(), dossiers[1]); // the exact path, "&" single
    // Reopening rebuilds rather than adds.
    emit fichier->aboutToShow();
    // Still three entries; appending on the second opening would have given six.
    EXPECT_EQ(recents->actions().size(), 3);
}

TEST_F(MenusRecentsAppgui, LesListesAbimeesSontMontreesSansRisque)
{
    QWidget fenetre;
    DMenuBar barre(&fenetre);
    DMenu *fichier = barre.AjouteMenu(1, QStringLiteral("F"));
    // Action 999 does not exist, so the submenu is added without a position to go before, and key
    // -1 means no submenu for files. Only the folder submenu remains, with no separator.
    barre.AjouteMenusElementRecent(1, 999, false, 2, -1);
    EXPECT_EQ(fichier->actions().size(), 1);
    EXPECT_FALSE(barre.PossedeMenu(-1));
    DMenu *recents = barre.DonneMenu(2);
    ASSERT_NE(recents, nullptr);

    QString const long_(5000, u'x');
    // The literal is cut after \x01 because a hexadecimal escape takes in every hex digit that
    // follows, and the "c" would be read as part of the number.
    QStringList const abimee{QString(), QStringLiteral("a\tb\x01" "c"), long_, QStringLiteral("e"),
                             QStringLiteral("f"), QStringLiteral("g"), QString()};
    Ecris(true, abimee);
    emit fichier->aboutToShow();
    QStringList const t = Textes(recents);
    // Seven texts are stored, but the two empty ones are skipped. Numbering follows what is shown,
    // so "g" is entry 5 although it is the sixth text in the list.
    ASSERT_EQ(t.size(), 5);
    // The tab and the control character are each replaced by U+FFFD. A tab kept in the text would
    // push the rest into the shortcut column.
    EXPECT_EQ(t[0], QStringLiteral("&1 : a\uFFFDb\uFFFDc"));
    // The 5000-character path is cut for display and marked with an ellipsis, and the limit
    // includes the "&2 : " prefix.
    EXPECT_LT(t[1].size(), 260);
    EXPECT_TRUE(t[1].contains(QChar(0x2026)));
    EXPECT_EQ(t[4], QStringLiteral("&5 : g"));
    QSignalSpy spy(&barre, &DMenuBar::SignalMenuElementRecent);
    recents->actions()[1]->trigger();
    ASSERT_EQ(spy.size(), 1);
    // The shortening concerns only the display: the signal still gives the full stored path.
    EXPECT_EQ(spy[0][0].toString(), long_);

    // Values that are no list of texts leave the submenu empty and disabled.
    for (QVariant const &v : {QVariant(int(12)), QVariant(QByteArray("\x00\xff", 2)), QVariant(QStringList())}) {
        SCOPED_TRACE(v.typeName());
        Ecris(true, v);
        // On the first pass the submenu still holds the five entries from above, so this also
        // proves that old entries are removed when the new value cannot be used.
        emit fichier->aboutToShow();
        EXPECT_TRUE(recents->actions().isEmpty());
        EXPECT_FALSE(recents->isEnabled());
    }
}

namespace {

// The number is cast to the enumeration when checked, which is why it is kept as a plain int and
// may lie outside the enumerators.
struct CasChaineMenu {
    int valeur;
    char const *francais;
    char const *anglais;
};

// Values 0 to 81 are listed in order and without gaps, so the index equals the value; the checks
// on rows 50, 77 and 78 depend on it, and new rows must keep it so. Empty pairs are values that
// yield an empty text. The last one is written as a subtraction because 2147483648 does not fit in
// an int.
constexpr CasChaineMenu kChainesMenu[] = {
    {0, "&Fichier", "&File"}, {1, "&Nouveau", "&New"}, {2, "&Fermer", "&Close"}, {3, "Nouvel onglet", "New tab"},
    {4, "&Enregistrer", "&Save"}, {5, "&Tout enregistrer", "&Save all"},
    {6, "&Exclure des documents...", "&Document filter…"}, {7, "En&registrer sous...", "Save &as…"},
    {8, "Ou&vrir...", "&Open…"}, {9, "Sélectionner un dossier...", "Select a folder…"},
    {10, "&Imprimer...", "&Print…"}, {11, "Ap&erçu avant impression", "Print P&review"}, {12, "&Quitter", "&Quit"},
    {13, "&Importer dans le dictionnaire personnel...", "&Import to personal dictionary…"},
    {14, "E&xporter le dictionnaire personnel...", "E&xport personal dictionary…"},
    {15, "E&xporter l’illustration...", "E&xport illustration…"}, {16, "É&dition", "&Edit"},
    {17, "&Annuler", "&Undo"}, {18, "&Rétablir", "&Restore"}, {19, "Co&uper", "Cu&t"}, {20, "&Copier", "&Copy"},
    {21, "C&oller", "&Paste"}, {22, "Coller sans mise en &forme", "Paste and &match style"},
    {23, "Retirer la mise en forme", "Remove style"}, {24, "Sélectionner &tout", "Select &all"},
    {25, "R&echercher...", "&Find…"}, {26, "Rechercher le &suivant", "Find &next"},
    {27, "Rechercher le &précédent", "Find pre&vious"}, {28, "&Affichage", "&Display"},
    {29, "&Correcteur", "C&orrector"}, {30, "Données &personnalisées", "&Customizations"},
    {31, "&Index du Dodavi", "Le Dodavi™ &Index"}, {32, "&Options", "&Options"}, {33, "&Favoris", "&Favorites"},
    {34, "&Historique", "&History"}, {35, "&Correcteur", "C&orrector"}, {36, "&Détections", "&Detections"},
    {37, "&Ouvrages", "&Resources"}, {38, "Fermer les &autres", "Close &others"},
    {39, "Rétablir la taille du texte", "Restore text size"}, {40, "Augmenter la taille du texte", "Increase text size"},
    {41, "Diminuer la taille du texte", "Reduce text size"}, {42, "Langue du contenu", "Content language"},
    {43, "Français", "French"}, {44, "Anglais", "English"}, {45, "Tout", "All"},
    {46, "Changer la langue", "Change language"}, {47, "&Dictionnaires", "&Dictionaries"}, {48, "&Guides", "&Guides"},
    {49, "&Aide", "&Help"}, {50, "&Guide d’utilisation", "&User Guide"},
    {51, "&Notes sur cette version", "&Release notes"},
    {52, "&Utilisation dans vos logiciels", "&Using with your other software"}, {53, "", ""},
    {54, "&Intégration d’Quorvel à vos logiciels (Vorlink)...", "&Integration of Quorvel with your software (Vorlink)…"},
    {55, "&Raccourcis-clavier", "&Keyboard shortcuts"}, {56, "Centre d’assistance...", "Help Centre..."},
    {57, "&Documents utiles...", "Useful &documents…"}, {58, "&Commentaires et suggestions...", "&Comments and suggestions…"},
    {59, "", ""}, {60, "", ""}, {61, "Recherche de &mise à jour", "&Search for updates"},
    {62, "Assistant de téléchargement", "Download Assistant"}, {63, "À pr&opos d’Quorvel", "A&bout Quorvel"},
    {64, "À pr&opos de Vorlink", "A&bout Vorlink"}, {65, "À propos de Qt", "About Qt"},
    {66, "Modules Quorvel", "Quorvel modules"}, {67, "", ""}, {68, "", ""}, {69, "Espace client...", "Client Portal…"},
    {70, "Ouvre les dictionnaires sur le mot sélectionné", "Open the dictionaries for the selected word"},
    {71, "Ouvre les guides", "Open guides"}, {72, "Importer...", "Import…"}, {73, "Ouvrage suivant", "Next resource"},
    {74, "Ouvrage précédent", "Previous resource"}, {75, "Ajouter à la barre de navigation", "Add to navigation bar"},
    {76, "Retirer de la barre de navigation", "Remove from navigation bar"},
    {77, "Rétablir la barre de navigation initiale…", "Restore the initial navigation bar…"},
    {78, "Configurer la barre de navigation…", "Configure navigation bar…"},
    {79, "Nouveautés d’Quorvel", "Quorvel’s New Features"}, {80, "Prise en main", "Discover Quorvel"},
    {81, "", ""}, {-1, "", ""}, {1000000, "", ""}, {-2147483647 - 1, "", ""},
};

} // namespace

TEST(TextesMenusAppgui, ChaqueValeurDonneSonTexte)
{
    // Only the column of the running language is compared, so checking the other one takes a run
    // under another locale.
    bool const anglais = MenusEnAnglais();
    for (CasChaineMenu const &c : kChainesMenu) {
        SCOPED_TRACE(c.valeur);
        // Numbers without a text, such as -1 or 1000000, must give an empty string and not read
        // outside a table.
        EXPECT_EQ(QString(DMenu::DonneChaine(static_cast<DMenu::ChaineDeMenu>(c.valeur))),
                  QString::fromUtf8(anglais ? c.anglais : c.francais));
    }
    // The identifiers keep their typographic apostrophes and ellipses.
    EXPECT_TRUE(QString::fromUtf8(kChainesMenu[77].francais).endsWith(QChar(0x2026)));
    EXPECT_TRUE(QString::fromUtf8(kChainesMenu[78].francais).endsWith(QChar(0x2026)));
    EXPECT_TRUE(QString::fromUtf8(kChainesMenu[50].francais).contains(QChar(0x2019)));
}

namespace {

// A shown, active window with the bar and the given menus.
class FenetreMenusAppgui : public QMainWindow {
public:
    FenetreMenusAppgui()
    {
        // The window is the bar's parent and setMenuBar hands it over as well, so there is nothing
        // to delete here.
        barre = new DMenuBar(this);
        setMenuBar(barre);
        resize(300, 200);
    }
    // Shortcuts with the window context fire only while their window is active, so the tests wait
    // for activation before sending keys. The result is false if it does not happen in time, and
    // callers stop there.
    bool Montre()
    {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }
    // Owned by the window, and valid as long as the window lives.
    DMenuBar *barre;
};

} // namespace

TEST(MenusStandardsAppgui, LeMenuAideEtSesRaccourcis)
{
    FenetreMenusAppgui fenetre;
    // The first argument chooses the text of the "about" entry, number 312, as checked below.
    DMenu *aide = DMenu::DonneMenuAide(DMenu::kAProposQuorvel, &fenetre);
    fenetre.barre->AjouteMenu(101, aide);
    ASSERT_TRUE(fenetre.Montre());
    EXPECT_EQ(aide->title(), QString(DMenu::DonneChaine(DMenu::kAide)));
    QList<int> ordre;
    for (QAction *a : aide->actions()) {
        EXPECT_FALSE(a->isSeparator());
        // Reads the table from action to number, so the order compared is the one displayed and
        // not the order of the identifiers.
        ordre.append(aide->DonneIdentifiants().value(a));
        EXPECT_TRUE(a->icon().isNull());
        EXPECT_EQ(a->shortcutContext(), Qt::WindowShortcut);
    }
    EXPECT_EQ(ordre, (QList<int>{300, 303, 304, 305, 314, 309, 310, 317, 308, 311, 301, 318, 319, 312}));
    EXPECT_EQ(fenetre.barre->DonneAction(312)->text(), QString(DMenu::DonneChaine(DMenu::kAProposQuorvel)));
    EXPECT_EQ(fenetre.barre->DonneAction(319)->text(), QString(DMenu::DonneChaine(DMenu::kPriseEnMain)));
    EXPECT_EQ(fenetre.barre->DonneAction(300)->shortcut(), QKeySequence(Qt::Key_F1));

    QSignalSpy spy(fenetre.barre, &DMenuBar::SignalAction);
    // Goes through real key handling to prove that the shortcut is bound, while 319 is triggered
    // directly.
    QTest::keyClick(&fenetre, Qt::Key_F1);
    fenetre.barre->DonneAction(319)->trigger();
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[0][0].toInt(), 300);
    EXPECT_EQ(spy[1][0].toInt(), 319);
}

TEST(MenusStandardsAppgui, LeMenuAffichageEtLesTaillesDuTexte)
{
    FenetreMenusAppgui fenetre;
    // With false the menu has its title but no entries, and without a parent the test has to free
    // it.
    std::unique_ptr<DMenu> const vide(DMenu::DonneMenuAffichage(nullptr, false));
    EXPECT_EQ(vide->title(), QString(DMenu::DonneChaine(DMenu::kAffichage)));
    EXPECT_TRUE(vide->actions().isEmpty());

    DMenu *affichage = DMenu::DonneMenuAffichage(&fenetre, true);
    fenetre.barre->AjouteMenu(2, affichage);
    ASSERT_TRUE(fenetre.Montre());
    // The display order is 201, 202, 200 and a closing separator, so the index does not follow the
    // numbers.
    QList<QAction *> const actions = affichage->actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0], fenetre.barre->DonneAction(201));
    EXPECT_EQ(actions[1], fenetre.barre->DonneAction(202));
    EXPECT_EQ(actions[2], fenetre.barre->DonneAction(200));
    EXPECT_TRUE(actions[3]->isSeparator());

    struct CasTouche {
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
        int attendu;
    };
    // Several key combinations lead to one action. Ctrl with the equals key also enlarges, as plus
    // needs Shift on many keyboards, and the keypad variants are tried apart because they carry an
    // extra modifier.
    CasTouche const cas[] = {
        {Qt::Key_Plus, Qt::ControlModifier, 201},
        {Qt::Key_Equal, Qt::ControlModifier, 201},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 201},
        {Qt::Key_Minus, Qt::ControlModifier, 202},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 202},
        {Qt::Key_0, Qt::ControlModifier, 200},
        {Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier, 200},
    };
    for (CasTouche const &c : cas) {
        SCOPED_TRACE(c.attendu);
        // A new spy per case makes the count apply to that key alone. A sequence claimed by two
        // actions is ambiguous to Qt and would trigger neither, giving 0 instead of 1.
        QSignalSpy spy(fenetre.barre, &DMenuBar::SignalAction);
        QTest::keyClick(&fenetre, c.touche, c.modificateurs);
        ASSERT_EQ(spy.size(), 1);
        EXPECT_EQ(spy[0][0].toInt(), c.attendu);
    }
}

TEST(MenusStandardsAppgui, LeSousMenuDeLangueEstExclusif)
{
    FenetreMenusAppgui fenetre;
    DMenu *outils = fenetre.barre->AjouteMenu(3, QStringLiteral("Outils"));
    DMenu *langue = DMenu::DonneSousMenuLangue();
    // The submenu comes without a parent, so it belongs to the caller until it is attached.
    EXPECT_EQ(langue->parent(), nullptr);
    EXPECT_EQ(langue->title(), QString(DMenu::DonneChaine(DMenu::kLangueContenu)));
    fenetre.barre->AjouteSousMenu(3, 4, langue);
    ASSERT_TRUE(fenetre.Montre());
    EXPECT_EQ(outils->actions().size(), 1);
    QAction *francais = fenetre.barre->DonneAction(203);
    QAction *anglais = fenetre.barre->DonneAction(204);
    QAction *tout = fenetre.barre->DonneAction(205);
    QAction *changer = fenetre.barre->DonneAction(206);
    // Stops here if one of the numbers is missing, since the actions are dereferenced from now on.
    ASSERT_TRUE(francais && anglais && tout && changer);
    for (QAction *a : {francais, anglais, tout}) {
        EXPECT_TRUE(a->isCheckable());
        // No language is preselected by the menu; showing the current choice is left to whoever
        // uses it.
        EXPECT_FALSE(a->isChecked());
        EXPECT_NE(a->actionGroup(), nullptr);
    }
    // Exclusivity of the group is what unchecks one language when another is chosen.
    EXPECT_TRUE(francais->actionGroup()->isExclusive());
    EXPECT_FALSE(changer->isCheckable());
    EXPECT_EQ(changer->actionGroup(), nullptr);
    // The separator at index 3 divides the three choices from 206, which is a plain command
    // outside the group.
    EXPECT_TRUE(langue->actions()[3]->isSeparator());
    EXPECT_TRUE(tout->shortcuts().isEmpty());

    QSignalSpy spy(fenetre.barre, &DMenuBar::SignalAction);
    QTest::keyClick(&fenetre, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(anglais->isChecked());
    QTest::keyClick(&fenetre, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(francais->isChecked());
    // English was checked by the previous key press and is cleared by the group, not by code in
    // the handler.
    EXPECT_FALSE(anglais->isChecked());
    EXPECT_FALSE(tout->isChecked());
    QTest::keyClick(&fenetre, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(changer->isChecked());
    // Three key presses give three signals: the automatic unchecking of English is a toggle and
    // not a trigger, so it adds none.
    ASSERT_EQ(spy.size(), 3);
    EXPECT_EQ(spy[0][0].toInt(), 204);
    EXPECT_EQ(spy[1][0].toInt(), 203);
    EXPECT_EQ(spy[2][0].toInt(), 206);
}
