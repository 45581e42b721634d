// The shared menus of the module windows: the description list operations, the
// standard menus by window kind and options, the works actions and their
// signals, the hidden menu's shortcuts, the display menu's refresh, the works
// sub-menus, tool buttons and context menu.

#include <gtest/gtest.h>

#include <memory>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "Quorvel/shell-windows/DToolButton.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/tests/shell-windows/FenetreEssaiMenus.h"
#include "Quorvel/tests/shell-windows/SoutienMenus.h"

using namespace soutien_menus;

namespace {

// Writes a list as identifiers separated by spaces, with "-" for a null entry, which is how a
// separator is stored. {1, null, 3} gives "1 - 3".
QString IdentifiantsDeListe(QList<ElementDeMenu *> const &liste)
{
    QStringList parties;
    for (ElementDeMenu const *element : liste)
        parties << (element ? QString::number(element->identifiant) : QStringLiteral("-"));
    return parties.join(QLatin1Char(' '));
}

// Negative numbers become separators. The entries are allocated here and pass to the description
// that receives the list, which frees them.
QList<ElementDeMenu *> ListeDe(std::initializer_list<int> ids)
{
    QList<ElementDeMenu *> liste;
    for (int id : ids)
        liste.append(id < 0 ? nullptr : new ElementDeMenu(id, QStringLiteral("e%1").arg(id), {}, QKeySequence()));
    return liste;
}

// Insertion goes before the first entry with the identifier, or to the end if there is none.
// Removal takes the first match only: removing 4 from 4 2 4 leaves "2 4", and an unknown
// identifier changes nothing.
TEST(DescriptionMenu, OperationsDeListe)
{
    struct Cas {
        char const *nom;
        std::initializer_list<int> depart;
        bool insere;     // else remove
        int identifiant; // before / to remove
        bool separateur;
        char const *attendu;
    } const kCas[] = {
        {"insereAvantExistant", {1, 2, 3}, true, 2, false, "1 99 2 3"},
        {"insereAvantAbsentVaALaFin", {1, 2, 3}, true, 7, false, "1 2 3 99"},
        {"insereSeparateur", {1, 2}, true, 1, true, "- 1 2"},
        {"insereAvantLePremierDesDoubles", {1, 2, 2}, true, 2, false, "1 99 2 2"},
        {"insereDansListeVide", {}, true, 1, false, "99"},
        {"retireExistant", {1, 2, 3}, false, 2, false, "1 3"},
        {"retireAbsent", {1, -1, 3}, false, 9, false, "1 - 3"},
        {"retireSeulementLePremier", {4, 2, 4}, false, 4, false, "2 4"},
    };
    for (auto const &cas : kCas) {
        SCOPED_TRACE(cas.nom);
        // Each case needs its own description, because the operations change the list in place and
        // the description is freed at the end of the round.
        auto *description = new DescriptionDeMenu({1, QStringLiteral("t")}, ListeDe(cas.depart));
        if (cas.insere)
            InsereElementDeMenuAvant(description->second, cas.identifiant,
                                     cas.separateur ? nullptr : new ElementDeMenu(99, {}, {}, QKeySequence()));
        else
            RetireElementDeMenu(description->second, cas.identifiant);
        EXPECT_EQ(IdentifiantsDeListe(description->second), QString::fromUtf8(cas.attendu));
        LibereDescriptionMenu(description); // the leak check sees every entry freed
    }
    // Freeing a null description must be accepted and do nothing.
    LibereDescriptionMenu(nullptr);
}

TEST(DescriptionMenu, CopieEtDestructionVirtuelle)
{
    ElementDeMenu source(5, QStringLiteral("&Texte"), QStringLiteral("aide"), QKeySequence(Qt::CTRL | Qt::Key_K));
    source.donnees = QVariant(42);
    // Starts with another identifier and empty texts, so each field checked below can only come
    // from the assignment.
    ElementDeMenu copie(1, {}, {}, QKeySequence());
    copie = source;
    EXPECT_EQ(copie.identifiant, 5);
    EXPECT_EQ(copie.texte, QStringLiteral("&Texte"));
    // The constructor took a single sequence, yet the entry stores a list, so the copy must hold a
    // list of exactly one.
    EXPECT_EQ(copie.raccourcis, QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_K)});
    EXPECT_EQ(copie.donnees, QVariant(42));
    // Deleting a derived entry through an ElementDeMenu pointer is defined only when the
    // destructor is virtual.
    EXPECT_TRUE(std::has_virtual_destructor_v<ElementDeMenu>);
}

// A menu description with awkward content still builds a menu.
TEST(DescriptionMenu, DescriptionsMalFormees)
{
    auto *description = new DescriptionDeMenu({3, QStringLiteral("&Titre")}, {});
    // Puts together separators at both ends and side by side, an entry with no text, and two
    // entries that share Ctrl+J.
    description->second = {nullptr,
                           new ElementDeMenu(1, QString(), {}, QKeySequence()),
                           nullptr,
                           nullptr,
                           new ElementDeMenu(2, QStringLiteral("a"), {}, QKeySequence(Qt::CTRL | Qt::Key_J)),
                           new ElementDeMenu(3, QStringLiteral("b"), {}, QKeySequence(Qt::CTRL | Qt::Key_J)),
                           nullptr};
    // Two entries with the same shortcut count as one duplicate. A null description, checked next,
    // counts none.
    EXPECT_EQ(DMenuAvecOuvrages::SignaleRaccourcisDoubles(description), 1);
    EXPECT_EQ(DMenuAvecOuvrages::SignaleRaccourcisDoubles(nullptr), 0);
    DMenuBar barre;
    auto *menu = new DMenu(&barre, description);
    // Freed before the menu is read, so the menu and its actions must not refer back to the
    // description.
    LibereDescriptionMenu(description);
    barre.AjouteMenu(3, menu);
    // Separators stay where they were given: neither the outer ones nor the adjacent pair are
    // dropped or merged.
    EXPECT_EQ(DecrisMenu(&barre, menu), QStringLiteral("- 1 - - 2 3 -"));
    EXPECT_TRUE(barre.DonneAction(1)->text().isEmpty());
    // The duplicate is only reported: the second entry still carries its Ctrl+J after the menu is
    // built.
    EXPECT_EQ(barre.DonneAction(3)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
}

// ---- Standard menus ----

struct CasMenu {
    char const *nom;
    // The table gives the window kind before the menu kind, while ConstruisMenu takes them in the
    // opposite order.
    int typeModule;
    int type;
    // A set of bits whose effect depends on the menu. In the file menu of window kind 1, 4 brings
    // entry 411 and 8 brings 412, so 12 gives both. In menu 100, value 1 brings 201 202 200 and
    // value 2 leaves them out.
    int options;
    uint32_t langues;
    // Numbers are entry identifiers, "-" is a separator and "[n]" is the sub-menu registered under
    // n. An empty string is a menu with no entries.
    char const *attendu;
};

// Holds no state; it only groups the tests. Each test creates its own context and bar.
class MenusStandard : public ::testing::Test {};

// Pins the exact order of entries for each window kind, menu kind and set of options. An unknown
// window kind, 42, gets the same file menu as kind 3 even with every option bit set, and an
// unknown menu kind gives an empty menu, not null.
TEST_F(MenusStandard, SequencesParTypeEtOptions)
{
    CasMenu const kCas[] = {
        {"fichierCorrecteur12", 1, 1, 12, kFrancais, "404 405 406 413 407 - 411 412 - 403 - [2] [3] - 408"},
        {"fichierCorrecteur4", 1, 1, 4, kFrancais, "404 405 406 413 407 - 411 - 403 - [2] [3] - 408"},
        {"fichierCorrecteur1", 1, 1, 1, kFrancais, "404 405 406 413 407 403 - [2] [3] - 408"},
        {"fichierDictionnaires", 2, 1, 1, kFrancais, "404 405 406 407 439 403 - [2] [3] - 408"},
        {"fichierGuides", 3, 1, 1, kFrancais, "404 405 406 407 403 - [2] [3] - 408"},
        {"fichierFavoris", 8, 1, 1, kFrancais, "404 405 406 410 403 - [2] [3] - 408"},
        // Options 4 and 8 count only for the corrector; unknown bits are ignored.
        {"fichierGuidesOptions12", 3, 1, 12 | 0x700, kFrancais, "404 405 406 407 403 - [2] [3] - 408"},
        {"fichierTypeInconnu", 42, 1, -1, kFrancais, "404 405 406 407 403 - [2] [3] - 408"},
        {"editionCorrecteur", 1, 4, 1, kFrancais, "414 415 - 416 417 418 - 422 - 419 420 421"},
        {"editionEditeurInterne", 6, 4, 1, kFrancais, "414 415 - 416 417 418 - 422 - 419 420 421"},
        {"editionDictionnaires", 2, 4, 1, kFrancais, "416 417 418 - 422 - 419 420 421"},
        {"editionGuides", 3, 4, 1, kFrancais, "417 418 - 422 - 419 420 421"},
        {"editionFavoris", 8, 4, 1, kFrancais, "416 417 418 - 422 -"},
        {"cacheCorrecteur", 1, 0, 1, kFrancais, "0 1"},
        {"cacheDictionnaires", 2, 0, 1, kFrancais, "0 1 428 430 429 431"},
        {"cacheGuides", 3, 0, 1, kFrancais, "0 1 428 430 429 431"},
        {"ouvragesDictionnaires", 2, 5, 1, kFrancais, "432 433 - [10] - [8] - [9] - [-2] [-3] 425 426"},
        {"ouvragesGuides", 3, 5, 1, kFrancais, "432 433 - [10] - [-2] [-3] 425 426"},
        {"ouvragesDicosPerso", 5, 5, 1, kFrancais, "[10] - 470 [-2] [-3] 425 426"},
        {"ouvragesCorrecteur", 1, 5, 1, kFrancais, "[10] - [-2] [-3] 425 426"},
        {"affichageCorrecteur", 1, 100, 1, kFrancais,
         "[11] - 464 - 465 466 467 469 468 - 201 202 200 -"},
        {"affichageDictionnairesUneLangue", 2, 100, 1, kFrancais, "[11] - 427 - 201 202 200 -"},
        {"affichageDictionnairesDeuxLangues", 2, 100, 1, kDeuxLangues, "[11] - 456 427 - 201 202 200 -"},
        {"affichageGuides", 3, 100, 1, kFrancais, "[11] - 457 458 - 201 202 200 -"},
        {"affichageFavorisSansTaille", 8, 100, 2, kFrancais, "[11] -"},
        {"affichageDicosPersoSansTaille", 5, 100, 2, kDeuxLangues, "[11] -"},
        {"aide", 2, 101, 1, kFrancais, "300 303 304 305 314 309 310 317 308 311 301 318 319 312"},
        {"autreType", 1, 13, 1, kFrancais, ""},
    };
    for (auto const &cas : kCas) {
        SCOPED_TRACE(cas.nom);
        // A new context and bar for each case, so identifiers registered by one menu cannot answer
        // for another.
        ContexteMenus contexte(cas.langues, false);
        DMenuAvecOuvrages barre(nullptr, contexte.contexte.get());
        DMenu *menu = barre.ConstruisMenu(cas.type, cas.typeModule, cas.options);
        ASSERT_NE(menu, nullptr);
        // Building a menu also registers it in the bar under its kind, which is how later calls
        // find it.
        EXPECT_EQ(barre.DonneMenu(cas.type), menu);
        // Not const, because for menu 101 the separators are cut out next. "- " goes first, then "
        // -" for one left at the end: "300 - 303 -" becomes "300 303 -" and then "300 303".
        QString decrit = DecrisMenu(&barre, menu);
        // The help menu's own separators are the GUI library's business.
        if (cas.type == 101)
            decrit = decrit.remove(QStringLiteral("- ")).remove(QStringLiteral(" -"));
        EXPECT_EQ(decrit, QString::fromUtf8(cas.attendu));
        // Untitled menus are hidden holders in the bar.
        bool const titre = cas.type == 1 || cas.type == 4 || cas.type == 5 || cas.type == 100 || cas.type == 101;
        // Kinds 0 and 13 have no title, so their entries in the bar must be invisible, though the
        // menus still exist and hold their actions.
        EXPECT_EQ(menu->menuAction()->isVisible(), titre);
    }
}

// Checks one entry at a time, found through the bar by its identifier. Entries 442, 444 and 445
// sit in sub-menu 10, so this also shows that building menu 5 registers the entries of its
// sub-menus.
TEST_F(MenusStandard, TextesRaccourcisEtIcones)
{
    struct CasEntree {
        int typeModule;
        int type;
        int options;
        int identifiant;
        char const *texte;
        QKeySequence raccourci;
        char const *icone;
    } const kCas[] = {
        {1, 1, 12, 404, "&Nouveau", QKeySequence(Qt::CTRL | Qt::Key_N), ":/Images/actionNouveau.svg"},
        {1, 1, 12, 406, "Sélectionner un dossier...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
         ":/Images/actionOuvrirMultiDocument.svg"},
        {1, 1, 12, 413, "&Exclure des documents...", QKeySequence(), ""},
        {1, 1, 12, 411, "&Enregistrer", QKeySequence(Qt::CTRL | Qt::Key_S), ":/Images/actionEnregistrer.svg"},
        {1, 1, 12, 412, "&Tout enregistrer", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         ":/Images/actionEnregistrer.svg"},
        {1, 1, 12, 403, "&Fermer", QKeySequence(Qt::CTRL | Qt::Key_W), ""},
        {1, 1, 12, 408, "&Quitter", QKeySequence(Qt::CTRL | Qt::Key_Q), ""},
        {8, 1, 1, 410, "Importer...", QKeySequence(Qt::CTRL | Qt::Key_I), ""},
        {2, 1, 1, 439, "E&xporter l’illustration...", QKeySequence(), ""},
        {1, 4, 1, 414, "&Annuler", QKeySequence(Qt::CTRL | Qt::Key_Z), ":/Images/actionAnnuler.svg"},
        {1, 4, 1, 415, "&Rétablir", QKeySequence(Qt::CTRL | Qt::Key_Y), ":/Images/actionRetablir.svg"},
        {2, 4, 1, 416, "Co&uper", QKeySequence(Qt::CTRL | Qt::Key_X), ":/Images/actionCouper.svg"},
        {2, 4, 1, 417, "&Copier", QKeySequence(Qt::CTRL | Qt::Key_C), ":/Images/actionCopier.svg"},
        {2, 4, 1, 418, "C&oller", QKeySequence(Qt::CTRL | Qt::Key_V), ":/Images/actionColler.svg"},
        {2, 4, 1, 420, "Rechercher le &suivant", QKeySequence(Qt::Key_F3), ""},
        {2, 4, 1, 421, "Rechercher le &précédent", QKeySequence(Qt::SHIFT | Qt::Key_F3), ""},
        {2, 0, 1, 0, "&Dictionnaires", QKeySequence(Qt::CTRL | Qt::Key_D), ":/Images/icone-dicos27.svg"},
        {2, 0, 1, 1, "&Guides", QKeySequence(Qt::CTRL | Qt::Key_G), ":/Images/icone-guides27.svg"},
        {2, 0, 1, 428, "Afficher la page précédente", QKeySequence(Qt::ALT | Qt::Key_Left),
         ":/Images/iconeEtatPrecedent.svg"},
        {2, 0, 1, 430, "Afficher la page suivante", QKeySequence(Qt::ALT | Qt::Key_Right),
         ":/Images/iconeEtatSuivant.svg"},
        {2, 5, 1, 432, "Ouvrage suivant", QKeySequence(Qt::ALT | Qt::Key_PageDown), ""},
        {2, 5, 1, 433, "Ouvrage précédent", QKeySequence(Qt::ALT | Qt::Key_PageUp), ""},
        {2, 5, 1, 442, "Ajouter aux favoris", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Y), ""},
        {2, 5, 1, 444, "Retirer de toutes les listes", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Y), ""},
        {2, 5, 1, 445, "Modifier...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), ""},
        {2, 5, 1, 425, "Données &personnalisées", QKeySequence(Qt::CTRL | Qt::Key_U), ":/Images/boutonDicoPerso.png"},
        {2, 5, 1, 426, "&Options", QKeySequence(Qt::CTRL | Qt::Key_R), ":/Images/actionReglages.svg"},
        {5, 5, 1, 470, "&Correcteur", QKeySequence(Qt::CTRL | Qt::Key_K), ":/Images/iconeCorrecteur.png"},
        {2, 100, 1, 427, "Masquer la barre latérale", QKeySequence(), ""},
        {1, 100, 1, 464, "Afficher la liste de détections", QKeySequence(), ""},
        {1, 100, 1, 469, "Configurer la barre de navigation…", QKeySequence(), ""},
        {3, 100, 1, 457, "Afficher les guides", QKeySequence(), ""},
    };
    for (auto const &cas : kCas) {
        SCOPED_TRACE(cas.identifiant);
        ContexteMenus contexte(kFrancais, false);
        DMenuAvecOuvrages barre(nullptr, contexte.contexte.get());
        barre.ConstruisMenu(cas.type, cas.typeModule, cas.options);
        QAction *action = barre.DonneAction(cas.identifiant);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(cas.texte));
        EXPECT_EQ(action->shortcut(), cas.raccourci);
        // With this context a shortcut works anywhere in its window, but not from another window
        // of the program.
        EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut);
        // Icons the resources do not carry yet (png) are checked only when they are ours.
        if (QString::fromUtf8(cas.icone).endsWith(QStringLiteral(".svg")) || !*cas.icone) {
            EXPECT_TRUE(IconeDe(action->icon(), QString::fromUtf8(cas.icone))) << cas.icone;
        }
    }
}

TEST_F(MenusStandard, TitresEtEtatsDesEntrees)
{
    ContexteMenus contexte(kFrancais, false);
    DMenuAvecOuvrages barre(nullptr, contexte.contexte.get());
    EXPECT_EQ(barre.ConstruisMenu(1, 1, 1)->title(), QStringLiteral("&Fichier"));
    EXPECT_EQ(barre.ConstruisMenu(4, 1, 1)->title(), QStringLiteral("É&dition"));
    EXPECT_EQ(barre.ConstruisMenu(5, 1, 1)->title(), QStringLiteral("&Ouvrages"));
    // Sub-menus 10, -2 and -3 belong to menu 5, and 2 and 3 to menu 1, so they are read only after
    // the parents have been built above.
    EXPECT_EQ(barre.DonneMenu(10)->title(), QStringLiteral("&Favoris"));
    EXPECT_EQ(DecrisMenu(&barre, barre.DonneMenu(10)), QStringLiteral("- 442 444 445 - 443 454 455"));
    EXPECT_EQ(barre.DonneMenu(-2)->title(), QStringLiteral("Dictionnaires (Ctrl+D)"));
    // The object name is a fixed handle for finding the sub-menu, independent of its title, which
    // also contains the shortcut.
    EXPECT_EQ(barre.DonneMenu(-2)->menuAction()->objectName(), QStringLiteral("TestUI_MenuOuvrageSousMenuDico"));
    EXPECT_EQ(barre.DonneMenu(-3)->title(), QStringLiteral("Guides (Ctrl+G)"));
    EXPECT_EQ(barre.DonneMenu(-3)->menuAction()->objectName(), QStringLiteral("TestUI_MenuOuvrageSousMenuGuide"));
    EXPECT_EQ(barre.DonneMenu(2)->title(), QStringLiteral("&Dossiers récents"));
    EXPECT_EQ(barre.DonneMenu(3)->title(), QStringLiteral("&Documents récents"));

    // Entries 457 and 458 appear only in the display menu of window kind 3, so a second bar is
    // needed.
    ContexteMenus guides(kFrancais, false);
    DMenuAvecOuvrages barreGuides(nullptr, guides.contexte.get());
    barreGuides.ConstruisMenu(100, 3, 1);
    QAction *afficheGuides = barreGuides.DonneAction(457);
    QAction *afficheArticles = barreGuides.DonneAction(458);
    EXPECT_TRUE(afficheGuides->isCheckable() && afficheGuides->isChecked() && afficheGuides->isEnabled());
    EXPECT_TRUE(afficheArticles->isCheckable() && afficheArticles->isChecked());
    // The articles entry starts checked but disabled, so the user cannot change it in the initial
    // state.
    EXPECT_FALSE(afficheArticles->isEnabled());
}

// The hidden menu, built last, takes identifiers 0 and 1 over from the works:
// Ctrl+D and Ctrl+G work although no visible entry carries them.
TEST_F(MenusStandard, MenuCacheConstruitEnDernierGagneLesIdentifiants)
{
    struct CasFenetre {
        char const *nom;
        int type;
        // Each pair is a menu kind followed by its options, in building order. Kind 0 ends each
        // row, and the checks below rely on that.
        std::initializer_list<std::pair<int, int>> appels;
    } const kCas[] = {
        {"dictionnaires", 2, {{1, 1}, {4, 1}, {5, 1}, {100, 1}, {101, 1}, {0, 1}}},
        {"guides", 3, {{1, 1}, {4, 1}, {5, 1}, {100, 1}, {101, 1}, {0, 1}}},
        {"favoris", 8, {{1, 1}, {4, 1}, {5, 1}, {100, 2}, {101, 1}, {0, 1}}},
        {"dicosPerso", 5, {{5, 1}, {100, 2}, {101, 1}, {0, 1}}},
        {"correcteur", 1, {{1, 12}, {4, 1}, {13, 1}, {14, 1}, {5, 1}, {100, 1}, {101, 1}, {0, 1}}},
    };
    for (auto const &cas : kCas) {
        SCOPED_TRACE(cas.nom);
        ContexteMenus contexte(kDeuxLangues, false);
        FenetreEssaiMenus fenetre(cas.type);
        auto *barre = new DMenuAvecOuvrages(&fenetre, contexte.contexte.get());
        fenetre.setMenuBar(barre);
        // Read before any menu is built: the works actions exist as soon as the bar does. Work key
        // 1 is registered as entry 0 at this point, and the pointer is kept to show that the
        // hidden menu replaces it.
        QAction *oeuvreDictionnaires = barre->DonneActionOuvrage(1, 0);
        for (auto [type, options] : cas.appels)
            barre->CreeMenuFenetre(type, &fenetre, options);
        DMenu *cache = barre->DonneMenu(0);
        ASSERT_NE(cache, nullptr);
        EXPECT_NE(barre->DonneAction(0), oeuvreDictionnaires);
        // After the build, the bar's entries 0 and 1 must be the very actions of the hidden menu,
        // not merely actions with the same texts.
        EXPECT_EQ(barre->DonneAction(0), cache->DonneActions().value(0));
        EXPECT_EQ(barre->DonneAction(1), cache->DonneActions().value(1));
        EXPECT_EQ(barre->DonneActionDictionnaires(), barre->DonneAction(0));
        EXPECT_EQ(barre->DonneActionGuides()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));

        auto *centre = new QWidget(&fenetre);
        // The keys are sent to this widget, so it must accept the focus.
        centre->setFocusPolicy(Qt::StrongFocus);
        fenetre.setCentralWidget(centre);
        fenetre.resize(500, 300);
        fenetre.show();
        fenetre.activateWindow();
        // Window shortcuts fire only in an active window, so the test stops here if activation
        // fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
        centre->setFocus();
        QCoreApplication::processEvents();
        QSignalSpy dictionnaires(barre, &DMenuAvecOuvrages::SignalLanceDictionnaire);
        QSignalSpy guides(barre, &DMenuAvecOuvrages::SignalLanceGuide);
        QSignalSpy tout(barre, &DMenuBar::SignalAction);
        // Forgets anything the window recorded while the menus were built and the window was
        // shown.
        fenetre.recus.clear();
        QTest::keyClick(centre, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(centre, Qt::Key_G, Qt::ControlModifier);
        QTest::keyClick(centre, Qt::Key_R, Qt::ControlModifier); // a visible entry, for comparison
        // Exactly three actions in the order typed. A fourth would mean that one key had reached
        // two actions.
        ASSERT_EQ(tout.count(), 3);
        EXPECT_EQ(tout.at(0).at(0).toInt(), 0);
        EXPECT_EQ(tout.at(1).at(0).toInt(), 1);
        EXPECT_EQ(tout.at(2).at(0).toInt(), 426);
        ASSERT_EQ(dictionnaires.count(), 1);
        EXPECT_EQ(dictionnaires.at(0).at(0).toInt(), 0);
        ASSERT_EQ(guides.count(), 1);
        // The signal carries the guide's own number, not the entry identifier: entry 1 starts
        // guide 0, just as entry 0 starts dictionary 0.
        EXPECT_EQ(guides.at(0).at(0).toInt(), 0);
        // Nothing connects the window explicitly in this test; CreeMenuFenetre made the link when
        // it was given the window.
        EXPECT_TRUE(fenetre.recus.contains(QStringLiteral("dictionnaire(0)")));
        EXPECT_TRUE(fenetre.recus.contains(QStringLiteral("guide(0)")));
        // Takes this window off the screen before the next case shows and activates its own.
        fenetre.hide();
    }
}

TEST_F(MenusStandard, ConnexionsDeLaFenetre)
{
    ContexteMenus contexte(kDeuxLangues, false);
    FenetreEssaiMenus fenetre(2);
    auto *barre = new DMenuAvecOuvrages(&fenetre, contexte.contexte.get());
    fenetre.setMenuBar(barre);
    // Kind 5 is listed twice on purpose. A second connection would appear below as doubled
    // messages in the window's record.
    for (int type : {1, 4, 5, 5, 100, 101, 0})
        barre->CreeMenuFenetre(type, &fenetre, 1);
    // Kind 5 asked twice keeps its one menu and connects once.
    EXPECT_EQ(barre->CreeMenuFenetre(5, &fenetre, 1), barre->DonneMenu(5));
    // Emitting the signal directly runs the same slots as opening the menu, without showing a
    // popup.
    emit barre->DonneMenu(10)->aboutToShow();
    // The whole record is compared, so this checks both the order, actions before menu, and that
    // each message came once although kind 5 has been requested three times by now.
    EXPECT_EQ(fenetre.recus, (QStringList{QStringLiteral("actionsFavoris"), QStringLiteral("menuFavoris")}));
    fenetre.recus.clear();
    emit barre->DonneMenu(1)->aboutToShow();
    // Opening the file menu makes the window update which entries are disabled.
    EXPECT_EQ(fenetre.recus, QStringList{QStringLiteral("desactive")});
    fenetre.recus.clear();
    // Work keys are not the numbers sent: key 4 starts dictionary 2 and key 18 starts guide 5.
    barre->DonneActionOuvrage(4, 0)->trigger();
    barre->DonneActionOuvrage(18, 0)->trigger();
    barre->DonneAction(442)->trigger(); // a window entry: nothing from the bar
    EXPECT_EQ(fenetre.recus, (QStringList{QStringLiteral("dictionnaire(2)"), QStringLiteral("guide(5)")}));
    fenetre.recus.clear();
    // The language sub-menu reports to the window directly.
    barre->DonneMenu(11)->DonneActions().value(204)->trigger();
    EXPECT_EQ(fenetre.recus, QStringList{QStringLiteral("action(204)")});
}

// ---- Works ----

QStringList TextesDe(QList<QAction *> const &actions)
{
    QStringList textes;
    for (QAction *action : actions)
        textes << action->text();
    return textes;
}

// "Illustrations" needs the visual content and French: it is listed for language 1, or for
// language 0 when French is among the languages, but not for language 2. "Français et anglais"
// needs both languages to be present.
TEST(OuvragesDuMenu, ListesSelonLanguesEtVisuel)
{
    QString const dicos = QStringLiteral(
        "Définitions|Synonymes|Antonymes|Cooccurrences|Champ lexical|Famille|Conjugaison|Rimes|Citations|Historique");
    QString const guides = QStringLiteral("Orthographe|Lexique|Grammaire|Syntaxe|Ponctuation|Style|Rédaction|"
                                          "Typographie|Phonétique|Historique|Points de langue");
    struct Cas {
        char const *nom;
        uint32_t langues;
        bool visuel;
        int langue;
        QString dictionnaires;
        QString lesGuides;
    } const kCas[] = {
        {"francaisSansVisuel", kFrancais, false, 0, dicos, guides},
        {"francaisAvecVisuel", kFrancais, true, 0, dicos + QStringLiteral("|Illustrations"), guides},
        {"anglaisAvecVisuelLangue0", kAnglais, true, 0, dicos, guides},
        {"anglaisAvecVisuelLangue2", kAnglais, true, 2, dicos, guides},
        {"anglaisAvecVisuelLangue1", kAnglais, true, 1, dicos + QStringLiteral("|Illustrations"), guides},
        {"deuxLanguesSansVisuel", kDeuxLangues, false, 0, dicos, guides + QStringLiteral("|Français et anglais")},
        {"deuxLanguesAvecVisuelLangue2", kDeuxLangues, true, 2, dicos,
         guides + QStringLiteral("|Français et anglais")},
        {"deuxLanguesAvecVisuel", kDeuxLangues, true, 0, dicos + QStringLiteral("|Illustrations"),
         guides + QStringLiteral("|Français et anglais")},
    };
    for (auto const &cas : kCas) {
        SCOPED_TRACE(cas.nom);
        ContexteMenus contexte(cas.langues, cas.visuel);
        DMenuAvecOuvrages barre(nullptr, contexte.contexte.get());
        // The first argument chooses dictionaries, when true, or guides. The second filters by
        // language, and 0 asks for no particular one.
        EXPECT_EQ(TextesDe(barre.DonneActionsOuvrages(true, cas.langue)).join(QLatin1Char('|')), cas.dictionnaires);
        EXPECT_EQ(TextesDe(barre.DonneActionsOuvrages(false, cas.langue)).join(QLatin1Char('|')), cas.lesGuides);
        // The action exists as soon as the visual content does, even when the language filter
        // leaves it out of the list. English with visual content and language 0 is such a case:
        // key 24 answers, but the list lacks the entry.
        EXPECT_EQ(barre.DonneActionOuvrage(24, 1) != nullptr, cas.visuel);
        // The same work by its entry identifier: key 24 is registered as entry 14.
        EXPECT_EQ(barre.DonneAction(14) != nullptr, cas.visuel);
        EXPECT_EQ(barre.DonneActionOuvrage(50, 0) != nullptr, cas.langues == kDeuxLangues);
        // An unknown key gives null, so callers must test the result before using it.
        EXPECT_EQ(barre.DonneActionOuvrage(77, 0), nullptr);
        // Works 1 and 12 carry the general dictionary and guide icons; an ordinary work such as 4,
        // checked last, has none.
        EXPECT_TRUE(IconeDe(barre.DonneActionOuvrage(1, 0)->icon(), QStringLiteral(":/Images/icone-dicos.svg")));
        EXPECT_TRUE(IconeDe(barre.DonneActionOuvrage(12, 0)->icon(), QStringLiteral(":/Images/icone-guides.svg")));
        EXPECT_TRUE(barre.DonneActionOuvrage(4, 0)->icon().isNull());
    }
}

TEST(OuvragesDuMenu, SignauxParOuvrage)
{
    struct Cas {
        // A work key, which is neither the entry identifier nor the number sent in the signal.
        // Each key starts either a dictionary or a guide, and -1 marks the one it does not start.
        int cle;
        int dictionnaire; // -1: none
        int guide;
    } const kCas[] = {
        {1, 0, -1},   {2, 17, -1},  {4, 2, -1},   {5, 3, -1},  {6, 5, -1},   {7, 6, -1},  {9, 8, -1},
        {48, 20, -1}, {11, 13, -1}, {23, 9, -1},  {24, 12, -1}, {27, 14, -1}, {12, -1, 0}, {13, -1, 1},
        {14, -1, 2},  {15, -1, 3},  {16, -1, 4},  {17, -1, 6}, {18, -1, 5},  {20, -1, 8}, {19, -1, 7},
        {29, -1, 12}, {21, -1, 9},  {25, -1, 11}, {50, -1, 13},
    };
    // Both languages and the visual content are needed, or keys 50 and 24 would have no action and
    // stop the test.
    ContexteMenus contexte(kDeuxLangues, true);
    DMenuAvecOuvrages barre(nullptr, contexte.contexte.get());
    QSignalSpy dictionnaires(&barre, &DMenuAvecOuvrages::SignalLanceDictionnaire);
    QSignalSpy guides(&barre, &DMenuAvecOuvrages::SignalLanceGuide);
    QSignalSpy favoris(&barre, &DMenuAvecOuvrages::SignalLanceFavoris);
    for (auto const &cas : kCas) {
        SCOPED_TRACE(cas.cle);
        // The spies serve all cases, so their counts must return to zero before each trigger.
        dictionnaires.clear();
        guides.clear();
        QAction *action = barre.DonneActionOuvrage(cas.cle, 0);
        ASSERT_NE(action, nullptr);
        action->trigger();
        // Asserted, not just expected, because reading at(0) below is valid only when the signal
        // was received.
        ASSERT_EQ(dictionnaires.count(), cas.dictionnaire >= 0 ? 1 : 0);
        ASSERT_EQ(guides.count(), cas.guide >= 0 ? 1 : 0);
        if (cas.dictionnaire >= 0)
            EXPECT_EQ(dictionnaires.at(0).at(0).toInt(), cas.dictionnaire);
        else
            EXPECT_EQ(guides.at(0).at(0).toInt(), cas.guide);
    }
    dictionnaires.clear();
    guides.clear();
    // 426 is a real entry but not a work, and -7 is no entry at all. Neither may start anything.
    barre.PriseActionMoiMeme(426);
    barre.PriseActionMoiMeme(-7);
    EXPECT_EQ(dictionnaires.count() + guides.count() + favoris.count(), 0);
    // Identifier 2 starts the favourites, through a third signal that the table above does not
    // cover.
    barre.PriseActionMoiMeme(2);
    EXPECT_EQ(favoris.count(), 1);
}

TEST(OuvragesDuMenu, RafraichissementDuMenuAffichage)
{
    ContexteMenus contexte(kDeuxLangues, false);
    DMenuAvecOuvrages barre(nullptr, contexte.contexte.get());
    barre.PriseMetAJourMenuAffichage(); // no entry 456 yet: nothing
    DMenu *affichage = barre.ConstruisMenu(100, 2, 1);
    QAction *traductions = barre.DonneAction(456);
    ASSERT_NE(traductions, nullptr);
    // Goes on, off and on again, so both changes are seen and a refresh that worked only once
    // would fail.
    for (bool affiche : {true, false, true}) {
        contexte.contexte->DonnePrefs().MetsAfficheTraductionsDefs(affiche);
        // The preference alone does not touch the entry; its state is brought up to date when the
        // menu is about to open.
        emit affichage->aboutToShow();
        // The check mark is the opposite of the preference: the entry is checked while
        // translations are not shown.
        EXPECT_EQ(traductions->isChecked(), !affiche);
    }
    // The argument is the bar's present state and the text offers the opposite action, so false, a
    // hidden bar, gives "Afficher".
    barre.MetsTexteActionBarreLaterale(false);
    EXPECT_EQ(barre.DonneAction(427)->text(), QStringLiteral("Afficher la barre latérale"));
    barre.MetsTexteActionBarreLaterale(true);
    EXPECT_EQ(barre.DonneAction(427)->text(), QStringLiteral("Masquer la barre latérale"));

    ContexteMenus correcteur(kFrancais, false);
    DMenuAvecOuvrages barreCorrecteur(nullptr, correcteur.contexte.get());
    barreCorrecteur.ConstruisMenu(100, 1, 1);
    // The detections entry, 464, exists in the display menu of window kind 1, which has neither
    // 427 nor 456. The two calls at the end rely on that absence.
    barreCorrecteur.MetsTexteActionListeDetections(true);
    EXPECT_EQ(barreCorrecteur.DonneAction(464)->text(), QStringLiteral("Masquer la liste de détections"));
    barreCorrecteur.MetsTexteActionListeDetections(false);
    EXPECT_EQ(barreCorrecteur.DonneAction(464)->text(), QStringLiteral("Afficher la liste de détections"));
    // A window without the entry: nothing happens.
    barreCorrecteur.MetsTexteActionBarreLaterale(true);
    // The last two calls find no entry to change and must return without following a null action.
    barreCorrecteur.PriseMetAJourMenuAffichage();
}

// ---- Sub-menus, tool buttons, context menu ----

TEST(OuvragesAilleurs, SousMenusEtBoutons)
{
    struct Cas {
        char const *nom;
        uint32_t langues;
        bool visuel;
        // The language for which the button lists are prepared, not the set of installed
        // languages.
        int langue;
        // Ten dictionaries, plus the illustrations when they exist and the language is French: two
        // languages with visual content give 10 for language 2 and 11 for language 1. Guides are
        // 11, or 12 when both languages are present.
        int dictionnaires; // entries of the dictionaries button's list
        int guides;
    } const kCas[] = {
        {"francaisVisuelFrancais", kFrancais, true, 1, 11, 11},
        {"deuxLanguesVisuelAnglais", kDeuxLangues, true, 2, 10, 12},
        {"deuxLanguesVisuelFrancais", kDeuxLangues, true, 1, 11, 12},
        {"anglaisSansVisuel", kAnglais, false, 2, 10, 11},
    };
    for (auto const &cas : kCas) {
        SCOPED_TRACE(cas.nom);
        ContexteMenus contexte(cas.langues, cas.visuel);
        FenetreEssaiMenus fenetre(2);
        auto *barre = new DMenuAvecOuvrages(&fenetre, contexte.contexte.get());
        fenetre.setMenuBar(barre);
        // Menu 5 provides sub-menus -2 and -3, and menu 0 then provides entries 0 and 1, which the
        // buttons take as default actions. Both must exist before the buttons are created.
        barre->CreeMenuFenetre(5, &fenetre, 1);
        barre->CreeMenuFenetre(0, &fenetre, 1);
        // Compares action pointers: the sub-menu shows the bar's own works actions, not copies, so
        // whoever rebuilds a list must not delete them.
        EXPECT_EQ(barre->DonneMenu(-2)->actions(), barre->DonneActionsOuvrages(true, 0));
        EXPECT_EQ(barre->DonneMenu(-3)->actions(), barre->DonneActionsOuvrages(false, 0));

        DToolButton *boutonDicos = barre->CreeBoutonDictionnaires(&fenetre, 30);
        DToolButton *boutonGuides = barre->CreeBoutonGuides(&fenetre, 30);
        EXPECT_EQ(boutonDicos->defaultAction(), barre->DonneAction(0));
        EXPECT_EQ(boutonGuides->defaultAction(), barre->DonneAction(1));
        // A click on the button runs the default action, while the arrow beside it opens the list.
        EXPECT_EQ(boutonDicos->popupMode(), QToolButton::MenuButtonPopup);
        EXPECT_EQ(boutonDicos->toolButtonStyle(), Qt::ToolButtonIconOnly);
        EXPECT_TRUE(boutonDicos->autoRaise());
        EXPECT_EQ(boutonDicos->minimumSize(), QSize(30, 30));
        EXPECT_EQ(boutonDicos->font(), fenetre.font());

        for (int fois = 0; fois < 2; ++fois) { // prepared again: the same list, not twice as long
            barre->PrepareMenuBoutonOuvrage(boutonDicos, cas.langue);
            barre->PrepareMenuBoutonOuvrage(boutonGuides, cas.langue);
            // Asserted because the list is created on preparation and is read just below.
            ASSERT_NE(boutonDicos->menu(), nullptr);
            EXPECT_EQ(boutonDicos->menu()->actions().size(), cas.dictionnaires);
            EXPECT_EQ(boutonGuides->menu()->actions().size(), cas.guides);
        }
        // Language 0 or a button of another action: unchanged.
        barre->PrepareMenuBoutonOuvrage(boutonDicos, 0);
        // Language 0 neither empties nor refills the list, so the count from the loop stays.
        EXPECT_EQ(boutonDicos->menu()->actions().size(), cas.dictionnaires);
        // Its default action is entry 426, neither dictionaries nor guides, so no menu may be
        // attached to it.
        QToolButton autre;
        autre.setDefaultAction(barre->DonneAction(426));
        barre->PrepareMenuBoutonOuvrage(&autre, 1);
        EXPECT_EQ(autre.menu(), nullptr);
        // The works actions survive the lists' rebuilding.
        EXPECT_EQ(barre->DonneMenu(-2)->actions(), barre->DonneActionsOuvrages(true, 0));
    }
}

// Fills a menu description in one expression for the tables below. The flags say whether works go
// into the product menu and whether the dictionaries and guides entries open sub-menus; the three
// lists are the main level and the contents of those sub-menus.
InfoMenuQuorvel Description(bool produit, bool sousDicos, bool sousGuides,
                            std::list<idElementMenuQuorvel> principal, std::list<idElementMenuQuorvel> dicos,
                            std::list<idElementMenuQuorvel> guides)
{
    InfoMenuQuorvel info;
    info.MetsPossedeMenuQuorvel(produit);
    info.MetsMenuDicosPossedeSousMenu(sousDicos);
    info.MetsMenuGuidesPossedeSousMenu(sousGuides);
    // The accessor gives the list by reference, so assigning to it fills the description itself.
    info.PreteListeElementNiveau1() = std::move(principal);
    info.PreteListeElementNiveau2Dico() = std::move(dicos);
    info.PreteListeElementNiveau2Guide() = std::move(guides);
    return info;
}

// Converts a plain number, so the tables can also use values that match no work, such as 77 and
// -3.
idElementMenuQuorvel Id(int n)
{
    return static_cast<idElementMenuQuorvel>(n);
}

// The descriptions use work keys and the results show entry identifiers, so key 4 appears as 5 and
// key 13 as 17. Unknown, repeated and unavailable works are skipped: 4, 77, 4, -3, 24 without
// visual content leaves only "5". A sub-menu whose works are all unavailable is left out entirely.
TEST(OuvragesAilleurs, MenuContextuelSelonLaDescription)
{
    struct Cas {
        char const *nom;
        bool visuel;
        InfoMenuQuorvel info;
        // The window's own entry, written 900, and its separator must stay in front of whatever is
        // added.
        char const *contextuel;
        // Contents of the product menu. When the description asks for it, the works go there and
        // the context menu gains only [Quorvel], which is shown even with no works in it.
        char const *produit;
    } const kCas[] = {
        {"listeVide", false, Description(false, true, true, {}, {Id(4)}, {Id(13)}), "900 -", ""},
        {"listeVideAvecProduit", false, Description(true, true, true, {}, {}, {}), "900 - [Quorvel]", ""},
        {"correcteurJamais", false, Description(false, false, false, {Id(0), Id(4)}, {}, {}), "900 - 5", ""},
        {"sousMenusRemplis", false,
         Description(false, true, true, {Id(1), Id(12), Id(18)}, {Id(4), Id(5)}, {Id(13)}),
         "900 - [Dictionnaires] [Guides] 22", ""},
        {"sousMenuDicosSansEntreeExistante", false,
         Description(false, true, false, {Id(1), Id(12)}, {Id(24)}, {}), "900 - 1", ""},
        {"sansSousMenuLesOuvragesEux-memes", false, Description(false, false, false, {Id(1), Id(12)}, {Id(4)}, {}),
         "900 - 0 1", ""},
        {"inconnusEtDoubles", false,
         Description(false, false, false, {Id(4), Id(77), Id(4), Id(-3), Id(24)}, {}, {}), "900 - 5", ""},
        {"illustrationsAvecVisuel", true, Description(false, false, false, {Id(24)}, {}, {}), "900 - 14", ""},
        {"dansLeMenuProduit", false,
         Description(true, true, false, {Id(1), Id(13), Id(4)}, {Id(2), Id(2)}, {}), "900 - [Quorvel]",
         "[Dictionnaires] 17 5"},
    };
    for (auto const &cas : kCas) {
        SCOPED_TRACE(cas.nom);
        ContexteMenus contexte(kFrancais, cas.visuel);
        FenetreEssaiMenus fenetre(2);
        auto *barre = new DMenuAvecOuvrages(&fenetre, contexte.contexte.get());
        fenetre.setMenuBar(barre);
        barre->CreeMenuFenetre(5, &fenetre, 1);
        barre->CreeMenuFenetre(0, &fenetre, 1);
        InfoMenuQuorvel const info = cas.info;
        // The source is static, so it is shared by all bars and outlives this one. The lambda
        // holds its own copy of the description.
        DMenuAvecOuvrages::MetsSourceInfoMenu([info]() { return info; });

        QMenu contextuel;
        // Stands for an entry that the window added itself. It belongs to the context menu, so the
        // rebuilding must leave it alone.
        QAction *propre = contextuel.addAction(QStringLiteral("Copier"));
        contextuel.addSeparator();
        barre->MetsMenuContextuelOuvrages(&contextuel);
        barre->MetsMenuContextuelOuvrages(&contextuel); // one connection
        // Describes a menu by what each action is. The window's own entry is recognised by its
        // pointer and sub-menus by their title; the rest are looked up among the bar's
        // identifiers.
        auto decris = [&](QMenu const *menu) {
            QStringList parties;
            for (QAction *action : menu->actions()) {
                if (action == propre)
                    parties << QStringLiteral("900");
                else if (action->isSeparator())
                    parties << QStringLiteral("-");
                else if (action->menu())
                    parties << QStringLiteral("[%1]").arg(action->menu()->title());
                else
                    parties << IdentifiantDansBarre(barre, nullptr, action);
            }
            return parties.join(QLatin1Char(' '));
        };
        for (int fois = 0; fois < 2; ++fois) { // rebuilt at each showing, never doubled
            emit contextuel.aboutToShow();
            EXPECT_EQ(decris(&contextuel), QString::fromUtf8(cas.contextuel));
            EXPECT_EQ(decris(barre->DonneMenuProduit()), QString::fromUtf8(cas.produit));
        }
        // Once forgotten, the menu must no longer follow its signal. The source is then changed to
        // a single work, which a remaining connection would show as "900 - 5" at the next opening.
        barre->OublieMenuContextuelOuvrages(&contextuel);
        DMenuAvecOuvrages::MetsSourceInfoMenu([]() { return Description(false, false, false, {Id(4)}, {}, {}); });
        emit contextuel.aboutToShow();
        EXPECT_EQ(decris(&contextuel), QString::fromUtf8(cas.contextuel));
        // Takes the source away again, so a later test does not inherit this description through
        // the static setting.
        DMenuAvecOuvrages::MetsSourceInfoMenu({});
    }
}

// A window that deletes its context menu leaves every works action alive.
TEST(OuvragesAilleurs, MenuContextuelDetruitSansLesOuvrages)
{
    ContexteMenus contexte(kFrancais, false);
    DMenuAvecOuvrages barre(nullptr, contexte.contexte.get());
    DMenuAvecOuvrages::MetsSourceInfoMenu([]() { return Description(false, false, false, {Id(4), Id(13)}, {}, {}); });
    {
        // Lives only inside this block while the bar lives on. Deleting a menu deletes the actions
        // it is the parent of, so the works actions must belong to something else.
        QMenu contextuel;
        barre.MetsMenuContextuelOuvrages(&contextuel);
        emit contextuel.aboutToShow();
        // Just the two works: this menu had no entry of its own, and no separator is added for it.
        EXPECT_EQ(contextuel.actions().size(), 2);
    }
    // Looks the action up again through the bar, then reads its text, to show that it is still
    // registered and usable after the menu is gone.
    ASSERT_NE(barre.DonneActionOuvrage(4, 0), nullptr);
    EXPECT_EQ(barre.DonneActionOuvrage(4, 0)->text(), QStringLiteral("Synonymes"));
    // Called directly, because the destroyed menu can no longer send its signal. The bar must have
    // dropped its pointer, or this would touch a deleted menu.
    barre.PriseAjusteMenuContextuelDesOuvrages(); // the recorded menu is gone: nothing
    DMenuAvecOuvrages::MetsSourceInfoMenu({});
}

} // namespace
