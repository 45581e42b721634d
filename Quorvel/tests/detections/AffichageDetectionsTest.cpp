// The sentence display's detections for the prisms and its counts, on the
// staged modules: one detection per interval the engine gives the prism, each
// inside its sentence, filed under its prism's node; the statistics record of
// the correction is the sum of what each display adds.

#include <gtest/gtest.h>

#include "Quorvel/corrector/StatsPrismes.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/tests/detections/CorrectionEssai.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using essais_affichages::CorrectionEssai;

std::u16string const kTexte = u"Le chein dort sur le tapis. Le chat voit le chat et le chat voit le chien !\n\n"
                              u"Un nouveau paragraphe commence ici.";

class AffichageDetections : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr); }
};

int NbIntervalles(Affichage const &a, Filtre const *prisme)
{
    int n = 0;
    a.PourChaqueIntervallePrisme(prisme, [&n, &a](int premier, int dernier, Filtre const *, DetectPrisme const *,
                                                  uint32_t) {
        if (premier >= 0 && premier <= dernier && premier < a.DonneNbJetons())
            ++n;
    });
    return n;
}

TEST_F(AffichageDetections, UneDetectionParIntervalle)
{
    CorrectionEssai c({kTexte});
    c.Affiche(false);
    c.Analyse();
    c.PrendsLesAnalyses();
    for (int i = 0; i < c.Nb(); ++i) {
        Affichage *a = c.A(i);
        SCOPED_TRACE(i);
        int nb = 0;
        for (Detection *d : a->DonneDetectionsStyle()) {
            ++nb;
            int debut = 0, fin = 0;
            d->DonneBornesDansPhraseDetection(debut, fin);
            EXPECT_GE(debut, 0);
            EXPECT_LE(fin, a->DonneLongueurTexte());
            EXPECT_EQ(d->DonneAffichage(), a);
        }
        EXPECT_EQ(nb, NbIntervalles(*a, Prisme::FiltreStyle()));
        int vigimel = 0;
        for ([[maybe_unused]] Detection *d : a->DonneDetectionsVigimel())
            ++vigimel;
        EXPECT_EQ(vigimel, NbIntervalles(*a, Prisme::FiltreVigimel()));
        // In the correction prism, the current prism makes no list of its own.
        EXPECT_TRUE(a->DonneDetectionsPrisme().empty());
    }
}

TEST_F(AffichageDetections, StatistiquesSommeDesAffichages)
{
    CorrectionEssai c({kTexte});
    c.Affiche(false);
    c.Analyse();
    c.PrendsLesAnalyses();
    sStats total;
    int paragraphes = 0, soulignes = 0;
    for (int i = 0; i < c.Nb(); ++i) {
        Affichage *a = c.A(i);
        sStats seule;
        a->IncrementeStats(seule, true);
        a->IncrementeStats(total, true);
        if ((a->DonneEtats() & Affichage::kVraiDebutDeParagraphe) != 0)
            ++paragraphes;
        EXPECT_EQ(seule.nbParagraphes, (a->DonneEtats() & Affichage::kVraiDebutDeParagraphe) != 0 ? 1 : 0);
        for (auto const &record : a->DonneJetons())
            for (int genre : {AffichageJeton::kSouligneLangue, AffichageJeton::kSouligneRupture})
                if (Souligne *s = record->DonneSouligne(genre); s && s->DonneCodeEtat() != 0)
                    ++soulignes;
        // Without paragraph counting only the other counts are added.
        sStats sansParagraphe;
        a->IncrementeStats(sansParagraphe, false);
        EXPECT_EQ(sansParagraphe.nbParagraphes, 0);
    }
    EXPECT_EQ(total.nbParagraphes, paragraphes);
    EXPECT_EQ(paragraphes, 2) << "the first sentence and the one after the blank line";
    CompteursFiltre const *ling = total.compteursParFiltre.DonneValeur(Prisme::FiltreCorrLing());
    ASSERT_NE(ling, nullptr);
    EXPECT_EQ(ling->total, soulignes);
    EXPECT_GE(soulignes, 1) << "the misspelling";
}

} // namespace
