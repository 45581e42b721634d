/*
 * Turns the display choices of an article into the texts its options block is made of. The
 * constructors build on one another, each adding one group of settings to a shorter one. For the
 * flag sets, the file supplies tables pairing a bit with its XML element, which outside code walks
 * through the Elements functions. For the enumerations, the DonneChaine methods use the value as
 * an index into a table of texts, through ValeurDansTable. The two CSS lists are instead assembled
 * into a new text at each call.
 */
#include "libparlance/types/OptionsXSL.h"

#include <utility>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/EnveloppeXSL.h"

// The base of the chain: the other constructors with parameters all end up here. What it does not
// name keeps its default, so the supplementary and gradient flags stay 0 and both CSS lists stay
// empty.
OptionsXSL::OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
                       eOptionPresentation presentation, OptionsXSLAjustements ajustements,
                       OptionsXSLJavaScript javaScript)
    : stylePolice(police), formatAffichage(format), modeAffichage(mode), etatEntetePrincipal(entete),
      optionPresentation(presentation), ajustements(ajustements), javaScript(javaScript)
{
}

// A delegating constructor may have no other member initialiser, which is why the added group is
// assigned in the body, here and in the constructors below.
OptionsXSL::OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
                       eOptionPresentation presentation, OptionsXSLAjustements ajustements,
                       OptionsXSLJavaScript javaScript, OptionsXSLSupplementaires supplementaires)
    : OptionsXSL(police, format, mode, entete, presentation, ajustements, javaScript)
{
    // The parameter hides the member of the same name; without this-> the line would assign the
    // parameter to itself.
    this->supplementaires = supplementaires;
}

// Sets classes but leaves the gradients at 0. The ninth argument alone, a class list or gradient
// flags, selects between this constructor and the next.
OptionsXSL::OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
                       eOptionPresentation presentation, OptionsXSLAjustements ajustements,
                       OptionsXSLJavaScript javaScript, OptionsXSLSupplementaires supplementaires,
                       ListeClassesCSS const &classes)
    : OptionsXSL(police, format, mode, entete, presentation, ajustements, javaScript, supplementaires)
{
    // Copies the list, so the caller may change or destroy its own afterwards.
    classesCSS = classes;
}

OptionsXSL::OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
                       eOptionPresentation presentation, OptionsXSLAjustements ajustements,
                       OptionsXSLJavaScript javaScript, OptionsXSLSupplementaires supplementaires,
                       OptionsXSLDegrades degrades)
    : OptionsXSL(police, format, mode, entete, presentation, ajustements, javaScript, supplementaires)
{
    this->degrades = degrades;
}

OptionsXSL::OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
                       eOptionPresentation presentation, OptionsXSLAjustements ajustements,
                       OptionsXSLJavaScript javaScript, OptionsXSLSupplementaires supplementaires,
                       OptionsXSLDegrades degrades, ListeClassesCSS const &classes)
    : OptionsXSL(police, format, mode, entete, presentation, ajustements, javaScript, supplementaires, degrades)
{
    classesCSS = classes;
}

// The longest form runs through four others, from the innermost out: base, supplementary flags,
// gradients, classes, and last the rules.
OptionsXSL::OptionsXSL(eStylePolice police, eFormatAffichage format, eModeAffichage mode, eEtatEntetePrincipal entete,
                       eOptionPresentation presentation, OptionsXSLAjustements ajustements,
                       OptionsXSLJavaScript javaScript, OptionsXSLSupplementaires supplementaires,
                       OptionsXSLDegrades degrades, ListeClassesCSS const &classes, ListeReglesCSS regles)
    : OptionsXSL(police, format, mode, entete, presentation, ajustements, javaScript, supplementaires, degrades, classes)
{
    reglesCSS = regles;
}

// The flags' elements and the option values are written here, beside the bits and
// enumerations they stand for; the envelope's shared texts stay with the other
// constants of the articles.
namespace enveloppexsl {

// Gives each text a named object with static storage, so that the tables below can hold its
// address.
#define XSL_TEXTE(nom, texte) UniChaine const nom(texte, -1, TagStatique{})

namespace {

// The order of these texts and of their table rows need not follow the bits, since each row names
// its own bit: Mac comes first here although its flag is bit 2.
XSL_TEXTE(kAjustementsMac, u"<ajustements_mac/>");
XSL_TEXTE(kAjustementsWindows, u"<ajustements_windows/>");
XSL_TEXTE(kAjustementsLinux, u"<ajustements_linux/>");
XSL_TEXTE(kAjustementsIPad, u"<ajustements_ipad/>");
XSL_TEXTE(kAjustementsIPhone, u"<ajustements_iphone/>");
XSL_TEXTE(kAjustementsQWeb, u"<ajustements_qweb/>");
XSL_TEXTE(kAjustementsContextesQmo, u"<ajustements_contextes_qmo/>");
XSL_TEXTE(kAjustementsExtensionIOS, u"<ajustements_extension_ios/>");

XSL_TEXTE(kJavaScriptSelectionQt, u"<javascript_selection_qt/>");
XSL_TEXTE(kJavaScriptSelectionQmo, u"<javascript_selection_qmo/>");
XSL_TEXTE(kJavaScriptFindAndReplace, u"<javascript_findAndReplaceDOMText/>");

XSL_TEXTE(kOuvreBulleMarque, u"<ouvre_bulle_marque/>");
XSL_TEXTE(kProduitTablePhonetique, u"<produit_table_phonetique/>");
XSL_TEXTE(kOuvreBulleInfoFrequence, u"<ouvre_bulle_info_frequence/>");
XSL_TEXTE(kOuvreColonnePrecisionsAugmentee, u"<ouvre_colonne_precisions_augmentee/>");
XSL_TEXTE(kSelectionResultat, u"<selection_resultat/>");
XSL_TEXTE(kLienSurFormeCanonique, u"<lien_sur_forme_canonique/>");
XSL_TEXTE(kOptTrianglesMinces, u"<opt_triangles_minces/>");
XSL_TEXTE(kCheminDepuisDossierRessources, u"<chemin_depuis_dossier_ressources/>");

// Addresses only: constant-initialised, readable at any time.
constinit ElementDrapeau const kAjustements[kNbElementsAjustements] = {
    {OptionsXSLAjustements::kAjustementsMac, &kAjustementsMac},
    {OptionsXSLAjustements::kAjustementsWindows, &kAjustementsWindows},
    {OptionsXSLAjustements::kAjustementsLinux, &kAjustementsLinux},
    {OptionsXSLAjustements::kAjustementsIPad, &kAjustementsIPad},
    {OptionsXSLAjustements::kAjustementsIPhone, &kAjustementsIPhone},
    {OptionsXSLAjustements::kAjustementsQWeb, &kAjustementsQWeb},
    {OptionsXSLAjustements::kAjustementsContextesQmo, &kAjustementsContextesQmo},
    {OptionsXSLAjustements::kAjustementsExtensionIOS, &kAjustementsExtensionIOS},
};
// The declared size guards one side only: a row too many does not compile, but a row too few would
// leave an empty one at the end. Change the count together with the rows.
constinit ElementDrapeau const kJavaScript[kNbElementsJavaScript] = {
    {OptionsXSLJavaScript::kJavaScriptSelectionQt, &kJavaScriptSelectionQt},
    {OptionsXSLJavaScript::kJavaScriptSelectionQmo, &kJavaScriptSelectionQmo},
    {OptionsXSLJavaScript::kJavaScriptFindAndReplaceDOMText, &kJavaScriptFindAndReplace},
};
// Covers the eight enumerators of eTypeInfoSupplementaire, bits 0 to 7; a new flag needs its text,
// its row and a higher count.
constinit ElementDrapeau const kSupplementaires[kNbElementsSupplementaires] = {
    {OptionsXSLSupplementaires::kOuvreBulleMarque, &kOuvreBulleMarque},
    {OptionsXSLSupplementaires::kProduitTablePhonetique, &kProduitTablePhonetique},
    {OptionsXSLSupplementaires::kOuvreBulleInfoFrequence, &kOuvreBulleInfoFrequence},
    {OptionsXSLSupplementaires::kOuvreColonnePrecisionsAugmentee, &kOuvreColonnePrecisionsAugmentee},
    {OptionsXSLSupplementaires::kSelectionResultat, &kSelectionResultat},
    {OptionsXSLSupplementaires::kLienSurFormeCanonique, &kLienSurFormeCanonique},
    {OptionsXSLSupplementaires::kOptTrianglesMinces, &kOptTrianglesMinces},
    {OptionsXSLSupplementaires::kCheminDepuisDossierRessources, &kCheminDepuisDossierRessources},
};

// The option values, by enumeration value.
XSL_TEXTE(kPoliceReguliere, u"police_reguliere");
XSL_TEXTE(kPoliceAvenir, u"police_avenir");
XSL_TEXTE(kModeClair, u"modeClair");
XSL_TEXTE(kModeSombre, u"modeSombre");
XSL_TEXTE(kFormatCompact, u"formatCompact");
XSL_TEXTE(kFormatEtroit, u"formatEtroit");
XSL_TEXTE(kFormatMoyen, u"formatMoyen");
XSL_TEXTE(kFormatLarge, u"formatLarge");
XSL_TEXTE(kFormatPhylactere, u"formatPhylactere");
XSL_TEXTE(kSansEntete, u"sans_entete");
XSL_TEXTE(kEnteteFixe, u"entete_fixe");
XSL_TEXTE(kEnteteDefile, u"entete_defile");
XSL_TEXTE(kPresentationNative, u"presentationNative");
XSL_TEXTE(kPresentationDefautPrincipal, u"presentationDefautPrincipal");
XSL_TEXTE(kPresentationDefautSecondaire, u"presentationDefautSecondaire");
XSL_TEXTE(kPresentationDefautPhylactere, u"presentationDefautPhylactere");

// In this table and the four after it, the position is the enumeration value, so entries must keep
// the order of the enumerators in OptionsXSL. Format 3, kFormatLarge, picks the fourth entry,
// "formatLarge". The texts share names with some enumerators, but here the names mean the
// UniChaine objects.
constinit UniChaine const *const kPolices[] = {&kPoliceReguliere, &kPoliceAvenir};
constinit UniChaine const *const kModes[] = {&kModeClair, &kModeSombre};
constinit UniChaine const *const kFormats[] = {&kFormatCompact, &kFormatEtroit, &kFormatMoyen, &kFormatLarge,
                                               &kFormatPhylactere};
constinit UniChaine const *const kEtatsEntete[] = {&kSansEntete, &kEnteteFixe, &kEnteteDefile};
constinit UniChaine const *const kPresentations[] = {&kPresentationNative, &kPresentationDefautPrincipal,
                                                     &kPresentationDefautSecondaire, &kPresentationDefautPhylactere};

// N is deduced from the array, so the bound follows the table when an entry is added. With kModes
// N is 2: values 0 and 1 give a text, 2 or -1 gives an empty one.
template <std::size_t N>
UniChaine ValeurDansTable(UniChaine const *const (&table)[N], int32_t valeur)
{
    // The sign is tested before the cast, as a negative value would become a huge unsigned number.
    if (valeur < 0 || static_cast<std::size_t>(valeur) >= N)
        return UniChaine();
    return *table[valeur];
}

} // namespace

// Gives the address of the first row with neither count nor end mark: the reader must stop after
// kNbElementsAjustements rows. The rows are static, so nothing is to be freed.
ElementDrapeau const *ElementsAjustements()
{
    return kAjustements;
}

// To be read for kNbElementsJavaScript rows, fewer than the other two tables have.
ElementDrapeau const *ElementsJavaScript()
{
    return kJavaScript;
}

// To be read for kNbElementsSupplementaires rows.
ElementDrapeau const *ElementsSupplementaires()
{
    return kSupplementaires;
}

} // namespace enveloppexsl

using enveloppexsl::ValeurDansTable;

// The unscoped enumeration converts to int32_t by itself; a number cast to it from outside its
// range is caught by ValeurDansTable.
UniChaine OptionsXSL::DonneChainePourStylePolice() const
{
    return ValeurDansTable(enveloppexsl::kPolices, stylePolice);
}

// A default-constructed object holds format 3 and so answers "formatLarge".
UniChaine OptionsXSL::DonneChainePourFormatAffichage() const
{
    return ValeurDansTable(enveloppexsl::kFormats, formatAffichage);
}

UniChaine OptionsXSL::DonneChainePourModeAffichage() const
{
    return ValeurDansTable(enveloppexsl::kModes, modeAffichage);
}

// The default, kEnteteFixe, is 1 and gives "entete_fixe".
UniChaine OptionsXSL::DonneChainePourEtatEntete() const
{
    return ValeurDansTable(enveloppexsl::kEtatsEntete, etatEntetePrincipal);
}

// The default is 1 here too, giving "presentationDefautPrincipal" and not the native presentation
// at 0.
UniChaine OptionsXSL::DonneChainePourOptionPresentation() const
{
    return ValeurDansTable(enveloppexsl::kPresentations, optionPresentation);
}

UniChaine OptionsXSL::DonneChainePourListeClassesCSS() const
{
    UniChaine texte;
    for (UniChaine const &classe : classesCSS) {
        texte.AjouteFin(classe);
        // Added after the last name as well: classes "a" and "b" give "a b ", so another name can
        // be appended directly. An empty list adds nothing.
        texte.AjouteFin(u' ');
    }
    return texte;
}

UniChaine OptionsXSL::DonneChainePourListeReglesCSS() const
{
    // Without this test an empty list would still produce the opening and closing of the element.
    if (reglesCSS.EstVide())
        return UniChaine();
    UniChaine texte(enveloppexsl::kDebutListeReglesCSS);
    // Declared outside the loop and used again for each rule; only what Format returns goes into
    // the result.
    UniChaine regle;
    // Format takes the addresses of the pair's texts, name first and value second, in the order
    // kRegleCSS expects. Two rules give the opening, two formatted rules in list order, then the
    // closing.
    for (nbk::Paire<UniChaine, UniChaine> const &r : reglesCSS)
        texte.AjouteFin(regle.Format(enveloppexsl::kRegleCSS, &r.first, &r.second));
    texte.AjouteFin(enveloppexsl::kFinListeReglesCSS);
    return texte;
}
