/*
 * Scans a text for special forms in one pass over its token boundaries. Detecte offers a boundary
 * to the inherited scanners in order of priority, and AjouteForme decides whether a form is kept.
 * The two share finFormes, the end of the furthest form taken: AjouteForme raises it, and Detecte
 * skips the boundaries before it.
 */
#include "modules/common/formes/DetecteurFormesSpecialesStandard.h"

#include <utility>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/text/ElisionMots.h"

namespace {

DetecteurFormesSpeciales::ListeFrontieres Bornes(nbk::ChaineN const &texte)
{
    DetecteurFormesSpeciales::ListeFrontieres bornes;
    chaineling::JetonisePourFormesSpeciales(texte, bornes);
    return bornes;
}

} // namespace

DetecteurFormesSpecialesStandard::DetecteurFormesSpecialesStandard(nbk::ChaineN texte_, ListeFrontieres frontieres_,
                                                                   bool accepteFormesEnTete_, bool optionDetecteur_)
    : DetecteurFormesSpeciales(std::move(texte_), std::move(frontieres_), accepteFormesEnTete_, optionDetecteur_)
{
}

DetecteurFormesSpecialesStandard::DetecteurFormesSpecialesStandard(nbk::ChaineN const &texte_)
    : DetecteurFormesSpecialesStandard(texte_, Bornes(texte_))
{
}

DetecteurFormesSpeciales::ListeFormes const &DetecteurFormesSpecialesStandard::Detecte()
{
    TableScanneur table; // its slots are made on first insertion: none here
    std::size_t const nombre = frontieres.Taille();
    std::size_t const longueur = texte.Longueur();
    // The last boundary only closes a token, so nothing is tried there. Writing i + 1 < nombre
    // also keeps an empty list from wrapping the unsigned count.
    for (std::size_t i = 0; i + 1 < nombre; ++i) {
        std::size_t const p = frontieres[i];
        if (p < finFormes || p >= longueur)
            continue;
        char16_t const *t = texte.PreteUniCString() + p;
        // The scanners work on a copy, and i follows it only when one of them returns true. The
        // index then stands just before the boundary at the form's end, and ++i lands on it: with
        // boundaries 0, 5, 6 and a form over 0 to 5, i stays 0 and the next turn starts at 5.
        std::size_t index = i;
        if (ScanCourriel(t, p, index, table, false) || ScanURL(t, p, index, table, false) ||
            ScanCheminWindows(t, p, index, table, false) || ScanCodePostal(t, p, index, table, false))
            i = index;
        // List markers and whole texts of initials stand at the start only; the
        // scanners check accepteFormesEnTete themselves.
        else if (p == 0 && (ScanEnumerateurTermineAvecBlancs(t, p, index, table, false) ||
                            ScanInitiales(t, p, index, table, false)))
            i = index;
        else if (ScanInterpellation(t, p, index, table, false) || ScanHashtag(t, p, index, table, false) ||
                 ScanEmoticones(t, p, index, table, false) || ScanInitialesPossiblesPourNP(t, p, index, table, false) ||
                 ScanDimensionImp(t, p, index, table, false) || ScanPositionGeo(t, p, index, table, false) ||
                 ScanMontantArgent(t, p, index, table, false) || ScanSuiteDeSoulignes(t, p, index, table, false) ||
                 (texte[p] != u' ' && ScanSymbole(t, p, index, table, false)))
            i = index;
    }
    return formesTrouvees;
}

bool DetecteurFormesSpecialesStandard::AjouteForme(_typForme forme, TableScanneur &, std::size_t &indexFrontiere,
                                                   bool, bool)
{
    if (FormeEstPresente(forme))
        return false;
    if (forme.categ == kCategFSEnumerateur) {
        // For "a) x" the marker ends at 2, where a space lets it through; "a)x" is refused. Only
        // u' ' counts, not a tab or a no-break space.
        std::size_t const apres = forme.debut + forme.longueur;
        if (forme.longueur == 1 && UniCaractere::EstLettre(texte[forme.debut]))
            return false;
        if (apres < texte.Longueur() && texte[apres] != u' ')
            return false;
    }
    // Computed before the move, after which forme must no longer be read.
    std::size_t const fin = forme.debut + forme.longueur;
    formesTrouvees.Ajoute(std::move(forme));
    if (fin > finFormes)
        finFormes = fin;
    AvanceIndexFrontiereJeton(indexFrontiere, fin);
    return true;
}
