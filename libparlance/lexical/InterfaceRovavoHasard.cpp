// Random words and proverbs: the parts of the discovery features that do not
// depend on the language (the weighted choice of a category, the packing of
// categories, the proverb suggestions); the draw inside a category is the
// language module's.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/forms/DonneesThemesProverbes.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/InterfaceRovavoML.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/lexical/TirageCategorie.h"

using Options = InterfaceRovavo::OptionsMotTouteCategorie;

namespace tirage {

namespace {

// Proverbs and locutions are kept out of the general draw whatever weight their entries carry.
// Entry 0 becomes -1 here.
bool EstTirable(int indice)
{
    // Entry 0 is the frequent words, entry i + 1 category i.
    int const categorie = indice - 1;
    return categorie != kPigeProverbes && categorie != kPigeLocutions;
}

// A negative, infinite or NaN weight counts as 0. One such value would otherwise spoil the total
// and every comparison in ChoisisCategorie.
double Poids(Options const &repartition, int indice)
{
    double const p = repartition.repartition[static_cast<std::size_t>(indice)].poids;
    return std::isfinite(p) && p > 0 ? p : 0.0;
}

// Inverse of the entry numbering: entry 0 gives the frequent words and entry 5 gives category 4.
eTypeCategoriePigeAleatoire CategoriePourIndice(int indice)
{
    return indice == 0 ? kPigeMotFrequent : static_cast<eTypeCategoriePigeAleatoire>(indice - 1);
}

} // namespace

// Maps a random integer to a point below 1. The remainder is at most 2147483646, and that times 2
// to the power -31 is just under 1; 2147483647 itself wraps to 0. A negative number gives a
// negative point, which ChoisisCategorie clamps to 0.
double PointDuTirage(int32_t nombre)
{
    return static_cast<double>(nombre % 2147483647) * 0x1p-31;
}

// Weighted draw in two passes: the first adds up the usable weights and notes the last usable
// entry, the second walks the entries until the point falls inside one. Weights need not add up to
// 1. Take weights 1 and 3 on two drawable entries, total 4: u = 0.2 gives 0.8, which is below 1,
// so the first is chosen; u = 0.5 gives 2, leaves 1 after the first, and the second is chosen.
std::optional<eTypeCategoriePigeAleatoire> ChoisisCategorie(double u, Options const &repartition)
{
    double total = 0;
    int dernier = -1;
    for (int i = 0; i < Options::kNbCategories; ++i)
        if (EstTirable(i) && Poids(repartition, i) > 0) {
            total += Poids(repartition, i);
            dernier = i;
        }
    // No drawable entry has a positive weight, so there is nothing to choose from.
    if (dernier < 0)
        return std::nullopt;
    // The clamp keeps the point within the total even when u lies outside 0 to 1.
    double reste = std::clamp(u, 0.0, 1.0) * total;
    for (int i = 0; i < dernier; ++i) {
        if (!EstTirable(i))
            continue;
        double const p = Poids(repartition, i);
        // The comparison is strict so that an entry of weight 0 cannot be chosen, even when the
        // remaining distance is exactly 0. It also keeps that distance from going below 0, since a
        // weight is subtracted only when it is no larger.
        if (p > reste)
            return CategoriePourIndice(i);
        reste -= p;
    }
    // What rounding leaves over belongs to the last drawable category.
    return CategoriePourIndice(dernier);
}

} // namespace tirage

// Starts by giving every entry weight 0 and the same draw options, then raises the chosen ones. An
// entry not named below therefore stays out of the draw.
Options Options::OptionsMotDuJour()
{
    Options o;
    for (OptionRepartition &r : o.repartition) {
        r.poids = 0;
        r.options = OptionsMotUneCategorie(-1, -1, true, false);
    }
    o.repartition[0].poids = 0.3f;
    // Categories 0 to 7 share 8 x 0.025 = 0.2. With 0.3 for the frequent words, 0.3 for category 8
    // and 0.2 for category 11, the weights add up to 1. The + 1 in each index skips the entry of
    // the frequent words.
    for (int c = 0; c <= 7; ++c)
        o.repartition[static_cast<std::size_t>(c + 1)].poids = 0.025f;
    o.repartition[8 + 1].poids = 0.3f;
    o.repartition[11 + 1].poids = 0.2f;
    return o;
}

// Picks a category by weight, then draws a word inside it with that category's own options. When
// no category can be drawn, neither motPige nor categorie is written, so a caller should set them
// beforehand.
void InterfaceRovavoImpl::DonneMotTouteCategorieAuHasard(InterfaceRovavo_MotResultat **motPige,
                                                         eTypeCategoriePigeAleatoire *categorie,
                                                         OptionsMotTouteCategorie const &repartition,
                                                         unsigned masqueLangues)
{
    double const u = tirage::PointDuTirage(GenerateurNombresAleatoires::DonneInstance()->DonneNombreAleatoire());
    std::optional<eTypeCategoriePigeAleatoire> const choisie = tirage::ChoisisCategorie(u, repartition);
    if (!choisie)
        return;
    // The frequent words have their own draw method and read entry 0; a real category c reads
    // entry c + 1.
    if (*choisie == kPigeMotFrequent)
        DonneMotFrequentAuHasard(motPige, repartition.repartition[0].options, masqueLangues);
    else
        DonneMotPourCategorieAuHasard(*choisie, motPige,
                                      repartition.repartition[static_cast<std::size_t>(*choisie) + 1].options,
                                      masqueLangues);
    // The category is reported once it is chosen, even if the draw inside it produced no word.
    if (categorie)
        *categorie = *choisie;
}

// The one- and two-category draws go through the list version, so a class that supplies the list
// draw serves all three.
void InterfaceRovavoImpl::DonneMotPourCategorieAuHasard(eTypeCategoriePigeAleatoire categorie,
                                                        InterfaceRovavo_MotResultat **motPige,
                                                        OptionsMotUneCategorie const &options, unsigned masqueLangues)
{
    DonneMotPourListeCategorieAuHasard({categorie}, motPige, options, masqueLangues);
}

void InterfaceRovavoImpl::DonneMotPour2CategorieAuHasard(eTypeCategoriePigeAleatoire categorie1,
                                                         eTypeCategoriePigeAleatoire categorie2,
                                                         InterfaceRovavo_MotResultat **motPige,
                                                         OptionsMotUneCategorie const &options,
                                                         unsigned masqueLangues)
{
    DonneMotPourListeCategorieAuHasard({categorie1, categorie2}, motPige, options, masqueLangues);
}

// Draws nothing and leaves the caller's pointer as it was. The pointer must therefore be null
// beforehand for the caller to recognise that no word came.
void InterfaceRovavoImpl::DonneMotFrequentAuHasard(InterfaceRovavo_MotResultat **, OptionsMotUneCategorie const &,
                                                   unsigned)
{
}

// Has the same effect as the empty draw of frequent words: the output pointer is not written.
void InterfaceRovavoImpl::DonneMotPourListeCategorieAuHasard(std::list<eTypeCategoriePigeAleatoire> const &,
                                                             InterfaceRovavo_MotResultat **,
                                                             OptionsMotUneCategorie const &, unsigned)
{
}

// Replaces the list with the sub-words that begin with the typed text, in the order the data gives
// them. Without proverb data the list ends up empty.
void InterfaceRovavoImpl::DonnePropositionsSousMotsProverbesImpl(UniChaine const &texteSaisi,
                                                                 DonneesThemesProverbes *donneesProverbes,
                                                                 std::list<UniChaine> &listeSousMots)
{
    listeSousMots.clear();
    if (!donneesProverbes)
        return;
    for (DonneesThemesProverbes::SousMotProverbe const &mot :
         donneesProverbes->DonneSousMotsProverbesCommencant(nbk::ChaineN(texteSaisi.Texte())))
        listeSousMots.emplace_back(mot.Chaine());
}

// Replaces the list with the themes that begin with the typed text, sorted by the locale's
// collation rather than by character code.
void InterfaceRovavoImpl::DonnePropositionsThemesProverbesImpl(UniChaine const &texteSaisi,
                                                               DonneesThemesProverbes *donneesProverbes,
                                                               std::list<InterfaceRovavo::ThemeProverbe> &listeThemes,
                                                               nbk::TriChaineNLocale const &triLocale)
{
    listeThemes.clear();
    if (!donneesProverbes)
        return;
    nbk::ListeC<DonneesThemesProverbes::Theme> const trouves =
        donneesProverbes->DonneThemesCommencant(nbk::ChaineN(texteSaisi.Texte()));
    // The sort moves pointers instead of themes. They point into trouves, which has to stay alive
    // and unchanged until the results are built.
    std::vector<DonneesThemesProverbes::Theme const *> themes;
    for (DonneesThemesProverbes::Theme const &theme : trouves)
        themes.push_back(&theme);
    // A stable sort keeps themes that collate as equal in the order of the data, so repeated calls
    // give the same list.
    std::stable_sort(themes.begin(), themes.end(),
                     [&](auto const *a, auto const *b) { return triLocale(a->Chaine(), b->Chaine()); });
    for (DonneesThemesProverbes::Theme const *theme : themes)
        listeThemes.emplace_back(UniChaine(theme->Chaine()), theme->ID());
}

void InterfaceRovavoImpl::DonnePropositionsThemesProverbes(UniChaine const &texte, eLangue,
                                                           std::list<InterfaceRovavo::ThemeProverbe> &themes)
{
    // The engine itself keeps no proverb themes; a module that has them
    // answers from its data through DonnePropositionsThemesProverbesImpl.
    themes.clear();
}

// ---- The multilingual interface: the module picks on one language after another ----

namespace {

// Gives null for an interface that is not an InterfaceRovavoImpl, and for the multilingual
// interface itself. Without the second test a pick handed back to ml would call itself without
// end.
InterfaceRovavoImpl *ImplDeLangue(InterfaceRovavo &interface, InterfaceRovavoML const *ml)
{
    auto *impl = dynamic_cast<InterfaceRovavoImpl *>(&interface);
    return impl != ml ? impl : nullptr;
}

// Runs a pick on the languages of the set in random order until one draws a
// word, which goes to the caller (or is deleted when the caller wants none).
void PigeSurLesLangues(InterfaceRovavoML &ml, unsigned masqueLangues, InterfaceRovavo_MotResultat **motPige,
                       std::function<void(InterfaceRovavoImpl &, InterfaceRovavo_MotResultat **)> const &pige)
{
    // Starts as null because a language that draws nothing may leave it untouched, as the engine's
    // empty draws do.
    InterfaceRovavo_MotResultat *tire = nullptr;
    ml.ChoisisSelonLanguesAuHasard(
        masqueLangues,
        [&](InterfaceRovavo &interface) {
            if (InterfaceRovavoImpl *impl = ImplDeLangue(interface, &ml))
                pige(*impl, &tire);
        },
        tire);
    // Unlike the engine's empty draws, this writes the caller's pointer even when no language drew
    // a word; it is then null.
    if (motPige)
        *motPige = tire;
    else
        delete tire;
}

} // namespace

// Each language receives the whole mask, not just its own bit, along with the same options.
void InterfaceRovavoML::DonneMotFrequentAuHasard(InterfaceRovavo_MotResultat **motPige,
                                                 OptionsMotUneCategorie const &options, unsigned masqueLangues)
{
    PigeSurLesLangues(*this, masqueLangues, motPige, [&](InterfaceRovavoImpl &impl, InterfaceRovavo_MotResultat **mot) {
        impl.DonneMotFrequentAuHasard(mot, options, masqueLangues);
    });
}

void InterfaceRovavoML::DonneMotPourListeCategorieAuHasard(std::list<eTypeCategoriePigeAleatoire> const &categories,
                                                           InterfaceRovavo_MotResultat **motPige,
                                                           OptionsMotUneCategorie const &options,
                                                           unsigned masqueLangues)
{
    PigeSurLesLangues(*this, masqueLangues, motPige, [&](InterfaceRovavoImpl &impl, InterfaceRovavo_MotResultat **mot) {
        impl.DonneMotPourListeCategorieAuHasard(categories, mot, options, masqueLangues);
    });
}

void InterfaceRovavoML::DonneLocutionAuHasard(InterfaceRovavo_MotResultat **motPige, UniChaine &texteLocution,
                                              OptionsMotUneCategorie const &options, unsigned masqueLangues)
{
    // Emptied before the pick so that a text from an earlier call is not left behind when no
    // language is tried.
    texteLocution.Vide();
    PigeSurLesLangues(*this, masqueLangues, motPige, [&](InterfaceRovavoImpl &impl, InterfaceRovavo_MotResultat **mot) {
        impl.DonneLocutionAuHasard(mot, texteLocution, options, masqueLangues);
    });
}

void InterfaceRovavoML::DonnePropositionsThemesProverbes(UniChaine const &texte, eLangue langue,
                                                         std::list<InterfaceRovavo::ThemeProverbe> &themes)
{
    // The list is cleared before the language test, so a language other than French or English
    // gives an empty list and not the caller's old one.
    themes.clear();
    if (langue != eLangue::Francais && langue != eLangue::Anglais)
        return;
    InterfaceRovavo *const interface = DonneInterfaceRovavoPourLangue(langue);
    if (InterfaceRovavoImpl *const impl = interface ? ImplDeLangue(*interface, this) : nullptr)
        impl->DonnePropositionsThemesProverbes(texte, langue, themes);
}

// Tries the languages in random order until one reports a draw. The proverb texts are handed to
// the caller only on success and keep their old values otherwise; explication is passed straight
// through to each language tried.
void InterfaceRovavoML::DonneMotAvecUnProverbeAuHasard(InterfaceRovavo_MotResultat **motPige,
                                                       UniChaine &proverbeMarque, UniChaine &texteProverbe,
                                                       UniChaine &explication, OptionsMotUneCategorie const &options,
                                                       unsigned masqueLangues)
{
    // The null also serves the test below, where a non-null *motPige counts as a draw: a leftover
    // pointer would be taken for a word.
    if (motPige)
        *motPige = nullptr;
    // A language that draws nothing leaves the texts alone, so the draw is told
    // by the proverb text it writes into a fresh string.
    EssaieLanguesAuHasard(masqueLangues, [&](InterfaceRovavo &interface) {
        InterfaceRovavoImpl *impl = ImplDeLangue(interface, this);
        if (!impl)
            return false;
        // Both strings are new for each language, so a text seen after the call was written by
        // that language.
        UniChaine marque;
        UniChaine texte;
        bool const tire = [&] {
            impl->DonneMotAvecUnProverbeAuHasard(motPige, marque, texte, explication, options, masqueLangues);
            return !texte.EstVide() || !marque.EstVide() || (motPige && *motPige);
        }();
        if (tire) {
            proverbeMarque = std::move(marque);
            texteProverbe = std::move(texte);
        }
        // One of the three outputs is enough to count as a draw, so a proverb without an
        // accompanying word is accepted.
        return tire;
    });
}
