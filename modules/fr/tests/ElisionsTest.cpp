// The elided words as the grammar reads them: "n'est", "j'ai", "qu'il",
// "l'ont" are one word for the spelling check and two for the grammar, with
// both apostrophes; a fault found on one half is reported over the whole
// word, and its proposal keeps the elided half as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/fr/tests/GrammaireSurPhrases.h"

namespace {

class Elisions : public essais_grammaire::GrammaireSurPhrases {};

TEST_F(Elisions, TheParticipleAgreesPastAnElidedNe)
{
    essais_grammaire::Faute const cas[] = {
        {"n' typographic", u"Elle n\u2019est pas resté longtemps.", u"resté", u"Elle n\u2019est pas restée longtemps."},
        {"n' straight", u"Elle n'est pas resté longtemps.", u"resté", u"Elle n'est pas restée longtemps."},
        {"n'y plural", u"Ils n\u2019y sont jamais venu.", u"venu", u"Ils n\u2019y sont jamais venus."},
    };
    VerifieFautes(cas, regles::kCodeAccordParticipe);
}

TEST_F(Elisions, TheVerbAfterAnElidedWordTakesItsSubject)
{
    essais_grammaire::Faute const cas[] = {
        {"j' subject", u"J\u2019avons faim.", u"J\u2019avons", u"J\u2019ai faim."},
        {"qu'il", u"Je sais qu\u2019il mangent.", u"mangent", u"Je sais qu\u2019il mange."},
        {"s'il", u"Dis-moi s'ils vient demain.", u"vient", u"Dis-moi s'ils viennent demain."},
    };
    VerifieFautes(cas, regles::kCodeAccordSujetVerbe);
}

TEST_F(Elisions, TheInfinitiveAfterAnElidedAuxiliary)
{
    essais_grammaire::Faute const cas[] = {
        {"j'ai", u"J\u2019ai manger une pomme.", u"manger", u"J\u2019ai mangé une pomme."},
        {"n'a", u"Il n\u2019a pas manger.", u"manger", u"Il n\u2019a pas mangé."},
        {"n' past jamais", u"Elle n'a jamais chanter.", u"chanter", u"Elle n'a jamais chanté."},
    };
    VerifieFautes(cas, regles::kCodeParticipeInfinitif);
}

TEST_F(Elisions, AnElidedClitiqueBeforeTheHomophone)
{
    essais_grammaire::Faute const cas[] = {
        {"l'on for l'ont", u"Ils l\u2019on vu hier.", u"l\u2019on", u"Ils l\u2019ont vu hier."},
        {"straight apostrophe", u"Elles l'on fini.", u"l'on", u"Elles l'ont fini."},
        {"n'on", u"Ils n\u2019on rien dit.", u"n\u2019on", u"Ils n\u2019ont rien dit."},
        {"d'ou", u"D'ou vient-il ?", u"D'ou", u"D'où vient-il ?"},
    };
    VerifieFautes(cas, regles::kCodeHomophone);
}

TEST_F(Elisions, ElidedWordsThatAreRightReportNothing)
{
    std::u16string const phrases[] = {
        u"Elle n\u2019est pas restée longtemps. Il n'est pas venu.",
        u"J\u2019ai mangé une pomme et j'aime les poires.",
        u"Je sais qu\u2019il vient et qu'elles viennent.",
        u"Si l\u2019on veut, on peut. Ils l\u2019ont vu.",
        u"S\u2019il vous plaît, dites-le-lui.",
        u"C\u2019est lui qui l\u2019a dit, c\u2019est-à-dire hier.",
        u"Aujourd\u2019hui, quelqu\u2019un est venu jusqu\u2019à la presqu\u2019île.",
        u"Elle s\u2019est lavé les mains, elle s\u2019est levée tôt.",
        u"D\u2019abord, il m\u2019a dit qu\u2019il t\u2019aimait.",
        // An apostrophe at the end, or two in a row, or no letter after.
        u"Il dit « jusqu\u2019 » puis s\u2019arrête. L'' est vide. Il écrit l' seul.",
        // A word the lexicon lacks after the elision.
        u"Elles l\u2019ontt vu. Il n\u2019estzz pas là.",
    };
    VerifieSilence(phrases);
}

} // namespace
