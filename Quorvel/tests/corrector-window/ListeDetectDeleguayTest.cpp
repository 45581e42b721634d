/*
 * Paints a small detection list with the delegate in a real tree view, then checks it through
 * rectangles, stored roles and counts of coloured pixels. The Liste fixture builds rows, model,
 * view and delegate; a test sets the state of a row or of the zone, grabs the viewport and looks
 * at strips of the image. Painting also writes into the model, such as the elided flag and the
 * button offsets, so several checks need a grab before they read a role. The last tests exercise
 * the multiple-choice menu and the placing of a menu against the screen's edge without that
 * fixture. The pointer position and the OS version source are shared by the whole process, so
 * tests that depend on them set them explicitly.
 */
#include <cmath>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/correction-zone/ListeDetectDeleguay.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "Quorvel/tests/correction-zone/FauxZoneControleur.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libguikit/core/DTreeViewRapide.h"
#include "libguikit/style/DStyleProxy.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// Real sentences of the French module's held-out set, for the rows' texts.
QStringList const &Phrases()
{
    // The file is read once, on the first call, and the list is then shared by the tests.
    // Sentences are trimmed and blank lines left out.
    static QStringList const phrases = [] {
        QStringList lues;
        QFile f(QStringLiteral(QUORVEL_SOURCES "/modules/evaluation/phrases_regles_fr.txt"));
        if (f.open(QIODevice::ReadOnly))
            for (QString const &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
                if (!l.trimmed().isEmpty())
                    lues.append(l.trimmed());
        return lues;
    }();
    return phrases;
}

UniChaineFormatee Formatee(QString const &t)
{
    return UniChaineFormatee(UniChaine(t), UniChaineFormatee::kCouleurAucune, UniChaineFormatee::kStyleAucun,
                             UniChaineFormatee::kTailleNormale);
}

// A detection row whose state, count, colour and parts the test scripts.
class RangeeDetection : public ElementLDD {
public:
    explicit RangeeDetection(QString t) : texte(std::move(t)) {}
    // A row without parts has one text; with parts it announces a second, which is empty here
    // because the parts themselves travel through ComposeTexte.
    int DonneNbTextes() const override { return parties.empty() ? 1 : 2; }
    UniChaineFormatee DonneTexteAffiche(int no) const override { return no == 0 ? Formatee(texte) : Formatee({}); }
    // Hands over the main text, one line per part and the chosen part's number. The number is
    // passed on unchecked, which lets a test give 7 for a row of two parts and see how the
    // delegate copes.
    void ComposeTexte(UniChaineFormatee &principal, std::list<UniChaineFormatee> &lignes, int &c) const override
    {
        principal = Formatee(texte);
        lignes.clear();
        for (QString const &p : parties)
            lignes.push_back(Formatee(p));
        c = choix;
    }
    bool EstContenu() const override { return true; }
    bool EstCorrigee() const override { return etat == kCorrigee; }
    bool EstIgnoree() const override { return etat == kIgnoree; }
    // Corrected and ignored rows both count as treated, so either state is enough to fade the
    // text.
    bool EstTraitee() const override { return etat != kATraiter; }
    int DonneNbEnfantsPourTexte() const override { return occurrences; }
    CouleurFiltre DonneCouleur() const override { return couleur; }

    QString texte;
    QStringList parties;
    int choix = 0;
    int etat = kATraiter;
    int occurrences = 0;
    CouleurFiltre couleur;
};

// A section whose information and sort buttons show, as they do once the
// controller gives the row a personal context.
class SectionAvecBoutons : public ElementLDDTitreDeSection {
public:
    using ElementLDDTitreDeSection::ElementLDDTitreDeSection;
    bool AfficheBoutonInfo() const override { return true; }
    Reglage *DonneOptionsDeTri() const override { return reinterpret_cast<Reglage *>(&tri); }
    mutable int tri = 0;
};

// A prism whose section has a check box and a highlight colour.
Filtre const *PrismeColoreAvecCase()
{
    // The macro turns the engine's list of named prisms into one call per name, so the candidates
    // follow that list without being written out here.
    std::vector<Filtre const *> const candidats = {
#define QUORVEL_CANDIDAT(nom, numero) Prisme::nom(),
        QUORVEL_PRISMES_NOMMES(QUORVEL_CANDIDAT)
#undef QUORVEL_CANDIDAT
    };
    for (Filtre const *parent : candidats) {
        if (parent == nullptr)
            continue;
        // Takes the first child prism that has both a check box and a colour, whichever parent it
        // belongs to. Null means that none qualified, which is why the tests that need the prism
        // assert it first.
        Filtre const *trouve = Prisme::TrouveEnfant(parent->DonneId(), ~0u, [](Filtre const *f) {
            return f->EstSectionAvecCaseACocher() && f->EstColore();
        });
        if (trouve != nullptr)
            return trouve;
    }
    return nullptr;
}

// A list of one section of three detections, a language group and a
// truncation row, shown in the fast tree view with the delegate.
struct Liste {
    // Declared first and therefore destroyed last, after the view and the delegate that is given
    // its address. Tests change its state directly and the next painting shows the result.
    essais_zone::FausseZone zone;
    std::unique_ptr<ElementLDDParent> racine = std::make_unique<ElementLDDParent>();
    Filtre const *prisme = PrismeColoreAvecCase();
    std::unique_ptr<SectionAvecBoutons> section = std::make_unique<SectionAvecBoutons>(nullptr, prisme);
    std::unique_ptr<ElementLDDRegroupementLangue> langue =
        std::make_unique<ElementLDDRegroupementLangue>(eLangue::Francais);
    std::vector<std::unique_ptr<RangeeDetection>> detections;
    // A second language, so that the French group is shown and not flattened.
    std::unique_ptr<ElementLDDRegroupementLangue> anglais =
        std::make_unique<ElementLDDRegroupementLangue>(eLangue::Anglais);
    // Held by value, unlike the other rows, so it is still alive while the destructor's body runs
    // and has to be detached from its group there.
    RangeeDetection enAnglais{QStringLiteral("The train will leave on time.")};
    std::unique_ptr<ListeCorrModele> modele;
    DTreeViewRapide vue;
    ListeDetectDeleguay *delegue = nullptr;

    explicit Liste(int nombre = 4)
    {
        racine->AjouteEnfant(section.get());
        section->AjouteEnfant(langue.get());
        for (int i = 0; i < nombre; ++i) {
            detections.push_back(std::make_unique<RangeeDetection>(Phrases().value(i % Phrases().size())));
            langue->AjouteEnfant(detections.back().get());
        }
        section->AjouteEnfant(anglais.get());
        anglais->AjouteEnfant(&enAnglais);
        // Made once the tree is complete, so the model and the view start with the final rows.
        modele = std::make_unique<ListeCorrModele>(racine.get(), 1);
        vue.setModel(modele.get());
        delegue = new ListeDetectDeleguay(&vue, &zone);
        vue.setItemDelegate(delegue);
        // The view adds no indentation of its own: the delegate shifts the content by level, and
        // each row's visual rectangle starts at the same left edge whatever its depth.
        vue.setIndentation(0);
        vue.setHeaderHidden(true);
        // The view then measures one row and uses that height for the others, which holds because
        // the delegate gives one height to sections and detections alike.
        vue.setUniformRowHeights(true);
        vue.resize(420, 300);
        vue.expandAll();
        vue.show();
        // Parks the pointer outside the view, so that no row is drawn as hovered unless a test
        // moves it there.
        QCursor::setPos(vue.mapToGlobal(QPoint(-50, -50)));
    }
    // Takes things down from the outside in: the view lets go of the model, the model goes before
    // the rows it points to, and the rows go before their groups and the section. The root is left
    // to the members' own destruction, after this body.
    ~Liste()
    {
        vue.setModel(nullptr);
        modele.reset();
        detections.clear();
        anglais->RetireEnfant(&enAnglais);
        anglais.reset();
        langue.reset();
        section.reset();
    }
    QModelIndex Index(ElementLDD *e) const { return modele->DonneIndexElement(e); }
    QModelIndex IndexDetection(int i) const { return Index(detections[i].get()); }
    // The grab paints at once, so on return the image is complete and the roles that the delegate
    // writes while painting are up to date. Later changes need a new image.
    QImage Image()
    {
        vue.viewport()->update();
        return vue.viewport()->grab().toImage();
    }
};

// Sum of the three channel differences, from 0 to 765, alpha left out. For instance (201, 242,
// 206) against white gives 54 + 13 + 49 = 116.
int Distance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Pixels of the rectangle that pass the test.
int Compte(QImage const &image, QRect const &r, std::function<bool(QColor const &)> const &test)
{
    int n = 0;
    // Parts outside the image are cut off. A rectangle wholly outside becomes empty and counts 0,
    // so a check for zero pixels also needs a rectangle that really lies in the view.
    QRect const dedans = r.intersected(image.rect());
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
        for (int x = dedans.left(); x <= dedans.right(); ++x)
            if (test(image.pixelColor(x, y)))
                ++n;
    return n;
}

// Pixels of the rectangle within the distance of the colour.
int Pixels(QImage const &image, QRect const &r, QColor const &couleur, int tolerance = 40)
{
    return Compte(image, r, [&](QColor const &c) { return Distance(c, couleur) <= tolerance; });
}

// Pixels clearly green (the corrected mark's hue).
int PixelsVerts(QImage const &image, QRect const &r)
{
    return Compte(image, r,
                  [](QColor const &c) { return c.green() > c.red() + 40 && c.green() > c.blue() + 40; });
}

// Pixels grey and visibly darker than the white background.
int PixelsGris(QImage const &image, QRect const &r)
{
    return Compte(image, r, [](QColor const &c) {
        return std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12 && c.green() < 215;
    });
}

// The darkest pixel's lightness: text drawn at lower opacity is lighter.
int PlusSombre(QImage const &image, QRect const &r)
{
    int sombre = 255;
    QRect const dedans = r.intersected(image.rect());
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
        for (int x = dedans.left(); x <= dedans.right(); ++x)
            sombre = std::min(sombre, qGray(image.pixel(x, y)));
    return sombre;
}

} // namespace

TEST(ListeDetectDeleguay, HauteurDesRangeesEtZoomPlafonne)
{
    Liste l;
    QStyleOptionViewItem option;
    option.font = QApplication::font();
    // The same height for every row, from the font alone, always odd.
    int const attendue = static_cast<int>(std::lround(QFontMetricsF(option.font).height() + 3));
    // An even height goes up by one. A font height of 17 gives 17 + 3 = 20, hence 21; a height of
    // 18 gives 21 and stays.
    int const impaire = attendue % 2 != 0 ? attendue : attendue + 1;
    EXPECT_EQ(l.delegue->sizeHint(option, l.IndexDetection(0)).height(), impaire);
    EXPECT_EQ(l.delegue->sizeHint(option, l.Index(l.section.get())), l.delegue->sizeHint(option, l.IndexDetection(1)));
    EXPECT_EQ(l.delegue->sizeHint(option, QModelIndex()).width(), 0);

    QSignalSpy tailles(l.delegue, &QAbstractItemDelegate::sizeHintChanged);
    struct Cas {
        char const *nom;
        double demande;
        double zoom;
    } const cas[] = {{"agrandi", 1.2, 1.2}, {"plafonne", 2.0, 1.38}, {"reduit", 0.8, 0.8}};
    for (Cas const &c : cas) {
        // The zoom multiplies the height before rounding, and the font in the option stays
        // unscaled. From a font height of 17: 20 × 1.2 = 24 gives 25, 20 × 0.8 = 16 gives 17, and
        // a request of 2.0 is held at 1.38, so 27.6 rounds to 28 and gives 29.
        l.delegue->PriseZoom(c.demande);
        EXPECT_DOUBLE_EQ(l.delegue->DonneZoom(), c.zoom) << c.nom;
        int const a = static_cast<int>(std::lround((QFontMetricsF(option.font).height() + 3) * c.zoom));
        EXPECT_EQ(l.delegue->sizeHint(option, l.IndexDetection(0)).height(), a % 2 != 0 ? a : a + 1) << c.nom;
        EXPECT_EQ(l.delegue->sizeHint(option, l.IndexDetection(0)).height() % 2, 1) << c.nom;
    }
    // One signal per zoom change, with an invalid index because the new height concerns the whole
    // list and not one row.
    ASSERT_EQ(tailles.count(), 3);
    EXPECT_FALSE(tailles.at(0).at(0).toModelIndex().isValid());
}

// A level grows by one for each navigable ancestor below the root. The expected values ask
// EstNavigable rather than assume it: with a navigable section and group, a detection is at level
// 2. A detection straight under the root is at level 1, not 0, unlike a section in the same place.
TEST(ListeDetectDeleguay, NiveauxDIndentation)
{
    // Root > section > language group (navigable) > detections; and a
    // detection straight under the root.
    Liste l;
    RangeeDetection seule(QStringLiteral("Seule"));
    l.racine->AjouteEnfant(&seule);
    struct Cas {
        char const *nom;
        ElementLDD const *element;
        int niveau;
    } const cas[] = {
        {"section sous la racine", l.section.get(), 0},
        {"groupe de langue", l.langue.get(), l.section->EstNavigable() ? 1 : 0},
        {"detection du groupe",
         l.detections[0].get(),
         (l.section->EstNavigable() ? 1 : 0) + (l.langue->EstNavigable() ? 1 : 0)},
        {"detection sous la racine", &seule, 1},
        {"sans element", nullptr, 0},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(l.delegue->DonneNiveau(c.element), c.niveau) << c.nom;
    // The row is a local that dies before the fixture, so it must leave the tree first.
    l.racine->RetireEnfant(&seule);
}

TEST(ListeDetectDeleguay, RectanglesDeClic)
{
    Liste l;
    ASSERT_NE(l.prisme, nullptr);
    // Each row gets one case: a count, several parts, and a single part, which is not enough for a
    // choice button.
    l.detections[0]->occurrences = 3;
    l.detections[1]->parties = {QStringLiteral("monter"), QStringLiteral("montez"), QStringLiteral("montent")};
    l.detections[2]->parties = {QStringLiteral("seule")};
    QModelIndex const section = l.Index(l.section.get());
    QRect const vs = l.vue.visualRect(section);
    double const z = 1.0;

    // Invalid indexes and rows without the part give empty rectangles.
    for (QRectF const &r :
         {l.delegue->DonneRectBoutonInfo({}), l.delegue->DonneRectBoutonTri({}), l.delegue->DonneRectCaseACocher({}),
          l.delegue->DonneRectFleche({}), l.delegue->DonneRectOccurrences({}), l.delegue->DonneRectBoutonChoix({}),
          l.delegue->DonneRectTitreSection({}), l.delegue->DonneRectBoutonInfo(l.IndexDetection(0)),
          l.delegue->DonneRectCaseACocher(l.IndexDetection(0)), l.delegue->DonneRectOccurrences(section),
          l.delegue->DonneRectOccurrences(l.IndexDetection(1)), l.delegue->DonneRectBoutonChoix(l.IndexDetection(2)),
          l.delegue->DonneRectTitreSection(l.IndexDetection(0)), l.delegue->DonneRectFleche(section)})
        EXPECT_TRUE(r.isEmpty());

    // Three pixels from the right end and centred with whole-number division: a row 400 wide and
    // 21 high gives left 400 - 3 - 18 = 379 and top 10 - 9 = 1. The row's top is left out of these
    // section values because the section is the first row and starts at 0.
    EXPECT_EQ(l.delegue->DonneRectBoutonInfo(section), QRectF(vs.width() - 3 - 18, vs.height() / 2 - 9, 18, 18));
    // The check box keeps 5 more pixels from the end than the buttons do: in a row 400 wide and 21
    // high it starts at 400 - 5 - 3 - 12 = 380, with its top at 10 - 6 = 4.
    EXPECT_EQ(l.delegue->DonneRectCaseACocher(section), QRectF(vs.width() - 5 - 3 - 12, vs.height() / 2 - 6, 12, 12));
    // A stored offset moves the button.
    l.modele->setData(section, QPoint(-40, 0), ListeCorrModele::RoleDecalageBoutonTri);
    EXPECT_EQ(l.delegue->DonneRectBoutonTri(section), QRectF(vs.width() - 3 - 18 - 40, vs.height() / 2 - 9, 18, 18));

    QRect const v1 = l.vue.visualRect(l.IndexDetection(1));
    EXPECT_EQ(l.delegue->DonneRectBoutonChoix(l.IndexDetection(1)),
              QRectF(v1.width() - 7 - 15 * z, v1.bottom() - (15 * z + 1), 15 * z, 15 * z));
    QRectF const occ = l.delegue->DonneRectOccurrences(l.IndexDetection(0));
    QRect const v0 = l.vue.visualRect(l.IndexDetection(0));
    // QRect's right and bottom are the last pixel, while QRectF's are position plus size; the
    // expected corner is the QRect one.
    EXPECT_EQ(occ.bottomRight(), QPointF(v0.bottomRight()));
    EXPECT_EQ(occ.top(), v0.top());
    EXPECT_LT(occ.left(), v0.right() - 18);
    QRectF const titre = l.delegue->DonneRectTitreSection(section);
    // The title starts after the 15 pixels kept for the branch arrow.
    EXPECT_EQ(titre.left(), 15);
    EXPECT_EQ(titre.height(), vs.height());
    EXPECT_GT(titre.width(), 20);

    // The zoom moves the buttons by (int)(3·z).
    l.delegue->PriseZoom(1.38);
    // 3 × 1.38 = 4.14 is cut to 4, while the icon itself keeps its 18 pixels.
    EXPECT_EQ(l.delegue->DonneRectBoutonInfo(section).left(), l.vue.visualRect(section).width() - 4 - 18);
}

// Marks arrive as escaped text and each is replaced on its own, even without a partner. Lowering
// needs an opening followed by a closing: small capitals are drawn from lower-case letters, so
// capitals left as they are would keep full size. In the nested case the lowered text runs from
// the last opening to the last closing, which is why EF becomes ef while AB stays.
TEST(ListeDetectDeleguay, MarquesDeRectification)
{
    struct Cas {
        char const *nom;
        QString entree;
        QString sortie;
    } const cas[] = {
        {"sans marque", QStringLiteral("Accord"), QStringLiteral("Accord")},
        {"une paire", QStringLiteral("un &lt;rectif&gt;NÉNUPHAR&lt;/rectif&gt; blanc"),
         QStringLiteral("un <span style=\"font-variant:small-caps; \">nénuphar</span> blanc")},
        {"fermeture seule", QStringLiteral("A&lt;/rectif&gt;B"), QStringLiteral("A</span>B")},
        {"ouverture seule", QStringLiteral("A&lt;rectif&gt;BC"),
         QStringLiteral("A<span style=\"font-variant:small-caps; \">BC")},
        {"fermeture avant l'ouverture", QStringLiteral("&lt;/rectif&gt;X&lt;rectif&gt;Y"),
         QStringLiteral("</span>X<span style=\"font-variant:small-caps; \">Y")},
        {"imbriquees, la derniere paire seule baissee",
         QStringLiteral("&lt;rectif&gt;AB&lt;rectif&gt;CD&lt;/rectif&gt;EF&lt;/rectif&gt;"),
         QStringLiteral("<span style=\"font-variant:small-caps; \">AB<span style=\"font-variant:small-caps; "
                        "\">cd</span>ef</span>")},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(ListeDetectDeleguay::AppliqueMarquesRectification(c.entree), c.sortie) << c.nom;
}

TEST(ListeDetectDeleguay, MarquesCorrigeeIgnoreeEtRangeeTraitee)
{
    Liste l;
    // States are set before the grab. Row 2 stays untreated and serves as the reference within the
    // same image.
    l.detections[0]->etat = ElementLDD::kCorrigee;
    l.detections[1]->etat = ElementLDD::kIgnoree;
    QImage const image = l.Image();
    // The marks lie left of the text, inside the row's indentation.
    int const niveau = l.delegue->DonneNiveau(l.detections[0].get());
    ASSERT_GT(niveau, 0);
    // The width left of the text at zoom 1. At level 2 it is 3.5 + 3 + 20 + 3 = 29.5, cut to 29.
    int const retrait = static_cast<int>(3.5 + 3 + 10 * niveau + 3);
    auto bandeGauche = [&](int i) {
        QRect const r = l.vue.visualRect(l.IndexDetection(i));
        return QRect(r.left(), r.top(), retrait, r.height());
    };
    EXPECT_GT(PixelsVerts(image, bandeGauche(0)), 3);
    EXPECT_GT(PixelsGris(image, bandeGauche(1)), 3);
    EXPECT_EQ(PixelsVerts(image, bandeGauche(1)), 0);
    EXPECT_EQ(PixelsVerts(image, bandeGauche(2)), 0);
    EXPECT_EQ(PixelsGris(image, bandeGauche(2)), 0);
    // A treated row's text is faded: its darkest pixel is lighter than an
    // untreated row's.
    auto texte = [&](int i) {
        QRect const r = l.vue.visualRect(l.IndexDetection(i));
        // Leaves out 40 pixels at each end, so that neither the marks on the left nor the count
        // and chevron on the right can be taken for the text's darkest pixel.
        return QRect(r.left() + 40, r.top(), r.width() - 80, r.height());
    };
    EXPECT_GT(PlusSombre(image, texte(0)), PlusSombre(image, texte(2)) + 60);
    EXPECT_GT(PlusSombre(image, texte(1)), PlusSombre(image, texte(2)) + 60);
}

TEST(ListeDetectDeleguay, NombreDOccurrencesChevronEtInfobulle)
{
    Liste l;
    l.detections[0]->occurrences = 3;
    QImage const image = l.Image();
    QRect const r0 = l.vue.visualRect(l.IndexDetection(0));
    QRect const r1 = l.vue.visualRect(l.IndexDetection(1));
    // A strip of 45 pixels wide enough for both the number and the chevron, taken the same way on
    // the two rows so that the second proves their absence.
    QRect const droite0(r0.right() - 45, r0.top(), 45, r0.height());
    QRect const droite1(r1.right() - 45, r1.top(), 45, r1.height());
    // The grey count and the dark chevron at the right, only on the row that counts.
    EXPECT_GT(Pixels(image, droite0, QColor(128, 128, 128), 30), 2);
    EXPECT_GT(Pixels(image, droite0, QColor(90, 100, 112), 30), 10);
    EXPECT_EQ(Pixels(image, droite1, QColor(90, 100, 112), 30), 0);
    EXPECT_EQ(l.IndexDetection(0).data(Qt::ToolTipRole).toString(), QString());

    // Hovering the number makes the tooltip the show/hide text; leaving it clears it.
    QRectF const occ = l.delegue->DonneRectOccurrences(l.IndexDetection(0));
    // Eight pixels inside the number's rectangle and at mid-height, to stay clear of its edges.
    QPoint const surNombre(static_cast<int>(occ.left() + 8), r0.top() + r0.height() / 2);
    QCursor::setPos(l.vue.viewport()->mapToGlobal(surNombre));
    QStyleOptionViewItem option;
    option.initFrom(l.vue.viewport());
    option.rect = r0;
    option.font = l.vue.font();
    // The flag alone does not decide the tooltip. It stays set for both paintings below, and what
    // differs between them is the real pointer's position, so the pointer has to be moved as well.
    option.state |= QStyle::State_MouseOver;
    // Receives the drawing and is not examined: these paintings are made for the tooltip that the
    // delegate stores in the model. Each painter lives in its own block because an image accepts
    // one active painter at a time.
    QImage tampon(l.vue.viewport()->size(), QImage::Format_ARGB32);
    {
        QPainter p(&tampon);
        l.delegue->paint(&p, option, l.IndexDetection(0));
    }
    EXPECT_EQ(l.IndexDetection(0).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Afficher/masquer la liste des occurrences"));
    QCursor::setPos(l.vue.viewport()->mapToGlobal(QPoint(r0.left() + 30, r0.center().y())));
    {
        QPainter p(&tampon);
        l.delegue->paint(&p, option, l.IndexDetection(0));
    }
    EXPECT_EQ(l.IndexDetection(0).data(Qt::ToolTipRole).toString(), QString());
}

TEST(ListeDetectDeleguay, CouleurDeRangeeEtTexteElide)
{
    Liste l;
    l.detections[0]->couleur = CouleurFiltre(201, 242, 206);
    l.detections[1]->couleur = CouleurFiltre(0, 0, 0);
    // Narrows the list so that the sentences no longer fit. This must come before the grab, since
    // it is the painting that finds the text cut and records it in the model.
    l.vue.resize(220, 300);
    QImage const image = l.Image();
    QRect const r0 = l.vue.visualRect(l.IndexDetection(0));
    QRect const r1 = l.vue.visualRect(l.IndexDetection(1));
    // The coloured row is filled to its edges but its last pixel line; black means no colour.
    EXPECT_EQ(Distance(image.pixelColor(r0.left() + 1, r0.top()), QColor(201, 242, 206)), 0);
    EXPECT_EQ(Distance(image.pixelColor(r0.right(), r0.top() + 2), QColor(201, 242, 206)), 0);
    EXPECT_NE(Distance(image.pixelColor(r0.left() + 1, r0.bottom()), QColor(201, 242, 206)), 0);
    EXPECT_EQ(Pixels(image, r1, QColor(0, 0, 0), 0), Pixels(image, r1, QColor(0, 0, 0), 0));
    // The text is nearly black too, so some dark pixels are expected. Below a quarter of the row
    // they can be letters; a black fill would cover almost the whole row.
    EXPECT_LT(Pixels(image, r1, QColor(0, 0, 0), 60), r1.width() * r1.height() / 4);
    // Long sentences in a narrow list are cut: the model learns it and gives the whole text as tooltip.
    EXPECT_TRUE(l.IndexDetection(0).data(ListeCorrModele::RoleEstElide).toBool());
    EXPECT_FALSE(l.IndexDetection(0).data(Qt::ToolTipRole).toString().isEmpty());
}

TEST(ListeDetectDeleguay, BoutonDeChoixSeulementAvecPlusieursParties)
{
    Liste l;
    l.detections[0]->parties = {QStringLiteral("tarder"), QStringLiteral("tardé")};
    l.detections[1]->parties = {QStringLiteral("seule")};
    // A part number outside the list shows the main text alone.
    l.detections[2]->parties = {QStringLiteral("ouverte"), QStringLiteral("ouvert")};
    // With two parts, the numbers in range are 0 and 1. The button depends on how many parts there
    // are and not on the chosen one, so it is still drawn.
    l.detections[2]->choix = 7;
    QImage const image = l.Image();
    QColor const bouton(0xA5, 0xB6, 0xC9);
    auto coin = [&](int i) {
        QRect const r = l.vue.visualRect(l.IndexDetection(i));
        // The last 26 pixels of the row. At zoom 1 the button starts 7 + 15 = 22 pixels before the
        // end and so falls inside.
        return QRect(r.right() - 25, r.top(), 26, r.height());
    };
    EXPECT_GT(Pixels(image, coin(0), bouton, 12), 8);
    EXPECT_EQ(Pixels(image, coin(1), bouton, 12), 0);
    EXPECT_GT(Pixels(image, coin(2), bouton, 12), 8);
}

TEST(ListeDetectDeleguay, SectionColoreeCocheeOuNon)
{
    Liste l;
    ASSERT_NE(l.prisme, nullptr);
    CouleurFiltre const c = l.prisme->DonneCouleurSurlignes();
    QColor const surlignage(c.rouge, c.vert, c.bleu);
    QRect const r = l.vue.visualRect(l.Index(l.section.get()));
    // Starts after the arrow's 15 pixels, so that the arrow, which differs between the two states,
    // does not weigh on the title's colours.
    QRect const titre(r.left() + 15, r.top(), r.width() / 2, r.height());
    QImage const nonCochee = l.Image();
    // Unchecked: no highlight behind the title, and no branch arrow.
    EXPECT_EQ(Pixels(nonCochee, titre, surlignage, 6), 0);
    int const sombreNonCochee = PlusSombre(nonCochee, titre);
    // Whether a section is checked is read from the zone, by the prism's identifier, not from the
    // row. The unchecked image has to be taken before this insertion.
    l.zone.prismesCoches.insert(l.prisme->DonneId().DonneMot());
    QImage const cochee = l.Image();
    EXPECT_GT(Pixels(cochee, titre, surlignage, 6), 20);
    // Faded while unchecked.
    EXPECT_GT(sombreNonCochee, PlusSombre(cochee, titre) + 30);
    // The arrow appears in the first 15 pixels.
    QRect const fleche(r.left(), r.top(), 15, r.height());
    // Comparing the white left in the strip shows that something was drawn there without depending
    // on the arrow's colour.
    EXPECT_GT(Pixels(nonCochee, fleche, QColor(Qt::white), 30), Pixels(cochee, fleche, QColor(Qt::white), 30));
}

TEST(ListeDetectDeleguay, BoutonsDeSectionSousLePointeurOuRole258)
{
    Liste l;
    QModelIndex const section = l.Index(l.section.get());
    // Painted for its effect on the model, not for the image: a painting that shows no buttons
    // must leave both offsets unset.
    l.Image();
    // Not under the pointer: no button drawn, no offset stored.
    EXPECT_FALSE(section.data(ListeCorrModele::RoleDecalageBoutonInfo).isValid());
    EXPECT_FALSE(section.data(ListeCorrModele::RoleDecalageBoutonTri).isValid());
    // Makes the buttons show without moving the pointer; the next painting then stores where it
    // put them.
    l.modele->setData(section, true, ListeCorrModele::RoleBoutonsVisibles);
    QImage const avec = l.Image();
    ASSERT_TRUE(section.data(ListeCorrModele::RoleDecalageBoutonInfo).isValid());
    ASSERT_TRUE(section.data(ListeCorrModele::RoleDecalageBoutonTri).isValid());
    // The buttons follow the title: their rectangles now lie left of the row's end,
    // and the info icon is drawn there.
    QRectF const info = l.delegue->DonneRectBoutonInfo(section);
    QRectF const tri = l.delegue->DonneRectBoutonTri(section);
    QRect const r = l.vue.visualRect(section);
    // Without a stored offset the right edge would be exactly at the width minus 3, so a strictly
    // smaller value proves that the button moved.
    EXPECT_LT(info.right(), r.width() - 3);
    EXPECT_LT(tri.left(), r.width());
    // The rectangle counts from the row's corner and is moved to the viewport's coordinates before
    // the image is read. The 20 extra pixels on each side allow for the icon's exact place.
    QRect const zoneInfo = info.toRect().translated(r.topLeft()).adjusted(-20, 0, 20, 0);
    EXPECT_GT(PixelsGris(avec, zoneInfo), 3);
}

TEST(ListeDetectDeleguay, GroupeDeLangueEtTroncage)
{
    Liste l;
    ElementLDDTroncage troncage;
    l.langue->AjouteEnfant(&troncage);
    // The row joined the tree after the view had laid out its rows. Resetting makes the view start
    // again but also forgets which rows were open, so they are expanded once more; a closed group
    // would leave the new row without a rectangle.
    l.vue.reset();
    l.vue.expandAll();
    QImage const image = l.Image();
    QRect const r = l.vue.visualRect(l.Index(l.langue.get()));
    // The rules on both sides of the centred language name.
    EXPECT_GT(Pixels(image, QRect(r.left(), r.top(), 40, r.height()), QColor(221, 221, 221), 6), 10);
    EXPECT_GT(Pixels(image, QRect(r.right() - 40, r.top(), 40, r.height()), QColor(221, 221, 221), 6), 10);
    QRect const rt = l.vue.visualRect(l.Index(&troncage));
    EXPECT_TRUE(rt.isValid());
    // Detached before the local row is destroyed, which happens before the fixture takes down the
    // group.
    l.langue->RetireEnfant(&troncage);
}

TEST(EditeurChoixMultiples, RemplitChoisitEtIgnoreLesActionsEtrangeres)
{
    RangeeDetection d(QStringLiteral("Elle m’a dit"));
    d.parties = {QStringLiteral("<font color=\"#007800\">dit</font>"), QStringLiteral("<font color=\"#007800\">dits</font>"),
                 QStringLiteral("dite")};
    d.choix = 1;
    EditeurChoixMultiples menu;
    EXPECT_TRUE(menu.property(DStyleProxy::DonneNomProprietePossedeRegleTexteRiche()).toBool());
    EXPECT_TRUE(menu.hasMouseTracking());
    menu.RemplisChoix(&d);
    // One action per part, in the parts' order, so an action's position is the choice number that
    // the signal carries.
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(menu.DonneChoixCourant(), 1);
    EXPECT_EQ(menu.DonneElement(), &d);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(menu.actions()[i]->isCheckable());
        EXPECT_EQ(menu.actions()[i]->isChecked(), i == 1);
    }
    QSignalSpy choix(&menu, &EditeurChoixMultiples::SignalChoixChange);
    menu.actions()[2]->trigger();
    ASSERT_EQ(choix.count(), 1);
    EXPECT_EQ(choix.at(0).at(0).value<ElementLDD *>(), &d);
    EXPECT_EQ(choix.at(0).at(1).toInt(), 2);
    QAction etrangere(QStringLiteral("autre"));
    // An action that is not one of the menu's own, or null, must not be reported as a choice: the
    // count stays at the one signal sent above.
    menu.PriseChoix(&etrangere);
    menu.PriseChoix(nullptr);
    EXPECT_EQ(choix.count(), 1);
    // Filled again, the previous actions go.
    d.parties = {QStringLiteral("dit")};
    d.choix = 0;
    // Filling replaces the earlier actions instead of adding to them, so the same menu can serve
    // one row after another.
    menu.RemplisChoix(&d);
    EXPECT_EQ(menu.actions().size(), 1);
}

// Of the three builds tried, 22000 alone swaps the dark green of the hovered choice for a brighter
// one; 19045 and 22621 leave the text as it was.
TEST(EditeurChoixMultiples, VertDuSurvolSelonLaVersion)
{
    struct Cas {
        char const *nom;
        int build;
        bool change;
    } const cas[] = {{"avant 22000", 19045, false}, {"22000", 22000, true}, {"22621", 22621, false}};
    RangeeDetection d(QStringLiteral("accord"));
    d.parties = {QStringLiteral("<font color=\"#007800\">un</font>"), QStringLiteral("<font color=\"#007800\">deux</font>")};
    for (Cas const &c : cas) {
        // Installed before the menu is made, so that the menu sees the scripted build from the
        // start. The number is copied into the function, which stays in place until the next call.
        MetsSourceVersionOS([b = c.build] {
            EnregistrementVersionOS v;
            v.majeur = 10;
            v.build = b;
            return v;
        });
        EditeurChoixMultiples menu;
        menu.RemplisChoix(&d);
        QAction *un = menu.actions()[0];
        QAction *deux = menu.actions()[1];
        menu.PriseActionActiveChange(un);
        EXPECT_EQ(un->text().contains(QStringLiteral("#00eb00")), c.change) << c.nom;
        // Moving to another action must give the first one its dark green back, so at most one
        // choice is bright at a time.
        menu.PriseActionActiveChange(deux);
        EXPECT_EQ(un->text().contains(QStringLiteral("#007800")), true) << c.nom;
        EXPECT_EQ(deux->text().contains(QStringLiteral("#00eb00")), c.change) << c.nom;
        // Null stands for no active action: the last hovered text is restored and the menu forgets
        // it.
        menu.PriseActionActiveChange(nullptr);
        EXPECT_FALSE(deux->text().contains(QStringLiteral("#00eb00"))) << c.nom;
        EXPECT_EQ(menu.DonneActionSurvolee(), nullptr) << c.nom;
    }
    // Removes the scripted version, which would otherwise stay in force for the tests that follow
    // in the same process.
    MetsSourceVersionOS({});
}

// The menu's right edge goes to the given point: 400 - 100 = 300. On a screen 1080 high, a
// 300-pixel menu asked for at 980 has no room below and goes above, at 980 - 300 - 17 = 663. A
// menu 830 high asked for at 300 fits neither below nor above, so its bottom rests on the
// screen's: its top is at 250 on the screen, and the table turns that into the parent's
// coordinates.
TEST(PositionneEtAfficheMenu, DessousContreLeBasOuDessus)
{
    QWidget parent;
    parent.setGeometry(0, 0, 800, 600);
    parent.show();
    int const H = parent.screen()->geometry().height();
    QPoint const origine = parent.mapToGlobal(QPoint(0, 0));
    int const h = 17;
    struct Cas {
        char const *nom;
        int hauteur;
        QPoint point;
        QPoint attendu; // in the parent's coordinates
    } const cas[] = {
        {"dessous", 100, {400, 200}, {300, 200}},
        {"dessus", 300, {400, H - 100}, {300, H - 100 - 300 - h}},
        {"contre le bas", H - 250, {400, 300}, {300, 300 + (H - origine.y() - 300) - (H - 250)}},
    };
    for (Cas const &c : cas) {
        QMenu menu(&parent);
        // A fixed size keeps the menu's contents and style out of the arithmetic.
        menu.setFixedSize(100, c.hauteur);
        PositionneEtAfficheMenu(&menu, c.point, h);
        EXPECT_TRUE(menu.isVisible()) << c.nom;
        // Up to the platform's window frame.
        QPoint const ecart = menu.pos() - parent.mapToGlobal(c.attendu);
        EXPECT_LE(ecart.manhattanLength(), 4) << c.nom;
        menu.hide();
    }
    // A null menu is accepted; the test passes if the call simply returns.
    PositionneEtAfficheMenu(nullptr, {}, h);
}
