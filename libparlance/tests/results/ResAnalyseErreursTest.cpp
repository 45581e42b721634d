// The errors a segment result shows at a token: per tree, in the typography
// views, the first-occurrence alerts, the summaries and the guide rules.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libparlance/results/BornePrisme.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/results/FournisseursDetection.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/ErrInfoReglable.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"
#include "libparlance/tests/results/ResultatEssai.h"
#include "libparlance/tests/results/TestErreurs.h"

using correcteur::analyse::InclureMotsIgnores;
using correcteur::analyse::kInclureMotsIgnores;
using correcteur::analyse::kInclureSelonReglages;
using correcteur::analyse::VisibiliteDetection;
using essai::PhraseEssai;

namespace {

// A laid-out result read through a fake controller and the fixture context.
class Resultat : public essai::ResultatEssai {
public:
    // The base constructor receives just the segment, so the fake controller is put into the
    // inherited pointer once that constructor has returned. The pointer is borrowed: the
    // controller has to outlive the result.
    Resultat(Segment *s, CtrlCorr *ctrl) : ResultatEssai(s) { ctrlCorr = ctrl; }
    using ResAnalyseImpl::DonneErreurRupture;
    using ResAnalyseImpl::DonneLesErreurs;
    using ResAnalyseImpl::ErreurActive;
    using ResAnalyseImpl::ExtraisLesErreursTypoPourDetectionVolet;

    // The errors of the token's unit in the tree.
    void Erreurs(int arbre, int jeton, std::vector<ErrInfoImpl *> const &erreurs)
    {
        Liste &l = listes.emplace_back(static_cast<Tas *>(nullptr));
        for (ErrInfoImpl *e : erreurs)
            l.Ajoute(e);
        // The argument order flips here. This helper takes tree then token, as Mot does, while
        // DonneAffiche takes token then tree. The list is handed over by address.
        DonneAffiche(jeton, arbre)->MetsErreurs(&l);
    }

private:
    // The units hold the addresses of these lists, so an element must not move when a later call
    // appends another. A deque keeps references valid on emplace_back, which a vector would not do
    // on growth.
    std::deque<Liste> listes;
};

class ErreursSegment : public essai::TestErreurs {
protected:
    // Takes token before tree, like DonneLesErreurs and unlike Erreurs. The errors come back as
    // pointers in the order reported, so a comparison with an expected vector checks identity and
    // order at once.
    std::vector<ErrInfo *> Lis(Resultat const &r, int jeton, int arbre, int masque, bool vueCorrigee = false,
                               InclureMotsIgnores inclure = kInclureMotsIgnores)
    {
        std::vector<ErrInfo *> sortie;
        r.DonneLesErreurs(jeton, arbre, sortie, masque, vueCorrigee, inclure);
        return sortie;
    }

    // Errors store the address of these strings, so they are fixture members rather than locals of
    // a helper or inner block.
    nbk::ChaineN apostilleX;
    nbk::ChaineN apostilleY;
};

TEST_F(ErreursSegment, SansArbreToutEstNeutre)
{
    PhraseEssai p(u"un deux");
    // The result works on a raw pointer to the segment owned by the phrase. Declaring the phrase
    // first makes it the last of the two to be destroyed.
    Resultat r(p.racine.get(), &ctrl);
    // Starts at a value other than the expected 1, so the check below shows that the call writes
    // the group count even when it returns false.
    int groupes = 7;
    EXPECT_FALSE(r.OnCreeUnSouligne(0, groupes, 7));
    EXPECT_EQ(groupes, 1);
    EXPECT_EQ(r.ADesDetections(7, kInclureMotsIgnores, true), 0);
    EXPECT_EQ(r.DonneDetectionsVigimel(), 0u);
    EXPECT_TRUE(r.DonneLesDetections(0, 7, kInclureMotsIgnores).empty());
    nbk::ListeC<ErrInfo *> liste;
    r.ExtraisLesErreursLing(0, 0, 0, liste, kInclureMotsIgnores);
    r.ExtraisLesErreursTypo(0, 0, false, liste, kInclureMotsIgnores);
    EXPECT_TRUE(liste.EstVide());
    int appels = 0;
    r.PourChaqueAnalyse(0, [&appels](int, int) { ++appels; });
    EXPECT_EQ(appels, 0);
    UniChaine mention;
    EXPECT_FALSE(r.MentionnePieceJointe(mention));
    EXPECT_FALSE(r.GraphieTresDifferenteListeDetecPourArbre(0, 0, 7, kInclureMotsIgnores));
}

TEST_F(ErreursSegment, LesErreursDUneUniteSelonLeMasqueLaVueEtLesRestrictions)
{
    PhraseEssai p(u"un deux trois");
    Resultat r(p.racine.get(), &ctrl);
    r.Arbres({"ABC"});
    // The second argument of Erreur is the category mask: 1 language, 2 typography, 4 style. The
    // error made with 3 belongs to both language and typography.
    auto &langue = Erreur(2, 1);
    auto &typo = Erreur(2, 2);
    auto &style = Erreur(1, 4);
    auto &deux = Erreur(2, 3);
    // The attribute sits on the correction, and the table below shows its effect: an error whose
    // correction carries 0x02 is missing from the corrected view, and one with 0x04 is missing
    // from the original view.
    CorrectionImpl cacheeCorrigee(AttributsGen<uint32_t>(0x02));
    CorrectionImpl cacheeOrig(AttributsGen<uint32_t>(0x04));
    auto &horsVueCorrigee = Erreur(2, 1);
    horsVueCorrigee.PrendsCorrection(&cacheeCorrigee);
    auto &horsVueOrig = Erreur(2, 1);
    horsVueOrig.PrendsCorrection(&cacheeOrig);
    r.Erreurs(0, 0, {&langue, &typo, &style, &deux, &horsVueCorrigee, &horsVueOrig});

    struct Cas {
        char const *nom;
        int masque;
        bool vueCorrigee;
        std::vector<ErrInfo *> attendu;
    };
    // An error is kept when its mask shares a bit with the requested one and its correction is not
    // hidden in the view. For mask 7 in the original view, five of the six attached errors remain,
    // since horsVueOrig is hidden there, and the error with mask 3 is listed once although two of
    // its bits match.
    Cas const cas[] = {
        {"langue, vue d'origine", 1, false, {&langue, &deux, &horsVueCorrigee}},
        {"langue, vue corrigée", 1, true, {&langue, &deux, &horsVueOrig}},
        {"typographie", 2, false, {&typo, &deux}},
        {"style", 4, false, {&style}},
        {"tout", 7, false, {&langue, &typo, &style, &deux, &horsVueCorrigee}},
        {"aucun masque", 0, false, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Lis(r, 0, 0, c.masque, c.vueCorrigee), c.attendu);
    }
    // Outside the trees or the segment, and on a unit without errors: nothing.
    EXPECT_TRUE(Lis(r, 0, 1, 7).empty());
    EXPECT_TRUE(Lis(r, 0, -1, 7).empty());
    // Token 3 is one past the end of a three-word segment.
    EXPECT_TRUE(Lis(r, 3, 0, 7).empty());
    EXPECT_TRUE(Lis(r, 1, 0, 7).empty());

    // A word carrying a restriction keeps off the errors that do not accept it.
    r.Mot(0, 0).restreint1 = true;
    // Starting from langue, deux and horsVueCorrigee for mask 1, refusing the first restriction
    // takes away langue alone.
    langue.accepteRestriction1 = false;
    EXPECT_EQ(Lis(r, 0, 0, 1), (std::vector<ErrInfo *>{&deux, &horsVueCorrigee}));
    // The first restriction must be lifted before the second is tried. langue still refuses it,
    // and would otherwise stay out of the next expected list.
    r.Mot(0, 0).restreint1 = false;
    r.Mot(0, 0).restreint2 = true;
    deux.accepteRestriction2 = false;
    EXPECT_EQ(Lis(r, 0, 0, 1), (std::vector<ErrInfo *>{&langue, &horsVueCorrigee}));
    // Nothing silences them: the profile has no silenced word.
    EXPECT_FALSE(langue.EstTue());
}

TEST_F(ErreursSegment, UneAlerteLimiteeALaPremiereOccurrenceDeSonMot)
{
    PhraseEssai p(u"mot autre mot");
    Resultat r(p.racine.get(), &ctrl);
    r.Arbres({"ABC"});
    // Tokens 0 and 2 get equal keys, which makes them two occurrences of one word for the alert
    // limit. Token 1 keeps its own key.
    r.Mot(0, 0).cleMot = IdMot(nbk::ChaineN(u"mot"), 12);
    r.Mot(0, 2).cleMot = IdMot(nbk::ChaineN(u"mot"), 12);
    auto &premiere = Erreur(1, 4);
    auto &suivante = Erreur(1, 4);
    premiere.alerteUniqueParMot = suivante.alerteUniqueParMot = true;
    r.Erreurs(0, 0, {&premiere});
    r.Erreurs(0, 2, {&suivante});

    // The order of these two calls matters: the first alert to be asked about takes the word, and
    // the alert on the later occurrence is then refused.
    EXPECT_TRUE(r.ErreurActive(&premiere, 0, 0, 4));
    EXPECT_FALSE(r.ErreurActive(&suivante, 0, 2, 4));
    // Asked again, each answers from its marks, without offering the word again.
    ctrl.VideMotsAlertes();
    EXPECT_TRUE(r.ErreurActive(&premiere, 0, 0, 4));
    EXPECT_FALSE(r.ErreurActive(&suivante, 0, 2, 4));
    // The controller emptied its words: a new alert of the word is first again.
    auto &autre = Erreur(1, 4);
    autre.alerteUniqueParMot = true;
    // This also confirms that the two repeated questions above left the word unclaimed. Had either
    // offered it to the controller again, this third alert would be refused.
    EXPECT_TRUE(r.ErreurActive(&autre, 0, 2, 4));
    // An error is not limited that way.
    auto &erreur = Erreur(2, 4);
    erreur.alerteUniqueParMot = true;
    // The word was claimed just above by an alert on this same token, yet an error with the same
    // flag stays active.
    EXPECT_TRUE(r.ErreurActive(&erreur, 0, 2, 4));
}

TEST_F(ErreursSegment, LesAlertesDeLangueSuiventLeReglageRapide)
{
    PhraseEssai p(u"un");
    Resultat r(p.racine.get(), &ctrl);
    r.Arbres({"A"});
    auto &alerte = Erreur(1, 1);
    auto &erreur = Erreur(2, 1);
    reglages.MetsReglRapideAlertes(false);
    EXPECT_FALSE(r.ErreurActive(&alerte, 0, 0, 1));
    // The quick setting is applied according to the category passed in, not the one the alert
    // carries. This alert has mask 1, but asked about under mask 4 it remains active while the
    // setting is off.
    EXPECT_TRUE(r.ErreurActive(&alerte, 0, 0, 4));
    EXPECT_TRUE(r.ErreurActive(&erreur, 0, 0, 1));
    reglages.MetsReglRapideAlertes(true);
    // The same alert was refused a moment ago, so that refusal was not remembered: the setting is
    // read again on each question.
    EXPECT_TRUE(r.ErreurActive(&alerte, 0, 0, 1));
}

TEST_F(ErreursSegment, ErreursFusionneesDesArbresDUneGraphie)
{
    PhraseEssai p(u"un deux");
    Resultat r(p.racine.get(), &ctrl);
    r.Arbres({"AB", "AB"});
    r.Ambig(0, {{0, 1}});
    apostilleX = nbk::ChaineN(u"x");
    apostilleY = nbk::ChaineN(u"y");
    auto &commune = Erreur(2, 1);
    commune.apostille = &apostilleX;
    auto &partielle = Erreur(2, 1);
    partielle.apostille = &apostilleY;
    // One error object is attached to both trees and the other to tree 0 alone. That difference
    // decides which one is certain.
    r.Erreurs(0, 0, {&commune, &partielle});
    r.Erreurs(1, 0, {&commune});

    // Builds a new list on each call, so the two settings are compared without leftovers from the
    // earlier extraction.
    auto const extrais = [&r] {
        nbk::ListeC<ErrInfo *> liste;
        r.ExtraisLesErreursLing(0, 0, 0, liste, kInclureMotsIgnores);
        return std::vector<ErrInfo *>(liste.begin(), liste.end());
    };
    // Without quick alerts and without a change, the error of one reading only
    // is dropped; with them it is shown as uncertain.
    reglages.MetsReglRapideAlertes(false);
    EXPECT_EQ(extrais(), (std::vector<ErrInfo *>{&commune}));
    reglages.MetsReglRapideAlertes(true);
    // The shared error appears once although both trees hold it.
    EXPECT_EQ(extrais(), (std::vector<ErrInfo *>{&commune, &partielle}));
    EXPECT_FALSE(commune.AffichePointDInterrogation());
    EXPECT_TRUE(partielle.AffichePointDInterrogation());
    // Style errors are a separate extraction.
    nbk::ListeC<ErrInfo *> style;
    r.ExtraisLesErreursStyle(0, 0, 0, style, kInclureMotsIgnores);
    EXPECT_TRUE(style.EstVide());
}

TEST_F(ErreursSegment, TypographieDansLesDeuxVues)
{
    PhraseEssai p(u"un deux");
    Resultat r(p.racine.get(), &ctrl);
    r.Arbres({"AB"});
    CorrectionImpl cacheeCorrigee(AttributsGen<uint32_t>(0x02));
    CorrectionImpl cacheeOrig(AttributsGen<uint32_t>(0x04));
    auto &partout = Erreur(2, 2);
    auto &orig = Erreur(2, 2);
    orig.PrendsCorrection(&cacheeCorrigee);
    auto &corrigee = Erreur(2, 2);
    corrigee.PrendsCorrection(&cacheeOrig);
    // Attached with the corrected-view error first, so that the expected order below cannot come
    // from mere insertion order.
    r.Erreurs(0, 0, {&corrigee, &partout, &orig});

    nbk::ListeC<ErrInfo *> liste;
    std::map<ErrInfo *, VisibiliteDetection> visibilites;
    // With both views requested, the errors visible in the original view come first, then those
    // found just in the corrected view. The map records 0 for both views, 1 for the original alone
    // and 2 for the corrected alone.
    r.ExtraisLesErreursTypoPourDetectionVolet(0, 0, true, liste, visibilites);
    EXPECT_EQ(std::vector<ErrInfo *>(liste.begin(), liste.end()),
              (std::vector<ErrInfo *>{&partout, &orig, &corrigee}));
    EXPECT_EQ(visibilites.at(&partout), VisibiliteDetection{0});
    EXPECT_EQ(visibilites.at(&orig), VisibiliteDetection{1});
    EXPECT_EQ(visibilites.at(&corrigee), VisibiliteDetection{2});

    nbk::ListeC<ErrInfo *> uneVue;
    std::map<ErrInfo *, VisibiliteDetection> aucune;
    // With the flag off, the original view alone is read and the visibility map is left untouched.
    r.ExtraisLesErreursTypoPourDetectionVolet(0, 0, false, uneVue, aucune);
    EXPECT_EQ(std::vector<ErrInfo *>(uneVue.begin(), uneVue.end()), (std::vector<ErrInfo *>{&partout, &orig}));
    EXPECT_TRUE(aucune.empty());
}

TEST_F(ErreursSegment, ResumesSoulignementsEtRegles)
{
    PhraseEssai p(u"un deux trois quatre");
    Resultat r(p.racine.get(), &ctrl);
    // A repeated letter stands for one unit covering several tokens: tokens 0 and 1 form unit A in
    // both trees, and the trees differ at token 3.
    r.Arbres({"AABC", "AABD"});
    auto &langue = Erreur(2, 1);
    langue.graphieTresDifferente = true;
    auto &typo = Erreur(2, 2);
    auto &style = Erreur(2, 4);
    auto &alerte = Erreur(1, 1);
    r.Erreurs(0, 0, {&langue});
    r.Erreurs(1, 2, {&typo});
    r.Erreurs(1, 3, {&style});

    // The summary joins the categories across trees: 1 comes from tree 0, 2 and 4 from tree 1,
    // giving 7. The calls below show that the requested mask filters this result.
    EXPECT_EQ(r.ADesDetections(7, kInclureMotsIgnores, false), 7);
    EXPECT_EQ(r.ADesDetections(1, kInclureMotsIgnores, false), 1);
    EXPECT_EQ(r.ADesDetections(4, kInclureMotsIgnores, false), 4);
    // The e-mail check never reports style.
    EXPECT_EQ(r.DonneDetectionsVigimel() & 4u, 0u);
    EXPECT_TRUE(r.GraphieTresDifferenteListeDetecPourArbre(0, 0, 1, kInclureMotsIgnores));
    // Tree 1 has no error on token 0, so the flag set on the error of tree 0 does not leak into
    // it.
    EXPECT_FALSE(r.GraphieTresDifferenteListeDetecPourArbre(1, 0, 1, kInclureMotsIgnores));

    int groupes = 0;
    EXPECT_TRUE(r.OnCreeUnSouligne(0, groupes, 1));
    EXPECT_EQ(groupes, 1);
    // The second token of a unit begins no unit: no underline of its own.
    EXPECT_FALSE(r.OnCreeUnSouligne(1, groupes, 7));
    // The typography error sits in tree 1 alone, and this is enough for an underline. Asking the
    // same token for language errors gives none.
    EXPECT_TRUE(r.OnCreeUnSouligne(2, groupes, 2));
    EXPECT_FALSE(r.OnCreeUnSouligne(2, groupes, 1));
    EXPECT_FALSE(r.OnCreeUnSouligne(9, groupes, 7));

    // Suggestions: the first error that has one.
    ErrInfo *choisie = nullptr;
    EXPECT_FALSE(r.OnAfficheSuggestion({&langue, &alerte}, choisie));
    EXPECT_EQ(choisie, nullptr);

    // Guide rules: active articles once each, in order.
    fixture::ErrInfoReglable a1(1, 2, "", IdArticle(eLangue::Francais, 5), IdReglage());
    fixture::ErrInfoReglable a2(1, 2, "", IdArticle(eLangue::Francais, 0), IdReglage());
    fixture::ErrInfoReglable a3(1, 2, "", IdArticle(eLangue::Francais, 5), IdReglage());
    fixture::ErrInfoReglable a4(1, 2, "", IdArticle(eLangue::Anglais, 5), IdReglage());
    std::vector<IdArticle> regles;
    // Four candidates yield two rules. a2 is dropped for its article number 0 and a3 as a repeat
    // of a1, while a4 stays because the same number in another language is a different article.
    r.TrouveReglesActives(0, {&a1, &a2, &a3, &a4}, false, regles);
    ASSERT_EQ(regles.size(), 2u);
    EXPECT_EQ(regles[0].langue, eLangue::Francais);
    EXPECT_EQ(regles[1].langue, eLangue::Anglais);
    regles.clear();
    // The same a1 produced a rule for token 0, so the empty result comes from the position, which
    // lies beyond the four tokens.
    r.TrouveReglesActives(9, {&a1}, false, regles);
    EXPECT_TRUE(regles.empty());
}

TEST_F(ErreursSegment, LesArbresCandidatsSelonLeReglageDAmbiguite)
{
    PhraseEssai p(u"un deux");
    Resultat r(p.racine.get(), &ctrl);
    // The flags mark trees 0 and 2 as candidates and leave out tree 1. It is visited when the
    // ambiguity setting is on.
    r.Arbres({"AB", "AB", "AB"}, {true, false, true});
    std::vector<std::pair<int, int>> appels;
    auto const note = [&appels](int arbre, int no) { appels.emplace_back(arbre, no); };
    r.Indicateurs(0);
    r.PourChaqueAnalyse(5, note);
    // The second callback argument counts visits from the given start, not trees. Starting at 5
    // with tree 1 skipped, tree 2 receives 6 rather than 7.
    EXPECT_EQ(appels, (std::vector<std::pair<int, int>>{{0, 5}, {2, 6}}));
    appels.clear();
    r.Indicateurs(ResAnalyseImpl::kReglRapideAmbig);
    r.PourChaqueAnalyse(0, note);
    EXPECT_EQ(appels, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}));
}

TEST(ErreursSegmentStatique, AlerteTaisableDansUneListe)
{
    fixture::ErrInfoReglable langue(1, 2, "", IdArticle(), IdReglage());
    fixture::ErrInfoReglable style(1, 2, "", IdArticle(), IdReglage());
    style.masqueCategories = 4;
    style.peutEtreTue = true;
    Liste liste(static_cast<Tas *>(nullptr));
    liste.Ajoute(&langue);
    liste.Ajoute(&style);
    EXPECT_FALSE(ResAnalyseImpl::ADetectTaisable(nullptr));
    // The style alert can be silenced but does not count here. The answer turns true once the
    // language alert can be silenced too.
    EXPECT_FALSE(ResAnalyseImpl::ADetectTaisable(&liste));
    langue.peutEtreTue = true;
    EXPECT_TRUE(ResAnalyseImpl::ADetectTaisable(&liste));
    ResAnalyseImpl::PreChargement();
    // Comparing with a filled optional makes the check fail as well when no type is found for the
    // prism.
    EXPECT_EQ(ResAnalyseImpl::DonneTypeErreur(IdPrisme(ePrismeComplementsEnTete)),
              std::optional<correcteur::analyse::TypeErreur>(correcteur::analyse::TypeErreur{66}));
    EXPECT_EQ(ResAnalyseImpl::DonneModeCorr(correcteur::analyse::TypeErreur{62}), 4);
}

} // namespace

namespace {

TEST_F(ErreursSegment, FournisseursDUneDetection)
{
    PhraseEssai p(u"un deux trois");
    Resultat r(p.racine.get(), &ctrl);
    r.Arbres({"ABB"});
    r.Mots(0, 1, {{1, 2}, {2, 3}});
    FournisseurDInfoDetectionAvecErreurs unMot(&r, 1, 0, 0, {});
    // Compares addresses, so the provider must return the word held by the tree and not a copy.
    EXPECT_EQ(unMot.DonneInfoMot(), &r.Mot(0, 0));
    EXPECT_EQ(unMot.DonneLangue(), p.racine->DonneLangue());
    EXPECT_TRUE(unMot.DonneGraphieCorr().EstVide());
    // Tokens 0 to 1 reach from unit A into unit B, so there is no single word to describe and the
    // answer is null.
    FournisseurDInfoDetectionAvecErreurs deuxMots(&r, 1, 0, 1, {});
    EXPECT_EQ(deuxMots.DonneInfoMot(), nullptr);

    FournisseurDInfoDetectionAvecIntervalle intervalle(&r, 0, 0, 0, nbk::ChaineN(u"note"));
    EXPECT_EQ(intervalle.DonneInfoMot(), &r.Mot(0, 0));
    EXPECT_EQ(intervalle.DonneTitre(), UniChaine(u"note"));
    EXPECT_TRUE(intervalle.DonneGraphieCorr().EstVide());
    r.Mot(0, 0).vide = true;
    // The provider was built before the word was marked empty, so it looks the word up at each
    // call instead of keeping it from construction.
    EXPECT_EQ(intervalle.DonneInfoMot(), nullptr);
    // A span beyond the word's unit has no single word.
    FournisseurDInfoDetectionAvecIntervalle large(&r, 0, 0, 2, nbk::ChaineN());
    EXPECT_EQ(large.DonneInfoMot(), nullptr);
}

} // namespace
