// Any bytes as a model server's answer body, decoded for a few sequences: the
// first byte chooses how many sequences and of what lengths. An answer is either
// refused with a reason and nothing decided, or handed over whole: one call per
// sequence with 64 rows of scores, every one of them readable.

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/GraineFuzz.h"
#include "libparlance/models/Interpreteurs.h"

namespace {

using namespace AnalyseNeuronale;

struct Phrases {
    explicit Phrases(unsigned choix)
    {
        // 1 to 4 sequences of 0 to 69 tokens.
        std::size_t const nb = 1 + (choix & 3);
        static constexpr int kLongueurs[] = {3, 0, 64, 70, 1, 12, 65, 2};
        for (std::size_t s = 0; s < nb; ++s) {
            jetons.emplace_back();
            int const n = kLongueurs[(choix >> 2) + s & 7];
            for (int t = 0; t < n; ++t)
                jetons.back().emplace_back(t, t + 1, t + 5, nbk::ChaineN(u"x"));
        }
        for (auto &liste : jetons) {
            SequenceJetons sequence;
            for (Jeton &j : liste)
                sequence.Ajoute(&j);
            sequences.Ajoute(sequence);
        }
    }
    std::vector<std::vector<Jeton>> jetons;
    Interpreteur::Sequences sequences;
};

std::string Lignes(int nbLignes, int nbClasses, float graine)
{
    std::string t = "[";
    for (int j = 0; j < nbLignes; ++j) {
        t += j ? ", [" : "[";
        for (int k = 0; k < nbClasses; ++k)
            t += (k ? ", " : "") + std::to_string(graine * static_cast<float>((j + 1) * (k - 1)));
        t += "]";
    }
    return t + "]";
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // Choice byte 0: one sequence of 3 tokens; 1: two of 3 and 0... (see Phrases).
    std::string const une = R"({"predictions": [)" + Lignes(3, 5, 0.5f) + "]}";
    std::string const deux = R"({"predictions": [)" + Lignes(3, 2, 1.0f) + ", " + Lignes(1, 2, -2.0f) + "]}";
    std::string const quatre = R"({"predictions": [)" + Lignes(64, 3, 0.25f) + ", " + Lignes(2, 3, 1.0f) + ", " +
                               Lignes(64, 3, 3.0f) + ", " + Lignes(5, 1, 1.0f) + "]}";
    return {std::string(1, '\x00') + une,
            std::string(1, '\x01') + deux,
            std::string(1, '\x0b') + quatre,
            std::string(1, '\x00') + R"({"predictions": [[[1, 2], [3], [4, 5, 6]]]})",
            std::string(1, '\x01') + R"({"predictions": [[[1e39]], 5]})",
            std::string(1, '\x00') + R"({"predictions": [[["x", null]]], "autre": {"a": [true]}})"};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    Phrases p(donnees[0]);
    std::string_view const corps(reinterpret_cast<char const *>(donnees) + 1, taille - 1);
    std::size_t appels = 0;
    FonctionPrediction const lis = [&appels](SequenceJetons &jetons, float *scores, int nbPositions, int nbClasses) {
        if (nbPositions != InterpreteurREST::kPositions || nbClasses < 1)
            std::abort();
        // Every score of the 64 rows is read: a short buffer shows at once.
        float somme = 0.0f;
        for (int i = 0; i < nbPositions * nbClasses; ++i)
            somme += scores[i];
        if (!std::isfinite(somme) && std::isnan(somme))
            std::abort();
        ArgMaxJeton(jetons, scores, nbPositions, nbClasses);
        ++appels;
    };
    std::string erreur;
    bool const lu = LisReponseServeurModele(corps, p.sequences, lis, erreur);
    if (lu != erreur.empty() || appels != (lu ? p.sequences.Taille() : 0))
        std::abort();
    return 0;
}
