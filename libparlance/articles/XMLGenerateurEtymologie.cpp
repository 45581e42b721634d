#include "libparlance/articles/XMLGenerateurEtymologie.h"

#include "libparlance/constants/VocabulaireHistorique.h"

UniChaine const XMLGenerateurEtymologieImpl::kVoirMotRedirectionDef("def", UniChaine::kCodageUTF8, -1);
UniChaine const XMLGenerateurEtymologieImpl::kVoirMotRedirectionReste("reste", UniChaine::kCodageUTF8, -1);

namespace {

UniChaine const kAuteurInconnu("auteur inconnu", UniChaine::kCodageUTF8, -1);
UniChaine const kOeuvreInconnue("œuvre inconnue", UniChaine::kCodageUTF8, -1);
UniChaine const kOeuvreCollective("œuvre collective", UniChaine::kCodageUTF8, -1);
UniChaine const kCategoriesAffixes[] = {
    UniChaine("préfixe", UniChaine::kCodageUTF8, -1),
    UniChaine("prefix", UniChaine::kCodageUTF8, -1),
    UniChaine("suffixe", UniChaine::kCodageUTF8, -1),
    UniChaine("suffix", UniChaine::kCodageUTF8, -1),
};

} // namespace

bool XMLGenerateurHistoriqueImpl::EstAuteurAEcrire(UniChaine const &auteur)
{
    return !auteur.EstVide() && auteur != kAuteurInconnu && auteur != kOeuvreCollective;
}

bool XMLGenerateurHistoriqueImpl::EstOeuvreAEcrire(UniChaine const &oeuvre)
{
    return !oeuvre.EstVide() && oeuvre != kOeuvreInconnue && oeuvre != kOeuvreCollective;
}

bool XMLGenerateurHistoriqueImpl::EstCategorieAffixe(UniChaine const &categorie)
{
    for (UniChaine const &c : kCategoriesAffixes)
        if (categorie == c)
            return true;
    return false;
}

UniChaine XMLGenerateurHistoriqueImpl::EchappeChevrons(UniChaine texte)
{
    texte.Remplace(xmlhist::kInferieur, xmlhist::kInferieurEchappe);
    texte.Remplace(xmlhist::kSuperieur, xmlhist::kSuperieurEchappe);
    return texte;
}
