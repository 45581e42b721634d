// A French paragraph corrected in a tab as the user does it, on the real
// controller and the staged modules: the faults underlined on the screen, a
// row clicked with the mouse opening its bubble, Enter correcting, Ctrl+Z
// putting the text back, Tab ignoring; the list's empty labels, the moves of
// the current row at both ends, and the tab destroyed while a "correct all"
// runs.

#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/SegmentTexte.h"
#include "Quorvel/correction-zone/TooltipQt.h"
#include "Quorvel/detections/CommandesCorrecteur.h"
#include "Quorvel/tests/correction-zone/EssaisZoneReelle.h"
#include "libparlance/prisms/Filtre.h"
#include "libcorekit/strings/UniChaineFormatee.h"
#include "libparlance/prisms/Prisme.h"

using essais_zone::AttendsQue;
using essais_zone::PositionMot;
using essais_zone::TexteFautif;

namespace {

class ZoneParcoursEssai : public essais_zone::ZoneReelleEssai {
protected:
    void Prepare(std::u16string const &texte = TexteFautif())
    {
        CreeZone();
        fenetre->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre.get()));
        ASSERT_TRUE(Attache(texte));
    }

    // Coloured pixels in the band just below the word: the underlines are
    // red, orange or violet, the glyphs and the page grey or white.
    int PixelsColores(QString const &mot)
    {
        QString const texte = TexteVue();
        int const p = essais_zone::PositionMot(texte, mot);
        SegmentsTexte const s = zone->DonneVue()->DonneSegmentsIntervalle(p, p + static_cast<int>(mot.size()), nullptr);
        if (s.empty())
            return -1;
        QImage const image = zone->DonneVue()->viewport()->grab().toImage();
        qreal const ratio = image.devicePixelRatio();
        // Below the word's box, where a selection's highlight does not reach.
        QRect const bande(s[0].x, s[0].y + s[0].hauteur, s[0].largeur, 6);
        int n = 0;
        for (int y = bande.top(); y <= bande.bottom(); ++y)
            for (int x = bande.left(); x <= bande.right(); ++x) {
                QPoint const px(qRound(x * ratio), qRound(y * ratio));
                if (!image.rect().contains(px))
                    continue;
                QColor const c = image.pixelColor(px);
                if (c.hsvSaturation() > 80 && c.value() > 60)
                    ++n;
            }
        return n;
    }

    // The controller and the list at rest: the list is rebuilt by the
    // optimisation timer after an analysis, which drops the rows' indexes.
    bool AuRepos()
    {
        return soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur()) &&
               AttendsQue([this] {
                   return !zone->DonneMinuterieOptimisation().isActive() && !zone->RelectureEnAttente() &&
                          zone->DonneVue()->NombreOperationsEnAttente() == 0;
               });
    }

    // What each detection row selects in the text.
    QStringList Selections()
    {
        QStringList vus;
        for (QModelIndex const &i : Detections()) {
            zone->DonneVueDetections()->setCurrentIndex(i);
            QTest::qWait(20);
            vus << QString(zone->DonneTexteSelectionne());
        }
        return vus;
    }

    // The row whose detection selects the word in the text. The text's
    // selection follows the row through the controller, not always within
    // the same turn of the event loop; while the text is analysed again
    // (after an undo) a row's choice does not reach it yet, and a rebuild of
    // the list drops the rows' indexes: they are taken afresh for each row,
    // in a few passes.
    QModelIndex LigneDuMot(QString const &mot, int passes = 4)
    {
        for (int passe = 0; passe < passes; ++passe)
            for (std::size_t k = 0;; ++k) {
                std::vector<QModelIndex> const lignes = Detections();
                if (k >= lignes.size())
                    break;
                zone->DonneVueDetections()->setCurrentIndex(lignes[k]);
                if (AttendsQue([&] { return QString(zone->DonneTexteSelectionne()) == mot; }, 300))
                    return zone->DonneVueDetections()->currentIndex();
            }
        return {};
    }
};

// Many typography faults, one place each, so that a "correct all" takes many
// steps.
std::u16string TexteTypographie()
{
    std::u16string t;
    for (int i = 0; i < 30; ++i)
        t += u"Il  pleut  ici. ";
    return t;
}

} // namespace

TEST_F(ZoneParcoursEssai, UnParagrapheCorrigeCommeLeFaitLUtilisateur)
{
    Prepare();
    // The misspelt word is underlined on the screen, a correct one is not.
    EXPECT_GT(PixelsColores(QStringLiteral("arbers")), 4);
    EXPECT_EQ(PixelsColores(QStringLiteral("jardin")), 0);

    // A click on its row selects the word in the text and opens its bubble.
    QModelIndex const ligne = LigneDuMot(QStringLiteral("arbers"));
    ASSERT_TRUE(ligne.isValid());
    DTreeViewRapide *liste = zone->DonneVueDetections();
    liste->clearSelection();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(ligne).center());
    ASSERT_TRUE(AttendsQue([this] { return QString(zone->DonneTexteSelectionne()) == QStringLiteral("arbers"); }));
    ASSERT_TRUE(AttendsQue([this] { return zone->DonneInfobulle() != nullptr && zone->DonneInfobulle()->isVisible(); }));
    ASSERT_NE(zone->DonneCtrlCorrecteur()->commandesPermises & (cmdCorriger | cmdRemplacer), cmdAucune);

    // Enter applies its first proposal: the text, the document and the list follow.
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([this] { return TexteDocument().startsWith(QStringLiteral("Les arbres du jardin")); }));
    ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
    EXPECT_EQ(TexteVue(), TexteDocument());
    ASSERT_TRUE(AuRepos());
    EXPECT_FALSE(LigneDuMot(QStringLiteral("arbers"), 1).isValid());

    // Ctrl+Z in the text puts the word back, in the document too.
    zone->DonneVue()->setFocus();
    QTest::keyClick(zone->DonneVue(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AttendsQue([this] { return TexteDocument() == QString::fromStdU16String(TexteFautif()); }));
    ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
    EXPECT_EQ(TexteVue(), TexteDocument());

    // Tab on the next detection ignores it: the text stays, and its word is
    // no longer underlined in colour (an ignored fault is drawn in grey or
    // black, or not at all).
    ASSERT_TRUE(AuRepos());
    EXPECT_GT(PixelsColores(QStringLiteral("cahud")), 4);
    QModelIndex const suivante = LigneDuMot(QStringLiteral("cahud"));
    ASSERT_TRUE(suivante.isValid()) << Selections().join(QLatin1Char('|')).toStdString();
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Tab);
    ASSERT_TRUE(AuRepos());
    EXPECT_TRUE(AttendsQue([this] { return PixelsColores(QStringLiteral("cahud")) == 0; }))
        << PixelsColores(QStringLiteral("cahud"));
    EXPECT_EQ(TexteDocument(), QString::fromStdU16String(TexteFautif()));
}

// A word that owes its elision to the next: the proposal writes it elided
// against that word, the blank between them gone, and undo puts both back.
TEST_F(ZoneParcoursEssai, UneElisionCorrigeeSeColleAuMotSuivant)
{
    std::u16string const texte = u"Je aime le jardin de ma tante.";
    Prepare(texte);
    QModelIndex const ligne = LigneDuMot(QStringLiteral("Je"));
    ASSERT_TRUE(ligne.isValid()) << Selections().join(QLatin1Char('|')).toStdString();
    DTreeViewRapide *liste = zone->DonneVueDetections();
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Return);
    ASSERT_TRUE(AttendsQue([this] { return TexteDocument().startsWith(QStringLiteral("J\u2019aime le jardin")); }))
        << TexteDocument().toStdString();
    ASSERT_TRUE(AttendsQue([this] { return zone->DonneVue()->NombreOperationsEnAttente() == 0; }));
    EXPECT_EQ(TexteDocument(), QStringLiteral("J\u2019aime le jardin de ma tante."));
    EXPECT_EQ(TexteVue(), TexteDocument());
    ASSERT_TRUE(AuRepos());
    EXPECT_FALSE(LigneDuMot(QStringLiteral("J\u2019aime"), 1).isValid());

    zone->DonneVue()->setFocus();
    QTest::keyClick(zone->DonneVue(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(AttendsQue([&] { return TexteDocument() == QString::fromStdU16String(texte); }))
        << TexteDocument().toStdString();
}

TEST_F(ZoneParcoursEssai, ListeVideSelonLePrisme)
{
    Prepare(u"Le chat dort sur le tapis.");
    struct Cas {
        char const *nom;
        Filtre const *prisme;
        char const *attendu;
    };
    Cas const cas[] = {
        {"correction prism", Prisme::FiltreCorrLing(), "Aucune détection"},
        {"another prism", Prisme::FiltreStyleRepetitionsAdvMent(), "Aucun résultat"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_NE(c.prisme, nullptr);
        ASSERT_EQ(c.prisme->EstFiltreDeCorrection(), c.prisme == Prisme::FiltreCorrLing());
        zone->SelectionnePrisme(c.prisme);
        ASSERT_TRUE(AttendsQue([&] { return zone->DonneCtrlCorrecteur()->prismeCourant == c.prisme; }));
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur()));
        zone->ActualiseListeDetections();
        ASSERT_TRUE(Detections().empty());
        EXPECT_TRUE(zone->DonneEtiquetteAucunResultat()->isVisible());
        EXPECT_EQ(zone->DonneEtiquetteAucunResultat()->text(), QString::fromUtf8(c.attendu));
    }
}

TEST_F(ZoneParcoursEssai, LigneCouranteAuxDeuxBouts)
{
    Prepare();
    std::vector<QModelIndex> const lignes = Detections();
    ASSERT_GE(lignes.size(), 2u);
    DTreeViewRapide *liste = zone->DonneVueDetections();
    struct Cas {
        char const *nom;
        QModelIndex depart;
        int sens;
        QModelIndex attendu;
    };
    Cas const cas[] = {
        {"next on the last", lignes.back(), 1, lignes.back()},
        {"previous on the first", lignes.front(), 0, lignes.front()},
        {"next on the first", lignes.front(), 1, lignes[1]},
        {"previous on the second", lignes[1], -1, lignes.front()},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        liste->setCurrentIndex(c.depart);
        zone->DeplaceLigneCourante(c.sens);
        EXPECT_EQ(liste->currentIndex(), c.attendu);
    }
    // No selected row: nothing moves.
    liste->setCurrentIndex(lignes.front());
    liste->selectionModel()->clearSelection();
    zone->DeplaceLigneCourante(1);
    EXPECT_EQ(liste->currentIndex(), lignes.front());
}

// The next row under a free search: from a row the search shows, the walk
// goes on as without it; from a row the search hides, the next row it shows
// is taken only when it lies in another group.
TEST_F(ZoneParcoursEssai, LigneSuivanteSousUneRechercheLibre)
{
    // Two faults met twice each: their groups hold one row per place.
    Prepare(u"Les enfant joue dans la cour. Les enfant court vite. Il fait cahud ce matin. Il fait cahud le soir. "
            u"Elle sont partie hier.");
    DTreeViewRapide *liste = zone->DonneVueDetections();
    ListeCorrModele *modele = zone->DonneModeleDetections();
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    // The n-th row showing the word; a group's row comes before its places.
    auto const ligne = [&](QString const &mot, int rang) {
        for (QModelIndex const &i : Detections())
            if (QString(modele->DonneElement(i)->DonneTexteSimple(0)) == mot && rang-- == 0)
                return i;
        return QModelIndex();
    };
    QModelIndex const groupeEnfant = ligne(QStringLiteral("enfant"), 0);
    QModelIndex const enfant1 = ligne(QStringLiteral("enfant"), 1);
    QModelIndex const enfant2 = ligne(QStringLiteral("enfant"), 2);
    QModelIndex const sont = ligne(QStringLiteral("sont"), 0);
    QModelIndex const cahud2 = ligne(QStringLiteral("cahud"), 2);
    for (QModelIndex const &i : {groupeEnfant, enfant1, enfant2, sont, cahud2})
        ASSERT_TRUE(i.isValid());
    ASSERT_EQ(enfant1.parent(), groupeEnfant);
    ASSERT_EQ(enfant2.parent(), groupeEnfant);
    ASSERT_NE(sont.parent(), enfant1.parent());

    struct Cas {
        char const *nom;
        char const *recherche;
        QModelIndex depart;
        QModelIndex attendu;
    };
    Cas const cas[] = {
        {"shown by the search: the next row", "enfant", enfant1, enfant2},
        {"no search: the next row", "", enfant2, sont},
        {"hidden: the next shown row, in another group", "cahud", enfant1, sont},
        {"hidden, the last place: no shown row below", "enfant", cahud2, cahud2},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ctrl->texteRecherche = UniChaine(QString::fromUtf8(c.recherche));
        liste->setCurrentIndex(c.depart);
        zone->DeplaceLigneCourante(1);
        EXPECT_EQ(liste->currentIndex(), c.attendu);
    }
    ctrl->texteRecherche = UniChaine();
}

namespace {

// A detection row that the free search shows or hides as the test says.
class RangeeRecherche : public ElementLDD {
public:
    RangeeRecherche(QString t, bool montree) : texte(std::move(t)), montree(montree) {}
    int DonneNbTextes() const override { return 1; }
    UniChaineFormatee DonneTexteAffiche(int) const override
    {
        return UniChaineFormatee(UniChaine(texte), UniChaineFormatee::kCouleurAucune, UniChaineFormatee::kStyleAucun,
                                 UniChaineFormatee::kTailleNormale);
    }
    bool EstContenu() const override { return true; }
    bool EstVisibleSelonRecherche() const override { return montree; }
    QString texte;
    bool montree;
};

} // namespace

// From a row the search hides, the next shown row in the same group leaves
// the current row where it is; one in the next group (here the group's own
// row) is taken.
TEST_F(ZoneParcoursEssai, LigneSuivanteCacheeDansSonGroupe)
{
    Prepare();
    DTreeViewRapide *liste = zone->DonneVueDetections();
    ListeCorrModele *modele = zone->DonneModeleDetections();
    struct Cas {
        char const *nom;
        bool a2Montree;
        char const *attendu;
    };
    for (Cas const &c : {Cas{"next shown row in the same group", true, "a1"},
                         Cas{"next shown row in the next group", false, "group B"}}) {
        SCOPED_TRACE(c.nom);
        ElementLDDParent racine;
        ElementLDDParent groupeA;
        ElementLDDParent groupeB;
        RangeeRecherche a1(QStringLiteral("a1"), true);
        RangeeRecherche a2(QStringLiteral("a2"), true);
        RangeeRecherche b1(QStringLiteral("b1"), true);
        racine.AjouteEnfant(&groupeA);
        racine.AjouteEnfant(&groupeB);
        groupeA.AjouteEnfant(&a1);
        groupeA.AjouteEnfant(&a2);
        groupeB.AjouteEnfant(&b1);
        // Rows of no text: the controller is not told of their selection.
        StMaListeCorrectionEnEditionProgrammationelle garde(*zone);
        modele->MetsRacine(nullptr);
        modele->MetsRacine(&racine);
        liste->expandAll();
        liste->setCurrentIndex(modele->DonneIndexElement(&a1));
        ASSERT_EQ(modele->DonneElement(liste->currentIndex()), &a1);
        // The search typed since the list was built: rows it hides are still
        // in the list until its next rebuild.
        a1.montree = false;
        a2.montree = c.a2Montree;
        zone->DeplaceLigneCourante(1);
        ElementLDD *courant = modele->DonneElement(liste->currentIndex());
        auto const nom = [&](ElementLDD const *e) -> std::string {
            for (RangeeRecherche const *r : {&a1, &a2, &b1})
                if (e == r)
                    return r->texte.toStdString();
            if (e == &groupeA || e == &groupeB)
                return e == &groupeA ? "group A" : "group B";
            return e == nullptr ? "none" : "another row";
        };
        EXPECT_EQ(nom(courant), c.attendu);
        modele->MetsRacine(nullptr);
    }
    modele->MetsRacine(zone->DonneCtrlCorrecteur()->noeudCourant);
}

// The tab closed by its window between two steps of a "correct all" on the
// real controller: no step runs on the freed zone (checked under ASan).
TEST_F(ZoneParcoursEssai, ZoneDetruitePendantUnToutCorriger)
{
    Prepare(TexteTypographie());
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ASSERT_GE(ctrl->DonneDetectionsTypographie(cmdCorriger).size(), 10u);
    uint64_t temps = 0;
    ctrl->horlogeLot = [&temps] { return temps += 200; };
    int valeurs = 0;
    QObject::connect(zone->DonneBarreProgression(), &QProgressBar::valueChanged, [&valeurs](int) { ++valeurs; });
    ctrl->CorrigeToutTypographie();
    ASSERT_TRUE(zone->OperationLongueEnCours());
    ASSERT_TRUE(AttendsQue([&valeurs] { return valeurs >= 2; }));
    delete zone.data();
    QTest::qWait(100);
    // The window is usable again.
    EXPECT_FALSE(fenetre->interfaceDesactivee);
}

// A group longer than its cut shows its first rows and a "more" row; the
// current row moved onto that row from either side goes on into the rows it
// hid, and the section is then shown whole.
TEST_F(ZoneParcoursEssai, LigneCouranteAuTraversDeLaTroncature)
{
    Prepare(u"Les enfant joue. Les chat dort. Les chien mange. Les oiseau chante. Les arbre pousse. "
            u"Les fleur pousse. Les homme marche. Les arbers, les maisonss, les chevauxs, les enfnts, "
            u"les voitrues, les pomes, les chiensz, les fleures et les tabels sont ici.");
    DTreeViewRapide *liste = zone->DonneVueDetections();
    ListeCorrModele *modele = zone->DonneModeleDetections();
    // The staged prisms cut no section: the longest group is cut here, as a
    // prism that cuts its sections does.
    // A group with rows below it is preferred, so that the cut can be
    // reached from both sides.
    ElementLDDParent *plusLong = nullptr;
    bool plusLongSuivi = false;
    auto const essaie = [&](ElementLDD *e, bool suivi) {
        auto *p = dynamic_cast<ElementLDDParent *>(e);
        if (p == nullptr || p->DonneNbEnfants() <= p->DonneNbEnfantsAvantTroncage() + 1)
            return;
        if (plusLong == nullptr || (suivi && !plusLongSuivi) ||
            (suivi == plusLongSuivi && p->DonneNbEnfants() > plusLong->DonneNbEnfants())) {
            plusLong = p;
            plusLongSuivi = suivi;
        }
    };
    essaie(zone->DonneCtrlCorrecteur()->noeudCourant, false);
    liste->expandAll();
    for (QModelIndex i = modele->index(0, 0); i.isValid(); i = liste->indexBelow(i))
        if (!i.parent().isValid())
            essaie(modele->DonneElement(i), modele->index(i.row() + 1, 0).isValid());
    ASSERT_NE(plusLong, nullptr);
    ASSERT_GT(plusLong->DonneNbEnfants(), plusLong->DonneNbEnfantsAvantTroncage() + 1);
    plusLong->MetsModeTroncage(ElementLDDParent::kTronque);
    modele->MetsRacine(nullptr);
    modele->MetsRacine(zone->DonneCtrlCorrecteur()->noeudCourant);
    zone->RetablisOuvertureSections();
    liste->expandAll();
    QModelIndex coupe;
    for (QModelIndex i = modele->index(0, 0); i.isValid() && !coupe.isValid(); i = liste->indexBelow(i))
        if (ElementLDD *e = modele->DonneElement(i); e != nullptr && e->EstTroncage())
            coupe = i;
    ASSERT_TRUE(coupe.isValid());
    ElementLDDParent *groupe = modele->DonneElement(coupe)->DonneParent();
    ASSERT_NE(groupe, nullptr);
    ASSERT_EQ(groupe->DonneModeTroncage(), ElementLDDParent::kTronque);
    int const avant = groupe->DonneNbEnfantsAvantTroncage();
    ASSERT_GT(groupe->DonneNbEnfants(), avant + 1);
    ElementLDD *const cache = groupe->DonneEnfant(avant, true);   // the first row hidden by the cut
    ElementLDD *const dernier = groupe->DonneEnfant(groupe->DonneNbEnfants() - 1, true);
    ElementLDD *const dessus = modele->DonneElement(liste->indexAbove(coupe));
    // The first detection below the cut, in the next group.
    ElementLDD *apres = nullptr;
    for (QModelIndex i = liste->indexBelow(coupe); i.isValid() && apres == nullptr; i = liste->indexBelow(i))
        if (ElementLDD *e = modele->DonneElement(i); e != nullptr && !e->EstTitreDeSection() && e->EstContenu())
            apres = e;

    // Down from the row above the cut: into the first hidden row.
    liste->setCurrentIndex(modele->DonneIndexElement(dessus));
    zone->DeplaceLigneCourante(1);
    EXPECT_EQ(groupe->DonneModeTroncage(), ElementLDDParent::kDeploye);
    EXPECT_EQ(modele->DonneElement(liste->currentIndex()), cache);

    // Up from the row below the cut, once the section is cut again: into the
    // last row of the section.
    if (!plusLongSuivi)
        GTEST_SKIP() << "no group long enough has rows below it";
    ASSERT_NE(apres, nullptr);
    zone->DonneCtrlCorrecteur()->BasculeTroncage(groupe);
    ASSERT_EQ(groupe->DonneModeTroncage(), ElementLDDParent::kTronque);
    modele->MetsRacine(nullptr);
    modele->MetsRacine(zone->DonneCtrlCorrecteur()->noeudCourant);
    zone->RetablisOuvertureSections();
    liste->setCurrentIndex(modele->DonneIndexElement(apres));
    zone->DeplaceLigneCourante(0);
    EXPECT_EQ(groupe->DonneModeTroncage(), ElementLDDParent::kDeploye);
    EXPECT_EQ(modele->DonneElement(liste->currentIndex()), dernier);
}
