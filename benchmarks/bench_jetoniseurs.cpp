// The neural engine's three tokenizers on 10,000 French and English sentences of
// Debian's reference manual, beside sentencepiece's own Encode of the same
// sentences with the same model (pieces with their offsets, as our SentencePiece
// tokenizer asks for them), in the same run. Our SentencePiece tokenizer adds the
// normaliser and the two position maps to the library's work; WordPiece runs on
// a vocabulary of the manual's frequent words, BPE on a few thousand merges learnt
// from the manual (libparlance/tests/fixture/DonneesJetoniseurs.h).
//
// Counters: ratio_sentencepiece, ratio_wordpiece, ratio_bpe (wall time over the
// library's, with their _cpu twins) and each contender's tokens per second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <sentencepiece_processor.h>

#include "benchmarks/MesureAlternee.h"
#include "libparlance/models/JetoniseurBPE.h"
#include "libparlance/models/JetoniseurUnigramme.h"
#include "libparlance/models/JetoniseurWP.h"
#include "libparlance/tests/fixture/DonneesJetoniseurs.h"

namespace {

using namespace donneesjetoniseurs;
using AnalyseNeuronale::Jetoniseur;

struct DonneesBanc {
    std::vector<std::string> phrases;
    std::vector<nbk::ChaineN> textes;
    FichiersBPE bpe;
    std::string wordpiece;
    std::string sentencepiece;
};

DonneesBanc const &Donnees()
{
    static DonneesBanc const d = [] {
        DonneesBanc d;
        d.phrases = PhrasesManuels(10000, 3000000);
        for (std::string const &p : d.phrases)
            d.textes.push_back(N(p));
        std::string const texte = TexteManuel("fr", 300000) + TexteManuel("en", 300000);
        std::string tout;
        for (std::string const &p : d.phrases)
            tout += p;
        d.bpe = EcrisDonneesBPE(texte, 3000, "banc-bpe", texte + tout);
        d.wordpiece = EcrisVocabulaireWordpiece(texte, 20000, "banc-wordpiece.bin");
        d.sentencepiece = EntraineModeleSentencePiece(texte, 4000, "banc-sp");
        return d;
    }();
    return d;
}

std::size_t JetoniseTout(Jetoniseur const &j, std::vector<nbk::ChaineN> const &textes)
{
    std::size_t n = 0;
    Jetoniseur::ListeJetons r;
    for (nbk::ChaineN const &t : textes) {
        j.Jetonise(r, Jetoniseur::Textes{t}, true);
        n += r[0].Taille();
        benchmark::DoNotOptimize(r);
    }
    return n;
}

void BM_Jetoniseurs(benchmark::State &etat)
{
    DonneesBanc const &d = Donnees();
    if (d.sentencepiece.empty() || d.phrases.size() < 1000) {
        etat.SkipWithError("the manual or the SentencePiece trainer is missing");
        return;
    }
    sentencepiece::SentencePieceProcessor bibliotheque;
    if (!bibliotheque.Load(d.sentencepiece).ok()) {
        etat.SkipWithError("the model does not load");
        return;
    }
    AnalyseNeuronale::JetoniseurSentencePiece const sp(Chemin(d.sentencepiece));
    AnalyseNeuronale::JetoniseurWordpiece const wp(Chemin(d.wordpiece), true, nbk::ChaineN(u"[UNK]"),
                                                   nbk::ChaineN(u"[CLS]"), nbk::ChaineN(u"[SEP]"), 100);
    AnalyseNeuronale::JetoniseurBPE const bpe(Chemin(d.bpe.vocabulaire), false, Chemin(d.bpe.octets),
                                              Chemin(d.bpe.fusions), nbk::ChaineN(u"<unk>"), nbk::ChaineN(u"<s>"),
                                              nbk::ChaineN(), 100);
    bancs::MesureAlternee<4> mesure;
    std::size_t jetons[4] = {};
    double secondes[4] = {};
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (std::string const &p : d.phrases) {
                    sentencepiece::ImmutableSentencePieceText pieces;
                    (void)bibliotheque.Encode(p, pieces.mutable_proto());
                    jetons[0] += pieces.pieces_size() + 2;
                    benchmark::DoNotOptimize(pieces);
                }
            },
            [&] { jetons[1] += JetoniseTout(sp, d.textes); }, [&] { jetons[2] += JetoniseTout(wp, d.textes); },
            [&] { jetons[3] += JetoniseTout(bpe, d.textes); });
        for (std::size_t k = 0; k < 4; ++k)
            secondes[k] += mesure.DernierReel(k);
    }
    mesure.Ratio(etat, 1, "ratio_sentencepiece");
    mesure.Ratio(etat, 2, "ratio_wordpiece");
    mesure.Ratio(etat, 3, "ratio_bpe");
    char const *noms[4] = {"jetons_s_bibliotheque", "jetons_s_sentencepiece", "jetons_s_wordpiece", "jetons_s_bpe"};
    for (int k = 0; k < 4; ++k)
        etat.counters[noms[k]] = secondes[k] > 0 ? static_cast<double>(jetons[k]) / secondes[k] : 0;
    etat.counters["phrases"] = static_cast<double>(d.phrases.size());
}
BENCHMARK(BM_Jetoniseurs)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
