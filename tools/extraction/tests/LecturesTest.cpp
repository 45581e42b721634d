// The mapping of a dictionary's forms to readings, on small hand-written
// dictionaries: French fields (category, tense × person, gender, number, st:,
// elisions, po:err, auxiliaries) and English affix kinds read with a small
// WordNet (plural or third person, preterite and participle, comparative or
// agent noun, possessive, irregular forms, proper nouns and abbreviations).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "modules/common/affixes/DictionnaireHunspell.h"
#include "tools/extraction/ExtractionAnglais.h"
#include "tools/extraction/ExtractionFrancais.h"
#include "tools/extraction/WordNet.h"

using nbk::affixes::DictionnaireHunspell;
using nbk::affixes::FormeEngendree;
using quorvel::extraction::Lecture;
using quorvel::extraction::WordNet;

namespace {

// Runs small Hunspell dictionaries through the French and English mappings and compares the
// readings as "form|lemma|category|features" strings. DepuisTextes parses the affix and word
// texts, PourChaqueEntree hands over the forms built from an entry, and the mapping turns them
// into Lecture values. Francais passes an entry with all its forms, while Anglais passes forms
// singly along with the WordNet from PetitWordNet. The results become sets, so order and
// duplicates do not count. The last test calls LecturesAnglaises on two dictionaries at once and
// adds the region to its strings.
std::set<std::string> Lignes(std::vector<Lecture> const &ls)
{
    std::set<std::string> r;
    for (auto const &l : ls)
        r.insert(l.forme + "|" + l.lemme + "|" + l.categorie + "|" + l.traits);
    return r;
}

// Readings of all the entries pile up in one list. The region is checked here because Lignes drops
// it, and a wrong one would otherwise go unseen.
std::set<std::string> Francais(char const *aff, char const *dic)
{
    auto const d = DictionnaireHunspell::DepuisTextes(aff, dic);
    std::vector<Lecture> ls;
    d.PourChaqueEntree([&](auto const &e, std::vector<FormeEngendree> const &fs) {
        quorvel::extraction::LecturesFrancaisesEntree(e, fs, ls);
    });
    for (auto const &l : ls)
        EXPECT_EQ(l.region, "*");
    return Lignes(ls);
}

// Flags are two characters long, and an entry with () is a word only once an affix applies. That
// is why a0 has a rule replacing "er" with "er": it brings back the infinitive. The U. prefix is
// declared N, so it does not combine with suffixes, while l' is declared Y and is attached to
// suffixed forms through their continuation flags.
char const *const kAffFr = "SET UTF-8\nFLAG long\nNEEDAFFIX ()\n"
                           "PFX l' Y 1\nPFX l' 0 l' . dp:le+\n"
                           "PFX U. N 1\nPFX U. 0 k .\n"
                           "SFX a0 Y 4\n"
                           "SFX a0 er er/l' er po:infi\n"
                           "SFX a0 er e er po:ipre po:spre po:1sg po:3sg\n"
                           "SFX a0 er è er po:ipre po:1isg\n"
                           "SFX a0 er ions er po:iimp po:1pl\n"
                           "SFX p+ Y 2\n"
                           "SFX p+ er é er po:ppas po:adj is:mas is:sg\n"
                           "SFX p+ er ées er po:ppas po:adj is:fem is:pl\n"
                           "SFX S. Y 2\nSFX S. 0 0/l' . is:sg\nSFX S. 0 s . is:pl\n";

TEST(LecturesFrancaises, VerbeTempsPersonnesEtParticipeAdjectif)
{
    // The flags are a0, p+ and (). "aime" has two tenses and two persons in one rule, hence four
    // readings. A participle also marked po:adj gives a second reading whose lemma is the
    // masculine singular, "aimé" for "aimées", not the verb.
    auto const r = Francais(kAffFr, "1\naimer/a0p+() po:v1_it_q__a\n");
    std::set<std::string> const attendu = {
        "aimer|aimer|verbe|inf",
        "aime|aimer|verbe|ipre 1 sg", "aime|aimer|verbe|ipre 3 sg",
        "aime|aimer|verbe|spre 1 sg", "aime|aimer|verbe|spre 3 sg",
        "aimè|aimer|verbe|ipre 1 sg invje",
        "aimions|aimer|verbe|iimp 1 pl",
        "aimé|aimer|verbe|ppa m sg", "aimé|aimé|adj|m sg",
        "aimées|aimer|verbe|ppa f pl", "aimées|aimé|adj|f pl",
    };
    EXPECT_EQ(r, attendu);  // and no "l'aimer": elided forms are left out
}

// The first person that is only written before an inverted "je" keeps its own
// tense and a feature of its own; a participle of the same spelling stays one.
TEST(LecturesFrancaises, PremierePersonneAvantJeInverse)
{
    // FULLSTRIP lets a rule strip the whole word, as "avoir" to "eus" needs. The a in po:v0a adds
    // an auxiliary reading beside the verb's, which po:v1 does not. The bare entries have no tense
    // field, so they come out with empty features. The p. rule gives "dansé" two readings, a
    // participle and a first person, from a single line.
    auto const r = Francais("SET UTF-8\nFLAG long\nFULLSTRIP\n"
                            "SFX zA Y 2\nSFX zA avoir eussé avoir po:simp po:1isg\nSFX zA avoir eus avoir po:ipsi po:1sg\n"
                            "SFX p. Y 1\nSFX p. er é er po:ppas po:1jsg is:epi is:inv\n",
                            "2\navoir/zA po:v0a\ndanser/p. po:v1\n");
    std::set<std::string> const attendu = {
        "avoir|avoir|verbe|", "avoir|avoir|aux|",
        "eussé|avoir|verbe|simp 1 sg invje", "eussé|avoir|aux|simp 1 sg invje",
        "eus|avoir|verbe|ipsi 1 sg", "eus|avoir|aux|ipsi 1 sg",
        "danser|danser|verbe|",
        "dansé|danser|verbe|ppa epi inv", "dansé|danser|verbe|ipre 1 sg invje",
    };
    EXPECT_EQ(r, attendu);
}

TEST(LecturesFrancaises, NomsLemmeStErreursEtPrefixes)
{
    // "yeux" names no lemma in its entry, so "œil" comes from the mapping. The st: field does name
    // one, and its curly apostrophe comes out straight. "jusqu" is marked po:err and gives no
    // reading.
    auto const r = Francais(kAffFr, "5\nami/S.() po:nom is:mas\nyeux po:nom is:mas is:pl\n"
                                    "chefs-d'œuvre po:nom is:mas is:pl st:chef-d’œuvre\n"
                                    "jusqu po:mg po:prep po:err\nmètre/U.S.() po:nom is:mas\n");
    std::set<std::string> const attendu = {
        "ami|ami|nom|m sg", "amis|ami|nom|m pl",
        "yeux|œil|nom|m pl",
        "chefs-d'œuvre|chef-d'œuvre|nom|m pl",
        "mètre|mètre|nom|m sg", "mètres|mètre|nom|m pl",
        // The prefix is an affix: the root's NEEDAFFIX is met; it does not cross with S.
        "kmètre|kmètre|nom|m",
    };
    EXPECT_EQ(r, attendu);
}

TEST(LecturesFrancaises, AuxiliaireEtMotsGrammaticaux)
{
    // "est" shares nothing with "être" that the rule keeps, hence FULLSTRIP again. The elided "l'"
    // is kept here because it is an entry of its own, with st:le as its lemma, and not a word
    // built with a prefix.
    auto const r = Francais("SET UTF-8\nFLAG long\nFULLSTRIP\nSFX zE Y 1\nSFX zE être est être po:ipre po:3sg\n",
                            "3\nêtre/zE po:v0ei_____a\nl' po:mg po:det is:epi is:sg st:le\n"
                            "je po:mg po:propersuj po:1pe is:epi is:sg\n");
    std::set<std::string> const attendu = {
        "être|être|verbe|", "être|être|aux|",
        "est|être|verbe|ipre 3 sg", "est|être|aux|ipre 3 sg",
        "l'|le|det|epi sg", "je|je|pron|1 epi sg",
    };
    EXPECT_EQ(r, attendu);
}

// The word lists decide what an ambiguous suffix means. "walk" and "offer" are both noun and verb,
// while "worker" is a noun alone; "stop" is left out, and its preterite is expected all the same.
// Exceptions pair an irregular form with its lemma and do not say which tense it is.
WordNet PetitWordNet()
{
    WordNet wn;
    for (char const *n : {"dog", "walk", "work", "worker", "city", "child", "building", "offer"})
        wn.AjouteLemme(WordNet::Nom, n);
    for (char const *v : {"walk", "work", "go", "sing", "build", "offer"})
        wn.AjouteLemme(WordNet::Verbe, v);
    for (char const *a : {"big", "happy", "good"})
        wn.AjouteLemme(WordNet::Adj, a);
    wn.AjouteException(WordNet::Nom, "children", "child");
    wn.AjouteException(WordNet::Verbe, "went", "go");
    wn.AjouteException(WordNet::Verbe, "gone", "go");
    wn.AjouteException(WordNet::Verbe, "sang", "sing");
    wn.AjouteException(WordNet::Verbe, "sung", "sing");
    wn.AjouteException(WordNet::Adj, "better", "good");
    return wn;
}

std::set<std::string> Anglais(char const *dic)
{
    // The rules are simpler than English spelling. N adds "ness" without changing the "y", so
    // "happyness" is the form these tests expect. D has two rules that both fit "stop", one adding
    // "ed" and the other "ped".
    char const *const aff = "SET UTF-8\n"
                            "SFX S Y 2\nSFX S y ies [^aeiou]y\nSFX S 0 s [^y]\n"
                            "SFX D Y 2\nSFX D 0 ed [^e]\nSFX D 0 ped p\n"
                            "SFX G Y 1\nSFX G 0 ing .\n"
                            "SFX R Y 2\nSFX R y ier y\nSFX R 0 er [^y]\n"
                            "SFX T Y 1\nSFX T y iest y\n"
                            "SFX M Y 1\nSFX M 0 's .\n"
                            "SFX N Y 1\nSFX N 0 ness .\n"
                            "SFX Z Y 1\nSFX Z 0 ers .\n";
    auto const d = DictionnaireHunspell::DepuisTextes(aff, dic);
    WordNet const wn = PetitWordNet();
    std::vector<Lecture> ls;
    // The entry itself is ignored: the English mapping works from the form and WordNet alone.
    d.PourChaqueEntree([&](auto const &, std::vector<FormeEngendree> const &fs) {
        for (auto const &f : fs)
            for (auto &l : quorvel::extraction::LecturesFormeAnglaise(f, wn))
                ls.push_back(std::move(l));
    });
    return Lignes(ls);
}

TEST(LecturesAnglaises, SortesDeSuffixes)
{
    auto const r = Anglais("4\nwalk/SDGR\ncity/SM\nhappy/RTN\nstop/D\n");
    // Checks that these readings are present and allows others, since the rules also build forms
    // of no interest here.
    for (char const *l : {"walks|walk|nom|pl", "walks|walk|verbe|ipre 3 sg", "walked|walk|verbe|ipsi",
                          "walked|walk|verbe|ppa", "walking|walk|verbe|ppr", "walker|walker|nom|sg",
                          "cities|city|nom|pl", "city's|city|nom|sg", "happier|happy|adj|cmp",
                          "happiest|happy|adj|sup", "happyness|happyness|nom|sg", "stopped|stop|verbe|ipsi",
                          "walk|walk|verbe|inf ipre impe", "walk|walk|nom|sg", "happy|happy|adj|"})
        EXPECT_TRUE(r.count(l)) << l;
    // R builds both comparatives and agent nouns. "walk" is not an adjective in the WordNet, so
    // "walker" must be the noun and not "more walk".
    EXPECT_FALSE(r.count("walker|walk|adj|cmp"));
}

TEST(LecturesAnglaises, UnPlurielDeriveQuiEstAussiUnVerbe)
{
    // "offers" comes only from "off" + "ers": the plural of the noun
    // "offer", and the verb's third person too; "workers" is a noun only.
    auto const r = Anglais("2\noff/Z\nwork/Z\n");
    // Z adds "ers" in one step, so no singular "offer" or "worker" is built by this dictionary;
    // the lemma has to be found by way of WordNet.
    for (char const *l : {"offers|offer|nom|pl", "offers|offer|verbe|ipre 3 sg", "workers|worker|nom|pl"})
        EXPECT_TRUE(r.count(l)) << l;
    EXPECT_FALSE(r.count("workers|worker|verbe|ipre 3 sg"));
}

TEST(LecturesAnglaises, IrreguliersNomsPropresEtAbreviations)
{
    // No entry has a flag, so the readings come from the exceptions and from the capitals. "went"
    // and "gone" are both listed under "go" in the same way, and the mapping must still tell
    // preterite from participle. "Paris" and "NASA" are not in the WordNet at all.
    auto const r = Anglais("7\nchildren\nwent\ngone\nsang\nsung\nParis\nNASA\n");
    std::set<std::string> const attendu = {
        "children|child|nom|pl", "went|go|verbe|ipsi", "gone|go|verbe|ppa", "sang|sing|verbe|ipsi",
        "sung|sing|verbe|ppa", "Paris|Paris|nompr|sg", "NASA|NASA|abrev|",
    };
    EXPECT_EQ(r, attendu);
}

TEST(LecturesAnglaises, LemmesDePlusieursMotsDeWordNet)
{
    // The American dictionary gives "institution" and "take" their forms, the
    // British one "colour" its own; WordNet adds lemmas of several words.
    char const *const aff = "SET UTF-8\n"
                            "SFX S Y 1\nSFX S 0 s .\n"
                            "SFX G Y 1\nSFX G e ing e\n"
                            "SFX M Y 1\nSFX M 0 's .\n";
    // G strips the final "e", so "take" gives "taking". "took" is a bare entry, tied to its verb
    // by the exception below.
    auto const us = DictionnaireHunspell::DepuisTextes(aff, "3\ninstitution/SM\ntake/SG\ntook\n");
    auto const gb = DictionnaireHunspell::DepuisTextes(aff, "1\ncolour/S\n");
    WordNet wn;
    // Underscores stand for the spaces of the lemma. "television" is in neither dictionary, and
    // the same goes for "zorb", which leaves both lemmas without inflected forms.
    for (char const *n : {"institution", "colour", "depository_financial_institution", "primary_colour",
                          "colour_television"})
        wn.AjouteLemme(WordNet::Nom, n);
    for (char const *v : {"take", "take_off", "zorb_out"})
        wn.AjouteLemme(WordNet::Verbe, v);
    // With no other exception listed for "take", "took" is expected as preterite and as
    // participle, and "took off" inherits both.
    wn.AjouteException(WordNet::Verbe, "took", "take");
    wn.AjouteLemme(WordNet::Adj, "all_right");
    wn.AjouteLemme(WordNet::Adv, "a_la_carte");
    wn.AjouteLemme(WordNet::Adj, "a_la_carte");
    // Ill-made lemmas give nothing.
    for (char const *faux : {"_x", "x_", "x__y"})
        wn.AjouteLemme(WordNet::Adv, faux);
    std::set<std::string> r;
    // Keeps readings with a space in the form or the lemma, so the exact comparison below is not
    // disturbed by single words such as "takes". A possessive of a several-word noun would have a
    // space too, and would make the test fail.
    for (Lecture const &l : quorvel::extraction::LecturesAnglaises(us, gb, wn))
        if (l.lemme.find(' ') != std::string::npos || l.forme.find(' ') != std::string::npos)
            r.insert(l.forme + "|" + l.lemme + "|" + l.categorie + "|" + l.traits + "|" + l.region);
    // The lemma itself is "*" even when its words come from one dictionary; an inflected form
    // takes the region of the dictionary that gave the inflected word, as "colours" gives "gb" to
    // "primary colours".
    std::set<std::string> const attendu = {
        // A noun takes the plurals of its last word, never its possessive.
        "depository financial institution|depository financial institution|nom|sg|*",
        "depository financial institutions|depository financial institution|nom|pl|us",
        // The plural's region is the last word's.
        "primary colour|primary colour|nom|sg|*",
        "primary colours|primary colour|nom|pl|gb",
        // A last word our lexicon does not inflect: the lemma alone.
        "colour television|colour television|nom|sg|*",
        // A verb inflects its first word.
        "take off|take off|verbe|inf ipre impe|*",
        "takes off|take off|verbe|ipre 3 sg|us",
        "taking off|take off|verbe|ppr|us",
        "took off|take off|verbe|ipsi|us",
        "took off|take off|verbe|ppa|us",
        "zorb out|zorb out|verbe|inf ipre impe|*",
        // One entry per part of speech.
        "all right|all right|adj||*",
        "a la carte|a la carte|adj||*",
        "a la carte|a la carte|adv||*",
    };
    EXPECT_EQ(r, attendu);
}

} // namespace
