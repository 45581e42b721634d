// The settings of the prisms: the controls' descriptions and the context's list
// of them, the settings keys behind the semantic sub-filters, and the panes and
// sort settings a prism opens, over a fake context with the real linguistic
// settings catalogue.

#include "libparlance/prisms/ReglagesPrismes.h"

#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/settings/Adaptateur1.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using ::testing::Const;
using ::testing::ReturnRef;

constexpr ChaineLocalisable kTitre("Seuil", "", "Ling");
constexpr ChaineLocalisable kAutreTitre("Nombre de mots", "", "Ling");

// The expected keys contain accents, as in "Révision", so the encoding of the bytes is stated here
// instead of being left to a default.
nbk::ChaineN N(char const *utf8)
{
    return nbk::ChaineN(utf8, nbk::ChaineN::kCodageUTF8);
}

// The numbers handed over all differ: type 2, explanation 5, value 7, bounds -3 and 12, 4 notches.
// Two accessors that swapped their fields would fail the checks that read them back.
InterfaceReglage Description(IdPrisme filtre, uint32_t options, ChaineLocalisable titre = kTitre)
{
    return InterfaceReglage(eTypeControle{2}, titre, filtre, typFiltresCommunsExpl{5}, 7, options, -3, 12, 4);
}

TEST(InterfaceReglageChamps, ConstructionAndSmallAccessors)
{
    InterfaceReglage d = Description(IdPrisme(ePrismeRevision), 0);
    EXPECT_EQ(d.DonneType(), eTypeControle{2});
    EXPECT_EQ(d.DonneTitre().Chaine(), "Seuil");
    EXPECT_EQ(d.DonneFiltre(), IdPrisme(ePrismeRevision));
    EXPECT_EQ(d.DonneFiltreExplication(), typFiltresCommunsExpl{5});
    EXPECT_EQ(d.ValeurMin(), -3);
    EXPECT_EQ(d.ValeurMax(), 12);
    EXPECT_EQ(d.NbDeCoches(), 4);
    EXPECT_EQ(d.DonneValeur(), 7);
    EXPECT_FALSE(d.NouveauGroupe());

    d.MetsNouveauGroupe();
    EXPECT_TRUE(d.NouveauGroupe());
    InterfaceReglage e = Description(IdPrisme(ePrismeRevision), 0x30);
    e.MetsNouveauGroupe();
    // The group flag is the lowest option bit: 0x30 with 0x01 added gives 0x31, so the bits
    // already set must survive MetsNouveauGroupe.
    EXPECT_EQ(e.DonneOptionsCommeEntier(), 0x31u);

    // Only the current value changes.
    e.MetsValeur(-9);
    // -9 lies under the minimum of -3 and is still read back as -9: MetsValeur does not clamp. A
    // caller that needs a value within the bounds has to check it first.
    EXPECT_EQ(e.DonneValeur(), -9);
    EXPECT_EQ(e.ValeurMin(), -3);
    EXPECT_EQ(e.ValeurMax(), 12);
    EXPECT_EQ(e.NbDeCoches(), 4);
}

TEST(InterfaceReglageChamps, IdentifiantUniqueSelonLePrisme)
{
    // The identifier joins the names from the top level down to the prism, then the control's raw
    // title, with underscores: four names come before "Seuil" for ePrismeNiveauDeLangue. The root
    // gives an empty identifier and drops the title too, while no prism, or one whose module is
    // absent, leaves the title alone.
    struct Cas {
        char const *nom;
        IdPrisme prisme;
        char const *attendu;
    } const cas[] = {
        {"racine", IdPrisme(ePrismeRacine), ""},
        {"aucun prisme", IdPrisme(), "Seuil"},
        {"premier niveau", IdPrisme(ePrismeRevision), "Révision_Seuil"},
        {"profond", IdPrisme(ePrismeNiveauDeLangue), "Correction_Style_Vocabulaire_Niveau de langue_Seuil"},
        {"module absent", IdPrisme(ePrismeFR{0}), "Seuil"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Description(c.prisme, 0).DonneIdUnique(), N(c.attendu));
    }
}

TEST(ReglagesPrismesListe, LesQuatreOptionsDeLaRechercheLibre)
{
    ReglagesPrismes const reglages;
    // A row names one option twice, by its index and by its key, which is the path
    // "Inspection_Recherche linguistique_" followed by the title. Flexions is the one option that
    // starts at 1.
    struct Cas {
        eReglagePrisme index;
        char const *titre;
        uint32_t explication;
        int32_t valeur;
        char const *cle;
        char const *explicationTexte;
    } const cas[] = {
        {kReglagePrismeFlexions, "Flexions", 83, 1, "Inspection_Recherche linguistique_Flexions",
         "Repère toutes les flexions du mot (singulier, pluriel, masculin, féminin et formes conjuguées)."},
        {kReglagePrismeSynonymes, "Synonymes", 84, 0, "Inspection_Recherche linguistique_Synonymes",
         "Repère aussi les synonymes du mot recherché."},
        {kReglagePrismeFamille, "Famille", 85, 0, "Inspection_Recherche linguistique_Famille",
         "Repère aussi les mots de la famille du mot recherché."},
        {kReglagePrismeChampLexical, "Champ lexical", 86, 0, "Inspection_Recherche linguistique_Champ lexical",
         "Repère aussi les mots faisant partie du champ lexical du mot recherché."},
    };
    ASSERT_EQ(reglages.Taille(), std::size(cas));
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.titre);
        InterfaceReglage const *r = reglages.Donne(c.index);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->DonneTitre(), ChaineLocalisable(c.titre, "", "Ling"));
        EXPECT_EQ(r->DonneFiltreExplication(), typFiltresCommunsExpl{c.explication});
        EXPECT_EQ(r->DonneFiltre(), IdPrisme(ePrismeRechercheLibre));
        EXPECT_EQ(r->DonneValeur(), c.valeur);
        EXPECT_EQ(r->DonneType(), eTypeControle{0});
        EXPECT_EQ(r->DonneOptionsCommeEntier(), 0u);
        EXPECT_EQ(r->NbDeCoches(), 0);
        EXPECT_EQ(r->DonneIdUnique(), N(c.cle));
        // Pointer equality, not equal contents: the key must lead to the very entry that the index
        // gives, so that a value set through one route is read through the other.
        EXPECT_EQ(reglages.Donne(N(c.cle)), r);
        EXPECT_EQ(r->DonneExplication(), ChaineLocalisable(c.explicationTexte, "", "Ling"));
    }
    // No explanation, or an index past the table: nothing to show.
    EXPECT_EQ(Description(IdPrisme(ePrismeRevision), 0).DonneExplication(),
              Filtre::DonneExplication(typFiltresCommunsExpl{5}));
    InterfaceReglage const sans(eTypeControle{0}, ChaineLocalisable("x", "", "Ling"), IdPrisme(), kExplicationAucune, 0,
                                0u, 0, 0, 0);
    EXPECT_TRUE(sans.DonneExplication().Chaine().empty());
    InterfaceReglage const audela(eTypeControle{0}, ChaineLocalisable("x", "", "Ling"), IdPrisme(),
                                  typFiltresCommunsExpl{kNbExplicationsCommunes}, 0, 0u, 0, 0, 0);
    EXPECT_TRUE(audela.DonneExplication().Chaine().empty());
    // An index equal to the count yields null instead of a neighbouring entry, so callers must
    // test the pointer before use.
    EXPECT_EQ(reglages.Donne(kNbReglagesPrismes), nullptr);
    // Keys match whole and to the letter. The path without a title, "synonymes" in lower case, the
    // title without its path and an empty key each find nothing.
    EXPECT_EQ(reglages.Donne(N("Inspection_Recherche linguistique")), nullptr);
    EXPECT_EQ(reglages.Donne(N("Inspection_Recherche linguistique_synonymes")), nullptr);
    EXPECT_EQ(reglages.Donne(N("Synonymes")), nullptr);
    EXPECT_EQ(reglages.Donne(nbk::ChaineN()), nullptr);

    std::vector<InterfaceReglage const *> const libre = reglages.DonneReglagesPourFiltre(IdPrisme(ePrismeRechercheLibre));
    ASSERT_EQ(libre.size(), 4u);
    for (std::size_t i = 0; i < libre.size(); ++i)
        EXPECT_EQ(libre[i], reglages.Donne(i));
    // The options belong to the exact prism: asking for ePrismeInspection, which stands above the
    // search in the path, does not collect those of its child.
    EXPECT_TRUE(reglages.DonneReglagesPourFiltre(IdPrisme(ePrismeInspection)).empty());
}

TEST(ReglagesPrismesListe, ValeursParDefautCopiesEtAdaptateur)
{
    ReglagesPrismes reglages;
    // The two values leave their defaults in opposite directions, 1 to 0 and 0 to 1, so
    // MetsValeursDefaut has to restore each one and cannot pass by writing a single constant.
    reglages.Donne(kReglagePrismeFlexions)->MetsValeur(0);
    reglages.Donne(kReglagePrismeFamille)->MetsValeur(1);

    ReglagesPrismes copie = reglages;
    copie.Donne(kReglagePrismeSynonymes)->MetsValeur(1);
    EXPECT_EQ(reglages.Donne(kReglagePrismeSynonymes)->DonneValeur(), 0) << "copies are independent";

    reglages.MetsValeursDefaut();
    for (auto [index, valeur] : {std::pair{kReglagePrismeFlexions, 1}, std::pair{kReglagePrismeSynonymes, 0},
                                 std::pair{kReglagePrismeFamille, 0}, std::pair{kReglagePrismeChampLexical, 0}})
        EXPECT_EQ(reglages.Donne(index)->DonneValeur(), valeur) << index;
    // The reset of the original must not reach the copy, which keeps the 1 it was copied with.
    EXPECT_EQ(copie.Donne(kReglagePrismeFamille)->DonneValeur(), 1);

    // The preferences read and write the value in place, under the raw title.
    std::unique_ptr<Adaptateur1> adaptateur(reglages.Donne(kReglagePrismeChampLexical)->CreeAdaptateurPrefs());
    ASSERT_NE(adaptateur, nullptr);
    EXPECT_EQ(adaptateur->Cle(), UniChaine(u"Champ lexical"));
    // Type and size describe the int32_t behind Adresse(), four bytes, written below through that
    // same type. If the type of the value changes, these must change with it.
    EXPECT_EQ(adaptateur->TypeDeDonnees(), eTypeEntier);
    EXPECT_EQ(adaptateur->NbOctet(), 4);
    EXPECT_EQ(adaptateur->NbElements(), 0);
    ASSERT_NE(adaptateur->Adresse(), nullptr);
    *static_cast<int32_t *>(adaptateur->Adresse()) = 1;
    // The write went through the raw address, without MetsValeur, and the list sees it. The
    // adaptor thus points into the entry, and the list has to outlive it.
    EXPECT_EQ(reglages.Donne(kReglagePrismeChampLexical)->DonneValeur(), 1);
}

TEST(ReglagesSelonFiltres, LesClesDesSousFiltresSemantiques)
{
    auto const &cles = Filtre::DonneReglagesSelonFiltres();
    // The total guards the table as a whole, since the rows below sample only some prisms; adding
    // or removing one key changes it.
    EXPECT_EQ(cles.size(), 275u);
    // A prism can have several keys, so one find would not do. The vector keeps the order in which
    // equal_range yields them, which makes that order part of the comparison with attendu.
    auto clesDe = [&cles](int no) {
        std::vector<nbk::ChaineN> v;
        auto [it, fin] = cles.equal_range(IdPrisme(static_cast<ePrisme>(no)));
        for (; it != fin; ++it)
            v.push_back(it->second);
        return v;
    };
    // In these rows a prism has a word class and a sensitivity: 72 gives "Adjectifs" and level 4.
    // Prisms 149 and 173 put "Inclure les positifs niés" in front, which makes three keys. Prisms
    // 71, 123, 42 and 200 have no key, so equal_range is empty for them.
    struct Cas {
        int no;
        std::vector<char const *> attendu;
    } const cas[] = {
        {72, {"Révision_Sémantique_Adjectifs", "Révision_Sémantique_Sensibilité_4"}},
        {76, {"Révision_Sémantique_Adjectifs", "Révision_Sémantique_Sensibilité_0"}},
        {77, {"Révision_Sémantique_Adverbes", "Révision_Sémantique_Sensibilité_4"}},
        {96, {"Révision_Sémantique_Autres", "Révision_Sémantique_Sensibilité_0"}},
        {110, {"Révision_Sémantique_Noms", "Révision_Sémantique_Sensibilité_2"}},
        {125, {"Révision_Sémantique_Adjectifs", "Révision_Sémantique_Sensibilité_3"}},
        {149,
         {"Révision_Sémantique_Inclure les positifs niés", "Révision_Sémantique_Adjectifs",
          "Révision_Sémantique_Sensibilité_4"}},
        {173,
         {"Révision_Sémantique_Inclure les positifs niés", "Révision_Sémantique_Autres",
          "Révision_Sémantique_Sensibilité_0"}},
        {183, {"Révision_Sémantique_Adverbes", "Révision_Sémantique_Sensibilité_1"}},
        {71, {}},
        {123, {}},
        {42, {}},
        {200, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.no);
        std::vector<nbk::ChaineN> attendu;
        for (char const *cle : c.attendu)
            attendu.push_back(N(cle));
        EXPECT_EQ(clesDe(c.no), attendu);
    }
    EXPECT_EQ(&Filtre::DonneReglagesSelonFiltres(), &cles) << "built once";
}

// A fake context with the real catalogue and a real list of prism settings.
class PanneauxDesPrismes : public ::testing::Test {
protected:
    PanneauxDesPrismes()
    {
        // The const and non-const getters are separate mocked methods, so both get the same
        // object; otherwise the settings found could depend on how the caller holds its context.
        // ReturnRef keeps a reference, so values changed later in a test are seen.
        ON_CALL(Const(contexte), DonneReglagesLing()).WillByDefault(ReturnRef(*catalogue));
        ON_CALL(contexte, DonneReglagesLing()).WillByDefault(ReturnRef(*catalogue));
        ON_CALL(Const(contexte), DonneReglagesPrismes()).WillByDefault(ReturnRef(prismes));
        ON_CALL(contexte, DonneReglagesPrismes()).WillByDefault(ReturnRef(prismes));
    }

    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Must stay below contexte, which its constructor takes: members are built in the order of
    // declaration and destroyed in reverse, so the catalogue also goes before its context.
    std::unique_ptr<ReglagesLing> catalogue = std::make_unique<ReglagesLing>(contexte);
    ReglagesPrismes prismes;
};

TEST_F(PanneauxDesPrismes, PanneauxDOptionsEtReglagesDeTri)
{
    ReglagesLing const &r = *catalogue;
    // The catalogue has the nodes, so that the cases compare real settings.
    for (Reglage *reglage : {r.ReglagePragmatique(), r.ReglageSemantique(), r.ReglageStyleRepetitions(),
                             r.OptionsTriRepetitions(), r.OptionsTriEtymologie()})
        ASSERT_NE(reglage, nullptr);
    struct Cas {
        int no;
        Reglage *options;
        Reglage *tri;
    } const cas[] = {
        {ePrismePragmatique, r.ReglagePragmatique(), nullptr},
        {ePrismeSemantique, r.ReglageSemantique(), nullptr},
        {ePrismeStyleRepetitions, r.ReglageStyleRepetitions(), r.OptionsTriRepetitions()},
        {ePrismeStyleTournures, r.ReglageStyleTournures(), nullptr},
        {ePrismeStyleVocabulaire, r.ReglageStyleVocabulaire(), nullptr},
        {ePrismeStyleLisibilite, r.ReglageLisibilite(), nullptr},
        {ePrismeAverbales, nullptr, r.OptionsTriPhrasesAverbales()},
        {ePrismePhrasesLongues, nullptr, r.OptionsTriPhrasesLongues()},
        {ePrismeMotsRares, nullptr, r.OptionsTriMotsRares()},
        {ePrismeMots, nullptr, r.OptionsTriMotsRecurrents()},
        {ePrismeChampsLexicaux, nullptr, r.OptionsTriChampsLexicaux()},
        {ePrismeEtymologie, nullptr, r.OptionsTriEtymologie()},
        {ePrismeMotsRepetes, nullptr, nullptr},
        {ePrismeLogique, nullptr, nullptr},
        {ePrismeCorrection, nullptr, nullptr},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.no);
        Filtre const &f = donneesFiltres[c.no];
        EXPECT_EQ(f.PanneauOptions(contexte), c.options);
        // OptionsDeTri looks at the prism alone: ePrismeMotsRepetes gives null although its parent
        // ePrismeStyleRepetitions has a sort setting. Climbing to the parent is left to
        // OrdreDeTri, tested next.
        EXPECT_EQ(f.OptionsDeTri(contexte), c.tri);
    }
    // The inclusivity pane is offered only once a module has put options in it.
    Reglage *inclusivite = r.ReglageInclusivite();
    ASSERT_NE(inclusivite, nullptr);
    // The expectation is computed from the node's own child count, so the test holds whether or
    // not options were added. The node is asserted to exist, so a null here is a decision of
    // PanneauOptions.
    EXPECT_EQ(donneesFiltres[ePrismeStyleInclusivite].PanneauOptions(contexte),
              inclusivite->NbEnfants() == 0 ? nullptr : inclusivite);
}

TEST_F(PanneauxDesPrismes, OrdreDeTriHeriteDuParent)
{
    ReglagesLing const &r = *catalogue;
    // The two orders differ and neither is 0, because 0 is also the answer when no setting is
    // found; with a 0 here, a failed lookup would pass unnoticed.
    r.OptionsTriRepetitions()->MetsValeur(2);
    r.OptionsTriPhrasesLongues()->MetsValeur(1);
    struct Cas {
        int no;
        int ordre;
    } const cas[] = {
        {ePrismeStyleRepetitions, 2},
        {ePrismeMotsRepetes, 2}, // no sort setting of its own: its parent's
        {ePrismePhrasesLongues, 1},
        {ePrismeCascadesDeComplements, 0}, // neither it nor its parent has one
        {ePrismeRacine, 0},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(donneesFiltres[c.no].OrdreDeTri(contexte), eTriDetections{c.ordre}) << c.no;
}

TEST_F(PanneauxDesPrismes, PanneauDeReglagesSelonLaSource)
{
    // The names are cast to int so that the list has a single element type with the literal 3; a
    // braced list of mixed types would not compile here.
    for (int no : {int(ePrismeTypographie), int(ePrismeRegionalismes), int(ePrismeMotsInconnus), 3}) {
        Filtre const &f = donneesFiltres[no];
        EXPECT_EQ(f.PanneauReglages(contexte), catalogue->DonneReglagePourPanneau(f.DonnePanneau(), eLangue::Invalide))
            << no;
    }
    // Only the French identifier and the panel matter in this record; the identifier is what makes
    // PanneauReglages ask for the French version of the pane, where the common prisms above ask
    // with eLangue::Invalide.
    Filtre const francais(IdPrisme(ePrismeFR{0}), ChaineLocalisable(), ChaineLocalisable(),
                          IdPrisme(ePrismeLingErreurs), IdArticle(), kExplicationAucune, kPrefsLingTypographie,
                          kCouleurFiltreAucune, 0, IdPrisme(), nullptr);
    EXPECT_EQ(francais.PanneauReglages(contexte),
              catalogue->DonneReglagePourPanneau(kPrefsLingTypographie, eLangue::Francais));
}

TEST_F(PanneauxDesPrismes, ReglagesDuContexte)
{
    nbk::ChaineN const cle = N("Inspection_Recherche linguistique_Synonymes");
    // The free function, with a mutable or a const context, and the static method of Filtre must
    // reach the same entry of the context's list.
    EXPECT_EQ(DonneInterfaceReglage(contexte, cle), prismes.Donne(kReglagePrismeSynonymes));
    EXPECT_EQ(DonneInterfaceReglage(Const(contexte), cle), prismes.Donne(kReglagePrismeSynonymes));
    EXPECT_EQ(Filtre::DonneInterfaceReglage(contexte, cle), prismes.Donne(kReglagePrismeSynonymes));
    EXPECT_EQ(DonneInterfaceReglage(contexte, N("Inspection_Synonymes")), nullptr);
    EXPECT_EQ(DonneReglagesPourFiltre(contexte, IdPrisme(ePrismeRechercheLibre)).size(), 4u);
    EXPECT_TRUE(DonneReglagesPourFiltre(Const(contexte), IdPrisme(ePrismeInspection)).empty());
}

} // namespace
