// The records of the statistics panels, on the staged modules' real texts
// (the evaluation texts) analysed by the engine, through the program's
// catalogues in French and in English: the sizes with their ratios, labels
// and reading times, the writing performance at its rounding bounds and
// levels, the languages at their share bounds, the etymology, the words with
// a free search, the groupings, and the reading-time rows. The rephrasing
// choices and the look-up from the bubble follow.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/results/BornePrisme.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/prisms/Prisme.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Goes through QString to UTF-8, so texts with accents and non-breaking spaces compare byte for
// byte with the UTF-8 literals of the expectations, and a failure prints readable text.
std::string S(UniChaine const &u) { return QString(u).toStdString(); }

// Sets the locale of the engine context for one scope. The context is shared by the tests, so the
// destructor must put the former value back or later tests would read texts in the wrong language.
// Scopes nest: an inner English one gives way to the outer French one when it closes.
class StLocale {
public:
    // Saves a copy before the body overwrites the context's own value; DonneLocale gives a
    // reference, which is why the assignments here and in the destructor take effect.
    explicit StLocale(DLocale locale) : sauve(MoteurCorrecteur::Contexte()->DonneLocale())
    {
        MoteurCorrecteur::Contexte()->DonneLocale() = locale;
    }
    ~StLocale() { MoteurCorrecteur::Contexte()->DonneLocale() = sauve; }

private:
    DLocale sauve;
};

DLocale const kFrancais(DLocale::kFrancaisCanada);
DLocale const kAnglais(DLocale::kAnglaisEtatsUnis);

// Returns the first lines of an evaluation text, or the whole text when the count is negative. A
// line break is added after each line, the last one included, so two excerpts can be joined
// without merging a sentence across the seam. A file that can't be opened gives an empty text.
std::u16string LisEvaluation(char const *nom, int lignes = -1)
{
    std::ifstream flux(std::string(QUORVEL_SOURCE_DIR) + "/modules/evaluation/" + nom);
    std::string texte;
    std::string ligne;
    // The count is tested before getline, so reaching the limit stops the loop without reading one
    // more line.
    for (int n = 0; (lignes < 0 || n < lignes) && std::getline(flux, ligne); ++n)
        texte += ligne + "\n";
    return QString::fromStdString(texte).toStdU16String();
}

// These three build expected texts with the library's own formatter for a given locale. The tests
// that use them thus check the value and the locale chosen, without fixing the separators or the
// sign by hand.
std::string N(DLocale locale, int n) { return S(UniChaine::DonneNombreFormatay(locale, n)); }
std::string D(DLocale locale, double v) { return S(UniChaine::DonneNombreFormatay(locale, v, 1, false)); }
// Takes a fraction, not a percentage: 0.001 stands for 0.1 %. Callers that hold a share from 0 to
// 100 divide it by 100 first.
std::string P(DLocale locale, double fraction)
{
    return S(UniChaine::DonnePourcentageFormatay(DonneContexteLocalisationApplication(), locale, fraction, 1, false));
}

// Holds one corrector with the window and the text agent it works on. The corrector is declared
// last because it is built on the window and is given a raw pointer to the agent: members are
// destroyed in reverse order, so both outlive it.
class TextesStatistiques : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, and the bodies dereference
        // this pointer without testing it. TearDown still runs then, with no corrector created
        // yet.
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }
    void TearDown() override { soutien_quorvel::DetruisCorrecteur(ctrl); }
    // Replaces the corrector by a new one on this text and waits until the display is complete;
    // the counts and the sentence list are read only after that. On the first call there is no
    // corrector to destroy, so DetruisCorrecteur is also given an empty pointer.
    void Ouvre(std::u16string const &texte)
    {
        // The old corrector must go before the next line replaces the agent, since it was attached
        // through a raw pointer that would otherwise dangle.
        soutien_quorvel::DetruisCorrecteur(ctrl);
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{texte});
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }
    // Gives a corrector with no agent attached, hence no shown sentence. Tests use it to write the
    // counters by hand and to see what the records give when there is nothing to divide by. An
    // agent left by an earlier Ouvre stays alive but is not attached to the new corrector.
    void OuvreSansTexte()
    {
        soutien_quorvel::DetruisCorrecteur(ctrl);
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
    }

    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

// ---- Sizes ----

TEST_F(TextesStatistiques, TaillesDUnTexteReelEnFrancaisEtEnAnglais)
{
    Ouvre(LisEvaluation("texte_fr.txt"));
    struct Langue {
        DLocale locale;
        char const *paragraphes, *phrases, *mots, *sansEspaces, *motsParPhrase, *silence;
    };
    // The same analysed text serves both languages: only the context's locale changes between the
    // two passes, so the texts must be made at each call and not kept from the analysis. The
    // French label has a non-breaking space before its colon, the English one has none.
    for (Langue const &l : {Langue{kFrancais, "paragraphes", "phrases", "mots", "caractères (sans espaces)",
                                   "mots par phrase", "En silence\u00a0:"},
                            Langue{kAnglais, "paragraphs", "sentences", "words", "characters (without spaces)",
                                   "words per sentence", "Silent reading:"}}) {
        StLocale pose(l.locale);
        CtrlCorrecteur::TextesTaille t;
        ctrl->DonneStatistiquesTaille(t);
        int32_t const n = static_cast<int32_t>(ctrl->affichagesAffiches.Taille());
        // The lower bounds on the counts make sure the plural labels expected below apply, and
        // that neither ratio divides by zero.
        ASSERT_GT(n, 50);
        EXPECT_EQ(t.nbPhrases, n);
        EXPECT_EQ(t.nbParagraphes, ctrl->statsTotales.nbParagraphes);
        EXPECT_GT(t.nbParagraphes, 1);
        EXPECT_EQ(t.nbMots, ctrl->statistiquesTotaux.nbMots);
        EXPECT_GT(t.nbMots, 1000);
        EXPECT_GT(t.nbCaracteres, t.nbCaracteresSansEspaces);
        EXPECT_EQ(S(t.textePhrases), N(l.locale, n));
        EXPECT_EQ(S(t.texteMots), N(l.locale, t.nbMots));
        // The division is done in float and only then widened for the formatter. With doubles, a
        // ratio close to a rounding bound could be written with another last digit.
        EXPECT_EQ(S(t.texteMotsParPhrase), D(l.locale, static_cast<float>(t.nbMots) / static_cast<float>(n)));
        EXPECT_EQ(S(t.texteCaracteresParMot),
                  D(l.locale, static_cast<float>(t.nbCaracteresSansEspaces) / static_cast<float>(t.nbMots)));
        EXPECT_EQ(S(t.libelleParagraphes), l.paragraphes);
        EXPECT_EQ(S(t.libellePhrases), l.phrases);
        EXPECT_EQ(S(t.libelleMots), l.mots);
        EXPECT_EQ(S(t.libelleCaracteresSansEspaces), l.sansEspaces);
        EXPECT_EQ(S(t.libelleMotsParPhrase), l.motsParPhrase);
        EXPECT_EQ(S(t.libelleEnSilence), l.silence);
        EXPECT_FALSE(t.texteTempsEnSilence.EstVide());
        EXPECT_FALSE(t.texteTempsAHauteVoix.EstVide());
    }
}

// Writes the totals by hand to reach counts that a real text would not give: zero, one, more than
// a day of reading, and negative values.
TEST_F(TextesStatistiques, TaillesAuxBornes)
{
    StLocale francais(kFrancais);
    OuvreSansTexte();
    struct Cas {
        // A null parMot means that the expected ratio is built with D instead of a literal, so the
        // way a negative number is written is left to the formatter.
        char const *nom;
        int32_t paragraphes;
        int64_t mots, sansBlancs, silence, hauteVoix;
        char const *libelleParagraphes, *libelleMots, *parMot, *libelleParMot, *tempsSilence, *tempsHauteVoix;
    };
    // The ratio is characters without blanks over words: 9 / 2 gives 4,5 and the plural, 1 / 1
    // gives 1,0 and the singular, and 0 words give 0,0 instead of a division by zero. For times,
    // 90061 s is 25 h, 1 min and 1 s: the second is dropped and the hours are not carried into
    // days, as with 259200 s, written 72 h 0 min. A negative time is written 0 s, and negative
    // counts take the singular.
    for (Cas const &c : {
             Cas{"texte vide", 0, 0, 0, 0, 0, "paragraphe", "mot", "0,0", "caractère par mot", "0 s", "0 s"},
             Cas{"un mot d'un caractère", 1, 1, 1, 1, 1, "paragraphe", "mot", "1,0", "caractère par mot", "1 s", "1 s"},
             Cas{"deux mots, plus d'un jour de lecture", 2, 2, 9, 90061, 86400 * 3, "paragraphes", "mots", "4,5",
                 "caractères par mot", "25 h 1 min", "72 h 0 min"},
             Cas{"comptes négatifs venus d'une différence", -3, 0, 0, -5, 0, "paragraphe", "mot", "0,0",
                 "caractère par mot", "0 s", "0 s"},
             Cas{"des mots en négatif : un rapport négatif, le singulier", 1, -3, 9, 0, 0, "paragraphe", "mot", nullptr,
                 "caractère par mot", "0 s", "0 s"},
         }) {
        SCOPED_TRACE(c.nom);
        // One corrector serves all the cases: the totals are read again at each call, so each case
        // has to set every total that the record uses.
        ctrl->statsTotales.nbParagraphes = c.paragraphes;
        ctrl->statistiquesTotaux.nbMots = c.mots;
        ctrl->statistiquesTotaux.nbCaracteresSansBlancs = c.sansBlancs;
        ctrl->statistiquesTotaux.nbCaracteres = c.sansBlancs;
        ctrl->statistiquesTotaux.tempsDeLectureEnSilence = c.silence;
        ctrl->statistiquesTotaux.tempsDeLectureAHauteVoix = c.hauteVoix;
        CtrlCorrecteur::TextesTaille t;
        ctrl->DonneStatistiquesTaille(t);
        // No shown sentence: every ratio over sentences is 0.
        EXPECT_EQ(t.nbPhrases, 0);
        EXPECT_EQ(S(t.textePhrasesParParagraphe), "0,0");
        EXPECT_EQ(S(t.texteMotsParPhrase), "0,0");
        // Only the case with -3 words has no literal: 9 / -3 gives -3, and its label stays in the
        // singular.
        EXPECT_EQ(S(t.texteCaracteresParMot), c.parMot != nullptr ? std::string(c.parMot) : D(kFrancais, -3.0));
        EXPECT_EQ(S(t.libelleParagraphes), c.libelleParagraphes);
        EXPECT_EQ(S(t.libelleMots), c.libelleMots);
        EXPECT_EQ(S(t.libellePhrases), "phrase");
        EXPECT_EQ(S(t.libelleCaracteresParMot), c.libelleParMot);
        EXPECT_EQ(S(t.texteTempsEnSilence), c.tempsSilence);
        EXPECT_EQ(S(t.texteTempsAHauteVoix), c.tempsHauteVoix);
    }
}

// ---- Writing performance ----

TEST_F(TextesStatistiques, PerformanceAuxArrondisEtAuxNiveaux)
{
    // Twelve sentences of the French evaluation text, one a line.
    Ouvre(LisEvaluation("texte_fr.txt", 12));
    // Twelve is the divisor of every figure per sentence in the table, so another sentence count
    // would make all of them wrong. The test stops here in that case.
    ASSERT_EQ(ctrl->affichagesAffiches.Taille(), 12u);
    struct Cas {
        char const *nom;
        DLocale locale;
        int32_t erreurs;
        int64_t mots;
        char const *parPhrase; // empty: "Aucune erreur"
        char const *par100;
        // The level goes from 5, the best, down to 1. In the table, 1 error per 100 words or fewer
        // gives 5, 1.5 gives 4, 2.5 gives 3, 5 gives 2 and 10 gives 1.
        int niveau;
    };
    // Halves round up in both figures: 15 errors in 12 sentences are 1.25 each, written 1,3, and
    // 25 errors in 1000 words are 2.5 per 100, written 3. Plurals differ by language: French
    // writes "0 erreur" and "0,3 erreur", English "0 errors" and "0.3 errors".
    for (Cas const &c : {
             // 30 / 12 = 2.5 rounds to 3: 0.3 a sentence, the form of 0.
             Cas{"3 erreurs en 12 phrases", kFrancais, 3, 300, "0,3 erreur par phrase", "1 erreur par 100\u00a0mots", 5},
             Cas{"3 erreurs en 12 phrases, en anglais", kAnglais, 3, 300, "0.3 errors per sentence",
                 "1 error per 100 words", 5},
             // 1.5 a sentence: between one and two, the plural.
             Cas{"18 erreurs en 12 phrases", kFrancais, 18, 100000, "1,5 erreurs par phrase",
                 "0 erreur par 100\u00a0mots", 5},
             Cas{"18 erreurs en 12 phrases, en anglais", kAnglais, 18, 100000, "1.5 errors per sentence",
                 "0 errors per 100 words", 5},
             Cas{"12 erreurs en 12 phrases", kFrancais, 12, 1200, "1,0 erreur par phrase", "1 erreur par 100\u00a0mots",
                 5},
             Cas{"1 erreur pour 1000 mots : niveau 5", kFrancais, 1, 1000, "0,1 erreur par phrase",
                 "0 erreur par 100\u00a0mots", 5},
             Cas{"5 erreurs pour 100 mots : niveau 2", kFrancais, 5, 100, "0,4 erreur par phrase",
                 "5 erreurs par 100\u00a0mots", 2},
             Cas{"2,5 pour 100 mots : niveau 3", kFrancais, 25, 1000, "2,1 erreurs par phrase",
                 "3 erreurs par 100\u00a0mots", 3},
             Cas{"1,5 pour 100 mots : niveau 4", kFrancais, 15, 1000, "1,3 erreurs par phrase",
                 "2 erreurs par 100\u00a0mots", 4},
             Cas{"10 pour 100 mots : niveau 1", kFrancais, 10, 100, "0,8 erreur par phrase",
                 "10 erreurs par 100\u00a0mots", 1},
             Cas{"aucune erreur", kFrancais, 0, 100, "", "", 5},
             Cas{"des erreurs mais aucun mot", kFrancais, 4, 0, "", "", 5},
         }) {
        SCOPED_TRACE(c.nom);
        StLocale pose(c.locale);
        // Only the error and word totals are replaced. The sentences remain those of the analysed
        // text, which keeps the divisor real.
        ctrl->statsTotales.nbErreursNonIgnorees = c.erreurs;
        ctrl->statistiquesTotaux.nbMots = c.mots;
        CtrlCorrecteur::TextesPerformance t;
        ctrl->DonneStatistiquesPerformance(t);
        EXPECT_EQ(t.niveau, c.niveau) << t.indicePerformance;
        EXPECT_GE(t.indicePerformance, 0.0);
        EXPECT_LE(t.indicePerformance, 1.0);
        // An empty parPhrase marks the cases that must give the "no errors" message: no error at
        // all, or errors without a single word to relate them to. The message takes the place of
        // the text per words, the other three stay empty and the index is at its maximum, 1.0.
        if (*c.parPhrase == '\0') {
            EXPECT_EQ(S(t.texteErreursParMots), c.locale == kFrancais ? "Aucune erreur" : "No errors");
            EXPECT_TRUE(t.texteErreursParPhrase.EstVide());
            EXPECT_TRUE(t.texteErreursPar100Mots.EstVide());
            EXPECT_TRUE(t.texteErreursParPhrases.EstVide());
            EXPECT_EQ(t.indicePerformance, 1.0);
            continue;
        }
        EXPECT_EQ(S(t.texteErreursParPhrase), c.parPhrase);
        EXPECT_EQ(S(t.texteErreursPar100Mots), c.par100);
        std::string const erreurs = N(c.locale, c.erreurs);
        // The plural starts at two in French, while in English every count but one takes it. A
        // count of zero has already left the loop above, so these headings are checked from one
        // error up.
        if (c.locale == kFrancais) {
            EXPECT_EQ(S(t.texteErreursParPhrases), erreurs + (c.erreurs > 1 ? " erreurs" : " erreur") + "/12 phrases\u00a0:");
            EXPECT_EQ(S(t.texteErreursParMots), erreurs + (c.erreurs > 1 ? " erreurs/" : " erreur/") +
                                                    N(c.locale, static_cast<int>(c.mots)) + " mots\u00a0:");
        } else {
            EXPECT_EQ(S(t.texteErreursParPhrases), erreurs + (c.erreurs != 1 ? " errors" : " error") + "/12 sentences:");
        }
    }
}

// Completes the zero cases of the table: with errors and words but no shown sentence, the figure
// per sentence has no divisor, and the record falls back to the same message and to level 5.
TEST_F(TextesStatistiques, DesErreursSansPhraseMontreeDonnentAucuneErreur)
{
    StLocale francais(kFrancais);
    OuvreSansTexte();
    ctrl->statsTotales.nbErreursNonIgnorees = 7;
    ctrl->statistiquesTotaux.nbMots = 50;
    CtrlCorrecteur::TextesPerformance t;
    ctrl->DonneStatistiquesPerformance(t);
    EXPECT_EQ(S(t.texteErreursParMots), "Aucune erreur");
    EXPECT_EQ(t.niveau, 5);
}

// ---- Languages and etymology ----

TEST_F(TextesStatistiques, LanguesDUnTexteMelangeEtLeursBornes)
{
    StLocale francais(kFrancais);
    // Twenty French lines against ten English ones fix the order of the two main entries, as the
    // list is expected from the largest share down.
    std::u16string melange = LisEvaluation("texte_fr.txt", 20) + LisEvaluation("texte_en.txt", 10);
    Ouvre(melange);
    std::vector<CtrlCorrecteur::EntreeLangue> langues;
    ctrl->DonneRepartitionLangues(langues);
    // The third entry is not named here; it counts only in the sum of the shares and, if large
    // enough, in the check of its text.
    ASSERT_EQ(langues.size(), 3u);
    EXPECT_EQ(langues[0].langue, 1) << "French first: twice the English";
    EXPECT_EQ(langues[1].langue, 2);
    EXPECT_GT(langues[0].pourcentage, langues[1].pourcentage);
    EXPECT_GT(langues[1].pourcentage, 0.0);
    EXPECT_EQ(S(langues[0].nom), "français");
    EXPECT_EQ(S(langues[1].nom), "anglais");
    // Shares are percentages from 0 to 100. Those outside these limits may be written with a "<"
    // or ">" sign, so the plain form is expected only between them; the table below covers the
    // rest.
    for (auto const &l : langues)
        if (l.pourcentage > 0.05 && l.pourcentage < 99.95) {
            EXPECT_EQ(S(l.texte), P(kFrancais, l.pourcentage / 100.0));
        }
    double total = 0;
    for (auto const &l : langues)
        total += l.pourcentage;
    // The tolerance leaves room for rounding in the shares.
    EXPECT_NEAR(total, 100.0, 0.5);

    // The bounds of the shares' texts, in both languages.
    struct Cas {
        char const *nom;
        double part;
        std::string francais, anglais;
    };
    // A share that would round to 0 or to 100 without being exactly that is written as a bound:
    // 0.04 gives "<" and 0.1 %, 99.96 gives ">" and 99.9 %. Exact 0 and 100 are written plainly,
    // and so is 0.05, which rounds to 0.1 %. A share that is not a number, as 0 / 0 would give, is
    // written as 0.
    for (Cas const &c : {
             Cas{"0,04 % : moins de 0,1 %", 0.04, "< " + P(kFrancais, 0.001), "< " + P(kAnglais, 0.001)},
             Cas{"0 % : zéro", 0.0, P(kFrancais, 0.0), P(kAnglais, 0.0)},
             Cas{"0,05 % : arrondi à 0,1 %", 0.05, P(kFrancais, 0.0005), P(kAnglais, 0.0005)},
             Cas{"99,96 % : plus de 99,9 %", 99.96, "> " + P(kFrancais, 0.999), "> " + P(kAnglais, 0.999)},
             Cas{"100 % : cent", 100.0, P(kFrancais, 1.0), P(kAnglais, 1.0)},
             Cas{"une part incalculable : zéro", std::nan(""), P(kFrancais, 0.0), P(kAnglais, 0.0)},
         }) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(S(ctrl->DonneTextePartLangue(c.part)), c.francais);
        // Lasts until the end of the pass, after which French is back for the first expectation of
        // the next case.
        StLocale anglais(kAnglais);
        EXPECT_EQ(S(ctrl->DonneTextePartLangue(c.part)), c.anglais);
    }
    EXPECT_NE(P(kFrancais, 0.001), P(kFrancais, 0.0)) << "0.1 % is not written as 0";
}

// Checks that the view's language alone picks the table of origins: index 0 for French, index 1
// for English.
TEST_F(TextesStatistiques, EtymologieSelonLaLangueDeLaVue)
{
    Ouvre(LisEvaluation("texte_fr.txt", 30));
    // The origins are counted while the etymology prism is shown.
    ctrl->ChangePrismeCourant(Prisme::FiltreEtymologie(), false, false);
    ctrl->RecalculeStatistiquesPrismes();
    std::map<uint8_t, int32_t> origines;
    ctrl->langue = eLangue::Francais;
    ctrl->DonneOriginesEtymologie(origines);
    // An origin of each language's table, so that the view's language decides.
    ctrl->statsTotales.originesEtymologie[0][7] += 4;
    ctrl->statsTotales.originesEtymologie[1][9] += 2;
    for (eLangue vue : {eLangue::Francais, eLangue::Anglais}) {
        SCOPED_TRACE(int(vue));
        ctrl->langue = vue;
        // The map still holds the result of the previous call. The equality below therefore also
        // requires the method to drop what it is given before filling it.
        ctrl->DonneOriginesEtymologie(origines);
        std::map<uint8_t, int32_t> attendu;
        for (auto const &entree : ctrl->statsTotales.originesEtymologie[vue == eLangue::Francais ? 0 : 1])
            attendu[entree.first] += entree.second;
        EXPECT_EQ(origines, attendu);
        EXPECT_EQ(origines.count(vue == eLangue::Francais ? 7 : 9), 1u);
        // The origin added to the other table may also occur in this one through the real text, so
        // its presence is compared with the expected map and not simply ruled out.
        EXPECT_EQ(origines.count(vue == eLangue::Francais ? 9 : 7), attendu.count(vue == eLangue::Francais ? 9 : 7));
    }
    // For a language that is neither French nor English there is no table to read. The entry put
    // in beforehand shows that the map is emptied and not just left alone.
    for (eLangue langue : {eLangue::Invalide, static_cast<eLangue>(3)}) {
        ctrl->langue = langue;
        origines[1] = 5;
        ctrl->DonneOriginesEtymologie(origines);
        EXPECT_TRUE(origines.empty());
    }
}

// ---- Words ----

TEST_F(TextesStatistiques, MotsDuPrismeEtRechercheLibre)
{
    Ouvre(LisEvaluation("texte_fr.txt", 15));
    // The words are counted while the words prism is shown.
    ctrl->ChangePrismeCourant(Prisme::FiltreMots(), false, false);
    ctrl->RecalculeStatistiquesPrismes();
    std::vector<CtrlCorrecteur::EntreeMotPrisme> mots;
    ctrl->DonneMotsPrismeMots(mots);
    ASSERT_FALSE(ctrl->statsTotales.motsPrismeMots.Taille() == 0);
    // Every word of the staged lexicons that the lists show has its object,
    // carrying the text the lists show: the modules' languages make no bound
    // of their own, and the list was empty.
    std::size_t affichables = 0;
    for (auto const &[cle, nombre] : ctrl->statsTotales.motsPrismeMots)
        if (nombre != 0 && !cle.EstNul() && ctrl->DonneMotResultat(cle) != nullptr)
            ++affichables;
    ASSERT_GT(affichables, 10u);
    ASSERT_EQ(mots.size(), affichables);
    for (auto const &m : mots) {
        ASSERT_NE(m.mot, nullptr);
        EXPECT_NE(m.nbOccurrences, 0);
        EXPECT_EQ(ctrl->statsTotales.motsPrismeMots.ValeurPour(m.cle), m.nbOccurrences);
        InterfaceRovavo_MotResultat const *resultat = ctrl->DonneMotResultat(m.cle);
        ASSERT_NE(resultat, nullptr);
        EXPECT_EQ(S(UniChaine(m.mot->DonneInfoSuppl())), S(resultat->ChaineMot()));
    }
    // The word objects are asked once: a second refresh reuses them.
    std::size_t const connus = ctrl->objetsMotsPrisme.size();
    EXPECT_GT(connus, 0u);
    std::vector<CtrlCorrecteur::EntreeMotPrisme> encore;
    ctrl->DonneMotsPrismeMots(encore);
    EXPECT_EQ(ctrl->objetsMotsPrisme.size(), connus);
    ASSERT_EQ(encore.size(), mots.size());
    // Compares addresses, not texts: equal words in new objects would fail. The first list is
    // still alive, so its objects can't have been freed and their addresses taken again.
    for (std::size_t i = 0; i < mots.size(); ++i)
        EXPECT_EQ(encore[i].mot.get(), mots[i].mot.get());
    // A free search keeps the words whose text holds it, whatever the case.
    auto const plusLong = std::max_element(mots.begin(), mots.end(), [](auto const &a, auto const &b) {
        return a.mot->DonneInfoSuppl().Longueur() < b.mot->DonneInfoSuppl().Longueur();
    });
    // Put in upper case to show that case is ignored. The search text is state of the corrector,
    // read at each DonneMotsPrismeMots, so it stays in force until it is replaced.
    QString const cherche = QString(UniChaine(plusLong->mot->DonneInfoSuppl())).toUpper();
    ctrl->texteRecherche = UniChaine(cherche);
    ctrl->DonneMotsPrismeMots(encore);
    ASSERT_FALSE(encore.empty());
    EXPECT_LT(encore.size(), mots.size());
    for (auto const &m : encore)
        EXPECT_TRUE(QString(UniChaine(m.mot->DonneInfoSuppl())).contains(cherche, Qt::CaseInsensitive));
    // A free search no word contains lists nothing.
    ctrl->texteRecherche = UniChaine(u"zzqxw");
    ctrl->DonneMotsPrismeMots(encore);
    EXPECT_TRUE(encore.empty());
    ctrl->texteRecherche = UniChaine();
}

// ---- Groupings and reading times ----

TEST_F(TextesStatistiques, Regroupements)
{
    StLocale francais(kFrancais);
    Ouvre(LisEvaluation("texte_fr.txt", 40));
    ctrl->langue = eLangue::Francais;
    // Either filter may be null when the modules define no such grouping, which is why each is
    // tested before it is used.
    Filtre const *erreurs = Prisme::FiltreRegroupementsErreurs(eLangue::Francais);
    Filtre const *alertes = Prisme::FiltreRegroupementsAlertes(eLangue::Francais);
    // A prism that is neither grouping gives no row.
    std::vector<CtrlCorrecteur::LigneRegroupement> aucune;
    ctrl->DonneLignesRegroupements(aucune, Prisme::FiltreStyle());
    ctrl->DonneLignesRegroupements(aucune, nullptr);
    EXPECT_TRUE(aucune.empty());
    if (alertes == nullptr)
        GTEST_SKIP() << "the staged modules define no alert groupings";
    ASSERT_GT(alertes->NbEnfants(), 0u);
    // A grouping with only ignored alerts gets its row; one with no count none.
    Filtre const *premiere = alertes->EnfantALIndex(0);
    // Clears what the real text counted for the first-level groupings, so that a single row can
    // come out, the one given a count just below.
    for (unsigned int i = 0; i < alertes->NbEnfants(); ++i)
        ctrl->statsTotales.compteursParFiltre[alertes->EnfantALIndex(i)] = CompteursFiltre{};
    ctrl->statsTotales.compteursParFiltre[premiere] = CompteursFiltre{2, 0, 0, 2};
    std::vector<CtrlCorrecteur::LigneRegroupement> lignes;
    ctrl->AjouteLignesRegroupementsNiveau1(lignes, alertes);
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0].filtre, premiere);
    // The only nonzero count comes out as ignored, with nothing left to treat and nothing on the
    // error side. A row thus depends on all its counts and not only on the alerts still to treat.
    EXPECT_EQ(lignes[0].alertesIgnorees, 2);
    EXPECT_EQ(lignes[0].alertesATraiter + lignes[0].alertesPersoATraiter, 0);
    EXPECT_EQ(lignes[0].erreursATraiter + lignes[0].erreursCorrigees + lignes[0].erreursIgnorees, 0);
    EXPECT_FALSE(lignes[0].nom.EstVide());
    // Neither grouping: nothing.
    lignes.clear();
    ctrl->DonneLignesRegroupements(lignes, Prisme::FiltreStyle());
    EXPECT_TRUE(lignes.empty());
    // The whole list: first-level rows, then the second-level rows.
    ctrl->statsTotales.compteursParFiltre[premiere] = CompteursFiltre{3, 1, 0, 2};
    // Gives the second level a count too when the grouping has children, so that the order check
    // below has rows of both levels to compare.
    if (premiere->NbEnfants() > 0)
        ctrl->statsTotales.compteursParFiltre[premiere->EnfantALIndex(0)] = CompteursFiltre{1, 1, 0, 0};
    ctrl->DonneLignesRegroupements(lignes, alertes);
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes[0].filtre, premiere);
    // Turns true at the first row whose parent is not the alert root and never goes back. Levels
    // 1, 1, 2, 2 pass; with 1, 2, 1 the third row fails.
    bool secondNiveau = false;
    for (auto const &l : lignes) {
        ASSERT_NE(l.filtre, nullptr);
        bool const premierNiveau = l.filtre->DonneParent() == alertes;
        EXPECT_FALSE(premierNiveau && secondNiveau) << "a first-level row after a second-level one";
        secondNiveau = secondNiveau || !premierNiveau;
        EXPECT_NE(l.alertesATraiter + l.alertesPersoATraiter + l.alertesIgnorees, 0);
    }
    // The error groupings keep the counts of the real text, so no row is required; the rows that
    // do come must have at least one nonzero count.
    if (erreurs != nullptr) {
        lignes.clear();
        ctrl->DonneLignesRegroupements(lignes, erreurs);
        for (auto const &l : lignes)
            EXPECT_NE(l.erreursATraiter + l.erreursPersoATraiter + l.erreursCorrigees + l.erreursIgnorees, 0);
    }

}

TEST_F(TextesStatistiques, TempsDeLecture)
{
    StLocale francais(kFrancais);
    Ouvre(LisEvaluation("texte_fr.txt", 40));
    CtrlCorrecteur::ListeCompteursPrisme temps;
    ctrl->DonneStatistiquesTemps(temps);
    ASSERT_NE(Prisme::FiltreTemps(), nullptr);
    // Every child of the reading-time filter has its row, even with a count of zero, unlike the
    // groupings, which leave such rows out.
    ASSERT_EQ(temps.lignes.size(), Prisme::FiltreTemps()->NbEnfants());
    int64_t total = 0;
    for (auto const &l : temps.lignes) {
        total += l.nombre;
        // Lowering the case of a label must change nothing, which shows that it is already in
        // lower case without listing the labels.
        EXPECT_EQ(S(l.libelle), S(UniChaine(l.libelle).Minusculise()));
        // The total is the divisor of each percentage, and the rows must add up to it. The guard
        // gives 0 for a total of zero, as the empty correction further down expects.
        double const fraction = temps.total == 0 ? 0.0 : double(l.nombre) / double(temps.total);
        EXPECT_EQ(S(l.textePourcentage), P(kFrancais, fraction));
        EXPECT_EQ(S(l.texteNombre), N(kFrancais, l.nombre));
    }
    EXPECT_EQ(total, temps.total);
    // An empty correction: rows of 0 and percentages of 0.
    OuvreSansTexte();
    CtrlCorrecteur::ListeCompteursPrisme vide;
    ctrl->DonneStatistiquesTemps(vide);
    EXPECT_EQ(vide.total, 0);
    for (auto const &l : vide.lignes)
        EXPECT_EQ(S(l.textePourcentage), P(kFrancais, 0.0));
}

// ---- Rephrasing choices ----

TEST_F(TextesStatistiques, ChoixDuPrismeDeReformulation)
{
    OuvreSansTexte();
    // Whether French is active in the preferences decides what the inclusive-writing prism leads
    // to, so that row computes its expectations instead of assuming an installation.
    bool const francais = MoteurCorrecteur::Contexte()->DonnePrefs().LangueEstActive(eLangue::Francais);
    ASSERT_FALSE(ctrl->prismesFavorisReformulation.empty());
    Filtre const *premierFavori = ctrl->prismesFavorisReformulation.front();
    struct Cas {
        char const *nom;
        Filtre const *courant;
        Filtre const *dernier;
        bool viderFavoris;
        // Expected results for the argument false, then true. With true, the last prism used and
        // the favourites are passed over.
        Filtre const *sansDefaut;
        Filtre const *avecDefaut;
    };
    // The rows fix an order of rules. A current prism that already rephrases is kept. Otherwise,
    // with false, come the last one used, the match for readability or inclusive writing, the
    // first favourite, the match for Vigimel and, at the end, rewriting. So from Vigimel a
    // favourite wins over moderating, while from readability polishing wins over the favourites.
    for (Cas const &c : {
             Cas{"depuis la lisibilité", Prisme::FiltreStyleLisibilite(), nullptr, false,
                 Prisme::FiltreReformulationRetoucher(), Prisme::FiltreReformulationRetoucher()},
             Cas{"depuis Vigimel, sans favori", Prisme::FiltreVigimel(), nullptr, true,
                 Prisme::FiltreReformulationModerer(), Prisme::FiltreReformulationModerer()},
             Cas{"depuis Vigimel, avec favoris", Prisme::FiltreVigimel(), nullptr, false, premierFavori,
                 Prisme::FiltreReformulationModerer()},
             Cas{"depuis l'inclusivité", Prisme::FiltreStyleInclusivite(), nullptr, false,
                 francais ? Prisme::FiltreReformulationEpiceniser() : premierFavori,
                 francais ? Prisme::FiltreReformulationEpiceniser() : Prisme::FiltreReformulationReecrire()},
             Cas{"le dernier prisme de reformulation d'abord", Prisme::FiltreStyleLisibilite(),
                 Prisme::FiltreReformulationRaccourcir(), false, Prisme::FiltreReformulationRaccourcir(),
                 Prisme::FiltreReformulationRetoucher()},
             Cas{"déjà en reformulation", Prisme::FiltreReformulationModerer(), Prisme::FiltreReformulationRaccourcir(),
                 false, Prisme::FiltreReformulationModerer(), Prisme::FiltreReformulationModerer()},
             Cas{"depuis la langue", Prisme::FiltreCorrLing(), nullptr, false, premierFavori,
                 Prisme::FiltreReformulationReecrire()},
         }) {
        SCOPED_TRACE(c.nom);
        ctrl->prismeCourant = c.courant;
        ctrl->dernierPrismeReformulation = c.dernier;
        // Put back at the end of each pass: the case that empties the favourites is followed by
        // others that expect the first of them.
        std::vector<Filtre const *> const sauves = ctrl->prismesFavorisReformulation;
        if (c.viderFavoris)
            ctrl->prismesFavorisReformulation.clear();
        EXPECT_EQ(ctrl->ChoisisPrismeReformulation(false), c.sansDefaut);
        EXPECT_EQ(ctrl->ChoisisPrismeReformulation(true), c.avecDefaut);
        ctrl->prismesFavorisReformulation = sauves;
    }
    // Without French the inclusive-writing prism maps to nothing: the next rule.
    CtrlCorrecteur sansFrancais;
    sansFrancais.prismeCourant = Prisme::FiltreStyleInclusivite();
    EXPECT_EQ(sansFrancais.ChoisisPrismeReformulation(true), Prisme::FiltreReformulationReecrire());
}

// Checks the codes and the labels together, for each rephrasing prism and for prisms that are not
// one. A plain style prism and a null one both fall back to rewriting, code 0.
TEST_F(TextesStatistiques, TypesEtLibellesDeReformulation)
{
    StLocale anglais(kAnglais);
    OuvreSansTexte();
    struct Cas {
        Filtre const *prisme;
        int horsReformulation;
        char const *fr, *en;
    };
    for (Cas const &c : {
             Cas{Prisme::FiltreReformulationReecrire(), 0, "Réécrit", "Rewritten"},
             Cas{Prisme::FiltreReformulationRetoucher(), 6, "Retouché", "Polished"},
             Cas{Prisme::FiltreReformulationRaccourcir(), 2, "Raccourci", "Shortened"},
             Cas{Prisme::FiltreReformulationModerer(), 9, "Modéré", "Moderated"},
             Cas{Prisme::FiltreReformulationEpiceniser(), 3, "Épicénisé", "Gender-neutral"},
             Cas{Prisme::FiltreReformulation(), 0, "Reformulation", "Rephrasing"},
             Cas{Prisme::FiltreStyle(), 0, "Réécrit", "Rewritten"},
             Cas{nullptr, 0, "Réécrit", "Rewritten"},
         }) {
        SCOPED_TRACE(c.fr);
        // Without an element the code follows the current prism.
        ctrl->prismeCourant = c.prisme;
        // The table holds the code used outside rephrasing. Polishing is the one that differs
        // inside: 6 becomes 8, and here the current prism is itself the polishing one.
        int const attendu = c.prisme == Prisme::FiltreReformulationRetoucher() ? 8 : c.horsReformulation;
        EXPECT_EQ(ctrl->DonneTypeReformulation(nullptr), attendu);
        EXPECT_EQ(S(ctrl->DonneLibelleReformulation(c.prisme)), c.en);
        StLocale francais(kFrancais);
        EXPECT_EQ(S(ctrl->DonneLibelleReformulation(c.prisme)), c.fr);
    }
}

// A detections-list row with the filters the rephrasing kind reads.
class RangeeFiltree : public ElementLDD {
public:
    int DonneNbTextes() const override { return 1; }
    Filtre const *DonneFiltre() const override { return filtre; }
    Filtre const *DonneFiltreDetection() const override { return detection; }
    ElementLDD *DonneRepresentant() const override { return representant; }
    // The row owns none of these pointers. Null means that it has no such filter or
    // representative, which is how the cases below leave one out.
    Filtre const *filtre = nullptr;
    Filtre const *detection = nullptr;
    ElementLDD *representant = nullptr;
};

// Follows the kind of rephrasing for a given row, once from outside the rephrasing prism and once
// from inside it.
TEST_F(TextesStatistiques, TypeDeReformulationDUneRangee)
{
    OuvreSansTexte();
    // The style prisms are their own main filters: the kind follows them.
    ASSERT_EQ(Prisme::FiltreStyleLisibilite()->DonneFiltrePrincipal(), Prisme::FiltreStyleLisibilite());
    // Accepts a filter only if its identifier is exactly the one asked, and gives null otherwise,
    // so an identifier this installation does not know adds no case.
    auto const detectionDe = [](uint16_t mot) {
        Filtre const *f = FiltrePourId(IdPrisme::DepuisMot(mot));
        return f != nullptr && f->DonneId().DonneMot() == mot ? f : nullptr;
    };
    // Declared outside the loop because the rows only point to it. It supplies the filter for a
    // row that has none; without filter or representative the kind is rewriting, 0.
    RangeeFiltree representant;
    representant.filtre = Prisme::FiltreStyleLisibilite();
    struct Cas {
        char const *nom;
        Filtre const *filtre;
        Filtre const *detection;
        bool parRepresentant;
        int horsReformulation, enReformulation;
    };
    std::vector<Cas> cas{
        {"lisibilité sans filtre de détection", Prisme::FiltreStyleLisibilite(), nullptr, false, 6, 8},
        {"lisibilité par le représentant", nullptr, nullptr, true, 6, 8},
        {"Vigimel : modérer", Prisme::FiltreVigimel(), nullptr, false, 9, 9},
        {"langue : réécrire", Prisme::FiltreCorrLing(), nullptr, false, 0, 0},
        {"aucun filtre : réécrire", nullptr, nullptr, false, 0, 0},
    };
    // The identifier ranges of the detection filter, where this installation has such filters.
    for (uint16_t mot = 860; mot <= 885; ++mot)
        if (Filtre const *d = detectionDe(mot)) {
            // From 860 to 871 the code is 5, from 872 to 875 it is 6, from 876 to 883 it is 4, and
            // 884 and 885 give 6 again. The middle range is tested first. Inside rephrasing all of
            // them become 8, while moderating and rewriting keep their codes.
            int const attendu = mot >= 876 && mot <= 883 ? 4 : mot <= 871 ? 5 : 6;
            cas.push_back({"tournures selon l'identifiant", Prisme::FiltreStyleTournures(), d, false, attendu, 8});
        }
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        RangeeFiltree rangee;
        rangee.filtre = c.filtre;
        rangee.detection = c.detection;
        rangee.representant = c.parRepresentant ? &representant : nullptr;
        ctrl->prismeCourant = Prisme::FiltreCorrLing();
        EXPECT_EQ(ctrl->DonneTypeReformulation(&rangee), c.horsReformulation);
        // Inside the rephrasing prism the polishing is the plain one.
        ctrl->prismeCourant = Prisme::FiltreReformulationReecrire();
        EXPECT_EQ(ctrl->DonneTypeReformulation(&rangee), c.enReformulation);
    }
}

// ---- Look-ups ----

TEST_F(TextesStatistiques, RechercheDansLesDictionnairesDepuisLInfobulle)
{
    AppliEnregistreuse appli;
    Ouvre(u"Les enfants jouent dans le jardin.\n");
    // Local to the test, whereas the corrector lives until TearDown. The pointer given to it must
    // be taken back before the body ends.
    TooltipEnregistreur bulle;
    ctrl->infobulle = &bulle;
    ASSERT_FALSE(ctrl->affichagesAffiches.EstVide());
    Affichage *affichage = ctrl->affichagesAffiches[0];
    // No selection, then no sentence display: nothing opens.
    bulle.MetsCible(0, 3, affichage, nullptr, nullptr, 0, false);
    // First call: a sentence display but no selected text. The second has the text but no display.
    // Each condition is thus shown to stop the opening by itself.
    ctrl->OuvreDictionnairesSurInfobulle();
    bulle.texteSelectionne = UniChaine(u"jardin");
    bulle.MetsCible(0, 3, nullptr, nullptr, nullptr, 0, false);
    ctrl->OuvreDictionnairesSurInfobulle();
    EXPECT_FALSE(appli.ARecu(QStringLiteral("OuvreDictionnaires")));
    // With both: work 17, the selected text, 4 in place of the language,
    // and the language of the bubble's token.
    bulle.MetsCible(0, 3, affichage, nullptr, nullptr, 0, false);
    ctrl->OuvreDictionnairesSurInfobulle();
    // Exactly one entry: the two refused calls left no trace in the journal, nor did the
    // successful one add an alert.
    ASSERT_EQ(appli.Journal().size(), 1) << appli.Journal().join(u'\n').toStdString();
    EXPECT_EQ(appli.Journal().front(), QStringLiteral("OuvreDictionnaires 17 \"jardin\" \"\" 4 \"\" %1")
                                           .arg(int(affichage->DonneLangueJeton(0))));
    // The line above compares with whatever the display says; this one makes sure that the
    // language is really French and not a default.
    EXPECT_EQ(int(affichage->DonneLangueJeton(0)), int(eLangue::Francais));
    // A failure to open shows the failed-command alert.
    appli.echecOuvreDictionnaires = true;
    ctrl->OuvreDictionnairesSurInfobulle();
    EXPECT_TRUE(appli.ARecu(QStringLiteral("AlerteCommandeEchouee")));
    // Without this the corrector would be destroyed in TearDown with a pointer to a bubble that no
    // longer exists.
    ctrl->infobulle = nullptr;
}

} // namespace
