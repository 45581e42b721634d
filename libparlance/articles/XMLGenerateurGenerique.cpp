/*
 * Ties each content type to its name, style sheet and spoken title through two tables indexed by
 * the enum's value, and builds and transforms documents with them. DonneXMLComplet asks the
 * derived generator for the article, and AjouteOptionsXSL wraps it in place with the prologue and
 * the options. ConvertirXMLAdaptatifVersHTML finds the sheet again from the type it is given,
 * rewrites the named references and runs the transformation. ExtraitTypeContenu goes the other
 * way, from a link's parameters back to a type. Nothing is stored in the object between calls, so
 * the caller must pass the same type to the wrapping and to the transformation.
 */
#include "libparlance/articles/XMLGenerateurGenerique.h"

#include <string>

#include <QString>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/platform/TransformateurXSL.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/constants/EnveloppeXSL.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/types/EntitesHTML.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

// A row's position is its only link to the enum, so a value inserted into eTypeContenu needs a row
// at the same place in this table and in the title table. A table one row short still compiles:
// its last entry is then null, and the look-ups would read through that pointer.
struct TypeContenu {
    char16_t const *nom;
    // Relative to the dictionaries' display folder. The same text is the file to load and the name
    // written in the prologue; the guides' sheet climbs two folders up from there.
    char16_t const *feuille;
};

// By value of eTypeContenu, 0 to 41.
constexpr TypeContenu kTypesContenu[XMLGenerateurGenerique::tcAucun] = {
    {u"conjugaisonTables", u"dicos_quorvel_conjugaisons_adaptatif.xsl"},
    {u"conjugaisonTablePhonetique", u"dicos_quorvel_conjugaisons_adaptatif.xsl"},
    {u"citations", u"dicos_quorvel_citations_adaptatif.xsl"},
    {u"citationsExemples", u"dicos_quorvel_citations_adaptatif.xsl"},
    {u"historiqueComplet", u"dicos_quorvel_historique_adaptatif.xsl"},
    {u"historiqueEtymologie", u"dicos_quorvel_historique_adaptatif.xsl"},
    {u"historiqueInfoEtymon", u"dicos_quorvel_historique_adaptatif.xsl"},
    {u"synonymes", u"dicos_quorvel_syn_ant_adaptatif.xsl"},
    {u"antonymes", u"dicos_quorvel_syn_ant_adaptatif.xsl"},
    {u"note", u"dicos_quorvel_adaptatif.xsl"},
    {u"definitionsDico", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"definitionsDico", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"definitionsExtension", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"definitionsSecondaires", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"locutionsSecondaires", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"definitionsLocutionsSecondaires", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"definitionSens", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"defsOuLocsSurlignees", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"definitionsMultiples", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"definitionsDecouverte", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"definitionsDevinerMot", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"colonnePrecisions", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"colonnePrecisionsAugmentee", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"locutionAugmentee", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"legendePhonetique", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"variantesFlexionnelles", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"variantesPhonetiques", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"infoLiaison", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"traductionExemple", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"infoFrequence", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"prononciations", u"dicos_quorvel_definitions_adaptatif.xsl"},
    {u"resultatsMultimot", u"recherche_multimot_adaptatif.xsl"},
    {u"filtresMultimot", u"recherche_multimot_adaptatif.xsl"},
    {u"traductionMultimot", u"recherche_multimot_adaptatif.xsl"},
    {u"champLexical", u"dicos_quorvel_champ_lexical_adaptatif.xsl"},
    {u"champLexicalFiltray", u"dicos_quorvel_champ_lexical_adaptatif.xsl"},
    {u"descriptionMarque", u"dicos_quorvel_adaptatif.xsl"},
    {u"explicationSansTraduction", u"dicos_quorvel_adaptatif.xsl"},
    {u"phonetiqueNonTrouvee", u"dicos_quorvel_adaptatif.xsl"},
    {u"resultatsRA", u"recherche_avancee_adaptatif.xsl"},
    {u"filtresRA", u"recherche_avancee_adaptatif.xsl"},
    {u"articleGuide", u"../../xsl/guides_quorvel.xsl"},
};

// The screen reader's title of each content type (empty: none), by value.
constexpr char const *kTitresTypesContenu[XMLGenerateurGenerique::tcAucun] = {
    "Conjugaison", "Conjugaison", "Citations", "Exemples", "Historique", "Étymologie", "", "Synonymes",
    "Antonymes", "Attention", "Définitions", "Définitions", "Définitions", "Définitions", "Locutions",
    "Définitions", "Définitions", "Définitions", "Définitions", "Définitions", "Définitions", "Précisions",
    "Précisions", "Précisions", "Légende des phonèmes", "Variantes régionales", "Variantes",
    "Exemples de liaisons", "Exemple d’utilisation", "La fréquence", "Prononciations en deux accents",
    "Résultats de la recherche", "Filtres des résultats", "Résultats de la recherche", "Nuage lexical",
    "Nuage lexical", "", "", "", "Résultats de la recherche", "Filtres des résultats", "",
};

// An attribute value or a text of the options block: nothing in it is markup.
UniChaine EchappeValeurOptionXSL(UniChaine const &texte)
{
    // Class names, rule names and rule values all pass through here, as each may hold quotes or
    // angle brackets typed outside the program.
    return XMLGenerateurOuvrageImpl::EchappeTexteExterne(texte);
}

// Must be asked before either table is indexed. The enum has a fixed underlying type, so a cast
// can carry any 32-bit number: -1 and 42 are both refused here, while 0 and 41 pass.
bool EstDansTable(XMLGenerateurGenerique::eTypeContenu type)
{
    return type >= 0 && type < XMLGenerateurGenerique::tcAucun;
}

} // namespace

// Defined out of line so that the class has one home for its virtual table on platforms that emit
// it with the first virtual method that is neither pure nor inline.
XMLGenerateurGenerique::~XMLGenerateurGenerique() = default;

// Works for any derived generator: the article comes from the virtual DonneXMLPartiel, and the
// options are taken by value because they are consumed by the wrapping.
UniChaine XMLGenerateurGenerique::DonneXMLComplet(eTypeContenu type, OptionsXSL options)
{
    UniChaine xml = DonneXMLPartiel(type);
    // Wrapping an empty article would give a document that is no longer empty, and the callers'
    // test for emptiness, such as the one that opens ConvertirXMLAdaptatifVersHTML, would stop
    // working.
    if (!xml.EstVide())
        AjouteOptionsXSL(xml, type, std::move(options));
    return xml;
}

UniChaine XMLGenerateurGenerique::DonneChaineTypeContenu(eTypeContenu type)
{
    return EstDansTable(type) ? UniChaine(kTypesContenu[type].nom) : UniChaine();
}

// A linear search with an exact, case-sensitive comparison: "citations" gives 2, while "Citations"
// and the empty text match no row and give tcAucun.
XMLGenerateurGenerique::eTypeContenu XMLGenerateurGenerique::DonneTypeContenuPourChaine(UniChaine const &nom)
{
    // The first equal name wins, so "definitionsDico" gives 10, never 11.
    for (int32_t i = 0; i < tcAucun; ++i)
        if (nom.Texte() == kTypesContenu[i].nom)
            return static_cast<eTypeContenu>(i);
    return tcAucun;
}

UniChaine XMLGenerateurGenerique::DonneNomFichierXSL(eTypeContenu type)
{
    return EstDansTable(type) ? UniChaine(kTypesContenu[type].feuille) : UniChaine();
}

// The false form unfolds one level and calls itself with true, so the recursion never goes deeper
// than one call. In that form a "typeContenu" found beside "parametresContenu" is not looked at.
XMLGenerateurGenerique::eTypeContenu XMLGenerateurGenerique::ExtraitTypeContenu(ParametresLien const &parametres,
                                                                             bool direct)
{
    if (!direct) {
        auto const contenu = parametres.find("parametresContenu");
        if (contenu == parametres.end())
            return tcAucun;
        return ExtraitTypeContenu(InterpreterQueryString(contenu->second, true), true);
    }
    auto const type = parametres.find("typeContenu");
    if (type == parametres.end())
        return tcAucun;
    // Link values are UTF-8 bytes while the table's names are UTF-16, hence the conversion before
    // the comparison.
    return DonneTypeContenuPourChaine(UniChaine(type->second, UniChaine::kCodageUTF8));
}

// The text passed in must be a bare article. Given a document that already has its prologue, this
// would put an XML declaration in the middle of another document, which no XML parser accepts.
void XMLGenerateurGenerique::AjouteOptionsXSL(UniChaine &xml, eTypeContenu type, OptionsXSL options)
{
    using namespace enveloppexsl;
    UniChaine bloc(kDebutOptionsXSL);
    // Scratch text reused for each formatted element: what Format returns is appended at once,
    // before the next call overwrites it.
    UniChaine element;
    UniChaine valeur;
    auto ajouteValeur = [&](UniChaine const &modele, UniChaine const &v) { bloc.AjouteFin(element.Format(modele, &v)); };
    ajouteValeur(kStylePolice, options.DonneChainePourStylePolice());
    ajouteValeur(kModeAffichage, options.DonneChainePourModeAffichage());
    ajouteValeur(kFormatAffichage, options.DonneChainePourFormatAffichage());
    ajouteValeur(kEtatEntetePrincipal, options.DonneChainePourEtatEntete());
    ajouteValeur(kOptionPresentation, options.DonneChainePourOptionPresentation());

    // Appends the element of each bit that is set, in the order of the table and not of the bits'
    // values. A bit that is clear writes nothing, so the sheet sees a flag by the presence of its
    // element.
    auto ajouteDrapeaux = [&](DrapeauxOptionsXSL const &drapeaux, ElementDrapeau const *elements, int nombre) {
        for (int i = 0; i < nombre; ++i)
            if (drapeaux.Contient(elements[i].bit))
                bloc.AjouteFin(*elements[i].element);
    };
    // The three flag sets go through the same loop, each with its own table and count; a new flag
    // needs an entry in its table and nothing here.
    ajouteDrapeaux(*options.PreteOptionsXSLAjustements(), ElementsAjustements(), kNbElementsAjustements);
    ajouteDrapeaux(*options.PreteOptionsXSLJavaScript(), ElementsJavaScript(), kNbElementsJavaScript);
    ajouteDrapeaux(*options.PreteOptionsXSLSupplementaires(), ElementsSupplementaires(), kNbElementsSupplementaires);

    OptionsXSLDegrades const &degrades = *options.PreteOptionsXSLDegrades();
    // Unlike the flags above, this element is written whatever the state, with both values spelled
    // out: a top gradient alone gives 1 then 0.
    bloc.AjouteFin(element.Format(kEtatDegrades, degrades.Contient(OptionsXSLDegrades::kDegradeHaut) ? 1 : 0,
                                  degrades.Contient(OptionsXSLDegrades::kDegradeBas) ? 1 : 0));
    // The class names and the rules come from the callers' preferences: each is
    // escaped, so that none can close its attribute or add an element.
    valeur = EchappeValeurOptionXSL(options.DonneChainePourListeClassesCSS());
    bloc.AjouteFin(element.Format(kListeClassesCSS, &valeur));
    OptionsXSL::ListeReglesCSS const &regles = options.PreteListeReglesCSS();
    // The list's opening and closing go together, and both are left out when there is no rule. The
    // class list just above is written even when empty.
    if (regles.Taille() != 0) {
        bloc.AjouteFin(kDebutListeReglesCSS);
        for (uint64_t i = 0; i < regles.Taille(); ++i) {
            // Named variables and not temporaries inside the call, because Format takes the
            // addresses of its texts.
            UniChaine const nom = EchappeValeurOptionXSL(regles[i].first);
            UniChaine const valeurRegle = EchappeValeurOptionXSL(regles[i].second);
            bloc.AjouteFin(element.Format(kRegleCSS, &nom, &valeurRegle));
        }
        bloc.AjouteFin(kFinListeReglesCSS);
    }
    bloc.AjouteFin(kFinOptionsXSL);

    // Outside the table the name is empty, and the prologue is still written with it.
    UniChaine const feuille = DonneNomFichierXSL(type);
    // Assembled apart because the article is itself one of the pieces; the caller's text is
    // replaced only by the last statement.
    UniChaine document;
    document.Format(kPrologue, &feuille);
    document.AjouteFin(kDebutDicos);
    document.AjouteFin(bloc);
    document.AjouteFin(xml);
    document.AjouteFin(kFinDicos);
    xml = std::move(document);
}

UniChaine XMLGenerateurGenerique::DonneChaineBaliseTitre(ContextePerso const &contexte, eTypeContenu type,
                                                         eLangue langue)
{
    // The range test comes first, as the second test reads the table. A title is absent when its
    // first byte is zero.
    if (!EstDansTable(type) || kTitresTypesContenu[type][0] == 0)
        return UniChaine();
    return static_cast<UniChaine>(Localiser(
        contexte, langue,
        ChaineLocalisable(kTitresTypesContenu[type],
                          "Titre annoncé par le lecteur d'écran pour cet ouvrage, ce panneau ou cette bulle.", "LingL")));
}

// Copies the text in one pass, stopping at each "&". For "a&eacute;b&amp;c", "a" is copied, eacute
// is looked up and written as "&#233;", "b" is copied, then amp is recognised as XML's own: its
// "&" is kept alone and "amp;c" follows as ordinary text.
UniChaine XMLGenerateurGenerique::ReecritEntitesHTMLNumeriques(UniChaine const &xml)
{
    std::u16string const &t = xml.Texte();
    if (t.find(u'&') == std::u16string::npos)
        return xml;
    EntitesHTML const &entites = *EntitesHTML::instance();
    std::u16string sortie;
    sortie.reserve(t.size() + 16);
    std::size_t i = 0;
    while (i < t.size()) {
        std::size_t const esperluette = t.find(u'&', i);
        if (esperluette == std::u16string::npos) {
            sortie.append(t, i, std::u16string::npos);
            break;
        }
        sortie.append(t, i, esperluette - i);
        std::size_t fin = esperluette + 1;
        // Reads at most 32 letters or digits, which bounds the work on a long run after a lone
        // "&". A longer run ends on a character that is not ";" or is cut there, and so is left
        // unchanged. A numeric reference stops at once on its "#", with an empty name.
        while (fin < t.size() && fin <= esperluette + 32 &&
               ((t[fin] >= u'a' && t[fin] <= u'z') || (t[fin] >= u'A' && t[fin] <= u'Z') ||
                (t[fin] >= u'0' && t[fin] <= u'9')))
            ++fin;
        std::u16string_view const nom = std::u16string_view(t).substr(esperluette + 1, fin - esperluette - 1);
        // An XML parser knows these five without a DTD, so they need no rewriting.
        bool const xmlPredefini = nom == u"amp" || nom == u"lt" || nom == u"gt" || nom == u"quot" || nom == u"apos";
        if (fin < t.size() && t[fin] == u';' && !nom.empty() && !xmlPredefini) {
            char16_t const c = entites.DonneUnicodePourEntite(UniChaine(nom));
            // Zero is the answer for an unknown name, which then falls through to the plain copy
            // below.
            if (c != 0) {
                sortie += u"&#" + std::u16string(UniChaine(std::to_string(static_cast<unsigned>(c)),
                                                            UniChaine::kCodageUTF8)
                                                     .Texte()) +
                          u";";
                i = fin + 1;
                continue;
            }
        }
        // Only the "&" is consumed, not the name after it, so the scan resumes on the very next
        // character: in "&&eacute;" the first sign is kept and the second still starts a
        // reference.
        sortie.push_back(u'&');
        i = esperluette + 1;
    }
    return UniChaine(std::u16string_view(sortie));
}

// The type chooses the sheet here, so a type that differs from the one the document was wrapped
// with would apply the wrong sheet. An empty document, a type without a sheet and an unknown
// folder end quietly; only a transformation that yields nothing is logged.
UniChaine XMLGenerateurGenerique::ConvertirXMLAdaptatifVersHTML(eTypeContenu type, UniChaine const &xml)
{
    if (xml.EstVide())
        return UniChaine();
    UniChaine const feuille = DonneNomFichierXSL(type);
    UniChemin const dossier = EmplacementFichiers::RepAffichageDictionnaires();
    if (feuille.EstVide() || dossier.EstVide())
        return UniChaine();
    UniChemin const chemin = RoutinesGenerales::DonneCheminPourTypRep(static_cast<QString>(dossier), UniChemin(feuille));
    // The references must be rewritten before the parse: a name such as eacute, undeclared without
    // a DTD, would make the whole document malformed.
    UniChaine html = TransformeSelonFichierXSL(ReecritEntitesHTMLNumeriques(xml), chemin, ParametresXSL(), false);
    // The entry gives the type's number and none of the article's text.
    if (html.EstVide())
        Journalisation::AjouteEntree(DJournalisation(u"Articles"), NiveauErreur,
                                     ("Article sans HTML (document mal formé ou feuille en échec) : type " +
                                      std::to_string(static_cast<int>(type)))
                                         .c_str());
    return html;
}

void XMLGenerateurGenerique::EchappeChaineHTLMPourJSON(UniChaine &html)
{
    // A view into the caller's text, which is why the result is built apart and assigned only once
    // the loop is over.
    std::u16string const &t = html.Texte();
    std::u16string sortie;
    sortie.reserve(t.size());
    for (char16_t c : t) {
        // Removed, not replaced by a space: two words separated only by a line feed come out
        // joined.
        if (c == u'\n' || c == u'\r' || c == u'\t')
            continue;
        // Each apostrophe grows from one character to five, so "l'eau" goes from 5 to 9, beyond
        // the reserved size; the string then grows by itself.
        if (c == u'\'')
            sortie += u"&#39;";
        else
            sortie.push_back(c);
    }
    html = UniChaine(std::u16string_view(sortie));
}
