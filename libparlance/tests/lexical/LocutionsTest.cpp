/*
 * Checks how a locution is cut into runs of words (atoms), looked up, filtered and reduced to one
 * most relevant word. A test stores canned results by text with Range, a leading "~" marking those
 * meant for a near-word look-up, then calls the interface and compares the result list and the
 * logged look-ups. AnalyseLocution adds to the fixture's list, and the stored results and logs
 * also last for a whole test, so a test with several rounds has to empty what it compares. The
 * most relevant word is tested through a corrector set up by StCorrecteur and, without it, on the
 * same stored results.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/lexical/LocutionsFactices.h"

namespace {

using locutionsfactices::Appel;
using locutionsfactices::InterfaceLocution;
using locutionsfactices::MotReglable;
using locutionsfactices::StCorrecteur;
using locutionsfactices::StLibere;
using locutionsfactices::Texte;
using testing::NiceMock;
using Liste = nbk::ListeC<InterfaceRovavo_MotResultat *>;

// A result as "text[first-last]", with "*" for a word absent from the
// dictionaries (the atoms' placeholders).
std::string Resume(InterfaceRovavo_MotResultat const *m)
{
    std::string s = std::string(UniChaine(Texte(m)).DonneUTF8().get());
    auto const *impl = dynamic_cast<MotResultatImpl const *>(m);
    if (m->MasqueFormat() & kMasqueMotHorsDico)
        s += "*";
    if (impl)
        s += "[" + std::to_string(impl->DonneDebut()) + "-" + std::to_string(impl->DonneFin()) + "]";
    return s;
}

std::vector<std::string> Resumes(Liste const &liste)
{
    std::vector<std::string> r;
    for (auto const *m : liste)
        r.push_back(Resume(m));
    return r;
}

// The order of the members matters: interface is built with contexte, and liberation with liste,
// so each is declared after what it refers to and destroyed before it.
class Locutions : public testing::Test {
protected:
    // Appends to the fixture's list and summarises the whole of it, results of earlier calls
    // included. The default mask 6 is 4 + 2, the bits of English and French.
    std::vector<std::string> Analyse(std::u16string const &texte, bool proches, bool plausibles, bool phonetique,
                                     bool rechercheDictionnaire = false, unsigned masque = 6)
    {
        interface.AnalyseLocution(nbk::ChaineN(texte), liste, proches, plausibles, phonetique, rechercheDictionnaire,
                                  masque);
        return Resumes(liste);
    }

    std::vector<std::u16string> TextesDesAppels(std::string const &type) const
    {
        std::vector<std::u16string> t;
        for (Appel const &a : interface.appels)
            if (a.type == type)
                t.push_back(a.texte);
        return t;
    }

    NiceMock<fixture::ContextePersoFake> contexte;
    NiceMock<InterfaceLocution> interface{contexte};
    Liste liste;
    StLibere<Liste> liberation{liste};
};

// ---- Atoms and look-ups ----

TEST_F(Locutions, WholeStringThenEachAtomWithItsPlaceholder)
{
    interface.Range(u"chat noir", MotReglable(u"chat noir", 50));
    interface.Range(u"chat", MotReglable(u"chat", 10));
    interface.Range(u"noir", MotReglable(u"noir", 11));

    // The run "chat noir" finds the word the whole string found, at the same first
    // word: it is not listed again.
    EXPECT_THAT(Analyse(u"chat noir", true, false, false),
                testing::ElementsAre("chat noir[0-0]", "chat[0-0]", "chat*[0-0]", "chat noir*[0-1]", "noir[1-1]",
                                     "noir*[1-1]"));

    ASSERT_EQ(interface.appels.size(), 4u);
    Appel const &entiere = interface.appels[0];
    EXPECT_EQ(entiere.type, "exact");
    EXPECT_EQ(entiere.texte, u"chat noir");
    EXPECT_TRUE(entiere.motEntier);
    EXPECT_TRUE(entiere.rechercheAvancee);
    EXPECT_FALSE(entiere.rechercheDictionnaire);
    EXPECT_EQ(entiere.masque, 6u);
    // The atoms go by first word, then by growing length; with near words asked for, each gets a
    // near-word look-up and no separate exact one.
    EXPECT_EQ(TextesDesAppels("proches"), (std::vector<std::u16string>{u"chat", u"chat noir", u"noir"}));
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(interface.appels[i].multiMots);
        EXPECT_EQ(interface.appels[i].masque, 6u);
    }

    // The placeholders are no dictionary words, in the caller's languages.
    auto const *marque = dynamic_cast<MotResultatAmbi const *>(*std::next(liste.begin(), 3));
    ASSERT_NE(marque, nullptr);
    EXPECT_EQ(marque->NoMot(), 0);
    EXPECT_EQ(marque->DonneLangues(), 6u);
    EXPECT_EQ(marque->MasqueFormat(), kMasqueMotHorsDico);
}

// n words give n * (n + 1) / 2 atoms: 7 words give 28, within the limit, and 8 give 36, beyond it.
// Past the limit the request for near words is not refused: each atom gets an exact look-up
// instead, so the exact count goes from 1 to 37.
TEST_F(Locutions, NearWordsOnlyUpToThirtyAtoms)
{
    struct Ligne {
        std::u16string texte;
        std::size_t atomes;
        bool proches;
    } const lignes[] = {
        {u"a b c d e f g", 28, true},
        {u"a b c d e f g h", 36, false},
    };
    for (Ligne const &l : lignes) {
        SCOPED_TRACE(l.atomes);
        interface.appels.clear();
        // Without this the second row would count the 28 results of the first as well, 64 instead
        // of 36. Vide drops the pointers that were just deleted.
        for (auto *m : liste)
            delete m;
        liste.Vide();
        // Every atom is listed at least by its placeholder.
        EXPECT_EQ(Analyse(l.texte, true, false, false).size(), l.atomes);
        EXPECT_EQ(TextesDesAppels("proches").size(), l.proches ? l.atomes : 0u);
        EXPECT_EQ(TextesDesAppels("exact").size(), l.proches ? 1u : l.atomes + 1);
        for (std::size_t i = 1; i < interface.appels.size(); ++i)
            EXPECT_FALSE(interface.appels[i].motEntier);
    }
}

// In an ordinary analysis the whole string is looked up with rechercheAvancee and the atoms' near
// words with multiMots; a dictionary search turns these off. The mask 2, French alone, has to
// reach each look-up unchanged.
TEST_F(Locutions, FilteringOfADictionarySearch)
{
    Analyse(u"x y", false, false, false, true, 2);
    ASSERT_EQ(interface.appels.size(), 4u);
    for (Appel const &a : interface.appels) {
        EXPECT_TRUE(a.rechercheDictionnaire);
        EXPECT_FALSE(a.rechercheAvancee);
        EXPECT_EQ(a.masque, 2u);
    }
    interface.appels.clear();
    Analyse(u"x y", true, false, false, true, 2);
    EXPECT_FALSE(interface.appels[1].multiMots);
}

TEST_F(Locutions, ARunStartingAtAListedOneWordResultIsNotListedAgain)
{
    // The three stored results are the same word 10. From "pomme de" it starts at word 0, where
    // "pomme" already stands, and is dropped; from "de terre" it starts at word 1 and is listed as
    // [1-2]. A dropped result does not take its atom's placeholder with it: the 6 atoms still show
    // 6 placeholders.
    interface.Range(u"pomme", MotReglable(u"pomme", 10));
    interface.Range(u"pomme de", MotReglable(u"pomme", 10));
    interface.Range(u"de terre", MotReglable(u"pomme", 10));
    EXPECT_THAT(Analyse(u"pomme de terre", false, false, false),
                testing::ElementsAre("pomme[0-0]", "pomme*[0-0]", "pomme de*[0-1]", "pomme de terre*[0-2]", "de*[1-1]",
                                     "pomme[1-2]", "de terre*[1-2]", "terre*[2-2]"));
}

TEST_F(Locutions, StringsWithoutWords)
{
    MotReglable deja(u"déjà là", 1);
    liste.Ajoute(deja.Clone());
    // An empty text still causes the look-up of the whole string, but it has no atom, so the list
    // keeps just what it held.
    EXPECT_THAT(Analyse(u"", true, true, true), testing::ElementsAre("déjà là[0-0]"));
    EXPECT_EQ(TextesDesAppels("exact"), std::vector<std::u16string>{u""});
    // Separators alone form one atom, whose placeholder keeps the text untrimmed.
    EXPECT_THAT(Analyse(u" , ", true, true, true), testing::ElementsAre("déjà là[0-0]", " , *[0-0]"));
}

// ---- Plausible approximate results ----

TEST_F(Locutions, PlausibleResultsOfAnAtom)
{
    // The rows set the error count and flags by hand, and the filter goes by them: "porta" with 0
    // errors is kept for "porte" though a letter differs. The rejected "ecrin" and "parus" differ
    // in a letter too, so the rule on same letters cannot let them back in.
    struct Ligne {
        char const *nom;
        std::u16string atome;
        MotReglable resultat;
        bool plausibles;
        bool garde;
    } const lignes[] = {
        {"no error", u"porte", MotReglable(u"porta", 1).Erreurs(0), true, true},
        {"case and accents, atom without accent", u"ecran", MotReglable(u"Écran", 1).Erreurs(1, false, true), true,
         true},
        {"case and accents, accented atom", u"écran", MotReglable(u"ecrin", 1).Erreurs(1, false, true), true, false},
        {"case only, atom in small letters", u"paris", MotReglable(u"Paris", 1).Erreurs(1, true), true, true},
        {"case only, atom with a capital", u"PAris", MotReglable(u"parus", 1).Erreurs(1, true), true, false},
        {"same letters, hyphens and accents aside", u"portecle", MotReglable(u"porte-clé", 1).Erreurs(2), true, true},
        {"atom too short", u"ou", MotReglable(u"où", 1).Erreurs(1, true, true), true, false},
        {"other letters", u"chien", MotReglable(u"chiot", 1).Erreurs(2), true, false},
        {"every result without the filter", u"chien", MotReglable(u"chiot", 1).Erreurs(2), false, true},
    };
    for (Ligne const &l : lignes) {
        SCOPED_TRACE(l.nom);
        for (auto *m : liste)
            delete m;
        liste.Vide();
        interface.resultats.clear();
        // The result is stored for the near-word look-up alone, so the exact look-up of the whole
        // string finds nothing and cannot list it unfiltered.
        interface.Range(u"~" + l.atome, l.resultat);
        std::vector<std::string> const r = Analyse(l.atome, true, l.plausibles, false);
        std::string const attendu = Resume(&l.resultat).substr(0, Resume(&l.resultat).find('[')) + "[0-0]";
        EXPECT_EQ(std::count(r.begin(), r.end(), attendu), l.garde ? 1 : 0);
    }
}

TEST_F(Locutions, ApproximateLocutionsOnlyBeforeAnExactMatch)
{
    interface.Range(u"~pome de terre", MotReglable(u"pomme de terre", 7).Erreurs(1));
    Analyse(u"pome de terre", true, true, false);
    EXPECT_THAT(Resumes(liste), testing::Contains("pomme de terre[0-2]"));

    // The first half's "pomme de terre[0-2]" must go, or it would fail the Not(Contains) check
    // below.
    for (auto *m : liste)
        delete m;
    liste.Vide();
    interface.resultats.clear();
    // The error-free result is stored ahead of the approximate one; once it is met, the
    // approximate one that follows is left out.
    interface.Range(u"~pome de terre", MotReglable(u"pome de terre", 6));
    interface.Range(u"~pome de terre", MotReglable(u"pomme de terre", 7).Erreurs(1));
    Analyse(u"pome de terre", true, true, false);
    EXPECT_THAT(Resumes(liste), testing::Not(testing::Contains("pomme de terre[0-2]")));
    EXPECT_THAT(Resumes(liste), testing::Contains("pome de terre[0-2]"));
}

// ---- Homophones and phonetic alternatives ----

TEST_F(Locutions, HomophonesOfAnAtomFoundAsWritten)
{
    interface.Range(u"vers", MotReglable(u"vers", 5).Homophones({u"vert", u"verre"}));
    // The atom's own result repeats the whole string's and is dropped, but it
    // still marks the atom as found; the homophones come from the whole string's
    // result, once.
    EXPECT_THAT(Analyse(u"vers", false, false, true),
                testing::ElementsAre("vers[0-0]", "vers*[0-0]", "vert[0-0]", "verre[0-0]"));
    EXPECT_TRUE(interface.generateur->mots.empty());
}

// Three letters are too few for homophones, as "ver" shows with the flag set. "vers" with its four
// letters is long enough, so there it is the missing flag that keeps "vert" out.
TEST_F(Locutions, NoHomophonesForShortAtomsOrWithoutTheFlag)
{
    interface.Range(u"ver", MotReglable(u"ver", 5).Homophones({u"vert"}));
    EXPECT_THAT(Analyse(u"ver", false, false, true), testing::ElementsAre("ver[0-0]", "ver*[0-0]"));
    interface.Range(u"vers", MotReglable(u"vers", 6).Homophones({u"vert"}));
    // The list was not emptied, so the two entries of "ver" come first.
    EXPECT_THAT(Analyse(u"vers", false, false, false),
                testing::ElementsAre("ver[0-0]", "ver*[0-0]", "vers[0-0]", "vers*[0-0]"));
    EXPECT_TRUE(interface.generateur->mots.empty());
}

TEST_F(Locutions, PhoneticAlternativesOfAnAtomNotFound)
{
    // The generator answers two transcriptions for one atom. Searching them gives word 31, then 31
    // again and 32; the repeated word is dropped and the others stay in the order found.
    interface.generateur->transcriptions = {u"fOtOgRafi", u"fotografi"};
    auto &chercheur = interface.recherche->chercheur;
    chercheur.parTranscription[u"fOtOgRafi"] = {lexicalfactice::NouvelleForme(u"photographie", 31)};
    chercheur.parTranscription[u"fotografi"] = {lexicalfactice::NouvelleForme(u"photographie", 31),
                                                lexicalfactice::NouvelleForme(u"photographier", 32)};

    // The second form of word 31 repeats the first.
    EXPECT_THAT(Analyse(u"fotografie", false, false, true),
                testing::ElementsAre("fotografie*[0-0]", "photographie[0-0]", "photographier[0-0]"));

    auto const &g = *interface.generateur;
    EXPECT_EQ(g.mots, std::vector<std::u16string>{u"fotografie"});
    EXPECT_EQ(g.maximums, std::vector<int>{3});
    EXPECT_EQ(g.contextes, std::vector<ContextePerso const *>{&contexte});
    // French is the lowest language of the mask 6.
    EXPECT_EQ(interface.languesPhonetiques, std::vector<int32_t>{1});
    EXPECT_EQ(chercheur.demandes, (std::vector<std::u16string>{u"fOtOgRafi", u"fotografi"}));
    ASSERT_EQ(chercheur.options.size(), 2u);
    EXPECT_EQ(chercheur.options[0].ValeurPour(::PhonetiqueProvientDeGenerateur), 1u);
    EXPECT_EQ(chercheur.options[0].ValeurPour(::RechercheApproximative), 1u);
    EXPECT_EQ(interface.recherche->prets, 1);
    EXPECT_EQ(interface.recherche->rendus, 1);
    ASSERT_EQ(interface.creations.size(), 3u);
    EXPECT_EQ(interface.creations[0], (std::pair<uint32_t, std::u16string>{0, u"fotografie"}));
}

// A word of n letters with no letter twice in a row.
std::u16string Motif(std::size_t n)
{
    std::u16string m;
    // i % 3 cycles through a, b, c, so Motif(5) is "abcab"; the rows on length thus cannot be
    // decided by the rule on repeated letters.
    for (std::size_t i = 0; i < n; ++i)
        m += static_cast<char16_t>(u'a' + i % 3);
    return m;
}

TEST_F(Locutions, WhichAtomsGetPhoneticAlternatives)
{
    // Together the rows set the bounds: 4 to 29 code units pass, 3 and 30 do not, and a letter may
    // stand three times in a row but not four. In "deux mots" the run of both words has 9 units
    // and is still left out, because it is no single word.
    struct Ligne {
        char const *nom;
        std::u16string texte;
        std::vector<std::u16string> generes;
    } const lignes[] = {
        {"a letter three times in a row", u"aaab", {u"aaab"}},
        {"a letter four times in a row", u"aaaab", {}},
        {"three code units", u"abc", {}},
        {"29 code units", Motif(29), {Motif(29)}},
        {"30 code units", Motif(30), {}},
        {"digits and hyphens", u"12-ab", {u"12-ab"}},
        {"two words: only the single words", u"deux mots", {u"deux", u"mots"}},
    };
    for (Ligne const &l : lignes) {
        SCOPED_TRACE(l.nom);
        interface.generateur->mots.clear();
        Analyse(l.texte, false, false, true);
        EXPECT_EQ(interface.generateur->mots, l.generes);
    }
}

TEST_F(Locutions, TheSearcherIsGivenBackWhenTheSearchThrows)
{
    // The search for "a" succeeds and the one for "b" throws, so the failure comes while the
    // searcher is on loan; it has to be returned before the exception reaches the caller.
    interface.generateur->transcriptions = {u"a", u"b"};
    interface.recherche->chercheur.parTranscription[u"a"] = {lexicalfactice::NouvelleForme(u"forme", 3)};
    interface.recherche->chercheur.echec = u"b";
    EXPECT_THROW(Analyse(u"texte", false, false, true), std::runtime_error);
    EXPECT_EQ(interface.recherche->prets, 1);
    EXPECT_EQ(interface.recherche->rendus, 1);
}

TEST_F(Locutions, NoPhoneticServicesNoAlternatives)
{
    interface.generateur.reset();
    EXPECT_THAT(Analyse(u"texte", false, false, true), testing::ElementsAre("texte*[0-0]"));
    EXPECT_EQ(interface.recherche->prets, 0);
}

// ---- Relevant words ----

TEST_F(Locutions, RelevantWordsWithoutThePlausibleFilterAreTheAnalysis)
{
    interface.Range(u"le", MotReglable(u"le", 1).Ignore());
    interface.Range(u"chat", MotReglable(u"chat", 2));
    interface.AnalyseLocution(nbk::ChaineN(u"le chat"), liste, false, false, false, false, 6);
    std::vector<std::string> const analyse = Resumes(liste);

    Liste pertinents;
    StLibere<Liste> liberationPertinents{pertinents};
    interface.DonneListeMotsPertinentLocution(nbk::ChaineN(u"le chat"), pertinents, false, false, true, false, false,
                                              6);
    EXPECT_EQ(Resumes(pertinents), analyse);
}

TEST_F(Locutions, WordsToIgnoreAndTheRareWordsSpelledLikeThem)
{
    interface.Range(u"le", MotReglable(u"le", 1).Ignore());
    interface.Range(u"le", MotReglable(u"Lé", 2, u"FR", 39));
    interface.Range(u"le", MotReglable(u"LE", 3, u"FR", 40));
    interface.Range(u"de", MotReglable(u"de", 4).Ignore().Masque(kMasqueMotHorsDico));
    // "dé" has frequency 1, well below the 39 at which "Lé" is dropped, yet it stays: the rarity
    // rule applies where the word spelled alike was ignored, and "de" was not.
    interface.Range(u"de", MotReglable(u"dé", 5, u"FR", 1));

    // The caller's former results stay the caller's.
    MotReglable ancien(u"ancien", 99);
    Liste pertinents;
    pertinents.Ajoute(&ancien);
    interface.DonneListeMotsPertinentLocution(nbk::ChaineN(u"le de"), pertinents, false, true, false, false, false,
                                              6);
    // Made after the call, because until then the list holds ancien, a local object that must not
    // be deleted; the call takes it off the list without deleting it.
    StLibere<Liste> liberationPertinents{pertinents};
    // "le" is ignored, "Lé" (39) and the placeholder "le" (no frequency) are
    // rare words spelled like it; "de" is no dictionary word, so not ignored.
    EXPECT_THAT(Resumes(pertinents), testing::ElementsAre("LE[0-0]", "le de*[0-1]", "de*[1-1]", "dé[1-1]", "de*[1-1]"));
}

// ---- The most relevant word through the simple corrector ----

class MotLePlusPertinent : public Locutions {};

TEST_F(MotLePlusPertinent, FavouredThenFrequentThenSpelledLikeTheLocution)
{
    // The corrector is not handed to interface; being alive is enough for the call to reach it, as
    // its log shows below.
    StCorrecteur correcteur({
        MotReglable(u"chat", 1, u"FR", 90),               // not an entry
        MotReglable(u"le", 2, u"FR", 80).Entree().Exclu(), // excluded category
        MotReglable(u"noir", 3, u"FR", 10).Entree(),
        MotReglable(u"chat", 4, u"FR", 5).Entree(),
        MotReglable(u"chats", 5, u"FR", 50).Coquille(),
        MotReglable(u"rien", 6, u"FR", 70).Entree().Masque(kMasqueMotHorsDico),
        MotReglable(u"bon", 7, u"FR", 1).Entree().Favorise(),
    });
    std::unique_ptr<InterfaceRovavo_MotResultat> mot(
        interface.DonneMotLePlusPertinentPourLocution(UniChaine(u"Chat"), eLangue::Anglais));
    ASSERT_NE(mot, nullptr);
    // Number 4 wins for "Chat" although "noir" is more frequent and "bon" is favoured: a candidate
    // spelled like the locution, capitals aside, goes first. Number 1 has the same spelling but is
    // no entry.
    EXPECT_EQ(mot->NoMot(), 4);
    EXPECT_EQ(correcteur.langues, std::vector<eLangue>{eLangue::Anglais});
    EXPECT_EQ(correcteur.textes, std::vector<std::u16string>{u"Chat"});

    // None spelled like the locution: the first in order, the favoured one.
    mot.reset(interface.DonneMotLePlusPertinentPourLocution(UniChaine(u"chien"), eLangue::Francais));
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(Texte(mot.get()), u"bon");
}

TEST_F(MotLePlusPertinent, EqualFrequenciesByCanonicalForm)
{
    // Éclair sorts before zèbre by the collation (not by the code units); the
    // word spelled like the locution has no word number, so it is not chosen.
    StCorrecteur correcteur({
        MotReglable(u"b", 1, u"FR", 5).Entree().Forme(u"zèbre"),
        MotReglable(u"a", 2, u"FR", 5).Entree().Forme(u"Éclair"),
        MotReglable(u"x", 0, u"FR", 1).Entree(),
    });
    std::unique_ptr<InterfaceRovavo_MotResultat> mot(
        interface.DonneMotLePlusPertinentPourLocution(UniChaine(u"x"), eLangue::Francais));
    ASSERT_NE(mot, nullptr);
    // É is U+00C9 and z is U+007A, so an order by code units would have put "b" first. The equal
    // frequencies of 5 leave the canonical form to decide.
    EXPECT_EQ(Texte(mot.get()), u"a");
}

TEST_F(MotLePlusPertinent, NothingToChoose)
{
    {
        StCorrecteur correcteur({MotReglable(u"x", 1).Entree().Masque(kMasqueMotHorsDico), MotReglable(u"y", 2)});
        EXPECT_EQ(interface.DonneMotLePlusPertinentPourLocution(UniChaine(u"x y"), eLangue::Francais), nullptr);
    }
    StCorrecteur sansCorrecteur({});
    // An empty factory can make no corrector; the answer is then null, as when no candidate is
    // left.
    CtrlCorrSimple::MetsFabrique(CtrlCorrSimple::Fabrique());
    EXPECT_EQ(interface.DonneMotLePlusPertinentPourLocution(UniChaine(u"x"), eLangue::Francais), nullptr);
}

// ---- The most relevant word without the corrector ----

TEST_F(MotLePlusPertinent, WithoutTheCorrectorInTheOrderOfTheMostRelevantWord)
{
    // Frequency alone would choose 7, 6 or 5, but these are of an excluded category, a Coquille
    // and from the English dictionary. Of the two left, 4 with frequency 9 beats 3 with 5.
    interface.Range(u"chat", MotReglable(u"chat", 3, u"FR", 5).Entree().Categ(1, u"nom"));
    interface.Range(u"chat", MotReglable(u"chat", 4, u"FR", 9).Entree().Categ(2, u"verbe"));
    interface.Range(u"chat", MotReglable(u"chat", 5, u"EN", 50).Entree().Categ(1, u"noun"));
    interface.Range(u"chat", MotReglable(u"chats", 6, u"FR", 100).Coquille().Categ(3, u"nom"));
    interface.Range(u"chat", MotReglable(u"chat", 7, u"FR", 200).Entree().Exclu());

    std::unique_ptr<InterfaceRovavo_MotResultat> mot(
        interface.DonneMotLePlusPertinentSansAnalSyn(UniChaine(u"chat"), nullptr, eLangue::Francais));
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(mot->NoMot(), 4);
    // The look-ups: French only, filtered as a dictionary search, exact.
    ASSERT_FALSE(interface.appels.empty());
    for (Appel const &a : interface.appels) {
        EXPECT_EQ(a.type, "exact");
        EXPECT_EQ(a.masque, 2u);
        EXPECT_TRUE(a.rechercheDictionnaire);
    }

    // Category 1 leaves number 3, though number 4 is more frequent. With category 9 no candidate
    // matches, and the filter is given up rather than returning nothing.
    struct Ligne {
        char const *nom;
        int32_t categReference;
        int32_t attendu;
    } const lignes[] = {
        {"only the candidates of the reference's category", 1, 3},
        {"no candidate of that category: all stay", 9, 4},
    };
    for (Ligne const &l : lignes) {
        SCOPED_TRACE(l.nom);
        MotReglable reference(u"ref", 100);
        reference.Categ(l.categReference, u"x");
        mot.reset(interface.DonneMotLePlusPertinentSansAnalSyn(UniChaine(u"chat"), &reference, eLangue::Francais));
        ASSERT_NE(mot, nullptr);
        EXPECT_EQ(mot->NoMot(), l.attendu);
    }

    interface.resultats.clear();
    interface.Range(u"chien", MotReglable(u"chien", 3));
    EXPECT_EQ(interface.DonneMotLePlusPertinentSansAnalSyn(UniChaine(u"chien"), nullptr, eLangue::Francais), nullptr);
}

} // namespace
