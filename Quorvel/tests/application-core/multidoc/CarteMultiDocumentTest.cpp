// The card of a document in a folder correction's list: its geometry, what it
// paints (checked at probe points of an offscreen image), the save click, and
// the source editor that shows and saves a document.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTextEdit>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/corrector/MultiDocumentItemDeleguay.h"
#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/shell-windows/DEditeurCodeSource.h"
#include "Quorvel/shell-windows/DTexteDocument.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/core/ThemesQt.h"

namespace {

using soutien_quorvel::EcrisFichier;
using soutien_quorvel::EncodeTexte;
using soutien_quorvel::LisFichier;

// Answers from plain fields, so a test changes a field between two paintings and the next one
// shows the new value. The document index is ignored: the three cards share the same state, count
// and languages.
class CtrlEssai : public CtrlCorrecteur {
public:
    int DonneEtatAnalyseDocument(int) const override { return etat; }
    int DonneNbDetectionsDocument(FiltrePrisme const &, int) const override { return nombre; }
    unsigned int DonneEtatDocument(int) const override { return langues; }
    // The defaults stand for an analysed French document with seven detections; a test that needs
    // an arrow, no number or no badge overrides them first.
    int etat = kAnalyse;
    int nombre = 7;
    unsigned int langues = kFrancais;
};

// Hands out borrowed pointers and owns nothing; the fixture fills them in SetUp and keeps the
// objects alive.
class Proprietaire : public ProprietaireListeMultiDocument {
public:
    CtrlCorrecteur *DonneCtrlCorrecteur() const override { return ctrl; }
    AgentTexteur *DonneAgentTexteur() const override { return agent; }
    QAbstractProxyModel *DonneModeleProxy() const override { return proxy; }
    CtrlCorrecteur *ctrl = nullptr;
    AgentTexteur *agent = nullptr;
    QAbstractProxyModel *proxy = nullptr;
};

// Row n of the proxy stands for document n: row 0 is a.md, row 1 the long HTML name two folders
// down, row 2 is c.txt. The tests index the rows and the documents with the same number, so a new
// file that sorts between these would shift them.
class CarteMultiDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EcrisFichier(racine.filePath(QStringLiteral("a.md")), "Texte.");
        EcrisFichier(racine.filePath(QStringLiteral("sous/dossier/b-un-nom-de-document-tres-long-qui-ne-tient-pas.html")),
              "Texte.");
        EcrisFichier(racine.filePath(QStringLiteral("c.txt")), "Texte.");
        auto texteur = std::make_unique<TexteurMultiDocument>(UniChaine(u"CorrectionMultiDocument"),
                                                              UniChaine(racine.path()));
        // The raw pointer is taken before the move below hands the object to the agent; it stays
        // valid only as long as the agent lives.
        multi = texteur.get();
        agent = std::make_unique<AgentTexteur>(std::move(texteur));
        agent->MetsMultiDocument(true);
        // The files are already on disk when the link is made. A failure here ends SetUp and the
        // test body is not run.
        ASSERT_TRUE(agent->EtablisLien(UniChaine(), UniChaine(), 0));
        // One row for each document. The proxy gets neither a sort nor a filter, so its rows keep
        // the order of the source.
        modele.setStringList({"a", "b", "c"});
        proxy.setSourceModel(&modele);
        proprietaire.ctrl = &ctrl;
        proprietaire.agent = agent.get();
        proprietaire.proxy = &proxy;
        vue = std::make_unique<QWidget>();
        vue->resize(250, 200);
    }

    // Paints one card on an image of exactly its own size, so the rectangles of
    // CalculeGeometrie(QRect(0, 0, 250, 50)) can be used directly as probe areas. The delegate is
    // new at each call: no mouse press is carried over from one painting to the next.
    QImage Peins(int ligne, QStyle::State etat = QStyle::State_Enabled)
    {
        MultiDocumentItemDeleguay carte(&proprietaire, nullptr);
        QImage image(250, 50, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined content, and the probes of an unselected card expect white.
        image.fill(Qt::white);
        QPainter peintre(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 250, 50);
        option.state = etat;
        option.font = QApplication::font();
        option.palette = QApplication::palette();
        // The mouse test places the cursor in the coordinates of this same widget.
        option.widget = vue.get();
        carte.paint(&peintre, option, proxy.index(ligne, 0));
        return image;
    }

    // Reference picture of an icon, to be compared with a piece of a card. The background must be
    // that of the card, because the smooth edges of the icon blend with it: white for a plain
    // card, 235 grey for one under the mouse.
    static QImage Icone(QString const &nom, QColor fond = Qt::white)
    {
        QImage image(15, 15, QImage::Format_ARGB32_Premultiplied);
        image.fill(fond);
        QPainter peintre(&image);
        QIcon(nom).paint(&peintre, QRect(0, 0, 15, 15), Qt::AlignLeft | Qt::AlignTop);
        return image;
    }

    // Compares pixel for pixel at one place and does not search: the area must have the size of
    // the pattern (15 by 15 for the icons), and an icon painted one pixel off fails.
    static bool Contient(QImage const &image, QRect const &zone, QImage const &motif)
    {
        return image.copy(zone) == motif;
    }

    // Counts what is clearly ink. White (255) and the 235 grey background stay above the threshold
    // of 200, so an empty area gives 0 on either. QRect's right() and bottom() are the last pixels
    // inside, hence the inclusive loops.
    static int PixelsSombres(QImage const &image, QRect const &zone)
    {
        int n = 0;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                if (qGray(image.pixel(x, y)) < 200)
                    ++n;
        return n;
    }

    // Declared first and so destroyed last: the folder is still there while the agent is being
    // destroyed.
    QTemporaryDir racine;
    TexteurMultiDocument *multi = nullptr;
    std::unique_ptr<AgentTexteur> agent;
    CtrlEssai ctrl;
    Proprietaire proprietaire;
    QStringListModel modele;
    QSortFilterProxyModel proxy;
    std::unique_ptr<QWidget> vue;
};

// The second row has another origin and another width, which tells the parts tied to the left edge
// from those tied to the right one.
TEST_F(CarteMultiDocumentTest, Geometrie)
{
    using G = MultiDocumentItemDeleguay::Geometrie;
    struct Cas {
        QRect rangee;
        G attendu;
    };
    // In the first row the count starts at 179, and each language or format badge is 24 wide with
    // a gap of 5: 179 - 29 = 150, then 150 - 29 = 121. In the second row the same steps go from
    // 334 to 305 and 276. The icon is painted at y 8 while its click area starts at y 10.
    Cas const cas[] = {
        {QRect(0, 0, 250, 50),
         G{QRect(10, 10, 230, 30), QRect(10, 8, 15, 15), QRect(179, 4, 60, 21), QRect(224, 8, 15, 15),
           QRect(179, 25, 120, 15), QRect(150, 8, 24, 13), QRect(121, 8, 24, 13), QRect(10, 10, 15, 15)}},
        {QRect(5, 100, 400, 50),
         G{QRect(15, 110, 380, 30), QRect(15, 108, 15, 15), QRect(334, 104, 60, 21), QRect(379, 108, 15, 15),
           QRect(334, 125, 120, 15), QRect(305, 108, 24, 13), QRect(276, 108, 24, 13), QRect(15, 110, 15, 15)}},
    };
    for (Cas const &c : cas) {
        G const g = MultiDocumentItemDeleguay::CalculeGeometrie(c.rangee);
        EXPECT_EQ(g.interieur, c.attendu.interieur);
        EXPECT_EQ(g.icone, c.attendu.icone);
        EXPECT_EQ(g.nombre, c.attendu.nombre);
        EXPECT_EQ(g.fleche, c.attendu.fleche);
        EXPECT_EQ(g.date, c.attendu.date);
        EXPECT_EQ(g.premiereLangue, c.attendu.premiereLangue);
        EXPECT_EQ(g.format, c.attendu.format);
        EXPECT_EQ(g.clic, c.attendu.clic);
    }
    MultiDocumentItemDeleguay carte(&proprietaire, nullptr);
    QStyleOptionViewItem option;
    // A font this large would need a taller row; the size asked for must stay the same.
    option.font.setPointSize(30);
    EXPECT_EQ(carte.sizeHint(option, proxy.index(0, 0)), QSize(250, 50));
}

TEST_F(CarteMultiDocumentTest, DossierRelatif)
{
    struct Cas {
        char const *dossier, *corrige, *attendu;
    };
    // The result starts and ends with a slash whether or not the inputs end with one, and is empty
    // for the corrected folder itself.
    Cas const cas[] = {{"/r", "/r", ""}, {"/r/a", "/r", "/a/"}, {"/r/a/b", "/r", "/a/b/"}, {"/r/a/b/", "/r/", "/a/b/"}};
    for (Cas const &c : cas)
        EXPECT_EQ(MultiDocumentItemDeleguay::DossierRelatif(QString::fromLatin1(c.dossier), QString::fromLatin1(c.corrige)),
                  QString::fromLatin1(c.attendu))
            << c.dossier;
}

TEST_F(CarteMultiDocumentTest, FondBarreEtBordure)
{
    MultiDocumentItemDeleguay::Geometrie const g = MultiDocumentItemDeleguay::CalculeGeometrie(QRect(0, 0, 250, 50));
    QImage const simple = Peins(0);
    QImage const choisie = Peins(0, QStyle::State_Enabled | QStyle::State_Selected);
    // The point (100, 45) lies below the texts and above the border line, so it shows the bare
    // background.
    EXPECT_EQ(QColor(simple.pixel(100, 45)), QColor(Qt::white));
    EXPECT_EQ(QColor(choisie.pixel(100, 45)), QColor(235, 235, 235));
    QColor const accent = ThemesQt::DonneCouleurAccent(QApplication::palette());
    // The accent bar covers at least the first two columns, and only on a selected card.
    EXPECT_EQ(QColor(choisie.pixel(0, 25)), accent);
    EXPECT_EQ(QColor(choisie.pixel(1, 25)), accent);
    EXPECT_NE(QColor(simple.pixel(0, 25)), accent);
    // The border is the last pixel line of the row, y 49 for a height of 50.
    EXPECT_EQ(QColor(simple.pixel(100, 49)), ThemesQt::Instance()->DonneCouleur(QStringLiteral("couleurBordure")));
    // No icon for an unmodified document; the count in the count area.
    EXPECT_EQ(PixelsSombres(simple, g.icone), 0);
    EXPECT_GT(PixelsSombres(simple, g.nombre), 0);
}

TEST_F(CarteMultiDocumentTest, VerrouEtIconeEnregistrer)
{
    MultiDocumentItemDeleguay::Geometrie const g = MultiDocumentItemDeleguay::CalculeGeometrie(QRect(0, 0, 250, 50));
    // An insertion in memory is enough to make the document modified; the file is untouched.
    ASSERT_TRUE(multi->DonneDocument(0)->RemplaceTexte(0, 0, UniChaine(u"!")));
    EXPECT_TRUE(Contient(Peins(0), g.icone, Icone(QStringLiteral(":/Images/actionEnregistrerInactif.svg"))));
    // Under the mouse, on the icon: the active save icon.
    QCursor::setPos(vue->mapToGlobal(QPoint(15, 12)));
    // Some platforms do not let a program move the cursor; the hover check is then skipped instead
    // of failing.
    if (vue->mapFromGlobal(QCursor::pos()) == QPoint(15, 12)) {
        EXPECT_TRUE(Contient(Peins(0, QStyle::State_Enabled | QStyle::State_MouseOver), g.icone,
                             Icone(QStringLiteral(":/Images/actionEnregistrer.svg"), QColor(235, 235, 235))));
    }
    // Locked with unsaved changes (read again in an encoding that does not
    // decode it cleanly): the lock wins, and a click does nothing.
    EcrisFichier(racine.filePath(QStringLiteral("a.md")), "caf\xe9");
    ASSERT_TRUE(multi->DonneDocument(0)->ChargeAvecEncodage(RoutinesEncodage::kUTF8));
    // Both states must hold together, otherwise the icon below would not show which of them wins.
    ASSERT_TRUE(multi->DocumentEstModifie(0));
    ASSERT_TRUE(multi->DocumentEstVerrouille(0));
    EXPECT_TRUE(Contient(Peins(0), g.icone, Icone(QStringLiteral(":/Images/cadenas.svg"))));
    MultiDocumentItemDeleguay carte(&proprietaire, nullptr);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 250, 50);
    // The point (15, 15) is inside the click area, so only the lock can explain that nothing is
    // saved.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(15, 15), QPointF(15, 15), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        EXPECT_FALSE(carte.editorEvent(&e, &proxy, option, proxy.index(0, 0)));
    }
    // A save would have rewritten the file from the text in memory; the lone E9 byte shows that
    // none took place.
    EXPECT_EQ(LisFichier(racine.filePath(QStringLiteral("a.md"))), QByteArray("caf\xe9"));
}

TEST_F(CarteMultiDocumentTest, EtatDAnalyseEtBadges)
{
    MultiDocumentItemDeleguay::Geometrie const g = MultiDocumentItemDeleguay::CalculeGeometrie(QRect(0, 0, 250, 50));
    // The waiting and running states put an arrow at the right end of the count area.
    ctrl.etat = CtrlCorrecteur::kEnAttenteAnalyse;
    QImage attente = Peins(0);
    EXPECT_TRUE(Contient(attente, g.fleche, Icone(QStringLiteral(":/Images/flecheAttendAnalyse.svg"))));
    ctrl.etat = CtrlCorrecteur::kEnAnalyse;
    EXPECT_TRUE(Contient(Peins(0), g.fleche, Icone(QStringLiteral(":/Images/flecheAnalyse.svg"))));
    ctrl.etat = CtrlCorrecteur::kAnalyse;
    // A negative count means that no number is known, and nothing is painted in its place.
    ctrl.nombre = -1;
    QImage const sansNombre = Peins(0);
    EXPECT_EQ(PixelsSombres(sansNombre, g.nombre.adjusted(0, 0, 0, -6)), 0) << "neither arrow nor number";

    // The language badge: a rounded outline (its corner lighter than its edge).
    QRect const badge = g.premiereLangue.translated(0, 1);
    // The middle of the top edge falls on the outline, while the corner pixel is left outside the
    // rounding. The two are compared with each other rather than with exact colours, which
    // smoothing would change.
    int const bord = qGray(sansNombre.pixel(badge.center().x(), badge.top()));
    int const coin = qGray(sansNombre.pixel(badge.left(), badge.top()));
    EXPECT_LT(bord, 230);
    EXPECT_GT(coin, bord);
    ctrl.langues = 0;
    EXPECT_EQ(PixelsSombres(Peins(0), badge), 0) << "no language, no badge";

    // The format badge is fitted to its name: "HTML" wider than "MD".
    auto gauche = [](QImage const &image, int y, int debut, int fin) {
        // Gives the first column that is exactly Qt::gray, the left side of the badge's outline,
        // or -1 when there is none.
        for (int x = debut; x < fin; ++x)
            if (QColor(image.pixel(x, y)) == QColor(Qt::gray))
                return x;
        return -1;
    };
    // Halfway down the badge (y 14 for an area from 8 to 20), away from the rounded corners, where
    // the side is a straight line of the full colour.
    int const y = g.format.top() + 6;
    int const md = gauche(Peins(0), y, 60, g.format.right());
    int const html = gauche(Peins(1), y, 60, g.format.right());
    ASSERT_GT(md, 0);
    ASSERT_GT(html, 0);
    // The badges share their right edge, so the wider one starts further left, at a smaller x.
    EXPECT_LT(html, md);
}

TEST_F(CarteMultiDocumentTest, NomElideEtDossier)
{
    MultiDocumentItemDeleguay::Geometrie g = MultiDocumentItemDeleguay::CalculeGeometrie(QRect(0, 0, 250, 50));
    ctrl.langues = 0;
    QImage const longue = Peins(1);
    // The long name stops before the format badge; the folder line shows.
    QFont petite = QApplication::font();
    // The measuring font has to match that of the badge, since the position below is computed from
    // the width of its text.
    petite.setPointSize(7);
    petite.setWeight(QFont::Bold);
    int const gaucheFormat = g.format.right() - QFontMetrics(petite).horizontalAdvance(QStringLiteral("HTML")) - 12;
    EXPECT_GT(PixelsSombres(longue, QRect(g.icone.right() + 10, 6, 40, 19)), 0);
    // With a text 24 pixels wide the badge would start at 144 - 24 - 12 = 108, and columns 99 to
    // 106 must be blank. A name painted in full would run across them.
    EXPECT_EQ(PixelsSombres(longue, QRect(gaucheFormat - 9, 6, 8, 12)), 0);
    EXPECT_GT(PixelsSombres(longue, QRect(g.icone.right() + 11, 26, 60, 14)), 0) << "/sous/dossier/";
    // A document of the corrected folder itself has no folder line.
    EXPECT_EQ(PixelsSombres(Peins(2), QRect(g.icone.right() + 11, 27, 100, 12)), 0);
}

TEST_F(CarteMultiDocumentTest, ClicSurLIconeEnregistrer)
{
    ASSERT_TRUE(multi->DonneDocument(0)->RemplaceTexte(0, 0, UniChaine(u"!")));
    // One delegate serves the whole test, because it has to remember the press until the release.
    MultiDocumentItemDeleguay carte(&proprietaire, nullptr);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 250, 50);
    QModelIndex const index = proxy.index(0, 0);
    auto evenement = [&](QEvent::Type type, QPoint p) {
        // As in Qt's own events, the button is still held during a press and no longer during a
        // release.
        QMouseEvent e(type, QPointF(p), QPointF(vue->mapToGlobal(p)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        return carte.editorEvent(&e, &proxy, option, index);
    };
    QPoint const sur(15, 15);
    QPoint const hors(100, 30);
    QSignalSpy change(&proxy, &QAbstractItemModel::dataChanged);

    // Half clicks: a press on the icon released elsewhere, then the reverse. Neither may save, as
    // the unchanged file shows.
    evenement(QEvent::MouseButtonPress, sur);
    EXPECT_FALSE(evenement(QEvent::MouseButtonRelease, hors));
    evenement(QEvent::MouseButtonPress, hors);
    EXPECT_FALSE(evenement(QEvent::MouseButtonRelease, sur));
    EXPECT_EQ(LisFichier(racine.filePath(QStringLiteral("a.md"))), QByteArray("Texte."));
    // The painted icon is two pixels higher than the click area.
    evenement(QEvent::MouseButtonPress, QPoint(15, 8));
    EXPECT_FALSE(evenement(QEvent::MouseButtonRelease, QPoint(15, 8)));

    evenement(QEvent::MouseButtonPress, sur);
    EXPECT_TRUE(evenement(QEvent::MouseButtonRelease, sur));
    EXPECT_EQ(LisFichier(racine.filePath(QStringLiteral("a.md"))), QByteArray("!Texte."));
    // The spy has been listening since before the half clicks, so a count of one also proves that
    // those announced nothing.
    EXPECT_EQ(change.count(), 1);
    EXPECT_FALSE(multi->DocumentEstModifie(0));
}

TEST_F(CarteMultiDocumentTest, EditeurDeSource)
{
    // Must exist before the editor is used: it collects the alerts raised from here on, which the
    // test reads back.
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    multi->AfficheDocumentDansEditeur(2);
    DEditeurCodeSource *editeur = multi->DonneEditeur();
    ASSERT_NE(editeur, nullptr);
    EXPECT_TRUE(editeur->isVisible());
    EXPECT_EQ(editeur->DonneEditeur()->toPlainText(), QStringLiteral("Texte."));
    // The cursor of a newly shown document is at its start, so the words go in front of the text.
    editeur->DonneEditeur()->textCursor().insertText(QStringLiteral("Édité : "));
    EXPECT_TRUE(multi->DocumentEstModifie(2)) << "the editor edits the document itself";
    ASSERT_TRUE(editeur->PriseEnregistrer());
    EXPECT_EQ(LisFichier(racine.filePath(QStringLiteral("c.txt"))), QByteArray("Édité : Texte."));
    EXPECT_TRUE(crochet.Alertes().empty());

    // A refused save is reported.
    editeur->DonneEditeur()->textCursor().insertText(QStringLiteral("中"));
    // Reading the file again replaces the text, including the character just inserted, and sets
    // the encoding the next save must use.
    ASSERT_TRUE(multi->DonneDocument(2)->ChargeAvecEncodage(RoutinesEncodage::kISO88591));
    // This character has no code in ISO 8859-1, so the save cannot encode the text and must
    // refuse.
    editeur->DonneEditeur()->textCursor().insertText(QStringLiteral("中"));
    EXPECT_FALSE(editeur->PriseEnregistrer());
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_TRUE(crochet.Alertes()[0].message.contains(QStringLiteral("c.txt")));
    // The refused save must leave the earlier content whole, neither emptied nor partly written.
    EXPECT_EQ(LisFichier(racine.filePath(QStringLiteral("c.txt"))), QByteArray("Édité : Texte."));
    editeur->hide();
}

} // namespace
