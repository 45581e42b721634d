#include "tools/resumes/ComptesRimes.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "modules/common/lexical/RimesLexique.h"
#include "modules/common/phonetique/FichierPhonetique.h"

namespace resumesrimes {
namespace {

// One form of an entry whose key has a given rhyme.
struct Occurrence {
    uint32_t rime = 0;
    uint32_t noMot = 0;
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
                occurrences.push_back({no, e.noMot, e.indiceForme, e.region});
            return true;
        });
    std::sort(occurrences.begin(), occurrences.end(), [](Occurrence const &a, Occurrence const &b) {
        return std::tie(a.rime, a.noMot, a.indiceForme, a.region) < std::tie(b.rime, b.noMot, b.indiceForme, b.region);
    });

    uint8_t const region = sources.regionParDefaut;
    auto const entendue = [&](uint8_t r) { return r == 0 || r == region; };

    // The headword of each entry: its lemma's pronunciation, the default
    // region's first, then that of every region, then any.
    struct Vedette {
        uint32_t rime = 0;
        int rang = -1;
        std::u16string lemme;
    };
    std::unordered_map<uint32_t, Vedette> vedettes;
    std::unordered_map<uint32_t, std::optional<std::u16string>> lemmes;
    for (Occurrence const &o : occurrences) {
        auto [it, nouveau] = lemmes.try_emplace(o.noMot);
        if (nouveau)
            it->second = sources.lemme(o.noMot);
        if (!it->second)
            continue;
        std::optional<std::u16string> const ecrit = sources.ecrit(o.noMot, o.indiceForme);
        if (!ecrit || *ecrit != *it->second)
            continue;
        int const rang = o.region == region ? 2 : (o.region == 0 ? 1 : 0);
        Vedette &v = vedettes[o.noMot];
        if (rang > v.rang) {
            v.rang = rang;
            v.rime = o.rime;
            v.lemme = *it->second;
        }
    }

    // For each rhyme: the spelling each entry shows (that of its first form
    // with the rhyme), and how many entries show each spelling.
    std::vector<std::unordered_map<std::u16string, uint32_t>> parRime(nosRimes.size());
    std::vector<std::unordered_map<uint32_t, std::u16string>> montres(nosRimes.size());
    std::unordered_map<uint32_t, bool> passe;
    for (std::size_t i = 0; i < occurrences.size();) {
        Occurrence const &o = occurrences[i];
        std::size_t j = i;
        std::optional<std::u16string> ecrit;
        for (; j < occurrences.size() && occurrences[j].rime == o.rime && occurrences[j].noMot == o.noMot; ++j)
            if (!ecrit && entendue(occurrences[j].region))
                ecrit = sources.ecrit(o.noMot, occurrences[j].indiceForme);
        i = j;
        if (!ecrit)
            continue;
        auto [it, nouveau] = passe.try_emplace(o.noMot);
        if (nouveau)
            it->second = modules::FrequenceRimeDeClasse(sources.classe(o.noMot)) >= sources.frequenceMinimale;
        if (!it->second)
            continue;
        ++parRime[o.rime][*ecrit];
        montres[o.rime].emplace(o.noMot, std::move(*ecrit));
    }

    std::map<uint32_t, std::size_t> comptes;
    for (auto const &[no, v] : vedettes) {
        auto const &ecrits = parRime[v.rime];
        std::size_t n = ecrits.size();
        // The headword's spelling is never a rhyme of its own, whoever shows it.
        if (ecrits.count(v.lemme) != 0)
            --n;
        // Nor a spelling that only its own entry shows.
        auto const propre = montres[v.rime].find(no);
        if (propre != montres[v.rime].end() && propre->second != v.lemme && ecrits.at(propre->second) == 1)
            --n;
        if (n > 0)
            comptes.emplace(no, n);
    }
    return comptes;
}

} // namespace resumesrimes
