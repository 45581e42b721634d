// The special-forms detector over a few MB of French and English text (words drawn,
// with a fixed seed, from Debian's wfrench and wamerican lists) mixed with URLs,
// e-mail addresses, paths, postal codes, dates, times, numbers and telephone
// numbers, beside two regular-expression engines running patterns for the same
// families in the same run:
//
//   Detecteur/<corpus>   DetecteurFormesSpecialesStandard, sentence by sentence
//                        (boundaries built, every boundary tried)
//   RE2/<corpus>         RE2, longest-match mode, unanchored search over a UTF-8
//                        copy of the same text
//   BoostICU/<corpus>    Boost.Regex through its ICU UTF-16 interface (u32regex),
//                        unanchored search over the UTF-16 text
//
// Corpora: "ordinaire" (the mixed text), "adversaire_url" ("a." repeated: every
// boundary opens a host that never closes), "adversaire_courriel" ("a-" repeated
// before a final "@": every boundary opens a local part). Counters: code units per
// second, and for the detector the allocations per MB of text. After the runs,
// the ratios of the detector's time to each engine's time are printed.
//
// Families compared: URL, e-mail, path, postal code, dates, times, telephone
// numbers, large numbers, fractions and intervals, list markers at the start of a
// sentence, initials, @-names, hashtags, emoticons, symbol runs, feet and inches,
// sums and geographic positions (the patterns approximate the detector's
// languages; its checks after a match have no pattern). The lists are read from
// /usr/share/dict (QUORVEL_DICT_DIR to change it); without them the program says
// so and exits 0.

#include <benchmark/benchmark.h>

#include <atomic>
#include <exception>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <boost/regex/icu.hpp>
#include <re2/re2.h>

#include "libcorekit/strings/ChaineN.h"
#include "modules/common/formes/DetecteurDeFormesStandard.h"
#include "RapportTemps.h"

// ---- Counting allocator: calls to malloc (operator new calls it) -------------

namespace {
std::atomic<long long> gAllocations{0};
} // namespace

extern "C" {
void *__libc_malloc(std::size_t);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);
void *malloc(std::size_t n) noexcept
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
void *calloc(std::size_t n, std::size_t t) noexcept
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, t);
}
void *realloc(void *p, std::size_t n) noexcept
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, n);
}
}

namespace {

using nbk::ChaineN;

std::vector<std::string> LisMots(std::string const &chemin)
{
    std::vector<std::string> mots;
    std::ifstream f(chemin);
    std::string ligne;
    while (std::getline(f, ligne))
        if (!ligne.empty() && ligne.find('\'') == std::string::npos)
            mots.push_back(ligne);
    return mots;
}

std::u16string VersUTF16(std::string const &s)
{
    return std::u16string(ChaineN(s, ChaineN::kCodageUTF8).Prete());
}

std::string VersUTF8(std::u16string const &s)
{
    return std::string(ChaineN(s).PreteUTF8().get());
}

// The special pieces mixed into the text.
std::string Piece(std::mt19937 &g)
{
    static char const *const pieces[] = {
        "https://www.exemple.fr/page?id=42", "http://example.com/a/b", "www.site-web.org", "exemple.com",
        "marie.dupont@exemple.fr", "john.smith@mail.example.com", "C:\\Users\\Jean\\notes.txt", "K1A 0B1",
        "SW1A 1AA", "90210-1234", "12/03/2024", "14 h 30", "10:45", "1 234 567", "3,14",
        "+33 1 23 45 67 89", "(555) 123-4567", "25 juillet 2023",
        "3/4", "1990-2000", "9 h 30 min", "2024-03-12", "01.23.45.67.89", "212-555-1234", "12 345 678",
        "#projet", "#mot_clef", "@marie.dupont", "[~jean]", ";-)", ":-D", "(-:", "5'10\u2033", "6\u2032 2\u00BD\u2033",
        "12.-", "45\u00B030'15\u2033N", "N 12\u00B0", "J.-P.", "----", "____",
    };
    return pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(g)];
}

struct Corpus {
    std::vector<std::u16string> phrases; // the detector works sentence by sentence
    std::u16string texte;                // the sentences joined by a space
    std::string utf8;
};

Corpus Ordinaire(std::vector<std::string> const &fr, std::vector<std::string> const &en, std::size_t unites)
{
    std::mt19937 g(43);
    Corpus c;
    while (c.texte.size() < unites) {
        std::vector<std::string> const &mots = std::uniform_int_distribution<int>(0, 1)(g) ? fr : en;
        std::string phrase;
        // A list marker opens one sentence in eight.
        static char const *const marques[] = {"1. ", "- ", "IV. ", "a) ", "\u2022 ", "2.3 "};
        if (std::uniform_int_distribution<int>(0, 7)(g) == 0)
            phrase += marques[std::uniform_int_distribution<std::size_t>(0, std::size(marques) - 1)(g)];
        int const n = std::uniform_int_distribution<int>(8, 25)(g);
        for (int i = 0; i < n; ++i) {
            if (i)
                phrase += ' ';
            if (std::uniform_int_distribution<int>(0, 11)(g) == 0)
                phrase += Piece(g);
            else
                phrase += mots[std::uniform_int_distribution<std::size_t>(0, mots.size() - 1)(g)];
            if (std::uniform_int_distribution<int>(0, 9)(g) == 0)
                phrase += ',';
        }
        phrase += '.';
        c.phrases.push_back(VersUTF16(phrase));
        // One sentence a line: the patterns of list markers look at line starts.
        if (!c.texte.empty())
            c.texte += u'\n';
        c.texte += c.phrases.back();
    }
    c.utf8 = VersUTF8(c.texte);
    return c;
}

Corpus Repete(std::u16string const &motif, std::u16string const &fin, std::size_t unites)
{
    Corpus c;
    std::u16string phrase;
    while (phrase.size() < unites)
        phrase += motif;
    phrase += fin;
    c.phrases.push_back(phrase);
    c.texte = phrase;
    c.utf8 = VersUTF8(phrase);
    return c;
}

std::map<std::string, Corpus> gCorpus;

// The same families as the detector, approximately, written as regular expressions.
char const *const kMotif =
    R"((?:[A-Za-z0-9!#$%&'*+/=?^_`{|}~\-\x{C0}-\x{D6}\x{D9}-\x{DD}\x{E0}-\x{F6}\x{F9}-\x{FD}\x{FF}]+)"
    R"((?:\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~\-\x{C0}-\x{D6}\x{D9}-\x{DD}\x{E0}-\x{F6}\x{F9}-\x{FD}\x{FF}]+)*)"
    R"(@[A-Za-z0-9]+(?:-+[A-Za-z0-9]+)*(?:\.[A-Za-z0-9]+(?:-+[A-Za-z0-9]+)*)+))"
    R"(|(?:[A-Za-z][A-Za-z0-9_\-]+:[^\s"()<>]{2,}))"
    R"(|(?:www[0-9]{0,3}\.[^\s"()<>]{2,}))"
    R"(|(?:[A-Za-z0-9_\-\x{C0}-\x{FF}]{2,}(?:\.[A-Za-z0-9_\-\x{C0}-\x{FF}]{2,})*\.[A-Za-z]{2,4}(?:/[^\s"()<>]*)?))"
    R"(|(?:[A-Za-z]:\\(?:[^\\\n\r"*/:<>?|]+\\)*[^\\\n\r"*/:<>?| ]*))"
    R"(|(?:[0-9]{5}-[0-9]{4}|[A-Za-z][0-9O][A-Za-z] *[0-9O][A-Za-z][0-9O]|[A-Z]{1,2}[0-9][A-Z0-9]? +[0-9][A-Z]{2}))"
    // Dates, times, telephone numbers, then numbers, fractions and intervals.
    R"(|(?:[0-9]{1,4}(?:[-/.\x{2013}\x{2014}:])[0-9]{1,2}[-/.\x{2013}\x{2014}:][0-9]{2,4}(?:[-/.][0-9]{1,2}:[0-9]{1,2})?))"
    R"(|(?:[0-9]{1,2} *(?:hres|hrs|hre|hr|h|H)(?: *[0-5]?[0-9](?: *(?:min|mn|m)\.?)?)?))"
    R"(|(?:[0-9]{1,2} *: *[0-5][0-9](?: *: *[0-5][0-9])?(?: *[aApP]\.?[mM]\.?)?))"
    R"(|(?:\+?[0-9O]{2}(?:[ .\-\x{2013}\x{2014}]+[0-9O]{2}){3,4}|(?:\+?1[ .\-])?\(?[0-9]{3}\)?[ .\-]?[0-9]{3}[ .\-][0-9]{4}))"
    R"(|(?:[0-9]{1,3}(?:[ ,.'][0-9]{3})+|[0-9]+[-/\x{2013}\x{2014}][0-9]+))"
    // List markers at the start of a line, initials, names, hashtags, emoticons,
    // symbol runs, feet and inches, sums, positions.
    R"(|(?m:^(?:[-\x{2013}\x{2014}#*\x{2022}\x{2043}]{1,4}|[0-9]+(?:[.)/-][0-9]*)*|[A-Za-z][.)/-]|[IVXLCDMivxlcdm]+[.)]?) +))"
    R"(|(?:[A-Z](?:[-\x{2013}\x{2014}][A-Z]|\.[-\x{2013}\x{2014}][A-Z]\.|\. *[A-Z]\.)))"
    R"(|(?:[@+][A-Za-z0-9\x{C0}-\x{D6}\x{D9}-\x{DD}\x{E0}-\x{F6}\x{F9}-\x{FD}\x{FF}]{2,})"
    R"((?:[._]+[A-Za-z0-9\x{C0}-\x{D6}\x{D9}-\x{DD}\x{E0}-\x{F6}\x{F9}-\x{FD}\x{FF}]+)*|\[~[A-Za-z0-9._]+\]))"
    R"(|(?:#[A-Za-z0-9\x{C0}-\x{D6}\x{D9}-\x{DD}\x{E0}-\x{F6}\x{F9}-\x{FD}\x{FF}]+)"
    R"((?:_+[A-Za-z0-9\x{C0}-\x{D6}\x{D9}-\x{DD}\x{E0}-\x{F6}\x{F9}-\x{FD}\x{FF}]+)?))"
    R"(|(?:[=<>\[{}]?[:;](?:[-\x{2014}]?[()/\\\]]+|[-\x{2014}][>DIOPo]|[*^o]\))|\(-:|[%8B]-\)|\|-[)D]|=\)))"
    R"(|(?:_{2,}|-{3,}|={4,}|\*{4,}|\.{4,}))"
    R"(|(?:[0-9]{1,4} *['`\x{B4}\x{2018}\x{2019}\x{2032}] *(?:[-\x{2013}\x{2014}] *)?[0-9]{1,2} *)"
    R"((?:[\x{BC}-\x{BE}\x{2150}-\x{215F}\x{2189}] *|[1-9][0-9]*/[1-9][0-9]* *)?(?:["\x{201C}\x{201D}\x{2033}]|\x{2019}\x{2019})))"
    R"(|(?:[0-9]+\.[-\x{2013}\x{2014}]))"
    R"(|(?:(?:[NSEOW] *)?[0-9]{1,3} *\x{B0}(?: *[0-9]{1,3} *['`\x{B4}\x{2018}\x{2019}\x{2032}])"
    R"((?: *[0-9]{1,3} *(?:["\x{201C}\x{201D}\x{2033}]|\x{2019}\x{2019}))?)?(?: *[NSEOW])?))";

void Detecteur(benchmark::State &state, std::string const &nom)
{
    Corpus const &c = gCorpus.at(nom);
    long long formes = 0;
    long long const avant = gAllocations.load();
    for (auto _ : state) {
        for (std::u16string const &p : c.phrases) {
            DetecteurFormesSpecialesStandard d{ChaineN(p)};
            formes += static_cast<long long>(d.Detecte().Taille());
        }
    }
    double const mo = static_cast<double>(c.texte.size()) * 2 / (1024.0 * 1024.0) * static_cast<double>(state.iterations());
    state.counters["unites/s"] =
        benchmark::Counter(static_cast<double>(c.texte.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["allocs/Mo"] = static_cast<double>(gAllocations.load() - avant) / mo;
    state.counters["formes"] = static_cast<double>(formes) / static_cast<double>(state.iterations());
}

void ParRE2(benchmark::State &state, std::string const &nom)
{
    Corpus const &c = gCorpus.at(nom);
    RE2::Options o;
    o.set_longest_match(true);
    o.set_encoding(RE2::Options::EncodingUTF8);
    RE2 const re(kMotif, o);
    if (!re.ok()) {
        state.SkipWithError(re.error().c_str());
        return;
    }
    long long formes = 0;
    for (auto _ : state) {
        re2::StringPiece texte(c.utf8);
        re2::StringPiece m;
        std::size_t pos = 0;
        while (pos < c.utf8.size() && re.Match(texte, pos, c.utf8.size(), RE2::UNANCHORED, &m, 1)) {
            ++formes;
            pos = static_cast<std::size_t>(m.data() - c.utf8.data()) + (m.empty() ? 1 : m.size());
        }
    }
    state.counters["unites/s"] =
        benchmark::Counter(static_cast<double>(c.texte.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["formes"] = static_cast<double>(formes) / static_cast<double>(state.iterations());
}

void ParBoostICU(benchmark::State &state, std::string const &nom)
{
    Corpus const &c = gCorpus.at(nom);
    boost::u32regex const re = boost::make_u32regex(kMotif);
    long long formes = 0;
    UChar const *debut = reinterpret_cast<UChar const *>(c.texte.data());
    UChar const *fin = debut + c.texte.size();
    for (auto _ : state) {
        boost::u16match m;
        UChar const *p = debut;
        // A backtracking engine may give up on text made to defeat it: reported as such.
        try {
            while (p < fin && boost::u32regex_search(p, fin, m, re)) {
                ++formes;
                p = m[0].second > m[0].first ? m[0].second : m[0].first + 1;
            }
        } catch (std::exception const &e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    state.counters["unites/s"] =
        benchmark::Counter(static_cast<double>(c.texte.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["formes"] = static_cast<double>(formes) / static_cast<double>(state.iterations());
}

// Printed after the usual table: the detector's time over each engine's.
void AfficheRatios(bancs::RapportTemps const &t)
{
    for (auto const &[nom, _] : gCorpus) {
        auto const d = t.Temps("Detecteur/" + nom);
        for (char const *autre : {"RE2/", "BoostICU/"}) {
            auto const e = t.Temps(autre + nom);
            if (d && e && *e > 0)
                std::printf("%s: detector / %.*s (time) = %.2f\n", nom.c_str(),
                            static_cast<int>(std::char_traits<char>::length(autre) - 1), autre, *d / *e);
        }
    }
    auto const o = t.Temps("Detecteur/ordinaire");
    for (char const *adv : {"Detecteur/adversaire_url", "Detecteur/adversaire_courriel"}) {
        auto const a = t.Temps(adv);
        if (o && a && *o > 0)
            std::printf("%s / ordinary (time per run) = %.2f\n", adv, *a / *o);
    }
}

} // namespace

int main(int argc, char **argv)
{
    char const *dossier = std::getenv("QUORVEL_DICT_DIR");
    std::string const base = dossier && *dossier ? dossier : "/usr/share/dict";
    std::vector<std::string> const fr = LisMots(base + "/french");
    std::vector<std::string> const en = LisMots(base + "/american-english");
    if (fr.empty() || en.empty()) {
        std::fprintf(stderr, "bench_formes : aucune liste de mots (paquets wfrench, wamerican)\n");
        return 0;
    }
    gCorpus["ordinaire"] = Ordinaire(fr, en, 2u << 20);
    // One sentence of 100,000 units each.
    gCorpus["adversaire_url"] = Repete(u"a.", u"", 100000);
    gCorpus["adversaire_courriel"] = Repete(u"a-", u"@", 100000);
    for (auto const &[nom, _] : gCorpus) {
        benchmark::RegisterBenchmark(("Detecteur/" + nom).c_str(), Detecteur, nom)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RE2/" + nom).c_str(), ParRE2, nom)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BoostICU/" + nom).c_str(), ParBoostICU, nom)->Unit(benchmark::kMillisecond);
    }
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, AfficheRatios);
}
