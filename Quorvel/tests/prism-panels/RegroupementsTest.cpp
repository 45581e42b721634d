// The groupings panel on rows of its own: the toggle and its tree, the
// stacked seven-segment bars beside their tags, a bar or tag chosen twice,
// a click outside the bars, the sub block and its opening animation, a
// background refresh that hands nothing to the corrector, the spoken names.

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include <QPropertyAnimation>
#include <QTest>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/PanneauRegroupement.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "libguikit/composites/Etiquettes.h"
#include "libguikit/composites/Histogramme.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libcorekit/tests/soutien/AttenteQt.h"

namespace {

// The real trees' roots stand for the two roots; the rows' groupings are
// real prisms of another tree, so that "lies under" and "parent" are the
// prisms' own. Which filter is which root and which row is scripted here.
struct Arbre {
    Filtre const *racineErreurs = nullptr;
    Filtre const *racineAlertes = nullptr;
    Filtre const *haut0 = nullptr; // with two sub-groupings
    Filtre const *haut1 = nullptr; // without
    Filtre const *sous0 = nullptr;
    Filtre const *sous1 = nullptr;
};

// Two prisms of the statistics under it stand for sub-groupings.
Arbre DonneArbre()
{
    Arbre a;
    // Without modules the groupings' roots may not exist: other prisms stand for them.
    a.racineErreurs = Prisme::FiltreCorrection();
    a.racineAlertes = Prisme::FiltreRevision();
    a.haut0 = Prisme::FiltreStatistiques();
    a.haut1 = Prisme::FiltreInspection();
    if (Prisme::FiltreTailles()->DonneParent() == a.haut0 && Prisme::FiltreLangues()->DonneParent() == a.haut0) {
        a.sous0 = Prisme::FiltreTailles();
        a.sous1 = Prisme::FiltreLangues();
    }
    return a;
}

PanneauRegroupement::InfoRegroupement Ligne(QString const &nom, Filtre const *f, std::array<unsigned int, 7> c)
{
    PanneauRegroupement::InfoRegroupement info;
    info.libelle = nom;
    std::copy(c.begin(), c.end(), info.compteurs);
    info.regroupement = f;
    return info;
}

class RegroupementsEssai : public PanneauRegroupement {
public:
    RegroupementsEssai(CtrlCorrecteur &ctrl, Arbre arbre) : PanneauRegroupement(ctrl, nullptr), arbre(arbre)
    {
        // The constructor's root came from the real tree; the scripted one holds.
        MontreRegroupement(arbre.racineErreurs);
        appliques.clear();
    }
    Arbre arbre;
    std::vector<Filtre const *> appliques;

    bool EstErreurs(Filtre const *f) const { return f != arbre.racineAlertes; }

protected:
    Lignes LisLignes(Filtre const *courant) override
    {
        Lignes l;
        // A text without alerts: the alerts' tree lists nothing.
        if (courant != arbre.racineAlertes) {
            l.haut.push_back(Ligne(QStringLiteral("Accords"), arbre.haut0, {0, 0, 0, 5, 1, 4, 2}));
            l.haut.push_back(Ligne(QStringLiteral("<b>Confusions</b>"), arbre.haut1, {0, 0, 0, 3, 0, 0, 0}));
            if (courant != nullptr && courant->DescendantDeOuEgal(arbre.haut0)) {
                l.sous.push_back(Ligne(QStringLiteral("Genre"), arbre.sous0, {0, 0, 0, 4, 0, 1, 0}));
                l.sous.push_back(Ligne(QStringLiteral("Nombre"), arbre.sous1, {0, 0, 0, 1, 1, 3, 2}));
            }
        }
        l.tous = l.haut;
        l.tous.insert(l.tous.end(), l.sous.begin(), l.sous.end());
        return l;
    }
    void Applique(Filtre const *r, bool) override { appliques.push_back(r); }
    Filtre const *Racine(bool erreurs) const override { return erreurs ? arbre.racineErreurs : arbre.racineAlertes; }
    bool ActifPourLangue(Filtre const *r) const override { return r != nullptr; }
    bool EstArbreErreurs(Filtre const *r) const override { return r != arbre.racineAlertes; }
};

QList<QString> Textes(Etiquettes const *e)
{
    QList<QString> t;
    for (Etiquette const *x : e->DonneListeEtiquettes())
        t << x->DonneTexte();
    return t;
}

} // namespace

TEST(PanneauRegroupement, LesBarresEmpilentSeptSegmentsEtLesEtiquettesSuiventLesLignes)
{
    Arbre const a = DonneArbre();
    ASSERT_NE(a.sous1, nullptr) << "no prism with two children to stand for a grouping";
    CtrlCorrecteur ctrl;
    RegroupementsEssai p(ctrl, a);
    p.resize(400, 500);
    p.show();
    EXPECT_EQ(Textes(p.DonneEtiquettesHaut()), (QList<QString>{QStringLiteral("Accords"), QStringLiteral("<b>Confusions</b>")}));
    EXPECT_EQ(p.DonneBarresHaut()->DonneNombreDeBandes(), 2);
    EXPECT_FALSE(p.DonneBarresHaut()->isHidden());
    EXPECT_TRUE(p.DonneBarresSous()->isHidden());
    EXPECT_TRUE(p.DonneLigneVide()->isHidden());
    // A name with markup stays text in its tooltip.
    EXPECT_EQ(p.DonneEtiquettesHaut()->DonneEtiquette(1)->toolTip(), QStringLiteral("<p>&lt;b&gt;Confusions&lt;/b&gt;</p>"));
    QList<QColor> const couleurs = PanneauRegroupement::CouleursSegments();
    ASSERT_EQ(couleurs.size(), 7);
    EXPECT_EQ(couleurs[3], QColor::fromRgbF(1.0f, 0.137f, 0.0f, 1.0f));
    EXPECT_EQ(couleurs[5], QColor::fromRgbF(0.4f, 0.663f, 0.302f, 1.0f));
    EXPECT_EQ(couleurs[2], couleurs[6]);
    EXPECT_EQ(p.DonneBascule()->DonneIdentifiantCochay(), QVariant(0));
}

TEST(PanneauRegroupement, UneBarreChoisieDeuxFoisPuisUnSousRegroupementEtUnClicHorsDesBarres)
{
    Arbre const a = DonneArbre();
    ASSERT_NE(a.sous1, nullptr);
    for (int animer : {0, 1}) {
        SCOPED_TRACE(animer ? "with animations" : "without animations");
        PanneauRegroupement::MetsAnimationsPermises(animer);
        CtrlCorrecteur ctrl;
        RegroupementsEssai p(ctrl, a);
        p.resize(400, 500);
        p.show();
        // The first bar: its grouping is applied, its sub block opens.
        p.DonneBarresHaut()->MetsBarreSelectionnay(0);
        EXPECT_EQ(p.DonneRegroupementCourant(), a.haut0);
        ASSERT_FALSE(p.appliques.empty());
        EXPECT_EQ(p.appliques.back(), a.haut0);
        EXPECT_EQ(Textes(p.DonneEtiquettesSous()), (QList<QString>{QStringLiteral("Genre"), QStringLiteral("Nombre")}));
        EXPECT_EQ(p.DonneEtiquettesHaut()->DonneIndexSelectionnay(), 0);
        auto const animations = p.DonneBarresSous()->findChildren<QPropertyAnimation *>();
        if (animer) {
            ASSERT_EQ(animations.size(), 2);
            EXPECT_EQ(animations[0]->duration(), PanneauRegroupement::kDureeAnimation);
            EXPECT_EQ(animations[0]->endValue().toInt(), p.DonneBarresSous()->minimumSizeHint().height());
            QV_ATTENDS_EGAL_DELAI(p.DonneBarresSous()->findChildren<QPropertyAnimation *>().size(), 0, 2000);
        } else {
            EXPECT_TRUE(animations.isEmpty());
        }
        EXPECT_EQ(p.DonneBarresSous()->height(), p.DonneBarresSous()->minimumSizeHint().height());
        // A sub-grouping's tag twice: chosen, then its top-level grouping again.
        Etiquette *genre = p.DonneEtiquettesSous()->DonneEtiquette(0);
        QTest::mouseClick(genre, Qt::LeftButton, {}, genre->rect().center());
        QV_ATTENDS_EGAL(p.DonneRegroupementCourant(), a.sous0);
        EXPECT_EQ(p.DonneEtiquettesSous()->DonneIndexSelectionnay(), 0);
        EXPECT_EQ(p.DonneEtiquettesHaut()->DonneIndexSelectionnay(), 0);
        genre = p.DonneEtiquettesSous()->DonneEtiquette(0);
        QTest::mouseClick(genre, Qt::LeftButton, {}, genre->rect().center());
        QV_ATTENDS_EGAL(p.DonneRegroupementCourant(), a.haut0);
        // Outside the bars (-1): back to the root; the sub block closes.
        p.DonneBarresSous()->MetsBarreSelectionnay(-1);
        EXPECT_EQ(p.DonneRegroupementCourant(), a.racineErreurs);
        EXPECT_TRUE(p.DonneEtiquettesSous()->isHidden());
        EXPECT_EQ(p.appliques.back(), a.racineErreurs);
        // An invalid row from the sub chart only refreshes.
        p.DonneBarresHaut()->MetsBarreSelectionnay(1);
        EXPECT_EQ(p.DonneRegroupementCourant(), a.haut1);
        p.DonneBarresSous()->MetsBarreSelectionnay(7);
        EXPECT_EQ(p.DonneRegroupementCourant(), a.haut1);
        // The same bar again: one level up.
        p.DonneBarresHaut()->MetsBarreSelectionnay(1);
        EXPECT_EQ(p.DonneRegroupementCourant(), a.haut1->DonneParent());
    }
    PanneauRegroupement::MetsAnimationsPermises(-1);
}

TEST(PanneauRegroupement, LaBasculeVersLesAlertesSansAlerteCacheLesDeuxBlocs)
{
    Arbre const a = DonneArbre();
    ASSERT_NE(a.sous1, nullptr);
    CtrlCorrecteur ctrl;
    RegroupementsEssai p(ctrl, a);
    p.show();
    p.DonneBascule()->MetsCochay(1, true);
    EXPECT_EQ(p.DonneRegroupementCourant(), a.racineAlertes);
    EXPECT_TRUE(p.DonneBarresHaut()->isHidden());
    EXPECT_TRUE(p.DonneEtiquettesSous()->isHidden());
    EXPECT_FALSE(p.DonneLigneVide()->isHidden());
    EXPECT_EQ(p.DonneBascule()->DonneIdentifiantCochay(), QVariant(1));
    // Shown again from a menu, an errors grouping puts the toggle back.
    p.MontreRegroupement(a.haut0);
    EXPECT_EQ(p.DonneBascule()->DonneIdentifiantCochay(), QVariant(0));
    EXPECT_EQ(p.DonneEtiquettesSous()->DonneNbEtiquettes(), 2);
}

TEST(PanneauRegroupement, UneActualisationDeFondNeRendRienAuCorrecteur)
{
    Arbre const a = DonneArbre();
    ASSERT_NE(a.sous1, nullptr);
    CtrlCorrecteur ctrl;
    RegroupementsEssai p(ctrl, a);
    p.show();
    p.DonneBarresHaut()->MetsBarreSelectionnay(0);
    std::size_t const avant = p.appliques.size();
    p.ActualiseSansAppliquer();
    EXPECT_EQ(p.appliques.size(), avant);
    EXPECT_EQ(p.DonneEtiquettesSous()->DonneNbEtiquettes(), 2);
    // And the next ordinary refresh applies again.
    p.Actualise();
    EXPECT_EQ(p.appliques.size(), avant + 1);
}

TEST(PanneauRegroupement, LesNomsParlesDisentLeNombreDErreursOuDAlertes)
{
    struct Cas {
        char const *nom;
        std::array<unsigned int, 7> compteurs;
        QString attendu;
    };
    std::vector<Cas> const cas{
        {"errors adding up to 12", {0, 0, 0, 5, 1, 4, 2}, QStringLiteral("Accords, 12 erreurs")},
        {"alerts", {2, 1, 3, 0, 0, 0, 0}, QStringLiteral("Accords, 6 alertes")},
        {"counts near the top of their range", {0, 0, 0, 4000000000u, 4000000000u, 0, 0},
         QStringLiteral("Accords, 8000000000 erreurs")},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(PanneauRegroupement::NomAccessible(Ligne(QStringLiteral("Accords"), nullptr, c.compteurs)), c.attendu);
    }
    Arbre const a = DonneArbre();
    ASSERT_NE(a.sous1, nullptr);
    AccessibiliteOuvrages::ForceActive(true);
    {
        CtrlCorrecteur ctrl;
        RegroupementsEssai p(ctrl, a);
        Etiquette const *e = p.DonneEtiquettesHaut()->DonneEtiquette(0);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->accessibleName(), QStringLiteral("Accords, 12 erreurs"));
        EXPECT_EQ(e->focusPolicy(), Qt::StrongFocus);
    }
    AccessibiliteOuvrages::ForceActive(std::nullopt);
}
