// The engine's simple corrector on the staged modules: the words of a short
// text come from the modules' own analysis (their segment results' word
// hooks), each word result naming its dictionary entry, each analysed word
// its place in the text, lemma and whether it has errors, and the word at a
// position is found with its bounds.

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/types/CtrlCorrSimple.h"
#include "libparlance/types/MotAnalyse.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using boutenbout::BoutEnBout;
using boutenbout::Moteur;
using evaluation::U8;

using MotsResultats = std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>>;
using MotsAnalyses = std::vector<std::unique_ptr<MotAnalyse>>;

class CorrecteurSimple : public BoutEnBout {
protected:
    std::unique_ptr<CtrlCorrSimple> Correcteur(eLangue langue)
    {
        std::unique_ptr<CtrlCorrSimple> simple = CtrlCorrSimple::CreeInstance(*Moteur::contexte, langue);
        EXPECT_NE(simple, nullptr);
        return simple;
    }
};

// ASCII letters in lower case: a sentence's first word may be found under
// its dictionary case.
std::string Minuscules(std::string texte)
{
    for (char &x : texte)
        x = static_cast<char>(std::tolower(static_cast<unsigned char>(x)));
    return texte;
}

std::vector<std::string> Textes(MotsResultats const &mots)
{
    std::vector<std::string> textes;
    for (auto const &m : mots)
        textes.push_back(m != nullptr ? Minuscules(U8(m->ChaineMot().Texte())) : "(null)");
    return textes;
}

struct MotAttendu {
    std::string graphie;
    std::string lexie;
    int debut;
    int fin;
    int finBlancs;
    bool erreurs;
};

struct CasPhrase {
    char const *nom;
    eLangue langue;
    char16_t const *texte;
    std::vector<std::string> mots; // the word results' spellings
    std::vector<MotAttendu> analyses;
};

CasPhrase const kPhrases[] = {
    {"francais", eLangue::Francais, u"Le chat dort.", {"le", "chat", "dort"},
     {{"Le", "le", 0, 2, 3, false}, {"chat", "chat", 3, 7, 8, false}, {"dort", "dormir", 8, 12, 12, false}}},
    {"anglais", eLangue::Anglais, u"The cats sleep here.", {"the", "cats", "sleep", "here"},
     {{"The", "the", 0, 3, 4, false},
      {"cats", "cat", 4, 8, 9, false},
      {"sleep", "sleep", 9, 14, 15, false},
      {"here", "here", 15, 19, 19, false}}},
    // The product's name is a proper noun of both lexicons: the spelling
    // takes it.
    {"nom_du_produit_fr", eLangue::Francais, u"Quorvel corrige.", {"quorvel", "corrige"},
     {{"Quorvel", "quorvel", 0, 7, 8, false}, {"corrige", "corriger", 8, 15, 15, false}}},
    {"nom_du_produit_en", eLangue::Anglais, u"Quorvel explains.", {"quorvel", "explains"},
     {{"Quorvel", "quorvel", 0, 7, 8, false}, {"explains", "explain", 8, 16, 16, false}}},
    // An unknown word has an analysed word with errors and no word result.
    {"mot_inconnu", eLangue::Francais, u"Le chta dort.", {"le", "dort"},
     {{"Le", "le", 0, 2, 3, false}, {"chta", "chta", 3, 7, 8, true}, {"dort", "dormir", 8, 12, 12, false}}},
};

TEST_F(CorrecteurSimple, LesMotsViennentDeLAnalyseDesModules)
{
    for (CasPhrase const &c : kPhrases) {
        SCOPED_TRACE(c.nom);
        std::unique_ptr<CtrlCorrSimple> simple = Correcteur(c.langue);
        ASSERT_NE(simple, nullptr);
        MotsResultats mots;
        simple->AnalyseEtCollecteMots(UniChaine(c.texte), mots);
        EXPECT_EQ(Textes(mots), c.mots);

        for (bool const lexicale : {false, true}) {
            SCOPED_TRACE(lexicale ? "lexical analysis" : "complete analysis");
            MotsAnalyses analyses;
            if (lexicale)
                simple->DonneMotsAnalyseLexicale(UniChaine(c.texte), analyses);
            else
                simple->DonneMotsAnalyses(UniChaine(c.texte), analyses);
            ASSERT_EQ(analyses.size(), c.analyses.size());
            for (std::size_t i = 0; i < analyses.size(); ++i) {
                MotAnalyse const &m = *analyses[i];
                MotAttendu const &a = c.analyses[i];
                SCOPED_TRACE(a.graphie);
                EXPECT_EQ(U8(m.GraphieOrig().Texte()), a.graphie);
                EXPECT_EQ(Minuscules(U8(m.ChLexie().Texte())), a.lexie);
                EXPECT_EQ(m.PosDeb(), a.debut);
                EXPECT_EQ(m.PosFin(), a.fin);
                EXPECT_EQ(m.PosFinInclBlancs(), a.finBlancs);
                EXPECT_EQ(m.ADesErreurs(), a.erreurs);
                EXPECT_EQ(m.NoMot() != 0, !a.erreurs) << "a known word names its form";
                EXPECT_FALSE(m.EstAutreLangue());
            }
        }
    }
}

TEST_F(CorrecteurSimple, LeMotAUnePositionAvecSesBornes)
{
    std::unique_ptr<CtrlCorrSimple> simple = Correcteur(eLangue::Francais);
    ASSERT_NE(simple, nullptr);
    struct Cas {
        int position;
        char const *mot; // null: none
        int debut;
        int fin;
    } const cas[] = {
        {4, "chat", 3, 7}, {3, "chat", 3, 7}, {6, "chat", 3, 7}, {0, "le", 0, 2},
        {9, "dort", 8, 12}, {12, nullptr, 12, 12}, // the full stop is no word
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.position);
        int debut = c.position;
        int fin = c.position;
        std::unique_ptr<InterfaceRovavo_MotResultat> mot = simple->IdentifieMot(UniChaine(u"Le chat dort."), debut, fin);
        if (c.mot == nullptr) {
            EXPECT_EQ(mot, nullptr);
            continue;
        }
        ASSERT_NE(mot, nullptr);
        EXPECT_EQ(Minuscules(U8(mot->ChaineMot().Texte())), c.mot);
        EXPECT_EQ(debut, c.debut);
        EXPECT_EQ(fin, c.fin);
    }
    // A word inside a parenthesis, a segment of its own.
    int debut = 14;
    int fin = 14;
    std::unique_ptr<InterfaceRovavo_MotResultat> mot =
        simple->IdentifieMot(UniChaine(u"Le chien (le chat) dort."), debut, fin);
    ASSERT_NE(mot, nullptr);
    EXPECT_EQ(debut, 13);
    EXPECT_EQ(fin, 17);
}

} // namespace
