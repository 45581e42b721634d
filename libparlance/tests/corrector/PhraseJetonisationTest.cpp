#include "libparlance/corrector/PhraseImpl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "libcorekit/lexicon/ConvertisseurUnicode.h"
#include "libcorekit/lexicon/MapChaines.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/engine/ConvertisseurSignesParticuliers.h"
#include "libparlance/tests/corrector/PhrasesJetonisees.h"
#include "libparlance/text/UnitesASCII.h"
#include "libparlance/types/Correction.h"

namespace {

using phrasesjetonisees::PhrasesJetonisees;

// The tokens as "text|text", an extra token written "+".
std::string Jetons(PhraseImpl const &p)
{
    std::string r;
    for (int32_t i = 0; i < p.NbJetons(); ++i) {
        if (i > 0)
            r += '|';
        r += p.EstJetonExtra(i) ? std::string("+") : to_string(p.DonneGraphieOrigDeA(i, i, false, false));
    }
    return r;
}

class Jetonisation : public PhrasesJetonisees {
protected:
    void SetUp() override
    {
        PhrasesJetonisees::SetUp();
        Francais(true);
    }
};

TEST_F(Jetonisation, TokensOfWordsNumbersRunsAndOtherScripts)
{
    struct Cas {
        char const *nom;
        bool francais;
        std::u16string texte;
        std::string jetons;
    };
    Cas const cas[] = {
        {"French words get two extra tokens", true, u"Le chat dort.", "Le|+|+|chat|+|+|dort|+|+|."},
        {"without French, none", false, u"Le chat dort.", "Le|chat|dort|."},
        {"a and y alone get them, other single letters not", true, u"à y aller", "à|y|+|+|aller|+|+"},
        {"ten hyphens are one token", false, u"----------", "----------"},
        {"nine are nine", false, u"---------", "-|-|-|-|-|-|-|-|-"},
        {"full stops after a letter: one, then a run", false, u"a...........", "a|.|.........."},
        {"an apostrophe between two words", false, u"l'avion", "l|'|avion"},
        {"numbers are runs of digits", false, u"12,5 €", "12|,|5|€"},
        {"a number gets extra tokens in French", true, u"12 ans", "12|+|+|ans|+|+"},
        {"empty text", true, u"", ""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Francais(c.francais);
        auto const p = Phrase(c.texte);
        EXPECT_EQ(Jetons(*p), c.jetons);
    }
}

TEST_F(Jetonisation, LettersOfAnotherScriptAreTokensByThemselves)
{
    auto const p = Phrase(u"мама");
    ASSERT_EQ(p->NbJetons(), 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<int32_t>(p->DonneAlphabet(i)), eAlphabetNonLatin);
    EXPECT_TRUE(p->ContientJetonNonLatin());
    EXPECT_FALSE(Phrase(u"chat")->ContientJetonNonLatin());
}

TEST_F(Jetonisation, BlanksGoToTheLastTokenOfTheWord)
{
    auto const p = Phrase(u"chat  \nx");
    ASSERT_EQ(Jetons(*p), "chat|+|+|x");
    EXPECT_EQ(p->DonneNbBlancsOrig(2), 3);
    EXPECT_EQ(p->DonneNbBlancsOrig(0), 0);
    EXPECT_TRUE(p->DonneBlancsIncluentRC(2));
    EXPECT_TRUE(p->DonneBlancsIncluentRC(0));
    EXPECT_FALSE(p->DonneBlancsIncluentRC(1));
    EXPECT_EQ(p->DonneLgOrig(0, 3, false, true), 4 + 3 + 1);
    EXPECT_EQ(p->DonneLgOrig(0, 2, false, false), 4);
}

TEST_F(Jetonisation, InvisibleCharactersLeaveTheDisplayedText)
{
    Francais(false);
    auto const p = Phrase(u"chat\u200B x");
    EXPECT_EQ(to_string(p->DonneTexteAffiche().Chaine()), "chat x");
    EXPECT_TRUE(p->DonneBlancsContiennentInvisibles(0));
    EXPECT_EQ(p->DonneNbBlancsOrig(0), 1);
    // The map gives back the text-processor positions around the hole.
    EXPECT_EQ(p->DonneDebutJetDsTexteur(1), 6);
    EXPECT_EQ(p->DonneFinJetDsTexteur(0, false), 4);
}

TEST_F(Jetonisation, SpecialSpacesAreKeptAndNormalised)
{
    Francais(false);
    auto const p = Phrase(u"ab\u00A0\u2009cd");
    EXPECT_EQ(static_cast<int32_t>(p->DonneTypeEspaceOrig(0)), 2);
    EXPECT_EQ(p->DonneNbBlancsOrig(0), 2);
    std::u16string_view const affiche = p->DonneTexteAffiche().Chaine().Prete();
    ASSERT_EQ(affiche.size(), 6u);
    EXPECT_EQ(affiche[2], u'\u00A0');
    EXPECT_EQ(affiche[3], u'\u2009');
    auto const q = Phrase(u"ab\tcd");
    EXPECT_EQ(to_string(q->DonneTexteAffiche().Chaine()), "ab cd");
    EXPECT_EQ(static_cast<int32_t>(q->DonneTypeEspaceOrig(0)), 0);
}

// The tokeniser converts the displayed text's blanks only where it saw a blank
// other than the space: wherever one stands (alone in front, after a word, a
// sign, another script's letter or a surrogate pair, inside a run of blanks),
// the displayed text is the one the conversion of every unit gives. And it
// runs the converters of the internal form only on a text with a unit they
// may change: the units just past the others are converted.
TEST_F(Jetonisation, DisplayedTextsOfTypedTexts)
{
    // No letter, mark or digit is a blank: the tokeniser does not look at the
    // units of their runs.
    for (uint32_t u = 0; u < 0x10000; ++u) {
        char16_t const c = static_cast<char16_t>(u);
        if (UniCaractere::EstLettreOuDiacritique(c) || UniCaractere::EstChiffre(c)) {
            ASSERT_FALSE(UniCaractere::EstBlanc(c)) << u;
        }
    }
    auto const converti = [](std::u16string_view v) {
        std::u16string r(v);
        for (char16_t &b : r)
            if (UniCaractere::EstBlanc(b))
                b = UniCaractere::EstEspaceInsecable(b) && !UniCaractere::EstEspaceFine(b) ? u'\u00A0'
                    : UniCaractere::EstEspaceFine(b)                                        ? ReglagesLing::kEspaceFine
                                                                                            : u' ';
        return r;
    };
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::u16string affiche;
    };
    Cas const cas[] = {
        {"spaces only between words", u"Le chat dort.", u"Le chat dort."},
        {"a tab after a word", u"ab\tcd", u"ab cd"},
        {"a tab in front", u"\tab", u" ab"},
        {"blanks in front", u"  \u00A0ab", u"  \u00A0ab"},
        {"a tab after a space", u"ab \tcd", u"ab  cd"},
        {"a tab after a quotation mark", u"« \toui »", u"«  oui »"},
        {"a tab after an intrusion sign", u"a (\tb)", u"a ( b)"},
        {"a tab after a letter of another script", u"мa\tb", u"мa b"},
        {"a tab after a surrogate pair", u"a \U0001F600\tb", u"a \U0001F600 b"},
        {"a tab after a run of hyphens", u"----------\ta", u"---------- a"},
        {"a narrow no-break space after digits", u"12\u202F%", u"12\u2009%"},
        {"a line break", u"ab\ncd", u"ab cd"},
        {"empty", u"", u""},
        // Units just past those that need no converter.
        {"a soft hyphen leaves", u"ab\u00ADcd", u"abcd"},
        {"a ligature becomes its letters", u"\uFB01n", u"fin"},
        {"a letter and its mark are composed", u"de\u0301ja", u"d\u00E9ja"},
        {"a Latin-1 letter and a mark are composed", u"\u00E6\u0301", u"\u01FD"},
        {"a unit past Latin-1 and a mark", u"\u0153\u0301a", u"\u0153\u0301a"},
        {"a word cut at a line end is joined", u"ab-\ncd", u"ab-cd"},
        {"a carriage return and line feed are one break", u"ab\r\ncd", u"ab cd"},
    };
    for (bool const francais : {true, false}) {
        Francais(francais);
        for (Cas const &c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (francais ? ", French" : ""));
            auto const p = Phrase(c.texte);
            std::u16string_view const affiche = p->DonneTexteAffiche().Chaine().Prete();
            EXPECT_EQ(std::u16string(affiche), c.affiche);
            EXPECT_EQ(std::u16string(affiche), converti(affiche));
            // The displayed text may start as the text-processor text; its
            // conversion leaves that one as typed.
            EXPECT_EQ(std::u16string(p->DonneTexteTexteurInclBlancs().Prete()), c.texte);
        }
    }
}

// A text of plain units is its own internal form: the tokeniser then runs no
// converter. Each of them (Latin-1 but the controls and the soft hyphen, the
// French ligatures, the common typographic punctuation), alone, doubled,
// before and after a hyphen between letters, goes through both converters
// unchanged; and a sentence of such units gets the tokens, positions and
// displayed text it gets followed by a unit that needs the converters.
TEST_F(Jetonisation, TextsOfPlainUnitsAreTheirOwnInternalForm)
{
    std::u16string simples = u"\u0152\u0153\u2013\u2014\u2018\u2019\u201C\u201D\u2026\u202F";
    for (char16_t u = 0x20; u < 0x100; ++u)
        if ((u < 0x7F || u >= 0xA0) && u != 0xAD)
            simples += u;
    std::u16string tous;
    for (char16_t const u : simples)
        tous += std::u16string(u"a-") + u + u"b a- " + u + u"b " + u + u"-a " + u + u + u"e" + u + u"E ";
    for (char16_t const u : simples)
        tous += u;
    nbk::ConvertisseurUnicode<nbk::ChaineNAvecAttributs> unicode;
    ConvertisseurCaracteresSpeciaux speciaux;
    nbk::SuiteDeMapChaines<nbk::ChaineNAvecAttributs> suite;
    suite.AjouteConvertisseur(&unicode);
    suite.AjouteConvertisseur(&speciaux);
    nbk::ChaineNAvecAttributs const interne = suite.ConvertisExterneAInterne(nbk::ChaineNAvecAttributs(nbk::ChaineN(tous)));
    EXPECT_EQ(std::u16string(interne.Chaine().Prete()), tous);
    EXPECT_TRUE(suite.DonneMapPos().PreteBlocs().empty());

    // Each token: its place in the text-processor text, and its text.
    auto const jetons = [](PhraseImpl const &p, int32_t nb) {
        std::vector<std::string> r;
        for (int32_t i = 0; i < nb; ++i)
            r.push_back(std::to_string(p.DonneDebutJetDsTexteur(i)) + "-" +
                        std::to_string(p.DonneFinJetDsTexteur(i, false)) + " " +
                        to_string(p.DonneGraphieOrigDeA(i, i, false, false)));
        return r;
    };
    // A combining mark after a blank: the converters run, and change nothing
    // of what comes before.
    std::u16string const general = u" \u0301";
    for (std::u16string const &texte :
         {std::u16string(u"Le chat dort."), std::u16string(u"a-b ~ \u00A0\u00AC\u00AE\u00BF\u00C0\u00FF."),
          std::u16string(u"L\u2019\u0153uvre \u00AB\u202Fd\u00E9j\u00E0\u202F\u00BB \u2014 \u201Cici\u201D\u2026"),
          std::u16string(u"l'avion -- \"ici\" (12,5 %)"), std::u16string(u" \u00A0x ")}) {
        SCOPED_TRACE(to_string(nbk::ChaineN(texte)));
        auto const p = Phrase(texte);
        auto const q = Phrase(texte + general);
        ASSERT_LE(p->NbJetons(), q->NbJetons());
        EXPECT_EQ(jetons(*p, p->NbJetons()), jetons(*q, p->NbJetons()));
        std::u16string_view const a = p->DonneTexteAffiche().Chaine().Prete();
        EXPECT_EQ(a, q->DonneTexteAffiche().Chaine().Prete().substr(0, a.size()));
    }
}

TEST_F(Jetonisation, FormattedSpansCutWords)
{
    Francais(false);
    nbk::ChaineNAvecAttributs texte{nbk::ChaineN(u"abcd efgh")};
    texte.MetsAttribut(0, 2, 4);
    texte.MetsAttribut(5, 4, 8 | 2);
    auto const p = Phrase(texte);
    EXPECT_EQ(Jetons(*p), "ab|cd|efgh");
    EXPECT_EQ(p->DonneAttributsStyle(0), 4u);
    EXPECT_EQ(p->DonneAttributsStyle(1), 0u);
    EXPECT_EQ(p->DonneAttributsStyle(2), 10u);
    // Spans of other attributes only cut nothing, wherever they stand; nor
    // does one of the two bits on every character.
    struct Cas {
        char const *nom;
        int32_t debut, lg;
        uint32_t attribut;
        char const *jetons;
    };
    Cas const cas[] = {
        {"italic inside a word", 1, 2, 1, "abcd|efgh"},
        {"italic from a word's last letter", 3, 3, 2 | 16, "abcd|efgh"},
        {"a cut bit over the whole text", 0, 9, 4, "abcd|efgh"},
        {"a cut bit on the last letter only", 8, 1, 8, "abcd|efg|h"},
        {"a cut bit on the first letter only", 0, 1, 4, "a|bcd|efgh"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        nbk::ChaineNAvecAttributs t{nbk::ChaineN(u"abcd efgh")};
        t.MetsAttribut(c.debut, c.lg, c.attribut);
        EXPECT_EQ(Jetons(*Phrase(t)), c.jetons);
    }
}

TEST_F(Jetonisation, LanguageAttributesBecomeForcedLanguages)
{
    nbk::ChaineNAvecAttributs texte{nbk::ChaineN(u"Il dit hello world.")};
    texte.MetsAttribut(7, 11, 128);
    auto const p = Phrase(texte);
    PlagesValeurs attendu;
    attendu += std::make_pair(boost::icl::discrete_interval<int32_t>::right_open(7, 18), uint32_t(4));
    EXPECT_EQ(p->DonneLanguesForcees(), attendu);
    EXPECT_TRUE(p->DonneTexteOrigAnalyseAvecAttributs().Attributs().empty());
}

TEST_F(Jetonisation, ForcedLanguagesOfThePerDocumentStateFollowThePositionMap)
{
    // The soft hyphen leaves the displayed text: the state's interval, in
    // text-processor positions, moves back by one.
    std::u16string const texte = u"Bon\u00ADjour John";
    PlagesValeurs etat;
    etat += std::make_pair(boost::icl::discrete_interval<int32_t>::right_open(9, 13), uint32_t(4));
    etat += std::make_pair(boost::icl::discrete_interval<int32_t>::right_open(40, 50), uint32_t(2));
    ctrl.languesEtat[texte] = etat;
    auto const p = Phrase(texte + u"  ");
    PlagesValeurs attendu;
    attendu += std::make_pair(boost::icl::discrete_interval<int32_t>::right_open(8, 12), uint32_t(4));
    EXPECT_EQ(p->DonneLanguesForcees(), attendu);
    EXPECT_EQ(to_string(p->DonneTexteAffiche().Chaine()), "Bonjour John  ");
    // Another text has none.
    EXPECT_TRUE(Phrase(u"Bonjour Jim")->DonneLanguesForcees().empty());
}

TEST_F(Jetonisation, ASecondTokenisationDoesNothingUntilTheTokensAreDestroyed)
{
    auto const p = Phrase(u"Le chat.");
    int32_t const nb = p->NbJetons();
    p->Jetonise();
    EXPECT_EQ(p->NbJetons(), nb);
    p->Segmente(false);
    ASSERT_NE(p->DonneSegmentRacine(), nullptr);
    p->DetruisJetons();
    EXPECT_FALSE(p->EstJetonisee());
    EXPECT_EQ(p->NbJetons(), 0);
    EXPECT_EQ(p->DonneSegmentRacine(), nullptr);
    EXPECT_EQ(to_string(p->DonneTexteTexteur(true)), "Le chat.");
    p->Jetonise();
    EXPECT_EQ(p->NbJetons(), nb);
}

// ---- Values past the fields of the token record ----

TEST_F(Jetonisation, BlankCountsSaturateInsteadOfWrapping)
{
    Francais(false);
    struct Cas {
        int nbBlancs;
        int32_t attendu;
        bool sature;
    };
    for (Cas const c : {Cas{127, 127, false}, Cas{128, 127, true}, Cas{300, 127, true}}) {
        SCOPED_TRACE(c.nbBlancs);
        auto const p = Phrase(u"ab" + std::u16string(static_cast<std::size_t>(c.nbBlancs), u' ') + u"cd");
        ASSERT_EQ(p->NbJetons(), 2);
        EXPECT_EQ(p->DonneNbBlancsOrig(0), c.attendu);
        EXPECT_EQ(p->NbBlancsSature(0), c.sature);
        EXPECT_EQ(p->DebutJetonDansTexteAffiche(1), 2 + c.nbBlancs);
    }
}

TEST_F(Jetonisation, ATwinTooFarForItsFieldIsNotPairedWithAWrongToken)
{
    Francais(false);
    for (int nbMots : {2040, 2100}) {
        SCOPED_TRACE(nbMots);
        std::u16string texte = u"(";
        for (int i = 0; i < nbMots; ++i)
            texte += u"x ";
        texte += u")";
        auto const p = Phrase(texte);
        int32_t const fermant = p->NbJetons() - 1;
        int32_t jumeau = -2;
        if (fermant <= PhraseImpl::kNoJumeauMax) {
            EXPECT_TRUE(p->EstIntronJumele(0, jumeau));
            EXPECT_EQ(jumeau, fermant);
            EXPECT_FALSE(p->JumeauSature(0));
        } else {
            // Stored as an unpaired sign: the 11 bits would name token
            // fermant & 2047.
            EXPECT_FALSE(p->EstIntronJumele(0, jumeau));
            EXPECT_EQ(static_cast<int32_t>(p->DonneTypeJumeau(0)), 1);
            EXPECT_TRUE(p->JumeauSature(0));
            EXPECT_TRUE(p->JumeauSature(fermant));
        }
    }
}

TEST_F(Jetonisation, SentencesAtThePositionLimit)
{
    Francais(false);
    auto const texte = [](std::size_t n) {
        std::u16string t;
        while (t.size() + 3 <= n)
            t += u"ab ";
        t.append(n - t.size(), u'c');
        return t;
    };
    for (std::size_t n : {std::size_t(65535), std::size_t(65536), std::size_t(70000)}) {
        SCOPED_TRACE(n);
        auto const p = Phrase(texte(n));
        EXPECT_EQ(p->PositionsSaturees(), n > 65535);
        // Starts never wrap back to small values.
        int32_t precedent = 0;
        for (int32_t i = 0; i < p->NbJetons(); ++i) {
            EXPECT_GE(p->PosDansTexteOrigAnalyse(i), precedent);
            precedent = p->PosDansTexteOrigAnalyse(i);
        }
        // Analysed without correction: a correction changes nothing.
        ModifCorr const modif(true, 0, 0, UniChaine(u"xy"), UniChaine(u"xy"), 0, 2, 0, 2,
                              ModifCorr::Aucune, false);
        p->ChangeLaGraphieDansCorrecteur(modif);
        p->ChangeLaGraphieDansTexteur(modif, nbk::ChaineN(u"xy"));
        EXPECT_EQ(to_string(p->DonneTexteAffiche().Chaine().SousChaine(0, 2)), n > 65535 ? "ab" : "xy");
        EXPECT_EQ(to_string(p->DonneTexteTexteur(true).SousChaine(0, 2)), n > 65535 ? "ab" : "xy");
    }
}

// The word counts find each word's text from the displayed text and the
// tokens the sentence lends once: over every span of tokens in range, that
// text is the one the sentence lends for the span, after the tokenising and
// after a correction or a token's text handed to the next one.
TEST_F(Jetonisation, TheTextOfASpanFoundFromTheLentTokensIsTheSentences)
{
    auto const verifie = [](PhraseImpl const &p) {
        std::u16string_view texte;
        std::span<JetonPhrase const> jetons;
        ASSERT_TRUE(p.PreteTexteEtJetons(texte, jetons));
        ASSERT_EQ(static_cast<int32_t>(jetons.size()), p.NbJetons());
        for (int32_t premier = 0; premier < p.NbJetons(); ++premier)
            for (int32_t dernier = premier; dernier < p.NbJetons(); ++dernier) {
                std::u16string_view vue{u"?"};
                ASSERT_TRUE(p.PreteGraphieCouranteDeA(premier, dernier, vue));
                std::u16string_view const trouvee = GraphieCouranteDansTexte(texte, jetons, premier, dernier);
                EXPECT_EQ(trouvee, vue) << premier << ".." << dernier;
                EXPECT_EQ(trouvee.data() == nullptr || trouvee.empty() || trouvee.data() >= texte.data(), true);
            }
    };
    struct Cas {
        bool francais;
        std::u16string texte;
    };
    Cas const cas[] = {
        {true, u"L'homme qu'on voit aujourd'hui."},
        {false, u"John's dog isn't the dogs' friend's."},
        {true, u"Un arc-en-ciel, un e-mail et un va-et-vient."},
        {false, u"12,5 km, 1 000 ans, 3.14, 12h30 et 2e  fois ;  ok."},
        {true, u"«\u00A0Oui\u00A0», dit-il\u202F!   "},
        {false, u"x1 H2O   a--b ... !!!"},
        {false, u"12 \u00A0 3 ,  4\t5's 's   '   s"},
        {false, u"a\u200Bb \u00ADc"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(to_string(nbk::ChaineN(c.texte.c_str())));
        Francais(c.francais);
        auto const p = Phrase(c.texte);
        verifie(*p);
    }
    {
        Francais(false);
        auto const p = Phrase(u"   ");
        std::u16string_view texte;
        std::span<JetonPhrase const> jetons;
        if (p->NbJetons() > 0 && p->PreteTexteEtJetons(texte, jetons))
            verifie(*p);
    }

    // A correction that makes one word two, then a token's text handed to
    // the next one: the text found follows both.
    Francais(false);
    auto const p = Phrase(u"Le chat dort.", nullptr, 0, 100);
    ModifCorr const modif(true, 1, 1, UniChaine(u"gros chat"), UniChaine(u"gros chat"), 103, 107, 3, 7,
                          ModifCorr::Aucune, false);
    p->ChangeLaGraphieDansTexteur(modif, nbk::ChaineN(u"gros chat"));
    p->ChangeLaGraphieDansCorrecteur(modif);
    ASSERT_EQ(to_string(p->DonneGraphieCouranteDeA(1, 1)), "gros chat");
    verifie(*p);
    p->ModifieJetonPourInsertionDevant(0);
    verifie(*p);
}

// ---- Corrections ----

TEST_F(Jetonisation, CorrectionsKeepTextsTokensAndMapInStep)
{
    Francais(false);
    auto const p = Phrase(u"Le chat dort.", nullptr, 0, 100);
    p->MetsDebutDansCorrecteur(50);
    // "chat" (tokens 1 to 1, displayed 3 to 7, document 103 to 107) becomes "chien".
    ModifCorr const modif(true, 1, 1, UniChaine(u"chien"), UniChaine(u"chien"), 103, 107, 3, 7,
                          ModifCorr::Aucune, false);
    p->ChangeLaGraphieDansTexteur(modif, nbk::ChaineN(u"chien"));
    p->ChangeLaGraphieDansCorrecteur(modif);
    EXPECT_EQ(to_string(p->DonneTexteTexteur(true)), "Le chien dort.");
    EXPECT_EQ(to_string(p->DonneTexteAffiche().Chaine()), "Le chien dort.");
    EXPECT_EQ(to_string(p->DonneTexteOrigAnalyse()), "Le chat dort.");
    EXPECT_EQ(p->DonneLgDansTexteurInclBlancs(), 14);
    EXPECT_EQ(p->DebutJetonDansTexteAffiche(1), 3);
    EXPECT_EQ(p->DebutJetonDansTexteAffiche(2), 9);
    EXPECT_EQ(p->DebutJetonDansTexteAffiche(3), 13);
    EXPECT_EQ(to_string(p->DonneGraphieCouranteDeA(1, 1)), "chien");
    EXPECT_EQ(p->DonneDebutJetDsTexteur(2), 109);
    EXPECT_EQ(p->DebutJetonDansCorrecteur(3), 63);
    EXPECT_EQ(to_string(p->DonneGraphieOrigDeA(1, 1, false, false)), "chat");
    ASSERT_EQ(ctrl.decalages.size(), 1u);
    EXPECT_EQ(ctrl.decalages[0], std::make_pair(p.get(), 1));
    EXPECT_EQ(p->CompteNbMotsDansTexteAffiche(), 3);
}

TEST_F(Jetonisation, CorrectionsOutsideTheSentenceAreRefused)
{
    Francais(false);
    auto const p = Phrase(u"Le chat.", nullptr, 0, 100);
    auto const modif = [](int32_t premier, int32_t dernier, int32_t debutDoc, int32_t finDoc, int32_t debut,
                          int32_t fin) {
        return ModifCorr(true, premier, dernier, UniChaine(u"x"), UniChaine(u"x"), debutDoc, finDoc, debut, fin,
                         ModifCorr::Aucune, false);
    };
    // Refused by the text processor's side, then by the corrector's.
    struct Cas {
        char const *nom;
        bool texteur;
        ModifCorr modif;
    };
    Cas const cas[] = {
        {"document interval before the sentence", true, modif(0, 0, 90, 101, 0, 1)},
        {"document interval past the sentence", true, modif(0, 0, 105, 120, 0, 1)},
        {"reversed document interval", true, modif(0, 0, 102, 101, 0, 1)},
        {"displayed interval past the map", true, modif(0, 0, 100, 101, 0, 40)},
        {"displayed end past the text", false, modif(0, 0, 100, 101, 3, 30)},
        {"reversed displayed interval", false, modif(0, 0, 100, 101, 3, 2)},
        {"token out of the list", false, modif(0, 9, 100, 101, 0, 1)},
        {"tokens reversed", false, modif(1, 0, 100, 101, 0, 1)},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.texteur)
            p->ChangeLaGraphieDansTexteur(c.modif, nbk::ChaineN(u"x"));
        else
            p->ChangeLaGraphieDansCorrecteur(c.modif);
    }
    EXPECT_EQ(to_string(p->DonneTexteTexteur(true)), "Le chat.");
    EXPECT_EQ(to_string(p->DonneTexteAffiche().Chaine()), "Le chat.");
    EXPECT_EQ(p->DebutJetonDansTexteAffiche(1), 3);
    EXPECT_TRUE(ctrl.decalages.empty());
}

TEST_F(Jetonisation, MultiWordReplacementAndInsertionInFront)
{
    Francais(false);
    auto const p = Phrase(u"a b c d");
    p->AjustePosCarMultiMots(0, 2, {3, 10});
    EXPECT_EQ(p->DebutJetonDansTexteAffiche(1), 3);
    EXPECT_EQ(p->DebutJetonDansTexteAffiche(2), 6); // held at the start of token 3
    p->ModifieJetonPourInsertionDevant(0);
    EXPECT_EQ(p->LgJetonDansTexteOrigAnalyse(0), 0);
    EXPECT_EQ(p->LgJetonDansTexteOrigAnalyse(1), 2);
    EXPECT_EQ(p->PosDansTexteOrigAnalyse(1), 0);
}

} // namespace

// ---- The token records, field by field ----

namespace {

// Every field of every record, in order: attributes, twin word, positions,
// length, spare flags.
std::string ChampsDesEnregistrements(PhraseImpl const &p)
{
    std::string r;
    for (JetonPhrase const &j : p.PreteJetons()) {
        char champ[64];
        std::snprintf(champ, sizeof champ, "%s%x/%x/%u/%u/%u/%x", r.empty() ? "" : " ", j.attributs, j.jumeau,
                      unsigned(j.posDansTexteOrig), unsigned(j.lgDansTexteOrig), unsigned(j.posDansTexteAffiche),
                      unsigned(j.reserve));
        r += champ;
    }
    return r;
}

} // namespace

// The records are written in a worker's buffer kept from one sentence to the
// next: whatever sentence came before on the thread, longer or shorter, a
// sentence's records are the same. The expected records are those of the
// tokeniser that appended each record to a fresh list.
TEST_F(Jetonisation, RecordsDoNotDependOnTheSentencesTokenisedBefore)
{
    struct Cas {
        char const *nom;
        bool francais;
        std::u16string texte;
        uint32_t attribut; // on units [1, 3) when not 0
        char const *enregistrements;
    };
    Cas const cas[] = {
        {"empty text", true, u"", 0, ""},
        {"one letter a: three records for one unit", true, u"a", 0, "8000000/0/0/1/0/0 8000020/0/1/0/1/0 8000020/0/1/0/1/0"},
        {"y and a alone, French", true, u"y a", 0, "8000000/0/0/1/0/0 8000020/0/1/0/1/0 8000420/0/1/0/1/0 8000000/0/2/1/2/0 8000020/0/3/0/3/0 8000020/0/3/0/3/0"},
        {"one word without French", false, u"chat", 0, "8000000/0/0/4/0/0"},
        {"words, blanks and a full stop", true, u"Le  chat dort.", 0, "8000000/0/0/2/0/0 8000020/0/2/0/2/0 8000820/0/2/0/2/0 8000000/0/4/4/4/0 8000020/0/8/0/8/0 8000420/0/8/0/8/0 8000000/0/9/4/9/0 8000020/0/13/0/13/0 8000020/0/13/0/13/0 8000010/0/13/1/13/0"},
        {"a line break marks the word and its last empty token", true, u"Le\rchat\r\n", 0, "8000040/0/0/2/0/0 8000020/0/2/0/2/0 8000460/0/2/0/2/0 8000040/0/3/4/3/0 8000020/0/7/0/7/0 8000460/0/7/0/7/0"},
        {"a line break without French", false, u"Le\rchat", 0, "8000440/0/0/2/0/0 8000000/0/3/4/3/0"},
        {"invisible characters before and after blanks", true, u"Le\u200B chat \u200Bdort", 0, "8000000/0/0/2/0/0 8000020/0/2/0/2/0 8000620/0/2/0/2/0 8000000/0/3/4/3/0 8000020/0/7/0/7/0 8000620/0/7/0/7/0 8000000/0/8/4/8/0 8000020/0/12/0/12/0 8000020/0/12/0/12/0"},
        {"no-break and thin spaces", true, u"Oui\u00A0! Non\u202F?", 0, "8000000/0/0/3/0/0 8000020/0/3/0/3/0 80004a0/0/3/0/3/0 8000410/0/4/1/4/0 8000000/0/6/3/6/0 8000020/0/9/0/9/0 8000520/0/9/0/9/0 8000010/0/10/1/10/0"},
        {"a cutting span inside a word", true, u"abcd efgh", 4, "8000000/0/0/1/0/0 8000020/0/1/0/1/0 8000020/0/1/0/1/0 8000000/2000/1/2/1/0 8000020/2000/3/0/3/0 8000020/2000/3/0/3/0 8000400/0/3/1/3/0 8000000/0/5/4/5/0 8000020/0/9/0/9/0 8000020/0/9/0/9/0"},
        {"a run of ten full stops and digits", true, u"12..........34", 0, "8000010/0/0/2/0/0 8000030/0/2/0/2/0 8000030/0/2/0/2/0 8000010/0/2/1/2/0 8000010/0/3/1/3/0 8000010/0/4/1/4/0 8000010/0/5/1/5/0 8000010/0/6/1/6/0 8000010/0/7/1/7/0 8000010/0/8/1/8/0 8000010/0/9/1/9/0 8000010/0/10/1/10/0 8000010/0/11/1/11/0 8000010/0/12/2/12/0 8000030/0/14/0/14/0 8000030/0/14/0/14/0"},
        {"a letter of the supplementary planes", true, u"x\U0001D400y \u00E9t\u00E9", 0, "8000000/0/0/1/0/0 8000008/0/1/2/1/0 8000028/0/3/0/3/0 8000028/0/3/0/3/0 8000000/0/3/1/3/0 8000020/0/4/0/4/0 8000420/0/4/0/4/0 8000000/0/5/3/5/0 8000020/0/8/0/8/0 8000020/0/8/0/8/0"},
        {"other scripts", true, u"\u043C\u0438\u0440 ok", 0, "8000008/0/0/1/0/0 8000008/0/1/1/1/0 8000408/0/2/1/2/0 8000000/0/4/2/4/0 8000020/0/6/0/6/0 8000020/0/6/0/6/0"},
        {"a long sentence", true,
         u"Une phrase assez longue, avec des mots, des chiffres 1234 et des signes : a, y, \u00E0 ; \u00AB cit\u00E9 \u00BB "
         u"puis encore des mots pour que le tampon grandisse bien au-del\u00E0 des autres.",
         0, "8000000/0/0/3/0/0 8000020/0/3/0/3/0 8000420/0/3/0/3/0 8000000/0/4/6/4/0 8000020/0/10/0/10/0 8000420/0/10/0/10/0 8000000/0/11/5/11/0 8000020/0/16/0/16/0 8000420/0/16/0/16/0 8000000/0/17/6/17/0 8000020/0/23/0/23/0 8000020/0/23/0/23/0 8000410/0/23/1/23/0 8000000/0/25/4/25/0 8000020/0/29/0/29/0 8000420/0/29/0/29/0 8000000/0/30/3/30/0 8000020/0/33/0/33/0 8000420/0/33/0/33/0 8000000/0/34/4/34/0 8000020/0/38/0/38/0 8000020/0/38/0/38/0 8000410/0/38/1/38/0 8000000/0/40/3/40/0 8000020/0/43/0/43/0 8000420/0/43/0/43/0 8000000/0/44/8/44/0 8000020/0/52/0/52/0 8000420/0/52/0/52/0 8000010/0/53/4/53/0 8000030/0/57/0/57/0 8000430/0/57/0/57/0 8000000/0/58/2/58/0 8000020/0/60/0/60/0 8000420/0/60/0/60/0 8000000/0/61/3/61/0 8000020/0/64/0/64/0 8000420/0/64/0/64/0 8000000/0/65/6/65/0 8000020/0/71/0/71/0 8000420/0/71/0/71/0 8000410/0/72/1/72/0 8000000/0/74/1/74/0 8000020/0/75/0/75/0 8000020/0/75/0/75/0 8000410/0/75/1/75/0 8000000/0/77/1/77/0 8000020/0/78/0/78/0 8000020/0/78/0/78/0 8000410/0/78/1/78/0 8000400/0/80/1/80/0 8000410/0/82/1/82/0 221a0410/38/84/1/84/0 28000000/0/86/4/86/0 28000020/0/90/0/90/0 28000420/0/90/0/90/0 321a0410/34/91/1/91/0 8000000/0/93/4/93/0 8000020/0/97/0/97/0 8000420/0/97/0/97/0 8000000/0/98/6/98/0 8000020/0/104/0/104/0 8000420/0/104/0/104/0 8000000/0/105/3/105/0 8000020/0/108/0/108/0 8000420/0/108/0/108/0 8000000/0/109/4/109/0 8000020/0/113/0/113/0 8000420/0/113/0/113/0 8000000/0/114/4/114/0 8000020/0/118/0/118/0 8000420/0/118/0/118/0 8000000/0/119/3/119/0 8000020/0/122/0/122/0 8000420/0/122/0/122/0 8000000/0/123/2/123/0 8000020/0/125/0/125/0 8000420/0/125/0/125/0 8000000/0/126/6/126/0 8000020/0/132/0/132/0 8000420/0/132/0/132/0 8000000/0/133/9/133/0 8000020/0/142/0/142/0 8000420/0/142/0/142/0 8000000/0/143/4/143/0 8000020/0/147/0/147/0 8000420/0/147/0/147/0 8000000/0/148/2/148/0 8000020/0/150/0/150/0 8000020/0/150/0/150/0 8000010/0/150/1/150/0 8000000/0/151/4/151/0 8000020/0/155/0/155/0 8000420/0/155/0/155/0 8000000/0/156/3/156/0 8000020/0/159/0/159/0 8000420/0/159/0/159/0 8000000/0/160/6/160/0 8000020/0/166/0/166/0 8000020/0/166/0/166/0 8000010/0/166/1/166/0"},
    };
    auto const enregistrements = [&](Cas const &c) {
        Francais(c.francais);
        nbk::ChaineNAvecAttributs t{nbk::ChaineN(c.texte.c_str())};
        if (c.attribut != 0)
            t.MetsAttribut(1, 2, c.attribut);
        return ChampsDesEnregistrements(*Phrase(t));
    };
    // Forward, then backward: each sentence after a shorter and after a
    // longer one.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(enregistrements(c), c.enregistrements);
    }
    for (auto i = std::rbegin(cas); i != std::rend(cas); ++i) {
        SCOPED_TRACE(i->nom);
        EXPECT_EQ(enregistrements(*i), i->enregistrements);
    }
}

// A sentence's root segment shares the block of its tokens: through
// tokenisations that grow the block and shrink what it holds, segmentations
// again over the same tokens, and a root made before any token, its records
// are those of a fresh sentence of the same text and its root covers them.
TEST_F(Jetonisation, TheRootSegmentInTheTokensBlockFollowsEveryTokenisation)
{
    Francais(false);
    // n words of two letters: one record each without French.
    auto const mots = [](std::size_t n, char16_t lettre) {
        std::u16string t;
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0)
                t += u' ';
            t += lettre;
            t += char16_t(u'a' + i % 26);
        }
        return t;
    };
    // The records, the tokens and the root segment (whose daughters, with a
    // passage in brackets, it destroys with itself) agree; segmenting twice
    // builds the root again in the same place.
    auto const verifie = [&](PhraseImpl &p, std::size_t attendus) {
        std::u16string const texte = std::u16string(p.DonneTexteTexteur(true).Prete());
        EXPECT_EQ(p.NbJetons(), int32_t(attendus));
        EXPECT_EQ(ChampsDesEnregistrements(p), ChampsDesEnregistrements(*Phrase(texte)));
        for (int repete = 0; repete < 2; ++repete) {
            p.Segmente(false);
            Segment const *racine = p.DonneSegmentRacine();
            ASSERT_NE(racine, nullptr);
            EXPECT_EQ(racine->JetonDebut(), 0);
            EXPECT_EQ(racine->JetonFin(), int32_t(attendus));
            EXPECT_EQ(racine->DonnePhrase(), &p);
        }
    };
    for (std::size_t n : {std::size_t(1), std::size_t(8), std::size_t(200)}) {
        SCOPED_TRACE(n);
        auto const p = Phrase(mots(n, u'm'));
        verifie(*p, n);
        // With a passage in brackets: its two signs are records of their own.
        auto const q = Phrase(mots(n, u'm') + u" (ab cd) ef");
        verifie(*q, n + 5);
        ASSERT_NE(q->DonneSegmentRacine()->DonneFilles(), nullptr);
    }
    // A correction grows the sentence, shrinks it, grows it again: each time
    // it is tokenised and segmented afresh.
    auto const p = Phrase(mots(6, u'm'));
    p->Segmente(false);
    struct Etape {
        std::u16string remplacement;
        std::size_t nbJetons;
    };
    // The whole text, whatever it is now, becomes the replacement.
    auto const remplaceTout = [&](std::u16string const &remplacement) {
        int32_t const fin = int32_t(p->DonneTexteTexteur(true).Prete().size());
        ModifCorr const modif(true, 0, p->NbJetons() - 1, UniChaine(remplacement.c_str()),
                              UniChaine(remplacement.c_str()), 0, fin, 0, fin, ModifCorr::Aucune, false);
        p->ChangeLaGraphieDansTexteur(modif, nbk::ChaineN(remplacement.c_str()));
        ASSERT_EQ(std::u16string(p->DonneTexteTexteur(true).Prete()), remplacement);
    };
    Etape const etapes[] = {{mots(70, u'c'), 70}, {mots(6, u'e'), 6}, {mots(300, u'd'), 300}, {mots(6, u'g'), 6}};
    for (Etape const &e : etapes) {
        SCOPED_TRACE(e.nbJetons);
        remplaceTout(e.remplacement);
        p->DetruisJetons();
        EXPECT_EQ(p->DonneSegmentRacine(), nullptr);
        p->Jetonise();
        verifie(*p, e.nbJetons);
    }
    // A root made while there is no token (the block left by the last
    // tokenisation is empty) does not keep a longer tokenisation from growing
    // the block; it stays, over no token, until the next segmentation.
    remplaceTout(mots(400, u'h'));
    p->DetruisJetons();
    p->Segmente(true);
    ASSERT_NE(p->DonneSegmentRacine(), nullptr);
    EXPECT_EQ(p->DonneSegmentRacine()->JetonFin(), 0);
    EXPECT_NO_THROW(p->Jetonise());
    EXPECT_EQ(p->DonneSegmentRacine()->JetonFin(), 0);
    verifie(*p, 400);
    // A sentence without tokens has a root all the same.
    auto const vide = Phrase(u"");
    vide->Segmente(false);
    ASSERT_NE(vide->DonneSegmentRacine(), nullptr);
    EXPECT_EQ(vide->DonneSegmentRacine()->JetonFin(), 0);
    // A second owner keeps the sentence, its records and its root after the
    // first lets it go.
    std::shared_ptr<PhraseImpl> seconde;
    {
        auto premiere = Phrase(mots(9, u'k'));
        premiere->Segmente(false);
        seconde = premiere;
    }
    EXPECT_EQ(seconde->DonneSegmentRacine()->JetonFin(), 9);
    verifie(*seconde, 9);
}

// Plain texts are read sixteen units at a time, then four: a unit that needs
// the converters is seen wherever it stands among the sixteen or the four,
// and in the units left after the last four, in texts shorter than sixteen
// units and in texts of several sixteens.
TEST_F(Jetonisation, AUnitToConvertIsSeenAtEveryPlace)
{
    nbk::ConvertisseurUnicode<nbk::ChaineNAvecAttributs> unicode;
    ConvertisseurCaracteresSpeciaux speciaux;
    nbk::SuiteDeMapChaines<nbk::ChaineNAvecAttributs> suite;
    suite.AjouteConvertisseur(&unicode);
    suite.AjouteConvertisseur(&speciaux);
    // A ligature, a combining mark, a soft hyphen, and a hyphen before a line
    // break (a control, the units just below the printable ones), which the
    // converters join; then plain units outside ASCII.
    for (std::u16string const u : {u"\uFB01", u"\u0301", u"\u00AD", u"-\n", u"-\u000B", u"\u00A0", u"\u0100"}) {
        // The hyphen joins only inside a word.
        bool const trait = u.front() == u'-';
        for (std::u16string const mot : {u"abcdefghij", u"abcdefghijklmnopqrstuvwxyzabcdefghijklmn"}) {
            for (std::size_t k = trait ? 1 : 0; k <= (trait ? mot.size() - 1 : mot.size()); ++k) {
                std::u16string texte = mot;
                texte.insert(k, u);
                SCOPED_TRACE(std::to_string(unsigned(u.back())) + " at " + std::to_string(k) + " of " +
                             std::to_string(texte.size()));
                nbk::ChaineNAvecAttributs const interne =
                    suite.ConvertisExterneAInterne(nbk::ChaineNAvecAttributs(nbk::ChaineN(texte)));
                auto const p = Phrase(texte);
                EXPECT_EQ(std::u16string(p->DonneTexteOrigAnalyse().Prete()),
                          std::u16string(interne.Chaine().Prete()));
            }
        }
    }
}

// Below 0x100, the tokeniser takes every letter and mark for Latin without
// looking the script up: none stands among the controls.
TEST_F(Jetonisation, LettersAndMarksOfLatin1AreLatin)
{
    Francais(false);
    for (char16_t c = 0; c < 0x100; ++c) {
        if (!UniCaractere::EstLettreOuDiacritique(c))
            continue;
        SCOPED_TRACE(unsigned(c));
        EXPECT_TRUE((c >= 0x20 && c <= 0x7F) || c >= 0xA0);
        // Between two letters, it joins them into one word.
        std::u16string texte = u"x";
        texte += c;
        texte += u"y";
        EXPECT_EQ(Phrase(texte)->NbJetons(), 1);
    }
    // Above, the script decides: a Latin letter joins a word, a Greek or
    // Cyrillic one cuts it.
    EXPECT_EQ(Phrase(u"x\u0101y")->NbJetons(), 1);
    EXPECT_EQ(Phrase(u"x\u03B1y")->NbJetons(), 3);
    EXPECT_EQ(Phrase(u"x\u0436y")->NbJetons(), 3);
}

// ---- Plain sentences read with the single-blank scan ----

namespace {

// Everything the tokenisation leaves in a sentence: records, texts and their
// attributes, the position map, the forced languages and the flags.
std::string Etat(PhraseImpl const &p)
{
    std::string r = ChampsDesEnregistrements(p);
    auto const texte = [&r](char const *nom, nbk::ChaineNAvecAttributs const &t) {
        r += std::string("\n") + nom + ": " + to_string(t.Chaine());
        for (auto const &segment : t.Attributs())
            r += " [" + std::to_string(boost::icl::first(segment.first)) + "," +
                 std::to_string(boost::icl::last(segment.first)) + "]=" + std::to_string(segment.second);
    };
    // Lent only once the sentence holds tokens.
    if (auto const affiche = p.DonneTexteAffiche())
        texte("displayed", *affiche);
    texte("analysed", p.DonneTexteOrigAnalyseAvecAttributs());
    nbk::MapPos const &carte = p.DonneMapPos();
    r += "\nmap " + std::to_string(carte.LongueurExterne()) + "/" + std::to_string(carte.LongueurInterne()) + "/" +
         std::to_string(int(carte.InsertionParDefautDeLaMap()));
    for (nbk::MapPos::Bloc const &b : carte.PreteBlocs())
        r += " " + std::to_string(b.debutExterne) + "-" + std::to_string(b.finExterne) + ":" +
             std::to_string(b.debutInterne) + "-" + std::to_string(b.finInterne) + (b.attributs.unPourUn ? "u" : "") +
             (b.attributs.remplacable ? "r" : "");
    r += "\nlanguages";
    for (auto const &segment : p.DonneLanguesForcees())
        r += " [" + std::to_string(boost::icl::first(segment.first)) + "," +
             std::to_string(boost::icl::last(segment.first)) + "]=" + std::to_string(segment.second);
    r += std::string("\nnon-Latin ") + (p.ContientJetonNonLatin() ? "1" : "0") + " saturated " +
         (p.PositionsSaturees() ? "1" : "0");
    return r;
}

} // namespace

// Most sentences hold only units that need no conversion, with spaces for
// their only blanks: their tokens are read without the general scan's checks.
// On every sentence of the table, with and without French, with a cutting
// span or a language or a style on part of it, and once more after a
// correction has changed it, the tokeniser gives what the unit-by-unit scan
// gives.
TEST_F(Jetonisation, PlainSentencesAreTokenisedAsByTheGeneralScan)
{
    std::u16string const tresLongue = [] {
        std::u16string t;
        while (t.size() < std::size_t(PhraseImpl::kPositionMax) + 40)
            t += u"mot, 12 ";
        return t;
    }();
    std::u16string const blancs = u"a" + std::u16string(300, u' ') + u"b";
    std::vector<std::u16string> cas = {
        u"",
        u"a",
        u"y",
        u".",
        u" ",
        u"   ",
        u"  Le chat dort.  ",
        u"Le chat dort.",
        u"The cat's bed, isn't it?",
        u"l'avion l\u2019avion aujourd'hui",
        u"12,5 % of 1234 and 3.14",
        u"See http://www.example.com/a-b_c?x=1&y=2#z or mail@example.org.",
        u"Wait..........what?!  ----------  ***********",
        u"nine.........dots and .......... after a space",
        u"Caf\u00E9 cr\u00E8me \u00E0 l'\u00E9t\u00E9, na\u00EFve \u00C9lo\u00EFse",
        u"\u0152uvre \u2013 \u201Ccit\u00E9e\u201D \u2014 \u2018quote\u2019\u2026",
        u"Oui\u00A0! Non\u202F? peut-\u00EAtre",
        u"Oui\u00A0!",
        u"Non\u202F?",
        u"\u00A0 a \u00A0",
        u"\u043C\u0438\u0440 \u03B1\u03B2\u03B3 mixed \u0436",
        u"emoji \U0001F600 and \U0001D400 letter",
        u"tab\tand\rbreak\nline",
        u"soft\u00ADhyphen and \uFB01 ligature",
        u"invisible\u200B space \u200Bhere",
        u"x\u0301 combining",
        u"A B C a b c",
        blancs,
        tresLongue,
    };
    // Words read eight letters at a time: of every length around the eight,
    // sixteen and the end of the text, and broken at every place by a
    // Latin-1 letter, a digit, an apostrophe, a capital, a full-width or
    // another script's letter.
    for (std::size_t lg = 1; lg <= 18; ++lg) {
        std::u16string const mot = std::u16string(u"abcdefghijklmnopqrstuvwxyz").substr(0, lg);
        cas.push_back(mot);
        cas.push_back(mot + u"  ");
        cas.push_back(u"x " + mot + u".");
        for (std::size_t k = 0; k < lg; ++k)
            for (char16_t const autre : {u'\u00E9', u'7', u'\'', u'Q', u'\uFF41', u'\u0436', u' '}) {
                std::u16string t = mot;
                t[k] = autre;
                cas.push_back(t + u" fin");
            }
    }
    struct Variante {
        char const *nom;
        bool francais;
        uint32_t attribut; // on units [1, 3) when not 0
    };
    Variante const variantes[] = {
        {"plain", false, 0},
        {"French", true, 0},
        {"a cutting span", true, 4},
        {"another cutting span", false, 8},
        {"a language", true, 128},
        {"a style", true, 1},
    };
    for (Variante const &v : variantes) {
        Francais(v.francais);
        for (std::u16string const &texte : cas) {
            SCOPED_TRACE(std::string(v.nom) + ": " + to_string(nbk::ChaineN(texte.substr(0, 60))));
            nbk::ChaineNAvecAttributs t{nbk::ChaineN(texte.c_str())};
            if (v.attribut != 0 && texte.size() >= 3)
                t.MetsAttribut(1, 2, v.attribut);
            std::string const rapide = Etat(*Phrase(t));
            std::string simple;
            {
                unites_ascii::UnParUnSurCeFil const unParUn;
                simple = Etat(*Phrase(t));
            }
            EXPECT_EQ(rapide, simple);
        }
    }

    // A correction, then the sentence tokenised again from its new text.
    auto const corrigee = [this]() {
        auto p = Phrase(u"Le chat dort.", nullptr, 0, 100);
        ModifCorr const modif(true, 1, 1, UniChaine(u"gros  chat"), UniChaine(u"gros  chat"), 103, 107, 3, 7,
                              ModifCorr::Aucune, false);
        p->ChangeLaGraphieDansTexteur(modif, nbk::ChaineN(u"gros  chat"));
        p->ChangeLaGraphieDansCorrecteur(modif);
        p->DetruisJetons();
        p->Jetonise();
        EXPECT_EQ(to_string(p->DonneTexteAffiche().Chaine()), "Le gros  chat dort.");
        return Etat(*p);
    };
    Francais(true);
    std::string const rapide = corrigee();
    unites_ascii::UnParUnSurCeFil const unParUn;
    EXPECT_EQ(rapide, corrigee());
}
