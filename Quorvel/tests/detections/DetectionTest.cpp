// Detections and their groups: states and what changing one does, the commands
// each kind allows, counts per document, visibility with ignored detections
// hidden or shown, positions and marked intervals, texts, groups of identical
// cases with their remembered state, and the marking order.

#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/detections/LignesEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using essais_ldd::AffichageEssai;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// The preference that hides ignored detections, for the scope.
class StMasqueIgnorees {
public:
    // The value in force is read before it is overwritten, so the scope's end puts back the
    // setting the test found. The setting is reached through a shared instance, so a value left
    // behind would reach later tests.
    explicit StMasqueIgnorees(bool masque)
    {
        reglage = ReglagesQuorvel::Instance()->DonneReglageQuorvel(ReglagesQuorvel::kIdMasquerDetectionsIgnorees);
        avant = reglage->ValeurBooleen();
        reglage->MetsValeur(masque);
    }
    // Runs on an early return too, so a failed ASSERT inside the scope still restores the
    // preference.
    ~StMasqueIgnorees() { reglage->MetsValeur(avant); }

private:
    Reglage *reglage = nullptr;
    bool avant = false;
};

class SouligneEssai : public Souligne {
public:
    // Writes the inherited fields directly, so a test picks the state code and the token range
    // without running an analysis.
    SouligneEssai(unsigned int code, int premier, int dernier)
    {
        drapeaux = static_cast<uint16_t>(code);
        premierJeton = premier;
        dernierJeton = dernier;
    }
};

class JetonEssai : public AffichageJeton {
public:
    // The underline is borrowed and must outlive this token; the tests declare it just before.
    JetonEssai(Affichage *a, int jeton, Souligne *s) : AffichageJeton(a, jeton), souligne(s) {}
    Souligne *DonneSouligne(int genre) const override
    {
        // One underline answers for both kinds, so the same token serves a detection on a language
        // filter and one on a typography filter. Other kinds get null.
        return genre == kSouligneLangue || genre == kSouligneTypographie ? souligne : nullptr;
    }
    Souligne *souligne;
};

// Gives each test a controller and two displays in different documents, 0 and 1. Displays place
// token n at characters 10n to 10n+5, as the expected positions show, and add their own offset,
// 100 or 500, in sentence bounds.
class Detections : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so the tests use the
        // context and the settings without checking them again.
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        ASSERT_NE(ReglagesQuorvel::Instance(), nullptr);
        ctrl = std::make_unique<CtrlCorrecteur>(*MoteurCorrecteur::Contexte(), false);
        affichage = std::make_unique<AffichageEssai>(ctrl.get(), 0, 100);
        autreDocument = std::make_unique<AffichageEssai>(ctrl.get(), 1, 500);
    }
    void TearDown() override
    {
        // The detections go first, as their displays delete them before the
        // controller's rows.
        detections.clear();
        // The displays are still alive at this point; they are released afterwards with the
        // fixture's members.
        ctrl.reset();
    }

    template <class T, class... A>
    T *Cree(A &&...arguments)
    {
        auto detection = std::make_unique<T>(std::forward<A>(arguments)...);
        // Taken before the move, which empties the unique_ptr. The pointer stays good when the
        // vector grows, since only the owners move, and until TearDown clears them.
        T *brut = detection.get();
        detections.push_back(std::move(detection));
        return brut;
    }

    std::unique_ptr<CtrlCorrecteur> ctrl;
    std::unique_ptr<AffichageEssai> affichage;
    std::unique_ptr<AffichageEssai> autreDocument;
    std::vector<std::unique_ptr<Detection>> detections;
};

class FournisseurEssai : public CleDM::FournisseurDInfoDetection {
public:
    // Offers the key builder a French written form with no word information and no corrected
    // spelling, so two keys built through the same filter can differ only by this form.
    explicit FournisseurEssai(UniChaine g) : graphie(std::move(g)) {}
    eLangue DonneLangue() const override { return eLangue::Francais; }
    InfoMot const *DonneInfoMot() const override { return nullptr; }
    UniChaine DonneGraphieOrig() const override { return graphie; }
    UniChaine DonneGraphieCorr() const override { return {}; }
    UniChaine graphie;
};

Filtre const *PremierEnfant(Filtre const *prisme)
{
    // Null for a null prism and for one without children, so callers assert the result before
    // using it.
    return prisme != nullptr && prisme->NbEnfants() > 0 ? prisme->EnfantALIndex(0) : nullptr;
}

// A key filled by the engine for a written form, through the first correction
// filter whose detections are grouped in the list.
CleDM CleGroupee(char16_t const *graphie)
{
    // The loop condition stops at the first child whose TypeCorrMultiple for French is not 0;
    // later candidates are not looked at.
    Filtre const *groupant = nullptr;
    Filtre const *langue = Prisme::FiltreCorrLing();
    for (unsigned int i = 0; groupant == nullptr && i < langue->NbEnfants(); ++i)
        if (langue->EnfantALIndex(i)->TypeCorrMultiple(eLangue::Francais) != 0)
            groupant = langue->EnfantALIndex(i);
    CleDM cle;
    // With no grouping filter the key stays as constructed, which is why the group test asserts a
    // type other than 0 first.
    if (groupant != nullptr)
        cle.RemplisToi(groupant, FournisseurEssai(UniChaine(graphie)));
    return cle;
}

// A style prism (ignoring allowed) and a prism outside the correction (ignoring
// not allowed).
Filtre const *PrismeStyle() { return Prisme::FiltreStyleLisibilite(); }
Filtre const *PrismeSansIgnorer() { return Prisme::FiltreEtymologie(); }

} // namespace

// A word detection and two interval detections share one table: each row sets a state, then asks
// whether a command is allowed. Refused states and text counts are checked after the loop.
TEST_F(Detections, CommandesSelonLEtatEtLaClasse)
{
    // The expected column for the two intervals rests on these two answers, so the test stops here
    // if a prism changes.
    ASSERT_TRUE(PrismeStyle()->PermetIgnorer());
    ASSERT_FALSE(PrismeSansIgnorer()->PermetIgnorer());
    SouligneEssai applicable(7, 2, 2);
    JetonEssai jeton(affichage.get(), 2, &applicable);
    auto *erreur = Cree<DetectionMot>(&jeton, Prisme::FiltreLingErreurs());
    auto *style = Cree<DetectionIntervalle>(affichage.get(), 1, 3, PrismeStyle(), nullptr);
    auto *sansIgnorer = Cree<DetectionIntervalle>(affichage.get(), 1, 3, PrismeSansIgnorer(), nullptr);

    struct Cas {
        char const *nom;
        Detection *detection;
        // 0 is to treat, 1 corrected, 2 ignored and 3 silenced.
        int etat;
        eCommandesCorrecteur commande;
        bool attendu;
    };
    // The word goes through all four states, the intervals only through 0 and 2, as they refuse
    // the others. Replacing is allowed on a silenced word but not on an ignored interval.
    Cas const cas[] = {
        {"word, to treat: correct", erreur, 0, cmdCorriger, true},
        {"word, ignored: correct", erreur, 2, cmdCorriger, true},
        {"word, corrected: restore", erreur, 1, cmdRetablir, true},
        {"word, to treat: restore", erreur, 0, cmdRetablir, false},
        {"word, to treat: ignore", erreur, 0, cmdIgnorer, true},
        {"word, to treat: silence", erreur, 0, cmdTaire, true},
        {"word, ignored: reactivate", erreur, 2, cmdReactiver, true},
        {"word, silenced: the silenced-case command", erreur, 3, cmdReactiverMotsTus, true},
        {"word, silenced: replace", erreur, 3, cmdRemplacer, true},
        {"word, silenced: ignore", erreur, 3, cmdIgnorer, false},
        {"word, silenced: correct", erreur, 3, cmdCorriger, false},
        {"word, corrected: delete", erreur, 1, cmdSupprimer, false},
        {"word: another flag", erreur, 0, cmdSuivante, false},
        {"interval: correct never", style, 0, cmdCorriger, false},
        {"interval, to treat: ignore", style, 0, cmdIgnorer, true},
        {"interval of a prism that forbids ignoring", sansIgnorer, 0, cmdIgnorer, false},
        {"interval of a prism that forbids ignoring: silence", sansIgnorer, 0, cmdTaire, false},
        {"interval, ignored: reactivate", style, 2, cmdReactiver, true},
        {"interval, ignored: replace", style, 2, cmdRemplacer, false},
        {"interval, to treat: replace", style, 0, cmdRemplacer, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Set the state through the class itself where it may take it.
        c.detection->MetsEtat(0, false, false);
        // The rows share their detections, so the reset to 0 above keeps a state left by the
        // previous row, such as 3, from influencing this change.
        c.detection->MetsEtat(c.etat, false, false);
        // A refused state raises no error, it just leaves the old one. Without this check a row
        // could pass while testing the wrong state.
        ASSERT_EQ(c.detection->DonneEtat(), c.etat);
        EXPECT_EQ(c.detection->PermetCommande(c.commande), c.attendu);
    }
    // Interval detections take neither state 1 nor 3; word detections only
    // where their filter allows.
    style->MetsEtat(0, false, false);
    // Starting from 0, a refused request shows as a state still at 0. The same holds for 3 and for
    // -4, which is no state at all.
    style->MetsEtat(1, false, false);
    EXPECT_EQ(style->DonneEtat(), 0);
    style->MetsEtat(3, false, false);
    EXPECT_EQ(style->DonneEtat(), 0);
    style->MetsEtat(-4, false, false);
    EXPECT_EQ(style->DonneEtat(), 0);
    auto *inconnu = Cree<DetectionMot>(&jeton, Prisme::FiltreLingMotsInconnus());
    // Being a word detection is not enough to become corrected: the unknown-word filter refuses
    // state 1, and the detection has one text where the error above has two.
    inconnu->MetsEtat(1, false, false);
    EXPECT_EQ(inconnu->DonneEtat(), 0);
    EXPECT_EQ(inconnu->DonneNbTextes(), 1);
    EXPECT_EQ(erreur->DonneNbTextes(), 2);
}

TEST_F(Detections, TypographieSansCorrectionNeSeCorrigePas)
{
    Filtre const *typo = PremierEnfant(Prisme::FiltreCorrTypo());
    ASSERT_NE(typo, nullptr);
    // The expectations hold for a prism of this correction mode, so the test stops if the first
    // child is of another one.
    ASSERT_EQ(typo->ModeCorr(), 2);
    // Code 7 is also that of the word that accepts cmdCorriger in the command table, so the
    // underline's code alone does not open the correction.
    SouligneEssai applicable(7, 4, 4);
    JetonEssai jeton(affichage.get(), 4, &applicable);
    auto *detection = Cree<DetectionMot>(&jeton, typo);
    // The token records give no error with a correction for this detection.
    EXPECT_FALSE(detection->EstErreurMotAvecAnalyse());
    EXPECT_FALSE(detection->PermetCommande(cmdCorriger));
    // An underline whose state is below 6 is no error with analysis either.
    SouligneEssai douteux(3, 2, 2);
    // The filter below is that of the correctable word, so here the lower code makes the
    // difference.
    JetonEssai autre(affichage.get(), 2, &douteux);
    EXPECT_FALSE(Cree<DetectionMot>(&autre, Prisme::FiltreLingErreurs())->EstErreurMotAvecAnalyse());
}

TEST_F(Detections, ComptesParDocumentEtActivite)
{
    ElementLDDTitreDeSection section(ctrl.get(), PrismeStyle());
    auto *ici = Cree<DetectionIntervalle>(affichage.get(), 0, 1, PrismeStyle(), nullptr);
    auto *ailleurs = Cree<DetectionIntervalle>(autreDocument.get(), 0, 1, PrismeStyle(), nullptr);
    // Added by the section's own method, while the second detection goes in through Attache; the
    // section's counts below include both.
    section.AjouteEnfant(ici);
    ici->MetsActive(false);
    // Inactive: 0 for all documents, 1 for its own.
    EXPECT_EQ(ici->DonneNbActives(-1), 0);
    EXPECT_EQ(ici->DonneNbActives(0), 1);
    EXPECT_EQ(ici->DonneNbATraiter(0), 1);
    EXPECT_EQ(ici->DonneNbActives(1), 0);
    EXPECT_FALSE(ici->EstVisible());
    // A null parent reactivates the detection without taking it out of the section, which still
    // counts it below.
    ici->Attache(nullptr);
    EXPECT_TRUE(ici->EstActive());
    ailleurs->Attache(&section);
    // -1 asks for all documents: one detection from document 0 and one from document 1 make 2.
    // Document 7 has none and gives 0.
    EXPECT_EQ(section.DonneNbActives(-1), 2);
    EXPECT_EQ(section.DonneNbActives(0), 1);
    EXPECT_EQ(section.DonneNbActives(1), 1);
    EXPECT_EQ(section.DonneNbActives(7), 0);
    // Ignoring lowers the count to treat from 2 to 1, while the total stays at 2.
    ailleurs->MetsEtat(2, false, false);
    EXPECT_EQ(section.DonneNbATraiter(-1), 1);
    EXPECT_EQ(section.DonneNbATraiter(1), 0);
    EXPECT_EQ(section.DonneNbTotal(), 2);
    // A detached detection counts for no document.
    section.RetireEnfant(ailleurs);
    EXPECT_EQ(ailleurs->DonneNbActives(1), 0);
}

TEST_F(Detections, IgnorerSelonLaPreferenceDeMasquage)
{
    for (bool masque : {false, true}) {
        SCOPED_TRACE(masque ? "ignored hidden" : "ignored shown");
        // Declared before the section, so the section is destroyed first and the preference is
        // restored last in each pass.
        StMasqueIgnorees preference(masque);
        ElementLDDTitreDeSection section(ctrl.get(), PrismeStyle());
        auto *a = Cree<DetectionIntervalle>(affichage.get(), 0, 0, PrismeStyle(), nullptr);
        auto *b = Cree<DetectionIntervalle>(affichage.get(), 2, 2, PrismeStyle(), nullptr);
        a->Attache(&section);
        b->Attache(&section);
        ASSERT_EQ(section.DonneNbEnfants(), 2);
        ASSERT_EQ(section.DonneNbATraiter(-1), 2);
        // The second argument is true here, and the change reaches the display's set of ignored
        // detections as well as the detection.
        a->MetsEtat(2, true, false);
        EXPECT_EQ(affichage->ignorees.count(a), 1u) << "recorded in the engine's list";
        EXPECT_EQ(section.DonneNbATraiter(-1), 1);
        // When ignored detections are hidden, the row leaves its section and one child of two
        // remains; when they are shown, both stay.
        EXPECT_EQ(section.DonneNbEnfants(), masque ? 1 : 2);
        // Going back to 0 undoes both effects: the entry leaves the set, and a hidden row returns
        // to its section.
        a->MetsEtat(0, true, false);
        EXPECT_EQ(affichage->ignorees.count(a), 0u);
        EXPECT_EQ(section.DonneNbEnfants(), 2);
        // The section ends with this pass while the detections live until TearDown, so they are
        // taken out first.
        section.RetireEnfant(a);
        section.RetireEnfant(b);
    }
    // A detection the engine lists as ignored is ignored when attached.
    ElementLDDTitreDeSection section(ctrl.get(), PrismeStyle());
    auto *c = Cree<DetectionIntervalle>(affichage.get(), 4, 4, PrismeStyle(), nullptr);
    // Must come before Attache, which is where the set is consulted: the state becomes 2 with no
    // call to MetsEtat.
    affichage->ignorees.insert(c);
    c->Attache(&section);
    EXPECT_EQ(c->DonneEtat(), 2);
    section.RetireEnfant(c);
}

TEST_F(Detections, PositionsEtIntervalles)
{
    auto *intervalle = Cree<DetectionIntervalle>(affichage.get(), 2, 4, PrismeStyle(), nullptr);
    int debut = 0;
    int fin = 0;
    intervalle->DonneBornesDansPhrase(debut, fin);
    // Token 2 starts at 20 and token 4 ends at 45; the display's offset of 100 gives 120 and 145.
    // The absolute positions further down leave the offset out.
    EXPECT_EQ(debut, 120);
    EXPECT_EQ(fin, 145);
    EXPECT_TRUE(intervalle->DonneIntervalleMarque(debut, fin));
    EXPECT_TRUE(intervalle->CouvreIntervalle(120, 145));
    // One character short of the end, 144 instead of 145, is enough to fail: the whole detection
    // must fit in the interval.
    EXPECT_FALSE(intervalle->CouvreIntervalle(120, 144));
    intervalle->DonnePositionsAbsolues(debut, fin);
    EXPECT_EQ(debut, 20);
    EXPECT_EQ(fin, 45);
    EXPECT_EQ(QString(intervalle->DonneTexteSimple()), QStringLiteral("mots 2-4"));

    // Each end is measured in its own display: token 3 of the first gives 100+30, token 1 of the
    // second gives 500+15.
    auto *passage = Cree<DetectionIntervalleMultiphrase>(affichage.get(), autreDocument.get(), 3, 1, PrismeStyle());
    passage->DonneBornesDansPhrase(debut, fin);
    EXPECT_EQ(debut, 130);
    EXPECT_EQ(fin, 515);
    passage->DonnePositionsAbsolues(debut, fin);
    EXPECT_EQ(debut, 30);
    // The end, 15, is below the start, 30, because the two absolute positions belong to different
    // documents. Code using them must not assume start <= end.
    EXPECT_EQ(fin, 15);
    EXPECT_TRUE(passage->EstMultiphrase());
    EXPECT_EQ(passage->DonneAffichageFin(), autreDocument.get());

    auto *sansAffichage = Cree<DetectionIntervalle>(nullptr, 2, 4, PrismeStyle(), nullptr);
    // The variables still hold 30 and 15 from the passage, so the zeros prove that both are
    // written even without a display.
    sansAffichage->DonneBornesDansPhrase(debut, fin);
    EXPECT_EQ(debut, 0);
    EXPECT_EQ(fin, 0);
    EXPECT_TRUE(sansAffichage->DonneTexteSimple().EstVide());
    EXPECT_EQ(sansAffichage->DonneLangue(), eLangue::Invalide);
    EXPECT_EQ(sansAffichage->DonneCtrlCorrecteur(), nullptr);
}

TEST_F(Detections, TextesDesDetectionsAvecCardinaliteEtContexte)
{
    // The count is given apart from the token range: tokens 0 to 5 are covered, yet the text says
    // 42. Text 1 is the bare number, text 2 adds the noun, singular for 1.
    auto *longue = Cree<DetectionIntervalleAvecCardinalitay>(affichage.get(), 0, 5, PrismeStyle(), nullptr, 42);
    EXPECT_TRUE(longue->EstElementStatistique());
    EXPECT_EQ(QString(longue->DonneTexteSimple(1)), QStringLiteral("42"));
    EXPECT_EQ(QString(longue->DonneTexteSimple(2)), QStringLiteral("42 mots"));
    auto *un = Cree<DetectionIntervalleAvecCardinalitay>(affichage.get(), 0, 5, PrismeStyle(), nullptr, 1);
    EXPECT_EQ(QString(un->DonneTexteSimple(2)), QStringLiteral("1 mot"));

    // A free-search match: the texts around it come from the window; without a
    // window they are empty.
    auto *trouve = Cree<DetectionIntervalleAvecContexte>(affichage.get(), 0, 0, Prisme::FiltreRechercheLibre());
    // Text 1 is the match itself, 0 and 2 are the texts on either side. An index out of range,
    // such as 7, gives an empty text.
    EXPECT_EQ(trouve->DonneNbTextes(), 3);
    EXPECT_TRUE(trouve->DonneTexteSimple(0).EstVide());
    EXPECT_EQ(QString(trouve->DonneTexteSimple(1)), QStringLiteral("mots 0-0"));
    EXPECT_TRUE(trouve->DonneTexteSimple(2).EstVide());
    EXPECT_TRUE(trouve->DonneTexteSimple(7).EstVide());
}

TEST_F(Detections, GroupesEtEtatRetenu)
{
    // Keys of the same type and content give one group.
    auto *premiere = Cree<DetectionIntervalle>(affichage.get(), 0, 0, PrismeStyle(), nullptr);
    auto *seconde = Cree<DetectionIntervalle>(affichage.get(), 3, 3, PrismeStyle(), nullptr);
    CleDM const cleGroupe = CleGroupee(u"Chat");
    // Two keys left unfilled could compare equal and prove nothing, so the type is checked before
    // the comparison.
    ASSERT_NE(cleGroupe.DonneType(), 0u);
    ASSERT_EQ(cleGroupe, CleGroupee(u"chat")) << "the engine folds the case of grouped forms";
    premiere->Attache(nullptr);
    seconde->Attache(nullptr);
    // The first key already creates the group, although it has a single member and shows no
    // children yet.
    premiere->MetsCle(cleGroupe);
    DetectionMultiple *groupe = premiere->DonneGroupe();
    ASSERT_NE(groupe, nullptr);
    // Met once without title: shown as its member alone.
    EXPECT_EQ(groupe->DonneNbEnfants(), 0);
    EXPECT_EQ(groupe->DonneElementEffectif(), premiere);
    EXPECT_EQ(premiere->DonneElementRepresente(), groupe);
    seconde->MetsCle(cleGroupe);
    EXPECT_EQ(seconde->DonneGroupe(), groupe);
    // The second member turns the count of children from 0 to 2. The count to treat stays at 1,
    // while the total counts the members.
    EXPECT_EQ(groupe->DonneNbEnfants(), 2);
    EXPECT_EQ(groupe->DonneNbATraiter(-1), 1) << "a group counts as one detection";
    EXPECT_EQ(groupe->DonneNbTotal(), 2);
    // It stays a group when one member leaves.
    groupe->RetireEnfant(seconde);
    // A single member is left, yet the count is 1 and not the 0 seen before the second one joined:
    // a group once shown as such does not fold back.
    EXPECT_EQ(groupe->DonneNbEnfants(), 1);
    groupe->AjouteEnfant(seconde);

    // Acting on the whole group records the state for the key; acting on one
    // member resets it unless the group was already in that state.
    premiere->MetsEtat(2, true, true);
    // The remembered state is filed under the filter together with the key, so the same key under
    // another filter has its own state.
    CleGroupeDetections const clef{premiere->DonneFiltre(), cleGroupe};
    EXPECT_EQ(ctrl->DonneEtatGroupe(clef), 2);
    EXPECT_EQ(groupe->DonneEtatGroupe(), 2);
    // One member asks for the state the group already has, so the remembered 2 survives. The next
    // call asks for 0, which differs, and the memory falls back to 0.
    seconde->MetsEtat(2, true, false);
    EXPECT_EQ(ctrl->DonneEtatGroupe(clef), 2);
    seconde->MetsEtat(0, true, false);
    EXPECT_EQ(ctrl->DonneEtatGroupe(clef), 0);
    EXPECT_EQ(groupe->DonneEtatGroupe(), 0);

    // A later detection of the same key joins the group that the teardown
    // deletes; a new group takes the remembered state.
    ctrl->MetsEtatDetectionIgnoree(clef, 1);
    // The detections belong to the fixture and outlive the groups, so each leaves its parent
    // before the controller destroys the nodes.
    for (auto &detection : detections)
        if (detection->DonneParent() != nullptr)
            detection->DonneParent()->RetireEnfant(detection.get());
    ctrl->DetruisNoeuds();
    auto *troisieme = Cree<DetectionIntervalle>(affichage.get(), 6, 6, PrismeStyle(), nullptr);
    troisieme->Attache(nullptr);
    troisieme->MetsCle(cleGroupe);
    // The new detection was never given a state, so the 1 read from its group can only come from
    // the controller's memory.
    ASSERT_NE(troisieme->DonneGroupe(), nullptr);
    EXPECT_EQ(troisieme->DonneGroupe()->DonneEtatGroupe(), 1);
    EXPECT_EQ(ctrl->DonneEtatGroupe(CleGroupeDetections{PrismeSansIgnorer(), cleGroupe}), 0);
}

TEST_F(Detections, OrdreDeMarquage)
{
    // The spans isolate one rule at a time: 0-9 starts before 1-5, 1-5 is wider than 1-2 from the
    // same start, and the last one differs from the first only by its prism.
    auto *large = Cree<DetectionIntervalle>(affichage.get(), 1, 5, PrismeStyle(), nullptr);
    auto *etroite = Cree<DetectionIntervalle>(affichage.get(), 1, 2, PrismeStyle(), nullptr);
    auto *avant = Cree<DetectionIntervalle>(affichage.get(), 0, 9, PrismeStyle(), nullptr);
    auto *autrePrisme = Cree<DetectionIntervalle>(affichage.get(), 1, 5, PrismeSansIgnorer(), nullptr);
    EXPECT_TRUE(Detection::EstAvantPourMarquage(nullptr, avant, large));
    EXPECT_TRUE(Detection::EstAvantPourMarquage(nullptr, large, etroite));
    EXPECT_FALSE(Detection::EstAvantPourMarquage(nullptr, etroite, large));
    // A detection does not come before itself, as a sort's comparison function requires.
    EXPECT_FALSE(Detection::EstAvantPourMarquage(nullptr, large, large));
    // The reference goes after the rows of other prisms.
    EXPECT_FALSE(Detection::EstAvantPourMarquage(large, large, autrePrisme));
    // With a reference given, the prism decides before the index does: for the same span 1-5, the
    // row of the other prism comes first.
    EXPECT_TRUE(Detection::EstAvantPourMarquage(large, autrePrisme, large));
    // Equal spans: the prism with the higher index first.
    bool const styleDAbord = PrismeStyle()->DonneFiltreAffiche()->DonneIndex() >
                             PrismeSansIgnorer()->DonneFiltreAffiche()->DonneIndex();
    // The expected answer is computed from the indices, so the test holds whichever of the two
    // prisms has the higher one.
    EXPECT_EQ(Detection::EstAvantPourMarquage(nullptr, large, autrePrisme), styleDAbord);
    // A null detection is accepted and does not come before a real one.
    EXPECT_FALSE(Detection::EstAvantPourMarquage(nullptr, nullptr, large));
}
