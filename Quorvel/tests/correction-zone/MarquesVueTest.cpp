#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "Quorvel/correction-zone/ReglesMarques.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/correction-zone/EssaisVue.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/settings/Reglage.h"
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
    // Hovering hands the marks to the zone; the pointer becomes the arrow. The
    // move is sent as the window system gives it: QTest's moves without a button
    // go through the offscreen cursor, which marks them as made by Qt, and the
    // touch handlers drop those as the echo of a finger.
    QMouseEvent survol(QEvent::MouseMove, QPointF(centre), vue->viewport()->mapToGlobal(QPointF(centre)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vue->viewport(), &survol);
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

TEST_F(MarquesVue, BandeJusquALaBulleSansSurvol)
{
    Souligne(QStringLiteral("voyageurs"), 8, 0);
    Image();
    QPoint const centre = Boite(QStringLiteral("voyageurs")).center();
    QPoint const global = vue->viewport()->mapToGlobal(centre);
    // The bubble hangs below the word; the pointer crossing the strip between
    // them on its way down must not hand other marks over.
    struct {
        char const *nom;
        bool visible;
        int hautBulle;
        bool survol;
    } const cas[] = {
        {"bulle cachee", false, global.y() + zone.ecart, true},
        {"dans la bande au-dessus de la bulle", true, global.y() + zone.ecart, false},
        {"juste au-dessus de la bande", true, global.y() + zone.ecart + 2, true},
        {"dans la bulle", true, global.y() - 2, false},
    };
    for (auto const &c : cas) {
        zone.aInfobulle = true;
        zone.infobulleVisible = c.visible;
        zone.rectangleInfobulle = QRect(global.x() - 50, c.hautBulle, 200, 80);
        qsizetype const avant = zone.marquesRecues.size();
        vue->MetAJourMarquesSousPointeur(centre);
        EXPECT_EQ(zone.marquesRecues.size() > avant, c.survol) << c.nom;
    }
}

TEST_F(MarquesVue, VariantesDuTheme)
{
    ThemesQt *themes = ThemesQt::Instance();
    QString const texteSysteme = *themes->DonneValeur(u"couleurTexteSysteme");
    QString const rouge = *themes->DonneValeur(u"couleurCorrSouligneRouge");
    QString const orange = *themes->DonneValeur(u"couleurCorrSouligneOrange");
    QColor const vert(0, 140, 60);
    themes->AjouterVariable(QStringLiteral("couleurTexteSysteme"), vert);
    auto remets = [&] {
        themes->AjouterVariable(QStringLiteral("couleurTexteSysteme"), texteSysteme);
        themes->AjouterVariable(QStringLiteral("couleurCorrSouligneRouge"), rouge);
        themes->AjouterVariable(QStringLiteral("couleurCorrSouligneOrange"), orange);
        ThemesSysteme::MetsSources({});
        ThemesSysteme::OublieReponses();
    };
    auto sources = [](bool contraste, bool fonce) {
        ThemesSysteme::Sources s;
        s.nomThemeGtk = [contraste] { return contraste ? QStringLiteral("HighContrast") : QStringLiteral("Adwaita"); };
        s.couleurFaceBoutons = [fonce] { return std::optional<QColor>(fonce ? QColor(0, 0, 0) : QColor(239, 239, 239)); };
        ThemesSysteme::MetsSources(s);
        ThemesSysteme::OublieReponses();
    };
    QRect const bande = Bande(QStringLiteral("voyageurs"));
    QRect const bandeVoisine = Bande(QStringLiteral("sont"));
    // An ignored detection's line is black, or the text's colour where the
    // desktop turns the full theme off.
    Souligne(QStringLiteral("voyageurs"), 6, 2);
    sources(false, false);
    EXPECT_EQ(PixelsCouverts(Image(), bande, vert), 0);
    sources(true, false);
    QImage image = Image();
    EXPECT_GT(PixelsCouverts(image, bande, vert), 8);
    EXPECT_EQ(PixelsCouverts(image, bandeVoisine, vert), 0);
    // Changed theme colours reach the lines and the wave tiles.
    sources(false, false);
    soulignes.clear();
    QColor const bleu(20, 60, 230);
    QColor const turquoise(0, 170, 170);
    themes->AjouterVariable(QStringLiteral("couleurCorrSouligneRouge"), bleu);
    themes->AjouterVariable(QStringLiteral("couleurCorrSouligneOrange"), turquoise);
    Souligne(QStringLiteral("voyageurs"), 8, 0);
    Souligne(QStringLiteral("sont"), 2, 0);
    image = Image();
    EXPECT_GT(PixelsCouverts(image, bande, bleu), 8);
    EXPECT_GT(PixelsCouverts(image, bandeVoisine, turquoise), 4);
    EXPECT_EQ(PixelsCouverts(image, bandeVoisine, bleu), 0);
    // On a dark background a highlight takes a darker shade of its colour.
    soulignes.clear();
    int const p = PositionMot(texte, QStringLiteral("voyageurs"));
    QColor const jaune(255, 240, 120);
    vue->AjouteSurlignement(p, p + 9, CouleurSurlignage::RVB(255, 240, 120), {}, nullptr);
    QRect const boite = Boite(QStringLiteral("voyageurs"));
    sources(false, true);
    image = Image();
    EXPECT_LT(Pixels(image, boite, jaune, 20), boite.width() * boite.height() / 10);
    int sombres = 0;
    for (int y = boite.top(); y <= boite.bottom(); ++y)
        for (int x = boite.left(); x <= boite.right(); ++x) {
            QColor const c = image.pixelColor(x, y);
            if (std::abs(c.hsvHue() - jaune.hsvHue()) <= 4 && c.lightnessF() < jaune.lightnessF() * 0.6f)
                ++sombres;
        }
    EXPECT_GT(sombres, boite.width() * boite.height() / 3);
    remets();
}

TEST_F(MarquesVue, ImpressionAvecLesMarques)
{
    vue->Reinitialise();
    texte = Remplis(Phrases("fr").mid(0, 20));
    Souligne(QStringLiteral("voyageurs"), 8, 0);
    // Five characters near the end of the text.
    int const pDernier = static_cast<int>(texte.size()) - 10;
    QString const dernier = texte.mid(pDernier, 5);
    ASSERT_GT(pDernier, 0);
    // An underline far below what the view shows is printed too.
    vue->setGeometry(0, 0, 640, 40);
    QApplication::processEvents();
    int premier = 0;
    int visibleFin = 0;
    vue->DonnePlageVisible(true, premier, visibleFin);
    ASSERT_LT(visibleFin, pDernier);
    auto d = std::make_unique<DetectionEssai>();
    auto bas = std::make_unique<SouligneQt>(d.get(), vue);
    bas->MetsCodeEtat(8);
    bas->MetsIntervalle(pDernier, pDernier + static_cast<int>(dernier.size()));
    vue->InscrisSouligne(bas.get());
    int const p = PositionMot(texte, QStringLiteral("priés"));
    vue->AjouteSurlignement(p, p + 5, CouleurSurlignage::RVB(255, 240, 120), {}, nullptr);

    // What the printer does: the view lays its text out again on a page through
    // a layout of its own, and draws it.
    QTextDocument *document = vue->document();
    QObject *parentDocument = document->parent();
    QTextDocument *copie = document->clone();
    auto *disposition = new TexteCorrigeQtLayout(copie, vue);
    copie->setDocumentLayout(disposition);
    document->setParent(nullptr);
    vue->setDocument(copie);
    QImage page(500, 1600, QImage::Format_ARGB32);
    page.fill(Qt::white);
    disposition->setPaintDevice(&page);
    copie->setPageSize(QSizeF(500, 1600));
    ASSERT_EQ(disposition->pageCount(), 1);
    int const rafraichisAvant = ctrl.rafraichissements;
    vue->DebuteImpression(nullptr);
    {
        QPainter peintre(&page);
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.clip = QRectF(0, 0, 500, 1600);
        contexte.palette.setColor(QPalette::Text, Qt::black);
        disposition->draw(&peintre, contexte);
    }
    auto bandeImprimee = [&](int debut, int fin) {
        SegmentsTexte const s = vue->DonneSegmentsIntervalle(debut, fin, nullptr);
        return s.isEmpty() ? QRect() : QRect(s[0].x, s[0].y + s[0].hauteur - 1, s[0].largeur, 7);
    };
    QColor const rouge = Theme("couleurCorrSouligneRouge");
    int const pv = PositionMot(texte, QStringLiteral("voyageurs"));
    int const ps = PositionMot(texte, QStringLiteral("sont"));
    EXPECT_GT(PixelsCouverts(page, bandeImprimee(pv, pv + 9), rouge), 8);
    EXPECT_GT(PixelsCouverts(page, bandeImprimee(pDernier, pDernier + static_cast<int>(dernier.size())), rouge), 8);
    EXPECT_EQ(PixelsCouverts(page, bandeImprimee(ps, ps + 4), rouge), 0);
    SegmentsTexte const h = vue->DonneSegmentsIntervalle(p, p + 5, nullptr);
    ASSERT_FALSE(h.isEmpty());
    QRect const boite(h[0].x, h[0].y, h[0].largeur, h[0].hauteur);
    EXPECT_GT(Pixels(page, boite, QColor(255, 240, 120), 20), boite.width() * boite.height() / 3);
    vue->TermineImpression(nullptr);
    vue->setDocument(document);
    document->setParent(parentDocument);
    delete copie;
    // Both hooks had the controller refresh its blocks; the position comes back
    // through a plain click of the controller.
    EXPECT_EQ(ctrl.rafraichissements, rafraichisAvant + 2);
    vue->setGeometry(0, 0, 640, 200);
    int const avantClics = static_cast<int>(ctrl.clics.size());
    vue->RestaurePositionEtDefilement(pv, pv + 9, 0, 40);
    ASSERT_EQ(ctrl.clics.size(), avantClics + 1);
    EXPECT_EQ(ctrl.clics.last().position, pv);
    EXPECT_EQ(ctrl.clics.last().nombre, 1);
    EXPECT_FALSE(ctrl.clics.last().droit);
    EXPECT_EQ(vue->verticalScrollBar()->value(), 40);
}

TEST_F(MarquesVue, CouleursDesEmplacementsEtDesTraitsSansDetection)
{
    StReglagesEssai reglages;
    Reglage *couleurSoulignes = reglages.Donne(ReglagesQuorvel::kTableApparence, 4);
    ASSERT_NE(couleurSoulignes, nullptr);
    struct {
        char const *nom;
        int genre;
        int etat;
        bool avecDetection;
        int slot;
        uint16_t autres;
        int preference;
        char const *couleur;
    } const cas[] = {
        {"pointille genre 5", 5, 0, true, 0, 0, 0, "couleurCorrSouligneRouge"},
        {"pointille emplacement 2", 4, 0, true, 2, 0, 0, "couleurCorrSouligneOrange"},
        {"pointille variante", 5, 0, true, 0, SouligneQt::kVariante, 0, "couleurCorrSouligneViolet"},
        {"trait emplacement 2", 8, 0, true, 2, 0, 0, "couleurCorrSouligneOrange"},
        {"trait genre 15", 15, 0, true, 0, 0, 0, "couleurCorrSouligneRouge"},
        {"corrige sans detection, vert", 6, 1, false, 0, 0, 0, "couleurCorrSouligneVert"},
        {"corrige sans detection, bleu", 6, 1, false, 0, 0, 1, "couleurCorrSouligneBleu"},
    };
    for (auto const &c : cas) {
        soulignes.clear();
        couleurSoulignes->MetsValeur(c.preference);
        SouligneQt *s = Souligne(QStringLiteral("voyageurs"), c.genre, c.etat, c.autres);
        s->MetsNoSlot(c.slot);
        if (!c.avecDetection) {
            s->MetsElement(nullptr);
            s->MetsTraitement(static_cast<unsigned int>(c.etat));
        }
        QImage const image = Image();
        QColor const attendue = Theme(c.couleur);
        EXPECT_GT(PixelsCouverts(image, Bande(QStringLiteral("voyageurs")), attendue), 8) << c.nom;
        EXPECT_EQ(PixelsCouverts(image, Bande(QStringLiteral("sont")), attendue), 0) << c.nom;
    }
    couleurSoulignes->MetsValeur(0);
}

TEST_F(MarquesVue, LaVagueAlterneAvecLaPeriodeDeLaLigne)
{
    Souligne(QStringLiteral("voyageurs"), 2, 0);
    QImage const image = Image();
    QRect const bande = Bande(QStringLiteral("voyageurs")).adjusted(2, -2, -2, 2);
    QColor const orange = Theme("couleurCorrSouligneOrange");
    double const periode = vue->cursorRect(QTextCursor(vue->document())).height() * 0.25;
    ASSERT_GT(periode, 1);
    // The mean height of the wave's pixels, column by column, swings about its
    // middle twice a period.
    std::vector<double> hauteurs;
    for (int x = bande.left(); x <= bande.right(); ++x) {
        double somme = 0;
        int n = 0;
        for (int y = bande.top(); y <= bande.bottom(); ++y)
            if (Couvert(image.pixelColor(x, y), orange)) {
                somme += y;
                ++n;
            }
        if (n > 0)
            hauteurs.push_back(somme / n);
    }
    ASSERT_GT(hauteurs.size(), static_cast<std::size_t>(bande.width() * 3 / 4));
    double const milieu = (*std::min_element(hauteurs.begin(), hauteurs.end()) +
                           *std::max_element(hauteurs.begin(), hauteurs.end())) / 2;
    EXPECT_GE(*std::max_element(hauteurs.begin(), hauteurs.end()) - milieu, 0.5);
    int traversees = 0;
    for (std::size_t i = 1; i < hauteurs.size(); ++i)
        if ((hauteurs[i - 1] < milieu) != (hauteurs[i] < milieu))
            ++traversees;
    double const attendues = 2.0 * static_cast<double>(hauteurs.size()) / periode;
    EXPECT_GT(traversees, attendues * 0.6);
    EXPECT_LT(traversees, attendues * 1.4);
}

// The sentences of a text being opened come at its end, past every mark: the
// marks stay where they are and the text's length counts the queued ones. A
// mark its display moves further on, or a separator placed there, still
// follows a text inserted before it.
TEST_F(MarquesVue, LesInsertionsApresLesMarquesLesLaissentLesAutresLesDecalent)
{
    auto texteDe = [](char const *t) { return nbk::ChaineNAvecAttributs(nbk::ChaineN(QString::fromUtf8(t))); };
    int const n = vue->DonneLongueurTexte();
    SouligneQt *s = Souligne(QStringLiteral("voyageurs"), 8, 0);
    int const p = s->DonneDebut();
    int const f = s->DonneFin();
    auto sep = std::make_unique<SeparateurQt>(vue);
    vue->InscrisSeparateur(sep.get());
    sep->MetsPosition(n);
    vue->AjouteSurlignement(p, f, CouleurSurlignage::RVB(1, 2, 3), {}, nullptr);
    QList<Surligne *> const &h = vue->DonneSurlignements();
    ASSERT_EQ(h.size(), 1);

    for (int i = 0; i < 3; ++i)
        vue->InsereTexteAttribue(texteDe(" Une phrase."), 1, vue->DonneLongueurTexte());
    EXPECT_EQ(vue->DonneLongueurTexte(), n + 36);
    EXPECT_EQ(QPair(s->DonneDebut(), s->DonneFin()), QPair(p, f));
    EXPECT_EQ(QPair(h[0]->DonneDebut(), h[0]->DonneFin()), QPair(p, f));
    EXPECT_EQ(sep->DonnePosition(), n) << "a separator at the insertion's place stays";

    struct Cas {
        char const *nom;
        int position;   // where "les " goes
        int debut, fin; // the underline's range afterwards
        int separateur; // the separator's position afterwards
    };
    // The underline is moved over the third queued sentence's "phrase", the
    // separator to that sentence's start.
    s->MetsIntervalle(n + 29, n + 35);
    sep->MetsPosition(n + 24);
    Cas const cas[] = {
        {"between them", n + 26, n + 33, n + 39, n + 24},
        {"before both", n + 12, n + 37, n + 43, n + 28},
        {"after both", n + 44, n + 37, n + 43, n + 28},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        vue->InsereTexteAttribue(texteDe("les "), 1, c.position);
        EXPECT_EQ(QPair(s->DonneDebut(), s->DonneFin()), QPair(c.debut, c.fin));
        EXPECT_EQ(sep->DonnePosition(), c.separateur);
    }
    EXPECT_EQ(QPair(h[0]->DonneDebut(), h[0]->DonneFin()), QPair(p, f)) << "text after a highlight leaves it";
    vue->PriseAccumulTimer();
    EXPECT_EQ(vue->DonneLongueurTexte(), n + 48);
    EXPECT_EQ(vue->document()->characterCount() - 1, n + 48) << "the queue applied, nothing left counted";
    EXPECT_EQ(QString::fromStdU16String(vue->DonneToutLeTexte().Texte()).mid(s->DonneDebut(), 6),
              QStringLiteral("phrase"));

    // A highlight placed past every other mark follows an edit before it too.
    vue->AjouteSurlignement(n + 45, n + 47, CouleurSurlignage::RVB(4, 5, 6), {}, nullptr);
    ASSERT_EQ(h.size(), 2);
    vue->InsereTexteAttribue(texteDe("les "), 1, n + 44);
    EXPECT_EQ(QPair(h[1]->DonneDebut(), h[1]->DonneFin()), QPair(n + 49, n + 51));
    vue->PriseAccumulTimer();
}

// Every kind of mark, placed before, around, at the edges of, inside and after
// an edit, ends where the rules put it when each mark is moved on its own, for
// insertions, removals and replacements in turn; and a later edit past every
// mark still leaves them be while one before them still moves them.
TEST_F(MarquesVue, ChaqueEditionDeplaceLesMarquesCommeUneAUne)
{
    using regles_marques::Intervalle;
    int const n = vue->DonneLongueurTexte();
    int const p = 40;
    ASSERT_GT(n, p + 60);
    auto souligne = [&](int d, int f) {
        auto det = std::make_unique<DetectionEssai>();
        auto s = std::make_unique<SouligneQt>(det.get(), vue);
        s->MetsCodeEtat(8);
        s->MetsIntervalle(d, f);
        vue->InscrisSouligne(s.get());
        detections.push_back(std::move(det));
        soulignes.push_back(std::move(s));
    };
    // Bounds around p: before, ending at it, empty at it, starting at it,
    // over it, inside the edited range, over its end, from its end, after.
    Intervalle const places[] = {{p - 10, p - 5}, {p - 5, p},     {p, p},         {p, p + 3},     {p - 2, p + 2},
                                 {p + 1, p + 2},  {p + 2, p + 8}, {p + 4, p + 9}, {p + 4, p + 4}, {p + 20, p + 30},
                                 {p - 3, p + 12}};
    for (Intervalle const &i : places)
        souligne(i.debut, i.fin);
    // Highlights that do not overlap, so that none cuts another.
    vue->AjouteSurlignement(p - 4, p, CouleurSurlignage::RVB(1, 2, 3), {}, nullptr);
    vue->AjouteSurlignement(p, p + 4, CouleurSurlignage::RVB(1, 2, 3), {}, nullptr);
    vue->AjouteSurlignement(p + 6, p + 6, CouleurSurlignage::RVB(1, 2, 3), {}, nullptr);
    vue->AjouteSurlignement(p + 30, p + 40, CouleurSurlignage::RVB(1, 2, 3), {}, nullptr);
    std::vector<std::unique_ptr<SeparateurQt>> separateurs;
    for (int position : {p - 1, p, p + 2, p + 4, p + 10}) {
        separateurs.push_back(std::make_unique<SeparateurQt>(vue));
        vue->InscrisSeparateur(separateurs.back().get());
        separateurs.back()->MetsPosition(position);
    }
    QList<Surligne *> const &h = vue->DonneSurlignements();
    ASSERT_EQ(h.size(), 4);

    auto marques = [&] {
        std::vector<Intervalle> m;
        for (auto const &s : soulignes)
            m.push_back({s->DonneDebut(), s->DonneFin()});
        for (Surligne const *s : h)
            m.push_back({s->DonneDebut(), s->DonneFin()});
        return m;
    };
    auto positions = [&] {
        std::vector<int> m;
        for (auto const &s : separateurs)
            m.push_back(s->DonnePosition());
        return m;
    };
    auto texteDe = [](QString const &t) { return nbk::ChaineNAvecAttributs(nbk::ChaineN(t)); };

    struct Cas {
        char const *nom;
        int debut, fin; // the range edited, empty for an insertion
        int longueur;   // the characters put there
        bool remplacement;
    };
    Cas const cas[] = {
        {"insertion as a replacement", p, p, 3, true},
        {"insertion at the place", p, p, 3, false},
        {"insertion inside", p + 2, p + 2, 2, false},
        {"removal from the place", p, p + 4, 0, false},
        {"removal over a start", p - 1, p + 1, 0, false},
        {"removal of a mark's end", p + 6, p + 8, 0, false},
        {"longer replacement", p, p + 4, 6, true},
        {"shorter replacement", p, p + 4, 2, true},
        {"replacement by nothing", p + 1, p + 3, 0, true},
        {"replacement after every mark", n - 5, n - 2, 4, true},
        {"insertion at the end", n, n, 5, false},
        {"removal far before", 2, 5, 0, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        vue->PriseAccumulTimer();
        int const longueurAvant = vue->DonneLongueurTexte();
        std::vector<Intervalle> attendues = marques();
        std::vector<int> attenduesSep = positions();
        if (c.remplacement) {
            Intervalle const r = {c.debut, std::min(c.fin, longueurAvant)};
            for (Intervalle &m : attendues)
                m = regles_marques::DecaleRemplacement(m, r, c.longueur);
            for (int &s : attenduesSep)
                if (r.debut < s)
                    s = regles_marques::DecaleRemplacement({s, s}, r, c.longueur).debut;
            vue->RemplaceIntervalle(c.debut, c.fin, UniChaine(QString(c.longueur, QLatin1Char('x'))), false);
        } else {
            int const delta = c.fin > c.debut ? c.debut - c.fin : c.longueur;
            regles_marques::Edition const e = regles_marques::BorneEdition(longueurAvant, c.debut, delta);
            for (Intervalle &m : attendues)
                m = regles_marques::DecaleIntervalle(m, e);
            for (int &s : attenduesSep)
                s = regles_marques::DecalePosition(s, e);
            if (delta < 0)
                vue->SupprimeTexte(c.debut, c.fin);
            else
                vue->InsereTexteAttribue(texteDe(QString(c.longueur, QLatin1Char('y'))), 1, c.debut);
        }
        std::vector<Intervalle> const obtenues = marques();
        ASSERT_EQ(obtenues.size(), attendues.size());
        for (std::size_t i = 0; i < obtenues.size(); ++i) {
            EXPECT_EQ(obtenues[i].debut, attendues[i].debut) << "mark " << i;
            EXPECT_EQ(obtenues[i].fin, attendues[i].fin) << "mark " << i;
        }
        EXPECT_EQ(positions(), attenduesSep);
    }
    vue->PriseAccumulTimer();
    // One by hand: the mark that was {p + 20, p + 30} went through +3, +3, +2,
    // -4, -2, -2, +2, -2, -2, nothing twice, then -3 before it.
    EXPECT_EQ(QPair(soulignes[9]->DonneDebut(), soulignes[9]->DonneFin()), QPair(p + 15, p + 25));
    // The last mark still counts in the bound: an insertion inside it makes it grow.
    int const fin = h[3]->DonneFin();
    vue->InsereTexteAttribue(texteDe(QStringLiteral("zz")), 1, fin - 1);
    EXPECT_EQ(h[3]->DonneFin(), fin + 2);
    vue->PriseAccumulTimer();
    EXPECT_EQ(vue->DonneLongueurTexte(), vue->document()->characterCount() - 1);
}

// Within a turn of grouped edits the marks follow the edits at its end. Each
// way of reading or changing the marks between two edits of a turn gives
// what it gives when each edit moves the marks at once, and the marks end in
// the same places.
TEST_F(MarquesVue, UneLectureEntreDeuxEditionsDUnTourVoitLesMarquesDeplacees)
{
    auto texteDe = [](char const *t) { return nbk::ChaineNAvecAttributs(nbk::ChaineN(QString::fromUtf8(t))); };
    int const p = 40;
    ASSERT_GT(vue->DonneLongueurTexte(), p + 60);
    struct Marques {
        SouligneQt *souligne = nullptr;
        std::unique_ptr<SouligneQt> ajoute;
        std::unique_ptr<SeparateurQt> separateur;
    };
    struct Cas {
        char const *nom;
        // Between the two edits; answers what it read.
        std::function<std::vector<int>(Marques &)> entre;
    };
    auto nouveauSouligne = [&](Marques &m, int d, int f) {
        auto det = std::make_unique<DetectionEssai>();
        m.ajoute = std::make_unique<SouligneQt>(det.get(), vue);
        m.ajoute->MetsIntervalle(d, f);
        vue->InscrisSouligne(m.ajoute.get());
        detections.push_back(std::move(det));
    };
    Cas const cas[] = {
        {"an underline's range",
         [](Marques &m) { return std::vector<int>{m.souligne->DonneDebut(), m.souligne->DonneFin()}; }},
        {"the highlights' list",
         [&](Marques &) {
             std::vector<int> lus;
             for (Surligne const *h : vue->DonneSurlignements())
                 lus.insert(lus.end(), {h->DonneDebut(), h->DonneFin()});
             return lus;
         }},
        {"a separator's position", [](Marques &m) { return std::vector<int>{m.separateur->DonnePosition()}; }},
        {"an underline registered",
         [&](Marques &m) {
             nouveauSouligne(m, p + 12, p + 16);
             return std::vector<int>{};
         }},
        {"an underline placed again",
         [&](Marques &m) {
             m.souligne->MetsIntervalle(p + 2, p + 7);
             return std::vector<int>{};
         }},
        {"a highlight added",
         [&](Marques &) {
             vue->AjouteSurlignement(p + 11, p + 13, CouleurSurlignage::RVB(7, 8, 9), {}, nullptr);
             return std::vector<int>{};
         }},
        {"a separator taken out",
         [](Marques &m) {
             m.separateur->Retire();
             return std::vector<int>{};
         }},
        {"a separator placed again",
         [&](Marques &m) {
             m.separateur->MetsPosition(p + 30);
             return std::vector<int>{};
         }},
        {"the underlines taken out over a range",
         [&](Marques &m) {
             vue->ActualiseMarques(p + 4, p + 12);
             if (!vue->DonneSoulignes().contains(m.souligne)) {
                 (void)soulignes.back().release();
                 m.souligne = nullptr;
             }
             return std::vector<int>{m.souligne == nullptr ? 1 : 0};
         }},
    };
    // One run: marks placed, an insertion before them and one inside the
    // underline, the reading, an insertion past the separator; then every
    // mark as it ends.
    auto deroule = [&](Cas const &c, bool groupe) {
        Marques m;
        m.souligne = Souligne(QStringLiteral("voyageurs"), 8, 0);
        m.souligne->MetsIntervalle(p, p + 5);
        vue->AjouteSurlignement(p + 10, p + 14, CouleurSurlignage::RVB(1, 2, 3), {}, nullptr);
        m.separateur = std::make_unique<SeparateurQt>(vue);
        vue->InscrisSeparateur(m.separateur.get());
        m.separateur->MetsPosition(p + 20);
        if (groupe)
            vue->DebuteEditionsGroupees();
        vue->InsereTexteAttribue(texteDe("les "), 1, p - 3);
        vue->InsereTexteAttribue(texteDe("un "), 1, p + 6);
        std::vector<int> lus = c.entre(m);
        vue->InsereTexteAttribue(texteDe("des "), 1, p + 28);
        if (groupe)
            vue->TermineEditionsGroupees(false);
        vue->PriseAccumulTimer();
        for (SouligneQt const *s : {m.souligne, m.ajoute.get()})
            if (s != nullptr && s->EstInscrit())
                lus.insert(lus.end(), {s->DonneDebut(), s->DonneFin()});
        for (Surligne const *h : vue->DonneSurlignements())
            lus.insert(lus.end(), {h->DonneDebut(), h->DonneFin()});
        lus.insert(lus.end(), {m.separateur->DonnePosition(), m.separateur->EstPlace() ? 1 : 0});
        // The run's marks go, so that the next run starts from none.
        m.ajoute.reset();
        soulignes.clear();
        vue->RetireSurlignements(-1, -1, false);
        m.separateur.reset();
        return lus;
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<int> const uneAUne = deroule(c, false);
        std::vector<int> const groupees = deroule(c, true);
        EXPECT_EQ(groupees, uneAUne);
    }
}

// An underline registered or taken out far from the view changes no pixel in
// it: the view is not painted again for it. Near the view, or while the
// document does not yet hold what the marks are placed in, it is. One skipped
// is drawn once scrolled to.
TEST_F(EssaiVue, UnSouligneLoinDeLaVueNeLaRepeintPas)
{
    QString texte;
    for (int i = 0; i < 300; ++i)
        texte += QStringLiteral("Ligne %1 du texte, assez longue pour une ligne.\n").arg(i);
    vue->InsereTexteAttribue(nbk::ChaineNAvecAttributs(nbk::ChaineN(texte)), 1, 0);
    vue->PriseAccumulTimer();
    vue->document()->documentLayout()->documentSize();
    QCoreApplication::processEvents();
    ASSERT_GT(vue->verticalScrollBar()->maximum(), 6 * vue->viewport()->height());
    int premierVisible = 0, dernierVisible = 0;
    vue->DonnePlageVisible(false, premierVisible, dernierVisible);
    // The line holding the position, as [debut, fin) of its word "Ligne".
    auto ligne = [&](int position) {
        int const debut = static_cast<int>(texte.lastIndexOf(QChar(u'\n'), position - 1)) + 1;
        return std::pair<int, int>{debut, debut + 5};
    };
    int const longueurLigne = static_cast<int>(texte.indexOf(QChar(u'\n')) + 1);
    CompteEvenements compte(QEvent::Paint);
    vue->viewport()->installEventFilter(&compte);
    auto peint = [&](std::function<void()> const &action) {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        compte.n = 0;
        action();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return compte.n > 0;
    };
    DetectionEssai detection;
    // The queued change was still queued while the view was watched.
    auto const fileVidee = [&] {
        EXPECT_GT(vue->NombreOperationsEnAttente(), 0);
        vue->PriseAccumulTimer();
    };
    struct Cas {
        char const *nom;
        std::pair<int, int> intervalle;
        // Before registering; undone after.
        std::function<void()> avant;
        std::function<void()> apres;
        bool repeint;
    } const cas[] = {
        {"in view", ligne(premierVisible + 3 * longueurLigne), {}, {}, true},
        {"just below the view", ligne(dernierVisible + longueurLigne), {}, {}, true},
        {"a screen below, within the margin", ligne(dernierVisible + (dernierVisible - premierVisible) / 2), {}, {},
         true},
        {"far below", ligne(static_cast<int>(texte.size()) - 3 * longueurLigne), {}, {}, false},
        {"far below, an insertion queued before it",
         ligne(static_cast<int>(texte.size()) - 3 * longueurLigne),
         [&] { vue->InsereTexteAttribue(nbk::ChaineNAvecAttributs(nbk::ChaineN(QStringLiteral("x"))), 1, 0); },
         fileVidee, true},
        {"far below, a colour change queued", ligne(static_cast<int>(texte.size()) - 3 * longueurLigne),
         [&] { vue->ChangeAttributTexte(0, 4, 1); }, fileVidee, false},
        {"far below, within grouped edits", ligne(static_cast<int>(texte.size()) - 3 * longueurLigne),
         [&] { vue->DebuteEditionsGroupees(); }, [&] { vue->TermineEditionsGroupees(false); }, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        auto s = std::make_unique<SouligneQt>(&detection, vue);
        s->MetsCodeEtat(8);
        // What the state asks repaints by itself: only what registering
        // adds is counted.
        if (c.avant)
            c.avant();
        EXPECT_EQ(peint([&] {
                      s->MetsIntervalle(c.intervalle.first, c.intervalle.second);
                      vue->InscrisSouligne(s.get());
                  }),
                  c.repeint);
        if (c.apres)
            c.apres();
        EXPECT_TRUE(vue->DonneSoulignes().contains(s.get()));
        // Taken out as it was registered, in the same state of the document.
        if (c.avant)
            c.avant();
        EXPECT_EQ(peint([&] { s.reset(); }), c.repeint);
        if (c.apres)
            c.apres();
        EXPECT_TRUE(vue->DonneSoulignes().isEmpty());
    }
    // The queued insertions reached the text, once for each end of the row.
    ASSERT_EQ(vue->document()->toPlainText().left(4), QStringLiteral("xxLi"));

    // One registered far below is drawn once the view shows its line.
    auto const loin = ligne(static_cast<int>(texte.size()) - 3 * longueurLigne);
    auto s = std::make_unique<SouligneQt>(&detection, vue);
    s->MetsCodeEtat(8);
    s->MetsIntervalle(loin.first + 2, loin.second + 2);
    EXPECT_FALSE(peint([&] { vue->InscrisSouligne(s.get()); }));
    vue->MontreIntervalle(loin.first + 2, loin.second + 2, true);
    QCoreApplication::processEvents();
    SegmentsTexte const segments = vue->DonneSegmentsIntervalle(loin.first + 2, loin.second + 2, nullptr);
    ASSERT_FALSE(segments.empty());
    QImage const image = vue->viewport()->grab().toImage();
    QRect const bande(segments[0].x, segments[0].y + segments[0].hauteur - 1, segments[0].largeur, 7);
    EXPECT_GT(PixelsCouverts(image, bande, Theme("couleurCorrSouligneRouge")), 8);
    vue->viewport()->removeEventFilter(&compte);
}
