#include "modules/common/analyse/ProposeurMots.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/forms/CompareInfoFormeDico.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "modules/common/analyse/VerificateurMots.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

namespace analyseur {

namespace {

// The near words asked of the error model: those kept and a few more for the
// ranking to choose from (the search's walk stops once it holds them).
constexpr uint64_t kNbCandidats = 2 * ProposeurMots::kNbPropositionsMax;

struct Candidat {
    std::shared_ptr<rdico::InfoFormeDico> forme;
    std::u16string texte; // in the word's case
    int distance = 0;
    double cout = 0.0;
    int frequence = 0;
};

rdico::InterfaceRechercheDico::TableOptions Options(eLangue langue, bool recuperation)
{
    rdico::InterfaceRechercheDico::TableOptions options;
    options.Insere(rdico::MalgrayCasse, 1);
    options.Insere(rdico::NePasInclureLocutions, 1);
    options.Insere(rdico::BitsLanguesActives, uint64_t{1} << static_cast<int>(langue));
    if (recuperation) {
        options.Insere(rdico::AvecRecuperation, 1);
        options.Insere(rdico::LimiteTemps, 1);
        options.Insere(rdico::MaxMotsATrouver, kNbCandidats);
    } else {
        options.Insere(rdico::MalgrayAccent, 1);
    }
    return options;
}

// The frequency class of a form of the lexicon (0 for another dictionary's).
int Frequence(rdico::InfoFormeDico const &forme)
{
    auto const *f = dynamic_cast<recherche::FormeDicoLexique const *>(&forme);
    return f != nullptr ? f->ClasseFrequence() : forme.Freq();
}

} // namespace

double ProposeurMots::Cout(std::u16string_view mot, eCasse casse, rdico::InfoFormeDico const &forme)
{
    std::u16string_view const chaine = forme.DonneChaine().Prete();
    // A near word costs what the search priced its edits at (keyboard
    // neighbours, doubled letters, swaps, accents, sounds spelt otherwise);
    // a form that differs only by case and accents costs its accents.
    auto const *f = dynamic_cast<recherche::FormeDicoLexique const *>(&forme);
    double cout = f != nullptr && f->EstApprochee() ? -f->Score()
                                                    : kCoutAccent * static_cast<double>(Distance(mot, chaine));
    // A word in small letters is rather a common word than a name.
    if (casse == eCasse::Minuscules && DonneCasse(chaine) != eCasse::Minuscules)
        cout += kCoutNomPropre;
    return cout;
}

ProposeurMots::ProposeurMots(ContextePerso const &contexte_, rdico::InterfaceRechercheDico &dico_, eLangue langue_)
    : contexte(contexte_), dico(dico_), langue(langue_)
{
}

int ProposeurMots::Distance(std::u16string_view a, std::u16string_view b)
{
    auto const cout = [](char16_t x, char16_t y) {
        if (UniCaractere::Minuscule(x) == UniCaractere::Minuscule(y))
            return 0;
        return UniCaractere::DonneMinSansAccent(x) == UniCaractere::DonneMinSansAccent(y) ? 1 : 2;
    };
    std::size_t const n = a.size(), m = b.size();
    // Three rows of the table are enough for the swaps of two letters.
    std::vector<int> avant(m + 1), precedente(m + 1), courante(m + 1);
    for (std::size_t j = 0; j <= m; ++j)
        precedente[j] = static_cast<int>(2 * j);
    for (std::size_t i = 1; i <= n; ++i) {
        courante[0] = static_cast<int>(2 * i);
        for (std::size_t j = 1; j <= m; ++j) {
            int d = std::min({precedente[j] + 2, courante[j - 1] + 2, precedente[j - 1] + cout(a[i - 1], b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1] && a[i - 1] != b[j - 1])
                d = std::min(d, avant[j - 2] + 2);
            courante[j] = d;
        }
        std::swap(avant, precedente);
        std::swap(precedente, courante);
    }
    return precedente[m];
}

std::vector<std::u16string> ProposeurMots::Propose(std::u16string_view mot) const
{
    std::vector<std::u16string> propositions;
    if (mot.empty() || mot.size() > kLongueurMax)
        return propositions;
    eCasse const casse = DonneCasse(mot);
    nbk::ChaineN const texte{mot};

    // The forms equal but for case and accents, in the engine's order of forms
    // (which puts the more frequent first); then the near words, in the order of
    // the error model's cost.
    rdico::ListeInfoFormes egales, proches;
    dico.DonneMots(texte, Options(langue, false), egales, nullptr);
    std::vector<std::shared_ptr<rdico::InfoFormeDico>> trouvees(egales.begin(), egales.end());
    rdico::CompareInfoFormeDico const ordre(contexte, texte, Options(langue, false), false);
    std::stable_sort(trouvees.begin(), trouvees.end(), [&ordre](auto const &a, auto const &b) {
        return a && b && ordre(a, b);
    });
    dico.DonneMots(texte, Options(langue, true), proches, nullptr);
    trouvees.insert(trouvees.end(), proches.begin(), proches.end());

    std::vector<Candidat> candidats;
    for (auto const &forme : trouvees) {
        // "aimè" of "aimè-je" is no word to put in place of another.
        if (!forme || SeulementAvantJe(*forme))
            continue;
        std::u16string_view const chaine = forme->DonneChaine().Prete();
        if (chaine.empty() || chaine == mot)
            continue;
        // A proper noun keeps its capitals; a word of the dictionary takes the
        // capitals of the word it replaces.
        std::u16string ecrit = casse == eCasse::Titre || casse == eCasse::Majuscules
                                   ? AppliqueCasse(chaine, casse)
                                   : std::u16string(chaine);
        if (ecrit == mot)
            continue;
        int distance = Distance(mot, chaine);
        // A word in small letters is rather a common word than a name.
        if (casse == eCasse::Minuscules && DonneCasse(chaine) != eCasse::Minuscules)
            ++distance;
        candidats.push_back({forme, std::move(ecrit), distance, Cout(mot, casse, *forme), Frequence(*forme)});
    }
    // The fewest edits first (an accent counts half a letter); among equals
    // the cheapest edit as the search priced it, then the more frequent word,
    // then the order above.
    std::stable_sort(candidats.begin(), candidats.end(), [](Candidat const &a, Candidat const &b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        if (a.cout != b.cout)
            return a.cout < b.cout;
        return a.frequence > b.frequence;
    });
    // Two spellings that differ only by their capitals are one proposition: the
    // first, the nearer to the word.
    auto const memeMot = [](std::u16string const &a, std::u16string const &b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
                   return UniCaractere::Minuscule(x) == UniCaractere::Minuscule(y);
               });
    };
    for (Candidat &c : candidats) {
        if (std::any_of(propositions.begin(), propositions.end(),
                        [&](std::u16string const &p) { return memeMot(p, c.texte); }))
            continue;
        propositions.push_back(std::move(c.texte));
        if (propositions.size() == kNbPropositionsMax)
            break;
    }
    return propositions;
}

} // namespace analyseur
