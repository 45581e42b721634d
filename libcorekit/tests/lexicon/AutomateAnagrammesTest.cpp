// Anagram searches: the walk of the nodes over the letters of a word, under the
// comparison options and the counts of letters to leave out or to add, against
// a plain check of every word of the list.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AutomateOctets.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"
#include "libcorekit/lexicon/TableChaineNoyau.h"
#include "libcorekit/strings/UniCaractere.h"

using nbk::AutomateAcycliqueMin;
using nbk::ChaineN;
using Option = nbk::OptionRechercheAutomate;
using testautomate::Texte;

namespace {

// The engine's option "AccepteNonAlpha" sets this bit: its value is fixed.
static_assert(AutomateAcycliqueMin::kRechercheIgnoreNonLettres == 0x80);
// The string table must use the same bit: changing just one of the two constants stops compilation
// here.
static_assert(nbk::TableChaineNoyau::kRechercheIgnoreNonLettres == 0x80);

// Chosen to collide: chien, chine and niche share their letters, Chine differs by case, crâne and
// écran by accents. The hyphenated word and l'an contain characters that aren't letters.
std::vector<std::u16string> const kMots = {
    u"Chine", u"arc-en-ciel", u"chien", u"chiens", u"chine", u"crâne", u"caner", u"ancre", u"nacre",
    u"niche", u"nil", u"rance", u"écran", u"l'an", u"lien", u"ligne", u"nièce",
};

class AutomateAnagrammes : public ::testing::Test {
protected:
    // Compiles the list into tampon, then opens the automaton on that same buffer. Sorting is by
    // UTF-16 code unit, which puts "Chine" first and "écran" last.
    void SetUp() override
    {
        nbk::ListeT<ChaineN> liste;
        std::vector<std::u16string> tries = kMots;
        std::sort(tries.begin(), tries.end());
        for (auto const &m : tries)
            liste.Ajoute(ChaineN(std::u16string_view(m)));
        nbk::CompilateurAutomateAcycliqueMin c(std::move(liste), 0, 64);
        tampon = std::make_unique<nbk::TamponMemoire>(256);
        c.FormeCompactay(*tampon);
        automate = std::make_unique<AutomateAcycliqueMin>(tampon.get(), 0);
    }

    // Returns a set because the order of the answers isn't part of what is tested. A failed
    // insertion reveals a word listed twice, and looking each number up again checks that it names
    // the same word. A maximum of 0 sets no limit.
    std::set<std::u16string> Anagrammes(std::u16string const &lettres, Option o, uint64_t maximum = 0,
                                        nbk::DelegueInterruptionAutomateAcycliqueMin *delegue = nullptr)
    {
        AutomateAcycliqueMin::ListeFormes formes;
        automate->FormesAnagrammes(ChaineN(std::u16string_view(lettres)), formes, o, maximum, delegue);
        std::set<std::u16string> r;
        for (auto const &f : formes) {
            EXPECT_TRUE(r.insert(Texte(f.forme)).second) << "listed twice";
            AutomateAcycliqueMin::_Forme g;
            EXPECT_TRUE(automate->FormePourNo(f.no, g));
            EXPECT_EQ(Texte(g.forme), Texte(f.forme));
        }
        return r;
    }

    // Declared before automate so that it is destroyed after it: the automaton was given a plain
    // pointer to this buffer.
    std::unique_ptr<nbk::TamponMemoire> tampon;
    std::unique_ptr<AutomateAcycliqueMin> automate;
};

// Combines flag bits with pairs of counter and value. For instance {{kDecalageSauter, 1}} lets one
// of the given letters go unused.
Option Avec(uint32_t drapeaux, std::initializer_list<std::pair<uint32_t, uint32_t>> compteurs = {})
{
    Option o;
    o.drapeaux = drapeaux;
    for (auto [decalage, valeur] : compteurs)
        o.MetsCompteur(decalage, valeur);
    return o;
}

// Asks for a stop at the first question, so a search that consults it before listing anything
// returns nothing.
class Arret : public nbk::DelegueInterruptionAutomateAcycliqueMin {
public:
    bool DoitInterrompre() override { return true; }
};

} // namespace

TEST_F(AutomateAnagrammes, LettersOptionsAndCounts)
{
    // Flag 4 ignores case and flag 2 ignores accents. With one letter allowed to remain, "chiens"
    // also gives chien, leaving the s. With one vowel to add, "chin" gives chien by taking an e.
    // kDecalagePeutAjouter makes the addition optional, so chien itself stays in the answer beside
    // chiens. Empty requests, and those longer than the maximum length, give no words and no
    // error.
    struct Cas {
        char const *nom;
        std::u16string lettres;
        Option options;
        std::set<std::u16string> attendus;
    } const kCas[] = {
        {"exactes", u"niche", Avec(0), {u"chien", u"chine", u"niche"}},
        {"malgré la casse", u"niche", Avec(4), {u"Chine", u"chien", u"chine", u"niche"}},
        {"accents comptés", u"nacre", Avec(0), {u"ancre", u"caner", u"nacre", u"rance"}},
        {"malgré les accents", u"nacre", Avec(2), {u"ancre", u"caner", u"crâne", u"nacre", u"rance", u"écran"}},
        {"lettre en trop non permise", u"chiens", Avec(0), {u"chiens"}},
        {"une lettre peut rester", u"chiens", Avec(0, {{Option::kDecalageSauter, 1}}),
         {u"chien", u"chiens", u"chine", u"niche"}},
        {"une voyelle à ajouter", u"chin", Avec(0, {{Option::kDecalageVoyelles, 1}}),
         {u"chien", u"chine", u"niche"}},
        {"une consonne à ajouter", u"chie", Avec(0, {{Option::kDecalageConsonnes, 1}}),
         {u"chien", u"chine", u"niche"}},
        {"un caractère à ajouter", u"chin", Avec(0, {{Option::kDecalageAjouter, 1}}),
         {u"chien", u"chine", u"niche"}},
        {"un caractère peut s'ajouter", u"chien", Avec(0, {{Option::kDecalagePeutAjouter, 1}}),
         {u"chien", u"chiens", u"chine", u"niche"}},
        {"trait d'union donné", u"ciel-en-arc", Avec(0), {u"arc-en-ciel"}},
        {"trait d'union libre", u"cielenarc", Avec(AutomateAcycliqueMin::kRechercheIgnoreNonLettres),
         {u"arc-en-ciel"}},
        {"sans trait d'union, rien", u"cielenarc", Avec(0), {}},
        {"apostrophe libre", u"nal", Avec(AutomateAcycliqueMin::kRechercheIgnoreNonLettres), {u"l'an"}},
        {"apostrophe exigée", u"nal", Avec(0), {}},
        {"aucune lettre", u"", Avec(0), {}},
        {"trop de lettres", std::u16string(AutomateAcycliqueMin::kLongueurMaxAnagramme + 1, u'a'), Avec(0), {}},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Anagrammes(c.lettres, c.options), c.attendus);
    }
}

// Against a direct count of letters over every word, on random requests.
TEST_F(AutomateAnagrammes, AgreesWithACountOfLetters)
{
    // The fixed seed produces the same 200 requests at every run, so a failure can be reproduced.
    std::mt19937 gen(11);
    std::u16string const alphabet = u"acehilnrs";
    for (int essai = 0; essai < 200; ++essai) {
        std::u16string lettres;
        // Draws three to six letters, repeats included.
        for (int k = 0, n = 3 + int(gen() % 4); k < n; ++k)
            lettres.push_back(alphabet[gen() % alphabet.size()]);
        uint32_t const sauter = gen() % 3;
        std::set<std::u16string> attendus;
        for (auto const &m : kMots) {
            std::u16string restantes = lettres;
            bool ok = true;
            // Each character of the word uses up one occurrence among the letters, so repeats
            // count. From "nilie", the word nil leaves i and e, which is accepted only when two
            // letters may be left out.
            for (char16_t c : m) {
                auto const k = restantes.find(c);
                if (k == std::u16string::npos) {
                    ok = false;
                    break;
                }
                restantes.erase(k, 1);
            }
            if (ok && restantes.size() <= sauter)
                attendus.insert(m);
        }
        SCOPED_TRACE(testing::Message() << std::string(lettres.begin(), lettres.end()) << " sauter " << sauter);
        EXPECT_EQ(Anagrammes(lettres, Avec(0, {{Option::kDecalageSauter, sauter}})), attendus);
    }
}

TEST_F(AutomateAnagrammes, MaximumAndDelegate)
{
    // Ignoring accents, the six letters of "nacrée" cover five-letter words such as ancre with one
    // letter left over. There must be more than two answers, or the limit of 2 tested next would
    // prove nothing.
    Option const large = Avec(2, {{Option::kDecalageSauter, 3}});
    ASSERT_GT(Anagrammes(u"nacrée", large).size(), 2u);
    // The limit is exact for anagrams, unlike wildcard searches, which may return more than their
    // maximum.
    EXPECT_EQ(Anagrammes(u"nacrée", large, 2).size(), 2u);
    // The delegate is asked from the first step on.
    Arret arret;
    EXPECT_TRUE(Anagrammes(u"nacrée", large, 0, &arret).empty());
}
