// The common prisms reached by name and by number, and the families a prism
// belongs to by its place among the common prisms.

#include <gtest/gtest.h>

#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// The entry of the common table at that number. The index is not checked, so n must lie between 0
// and 304, the last number the table holds.
Filtre const *F(int n)
{
    return &donneesFiltres[n];
}

TEST(PrismesNommes, ChaqueAccesseurDonneSonPrisme)
{
    // The numbers are written out because they do not run on: after 38 the list jumps to 42, then
    // to 201 and beyond. An accessor tied to the wrong entry shows up here under its own name.
    struct Cas {
        char const *nom;
        Filtre const *(*accesseur)();
        int no;
    } const cas[] = {
        {"DonneRacinePrismes", &Prisme::DonneRacinePrismes, 1},
        {"FiltreCorrection", &Prisme::FiltreCorrection, 2},
        {"FiltreCorrLing", &Prisme::FiltreCorrLing, 3},
        {"FiltreCorrTypo", &Prisme::FiltreCorrTypo, 4},
        {"FiltreCorrLangueEtTypographie", &Prisme::FiltreCorrLangueEtTypographie, 5},
        {"FiltreStyle", &Prisme::FiltreStyle, 6},
        {"FiltreVigimel", &Prisme::FiltreVigimel, 7},
        {"FiltreRevision", &Prisme::FiltreRevision, 8},
        {"FiltrePragmatique", &Prisme::FiltrePragmatique, 9},
        {"FiltreSemantique", &Prisme::FiltreSemantique, 10},
        {"FiltreLogique", &Prisme::FiltreLogique, 11},
        {"FiltreStatistiques", &Prisme::FiltreStatistiques, 12},
        {"FiltreTailles", &Prisme::FiltreTailles, 13},
        {"FiltrePerformances", &Prisme::FiltrePerformances, 14},
        {"FiltreRegroupements", &Prisme::FiltreRegroupements, 15},
        {"FiltreLangues", &Prisme::FiltreLangues, 16},
        {"FiltreMots", &Prisme::FiltreMots, 17},
        {"FiltreChampsLexicaux", &Prisme::FiltreChampsLexicaux, 18},
        {"FiltreEtymologie", &Prisme::FiltreEtymologie, 19},
        {"FiltreTemps", &Prisme::FiltreTemps, 20},
        {"FiltreCategoriesStats", &Prisme::FiltreCategoriesStats, 21},
        {"FiltreInspection", &Prisme::FiltreInspection, 22},
        {"FiltreCategories", &Prisme::FiltreCategories, 23},
        {"FiltreGroupes", &Prisme::FiltreGroupes, 24},
        {"FiltreFonctions", &Prisme::FiltreFonctions, 25},
        {"FiltreConjugaison", &Prisme::FiltreConjugaison, 26},
        {"FiltreRechercheLibre", &Prisme::FiltreRechercheLibre, 27},
        {"FiltreLingErreurs", &Prisme::FiltreLingErreurs, 28},
        {"FiltreLingIncoherences", &Prisme::FiltreLingIncoherences, 29},
        {"FiltreLingMotsInconnus", &Prisme::FiltreLingMotsInconnus, 30},
        {"FiltreLingRuptures", &Prisme::FiltreLingRuptures, 31},
        {"FiltreLingAmbiguites", &Prisme::FiltreLingAmbiguites, 32},
        {"FiltreLingAlertes", &Prisme::FiltreLingAlertes, 33},
        {"FiltreTypoTypographie", &Prisme::FiltreTypoTypographie, 34},
        {"FiltreTypoGeneral", &Prisme::FiltreTypoGeneral, 35},
        {"FiltreTypoEspaces", &Prisme::FiltreTypoEspaces, 36},
        {"FiltreTypoConventions", &Prisme::FiltreTypoConventions, 37},
        {"FiltreTonVexant", &Prisme::FiltreTonVexant, 38},
        {"FiltreStyleRepetitions", &Prisme::FiltreStyleRepetitions, 42},
        {"FiltreStyleTournures", &Prisme::FiltreStyleTournures, 43},
        {"FiltreStyleVocabulaire", &Prisme::FiltreStyleVocabulaire, 44},
        {"FiltreStyleLisibilite", &Prisme::FiltreStyleLisibilite, 45},
        {"FiltreStyleInclusivite", &Prisme::FiltreStyleInclusivite, 46},
        {"FiltreEntreGuillemets", &Prisme::FiltreEntreGuillemets, 201},
        {"FiltreStyleResRepetitions", &Prisme::FiltreStyleResRepetitions, 207},
        {"FiltreStyleRepetitionsAdvMent", &Prisme::FiltreStyleRepetitionsAdvMent, 208},
        {"FiltreStyleRepetitionsAdvLy", &Prisme::FiltreStyleRepetitionsAdvLy, 213},
        {"FiltreStyleParticipiales", &Prisme::FiltreStyleParticipiales, 226},
        {"FiltreIndicesDeLisibilite", &Prisme::FiltreIndicesDeLisibilite, 251},
        {"FiltreLisibilitePhraseLongue", &Prisme::FiltreLisibilitePhraseLongue, 252},
        {"FiltreLisibiliteMotsLongs", &Prisme::FiltreLisibiliteMotsLongs, 255},
        {"FiltreLisibiliteMultiAntePoss", &Prisme::FiltreLisibiliteMultiAntePoss, 266},
        {"FiltreLisibiliteNegationDegre", &Prisme::FiltreLisibiliteNegationDegre, 267},
        {"FiltreReformulation", &Prisme::FiltreReformulation, 299},
        {"FiltreReformulationReecrire", &Prisme::FiltreReformulationReecrire, 300},
        {"FiltreReformulationRetoucher", &Prisme::FiltreReformulationRetoucher, 301},
        {"FiltreReformulationEpiceniser", &Prisme::FiltreReformulationEpiceniser, 302},
        {"FiltreReformulationModerer", &Prisme::FiltreReformulationModerer, 303},
        {"FiltreReformulationRaccourcir", &Prisme::FiltreReformulationRaccourcir, 304},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Compares addresses, so an accessor must return the table's own entry. Code that
        // recognises a prism by its pointer relies on this.
        EXPECT_EQ(c.accesseur(), F(c.no));
    }
}

TEST(PrismesParNumero, LaTableCommuneEtSesBornes)
{
    // Number 0 is the invalid prism, yet it has an entry: the lookup gives that entry and not
    // null. Null is kept for numbers past the end.
    EXPECT_EQ(FiltreCommunPourId(ePrismeInvalide), F(0));
    // The last entry, just inside the limit that 305 crosses below.
    EXPECT_EQ(FiltreCommunPourId(ePrismeReformulationRaccourcir), F(304));
    // A number with no accessor in the table above is reached the same way as the named ones.
    EXPECT_EQ(FiltreCommunPourId(ePrisme(72)), F(72));
    // Numbers read from a saved document may lie beyond the table.
    EXPECT_EQ(FiltreCommunPourId(ePrisme(305)), nullptr);
    EXPECT_EQ(FiltreCommunPourId(ePrisme(0x3FFF)), nullptr);
    // The largest 16-bit value: the bound must hold for the whole range of the number, not just
    // near the table's end.
    EXPECT_EQ(FiltreCommunPourId(ePrisme(0xFFFF)), nullptr);

    // Lookup by identifier, which covers more than common numbers. A default identifier and one
    // made from a null prism both lead to entry 0, while 305 still gives null. The words 3 and
    // 0xFFFF lead to the root, although as common numbers 3 would be another prism and 0xFFFF none
    // at all.
    struct Cas {
        char const *nom;
        IdPrisme id;
        Filtre const *attendu;
    } const cas[] = {
        {"commun 0", IdPrisme(), F(0)},
        {"racine commune", IdPrisme(ePrismeRacine), F(1)},
        {"commun 304", IdPrisme(ePrismeReformulationRaccourcir), F(304)},
        {"commun 305", IdPrisme(ePrisme(305)), nullptr},
        {"source racine 0", IdPrisme::DepuisMot(3), F(1)},
        {"source racine 4095", IdPrisme::DepuisMot(0xFFFF), F(1)},
        {"filtre nul", IdPrisme(static_cast<Filtre const *>(nullptr)), F(0)},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(FiltrePourId(c.id), c.attendu);
    }
    // Such an identifier is not valid, yet the lookup above gives it a non-null entry. A caller
    // who wants to know whether a prism was set must ask EstValide, since a null test on the
    // looked-up prism would not tell.
    EXPECT_FALSE(IdPrisme(static_cast<Filtre const *>(nullptr)).EstValide());
}

// The families, one column per predicate, for prisms at each place that
// matters.
TEST(FamillesDePrismes, SelonLeParentEtLeNumero)
{
    // A prism that heads a family is not a member of it. Prism 2 is not a correction prism but 3
    // to 7 are, 6 is not a style prism but 42 is, and 299 is not a reformulation but 300 is.
    // Membership also stops short of deeper prisms: 28 and 207 belong to no correction family,
    // though they carry a correction mode and can be ignored.
    struct Cas {
        int no;
        bool correction, correctionSaufStyle, style, vigimel, inspection, reformulation;
        bool reformulationAvecDetection, reformulationSansDetection;
        bool modeCorrOuRegroupements, modeCorrOuStyle, raccourcis;
        bool regroupement, permetIgnorer;
        int modeCorr;
    } const cas[] = {
        // no  corr   sauf   style  vigi   insp   refo   avec   sans   mcr    mcs    racc   regr   ign    mode
        {1, false, false, false, false, false, false, false, false, false, false, false, false, false, 0},
        {2, false, false, false, false, false, false, false, false, false, false, false, false, false, 0},
        {3, true, true, false, false, false, false, false, false, true, true, true, false, true, 0},
        {4, true, true, false, false, false, false, false, false, true, true, false, false, true, 0},
        {5, true, true, false, false, false, false, false, false, true, true, true, false, true, 0},
        {6, true, true, false, false, false, false, false, false, false, false, false, false, true, 0},
        {7, true, true, false, false, false, false, false, false, false, true, false, false, true, 0},
        {15, false, false, false, false, false, false, false, false, true, true, false, false, false, 0},
        {16, false, false, false, false, false, false, false, false, false, false, false, false, false, 0},
        {23, false, false, false, false, true, false, false, false, false, false, false, false, false, 0},
        {28, false, false, false, false, false, false, false, false, false, false, false, false, true, 1},
        {35, false, false, false, false, false, false, false, false, false, false, false, false, true, 2},
        {38, true, false, false, true, false, false, false, false, false, false, false, false, true, 0},
        {42, true, false, true, false, false, false, false, false, false, true, false, false, true, 4},
        {207, false, false, false, false, false, false, false, false, false, false, false, false, true, 4},
        {73, false, false, false, false, false, false, false, false, false, false, false, false, false, 0},
        {299, false, false, false, false, false, false, false, false, false, false, false, false, false, 0},
        {300, false, false, false, false, false, true, false, true, false, false, true, false, false, 0},
        {301, false, false, false, false, false, true, true, false, false, false, true, false, false, 0},
        {303, false, false, false, false, false, true, true, false, false, false, true, false, false, 0},
        {304, false, false, false, false, false, true, false, true, false, false, true, false, false, 0},
    };
    // Each row asks all the predicates of one prism, so a change to one family that spills into
    // another is seen. For instance 38 counts as correction and as Vigimel but not as correction
    // outside style, while 7, the head of that branch, counts as correction outside style.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.no);
        Filtre const &f = *F(c.no);
        EXPECT_EQ(f.EstFiltreDeCorrection(), c.correction);
        EXPECT_EQ(f.EstFiltreDeCorrectionSaufStyle(), c.correctionSaufStyle);
        EXPECT_EQ(f.EstFiltreDeStyle(), c.style);
        EXPECT_EQ(f.EstFiltreDVigimel(), c.vigimel);
        EXPECT_EQ(f.EstFiltreDInspection(), c.inspection);
        EXPECT_EQ(f.EstFiltreDeReformulation(), c.reformulation);
        // The two kinds of reformulation exclude each other: 301 and 303 work with detection, 300
        // and 304 without, and every reformulation row has exactly one of the two set.
        EXPECT_EQ(f.EstFiltreReformulationAvecDetection(), c.reformulationAvecDetection);
        EXPECT_EQ(f.EstFiltreReformulationSansDetection(), c.reformulationSansDetection);
        // This mode and the next differ on 7 and 42, which only the next one accepts. Both accept
        // 3, 4, 5 and 15, and both refuse 6, the head of the style branch.
        EXPECT_EQ(f.ModeCorrectionOuRegroupements(), c.modeCorrOuRegroupements);
        EXPECT_EQ(f.ModeCorrectionOuStyle(), c.modeCorrOuStyle);
        // True for 3 and 5 and for the reformulations listed, but false for 4, although 4 sits
        // beside them and agrees with 3 in every other column.
        EXPECT_EQ(f.PeutSupprimerDesRaccourcis(), c.raccourcis);
        // False in every row, even for 15, which the grouping mode above accepts. The true case
        // needs a prism built as a grouping, as in the next test.
        EXPECT_EQ(f.EstRegroupement(), c.regroupement);
        EXPECT_EQ(f.PermetIgnorer(), c.permetIgnorer);
        // The mode is 1 for 28, 2 for 35 and 4 for both 42 and 207. It stays 0 for the broad
        // prisms 3 to 7, so 0 does not mean that a prism is outside correction.
        EXPECT_EQ(f.ModeCorr(), c.modeCorr);
        // No common prism groups errors or alerts: the modules' groupings do.
        EXPECT_FALSE(f.EstRegroupementErreurs());
        EXPECT_FALSE(f.EstRegroupementAlertes());
    }
}

TEST(FamillesDePrismes, LesGroupementsSuiventLaBranche)
{
    // A module's grouping and the prisms below it.
    Filtre const alertes(IdPrisme(ePrismeEN{0}), ChaineLocalisable("Alerts", "", "LingEN"), ChaineLocalisable(),
                         IdPrisme(ePrismeRegroupements), IdArticle(), kExplicationAucune, kPrefsLingAucun,
                         kCouleurFiltreAucune, Filtre::kRegroupementAlertes, IdPrisme(), nullptr);
    // A grouping of alerts is also a grouping in the general sense, but never one of errors: the
    // two particular kinds must stay apart although both satisfy EstRegroupement.
    EXPECT_TRUE(alertes.EstRegroupementAlertes());
    EXPECT_FALSE(alertes.EstRegroupementErreurs());
    EXPECT_TRUE(alertes.EstRegroupement());
    // A grouping cannot be ignored, unlike the correction prisms in the table above.
    EXPECT_FALSE(alertes.PermetIgnorer());
    EXPECT_EQ(alertes.DonneLangues(), 4u);
    // Module identifiers never match the common families.
    EXPECT_FALSE(alertes.EstFiltreDeReformulation());
    EXPECT_FALSE(alertes.PeutSupprimerDesRaccourcis());
}

TEST(CheminsDePrismes, SousLeFiltrePrincipal)
{
    // The path leaves out the main prism and everything above it, so 2, 3 and 42 have an empty
    // path while keeping their own title. Below a main prism the titles are joined: 47 gives "Qui"
    // and 49, one level further down, gives "Qui › Sigles". The plain title is the last part
    // alone, here "Sigles".
    struct Cas {
        int no;
        char16_t const *chemin;
        char16_t const *brute;
    } const cas[] = {
        {1, u"", u""},
        {2, u"", u"Correction"},
        {3, u"", u"Langue"},
        {42, u"", u"Répétitions"},
        {28, u"Erreurs", u"Erreurs"},
        {207, u"Mots répétés", u"Mots répétés"},
        {47, u"Qui", u"Qui"},
        {49, u"Qui › Sigles", u"Sigles"},
        {204, u"Présent", u"Présent"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.no);
        // The path and the plain title are checked side by side because they agree just one level
        // below the main prism, as for 28, and differ above and beneath it.
        EXPECT_EQ(F(c.no)->CheminSousFiltrePrincipal(), nbk::ChaineN(c.chemin));
        EXPECT_EQ(F(c.no)->ChaineBrute(), nbk::ChaineN(c.brute));
    }
}

} // namespace
