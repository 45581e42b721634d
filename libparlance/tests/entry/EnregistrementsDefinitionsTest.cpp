// The records of the definitions article: defaults, copies, and the few decisions
// they take.

#include <gtest/gtest.h>

#include <stdexcept>

#include <memory>

#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/lexical/StructureTraduction.h"

namespace {

using Def = XMLGenerateurDefinitionsImpl;

// The generating functions answer with nothing, so that the state held by the base class, its
// counters, sections and lists, can be tested without producing any XML.
class DefinitionsFactice : public Def {
public:
    UniChaine GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *, InterfaceRovavo *,
                                                 ParametresLien &) override
    {
        return UniChaine();
    }
    UniChaine GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &, bool) override { return UniChaine(); }
    UniChaine DonneXMLPartiel(eTypeContenu) override { return UniChaine(); }
    void DonneListeDefinitions(std::list<DefinitionPourIndex> &) override {}
    void DonneListeLocutionsEtProverbes(std::list<LocutionPourIndex> &) override {}
    void MetsVedettesACacher(InterfaceRovavo *, std::list<InterfaceRovavo_MotResultat *> const &) override {}
    bool AAssezDefsPertinentesPourDecouvertes(bool) override { return false; }
    void MetsChaineASurligner(UniChaine) override {}
    void MetsLocutionASurligner(UniChaine) override {}
    bool EstExcluDuHasard() override { return false; }
    bool EstNonPertinentSelonMarques(Marques const &) override { return false; }
    void CompleteLocutionFautivePourMarque(LocutionFautivePourMarque &) override {}
    UniChaine DonneTypeCategorieLocution(uint32_t) override { return UniChaine(); }
    bool EstLocutionASurlignerSelonLangue(UniChaine const &) const override { return false; }
};

TEST(DefinitionsEnregistrements, GlobalVariantDefaultsAndKinds)
{
    Def::VarianteGlobale v;
    EXPECT_FALSE(v.AVariantes());
    EXPECT_EQ(v.DonnePourcentageTotal(), 0);
    EXPECT_EQ(v.Information(), UniChaine(u"variante_graphique"));
    // The two types that have a name of their own, then their neighbours 3 and -1, which give an
    // empty string and not the default name.
    struct {
        int32_t type;
        char16_t const *information;
    } const cas[] = {{1, u"flexion"}, {2, u"variante_synonymique"}, {3, u""}, {-1, u""}};
    for (auto const &c : cas) {
        SCOPED_TRACE(c.type);
        v.type = c.type;
        EXPECT_EQ(v.Information(), UniChaine(c.information));
    }
    Def::VarianteGlobale::Variante a;
    a.pourcentage = 30;
    a.formes.Ajoute(UniChaine(u"clé"));
    Def::VarianteGlobale::Variante b;
    b.pourcentage = 45;
    v.variantes.Ajoute(a);
    v.variantes.Ajoute(b);
    EXPECT_TRUE(v.AVariantes());
    // The total is the plain sum over the variants: 30 + 45 = 75.
    EXPECT_EQ(v.DonnePourcentageTotal(), 75);

    Def::VarianteGlobale copie = v;
    copie.variantes[0].formes[0] = UniChaine(u"clef");
    // The change was made two lists deep in the copy. The original keeps its form, so the copy
    // shares neither the variants nor their forms.
    EXPECT_EQ(v.variantes[0].formes[0], UniChaine(u"clé"));
    Def::VarianteGlobale deplace = std::move(copie);
    EXPECT_EQ(deplace.variantes.Taille(), 2u);
}

// A translation with nothing to decode. DonneCode() has to return a reference and has none to
// give, so it throws if something reaches it.
class TraductionNeutre : public StructureTraduction {
public:
    eLangue LangueCible() const override { return eLangue::Anglais; }
    eLangue LangueSource() const override { return eLangue::Francais; }
    nbk::CodeHuffmanUniChaine &DonneCode() const override { throw std::logic_error("no code"); }
};

TEST(DefinitionsEnregistrements, LevelsDefaultsDeepCopiesAndOwnership)
{
    // A null parent marks a root level.
    Def::Niveau racine(nullptr);
    EXPECT_EQ(racine.infoCensure, 0);
    EXPECT_EQ(racine.provenance, Def::Niveau::tpnAucune);
    EXPECT_TRUE(racine.indicateurConvertisseur);
    EXPECT_FALSE(racine.estSuperSens);
    EXPECT_EQ(racine.section, nullptr);

    // Every field checked after the copy is first given a value other than its default; otherwise
    // a field that is not carried over could not be told from one that is.
    racine.idSens = 12;
    racine.texte = u"sens";
    racine.marques.emplace_back();
    racine.exemples.emplace_back();
    racine.formulations.emplace_back();
    racine.proprietes.emplace_back();
    racine.variantesSynonymiques.emplace_back();
    racine.aVariantesSynonymiques = true;
    racine.complementXML = u"<patrimoine/>";
    racine.traductions.push_back(std::make_unique<TraductionNeutre>());
    racine.infoCensure = Def::kCensure;
    // The new level belongs to its parent, and the returned reference stays usable while the
    // levels below it are filled.
    Def::Niveau &enfant = racine.AjouteSousNiveau();
    EXPECT_EQ(enfant.parent, &racine);
    enfant.texte = u"sous-sens";
    enfant.AjouteSousNiveau().texte = u"petit-enfant";

    Def::Niveau autreParent(nullptr);
    // The copy takes its parent as an argument, because the source's parent would be the wrong
    // back pointer for a level placed elsewhere.
    Def::Niveau copie(racine, &autreParent);
    EXPECT_EQ(copie.parent, &autreParent);
    EXPECT_EQ(copie.texte, UniChaine(u"sens"));
    EXPECT_EQ(copie.infoCensure, Def::kCensure);
    EXPECT_EQ(copie.marques.size(), 1u);
    EXPECT_EQ(copie.exemples.size(), 1u);
    EXPECT_EQ(copie.formulations.size(), 1u);
    // Not carried over: identifiers, translations, statements, variants, XML.
    EXPECT_EQ(copie.idSens, 0u);
    EXPECT_TRUE(copie.traductions.empty());
    EXPECT_TRUE(copie.proprietes.empty());
    EXPECT_TRUE(copie.variantesSynonymiques.empty());
    EXPECT_FALSE(copie.aVariantesSynonymiques);
    EXPECT_TRUE(copie.complementXML.EstVide());
    // The sub-levels are copies under the copy, not the source's.
    ASSERT_EQ(copie.sousNiveaux.size(), 1u);
    Def::Niveau const &enfantCopie = *copie.sousNiveaux.front();
    EXPECT_NE(&enfantCopie, &enfant);
    // The back pointers are rebuilt along with the sub-levels. A pointer still aimed at the source
    // would dangle as soon as the source was destroyed.
    EXPECT_EQ(enfantCopie.parent, &copie);
    EXPECT_EQ(enfantCopie.texte, UniChaine(u"sous-sens"));
    ASSERT_EQ(enfantCopie.sousNiveaux.size(), 1u);
    // The third level is checked as well, since the copy has to go down the whole tree and not
    // stop at the direct children.
    EXPECT_EQ(enfantCopie.sousNiveaux.front()->parent, &enfantCopie);
}

TEST(DefinitionsEnregistrements, SectionsOwnTheirLocutionsAndCountersFloorAtZero)
{
    DefinitionsFactice g;
    EXPECT_EQ(g.DonneNbDef(false), 0);
    g.compteurs[Def::kNbDefinitions] = 3;
    g.compteurs[Def::kNbDefinitionsReservees] = 5;
    // With true, the reserved definitions are taken off: 3 - 5 would be -2, and the result is held
    // at 0.
    EXPECT_EQ(g.DonneNbDef(true), 0);
    // With false, the reserved definitions are ignored and the full count of 3 comes back.
    EXPECT_EQ(g.DonneNbDef(false), 3);
    g.compteurs[Def::kNbDefinitionsReservees] = 1;
    // Once the difference is positive it is returned as it is: 3 - 1 = 2.
    EXPECT_EQ(g.DonneNbDef(true), 2);
    EXPECT_FALSE(g.ABesoinDEtreComplete());
    EXPECT_FALSE(g.AContenuSansCensure());

    // The first request creates the section with its type, and later requests return the same
    // object, so references to it can be kept.
    Def::Section &section = g.PreteSection(3);
    EXPECT_EQ(section.typeSection, 3u);
    EXPECT_EQ(&g.PreteSection(3), &section);
    Def::Locution &proverbe = section.AjouteLocution();
    // A locution's level points back to its section, and a sub-level added to it inherits that
    // pointer.
    EXPECT_EQ(proverbe.niveau->section, &section);
    EXPECT_EQ(proverbe.niveau->AjouteSousNiveau().section, &section);
    // The section holds a locution, yet its number is still 0: adding one does not raise the
    // count, which is kept apart from the list.
    EXPECT_EQ(g.DonneNbDansSection(3), 0);
    EXPECT_EQ(g.DonneNbDansSection(2), 0);
    EXPECT_FALSE(g.sections.Contient(2)); // asking does not create it

    // Nothing is checked here: these lines build nested records that the generator must release
    // when it goes out of scope.
    g.AjouteDefinition().AjouteSousNiveau();
    g.AjouteLocution().niveau->AjouteSousNiveau();
    g.variantes.emplace_back();
    g.variantes.back().type = 2;
    EXPECT_EQ(g.variantes.back().Information(), UniChaine(u"variante_synonymique"));
}

} // namespace
