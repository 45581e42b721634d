// The tool names shared with the main program and the connectors, and the
// command-line vocabulary: each against its table, and the reading of an
// option with its prefixes.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "libappcore/connector/CstApiQuorvel.h"
#include "libappcore/connector/LigneCommandeQuorvel.h"
#include "libappcore/tests/connector/SoutienConnecteur.h"

namespace {

struct NomOutil {
    char const *membre;
    char const *const *valeur;
    char const *attendu;
};

#define OUTIL(table, membre, texte) {#table "::" #membre, &table::membre, texte}

NomOutil const kNomsOutils[] = {
    OUTIL(CstApiQuorvel, kEditeurInterne, "NouveauDocument"),
    OUTIL(CstApiQuorvel, kModuleCorrecteur, "Correcteur"),
    OUTIL(CstApiQuorvel, kCorrecteurAutomatiqueCourriel, "CorrecteurAutomatiqueCourriel"),
    OUTIL(CstApiQuorvel, kDictionnairesPersonnels, "DictionnairePersonnel"),
    OUTIL(CstApiQuorvel, kDictionnaireDernierChoisi, "DictionnaireDernierChoisi"),
    OUTIL(CstApiQuorvel, kDictionnaireParDefaut, "DictionnaireParDefaut"),
    OUTIL(CstApiQuorvel, kDictionnaireDefinitions, "Definitions"),
    OUTIL(CstApiQuorvel, kDictionnaireDefinitionsLocutions, "Definitions"),
    OUTIL(CstApiQuorvel, kDictionnaireSynonymes, "Synonymes"),
    OUTIL(CstApiQuorvel, kDictionnaireAntonymes, "Antonymes"),
    OUTIL(CstApiQuorvel, kDictionnaireLocutions, "Locutions"),
    OUTIL(CstApiQuorvel, kDictionnaireCooccurrences, "Cooccurrences"),
    OUTIL(CstApiQuorvel, kDictionnaireFamille, "Famille"),
    OUTIL(CstApiQuorvel, kDictionnaireAnalogies, "Analogies"),
    OUTIL(CstApiQuorvel, kDictionnaireCitations, "Citations"),
    OUTIL(CstApiQuorvel, kDictionnaireAnagrammes, "Anagrammes"),
    OUTIL(CstApiQuorvel, kDictionnaireConjugaison, "Conjugaison"),
    OUTIL(CstApiQuorvel, kDictionnaireHistorique, "DictionnaireHistorique"),
    OUTIL(CstApiQuorvel, kDictionnaireIllustrations, "Illustrations"),
    OUTIL(CstApiQuorvel, kDictionnaireChampLexical, "ChampLexical"),
    OUTIL(CstApiQuorvel, kDictionnaireRimes, "Rimes"),
    OUTIL(CstApiQuorvel, kGuideDernierChoisi, "GuideDernierChoisi"),
    OUTIL(CstApiQuorvel, kGuideParDefaut, "GuideParDefaut"),
    OUTIL(CstApiQuorvel, kGuideOrthographe, "Orthographe"),
    OUTIL(CstApiQuorvel, kGuideLexique, "Lexique"),
    OUTIL(CstApiQuorvel, kGuideGrammaire, "Grammaire"),
    OUTIL(CstApiQuorvel, kGuideSyntaxe, "Syntaxe"),
    OUTIL(CstApiQuorvel, kGuideStyle, "Style"),
    OUTIL(CstApiQuorvel, kGuidePonctuation, "Ponctuation"),
    OUTIL(CstApiQuorvel, kGuideTypographie, "Typographie"),
    OUTIL(CstApiQuorvel, kGuideRedaction, "Redaction"),
    OUTIL(CstApiQuorvel, kGuidePointsDeLangue, "PointsDeLangue"),
    OUTIL(CstApiQuorvel, kGuideRectifications, "Rectifications"),
    OUTIL(CstApiQuorvel, kGuideHistorique, "GuideHistorique"),
    OUTIL(CstApiQuorvel, kGuidePhonetique, "GuidePhonetique"),
    OUTIL(CstApiQuorvelQ9, kOutilCorrecteur, "C"),
    OUTIL(CstApiQuorvelQ9, kDictionnaireDernierChoisi, "D"),
    OUTIL(CstApiQuorvelQ9, kDictionnaireDefaut, "D_Defaut"),
    OUTIL(CstApiQuorvelQ9, kDictionnaireDefinitions, "D_Definitions"),
    OUTIL(CstApiQuorvelQ9, kDictionnaireSynonymes, "D_Synonymes"),
    OUTIL(CstApiQuorvelQ9, kDictionnaireAntonymes, "D_Antonymes"),
    OUTIL(CstApiQuorvelQ9, kDictionnaireCooccurrences, "D_Cooccurrences"),
    OUTIL(CstApiQuorvelQ9, kDictionnaireChampLexical, "D_ChampLexical"),
    OUTIL(CstApiQuorvelQ9, kDictionnaireConjugaisons, "D_Conjugaison"),
    OUTIL(CstApiQuorvelQ9, kDictionnaireFamille, "D_Famille"),
    OUTIL(CstApiQuorvelQ9, kDictionnaireCitations, "D_Citations"),
    OUTIL(CstApiQuorvelQ9, kDictionnaireHistorique, "D_Historique"),
    OUTIL(CstApiQuorvelQ9, kDictionnaireIllustrations, "D_Illustrations"),
    OUTIL(CstApiQuorvelQ9, kDictionnaireWikipedia, "D_Wikipedia"),
    OUTIL(CstApiQuorvelQ9, kDictionnaireRimes, "D_Rimes"),
    OUTIL(CstApiQuorvelQ9, kGuideDernierChoisi, "G"),
    OUTIL(CstApiQuorvelQ9, kGuideDefaut, "G_Defaut"),
    OUTIL(CstApiQuorvelQ9, kGuideOrthographe, "G_Orthographe"),
    OUTIL(CstApiQuorvelQ9, kGuideLexique, "G_Lexique"),
    OUTIL(CstApiQuorvelQ9, kGuideGrammaire, "G_Grammaire"),
    OUTIL(CstApiQuorvelQ9, kGuideSyntaxe, "G_Syntaxe"),
    OUTIL(CstApiQuorvelQ9, kGuidePonctuation, "G_Ponctuation"),
    OUTIL(CstApiQuorvelQ9, kGuideStyle, "G_Style"),
    OUTIL(CstApiQuorvelQ9, kGuideRedaction, "G_Redaction"),
    OUTIL(CstApiQuorvelQ9, kGuideTypographie, "G_Typographie"),
    OUTIL(CstApiQuorvelQ9, kGuidePhonetique, "G_Phonetique"),
    OUTIL(CstApiQuorvelQ9, kGuideHistorique, "G_Historique"),
    OUTIL(CstApiQuorvelQ9, kGuidePointsDeLangue, "G_PointsDeLangue"),
};

#undef OUTIL

TEST(ConstantesQuorvel, NomsDesOutils)
{
    EXPECT_EQ(std::size(kNomsOutils), 63u);
    for (NomOutil const &n : kNomsOutils) {
        SCOPED_TRACE(n.membre);
        ASSERT_NE(*n.valeur, nullptr);
        EXPECT_STREQ(*n.valeur, n.attendu);
    }
    // Names are compared with case, and the long and short names differ in more
    // than a prefix.
    EXPECT_STRNE(CstApiQuorvel::kDictionnaireDefinitions, "definitions");
    EXPECT_STREQ(CstApiQuorvel::kDictionnaireDefinitions, CstApiQuorvel::kDictionnaireDefinitionsLocutions);
    EXPECT_STRNE(CstApiQuorvelQ9::kDictionnaireHistorique,
                 (std::string("D_") + CstApiQuorvel::kDictionnaireHistorique).c_str());
}

struct Option {
    char const *nom;
    LigneCommandeQuorvel::Mots const *mots;
    std::vector<char16_t const *> attendus;
};

TEST(ConstantesQuorvel, MotsDeLaLigneDeCommande)
{
    namespace L = LigneCommandeQuorvel;
    Option const options[] = {
        {"prefixes", &L::kPrefixes, {u"-", u"--", u"/"}},
        {"outil", &L::kOutil, {u"o", u"outil", u"tool", u"p_outil"}},
        {"dictionnaires", &L::kDictionnaires, {u"d"}},
        {"guides", &L::kGuides, {u"g"}},
        {"automatisation", &L::kAutomatisation, {u"activex", u"embedding", u"automation"}},
        {"quitter", &L::kQuitter, {u"q", u"quitter", u"quit"}},
        {"silence", &L::kSilence, {u"silence"}},
        {"apropos", &L::kAPropos, {u"apropos"}},
        {"chaine", &L::kChaine, {u"c", u"s", u"chaine", u"string", u"p_chaine"}},
        {"fichier", &L::kFichier, {u"f", u"fichier", u"file"}},
        {"dossier", &L::kDossier, {u"dir", u"dossier", u"directory"}},
        {"pressePapier", &L::kPressePapier, {u"p", u"clipboard"}},
        {"module", &L::kModule, {u"m", u"module", u"p_module"}},
        {"identificateur", &L::kIdentificateur, {u"i", u"identificateur", u"p_identificateur"}},
        {"optionsVorlink", &L::kOptionsVorlink, {u"ov", u"optionsvorlink"}},
        {"quorvelInstalle", &L::kQuorvelInstalle, {u"qi", u"quorvelinstalle"}},
        {"aide", &L::kAide, {u"a", u"h", u"?", u"aide", u"help"}},
        {"version", &L::kVersion, {u"v", u"version"}},
        {"langue", &L::kLangue, {u"l", u"langue"}},
        {"pourOuvrirCorrecteur", &L::kPourOuvrirCorrecteur, {u"pourOuvrirCorrecteur"}},
        {"lancementVigimel", &L::kLancementVigimel, {u"lancementVigimel"}},
        {"pasVerification", &L::kPasVerificationInstallationTexteurs, {u"PasVerificationInstallationTexteurs"}},
        {"desinstallation", &L::kDesinstallation, {u"Desinstallation"}},
        {"performance", &L::kTestDePerformance, {u"TestDePerformance"}},
        {"fichierSortie", &L::kFichierSortie, {u"FichierSortie"}},
    };
    for (Option const &o : options) {
        SCOPED_TRACE(o.nom);
        ASSERT_EQ(o.mots->size(), o.attendus.size());
        for (size_t i = 0; i < o.attendus.size(); ++i)
            EXPECT_EQ(soutien::Utf8((*o.mots)[i]), soutien::Utf8(UniChaine(o.attendus[i])));
    }
}

TEST(ConstantesQuorvel, LectureDUneOption)
{
    namespace L = LigneCommandeQuorvel;
    struct Cas {
        char16_t const *argument;
        L::Mots const *mots;
        bool attendu;
    };
    Cas const cas[] = {
        {u"-o", &L::kOutil, true},
        {u"--outil", &L::kOutil, true},
        {u"/tool", &L::kOutil, true},
        {u"---outil", &L::kOutil, false},
        {u"outil", &L::kOutil, false},
        {u"-Outil", &L::kOutil, false},
        {u"-", &L::kOutil, false},
        {u"", &L::kOutil, false},
        {u"-lancementVigimel", &L::kLancementVigimel, true},
        {u"-lancementvigimel", &L::kLancementVigimel, false},
        {u"/?", &L::kAide, true},
        {u"-oo", &L::kOutil, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(soutien::Utf8(UniChaine(c.argument)));
        EXPECT_EQ(L::EstOption(UniChaine(c.argument), *c.mots), c.attendu);
    }
}

TEST(ConstantesQuorvel, ListeDesOutilsDeLAide)
{
    std::string const s3 = " \t \t \t ";
    std::string const s2 = " \t \t ";
    std::string const attendu = ":\n"
                                "• Correcteur\n"
                                "\n"
                                "• D_Definitions" + s3 + "• D_Conjugaison \n"
                                "• D_Synonymes" + s3 + "• D_Famille \n"
                                "• D_Antonymes" + s3 + "• D_Citations \n"
                                "• D_Cooccurrences" + s2 + "• D_Historique \n"
                                "• D_ChampLexical" + s2 + "• D_Wikipedia \n"
                                "• D_Rimes\n"
                                "\n"
                                "• G_Orthographe" + s2 + "• G_Redaction \n"
                                "• G_Lexique" + s3 + "• G_Typographie\t \n"
                                "• G_Grammaire" + s3 + "• G_Phonetique \n"
                                "• G_Syntaxe" + s3 + "• G_Historique \n"
                                "• G_Ponctuation" + s3 + "• G_PointsDeLangue \n"
                                "• G_Style \n";
    EXPECT_EQ(soutien::Utf8(LigneCommandeQuorvel::kListeOutilsAide), attendu);
    // Every short name of the help is a name of the short table, the corrector
    // apart (the help names it by its long name).
    EXPECT_NE(attendu.find(std::string("• ") + CstApiQuorvel::kModuleCorrecteur + "\n"), std::string::npos);
}

} // namespace
