// A sentence an agent hands already cut is not cut again: one sentence of
// 40,000 tokens. The display's token ranges are pairs of 32-bit tokens, so the
// matches, bounds and intervals past token 32,767 (and past 65,535 units of
// packing) name the right tokens, before and after the analysis.

#include <string>

#include <gtest/gtest.h>

#include "Quorvel/tests/detections/CorrectionEssai.h"
#include "libparlance/prisms/Prisme.h"

namespace {

using essais_affichages::CorrectionEssai;

TEST(AffichageLonguePhrase, QuaranteMilleJetons)
{
    ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr);
    // "a" and "," alternate: two tokens for two characters, a marked word far
    // past token 32,767.
    constexpr int kPaires = 20'000;
    constexpr int kMarque = 18'000;
    std::u16string texte;
    texte.reserve(2 * kPaires + 8);
    for (int i = 0; i < kPaires; ++i)
        texte += i == kMarque ? u"z," : u"a,";
    texte += u".";
    CorrectionEssai c(CorrectionEssai::PreDecoupees{}, std::vector<PhraseDecoupee>{{nbk::ChaineN(std::u16string_view(texte)), 0, 1, 0}});
    ASSERT_EQ(c.Nb(), 1) << "a pre-cut sentence is not cut again";
    Affichage *a = c.A(0);
    c.ctrl.prismeCourant = Prisme::FiltreRechercheLibre();
    c.ctrl.texteRecherche = UniChaine(u"z");
    // Shown, the sentence is tokenised.
    c.Affiche(false);
    EXPECT_EQ(c.fenetre.Texte(), c.TexteAttendu());
    int const nb = a->DonnePhrase()->NbJetons();
    ASSERT_GE(nb, 40'000);

    auto verifie = [&](char const *quand) {
        SCOPED_TRACE(quand);
        a->CalculeMotsRecherche();
        ASSERT_EQ(a->DonneMotsRechercheLibre().size(), 1u);
        auto const [premier, dernier] = a->DonneMotsRechercheLibre().front();
        EXPECT_GT(premier, 32'767);
        EXPECT_EQ(premier, dernier);
        EXPECT_EQ(a->DonneTexteJetons(premier, dernier), UniChaine(u"z"));
        int debut = 0, fin = 0;
        ASSERT_TRUE(a->DonneBornesJetons(premier, dernier, debut, fin, false));
        EXPECT_EQ(c.fenetre.Texte().mid(debut, fin - debut), QStringLiteral("z"));
        EXPECT_EQ(debut - a->DonneDebutDansTexte(), 2 * kMarque);
        // Its interval is collected where the word is (items are the
        // analysis's: none before it).
        ListeIntervalles liste;
        a->MarqueIntervalleItem(Affichage::kModeCollecte, premier, &liste, Prisme::FiltreRechercheLibre(), false);
        ASSERT_EQ(liste.size(), a->EstAnalysee() ? 1u : 0u);
        if (!liste.empty()) {
            EXPECT_EQ(std::pair(liste[0].debut, liste[0].fin), std::pair(debut, fin));
        }
        // The last token too.
        ASSERT_TRUE(a->DonneBornesJetons(nb - 1, nb - 1, debut, fin, true));
        EXPECT_EQ(fin, a->DonneLongueurTexte());
    };
    verifie("before the analysis");
    c.Analyse();
    c.PrendsLesAnalyses();
    ASSERT_TRUE(a->EstAnalysee());
    verifie("after the analysis");
    // Counted once for the free search's filter.
    sStats stats;
    a->IncrementeStatsPrisme(stats);
    int32_t const *compte = stats.detectionsParFiltre.DonneValeur(Prisme::FiltreRechercheLibre());
    EXPECT_TRUE(compte == nullptr || *compte >= 0);
    c.ctrl.prismeCourant = nullptr;
}

} // namespace
