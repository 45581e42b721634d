// The homographs bar filled from the library controller's homographs of real
// words of the staged modules: one button per homograph of the window's
// language with its position as id, none for a single one, the link to the
// other language's results, the full and compact forms as the bar narrows,
// the overflow menu's entries, the pieces of superscript texts, visibility
// and accessibility.

#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>

#include <gtest/gtest.h>

#include "Quorvel/application-core/FabriqueAccessibilite.h"
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/library-window/DBarreHomographes.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libguikit/composites/DFrameChevronnable.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;
using Liste = std::vector<Dictionnaire::MotResultat const *>;

InterfaceRovavo_OptionRecherche Options(eLangue langue)
{
    InterfaceRovavo_OptionRecherche o;
    o.Langue = langue;
    return o;
}

class BarreHomographes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        ctrl = std::make_unique<CtrlBibliotheque>(MoteurCorrecteur::Contexte());
        barre = std::make_unique<DBarreHomographes>();
        barre->MetsMultilingue(true);
    }

    // The controller's homographs of a headword, as the window hands them.
    Liste Homographes(char16_t const *mot, eLangue langue)
    {
        UniChaine texte(mot);
        EXPECT_TRUE(ctrl->ChangeVedette(texte, nullptr, QorvDefs::kDicoDefinitions, Options(langue)));
        Liste liste;
        for (auto const &p : ctrl->DonnePropositions())
            liste.push_back(p.get());
        return liste;
    }

    static int NbDeLangue(Liste const &liste, eLangue langue)
    {
        int n = 0;
        for (auto const *r : liste)
            if (r->motResultat && r->motResultat->DonneLangue() == langue)
                ++n;
        return n;
    }

    AppliEnregistreuse appli;
    std::unique_ptr<CtrlBibliotheque> ctrl;
    std::unique_ptr<DBarreHomographes> barre;
};

// A word of the staged French lexicon with several homographs.
Liste ChoisisMotAHomographes(BarreHomographes &, std::function<Liste(char16_t const *)> const &donne)
{
    for (char16_t const *mot : {u"test", u"son", u"est", u"bois", u"fin", u"car"}) {
        Liste l = donne(mot);
        int fr = 0;
        for (auto const *r : l)
            if (r->motResultat && r->motResultat->DonneLangue() == eLangue::Francais)
                ++fr;
        if (fr >= 2)
            return l;
    }
    return {};
}

} // namespace

TEST_F(BarreHomographes, UnBoutonParHomographeEtLeLien)
{
    Liste const liste = ChoisisMotAHomographes(*this, [this](char16_t const *m) { return Homographes(m, eLangue::Francais); });
    ASSERT_FALSE(liste.empty()) << "no French word with two homographs in the staged lexicon";
    int const francais = NbDeLangue(liste, eLangue::Francais);
    int const autres = static_cast<int>(liste.size()) - francais;

    barre->Remplis(liste, eLangue::Francais);
    QList<QAbstractButton *> const boutons = barre->DonneGroupe()->buttons();
    ASSERT_EQ(boutons.size(), francais + (autres > 0 ? 1 : 0));
    for (QAbstractButton *b : boutons) {
        int const id = barre->DonneGroupe()->id(b);
        if (id == DBarreHomographes::kIdLien) {
            EXPECT_TRUE(b->text().contains(QString::number(autres))) << b->text().toStdString();
            EXPECT_TRUE(b->text().contains(QStringLiteral("anglais")));
            continue;
        }
        ASSERT_GE(id, 0);
        ASSERT_LT(id, static_cast<int>(liste.size()));
        EXPECT_EQ(liste[static_cast<std::size_t>(id)]->motResultat->DonneLangue(), eLangue::Francais);
    }
    barre->MetsAJourVisibilite();
    EXPECT_FALSE(barre->isHidden());

    // The shown homograph is checked; a click picks another; the link asks
    // for the other language and nothing else.
    QSignalSpy choix(barre.get(), &DBarreHomographes::SignalHomographeSelectionnay);
    QSignalSpy langue(barre.get(), &DBarreHomographes::SignalChangeLangue);
    int const premier = barre->DonneGroupe()->id(boutons.front());
    barre->Selectionne(premier);
    EXPECT_TRUE(boutons.front()->isChecked());
    boutons[1]->click();
    ASSERT_EQ(choix.count(), 1);
    EXPECT_EQ(choix.front().front().toInt(), barre->DonneGroupe()->id(boutons[1]));
    EXPECT_FALSE(boutons.front()->isChecked());
    if (QAbstractButton *const lien = barre->DonneGroupe()->button(DBarreHomographes::kIdLien)) {
        lien->click();
        EXPECT_EQ(langue.count(), 1);
        EXPECT_EQ(choix.count(), 1);
    }
    // Out-of-range ids select nothing.
    barre->Selectionne(9999);

    // Without a multilingual engine there is no link.
    barre->Vide();
    EXPECT_EQ(barre->DonneNbWidgets(), 0);
    barre->MetsMultilingue(false);
    barre->Remplis(liste, eLangue::Francais);
    EXPECT_EQ(barre->DonneGroupe()->button(DBarreHomographes::kIdLien), nullptr);
    EXPECT_EQ(barre->DonneNbWidgets(), francais);
}

// The program's style sheet colours the labels from their properties: the
// shown homograph's differs from the others', the one under the pointer has
// its own, and the shown one keeps its colour under the pointer.
TEST_F(BarreHomographes, CouleursDesLibellesSelonLaFeuilleDeStyle)
{
    Liste const liste = ChoisisMotAHomographes(*this, [this](char16_t const *m) { return Homographes(m, eLangue::Francais); });
    ASSERT_FALSE(liste.empty());
    barre->setStyleSheet(FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleGenerale, barre->font()));
    barre->Remplis(liste, eLangue::Francais);
    QList<QAbstractButton *> const boutons = barre->DonneGroupe()->buttons();
    ASSERT_GE(boutons.size(), 2);
    barre->Selectionne(barre->DonneGroupe()->id(boutons.front()));
    auto const couleur = [](QAbstractButton *b) {
        QLabel *const l = b->findChild<QLabel *>(QStringLiteral("LabelHomographes"));
        if (!l)
            return QColor();
        l->ensurePolished();
        return l->palette().color(QPalette::WindowText);
    };
    QColor const choisi = couleur(boutons.front());
    QColor const autre = couleur(boutons[1]);
    ASSERT_TRUE(choisi.isValid());
    ASSERT_TRUE(autre.isValid());
    EXPECT_NE(choisi, autre);
    for (QLabel *l : boutons[1]->findChildren<QLabel *>(QStringLiteral("LabelHomographes"))) {
        l->setProperty("hover", true);
        l->style()->unpolish(l);
        l->style()->polish(l);
    }
    EXPECT_EQ(couleur(boutons[1]), QColor(123, 196, 238));
    for (QLabel *l : boutons.front()->findChildren<QLabel *>(QStringLiteral("LabelHomographes"))) {
        l->setProperty("hover", true);
        l->style()->unpolish(l);
        l->style()->polish(l);
    }
    EXPECT_EQ(couleur(boutons.front()), choisi);
}

// The personal-dictionary bullet the bar puts in a button: a round dot, its
// white form for a checked button under the pointer.
TEST(PuceDicoPerso, ImagesDeLaBarre)
{
    struct Cas {
        char const *ressource;
        QColor centre;
    };
    for (Cas const &c : {Cas{":/Images/puceDicoPerso.png", QColor(0x2f, 0x6f, 0xc1)},
                         Cas{":/Images/puceDicoPersoBlanc.png", QColor(Qt::white)}}) {
        SCOPED_TRACE(c.ressource);
        QImage const image = QImage(QString::fromLatin1(c.ressource)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(5, 5));
        QColor const milieu = image.pixelColor(2, 2);
        EXPECT_EQ(milieu.alpha(), 255);
        EXPECT_LE(std::abs(milieu.red() - c.centre.red()) + std::abs(milieu.green() - c.centre.green()) +
                      std::abs(milieu.blue() - c.centre.blue()),
                  12);
        EXPECT_LT(image.pixelColor(0, 0).alpha(), 128) << "round, not square";
    }
}

TEST_F(BarreHomographes, UnSeulHomographeEtBarreVide)
{
    Liste const liste = ChoisisMotAHomographes(*this, [this](char16_t const *m) { return Homographes(m, eLangue::Francais); });
    ASSERT_FALSE(liste.empty());
    // Only one French record, and one English one.
    Liste seul;
    for (auto const *r : liste)
        if (r->motResultat->DonneLangue() == eLangue::Francais) {
            seul.push_back(r);
            break;
        }
    barre->Remplis(seul, eLangue::Francais);
    EXPECT_EQ(barre->DonneNbWidgets(), 0);
    barre->MetsAJourVisibilite();
    EXPECT_TRUE(barre->isHidden());

    UniChaine house(u"house");
    ASSERT_TRUE(ctrl->ChangeVedette(house, nullptr, QorvDefs::kDicoDefinitions, Options(eLangue::Anglais)));
    ASSERT_FALSE(ctrl->DonnePropositions().empty());
    seul.push_back(ctrl->DonnePropositions().front().get());
    if (seul.back()->motResultat->DonneLangue() == eLangue::Anglais) {
        barre->Vide();
        barre->Remplis(seul, eLangue::Francais);
        // The link alone, and the bar shown.
        EXPECT_EQ(barre->DonneNbWidgets(), 1);
        EXPECT_NE(barre->DonneGroupe()->button(DBarreHomographes::kIdLien), nullptr);
        barre->MetsAJourVisibilite();
        EXPECT_FALSE(barre->isHidden());
    }
}

TEST_F(BarreHomographes, FormesEtDebordement)
{
    Liste const liste = ChoisisMotAHomographes(*this, [this](char16_t const *m) { return Homographes(m, eLangue::Francais); });
    ASSERT_FALSE(liste.empty());
    barre->Remplis(liste, eLangue::Francais);
    barre->resize(2000, 33);
    barre->show();
    QCoreApplication::processEvents();
    std::vector<DBoutonHomographe *> boutons;
    for (QWidget *w : barre->DonneFrame()->PreteListeWidgets())
        if (auto *b = dynamic_cast<DBoutonHomographe *>(w))
            boutons.push_back(b);
    ASSERT_GE(boutons.size(), 2u);
    for (DBoutonHomographe *b : boutons) {
        EXPECT_FALSE(b->EstFormeCourte());
        EXPECT_TRUE(b->DonneLabelsLongs().front()->isVisibleTo(b));
        EXPECT_FALSE(b->DonneLabelsCourts().front()->isVisibleTo(b));
    }
    // Narrower than one full-form button: every button compact at once.
    int const largeurLongue = boutons.front()->DonneTailleMax().width();
    int largeurs = 0;
    for (DBoutonHomographe *b : boutons)
        largeurs += b->DonneTailleMax().width();
    barre->resize(largeurs - largeurLongue / 2, 33);
    QCoreApplication::processEvents();
    for (DBoutonHomographe *b : boutons)
        EXPECT_TRUE(b->EstFormeCourte());
    // Very narrow: the buttons fold into the overflow menu, whose entries
    // are checkable, titled with the full form and act as the buttons.
    barre->resize(60, 33);
    QCoreApplication::processEvents();
    EXPECT_TRUE(barre->DonneFrame()->WidgetsMasques());
    QSignalSpy choix(barre.get(), &DBarreHomographes::SignalHomographeSelectionnay);
    DBoutonHomographe *const dernier = boutons.back();
    std::unique_ptr<QAction> const action(dernier->DonneQAction());
    EXPECT_TRUE(action->isCheckable());
    EXPECT_EQ(action->text(), dernier->DonneTitre());
    action->trigger();
    ASSERT_EQ(choix.count(), 1);
    EXPECT_EQ(choix.front().front().toInt(), barre->DonneGroupe()->id(dernier->DonneBouton()));
    std::unique_ptr<QAction> const coche(dernier->DonneQAction());
    EXPECT_TRUE(coche->isChecked());
    // The selection reaches the labels' style property.
    EXPECT_TRUE(dernier->DonneLabelsLongs().front()->property("selectionnay").toBool());
    barre->hide();
}

TEST(DecoupeTexteHomographe, Morceaux)
{
    struct Cas {
        QString texte;
        QStringList morceaux;
    };
    Cas const cas[] = {
        {QStringLiteral("mot, nom"), {QStringLiteral("mot, nom")}},
        {QStringLiteral("mot<sup>2</sup>"), {QStringLiteral("mot"), QStringLiteral("<sup>2</sup>"), QString()}},
        {QStringLiteral("a</sup>b<sup>c"), {QStringLiteral("a</sup>b<sup>c")}},
        {QStringLiteral("<sup>1</sup>x<sup>2</sup>, nom"),
         {QString(), QStringLiteral("<sup>1</sup>"), QStringLiteral("x"), QStringLiteral("<sup>2</sup>"),
          QStringLiteral(", nom")}},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(DBoutonHomographe::DecoupeTexte(c.texte), c.morceaux) << c.texte.toStdString();
    // Every piece, empty or not, gets a label.
    DBoutonHomographe bouton(QStringLiteral("mot<sup>2</sup>, nom"), QStringLiteral("mot<sup>2</sup>, n."), nullptr);
    EXPECT_EQ(bouton.DonneLabelsLongs().size(), 3);
    EXPECT_GT(bouton.DonneTailleMax().width(), bouton.DonneTailleMin().width());
}

TEST(BarreHomographesAccessible, NomEtRole)
{
    DBarreHomographes barre;
    // Qt's registry owns the interfaces.
    QAccessibleInterface *const direct = new DBarreHomographesAccessible(&barre);
    QAccessible::Id const idDirect = QAccessible::registerAccessibleInterface(direct);
    EXPECT_EQ(direct->role(), QAccessible::Grouping);
    EXPECT_EQ(direct->text(QAccessible::Name), QStringLiteral("Barre des homographes"));
    barre.setAccessibleName(QStringLiteral("Homographes"));
    EXPECT_EQ(direct->text(QAccessible::Name), QStringLiteral("Homographes"));
    // The program's factory makes it for the bar's class once a bar exists.
    QAccessibleInterface *const fabrique = CreeInterfaceAccessible(QStringLiteral("DBarreHomographes"), &barre);
    ASSERT_NE(fabrique, nullptr);
    EXPECT_EQ(fabrique->role(), QAccessible::Grouping);
    QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(fabrique));
    QAccessible::deleteAccessibleInterface(idDirect);
}
