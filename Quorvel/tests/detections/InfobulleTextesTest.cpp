// What a sentence display gives the correction bubble beyond its items' texts,
// on the staged modules: the commands each item offers, the replacement
// proposal, the setting and the personal-alert link behind an error, the text
// of a break, the harmonised spelling of an occurrence, and the detailed
// analysis of a sentence analysed or still waiting.

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/tests/detections/CorrectionEssai.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/types/Correction.h"

using essais_affichages::CorrectionEssai;
using essais_affichages::PremierSouligne;

namespace {

uint64_t CommandesPermises(CtrlCorrecteur &ctrl, int item)
{
    uint64_t commandes = 0;
    for (eCommandesCorrecteur c : ctrl.DonneCommandesInfobulle(item))
        commandes |= c;
    return commandes;
}

} // namespace

// Each item offers exactly what the controller allows for its index, for an
// underline (language, typography) and for a row; without a row under the
// bubble nor a current detection the controller allows nothing.
TEST(InfobulleTextes, ChaqueItemOffreLesCommandesPermises)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        int genre;
        bool parLaRangee;
    } const cas[] = {
        {"misspelling, underline", u"Il est comem son père.", AffichageJeton::kSouligneLangue, false},
        {"misspelling, row", u"Il est comem son père.", AffichageJeton::kSouligneLangue, true},
        {"straight apostrophe, underline", u"Le train partira à l'heure ce soir.",
         AffichageJeton::kSouligneTypographie, false},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        CorrectionEssai c({k.texte});
        c.AfficheEtAnalyse();
        Affichage *a = c.A(0);
        int jeton = -1;
        Souligne *s = PremierSouligne(*a, k.genre, jeton);
        ASSERT_NE(s, nullptr);
        AffichageJeton *record = a->DonneAffichageJeton(jeton);
        ASSERT_FALSE(record->DonneDetections().empty());
        Detection *rangee = record->DonneDetections().front();

        TooltipEnregistreur bulle;
        // Nothing under the bubble: no command.
        ASSERT_TRUE(a->RemplisInfobulle(&bulle, jeton, k.parLaRangee ? nullptr : s, k.parLaRangee ? rangee : nullptr));
        for (ItemInfobulle const &item : bulle.DonneItems())
            EXPECT_EQ(item.commandes, 0u);

        CtrlCorrecteur::EtatInfobulle etat;
        etat.visible = true;
        etat.etat = 1;
        etat.element = rangee;
        etat.souligne = k.parLaRangee ? nullptr : s;
        etat.noJeton = jeton;
        c.ctrl.surDonneEtatInfobulle = [&etat] { return etat; };
        ASSERT_TRUE(a->RemplisInfobulle(&bulle, jeton, k.parLaRangee ? nullptr : s, k.parLaRangee ? rangee : nullptr));
        ASSERT_FALSE(bulle.DonneItems().empty());
        for (std::size_t i = 0; i < bulle.DonneItems().size(); ++i) {
            SCOPED_TRACE(i);
            uint64_t const attendues = CommandesPermises(c.ctrl, static_cast<int>(i));
            EXPECT_NE(attendues, 0u) << "a detection can at least be ignored";
            EXPECT_EQ(bulle.DonneItems()[i].commandes, attendues);
        }
        c.ctrl.surDonneEtatInfobulle = nullptr;
    }
}

// The replacement proposal, the setting and the personal-alert link of a
// token's entries: present only where the engine has entries, empty outside
// the sentence and before its analysis. The staged modules name no setting,
// no personal alert and no break.
TEST(InfobulleTextes, TextesDUnJeton)
{
    CorrectionEssai c({u"Il est comem son père."});
    c.Affiche(false);
    Affichage *a = c.A(0);
    int const avantAnalyse = 6;
    EXPECT_FALSE(a->DonnePropositionRemplacement(avantAnalyse, nullptr).has_value()) << "not analysed yet";
    EXPECT_EQ(a->DonneIdReglageRupture(avantAnalyse).DonneMot(), 0u);
    EXPECT_TRUE(a->DonneTexteRupture(avantAnalyse).EstVide());
    c.Analyse();
    c.PrendsLesAnalyses();
    int faute = -1;
    ASSERT_NE(PremierSouligne(*a, AffichageJeton::kSouligneLangue, faute), nullptr);
    Detection *rangee = a->DonneAffichageJeton(faute)->DonneDetections().front();

    struct Cas {
        char const *nom;
        int jeton;
        ElementLDD const *element;
        bool remplacement;
    } const cas[] = {
        {"the misspelling", faute, nullptr, true},
        {"the misspelling's row", faute, rangee, true},
        {"a correct word", 0, nullptr, false},
        {"before the sentence", -1, nullptr, false},
        {"after the sentence", a->DonneNbJetons(), nullptr, false},
        {"far outside", INT_MAX, nullptr, false},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        std::optional<ModifCorr> const m = a->DonnePropositionRemplacement(k.jeton, k.element);
        EXPECT_EQ(m.has_value(), k.remplacement);
        EXPECT_EQ(a->DonneIdReglage(k.jeton, k.element).DonneMot(), 0u);
        EXPECT_EQ(a->DonneIdReglageRupture(k.jeton).DonneMot(), 0u);
        EXPECT_TRUE(a->DonneTexteRupture(k.jeton).EstVide());
        UniChaine premier(u"avant"), second(u"avant");
        EXPECT_FALSE(a->DonneParamsLienAlertePerso(k.jeton, k.element, premier, second));
        EXPECT_EQ(QString(premier), QStringLiteral("avant")) << "left as it was";
        EXPECT_EQ(QString(second), QStringLiteral("avant"));
    }
    EXPECT_TRUE(a->DonneGraphieOccurrence(nullptr).EstVide());
}

// The detailed analysis: a sentence still waiting for its analysis gives
// exactly the one message; an analysed one its lines.
TEST(InfobulleTextes, AnalyseDetaillee)
{
    CorrectionEssai c({u"Le chat dort sur le tapis."});
    c.Affiche(false);
    std::vector<UniChaine> lignes;
    EXPECT_FALSE(c.A(0)->DonneAnalyseDetaillee(lignes));
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(QString(lignes.front()),
              QString(c.A(0)->DonneMessage("L’analyse de cette phrase n’a pas encore été complétée.")));
    EXPECT_FALSE(lignes.front().EstVide());
    c.Analyse();
    c.PrendsLesAnalyses();
    std::vector<UniChaine> analysee;
    EXPECT_TRUE(c.A(0)->DonneAnalyseDetaillee(analysee));
    ASSERT_FALSE(analysee.empty());
    EXPECT_NE(QString(analysee.front()), QString(lignes.front()));
}

// A sentence display destroyed while the bubble explains one of its
// underlines and rows: the bubble closes and keeps nothing of it, so that
// following the next change of detection reads no freed memory (under
// AddressSanitizer); another display's destruction leaves the bubble as it is.
TEST(InfobulleTextes, LaBulleOublieLAffichageDetruit)
{
    CorrectionEssai c({u"Il est comem son père. Le chein dort."});
    c.AfficheEtAnalyse();
    ASSERT_EQ(c.Nb(), 2);
    c.ctrl.AttacheFenetre(&c.fenetre);
    TooltipEnregistreur *bulle = c.fenetre.Infobulle();
    ASSERT_NE(bulle, nullptr);
    Affichage *montre = c.A(0);
    Affichage *autre = c.A(1);
    int jeton = -1;
    Souligne *s = PremierSouligne(*montre, AffichageJeton::kSouligneLangue, jeton);
    ASSERT_NE(s, nullptr);
    Detection *rangee = montre->DonneAffichageJeton(jeton)->DonneDetections().front();
    c.ctrl.AfficheInfobulle(Tooltip::kCorrection, false, s, true, nullptr, -1);
    ASSERT_TRUE(bulle->EstVisible());
    ASSERT_EQ(bulle->DonneSouligne(), s);

    // Another display goes first: nothing changes.
    int autreJeton = -1;
    ASSERT_NE(PremierSouligne(*autre, AffichageJeton::kSouligneLangue, autreJeton), nullptr);
    auto retire = [&c](Affichage *a) {
        c.ctrl.affichagesAffiches.EnleveElement(a);
        c.ctrl.affichages.EnleveElement(a);
        a->DonnePhrase()->MetsInfo(nullptr);
        delete a;
    };
    retire(autre);
    EXPECT_TRUE(bulle->EstVisible());
    EXPECT_EQ(bulle->DonneSouligne(), s);

    // The shown display goes, with the bubble on one of its rows.
    c.ctrl.AfficheInfobulle(Tooltip::kCorrection, false, nullptr, true, rangee, -1);
    ASSERT_EQ(bulle->DonneElement(), rangee);
    retire(montre);
    EXPECT_EQ(bulle->DonneEtat(), Tooltip::kFermee);
    EXPECT_FALSE(bulle->EstVisible());
    EXPECT_EQ(bulle->DonneAffichage(), nullptr);
    EXPECT_EQ(bulle->DonneSouligne(), nullptr);
    EXPECT_EQ(bulle->DonneElement(), nullptr);
    c.ctrl.ActualiseApresChangementDetection(1, false, false, false);
    EXPECT_FALSE(bulle->EstVisible()) << "nothing left to reopen it on";
}
