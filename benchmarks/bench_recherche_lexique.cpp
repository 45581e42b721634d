// Near words of misspelled words through the modules' main-dictionary search on
// the staged lexicons, beside libhunspell's suggest with Debian's dictionaries
// (/usr/share/hunspell/fr_FR, en_US) on the same words, in the same run.
//
// Counters: mots_s (our near-word searches per second), hunspell_mots_s, the
// ratio of our time over Hunspell's (rapport_temps, below 1: faster; and its CPU
// twin), and for each the share of words whose expected correction comes first
// (top1) or among the first five (top5).
//
// The staged tree is the build's (QUORVEL_BENCH_STAGE), or QUORVEL_STAGE_DIR
// when set: build the plug-ins (LibparlanceFR, LibparlanceEN) first.

#include <benchmark/benchmark.h>

#include <hunspell/hunspell.hxx>

#include <QString>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "benchmarks/MesureAlternee.h"
#include "benchmarks/RechercheEtHunspellBanc.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

namespace {

// One misspelling and its single accepted correction. Both pointers refer to string literals, so
// copying a Faute copies two addresses and they stay valid for the whole run. The correction is
// compared as one whole string, even with a space in it as in "parce que".
struct Faute {
    char16_t const *tape;
    char16_t const *attendu;
};

// Swapped, missing, doubled and wrong letters, missing accents, keyboard neighbours.
constexpr Faute kFautesFR[] = {
    {u"chein", u"chien"},         {u"maisn", u"maison"},         {u"apeler", u"appeler"},
    {u"bonjourr", u"bonjour"},    {u"fenetre", u"fenêtre"},      {u"ecole", u"école"},
    {u"voiturz", u"voiture"},     {u"tablr", u"table"},          {u"probleme", u"problème"},
    {u"developement", u"développement"}, {u"adrese", u"adresse"}, {u"gouvernment", u"gouvernement"},
    {u"aujourdhui", u"aujourd'hui"}, {u"quelqeu", u"quelque"},   {u"parceque", u"parce que"},
    {u"enfnat", u"enfant"},       {u"mainteant", u"maintenant"}, {u"travial", u"travail"},
    {u"souvant", u"souvent"},     {u"beacoup", u"beaucoup"},     {u"langaue", u"langue"},
    {u"personels", u"personnels"}, {u"conaissance", u"connaissance"}, {u"fichieer", u"fichier"},
    {u"repertoire", u"répertoire"}, {u"systeme", u"système"},    {u"utilisateru", u"utilisateur"},
    {u"paramtre", u"paramètre"},  {u"commnade", u"commande"},    {u"serveru", u"serveur"},
};
constexpr Faute kFautesEN[] = {
    {u"teh", u"the"},             {u"recieve", u"receive"},      {u"adress", u"address"},
    {u"becuase", u"because"},     {u"keybaord", u"keyboard"},    {u"writting", u"writing"},
    {u"housr", u"house"},         {u"wprld", u"world"},          {u"definately", u"definitely"},
    {u"seperate", u"separate"},   {u"occured", u"occurred"},     {u"untill", u"until"},
    {u"wich", u"which"},          {u"thier", u"their"},          {u"goverment", u"government"},
    {u"enviroment", u"environment"}, {u"begining", u"beginning"}, {u"beleive", u"believe"},
    {u"comming", u"coming"},      {u"freind", u"friend"},        {u"tommorow", u"tomorrow"},
    {u"neccessary", u"necessary"}, {u"sucess", u"success"},      {u"acommodate", u"accommodate"},
    {u"diffrent", u"different"},  {u"knwo", u"know"},            {u"pepole", u"people"},
    {u"directroy", u"directory"}, {u"comand", u"command"},       {u"fiel", u"file"},
};

// Hunspell's suggest takes and returns byte strings, so both the typed word and the expected one
// pass through here and are compared byte for byte with its suggestions.
std::string EnUTF8(std::u16string_view t)
{
    return QString::fromStdU16String(std::u16string(t)).toStdString();
}

// What one language's run needs: the two engines side by side and the misspellings given to both,
// so that their scores cover the same words.
struct Langue {
    std::shared_ptr<recherche::RechercheDicoLexique> recherche;
    std::unique_ptr<Hunspell> hunspell;
    std::vector<Faute> fautes;
};

// The first call, for either language, loads both; later calls only pick one. The caller must
// therefore make its first call outside the timed loop.
Langue &Donnees(eLangue langue)
{
    auto const charge = [](eLangue l) {
        auto *d = new Langue;
        RechercheEtHunspell ouverts = OuvreRechercheEtHunspell(l);
        d->recherche = std::move(ouverts.recherche);
        d->hunspell = std::move(ouverts.hunspell);
        if (l == eLangue::Francais)
            d->fautes.assign(std::begin(kFautesFR), std::end(kFautesFR));
        else
            d->fautes.assign(std::begin(kFautesEN), std::end(kFautesEN));
        return d;
    };
    // Held by pointer and not deleted, so no destructor of the engines runs at program exit.
    static Langue *const fr = charge(eLangue::Francais);
    static Langue *const en = charge(eLangue::Anglais);
    return langue == eLangue::Francais ? *fr : *en;
}

// Our near words of every misspelling; the counts of expected corrections first
// and among the first five.
std::pair<int, int> NosProches(Langue const &d)
{
    rdico::InterfaceRechercheDico::TableOptions o;
    o[rdico::AvecRecuperation] = 1;
    int top1 = 0, top5 = 0;
    for (Faute const &f : d.fautes) {
        rdico::ListeInfoFormes r;
        d.recherche->DonneMots(nbk::ChaineN(f.tape), o, r, nullptr);
        std::vector<std::u16string_view> rangs;
        for (std::size_t i = 0; i < r.Taille(); ++i) {
            // Forms with the same text count as one rank, at their first position. With forms a,
            // a, b, the word b gets index 1 instead of 2, so repeats don't push the expected
            // correction out of the first five.
            std::u16string_view const t = r[i]->DonneChaine().Prete();
            if (std::find(rangs.begin(), rangs.end(), t) == rangs.end())
                rangs.push_back(t);
        }
        // Zero-based rank of the expected word; when it is absent, find returns the end and this
        // equals the size of the list.
        auto const ou = std::find(rangs.begin(), rangs.end(), std::u16string_view(f.attendu)) - rangs.begin();
        top1 += ou == 0;
        // The second test excludes absent words in short lists: with three results and no match,
        // the rank is 3, which is below 5 but not below the size.
        top5 += ou < 5 && ou < std::ptrdiff_t(rangs.size());
    }
    return {top1, top5};
}

std::pair<int, int> ProchesHunspell(Langue const &d)
{
    int top1 = 0, top5 = 0;
    for (Faute const &f : d.fautes) {
        std::vector<std::string> const s = d.hunspell->suggest(EnUTF8(f.tape));
        // Ranks come from Hunspell's list as returned, without the merging of repeats done in
        // NosProches.
        auto const ou = std::find(s.begin(), s.end(), EnUTF8(f.attendu)) - s.begin();
        top1 += ou == 0;
        top5 += ou < 5 && ou < std::ptrdiff_t(s.size());
    }
    return {top1, top5};
}

void BM_ProchesBesideHunspell(benchmark::State &etat, eLangue langue)
{
    // Loads the dictionaries before the loop, which keeps that cost out of the measured times.
    Langue const &d = Donnees(langue);
    bancs::MesureAlternee<2> mesure;
    std::pair<int, int> nous{}, eux{};
    double tempsEux = 0, tempsNous = 0;
    for (auto _ : etat) {
        // The order of the two callables fixes their indexes: Hunspell is 0, the reference, and
        // our search is 1, as DernierReel and Ratio below expect. The scores are overwritten at
        // each iteration, not summed, so they stay counts over one pass of the list.
        mesure.Tour([&] { eux = ProchesHunspell(d); }, [&] { nous = NosProches(d); });
        tempsEux += mesure.DernierReel(0);
        tempsNous += mesure.DernierReel(1);
    }
    mesure.Ratio(etat, 1, "rapport_temps");
    // A double, so that the shares below aren't integer divisions: 24 first places out of 30 words
    // give 0.8. Over 10 iterations mots is 300, and 0.6 s spent in our search gives 500 words per
    // second.
    double const n = double(d.fautes.size());
    double const mots = n * double(etat.iterations());
    etat.counters["mots_s"] = tempsNous > 0 ? mots / tempsNous : 0;
    etat.counters["hunspell_mots_s"] = tempsEux > 0 ? mots / tempsEux : 0;
    etat.counters["top1"] = nous.first / n;
    etat.counters["top5"] = nous.second / n;
    etat.counters["hunspell_top1"] = eux.first / n;
    etat.counters["hunspell_top5"] = eux.second / n;
}

BENCHMARK_CAPTURE(BM_ProchesBesideHunspell, francais, eLangue::Francais)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ProchesBesideHunspell, anglais, eLangue::Anglais)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
