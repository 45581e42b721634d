// The lexical fields panel and the etymology panel on figures of their own:
// fifteen fields at most, one always chosen, a click outside the bars, a tag
// clicked twice, hostile field names; the origins' slices, their choice and
// the percentage labels switched at once; the empty states.

#include <gtest/gtest.h>

#include <QLabel>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/PanneauChampLexical.h"
#include "Quorvel/prism-panels/PanneauEtymologie.h"
#include "libguikit/composites/Etiquettes.h"
#include "libguikit/composites/Histogramme.h"
#include "libguikit/composites/Tarte.h"

namespace {

// Stands in for the controller at both ends: LisChamps feeds the panel from figures, and
// ChoisisRangee records what the panel chooses. The two are linked, since the last recorded choice
// comes back as the chosen mark on the next read, which lets a choice survive a refresh.
class ChampsEssai : public PanneauChampLexical {
public:
    explicit ChampsEssai(CtrlCorrecteur &ctrl, std::vector<Champ> figures)
        : PanneauChampLexical(ctrl, nullptr), figures(std::move(figures))
    {
    }
    // Tests may change this between two calls to Actualise; the panel sees the change at its next
    // read.
    std::vector<Champ> figures;
    // History of the choices, the newest last; -1 records that nothing is chosen.
    std::vector<int> choix;

protected:
    // As the controller does: the field last chosen is marked chosen.
    std::vector<Champ> LisChamps() override
    {
        // Marks go on a copy, so an old choice never stays behind in figures.
        std::vector<Champ> lus = figures;
        for (std::size_t i = 0; i < lus.size(); ++i)
            lus[i].choisi = lus[i].choisi || (!choix.empty() && choix.back() == static_cast<int>(i));
        return lus;
    }
    void ChoisisRangee(int rangee) override
    {
        // Rows are checked against the fields that can be shown, not against all the figures: with
        // twenty figures, row 15 is recorded as -1. With no figures n is 0, and even row 0 becomes
        // -1.
        int const n = static_cast<int>(std::min<std::size_t>(figures.size(), kNbChampsMax));
        choix.push_back(rangee >= 0 && rangee < n ? rangee : -1);
    }
};

std::vector<PanneauChampLexical::Champ> Champs(int n)
{
    std::vector<PanneauChampLexical::Champ> champs;
    // Scores fall by 50 from 1000, so field 0 is the best and the twentieth still has 50.
    for (int i = 0; i < n; ++i)
        champs.push_back({QStringLiteral("champ %1").arg(i), 1000 - i * 50, false});
    return champs;
}

// Replaces the controller for the pie: LisOrigines supplies the counts, and AppliqueSelection
// records the origin that the panel's own OrigineDeLaPointe gives for a slice. The tests thus
// check the real mapping from slice to origin.
class OriginesEssai : public PanneauEtymologie {
public:
    explicit OriginesEssai(CtrlCorrecteur &ctrl) : PanneauEtymologie(ctrl, nullptr) {}
    void AppliqueSelection(int index) override { origines.push_back(OrigineDeLaPointe(index)); }
    // Counts keyed by origin number, not by slice position.
    std::map<int, int64_t> figures;
    std::vector<int> origines;

protected:
    std::map<int, int64_t> LisOrigines() override { return figures; }
};

} // namespace

TEST(PanneauChampLexical, QuinzeChampsAuPlusEtLeMeilleurChoisi)
{
    struct Cas {
        char const *nom;
        int champs;
        int etiquettes;
        int choisi;
    };
    std::vector<Cas> const cas{{"no field", 0, 0, -1},
                               {"one field", 1, 1, 0},
                               {"fifteen fields", 15, 15, 0},
                               {"twenty fields, the first fifteen", 20, 15, 0}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Each row gets a fresh controller and panel, so no choice carries over. The controller is
        // declared first because the panel takes it by reference and must be destroyed before it.
        CtrlCorrecteur ctrl;
        ChampsEssai panneau(ctrl, Champs(c.champs));
        // Without show(), isVisible() would be false for the children whatever the panel decided.
        panneau.show();
        panneau.Actualise();
        Etiquettes *etiquettes = panneau.DonneEtiquettes();
        EXPECT_EQ(etiquettes->DonneNbEtiquettes(), c.etiquettes);
        EXPECT_EQ(panneau.DonneHistogramme()->DonneNombreDeBandes(), c.etiquettes);
        EXPECT_EQ(etiquettes->isVisible(), c.etiquettes > 0);
        EXPECT_EQ(panneau.DonneHistogramme()->isVisible(), c.etiquettes > 0);
        // Guards the back() below, which is undefined on an empty vector. It also demands that a
        // refresh without fields still reports a choice, namely -1.
        ASSERT_FALSE(panneau.choix.empty());
        EXPECT_EQ(panneau.choix.back(), c.choisi);
        EXPECT_EQ(etiquettes->DonneIndexSelectionnay(), c.choisi);
        if (c.etiquettes > 0) {
            EXPECT_EQ(etiquettes->DonneEtiquette(0)->DonneTexte(), QStringLiteral("champ 0"));
            EXPECT_EQ(panneau.DonneHistogramme()->DonneBarreSelectionnay(), 0);
        }
    }
}

// The steps build on one another: the expected choice goes 0, -1, 0, 2, then -1 once the fields
// are gone.
TEST(PanneauChampLexical, UnClicHorsDesBarresNeChoisitRienPuisLActualisationChoisitLePremier)
{
    CtrlCorrecteur ctrl;
    ChampsEssai panneau(ctrl, Champs(4));
    panneau.show();
    panneau.Actualise();
    ASSERT_EQ(panneau.choix.back(), 0);

    // The chart sends -1 for a click outside its bars.
    panneau.PriseSelectionneRangee(-1);
    EXPECT_EQ(panneau.choix.back(), -1);
    EXPECT_EQ(panneau.DonneEtiquettes()->DonneIndexSelectionnay(), -1);
    // The next refresh chooses the best field again.
    panneau.Actualise();
    EXPECT_EQ(panneau.choix.back(), 0);
    EXPECT_EQ(panneau.DonneEtiquettes()->DonneIndexSelectionnay(), 0);
    // An explicit choice, then the same tag again: its highlight goes, the
    // field stays chosen.
    panneau.PriseSelectionneRangee(2);
    EXPECT_EQ(panneau.DonneEtiquettes()->DonneIndexSelectionnay(), 2);
    // Highlight and choice now differ: the tag shows -1 while the last recorded choice is still 2.
    panneau.PriseSelectionneRangee(2);
    EXPECT_EQ(panneau.DonneEtiquettes()->DonneIndexSelectionnay(), -1);
    EXPECT_EQ(panneau.choix.back(), 2);
    // A refresh marks the tag the controller has chosen.
    panneau.Actualise();
    // LisChamps marked field 2 from the recorded choice, so the refresh restores it instead of
    // going back to the first field.
    EXPECT_EQ(panneau.DonneEtiquettes()->DonneIndexSelectionnay(), 2);
    // The fields gone: hidden, nothing chosen.
    panneau.figures.clear();
    panneau.Actualise();
    EXPECT_FALSE(panneau.DonneEtiquettes()->isVisible());
    EXPECT_EQ(panneau.choix.back(), -1);
}

TEST(PanneauChampLexical, LesNomsHostilesRestentDuTexte)
{
    QString const long500 = QString(500, u'é');
    struct Cas {
        char const *nom;
        QString champ;
    };
    std::vector<Cas> const cas{{"markup", QStringLiteral("<b>gras</b><img src=x>")},
                               {"an html page", QStringLiteral("<html><body>page</body></html>")},
                               {"control characters", QStringLiteral("a\u0001b\tc\nd")},
                               {"500 characters", long500}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CtrlCorrecteur ctrl;
        ChampsEssai panneau(ctrl, {{c.champ, 1000, false}});
        // 500 characters cannot fit on one line in 300 pixels, so grab() below also paints a name
        // wider than the panel.
        panneau.resize(300, 400);
        panneau.show();
        panneau.Actualise();
        Etiquette *etiquette = panneau.DonneEtiquettes()->DonneEtiquette(0);
        // Stops here on a null tag, since the next checks dereference it.
        ASSERT_NE(etiquette, nullptr);
        EXPECT_EQ(etiquette->DonneTexte(), c.champ);
        // The tooltip shows the whole name, escaped.
        EXPECT_EQ(etiquette->toolTip(), QStringLiteral("<p>") + c.champ.toHtmlEscaped() + QStringLiteral("</p>"));
        EXPECT_FALSE(panneau.grab().isNull());
    }
}

TEST(PanneauEtymologie, LesTroisOriginesEnOrdreEtLeurChoix)
{
    CtrlCorrecteur ctrl;
    OriginesEssai panneau(ctrl);
    // The map iterates its keys as 1, 2, 4, yet the slices are expected as 30, 10, 5. Slice order
    // therefore comes from the panel: slices 0, 1 and 2 stand for origins 1, 4 and 2.
    panneau.figures = {{1, 30}, {4, 10}, {2, 5}};
    panneau.Actualise();
    Tarte *tarte = panneau.DonneTarte();
    ASSERT_EQ(tarte->DonneNombreDePointe(), 3);
    std::vector<int> const valeurs{30, 10, 5};
    QList<QColor> const couleurs{QColor(0xa7, 0xa7, 0x43), QColor(0x43, 0x78, 0x78), QColor(0x78, 0xa7, 0x43)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tarte->Pointe(i)->DonneValeur(), valeurs[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(tarte->Pointe(i)->DonneCouleur(), couleurs[i]) << i;
        EXPECT_EQ(tarte->Pointe(i)->DonneEtiquette(), PointeDeTarte::kNomEtValeur) << i;
        EXPECT_FALSE(tarte->Pointe(i)->DonneChaine().contains(u' ')) << "the name stands on lines of its words";
    }
    // The panel is never shown in this test, so isVisibleTo() asks whether the line would appear
    // if it were.
    EXPECT_FALSE(panneau.DonneLigneVide()->isVisibleTo(&panneau));
    // Origin 0 means no slice is chosen.
    EXPECT_EQ(panneau.origines.back(), 0);

    struct Cas {
        char const *nom;
        int envoye;
        int origine; // -1: the controller is not asked
        int choisie;
    };
    // The rows share one panel and must run in this order: "the chosen slice itself" expects no
    // call because the row before it already chose slice 0.
    std::vector<Cas> const cas{{"borrowings", 2, 2, 2},
                               {"borrowings again, as the pie sends it", -1, 0, -1},
                               {"native stock", 0, 1, 0},
                               {"the chosen slice itself", 0, -1, 0},
                               {"creations", 1, 4, 1},
                               {"outside the slices", -1, 0, -1}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The count tells a missing call from a repeated one, which the last value alone could
        // not.
        std::size_t const avant = panneau.origines.size();
        panneau.PriseTarteChangeSelection(c.envoye);
        EXPECT_EQ(panneau.DonnePointeChoisie(), c.choisie);
        EXPECT_EQ(tarte->DonneIndexSelection(), c.choisie);
        if (c.origine < 0) {
            EXPECT_EQ(panneau.origines.size(), avant);
        } else {
            ASSERT_EQ(panneau.origines.size(), avant + 1);
            EXPECT_EQ(panneau.origines.back(), c.origine);
        }
    }
    // The toggle switches the labels without a refresh, shown or not.
    ASSERT_FALSE(panneau.isVisible());
    panneau.PrisePourcentage(true);
    // Adding kNom before comparing accepts a percentage label with or without the name.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tarte->Pointe(i)->DonneEtiquette() | PointeDeTarte::kNom, PointeDeTarte::kNomEtPourcentage) << i;
    // The slice's address is kept because equal labels would not reveal that the slices had been
    // replaced.
    PointeDeTarte *avant = tarte->Pointe(0);
    panneau.PrisePourcentage(true);
    EXPECT_EQ(tarte->Pointe(0), avant) << "the same state rebuilt the pie";
    // A refresh hands the chosen origin again.
    panneau.PriseTarteChangeSelection(0);
    panneau.Actualise();
    EXPECT_EQ(panneau.origines.back(), 1);
}

// Three kinds of figures must look equally empty: no entry, zero counts, and the keys 7 and 3,
// whose 12 and -4 must not reach the total. The three slices stay in place even so.
TEST(PanneauEtymologie, SansOrigineUnePartVideEtUneLigneLeDit)
{
    for (std::map<int, int64_t> const &figures :
         {std::map<int, int64_t>{}, std::map<int, int64_t>{{1, 0}, {2, 0}}, std::map<int, int64_t>{{7, 12}, {3, -4}}}) {
        CtrlCorrecteur ctrl;
        OriginesEssai panneau(ctrl);
        panneau.figures = figures;
        panneau.Actualise();
        EXPECT_EQ(panneau.DonneTarte()->DonneTotal(), 0);
        EXPECT_EQ(panneau.DonneTarte()->DonneNombreDePointe(), 3);
        EXPECT_TRUE(panneau.DonneLigneVide()->isVisibleTo(&panneau));
        EXPECT_EQ(panneau.DonneLigneVide()->text(), PanneauCategorie::TexteVide());
        EXPECT_FALSE(panneau.DonneLigneVide()->text().isEmpty());
        // With a total of 0, a plain division would give 0/0, which prints as "nan".
        for (PanneauCategorie::EntreeStatistique const &e : panneau.DonneEntreesDessinees())
            EXPECT_FALSE(e.textePourcentage.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
        EXPECT_FALSE(panneau.grab().isNull());
    }
}
