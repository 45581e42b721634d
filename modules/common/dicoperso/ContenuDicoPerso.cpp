/*
 * Turns a language's rows of constants into categories and attribute groups of the shared
 * description, and converts between category numbers and export strings. TextesExportation lays
 * the strings out two per row and ChaineExportation picks from that layout, so both must be given
 * the same rows in the same order. Category numbers written here, such as 6 in both
 * AjouteAttributsCommuns and CategParDefautSelonCasse, must agree with the numbers in the
 * languages' rows.
 */
#include "modules/common/dicoperso/ContenuDicoPerso.h"

#include <memory>
#include <string_view>

#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/text/CasseChaines.h"
#include "modules/common/dicoperso/EntreeDicoPerso.h"

namespace modules {

rdico::AttributsDicoPerso GroupeAttributs(rdico::AttributsDicoPerso::eTypeGroupeAttributs type, bool facultatif,
                                          std::vector<LigneAttributDicoPerso> const &lignes)
{
    rdico::AttributsDicoPerso::Liste attributs;
    for (LigneAttributDicoPerso const &l : lignes) {
        rdico::AttributDicoPerso a(l.etiquette, l.trait, 0, ChaineLocalisable());
        a.MetsChainesExportees(UniChaine(l.exportFrancais, UniChaine::kCodageUTF8), 2,
                               UniChaine(l.exportAnglais, UniChaine::kCodageUTF8), 4);
        attributs.Ajoute(a);
    }
    rdico::AttributsDicoPerso groupe(type, attributs);
    groupe.MetsEstFacultatif(facultatif);
    return groupe;
}

void AjouteCategories(rdico::StructuresDicosPerso &s, uint32_t langue, std::vector<LigneCategDicoPerso> const &lignes,
                      uint8_t panneauGenreNombre)
{
    // A row whose panneau is 1 takes the language's own panel; another value gives the panel
    // without inflected forms.
    for (LigneCategDicoPerso const &l : lignes)
        s.AjoutCategDicoPerso(langue, std::make_shared<CategDicoPersoModule>(
                                          l.no, l.panneau == 1 ? panneauGenreNombre : s.SortePasDeFlexion(),
                                          l.etiquette, l.nomLong, l.nomCourt, l.genre));
}

uint32_t CategSelonChaine(std::vector<LigneCategDicoPerso> const &lignes, nbk::ChaineN const &texte)
{
    // Tested first, since an empty text would otherwise match a row whose export string is empty.
    if (texte.EstVide())
        return 0;
    // The comparison is exact, capitals and accents included, and the first matching row wins.
    // Both export strings of a row must be non-null, as a string_view is made from each.
    for (LigneCategDicoPerso const &l : lignes)
        if (texte.Prete() == std::u16string_view(l.exportFrancais) ||
            texte.Prete() == std::u16string_view(l.exportAnglais))
            return l.no;
    return 0;
}

std::vector<nbk::ChaineN> TextesExportation(std::vector<LigneCategDicoPerso> const &lignes)
{
    std::vector<nbk::ChaineN> textes;
    textes.reserve(2 * lignes.size());
    for (LigneCategDicoPerso const &l : lignes) {
        textes.emplace_back(l.exportFrancais);
        textes.emplace_back(l.exportAnglais);
    }
    return textes;
}

// Returns a reference into textes, so the caller must keep that vector alive and unchanged while
// using the result. For the third row, i is 2: the French string is at 4 and the English one at 5.
nbk::ChaineN const &ChaineExportation(std::vector<LigneCategDicoPerso> const &lignes,
                                      std::vector<nbk::ChaineN> const &textes, uint32_t categ, int langue)
{
    for (std::size_t i = 0; i < lignes.size(); ++i)
        if (lignes[i].no == categ) {
            // Without an interface language of its own (none yet, or another
            // one) the French string: an empty one would lose the category of
            // every exported word, as both strings read back.
            if (langue == 2)
                return textes[2 * i + 1];
            return textes[2 * i];
        }
    return nbk::kChaineNNulle;
}

void AjouteAttributsCommuns(rdico::StructuresDicosPerso &s, uint32_t langue, char const *domaine)
{
    auto const T = [domaine](char const *texte) { return ChaineLocalisable(texte, "", domaine); };
    // The register group is added to a local list, which is then given to the language as a whole.
    rdico::ListeAttributsDicoPerso communs = s.AttributsGeneraux();
    communs.Ajoute(GroupeAttributs(rdico::AttributsDicoPerso::GroupeMultiple, true,
                                   {{801, T("Familier"), "Familier", "Informal"},
                                    {802, T("Vulgaire"), "Vulgaire", "Vulgar"}}));
    s.AjoutAttributs(langue, communs);
    // This group is required, and EntreeDicoPerso::InitAvecInfoMot takes the last attribute of a
    // required exclusive group when none is chosen. The general one, 671, must therefore stay
    // last.
    s.AjoutAttributs(langue, 6,
                     rdico::ListeAttributsDicoPerso(GroupeAttributs(
                         rdico::AttributsDicoPerso::GroupeExclusif, false,
                         {{601, T("Nom de famille"), "Famille", "LastName"},
                          {611, T("Prénom"), "Prenom", "FirstName"},
                          {621, T("Raison sociale"), "Compagnie", "Company"},
                          {641, T("Nom de lieu"), "Lieu", "Place"},
                          {671, T("Autre"), "Autre", "Other"}})));
}

// The order of the tests decides: "Paris" gives 6, but "M." gives 7 because the full stop is
// looked for before the first capital. The empty test comes first since the first letter is read
// further down.
uint32_t CategParDefautSelonCasse(nbk::ChaineN const &vedette)
{
    if (vedette.EstVide())
        return 1;
    if (chaineling::ASlmtDesMajuscules(vedette) || vedette.Prete().find(u'.') != std::u16string_view::npos)
        return 7;
    if (UniCaractere::EstMajuscule(vedette.Prete()[0]))
        return 6;
    return 1;
}

} // namespace modules
