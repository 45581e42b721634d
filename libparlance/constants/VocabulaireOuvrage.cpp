/*
 * Defines the XML pieces from which a work's page is assembled, mostly as pairs of an opening
 * template and a closing tag, along with parameter names and a few plain texts. A table then gives
 * a name to each element's pair by address, and DonneModelesOuvrage exposes it so that a caller
 * can go through the templates without knowing each constant. The closing piece is null where the
 * first one is complete by itself. A new element needs both its constants and its row in the
 * table, since nothing links the two automatically.
 */
#include "libparlance/constants/VocabulaireOuvrage.h"

#include <iterator>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

// constinit makes the compiler reject any initialisation left for load time, so other static
// constructors can use this text whatever the order in which they run.
constinit nbk::ChaineN const kCodeXMLEspaceFineInsecable(u"<nnbsp/>", TagStatique{});

namespace vocabulaireouvrage {

// Unlike the macros of the other vocabularies, this one leaves out the semicolon, which each entry
// below writes itself.
#define TEXTE(nom, texte) UniChaine const nom(texte, -1, TagStatique{})
#define TEXTE_UTF8(nom, texte) UniChaine const nom(texte, UniChaine::kCodageUTF8, -1)

// In most pairs the opening piece has no line feed and the closing one ends with it. The text
// between them therefore follows the tag directly, and the next element starts on a new line.
TEXTE(kDebutOuvrage, u"<ouvrage>");
TEXTE(kFinOuvrage, u"</ouvrage>\n");
// Takes six values in attribute order, the fourth being the integer. The two literals are joined
// by the compiler, and the space that ends the first one separates two attributes.
TEXTE(kDebutEntete, u"<entete type=\"%s\" type_etiquette=\"%s\" titre_entete=\"%s\" nb=\"%d\" categorie=\"%s\" "
                    u"categorie_abreg=\"%s\">");
TEXTE(kFinEntete, u"</entete>\n");
// The trio fragment, idMot, idMotFlexion comes back in this order in the domain mark, the
// homographs and the verbal link, though not at the same position among the arguments.
TEXTE(kDebutFormeCanonique, u"<formecanonique fragment=\"%s\" idMot=\"%s\" idMotFlexion=\"%s\">");
TEXTE(kFinFormeCanonique, u"</formecanonique>\n");
// Self-closing, so it is written alone; its row in the table has no closing piece.
TEXTE(kLiensAncres, u"<liens_ancres />");
TEXTE(kDebutContenu, u"<contenu>");
TEXTE(kFinContenu, u"</contenu>");
// Takes eight values: the third and the last are integers, the others texts.
TEXTE(kDebutContenant, u"<contenant xml:lang=\"%s\" xml:lang-interface=\"%s\" est_dico_perso=\"%d\" region=\"%s\" "
                       u"ouvrage=\"%s\" type_contenu=\"%s\" balise_titre=\"%s\" taille_texte=\"%d\">");
TEXTE(kFinContenant, u"</contenant>\n");
// Its six values are the first six of kDebutContenant, in the same order, without the title tag
// and the text size. The line feeds are the other way round: the opening piece ends with one and
// the closing piece has none.
TEXTE(kDebutChargementAjax, u"<chargement_ajax  xml:lang=\"%s\" xml:lang-interface=\"%s\" est_dico_perso=\"%d\" "
                            u"region=\"%s\" ouvrage=\"%s\" type_contenu=\"%s\">\n");
TEXTE(kFinChargementAjax, u"</chargement_ajax>");
TEXTE(kDebutColonnePrecision, u"<colonne_precision>");
TEXTE(kFinColonnePrecision, u"</colonne_precision>");
TEXTE(kDebutBlocRemarque, u"<blocremarque type=\"%s\" nb=\"%d\">");
TEXTE(kFinBlocRemarque, u"</blocremarque>\n");
TEXTE(kDebutTitre, u"<titre>");
TEXTE(kFinTitre, u"</titre>\n");
TEXTE(kDebutLong, u"<long>");
TEXTE(kFinLong, u"</long>\n");
TEXTE(kDebutCourt, u"<court>");
TEXTE(kFinCourt, u"</court>\n");
TEXTE(kDebutSing, u"<sing>");
TEXTE(kFinSing, u"</sing>\n");
TEXTE(kDebutPlur, u"<plur>");
TEXTE(kFinPlur, u"</plur>\n");
// Both complement openings are closed by the same kFinComplement, since the attribute appears only
// in the opening tag.
TEXTE(kDebutComplementImportant, u"<complement type=\"important\">");
TEXTE(kDebutComplement, u"<complement>");
TEXTE(kFinComplement, u"</complement>\n");
TEXTE(kDebutZoneNote, u"<zonenote nb=\"%d\">");
TEXTE(kFinZoneNote, u"</zonenote>\n");
TEXTE(kDebutExplicationZoneNote, u"<explication_zonenote>");
TEXTE(kFinExplicationZoneNote, u"</explication_zonenote>");
TEXTE(kDebutSurlignay, u"<surlignay>");
TEXTE(kFinSurlignay, u"</surlignay>");
TEXTE(kDebutMot, u"<mot>");
TEXTE(kFinMot, u"</mot>\n");
TEXTE(kContenuCensuray, u"<contenu_censuray/>");
// Complete in one piece, line feed included; the second value is an integer flag.
TEXTE(kWikipedia, u"<wikipedia graphie=\"%s\" est_mot_inconnu=\"%d\" />\n");

// The five marks share kFinMarque and carry their type as fixed text, but not the same arguments:
// four texts for the domain; a text, an integer and two texts for usage and tresfam; one text for
// the label; none for textuel. Changing the kind of mark thus means changing the values passed
// with it.
TEXTE(kMarqueDomaine, u"<marque type=\"domaine\" explication=\"%s\" article=\"%s\" idMot=\"%s\" idMotFlexion=\"%s\">");
TEXTE(kMarqueUsage, u"<marque langue=\"%s\" nomarque=\"%d\" type=\"usage\" explication=\"%s\" article=\"%s\">");
TEXTE(kMarqueTresFam, u"<marque langue=\"%s\" nomarque=\"%d\" type=\"tresfam\" explication=\"%s\" article=\"%s\">");
TEXTE(kMarqueEtiquette, u"<marque langue=\"%s\" type=\"etiquette\">");
TEXTE(kMarqueTextuel, u"<marque type=\"textuel\">");
TEXTE(kFinMarque, u"</marque>");
TEXTE(kDebutDescriptionMarque, u"<description_marque>");
TEXTE(kFinDescriptionMarque, u"</description_marque>");
TEXTE(kDebutDescription, u"<description>");
TEXTE(kFinDescription, u"</description>");
// The integer idArticle comes before langueGuide here, whereas the article templates further down
// place it after.
TEXTE(kChevron, u"<chevron idArticle=\"%d\" langueGuide=\"%s\" titre=\"%s\"/>");

TEXTE(kDebutHomographes, u"<homographes>");
TEXTE(kFinHomographes, u"</homographes>\n");
// Six texts: perso is a text here, while est_dico_perso in the container is an integer.
TEXTE(kDebutHomographe, u"<homographe categ_courte=\"%s\" categ_longue=\"%s\" fragment=\"%s\" idMot=\"%s\" "
                        u"idMotFlexion=\"%s\" perso=\"%s\">\n");
TEXTE(kFinHomographe, u"</homographe>\n");
TEXTE(kDebutGraphieHomographe, u"<graphie_homographe>");
TEXTE(kFinGraphieHomographe, u"</graphie_homographe>");
// The count comes first and is the only integer; the three identifying texts follow.
TEXTE(kHomographesAutreLangue, u"<homographes_autre_langue nb=\"%d\" fragment=\"%s\" idMot=\"%s\" idMotFlexion=\"%s\"/>");

// The integer participePasse comes last, after three texts.
TEXTE(kDebutLienMotVerbal, u"<lien_mot_verbal fragment=\"%s\" idMot=\"%s\" idMotFlexion=\"%s\" participePasse=\"%d\">");
TEXTE(kFinLienMotVerbal, u"</lien_mot_verbal>");
TEXTE(kDebutLienMotVerbalPP, u"<lien_mot_verbal_pp>");
TEXTE(kFinLienMotVerbalPP, u"</lien_mot_verbal_pp>");
TEXTE(kDebutLienMotVerbalVerbe, u"<lien_mot_verbal_verbe>");
TEXTE(kFinLienMotVerbalVerbe, u"</lien_mot_verbal_verbe>");

TEXTE(kDebutArticleGuide, u"<article nom_guide=\"%s\" langueGuide=\"%s\" idArticle=\"%d\" surligner=\"%s\">");
TEXTE(kFinArticleGuide, u"</article>\n");
// Same four arguments as kDebutArticleGuide, so one set of values can fill either; only the
// element's name differs, and each needs its own closing tag.
TEXTE(kDebutArticleGuideExp, u"<article_exp nom_guide=\"%s\" langueGuide=\"%s\" idArticle=\"%d\" surligner=\"%s\">");
TEXTE(kFinArticleGuideExp, u"</article_exp>\n");
// Holds both tags around its placeholder, so a single fill gives the whole element.
TEXTE(kTitreArticle, u"<titre_article>%s</titre_article>");
TEXTE(kExplicationArticle, u"<explication_article>%s</explication_article>");
// A plain text and not an element, which is why it has no row in the table.
TEXTE(kBlackEnglish, u"Black English");

TEXTE(kDebutExplicationSansTrad, u"<explication_sans_trad>");
TEXTE(kFinExplicationSansTrad, u"</explication_sans_trad>");
// The integer article number precedes the language text.
TEXTE(kDebutTitreExplication, u"<titre_explication idArticle=\"%d\" langue=\"%s\">");
TEXTE(kFinTitreExplication, u"</titre_explication>");
TEXTE(kDebutExplication, u"<explication>");
TEXTE(kFinExplication, u"</explication>");

TEXTE(kDebutPhonetiqueNonTrouvee, u"<phonetique_non_trouvee>");
TEXTE(kFinPhonetiqueNonTrouvee, u"</phonetique_non_trouvee>");
TEXTE(kDebutTitrePhonetiqueNonTrouvee, u"<titre_phonetique_non_trouvee>");
TEXTE(kFinTitrePhonetiqueNonTrouvee, u"</titre_phonetique_non_trouvee>");
TEXTE(kDebutMessagePhonetiqueNonTrouvee, u"<message_phonetique_non_trouvee>");
TEXTE(kFinMessagePhonetiqueNonTrouvee, u"</message_phonetique_non_trouvee>");

TEXTE(kDebutChoixLangue, u"<choix_langue>");
// One line of the language choice, to be written between the two surrounding tags: an integer
// flag, a text, then another integer.
TEXTE(kLangueChoix, u"<langue est_courant=\"%d\" ch=\"%s\" lien=\"%d\" />");
TEXTE(kFinChoixLangue, u"</choix_langue>");

// Both tags of this outer element end with a line feed, whereas its inner url, graphie and moteur
// elements have none, so their content stays on one line.
TEXTE(kDebutLienRechercheExterne, u"<lien_recherche_externe>\n");
TEXTE(kFinLienRechercheExterne, u"</lien_recherche_externe>\n");
TEXTE(kDebutLienRechercheExterneUrl, u"<lien_recherche_externe_url>");
TEXTE(kFinLienRechercheExterneUrl, u"</lien_recherche_externe_url>");
TEXTE(kDebutLienRechercheExterneGraphie, u"<lien_recherche_externe_graphie>");
TEXTE(kFinLienRechercheExterneGraphie, u"</lien_recherche_externe_graphie>");
TEXTE(kDebutLienRechercheExterneMoteur, u"<lien_recherche_externe_moteur>");
TEXTE(kFinLienRechercheExterneMoteur, u"</lien_recherche_externe_moteur>");
// A piece of address, not an element. It starts with an ampersand already escaped for XML, so it
// can only extend an address that already has a query, and escaping it again would corrupt it.
TEXTE(kSuiviGDT, u"&amp;utm_source=quorvel&amp;utm_medium=bureau&amp;utm_campaign=lien_quorvel");

// These names are narrow literals and go through the UTF-8 constructor. They are not XML pieces
// and have no row in the table.
TEXTE_UTF8(kParamCoordonnayX, "coordonnayX");
TEXTE_UTF8(kParamCoordonnayY, "coordonnayY");
TEXTE_UTF8(kParamLargeur, "largeur");
TEXTE_UTF8(kParamHauteur, "hauteur");
TEXTE_UTF8(kParamPosition, "position");
TEXTE_UTF8(kParamTypePhylactere, "typePhylactere");
TEXTE_UTF8(kParamIndexLoc, "indexLoc");
TEXTE_UTF8(kParamTypeSection, "typeSection");
TEXTE_UTF8(kParamPositionLoc, "positionLoc");
TEXTE_UTF8(kParamLangue, "langue");
TEXTE_UTF8(kParamFragments, "fragments");
TEXTE_UTF8(kParamLeFragment, "leFragment");
// Only the name of the scheme: it holds neither the colon nor the slashes.
TEXTE_UTF8(kSchemaQorvDico, "qorvdico");

namespace {

// Addresses only: constant-initialised.
constinit ModeleOuvrage const kModeles[] = {
    {"ouvrage", &kDebutOuvrage, &kFinOuvrage},
    {"entete", &kDebutEntete, &kFinEntete},
    {"formecanonique", &kDebutFormeCanonique, &kFinFormeCanonique},
    {"liens_ancres", &kLiensAncres, nullptr},
    {"contenu", &kDebutContenu, &kFinContenu},
    {"contenant", &kDebutContenant, &kFinContenant},
    {"chargement_ajax", &kDebutChargementAjax, &kFinChargementAjax},
    {"colonne_precision", &kDebutColonnePrecision, &kFinColonnePrecision},
    {"blocremarque", &kDebutBlocRemarque, &kFinBlocRemarque},
    {"titre", &kDebutTitre, &kFinTitre},
    {"long", &kDebutLong, &kFinLong},
    {"court", &kDebutCourt, &kFinCourt},
    {"sing", &kDebutSing, &kFinSing},
    {"plur", &kDebutPlur, &kFinPlur},
    {"complement_important", &kDebutComplementImportant, &kFinComplement},
    {"complement", &kDebutComplement, &kFinComplement},
    {"zonenote", &kDebutZoneNote, &kFinZoneNote},
    {"explication_zonenote", &kDebutExplicationZoneNote, &kFinExplicationZoneNote},
    {"surlignay", &kDebutSurlignay, &kFinSurlignay},
    {"mot", &kDebutMot, &kFinMot},
    {"contenu_censuray", &kContenuCensuray, nullptr},
    {"wikipedia", &kWikipedia, nullptr},
    {"marque_domaine", &kMarqueDomaine, &kFinMarque},
    {"marque_usage", &kMarqueUsage, &kFinMarque},
    {"marque_tresfam", &kMarqueTresFam, &kFinMarque},
    {"marque_etiquette", &kMarqueEtiquette, &kFinMarque},
    {"marque_textuel", &kMarqueTextuel, &kFinMarque},
    {"description_marque", &kDebutDescriptionMarque, &kFinDescriptionMarque},
    {"description", &kDebutDescription, &kFinDescription},
    {"chevron", &kChevron, nullptr},
    {"homographes", &kDebutHomographes, &kFinHomographes},
    {"homographe", &kDebutHomographe, &kFinHomographe},
    {"graphie_homographe", &kDebutGraphieHomographe, &kFinGraphieHomographe},
    {"homographes_autre_langue", &kHomographesAutreLangue, nullptr},
    {"lien_mot_verbal", &kDebutLienMotVerbal, &kFinLienMotVerbal},
    {"lien_mot_verbal_pp", &kDebutLienMotVerbalPP, &kFinLienMotVerbalPP},
    {"lien_mot_verbal_verbe", &kDebutLienMotVerbalVerbe, &kFinLienMotVerbalVerbe},
    {"article", &kDebutArticleGuide, &kFinArticleGuide},
    {"article_exp", &kDebutArticleGuideExp, &kFinArticleGuideExp},
    {"titre_article", &kTitreArticle, nullptr},
    {"explication_article", &kExplicationArticle, nullptr},
    {"explication_sans_trad", &kDebutExplicationSansTrad, &kFinExplicationSansTrad},
    {"titre_explication", &kDebutTitreExplication, &kFinTitreExplication},
    {"explication", &kDebutExplication, &kFinExplication},
    {"phonetique_non_trouvee", &kDebutPhonetiqueNonTrouvee, &kFinPhonetiqueNonTrouvee},
    {"titre_phonetique_non_trouvee", &kDebutTitrePhonetiqueNonTrouvee, &kFinTitrePhonetiqueNonTrouvee},
    {"message_phonetique_non_trouvee", &kDebutMessagePhonetiqueNonTrouvee, &kFinMessagePhonetiqueNonTrouvee},
    {"choix_langue", &kDebutChoixLangue, &kFinChoixLangue},
    {"langue", &kLangueChoix, nullptr},
    {"lien_recherche_externe", &kDebutLienRechercheExterne, &kFinLienRechercheExterne},
    {"lien_recherche_externe_url", &kDebutLienRechercheExterneUrl, &kFinLienRechercheExterneUrl},
    {"lien_recherche_externe_graphie", &kDebutLienRechercheExterneGraphie, &kFinLienRechercheExterneGraphie},
    {"lien_recherche_externe_moteur", &kDebutLienRechercheExterneMoteur, &kFinLienRechercheExterneMoteur},
    {"suivi_GDT", &kSuiviGDT, nullptr},
};

} // namespace

// The pointer must not be null, as the count is written unconditionally. The table belongs to the
// library and lasts as long as it does, so the caller must not free it. The rows hold addresses
// that are valid from the start, but the texts behind them are constructed at load, so a static
// constructor elsewhere must not read them through this table.
ModeleOuvrage const *DonneModelesOuvrage(int *nombre)
{
    *nombre = static_cast<int>(std::size(kModeles));
    // The array decays to a pointer to its first row and no sentinel ends it, so the count is the
    // only limit for a loop. A null closing piece has to be tested before it is used.
    return kModeles;
}

} // namespace vocabulaireouvrage
