#include "modules/common/dicoperso/InflexionsLexique.h"

#include <algorithm>
#include <map>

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

// The stored forms that end with the ending, at most `maximum`.
std::vector<nbk::AutomateAcycliqueMin::_Forme> FormesFinissantPar(lexique::Lexique const &lexique,
                                                                  std::u16string const &fin, uint64_t maximum)
{
    nbk::AutomateAcycliqueMin::ListeFormes formes;
    try {
        lexique.AutomateFormes().FormesPourJoker(nbk::ChaineN(u"*" + fin), formes, 0, maximum);
    } catch (nbk::exceptions::Exception const &) {
        return {};
    }
    return std::vector<nbk::AutomateAcycliqueMin::_Forme>(formes.begin(), formes.end());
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
        for (auto const &trouvee : FormesFinissantPar(lexique, fin, 300)) {
            std::u16string const lemme(trouvee.forme.Prete());
            if (lemme == mot)
                continue;
            std::vector<lexique::Lexique::Lecture> lectures;
            try {
                lexique.LecturesDeForme(trouvee.no, trouvee.forme, lectures);
            } catch (nbk::exceptions::Exception const &) {
                continue;
            }
            bool estLemme = false;
            for (auto const &l : lectures)
                if (l.categorie == categorie && l.lemme == lemme && (l.traits & lexique::traits::kPluriel) == 0 &&
                    (l.traits & lexique::traits::kFeminin) == 0)
                    estLemme = true;
            if (!estLemme)
                continue;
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
        }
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

std::u16string ModeleSelonLexique(lexique::Lexique const &lexique, std::u16string const &infinitif,
                                  std::size_t minimum)
{
    if (infinitif.size() <= minimum)
        return {};
    for (std::size_t k = std::min<std::size_t>(infinitif.size() - 1, 7); k >= minimum; --k) {
        std::u16string const fin = infinitif.substr(infinitif.size() - k);
        std::u16string meilleur;
        int frequence = -1;
        for (auto const &trouvee : FormesFinissantPar(lexique, fin, 400)) {
            std::u16string const forme(trouvee.forme.Prete());
            if (forme == infinitif)
                continue;
            std::vector<lexique::Lexique::Lecture> lectures;
            try {
                lexique.LecturesDeForme(trouvee.no, trouvee.forme, lectures);
            } catch (nbk::exceptions::Exception const &) {
                continue;
            }
            for (auto const &l : lectures)
                if (l.categorie == lexique::Categorie::Verbe && (l.traits & lexique::traits::kInfinitif) != 0 &&
                    l.lemme == forme && int(l.classeFrequence) > frequence) {
                    frequence = l.classeFrequence;
                    meilleur = forme;
                }
        }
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
