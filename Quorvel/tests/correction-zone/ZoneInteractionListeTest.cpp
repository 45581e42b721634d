// The mouse on the detections list of a zone around a real controller: the
// delayed click that narrows a selection, double clicks, Alt-click on a
// section title, the options button, the context menu, hovering, and the
// window's expand and select-all commands.

#include <QApplication>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/corrector-window/ListeCorrModele.h"
#include "Quorvel/corrector-window/ListeDetectDeleguay.h"
#include "Quorvel/corrector/CommandesCorrecteur.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "libparlance/prisms/Prisme.h"

using essais_zone::AttendsQue;
using essais_zone::TexteFautif;

namespace {

class ZoneInteractionListeEssai : public essais_zone::ZoneReelleEssai {
protected:
    void Prepare()
    {
        CreeZone();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        ASSERT_TRUE(Attache(TexteFautif()));
        liste = zone->DonneVueDetections();
        lignes = Detections();
    }

    QPoint Centre(QModelIndex const &index) const { return liste->visualRect(index).center(); }

    int NombreSelectionnees() const { return liste->selectionModel()->selectedRows().size(); }

    // The rows selected together, as the user's Ctrl-clicks would.
    void SelectionneEnsemble(std::vector<QModelIndex> const &choisies)
    {
        QItemSelection s;
        for (QModelIndex const &i : choisies)
            s.select(i, i);
        liste->selectionModel()->select(s, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    std::vector<QModelIndex> TitresDeSection() const
    {
        std::vector<QModelIndex> titres;
        for (int r = 0; r < liste->model()->rowCount(); ++r)
            if (zone->DonneModeleDetections()->EstTitreDeSection(liste->model()->index(r, 0)))
                titres.push_back(liste->model()->index(r, 0));
        return titres;
    }

    DTreeViewRapide *liste = nullptr;
    std::vector<QModelIndex> lignes;
};

} // namespace

// A press on a row of a three-row selection narrows the selection to it once
// the delay has passed with nothing else; a double click within the delay
// keeps the three rows.
TEST_F(ZoneInteractionListeEssai, ClicDiffereSurUneSelectionDeTrois)
{
    Prepare();
    if (lignes.size() < 3)
        GTEST_SKIP() << "the text gives fewer than three detection rows";
    QApplication::setDoubleClickInterval(200);
    zone->DonneMinuterieClicDiffere().setInterval(static_cast<int>(1.25 * QApplication::doubleClickInterval()));
    std::vector<QModelIndex> const trois(lignes.begin(), lignes.begin() + 3);

    struct Cas {
        char const *nom;
        bool doubleClic;
        int restantes;
    };
    for (Cas const &c : {Cas{"a single click", false, 1}, Cas{"a double click within the delay", true, 3}}) {
        SCOPED_TRACE(c.nom);
        SelectionneEnsemble(trois);
        ASSERT_EQ(NombreSelectionnees(), 3);
        QTest::mousePress(liste->viewport(), Qt::LeftButton, {}, Centre(trois[1]));
        EXPECT_TRUE(zone->DonneMinuterieClicDiffere().isActive());
        QTest::mouseRelease(liste->viewport(), Qt::LeftButton, {}, Centre(trois[1]));
        EXPECT_EQ(NombreSelectionnees(), 3);
        if (c.doubleClic) {
            QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, Centre(trois[1]));
            EXPECT_FALSE(zone->DonneMinuterieClicDiffere().isActive());
            EXPECT_TRUE(zone->DoubleClicDansListe());
        }
        QTest::qWait(400);
        EXPECT_EQ(NombreSelectionnees(), c.restantes);
        // Whatever the double click did, the text may have moved on: the
        // next case starts from the list as it is now.
        lignes = Detections();
        if (lignes.size() < 3)
            break;
    }
}

// A drag to another row before the delay disarms it.
TEST_F(ZoneInteractionListeEssai, GlisserVersUneAutreLigneDesarmeLeClic)
{
    Prepare();
    if (lignes.size() < 2)
        GTEST_SKIP() << "the text gives fewer than two detection rows";
    SelectionneEnsemble({lignes[0], lignes[1]});
    QTest::mousePress(liste->viewport(), Qt::LeftButton, {}, Centre(lignes[0]));
    ASSERT_TRUE(zone->DonneMinuterieClicDiffere().isActive());
    QMouseEvent deplacement(QEvent::MouseMove, QPointF(Centre(lignes[1])), liste->viewport()->mapToGlobal(QPointF(Centre(lignes[1]))),
                            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(liste->viewport(), &deplacement);
    EXPECT_FALSE(zone->DonneMinuterieClicDiffere().isActive());
}

// Alt-click on a section title opens or closes every recorded section at once;
// a section never recorded keeps its state.
TEST_F(ZoneInteractionListeEssai, AltClicSurUnTitreDeSection)
{
    Prepare();
    std::vector<QModelIndex> const titres = TitresDeSection();
    if (titres.empty())
        GTEST_SKIP() << "the current prism shows no section";
    QModelIndex const titre = titres.front();
    // The user opened the first section once: its state is recorded.
    liste->collapse(titre);
    liste->expand(titre);
    ASSERT_TRUE(liste->isExpanded(titre));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::AltModifier, Centre(titre));
    EXPECT_FALSE(liste->isExpanded(titre));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::AltModifier, Centre(titre));
    EXPECT_TRUE(liste->isExpanded(titre));
}

TEST_F(ZoneInteractionListeEssai, MenuContextuel)
{
    Prepare();
    QList<int> types;
    QObject::connect(zone.data(), &ZoneCorrection::SignalAfficheMenuContextuel, zone.data(),
                     [&types](ZoneCorrection *, int type, eCommandesCorrecteur, eCommandesCorrecteur, QPoint) {
                         types << type;
                     });
    struct Cas {
        char const *nom;
        bool selection;
        int attendu;
    };
    for (Cas const &c : {Cas{"rows selected", true, kMenuCListeAvecSelection},
                         Cas{"no row selected", false, kMenuCListeSansSelection}}) {
        SCOPED_TRACE(c.nom);
        types.clear();
        if (c.selection && !lignes.empty())
            SelectionneEnsemble({lignes.front()});
        else
            liste->selectionModel()->clearSelection();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), liste->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(liste->viewport(), &menu);
        EXPECT_TRUE(menu.isAccepted());
        if (c.selection && lignes.empty())
            continue;
        EXPECT_EQ(types, QList<int>{c.attendu});
    }
}

// The options button of a row clicked twice: the mark of its open menu goes
// back to false.
TEST_F(ZoneInteractionListeEssai, BoutonOptionsCliqueDeuxFois)
{
    Prepare();
    auto *delegue = static_cast<ListeDetectDeleguay *>(liste->itemDelegate());
    QModelIndex avecBouton;
    for (int r = 0; r < liste->model()->rowCount() && !avecBouton.isValid(); ++r) {
        QModelIndex const i = liste->model()->index(r, 0);
        if (!delegue->DonneRectBoutonTri(i).isEmpty())
            avecBouton = i;
    }
    if (!avecBouton.isValid())
        GTEST_SKIP() << "no row shows its options button here";
    QPoint const bouton = delegue->DonneRectBoutonTri(avecBouton).center().toPoint();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, bouton);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, bouton);
    EXPECT_FALSE(avecBouton.data(ListeCorrModele::RoleBoutonsVisibles).toBool());
}

TEST_F(ZoneInteractionListeEssai, SurvolEtCurseur)
{
    Prepare();
    ASSERT_FALSE(lignes.empty());
    zone->PriseItemEntered(lignes.front());
    EXPECT_EQ(zone->DonneLigneSurvolee(), QPersistentModelIndex(lignes.front()));
    // An ordinary row is no results-loading row: the default cursor.
    EXPECT_EQ(liste->viewport()->cursor().shape(), Qt::ArrowCursor);
    zone->PriseItemEntered(QModelIndex());
    EXPECT_FALSE(zone->DonneLigneSurvolee().isValid());
}

TEST_F(ZoneInteractionListeEssai, CommandeDeDeploiementEtToutSelectionner)
{
    Prepare();
    bool ouvrir = false;
    liste->selectionModel()->clearSelection();
    EXPECT_FALSE(zone->EtatCommandeDeploiement(ouvrir)) << "no row selected";
    // A selectable row that shows children (section titles are not
    // selectable): the command offers to close it when open, to open it when
    // closed.
    QModelIndex parent;
    for (QModelIndex i = liste->model()->index(0, 0); i.isValid() && !parent.isValid(); i = liste->indexBelow(i))
        if (liste->model()->hasChildren(i) && (liste->model()->flags(i) & Qt::ItemIsSelectable))
            parent = i;
    if (parent.isValid()) {
        StMaListeCorrectionEnEditionProgrammationelle garde(*zone);
        for (bool const ouverte : {true, false}) {
            SCOPED_TRACE(ouverte ? "open" : "closed");
            liste->setExpanded(parent, ouverte);
            liste->setCurrentIndex(parent);
            SelectionneEnsemble({parent});
            ASSERT_TRUE(zone->EtatCommandeDeploiement(ouvrir));
            EXPECT_EQ(ouvrir, !ouverte);
        }
    }

    // Select-all follows the focus: the list's rows, or else the text.
    liste->setFocus();
    ASSERT_TRUE(AttendsQue([this] { return QApplication::focusWidget() == liste; }));
    zone->SelectionneTout();
    EXPECT_GE(NombreSelectionnees(), static_cast<int>(lignes.size()));
    zone->DonneVue()->setFocus();
    ASSERT_TRUE(AttendsQue([this] { return QApplication::focusWidget() == zone->DonneVue(); }));
    zone->SelectionneTout();
    EXPECT_EQ(QString(zone->DonneTexteSelectionne()).size(), QString::fromStdU16String(TexteFautif()).size());
}
