// The multi-word search on the staged English data.
//
// (a) The index of definitions and locutions: 500 two-word queries (two
// content words of one gloss, drawn with a fixed seed), each answered by
// cross-matching the index's lists of both words (the places of one article
// that hold both words at different ranks), beside a plain scan of every gloss
// and every synonym group of the staged sources for the ones holding both
// words (bancs::MesureAlternee, the scan first). Ratio "index_sur_parcours"
// (target 0.05 or less); counters: the queries, the places found each way.
//
// (b) The whole page of the same queries through the engine's lexical
// interface: the search, the conversion into the page's results, the article
// texts and the page's XML (DonneXML), reported in queries per second
// ("requetes_par_s") with the engine's cache of pages off (every query searched
// anew) and on (each query asked again right after, answered from the cache,
// which keeps the last few pages), with the number of results the pages held
// ("resultats") and the slowest page ("ms_page_max"). A page of common words
// holds up to the search's 1500 results and takes a good part of a second, so
// (b) runs on the first 100 of the 500 queries, once each way
// (QUORVEL_BANC_MULTIMOTS_PAGES=<n> for another number, 500 for all); the
// counter "requetes" and the label say how many. The engine loads the staged
// modules (QUORVEL_APP_DIR, else the build's staged application folder).
//
// The data are the build's staged files (QUORVEL_STAGE_DIR, else the build's
// stage folder) and the sources they are written from (QUORVEL_DICOS_DIR,
// else the build's dicos folder).

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/articles/XMLConvertisseurMultiMots.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/indexdefloc/IndexDefLoc.h"
#include "modules/common/indexdefloc/SourcesIndexDefLoc.h"
#include "modules/common/lexique/Lexique.h"

namespace {

constexpr std::size_t kNbRequetesMultiMots = 500;

std::filesystem::path DossierMultiMots(char const *variable, char const *defaut)
{
    if (char const *s = std::getenv(variable))
        return s;
    return defaut;
}

UniChemin CheminMultiMots(std::filesystem::path const &p)
{
    return UniChemin(UniChaine(p.string().c_str(), UniChaine::kCodageUTF8));
}

// A text of the sources as the scan reads it: lower-cased, its words between
// blanks, with the article and the place it belongs to.
struct TexteSource {
    uint32_t entree;
    uint8_t genre;
    uint16_t indice;
    std::u16string texte;
};

std::u16string Minuscules(std::string const &utf8)
{
    std::u16string t(UniChaine(utf8.c_str(), UniChaine::kCodageUTF8).Texte());
    std::u16string sortie = u" ";
    for (std::u16string const &mot : defloc::ConstructionIndex::Mots(t))
        sortie += mot + u" ";
    return sortie;
}

std::vector<std::string> Champs(std::string const &ligne)
{
    std::vector<std::string> champs;
    std::stringstream flux(ligne);
    std::string champ;
    while (std::getline(flux, champ, '\t'))
        champs.push_back(champ);
    if (!ligne.empty() && ligne.back() == '\t')
        champs.emplace_back();
    return champs;
}

struct DonneesMultiMots {
    std::unique_ptr<lexique::Lexique> lexique;
    std::unique_ptr<defloc::IndexDefLoc> index;
    std::vector<TexteSource> textes;
    std::vector<std::pair<std::u16string, std::u16string>> requetes;
    bool pret = false;
};

DonneesMultiMots &ChargeMultiMots()
{
    static DonneesMultiMots d;
    if (d.pret)
        return d;
    std::filesystem::path const stage = DossierMultiMots("QUORVEL_STAGE_DIR", QUORVEL_BENCH_STAGE);
    std::filesystem::path const dicos = DossierMultiMots("QUORVEL_DICOS_DIR", QUORVEL_BENCH_DICOS);
    d.lexique = std::make_unique<lexique::Lexique>(CheminMultiMots(stage / "LingEN" / "lexique.en.qlx"));
    d.index = defloc::IndexDefLoc::Ouvre(CheminMultiMots(stage / "LingEN" / "Merlace.07.EN.psi"),
                                         d.lexique->NbEntrees());
    // The glosses, by entry and sense.
    {
        std::ifstream flux(dicos / "definitions_en.txt");
        std::vector<std::pair<uint32_t, std::vector<std::string>>> entrees;
        std::unordered_map<std::string, std::u16string> gloses;
        std::string ligne;
        while (std::getline(flux, ligne)) {
            std::vector<std::string> const c = Champs(ligne);
            if (c.size() >= 2 && c[0] == "mot")
                entrees.emplace_back(uint32_t(std::stoul(c[1])), std::vector<std::string>());
            else if (c.size() >= 2 && c[0] == "motdef" && !entrees.empty())
                entrees.back().second.push_back(c[1]);
            else if (c.size() >= 4 && c[0] == "def")
                gloses[c[1]] = Minuscules(c[3]);
        }
        for (auto const &[entree, cles] : entrees)
            for (std::size_t k = 0; k < cles.size(); ++k)
                d.textes.push_back({entree, defloc::kDefinition, uint16_t(k), gloses[cles[k]]});
    }
    // The synonym groups, by entry and group, their members' texts together.
    {
        std::ifstream flux(dicos / "synonymes_en.txt");
        std::string ligne;
        uint32_t entree = 0;
        int groupe = -1;
        bool dans = false;
        while (std::getline(flux, ligne)) {
            std::vector<std::string> const c = Champs(ligne);
            if (c.empty())
                continue;
            if (c[0] == "MOT" || c[0] == "ANTONYMES") {
                entree = uint32_t(std::stoul(c[1]));
                groupe = -1;
                dans = false;
            } else if (c[0] == "GROUPE") {
                ++groupe;
                dans = true;
                d.textes.push_back({entree, defloc::kSynonyme, uint16_t(groupe), u" "});
            } else if (c[0] == "NUMERO" || c[0] == "SUPER") {
                dans = false;
            } else if (c[0] == "SYN" && dans && c.size() > 2) {
                d.textes.back().texte += Minuscules(c[2]).substr(1);
            }
        }
    }
    // The queries: two content words of one gloss.
    std::mt19937 alea(20261231);
    std::size_t const nbGloses = static_cast<std::size_t>(
        std::count_if(d.textes.begin(), d.textes.end(), [](TexteSource const &t) { return t.genre == 1; }));
    while (d.requetes.size() < kNbRequetesMultiMots && nbGloses > 0) {
        TexteSource const &t = d.textes[alea() % nbGloses];
        std::vector<std::u16string> const mots = defloc::ConstructionIndex::Mots(t.texte);
        std::vector<std::u16string> contenus;
        for (std::u16string const &m : mots) {
            std::vector<lexique::Lexique::Lecture> l;
            d.lexique->Lectures(nbk::ChaineN(std::u16string_view(m)), l);
            bool const contenu = !l.empty() && std::none_of(l.begin(), l.end(), [](auto const &x) {
                using lexique::Categorie;
                return x.categorie == Categorie::Pronom || x.categorie == Categorie::Determinant ||
                       x.categorie == Categorie::Preposition || x.categorie == Categorie::Conjonction ||
                       x.categorie == Categorie::Auxiliaire;
            });
            if (contenu && std::find(contenus.begin(), contenus.end(), m) == contenus.end())
                contenus.push_back(m);
        }
        if (contenus.size() < 2)
            continue;
        std::size_t const i = alea() % contenus.size();
        std::size_t j = alea() % (contenus.size() - 1);
        if (j >= i)
            ++j;
        d.requetes.emplace_back(contenus[i], contenus[j]);
    }
    d.pret = true;
    return d;
}

using Place = std::tuple<uint32_t, uint8_t, uint16_t>;

// The places of the index that hold both words, through the entries the words
// are forms of.
std::size_t ParIndex(DonneesMultiMots const &d, std::u16string const &a, std::u16string const &b)
{
    auto const occurrences = [&d](std::u16string const &mot) {
        std::vector<lexique::Lexique::Lecture> lectures;
        d.lexique->Lectures(nbk::ChaineN(std::u16string_view(mot)), lectures);
        std::vector<defloc::Occurrence> o;
        for (auto const &l : lectures)
            d.index->Occurrences(l.noEntree, o);
        std::sort(o.begin(), o.end());
        return o;
    };
    std::vector<defloc::Occurrence> const oa = occurrences(a), ob = occurrences(b);
    std::vector<Place> places;
    auto ia = oa.begin();
    auto ib = ob.begin();
    auto const cle = [](defloc::Occurrence const &o) { return Place(o.numero, o.genre, o.indice); };
    while (ia != oa.end() && ib != ob.end()) {
        if (cle(*ia) < cle(*ib)) {
            ++ia;
        } else if (cle(*ib) < cle(*ia)) {
            ++ib;
        } else {
            if (ia->position != ib->position && (places.empty() || places.back() != cle(*ia)))
                places.push_back(cle(*ia));
            ++ia;
        }
    }
    return places.size();
}

// The same by reading every text.
std::size_t ParParcours(DonneesMultiMots const &d, std::u16string const &a, std::u16string const &b)
{
    std::u16string const ma = u" " + a + u" ", mb = u" " + b + u" ";
    std::size_t n = 0;
    for (TexteSource const &t : d.textes)
        if (t.texte.find(ma) != std::u16string::npos && t.texte.find(mb) != std::u16string::npos)
            ++n;
    return n;
}

void BM_MultiMotsIndexDefLoc(benchmark::State &etat)
{
    DonneesMultiMots const &d = ChargeMultiMots();
    bancs::MesureAlternee<2> mesure;
    std::size_t trouvesIndex = 0, trouvesParcours = 0;
    for (auto _ : etat) {
        trouvesIndex = trouvesParcours = 0;
        mesure.Tour(
            [&] {
                for (auto const &[a, b] : d.requetes)
                    trouvesParcours += ParParcours(d, a, b);
            },
            [&] {
                for (auto const &[a, b] : d.requetes)
                    trouvesIndex += ParIndex(d, a, b);
            });
        benchmark::DoNotOptimize(trouvesIndex);
        benchmark::DoNotOptimize(trouvesParcours);
    }
    mesure.Ratio(etat, 1, "index_sur_parcours");
    etat.counters["requetes"] = double(d.requetes.size());
    etat.counters["places_index"] = double(trouvesIndex);
    etat.counters["textes_parcours"] = double(trouvesParcours);
    etat.counters["textes"] = double(d.textes.size());
}
BENCHMARK(BM_MultiMotsIndexDefLoc)->Unit(benchmark::kMillisecond)->Iterations(5);

bancs::MoteurModules &LeMoteurMultiMots()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

// The first queries of (a), their two words joined by a blank.
constexpr std::size_t kNbRequetesPage = 100;

std::vector<UniChaine> const &LesRequetes()
{
    static std::vector<UniChaine> const requetes = [] {
        std::size_t nb = kNbRequetesPage;
        if (char const *s = std::getenv("QUORVEL_BANC_MULTIMOTS_PAGES"))
            nb = std::clamp<std::size_t>(std::strtoul(s, nullptr, 10), 1, kNbRequetesMultiMots);
        std::vector<UniChaine> r;
        for (auto const &[a, b] : ChargeMultiMots().requetes) {
            if (r.size() == nb)
                break;
            r.emplace_back(a + u" " + b);
        }
        return r;
    }();
    return requetes;
}

struct Interface {
    std::unique_ptr<InterfaceRovavo> tenue;
    InterfaceRovavoImpl *impl = nullptr;
};

Interface &LInterface()
{
    static Interface i = [] {
        Interface r;
        bancs::MoteurModules &m = LeMoteurMultiMots();
        if (m.Charge()) {
            // The conversion and the page the engine installs when it starts.
            XMLConvertisseurMultiMots::MetsConversion(&XMLConvertisseurMultiMots::ConversionMoteur);
            XMLConvertisseurMultiMots::MetsFabriquePage([](ContextePerso &contexte, UniChaine const &texte) {
                return new XMLGenerateurMultiMotsImpl(contexte, texte);
            });
            r.tenue = InterfaceRovavoImpl::CreeInstanceUnique(*m.contexte);
            r.impl = dynamic_cast<InterfaceRovavoImpl *>(r.tenue.get());
        }
        return r;
    }();
    return i;
}

// One page: made, written, its results counted.
std::size_t Page(InterfaceRovavoImpl &interface, UniChaine const &requete,
                 nbk::TableTriee<UniChaine, UniChaine> const &recherche)
{
    static nbk::TableTriee<UniChaine, UniChaine> const affichage;
    InterfaceRovavo_OptionRecherche option;
    option.Langue = eLangue::Anglais;
    unsigned const masqueAnglais = 1u << static_cast<int>(eLangue::Anglais);
    std::unique_ptr<XMLGenerateurMultiMots> page(
        interface.DonneGenerateurMultiMots(requete, option, recherche, masqueAnglais, affichage, nullptr));
    if (!page)
        return 0;
    UniChaine const xml = page->DonneXML();
    benchmark::DoNotOptimize(xml.Texte().data());
    return static_cast<std::size_t>(page->Cardinalitay());
}

// (b) The whole page of every query. Without the cache every page is searched
// anew; with it, each query is asked a second time right after the first (the
// cache keeps the last few pages), and only the second, answered from the
// cache, is measured.
void PageComplete(benchmark::State &etat, bool avecCache)
{
    Interface &i = LInterface();
    if (!i.impl) {
        etat.SkipWithError("the staged modules did not load");
        return;
    }
    nbk::TableTriee<UniChaine, UniChaine> recherche;
    if (!avecCache)
        recherche.InsereOuRemplace(kOptionMultiMotsPasDeCacheIntegree, UniChaine(u"1"));
    std::size_t resultats = 0;
    double secondes = 0;
    double plusLente = 0;
    for (auto _ : etat) {
        resultats = 0;
        for (UniChaine const &requete : LesRequetes()) {
            if (avecCache) {
                etat.PauseTiming();
                Page(*i.impl, requete, recherche);
                etat.ResumeTiming();
            }
            auto const t0 = std::chrono::steady_clock::now();
            resultats += Page(*i.impl, requete, recherche);
            double const s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            secondes += s;
            plusLente = std::max(plusLente, s);
        }
    }
    double const requetes = static_cast<double>(LesRequetes().size()) * static_cast<double>(etat.iterations());
    etat.counters["requetes"] = static_cast<double>(LesRequetes().size());
    etat.counters["requetes_par_s"] = secondes > 0 ? requetes / secondes : 0;
    etat.counters["resultats"] = static_cast<double>(resultats);
    etat.counters["ms_page_max"] = plusLente * 1000;
    etat.SetLabel("first " + std::to_string(LesRequetes().size()) + " of the " +
                  std::to_string(ChargeMultiMots().requetes.size()) + " queries");
}

} // namespace

BENCHMARK_CAPTURE(PageComplete, sans_cache, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(PageComplete, avec_cache, true)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The interface goes before the engine stops.
    LInterface().tenue.reset();
    LeMoteurMultiMots().Arrete();
    return 0;
}
