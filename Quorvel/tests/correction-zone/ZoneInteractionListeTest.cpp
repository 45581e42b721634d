// The mouse on the detections list of a zone around a real controller: the
// delayed click that narrows a selection, double clicks, Alt-click on a
// section title, the options button, the context menu, hovering, and the
// window's expand and select-all commands.

#include <QApplication>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QHoverEvent>
#include <QMenu>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/correction-zone/ListeDetectDeleguay.h"
#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/prisms/Prisme.h"

using essais_zone::AttendsQue;
using essais_zone::TexteFautif;

namespace {

class ZoneInteractionListeEssai : public essais_zone::ZoneReelleEssai {
protected:
    void Prepare(std::u16string const &texte = TexteFautif())
    {
        CreeZone();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        ASSERT_TRUE(Attache(texte));
        liste = zone->DonneVueDetections();
        lignes = Detections();
    }

    // The list of another prism, shown once the text is displayed in it.
    void ChoisisPrisme(Filtre const *prisme)
    {
        ASSERT_NE(prisme, nullptr);
        zone->SelectionnePrisme(prisme);
        ASSERT_TRUE(AttendsQue([&] { return zone->DonneCtrlCorrecteur()->prismeCourant == prisme; }));
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur()));
        zone->ActualiseListeDetections();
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

    // The key under which the zone keeps a section's open state.
    QString CleSection(QModelIndex const &titre) const
    {
        ElementLDD const *e = zone->DonneModeleDetections()->DonneElement(titre);
        Filtre const *prisme = e != nullptr ? e->DonneFiltre() : nullptr;
        if (prisme == nullptr)
            return {};
        auto const id = prisme->DonneIdUnique();
        std::u16string_view const vue = id.Prete();
        return QString::fromUtf16(vue.data(), static_cast<qsizetype>(vue.size()));
    }

    DTreeViewRapide *liste = nullptr;
    std::vector<QModelIndex> lignes;
};

// Repeated words and adverbs: the repetitions prism shows them in two
// sections, each with its check box.
std::u16string const kTexteRepetitions =
    u"Le chat mange. Le chat dort. Le chat joue. Le chat court. Le chien mange vraiment rapidement et "
    u"tranquillement. Il fait cahud.";

// A long sentence: the readability prism shows it in a section whose title
// has sort options.
std::u16string const kTexteLisibilite =
    u"Le chat mange. Le chien mange vraiment rapidement et tranquillement dans le grand jardin de la maison de "
    u"campagne que nous avions achetée avec nos amis les plus fidèles au début de l’été dernier, quand il faisait "
    u"encore très chaud et que les arbres étaient en fleurs.";

// A results-loading row, as rephrasing shows below its results: still
// loading, or waiting for a click to load more.
class LigneChargement : public ElementLDD {
public:
    explicit LigneChargement(bool charge) : enChargement(charge) {}
    int DonneNbTextes() const override { return 1; }
    UniChaineFormatee DonneTexteAffiche(int) const override
    {
        return UniChaineFormatee(UniChaine(QStringLiteral("Plus de résultats")), UniChaineFormatee::kCouleurAucune,
                                 UniChaineFormatee::kStyleAucun, UniChaineFormatee::kTailleNormale);
    }
    int DonneTypeLigne() const override { return kLigneTroncage; }
    bool EstChargementDeResultats() const override { return true; }
    bool EstEnChargement() const override { return enChargement; }
    bool enChargement;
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

// Alt-click on a section title opens or closes every recorded section at
// once, after the clicked title's state before the click, wherever on the
// title the click lands; a section never recorded keeps its state.
TEST_F(ZoneInteractionListeEssai, AltClicSurUnTitreDeSection)
{
    Prepare(kTexteRepetitions);
    ChoisisPrisme(Prisme::FiltreStyleRepetitions());
    std::vector<QModelIndex> const titres = TitresDeSection();
    ASSERT_GE(titres.size(), 2u) << "the text gives two sections";
    auto *delegue = static_cast<ListeDetectDeleguay *>(liste->itemDelegate());
    QPersistentModelIndex const titre = titres[0];
    QPersistentModelIndex const autre = titres[1];
    // The user opened the first section once: its state is recorded. The
    // second was never opened nor closed by the user.
    liste->collapse(titre);
    liste->expand(titre);
    bool const etatAutre = liste->isExpanded(autre);
    ASSERT_TRUE(zone->DonneOuverturesSections().value(CleSection(autre)).isValid() == false)
        << "the second section's state is not recorded";
    ASSERT_TRUE(zone->DonneOuverturesSections().value(CleSection(titre)).isValid());
    struct Cas {
        char const *nom;
        bool surLeTitre;   // on the title's text, else on the row's right part
        bool attendu;
    };
    for (Cas const &c : {Cas{"on the title's text, open", true, false}, Cas{"on the title's text, closed", true, true},
                         Cas{"on the row, open", false, false}, Cas{"on the row, closed", false, true}}) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(titre.isValid());
        QRectF const texte = delegue->DonneRectTitreSection(titre);
        ASSERT_FALSE(texte.isEmpty()) << "the section title shows its check box and its title's area";
        QPoint const p = c.surLeTitre ? texte.center().toPoint()
                                                          : QPoint(liste->visualRect(titre).center().x(),
                                                                   liste->visualRect(titre).center().y());
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::AltModifier, p);
        EXPECT_EQ(liste->isExpanded(titre), c.attendu);
        EXPECT_EQ(liste->isExpanded(autre), etatAutre) << "a section never recorded keeps its state";
    }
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

// The options button of a section title opens the sort menu of its prism;
// clicked again, it closes the menu and the row's mark of an open menu goes
// back to false, instead of the menu opening anew. The list is narrow enough
// for the title to fill its row: the button must still stay clear of the
// section's check box.
TEST_F(ZoneInteractionListeEssai, BoutonOptionsCliqueDeuxFois)
{
    Prepare(kTexteLisibilite);
    ChoisisPrisme(Prisme::FiltreStyleLisibilite());
    auto *delegue = static_cast<ListeDetectDeleguay *>(liste->itemDelegate());
    QPersistentModelIndex avecBouton;
    for (int r = 0; r < liste->model()->rowCount() && !avecBouton.isValid(); ++r) {
        QModelIndex const i = liste->model()->index(r, 0);
        if (!delegue->DonneRectBoutonTri(i).isEmpty())
            avecBouton = i;
    }
    ASSERT_TRUE(avecBouton.isValid()) << "the long sentences' section has sort options";
    QMenu *menu = zone->DonneBoutonTri()->menu();
    ASSERT_NE(menu, nullptr);
    auto const marque = [&] { return avecBouton.data(ListeCorrModele::RoleBoutonsVisibles).toBool(); };
    // The delegate gives the button within its row, where the row's last
    // painting placed it: the pointer over the row shows the button.
    auto const bouton = [&] {
        QPointF const centre = liste->visualRect(avecBouton).center();
        QHoverEvent survol(QEvent::HoverMove, centre, liste->viewport()->mapToGlobal(centre), QPointF(-1, -1));
        QApplication::sendEvent(liste->viewport(), &survol);
        liste->viewport()->repaint();
        QTest::qWait(20);
        return delegue->DonneRectBoutonTri(avecBouton).center().toPoint() + liste->visualRect(avecBouton).topLeft();
    };
    ASSERT_GT(liste->visualRect(avecBouton).top(), 0) << "a row below the first: the button is placed in its row";

    struct Cas {
        char const *nom;
        bool ouvert;
    };
    for (Cas const &c : {Cas{"first click opens", true}, Cas{"second click closes", false},
                         Cas{"third click opens again", true}}) {
        SCOPED_TRACE(c.nom);
        QPoint const ici = bouton();
        // Through the window, as the user's click comes: while the menu is
        // open, the press goes to the menu first.
        QWidget *haut = liste->window();
        QTest::mouseClick(haut->windowHandle(), Qt::LeftButton, {}, liste->viewport()->mapTo(haut, ici));
        EXPECT_TRUE(AttendsQue([&] { return menu->isVisible() == c.ouvert; }, 1000));
        QTest::qWait(50);
        EXPECT_EQ(menu->isVisible(), c.ouvert);
        EXPECT_EQ(marque(), c.ouvert);
    }
    EXPECT_FALSE(menu->actions().isEmpty()) << "the menu offers the prism's sorts";
    // Closed otherwise (Escape), the menu puts the mark back too.
    menu->close();
    EXPECT_TRUE(AttendsQue([&] { return !menu->isVisible(); }, 1000));
    EXPECT_FALSE(marque());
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

// In the rephrasing prism, or a prism under it, a context menu on the list
// with no row selected shows nothing; with a row selected it is the
// selection's menu.
TEST_F(ZoneInteractionListeEssai, MenuContextuelDeLaReformulationSansSelection)
{
    Prepare();
    ASSERT_FALSE(lignes.empty());
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    QList<int> types;
    QObject::connect(zone.data(), &ZoneCorrection::SignalAfficheMenuContextuel, zone.data(),
                     [&types](ZoneCorrection *, int type, eCommandesCorrecteur, eCommandesCorrecteur, QPoint) {
                         types << type;
                     });
    Filtre const *const avant = ctrl->prismeCourant;
    struct Cas {
        char const *nom;
        Filtre const *prisme;
        bool selection;
        QList<int> attendu;
    };
    Cas const cas[] = {
        {"rephrasing, nothing selected", Prisme::FiltreReformulation(), false, {}},
        {"under rephrasing, nothing selected", Prisme::FiltreReformulationReecrire(), false, {}},
        {"rephrasing, a row selected", Prisme::FiltreReformulation(), true, {kMenuCListeAvecSelection}},
        {"the prism before, nothing selected", avant, false, {kMenuCListeSansSelection}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_NE(c.prisme, nullptr);
        types.clear();
        ctrl->prismeCourant = c.prisme;
        if (c.selection)
            SelectionneEnsemble({lignes.front()});
        else
            liste->selectionModel()->clearSelection();
        // Below the last row: an empty area of the list.
        QPoint const vide(5, liste->viewport()->height() - 3);
        ASSERT_FALSE(c.selection ? false : liste->indexAt(vide).isValid());
        QContextMenuEvent menu(QContextMenuEvent::Mouse, vide, liste->viewport()->mapToGlobal(vide));
        QApplication::sendEvent(liste->viewport(), &menu);
        EXPECT_TRUE(menu.isAccepted());
        EXPECT_EQ(types, c.attendu);
    }
    ctrl->prismeCourant = avant;
}

// The pointer over a results-loading row: a pointing hand once the row waits
// for a click, the default cursor while it is still loading, and after a
// click on it likewise.
TEST_F(ZoneInteractionListeEssai, CurseurSurUneLigneDeChargement)
{
    Prepare();
    ListeCorrModele *modele = zone->DonneModeleDetections();
    ElementLDDParent racine;
    LigneChargement libre(false);
    LigneChargement occupee(true);
    racine.AjouteEnfant(&libre);
    racine.AjouteEnfant(&occupee);
    modele->MetsRacine(nullptr);
    modele->MetsRacine(&racine);
    QModelIndex const iLibre = modele->DonneIndexElement(&libre);
    QModelIndex const iOccupee = modele->DonneIndexElement(&occupee);
    ASSERT_TRUE(iLibre.isValid());
    ASSERT_TRUE(iOccupee.isValid());
    QWidget *viewport = liste->viewport();

    struct Cas {
        char const *nom;
        QModelIndex index;
        Qt::CursorShape attendu;
    };
    // Each row entered after one that gave the other cursor.
    Cas const survols[] = {
        {"waiting for a click", iLibre, Qt::PointingHandCursor},
        {"still loading", iOccupee, Qt::ArrowCursor},
        {"waiting again", iLibre, Qt::PointingHandCursor},
        {"no row", QModelIndex(), Qt::ArrowCursor},
    };
    for (Cas const &c : survols) {
        SCOPED_TRACE(c.nom);
        zone->PriseItemEntered(c.index);
        EXPECT_EQ(viewport->cursor().shape(), c.attendu);
    }
    Cas const clics[] = {
        {"click, waiting for a click", iLibre, Qt::PointingHandCursor},
        {"click, still loading", iOccupee, Qt::ArrowCursor},
    };
    for (Cas const &c : clics) {
        SCOPED_TRACE(c.nom);
        viewport->setCursor(Qt::ArrowCursor);
        emit liste->clicked(c.index);
        EXPECT_EQ(viewport->cursor().shape(), c.attendu);
    }
    modele->MetsRacine(nullptr);
    modele->MetsRacine(zone->DonneCtrlCorrecteur()->noeudCourant);
}
