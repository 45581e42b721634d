#include <cmath>
#include <memory>

#include <QImage>
#include <QTest>

#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/tests/correction-zone/EssaisVue.h"
#include "libguikit/core/ThemesQt.h"

using namespace essais_zone;

namespace {

// A detection whose state the test gives.
struct DetectionEssai : ElementLDD {
    int etat = 0;
    int DonneEtat() override { return etat; }
    int DonneNbTextes() const override { return 1; }
};

QColor Theme(char const *nom)
{
    return ThemesQt::Instance()->DonneCouleur(QString::fromLatin1(nom));
}

bool Proche(QColor a, QColor b, int tolerance = 70)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < tolerance;
}

// Whether the pixel is the colour drawn over the white page with some coverage
// (smoothed lines cover their edge pixels partly): it lies on the way from white
// to the colour, at least 40 % of it.
bool Couvert(QColor pixel, QColor c)
{
    int const ecarts[3] = {255 - c.red(), 255 - c.green(), 255 - c.blue()};
    int const valeurs[3] = {pixel.red(), pixel.green(), pixel.blue()};
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (ecarts[i] > ecarts[k])
            k = i;
    if (ecarts[k] < 30)
        return false;
    double const a = (255.0 - valeurs[k]) / ecarts[k];
    if (a < 0.4 || a > 1.15)
        return false;
    int residu = 0;
    for (int i = 0; i < 3; ++i)
        residu += std::abs(static_cast<int>(std::lround(255 - a * ecarts[i])) - valeurs[i]);
    return residu < 45;
}

int PixelsCouverts(QImage const &image, QRect r, QColor couleur)
{
    int n = 0;
    r = r.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Couvert(image.pixelColor(x, y), couleur))
                ++n;
    return n;
}

// How many pixels of the rectangle are close to the colour.
int Pixels(QImage const &image, QRect r, QColor couleur, int tolerance = 70)
{
    int n = 0;
    r = r.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Proche(image.pixelColor(x, y), couleur, tolerance))
                ++n;
    return n;
}

class MarquesVue : public EssaiVue {
protected:
    void SetUp() override
    {
        EssaiVue::SetUp();
        texte = Remplis(Phrases("fr").mid(0, 3));
    }
    void TearDown() override
    {
        soulignes.clear();
        EssaiVue::TearDown();
    }
    // An underline of the kind and state over the word.
    SouligneQt *Souligne(QString const &mot, int genre, int etat, uint16_t autres = 0)
    {
        auto d = std::make_unique<DetectionEssai>();
        d->etat = etat;
        auto s = std::make_unique<SouligneQt>(d.get(), vue);
        s->MetsCodeEtat(static_cast<unsigned int>(genre));
        s->MetsDrapeau(autres, autres != 0);
        int const p = PositionMot(texte, mot);
        s->MetsIntervalle(p, p + static_cast<int>(mot.size()));
        vue->InscrisSouligne(s.get());
        detections.push_back(std::move(d));
        soulignes.push_back(std::move(s));
        return soulignes.back().get();
    }
    // The band just below the word's segment.
    QRect Bande(QString const &mot) const
    {
        int const p = PositionMot(texte, mot);
        SegmentsTexte const s = vue->DonneSegmentsIntervalle(p, p + static_cast<int>(mot.size()), nullptr);
        return QRect(s[0].x, s[0].y + s[0].hauteur - 1, s[0].largeur, 7);
    }
    QRect Boite(QString const &mot) const
    {
        int const p = PositionMot(texte, mot);
        SegmentsTexte const s = vue->DonneSegmentsIntervalle(p, p + static_cast<int>(mot.size()), nullptr);
        return QRect(s[0].x, s[0].y, s[0].largeur, s[0].hauteur);
    }
    QImage Image() { return vue->viewport()->grab().toImage(); }

    QString texte;
    std::vector<std::unique_ptr<DetectionEssai>> detections;
    std::vector<std::unique_ptr<SouligneQt>> soulignes;
};

} // namespace

TEST_F(MarquesVue, CouleurDesSoulignesSelonGenreEtEtat)
{
    struct {
        char const *nom;
        int genre;
        int etat;
        uint16_t autres;
        char const *couleur;
    } const cas[] = {
        {"trait rouge", 8, 0, 0, "couleurCorrSouligneRouge"},
        {"trait violet variante", 8, 0, SouligneQt::kVariante, "couleurCorrSouligneViolet"},
        {"trait gris", 8, 0, SouligneQt::kGris, "couleurCorrSouligneGris"},
        {"trait corrige", 8, 1, 0, "couleurReformulationSouligneBleu"},
        {"ignore noir", 8, 2, 0, "couleurCorrSouligneNoir"},
        {"pointille rouge", 4, 0, 0, "couleurCorrSouligneRouge"},
        {"fin orange", 3, 0, 0, "couleurCorrSouligneOrange"},
        {"vague orange", 2, 0, 0, "couleurCorrSouligneOrange"},
        {"vague grise", 2, 0, SouligneQt::kGris, "couleurCorrSouligneGris"},
        {"crochet rouge", 1, 0, 0, "couleurCorrSouligneRouge"},
        {"crochet ignore gris", 1, 2, 0, "couleurCorrSouligneGris"},
    };
    for (auto const &c : cas) {
        soulignes.clear();
        Souligne(QStringLiteral("voyageurs"), c.genre, c.etat, c.autres);
        QImage const image = Image();
        QColor attendue = Theme(c.couleur);
        if (attendue.alpha() < 255) {
            // Drawn over the white page.
            double const a = attendue.alphaF();
            attendue = QColor(static_cast<int>(attendue.red() * a + 255 * (1 - a)),
                              static_cast<int>(attendue.green() * a + 255 * (1 - a)),
                              static_cast<int>(attendue.blue() * a + 255 * (1 - a)));
        }
        EXPECT_GT(PixelsCouverts(image, Bande(QStringLiteral("voyageurs")), attendue), 8) << c.nom;
        EXPECT_EQ(PixelsCouverts(image, Bande(QStringLiteral("sont")), attendue), 0) << c.nom;
    }
}

TEST_F(MarquesVue, FormesDesTraits)
{
    // A solid line has no gap, a dotted one has gaps along its band.
    auto trous = [&](QImage const &image, QRect bande, QColor c) {
        int meilleur = 0;
        int ligneMeilleure = bande.top();
        for (int y = bande.top(); y <= bande.bottom(); ++y) {
            int const n = Pixels(image, QRect(bande.left(), y, bande.width(), 1), c);
            if (n > meilleur) {
                meilleur = n;
                ligneMeilleure = y;
            }
        }
        return bande.width() - 2 - Pixels(image, QRect(bande.left() + 1, ligneMeilleure, bande.width() - 2, 1), c);
    };
    QRect const bande = Bande(QStringLiteral("voyageurs"));
    Souligne(QStringLiteral("voyageurs"), 8, 0);
    EXPECT_LE(trous(Image(), bande, Theme("couleurCorrSouligneRouge")), 2);
    soulignes.clear();
    Souligne(QStringLiteral("voyageurs"), 6, 3);
    EXPECT_GT(trous(Image(), bande, Theme("couleurCorrSouligneNoir")), 4);
    // A bracket has ticks at both ends, beyond the word's box.
    soulignes.clear();
    Souligne(QStringLiteral("voyageurs"), 1, 0);
    QImage const image = Image();
    QRect const boite = Boite(QStringLiteral("voyageurs"));
    QColor const rouge = Theme("couleurCorrSouligneRouge");
    EXPECT_GT(Pixels(image, QRect(boite.left() - 3, boite.top(), 3, boite.height() + 10), rouge), 1);
    EXPECT_GT(Pixels(image, QRect(boite.right() + 1, boite.top(), 4, boite.height() + 10), rouge), 1);
}

TEST_F(MarquesVue, SurlignementEtSelectionEgale)
{
    int const p = PositionMot(texte, QStringLiteral("voyageurs"));
    vue->AjouteSurlignement(p, p + 9, CouleurSurlignage::RVB(255, 240, 120), {}, nullptr);
    QImage image = Image();
    QRect const boite = Boite(QStringLiteral("voyageurs"));
    QColor const jaune(255, 240, 120);
    EXPECT_GT(Pixels(image, boite, jaune, 20), boite.width() * boite.height() / 3);
    EXPECT_EQ(Pixels(image, Boite(QStringLiteral("priés")), jaune, 20), 0);
    // Selected exactly, it shows its stronger shade instead of the selection.
    vue->SelectionneIntervalle(p, p + 9, false, false);
    image = Image();
    EXPECT_LT(Pixels(image, boite, jaune, 20), boite.width() * boite.height() / 10);
    QColor const selection = Theme("CouleurSelectionDefautCorrecteur");
    EXPECT_LT(Pixels(image, boite, selection, 20), boite.width() * boite.height() / 10);
    // The stronger shade: the same hue, more saturated.
    int plusSatures = 0;
    for (int y = boite.top(); y <= boite.bottom(); ++y)
        for (int x = boite.left(); x <= boite.right(); ++x) {
            QColor const c = image.pixelColor(x, y);
            if (std::abs(c.hsvHue() - jaune.hsvHue()) <= 3 && c.hsvSaturationF() > jaune.hsvSaturationF() + 0.15f)
                ++plusSatures;
        }
    EXPECT_GT(plusSatures, boite.width() * boite.height() / 3);
    // Another selection draws the selection colour.
    vue->SelectionneIntervalle(0, 3, false, false);
    EXPECT_GT(Pixels(Image(), Boite(texte.left(3)), selection, 20), 10);
}

TEST_F(MarquesVue, SeparateurAuDessusDeSaLigne)
{
    auto sep = std::make_unique<SeparateurQt>(vue);
    vue->InscrisSeparateur(sep.get());
    // The first position of the second line.
    QRect const premiere = vue->cursorRect(QTextCursor(vue->document()));
    int const p = vue->cursorForPosition(QPoint(1, premiere.bottom() + premiere.height() / 2 + 4)).position();
    ASSERT_GT(p, 0);
    SegmentsTexte const seg = vue->DonneSegmentsIntervalle(p, p + 1, nullptr);
    ASSERT_EQ(seg.size(), 1);
    QColor const gris = Theme("couleurSeparateur");
    QRect const bande(0, seg[0].y - seg[0].hauteur / 2, vue->viewport()->width(), seg[0].hauteur / 2 + 1);
    int const avant = PixelsCouverts(Image(), bande, gris);
    sep->MetsPosition(p);
    EXPECT_GT(PixelsCouverts(Image(), bande, gris), avant + vue->viewport()->width() / 2);
    sep->Retire();
    EXPECT_EQ(PixelsCouverts(Image(), bande, gris), avant);
}

TEST_F(MarquesVue, DecalageEtRetraitDesMarques)
{
    SouligneQt *s = Souligne(QStringLiteral("voyageurs"), 8, 0);
    int const p = s->DonneDebut();
    auto sep = std::make_unique<SeparateurQt>(vue);
    vue->InscrisSeparateur(sep.get());
    sep->MetsPosition(p);
    // Text inserted before moves the mark; removing over its start clamps it.
    vue->InsereTexteAttribue(nbk::ChaineNAvecAttributs(nbk::ChaineN(QStringLiteral("les "))), 1, p);
    EXPECT_EQ(s->DonneDebut(), p + 4);
    EXPECT_EQ(sep->DonnePosition(), p);
    vue->PriseAccumulTimer();
    vue->SupprimeTexte(p + 2, p + 6);
    EXPECT_EQ(s->DonneDebut(), p + 2);
    EXPECT_EQ(s->DonneFin(), p + 2 + 7);
    // Deleting the underlines of detections inside a range.
    vue->ActualiseMarques(p, p + 100);
    EXPECT_TRUE(vue->DonneSoulignes().isEmpty());
    (void)soulignes.back().release();
}

TEST_F(MarquesVue, CoupeEtRetraitDesSurlignements)
{
    vue->AjouteSurlignement(0, 10, CouleurSurlignage::RVB(1, 2, 3), {}, nullptr);
    vue->AjouteSurlignement(3, 5, CouleurSurlignage::RVB(4, 5, 6), {}, nullptr);
    QList<Surligne *> const &h = vue->DonneSurlignements();
    ASSERT_EQ(h.size(), 3);
    EXPECT_EQ(QPair(h[0]->DonneDebut(), h[0]->DonneFin()), QPair(0, 3));
    EXPECT_EQ(QPair(h[1]->DonneDebut(), h[1]->DonneFin()), QPair(3, 5));
    EXPECT_EQ(QPair(h[2]->DonneDebut(), h[2]->DonneFin()), QPair(5, 10));
    EXPECT_EQ(h[2]->couleur, QColor(1, 2, 3));
    // Reversed bounds are put in order; a colour of kind none adds nothing.
    vue->AjouteSurlignement(30, 20, CouleurSurlignage::RVB(250, 234, 219), {}, nullptr);
    vue->AjouteSurlignement(40, 50, CouleurSurlignage{}, {}, nullptr);
    ASSERT_EQ(h.size(), 4);
    EXPECT_EQ(h[3]->DonneDebut(), 20);
    // Only the rephrasing colours and the empty ones go with the flag.
    vue->RetireSurlignements(0, 100, true);
    EXPECT_EQ(h.size(), 3);
    vue->RetireSurlignements(-1, 0, false);
    EXPECT_TRUE(h.isEmpty());
    // In the rephrasing prism highlights overlap freely; black is transparent.
    ctrl.reformulation = true;
    vue->AjouteSurlignement(0, 10, CouleurSurlignage::RVB(0, 0, 0), {}, nullptr);
    vue->AjouteSurlignement(3, 5, CouleurSurlignage::RVB(4, 5, 6), {}, nullptr);
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[0]->DonneFin(), 10);
    EXPECT_EQ(h[0]->couleur.alpha(), 0);
}

TEST_F(MarquesVue, MarquesSousLePointeurEtRegleDuCrochet)
{
    SouligneQt *trait = Souligne(QStringLiteral("voyageurs"), 8, 0);
    SouligneQt *crochet = Souligne(QStringLiteral("voyageurs"), 1, 0);
    DetectionEssai d;
    int const p = PositionMot(texte, QStringLiteral("voyageurs"));
    vue->AjouteSurlignement(p, p + 9, CouleurSurlignage::RVB(200, 230, 255), {}, &d);
    Image();
    QPoint const centre = Boite(QStringLiteral("voyageurs")).center();
    LesMarquesSousPointeur const m = vue->DonneMarquesSousPointeur(centre);
    EXPECT_EQ(m.souligne, trait);
    EXPECT_NE(m.souligne, crochet);
    ASSERT_NE(m.surligne, nullptr);
    EXPECT_GE(m.position, p);
    EXPECT_LE(m.position, p + 9);
    EXPECT_EQ(vue->DonneMarquesSousPointeur(QPoint(2147483647, 2147483647)).position, -1);
    // Hovering hands the marks to the zone; the pointer becomes the arrow.
    QTest::mouseMove(vue->viewport(), centre);
    ASSERT_FALSE(zone.marquesRecues.isEmpty());
    EXPECT_EQ(zone.marquesRecues.last().souligne, trait);
    EXPECT_EQ(vue->viewport()->cursor().shape(), Qt::ArrowCursor);
    // A removed underline is forgotten by the stored marks.
    soulignes.front().reset();
    EXPECT_EQ(vue->DonneMarquesMemorisees().souligne, nullptr);
    // Thousands of marks on one line.
    for (int i = 0; i < 3000; ++i)
        Souligne(QStringLiteral("Le"), 8, 0);
    Image();
    EXPECT_EQ(vue->DonneSoulignes().size(), 3001);
}
