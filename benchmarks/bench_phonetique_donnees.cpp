// The modules' phonetic file on the staged data, beside a QMap of the same keys
// in the same run: the words that rhyme with 1,000 transcriptions (every key
// ending with the transcription's last three sounds), through the file's
// reversed automaton against a QMap<QString, …>::lowerBound walk over the same
// reversed keys; and the exact look-up of a transcription against QMap::find.
// The file: QUORVEL_BENCH_QPH, else the staged LingFR/phonetique.fr.qph.
// Beside them, once, the staged French transcriptions against the IPA that
// dict-freedict-fra-eng gives for its headwords (an independent source), after
// folding what only the notations tell apart (stress and length marks, ʀ and r
// for ʁ), then also the open and closed mid vowels, a and ɑ, œ̃ and ɛ̃, which
// speakers and dictionaries split differently.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QMap>
#include <QString>
#include <QVector>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/fr/AlphabetFR.h"
#include "modules/common/phonetique/FichierPhonetique.h"

namespace {

using phonetique::EntreePhonetique;
using phonetique::FichierPhonetique;

struct Donnees {
    std::unique_ptr<FichierPhonetique> fichier;
    QMap<QString, QVector<EntreePhonetique>> inverses; // reversed key → words
    QMap<QString, QVector<EntreePhonetique>> cles;
    std::vector<std::u16string> fins;    // the last three sounds of 1,000 keys
    std::vector<std::u16string> entieres; // those 1,000 keys
};

std::u16string Inverse(std::u16string const &t)
{
    return std::u16string(t.rbegin(), t.rend());
}

Donnees const &Charge()
{
    static Donnees const d = [] {
        Donnees r;
        std::string chemin = QUORVEL_BENCH_STAGE "/LingFR/phonetique.fr.qph";
        if (char const *c = std::getenv("QUORVEL_BENCH_QPH"))
            chemin = c;
        r.fichier = std::make_unique<FichierPhonetique>(UniChemin(QString::fromStdString(chemin)));
        // Every key, through the file itself: each key ends with its own last
        // character, so the walk over every final sound lists them all.
        std::vector<std::u16string> toutes;
        for (char16_t c = 1; c < 0x3000; ++c) {
            r.fichier->ClesFinissantPar(std::u16string(1, c), 0,
                                        [&](std::u16string const &cle, std::vector<EntreePhonetique> const &e) {
                                            toutes.push_back(cle);
                                            QVector<EntreePhonetique> v(e.begin(), e.end());
                                            r.cles.insert(QString::fromStdU16String(cle), v);
                                            r.inverses.insert(QString::fromStdU16String(Inverse(cle)), v);
                                            return true;
                                        });
        }
        for (std::size_t i = 0; i < toutes.size() && r.fins.size() < 1000; i += toutes.size() / 1000 + 1) {
            std::u16string const &k = toutes[i];
            r.entieres.push_back(k);
            r.fins.push_back(k.size() > 3 ? k.substr(k.size() - 3) : k);
        }
        std::fprintf(stderr, "%s: %zu keys, %u entries; %zu rhyme searches\n", chemin.c_str(), toutes.size(),
                     r.fichier->NbEntrees(), r.fins.size());
        return r;
    }();
    return d;
}

void BM_RimesFichier(benchmark::State &state)
{
    Donnees const &d = Charge();
    std::size_t mots = 0;
    for (auto _ : state) {
        for (std::u16string const &fin : d.fins) {
            d.fichier->ClesFinissantPar(fin, 0, [&](std::u16string const &, std::vector<EntreePhonetique> const &e) {
                mots += e.size();
                return true;
            });
        }
    }
    benchmark::DoNotOptimize(mots);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * d.fins.size()));
}
BENCHMARK(BM_RimesFichier)->Unit(benchmark::kMillisecond);

void BM_RimesQMapReference(benchmark::State &state)
{
    Donnees const &d = Charge();
    std::size_t mots = 0;
    for (auto _ : state) {
        for (std::u16string const &fin : d.fins) {
            QString const prefixe = QString::fromStdU16String(Inverse(fin));
            for (auto it = d.inverses.lowerBound(prefixe); it != d.inverses.end() && it.key().startsWith(prefixe);
                 ++it) {
                // The same work as the file's walk: the key back in order, and its words.
                std::u16string const cle = Inverse(it.key().toStdU16String());
                benchmark::DoNotOptimize(cle);
                mots += static_cast<std::size_t>(it.value().size());
            }
        }
    }
    benchmark::DoNotOptimize(mots);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * d.fins.size()));
}
BENCHMARK(BM_RimesQMapReference)->Unit(benchmark::kMillisecond);

void BM_RechercheExacteFichier(benchmark::State &state)
{
    Donnees const &d = Charge();
    std::vector<EntreePhonetique> entrees;
    for (auto _ : state) {
        for (std::u16string const &k : d.entieres) {
            entrees.clear();
            benchmark::DoNotOptimize(d.fichier->Entrees(k, entrees));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * d.entieres.size()));
}
BENCHMARK(BM_RechercheExacteFichier)->Unit(benchmark::kMicrosecond);

void BM_RechercheExacteQMapReference(benchmark::State &state)
{
    Donnees const &d = Charge();
    for (auto _ : state) {
        for (std::u16string const &k : d.entieres) {
            auto it = d.cles.find(QString::fromStdU16String(k));
            benchmark::DoNotOptimize(it);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * d.entieres.size()));
}
BENCHMARK(BM_RechercheExacteQMapReference)->Unit(benchmark::kMicrosecond);

std::u16string Plie(std::u16string_view ipa, bool large)
{
    std::u16string sortie;
    for (char16_t c : ipa) {
        switch (c) {
        case u'ˈ': case u'ˌ': case u'.': case u'_': case u'ː': case u' ': case u'-': case u'‿': case u'(': case u')':
            continue;
        case u'ʀ': case u'r': sortie += u'ʁ'; continue;
        case u'ɡ': sortie += u'g'; continue;
        default: break;
        }
        if (large) {
            if (c == u'ɛ') c = u'e';
            else if (c == u'ɔ') c = u'o';
            else if (c == u'œ') c = u'ø';
            else if (c == u'ɑ') c = u'a';
        }
        sortie += c;
    }
    if (large) {
        // œ̃ is the same vowel as ɛ̃ for most speakers (after the folds above, øœ̃ → ø̃).
        for (std::size_t i = sortie.find(u"ø\u0303"); i != std::u16string::npos; i = sortie.find(u"ø\u0303", i))
            sortie.replace(i, 1, u"e");
    }
    return sortie;
}

void BM_AccordFreeDict(benchmark::State &state)
{
    gzFile f = gzopen("/usr/share/dictd/freedict-fra-eng.dict.dz", "rb");
    if (f == nullptr) {
        state.SkipWithError("dict-freedict-fra-eng is not installed");
        return;
    }
    std::string texte;
    char tampon[65536];
    for (int n; (n = gzread(f, tampon, sizeof tampon)) > 0;)
        texte.append(tampon, std::size_t(n));
    gzclose(f);
    // "headword /ipa/" lines.
    std::map<std::u16string, std::u16string> freedict;
    std::istringstream lignes(texte);
    for (std::string ligne; std::getline(lignes, ligne);) {
        std::size_t const a = ligne.find(" /");
        std::size_t const b = a == std::string::npos ? a : ligne.find('/', a + 2);
        if (ligne.empty() || ligne[0] == ' ' || b == std::string::npos)
            continue;
        freedict.emplace(UniChaine(ligne.substr(0, a), UniChaine::kCodageUTF8).Texte(),
                         UniChaine(ligne.substr(a + 2, b - a - 2), UniChaine::kCodageUTF8).Texte());
    }
    std::map<std::u16string, std::set<std::u16string>> staged;
    std::ifstream tsv(QUORVEL_BENCH_PHONETIQUE "/phonetique_fr.tsv");
    for (std::string ligne; std::getline(tsv, ligne);) {
        if (ligne.empty() || ligne[0] == '#')
            continue;
        std::vector<std::string> champs;
        std::istringstream c(ligne);
        for (std::string champ; std::getline(c, champ, '\t');)
            champs.push_back(champ);
        if (champs.size() < 5)
            continue;
        std::u16string const forme = UniChaine(champs[0], UniChaine::kCodageUTF8).Texte();
        if (freedict.count(forme) != 0)
            staged[forme].insert(alphabet_fr::MaisonVersIpa(UniChaine(champs[4], UniChaine::kCodageUTF8).Texte()));
    }
    if (staged.empty()) {
        state.SkipWithError("no staged transcriptions (build/phonetique/phonetique_fr.tsv)");
        return;
    }
    std::size_t strict = 0, large = 0;
    for (auto _ : state) {
        strict = large = 0;
        for (auto const &[forme, transcriptions] : staged) {
            std::u16string const &reference = freedict[forme];
            bool s = false, l = false;
            for (std::u16string const &t : transcriptions) {
                s = s || Plie(t, false) == Plie(reference, false);
                l = l || Plie(t, true) == Plie(reference, true);
            }
            strict += s ? 1 : 0;
            large += l ? 1 : 0;
        }
    }
    state.counters["entrees_freedict"] = double(freedict.size());
    state.counters["comparees"] = double(staged.size());
    state.counters["accord_pct"] = 100.0 * double(strict) / double(staged.size());
    state.counters["accord_plie_pct"] = 100.0 * double(large) / double(staged.size());
}
BENCHMARK(BM_AccordFreeDict)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
