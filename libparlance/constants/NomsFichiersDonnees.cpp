/*
 * Builds the file-name constants at load through one UTF-8 helper, the exported ones by expanding
 * the header's list, the others one by one. Also assembles the relative path of a language's
 * sources page from three of them.
 */
#include "libparlance/constants/NomsFichiersDonnees.h"

namespace {

UniChemin Nom(char const *texte)
{
    // The encoding is stated because a name may hold non-ASCII letters, as "Mots ignorés.pfl"
    // does.
    return UniChemin(texte, UniChaine::kCodageUTF8);
}

} // namespace

#define QUORVEL_DEFINIS_NOM_FICHIER(nom, texte) UniChemin const nom = Nom(texte);
QUORVEL_NOMS_FICHIERS_DONNEES(QUORVEL_DEFINIS_NOM_FICHIER)
#undef QUORVEL_DEFINIS_NOM_FICHIER

UniChemin const kNomDicoHistorique = Nom("Merlace.05.psi");
UniChemin const kNomResumesDicos = Nom("Merlace.08.psi");
UniChemin const kNomModuleVisuel = Nom("ModuleVisuel.psi");
UniChemin const kNomDossierCombi = Nom("Combi");
UniChemin const kNomDossierSources = Nom("Sources");
UniChemin const kNomPageSources = Nom("index.html");
// The empty first element lets a file's number serve as its index: element 3 is "Combi.03.psi".
UniChemin const kNomsFichiersCombi[kNbFichiersCombi] = {
    UniChemin(),          Nom("Combi.01.psi"), Nom("Combi.02.psi"), Nom("Combi.03.psi"),
    Nom("Combi.04.psi"), Nom("Combi.05.psi"), Nom("Combi.06.psi"), Nom("Combi.07.psi"),
    Nom("Combi.08.psi"), Nom("Combi.09.psi"), Nom("Combi.10.psi"), Nom("Combi.11.psi"),
};
UniChemin const kNomFichierMotsIgnores = Nom("Mots ignorés.pfl");
UniChemin const kNomFichierProfilPreQ9 = Nom("Profil.pfl");

UniChemin DonneCheminRelatifPageSourcesCombi(UniChaine const &codeISO)
{
    std::u16string code(codeISO.Texte());
    // Raises only ASCII letters, whatever the locale: "fr" gives "Combi/FR/Sources/index.html".
    for (char16_t &c : code)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    UniChemin chemin = kNomDossierCombi;
    chemin.AjouteComposantChemin(UniChemin(std::u16string_view(code)));
    chemin.AjouteComposantChemin(kNomDossierSources);
    chemin.AjouteComposantChemin(kNomPageSources);
    return chemin;
}
