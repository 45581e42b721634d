// The body of the definitions block: small golden documents for a sense and a
// super-sense, the proper-name information lines, and bodies built from bad
// trees (deep, wide, hostile or broken texts) that must stay well-formed XML.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/persodicts/EchangeDicoPerso.h"
#include "libparlance/tests/definitions/OutilsArticleDefinitions.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/GenerateursFixture.h"

namespace {

using Impl = XMLGenerateurDefinitionsImpl;
using Niveau = Impl::Niveau;

// Re-exports the writers and counters of the implementation, so that a test can call one writer
// alone or name it in a member pointer, as Ecris needs.
class GenerateurCorps : public fixture::GenerateurDefinitionsFixture {
public:
    using GenerateurDefinitionsFixture::GenerateurDefinitionsFixture;
    using Impl::GenereXMLCorpsDef;
    using Impl::GenereXMLLstNiveau;
    using Impl::GenereXMLNiveau;
    using Impl::compteurDefinitions;
    using Impl::compteurLocutions;
    using Impl::GenereXMLCorpsLoc;
    using Impl::GenereXMLSections;
    using Impl::GenereXMLCorpsLocAProscrire;
    using Impl::GenereXMLLstNiveauLoc;
    using Impl::kProfondeurEcritureMaximale;
    using Impl::typeContenuCourant;
};

// The text parsed as one XML document under a root; the parser's message on
// failure, empty on success.
std::string ErreurXML(UniChaine const &xml)
{
    // A fragment may hold several elements side by side, or bare text; the added root makes it a
    // single document that the parser can accept.
    QXmlStreamReader lecteur(QStringLiteral("<racine>") + QString::fromStdU16String(xml.Texte()) +
                             QStringLiteral("</racine>"));
    // atEnd also turns true once the reader meets an error, so the loop stops on broken input as
    // well as at the end.
    while (!lecteur.atEnd())
        lecteur.readNext();
    return lecteur.hasError() ? lecteur.errorString().toStdString() : std::string();
}

std::u16string Texte(UniChaine const &u) { return u.Texte(); }

// Holds one generator for the headword “chien” and the steps that take its tree to text. Tests
// fill the tree first and call Corps last, because the structure and the counts are worked out
// from what the tree holds at that moment.
class CorpsDefinitions : public testing::Test {
protected:
    CorpsDefinitions()
    {
        g.PreteMotHomographe() = XMLGenerateurOuvrageImpl::MotHomographe(
            eLangue::Francais, UniChaine(u"chien"), UniChaine(u"chien"), UniChaine(u"chien"), UniChaine(u"chien"),
            UniChaine(u"n."), UniChaine(u"nom"), false, false);
    }
    UniChaine Corps()
    {
        // The structure is consolidated and the counts computed before anything is written. The
        // buffer is emptied next, so that the text compared holds the body and nothing from an
        // earlier document.
        g.ConsolideStruct();
        g.CalculeCardinalites();
        g.PreteXML().Vide();
        g.GenereXMLCorpsDef();
        return g.PreteXML();
    }

    // Declared before g, whose initialiser takes it: members are built in this order and destroyed
    // in reverse, so the context outlives the generator.
    testing::NiceMock<fixture::ContextePersoLexique> contexte;
    GenerateurCorps g{contexte, UniChaine(u"chien"), fixture::ArticleFixture()};
};

TEST_F(CorpsDefinitions, GoldenSenseWithFormulationExamplesAndSubSense)
{
    Niveau &d = g.AjouteDefinition();
    d.idSens = 41;
    d.texte = u"Mammifère <i>domestique</i>.";
    d.formulations.push_back({{}, UniChaine(u"chien de garde"), 1});
    d.exemples.push_back({{}, UniChaine(u"Un chien fidèle."), 0});
    Niveau &s = d.AjouteSousNiveau();
    s.idSens = 42;
    s.texte = u"Homme méprisable.";
    // The order written is not the order of filling: the formulation comes before the text of the
    // sense, and the examples after it. The sub-sense opens its own level inside the parent's
    // definition element, after the parent's line is closed.
    EXPECT_EQ(Texte(Corps()), std::u16string(u"<contenu><niveau type=\"normal\">"
                                             u"<definition id_sens=\"41\"><ligne>"
                                             u"<formulation style=\"metalangage\">chien de garde</formulation>\n"
                                             u"<atome>Mammifère <i>domestique</i>.</atome>\n"
                                             u"<liste_exemples nb=\"1\"><exemple>Un chien fidèle.</exemple>\n"
                                             u"</liste_exemples>\n</ligne>\n"
                                             u"<niveau type=\"normal\"><definition id_sens=\"42\"><ligne>"
                                             u"<atome>Homme méprisable.</atome>\n</ligne>\n</definition>\n"
                                             u"</niveau>\n</definition>\n</niveau>\n</contenu>"));
    // Sense 41 and its sub-sense 42 both count, which gives 2.
    EXPECT_EQ(g.compteurDefinitions, 2);
}

TEST_F(CorpsDefinitions, GoldenSuperSenseAndAHiddenSense)
{
    // With censorship on, the mark put on the second sub-level below takes it out of the body; the
    // super-sense and sense 7 stay.
    g.MetsCensure(true);
    Niveau &super = g.AjouteDefinition();
    super.estSuperSens = true;
    super.titre = u"Zoologie";
    Niveau &d = super.AjouteSousNiveau();
    d.idSens = 7;
    d.texte = u"Canidé.";
    Niveau &cache = super.AjouteSousNiveau();
    cache.texte = u"Sens grossier.";
    cache.marques.emplace_back();
    cache.marques.back().censure = true;
    cache.marques.back().cachee = true;
    // The super-sense writes its title in place of a definition element, and its senses go in a
    // level nested inside it. “Sens grossier.” leaves no trace, not even an empty element.
    EXPECT_EQ(Texte(Corps()), std::u16string(u"<contenu><niveau type=\"normal\">"
                                             u"<supersens estOtherExpressions=\"0\"><ligne><titre_sens>Zoologie"
                                             u"</titre_sens></ligne>\n"
                                             u"<niveau type=\"normal\"><definition id_sens=\"7\"><ligne>"
                                             u"<atome>Canidé.</atome>\n</ligne>\n</definition>\n</niveau>\n"
                                             u"</supersens>\n</niveau>\n</contenu>"));
}

// Builds one sense with four kinds of extra data: a place, a list of towns, an origin and a note.
// The first two must become information lines, the third must not appear, and the note must be
// written as an annotation.
TEST_F(CorpsDefinitions, ProperNameInformationAndNotes)
{
    Niveau &d = g.AjouteDefinition();
    d.texte = u"Pays d’Europe.";
    d.coordonnees.emplace_back();
    d.coordonnees.back().nomLieu = u"France";
    Niveau &villes = d.AjouteSousNiveau();
    // A textual line is a sub-level whose text is cut at the colon: “Villes” is what precedes it
    // and “Lyon, Lille.” is the value looked for below.
    villes.estLigneTextuelle = true;
    villes.texte = u"Villes : Lyon, Lille.";
    Niveau &origine = d.AjouteSousNiveau();
    origine.estLigneTextuelle = true;
    origine.texte = u"Pays origine : Gaule";
    Niveau &note = d.AjouteSousNiveau();
    note.estAnnotation = true;
    // The link to the parent is cleared before the body is built; the note still has to be
    // written.
    note.parent = nullptr;
    note.texte = u"Voir aussi Hexagone.";
    UniChaine const corps = Corps();
    EXPECT_EQ(ErreurXML(corps), "");
    std::u16string const t = Texte(corps);
    // The label “Emplacement” and the full stop after “France” are not in the data: the writer
    // adds both.
    EXPECT_NE(t.find(u"<nompropre><info><etiquette>Emplacement</etiquette>\n<valeur>France.</valeur>\n</info>\n"),
              std::u16string::npos)
        << QString::fromStdU16String(t).toStdString();
    // The value is split at the comma and each town is wrapped on its own. The space after the
    // comma ends up inside the second element, while the comma and the final full stop stay
    // outside.
    EXPECT_NE(t.find(u"<valeur><clicmot_surlignement>Lyon</clicmot_surlignement>,<clicmot_surlignement> Lille"
                     u"</clicmot_surlignement>.</valeur>"),
              std::u16string::npos);
    EXPECT_EQ(t.find(u"Gaule"), std::u16string::npos);
    EXPECT_NE(t.find(u"<def_annotation>Voir aussi Hexagone.</def_annotation>"), std::u16string::npos);
    // The sub-list writes its information before its levels.
    EXPECT_LT(t.find(u"<nompropre>"), t.find(u"<def_annotation>"));
    // Information lines do not move the counter of senses.
    EXPECT_EQ(g.compteurDefinitions, 1);
}

TEST_F(CorpsDefinitions, BrokenTextsStayWellFormed)
{
    // Holds a high surrogate followed by “b”, a low surrogate preceded by “b”, and the control
    // character U+0001. XML 1.0 allows none of them, even escaped, so escaping alone would not
    // give a document that parses. The final 0 ends the string.
    char16_t const brise[] = {u'a', 0xD800, u'b', 0xDC00, u'\x01', u'c', 0};
    std::vector<UniChaine> const textes = {
        UniChaine(u"<i>non fermé"),
        UniChaine(u"fermé</b> sans ouverture"),
        UniChaine(u"<i><b>croisé</i></b>"),
        UniChaine(u"a < b & c > d"),
        UniChaine(brise),
        UniChaine(u"<script>alert(1)</script"),
    };
    // Each text is put in four places, the sense, its title, an example and a formulation, because
    // these are written as different elements. The six senses stand side by side in one body, so
    // an element left open by one would also break the parse of those after it.
    for (UniChaine const &t : textes) {
        Niveau &d = g.AjouteDefinition();
        d.texte = t;
        d.titre = t;
        d.exemples.push_back({{}, t, 0});
        d.formulations.push_back({{}, t, 0});
    }
    EXPECT_EQ(ErreurXML(Corps()), "");
}

// Follows a personal definition along its whole way: the cleaner first, then the body writer. The
// result is judged on the parsed elements and attributes.
TEST_F(CorpsDefinitions, AHostilePersonalDefinitionThroughTheCleanerRendersNoActiveContent)
{
    UniChaine const hostile(u"<script>alert('x')</script><b onclick=\"vol()\">gras</b> "
                            u"<a href=\"javascript:vol()\">lien</a><img src=x onerror=vol()> "
                            u"<a href=\"https://exemple.org\">bon</a>");
    Niveau &d = g.AjouteDefinition();
    d.texte = rdico::NettoieBalisageDefinition(hostile);
    UniChaine const corps = Corps();
    EXPECT_EQ(ErreurXML(corps), "");
    QXmlStreamReader lecteur(QStringLiteral("<racine>") + QString::fromStdU16String(corps.Texte()) +
                             QStringLiteral("</racine>"));
    while (!lecteur.atEnd()) {
        lecteur.readNext();
        // Looking at start elements, and not searching the raw text, lets words such as “script”
        // remain as plain characters without failing the test.
        if (!lecteur.isStartElement())
            continue;
        EXPECT_NE(lecteur.name().toString(), QStringLiteral("script"));
        EXPECT_NE(lecteur.name().toString(), QStringLiteral("img"));
        for (auto const &a : lecteur.attributes()) {
            // Covers the event attributes by their prefix, so onclick and onerror are caught by
            // the same check.
            EXPECT_FALSE(a.name().toString().startsWith(QStringLiteral("on"))) << a.name().toString().toStdString();
            // The value is trimmed and compared without regard to case, so a leading space or
            // capitals in the scheme would not hide it from the check.
            EXPECT_FALSE(a.value().toString().trimmed().startsWith(QStringLiteral("javascript:"),
                                                                   Qt::CaseInsensitive));
        }
    }
    // The ordinary link must survive: a cleaner that dropped every link would pass the checks
    // above and fail here.
    EXPECT_NE(corps.Texte().find(u"https://exemple.org"), std::u16string::npos);
}

// Covers the two ways a tree can grow: a chain of 1000 sub-levels under the first sense, then
// 10000 senses beside it. The body must still parse, and its depth must stop at the writer's
// bound.
TEST_F(CorpsDefinitions, DeepAndWideTreesGiveBoundedWellFormedBodies)
{
    Niveau *n = &g.AjouteDefinition();
    n->texte = u"racine";
    for (int i = 0; i < 1000; ++i) {
        // n moves down to the level just added, so each turn makes the chain one deeper; adding to
        // g instead would only make the tree wider.
        n = &n->AjouteSousNiveau();
        n->texte = u"plus bas";
    }
    for (int i = 0; i < 10000; ++i)
        g.AjouteDefinition().texte = u"sens";
    g.AjouteDefinition(); // an empty level
    UniChaine const corps = Corps();
    EXPECT_EQ(ErreurXML(corps), "");
    // Written down to the bound of depth, not further.
    std::u16string const t = Texte(corps);
    size_t niveaux = 0;
    // The space in the searched text keeps longer element names that begin with “niveau” out of
    // the count.
    for (size_t p = t.find(u"<niveau "); p != std::u16string::npos; p = t.find(u"<niveau ", p + 1))
        ++niveaux;
    // A list opens one level element for all its senses, so the 10000 siblings add nothing to the
    // count. Lists are written at depths 0 to the bound, both included: a bound of 3 would give 4
    // elements.
    EXPECT_EQ(niveaux, size_t(GenerateurCorps::kProfondeurEcritureMaximale) + 1);
}

TEST_F(CorpsDefinitions, AHiddenDefinitionsBlockWritesNothing)
{
    g.MetsCensure(true);
    // The mark is on the block as a whole and not on a sense. With censorship on, even the
    // enclosing content element is left out, hence an empty string and not an empty block.
    g.marquesPremierNiveau.emplace_back();
    g.marquesPremierNiveau.back().censure = true;
    g.AjouteDefinition().texte = u"sens";
    EXPECT_TRUE(Corps().EstVide());
}

// ---- Locutions, sections and constructions to avoid ----

class CorpsLocutions : public CorpsDefinitions {
protected:
    // Adds a locution to the section when one is given, otherwise to the generator's own list; the
    // unnamed first parameter is not read. With entete set it becomes a super-sense, which has a
    // title but no group of variants. A null sens leaves it without a sub-level. The reference
    // returned lets the caller complete the entry.
    Impl::Locution &Locution(std::list<std::unique_ptr<Impl::Locution>> &, Impl::Section *section,
                             char16_t const *libelle, char16_t const *sens, bool entete = false)
    {
        Impl::Locution &l = section ? section->AjouteLocution() : g.AjouteLocution();
        l.niveau->estSuperSens = entete;
        l.niveau->titre = UniChaine(libelle);
        if (!entete) {
            l.groupesVarSyn.emplace_back();
            l.groupesVarSyn.back().variantes.push_back({UniChaine(libelle), 0, 0, false, {}, {}, {}});
        }
        if (sens)
            l.niveau->AjouteSousNiveau().texte = UniChaine(sens);
        return l;
    }
    // Does for any writer passed as a member pointer what Corps does for the definitions:
    // consolidate, count, empty the buffer, then write.
    UniChaine Ecris(void (GenerateurCorps::*ecrivain)())
    {
        g.ConsolideStruct();
        g.CalculeCardinalites();
        g.PreteXML().Vide();
        (g.*ecrivain)();
        return g.PreteXML();
    }
};

TEST_F(CorpsLocutions, GoldenLocutionsGroupedUnderSuperSenses)
{
    g.AjouteDefinition().texte = u"mammifère";
    // Category 1 has a label and any other gives an empty one, which is the case of the last
    // locution, whose noCategorie is not set.
    g.typeCategorieLocution = [](uint32_t c) { return c == 1 ? UniChaine(u"loc. nom.") : UniChaine(); };
    Impl::Locution &simple = Locution(g.locutions, nullptr, u"chien de garde", u"gardien");
    simple.noCategorie = 1;
    Locution(g.locutions, nullptr, u"Au figuré", nullptr, true);
    // Same category as the locution before the super-sense. The category element must nevertheless
    // be written again, since the new super-sense opens a fresh level.
    Locution(g.locutions, nullptr, u"temps de chien", u"mauvais temps").noCategorie = 1;
    Locution(g.locutions, nullptr, u"Familier", nullptr, true);
    Locution(g.locutions, nullptr, u"chienne de vie", u"vie dure");
    UniChaine const corps = Ecris(&GenerateurCorps::GenereXMLCorpsLoc);
    EXPECT_EQ(ErreurXML(corps), "");
    // Gives the exact text expected for one locution, so that the document below shows only how
    // locutions are grouped.
    auto locution = [](std::u16string const &texte, std::u16string const &sens) {
        return u"<locution><titres_locution><groupe_varsyn_loc><liste_varsyn_loc_chaines><varsyn_chaine fragment=\"\">"
               u"<varsyn_texte avec_lien=\"0\" fragment=\"\" idMot=\"\" idMotFlexion=\"\">" +
               texte +
               u"</varsyn_texte></varsyn_chaine></liste_varsyn_loc_chaines></groupe_varsyn_loc></titres_locution>"
               u"<niveau type=\"locution\"><definition id_sens=\"0\"><ligne><atome>" +
               sens + u"</atome>\n</ligne>\n</definition>\n</niveau>\n</locution>\n";
    };
    // The first locution stands in a level of its own, closed before the first super-sense. One
    // further level then holds both super-senses, each with its own inner level.
    std::u16string const attendu =
        u"<contenu><niveau type=\"locution\"><categ_locution type=\"loc. nom.\"/>" +
        locution(u"chien de garde", u"gardien") +
        u"</niveau>\n<niveau type=\"locution\"><supersens estOtherExpressions=\"0\"><ligne><titre_sens>Au figuré"
        u"</titre_sens></ligne>\n<niveau type=\"locution\"><categ_locution type=\"loc. nom.\"/>" +
        locution(u"temps de chien", u"mauvais temps") +
        u"</niveau>\n</supersens>\n<supersens estOtherExpressions=\"0\"><ligne><titre_sens>Familier</titre_sens>"
        u"</ligne>\n<niveau type=\"locution\">" + // the super-sense reset the category: an empty one is not written

        locution(u"chienne de vie", u"vie dure") + u"</niveau>\n</supersens>\n</niveau>\n</contenu>";
    EXPECT_EQ(Texte(corps), attendu);
    // Three locutions are written and the counter ends at 2, so it must not be read as the total
    // of the document.
    EXPECT_EQ(g.compteurLocutions, 2);
}

// Puts a super-sense with only a hidden locution, one with a visible locution and one with nothing
// after it in a row. Closing a level that was never opened, or leaving one open, would show as a
// parse error.
TEST_F(CorpsLocutions, SuperSensesWithoutWrittenLocutionsCloseOnlyWhatTheyOpened)
{
    g.AjouteDefinition().texte = u"mammifère";
    g.MetsCensure(true);
    Locution(g.locutions, nullptr, u"Premier", nullptr, true);
    Impl::Locution &cachee = Locution(g.locutions, nullptr, u"chien galeux", u"paria");
    // The mark is on the group of variants, not on the level: a locution can be hidden through its
    // wording alone.
    cachee.groupesVarSyn.back().marques.emplace_back();
    cachee.groupesVarSyn.back().marques.back().censure = true;
    Locution(g.locutions, nullptr, u"Deuxième", nullptr, true);
    Locution(g.locutions, nullptr, u"bon chien", u"fidèle");
    Locution(g.locutions, nullptr, u"Troisième", nullptr, true);
    UniChaine const corps = Ecris(&GenerateurCorps::GenereXMLCorpsLoc);
    EXPECT_EQ(ErreurXML(corps), "");
    EXPECT_NE(corps.Texte().find(u"bon chien"), std::u16string::npos);
    EXPECT_EQ(corps.Texte().find(u"chien galeux"), std::u16string::npos);

    // A list of which nothing is written.
    GenerateurCorps h(contexte, UniChaine(u"chien"), fixture::ArticleFixture());
    h.AjouteDefinition().texte = u"sens";
    // A super-sense is the whole list here. The list writer is called directly, without the
    // enclosing block, and only the balance of its tags is checked.
    h.AjouteLocution().niveau->estSuperSens = true;
    h.ConsolideStruct();
    h.CalculeCardinalites();
    h.GenereXMLLstNiveauLoc(h.locutions);
    EXPECT_EQ(ErreurXML(h.PreteXML()), "");
}

TEST_F(CorpsLocutions, EachSectionKindAndTheProverbsFlag)
{
    g.AjouteDefinition().texte = u"mammifère";
    struct Cas {
        uint64_t type;
        char16_t const *code, *pluriel, *plurielAvec, *libelle;
    };
    Cas const cas[] = {
        {1, u"loc", u"Locutions", u"Locutions avec {1}", u"avoir du chien"},
        {2, u"phr_verb", u"Phrasal verbs", u"Phrasal verbs with {1}", u"dog around"},
        {3, u"prov", u"Proverbes", u"Proverbes avec {1}", u"Chien qui aboie ne mord pas"},
        {4, u"autre", u"Autres", u"Autres avec {1}", u"chien-assis"},
    };
    for (Cas const &c : cas) {
        // PreteSection gives the section of that type, and the labels set on it are the ones
        // searched for in the text.
        Impl::Section &section = g.PreteSection(c.type);
        section.codeSection = UniChaine(c.code);
        section.libellePluriel = UniChaine(c.pluriel);
        section.libellePlurielAvec = UniChaine(c.plurielAvec);
        Locution(section.elements, &section, c.libelle, u"un sens");
    }
    g.ConsolideStruct();
    g.CalculeCardinalites();
    // The structure is prepared once and written twice; only the buffer is emptied between the two
    // passes, so writing must leave the tree usable.
    for (bool avecProverbes : {true, false}) {
        SCOPED_TRACE(avecProverbes);
        g.PreteXML().Vide();
        g.GenereXMLSections(avecProverbes);
        UniChaine const xml = g.PreteXML();
        EXPECT_EQ(ErreurXML(xml), "");
        for (Cas const &c : cas) {
            // Type 3, the proverbs, depends on the flag; the other three must be written in both
            // passes.
            bool const ecrite = avecProverbes || c.type != 3;
            EXPECT_EQ(xml.Texte().find(c.libelle) != std::u16string::npos, ecrite) << c.type;
            // The label is found with its “{1}” as it stands: the placeholder is left in the XML
            // and is not replaced by the headword.
            EXPECT_EQ(xml.Texte().find(c.plurielAvec) != std::u16string::npos, ecrite) << c.type;
        }
        // Only the idioms carry the switch of their definitions.
        size_t nb = 0;
        for (size_t p = xml.Texte().find(u"<cacher_def_loc"); p != std::u16string::npos;
             p = xml.Texte().find(u"<cacher_def_loc", p + 1))
            ++nb;
        EXPECT_EQ(nb, 1u);
    }
    // A section whose locutions are all hidden is not written.
    GenerateurCorps h(contexte, UniChaine(u"chien"), fixture::ArticleFixture());
    h.AjouteDefinition().texte = u"sens";
    Impl::Section &vide = h.PreteSection(1);
    // Hidden by a value set on the level itself, with no mark and without turning censorship on
    // for h.
    vide.AjouteLocution().niveau->infoCensure = Impl::kCache;
    h.ConsolideStruct();
    h.CalculeCardinalites();
    h.GenereXMLSections(true);
    EXPECT_TRUE(h.PreteXML().EstVide());
}

TEST_F(CorpsLocutions, GoldenConstructionsToAvoid)
{
    g.AjouteDefinition().texte = u"mammifère";
    // The preference is read when the block is written: the end of the test turns it off on the
    // same generator and expects nothing.
    contexte.prefs.MetsAfficheLocutionFautive(true);
    Impl::LocutionFautivePourMarque groupe;
    groupe.sontLocutions = true;
    groupe.types.push_back(UniChaine(u"Anglicisme"));
    Impl::LocutionFautive f;
    f.libelles.push_back(UniChaine(u"chien chaud"));
    f.definition = u"Dites plutôt hot-dog.";
    // The words “(selon le contexte)” expected below are in none of the strings given; the writer
    // adds them for this entry, whose drapeau is set.
    f.drapeau = true;
    groupe.locutionsFautives.push_back(f);
    g.locutionsFautives.push_back(groupe);
    Impl::LocutionFautivePourMarque autre; // not about locutions: not written
    autre.locutionsFautives.push_back(f);
    g.locutionsFautives.push_back(autre);
    UniChaine const xml = Ecris(&GenerateurCorps::GenereXMLCorpsLocAProscrire);
    EXPECT_EQ(ErreurXML(xml), "");
    std::u16string const t = Texte(xml);
    // The searched text runs without a break from the opening of the content to its end, so a
    // second group written from autre would make it fail.
    EXPECT_NE(t.find(u"<contenu><niveau_locution_fautives><locution_fautive><chaine_fautive>chien chaud"
                     u"</chaine_fautive>\n (selon le contexte)<definition_locution_fautive>"
                     u"<type_locution_fautive>Anglicisme</type_locution_fautive>\nDites plutôt hot-dog."
                     u"</definition_locution_fautive>\n</locution_fautive>\n</niveau_locution_fautives>\n"
                     u"</contenu>"),
              std::u16string::npos)
        << QString::fromStdU16String(t).toStdString();
    // rfind from position 0 can only match at the start, so this asks that the block begin with
    // that element.
    EXPECT_EQ(t.rfind(u"<ouvrage>", 0), 0u);

    contexte.prefs.MetsAfficheLocutionFautive(false);
    g.PreteXML().Vide();
    g.GenereXMLCorpsLocAProscrire();
    EXPECT_TRUE(g.PreteXML().EstVide());
}

TEST_F(CorpsLocutions, TheAugmentedLocutionMarkerNamesAGeneratorWithMoreToShow)
{
    // One locution (in the headword's list, or in a section of a kind) whose
    // wording has its own article at position 0; what that article has, the
    // page, the wording's link and the position it names decide the marker.
    struct Cas {
        char const *nom;
        // Each row changes little from the first, “colonne”, which gets the marker. The column is
        // enough on any page of the article; the encyclopedia link counts too, but not in a
        // discovery. Position is an index in the locution's list of generators, which has one
        // entry: 0 is valid, 1 and -1 are outside.
        uint64_t section; // 0: the headword's own list
        bool colonne, encyclopedie, avecLien, decouverte, sansGenerateur;
        int32_t position;
        XMLGenerateurGenerique::eTypeContenu type;
        char16_t const *attendu; // null: no marker
    } const kCas[] = {
        {"colonne", 0, true, false, false, false, false, 0, XMLGenerateurGenerique::tcDefinitionsDico,
         u"<est_locution_augmentee idx=\"1\" pos=\"0\" typ_section=\"0\" />"},
        {"encyclopedie", 0, false, true, false, false, false, 0, XMLGenerateurGenerique::tcDefinitionsDico,
         u"<est_locution_augmentee idx=\"1\" pos=\"0\" typ_section=\"0\" />"},
        {"encyclopedieEnDecouverte", 0, false, true, false, true, false, 0, XMLGenerateurGenerique::tcDefinitionsDico,
         nullptr},
        {"colonneEnDecouverte", 0, true, false, false, true, false, 0, XMLGenerateurGenerique::tcDefinitionsDico,
         u"<est_locution_augmentee idx=\"1\" pos=\"0\" typ_section=\"0\" />"},
        {"rienAAjouter", 0, false, false, false, false, false, 0, XMLGenerateurGenerique::tcDefinitionsDico, nullptr},
        {"libelleLie", 0, true, false, true, false, false, 0, XMLGenerateurGenerique::tcDefinitionsDico, nullptr},
        {"positionHorsListe", 0, true, false, false, false, false, 1, XMLGenerateurGenerique::tcDefinitionsDico,
         nullptr},
        {"positionNegative", 0, true, false, false, false, false, -1, XMLGenerateurGenerique::tcDefinitionsDico,
         nullptr},
        {"generateurNul", 0, true, false, false, false, true, 0, XMLGenerateurGenerique::tcDefinitionsDico, nullptr},
        {"devinerMot", 0, true, false, false, false, false, 0, XMLGenerateurGenerique::tcDefinitionsDevinerMot,
         nullptr},
        {"extension", 0, true, false, false, false, false, 0, XMLGenerateurGenerique::tcDefinitionsExtension,
         u"<est_locution_augmentee idx=\"1\" pos=\"0\" typ_section=\"0\" />"},
        {"sectionIdiotismes", 1, true, false, false, false, false, 0, XMLGenerateurGenerique::tcDefinitionsDico,
         u"<est_locution_augmentee idx=\"1\" pos=\"0\" typ_section=\"1\" />"},
        {"sectionProverbes", 3, true, false, false, false, false, 0, XMLGenerateurGenerique::tcDefinitionsDico,
         nullptr},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // A new generator for each row: the content type, the variant and the tree set below would
        // otherwise carry over to the next one.
        GenerateurCorps h(contexte, UniChaine(u"chien"), fixture::ArticleFixture());
        h.PreteMotHomographe() = outils_definitions::Vedette(eLangue::Francais, u"chien");
        h.AjouteDefinition().texte = u"mammifère";
        h.typeContenuCourant = c.type;
        if (c.decouverte)
            h.MetsVarianteContenu(XMLGenerateurOuvrage::VarianteDiaporama());
        Impl::Section *section = c.section ? &h.PreteSection(c.section) : nullptr;
        // The locution is the second of its list, so that its index is seen.
        for (int i = 0; i < 2; ++i) {
            Impl::Locution &l = section ? section->AjouteLocution() : h.AjouteLocution();
            l.niveau->titre = UniChaine(i == 0 ? u"chien de garde" : u"avoir du chien");
            l.niveau->AjouteSousNiveau().texte = u"un sens";
            l.groupesVarSyn.emplace_back();
            // Both locutions name the row's position, but the first leaves with an empty list of
            // generators. Position 0 is then out of range for it, and it must get no marker.
            l.groupesVarSyn.back().variantes.push_back({l.niveau->titre, 0, c.position, c.avecLien, {}, {}, {}});
            if (i == 0)
                continue;
            if (c.sansGenerateur) {
                // The null entry keeps the list at one element, so position 0 is in range and the
                // case tested is the missing generator, not the bad index.
                l.generateurs.push_back(nullptr);
                continue;
            }
            auto propre =
                std::make_unique<GenerateurCorps>(contexte, UniChaine(u"avoir du chien"), fixture::ArticleFixture());
            // The two flags are set before the move, since the locution owns the generator from
            // then on.
            propre->aColonnePrecisions = c.colonne;
            propre->afficheLienEncyclopedie = c.encyclopedie;
            l.generateurs.push_back(std::move(propre));
        }
        h.ConsolideStruct();
        h.CalculeCardinalites();
        h.PreteXML().Vide();
        if (section)
            h.GenereXMLSections(true);
        else
            h.GenereXMLCorpsLoc();
        UniChaine const xml = h.PreteXML();
        EXPECT_EQ(ErreurXML(xml), "");
        std::u16string const t = Texte(xml);
        if (c.attendu) {
            // Right after the wording it belongs to, once.
            std::u16string const apres = std::u16string(u"avoir du chien</varsyn_texte>") + c.attendu;
            EXPECT_NE(t.find(apres), std::u16string::npos) << QString::fromStdU16String(t).toStdString();
            // First and last occurrence are the same only if the marker is written once. With the
            // check above, this also rules out one on the first locution.
            EXPECT_EQ(t.find(u"<est_locution_augmentee"), t.rfind(u"<est_locution_augmentee"));
        } else {
            EXPECT_EQ(t.find(u"est_locution_augmentee"), std::u16string::npos)
                << QString::fromStdU16String(t).toStdString();
        }
    }
}

} // namespace
