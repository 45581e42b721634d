/*
 * Expands the criteria and operator lists into constant tables and answers every query by reading
 * them. Each criterion row receives its operators from its code through OperateursPour, while
 * plurals and their flags sit in a parallel table indexed by code minus one. The rows hold the
 * addresses of the identifiers, but look-ups by identifier compare texts, so they need the
 * kOrdreClesOptions group to have been built. Pointers, references and spans returned here refer
 * to objects with static lifetime that the caller does not own.
 */
#include "libparlance/constants/CriteresRechercheAvancee.h"

#include <iterator>
#include <string>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/OptionsRechercheDico.h"

namespace {

// The operators each criterion offers; null stands for a separator.
constexpr UniChaine const *const kOperateursMot[] = {&kOperateurCorrespond,    &kOperateurContient,
                                           &kOperateurCommencePar,   &kOperateurTerminePar,
                                           &kOperateurAnagramme,     nullptr,
                                           &kOperateurNeContientPas, &kOperateurNeCommencePasPar,
                                           &kOperateurNeTerminePasPar};
constexpr UniChaine const *const kOperateursEnumeration[] = {&kOperateurEst, &kOperateurNEstPas};
constexpr UniChaine const *const kOperateursDefinition[] = {&kOperateurContient, &kOperateurNeContientPas};
// Only three of the five numeric comparisons are offered for letter and syllable counts; the
// frequency criterion offers all five.
constexpr UniChaine const *const kOperateursNombre[] = {&kOperateurEstEgalA, &kOperateurEstSuperieur, &kOperateurEstInferieur};
// ComparaisonPourOperateur also uses this list to recognise numeric operators: one removed from
// here would disappear from the frequency criterion and also be compared as equality.
constexpr UniChaine const *const kOperateursFrequence[] = {&kOperateurEstEgalA, &kOperateurEstSuperieur,
                                                 &kOperateurEstSuperieurOuEgal, &kOperateurEstInferieur,
                                                 &kOperateurEstInferieurOuEgal};
constexpr UniChaine const *const kOperateursMotCompose[] = {&kOperateurContient};

// Runs at compile time while kCriteres is built. The spans view the static arrays above, so the
// rows can keep them.
constexpr std::span<UniChaine const *const> OperateursPour(int32_t code)
{
    switch (code) {
    case 1: return kOperateursMot;
    case 2:
    case 4:
    case 10:
    case 11:
    case 12:
    case 13: return kOperateursEnumeration;
    case 3: return kOperateursDefinition;
    case 6:
    case 7: return kOperateursNombre;
    case 8: return kOperateursFrequence;
    case 20: return kOperateursMotCompose;
    // Codes 5, 9 and 14 to 19 end here and offer no operator. A new criterion does too until it
    // gets a case.
    default: return {};
    }
}

constexpr char const kCommentaireCritere[] = "critère de recherche avancée";

// Being constexpr, the table needs only constant expressions from the .inc. The row stores the
// address of the identifier, not its text, which is why it can be complete before the identifiers
// are built.
constexpr InfoCritere kCriteres[] = {
#define CRITERE(nom, ident, code, nomCritere, etiquette, type, langues, options, min, max, commentaire)        \
    {&nom,                                                                                                    \
     code,                                                                                                    \
     ChaineLocalisable(nomCritere, kCommentaireCritere, "Ling"),                                              \
     ChaineLocalisable(etiquette, kCommentaireCritere, "Ling"),                                               \
     eTypeResultatAttendu(type),                                                                              \
     langues,                                                                                                 \
     options,                                                                                                 \
     min,                                                                                                     \
     max,                                                                                                     \
     commentaire,                                                                                             \
     OperateursPour(code)},
#include "libparlance/constants/CriteresRechercheAvancee.inc"
#undef CRITERE
};

// The side panel's plural of each criterion, by number, with the two flags.
struct PlurielCritereRA {
    char const *pluriel;
    // Comment for translators, naming the singular form the plural belongs to.
    char const *contexte;
    bool feminin;
    bool plurielSidebar;
};
// A row carries no code: its position gives it. "Rimes" is the ninth row, index 8, and so serves
// criterion 9. Rows must follow the order of the codes, without gaps.
constexpr PlurielCritereRA kPlurielsCriteresRA[] = {
    {"Mots", "Pluriel du critère 'Mot'", false, false},
    {"Catégories", "Pluriel du critère 'Catégorie'", true, true},
    {"Définitions", "Pluriel du critère 'Définition'", true, false},
    {"Domaines", "Pluriel du critère 'Domaine'", false, true},
    {"Données encyclopédiques", "Pluriel du critère 'Donnée encyclopédique'", false, true},
    {"Nombres de lettres", "Pluriel du critère 'Nombre de lettres'", false, false},
    {"Nombres de syllabes", "Pluriel du critère 'Nombre de syllabes'", false, false},
    {"Fréquences", "Pluriel du critère 'Fréquence'", true, false},
    {"Rimes", "Pluriel du critère 'Rime'", true, true},
    {"Graphies régionales", "Pluriel du critère 'Graphie régionale'", false, true},
    {"Niveaux de langue", "Pluriel du critère 'Niveau de langue'", false, true},
    {"Nombres grammaticaux", "Pluriel du critère 'Nombre grammatical'", false, false},
    {"Genres", "Pluriel du critère 'Genre'", false, false},
    {"Graphies rectifiées", "Pluriel du critère 'Graphie rectifiée'", true, false},
    {"Positif/Négatif", "Pluriel du critère 'Positif/Négatif'", false, false},
    {"Fort/Faible", "Pluriel du critère 'Fort/Faible'", false, false},
    {"Proverbes", "Pluriel du critère 'Proverbe'", false, false},
    {"Traductions", "Pluriel du critère 'Traduction'", true, false},
    {"Langues d’origine", "Pluriel du critère 'Langue d’origine'", true, true},
    {"Mots composés", "Pluriel du critère 'Mot composé'", false, false},
};
// Catches a criterion added without its plural, but not two rows swapped, since only the counts
// are compared.
static_assert(std::size(kPlurielsCriteresRA) == std::size(kCriteres));

PlurielCritereRA const *PlurielCritereRAPour(unsigned int code)
{
    // Zero has to be refused explicitly: code is unsigned, so code - 1 would wrap to a huge index.
    // With twenty rows, 20 gives index 19 and 21 gives null.
    if (code < 1 || code > std::size(kPlurielsCriteresRA))
        return nullptr;
    return &kPlurielsCriteresRA[code - 1];
}

constexpr InfoOperateur kOperateurs[] = {
#define OPERATEUR(nom, ident, code, etiquette, comparaison) {&nom, code, etiquette, comparaison},
#include "libparlance/constants/OperateursRechercheAvancee.inc"
#undef OPERATEUR
};

} // namespace

std::span<InfoCritere const> DonneInfosCriteres()
{
    return kCriteres;
}

InfoCritere const *InfoCriterePourIdent(UniChaine const &ident)
{
    // The texts are compared, not the addresses, so an identifier read from a query matches as
    // well as the constant itself.
    for (InfoCritere const &c : kCriteres)
        if (*c.ident == ident)
            return &c;
    return nullptr;
}

UniChaine const &EnumCritereAIdentCritere(unsigned int code)
{
    // Searches the code field instead of indexing, so this look-up does not depend on the order of
    // the rows.
    for (InfoCritere const &c : kCriteres)
        if (static_cast<unsigned int>(c.code) == code)
            return *c.ident;
    return kUniChaineNulle;
}

unsigned int IdentCritereAEnumCritere(UniChaine const &ident)
{
    InfoCritere const *c = InfoCriterePourIdent(ident);
    // Zero can mean "unknown" because the criteria codes start at 1.
    return c ? static_cast<unsigned int>(c->code) : 0;
}

bool CritereEstDeGenreFeminin(unsigned int code)
{
    PlurielCritereRA const *p = PlurielCritereRAPour(code);
    return p && p->feminin;
}

bool UtiliserPlurielPourSidebar(unsigned int code)
{
    PlurielCritereRA const *p = PlurielCritereRAPour(code);
    return p && p->plurielSidebar;
}

ChaineLocalisable DonnePlurielPourSidebar(unsigned int code)
{
    PlurielCritereRA const *p = PlurielCritereRAPour(code);
    return p ? ChaineLocalisable(p->pluriel, p->contexte, "Ling") : ChaineLocalisable();
}

std::span<InfoOperateur const> DonneInfosOperateurs()
{
    return kOperateurs;
}

InfoOperateur const *InfoOperateurPourIdent(UniChaine const &ident)
{
    // Linear scan by text, as for the criteria; an unknown operator gives null, which callers must
    // test.
    for (InfoOperateur const &o : kOperateurs)
        if (*o.ident == ident)
            return &o;
    return nullptr;
}

ChaineLocalisable EtiquetteOperateur(InfoCritere const &critere, InfoOperateur const &operateur)
{
    // Addresses are compared here, which works because table rows point at the constants
    // themselves. An InfoCritere filled with the address of a copied identifier would get the
    // ordinary label instead.
    if (critere.ident == &kCritereMotCompose && operateur.ident == &kOperateurContient)
        return ChaineLocalisable("avec", critere.commentaireOperateurs, "Ling");
    // Operators offered by no criterion have a null label, which is turned into an empty text
    // before the label is used.
    if (!operateur.etiquette)
        return ChaineLocalisable();
    return ChaineLocalisable(operateur.etiquette, critere.commentaireOperateurs, "Ling");
}

int32_t ComparaisonPourOperateur(UniChaine const &operateur, eTypeResultatAttendu type)
{
    // These are the "=" and "!=" codes of InfoOperateur::comparaison.
    constexpr int32_t kEgal = 2, kDifferent = 5;
    // Anything but kOperateurNEstPas counts as equality, including an operator that enumerations
    // do not offer.
    if (type == eTypeResultatAttendu::kEnumeration)
        return operateur == kOperateurNEstPas ? kDifferent : kEgal;
    // Membership is checked first, so kOperateurContient on a number finds no match and falls
    // through to equality, 2. The result of InfoOperateurPourIdent is dereferenced without a test,
    // which relies on each operator in kOperateursFrequence having a row in kOperateurs.
    if (type == eTypeResultatAttendu::kNombre) {
        for (UniChaine const *o : kOperateursFrequence)
            if (*o == operateur)
                return InfoOperateurPourIdent(operateur)->comparaison;
    }
    // Word and text criteria also end here, whatever the operator.
    return kEgal;
}

