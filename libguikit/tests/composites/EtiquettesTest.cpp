#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "libguikit/composites/Etiquettes.h"
#include "libguikit/core/DLabelClickable.h"
#include "libguikit/core/ThemesQt.h"

namespace {

Etiquette *NouvelleEtiquette(QString const &texte, bool disque = true, bool droite = false, bool multi = false,
                             QString const &valeur = QStringLiteral("12 %"))
{
    return new Etiquette(nullptr, QColor(Qt::red), texte, valeur, disque, droite, multi);
}

Etiquettes *ListeDe(int nombre)
{
    auto *liste = new Etiquettes();
    for (int i = 0; i < nombre; ++i)
        liste->RajouteEtiquette(NouvelleEtiquette(QStringLiteral("Langue %1").arg(i)));
    return liste;
}

std::vector<int> Selectionnees(Etiquettes const &liste)
{
    std::vector<int> indexes;
    for (int i = 0; i < liste.DonneNbEtiquettes(); ++i)
        if (liste.DonneEtiquette(i)->DonneEstSelectionnay())
            indexes.push_back(i);
    return indexes;
}

void EnvoieSouris(QWidget *widget, QEvent::Type type, Qt::MouseButton bouton, QPoint position = QPoint(5, 5))
{
    QMouseEvent evenement(type, position, widget->mapToGlobal(position), bouton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : bouton, Qt::NoModifier);
    QApplication::sendEvent(widget, &evenement);
}

QColor Theme(char const *nom)
{
    return ThemesQt::Instance()->DonneCouleur(QString::fromLatin1(nom));
}

} // namespace

// Selection: one tag at most, the selected index again deselects, out of range clears.
TEST(Etiquettes, SelectionParTableDeSequences)
{
    struct Cas {
        char const *nom;
        std::vector<int> appels;
        int attendu;
    };
    Cas const cas[] = {
        {"une", {1}, 1},
        {"deux_fois_la_meme", {2, 2}, -1},
        {"negatif", {1, -5}, -1},
        {"hors_limite", {1, 4}, -1},
        {"change", {0, 3}, 3},
        {"reselection", {2, 2, 2}, 2},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::unique_ptr<Etiquettes> liste(ListeDe(4));
        for (int index : c.appels)
            liste->MetsSelectionner(index);
        EXPECT_EQ(liste->DonneIndexSelectionnay(), c.attendu);
        if (c.attendu < 0) {
            EXPECT_TRUE(Selectionnees(*liste).empty());
            EXPECT_EQ(liste->DonneEtiquetteSelectionnay(), nullptr);
        } else {
            EXPECT_EQ(Selectionnees(*liste), std::vector<int>{c.attendu});
            EXPECT_EQ(liste->DonneEtiquetteSelectionnay(), liste->DonneEtiquette(c.attendu));
        }
    }
}

// Press and release of the left button signal in order; the tag never selects
// itself, the owner answers SignalCliquer.
TEST(Etiquettes, SignauxDeLaSourisEtSelectionParLeProprietaire)
{
    std::unique_ptr<Etiquettes> liste(ListeDe(3));
    Etiquette *deuxieme = liste->DonneEtiquette(1);
    std::vector<QString> ordre;
    QObject::connect(deuxieme, &Etiquette::SignalAppuyer, [&] { ordre.push_back(QStringLiteral("appuyer")); });
    QObject::connect(deuxieme, &Etiquette::SignalRelacher, [&] { ordre.push_back(QStringLiteral("relacher")); });
    QObject::connect(deuxieme, &Etiquette::SignalCliquer, [&] { ordre.push_back(QStringLiteral("cliquer")); });

    EnvoieSouris(deuxieme, QEvent::MouseButtonPress, Qt::RightButton);
    EnvoieSouris(deuxieme, QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_TRUE(ordre.empty());
    EnvoieSouris(deuxieme, QEvent::MouseButtonPress, Qt::LeftButton);
    EnvoieSouris(deuxieme, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(ordre, (std::vector<QString>{QStringLiteral("appuyer"), QStringLiteral("relacher"),
                                           QStringLiteral("cliquer")}));
    EXPECT_FALSE(deuxieme->DonneEstSelectionnay());

    QObject::connect(deuxieme, &Etiquette::SignalCliquer, liste.get(), [&] { liste->MetsSelectionner(1); });
    EnvoieSouris(deuxieme, QEvent::MouseButtonPress, Qt::LeftButton);
    EnvoieSouris(deuxieme, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(liste->DonneIndexSelectionnay(), 1);
    EnvoieSouris(deuxieme, QEvent::MouseButtonPress, Qt::LeftButton);
    EnvoieSouris(deuxieme, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(liste->DonneIndexSelectionnay(), -1);
}

TEST(Etiquette, PositionDuTexteAvecEtSansDisque)
{
    for (bool disque : {false, true}) {
        SCOPED_TRACE(disque);
        std::unique_ptr<Etiquette> e(NouvelleEtiquette(QStringLiteral("Français"), disque));
        e->resize(200, 20);
        Etiquette::Geometrie const g = e->DonneGeometrie();
        EXPECT_DOUBLE_EQ(g.texte.left(), disque ? 20.0 : 6.0);
        EXPECT_DOUBLE_EQ(g.disque.width(), disque ? 8.0 : 0.0);
        EXPECT_DOUBLE_EQ(g.disque.left(), disque ? 6.0 : 0.0);
        // The value text is flush right, on the first line.
        EXPECT_DOUBLE_EQ(g.valeur.right(), 200.0);
        EXPECT_DOUBLE_EQ(g.valeur.top(), 2.0);
        EXPECT_TRUE(g.surlignage.isEmpty());
    }
}

// Multi-line tags wrap at break opportunities; a word longer than the width stays
// one elided line; a tag that is not multi-line never wraps.
TEST(Etiquette, LignesParTable)
{
    QString const longMot = QString(60, QLatin1Char('m'));
    QString const phrase = QStringLiteral("Une langue au nom particulièrement long qui ne tient pas sur une ligne");
    struct Cas {
        char const *nom;
        QString texte;
        bool multi;
        bool plusieurs;
    };
    Cas const cas[] = {
        {"phrase_multi", phrase, true, true},
        {"phrase_simple", phrase, false, false},
        {"mot_sans_coupure_multi", longMot, true, false},
        {"vide_multi", QString(), true, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        std::unique_ptr<Etiquette> e(NouvelleEtiquette(c.texte, true, false, c.multi));
        e->resize(160, 80);
        Etiquette::Geometrie const g = e->DonneGeometrie();
        ASSERT_FALSE(g.lignes.isEmpty());
        EXPECT_EQ(g.lignes.size() > 1, c.plusieurs) << g.lignes.size();
        EXPECT_EQ(g.lignes.join(QString()), c.texte);
        QFontMetricsF const fm(e->DonnePolice());
        if (c.plusieurs) {
            // Each line fits, unless it is one word wider than the tag.
            for (QString const &ligne : g.lignes) {
                if (ligne.trimmed().contains(QLatin1Char(' '))) {
                    EXPECT_LE(fm.boundingRect(ligne.trimmed()).width(), g.texte.width()) << ligne.toStdString();
                }
            }
        }
        if (!c.multi) {
            EXPECT_EQ(e->HauteurPourLargeur(160), e->HauteurPourLargeur(4000));
        }
    }
    // The wrapped tag needs more height where it is narrower.
    std::unique_ptr<Etiquette> multi(NouvelleEtiquette(phrase, true, false, true));
    EXPECT_GT(multi->HauteurPourLargeur(160), multi->HauteurPourLargeur(4000));
    EXPECT_EQ(multi->minimumSizeHint(), QSize(0, multi->HauteurPourLargeur(multi->width())));
    EXPECT_EQ(multi->sizeHint(), multi->minimumSizeHint());
}

// The unelided width is measured in the application's font, not the tag's.
TEST(Etiquette, TailleSansElipseEnPoliceParDefaut)
{
    QString const texte = QStringLiteral("Allemand");
    QString const valeur = QStringLiteral("42 %");
    QFont const defaut;
    int const attendu = static_cast<int>(QFontMetricsF(defaut).boundingRect(valeur).width()) + 22 +
                        QFontMetrics(defaut).boundingRect(texte).width();
    EXPECT_EQ(Etiquette::DonneTailleConseillerSansElipseGenerique(texte, true, valeur), attendu);
    EXPECT_EQ(Etiquette::DonneTailleConseillerSansElipseGenerique(texte, false, valeur), attendu - 20);
    std::unique_ptr<Etiquette> e(NouvelleEtiquette(texte, true, false, false, valeur));
    QFont grande = defaut;
    grande.setPixelSize(40);
    e->MetsPolice(grande);
    EXPECT_EQ(e->DonneTailleConseillerSansElipse(), attendu);

    std::unique_ptr<Etiquettes> liste(ListeDe(0));
    EXPECT_EQ(liste->DonneTailleConseillerSansElipseLaPlusGrande(), 0);
    liste->RajouteEtiquette(NouvelleEtiquette(QStringLiteral("Court")));
    liste->RajouteEtiquette(NouvelleEtiquette(QStringLiteral("Nettement plus long")));
    EXPECT_EQ(liste->DonneTailleConseillerSansElipseLaPlusGrande(),
              liste->DonneEtiquette(1)->DonneTailleConseillerSansElipse());
}

// Highlight colours of the selected and hovered states, read on grabbed images;
// right aligned, the highlight ends exactly at the value text.
TEST(Etiquette, SurlignageSelectionEtSurvolSurImages)
{
    struct Cas {
        char const *nom;
        bool selection;
        bool survol;
        bool droite;
        char const *couleur; // theme variable, or null for no highlight
    };
    Cas const cas[] = {
        {"rien", false, false, false, nullptr},
        {"selection", true, false, false, "couleurEtiquettesSelectionner"},
        {"survol", false, true, false, "couleurEtiquettesSourisParDessus"},
        {"selection_et_survol", true, true, false, "couleurEtiquettesSelectionner"},
        {"selection_droite", true, false, true, "couleurEtiquettesSelectionner"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        QWidget fond;
        fond.setAutoFillBackground(true);
        QPalette palette = fond.palette();
        palette.setColor(QPalette::Window, Qt::blue);
        fond.setPalette(palette);
        fond.resize(240, 24);
        auto *e = new Etiquette(&fond, QColor(Qt::red), QStringLiteral("Espagnol"), QStringLiteral("7 %"), true,
                                c.droite, false);
        e->setGeometry(0, 0, 240, 24);
        e->MetSelectionnay(c.selection);
        e->setAttribute(Qt::WA_UnderMouse, c.survol);
        Etiquette::Geometrie const g = e->DonneGeometrie();
        QImage const image = fond.grab().toImage();
        // Points of the highlight away from its rounded corners, the disc and the texts.
        QPoint const dedans = c.droite ? QPoint(static_cast<int>(g.valeur.left()) - 3, 12) : QPoint(3, 12);
        if (c.couleur == nullptr) {
            EXPECT_TRUE(g.surlignage.isEmpty());
            EXPECT_EQ(image.pixelColor(3, 12), QColor(Qt::blue));
            continue;
        }
        ASSERT_FALSE(g.surlignage.isEmpty());
        EXPECT_EQ(image.pixelColor(dedans), Theme(c.couleur));
        if (c.droite) {
            EXPECT_DOUBLE_EQ(g.surlignage.right(), g.valeur.left());
            int const apres = static_cast<int>(g.valeur.left()) + 1;
            EXPECT_NE(image.pixelColor(apres, 1), Theme(c.couleur));
        } else {
            EXPECT_DOUBLE_EQ(g.surlignage.left(), 1.0);
            EXPECT_EQ(image.pixelColor(static_cast<int>(g.surlignage.right()) + 2, 1), QColor(Qt::blue));
        }
    }
}

// The disc is drawn in the tag's colour, centred on the first line.
TEST(Etiquette, DisqueALaCouleurDeLEtiquette)
{
    QWidget fond;
    fond.resize(200, 24);
    auto *e = new Etiquette(&fond, QColor(0, 200, 0), QStringLiteral("Italien"), QString(), true, false, false);
    e->setGeometry(0, 0, 200, 24);
    Etiquette::Geometrie const g = e->DonneGeometrie();
    QImage const image = fond.grab().toImage();
    EXPECT_EQ(image.pixelColor(g.disque.center().toPoint()), QColor(0, 200, 0));
    QFontMetricsF const fm(e->DonnePolice());
    EXPECT_DOUBLE_EQ(g.disque.center().y(), g.texte.top() + fm.height() * 0.5);
}

// Zero tags, hundreds of tags, separators, totals and the link, then emptied.
TEST(Etiquettes, ZeroEtCentainesDEtiquettesPuisInit)
{
    std::unique_ptr<Etiquettes> vide(ListeDe(0));
    EXPECT_EQ(vide->DonneNbEtiquettes(), 0);
    EXPECT_EQ(vide->DonneEtiquette(0), nullptr);
    EXPECT_EQ(vide->DonneEtiquette(-1), nullptr);
    vide->MetsSelectionner(0);
    EXPECT_EQ(vide->DonneIndexSelectionnay(), -1);
    vide->InitEtiquettes();

    QWidget parent;
    auto *liste = new Etiquettes(&parent);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(11);
    liste->MetsPolice(police);
    std::vector<QPointer<Etiquette>> gardes;
    for (int i = 0; i < 300; ++i) {
        auto *e = NouvelleEtiquette(QStringLiteral("Langue %1").arg(i), true, false, true);
        gardes.emplace_back(e);
        liste->RajouteEtiquette(e);
    }
    liste->RajouteEtiquette(gardes[0]); // already there: ignored
    liste->RajouteEtiquette(nullptr);
    liste->RajouteBarreHorizontal();
    liste->RajouteTotal(UniChaine(u"Total 300"));
    liste->RajouteBoutonAfficherPlus(UniChaine(u"Afficher plus"));
    EXPECT_EQ(liste->DonneNbEtiquettes(), 300);
    EXPECT_EQ(liste->DonneEtiquette(299)->DonnePolice().pixelSize(), 11);
    liste->MetsSelectionner(299);
    EXPECT_EQ(liste->DonneEtiquetteSelectionnay(), gardes[299]);
    EXPECT_EQ(liste->DonneListeEtiquettes().size(), 300);

    auto *barre = liste->findChild<QFrame *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(barre, nullptr);
    QList<QLabel *> const labels = liste->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QLabel *total = nullptr;
    for (QLabel *label : labels)
        if (label->text() == QStringLiteral("Total 300"))
            total = label;
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->alignment(), Qt::AlignRight);
    EXPECT_EQ(total->font().pixelSize(), 11);
    QPointer<QFrame> gardeBarre = qobject_cast<QFrame *>(liste->layout()->itemAt(300)->widget());
    ASSERT_NE(gardeBarre, nullptr);
    EXPECT_EQ(gardeBarre->frameShape(), QFrame::HLine);
    EXPECT_EQ(gardeBarre->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(gardeBarre->styleSheet(), QStringLiteral("color: #8c8c8c; min-height: 1px; max-height: 1px"));
    QPointer<QLabel> gardeTotal = total;
    QPointer<DLabelClickable> lien = liste->PreteBoutonAfficherPlus();

    liste->InitEtiquettes();
    EXPECT_EQ(liste->DonneNbEtiquettes(), 0);
    EXPECT_EQ(liste->DonneIndexSelectionnay(), -1);
    EXPECT_EQ(liste->PreteBoutonAfficherPlus(), nullptr);
    for (auto const &garde : gardes)
        EXPECT_TRUE(garde.isNull());
    EXPECT_TRUE(gardeBarre.isNull());
    EXPECT_TRUE(gardeTotal.isNull());
    EXPECT_TRUE(lien.isNull());
    EXPECT_EQ(liste->layout()->count(), 0);
}

TEST(Etiquettes, LienAfficherPlus)
{
    std::unique_ptr<Etiquettes> liste(ListeDe(2));
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setPixelSize(12);
    liste->MetsPolice(police);
    liste->RajouteBoutonAfficherPlus(UniChaine(u"Afficher plus de langues"));
    DLabelClickable *lien = liste->PreteBoutonAfficherPlus();
    ASSERT_NE(lien, nullptr);
    EXPECT_EQ(lien->styleSheet(), QStringLiteral("background-color: transparent; border: 0px; color: #7e8795; "
                                                 "font-size: 12px; margin-top: 5px; text - align: center; "));
    EXPECT_EQ(lien->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_TRUE(lien->wordWrap());
    EXPECT_EQ(lien->parent(), liste.get());
    QSignalSpy plus(liste.get(), &Etiquettes::SignalBoutonAfficherPlusAppuyer);
    EnvoieSouris(lien, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(plus.count(), 1);
    // A second link replaces the first.
    QPointer<DLabelClickable> premier = lien;
    liste->RajouteBoutonAfficherPlus(UniChaine(u"Encore"));
    EXPECT_TRUE(premier.isNull());
    EXPECT_EQ(liste->PreteBoutonAfficherPlus()->text(), QStringLiteral("Encore"));
}

// A tag deleted by someone else leaves the list; the selection follows.
TEST(Etiquettes, EtiquetteDetruiteAilleurs)
{
    std::unique_ptr<Etiquettes> liste(ListeDe(4));
    liste->MetsSelectionner(2);
    delete liste->DonneEtiquette(0);
    EXPECT_EQ(liste->DonneNbEtiquettes(), 3);
    EXPECT_EQ(liste->DonneIndexSelectionnay(), 1);
    EXPECT_EQ(liste->DonneEtiquetteSelectionnay(), liste->DonneEtiquette(1));
    delete liste->DonneEtiquette(1);
    EXPECT_EQ(liste->DonneIndexSelectionnay(), -1);
    liste->InitEtiquettes();
    EXPECT_EQ(liste->DonneNbEtiquettes(), 0);
}

// Painting the list gives each tag the height its wrapped text needs.
TEST(Etiquettes, HauteursSuiventLeRetourALaLigne)
{
    QWidget fenetre;
    fenetre.resize(180, 400);
    auto *liste = new Etiquettes(&fenetre);
    liste->setGeometry(0, 0, 180, 400);
    liste->RajouteEtiquette(NouvelleEtiquette(QStringLiteral("Court"), true, false, true));
    liste->RajouteEtiquette(NouvelleEtiquette(
        QStringLiteral("Une étiquette dont le texte est bien trop long pour une seule ligne"), true, false, true));
    liste->RajouteBoutonAfficherPlus(UniChaine(u"Afficher plus"));
    fenetre.show();
    QCoreApplication::processEvents();
    (void)fenetre.grab();
    QCoreApplication::processEvents();
    for (int i = 0; i < 2; ++i) {
        Etiquette *e = liste->DonneEtiquette(i);
        EXPECT_EQ(e->minimumHeight(), e->HauteurPourLargeur(e->width())) << i;
    }
    EXPECT_GT(liste->DonneEtiquette(1)->minimumHeight(), liste->DonneEtiquette(0)->minimumHeight());
    DLabelClickable *lien = liste->PreteBoutonAfficherPlus();
    EXPECT_EQ(lien->minimumHeight(), lien->heightForWidth(lien->width()));
}
