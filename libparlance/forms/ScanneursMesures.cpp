// The scanners of dimensions in feet and inches, sums of money and geographic
// positions.

#include <cstddef>
#include <cstdint>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/forms/UtilitairesChaineLing.h"
#include "libparlance/forms/DetecteurDeFormes.h"
#include "libparlance/forms/LangagesFormesEnumerationsSymboles.h"

namespace {

constexpr char16_t kDegre = 0x00B0;

} // namespace

bool DetecteurFormesSpeciales::ScanDimensionImp(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                                TableScanneur &table, bool drapeau)
{
    formes::Correspondance const c = Cherche(formes::AutomateDimensionImperiale(), t, debut);
    if (!c.trouvee)
        return false;
    // After a degree sign these are minutes and seconds: "45°30'15″".
    if (debut > 0 && texte[debut - 1] == kDegre)
        return false;
    if (debut > 1 && UniCaractere::EstBlanc(texte[debut - 1]) && texte[debut - 2] == kDegre)
        return false;
    return Propose(debut, c.longueur, kCategFSDimensionImperiale, -1, table, indexFrontiere, drapeau);
}

bool DetecteurFormesSpeciales::ScanMontantArgent(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                                 TableScanneur &table, bool drapeau)
{
    return ProposeCorrespondance(formes::AutomateMontant(), t, debut, kCategFSMontant, -1, table, indexFrontiere,
                                 drapeau);
}

bool DetecteurFormesSpeciales::ScanPositionGeo(char16_t const *t, std::size_t debut, std::size_t &indexFrontiere,
                                               TableScanneur &table, bool drapeau)
{
    formes::Correspondance const c = Cherche(formes::AutomatePositionGeo(), t, debut);
    if (!c.trouvee)
        return false;
    char16_t const *p = UnitesA(t, debut);
    std::size_t const longueurTexte = texte.Longueur();
    std::size_t const n = c.longueur;
    int const sousType = c.etiquette.sousType;
    // "05'" is not minutes.
    if (sousType == 16 && n == 3 && p[0] == u'0')
        return false;
    // "12° N'importe", "12° S'il", "12° N'a": the letter starts an elided word. Two
    // units after the form are enough to tell.
    if (UniCaractere::EstConsonne(p[n - 1]) && debut + n + 2 <= longueurTexte && UniCaractere::EstApostrophe(p[n]) &&
        UniCaractere::EstLettre(p[n + 1]))
        return false;
    // The form must end a word (at the end of the text p[n] is the terminating U+0000).
    if (UniCaractere::EstAlphaNumerique(p[n]))
        return false;
    nbk::ListeT<int64_t> const valeurs = chaineling::DonneValeursPosGeo(texte.SousChaine(debut, n));
    _typForme forme(debut, n, kCategFSPosition, sousType, true);
    forme.marque = valeurs[0] > 360 || valeurs[1] >= 60 || valeurs[2] >= 60;
    // Degrees alone may be a temperature: the caller is told.
    return AjouteForme(forme, table, indexFrontiere, sousType == 15 ? false : drapeau, true);
}
