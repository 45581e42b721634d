#include "modules/common/dicoperso/InflexionsLexique.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "modules/common/lexique/Lexique.h"

namespace modules {

namespace {

std::size_t PrefixeCommun(std::u16string const &a, std::u16string const &b)
{
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

// The forms of a lexicon in the order of their reversed texts: the forms that
// end with a given ending make one range of it, found by binary search. A
// search of the automaton for "*ending" walks every node instead, and a new
// noun or adjective tries up to five endings for each of its forms, so that
// adding a word cost several walks of the whole lexicon.
class FinsFormesInflexions {
public:
    explicit FinsFormesInflexions(nbk::AutomateAcycliqueMin const &automate)
    {
        try {
            uint32_t const n = automate.NombreDeFormes();
            formes.reserve(n);
            nbk::AutomateAcycliqueMin::_Forme f;
            for (uint32_t no = 0; no < n; ++no) {
                if (!automate.FormePourNo(no, f))
                    continue;
                std::u16string_view const texte = f.forme.Prete();
                if (texte.size() > UINT16_MAX || textes.size() + texte.size() > UINT32_MAX)
                    continue;
                formes.push_back({static_cast<uint32_t>(textes.size()), static_cast<uint16_t>(texte.size()), no});
                textes.append(texte.rbegin(), texte.rend());
            }
        } catch (nbk::exceptions::Exception const &) {
            // A damaged automaton gives no ending: the words take the regular rules.
            formes.clear();
            textes.clear();
        }
        std::sort(formes.begin(), formes.end(),
                  [this](Forme const &a, Forme const &b) { return Inverse(a) < Inverse(b); });
    }

    // The forms that end with the ending, the lowest numbers first, at most
    // `maximum` of them (0: all).
    std::vector<nbk::AutomateAcycliqueMin::_Forme> FinissantPar(std::u16string const &fin, std::size_t maximum) const
    {
        std::u16string const inverse(fin.rbegin(), fin.rend());
        auto const debut = std::lower_bound(formes.begin(), formes.end(), inverse,
                                            [this](Forme const &f, std::u16string const &t) { return Inverse(f) < t; });
        auto const finPlage = std::partition_point(
            debut, formes.end(), [this, &inverse](Forme const &f) { return Inverse(f).starts_with(inverse); });
        std::vector<Forme> const trouvees = PlusPetitsNumeros(debut, finPlage, maximum);
        std::vector<nbk::AutomateAcycliqueMin::_Forme> resultat(trouvees.size());
        for (std::size_t i = 0; i < trouvees.size(); ++i) {
            std::u16string_view const t = Inverse(trouvees[i]);
            resultat[i].forme = nbk::ChaineN(std::u16string_view(std::u16string(t.rbegin(), t.rend())));
            resultat[i].no = trouvees[i].no;
        }
        return resultat;
    }

private:
    struct Forme {
        uint32_t debut;
        uint16_t longueur;
        uint32_t no;
    };
    using Iterateur = std::vector<Forme>::const_iterator;

    // The forms of the range with the lowest numbers, at most `maximum` (0:
    // all), in the order of their numbers. The short endings ("es", "er")
    // cover tens of thousands of forms and come back for every word added:
    // their selection is kept, so that each is sorted out once.
    std::vector<Forme> PlusPetitsNumeros(Iterateur debut, Iterateur fin, std::size_t maximum) const
    {
        auto const parNo = [](Forme const &a, Forme const &b) { return a.no < b.no; };
        auto const taille = static_cast<std::size_t>(fin - debut);
        bool const grande = maximum != 0 && taille > kPlageGardeeMin && taille > 4 * maximum;
        auto const cle = std::make_tuple(static_cast<std::size_t>(debut - formes.begin()), taille, maximum);
        if (grande) {
            std::lock_guard<std::mutex> const garde(verrouSelections);
            auto const trouve = selections.find(cle);
            if (trouve != selections.end())
                return trouve->second;
        }
        std::vector<Forme> trouvees(debut, fin);
        if (maximum != 0 && trouvees.size() > maximum) {
            std::nth_element(trouvees.begin(), trouvees.begin() + static_cast<std::ptrdiff_t>(maximum),
                             trouvees.end(), parNo);
            trouvees.resize(maximum);
        }
        std::sort(trouvees.begin(), trouvees.end(), parNo);
        if (grande) {
            std::lock_guard<std::mutex> const garde(verrouSelections);
            if (selections.size() < kNbSelectionsGardeesMax)
                selections.emplace(cle, trouvees);
        }
        return trouvees;
    }
    static constexpr std::size_t kPlageGardeeMin = 1000;
    // A bound on the memory the kept selections take (each holds a few
    // hundred forms of 12 bytes at most).
    static constexpr std::size_t kNbSelectionsGardeesMax = 8192;
    mutable std::mutex verrouSelections;
    mutable std::map<std::tuple<std::size_t, std::size_t, std::size_t>, std::vector<Forme>> selections;
    std::u16string_view Inverse(Forme const &f) const
    {
        return std::u16string_view(textes).substr(f.debut, f.longueur);
    }

    std::u16string textes; // every form reversed, end to end
    std::vector<Forme> formes;
};

// The index of the lexicon, built at its first use and kept for the few
// lexicons used last (a process uses one or two; tests open many small ones).
std::shared_ptr<FinsFormesInflexions const> FinsDuLexique(lexique::Lexique const &lexique)
{
    constexpr std::size_t kNbLexiquesGardes = 4;
    static std::mutex verrou;
    static std::vector<std::pair<uint64_t, std::shared_ptr<FinsFormesInflexions const>>> gardes;
    std::lock_guard<std::mutex> const garde(verrou);
    auto const trouve = std::find_if(gardes.begin(), gardes.end(),
                                     [&lexique](auto const &g) { return g.first == lexique.Ident(); });
    if (trouve != gardes.end()) {
        auto const index = trouve->second;
        gardes.erase(trouve);
        gardes.emplace_back(lexique.Ident(), index);
        return index;
    }
    auto index = std::make_shared<FinsFormesInflexions const>(lexique.AutomateFormes());
    if (gardes.size() >= kNbLexiquesGardes)
        gardes.erase(gardes.begin());
    gardes.emplace_back(lexique.Ident(), index);
    return index;
}

// The stored forms that end with the ending, at most `maximum`.
std::vector<nbk::AutomateAcycliqueMin::_Forme> FormesFinissantPar(lexique::Lexique const &lexique,
                                                                  std::u16string const &fin, uint64_t maximum)
{
    return FinsDuLexique(lexique)->FinissantPar(fin, static_cast<std::size_t>(maximum));
}

// Each stored form that ends with the ending (at most `maximum`) but the word
// itself, with its readings; a form whose readings cannot be read is passed over.
template <class Traite>
void PourChaqueFormeFinissantPar(lexique::Lexique const &lexique, std::u16string const &fin, uint64_t maximum,
                                 std::u16string_view mot, Traite &&traite)
{
    for (auto const &trouvee : FormesFinissantPar(lexique, fin, maximum)) {
        if (trouvee.forme.Prete() == mot)
            continue;
        std::vector<lexique::Lexique::Lecture> lectures;
        try {
            lexique.LecturesDeForme(trouvee.no, trouvee.forme, lectures);
        } catch (nbk::exceptions::Exception const &) {
            continue;
        }
        traite(trouvee, lectures);
    }
}

} // namespace

std::u16string ChangementFin::Applique(std::u16string const &mot) const
{
    if (!mot.ends_with(retire))
        return mot;
    return mot.substr(0, mot.size() - retire.size()) + ajoute;
}

std::optional<ChangementFin> ChangementSelonLexique(lexique::Lexique const &lexique, std::u16string const &mot,
                                                    lexique::Categorie categorie, uint32_t traits, uint32_t exclus)
{
    if (mot.size() < 3)
        return std::nullopt;
    std::size_t const plusLongue = std::min<std::size_t>(mot.size() - 1, 6);
    for (std::size_t k = plusLongue; k >= 2; --k) {
        std::u16string const fin = mot.substr(mot.size() - k);
        std::map<std::pair<std::u16string, std::u16string>, int> votes;
        PourChaqueFormeFinissantPar(lexique, fin, 300, mot, [&](auto const &trouvee, auto const &lectures) {
            std::u16string const lemme(trouvee.forme.Prete());
            bool estLemme = false;
            for (auto const &l : lectures)
                if (l.categorie == categorie && l.lemme == lemme && (l.traits & lexique::traits::kPluriel) == 0 &&
                    (l.traits & lexique::traits::kFeminin) == 0)
                    estLemme = true;
            if (!estLemme)
                return;
            std::vector<lexique::Lexique::Lecture> formes;
            lexique.Formes(trouvee.forme, traits, formes, categorie);
            for (auto const &f : formes) {
                if ((f.traits & exclus) != 0)
                    continue;
                std::size_t const p = PrefixeCommun(lemme, f.forme);
                // The change must lie within the shared ending.
                if (lemme.size() - p > k)
                    break;
                ++votes[{lemme.substr(p), f.forme.substr(p)}];
                break;
            }
        });
        if (!votes.empty()) {
            auto const meilleur = std::max_element(votes.begin(), votes.end(),
                                                   [](auto const &a, auto const &b) { return a.second < b.second; });
            return ChangementFin{meilleur->first.first, meilleur->first.second};
        }
        if (k == 2)
            break;
    }
    return std::nullopt;
}

std::optional<lexique::Categorie> CategorieSelonLexique(lexique::Lexique const &lexique, std::u16string const &mot)
{
    constexpr std::size_t kFinMin = 3;
    constexpr int kFormesMin = 3;
    if (mot.size() <= kFinMin)
        return std::nullopt;
    for (std::size_t k = std::min<std::size_t>(mot.size() - 1, 6); k >= kFinMin; --k) {
        std::u16string const fin = mot.substr(mot.size() - k);
        int formes = 0;
        std::array<int, lexique::kNbCategories> votes{};
        PourChaqueFormeFinissantPar(lexique, fin, 300, mot, [&](auto const &, auto const &lectures) {
            std::array<bool, lexique::kNbCategories> vues{};
            for (auto const &l : lectures) {
                auto const c = static_cast<std::size_t>(l.categorie);
                if (c < vues.size() && !vues[c]) {
                    vues[c] = true;
                    ++votes[c];
                }
            }
            if (!lectures.empty())
                ++formes;
        });
        if (formes >= kFormesMin) {
            auto const meilleure = std::max_element(votes.begin(), votes.end());
            if (*meilleure >= kFormesMin && 4 * *meilleure >= 3 * formes)
                return static_cast<lexique::Categorie>(meilleure - votes.begin());
            return std::nullopt;
        }
        if (k == kFinMin)
            break;
    }
    return std::nullopt;
}

std::u16string ModeleSelonLexique(lexique::Lexique const &lexique, std::u16string const &infinitif,
                                  std::size_t minimum)
{
    if (infinitif.size() <= minimum)
        return {};
    for (std::size_t k = std::min<std::size_t>(infinitif.size() - 1, 7); k >= minimum; --k) {
        std::u16string const fin = infinitif.substr(infinitif.size() - k);
        std::u16string meilleur;
        int frequence = -1;
        PourChaqueFormeFinissantPar(lexique, fin, 400, infinitif, [&](auto const &trouvee, auto const &lectures) {
            std::u16string const forme(trouvee.forme.Prete());
            for (auto const &l : lectures)
                if (l.categorie == lexique::Categorie::Verbe && (l.traits & lexique::traits::kInfinitif) != 0 &&
                    l.lemme == forme && int(l.classeFrequence) > frequence) {
                    frequence = l.classeFrequence;
                    meilleur = forme;
                }
        });
        if (!meilleur.empty())
            return meilleur;
        if (k == minimum)
            break;
    }
    return {};
}

std::vector<std::u16string> ConjugueSelonModele(lexique::Lexique const &lexique, std::u16string const &verbe,
                                                std::u16string const &modele)
{
    std::vector<lexique::Lexique::Lecture> formes;
    lexique.Formes(nbk::ChaineN(modele), 0, formes, lexique::Categorie::Verbe);
    std::vector<std::u16string> resultat;
    if (formes.empty())
        return resultat;
    // The model's stem is what all its forms begin with; the rest of its
    // infinitive is the ending that the verb's own ending takes the place of.
    std::size_t radical = modele.size();
    for (auto const &f : formes)
        radical = std::min(radical, PrefixeCommun(modele, f.forme));
    std::u16string const radicalModele = modele.substr(0, radical);
    std::size_t const fin = modele.size() - radical;
    if (verbe.size() <= fin)
        return resultat;
    std::u16string const radicalVerbe = verbe.substr(0, verbe.size() - fin);
    for (auto const &f : formes) {
        if (f.forme.compare(0, radicalModele.size(), radicalModele) != 0)
            continue;
        std::u16string const forme = radicalVerbe + f.forme.substr(radicalModele.size());
        if (std::find(resultat.begin(), resultat.end(), forme) == resultat.end())
            resultat.push_back(forme);
    }
    return resultat;
}

} // namespace modules
