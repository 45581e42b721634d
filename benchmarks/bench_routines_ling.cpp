// The engine's linguistic string routines that run on every word of every
// sentence, each beside a named baseline on the same input in the same run:
//  - lowercasing with its case code, and restoring the case, beside libcorekit's
//    plain nbk::ChaineN::Minusculise, over the words of a long French text;
//  - decoding of HTML character references of that text (written with
//    EntitesHTML::TransformeAvecEntitesHTML) beside libcorekit's decoding of the six
//    reserved-character escapes on the same input;
//  - chaineling::DistanceEdition beside a textbook dynamic-programming edit
//    distance, on neighbouring word pairs of Debian's wfrench list.
// The ratio of each routine's time to its baseline's is printed after the runs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/EntitesHTML.h"
#include "libparlance/text/CasseChaines.h"
#include "libparlance/text/ComparaisonChaines.h"
#include "RapportTemps.h"

namespace {

// Sample sentences of the project's own tests and examples.
char16_t const kPhrases[] =
    u"Le correcteur relit le texte phrase par phrase : il repère les fautes d’accord, les "
    u"homophones et les anglicismes, puis propose une réécriture plus élégante. « Voilà où "
    u"ça coince », dit-elle en haussant les épaules ; l’éditeur n’a pas encore été mis à "
    u"jour depuis l’été dernier. Charles de Gaulle et Jean-Paul Sartre se croisent à Paris, "
    u"rue de Saint-Jean-de-Luz, devant l’ONU et la SNCF. Les élèves ont reçu leurs bulletins "
    u"trimestriels, et la moyenne générale a légèrement progressé. Noël approche, les "
    u"vitrines s’illuminent, les marchés regorgent de pâtisseries et de bûches au chocolat. "
    u"Ce cœur d’œuvre fut écrit à Montréal, à Québec et à Trois-Rivières. L'iPhone de "
    u"Ludwig van Beethoven coûte 1 234,50 € <b>TTC</b> & plus. Où est passé le maître "
    u"d’hôtel ? Il s’est éclipsé après le dîner, emportant la clé du château. ";

// The text is built at the first call and kept for the whole run. The word list and the encoded
// text both derive from it, so the lowercasing and decoding benchmarks work on the same sentences.
std::u16string const &TexteLong()
{
    static std::u16string const texte = [] {
        std::u16string t;
        // The size counts UTF-16 units, not bytes: the loop stops at the first whole copy of the
        // sentences that reaches 262,144 units, so the text never ends in the middle of a word.
        while (t.size() < 256 * 1024)
            t += kPhrases;
        return t;
    }();
    return texte;
}

// Cuts the text at plain spaces only, so punctuation and markup stay attached: "<b>TTC</b>" is one
// word. Repeated sentences give repeated words, and nothing is deduplicated.
std::vector<nbk::ChaineN> const &Mots()
{
    static std::vector<nbk::ChaineN> const mots = [] {
        std::vector<nbk::ChaineN> m;
        std::u16string const &t = TexteLong();
        std::size_t debut = 0;
        while (debut < t.size()) {
            std::size_t fin = t.find(u' ', debut);
            // The sentences end with a space, so a search from inside the text finds one. For a
            // text ending otherwise, this takes the last word up to the end; left at npos, fin + 1
            // would wrap to 0 and the loop would start over without end.
            if (fin == std::u16string::npos)
                fin = t.size();
            // Two spaces in a row give fin == debut, and no empty word is stored.
            if (fin > debut)
                m.emplace_back(std::u16string_view(t).substr(debut, fin - debut));
            // Steps over the space itself: in "ab cd", debut 0 and fin 2 give "ab", then debut
            // becomes 3.
            debut = fin + 1;
        }
        return m;
    }();
    return mots;
}

// Both decoding benchmarks read this one encoded string, which keeps their times comparable. They
// fetch it before their loops, so the encoding is not timed.
nbk::ChaineN const &TexteEncode()
{
    static nbk::ChaineN const t = EntitesHTML::instance()->TransformeAvecEntitesHTML(nbk::ChaineN(TexteLong()));
    return t;
}

// Neighbouring entries of the sorted French word list: similar words, as a typed
// word and its dictionary candidates are.
std::vector<std::pair<nbk::ChaineN, nbk::ChaineN>> const &Paires()
{
    // If the list cannot be opened, the first getline fails and the result is empty, which callers
    // can test to report the missing file.
    static std::vector<std::pair<nbk::ChaineN, nbk::ChaineN>> const paires = [] {
        std::vector<std::pair<nbk::ChaineN, nbk::ChaineN>> p;
        std::ifstream f("/usr/share/dict/french");
        std::vector<nbk::ChaineN> mots;
        std::string ligne;
        // 200,000 words are enough for the 4,000 pairs taken below: the last one starts at 3,999 ×
        // 50 = 199,950 and uses word 199,951.
        while (std::getline(f, ligne) && mots.size() < 200000)
            mots.emplace_back(ligne.c_str(), nbk::ChaineN::kCodageUTF8);
        // One pair every 50 words spreads the sample over the list. The bound is written i + 1 <
        // size() because size() - 1 would wrap around on an empty list.
        for (std::size_t i = 0; i + 1 < mots.size() && p.size() < 4000; i += 50)
            p.emplace_back(mots[i], mots[i + 1]);
        return p;
    }();
    return paires;
}

// The textbook recurrence over a full table of distances.
uint32_t DistanceManuel(std::u16string_view a, std::u16string_view b)
{
    // Cell (i, j) holds the distance between the first i units of a and the first j units of b,
    // stored row by row. The extra row and column stand for the empty prefix, so an empty a gives
    // the length of b.
    std::size_t const n = a.size(), m = b.size();
    std::vector<uint32_t> d((n + 1) * (m + 1));
    auto at = [&](std::size_t i, std::size_t j) -> uint32_t & { return d[i * (m + 1) + j]; };
    // Reaching an empty string from i units takes i deletions; the first row likewise takes j
    // insertions.
    for (std::size_t i = 0; i <= n; ++i)
        at(i, 0) = static_cast<uint32_t>(i);
    for (std::size_t j = 0; j <= m; ++j)
        at(0, j) = static_cast<uint32_t>(j);
    // Each cell needs its neighbours above, to the left and on the diagonal, so both indexes must
    // increase. For "le" and "les", the last cell is min(2 + 1, 0 + 1, 1 + 1) = 1, the insertion
    // of the s.
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j)
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (a[i - 1] == b[j - 1] ? 0u : 1u)});
    return at(n, m);
}

void BM_Minusculise_AvecCode(benchmark::State &state)
{
    // One output string serves for every word, so the loop does not construct a new one each time.
    nbk::ChaineN sortie;
    for (auto _ : state) {
        unsigned somme = 0;
        for (nbk::ChaineN const &mot : Mots())
            somme += MinusculiseChaine(mot, sortie);
        // The sum of the codes is made observable, or the compiler could drop work whose result
        // nobody reads.
        benchmark::DoNotOptimize(somme);
    }
    // Items are words, so the report gives words per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Mots().size()));
}

// The baseline takes the lowercase string as a return value and adds up the lengths, so that each
// result is used.
void BM_Minusculise_CoreKit(benchmark::State &state)
{
    for (auto _ : state) {
        std::size_t somme = 0;
        for (nbk::ChaineN const &mot : Mots())
            somme += mot.Minusculise().Longueur();
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Mots().size()));
}

void BM_RestaureCasse(benchmark::State &state)
{
    // The lowercase words and their codes are prepared before the timed loop, so only the
    // restoration is measured. Each code must stay with its own word, since it tells how to
    // restore that word.
    std::vector<std::pair<nbk::ChaineN, unsigned char>> minuscules;
    for (nbk::ChaineN const &mot : Mots()) {
        nbk::ChaineN m;
        unsigned char const code = MinusculiseChaine(mot, m);
        minuscules.emplace_back(m, code);
    }
    nbk::ChaineN sortie;
    for (auto _ : state) {
        std::size_t somme = 0;
        for (auto const &[m, code] : minuscules) {
            DeMinusculiseChaineSelonCode(m, sortie, code);
            somme += sortie.Longueur();
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Mots().size()));
}

void BM_DecodeEntites(benchmark::State &state)
{
    nbk::ChaineN const &t = TexteEncode();
    EntitesHTML const &entites = *EntitesHTML::instance();
    for (auto _ : state) {
        // A new output string for each turn, as in the libcorekit baseline, so both sides include
        // creating and destroying their result.
        nbk::ChaineN sortie;
        entites.DecodeEntitesHTML(sortie, t, nullptr, 0, nullptr);
        benchmark::DoNotOptimize(sortie.Prete().data());
    }
    // Two bytes for each UTF-16 unit of the encoded input.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.Longueur() * 2));
}

void BM_DecodeEntites_CoreKit(benchmark::State &state)
{
    nbk::ChaineN const &t = TexteEncode();
    for (auto _ : state) {
        nbk::ChaineN sortie = t.DecodeCaracteresReservesHTML();
        benchmark::DoNotOptimize(sortie.Prete().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.Longueur() * 2));
}

void BM_DistanceEdition(benchmark::State &state)
{
    // This test also builds the pairs before the timed loop, so reading the word list is not
    // measured.
    if (Paires().empty()) {
        state.SkipWithError("/usr/share/dict/french is missing (package wfrench)");
        return;
    }
    for (auto _ : state) {
        uint64_t somme = 0;
        for (auto const &[a, b] : Paires())
            somme += chaineling::DistanceEdition(a, b);
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Paires().size()));
}

// With the doubled-letter list and the inner-character flag: the path is followed back.
void BM_DistanceEdition_AvecChemin(benchmark::State &state)
{
    if (Paires().empty()) {
        state.SkipWithError("/usr/share/dict/french is missing (package wfrench)");
        return;
    }
    nbk::ListeT<uint32_t, 2, 1, uint64_t, std::allocator<uint32_t>> doubles;
    for (auto _ : state) {
        uint64_t somme = 0;
        for (auto const &[a, b] : Paires()) {
            bool milieu = false;
            // The list is shared by all the pairs and emptied before each one, so that one pair's
            // doubled letters do not mix with the next pair's.
            doubles.Vide();
            somme += chaineling::DistanceEdition(a, b, &doubles, &milieu) + milieu;
        }
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Paires().size()));
}

// Works on the same pairs as the two DistanceEdition benchmarks. The table that DistanceManuel
// allocates for each pair is part of the measured time.
void BM_DistanceEdition_Manuel(benchmark::State &state)
{
    for (auto _ : state) {
        uint64_t somme = 0;
        for (auto const &[a, b] : Paires())
            somme += DistanceManuel(a.Prete(), b.Prete());
        benchmark::DoNotOptimize(somme);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Paires().size()));
}

// Each function is registered under its own name, the string by which AfficheRatios looks up its
// time.
BENCHMARK(BM_Minusculise_AvecCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Minusculise_CoreKit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestaureCasse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeEntites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeEntites_CoreKit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistanceEdition)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistanceEdition_AvecChemin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistanceEdition_Manuel)->Unit(benchmark::kMillisecond);

// Printed after the usual table: each routine's time over its baseline's.
void AfficheRatios(bancs::RapportTemps const &t)
{
    // Each row gives the measured benchmark, its baseline and the printed label. The first two
    // must match the registered names exactly, so renaming a benchmark means changing its row too.
    // A baseline may serve several rows.
    static constexpr char const *kPaires[][3] = {
        {"BM_Minusculise_AvecCode", "BM_Minusculise_CoreKit", "lowercasing with case code / plain lowercasing"},
        {"BM_RestaureCasse", "BM_Minusculise_CoreKit", "restoring the case / plain lowercasing"},
        {"BM_DecodeEntites", "BM_DecodeEntites_CoreKit", "entity decoding / six-escape decoding"},
        {"BM_DistanceEdition", "BM_DistanceEdition_Manuel", "DistanceEdition / textbook edit distance"},
        {"BM_DistanceEdition_AvecChemin", "BM_DistanceEdition_Manuel",
         "DistanceEdition with doubled letters and flag / textbook edit distance"},
    };
    for (auto const &p : kPaires) {
        auto a = t.Temps(p[0]);
        auto b = t.Temps(p[1]);
        // Both times must be present before they are read, and the baseline must be above zero
        // because it is the divisor. Otherwise the row prints nothing. For example, 3 ms over 1.5
        // ms prints 2.00.
        if (a && b && *b > 0)
            std::printf("%s = %.2f\n", p[2], *a / *b);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The ratios compare real time, and AfficheRatios is passed as a callback that receives the
    // collected times.
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, AfficheRatios);
}
