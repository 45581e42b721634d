/*
 * Paints single cells of a three-column list into off-screen images, then checks both the pixels
 * and the label through which the delegate draws. ListeContexte builds two rows, the model, the
 * view and the delegate; Peins renders one cell and EtendueEncre measures where its ink lies. The
 * label keeps the state of the last cell painted, so each assertion on it has to follow the Peins
 * call it concerns. The last test also replaces the static theme sources, which outlive a test,
 * and ends by installing empty ones.
 */
#include <memory>
#include <vector>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTreeView>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/correction-zone/ListePrismeAvecContexteDeleguay.h"
#include "Quorvel/detections/ElementLDD.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libguikit/core/DLabelElision.h"

namespace {

// A concordance row: the text before the word, the word, the text after it.
class RangeeContexte : public ElementLDD {
public:
    RangeeContexte(QString a, QString m, QString p) : textes{std::move(a), std::move(m), std::move(p)} {}
    int DonneNbTextes() const override { return 3; }
    UniChaineFormatee DonneTexteAffiche(int no) const override
    {
        // A number outside 0 to 2 gives an empty string instead of reading past the array.
        return UniChaineFormatee(UniChaine(no >= 0 && no < 3 ? textes[no] : QString()),
                                 UniChaineFormatee::kCouleurAucune, UniChaineFormatee::kStyleAucun,
                                 UniChaineFormatee::kTailleNormale);
    }
    bool EstContenu() const override { return true; }
    QString textes[3];
};

struct ListeContexte {
    std::unique_ptr<ElementLDDParent> racine = std::make_unique<ElementLDDParent>();
    std::vector<std::unique_ptr<RangeeContexte>> rangees;
    std::unique_ptr<ListeCorrModele> modele;
    QTreeView vue;
    ListePrismeAvecContexteDeleguay *delegue = nullptr;

    ListeContexte()
    {
        // Real text around "voyageurs" and "porte", from the held-out sentences.
        rangees.push_back(std::make_unique<RangeeContexte>(QStringLiteral("Le train partira à l’heure ; les"),
                                                           QStringLiteral("voyageurs"),
                                                           QStringLiteral("sont priés de monter sans tarder.")));
        rangees.push_back(std::make_unique<RangeeContexte>(QStringLiteral("Qui a laissé la"), QStringLiteral("porte"),
                                                           QStringLiteral("du jardin ouverte cette nuit ?")));
        // The root gets raw pointers; rangees keeps ownership of the rows.
        for (auto &r : rangees)
            racine->AjouteEnfant(r.get());
        modele = std::make_unique<ListeCorrModele>(racine.get(), 3);
        vue.setModel(modele.get());
        delegue = new ListePrismeAvecContexteDeleguay(&vue);
        vue.setItemDelegate(delegue);
        vue.setRootIsDecorated(false);
        vue.setIndentation(0);
        // The header has sections only once the model is set, so setModel must come before these
        // per-column calls.
        vue.header()->setSectionResizeMode(0, QHeaderView::Fixed);
        vue.header()->setSectionResizeMode(1, QHeaderView::Fixed);
        vue.header()->setSectionResizeMode(2, QHeaderView::Fixed);
        vue.resize(600, 200);
        vue.show();
    }
    ~ListeContexte()
    {
        // Taken down from reader to data: the view lets go of the model, the model goes, then the
        // rows it was built over. The root is the first member declared and so is destroyed last.
        vue.setModel(nullptr);
        modele.reset();
        rangees.clear();
    }
    // Paints one cell into an image the cell's size; the label keeps its state.
    QImage Peins(int ligne, int colonne, int largeur)
    {
        QModelIndex const index = modele->index(ligne, colonne);
        QStyleOptionViewItem option;
        option.initFrom(&vue);
        // The caller picks the width and the delegate the height, so the view's own column widths
        // play no part.
        option.rect = QRect(0, 0, largeur, delegue->sizeHint(option, index).height());
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels; the white ground makes sure that only what the
        // delegate paints can count as ink.
        image.fill(Qt::white);
        QPainter p(&image);
        delegue->paint(&p, option, index);
        return image;
    }
};

// The horizontal extent of the dark pixels.
std::pair<int, int> EtendueEncre(QImage const &image)
{
    // With no dark pixel the result is {width, -1}, so a negative second value means that nothing
    // was drawn.
    int gauche = image.width();
    int droite = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    return {gauche, droite};
}

} // namespace

TEST(ListePrismeAvecContexteDeleguay, ElisionEtAlignementParColonne)
{
    ListeContexte l;
    l.delegue->PriseZoom(1.0);
    DLabelElision const *label = l.delegue->DonneLabel();
    // Widths are chosen against the first row: 60 pixels cut the long left context and 500 hold it
    // whole, while "voyageurs" must stay uncut even in 20.
    struct Cas {
        char const *nom;
        int colonne;
        int largeur;
        DLabelElision::Elision mode;
        bool elide;
        bool contreLaDroite;
    } const cas[] = {
        {"contexte gauche etroit", 0, 60, DLabelElision::ElisionDebut, true, true},
        {"contexte gauche large", 0, 500, DLabelElision::ElisionDebut, false, true},
        {"mot jamais coupe", 1, 20, DLabelElision::ElisionAucune, false, false},
        {"contexte droit etroit", 2, 60, DLabelElision::ElisionFin, true, false},
    };
    for (Cas const &c : cas) {
        QImage const image = l.Peins(0, c.colonne, c.largeur);
        EXPECT_EQ(label->DonneModeElision(), c.mode) << c.nom;
        EXPECT_EQ(label->EstEliday(), c.elide) << c.nom;
        auto const [gauche, droite] = EtendueEncre(image);
        // Fatal, because without ink the edge checks below would compare mere starting values.
        ASSERT_GE(droite, 0) << c.nom;
        if (c.contreLaDroite) {
            // At a width of 60 the last column is 59, and ink must reach column 56 or further.
            EXPECT_GE(droite, c.largeur - 4) << c.nom;
        } else if (c.colonne == 2) {
            EXPECT_LE(gauche, 3) << c.nom;
        }
    }
    // Cut at its start, the left context keeps its end: "les" and the ellipsis before it.
    l.Peins(0, 0, 60);
    EXPECT_TRUE(label->DonneTexte().endsWith(QStringLiteral("les")));
    // The mask drops the vertical flags, so just the horizontal part is compared.
    EXPECT_EQ(label->DonneAlignement() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    l.Peins(0, 1, 100);
    EXPECT_EQ(label->DonneAlignement() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    l.Peins(0, 2, 100);
    EXPECT_EQ(label->DonneAlignement() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(ListePrismeAvecContexteDeleguay, ZoomPlafonneEtTailles)
{
    ListeContexte l;
    // The spy has to be connected before the first zoom change to count both.
    QSignalSpy tailles(l.delegue, &QAbstractItemDelegate::sizeHintChanged);
    l.delegue->PriseZoom(1.2);
    EXPECT_DOUBLE_EQ(l.delegue->DonneZoom(), 1.2);
    l.delegue->PriseZoom(3.0);
    // 3.0 is over the ceiling and is brought down to 1.38.
    EXPECT_DOUBLE_EQ(l.delegue->DonneZoom(), 1.38);
    // One signal for 1.2 and one for the capped 1.38.
    EXPECT_EQ(tailles.count(), 2);
    EXPECT_EQ(l.vue.font().pixelSize(), l.delegue->DonnePoliceZoomee().pixelSize());
    // Built after the last zoom change, so the sizes expected below are those of the capped font.
    QFontMetrics const mesures(l.delegue->DonnePoliceZoomee());
    QStyleOptionViewItem option;
    // The context columns ask for no width of their own; the word column asks for its text's width
    // plus 10.
    EXPECT_EQ(l.delegue->sizeHint(option, l.modele->index(0, 0)), QSize(0, mesures.height() + 2));
    EXPECT_EQ(l.delegue->sizeHint(option, l.modele->index(0, 2)).width(), 0);
    EXPECT_EQ(l.delegue->sizeHint(option, l.modele->index(1, 1)).width(),
              mesures.boundingRect(QStringLiteral("porte")).width() + 10);
    EXPECT_EQ(l.delegue->createEditor(&l.vue, option, l.modele->index(0, 1)), nullptr);
    // An invalid index paints nothing and measures only the height.
    EXPECT_EQ(l.delegue->sizeHint(option, QModelIndex()).width(), 0);
}

TEST(ListePrismeAvecContexteDeleguay, SansThemeLeLabelGardeSaFeuille)
{
    ListeContexte l;
    // DonneLabel returns a pointer to const, and the test must plant a recognisable style sheet on
    // the label.
    auto *label = const_cast<DLabelElision *>(l.delegue->DonneLabel());
    label->setStyleSheet(QStringLiteral("QWidget { color: red; }"));
    ThemesSysteme::Sources sources;
    sources.nomThemeGtk = [] { return QStringLiteral("HighContrast"); };
    ThemesSysteme::MetsSources(sources);
    ThemesSysteme::OublieReponses();
    // Fatal, since the style sheet check proves something only if the replaced source really took
    // effect.
    ASSERT_TRUE(ThemesSysteme::DonneDesactiveThemeComplet());
    l.Peins(0, 0, 200);
    EXPECT_EQ(label->styleSheet(), QStringLiteral("QWidget { color: red; }"));
    sources.nomThemeGtk = [] { return QStringLiteral("Adwaita"); };
    ThemesSysteme::MetsSources(sources);
    ThemesSysteme::OublieReponses();
    ASSERT_FALSE(ThemesSysteme::DonneDesactiveThemeComplet());
    l.Peins(0, 0, 200);
    EXPECT_NE(label->styleSheet(), QStringLiteral("QWidget { color: red; }"));
    // A leftover "%1" would mean that the style sheet was applied without its argument filled in.
    EXPECT_FALSE(label->styleSheet().contains(QStringLiteral("%1")));
    ThemesSysteme::MetsSources({});
    ThemesSysteme::OublieReponses();
}
