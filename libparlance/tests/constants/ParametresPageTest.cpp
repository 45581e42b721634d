/*
 * Checks how the parameters of a link are read: the "action" parameter becomes a numeric code, and
 * other parameters are found through named constants. Two functions read the same action word, one
 * for the page and one for the tooltip window, and each has its own code for a word it does not
 * know, 32 and 10. The later tests check that the name constants find their values and that
 * display option keys can serve as parameter names.
 */
#include "libparlance/constants/ParametresPage.h"

#include <gtest/gtest.h>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/ClesAffichageArticles.h"

namespace {

TEST(ActionsPage, CodesOfTheActionParameter)
{
    // Words are compared exactly. "AfficherReglages" is page action 31 while "afficherReglages" is
    // tooltip action 5, and each is unknown to the other function. A trailing blank or an
    // undecoded "%20" makes the word unknown to both.
    struct Cas {
        char const *nom;
        char const *valeur; // null: no "action" parameter
        int32_t action;
        int32_t qorvinfobulle;
    } const kCas[] = {
        {"absente", nullptr, 32, 10},
        {"vide", "", 32, 10},
        {"changementContenu", "changementContenu", 0, 10},
        {"motCliquay", "motCliquay", 1, 10},
        {"condensay", "condensay", 15, 10},
        {"bascule", "bascule_phonetique", 5, 10},
        {"javaScriptMaj", "JavaScriptMajDynamique", 25, 10},
        {"afficherReglagesPage", "AfficherReglages", 31, 10},
        {"afficherReglagesBulle", "afficherReglages", 32, 5},
        {"RedimensionnerPage", "Redimensionner", 9, 10},
        {"redimensionnerBulle", "redimensionner", 32, 4},
        {"motDoubleCliquay", "motDoubleCliquay", 32, 3},
        {"fragment", "afficherDicosSelonFragment", 32, 0},
        {"motCourant", "afficherDicosSelonMotCourant", 32, 1},
        {"jouer", "jouerPrononciation", 32, 9},
        {"espaceFinale", "guides ", 32, 10},
        {"casse", "Guides", 32, 10},
        {"encodeNonDecode", "motCliquay%20", 32, 10},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Every row carries a valid action word under another parameter's name, so a search
        // through the values instead of the name would answer 2.
        ParametresLien parametres{{"autre", "guides"}};
        // A null value leaves the parameter out, while "" adds it empty. Both must give the
        // unknown codes.
        if (c.valeur)
            parametres["action"] = c.valeur;
        EXPECT_EQ(TypeActionAvecParametres(parametres), c.action);
        EXPECT_EQ(TypeActionQorvinfobulleAvecParametres(parametres), c.qorvinfobulle);
    }
}

TEST(ActionsPage, TheSheetsLinkWordsNameTheirActions)
{
    struct Cas {
        char const *mot;
        int32_t action;
    };
    // These words share codes with the words of the next test: "mot" has the 0 of
    // "changementContenu", and "guide" the 2 of "guides". A capital or a plural is enough to make
    // "mot" unknown.
    for (Cas const c : {Cas{"mot", 0}, Cas{"guide", 2}, Cas{"contenuConnexe", 26}, Cas{"miseAJourDynamique", 25},
                        Cas{"basculeAlphabet", 5}, Cas{"Mot", 32}, Cas{"mots", 32}, Cas{"", 32}}) {
        EXPECT_EQ(TypeActionAvecParametres({{"action", c.mot}}), c.action) << c.mot;
        // The tooltip window's links keep their own words.
        EXPECT_EQ(TypeActionQorvinfobulleAvecParametres({{"action", c.mot}}), 10) << c.mot;
    }
}

TEST(ActionsPage, EveryPageActionHasItsCode)
{
    // The position in the array is the expected code. The null at 16 marks a code without a word
    // and keeps the words after it in their places, so "phonetique" stays at 17.
    char const *const valeurs[] = {
        "changementContenu", "motCliquay",      "guides",           "phylactere",        "menuSelection",
        "bascule_phonetique", "executerJavaScript", "ressource",    "changementEtatAfficheur", "Redimensionner",
        "dicoPerso",         "synonyme",        "auxiliaire",       "pronominal",        "variantephonetique",
        "condensay",         nullptr,           "phonetique",       "agrandirrapetisser", "changementgroupe",
        "changementsens",    "changeLangue",    "apercu",           "executeRecherche",  "ajouterAuDicoPerso",
        "JavaScriptMajDynamique", "ContenuConnexe", "MettreEnVedette", "LireFichiersAudios", "BoutonPlus",
        "AfficherAlertePerso", "AfficherReglages",
    };
    for (int32_t code = 0; code < 32; ++code) {
        if (valeurs[code]) {
            EXPECT_EQ(TypeActionAvecParametres({{"action", valeurs[code]}}), code) << valeurs[code];
        }
    }
    // Again the position is the code, this time from 0 to 9 without a gap; 10 is the answer for an
    // unknown word.
    char const *const bulle[] = {"afficherDicosSelonFragment", "afficherDicosSelonMotCourant", "afficherGuides",
                                 "motDoubleCliquay", "redimensionner", "afficherReglages", "afficherAlertesPerso",
                                 "afficherLienURL", "devoiler", "jouerPrononciation"};
    for (int32_t code = 0; code < 10; ++code)
        EXPECT_EQ(TypeActionQorvinfobulleAvecParametres({{"action", bulle[code]}}), code) << bulle[code];
}

TEST(ParametresPage, NamesReadLinkParameters)
{
    // The parameters are written as literals and looked up through the constants, so a changed
    // constant no longer finds its value. The accents of "été" also check the conversion from
    // UTF-8 to UTF-16.
    ParametresLien const parametres{{"surlignerChaine", "été"}, {"ouvrage", "synonymes"}, {"fichiersAudios", "a.ogg"}};
    EXPECT_EQ(TrouveValeurParametreDeLien(parametres, kNomParamChaineSurlignement)->Texte(), u"été");
    EXPECT_EQ(TrouveValeurParametreDeLien(parametres, kNomParamOuvrage)->Texte(), u"synonymes");
    EXPECT_EQ(TrouveValeurParametreDeLien(parametres, kNomParamFichiersAudio)->Texte(), u"a.ogg");
    // A parameter that the link lacks gives a result that tests false, which is how a caller tells
    // it from a value.
    EXPECT_FALSE(TrouveValeurParametreDeLien(parametres, kNomParamFragmentEncoday));
    EXPECT_EQ(kNomParamElementId.Texte(), u"elementId");
    EXPECT_EQ(kValeurParamReglageControleAcces.Texte(), u"controle_acces");
}

TEST(ClesAffichage, KeysAreTheirOwnNames)
{
    // The text is given in full rather than made from the identifier by a macro, because the last
    // three rows hold values that differ from their constants' names.
    struct Cas {
        UniChaine const &cle;
        char16_t const *texte;
    } const kCas[] = {
        {kOptionAffichageSynsTri, u"kOptionAffichageSynsTri"},
        {kOptionAffichageSynsIntensite, u"kOptionAffichageSynsIntensite"},
        {kOptionAffichageSynsMarque, u"kOptionAffichageSynsMarque"},
        {kOptionConjugaisonEstFormePronominale, u"kOptionConjugaisonEstFormePronominale"},
        {kOptionConjugaisonMasqueOptionAccordAvecEtre, u"kOptionConjugaisonMasqueOptionAccordAvecEtre"},
        {kOptionMultiMotsPasDeCacheIntegree, u"kOptionMultiMotsPasDeCacheIntegree"},
        {kOptionMultiMotsOrdreTri, u"kOptionMultiMotsOrdreTri"},
        // The values of the synonyms options are words of their own.
        {kOptionAffichageSynsTriPertinence, u"Pertinence"},
        {kOptionAffichageSynsIntensiteToute, u"Toute"},
        {kOptionAffichageSynsMarqueNeutreSeulement, u"NeutreSeulement"},
    };
    for (Cas const &c : kCas)
        EXPECT_EQ(c.cle.Texte(), c.texte);
    // A key doubles as the name of its link parameter.
    ParametresLien const lien{{"kOptionAffichageSynsTri", "Longueur"}};
    // Both sides of the pair are constants: one finds the parameter, the other recognises its
    // value "Longueur".
    EXPECT_TRUE(TrouveValeurParametreDeLien(lien, kOptionAffichageSynsTri)->Egal(kOptionAffichageSynsTriLongueur));
}

} // namespace
