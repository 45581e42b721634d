/*
 * Defines the link-parameter names and turns the action text of a page's link into an enumeration
 * code. Both public functions go through CodeAction, which looks up the parameter and walks a
 * table of texts and codes from the top. One table serves the dictionaries' pages and the other
 * the tooltip window, so the same text can mean different things, or nothing, depending on the
 * function called. The functions only read their argument and the constants defined here.
 */
#include "libparlance/constants/ParametresPage.h"

#include <optional>

#include "libcorekit/strings/UniChaine.h"

// A const at namespace scope has internal linkage unless an earlier declaration says extern. A
// name defined with this macro therefore also needs its line in the header, or other units could
// not link to it.
#define PARAM_TEXTE(nom, texte) UniChaine const nom(texte, UniChaine::kCodageUTF8, -1)

PARAM_TEXTE(kNomParamAfficheurPrincipal, "afficheurPrincipal");
PARAM_TEXTE(kNomParamAncre, "ancre");
PARAM_TEXTE(kNomParamChaineSurlignement, "surlignerChaine");
PARAM_TEXTE(kNomParamChaineTraduction, "chaineTraduction");
PARAM_TEXTE(kNomParamCheminRelatif, "cheminRelatif");
PARAM_TEXTE(kNomParamContexte, "contexte");
PARAM_TEXTE(kNomParamElementId, "elementId");
PARAM_TEXTE(kNomParamFichiersAudio, "fichiersAudios");
PARAM_TEXTE(kNomParamFragmentEncoday, "fragment");
PARAM_TEXTE(kNomParamIdArticle, "idArticle");
PARAM_TEXTE(kNomParamIdentAlertePerso, "identAlerte");
PARAM_TEXTE(kNomParamIdentDico, "identDico");
PARAM_TEXTE(kNomParamIdentifiant, "identifiant");
PARAM_TEXTE(kNomParamLangue, "langue");
PARAM_TEXTE(kNomParamMot, "mot");
PARAM_TEXTE(kNomParamNoMot, "noMot");
PARAM_TEXTE(kNomParamNomArticle, "nomArticle");
// A std::string, unlike its neighbours; the header's declaration has to keep the same type.
std::string const kNomParamOuvrage("ouvrage");
PARAM_TEXTE(kNomParamReglage, "reglage");
PARAM_TEXTE(kNomParamSurligner, "surligner");
PARAM_TEXTE(kNomParamTousLesResultats, "tousLesResultats");
PARAM_TEXTE(kNomParamTypeAudio, "typeAudio");
PARAM_TEXTE(kNomParamUrlExterne, "urlExterne");
PARAM_TEXTE(kNomParamUrlFichier, "urlFichier");
PARAM_TEXTE(kValeurParamReglageControleAcces, "controle_acces");

namespace {

// Both keys hold the same text, so it is the table passed along with the key, not the key, that
// tells the two kinds of page apart.
std::string const kParamAction("action");
std::string const kParamActionQorvinfobulle("action");

// One row of an action table. Several rows may carry the same code, as "mot" and
// "changementContenu" do, but a text should occur once per table, because a second occurrence
// would never be reached.
struct Action {
    char16_t const *valeur;
    int32_t code;
};

// In the order of comparison.
constexpr Action kActions[] = {
    {u"changementContenu", kActionChangementContenu},
    {u"guides", kActionGuides},
    {u"agrandirrapetisser", kActionAgrandirRapetisser},
    {u"auxiliaire", kActionAuxiliaire},
    {u"pronominal", kActionPronominal},
    {u"variantephonetique", kActionVariantePhonetique},
    {u"condensay", kActionCondensay},
    {u"phonetique", kActionPhonetique},
    {u"synonyme", kActionSynonyme},
    {u"phylactere", kActionPhylactere},
    {u"changementsens", kActionChangementSens},
    {u"changementgroupe", kActionChangementGroupe},
    {u"menuSelection", kActionMenuSelection},
    {u"bascule_phonetique", kActionBasculePhonetique},
    {u"changeLangue", kActionChangeLangue},
    {u"apercu", kActionApercu},
    {u"motCliquay", kActionMotCliquay},
    {u"executeRecherche", kActionExecuteRecherche},
    {u"executerJavaScript", kActionExecuterJavaScript},
    {u"ajouterAuDicoPerso", kActionAjouterAuDicoPerso},
    {u"dicoPerso", kActionDicoPerso},
    {u"ressource", kActionRessource},
    {u"changementEtatAfficheur", kActionChangementEtatAfficheur},
    {u"JavaScriptMajDynamique", kActionJavaScriptMajDynamique},
    {u"ContenuConnexe", kActionContenuConnexe},
    {u"MettreEnVedette", kActionMettreEnVedette},
    {u"LireFichiersAudios", kActionLireFichiersAudios},
    {u"BoutonPlus", kActionBoutonPlus},
    {u"AfficherAlertePerso", kActionAfficherAlertePerso},
    {u"AfficherReglages", kActionAfficherReglages},
    {u"Redimensionner", kActionRedimensionner},
    // The words our article sheets and page scripts write for the same
    // actions: an entry by its fragment, a guide article, the related
    // content, the dynamic update of a page, the phonetic alphabet's switch.
    {u"mot", kActionChangementContenu},
    {u"guide", kActionGuides},
    {u"contenuConnexe", kActionContenuConnexe},
    {u"miseAJourDynamique", kActionJavaScriptMajDynamique},
    {u"basculeAlphabet", kActionBasculePhonetique},
    // The advanced-search result page's script sends its actions flat.
    {u"rechercheAvanceeScript", kActionJavaScriptMajDynamique},
};

// The codes overlap those of kActions: 3 is kQorvinfobulleMotDoubleCliquay here and
// kActionPhylactere there. A code has a meaning only together with its own enumeration.
constexpr Action kActionsQorvinfobulle[] = {
    {u"motDoubleCliquay", kQorvinfobulleMotDoubleCliquay},
    {u"afficherGuides", kQorvinfobulleAfficherGuides},
    {u"afficherDicosSelonFragment", kQorvinfobulleAfficherDicosSelonFragment},
    {u"afficherDicosSelonMotCourant", kQorvinfobulleAfficherDicosSelonMotCourant},
    {u"redimensionner", kQorvinfobulleRedimensionner},
    {u"afficherReglages", kQorvinfobulleAfficherReglages},
    {u"afficherAlertesPerso", kQorvinfobulleAfficherAlertesPerso},
    {u"afficherLienURL", kQorvinfobulleAfficherLienURL},
    {u"devoiler", kQorvinfobulleDevoiler},
    {u"jouerPrononciation", kQorvinfobulleJouerPrononciation},
};

// Returns the code of the first row whose text equals the value stored under cle. N is deduced
// from the table, so a new row needs no count to be updated. With kActions, the value
// "contenuConnexe" passes over "ContenuConnexe", which differs in case, and stops at the later row
// with code 26.
template <std::size_t N>
int32_t CodeAction(ParametresLien const &parametres, std::string const &cle, Action const (&table)[N],
                   int32_t aucune)
{
    std::optional<UniChaine> const valeur = TrouveValeurParametreDeLien(parametres, cle);
    // A missing parameter and an unknown text give the same result, so the caller cannot tell them
    // apart.
    if (!valeur)
        return aucune;
    for (Action const &action : table)
        if (valeur->Texte() == action.valeur)
            return action.code;
    return aucune;
}

} // namespace

// Code 0 is a real action, kActionChangementContenu, so a caller has to compare with kActionAucune
// (32) rather than test for zero.
TypeAction TypeActionAvecParametres(ParametresLien const &parametres)
{
    // The cast loses nothing: the enumeration's underlying type is int32_t and the codes in the
    // table are its own enumerators.
    return static_cast<TypeAction>(CodeAction(parametres, kParamAction, kActions, kActionAucune));
}

// Zero is a real action here as well; the absence of one is kQorvinfobulleAucune (10). The value
// "Redimensionner" gives 10 through this function but 9 through TypeActionAvecParametres.
TypeActionQorvinfobulle TypeActionQorvinfobulleAvecParametres(ParametresLien const &parametres)
{
    return static_cast<TypeActionQorvinfobulle>(
        CodeAction(parametres, kParamActionQorvinfobulle, kActionsQorvinfobulle, kQorvinfobulleAucune));
}
