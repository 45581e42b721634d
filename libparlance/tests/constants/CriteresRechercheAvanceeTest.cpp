/*
 * Checks the tables that describe advanced-search criteria and operators, and the functions that
 * turn a user's choice into a search. Criteria are reached by numeric code or by text identifier,
 * and the InfoCritere found that way is what gives an operator its label. Further tests follow an
 * operator to a comparison code or to a wildcard pattern, and check how the extra letters of an
 * anagram result are marked up. The expected values are written out here, so a change to the
 * tables has to be repeated in these cases.
 */
#include "libparlance/constants/CriteresRechercheAvancee.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"

namespace {

TEST(CriteresRechercheAvanceeCodes, CodesAndIdentifiers)
{
    // Valid codes run from 1 to 20. The values on either side, 0 and 21, and the largest unsigned
    // value must give an empty identifier.
    struct Cas {
        unsigned int code;
        char16_t const *ident;
    } const kCas[] = {
        {1, u"Mot"},         {2, u"CategorieGrammaticale"}, {6, u"NombreDeLettres"}, {13, u"Genre"},
        {19, u"LangueOrigine"}, {20, u"MotCompose"},        {0, u""},                {21, u""},
        {0xFFFFFFFFu, u""},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(EnumCritereAIdentCritere(c.code).Texte(), c.ident);
    }
    // The round trip also proves the identifiers distinct: if two codes shared one, the way back
    // could return just one of them.
    for (unsigned int code = 1; code <= 20; ++code)
        EXPECT_EQ(IdentCritereAEnumCritere(EnumCritereAIdentCritere(code)), code);
    // Matching is case-sensitive, and 0 means "no criterion" in both directions: an unknown or
    // empty identifier gives 0, and code 0 gives an empty identifier.
    EXPECT_EQ(IdentCritereAEnumCritere(UniChaine(u"mot")), 0u);
    EXPECT_EQ(IdentCritereAEnumCritere(UniChaine()), 0u);
}

TEST(CriteresRechercheAvanceeCodes, TableOfCriteria)
{
    struct Cas {
        UniChaine const *ident;
        char const *etiquette;
        eTypeResultatAttendu type;
        uint32_t langues;
        uint32_t options;
        std::size_t nbOperateurs;
    } const kCas[] = {
        {&kCritereMot, "Mot", eTypeResultatAttendu::kChaine, 6, 4, 9},
        {&kCritereDefinition, "Définition", eTypeResultatAttendu::kMot, 6, 1, 2},
        {&kCritereFrequence, "Fréquence", eTypeResultatAttendu::kNombre, 6, 2, 5},
        {&kCritereRegion, "Graphie régionale", eTypeResultatAttendu::kEnumeration, 4, 0, 2},
        {&kCritereGenre, "Genre", eTypeResultatAttendu::kEnumeration, 2, 0, 2},
        {&kCritereProverbe, "Proverbe sur", eTypeResultatAttendu::kChaine, 6, 17, 0},
        {&kCritereTraduction, "Traduction de", eTypeResultatAttendu::kMot, 6, 9, 0},
        {&kCritereLangueOrigine, "Langue d’origine", eTypeResultatAttendu::kEnumeration, 6, 0, 0},
        {&kCritereMotCompose, "Mot composé", eTypeResultatAttendu::kMot, 6, 1, 1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.ident->Texte().size());
        InfoCritere const *info = InfoCriterePourIdent(*c.ident);
        // Stops the test here, because the checks below dereference the pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->etiquette.Chaine(), c.etiquette);
        EXPECT_EQ(info->etiquette.Contexte(), "critère de recherche avancée");
        EXPECT_EQ(info->etiquette.Domaine(), "Ling");
        EXPECT_EQ(info->type, c.type);
        EXPECT_EQ(info->langues, c.langues);
        EXPECT_EQ(info->optionsEntree, c.options);
        EXPECT_EQ(info->operateurs.size(), c.nbOperateurs);
    }
    InfoCritere const &lettres = *InfoCriterePourIdent(kCritereNombreDeLettres);
    EXPECT_EQ(lettres.minimum, 1);
    EXPECT_EQ(lettres.maximum, 50);
    EXPECT_EQ(InfoCriterePourIdent(kCritereFrequence)->maximum, 6);
    // The word criterion's separator stands between the positive and negative operators.
    InfoCritere const &mot = *InfoCriterePourIdent(kCritereMot);
    EXPECT_EQ(mot.operateurs[0], &kOperateurCorrespond);
    // The separator is a null pointer and counts in operateurs.size(), so it is part of the 9
    // expected for this criterion in the table above. Code that walks the list must test for null
    // before using an entry.
    EXPECT_EQ(mot.operateurs[5], nullptr);
    EXPECT_EQ(mot.operateurs[8], &kOperateurNeTerminePasPar);
    // insert() reports false for a text already present, so a duplicate identifier fails in the
    // loop; the final size then matches the codes 1 to 20.
    std::set<std::u16string> idents;
    for (InfoCritere const &c : DonneInfosCriteres())
        EXPECT_TRUE(idents.insert(c.ident->Texte()).second);
    EXPECT_EQ(idents.size(), 20u);
}

TEST(CriteresRechercheAvanceeOperateurs, LabelsNameTheirCriterion)
{
    // One operator can read differently from one criterion to the next: kOperateurContient is
    // "avec" for the compound-word criterion and "contient" for the word criterion. The context
    // names the criterion, which keeps the two labels apart for translation.
    InfoCritere const &compose = *InfoCriterePourIdent(kCritereMotCompose);
    ChaineLocalisable const avec = EtiquetteOperateur(compose, *InfoOperateurPourIdent(kOperateurContient));
    EXPECT_EQ(avec.Chaine(), "avec");
    EXPECT_EQ(avec.Contexte(), "opérateur du critère 'Mot composé'");
    ChaineLocalisable const contient =
        EtiquetteOperateur(*InfoCriterePourIdent(kCritereMot), *InfoOperateurPourIdent(kOperateurContient));
    EXPECT_EQ(contient.Chaine(), "contient");
    EXPECT_EQ(contient.Contexte(), "opérateur du critère 'Mot'");
    // An operator with no label for this criterion gives an empty text, not an error.
    EXPECT_EQ(EtiquetteOperateur(compose, *InfoOperateurPourIdent(kOperateurCousins)).Chaine(), "");
    EXPECT_EQ(InfoOperateurPourIdent(kOperateurNEstPas)->etiquette, std::string_view("n’est pas"));
    EXPECT_EQ(InfoOperateurPourIdent(UniChaine(u"est")), nullptr);
}

TEST(CriteresRechercheAvanceeOperateurs, Comparisons)
{
    using T = eTypeResultatAttendu;
    // The code depends on the operator and the type together: kOperateurNEstPas gives 5 on an
    // enumeration but 2 on a number. An operator that does not suit the type falls back to 2, the
    // code for equality, as kOperateurContient does on a number.
    struct Cas {
        char const *nom;
        UniChaine const *operateur;
        T type;
        int32_t comparaison;
    } const kCas[] = {
        {"est", &kOperateurEst, T::kEnumeration, 2},
        {"nEstPas", &kOperateurNEstPas, T::kEnumeration, 5},
        {"autreSurEnumeration", &kOperateurEstSuperieur, T::kEnumeration, 2},
        {"egal", &kOperateurEstEgalA, T::kNombre, 2},
        {"superieur", &kOperateurEstSuperieur, T::kNombre, 4},
        {"superieurOuEgal", &kOperateurEstSuperieurOuEgal, T::kNombre, 3},
        {"inferieur", &kOperateurEstInferieur, T::kNombre, 0},
        {"inferieurOuEgal", &kOperateurEstInferieurOuEgal, T::kNombre, 1},
        {"nEstPasSurNombre", &kOperateurNEstPas, T::kNombre, 2},
        {"contientSurNombre", &kOperateurContient, T::kNombre, 2},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(ComparaisonPourOperateur(*c.operateur, c.type), c.comparaison);
    }
}

// One word and operator with the pattern they must give. An ordreCousins of 0 means the option is
// left out of the table, and negatif is the flag expected back.
struct CasMotif {
    char const *nom;
    char16_t const *mot;
    UniChaine const *operateur;
    uint64_t ordreCousins;
    char16_t const *motif;
    bool negatif;
};

// A negative operator gives the same pattern as its positive twin, "chat*" for both
// kOperateurCommencePar and kOperateurNeCommencePasPar, and the flag alone tells them apart. The
// Exclusif forms add "?" beside the star, asking for at least one more letter. A word made up of
// stars is kept as it is, and an identifier that is no operator leaves the word unchanged.
TEST(CriteresRechercheAvanceeMotifs, WordCriterionToPattern)
{
    CasMotif const kCas[] = {
        {"correspond", u"chat", &kOperateurCorrespond, 0, u"chat", false},
        {"commencePar", u"chat", &kOperateurCommencePar, 0, u"chat*", false},
        {"neCommencePasPar", u"chat", &kOperateurNeCommencePasPar, 0, u"chat*", true},
        {"commenceParExclusif", u"chat", &kOperateurCommenceParExclusif, 0, u"chat?*", false},
        {"contient", u"chat", &kOperateurContient, 0, u"*chat*", false},
        {"neContientPas", u"chat", &kOperateurNeContientPas, 0, u"*chat*", true},
        {"contientExclusif", u"chat", &kOperateurContientExclusif, 0, u"*?chat?*", false},
        {"terminePar", u"chat", &kOperateurTerminePar, 0, u"*chat", false},
        {"neTerminePasPar", u"chat", &kOperateurNeTerminePasPar, 0, u"*chat", true},
        {"termineParExclusif", u"chat", &kOperateurTermineParExclusif, 0, u"*?chat", false},
        {"anagramme", u"chat", &kOperateurAnagramme, 0, u"chat", false},
        {"cousinsQuatreLettres", u"chat", &kOperateurCousins, 0, u"{{chat}}", false},
        {"cousinsTroisLettres", u"bas", &kOperateurCousins, 0, u"{bas}", false},
        {"cousinsOrdreDonne", u"bas", &kOperateurCousins, 3, u"{{{bas}}}", false},
        {"inconnu", u"chat", &kCritereMot, 0, u"chat", false},
        {"etoilesSeules", u"**", &kOperateurContient, 0, u"**", false},
        {"etoilesSeulesNegatif", u"***", &kOperateurNeContientPas, 0, u"***", true},
        {"jokerGarde", u"ch?t", &kOperateurCommencePar, 0, u"ch?t*", false},
    };
    for (CasMotif const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::TableTriee<UniChaine, uint64_t> options;
        // Without the option the order follows the word: "chat" gets two pairs of braces and "bas"
        // one. An explicit 3 overrides that and gives "bas" three pairs.
        if (c.ordreCousins)
            options.Insere(rdico::OrdreRechercheCousins, c.ordreCousins);
        // Starts as the opposite of the expected flag, so the function must write it in both
        // cases; one that set it just for negative operators would fail on the others.
        bool negatif = !c.negatif;
        EXPECT_EQ(MotifPourCritereMot(nbk::ChaineN(c.mot), *c.operateur, options, &negatif), nbk::ChaineN(c.motif));
        EXPECT_EQ(negatif, c.negatif);
    }
}

// Letters of the searched word are used up as they are matched. For "carte" and "tracer", the
// first r takes the one r available, so the second is marked and counted. Neighbouring extra
// letters share one tag, as "rs" does in "tracers". With accentsExacts false, "Carté" matches in
// full and keeps its own spelling; with true, the é of "écarte" counts as extra.
TEST(CriteresRechercheAvanceeAnagrammes, MarksTheLettersTheSearchedWordDoesNotSupply)
{
    struct Cas {
        char const *nom;
        char16_t const *cherche;
        char16_t const *resultat;
        bool accentsExacts;
        char16_t const *marque;
        uint32_t ajoutees;
    } const kCas[] = {
        {"trace", u"carte", u"trace", false, u"trace", 0},
        {"tracer", u"carte", u"tracer", false, u"trace<no-b>r</no-b>", 1},
        {"tracers", u"carte", u"tracers", false, u"trace<no-b>rs</no-b>", 2},
        {"separees", u"carte", u"xcartey", false, u"<no-b>x</no-b>carte<no-b>y</no-b>", 2},
        {"casseEtAccentsGardes", u"carte", u"Carté", false, u"Carté", 0},
        {"accentsExacts", u"carte", u"écarte", true, u"<no-b>é</no-b>carte", 1},
        {"echappee", u"a", u"a&<", false, u"a<no-b>&amp;&lt;</no-b>", 2},
        {"vide", u"", u"", false, u"", 0},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Starting at 10 shows that the function adds to the counter instead of overwriting it:
        // "tracers" must leave 12. Letters are counted before escaping, so "&<" adds 2 although it
        // is written as "&amp;&lt;".
        uint64_t compte = 10;
        EXPECT_EQ(ColorieChaineAnagramme(nbk::ChaineN(c.cherche), nbk::ChaineN(c.resultat), c.accentsExacts, &compte),
                  nbk::ChaineN(c.marque));
        EXPECT_EQ(compte, 10 + c.ajoutees);
    }
    // The counter may be left out.
    EXPECT_EQ(ColorieChaineAnagramme(nbk::ChaineN(u"ab"), nbk::ChaineN(u"abc"), false), nbk::ChaineN(u"ab<no-b>c</no-b>"));
}

} // namespace
