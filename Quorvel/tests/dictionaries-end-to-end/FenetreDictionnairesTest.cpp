// The dictionaries window as a user reaches it in the real program: opened by
// the command line on a French word, a headword typed and chosen among the
// propositions as they come, the English page after the language toggle, back
// and forward through the history with the states menu, the field's keys, and
// the window closed and opened again as it was left.

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <functional>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QMimeData>
#include <QDragEnterEvent>
#include <QContextMenuEvent>
#include <QWebEngineView>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QImage>
#include <QFile>
#include <QTemporaryDir>
#include <QListView>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <algorithm>
#include <optional>
#include <typeinfo>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/dictionaries/CtrlRecherche.h"
#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "libparlance/types/OperateurCritereMot.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector-window/FenCorrecteur.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/CtrlMotInconnu.h"
#include "Quorvel/dictionaries/CtrlOuvrages.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "Quorvel/favourites-model/DDialoguesListesFavoris.h"
#include "Quorvel/favourites-model/Favori.h"
#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"
#include "Quorvel/library-window/DBarreHomographes.h"
#include "Quorvel/library-window/DVueBulleDef.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"
#include "libparlance/engine/ContextePerso.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "libguikit/core/DGlissoirZoom.h"
#include "Quorvel/library-window/FenRechercheALaFrappe.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/GestionnaireLecturePrononciation.h"
#include "Quorvel/shell-windows/LecteurAudio.h"
#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/works/EvaluationScript.h"
#include "Quorvel/tests/soutien/LecturePdf.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "Quorvel/works/FenListeOuvrages.h"
#include "Quorvel/works/FenOuvrageHTML.h"
#include "Quorvel/dictionary-works/OuvrageAbstrait.h"
#include "Quorvel/works/FenCombinatoire.h"
#include "Quorvel/works/FenRime.h"
#include "Quorvel/works/FenWikipedia.h"
#include "Quorvel/works/FenRecherche.h"
#include "Quorvel/works/FenChampLexical.h"
#include "Quorvel/works/FenOuvrageListe.h"
#include "libguikit/core/DMenuAction.h"
#include "Quorvel/works/ItemMenuRecherche.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/views/DTabWidget.h"
#include "libguikit/views/DTreeView.h"

using namespace essais_correction;
using essais_ouvrages::Evalue;

namespace {

// The one dictionaries window of the application, when it is open.
FenDictionnaires *Fenetre()
{
    Appli *const appli = Appli::Instance();
    return appli ? dynamic_cast<FenDictionnaires *>(appli->DonneFenModule(QorvDefs::kModuleDictionnaires, false))
                 : nullptr;
}

FenOuvrageHTML *VueHtml(FenDictionnaires *f) { return dynamic_cast<FenOuvrageHTML *>(f->DonneVue(17)); }

// The text of the page the HTML view shows; empty until it answers.
QString TexteDeLaPage(FenDictionnaires *f)
{
    FenOuvrageHTML *const vue = VueHtml(f);
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue ? vue->DonneAfficheurPrincipal() : nullptr;
    if (!principal || !principal->JavascriptEstAccessible())
        return QString();
    return Evalue(principal, QStringLiteral("document.body ? document.body.innerText : ''"));
}

// What the view holds, for a failure's message.
std::string Diagnostic(FenDictionnaires *f)
{
    FenOuvrageHTML *const vue = VueHtml(f);
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue ? vue->DonneAfficheurPrincipal() : nullptr;
    if (!principal)
        return "no viewer";
    QString d = QStringLiteral("js %1 ctrl %2 pile %3 | ")
                    .arg(principal->JavascriptEstAccessible())
                    .arg(vue->DonneCtrl() ? int(vue->DonneCtrl()->DonneTypeOuvrage()) : -1)
                    .arg(f->DonnePileOuvrages()->currentIndex());
    if (principal->JavascriptEstAccessible())
        d += Evalue(principal, QStringLiteral("document.documentElement.outerHTML")).left(800);
    return d.toStdString();
}

bool AttendsPage(FenDictionnaires *f, QString const &texte)
{
    return AttendsQue([&] { return TexteDeLaPage(f).contains(texte); }, 30000);
}

int TypeListe(FenDictionnaires *f)
{
    DTreeView *const liste = f->DonneListeOuvrages()->DonneListe();
    return static_cast<int>(liste->currentIndex().data(Qt::UserRole + 4).value<QorvDefs::eTypeDictionnaire>());
}

// The proposition rows of the drop-down, by their word.
QStringList Propositions(FenDictionnaires *f)
{
    QStringList mots;
    FenRechercheALaFrappe *const liste = f->DonneRechercheALaFrappe();
    for (int i = 0; i < liste->DonneModele()->rowCount(); ++i) {
        auto const item = liste->DonneModele()->index(i, 0).data(Qt::UserRole).value<std::shared_ptr<ItemMenuRecherche>>();
        if (auto const *p = dynamic_cast<ItemMenuRechercheProposition const *>(item.get()); p && p->DonneResultat())
            mots << QString(p->DonneResultat()->texte);
    }
    return mots;
}

// Types a headword in the empty field as a user does.
void Tape(FenDictionnaires *f, QString const &texte)
{
    QLineEdit *const ligne = f->DonneLigneVedette();
    ligne->setFocus(Qt::OtherFocusReason);
    ligne->selectAll();
    QTest::keyClick(ligne, Qt::Key_Backspace);
    QTest::keyClicks(ligne, texte);
}

QString Vedette(FenDictionnaires *f) { return QString(f->DonneCtrl()->DonneVedette()); }

} // namespace

class FenetreDictionnairesBoutEnBout : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (FenDictionnaires *f = Fenetre())
            f->close();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(FenetreDictionnairesBoutEnBout, OuverteParLaLigneDeCommandesPuisConsulteeAuClavier)
{
    ASSERT_TRUE(Appli::ExisteFabriqueFenModule(QorvDefs::kModuleDictionnaires));
    ExecuteLigne({QStringLiteral("-d"), QStringLiteral("-c"), QStringLiteral("maison"), QStringLiteral("-l"),
                  QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr) << "no dictionaries window";
    QPointer<FenDictionnaires> const garde(f);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("maison"); }));
    EXPECT_EQ(f->DonneTexteChampVedette(), QStringLiteral("maison"));
    EXPECT_EQ(f->DonneLangue(), eLangue::Francais);
    EXPECT_EQ(f->DonnePileOuvrages()->currentWidget(), f->DonneVue(17));
    EXPECT_EQ(TypeListe(f), 17);
    // The definitions page of the word, with the English translation the
    // French module gives it.
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("maison"))) << Diagnostic(f);
    EXPECT_TRUE(TexteDeLaPage(f).contains(QStringLiteral("house"))) << TexteDeLaPage(f).left(600).toStdString();
    EXPECT_FALSE(f->DonneBoutonSuivant()->isEnabled());

    // The propositions follow the typing; Down and Enter open the first.
    f->activateWindow();
    Tape(f, QStringLiteral("maiso"));
    ASSERT_TRUE(AttendsQue([&] { return Propositions(f).contains(QStringLiteral("maison")); }))
        << Propositions(f).join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(f->DonneRechercheALaFrappe()->isVisible());
    // Typed over: the list follows the new text.
    Tape(f, QStringLiteral("chat"));
    ASSERT_TRUE(AttendsQue([&] { return Propositions(f).contains(QStringLiteral("chat")); }));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Down);
    ASSERT_NE(f->DonneRechercheALaFrappe()->DonneItemSelectionne(), nullptr);
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("chat"); })) << Vedette(f).toStdString();
    EXPECT_FALSE(f->DonneRechercheALaFrappe()->isVisible());
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("chat")));

    // English: the toggle, then a word typed and validated before its
    // propositions are looked at.
    QAbstractButton *const anglais = f->DonneBasculeLangue()->DonneBouton(QVariant(static_cast<int>(eLangue::Anglais)));
    ASSERT_NE(anglais, nullptr);
    QTest::mouseClick(anglais, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneLangue() == eLangue::Anglais; }));
    // The word shown goes over to its translation.
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("cat"); })) << Vedette(f).toStdString();
    Tape(f, QStringLiteral("house"));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("house"); })) << Vedette(f).toStdString();
    EXPECT_EQ(f->DonneCtrl()->DonneLangueCourante(), eLangue::Anglais);
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("house"))) << Diagnostic(f);
    // Its homographs in the bar: the noun's page has WordNet's "dwelling".
    QList<QAbstractButton *> const homographes = f->DonneBarreHomographes()->DonneGroupe()->buttons();
    ASSERT_GE(homographes.size(), 2);
    EXPECT_TRUE(f->DonneBarreHomographes()->isVisible());
    bool nom = TexteDeLaPage(f).contains(QStringLiteral("dwelling"));
    for (QAbstractButton *b : homographes) {
        if (nom)
            break;
        QTest::mouseClick(b, Qt::LeftButton);
        nom = AttendsQue([&] { return TexteDeLaPage(f).contains(QStringLiteral("dwelling")); }, 10000);
    }
    ASSERT_TRUE(nom) << TexteDeLaPage(f).left(600).toStdString();
    EXPECT_EQ(Vedette(f), QStringLiteral("house"));

    // Back and forward: the keys, the button, the states menu newest first.
    auto const pageSans = [&](QString const &texte) {
        return AttendsQue([&] {
            QString const page = TexteDeLaPage(f);
            return !page.isEmpty() && !page.contains(texte);
        });
    };
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(pageSans(QStringLiteral("dwelling")));
    EXPECT_EQ(Vedette(f), QStringLiteral("house"));
    EXPECT_TRUE(f->DonneBoutonSuivant()->isEnabled());
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("cat"); })) << Vedette(f).toStdString();
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Right, Qt::AltModifier);
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Right, Qt::AltModifier);
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("dwelling")));
    EXPECT_FALSE(f->DonneBoutonSuivant()->isEnabled());
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(f->DonneBoutonPrecedent(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("maison"); })) << Vedette(f).toStdString();
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("maison")));
    EXPECT_EQ(f->DonneLangue(), eLangue::Francais);
    emit f->DonneMenuEtats()->aboutToShow();
    QList<QAction *> const etats = f->DonneMenuEtats()->actions();
    ASSERT_GE(etats.size(), 5);
    EXPECT_TRUE(etats.front()->text().contains(QStringLiteral("house"))) << etats.front()->text().toStdString();
    EXPECT_TRUE(etats.front()->text().startsWith(QStringLiteral("&1 ")));
    QAction *maison = nullptr;
    for (QAction *a : etats)
        if (a->isChecked())
            maison = a;
    ASSERT_NE(maison, nullptr);
    EXPECT_TRUE(maison->text().contains(QStringLiteral("maison"))) << maison->text().toStdString();
    f->DonneMenuEtats()->triggered(etats.front());
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("house"); }));

    // Escape empties the field; a letter typed in the page starts a new headword.
    Tape(f, QStringLiteral("abc"));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Escape);
    EXPECT_TRUE(f->DonneTexteChampVedette().isEmpty());
    QKeyEvent lettre(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, QStringLiteral("t"));
    f->PriseClavier(&lettre);
    EXPECT_EQ(f->DonneTexteChampVedette(), QStringLiteral("t"));
    EXPECT_TRUE(f->DonneLigneVedette()->hasFocus() || !f->isActiveWindow());

    // Closed and opened again: the size and the splitter from the
    // preferences, the last state shown, the history in its file.
    f->DonneLigneVedette()->setText(QStringLiteral("house"));
    // Wider than the toolbar's minimum (its criteria and zoom buttons included), within
    // the 790 pixels a window keeps of the offscreen screen's 800.
    f->resize(786, 500);
    f->DonneSeparateur()->setSizes({250, 450});
    QList<int> const tailles = f->DonneSeparateur()->sizes();
    f->close();
    ASSERT_TRUE(AttendsQue([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return garde.isNull();
    }));
    EXPECT_EQ(PrefsQt::Instance()->DonneValeur(0, UniChaine(QString::fromLatin1(FenDictionnaires::kCleLargeur)), 0).toInt(),
              786);
    QString const chemin = StockageHistoriqueNavigation::Instance()->DonneChemin();
    ASSERT_TRUE(QFileInfo::exists(chemin)) << chemin.toStdString();
    EXPECT_TRUE(LisOctets(chemin).contains("house"));
    EXPECT_TRUE(LisOctets(chemin).contains("maison"));

    ExecuteLigne({QStringLiteral("-d")});
    FenDictionnaires *const g = Fenetre();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return g->isVisible(); }));
    EXPECT_EQ(g->size(), QSize(786, 500));
    EXPECT_EQ(g->DonneSeparateur()->sizes(), tailles);
    EXPECT_EQ(Vedette(g), QStringLiteral("house"));
    EXPECT_EQ(g->DonneTexteChampVedette(), QStringLiteral("house"));
}

// The works menus and the application's launcher reach the same window: one
// window, brought forward, on the word given.
// A first opening, with no page to restore: the window looks up the product's
// own name and shows its definitions page, in the language shown, never an
// empty or unknown-word page. Run after other rows, the window first opens on
// their last page: clearing the whole history shows the same page, and the
// window closed with no page kept opens on it again, as on a first start.
TEST_F(FenetreDictionnairesBoutEnBout, LaPremiereOuvertureMontreLaDefinitionDuProduit)
{
    auto const montreLeProduit = [](FenDictionnaires *f) {
        ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("Quorvel"); }))
            << Vedette(f).toStdString() << " | " << f->DonneTexteChampVedette().toStdString();
        EXPECT_EQ(TypeListe(f), QorvDefs::kDicoDefinitions);
        EXPECT_EQ(f->DonnePileOuvrages()->currentWidget(), f->DonneVue(QorvDefs::kDicoDefinitions));
        QString const definition = f->DonneLangue() == eLangue::Anglais
                                       ? QStringLiteral("A French and English writing assistant")
                                       : QStringLiteral("Assistant de rédaction en français et en anglais");
        ASSERT_TRUE(AttendsPage(f, definition)) << Diagnostic(f);
        EXPECT_TRUE(TexteDeLaPage(f).contains(QStringLiteral("Quorvel"))) << TexteDeLaPage(f).left(600).toStdString();
    };
    ExecuteLigne({QStringLiteral("-d")});
    FenDictionnaires *f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible(); }));
    emit f->DonneMenuBoutonFavoris()->aboutToShow();
    emit f->DonneMenuHistorique()->aboutToShow();
    if (QAction *const effacer =
            f->DonneMenuHistorique()->findChild<QAction *>(QStringLiteral("ActionEffacerHistorique"))) {
        effacer->trigger();
        montreLeProduit(f);
        f->close();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(Fenetre(), nullptr);
        // The page shown was kept: a first start has none.
        Appli::Instance()->DonneCtrlBibliotheque(0, nullptr)->Vide();
        ExecuteLigne({QStringLiteral("-d")});
        f = Fenetre();
        ASSERT_NE(f, nullptr);
    }
    montreLeProduit(f);
}

TEST_F(FenetreDictionnairesBoutEnBout, LanceurDeLApplicationSurUnMot)
{
    Appli *const appli = Appli::Instance();
    appli->OuvreDictionnaires(17, UniChaine(u"chat"), nullptr, UniChaine(), 4, UniChaine(), eLangue::Francais);
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("chat"); })) << Vedette(f).toStdString();
    EXPECT_EQ(f->DonneCodeAppelant(), 4);
    EXPECT_EQ(f->DonneCibleRemplacement(), FenBibliothequeCommun::kRemplacementCorrecteur);
    // The menus' entry of the dictionaries (action 0) brings the same window.
    ICApp::Instance()->TraiteActionMenu(0, f);
    EXPECT_EQ(Fenetre(), f);
    EXPECT_TRUE(f->isVisible());
    appli->OuvreDictionnaires(0, UniChaine(u"maison"), nullptr, UniChaine(), -1, UniChaine(), eLangue::Invalide);
    EXPECT_EQ(Fenetre(), f);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("maison"); })) << Vedette(f).toStdString();
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("maison")));
}

// The controller opens another work on the word shown when the current work
// lists nothing: the same window goes to the synonyms of that word, from the
// controller and when the work alone is asked of the window.
TEST_F(FenetreDictionnairesBoutEnBout, UnAutreOuvrageSurLeMotAffiche)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Definitions"), QStringLiteral("-c"), QStringLiteral("maison"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] {
        return f->isVisible() && Vedette(f) == QStringLiteral("maison") &&
               f->DonneCtrl()->DonneCtrlOuvrages()->DonneTypeOuvrageCourant() == QorvDefs::kDicoDefinitions;
    }));
    ASSERT_TRUE(f->DonneCtrl()->DonneCtrlOuvrages()->DonneOuvrageCourant()->DonnePremierMot().EstVide());
    f->DonneCtrl()->LanceDictionnaire(QorvDefs::kDicoSynonymes);
    EXPECT_EQ(Fenetre(), f);
    ASSERT_TRUE(AttendsQue(
        [&] { return f->DonneCtrl()->DonneCtrlOuvrages()->DonneTypeOuvrageCourant() == QorvDefs::kDicoSynonymes; }))
        << f->DonneCtrl()->DonneCtrlOuvrages()->DonneTypeOuvrageCourant();
    EXPECT_EQ(Vedette(f), QStringLiteral("maison"));
    // And back: the window reopens later on the work it was left in.
    f->DonneCtrl()->LanceDictionnaire(QorvDefs::kDicoDefinitions);
    ASSERT_TRUE(AttendsQue(
        [&] { return f->DonneCtrl()->DonneCtrlOuvrages()->DonneTypeOuvrageCourant() == QorvDefs::kDicoDefinitions; }));

    // Another work asked of the open window without a word (the command
    // line's "-o", another window's works menu): the work opens on what the
    // page shows.
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Synonymes")});
    EXPECT_EQ(Fenetre(), f);
    ASSERT_TRUE(AttendsQue([&] {
        return f->DonneCtrl()->DonneCtrlOuvrages()->DonneTypeOuvrageCourant() == QorvDefs::kDicoSynonymes &&
               Vedette(f) == QStringLiteral("maison");
    })) << Vedette(f).toStdString() << " " << f->DonneCtrl()->DonneCtrlOuvrages()->DonneTypeOuvrageCourant();
    f->DonneCtrl()->LanceDictionnaire(QorvDefs::kDicoDefinitions);
    EXPECT_TRUE(AttendsQue(
        [&] { return f->DonneCtrl()->DonneCtrlOuvrages()->DonneTypeOuvrageCourant() == QorvDefs::kDicoDefinitions; }));
}

// A verb typed, then the conjugation work chosen in the list of works: the
// view shows the verb's tables.
// The program's window makes one view per kind of work, each work type on
// its view, and shows the definitions once it is up; a type without a view
// (the definitions-and-locutions type, the illustrations without visual
// data) has none.
TEST_F(FenetreDictionnairesBoutEnBout, VuesDesTypesDOuvragesEtVueInitiale)
{
    ExecuteLigne({QStringLiteral("-d"), QStringLiteral("-c"), QStringLiteral("maison"), QStringLiteral("-l"),
                  QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("maison"); }));
    using namespace QorvDefs;
    enum Sorte { Aucune, Html, Liste, ChampLexical, Recherche, Wikipedia, Rime, Combinatoire };
    auto const sorte = [](OuvrageAbstrait *v) {
        if (!v)
            return Aucune;
        if (dynamic_cast<FenOuvrageHTML *>(v))
            return Html;
        if (dynamic_cast<FenOuvrageListe *>(v))
            return Liste;
        if (dynamic_cast<FenChampLexical *>(v))
            return ChampLexical;
        if (dynamic_cast<FenRecherche *>(v))
            return Recherche;
        if (dynamic_cast<FenWikipedia *>(v))
            return Wikipedia;
        if (dynamic_cast<FenRime *>(v))
            return Rime;
        if (dynamic_cast<FenCombinatoire *>(v))
            return Combinatoire;
        return Aucune;
    };
    struct Cas {
        int type;
        Sorte attendue;
    } const cas[] = {
        {kDicoDefinitions, Html}, {kDicoSynonymes, Html},     {kDicoAntonymes, Html},
        {kDicoConjugaison, Html}, {kDicoCitations, Html},     {kDicoHistoire, Html},
        {7, Liste},               {kDicoFamille, Liste},      {kDicoChampLexical, ChampLexical},
        {kDicoRechercheAvancee, Recherche}, {kDicoMotInconnu, Recherche}, {kDicoEncyclopedie, Wikipedia},
        {kDicoRimes, Rime},       {kDicoCooccurrences, Combinatoire}, {kDicoDefinitionsLocutions, Aucune},
        {kDicoIllustrations, Aucune},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(sorte(f->DonneVue(c.type)), c.attendue);
    }
    // One view per kind: the works of a kind share it; the two searches do not.
    EXPECT_EQ(f->DonneVue(kDicoSynonymes), f->DonneVue(kDicoDefinitions));
    EXPECT_EQ(f->DonneVue(kDicoFamille), f->DonneVue(7));
    EXPECT_NE(f->DonneVue(kDicoMotInconnu), f->DonneVue(kDicoRechercheAvancee));
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == f->DonneVue(kDicoDefinitions); }));
    EXPECT_EQ(TypeListe(f), kDicoDefinitions);
}

TEST_F(FenetreDictionnairesBoutEnBout, ConjugaisonChoisieDansLaListeDesOuvrages)
{
    ExecuteLigne({QStringLiteral("-d"), QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible(); }));
    ASSERT_NE(f->DonneVue(QorvDefs::kDicoConjugaison), nullptr);
    f->activateWindow();
    Tape(f, QStringLiteral("manger"));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("manger"); })) << Vedette(f).toStdString();
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("manger"))) << Diagnostic(f);

    // The user clicks the conjugation row of the list.
    DTreeView *const liste = f->DonneListeOuvrages()->DonneListe();
    QModelIndex rangee;
    ASSERT_TRUE(AttendsQue([&] {
        for (int i = 0; i < liste->model()->rowCount(); ++i) {
            QModelIndex const index = liste->model()->index(i, 0);
            if (index.data(Qt::UserRole + 4).value<QorvDefs::eTypeDictionnaire>() == QorvDefs::kDicoConjugaison)
                rangee = index;
        }
        return rangee.isValid();
    }));
    liste->scrollTo(rangee);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, liste->visualRect(rangee).center());
    ASSERT_TRUE(AttendsQue([&] { return TypeListe(f) == QorvDefs::kDicoConjugaison; })) << TypeListe(f);
    EXPECT_EQ(f->DonneVueCourante(), f->DonneVue(QorvDefs::kDicoConjugaison));
    auto const texteConjugaison = [&] {
        auto *const vue = dynamic_cast<FenOuvrageHTML *>(f->DonneVue(QorvDefs::kDicoConjugaison));
        DAfficheurHtmlAbstraitPourQuorvel *const principal = vue ? vue->DonneAfficheurPrincipal() : nullptr;
        if (!principal || !principal->JavascriptEstAccessible())
            return QString();
        return Evalue(principal, QStringLiteral("document.body ? document.body.innerText : ''"));
    };
    ASSERT_TRUE(AttendsQue([&] { return texteConjugaison().contains(QStringLiteral("mangeons")); }, 30000))
        << texteConjugaison().left(800).toStdString();
    EXPECT_TRUE(texteConjugaison().contains(QStringLiteral("mangeait")));

    // The page's "+" button opens the menu of the voices and transcriptions
    // under it, as a user's click does.
    auto *const vue = dynamic_cast<FenOuvrageHTML *>(f->DonneVue(QorvDefs::kDicoConjugaison));
    ASSERT_NE(vue, nullptr);
    ASSERT_NE(vue->DonneMenuDefinitions(), nullptr);
    EXPECT_FALSE(vue->DonneMenuDefinitions()->isVisible());
    // The menu runs its own loop: a watch reads it open, then closes it as
    // the user's Escape would.
    bool ouvert = false;
    QTimer garde;
    garde.setInterval(50);
    QObject::connect(&garde, &QTimer::timeout, [&] {
        if (QWidget *const menu = QApplication::activePopupWidget()) {
            ouvert = ouvert || vue->DonneMenuDefinitions()->isVisible();
            menu->close();
        }
    });
    garde.start();
    EXPECT_EQ(Evalue(vue->DonneAfficheurPrincipal(),
                     QStringLiteral("(function () { var b = document.querySelector('.controles_conj .bouton_plus');"
                                    " if (!b) return 'absent'; setTimeout(function () { b.click(); }, 0);"
                                    " return 'ok'; })()")),
              QStringLiteral("ok"));
    EXPECT_TRUE(AttendsQue([&] { return ouvert; }));
    garde.stop();
}

namespace {

// The chooser of the conjugation's "+" menu that bears the name.
QComboBox *ChoixDuMenu(FenOuvrageHTML *vue, QString const &nom)
{
    for (QComboBox *combo : vue->DonneMenuDefinitions()->findChildren<QComboBox *>())
        if (combo->accessibleName() == nom)
            return combo;
    return nullptr;
}

// What the menu shows, read while it is open after the page's "+" button was
// clicked as a user does, then closed as the user's Escape would.
struct MenuLu {
    bool ouvert = false;
    bool voixFrancaise = false;
    bool voixAnglaise = false;
    QString transcription;
};

MenuLu OuvreMenuConjugaison(FenOuvrageHTML *vue)
{
    MenuLu lu;
    QComboBox *const francaise = ChoixDuMenu(vue, QStringLiteral("Voix française"));
    QComboBox *const anglaise = ChoixDuMenu(vue, QStringLiteral("Voix anglaise"));
    QComboBox *const transcription = ChoixDuMenu(vue, QStringLiteral("Transcription phonétique"));
    if (!francaise || !anglaise || !transcription)
        return lu;
    QTimer garde;
    garde.setInterval(50);
    QObject::connect(&garde, &QTimer::timeout, [&] {
        if (QWidget *const menu = QApplication::activePopupWidget()) {
            if (!lu.ouvert && vue->DonneMenuDefinitions()->isVisible()) {
                lu.ouvert = true;
                lu.voixFrancaise = francaise->isVisible();
                lu.voixAnglaise = anglaise->isVisible();
                lu.transcription = transcription->itemText(1);
            }
            menu->close();
        }
    });
    garde.start();
    QString const clic = Evalue(vue->DonneAfficheurPrincipal(),
                                QStringLiteral("(function () { var b = document.querySelector('.controles_conj "
                                               ".bouton_plus'); if (!b) return 'absent'; setTimeout(function () {"
                                               " b.click(); }, 0); return 'ok'; })()"));
    if (clic == QStringLiteral("ok"))
        AttendsQue([&] { return lu.ouvert; });
    garde.stop();
    return lu;
}

// The conjugation page's body classes, as its sheet reads them.
QString ClassesDuCorps(FenOuvrageHTML *vue)
{
    return Evalue(vue->DonneAfficheurPrincipal(), QStringLiteral("document.body ? document.body.className : ''"));
}

} // namespace

// The conjugation's "+" menu by language: the French voice and the syllable
// split for a French verb, the English voice and the English alphabet's name
// for an English one. Choosing the other French voice changes the engine's
// preference and the page's accent; "Ne pas afficher" hides the page's
// transcriptions and "Afficher en API" brings them back in that alphabet.
TEST_F(FenetreDictionnairesBoutEnBout, LeMenuPlusDeLaConjugaisonSelonLaLangue)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Conjugaison"), QStringLiteral("-c"), QStringLiteral("aller"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("aller"); }));
    auto *const vue = dynamic_cast<FenOuvrageHTML *>(f->DonneVue(QorvDefs::kDicoConjugaison));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue; }));
    auto const texte = [&] {
        DAfficheurHtmlAbstraitPourQuorvel *const principal = vue->DonneAfficheurPrincipal();
        if (!principal || !principal->JavascriptEstAccessible())
            return QString();
        return Evalue(principal, QStringLiteral("document.body ? document.body.innerText : ''"));
    };
    ASSERT_TRUE(AttendsQue([&] { return texte().contains(QStringLiteral("allons")); }, 30000))
        << texte().left(400).toStdString();
    f->activateWindow();

    MenuLu const francais = OuvreMenuConjugaison(vue);
    ASSERT_TRUE(francais.ouvert) << "the page's + button opened no menu";
    EXPECT_TRUE(francais.voixFrancaise);
    EXPECT_FALSE(francais.voixAnglaise);
    EXPECT_EQ(francais.transcription, QStringLiteral("Afficher en APF"));

    // The other French voice: the engine's preference and the page follow.
    Appli *const appli = Appli::Instance();
    ASSERT_NE(appli, nullptr);
    ContextePerso *const contexte = appli->DonneContextePerso();
    ASSERT_NE(contexte, nullptr);
    QComboBox *const voix = ChoixDuMenu(vue, QStringLiteral("Voix française"));
    ASSERT_NE(voix, nullptr);
    int const avant = contexte->DonnePrefs().DonneAccentPrononciationSelonLangue(eLangue::Francais);
    int const autre = voix->findData(avant == 1 ? 2 : 1);
    ASSERT_GE(autre, 0);
    voix->setCurrentIndex(autre);
    int const apres = contexte->DonnePrefs().DonneAccentPrononciationSelonLangue(eLangue::Francais);
    EXPECT_EQ(apres, avant == 1 ? 2 : 1);
    QString const accent = apres == 1 ? QStringLiteral("accent_QC") : QStringLiteral("accent_FR");
    EXPECT_TRUE(AttendsQue([&] { return ClassesDuCorps(vue).split(QLatin1Char(' ')).contains(accent); }))
        << ClassesDuCorps(vue).toStdString();

    // Hidden, then shown again in the international alphabet.
    QComboBox *const transcription = ChoixDuMenu(vue, QStringLiteral("Transcription phonétique"));
    ASSERT_NE(transcription, nullptr);
    int const transcriptionAvant = transcription->currentIndex();
    transcription->setCurrentIndex(2);
    EXPECT_TRUE(AttendsQue(
        [&] { return ClassesDuCorps(vue).split(QLatin1Char(' ')).contains(QStringLiteral("masquer_phonetique")); }))
        << ClassesDuCorps(vue).toStdString();
    EXPECT_FALSE(PrefsQt::Instance()->DonneAffichePhonetiqueDefs());
    transcription->setCurrentIndex(0);
    EXPECT_TRUE(AttendsQue([&] {
        QStringList const classes = ClassesDuCorps(vue).split(QLatin1Char(' '));
        return !classes.contains(QStringLiteral("masquer_phonetique")) &&
               classes.contains(QStringLiteral("alphabet_api"));
    })) << ClassesDuCorps(vue).toStdString();
    EXPECT_TRUE(PrefsQt::Instance()->DonneAffichePhonetiqueDefs());
    EXPECT_EQ(PrefsQt::Instance()->DonneAlphabetPhonetique(), 2);
    // The user's alphabet back, for the rows after this one.
    transcription->setCurrentIndex(transcriptionAvant);

    // An English verb: the menu of an English work.
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Conjugaison"), QStringLiteral("-c"), QStringLiteral("go"),
                  QStringLiteral("-l"), QStringLiteral("en")});
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("go"); })) << Vedette(f).toStdString();
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue && texte().contains(QStringLiteral("went")); },
                           30000))
        << texte().left(400).toStdString();
    MenuLu const anglais = OuvreMenuConjugaison(vue);
    ASSERT_TRUE(anglais.ouvert);
    EXPECT_FALSE(anglais.voixFrancaise);
    EXPECT_TRUE(anglais.voixAnglaise);
    EXPECT_EQ(anglais.transcription, QStringLiteral("Afficher en TPI"));
}

// Each mode of the conjugation folds under its heading: the user folds the
// first with a click, goes to another verb, and Back shows it folded again
// while the others stay open.
TEST_F(FenetreDictionnairesBoutEnBout, LesModesRepliesDeLaConjugaisonAuRetour)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Conjugaison"), QStringLiteral("-c"), QStringLiteral("aller"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("aller"); }));
    auto *const vue = dynamic_cast<FenOuvrageHTML *>(f->DonneVue(QorvDefs::kDicoConjugaison));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue; }));
    auto const evalue = [&](QString const &script) {
        DAfficheurHtmlAbstraitPourQuorvel *const principal = vue->DonneAfficheurPrincipal();
        if (!principal || !principal->JavascriptEstAccessible())
            return QString();
        return Evalue(principal, script);
    };
    auto const texte = [&] { return evalue(QStringLiteral("document.body ? document.body.innerText : ''")); };
    auto const positions = [&] {
        return evalue(QStringLiteral("typeof donne_positions_fleches === 'function' ? donne_positions_fleches() : ''"));
    };
    // Whether the first mode's tenses are on screen.
    auto const premierModeVisible = [&] {
        return evalue(QStringLiteral(
            "(function () { var t = document.querySelector('section.mode table.temps');"
            " return t && t.offsetParent !== null ? 'oui' : 'non'; })()"));
    };
    ASSERT_TRUE(AttendsQue([&] { return texte().contains(QStringLiteral("allons")); }, 30000));
    QString const ouverts = positions();
    ASSERT_GE(ouverts.size(), 2) << "the page has no expander per mode";
    EXPECT_EQ(ouverts, QString(ouverts.size(), QLatin1Char('o')));
    EXPECT_EQ(premierModeVisible(), QStringLiteral("oui"));

    // The user clicks the first mode's heading.
    EXPECT_EQ(evalue(QStringLiteral("(function () { var h = document.querySelector('section.mode > h3.fleche');"
                                    " if (!h) return 'absent'; h.click(); return 'ok'; })()")),
              QStringLiteral("ok"));
    QString const replies = QLatin1Char('f') + ouverts.mid(1);
    ASSERT_TRUE(AttendsQue([&] { return positions() == replies; })) << positions().toStdString();
    EXPECT_EQ(premierModeVisible(), QStringLiteral("non"));
    // The page told the view, which keeps the positions in the page's state.
    ASSERT_TRUE(AttendsQue([&] { return QString(vue->DonneParametresPresentation()) == replies; }))
        << QString(vue->DonneParametresPresentation()).toStdString();

    // Another verb, then Back.
    Tape(f, QStringLiteral("manger"));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("manger"); })) << Vedette(f).toStdString();
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue && texte().contains(QStringLiteral("mangeons")); },
                           30000));
    QTest::mouseClick(f->DonneBoutonPrecedent(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("aller"); }, 30000)) << Vedette(f).toStdString();
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue && positions() == replies; }, 30000))
        << positions().toStdString() << " " << texte().left(200).toStdString();
    EXPECT_EQ(premierModeVisible(), QStringLiteral("non"));
}

namespace {

// The corrector zone of the untitled document whose text holds the word.
ZoneCorrection *ZoneSur(QString const &mot)
{
    ZoneCorrection *trouvee = nullptr;
    AttendsQue([&] {
        for (FenCorrecteur *f : FenetresCorrecteur())
            for (int i = 0; i < f->DonneOnglets()->DonneTotalOnglet(); ++i)
                if (auto *z = qobject_cast<ZoneCorrection *>(f->DonneOnglets()->DonneWidget(i)))
                    if (TexteurDocumentLocal *doc = DocumentLocal(z);
                        doc && doc->DonneDocument()->DonneTexte().contains(mot))
                        trouvee = z;
        return trouvee != nullptr;
    });
    return trouvee != nullptr && AttendsAnalyse(trouvee) ? trouvee : nullptr;
}

// Selects the first occurrence of the word in the zone's page, as a user's drag.
void Selectionne(ZoneCorrection *zone, QString const &mot)
{
    TexteCorrigeQt *const vue = zone->DonneVue();
    QString const texte = QString::fromStdU16String(vue->DonneToutLeTexte().Texte());
    int const debut = static_cast<int>(texte.indexOf(mot));
    QTextCursor curseur = vue->textCursor();
    curseur.setPosition(debut);
    curseur.setPosition(debut + static_cast<int>(mot.size()), QTextCursor::KeepAnchor);
    vue->setTextCursor(curseur);
}

// Clicks the row of the work in the list of works.
void ChoisisOuvrage(FenDictionnaires *f, int type)
{
    DTreeView *const liste = f->DonneListeOuvrages()->DonneListe();
    QModelIndex rangee;
    AttendsQue([&] {
        for (int i = 0; i < liste->model()->rowCount(); ++i) {
            QModelIndex const index = liste->model()->index(i, 0);
            if (static_cast<int>(index.data(Qt::UserRole + 4).value<QorvDefs::eTypeDictionnaire>()) == type)
                rangee = index;
        }
        return rangee.isValid();
    });
    ASSERT_TRUE(rangee.isValid());
    liste->scrollTo(rangee);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, liste->visualRect(rangee).center());
}

QString TexteInfobulle(QWidget *w) { return QTextDocumentFragment::fromHtml(w->toolTip()).toPlainText(); }

// Clicks the first synonym link of the synonyms page, as a user does; gives
// the link's word, or the page's links for a failure's message.
QString CliqueSynonyme(FenDictionnaires *f, bool *clique)
{
    *clique = false;
    auto *const vue = dynamic_cast<FenOuvrageHTML *>(f->DonneVue(QorvDefs::kDicoSynonymes));
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue ? vue->DonneAfficheurPrincipal() : nullptr;
    if (!principal || !principal->JavascriptEstAccessible())
        return QString();
    QString const mot = Evalue(principal, QStringLiteral(
        "(function(){var l=Array.prototype.slice.call(document.querySelectorAll('a[href]'));"
        "var a=l.find(function(x){return /fragment=/.test(x.getAttribute('href')) && x.innerText.trim() && "
        "x.innerText.trim()!=='demeure';});"
        "if(!a) return 'LIENS:'+l.slice(0,8).map(function(x){return x.getAttribute('href');}).join(' ');"
        "var t=a.innerText.trim(); a.click(); return t;})()"));
    *clique = !mot.startsWith(QStringLiteral("LIENS:")) && !mot.isEmpty();
    return mot;
}

} // namespace

// A word of a corrector's text sent to the dictionaries (the correction
// bubble's link, caller code 4): a synonym chosen there goes back into the
// corrector's text with the replace button; the window then minimises.
TEST_F(FenetreDictionnairesBoutEnBout, RemplacementDansLeCorrecteur)
{
    ExecuteLigne({QStringLiteral("-c"), QStringLiteral("Une demeure demeure ancienne.")});
    ZoneCorrection *const zone = ZoneSur(QStringLiteral("demeure"));
    ASSERT_NE(zone, nullptr);
    Selectionne(zone, QStringLiteral("demeure"));
    CtrlCorrecteur *const correcteur = zone->DonneCtrlCorrecteur();
    // What the bubble's dictionaries link asks of the application.
    Appli::Instance()->OuvreDictionnaires(17, UniChaine(u"demeure"), correcteur->DonneEnveloppeTexteur(), UniChaine(), 4,
                                          UniChaine(), eLangue::Francais);
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("demeure"); })) << Vedette(f).toStdString();
    ASSERT_TRUE(AttendsQue([&] { return f->DonneBoutonRemplacer()->isEnabled(); }));
    EXPECT_EQ(TexteInfobulle(f->DonneBoutonRemplacer()), QStringLiteral("Remplacer dans le correcteur par « demeure »"));

    // The synonyms work: its proposals are synonyms of the word.
    ChoisisOuvrage(f, QorvDefs::kDicoSynonymes);
    QString lien;
    bool clique = false;
    ASSERT_TRUE(AttendsQue([&] {
        lien = CliqueSynonyme(f, &clique);
        return clique;
    })) << lien.toStdString();
    ASSERT_TRUE(AttendsQue([&] {
        return !f->DonnePropositionsRemplacement().isEmpty() &&
               f->DonnePropositionsRemplacement().front() != QStringLiteral("demeure");
    })) << lien.toStdString() << " " << f->DonnePropositionsRemplacement().join(QLatin1Char(',')).toStdString();
    QString const synonyme =
        f->DonnePropositionsRemplacement().value(std::max(0, f->DonneIndexRemplacement()));
    EXPECT_TRUE(TexteInfobulle(f->DonneBoutonRemplacer()).contains(synonyme));
    // The drop-down lists the proposals.
    emit f->DonneMenuRemplacement()->aboutToShow();
    ASSERT_EQ(f->DonneMenuRemplacement()->actions().size(), f->DonnePropositionsRemplacement().size());
    // The menu by work offers the definitions of the word and the replacement.
    f->PrepareMenuRemplacement(f->DonneCtrl()->DonneCtrlOuvrages()->DonneOuvrageCourant());
    QStringList textes;
    for (QAction *a : f->DonneMenuRemplacementContextuel()->actions())
        textes << (a->menu() ? a->menu()->title() : a->text());
    EXPECT_TRUE(textes.contains(QStringLiteral("Définitions de «\u00a0demeure\u00a0»"))) << textes.join(QLatin1Char('|')).toStdString();

    QTest::mouseClick(f->DonneBoutonRemplacer(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] {
        return DocumentLocal(zone)->DonneDocument()->DonneTexte().startsWith(QStringLiteral("Une ") + synonyme + u' ');
    })) << DocumentLocal(zone)->DonneDocument()->DonneTexte().toStdString();
    EXPECT_TRUE(DocumentLocal(zone)->DonneDocument()->DonneTexte().contains(QStringLiteral(" demeure ancienne")));
    // "Minimiser la fenêtre des dictionnaires après un remplacement" is on by default.
    EXPECT_TRUE(AttendsQue([&] { return (f->windowState() & Qt::WindowMinimized) != 0; }, 5000));

    // The corrector closes: the window forgets its agent and cannot replace.
    QPointer<FenDictionnaires> const garde(f);
    ProgrammeEnProcessus::FermeTout();
}

// A connected application's text (caller code 0): the tooltip names the text
// and the word goes through its agent.
TEST_F(FenetreDictionnairesBoutEnBout, RemplacementParLAgentDuTexte)
{
    auto *const essai = new soutien_quorvel::AgentTexteurEssai({u"Une demeure ancienne."});
    auto agent = std::make_unique<AgentTexteur>(std::unique_ptr<InterfaceQuorvelAgentTexteur>(essai));
    Appli::Instance()->OuvreDictionnaires(17, UniChaine(u"demeure"), agent.get(), UniChaine(), 0, UniChaine(),
                                          eLangue::Francais);
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("demeure"); }));
    ASSERT_TRUE(AttendsQue([&] { return f->DonneBoutonRemplacer()->isEnabled(); }));
    EXPECT_EQ(TexteInfobulle(f->DonneBoutonRemplacer()), QStringLiteral("Remplacer dans le texte par « demeure »"));
    ChoisisOuvrage(f, QorvDefs::kDicoSynonymes);
    QString lien;
    bool clique = false;
    ASSERT_TRUE(AttendsQue([&] {
        lien = CliqueSynonyme(f, &clique);
        return clique;
    })) << lien.toStdString();
    ASSERT_TRUE(AttendsQue([&] {
        return !f->DonnePropositionsRemplacement().isEmpty() &&
               f->DonnePropositionsRemplacement().front() != QStringLiteral("demeure");
    })) << lien.toStdString();
    QString const synonyme =
        f->DonnePropositionsRemplacement().value(std::max(0, f->DonneIndexRemplacement()));
    QTest::mouseClick(f->DonneBoutonRemplacer(), Qt::LeftButton);
    ASSERT_EQ(essai->remplacements.size(), 1u);
    EXPECT_EQ(QString(essai->remplacements.front()), synonyme);
    // The agent forgotten: no replacement any more.
    f->OublieAgentTexteur();
    EXPECT_FALSE(f->DonneBoutonRemplacer()->isEnabled());
    f->PriseRemplacer(0);
    EXPECT_EQ(essai->remplacements.size(), 1u);
    f->PrepareMenuRemplacement(f->DonneCtrl()->DonneCtrlOuvrages()->DonneOuvrageCourant());
    for (QAction *a : f->DonneMenuRemplacementContextuel()->actions())
        EXPECT_FALSE(a->text().startsWith(QStringLiteral("Remplacer"))) << a->text().toStdString();
    f->close();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

namespace {

// A right click in the page of the work's HTML view: the page's own
// "contextmenu" event, which its script hands to the window.
void CliqueDroit(FenDictionnaires *f, int type)
{
    auto *const vue = dynamic_cast<FenOuvrageHTML *>(f->DonneVue(type));
    ASSERT_NE(vue, nullptr);
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue->DonneAfficheurPrincipal();
    ASSERT_NE(principal, nullptr);
    Evalue(principal, QStringLiteral("(function(){var e=new MouseEvent('contextmenu',{bubbles:true,cancelable:true,"
                                     "clientX:60,clientY:60,button:2});"
                                     "(document.elementFromPoint(60,60)||document.body).dispatchEvent(e);return '';})()"));
}

QStringList TextesMenu(QMenu *menu)
{
    QStringList textes;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            textes << (a->menu() ? a->menu()->title() : a->text());
    return textes;
}

} // namespace

// The works' context menu: the synonyms of the page's word from the
// definitions, and back to the definitions from the synonyms.
TEST_F(FenetreDictionnairesBoutEnBout, MenuContextuelDesOuvrages)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Definitions"), QStringLiteral("-c"), QStringLiteral("maison"), QStringLiteral("-l"),
                  QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("maison"); }));
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("maison"))) << Diagnostic(f);
    CliqueDroit(f, QorvDefs::kDicoDefinitions);
    QMenu *const menu = f->DonneMenuContextuel();
    ASSERT_TRUE(AttendsQue([&] { return menu->isVisible(); }));
    QStringList const textes = TextesMenu(menu);
    QAction *synonymes = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == QStringLiteral("Synonymes de «\u00a0maison\u00a0»"))
            synonymes = a;
    ASSERT_NE(synonymes, nullptr) << textes.join(QLatin1Char('|')).toStdString();
    for (QString const &t : textes)
        EXPECT_FALSE(t.startsWith(QStringLiteral("Définitions de"))) << t.toStdString();
    menu->hide();
    synonymes->trigger();
    ASSERT_TRUE(AttendsQue([&] { return TypeListe(f) == QorvDefs::kDicoSynonymes; })) << TypeListe(f);
    EXPECT_EQ(Vedette(f), QStringLiteral("maison"));

    // In the synonyms, a synonym chosen: the menu offers its definitions.
    QString lien;
    bool clique = false;
    ASSERT_TRUE(AttendsQue([&] {
        lien = CliqueSynonyme(f, &clique);
        return clique;
    })) << lien.toStdString();
    CliqueDroit(f, QorvDefs::kDicoSynonymes);
    ASSERT_TRUE(AttendsQue([&] { return menu->isVisible(); }));
    QAction *definitions = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().startsWith(QStringLiteral("Définitions de «\u00a0")))
            definitions = a;
    ASSERT_NE(definitions, nullptr) << TextesMenu(menu).join(QLatin1Char('|')).toStdString();
    menu->hide();
    definitions->trigger();
    ASSERT_TRUE(AttendsQue([&] { return TypeListe(f) == QorvDefs::kDicoDefinitions; })) << TypeListe(f);
}

namespace {

// Clicks a usage mark of the definitions page, as the sheet writes a
// numbered one (the staged modules' definitions carry none): the page's
// script asks for its description, which the window shows in the bubble.
bool CliqueMarque(FenDictionnaires *f, int numero)
{
    FenOuvrageHTML *const vue = VueHtml(f);
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue ? vue->DonneAfficheurPrincipal() : nullptr;
    if (!principal || !principal->JavascriptEstAccessible())
        return false;
    return Evalue(principal, QStringLiteral(
        "(function(){var a=document.createElement('abbr');a.className='marque marque_usage';"
        "a.setAttribute('data-no-marque','%1');a.setAttribute('data-langue','en');a.textContent='informal';"
        "(document.querySelector('.contenant')||document.body).appendChild(a);a.click();return 'ok';})()")
        .arg(numero)) == QStringLiteral("ok");
}

} // namespace

// A usage mark of an English page opens its bubble; a second one replaces
// it; a word double-clicked inside the bubble changes the headword and
// closes it.
TEST_F(FenetreDictionnairesBoutEnBout, BulleDeDefinition)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Definitions"), QStringLiteral("-c"), QStringLiteral("house"),
                  QStringLiteral("-l"), QStringLiteral("en")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("house"); }));
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("house"))) << Diagnostic(f);
    ASSERT_TRUE(CliqueMarque(f, 1));
    ASSERT_TRUE(AttendsQue([&] { return f->DonneBulleDef() && f->DonneBulleDef()->isVisible(); }));
    QPointer<DPopOver> const premiere = f->DonneBulleDef();
    ASSERT_TRUE(AttendsQue([&] { return CliqueMarque(f, 2); }));
    ASSERT_TRUE(AttendsQue([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return premiere.isNull() && f->DonneBulleDef() && f->DonneBulleDef()->isVisible();
    }));
    EXPECT_EQ(f->findChildren<DPopOver *>().size(), 1);
    // The bubble shown now.
    QPointer<DPopOver> const bulle = f->DonneBulleDef();
    auto *const vue = dynamic_cast<DVueBulleDef *>(bulle->DonneVue());
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return vue->DonneAfficheurHtml() && vue->DonneAfficheurHtml()->JavascriptEstAccessible(); }));
    // A word of the bubble double-clicked, as its viewer reports it.
    vue->PriseDoubleCliquay(QStringLiteral("home"));
    EXPECT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("home"); })) << Vedette(f).toStdString();
    ASSERT_TRUE(AttendsQue([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return bulle.isNull() || !bulle->isVisible();
    })) << Vedette(f).toStdString();
}

namespace {

QAction *ActionDeTexte(QMenu *menu, QString const &debut)
{
    for (QAction *a : menu->actions())
        if (!a->isSeparator() && a->text().startsWith(debut))
            return a;
    return nullptr;
}

} // namespace

// With a word list of the user's in the language, the favourites button asks
// into which list the page goes ("Ajouter un favori"), and offers the list
// chosen last first; cancelled, nothing is added.
TEST_F(FenetreDictionnairesBoutEnBout, LEtoileDemandeLaListe)
{
    CtrlFavoris *const favoris = DonneCtrlFavoris();
    ASSERT_NE(favoris, nullptr);
    for (auto const &l : favoris->DonneToutesListes(0))
        favoris->SupprimeListe(l);
    favoris->DonneFavorisDictionnaires()->favoris.clear();
    CtrlFavoris::ListeFavorisPtr const voyage = favoris->AjouteListe(eLangue::Francais, UniChaine(u"Voyage"), 0);
    ASSERT_NE(voyage, nullptr);
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Definitions"), QStringLiteral("-c"), QStringLiteral("maison"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("maison"); }));
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("maison")));
    auto dialogue = [&]() -> DDialogueAjoutDansListeFavoris * {
        DDialogueAjoutDansListeFavoris *trouve = nullptr;
        AttendsQue([&] {
            for (QWidget *w : QApplication::allWidgets())
                if (auto *d = qobject_cast<DDialogueAjoutDansListeFavoris *>(w); d != nullptr && d->isVisible())
                    trouve = d;
            return trouve != nullptr;
        });
        return trouve;
    };

    QTest::mouseClick(f->DonneBoutonFavoris(), Qt::LeftButton);
    DDialogueAjoutDansListeFavoris *d = dialogue();
    ASSERT_NE(d, nullptr) << "no add-to-list dialog";
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Ajouter un favori"));
    QStringList entrees;
    for (int i = 0; i < d->DonneCombo()->count(); ++i)
        entrees << d->DonneCombo()->itemText(i);
    EXPECT_TRUE(entrees.contains(QStringLiteral("Favoris")) && entrees.contains(QStringLiteral("Voyage")))
        << entrees.join(QLatin1Char('|')).toStdString();
    d->DonneCombo()->setCurrentIndex(d->DonneCombo()->findText(QStringLiteral("Voyage")));
    d->accept();
    ASSERT_TRUE(AttendsQue([&] { return voyage->favoris.size() == 1; }));
    EXPECT_TRUE(favoris->DonneFavorisDictionnaires()->favoris.empty());
    EXPECT_TRUE(f->DonneBoutonFavoris()->property("favoriActif").toBool());
    // Removed elsewhere (the favourites window, the account): the star goes off.
    FavoriPtr const garde = voyage->favoris.front();
    favoris->RetireFavori(garde);
    EXPECT_FALSE(f->DonneBoutonFavoris()->property("favoriActif").toBool());
    favoris->AjouteFavori(garde, voyage);
    EXPECT_TRUE(f->DonneBoutonFavoris()->property("favoriActif").toBool());

    // Another word: "Voyage" comes first; cancelled, nothing changes.
    Tape(f, QStringLiteral("chat"));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("chat"); }));
    QTest::mouseClick(f->DonneBoutonFavoris(), Qt::LeftButton);
    d = dialogue();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->DonneCombo()->currentText(), QStringLiteral("Voyage"));
    d->reject();
    QCoreApplication::processEvents();
    EXPECT_EQ(voyage->favoris.size(), 1u);
    EXPECT_FALSE(f->DonneBoutonFavoris()->property("favoriActif").toBool());
    favoris->SupprimeListe(voyage);
}

// The star follows the page: a text of several words that no dictionary holds
// (an excluded word, on its unknown-word page) is kept as a several-words
// result; a wildcard search with nothing chosen cannot be kept, and a click
// there keeps nothing.
TEST_F(FenetreDictionnairesBoutEnBout, LEtoileSelonLaPage)
{
    CtrlFavoris *const favoris = DonneCtrlFavoris();
    ASSERT_NE(favoris, nullptr);
    auto &parDefaut = favoris->DonneFavorisDictionnaires()->favoris;
    parDefaut.clear();
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Definitions"), QStringLiteral("-c"), QStringLiteral("maison"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("maison"); }));
    f->activateWindow();
    EXPECT_TRUE(f->DonneBoutonFavoris()->isEnabled());
    auto const montre = [&](QString const &texte, int ouvrage) {
        Tape(f, texte);
        QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Return);
        return AttendsQue([&] { return f->DonneCtrl()->DonneCtrlOuvrages()->DonneTypeOuvrageCourant() == ouvrage; },
                          30000);
    };

    ASSERT_TRUE(montre(QStringLiteral("maison zqxwvkj"), QorvDefs::kDicoMotInconnu));
    auto const *const inconnu =
        dynamic_cast<CtrlMotInconnu const *>(f->DonneCtrl()->DonneCtrlOuvrages()->DonneOuvrageCourant());
    ASSERT_NE(inconnu, nullptr);
    EXPECT_TRUE(inconnu->EstMotExclu());
    EXPECT_TRUE(f->DonneCtrl()->EstFavoriPossible());
    ASSERT_TRUE(f->DonneBoutonFavoris()->isEnabled());
    QTest::mouseClick(f->DonneBoutonFavoris(), Qt::LeftButton);
    EXPECT_TRUE(f->DonneBoutonFavoris()->property("favoriActif").toBool());
    ASSERT_EQ(parDefaut.size(), 1u);
    auto const *const plusieurs = dynamic_cast<ResultatFavori const *>(parDefaut.front().get());
    ASSERT_NE(plusieurs, nullptr);
    EXPECT_EQ(plusieurs->typeResultat, kResultatFavoriMultimot);
    EXPECT_EQ(QString(plusieurs->vedette), QStringLiteral("maison zqxwvkj"));
    QTest::mouseClick(f->DonneBoutonFavoris(), Qt::LeftButton);
    EXPECT_TRUE(parDefaut.empty());

    ASSERT_TRUE(montre(QStringLiteral("mais*"), QorvDefs::kDicoRechercheAvancee));
    EXPECT_FALSE(f->DonneCtrl()->EstFavoriPossible());
    EXPECT_EQ(f->DonneFavoriCourant(), nullptr);
    EXPECT_FALSE(f->DonneBoutonFavoris()->isEnabled());
    QTest::mouseClick(f->DonneBoutonFavoris(), Qt::LeftButton);
    EXPECT_TRUE(parDefaut.empty());
    EXPECT_FALSE(f->DonneBoutonFavoris()->property("favoriActif").toBool());

    // Back on a word, the star can keep it again.
    ASSERT_TRUE(montre(QStringLiteral("chat"), QorvDefs::kDicoDefinitions));
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("chat"); }));
    EXPECT_TRUE(f->DonneBoutonFavoris()->isEnabled());
    parDefaut.clear();
}

// The favourites button keeps the page in the default list and removes it;
// the menu lists it and opens it; a favourite dragged from the favourites
// window opens; the history submenu lists the consulted pages.
TEST_F(FenetreDictionnairesBoutEnBout, FavorisEtHistorique)
{
    ASSERT_NE(DonneCtrlFavoris(), nullptr);
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Definitions"), QStringLiteral("-c"), QStringLiteral("maison"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("maison"); }));
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("maison")));
    ASSERT_TRUE(f->DonneBoutonFavoris()->isVisible());
    ASSERT_TRUE(f->DonneBoutonFavoris()->isEnabled());
    EXPECT_FALSE(f->DonneBoutonFavoris()->property("favoriActif").toBool());
    QTest::mouseClick(f->DonneBoutonFavoris(), Qt::LeftButton);
    EXPECT_TRUE(f->DonneBoutonFavoris()->property("favoriActif").toBool());
    EXPECT_TRUE(DonneCtrlFavoris()->EstFavori(f->DonneFavoriCourant()));
    // The menu's list of all favourites holds it; chosen there, it opens.
    emit f->DonneMenuBoutonFavoris()->aboutToShow();
    emit f->DonneMenuFavoris()->aboutToShow();
    QAction *const maison = ActionDeTexte(f->DonneMenuFavoris(), QStringLiteral("maison"));
    ASSERT_NE(maison, nullptr) << TextesMenu(f->DonneMenuFavoris()).join(QLatin1Char('|')).toStdString();
    Tape(f, QStringLiteral("chat"));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("chat"); }));
    EXPECT_FALSE(f->DonneBoutonFavoris()->property("favoriActif").toBool());
    FavoriPtr const favori = maison->data().value<FavoriPtr>();
    ASSERT_NE(favori, nullptr);
    maison->trigger();
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("maison"); }))
        << "[" << QString(favori->DonneVedette()).toUtf8().toHex().toStdString() << "] " << int(favori->langue)
        << " " << int(favori->type) << " " << Vedette(f).toUtf8().toHex().toStdString();
    EXPECT_TRUE(f->DonneBoutonFavoris()->property("favoriActif").toBool());
    // A second click removes it.
    QTest::mouseClick(f->DonneBoutonFavoris(), Qt::LeftButton);
    EXPECT_FALSE(f->DonneBoutonFavoris()->property("favoriActif").toBool());
    EXPECT_FALSE(DonneCtrlFavoris()->EstFavori(f->DonneFavoriCourant()));

    // A favourite dragged from the favourites window.
    QByteArray const json = json_favoris::Ecris(nlohmann::json::array({[&] {
        Tape(f, QStringLiteral("chat"));
        QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Return);
        AttendsQue([&] { return Vedette(f) == QStringLiteral("chat"); });
        return f->DonneFavoriCourant()->DonneJson();
    }()}));
    Tape(f, QStringLiteral("maison"));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("maison"); }));
    auto *const donnees = new QMimeData;
    donnees->setData(QString::fromLatin1(FenDictionnaires::kFormatFavoris), json);
    QPoint const centre = f->rect().center();
    QDragEnterEvent entree(centre, Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f, &entree);
    EXPECT_TRUE(entree.isAccepted());
    QDropEvent depot(QPointF(centre), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f, &depot);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("chat"); })) << Vedette(f).toStdString();
    delete donnees;

    // The history: newest first and disabled; an older page chosen shows it.
    emit f->DonneMenuBoutonFavoris()->aboutToShow();
    emit f->DonneMenuHistorique()->aboutToShow();
    // The pages, after "Afficher tout l'historique" (the favourites window).
    QList<QAction *> const entrees = f->DonneMenuHistorique()->actions();
    ASSERT_FALSE(entrees.isEmpty());
    EXPECT_EQ(entrees.front()->objectName(), QStringLiteral("ActionToutLHistorique"));
    QList<QAction *> pages;
    for (QAction *a : entrees)
        if (a->data().toList().size() == 2)
            pages << a;
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages.front()->text().contains(QStringLiteral("chat"))) << pages.front()->text().toStdString();
    EXPECT_FALSE(pages.front()->isEnabled());
    QAction *ancienne = nullptr;
    for (QAction *a : pages)
        if (a->isEnabled() && a->text().contains(QStringLiteral("maison")))
            ancienne = a;
    ASSERT_NE(ancienne, nullptr) << TextesMenu(f->DonneMenuHistorique()).join(QLatin1Char('|')).toStdString();
    ancienne->trigger();
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("maison"); })) << Vedette(f).toStdString();
    // "Effacer tout l'historique..." empties it and shows the definitions.
    emit f->DonneMenuHistorique()->aboutToShow();
    QAction *const effacer = f->DonneMenuHistorique()->findChild<QAction *>(QStringLiteral("ActionEffacerHistorique"));
    ASSERT_NE(effacer, nullptr);
    effacer->trigger();
    emit f->DonneMenuHistorique()->aboutToShow();
    int pagesRestantes = 0;
    for (QAction *a : f->DonneMenuHistorique()->actions())
        if (a->data().toList().size() == 2 && a->isEnabled())
            ++pagesRestantes;
    EXPECT_EQ(pagesRestantes, 0);
    EXPECT_EQ(TypeListe(f), QorvDefs::kDicoDefinitions);
}

// The discover button: a frequent word in French and in English shows a word
// of the lexicon in the definitions work; the button draws again in that kind.
TEST_F(FenetreDictionnairesBoutEnBout, MotAuHasardFrequent)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Definitions"), QStringLiteral("-c"), QStringLiteral("maison"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("maison"); }));
    ASSERT_TRUE(f->DonneBoutonDecouvrir()->isVisible());
    QAction *frequent = nullptr;
    for (QAction *a : f->DonneMenuDecouvrir()->actions())
        if (!a->isSeparator() && a->data().toInt() == 5)
            frequent = a;
    ASSERT_NE(frequent, nullptr);
    EXPECT_EQ(frequent->text(), QStringLiteral("Un mot fréquent"));
    for (eLangue l : {eLangue::Francais, eLangue::Anglais}) {
        if (l == eLangue::Anglais) {
            QTest::mouseClick(f->DonneBasculeLangue()->DonneBouton(QVariant(static_cast<int>(eLangue::Anglais))),
                              Qt::LeftButton);
            ASSERT_TRUE(AttendsQue([&] { return f->DonneLangue() == eLangue::Anglais; }));
        }
        QString const avant = Vedette(f);
        frequent->setChecked(true);
        emit f->DonneMenuDecouvrir()->triggered(frequent);
        ASSERT_TRUE(AttendsQue([&] { return !Vedette(f).isEmpty() && Vedette(f) != avant; })) << int(l);
        EXPECT_TRUE(f->DonneDernierAvis().isEmpty());
        EXPECT_EQ(TypeListe(f), QorvDefs::kDicoDefinitions);
        ASSERT_TRUE(AttendsPage(f, Vedette(f))) << Vedette(f).toStdString();
        QString const premier = Vedette(f);
        QTest::mouseClick(f->DonneBoutonDecouvrir(), Qt::LeftButton);
        EXPECT_EQ(f->DonneCategorieHasard(), 5);
        ASSERT_TRUE(AttendsQue([&] { return Vedette(f) != premier; })) << premier.toStdString();
    }
}

// With translation on, switching to English shows a translation of the word;
// Alt held while switching looks the same headword up in English.
TEST_F(FenetreDictionnairesBoutEnBout, TraductionAuChangementDeLangue)
{
    bool alt = false;
    FenDictionnaires::MetsModificateursCourants([&alt] { return alt ? Qt::AltModifier : Qt::NoModifier; });
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Definitions"), QStringLiteral("-c"), QStringLiteral("maison"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("maison"); }));
    ASSERT_TRUE(FenDictionnaires::Traduit());
    QAbstractButton *const anglais = f->DonneBasculeLangue()->DonneBouton(QVariant(static_cast<int>(eLangue::Anglais)));
    QAbstractButton *const francais = f->DonneBasculeLangue()->DonneBouton(QVariant(static_cast<int>(eLangue::Francais)));
    EXPECT_TRUE(anglais->toolTip().contains(QStringLiteral("en traduisant"))) << anglais->toolTip().toStdString();
    QTest::mouseClick(anglais, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneLangue() == eLangue::Anglais && Vedette(f) != QStringLiteral("maison"); }))
        << Vedette(f).toStdString();
    ASSERT_TRUE(AttendsPage(f, Vedette(f)));
    QString const traduction = Vedette(f);
    EXPECT_FALSE(traduction.isEmpty());

    // Back to French on "chat", then Alt held: "chat" in English.
    QTest::mouseClick(francais, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneLangue() == eLangue::Francais; }));
    Tape(f, QStringLiteral("chat"));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("chat"); }));
    alt = true;
    f->PriseMetsAJourMenuTraductions();
    EXPECT_TRUE(anglais->toolTip().contains(QStringLiteral("alt-clic pour traduire"))) << anglais->toolTip().toStdString();
    QTest::mouseClick(anglais, Qt::LeftButton, Qt::AltModifier);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneLangue() == eLangue::Anglais; }));
    ASSERT_TRUE(AttendsQue([&] { return f->DonneCtrl()->DonneLangueCourante() == eLangue::Anglais; }));
    EXPECT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("chat"); }, 10000)) << Vedette(f).toStdString();
    FenDictionnaires::MetsModificateursCourants({});
}

namespace {

using essais::EncreDuCorps;
using essais::TexteDuPdf;

} // namespace

// Ctrl+P prints the page shown: the definitions of "maison" reach the printer
// under the dictionaries' header, the conjugation of "manger" offers no page range, and a
// dialog the user cancels prints nothing.
TEST_F(FenetreDictionnairesBoutEnBout, ImpressionDeLaPageAffichee)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    std::vector<bool> plages;
    bool accepte = true;
    QString sortie;
    FenDictionnaires::MetsDialogueImpression([&](QPrinter &imprimante, QWidget *parent, bool plage) {
        EXPECT_EQ(parent, Fenetre());
        EXPECT_EQ(imprimante.pageLayout().pageSize().id(), QPageSize::A4);
        plages.push_back(plage);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(sortie);
        return accepte;
    });
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Definitions"), QStringLiteral("-c"), QStringLiteral("maison"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("maison"); }));
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("maison"))) << Diagnostic(f);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->DonneLigneVedette()->setFocus(Qt::OtherFocusReason);
    f->MetsAJourActionsLangue();
    QAction *const imprimer = f->DonneAction(407);
    ASSERT_NE(imprimer, nullptr);
    EXPECT_TRUE(imprimer->isEnabled());

    // The user reads the page zoomed in: the print is made at zoom 1 and
    // the page comes back at the user's zoom.
    DGlissoirZoom *const glissoir = f->DonneGlissoirZoom();
    ASSERT_NE(glissoir, nullptr) << "no zoom control";
    int const positionAvant = glissoir->DonneValeurGlissoir();
    glissoir->PrendsValeurGlissoir(positionAvant + 20);
    DAfficheurHtmlAbstraitPourQuorvel *const pageLue = VueHtml(f)->DonneAfficheurPrincipal();
    ASSERT_NE(pageLue, nullptr);
    double const zoomLu = pageLue->DonneZoom();
    ASSERT_GT(zoomLu, 1.0) << "the slider zooms the page";
    std::vector<double> zooms;
    QMetaObject::Connection const suivi =
        QObject::connect(f, &FenBibliotheque::SignalZoom, [&](double z) { zooms.push_back(z); });

    sortie = dossier.filePath(QStringLiteral("definitions.pdf"));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(plages, std::vector<bool>{true});
    QObject::disconnect(suivi);
    ASSERT_EQ(zooms.size(), 2u);
    EXPECT_DOUBLE_EQ(zooms.front(), 1.0);
    EXPECT_DOUBLE_EQ(zooms.back(), zoomLu);
    EXPECT_DOUBLE_EQ(pageLue->DonneZoom(), zoomLu);
    // The later rows read the pages at the usual zoom.
    glissoir->PrendsValeurGlissoir(positionAvant);
    QString texte;
    ASSERT_TRUE(AttendsQue([&] { return (texte = TexteDuPdf(sortie)).contains(QStringLiteral("Page 1")); }, 60000))
        << texte.left(400).toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Quorvel – Dictionnaires"))) << texte.left(400).toStdString();
    EXPECT_GT(EncreDuCorps(sortie, dossier), 0.001);

    // Cancelled: nothing printed.
    accepte = false;
    sortie = dossier.filePath(QStringLiteral("annulee.pdf"));
    int const avant = f->DonneNbImpressions();
    imprimer->trigger();
    EXPECT_EQ(plages.size(), 2u);
    EXPECT_EQ(f->DonneNbImpressions(), avant);
    QTest::qWait(200);
    EXPECT_FALSE(QFileInfo::exists(sortie));

    // The conjugation's tables are printed whole.
    accepte = true;
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Conjugaison"), QStringLiteral("-c"), QStringLiteral("manger"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == f->DonneVue(QorvDefs::kDicoConjugaison); }));
    auto const texteConjugaison = [&] {
        auto *const vue = dynamic_cast<FenOuvrageHTML *>(f->DonneVue(QorvDefs::kDicoConjugaison));
        DAfficheurHtmlAbstraitPourQuorvel *const principal = vue ? vue->DonneAfficheurPrincipal() : nullptr;
        if (!principal || !principal->JavascriptEstAccessible())
            return QString();
        return Evalue(principal, QStringLiteral("document.body ? document.body.innerText : ''"));
    };
    ASSERT_TRUE(AttendsQue([&] { return texteConjugaison().contains(QStringLiteral("mangeons")); }, 30000));
    f->MetsAJourActionsLangue();
    ASSERT_TRUE(imprimer->isEnabled());
    sortie = dossier.filePath(QStringLiteral("conjugaison.pdf"));
    imprimer->trigger();
    ASSERT_EQ(plages.size(), 3u);
    EXPECT_FALSE(plages.back());
    ASSERT_TRUE(AttendsQue([&] { return (texte = TexteDuPdf(sortie)).contains(QStringLiteral("Page 1")); }, 60000))
        << texte.left(400).toStdString();
    EXPECT_GT(EncreDuCorps(sortie, dossier), 0.001);
    FenDictionnaires::MetsDialogueImpression({});
}

namespace {

// The column-0 texts of the rows a tree shows (its parents unfolded) and of
// the rows it holds but does not show, whitespace collapsed as the PDF's text
// reads it.
struct RangeesDeLArbre {
    QStringList montrees;
    QStringList cachees;
};

// The compatibility form: the PDF's text draws "fi" as its ligature.
QString SansBlancs(QString const &texte) { return texte.normalized(QString::NormalizationForm_KC).simplified(); }

RangeesDeLArbre RangeesDe(QTreeView *arbre)
{
    RangeesDeLArbre r;
    auto *const proxy = qobject_cast<QSortFilterProxyModel *>(arbre->model());
    auto *const modele = proxy ? qobject_cast<QStandardItemModel *>(proxy->sourceModel()) : nullptr;
    if (!modele)
        return r;
    std::function<void(QStandardItem *, bool)> parcours = [&](QStandardItem *parent, bool montre) {
        for (int i = 0; i < parent->rowCount(); ++i) {
            QStandardItem *const item = parent->child(i, 0);
            if (!item)
                continue;
            QModelIndex const index = proxy->mapFromSource(item->index());
            bool const visible = montre && index.isValid();
            QString const texte = SansBlancs(item->text());
            if (!texte.isEmpty())
                (visible ? r.montrees : r.cachees).append(texte);
            parcours(item, visible && arbre->isExpanded(index));
        }
    };
    parcours(modele->invisibleRootItem(), true);
    return r;
}

// A word of the hidden rows that no shown row holds, so that its absence from
// the print says the print left that row out.
QString MotCacheSeulement(RangeesDeLArbre const &r)
{
    for (QString const &cachee : r.cachees) {
        QString const mot = cachee.section(QLatin1Char(' '), 0, 0).section(QLatin1Char(','), 0, 0);
        if (mot.size() < 4)
            continue;
        bool ailleurs = false;
        for (QString const &montree : r.montrees)
            ailleurs |= montree.contains(mot);
        if (!ailleurs)
            return mot;
    }
    return QString();
}

} // namespace

// Ctrl+P on the three list works prints what the user sees of each: under the
// dictionaries' header, the rows the tree shows, not those it holds behind a
// group's "more" row or a filter.
TEST_F(FenetreDictionnairesBoutEnBout, ImpressionDesListesDesOuvrages)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (scripts/setup.sh installs poppler-utils)";
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    QString sortie;
    int dialogues = 0;
    FenDictionnaires::MetsDialogueImpression([&](QPrinter &imprimante, QWidget *, bool plage) {
        ++dialogues;
        EXPECT_TRUE(plage) << "a list is printed page by page";
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(sortie);
        return true;
    });
    struct Cas {
        char const *nom;
        QString outil;
        QString mot;
        int type;
    };
    Cas const cas[] = {
        {"cooccurrences", QStringLiteral("D_Cooccurrences"), QStringLiteral("fichier"), QorvDefs::kDicoCooccurrences},
        {"rimes", QStringLiteral("D_Rimes"), QStringLiteral("maison"), QorvDefs::kDicoRimes},
        {"champ", QStringLiteral("D_ChampLexical"), QStringLiteral("fichier"), QorvDefs::kDicoChampLexical},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ExecuteLigne({QStringLiteral("-o"), c.outil, QStringLiteral("-c"), c.mot, QStringLiteral("-l"),
                      QStringLiteral("fr")});
        FenDictionnaires *const f = Fenetre();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == c.mot; }));
        OuvrageAbstrait *const vue = f->DonneVue(c.type);
        ASSERT_NE(vue, nullptr);
        ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue; }));
        QTreeView *arbre = nullptr;
        if (auto *const rimes = dynamic_cast<FenRime *>(vue))
            arbre = rimes->DonneVue();
        else if (auto *const combis = dynamic_cast<FenCombinatoire *>(vue))
            arbre = combis->DonneVue();
        else if (auto *const champ = dynamic_cast<FenChampLexical *>(vue))
            arbre = champ->DonneVue();
        ASSERT_NE(arbre, nullptr);
        RangeesDeLArbre rangees;
        ASSERT_TRUE(AttendsQue([&] { return (rangees = RangeesDe(arbre)).montrees.size() > 3; }, 30000))
            << rangees.montrees.join(QStringLiteral(" | ")).toStdString() << " / "
            << rangees.cachees.join(QStringLiteral(" | ")).left(400).toStdString() << " / "
            << arbre->model()->rowCount();
        QString const cache = MotCacheSeulement(rangees);
        ASSERT_FALSE(cache.isEmpty()) << "every group of " << c.mot.toStdString() << " is whole";

        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->MetsAJourActionsLangue();
        QAction *const imprimer = f->DonneAction(407);
        ASSERT_NE(imprimer, nullptr);
        ASSERT_TRUE(imprimer->isEnabled());
        sortie = dossier.filePath(QString::fromLatin1(c.nom) + QStringLiteral(".pdf"));
        int const avant = dialogues;
        imprimer->trigger();
        ASSERT_EQ(dialogues, avant + 1);
        QString texte;
        ASSERT_TRUE(AttendsQue([&] { return !(texte = TexteDuPdf(sortie)).isEmpty(); }, 60000));
        texte = SansBlancs(texte);
        EXPECT_TRUE(texte.contains(QStringLiteral("Quorvel – Dictionnaires"))) << texte.left(400).toStdString();
        // The first rows shown, groups and words alike.
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(texte.contains(rangees.montrees[i])) << rangees.montrees[i].toStdString() << "\n"
                                                             << texte.left(800).toStdString();
        EXPECT_FALSE(texte.contains(cache)) << cache.toStdString() << "\n" << texte.left(800).toStdString();
    }
    FenDictionnaires::MetsDialogueImpression({});
}

namespace {

// Whether a passing message with the text is on screen.
bool MessageAffiche(QString const &texte)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        for (QLabel *etiquette : w->findChildren<QLabel *>())
            if (etiquette->isVisible() && etiquette->text().contains(texte))
                return true;
    }
    return false;
}

} // namespace

namespace {

// The sound output of the pronunciations' player: records what it is given.
class SortieSonEnregistreuse : public LecteurAudioAbs {
public:
    explicit SortieSonEnregistreuse(QList<QByteArray> &sons) : charges(sons) {}
    void ChargeDepuisMemoire(QByteArray const &donnees) override { charges.append(donnees); }
    void Joue() override { etat = QMediaPlayer::PlayingState; }
    void Arrete() override { etat = QMediaPlayer::StoppedState; }
    QMediaPlayer::PlaybackState DonneEtatLecture() const override { return etat; }

private:
    QList<QByteArray> &charges;
    QMediaPlayer::PlaybackState etat = QMediaPlayer::StoppedState;
};

} // namespace

// A pronunciation of the definitions page of "maison" clicked: with no
// pronunciation service (no recordings ship), the local voice is handed the
// form it shows, and speaks it.
TEST_F(FenetreDictionnairesBoutEnBout, PrononciationParLaVoixLocale)
{
    QList<QByteArray> sons;
    FenDictionnaires::MetsFabriqueLecteur([&sons] {
        return std::make_unique<GestionnaireLecturePrononciation>(std::make_unique<SortieSonEnregistreuse>(sons));
    });
    struct Remise {
        ~Remise() { FenDictionnaires::MetsFabriqueLecteur({}); }
    } const remise;
    // The definitions work, whatever work an earlier look-up left current.
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Definitions"), QStringLiteral("-c"), QStringLiteral("maison"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("maison") && TypeListe(f) == 17; }))
        << Vedette(f).toStdString() << " " << TypeListe(f);
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("maison"))) << Diagnostic(f);
    // The pronunciations are in the column of the forms beside the page; the
    // user clicks the first one.
    DAfficheurHtmlAbstraitPourQuorvel *const precisions = VueHtml(f)->DonneAfficheurSecondaire();
    ASSERT_NE(precisions, nullptr);
    ASSERT_TRUE(AttendsQue([&] {
        return precisions->JavascriptEstAccessible() &&
               Evalue(precisions, QStringLiteral("document.querySelectorAll('.prononciation').length")).toInt() > 0;
    }));
    QString const forme = Evalue(precisions, QStringLiteral(
        "(function(){var b=document.querySelector('.prononciation[role=button]');"
        " if (!b) return 'absent'; var m=b.getAttribute('data-mot'); setTimeout(function () { b.click(); }, 0);"
        " return m;})()"));
    ASSERT_NE(forme, QStringLiteral("absent")) << Diagnostic(f);
    ASSERT_FALSE(forme.isEmpty());
    ASSERT_TRUE(AttendsQue([&] { return !f->DonneSonsDemandes().isEmpty(); }, 10000));
    EXPECT_EQ(f->DonneSonsDemandes(), QStringList{QStringLiteral("quorvel-voix:fr/") + forme});
    EXPECT_EQ(forme, QStringLiteral("maison"));
    if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty())
        GTEST_SKIP() << "espeak-ng is not installed (scripts/setup.sh installs it)";
    ASSERT_TRUE(AttendsQue([&] { return !sons.isEmpty(); }, 15000));
    EXPECT_TRUE(sons.first().startsWith("RIFF"));
}

// A French word with no English translation: the switch to English says so
// in passing and shows what the English dictionaries find for it; a word with
// a translation says nothing.
TEST_F(FenetreDictionnairesBoutEnBout, AucuneTraductionAuChangementDeLangue)
{
    ExecuteLigne({QStringLiteral("-d"), QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible(); }));
    f->activateWindow();
    QAbstractButton *const anglais = f->DonneBasculeLangue()->DonneBouton(QVariant(static_cast<int>(eLangue::Anglais)));
    QAbstractButton *const francais = f->DonneBasculeLangue()->DonneBouton(QVariant(static_cast<int>(eLangue::Francais)));
    // The window keeps the language an earlier look-up left.
    if (f->DonneLangue() != eLangue::Francais)
        QTest::mouseClick(francais, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneLangue() == eLangue::Francais; }));
    Tape(f, QStringLiteral("zut"));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("zut"); })) << Vedette(f).toStdString();
    ASSERT_TRUE(FenDictionnaires::Traduit());
    QTest::mouseClick(anglais, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneLangue() == eLangue::Anglais; }));
    EXPECT_EQ(f->DonneDernierAvis(), QStringLiteral("Aucune traduction"));
    EXPECT_TRUE(AttendsQue([&] { return MessageAffiche(QStringLiteral("Aucune traduction")); }, 5000));
    EXPECT_NE(Vedette(f), QString());

    QTest::mouseClick(francais, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneLangue() == eLangue::Francais; }));
    Tape(f, QStringLiteral("maison"));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("maison"); }));
    QTest::mouseClick(anglais, Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneLangue() == eLangue::Anglais && Vedette(f) != QStringLiteral("maison"); }))
        << Vedette(f).toStdString();
    EXPECT_TRUE(f->DonneDernierAvis().isEmpty()) << f->DonneDernierAvis().toStdString();
}

namespace {

// The first row of the list of exactly that kind (-1: none).
template <typename T> int PremiereLigne(FenRechercheALaFrappe *liste)
{
    for (int i = 0; i < liste->DonneModele()->rowCount(); ++i) {
        auto const item = liste->DonneModele()->index(i, 0).data(Qt::UserRole).value<std::shared_ptr<ItemMenuRecherche>>();
        if (item && typeid(*item) == typeid(T))
            return i;
    }
    return -1;
}

// A word as the search compares it: no case, no accents.
QString Replie(QString const &mot)
{
    QString const decompose = mot.normalized(QString::NormalizationForm_D);
    QString r;
    for (QChar const c : decompose)
        if (c.category() != QChar::Mark_NonSpacing)
            r += c.toLower();
    return r;
}

// Puts the list back on "Correspond" for the rows after, whatever happened.
struct ModeCorrespondApres {
    FenDictionnaires *f;
    ~ModeCorrespondApres()
    {
        if (f && f->DonneCtrl()) {
            f->DonneCtrl()->MetsModeRechercheALaFrappe(rechercheavancee::kCorrespond);
            f->DonneRechercheALaFrappe()->MetsCtrlBibliotheque(f->DonneCtrl());
        }
    }
};

} // namespace

// Alt+Shift+Right while the list shows: "Contient" with "abc–", the list
// searches again (words beginning with the text, under the launcher of that
// criterion), then "–abc–" (words containing it). The launcher clicked shows
// the search by criteria with its results.
TEST_F(FenetreDictionnairesBoutEnBout, ModesDeLaListeEtLanceurDuCritere)
{
    ExecuteLigne({QStringLiteral("-d"), QStringLiteral("-c"), QStringLiteral("maison"), QStringLiteral("-l"),
                  QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ModeCorrespondApres const remise{f};
    f->DonneCtrl()->MetsModeRechercheALaFrappe(rechercheavancee::kCorrespond);
    f->DonneRechercheALaFrappe()->MetsCtrlBibliotheque(f->DonneCtrl());
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("maison"); }));
    FenRechercheALaFrappe *const liste = f->DonneRechercheALaFrappe();
    QLineEdit *const ligne = f->DonneLigneVedette();
    EXPECT_EQ(ligne->placeholderText(), QStringLiteral("Recherche"));
    f->activateWindow();
    Tape(f, QStringLiteral("ais"));
    ASSERT_TRUE(AttendsQue([&] { return liste->isVisible() && !Propositions(f).isEmpty(); }));
    EXPECT_EQ(PremiereLigne<ItemMenuRechercheLanceCritereStylise>(liste), -1);

    QTest::keyClick(ligne, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(liste->DonneOperateur(), rechercheavancee::kCommenceParExclusif);
    EXPECT_FALSE(liste->DonneCadreMotifs()->isHidden());
    EXPECT_TRUE(liste->DonneBoutonMotif(FenRechercheALaFrappe::kMotifDebut)->isChecked());
    EXPECT_EQ(ligne->placeholderText(), QString(DonneLibelleModeRecherche(rechercheavancee::kCommenceParExclusif)));
    EXPECT_EQ(ligne->text(), QStringLiteral("ais")) << "the keys change the mode, not the text";
    ASSERT_TRUE(AttendsQue([&] {
        QStringList const mots = Propositions(f);
        return PremiereLigne<ItemMenuRechercheLanceCritereStylise>(liste) == 0 && !mots.isEmpty() &&
               std::all_of(mots.begin(), mots.end(),
                           [](QString const &m) { return Replie(m).startsWith(QStringLiteral("ais")); });
    })) << Propositions(f).join(u',').toStdString();
    EXPECT_GE(PremiereLigne<ItemMenuRechercheLanceCritere>(liste), 2) << "\"Tous les résultats\" of the criterion";

    QTest::keyClick(ligne, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(liste->DonneOperateur(), rechercheavancee::kContientExclusif);
    ASSERT_TRUE(AttendsQue([&] {
        QStringList const mots = Propositions(f);
        return !mots.isEmpty() &&
               std::any_of(mots.begin(), mots.end(),
                           [](QString const &m) { return !Replie(m).startsWith(QStringLiteral("ais")); }) &&
               std::all_of(mots.begin(), mots.end(), [](QString const &m) { return Replie(m).contains(QStringLiteral("ais")); });
    })) << Propositions(f).join(u',').toStdString();
    EXPECT_GE(PremiereLigne<ItemMenuRechercheLanceCritere>(liste), 2) << "\"Tous les résultats\" of the criterion";

    // The launcher clicked as a user does.
    QListView *const vue = liste->DonneVue();
    QRect const rangee = vue->visualRect(liste->DonneModele()->index(0, 0));
    ASSERT_TRUE(rangee.isValid());
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, Qt::NoModifier, rangee.center());
    ASSERT_TRUE(AttendsQue([&] { return f->DonneCtrl()->DonneCtrlOuvrages()->DonneTypeOuvrageCourant() ==
                                         QorvDefs::kDicoRechercheAvancee; }));
    EXPECT_FALSE(liste->isVisible());
    auto *const recherche = dynamic_cast<FenRecherche *>(f->DonneVue(QorvDefs::kDicoRechercheAvancee));
    ASSERT_NE(recherche, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonnePileOuvrages()->currentWidget() == recherche; }));
    ASSERT_TRUE(AttendsQue(
        [&] {
            auto *const ctrl = dynamic_cast<CtrlRecherche *>(recherche->DonneCtrl());
            QString texte = recherche->DonneEtiquetteNombre()->text();
            texte.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            return ctrl && !ctrl->EstEnCalcul() && !ctrl->EstARafraichir() && texte.toInt() > 0;
        },
        60000))
        << recherche->DonneEtiquetteNombre()->text().toStdString();
}

// Down on a row, then more letters and Enter before their results: the page
// opened is the first proposal of the text typed, not the row chosen before.
TEST_F(FenetreDictionnairesBoutEnBout, EntreeAvantLesResultatsDuTexteTape)
{
    ExecuteLigne({QStringLiteral("-d"), QStringLiteral("-c"), QStringLiteral("maison"), QStringLiteral("-l"),
                  QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("maison"); }));
    FenRechercheALaFrappe *const liste = f->DonneRechercheALaFrappe();
    QLineEdit *const ligne = f->DonneLigneVedette();
    f->activateWindow();
    Tape(f, QStringLiteral("cha"));
    ASSERT_TRUE(AttendsQue([&] { return liste->isVisible() && QString(liste->DonneTexte()) == QStringLiteral("cha") &&
                                        !Propositions(f).isEmpty(); }));
    QString const ancien = Propositions(f).first();
    QTest::keyClick(ligne, Qt::Key_Down);
    ASSERT_NE(liste->DonneItemSelectionne(), nullptr);
    QTest::keyClicks(ligne, QStringLiteral("teau"));
    QTest::keyClick(ligne, Qt::Key_Return);
    EXPECT_EQ(Vedette(f), QStringLiteral("maison")) << "nothing opens before the text's results";
    ASSERT_TRUE(AttendsQue([&] { return Vedette(f) == QStringLiteral("château"); }))
        << Vedette(f).toStdString() << " (before: " << ancien.toStdString() << ")";
    EXPECT_FALSE(liste->isVisible());
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("château")));
}

// The propositions of a real look-up painted by the list's delegate: the
// selected row on the selection colour and the others not, the language
// switch's shortcut drawn, each row's tooltip written, and its spoken text
// while a screen reader listens.
TEST_F(FenetreDictionnairesBoutEnBout, LignesDeLaListePeintesParLeDelegue)
{
    AccessibiliteOuvrages::ForceActive(true);
    struct Remise {
        ~Remise() { AccessibiliteOuvrages::ForceActive(std::nullopt); }
    } const remise;
    ExecuteLigne({QStringLiteral("-d"), QStringLiteral("-c"), QStringLiteral("maison"), QStringLiteral("-l"),
                  QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("maison"); }));
    FenRechercheALaFrappe *const liste = f->DonneRechercheALaFrappe();
    f->activateWindow();
    Tape(f, QStringLiteral("mais"));
    ASSERT_TRUE(AttendsQue([&] { return liste->isVisible() && Propositions(f).size() >= 2 &&
                                        PremiereLigne<ItemMenuRechercheBasculeLangue>(liste) >= 0; }));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Down);
    QListView *const vue = liste->DonneVue();
    QStandardItemModel *const modele = liste->DonneModele();
    int const choisie = vue->currentIndex().row();
    int const autre = PremiereLigne<ItemMenuRechercheProposition>(liste) == choisie ? choisie + 1 : choisie - 1;
    ASSERT_GE(autre, 0);
    QImage const image = vue->viewport()->grab().toImage();
    QColor const selection = vue->palette().color(QPalette::Active, QPalette::Highlight);
    auto couleurA = [&](int rang) {
        QRect const r = vue->visualRect(modele->index(rang, 0));
        // Inside the background, clear of the item's own text.
        return image.pixelColor(r.right() - 6, r.top() + 2);
    };
    EXPECT_EQ(couleurA(choisie), selection);
    EXPECT_NE(couleurA(autre), selection);
    int const bascule = PremiereLigne<ItemMenuRechercheBasculeLangue>(liste);
    EXPECT_EQ(modele->index(bascule, 0).data(Qt::UserRole + 1).toString(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L).toString(QKeySequence::NativeText));
    for (int i = 0; i < modele->rowCount(); ++i) {
        auto const item = modele->index(i, 0).data(Qt::UserRole).value<std::shared_ptr<ItemMenuRecherche>>();
        if (!vue->visualRect(modele->index(i, 0)).intersects(vue->viewport()->rect()))
            continue;
        SCOPED_TRACE(i);
        EXPECT_TRUE(modele->index(i, 0).data(Qt::ToolTipRole).isValid()) << "the tooltip is written at paint";
        if (auto const *p = dynamic_cast<ItemMenuRechercheProposition const *>(item.get()))
            EXPECT_TRUE(modele->index(i, 0).data(Qt::AccessibleTextRole).toString().contains(QString(p->DonneResultat()->texte)))
                << modele->index(i, 0).data(Qt::AccessibleTextRole).toString().toStdString();
    }
    // The language switch, once scrolled to and painted.
    vue->scrollTo(modele->index(bascule, 0));
    vue->viewport()->repaint();
    EXPECT_TRUE(modele->index(bascule, 0).data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("anglais")))
        << modele->index(bascule, 0).data(Qt::AccessibleTextRole).toString().toStdString();
}

// A headword whose entry has capitals of its own ("cL", which the discover
// button's frequent words hold) is shown as its entry writes it, in the
// field as on its page.
TEST_F(FenetreDictionnairesBoutEnBout, VedetteAvecSesMajuscules)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Definitions"), QStringLiteral("-c"), QStringLiteral("cL"),
                  QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && Vedette(f) == QStringLiteral("cL"); })) << Vedette(f).toStdString();
    EXPECT_EQ(f->DonneTexteChampVedette(), QStringLiteral("cL"));
    ASSERT_TRUE(AttendsPage(f, QStringLiteral("cL"))) << Diagnostic(f);
}
