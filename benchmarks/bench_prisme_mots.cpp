// The words-prism accumulator on a generated text of 3,000 sentences (about
// 30,000 words) over eight lexical fields of twelve nouns, with verbs, other nouns
// and function words: every sentence is inserted, then each is analysed again
// once (released, then inserted), as the text container does. Beside it, in the
// same run, the least any such bookkeeping does: counting the same words of the
// same analyses in a std::map keyed by the word's text. Reported: the time per
// sentence update (each insertion or release) of both and their ratio, and the
// mean size of the graph updates the accumulator sends (nodes and links, added
// and withdrawn), with their number per sentence update.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "libparlance/tests/types/FauxTextePrismeMots.h"
#include "RapportTemps.h"

namespace {

using namespace faux_prisme_mots;

constexpr int kNbPhrases = 3000;
constexpr int kNbChamps = 8;
constexpr int kMotsParChamp = 12;

std::u16string Nom(char16_t const *prefixe, int i)
{
    std::u16string nom(prefixe);
    nom += static_cast<char16_t>(u'a' + i / 26);
    nom += static_cast<char16_t>(u'a' + i % 26);
    return nom;
}

struct TexteGenere {
    Lexique lexique;
    TexteEnMemoire texte{lexique};
    std::vector<Phrase const *> phrases;

    TexteGenere()
    {
        std::vector<std::vector<std::u16string>> champs(kNbChamps);
        for (int c = 0; c < kNbChamps; ++c)
            for (int i = 0; i < kMotsParChamp; ++i) {
                // The last two nouns of a field are shared with the next one.
                int const no = (c * (kMotsParChamp - 2) + i) % (kNbChamps * (kMotsParChamp - 2));
                champs[c].push_back(Nom(u"nom", no));
            }
        std::vector<std::u16string> autresNoms, verbes, outils;
        for (int i = 0; i < kNbChamps * (kMotsParChamp - 2); ++i)
            lexique.Ajoute(Nom(u"nom", i));
        for (int i = 0; i < 40; ++i)
            autresNoms.push_back(Nom(u"autre", i)), lexique.Ajoute(autresNoms.back());
        for (int i = 0; i < 20; ++i)
            verbes.push_back(Nom(u"verbe", i)), lexique.Ajoute(verbes.back(), kCategGrossiereVerbe);
        for (int i = 0; i < 30; ++i)
            outils.push_back(Nom(u"outil", i));

        for (int c = 0; c < kNbChamps; ++c)
            for (int i = 0; i < kMotsParChamp; ++i) {
                std::vector<std::pair<std::u16string, float>> mots;
                for (int j = 0; j < kMotsParChamp; ++j)
                    mots.emplace_back(champs[c][j], j == i ? 1.0f : 0.3f + 0.05f * j);
                auto &entree = lexique[champs[c][i]];
                if (entree.champ.empty())
                    lexique.Champ(champs[c][i], mots);
            }
        // A noun stands out when it occurs more than its usual frequency allows.
        for (auto &[nom, entree] : lexique.entrees) {
            double const usuel = nom.starts_with(u"autre") ? 0.004 : 0.0008 + 0.0001 * (entree.id.no % 7);
            entree.resultat->score = [usuel](uint32_t nb, uint32_t nbMots) {
                double const attendu = usuel * nbMots + 1.0;
                return nb > attendu ? nb * std::log(nb / attendu) : 0.0;
            };
        }

        std::mt19937 hasard(2026);
        int sujet = 0;
        for (int p = 0; p < kNbPhrases; ++p) {
            if (p % 25 == 0)
                sujet = static_cast<int>(hasard() % kNbChamps);
            std::vector<std::u16string> mots(6 + hasard() % 9);
            for (auto &m : mots) {
                unsigned const tirage = hasard() % 100;
                if (tirage < 40)
                    m = outils[hasard() % outils.size()];
                else if (tirage < 75)
                    m = champs[sujet][hasard() % kMotsParChamp];
                else if (tirage < 90)
                    m = autresNoms[hasard() % autresNoms.size()];
                else
                    m = verbes[hasard() % verbes.size()];
            }
            phrases.push_back(texte.Ajoute(mots));
        }
    }
};

TexteGenere &Texte()
{
    static TexteGenere texte;
    return texte;
}

unsigned NbMotsTexte()
{
    unsigned n = 0;
    for (Phrase const *p : Texte().phrases)
        n += static_cast<unsigned>(Texte().texte.Analyse(p).mots.size());
    return n;
}

void BM_AccumulateurMotsPourPrismeMots(benchmark::State &state)
{
    TexteGenere &t = Texte();
    unsigned const nbMots = NbMotsTexte();
    uint64_t nbMajs = 0, tailleMajs = 0;
    for (auto _ : state) {
        AccumulateurMotsPourPrismeMots acc(
            t.lexique.FctChamp(), [nbMots] { return nbMots; }, t.lexique.FctPrete(),
            {nullptr, nullptr, [&](correcteur::analyse::MajGraphe &&maj) {
                 ++nbMajs;
                 tailleMajs += maj.suppressionRacines.size() + maj.suppressionLiens.size() +
                               maj.suppressionNoeuds.size() + maj.nouveauxNoeuds.size() + maj.nouveauxLiens.size() +
                               maj.nouvellesRacines.size();
             }});
        acc.ChangeActivationEnvoiDetectionsPrismesGlobales(true);
        for (Phrase const *p : t.phrases)
            acc.InserePhrase(t.texte.It(p));
        for (Phrase const *p : t.phrases) {
            acc.LiberePhrase(t.texte.It(p));
            acc.InserePhrase(t.texte.It(p));
        }
        benchmark::DoNotOptimize(acc.DonneChampsPrincipaux().data());
    }
    state.SetItemsProcessed(state.iterations() * 3 * kNbPhrases);
    state.counters["majs_par_maj_phrase"] =
        double(nbMajs) / (double(state.iterations()) * 3 * kNbPhrases);
    state.counters["taille_moyenne_maj"] = nbMajs ? double(tailleMajs) / double(nbMajs) : 0.0;
}

// Counts the words of each analysis in a map keyed by their text.
void Compte(std::map<std::u16string, int> &comptes, ResAnalyse &analyse, int sens)
{
    analyse.PourChaqueInfoMotArbreCourant([&](uint64_t, bool, int premier, int, int, InfoMot *info) {
        if (info == nullptr || !info->EstMotPourPrismeMots(false))
            return;
        UniChaine const texte = analyse.DonneGraphie(premier);
        std::u16string cle(texte.Donnees(), static_cast<std::size_t>(texte.Longueur()));
        auto const place = comptes.try_emplace(std::move(cle), 0).first;
        place->second += sens;
        if (place->second < 1)
            comptes.erase(place);
    });
}

void BM_CompteMap(benchmark::State &state)
{
    TexteGenere &t = Texte();
    for (auto _ : state) {
        std::map<std::u16string, int> comptes;
        for (Phrase const *p : t.phrases)
            Compte(comptes, *t.texte.It(p)->analyse, 1);
        for (Phrase const *p : t.phrases) {
            Compte(comptes, *t.texte.It(p)->analyse, -1);
            Compte(comptes, *t.texte.It(p)->analyse, 1);
        }
        benchmark::DoNotOptimize(comptes.size());
    }
    state.SetItemsProcessed(state.iterations() * 3 * kNbPhrases);
}

BENCHMARK(BM_AccumulateurMotsPourPrismeMots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompteMap)->Unit(benchmark::kMillisecond);

// Printed after the usual table: the time per sentence update of each and the ratio.
void AfficheRatios(bancs::RapportTemps const &t)
{
    auto const a = t.Temps("BM_AccumulateurMotsPourPrismeMots");
    auto const b = t.Temps("BM_CompteMap");
    if (!a || !b || *b <= 0)
        return;
    // Milliseconds per run of 3 updates per sentence, in microseconds per update.
    double const parMaj = 1000.0 / (3.0 * kNbPhrases);
    std::printf("time per sentence update: accumulator %.2f us, std::map count %.3f us\n", *a * parMaj,
                *b * parMaj);
    std::printf("accumulator / std::map count (time per sentence update) = %.1f\n", *a / *b);
}

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, AfficheRatios);
}
