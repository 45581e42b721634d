// Taking an edited text: the zones given again unchanged keep their sentences
// without being cut again, and only the changed zones are cut. Each case takes
// a text, analyses it, then takes its edited versions one after the other;
// after every step, three controllers must agree:
//   - the controller under test, which reuses the unchanged zones;
//   - a controller taking the same steps with the record of its last cut
//     dropped before each take, so that every zone is cut and paired again;
//   - a fresh controller given only the step's text.
// The first two keep and replace the same sentences and record the same zones,
// proper nouns and notices; all three give the same sentences, with the same
// intrusion level and type, case and paragraph marks, and the same detections.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "libcorekit/strings/ChaineTemplateAvecAttributsSegments.h"
#include "libparlance/corrector/AnalyseurML.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/Correction.h"
#include "libparlance/results/ResAnalyseML.h"
#include "libparlance/tests/corrector/CtrlCorrImplFixture.h"

namespace {

using fixture::GenreRegle;
using fixture::RegleScriptee;
using ctrlcorressais::ClientEnregistreur;

// One zone: its text and, when given, the part to cut.
struct Zone {
    std::u16string texte;
    int32_t debut = 0;
    int32_t fin = -1;
};
using Etape = std::vector<Zone>;

struct Cas {
    char const *nom;
    std::vector<Etape> etapes;
    // Taking the last step again keeps every sentence.
    bool repriseStable = true;
};

TexteACorriger Texte(Etape const &zones)
{
    TexteACorriger texte;
    for (Zone const &z : zones) {
        nbk::ChaineN const chaine{std::u16string_view(z.texte)};
        int32_t const fin = z.fin < 0 ? static_cast<int32_t>(z.texte.size()) : z.fin;
        texte.Zones.emplace_back(ZoneACorriger::TexteAttribue(chaine), z.debut, fin, false);
    }
    return texte;
}

std::u16string const kZ0 = u"Le chat dort sur le tapis de Paul. Il dit oui à sa voisine Marie. La cuisine est ici.";
std::u16string const kZ1 = u"Une phrase est ici. Le chat dort. Il dit oui.";
std::u16string const kZ2 = u"La voisine dort sur le tapis de la cuisine. Le chat dit oui.";

// One zone long enough for the interlocutor search to leave its middle out
// until a sentence near an end speaks to the reader.
std::u16string Longue(std::u16string const &milieu, std::u16string const &debut = u"")
{
    std::u16string texte = debut;
    for (int i = 0; i < 30; ++i)
        texte += (i == 15 ? milieu : u"La voisine dort sur le tapis numéro " + std::u16string(1, u'a' + i % 26) + u". ");
    return texte;
}

// One zone long enough for its cut to restart before an edit in its middle
// and rejoin the old cut after it; with lignes, each sentence on its own line.
std::u16string TresLongue(std::u16string const &milieu, std::u16string const &fin = u"", bool lignes = false)
{
    std::u16string texte;
    for (int i = 0; i < 120; ++i) {
        texte += i == 60 ? milieu : u"La voisine dort sur le tapis numéro " + std::u16string(1, u'a' + i % 26) + u".";
        texte += lignes ? u"\n" : u" ";
    }
    return texte + fin;
}

// The same with carriage returns alone ending its lines.
std::u16string TresLongueRetours(std::u16string const &milieu)
{
    std::u16string texte = TresLongue(milieu, u"", true);
    for (char16_t &c : texte)
        if (c == u'\n')
            c = u'\r';
    return texte;
}

// Sentences enough to stretch further than a restart's and a rejoining's
// reach around an edit.
std::u16string Etendue(std::u16string const &phrase)
{
    std::u16string texte;
    for (int i = 0; i < 70; ++i)
        texte += phrase;
    return texte;
}

Cas const kCas[] = {
    // Kept zones hand their records (signs, quotations) on at each take.
    {"zones with signs kept beside an edited zone, then the signs moved to it",
     {{{u"Il dit (oui) « ici ». Le chat dort."}, {kZ1}},
      {{u"Il dit (oui) « ici ». Le chat dort."}, {u"Une phrase est là. Le chat dort. Il dit oui."}},
      {{u"Il dit oui ici. Le chat dort."}, {u"Une phrase (est) là. Le chat « dort ». Il dit oui."}},
      {{u"Il dit oui ici. Le chat dort."}, {u"Une phrase (est) là. Le chat « dort ». Il dit non."}}}},
    {"a zone one character longer, then one shorter",
     {{{kZ0}, {kZ1}}, {{kZ0}, {kZ1 + u" "}}, {{kZ0}, {kZ1}}, {{kZ0.substr(0, kZ0.size() - 1)}, {kZ1}}}},
    {"a very long zone: a word replaced, then a sentence end typed in the middle",
     {{{TresLongue(u"Le chat dort ici.")}}, {{TresLongue(u"Le chien dort ici.")}},
      {{TresLongue(u"Le chien dort. Ici.")}}}},
    {"a very long zone: a low quote typed in the middle, then a closing quote",
     {{{TresLongue(u"Il dit oui.")}}, {{TresLongue(u"Il dit „oui.")}}, {{TresLongue(u"Il dit „oui“.")}},
      {{TresLongue(u"Il dit oui“.")}}}},
    {"a very long zone: dialogue marks opened in the middle, closed near the end, then removed",
     {{{TresLongue(u"Il dit oui.")}}, {{TresLongue(u"« Il dit oui.")}},
      {{TresLongue(u"« Il dit oui.", u"Le chat dort. » Il dort.")}}, {{TresLongue(u"Il dit oui.", u"Le chat dort. » Il dort.")}}}},
    {"a very long zone: a parenthesis opened in the middle and closed near the end",
     {{{TresLongue(u"Le chat dort ici.")}}, {{TresLongue(u"Le chat (dort ici.")}},
      {{TresLongue(u"Le chat (dort ici.", u"Il dit oui.) Le tapis dort.")}}}},
    {"a very long zone of lines: an edit, a line break and a run of blank lines in the middle",
     {{{TresLongue(u"Le chat dort ici.", u"", true)}}, {{TresLongue(u"Le chien dort ici.", u"", true)}},
      {{TresLongue(u"Le chien dort\nici.", u"", true)}},
      {{TresLongue(u"Le chien dort\n\n\n\n\n\n\n\n\nici.", u"", true)}},
      {{TresLongue(u"le chien dort ici", u"", true)}}}},
    {"a very long zone of carriage-return lines: an edit, a sentence end, a line break in the middle",
     {{{TresLongueRetours(u"Le chat dort ici.")}}, {{TresLongueRetours(u"Le chien dort ici.")}},
      {{TresLongueRetours(u"Le chien dort. Ici.")}}, {{TresLongueRetours(u"Le chien dort\rici.")}},
      {{TresLongueRetours(u"Le chien dort\r\nici.")}}}},
    {"a very long zone: a change longer than the cut's reach around it, then given back",
     {{{TresLongue(u"Le chat dort ici.")}}, {{TresLongue(Etendue(u"Le chien dort sur le tapis de Paul. "))}},
      {{TresLongue(Etendue(u"Le chien dort sur le tapis; "))}}, {{TresLongue(u"Le chat dort ici.")}}}},
    {"a very long zone of lines: a semicolon typed at a line end",
     {{{TresLongue(u"Le chat dort ici.", u"", true)}}, {{TresLongue(u"Le chat dort ici;", u"", true)}},
      {{TresLongue(u"Le chat dort ici 1;", u"", true)}}}},
    // A very long zone is cut again around its change only, and its kept
    // sentences are matched from its ends: these change its first and last
    // sentences, and the level or the cut of sentences far from the edit.
    {"a very long zone: its speaking first sentence edited, split, joined to the next, then silent",
     {{{u"Tu dors ici. " + TresLongue(u"Le chat dort ici.")}}, {{u"Tu dors là. " + TresLongue(u"Le chat dort ici.")}},
      {{u"Tu dors. Là. " + TresLongue(u"Le chat dort ici.")}}, {{u"Tu dors là, " + TresLongue(u"Le chat dort ici.")}},
      {{u"Il dort là. " + TresLongue(u"Le chat dort ici.")}}}},
    // The marks a kept sentence takes at one take (its line breaks, whether
    // it ends the zone, its intrusion level) are compared from its record at
    // the next ones, once an edit elsewhere leaves it before or after the
    // change: each step moves the edit to the other side of it.
    {"a very long zone of lines: blank lines after a middle sentence, then edits at its start and at its end",
     {{{TresLongue(u"Le chat dort ici.", u"", true)}}, {{TresLongue(u"Le chat dort ici.\n\n", u"", true)}},
      {{u"Il dort.\n" + TresLongue(u"Le chat dort ici.\n\n", u"", true)}},
      {{u"Il dort.\n" + TresLongue(u"Le chat dort ici.\n\n", u"Le tapis dort.", true)}},
      {{u"Il dort.\n" + TresLongue(u"Le chat dort ici.", u"Le tapis dort.", true)}},
      {{TresLongue(u"Le chat dort ici.", u"Le tapis dort.", true)}}}},
    {"a very long zone: its last sentence removed, then edits at its start and after its new last one",
     {{{TresLongue(u"Le chat dort ici.", u"Il dort.")}}, {{TresLongue(u"Le chat dort ici.")}},
      {{u"Tu dors. " + TresLongue(u"Le chat dort ici.")}},
      {{u"Tu dors. " + TresLongue(u"Le chat dort ici.", u"Il dort.")}},
      {{u"Tu dors. " + TresLongue(u"Le chat dort ici.")}}, {{TresLongue(u"Le chat dort ici.", u"Il dort.")}}}},
    {"a very long zone: a parenthesis opened in the middle, then edits at its start and at its end",
     {{{TresLongue(u"Le chat dort ici.")}}, {{TresLongue(u"Le chat (dort ici.")}},
      {{u"Tu dors. " + TresLongue(u"Le chat (dort ici.")}},
      {{u"Tu dors. " + TresLongue(u"Le chat (dort ici.", u"Il dit oui.) Le tapis dort.")}},
      {{u"Tu dors. " + TresLongue(u"Le chat dort ici.", u"Il dit oui.) Le tapis dort.")}},
      {{TresLongue(u"Le chat dort ici.", u"Il dit oui.) Le tapis dort.")}}}},
    {"a very long zone: its last sentence edited, split, joined to the one before, then removed",
     {{{TresLongue(u"Le chat dort ici.", u"Il dort. Le chat dort ici.")}},
      {{TresLongue(u"Le chat dort ici.", u"Il dort. Le chien dort ici.")}},
      {{TresLongue(u"Le chat dort ici.", u"Il dort. Le chien dort. Ici.")}},
      {{TresLongue(u"Le chat dort ici.", u"Il dort, le chien dort. Ici.")}},
      {{TresLongue(u"Le chat dort ici.")}}}},
    {"a very long zone: a parenthesis opened at its start, up to one closed near its end, then that one removed",
     {{{TresLongue(u"Le chat dort ici.", u"Il dit oui.) Le tapis dort.")}},
      {{u"(" + TresLongue(u"Le chat dort ici.", u"Il dit oui.) Le tapis dort.")}},
      {{u"(" + TresLongue(u"Le chat dort ici.", u"Il dit oui. Le tapis dort.")}},
      {{TresLongue(u"Le chat dort ici.", u"Il dit oui. Le tapis dort.")}}}},
    {"a very long zone: a quotation opened in its first sentence, closed in its last, then opened no more",
     {{{u"Il dit : " + TresLongue(u"Le chat dort ici.", u"Le tapis dort. Il dort.")}},
      {{u"Il dit : « " + TresLongue(u"Le chat dort ici.", u"Le tapis dort. Il dort.")}},
      {{u"Il dit : « " + TresLongue(u"Le chat dort ici.", u"Le tapis dort. » Il dort.")}},
      {{u"Il dit : " + TresLongue(u"Le chat dort ici.", u"Le tapis dort. » Il dort.")}}}},
    {"a very long zone: a sentence deleted in the middle, given back, then excluded text typed in it",
     {{{TresLongue(u"Le chat dort ici.")}}, {{TresLongue(u"")}}, {{TresLongue(u"Le chat dort ici.")}},
      {{TresLongue(u"Le chat {{dort}} ici.")}}, {{TresLongue(u"Le chien {{dort}} ici.")}},
      {{TresLongue(u"Le chien {{dort ici.}}")}}}},

    // Each record keeps what the interlocutor test found in its sentence; a
    // kept sentence near an end is not tested again at the next take.
    {"a very long zone: a speaking last sentence kept while the middle is edited, then changed",
     {{{TresLongue(u"Le chat dort ici.", u"Tu dors ici.")}},
      {{TresLongue(u"Le chien dort ici.", u"Tu dors ici.")}},
      {{TresLongue(u"Le chien dort. Tu dors.", u"Tu dors ici.")}},
      {{TresLongue(u"Le chien dort. Tu dors.", u"Tu dors ici.")}},
      {{TresLongue(u"Le chat dort. Tu dors.", u"Il dort ici.")}},
      {{TresLongue(u"Le chien dort. Tu dors.", u"Il dort ici.")}},
      {{TresLongue(u"Le chien dort. Tu dors.", u"Tu dors ici.")}}}},
    {"one long zone: the speaking middle sentence brought near the end, then the end given back",
     {{{Longue(u"Tu dis oui. ", u"Je dis oui. ")}},
      {{Longue(u"Tu dis non. ", u"Je dis oui. ")}},
      {{Longue(u"Tu dis non. ", u"Je dis oui. ").substr(0, 700)}},
      {{Longue(u"Tu dis oui. ", u"Il dit oui. ").substr(0, 700)}},
      {{Longue(u"Tu dis oui. ", u"Il dit oui. ")}},
      {{Longue(u"Il dit oui. ", u"Il dit oui. ")}},
      {{Longue(u"Tu dis oui. ", u"Il dit oui. ")}}}},
    {"one long zone: a word replaced in the middle",
     {{{Longue(u"Le chat dort ici. ")}}, {{Longue(u"Le chien dort ici. ")}}, {{Longue(u"Le chien dort. Tu dors. ")}}}},
    {"one long zone: the edge starts speaking to the reader, then stops",
     {{{Longue(u"Tu dors ici. ")}}, {{Longue(u"Tu dors ici. ", u"Je dis oui. ")}}, {{Longue(u"Tu dors ici. ")}}}},
    {"one long zone: the first sentence deleted, then given back",
     {{{u"Le chat dort. " + Longue(u"Il dit oui. ")}}, {{Longue(u"Il dit oui. ")}},
      {{u"Le chat dort. " + Longue(u"Il dit oui. ")}}}},
    {"one zone: a sentence added after the last one, then removed",
     {{{u"Le chat dort. Il dit oui."}}, {{u"Le chat dort. Il dit oui. La cuisine est ici."}},
      {{u"Le chat dort. Il dit oui."}}}},
    {"one zone: the same sentence repeated, one copy edited",
     {{{u"Le chat dort. Le chat dort. Le chat dort. Le chat dort."}},
      {{u"Le chat dort. Le chat dort. Le chien dort. Le chat dort."}},
      {{u"Le chat dort. Le chat dort. Le chat dort."}}}},
    {"one zone: excluded text moving across kept sentences",
     {{{u"Le chat dort. {{Il dit oui.}} La cuisine est ici. Le tapis dort."}},
      {{u"Le chat dort. {{Il dit oui. La cuisine est ici.}} Le tapis dort."}},
      {{u"Le chat dort. Il dit oui. La cuisine est ici. Le tapis dort."}}}},
    {"one zone: a line break added between kept sentences",
     {{{u"Le chat dort. Il dit oui. La cuisine est ici."}}, {{u"Le chat dort.\nIl dit oui. La cuisine est ici."}},
      {{u"Le chat dort.\n\nIl dit oui. La cuisine est ici."}}}},
    {"a word replaced in the middle zone",
     {{{kZ0}, {kZ1}, {kZ2}}, {{kZ0}, {u"Une phrase est ici. Le chien dort. Il dit oui."}, {kZ2}}}},
    {"typing at the start of the first zone",
     {{{kZ0}, {kZ1}, {kZ2}}, {{u"Ici " + kZ0}, {kZ1}, {kZ2}}, {{u"Ici le " + kZ0}, {kZ1}, {kZ2}}}},
    {"deleting at the end of the last zone",
     {{{kZ0}, {kZ1}, {kZ2}}, {{kZ0}, {kZ1}, {kZ2.substr(0, kZ2.size() - 5)}}, {{kZ0}, {kZ1}, {u""}}}},
    {"two sentences joined across their boundary",
     {{{kZ0}, {kZ1}, {kZ2}}, {{kZ0}, {u"Une phrase est ici, le chat dort. Il dit oui."}, {kZ2}}}},
    {"a sentence end created, then removed",
     {{{kZ0}, {kZ1}, {kZ2}},
      {{kZ0}, {kZ1}, {u"La voisine dort. Sur le tapis de la cuisine. Le chat dit oui."}},
      {{kZ0}, {kZ1}, {kZ2}}}},
    {"an edit inside dialogue marks spanning sentences",
     {{{kZ0}, {u"Il dit : « Le chat dort. Il dort sur le tapis. » Une phrase est ici."}, {kZ2}},
      {{kZ0}, {u"Il dit : « Le chat dort. Il dort sous le tapis. » Une phrase est ici."}, {kZ2}}}},
    {"an opening mark that pairs the rest of its zone differently",
     {{{kZ0}, {u"Le chat dort. Il dit oui. La cuisine est ici."}, {kZ2}},
      {{kZ0}, {u"Le chat dort. « Il dit oui. La cuisine est ici."}, {kZ2}},
      {{kZ0}, {u"Le chat dort. « Il dit oui. » La cuisine est ici."}, {kZ2}}}},
    {"a zone emptied, the whole text emptied, then given back",
     {{{kZ0}, {kZ1}, {kZ2}}, {{kZ0}, {u""}, {kZ2}}, {{u""}, {u""}, {u""}}, {{kZ0}, {kZ1}, {kZ2}}}},
    {"from an empty text",
     {{{u""}, {u""}}, {{kZ0}, {u""}}, {{kZ0}, {kZ1}}}},
    {"the same sentences in another zone",
     {{{kZ1}, {kZ1}, {kZ1}}, {{kZ1}, {u"Le chat dort. " + kZ1}, {kZ1}}, {{kZ1}, {kZ1}, {kZ1}}}},
    // The first sentence of a zone takes its case from the last sentence of
    // the zone before: after a semicolon it is forced, and it stays kept at
    // the takes that follow.
    {"a semicolon ending the zone before an unchanged one",
     {{{u"Le chat dort sur le tapis."}, {kZ1}}, {{u"Le chat dort sur le tapis;"}, {kZ1}}}},
    {"a zone after a semicolon, edited after its first sentence",
     {{{u"Le chat dort sur le tapis;"}, {kZ1}, {kZ2}},
      {{u"Le chat dort sur le tapis;"}, {u"Une phrase est ici. Le chien dort. Il dit oui."}, {kZ2}},
      {{u"Le chat dort sur le tapis;"}, {u"une phrase est ici. Le chien dort. Il dit oui."}, {kZ2}}}},
    {"a colon ending the zone before a sentence that ends with a semicolon",
     {{{u"Voici la liste :"}, {u"le chat dort;"}, {u"le tapis dort."}},
      {{u"Voici la liste :"}, {u"le chat dort;"}, {u"le tapis dort. Il dit oui."}},
      {{u"Voici la liste."}, {u"le chat dort;"}, {u"le tapis dort. Il dit oui."}}}},
    // A paragraph's mark is that of its first sentence: the kept sentences
    // after a first sentence whose mark changes take the new one, and those
    // of the next paragraph keep theirs.
    {"a numbered paragraph's number removed and typed again",
     {{{u"1. Le chat dort. Il dit oui. La cuisine est ici.\n\nLe tapis dort. Il dit non."}},
      {{u"Le chat dort. Il dit oui. La cuisine est ici.\n\nLe tapis dort. Il dit non."}},
      {{u"1. Le chat dort. Il dit oui. La cuisine est ici.\n\nLe tapis dort. Il dit non."}}}},
    {"a dash typed at the start of a paragraph of kept sentences",
     {{{kZ0}, {u"Le chat dort. Il dit oui.\n\nLa cuisine est ici. Le tapis dort. Il dit non."}, {kZ2}},
      {{kZ0}, {u"Le chat dort. Il dit oui.\n\n— La cuisine est ici. Le tapis dort. Il dit non."}, {kZ2}},
      {{kZ0}, {u"Le chat dort. Il dit oui.\n\n– La cuisine est ici. Le tapis dort. Il dit non."}, {kZ2}},
      {{kZ0}, {u"Le chat dort. Il dit oui.\nLa cuisine est ici. Le tapis dort. Il dit non."}, {kZ2}}}},
    {"a question mark and a semicolon ending a sentence before kept ones",
     {{{u"Le chat dort. le tapis dort. Il dit oui. La cuisine est ici."}},
      {{u"Le chat dort ? le tapis dort. Il dit oui. La cuisine est ici."}},
      {{u"Le chat dort; le tapis dort. Il dit oui. La cuisine est ici."}},
      {{u"Le chat dort : le tapis dort; Il dit oui. La cuisine est ici."}}}},
    // A mark typed early in a zone pairs the marks after it otherwise: the
    // sentences after it stand in another intrusion, though their text and
    // the sentences around them did not change.
    {"an opening mark typed before kept sentences",
     {{{u"Le chat dort. Il dit oui. La cuisine est ici. Le tapis dort."}},
      {{u"Le chat dort. « Il dit oui. La cuisine est ici. Le tapis dort."}},
      {{u"Le chat dort. « Il dit oui. La cuisine est ici. » Le tapis dort."}},
      {{u"Le chat dort. Il dit oui. La cuisine est ici. » Le tapis dort."}}}},
    {"a parenthesis opened and closed far apart in one long zone",
     {{{Longue(u"Le chat dort ici. ")}},
      {{Longue(u"Le chat (dort ici. ")}},
      {{Longue(u"Le chat (dort ici. ") + u"Il dit oui.) La cuisine est ici."}}}},
    {"a question mark before an unchanged zone",
     {{{u"Le chat dort sur le tapis."}, {kZ1}}, {{u"Le chat dort sur le tapis ?"}, {kZ1}}}},
    {"only the bounds of a zone change",
     {{{kZ0}, {kZ1, 0, 19}, {kZ2}}, {{kZ0}, {kZ1, 0, -1}, {kZ2}}, {{kZ0}, {kZ1, 20, -1}, {kZ2}}}},
    {"a zone added and removed",
     {{{kZ0}, {kZ1}}, {{kZ0}, {kZ1}, {kZ2}}, {{kZ0}, {kZ2}}}},
    {"an interlocutor word at the edge of a zone",
     {{{kZ0}, {kZ1}, {kZ2}}, {{kZ0}, {u"Je dis oui. " + kZ1}, {kZ2}}, {{kZ0}, {kZ1}, {kZ2}}}},
    {"a line break ending a paragraph before a kept sentence",
     {{{u"Le chat dort sur le tapis. Il dit oui à sa voisine."}, {kZ2}},
      {{u"Le chat dort sur le tapis.\n\nIl dit oui à sa voisine."}, {kZ2}}}},
    // The zones before the first changed one and after the last keep their
    // sentences as they stand; these move the change to the ends, to two
    // zones at once, and around sentences and signs that repeat.
    {"the first and the last zone edited, then both at once",
     {{{kZ0}, {kZ1}, {kZ2}},
      {{u"Le chien dort sur le tapis de Paul. Il dit oui à sa voisine Marie. La cuisine est ici."}, {kZ1}, {kZ2}},
      {{kZ0}, {kZ1}, {u"La voisine dort sur le tapis de la cuisine. Le chien dit oui."}},
      {{u"Le chien dort. Il dit oui à sa voisine Marie. La cuisine est ici."}, {kZ1},
       {u"La voisine dort. Le chien dit oui."}}}},
    {"a sentence repeated in the zones before and after an edited one",
     {{{kZ1}, {kZ1}, {kZ0}, {kZ1}, {kZ1}},
      {{kZ1}, {kZ1}, {u"Le chat dort sur le tapis de Paul. Le chat dort. La cuisine est ici."}, {kZ1}, {kZ1}},
      {{kZ1}, {kZ1}, {u"Le chat dort. Il dit oui."}, {kZ1}, {kZ1}},
      {{kZ1}, {kZ1}, {kZ0}, {kZ1}, {kZ1}}}},
    {"signs in the kept zones around an edited one",
     {{{u"Il dit « oui » (ici). Le chat dort."}, {kZ1}, {u"« Le chat dort. Il dit oui. » La cuisine est ici."}},
      {{u"Il dit « oui » (ici). Le chat dort."}, {u"Une phrase « est ici. Le chat dort. Il dit oui."},
       {u"« Le chat dort. Il dit oui. » La cuisine est ici."}},
      {{u"Il dit « oui » (ici). Le chat dort."}, {kZ1}, {u"« Le chat dort. Il dit oui. » La cuisine est ici."}}}},
    {"a zone's end mark changed before two kept zones",
     {{{u"Le chat dort sur le tapis."}, {kZ1}, {kZ2}}, {{u"Le chat dort sur le tapis;"}, {kZ1}, {kZ2}},
      {{u"Le chat dort sur le tapis :"}, {kZ1}, {kZ2}}, {{u"Le chat dort sur le tapis."}, {kZ1}, {kZ2}}}},
    {"a numbered paragraph in a kept zone after an edited one",
     {{{kZ0}, {u"1. Le chat dort. Il dit oui.\n\n2. La cuisine est ici."}, {kZ2}},
      {{u"Le chien dort sur le tapis de Paul."}, {u"1. Le chat dort. Il dit oui.\n\n2. La cuisine est ici."}, {kZ2}},
      {{u"Le chien dort sur le tapis de Paul;"}, {u"1. Le chat dort. Il dit oui.\n\n2. La cuisine est ici."}, {kZ2}}}},
    {"excluded text between braces",
     {{{kZ0}, {u"Une phrase {{est}} ici. Le chat dort."}, {kZ2}},
      {{kZ0}, {u"Une phrase {{est ici. Le chat}} dort."}, {kZ2}}}},
};

// The tokens of the sentence that carry a correction, with the correction's
// first proposal.
std::string Detections(ResAnalyse const *resultat, Phrase const *phrase)
{
    if (resultat == nullptr)
        return "not analysed";
    auto const &ml = static_cast<ResAnalyseML const &>(*resultat);
    std::ostringstream sortie;
    for (int32_t jeton = 0; jeton < phrase->NbJetons(); ++jeton)
        if (ResAnalyseImpl const *segment = ml.DonneResAnalyseImplPourJeton(jeton))
            if (segment->DonneCorrection(jeton) != nullptr)
                sortie << jeton << ' ';
    return sortie.str();
}

// What the cut decides of a sentence, with what a kept sentence keeps from
// the cut that made it or from its re-analysis check (its intrusion level and
// type, its case and paragraph marks), which a fresh cut must set alike.
std::string Decrit(PhraseImpl const &p)
{
    std::ostringstream sortie;
    nbk::ChaineN const &texte = p.DonneTexteTexteurInclBlancs();
    sortie << '[' << std::string(texte.Prete().begin(), texte.Prete().end()) << "] zone " << p.IndexZone() << " at "
           << p.DonneDebutPhDsTexteur() << " rc " << p.NbreDeRC() << " last " << p.EstDernierePhraseDuBloc()
           << " rank " << p.DonneRang() << " level " << int(p.DonneNiveauIntronPhrase()) << " type "
           << int(p.DonneTypeIntronPhrase()) << " paragraph " << p.EstEnDebutDeParagr() << " case "
           << int(p.ForceCassePremierMot()) << " mark " << int(p.DonneMarqueDebutParag());
    return sortie.str();
}

// What the reuse must not change besides: the interlocutor mark the sentence
// kept, the zone records, and the tables built after a new cut.
std::string DecritEtat(CtrlCorrImplDonnees &d)
{
    std::ostringstream sortie;
    for (std::shared_ptr<PhraseImpl> const &p : d.phrases)
        sortie << Decrit(*p) << " speaks " << p->PhraseContientInterlocuteur() << '\n';
    for (InfoZone const &z : d.zones) {
        sortie << "zone " << z.debut << '-' << z.fin << " sentences " << z.premierePhrase << '-' << z.finPhrases
               << " speaks " << z.interlocuteur << " signs";
        for (sIntron const &s : z.introns)
            sortie << ' ' << s.position << '/' << s.positionPartenaire << '/' << int(s.type);
        sortie << " quotes";
        for (sEmpanCitation const &c : z.citations)
            sortie << ' ' << c.debut << '-' << c.fin;
        sortie << '\n';
    }
    std::vector<std::string> noms;
    for (auto const &[mot, nombre] : d.nomsPropresPotentiels)
        noms.push_back(std::string(mot.Prete().begin(), mot.Prete().end()) + "=" + std::to_string(nombre));
    std::sort(noms.begin(), noms.end());
    for (std::string const &n : noms)
        sortie << n << ' ';
    sortie << "\nlist " << d.indicateurProtege << " apostrophe " << d.apostropheTypographique << '\n';
    return sortie.str();
}

class Recoupe : public ctrlcorressais::CtrlCorrImplFixture, public ::testing::WithParamInterface<Cas> {
protected:
    void SetUp() override
    {
        CtrlCorrImplFixture::SetUp();
        fixture::ModuleFixtureFR().reglesAnalyse = {RegleScriptee{u"chat", GenreRegle::Correction, u"chien"},
                                                   RegleScriptee{u"tapis", GenreRegle::Correction, u"tapir"}};
        CtrlFilsAnalyse::Commun()->ArreteFils();
        CtrlFilsAnalyse::Commun()->MetsNbAnalyseursFixe(1);
    }

    void TearDown() override
    {
        for (Controleur *c : {&sousEssai, &complet, &frais})
            Libere(*c);
        CtrlCorrImplFixture::TearDown();
    }

    struct Controleur {
        ClientEnregistreur client;
        std::unique_ptr<CtrlCorr> ctrl;
        CtrlCorr::Phrases phrases;
        // What the container was told at the last take.
        std::vector<std::string> notices;

        CtrlCorrImpl &Impl() { return *dynamic_cast<CtrlCorrImpl *>(ctrl.get()); }
    };

    // The results go before their controller, once no worker can report
    // one: a test that failed may leave an analysis running.
    static void Libere(Controleur &c)
    {
        if (c.ctrl)
            c.ctrl->InterrompsLAnalyse();
        {
            std::lock_guard<std::mutex> verrou(c.client.mutex);
            c.client.resultats.clear();
        }
        c.ctrl.reset();
    }

    void Cree(Controleur &c)
    {
        Libere(c);
        c.ctrl.reset(CtrlCorr::CreeInstance(contexte(), &c.client, eLangue::Invalide, nullptr));
        ASSERT_NE(c.ctrl, nullptr);
        Controleur *suivi = &c;
        c.Impl().DonneConteneurTexte().callbackNouveauDecoupage =
            [suivi](std::vector<Phrase *> const &retirees, std::vector<Phrase *> const &ajoutees,
                    std::vector<Phrase *> const &changees) {
                std::ostringstream sortie;
                sortie << retirees.size() << " out, " << ajoutees.size() << " in:";
                for (Phrase *p : ajoutees)
                    sortie << ' ' << Decrit(*static_cast<PhraseImpl *>(p));
                sortie << "; " << changees.size() << " changed";
                suivi->notices.push_back(sortie.str());
            };
    }

    void Prends(Controleur &c, Etape const &etape)
    {
        c.notices.clear();
        c.phrases.clear();
        // Every sentence is reported before the analysis ends.
        c.ctrl->PrendsTexteACorriger(Texte(etape), c.phrases);
        c.ctrl->AnalyseEtAttendsFin(0);
    }

    // For each sentence, the index of the sentence of the previous step it
    // kept, or -1 for a new one.
    static std::vector<int> Gardees(CtrlCorr::Phrases const &avant, CtrlCorr::Phrases const &apres)
    {
        std::vector<int> indices;
        for (auto const &p : apres) {
            auto const it = std::find(avant.begin(), avant.end(), p);
            indices.push_back(it == avant.end() ? -1 : static_cast<int>(it - avant.begin()));
        }
        return indices;
    }

    // Takes the step in the controller under test and, by a full cut, in the
    // complete one: for each sentence of the first, the sentence it kept
    // (Gardees), checked against what the full cut kept.
    std::vector<int> PrendsDansLesDeux(Etape const &etape)
    {
        CtrlCorr::Phrases const avantSousEssai = sousEssai.phrases;
        CtrlCorr::Phrases const avantComplet = complet.phrases;
        Prends(sousEssai, etape);
        CtrlCorrImplEssais::Donnees(complet.Impl()).decoupe.valide = false;
        Prends(complet, etape);
        std::vector<int> gardees = Gardees(avantSousEssai, sousEssai.phrases);
        EXPECT_EQ(gardees, Gardees(avantComplet, complet.phrases));
        return gardees;
    }

    std::vector<std::string> Analyses(Controleur &c)
    {
        std::vector<std::string> lignes;
        std::lock_guard<std::mutex> verrou(c.client.mutex);
        for (auto const &p : c.phrases) {
            auto const it = c.client.resultats.find(p.get());
            lignes.push_back(Decrit(*static_cast<PhraseImpl *>(p.get())) + " detections " +
                             Detections(it == c.client.resultats.end() ? nullptr : it->second.get(), p.get()));
        }
        return lignes;
    }

    Controleur sousEssai;
    Controleur complet;
    Controleur frais;
};

TEST_P(Recoupe, LesZonesGardeesDonnentLaMemeCoupeQuUneCoupeComplete)
{
    Cas const &cas = GetParam();
    Cree(sousEssai);
    Cree(complet);
    for (std::size_t n = 0; n < cas.etapes.size(); ++n) {
        SCOPED_TRACE("step " + std::to_string(n));
        CtrlCorr::Phrases const avantSousEssai = sousEssai.phrases;
        CtrlCorr::Phrases const avantComplet = complet.phrases;
        Prends(sousEssai, cas.etapes[n]);
        CtrlCorrImplEssais::Donnees(complet.Impl()).decoupe.valide = false;
        Prends(complet, cas.etapes[n]);
        Cree(frais);
        Prends(frais, cas.etapes[n]);

        EXPECT_EQ(Gardees(avantSousEssai, sousEssai.phrases), Gardees(avantComplet, complet.phrases));
        EXPECT_EQ(sousEssai.notices, complet.notices);
        EXPECT_EQ(DecritEtat(CtrlCorrImplEssais::Donnees(sousEssai.Impl())),
                  DecritEtat(CtrlCorrImplEssais::Donnees(complet.Impl())));
        EXPECT_EQ(Analyses(sousEssai), Analyses(complet));
        EXPECT_EQ(Analyses(sousEssai), Analyses(frais));
    }
    // The record of the cut followed every step: the last step given again
    // is taken as by a full cut, which keeps every sentence.
    CtrlCorr::Phrases const avantSousEssai = sousEssai.phrases;
    CtrlCorr::Phrases const avantComplet = complet.phrases;
    Prends(sousEssai, cas.etapes.back());
    CtrlCorrImplEssais::Donnees(complet.Impl()).decoupe.valide = false;
    Prends(complet, cas.etapes.back());
    EXPECT_EQ(Gardees(avantSousEssai, sousEssai.phrases), Gardees(avantComplet, complet.phrases));
    EXPECT_EQ(sousEssai.notices, complet.notices);
    if (cas.repriseStable) {
        EXPECT_EQ(sousEssai.phrases, avantSousEssai);
        EXPECT_TRUE(sousEssai.notices.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, Recoupe, ::testing::ValuesIn(kCas), [](auto const &info) {
    std::string nom;
    for (char const *c = info.param.nom; *c; ++c)
        nom += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return nom;
});

// A sentence changed in place (a correction written into it, which moves the
// sentences after it) no longer holds the text its zone gave. Given the zone
// as it was, the zone is cut and paired again and the sentence replaced; given
// the zone with the change, the sentence is kept, and its new words are counted
// at the next cut that changes. Either way as by a full cut.
// A sentence of a zone the edit left alone, sent back to correction since
// the last take (its language forced, say), is analysed again like any other:
// keeping the unchanged zones as they stand still asks each sentence.
TEST_F(Recoupe, UnePhraseRenvoyeeEnCorrectionHorsDeLaModificationEstRefaite)
{
    Etape const avant = {{kZ0}, {kZ1}, {kZ2}};
    Etape const apres = {{u"Le chien dort sur le tapis de Paul. Il dit oui à sa voisine Marie. La cuisine est ici."},
                         {kZ1}, {kZ2}};
    Cree(sousEssai);
    Cree(complet);
    // Taken twice: the second take records what the first analysis
    // tokenised, from which the third keeps the unchanged zones.
    for (int fois = 0; fois < 2; ++fois) {
        Prends(sousEssai, avant);
        Prends(complet, avant);
    }
    for (Controleur *c : {&sousEssai, &complet})
        static_cast<PhraseImpl *>(c->phrases[4].get())->ForceRecorrection();
    std::vector<int> const gardees = PrendsDansLesDeux(apres);
    ASSERT_EQ(gardees.size(), 8u);
    EXPECT_EQ(gardees[4], -1);
    EXPECT_EQ(gardees[5], 5);
    EXPECT_EQ(sousEssai.notices, complet.notices);
    EXPECT_EQ(Analyses(sousEssai), Analyses(complet));
}

TEST_F(Recoupe, UnePhraseChangeeEnPlaceSuitLeTexteDonne)
{
    std::u16string corrige = kZ0;
    corrige.replace(3, 4, u"Médor");
    Etape const etape = {{kZ0}, {kZ1}};
    for (bool avecLeChangement : {false, true}) {
        SCOPED_TRACE(avecLeChangement ? "given with the change" : "given as it was");
        Cree(sousEssai);
        Cree(complet);
        for (Controleur *c : {&sousEssai, &complet}) {
            Prends(*c, etape);
            ASSERT_EQ(c->phrases.size(), 6u);
            // "chat" (displayed 3 to 7) becomes "Médor", a word the potential
            // proper nouns count.
            ModifCorr const modif(true, 1, 1, UniChaine(u"Médor"), UniChaine(u"Médor"), 3, 7, 3, 7,
                                  ModifCorr::Aucune, false);
            static_cast<PhraseImpl &>(*c->phrases[0]).ChangeLaGraphieDansTexteur(modif, nbk::ChaineN(u"Médor"));
        }
        Etape const suivante = avecLeChangement ? Etape{{corrige}, {kZ1}} : etape;
        std::vector<int> const gardees = PrendsDansLesDeux(suivante);
        EXPECT_EQ(gardees[0], avecLeChangement ? 0 : -1);
        // Each sentence is filed in the document state under its text as it
        // reads now, the one changed in place included.
        for (auto const &p : sousEssai.phrases)
            EXPECT_NE(CtrlCorrImplEssais::Donnees(sousEssai.Impl())
                          .etatDocument.DonneMaillon(EtatDocumentCorrection::Cle(EtatDocumentCorrection::TexteDe(*p))),
                      nullptr)
                << Decrit(*static_cast<PhraseImpl *>(p.get()));
        EXPECT_EQ(sousEssai.notices, complet.notices);
        EXPECT_EQ(DecritEtat(CtrlCorrImplEssais::Donnees(sousEssai.Impl())),
                  DecritEtat(CtrlCorrImplEssais::Donnees(complet.Impl())));
        EXPECT_EQ(Analyses(sousEssai), Analyses(complet));
        // The proper nouns are counted again at the next cut that changes:
        // the word the change brought with it.
        Etape const troisieme = {suivante[0], {u"Une phrase est ici. Le chien dort. Il dit oui."}};
        Prends(sousEssai, troisieme);
        CtrlCorrImplEssais::Donnees(complet.Impl()).decoupe.valide = false;
        Prends(complet, troisieme);
        EXPECT_EQ(DecritEtat(CtrlCorrImplEssais::Donnees(sousEssai.Impl())),
                  DecritEtat(CtrlCorrImplEssais::Donnees(complet.Impl())));
        EXPECT_EQ(sousEssai.Impl().FrequenceNomProprePotentiel(nbk::ChaineN(u"Médor")), avecLeChangement ? 1 : 0);
    }
}

// The interlocutor test a zone's record keeps for a sentence holds only while
// the sentence reads as the record: a correction written into a kept
// sentence that brings an interlocutor word is found at the next take.
TEST_F(Recoupe, UnMotDInterlocuteurEcritDansUnePhraseGardeeEstTrouve)
{
    std::u16string corrige = kZ0;
    corrige.replace(3, 4, u"ton");
    Etape const etapes[] = {{{kZ0}, {kZ1}}, {{kZ0 + u" Il dort."}, {kZ1}}};
    Cree(sousEssai);
    Cree(complet);
    for (Controleur *c : {&sousEssai, &complet}) {
        for (Etape const &e : etapes)
            Prends(*c, e);
        ASSERT_EQ(c->phrases.size(), 7u);
        ModifCorr const modif(true, 1, 1, UniChaine(u"ton"), UniChaine(u"ton"), 3, 7, 3, 7, ModifCorr::Aucune,
                              false);
        static_cast<PhraseImpl &>(*c->phrases[0]).ChangeLaGraphieDansTexteur(modif, nbk::ChaineN(u"ton"));
    }
    Etape const suivante = {{corrige + u" Il dort ici."}, {kZ1}};
    std::vector<int> const gardees = PrendsDansLesDeux(suivante);
    EXPECT_EQ(gardees[0], 0);
    EXPECT_TRUE(CtrlCorrImplEssais::Donnees(sousEssai.Impl()).zones[0].interlocuteur);
    EXPECT_EQ(DecritEtat(CtrlCorrImplEssais::Donnees(sousEssai.Impl())),
              DecritEtat(CtrlCorrImplEssais::Donnees(complet.Impl())));
    EXPECT_EQ(sousEssai.notices, complet.notices);
    EXPECT_EQ(Analyses(sousEssai), Analyses(complet));
}

// One random edit of texte, drawn by hasard at a place of it: one of
// insertions put there, up to forty units erased, or one of morceaux put there.
template <typename Hasard, std::size_t N>
void EditeAuHasard(std::u16string &texte, Hasard const &hasard, std::u16string const (&insertions)[N],
                   std::vector<std::u16string> const &morceaux)
{
    std::size_t const i = hasard(texte.size() + 1);
    switch (hasard(3)) {
    case 0:
        texte.insert(i, insertions[hasard(N)]);
        break;
    case 1:
        texte.erase(i, std::min<std::size_t>(texte.size() - i, 1 + hasard(40)));
        break;
    default:
        texte.insert(i, morceaux[hasard(morceaux.size())]);
    }
}

// Random edits of one long and varied zone, each taken from the one before:
// every sentence is the one a fresh controller cuts from the same text, at
// the same place, with the same intrusion level and type, case and
// paragraph marks.
TEST_F(Recoupe, DesEditionsAleatoiresDonnentLesPhrasesDUnControleurFrais)
{
    std::mt19937 alea(4417);
    std::vector<std::u16string> const morceaux = {
        u"Le chat dort sur le tapis. ", u"« Il dit oui. » ", u"(Le chat dort.) ", u"Il dit : « Oui. ",
        u"» La cuisine est ici. ", u"„Ja“, sagte er. ", u"Les fruits;\n", u"\n\n", u"Il dit oui\nà sa voisine. ",
        u"[Une note.] ", u"{{Il dit oui.}} ", u"Paris - Lyon - Nice ", u"\tIci. ", u"“Oui” dit-il. ",
        u"1. Le point\n", u"Le tapis dort ? Oui ! "};
    std::u16string const insertions[] = {u"«", u"»", u"(", u")", u"„", u"“", u"\n", u";", u". ", u" ", u"x",
                                         u"{{", u"}}", u"\n\n\n\n\n\n\n\n"};
    auto hasard = [&alea](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(alea); };
    std::u16string texte;
    while (texte.size() < 6000)
        texte += hasard(3) == 0 ? morceaux[hasard(morceaux.size())] : std::u16string(u"La voisine dort sur le tapis. ");
    Cree(sousEssai);
    Prends(sousEssai, {{texte}});
    for (int edition = 0; edition < 40; ++edition) {
        SCOPED_TRACE("edit " + std::to_string(edition));
        EditeAuHasard(texte, hasard, insertions, morceaux);
        Prends(sousEssai, {{texte}});
        Cree(frais);
        frais.phrases.clear();
        frais.ctrl->PrendsTexteACorriger(Texte({{texte}}), frais.phrases);
        ASSERT_EQ(sousEssai.phrases.size(), frais.phrases.size());
        for (std::size_t k = 0; k < frais.phrases.size(); ++k)
            ASSERT_EQ(Decrit(*static_cast<PhraseImpl *>(sousEssai.phrases[k].get())),
                      Decrit(*static_cast<PhraseImpl *>(frais.phrases[k].get())))
                << "sentence " << k;
    }
}

// Whether each sentence of the list holds the case and paragraph state the
// plain adjustment gives it after the sentence before it in the list: a take
// may leave a new sentence as its cut built it only where that is so.
std::string EtatsHorsDeLaSuite(CtrlCorrImplDonnees &d)
{
    std::ostringstream sortie;
    PhraseImpl *precedente = nullptr;
    std::size_t k = 0;
    for (std::shared_ptr<PhraseImpl> const &p : d.phrases) {
        std::string const avant = Decrit(*p);
        eMarqueDebutParag const marque = p->DonneMarqueDebutParag();
        if (p->AjusteCasseEtParag(precedente) || p->DonneMarqueDebutParag() != marque)
            sortie << "sentence " << k << ' ' << avant << " should be " << Decrit(*p) << '\n';
        precedente = p.get();
        ++k;
    }
    return sortie.str();
}

// Zones whose sentences end on a semicolon, a colon, a question or an
// exclamation, open with dashes, quotes or numbers, and whose edges move
// under random edits: after a first take and after each edit, every
// sentence's case and paragraph state follows the sentence before it in the
// list, across the zones' edges too, in the controller that took the edits
// and in a fresh one.
TEST_F(Recoupe, LaCasseEtLeParagrapheSuiventLaPhrasePrecedenteDeLaListe)
{
    std::mt19937 alea(9031);
    std::vector<std::u16string> const morceaux = {
        u"Le chat dort sur le tapis ; ", u"Il dit : ", u"le chat dort ; ", u"Le tapis dort ? oui ! ",
        u"— Il dit oui. ", u"– La cuisine est ici. ", u"« Il dit oui. » ", u"1. Le point\n", u"2. le tapis;\n",
        u"\n\n", u"Il dort !\n", u"» La cuisine est ici. ", u"Les fruits :\n", u"- le chat\n", u"- le tapis ;\n",
        u"La voisine dort. "};
    std::u16string const insertions[] = {u";", u":", u"?", u"!", u"\n", u"— ", u"« ", u". ", u" ", u"1. "};
    auto hasard = [&alea](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(alea); };
    Etape etape(3);
    for (Zone &z : etape)
        while (z.texte.size() < 600)
            z.texte += morceaux[hasard(morceaux.size())];
    Cree(sousEssai);
    Prends(sousEssai, etape);
    EXPECT_EQ(EtatsHorsDeLaSuite(CtrlCorrImplEssais::Donnees(sousEssai.Impl())), "");
    for (int edition = 0; edition < 40; ++edition) {
        SCOPED_TRACE("edit " + std::to_string(edition));
        std::u16string &texte = etape[hasard(etape.size())].texte;
        EditeAuHasard(texte, hasard, insertions, morceaux);
        Prends(sousEssai, etape);
        ASSERT_EQ(EtatsHorsDeLaSuite(CtrlCorrImplEssais::Donnees(sousEssai.Impl())), "");
        Cree(frais);
        frais.phrases.clear();
        frais.ctrl->PrendsTexteACorriger(Texte(etape), frais.phrases);
        ASSERT_EQ(EtatsHorsDeLaSuite(CtrlCorrImplEssais::Donnees(frais.Impl())), "");
    }
}

// The intrusion data of every token, as the analysis reads them.
std::string Intrusions(PhraseImpl &p)
{
    p.Jetonise();
    std::ostringstream sortie;
    for (int32_t t = 0; t < p.NbJetons(); ++t)
        sortie << int(p.DonneNiveauIntron(t)) << '/' << int(p.DonneTypeIntron(t)) << '/' << int(p.DonneTypeJumeau(t))
               << '/' << int(p.DonneTypeOuverture(t)) << '/' << p.DonneNoJetonJumeau(t) << ' ';
    return sortie.str();
}

// The intrusion data of every token as they are stored, not computed again.
std::string IntrusionsGardees(PhraseImpl const &p)
{
    std::ostringstream sortie;
    for (int32_t t = 0; t < p.NbJetons(); ++t)
        sortie << int(p.DonneNiveauIntron(t)) << '/' << int(p.DonneTypeIntron(t)) << '/' << int(p.DonneTypeJumeau(t))
               << '/' << int(p.DonneTypeOuverture(t)) << '/' << p.DonneNoJetonJumeau(t) << ' ';
    return sortie.str();
}

// Random edits of a zone full of parentheses, quotations and dash asides,
// each taken from the one before: a sentence kept without its intrusions
// being computed again (the signs over it did not change since they were
// last found unchanged) is kept by the full check too, and every kept
// sentence's tokens read their intrusions as a fresh controller's do.
TEST_F(Recoupe, DesEditionsAleatoiresGardentLesIntrusionsDUneVerificationComplete)
{
    std::mt19937 alea(90210);
    std::vector<std::u16string> const morceaux = {
        u"Le chat (dit-il. Il dort) ici. ", u"« Le chat dort. Il dit oui. » ", u"Le chat – dit-il – dort. ",
        u"Une (note) ici. ", u"Il dit : « Oui. ", u"» La cuisine est ici. ", u"(Le chat dort. ", u"Il dit oui.) ",
        u"“Oui” dit-il. ", u"[Une note.] ", u"Le tapis – ici. ", u"Il dit « oui » (et non). ", u"\n\n"};
    std::u16string const insertions[] = {u"«", u"»", u"(", u")", u"[", u"]", u"“", u"”", u" – ", u". ", u" ",
                                         u"x", u"\n"};
    auto hasard = [&alea](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(alea); };
    std::u16string texte;
    while (texte.size() < 3000)
        texte += hasard(2) == 0 ? morceaux[hasard(morceaux.size())] : std::u16string(u"La voisine dort sur le tapis. ");
    Cree(sousEssai);
    Cree(complet);
    Prends(sousEssai, {{texte}});
    Prends(complet, {{texte}});
    for (int edition = 0; edition < 60; ++edition) {
        SCOPED_TRACE("edit " + std::to_string(edition));
        std::size_t const i = hasard(texte.size() + 1);
        switch (hasard(3)) {
        case 0:
            texte.insert(i, insertions[hasard(std::size(insertions))]);
            break;
        case 1:
            texte.erase(i, std::min<std::size_t>(texte.size() - i, 1 + hasard(12)));
            break;
        default:
            texte.insert(i, morceaux[hasard(morceaux.size())]);
        }
        CtrlCorr::Phrases const avantSousEssai = sousEssai.phrases;
        CtrlCorr::Phrases const avantComplet = complet.phrases;
        Prends(sousEssai, {{texte}});
        // Without the signs of the last take, every kept sentence's
        // intrusions are computed again.
        for (InfoZone &zone : CtrlCorrImplEssais::Donnees(complet.Impl()).zones)
            zone.epoqueSignes = 0;
        Prends(complet, {{texte}});
        Cree(frais);
        frais.phrases.clear();
        frais.ctrl->PrendsTexteACorriger(Texte({{texte}}), frais.phrases);

        ASSERT_EQ(Gardees(avantSousEssai, sousEssai.phrases), Gardees(avantComplet, complet.phrases));
        EXPECT_EQ(sousEssai.notices, complet.notices);
        ASSERT_EQ(sousEssai.phrases.size(), frais.phrases.size());
        for (std::size_t k = 0; k < frais.phrases.size(); ++k) {
            auto &p = *static_cast<PhraseImpl *>(sousEssai.phrases[k].get());
            ASSERT_EQ(Decrit(p), Decrit(*static_cast<PhraseImpl *>(frais.phrases[k].get()))) << "sentence " << k;
            ASSERT_EQ(Intrusions(p), Intrusions(*static_cast<PhraseImpl *>(frais.phrases[k].get())))
                << "sentence " << k << ' ' << Decrit(p);
        }
        EXPECT_EQ(Analyses(sousEssai), Analyses(complet));
    }
}


// An analysed sentence's intrusions were computed over its zone's signs as
// the controller holds them, and its record says so: the next take keeps it
// in place on that record alone, without computing them again. Signs changed
// so that those over kept sentences pair otherwise (a parenthesis closed no
// more, then again; a quotation opened before them) must still have those
// sentences analysed again, as a take that relies on no record does, and
// every sentence then holds the intrusions a fresh controller computes.
TEST_F(Recoupe, LesIntrusionsDeLAnalyseValentUneVerificationALaPriseSuivante)
{
    std::u16string const milieu = u"La cuisine est ici. « Le tapis dort. » Il dit non. ";
    std::vector<Etape> const etapes = {
        {{u"Le chat (dort. Il dit oui.) " + milieu + kZ1}, {kZ2}},
        {{u"Le chat (dort. Il dit oui.) " + milieu + kZ1}, {kZ2}},
        {{u"Le chat (dort. Il dit oui. " + milieu + kZ1}, {kZ2}},
        {{u"Le chat (dort. Il dit oui.) " + milieu + kZ1}, {kZ2}},
        {{u"« Le chat (dort. Il dit oui.) " + milieu + kZ1}, {kZ2}},
        {{u"« Le chat (dort. Il dit oui.) " + milieu + u"Une phrase est là. Le chat dort. Il dit oui."}, {kZ2}},
        {{u"Le chat (dort. Il dit oui.) " + milieu + kZ1}, {u"Il dit (oui. " + kZ2}},
    };
    Cree(sousEssai);
    Cree(complet);
    CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(sousEssai.Impl());
    CtrlCorrImplDonnees &dComplet = CtrlCorrImplEssais::Donnees(complet.Impl());
    for (std::size_t n = 0; n < etapes.size(); ++n) {
        SCOPED_TRACE("step " + std::to_string(n));
        CtrlCorr::Phrases const avantSousEssai = sousEssai.phrases;
        CtrlCorr::Phrases const avantComplet = complet.phrases;
        Prends(sousEssai, etapes[n]);
        // Without the signs of the last take, no record of a sentence counts.
        for (InfoZone &zone : dComplet.zones)
            zone.epoqueSignes = 0;
        Prends(complet, etapes[n]);
        if (n > 0) {
            EXPECT_EQ(Gardees(avantSousEssai, sousEssai.phrases), Gardees(avantComplet, complet.phrases));
            EXPECT_EQ(sousEssai.notices, complet.notices);
        }
        // After the analysis, each sentence's record names its zone's signs
        // and its own span.
        for (std::shared_ptr<PhraseImpl> const &p : d.phrases) {
            ASSERT_TRUE(p->EstJetonisee());
            PhraseImpl::TemoinIntrusions const &t = p->DonneTemoinIntrusions();
            ASSERT_GE(p->IndexZone(), 0);
            EXPECT_NE(t.epoque, 0u) << Decrit(*p);
            EXPECT_EQ(t.epoque, d.zones[std::size_t(p->IndexZone())].epoqueSignes) << Decrit(*p);
            EXPECT_EQ(t.zone, p->IndexZone());
            EXPECT_EQ(t.debut, p->DonneDebutPhDsTexteur());
            EXPECT_EQ(t.fin, p->DonneFinPhDsTexteur(true));
            EXPECT_EQ(t.version, p->DonneVersionTexteAffiche());
        }
        Cree(frais);
        frais.phrases.clear();
        frais.ctrl->PrendsTexteACorriger(Texte(etapes[n]), frais.phrases);
        ASSERT_EQ(d.phrases.Taille(), frais.phrases.size());
        for (std::size_t k = 0; k < frais.phrases.size(); ++k) {
            auto &fraiche = *static_cast<PhraseImpl *>(frais.phrases[k].get());
            EXPECT_EQ(IntrusionsGardees(*d.phrases[k]), Intrusions(fraiche)) << Decrit(*d.phrases[k]);
        }
        EXPECT_EQ(Analyses(sousEssai), Analyses(complet));
    }
}

// Language statistics, whole and per zone, as a comparable text.
std::string Statistiques(StatistiquesLangues const &tout, std::map<int32_t, StatistiquesLangues> const &parZone)
{
    std::ostringstream sortie;
    auto const ecris = [&sortie](StatistiquesLangues const &s) {
        for (std::size_t n = 0; n < s.Totaux.size(); ++n)
            sortie << s.Totaux[n] << '/' << s.PremiereMoitie[n] << ' ';
    };
    ecris(tout);
    for (auto const &[zone, stats] : parZone) {
        sortie << "| zone " << zone << ": ";
        ecris(stats);
    }
    return sortie.str();
}

// The statistics the controller keeps, and those its sentences give as they
// stand: each sentence whose language is found counts its share, and in the
// first half of the text (of its zone) when its rank is below half the
// number of sentences.
std::pair<std::string, std::string> StatistiquesGardeesEtRecomptees(CtrlCorrImplDonnees &d)
{
    std::map<int32_t, StatistiquesLangues> gardees(d.statistiquesParZone.begin(), d.statistiquesParZone.end());
    StatistiquesLangues tout;
    std::map<int32_t, StatistiquesLangues> parZone;
    for (auto const &[zone, stats] : gardees)
        parZone[zone] = StatistiquesLangues{};
    int64_t const n = int64_t(d.phrases.Taille());
    for (int64_t k = 0; k < n; ++k) {
        PhraseImpl const &p = *d.phrases[uint64_t(k)];
        if (!p.TacheEstCompletee(eTacheDetectionLangue))
            continue;
        InfoZone const &zone = d.zones[std::size_t(p.IndexZone())];
        auto const ajoute = [&p](StatistiquesLangues &s, bool premiere) {
            for (std::size_t l = 0; l < s.Totaux.size(); ++l) {
                s.Totaux[l] += p.DonnePartLangues()[l];
                s.PremiereMoitie[l] += premiere ? p.DonnePartLangues()[l] : 0;
            }
        };
        ajoute(tout, 2 * k < n);
        ajoute(parZone[p.IndexZone()], 2 * (k - zone.premierePhrase) < zone.finPhrases - zone.premierePhrase);
    }
    return {Statistiques(d.statistiques, gardees), Statistiques(tout, parZone)};
}

// Zones of sentences, each zone's sentences one after the other, as a text
// to take.
Etape EtapeDesZones(std::vector<std::vector<std::u16string>> const &zones)
{
    Etape e;
    for (auto const &zone : zones) {
        std::u16string texte;
        for (std::u16string const &p : zone)
            texte += p;
        e.push_back({texte});
    }
    return e;
}

// Three zones of sentences drawn at random from a set, as a text to take.
struct ZonesTirees {
    ZonesTirees(unsigned graine, std::vector<std::u16string> const &phrases, int parZone) : alea(graine), zones(3)
    {
        for (auto &zone : zones)
            for (int i = 0; i < parZone; ++i)
                zone.push_back(phrases[Hasard(phrases.size())]);
    }
    std::size_t Hasard(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(alea); }
    Etape Texte() const { return EtapeDesZones(zones); }

    std::mt19937 alea;
    std::vector<std::vector<std::u16string>> zones;
};

// Many edits in a row at different ranks of a text of several zones, each
// taken from the one before: sentences added and removed before, between and
// after kept ones, so that the kept ones change rank, zone half and
// statistics half. After each take, every sentence's ranks are its place in
// the list and the task lists hold exactly the sentences still to do, in
// order; once analysed, the statistics kept are those the sentences give as
// they stand, and the detections a fresh controller's on the same text.
// (A kept sentence keeps the languages found in its old context, so the
// statistics are not compared with a fresh controller's.)
TEST_F(Recoupe, DesEditionsEnSerieGardentRangsTachesEtStatistiquesDUnControleurFrais)
{
    std::vector<std::u16string> const phrases = {
        u"Le chat dort sur le tapis. ", u"Il dit oui à sa voisine Marie. ", u"The cat sleeps on the mat. ",
        u"La cuisine est ici. ",        u"She said yes to Paul. ",          u"Une phrase est ici.\n",
        u"« Il dit oui. » ",            u"The kitchen is here. "};
    ZonesTirees tirage(2718, phrases, 12);
    auto const hasard = [&tirage](std::size_t n) { return tirage.Hasard(n); };
    auto &zones = tirage.zones;
    auto const etape = [&tirage] { return tirage.Texte(); };
    Cree(sousEssai);
    sousEssai.client.optionsConteneur = correcteur::incremental::kCalculsIncrementauxActifs;
    Prends(sousEssai, etape());
    for (int edition = 0; edition < 40; ++edition) {
        SCOPED_TRACE("edit " + std::to_string(edition));
        auto &zone = zones[hasard(zones.size())];
        std::size_t const i = hasard(zone.size() + 1);
        switch (hasard(4)) {
        case 0:
            zone.insert(zone.begin() + std::ptrdiff_t(i), phrases[hasard(phrases.size())]);
            break;
        case 1:
            if (!zone.empty() && i < zone.size())
                zone.erase(zone.begin() + std::ptrdiff_t(i));
            break;
        case 2:
            // Two sentences at once, near the start: every rank after moves.
            zone.insert(zone.begin() + std::ptrdiff_t(std::min<std::size_t>(i, 2)), 2, phrases[hasard(phrases.size())]);
            break;
        default:
            if (i < zone.size())
                zone[i] = phrases[hasard(phrases.size())];
        }
        Etape const texte = etape();
        sousEssai.notices.clear();
        sousEssai.phrases.clear();
        sousEssai.ctrl->PrendsTexteACorriger(Texte(texte), sousEssai.phrases);
        CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(sousEssai.Impl());
        for (std::size_t k = 0; k < d.phrases.Taille(); ++k) {
            ASSERT_EQ(d.phrases[k]->DonneRang(), k) << Decrit(*d.phrases[k]);
            ASSERT_EQ(d.phrases[k]->DonneRangOrig(), k) << Decrit(*d.phrases[k]);
        }
        for (eTacheAnalyse type : {eTacheDetectionLangue, eTacheAnalyseComplete}) {
            std::vector<PhraseImpl *> attendues;
            for (std::shared_ptr<PhraseImpl> const &p : d.phrases)
                if (!p->TacheEstCompletee(type))
                    attendues.push_back(p.get());
            CtrlTachesAnalyse::Tache const &tache = d.taches.DonneTache(type);
            // A take that changes nothing leaves the lists as the analysis
            // left them: done up to their cursor.
            std::vector<PhraseImpl *> donnees;
            for (uint64_t n = d.taches.DonneCurseurs(type).complete; n < tache.phrases.Taille(); ++n)
                donnees.push_back(tache.phrases[n]);
            EXPECT_EQ(donnees, attendues) << "task " << int(type);
        }
        sousEssai.ctrl->AnalyseEtAttendsFin(0);
        auto const [gardees, recomptees] = StatistiquesGardeesEtRecomptees(d);
        EXPECT_EQ(gardees, recomptees);
        Cree(frais);
        Prends(frais, texte);
        ASSERT_EQ(sousEssai.phrases.size(), frais.phrases.size());
        EXPECT_EQ(Analyses(sousEssai), Analyses(frais));
    }
}

// What the controller keeps that a take brings up to date from the changes
// alone: the statistics (whole and per zone), each sentence's record of the
// share it counts, and both task lists.
std::string SuiviDesPrises(CtrlCorrImplDonnees &d)
{
    std::ostringstream sortie;
    sortie << Statistiques(d.statistiques, std::map<int32_t, StatistiquesLangues>(d.statistiquesParZone.begin(),
                                                                                 d.statistiquesParZone.end()))
           << '\n';
    for (std::shared_ptr<PhraseImpl> const &p : d.phrases) {
        PartLanguesComptee const &c = p->DonnePartComptee();
        sortie << p->DonneRang() << ": " << c.comptee << ' ' << c.part[0] << '/' << c.part[1] << '/' << c.part[2]
               << '/' << c.part[3] << " half " << c.moitieTexte << " zone " << c.zone << " half " << c.moitieZone
               << '\n';
    }
    // A take that changes nothing leaves the lists as the analysis left
    // them: they are compared from their completed prefix on.
    for (eTacheAnalyse type : {eTacheDetectionLangue, eTacheAnalyseComplete}) {
        CtrlTachesAnalyse::Tache const &tache = d.taches.DonneTache(type);
        CtrlTachesAnalyse::Curseurs const &curseurs = d.taches.DonneCurseurs(type);
        sortie << "task " << int(type) << " ready " << curseurs.pret - curseurs.complete << ':';
        for (uint64_t n = curseurs.complete; n < tache.phrases.Taille(); ++n)
            sortie << ' ' << tache.phrases[n]->DonneRang();
        sortie << '\n';
    }
    return sortie.str();
}

// What happens to a kept sentence of the list (given by its rank, counted
// from the end when negative) between two takes.
enum class Entre { Rien, AnalysePartielle, LangueForcee, DetectionIgnoree, Recorrection };

struct Bord {
    char const *nom;
    int cible;
    std::vector<Etape> etapes;
};

// One zone of the three above, one after the other.
std::u16string const kZ012 = kZ0 + u" " + kZ1 + u" " + kZ2;
// kZ012 with its fifth sentence (the second of kZ1) edited, longer.
std::u16string const kZ012Edite = kZ0 + u" Une phrase est ici. Le chien dort bien. Il dit oui. " + kZ2;

// kZ012 three times in one zone: the stretches kept before and after a change
// in its middle are long runs, and a sentence the table acts on lies deep in
// one of them.
std::u16string const kLongue = kZ012 + u" " + kZ012 + u" " + kZ012;
std::u16string const kLongueEditee = kZ012 + u" " + kZ012Edite + u" " + kZ012;

// Changes at the edges of the stretches a take keeps in place: at the first
// and the last sentence, sentences added and removed, and changes that move
// from one zone to another. The stretches are whole zones and the kept
// sentences before and after a change inside a zone; the sentence the table
// acts on stands first, inside or last in one, or right after the change.
Bord const kBords[] = {
    {"the first sentence edited, then given back",
     0,
     {{{kZ0}, {kZ1}, {kZ2}},
      {{u"Le chien dort sur le tapis de Paul. Il dit oui à sa voisine Marie. La cuisine est ici."}, {kZ1}, {kZ2}},
      {{kZ0}, {kZ1}, {kZ2}}}},
    {"the last sentence edited, then given back",
     -1,
     {{{kZ0}, {kZ1}, {kZ2}},
      {{kZ0}, {kZ1}, {u"La voisine dort sur le tapis de la cuisine. Le chien dit oui."}},
      {{kZ0}, {kZ1}, {kZ2}}}},
    {"sentences added to the middle zone, then two removed",
     -1,
     {{{kZ0}, {kZ1}, {kZ2}},
      {{kZ0}, {u"Une phrase est ici. La cuisine est ici. Le chat dort. Il dit oui."}, {kZ2}},
      {{kZ0}, {u"Une phrase est ici. Il dit oui."}, {kZ2}}}},
    {"the first zone edited, then the last, then the middle one",
     4,
     {{{kZ0}, {kZ1}, {kZ2}},
      {{u"Le chat dort sur le tapis. Il dit oui à sa voisine Marie. La cuisine est ici."}, {kZ1}, {kZ2}},
      {{u"Le chat dort sur le tapis. Il dit oui à sa voisine Marie. La cuisine est ici."}, {kZ1},
       {u"La voisine dort. Le chat dit oui."}},
      {{u"Le chat dort sur le tapis. Il dit oui à sa voisine Marie. La cuisine est ici."},
       {u"Une phrase est ici. Le chien dort. Il dit oui."}, {u"La voisine dort. Le chat dit oui."}}}},
    {"a zone's last sentence edited, the next zone's first kept",
     3,
     {{{kZ0}, {kZ1}, {kZ2}},
      {{u"Le chat dort sur le tapis de Paul. Il dit oui à sa voisine Marie. La cuisine est là."}, {kZ1}, {kZ2}},
      {{kZ0}, {kZ1}, {kZ2}}}},
    {"a zone's first sentence edited, the zone before's last kept",
     2,
     {{{kZ0}, {kZ1}, {kZ2}},
      {{kZ0}, {u"Une phrase est là. Le chat dort. Il dit oui."}, {kZ2}},
      {{kZ0}, {kZ1}, {kZ2}}}},
    {"the first and the last zone edited in one take",
     4,
     {{{kZ0}, {kZ1}, {kZ2}},
      {{u"Le chat dort sur le tapis de Paul. Il dit oui à sa voisine Marie. La cuisine est là."}, {kZ1},
       {u"La voisine dort sur le tapis de la cuisine. Le chien dit oui."}},
      {{kZ0}, {kZ1}, {kZ2}}}},
    {"a long zone edited in its middle, a sentence inside the stretch before kept",
     1,
     {{{kZ012}, {kZ1}}, {{kZ012Edite}, {kZ1}}, {{kZ012}, {kZ1}}}},
    {"a long zone edited in its middle, the sentence right after the change kept",
     5,
     {{{kZ012}, {kZ1}}, {{kZ012Edite}, {kZ1}}, {{kZ012}, {kZ1}}}},
    {"a long zone edited in its middle, its last sentence kept",
     -1,
     {{{kZ1}, {kZ012}}, {{kZ1}, {kZ012Edite}}, {{kZ1}, {kZ012}}}},
    {"a sentence added to a long zone's middle, then removed",
     -2,
     {{{kZ012}, {kZ2}},
      {{kZ0 + u" Une phrase est ici. Le chat dort. La cuisine est là. Il dit oui. " + kZ2}, {kZ2}},
      {{kZ012}, {kZ2}}}},
    {"a longer zone edited in its middle, a sentence deep in the stretch before kept",
     4,
     {{{kLongue}}, {{kLongueEditee}}, {{kLongue}}, {{kLongueEditee}}}},
    {"a longer zone edited in its middle, a sentence deep in the stretch after kept",
     -5,
     {{{kLongue}, {kZ2}}, {{kLongueEditee}, {kZ2}}, {{kLongue}, {kZ2}}, {{kLongueEditee}, {kZ2}}}},
    {"two sentences of a longer zone's middle joined, then split again",
     -6,
     {{{kLongue}},
      {{kZ012 + u" " + kZ0 + u" Une phrase est ici, le chat dort. Il dit oui. " + kZ2 + u" " + kZ012}},
      {{kLongue}}}},
    {"a quotation opened in a longer zone's middle: the stretch after it paired otherwise, then as before",
     -3,
     {{{kLongue}}, {{kZ012 + u" « " + kZ012 + u" " + kZ012}}, {{kLongue}}}},
    {"a longer zone edited at its start, then at its end, then both given back",
     10,
     {{{kLongue}},
      {{u"Le chien" + kLongue.substr(7)}},
      {{kLongue.substr(0, kLongue.size() - 4) + u"non."}},
      {{kLongue}}}},
};

// The host's list as pointers, beside the controller's.
std::vector<Phrase *> Pointeurs(CtrlCorr::Phrases const &phrases)
{
    std::vector<Phrase *> liste;
    for (auto const &p : phrases)
        liste.push_back(p.get());
    return liste;
}

std::vector<Phrase *> Pointeurs(CtrlCorrImplDonnees &d)
{
    std::vector<Phrase *> liste;
    for (std::shared_ptr<PhraseImpl> const &p : d.phrases)
        liste.push_back(p.get());
    return liste;
}

// Each change taken after something happened to a kept sentence, by the
// controller under test and by a full cut: the same sentences kept, the same
// notices, ranks, records of the shares and task lists before the analysis,
// and the same detections after it. With a partial analysis, the sentences
// tokenised between two takes hold a witness of no take or of an older one.
TEST_F(Recoupe, UnePriseAuxBordsDesPhrasesGardeesSuitUneCoupeComplete)
{
    static char const *const kEntre[] = {"nothing", "partial analysis", "forced language", "ignored detection",
                                         "sent back"};
    AnalyseurML analyseurs;
    auto const prendsSeulement = [](Controleur &c, Etape const &etape) {
        c.notices.clear();
        c.phrases.clear();
        c.ctrl->PrendsTexteACorriger(Texte(etape), c.phrases);
    };
    auto const arrive = [](Controleur &c, Entre entre, int cible) {
        std::size_t const n = c.phrases.size();
        std::size_t const rang = cible < 0 ? n - std::size_t(-cible) : std::size_t(cible);
        ASSERT_LT(rang, n);
        auto &phrase = static_cast<PhraseImpl &>(*c.phrases[rang]);
        switch (entre) {
        case Entre::LangueForcee: c.ctrl->ForceLangue(eLangue::Anglais, phrase.IndexZone()); break;
        case Entre::DetectionIgnoree: {
            std::u16string_view texte = phrase.DonneTexteTexteurInclBlancs().Prete();
            while (!texte.empty() && texte.back() == u' ')
                texte.remove_suffix(1);
            c.ctrl->AjouteDetectionIgnoree(DetectionIgnoree(0, 2, IdPrisme(ePrismeLingErreurs)), nbk::ChaineN(texte));
            break;
        }
        case Entre::Recorrection: phrase.ForceRecorrection(); break;
        case Entre::Rien:
        case Entre::AnalysePartielle: break;
        }
    };
    for (Bord const &bord : kBords)
        for (Entre entre : {Entre::Rien, Entre::AnalysePartielle, Entre::LangueForcee, Entre::DetectionIgnoree,
                            Entre::Recorrection}) {
            SCOPED_TRACE(std::string(bord.nom) + ", " + kEntre[int(entre)]);
            Cree(sousEssai);
            Cree(complet);
            // The same few tasks in both, whose lists are the same.
            auto const analyseEnPartie = [&] {
                for (Controleur *c : {&sousEssai, &complet})
                    for (int t = 0; t < 3 && c->ctrl->EffectueUneTache(&analyseurs); ++t) {
                    }
            };
            // Taken twice: the second take records the witnesses of what the
            // first analysis tokenised. Analysed in part, most sentences are
            // kept with tasks still to do, and those tokenised between two
            // takes hold no witness of the last one.
            for (int fois = 0; fois < 2; ++fois) {
                for (Controleur *c : {&sousEssai, &complet}) {
                    if (entre == Entre::AnalysePartielle)
                        prendsSeulement(*c, bord.etapes[0]);
                    else
                        Prends(*c, bord.etapes[0]);
                }
                if (entre == Entre::AnalysePartielle)
                    analyseEnPartie();
            }
            CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(sousEssai.Impl());
            CtrlCorrImplDonnees &dComplet = CtrlCorrImplEssais::Donnees(complet.Impl());
            for (std::size_t n = 1; n < bord.etapes.size(); ++n) {
                SCOPED_TRACE("step " + std::to_string(n));
                for (Controleur *c : {&sousEssai, &complet})
                    arrive(*c, entre, bord.cible);
                CtrlCorr::Phrases const avantSousEssai = sousEssai.phrases;
                CtrlCorr::Phrases const avantComplet = complet.phrases;
                prendsSeulement(sousEssai, bord.etapes[n]);
                dComplet.decoupe.valide = false;
                prendsSeulement(complet, bord.etapes[n]);
                EXPECT_EQ(Gardees(avantSousEssai, sousEssai.phrases), Gardees(avantComplet, complet.phrases));
                EXPECT_EQ(sousEssai.notices, complet.notices);
                EXPECT_EQ(DecritEtat(d), DecritEtat(dComplet));
                EXPECT_EQ(SuiviDesPrises(d), SuiviDesPrises(dComplet));
                // The host is given the list as it stands.
                EXPECT_EQ(Pointeurs(sousEssai.phrases), Pointeurs(d));
                if (entre == Entre::AnalysePartielle) {
                    analyseEnPartie();
                } else {
                    for (Controleur *c : {&sousEssai, &complet})
                        c->ctrl->AnalyseEtAttendsFin(0);
                    EXPECT_EQ(Analyses(sousEssai), Analyses(complet));
                }
                EXPECT_EQ(SuiviDesPrises(d), SuiviDesPrises(dComplet));
            }
        }
}

// Edits in a row of a long zone and the zones around it, each taken after
// the analysis of the one before ran to its end, some with a kept sentence
// sent back for correction in between: the first sentences of a zone cut
// again that the take before found needing nothing move as one run, and
// after each take the controller holds what a full cut and a fresh
// controller give (the same sentences kept, notices, ranks, shares and task
// lists; each sentence's text, start, rank, zone, case and paragraph state;
// the same detections), with no sentence left waiting to be corrected again.
TEST_F(Recoupe, LesPremieresPhrasesDUneZoneEditeeVontEnBlocCommeUneCoupeComplete)
{
    // Without a sign, so that an edit moves none and the zone keeps the
    // number of its signs; the quoted one, inserted, moves them.
    std::vector<std::u16string> const phrases = {
        u"Le chat dort sur le tapis ce matin. ", u"Il dit oui à sa voisine Marie. ", u"La cuisine est ici. ",
        u"Une phrase est ici. ", u"Le chien dort bien. ", u"Elle part ce soir.\n", u"Le tapis est là. "};
    std::u16string const citee = u"« Il dit oui. » ";
    std::mt19937 alea(90169);
    auto const hasard = [&alea](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(alea); };
    std::vector<std::vector<std::u16string>> zones(2);
    for (std::size_t i = 0; i < 40; ++i)
        zones[0].push_back(phrases[i % phrases.size()]);
    for (std::size_t i = 0; i < 4; ++i)
        zones[1].push_back(phrases[(3 * i + 1) % phrases.size()]);
    auto const etape = [&zones] { return EtapeDesZones(zones); };
    Cree(sousEssai);
    Cree(complet);
    CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(sousEssai.Impl());
    CtrlCorrImplDonnees &dComplet = CtrlCorrImplEssais::Donnees(complet.Impl());
    auto const prendsSeulement = [](Controleur &c, Etape const &e) {
        c.notices.clear();
        c.phrases.clear();
        c.ctrl->PrendsTexteACorriger(Texte(e), c.phrases);
    };
    std::size_t enBloc = 0;
    auto const prendsEtCompare = [&](Etape const &e, bool avecFrais = true) {
        CtrlCorr::Phrases const avantSousEssai = sousEssai.phrases;
        CtrlCorr::Phrases const avantComplet = complet.phrases;
        prendsSeulement(sousEssai, e);
        dComplet.decoupe.valide = false;
        prendsSeulement(complet, e);
        enBloc += d.phrasesEnTeteEnBloc;
        EXPECT_EQ(Gardees(avantSousEssai, sousEssai.phrases), Gardees(avantComplet, complet.phrases));
        EXPECT_EQ(sousEssai.notices, complet.notices);
        EXPECT_EQ(DecritEtat(d), DecritEtat(dComplet));
        EXPECT_EQ(SuiviDesPrises(d), SuiviDesPrises(dComplet));
        EXPECT_EQ(Pointeurs(sousEssai.phrases), Pointeurs(d));
        for (std::shared_ptr<PhraseImpl> const &p : d.phrases)
            EXPECT_FALSE(p->DoitEtreRecorrigee()) << Decrit(*p);
        for (Controleur *c : {&sousEssai, &complet})
            c->ctrl->AnalyseEtAttendsFin(0);
        std::vector<std::string> const analyses = Analyses(sousEssai);
        EXPECT_EQ(analyses, Analyses(complet));
        if (!avecFrais)
            return;
        Cree(frais);
        Prends(frais, e);
        EXPECT_EQ(analyses, Analyses(frais));
    };

    // The edit of one word in the middle and back, as an editor sends it:
    // the take after the edit finds the sentences before it needing
    // nothing, and the next one moves them as a run, up to the sentence
    // analysed again.
    prendsEtCompare(etape());
    prendsEtCompare(etape());
    zones[0][20] = u"Le chat dort sur le tapis ce soir. ";
    prendsEtCompare(etape());
    zones[0][20] = phrases[20 % phrases.size()];
    prendsEtCompare(etape());
    EXPECT_EQ(d.phrasesEnTeteEnBloc, 20u);
    for (int edition = 0; edition < 40; ++edition) {
        SCOPED_TRACE("edit " + std::to_string(edition));
        auto &zone = zones[hasard(zones.size())];
        std::size_t const i = zone.empty() ? 0 : hasard(zone.size());
        auto const autre = [&] { return phrases[hasard(phrases.size())]; };
        switch (hasard(10)) {
        case 0:
            if (!zone.empty())
                zone[0] = autre();
            break;
        case 1:
            if (!zone.empty())
                zone.back() = autre();
            break;
        case 2:
            // Two edits far apart.
            if (zone.size() > 2) {
                zone[i / 2] = autre();
                zone[(i + zone.size()) / 2] = autre();
            }
            break;
        case 3:
            zone.insert(zone.begin() + std::ptrdiff_t(i), autre());
            break;
        case 4:
            if (zone.size() > 1)
                zone.erase(zone.begin() + std::ptrdiff_t(i));
            break;
        case 5:
            // Two sentences merged into one, then split again elsewhere.
            if (!zone.empty() && zone[i].size() > 2 && zone[i].substr(zone[i].size() - 2) == u". ")
                zone[i] = zone[i].substr(0, zone[i].size() - 2) + u" et ";
            break;
        case 6:
            if (!zone.empty())
                zone[i] = u"Il dort. " + zone[i];
            break;
        case 7:
            // A zone added, or the last one removed.
            if (zones.size() < 4)
                zones.insert(zones.begin() + std::ptrdiff_t(hasard(zones.size() + 1)), {autre(), autre()});
            else
                zones.pop_back();
            break;
        case 8:
            zone.insert(zone.begin() + std::ptrdiff_t(i), citee);
            break;
        default:
            if (!zone.empty())
                zone[i] = autre();
        }
        // A kept sentence sent back for correction between two takes, in
        // both controllers.
        if (hasard(3) == 0 && !sousEssai.phrases.empty()) {
            std::size_t const rang = hasard(sousEssai.phrases.size());
            for (Controleur *c : {&sousEssai, &complet})
                static_cast<PhraseImpl &>(*c->phrases[rang]).ForceRecorrection();
        }
        prendsEtCompare(etape());
    }
    // The shortcut was taken in the random edits as well.
    EXPECT_GT(enBloc, 40u);

    // The first zone as it began, its sentences analysed since.
    zones.erase(zones.begin(), zones.end() - 1);
    zones.insert(zones.begin(), std::vector<std::u16string>());
    for (std::size_t i = 0; i < 40; ++i)
        zones[0].push_back(phrases[i % phrases.size()]);
    prendsEtCompare(etape());
    prendsEtCompare(etape());
    // Something done between two takes to a sentence of that run: the next
    // take reads the run again, one sentence at a time.
    for (Entre entre : {Entre::Recorrection, Entre::LangueForcee}) {
        SCOPED_TRACE(entre == Entre::Recorrection ? "sent back" : "forced language");
        zones[0][20] = u"Le chat dort sur le tapis ce soir. ";
        prendsEtCompare(etape(), entre == Entre::Recorrection);
        EXPECT_GT(d.phrasesEnTeteEnBloc, 3u);
        for (Controleur *c : {&sousEssai, &complet}) {
            if (entre == Entre::Recorrection)
                static_cast<PhraseImpl &>(*c->phrases[10]).ForceRecorrection();
            else
                c->ctrl->ForceLangue(eLangue::Anglais, 0);
        }
        zones[0][20] = phrases[20 % phrases.size()];
        // A fresh controller has no language forced.
        prendsEtCompare(etape(), entre == Entre::Recorrection);
        EXPECT_EQ(d.phrasesEnTeteEnBloc, 0u);
    }

    // Analysed in part between the takes: the first sentence left with a
    // task to do bounds the run, before the edit.
    AnalyseurML analyseurs;
    auto const prendsEtAnalyseEnPartie = [&](Etape const &e) {
        CtrlCorr::Phrases const avantSousEssai = sousEssai.phrases;
        CtrlCorr::Phrases const avantComplet = complet.phrases;
        prendsSeulement(sousEssai, e);
        dComplet.decoupe.valide = false;
        prendsSeulement(complet, e);
        EXPECT_EQ(Gardees(avantSousEssai, sousEssai.phrases), Gardees(avantComplet, complet.phrases));
        EXPECT_EQ(sousEssai.notices, complet.notices);
        EXPECT_EQ(DecritEtat(d), DecritEtat(dComplet));
        EXPECT_EQ(SuiviDesPrises(d), SuiviDesPrises(dComplet));
        for (Controleur *c : {&sousEssai, &complet})
            for (int t = 0; t < 3 && c->ctrl->EffectueUneTache(&analyseurs); ++t) {
            }
        EXPECT_EQ(SuiviDesPrises(d), SuiviDesPrises(dComplet));
    };
    SCOPED_TRACE("partial analysis");
    prendsEtCompare(etape(), false);
    for (std::size_t i = 10; i < 16; ++i)
        zones[0][i] = u"Une autre phrase " + std::u16string(1, char16_t(u'a' + i)) + u" est ici. ";
    prendsEtAnalyseEnPartie(etape());
    zones[0][20] = u"Le chat dort sur le tapis ce soir. ";
    prendsEtAnalyseEnPartie(etape());
    EXPECT_EQ(d.phrasesEnTeteEnBloc, 10u);
}

// A zone given again unchanged whose sentences the take before found needing
// nothing is kept as a block, without a look at each sentence: edits in the
// first and the last zone in turn, with something done between two takes to
// a sentence of the middle zone (kept) or to the first zone's count of
// sentences (the halves of the zones after it move). After each take the
// controller holds what a full pass gives; and when nothing was done, the
// middle zone was found needing nothing, so that the next take keeps it as a
// block.
TEST_F(Recoupe, UneZoneGardeeEnBlocSuitUneCoupeComplete)
{
    enum class Action { Rien, Recorrection, AnalysePartielle, LangueForcee, NombreChange };
    static char const *const kActions[] = {"nothing", "sent back", "partial analysis", "forced language",
                                           "sentence count changed"};
    std::u16string const z0Edite =
        u"Le chien dort sur le tapis de Paul. Il dit oui à sa voisine Marie. La cuisine est ici.";
    std::u16string const z0Plus = kZ0 + u" Une phrase est là.";
    std::u16string const z2Edite = u"La voisine dort sur le tapis de la cuisine. Le chien dit oui.";
    AnalyseurML analyseurs;
    auto const prendsSeulement = [](Controleur &c, Etape const &etape) {
        c.notices.clear();
        c.phrases.clear();
        c.ctrl->PrendsTexteACorriger(Texte(etape), c.phrases);
    };
    for (Action action : {Action::Rien, Action::Recorrection, Action::AnalysePartielle, Action::LangueForcee,
                          Action::NombreChange}) {
        SCOPED_TRACE(kActions[int(action)]);
        Cree(sousEssai);
        Cree(complet);
        CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(sousEssai.Impl());
        CtrlCorrImplDonnees &dComplet = CtrlCorrImplEssais::Donnees(complet.Impl());
        // The first take tokenises, the second records the witnesses, the
        // third finds every zone needing nothing; analysed in part, the zones
        // keep sentences with tasks to do.
        for (int fois = 0; fois < 3; ++fois)
            for (Controleur *c : {&sousEssai, &complet}) {
                if (action != Action::AnalysePartielle) {
                    Prends(*c, {{kZ0}, {kZ1}, {kZ2}});
                    continue;
                }
                prendsSeulement(*c, {{kZ0}, {kZ1}, {kZ2}});
                for (int t = 0; t < 3 && c->ctrl->EffectueUneTache(&analyseurs); ++t) {
                }
            }
        std::u16string const z0Repris = action == Action::NombreChange ? z0Plus : kZ0;
        std::vector<Etape> const etapes = {{{z0Edite}, {kZ1}, {kZ2}},
                                           {{kZ0}, {kZ1}, {z2Edite}},
                                           {{z0Repris}, {kZ1}, {kZ2}},
                                           {{z0Edite}, {kZ1}, {z2Edite}},
                                           {{kZ0}, {kZ1}, {kZ2}}};
        for (std::size_t n = 0; n < etapes.size(); ++n) {
            SCOPED_TRACE("step " + std::to_string(n));
            ASSERT_EQ(d.prisesZones.size(), 3u);
            if (action == Action::Rien) {
                EXPECT_TRUE(d.prisesZones[1].rienAFaire);
            }
            // The middle zone's second sentence.
            std::size_t const cible = std::size_t(d.zones[1].premierePhrase) + 1;
            for (Controleur *c : {&sousEssai, &complet}) {
                auto &phrase = static_cast<PhraseImpl &>(*c->phrases[cible]);
                ASSERT_EQ(phrase.IndexZone(), 1);
                if (n % 2 == 1)
                    continue;
                switch (action) {
                case Action::Recorrection: phrase.ForceRecorrection(); break;
                case Action::LangueForcee: c->ctrl->ForceLangue(eLangue::Anglais, 1); break;
                default: break;
                }
            }
            CtrlCorr::Phrases const avantSousEssai = sousEssai.phrases;
            CtrlCorr::Phrases const avantComplet = complet.phrases;
            prendsSeulement(sousEssai, etapes[n]);
            dComplet.decoupe.valide = false;
            prendsSeulement(complet, etapes[n]);
            EXPECT_EQ(Gardees(avantSousEssai, sousEssai.phrases), Gardees(avantComplet, complet.phrases));
            EXPECT_EQ(sousEssai.notices, complet.notices);
            EXPECT_EQ(DecritEtat(d), DecritEtat(dComplet));
            EXPECT_EQ(SuiviDesPrises(d), SuiviDesPrises(dComplet));
            EXPECT_EQ(Pointeurs(sousEssai.phrases), Pointeurs(d));
            if (action == Action::AnalysePartielle) {
                // A few tasks only: the kept zone keeps sentences to do.
                for (Controleur *c : {&sousEssai, &complet})
                    for (int t = 0; t < 3 && c->ctrl->EffectueUneTache(&analyseurs); ++t) {
                    }
            } else {
                for (Controleur *c : {&sousEssai, &complet})
                    c->ctrl->AnalyseEtAttendsFin(0);
                EXPECT_EQ(Analyses(sousEssai), Analyses(complet));
            }
            EXPECT_EQ(SuiviDesPrises(d), SuiviDesPrises(dComplet));
        }
    }
}

// A run of zones given again unchanged, walked one sentence at a time at a
// take because the take before had not found them needing nothing: each is
// walked whole by the in-place loop, none is marked as needing something, and
// from the next take on every one goes as a block, not one zone more at each
// take. Then edits at the first zone, in the middle and at the last, and a
// sentence sent back: the zones after them, and the others, go as blocks again
// by the take after, and every take holds what a full cut gives.
TEST_F(Recoupe, DesZonesGardeesALaSuiteVontEnBlocDesLaPriseSuivante)
{
    std::u16string const z0Edite =
        u"Le chien dort sur le tapis de Paul. Il dit oui à sa voisine Marie. La cuisine est ici.";
    std::u16string const z2Edite = u"La voisine dort sur le tapis de la cuisine. Le chien dit oui.";
    std::u16string const z2MemeLongueur = u"La voisine rêve sur le tapis de la cuisine. Le chat dit oui.";
    std::u16string const z1Coupee = u"Une phrase. Est ici. Le chat dort. Il dit oui.";
    Etape const base = {{kZ0}, {kZ1}, {kZ2}, {kZ1}, {kZ2}};
    Cree(sousEssai);
    Cree(complet);
    CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(sousEssai.Impl());
    auto const enBloc = [&d] {
        std::string zones;
        for (PriseZone const &prise : d.prisesZones)
            zones += prise.rienAFaire ? 'B' : '.';
        return zones;
    };
    // The first take tokenises, the second records the witnesses and walks
    // every zone, the third finds every zone needing nothing.
    for (int fois = 0; fois < 3; ++fois)
        PrendsDansLesDeux(base);
    EXPECT_EQ(enBloc(), "BBBBB");
    struct Pas {
        Etape etape;
        // The middle zone's second (and last) sentence sent back before the
        // take.
        bool renvoi;
        char const *attendu;
    };
    std::vector<Pas> const pas = {
        {{{z0Edite}, {kZ1}, {kZ2}, {kZ1}, {kZ2}}, false, ".BBBB"},
        {base, false, ".BBBB"},
        {base, false, "BBBBB"},
        // The edit changes the zone's last sentence: the first of the zone
        // after it is checked against its new previous sentence once.
        {{{kZ0}, {kZ1}, {z2Edite}, {kZ1}, {kZ2}}, false, "BB..B"},
        {{{kZ0}, {kZ1}, {z2Edite}, {kZ1}, {z2Edite}}, false, "BBBB."},
        {{{kZ0}, {kZ1}, {z2Edite}, {kZ1}, {z2Edite}}, false, "BBBBB"},
        {{{kZ0}, {kZ1}, {z2Edite}, {kZ1}, {z2Edite}}, true, "BB..B"},
        {{{kZ0}, {kZ1}, {z2Edite}, {kZ1}, {z2Edite}}, false, "BBBBB"},
        {base, false, "BB..."},
        {base, false, "BBBBB"},
        // The middle zone's first sentence edited without a change of
        // length: the zones around it are not touched.
        {{{kZ0}, {kZ1}, {z2MemeLongueur}, {kZ1}, {kZ2}}, false, "BB.BB"},
        {base, false, "BB.BB"},
        {base, false, "BBBBB"},
        // A sentence split in two, then joined again: every sentence after
        // it changes rank, and its zone and those after are walked once.
        {{{kZ0}, {z1Coupee}, {kZ2}, {kZ1}, {kZ2}}, false, "B...."},
        {{{kZ0}, {z1Coupee}, {kZ2}, {kZ1}, {kZ2}}, false, "BBBBB"},
        {base, false, "B...."},
        {base, false, "BBBBB"},
    };
    for (std::size_t n = 0; n < pas.size(); ++n) {
        SCOPED_TRACE("step " + std::to_string(n));
        if (pas[n].renvoi)
            for (Controleur *c : {&sousEssai, &complet}) {
                std::size_t const cible = std::size_t(CtrlCorrImplEssais::Donnees(c->Impl()).zones[2].premierePhrase) + 1;
                auto &phrase = static_cast<PhraseImpl &>(*c->phrases[cible]);
                ASSERT_EQ(phrase.IndexZone(), 2);
                phrase.ForceRecorrection();
            }
        PrendsDansLesDeux(pas[n].etape);
        EXPECT_EQ(sousEssai.notices, complet.notices);
        EXPECT_EQ(DecritEtat(d), DecritEtat(CtrlCorrImplEssais::Donnees(complet.Impl())));
        EXPECT_EQ(Analyses(sousEssai), Analyses(complet));
        EXPECT_EQ(enBloc(), pas[n].attendu);
    }
}

// A sentence sent back to correction from a thread that never counted a
// change before: the take sees the change, whatever band of the counters the
// thread took (each thread counts in its own), and the zone is not kept as a
// block. A run of such threads takes every band in turn.
TEST_F(Recoupe, UnChangementNoteParUnFilNeufSuitUneCoupeComplete)
{
    Etape const etape = {{kZ0}, {kZ1}, {kZ2}};
    Cree(sousEssai);
    Cree(complet);
    CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(sousEssai.Impl());
    for (int fois = 0; fois < 3; ++fois)
        for (Controleur *c : {&sousEssai, &complet})
            Prends(*c, etape);
    for (int fil = 0; fil < 17; ++fil) {
        SCOPED_TRACE("thread " + std::to_string(fil));
        ASSERT_EQ(d.prisesZones.size(), 3u);
        EXPECT_TRUE(d.prisesZones[1].rienAFaire);
        std::size_t const cible = std::size_t(d.zones[1].premierePhrase) + 1;
        std::thread([&] {
            for (Controleur *c : {&sousEssai, &complet})
                static_cast<PhraseImpl &>(*c->phrases[cible]).ForceRecorrection();
        }).join();
        std::vector<int> const gardees = PrendsDansLesDeux(etape);
        ASSERT_GT(gardees.size(), cible);
        EXPECT_EQ(gardees[cible], -1);
        EXPECT_EQ(sousEssai.notices, complet.notices);
        EXPECT_EQ(SuiviDesPrises(d), SuiviDesPrises(CtrlCorrImplEssais::Donnees(complet.Impl())));
        EXPECT_EQ(Analyses(sousEssai), Analyses(complet));
        // The fresh sentence's witness is recorded at the next take, from
        // which the zone needs nothing again.
        for (int fois = 0; fois < 2; ++fois)
            for (Controleur *c : {&sousEssai, &complet})
                Prends(*c, etape);
    }
}

// More zones than the controller has change counters: zones share a counter
// modulo their number, and a take reads, before any sentence, the counter of
// every zone it may keep as a block, the last counter and one shared by two
// zones included. A sentence sent back to correction in such a zone is
// analysed again, as by a full cut.
TEST_F(Recoupe, UneZoneAuDelaDesCompteursSuitUneCoupeComplete)
{
    std::size_t const nbZones = kCompteursChangementsZones + 4;
    Etape etape;
    for (std::size_t z = 0; z < nbZones; ++z)
        etape.push_back({z % 2 == 0 ? u"Le chat dort." : u"Il dit oui."});
    Cree(sousEssai);
    Cree(complet);
    CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(sousEssai.Impl());
    // The first take tokenises, the second records the witnesses, the third
    // finds every zone needing nothing.
    for (int fois = 0; fois < 3; ++fois)
        for (Controleur *c : {&sousEssai, &complet})
            Prends(*c, etape);
    ASSERT_EQ(d.prisesZones.size(), nbZones);
    for (std::size_t const zone : {kCompteursChangementsZones - 1, kCompteursChangementsZones + 1, std::size_t(0)}) {
        SCOPED_TRACE("zone " + std::to_string(zone));
        EXPECT_TRUE(d.prisesZones[zone].rienAFaire);
        for (Controleur *c : {&sousEssai, &complet})
            static_cast<PhraseImpl &>(*c->phrases[zone]).ForceRecorrection();
        std::vector<int> const gardees = PrendsDansLesDeux(etape);
        ASSERT_EQ(gardees.size(), nbZones);
        EXPECT_EQ(gardees[zone], -1);
        EXPECT_EQ(sousEssai.notices, complet.notices);
        EXPECT_EQ(DecritEtat(d), DecritEtat(CtrlCorrImplEssais::Donnees(complet.Impl())));
        EXPECT_EQ(SuiviDesPrises(d), SuiviDesPrises(CtrlCorrImplEssais::Donnees(complet.Impl())));
        EXPECT_EQ(Analyses(sousEssai), Analyses(complet));
    }
}

// Edits in a row where the analysis is often left partway (kept sentences
// still to prepare or to analyse, some counted and some not), the list is
// now and then cut short, and the statistics per zone are asked for and
// dropped: after each take, what the take kept up from its changes is what a
// full pass over the list gives. The pass is run only every few takes, so
// that a difference left by one take and carried by the next ones shows too.
TEST_F(Recoupe, UnePriseSuitStatistiquesEtTachesCommeUnePasseComplete)
{
    std::vector<std::u16string> const phrases = {
        u"Le chat dort sur le tapis. ", u"Il dit oui à sa voisine Marie. ", u"The cat sleeps on the mat. ",
        u"La cuisine est ici. ",        u"She said yes to Paul. ",          u"Une phrase est ici.\n"};
    ZonesTirees tirage(31415, phrases, 8);
    auto const hasard = [&tirage](std::size_t n) { return tirage.Hasard(n); };
    auto &zones = tirage.zones;
    auto const etape = [&tirage] { return tirage.Texte(); };
    using namespace correcteur::incremental;
    Cree(sousEssai);
    sousEssai.client.optionsConteneur = kCalculsIncrementauxActifs;
    Prends(sousEssai, etape());
    CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(sousEssai.Impl());
    AnalyseurML analyseurs;
    int comparees = 0;
    for (int edition = 0; edition < 80; ++edition) {
        SCOPED_TRACE("edit " + std::to_string(edition));
        auto &zone = zones[hasard(zones.size())];
        std::size_t const i = hasard(zone.size() + 1);
        switch (hasard(3)) {
        case 0: zone.insert(zone.begin() + std::ptrdiff_t(i), phrases[hasard(phrases.size())]); break;
        case 1:
            if (i < zone.size())
                zone.erase(zone.begin() + std::ptrdiff_t(i));
            break;
        default:
            if (i < zone.size())
                zone[i] = phrases[hasard(phrases.size())];
        }
        if (edition % 11 == 6)
            sousEssai.client.optionsConteneur ^= kSansZones;
        if (edition % 9 == 4 && sousEssai.phrases.size() > 4)
            sousEssai.ctrl->TronqueApresPhrase(sousEssai.phrases[hasard(sousEssai.phrases.size())].get());
        sousEssai.phrases.clear();
        sousEssai.ctrl->PrendsTexteACorriger(Texte(etape()), sousEssai.phrases);
        if (hasard(3) == 0) {
            std::string const suivi = SuiviDesPrises(d);
            sousEssai.Impl().ReinitialiseTaches();
            EXPECT_EQ(suivi, SuiviDesPrises(d));
            ++comparees;
        }
        // Nothing, part, or the whole of the analysis, on this thread.
        std::size_t const taches = hasard(4) == 0 ? std::size_t(-1) : hasard(30);
        for (std::size_t t = 0; t < taches && sousEssai.ctrl->EffectueUneTache(&analyseurs); ++t) {
        }
    }
    EXPECT_GT(comparees, 10);
}

// What a take records of each sentence it places, read against the list
// itself: its rank (the one the container orders by too), its links to the
// sentences before and after it, and the container's record of it.
std::string PlacesHorsDeLaListe(CtrlCorrImplDonnees &d)
{
    std::ostringstream sortie;
    PhraseImpl const *precedente = nullptr;
    uint64_t const n = d.phrases.Taille();
    for (uint64_t k = 0; k < n; ++k) {
        PhraseImpl const &p = *d.phrases[k];
        PhraseImpl const *const suivante = k + 1 < n ? d.phrases[k + 1].get() : nullptr;
        if (p.DonneRang() != k || p.DonneRangOrig() != k)
            sortie << "sentence " << k << " at rank " << p.DonneRang() << ", container rank " << p.DonneRangOrig()
                   << '\n';
        if (p.DonnePhrasePrec() != precedente || p.DonnePhraseSuiv() != suivante)
            sortie << "sentence " << k << " linked elsewhere\n";
        if (d.conteneur.TrouvePhraseAvecUUID(p.DonneUUID()) != static_cast<Phrase const *>(&p))
            sortie << "sentence " << k << " unknown to the container\n";
        precedente = &p;
    }
    return sortie.str();
}

// Texts taken while the list is empty (a new controller's first text, or one
// after an empty text) place all their sentences as new ones in one pass:
// each holds its rank, its links, its record in the container and its case
// after the sentence before it, and the shares and task lists are what a
// full pass gives, whether the statistics are followed (after a first take)
// or not (a new controller's first text).
TEST_F(Recoupe, UnTextePrisSurUneListeVideSuitUnePasseComplete)
{
    Etape const texteA = {{kZ0 + u" Il dit :"}, {u"le chat dort. « Oui. » La cuisine est ici ;"}, {kZ1}, {kZ2}};
    Etape const texteB = {{kZ2}, {u"The cat sleeps on the mat. She said yes to Paul."}, {kZ0}};
    Etape const texteC = {{u"1. Le point\n2. le tapis ;\n"}, {kZ1 + u" " + kZ2}};
    struct Pas {
        char const *nom;
        // Before the empty text: tasks done on this thread (-1: all), the
        // statistics per zone dropped or asked again, the list cut short.
        int taches;
        bool basculeZones;
        bool tronque;
        Etape const *texte;
        // Whether the statistics are followed when the text is taken.
        bool suivies;
    };
    Pas const pas[] = {
        {"a new controller's first text", 0, false, false, &texteA, false},
        {"after a whole analysis and an empty text", -1, false, false, &texteB, true},
        {"after part of an analysis and an empty text", 3, false, false, &texteC, true},
        {"the statistics per zone dropped, then an empty text", -1, true, false, &texteA, true},
        // The truncation drops the statistics; the empty text counts them
        // again from its empty list.
        {"after a truncation and an empty text", -1, false, true, &texteB, true},
    };
    using namespace correcteur::incremental;
    Cree(sousEssai);
    sousEssai.client.optionsConteneur = kCalculsIncrementauxActifs;
    CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(sousEssai.Impl());
    AnalyseurML analyseurs;
    for (Pas const &p : pas) {
        SCOPED_TRACE(p.nom);
        if (d.phrases.Taille() > 0) {
            for (int t = 0; (p.taches < 0 || t < p.taches) && sousEssai.ctrl->EffectueUneTache(&analyseurs); ++t) {
            }
            if (p.basculeZones)
                sousEssai.client.optionsConteneur ^= kSansZones;
            if (p.tronque)
                sousEssai.ctrl->TronqueApresPhrase(sousEssai.phrases[1].get());
            sousEssai.phrases.clear();
            sousEssai.ctrl->PrendsTexteACorriger(Texte({}), sousEssai.phrases);
            ASSERT_EQ(d.phrases.Taille(), 0u);
        }
        {
            nbk::StVerrouilleDMutex verrou(&d.mutexStatistiques);
            EXPECT_EQ(d.statistiquesSuivies, p.suivies);
        }
        sousEssai.phrases.clear();
        sousEssai.ctrl->PrendsTexteACorriger(Texte(*p.texte), sousEssai.phrases);
        ASSERT_GT(d.phrases.Taille(), 4u);
        EXPECT_EQ(PlacesHorsDeLaListe(d), "");
        EXPECT_EQ(EtatsHorsDeLaSuite(d), "");
        std::string const suivi = SuiviDesPrises(d);
        sousEssai.Impl().ReinitialiseTaches();
        EXPECT_EQ(suivi, SuiviDesPrises(d));
    }
}

// A span the client leaves out of the analysis is masked in the copy the
// signs are paired over and the zone is cut from: an edit inside it changes
// the zone's text and not that copy, so the sentence holding it must still be
// matched on the text itself. Each version, taken after the one before, gives
// the sentences and detections a fresh controller gives.
TEST_F(Recoupe, UnePartieExclueEditeeDonneLesPhrasesDUnControleurFrais)
{
    struct Version {
        std::u16string texte;
        // The text left out, or empty.
        std::u16string exclu;
    };
    std::vector<Version> const versions = {
        {u"Le chat dort. Voir code1 ici. Il dit oui. La cuisine est ici.", u"code1"},
        // Only masked characters change.
        {u"Le chat dort. Voir code2 ici. Il dit oui. La cuisine est ici.", u"code2"},
        {u"Le chat dort. Voir code2 ici. Il dit non. La cuisine est ici.", u"code2"},
        {u"Le chat dort. Voir tapis ici. Il dit non. La cuisine est ici.", u"tapis"},
        // The span no longer left out: the same text, other attributes.
        {u"Le chat dort. Voir tapis ici. Il dit non. La cuisine est ici.", u""},
        {u"Le chat dort. Voir tapis ici. Il dit non. La cuisine est ici.", u"tapis"},
        // Another span of the same length left out.
        {u"Le chat dort. Voir tapis ici. Il dit non. La cuisine est ici.", u"chat"},
    };
    auto const texte = [](Version const &v) {
        ZoneACorriger::TexteAttribue attribue{nbk::ChaineN{std::u16string_view(v.texte)}};
        if (!v.exclu.empty())
            attribue.MetsAttribut(uint64_t(v.texte.find(v.exclu)), v.exclu.size(), ZoneACorriger::kAttributExclu);
        TexteACorriger t;
        t.Zones.emplace_back(attribue, 0, static_cast<int32_t>(v.texte.size()), false);
        t.Zones.emplace_back(ZoneACorriger::TexteAttribue(nbk::ChaineN(std::u16string_view(kZ1))), 0,
                             static_cast<int32_t>(kZ1.size()), false);
        return t;
    };
    Cree(sousEssai);
    sousEssai.ctrl->PrendsTexteACorriger(texte(versions[0]), sousEssai.phrases);
    sousEssai.ctrl->AnalyseEtAttendsFin(0);
    for (std::size_t k = 1; k < versions.size(); ++k) {
        SCOPED_TRACE("version " + std::to_string(k));
        sousEssai.phrases.clear();
        sousEssai.ctrl->PrendsTexteACorriger(texte(versions[k]), sousEssai.phrases);
        sousEssai.ctrl->AnalyseEtAttendsFin(0);
        Cree(frais);
        frais.phrases.clear();
        frais.ctrl->PrendsTexteACorriger(texte(versions[k]), frais.phrases);
        frais.ctrl->AnalyseEtAttendsFin(0);
        EXPECT_EQ(Analyses(sousEssai), Analyses(frais));
    }
}

// A zone given again with the same text is kept only when its attributes
// are the same too: a text without any map, one whose map was emptied, one
// with a span of another bit than exclusion, the same span moved to a word of
// the same length, and the span's bit changed. Each take's sentences carry
// the attributes a fresh controller gives them, and a zone whose map was
// emptied keeps its sentences as one without a map.
TEST_F(Recoupe, UneZoneAuxSeulsAttributsChangesEstCoupeeDeNouveau)
{
    std::u16string const texte = u"Le chat dort. Il dit oui. La cuisine est ici.";
    constexpr unsigned int kGras = 1;
    constexpr unsigned int kItalique = 2;
    struct Version {
        char const *nom;
        // The span and its bit, or none when bit is 0; vide: set, then removed.
        std::u16string mot;
        unsigned int bit = 0;
        bool vide = false;
        // Every sentence kept from the version before, as from a zone
        // unchanged; else those a full cut keeps.
        bool toutesGardees = false;
        // The zone's text, the one above unless given.
        std::u16string const *autreTexte = nullptr;
    };
    // Its first sentence edited: the walk from the zone's end reaches the
    // sentences after it, and must stop where their attributes changed.
    std::u16string const debutEdite = u"Le gros chat dort. Il dit oui. La cuisine est ici.";
    std::vector<Version> const versions = {
        {"no map", u"", 0, false, false},
        {"a bold word", u"chat", kGras, false, false},
        {"no map again", u"", 0, false, false},
        {"an emptied map", u"chat", kGras, true, true},
        {"a bold word again", u"chat", kGras, false, false},
        {"the bold span on a word of the same length", u"dort", kGras, false, false},
        {"the span italic instead", u"dort", kItalique, false, false},
        {"the same again", u"dort", kItalique, false, true},
        {"the span on the last sentence", u"cuisine", kGras, false, false},
        {"the first sentence edited, the last span italic", u"cuisine", kItalique, false, false, &debutEdite},
        {"the first sentence as it was, the last span on a word of the same length", u"est", kItalique, false,
         false},
        {"the first sentence edited, the span kept", u"est", kItalique, false, false, &debutEdite},
        {"the first sentence as it was, the last span bold", u"est", kGras, false, false},
    };
    auto const prise = [&](Version const &v) {
        std::u16string const &zone = v.autreTexte != nullptr ? *v.autreTexte : texte;
        ZoneACorriger::TexteAttribue attribue{nbk::ChaineN{std::u16string_view(zone)}};
        if (v.bit != 0) {
            attribue.MetsAttribut(uint64_t(zone.find(v.mot)), v.mot.size(), v.bit);
            if (v.vide)
                attribue.OteAttribut(0, zone.size(), v.bit);
        }
        TexteACorriger t;
        t.Zones.emplace_back(attribue, 0, static_cast<int32_t>(zone.size()), false);
        t.Zones.emplace_back(ZoneACorriger::TexteAttribue(nbk::ChaineN(std::u16string_view(kZ1))), 0,
                             static_cast<int32_t>(kZ1.size()), false);
        return t;
    };
    // Each sentence's text with, for each character, the bits it carries.
    auto const decrit = [](CtrlCorr::Phrases const &phrases) {
        std::vector<std::string> lignes;
        for (auto const &p : phrases) {
            nbk::ChaineNAvecAttributs const t =
                static_cast<PhraseImpl const *>(p.get())->DonneTexteTexteurAvecAttributs(true);
            std::string ligne = nbk::to_string(t.Chaine()) + " |";
            for (uint64_t i = 0; i < t.Longueur(); ++i)
                ligne += char('0' + t.AttributsAPosition(i, nullptr, nullptr));
            lignes.push_back(ligne);
        }
        return lignes;
    };
    Cree(sousEssai);
    Cree(complet);
    sousEssai.ctrl->PrendsTexteACorriger(prise(versions[0]), sousEssai.phrases);
    complet.ctrl->PrendsTexteACorriger(prise(versions[0]), complet.phrases);
    for (std::size_t k = 1; k < versions.size(); ++k) {
        SCOPED_TRACE(versions[k].nom);
        CtrlCorr::Phrases const avant = sousEssai.phrases;
        CtrlCorr::Phrases const avantComplet = complet.phrases;
        sousEssai.phrases.clear();
        sousEssai.ctrl->PrendsTexteACorriger(prise(versions[k]), sousEssai.phrases);
        CtrlCorrImplEssais::Donnees(complet.Impl()).decoupe.valide = false;
        complet.phrases.clear();
        complet.ctrl->PrendsTexteACorriger(prise(versions[k]), complet.phrases);
        Cree(frais);
        frais.phrases.clear();
        frais.ctrl->PrendsTexteACorriger(prise(versions[k]), frais.phrases);
        EXPECT_EQ(decrit(sousEssai.phrases), decrit(frais.phrases));
        std::vector<int> const gardees = Gardees(avant, sousEssai.phrases);
        if (versions[k].toutesGardees)
            EXPECT_EQ(gardees, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        else
            EXPECT_EQ(gardees, Gardees(avantComplet, complet.phrases));
    }
}

// A take that keeps every sentence while the zone's signs move (the text
// before the part to cut was edited): a sentence tokenised afterwards reads
// the signs of that take, as a fresh controller's does, and the intervals the
// controller gives are that take's.
// A take that fails once the sentences of the zones given again have left the
// old list for the new cut (the client's options, read as the sentences are
// placed, refuse) leaves the list whole, each sentence in its place; the next
// take cuts and analyses as a fresh controller does. In turn: an edit in the
// first zone, one in the last, a sentence added, and the same text again.
TEST_F(Recoupe, UnePriseQuiEchoueLaisseLaListeEntiere)
{
    struct ClientQuiRefuse : ClientEnregistreur {
        correcteur::incremental::OptionsCalculsIncrementaux DonneOptionsCalculsIncrementaux() const override
        {
            if (refuse)
                throw std::runtime_error("refused");
            return ClientEnregistreur::DonneOptionsCalculsIncrementaux();
        }
        bool refuse = false;
    };
    struct CasEchec {
        char const *nom;
        Etape etape;
    };
    std::vector<CasEchec> const cas = {
        {"an edit in the first zone",
         {{u"Le chien dort sur le tapis de Paul. Il dit oui à sa voisine Marie. La cuisine est ici."}, {kZ1}, {kZ2}}},
        {"an edit in the last zone", {{kZ0}, {kZ1}, {u"La voisine dort sur le tapis de la cuisine. Le chien dit oui."}}},
        {"a sentence added", {{kZ0 + u" Une phrase est là."}, {kZ1}, {kZ2}}},
        {"the same text", {{kZ0}, {kZ1}, {kZ2}}},
    };
    for (CasEchec const &c : cas) {
        SCOPED_TRACE(c.nom);
        ClientQuiRefuse client;
        std::unique_ptr<CtrlCorr> ctrl(CtrlCorr::CreeInstance(contexte(), &client, eLangue::Invalide, nullptr));
        ASSERT_NE(ctrl, nullptr);
        CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(*dynamic_cast<CtrlCorrImpl *>(ctrl.get()));
        CtrlCorr::Phrases phrases;
        // Three takes: the last finds every zone needing nothing, so that the
        // failing one moves the unchanged zones as blocks.
        for (int fois = 0; fois < 3; ++fois) {
            phrases.clear();
            ctrl->PrendsTexteACorriger(Texte({{kZ0}, {kZ1}, {kZ2}}), phrases);
            ctrl->AnalyseEtAttendsFin(0);
        }
        ASSERT_TRUE(d.decoupe.valide);
        std::vector<Phrase *> const avant = Pointeurs(d);
        client.refuse = true;
        CtrlCorr::Phrases donnees;
        EXPECT_THROW(ctrl->PrendsTexteACorriger(Texte(c.etape), donnees), std::runtime_error);
        client.refuse = false;
        EXPECT_EQ(Pointeurs(d), avant);
        EXPECT_EQ(std::count(avant.begin(), avant.end(), nullptr), 0);
        phrases.clear();
        ctrl->PrendsTexteACorriger(Texte(c.etape), phrases);
        ctrl->AnalyseEtAttendsFin(0);
        Cree(frais);
        Prends(frais, c.etape);
        ASSERT_EQ(phrases.size(), frais.phrases.size());
        std::lock_guard<std::mutex> verrou(client.mutex);
        std::lock_guard<std::mutex> verrouFrais(frais.client.mutex);
        for (std::size_t i = 0; i < phrases.size(); ++i) {
            auto const &p = static_cast<PhraseImpl const &>(*phrases[i]);
            auto const &f = static_cast<PhraseImpl const &>(*frais.phrases[i]);
            EXPECT_EQ(Decrit(p), Decrit(f)) << i;
            auto const it = client.resultats.find(phrases[i].get());
            auto const itFrais = frais.client.resultats.find(frais.phrases[i].get());
            EXPECT_EQ(Detections(it == client.resultats.end() ? nullptr : it->second.get(), phrases[i].get()),
                      Detections(itFrais == frais.client.resultats.end() ? nullptr : itFrais->second.get(),
                                 frais.phrases[i].get()))
                << i;
        }
        EXPECT_EQ(Pointeurs(phrases), Pointeurs(d));
    }
}

// The document state's entries: each text's key with its links and count.
std::vector<std::string> DecritMaillons(CtrlCorrImplDonnees &d)
{
    std::vector<std::string> lignes;
    for (auto const &[cle, maillon] : d.etatDocument.DonneMaillons())
        lignes.push_back(std::to_string(cle) + " < " + std::to_string(maillon.clePrec) + " > " +
                         std::to_string(maillon.cleSuiv) + " x" + std::to_string(maillon.nbReferences) +
                         (maillon.etat ? " record" : ""));
    std::sort(lignes.begin(), lignes.end());
    return lignes;
}

// Edits in a row over zones given again unchanged and zones cut again, with
// texts repeated from zone to zone (the same key in several places) and the
// sentence count changing: the document state links each text as a full cut
// links it, the sentences kept at their ranks read from the last take's keys.
TEST_F(Recoupe, LesLiensDeLEtatDuDocumentSuiventUneCoupeComplete)
{
    std::u16string const repetee = u"Le chat dort. ";
    std::vector<Etape> const etapes = {
        {{repetee + kZ1}, {kZ0}, {repetee + kZ2}},
        {{repetee + kZ1}, {kZ0}, {repetee + kZ2}},
        {{repetee + kZ1}, {kZ0}, {repetee + kZ2}},
        // The first zone's first sentence edited, then the last zone's last.
        {{u"Le chien dort. " + kZ1}, {kZ0}, {repetee + kZ2}},
        {{u"Le chien dort. " + kZ1}, {kZ0}, {repetee + u"La voisine dort. Le chien dit oui."}},
        // A sentence added in the middle zone, then taken out again.
        {{repetee + kZ1}, {kZ0 + u" Le chat dort."}, {repetee + kZ2}},
        {{repetee + kZ1}, {kZ0}, {repetee + kZ2}},
        // The repeated sentence removed from the first zone only.
        {{kZ1}, {kZ0}, {repetee + kZ2}},
        {{kZ1}, {kZ0}, {repetee + kZ2}},
        // A sentence put back at the start while one near the end changes,
        // then taken out while another changes after it: the sentences
        // between, kept, are no longer at their ranks counted from the start.
        {{repetee + kZ1}, {kZ0}, {repetee + u"La voisine dort. Le chien dit oui."}},
        {{kZ1}, {kZ0}, {repetee + kZ2}},
        {{kZ1}, {kZ0}, {repetee + kZ2 + u" Il dort."}},
        {{repetee + kZ1}, {u"Le chien dort sur le tapis de Paul. Il dit oui à sa voisine Marie. La cuisine est ici."},
         {repetee + kZ2}},
    };
    Cree(sousEssai);
    Cree(complet);
    CtrlCorrImplDonnees &d = CtrlCorrImplEssais::Donnees(sousEssai.Impl());
    CtrlCorrImplDonnees &dComplet = CtrlCorrImplEssais::Donnees(complet.Impl());
    for (std::size_t n = 0; n < etapes.size(); ++n) {
        SCOPED_TRACE("step " + std::to_string(n));
        PrendsDansLesDeux(etapes[n]);
        EXPECT_EQ(DecritMaillons(d), DecritMaillons(dComplet));
        EXPECT_EQ(DecritEtat(d), DecritEtat(dComplet));
    }
}

TEST_F(Recoupe, UnePriseSansChangementDeCoupeDonneSesSignes)
{
    struct Cas {
        char const *nom;
        Zone avant;
        Zone apres;
    };
    std::vector<Cas> const cas = {
        {"text typed before the part", {u"« x » Le (chat) dort.", 6}, {u"« xy » Le (chat) dort.", 7}},
        {"text deleted before the part", {u"« xyz » Le (chat) dort.", 8}, {u"« x » Le (chat) dort.", 6}},
        {"a sign typed after the part", {u"Le (chat) dort. Fin", 0, 16}, {u"Le (chat) dort. Fin (", 0, 16}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Cree(sousEssai);
        sousEssai.phrases.clear();
        sousEssai.ctrl->PrendsTexteACorriger(Texte({c.avant}), sousEssai.phrases);
        CtrlCorr::Phrases const premieres = sousEssai.phrases;
        sousEssai.phrases.clear();
        sousEssai.ctrl->PrendsTexteACorriger(Texte({c.apres}), sousEssai.phrases);
        ASSERT_EQ(Gardees(premieres, sousEssai.phrases), std::vector<int>{0});
        Cree(frais);
        frais.phrases.clear();
        frais.ctrl->PrendsTexteACorriger(Texte({c.apres}), frais.phrases);
        ASSERT_EQ(frais.phrases.size(), 1u);
        EXPECT_EQ(Intrusions(*static_cast<PhraseImpl *>(sousEssai.phrases[0].get())),
                  Intrusions(*static_cast<PhraseImpl *>(frais.phrases[0].get())));
        std::vector<std::vector<std::pair<int32_t, int32_t>>> intervalles;
        std::vector<std::vector<std::pair<int32_t, int32_t>>> intervallesFrais;
        sousEssai.Impl().DonneIntervallesParZone(intervalles);
        frais.Impl().DonneIntervallesParZone(intervallesFrais);
        EXPECT_EQ(intervalles, intervallesFrais);
    }
}

} // namespace

// Keystrokes in a zone that ends in a semicolon leave the next zone's first
// sentence alone: a zone's first sentence follows no sentence of another zone,
// so it is neither analysed again nor told apart from a fresh controller's.
TEST_F(Recoupe, LaPremierePhraseDUneZoneNeSuitPasLaZonePrecedente)
{
    std::vector<std::u16string> const frappes = {u"Le chat dort sur le tapis;", u"Le chat dort sur le tapis d;",
                                                 u"Le chat dort sur le tapis de;", u"Le chat dort sur le tapis de P;"};
    Cree(sousEssai);
    Prends(sousEssai, {{frappes[0]}, {kZ1}});
    for (std::size_t i = 1; i < frappes.size(); ++i) {
        SCOPED_TRACE(i);
        CtrlCorr::Phrases const avant = sousEssai.phrases;
        ASSERT_EQ(avant.size(), 4u);
        {
            std::lock_guard<std::mutex> verrou(sousEssai.client.mutex);
            sousEssai.client.phrases.clear();
        }
        Prends(sousEssai, {{frappes[i]}, {kZ1}});
        ASSERT_EQ(sousEssai.phrases.size(), 4u);
        // The sentences of the second zone are those of the last take.
        for (std::size_t p = 1; p < 4; ++p)
            EXPECT_EQ(sousEssai.phrases[p], avant[p]) << p;
        std::vector<Phrase *> analysees;
        {
            std::lock_guard<std::mutex> verrou(sousEssai.client.mutex);
            analysees = sousEssai.client.phrases;
        }
        EXPECT_EQ(std::count(analysees.begin(), analysees.end(), sousEssai.phrases[1].get()), 0);
        Cree(frais);
        Prends(frais, {{frappes[i]}, {kZ1}});
        EXPECT_EQ(Analyses(sousEssai), Analyses(frais));
    }
}
