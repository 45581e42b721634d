// Language identification of free texts with the staged default model, beside
// Debian's libexttextcat with its own fingerprints, on the same texts: the
// project's French and English paragraphs kept apart from the model, their
// sentences, and short segments of two or three words. Identifications per
// second for each, their ratio, how often each finds the right language, and
// the model's load time and memory.
//
// Times are CPU times: the machines that run it are shared, and both sides
// work on one thread without waiting.
//
// The model is read from the staged tree: run from the build folder, or point
// QUORVEL_APP_DIR at build/stage/App/bin.

#include <benchmark/benchmark.h>

#include <textcat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "benchmarks/ContexteMesure.h"
#include "benchmarks/RapportTemps.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/ConstantesIdentificationLangue.h"
#include "libparlance/text/IdentificateurLangue.h"
#include "libparlance/text/LecteurModeleLangues.h"

namespace {

// Both languages active; nothing else is read.
class PrefsBanc : public PrefsLing {
public:
    explicit PrefsBanc(ContextePerso &contexte) : PrefsLing(contexte) {}
    bool LangueEstActive(eLangue langue) const override
    {
        return langue == eLangue::Francais || langue == eLangue::Anglais;
    }
    void MetsPrefsConseillees(typPlateforme) override { bancs::ContexteMesure::Jamais(); }
    void MetsPlateforme(typPlateforme) override { bancs::ContexteMesure::Jamais(); }
    void MetsMoteurGDT(bool) override { bancs::ContexteMesure::Jamais(); }
    void MetsMoteurTermium(bool) override { bancs::ContexteMesure::Jamais(); }
    void AjouteLanguesActives(uint32_t) override { bancs::ContexteMesure::Jamais(); }
    typNiveauFiltrage DonneNiveauFiltrage() const override { bancs::ContexteMesure::Jamais(); }
    typAlphabetPhonetique DonneAlphabetPhonetique() const override { bancs::ContexteMesure::Jamais(); }
};

// No dictionary is loaded in the benchmark: the n-gram model and the cue
// words decide, as libexttextcat's fingerprints decide alone.
class RechercheVide : public rdico::GestionnaireRechercheDico {
public:
    void Cherche(nbk::ChaineN const &, TableOptions const &, ListeFormes &, eLangue) const override {}
    void ChercheMotDansDicosPersos(nbk::ChaineN const &, TableOptions const &, ListeFormes &, eLangue) const override
    {
    }
};

class ContexteBanc : public bancs::ContexteMesure {
public:
    PrefsLingPub const &DonnePrefs() const override { return prefs; }
    PrefsLingPub &DonnePrefs() override { return prefs; }
    PrefsLing const &DonnePrefsPrivees() const override { return prefs; }
    PrefsLing &DonnePrefsPrivees() override { return prefs; }
    rdico::GestionnaireRechercheDico const &DonneGestionnaireRechercheDico() const override { return recherche; }
    rdico::GestionnaireRechercheDico &DonneGestionnaireRechercheDico() override { return recherche; }

private:
    PrefsBanc prefs{*this};
    RechercheVide recherche;
};

struct Texte {
    std::string utf8;
    nbk::ChaineN chaine;
    eLangue langue;
};

struct Corpus {
    std::vector<Texte> paragraphes;
    std::vector<Texte> phrases;
    std::vector<Texte> segments;
};

std::vector<std::string> Paragraphes(std::string const &chemin)
{
    std::ifstream entree(chemin);
    if (!entree)
        throw std::runtime_error("cannot read " + chemin);
    std::vector<std::string> lignes;
    for (std::string ligne; std::getline(entree, ligne);)
        if (!ligne.empty() && ligne[0] != '#')
            lignes.push_back(ligne);
    return lignes;
}

std::vector<std::string> Phrases(std::string const &paragraphe)
{
    std::vector<std::string> phrases;
    std::size_t debut = 0;
    for (std::size_t i = 0; i < paragraphe.size(); ++i) {
        char const c = paragraphe[i];
        if ((c == '.' || c == '?' || c == '!') && (i + 1 == paragraphe.size() || paragraphe[i + 1] == ' ')) {
            phrases.push_back(paragraphe.substr(debut, i + 1 - debut));
            debut = i + 2;
        }
    }
    if (debut < paragraphe.size())
        phrases.push_back(paragraphe.substr(debut));
    return phrases;
}

// Runs of three words (the last run of a sentence may hold two), the length of
// a short segment of a sentence, punctuation removed from the ends.
std::vector<std::string> Segments(std::string const &phrase)
{
    std::vector<std::string> mots;
    std::size_t debut = 0;
    while (debut < phrase.size()) {
        std::size_t fin = phrase.find(' ', debut);
        if (fin == std::string::npos)
            fin = phrase.size();
        std::string mot = phrase.substr(debut, fin - debut);
        while (!mot.empty() && std::strchr(",.;:?!", mot.back()))
            mot.pop_back();
        if (!mot.empty())
            mots.push_back(mot);
        debut = fin + 1;
    }
    std::vector<std::string> segments;
    for (std::size_t i = 0; i + 1 < mots.size(); i += 3) {
        std::string s = mots[i] + " " + mots[i + 1];
        if (i + 2 < mots.size())
            s += " " + mots[i + 2];
        segments.push_back(s);
    }
    return segments;
}

Texte Fais(std::string const &utf8, eLangue langue)
{
    return {utf8, nbk::ChaineN(UniChaine(utf8, UniChaine::kCodageUTF8)), langue};
}

Corpus const &DonneCorpus()
{
    static Corpus const corpus = [] {
        Corpus c;
        for (auto [fichier, langue] : {std::pair{"controle_fr.txt", eLangue::Francais},
                                       std::pair{"controle_en.txt", eLangue::Anglais}}) {
            for (std::string const &p : Paragraphes(std::string(QUORVEL_BENCH_PHRASES) + "/" + fichier)) {
                c.paragraphes.push_back(Fais(p, langue));
                for (std::string const &ph : Phrases(p)) {
                    c.phrases.push_back(Fais(ph, langue));
                    for (std::string const &s : Segments(ph))
                        c.segments.push_back(Fais(s, langue));
                }
            }
        }
        return c;
    }();
    return corpus;
}

ContexteBanc &Contexte()
{
    static ContexteBanc contexte;
    return contexte;
}

eLangue Quorvel(Texte const &t)
{
    IdentificateurLangue const identificateur(Contexte());
    return identificateur.IdentifieLangueTexte(t.chaine, true, 0, false).langue;
}

void *Exttextcat()
{
    static void *const h = special_textcat_Init("/usr/share/libexttextcat/fpdb.conf", "/usr/share/libexttextcat/");
    return h;
}

// libexttextcat's answer is a list of candidates, "[fr--utf8][...]"; the first
// one counts.
eLangue Textcat(Texte const &t)
{
    char const *r = textcat_Classify(Exttextcat(), t.utf8.data(), t.utf8.size());
    if (std::strncmp(r, "[fr-", 4) == 0)
        return eLangue::Francais;
    if (std::strncmp(r, "[en-", 4) == 0)
        return eLangue::Anglais;
    return eLangue::Autre;
}

using Identifie = eLangue (*)(Texte const &);

std::vector<Texte> const &Ensemble(int n)
{
    Corpus const &c = DonneCorpus();
    return n == 0 ? c.segments : n == 1 ? c.phrases : c.paragraphes;
}

template <Identifie F>
void BM_Identification(benchmark::State &state)
{
    std::vector<Texte> const &textes = Ensemble(int(state.range(0)));
    if (F == Textcat && !Exttextcat()) {
        state.SkipWithError("libexttextcat fingerprints not found");
        return;
    }
    std::size_t justes = 0;
    for (Texte const &t : textes)
        justes += F(t) == t.langue;
    for (auto _ : state)
        for (Texte const &t : textes)
            benchmark::DoNotOptimize(F(t));
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(textes.size()));
    state.counters["justes_pct"] = 100.0 * double(justes) / double(textes.size());
}

BENCHMARK(BM_Identification<Quorvel>)->Name("Quorvel/segments")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Identification<Textcat>)->Name("exttextcat/segments")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Identification<Quorvel>)->Name("Quorvel/phrases")->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Identification<Textcat>)->Name("exttextcat/phrases")->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Identification<Quorvel>)->Name("Quorvel/paragraphes")->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Identification<Textcat>)->Name("exttextcat/paragraphes")->Arg(2)->Unit(benchmark::kMicrosecond);

// With QUORVEL_BENCH_DETECTIONS=FILE, every text's answer and its scores as
// the model gives them (each score's bits, in hexadecimal), so that two builds
// can be compared exactly: each paragraph, sentence and segment alone, then the
// sentences of each paragraph scored together as a context, then a few texts
// at the edges of the n-gram scoring (other scripts, letters the model treats
// as separators, long words, digits and marks between letters).
void EcrisScores(std::FILE *f, ScoresLangues const &scores)
{
    for (ScoreLangue const &s : scores)
        std::fprintf(f, " %d:%a/%a", int(s.langue), double(s.score), double(s.scoreNormalise));
    std::fprintf(f, "\n");
}

void EcrisIdentifications(char const *fichier)
{
    std::FILE *const f = std::fopen(fichier, "wb");
    if (f == nullptr)
        throw std::runtime_error(std::string("cannot write ") + fichier);
    IdentificateurLangue const identificateur(Contexte());
    auto const ecris = [&](nbk::ChaineN const &texte) {
        eLangue const langue = identificateur.IdentifieLangueTexte(texte, true, 0, false).langue;
        UnSegmentAIdentifier unite(Contexte(), texte, false, 0);
        unite.options |= UnSegmentAIdentifier::kOptionMotsCourts;
        ScoresLangues scores = identificateur.ScoresSegment(unite);
        std::fprintf(f, "%d poids %d ngrammes", int(langue), int(unite.poidsNgrammes));
        EcrisScores(f, scores);
        identificateur.AjusteScores(unite, scores);
        std::fprintf(f, "  indices %u %u frequents %d %d court %d ajustes", unsigned(unite.indicesAnglais),
                     unsigned(unite.indicesFrancais), int(unite.motsFrequentsAnglais), int(unite.motsFrequentsFrancais),
                     int(unite.texteCourt));
        EcrisScores(f, scores);
    };
    Corpus const &c = DonneCorpus();
    for (std::vector<Texte> const *ensemble : {&c.paragraphes, &c.phrases, &c.segments})
        for (Texte const &t : *ensemble)
            ecris(t.chaine);
    for (Texte const &p : c.paragraphes) {
        nbk::ListeT<UnSegmentAIdentifier> unites;
        for (std::string const &ph : Phrases(p.utf8))
            unites.Ajoute(UnSegmentAIdentifier(Contexte(), Fais(ph, p.langue).chaine, false, 0));
        int32_t poids = 0;
        ScoresLangues const scores = identificateur.ScoresContexte(unites, poids);
        std::fprintf(f, "contexte poids %d", int(poids));
        EcrisScores(f, scores);
    }
    static char const *const bords[] = {
        "a", "I", "ab", "abc", "abcd", "abcde", "l'été", "L'Été", "Æsir og Ørsted købte ø-øl", "søster",
        "straße groß", "Ελληνικά και English words", "Москва is a city", "日本語 and some English text",
        "ĳssel ĳzer", "l\xe2\x80\x99homme", "mot-à-mot 1er 2e A1b2c3", "Anticonstitutionnellement incomprehensibilities",
        "Ç'était ÇA", "e.g. i.e. U.S.A.", "x_y z__w", "   ", "1. Maison bleue", "1) House of Commons",
        "über naïve café déjà-vu", "\xf0\x9f\x98\x80 emoji \xf0\x9f\x98\x80 mixed",
    };
    for (char const *b : bords)
        ecris(nbk::ChaineN(UniChaine(std::string(b), UniChaine::kCodageUTF8)));
    std::string long_;
    for (int i = 0; i < 400; ++i)
        long_ += i % 7 == 0 ? "Les enfants jouent dehors. " : "the quick brown fox jumps ";
    ecris(nbk::ChaineN(UniChaine(long_, UniChaine::kCodageUTF8)));
    std::fclose(f);
}

// Resident memory in bytes (from /proc/self/statm).
double MemoireResidente()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0, residentes = 0;
    statm >> pages >> residentes;
    return residentes * 4096.0;
}

// Loading the model anew, as the first identification of a process does: the
// table mapped and indexed, the frequent-word sets read, the built-in sets
// filled.
void BM_ChargementModele(benchmark::State &state)
{
    UniChemin const dossier = EmplacementFichiers::DonneDossierIdentificationLangueCommun();
    double memoire = 0;
    for (auto _ : state) {
        double const avant = MemoireResidente();
        identlangue::ModeleLangues modele;
        identlangue::LisModeles(dossier, modele);
        identlangue::IndexeNgrammes(modele);
        identlangue::RemplisEnsemblesIntegres(modele);
        // The first load shows the memory; later ones may reuse freed pages.
        memoire = std::max(memoire, MemoireResidente() - avant);
        benchmark::DoNotOptimize(modele.tableNgrammes.data());
        state.counters["entrees"] = double(modele.tableNgrammes.size());
        state.counters["table_octets"] =
            double(modele.tableNgrammes.capacity() * sizeof(identlangue::EntreeNgramme));
        state.counters["textes"] = double(modele.debutsNgrammes.size());
        state.counters["ajouts_octets"] = double(modele.ajoutsNgrammes.capacity() * sizeof(float));
        // What the index and the scoring's copies add to the table.
        state.counters["index_octets"] =
            double(modele.indexNgrammes.capacity() * sizeof(uint64_t) +
                   modele.scoresNgrammes.capacity() * sizeof(identlangue::ModeleLangues::ScoreNgramme) +
                   modele.debutsNgrammes.capacity() * sizeof(uint32_t) + modele.ajoutsNgrammes.capacity() * sizeof(float));
    }
    state.counters["rss_octets"] = memoire;
}

void BM_ChargementExttextcat(benchmark::State &state)
{
    double memoire = 0;
    for (auto _ : state) {
        double const avant = MemoireResidente();
        void *h = special_textcat_Init("/usr/share/libexttextcat/fpdb.conf", "/usr/share/libexttextcat/");
        if (!h) {
            state.SkipWithError("libexttextcat fingerprints not found");
            return;
        }
        memoire = std::max(memoire, MemoireResidente() - avant);
        textcat_Done(h);
    }
    state.counters["rss_octets"] = memoire;
}

BENCHMARK(BM_ChargementModele)->Name("Quorvel/chargement")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChargementExttextcat)->Name("exttextcat/chargement")->Unit(benchmark::kMillisecond);

void AfficheRatios(bancs::RapportTemps const &t)
{
    static char const *const ensembles[] = {"segments", "phrases", "paragraphes"};
    for (char const *const &ensemble : ensembles) {
        auto const q = t.Temps(std::string("Quorvel/") + ensemble + "/" + std::to_string(&ensemble - &ensembles[0]));
        auto const e = t.Temps(std::string("exttextcat/") + ensemble + "/" + std::to_string(&ensemble - &ensembles[0]));
        if (q && e)
            std::printf("identifications per second, Quorvel / libexttextcat, %s = %.2f\n", ensemble, *e / *q);
    }
    auto const q = t.Temps("Quorvel/chargement");
    auto const e = t.Temps("exttextcat/chargement");
    if (q && e)
        std::printf("load time, Quorvel model / libexttextcat fingerprints = %.2f\n", *q / *e);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("QUORVEL_APP_DIR"))
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(std::string(QUORVEL_BENCH_APP_DIR),
                                                                     UniChaine::kCodageUTF8));
    if (char const *fichier = std::getenv("QUORVEL_BENCH_DETECTIONS"); fichier != nullptr && *fichier != 0)
        EcrisIdentifications(fichier);
    return bancs::LanceBancs(argc, argv, bancs::Horloge::CPU, AfficheRatios);
}
