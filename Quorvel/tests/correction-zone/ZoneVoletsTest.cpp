// The prism panes of a correction zone around a real controller: the models
// made with the zone, a pane chosen with the mouse or the window's
// next-pane key showing its prism's detections, the drops the panes list
// takes, and the margin beside the text.

#include <memory>

#include <QAction>
#include <QDropEvent>
#include <QMimeData>
#include <QStandardItem>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/DArbrePrismeModele.h"
#include "Quorvel/correction-zone/DLabelDraggable.h"
#include "Quorvel/correction-zone/EntreePrisme.h"
#include "Quorvel/correction-zone/DArbrePrismeMimeData.h"
#include "Quorvel/correction-zone/FenConfigurationPrismes.h"
#include "Quorvel/correction-zone/MargeFenCorr.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "libguikit/core/DLabelClickable.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using essais_zone::AttendsQue;
using essais_zone::TexteFautif;

namespace {

class ZoneVoletsEssai : public essais_zone::ZoneReelleEssai {
protected:
    // The zone built, shown with its panes list, the text analysed.
    void Prepare()
    {
        CreeZone();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        ASSERT_TRUE(Attache(TexteFautif()));
        DTableView *liste = zone->DonneListePanneaux();
        liste->resize(220, 300);
        liste->show();
    }

    // The panes list's row whose pane holds the prism; -1 when none.
    int RangVolet(Filtre const *prisme) const
    {
        QAbstractItemModel *m = zone->DonneListePanneaux()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            if (EntreePrisme *e = DArbrePrismeModele::EntreeDe(m->index(r, 0)); e != nullptr && e->prisme == prisme)
                return r;
        return -1;
    }

    // The prisms of the detections the list shows; nulls left out.
    std::vector<Filtre const *> PrismesDesDetections() const
    {
        std::vector<Filtre const *> prismes;
        for (QModelIndex const &ligne : Detections()) {
            ElementLDD *e = zone->DonneModeleDetections()->DonneElement(ligne)->DonneElementEffectif();
            if (Filtre const *f = e->DonneFiltreDetection())
                prismes.push_back(f);
        }
        return prismes;
    }

    // Every detection shown belongs to the prism, and there is one at least.
    ::testing::AssertionResult ListeMontre(Filtre const *prisme) const
    {
        std::vector<Filtre const *> const prismes = PrismesDesDetections();
        if (prismes.empty())
            return ::testing::AssertionFailure() << "no detection shown";
        for (Filtre const *f : prismes)
            if (!PrismeEstOuDescendDe(f, prisme) && !PrismeEstOuDescendDe(prisme, f))
                return ::testing::AssertionFailure() << "a detection of another prism is shown";
        return ::testing::AssertionSuccess();
    }

    void CliqueVolet(int rang)
    {
        DTableView *liste = zone->DonneListePanneaux();
        QRect const r = liste->visualRect(liste->model()->index(rang, 0));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
        QTest::qWait(20);
    }
};

} // namespace

TEST_F(ZoneVoletsEssai, ModelesDesVoletsFaitsAvecLaZone)
{
    CreeZone();
    ASSERT_NE(zone->DonneRacinePrismes(), nullptr);
    ASSERT_NE(zone->DonneVolets(), nullptr);
    DArbrePrismeModele *arbre = zone->DonneModeleArbrePrismes();
    ASSERT_GT(arbre->rowCount(), 0);
    // The list shows the standard panes, drawn by the prism-table delegate.
    EXPECT_EQ(zone->DonneListePanneaux()->model(), zone->DonneModeleVolets());
    EXPECT_NE(qobject_cast<TablePrismesDeleguay *>(zone->DonneListePanneaux()->itemDelegate()), nullptr);
    EXPECT_GT(zone->DonneModeleVolets()->rowCount(), 0);
    EXPECT_EQ(arbre->mimeTypes().count(DArbrePrismeMimeData::FormatPrismes()), 1);
    // Never the free search in the tree; first-level items not selectable.
    EXPECT_EQ(arbre->TrouveItemPourPrisme(Prisme::FiltreRechercheLibre()), nullptr);
    for (int r = 0; r < arbre->rowCount(); ++r)
        EXPECT_FALSE(arbre->item(r)->isSelectable()) << r;
    // The panes follow the standard order.
    QStringList vus;
    for (int r = 0; r < zone->DonneModeleVolets()->rowCount(); ++r)
        vus << DArbrePrismeModele::EntreeDe(zone->DonneModeleVolets()->index(r, 0))->DonneIdentifiant();
    QStringList attendus;
    for (QString const &id : VoletsPrismes::IdentifiantsVoletsCorrection())
        if (vus.contains(id))
            attendus << id;
    EXPECT_EQ(vus, attendus);
    // The title is the draggable label.
    EXPECT_NE(zone->DonneTitreListe(), nullptr);
    EXPECT_EQ(zone->DonneTitreListe()->objectName(), QStringLiteral("TitreListeCorrection"));
}

// A pane chosen with the mouse, then the window's next-pane key (Alt+Down):
// each time the controller shows that prism and the list its detections.
TEST_F(ZoneVoletsEssai, VoletChoisiALaSourisPuisAuClavierMontreSesDetections)
{
    Prepare();
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    Filtre const *typo = RangVolet(Prisme::FiltreCorrTypo()) >= 0 ? Prisme::FiltreCorrTypo() : nullptr;
    if (typo == nullptr)
        GTEST_SKIP() << "language and typography are corrected together here";
    QList<QString> signales;
    QObject::connect(zone.data(), &ZoneCorrection::SignalPrismeSelectionnay, zone.data(),
                     [&signales](QString const &id, bool, bool) { signales << id; });

    CliqueVolet(RangVolet(typo));
    ASSERT_TRUE(AttendsQue([&] { return ctrl->prismePrincipal == typo; }));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_TRUE(ListeMontre(typo));
    EXPECT_EQ(zone->DonnePrismeItemCourant(), typo);
    EXPECT_EQ(zone->DonneTitreListe()->DonneIdentifiant(), UniChaine(EntreePrisme::IdentifiantDe(typo)));
    EXPECT_FALSE(zone->DonneTitreListe()->text().isEmpty());
    EXPECT_TRUE(signales.contains(EntreePrisme::IdentifiantDe(typo)));

    // The window's menu action of Alt+Down moves to the next pane.
    ASSERT_TRUE(zone->AVoletVoisin(true));
    QAction suivant(QStringLiteral("Volet ou filtre suivant"), fenetre.get());
    suivant.setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    suivant.setShortcutContext(Qt::WindowShortcut);
    fenetre->addAction(&suivant);
    QObject::connect(&suivant, &QAction::triggered, zone.data(), [this] { zone->SelectionneVoletVoisin(true); });
    fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenetre.get()));
    zone->DonneVue()->setFocus();
    QTest::keyClick(zone->DonneVue(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(AttendsQue([&] { return ctrl->prismePrincipal != typo; }));
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    Filtre const *apres = ctrl->prismePrincipal;
    ASSERT_NE(apres, nullptr);
    EXPECT_FALSE(PrismeEstOuDescendDe(apres, Prisme::FiltreReformulation()));
    EXPECT_EQ(zone->DonneTitreListe()->DonneIdentifiant(),
              UniChaine(EntreePrisme::IdentifiantDe(apres->DonneFiltrePrincipal() != nullptr
                                                        ? apres->DonneFiltrePrincipal()
                                                        : apres)));
    // The style pane follows the typography pane; it stands for the style
    // sub-prism last used (the first one until then), not the style prism.
    EXPECT_TRUE(PrismeEstOuDescendDe(apres, Prisme::FiltreStyle()));
    EXPECT_NE(apres, Prisme::FiltreStyle());
    EXPECT_TRUE(ListeMontre(apres));
}

// Drops on the panes list: only the zone's own drag data whose panes are
// found again in its tree move a pane; anything else is refused untouched.
TEST_F(ZoneVoletsEssai, DepotsSurLaListeDesVolets)
{
    Prepare();
    DTableView *liste = zone->DonneListePanneaux();
    QAbstractItemModel *modele = liste->model();
    ASSERT_GE(modele->rowCount(), 2);
    EntreePrisme *premier = DArbrePrismeModele::EntreeDe(modele->index(0, 0));
    EntreePrisme *dernier = DArbrePrismeModele::EntreeDe(modele->index(modele->rowCount() - 1, 0));
    ASSERT_NE(premier, nullptr);
    ASSERT_NE(dernier, nullptr);

    struct Cas {
        char const *nom;
        std::function<QMimeData *()> donnees;
        bool accepte;
    };
    auto propres = [](QList<EntreePrisme const *> const &entrees) {
        auto *d = new DArbrePrismeMimeData;
        d->AjouteFormat(DArbrePrismeMimeData::FormatPrismes());
        d->MetsElements(entrees);
        return d;
    };
    EntreePrisme inconnue(Prisme::FiltreRechercheLibre());
    Cas const cas[] = {
        {"bytes of the format from elsewhere",
         [] {
             auto *d = new QMimeData;
             d->setData(DArbrePrismeMimeData::FormatPrismes(), QByteArray("\x10\x20\x30\x40\x50\x60\x70\x80", 8));
             return d;
         },
         false},
        {"own data naming a prism the tree lacks", [&] { return propres({&inconnue}); }, false},
        {"own data naming nothing", [&] { return propres({}); }, false},
        {"own data of the last pane", [&] { return propres({dernier}); }, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::unique_ptr<QMimeData> donnees(c.donnees());
        QPoint const cible = liste->visualRect(modele->index(0, 0)).center();
        QDragEnterEvent entree(cible, Qt::MoveAction, donnees.get(), Qt::LeftButton, {});
        QApplication::sendEvent(liste->viewport(), &entree);
        EXPECT_EQ(entree.isAccepted(), c.accepte);
        QDropEvent depot(QPointF(cible), Qt::MoveAction, donnees.get(), Qt::LeftButton, {});
        QApplication::sendEvent(liste->viewport(), &depot);
        EXPECT_EQ(depot.isAccepted(), c.accepte);
        EntreePrisme *enTete = DArbrePrismeModele::EntreeDe(modele->index(0, 0));
        EXPECT_EQ(enTete, c.accepte ? dernier : premier);
    }
}

TEST_F(ZoneVoletsEssai, MargeAuBordDuTexte)
{
    Prepare();
    MargeFenCorr *marge = zone->DonneMarge();
    ASSERT_NE(marge, nullptr);
    EXPECT_TRUE(marge->isVisible());
    EXPECT_GT(marge->width(), 0);
    EXPECT_EQ(zone->LargeurMargeVisible(), marge->width());
    EXPECT_EQ(zone->DonneTexteMarge(), zone->DonneVue());
    // Beside the text, to its left, at its height.
    QPoint const texte = zone->DonneVue()->mapTo(zone.data(), QPoint(0, 0));
    QPoint const bord = marge->mapTo(zone.data(), QPoint(marge->width(), 0));
    EXPECT_LE(bord.x(), texte.x());
    EXPECT_EQ(bord.y(), texte.y());
    marge->hide();
    EXPECT_EQ(zone->LargeurMargeVisible(), 0);

    QList<QPoint> menus;
    QObject::connect(zone.data(), &ZoneCorrection::SignalAfficheMenuContextMarge, zone.data(),
                     [&menus](ZoneCorrection *, QPoint p) { menus << p; });
    zone->DemandeMenuContextuelMarge(QPoint(12, 34));
    EXPECT_EQ(menus, QList<QPoint>{QPoint(12, 34)});
}
