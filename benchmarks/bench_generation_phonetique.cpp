// The pronunciation guesser on the staged data: three guesses for each of 5,000
// held-out words (words the training never saw), beside libespeak-ng
// transcribing the same words, in the same run; the ratio "generation_sur_espeak"
// must stay at most 3. The quality is printed once: the share of words whose
// best guess, and whose three guesses, hold espeak's transcription (the staged
// one, in the model's notation). French, then English (US voice).
// The data: QUORVEL_BENCH_STAGE (the staged tree) and QUORVEL_BENCH_PHONETIQUE
// (the build's phonetique folder, with reserve_generation_<langue>.tsv).
// QUORVEL_BENCH_REPONSES=<file> writes every word's guesses there once, with
// their scores, so that two builds' answers can be compared whole, and those
// of the plain search beside them, whose differences it counts.

#include <benchmark/benchmark.h>
#include <espeak-ng/speak_lib.h>
#include <fcntl.h>
#include <unistd.h>

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "benchmarks/MesureAlternee.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/phonetics/GenerationPhonetique.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "tools/phonetique/EntrainementGeneration.h"
#include "tools/phonetique/LectureTranscriptions.h"

namespace {

using phonetique_outils::Langue;

class Generateur : public rdicophon::GenerateurPhonetiqueDonnees {
public:
    explicit Generateur(std::string chemin_) : chemin(std::move(chemin_)) {}
    std::string const &Chemin() const { return chemin; }

protected:
    std::unique_ptr<rdicophon::DonneesGenerationPhonetique> CreeDonneesGenerationPhonetique() override
    {
        auto t = std::make_unique<nbk::TamponMemoire>(nbk::TamponMemoire::DepuisFichier(UniChaine(chemin.c_str(), UniChaine::kCodageUTF8)));
        return std::make_unique<rdicophon::DonneesGenerationPhonetique>(t.release());
    }
    bool AccepteTranscription(ContextePerso const &, nbk::ChaineN const &) override { return true; }

private:
    std::string chemin;
};

struct Jeu {
    Langue langue;
    std::vector<std::u16string> mots;
    std::vector<std::string> motsUtf8;
    std::vector<std::u16string> attendues; // the model's notation
    std::unique_ptr<Generateur> generateur;
    std::unique_ptr<::testing::NiceMock<fixture::ContextePersoFake>> contexte;
};

Jeu *Charge(Langue langue)
{
    char const *code = langue == Langue::Francais ? "fr" : "en";
    std::string const phonetique = QUORVEL_BENCH_PHONETIQUE;
    std::string const modele = std::string(QUORVEL_BENCH_STAGE)
                             + (langue == Langue::Francais ? "/LingFR/Merlace.11-1.psi" : "/LingEN/Merlace.11-1.EN.psi");
    std::string const reserve = phonetique + "/reserve_generation_" + code + ".tsv";
    std::ifstream f(reserve, std::ios::binary);
    if (!f)
        return nullptr;
    std::ostringstream texte;
    texte << f.rdbuf();
    phonetique_outils::Transcriptions const t = phonetique_outils::LisTranscriptions(texte.str(), reserve);
    auto *jeu = new Jeu;
    jeu->langue = langue;
    std::size_t const pas = t.lignes.size() / 5000 + 1;
    for (std::size_t i = 0; i < t.lignes.size() && jeu->mots.size() < 5000; i += pas) {
        auto const &l = t.lignes[i];
        std::u16string const notation = phonetique_outils::NotationGeneration(
            langue, QString::fromStdString(l.transcription).toStdU16String());
        if (notation.empty() || l.forme.find(' ') != std::string::npos)
            continue;
        jeu->mots.push_back(QString::fromStdString(l.forme).toLower().toStdU16String());
        jeu->motsUtf8.push_back(l.forme);
        jeu->attendues.push_back(notation);
    }
    jeu->generateur = std::make_unique<Generateur>(modele);
    jeu->contexte = std::make_unique<::testing::NiceMock<fixture::ContextePersoFake>>();
    // The games live as long as the process: their context is never verified.
    ::testing::Mock::AllowLeak(jeu->contexte.get());
    return jeu;
}

Jeu *LeJeu(Langue langue)
{
    static Jeu *fr = Charge(Langue::Francais);
    static Jeu *en = Charge(Langue::Anglais);
    return langue == Langue::Francais ? fr : en;
}

bool Espeak(Langue langue)
{
    static bool const pret =
        espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT) > 0;
    if (!pret)
        return false;
    // The voice as the transcriber chooses it: by name, else by language.
    if (espeak_SetVoiceByName(langue == Langue::Francais ? "fr-fr" : "en-us") == EE_OK)
        return true;
    espeak_VOICE voix{};
    voix.languages = langue == Langue::Francais ? "fr" : "en-us";
    return espeak_SetVoiceByProperties(&voix) == EE_OK;
}

uint64_t TranscritParEspeak(Jeu const &jeu)
{
    uint64_t n = 0;
    for (std::string const &mot : jeu.motsUtf8) {
        void const *texte = mot.c_str();
        while (texte != nullptr) {
            char const *phonemes = espeak_TextToPhonemes(&texte, espeakCHARS_UTF8, 0x02);
            if (phonemes)
                n += std::char_traits<char>::length(phonemes);
        }
    }
    return n;
}

uint64_t Genere(Jeu &jeu, uint64_t *premiers = nullptr, uint64_t *trois = nullptr)
{
    uint64_t n = 0;
    for (std::size_t i = 0; i < jeu.mots.size(); ++i) {
        auto const r = jeu.generateur->Genere(*jeu.contexte, nbk::ChaineN(std::u16string_view(jeu.mots[i])), 3);
        n += r.Taille();
        for (uint64_t k = 0; k < r.Taille(); ++k) {
            if (r[k].second.Prete() == jeu.attendues[i]) {
                if (premiers && k == 0)
                    ++*premiers;
                if (trois)
                    ++*trois;
            }
        }
    }
    return n;
}

// A word's three guesses as one line: the word, then each guess and its score.
std::string Ligne(Jeu const &jeu, std::size_t i, rdicophon::GenerateurPhonetiqueDonnees &generateur)
{
    auto const r = generateur.Genere(*jeu.contexte, nbk::ChaineN(std::u16string_view(jeu.mots[i])), 3);
    std::string ligne = jeu.motsUtf8[i];
    for (uint64_t k = 0; k < r.Taille(); ++k) {
        char score[32];
        std::snprintf(score, sizeof score, " %.17g", r[k].first);
        ligne += '\t';
        ligne += QString::fromStdU16String(std::u16string(r[k].second.Prete())).toStdString();
        ligne += score;
    }
    return ligne + "\n";
}

// With QUORVEL_BENCH_REPONSES: every word's guesses, and those of the plain
// search (the traced one, which takes none of the search's shortcuts and keeps
// nothing from word to word; its trace goes to /dev/null), in <file>.fr and
// <file>.plein.fr; the words whose answers differ are counted.
void EcrisReponses(Jeu &jeu)
{
    char const *chemin = std::getenv("QUORVEL_BENCH_REPONSES");
    if (chemin == nullptr)
        return;
    std::string const fin = jeu.langue == Langue::Francais ? ".fr" : ".en";
    std::FILE *sortie = std::fopen((std::string(chemin) + fin).c_str(), "w");
    std::FILE *pleine = std::fopen((std::string(chemin) + ".plein" + fin).c_str(), "w");
    if (sortie == nullptr || pleine == nullptr) {
        if (sortie != nullptr)
            std::fclose(sortie);
        if (pleine != nullptr)
            std::fclose(pleine);
        return;
    }
    std::vector<std::string> lignes;
    for (std::size_t i = 0; i < jeu.mots.size(); ++i) {
        lignes.push_back(Ligne(jeu, i, *jeu.generateur));
        std::fputs(lignes.back().c_str(), sortie);
    }
    std::fclose(sortie);
    Generateur plein(jeu.generateur->Chemin());
    plein.MetsTrace(true);
    std::fflush(stderr);
    int const erreurs = dup(2);
    int const nul = open("/dev/null", O_WRONLY);
    if (erreurs < 0 || nul < 0 || dup2(nul, 2) < 0) {
        std::fclose(pleine);
        return;
    }
    std::size_t differentes = 0;
    for (std::size_t i = 0; i < jeu.mots.size(); ++i) {
        std::string const ligne = Ligne(jeu, i, plein);
        differentes += ligne != lignes[i] ? 1 : 0;
        std::fputs(ligne.c_str(), pleine);
    }
    std::fflush(stderr);
    dup2(erreurs, 2);
    close(erreurs);
    close(nul);
    std::fclose(pleine);
    std::fprintf(stderr, "%s: %zu words whose guesses or scores differ from the plain search's\n",
                 jeu.langue == Langue::Francais ? "fr" : "en", differentes);
}

void BM_Generation(benchmark::State &etat, Langue langue)
{
    Jeu *jeu = LeJeu(langue);
    if (jeu == nullptr || jeu->mots.empty()) {
        etat.SkipWithError("no staged held-out words (build the phonetic data first)");
        return;
    }
    if (!Espeak(langue)) {
        etat.SkipWithError("espeak-ng absent (paquets libespeak-ng-dev, espeak-ng-data)");
        return;
    }
    static bool qualiteDite[2] = {false, false};
    bool &dite = qualiteDite[langue == Langue::Francais ? 0 : 1];
    if (!dite) {
        uint64_t premiers = 0, trois = 0;
        Genere(*jeu, &premiers, &trois);
        std::fprintf(stderr, "%s: %zu held-out words; best guess = espeak: %.1f %%, in the three guesses: %.1f %%\n",
                     langue == Langue::Francais ? "fr" : "en", jeu->mots.size(), 100.0 * double(premiers) / double(jeu->mots.size()),
                     100.0 * double(trois) / double(jeu->mots.size()));
        etat.counters["meilleure_pct"] = 100.0 * double(premiers) / double(jeu->mots.size());
        etat.counters["trois_pct"] = 100.0 * double(trois) / double(jeu->mots.size());
        dite = true;
        EcrisReponses(*jeu);
    }
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour([&] { benchmark::DoNotOptimize(TranscritParEspeak(*jeu)); },
                    [&] { benchmark::DoNotOptimize(Genere(*jeu)); });
    mesure.Ratio(etat, 1, "generation_sur_espeak");
    etat.counters["mots"] = double(jeu->mots.size());
}

BENCHMARK_CAPTURE(BM_Generation, francais, Langue::Francais)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Generation, anglais, Langue::Anglais)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
