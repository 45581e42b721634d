// The pages the lexical interface creates itself (quotations, lexical field) and
// the conjugation options taken from a link.

#include <exception>

#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/constants/ClesAffichageArticles.h"

XMLGenerateurCitationsImpl::XMLGenerateurCitationsImpl(ContextePerso const &contexte)
    : XMLGenerateurOuvrageImpl(contexte)
{
}

UniChaine XMLGenerateurCitationsImpl::GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *,
                                                                         InterfaceRovavo *, ParametresLien &)
{
    return UniChaine();
}

UniChaine XMLGenerateurCitationsImpl::GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &, bool)
{
    return UniChaine();
}

UniChaine XMLGenerateurCitationsImpl::DonneXMLPartiel(eTypeContenu)
{
    return UniChaine();
}

XMLGenerateurChampLexicalImpl::XMLGenerateurChampLexicalImpl(ContextePerso const &contexte, ResultatsChLex *resultats,
                                                             bool drapeau1, bool drapeau2, int valeur1, int valeur2)
    : XMLGenerateurOuvrageImpl(contexte), resultats(resultats), drapeau1(drapeau1), drapeau2(drapeau2),
      valeur1(valeur1), valeur2(valeur2)
{
}

XMLGenerateurChampLexicalImpl::~XMLGenerateurChampLexicalImpl() = default;

UniChaine XMLGenerateurChampLexicalImpl::GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *,
                                                                            InterfaceRovavo *, ParametresLien &)
{
    return UniChaine();
}

UniChaine XMLGenerateurChampLexicalImpl::GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &, bool)
{
    return UniChaine();
}

UniChaine XMLGenerateurChampLexicalImpl::DonneXMLPartiel(eTypeContenu)
{
    return UniChaine();
}

XMLGenerateurConjugaisons::OptionsConjugaison
XMLGenerateurConjugaisons::DonneOptionsAvecParametres(ParametresLien const &parametres)
{
    UniChaine const *const cles[] = {
        &kOptionConjugaisonAfficherPhonetique,        &kOptionConjugaisonVariantePhonetique,
        &kOptionConjugaisonEstCondensay,              &kOptionConjugaisonEstFormePronominale,
        &kOptionConjugaisonAuxiliaireCourant,         &kOptionConjugaisonAuxiliaireAvecFocus,
        &kOptionConjugaisonMasqueOptionAccordAvecAvoir, &kOptionConjugaisonMasqueOptionAccordAvecEtre,
    };
    OptionsConjugaison options;
    for (UniChaine const *cle : cles) {
        std::optional<UniChaine> const valeur = TrouveValeurParametreDeLien(parametres, *cle);
        // Link parameters come from a page: only a plain unsigned number is an
        // option value (no sign, which the reader would wrap around).
        if (!valeur || valeur->EstVide() || (*valeur)[0] < u'0' || (*valeur)[0] > u'9')
            continue;
        try {
            options[*cle] = valeur->DonneEntierss();
        } catch (std::exception const &) {
            // Beyond 32 bits: left out.
        }
    }
    return options;
}
