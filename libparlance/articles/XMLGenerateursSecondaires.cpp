#include "libparlance/articles/XMLGenerateursSecondaires.h"

#include "libparlance/constants/EchappementAttributs_p.h"
#include "libparlance/constants/VocabulaireOuvrages.h"

UniChaine XMLGenerateurCitationsImpl::GenereXMLSource(bool web, UniChaine const &url, UniChaine const &titre,
                                                      UniChaine const &auteur)
{
    using namespace xmlouv;
    UniChaine const adresse = EchappeValeurAttribut(url);
    UniChaine xml;
    xml.Format(kDebutSource, web ? &kTypeSourceWeb : &kTypeSourceLitteraire, &adresse);
    if (!web) {
        if (!titre.EstVide())
            xml += kDebutTitre + titre + kFinTitre;
        if (!auteur.EstVide())
            xml += kDebutAuteur + auteur + kFinAuteur;
    }
    xml += kFinSource;
    return xml;
}

UniChaine XMLGenerateurChampLexicalImpl::GenereXMLResultat(bool vide, UniChaine const &etiquette,
                                                           UniChaine const &fragment, UniChaine const &idMot,
                                                           UniChaine const &idMotFlexion, double score)
{
    UniChaine const espace(u" ");
    UniChaine const e = vide ? espace : EchappeValeurAttribut(etiquette);
    UniChaine const f = vide ? espace : EchappeValeurAttribut(fragment);
    UniChaine const m = vide ? espace : EchappeValeurAttribut(idMot);
    UniChaine const mf = vide ? espace : EchappeValeurAttribut(idMotFlexion);
    UniChaine xml;
    xml.Format(xmlouv::kResultat, &e, &f, &m, &mf, vide ? 0.0 : score);
    return xml;
}
