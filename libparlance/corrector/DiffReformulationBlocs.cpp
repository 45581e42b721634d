// Rephrasings grouped by block: the chosen rephrasings are aligned with the
// source one by one, their block lists brought to common blocks, and the source
// returned block by block with what each rephrasing puts in its place.

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include <boost/icl/separate_interval_set.hpp>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/lexicon/MapChaines.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/corrector/DiffReformulation.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/ElisionMots.h"

namespace DiffReformulation {

namespace {

// Shortening compares whole texts and labels the gain in words and characters.
constexpr auto kRaccourcissement = static_cast<eTypeReformulation>(2);

constexpr std::string_view kDomaine = "Ling";
constexpr ChaineLocalisablePluriel kMots("mot", "mots",
                                         "Statistique pour le nombre de mots en moins dans une reformulation",
                                         kDomaine);
constexpr ChaineLocalisablePluriel kCaracteres(
    "caractère", "caractères", "Statistique pour le nombre de caractères en moins dans une reformulation", kDomaine);

// Bounds outside the text are pulled in instead of failing: with 10 units, {-2, 3} gives [0, 3)
// and {8, 15} gives [8, 10). An end before the start gives an empty text.
nbk::ChaineN SousTexte(nbk::ChaineN const &texte, Intervalle i)
{
    std::u16string_view const vue = texte.Prete();
    auto const debut = std::min(static_cast<std::size_t>(std::max(i.debut, 0)), vue.size());
    // The start is limited to the size first, because std::clamp needs its lower bound to be no
    // greater than its upper one.
    auto const fin = std::clamp(static_cast<std::size_t>(std::max(i.fin, 0)), debut, vue.size());
    return nbk::ChaineN(vue.substr(debut, fin - debut));
}

// The source block and its rewritten form are both counted here, so that their differences compare
// like with like.
NbMotsEtCars Compte(nbk::ChaineN const &texte)
{
    return {chaineling::CompteNbMots(texte), texte.Longueur()};
}

// "+3" or "−3" (a minus sign, also for no change), a no-break space and the noun.
nbk::ChaineN Ecart(ContextePerso const &perso, uint64_t avant, uint64_t apres, ChaineLocalisablePluriel const &nom)
{
    // The counts are unsigned, so the smaller is taken from the larger: 12 then 9 gives 3, where 9
    // - 12 would wrap. The direction is carried by the sign alone.
    uint64_t const ecart = avant < apres ? apres - avant : avant - apres;
    nbk::ChaineN texte(avant < apres ? u"+" : u"\u2212");
    texte += nbk::ChaineN::DepuisNombre(ecart, 10, 0, false, false);
    texte += u'\u00A0';
    nbk::ChaineN const mot = Localiser(perso, nom, ecart);
    texte += mot;
    return texte;
}

// The entry of one rephrasing for one block, or nothing when its differences do
// not fit the block.
std::optional<ReformulationEtDiff> Entree(ContextePerso const &perso, nbk::ChaineN const &orig, Bloc const &bloc,
                                          nbk::ChaineN texte, Intervalle intervalle,
                                          std::optional<NbMotsEtCars> const &compteSource)
{
    ReformulationEtDiff entree;
    for (Difference const &d : bloc.differences) {
        // Absolute positions become offsets in the block: in a source block [20, 50), a stretch
        // [25, 30) becomes [5, 10).
        DifferenceRelative const r{
            {d.orig.debut - bloc.orig.debut, d.orig.fin - bloc.orig.debut},
            {d.reformulation.debut - bloc.reformulation.debut, d.reformulation.fin - bloc.reformulation.debut}};
        // One stretch outside the block rejects the whole entry. The rephrasing side is checked
        // against the actual length of texte, which SousTexte may have cut shorter than the
        // block's interval.
        if (r.orig.debut < 0 || r.reformulation.debut < 0 || r.orig.fin > intervalle.Longueur() ||
            r.reformulation.fin > static_cast<int32_t>(texte.Longueur()))
            return std::nullopt;
        entree.differences.push_back(r);
    }
    if (compteSource) {
        // The source block with each differing stretch replaced: what the user
        // gets by taking every change of this rephrasing.
        nbk::ChaineN reecrit = SousTexte(orig, intervalle);
        // Each offset refers to the source block before any replacement, so the loop does not
        // shift later stretches by the length gained or lost in earlier ones.
        nbk::ChaineMappee<nbk::ChaineN> mappee(reecrit);
        for (DifferenceRelative const &r : entree.differences)
            mappee.RemplaceSelonPosOrig(r.orig.debut, r.orig.Longueur(), SousTexte(texte, r.reformulation));
        entree.nbMotsEtCars = Compte(reecrit);
        // Both counts are cast to signed before the subtraction, since a shortening gives a
        // negative result: 80 characters against 92 give -12.
        entree.ecartCars =
            static_cast<int64_t>(entree.nbMotsEtCars.nbCars) - static_cast<int64_t>(compteSource->nbCars);
        entree.statistiques = DonneStatistiquesReformulation(perso, *compteSource, entree.nbMotsEtCars);
    }
    // Moved last, because the checks and the replacements above still read texte.
    entree.reformulation = std::move(texte);
    return entree;
}

} // namespace

// Collects the source intervals of all lists, joins those that overlap, then merges in each list
// the blocks that make up a joined interval. With [0, 10), [10, 20) in one list and [0, 20) in
// another, the first list ends up with the single block [0, 20).
void HarmoniseBlocs(std::vector<std::vector<Bloc>> &listes)
{
    // This kind of set joins [0, 10) and [5, 20) into [0, 20), but keeps [0, 10) and [10, 20) as
    // two intervals.
    boost::icl::separate_interval_set<int32_t> intervalles;
    for (std::vector<Bloc> const &liste : listes)
        for (Bloc const &bloc : liste)
            if (bloc.orig.debut < bloc.orig.fin)
                intervalles.add(boost::icl::interval<int32_t>::right_open(bloc.orig.debut, bloc.orig.fin));

    for (auto const &intervalle : intervalles) {
        int32_t const lo = boost::icl::lower(intervalle);
        int32_t const hi = boost::icl::upper(intervalle);
        for (std::vector<Bloc> &liste : listes) {
            auto const premier =
                std::find_if(liste.begin(), liste.end(), [lo](Bloc const &b) { return b.orig.debut == lo; });
            // A list without a block starting at lo is left as it is, and a block that already
            // reaches hi has nothing to take in.
            if (premier == liste.end() || premier->orig.fin >= hi)
                continue;
            auto suivant = premier + 1;
            // Relies on the list being in text order: the walk stops at the first block ending
            // past hi. Differences hold absolute positions, so they are appended unchanged.
            for (; suivant != liste.end() && suivant->orig.fin <= hi; ++suivant) {
                premier->differences.insert(premier->differences.end(), suivant->differences.begin(),
                                            suivant->differences.end());
                premier->orig.fin = suivant->orig.fin;
                premier->reformulation.fin = suivant->reformulation.fin;
            }
            // Erased after the walk, so that premier and suivant stay valid during it; the range
            // is empty when nothing was taken in.
            liste.erase(premier + 1, suivant);
        }
    }
}

nbk::ChaineN DonneStatistiquesReformulation(ContextePerso const &perso, NbMotsEtCars const &source,
                                            NbMotsEtCars const &nouveau)
{
    nbk::ChaineN texte(u" [");
    // The source count goes first, which decides the sign: 20 words then 17 give "−3".
    texte += Ecart(perso, source.nbMots, nouveau.nbMots, kMots);
    texte += u',';
    texte += u'\u00A0';
    texte += Ecart(perso, source.nbCars, nouveau.nbCars, kCaracteres);
    texte += u']';
    return texte;
}

std::vector<ReformulationsParBloc> RegroupeParBloc(ContextePerso const &perso, nbk::ChaineN const &orig,
                                                   eTypeReformulation type, std::vector<nbk::ChaineN> const &choisis)
{
    std::vector<ReformulationsParBloc> resultat;
    // Without this return, listes[reference] below would index an empty vector.
    if (choisis.empty())
        return resultat;
    bool const raccourcissement = type == kRaccourcissement;

    std::vector<std::vector<Bloc>> listes;
    listes.reserve(choisis.size());
    for (nbk::ChaineN const &texte : choisis)
        listes.push_back(CalculeDiff(perso, orig, texte, raccourcissement));
    // Must come before the reference blocks are read: it changes the lists in place, and entries
    // are later matched on equal intervals.
    HarmoniseBlocs(listes);

    // The second pick gives the blocks when there are several.
    std::size_t const reference = choisis.size() >= 2 ? 1 : 0;
    std::vector<std::set<std::u16string>> textesVus;
    std::vector<std::optional<NbMotsEtCars>> comptesSource;
    // resultat, textesVus and comptesSource grow together here, and index j means the same block
    // in all three.
    for (Bloc const &bloc : listes[reference]) {
        ReformulationsParBloc parBloc;
        parBloc.intervalle = bloc.orig;
        parBloc.reformulations.reserve(choisis.size());
        resultat.push_back(std::move(parBloc));
        // Seeded with the reference's own text, so a rephrasing that repeats it gets an empty
        // entry even when it comes earlier in choisis.
        textesVus.push_back({std::u16string(SousTexte(choisis[reference], bloc.reformulation).Prete())});
        comptesSource.push_back(raccourcissement ? std::optional(Compte(SousTexte(orig, bloc.orig))) : std::nullopt);
    }

    for (std::size_t i = 0; i < choisis.size(); ++i) {
        std::vector<Bloc> const &blocs = listes[i];
        for (std::size_t j = 0; j < resultat.size(); ++j) {
            Intervalle const intervalle = resultat[j].intervalle;
            // Added before any continue, so that entry i keeps matching choisis[i] even when it
            // stays empty.
            std::optional<ReformulationEtDiff> &entree = resultat[j].reformulations.emplace_back();
            auto const bloc = std::find_if(blocs.begin(), blocs.end(),
                                           [intervalle](Bloc const &b) { return b.orig == intervalle; });
            if (bloc == blocs.end())
                continue;
            nbk::ChaineN texte = SousTexte(choisis[i], bloc->reformulation);
            // A text already offered for this block is not offered again.
            if (i != reference && !textesVus[j].insert(std::u16string(texte.Prete())).second)
                continue;
            entree = Entree(perso, orig, *bloc, std::move(texte), intervalle, comptesSource[j]);
        }
    }
    return resultat;
}

} // namespace DiffReformulation
