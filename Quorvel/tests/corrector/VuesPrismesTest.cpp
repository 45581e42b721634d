// The prism views of the controller, end to end on the staged French and
// English modules with the engine's worker threads, the recording window and
// the test agent: the lexical field of chosen words and the ranking of the
// lexical-field panel's candidates, the categories panel's rows, the chosen
// words and origins, the passages that span several sentences and their
// highlights, and the free search's text.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Nouns that come back ("jardin", "maison", "enfant"), one seen once ("chat").
std::u16string const kTexteChamp =
    u"Le jardin de la maison est grand. Les enfants jouent dans le jardin. "
    u"La maison donne sur le jardin et la forêt. Un enfant court vers la maison. "
    u"Le chat dort. Le jardin fleurit au printemps près de la maison.";

// French, two English sentences in a row, French again.
std::u16string const kTexteBilingue = u"Le chat dort sur le tapis de la cuisine, près de la fenêtre ouverte. "
                                      u"The cat is sleeping on the kitchen mat. "
                                      u"The dog is barking in the garden. "
                                      u"Le chien aboie encore dans le jardin de la maison, puis il se couche "
                                      u"sous le grand arbre du voisin et dort jusqu’au soir.";

// Fixture for the tests on an open document. The base supplies the controller, the recording
// window, the agent and the `Ouvre` and `Mot` calls; the tests open a text first, since the two
// helpers below read the controller's displays and the window's text. Tests then set controller
// fields directly and read back both the controller's containers and what the window recorded.
class VuesPrismes : public soutien_quorvel::EssaiCorrecteurOuvert {
protected:
    // The prism made current as the prism switch leaves it, the counts taken
    // again under it.
    void RendsCourant(Filtre const *prisme)
    {
        // Both prism fields are set before the displays rebuild their detections, and the
        // statistics come last, so that no step works from the previous prism. A call that skipped
        // the rebuild would leave the old prism's detections in the displays.
        ctrl->prismeCourant = prisme;
        // A prism without a principal filter is its own principal, so `prismePrincipal` is null
        // only if a null prism were passed, which the line above the test for null does not allow:
        // `prisme` is dereferenced here.
        ctrl->prismePrincipal = prisme->DonneFiltrePrincipal() != nullptr ? prisme->DonneFiltrePrincipal() : prisme;
        for (Affichage *a : ctrl->affichagesAffiches)
            a->RecreeDetections();
        ctrl->RecalculeStatistiques();
    }

    // Offset of the first occurrence of `mot` in the window's text, counted in UTF-16 units, the
    // same unit as the passage bounds it is compared with. It gives -1 when the word is absent. A
    // word that occurs several times needs a longer string to reach a later occurrence.
    int Position(std::u16string const &mot) const
    {
        std::size_t const p = fenetre.Texte().toStdU16String().find(mot);
        return p == std::u16string::npos ? -1 : static_cast<int>(p);
    }

};

// ---- The ranking of the lexical-field panel ----

struct CasClassement {
    // Also the suffix of the generated test's name, so it must be unique in the table and made of
    // ASCII letters, digits or underscores.
    char const *nom;
    // Relevances in candidate order; a candidate is known by its index here.
    std::vector<double> pertinences;
    // Pairs of index into `pertinences` and score, in the expected output order. Discarded
    // candidates have no pair, so the indices may have gaps.
    std::vector<std::pair<std::size_t, int32_t>> attendu;
};

// NaN compares false with everything, itself included. Left in the list it would break the
// ordering a sort relies on and could spoil the maximum, so the ranking has to drop it beforehand.
double const kNaN = std::numeric_limits<double>::quiet_NaN();
// An infinite maximum would bring each finite score down to 0, which is why infinities are
// expected to be dropped like NaN.
double const kInfini = std::numeric_limits<double>::infinity();

// Scores are relative to the best relevance and truncated: with 1.0, 3.0 and 2.0 the best is 3.0,
// giving 1000 for index 1, 2/3 or 666 for index 2 and 1/3 or 333 for index 0. Equal relevances
// keep their input order, so indices 1 and 2 precede 0 and 3 in the tie case. Zero, negative zero
// and negative values drop out, while 1e-300 stays: the limit is zero itself, not a small
// threshold.
std::vector<CasClassement> const kClassements = {
    {"aucunCandidat", {}, {}},
    {"unSeulCandidatA1000", {0.25}, {{0, 1000}}},
    {"ordreDecroissant", {1.0, 3.0, 2.0}, {{1, 1000}, {2, 666}, {0, 333}}},
    {"egalitesDansLOrdreDonne", {1.0, 2.0, 2.0, 1.0}, {{1, 1000}, {2, 1000}, {0, 500}, {3, 500}}},
    {"zerosEtNegatifsEcartes", {0.0, -1.0, 0.5, -0.0}, {{2, 1000}}},
    // What an empty document's 0/0 gives: nothing reaches the scaling.
    {"pertinencesNonFiniesEcartees", {kNaN, 2.0, kInfini, 1.0, -kInfini}, {{1, 1000}, {3, 500}}},
    {"seulementDesNaN", {kNaN, kNaN}, {}},
    {"tresPetitesPertinences", {1e-300, 4e-300}, {{1, 1000}, {0, 250}}},
};

// No document or controller is opened: the ranking is a static function of the relevances.
class ClassementChampLexical : public ::testing::TestWithParam<CasClassement> {};

// The equality covers order as well as scores. The range check that follows holds for whatever the
// function returned, so a wrong ranking also shows whether it left the 0 to 1000 scale.
TEST_P(ClassementChampLexical, ScoresDe0A1000ParPertinence)
{
    auto const &cas = GetParam();
    auto const classement = CtrlCorrecteur::ClasseCandidatsChampLexical(cas.pertinences);
    EXPECT_EQ(classement, cas.attendu);
    for (auto const &[index, score] : classement) {
        EXPECT_GE(score, 0);
        EXPECT_LE(score, 1000);
    }
}

// The suite takes its names from the `nom` field, so a failure is reported under the case's own
// name instead of an index.
INSTANTIATE_TEST_SUITE_P(Cas, ClassementChampLexical, ::testing::ValuesIn(kClassements),
                         [](auto const &i) { return std::string(i.param.nom); });

// ---- Candidates and the lexical field on real text ----

TEST_F(VuesPrismes, LesCandidatsDuChampLexicalSurUnVraiTexte)
{
    Ouvre({kTexteChamp});
    // The candidates read the word counts in `statsTotales`, so the prism is made current, and the
    // counts retaken, before they are asked for.
    RendsCourant(Prisme::FiltreChampsLexicaux());
    auto const candidats = ctrl->DonneMotsPourChampLexical();
    // Fatal on failure, because `front()` on an empty vector just below would be undefined.
    ASSERT_FALSE(candidats.empty()) << "the nouns seen several times are offered";
    // Scores are scaled to the best relevance, so the first candidate gets exactly 1000 whatever
    // its raw value.
    EXPECT_EQ(candidats.front().score, 1000);
    std::vector<std::u16string> formes;
    for (std::size_t i = 0; i < candidats.size(); ++i) {
        auto const &c = candidats[i];
        EXPECT_GE(c.score, 0);
        EXPECT_LE(c.score, 1000);
        if (i > 0) {
            EXPECT_LE(c.score, candidats[i - 1].score) << "most relevant first";
        }
        EXPECT_GE(ctrl->statsTotales.motsPrismeMots.ValeurPour(c.mot), 2) << "a word seen once is no candidate";
        auto const categorie = c.mot.CategGrossiere();
        EXPECT_TRUE(categorie == kCategGrossiereNomPropre || categorie == kCategGrossiereNomCommun);
        // The candidate carries a word key rather than its text; the canonical form comes from the
        // word result. This is why "enfants" and "enfant" in the text are looked for as "enfant".
        InterfaceRovavo_MotResultat *r = ctrl->DonneMotResultat(c.mot);
        ASSERT_NE(r, nullptr);
        formes.push_back(r->FormeCanonique().Texte());
    }
    // "enfant" (twice) is a keyword of the text; "jardin" and "maison", four
    // times each, are too common in the corpora to be (relevance 0).
    EXPECT_NE(std::find(formes.begin(), formes.end(), u"enfant"), formes.end());
    EXPECT_EQ(std::find(formes.begin(), formes.end(), u"jardin"), formes.end());
    // "chat" is a noun but occurs once, so it fails the minimum of two occurrences rather than the
    // category test.
    EXPECT_EQ(std::find(formes.begin(), formes.end(), u"chat"), formes.end());
    // A verb seen once, and the words seen twice that are no nouns ("de").
    EXPECT_EQ(std::find(formes.begin(), formes.end(), u"dormir"), formes.end());
    EXPECT_EQ(std::find(formes.begin(), formes.end(), u"de"), formes.end());
}

TEST_F(VuesPrismes, UnDocumentSansMotNeDonneNiNaNNiCandidat)
{
    // Three ways to have no word to count: no character, blanks and a line break, then digits with
    // punctuation. In each, a relevance divided by a total of zero words would be 0/0.
    for (std::u16string const &texte : {std::u16string(), std::u16string(u" \n "), std::u16string(u"123 456.")}) {
        SCOPED_TRACE(QString::fromStdU16String(texte).toStdString());
        Ouvre({texte}, false);
        RendsCourant(Prisme::FiltreChampsLexicaux());
        EXPECT_TRUE(ctrl->DonneMotsPourChampLexical().empty());
        // An empty choice on a document without words must leave the scores empty too, not filled
        // with values that are not numbers.
        ctrl->MetsMotsChampLexical({});
        EXPECT_TRUE(ctrl->scoresChampLexical.empty());
        // The loop opens a new document on the next turn, so the controller of this one is
        // destroyed first.
        soutien_quorvel::DetruisCorrecteur(ctrl);
    }
}

TEST_F(VuesPrismes, UnMotChoisiDomineSonChampLexical)
{
    Ouvre({kTexteChamp});
    RendsCourant(Prisme::FiltreChampsLexicaux());
    sMotPourPrismeMots const jardin = Mot(u"jardin");
    // The word has to be known before it is chosen: null words are ignored by the choice, and the
    // checks below would then fail far from the cause.
    ASSERT_FALSE(jardin.EstNul());
    InterfaceRovavo_MotResultat *resultat = ctrl->DonneMotResultat(jardin);
    ASSERT_NE(resultat, nullptr);
    // The same result comes from the cache.
    EXPECT_EQ(ctrl->DonneMotResultat(jardin), resultat);

    // Three entries give one chosen word: the second "jardin" is a duplicate and the
    // default-constructed word is null.
    ctrl->MetsMotsChampLexical({jardin, jardin, sMotPourPrismeMots()});
    EXPECT_EQ(ctrl->motsChampLexicalChoisis.size(), 1u);
    auto const &scores = ctrl->scoresChampLexical;
    ASSERT_FALSE(scores.empty());
    // The scores are kept in increasing order of word id, an order that lookups by id can rely on
    // and that an insertion must preserve.
    EXPECT_TRUE(std::is_sorted(scores.begin(), scores.end(),
                               [](auto const &a, auto const &b) { return a.first < b.first; }));
    // The field is keyed by the representative id of the word, not by the word key that was
    // chosen, so the search below goes through the result.
    IdMot const representant = resultat->DonneIdMotRepresentant();
    auto const trouve = std::find_if(scores.begin(), scores.end(), [&](auto const &s) { return s.first == representant; });
    ASSERT_NE(trouve, scores.end());
    // The chosen word's score sits above 1, the value the other words stay under. The comparison
    // allows for rounding because 1.1 has no exact binary form.
    EXPECT_FLOAT_EQ(trouve->second, 1.1f);
    for (auto const &[id, score] : scores) {
        EXPECT_TRUE(std::isfinite(score));
        if (!(id == representant)) {
            EXPECT_LT(score, 1.1f) << "the dictionaries' scores stay below the chosen word's";
        }
        EXPECT_EQ(ctrl->idMotsChampsLexicaux.count(id), 1u);
    }
    // Each scored id was found in the set; with distinct ids, equal sizes then leave no id in the
    // set without a score. The two containers have to be updated together.
    EXPECT_EQ(ctrl->idMotsChampsLexicaux.size(), scores.size());

    // Every occurrence of the chosen word is marked, and its rows carry its score.
    int marques = 0;
    // Starts at 0, so the final 1.1 can only come from a detection's own score.
    float meilleur = 0;
    for (Affichage *a : ctrl->affichagesAffiches)
        for (Detection *d : a->DonneDetectionsPrisme()) {
            ++marques;
            meilleur = std::max(meilleur, ctrl->DonneScoreChampLexical(*d));
        }
    // A lower bound, since other words of the field may be marked as well as "jardin".
    EXPECT_GE(marques, 4) << "the four occurrences of jardin";
    EXPECT_FLOAT_EQ(meilleur, 1.1f);

    // No chosen word: no field, no marks.
    ctrl->MetsMotsChampLexical({});
    EXPECT_TRUE(ctrl->scoresChampLexical.empty());
    EXPECT_TRUE(ctrl->idMotsChampsLexicaux.empty());
    for (Affichage *a : ctrl->affichagesAffiches)
        EXPECT_TRUE(a->DonneDetectionsPrisme().empty());
}

// ---- The categories panel ----

TEST_F(VuesPrismes, LesLignesDuPanneauDesCategories)
{
    Ouvre({kTexteChamp});
    RendsCourant(Prisme::FiltreCategories());
    Filtre const *categories = Prisme::FiltreCategories();
    ASSERT_NE(categories, nullptr);

    // The panel's language picks the categories; without one, the text's.
    for (eLangue langue : {eLangue::Francais, eLangue::Anglais, eLangue::Invalide, eLangue::Autre}) {
        // For English the text is set to French, so the panel's language and the text's differ and
        // the expected count follows the panel's. In the other turns the two are equal.
        ctrl->langue = langue == eLangue::Anglais ? eLangue::Francais : langue;
        ctrl->languePanneau = langue == eLangue::Invalide ? eLangue::Invalide : langue;
        for (bool toutes : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(langue)) + (toutes ? " toutes" : " principales"));
            CtrlCorrecteur::TableCategories table;
            ctrl->RemplisCategories(toutes, table);
            // One row per category the modules give the language (the staged
            // modules register none yet).
            unsigned int actives = 0;
            for (unsigned int i = 0; i < categories->NbEnfants(); ++i)
                if (categories->EnfantALIndex(i)->ActifPourLangue(langue))
                    ++actives;
            // The row count is the same for both values of `toutes`: secondary categories stay in
            // the table and are only marked not visible.
            ASSERT_EQ(table.lignes.size(), actives);
            int64_t somme = 0;
            for (auto const &ligne : table.lignes) {
                EXPECT_EQ(ligne.visible, toutes || ligne.prisme->EstCategPrincipale());
                // Lowercasing a label a second time must change nothing, which shows that the
                // table already stores it in lower case.
                EXPECT_EQ(ligne.libelle, UniChaine(ligne.libelle).Minusculise());
                EXPECT_GE(ligne.nombre, 0);
                EXPECT_FALSE(ligne.textePourcentage.EstVide());
                somme += ligne.nombre;
            }
            // The total includes the hidden rows, so switching between main and all categories
            // leaves it unchanged.
            EXPECT_EQ(table.total, somme);
            EXPECT_EQ(table.nbLignesComptees, static_cast<int>(actives));

            // Rows outside the table.
            for (int64_t index : {int64_t(-1), static_cast<int64_t>(table.lignes.size()), int64_t(1) << 40})
                EXPECT_EQ(table.Ligne(index), nullptr) << index;
            if (!table.lignes.empty()) {
                // Compares addresses: the call returns the table's own row, not a copy, so the
                // pointer is good only while `lignes` is not resized. Row 0 is also what the index
                // 1 << 40 tried above would reach if cut to 32 bits.
                EXPECT_EQ(table.Ligne(0), &table.lignes[0]);
            }
        }
    }

    auto const [plus, moins] = ctrl->DonneLibellesCategories();
    EXPECT_FALSE(plus.EstVide());
    EXPECT_FALSE(moins.EstVide());
    EXPECT_NE(plus, moins);
}

// ---- Chosen words and origins ----

TEST_F(VuesPrismes, LesMotsChoisisEtLesLanguesChoisies)
{
    Ouvre({kTexteChamp});
    RendsCourant(Prisme::FiltreMots());
    sMotPourPrismeMots const jardin = Mot(u"jardin");
    sMotPourPrismeMots const maison = Mot(u"maison");
    ASSERT_FALSE(jardin.EstNul());
    ASSERT_FALSE(maison.EstNul());

    // A repeated word counts once: three entries, two chosen words.
    ctrl->PrendsMotsChoisis({jardin, maison, jardin});
    EXPECT_EQ(ctrl->motsChoisis.size(), 2u);
    EXPECT_TRUE(ctrl->ContientMot(jardin));

    // The word detections under a selected row are chosen; a word row is too.
    std::vector<ElementLDD *> selection;
    for (Affichage *a : ctrl->affichagesAffiches)
        for (Detection *d : a->DonneDetectionsPrisme())
            if (auto *mot = dynamic_cast<DetectionPrismeMots *>(d))
                if (*mot->DonneMotPrismeMots() == maison)
                    selection.push_back(d);
    // Without a detection of "maison" the call below would be the empty selection, which clears
    // the choice and tests something else.
    ASSERT_FALSE(selection.empty());
    // The selection replaces the earlier choice instead of adding to it: the four detections of
    // "maison" reduce to one word, and "jardin" is gone.
    ctrl->MotsChoisisDansListe(selection);
    EXPECT_EQ(ctrl->motsChoisis.size(), 1u);
    EXPECT_TRUE(ctrl->ContientMot(maison));
    EXPECT_FALSE(ctrl->ContientMot(jardin));
    NoeudPrismeMots noeud(ctrl.get(), Prisme::FiltreMots(), 0, jardin);
    ctrl->MotsChoisisDansListe({&noeud});
    EXPECT_TRUE(ctrl->ContientMot(jardin));
    EXPECT_FALSE(ctrl->ContientMot(maison));
    ctrl->MotsChoisisDansListe({});
    EXPECT_TRUE(ctrl->motsChoisis.empty());

    // The origins: the selected origin rows, other rows left out.
    NoeudLangueEtymo latin(ctrl.get(), Prisme::FiltreEtymologie(), 0, 3);
    NoeudLangueEtymo grec(ctrl.get(), Prisme::FiltreEtymologie(), 0, 7);
    // Out of order, with a duplicate and a word row in the middle: the word row is ignored and the
    // set keeps 3 and 7 once each.
    ctrl->LanguesChoisiesDansListe({&grec, &noeud, &latin, &grec});
    EXPECT_EQ(ctrl->originesChoisies, (std::set<uint16_t>{3, 7}));
    // The journal is emptied here so that whatever it holds afterwards comes from the next call.
    // That call gives the same origins in another order, which must count as no change.
    fenetre.ViderJournal();
    ctrl->LanguesChoisiesDansListe({&latin, &grec});
    EXPECT_TRUE(fenetre.Journal().isEmpty()) << "an unchanged choice redraws nothing";
    ctrl->LanguesChoisiesDansListe({});
    EXPECT_TRUE(ctrl->originesChoisies.empty());
}

// ---- Passages over several sentences ----

TEST_F(VuesPrismes, LesPassagesDeLangueCouvrentPlusieursPhrases)
{
    Ouvre({kTexteBilingue});
    // One display per sentence: 0 and 3 are French, 1 and 2 English. The indices used below depend
    // on this split.
    ASSERT_EQ(ctrl->affichagesAffiches.Taille(), 4u);
    // `languesAffichees` is a bit mask in which 4 stands for English and 2 for French; 0 shows no
    // language.
    ctrl->languesAffichees = 4;
    ctrl->AjoutePassagesLangue();
    ASSERT_EQ(ctrl->detectionsMultiphrases.size(), 1u) << "the two English sentences make one passage";
    DetectionIntervalleMultiphrase *passage = ctrl->detectionsMultiphrases.begin()->get();
    EXPECT_EQ(passage->DonneAffichage(), ctrl->DonneAffichageDocument(1));
    EXPECT_EQ(passage->DonneAffichageFin(), ctrl->DonneAffichageDocument(2));
    int debut = 0, fin = 0;
    passage->DonneBornesDansPhraseDetection(debut, fin);
    EXPECT_EQ(debut, Position(u"The cat"));
    // The 7 is the length of "garden.", so the end bound is exclusive, one past the full stop.
    // Both bounds are positions in the whole text, not in their sentence.
    EXPECT_EQ(fin, Position(u"garden.") + 7);
    EXPECT_NE(passage->DonneParent(), nullptr) << "the passage is filed under its prism";

    // The same passages again: the rows already there stay.
    ctrl->AjoutePassagesLangue();
    EXPECT_EQ(ctrl->detectionsMultiphrases.size(), 1u);
    EXPECT_EQ(ctrl->detectionsMultiphrases.begin()->get(), passage);

    // A display that goes takes the passages that lean on it.
    ctrl->OubliePassagesDe(ctrl->DonneAffichageDocument(0));
    // The passage runs from display 1 to display 2, so forgetting display 0 leaves it alone, while
    // forgetting display 2, its end, removes it. From then on the raw pointer `passage` must not
    // be read.
    EXPECT_EQ(ctrl->detectionsMultiphrases.size(), 1u);
    ctrl->OubliePassagesDe(ctrl->DonneAffichageDocument(2));
    EXPECT_TRUE(ctrl->detectionsMultiphrases.empty());
    ctrl->AjoutePassagesLangue();
    ASSERT_EQ(ctrl->detectionsMultiphrases.size(), 1u);

    // French shown: the text's main language gives no passage.
    ctrl->VideDetectionsMultiphrases();
    // The list was emptied first, so a passage found here could only come from the call made under
    // this mask.
    ctrl->languesAffichees = 2;
    ctrl->AjoutePassagesLangue();
    EXPECT_TRUE(ctrl->detectionsMultiphrases.empty());
    ctrl->languesAffichees = 0;
    ctrl->AjoutePassagesLangue();
    EXPECT_TRUE(ctrl->detectionsMultiphrases.empty());
}

// `premier` and `dernier` are display indices, with -1 in `dernier` for a null end display. The
// two `jeton` fields are token positions for the start and the end, and `garde` tells whether a
// passage is created.
struct CasPassage {
    char const *nom;
    int premier;
    int dernier;
    int jetonDebut;
    int jetonFin;
    bool garde;
};

TEST_F(VuesPrismes, LesPassagesRefusesEtLesDoublons)
{
    Ouvre({kTexteBilingue});
    // Tokens 3 to 1 in sentence 0 run backwards and are refused, as are a negative token and a
    // missing end display. The refusals return null and add nothing.
    CasPassage const cas[] = {
        {"uneSeulePhrase", 0, 0, 0, 2, true},
        {"deuxPhrases", 0, 1, 1, 3, true},
        {"finAvantDebutDansUnePhrase", 0, 0, 3, 1, false},
        {"jetonNegatif", 0, 1, -1, 2, false},
        {"sansAffichageDeFin", 0, -1, 0, 2, false},
    };
    for (CasPassage const &c : cas) {
        SCOPED_TRACE(c.nom);
        Affichage *premier = ctrl->DonneAffichageDocument(c.premier);
        Affichage *dernier = c.dernier >= 0 ? ctrl->DonneAffichageDocument(c.dernier) : nullptr;
        // Taken again for each case because kept passages stay: the two accepted cases add one
        // each, and the three refused ones leave the count where it was.
        std::size_t const avant = ctrl->detectionsMultiphrases.size();
        auto *d = ctrl->AjouteDetectionIntervalle(premier, dernier, c.jetonDebut, c.jetonFin,
                                                  Prisme::FiltreEntreGuillemets());
        EXPECT_EQ(d != nullptr, c.garde);
        EXPECT_EQ(ctrl->detectionsMultiphrases.size(), avant + (c.garde ? 1 : 0));
        if (d != nullptr) {
            // Asking again returns the very same object, so callers may repeat a request without
            // making a second row.
            EXPECT_EQ(ctrl->AjouteDetectionIntervalle(premier, dernier, c.jetonDebut, c.jetonFin,
                                                      Prisme::FiltreEntreGuillemets()),
                      d)
                << "an equal passage keeps the first row";
        }
    }
    // The bounds are those of the first accepted case, so the null prism alone explains the
    // refusal.
    EXPECT_EQ(ctrl->AjouteDetectionIntervalle(ctrl->DonneAffichageDocument(0), ctrl->DonneAffichageDocument(0), 0,
                                              2, nullptr),
              nullptr);
}

TEST_F(VuesPrismes, LesPassagesSurlignesCommeLaFenetreLesVoit)
{
    Ouvre({kTexteBilingue});
    ctrl->languesAffichees = 4;
    ctrl->AjoutePassagesLangue();
    ASSERT_EQ(ctrl->detectionsMultiphrases.size(), 1u);
    DetectionIntervalleMultiphrase *passage = ctrl->detectionsMultiphrases.begin()->get();
    int debut = 0, fin = 0;
    passage->DonneBornesDansPhraseDetection(debut, fin);

    // Counts the window's recorded highlights of this passage by address. The record accumulates
    // over calls, so later checks compare a count before and after.
    auto const surlignes = [this, passage] {
        int n = 0;
        for (auto const &s : fenetre.Surlignements())
            if (s.element == passage)
                ++n;
        return n;
    };

    // Not in the languages prism: nothing.
    RendsCourant(CtrlCorrecteur::PrismeInitial());
    ctrl->SurligneIntervallesPrisme();
    EXPECT_EQ(surlignes(), 0);

    RendsCourant(Prisme::FiltreLangues());
    // Emptied so that the interval looked for below was put there by the next call.
    ctrl->intervallesSurlignes.clear();
    ctrl->SurligneIntervallesPrisme();
    ASSERT_EQ(surlignes(), 1);
    auto const &s = fenetre.Surlignements().back();
    EXPECT_EQ(s.debut, debut);
    EXPECT_EQ(s.fin, fin);
    EXPECT_NE(std::find(ctrl->intervallesSurlignes.begin(), ctrl->intervallesSurlignes.end(),
                        std::make_pair(debut, fin)),
              ctrl->intervallesSurlignes.end());

    // An inclusive range of displays and the number of highlights of the passage that the call
    // should add.
    struct CasPlage {
        char const *nom;
        int premier;
        int dernier;
        int attendus;
    };
    // The passage covers displays 1 to 2 and is drawn when the range touches either. From 0 to 0
    // the range ends before it and from 3 to 3 it starts after it, so nothing is added; 2 to 2
    // meets its end and 0 to 1 its start, so each adds one.
    CasPlage const plages[] = {
        {"premierePhraseFrancaiseSeule", 0, 0, 0},
        {"derniereAnglaise", 2, 2, 1},
        {"deLaPremiereALaDeuxieme", 0, 1, 1},
        {"derniereFrancaiseSeule", 3, 3, 0},
    };
    for (CasPlage const &c : plages) {
        SCOPED_TRACE(c.nom);
        // The passage was already highlighted by the earlier call, yet a ranged call records it
        // again; hence the difference rather than the total.
        int const avant = surlignes();
        ctrl->SurligneIntervallesPrisme(ctrl->DonneAffichageDocument(c.premier),
                                        ctrl->DonneAffichageDocument(c.dernier));
        EXPECT_EQ(surlignes() - avant, c.attendus);
    }

    // No language shown: nothing more.
    int const avant = surlignes();
    ctrl->languesAffichees = 0;
    ctrl->SurligneIntervallesPrisme();
    EXPECT_EQ(surlignes(), avant);

    // The quotations prism with its pane cleared highlights nothing either.
    auto *guillemets = ctrl->AjouteDetectionIntervalle(ctrl->DonneAffichageDocument(0), ctrl->DonneAffichageDocument(1),
                                                       0, 2, Prisme::FiltreEntreGuillemets());
    ASSERT_NE(guillemets, nullptr);
    RendsCourant(Prisme::FiltreEntreGuillemets());
    ctrl->MetsEtatCochePrisme(Prisme::FiltreEntreGuillemets()->DonneId(), false);
    // Counts all highlights, not just those of one passage, so a highlight of any other element
    // would also show.
    std::size_t const total = fenetre.Surlignements().size();
    ctrl->SurligneIntervallesPrisme();
    EXPECT_EQ(fenetre.Surlignements().size(), total);
    ctrl->MetsEtatCochePrisme(Prisme::FiltreEntreGuillemets()->DonneId(), true);
    ctrl->SurligneIntervallesPrisme();
    // Exactly one more: the English passage is still in the list but is not drawn under the
    // quotations prism.
    ASSERT_EQ(fenetre.Surlignements().size(), total + 1);
    EXPECT_EQ(fenetre.Surlignements().back().element, guillemets);
}

TEST_F(VuesPrismes, UnePhraseRetireeEmporteSesPassages)
{
    Ouvre({kTexteBilingue});
    ctrl->languesAffichees = 4;
    ctrl->AjoutePassagesLangue();
    ASSERT_EQ(ctrl->detectionsMultiphrases.size(), 1u);
    // The second English sentence goes behind the corrector: its display is
    // destroyed when the document is read again.
    std::u16string modifie = kTexteBilingue;
    // The trailing space goes with the sentence, which leaves a single space between its
    // neighbours. If the sentence were not found, `erase` would throw instead of leaving the text
    // unchanged.
    std::u16string const chien = u"The dog is barking in the garden. ";
    modifie.erase(modifie.find(chien), chien.size());
    agent->ModifieZone(0, modifie);
    ctrl->RelisDocumentModifie();
    // The displays are settled by the analysis and the display work, so they are compared only
    // once that has finished.
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    for (auto const &passage : ctrl->detectionsMultiphrases) {
        // The check compares addresses with the live displays and does not dereference the
        // passage's two ends, so a leftover pointer gives a failed expectation rather than a read
        // of destroyed memory. An empty list of passages also satisfies it.
        bool trouveDebut = false, trouveFin = false;
        for (Affichage *a : ctrl->affichages) {
            trouveDebut = trouveDebut || a == passage->DonneAffichage();
            trouveFin = trouveFin || a == passage->DonneAffichageFin();
        }
        EXPECT_TRUE(trouveDebut && trouveFin) << "no passage leans on a destroyed display";
    }
    RendsCourant(Prisme::FiltreLangues());
    // Draws whatever passages survived the reread before they are emptied and computed anew, so
    // both the remaining list and the rebuilt one are exercised.
    ctrl->SurligneIntervallesPrisme();
    ctrl->VideDetectionsMultiphrases();
    ctrl->AjoutePassagesLangue();
    ASSERT_EQ(ctrl->detectionsMultiphrases.size(), 1u);
    auto const &passage = *ctrl->detectionsMultiphrases.begin();
    // With the second English sentence gone, the passage starts and ends in the same display,
    // where before it went from 1 to 2.
    EXPECT_EQ(passage->DonneAffichage(), passage->DonneAffichageFin()) << "one English sentence is left";
}

// ---- The free search's text ----

TEST_F(VuesPrismes, LeTexteDeLaRechercheLibre)
{
    Ouvre({kTexteChamp});
    ctrl->MetsTexteRechercheLibre(UniChaine(u"jardin"));
    EXPECT_TRUE(ctrl->EstRechercheLibre());
    EXPECT_EQ(ctrl->texteRecherche, UniChaine(u"jardin"));
    // An empty text is what ends the free search; no separate call is made for it.
    ctrl->MetsTexteRechercheLibre(UniChaine());
    EXPECT_FALSE(ctrl->EstRechercheLibre());
}

} // namespace
