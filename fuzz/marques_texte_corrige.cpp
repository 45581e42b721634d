// The rules by which the corrected text's marks follow its edits, how a new
// highlight cuts the others and how an attributed text is cut into runs, driven
// by arbitrary sequences of insertions, removals, highlights and run requests.
// After every step: every mark lies within [0, length] with start <= end; a
// highlight that held the new one no longer overlaps it; the runs cover the
// text exactly once, in order.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "Quorvel/correction-zone/ReglesMarques.h"
#include "fuzz/GraineFuzz.h"

namespace {

namespace rm = regles_marques;

struct Lecteur {
    uint8_t const *octets;
    std::size_t taille;
    std::size_t i = 0;
    bool Fini() const { return i >= taille; }
    uint8_t Octet() { return i < taille ? octets[i++] : 0; }
    int Entier()
    {
        // Small values mostly, the extremes sometimes.
        uint8_t const genre = Octet();
        switch (genre & 7) {
        case 0:
            return INT_MAX;
        case 1:
            return -static_cast<int>(Octet()) - 1;
        case 2:
            return INT_MIN;
        default: {
            int v = Octet();
            v = (v << 8) | Octet();
            return v;
        }
        }
    }
};

void Verifie(bool condition)
{
    if (!condition)
        std::abort();
}

void VerifieMarques(std::vector<rm::Intervalle> const &marques, int longueur)
{
    for (rm::Intervalle const &m : marques)
        Verifie(0 <= m.debut && m.debut <= m.fin && m.fin <= longueur);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // Insert 10 at 5, add a mark, remove, add highlights, ask runs.
    return {std::string("\x00\x03\x00\x05\x03\x00\x0a\x01\x03\x00\x02\x03\x00\x08\x02\x03\x00\x01\x03\x00\x04", 21),
            std::string("\x02\x03\x00\x00\x03\x00\x0a\x02\x03\x00\x03\x03\x00\x05\x04\x02\x03\x00\x01\x03\x00\x09\x05",
                        23),
            std::string("\x00\x00\x00\x01\x00\x02\x00\x03\x00\x04", 10)};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    Lecteur l{donnees, taille};
    int longueur = 0;
    std::vector<rm::Intervalle> marques;
    std::vector<int> separateurs;
    std::vector<rm::Intervalle> surlignes;
    for (int pas = 0; pas < 256 && !l.Fini(); ++pas) {
        switch (l.Octet() % 7) {
        case 6: { // a replacement of a range
            rm::Intervalle const r = rm::BorneIntervalle({l.Entier(), l.Entier()}, longueur);
            int const n = std::min(l.Entier() & 0xFFFF, INT_MAX - longueur);
            for (rm::Intervalle &m : marques)
                m = rm::DecaleRemplacement(m, r, n);
            for (rm::Intervalle &h : surlignes)
                h = rm::DecaleRemplacement(h, r, n);
            for (int &s : separateurs)
                s = rm::DecaleRemplacement({s, s}, r, n).debut;
            longueur = longueur - (r.fin - r.debut) + n;
            for (int s : separateurs)
                Verifie(0 <= s && s <= longueur);
            break;
        }
        case 0: { // an edit, shifted as the view shifts its marks
            int const position = l.Entier();
            int const delta = l.Entier();
            rm::Edition const e = rm::BorneEdition(longueur, position, delta);
            Verifie(0 <= e.position && e.position <= longueur);
            Verifie(static_cast<int64_t>(longueur) + e.delta >= e.position);
            int const apres = static_cast<int>(static_cast<int64_t>(longueur) + e.delta);
            for (rm::Intervalle &m : marques) {
                rm::Intervalle const avant = m;
                m = rm::DecaleIntervalle(m, e);
                // A removal never makes a mark cover what it did not: it shrinks
                // or keeps its size.
                if (e.delta < 0)
                    Verifie(m.fin - m.debut <= avant.fin - avant.debut);
            }
            for (rm::Intervalle &h : surlignes)
                h = rm::DecaleIntervalle(h, e);
            for (int &s : separateurs) {
                s = rm::DecalePosition(s, e);
                Verifie(0 <= s && s <= apres);
            }
            longueur = apres;
            break;
        }
        case 1: { // a mark
            rm::Intervalle const m = rm::BorneIntervalle({l.Entier(), l.Entier()}, longueur);
            if (marques.size() < 64)
                marques.push_back(m);
            break;
        }
        case 2: { // a separator
            if (separateurs.size() < 64)
                separateurs.push_back(std::clamp(l.Entier(), 0, longueur));
            break;
        }
        case 3: { // a highlight cutting the others
            rm::Intervalle const n = rm::BorneIntervalle({l.Entier(), l.Entier()}, longueur);
            std::vector<rm::Intervalle> const avant = surlignes;
            std::vector<rm::Morceau> morceaux;
            rm::CoupeSurlignements(surlignes, n, morceaux);
            for (rm::Morceau const &m : morceaux) {
                Verifie(m.source < avant.size());
                surlignes.push_back(m.intervalle);
            }
            for (std::size_t i = 0; i < avant.size(); ++i) {
                rm::Intervalle const &h = avant[i];
                // What was cut stays within what it was.
                Verifie(h.debut <= surlignes[i].debut && surlignes[i].fin <= h.fin);
                // A highlight holding the new one strictly keeps nothing of it.
                if (h.debut <= n.debut && n.fin <= h.fin)
                    Verifie(surlignes[i].fin <= n.debut || surlignes[i].debut >= n.fin);
            }
            for (rm::Morceau const &m : morceaux)
                Verifie(m.intervalle.debut >= n.fin || m.intervalle.fin <= n.debut);
            surlignes.push_back(n);
            if (surlignes.size() > 128)
                surlignes.erase(surlignes.begin(), surlignes.begin() + 64);
            break;
        }
        case 4: { // the runs of an attributed text
            std::vector<rm::IntervalleAttribue> intervalles;
            int const n = l.Octet() % 8;
            for (int k = 0; k < n; ++k) {
                rm::IntervalleAttribue ia;
                ia.basse = l.Entier();
                ia.haute = l.Entier();
                ia.bornes = l.Octet() & 3;
                ia.attributs = l.Octet();
                intervalles.push_back(ia);
            }
            int const texte = std::min(longueur, 1 << 16);
            std::vector<rm::Troncon> const troncons = rm::DecoupeEnTroncons(texte, intervalles);
            int courant = 0;
            for (rm::Troncon const &t : troncons) {
                Verifie(t.debut == courant && t.fin > t.debut);
                courant = t.fin;
            }
            Verifie(courant == texte);
            break;
        }
        default: { // the text emptied
            rm::Edition const e = rm::BorneEdition(longueur, 0, -longueur);
            for (rm::Intervalle &m : marques)
                m = rm::DecaleIntervalle(m, e);
            for (rm::Intervalle &h : surlignes)
                h = rm::DecaleIntervalle(h, e);
            for (int &s : separateurs)
                s = rm::DecalePosition(s, e);
            longueur = 0;
            break;
        }
        }
        VerifieMarques(marques, longueur);
        VerifieMarques(surlignes, longueur);
    }
    return 0;
}
