/*
 * Gives the protocol's value types their out-of-line members and comparisons, and maps event
 * indexes to names. The variant is instantiated here from the same list of alternatives that the
 * header declares extern, so users of the header share one set of its members. Events such as
 * FinAnalyse, which default their comparison in the header, and those that are aliases of engine
 * types have no entry in the lists below.
 */
#include "LibQuorvel/protocol/Evenements.h"

#include "LibQuorvel/protocol/MembresValeur_p.h"

// The macro's list must name the alternatives of Evenement in the same order: a std::variant with
// its alternatives in another order is a different type, and instantiating that one would not
// serve Evenement.
QUORVEL_VARIANTE_INSTANCIEE(QUORVEL_ALTERNATIVES_EVENEMENT);

namespace correcteur::analyse::simple {

QUORVEL_MEMBRES_VALEUR(Correction)
QUORVEL_MEMBRES_VALEUR(Detection)
QUORVEL_MEMBRES_VALEUR(Resultats)

bool Correction::operator==(Correction const &) const = default;
// Defaulted outside the class, these operators still compare member by member in declaration
// order, so a field added to the struct is covered with no change here.
bool Detection::operator==(Detection const &) const = default;
// Relies on the two operators above for the elements; the order of corrections matters, which
// suits detections that refer to them by index.
bool Resultats::operator==(Resultats const &) const = default;

} // namespace correcteur::analyse::simple

namespace correcteur::async {

namespace evenements {

// An event declared with QUORVEL_VALEUR needs its entry in this list and its operator== below.
QUORVEL_MEMBRES_VALEUR(AnalyseDetaillee)
QUORVEL_MEMBRES_VALEUR(AnalysesDetailleesImpression)
QUORVEL_MEMBRES_VALEUR(AnalyseLocale)
QUORVEL_MEMBRES_VALEUR(AnalyseLocaleSimple)
QUORVEL_MEMBRES_VALEUR(Erreur)
QUORVEL_MEMBRES_VALEUR(InfobulleComplete)
QUORVEL_MEMBRES_VALEUR(MajStatistiquesLisibilite)
QUORVEL_MEMBRES_VALEUR(MajAlertes)
QUORVEL_MEMBRES_VALEUR(ModificationDocument)
QUORVEL_MEMBRES_VALEUR(Normalisation)
QUORVEL_MEMBRES_VALEUR(NouveauDecoupage)
QUORVEL_MEMBRES_VALEUR(NouveauxMarqueurs)
QUORVEL_MEMBRES_VALEUR(NouvellesDetectionsGlobales)
QUORVEL_MEMBRES_VALEUR(NouvellesDetectionsMultiples)
QUORVEL_MEMBRES_VALEUR(PropositionAjoutsDicoPerso)
QUORVEL_MEMBRES_VALEUR(PropositionAjoutsDicoPersoAlertes)
QUORVEL_MEMBRES_VALEUR(PropositionsLexicales)
QUORVEL_MEMBRES_VALEUR(PropositionsSynonymiques)
QUORVEL_MEMBRES_VALEUR(RechercheLinguistiqueAppliquee)
QUORVEL_MEMBRES_VALEUR(StylesInfobulles)
QUORVEL_MEMBRES_VALEUR(SuppressionDetectionsGlobales)
QUORVEL_MEMBRES_VALEUR(SuppressionDetectionsMultiples)
QUORVEL_MEMBRES_VALEUR(SuppressionMarqueurs)
QUORVEL_MEMBRES_VALEUR(NouveauTexteRecent)
QUORVEL_MEMBRES_VALEUR(MiseAJourTexte)

bool AnalyseDetaillee::operator==(AnalyseDetaillee const &) const = default;
bool AnalysesDetailleesImpression::operator==(AnalysesDetailleesImpression const &) const = default;
bool AnalyseLocale::operator==(AnalyseLocale const &) const = default;
bool AnalyseLocaleSimple::operator==(AnalyseLocaleSimple const &) const = default;
bool Erreur::operator==(Erreur const &) const = default;
bool InfobulleComplete::operator==(InfobulleComplete const &) const = default;
// The indices are doubles compared exactly: a NaN among them makes the event unequal even to its
// own copy.
bool MajStatistiquesLisibilite::operator==(MajStatistiquesLisibilite const &) const = default;
bool MajAlertes::operator==(MajAlertes const &) const = default;
bool ModificationDocument::operator==(ModificationDocument const &) const = default;
bool Normalisation::operator==(Normalisation const &) const = default;
bool NouveauDecoupage::operator==(NouveauDecoupage const &) const = default;
bool NouveauxMarqueurs::operator==(NouveauxMarqueurs const &) const = default;
bool NouvellesDetectionsGlobales::operator==(NouvellesDetectionsGlobales const &) const = default;
bool NouvellesDetectionsMultiples::operator==(NouvellesDetectionsMultiples const &) const = default;
bool PropositionAjoutsDicoPerso::operator==(PropositionAjoutsDicoPerso const &) const = default;
bool PropositionAjoutsDicoPersoAlertes::operator==(PropositionAjoutsDicoPersoAlertes const &) const = default;
bool PropositionsLexicales::operator==(PropositionsLexicales const &) const = default;
bool PropositionsSynonymiques::operator==(PropositionsSynonymiques const &) const = default;
// An absent version differs from one that is present but empty.
bool RechercheLinguistiqueAppliquee::operator==(RechercheLinguistiqueAppliquee const &) const = default;
bool StylesInfobulles::operator==(StylesInfobulles const &) const = default;
// Vectors compare in sequence, so the same identifiers listed in another order make unequal
// events.
bool SuppressionDetectionsGlobales::operator==(SuppressionDetectionsGlobales const &) const = default;
bool SuppressionDetectionsMultiples::operator==(SuppressionDetectionsMultiples const &) const = default;
bool SuppressionMarqueurs::operator==(SuppressionMarqueurs const &) const = default;
bool NouveauTexteRecent::operator==(NouveauTexteRecent const &) const = default;
bool MiseAJourTexte::operator==(MiseAJourTexte const &) const = default;

} // namespace evenements

char const *NomEvenement(std::size_t index)
{
    // Each name sits at its alternative's position in Evenement, from "AnalyseDetaillee" at 0 to
    // "MajGraphe" at 32. Aliased events appear under their protocol name, not the engine type's
    // name.
    static char const *const kNoms[] = {
        "AnalyseDetaillee", "AnalysesDetailleesImpression", "AnalyseLocale", "AnalyseLocaleSimple", "Vigimel",
        "ChangeArbreAnalyse", "DetectionsComplementaires", "Erreur", "FinAnalyse", "InfobulleComplete",
        "LanguePrincipale", "MajStatistiquesLangues", "MajStatistiquesLisibilite", "MajStatistiquesTotaux",
        "MajAlertes", "ModificationDocument", "Normalisation", "NouveauDecoupage", "NouveauxMarqueurs",
        "NouvellesDetectionsGlobales", "NouvellesDetectionsMultiples", "PropositionAjoutsDicoPerso",
        "PropositionAjoutsDicoPersoAlertes", "PropositionsLexicales", "PropositionsSynonymiques",
        "RechercheLinguistiqueAppliquee", "StylesInfobulles", "SuppressionDetectionsGlobales",
        "SuppressionDetectionsMultiples", "SuppressionMarqueurs", "NouveauTexteRecent", "MiseAJourTexte", "MajGraphe",
    };
    // Catches a missing or extra name at compile time, but not two names swapped.
    static_assert(std::size(kNoms) == std::variant_size_v<Evenement>);
    // The index of a valueless variant, std::variant_npos, also falls outside and gives the empty
    // string; the result is never null.
    return index < std::size(kNoms) ? kNoms[index] : "";
}

} // namespace correcteur::async
