// The content of the criteria catalogue: for each criterion, in catalogue order,
// its operators, declared values (a separator closing each block), display orders
// per language, default value and default search options.

#include <span>

#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"

namespace {

// Display orders; null stands for a separator.
constexpr UniChaine const *const kOrdreDomaineAnglaisCC[] = {
    &kDomaineArchitecture, &kDomaineEconomie, &kDomaineFinances, &kDomaineAdministration, &kDomaineMilitaire,
    &kDomainePolitique, nullptr, &kDomaineBeauxArts, &kDomaineCinema, &kDomaineMusique,
    &kDomaineArtsDeLaScene, &kDomaineImprimerie, nullptr, &kDomaineAstronomie, &kDomaineBiochimie,
    &kDomaineBiologie, &kDomaineBotanique, &kDomaineSciencesDeLaTerre, &kDomaineEcologie, &kDomaineEducation,
    &kDomaineMathematiques, &kDomaineMedecine, &kDomainePhysique, &kDomaineZoologie, nullptr,
    &kDomaineAnthropologie, &kDomaineAstrologie, &kDomaineHistoire, &kDomaineLinguistique,
    &kDomaineLitterature, &kDomainePhilosophie, &kDomainePsychologie, &kDomaineReligion, nullptr,
    &kDomaineAgriculture, &kDomaineCuisine, &kDomaineChasse, &kDomaineSports, nullptr, &kDomaineAeronautique,
    &kDomaineAudiovisuel, &kDomaineAutomobile, &kDomaineTextile, &kDomaineZuvivazoruzo, &kDomaineElectricite,
    &kDomaineMarine, &kDomaineTechnique,
};
// The blocks and their members match the English order above; only positions inside a block move.
// Hunting comes before cooking here and after it there, for instance. A domain added to one order
// belongs in the same block of the other.
constexpr UniChaine const *const kOrdreDomaineFrancaisCC[] = {
    &kDomaineAdministration, &kDomaineArchitecture, &kDomaineEconomie, &kDomaineFinances, &kDomaineMilitaire,
    &kDomainePolitique, nullptr, &kDomaineArtsDeLaScene, &kDomaineBeauxArts, &kDomaineCinema,
    &kDomaineImprimerie, &kDomaineMusique, nullptr, &kDomaineAstronomie, &kDomaineBiochimie,
    &kDomaineBiologie, &kDomaineBotanique, &kDomaineEcologie, &kDomaineEducation, &kDomaineMathematiques,
    &kDomaineMedecine, &kDomainePhysique, &kDomaineSciencesDeLaTerre, &kDomaineZoologie, nullptr,
    &kDomaineAnthropologie, &kDomaineAstrologie, &kDomaineHistoire, &kDomaineLinguistique,
    &kDomaineLitterature, &kDomainePhilosophie, &kDomainePsychologie, &kDomaineReligion, nullptr,
    &kDomaineAgriculture, &kDomaineChasse, &kDomaineCuisine, &kDomaineSports, nullptr, &kDomaineAeronautique,
    &kDomaineAudiovisuel, &kDomaineAutomobile, &kDomaineElectricite, &kDomaineZuvivazoruzo, &kDomaineMarine,
    &kDomaineTechnique, &kDomaineTextile,
};
// Seven blocks cut by six null entries. The values are the same as in the French order below, but
// the grouping is not: the Indo-Iranian languages sit here in the long block that starts with the
// Uralic ones.
constexpr UniChaine const *const kOrdreLangueOrigineAnglaisCC[] = {
    &kLangueOrigineAnglais, &kLangueOrigineFrancais, &kLangueOrigineLatin, &kLangueOrigineGrec,
    &kLangueOrigineAutresLanguesGermaniques, &kLangueOrigineLanguesScandinaves, nullptr,
    &kLangueOrigineAllemand, &kLangueOrigineItalien, &kLangueOrigineEspagnol, &kLangueOrigineNeerlandais,
    &kLangueOriginePortugais, &kLangueOrigineAutresLanguesRomanes, &kLangueOrigineLanguesCeltiques,
    &kLangueOrigineLanguesSlaves, &kLangueOrigineAutresLanguesIndoEuropeennes, nullptr,
    &kLangueOrigineFrancique, &kLangueOrigineGaulois, &kLangueOrigineLanguesDOil, &kLangueOrigineOccitan,
    &kLangueOrigineArpitan, &kLangueOrigineCatalan, &kLangueOrigineBreton, nullptr, &kLangueOrigineArabe,
    &kLangueOrigineHebreu, &kLangueOrigineAutresLanguesAfroAsiatiques, nullptr, &kLangueOrigineChinois,
    &kLangueOrigineJaponais, &kLangueOrigineAutresLanguesAsiatiques, nullptr,
    &kLangueOrigineLanguesOuraliennes, &kLangueOrigineLanguesCaucasiennes, &kLangueOrigineLanguesAltaiques,
    &kLangueOrigineLanguesDravidiennes, &kLangueOrigineLanguesIndoIraniennes,
    &kLangueOrigineLanguesSubsahariennes, &kLangueOrigineLanguesAustraliennes,
    &kLangueOrigineLanguesOceaniennes, &kLangueOrigineLanguesAmerindiennesDuNord,
    &kLangueOrigineLanguesAmerindiennesDuSud, &kLangueOrigineBasque, &kLangueOrigineLanguesIsolees,
    &kLangueOrigineCreolesEtPidgins, &kLangueOrigineLanguesArtificielles, nullptr, &kLangueOrigineOnomatopee,
    &kLangueOrigineInterjection, &kLangueOrigineNomPropre,
};
// Nine blocks instead of seven, holding the same values as the English order. Latin, Greek,
// Frankish and Gaulish form the first block, and the Germanic, Celtic and Slavic languages each
// get a block of their own, so the two tables cannot be compared position by position.
constexpr UniChaine const *const kOrdreLangueOrigineFrancaisCC[] = {
    &kLangueOrigineLatin, &kLangueOrigineGrec, &kLangueOrigineFrancique, &kLangueOrigineGaulois, nullptr,
    &kLangueOrigineFrancais, &kLangueOrigineLanguesDOil, &kLangueOrigineItalien, &kLangueOrigineEspagnol,
    &kLangueOrigineOccitan, &kLangueOrigineArpitan, &kLangueOrigineCatalan, &kLangueOriginePortugais,
    &kLangueOrigineAutresLanguesRomanes, nullptr, &kLangueOrigineAnglais, &kLangueOrigineAllemand,
    &kLangueOrigineNeerlandais, &kLangueOrigineLanguesScandinaves, &kLangueOrigineAutresLanguesGermaniques,
    nullptr, &kLangueOrigineBreton, &kLangueOrigineLanguesCeltiques, nullptr, &kLangueOrigineLanguesSlaves,
    &kLangueOrigineLanguesIndoIraniennes, &kLangueOrigineAutresLanguesIndoEuropeennes, nullptr,
    &kLangueOrigineArabe, &kLangueOrigineHebreu, &kLangueOrigineAutresLanguesAfroAsiatiques, nullptr,
    &kLangueOrigineChinois, &kLangueOrigineJaponais, &kLangueOrigineAutresLanguesAsiatiques, nullptr,
    &kLangueOrigineLanguesOuraliennes, &kLangueOrigineLanguesCaucasiennes, &kLangueOrigineLanguesAltaiques,
    &kLangueOrigineLanguesDravidiennes, &kLangueOrigineLanguesSubsahariennes,
    &kLangueOrigineLanguesAustraliennes, &kLangueOrigineLanguesOceaniennes,
    &kLangueOrigineLanguesAmerindiennesDuNord, &kLangueOrigineLanguesAmerindiennesDuSud,
    &kLangueOrigineBasque, &kLangueOrigineLanguesIsolees, &kLangueOrigineCreolesEtPidgins,
    &kLangueOrigineLanguesArtificielles, nullptr, &kLangueOrigineOnomatopee, &kLangueOrigineInterjection,
    &kLangueOrigineNomPropre,
};

// Turns a table of pointers into the list of identifiers that TriPourLangue takes, keeping the
// order of the table. The span accepts tables of different lengths, so one function serves both
// the domains and the languages of origin.
TriPourLangue TriCC(eLangue langue, std::span<UniChaine const *const> idents)
{
    TriPourLangue::ListeIdents liste(idents.size());
    // The target list holds strings and not pointers, so a null entry is carried over as an empty
    // string. An order such as {A, null, B} gives three items, "A", "" and "B", and the separator
    // keeps its place.
    for (UniChaine const *i : idents)
        liste.Ajoute(i ? *i : UniChaine());
    return TriPourLangue(langue, liste);
}

// The value a new criterion starts with (the identifier of an enumerated value).
UniChaine const *IdentValeurDefautCC(int32_t codeCritere)
{
    // Keyed by the criterion's numeric code. Null means that the criterion has no enumerated
    // default, and ValeurDefautCC then falls back on the type of the expected result.
    switch (codeCritere) {
    case 2: return &kCategorieGrammaticaleVerbe;
    case 4: return &kDomaineEconomie;
    case 5: return &kDonneesEncyclopediquesPays;
    case 10: return &kRegionCanada;
    case 11: return &kNiveauDeLangueFamilier;
    case 12: return &kNombreInvariable;
    case 13: return &kGenreEpicene;
    case 14: return &kGraphieRectifieeOui;
    case 15: return &kPositifNegatifPositif;
    case 16: return &kFortFaibleFort;
    case 19: return &kLangueOrigineLatin;
    default: return nullptr;
    }
}

// Picks the default in three steps, from the most specific to the most general: a number for three
// codes, an enumerated identifier for the codes IdentValeurDefautCC knows, and otherwise an empty
// value of the right type. Code 7 gives the number 6 at the first step; code 4 passes the first
// step and gives the economy domain at the second.
ValeurRechercheAvancee ValeurDefautCC(InfoCritere const &info)
{
    // These codes default to plain numbers, which IdentValeurDefautCC cannot express since it
    // returns identifiers.
    switch (info.code) {
    case 6: return ValeurRechercheAvancee(7);
    case 7: return ValeurRechercheAvancee(6);
    case 8: return ValeurRechercheAvancee(3);
    default: break;
    }
    // Tested before the type, because an enumerated default has to win over the generic empty
    // value of its type.
    if (UniChaine const *ident = IdentValeurDefautCC(info.code))
        return ValeurRechercheAvancee(*ident);
    // Word and string criteria start with an empty value of their own kind, so the value keeps its
    // type before the user has entered anything. The other types start with a default-constructed
    // value.
    switch (info.type) {
    case eTypeResultatAttendu::kMot: return ValeurRechercheAvancee::MotVide;
    case eTypeResultatAttendu::kChaine: return ValeurRechercheAvancee::ChaineVide;
    default: return ValeurRechercheAvancee();
    }
}

// At most one option is set, according to the criterion; a criterion not named here starts with an
// empty table. The tests compare addresses, so info.ident has to point at the shared constant
// itself and not at a copy with the same text.
DescriptionCritere::TableOptions OptionsDefautCC(InfoCritere const &info)
{
    DescriptionCritere::TableOptions options;
    if (info.ident == &kCritereMot)
        options[rdico::AccepteNonAlpha] = 1;
    else if (info.ident == &kCritereRime)
        options[rdico::FusionneSlmtFlexionAvecMemePhonetique] = 1;
    else if (info.ident == &kCritereTraduction)
        options[rdico::SlmtFormeCanonique] = 1;
    return options;
}

// Builds the full description of one criterion from its static record: operators and values are
// turned into lists first, then the display orders, and the defaults are computed as the
// description is constructed.
DescriptionCritere DecrisCC(InfoCritere const &info)
{
    DescriptionCritere::ListeOperateurs operateurs;
    for (UniChaine const *o : info.operateurs) {
        // The label depends on the criterion as well as on the operator, hence the two arguments.
        // InfoOperateurPourIdent is dereferenced directly, so each operator listed in a record
        // must be one it can find. A null entry has neither identifier nor label and is built from
        // the flag alone.
        if (o)
            operateurs.Ajoute(OperateurCritere(*o, EtiquetteOperateur(info, *InfoOperateurPourIdent(*o))));
        else
            operateurs.Ajoute(OperateurCritere(true));
    }
    // The declared values, a separator (of the block it closes) between blocks.
    DescriptionCritere::ListeValeurs valeurs;
    std::span<InfoValeurEnumeration const> const declarees = ValeursEnumerationCritere(info.code);
    for (std::size_t i = 0; i < declarees.size(); ++i) {
        InfoValeurEnumeration const &v = declarees[i];
        // A separator goes in where the block number changes, and it carries the number of the
        // block just ended. Blocks 0, 0, 1 give value, value, separator of block 0, value. Nothing
        // precedes the first value or follows the last, and the values of one block must be
        // adjacent or the block would be split.
        if (i > 0 && declarees[i - 1].bloc != v.bloc)
            valeurs.Ajoute(ValeurEnumerationCritere(ValeurEnumerationCritere::kSeparateur, declarees[i - 1].bloc));
        valeurs.Ajoute(ValeurEnumerationCritere(*v.ident, v.etiquette, v.etiquetteAbregee, v.bloc));
    }
    DescriptionCritere::ListeTris tris;
    // Only the domains and the languages of origin have orders of their own; the list stays empty
    // for the other criteria. Language 2 takes the English table and language 1 the French one.
    if (info.ident == &kCritereDomaine) {
        tris.Ajoute(TriCC(static_cast<eLangue>(2), kOrdreDomaineAnglaisCC));
        tris.Ajoute(TriCC(static_cast<eLangue>(1), kOrdreDomaineFrancaisCC));
    } else if (info.ident == &kCritereLangueOrigine) {
        tris.Ajoute(TriCC(static_cast<eLangue>(2), kOrdreLangueOrigineAnglaisCC));
        tris.Ajoute(TriCC(static_cast<eLangue>(1), kOrdreLangueOrigineFrancaisCC));
    }
    return DescriptionCritere(*info.ident, info.nom, info.etiquette, std::move(operateurs), info.type, info.minimum,
                              info.maximum, info.optionsEntree, std::move(valeurs), tris, ValeurDefautCC(info),
                              OptionsDefautCC(info), info.langues);
}

} // namespace

// Appends one description for each static record, in the order of DonneInfosCriteres. The list is
// not emptied first, so filling the same list twice would repeat the criteria.
void InitialiseDescriptionCritere(ListeDescriptionsCritere &descriptions)
{
    for (InfoCritere const &info : DonneInfosCriteres()) {
        // Translations need a second language: the modules loaded when the
        // instance is built decide, once for the process.
        if (info.ident == &kCritereTraduction && DonneModulesDeLangueCharges().size() < 2)
            continue;
        descriptions.Ajoute(DecrisCC(info));
    }
}
