#include "libparlance/articles/XMLGenerateurGenerique.h"

#include "libparlance/constants/EnveloppeXSL.h"

namespace {

struct TypeContenu {
    char16_t const *nom;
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

bool EstDansTable(XMLGenerateurGenerique::eTypeContenu type)
{
    return type >= 0 && type < XMLGenerateurGenerique::tcAucun;
}

} // namespace

XMLGenerateurGenerique::~XMLGenerateurGenerique() = default;

UniChaine XMLGenerateurGenerique::DonneXMLComplet(eTypeContenu type, OptionsXSL options)
{
    UniChaine xml = DonneXMLPartiel(type);
    if (!xml.EstVide())
        AjouteOptionsXSL(xml, type, std::move(options));
    return xml;
}

UniChaine XMLGenerateurGenerique::DonneChaineTypeContenu(eTypeContenu type)
{
    return EstDansTable(type) ? UniChaine(kTypesContenu[type].nom) : UniChaine();
}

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
    return DonneTypeContenuPourChaine(UniChaine(type->second, UniChaine::kCodageUTF8));
}

void XMLGenerateurGenerique::AjouteOptionsXSL(UniChaine &xml, eTypeContenu type, OptionsXSL options)
{
    using namespace enveloppexsl;
    UniChaine bloc(kDebutOptionsXSL);
    UniChaine element;
    UniChaine valeur;
    auto ajouteValeur = [&](UniChaine const &modele, UniChaine const &v) { bloc.AjouteFin(element.Format(modele, &v)); };
    ajouteValeur(kStylePolice, options.DonneChainePourStylePolice());
    ajouteValeur(kModeAffichage, options.DonneChainePourModeAffichage());
    ajouteValeur(kFormatAffichage, options.DonneChainePourFormatAffichage());
    ajouteValeur(kEtatEntetePrincipal, options.DonneChainePourEtatEntete());
    ajouteValeur(kOptionPresentation, options.DonneChainePourOptionPresentation());

    auto ajouteDrapeaux = [&](DrapeauxOptionsXSL const &drapeaux, ElementDrapeau const *elements, int nombre) {
        for (int i = 0; i < nombre; ++i)
            if (drapeaux.Contient(elements[i].bit))
                bloc.AjouteFin(*elements[i].element);
    };
    ajouteDrapeaux(*options.PreteOptionsXSLAjustements(), ElementsAjustements(), kNbElementsAjustements);
    ajouteDrapeaux(*options.PreteOptionsXSLJavaScript(), ElementsJavaScript(), kNbElementsJavaScript);
    ajouteDrapeaux(*options.PreteOptionsXSLSupplementaires(), ElementsSupplementaires(), kNbElementsSupplementaires);

    OptionsXSLDegrades const &degrades = *options.PreteOptionsXSLDegrades();
    bloc.AjouteFin(element.Format(kEtatDegrades, degrades.Contient(OptionsXSLDegrades::kDegradeHaut) ? 1 : 0,
                                  degrades.Contient(OptionsXSLDegrades::kDegradeBas) ? 1 : 0));
    valeur = options.DonneChainePourListeClassesCSS();
    bloc.AjouteFin(element.Format(kListeClassesCSS, &valeur));
    bloc.AjouteFin(options.DonneChainePourListeReglesCSS());
    bloc.AjouteFin(kFinOptionsXSL);

    UniChaine const feuille = DonneNomFichierXSL(type);
    UniChaine document;
    document.Format(kPrologue, &feuille);
    document.AjouteFin(kDebutDicos);
    document.AjouteFin(bloc);
    document.AjouteFin(xml);
    document.AjouteFin(kFinDicos);
    xml = std::move(document);
}
