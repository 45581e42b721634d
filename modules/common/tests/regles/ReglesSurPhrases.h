#pragma once

// The rules beyond spelling run by the modules' analyser over the staged
// French and English lexicons, on sentences cut and tokenised by the engine:
// what each sentence reports, read from the finalised results as the engine
// reads them, with the text that applying the proposed correction gives.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoLexique.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/RechercheDicoFixture.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "modules/common/analyse/AnalyseurLexique.h"
#include "modules/common/lexique/SequencesCategories.h"
#include "modules/common/analyse/MotsSegment.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/regles/ErrRegle.h"
#include "modules/common/tests/regles/LexiquesReels.h"

namespace essais_regles {

inline std::string Utf8(std::u16string const &t)
{
    return to_string(nbk::ChaineN(std::u16string_view(t)));
}

// One error of a rule: its code, the text of its tokens, the sentence once its
// correction is applied (the sentence unchanged when it has none) and its
// explanation.
struct Trouvee {
    uint16_t code = 0;
    std::u16string mots;
    std::u16string corrigee;
    std::u16string explication;
    regles::eGenreRegle genre = regles::eGenreRegle::Espacement;
};

inline std::string Decris(std::vector<Trouvee> const &trouvees)
{
    std::string r;
    for (Trouvee const &t : trouvees)
        r += "[" + std::to_string(t.code) + " " + Utf8(t.mots) + " -> " + Utf8(t.corrigee) + "]";
    return r;
}

class ReglesSurPhrases : public ::testing::Test {
protected:
    // The lexicons are large: they are opened once for the program.
    static void SetUpTestSuite()
    {
        contexte = new ::testing::NiceMock<fixture::ContextePersoLexique>();
        reglages = new fixture::ReglagesLingTest();
        ON_CALL(::testing::Const(*contexte), DonneReglagesLing()).WillByDefault(::testing::ReturnRef(*reglages));
        francais = new std::shared_ptr<fixture::RechercheDicoFixture>();
        anglais = new std::shared_ptr<fixture::RechercheDicoFixture>();
        AjouteLexiquesReels(*contexte, *francais, *anglais);
        // French reads its words between their neighbours through the
        // category-sequence counts staged beside its lexicon, as the module
        // does.
        if (char const *stage = std::getenv("QUORVEL_STAGE_DIR")) {
            try {
                sequencesFr = new lexique::SequencesCategories(
                    UniChemin(QString::fromStdString(std::string(stage) + "/LingFR/sequences.fr.qsc")));
            } catch (...) {
                sequencesFr = nullptr;
            }
        }
    }
    static void TearDownTestSuite()
    {
        delete contexte;
        contexte = nullptr;
        delete reglages;
        reglages = nullptr;
        delete francais;
        francais = nullptr;
        delete anglais;
        anglais = nullptr;
        delete sequencesFr;
        sequencesFr = nullptr;
    }

    static lexique::Lexique const &LexiqueDe(eLangue langue)
    {
        return (langue == eLangue::Francais ? *francais : *anglais)->Lexique();
    }

    // A sentence cut into tokens and segments by the engine, after the one
    // given (null: the first of its text), followed by nbRC line breaks.
    static std::unique_ptr<PhraseImpl> Phrase(fixture::ControleurPhraseFactice &ctrl, std::u16string const &texte,
                                              PhraseImpl *precedente = nullptr, int32_t nbRC = 0)
    {
        return PhraseDecoupee(ctrl, texte, precedente, nbRC);
    }

    // What the rules of the given codes report on the sentence, in the order
    // of the text.
    static std::vector<Trouvee> Trouve(eLangue langue, PhraseImpl &phrase, std::set<uint16_t> const &codes)
    {
        analyseur::AnalyseurLexique analyseur(langue, *contexte, &LexiqueDe(langue));
        if (langue == eLangue::Francais)
            analyseur.MetsSequences(sequencesFr);
        // English reads the sounds of its words where a test program opened
        // the phonetic index and the guesser.
        if (langue == eLangue::Anglais && (prononciationsEn != nullptr || generateurEn != nullptr))
            analyseur.MetsPhonetique(prononciationsEn, generateurEn != nullptr ? *generateurEn : nullptr);
        // The client shows every kind of space.
        fixture::FauxCtrlCorr ctrl(*contexte);
        std::u16string const texte(phrase.DonneTexteAffiche().Chaine().Prete());
        std::vector<Trouvee> trouvees;
        for (Segment *segment : phrase.DonneSegments()) {
            std::unique_ptr<analyseur::ResAnalyseLexique> res(analyseur.Analyse(*segment, &ctrl));
            res->Finalise(true);
            analyseur.Raz();
            if (res->DonneNbAnalyses() == 0)
                continue;
            Affiche const *precedente = nullptr;
            for (int j = res->DonneJetonDebut(); j < res->DonneJetonFin(); ++j) {
                Affiche const *unite = res->DonneAffiche(j, 0);
                if (unite == precedente || unite == nullptr || unite->Erreurs() == nullptr)
                    continue;
                precedente = unite;
                int fin = j;
                while (fin + 1 < res->DonneJetonFin() && res->DonneAffiche(fin + 1, 0) == unite)
                    ++fin;
                IterListe it(unite->Erreurs());
                void *item = nullptr;
                while (it.Suivant(&item)) {
                    auto *erreur = dynamic_cast<regles::ErrRegle *>(static_cast<ErrInfoImpl *>(item));
                    if (erreur == nullptr || codes.count(erreur->DonneCode()) == 0)
                        continue;
                    Trouvee t;
                    t.code = erreur->DonneCode();
                    t.genre = erreur->Genre();
                    t.mots = std::u16string(phrase.DonneGraphieOrigDeA(j, fin, false, false).Prete());
                    t.explication = std::u16string(erreur->Explication().Prete());
                    t.corrigee = texte;
                    std::vector<ErrInfo *> const erreurs{erreur};
                    if (std::optional<ModifCorr> const m = res->DonnePropositionRemplacement(j, erreurs, nullptr);
                        m && m->valide && m->debutAffiche >= 0 && m->finAffiche >= m->debutAffiche &&
                        static_cast<std::size_t>(m->finAffiche) <= texte.size())
                        t.corrigee.replace(static_cast<std::size_t>(m->debutAffiche),
                                           static_cast<std::size_t>(m->finAffiche - m->debutAffiche),
                                           m->remplacement.Texte());
                    trouvees.push_back(std::move(t));
                }
            }
        }
        return trouvees;
    }

    static std::vector<Trouvee> Trouve(eLangue langue, std::u16string const &texte, std::set<uint16_t> const &codes)
    {
        fixture::ControleurPhraseFactice ctrl(*contexte);
        std::unique_ptr<PhraseImpl> const phrase = Phrase(ctrl, texte);
        return Trouve(langue, *phrase, codes);
    }

    static inline ::testing::NiceMock<fixture::ContextePersoLexique> *contexte = nullptr;
    static inline fixture::ReglagesLingTest *reglages = nullptr;
    static inline std::shared_ptr<fixture::RechercheDicoFixture> *francais = nullptr;
    static inline std::shared_ptr<fixture::RechercheDicoFixture> *anglais = nullptr;
    static inline lexique::SequencesCategories *sequencesFr = nullptr;
    static inline modules::PrononciationsLexique const *prononciationsEn = nullptr;
    static inline std::shared_ptr<rdicophon::GenerateurPhonetique> *generateurEn = nullptr;
};

} // namespace essais_regles
