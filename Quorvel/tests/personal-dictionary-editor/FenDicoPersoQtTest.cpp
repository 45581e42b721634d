// The personal dictionaries window as a user meets it, on the real
// controller, lists, documents and engine: the three panes and their saved
// widths, the list of words under its title and count, the sort menu, the
// keys (Delete by zone, typing on the add button), the buttons that follow
// the commands, the File menu's forms, the trace toggle; and the splitter
// preference read from damaged bytes.

#include <algorithm>

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>
#include <QWindow>

#include "Quorvel/personal-dictionaries-window/PanneauxEditionAbs.h"
#include "Quorvel/personal-dictionary-editor/FabriquePanneauxEditionQt.h"
#include "Quorvel/personal-dictionary-editor/DialoguesDicoPerso.h"
#include "Quorvel/personal-dictionary-editor/EditeurTexteBrenmarique.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoAlerteQt.h"
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoPersoQt.h"
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"
#include "Quorvel/shell-windows/DMenuOuvrageMinimale.h"
#include "Quorvel/tests/personal-dictionary-editor/FenDicoPersoQtEssai.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/ListeMotsResultatsItemDelegate.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libappgui/gui/DMenu.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/ListeChoixFlottante.h"
#include "libguikit/core/DBoutonAbstrait.h"
#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/core/RoutinesGeneralesQt.h"

namespace {

// Records what the window asks the system to open, instead of opening it.
class OuvreurEnregistreur : public Ouvreur {
public:
    explicit OuvreurEnregistreur(QStringList &appels) : appels(appels) {}
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        appels << programme + QChar(u'|') + arguments.join(QChar(u'|'));
        return true;
    }
    QStringList &appels;
};

using namespace essais_fen_dico_perso;
using namespace CstFenetreDicoPerso;

QByteArray Legacy(QList<int> const &tailles)
{
    QByteArray o;
    QDataStream f(&o, QIODevice::WriteOnly);
    f.setVersion(QDataStream::Qt_6_0);
    f << qint32(1) << qint32(1) << tailles;
    return o;
}

QByteArray Textes(QStringList const &textes, QDataStream::Version version = QDataStream::Qt_6_0)
{
    QByteArray o;
    QDataStream f(&o, QIODevice::WriteOnly);
    f.setVersion(version);
    f << textes;
    return o;
}

// ---- The splitter preference's reader, on bytes written by hand ----

TEST(PositionsSeparateurs, OctetsEcritsALaMainEtAbimes)
{
    QByteArray const courant = Textes({QStringLiteral("210"), QStringLiteral("330"), QStringLiteral("460")});
    struct Cas {
        char const *nom;
        QByteArray octets;
        std::optional<QList<int>> attendu;
    };
    QList<int> const trois{210, 330, 460};
    Cas const cas[] = {
        {"format courant", courant, trois},
        {"format ancien", Legacy(trois), trois},
        {"vide", QByteArray(), std::nullopt},
        {"tronque", courant.left(courant.size() - 3), std::nullopt},
        {"ancien tronque", Legacy(trois).left(14), std::nullopt},
        {"quatre nombres", Textes({"1", "2", "3", "4"}), std::nullopt},
        {"ancien a quatre nombres", Legacy({1, 2, 3, 4}), std::nullopt},
        {"deux nombres", Textes({"1", "2"}), std::nullopt},
        {"negatif", Textes({"-5", "300", "400"}), std::nullopt},
        {"enorme", Textes({"99999999", "300", "400"}), std::nullopt},
        {"pas decimal", Textes({"0x10", "300", "400"}), std::nullopt},
        {"lettres", Textes({"abc", "300", "400"}), std::nullopt},
        {"octets quelconques", QByteArray("\xff\xfe\x00\x01garbage", 11), std::nullopt},
        {"longueur annoncee enorme", QByteArray::fromHex("000000037ffffffe0031"), std::nullopt},
        {"liste annoncee enorme", QByteArray::fromHex("0000000100000001ffffff00"), std::nullopt},
        {"octets en trop", courant + QByteArray("x"), std::nullopt},
        {"etat d'un QSplitter", QByteArray::fromHex("000000ff00000001000000020000012c000001f4"), std::nullopt},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(FenDicoPersoQt::LisPositionsSeparateurs(c.octets), c.attendu);
    }
    // What the window writes is the current format.
    EXPECT_EQ(FenDicoPersoQt::EcrisPositionsSeparateurs(trois), courant);
}

// ---- The window ----

class FenDicoPersoQtTest : public FenetreDicoPersoEssai {
protected:
    void PrepareDocuments()
    {
        dicoA = NouveauDocument(1, u"Alpha");
        dicoB = NouveauDocument(1, u"Bravo");
        anglais = NouveauDocument(1, u"English words");
        liste = NouveauDocument(2, u"Mes règles");
        ASSERT_TRUE(dicoA && dicoB && anglais && liste);
        EnregistreMots(*dicoA, {QStringLiteral("flonflona"), QStringLiteral("flonflonb"), QStringLiteral("flonflonc")});
        EnregistreMots(*anglais, {QStringLiteral("zorbly"), QStringLiteral("quaffle")}, 4);
    }
    std::shared_ptr<DocumentPersonnelMots> dicoA, dicoB, anglais, liste;
};

TEST_F(FenDicoPersoQtTest, TroisVoletsTitreComptesEtTri)
{
    PrepareDocuments();
    OuvreFenetre();
    EXPECT_EQ(fenetre->objectName().isEmpty(), true);
    EXPECT_EQ(fenetre->DonneVueDicos()->objectName(), QStringLiteral("ListeDicos"));
    EXPECT_EQ(fenetre->DonneVueMots()->objectName(), QStringLiteral("ListeMots"));
    EXPECT_EQ(fenetre->DonneSectionEdition()->objectName(), QStringLiteral("SectionEdition"));
    EXPECT_EQ(fenetre->DonneScrollEdition()->objectName(), QStringLiteral("ScrollEdition"));
    EXPECT_TRUE(fenetre->windowTitle().endsWith(QStringLiteral(" \u2013 Quorvel")));
    // First opening: 1000 x 710 (fitted to the screen), panes at 1:4 and 2:3.
    EXPECT_LE(fenetre->width(), 1000);
    QList<int> const externe = fenetre->DonneSeparateurExterne()->sizes();
    QList<int> const interne = fenetre->DonneSeparateurInterne()->sizes();
    ASSERT_EQ(externe.size(), 2);
    ASSERT_EQ(interne.size(), 2);
    EXPECT_NEAR(double(externe[0]) / (externe[0] + externe[1]), 0.2, 0.06);
    EXPECT_NEAR(double(interne[0]) / (interne[0] + interne[1]), 0.4, 0.08);
    EXPECT_EQ(fenetre->DonneBandeauListeMots()->width(), interne[0]);

    CliqueDico(dicoA->DonneIdentifiant());
    EXPECT_EQ(MotsMontres(), (QStringList{QStringLiteral("flonflona"), QStringLiteral("flonflonb"),
                                          QStringLiteral("flonflonc")}));
    EXPECT_EQ(fenetre->DonneLabelTitre()->DonneTexte(), QStringLiteral("Alpha"));
    EXPECT_TRUE(fenetre->DonneLabelExplication()->text().contains(u'3')) << fenetre->DonneLabelExplication()->text().toStdString();

    // The sort menu: descending, then back.
    DMenu *tri = fenetre->DonneMenuTri();
    emit tri->aboutToShow();
    QAction *decroissant = nullptr, *croissant = nullptr, *categorie = nullptr;
    QStringList textes;
    for (QAction *a : tri->actions()) {
        textes << a->text();
        if (a->property("ordreTri").isValid())
            (a->data().toBool() ? croissant : decroissant) = a;
        if (a->property("ColonneTri").isValid() &&
            a->data().value<VueListeMotsQt::eTypColonne>() == VueListeMotsQt::eColonneCategorie)
            categorie = a;
    }
    EXPECT_EQ(textes.front(), QStringLiteral("Trier par\u00A0:"));
    EXPECT_TRUE(textes.contains(QStringLiteral("Modifiay")));
    ASSERT_TRUE(decroissant && croissant && categorie);
    QAction *mot = nullptr;
    for (QAction *a : tri->actions())
        if (a->property("ColonneTri").isValid() &&
            a->data().value<VueListeMotsQt::eTypColonne>() == VueListeMotsQt::eColonneMot)
            mot = a;
    ASSERT_NE(mot, nullptr);
    mot->trigger();
    decroissant->trigger();
    ASSERT_TRUE(Attends([&] { return MotsMontres().value(0) == QStringLiteral("flonflonc"); }));
    croissant->trigger();
    ASSERT_TRUE(Attends([&] { return MotsMontres().value(0) == QStringLiteral("flonflona"); }));
    EXPECT_EQ(fenetre->DonneVueMots()->DonneColonneTri(), int(VueListeMotsQt::eColonneMot));
    categorie->trigger();
    EXPECT_EQ(fenetre->DonneVueMots()->DonneColonneTri(), int(VueListeMotsQt::eColonneCategorie));
    // The list's own sort comes back to the menu.
    fenetre->MetsCriteresTri(VueListeMotsQt::eColonneMot, false);
    EXPECT_TRUE(decroissant->isChecked());

    // The language filter, when both languages are active.
    if (Ctrl().PlusieursLanguesActives()) {
        CliqueDico(anglais->DonneIdentifiant());
        ASSERT_EQ(MotsMontres().size(), 2);
        QAction *francais = nullptr, *tous = nullptr;
        for (QAction *a : tri->actions()) {
            if (!a->property("langue").isValid())
                continue;
            if (a->property("langue").toInt() == 1)
                francais = a;
            else if (a->property("langue").toInt() == 0)
                tous = a;
        }
        ASSERT_TRUE(francais && tous);
        francais->trigger();
        EXPECT_EQ(Ctrl().DonneFiltreLangue(), 1);
        ASSERT_TRUE(Attends([&] { return MotsMontres().isEmpty(); }));
        // Menu-bar action 206 with filter 1 goes to 2, then to "Tous".
        fenetre->PriseActionMenu(206);
        EXPECT_EQ(Ctrl().DonneFiltreLangue(), 2);
        fenetre->PriseActionMenu(206);
        EXPECT_EQ(Ctrl().DonneFiltreLangue(), 0);
        EXPECT_TRUE(tous->isChecked());
    }
}

// The order the user chose in the sort menu holds while the lists are remade
// around the same dictionary (a word added from the corrector, a rebuild of
// the lists); another dictionary comes in word order, and the menu says so.
TEST_F(FenDicoPersoQtTest, LeTriChoisiTientQuandLesListesSeRefont)
{
    PrepareDocuments();
    OuvreFenetre();
    CliqueDico(dicoA->DonneIdentifiant());
    DMenu *tri = fenetre->DonneMenuTri();
    emit tri->aboutToShow();
    QAction *decroissant = nullptr, *croissant = nullptr, *mot = nullptr;
    for (QAction *a : tri->actions()) {
        if (a->property("ordreTri").isValid())
            (a->data().toBool() ? croissant : decroissant) = a;
        if (a->property("ColonneTri").isValid() &&
            a->data().value<VueListeMotsQt::eTypColonne>() == VueListeMotsQt::eColonneMot)
            mot = a;
    }
    ASSERT_TRUE(decroissant && croissant && mot);
    decroissant->trigger();
    ASSERT_TRUE(Attends([&] { return MotsMontres().value(0) == QStringLiteral("flonflonc"); }));

    auto const decroissante = [](QStringList l) {
        QStringList attendu = l;
        std::sort(attendu.begin(), attendu.end(), std::greater<>());
        return l == attendu;
    };
    struct Cas {
        char const *nom;
        std::function<void()> refait;
        int mots;
    };
    Cas const cas[] = {
        {"a word added from the corrector",
         [&] {
             nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> mots;
             mots.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(u"flonflonab"), eLangue::Francais, nullptr));
             fenetre->FenDicoPersoAbs::AjouteMotsDuCorrecteur(dicoA->DonneIdentifiant(), std::move(mots));
         },
         4},
        {"the lists rebuilt", [&] { Ctrl().AppliqueEtatsItems(); }, 4},
        {"the same dictionary selected again", [&] { Ctrl().MetsDocumentsSelectionnes({dicoA->DonneIdentifiant()}, true); },
         4},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        c.refait();
        ASSERT_TRUE(Attends([&] { return !fenetre->DonneVueMots()->EstEnConstruction(); }));
        QApplication::processEvents();
        QStringList const montres = MotsMontres();
        EXPECT_EQ(montres.size(), c.mots) << montres.join(u' ').toStdString();
        EXPECT_TRUE(decroissante(montres)) << montres.join(u' ').toStdString();
        EXPECT_FALSE(fenetre->DonneVueMots()->EstTriCroissant());
        EXPECT_TRUE(decroissant->isChecked());
    }

    // Another dictionary, then back: word order, ascending, marked in the menu.
    CliqueDico(anglais->DonneIdentifiant());
    CliqueDico(dicoA->DonneIdentifiant());
    ASSERT_TRUE(Attends([&] { return MotsMontres().value(0) == QStringLiteral("flonflona"); }))
        << MotsMontres().join(u' ').toStdString();
    EXPECT_TRUE(fenetre->DonneVueMots()->EstTriCroissant());
    EXPECT_TRUE(croissant->isChecked());
    EXPECT_TRUE(mot->isChecked());
}

TEST_F(FenDicoPersoQtTest, SupprimerSelonLaZoneEtFrappeSurLeBoutonAjout)
{
    PrepareDocuments();
    OuvreFenetre();
    CliqueDico(dicoA->DonneIdentifiant());
    QSignalSpy motsSupprimes(fenetre->DonneActionFenetre(kActionSupprimerMots), &QAction::triggered);
    QSignalSpy documentsSupprimes(fenetre->DonneActionFenetre(kActionSupprimerDocuments), &QAction::triggered);
    // The shortcuts are "del" in the context of each list.
    EXPECT_EQ(fenetre->DonneActionFenetre(kActionSupprimerMots)->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    EXPECT_EQ(fenetre->DonneActionFenetre(kActionSupprimerDocuments)->shortcutContext(), Qt::WidgetWithChildrenShortcut);
    EXPECT_EQ(fenetre->DonneActionFenetre(kActionSupprimerMots)->shortcut(), QKeySequence(Qt::Key_Delete));

    // A word selected, as a user clicks it.
    QModelIndex const premier = fenetre->DonneVueMots()->model()->index(0, 1);
    QTest::mouseClick(fenetre->DonneVueMots()->viewport(), Qt::LeftButton, {},
                      fenetre->DonneVueMots()->visualRect(premier).center());
    ASSERT_TRUE(Attends([&] { return Ctrl().ADesMotsSelectionnes(); }));
    // Every question answered "no": nothing is deleted.
    CrochetAlertes crochet([](AlerteInterceptee const &a) { return CrochetAlertes::Reponse{a.echap}; });
    QWidget *edition = fenetre->DonneScrollEdition();
    edition->setFocusPolicy(Qt::StrongFocus);
    struct Cas {
        char const *nom;
        QWidget *zone;
        int mots;
        int documents;
    };
    Cas const cas[] = {{"liste des mots", fenetre->DonneVueMots(), 1, 0},
                       {"section d'édition", edition, 1, 0},
                       {"liste des documents", fenetre->DonneVueDicos(), 1, 1}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        c.zone->setFocus();
        ASSERT_TRUE(Attends([&] { return c.zone->hasFocus(); }));
        QTest::keyClick(c.zone, Qt::Key_Delete);
        QApplication::processEvents();
        EXPECT_EQ(motsSupprimes.count(), c.mots);
        EXPECT_EQ(documentsSupprimes.count(), c.documents);
    }
    EXPECT_EQ(Ctrl().DonneItemsMots(dicoA->DonneIdentifiant()).size(), 3u);
    // The window's own handler, for a Delete the lists let through.
    CliqueDico(dicoA->DonneIdentifiant());
    QTest::mouseClick(fenetre->DonneVueMots()->viewport(), Qt::LeftButton, {},
                      fenetre->DonneVueMots()->visualRect(fenetre->DonneVueMots()->model()->index(0, 1)).center());
    ASSERT_TRUE(Attends([&] { return Ctrl().ADesMotsSelectionnes(); }));
    fenetre->DonneVueMots()->setFocus();
    ASSERT_TRUE(Attends([&] { return fenetre->DonneVueMots()->hasFocus(); }));
    {
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(fenetre, &touche);
        EXPECT_TRUE(touche.isAccepted());
    }
    EXPECT_EQ(motsSupprimes.count(), 2);
    bool change = false;
    EXPECT_EQ(fenetre->DonneZoneFocus(change), fenetre->DonneVueMots());
    EXPECT_FALSE(change);

    // Ctrl held: nothing reaches the lists from the window.
    fenetre->DonneVueMots()->setFocus();
    QApplication::processEvents();
    {
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
        QApplication::sendEvent(fenetre, &touche);
        EXPECT_FALSE(touche.isAccepted());
    }
    EXPECT_EQ(motsSupprimes.count(), 2);

    // Typing on the focused add button: a letter starts an entry, a space or
    // Escape nothing.
    QToolButton *ajout = fenetre->DonneBoutonBarre(kActionAjouterMot);
    ASSERT_NE(ajout, nullptr);
    ajout->setEnabled(true);
    ajout->setFocusPolicy(Qt::StrongFocus);
    ajout->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(fenetre->BoutonAjoutAFocus());
    struct Frappe {
        char const *nom;
        Qt::Key touche;
        QString texte;
        bool commence;
    };
    Frappe const frappes[] = {{"espace", Qt::Key_Space, QStringLiteral(" "), false},
                              {"Échap", Qt::Key_Escape, QStringLiteral("\x1b"), false},
                              {"lettre a", Qt::Key_A, QStringLiteral("a"), true}};
    for (Frappe const &f : frappes) {
        SCOPED_TRACE(f.nom);
        Ctrl().AbandonneMotCourant();
        ajout->setFocus();
        QKeyEvent touche(QEvent::KeyPress, f.touche, Qt::NoModifier, f.texte);
        QApplication::sendEvent(fenetre, &touche);
        QApplication::processEvents();
        PanneauEditionAbs *panneau = fenetre->DonnePanneauCourant();
        if (panneau == nullptr) {
            // Without the editors, a letter asks the controller for a new entry.
            EXPECT_EQ(Ctrl().DonneMotCourant() != nullptr, f.commence);
        }
    }
}

// A key that the word list leaves climbs back through its parents to the
// window, which had handed it to the list: it goes no further (it used to be
// handed on again and again until the stack overflowed), whether the focus is
// in the list, elsewhere in the window, or in no widget of the window (typed
// while another window is active, as a test's keys may be).
TEST_F(FenDicoPersoQtTest, UneToucheQueLaListeLaisseNeTournePasEnRond)
{
    PrepareDocuments();
    OuvreFenetre();
    CliqueDico(dicoA->DonneIdentifiant());
    struct Cas {
        char const *nom;
        Qt::Key touche;
        QString texte;
    };
    Cas const cas[] = {{"F7", Qt::Key_F7, QString()},
                       {"Entrée", Qt::Key_Return, QStringLiteral("\r")},
                       {"Échap", Qt::Key_Escape, QStringLiteral("\x1b")}};
    QWidget *const zones[] = {fenetre->DonneVueMots(), fenetre->DonneVueDicos(), nullptr};
    for (QWidget *zone : zones)
        for (Cas const &c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (zone == nullptr ? " sans focus" : " depuis une liste"));
            if (zone != nullptr) {
                zone->setFocus();
                QApplication::processEvents();
            } else if (QWidget *f = QApplication::focusWidget()) {
                f->clearFocus();
            }
            QKeyEvent touche(QEvent::KeyPress, c.touche, Qt::NoModifier, c.texte);
            QApplication::sendEvent(zone != nullptr ? zone : static_cast<QWidget *>(fenetre), &touche);
            QApplication::processEvents();
            EXPECT_TRUE(fenetre->isVisible());
        }
    // The window still answers its keys.
    fenetre->DonneVueMots()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(fenetre->DonneVueMots(), Qt::Key_Down);
    EXPECT_TRUE(fenetre->isVisible());
}

TEST_F(FenDicoPersoQtTest, BoutonsQuiSuiventLesActionsEtMenuFichier)
{
    PrepareDocuments();
    OuvreFenetre();
    QToolButton *autres = fenetre->DonneBoutonAutresActions();
    struct Cas {
        char const *nom;
        bool importer;
        bool exporter;
        bool visible;
    };
    for (Cas const &c : {Cas{"les deux", false, false, false}, Cas{"importer", true, false, true},
                         Cas{"exporter", false, true, true}}) {
        SCOPED_TRACE(c.nom);
        fenetre->ActiveAction(kActionImporter, c.importer);
        fenetre->ActiveAction(kActionExporter, c.exporter);
        EXPECT_EQ(autres->isVisibleTo(fenetre), c.visible);
    }
    fenetre->ActiveAction(kActionCreerDico, false);
    fenetre->ActiveAction(kActionCreerListeRegles, false);
    EXPECT_FALSE(fenetre->DonneBoutonAjout()->isEnabled());
    fenetre->ActiveAction(kActionCreerListeRegles, true);
    EXPECT_TRUE(fenetre->DonneBoutonAjout()->isEnabled());
    // Action 27 alone does not show the sharing button; 24 does.
    fenetre->ActiveAction(kActionAttribuer, true);
    fenetre->ActiveAction(kActionPublier, false);
    fenetre->ActiveAction(kActionPublierModifications, false);
    fenetre->ActiveAction(kActionArreterPublication, false);
    EXPECT_FALSE(fenetre->DonneBoutonPartage()->isVisibleTo(fenetre));
    fenetre->ActiveAction(kActionPublier, true);
    EXPECT_TRUE(fenetre->DonneBoutonPartage()->isVisibleTo(fenetre));
    fenetre->ActiveAction(kActionPublier, false);
    EXPECT_FALSE(fenetre->DonneBoutonPartage()->isVisibleTo(fenetre));
    // The toolbar's buttons follow their actions.
    fenetre->ActiveAction(kActionDupliquer, false);
    EXPECT_FALSE(fenetre->DonneBoutonBarre(kActionDupliquer)->isEnabled());

    // The more-actions menu: export, then import.
    emit autres->menu()->aboutToShow();
    ASSERT_EQ(autres->menu()->actions().size(), 2);
    EXPECT_EQ(autres->menu()->actions()[0]->data().toInt(), int(kActionExporter));

    // The File menu's forms follow the selection.
    ASSERT_NE(fenetre->DonneMenuFichier(), nullptr);
    CliqueDico(liste->DonneIdentifiant());
    QStringList textes = TextesMenu(fenetre->DonneMenuFichier());
    EXPECT_TRUE(textes.contains(QStringLiteral("Importer dans la liste…"))) << textes.join(u'|').toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral("Exporter la liste…")));
    CliqueDico(dicoA->DonneIdentifiant());
    textes = TextesMenu(fenetre->DonneMenuFichier());
    EXPECT_TRUE(textes.contains(QStringLiteral("Importer dans le dictionnaire…"))) << textes.join(u'|').toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral("Exporter le dictionnaire…")));
    // Without Alt at construction, no rebuild nor explorer entry.
    EXPECT_FALSE(textes.contains(QStringLiteral("Reconstruire le dictionnaire")));
    // Without an account, the sharing commands stay out.
    EXPECT_FALSE(textes.contains(QStringLiteral("Activer la synchronisation")));

    // The add menu: new actions each time, no subscription without an account.
    emit fenetre->DonneBoutonAjout()->menu()->aboutToShow();
    QList<QAction *> const ajout = fenetre->DonneBoutonAjout()->menu()->actions();
    QStringList libelles;
    for (QAction *a : ajout)
        if (!a->isSeparator())
            libelles << a->text();
    EXPECT_EQ(libelles.size(), 3) << libelles.join(u'|').toStdString();
    EXPECT_FALSE(libelles.contains(QStringLiteral("S’abonner…")));
    emit fenetre->DonneBoutonAjout()->menu()->aboutToShow();
    EXPECT_EQ(fenetre->DonneBoutonAjout()->menu()->actions().size(), ajout.size());
}

TEST_F(FenDicoPersoQtTest, PreferenceDesSeparateursAQuatreNombresEtFormatAncien)
{
    PrepareDocuments();
    QString const cle = QStringLiteral("fenetres_DPI/DictionnairesPersonnels/positionSeparateur");
    struct Cas {
        char const *nom;
        QVariant valeur;
        bool applique;
    };
    Cas const cas[] = {{"quatre nombres", Textes({"100", "200", "300", "400"}), false},
                       {"format ancien", Legacy({230, 310, 450}), true},
                       {"format courant", Textes({"230", "310", "450"}), true},
                       {"mauvais type", QVariant(42), false}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        PrefsQt::Instance()->MetsValeur(0, UniChaine(cle), c.valeur);
        // The window as the user left it, wide enough for the widths.
        PrefsQt::Instance()->MetsValeur(0, UniChaine(QStringLiteral("fenetres_DPI/DictionnairesPersonnels/W")), 1200);
        PrefsQt::Instance()->MetsValeur(0, UniChaine(QStringLiteral("fenetres_DPI/DictionnairesPersonnels/H")), 760);
        OuvreFenetre();
        QList<int> const externe = fenetre->DonneSeparateurExterne()->sizes();
        QList<int> const interne = fenetre->DonneSeparateurInterne()->sizes();
        if (c.applique) {
            EXPECT_EQ(externe[0], 230);
            // The splitter fills its width in the saved proportion.
            EXPECT_NEAR(double(interne[0]) / (interne[0] + interne[1]), 310.0 / 760.0, 0.01);
        } else {
            EXPECT_NEAR(double(externe[0]) / (externe[0] + externe[1]), 0.2, 0.06);
            EXPECT_NEAR(double(interne[0]) / (interne[0] + interne[1]), 0.4, 0.08);
        }
        // Nothing was written back from a half-read value.
        EXPECT_EQ(PrefsQt::Instance()->DonneValeur(0, UniChaine(cle), QVariant()), c.valeur);
        delete fenetre;
        fenetre = nullptr;
    }
}

// Records the mouse releases that reach it.
class EspionRelachements : public QObject {
public:
    int relachements = 0;
    bool eventFilter(QObject *, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::MouseButtonRelease)
            ++relachements;
        return false;
    }
};

TEST_F(FenDicoPersoQtTest, RelachementSurUneZoneVideDeLaListeDesDocuments)
{
    PrepareDocuments();
    OuvreFenetre();
    QWidget *vue = fenetre->DonneVueDicos()->viewport();
    EspionRelachements espion;
    // The window's filter first, then the spy standing for the list.
    vue->removeEventFilter(fenetre);
    vue->installEventFilter(&espion);
    vue->installEventFilter(fenetre);
    QPoint const vide(vue->width() / 2, vue->height() - 3);
    ASSERT_FALSE(fenetre->DonneVueDicos()->indexAt(vide).isValid());
    QTest::mouseRelease(vue, Qt::LeftButton, {}, vide);
    EXPECT_EQ(espion.relachements, 0);
    QModelIndex const ligne = IndexDico(dicoA->DonneIdentifiant());
    QTest::mouseRelease(vue, Qt::LeftButton, {}, fenetre->DonneVueDicos()->visualRect(ligne).center());
    EXPECT_EQ(espion.relachements, 1);
    vue->removeEventFilter(&espion);
}

TEST_F(FenDicoPersoQtTest, DesactivationVersUneAutreFenetre)
{
    PrepareDocuments();
    OuvreFenetre();
    CliqueDico(dicoA->DonneIdentifiant());
    auto desactive = [&] {
        appli.ViderJournal();
        QEvent evenement(QEvent::WindowDeactivate);
        QApplication::sendEvent(fenetre, &evenement);
        return appli.Journal().contains(QStringLiteral("AppliqueModificationsDonneesPerso"));
    };
    // Towards the window's own information window: the controller is not told.
    fenetre->AfficheInfosDocument(0);
    QWidget *infos = fenetre->DonneFenInfos();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(infos));
    // Activated through the platform, as a click on it would: the offscreen
    // platform reports the activation as a desktop does.
    infos->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(infos));
    ASSERT_EQ(QApplication::activeWindow(), infos);
    EXPECT_FALSE(desactive());
    fenetre->AfficheInfosDocument(2);
    // Towards another program's window: it is, and the entry is saved.
    QWidget ailleurs;
    ailleurs.resize(100, 100);
    ailleurs.show();
    ailleurs.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ailleurs));
    EXPECT_TRUE(desactive());
}

TEST_F(FenDicoPersoQtTest, ActionsDeLaBarreDesMenus)
{
    PrepareDocuments();
    OuvreFenetre();
    int const filtre = Ctrl().DonneFiltreLangue();
    appli.ViderJournal();
    fenetre->PriseActionMenu(2);
    EXPECT_TRUE(appli.Journal().contains(QStringLiteral("DonneFenModule 8 1"))) << appli.Journal().join(u'|').toStdString();
    EXPECT_EQ(Ctrl().DonneFiltreLangue(), filtre);
    // Identifiers from 973 on, and those from 3 to 30, do nothing.
    appli.ViderJournal();
    fenetre->PriseActionMenu(973);
    fenetre->PriseActionMenu(12);
    EXPECT_TRUE(appli.Journal().isEmpty()) << appli.Journal().join(u'|').toStdString();
    // The entry of this very window is not in its works menu.
    if (QMenu *ouvrages = fenetre->DonneBarreTitre()->DonneMenuBar()->DonneMenu(5)) {
        EXPECT_FALSE(ouvrages->actions().contains(fenetre->DonneActionBarreMenus(425)));
    }
}

// Alt held when the window is made adds the rebuild and explorer entries to
// the File menu; the explorer entry reaches the user's file manager.
TEST_F(FenDicoPersoQtTest, AltTenueALaConstruction)
{
    PrepareDocuments();
    QWidget clavier;
    clavier.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&clavier));
    QTest::keyPress(clavier.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    if (!QApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier)) {
        QTest::keyRelease(clavier.windowHandle(), Qt::Key_Alt);
        GTEST_SKIP() << "the platform does not report the held key";
    }
    OuvreFenetre();
    QTest::keyRelease(clavier.windowHandle(), Qt::Key_Alt);
    CliqueDico(dicoA->DonneIdentifiant());
    QStringList const textes = TextesMenu(fenetre->DonneMenuFichier());
    EXPECT_EQ(textes.mid(textes.size() - 2),
              (QStringList{QStringLiteral("Reconstruire le dictionnaire"),
                           QStringLiteral("Afficher le dictionnaire dans l’explorateur")}))
        << textes.join(u'|').toStdString();

    // The explorer entry opens the dictionary's folder with the user's file
    // manager, through the opener; a file gone opens its folder after saying so.
    QAction *explorateur = nullptr;
    for (QAction *a : fenetre->DonneMenuFichier()->actions())
        if (a->text() == QStringLiteral("Afficher le dictionnaire dans l’explorateur"))
            explorateur = a;
    ASSERT_NE(explorateur, nullptr);
    QStringList appels;
    Ouvreur::Remplace(std::make_unique<OuvreurEnregistreur>(appels));
    QString const fichier = QString(UniChaine(dicoA->DonneChemin()));
    QString const dossier = QFileInfo(fichier).absolutePath();
    explorateur->trigger();
    EXPECT_EQ(appels, QStringList{QStringLiteral("xdg-open|") + dossier});
    appels.clear();
    ASSERT_TRUE(QFile::remove(fichier));
    {
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        explorateur->trigger();
        QApplication::processEvents();
        EXPECT_EQ(crochet.Alertes().size(), 1u);
    }
    EXPECT_EQ(appels, QStringList{QStringLiteral("xdg-open|") + dossier});
    Ouvreur::Remplace(nullptr);
}

TEST_F(FenDicoPersoQtTest, TraceDeSynchronisationDeuxFois)
{
    OuvreFenetre();
    bool const avant = RoutinesGeneralesQt::DonneTraceSynchroActive();
    QTest::keyClick(fenetre, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NE(RoutinesGeneralesQt::DonneTraceSynchroActive(), avant);
    QTest::keyClick(fenetre, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(RoutinesGeneralesQt::DonneTraceSynchroActive(), avant);
}

TEST_F(FenDicoPersoQtTest, FermetureRefuseeOuAcceptee)
{
    PrepareDocuments();
    OuvreFenetre();
    QSignalSpy fermee(fenetre, &FenModuleQt::SignalEnFermeture);
    fenetre->DonneActionFenetre(kActionFermer)->trigger();
    ASSERT_TRUE(Attends([&] { return !fenetre->isVisible(); }));
    EXPECT_EQ(fermee.count(), 1);
    // The splitters were saved in the current format.
    QVariant const v = PrefsQt::Instance()->DonneValeur(
        0, UniChaine(QStringLiteral("fenetres_DPI/DictionnairesPersonnels/positionSeparateur")), QVariant());
    EXPECT_TRUE(FenDicoPersoQt::LisPositionsSeparateurs(v.toByteArray()).has_value());
    EXPECT_GT(PrefsQt::Instance()->DonneValeur(0, UniChaine(QStringLiteral("fenetres_DPI/DictionnairesPersonnels/W")), 0).toInt(), 0);
    // Shown again, hidden closes with a signal only.
    fenetre->Ferme(false);
    EXPECT_EQ(fermee.count(), 2);
}

TEST_F(FenDicoPersoQtTest, FermetureRefuseeEnregistreQuandMemeLesListes)
{
    PrepareDocuments();
    OuvreFenetre();
    CliqueDico(dicoA->DonneIdentifiant());
    QTest::mouseClick(fenetre->DonneVueMots()->viewport(), Qt::LeftButton, {},
                      fenetre->DonneVueMots()->visualRect(fenetre->DonneVueMots()->model()->index(0, 1)).center());
    ASSERT_TRUE(Attends([&] { return Ctrl().DonneMotCourant() != nullptr; }));
    // An entry the user is editing that cannot be saved as it is.
    auto *courant = dynamic_cast<MotModifiableDicoPerso const *>(Ctrl().DonneMotCourant());
    ASSERT_NE(courant, nullptr);
    auto copie = std::make_unique<MotModifiableDicoPerso>(*courant);
    copie->MetsFormeEtInfere(UniChaine(u"  "));
    copie->MetsCateg(0);
    Ctrl().MetsMotCourant(std::move(copie), true);
    // The refusal waits for the user's answer.
    CrochetAlertes crochet([](AlerteInterceptee const &) {
        return CrochetAlertes::Reponse{DDialogue::kBoutonAucun, false, true};
    });
    PrefsLing &prefs = contexte->DonnePrefsPrivees();
    prefs.MetsChaineDicoPersoSerialisay(UniChaine());
    QSignalSpy fermee(fenetre, &FenModuleQt::SignalEnFermeture);
    fenetre->close();
    QApplication::processEvents();
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(fermee.count(), 0);
    // The lists were saved all the same.
    EXPECT_FALSE(prefs.DonneChaineDicoPersoSerialisay().EstVide());
    if (crochet.NombreDifferees() > 0)
        crochet.RepondsDifferee(0, DDialogue::kBoutonContinuer);
    QApplication::processEvents();
}

// The edit section with the entry editors' panels and without them (a window
// made before any registration): the empty section until an entry is current,
// the entry's panel once one is, the empty section again when it is closed.
TEST_F(FenDicoPersoQtTest, SectionEditionAvecOuSansPanneaux)
{
    FabriquePanneauxEditionQt const avant = DonneFabriquePanneauxEditionQt();
    for (bool const avecPanneaux : {false, true}) {
        SCOPED_TRACE(avecPanneaux ? "avec les panneaux" : "sans panneaux");
        InscrisFabriquePanneauxEditionQt(avecPanneaux ? FabriquePanneauxEditionQt(CreePanneauxEditionQt)
                                                      : FabriquePanneauxEditionQt());
        if (fenetre == nullptr)
            PrepareDocuments();
        delete fenetre;
        fenetre = nullptr;
        OuvreFenetre();
        QWidget *vide = fenetre->DonneWidgetPanneau(0);
        ASSERT_NE(vide, nullptr);
        EXPECT_EQ(fenetre->DonneWidgetPanneau(1) != nullptr, avecPanneaux);
        if (Ctrl().DonneMotCourant() == nullptr || !avecPanneaux) {
            EXPECT_EQ(fenetre->DonneWidgetPanneauMontre(), vide);
        } else {
            EXPECT_NE(fenetre->DonneTypePanneauCourant(), 0);
            EXPECT_EQ(fenetre->DonneWidgetPanneauMontre(),
                      fenetre->DonneWidgetPanneau(fenetre->DonneTypePanneauCourant()));
        }
        CliqueDico(dicoA->DonneIdentifiant());
        QModelIndex const premier = fenetre->DonneVueMots()->model()->index(0, 1);
        QTest::mouseClick(fenetre->DonneVueMots()->viewport(), Qt::LeftButton, {},
                          fenetre->DonneVueMots()->visualRect(premier).center());
        ASSERT_TRUE(Attends([&] { return Ctrl().DonneMotCourant() != nullptr; }));
        if (avecPanneaux) {
            EXPECT_EQ(fenetre->DonneTypePanneauCourant(), 1);
            EXPECT_EQ(fenetre->DonneWidgetPanneauMontre(), fenetre->DonneWidgetPanneau(1));
        } else {
            EXPECT_EQ(fenetre->DonneWidgetPanneauMontre(), vide);
        }
        fenetre->FermePanneauCourant();
        EXPECT_EQ(fenetre->DonneWidgetPanneauMontre(), vide);
    }
    InscrisFabriquePanneauxEditionQt(avant);
}

} // namespace

// What a screen reader meets, with a reader listening and without: the icon
// buttons named by their tooltips either way; with a reader, the buttons of
// the lists' bars out of the keyboard's way, the editors' headings reachable
// by Tab and the focus zone announced as it changes.
TEST_F(FenDicoPersoQtTest, AvecEtSansLecteurDEcran)
{
    PrepareDocuments();
    // The seam given back to Qt however the test ends.
    struct Rends {
        ~Rends()
        {
            AccessibiliteOuvrages::MetsEcouteur({});
            AccessibiliteOuvrages::ForceActive(std::nullopt);
        }
    } const rends;
    for (bool const lecteur : {false, true}) {
        SCOPED_TRACE(lecteur ? "reader" : "no reader");
        AccessibiliteOuvrages::ForceActive(lecteur);
        std::vector<QObject *> annonces;
        AccessibiliteOuvrages::MetsEcouteur([&](QObject *objet, QAccessible::Event type) {
            if (type == QAccessible::Focus)
                annonces.push_back(objet);
        });
        OuvreFenetre();
        std::vector<QToolButton *> const icones = {fenetre->DonneBoutonBarre(kActionAjouterMot),
                                                   fenetre->DonneBoutonBarre(kActionDupliquer),
                                                   fenetre->DonneBoutonBarre(kActionSupprimerMots),
                                                   fenetre->DonneBoutonAutresActions(), fenetre->DonneBoutonTri()};
        for (QToolButton *b : icones) {
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->accessibleName().isEmpty()) << b->toolTip().toStdString();
            EXPECT_FALSE(b->accessibleName().contains(u'<')) << b->accessibleName().toStdString();
        }
        for (QToolButton *b : {fenetre->DonneBoutonAjout(), fenetre->DonneBoutonBarre(kActionAjouterMot),
                               fenetre->DonneBoutonBarre(kActionDupliquer),
                               fenetre->DonneBoutonBarre(kActionSupprimerMots), fenetre->DonneBoutonAutresActions()})
            EXPECT_EQ(b->focusPolicy() == Qt::NoFocus, lecteur) << b->accessibleName().toStdString();

        auto *regle = dynamic_cast<PanneauEditionDicoAlerteQt *>(fenetre->DonneWidgetPanneau(2));
        auto *mot = dynamic_cast<PanneauEditionDicoPersoQt *>(fenetre->DonneWidgetPanneau(1));
        ASSERT_NE(regle, nullptr);
        ASSERT_NE(mot, nullptr);
        EXPECT_EQ(regle->DonneTitre()->focusPolicy() == Qt::TabFocus, lecteur);
        EXPECT_EQ(mot->DonneTitre()->focusPolicy() == Qt::TabFocus, lecteur);
        auto *casse = qobject_cast<DBoutonAbstrait *>(regle->DonneControle(PanneauEditionDicoAlerteAbs::CaseRespecterCasse));
        ASSERT_NE(casse, nullptr);
        EXPECT_EQ(casse->accessibleName(), QStringLiteral("Respecter la casse"));
        for (int32_t genre : {PanneauEditionDicoAlerteAbs::ChoixAlerte, PanneauEditionDicoAlerteAbs::ChoixCorrectionTexte,
                              PanneauEditionDicoAlerteAbs::ChoixCorrectionMot}) {
            auto *radio = qobject_cast<DBoutonAbstrait *>(regle->DonneControle(genre));
            ASSERT_NE(radio, nullptr);
            EXPECT_FALSE(radio->accessibleName().isEmpty()) << genre;
        }

        // The focus moved from the document list to the word list: announced
        // to a reader only.
        CliqueDico(dicoA->DonneIdentifiant());
        annonces.clear();
        fenetre->DonneVueMots()->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }, 2000));
        EXPECT_EQ(!annonces.empty(), lecteur);
        delete fenetre;
        fenetre = nullptr;
        AccessibiliteOuvrages::MetsEcouteur({});
    }
}

// Ctrl+M on a dictionary whose word is shown: the edit section shows the new
// empty word, not the one selected before.
TEST_F(FenDicoPersoQtTest, UnNouveauMotSeMontreDansLaSection)
{
    PrepareDocuments();
    OuvreFenetre();
    CliqueDico(dicoA->DonneIdentifiant());
    auto *mot = dynamic_cast<PanneauEditionDicoPersoQt *>(fenetre->DonneWidgetPanneau(1));
    ASSERT_NE(mot, nullptr);
    Ctrl().MetsMotsSelectionnes({Ctrl().DonneItemsMots(dicoA->DonneIdentifiant()).front()});
    fenetre->MetsAJourPanneauEdition();
    QApplication::processEvents();
    ASSERT_EQ(fenetre->DonneTypePanneauCourant(), 1);
    ASSERT_FALSE(mot->DonneChampMot()->text().isEmpty());
    fenetre->DonneActionFenetre(kActionAjouterMot)->trigger();
    QApplication::processEvents();
    ASSERT_NE(Ctrl().DonneMotCourant(), nullptr);
    EXPECT_TRUE(Ctrl().DonneMotCourant()->EstNouveau());
    EXPECT_EQ(fenetre->DonneTypePanneauCourant(), 1);
    EXPECT_TRUE(mot->DonneChampMot()->text().isEmpty()) << mot->DonneChampMot()->text().toStdString();
}

// Going from a word to a rule and back shows each panel in place: the scroll
// area keeps its widget, no panel changes parent (which would apply the
// window's style sheet to it again), and the section is sized from the panel
// shown, not from the tallest.
TEST_F(FenDicoPersoQtTest, LesPanneauxBasculentSansChangerDeParent)
{
    PrepareDocuments();
    OuvreFenetre();
    QWidget *mot = fenetre->DonneWidgetPanneau(1);
    QWidget *regle = fenetre->DonneWidgetPanneau(2);
    ASSERT_TRUE(mot != nullptr && regle != nullptr);
    QWidget *const contenu = fenetre->DonneScrollEdition()->widget();
    ASSERT_NE(contenu, nullptr);
    struct Compteur : QObject {
        int changements = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::ParentChange || e->type() == QEvent::StyleChange)
                ++changements;
            return false;
        }
    } compteur;
    mot->installEventFilter(&compteur);
    regle->installEventFilter(&compteur);
    for (int tour = 0; tour < 2; ++tour) {
        SCOPED_TRACE(tour);
        CliqueDico(dicoA->DonneIdentifiant());
        Ctrl().MetsMotsSelectionnes({Ctrl().DonneItemsMots(dicoA->DonneIdentifiant()).front()});
        fenetre->MetsAJourPanneauEdition();
        QApplication::processEvents();
        ASSERT_EQ(fenetre->DonneTypePanneauCourant(), 1);
        EXPECT_EQ(fenetre->DonneWidgetPanneauMontre(), mot);
        EXPECT_TRUE(mot->isVisible());
        EXPECT_FALSE(regle->isVisible());
        EXPECT_EQ(contenu->minimumSizeHint(), mot->minimumSizeHint());
        CliqueDico(liste->DonneIdentifiant());
        fenetre->DonneActionFenetre(kActionAjouterMot)->trigger();
        QApplication::processEvents();
        ASSERT_EQ(fenetre->DonneTypePanneauCourant(), 2);
        EXPECT_EQ(fenetre->DonneWidgetPanneauMontre(), regle);
        EXPECT_TRUE(regle->isVisible());
        EXPECT_FALSE(mot->isVisible());
        EXPECT_EQ(contenu->minimumSizeHint(), regle->minimumSizeHint());
        EXPECT_EQ(fenetre->DonneScrollEdition()->widget(), contenu);
    }
    EXPECT_EQ(compteur.changements, 0);
    mot->removeEventFilter(&compteur);
    regle->removeEventFilter(&compteur);
}

// Menu-bar action 206 while a rule's trigger list is open switches the
// trigger search's language, and leaves the word list's filter alone.
TEST_F(FenDicoPersoQtTest, LaBasculeDeLangueDeLaBarreDansUneRegle)
{
    PrepareDocuments();
    OuvreFenetre();
    CliqueDico(liste->DonneIdentifiant());
    // A new rule, as Ctrl+M makes it.
    fenetre->DonneActionFenetre(kActionAjouterMot)->trigger();
    QApplication::processEvents();
    auto *regle = dynamic_cast<PanneauEditionDicoAlerteQt *>(fenetre->DonneWidgetPanneau(2));
    ASSERT_NE(regle, nullptr);
    // The edit section shows the new rule at once, its trigger field ready.
    ASSERT_EQ(fenetre->DonneTypePanneauCourant(), 2);
    EXPECT_EQ(fenetre->DonneWidgetPanneauMontre(), regle);
    // Closed list: nothing to switch.
    EXPECT_FALSE(regle->BasculeLangueRecherche());
    EditeurTexteBrenmarique *declencheur = regle->DonneChamp(PanneauEditionDicoAlerteAbs::ChampDeclencheur);
    ASSERT_TRUE(declencheur->EstEnEdition());
    QTest::keyClicks(declencheur, QStringLiteral("house"));
    QAbstractItemModel *modele = declencheur->PreteListeChoix()->PreteListeChoix()->model();
    auto cles = [&] {
        QStringList c;
        for (int r = 0; r < modele->rowCount(); ++r)
            c << modele->index(r, 0).data(Qt::UserRole).toString();
        return c;
    };
    if (!Attends([&] { return cles().contains(QStringLiteral("basculeLangue")); }))
        GTEST_SKIP() << "no language switch: only one language is available";
    int const filtre = Ctrl().DonneFiltreLangue();
    std::shared_ptr<RechercheALaFrappeAsync> const avant = regle->DonneRechercheDeclencheur();
    fenetre->PriseActionMenu(206);
    EXPECT_NE(regle->DonneRechercheDeclencheur(), avant);
    EXPECT_EQ(Ctrl().DonneFiltreLangue(), filtre);
    EXPECT_EQ(declencheur->text(), QStringLiteral("house"));
    // The English proposals arrive (and the search is over before the window goes).
    auto anglais = [&] {
        for (int r = 0; r < modele->rowCount(); ++r)
            if (auto *p = dynamic_cast<ItemMenuRecherchePropositionDicoPerso *>(
                    DonneItemDeLigne(modele->index(r, 0)).get());
                p != nullptr && QString(p->DonneTexteMot()) == QStringLiteral("house"))
                return true;
        return false;
    };
    EXPECT_TRUE(Attends(anglais));
}
