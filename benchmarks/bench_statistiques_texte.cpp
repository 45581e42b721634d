// The incremental text statistics as the text container drives them: a generated
// text of a few thousand French and English sentences is inserted sentence by
// sentence, then every sentence is analysed again once (released, then inserted),
// with both owner callbacks registered (totals and readability indices after each
// change, in zone mode with paragraphs). Beside it, in the same run, a baseline
// that only counts the same words in a std::map keyed by the word's text (one
// more occurrence per word on insertion, one fewer on release). The sentences'
// analyses walk their tokens to count words and letters, as the engine's do.
// The CPU time per sentence update (an insertion, or a release with its
// re-insertion) is reported for both, then their ratio (CPU time, so that a busy
// machine weighs less on it).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/results/AccumulateurLisibilite.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/tests/fixture/AnalyseNeutre.h"
#include "libparlance/results/AccumulateurStatistiquesTexte.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"
#include "ContexteMesure.h"
#include "RapportTemps.h"

namespace {

constexpr int kNbPhrases = 4000;

// The statistics only hand the context to the readability accumulators.
using ContexteMinimal = bancs::ContexteMesure;

// A sentence: its text, its tokens (runs of non-blanks), one readability piece.
class PhraseGeneree : public fixture::PhraseNeutre {
public:
    PhraseGeneree(std::u16string const &texte, eLangue langue, int32_t zone, uint32_t rang, bool debutParag)
        : debutParag(debutParag)
    {
        nbk::ChaineN const chaine{std::u16string_view(texte)};
        texteOrigAnalyse = nbk::ChaineNAvecAttributs(chaine);
        texteAffiche = nbk::ChaineNAvecAttributs(chaine);
        indexZone = zone;
        rangOrig = rang;
        for (std::size_t i = 0; i < texte.size();) {
            if (texte[i] == u' ') {
                ++i;
                continue;
            }
            std::size_t const debut = i;
            while (i < texte.size() && texte[i] != u' ')
                ++i;
            JetonPhrase j;
            j.attributs = static_cast<uint32_t>(langue);
            j.posDansTexteOrig = static_cast<uint16_t>(debut);
            j.lgDansTexteOrig = static_cast<uint16_t>(i - debut);
            jetons.push_back(j);
        }
    }
    void Suivie(PhraseGeneree *suivante) { phraseSuiv = suivante; }

    char16_t DonneDernierCar() override { return u'.'; }
    void TrouveBornesPhraseLisibilite(std::vector<BornePhraseLisibilite> &bornes) const override
    {
        bornes.push_back({0, NbJetons(), NbJetons()});
    }
    bool EstVraiDebutDeParagrapheSansMasquage() const override { return debutParag; }

protected:

private:
    bool debutParag;
};

// The analysis of a sentence: counts its words and letters by walking its tokens,
// and hands over one segment's readability data.
class AnalyseGeneree : public fixture::AnalyseNeutre {
public:
    AnalyseGeneree(PhraseGeneree const &phrase, eLangue langue) : phrase(phrase), langue(langue)
    {
        donnees.compteurs[DonneesPourLisibilite::kMots] = static_cast<uint16_t>(phrase.NbJetons());
        donnees.compteurs[DonneesPourLisibilite::kSyllabes] = static_cast<uint16_t>(2 * phrase.NbJetons());
        for (int32_t t = 0; t < phrase.NbJetons(); ++t)
            donnees.octets.push_back(static_cast<uint8_t>((t * 37) % 101));
    }

    void PourChaqueInfoMotArbreCourant(FonctionInfoMot const &) override {}
    UniChaine DonneGraphie(int) const override { return UniChaine(); }
    correcteur::analyse::Intervalle<char>
    DonneIntervalleCaracteres(correcteur::incremental::IterateurInfoMotsTexte const &) const override
    {
        return {};
    }
    std::vector<int> const &DonneAffichesArbreCourant() const override { return affiches; }
    int DonneNbMots(int) const override { return 1; }
    void TrouveEtendueJetonMot(int jeton, int, int &debut, int &fin) const override { debut = fin = jeton; }
    correcteur::incremental::IterateurInfoMotsTexte
    DonneSuivant(correcteur::incremental::IterateurInfoMotsTexte const &it) const override
    {
        return it;
    }
    correcteur::incremental::IterateurInfoMotsTexte
    DonnePrecedent(correcteur::incremental::IterateurInfoMotsTexte const &it) const override
    {
        return it;
    }
    eLangue DonneLanguePhrase() const override { return langue; }
    void IncrementeDonneesLisibilite(AccumulateurLisibilite &a, int zone) const override
    {
        a.AjouteDonnees(donnees, zone);
    }
    void IncrementeStatistiquesTexte(StatistiquesTexte &s, bool avecZone) const override
    {
        nbk::ChaineN const &texte = phrase.DonneTexteOrigAnalyse();
        uint32_t mots = 0, alnum = 0;
        for (int32_t t = 0; t < phrase.NbJetons(); ++t) {
            uint32_t lettres = 0;
            uint32_t const debut = phrase.DebutJetonDansTexteOrigAnalyse(t);
            for (uint32_t i = debut; i < debut + phrase.LgJetonDansTexteOrigAnalyse(t); ++i)
                lettres += UniCaractere::EstAlphaNumerique(texte[i]) ? 1 : 0;
            mots += lettres > 0 ? 1 : 0;
            alnum += lettres;
        }
        auto ajoute = [&](CompteursTexte &c) {
            c.nbMots += mots;
            (langue == eLangue::Francais ? c.nbMotsFR : c.nbMotsEN) += mots;
            (langue == eLangue::Francais ? c.nbAlphanumeriquesFR : c.nbAlphanumeriquesEN) += alnum;
        };
        ajoute(s);
        if (avecZone)
            ajoute(s.Zone(phrase.IndexZone()));
    }
    void DetectionsPrisme(std::vector<DetectPrisme const *> &, std::vector<std::unique_ptr<DetectPrisme>> &,
                          IdPrisme) const override
    {
    }

private:
    PhraseGeneree const &phrase;
    eLangue langue;
    DonneesPourLisibilite donnees;
    std::vector<int> affiches;
};

class TexteGenere : public correcteur::incremental::ConteneurTexte {
public:
    TexteGenere()
    {
        static char16_t const *const kFrancais[] = {
            u"le",       u"la",        u"maison",     u"jardin",   u"écrit",     u"lentement",  u"chaque",
            u"matin",    u"rivière",   u"montagne",   u"lumière",  u"heureux",   u"bibliothèque", u"ordinateur",
            u"ils",      u"parlent",   u"souvent",    u"d'une",    u"voix",      u"douce",      u"extraordinairement"};
        static char16_t const *const kAnglais[] = {
            u"the",   u"house",      u"garden", u"writes", u"slowly",  u"every",         u"morning",
            u"river", u"mountain",   u"light",  u"happy",  u"library", u"computer",      u"they",
            u"speak", u"often",      u"with",   u"a",      u"soft",    u"voice",         u"extraordinarily"};
        std::mt19937 alea(12345);
        phrases.reserve(kNbPhrases);
        for (int i = 0; i < kNbPhrases; ++i) {
            bool const anglais = alea() % 4 == 0;
            eLangue const langue = anglais ? eLangue::Anglais : eLangue::Francais;
            int const nbMots = 5 + static_cast<int>(alea() % 21);
            std::u16string texte;
            for (int m = 0; m < nbMots; ++m) {
                if (m > 0)
                    texte += u' ';
                texte += anglais ? kAnglais[alea() % std::size(kAnglais)] : kFrancais[alea() % std::size(kFrancais)];
            }
            texte += u'.';
            auto phrase = std::make_unique<PhraseGeneree>(texte, langue, i / 100, uint32_t(i), i % 5 == 0);
            auto analyse = std::make_shared<AnalyseGeneree>(*phrase, langue);
            if (!phrases.empty())
                phrases.back()->Suivie(phrase.get());
            table[phrase.get()] = correcteur::incremental::DonneesPhrase{std::move(analyse), 0};
            phrases.push_back(std::move(phrase));
        }
        for (auto it = DebutTexte(); it != FinTexte(); ++it)
            iterateurs.push_back(it);
    }

    correcteur::incremental::TablePhrases const &DonneTablePhrases() const override { return table; }
    bool EstPhraseVisible(Phrase const &) const override { return true; }

    std::vector<std::unique_ptr<PhraseGeneree>> phrases;
    correcteur::incremental::TablePhrases table;
    std::vector<correcteur::incremental::IterateurPhrases> iterateurs;
};

TexteGenere const &Texte()
{
    static TexteGenere const texte;
    return texte;
}

void BM_StatistiquesTexte(benchmark::State &state)
{
    TexteGenere const &texte = Texte();
    ContexteMinimal contexte;
    int64_t recus = 0;
    for (auto _ : state) {
        AccumulateurStatistiquesTexte stats(contexte, correcteur::incremental::kCalculsIncrementauxActifs);
        stats.PrendsCallbackStatistiquesTotaux(
            [&](correcteur::analyse::StatistiquesTotaux &&t) { recus += t.nbMots; });
        stats.PrendsCallbackStatistiquesLisibilite([&](std::vector<double> &&v) { recus += v.size(); });
        for (auto const &it : texte.iterateurs)
            stats.InserePhrase(it);
        for (auto const &it : texte.iterateurs) {
            stats.LiberePhrase(it);
            stats.InserePhrase(it);
        }
        benchmark::DoNotOptimize(recus);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 2 * int64_t(texte.iterateurs.size()));
}

// The same words, counted by their text in a std::map.
void BM_MapDesMots(benchmark::State &state)
{
    TexteGenere const &texte = Texte();
    for (auto _ : state) {
        std::map<std::u16string, int32_t> mots;
        auto compte = [&](PhraseGeneree const &p, int32_t pas) {
            nbk::ChaineN const &t = p.DonneTexteOrigAnalyse();
            char16_t const *debut = t.PreteUniCString();
            for (int32_t j = 0; j < p.NbJetons(); ++j) {
                std::u16string const mot(debut + p.DebutJetonDansTexteOrigAnalyse(j), p.LgJetonDansTexteOrigAnalyse(j));
                auto const it = mots.try_emplace(mot, 0).first;
                it->second += pas;
                if (it->second == 0)
                    mots.erase(it);
            }
        };
        for (auto const &p : texte.phrases)
            compte(*p, 1);
        for (auto const &p : texte.phrases) {
            compte(*p, -1);
            compte(*p, 1);
        }
        benchmark::DoNotOptimize(mots.size());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 2 * int64_t(texte.phrases.size()));
}

BENCHMARK(BM_StatistiquesTexte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapDesMots)->Unit(benchmark::kMillisecond);

// Printed after the usual table: the time per sentence update of each and their ratio.
void AfficheRatios(bancs::RapportTemps const &t)
{
    auto a = t.Temps("BM_StatistiquesTexte");
    auto b = t.Temps("BM_MapDesMots");
    if (!a || !b)
        return;
    // Milliseconds of CPU per run of 2 updates per sentence, in nanoseconds per update.
    double const parMajA = *a * 1e6 / (2.0 * kNbPhrases);
    double const parMajB = *b * 1e6 / (2.0 * kNbPhrases);
    if (parMajB <= 0)
        return;
    std::printf("%d sentences; CPU per sentence update: statistics %.0f ns, std::map of words %.0f ns\n",
                kNbPhrases, parMajA, parMajB);
    std::printf("statistics / std::map of words (CPU time per sentence update) = %.2f\n", parMajA / parMajB);
}

} // namespace

int main(int argc, char **argv)
{
    return bancs::LanceBancs(argc, argv, bancs::Horloge::CPU, AfficheRatios);
}
