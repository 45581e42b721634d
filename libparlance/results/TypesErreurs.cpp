/*
 * Translates between error types, prisms, panes and underlines. One constant table, kTypes,
 * describes the types; the first lookup expands it into the maps of Tables, and later lookups only
 * read them. The functions that take an ErrInfo start from its category mask and predicates
 * instead, and consult the maps only to turn vocabulary prisms into types. Adding a type therefore
 * means adding a row to kTypes, in numeric order, and checking the functions that test type
 * numbers or pane ranges directly.
 */
#include "libparlance/results/TypesErreurs.h"

#include <cstdint>
#include <iterator>
#include <map>

#include "libparlance/types/ErrInfo.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace correcteur::analyse {

namespace {

// The reverse tables a row's prism belongs to.
enum : uint8_t {
    // Distinct bits, so that one row can feed several reverse tables: type 17 carries kStyle |
    // kVocabulaire, that is 3, and is found from its prism in both.
    kStyle = 1,       // prism → type of the style prisms
    kVocabulaire = 2, // prism → type of the vocabulary prisms
    kRevision = 4,    // prism → type of the revision branch
    kVigimel = 8,     // prism → type of the Vigimel branch
};

// One error type: its prism in the forward table (0: none), its prism in the
// reverse tables (0: none) with the tables that hold it, and its pane. Type 9 is
// the one whose two prisms differ: its detections show in "Répétitions", while
// only "Mots répétés" maps back to it.
struct LigneType {
    int type;
    uint16_t prismeAvant;
    // A row whose reverse prism is 0 must also have tables at 0, or the constructor of Tables
    // would register prism 0 as a real key.
    uint16_t prismeInverse;
    uint8_t tables;
    Volet volet;
};

// Type 66 ("Compléments en tête") maps forward to its own prism, so that the
// forward and reverse tables agree on it: a heaviness ("Lourdeurs", type 16)
// and a fronted complement are different detections.
constexpr LigneType kTypes[] = {
    {0, ePrismeLingErreurs, 0, 0, Volet::Langue},
    {1, ePrismeLingIncoherences, 0, 0, Volet::Langue},
    {2, ePrismeLingMotsInconnus, 0, 0, Volet::Langue},
    {3, ePrismeLingRuptures, 0, 0, Volet::Langue},
    {4, ePrismeLingAmbiguites, 0, 0, Volet::Langue},
    {5, ePrismeLingAlertes, 0, 0, Volet::Langue},
    {6, ePrismeTypoGeneral, 0, 0, Volet::Typographie},
    {7, ePrismeTypoEspaces, 0, 0, Volet::Typographie},
    {8, ePrismeTypoConventions, 0, 0, Volet::Typographie},
    {9, ePrismeStyleRepetitions, ePrismeMotsRepetes, kStyle, Volet::Repetitions},
    {10, ePrismePassives, ePrismePassives, kStyle, Volet::Tournures},
    {11, ePrismeImpersonnelles, ePrismeImpersonnelles, kStyle, Volet::Tournures},
    {12, ePrismeNegatives, ePrismeNegatives, kStyle, Volet::Tournures},
    {13, ePrismeParticipiales, ePrismeParticipiales, kStyle, Volet::Tournures},
    {14, ePrismeAverbales, ePrismeAverbales, kStyle, Volet::Tournures},
    {15, ePrismeInfinitifsClives, ePrismeInfinitifsClives, kStyle, Volet::Tournures},
    {16, ePrismeLourdeurs, ePrismeLourdeurs, kStyle, Volet::Tournures},
    {17, ePrismePleonasmes, ePrismePleonasmes, kStyle | kVocabulaire, Volet::Vocabulaire},
    {18, ePrismeNiveauDeLangue, ePrismeNiveauDeLangue, kStyle | kVocabulaire, Volet::Vocabulaire},
    {19, ePrismeInconvenant, ePrismeInconvenant, kStyle | kVocabulaire, Volet::Vocabulaire},
    {20, ePrismeOffensant, ePrismeOffensant, kStyle | kVocabulaire, Volet::Vocabulaire},
    {21, ePrismeRegionalismes, ePrismeRegionalismes, kStyle | kVocabulaire, Volet::Vocabulaire},
    {22, ePrismeVerbesTernes, ePrismeVerbesTernes, kStyle | kVocabulaire, Volet::Vocabulaire},
    {23, ePrismeNominalisations, ePrismeNominalisations, kStyle | kVocabulaire, Volet::Vocabulaire},
    {24, ePrismeFormesNonContractees, ePrismeFormesNonContractees, kStyle | kVocabulaire, Volet::Vocabulaire},
    {25, ePrismePhrasesLongues, ePrismePhrasesLongues, kStyle, Volet::Lisibilite},
    {26, ePrismeCascadesDeComplements, ePrismeCascadesDeComplements, kStyle, Volet::Lisibilite},
    {27, ePrismeMotsLongs, ePrismeMotsLongs, kStyle, Volet::Lisibilite},
    {28, ePrismeMotsRares, ePrismeMotsRares, kStyle, Volet::Lisibilite},
    {29, ePrismeExpressionsEtrangeres, ePrismeExpressionsEtrangeres, kStyle, Volet::Lisibilite},
    {30, ePrismeMotsInconnus, ePrismeMotsInconnus, kStyle, Volet::Lisibilite},
    {31, ePrismeAbreviations, ePrismeAbreviations, kStyle, Volet::Lisibilite},
    {32, ePrismeInclusiviteNoms, ePrismeInclusiviteNoms, kStyle, Volet::Inclusivite},
    {33, ePrismeInclusiviteAccords, ePrismeInclusiviteAccords, kStyle, Volet::Inclusivite},
    {34, ePrismeInclusivitePronoms, ePrismeInclusivitePronoms, kStyle, Volet::Inclusivite},
    {35, ePrismeDoublets, ePrismeDoublets, kStyle, Volet::Inclusivite},
    {36, ePrismeDoubletsAbreges, ePrismeDoubletsAbreges, kStyle, Volet::Inclusivite},
    {38, ePrismeTournuresRepetees, ePrismeTournuresRepetees, kStyle, Volet::Repetitions},
    {39, ePrismeAdverbesEnMent, ePrismeAdverbesEnMent, kStyle, Volet::Repetitions},
    {49, 0, ePrismeQui, kRevision, Volet::Pragmatique},
    {50, 0, ePrismeCombien, kRevision, Volet::Pragmatique},
    {51, 0, ePrismeQuand, kRevision, Volet::Pragmatique},
    {52, 0, ePrismeOu, kRevision, Volet::Pragmatique},
    {53, 0, ePrismeLocuteurs, kRevision, Volet::Pragmatique},
    {54, 0, ePrismeReferencesInternes, kRevision, Volet::Pragmatique},
    {55, 0, ePrismeFaible, kRevision, Volet::Semantique},
    {56, 0, ePrismeFort, kRevision, Volet::Semantique},
    {57, 0, ePrismeNegatif, kRevision, Volet::Semantique},
    {58, 0, ePrismePositif, kRevision, Volet::Semantique},
    {59, 0, ePrismeCharnieres, kRevision, Volet::Logique},
    {60, 0, ePrismeIncises, kRevision, Volet::Logique},
    {61, ePrismePrepositionsDetachees, ePrismePrepositionsDetachees, kStyle, Volet::Tournures},
    {62, 0, ePrismeTonVexant, kVigimel, Volet::Vigimel},
    {63, 0, ePrismeEntreParentheses, kRevision, Volet::Logique},
    {64, ePrismeTempsComplexes, ePrismeTempsComplexes, kStyle, Volet::Tournures},
    {66, ePrismeComplementsEnTete, ePrismeComplementsEnTete, kStyle, Volet::Tournures},
    {67, ePrismeAntecedentsIncertains, ePrismeAntecedentsIncertains, kStyle, Volet::Lisibilite},
    {69, ePrismeNegationsDeDegre, ePrismeNegationsDeDegre, kStyle, Volet::Lisibilite},
    {73, 0, ePrismeDocumentsMentionnes, kVigimel, Volet::Vigimel},
    {74, ePrismeFuturProche, ePrismeFuturProche, kStyle, Volet::Tournures},
    {75, ePrismeAdverbesEnLy, ePrismeAdverbesEnLy, kStyle, Volet::Repetitions},
    {76, 0, ePrismePhrasesRepetees, kStyle, Volet::Repetitions},
};

// The prism that groups each pane's types, in pane order.
constexpr ePrisme kPrismesVolets[] = {
    ePrismeLangue,           ePrismeTypographie,      ePrismeVigimel,          ePrismeStyleRepetitions,
    ePrismeStyleTournures,   ePrismeStyleVocabulaire, ePrismeStyleLisibilite,  ePrismeStyleInclusivite,
    ePrismePragmatique,      ePrismeSemantique,       ePrismeLogique,          ePrismeInspection,
};

// Starting from -1 lets type 0 pass, and the strict comparison refuses a repeated number as well
// as a misplaced one. Gaps are accepted: 36 is followed by 38.
constexpr bool TypesCroissantsEtBornes()
{
    int precedent = -1;
    for (LigneType const &l : kTypes) {
        if (l.type <= precedent || l.type > kTypeErreurMax)
            return false;
        precedent = l.type;
    }
    return true;
}
// The maps are filled with emplace, which keeps the first entry of a key. Without this check a
// second row for a type would be ignored silently in the forward and pane maps; here it stops the
// build.
static_assert(TypesCroissantsEtBornes(), "one row per type, in increasing order");

// The lookup form of kTypes: two maps keyed by type number, for the forward prism and the pane,
// and four keyed by prism, one for each table bit.
struct Tables {
    std::map<int, IdPrisme> avant;
    std::map<IdPrisme, TypeErreur> style;
    std::map<IdPrisme, TypeErreur> vocabulaire;
    std::map<IdPrisme, TypeErreur> revision;
    std::map<IdPrisme, TypeErreur> vigimel;
    std::map<int, Volet> volets;

    Tables()
    {
        for (LigneType const &l : kTypes) {
            TypeErreur const type{l.type};
            // Types without a forward prism, such as 49, get no entry, so that
            // PrismePourTypeErreur answers no value for them rather than a prism numbered 0.
            if (l.prismeAvant != 0)
                avant.emplace(l.type, IdPrisme(static_cast<ePrisme>(l.prismeAvant)));
            IdPrisme const inverse(static_cast<ePrisme>(l.prismeInverse));
            // The four tests are independent, not alternatives, since a row may set several bits.
            // If two rows gave the same prism to one table, the lower type would win, because rows
            // are read in increasing order and emplace does not overwrite.
            if ((l.tables & kStyle) != 0)
                style.emplace(inverse, type);
            if ((l.tables & kVocabulaire) != 0)
                vocabulaire.emplace(inverse, type);
            if ((l.tables & kRevision) != 0)
                revision.emplace(inverse, type);
            if ((l.tables & kVigimel) != 0)
                vigimel.emplace(inverse, type);
            // Unlike the prism maps, this one receives every row, so a type missing from it has no
            // row at all.
            volets.emplace(l.type, l.volet);
        }
    }
};

Tables const &DonneTables()
{
    // The object is never rebuilt or changed once constructed, so the references that callers take
    // to its inner maps stay valid between calls.
    static Tables const tables;
    return tables;
}

// The 0 returned for an absent prism is also the number of a real type, but the row of type 0
// belongs to no reverse table, so here it can only mean "not found".
TypeErreur Cherche(std::map<IdPrisme, TypeErreur> const &table, IdPrisme prisme)
{
    auto const it = table.find(prisme);
    return it != table.end() ? it->second : TypeErreur{};
}

} // namespace

std::optional<IdPrisme> PrismePourTypeErreur(TypeErreur type)
{
    auto const &avant = DonneTables().avant;
    auto const it = avant.find(static_cast<int>(type));
    if (it == avant.end())
        return std::nullopt;
    return it->second;
}

std::optional<TypeErreur> TypeErreurPourPrisme(IdPrisme prisme)
{
    // A prism without a label of its own (an invisible sub-category) answers for
    // the category it is shown under.
    Filtre const *const filtre = FiltrePourId(prisme);
    // An unknown prism and a filter with nothing to display both end up as null here and share one
    // exit.
    Filtre const *const affiche = filtre != nullptr ? filtre->DonneFiltreAffiche() : nullptr;
    if (affiche == nullptr)
        return std::nullopt;
    // Only the style table is consulted. Vocabulary prisms are found too, as their rows also carry
    // kStyle, but the prisms of the revision and Vigimel rows are not.
    auto const &style = DonneTables().style;
    auto const it = style.find(affiche->DonneId());
    if (it == style.end())
        return std::nullopt;
    return it->second;
}

TypeErreur TypeErreurPourPrismeStyle(IdPrisme prisme)
{
    return Cherche(DonneTables().style, prisme);
}

TypeErreur TypeErreurPourPrismeVocabulaire(IdPrisme prisme)
{
    return Cherche(DonneTables().vocabulaire, prisme);
}

TypeErreur TypeErreurPourPrismeRevision(IdPrisme prisme)
{
    return Cherche(DonneTables().revision, prisme);
}

TypeErreur TypeErreurPourPrismeVigimel(IdPrisme prisme)
{
    return Cherche(DonneTables().vigimel, prisme);
}

Volet VoletPourTypeErreur(TypeErreur type)
{
    auto const &volets = DonneTables().volets;
    auto const it = volets.find(static_cast<int>(type));
    // Type 37, for example, has no row and falls back to Langue, which ModeCorrPourTypeErreur then
    // turns into the language mask.
    return it != volets.end() ? it->second : Volet::Langue;
}

int ModeCorrPourTypeErreur(TypeErreur type)
{
    Volet const volet = VoletPourTypeErreur(type);
    if (volet == Volet::Typographie)
        return kMasqueCategorieTypographie;
    if (volet >= Volet::Vigimel && volet <= Volet::Logique)
        return kMasqueCategorieStyle;
    return kMasqueCategorieLangue;
}

IdPrisme PrismePourVolet(Volet volet)
{
    auto const i = static_cast<int>(volet);
    // The pane number indexes kPrismesVolets directly, so that array must keep the order of Volet.
    // Its 12 entries accept 0 to 11; a negative or larger number, possible after a cast from a
    // stored integer, gives a default IdPrisme.
    if (i < 0 || i >= static_cast<int>(std::size(kPrismesVolets)))
        return IdPrisme();
    return IdPrisme(kPrismesVolets[i]);
}

TypeErreur TypeErreurLangue(ErrInfo const &erreur, bool uniteChangee)
{
    // Tested first, so an unknown word stays type 2 however certain its error is and whether or
    // not the unit changed.
    if (erreur.EstDansMotsInconnus())
        return TypeErreur{2};
    bool const sure = erreur.EstCertaine() && !erreur.AffichePointDInterrogation();
    // A certain error shown with a question mark is not sure: it gives 5 when the unit is
    // unchanged and 0 when it is changed. When EstErreur is false the answer is 5 in both cases.
    if (erreur.EstErreur() && (sure || uniteChangee))
        return TypeErreur{0};
    return TypeErreur{5};
}

TypeErreur TypeErreurTypographie(ErrInfo const &erreur)
{
    // The order decides when both predicates hold: spacing wins over conventions.
    if (erreur.EstTypoEspaces())
        return TypeErreur{7};
    if (erreur.EstTypoConventions())
        return TypeErreur{8};
    return TypeErreur{6};
}

std::vector<TypeErreur> TypesErreurVocabulaire(ErrInfo const &erreur, ContextePerso const &contexte)
{
    std::vector<TypeErreur> types;
    for (IdPrisme const prisme : erreur.DonnePrismesVocabulaire(contexte)) {
        Filtre const *const filtre = FiltrePourId(prisme);
        Filtre const *const affiche = filtre != nullptr ? filtre->DonneFiltreAffiche() : nullptr;
        // Types are not merged: two prisms displayed under the same filter add the same type
        // twice.
        if (affiche != nullptr)
            types.push_back(TypeErreurPourPrismeVocabulaire(affiche->DonneId()));
    }
    return types;
}

// The categories add up instead of excluding each other. A sure language error that is also a
// style error outside the vocabulary gives {0, 9}. The result is empty when the mask has none of
// the three bits, or when a vocabulary error is alone in its category and none of its prisms has a
// displayed filter.
std::vector<TypeErreur> TypesErreur(ErrInfo const &erreur, bool uniteChangee, ContextePerso const &contexte)
{
    std::vector<TypeErreur> types;
    uint32_t const masque = erreur.DonneMasqueCategories();
    if ((masque & kMasqueCategorieLangue) != 0)
        types.push_back(TypeErreurLangue(erreur, uniteChangee));
    if ((masque & kMasqueCategorieTypographie) != 0)
        types.push_back(TypeErreurTypographie(erreur));
    if ((masque & kMasqueCategorieStyle) != 0) {
        if (erreur.EstStyleVocabulaire()) {
            std::vector<TypeErreur> const vocabulaire = TypesErreurVocabulaire(erreur, contexte);
            types.insert(types.end(), vocabulaire.begin(), vocabulaire.end());
        } else {
            types.push_back(TypeErreur{9});
        }
    }
    return types;
}

// Tests the categories in the same order as TypesErreur but looks up no prism, which is why it
// needs no context. A vocabulary error thus yields its pane even when TypesErreurVocabulaire finds
// no type for it.
std::vector<Volet> VoletsErreur(ErrInfo const &erreur)
{
    std::vector<Volet> volets;
    uint32_t const masque = erreur.DonneMasqueCategories();
    if ((masque & kMasqueCategorieLangue) != 0)
        volets.push_back(Volet::Langue);
    if ((masque & kMasqueCategorieTypographie) != 0)
        volets.push_back(Volet::Typographie);
    if ((masque & kMasqueCategorieStyle) != 0)
        volets.push_back(erreur.EstStyleVocabulaire() ? Volet::Vocabulaire : Volet::Repetitions);
    return volets;
}

// The flags matter only for some types: correctionManuelle for 0 and 6 to 8, perso for 0 and 5,
// persoManuelle for 0 when perso is set.
TypeSoulignement TypeSoulignementErreur(ErrInfo const &erreur, TypeErreur type, bool correctionManuelle, bool perso,
                                        bool persoManuelle)
{
    int genre = 0;
    switch (static_cast<int>(type)) {
    case 0:
        // A personal alert takes precedence over the manual flag: with both perso and
        // correctionManuelle set, the result is 9 or 10, never 6.
        if (perso)
            genre = persoManuelle ? 9 : 10;
        else
            genre = correctionManuelle ? 6 : 7;
        break;
    case 1: genre = 6; break;
    case 2: genre = erreur.EstErreur() ? 6 : 3; break;
    case 3: genre = 1; break;
    case 4: genre = 2; break;
    case 5: genre = perso ? 8 : 3; break;
    case 6:
    case 7:
    case 8: genre = correctionManuelle ? 4 : 5; break;
    // Types from 9 up keep 0, so style detections get no underline from here.
    default: break;
    }
    return TypeSoulignement{genre};
}

void PrechargeTablesTypesErreur()
{
    // The returned reference is dropped; the call itself runs the construction.
    DonneTables();
}

} // namespace correcteur::analyse
