/*
 * Checks the display options handed to the XSL stage: enumerated choices, four sets of flags, and
 * lists of CSS classes and rules. Options are built with defaults, with all fields filled or with
 * values outside the enumerations, then read back as numbers and strings. Other tests cover
 * copies, moves, the constructor overloads and the flag operations. Pleines supplies the filled
 * object that the string and copy tests start from.
 */
#include "libparlance/types/OptionsXSL.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using Regle = nbk::Paire<UniChaine, UniChaine>;

// The five enumerated choices all differ from the defaults checked below, and both lists are
// filled, so a field that is dropped on the way shows up as a default.
OptionsXSL Pleines()
{
    return OptionsXSL(OptionsXSL::kPoliceAvenir, OptionsXSL::kFormatEtroit, OptionsXSL::kModeSombre,
                      OptionsXSL::kEnteteDefile, OptionsXSL::kPresentationNative,
                      OptionsXSLAjustements(OptionsXSLAjustements::kAjustementsLinux), OptionsXSLJavaScript(1),
                      OptionsXSLSupplementaires(0x80), OptionsXSLDegrades(3), {UniChaine(u"a"), UniChaine(u"b")},
                      {Regle(UniChaine(u"--fond"), UniChaine(u"#000"))});
}

TEST(OptionsXSL, DefaultsAndValueStrings)
{
    OptionsXSL const defaut;
    // Plain numbers pin the default values themselves; the strings further down pin the name that
    // goes with each.
    EXPECT_EQ(defaut.DonneFormatAffichage(), 3);
    EXPECT_EQ(defaut.DonneEtatEntetePrincipal(), 1);
    EXPECT_EQ(defaut.DonneOptionPresentation(), 1);
    EXPECT_EQ(defaut.DonneStylePolice(), 0);
    EXPECT_EQ(defaut.DonneModeAffichage(), 0);
    EXPECT_TRUE(defaut.PreteListeClassesCSS().EstVide());
    EXPECT_TRUE(defaut.PreteListeReglesCSS().EstVide());
    EXPECT_EQ(defaut.PreteOptionsXSLAjustements()->MesInfos(), 0u);
    EXPECT_EQ(defaut.DonneChainePourStylePolice().Texte(), u"police_reguliere");
    EXPECT_EQ(defaut.DonneChainePourModeAffichage().Texte(), u"modeClair");
    EXPECT_EQ(defaut.DonneChainePourFormatAffichage().Texte(), u"formatLarge");
    EXPECT_EQ(defaut.DonneChainePourEtatEntete().Texte(), u"entete_fixe");
    EXPECT_EQ(defaut.DonneChainePourOptionPresentation().Texte(), u"presentationDefautPrincipal");
    // Empty lists give empty strings, with no empty XML element for the rules.
    EXPECT_EQ(defaut.DonneChainePourListeClassesCSS().Texte(), u"");
    EXPECT_EQ(defaut.DonneChainePourListeReglesCSS().Texte(), u"");

    OptionsXSL const pleines = Pleines();
    EXPECT_EQ(pleines.DonneChainePourStylePolice().Texte(), u"police_avenir");
    EXPECT_EQ(pleines.DonneChainePourModeAffichage().Texte(), u"modeSombre");
    EXPECT_EQ(pleines.DonneChainePourFormatAffichage().Texte(), u"formatEtroit");
    EXPECT_EQ(pleines.DonneChainePourEtatEntete().Texte(), u"entete_defile");
    EXPECT_EQ(pleines.DonneChainePourOptionPresentation().Texte(), u"presentationNative");
    // A space follows each class, the last one included, so two classes give "a b ".
    EXPECT_EQ(pleines.DonneChainePourListeClassesCSS().Texte(), u"a b ");
    EXPECT_EQ(pleines.DonneChainePourListeReglesCSS().Texte(),
              u"<liste_regles_css><regle_css nom=\"--fond\" valeur=\"#000\"/></liste_regles_css>");
}

TEST(OptionsXSL, ValuesOutsideTheirEnumerationGiveEmptyStrings)
{
    // The same number goes to all five choices at once. A negative one, 5 and a large one must
    // each give an empty string and never a read outside the string tables.
    struct Cas {
        char const *nom;
        int32_t valeur;
    } const kCas[] = {{"negatif", -1}, {"juste_apres", 5}, {"grand", 1000}};
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        OptionsXSL const o(static_cast<OptionsXSL::eStylePolice>(c.valeur),
                           static_cast<OptionsXSL::eFormatAffichage>(c.valeur),
                           static_cast<OptionsXSL::eModeAffichage>(c.valeur),
                           static_cast<OptionsXSL::eEtatEntetePrincipal>(c.valeur),
                           static_cast<OptionsXSL::eOptionPresentation>(c.valeur), 0, 0);
        EXPECT_TRUE(o.DonneChainePourStylePolice().EstVide());
        EXPECT_TRUE(o.DonneChainePourModeAffichage().EstVide());
        EXPECT_TRUE(o.DonneChainePourFormatAffichage().EstVide());
        EXPECT_TRUE(o.DonneChainePourEtatEntete().EstVide());
        EXPECT_TRUE(o.DonneChainePourOptionPresentation().EstVide());
    }
    // The last value of each table still has its string.
    OptionsXSL const dernieres(OptionsXSL::kPoliceAvenir, OptionsXSL::kFormatPhylactere, OptionsXSL::kModeSombre,
                               OptionsXSL::kEnteteDefile, OptionsXSL::kPresentationDefautPhylactere, 0, 0);
    EXPECT_EQ(dernieres.DonneChainePourFormatAffichage().Texte(), u"formatPhylactere");
    EXPECT_EQ(dernieres.DonneChainePourOptionPresentation().Texte(), u"presentationDefautPhylactere");
}

TEST(OptionsXSL, CopyIsDeepAndMoveTakesTheListsOver)
{
    OptionsXSL source = Pleines();
    OptionsXSL copie(source);
    EXPECT_EQ(copie.PreteListeClassesCSS(), source.PreteListeClassesCSS());
    // The contents are equal but the first elements lie at different addresses, so the copy has
    // its own storage.
    EXPECT_NE(&copie.PreteListeClassesCSS().Premier(), &source.PreteListeClassesCSS().Premier());
    copie = copie; // assignment to itself changes nothing
    EXPECT_EQ(copie.PreteListeReglesCSS().Taille(), 1u);

    OptionsXSL deplacee(std::move(source));
    EXPECT_EQ(deplacee.PreteListeClassesCSS().Taille(), 2u);
    EXPECT_EQ(deplacee.PreteListeReglesCSS().Taille(), 1u);
    // The source keeps its nine words and loses its lists.
    EXPECT_TRUE(source.PreteListeClassesCSS().EstVide());
    EXPECT_TRUE(source.PreteListeReglesCSS().EstVide());
    EXPECT_EQ(source.DonneFormatAffichage(), OptionsXSL::kFormatEtroit);
    EXPECT_EQ(source.PreteOptionsXSLSupplementaires()->MesInfos(), 0x80u);
    EXPECT_EQ(source.PreteOptionsXSLDegrades()->MesInfos(), 3u);

    OptionsXSL cible;
    cible = std::move(deplacee);
    EXPECT_EQ(cible.PreteListeClassesCSS().Taille(), 2u);
    // Move assignment empties its source too, like the move constructor.
    EXPECT_TRUE(deplacee.PreteListeClassesCSS().EstVide());
    // The target already holds two classes. Copying over them must replace them, since appending
    // would give "a b a b ".
    cible = copie;
    EXPECT_EQ(cible.DonneChainePourListeClassesCSS().Texte(), u"a b ");
}

TEST(OptionsXSL, ConstructorsFillWhatTheyAreGiven)
{
    using O = OptionsXSL;
    // The last three numbers differ (4, 2 and 8), so flags stored in the wrong set would be
    // noticed. The degraded flags are not given and must be 0.
    O const a(O::kPoliceReguliere, O::kFormatMoyen, O::kModeClair, O::kSansEntete, O::kPresentationNative, 4, 2, 8);
    EXPECT_EQ(a.PreteOptionsXSLSupplementaires()->MesInfos(), 8u);
    EXPECT_EQ(a.PreteOptionsXSLDegrades()->MesInfos(), 0u);
    // The type of the ninth argument picks the overload: a class list here, degraded flags in the
    // next object. Whatever is not given stays empty or 0.
    O const b(O::kPoliceReguliere, O::kFormatMoyen, O::kModeClair, O::kSansEntete, O::kPresentationNative, 4, 2, 8,
              O::ListeClassesCSS{UniChaine(u"c")});
    EXPECT_EQ(b.PreteListeClassesCSS().Taille(), 1u);
    EXPECT_EQ(b.PreteOptionsXSLDegrades()->MesInfos(), 0u);
    O const c(O::kPoliceReguliere, O::kFormatMoyen, O::kModeClair, O::kSansEntete, O::kPresentationNative, 4, 2, 8,
              OptionsXSLDegrades(2));
    EXPECT_EQ(c.PreteOptionsXSLDegrades()->MesInfos(), 2u);
    EXPECT_TRUE(c.PreteListeClassesCSS().EstVide());
    EXPECT_EQ(c.PreteOptionsXSLAjustements()->MesInfos(), 4u);
    EXPECT_EQ(c.PreteOptionsXSLJavaScript()->MesInfos(), 2u);
}

TEST(DrapeauxOptionsXSL, AddRemoveContainEmpty)
{
    OptionsXSLAjustements a;
    a.Ajoute(OptionsXSLAjustements::kAjustementsMac);
    a.Ajoute(1u);
    EXPECT_TRUE(a.Contient(OptionsXSLAjustements::kAjustementsWindows));
    // Contient asks for at least one bit in common, not for all of them: the Linux flag is not
    // set, as the next line shows, yet the pair passes thanks to the Mac flag.
    EXPECT_TRUE(a.Contient(OptionsXSLAjustements::kAjustementsMac | OptionsXSLAjustements::kAjustementsLinux));
    EXPECT_FALSE(a.Contient(OptionsXSLAjustements::kAjustementsLinux));
    a.Enleve(OptionsXSLAjustements::kAjustementsMac);
    // Removing one flag leaves the other in place.
    EXPECT_EQ(a.MesInfos(), 1u);
    a.Vide();
    EXPECT_EQ(a.MesInfos(), 0u);
    // An empty set has no bit in common with anything, even when asked about all 32.
    EXPECT_FALSE(a.Contient(0xFFFFFFFFu));
    // 5 is 4 + 1, so the bit for 4 is set.
    EXPECT_TRUE(OptionsXSLDegrades(5).Contient(4));
}

} // namespace
