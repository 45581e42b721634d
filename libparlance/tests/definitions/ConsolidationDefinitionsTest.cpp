// The consolidation of the definitions tree and its counts: marks moved to the
// entry or removed, censorship by marks, hidden empty parents and headings,
// world-heritage content, provenance, location lines, the order of the faulty
// locutions, labels of places, the counters and the predicates that read them,
// and trees too deep or too wide to be shown.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"

namespace {

using Impl = XMLGenerateurDefinitionsImpl;
using Niveau = Impl::Niveau;
using fixture::GenerateurDefinitionsFixture;

// Builds a mark with just the fields the tests rely on. By default it is harmless; passing true
// for censure makes it one that censors the level carrying it.
Impl::Marque UneMarque(uint16_t code, char16_t const *texte, bool censure = false, int32_t type = 2)
{
    Impl::Marque m;
    m.noMarque = code;
    m.texte = UniChaine(texte);
    m.censure = censure;
    m.type = type;
    return m;
}

// Holds a French article on "chien" that starts without definitions or locutions. Each test builds
// its tree with the helpers, calls Consolide, then reads the flags and counts. Tests that need
// several independent trees create local generators on the same context.
class ConsolidationDefinitions : public testing::Test {
protected:
    ConsolidationDefinitions() { Vedette(eLangue::Francais, u"chien"); }

    // Replaces the headword, with the same spelling in all four text forms; the category stays a
    // noun whatever the word is.
    void Vedette(eLangue langue, char16_t const *graphie)
    {
        g.PreteMotHomographe() = XMLGenerateurOuvrageImpl::MotHomographe(
            langue, UniChaine(graphie), UniChaine(graphie), UniChaine(graphie), UniChaine(graphie), UniChaine(u"n."),
            UniChaine(u"nom"), false, false);
    }
    // Returns a reference that tests keep while they add more senses. That works because the tree
    // holds its levels through pointers, so a growing list does not move the levels themselves.
    Niveau &Definition(char16_t const *texte)
    {
        Niveau &n = g.AjouteDefinition();
        n.texte = UniChaine(texte);
        return n;
    }
    static Niveau &SousSens(Niveau &parent, char16_t const *texte)
    {
        Niveau &n = parent.AjouteSousNiveau();
        n.texte = UniChaine(texte);
        return n;
    }
    // The title goes on the locution's own level and the meaning on a sub-level, the shape
    // consolidation expects. A null meaning leaves the locution without senses, and entete turns
    // it into a heading that introduces the locutions after it.
    Impl::Locution &Locution(char16_t const *titre, char16_t const *sens, bool entete = false)
    {
        Impl::Locution &l = g.AjouteLocution();
        l.niveau->titre = UniChaine(titre);
        l.niveau->estSuperSens = entete;
        if (sens)
            SousSens(*l.niveau, sens);
        return l;
    }
    // Runs the two passes in the order they depend on: the first moves marks, sets flags and adds
    // lines, the second counts what is left. Expectations on flags or counts belong after this
    // call.
    void Consolide()
    {
        g.ConsolideStruct();
        g.CalculeCardinalites();
    }

    // Declared before the generator, which receives it in its constructor and so must be destroyed
    // first.
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    GenerateurDefinitionsFixture g{contexte, UniChaine(u"chien"), fixture::ArticleFixture()};
};

// Separates marking from hiding. The censorship flag is set whether or not the option is on; the
// option only decides if a flagged level is visible and counted.
TEST_F(ConsolidationDefinitions, AnEntryCensorshipMarkHidesEverythingUnderTheCensorshipOption)
{
    for (bool optionCensure : {false, true}) {
        SCOPED_TRACE(optionCensure);
        // A new generator for each value of the option, because consolidation changes the tree and
        // sets flags that would carry over into the next turn.
        GenerateurDefinitionsFixture h(contexte, UniChaine(u"con"), fixture::ArticleFixture());
        h.PreteMotHomographe().MetsLangue(eLangue::Anglais);
        h.MetsCensure(optionCensure);
        h.marquesPremierNiveau.push_back(UneMarque(7, u"vulgaire", true));
        h.AjouteDefinition().texte = u"premier";
        h.AjouteDefinition().texte = u"second";
        Impl::Locution &l = h.AjouteLocution();
        l.niveau->titre = u"à la con";
        l.niveau->AjouteSousNiveau().texte = u"mal fait";
        h.ConsolideStruct();
        h.CalculeCardinalites();
        // The mark sits on the entry, yet the flag must be found on both blocks, on each
        // definition and on the locution.
        EXPECT_TRUE(h.infoCensureDefs & Impl::kCensure);
        EXPECT_TRUE(h.infoCensureLocs & Impl::kCensure);
        for (auto const &d : h.definitions)
            EXPECT_TRUE(d->infoCensure & Impl::kCensure);
        EXPECT_TRUE(l.niveau->infoCensure & Impl::kCensure);
        // With the option off the two senses and the locution count as usual; with it on, the same
        // flags bring both counts to 0.
        EXPECT_EQ(h.EstVisible(h.infoCensureDefs), !optionCensure);
        EXPECT_EQ(h.DonneNbDef(false), optionCensure ? 0 : 2);
        EXPECT_EQ(h.DonneNbLoc(), optionCensure ? 0 : 1);
        // True in both turns: content that is hidden by the option still exists, and a caller can
        // tell this apart from an empty article.
        EXPECT_TRUE(h.AContenuSansCensure());
    }
}

// Tries one source of censorship at a time on otherwise equal senses, so a wrong result points to
// a single source.
TEST_F(ConsolidationDefinitions, CensorshipByTheLevelsOwnMarksExamplesTitleAndParent)
{
    g.MetsCensure(true);
    struct Cas {
        char const *nom;
        // A plain function pointer is enough because the lambdas capture nothing; each receives
        // the level it has to prepare.
        void (*prepare)(Niveau &);
        bool censure;
    };
    Cas const cas[] = {
        {"clean", [](Niveau &) {}, false},
        {"own mark", [](Niveau &n) { n.marques.push_back(UneMarque(1, u"vulg.", true)); }, true},
        {"example mark",
         [](Niveau &n) {
             n.exemples.emplace_back();
             n.exemples.back().marques.push_back(UneMarque(1, u"vulg.", true));
         },
         true},
        {"formulation mark",
         [](Niveau &n) {
             n.formulations.emplace_back();
             n.formulations.back().marques.push_back(UneMarque(1, u"vulg.", true));
         },
         true},
        {"very familiar in the title", [](Niveau &n) { n.titre = u"<m type=\"tresfam\">x</m>"; }, true},
        {"harmless mark", [](Niveau &n) { n.marques.push_back(UneMarque(2, u"fam.")); }, false},
    };
    // Pointers are kept in the order of the table, so index i names both the case and its level
    // after consolidation.
    std::vector<Niveau *> niveaux;
    for (Cas const &c : cas) {
        Niveau &n = Definition(u"un sens");
        c.prepare(n);
        niveaux.push_back(&n);
    }
    // A sub-level of a censored level is censored through its parent.
    Niveau &enfant = SousSens(*niveaux[1], u"sous-sens");
    Consolide();
    for (size_t i = 0; i < std::size(cas); ++i) {
        SCOPED_TRACE(cas[i].nom);
        // The flags share one integer, so the bit is isolated before it is compared with a bool.
        EXPECT_EQ(bool(niveaux[i]->infoCensure & Impl::kCensure), cas[i].censure);
    }
    EXPECT_TRUE(enfant.infoCensure & Impl::kCensure);
    EXPECT_EQ(g.DonneNbDef(false), 2); // "clean" and "harmless mark"
}

// Hiding climbs from the bottom: "bas" is censored, "milieu" has nothing else to show and is
// hidden, but "haut" is a top level and stays although its only child is gone.
TEST_F(ConsolidationDefinitions, ParentsWhoseSubLevelsAreAllHiddenAreHiddenButNotTopLevels)
{
    g.MetsCensure(true);
    Niveau &haut = Definition(u"haut");
    Niveau &milieu = SousSens(haut, u"milieu");
    SousSens(milieu, u"bas").marques.push_back(UneMarque(1, u"vulg.", true));
    Niveau &autre = Definition(u"autre");
    Consolide();
    // The parent gets kCache and not only the child's censorship flag: it is hidden for having
    // nothing left to show, not for a mark of its own.
    EXPECT_TRUE(milieu.infoCensure & Impl::kCache);
    EXPECT_FALSE(haut.infoCensure & Impl::kCache);
    EXPECT_TRUE(g.EstVisible(haut.infoCensure));
    EXPECT_TRUE(g.EstVisible(autre.infoCensure));
    // Two are counted, "haut" and "autre"; the hidden sub-levels add nothing.
    EXPECT_EQ(g.DonneNbDef(false), 2);
}

// A heading covers the locutions up to the next heading. The first has a visible one, the second
// only a censored one, and the third is followed by nothing, so just the first stays.
TEST_F(ConsolidationDefinitions, HeadingsWithoutVisibleLocutionsAreHidden)
{
    g.MetsCensure(true);
    Impl::Locution &entete1 = Locution(u"Au sens propre", nullptr, true);
    Locution(u"bon chien", u"fidèle");
    Impl::Locution &entete2 = Locution(u"Au figuré", nullptr, true);
    Impl::Locution &cachee = Locution(u"chienne de vie", u"vie dure");
    // The censoring mark is placed on a group of variants and not on the level, to show that it
    // hides the whole locution.
    cachee.groupesVarSyn.emplace_back();
    cachee.groupesVarSyn.back().marques.push_back(UneMarque(3, u"vulg.", true));
    Impl::Locution &entete3 = Locution(u"En fin de liste", nullptr, true);
    Definition(u"mammifère");
    Consolide();
    EXPECT_TRUE(g.EstVisible(entete1.niveau->infoCensure));
    EXPECT_FALSE(g.EstVisible(cachee.niveau->infoCensure));
    EXPECT_TRUE(entete2.niveau->infoCensure & Impl::kCache);
    EXPECT_TRUE(entete3.niveau->infoCensure & Impl::kCache);
    EXPECT_EQ(g.DonneNbLoc(), 1); // headings are not locutions
    // One visible locution is enough to keep the block.
    EXPECT_FALSE(g.infoCensureLocs & Impl::kCache);
}

TEST_F(ConsolidationDefinitions, TheLocutionsBlockIsHiddenWhenNoLocutionIsVisible)
{
    Definition(u"mammifère");
    // The flag is set by hand before consolidation, which has to keep it and take it into account
    // when it decides about the block.
    Locution(u"entre chien et loup", nullptr).niveau->infoCensure = Impl::kCache;
    Consolide();
    EXPECT_TRUE(g.infoCensureLocs & Impl::kCache);
}

// The two flags work in opposite directions: world-heritage content is hidden until its option
// asks for it, while reserved content is visible until the complete-document option removes it.
TEST_F(ConsolidationDefinitions, WorldHeritageAndReservedLevelsFollowTheOptions)
{
    Niveau &patrimoine = Definition(u"site classé");
    patrimoine.infoCensure = Impl::kPatrimoine;
    Niveau &reserve = Definition(u"réservé");
    reserve.infoCensure = Impl::kReserve;
    Definition(u"ordinaire");
    struct Cas {
        uint32_t options;
        bool patrimoineVisible, reserveVisible;
    };
    // Covers the four combinations of the two options. No consolidation is needed between them, as
    // visibility is worked out from the flags and the options at each call.
    for (Cas const c : {Cas{0, false, true}, Cas{Impl::kOptionPatrimoine, true, true},
                        Cas{Impl::kOptionDocumentComplet, false, false},
                        Cas{Impl::kOptionPatrimoine | Impl::kOptionDocumentComplet, true, false}}) {
        SCOPED_TRACE(c.options);
        g.optionsDefinition = c.options;
        EXPECT_EQ(g.EstVisible(patrimoine.infoCensure), c.patrimoineVisible);
        EXPECT_EQ(g.EstVisible(reserve.infoCensure), c.reserveVisible);
    }
    // Without options, three senses less the heritage one leave two. Passing true also excludes
    // the reserved one, which leaves "ordinaire" alone.
    g.optionsDefinition = 0;
    Consolide();
    EXPECT_EQ(g.DonneNbDef(false), 2);
    EXPECT_EQ(g.DonneNbDef(true), 1); // the reserved level left out
}

// The origin is set on a level and on the levels below it, so a sense can be traced to the
// definitions, the locutions or a section without going up the tree.
TEST_F(ConsolidationDefinitions, ProvenanceReachesEveryLevel)
{
    Niveau &d = Definition(u"sens");
    Niveau &sous = SousSens(d, u"sous-sens");
    Impl::Locution &l = Locution(u"chien de garde", u"gardien");
    Impl::Locution &p = g.PreteSection(3).AjouteLocution();
    p.niveau->titre = u"Chien qui aboie ne mord pas";
    Niveau &sensProverbe = SousSens(*p.niveau, u"les menaces ne sont pas suivies d’effet");
    Consolide();
    EXPECT_EQ(d.provenance, Niveau::tpnDefinition);
    EXPECT_EQ(sous.provenance, Niveau::tpnDefinition);
    EXPECT_EQ(l.niveau->provenance, Niveau::tpnLocution);
    EXPECT_EQ(l.niveau->sousNiveaux.front()->provenance, Niveau::tpnLocution);
    EXPECT_EQ(p.niveau->provenance, Niveau::tpnSection);
    EXPECT_EQ(sensProverbe.provenance, Niveau::tpnSection);
    // One counter looks at the proverbs held in section 3, the next at the senses in the sections.
    // Both give 1 here because the only proverb has one sense.
    EXPECT_EQ(g.DonneNbDansSection(3), 1);
    EXPECT_EQ(g.DonneNbDefsSections(), 1);
    EXPECT_EQ(g.DonneNbDefLocEtProv(), 2); // the locution's sense and the proverb's
}

// When an entry has a single sense, its marks hold for the whole entry and move up to it. The
// table also covers what prevents the move: a derived word, several real senses, or a language
// other than French.
TEST_F(ConsolidationDefinitions, MarksOfAMonosemicFrenchEntryMoveToTheEntry)
{
    struct Cas {
        char const *nom;
        eLangue langue;
        int nbDefinitions;
        // Makes the first sense textless while it still carries marks. Such a sense hands its
        // marks to the entry and disappears: three definitions become two.
        bool premiereVide;
        // Any value but 0 stands for a derived word in this table, and its marks then stay where
        // they are.
        int32_t noMotParent;
        size_t marquesEntree;
        size_t definitionsApres;
    };
    Cas const cas[] = {
        {"one sense", eLangue::Francais, 1, false, 0, 2, 1},
        {"one sense of a derived word", eLangue::Francais, 1, false, 9, 0, 1},
        {"split: an empty first sense with marks", eLangue::Francais, 3, true, 0, 2, 2},
        {"several senses", eLangue::Francais, 2, false, 0, 0, 2},
        {"English", eLangue::Anglais, 1, false, 0, 0, 1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        GenerateurDefinitionsFixture h(contexte, UniChaine(u"mot"), fixture::ArticleFixture());
        h.PreteMotHomographe().MetsLangue(c.langue);
        h.noMotParentVedette = c.noMotParent;
        for (int i = 0; i < c.nbDefinitions; ++i) {
            Niveau &n = h.AjouteDefinition();
            n.texte = (i == 0 && c.premiereVide) ? UniChaine() : UniChaine(u"sens");
            // Every sense gets two marks, so an entry that ends up with 2 has received those of
            // exactly one sense.
            n.marques.push_back(UneMarque(uint16_t(10 + i), u"fam."));
            n.marques.push_back(UneMarque(uint16_t(20 + i), u"vieilli"));
        }
        // The counting pass is left out because the checks read the lists directly.
        h.ConsolideStruct();
        EXPECT_EQ(h.marquesPremierNiveau.size(), c.marquesEntree);
        EXPECT_EQ(h.definitions.size(), c.definitionsApres);
        // Checked only where marks have moved. In the split case the list has shrunk by then, and
        // the sense that now comes first must hold no marks either.
        if (c.marquesEntree) {
            EXPECT_TRUE(h.definitions.front()->marques.empty());
        }
    }
}

// A mark the entry already shows would be repeated on its locutions, so it is removed there. The
// rule depends on the place: senses of locutions, variant groups and idioms lose it, whereas
// definitions, title levels and proverbs keep it.
TEST_F(ConsolidationDefinitions, MarksRepeatingTheEntrysAreRemovedFromLocutions)
{
    g.marquesPremierNiveau.push_back(UneMarque(5, u"fam."));
    Definition(u"un sens").marques.push_back(UneMarque(5, u"fam."));
    Definition(u"un autre sens");
    Impl::Locution &l = Locution(u"avoir du chien", u"du charme");
    // Taken before consolidation; the level stays in place and only its list of marks shrinks.
    Niveau &sensLocution = *l.niveau->sousNiveaux.front();
    sensLocution.marques.push_back(UneMarque(5, u"fam."));
    sensLocution.marques.push_back(UneMarque(6, u"vieilli"));
    l.niveau->marques.push_back(UneMarque(5, u"fam.")); // the title level's own marks stay
    // Carries the repeated mark on its group of variants instead of on its sense, so that this
    // second place is covered too.
    Impl::Locution &monosemique = Locution(u"chien de sa chienne", u"rancune");
    monosemique.groupesVarSyn.emplace_back();
    monosemique.groupesVarSyn.back().marques.push_back(UneMarque(5, u"fam."));
    Impl::Locution &idiome = g.PreteSection(1).AjouteLocution();
    idiome.niveau->titre = u"chien écrasé";
    Niveau &sensIdiome = idiome.niveau->AjouteSousNiveau();
    sensIdiome.texte = u"fait divers";
    sensIdiome.marques.push_back(UneMarque(5, u"fam."));
    Impl::Locution &proverbe = g.PreteSection(3).AjouteLocution();
    Niveau &sensProverbe = proverbe.niveau->AjouteSousNiveau();
    sensProverbe.texte = u"morale";
    sensProverbe.marques.push_back(UneMarque(5, u"fam."));
    Consolide();
    // ASSERT, because front() on an empty list in the next line would be undefined behaviour. Mark
    // 5 repeats the entry's and goes; mark 6 stays.
    ASSERT_EQ(sensLocution.marques.size(), 1u);
    EXPECT_EQ(sensLocution.marques.front().noMarque, 6);
    EXPECT_EQ(l.niveau->marques.size(), 1u);
    EXPECT_TRUE(monosemique.groupesVarSyn.front().marques.empty());
    EXPECT_TRUE(sensIdiome.marques.empty()); // French idioms too
    EXPECT_EQ(sensProverbe.marques.size(), 1u); // but not proverbs
    EXPECT_EQ(g.definitions.front()->marques.size(), 1u); // the senses keep theirs
}

// Consolidation adds a line of text under a sense that has exactly one named place. A place
// without a name gives no line, and neither do two places.
TEST_F(ConsolidationDefinitions, APlaceGivesALocationLineThatIsNotCounted)
{
    Niveau &ville = Definition(u"ville de France");
    ville.coordonnees.emplace_back();
    ville.coordonnees.back().nomLieu = u"Paris, France";
    SousSens(ville, u"la capitale");
    Niveau &patrimoine = ville.AjouteSousNiveau();
    // A text line that is there beforehand shows where the new one goes: after the ordinary
    // sub-levels and before this line.
    patrimoine.estLigneTextuelle = true;
    patrimoine.texte = u"Patrimoine mondial : rives de la Seine.";
    Niveau &sansNom = Definition(u"un lieu sans nom");
    sansNom.coordonnees.emplace_back();
    Niveau &deuxLieux = Definition(u"deux lieux");
    deuxLieux.coordonnees.resize(2);
    deuxLieux.coordonnees.front().nomLieu = u"Ici";
    deuxLieux.coordonnees.back().nomLieu = u"Là";
    Consolide();
    // Two sub-levels were added by hand, so the third is the generated one. ASSERT protects the
    // access to the second element below.
    ASSERT_EQ(ville.sousNiveaux.size(), 3u);
    // The iterator yields a pointer, hence the two dereferences.
    Niveau const &ligne = **std::next(ville.sousNiveaux.begin());
    EXPECT_TRUE(ligne.estLigneTextuelle);
    // The added line must be tied to its sense like any other sub-level, since flags and
    // provenance pass from parent to child.
    EXPECT_EQ(ligne.parent, &ville);
    // The place name is framed by a label, with a no-break space before the colon as French
    // typography wants, and a final full stop.
    EXPECT_EQ(ligne.texte, UniChaine(u"Emplacement\u00A0: Paris, France."));
    EXPECT_TRUE(sansNom.sousNiveaux.empty());
    EXPECT_TRUE(deuxLieux.sousNiveaux.empty());
    // Three senses and the capital; the two text lines are not senses.
    EXPECT_EQ(g.DonneNbDef(false), 4);
}

// The label is the name in bold followed by the place, without the part of the place that the name
// already says. In "Saint-Jean de Luz" the word after "de" is "Luz", so "Luz, France" shortens to
// "France". "Paris" has no link word, and its place is kept whole.
TEST_F(ConsolidationDefinitions, TheLabelOfAPlaceForTitles)
{
    struct Cas {
        char const *nom;
        char16_t const *vedette;
        char16_t const *nomTitre;
        char16_t const *lieu;
        // When true the place name survives the call; otherwise it is replaced by the headword, as
        // lieuApres shows.
        bool garder;
        char16_t const *etiquette;
        char16_t const *lieuApres;
    };
    Cas const cas[] = {
        {"X de Y in Y, Z", u"Saint-Jean de Luz", u"", u"Luz, France", false, u"<b>Saint-Jean de Luz</b>, France",
         u"Saint-Jean de Luz"},
        {"no link word", u"Paris", u"", u"Paris, France", false, u"<b>Paris</b>, Paris, France", u"Paris"},
        {"a parenthesis takes no comma", u"Lyon", u"", u"(Rhône)", false, u"<b>Lyon</b> (Rhône)", u"Lyon"},
        {"the title name first", u"x", u"Golfe du Lion", u"Lion, mer Méditerranée", true,
         u"<b>Golfe du Lion</b>, mer Méditerranée", u"Lion, mer Méditerranée"},
        {"no place name", u"Nulle part", u"", u"", false, u"<b>Nulle part</b>", u"Nulle part"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // The headword has to be set before the call, because the label starts from it whenever
        // nomTitre is empty.
        Vedette(eLangue::Francais, c.vedette);
        XMLGenerateurDefinitions::CoordonneesCarte lieu;
        lieu.nomTitre = UniChaine(c.nomTitre);
        lieu.nomLieu = UniChaine(c.lieu);
        lieu.garderNomLieu = c.garder;
        g.PrepareEtiquetteCartePourTitre(lieu);
        EXPECT_EQ(lieu.etiquetteTitre, UniChaine(c.etiquette));
        // Whatever the other fields become, the original place name is kept here.
        EXPECT_EQ(lieu.etiquetteParent, UniChaine(c.lieu));
        EXPECT_EQ(lieu.nomLieu, UniChaine(c.lieuApres));
    }
}

// Consolidation fills in only the labels that are empty; one prepared earlier is left as it was.
TEST_F(ConsolidationDefinitions, PlacesWithoutALabelGetOneAtConsolidation)
{
    Vedette(eLangue::Francais, u"Québec");
    Definition(u"ville");
    g.lstCoordonnees.emplace_back();
    g.lstCoordonnees.back().nomLieu = u"Canada";
    g.lstCoordonnees.emplace_back();
    g.lstCoordonnees.back().etiquetteTitre = u"déjà fait";
    Consolide();
    EXPECT_EQ(g.lstCoordonnees.front().etiquetteTitre, UniChaine(u"<b>Québec</b>, Canada"));
    EXPECT_EQ(g.lstCoordonnees.back().etiquetteTitre, UniChaine(u"déjà fait"));
    // The current map has no place name of its own, so its label is the headword alone, without a
    // comma.
    EXPECT_EQ(g.carteCourante.etiquetteTitre, UniChaine(u"<b>Québec</b>"));
}

// Two sorts are checked: the groups among themselves, and the locutions inside a group, the latter
// only for a group that is about locutions.
TEST_F(ConsolidationDefinitions, FaultyLocutionsAreSortedWithinAndAcrossGroups)
{
    auto groupe = [](std::initializer_list<char16_t const *> types, bool sontLocutions) {
        Impl::LocutionFautivePourMarque gr;
        for (char16_t const *t : types)
            gr.types.push_back(UniChaine(t));
        gr.sontLocutions = sontLocutions;
        return gr;
    };
    auto fautive = [](std::initializer_list<char16_t const *> libelles) {
        Impl::LocutionFautive f;
        for (char16_t const *l : libelles)
            f.libelles.push_back(UniChaine(l));
        return f;
    };
    Impl::LocutionFautivePourMarque locs = groupe({u"locution"}, true);
    // Two entries start with "abc", one of them with a second wording, to test how equal
    // beginnings are ordered.
    locs.locutionsFautives.push_back(fautive({u"abc"}));
    locs.locutionsFautives.push_back(fautive({u"abc", u"def"}));
    locs.locutionsFautives.push_back(fautive({u"élan"}));
    locs.locutionsFautives.push_back(fautive({u"Bateau"}));
    Impl::LocutionFautivePourMarque autres = groupe({u"anglicisme"}, false);
    autres.locutionsFautives.push_back(fautive({u"a"}));
    autres.locutionsFautives.push_back(fautive({u"b"}));
    g.locutionsFautives.push_back(locs);
    g.locutionsFautives.push_back(autres);
    // An empty group sharing its first type with another, so that the order has to be decided by
    // the length of the lists.
    g.locutionsFautives.push_back(groupe({u"anglicisme", u"calque"}, false));
    int completes = 0;
    // The callback holds a reference to the counter, which therefore has to stay alive through
    // consolidation.
    g.completeLocutionFautive = [&completes](Impl::LocutionFautivePourMarque &) { ++completes; };
    Definition(u"sens");
    Consolide();

    std::vector<std::vector<UniChaine>> types;
    for (auto const &gr : g.locutionsFautives)
        types.emplace_back(gr.types.begin(), gr.types.end());
    using V = std::vector<UniChaine>;
    // Groups come in ascending order of their types, and the shorter list goes first when one
    // begins the other. Inside a group the expected order is the reverse.
    EXPECT_EQ(types, (std::vector<V>{V{u"anglicisme"}, V{u"anglicisme", u"calque"}, V{u"locution"}}));
    std::vector<UniChaine> premiers;
    // The plus sign tells the two entries starting with "abc" apart; without it a swap between
    // them would go unseen.
    for (auto const &f : g.locutionsFautives.back().locutionsFautives)
        premiers.push_back(f.libelles.front() + UniChaine(f.libelles.size() > 1 ? u"+" : u""));
    // Descending in the French collation (é with e, capitals with lower case);
    // the longer of two lists with the same start first.
    EXPECT_EQ(premiers, (V{u"élan", u"Bateau", u"abc+", u"abc"}));
    // A group that is not about locutions keeps its order and is not completed.
    EXPECT_EQ(g.locutionsFautives.front().locutionsFautives.front().libelles.front(), UniChaine(u"a"));
    EXPECT_EQ(completes, 1);
    // "élan", "Bateau" and "abc" give one wording each and the pair "abc", "def" gives two, hence
    // 5.
    EXPECT_EQ(g.DonneNbLocsFautives(), 5); // wordings of the visible groups about locutions
    EXPECT_TRUE(g.AAuAMoinsUneLocutionFautiveQuiEstLocution());
    EXPECT_TRUE(g.AAuAMoinsUneLocutionFautiveQuiNEstPasLocution());
    // The total is 4 and not 5, in line with the number of faulty locutions and not of their
    // wordings; the plain definition adds nothing. The switch below brings it to 0 without a new
    // count, so it is read at the time of the call.
    EXPECT_EQ(g.DonneNbDefLocEtProv(), 4);
    g.sansLocutionsAEviter = true;
    EXPECT_EQ(g.DonneNbDefLocEtProv(), 0);
}

// The answer is yes when pertinent senses number more than twice the others. With 2 against 1 the
// two sides are equal and the answer is no; with 2 against 0 it is yes, but 0 against 0 is still
// no.
TEST_F(ConsolidationDefinitions, EnoughPertinentSensesComparesSignedCounts)
{
    struct Cas {
        char const *nom;
        int pertinentes, autres;
        bool attendu;
    };
    // The old unsigned comparison answered true when fewer senses were pertinent.
    Cas const cas[] = {
        {"more than twice", 3, 1, true},
        {"exactly twice", 2, 1, false},
        {"fewer pertinent", 1, 3, false},
        {"none at all", 0, 0, false},
        {"all pertinent", 2, 0, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        GenerateurDefinitionsFixture h(contexte, UniChaine(u"mot"), fixture::ArticleFixture());
        h.calculeDecouvertes = true;
        // Stands in for the real test of marks: a list is rejected when its first mark bears the
        // number 99, and an empty list is accepted.
        h.nonPertinentSelonMarques = [](Impl::Marques const &m) { return !m.empty() && m.front().noMarque == 99; };
        for (int i = 0; i < c.pertinentes + c.autres; ++i) {
            Niveau &n = h.AjouteDefinition();
            n.texte = u"sens";
            // The first senses stay unmarked and the rest get the rejected mark, so the row's two
            // numbers are the two counts compared.
            if (i >= c.pertinentes)
                n.marques.push_back(UneMarque(99, u"spécialisé"));
        }
        h.PreteMotHomographe().MetsLangue(eLangue::Anglais); // keeps the senses' marks
        h.ConsolideStruct();
        h.CalculeCardinalites();
        // There are no locutions here, so both values of the argument must lead to the same
        // answer.
        EXPECT_EQ(h.AAssezDefsPertinentesPourDecouvertes(false), c.attendu);
        EXPECT_EQ(h.AAssezDefsPertinentesPourDecouvertes(true), c.attendu);
        // Asking about sections of kinds 1 and 4 does not create them.
        EXPECT_FALSE(h.comptesParSection.Contient(4));
        EXPECT_FALSE(h.comptesParSection.Contient(1));
    }
    // The entry's own marks failing the test answer false at once.
    g.calculeDecouvertes = true;
    // Now any mark at all is rejected. The two senses below carry none and would be enough by
    // themselves, as in the row with 2 against 0, so the refusal can come only from the entry's
    // mark.
    g.nonPertinentSelonMarques = [](Impl::Marques const &m) { return !m.empty(); };
    g.marquesPremierNiveau.push_back(UneMarque(1, u"techn."));
    Definition(u"a");
    Definition(u"b");
    Consolide();
    EXPECT_FALSE(g.AAssezDefsPertinentesPourDecouvertes(false));
}

// Images are counted one by one, but a series of links counts once whatever its size: 3 images and
// a link series of 5 give 3 and 1, not 8.
TEST_F(ConsolidationDefinitions, IllustrationsAreCountedUnderThePreferenceOrTheOption)
{
    auto serie = [](Impl::eTypeSerieIllustration type, int nb) {
        Impl::SerieIllustration s;
        s.type = type;
        s.illustrations.resize(static_cast<size_t>(nb));
        return s;
    };
    Niveau &d = Definition(u"sens");
    d.seriesIllustrations.push_back(serie(Impl::tsiIllustration, 3));
    d.seriesIllustrations.push_back(serie(Impl::tsiLien, 5));
    Definition(u"autre sens");
    // The images hang on the sense and the link on the title level, so the counts must cover both
    // levels of a locution.
    Impl::Locution &l = Locution(u"chien de traîneau", nullptr);
    SousSens(*l.niveau, u"husky").seriesIllustrations.push_back(serie(Impl::tsiIllustration, 2));
    l.niveau->seriesIllustrations.push_back(serie(Impl::tsiLien, 1));
    g.ConsolideStruct();
    // With the preference off and no option set, the count has to be 0 even though the images are
    // in the tree.
    contexte.prefs.MetsAfficheVignetteVisuelDansDefinition(false);
    g.CalculeCardinalites();
    EXPECT_EQ(g.DonneNbDeIllustrationsDansDefs(), 0);
    g.optionsDefinition = Impl::kOptionCompteIllustrations;
    // The option was changed after the first count, so the totals must be computed again. They
    // start afresh and do not add to the earlier ones.
    g.CalculeCardinalites();
    EXPECT_EQ(g.DonneNbDeIllustrationsDansDefs(), 3);
    EXPECT_EQ(g.DonneNbDeLiensVersIllustrationsDansDefs(), 1);
    EXPECT_EQ(g.DonneNbDeIllustrationsDansLocs(), 2);
    EXPECT_EQ(g.DonneNbDeLiensVersIllustrationsDansLocs(), 1);
}

// Reads the tree as it was built, without consolidation, so the marks are still where each line
// put them.
TEST_F(ConsolidationDefinitions, MarkCountsDistributionAndSingleSensePredicates)
{
    g.PreteMotHomographe().MetsLangue(eLangue::Anglais);
    g.marquesPremierNiveau.push_back(UneMarque(1, u"Ou fam."));
    Niveau &d = Definition(u"Le <i>chien</i> de la maison");
    d.marques.push_back(UneMarque(2, u"Fam.", false, 1));
    d.formulations.emplace_back();
    d.formulations.back().marques.push_back(UneMarque(2, u"Fam."));
    Niveau &sous = SousSens(d, u"sous-sens");
    sous.exemples.emplace_back();
    sous.exemples.back().marques.push_back(UneMarque(3, u"ou vieilli"));
    sous.exemples.emplace_back();
    sous.exemples.back().texte = u"Un exemple.";
    // The mark of the sense and that of its formulation make 2. The text must match exactly: the
    // entry's "Ou fam." is not counted, and "ou vieilli" does not answer to "vieilli".
    EXPECT_EQ(g.CompteMarque(UniChaine(u"Fam.")), 2);
    EXPECT_TRUE(g.AMarque(UniChaine(u"Fam.")));
    EXPECT_FALSE(g.AMarque(UniChaine(u"vieilli")));
    EXPECT_TRUE(g.ASlmtUneDefAvecMarque());
    UniChaine etiquette(u"inchangé");
    // The definition starts with a determiner followed by italics, "Le <i>chien</i>", and the
    // italic word is handed back through the argument. Its starting value shows whether it was
    // written to.
    EXPECT_TRUE(g.ASlmtUneDefCommenceParDetSuiviItalique(etiquette));
    EXPECT_EQ(etiquette, UniChaine(u"chien"));
    // Both examples count, including the one that has a mark but no text.
    EXPECT_EQ(g.DonneNbExemplesDansDefs(), 2);
    EXPECT_EQ(Impl::DonneNbExemplesPourNiveau(&sous), 2);

    std::map<UniChaine, int> distribution;
    // Unlike CompteMarque, this groups the marks after removing a leading "ou" and the capital:
    // "Ou fam." and "Fam." fall together under "fam.", and "ou vieilli" becomes "vieilli".
    g.DonneDistributionMarques(distribution);
    // The entry's mark once per call (the top list, the sub-level's list and
    // its own empty list of sub-levels), and the sense's own mark.
    EXPECT_EQ(distribution[UniChaine(u"fam.")], 3 + 1);
    EXPECT_EQ(distribution[UniChaine(u"vieilli")], 1);

    // A second sense is enough to make both predicates answer no, and the argument must then be
    // left untouched.
    Definition(u"La <i>niche</i>");
    EXPECT_FALSE(g.ASlmtUneDefAvecMarque());
    UniChaine inchange(u"inchangé");
    EXPECT_FALSE(g.ASlmtUneDefCommenceParDetSuiviItalique(inchange));
    EXPECT_EQ(inchange, UniChaine(u"inchangé"));
}

TEST_F(ConsolidationDefinitions, DepthCountsLevelsThatAreNotSuperSensesUpToTen)
{
    Niveau &superSens = Definition(u"");
    // A super-sense only groups others, so the level just below it has depth 1 and not 2.
    superSens.estSuperSens = true;
    // A pointer, because the loop goes down one level at a time and a reference cannot be made to
    // name another object.
    Niveau *n = &SousSens(superSens, u"1");
    EXPECT_EQ(n->DonneProfondeur(), 1);
    for (int i = 0; i < 15; ++i)
        n = &SousSens(*n, u"plus bas");
    // Fifteen levels below depth 1 would make 16; the answer stops at 10.
    EXPECT_EQ(n->DonneProfondeur(), 10);
    Niveau note(nullptr); // a note level listed under another is a top level
    note.estAnnotation = true;
    EXPECT_EQ(note.DonneProfondeur(), 1);
}

// Large trees in both directions: a chain of 1000 nested levels, a locution with 10000 senses and
// 10000 definitions side by side.
TEST_F(ConsolidationDefinitions, DeepAndWideTreesConsolidateAndCount)
{
    g.MetsCensure(true);
    Niveau *n = &Definition(u"racine");
    for (int i = 0; i < 1000; ++i)
        n = &SousSens(*n, u"plus bas");
    // The only censoring mark is at the very bottom, so hiding has to climb the whole chain, each
    // level having a single child.
    n->marques.push_back(UneMarque(1, u"vulg.", true));
    Impl::Locution &l = Locution(u"locution", nullptr);
    for (int i = 0; i < 10000; ++i)
        SousSens(*l.niveau, u"sens de locution");
    for (int i = 0; i < 10000; ++i)
        Definition(i % 2 ? u"sens" : u"");
    Definition(u"vide"); // a level with nothing in it
    Consolide();
    EXPECT_FALSE(g.EstVisible(n->infoCensure));
    // The climb reaches the level just under the root; the root is a top level and stays visible.
    EXPECT_FALSE(g.EstVisible(g.definitions.front()->sousNiveaux.front()->infoCensure));
    // The root, the 10000 definitions of the loop and the last one. Half of those in the loop have
    // no text and are counted all the same.
    EXPECT_EQ(g.DonneNbDef(false), 10000 + 1 + 1);
    // The senses of the locution only, without its title level or the definitions.
    EXPECT_EQ(g.DonneNbDefLocEtProv(), 10000);
}

} // namespace
