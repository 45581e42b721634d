#pragma once

// The cloud histories of the lexical-field work: for each look-up of a
// headword, under a random identifier, the pages reached by clicking words in
// its cloud, in order. Process-wide, kept in the "bibliotheque" preferences
// from one run to the next.
//
// Stored form: "historiquesNavigationNuage" is a list of texts "<id>:<state>|
// <state>|…", the identifier written as a signed decimal, the states' XML texts
// joined with "|" and a backslash before every "|" and backslash inside them;
// "ordreHistoriquesNavigationNuageChLex" holds the identifiers, unsigned,
// joined with "|", from the history least recently added to. At most
// kMaxHistoriques histories are kept: a new one pushes out the history least
// recently added to. Empty histories are not written. The older form, joined
// without escapes, reads the same way (its texts held no backslash that meant
// itself).
//
// GUI thread only, unguarded.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "libcorekit/strings/UniChaine.h"

struct EtatChampLexical;

class HistoriquesNuage {
public:
    static constexpr std::size_t kMaxHistoriques = 20;
    // Each state is held by the history (one reference).
    using Historique = std::vector<PtrEtat>;

    HistoriquesNuage() = default;
    HistoriquesNuage(HistoriquesNuage const &) = delete;
    HistoriquesNuage &operator=(HistoriquesNuage const &) = delete;

    // The process's histories.
    static HistoriquesNuage &Instance();

    // The history of that identifier, or null.
    Historique const *Trouve(uint32_t id) const;
    // The states of that history from position on are let go (none: nothing).
    void CoupeApres(uint32_t id, std::size_t position);
    // Appends a copy of the state (count 1 taken over) to that history,
    // created when absent; the history becomes the most recently added to,
    // and the oldest ones beyond the bound go.
    void Ajoute(uint32_t id, EtatChampLexical *etat);
    void Vide();
    std::size_t Taille() const { return historiques.size(); }
    // The identifiers, from the least recently added to.
    std::vector<uint32_t> const &DonneOrdre() const { return ordre; }

    // The stored texts (histories in ascending identifier order) and order.
    std::vector<UniChaine> DonneTextes() const;
    UniChaine DonneTexteOrdre() const;
    // Replaces the histories with those the texts give: a text without ":"
    // before its states, with an identifier that does not read as a 32-bit
    // number, or pieces that are no lexical-field state are left out. The
    // order text, when it names them, says which were added to last.
    void Lis(ContextePerso const &perso, std::vector<UniChaine> const &textes, UniChaine const &texteOrdre);

    // Through the "bibliotheque" preferences of the program's store (nothing
    // without a store).
    void Sauvegarde() const;
    void Charge(ContextePerso const &perso);
    // Charge, the first time only: every change is saved as it is made, so
    // the preferences never hold more than the process has, and reading them
    // again would only lose the centre words the stored form does not keep.
    void ChargeUneFois(ContextePerso const &perso);

private:
    void NoteAjout(uint32_t id);

    std::map<uint32_t, Historique> historiques;
    std::vector<uint32_t> ordre;
    bool charge = false;
};
