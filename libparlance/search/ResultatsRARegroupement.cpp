// Grouping the sorted words into result lines: the forms, senses or rhymes of one
// entry that follow each other make one line.

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "libparlance/search/PrechargeMotRA.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"

namespace {

bool CategEgales(MotRechercheAvancee const &a, MotRechercheAvancee const &b)
{
    return a.CategGrammaticale().first == b.CategGrammaticale().first &&
           a.CategGrammaticale().second == b.CategGrammaticale().second;
}

bool PairesEgales(MotRechercheAvancee::ListePaires const &a, MotRechercheAvancee::ListePaires const &b)
{
    if (a.Taille() != b.Taille())
        return false;
    for (uint64_t i = 0; i < a.Taille(); ++i)
        if (a[i].first != b[i].first || a[i].second != b[i].second)
            return false;
    return true;
}

bool RimesEgales(MotRechercheAvancee::EnsembleRimes const &a, MotRechercheAvancee::EnsembleRimes const &b)
{
    if (a.Taille() != b.Taille())
        return false;
    for (auto const &e : a)
        if (!b.Contient(e))
            return false;
    return true;
}

bool ChainesEgales(MotRechercheAvancee::ListeChaines const &a, MotRechercheAvancee::ListeChaines const &b)
{
    if (a.Taille() != b.Taille())
        return false;
    for (uint64_t i = 0; i < a.Taille(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

enum class Regle {
    kAucune,
    kNbLettres,
    kSens,
    kNiveau,
    kDomaine,
    kEncyclopedique,
    kRime,
    kGenreNombre,
    kMot,
    kMemeMot,
};

// Groups one list's words as they come: a word joins the line being made or
// starts the next one. The lines are rewritten in place, front to back (a new
// line never lies past the old ones it is made of), and the words move without
// touching their counts.
template <typename Rejoint>
struct Groupeur {
    using ListeLignes = ResultatsRechercheAvanceePriveeGenerique::ListeLignes;
    using Ligne = ResultatsRechercheAvanceePriveeGenerique::Ligne;

    ListeLignes &liste;
    uint64_t lues = 0;
    uint64_t ecrites = 0;
    Ligne courante{};
    bool enCours = false;

    MotRechercheAvancee const *Prochain() const
    {
        return lues < liste.Taille() ? liste[lues].first.get() : nullptr;
    }
    void Avance(Rejoint &rejoint)
    {
        if (lues + resultats_ra::kDistancePrechargement < liste.Taille())
            resultats_ra::PrechargeMot(liste[lues + resultats_ra::kDistancePrechargement].first.get());
        MotRAPtr &mot = liste[lues++].first;
        if (enCours && rejoint(*courante.first, *mot)) {
            if (courante.second.EstVide())
                courante.second.Ajoute(courante.first);
            courante.second.Ajoute(std::move(mot));
            return;
        }
        Termine();
        courante = Ligne(std::move(mot), nbk::ListeT<MotRAPtr>());
        enCours = true;
    }
    void Termine()
    {
        if (enCours)
            liste[ecrites++] = std::move(courante);
        enCours = false;
    }
    void Finis(Rejoint &rejoint)
    {
        while (lues < liste.Taille())
            Avance(rejoint);
        Termine();
        liste.RapetisseListe(ecrites);
    }
};

} // namespace

void ResultatsRechercheAvanceePriveeGenerique::RegrouperMotsValides()
{
    RegroupeListes(motsValides, &tousLesMots);
}

void ResultatsRechercheAvanceePriveeGenerique::_RegrouperMotsValides(ListeLignes &liste)
{
    RegroupeListes(liste, nullptr);
}

void ResultatsRechercheAvanceePriveeGenerique::RegroupeListes(ListeLignes &liste, ListeLignes *toutes)
{
    if (AFiltre(kCritereRAAnagramme))
        return;

    auto regleMot = [this] {
        if (AFiltre(14))
            return true;
        auto const *mot = commun->filtres.DonneValeur(1);
        if (mot == nullptr)
            return false;
        for (char16_t const *op : {u"CommencePar", u"CommenceParExclusif", u"Contient", u"ContientExclusif",
                                   u"TerminePar", u"TermineParExclusif", u"NeCommencePasPar", u"NeContientPas",
                                   u"NeTerminePasPar"})
            if (mot->operateurs.Contient(nbk::ChaineN(op)))
                return true;
        return typeRecherche == CritereRechercheAvancee::kRechercheForme;
    };
    Regle regle = Regle::kAucune;
    if (AFiltre(6))
        regle = Regle::kNbLettres;
    else if (AFiltre(3) || AFiltre(18))
        regle = Regle::kSens;
    else if (AFiltre(11))
        regle = Regle::kNiveau;
    else if (AFiltre(4))
        regle = Regle::kDomaine;
    else if (AFiltre(5) && NbCriteresDifferents() == 1)
        regle = Regle::kEncyclopedique;
    else if (AFiltre(7) && !AFiltre(kCritereRAVariantesRimes))
        regle = Regle::kRime;
    else if (AFiltre(12) || AFiltre(13))
        regle = Regle::kGenreNombre;
    else if (regleMot())
        regle = Regle::kMot;
    else if (AFiltre(kCritereRARimes))
        regle = Regle::kMemeMot;
    if (regle == Regle::kAucune) {
        for (auto &ligne : liste)
            ligne.second.Vide();
        if (toutes != nullptr)
            for (auto &ligne : *toutes)
                ligne.second.Vide();
        return;
    }

    // Whether w joins the group of r; the rhyme rule also adjusts r and w.
    auto rejoint = [regle](MotRechercheAvancee &r, MotRechercheAvancee &w) {
        switch (regle) {
        case Regle::kNbLettres:
            return w.NoMot() == r.NoMot() && w.NombreDeLettres() == r.NombreDeLettres() && CategEgales(w, r);
        case Regle::kSens:
            return w.NoMot() == r.NoMot() && CategEgales(w, r);
        case Regle::kNiveau:
            return w.NoMot() == r.NoMot() && CategEgales(w, r) && PairesEgales(w.NiveauxDeLangue(), r.NiveauxDeLangue());
        case Regle::kDomaine:
            return w.NoMot() == r.NoMot() && CategEgales(w, r) && PairesEgales(w.Domaines(), r.Domaines());
        case Regle::kEncyclopedique:
            return r.IdGroupeDE() != 0 && w.IdGroupeDE() == r.IdGroupeDE() && w.NoMot() != r.NoMot();
        case Regle::kGenreNombre:
            return w.NoMot() == r.NoMot() && CategEgales(w, r) && w.NbSyllabes() == r.NbSyllabes() &&
                   w.Genre() == r.Genre() && w.Nombre() == r.Nombre();
        case Regle::kMot:
            return w.NoMot() == r.NoMot() && CategEgales(w, r) && w.NbSyllabes() == r.NbSyllabes();
        case Regle::kMemeMot:
            return w.NoMot() == r.NoMot();
        case Regle::kRime: {
            if (w.NoMot() != r.NoMot())
                return false;
            bool const memeForme = w.Forme() == r.Forme();
            bool const memesRimes = RimesEgales(w.Rimes(), r.Rimes());
            if (!w.EstVerbe() && !((memeForme || memesRimes) && ChainesEgales(w.RimesAvec(), r.RimesAvec())))
                return false;
            if (memeForme && !memesRimes) {
                auto rimes = r.Rimes();
                for (auto const &e : w.Rimes())
                    rimes.Insere(e);
                r.MetsRimes(rimes);
            }
            if (r.EstVerbe() && w.Forme().Longueur() < r.Forme().Longueur()) {
                nbk::ChaineN const formeR = r.Forme();
                auto const rimesR = r.Rimes();
                r.MetsForme(w.Forme());
                r.MetsRimes(w.Rimes());
                w.MetsForme(formeR);
                w.MetsRimes(rimesR);
            }
            return true;
        }
        case Regle::kAucune:
            break;
        }
        return false;
    };

    using G = Groupeur<decltype(rejoint)>;
    G valides{liste};
    if (toutes == nullptr) {
        valides.Finis(rejoint);
        return;
    }
    G tous{*toutes};
    if (regle == Regle::kRime) {
        // This rule changes the words it groups: each list in turn, as ever.
        valides.Finis(rejoint);
        tous.Finis(rejoint);
        return;
    }
    // The other rules only compare: the displayed words, a part of all the words
    // in the same order, are grouped in the same walk, each word read once for
    // both lists.
    while (tous.lues < toutes->Taille()) {
        if (valides.Prochain() != nullptr && valides.Prochain() == tous.Prochain())
            valides.Avance(rejoint);
        tous.Avance(rejoint);
    }
    valides.Finis(rejoint);
    tous.Finis(rejoint);
}

void ResultatsRechercheAvanceePriveeGenerique::RegrouperMotsCritereTraduction()
{
    // Taking the last word, then every earlier word of its entry and category
    // backwards, and writing each group from the end of the new list, comes to:
    // the groups in the order of their last words, each group's words from the
    // latest to the earliest. The groups are numbered in one pass and the list is
    // laid out with flat arrays.
    uint64_t const n = motsResultats.Taille();
    if (n < 2)
        return;
    // The group of each (entry, category code) in a flat table with open
    // addressing: one probe or two per word, no allocation per entry.
    std::size_t capacite = 16;
    while (capacite < 2 * n)
        capacite *= 2;
    struct Case {
        uint64_t cle;
        uint32_t groupe; // UINT32_MAX: free
    };
    std::vector<Case> table(capacite, Case{0, UINT32_MAX});
    std::map<std::pair<uint64_t, std::u16string>, uint32_t> autresEtiquettes; // same code, other label
    std::vector<nbk::ChaineN const *> etiquettes;
    std::vector<uint32_t> groupeDe(n);
    for (uint64_t i = 0; i < n; ++i) {
        if (i + resultats_ra::kDistancePrechargement < n)
            resultats_ra::PrechargeMot(motsResultats[i + resultats_ra::kDistancePrechargement].get());
        auto const &categ = motsResultats[i]->CategGrammaticale();
        uint64_t const cle = (uint64_t(motsResultats[i]->NoMot()) << 32) | uint32_t(categ.first);
        std::size_t k = static_cast<std::size_t>((cle * 0x9E3779B97F4A7C15ull) >> 32) & (capacite - 1);
        while (table[k].groupe != UINT32_MAX && table[k].cle != cle)
            k = (k + 1) & (capacite - 1);
        Case &place = table[k];
        if (place.groupe == UINT32_MAX) {
            place = {cle, static_cast<uint32_t>(etiquettes.size())};
            etiquettes.push_back(&categ.second);
        } else if (*etiquettes[place.groupe] != categ.second) {
            auto [autre, nouvelle] = autresEtiquettes.try_emplace({cle, std::u16string(categ.second.Prete())},
                                                                  static_cast<uint32_t>(etiquettes.size()));
            if (nouvelle)
                etiquettes.push_back(&categ.second);
            groupeDe[i] = autre->second;
            continue;
        }
        groupeDe[i] = place.groupe;
    }
    std::size_t const nbGroupes = etiquettes.size();
    std::vector<uint64_t> dernier(nbGroupes);
    std::vector<uint64_t> taille(nbGroupes, 0);
    for (uint64_t i = 0; i < n; ++i) {
        dernier[groupeDe[i]] = i;
        ++taille[groupeDe[i]];
    }
    // Where each group starts: groups in the order of their last words.
    std::vector<uint64_t> debut(nbGroupes);
    uint64_t position = 0;
    for (uint64_t i = 0; i < n; ++i)
        if (dernier[groupeDe[i]] == i) {
            debut[groupeDe[i]] = position;
            position += taille[groupeDe[i]];
        }
    nbk::ListeT<MotRAPtr> nouvelle(n);
    nouvelle.Remplis(n);
    for (uint64_t i = n; i-- > 0;)
        nouvelle[debut[groupeDe[i]]++] = std::move(motsResultats[i]);
    motsResultats = std::move(nouvelle);
}
