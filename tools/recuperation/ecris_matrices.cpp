// ecris_matrices: writes the cost matrices with which the recovery of unknown
// words prices typing errors, from a small text source of ours:
//
//   ecris_matrices --source <matrices.txt> --sortie <MatricesCout.XX.qmc>
//
// The source is UTF-8, one directive a line; "#" starts a comment, blank lines
// are skipped. Directives apply in file order, a later one overriding an earlier
// one on the same cell. Costs are whole numbers from 1 to 255 (0 would mean
// "not priced"). Letters are a to z; a row may also be "debut" (at the start of
// the form) or "fin" (after the typed word, or at the end of the form) where the
// matrix has such a row.
//
//   clavier <cost>           substitution of a letter by its left or right
//                            neighbour on the program's QWERTY grid of keys
//   clavier-azerty <cost>    the same for the few neighbours that differ on an
//                            AZERTY keyboard (a z, q s, w x, z e, l m)
//   voisine-tapee <cost>     a typed letter next to a keyboard neighbour that the
//                            form has (deletion after and before)
//   doublee <cost>           a letter doubled in the form but typed once, and a
//                            letter typed twice where the form has it once
//   confusion <a> <b> <cost> substitution of a for b and of b for a
//   <matrix> <row> <column> <cost>, the matrix being one of substitution,
//                            insertion-apres, insertion-avant, suppression-apres,
//                            suppression-avant, inversion (row: the typed letter
//                            for substitution and inversion; see
//                            libparlance/prisms/RecuperationGraphique.h)
//   cout <name> <cost>       the single costs: insertion-separateur,
//                            substitution-proche, accent-e-final, suppression,
//                            lettre-finale-doublee, inversion, repetition-paire,
//                            suppression-finale
//
// A faulty line stops the tool with the file, the line and the reason; nothing
// is written then.

#include <cstdint>
#include <istream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "libcorekit/foundation/Flux.h"
#include "libparlance/prisms/ProximiteToucheClavier.h"
#include "libparlance/prisms/RecuperationGraphique.h"
#include "tools/OptionsOutil.h"
#include "tools/multilingue/EcritDepuisSource.h"

namespace {

using M = typInfoErreurMatriceCout;

struct EcrivainMatrices {
    M matrices;
    void Ecris(nbk::FluxSortie &flux) const { EcrisMatricesCout(flux, matrices); }
};

[[noreturn]] void Refuse(uint64_t ligne, std::string const &raison)
{
    throw std::runtime_error("ligne " + std::to_string(ligne) + " : " + raison);
}

bool EstLettre(char16_t c)
{
    return c >= u'a' && c <= u'z';
}

// The row or column of a letter, or of "debut" / "fin" when allowed.
int Index(std::string const &mot, bool rangeesSpeciales, uint64_t ligne)
{
    if (mot.size() == 1 && EstLettre(static_cast<char16_t>(mot[0])))
        return mot[0] - 'a';
    if (rangeesSpeciales && mot == "debut")
        return M::kRangeeDebut;
    if (rangeesSpeciales && mot == "fin")
        return M::kRangeeFin;
    Refuse(ligne, "lettre attendue : « " + mot + " »");
}

uint8_t Cout(std::string const &mot, uint64_t ligne)
{
    uint64_t v = 0;
    if (!LisEntier(mot, v) || v == 0 || v > 255)
        Refuse(ligne, "coût attendu de 1 à 255 : « " + mot + " »");
    return static_cast<uint8_t>(v);
}

// Both neighbours of each letter, as the grid or the AZERTY table gives them.
template <typename Voisins>
void PourChaqueVoisin(Voisins &&voisins, auto &&f)
{
    for (char16_t c = u'a'; c <= u'z'; ++c)
        for (char16_t v : voisins(c))
            if (EstLettre(v))
                f(c - u'a', v - u'a');
}

void Lis(std::istream &entree, EcrivainMatrices &ecrivain)
{
    M &m = ecrivain.matrices;
    ProximiteToucheClavierQWERTY const &clavier = *ProximiteToucheClavierQWERTY::Global();
    auto const qwerty = [&](char16_t c) {
        return std::vector<char16_t>{clavier.DonneCarGauche(c), clavier.DonneCarDroite(c)};
    };
    auto const azerty = [&](char16_t c) {
        return std::vector<char16_t>{clavier.DonneCarGaucheAZERTY(c), clavier.DonneCarDroiteAZERTY(c)};
    };
    struct Matrice {
        char const *nom;
        uint8_t *cellules;
        bool rangeesSpeciales;
    } const matrices[] = {
        {"substitution", &m.substitution[0][0], false},
        {"insertion-apres", &m.insertionApres[0][0], true},
        {"insertion-avant", &m.insertionAvant[0][0], false},
        {"suppression-apres", &m.suppressionApres[0][0], true},
        {"suppression-avant", &m.suppressionAvant[0][0], false},
        {"inversion", &m.inversion[0][0], false},
    };
    struct Seul {
        char const *nom;
        uint8_t *cout;
    } const seuls[] = {
        {"insertion-separateur", &m.insertionSeparateur},   {"substitution-proche", &m.substitutionProche},
        {"accent-e-final", &m.accentEFinal},                {"suppression", &m.suppressionDefaut},
        {"lettre-finale-doublee", &m.lettreFinaleDoublee},  {"inversion", &m.inversionDefaut},
        {"repetition-paire", &m.repetitionPaire},           {"suppression-finale", &m.suppressionFinaleDefaut},
    };

    std::string texte;
    for (uint64_t ligne = 1; std::getline(entree, texte); ++ligne) {
        if (auto const diese = texte.find('#'); diese != std::string::npos)
            texte.erase(diese);
        std::istringstream flux(texte);
        std::vector<std::string> mots;
        for (std::string mot; flux >> mot;)
            mots.push_back(mot);
        if (mots.empty())
            continue;
        std::string const &directive = mots[0];
        auto const attends = [&](std::size_t n) {
            if (mots.size() != n)
                Refuse(ligne, "« " + directive + " » prend " + std::to_string(n - 1) + " valeurs");
        };
        if (directive == "clavier" || directive == "clavier-azerty") {
            attends(2);
            uint8_t const c = Cout(mots[1], ligne);
            auto const f = [&](int a, int b) { m.substitution[a][b] = c; };
            if (directive == "clavier")
                PourChaqueVoisin(qwerty, f);
            else
                PourChaqueVoisin(azerty, f);
        } else if (directive == "voisine-tapee") {
            attends(2);
            uint8_t const c = Cout(mots[1], ligne);
            PourChaqueVoisin(qwerty, [&](int lettre, int voisine) {
                m.suppressionApres[lettre][voisine] = c;
                m.suppressionAvant[lettre][voisine] = c;
            });
        } else if (directive == "doublee") {
            attends(2);
            uint8_t const c = Cout(mots[1], ligne);
            for (int i = 0; i < M::kNbLettres; ++i)
                m.insertionApres[i][i] = m.suppressionApres[i][i] = c;
        } else if (directive == "confusion") {
            attends(4);
            int const a = Index(mots[1], false, ligne), b = Index(mots[2], false, ligne);
            m.substitution[a][b] = m.substitution[b][a] = Cout(mots[3], ligne);
        } else if (directive == "cout") {
            attends(3);
            Seul const *s = nullptr;
            for (Seul const &candidat : seuls)
                if (mots[1] == candidat.nom)
                    s = &candidat;
            if (s == nullptr)
                Refuse(ligne, "coût inconnu : « " + mots[1] + " »");
            *s->cout = Cout(mots[2], ligne);
        } else {
            Matrice const *matrice = nullptr;
            for (Matrice const &candidate : matrices)
                if (directive == candidate.nom)
                    matrice = &candidate;
            if (matrice == nullptr)
                Refuse(ligne, "directive inconnue : « " + directive + " »");
            attends(4);
            int const rangee = Index(mots[1], matrice->rangeesSpeciales, ligne);
            int const colonne = Index(mots[2], false, ligne);
            matrice->cellules[rangee * M::kNbLettres + colonne] = Cout(mots[3], ligne);
        }
    }
    for (Seul const &s : seuls)
        if (*s.cout == 0)
            throw std::runtime_error(std::string("coût manquant : « cout ") + s.nom + " »");
}

} // namespace

int main(int argc, char **argv)
{
    return multilingue::EcritDepuisSource<EcrivainMatrices>(argc, argv, "ecris_matrices", Lis);
}
