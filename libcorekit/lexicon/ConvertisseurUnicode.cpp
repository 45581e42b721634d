#include "libcorekit/lexicon/ConvertisseurUnicode.h"

#include <algorithm>
#include <string>
#include <vector>

#include "libcorekit/tables/TablesNormalisation.h"

namespace nbk {

template class ConvertisseurUnicode<ChaineN>;

namespace {

// No code unit below this one has a decomposition or a combining class.
constexpr char16_t kPremierCarNormalisable = 0x00C0;

struct Unite {
    char16_t car;
    uint8_t classe;
};

// The run being normalised, kept between runs so that its storage is reused.
class Segment {
public:
    void Vide() { unites.clear(); }
    std::size_t Taille() const { return unites.size(); }

    void Ajoute(char16_t c) { unites.push_back({c, ClasseCombinaison(c)}); }
    // The decomposition of c when it has one, else c itself.
    void AjouteDecompose(char16_t c)
    {
        std::u16string_view d = DecompositionCanonique(c);
        if (d.empty())
            Ajoute(c);
        else
            for (char16_t u : d)
                Ajoute(u);
    }

    // Canonical order: by combining class, equal classes keeping their order.
    void Trie()
    {
        if (unites.size() <= 32) {
            for (std::size_t i = 1; i < unites.size(); ++i) {
                Unite const u = unites[i];
                std::size_t j = i;
                while (j > 0 && unites[j - 1].classe > u.classe) {
                    unites[j] = unites[j - 1];
                    --j;
                }
                unites[j] = u;
            }
        } else {
            std::stable_sort(unites.begin(), unites.end(),
                             [](Unite const &a, Unite const &b) { return a.classe < b.classe; });
        }
    }

    // Composes the following units into the first one only, as long as it is a
    // starter; a unit is blocked by the unit left just before it when that one's
    // class is not lower.
    void Compose()
    {
        if (unites.empty())
            return;
        std::size_t ecrit = 1;
        for (std::size_t j = 1; j < unites.size(); ++j) {
            Unite const u = unites[j];
            if (unites[0].classe == 0 && (ecrit == 1 || unites[ecrit - 1].classe < u.classe)) {
                char16_t const c = CompositionCanonique(unites[0].car, u.car);
                if (c != 0 && !EstExclusionComposition(c)) {
                    unites[0] = {c, ClasseCombinaison(c)};
                    continue;
                }
            }
            unites[ecrit++] = u;
        }
        unites.resize(ecrit);
    }

    void Texte(std::u16string &sortie) const
    {
        sortie.clear();
        for (Unite const &u : unites)
            sortie.push_back(u.car);
    }

private:
    std::vector<Unite> unites;
};

} // namespace

void ParcoursCompositionCanonique(std::u16string_view t, RapportCompositionCanonique const &rapport)
{
    std::size_t const n = t.size();
    Segment segment;
    std::u16string compose;
    // The last changed run, reported once the next one cannot reach back into it.
    bool enAttente = false;
    std::size_t debutAttente = 0, finAttente = 0;
    std::u16string texteAttente;
    auto vide = [&]() {
        if (enAttente)
            rapport(static_cast<int32_t>(debutAttente), static_cast<int32_t>(finAttente), texteAttente);
        enAttente = false;
    };

    std::size_t i = 0;
    while (i < n) {
        char16_t const c = t[i];
        if (c < kPremierCarNormalisable) {
            ++i;
            continue;
        }
        std::u16string_view const decomposition = DecompositionCanonique(c);
        if (decomposition.empty() && ClasseCombinaison(c) == 0) {
            ++i;
            continue;
        }

        segment.Vide();
        std::size_t s;
        if (decomposition.empty() || ClasseCombinaison(decomposition.front()) != 0) {
            // A mark, or a character whose decomposition starts with one: the run
            // reaches back over the marks before it to their starter, taken as it
            // stands in the text.
            s = i;
            while (s > 0) {
                --s;
                if (ClasseCombinaison(t[s]) == 0)
                    break;
            }
            if (enAttente && s < finAttente) {
                // The run reaches into the run just replaced (U+0F73, U+0F75 and
                // U+0F81 follow marks without being one): the two are one run, from
                // the composed form of the first.
                s = debutAttente;
                for (char16_t u : texteAttente)
                    segment.Ajoute(u);
                for (std::size_t k = finAttente; k < i; ++k)
                    segment.Ajoute(t[k]);
                enAttente = false;
            } else {
                for (std::size_t k = s; k < i; ++k)
                    segment.Ajoute(t[k]);
            }
            segment.AjouteDecompose(c);
        } else {
            s = i;
            for (char16_t u : decomposition)
                segment.Ajoute(u);
        }
        std::size_t e = i + 1;
        while (e < n && ClasseCombinaison(t[e]) != 0) {
            segment.AjouteDecompose(t[e]);
            ++e;
        }

        segment.Trie();
        segment.Compose();
        segment.Texte(compose);
        if (t.substr(s, e - s) != compose) {
            vide();
            enAttente = true;
            debutAttente = s;
            finAttente = e;
            texteAttente = compose;
        }
        i = e;
    }
    vide();
}

namespace {

ChaineN Normalise(ChaineN const &chaine)
{
    ConvertisseurUnicode<ChaineN> convertisseur;
    MapChaines<ChaineN> map(&convertisseur, MapChaines<ChaineN>::ModeNormal);
    return map.ConvertisExterneAInterne(chaine);
}

} // namespace

ChaineN &NormaliseChaineNFC(ChaineN &chaine)
{
    chaine = Normalise(chaine);
    return chaine;
}

ChaineN DonneChaineNormaliseeNFC(ChaineN const &chaine) { return Normalise(chaine); }

} // namespace nbk
