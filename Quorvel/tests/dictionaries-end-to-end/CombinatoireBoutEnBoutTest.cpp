// The combinations work as a user reaches it in the real program: a frequent
// French word looked up, the combinations row chosen in the list of works, the
// tree of its combinations by group with their strength, a filter typed
// without accents, the crossing with a second word, a row's quotations and
// its collocate's definitions in the side pane, and the double click that
// makes the collocate the headword.

#include <string>
#include <vector>

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAction>
#include <QHeaderView>
#include <QMimeData>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionary-works/DFiltreProxyCombi.h"
#include "Quorvel/dictionary-works/ReglesModelesResultats.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/tests/works/EvaluationScript.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenCombinatoire.h"
#include "Quorvel/works/FenListeOuvrages.h"
#include "libguikit/composites/BarreDeFiltre.h"
#include "libguikit/composites/DHeaderView.h"
#include "libguikit/core/DChampRecherche.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libguikit/views/DTreeView.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/constants/ParametresPage.h"

using namespace essais_correction;
using essais_ouvrages::Evalue;

namespace {

FenDictionnaires *FenetreDicos()
{
    Appli *const appli = Appli::Instance();
    return appli ? dynamic_cast<FenDictionnaires *>(appli->DonneFenModule(QorvDefs::kModuleDictionnaires, false))
                 : nullptr;
}

QString VedetteDe(FenDictionnaires *f) { return QString(f->DonneCtrl()->DonneVedette()); }

// Letters without their accents, in small letters: what the user types.
QString Plie(QString texte)
{
    texte = texte.normalized(QString::NormalizationForm_D);
    texte.remove(QRegularExpression(QStringLiteral("\\p{Mn}")));
    return texte.toLower();
}

// Every index the tree shows (its parents unfolded), depth first.
QModelIndexList IndexVisibles(FenCombinatoire *vue)
{
    QModelIndexList liste;
    QAbstractItemModel *const m = vue->DonneVue()->model();
    std::function<void(QModelIndex const &)> lis = [&](QModelIndex const &parent) {
        for (int i = 0; i < m->rowCount(parent); ++i) {
            QModelIndex const index = m->index(i, 0, parent);
            liste << index;
            if (vue->DonneVue()->isExpanded(index))
                lis(index);
        }
    };
    lis(QModelIndex());
    return liste;
}

QModelIndexList RangeesCombis(FenCombinatoire *vue)
{
    QModelIndexList rangees;
    for (QModelIndex const &i : IndexVisibles(vue)) {
        int const type = i.data(resultats_ouvrages::kRoleTypeItem).toInt();
        if (type == roles_combi::eItemCombi || type == roles_combi::eItemCombiAvecSousCombis)
            rangees << i;
    }
    return rangees;
}

void TapeDansLeFiltre(FenCombinatoire *vue, QString const &texte)
{
    QLineEdit *const ligne = vue->DonneBarreFiltre()->PreteComboDeRecherche()->lineEdit();
    ligne->setFocus(Qt::OtherFocusReason);
    ligne->selectAll();
    QTest::keyClick(ligne, Qt::Key_Backspace);
    // Letters outside ASCII come as the keyboard gives them: the key's text.
    for (QChar const c : texte)
        if (c.unicode() < 128)
            QTest::keyClick(ligne, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, ligne, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The search field's mode chosen in its menu, as a user does.
void ChoisisMode(FenCombinatoire *vue, int mode)
{
    DChampRecherche *const champ = vue->DonneBarreFiltre()->PreteComboDeRecherche();
    champ->showPopup();
    for (QAction *a : champ->PreteMenu()->actions())
        if (a->data().toInt() == mode)
            a->trigger();
    champ->PreteMenu()->close();
}

QString TexteVisible(DAfficheurHtmlAbstraitPourQuorvel *a)
{
    if (!a || !a->JavascriptEstAccessible())
        return QString();
    return Evalue(a, QStringLiteral("document.body ? document.body.innerText : ''"));
}

// Clicks the row of the work in the list of works, as a user does.
bool ChoisisOuvrageDansLaListe(FenDictionnaires *f, int type)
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
    if (!rangee.isValid())
        return false;
    liste->scrollTo(rangee);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, liste->visualRect(rangee).center());
    return true;
}

} // namespace

class CombinatoireBoutEnBout : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The window opens again on the work it was left in: the next tests
        // expect the definitions.
        if (FenDictionnaires *f = FenetreDicos()) {
            ChoisisOuvrageDansLaListe(f, QorvDefs::kDicoDefinitions);
            AttendsQue([&] { return f->DonneVueCourante() == f->DonneVue(QorvDefs::kDicoDefinitions); });
            f->close();
        }
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(CombinatoireBoutEnBout, LesCombinaisonsDeFichierFiltreesCroiseesEtOuvertes)
{
    ExecuteLigne({QStringLiteral("-d"), QStringLiteral("-c"), QStringLiteral("fichier"), QStringLiteral("-l"),
                  QStringLiteral("fr")});
    FenDictionnaires *const f = FenetreDicos();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && VedetteDe(f) == QStringLiteral("fichier"); }));
    auto *const vue = dynamic_cast<FenCombinatoire *>(f->DonneVue(QorvDefs::kDicoCooccurrences));
    ASSERT_NE(vue, nullptr) << "the combinations work has no view of its own";

    // The user clicks the combinations row of the list of works.
    ASSERT_TRUE(ChoisisOuvrageDansLaListe(f, QorvDefs::kDicoCooccurrences));
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue && !RangeesCombis(vue).isEmpty(); }));

    // Groups with their counts, then combinations with their strength, cut
    // at five with a "more" row; no placeholder left in any text.
    QStringList const textes = vue->DonneTextesVisibles();
    bool groupe = false;
    bool plus = false;
    for (QModelIndex const &i : IndexVisibles(vue)) {
        int const type = i.data(resultats_ouvrages::kRoleTypeItem).toInt();
        groupe = groupe || (type == roles_combi::eItemGroupe && i.data().toString().contains(QStringLiteral(" (")));
        plus = plus || type == roles_combi::eItemPlus;
        EXPECT_FALSE(i.data().toString().contains(QLatin1Char('#'))) << i.data().toString().toStdString();
        EXPECT_FALSE(i.data().toString().contains(QLatin1Char('%'))) << i.data().toString().toStdString();
    }
    EXPECT_TRUE(groupe) << textes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(plus);
    QModelIndexList combis = RangeesCombis(vue);
    for (QModelIndex const &i : combis) {
        double const force = i.siblingAtColumn(1).data(roles_combi::kRoleForce).toDouble();
        EXPECT_GE(force, 0.0);
        EXPECT_LE(force, 1.0);
    }
    EXPECT_GT(combis.front().siblingAtColumn(1).data(roles_combi::kRoleForce).toDouble(), 0.0);
    // The search field shows the combinations mode, and the filter is in it.
    EXPECT_EQ(vue->DonneModeChamp(), FenCombinatoire::kModeCombinaisons);
    EXPECT_EQ(vue->DonneFiltre().modeRecherche, FenCombinatoire::kModeCombinaisons);

    // A text typed without accents narrows the rows to those that hold it.
    QString accentuee;
    for (QModelIndex const &i : combis)
        if (Plie(i.data().toString()) != i.data().toString().toLower()) {
            accentuee = i.data().toString();
            break;
        }
    int const avant = static_cast<int>(combis.size());
    TapeDansLeFiltre(vue, QStringLiteral("conf"));
    ASSERT_TRUE(AttendsQue([&] { return vue->DonneFiltre().texte.Egal(UniChaine(u"conf")) && !vue->DonneMinuterieFiltre()->isActive(); }));
    combis = RangeesCombis(vue);
    ASSERT_FALSE(combis.isEmpty());
    bool configuration = false;
    for (QModelIndex const &i : combis) {
        EXPECT_TRUE(Plie(i.data().toString()).contains(QStringLiteral("conf"))) << i.data().toString().toStdString();
        configuration = configuration || i.data().toString() == QStringLiteral("fichier de configuration");
    }
    EXPECT_TRUE(configuration);
    EXPECT_LT(combis.size(), avant);
    if (!accentuee.isEmpty()) {
        QString const mot = Plie(accentuee).toUpper();
        TapeDansLeFiltre(vue, mot);
        ASSERT_TRUE(AttendsQue([&] { return !vue->DonneMinuterieFiltre()->isActive() && vue->DonneFiltre().texte.Egal(UniChaine(mot)); }));
        QStringList vus;
        for (QModelIndex const &i : RangeesCombis(vue))
            vus << i.data().toString();
        EXPECT_TRUE(vus.contains(accentuee)) << mot.toStdString() << " " << vus.join(QLatin1Char('|')).toStdString();
    }
    TapeDansLeFiltre(vue, QString());
    ASSERT_TRUE(AttendsQue([&] { return !vue->DonneMinuterieFiltre()->isActive() && vue->DonneFiltre().texte.EstVide(); }));

    // Sorted by strength either way, each list keeps its "more" row last and
    // its rows in that order.
    for (Qt::SortOrder const ordre : {Qt::DescendingOrder, Qt::AscendingOrder}) {
        vue->DonneVue()->sortByColumn(1, ordre);
        QAbstractItemModel *const m = vue->DonneVue()->model();
        int listes = 0;
        for (QModelIndex const &i : IndexVisibles(vue)) {
            if (i.data(resultats_ouvrages::kRoleTypeItem).toInt() != roles_combi::eItemGroupe)
                continue;
            int const n = m->rowCount(i);
            for (int r = 0; r + 1 < n; ++r) {
                EXPECT_NE(m->index(r, 0, i).data(resultats_ouvrages::kRoleTypeItem).toInt(), roles_combi::eItemPlus);
                if (r + 2 < n) {
                    double const a = m->index(r, 1, i).data(roles_combi::kRoleForce).toDouble();
                    double const b = m->index(r + 1, 1, i).data(roles_combi::kRoleForce).toDouble();
                    if (ordre == Qt::DescendingOrder)
                        EXPECT_GE(a, b);
                    else
                        EXPECT_LE(a, b);
                }
            }
            if (n > 0 && m->index(n - 1, 0, i).data(resultats_ouvrages::kRoleTypeItem).toInt() == roles_combi::eItemPlus)
                ++listes;
        }
        EXPECT_GT(listes, 0);
    }

    // A row selected: its quotations, then its collocate's definitions.
    combis = RangeesCombis(vue);
    ASSERT_FALSE(combis.isEmpty());
    QModelIndex const choisie = combis.front();
    QString const texteChoisi = choisie.data().toString();
    QTest::mouseClick(vue->DonneVue()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      vue->DonneVue()->visualRect(choisie).center());
    ASSERT_TRUE(AttendsQue([&] { return !vue->DonneContenuExemples().EstVide(); }));
    ASSERT_TRUE(AttendsQue([&] { return !TexteVisible(vue->DonneAfficheurExemples()).trimmed().isEmpty(); }, 30000));
    QAbstractButton *const definitions = vue->DonneBoutonsSecondaires()->DonneBouton(1);
    ASSERT_NE(definitions, nullptr);
    definitions->click();
    EXPECT_EQ(vue->DonnePileSecondaire()->currentIndex(), 1);
    EXPECT_FALSE(vue->DonneContenuDefinitions().EstVide()) << texteChoisi.toStdString();
    ASSERT_TRUE(AttendsQue(
        [&] { return !TexteVisible(vue->DonneAfficheurDefinitions()->DonneAfficheur()).trimmed().isEmpty(); }, 30000));

    // Crossed with "répertoire", typed in the crossing mode and chosen with
    // Return: the comparison column and the other word's bars.
    ChoisisMode(vue, FenCombinatoire::kModeCroisement);
    EXPECT_EQ(vue->DonneModeChamp(), FenCombinatoire::kModeCroisement);
    TapeDansLeFiltre(vue, QStringLiteral("répertoire"));
    QTest::keyClick(vue->DonneBarreFiltre()->PreteComboDeRecherche()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([&] { return !vue->DonneVue()->isColumnHidden(4); }));
    int croisees = 0;
    for (QModelIndex const &i : RangeesCombis(vue))
        if (i.siblingAtColumn(1).data(roles_combi::kRoleForceAutreMot).toDouble() >= 0) {
            ++croisees;
            EXPECT_FALSE(i.siblingAtColumn(4).data().toString().isEmpty());
        }
    EXPECT_GT(croisees, 0);
    ChoisisMode(vue, FenCombinatoire::kModeCombinaisons);
    EXPECT_TRUE(vue->DonneVue()->isColumnHidden(4));

    // A double click on a combination makes its collocate the headword.
    QString collocatif;
    QModelIndex cible;
    for (QModelIndex const &i : RangeesCombis(vue)) {
        CombiAffichee *const combi =
            resultats_ouvrages::DonnePointeurMot<CombiAffichee>(i.data(roles_combi::kRoleCombi));
        InterfaceRovavo_MotResultat const *const mot = combi ? vue->DonneCtrl()->DonneMotCollocatifAOuvrir(combi) : nullptr;
        if (mot && !mot->ChaineMot().Contient(UniChaine(u" "))) {
            collocatif = QString(mot->ChaineMot());
            cible = i;
            break;
        }
    }
    ASSERT_TRUE(cible.isValid());
    QString const texteCible = cible.data().toString();
    vue->DonneVue()->scrollTo(cible);
    QPoint const centre = vue->DonneVue()->visualRect(cible).center();
    QTest::mouseClick(vue->DonneVue()->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(vue->DonneVue()->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(AttendsQue([&] { return VedetteDe(f) == collocatif; })) << VedetteDe(f).toStdString() << " "
                                                                         << collocatif.toStdString();
}

// Opened by its tool on the command line; a filter and a selection, another
// word, then Back: the filter, the selected combination and the rows come
// back from the state (the results were made again meanwhile). A row dragged
// carries its text; the drag image follows the screen's pixel ratio.
TEST_F(CombinatoireBoutEnBout, RetourGlisserEtSeparateur)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Cooccurrences"), QStringLiteral("-c"),
                  QStringLiteral("fichier"), QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = FenetreDicos();
    ASSERT_NE(f, nullptr);
    auto *const vue = dynamic_cast<FenCombinatoire *>(f->DonneVue(QorvDefs::kDicoCooccurrences));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] {
        return VedetteDe(f) == QStringLiteral("fichier") && f->DonneVueCourante() == vue &&
               !RangeesCombis(vue).isEmpty();
    }));
    // Every change of the tree from here on keeps the models consistent.
    QAbstractItemModelTester const testeurModele(vue->DonneModele(),
                                                 QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester const testeurProxy(vue->DonneProxy(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The tree and the side pane share the width, the pane within its bounds.
    QList<int> const tailles = vue->DonneSeparateur()->sizes();
    ASSERT_EQ(tailles.size(), 2);
    EXPECT_GT(tailles[0], tailles[1]);
    EXPECT_GE(tailles[1], 200);
    EXPECT_LE(tailles[1], 550);

    TapeDansLeFiltre(vue, QStringLiteral("conf"));
    ASSERT_TRUE(AttendsQue([&] { return !vue->DonneMinuterieFiltre()->isActive() && !vue->DonneFiltre().texte.EstVide(); }));
    QModelIndexList combis = RangeesCombis(vue);
    ASSERT_GE(combis.size(), 2);
    QModelIndex const deuxieme = combis[1];
    QString const texteDeuxieme = deuxieme.data().toString();
    QTest::mouseClick(vue->DonneVue()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      vue->DonneVue()->visualRect(deuxieme).center());
    ASSERT_TRUE(AttendsQue([&] { return vue->DonneVue()->currentIndex().siblingAtColumn(0).data().toString() == texteDeuxieme; }));

    // What a drag carries, and its image at two pixel ratios.
    QModelIndex const courant = vue->DonneVue()->currentIndex().siblingAtColumn(0);
    std::unique_ptr<QMimeData> const donnees(vue->DonneVue()->model()->mimeData({courant}));
    ASSERT_NE(donnees, nullptr);
    EXPECT_EQ(donnees->text(), texteDeuxieme);
    EXPECT_TRUE(donnees->hasHtml());
    QPixmap const simple = vue->DonneVue()->DonneImageGlisser(courant, 1.0);
    QPixmap const double_ = vue->DonneVue()->DonneImageGlisser(courant, 2.0);
    ASSERT_FALSE(simple.isNull());
    EXPECT_EQ(double_.size(), simple.size() * 2);
    EXPECT_EQ(double_.deviceIndependentSize(), simple.deviceIndependentSize());

    // The collocate of another row opened by a double click, then Back.
    QModelIndex cible;
    QString collocatif;
    for (QModelIndex const &i : RangeesCombis(vue)) {
        CombiAffichee *const combi =
            resultats_ouvrages::DonnePointeurMot<CombiAffichee>(i.data(roles_combi::kRoleCombi));
        InterfaceRovavo_MotResultat const *const mot = combi ? vue->DonneCtrl()->DonneMotCollocatifAOuvrir(combi) : nullptr;
        if (mot && i.data().toString() != texteDeuxieme && !mot->ChaineMot().Contient(UniChaine(u" "))) {
            cible = i;
            collocatif = QString(mot->ChaineMot());
            break;
        }
    }
    ASSERT_TRUE(cible.isValid());
    QString const texteCible = cible.data().toString();
    vue->DonneVue()->scrollTo(cible);
    QPoint const centre = vue->DonneVue()->visualRect(cible).center();
    QTest::mouseClick(vue->DonneVue()->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(vue->DonneVue()->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    ASSERT_TRUE(AttendsQue([&] { return VedetteDe(f) == collocatif; })) << VedetteDe(f).toStdString();
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue; }));
    uint64_t const generation = vue->DonneGenerationArbre();
    QTest::mouseClick(f->DonneBoutonPrecedent(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return VedetteDe(f) == QStringLiteral("fichier"); })) << VedetteDe(f).toStdString();
    ASSERT_TRUE(AttendsQue([&] {
        return vue->DonneGenerationArbre() != generation && vue->DonneFiltre().texte.Egal(UniChaine(u"conf"));
    }));
    EXPECT_EQ(vue->DonneBarreFiltre()->PreteComboDeRecherche()->lineEdit()->text(), QStringLiteral("conf"));
    for (QModelIndex const &i : RangeesCombis(vue))
        EXPECT_TRUE(Plie(i.data().toString()).contains(QStringLiteral("conf"))) << i.data().toString().toStdString();
    // The combination selected last (the one double-clicked) is selected again.
    EXPECT_EQ(vue->DonneVue()->currentIndex().siblingAtColumn(0).data().toString().toStdString(),
              texteCible.toStdString());
    TapeDansLeFiltre(vue, QString());
    ASSERT_TRUE(AttendsQue([&] { return !vue->DonneMinuterieFiltre()->isActive(); }));
}

// What a user may throw at the work: a filter text that nothing holds, of
// blanks or of 10,000 characters; a crossing word the lexicon lacks; links of
// the side pane to local files and to other schemes (never opened outside);
// a word without combinations.
// The tree's keys as a user presses them: Down and Up go from combination to
// combination, never stopping on a heading or a more item, and Down through a
// folded list's more item unfolds it; Alt+Up on the first sense stays, Alt+Down
// on the last sense goes to its first combination.
TEST_F(CombinatoireBoutEnBout, LesTouchesDeLArbre)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Cooccurrences"), QStringLiteral("-c"),
                  QStringLiteral("fichier"), QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = FenetreDicos();
    ASSERT_NE(f, nullptr);
    auto *const vue = dynamic_cast<FenCombinatoire *>(f->DonneVue(QorvDefs::kDicoCooccurrences));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue && !RangeesCombis(vue).isEmpty(); }));
    DTreeView *const arbre = vue->DonneVue();
    QAbstractItemModel *const m = arbre->model();
    using namespace roles_combi;
    auto const type = [](QModelIndex const &i) {
        return i.siblingAtColumn(0).data(resultats_ouvrages::kRoleTypeItem).toInt();
    };
    auto const estCombi = [&](QModelIndex const &i) {
        return type(i) == eItemCombi || type(i) == eItemCombiAvecSousCombis;
    };
    arbre->setFocus(Qt::OtherFocusReason);
    QModelIndex const premiere = RangeesCombis(vue).front();
    arbre->setCurrentIndex(premiere);
    for (int i = 0; i < 15; ++i) {
        QTest::keyClick(arbre, Qt::Key_Down);
        EXPECT_TRUE(estCombi(arbre->currentIndex())) << i << " " << type(arbre->currentIndex());
    }
    for (int i = 0; i < 15; ++i) {
        QTest::keyClick(arbre, Qt::Key_Up);
        EXPECT_TRUE(estCombi(arbre->currentIndex())) << i << " " << type(arbre->currentIndex());
    }

    // A folded list: Down from its last shown row lands on the first row the
    // more item hid, and the list is unfolded.
    QModelIndex plus;
    for (QModelIndex const &i : IndexVisibles(vue))
        if (type(i) == eItemPlus && !i.parent().data(kRoleDevoile).toBool()) {
            plus = i;
            break;
        }
    if (plus.isValid()) {
        QPersistentModelIndex const parent(plus.parent());
        int const montres = plus.row();
        ASSERT_GT(montres, 0);
        arbre->setCurrentIndex(m->index(montres - 1, 0, parent));
        QTest::keyClick(arbre, Qt::Key_Down);
        EXPECT_TRUE(parent.data(kRoleDevoile).toBool());
        EXPECT_EQ(arbre->currentIndex().parent(), QModelIndex(parent));
        EXPECT_EQ(arbre->currentIndex().row(), montres);
        EXPECT_TRUE(estCombi(arbre->currentIndex()));
    }

    // Alt with the arrows, from sense to sense.
    std::vector<QPersistentModelIndex> sens;
    for (QModelIndex const &i : IndexVisibles(vue))
        if (type(i) == eItemSens)
            sens.emplace_back(i);
    if (!sens.empty()) {
        auto const sensDe = [&](QModelIndex i) {
            i = i.siblingAtColumn(0);
            while (i.isValid() && type(i) != eItemSens)
                i = i.parent();
            return QPersistentModelIndex(i);
        };
        arbre->setCurrentIndex(m->index(0, 0, sens.front()));
        QTest::keyClick(arbre, Qt::Key_Up, Qt::AltModifier);
        EXPECT_EQ(sensDe(arbre->currentIndex()), sens.front());
        arbre->setCurrentIndex(m->index(m->rowCount(sens.back()) - 1, 0, sens.back()));
        QTest::keyClick(arbre, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(sensDe(arbre->currentIndex()), sens.back());
        EXPECT_EQ(arbre->currentIndex().row(), 0);
        if (sens.size() > 1) {
            arbre->setCurrentIndex(m->index(0, 0, sens.front()));
            QTest::keyClick(arbre, Qt::Key_Down, Qt::AltModifier);
            EXPECT_EQ(sensDe(arbre->currentIndex()), sens[1]);
        }
    }
}

TEST_F(CombinatoireBoutEnBout, CasLimites)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Cooccurrences"), QStringLiteral("-c"),
                  QStringLiteral("fichier"), QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = FenetreDicos();
    ASSERT_NE(f, nullptr);
    auto *const vue = dynamic_cast<FenCombinatoire *>(f->DonneVue(QorvDefs::kDicoCooccurrences));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue && !RangeesCombis(vue).isEmpty(); }));

    QLineEdit *const ligne = vue->DonneBarreFiltre()->PreteComboDeRecherche()->lineEdit();
    for (QString const &texte : {QString(10000, QLatin1Char('z')), QStringLiteral("   "), QStringLiteral("\u2019")}) {
        ligne->setText(texte);
        ASSERT_TRUE(AttendsQue([&] { return !vue->DonneMinuterieFiltre()->isActive(); }));
        if (texte.trimmed().size() > 1) {
            EXPECT_TRUE(RangeesCombis(vue).isEmpty());
            EXPECT_EQ(vue->DonneNbAcceptees(), 0);
        }
    }
    ligne->clear();
    ASSERT_TRUE(AttendsQue([&] { return !vue->DonneMinuterieFiltre()->isActive() && !RangeesCombis(vue).isEmpty(); }));

    // A crossing text that gives no word: the column comes, without counterpart.
    ChoisisMode(vue, FenCombinatoire::kModeCroisement);
    ligne->setText(QStringLiteral("   "));
    QTest::keyClick(ligne, Qt::Key_Return);
    EXPECT_EQ(vue->DonneCtrl()->DonneMotCroisement(), nullptr);
    for (QModelIndex const &i : RangeesCombis(vue))
        EXPECT_LT(i.siblingAtColumn(1).data(roles_combi::kRoleForceAutreMot).toDouble(), 0.0);
    ChoisisMode(vue, FenCombinatoire::kModeCombinaisons);

    // Only web addresses leave the program.
    QList<QUrl> ouvertes;
    vue->MetsOuvreurExterne([&](QUrl const &u) { ouvertes << u; });
    for (QString const &lien : {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
                                QStringLiteral("qorvdico:?action=7&chemin=../../etc/passwd"),
                                QStringLiteral("qorvdico:?") + QString(1 << 20, QLatin1Char('x'))})
        vue->PrisePanneauSecondaireLienCliquay(QUrl(lien));
    EXPECT_TRUE(ouvertes.isEmpty());
    vue->PrisePanneauSecondaireLienCliquay(QUrl(QStringLiteral("https://packages.debian.org/")));
    ASSERT_EQ(ouvertes.size(), 1);
    vue->MetsOuvreurExterne({});
    // A page's resource link (action 7) is this window's: answered whatever
    // its path, and no path of the page reaches the system opener unchecked
    // (an executable, a path out of the resource folders, 1 MB of path).
    for (std::string const &chemin : {std::string("/bin/sh"), std::string("../../../../etc/passwd"),
                                      std::string("x/../../../bin/sh"), std::string("%2Fbin%2Fsh"), std::string(),
                                      std::string(1 << 20, 'x')})
        EXPECT_TRUE(vue->TraiteLienInterne(vue->DonneCtrl(), kActionRessource,
                                           ParametresLien{{"action", "7"}, {"langue", "fr"}, {"cheminRelatif", chemin}},
                                           nullptr))
            << chemin.substr(0, 40);
    EXPECT_TRUE(vue->TraiteLienInterne(vue->DonneCtrl(), kActionRessource, ParametresLien{{"action", "7"}}, nullptr));
    EXPECT_FALSE(vue->TraiteLienInterne(vue->DonneCtrl(), TypeAction(1), ParametresLien{}, nullptr));

    // The header's translations button shows and hides the translations
    // column, and the choice is the engine preference's.
    QHeaderView *const entete = vue->DonneVue()->header();
    if (!vue->DonneVue()->isColumnHidden(3)) {
        bool const avant = vue->TraductionsAffichees();
        EXPECT_EQ(vue->DonneVue()->isColumnHidden(2), !avant);
        emit static_cast<DHeaderView *>(entete)->ClicBoutonColonne(3);
        EXPECT_EQ(vue->TraductionsAffichees(), !avant);
        EXPECT_EQ(vue->DonneVue()->isColumnHidden(2), avant);
        emit static_cast<DHeaderView *>(entete)->ClicBoutonColonne(3);
        EXPECT_EQ(vue->TraductionsAffichees(), avant);
    }
    // The header's global control folds and unfolds every list.
    emit static_cast<DHeaderView *>(entete)->SignalRepli();
    EXPECT_TRUE(RangeesCombis(vue).isEmpty());
    emit static_cast<DHeaderView *>(entete)->SignalDepli();
    EXPECT_FALSE(RangeesCombis(vue).isEmpty());

    // A word without combinations: an empty tree, nothing selected.
    vue->DonneCtrl()->PrendsMot(nullptr, UniChaine());
    vue->AssocieCtrl(vue->DonneCtrl());
    EXPECT_TRUE(RangeesCombis(vue).isEmpty());
    EXPECT_TRUE(vue->DonneSelection().EstVide());
    // The window's refresh leaves the focus where it was: an empty tree has
    // nothing to act on.
    ligne->setFocus(Qt::OtherFocusReason);
    QWidget *const avant = f->focusWidget();
    vue->MetsFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(f->focusWidget(), avant);
    EXPECT_NE(f->focusWidget(), vue->DonneVue());
}

// The cells as the delegate paints them: the combination's text through the
// eliding label, the current cell's highlight, the strength bars clamped, the
// entry arrow and its click, the examples chevron, the notice row's button;
// and Left/Right moving the current cell among the shown text columns.
TEST_F(CombinatoireBoutEnBout, LesCellulesPeintesEtLaCelluleCourante)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Cooccurrences"), QStringLiteral("-c"),
                  QStringLiteral("fichier"), QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = FenetreDicos();
    ASSERT_NE(f, nullptr);
    auto *const vue = dynamic_cast<FenCombinatoire *>(f->DonneVue(QorvDefs::kDicoCooccurrences));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneVueCourante() == vue && !RangeesCombis(vue).isEmpty(); }));
    using namespace roles_combi;
    CombiTreeView *const arbre = vue->DonneVue();
    ListeCombiDeleguay *const delegue = vue->DonneDelegue();
    ASSERT_NE(delegue, nullptr);
    // Persistent: the proxy may sort the rows again when a role changes.
    QPersistentModelIndex const rangee(RangeesCombis(vue).front());
    QString const texte = rangee.data().toString();
    ASSERT_FALSE(texte.isEmpty());
    arbre->scrollTo(rangee);
    QTest::mouseClick(arbre->viewport(), Qt::LeftButton, Qt::NoModifier, arbre->visualRect(rangee).center());
    ASSERT_TRUE(AttendsQue([&] { return arbre->currentIndex().siblingAtColumn(0) == rangee; }));
    EXPECT_EQ(vue->DonneColonneCourante(), 0);

    auto const peins = [&](QModelIndex const &index, QSize taille, bool selectionnee) {
        QImage image(taille, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter peintre(&image);
        QStyleOptionViewItem option;
        option.initFrom(arbre);
        option.rect = QRect(QPoint(0, 0), taille);
        if (selectionnee)
            option.state |= QStyle::State_Selected;
        delegue->paint(&peintre, option, index);
        peintre.end();
        return image;
    };
    auto const couleurs = [](QImage const &image) {
        QSet<QRgb> vues;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                vues.insert(image.pixel(x, y));
        return vues.size();
    };

    // The text cell: the label holds the row's text, escaped as HTML; the
    // current cell is drawn on the highlight, the others are not.
    QSize const taille(300, 24);
    QImage const courante = peins(rangee, taille, true);
    EXPECT_TRUE(delegue->DonneEtiquette()->DonneTexte().contains(texte))
        << delegue->DonneEtiquette()->DonneTexte().toStdString();
    QColor const accent = arbre->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(QColor(courante.pixel(taille.width() - 3, taille.height() / 2)).rgb(), accent.rgb());
    QImage const autre = peins(QModelIndex(rangee).siblingAtColumn(2), taille, true);
    EXPECT_NE(QColor(autre.pixel(taille.width() - 3, taille.height() / 2)).rgb(), accent.rgb());
    // A text with markup is shown as it is, not interpreted.
    QModelIndex const source = vue->DonneProxy()->mapToSource(rangee);
    QStandardItem *const item = vue->DonneModele()->itemFromIndex(source);
    QVariant const avantHtml = item->data(kRoleTexteHtml);
    item->setData(QString(), kRoleTexteHtml);
    QString const avantTexte = item->text();
    item->setText(QStringLiteral("<b>gras</b> & co"));
    peins(rangee, taille, false);
    EXPECT_TRUE(delegue->DonneEtiquette()->DonneTexte().contains(QStringLiteral("<b>gras</b> & co")))
        << delegue->DonneEtiquette()->DonneTexte().toStdString();
    item->setText(avantTexte);
    item->setData(avantHtml, kRoleTexteHtml);

    // The strength bar: clamped whatever the strength, drawn in a row of any width.
    struct CasBarre {
        double force;
        int largeur;
        int attendu;
    };
    for (CasBarre const c : {CasBarre{0.5, 100, 50}, CasBarre{-1, 100, 0}, CasBarre{2, 100, 100},
                             CasBarre{std::nan(""), 100, 0}, CasBarre{0.5, -10, 0}})
        EXPECT_EQ(ListeCombiDeleguay::LargeurBarre(c.force, c.largeur), c.attendu) << c.force << " " << c.largeur;
    EXPECT_GT(couleurs(peins(QModelIndex(rangee).siblingAtColumn(1), QSize(85, 24), false)), 1);
    EXPECT_NO_FATAL_FAILURE(peins(QModelIndex(rangee).siblingAtColumn(1), QSize(3, 3), false));

    // The entry arrow: after the text, or at the right end for a text that
    // fills the cell; too low a cell has none.
    EXPECT_EQ(ListeCombiDeleguay::RectangleFleche(QRect(0, 0, 300, 24), 50), QRect(58, 4, 16, 16));
    EXPECT_EQ(ListeCombiDeleguay::RectangleFleche(QRect(0, 0, 300, 24), 1000), QRect(280, 4, 16, 16));
    EXPECT_TRUE(ListeCombiDeleguay::RectangleFleche(QRect(0, 0, 300, 8), 50).isEmpty());
    // The examples chevron: only for a translation with examples, when the
    // translations are shown.
    QPersistentModelIndex const exemples(QModelIndex(rangee).siblingAtColumn(3));
    QStandardItem *const itemExemples = vue->DonneModele()->itemFromIndex(source.siblingAtColumn(3));
    QVariant const avantExemples = itemExemples->data(kRoleAExemplesTraduction);
    itemExemples->setData(false, kRoleAExemplesTraduction);
    int const sansChevron = couleurs(peins(exemples, QSize(24, 24), false));
    itemExemples->setData(true, kRoleAExemplesTraduction);
    int const avecChevron = couleurs(peins(exemples, QSize(24, 24), false));
    EXPECT_GT(avecChevron, sansChevron) << vue->TraductionsAffichees();
    itemExemples->setData(avantExemples, kRoleAExemplesTraduction);

    // The notice row draws its settings button.
    QStandardItemModel avis;
    auto *const itemAvis = new QStandardItem(QStringLiteral("masquées"));
    itemAvis->setData(int{eItemAucunResultat}, resultats_ouvrages::kRoleTypeItem);
    avis.appendRow(itemAvis);
    EXPECT_GT(couleurs(peins(avis.index(0, 0), QSize(300, 30), false)), 1);

    // Left and Right move the current cell among the shown text columns.
    arbre->setFocus(Qt::OtherFocusReason);
    arbre->setCurrentIndex(rangee);
    if (vue->TraductionsAffichees() && !arbre->isColumnHidden(2)) {
        QTest::keyClick(arbre, Qt::Key_Right);
        EXPECT_EQ(vue->DonneColonneCourante(), 2);
        // The comparison column is hidden without a crossing word.
        QTest::keyClick(arbre, Qt::Key_Right);
        EXPECT_EQ(vue->DonneColonneCourante(), 2);
        QTest::keyClick(arbre, Qt::Key_Left);
        EXPECT_EQ(vue->DonneColonneCourante(), 0);
        QTest::keyClick(arbre, Qt::Key_Left);
        EXPECT_EQ(vue->DonneColonneCourante(), 0);
        // Right does nothing while the translations are hidden.
        emit static_cast<DHeaderView *>(arbre->header())->ClicBoutonColonne(3);
        ASSERT_FALSE(vue->TraductionsAffichees());
        QTest::keyClick(arbre, Qt::Key_Right);
        EXPECT_EQ(vue->DonneColonneCourante(), 0);
        emit static_cast<DHeaderView *>(arbre->header())->ClicBoutonColonne(3);
    } else {
        QTest::keyClick(arbre, Qt::Key_Right);
        EXPECT_EQ(vue->DonneColonneCourante(), 0);
    }
    // A click on a text cell makes it current.
    if (!arbre->isColumnHidden(2)) {
        QModelIndex const traduction = arbre->currentIndex().siblingAtColumn(2);
        QTest::mouseClick(arbre->viewport(), Qt::LeftButton, Qt::NoModifier, arbre->visualRect(traduction).center());
        EXPECT_EQ(vue->DonneColonneCourante(), 2);
        // The drag of a translation cell carries the translation; an empty
        // one carries nothing.
        std::unique_ptr<QMimeData> const donnees(arbre->model()->mimeData({traduction}));
        if (traduction.data().toString().isEmpty()) {
            EXPECT_EQ(donnees, nullptr);
        } else {
            ASSERT_NE(donnees, nullptr);
            EXPECT_EQ(donnees->text(), traduction.data().toString());
        }
    }
    // A release on the arrow opens the entry; elsewhere in the cell it does not.
    ASSERT_TRUE(rangee.isValid());
    arbre->scrollTo(rangee);
    QStandardItem *const itemEntree = vue->DonneModele()->itemFromIndex(vue->DonneProxy()->mapToSource(rangee));
    CombiAffichee *const combi = resultats_ouvrages::DonnePointeurMot<CombiAffichee>(rangee.data(kRoleCombi));
    InterfaceRovavo_MotResultat const *const mot = combi ? vue->DonneCtrl()->DonneMotCollocatifAOuvrir(combi) : nullptr;
    QString const collocatif = mot ? QString(mot->ChaineMot()) : QString();
    itemEntree->setData(true, kRoleEstEntree);
    QSignalSpy espion(delegue, &ListeCombiDeleguay::SignalBoutonLocutionAppuyay);
    QRect const cellule = arbre->visualRect(rangee);
    int const largeurTexte = QFontMetrics(arbre->font()).horizontalAdvance(rangee.data(kRoleTexte).toString());
    QRect const fleche = ListeCombiDeleguay::RectangleFleche(cellule, largeurTexte).translated(cellule.topLeft());
    ASSERT_FALSE(fleche.isEmpty());
    QStyleOptionViewItem option;
    option.initFrom(arbre);
    option.rect = cellule;
    for (QPoint const point : {fleche.center(), cellule.topLeft() + QPoint(2, 2)}) {
        QMouseEvent relache(QEvent::MouseButtonRelease, point, arbre->viewport()->mapToGlobal(point), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        delegue->editorEvent(&relache, arbre->model(), option, rangee);
    }
    // The release on the arrow opens the combination's collocate, as a double
    // click does.
    ASSERT_EQ(espion.count(), 1);
    if (!collocatif.isEmpty()) {
        EXPECT_TRUE(AttendsQue([&] { return VedetteDe(f) == collocatif; })) << VedetteDe(f).toStdString();
    }
}

// With a screen reader listening, each pane's page says what it shows when it
// gets the focus: the definitions and the examples of the current
// combination, announced once (a second focus with the same name says
// nothing); the tree is then the zone the focus comes back to.
TEST_F(CombinatoireBoutEnBout, LesVoletsPrennentLeurNomAuFocus)
{
    ExecuteLigne({QStringLiteral("-o"), QStringLiteral("D_Cooccurrences"), QStringLiteral("-c"),
                  QStringLiteral("fichier"), QStringLiteral("-l"), QStringLiteral("fr")});
    FenDictionnaires *const f = FenetreDicos();
    ASSERT_NE(f, nullptr);
    auto *const vue = dynamic_cast<FenCombinatoire *>(f->DonneVue(QorvDefs::kDicoCooccurrences));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] {
        return VedetteDe(f) == QStringLiteral("fichier") && f->DonneVueCourante() == vue &&
               !RangeesCombis(vue).isEmpty();
    }));
    QModelIndex const premiere = RangeesCombis(vue).front();
    QString const texte = premiere.data().toString();
    QTest::mouseClick(vue->DonneVue()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      vue->DonneVue()->visualRect(premiere).center());
    ASSERT_TRUE(AttendsQue([&] { return vue->DonneVue()->currentIndex().siblingAtColumn(0).data().toString() == texte; }));

    struct Volet {
        char const *nom;
        DAfficheurHtmlAbstraitPourQuorvel *afficheur;
        QWidget *porteur;
        QString debut;
    };
    Volet const volets[] = {
        {"definitions", vue->DonneAfficheurDefinitions()->DonneAfficheur(), vue->DonneAfficheurDefinitions(),
         QStringLiteral("Définitions de ") + texte},
        {"exemples", vue->DonneAfficheurExemples(),
         vue->DonneAfficheurExemples() ? vue->DonneAfficheurExemples()->PreteMoiEnWidget() : nullptr,
         QStringLiteral("Exemples de la cooccurrence ")},
    };
    for (Volet const &v : volets) {
        SCOPED_TRACE(v.nom);
        ASSERT_NE(v.afficheur, nullptr);
        ASSERT_NE(v.porteur, nullptr);
        v.afficheur->DoitAfficher();
        QWidget *const page = v.afficheur->PreteMoiEnWidget()->PreteWebView();
        ASSERT_NE(page, nullptr);
        std::vector<QAccessible::Event> annonces;
        AccessibiliteOuvrages::MetsEcouteur([&](QObject *objet, QAccessible::Event e) {
            if (objet == v.porteur)
                annonces.push_back(e);
        });
        AccessibiliteOuvrages::ForceActive(true);
        QFocusEvent entree(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(page, &entree);
        QCoreApplication::sendEvent(page, &entree);
        AccessibiliteOuvrages::ForceActive(std::nullopt);
        AccessibiliteOuvrages::MetsEcouteur({});
        EXPECT_EQ(vue->DonneDerniereZoneActive(), static_cast<QWidget *>(v.afficheur->PreteMoiEnWidget()));
        ASSERT_EQ(annonces.size(), 1u);
        EXPECT_EQ(annonces.front(), QAccessible::NameChanged);
        QString const nom = v.porteur->accessibleName();
        EXPECT_TRUE(nom.startsWith(v.debut)) << nom.toStdString();
        EXPECT_GT(nom.size(), v.debut.size()) << nom.toStdString();
        EXPECT_FALSE(nom.contains(QLatin1Char('<'))) << nom.toStdString();
    }
    // Without a reader nothing is computed nor announced.
    vue->DonneAfficheurDefinitions()->setAccessibleName(QString());
    QFocusEvent entree(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(vue->DonneAfficheurDefinitions()->DonneAfficheur()->PreteMoiEnWidget()->PreteWebView(),
                                &entree);
    EXPECT_TRUE(vue->DonneAfficheurDefinitions()->accessibleName().isEmpty());
    QCoreApplication::sendEvent(vue->DonneVue(), &entree);
    EXPECT_EQ(vue->DonneDerniereZoneActive(), static_cast<QWidget *>(vue->DonneVue()));
}
