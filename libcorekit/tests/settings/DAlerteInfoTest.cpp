/*
 * Checks how an alert's text, title, flags and log line are derived from its constructor
 * arguments, then how alerts reach the installed delegate. Most tests build constant alerts and
 * compare what the accessors return, often from a table of cases named through SCOPED_TRACE. The
 * title decoration and the delegate are static state shared by the whole process, so the tests
 * that change them put back an undecorated title and a null delegate before ending.
 */
#include <gtest/gtest.h>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/DAlerteInfo.h"

namespace {

UniChaine U(char16_t const *s)
{
    return UniChaine(s);
}

TEST(DAlerteInfo, DefaultTitleAndDecoration)
{
    // An empty title selects the default one; a title given explicitly does not count as default.
    DAlerteInfo const simple(DAlerteInfo::kInformation, U(u"m"), UniChaine(), UniChaine());
    EXPECT_EQ(simple.DonneTitreFenetre(), U(u"Quorvel"));
    EXPECT_TRUE(simple.EstTitreParDefaut());
    EXPECT_FALSE(simple.EstNULL());
    DAlerteInfo const titre(DAlerteInfo::kInformation, U(u"m"), UniChaine(), U(u"Titre"));
    EXPECT_FALSE(titre.EstTitreParDefaut());

    // The text is set before decoration is switched on. An empty title then becomes this text
    // followed by the application name in parentheses.
    DAlerteInfo::MetsDecorationTitreDialogueChaine(U(u"Options"));
    DAlerteInfo::MetsDecorationTitreDialogue(true);
    DAlerteInfo const decoree(DAlerteInfo::kQuestion, U(u"m"), UniChaine(), UniChaine());
    EXPECT_EQ(decoree.DonneTitreFenetre(), U(u"Options (") + RoutinesGeneralesQt::DonneNomApplication() + U(u")"));
    EXPECT_FALSE(decoree.EstTitreParDefaut());
    // The answer follows the current decoration, not the state at construction: simple has not
    // changed, yet stops being default while decoration is on and is default again once it is off.
    EXPECT_FALSE(simple.EstTitreParDefaut());
    DAlerteInfo::MetsDecorationTitreDialogue(false);
    EXPECT_TRUE(simple.EstTitreParDefaut());

    // A default-constructed alert is null and its title stays empty instead of taking the default.
    // A duration of -1 means that none was given.
    DAlerteInfo const vide;
    EXPECT_TRUE(vide.EstNULL());
    EXPECT_TRUE(vide.DonneTitreFenetre().EstVide());
    EXPECT_EQ(vide.DonneDureeEnSeconde(), -1.0f);
    DAlerteInfoAssertionQt const assertion(DAlerteInfo::kErreur, U(u"a"), U(u"b"));
    EXPECT_TRUE(assertion.EstTitreParDefaut());
}

TEST(DAlerteInfo, Typography)
{
    // Covers three substitutions at once: the straight apostrophe becomes U+2019, the spaces
    // inside the guillemets become U+00A0, and both CR LF and a lone CR become one LF.
    char16_t const *brut = u"L'outil « dit » ceci\r\nfin\rsuite";
    UniChaine const attendu(u"L\u2019outil \u00AB\u00A0dit\u00A0\u00BB ceci\nfin\nsuite");
    DAlerteInfo const a(DAlerteInfo::kAvertissement, U(brut), U(brut), U(brut), U(brut), U(brut));
    EXPECT_EQ(a.DonneMessage(), attendu);
    EXPECT_EQ(a.DonneExplication(), attendu);
    EXPECT_EQ(a.DonneTitreFenetre(), attendu);
    EXPECT_EQ(a.DonneTexteCaseNePlusMAviser(), attendu);
    // The note is the exception and keeps its raw text, line endings included.
    EXPECT_EQ(a.DonneNote(), U(brut));
}

TEST(DAlerteInfo, HtmlLines)
{
    // No lines gives an empty explanation that is not HTML. Otherwise the lines are joined by a
    // break tag inside one html element, and markup within a line is kept, not escaped.
    struct Cas {
        char const *nom;
        std::vector<UniChaine> lignes;
        char16_t const *explication;
        bool html;
    } const cas[] = {
        {"none", {}, u"", false},
        {"one", {U(u"<b>un</b>")}, u"<html><b>un</b></html>", true},
        {"two", {U(u"un"), U(u"deux")}, u"<html>un<br>deux</html>", true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        DAlerteInfo const a(DAlerteInfo::kInformation, U(u"m"), c.lignes, UniChaine());
        EXPECT_EQ(a.DonneExplication(), U(c.explication));
        EXPECT_EQ(a.ContientHTML(), c.html);
    }
}

TEST(DAlerteInfo, CopyAndAssignment)
{
    DAlerteInfo const html(DAlerteInfo::kInformation, U(u"m"), std::vector<UniChaine> {U(u"l")}, U(u"T"));
    DAlerteInfo const copie(html);
    // Copy construction keeps the wrapped text but not the HTML flag; below, it likewise returns
    // the duration from 2.5 to -1 and clears the dynamic size.
    EXPECT_FALSE(copie.ContientHTML());
    EXPECT_EQ(copie.DonneExplication(), U(u"<html>l</html>"));
    DAlerteInfo const minutee(DAlerteInfo::kAutre, U(u"m"), 2.5f, true);
    EXPECT_EQ(minutee.DonneDureeEnSeconde(), 2.5f);
    EXPECT_TRUE(minutee.EstTailleDynamique());
    DAlerteInfo const copieMinutee(minutee);
    EXPECT_EQ(copieMinutee.DonneDureeEnSeconde(), -1.0f);
    EXPECT_FALSE(copieMinutee.EstTailleDynamique());

    DAlerteInfo cible(DAlerteInfo::kErreur, U(u"x"), U(u"y"), U(u"z"), U(u"c"), U(u"note gardée"));
    cible = DAlerteInfo(DAlerteInfo::kQuestion, U(u"m2"), U(u"e2"), UniChaine(), UniChaine(), U(u"autre note"));
    // Assignment replaces the message and even empties the checkbox text, but the target keeps its
    // own note.
    EXPECT_EQ(cible.DonneNote(), U(u"note gardée"));
    EXPECT_EQ(cible.DonneMessage(), U(u"m2"));
    EXPECT_TRUE(cible.DonneTexteCaseNePlusMAviser().EstVide());
    EXPECT_TRUE(cible.EstTitreParDefaut());
}

TEST(DAlerteInfo, LogForm)
{
    // The log line holds the type label, message and explanation, each followed by a tab. The
    // checkbox text and its tab appear only when it is not empty, and the title "t" is left out.
    struct Cas {
        char const *nom;
        int type;
        char16_t const *texteCase;
        char16_t const *attendu;
    } const cas[] = {
        {"unknown", 0, u"", u"(Inconnu)\tm\te\t"},
        {"warningNotification", 6, u"", u"(Attention)\tm\te\t"},
        {"seven", 7, u"", u"(Autre)\tm\te\t"},
        {"critical", 4, u"Ne plus m’aviser", u"(ALERTE)\tm\te\tNe plus m’aviser\t"},
        {"picture", 8, u"", u"(IconeMaison)\tm\te\t"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        DAlerteInfo const a(static_cast<DAlerteInfo::eTypeDialogue>(c.type), U(u"m"), U(u"e"), U(u"t"), U(c.texteCase));
        EXPECT_EQ(a.DonneMessagePourJournalisation(), U(c.attendu));
    }
}

TEST(DAlerteInfo, ErrorNumbers)
{
    ContexteLocalisation contexte;
    // The value -1 marks an absent number. A code brings the heading and its number, and each
    // detail adds a space, the number and a semicolon: 7, 3, 9 ends in "7; 3; 9;". A detail
    // without a code follows the explanation directly, with no heading.
    struct Cas {
        char const *nom;
        int code, detail1, detail2;
        char16_t const *attendu;
    } const cas[] = {
        {"none", -1, -1, -1, u"e"},
        {"codeOnly", 42, -1, -1, u"e\n\n Code Erreur\u00A0: 42;"},
        {"codeAndDetails", 7, 3, 9, u"e\n\n Code Erreur\u00A0: 7; 3; 9;"},
        {"detailOnly", -1, -1, 5, u"e 5;"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        DAlerteInfoErreur const a(contexte, DLocale(), DAlerteInfo::kErreur, U(u"m"), U(u"e"), c.code, U(u"T"),
                                  c.detail1, c.detail2);
        EXPECT_EQ(a.DonneExplication(), U(c.attendu));
        EXPECT_EQ(a.DonneTitreFenetre(), U(u"T"));
    }
}

// Records what it receives and answers 6 or 7, values that differ from the 0 obtained without a
// delegate and from each other, so a test can tell which method was called.
class Enregistreur : public DAlerteDeleguay {
public:
    int TraiteDAlerte(DAlerteInfo const &a) override
    {
        messages.push_back(a.DonneMessage());
        return 6;
    }
    int TraiteDAlerteRappel(DAlerteInfo const &a, UniChaine const &cle) override
    {
        messages.push_back(a.DonneMessage() + cle);
        return 7;
    }
    std::vector<UniChaine> messages;
};

TEST(DAlerteDeleguay, InstalledStandardAndNone)
{
    DAlerteInfo const a(DAlerteInfo::kAvertissement, U(u"m"), U(u"e"), UniChaine());
    // With no delegate, both calls return 0 and write nothing to stderr.
    DAlerteDeleguay::MetsDAlerteDeleguay(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(DAlerteDeleguay::DAlerteParDeleguay(a), 0);
    EXPECT_EQ(DAlerteDeleguay::DAlerteRappelParDeleguay(a, U(u"k")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    Enregistreur enregistreur;
    DAlerteDeleguay::MetsDAlerteDeleguay(&enregistreur);
    EXPECT_EQ(DAlerteDeleguay::DAlerteParDeleguay(a), 6);
    EXPECT_EQ(DAlerteDeleguay::DAlerteRappelParDeleguay(a, U(u"k")), 7);
    // Must stop the test on failure, since the next line indexes the second message.
    ASSERT_EQ(enregistreur.messages.size(), 2u);
    EXPECT_EQ(enregistreur.messages[1], U(u"mk"));

    // Replaces the pointer to the local recorder. The standard delegate also returns 0, but writes
    // the log form and a newline to stderr.
    DAlerteDeleguay::MetsDAlerteDeleguayStd();
    testing::internal::CaptureStderr();
    EXPECT_EQ(DAlerteDeleguay::DAlerteParDeleguay(a), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "(Attention)\tm\te\t\n");
    DAlerteDeleguay::MetsDAlerteDeleguay(nullptr);
}

} // namespace
