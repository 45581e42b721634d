#include "libcorekit/lexicon/ConvertisseurUnicode.h"

#include <algorithm>
#include <string>
#include <vector>

#include "libcorekit/tables/TablesNormalisation.h"

namespace nbk {

template class ConvertisseurUnicode<ChaineN>;
template class ConvertisseurUnicode<ChaineTemplateAvecAttributs<ChaineN>>;

namespace {

// No code unit below this one has a decomposition or a combining class.
constexpr char16_t kPremierCarNormalisable = 0x00C0;

// What the walk asks of every code unit, read from the tables once into one byte
// per unit so that the walk costs an array read instead of hash probes: the
// combining class, whether the unit has a decomposition, whether that
// decomposition starts with a mark, and whether the unit alone is already
// composed (it comes back unchanged when decomposed and composed again).
struct IndexNormalisation {
    uint8_t classe[0x10000];
    uint8_t drapeaux[0x10000];
    static constexpr uint8_t kDecomposable = 1;
    static constexpr uint8_t kDecompositionSurMarque = 2;
    static constexpr uint8_t kStableSeul = 4;
    IndexNormalisation();
};

IndexNormalisation const &Index()
{
    static IndexNormalisation const index;
    return index;
}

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
    void Ajoute(char16_t c, uint8_t classe) { unites.push_back({c, classe}); }
    // The decomposition of c when it has one, else c itself.
    void AjouteDecompose(char16_t c, uint8_t const *classes)
    {
        std::u16string_view d = DecompositionCanonique(c);
        if (d.empty())
            Ajoute(c, classes[c]);
        else
            for (char16_t u : d)
                Ajoute(u, classes[u]);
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

IndexNormalisation::IndexNormalisation()
{
    for (uint32_t c = 0; c < 0x10000; ++c) {
        classe[c] = ClasseCombinaison(static_cast<char16_t>(c));
        drapeaux[c] = 0;
    }
    for (uint32_t c = 0; c < 0x10000; ++c) {
        std::u16string_view const d = DecompositionCanonique(static_cast<char16_t>(c));
        if (d.empty()) {
            if (classe[c] == 0)
                drapeaux[c] = kStableSeul;
            continue;
        }
        drapeaux[c] = kDecomposable;
        if (classe[d.front()] != 0) {
            drapeaux[c] |= kDecompositionSurMarque;
            continue;
        }
        Segment seul;
        for (char16_t u : d)
            seul.Ajoute(u);
        seul.Trie();
        seul.Compose();
        std::u16string texte;
        seul.Texte(texte);
        if (texte.size() == 1 && texte.front() == static_cast<char16_t>(c))
            drapeaux[c] |= kStableSeul;
    }
}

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

    IndexNormalisation const &index = Index();
    std::size_t i = 0;
    while (i < n) {
        char16_t const c = t[i];
        if (c < kPremierCarNormalisable) {
            ++i;
            continue;
        }
        // A unit that is composed on its own and is not followed by a mark forms a
        // run that cannot change.
        if ((index.drapeaux[c] & IndexNormalisation::kStableSeul) && (i + 1 == n || index.classe[t[i + 1]] == 0)) {
            ++i;
            continue;
        }
        std::u16string_view const decomposition = DecompositionCanonique(c);
        if (decomposition.empty() && index.classe[c] == 0) {
            ++i;
            continue;
        }

        segment.Vide();
        std::size_t s;
        if (decomposition.empty() || index.classe[decomposition.front()] != 0) {
            // A mark, or a character whose decomposition starts with one: the run
            // reaches back over the marks before it to their starter, taken as it
            // stands in the text.
            s = i;
            while (s > 0) {
                --s;
                if (index.classe[t[s]] == 0)
                    break;
            }
            if (enAttente && s < finAttente) {
                // The run reaches into the run just replaced (U+0F73, U+0F75 and
                // U+0F81 follow marks without being one): the two are one run, from
                // the composed form of the first.
                s = debutAttente;
                for (char16_t u : texteAttente)
                    segment.Ajoute(u, index.classe[u]);
                for (std::size_t k = finAttente; k < i; ++k)
                    segment.Ajoute(t[k], index.classe[t[k]]);
                enAttente = false;
            } else {
                for (std::size_t k = s; k < i; ++k)
                    segment.Ajoute(t[k], index.classe[t[k]]);
            }
            segment.AjouteDecompose(c, index.classe);
        } else {
            s = i;
            for (char16_t u : decomposition)
                segment.Ajoute(u, index.classe[u]);
        }
        std::size_t e = i + 1;
        while (e < n && index.classe[t[e]] != 0) {
            segment.AjouteDecompose(t[e], index.classe);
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

// The same result as the converter run through a string map in its normal mode:
// the runs come sorted and apart, so they are applied as they come, without a
// position map that nobody would read.
ChaineN Normalise(ChaineN const &chaine)
{
    std::u16string_view const t = chaine.Prete();
    ChaineN sortie;
    std::size_t curseur = 0;
    ParcoursCompositionCanonique(t, [&](int32_t debut, int32_t fin, std::u16string_view compose) {
        if (sortie.EstVide())
            sortie.Reserve(t.size() + 16);
        sortie.AjouteFin(t.substr(curseur, static_cast<std::size_t>(debut) - curseur));
        sortie.AjouteFin(compose);
        curseur = static_cast<std::size_t>(fin);
    });
    if (curseur == 0)
        return chaine; // nothing changed: the storage stays shared
    sortie.AjouteFin(t.substr(curseur));
    return sortie;
}

} // namespace

ChaineN &NormaliseChaineNFC(ChaineN &chaine)
{
    chaine = Normalise(chaine);
    return chaine;
}

ChaineN DonneChaineNormaliseeNFC(ChaineN const &chaine) { return Normalise(chaine); }

ChaineN &ChaineN::NormaliseNFC() { return NormaliseChaineNFC(*this); }

ChaineN ChaineN::NormaliseNFC() const { return DonneChaineNormaliseeNFC(*this); }

} // namespace nbk
