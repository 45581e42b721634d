/*
 * Turns a table of search options into the forms the searches use: automaton option bits, packed
 * anagram counts and a kind of search. The automaton functions share one path: LisAutomate reads
 * their keys in a single merge walk, BitsCommuns makes the bits they have in common, and each adds
 * its own. The kind of search is found by separate look-ups instead. Option keys must be built
 * before any of this runs, since the sorted key list is made once and kept.
 */
#include "libparlance/constants/OptionsRechercheDico.h"

#include <algorithm>

#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/strings/UniChaine.h"

namespace rdico {

LectureOptions::LectureOptions(std::initializer_list<UniChaine const *> cles)
{
    // The size before insertion is the key's position in the caller's list, kept because the sort
    // below moves the key. The pointers are stored as given, so the keys must outlive this object.
    for (UniChaine const *c : cles)
        triees.emplace_back(c, triees.size());
    std::sort(triees.begin(), triees.end(), [](auto const &a, auto const &b) { return *a.first < *b.first; });
}

// Merge walk over two sequences that must be sorted alike. With keys given as C, A, B and a table
// holding B=7 and C=1, A is passed over, then valeurs[2] becomes 7 and valeurs[0] becomes 1, while
// valeurs[1] stays 0. Keys must be distinct: a match uses up one key and one table entry, so a
// repeated key would fill only one of its places.
void LectureOptions::Lis(TableOptionsRecherche const &options, uint64_t *valeurs) const
{
    // Keys the walk passes over or never reaches are not written again, so their 0 has to be set
    // first.
    std::fill(valeurs, valeurs + triees.size(), uint64_t(0));
    std::size_t j = 0;
    for (auto it = options.begin(); it != options.end() && j < triees.size(); ++it) {
        int c = 0;
        while (j < triees.size() && (c = triees[j].first->Compare(it->first)) < 0)
            ++j;
        if (j < triees.size() && c == 0)
            valeurs[triees[j++].second] = it->second;
    }
}

namespace {

// The keys the automaton options read, in the order LisAutomate gives them.
enum eCleAutomate : std::size_t {
    kLigature,
    kAccent,
    kCasse,
    kVariante,
    kNonAlpha,
    kLimiteTemps,
    kAnalyseDePhrase,
    kParPrefixe,
    kFFG,
    kModePrefixe,
    kEnleverOptionnel,
    kAjouterObligatoire,
    kAjouterOptionnel,
    kConsonnes,
    kVoyelles,
    // Stays last: its value is the number of keys and sizes the array of values.
    kNbClesAutomate
};

struct ValeursAutomate {
    uint64_t v[kNbClesAutomate];
    bool Actif(eCleAutomate c) const { return v[c] != 0; }
};

ValeursAutomate LisAutomate(TableOptionsRecherche const &options)
{
    // This list must follow eCleAutomate entry for entry, because a key's position here is the
    // index its value is read by. Being static, it is sorted once, on the first call.
    static LectureOptions const lecture{&MalgrayLigature,
                                        &MalgrayAccent,
                                        &MalgrayCasse,
                                        &MalgrayVariante,
                                        &AccepteNonAlpha,
                                        &LimiteTemps,
                                        &AnalyseDePhrase,
                                        &RechercheParPrefixe,
                                        &FFG,
                                        &ModePrefixe,
                                        &NbDeCaracteresAEnleverOptionnel,
                                        &NbDeCaracteresAAjouterObligatoire,
                                        &NbDeCaracteresAAjouterOptionnel,
                                        &NbDeConsonnesAAjouterObligatoire,
                                        &NbDeVoyellesAAjouterObligatoire};
    ValeursAutomate r;
    lecture.Lis(options, r.v);
    return r;
}

// Leaves out 512 and 2048, the two bits on which the main and personal dictionary searches differ.
uint32_t BitsCommuns(ValeursAutomate const &v)
{
    uint32_t bits = 0;
    if (v.Actif(kLigature))
        bits |= 1;
    if (v.Actif(kAccent))
        bits |= 2;
    if (v.Actif(kCasse))
        bits |= 4;
    if (v.Actif(kVariante))
        bits |= 8;
    if (v.Actif(kNonAlpha))
        bits |= 128;
    if (v.Actif(kLimiteTemps))
        bits |= 256;
    if (v.Actif(kAnalyseDePhrase))
        bits |= 1024;
    return bits;
}

uint32_t BitsAutomate(ValeursAutomate const &v)
{
    uint32_t bits = BitsCommuns(v);
    if (v.Actif(kParPrefixe))
        bits |= 512;
    if (v.Actif(kFFG))
        bits |= 2048;
    return bits;
}

bool Actif(TableOptionsRecherche const &options, UniChaine const &cle)
{
    return options.ValeurPour(cle) != 0;
}

} // namespace

// The casts need only the header's declaration of eLangue, which gives no enumerators.
eLangue LanguePourIdentDico(nbk::ChaineN const &identDico)
{
    if (identDico == kIdentDicoQuorvelFR)
        return static_cast<eLangue>(1);
    if (identDico == kIdentDicoQuorvelAN)
        return static_cast<eLangue>(2);
    return static_cast<eLangue>(0);
}

uint32_t OptionsAutomate(TableOptionsRecherche const &options)
{
    return BitsAutomate(LisAutomate(options));
}

// With MalgrayAccent and RechercheParPrefixe on and ModePrefixe off, this gives 2 where
// OptionsAutomate gives 514.
uint32_t OptionsAutomateDicoPerso(TableOptionsRecherche const &options)
{
    ValeursAutomate const v = LisAutomate(options);
    uint32_t bits = BitsCommuns(v);
    if (v.Actif(kModePrefixe))
        bits |= 512;
    return bits;
}

nbk::OptionRechercheAutomate OptionsAutomatePlus(TableOptionsRecherche const &options)
{
    using O = nbk::OptionRechercheAutomate;
    ValeursAutomate const v = LisAutomate(options);
    nbk::OptionRechercheAutomate o;
    o.drapeaux = BitsAutomate(v);
    auto compte = [&](eCleAutomate cle, uint32_t decalage) {
        // The mask comes before the shift so that a large count cannot spill into the next field;
        // 70 is stored as 6.
        o.compteurs |= static_cast<uint32_t>(v.v[cle] & 0x3F) << decalage;
    };
    compte(kEnleverOptionnel, O::kDecalageSauter);
    compte(kAjouterObligatoire, O::kDecalageAjouter);
    compte(kAjouterOptionnel, O::kDecalagePeutAjouter);
    compte(kConsonnes, O::kDecalageConsonnes);
    compte(kVoyelles, O::kDecalageVoyelles);
    return o;
}

// If both RechercheALaFrappe and RechercheCorrecteur are on, the result is kRechercheALaFrappe;
// later keys are not read.
eTypeDico TypeDicoSelonOptionsRechercheDico(TableOptionsRecherche const &options, eTypeDico defaut)
{
    if (Actif(options, RechercheAAvancee))
        return eTypeDico::kRechercheAvancee;
    if (Actif(options, RechercheALaFrappe))
        return eTypeDico::kRechercheALaFrappe;
    if (Actif(options, RechercheDictionnaire))
        return eTypeDico::kRechercheDictionnaire;
    if (Actif(options, RechercheCorrecteur))
        return eTypeDico::kRechercheCorrecteur;
    if (Actif(options, RechercheMultimot))
        return eTypeDico::kRechercheMultimot;
    return defaut;
}

} // namespace rdico
