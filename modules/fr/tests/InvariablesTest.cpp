// The numbers and the words that do not agree as adjectives do, through the
// analyser over the staged French lexicon: "cent", "quatre-vingt" and "mille"
// by what follows them, "et demi" by its noun, "possible" after "le plus de"
// and "que"; and the many places where the same words are right.
#include <gtest/gtest.h>

#include <string>

#include "modules/common/regles/ErrRegle.h"
#include "modules/fr/tests/GrammaireSurPhrases.h"

namespace {

// Runs whole French sentences through the grammar analyser to pin down words whose agreement
// depends on their neighbours. Each rule is tested from both sides: faulty sentences must give the
// expected correction, and sentences where the same words are right must stay silent. The shared
// fixture supplies the analysis and both kinds of check, so a new case is normally just another
// table row or phrase.
class Invariables : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(Invariables, NumbersTakeTheirPluralOnlyWhenTheyEndTheNumber)
{
    // Each row holds a label for failures, the sentence, the word to be reported and the whole
    // corrected sentence. What follows decides the form: in "deux cents mille" the number goes on,
    // so "cents" loses its s, while in "trois cent millions" the next word is a noun and "cent"
    // gains one.
    essais_grammaire::Faute const cas[] = {
        {"cent multiplied before a noun", u"Il a payé deux cent euros.", u"cent", u"Il a payé deux cents euros."},
        {"cent multiplied before a noun of number", u"Ils ont trois cent millions d’habitants.", u"cent",
         u"Ils ont trois cents millions d’habitants."},
        {"cents before another number", u"Il compte deux cents trois pages.", u"cents",
         u"Il compte deux cent trois pages."},
        {"cents before mille", u"La ville a deux cents mille habitants.", u"cents",
         u"La ville a deux cent mille habitants."},
        {"quatre-vingt before a noun", u"Elle a quatre-vingt ans.", u"quatre-vingt", u"Elle a quatre-vingts ans."},
        {"quatre-vingts before a number", u"Il y a quatre-vingts mille personnes.", u"quatre-vingts",
         u"Il y a quatre-vingt mille personnes."},
        {"mille with an s before a noun", u"Ils ont vendu deux milles livres.", u"milles",
         u"Ils ont vendu deux mille livres."},
        {"mille with an s before a number", u"Le pont mesure trois milles cinq cents mètres.", u"milles",
         u"Le pont mesure trois mille cinq cents mètres."},
        {"a capital stays", u"Deux Cent euros suffisent.", u"Cent", u"Deux Cents euros suffisent."},
    };
    VerifieFautes(cas, regles::kCodeAccordNombreGN);
}

TEST_F(Invariables, RightNumbersReportNothing)
{
    // These guard against a rule that looks only at the multiplier: "page deux cent" has one and
    // still takes no s, being an ordinal.
    std::u16string const phrases[] = {
        u"Il a payé deux cents euros pour trois cent vingt pages.",
        u"Elle a quatre-vingts ans et lui quatre-vingt-dix.",
        u"La ville compte deux cent mille habitants et deux mille écoles.",
        // Ordinals, and "cent" that nothing multiplies.
        u"Voyez la page deux cent du manuel.",
        u"En l’an deux cent, la ville était petite.",
        u"Il a cent euros et mille cent livres.",
        // The mile.
        u"Le navire est à trois milles marins de la côte.",
        u"Ils ont marché des milles.",
        // The coin.
        u"Il reste quelques cents dans sa poche.",
    };
    VerifieSilence(phrases);
}

TEST_F(Invariables, HalfAgreesWithItsNounInGenderOnly)
{
    essais_grammaire::Faute const cas[] = {
        {"feminine noun", u"Le train part dans deux heures et demi.", u"demi",
         u"Le train part dans deux heures et demie."},
        {"plural written", u"Il a attendu une heure et demies.", u"demies", u"Il a attendu une heure et demie."},
        {"masculine noun", u"Il a mangé un kilo et demie de pommes.", u"demie",
         u"Il a mangé un kilo et demi de pommes."},
        {"masculine plural written", u"Il a marché trois kilomètres et demis.", u"demis",
         u"Il a marché trois kilomètres et demi."},
    };
    // The table mixes gender and number faults, whereas VerifieFautes takes one code for all its
    // rows, so the checks are spelt out here and the codes compared afterwards.
    for (essais_grammaire::Faute const &f : cas) {
        SCOPED_TRACE(f.nom);
        auto const t = Grammaire(f.texte);
        // Fatal on purpose, since the lines below index t[0]; a failure here also ends the whole
        // test, leaving later rows and the codes unchecked.
        ASSERT_EQ(t.size(), 1u) << essais_regles::Decris(t);
        EXPECT_EQ(essais_regles::Utf8(t[0].mots), essais_regles::Utf8(f.mot));
        EXPECT_EQ(essais_regles::Utf8(t[0].corrigee), essais_regles::Utf8(f.corrigee));
        // The corrected sentence goes back through the analyser and must come out with no report,
        // so a correction can't create a new fault.
        EXPECT_EQ(essais_regles::Decris(Grammaire(t[0].corrigee)), "");
    }
    // The gender is the fault when it differs, the number otherwise.
    EXPECT_EQ(Grammaire(cas[0].texte).at(0).code, regles::kCodeAccordGenreGN);
    // Rows are picked by position, so reordering the table means changing these indexes. "demies"
    // after "une heure" is already feminine, which leaves only the number wrong.
    EXPECT_EQ(Grammaire(cas[1].texte).at(0).code, regles::kCodeAccordNombreGN);
    EXPECT_EQ(Grammaire(cas[2].texte).at(0).code, regles::kCodeAccordGenreGN);
    // "demis" is masculine like "kilomètres", so the fault is its plural, even though three
    // kilometres are counted.
    EXPECT_EQ(Grammaire(cas[3].texte).at(0).code, regles::kCodeAccordNombreGN);
}

TEST_F(Invariables, RightHalvesReportNothing)
{
    // "midi et demi" and "minuit et demie" keep both genders accepted, and the hyphenated
    // "demi-journées" shows that a plural noun after it changes nothing.
    std::u16string const phrases[] = {
        u"Il part dans deux heures et demie, avec un kilo et demi de pommes.",
        // Either is written after noon and midnight.
        u"Rendez-vous à midi et demi ou à minuit et demie.",
        u"Il a une demi-heure et trois demi-journées.",
        // "demi" as a noun, and a noun after it.
        u"Il a bu deux demis au comptoir.",
        u"Il a pris un billet et demi-tarif.",
    };
    VerifieSilence(phrases);
}

TEST_F(Invariables, PossibleAfterLePlusDeAndQueStaysSingular)
{
    essais_grammaire::Faute const cas[] = {
        {"le plus de", u"Faites le plus de progrès possibles.", u"possibles", u"Faites le plus de progrès possible."},
        {"le moins de", u"Faites le moins de fautes possibles.", u"possibles", u"Faites le moins de fautes possible."},
        {"que possible", u"Ils viendront aussi nombreux que possibles.", u"possibles",
         u"Ils viendront aussi nombreux que possible."},
    };
    VerifieFautes(cas, regles::kCodeAccordNombreGN);
    // "les plus grands possibles" has a plural article and no "de", so it must not be taken for
    // "le plus de" and keeps its s.
    std::u16string const phrases[] = {
        u"Faites le moins de fautes possible.",
        u"Toutes les solutions possibles ont été essayées.",
        u"Les cas possibles sont nombreux, et les plus grands possibles aussi.",
    };
    VerifieSilence(phrases);
}

} // namespace
