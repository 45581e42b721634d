// The sentence display's detections for the prisms and its counts, on the
// staged modules: one detection per interval the engine gives the prism, each
// inside its sentence, filed under its prism's node; the statistics record of
// the correction is the sum of what each display adds.

#include <gtest/gtest.h>

#include "Quorvel/detections/StatsPrismes.h"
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
    c.AfficheEtAnalyse();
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
    c.AfficheEtAnalyse();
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

namespace {

// A plain-text free search (a proper noun, no dictionary word) lists its
// whole-word matches before the analysis and still after it.
TEST_F(AffichageDetections, RechercheLibreDUnNomPropre)
{
    CorrectionEssai c({u"Monsieur Dupont arrive demain avec Dupontel et Dupont."});
    ASSERT_EQ(c.Nb(), 1);
    c.ctrl.prismeCourant = Prisme::FiltreRechercheLibre();
    c.ctrl.texteRecherche = UniChaine(u"Dupont");
    c.Affiche(false);
    Affichage *a = c.A(0);
    auto lit = [&a](std::vector<std::pair<int32_t, int32_t>> const &mots) {
        QStringList textes;
        for (auto const &[premier, dernier] : mots)
            textes << QString(a->DonneTexteJetons(premier, dernier));
        return textes;
    };
    a->CalculeMotsRecherche();
    EXPECT_EQ(lit(a->DonneMotsRechercheLibre()), QStringList({QStringLiteral("Dupont"), QStringLiteral("Dupont")}))
        << "before the analysis";
    c.Analyse();
    c.PrendsLesAnalyses();
    ASSERT_TRUE(a->EstAnalysee());
    EXPECT_EQ(lit(a->DonneMotsRechercheLibre()), QStringList({QStringLiteral("Dupont"), QStringLiteral("Dupont")}))
        << "after the analysis";
    // The free search's detections are its matches.
    int nb = 0;
    for ([[maybe_unused]] Detection *d : a->DonneDetectionsPrisme())
        ++nb;
    EXPECT_EQ(nb, 2);
    // Another search text, another list; an empty one lists nothing.
    c.ctrl.texteRecherche = UniChaine(u"demain");
    a->CalculeMotsRecherche();
    EXPECT_EQ(lit(a->DonneMotsRechercheLibre()), QStringList({QStringLiteral("demain")}));
    c.ctrl.texteRecherche = UniChaine();
    a->CalculeMotsRecherche();
    EXPECT_TRUE(a->DonneMotsRechercheLibre().empty());
    c.ctrl.prismeCourant = Prisme::FiltreCorrLing();
}

} // namespace
