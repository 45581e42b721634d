// The favourites bar and its buttons: the drop rules as tables, then drags and
// drops handed to the real widgets over a prisms tree of the engine's prisms,
// the buttons' clicks and drags, their chevron stand-ins, and the prism drag
// data. The two drop mends are rows of their own.

#include <memory>
#include <vector>

#include <QApplication>
#include <QDragEnterEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "Quorvel/corrector-window/BarreFavoris.h"
#include "Quorvel/correction-zone/DArbrePrismeMimeData.h"
#include "Quorvel/corrector-window/DBoutonFavorisChevronnable.h"
#include "Quorvel/shell-windows/DToolButton.h"
#include "Quorvel/tests/corrector-window/HoteZonePrismes.h"
#include "libguikit/composites/DBoutonSansFleche.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using essais_fenetre::HoteZonePrismes;
using Entree = BarreFavoris::EntreeInstantane;

// Three buttons 50 wide with gaps of 10: [0,50) [60,110) [120,170).
std::vector<Entree> TroisBoutons(int deplace = -1)
{
    // Each entry holds an identifier, whether it is the dragged button, and its rectangle. With
    // the default of -1 no button is marked as dragged.
    std::vector<Entree> e;
    for (int i = 0; i < 3; ++i)
        e.push_back({QStringLiteral("b%1").arg(i), i == deplace, QRectF(i * 60, 0, 50, 20)});
    return e;
}

TEST(BarreFavorisRegles, IndexInsertion)
{
    // instantane is the geometry taken for the drag, while nbItems is the number of items in the
    // bar. The last two rows let them differ on purpose.
    struct Cas {
        char const *nom;
        std::vector<Entree> instantane;
        int nbItems;
        QPointF point;
        int attendu;
    };
    // The index is the number of buttons whose middle lies at or left of the point. The middles
    // are 25, 85 and 145: x = 70 passes only 25 and gives 1, and x = 85 falls exactly on the
    // second and gives 2. Past the last button the answer is nbItems, so it is 5 or 1 in the last
    // two rows and not 3.
    std::vector<Cas> const cas = {
        {"moitié gauche du premier", TroisBoutons(), 3, {10, 5}, 0},
        {"moitié droite du premier", TroisBoutons(), 3, {30, 5}, 1},
        {"moitié gauche du deuxième", TroisBoutons(), 3, {70, 5}, 1},
        {"milieu exact du deuxième", TroisBoutons(), 3, {85, 5}, 2},
        {"dans l'écart entre deux", TroisBoutons(), 3, {55, 5}, 1},
        {"au-delà du dernier", TroisBoutons(), 3, {400, 5}, 3},
        {"à gauche de tout", TroisBoutons(), 3, {-5, 5}, 0},
        {"barre vide", {}, 0, {10, 5}, 0},
        {"plus d'items que d'entrées", TroisBoutons(), 5, {400, 5}, 5},
        {"moins d'items que d'entrées", TroisBoutons(), 1, {400, 5}, 1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(BarreFavoris::CalculeIndexInsertion(c.instantane, c.nbItems, c.point), c.attendu);
    }
}

TEST(BarreFavorisRegles, AbscisseIndicateur)
{
    struct Cas {
        char const *nom;
        std::vector<Entree> instantane;
        QPointF point;
        double attendu;
    };
    // h = 5: half the gap between the first two buttons.
    std::vector<Cas> const cas = {
        {"moitié droite du premier: juste avant le suivant", TroisBoutons(), {40, 5}, 55},
        {"moitié gauche du deuxième: juste avant lui", TroisBoutons(), {65, 5}, 55},
        {"moitié gauche du premier: jamais à gauche de 1", TroisBoutons(), {5, 5}, 1},
        {"sur le bouton glissé, premier: après lui", TroisBoutons(0), {10, 5}, 55},
        {"sur le bouton glissé, deuxième: juste avant le suivant", TroisBoutons(1), {70, 5}, 115},
        {"au-delà du dernier: après lui", TroisBoutons(), {400, 5}, 175},
        {"au-delà du dernier qui est le glissé: avant lui", TroisBoutons(2), {400, 5}, 115},
        {"sans bouton", {}, {10, 5}, 1},
        {"géométries vides", {{QStringLiteral("a"), false, QRectF()}, {QStringLiteral("b"), false, QRectF()}},
         {10, 5},
         1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_DOUBLE_EQ(BarreFavoris::CalculeAbscisseIndicateur(c.instantane, 20, c.point), c.attendu);
    }
    // One button: half the layout's spacing.
    std::vector<Entree> const un{{QStringLiteral("a"), false, QRectF(30, 0, 50, 20)}};
    EXPECT_DOUBLE_EQ(BarreFavoris::CalculeAbscisseIndicateur(un, 20, {10, 5}), 20);
}

TEST(BarreFavorisRegles, PuceSelonPrisme)
{
    struct Cas {
        char const *nom;
        Filtre const *prisme;
        int attendu;
    };
    // The answer is the bullet's index. Language alone and language with typography share 0, and 2
    // is the default, returned for style and statistics and also when there is no prism.
    std::vector<Cas> const cas = {
        {"langue", Prisme::FiltreCorrLing(), 0},
        {"langue et typographie", Prisme::FiltreCorrLangueEtTypographie(), 0},
        {"typographie", Prisme::FiltreCorrTypo(), 1},
        {"style", Prisme::FiltreStyle(), 2},
        {"courriel", Prisme::FiltreVigimel(), 3},
        {"statistiques", Prisme::FiltreStatistiques(), 2},
        {"aucun", nullptr, 2},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(BarreFavoris::IndexPuce(c.prisme), c.attendu);
    }
    // Only the reformulation prisms without detection have bullet 4. The others in the list are
    // passed over, since their bullet is not fixed by this rule.
    for (Filtre const *f : CtrlCorrecteur::DonnePrismesReformulation())
        if (f->EstFiltreReformulationSansDetection()) {
            EXPECT_EQ(BarreFavoris::IndexPuce(f), 4);
        }
}

// ---- The drag data ----

TEST(DonneesGlisserPrismes, Formats)
{
    DArbrePrismeMimeData d;
    EXPECT_TRUE(d.hasFormat(QStringLiteral("APPLICATION/X-DARBREITEM")));
    EXPECT_FALSE(d.hasFormat(DArbrePrismeMimeData::FormatPrismes()));
    // The tree adds its prism format to the general one that is present from construction. The bar
    // tells a dragged prism from other tree data by this added format.
    d.AjouteFormat(DArbrePrismeMimeData::FormatPrismes());
    // The same format in another case must not be added a second time: the list below still has
    // two entries, with the added one ahead of the general one.
    d.AjouteFormat(QStringLiteral("Application/X-DArbreItemPrismes"));
    EXPECT_EQ(d.formats(), (QStringList{DArbrePrismeMimeData::FormatPrismes(), QStringLiteral("application/x-DArbreItem")}));
    EXPECT_TRUE(d.hasFormat(QStringLiteral("application/x-darbreitemprismes")));
}

TEST(DonneesGlisserPrismes, NoeudsDesIndexEnOrdre)
{
    auto arbre = EntreePrisme::ConstruisArbre();
    EntreePrisme *langue = arbre->TrouvePourPrisme(Prisme::FiltreCorrLing());
    EntreePrisme *style = arbre->TrouvePourPrisme(Prisme::FiltreStyle());
    ASSERT_NE(langue, nullptr);
    ASSERT_NE(style, nullptr);
    QStandardItemModel modele;
    // The items pass to the model with appendRow, so they are not deleted here.
    auto *a = new QStandardItem(QStringLiteral("style"));
    a->setData(QVariant::fromValue(style), DArbrePrismeMimeData::kRoleEntree);
    auto *b = new QStandardItem(QStringLiteral("langue"));
    b->setData(QVariant::fromValue(langue), DArbrePrismeMimeData::kRoleEntree);
    auto *vide = new QStandardItem(QStringLiteral("sans nœud"));
    auto *autre = new QStandardItem(QStringLiteral("un nombre"));
    // A number under the role meant for a node must be read as no node, just like a missing value.
    // Taking it for a pointer would lead to an invalid address.
    autre->setData(42, DArbrePrismeMimeData::kRoleEntree);
    modele.appendRow({a});
    modele.appendRow({b});
    modele.appendRow({vide});
    modele.appendRow({autre});
    // Cree returns an object that the caller owns; in a real drag Qt would take it over. The list
    // also has an invalid index and the same format twice.
    std::unique_ptr<DArbrePrismeMimeData> d(DArbrePrismeMimeData::Cree(
        {modele.index(0, 0), modele.index(1, 0), modele.index(2, 0), modele.index(3, 0), QModelIndex()},
        {DArbrePrismeMimeData::FormatPrismes(), QStringLiteral("x/autre"), DArbrePrismeMimeData::FormatPrismes()}));
    // The identifiers follow the order of the indexes, not that of the tree: style comes before
    // language. Each index without a node leaves an empty string, so positions still match the
    // list of indexes.
    EXPECT_EQ(d->DonneIdentifiants(),
              (QStringList{style->DonneIdentifiant(), langue->DonneIdentifiant(), QString(), QString(), QString()}));
    EXPECT_EQ(d->formats().count(DArbrePrismeMimeData::FormatPrismes()), 1);
    EXPECT_TRUE(d->hasFormat(QStringLiteral("x/autre")));
}

TEST(ArbrePrismes, RechercheParIdentifiant)
{
    auto arbre = EntreePrisme::ConstruisArbre();
    EXPECT_GT(arbre->DonneNbEnfants(), 0);
    // The lookup goes from a prism to its identifier and back to a node. Checking e->prisme shows
    // that no other prism with the same identifier is found first.
    for (Filtre const *f : {Prisme::FiltreCorrLing(), Prisme::FiltreCorrTypo(), Prisme::FiltreStyle(),
                            Prisme::FiltreStatistiques(), Prisme::FiltreStyleRepetitions()}) {
        EntreePrisme *e = arbre->TrouvePourPrisme(f);
        ASSERT_NE(e, nullptr) << QString(EntreePrisme::IdentifiantDe(f)).toStdString();
        EXPECT_EQ(e->prisme, f);
    }
    // An empty identifier answers null and does not match the root or a nameless node. Drop data
    // without a node gives such identifiers, so the bar depends on this.
    EXPECT_EQ(arbre->TrouveParIdentifiant(QString()), nullptr);
    EXPECT_EQ(arbre->TrouveParIdentifiant(QStringLiteral("Pas un prisme")), nullptr);
    EXPECT_EQ(arbre->TrouvePourPrisme(nullptr), nullptr);
    // The first argument is the prism asked about and the second its supposed ancestor. A prism
    // counts as lying under itself, the relation does not hold in reverse, and a null ancestor
    // answers false.
    EXPECT_TRUE(PrismeEstOuDescendDe(Prisme::FiltreStyleRepetitions(), Prisme::FiltreStyle()));
    EXPECT_TRUE(PrismeEstOuDescendDe(Prisme::FiltreStyle(), Prisme::FiltreStyle()));
    EXPECT_FALSE(PrismeEstOuDescendDe(Prisme::FiltreStyle(), Prisme::FiltreStyleRepetitions()));
    EXPECT_FALSE(PrismeEstOuDescendDe(Prisme::FiltreStyle(), nullptr));
}

// ---- The bar on its widgets ----

// The queued answers post further queued calls: a few turns of the loop.
void Pompe()
{
    // Each turn handles what the turn before has posted. A single turn could leave the last
    // answers waiting and the checks would read an intermediate state.
    for (int i = 0; i < 4; ++i)
        QApplication::processEvents();
}

class BarreFavorisTest : public ::testing::Test {
protected:
    // One test also calls this by hand to start again with three favourites. That works because
    // the lists are replaced and the old bar is destroyed when the new one is assigned; the zone
    // and its tree are kept.
    void SetUp() override
    {
        // A text of both languages: the controller offers the prisms of either.
        ctrl.languesPresentes = 6;
        MetsFavoris({Prisme::FiltreCorrLing(), Prisme::FiltreCorrTypo(), Prisme::FiltreStyle()});
        // The zone gets its controller before the bar gets the zone, so whatever the bar asks of
        // the zone can be answered.
        zone.ctrl = &ctrl;
        barre = std::make_unique<BarreFavoris>();
        barre->setSpacing(20);
        barre->MetsZoneCorrection(&zone);
        Reconstruis();
        // 900 is wide enough to leave free room to the right of the three buttons, which the drops
        // beyond the last one need.
        barre->resize(900, 30);
        barre->show();
        QApplication::processEvents();
    }

    // The controller's lists, by prism and by name, as its preferences give them.
    void MetsFavoris(std::vector<Filtre const *> const &prismes)
    {
        // Both lists must name the same prisms in the same order. The second also carries the name
        // of each prism, so changing only one of them would leave the controller with two
        // different answers.
        ctrl.prismesFavoris = prismes;
        ctrl.favorisCorrection.clear();
        for (Filtre const *f : prismes)
            ctrl.favorisCorrection.push_back({UniChaine(f->DonneIdUnique()), f});
    }
    // The first prisms of the correction without sub-prisms that the
    // controller offers (the others make disabled buttons, which take no click).
    std::vector<Filtre const *> Feuilles(std::size_t n) const
    {
        std::vector<Filtre const *> feuilles;
        // Breadth first from the correction prism: nodes are taken from the front and their
        // children added at the back, so leaves near the top come first. Fewer than n prisms are
        // returned if the tree runs out, which is why a caller checks the size.
        std::vector<EntreePrisme *> aVisiter{zone.TrouveEntreePrisme(Id(Prisme::FiltreCorrection()))};
        while (!aVisiter.empty() && feuilles.size() < n) {
            EntreePrisme *e = aVisiter.front();
            aVisiter.erase(aVisiter.begin());
            // The start node is null if the tree does not hold the correction prism; the result is
            // then empty.
            if (e == nullptr)
                continue;
            if (e->enfants.empty() && ctrl.PrismeEstOffert(e->prisme))
                feuilles.push_back(e->prisme);
            for (auto &enfant : e->enfants)
                aVisiter.push_back(enfant.get());
        }
        return feuilles;
    }

    // The rebuild the corrector window drives.
    void Reconstruis()
    {
        // The calls go in this order: open the update, empty the bar, add the favourites in the
        // controller's order, close the update. Nodes are looked up by identifier each time, so a
        // rebuilt tree gives its new nodes.
        barre->DebuteMiseAJour();
        barre->Vide();
        for (Filtre const *f : ctrl.DonnePrismesFavoris())
            barre->AjouteFavori(zone.TrouveEntreePrisme(EntreePrisme::IdentifiantDe(f)));
        barre->TermineMiseAJour();
        QApplication::processEvents();
    }

    // What the bar shows, in its order. Tests compare it with IdentifiantsFavoris, which is what
    // the controller holds; a change that reaches only one of the two makes them differ.
    QStringList IdentifiantsBoutons() const
    {
        QStringList ids;
        for (DBoutonFavorisChevronnable *b : barre->DonneBoutons())
            ids.append(b->DonneIdentifiant());
        return ids;
    }
    QStringList IdentifiantsFavoris()
    {
        QStringList ids;
        for (Filtre const *f : ctrl.DonnePrismesFavoris())
            ids.append(EntreePrisme::IdentifiantDe(f));
        return ids;
    }
    static QString Id(Filtre const *f) { return EntreePrisme::IdentifiantDe(f); }

    // The fraction is taken across the button's width: for a button at x = 100 and 50 wide, 0.25
    // gives 112.5, in the left half. The rank must be that of an existing button.
    QPointF DansBouton(int rang, double fraction) const
    {
        QRect const r = barre->DonneBoutons().at(rang)->geometry();
        return QPointF(r.x() + r.width() * fraction, r.center().y());
    }

    // Hands a drag of the data over the bar to its events: enter at the first
    // point, drop at the second. Answers whether the enter was accepted.
    bool Glisse(QMimeData *donnees, QPointF entree, std::optional<QPointF> depot)
    {
        // The events are sent straight to the widget, without a real drag, which would need the
        // window system and would block until the drop.
        QDragEnterEvent enter(entree.toPoint(), Qt::CopyAction | Qt::MoveAction, donnees, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(barre.get(), &enter);
        // Read before the later events are sent, because the answer is about the enter alone.
        bool const accepte = enter.isAccepted();
        // The move and the drop are sent even when the enter was refused. DonneesRefusees depends
        // on it: the bar must also ignore a drop that it never accepted.
        if (depot) {
            QDragMoveEvent move(depot->toPoint(), Qt::CopyAction | Qt::MoveAction, donnees, Qt::LeftButton,
                                Qt::NoModifier);
            QApplication::sendEvent(barre.get(), &move);
            QDropEvent drop(*depot, Qt::CopyAction | Qt::MoveAction, donnees, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(barre.get(), &drop);
        }
        QApplication::processEvents();
        return accepte;
    }

    // Builds what the prisms tree would hand over when f is dragged. The node is taken from the
    // zone's current tree; the bar receives identifiers and looks them up again.
    std::unique_ptr<DArbrePrismeMimeData> DonneesArbre(Filtre const *f)
    {
        auto d = std::make_unique<DArbrePrismeMimeData>();
        d->AjouteFormat(DArbrePrismeMimeData::FormatPrismes());
        d->MetsElements({zone.TrouveEntreePrisme(Id(f))});
        return d;
    }

    // The order of these members matters at destruction: the bar goes first, then the zone it
    // uses, then the controller the zone points to.
    CtrlCorrecteur ctrl;
    HoteZonePrismes zone;
    std::unique_ptr<BarreFavoris> barre;
};

TEST_F(BarreFavorisTest, MontreLesFavorisDansLOrdre)
{
    // The rebuild goes through the lookup in the tree, so this also shows that each of the three
    // favourites was found there.
    EXPECT_EQ(IdentifiantsBoutons(), IdentifiantsFavoris());
    EXPECT_EQ(barre->PreteBoutonChevron()->toolTip(), QStringLiteral("Afficher plus d’éléments"));
    EXPECT_TRUE(barre->acceptDrops());
}

TEST_F(BarreFavorisTest, DepotDUnPrismeDeLArbre)
{
    struct Cas {
        char const *nom;
        double rang; // button rank, or beyond the last when 3
        double fraction;
        int indexFavori;
        int indexBouton;
    };
    // The starting list is language, typography, style. Dropping on the left half of the second
    // button puts the new prism at 1, on its right half at 2, and beyond the last at 3, at the
    // end.
    for (Cas const &c : {Cas{"moitié gauche du deuxième", 1, 0.25, 1, 1},
                         Cas{"moitié droite du deuxième", 1, 0.75, 2, 2},
                         Cas{"au-delà du dernier", 3, 0, 3, 3}}) {
        SCOPED_TRACE(c.nom);
        // The row before has made the dropped prism a favourite. Without a fresh start the next
        // row would test a move and not an addition.
        SetUp();
        QPointF const point = c.rang < 3 ? DansBouton(static_cast<int>(c.rang), c.fraction)
                                         : QPointF(barre->DonneBoutons().back()->geometry().right() + 40, 10);
        auto donnees = DonneesArbre(Prisme::FiltreVigimel());
        QDragEnterEvent enter(point.toPoint(), Qt::CopyAction | Qt::MoveAction, donnees.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(barre.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction); // not a favourite yet
        // -1 means that the drag began outside the bar, so no button is being moved and no
        // position has to be corrected for one.
        EXPECT_EQ(barre->DonneIndexDeplace(), -1);
        QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
        // The drop follows the enter without a move in between, and the lists are read without
        // turning the event loop: both must be right as soon as the drop returns.
        QApplication::sendEvent(barre.get(), &drop);
        EXPECT_EQ(IdentifiantsFavoris().indexOf(Id(Prisme::FiltreVigimel())), c.indexFavori);
        EXPECT_EQ(IdentifiantsBoutons().indexOf(Id(Prisme::FiltreVigimel())), c.indexBouton);
        EXPECT_EQ(IdentifiantsBoutons(), IdentifiantsFavoris());
        EXPECT_FALSE(barre->EstEnGlissement());
    }
}

TEST_F(BarreFavorisTest, DeplacementDUnBouton)
{
    auto const donnees = [this](Filtre const *f) {
        auto d = std::make_unique<QMimeData>();
        // A dragged button carries only its identifier, in UTF-8. The bar finds out from it which
        // of its buttons is being moved.
        d->setData(DBoutonFavorisChevronnable::FormatBouton(), Id(f).toUtf8());
        return d;
    };
    // Onto the left half of itself: nothing changes.
    QStringList const avant = IdentifiantsFavoris();
    auto d = donnees(Prisme::FiltreCorrLing());
    EXPECT_TRUE(Glisse(d.get(), DansBouton(0, 0.3), DansBouton(0, 0.2)));
    EXPECT_EQ(IdentifiantsFavoris(), avant);
    EXPECT_EQ(IdentifiantsBoutons(), avant);

    // The first onto the right half of the second: it comes after the second,
    // in the controller and on the bar alike.
    EXPECT_TRUE(Glisse(d.get(), DansBouton(0, 0.5), DansBouton(1, 0.75)));
    EXPECT_EQ(IdentifiantsFavoris(),
              (QStringList{Id(Prisme::FiltreCorrTypo()), Id(Prisme::FiltreCorrLing()), Id(Prisme::FiltreStyle())}));
    EXPECT_EQ(IdentifiantsBoutons(), IdentifiantsFavoris());

    // The last beyond itself: it stays last.
    auto s = donnees(Prisme::FiltreStyle());
    // Beyond the last button the insertion index is 3, counted with the dragged button at 2. Less
    // one for the button itself, it comes back to 2 and the order stays.
    EXPECT_TRUE(Glisse(s.get(), DansBouton(2, 0.5), QPointF(880, 10)));
    EXPECT_EQ(IdentifiantsFavoris().back(), Id(Prisme::FiltreStyle()));
    EXPECT_EQ(IdentifiantsBoutons(), IdentifiantsFavoris());

    // The last to the front.
    EXPECT_TRUE(Glisse(s.get(), DansBouton(2, 0.5), DansBouton(0, 0.1)));
    EXPECT_EQ(IdentifiantsFavoris().front(), Id(Prisme::FiltreStyle()));
    EXPECT_EQ(IdentifiantsBoutons(), IdentifiantsFavoris());
}

TEST_F(BarreFavorisTest, DonneesRefusees)
{
    QStringList const avant = IdentifiantsFavoris();
    struct Cas {
        char const *nom;
        // The data is made only when its row runs, since one of the rows needs a node of the
        // fixture's tree and each drag needs an object of its own.
        std::function<std::unique_ptr<QMimeData>()> donnees;
    };
    std::vector<Cas> const cas = {
        {"aucun des trois formats",
         [] {
             auto d = std::make_unique<QMimeData>();
             // The text is an identifier, but it comes as plain text. The format decides whether
             // the bar takes a drag, not what the content looks like.
             d->setText(QStringLiteral("Correction_Vigimel!"));
             return d;
         }},
        // Mend: the tree's format from another program (raw bytes that once
        // were node addresses) is not this process's drag data.
        {"format de l'arbre venu d'un autre processus",
         [this] {
             auto d = std::make_unique<QMimeData>();
             EntreePrisme *e = zone.TrouveEntreePrisme(Id(Prisme::FiltreVigimel()));
             d->setData(DArbrePrismeMimeData::FormatPrismes(),
                        QByteArray(reinterpret_cast<char const *>(&e), sizeof e));
             // A valid button identifier is added to the same data. The drag must still be
             // refused: the tree's format in a plain QMimeData rules it out, and the bar does not
             // turn to the other format.
             d->setData(DBoutonFavorisChevronnable::FormatBouton(), Id(Prisme::FiltreVigimel()).toUtf8());
             return d;
         }},
        {"identifiant inconnu",
         [] {
             auto d = std::make_unique<QMimeData>();
             // Here the format is one the bar knows, and the refusal comes from the lookup: no
             // prism has this identifier.
             d->setData(QStringLiteral("application/DLabelDraggable_ID"), "Pas_un_prisme");
             return d;
         }},
        {"identifiant en UTF-8 invalide",
         [] {
             auto d = std::make_unique<QMimeData>();
             d->setData(DBoutonFavorisChevronnable::FormatBouton(), QByteArray("\xff\xfe\x00Correction", 13));
             return d;
         }},
        {"données de l'arbre sans nœud", [] { return std::make_unique<DArbrePrismeMimeData>(); }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto d = c.donnees();
        // Glisse reports the refused enter but sends the drop as well, so the unchanged lists
        // below also cover the drop.
        EXPECT_FALSE(Glisse(d.get(), DansBouton(1, 0.25), DansBouton(1, 0.25)));
        EXPECT_FALSE(barre->EstEnGlissement());
        EXPECT_EQ(IdentifiantsFavoris(), avant);
        EXPECT_EQ(IdentifiantsBoutons(), avant);
    }
}

TEST_F(BarreFavorisTest, NoeudDetruitPendantLeGlissement)
{
    // Mend: the drag names the node; the tree is rebuilt before the drop, so
    // the node the drag began with is gone, and the drop finds the new one.
    auto donnees = DonneesArbre(Prisme::FiltreVigimel());
    QPointF const point = DansBouton(1, 0.25);
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(barre.get(), &enter);
    // This destroys the nodes of the first tree between the enter and the drop. A node pointer
    // kept by the bar or by the drag data would now point to freed memory; an identifier still
    // finds the new node.
    zone.ReconstruisArbre();
    QDropEvent drop(point, Qt::CopyAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(barre.get(), &drop);
    EXPECT_EQ(IdentifiantsFavoris().indexOf(Id(Prisme::FiltreVigimel())), 1);

    // A tree without the prism at the drop: the drop is skipped.
    auto autre = DonneesArbre(Prisme::FiltreRevision());
    // Shows that the second drag does name a prism, so that the skipped drop below comes from the
    // empty tree and not from empty data.
    ASSERT_EQ(autre->DonneIdentifiants().size(), 1);
    QDragEnterEvent enter2(point.toPoint(), Qt::CopyAction, autre.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(barre.get(), &enter2);
    QStringList const avant = IdentifiantsFavoris();
    // The new tree has only its root. The enter was handled with the full tree, so the lookup has
    // to be done again at the drop.
    zone.arbre = std::make_unique<EntreePrisme>(Prisme::DonneRacinePrismes());
    QDropEvent drop2(point, Qt::CopyAction, autre.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(barre.get(), &drop2);
    EXPECT_EQ(IdentifiantsFavoris(), avant);
}

TEST_F(BarreFavorisTest, IndicateurDeDepotDessine)
{
    auto donnees = DonneesArbre(Prisme::FiltreVigimel());
    // The right half of the first button puts the mark in the gap before the second.
    QPointF const point = DansBouton(0, 0.75);
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(barre.get(), &enter);
    ASSERT_TRUE(barre->EstEnGlissement());
    QRect const suivant = barre->DonneBoutons().at(1)->geometry();
    QRect const premier = barre->DonneBoutons().at(0)->geometry();
    // The right edge is taken as x plus width. QRect::right() is one less for integer rectangles
    // and would make the gap one pixel too wide.
    double const h = (suivant.x() - (premier.x() + premier.width())) / 2.0;
    EXPECT_DOUBLE_EQ(barre->DonneAbscisseIndicateur(), suivant.x() - h);
    // Drawn: a dark grey column at that abscissa, over the bar's height.
    QImage const image = barre->grab().toImage();
    // The grabbed image is in device pixels while the abscissa is in widget units. On a screen
    // with ratio 2 an abscissa of 55 is column 110.
    int const x = static_cast<int>(barre->DonneAbscisseIndicateur() * image.devicePixelRatio());
    int sombres = 0;
    for (int y = 0; y < image.height(); ++y)
        if (qGray(image.pixel(x, y)) < 180)
            ++sombres;
    // Three quarters of the height is enough, which leaves some room at the ends of the mark while
    // ruling out a stray dark pixel.
    EXPECT_GT(sombres, image.height() * 3 / 4);
    QDragLeaveEvent leave;
    QApplication::sendEvent(barre.get(), &leave);
    // Leaving ends the drag as a drop does. A state left behind would keep the mark drawn and
    // would stop the buttons from starting drags of their own.
    EXPECT_FALSE(barre->EstEnGlissement());
    EXPECT_EQ(barre->DonneAbscisseIndicateur(), 0);
}

TEST_F(BarreFavorisTest, ActualisationDesAutresFenetres)
{
    QSignalSpy espion(barre.get(), &BarreFavoris::SignalActualiserLesAutresFenCorr);
    Reconstruis();
    // A rebuild only shows the controller's list and must stay silent. If it told the other
    // windows, each of them would rebuild in turn and tell the rest.
    EXPECT_EQ(espion.count(), 0);
    EXPECT_TRUE(zone.actualisations.isEmpty());
    // Unlike AjouteFavori, which the rebuild uses to add a button, this call makes a new
    // favourite: it changes the controller's list, tells the zone once and emits the signal.
    barre->AjoutePrismeFavori(zone.TrouveEntreePrisme(Id(Prisme::FiltreVigimel())));
    EXPECT_EQ(espion.count(), 1);
    EXPECT_EQ(zone.actualisations, QList<bool>{true});
    EXPECT_EQ(IdentifiantsFavoris().back(), Id(Prisme::FiltreVigimel()));
    barre->AjoutePrismeFavori(nullptr);
    // A null node changes nothing and sends nothing; the count stays at 1.
    EXPECT_EQ(espion.count(), 1);
}

TEST_F(BarreFavorisTest, RetraitDUnFavori)
{
    // Without context button the first ticked one goes.
    barre->DonneBoutons().at(1)->MetsEtat(true, false);
    EntreePrisme *typo = zone.TrouveEntreePrisme(Id(Prisme::FiltreCorrTypo()));
    // The mark is set by hand because the test filled the controller's list directly. The removal
    // must clear it, so that the tree no longer shows the prism as a favourite.
    typo->favori = true;
    barre->RetireFavoriCourant();
    EXPECT_EQ(IdentifiantsFavoris(), (QStringList{Id(Prisme::FiltreCorrLing()), Id(Prisme::FiltreStyle())}));
    EXPECT_EQ(IdentifiantsBoutons(), IdentifiantsFavoris());
    EXPECT_FALSE(typo->favori);
    // The context button before the ticked one.
    barre->DonneBoutons().at(0)->MetsEtat(true, false);
    // Button 0 is ticked and button 1 is noted as the context button. The second is removed, so a
    // right click acts on the button under the pointer and not on the current one.
    barre->NoteBoutonContextuel(barre->DonneBoutons().at(1));
    barre->RetireFavoriCourant();
    EXPECT_EQ(IdentifiantsFavoris(), QStringList{Id(Prisme::FiltreCorrLing())});
    // The noted button no longer exists after the removal; keeping it would leave a pointer to a
    // deleted widget.
    EXPECT_EQ(barre->DonneBoutonContextuel(), nullptr);
    // Neither: nothing.
    barre->DonneBoutons().at(0)->MetsEtat(false, false);
    // With no context button and none ticked there is nothing to remove, and the last favourite
    // stays.
    barre->RetireFavoriCourant();
    EXPECT_EQ(IdentifiantsFavoris(), QStringList{Id(Prisme::FiltreCorrLing())});
    // A node that has no button.
    barre->RetireFavori(zone.TrouveEntreePrisme(Id(Prisme::FiltreVigimel())));
    barre->RetireFavori(nullptr);
    EXPECT_EQ(IdentifiantsBoutons().size(), 1);
}

TEST_F(BarreFavorisTest, PrismeDisparuPendantQueSonBoutonEstMontre)
{
    // The tree no longer holds the prisms: every lookup answers none.
    zone.arbre = std::make_unique<EntreePrisme>(Prisme::DonneRacinePrismes());
    barre->PriseActualiseActionSelectionnay(Id(Prisme::FiltreCorrTypo()), nullptr, true);
    barre->PriseActualiseActionSelectionnay(Id(Prisme::FiltreCorrTypo()), barre->DonneBoutons().at(0), false);
    barre->PrisePrismeSelectionnay(Id(Prisme::FiltreCorrTypo()), true, true);
    QApplication::processEvents();
    barre->NoteBoutonContextuel(barre->DonneBoutons().at(1));
    // The button is removed all the same: three become two. The removal cannot depend on finding
    // the node.
    barre->RetireFavoriCourant();
    EXPECT_EQ(IdentifiantsBoutons().size(), 2);
    EXPECT_FALSE(barre->EstFavori(nullptr));
}

TEST_F(BarreFavorisTest, BoutonSansRienAMontrer)
{
    // The controller has no text: no prism has anything to show.
    DBoutonFavorisChevronnable *b = barre->DonneBoutons().at(0);
    QIcon const invisible(QStringLiteral(":/Images/puceBarreFavorisInvisible.svg"));
    // Icons cannot be compared directly, so both are drawn at 10 by 10 and their pixels compared.
    EXPECT_EQ(b->DonneBoutonOutil()->icon().pixmap(10, 10).toImage(), invisible.pixmap(10, 10).toImage());
    // Asked for the tree's node with false, the bar gives a null icon, whereas the button itself
    // shows the invisible bullet, a real image without any visible pixel at its centre.
    EXPECT_TRUE(barre->DonneIcone(zone.TrouveEntreePrisme(Id(Prisme::FiltreStyle())), false).isNull());
    // The bullets exist and differ by kind.
    QImage const ling = QIcon(QStringLiteral(":/Images/puceBarreFavorisLing.svg")).pixmap(10, 10).toImage();
    QImage const typo = QIcon(QStringLiteral(":/Images/puceBarreFavorisTypo.svg")).pixmap(10, 10).toImage();
    EXPECT_FALSE(ling.isNull());
    EXPECT_NE(ling, typo);
    // The centre of a visible bullet is nearly opaque and that of the invisible one fully
    // transparent. This also catches an image file that fails to load and gives an empty picture.
    EXPECT_GT(qAlpha(ling.pixel(5, 5)), 200);
    EXPECT_EQ(qAlpha(invisible.pixmap(10, 10).toImage().pixel(5, 5)), 0);
}

TEST_F(BarreFavorisTest, CentFavorisDebordentDansLeChevron)
{
    std::vector<Filtre const *> tous;
    std::vector<EntreePrisme *> aVisiter{zone.arbre.get()};
    // Depth first, from the back of the list, until 100 prisms are found or the tree is finished.
    // The order has no importance here, only the number.
    while (!aVisiter.empty() && tous.size() < 100) {
        EntreePrisme *e = aVisiter.back();
        aVisiter.pop_back();
        // Prisms named alike in both languages' modules make one favourite.
        if (e->prisme != nullptr && e != zone.arbre.get() && zone.TrouveEntreePrisme(e->DonneIdentifiant()) == e)
            tous.push_back(e->prisme);
        for (auto &enfant : e->enfants)
            aVisiter.push_back(enfant.get());
    }
    MetsFavoris(tous);
    Reconstruis();
    EXPECT_EQ(IdentifiantsBoutons().size(), static_cast<int>(tous.size()));
    // 300 cannot hold that many buttons. Those that do not fit are masked and must be reachable
    // from the chevron's menu.
    barre->resize(300, 30);
    QApplication::processEvents();
    EXPECT_TRUE(barre->WidgetsMasques());
    barre->MetAJourMenu();
    QMenu *menu = barre->PreteBoutonChevron()->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_GT(menu->actions().size(), 0);
    int masques = 0;
    for (int i = 0; i < barre->DonneBoutons().size(); ++i)
        if (!barre->WidgetEstVisible(i))
            ++masques;
    // One menu entry per masked button: none is lost and none that is visible is listed again.
    EXPECT_EQ(menu->actions().size(), masques);
}

// ---- The buttons ----

TEST_F(BarreFavorisTest, ClicSurUnBoutonSansSousPrisme)
{
    // Leaves are needed because a button with sub-prisms opens its menu instead of choosing. The
    // check on the size covers a tree that offers fewer than two.
    MetsFavoris(Feuilles(2));
    ASSERT_EQ(ctrl.prismesFavoris.size(), 2u);
    Reconstruis();
    DBoutonFavorisChevronnable *b = barre->DonneBoutons().at(0);
    ASSERT_TRUE(b->EstUneAction());
    QSignalSpy espion(b, &DBoutonFavorisChevronnable::SignalPrismeSelectionnay);
    for (int fois = 0; fois < 2; ++fois) {
        SCOPED_TRACE(fois == 0 ? "non coché" : "déjà coché");
        espion.clear();
        QTest::mouseClick(b->DonneBoutonOutil(), Qt::LeftButton);
        // One mouse click gives two announcements. The first argument is the identifier and the
        // third tells whether the button's click sent it: false for the release, then true.
        ASSERT_EQ(espion.count(), 2);
        EXPECT_EQ(espion.at(0).at(2).toBool(), false); // the release, seen by the filter
        EXPECT_EQ(espion.at(1).at(2).toBool(), true);  // the click
        EXPECT_EQ(espion.at(0).at(0).toString(), b->DonneIdentifiant());
        // Clicking a ticked button leaves it ticked, as the second round shows. The favourites act
        // as a choice of one and not as switches.
        EXPECT_TRUE(b->EstCoche());
    }
    // The zone took the choice, and the other button is unticked.
    EXPECT_TRUE(zone.choix.contains(b->DonneIdentifiant() + QStringLiteral(":1:1")));
    // The other button is unticked by a queued answer from the zone, so the loop has to turn
    // before the ticks are compared.
    QApplication::processEvents();
    EXPECT_EQ(barre->DonneBoutonCoche(), b);
    EXPECT_FALSE(barre->DonneBoutons().at(1)->EstCoche());
}

TEST_F(BarreFavorisTest, BoutonAvecSousPrismes)
{
    MetsFavoris({Prisme::FiltreStyle()});
    EntreePrisme *style = zone.TrouveEntreePrisme(Id(Prisme::FiltreStyle()));
    ASSERT_GT(style->DonneNbEnfants(), 1);
    // The current prism is the first child, while the tick in the menu is given to the last one.
    // The checks below can thus tell the two apart: the menu follows the check states, the button
    // the current prism.
    zone.prismeCourant = style->enfants.front()->prisme;
    // The menu's ticks are the controller's check states of the sub-prisms.
    ctrl.MetsEtatCochePrisme(style->enfants.back()->prisme->DonneId(), true);
    ctrl.MetsEtatCochePrisme(style->enfants.front()->prisme->DonneId(), false);
    // The current prism and the check states are set before this call, because the buttons and
    // their menus are made here.
    Reconstruis();
    DBoutonFavorisChevronnable *b = barre->DonneBoutons().at(0);
    EXPECT_FALSE(b->EstUneAction());
    EXPECT_EQ(b->DonneActionsMenu().size(), style->DonneNbEnfants());
    EXPECT_FALSE(b->DonneActionMenu(style->enfants.front()->DonneIdentifiant())->isChecked());
    EXPECT_TRUE(b->DonneActionMenu(style->enfants.back()->DonneIdentifiant())->isChecked());
    EXPECT_EQ(b->DonneActionMenu(QStringLiteral("inconnu")), nullptr);
    // The current prism lies under it, chosen from elsewhere: it is ticked.
    EXPECT_TRUE(b->EstCoche());
    // A button stands in the chevron's menu either as an action or as a submenu. With sub-prisms
    // the action is null and the submenu exists; for a leaf it is the other way round.
    EXPECT_EQ(b->DonneQAction(), nullptr);
    // The caller owns the submenu. Its entries are the very QAction objects of the button's own
    // menu, so their ticks and their effect are the same in both places.
    std::unique_ptr<QMenu> sousMenu(b->DonneQMenu());
    ASSERT_NE(sousMenu, nullptr);
    EXPECT_EQ(sousMenu->actions(), b->DonneActionsMenu());
    EXPECT_EQ(sousMenu->title(), b->DonneTitre());
    // A sub-prism chosen in the menu goes to the bar with parBouton false.
    QSignalSpy espion(b, &DBoutonFavorisChevronnable::SignalPrismeSelectionnay);
    b->DonneActionsMenu().back()->trigger();
    ASSERT_EQ(espion.count(), 1);
    EXPECT_EQ(espion.at(0).at(0).toString(), style->enfants.back()->DonneIdentifiant());
    EXPECT_FALSE(espion.at(0).at(2).toBool());
}

TEST_F(BarreFavorisTest, MenuDesSousPrismesAuRelachement)
{
    MetsFavoris({Prisme::FiltreStyle()});
    Reconstruis();
    DBoutonFavorisChevronnable *b = barre->DonneBoutons().at(0);
    QToolButton *outil = b->DonneBoutonOutil();
    ASSERT_NE(outil->menu(), nullptr);
    QSignalSpy choix(b, &DBoutonFavorisChevronnable::SignalPrismeSelectionnay);
    // A release on a button with sub-prisms opens its menu (on the next turn
    // of the loop) and chooses nothing.
    QMouseEvent relache(QEvent::MouseButtonRelease, QPointF(5, 5), outil->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(outil, &relache);
    // Still closed when the event returns. An open popup runs its own handling of the mouse, so it
    // is left to a later turn of the loop.
    EXPECT_FALSE(outil->menu()->isVisible());
    Pompe();
    EXPECT_TRUE(outil->menu()->isVisible());
    EXPECT_EQ(choix.count(), 0);
    // Shown, its entries follow what the controller offers.
    for (QAction *a : b->DonneActionsMenu())
        EXPECT_EQ(a->isEnabled(), ctrl.PrismeEstOffert(zone.TrouvePrisme(a->data().toString())));
    outil->menu()->hide();
    // The button must not look pressed once the menu has closed.
    EXPECT_FALSE(outil->isDown());
}

TEST_F(BarreFavorisTest, RemplacantDansLeChevron)
{
    MetsFavoris(Feuilles(2));
    Reconstruis();
    DBoutonFavorisChevronnable *b = barre->DonneBoutons().at(1);
    b->MetsEtat(true, false);
    // The caller owns the action, which has no parent. It is a copy of the button's title and tick
    // at this moment, made anew for each menu.
    std::unique_ptr<QAction> action(b->DonneQAction());
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isCheckable());
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(action->text(), b->DonneTitre());
    EXPECT_EQ(action->parent(), nullptr);
    EXPECT_EQ(b->DonneQMenu(), nullptr);
    // Triggering it clicks the button, on the next turn of the loop.
    QSignalSpy espion(b, &DBoutonFavorisChevronnable::SignalPrismeSelectionnay);
    action->trigger();
    EXPECT_EQ(espion.count(), 0);
    QApplication::processEvents();
    // One announcement, where a mouse click gives two: no mouse release goes through the button's
    // filter when the click is made by program.
    EXPECT_EQ(espion.count(), 1);
}

TEST_F(BarreFavorisTest, EsperluetteAfficheeTelleQuelle)
{
    for (DBoutonFavorisChevronnable *b : barre->DonneBoutons()) {
        QString const texte = b->DonneBoutonOutil()->text();
        // Every "&" is doubled: none stands alone as a mnemonic.
        EXPECT_FALSE(QString(texte).replace(QStringLiteral("&&"), QString()).contains(QLatin1Char('&')));
    }
    // Only the list of prisms is replaced, which is enough here because Reconstruis reads nothing
    // else. This prism's title covers two subjects, a likely place for an "&".
    ctrl.prismesFavoris = {Prisme::FiltreCorrLangueEtTypographie()};
    Reconstruis();
    QString const texte = barre->DonneBoutons().at(0)->DonneBoutonOutil()->text();
    QString const nom = QString(texte).replace(QStringLiteral("&&"), QStringLiteral("&"));
    // Halving the pairs and doubling them again must give the same text. "A && B" becomes "A & B"
    // and then "A && B", whereas a lone "&" would come back doubled.
    EXPECT_EQ(texte, QString(nom).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

class GlissementBoutonTest : public BarreFavorisTest {
protected:
    void SetUp() override
    {
        BarreFavorisTest::SetUp();
        // Replaces the start of a real drag, which would block the test until a drop. The launcher
        // receives the data and owns it, so it deletes it after reading the identifier.
        DBoutonFavorisChevronnable::MetsLanceurGlissement(
            [this](QWidget *, QMimeData *donnees, QPixmap const &image) {
                lances.append(QString::fromUtf8(donnees->data(DBoutonFavorisChevronnable::FormatBouton())));
                imageVide = image.isNull();
                delete donnees;
            });
    }
    // The launcher is shared by all the buttons and captures this fixture. It is removed here, as
    // a later drag would otherwise call into a destroyed object.
    void TearDown() override { DBoutonFavorisChevronnable::MetsLanceurGlissement({}); }

    QStringList lances;
    bool imageVide = true;
};

TEST_F(GlissementBoutonTest, DistanceDeGlissement)
{
    int const distance = QApplication::startDragDistance();
    QToolButton *outil = barre->DonneBoutons().at(1)->DonneBoutonOutil();
    QPoint const depart(5, outil->height() / 2);
    struct Cas {
        char const *nom;
        QPoint pression;
        QPoint arrivee;
        bool glisse;
    };
    // The limit is strict: with a start distance of 10, a move of 11 starts the drag and a move of
    // 10 does not. A press outside the button starts nothing, however far the pointer goes
    // afterwards.
    for (Cas const &c : {Cas{"plus loin que la distance", depart, depart + QPoint(distance + 1, 0), true},
                         Cas{"pas plus loin que la distance", depart, depart + QPoint(distance, 0), false},
                         Cas{"pression hors du bouton", QPoint(-3, -3), QPoint(distance + 20, 0), false}}) {
        SCOPED_TRACE(c.nom);
        lances.clear();
        QTest::mousePress(outil, Qt::LeftButton, Qt::NoModifier, c.pression);
        // A hand-made move event states that the left button is held. Without that the button
        // would see a plain move of the pointer.
        QMouseEvent deplacement(QEvent::MouseMove, QPointF(c.arrivee), outil->mapToGlobal(QPointF(c.arrivee)),
                                Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(outil, &deplacement);
        QTest::mouseRelease(outil, Qt::LeftButton, Qt::NoModifier, c.arrivee);
        QApplication::processEvents();
        // Exactly one launch for a whole press, move and release. The list is cleared for each
        // row, so launches do not add up.
        EXPECT_EQ(lances.size(), c.glisse ? 1 : 0);
        if (c.glisse) {
            EXPECT_EQ(lances.front(), Id(Prisme::FiltreCorrTypo()));
            // The drag carries a picture of the button along with its identifier.
            EXPECT_FALSE(imageVide);
        }
    }
    // While the bar shows a drop indicator, a move starts no new drag.
    auto donnees = DonneesArbre(Prisme::FiltreVigimel());
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
    // The enter has no leave or drop after it, so the bar stays in its dragging state for the
    // moves that follow.
    QApplication::sendEvent(barre.get(), &enter);
    ASSERT_TRUE(barre->EstEnGlissement());
    lances.clear();
    QTest::mousePress(outil, Qt::LeftButton, Qt::NoModifier, depart);
    QTest::mouseMove(outil, depart + QPoint(distance + 10, 0));
    QMouseEvent deplacement(QEvent::MouseMove, QPointF(depart + QPoint(distance + 12, 0)),
                            outil->mapToGlobal(QPointF(depart + QPoint(distance + 12, 0))), Qt::NoButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(outil, &deplacement);
    EXPECT_TRUE(lances.isEmpty());
    QTest::mouseRelease(outil, Qt::LeftButton, Qt::NoModifier, depart);
}

TEST_F(BarreFavorisTest, MenuContextuelDuBouton)
{
    DBoutonFavorisChevronnable *b = barre->DonneBoutons().at(0);
    QContextMenuEvent evenement(QContextMenuEvent::Mouse, QPoint(3, 3), b->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(b, &evenement);
    EXPECT_EQ(barre->DonneBoutonContextuel(), b);
    // The zone is asked for a menu only if the prism may be taken out of the shortcuts. The button
    // is noted as the context button in both cases.
    ASSERT_EQ(zone.menusPrismes.size(), Prisme::FiltreCorrLing()->PeutSupprimerDesRaccourcis() ? 1 : 0);
    barre->PriseMenuContextuelFermay();
    // Closing the menu forgets the button; otherwise a later removal would still take it before
    // the ticked one.
    EXPECT_EQ(barre->DonneBoutonContextuel(), nullptr);
}

TEST_F(BarreFavorisTest, SelectionSuitLaZone)
{
    EntreePrisme *style = zone.TrouveEntreePrisme(Id(Prisme::FiltreStyle()));
    ASSERT_GT(style->DonneNbEnfants(), 0);
    QString const sousStyle = style->enfants.front()->DonneIdentifiant();
    // The zone announces a sub-prism of a favourite: the bar has it chosen and
    // ticks the favourite that holds it.
    emit zone.SignalPrismeSelectionnay(sousStyle, true, false);
    Pompe();
    // The zone's journal writes the identifier followed by two flags. The second is 0 here because
    // the choice did not come from a button, where a click gives ":1:1".
    EXPECT_TRUE(zone.choix.contains(sousStyle + QStringLiteral(":1:0")));
    // Button 2 is the style favourite. The announced sub-prism has no button of its own, so its
    // ancestor among the favourites is ticked.
    EXPECT_EQ(barre->DonneBoutonCoche(), barre->DonneBoutons().at(2));
    int coches = 0;
    for (DBoutonFavorisChevronnable *b : barre->DonneBoutons())
        coches += b->EstCoche() ? 1 : 0;
    EXPECT_EQ(coches, 1);
    // Bound again (queued) after the first, the zone's next announcement
    // still arrives; a prism under no favourite unticks them all.
    zone.choix.clear();
    emit zone.SignalPrismeSelectionnay(Id(Prisme::FiltreStatistiques()), true, false);
    // Nothing has happened yet right after the signal, as the bar receives it through the queue.
    // The answer is there only after the loop has turned.
    EXPECT_TRUE(zone.choix.isEmpty());
    Pompe();
    EXPECT_EQ(zone.choix.size(), 1);
    EXPECT_EQ(barre->DonneBoutonCoche(), nullptr);
    // Unchoosing changes no tick.
    barre->DonneBoutons().at(0)->MetsEtat(true, false);
    // The second argument false announces a prism that is no longer chosen. The tick set by hand
    // on button 0 must survive it, although the announced prism is that of button 1.
    emit zone.SignalPrismeSelectionnay(Id(Prisme::FiltreCorrTypo()), false, false);
    Pompe();
    EXPECT_EQ(barre->DonneBoutonCoche(), barre->DonneBoutons().at(0));
}

} // namespace
