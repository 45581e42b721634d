#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"

#include <gtest/gtest.h>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

namespace {

using C = CritereRechercheAvancee;

nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// The operator reaches the pattern through its identifier, as the lexical
// interface passes it.
TEST(ConstruisMotifRecherche, PatternOfEachOperatorCode)
{
    struct Cas {
        char const *nom;
        C::eOperateurCritereMot code;
        char16_t const *texte;
        uint64_t ordreCousins;
        char16_t const *motif;
        bool negation;
    } const kCas[] = {
        {"correspond", C::kCorrespond, u"chat", 0, u"chat", false},
        {"contient", C::kContient, u"chat", 0, u"*chat*", false},
        {"neContientPas", C::kNeContientPas, u"chat", 0, u"*chat*", true},
        {"contientExclusif", C::kContientExclusif, u"chat", 0, u"*?chat?*", false},
        {"commenceParExclusif", C::kCommenceParExclusif, u"chat", 0, u"chat?*", false},
        {"neTerminePasPar", C::kNeTerminePasPar, u"chat", 0, u"*chat", true},
        {"termineParExclusif", C::kTermineParExclusif, u"chat", 0, u"*?chat", false},
        {"anagramme", C::kAnagramme, u"chat", 0, u"chat", false},
        {"cousins3", C::kCousins, u"rat", 0, u"{rat}", false},
        {"cousins4", C::kCousins, u"rats", 0, u"{{rats}}", false},
        {"cousinsOrdre", C::kCousins, u"rats", 1, u"{rats}", false},
        {"etoileSeule", C::kContient, u"*", 0, u"*", false},
        {"codeHorsTable", C::eOperateurCritereMot(42), u"chat", 0, u"chat", false},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::TableTriee<UniChaine, uint64_t> options;
        if (c.ordreCousins)
            options.Insere(rdico::OrdreRechercheCousins, c.ordreCousins);
        bool negation = !c.negation;
        EXPECT_EQ(ConstruisMotifRecherche(N(c.texte), C::IdentificateurAvecOperateur(c.code), options, &negation),
                  N(c.motif));
        EXPECT_EQ(negation, c.negation);
        EXPECT_EQ(ConstruisMotifRecherche(N(c.texte), C::IdentificateurAvecOperateur(c.code), options), N(c.motif));
    }
}

TEST(DonneTypeRechercheAnagramme, KindAndDifferenceTable)
{
    struct Cas {
        char const *nom;
        char16_t const *q;
        char16_t const *w;
        bool accents;
        eTypRechercheAnagramme type;
        uint64_t difference;
    } const kCas[] = {
        // Same letters, but every position differs: the count says so.
        {"anagramme", u"chien", u"niche", false, kAnagrammeExact, 5},
        {"identique", u"chat", u"chat", false, kAnagrammeExact, 0},
        {"casseIgnoreeCompteeEnPositions", u"Chien", u"niche", false, kAnagrammeExact, 5},
        {"motPlusLong", u"rat", u"tara", false, kAnagrammeLettresEnPlus, 1},
        {"motPlusCourt", u"tara", u"rat", false, kAnagrammeLettresEnMoins, 1},
        {"lettresDeplusEtDeMoins", u"ab", u"cde", false, kAnagrammeLettresEnPlusEtEnMoins, 5},
        {"memeLongueurAutresLettres", u"abc", u"abd", false, kAnagrammeLettresDifferentes, 2},
        {"accentsIgnores", u"été", u"ete", false, kAnagrammeExact, 2},
        {"accentsComptes", u"été", u"ete", true, kAnagrammeLettresDifferentes, 4},
        {"lettreRepetee", u"aa", u"ab", false, kAnagrammeLettresDifferentes, 2},
        {"vides", u"", u"", false, kAnagrammeExact, 0},
        {"requeteVide", u"", u"a", false, kAnagrammeLettresEnPlus, 1},
        {"motVide", u"a", u"", false, kAnagrammeLettresEnMoins, 1},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        uint64_t difference = 999;
        EXPECT_EQ(DonneTypeRechercheAnagramme(N(c.q), N(c.w), c.accents, &difference), c.type);
        EXPECT_EQ(difference, c.difference);
        EXPECT_EQ(DonneTypeRechercheAnagramme(N(c.q), N(c.w), c.accents), c.type);
    }
}

TEST(DonneTypeRechercheMotContient, PositionClassTable)
{
    struct Cas {
        char const *nom;
        char16_t const *w;
        char16_t const *s;
        bool accents;
        C::eOperateurCritereMot attendu;
    } const kCas[] = {
        {"debut", u"chateau", u"chat", false, C::kCommencePar},
        {"debutAccentIgnore", u"château", u"chat", false, C::kCommencePar},
        {"debutCasseIgnoree", u"Chateau", u"cHAT", true, C::kCommencePar},
        {"accentCompte", u"chateau", u"chât", true, C::kContient},
        {"fin", u"bateau", u"EAU", false, C::kTerminePar},
        {"debutEtFin", u"ananas", u"anas", false, C::kTerminePar},
        {"debutEtFinLeDebutGagne", u"abab", u"ab", false, C::kCommencePar},
        {"milieu", u"bateau", u"te", false, C::kContient},
        {"absent", u"maison", u"xyz", false, C::kContient},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(DonneTypeRechercheMotContient(N(c.w), N(c.s), c.accents), c.attendu);
    }
}

TEST(CompteNombreLettresPourRA, LettersDigitsLigaturesAndJokers)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        uint64_t sansJokers;
        uint64_t avecJokers;
    } const kCas[] = {
        {"jokers", u"ab?*", 2, 3},
        {"tousLesJokers", u"a#&?*", 1, 4},
        {"ligature", u"œuf", 4, 4},
        {"ligatureMajuscule", u"Æ", 2, 2},
        {"chiffresEtPonctuation", u"l'été 2024", 8, 8},
        {"etoilesSeules", u"***", 0, 0},
        {"vide", u"", 0, 0},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(CompteNombreLettresPourRA(N(c.texte), false), c.sansJokers);
        EXPECT_EQ(CompteNombreLettresPourRA(N(c.texte), true), c.avecJokers);
    }
}

TEST(ColorieChaineAnagramme, ForeignLettersShareOneMarkAndAddToTheCount)
{
    uint64_t compte = 1;
    EXPECT_EQ(ColorieChaineAnagramme(N(u"rat"), N(u"trace"), false, &compte), N(u"tra<no-b>ce</no-b>"));
    EXPECT_EQ(compte, 3u);
}

nbk::ListeC<unsigned char> Flexions(std::initializer_list<unsigned char> nos)
{
    nbk::ListeC<unsigned char> l;
    for (unsigned char n : nos)
        l.Ajoute(n);
    return l;
}

TEST(ValeurRechercheAvanceeMotDeResultat, DictionaryOfTheLanguage)
{
    struct Cas {
        char const *nom;
        eLangue langue;
        char16_t const *ident;
    } const kCas[] = {
        {"francais", eLangue::Francais, u"FR"},
        {"anglais", eLangue::Anglais, u"EN"},
        {"autre", eLangue::Autre, u"EN"},
        {"invalide", eLangue::Invalide, u"EN"},
    };
    for (auto const &c : kCas) {
        SCOPED_TRACE(c.nom);
        ValeurRechercheAvancee v(UniChaine(u"chats"), UniChaine(u"nom"), 7, Flexions({3, 1}), c.langue, 1234);
        EXPECT_EQ(v.Type(), ValeurRechercheAvancee::Mot);
        EXPECT_EQ(v.ValeurIdentDico(), N(c.ident));
        EXPECT_EQ(v.ValeurLangue(), c.langue);
    }
}

TEST(ValeurRechercheAvanceeMotDeResultat, PartsAndEquality)
{
    ValeurRechercheAvancee const v(UniChaine(u"chats"), UniChaine(u"nom"), 7, Flexions({3, 1}), eLangue::Francais,
                                   1234, N(u"PERSO"));
    EXPECT_EQ(v.ValeurForme().Texte(), u"chats");
    EXPECT_TRUE(v.ValeurChaine().EstVide());
    EXPECT_EQ(v.ValeurCategorie().Texte(), u"nom");
    EXPECT_EQ(v.ValeurNoCategorie(), 7u);
    EXPECT_EQ(v.ValeurNoMot(), 1234u);
    EXPECT_EQ(v.ValeurIdentDico(), N(u"PERSO"));
    EXPECT_TRUE(v.ValeurNosFlexions() == Flexions({3, 1}));

    ValeurRechercheAvancee const copie = v;
    EXPECT_TRUE(copie == v);
    struct Cas {
        char const *nom;
        ValeurRechercheAvancee autre;
    } const kDifferents[] = {
        {"categorie", {UniChaine(u"chats"), UniChaine(u"adj"), 7, Flexions({3, 1}), eLangue::Francais, 1234,
                       N(u"PERSO")}},
        {"noCategorie", {UniChaine(u"chats"), UniChaine(u"nom"), 8, Flexions({3, 1}), eLangue::Francais, 1234,
                         N(u"PERSO")}},
        {"ordreFlexions", {UniChaine(u"chats"), UniChaine(u"nom"), 7, Flexions({1, 3}), eLangue::Francais, 1234,
                           N(u"PERSO")}},
        {"dictionnaire", {UniChaine(u"chats"), UniChaine(u"nom"), 7, Flexions({3, 1}), eLangue::Francais, 1234}},
    };
    for (auto const &c : kDifferents) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(c.autre == v);
    }

    // Other kinds answer the neutral values.
    ValeurRechercheAvancee const texte = ValeurRechercheAvancee::DepuisChaine(UniChaine(u"chats"));
    EXPECT_TRUE(texte.ValeurForme().EstVide());
    EXPECT_TRUE(texte.ValeurCategorie().EstVide());
    EXPECT_EQ(texte.ValeurNoCategorie(), 0u);
    EXPECT_TRUE(texte.ValeurNosFlexions().EstVide());
    EXPECT_TRUE(ValeurRechercheAvancee::MotVide.ValeurNosFlexions().EstVide());
}

} // namespace
