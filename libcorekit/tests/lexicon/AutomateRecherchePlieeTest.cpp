// The search that ignores accents, case, ligatures or the forms of blanks and
// punctuation, with the default callback, compares the transitions in place;
// these tests hold it to the general walk, reached through a callback that
// only forwards to the default one, on sound, compiled and damaged automata.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "AutomateOctets.h"
#include "DeuxMarches.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/CompilateurAutomateAcycliqueMin.h"

using nbk::AutomateAcycliqueMin;
using nbk::ChaineN;
using namespace testautomate;

namespace {


// Words that fold alike several ways, final e with and without accent,
// apostrophes, hyphens and blanks of several kinds.
std::vector<std::u16string> const kMots = {
    u"a",      u"A",        u"à",         u"À",          u"abc!",      u"abc-",      u"côte",     u"Côte",
    u"coté",   u"cote",     u"côté",      u"de",         u"dé",        u"DE",        u"été",      u"Été",
    u"ete",    u"ETE",      u"l'été",     u"l’été",      u"oeuf",      u"œuf",       u"porte-clé", u"porte clé",
    u"porte–clé", u"zèbre", u"Zèbre",     u"ÉCOLE",      u"école",     u"Ecole",     u"oui",      u"oui!",
    u"cœur",   u"Cœur",     u"nævus",     u"œ",          u"sœurs",     u"soeur",
};

// The queries are the stored words, then near misses: other cases and accents, ligatures spelled
// out or typed, a final sign added, a letter too many or too few. Many find nothing under some
// options, which tests the refusals of both walks as much as their finds.
std::vector<std::u16string> Requetes()
{
    std::vector<std::u16string> r = kMots;
    for (std::u16string m : {u"", u"b", u"ETÉ", u"Ete", u"EtE", u"ete!", u"été-", u"COTE", u"coté", u"cote", u"côtè",
                             u"coTÉ", u"cotes", u"DÉ", u"de!", u"L'ETE", u"l’ete", u"l'ete", u"OEUF", u"ŒUF",
                             u"porte-cle", u"PORTE CLE", u"porte\u2011clé", u"zebre", u"ZEBRE", u"ecole", u"ÉCOLÉ",
                             u"abc", u"ABC!", u"ABC-", u"Abc–", u"OUI!", u"oui?", u"x", u"àa", u"coeur",
                             u"COEUR", u"Coeur", u"coeurs", u"coe", u"co", u"naevus", u"NAEVUS", u"nævus", u"oe",
                             u"o", u"OE", u"soeurs", u"SOEURS", u"sœur", u"cœur!", u"coeur-", u"Cœurs"})
        r.push_back(m);
    // A NUL of the word is dropped for free by the default callback.
    r.push_back(std::u16string(u"d\0e", 3));
    // The explicit length matters: without it the string would stop at the NUL and repeat the
    // empty query.
    r.push_back(std::u16string(u"\0", 1));
    // Two long words of neighbouring lengths, neither of them stored. Both walks must treat them
    // alike, whatever bound on length lies between 400 and 401.
    r.push_back(std::u16string(400, u'A'));
    r.push_back(std::u16string(401, u'A'));
    return r;
}

// Every single option the folded walk takes, and mixtures, with and without
// ligatures; with a search option (0x80 up) the general walk answers alone.
std::vector<uint32_t> const kDrapeaux = {1,   2,   4,   6,    8,    0xA,  0xC,  0xE,  0x10, 0x20, 0x40,
                                         0x16, 0x7E, 7,  9,    0xB,  0xD,  0xF,  0x41, 0x7F, 0x86, 0x87};

// Runs each query three times under every mixture of options and of the two recovery settings, and
// takes the forwarding callback's result as the reference. A failure therefore means that the
// walks disagree, not that a form is missing: if both were wrong in the same way, this would pass.
// FormesTrouvees covers that side by naming the expected words.
void CompareLesDeuxMarches(AutomateAcycliqueMin &a, std::vector<std::u16string> const &requetes,
                           std::vector<uint32_t> const &drapeaux)
{
    for (bool exclamation : {false, true}) {
        for (bool tiret : {false, true}) {
            // These settings belong to the automaton, which is why it comes by non-const
            // reference. Both are left on when the function returns.
            a.MetsRecupereExclamation(exclamation);
            a.MetsRecupereTiretPourPrefixes(tiret);
            for (uint32_t f : drapeaux) {
                for (std::u16string const &mot : requetes) {
                    // The trace gives the length and the first unit as numbers because a narrow
                    // stream does not print UTF-16 text; an empty word shows 0.
                    SCOPED_TRACE(testing::Message() << "mot de " << mot.size() << " unités, premier "
                                                    << (mot.empty() ? 0 : int(mot[0])) << ", options " << f
                                                    << ", ! " << exclamation << ", - " << tiret);
                    // A null callback and the default one passed by name must both give what the
                    // general walk gives.
                    Issue const directe = Cherche(a, mot, f, nullptr);
                    Issue const parDefaut = Cherche(a, mot, f, nbk::RecuperationFormeTelQuelAccepte);
                    Issue const generale = Cherche(a, mot, f, TelQuelParLaMarcheGenerale);
                    EXPECT_EQ(directe, generale);
                    EXPECT_EQ(parDefaut, generale);
                }
            }
        }
    }
}

// Returns the words found as a set, so the order of the forms and any repetition are not compared
// here. The comparison of the two walks works on whole Issue values instead.
std::set<std::u16string> Formes(AutomateAcycliqueMin const &a, std::u16string const &mot, uint32_t drapeaux)
{
    AutomateAcycliqueMin::OptionRecherche o;
    o.drapeaux = drapeaux;
    AutomateAcycliqueMin::ListeFormes formes;
    a.FormesPour(ChaineN(mot), formes, o);
    std::set<std::u16string> r;
    for (auto const &f : formes)
        r.insert(Texte(f.forme));
    return r;
}

} // namespace

// Runs the full set of queries on the four layouts made of both widths, with and without parents,
// since the walk reads the records in place.
TEST(AutomateRecherchePliee, MemesFormesQueLaMarcheGenerale)
{
    for (int largeur : {3, 4}) {
        for (bool parents : {false, true}) {
            SCOPED_TRACE(testing::Message() << "largeur " << largeur << ", parents " << parents);
            Octets o = Construis(Trie(kMots), largeur, parents);
            nbk::TamponMemoire flux = Flux(o);
            AutomateAcycliqueMin a(&flux, 0);
            CompareLesDeuxMarches(a, Requetes(), kDrapeaux);
        }
    }
}

TEST(AutomateRecherchePliee, ListeCompileeCommeLaMarcheGenerale)
{
    // The compiler shares suffixes between words: several paths lead to one node.
    for (uint64_t options : {uint64_t(0), uint64_t(AutomateAcycliqueMin::InclureNoeudsParents)}) {
        SCOPED_TRACE(testing::Message() << "options de compilation " << options);
        // The set puts the words in order and drops repeats before they reach the compiler, so its
        // size is the right figure to hold NombreDeFormes to.
        std::set<std::u16string> const tries(kMots.begin(), kMots.end());
        nbk::ListeT<ChaineN> liste;
        for (auto const &m : tries)
            liste.Ajoute(ChaineN(std::u16string_view(m)));
        nbk::CompilateurAutomateAcycliqueMin c(std::move(liste), options, 2);
        nbk::TamponMemoire tampon(64);
        c.FormeCompactay(tampon);
        AutomateAcycliqueMin a(&tampon, 0);
        ASSERT_EQ(a.NombreDeFormes(), tries.size());
        CompareLesDeuxMarches(a, Requetes(), kDrapeaux);
    }
}

TEST(AutomateRecherchePliee, FormesTrouvees)
{
    Octets o = Construis(Trie(kMots), 3, false);
    nbk::TamponMemoire flux = Flux(o);
    AutomateAcycliqueMin a(&flux, 0);
    constexpr uint32_t kSansAccentNiCasse = ChaineN::kMalgrayAccent | ChaineN::kMalgrayCasse;
    struct Cas {
        char const *nom;
        std::u16string mot;
        uint32_t drapeaux;
        std::set<std::u16string> attendues;
    };
    // The expected sets show that folding is not symmetric. With accents and case ignored, cote
    // finds five words, côte and coté among them, while coté finds just coté and côté, because an
    // accent typed on the final e must be met. Ligatures need their own option: OEUF gives oeuf
    // without it, and COEUR reaches cœur with it. The query coe gives nothing, since the path c, œ
    // stops at a node where no stored word ends.
    std::vector<Cas> const cas = {
        {"every case and accent", u"ETE", kSansAccentNiCasse, {u"été", u"Été", u"ete", u"ETE"}},
        {"case only keeps accents", u"ÉTÉ", ChaineN::kMalgrayCasse, {u"été", u"Été"}},
        {"accents only keep case", u"ete", ChaineN::kMalgrayAccent, {u"été", u"ete"}},
        {"a final e keeps its accent", u"coté", kSansAccentNiCasse, {u"coté", u"côté"}},
        {"an accent may be added to a final e", u"cote", kSansAccentNiCasse, {u"côte", u"Côte", u"coté", u"cote",
                                                                              u"côté"}},
        {"apostrophes unified", u"l’été", ChaineN::kMalgrayBlancsEtPonct, {u"l'été", u"l’été"}},
        {"hyphen and dash unified, not with a blank", u"porte-clé", ChaineN::kMalgrayBlancsEtPonct,
         {u"porte-clé", u"porte–clé"}},
        {"no ligature without its option", u"OEUF", kSansAccentNiCasse, {u"oeuf"}},
        {"a ligature of the lexicon for its letters", u"COEUR", kSansAccentNiCasse | ChaineN::kMalgrayLigature,
         {u"cœur", u"Cœur"}},
        {"letters and ligature side by side", u"soeurs", ChaineN::kMalgrayLigature, {u"sœurs"}},
        {"a ligature typed finds the letters", u"ŒUF", kSansAccentNiCasse | ChaineN::kMalgrayLigature,
         {u"oeuf", u"œuf"}},
        {"the ligature's letters in part", u"coe", ChaineN::kMalgrayLigature, {}},
        {"absent", u"ecoles", kSansAccentNiCasse, {}},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(Formes(a, c.mot, c.drapeaux), c.attendues) << c.nom;
}

// One byte is changed at a time, from the fifth to the last, with ten values for each place.
// Capital A and E are among the values because they fold onto the letters of the stored words, so
// a damaged character can still match a query.
TEST(AutomateRecherchePliee, DonneesAbimeesCommeLaMarcheGenerale)
{
    // Every byte of the node data set to values that make addresses, counts
    // and characters wrong: the folded walk answers, or refuses, exactly as
    // the general walk does.
    std::vector<std::u16string> const requetes = {u"", u"L", u"la", u"LAS", u"lé", u"LES", u"lu", u"lùs", u"x",
                                                  u"LAS!", u"le-", u"Lé"};
    // Ligatures of the list taken for their letters: the transitions the
    // ligature option follows for several characters of the word.
    std::vector<std::u16string> const requetesLigatures = {u"coeur", u"COEUR", u"coe", u"soeur", u"oe", u"cœur",
                                                           u"coeur!", u"Sœur"};
    struct Base {
        char const *nom;
        Octets octets;
        // Held by reference: the query lists must be named variables that outlive the table of
        // bases. A temporary written in the table would be gone by the time the loop reads it.
        std::vector<std::u16string> const &requetes;
        std::vector<uint32_t> drapeaux;
    };
    // Each base is paired with queries and options that reach its transitions. The words in l take
    // 6, accents and case together, and larger mixtures holding it; the ligature words take 1 and
    // 0xF, so that one transition may use up two characters of the query.
    std::vector<Base> const bases = {
        {"mots en l", MotsEnL(), requetes, {6, 0xE, 0xF}},
        {"mots en l, parents", Construis(Trie({u"la", u"las", u"le", u"les", u"lu"}), 3, true), requetes,
         {6, 0xE, 0xF}},
        {"ligatures", Construis(Trie({u"cœur", u"coeur", u"sœur", u"œ"}), 3, false), requetesLigatures, {1, 0xF}},
    };
    for (Base const &base : bases) {
        for (std::size_t i = 4; i < base.octets.size(); ++i) {
            for (unsigned char v : {0x00, 0x01, 0x02, 0x07, 0x30, 0x80, 0xFF, int('A'), int('E'), int('s')}) {
                SCOPED_TRACE(testing::Message() << base.nom << ", octet " << i << " = " << int(v));
                // A fresh copy for each value, so that damage never adds up and a failure points
                // to the one byte named in the trace.
                Octets o = base.octets;
                o[i] = v;
                nbk::TamponMemoire flux = Flux(o);
                // The optional lets the automaton be built inside the try and used after it. It is
                // declared after the stream whose address it receives, so it is destroyed first.
                std::optional<AutomateAcycliqueMin> a;
                try {
                    a.emplace(&flux, 0);
                } catch (nbk::exceptions::TableNonValide const &) {
                    // When the constructor refuses the table there is no automaton to search, so
                    // the two walks have nothing to compare and the next value is tried.
                    continue;
                }
                CompareLesDeuxMarches(*a, base.requetes, base.drapeaux);
            }
        }
    }
}
