// Values derived from the settings: the ready-made exclusion lists that the
// analysis, the format filters and the e-mail check read, the user's search
// complements, and the settings the anonymiser must see.

#include <vector>

#include "libparlance/catalogue/ReglagesLing.h"

namespace {

// The three excluded tag pairs: switch, opening tag, closing tag (table 3).
struct PaireBalises {
    // Indexes in the table, not values: the pair {4, 5, 6} has its switch at 4, its opening tag at
    // 5 and its closing tag at 6.
    unsigned int active;
    unsigned int ouvrante;
    unsigned int fermante;
};
constexpr PaireBalises kPaires[] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
constexpr unsigned int kExclureTexteEntreBalises = 0;
constexpr unsigned int kExclureChaines = 10;
constexpr unsigned int kChainesExclues = 11;
// Table 4: the e-mail check's excluded texts.
constexpr unsigned int kVigimelExclureTexte = 12;
constexpr unsigned int kVigimelTexteAExclure = 13;

constexpr std::size_t kLongueurBaliseMax = 3;

// Accepts a length from 1 to 3: "{{" passes, while an empty tag or one of four characters does
// not.
bool BaliseAcceptable(nbk::ChaineN const &balise)
{
    return balise.Longueur() >= 1 && balise.Longueur() <= kLongueurBaliseMax;
}

} // namespace

// Fills two parallel lists: the opening tag at one position belongs with the closing tag at the
// same position.
void ReglagesLing::DonneBalises(nbk::ListeC<nbk::ChaineN> &ouvrantes, nbk::ListeC<nbk::ChaineN> &fermantes) const
{
    // Emptied before any test, so that the caller's earlier entries do not survive when the
    // exclusion is off.
    ouvrantes.Vide();
    fermantes.Vide();
    if (!Entree(kAssocCorrExclusions, kExclureTexteEntreBalises, eGenreReglageLing::Booleen)->ValeurBooleen())
        return;
    for (PaireBalises const &paire : kPaires) {
        if (!Entree(kAssocCorrExclusions, paire.active, eGenreReglageLing::Booleen)->ValeurBooleen())
            continue;
        nbk::ChaineN const ouvrante =
            Entree(kAssocCorrExclusions, paire.ouvrante, eGenreReglageLing::Chaine)->ValeurChaineN();
        nbk::ChaineN const fermante =
            Entree(kAssocCorrExclusions, paire.fermante, eGenreReglageLing::Chaine)->ValeurChaineN();
        // One unacceptable tag drops the whole pair; adding the other alone would shift the two
        // lists against each other.
        if (!BaliseAcceptable(ouvrante) || !BaliseAcceptable(fermante))
            continue;
        ouvrantes.Ajoute(ouvrante);
        fermantes.Ajoute(fermante);
    }
}

// Gives the texts of the entries whose flag is set, or an empty list when the main switch is off.
nbk::ListeT<UniChaine> ReglagesLing::ListeChainesExclues() const
{
    nbk::ListeT<UniChaine> chaines;
    if (!Entree(kAssocCorrExclusions, kExclureChaines, eGenreReglageLing::Booleen)->ValeurBooleen())
        return chaines;
    auto const *liste =
        dynamic_cast<ReglageDeTypeListeDeChainesEtBool const *>(Entree(kAssocCorrExclusions, kChainesExclues));
    // The cast gives null when the node is of another type, and the result is then empty.
    if (liste == nullptr)
        return chaines;
    for (auto const &element : liste->ValeurListeDeChainesEtBool())
        if (element.second)
            chaines.Ajoute(element.first);
    return chaines;
}

// These entries have no flag of their own, so the list is returned whole.
nbk::ListeT<UniChaine> ReglagesLing::ListeChainesExcluesVigimel() const
{
    if (!Entree(kAssocCorrVigimel, kVigimelExclureTexte, eGenreReglageLing::Booleen)->ValeurBooleen())
        return nbk::ListeT<UniChaine>();
    return Entree(kAssocCorrVigimel, kVigimelTexteAExclure, eGenreReglageLing::ListeChaines)->ValeurListeDeChaines();
}

void ReglagesLing::MetsComplementsUtilisateur(nbk::ListeT<UniChaine> const &complements)
{
    // Set whole under the node's lock: an analysis may be reading the list.
    if (auto *liste = dynamic_cast<ReglageDeTypeListeDeChaines *>(ComplementsUtilisateur()))
        liste->MetsValeur(std::vector<UniChaine>(complements.begin(), complements.end()));
}

void ReglagesLing::DonneReglagesPourAnonymiseur(unsigned int masqueLangues, std::vector<Reglage *> &reglages) const
{
    // Appends without emptying the caller's vector, and adds the mother tongue whatever the mask
    // holds.
    reglages.push_back(ReglageLangueMaternelle());
    for (ReglagesMonolingues *objet : DonneReglagesMonolingues()) {
        int const langue = static_cast<int>(objet->DonneLangue());
        // The range test comes before the shift, which is undefined for a negative count or one of
        // 32 or more. Language 3 is kept when the mask has bit 8 set.
        if (langue >= 0 && langue < 32 && (masqueLangues & (1u << langue)) != 0)
            objet->DonneReglagesPourAnonymiseur(reglages);
    }
}
