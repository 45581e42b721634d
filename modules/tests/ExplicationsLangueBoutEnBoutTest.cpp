// The bubble's texts follow the user's interface, not the text: a letter in
// one language corrected under an interface in the other goes through the
// staged modules and their catalogues, and each detection's title and
// explanation are read as the bubble shows them. The interface's own
// language gives the module's texts unchanged.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using boutenbout::BoutEnBout;
using boutenbout::Moteur;
using evaluation::DetectionRegle;
using evaluation::PhraseAnalysee;

// What the bubble of one detection shows.
struct Bulle {
    // The flagged words as they stand in the letter. In an expected bubble this is only a fragment
    // that the detection's text must contain.
    std::string texte;
    std::string titre;
    std::string explication;
};

// Runs each test with a locale and a localisation context of its own, then puts back the ones the
// engine's shared context held. Both are replaced inside `Moteur::contexte`, which the other tests
// of this engine read too, so a change made here must be undone in `TearDown`.
class ExplicationsLangue : public BoutEnBout {
protected:
    void SetUp() override
    {
        BoutEnBout::SetUp();
        // Taken after the base `SetUp` and before `Bulles` overwrites the locale, so it is the
        // value the other tests expect.
        sauve = Moteur::contexte->DonneLocale();
        // The program registers the modules' catalogues once they are
        // loaded; the other tests of this engine read the texts untranslated.
        std::shared_ptr<ContexteLocalisation> &localisation = Moteur::contexte->DonneContexteLocalisation();
        // Holding this pointer keeps the original context alive while the engine points to the
        // copy.
        sauveLocalisation = localisation;
        // The catalogues go into a copy: registering them in the original object would change it
        // for the other tests, and restoring the pointer would not undo that.
        auto avecModules = std::make_shared<ContexteLocalisation>(*localisation);
        InitLocaleLingML(*avecModules);
        // `localisation` is a reference to the engine's own pointer, so this assignment is what
        // makes the engine use the copy.
        localisation = std::move(avecModules);
    }
    void TearDown() override
    {
        // Both values go back before the base class tears down, the reverse of the order in
        // `SetUp`.
        Moteur::contexte->DonneContexteLocalisation() = sauveLocalisation;
        Moteur::contexte->DonneLocale() = sauve;
        BoutEnBout::TearDown();
    }
    // Every bubble of the letter, unknown words first, corrected under that
    // interface.
    std::vector<Bulle> Bulles(DLocale::eLocalesDisponibles interface, std::string const &lettre)
    {
        // The interface is set before the analysis, because the detections it returns already
        // carry their title and explanation. It stays in place until the next call or `TearDown`.
        Moteur::contexte->DonneLocale() = DLocale(interface);
        std::vector<Bulle> bulles;
        for (PhraseAnalysee const &p : Analyse({lettre})) {
            // The order holds sentence by sentence: the unknown words of the first sentence, its
            // rule detections, then those of the second sentence.
            for (evaluation::Detection const &d : p.detections)
                bulles.push_back({d.mot, d.titre, d.explication});
            for (DetectionRegle const &d : p.regles)
                bulles.push_back({d.texte, d.titre, d.explication});
        }
        // The bubbles own copies of their strings, so the result does not depend on the corrector
        // after this call.
        correcteur.Libere();
        return bulles;
    }

    DLocale sauve;
    std::shared_ptr<ContexteLocalisation> sauveLocalisation;
};

// Each case lists the bubbles that must appear; further detections in the same letter do not fail
// the test.
TEST_F(ExplicationsLangue, TheBubbleSpeaksTheInterfacesLanguage)
{
    struct Cas {
        char const *nom;
        DLocale::eLocalesDisponibles interface;
        std::string lettre;
        std::vector<Bulle> attendues;
    } const kCas[] = {
        {"French text, English interface",
         DLocale::kAnglaisEtatsUnis,
         "Elles on fini leurs devoirs avant le dîner. Le concert commence à vingt heures; venez tôt. "
         "Il a vu un glorbinak.",
         {{"on", "Homophone", "After “ils” or “elles”, the verb “avoir”: “ont”."},
          {";", "Spacing", "A narrow no-break space is needed before the semicolon."},
          {"glorbinak", "Unknown word", "This word is not in the dictionary."}}},
        {"French text, Canadian English interface",
         DLocale::kAnglaisCanada,
         "Les enfant jouent dans la cour.",
         {{"enfant", "Agreement in number", "After a plural determiner, the noun takes the plural."}}},
        {"French text, French interface",
         DLocale::kFrancaisCanada,
         "Elles on fini leurs devoirs avant le dîner.",
         {{"on", "Homophone", "Après « ils » ou « elles », le verbe « avoir » : « ont »."}}},
        {"English text, French interface",
         DLocale::kFrancaisCanada,
         "He could of taken the early train. She lives in a old house. We met the the neighbours.",
         {{"of", "Forme du verbe",
           "Après « could », « should », « must » et les autres verbes modaux, le parfait se forme avec "
           "« have » : « could have gone » (prononcé « could’ve »), non « could of »."},
          {"a", "A ou an", "Devant un son de voyelle, l’article est « an » : « an hour », « an apple »."},
          {"the", "Répétition", "Mot répété."}}},
        // The explanations that quote the text's words keep them in the
        // translated sentence.
        {"English text quoted, French interface",
         DLocale::kFrancaisCanada,
         "She walk to the office every morning. Did she knows the answer?",
         {{"walk", "Accord du verbe", "Le verbe s’accorde avec son sujet, « She »."},
          {"knows", "Forme du verbe", "Après « Did she », le verbe se met à sa forme de base."}}},
        {"French text quoted, English interface",
         DLocale::kAnglaisEtatsUnis,
         "Ces photos, je les ai pris hier.",
         {{"pris", "Participle agreement",
           "After “avoir”, the past participle agrees with the direct object placed before it, here “les”, in the "
           "plural, here feminine."}}},
        {"English text, English interface",
         DLocale::kAnglaisEtatsUnis,
         "She lives in a old house.",
         {{"a", "A or an", "Before a vowel sound, the article is “an”: “an hour”, “an apple”."}}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        std::vector<Bulle> const bulles = Bulles(c.interface, c.lettre);
        for (Bulle const &attendue : c.attendues) {
            SCOPED_TRACE(attendue.texte);
            // The explanation is the key and must match exactly, quotes and special spaces
            // included. If several bubbles share it, the first one is checked.
            auto const trouvee = std::find_if(bulles.begin(), bulles.end(),
                                              [&](Bulle const &b) { return b.explication == attendue.explication; });
            // The list of bubbles seen is built only on failure. The assertion then leaves the
            // test, so the end iterator is never dereferenced below and the remaining cases do not
            // run.
            ASSERT_NE(trouvee, bulles.end()) << [&] {
                std::string vues;
                for (Bulle const &b : bulles)
                    vues += "\n  " + b.texte + " | " + b.titre + " | " + b.explication;
                return vues;
            }();
            EXPECT_EQ(trouvee->titre, attendue.titre);
            // A detection may span more than the expected word: “could of” would satisfy “of”,
            // found at index 6.
            EXPECT_NE(trouvee->texte.find(attendue.texte), std::string::npos) << trouvee->texte;
        }
    }
}

} // namespace
