/*
 * Colours the differences between two texts. Each public entry point obtains an alignment from
 * Synchro, by characters or by words, and wraps both texts in a Sequences, so that a single walk,
 * Parcourt, serves both granularities. The walk gathers neighbouring elements into runs and
 * appends each run with its attributes to the output of its side. The word form can also feed a
 * merged text, and its splitting loses no unit, so joined runs reproduce the input.
 */
#include "libcorekit/strings/DiffGraphie.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/Synchro.h"
#include "libcorekit/strings/UniCaractere.h"

namespace {

using Attributs = UniChaineFormatee::Attributs;

// Two aligned sequences seen as texts: the concatenation of the elements
// [debut, fin) of either, and the text of one element of the first.
struct Sequences {
    // Lengths and indices count elements: code units for the character diff, words for the word
    // diff.
    int longueur1;
    int longueur2;
    // The callbacks given here capture the caller's texts or lists by reference, so a Sequences
    // must not outlive them.
    std::function<UniChaine(int, int)> texte1;
    std::function<UniChaine(int, int)> texte2;
};

// The units [debut, fin), zero units included.
UniChaine Sous(UniChaine const &texte, int debut, int fin)
{
    return UniChaine(std::u16string_view(texte.Texte()).substr(static_cast<std::size_t>(debut),
                                                               static_cast<std::size_t>(fin - debut)));
}

void Ajoute(UniChaineFormatee &sortie, UniChaine const &texte, Attributs a)
{
    sortie += UniChaineFormatee(texte, a);
}

// Walks the second sequence with its alignment against the first, appending the
// runs in common and the runs of one side only. With a merged output, the runs
// of one side go there too, and each aligned element of the first as plain text.
void Parcourt(Sequences const &s, std::vector<int> const &alignement, Attributs communs, Attributs premiereSeule,
              Attributs secondeSeule, UniChaineFormatee &sortie1, UniChaineFormatee &sortie2,
              UniChaineFormatee *fusion)
{
    // Entry k of alignement is the index in the first sequence matched with element k of the
    // second; a value outside the first means no match. Matched indices are expected to increase
    // with k. Example: A B C against A X C with alignment 0, -1, 2 gives A common, B alone, C
    // common on one side, A common, X alone, C common on the other, and the merge A B X C.
    int attendu1 = 0;      // next index of the first expected in order
    int debutCommun1 = 0;  // start of the pending common run of the first
    int debutSeul2 = -1;   // start of the pending run of the second alone, -1 for none
    int debutCommun2 = 0;  // start of the pending common run of the second
    // Keeps the indexing inside alignement when it is shorter than the second sequence; the
    // leftover elements then join whichever run is pending at the end.
    int const n2 = std::min<int>(s.longueur2, static_cast<int>(alignement.size()));
    for (int k = 0; k < n2; ++k) {
        int const f = alignement[static_cast<std::size_t>(k)];
        if (f >= 0 && f < s.longueur1) {
            // A jump past the expected index means that elements [attendu1, f) of the first have
            // no partner. The common run before them is flushed first to keep the text in order.
            if (attendu1 < f) {
                if (attendu1 > debutCommun1)
                    Ajoute(sortie1, s.texte1(debutCommun1, attendu1), communs);
                UniChaine const seul = s.texte1(attendu1, f);
                Ajoute(sortie1, seul, premiereSeule);
                if (fusion)
                    Ajoute(*fusion, seul, premiereSeule);
                debutCommun1 = f;
            }
            // Closed after the run of the first alone, so that in the merge a deletion precedes
            // the insertion that replaces it.
            if (debutSeul2 >= 0) {
                UniChaine const seul = s.texte2(debutSeul2, k);
                Ajoute(sortie2, seul, secondeSeule);
                if (fusion)
                    Ajoute(*fusion, seul, secondeSeule);
                debutCommun2 = k;
            }
            // The merge receives common elements one at a time, since waiting for the whole common
            // run would put them after later differences.
            if (fusion)
                Ajoute(*fusion, s.texte1(f, f + 1), Attributs{});
            attendu1 = f + 1;
            debutSeul2 = -1;
        } else if (debutSeul2 < 0) {
            // The first unmatched element ends the common run; at k = 0 there is none to flush.
            // Further unmatched elements just extend the run opened here.
            if (k > debutCommun2)
                Ajoute(sortie2, s.texte2(debutCommun2, k), communs);
            debutSeul2 = k;
            debutCommun2 = k;
        }
    }
    if (s.longueur2 > 0 && attendu1 > debutCommun1)
        Ajoute(sortie1, s.texte1(debutCommun1, attendu1), communs);
    // Whatever follows the last match exists in the first alone; with an empty second sequence
    // that is the whole first. It goes out before the second's tail, keeping deletions ahead of
    // insertions in the merge.
    if (attendu1 < s.longueur1) {
        UniChaine const reste = s.texte1(attendu1, s.longueur1);
        Ajoute(sortie1, reste, premiereSeule);
        if (fusion)
            Ajoute(*fusion, reste, premiereSeule);
    }
    if (debutSeul2 >= 0) {
        UniChaine const seul = s.texte2(debutSeul2, s.longueur2);
        Ajoute(sortie2, seul, secondeSeule);
        if (fusion)
            Ajoute(*fusion, seul, secondeSeule);
    } else if (s.longueur2 > debutCommun2) {
        Ajoute(sortie2, s.texte2(debutCommun2, s.longueur2), communs);
    }
}

UniChaine Joins(nbk::ListeT<UniChaine> const &elements, int debut, int fin)
{
    UniChaine r;
    for (int i = debut; i < fin; ++i)
        r.AjouteFin(elements[static_cast<uint64_t>(i)]);
    return r;
}

} // namespace

void DiffGraphie::MetsCouleurSelonDiffCars(UniChaine const &premiere, UniChaine const &seconde, Attributs communs,
                                           Attributs premiereSeule, Attributs secondeSeule,
                                           UniChaineFormatee &sortie1, UniChaineFormatee &sortie2)
{
    std::vector<int> alignement = Synchro::SynchroDeCaracteres(premiere, seconde).Synchronise();
    // Modifies the alignment in place, so it has to run before the walk reads it.
    Synchro::FavoriserMotsEntiers(premiere, seconde, alignement);
    Sequences const s{premiere.Longueur(), seconde.Longueur(),
                      [&](int debut, int fin) { return Sous(premiere, debut, fin); },
                      [&](int debut, int fin) { return Sous(seconde, debut, fin); }};
    Parcourt(s, alignement, communs, premiereSeule, secondeSeule, sortie1, sortie2, nullptr);
}

void DiffGraphie::MetsCouleurSelonDiffMots(UniChaine const &premiere, UniChaine const &seconde, Attributs communs,
                                           Attributs premiereSeule, Attributs secondeSeule,
                                           UniChaineFormatee &sortie1, UniChaineFormatee &sortie2)
{
    UniChaineFormatee fusion;
    // The merged text is built and dropped, which leaves one implementation for both overloads.
    MetsCouleurSelonDiffMots(premiere, seconde, communs, premiereSeule, secondeSeule, sortie1, sortie2, fusion);
}

void DiffGraphie::MetsCouleurSelonDiffMots(UniChaine const &premiere, UniChaine const &seconde, Attributs communs,
                                           Attributs premiereSeule, Attributs secondeSeule,
                                           UniChaineFormatee &sortie1, UniChaineFormatee &sortie2,
                                           UniChaineFormatee &fusion)
{
    nbk::ListeT<UniChaine> const mots1 = DecoupeEnMotsPourDiff(premiere);
    nbk::ListeT<UniChaine> const mots2 = DecoupeEnMotsPourDiff(seconde);
    std::vector<int> const alignement = Synchro::SynchroDeChaines(mots1, mots2).Synchronise();
    // The alignment holds word indices, so runs are turned back into text by joining words, not by
    // slicing the original.
    Sequences const s{static_cast<int>(mots1.Taille()), static_cast<int>(mots2.Taille()),
                      [&](int debut, int fin) { return Joins(mots1, debut, fin); },
                      [&](int debut, int fin) { return Joins(mots2, debut, fin); }};
    Parcourt(s, alignement, communs, premiereSeule, secondeSeule, sortie1, sortie2, &fusion);
}

// Scans once, with debutMot marking the start of the word being gathered. For example, "ab, c"
// gives "ab", ",", " " and "c".
nbk::ListeT<UniChaine> DiffGraphie::DecoupeEnMotsPourDiff(UniChaine const &texte)
{
    nbk::ListeT<UniChaine> elements;
    int const n = texte.Longueur();
    int debutMot = 0;
    int i = 0;
    while (i < n) {
        if (UniCaractere::EstAlphaNumerique(texte[i])) {
            ++i;
            continue;
        }
        // Between two adjacent separators i equals debutMot, so no empty element is added.
        if (i > debutMot)
            elements.Ajoute(Sous(texte, debutMot, i));
        // The bounds make the scan advance by at least one unit and stay within the text, whatever
        // end is returned for the character.
        int const fin = std::max(i + 1, std::min(n, texte.DonneFinDuCaractere(i)));
        elements.Ajoute(Sous(texte, i, fin));
        i = fin;
        debutMot = fin;
    }
    // A word that reaches the end of the text has no separator to flush it.
    if (n > debutMot)
        elements.Ajoute(Sous(texte, debutMot, n));
    return elements;
}
