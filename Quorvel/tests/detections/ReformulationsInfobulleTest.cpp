// The rephrasing service's answers as proposals with their four renderings in
// the bubble's XML: the escaping table, the line breaks, the templates, the
// renderings of insertions, deletions and replacements, the statistics
// element, and damaged answers. The answers are the engine's own differences
// (DiffReformulation over alternatives written here, on the staged modules);
// the hand-made ones give exact renderings and damaged input. Every rendering
// is read back with libxml2.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "Quorvel/rephrasing/ReformulationsInfobulle.h"
#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/tests/detections/XMLReformulationEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/lexicon/MapChaines.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/corrector/DiffReformulation.h"

using essais_reformulation::LisXML;
using essais_reformulation::NormaliseTexte;
using essais_reformulation::TexteXML;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Converts UTF-16 to UTF-8 so that a failed comparison prints readable text. Both conversions go
// by length and don't stop at a NUL, so the cases that hold an embedded NUL are compared to their
// last character.
std::string U8(std::u16string const &s) { return QString::fromStdU16String(s).toStdString(); }
std::string U8(UniChaine const &s) { return U8(s.Texte()); }

// The expected frame is spelled out here by hand. Joined round a %s, kTeteBloc and kFin give the
// block template that TemplatesAreTheBubbleHeads expects, so a change to the bubble's head has to
// be made in both places.
std::u16string const kTeteBloc = u"<infobulle reformulation-bloc=\"vrai\" plateforme=\"windows\"><ligne>";
std::u16string const kFin = u"</ligne></infobulle>";

// The argument goes in as it stands: callers must pass text that is already escaped, as the markup
// case of CasDesVues does.
std::u16string Ajout(std::u16string const &s)
{
    return u"<texte_reformulation ajout=\"vrai\">" + s + u"</texte_reformulation>";
}
std::u16string Suppression(std::u16string const &s)
{
    return u"<texte_reformulation suppression=\"vrai\">" + s + u"</texte_reformulation>";
}

// Builds one answer without checking it, so the same helper serves good alternatives and damaged
// ones. An empty list of differences stands for an alternative that changes nothing, and
// statistics left out stay an empty string.
DiffReformulation::ReformulationEtDiff Alternative(std::u16string const &texte,
                                                   std::vector<DiffReformulation::DifferenceRelative> differences,
                                                   std::u16string const &statistiques = {})
{
    DiffReformulation::ReformulationEtDiff r;
    r.reformulation = nbk::ChaineN(texte);
    r.differences = std::move(differences);
    r.statistiques = nbk::ChaineN(statistiques);
    return r;
}

// The first pair is the range in the original, the second the range in the alternative, both
// half-open and counted in UTF-16 units from the block's start. D(3, 3, 3, 8) takes nothing from
// the original and adds units 3 to 7 of the alternative: the five units of "gros " in "Le gros
// chat dort.".
DiffReformulation::DifferenceRelative D(int32_t o0, int32_t o1, int32_t r0, int32_t r1)
{
    return {{o0, o1}, {r0, r1}};
}

// The interval's length always follows the text: 13 units starting at 40 give {40, 53}. Tests that
// pass a start other than 0 can therefore tell document positions from positions within the
// request.
std::shared_ptr<ElementReformulation> Requete(std::u16string const &texte, int32_t debut = 0,
                                              eTypeReformulation type = eTypeReformulationReecriture)
{
    return std::make_shared<ElementReformulation>(IntervallePos{debut, debut + static_cast<int32_t>(texte.size())},
                                                  UniChaine(texte), nullptr, type, 1);
}

// The engine's blocks of the alternatives against the source.
std::vector<DiffReformulation::ReformulationsParBloc> Blocs(std::u16string const &source,
                                                            std::vector<std::u16string> const &alternatives,
                                                            eTypeReformulation type = eTypeReformulationReecriture)
{
    std::vector<nbk::ChaineN> choisis;
    for (auto const &a : alternatives)
        choisis.emplace_back(a);
    // The context is dereferenced here, so the engine must be loaded before a test calls this
    // helper. The blocks that come back carry intervals relative to the source, not to a document.
    return DiffReformulation::RegroupeParBloc(*MoteurCorrecteur::Contexte(), nbk::ChaineN(source), type, choisis);
}

// Every rendering parses; views 0 and 1 read as the original and the
// alternative; views 2 and 3 read as the alternative without their removed
// segments and as the original without their added ones. The records name
// the original's and the alternative's segments.
void VerifieGroupe(GroupeDeDifferences const &g, std::u16string const &original, std::u16string const &reformule,
                   int32_t debutBloc)
{
    // A view is a pair: the plain text first, the XML second. The plain text alternates between
    // the two versions, original for the even views and alternative for the odd ones, even though
    // views 2 and 3 show both versions in their XML.
    EXPECT_EQ(g.DonneVue(0).first.Texte(), original);
    EXPECT_EQ(g.DonneVue(2).first.Texte(), original);
    EXPECT_EQ(g.DonneVue(1).first.Texte(), reformule);
    EXPECT_EQ(g.DonneVue(3).first.Texte(), reformule);
    // The statistics element is a fragment, so it is set inside the bubble's frame to be parsed,
    // which also undoes its escaping. If it doesn't parse, the "?" takes its place and makes the
    // comparisons below fail instead of dereferencing a null document.
    std::u16string const statistique = g.texteStatistique.EstVide() ? u"" : [&] {
        auto doc = LisXML(UniChaine(kTeteBloc + g.texteStatistique.Texte() + kFin));
        return doc ? TexteXML(doc.get()) : std::u16string(u"?");
    }();
    // The rendering turns line breaks into br elements and replaces characters that XML forbids,
    // so the raw texts are normalised before being compared with what the parser gives back. The
    // statistics are added afterwards because they close each view, whichever version it shows.
    std::u16string const o = NormaliseTexte(original) + statistique;
    std::u16string const r = NormaliseTexte(reformule) + statistique;
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE("vue " + std::to_string(v));
        auto doc = LisXML(g.DonneVue(v).second);
        // A fatal failure here returns from this function only: the remaining views and the
        // records below are skipped, and the calling test goes on with its next group.
        ASSERT_NE(doc, nullptr) << U8(g.DonneVue(v).second);
        xmlNode *racine = xmlDocGetRootElement(doc.get());
        EXPECT_STREQ(reinterpret_cast<char const *>(racine->name), "infobulle");
        EXPECT_EQ(essais_reformulation::Attribut(racine, "plateforme"), "windows");
        EXPECT_EQ(essais_reformulation::Attribut(racine, "reformulation-bloc"), "vrai");
        // Views 0 and 1 use the addition mark merely to highlight a changed segment of their own
        // version, so their whole text is read. Views 2 and 3 hold both versions at once and need
        // one kind of segment left out: "Le", removed "chat", added "chien", "dort." reads as "Le
        // chien dort." without the removal and as "Le chat dort." without the addition.
        if (v < 2) {
            EXPECT_EQ(U8(TexteXML(doc.get())), U8(v == 0 ? o : r));
        } else {
            EXPECT_EQ(U8(TexteXML(doc.get(), "suppression")), U8(r));
            EXPECT_EQ(U8(TexteXML(doc.get(), "ajout")), U8(o));
        }
    }
    // Each record must point back into the two plain texts. An insertion has an empty current
    // text, and substr still accepts its position up to the end of the original; a position beyond
    // that throws and fails the test.
    for (std::size_t k = 0; k < g.differences.size(); ++k) {
        DifferenceReformulation const &d = g.differences[k];
        EXPECT_EQ(d.index, k);
        EXPECT_EQ(d.texteCourant.Texte(), original.substr(static_cast<std::size_t>(d.positionOriginale),
                                                          static_cast<std::size_t>(d.texteCourant.Longueur())));
        EXPECT_EQ(d.texteAlternatif.Texte(), reformule.substr(static_cast<std::size_t>(d.positionProposee),
                                                              static_cast<std::size_t>(d.texteAlternatif.Longueur())));
        // Two positions are kept for the original side: one relative to the block, one in the
        // document. In a block that starts at 100, a change at 3 must be recorded at 103.
        EXPECT_EQ(d.position, debutBloc + d.positionOriginale);
        EXPECT_FALSE(d.appliquee);
        EXPECT_FALSE(d.ignoree);
        EXPECT_TRUE(d.nonConvertible);
        EXPECT_FALSE(d.remplacable);
    }
}

// ---- Escaping, line breaks, templates ----

struct CasEchappement {
    char const *nom;
    std::u16string texte;
    // Ranges to leave as they are, half-open and in UTF-16 units of the text before escaping. In
    // the case "plage_gardee", {1, 4} covers the opening tag and {5, 9} the closing one, while the
    // ampersands at 0, 4 and 9 are escaped.
    std::vector<PlageExclue> plages;
    std::u16string attendu;
};

std::vector<CasEchappement> const kEchappements = {
    {"moins", u"a<b", {}, u"a&lt;b"},
    {"barre", u"a/b", {}, u"a&#47;b"},
    {"les_six", u"\"&'/<>", {}, u"&quot;&amp;&apos;&#47;&lt;&gt;"},
    {"autres_restent", u"é « x » \t\n\r", {}, u"é « x » \t\n\r"},
    {"plage_gardee", u"&<b>&</b>&", {{1, 4}, {5, 9}}, u"&amp;<b>&amp;</b>&amp;"},
    {"un_car_apres_la_derniere_plage", u"<i>x</i>&", {{0, 3}, {4, 8}}, u"<i>x</i>&amp;"},
    {"plage_vide", u"<", {{0, 0}}, u"&lt;"},
    {"plage_au_dela_du_texte", u"a<b>", {{1, 40}}, u"a<b>"},
    {"plage_qui_chevauche_est_echappee", u"<a><b>", {{0, 3}, {1, 6}}, u"<a>&lt;b&gt;"},
    {"controles", u"a\x01" u"b\x1f" u"c\x7f", {}, u"a\uFFFDb\uFFFDc\x7f"},
    {"non_caracteres", u"\uFFFE\uFFFF", {}, u"\uFFFD\uFFFD"},
    {"nul", std::u16string(u"a\0b", 3), {}, u"a\uFFFDb"},
    {"paire_gardee", u"\U0001F600", {}, u"\U0001F600"},
    {"indicateur_d_ordre_garde", u"\uFEFFa", {}, u"\uFEFFa"},
    {"substituts_seuls", std::u16string(u"a") + char16_t(0xD800) + u"b" + char16_t(0xDC00), {},
     u"a\uFFFDb\uFFFD"},
    {"substituts_inverses", std::u16string() + char16_t(0xDC00) + char16_t(0xD800), {}, u"\uFFFD\uFFFD"},
};

TEST(EchappementXMLReformulation, TableOfEscapes)
{
    for (CasEchappement const &c : kEchappements) {
        SCOPED_TRACE(c.nom);
        // Built from a view, which carries its length, so the text of the case "nul" isn't cut at
        // its second character.
        UniChaine texte{std::u16string_view(c.texte)};
        EchappeXML(texte, c.plages);
        EXPECT_EQ(U8(texte), U8(c.attendu));
    }
}

// The mapped form gives the same text, its ranges in original positions.
TEST(EchappementXMLReformulation, MappedStringEscapesAlike)
{
    for (CasEchappement const &c : kEchappements) {
        // The mapped form is checked here with ranges that are in order, disjoint and within the
        // text; these two cases apply to the plain form alone.
        if (std::string(c.nom) == "plage_au_dela_du_texte" || std::string(c.nom) == "plage_qui_chevauche_est_echappee")
            continue;
        SCOPED_TRACE(c.nom);
        UniChaine texte{std::u16string_view(c.texte)};
        // The mapped string works on texte itself, which is why the result is read from texte
        // afterwards. The original goes in as a separate copy because positions shift during the
        // work: in "plage_gardee" the first ampersand grows from one unit to five, so the range
        // {1, 4} of the original lies at 5 to 8 in the edited text.
        nbk::ChaineMappee<UniChaine> mappee(texte);
        EchappeXMLChaineMappee(mappee, UniChaine(std::u16string_view(c.texte)), c.plages);
        EXPECT_EQ(U8(texte), U8(c.attendu));
    }
}

TEST(EchappementXMLReformulation, LineBreaksBecomeBr)
{
    // A CR followed directly by an LF counts as one break; other CRs and LFs count one each. So LF
    // then CR gives two, and CR, CR, LF gives two as well: the first CR alone, then the pair. In
    // "nul_garde" the four units become eight, since the LF is replaced by five units and the NUL
    // stays.
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::u16string attendu;
    } const cas[] = {
        {"crlf_un_seul", u"a\r\nb", u"a<br/>b"},
        {"lf", u"a\nb", u"a<br/>b"},
        {"cr", u"a\rb", u"a<br/>b"},
        {"lf_puis_cr", u"a\n\rb", u"a<br/><br/>b"},
        {"cr_puis_crlf", u"\r\r\n", u"<br/><br/>"},
        {"aucun", u"ab", u"ab"},
        {"nul_garde", std::u16string(u"a\0\nb", 4), std::u16string(u"a\0<br/>b", 8)},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        UniChaine texte{std::u16string_view(c.texte)};
        // This step leaves every other character alone, NUL included. It has to come after
        // escaping, which keeps CR and LF unchanged: run the other way round, escaping would turn
        // the br elements into visible text.
        RemplaceRetoursParBr(texte);
        EXPECT_EQ(U8(texte), U8(c.attendu));
    }
}

TEST(EchappementXMLReformulation, TemplatesAreTheBubbleHeads)
{
    EXPECT_EQ(U8(ComposeInfobulleReformulation(UniChaine(kTeteInfobulleBloc))),
              "<infobulle reformulation-bloc=\"vrai\" plateforme=\"windows\"><ligne>%s</ligne></infobulle>");
    EXPECT_EQ(U8(DonneModeleInfobulleDetection()),
              "<infobulle reformulation-detection=\"vrai\" plateforme=\"windows\"><ligne>%s</ligne></infobulle>");
    EXPECT_EQ(U8(DonneModeleAjout()), "<texte_reformulation ajout=\"vrai\">%s</texte_reformulation>");
    EXPECT_EQ(U8(DonneModeleSuppression()), "<texte_reformulation suppression=\"vrai\">%s</texte_reformulation>");
    EXPECT_EQ(U8(DonneModeleGrisay()), "<texte_reformulation grisay=\"vrai\">%s</texte_reformulation>");
    // The content is put in once, never read again for a format.
    EXPECT_EQ(U8(FormateModele(DonneModeleAjout(), UniChaine(u"%s"))),
              "<texte_reformulation ajout=\"vrai\">%s</texte_reformulation>");
}

// ---- The four renderings ----

struct CasVues {
    char const *nom;
    std::u16string original;
    DiffReformulation::ReformulationEtDiff alternative;
    // Indexed by view number, and holding just the content that goes between kTeteBloc and kFin.
    std::u16string vues[4];
};

// "Le chat dort." against hand-made alternatives.
std::vector<CasVues> CasDesVues()
{
    // In views 0 and 1 a changed segment carries the addition mark whichever side it comes from,
    // so the deleted "gros " is marked as an addition in view 0. A side with an empty range gets
    // no element at all, as view 0 of the insertion shows. In views 2 and 3 the removed segment
    // comes before the added one. The ranges count raw characters, before escaping and line
    // breaks: "Non" starts at 6 because CR and LF take units 4 and 5.
    return {
        {"insertion",
         u"Le chat dort.",
         Alternative(u"Le gros chat dort.", {D(3, 3, 3, 8)}),
         {u"Le chat dort.", u"Le " + Ajout(u"gros ") + u"chat dort.", u"Le " + Ajout(u"gros ") + u"chat dort.",
          u"Le " + Ajout(u"gros ") + u"chat dort."}},
        {"suppression",
         u"Le gros chat dort.",
         Alternative(u"Le chat dort.", {D(3, 8, 3, 3)}),
         {u"Le " + Ajout(u"gros ") + u"chat dort.", u"Le chat dort.", u"Le " + Suppression(u"gros ") + u"chat dort.",
          u"Le " + Suppression(u"gros ") + u"chat dort."}},
        {"remplacement",
         u"Le chat dort.",
         Alternative(u"Le chien dort.", {D(3, 7, 3, 8)}),
         {u"Le " + Ajout(u"chat") + u" dort.", u"Le " + Ajout(u"chien") + u" dort.",
          u"Le " + Suppression(u"chat") + Ajout(u"chien") + u" dort.",
          u"Le " + Suppression(u"chat") + Ajout(u"chien") + u" dort."}},
        {"deux_changements",
         u"Un chat dort.",
         Alternative(u"Le chat sommeille.", {D(0, 2, 0, 2), D(8, 12, 8, 17)}),
         {Ajout(u"Un") + u" chat " + Ajout(u"dort") + u".", Ajout(u"Le") + u" chat " + Ajout(u"sommeille") + u".",
          Suppression(u"Un") + Ajout(u"Le") + u" chat " + Suppression(u"dort") + Ajout(u"sommeille") + u".",
          Suppression(u"Un") + Ajout(u"Le") + u" chat " + Suppression(u"dort") + Ajout(u"sommeille") + u"."}},
        {"balisage_et_entites_du_texte",
         u"a <b> & \"c\"",
         Alternative(u"a </b> & 'c'", {D(2, 5, 2, 6), D(8, 11, 9, 12)}),
         {u"a " + Ajout(u"&lt;b&gt;") + u" &amp; " + Ajout(u"&quot;c&quot;"),
          u"a " + Ajout(u"&lt;&#47;b&gt;") + u" &amp; " + Ajout(u"&apos;c&apos;"),
          u"a " + Suppression(u"&lt;b&gt;") + Ajout(u"&lt;&#47;b&gt;") + u" &amp; " + Suppression(u"&quot;c&quot;") +
              Ajout(u"&apos;c&apos;"),
          u"a " + Suppression(u"&lt;b&gt;") + Ajout(u"&lt;&#47;b&gt;") + u" &amp; " + Suppression(u"&quot;c&quot;") +
              Ajout(u"&apos;c&apos;")}},
        {"esperluette_seule_apres_le_balisage",
         u"x&",
         Alternative(u"y&", {D(0, 1, 0, 1)}),
         {Ajout(u"x") + u"&amp;", Ajout(u"y") + u"&amp;", Suppression(u"x") + Ajout(u"y") + u"&amp;",
          Suppression(u"x") + Ajout(u"y") + u"&amp;"}},
        {"crlf_un_seul_br",
         u"Oui.\r\nNon.",
         Alternative(u"Oui.\r\nSi.", {D(6, 9, 6, 8)}),
         {u"Oui.<br/>" + Ajout(u"Non") + u".", u"Oui.<br/>" + Ajout(u"Si") + u".",
          u"Oui.<br/>" + Suppression(u"Non") + Ajout(u"Si") + u".",
          u"Oui.<br/>" + Suppression(u"Non") + Ajout(u"Si") + u"."}},
    };
}

TEST(VuesReformulation, InsertionsDeletionsAndReplacements)
{
    for (CasVues const &c : CasDesVues()) {
        SCOPED_TRACE(c.nom);
        // The block starts at 100, not 0, so a record that kept its position within the block
        // would fail in VerifieGroupe, which is given the same 100.
        auto g = CreeGroupeDeDifferences(UniChaine(c.original), c.alternative, 100, false);
        ASSERT_NE(g, nullptr);
        for (int v = 0; v < 4; ++v) {
            SCOPED_TRACE(v);
            // Compares the rendering character for character. VerifieGroupe then reads the same
            // XML through the parser, which would accept other spellings of the same content.
            EXPECT_EQ(U8(g->DonneVue(v).second), U8(kTeteBloc + c.vues[v] + kFin));
        }
        VerifieGroupe(*g, c.original, std::u16string(c.alternative.reformulation.Prete()), 100);
        EXPECT_TRUE(g->texteStatistique.EstVide());
        EXPECT_EQ(g->estAppliquee, 0);
        EXPECT_FALSE(g->texteDocument.has_value());
    }
}

// A shortening request ends each rendering with the statistics element,
// after the last change, its text escaped.
TEST(VuesReformulation, StatisticsElementEndsEveryView)
{
    auto requete = Requete(u"Le très gros chat dort.", 0, eTypeReformulationRaccourcissement);
    DiffReformulation::ReformulationsParBloc bloc;
    // The interval spans the 23 units of the request's text. The difference D(3, 13, 3, 3) below
    // removes the ten units of "très gros ", and the statistics contain angle brackets so that
    // their escaping shows.
    bloc.intervalle = {0, 23};
    bloc.reformulations.emplace_back(Alternative(u"Le chat dort.", {D(3, 13, 3, 3)}, u" [−2 mots, <10>]"));
    // The block is copied into the list because creating the proposals empties the list it is
    // given; the second half of the test needs the same block again.
    std::vector<DiffReformulation::ReformulationsParBloc> blocs{bloc};
    auto const r = CreeReformulationsParBloc(requete, blocs, nullptr);
    ASSERT_EQ(r.size(), 1u);
    GroupeDeDifferences const &g = *r[0]->propositions.at(0);
    std::u16string const element =
        u"<texte_reformulation statistique=\"vrai\"> [−2 mots, &lt;10&gt;]</texte_reformulation>";
    EXPECT_EQ(U8(g.texteStatistique), U8(element));
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        std::u16string const &xml = g.DonneVue(v).second.Texte();
        // The sizes are unsigned, so a rendering shorter than its expected ending would make the
        // subtraction below wrap round. The element must stand directly before the closing tags:
        // its start is the total length less kFin and less its own length.
        ASSERT_GE(xml.size(), element.size() + kFin.size());
        EXPECT_EQ(U8(xml.substr(xml.size() - kFin.size() - element.size(), element.size())), U8(element));
    }
    VerifieGroupe(g, u"Le très gros chat dort.", u"Le chat dort.", 0);

    // Another kind has none.
    auto autre = Requete(u"Le très gros chat dort.");
    std::vector<DiffReformulation::ReformulationsParBloc> encore{bloc};
    auto const sans = CreeReformulationsParBloc(autre, encore, nullptr);
    ASSERT_EQ(sans.size(), 1u);
    EXPECT_TRUE(sans[0]->propositions.at(0)->texteStatistique.EstVide());
}

// ---- Proposals from the engine's differences ----

struct CasMoteur {
    char const *nom;
    std::u16string source;
    std::vector<std::u16string> alternatives;
    eTypeReformulation type = eTypeReformulationReecriture;
};

// The sources mix languages, line breaks, markup and characters that XML forbids, so the engine
// chooses the differences and the tests check just the properties that hold for any of them. The
// NUL is made with the count constructor, since a literal converted to a string would end at it.
std::vector<CasMoteur> const kCasMoteur = {
    {"francais_une_phrase", u"Le chat dort sur le tapis.", {u"Le chat sommeille sur le tapis."}},
    {"francais_deux_phrases",
     u"Le chat dort sur le tapis. Il dit oui à sa voisine.",
     {u"Le chat sommeille sur le tapis. Il répond oui à sa voisine.",
      u"Le chat dort sur le tapis de la cuisine. Il dit oui à sa voisine."}},
    {"anglais", u"The cat sleeps on the mat. It says yes.", {u"The cat naps on the mat. It agrees."}},
    {"crlf", u"Bonjour.\r\nLe chat dort.", {u"Bonjour.\r\nLe chat sommeille."}},
    {"balisage", u"Le <b>chat</b> & le \"chien\" dorment.", {u"Le <i>chat</i> & l'autre \"chien\" dorment."}},
    {"script", u"Voici <script>alert(1)</script> ici.", {u"Voilà <script>alert(2)</script> ici."}},
    // Found by the fuzz harness: a NUL and a foreign word in place of the
    // start, against a longer original.
    {"nul_en_tete",
     u"Le très gros chat dort.",
     {std::u16string(1, u'\0') + u"\u4C65 chat dort."},
     eTypeReformulationRaccourcissement},
    {"substitut_seul",
     std::u16string(u"Le chat ") + char16_t(0xD800) + u" dort.",
     {std::u16string(u"Le chien ") + char16_t(0xD800) + u" dort."}},
};

TEST(ReformulationsMoteur, RealDifferencesGiveParsableViews)
{
    for (CasMoteur const &c : kCasMoteur) {
        SCOPED_TRACE(c.nom);
        auto blocs = Blocs(c.source, c.alternatives, c.type);
        ASSERT_FALSE(blocs.empty());
        // CreeReformulationsParBloc empties its list, as checked below, so the expected values are
        // taken from this copy.
        std::vector<DiffReformulation::ReformulationsParBloc> const copie = blocs;
        // Any start other than 0 will do: it makes a mix-up between document positions and
        // positions within the request visible.
        int32_t const debutRequete = 40;
        auto requete = Requete(c.source, debutRequete, c.type);
        auto const propositions = CreeReformulationsParBloc(requete, blocs, nullptr);
        EXPECT_TRUE(blocs.empty());
        ASSERT_FALSE(propositions.empty());
        // Walks the proposals in step with the blocks. A block where no alternative has a
        // difference yields no proposal, so p advances only for usable ones; the comparison after
        // the loop then catches surplus proposals.
        std::size_t p = 0;
        for (auto const &bloc : copie) {
            bool const utilisable = std::any_of(bloc.reformulations.begin(), bloc.reformulations.end(),
                                                [](auto const &a) { return a && !a->differences.empty(); });
            if (!utilisable)
                continue;
            ASSERT_LT(p, propositions.size());
            Reformulation const &r = *propositions[p++];
            std::u16string const original =
                c.source.substr(static_cast<std::size_t>(bloc.intervalle.debut),
                                static_cast<std::size_t>(bloc.intervalle.Longueur()));
            EXPECT_EQ(U8(r.texte), U8(original));
            // A block's interval is relative to the request, and the proposal's is in the
            // document. A block at {0, 26} must come out as {40, 66}.
            EXPECT_EQ(r.DonneIntervalle(),
                      (IntervallePos{debutRequete + bloc.intervalle.debut, debutRequete + bloc.intervalle.fin}));
            EXPECT_EQ(r.type, c.type);
            EXPECT_EQ(r.origine, 1);
            EXPECT_TRUE(r.EstValide());
            EXPECT_TRUE(r.EstAffichable());
            EXPECT_EQ(r.DonneAffichage(), nullptr);
            // The same walk one level down: absent alternatives and those without differences have
            // no group, so g can fall behind the alternative's own index. The bound is checked
            // before each access, and the final count shows that no group was left over.
            std::size_t g = 0;
            for (auto const &a : bloc.reformulations) {
                if (!a || a->differences.empty())
                    continue;
                ASSERT_LT(g, r.propositions.size());
                VerifieGroupe(*r.propositions[g++], original, std::u16string(a->reformulation.Prete()),
                              debutRequete + bloc.intervalle.debut);
            }
            EXPECT_EQ(g, r.propositions.size());
        }
        EXPECT_EQ(p, propositions.size());
    }
}

// No markup of the document is live: the parsed renderings hold only the
// bubble's own elements.
TEST(ReformulationsMoteur, DocumentMarkupStaysText)
{
    auto blocs = Blocs(u"Voici <script>alert(1)</script> <img src=\"https://x.example/y\"> ici.",
                       {u"Voilà <script>alert(2)</script> <img src=\"https://x.example/z\"> ici."});
    // The request must hold exactly the text given to Blocs above, because the block's interval
    // and differences are positions in it. The two literals join into that same string.
    auto const propositions = CreeReformulationsParBloc(Requete(u"Voici <script>alert(1)</script> <img "
                                                                u"src=\"https://x.example/y\"> ici."),
                                                        blocs, nullptr);
    ASSERT_FALSE(propositions.empty());
    for (auto const &g : propositions[0]->propositions)
        for (int v = 0; v < 4; ++v) {
            auto doc = LisXML(g->DonneVue(v).second);
            ASSERT_NE(doc, nullptr);
            std::vector<std::string> noms;
            // A std::function lets the lambda call itself. It loops over siblings and recurses
            // into children, collecting element names; a script or img of the document that came
            // through unescaped would show up in the list by its name.
            std::function<void(xmlNode *)> parcours = [&](xmlNode *n) {
                for (xmlNode *e = n; e != nullptr; e = e->next)
                    if (e->type == XML_ELEMENT_NODE) {
                        noms.emplace_back(reinterpret_cast<char const *>(e->name));
                        parcours(e->children);
                    }
            };
            parcours(xmlDocGetRootElement(doc.get()));
            for (std::string const &nom : noms)
                EXPECT_TRUE(nom == "infobulle" || nom == "ligne" || nom == "texte_reformulation" || nom == "br")
                    << nom;
        }
}

// ---- Answers without a usable alternative, and damaged answers ----

TEST(ReformulationsMauvaisesEntrees, NothingUsableGivesNoProposal)
{
    std::u16string const source = u"Le chat dort.";
    auto requete = Requete(source);
    DiffReformulation::ReformulationsParBloc absente;
    // Covers the 13 units of the source, so the damaged cases that keep this interval are refused
    // for their differences and not for the block.
    absente.intervalle = {0, 13};
    absente.reformulations = {std::nullopt, std::nullopt};
    DiffReformulation::ReformulationsParBloc sansDifference = absente;
    sansDifference.reformulations = {Alternative(u"Le chat dort.", {})};
    struct Cas {
        char const *nom;
        // Not const, because the call empties this list, and the test checks that it does so even
        // when no proposal comes out.
        std::vector<DiffReformulation::ReformulationsParBloc> blocs;
    } cas[] = {
        {"aucun_bloc", {}},
        {"aucune_alternative_presente", {absente}},
        {"alternative_sans_difference", {sansDifference}},
        {"alternative_egale_a_l_original", Blocs(source, {source})},
        {"hors_du_texte", {[&] {
             auto b = absente;
             b.reformulations = {Alternative(u"Le chien dort.", {D(3, 70, 3, 8)})};
             return b;
         }()}},
        {"hors_de_l_alternative", {[&] {
             // The mirror of the case before: the range in the original is good, but 80 lies
             // beyond the 14 units of the alternative. Both sides are checked.
             auto b = absente;
             b.reformulations = {Alternative(u"Le chien dort.", {D(3, 7, 3, 80)})};
             return b;
         }()}},
        {"negative", {[&] {
             auto b = absente;
             b.reformulations = {Alternative(u"Le chien dort.", {D(-3, 7, 3, 8)})};
             return b;
         }()}},
        {"inversee", {[&] {
             auto b = absente;
             b.reformulations = {Alternative(u"Le chien dort.", {D(7, 3, 3, 8)})};
             return b;
         }()}},
        {"chevauchantes", {[&] {
             // The ranges in the original, 3 to 7 and 5 to 9, share units 5 and 6, while those in
             // the alternative, 3 to 8 and 8 to 10, merely touch. An overlap on one side is enough
             // to refuse the alternative.
             auto b = absente;
             b.reformulations = {Alternative(u"Le chien dort.", {D(3, 7, 3, 8), D(5, 9, 8, 10)})};
             return b;
         }()}},
        {"bloc_hors_de_la_requete", {[&] {
             auto b = absente;
             // The difference is good in itself here; the block ends at 50 while the request has
             // 13 units, so the block is refused as a whole.
             b.intervalle = {5, 50};
             b.reformulations = {Alternative(u"Le chien dort.", {D(3, 7, 3, 8)})};
             return b;
         }()}},
    };
    for (Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_TRUE(CreeReformulationsParBloc(requete, c.blocs, nullptr).empty());
        EXPECT_TRUE(c.blocs.empty());
    }
}

// A damaged alternative is left out; the block's good ones stay, in order.
TEST(ReformulationsMauvaisesEntrees, DamagedAlternativeLeavesTheOthers)
{
    DiffReformulation::ReformulationsParBloc bloc;
    bloc.intervalle = {0, 13};
    // A damaged alternative, an absent one, then two good ones. The groups close up over the gaps,
    // so alternatives 2 and 3 become propositions 0 and 1.
    bloc.reformulations = {Alternative(u"Le chien dort.", {D(3, 70, 3, 8)}), std::nullopt,
                           Alternative(u"Le chien dort.", {D(3, 7, 3, 8)}),
                           Alternative(u"Le chat ronfle.", {D(8, 12, 8, 14)})};
    std::vector<DiffReformulation::ReformulationsParBloc> blocs{bloc};
    auto const r = CreeReformulationsParBloc(Requete(u"Le chat dort."), blocs, nullptr);
    ASSERT_EQ(r.size(), 1u);
    ASSERT_EQ(r[0]->propositions.size(), 2u);
    EXPECT_EQ(U8(r[0]->propositions[0]->TextePropose()), "Le chien dort.");
    EXPECT_EQ(U8(r[0]->propositions[1]->TextePropose()), "Le chat ronfle.");
}

// A hundred alternatives of one sentence: one proposal each, in order.
TEST(ReformulationsMauvaisesEntrees, HundredAlternatives)
{
    std::u16string const source = u"Le chat dort sur le tapis.";
    std::vector<std::u16string> alternatives;
    // The number makes each alternative distinct, so the grouping has no duplicates to merge. It
    // also ties each proposal to its place: proposal 7 must read "numéro 7".
    for (int i = 0; i < 100; ++i)
        alternatives.push_back(u"Le chat dort sur le tapis numéro " + QString::number(i).toStdU16String() + u".");
    auto blocs = Blocs(source, alternatives);
    ASSERT_EQ(blocs.size(), 1u);
    auto const r = CreeReformulationsParBloc(Requete(source), blocs, nullptr);
    ASSERT_EQ(r.size(), 1u);
    // The grouping keeps one entry per rephrasing, each distinct.
    ASSERT_EQ(r[0]->propositions.size(), 100u);
    // The size was asserted first, so both lists can be indexed together. The block starts at 0
    // because the request was made with its default start.
    for (std::size_t i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        VerifieGroupe(*r[0]->propositions[i], source, alternatives[i], 0);
    }
}

} // namespace
