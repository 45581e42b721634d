// A user's favourites in the real program: a word of the corrector added from
// its context menu lands in "Favoris.afav"; a list made from the favourites
// submenu is offered by the next addition; a list file named on the command
// line is imported; the favourites stay from one start to the next.

#include <optional>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>
#include <QTreeView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "Quorvel/cloud-sync/ClientNuvaris.h"
#include "Quorvel/cloud-sync/FavorisNuvaris.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/favourites-model/DDialoguesListesFavoris.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/dictionaries/EtatGuides.h"
#include "Quorvel/dictionaries/RequeteBibliotheque.h"
#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"
#include "Quorvel/guides-favourites/FenFavoris.h"
#include "Quorvel/guides-favourites/FenGuides.h"
#include "libparlance/personal/ArborescenceGuide.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/tests/correction-bout-en-bout/OutilsCorrection.h"
#include "Quorvel/tests/favourites-end-to-end/ProgrammeFavoris.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libappgui/gui/DMenuBar.h"
#include "libguikit/composites/CrochetAlertes.h"

using namespace essais_correction;
using json = nlohmann::json;

namespace {

// Worked out at each call from the personal files folder, so it stays right after a program
// restart within a test.
QString CheminFavoris()
{
    return QDir(QString(UniChaine(DonneDossierFichiersPersonnels()))).filePath(QStringLiteral("Favoris.afav"));
}

// The file once the controller has written it: a change is saved shortly
// after it, as the user's next moment sees it.
QByteArray OctetsFavoris()
{
    // Waits until the controller has no save pending, then reads the bytes. Without a controller
    // there is nothing to wait for and the file is read as it stands. The wait is an EXPECT, so
    // after a timeout the caller still gets the old bytes to show in its message.
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    EXPECT_TRUE(ctrl == nullptr || AttendsQue([ctrl] { return !ctrl->SauvegardeEnAttente(); }))
        << "the change was not written";
    return LisOctets(CheminFavoris());
}

json FichierFavoris()
{
    // The string view points into octets, which therefore has to live until the parsing is done. A
    // file that cannot be parsed gives a null json; the first test checks is_object() before it
    // looks inside.
    QByteArray const octets = OctetsFavoris();
    return json_favoris::Lis(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())))
        .value_or(json());
}

// What the visible menus offer, for a failure's message.
std::string MenusVisibles()
{
    QStringList textes;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *menu = qobject_cast<QMenu *>(w); menu != nullptr && menu->isVisible())
            for (QAction *a : menu->actions())
                textes << a->text() + (a->isVisible() ? QString() : QStringLiteral(" (cachée)"));
    return textes.join(QStringLiteral(" | ")).toStdString();
}

void FermeMenus()
{
    // Hides the popups that an assertion may have left open, since a visible popup takes the input
    // meant for the next test.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *menu = qobject_cast<QMenu *>(w); menu != nullptr && menu->isVisible())
            menu->hide();
}

// Finds the first visible widget of type D, or null. The top-level windows are searched first; the
// second pass over every widget finds a dialog that is shown inside another window and so is not a
// top-level one.
template <typename D>
D *DialogueVisible()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<D *>(w); d != nullptr && d->isVisible())
            return d;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *d = qobject_cast<D *>(w); d != nullptr && d->isVisible())
            return d;
    return nullptr;
}

// Runs against the one program started for the whole test binary, so the tests share its
// controller and its files. That is why most of them begin by deleting lists or emptying the
// favourites they count.
class FavorisBoutEnBout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(Appli::Instance(), nullptr);
        ASSERT_NE(DonneCtrlFavoris(), nullptr) << "the application made no favourites controller";
    }
    void TearDown() override
    {
        // Menus are hidden before the windows they were opened over are closed.
        FermeMenus();
        ProgrammeEnProcessus::FermeTout();
    }

    // Opens the text through the command line's "-c" and returns the zone that holds it, once
    // analysed. Windows are matched by their document's exact text. Null covers both failures, no
    // such window in time and an analysis that did not end, so callers assert on it.
    ZoneCorrection *OuvreTexte(QString const &texte)
    {
        ExecuteLigne({QStringLiteral("-c"), texte});
        ZoneCorrection *trouvee = nullptr;
        AttendsQue([&] {
            for (FenCorrecteur *f : FenetresCorrecteur()) {
                ZoneCorrection *z = f->DonneZoneCourante();
                TexteurDocumentLocal *doc = DocumentLocal(z);
                // A zone without a local document gives null here and is passed over; the wait
                // then tries again.
                if (doc != nullptr && doc->DonneDocument()->DonneTexte() == texte) {
                    trouvee = z;
                    return true;
                }
            }
            return false;
        });
        return trouvee != nullptr && AttendsAnalyse(trouvee) ? trouvee : nullptr;
    }

    // The word selected as a double click leaves it, then the correction
    // menu of the menu bar opened and its "Ajouter le mot aux favoris"
    // chosen. (The text view's own context menu leaves the favourites out.)
    static void AjouteLeMot(ZoneCorrection *zone, QString const &mot)
    {
        // Selects the first occurrence of the word in the view. A missing word would give -1,
        // which is no cursor position, hence the assertion before it is used.
        int const debut = TexteVue(zone).indexOf(mot);
        ASSERT_GE(debut, 0);
        // textCursor() returns a copy, so the selection takes effect only with setTextCursor().
        // Setting the start and then the end with KeepAnchor selects exactly the word: in "La
        // maison est grande.", "maison" goes from 3 to 9.
        QTextCursor curseur = zone->DonneVue()->textCursor();
        curseur.setPosition(debut);
        curseur.setPosition(debut + static_cast<int>(mot.size()), QTextCursor::KeepAnchor);
        zone->DonneVue()->setTextCursor(curseur);
        zone->DonneVue()->setFocus();
        QCoreApplication::processEvents();
        // Takes the first corrector window, so the zone given must belong to it. Action 1089 is
        // this window's command that adds the word.
        FenCorrecteur *fenetre = FenetresCorrecteur().front();
        QAction *action = fenetre->DonneMenus()->DonneAction(1089);
        ASSERT_NE(action, nullptr);
        QMenu *menu = nullptr;
        // An action may be attached to several objects; the menu is the one that can be opened. If
        // several menus hold it, the last one found is used.
        for (QObject *o : action->associatedObjects())
            if (auto *m = qobject_cast<QMenu *>(o))
                menu = m;
        ASSERT_NE(menu, nullptr);
        // popup() returns at once, unlike exec(), and emits aboutToShow, the moment at which a
        // menu can bring its actions up to date. The text and state are therefore read after the
        // menu is visible.
        menu->popup(fenetre->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(AttendsQue([&] { return menu->isVisible(); }));
        EXPECT_EQ(action->text(), QStringLiteral("Ajouter le mot aux favoris"));
        ASSERT_TRUE(action->isVisible() && action->isEnabled()) << MenusVisibles();
        // The menu is hidden before the command runs, because the command may open a dialog, as it
        // does once the user has a list.
        menu->hide();
        action->trigger();
        QCoreApplication::processEvents();
    }
};

// Adds the word with no user list in place, so that it goes straight into the default list without
// a question, then reads the result in the file and not in the controller.
TEST_F(FavorisBoutEnBout, LeMotDuCorrecteurDevientUnFavori)
{
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    // Kind 0 is the word lists; the guide lists are kind 1. With a list left over, the addition
    // would ask where to put the word and the file would not change.
    for (auto const &l : ctrl->DonneToutesListes(0))
        ctrl->SupprimeListe(l);
    ctrl->DonneFavorisDictionnaires()->favoris.clear();
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("La maison est grande."));
    ASSERT_NE(zone, nullptr);
    ASSERT_NO_FATAL_FAILURE(AjouteLeMot(zone, QStringLiteral("maison")));
    json const fichier = FichierFavoris();
    ASSERT_TRUE(fichier.is_object()) << OctetsFavoris().constData();
    json const &mots = fichier["favorisDictionnaires"];
    // Has to stop the test when it fails, as the next lines read element 0.
    ASSERT_EQ(mots.size(), 1u) << fichier.dump();
    EXPECT_EQ(mots[0]["typeFavori"], 0);
    // The saved language is a number, 1 for French.
    EXPECT_EQ(mots[0]["langue"], 1);
    EXPECT_EQ(mots[0]["graphie"], "maison");
    EXPECT_FALSE(mots[0]["categCourte"].get<std::string>().empty()) << mots[0].dump();
    EXPECT_FALSE(mots[0]["idMot"].get<std::string>().empty()) << mots[0].dump();
    // The same command again keeps one favourite.
    ASSERT_NO_FATAL_FAILURE(AjouteLeMot(zone, QStringLiteral("maison")));
    // Adding a word that is already there leaves the size at 1; a duplicate is not stored.
    EXPECT_EQ(FichierFavoris()["favorisDictionnaires"].size(), 1u);
}

// Makes a list through the dialog, puts a word in it through the second dialog, then tries the
// same title again. The two dialogs are driven differently: the first blocks trigger() until it
// closes, the second is open when AjouteLeMot() returns.
TEST_F(FavorisBoutEnBout, UneListeEtLeDialogue)
{
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    for (auto const &l : ctrl->DonneToutesListes(0))
        ctrl->SupprimeListe(l);
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("Le jardin est beau."));
    ASSERT_NE(zone, nullptr);
    auto *fenetre = FenetresCorrecteur().front();
    // Command 443 opens the dialog that adds a list.
    QAction *ajouteListe = fenetre->DonneMenus()->DonneAction(443);
    ASSERT_NE(ajouteListe, nullptr);
    ASSERT_TRUE(ajouteListe->isEnabled());
    // The new-list dialog is modal: it is answered from the event loop.
    auto reponds = [](QString const &titre, QString *message) {
        // Must be armed before the command is triggered: trigger() does not return while the modal
        // dialog is open, and this timer fires inside the dialog's own event loop. The title is
        // captured by value because the lambda runs later.
        QTimer::singleShot(50, [titre, message] {
            auto *d = DialogueVisible<DDialogueAjoutListeFavoris>();
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Ajouter une liste"));
            QTest::keyClicks(d->DonneChampTitre(), titre);
            d->DonneBoutons()->button(QDialogButtonBox::Ok)->click();
            // With a message asked for, the title is expected to be refused and the dialog to stay
            // open. Its error text is copied first, then reject() closes it; otherwise trigger()
            // would not return. An accepted title closes the dialog by the Ok button alone.
            if (message != nullptr) {
                *message = d->DonneEtiquetteErreur()->isVisible() ? d->DonneEtiquetteErreur()->text() : QString();
                d->reject();
            }
        });
    };
    reponds(QStringLiteral("Vocabulaire"), nullptr);
    ajouteListe->trigger();
    ASSERT_NE(ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Vocabulaire"), 0), nullptr);
    // The file is searched as raw bytes, so this also relies on compact JSON with no space after
    // the colon.
    EXPECT_NE(OctetsFavoris().indexOf("\"nom\":\"Vocabulaire\""), -1);
    // The next addition asks into which list.
    ASSERT_NO_FATAL_FAILURE(AjouteLeMot(zone, QStringLiteral("jardin")));
    auto *choix = DialogueVisible<DDialogueAjoutDansListeFavoris>();
    ASSERT_NE(choix, nullptr);
    EXPECT_EQ(choix->windowTitle(), QStringLiteral("Ajouter un favori"));
    QComboBox *combo = choix->DonneCombo();
    // Three rows for two lists: "Favoris" is at 0 and the user's list at 2, so the choice below
    // has to use index 2, not 1.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Favoris"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Vocabulaire"));
    combo->setCurrentIndex(2);
    choix->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QCoreApplication::processEvents();
    auto const liste = ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Vocabulaire"), 0);
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->favoris.size(), 1u);
    EXPECT_EQ(QString(liste->favoris.front()->DonneVedette()), QStringLiteral("jardin"));
    // A second list of the same title is refused with the message.
    QString message;
    reponds(QStringLiteral("Vocabulaire"), &message);
    ajouteListe->trigger();
    // The guillemets enclose no-break spaces (U+00A0), so a plain space in the expected text would
    // not match.
    EXPECT_EQ(message, QStringLiteral("Une liste intitulée «\u00a0Vocabulaire\u00a0» existe déjà. Veuillez choisir un nom différent."));
    // The refusal left the first list alone and made no second one.
    EXPECT_EQ(ctrl->DonneListes(eLangue::Francais, 0).size(), 1u);
}

// Exports a list to a file, names that file on the command line and expects a second list beside
// the first. A file that is no JSON follows, which must raise an alert and leave the favourites as
// they were.
TEST_F(FavorisBoutEnBout, ImportParLaLigneDeCommande)
{
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    auto const l = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Exportée"), 0);
    ASSERT_NE(l, nullptr);
    // A search favourite made without a context is enough here: the import needs a list with
    // something in it, not a word of the lexicon.
    ctrl->AjouteFavori(std::make_shared<ResultatFavori>(nullptr, UniChaine(u"mais"), kResultatFavoriMotsProches,
                                                        eLangue::Francais),
                       l);
    QTemporaryDir dossier;
    QString const fichier = dossier.filePath(QStringLiteral("mes-mots.afav"));
    {
        // The inner block closes the file, and so flushes it, before the command line has the
        // program read it.
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ctrl->ExporteListeJson(l, eLangue::Francais));
    }
    // Alerts and dialogs are modal: they are read and closed from the event
    // loop.
    QStringList alertes;
    // Fires every 50 ms and closes the visible message boxes after noting their text. Without it
    // an alert would wait for a user and ExecuteLigne() might not return. It uses alertes by
    // reference, so the list is declared first and outlives the timer.
    QTimer fermeture;
    QObject::connect(&fermeture, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *boite = qobject_cast<QMessageBox *>(w); boite != nullptr && boite->isVisible()) {
                alertes << boite->text();
                boite->done(0);
                boite->hide();
            }
    });
    fermeture.start(50);
    ExecuteLigne({fichier});
    // The original list still exists, so the imported one gets the name "Exportée 2". Waiting for
    // that name is the sign that the import is finished.
    ASSERT_TRUE(AttendsQue([&] { return ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Exportée 2"), 0) != nullptr; }));
    EXPECT_NE(OctetsFavoris().indexOf("Exportée 2"), -1);
    // A file that is not JSON: the alert names it, nothing changes.
    QString const mauvais = dossier.filePath(QStringLiteral("abime.afav"));
    {
        QFile f(mauvais);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pas du json");
    }
    QByteArray const avant = ctrl->DonneJson();
    // Forgets what the first import may have shown, so the next alert counted is the one about the
    // bad file.
    alertes.clear();
    ExecuteLigne({mauvais});
    ASSERT_TRUE(AttendsQue([&] { return !alertes.isEmpty(); }));
    fermeture.stop();
    // The alert may hold no-break spaces inside the guillemets.
    EXPECT_EQ(alertes.value(0).replace(QChar(0x00a0), QLatin1Char(' ')).toStdString(),
              "Impossible d’importer le fichier « abime.afav ».");
    // The whole JSON is compared, so not even an empty list may be left by the failed import.
    EXPECT_EQ(ctrl->DonneJson(), avant);
}

// Compares the controller's JSON before the stop, the file between stop and start, and the JSON
// after the start. The default list is not emptied first; what it already holds is compared along
// with the rest.
TEST_F(FavorisBoutEnBout, LesFavorisRestent)
{
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("La maison est grande."));
    ASSERT_NE(zone, nullptr);
    // Without user lists, AjouteLeMot() adds directly and leaves no dialog open.
    for (auto const &l : ctrl->DonneToutesListes(0))
        ctrl->SupprimeListe(l);
    ASSERT_NO_FATAL_FAILURE(AjouteLeMot(zone, QStringLiteral("grande")));
    ctrl->AjouteListe(eLangue::Anglais, UniChaine(u"Words"), 0);
    QByteArray const avant = ctrl->DonneJson();
    // "grand" is found whether the entry holds "grand" or "grande", so the check does not depend
    // on which form is stored.
    ASSERT_TRUE(avant.contains("grand")) << avant.constData();
    // The program stops and starts again on the same folders.
    ProgrammeEnProcessus::FermeTout();
    // After this ctrl points to a controller that no longer exists. DonneCtrlFavoris() must answer
    // null until SetUp() has made a new one.
    essais_favoris::ProgrammeCourant()->TearDown();
    EXPECT_EQ(DonneCtrlFavoris(), nullptr);
    // The file is the controller's JSON followed by one line feed.
    EXPECT_EQ(LisOctets(CheminFavoris()), avant + "\n");
    essais_favoris::ProgrammeCourant()->SetUp();
    ASSERT_NE(DonneCtrlFavoris(), nullptr);
    EXPECT_EQ(DonneCtrlFavoris()->DonneJson(), avant);
    EXPECT_EQ(DonneCtrlFavoris()->DonneListes(eLangue::Anglais, 0).size(), 1u);
}

// A paste is saved shortly after it, not while the user waits: the program
// quit at once after a paste of many favourites still keeps every one, and
// finds them all at the next start.
TEST_F(FavorisBoutEnBout, QuitterJusteApresUnCollageGardeTout)
{
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    for (auto const &l : ctrl->DonneToutesListes(0))
        ctrl->SupprimeListe(l);
    ctrl->DonneFavorisDictionnaires()->favoris.clear();
    ctrl->Sauvegarde();
    ASSERT_NE(ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Collage"), 0), nullptr);
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("La maison est grande."));
    ASSERT_NE(zone, nullptr);
    // Command 445 opens the favourites window.
    FenetresCorrecteur().front()->DonneMenus()->DonneAction(445)->trigger();
    QCoreApplication::processEvents();
    FenFavorisQt *fenetre = FenFavorisQt::DonneInstanceSiExiste();
    ASSERT_NE(fenetre, nullptr);
    fenetre->ChangeLangue(eLangue::Francais);
    // The first top-level item holds the default entries and the user's lists as its children. The
    // list is looked for by title, since its row depends on what stands before it.
    QStandardItem *section = fenetre->DonneModeleArbre()->item(0);
    QStandardItem *entree = nullptr;
    for (int r = 0; r < section->rowCount(); ++r)
        if (section->child(r)->text() == QStringLiteral("Collage"))
            entree = section->child(r);
    ASSERT_NE(entree, nullptr);
    // Makes "Collage" the current entry, because the paste goes into the list being shown.
    fenetre->DonneArbre()->setCurrentIndex(entree->index());

    // 500 searches on the clipboard, as the window's copy writes them.
    constexpr int kNombre = 500;
    // The searches run from "recherche 0" to "recherche 499". Every text differs, so none is
    // dropped as a duplicate and the list must reach exactly 500.
    json colles = json::array();
    for (int i = 0; i < kNombre; ++i)
        colles.push_back(ResultatFavori(nullptr, UniChaine(QStringLiteral("recherche %1").arg(i)),
                                        kResultatFavoriMotsProches, eLangue::Francais)
                             .DonneJson());
    // No delete is needed: setMimeData() hands the object over to the clipboard.
    auto *donnees = new QMimeData;
    donnees->setData(QString::fromLatin1(kFormatFavorisDictionnaires), json_favoris::Ecris(colles));
    QGuiApplication::clipboard()->setMimeData(donnees, QClipboard::Clipboard);
    // The key shortcut works only in the active window with the focus in the list, so both are set
    // before Ctrl+V.
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    fenetre->DonneListeElements()->setFocus();
    QTest::keyClick(fenetre->DonneListeElements(), Qt::Key_V, Qt::ControlModifier);
    // Checked without a wait: keyClick() delivers the keys directly, and the paste must have
    // filled the list and the view when it returns.
    ASSERT_EQ(ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Collage"), 0)->favoris.size(),
              static_cast<std::size_t>(kNombre));
    EXPECT_EQ(fenetre->DonneListeElements()->model()->rowCount(), kNombre) << "shown before it is written";
    // Proves that the test quits with unsaved changes. If the save had already happened, the rest
    // would show nothing about the write at exit.
    EXPECT_TRUE(ctrl->SauvegardeEnAttente()) << "the paste waited for the disk";
    // Taken before the stop, as the controller is gone afterwards and the file is compared with
    // this.
    QByteArray const avant = ctrl->DonneJson();

    // Quit at once: nothing was lost.
    ProgrammeEnProcessus::FermeTout();
    // The pending save must be carried out during this call, since the file is read right after it
    // with no further wait.
    essais_favoris::ProgrammeCourant()->TearDown();
    ASSERT_EQ(DonneCtrlFavoris(), nullptr);
    EXPECT_EQ(LisOctets(CheminFavoris()), avant + "\n");
    essais_favoris::ProgrammeCourant()->SetUp();
    ASSERT_NE(DonneCtrlFavoris(), nullptr);
    auto const relue = DonneCtrlFavoris()->TrouveListe(eLangue::Francais, UniChaine(u"Collage"), 0);
    ASSERT_NE(relue, nullptr);
    EXPECT_EQ(relue->favoris.size(), static_cast<std::size_t>(kNombre));
}

// The favourites window of the real program: the corrector's "Modifier..."
// shows it on the French words' favourites; a list is made, named in place,
// emptied of a favourite after the question, deleted; a favourite opens in
// the dictionaries window; the language switch shows each language's rows.
TEST_F(FavorisBoutEnBout, LaFenetreDesFavoris)
{
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    for (auto const &l : ctrl->DonneToutesListes(0))
        ctrl->SupprimeListe(l);
    ctrl->DonneFavorisDictionnaires()->favoris.clear();
    ctrl->Sauvegarde();
    ZoneCorrection *zone = OuvreTexte(QStringLiteral("La maison est grande."));
    ASSERT_NE(zone, nullptr);
    ASSERT_NO_FATAL_FAILURE(AjouteLeMot(zone, QStringLiteral("maison")));
    ASSERT_EQ(ctrl->DonneFavorisDictionnaires()->favoris.size(), 1u);

    // "Modifier..." of the works menu's favourites, Ctrl+Shift+B.
    FenCorrecteur *correcteur = FenetresCorrecteur().front();
    QAction *modifier = correcteur->DonneMenus()->DonneAction(445);
    ASSERT_NE(modifier, nullptr);
    EXPECT_EQ(modifier->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    modifier->trigger();
    QCoreApplication::processEvents();
    FenFavorisQt *fenetre = FenFavorisQt::DonneInstanceSiExiste();
    ASSERT_NE(fenetre, nullptr) << "the favourites tool still shows another window";
    ASSERT_TRUE(fenetre->isVisible());
    // The second argument false asks for the window only if it exists; true, used for the guides
    // below, makes one.
    EXPECT_EQ(Appli::Instance()->DonneFenModule(QorvDefs::kModuleFavoris, false), fenetre);
    fenetre->ChangeLangue(eLangue::Francais);
    // Sections are chosen by number: 1 is the word favourites, 2 the dictionaries' history, 3 the
    // guide favourites and 4 the guides' history.
    fenetre->SelectionneSection(1);
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eFavorisMots);
    EXPECT_EQ(fenetre->DonneEtiquetteTitre()->text(), QStringLiteral("Favoris"));
    ASSERT_EQ(fenetre->DonneListeElements()->model()->rowCount(), 1);
    InfosElementFavori const infos = fenetre->DonneInfosElement(0);
    EXPECT_EQ(infos.titre, QStringLiteral("maison"));
    // The category may be in either of the two texts; the check fails only when both are empty.
    EXPECT_FALSE(infos.sousTitre.isEmpty() && infos.texteComplementaire.isEmpty()) << "the category of the word";
    EXPECT_FALSE(infos.nomOuvrage.isEmpty()) << "the work's name";
    EXPECT_TRUE(infos.estFavori);
    EXPECT_EQ(fenetre->DonneEtiquetteCompteur()->text(), QStringLiteral("1 favori"));
    // The count kept on the tree's entry is separate from the list's rows and has to agree with
    // them.
    EXPECT_EQ(fenetre->DonneEntreeSection(1)->data(FenFavorisQt::RoleNbElements).toInt(), 1);

    // The row painted is the row's data (not an empty placeholder).
    fenetre->resize(900, 600);
    QCoreApplication::processEvents();
    QImage const image = fenetre->DonneListeElements()->viewport()->grab().toImage();
    // visualRect() is in the viewport's coordinates, the same as those of the image grabbed from
    // the viewport.
    QRect const rangee = fenetre->DonneListeElements()->visualRect(fenetre->DonneListeElements()->model()->index(0, 0));
    bool encre = false;
    // Looks for one pixel darker than mid-grey in a strip 70 pixels wide, starting 10 pixels
    // inside the row, where the headword begins. Both loops stop at the first one found.
    for (int x = rangee.left() + 10; x < rangee.left() + 80 && !encre; ++x)
        for (int y = rangee.top(); y < rangee.bottom() && !encre; ++y)
            encre = qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(encre) << "the headword is painted";

    // A double click opens the favourite in the dictionaries window.
    QListView *liste = fenetre->DonneListeElements();
    QModelIndex const premier = liste->model()->index(0, 0);
    // The signal is emitted directly, so the test does not depend on mouse timing or on the row's
    // place on the screen.
    emit liste->doubleClicked(premier);
    QCoreApplication::processEvents();
    auto *dictionnaires =
        dynamic_cast<FenDictionnaires *>(Appli::Instance()->DonneFenModule(QorvDefs::kModuleDictionnaires, false));
    ASSERT_NE(dictionnaires, nullptr);
    EXPECT_TRUE(dictionnaires->isVisible());
    ASSERT_TRUE(AttendsQue([&] { return QString(dictionnaires->DonneCtrl()->DonneVedette()) == QStringLiteral("maison"); }))
        << QString(dictionnaires->DonneCtrl()->DonneVedette()).toStdString();

    // "Ajouter une liste › de mots": the new entry's name editor is open.
    fenetre->Affiche();
    QMenu *menuAjout = fenetre->DonneBoutonAjoutListe()->menu();
    ASSERT_NE(menuAjout, nullptr);
    ASSERT_GE(menuAjout->actions().size(), 2);
    EXPECT_EQ(menuAjout->actions().at(0)->text(), QStringLiteral("de mots"));
    // This makes the list under a provisional name at once and opens the editor on it; typing a
    // name afterwards is a renaming.
    menuAjout->actions().at(0)->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Liste de mots"), 0), nullptr);
    QTreeView *arbre = fenetre->DonneArbre();
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eListePersoMots);
    auto *editeur = arbre->findChild<QLineEdit *>();
    ASSERT_NE(editeur, nullptr) << "the name editor";
    ASSERT_TRUE(editeur->isVisible());
    // Selects the provisional name so that typing replaces it; otherwise "Voyage" would be
    // inserted in "Liste de mots".
    editeur->selectAll();
    QTest::keyClicks(editeur, QStringLiteral("Voyage"));
    QTest::keyClick(editeur, Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Voyage"), 0) != nullptr; }));
    // Checks that the list was renamed and not doubled: the provisional name must be gone.
    EXPECT_EQ(ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Liste de mots"), 0), nullptr);
    EXPECT_EQ(fenetre->DonneEtiquetteTitre()->text(), QStringLiteral("Voyage"));
    EXPECT_EQ(fenetre->DonneEtiquetteCompteur()->text(), QStringLiteral("Aucun favori"));
    EXPECT_NE(OctetsFavoris().indexOf("\"nom\":\"Voyage\""), -1);

    // The row of "maison" dropped on "Voyage" with Ctrl held: copied there.
    auto const voyage = ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Voyage"), 0);
    ASSERT_NE(voyage, nullptr);
    // The entry is looked up by name each time instead of being kept, as an item pointer would not
    // survive a rebuilding of the tree. It gives null for an unknown name, and the calls that
    // follow use the result directly.
    auto entreeListe = [&](QString const &nom) -> QStandardItem * {
        QStandardItem *section = fenetre->DonneModeleArbre()->item(0);
        for (int r = 0; r < section->rowCount(); ++r)
            if (section->child(r)->text() == nom)
                return section->child(r);
        return nullptr;
    };
    fenetre->SelectionneSection(1);
    liste->selectionModel()->select(liste->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    // The same data a real drag would carry, owned here and freed at the end of the test;
    // dropMimeData() does not take it over.
    std::unique_ptr<QMimeData> glisse(static_cast<DListWidget *>(liste)->DonneDonneesGlisser());
    liste->setFocus();
    auto *modeleArbre = static_cast<DModeleArbreFavoris *>(fenetre->DonneModeleArbre());
    // Row and column -1 mean a drop on the item itself, not between two rows.
    ASSERT_TRUE(modeleArbre->dropMimeData(glisse.get(), Qt::CopyAction, -1, -1, entreeListe("Voyage")->index()));
    ASSERT_EQ(voyage->favoris.size(), 1u);
    EXPECT_EQ(ctrl->DonneFavorisDictionnaires()->favoris.size(), 1u) << "copied, not moved";

    // Ctrl+C in "Voyage", Ctrl+V in another list: copied there too.
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre));
    arbre->setCurrentIndex(entreeListe("Voyage")->index());
    ASSERT_EQ(liste->model()->rowCount(), 1) << "the window follows the controller";
    EXPECT_EQ(fenetre->DonneInfosElement(0).titre, QStringLiteral("maison"));
    // Copying takes the selected rows, so the row is selected again after the change of list.
    liste->selectionModel()->select(liste->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    liste->setFocus();
    // The edit menu's "Copier" and "Coller" carry the keys.
    QTest::keyClick(liste, Qt::Key_C, Qt::ControlModifier);
    auto const autre = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Autre"), 0);
    arbre->setCurrentIndex(entreeListe("Autre")->index());
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_V, Qt::ControlModifier);
    // Pasted into a list made after the copy, so the clipboard, not the view, is where the
    // favourite came from.
    ASSERT_EQ(autre->favoris.size(), 1u);
    EXPECT_EQ(QString(autre->favoris.front()->DonneVedette()), QStringLiteral("maison"));
    // Removed so that the steps below see "Voyage" as the only list.
    ctrl->SupprimeListe(autre);

    // "Exporter..." writes "Voyage" as CSV and as a favourites file, which
    // "Importer..." brings back as a second list.
    arbre->setCurrentIndex(entreeListe("Voyage")->index());
    QTemporaryDir exports;
    QString reponse;
    // Replaces the file dialog by a function that answers with the current value of reponse. It is
    // captured by reference, so each change of reponse below chooses the next file, for writing as
    // for reading.
    FenFavorisQt::MetsSelecteurFichier(
        [&](QWidget *, QString const &, QString const &, QString const &, bool) { return reponse; });
    reponse = exports.filePath(QStringLiteral("Voyage.csv"));
    fenetre->PriseExporterListeCourante();
    QByteArray const csv = LisOctets(reponse);
    // The CSV starts with the UTF-8 byte order mark.
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF")) << csv.constData();
    EXPECT_TRUE(csv.contains("maison")) << csv.constData();
    // The extension alone decides the format: the same command now writes the favourites file,
    // byte for byte what ExporteListeJson() gives.
    reponse = exports.filePath(QStringLiteral("Voyage.afav"));
    fenetre->PriseExporterListeCourante();
    EXPECT_EQ(LisOctets(reponse), ctrl->ExporteListeJson(voyage, eLangue::Francais));
    // reponse still names the file just exported, so that one is imported. "Voyage" exists, hence
    // the name "Voyage 2".
    fenetre->PriseImporterListeFavoris();
    // The function refers to locals of this test and must not remain in place once they are gone.
    FenFavorisQt::MetsSelecteurFichier(nullptr);
    ASSERT_NE(entreeListe("Voyage 2"), nullptr) << "imported, its name made unique";
    ctrl->SupprimeListe(ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Voyage 2"), 0));
    arbre->setCurrentIndex(entreeListe("Voyage")->index());
    liste->selectionModel()->select(liste->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    {
        // The hook answers each alert with the button given and records it. One hook per block, so
        // that every question is counted from zero: first Cancel, which must keep the favourite,
        // then the button that deletes.
        CrochetAlertes crochet(DDialogue::kBoutonAnnuler);
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Delete);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].message,
                  QStringLiteral("Voulez-vous vraiment supprimer de la liste l’élément sélectionné\u2009?"));
        EXPECT_EQ(crochet.Alertes()[0].defaut, DDialogue::kBoutonAnnuler);
        EXPECT_EQ(voyage->favoris.size(), 1u) << "cancelled";
    }
    {
        CrochetAlertes crochet(DDialogue::kBoutonMaison1);
        // Pressed with no new selection or focus: the cancelled question has to leave both as they
        // were.
        QTest::keyClick(liste, Qt::Key_Delete);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        ASSERT_FALSE(crochet.Alertes()[0].textes.empty());
        EXPECT_EQ(QString(crochet.Alertes()[0].textes[0]), QStringLiteral("Supprimer"));
    }
    EXPECT_TRUE(voyage->favoris.empty());
    EXPECT_EQ(liste->model()->rowCount(), 0);
    // Copies are independent: deleting the one in "Voyage" does not touch the one in the default
    // list.
    EXPECT_EQ(ctrl->DonneFavorisDictionnaires()->favoris.size(), 1u) << "only the list's copy went";

    // Delete on the tree deletes the list after its question; "Favoris"
    // becomes current.
    {
        CrochetAlertes crochet(DDialogue::kBoutonMaison1);
        // The same key does something else according to the focus: in the list it deletes
        // favourites, in the tree the whole list.
        arbre->setFocus();
        QTest::keyClick(arbre, Qt::Key_Delete);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].message,
                  QStringLiteral("Voulez-vous vraiment supprimer la liste de mots «\u00a0Voyage\u00a0»\u2009?"));
    }
    EXPECT_EQ(ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Voyage"), 0), nullptr);
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eFavorisMots);
    EXPECT_EQ(liste->model()->rowCount(), 1);

    // Ctrl+Shift+L shows the English favourites (none), then the French again.
    QTest::keyClick(fenetre, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fenetre->DonneLangueAffichee(), eLangue::Anglais);
    EXPECT_EQ(liste->model()->rowCount(), 0);
    QTest::keyClick(fenetre, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fenetre->DonneLangueAffichee(), eLangue::Francais);
    EXPECT_EQ(liste->model()->rowCount(), 1);
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eFavorisMots);
    fenetre->Ferme(true);
}

// Content received for the favourites replaces them, and the open window
// shows the new rows at once, its entry kept.
TEST_F(FavorisBoutEnBout, LaFenetreSuitLeContenuRecu)
{
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    for (auto const &l : ctrl->DonneToutesListes(0))
        ctrl->SupprimeListe(l);
    auto const liste = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Recettes"), 0);
    ASSERT_NE(liste, nullptr);
    ctrl->AjouteFavori(std::make_shared<ResultatFavori>(nullptr, UniChaine(u"sucre"), kResultatFavoriMotsProches,
                                                        eLangue::Francais),
                       liste);
    // The favourites' cloud manager the application registered under 1.
    synchro::ClientNuvaris *client = Appli::Instance()->DonneClientNuvaris();
    ASSERT_NE(client, nullptr);
    // Looked up in the application's own client, so the registration made at start-up is tested as
    // well.
    synchro::GestionnaireDocumentsSynchronisables *gestionnaire = client->DonneGestionnaire(1);
    ASSERT_NE(gestionnaire, nullptr) << "the favourites' manager registered with the synchronisation";
    EXPECT_EQ(gestionnaire->DonneTypeNuvaris(), synchro::GestionnaireFavorisNuvaris::kTypeNuvaris);
    // The command line's "favoris" tool shows the window.
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("favoris")});
    ASSERT_TRUE(AttendsQue([] {
        FenFavorisQt *f = FenFavorisQt::DonneInstanceSiExiste();
        return f != nullptr && f->isVisible();
    }));
    FenFavorisQt *fenetre = FenFavorisQt::DonneInstanceSiExiste();
    fenetre->ChangeLangue(eLangue::Francais);
    QStandardItem *section = fenetre->DonneModeleArbre()->item(0);
    QStandardItem *recettes = nullptr;
    for (int r = 0; r < section->rowCount(); ++r)
        if (section->child(r)->text() == QStringLiteral("Recettes"))
            recettes = section->child(r);
    ASSERT_NE(recettes, nullptr);
    fenetre->DonneArbre()->setCurrentIndex(recettes->index());
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eListePersoMots);
    QListView *vue = fenetre->DonneListeElements();
    ASSERT_EQ(vue->model()->rowCount(), 1);
    // Selected before the content arrives, to see whether the selection follows the favourite when
    // the rows are replaced.
    vue->selectionModel()->select(vue->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);

    // Another computer's favourites: "Recettes" holds "farine" beside "sucre".
    json document = json::parse(ctrl->DonneJson().toStdString());
    json sucre;
    // Finds the entry the controller itself wrote for "sucre", so the new one can be made from
    // valid fields. sucre stays null if the list is missing or empty, which the assertion after
    // the loop catches.
    for (json const &l : document["listesDeMots"])
        if (l["nom"] == "Recettes" && !l["favoris"].empty())
            sucre = l["favoris"][0];
    ASSERT_FALSE(sucre.is_null()) << document.dump();
    // A copy that differs only in its headword, which is enough to make it another favourite.
    json farine = sucre;
    farine["vedette"] = "farine";
    // Iterates by reference, as the document itself has to change. "farine" is put first, so
    // "sucre" moves from its old place in the received list.
    for (json &l : document["listesDeMots"])
        if (l["nom"] == "Recettes")
            l["favoris"] = json::array({farine, sucre});
    QByteArray const contenu = QByteArray::fromStdString(document.dump());
    ASSERT_TRUE(gestionnaire->PrendsContenuDocument(UniChaine(), contenu)) << document.dump();
    // Shown at once (the received list taken in with this one's), on the same
    // entry, "sucre" still selected.
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eListePersoMots);
    EXPECT_EQ(fenetre->DonneEtiquetteTitre()->text(), QStringLiteral("Recettes"));
    ASSERT_EQ(vue->model()->rowCount(), 2);
    QStringList titres;
    for (int r = 0; r < 2; ++r)
        titres << fenetre->DonneInfosElement(r).titre;
    // The order of the rows is not the subject here, so the titles are sorted before the
    // comparison.
    titres.sort();
    EXPECT_EQ(titres, (QStringList{QStringLiteral("farine"), QStringLiteral("sucre")}));
    // The favourite is checked and not the row number: a selection kept by row could now rest on
    // "farine".
    std::vector<FavoriPtr> const choisis = fenetre->DonneFavorisSelectionnes();
    ASSERT_EQ(choisis.size(), 1u);
    EXPECT_EQ(QString(choisis.front()->DonneVedette()), QStringLiteral("sucre"));
    fenetre->Ferme(true);
}

// The favourites the dictionaries' and the guides' stars make, on the real
// engine and guides: of each request and state the kind the user keeps, or
// none; and the tooltips their rows show.
TEST_F(FavorisBoutEnBout, LesFavorisDesRequetesEtDesEtats)
{
    ContextePerso *contexte = Appli::Instance()->DonneContextePerso();
    ASSERT_NE(contexte, nullptr);
    std::unique_ptr<InterfaceRovavo> lexique = InterfaceRovavo::CreeInstanceUnique(*contexte);
    ASSERT_NE(lexique, nullptr);
    // Makes a request from a word of the lexicon. A missing word is reported by name and gives an
    // empty request, so the table is still built and the other rows are still tried.
    auto motDuLexique = [&](char16_t const *texte, eLangue langue) {
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(
            lexique->DonneMeilleurMotResultat(UniChaine(texte), 1u << static_cast<int>(langue)));
        EXPECT_NE(mot, nullptr) << QString::fromUtf16(texte).toStdString();
        return mot ? RequeteBibliotheque(*mot) : RequeteBibliotheque();
    };
    struct Cas {
        char const *nom;
        RequeteBibliotheque requete;
        // No value means that the request must give no favourite; the headword and language are
        // then not compared.
        std::optional<eTypeFavori> type;
        QString vedette;
        eLangue langue;
    };
    // The difference to keep in mind is between the two requests on the text "maison": with 1 as
    // the third argument it gives a search favourite, without it none. Only a request made from a
    // lexicon word gives a word favourite.
    Cas const cas[] = {
        {"a word of the lexicon", motDuLexique(u"maison", eLangue::Francais), kFavoriMot, QStringLiteral("maison"),
         eLangue::Francais},
        {"an English word", motDuLexique(u"house", eLangue::Anglais), kFavoriMot, QStringLiteral("house"),
         eLangue::Anglais},
        {"a text's close words", RequeteBibliotheque(UniChaine(u"maison"), eLangue::Francais, 1), kFavoriResultat,
         QStringLiteral("maison"), eLangue::Francais},
        {"a text alone", RequeteBibliotheque(UniChaine(u"maison"), eLangue::Francais), std::nullopt, QString(),
         eLangue::Francais},
        {"an empty request", RequeteBibliotheque(), std::nullopt, QString(), eLangue::Invalide},
    };
    for (Cas const &c : cas) {
        FavoriPtr const f = CreeFavoriPourRequete(*contexte, c.requete, kComposantDictionnaires, 0);
        ASSERT_EQ(f != nullptr, c.type.has_value()) << c.nom;
        if (!f)
            continue;
        EXPECT_EQ(f->type, *c.type) << c.nom;
        EXPECT_EQ(QString(f->DonneVedette()), c.vedette) << c.nom;
        EXPECT_EQ(f->langue, c.langue) << c.nom;
        // The clone is compared by value, so this holds for the word and for the search kind
        // alike.
        EXPECT_TRUE(f->EstEgal(*f->Clone())) << c.nom;
        if (auto const *mot = dynamic_cast<MotFavori const *>(f.get())) {
            EXPECT_FALSE(mot->idMot.EstVide()) << c.nom;
            EXPECT_FALSE(mot->categCourte.EstVide()) << c.nom;
            // The tooltip names the word's form and category when it has a
            // fragment, and nothing without.
            if (!mot->fragment.EstVide()) {
                EXPECT_EQ(QString(mot->DonneInfobulle()),
                          QString(mot->graphie) + QStringLiteral(", ") + QString(mot->categCourte))
                    << c.nom;
            }
            // The copy differs from the favourite just tested only by its empty fragment, so an
            // empty tooltip can come from nothing else.
            auto sansFragment = std::make_shared<MotFavori>(*mot);
            sansFragment->fragment = UniChaine();
            EXPECT_TRUE(sansFragment->DonneInfobulle().EstVide()) << c.nom;
            // The reverse case: a fragment but no context gives no tooltip either.
            MotFavori sansContexte(nullptr);
            sansContexte.fragment = mot->fragment;
            EXPECT_TRUE(sansContexte.DonneInfobulle().EstVide()) << c.nom;
        } else {
            EXPECT_TRUE(f->DonneInfobulle().EstVide()) << c.nom << ": a search has no tooltip";
        }
    }

    // A guides state gives its article's favourite; a state of no language
    // gives none.
    ArborescenceGuide *arbre = ArborescenceGuide::DonneArborescence(eLangue::Francais);
    ASSERT_NE(arbre, nullptr) << "the staged guides";
    NoeudGuide const *feuille = arbre->DonnePremiereFeuille(*contexte);
    ASSERT_NE(feuille, nullptr);
    EtatGuides guides;
    // A state is turned into a favourite by its article alone here; it must equal the one made
    // directly from the same article.
    guides.IdArticle = IdArticle(eLangue::Francais, feuille->NoArticle());
    FavoriPtr const article = CreeFavoriPourEtat(*contexte, guides);
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->type, kFavoriArticle);
    EXPECT_TRUE(article->EstEgal(*CreeFavoriPourArticle(contexte, guides.IdArticle, nullptr)));
    EXPECT_TRUE(article->DonneInfobulle().EstVide());
    EtatGuides sansLangue;
    // The article number is valid, so the missing language alone is the reason for the null.
    sansLangue.IdArticle = IdArticle(eLangue::Invalide, feuille->NoArticle());
    EXPECT_EQ(CreeFavoriPourEtat(*contexte, sansLangue), nullptr);
}

// A guide article kept in the guides' favourites opens in the guides window
// on a double click.
TEST_F(FavorisBoutEnBout, LeFavoriDeGuideSOuvre)
{
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    ContextePerso *contexte = Appli::Instance()->DonneContextePerso();
    ArborescenceGuide *arbre = ArborescenceGuide::DonneArborescence(eLangue::Francais);
    ASSERT_NE(arbre, nullptr) << "the staged guides";
    NoeudGuide const *feuille = arbre->DonnePremiereFeuille(*contexte);
    ASSERT_NE(feuille, nullptr);
    FavoriPtr const article = CreeFavoriPourArticle(contexte, IdArticle(eLangue::Francais, feuille->NoArticle()), nullptr);
    ASSERT_NE(article, nullptr);
    EXPECT_FALSE(article->DonneVedette().EstVide()) << "the article's title";
    EXPECT_FALSE(article->DonneNomOuvrage().EstVide()) << "its guide's name";
    ctrl->DonneFavorisGuides()->favoris.clear();
    ctrl->AjouteFavori(article, ctrl->DonneFavorisGuides());

    ASSERT_TRUE(OuvreFenetreFavoris(eLangue::Francais, 3));
    FenFavorisQt *fenetre = FenFavorisQt::DonneInstanceSiExiste();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eFavorisArticles);
    // The row is asked for by favourite rather than assumed to be 0; a negative rank would mean
    // that it is not shown.
    int const rang = fenetre->DonneRangFavori(ctrl->DonneFavorisGuides()->favoris.front());
    ASSERT_GE(rang, 0);
    EXPECT_EQ(fenetre->DonneInfosElement(rang).titre, QString(article->DonneVedette()));
    QListView *liste = fenetre->DonneListeElements();
    emit liste->doubleClicked(liste->model()->index(rang, 0));
    auto *guides = dynamic_cast<FenGuides *>(Appli::Instance()->DonneFenModule(QorvDefs::kModuleGuides, false));
    ASSERT_NE(guides, nullptr);
    // The guides window may show its page later than the double click, so its visibility and its
    // current article are awaited together.
    EXPECT_TRUE(AttendsQue([&] {
        return guides->isVisible() && guides->DonneCtrlGuides().DonneNoArticleCourant() == feuille->NoArticle();
    })) << guides->DonneCtrlGuides().DonneNoArticleCourant();
    // The guides' history now holds the article: shown again, the window
    // lists it under "Historique".
    fenetre->Affiche();
    fenetre->SelectionneSection(4);
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eHistoriqueGuides);
    ASSERT_GE(fenetre->DonneListeElements()->model()->rowCount(), 1);
    // The history's rows are 28 pixels high and the favourites' 50, in the same view. The size
    // hint is checked first, then the layout itself, since a view that keeps its old layout would
    // still report the right hint.
    EXPECT_EQ(fenetre->DonneListeElements()->model()->index(0, 0).data(Qt::SizeHintRole).toSize().height(), 28);
    // Laid out at that height, and at the favourites' again on their entry.
    QCoreApplication::processEvents();
    EXPECT_EQ(liste->visualRect(liste->model()->index(0, 0)).height(), 28);
    fenetre->SelectionneSection(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(liste->visualRect(liste->model()->index(0, 0)).height(), 50);
    fenetre->SelectionneSection(4);
    // A double click on the history's row opens the article again in the
    // guides window, hidden meanwhile; the history stays current, its row
    // no longer selected.
    guides->hide();
    liste->selectionModel()->select(liste->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    emit liste->doubleClicked(liste->model()->index(0, 0));
    EXPECT_TRUE(AttendsQue([&] { return guides->isVisible(); })) << "the guides window shown again";
    EXPECT_EQ(guides->DonneCtrlGuides().DonneNoArticleCourant(), feuille->NoArticle());
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eHistoriqueGuides);
    EXPECT_FALSE(liste->selectionModel()->hasSelection());
    // Copied from the history, its row is the article's favourite under the
    // guides' format.
    liste->selectionModel()->select(liste->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    fenetre->PriseCopierElementsSelectionnay();
    // The clipboard owns this object; it is read here at once and not kept.
    QMimeData const *copie = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copie, nullptr);
    // A guide article must not be offered as a word favourite, so the dictionaries' format has to
    // be absent and the guides' one alone is read.
    EXPECT_FALSE(copie->hasFormat(QString::fromLatin1(kFormatFavorisDictionnaires)));
    std::vector<FavoriPtr> const copies =
        LisFavorisPressePapier(contexte, copie->data(QString::fromLatin1(kFormatFavorisGuides)));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies.front()->EstEgal(*article));
    liste->selectionModel()->clearSelection();
    // Row 0 of the history is the newest state, turned into a favourite on demand.
    FavoriPtr const duHistorique = fenetre->DonneFavori(0);
    ASSERT_NE(duHistorique, nullptr) << "the newest state gives its article's favourite";
    EXPECT_TRUE(duHistorique->EstEgal(*article));

    // The guides window closed: the page it showed is no longer recorded
    // again at each reading of the history.
    guides->Ferme(true);
    // deleteLater() objects go when their DeferredDelete event is delivered, which processEvents()
    // alone need not do here. The events are therefore sent explicitly, and repeated because a
    // deletion may post others.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    fenetre->RafraichisTout();
    // Counted after the refresh, so the removal below is measured against what the window shows
    // now.
    int const lignes = fenetre->DonneListeElements()->model()->rowCount();
    ASSERT_GE(lignes, 1);

    // Row 0 removed (Ctrl+Delete, no question): the newest guides state goes.
    std::shared_ptr<CtrlEtats> const historique = Appli::Instance()->DonneCtrlBibliotheque(1);
    std::size_t const avant = historique->DonneRecents().size();
    fenetre->DonneListeElements()->selectionModel()->select(fenetre->DonneListeElements()->model()->index(0, 0),
                                                           QItemSelectionModel::ClearAndSelect);
    fenetre->PriseSupprimeItemsSelectionnes();
    // The removal must reach the shared history, not just the view: both lose exactly one.
    EXPECT_EQ(historique->DonneRecents().size(), avant - 1);
    ASSERT_EQ(fenetre->DonneListeElements()->model()->rowCount(), lignes - 1);
    // "Tout supprimer" empties it after the question.
    {
        // Unlike the removal of one row, clearing everything asks first; the hook gives the
        // confirming answer.
        CrochetAlertes crochet(DDialogue::kBoutonMaison1);
        fenetre->PriseVideListeAffichay();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
    }
    EXPECT_EQ(fenetre->DonneListeElements()->model()->rowCount(), 0);
    EXPECT_EQ(fenetre->DonneEtiquetteCompteur()->text(), QStringLiteral("Aucun élément"));
    EXPECT_TRUE(historique->DonneRecents().empty());
    fenetre->Ferme(true);
}

// "Tout supprimer" on the dictionaries' history with no dictionaries window
// open: the application clears the shared history through a passing
// controller, and the saved history is emptied with it, so that the next
// start does not bring the pages back.
TEST_F(FavorisBoutEnBout, LHistoriqueDesDictionnairesSEfface)
{
    Appli *appli = Appli::Instance();
    // Closed if an earlier test left it open, because the first half needs the case where no
    // window owns a controller. The deferred deletions then have to be delivered before the window
    // is gone for the application.
    if (FenModule *ouverte = appli->DonneFenModule(QorvDefs::kModuleDictionnaires, false))
        ouverte->Ferme(true);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(appli->DonneFenModule(QorvDefs::kModuleDictionnaires, false), nullptr);
    StockageHistoriqueNavigation *stockage = StockageHistoriqueNavigation::Instance();
    ASSERT_NE(stockage, nullptr);
    std::shared_ptr<CtrlEtats> const historique = appli->DonneCtrlBibliotheque(0);
    historique->Vide();
    {
        // A controller without a window fills the history. It lives in this block only, so the
        // clearing further down cannot rely on it.
        CtrlBibliotheque ctrl(appli->DonneContextePerso());
        // Two French pages and one English, with "chat" last so that it is the newest French one.
        for (auto const &[mot, langue] : {std::pair{u"maison", eLangue::Francais}, std::pair{u"house", eLangue::Anglais},
                                          std::pair{u"chat", eLangue::Francais}}) {
            UniChaine texte(mot);
            InterfaceRovavo_OptionRecherche options;
            options.Langue = langue;
            ASSERT_TRUE(ctrl.ChangeVedette(texte, nullptr, QorvDefs::kDicoDefinitions, options));
        }
        historique->MemoriseEtatCourant();
        // Writes the file that is read back below; without it there would be no saved history to
        // see emptied.
        ctrl.SauvegardeHistorique();
        // The history outlives this controller, so it must let go of its address before the block
        // ends and destroys it.
        historique->OublieSource(&ctrl);
    }
    ASSERT_GE(historique->DonneRecents().size(), 3u);
    StockageHistoriqueNavigation::Contenu avant;
    ASSERT_TRUE(StockageHistoriqueNavigation::Deserialise(LisOctets(stockage->DonneChemin()).toStdString(), avant));
    ASSERT_FALSE(avant.historiqueDictionnaires.empty());

    ASSERT_TRUE(OuvreFenetreFavoris(eLangue::Francais, 2));
    FenFavorisQt *fenetre = FenFavorisQt::DonneInstanceSiExiste();
    ASSERT_NE(fenetre, nullptr);
    ASSERT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eHistoriqueDictionnaires);
    // Three pages are recorded but "house" is English: the window filters by its language, while
    // the shared history keeps them all.
    ASSERT_EQ(fenetre->DonneListeElements()->model()->rowCount(), 2) << "the French pages only";
    // Row 0, the newest French page, removed: the English page stays.
    auto avecMot = [&](char const *mot) {
        QString const cle = QStringLiteral("<ChaineCourante>%1</ChaineCourante>").arg(QLatin1String(mot));
        // Counts the recorded states whose XML has the word as the complete content of the
        // element, so a longer word that contains it does not count.
        return std::count_if(historique->DonneRecents().begin(), historique->DonneRecents().end(),
                             [&](EtatAbstrait const *e) { return QString(e->DonneXml()).contains(cle); });
    };
    ASSERT_EQ(avecMot("chat"), 1);
    fenetre->DonneListeElements()->selectionModel()->select(fenetre->DonneListeElements()->model()->index(0, 0),
                                                           QItemSelectionModel::ClearAndSelect);
    // Row 0 of the filtered view is not necessarily entry 0 of the history. The counts per word
    // show that the right page went and that "house" stayed.
    fenetre->PriseSupprimeItemsSelectionnes();
    EXPECT_EQ(avecMot("chat"), 0);
    EXPECT_EQ(avecMot("house"), 1);
    EXPECT_EQ(avecMot("maison"), 1);
    EXPECT_EQ(fenetre->DonneListeElements()->model()->rowCount(), 1);
    {
        CrochetAlertes crochet(DDialogue::kBoutonMaison1);
        // Clears the whole history, "house" included, although the window was showing only French
        // pages.
        fenetre->PriseVideListeAffichay();
        ASSERT_EQ(crochet.Alertes().size(), 1u);
    }
    EXPECT_EQ(fenetre->DonneListeElements()->model()->rowCount(), 0);
    EXPECT_TRUE(historique->DonneRecents().empty()) << [&] {
        std::string t;
        for (EtatAbstrait const *e : historique->DonneRecents())
            t += QString(e->DonneXml()).toStdString() + "\n";
        return t;
    }();
    StockageHistoriqueNavigation::Contenu apres;
    // Read from the file, as this is what the next start would load.
    ASSERT_TRUE(StockageHistoriqueNavigation::Deserialise(LisOctets(stockage->DonneChemin()).toStdString(), apres));
    EXPECT_TRUE(apres.historiqueDictionnaires.empty());
    EXPECT_EQ(apres.historiqueGuides, avant.historiqueGuides) << "the guides' history is not the dictionaries'";

    // The dictionaries window open: its own controller clears the history
    // and leaves the word it showed for the empty page.
    RequeteBibliotheque requete(UniChaine(u"maison"), eLangue::Francais);
    // A work type is set so that the request opens the definitions.
    requete.MetsTypeOuvrage(QorvDefs::kDicoDefinitions);
    ASSERT_TRUE(appli->LanceRequeteDictionnaires(requete));
    auto *dictionnaires = dynamic_cast<FenDictionnaires *>(appli->DonneFenModule(QorvDefs::kModuleDictionnaires, false));
    ASSERT_NE(dictionnaires, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return dictionnaires->DonneCtrl()->DonneVedette() == UniChaine(u"maison"); }));
    fenetre->Affiche();
    fenetre->SelectionneSection(2);
    ASSERT_GE(fenetre->DonneListeElements()->model()->rowCount(), 1);
    {
        CrochetAlertes crochet(DDialogue::kBoutonMaison1);
        fenetre->PriseVideListeAffichay();
    }
    // The page shown must change too; left in place, it could be recorded again in the history
    // just cleared.
    EXPECT_NE(dictionnaires->DonneCtrl()->DonneVedette(), UniChaine(u"maison"));
    // At most the empty page it now shows.
    EXPECT_LE(historique->DonneRecents().size(), 1u);
    for (EtatAbstrait const *e : historique->DonneRecents())
        EXPECT_FALSE(QString(e->DonneXml()).contains(QStringLiteral("<ChaineCourante>maison</ChaineCourante>")));
    dictionnaires->Ferme(true);
    fenetre->Ferme(true);
}

// The guides window passes the commands it does not serve to the
// application: the favourites submenu's alphabetical order (454) switches the
// setting, as every other window's does.
TEST_F(FavorisBoutEnBout, LesGuidesPassentLesCommandesALApplication)
{
    auto *guides = dynamic_cast<FenGuides *>(Appli::Instance()->DonneFenModule(QorvDefs::kModuleGuides, true));
    ASSERT_NE(guides, nullptr);
    ReglagesQuorvel *reglages = ReglagesQuorvel::Instance();
    ASSERT_NE(reglages, nullptr);
    bool const avant = reglages->DonneTriAlphabetiqueFavoris();
    // The command goes to the guides window itself, so the setting changes only if the window
    // hands on what it does not handle.
    guides->PriseActionMenu(454);
    EXPECT_NE(reglages->DonneTriAlphabetiqueFavoris(), avant) << "command 454 of the guides window reached nobody";
    // The second call checks the way back and also restores the setting for the tests that follow.
    guides->PriseActionMenu(454);
    EXPECT_EQ(reglages->DonneTriAlphabetiqueFavoris(), avant);
    guides->Ferme(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The guides window's favourite button: on while the article is a
// favourite; without a guide list of the user's a click keeps the article in
// "Favoris", with one it asks into which list; its menu lists the favourites
// and opens the favourites window on the guides' history.
TEST_F(FavorisBoutEnBout, LeBoutonFavoriDesGuides)
{
    CtrlFavoris *ctrl = DonneCtrlFavoris();
    // Kind 1 is the guide lists. One left over would make the first click ask for a list instead
    // of adding directly.
    for (auto const &l : ctrl->DonneToutesListes(1))
        ctrl->SupprimeListe(l);
    ctrl->DonneFavorisGuides()->favoris.clear();
    ctrl->Sauvegarde();
    ContextePerso *contexte = Appli::Instance()->DonneContextePerso();
    ArborescenceGuide *arbre = ArborescenceGuide::DonneArborescence(eLangue::Francais);
    ASSERT_NE(arbre, nullptr);
    NoeudGuide const *feuille = arbre->DonnePremiereFeuille(*contexte);
    ASSERT_NE(feuille, nullptr);
    auto *guides = dynamic_cast<FenGuides *>(Appli::Instance()->DonneFenModule(QorvDefs::kModuleGuides, true));
    ASSERT_NE(guides, nullptr);
    guides->Affiche();
    guides->OuvreSurArticle(IdArticle(eLangue::Francais, feuille->NoArticle()), UniChaine());
    ASSERT_TRUE(AttendsQue([&] { return guides->DonneCtrlGuides().DonneNoArticleCourant() == feuille->NoArticle(); }));
    QToolButton *bouton = guides->DonneBoutonFavori();
    ASSERT_NE(bouton, nullptr);
    // The button depends on the article shown, so it is awaited after the article has become
    // current.
    ASSERT_TRUE(AttendsQue([&] { return bouton->isVisible() && bouton->isEnabled(); }));
    EXPECT_FALSE(bouton->isChecked());
    EXPECT_EQ(bouton->accessibleName(), QStringLiteral("Favoris"));

    // No list of the user's: straight into "Favoris", and out again.
    bouton->click();
    ASSERT_EQ(ctrl->DonneFavorisGuides()->favoris.size(), 1u);
    EXPECT_TRUE(bouton->isChecked());
    // The same click removes the article once it is a favourite; no question is asked.
    bouton->click();
    EXPECT_TRUE(ctrl->DonneFavorisGuides()->favoris.empty());
    EXPECT_FALSE(bouton->isChecked());

    // With a list: "Ajouter un favori" for the guide lists.
    CtrlFavoris::ListeFavorisPtr const lectures = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Lectures"), 1);
    ASSERT_NE(lectures, nullptr);
    bouton->click();
    DDialogueAjoutDansListeFavoris *d = nullptr;
    // The assignment inside the wait keeps the dialog found for use below; the comparison with
    // nullptr ends the wait.
    ASSERT_TRUE(AttendsQue([&] { return (d = DialogueVisible<DDialogueAjoutDansListeFavoris>()) != nullptr; }));
    // Found by its text and not by a fixed index, as the rows before it are not only lists.
    int const rang = d->DonneCombo()->findText(QStringLiteral("Lectures"));
    ASSERT_GE(rang, 0);
    d->DonneCombo()->setCurrentIndex(rang);
    d->accept();
    ASSERT_TRUE(AttendsQue([&] { return lectures->favoris.size() == 1; }));
    EXPECT_TRUE(bouton->isChecked());
    // Removed elsewhere (the favourites window, the account): the star goes off.
    FavoriPtr const garde = lectures->favoris.front();
    // Called on the controller and not through the button, so the star has to follow a change it
    // did not make, and without a wait. The favourite is held in garde meanwhile and can be put
    // back.
    ctrl->RetireFavori(garde);
    EXPECT_FALSE(bouton->isChecked());
    ctrl->AjouteFavori(garde, lectures);
    EXPECT_TRUE(bouton->isChecked());

    // The article tree's context menu: the removal stands for the article.
    QTreeView *arbreArticles = guides->DonneArbreCourant();
    ASSERT_NE(arbreArticles, nullptr);
    // Emitted directly to open the menu without a mouse event.
    emit arbreArticles->customContextMenuRequested(QPoint(5, 5));
    QMenu *contextuel = guides->DonneMenuContextuelArbre();
    ASSERT_NE(contextuel, nullptr);
    EXPECT_TRUE(AttendsQue([&] { return contextuel->isVisible(); }));
    QStringList offerts;
    for (QAction *a : contextuel->actions())
        if (a->isVisible())
            offerts << a->text();
    // One visible action, the removal: an article that is already a favourite must not be offered
    // for adding.
    EXPECT_EQ(offerts.size(), 1) << offerts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(!offerts.isEmpty() && offerts.front().startsWith(QStringLiteral("Retirer")))
        << offerts.join(QLatin1Char('|')).toStdString();
    contextuel->hide();

    // The menu: the favourites commands, the list's submenu holding the
    // article, the history opening the favourites window on its entry.
    emit guides->DonneMenuBoutonFavori()->aboutToShow();
    QStringList textes;
    QMenu *sousListe = nullptr;
    for (QAction *a : guides->DonneMenuBoutonFavori()->actions()) {
        textes << a->text();
        if (a->menu() != nullptr && a->menu()->property("nomListe").toString() == QStringLiteral("Lectures"))
            sousListe = a->menu();
    }
    EXPECT_TRUE(textes.contains(QStringLiteral("Modifier..."))) << textes.join(QLatin1Char('|')).toStdString();
    ASSERT_NE(sousListe, nullptr) << textes.join(QLatin1Char('|')).toStdString();
    // The submenu is filled when it is about to be shown, so the signal is sent before its actions
    // are counted.
    emit sousListe->aboutToShow();
    ASSERT_EQ(sousListe->actions().size(), 1);
    // Only the first 20 characters are compared, so a long title that the menu shortens after them
    // still matches.
    EXPECT_TRUE(sousListe->actions().front()->text().startsWith(QString(lectures->favoris.front()->DonneVedette()).left(20)));
    emit guides->DonneMenuFavoris()->aboutToShow();
    ASSERT_EQ(guides->DonneMenuFavoris()->actions().size(), 1);
    // An empty list is shown as a single disabled entry, not as an empty menu.
    EXPECT_FALSE(guides->DonneMenuFavoris()->actions().front()->isEnabled()) << "the empty default list";
    emit guides->DonneMenuHistorique()->aboutToShow();
    // value(0) gives null for an empty menu, where at(0) would go out of range.
    QAction *tout = guides->DonneMenuHistorique()->actions().value(0);
    ASSERT_NE(tout, nullptr);
    EXPECT_EQ(tout->text(), QStringLiteral("Afficher tout l’historique"));
    tout->trigger();
    FenFavorisQt *fenetre = FenFavorisQt::DonneInstanceSiExiste();
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(AttendsQue([&] { return fenetre->isVisible(); }));
    EXPECT_EQ(fenetre->DonneTypeCourant(), FenFavorisQt::eHistoriqueGuides);
    fenetre->Ferme(true);
    // Deleted so that later tests find no guide list.
    ctrl->SupprimeListe(lectures);
    guides->Ferme(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Stored geometry the window cannot use: of another type, negative, enormous
// or out of the screens. Shown, a new window stays on a screen at a size
// between its minimum and the screen's.
TEST_F(FavorisBoutEnBout, UneGeometrieInutilisable)
{
    PrefsQt *prefs = PrefsQt::InstanceSiExiste();
    ASSERT_NE(prefs, nullptr) << "the program's preferences store";
    FenFavorisQt *fenetre = nullptr;
    struct Cas {
        char const *nom;
        QVariant x, y, l, h;
    };
    Cas const cas[] = {
        {"d'un autre type", QStringLiteral("à gauche"), QStringList{QStringLiteral("a")}, QStringLiteral("large"),
         QVariant(true)},
        {"négative", -400, -300, -805, -520},
        {"énorme", 1 << 30, 1 << 30, 1 << 30, 1 << 30},
        {"hors des écrans", 100000, -100000, 805, 520},
        {"plus petite que le minimum", 10, 10, 5, 5},
    };
    // The position is the window's own value, the size the store's.
    UniChaine const x(u"fenetres_DPI/FenFavoris/X"), y(u"fenetres_DPI/FenFavoris/Y");
    UniChaine const l(u"fenetres_DPI/FenFavoris/W"), h(u"fenetres_DPI/FenFavoris/H");
    // The available area leaves out the system's bars, and it is the primary screen that the
    // window has to touch.
    QRect const ecran = QGuiApplication::primaryScreen()->availableGeometry();
    for (Cas const &c : cas) {
        // The old window is released before the values are stored, so that the next one is built
        // from them and not simply shown again.
        FenFavorisQt::LibereInstance();
        // Position and size go through two different overloads: the size has a leading 0, the
        // position has none. The reset at the end must use the same pairs.
        prefs->MetsValeur(x, c.x);
        prefs->MetsValeur(y, c.y);
        prefs->MetsValeur(0, l, c.l);
        prefs->MetsValeur(0, h, c.h);
        ASSERT_TRUE(OuvreFenetreFavoris(eLangue::Francais, 1)) << c.nom;
        fenetre = FenFavorisQt::DonneInstanceSiExiste();
        ASSERT_NE(fenetre, nullptr) << c.nom;
        QRect const g = fenetre->geometry();
        // Touching the screen is enough; the window need not be entirely inside it.
        EXPECT_TRUE(ecran.intersects(g)) << c.nom << " " << g.x() << "," << g.y();
        // 700 by 350 is the minimum accepted, which is what the 5 by 5 row must be raised to.
        EXPECT_GE(g.width(), 700) << c.nom;
        EXPECT_GE(g.height(), 350) << c.nom;
        // The upper bound is the screen, or 805 by 520 where the screen is smaller than that.
        EXPECT_LE(g.width(), std::max(ecran.width(), 805)) << c.nom;
        EXPECT_LE(g.height(), std::max(ecran.height(), 520)) << c.nom;
        fenetre->hide();
    }
    // An invalid QVariant replaces the bad values, and the window is released, so the next test
    // does not start with the last geometry.
    for (UniChaine const &cle : {x, y})
        prefs->MetsValeur(cle, QVariant());
    for (UniChaine const &cle : {l, h})
        prefs->MetsValeur(0, cle, QVariant());
    FenFavorisQt::LibereInstance();
}
