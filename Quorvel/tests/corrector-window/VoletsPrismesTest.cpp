// The panes of a correction zone on the real prisms of the staged modules and
// a real controller: the pane a click takes, drops on the panes list, the drag
// formats, the neighbour panes, the favourite flags, the pane icons and the
// title label's drag.

#include <memory>
#include <vector>

#include <QApplication>
#include <QDrag>
#include <QListView>
#include <QSignalSpy>
#include <QMimeData>
#include <QStandardItem>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/DArbrePrismeModele.h"
#include "Quorvel/correction-zone/DLabelDraggable.h"
#include "Quorvel/correction-zone/EntreePrisme.h"
#include "Quorvel/correction-zone/VoletsPrismes.h"
#include "Quorvel/correction-zone/DArbrePrismeMimeData.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

QString Id(Filtre const *f) { return EntreePrisme::IdentifiantDe(f); }

class Volets : public soutien_quorvel::EssaiCorrecteurOuvert {
protected:
    void SetUp() override
    {
        EssaiCorrecteurOuvert::SetUp();
        Ouvre({u"Les arbers du jardin sont grands. Il fait cahud aujourd’hui."});
        ASSERT_NE(ctrl, nullptr);
        ctrl->AttacheFenetre(&fenetre);
        racine = EntreePrisme::ConstruisArbre();
        volets = std::make_unique<VoletsPrismes>(*ctrl, arbre, standards, reformulation);
        volets->MetsFenetre(&fenetre);
        volets->RemplisArbre(*racine);
        volets->RemplisVolets(standards, *racine, VoletsPrismes::IdentifiantsVoletsCorrection());
        volets->RemplisVolets(reformulation, *racine, VoletsPrismes::IdentifiantsVoletsReformulation());
        liste.resize(200, 400);
        volets->MetsListeVolets(&liste);
        liste.show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        volets.reset();
        EssaiCorrecteurOuvert::TearDown();
    }

    QStandardItem *ItemArbre(Filtre const *f) const { return arbre.TrouveItemPourPrisme(f); }

    DArbrePrismeModele arbre;
    DArbrePrismeModele standards;
    DArbrePrismeModele reformulation;
    std::unique_ptr<EntreePrisme> racine;
    std::unique_ptr<VoletsPrismes> volets;
    QListView liste;
};

// ---- The clicked pane ----

// Each row of the list the user sees gives its own prism, whatever the rows
// of the prism tree: the rows of the standard panes start at the merged or
// the language prism, where the tree's top rows are first-level prisms.
TEST_F(Volets, ClicSurUnVoletPrendLePrismeDeSaLigneDansLeModeleAffiche)
{
    ASSERT_GE(standards.rowCount(), 3);
    for (int r = 0; r < standards.rowCount(); ++r) {
        SCOPED_TRACE(r);
        QModelIndex const index = standards.index(r, 0);
        EntreePrisme *attendue = DArbrePrismeModele::EntreeDe(index);
        ASSERT_NE(attendue, nullptr);
        QPoint const centre = liste.visualRect(index).center();
        EXPECT_EQ(VoletsPrismes::EntreeSousPoint(liste, centre), attendue);
        ASSERT_TRUE(volets->TraiteClicVolet(liste, centre, Qt::NoModifier));
        EXPECT_EQ(volets->DonnePrismeItemCourant(), attendue->prisme);
        // The current pane is the prism tree's item of that prism.
        EXPECT_EQ(volets->ItemCourant()->model(), &arbre);
    }
    // Below the last row there is no pane.
    EXPECT_FALSE(volets->TraiteClicVolet(liste, QPoint(5, liste.viewport()->height() - 2), Qt::NoModifier));
}

// ---- Drops on the panes list ----

TEST_F(Volets, DepotsEtrangersRefusesDonneesPropresRetrouveesDansLArbreCourant)
{
    Filtre const *typo = Prisme::FiltreCorrTypo();
    Filtre const *style = Prisme::FiltreStyle();
    ASSERT_NE(racine->TrouvePourPrisme(typo), nullptr);

    // Bytes of the prisms' format from elsewhere, shaped like an address.
    QMimeData etrangere;
    EntreePrisme *adresse = racine->TrouvePourPrisme(typo);
    etrangere.setData(DArbrePrismeMimeData::FormatPrismes(),
                      QByteArray(reinterpret_cast<char const *>(&adresse), sizeof adresse));
    DArbrePrismeMimeData inconnue;
    inconnue.MetsElements({});
    DArbrePrismeMimeData propre;
    propre.MetsElements({racine->TrouvePourPrisme(typo), racine->TrouvePourPrisme(style)});

    struct Cas {
        char const *nom;
        QMimeData const *donnees;
        int nb;
    } const cas[] = {
        {"aucune donnee", nullptr, 0},
        {"octets etrangers du format des prismes", &etrangere, 0},
        {"donnees propres sans noeud", &inconnue, 0},
        {"donnees propres de deux noeuds", &propre, 2},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(VoletsPrismes::EntreesDuDepot(c.donnees, racine.get()).size(), c.nb);
    }

    // The tree made again during the drag: the nodes found are the new ones.
    std::unique_ptr<EntreePrisme> nouvelle = EntreePrisme::ConstruisArbre();
    QList<EntreePrisme *> const entrees = VoletsPrismes::EntreesDuDepot(&propre, nouvelle.get());
    ASSERT_EQ(entrees.size(), 2);
    EXPECT_EQ(entrees[0], nouvelle->TrouvePourPrisme(typo));
    EXPECT_EQ(entrees[1], nouvelle->TrouvePourPrisme(style));

    // A node missing from the current tree refuses the whole drop.
    std::unique_ptr<EntreePrisme> partielle = EntreePrisme::ConstruisArbre(Prisme::FiltreStyle());
    EXPECT_TRUE(VoletsPrismes::EntreesDuDepot(&propre, partielle.get()).isEmpty());
}

TEST_F(Volets, LeFormatDesPrismesUneSeuleFoisEtLeGlisserNommeLesNoeuds)
{
    // A second helper over the same models, as a rebuild of the zone would.
    VoletsPrismes encore(*ctrl, arbre, standards, reformulation);
    arbre.AjouteTypeMime(DArbrePrismeMimeData::FormatPrismes().toUpper());
    EXPECT_EQ(arbre.mimeTypes().count(DArbrePrismeMimeData::FormatPrismes()), 1);
    EXPECT_EQ(arbre.mimeTypes().size(), 1);
    EXPECT_EQ(arbre.supportedDragActions(), Qt::MoveAction);

    QModelIndex const typo = ItemArbre(Prisme::FiltreCorrTypo())->index();
    std::unique_ptr<QMimeData> donnees(arbre.mimeData({typo}));
    auto const *propres = qobject_cast<DArbrePrismeMimeData *>(donnees.get());
    ASSERT_NE(propres, nullptr);
    EXPECT_EQ(propres->DonneIdentifiants(), QStringList{Id(Prisme::FiltreCorrTypo())});
    EXPECT_EQ(propres->formats().count(DArbrePrismeMimeData::FormatPrismes()), 1);
}

// ---- Neighbour panes ----

TEST_F(Volets, VoisinsDansUneFamilleSeulement)
{
    // Forward from the language prism: never a rephrasing pane, and the walk
    // ends at the last pane of the correction family.
    QStandardItem *item = ItemArbre(Prisme::FiltreCorrLing());
    ASSERT_NE(item, nullptr);
    QStandardItem *dernier = item;
    int pas = 0;
    for (QStandardItem *suivant = volets->DonneVoletVoisin(item, true); suivant != nullptr && pas < 500;
         suivant = volets->DonneVoletVoisin(suivant, true), ++pas) {
        EntreePrisme const *e = DArbrePrismeModele::EntreeDe(suivant->index());
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(PrismeEstOuDescendDe(e->prisme, Prisme::FiltreReformulation())) << Id(e->prisme).toStdString();
        dernier = suivant;
    }
    EXPECT_GT(pas, 0);
    volets->MetsItemCourant(dernier);
    EXPECT_FALSE(volets->AVoletVoisin(true));
    // Down on the last pane changes nothing.
    fenetre.ViderJournal();
    volets->SelectionneVoletVoisin(true);
    EXPECT_EQ(volets->ItemCourant(), dernier);

    // From a rephrasing pane, the neighbours stay rephrasing panes.
    QStandardItem *retoucher = ItemArbre(Prisme::FiltreReformulationRetoucher());
    ASSERT_NE(retoucher, nullptr);
    for (bool sens : {true, false})
        if (QStandardItem *v = volets->DonneVoletVoisin(retoucher, sens)) {
            EntreePrisme const *e = DArbrePrismeModele::EntreeDe(v->index());
            EXPECT_TRUE(PrismeEstOuDescendDe(e->prisme, Prisme::FiltreReformulation()));
        }
}

TEST_F(Volets, BasSurLeVoletStyleChoisitLeSousPrismeDeStyle)
{
    // The pane before the style pane.
    QStandardItem *style = ItemArbre(Prisme::FiltreStyle());
    ASSERT_NE(style, nullptr);
    QStandardItem *avant = volets->DonneVoletVoisin(style, false);
    ASSERT_NE(avant, nullptr);
    ASSERT_EQ(volets->DonneVoletVoisin(avant, true), style);
    volets->MetsItemCourant(avant);
    fenetre.ViderJournal();
    volets->SelectionneVoletVoisin(true);
    Filtre const *sousPrisme = ctrl->DonneSousPrismeStyle();
    ASSERT_NE(sousPrisme, nullptr);
    EXPECT_NE(sousPrisme, Prisme::FiltreStyle());
    EXPECT_TRUE(fenetre.Journal().contains(
        QStringLiteral("SelectionnePrisme %1").arg(QString(UniChaine(sousPrisme->ChaineBrute())))))
        << fenetre.Journal().join(QLatin1Char('\n')).toStdString();
    // The window selects it: the pane does not move by itself.
    EXPECT_EQ(volets->ItemCourant(), avant);
}

// ---- Favourite flags ----

TEST_F(Volets, DrapeauxFavorisEtModeReformulation)
{
    // Correction mode: a prism the bar lacks can be added; a favourite can be
    // removed only when its prism allows it.
    Filtre const *revision = Prisme::FiltreRevision();
    EntreePrisme const *eRevision = racine->TrouvePourPrisme(revision);
    ASSERT_NE(eRevision, nullptr);
    volets->ActualiseFavoris(eRevision);
    EXPECT_EQ(volets->PeutAjouterFavori(), !ctrl->EstPrismeFavori(revision));
    EntreePrisme const *eLangue = racine->TrouvePourPrisme(Prisme::FiltreCorrLing());
    volets->ActualiseFavoris(eLangue);
    if (ctrl->EstPrismeFavori(Prisme::FiltreCorrLing())) {
        EXPECT_TRUE(volets->PeutRetirerFavori());
        EXPECT_FALSE(volets->PeutAjouterFavori());
    }
    volets->ActualiseFavoris(nullptr);
    EXPECT_FALSE(volets->PeutAjouterFavori());
    EXPECT_FALSE(volets->PeutRetirerFavori());

    // Rephrasing mode: both flags false, the list shows the rephrasing panes.
    volets->MetsItemCourant(ItemArbre(Prisme::FiltreCorrLing()));
    volets->EntreEnModeReformulation(1);
    ASSERT_TRUE(volets->EstModeReformulation());
    EXPECT_EQ(liste.model(), &reformulation);
    EXPECT_TRUE(PrismeEstOuDescendDe(ctrl->prismeCourant, Prisme::FiltreReformulation()));
    volets->ActualiseFavoris(eRevision);
    EXPECT_FALSE(volets->PeutAjouterFavori());
    EXPECT_FALSE(volets->PeutRetirerFavori());
    // Entering again changes nothing; leaving shows the standard panes again.
    volets->EntreEnModeReformulation(0);
    volets->QuitteModeReformulation();
    EXPECT_FALSE(volets->EstModeReformulation());
    EXPECT_EQ(liste.model(), &standards);
    EXPECT_FALSE(PrismeEstOuDescendDe(ctrl->prismeCourant, Prisme::FiltreReformulation()));
}

TEST_F(Volets, RangInconnuDeReformulationNeChangeRien)
{
    for (int rang : {-1, 1000}) {
        volets->EntreEnModeReformulation(rang);
        EXPECT_FALSE(volets->EstModeReformulation()) << rang;
    }
    // An unknown favourite identifier leaves everything as it was.
    fenetre.ViderJournal();
    volets->ChoisisPrismeParFavori(QStringLiteral("Aucun_Prisme"), true, true);
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("SelectionnePrisme")));
}

// ---- Pane items ----

TEST_F(Volets, IconesEtDonneesDesItems)
{
    QString const langue = QStringLiteral(":/Images/iconeCorrecteurLangue_petit.svg");
    struct Cas {
        Filtre const *prisme;
        QString icone;
        bool sansListe;
    } const cas[] = {
        {Prisme::FiltreCorrLing(), langue, false},
        {Prisme::FiltreCorrLangueEtTypographie(), langue, false},
        {Prisme::FiltreCorrTypo(), QStringLiteral(":/Images/iconeCorrecteurTypo_petit.svg"), false},
        {Prisme::FiltreStyle(), QStringLiteral(":/Images/iconeCorrecteurStyle_petit.svg"), false},
        {Prisme::FiltreStyleRepetitions(), QStringLiteral(":/Images/iconeCorrecteurStyle_petit.svg"), false},
        {Prisme::FiltrePragmatique(), QStringLiteral(":/Images/iconeCorrecteurRevision_petit.svg"), false},
        {Prisme::FiltreMots(), QStringLiteral(":/Images/iconeCorrecteurStatistiques_petit.svg"), false},
        {Prisme::FiltreRechercheLibre(), QStringLiteral(":/Images/loupeInspection.svg"), false},
        {Prisme::FiltreCorrection(), QString(), false},
        {Prisme::FiltreVigimel(), QString(), false},
        {Prisme::FiltreReformulationRetoucher(), QString(), false},
        {Prisme::FiltreLingErreurs(), QString(), true},
        {nullptr, QString(), true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(Id(c.prisme).toStdString());
        QStringList const icones = DArbrePrismeModele::IconesVolet(c.prisme);
        if (c.sansListe) {
            EXPECT_TRUE(icones.isEmpty());
            continue;
        }
        ASSERT_EQ(icones.size(), 2);
        EXPECT_EQ(icones[0], c.icone);
        EXPECT_TRUE(icones[1].isEmpty());
    }

    EntreePrisme *e = racine->TrouvePourPrisme(Prisme::FiltreCorrTypo());
    std::unique_ptr<QStandardItem> item(DArbrePrismeModele::CreeItemVolet(e, ctrl->contextePerso));
    EXPECT_EQ(item->data(DArbrePrismeModele::kRoleEntree).value<EntreePrisme *>(), e);
    EXPECT_FALSE(item->isEditable());
    EXPECT_TRUE(item->isDragEnabled());
    EXPECT_TRUE(item->isSelectable());
    // First-level prisms of the tree can be neither chosen nor selected.
    QStandardItem *correction = ItemArbre(Prisme::FiltreCorrection());
    ASSERT_NE(correction, nullptr);
    EXPECT_FALSE(correction->isSelectable());
    EXPECT_FALSE(correction->isEnabled());
    // Every node knows its item's row in the tree.
    EXPECT_EQ(QPersistentModelIndex(correction->index()), racine->TrouvePourPrisme(Prisme::FiltreCorrection())->index);
}

TEST_F(Volets, QuestionsDeLaFenetreSurLesPrismes)
{
    EXPECT_FALSE(VoletsPrismes::EstPrismeDeMenu(nullptr));
    EXPECT_FALSE(VoletsPrismes::EstPrismeDeMenu(Prisme::FiltreRechercheLibre()));
    EXPECT_TRUE(VoletsPrismes::EstPrismeDeMenu(Prisme::FiltreStyleRepetitions()));
    // Of the merged prism and the separate ones, the menu and the panes offer
    // one side only.
    bool const fusion = VoletsPrismes::EstPrismeDeMenu(Prisme::FiltreCorrLangueEtTypographie());
    EXPECT_NE(VoletsPrismes::EstPrismeDeMenu(Prisme::FiltreCorrLing()), fusion);
    EXPECT_NE(VoletsPrismes::EstPrismeDeMenu(Prisme::FiltreCorrTypo()), fusion);
    EXPECT_EQ(volets->PrismeEstPropose(Prisme::FiltreCorrLangueEtTypographie()), fusion);
    EXPECT_NE(volets->PrismeEstPropose(Prisme::FiltreCorrLing()), fusion);
    EXPECT_FALSE(volets->PrismeEstPropose(nullptr));

    struct Cas {
        Filtre const *prisme;
        bool attendu;
    } const cas[] = {
        {Prisme::FiltreStatistiques(), true}, {Prisme::FiltreMots(), true},
        {Prisme::FiltreInspection(), true},   {Prisme::FiltreRechercheLibre(), true},
        {Prisme::FiltreStyle(), false},       {nullptr, false},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(VoletsPrismes::EstPrismeStatistiqueOuInspection(c.prisme), c.attendu) << Id(c.prisme).toStdString();
    // Until the prism panels install their factory, no prism has a panel.
    EXPECT_EQ(volets->DonnePanneauPrisme(Prisme::FiltreMots()), nullptr);
}

// ---- Choosing a pane ----

TEST_F(Volets, ChoisirUnVoletLeRendCourantChezLeControleur)
{
    QSignalSpy selection(volets.get(), &VoletsPrismes::SignalPrismeSelectionnay);
    QSignalSpy nouveau(volets.get(), &VoletsPrismes::SignalSelectionNouveauPrisme);
    QStandardItem *typo = ItemArbre(Prisme::FiltreCorrTypo());
    ASSERT_NE(typo, nullptr);
    volets->PriseArbreSelectionAChange(typo->index());
    EXPECT_EQ(ctrl->prismeCourant, Prisme::FiltreCorrTypo());
    EXPECT_EQ(volets->DonneItemVoletCourant(), typo);
    EXPECT_EQ(nouveau.count(), 1);
    ASSERT_EQ(selection.count(), 1);
    EXPECT_EQ(selection.at(0).at(0).toString(), Id(Prisme::FiltreCorrTypo()));
    // An index of another model is not the prism tree's.
    volets->PriseArbreSelectionAChange(standards.index(0, 0));
    EXPECT_EQ(nouveau.count(), 1);
    // No prism: nothing.
    EXPECT_FALSE(volets->ActivePrisme(nullptr, false, false, false, false).faite);
}

// ---- The title label ----

std::vector<QByteArray> glisses;

Qt::DropAction EnregistreGlisser(QDrag &drag)
{
    glisses.push_back(drag.mimeData()->data(DLabelDraggable::FormatIdentifiant()));
    return Qt::CopyAction;
}

TEST(TitreDraggable, UnGlisserCourtNeDemarrePasUnLongPorteLIdentifiant)
{
    glisses.clear();
    DLabelDraggable::MetsExecuteurGlisser(&EnregistreGlisser);
    DLabelDraggable titre;
    titre.setText(QStringLiteral("Typographie"));
    titre.MetsIdentifiant(UniChaine(u"Correction_Typographie"));
    titre.resize(200, 30);
    titre.show();
    int const distance = QApplication::startDragDistance();

    QTest::mousePress(&titre, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(titre.DonnePositionPression(), QPoint(10, 10));
    QMouseEvent court(QEvent::MouseMove, QPointF(10 + distance, 10), titre.mapToGlobal(QPointF(10 + distance, 10)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&titre, &court);
    EXPECT_TRUE(glisses.empty());
    QTest::mouseRelease(&titre, Qt::LeftButton, Qt::NoModifier, QPoint(10 + distance, 10));
    EXPECT_TRUE(titre.DonnePositionPression().isNull());
    // Without a press, a move starts nothing.
    QApplication::sendEvent(&titre, &court);
    EXPECT_TRUE(glisses.empty());

    QTest::mousePress(&titre, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QMouseEvent long_(QEvent::MouseMove, QPointF(10 + distance, 11), titre.mapToGlobal(QPointF(10 + distance, 11)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&titre, &long_);
    ASSERT_EQ(glisses.size(), 1u);
    EXPECT_EQ(QString::fromUtf8(glisses[0]), QStringLiteral("Correction_Typographie"));
    EXPECT_TRUE(titre.DonnePositionPression().isNull());
    DLabelDraggable::MetsExecuteurGlisser(nullptr);
}

} // namespace
