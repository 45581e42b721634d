// The dynamic filters: their order of values, the filters created late and the
// default values set once the words are known.

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/forms/IndexRechercheAvancee.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"

namespace {

constexpr char kContexteFiltre[] = "Filtre dans la recherche avancée.";

// Tells TrierFiltresSelonCritere which way to sort. The listed criteria put the largest numbers
// first; a criterion not named here goes from the smallest up.
bool OrdreDecroissant(unsigned int critere)
{
    switch (critere) {
    case 2: case 4: case 6: case 7: case 8: case 19:
    case kCritereRAPaysOrigine: case kCritereRALangueEncyclopedique: case kCritereRAMonnaie:
    case kCritereRANomsPropres: case kCritereRAHomographes: case kCritereRARimes:
        return true;
    default:
        return false;
    }
}

} // namespace

// Sorts on the number of each pair, then on its text, both in the same direction, so equal numbers
// still get a fixed order. With a descending criterion, (a, 3), (b, 3), (c, 5) becomes c, b, a;
// with an ascending one it becomes a, b, c.
void ResultatsRechercheAvanceePriveeGenerique::TrierFiltresSelonCritere(
    nbk::ListeT<nbk::Paire<nbk::ChaineN, unsigned int>> &liste, unsigned int critere)
{
    if (liste.EstVide())
        return;
    using P = nbk::Paire<nbk::ChaineN, unsigned int>;
    if (OrdreDecroissant(critere))
        liste.TriQ([](P const &a, P const &b) {
            return a.second != b.second ? a.second > b.second : a.first > b.first;
        });
    else
        liste.TriQ([](P const &a, P const &b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
}

// Adds a filter at most once: a criterion that already has one keeps its label and rank. A
// criterion outside the cases below leaves before a filter entry is made.
void ResultatsRechercheAvanceePriveeGenerique::InitialiseCritereRetarday(unsigned int critere)
{
    if (AFiltre(critere))
        return;
    EnregistreBitValiditay(critere);
    char const *etiquette = nullptr;
    bool feminin = true;
    switch (critere) {
    case kCritereRAPopulation: etiquette = "population"; break;
    case kCritereRASuperficie: etiquette = "superficie"; break;
    case kCritereRAMonnaie: etiquette = "monnaie"; break;
    case kCritereRAPaysOrigine: etiquette = "pays d’origine"; feminin = false; break;
    case kCritereRALangueEncyclopedique: etiquette = "langue"; break;
    default: return;
    }
    auto &filtre = Filtre(critere);
    filtre.estFeminin = feminin;
    filtre.etiquette = Localiser(DonneContextePerso(), ChaineLocalisable(etiquette, kContexteFiltre, "Ling"));
    filtre.rang = static_cast<int32_t>(commun->filtres.Taille());
}

// Init calls this after collecting the words and before sorting them, since it needs the rhyme
// counts, the letters of the anagram and a first word. A filter value that is already set is kept.
void ResultatsRechercheAvanceePriveeGenerique::InitialiseValeurFiltreDefaut()
{
    // Rhyme variants that no word has go; the first one left becomes the value.
    if (!commun->phonetiquesRimes.EstVide()) {
        // The endings are listed first and removed afterwards, because taking entries out of the
        // table while walking it would upset the walk.
        nbk::ListeT<nbk::ChaineN> aEnlever;
        for (auto const &[fin, compteur] : commun->phonetiquesRimes)
            if (compteur == 0)
                aEnlever.Ajoute(fin);
        // The three tables use the ending as their key, so an ending has to leave all of them
        // together; otherwise the filter would still list a variant without words.
        auto &variantes = Filtre(kCritereRAVariantesRimes);
        for (auto const &fin : aEnlever) {
            commun->phonetiquesRimes.Enleve(fin);
            variantes.decomptes.Enleve(fin);
            variantes.identsValeurs.Enleve(fin);
        }
        if (!commun->phonetiquesRimes.EstVide() && variantes.valeurCourante.EstVide())
            variantes.valeurCourante = commun->phonetiquesRimes.begin()->first;
    }

    // An anagram search filters on its own number of letters.
    unsigned int const nbLettres = 6;
    if (requete && requete->DonneTypeRecherche() == CritereRechercheAvancee::kRechercheAnagramme &&
        !AFiltre(nbLettres)) {
        if (!trisDisponibles.Contient(TriParNombreDeLettres()))
            trisDisponibles.Ajoute(TriParNombreDeLettres());
        // Read before Filtre adds the entry, so the rank is the number of filters already there:
        // with 4 filters, the new one gets rank 4.
        int32_t const rang = static_cast<int32_t>(commun->filtres.Taille());
        auto &filtre = Filtre(nbLettres);
        filtre.estFeminin = CritereEstDeGenreFeminin(nbLettres);
        filtre.rang = rang;
        if (UtiliserPlurielPourSidebar(nbLettres)) {
            filtre.etiquette = Localiser(DonneContextePerso(), DonnePlurielPourSidebar(nbLettres));
        } else if (auto const *info = InfoCriterePourIdent(EnumCritereAIdentCritere(nbLettres))) {
            filtre.etiquette = Localiser(DonneContextePerso(), info->etiquette);
        }
        if (filtre.valeurCourante.EstVide())
            filtre.valeurCourante =
                nbk::ChaineN::DepuisNombre(CompteNombreLettresPourRA(lettresAnagramme, true), 10, 0, false, false);
    }

    // Homographs: each highlighted word number shown with its form and category.
    if (valeursFiltresDefaut.Taille() >= 2 && !motsResultats.EstVide() && ctrl != nullptr) {
        // The first word names the dictionary used for every number looked up below. The index is
        // borrowed from the controller and goes back under the same identifier, so an exit added
        // between the two calls would have to release it too.
        nbk::ChaineN const ident = motsResultats[0]->IdentDico();
        if (auto *index = ctrl->PrendsIndexRechercheAvanceeSelonIdent(ident)) {
            for (auto &[no, etiquette] : valeursFiltresDefaut)
                etiquette = index->FormeCanoniquePourNoMot(no) + nbk::ChaineN(u", ") + index->CategoriePourNoMot(no);
            ctrl->LibereIndexRechercheAvanceeSelonIdent(ident, index);
        }
    }
}

void ResultatsRechercheAvanceePriveeGenerique::RafraichisCardinalitay()
{
    // Rafraichis calls this after grouping, when a line can hold several words, so the total
    // counts lines: 12 words grouped into 5 lines give 5.
    nbTotalResultat = static_cast<int32_t>(motsValides.Taille());
}
