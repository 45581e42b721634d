/*
 * Holds the cloud histories in a map by identifier, beside a list that ranks the identifiers by
 * last addition, and turns both into stored texts and back. Additions go through NoteAjout, which
 * moves the identifier to the end of the list and evicts from its front, in map and list together.
 * Cutting a history can leave it empty but still ranked, so the writers skip empty ones. Lis
 * starts by clearing everything: it replaces the histories and never merges.
 */
#include "Quorvel/dictionaries/HistoriquesNuage.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <string>

#include "Quorvel/dictionaries/EtatChampLexical.h"
#include "libcorekit/lexicon/Jetoniseur.h"

namespace {

// An identifier as stored: signed (as the first builds wrote it) or unsigned
// decimal, the same 32 bits; nothing for anything else.
std::optional<uint32_t> LisIdentifiant(UniChaine const &texte)
{
    std::string const s = to_string(texte);
    // Eleven characters is the longest valid form, "-2147483648".
    if (s.empty() || s.size() > 11)
        return std::nullopt;
    int64_t valeur = 0;
    auto const [fin, erreur] = std::from_chars(s.data(), s.data() + s.size(), valeur);
    // from_chars stops at the first character it cannot use, so the end must be reached too: "12a"
    // yields 12 but is refused.
    if (erreur != std::errc() || fin != s.data() + s.size() || valeur < INT32_MIN || valeur > UINT32_MAX)
        return std::nullopt;
    // The cast wraps modulo 2^32: "-1" and "4294967295" give the same identifier.
    return static_cast<uint32_t>(valeur);
}

} // namespace

HistoriquesNuage &HistoriquesNuage::Instance()
{
    static HistoriquesNuage instance;
    return instance;
}

HistoriquesNuage::Historique const *HistoriquesNuage::Trouve(uint32_t id) const
{
    auto const it = historiques.find(id);
    return it == historiques.end() ? nullptr : &it->second;
}

void HistoriquesNuage::CoupeApres(uint32_t id, std::size_t position)
{
    auto const it = historiques.find(id);
    // Cutting at 0 empties the history but keeps its entry and its rank.
    if (it != historiques.end() && position < it->second.size())
        it->second.erase(it->second.begin() + static_cast<std::ptrdiff_t>(position), it->second.end());
}

void HistoriquesNuage::Ajoute(uint32_t id, EtatChampLexical *etat)
{
    // Ownership is taken first, and a null state returns before operator[] could create an empty
    // history.
    PtrEtat possede(etat);
    if (!possede)
        return;
    historiques[id].push_back(std::move(possede));
    NoteAjout(id);
}

void HistoriquesNuage::NoteAjout(uint32_t id)
{
    // Removing before appending keeps an identifier listed once: with 5, 7, 9, an addition to 7
    // gives 5, 9, 7.
    ordre.erase(std::remove(ordre.begin(), ordre.end(), id), ordre.end());
    ordre.push_back(id);
    while (ordre.size() > kMaxHistoriques) {
        historiques.erase(ordre.front());
        ordre.erase(ordre.begin());
    }
}

void HistoriquesNuage::Vide()
{
    historiques.clear();
    ordre.clear();
}

std::vector<UniChaine> HistoriquesNuage::DonneTextes() const
{
    std::vector<UniChaine> textes;
    for (auto const &[id, historique] : historiques) {
        std::vector<UniChaine> etats;
        for (PtrEtat const &etat : historique)
            if (etat)
                etats.push_back(etat->DonneXml());
        if (etats.empty())
            continue;
        UniChaine texte(std::to_string(static_cast<int32_t>(id)), UniChaine::kCodageUTF8);
        texte += UniChaine(u":");
        texte += UniChaineJoindre(UniChaine(u"|"), etats, true);
        textes.push_back(std::move(texte));
    }
    return textes;
}

UniChaine HistoriquesNuage::DonneTexteOrdre() const
{
    std::vector<UniChaine> ids;
    for (uint32_t const id : ordre)
        if (auto const it = historiques.find(id); it != historiques.end() && !it->second.empty())
            ids.emplace_back(std::to_string(id), UniChaine::kCodageUTF8);
    return UniChaineJoindre(UniChaine(u"|"), ids, false);
}

void HistoriquesNuage::Lis(ContextePerso const &perso, std::vector<UniChaine> const &textes,
                           UniChaine const &texteOrdre)
{
    Vide();
    // Without an order (the older form), the histories count as added to in
    // the order they were stored.
    std::vector<uint32_t> lus;
    for (UniChaine const &texte : textes) {
        // Only the first colon separates, so colons inside the states' XML stay in the states.
        std::u16string_view const brut = texte.Texte();
        std::size_t const deuxPoints = brut.find(u':');
        if (deuxPoints == std::u16string_view::npos)
            continue;
        std::optional<uint32_t> const id = LisIdentifiant(UniChaine(brut.substr(0, deuxPoints)));
        if (!id)
            continue;
        // The entry exists from here on, even if no piece below is kept. Two texts with the same
        // identifier fill one history.
        Historique &historique = historiques[*id];
        for (UniChaine const &piece :
             UniChaineJetonise(UniChaine(brut.substr(deuxPoints + 1)), u'|', true, true)) {
            PtrEtat etat(CreeEtatDepuisXml(perso, piece));
            // The cast also fails on a null state; what is not moved into the history is released
            // with etat.
            if (dynamic_cast<EtatChampLexical const *>(etat.get()))
                historique.push_back(std::move(etat));
        }
        lus.erase(std::remove(lus.begin(), lus.end(), *id), lus.end());
        lus.push_back(*id);
    }
    std::vector<uint32_t> rangs;
    for (UniChaine const &piece : UniChaineJetonise(texteOrdre, u'|', false, false))
        if (std::optional<uint32_t> const id = LisIdentifiant(piece); id && historiques.count(*id) != 0)
            rangs.push_back(*id);
    // Those the order does not name are older than those it names.
    for (uint32_t const id : lus)
        if (std::find(rangs.begin(), rangs.end(), id) == rangs.end())
            ordre.push_back(id);
    // If the texts gave 3, 8, 5 and the order says "8|3", the list becomes 5, 8, 3.
    for (uint32_t const id : rangs)
        NoteAjout(id);
    // Identifiers pushed directly above did not pass through NoteAjout, so the bound is applied
    // once more here.
    while (ordre.size() > kMaxHistoriques) {
        historiques.erase(ordre.front());
        ordre.erase(ordre.begin());
    }
}
