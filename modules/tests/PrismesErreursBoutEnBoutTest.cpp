// The error prism by kind on the real modules: a French and an English
// letter with slips of each kind go through the staged modules and the
// corrector controller, and the language errors prism lists each detection
// under the module's prism of its kind, counted as the prism tree counts
// them; typography's slips fill no kind, and a correct letter none.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "modules/common/module/PrismesModule.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using boutenbout::BoutEnBout;
using evaluation::PhraseAnalysee;
using modules::eNoPrismeModule;

// The unique identifier of the module's prism of that kind, as the panels
// file the detections.
std::string IdUnique(eLangue langue, eNoPrismeModule no)
{
    IdPrisme const id = langue == eLangue::Francais ? IdPrisme(static_cast<ePrismeFR>(no))
                                                    : IdPrisme(static_cast<ePrismeEN>(no));
    Filtre const *f = FiltrePourId(id);
    return f == nullptr ? std::string("?") : evaluation::U8(f->DonneIdUnique().Prete());
}

class PrismesErreurs : public BoutEnBout {
protected:
    // The counts of the module's kind prisms over the letter's sentences.
    std::map<std::string, int> Comptes(std::string const &lettre)
    {
        std::map<std::string, int> comptes;
        correcteur.MetsPrismesErreurs(true);
        for (PhraseAnalysee const &p : Analyse({lettre}))
            for (auto const &[id, n] : p.prismesErreurs)
                comptes[id] += n;
        return comptes;
    }
};

TEST_F(PrismesErreurs, EachKindOfErrorHasItsPrismWithItsCount)
{
    using namespace modules;
    struct Cas {
        eLangue langue;
        std::string lettre;
        std::map<eNoPrismeModule, int> attendus;
    } const kCas[] = {
        {eLangue::Francais,
         "Les enfant jouent dans la cour depuis le début de l’après-midi. Les enfants joue dans la cour depuis le "
         "début de l’après-midi. Elle et partie à la gare avant le lever du soleil. Elles on fini leurs devoirs "
         "avant le dîner. Nous avons visiter les anciennes fermes de la vallée. Le concert commence à vingt "
         "heures; venez tôt. Nous partirons demain matin , si le temps le permet. Il est parti parti hier soir. "
         "Il m'a tout raconté.",
         {{kPrismeErreursAccords, 2},
          {kPrismeErreursHomophones, 2},
          {kPrismeErreursConjugaison, 1},
          {kPrismeErreursRepetitions, 1}}},
        {eLangue::Anglais,
         "My brother keeps a old bicycle in the garage behind the house. He could of taken the early train, but "
         "he missed it. She walk to the office every morning before the traffic starts. They left there "
         "umbrellas by the door when the rain stopped. We went to the the station after lunch. Where did you "
         "leave the keys of the car yesterday ?",
         {{kPrismeErreursElisions, 1},
          {kPrismeErreursConjugaison, 1},
          {kPrismeErreursAccords, 1},
          {kPrismeErreursHomophones, 1},
          {kPrismeErreursRepetitions, 1}}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(static_cast<int>(c.langue));
        std::map<std::string, int> const comptes = Comptes(c.lettre);
        std::map<std::string, int> attendus;
        for (auto const &[no, n] : c.attendus)
            attendus[IdUnique(c.langue, no)] = n;
        // The module's kinds alone: the common prisms list the same errors too.
        std::map<std::string, int> vus;
        for (int no = kPrismeErreursAccords; no < kNbPrismesModule; ++no) {
            std::string const id = IdUnique(c.langue, static_cast<eNoPrismeModule>(no));
            if (auto const it = comptes.find(id); it != comptes.end())
                vus[id] = it->second;
        }
        EXPECT_EQ(vus, attendus);
        // Each kind is a child of "Erreurs", in the language's table.
        for (auto const &[no, n] : c.attendus) {
            IdPrisme const id = c.langue == eLangue::Francais ? IdPrisme(static_cast<ePrismeFR>(no))
                                                              : IdPrisme(static_cast<ePrismeEN>(no));
            Filtre const *f = FiltrePourId(id);
            ASSERT_NE(f, nullptr) << no;
            EXPECT_EQ(f->DonneParent(), FiltrePourId(IdPrisme(ePrismeLingErreurs))) << no;
            EXPECT_TRUE(f->ActifPourLangue(c.langue));
        }
    }
    // A correct letter fills no kind.
    std::map<std::string, int> const correcte =
        Comptes("Les enfants jouent dans la cour. The children play in the garden.");
    for (eLangue const langue : {eLangue::Francais, eLangue::Anglais})
        for (int no = kPrismeErreursAccords; no < kNbPrismesModule; ++no)
            EXPECT_EQ(correcte.count(IdUnique(langue, static_cast<eNoPrismeModule>(no))), 0u) << no;
}

} // namespace
