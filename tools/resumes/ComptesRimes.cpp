#include "tools/resumes/ComptesRimes.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "modules/common/lexical/RimesLexique.h"
#include "modules/common/phonetique/FichierPhonetique.h"

namespace resumesrimes {
namespace {

constexpr uint32_t kAucun = 0xFFFFFFFFu;

// One form of an entry whose key has a given rhyme, with its written form
// (a number in the table of spellings; kAucun when the lexicon has none).
struct Occurrence {
    uint32_t rime = 0;
    uint32_t noMot = 0;
    uint32_t ecrit = kAucun;
    uint8_t indiceForme = 0;
    uint8_t region = 0;
};

} // namespace

std::map<uint32_t, std::size_t> CompteRimes(phonetique::FichierPhonetique const &fichier,
                                            modules::LanguePhonetique::ClassesRimes const &classes,
                                            SourcesComptes const &sources)
{
    // Every key of the file, by its last character: the file's walks start
    // from an ending, and the keys may hold any sound the data writes.
    std::u16string tous;
    tous.reserve(0xFFFF);
    for (char32_t c = 1; c <= 0xFFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            tous.push_back(static_cast<char16_t>(c));
    std::unordered_map<std::u16string, uint32_t> nosRimes;
    std::vector<Occurrence> occurrences;
    occurrences.reserve(fichier.NbEntrees());
    fichier.ClesFinissantParChacun(
        u"", tous, 0, [&](std::u16string const &cle, std::vector<phonetique::EntreePhonetique> const &entrees) {
            std::vector<std::u16string> const sons = modules::SonsDeCle(cle, classes);
            std::size_t const noyau = modules::DernierNoyau(sons, classes);
            if (noyau >= sons.size())
                return true;
            std::u16string rime;
            for (std::size_t i = noyau; i < sons.size(); ++i)
                rime += sons[i];
            uint32_t const no = nosRimes.try_emplace(std::move(rime), static_cast<uint32_t>(nosRimes.size()))
                                    .first->second;
            for (phonetique::EntreePhonetique const &e : entrees)
                occurrences.push_back({no, e.noMot, kAucun, e.indiceForme, e.region});
            return true;
        });
    uint8_t const region = sources.regionParDefaut;
    auto const entendue = [&](uint8_t r) { return r == 0 || r == region; };

    // Entry by entry, each form's spelling read once, and the headword: the
    // lemma's pronunciation, the default region's first, then that of every
    // region, then any.
    std::sort(occurrences.begin(), occurrences.end(), [](Occurrence const &a, Occurrence const &b) {
        return std::tie(a.noMot, a.indiceForme, a.region, a.rime) < std::tie(b.noMot, b.indiceForme, b.region, b.rime);
    });
    std::unordered_map<std::u16string, uint32_t> nosEcrits;
    auto const numero = [&](std::u16string &&texte) {
        return nosEcrits.try_emplace(std::move(texte), static_cast<uint32_t>(nosEcrits.size())).first->second;
    };
    struct Vedette {
        uint32_t noMot = 0;
        uint32_t rime = 0;
        uint32_t lemme = kAucun;
    };
    std::vector<Vedette> vedettes;
    for (std::size_t i = 0; i < occurrences.size();) {
        uint32_t const noMot = occurrences[i].noMot;
        std::optional<std::u16string> lemme = sources.lemme(noMot);
        uint32_t const noLemme = lemme ? numero(std::move(*lemme)) : kAucun;
        int rang = -1;
        Vedette vedette{noMot, 0, noLemme};
        for (; i < occurrences.size() && occurrences[i].noMot == noMot; ++i) {
            Occurrence &o = occurrences[i];
            if (i > 0 && occurrences[i - 1].noMot == noMot && occurrences[i - 1].indiceForme == o.indiceForme) {
                o.ecrit = occurrences[i - 1].ecrit;
            } else if (std::optional<std::u16string> ecrit = sources.ecrit(noMot, o.indiceForme)) {
                o.ecrit = numero(std::move(*ecrit));
            }
            int const r = o.region == region ? 2 : (o.region == 0 ? 1 : 0);
            if (o.ecrit != kAucun && o.ecrit == noLemme && r > rang) {
                rang = r;
                vedette.rime = o.rime;
            }
        }
        if (rang >= 0)
            vedettes.push_back(vedette);
    }

    // For each rhyme: the spelling each entry shows (that of its first form
    // with the rhyme), and how many entries show each spelling.
    std::sort(occurrences.begin(), occurrences.end(), [](Occurrence const &a, Occurrence const &b) {
        return std::tie(a.rime, a.noMot, a.indiceForme, a.region) < std::tie(b.rime, b.noMot, b.indiceForme, b.region);
    });
    std::vector<std::unordered_map<uint32_t, uint32_t>> parRime(nosRimes.size());
    std::vector<std::unordered_map<uint32_t, uint32_t>> montres(nosRimes.size());
    std::unordered_map<uint32_t, bool> passe;
    for (std::size_t i = 0; i < occurrences.size();) {
        Occurrence const &o = occurrences[i];
        std::size_t j = i;
        uint32_t ecrit = kAucun;
        for (; j < occurrences.size() && occurrences[j].rime == o.rime && occurrences[j].noMot == o.noMot; ++j)
            if (ecrit == kAucun && entendue(occurrences[j].region))
                ecrit = occurrences[j].ecrit;
        i = j;
        if (ecrit == kAucun)
            continue;
        auto [it, nouveau] = passe.try_emplace(o.noMot);
        if (nouveau)
            it->second = modules::FrequenceRimeDeClasse(sources.classe(o.noMot)) >= sources.frequenceMinimale;
        if (!it->second)
            continue;
        ++parRime[o.rime][ecrit];
        montres[o.rime].emplace(o.noMot, ecrit);
    }

    std::map<uint32_t, std::size_t> comptes;
    for (Vedette const &v : vedettes) {
        auto const &parEcrit = parRime[v.rime];
        std::size_t n = parEcrit.size();
        // The headword's spelling is never a rhyme of its own, whoever shows it.
        if (parEcrit.count(v.lemme) != 0)
            --n;
        // Nor a spelling that only its own entry shows.
        auto const propre = montres[v.rime].find(v.noMot);
        if (propre != montres[v.rime].end() && propre->second != v.lemme && parEcrit.at(propre->second) == 1)
            --n;
        if (n > 0)
            comptes.emplace(v.noMot, n);
    }
    return comptes;
}

} // namespace resumesrimes
