// The evolution of the written forms: periods of centuries, the forms kept in
// each, the marked citations with their author, work and address, and
// citations that are damaged or hold markup.

#include <gtest/gtest.h>

#include <string>

#include "libparlance/articles/XMLGenerateurHistoriqueImpl.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace {

using H = XMLGenerateurHistoriqueImpl;

// Turns a text into UTF-8 bytes so that EXPECT_EQ compares it with a plain literal and prints it
// readably when a case fails.
std::string U8(UniChaine const &t)
{
    return fixture::EnUTF8Rendu(t);
}

UniChaine U(char const *t)
{
    return UniChaine(t, UniChaine::kCodageUTF8, -1);
}

// Debut and Longueur give the span of the citation's Texte that the form covers, counted from 0:
// in "Li chaz vint" the form chaz is 3, 4. The defaults 0, 0 make an empty span, which puts no
// mark in the sentence.
FormeCitee Forme(char const *texte, uint32_t id, bool deduite = false, uint32_t debut = 0, uint32_t longueur = 0)
{
    FormeCitee f;
    f.Graphie = U(texte);
    f.NoGraphie = id;
    f.EstDeduite = deduite;
    f.Debut = debut;
    f.Longueur = longueur;
    return f;
}

// An empty texte stands for a record that has forms but no sentence. Liens stays empty here, so a
// test that needs an address adds it to the built record.
CitationHistorique Citation(char const *texte, std::initializer_list<FormeCitee> formes, char const *auteur = "",
                            char const *oeuvre = "")
{
    CitationHistorique c;
    c.Texte = U(texte);
    c.Auteur = U(auteur);
    c.Oeuvre = U(oeuvre);
    for (auto const &f : formes)
        c.Formes.Ajoute(f);
    return c;
}

SiecleHistorique Siecle(int no, std::initializer_list<CitationHistorique> citations)
{
    SiecleHistorique s;
    s.Siecle = no;
    for (auto const &c : citations)
        s.Citations.Ajoute(c);
    return s;
}

InfoMotHistorique Info(std::initializer_list<SiecleHistorique> siecles)
{
    InfoMotHistorique i;
    for (auto const &s : siecles)
        i.Siecles.Ajoute(s);
    return i;
}

// Writes the periods as one short line that keeps the order of the forms and flags deduced ones
// with "*". A period of one century has 0 as its last, so century 12 alone gives
// "12-0:chat,chas,;".
std::string Periodes(InfoMotHistorique const &info)
{
    std::string r;
    for (auto const &p : H::DonnePeriodes(info)) {
        r += std::to_string(p.premier) + "-" + std::to_string(p.dernier) + ":";
        // The comma follows each form, so a period without forms shows as nothing between ":" and
        // ";", as in "20-21:;".
        for (auto const &f : p.formes)
            r += U8(f.Graphie) + (f.EstDeduite ? "*" : "") + ",";
        r += ";";
    }
    return r;
}

// Neighbouring centuries join when their forms have the same text; the numbers need not agree,
// since chat 1 and chat 5 still give "10-11:chat,;". If one form is missing, as chas is in century
// 13, a new period starts.
TEST(EvolutionHistorique, PeriodsOfCenturies)
{
    // Gives each century the same two forms, so that only the run of centuries differs between the
    // cases that use it.
    auto deux = [](int no) { return Siecle(no, {Citation("", {Forme("chat", 1), Forme("chas", 2)})}); };
    struct Cas {
        char const *nom;
        InfoMotHistorique info;
        char const *attendu;
    } const kCas[] = {
        {"aucun", Info({}), ""},
        {"unSiecle", Info({deux(12)}), "12-0:chat,chas,;"},
        {"deuxSieclesMemesFormes", Info({deux(12), deux(13)}), "12-13:chat,chas,;"},
        {"troisSiecles", Info({deux(12), deux(13), deux(14)}), "12-14:chat,chas,;"},
        {"formesDifferentes", Info({deux(12), Siecle(13, {Citation("", {Forme("chat", 1)})})}),
         "12-0:chat,chas,;13-0:chat,;"},
        // a deduced form already in the period is dropped; a form that is not
        // deduced replaces an earlier deduced one and goes to the end
        {"deduiteEnDouble", Info({Siecle(9, {Citation("", {Forme("chat", 1), Forme("cat", 2), Forme("chat", 3, true)})})}),
         "9-0:chat,cat,;"},
        {"nonDeduiteRemplace",
         Info({Siecle(9, {Citation("", {Forme("chat", 1, true), Forme("cat", 2), Forme("chat", 3)})})}),
         "9-0:cat,chat,;"},
        // merged: the later record's plain form clears the period's deduced flag
        {"fusionEfface", Info({Siecle(10, {Citation("", {Forme("chat", 1, true)})}),
                               Siecle(11, {Citation("", {Forme("chat", 5)})})}),
         "10-11:chat,;"},
        {"siecleSansFormes", Info({Siecle(20, {}), Siecle(21, {})}), "20-21:;"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Periodes(c.info), c.attendu);
    }
}

// Records 12 and 13 hold chaz under the numbers 1 and 7 and join as xii to xiii; the first
// record's number 1 is then written everywhere, even in the vedette of century 13. The "inconnu"
// author and work of century 12 write no element, and the sentence without end mark gains "…".
TEST(EvolutionHistorique, DocumentOfTwoPeriods)
{
    InfoMotHistorique info = Info({
        Siecle(12, {Citation("Li chaz vint", {Forme("chaz", 1, false, 3, 4)}, "auteur inconnu", "œuvre inconnue")}),
        Siecle(13, {Citation("Le chaz et le rat !", {Forme("chaz", 7, false, 3, 4)}, "Rutebeuf", "Dit")}),
        Siecle(16, {Citation("", {Forme("chat", 1)})}),
    });
    // The link goes to the century 13 citation. Its space and é must come out percent-encoded and
    // its & as an entity, while ?, = and # keep their role in the address.
    info.Siecles[1].Citations[0].Liens.Ajoute(U("https://exemple.org/a b?x=é&y=1#p"));
    std::string const x = U8(H::DonneEvolutionXML(info));
    char const *const attendu =
        "<evolution><periode debut=\"xii\" fin=\"xiii\" sep=\"-\"><forme id=\"1\">chaz</forme>\n</periode>\n"
        "<periode debut=\"xvi\" fin=\"\" sep=\"...\"><forme id=\"1\">chat</forme>\n</periode>\n</evolution>\n"
        "<citations><formes><forme id=\"1\">chaz</forme>\n<siecles>"
        "<siecle no=\"xii\"><citation><phrase>Li <vedette id=\"1\">chaz</vedette> vint…</phrase>\n</citation>\n"
        "</siecle>\n"
        "<siecle no=\"xiii\"><citation><phrase>Le <vedette id=\"1\">chaz</vedette> et le rat !</phrase>\n"
        "<auteur>Rutebeuf</auteur>\n<oeuvre>Dit</oeuvre>\n"
        "<url lien=\"https://exemple.org/a%20b?x=%C3%A9&amp;y=1#p\"/>\n</citation>\n</siecle>\n"
        "</siecles>\n</formes>\n"
        "<formes><forme id=\"1\">chat</forme>\n<siecles></siecles>\n</formes>\n</citations>\n";
    EXPECT_EQ(x, attendu);
    // The result has two top elements, evolution and citations, so it needs a root around it to
    // parse as one document.
    EXPECT_TRUE(fixture::AttendsBienForme(U(("<r>" + x + "</r>").c_str())));
}

// A final ":", ";" or "..." becomes "…", while "!" and "." stay; a text of one word keeps its
// ending, as "chat:" shows. Spans count in the raw text, before escaping: in "le <b>chat</b>."
// chat is at 6, not after the longer "&lt;b&gt;". In "abcdef." the first span ends at 4, so the
// one starting at 2 is dropped, and 1, 9 in "abc" is cut to "bc".
TEST(EvolutionHistorique, MarkedSentences)
{
    struct Cas {
        char const *nom;
        CitationHistorique citation;
        char const *attendu;
    } const kCas[] = {
        {"deuxPoints", Citation("un chat :", {}), "un chat …"},
        {"pointVirgule", Citation("un chat;", {}), "un chat…"},
        {"troisPoints", Citation("un chat...", {}), "un chat…"},
        {"exclamation", Citation("un chat!", {}), "un chat!"},
        {"unMot", Citation("chat:", {}), "chat:"},
        {"esperluette", Citation("chat & rat.", {}), "chat &amp; rat."},
        // markup in a citation is shown as text
        {"balise", Citation("le <b>chat</b>.", {Forme("chat", 2, false, 6, 4)}),
         "le &lt;b&gt;<vedette id=\"2\">chat</vedette>&lt;/b&gt;."},
        // markup at the end: the entity's ";" is not the sentence's
        {"baliseAuBout", Citation("les portes <closes>", {}), "les portes &lt;closes&gt;…"},
        {"entiteEcriteAuBout", Citation("un chat &gt;", {}), "un chat &amp;gt…"},
        {"controles", Citation("ch\x01" "at.", {}), "chat."},
        // spans outside the text, empty or going back are not marked
        {"horsTexte", Citation("chat.", {Forme("x", 1, false, 40, 2), Forme("y", 2, false, 1, 0)}), "chat."},
        {"chevauchement", Citation("abcdef.", {Forme("x", 1, false, 1, 3), Forme("y", 2, false, 2, 3)}),
         "a<vedette id=\"1\">bcd</vedette>ef."},
        {"coupeAuBout", Citation("abc", {Forme("x", 1, false, 1, 9)}), "a<vedette id=\"1\">bc</vedette>"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(U8(H::DonnePhraseMarquee(c.citation)), c.attendu);
    }
    // an unpaired surrogate becomes the replacement character
    CitationHistorique seul = Citation("", {});
    // Built from UTF-16 because UTF-8, which the U helper reads, has no valid form for a lone
    // surrogate.
    seul.Texte = UniChaine(std::u16string(u"a\xD800z"));
    EXPECT_EQ(U8(H::DonnePhraseMarquee(seul)), "a\xEF\xBF\xBDz");
}

TEST(EvolutionHistorique, FormsUncertainAndDeduced)
{
    FormeCitee f = Forme("chat", 3, true);
    f.EstIncertaine = true;
    EXPECT_EQ(U8(H::DonneFormeXML(f)), "<forme id=\"3\"><forme_incertaine/><forme_deduite/>\nchat</forme>\n");
    // With a deduced text set, forme_deduite changes from an empty element to one holding that
    // text, escaped, and the line break after it goes.
    f.GraphieDeduite = U("cha<t>");
    EXPECT_EQ(U8(H::DonneFormeXML(f)),
              "<forme id=\"3\"><forme_incertaine/><forme_deduite>cha&lt;t&gt;</forme_deduite>chat</forme>\n");
    // a deduced form alone in its citation takes the text it covers
    InfoMotHistorique info = Info({Siecle(15, {Citation("le chat.", {Forme("chat", 1, true, 3, 4)})})});
    // GraphieDeduite is not set by the test: it is filled here from the span 3, 4 of "le chat.".
    auto const periodes = H::DonnePeriodes(info);
    // Must be an ASSERT: the next line indexes the first period, which an EXPECT would let it
    // reach even when the list is empty.
    ASSERT_EQ(periodes.size(), 1u);
    EXPECT_EQ(U8(periodes[0].formes[0].GraphieDeduite), "chat");
    // a period of records without sentences writes no century
    std::string const x = U8(H::DonneEvolutionXML(Info({Siecle(15, {Citation("", {Forme("chat", 1)})})})));
    // The space after "<siecle" matters: without it the search would also match the "<siecles>"
    // wrapper, which is written even when it is empty.
    EXPECT_EQ(x.find("<siecle "), std::string::npos);
    EXPECT_NE(x.find("<forme id=\"1\">chat</forme>"), std::string::npos);
}

}  // namespace
