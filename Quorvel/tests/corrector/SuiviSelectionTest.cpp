// Following the current position, end to end on the staged French modules
// with the engine's worker threads, the recording window and the test agent:
// the current detection shown in the detections list, the rows linked to it
// highlighted and cleared, hover over marks, stepping between navigable
// intervals (window highlights, the groupings' marked items, rephrased
// passages), the margin click that extends a sentence selection, a
// document's displays by window and document position, and the detailed-
// analysis window that follows the current word.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/prisms/Prisme.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Three sentences, a misspelling in the first and the last ("arbers",
// "cahud" from the evaluation list), the first one again in the second.
std::u16string const kTexte =
    u"Les arbers du jardin sont grands. Les arbers du parc sont petits. Il fait cahud aujourd’hui.";

// Rephrased passages as the rephrasing controller lists them.
class ReformulationEssai : public CtrlReformulation {
public:
    explicit ReformulationEssai(CtrlCorrecteur &ctrl) : CtrlReformulation(ctrl) {}
    std::vector<std::pair<int32_t, int32_t>> DonneIntervalles() const override { return intervalles; }
    std::vector<std::pair<int32_t, int32_t>> intervalles;
};

class Suivi : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }

    void TearDown() override
    {
        soutien_quorvel::DetruisCorrecteur(ctrl);
        StockageReponse::LibereSingletons();
    }

    void Ouvre(std::vector<std::u16string> const &zones)
    {
        agent = std::make_unique<AgentTexteurEssai>(zones);
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        // The bubble as the tests see it: what opens it is recorded, what it
        // shows is set by the case.
        ctrl->surAfficheInfobulle = [this](int genre, bool, Souligne *souligne, bool, ElementLDD *element,
                                           int position) {
            ouvertures.push_back({genre, souligne, element, position, ctrl->survolEnCours});
        };
        ctrl->surDonneEtatInfobulle = [this] { return bulle; };
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }

    int Position(std::u16string const &mot, int occurrence = 0) const
    {
        std::u16string const vue = fenetre.Texte().toStdU16String();
        std::size_t p = vue.find(mot);
        while (occurrence-- > 0 && p != std::u16string::npos)
            p = vue.find(mot, p + 1);
        return p == std::u16string::npos ? -1 : static_cast<int>(p);
    }

    std::pair<int, int> Selection() const
    {
        int position = 0, ancre = 0;
        fenetre.DonneSelection(position, ancre);
        return {std::min(position, ancre), std::max(position, ancre)};
    }

    // Steps from the start to the detection over the word's occurrence.
    bool VaA(std::u16string const &mot, int occurrence = 0)
    {
        ctrl->curseurAffichageCourant.position = 0;
        ctrl->OublieDetectionCourante();
        int const cible = Position(mot, occurrence);
        while (ctrl->VaADetectionSuivante())
            if (Selection().first == cible)
                return true;
        ADD_FAILURE() << "no detection at " << cible;
        return false;
    }

    struct Ouverture {
        int genre = 0;
        Souligne *souligne = nullptr;
        ElementLDD *element = nullptr;
        int position = 0;
        bool pendantSurvol = false;
    };
    std::vector<Ouverture> ouvertures;
    CtrlCorrecteur::EtatInfobulle bulle;
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

// ---- The detections list ----

TEST_F(Suivi, LaDetectionCouranteSeMontreDansLaListe)
{
    Ouvre({kTexte});
    ASSERT_TRUE(VaA(u"arbers", 1));
    auto *ligne = dynamic_cast<Detection *>(fenetre.DernierElementMontre());
    ASSERT_NE(ligne, nullptr) << "the list shows the current detection's row";
    EXPECT_EQ(ligne->DonneAffichage(), ctrl->DonneAffichageCourant());
    ASSERT_NE(ligne->DonneSouligne(), nullptr);
    EXPECT_EQ(ligne->DonneSouligne()->DonnePremierJeton(), ctrl->indiceDetectionCourante);
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("RafraichisListeCorrections 1 0")));
    EXPECT_FALSE(ctrl->selectionListeEnCours);
    EXPECT_TRUE(ctrl->itemDejaSelectionne);
    EXPECT_FALSE(ctrl->detectionIntervalle);
}

// A row of the list with its children, as the tests build them.
class LigneEssai : public ElementLDDParent {
public:
    int DonneNbTextes() const override { return 1; }
};

TEST_F(Suivi, UneLigneAuDelaDeLaTroncatureDeploieSonParent)
{
    Ouvre({kTexte});
    struct Cas {
        char const *nom;
        int indexDansParent;
        bool grandParentTronque;
        int modeParentAttendu;
        int modeGrandParentAttendu;
    };
    for (Cas const &c : {Cas{"avant la troncature", 2, false, ElementLDDParent::kTronque, ElementLDDParent::kSansTroncage},
                         Cas{"au point de troncature", 5, false, ElementLDDParent::kDeploye,
                             ElementLDDParent::kSansTroncage},
                         Cas{"au-delà, sous un grand-parent tronqué", 7, true, ElementLDDParent::kDeploye,
                             ElementLDDParent::kDeploye}}) {
        SCOPED_TRACE(c.nom);
        LigneEssai grandParent;
        LigneEssai parent;
        std::vector<std::unique_ptr<LigneEssai>> lignes;
        std::vector<std::unique_ptr<LigneEssai>> oncles;
        grandParent.AjouteEnfant(&parent);
        parent.MetsIndex(c.grandParentTronque ? 6 : 0);
        for (int i = 0; i < 8; ++i) {
            oncles.push_back(std::make_unique<LigneEssai>());
            grandParent.AjouteEnfant(oncles.back().get());
            lignes.push_back(std::make_unique<LigneEssai>());
            parent.AjouteEnfant(lignes.back().get());
            lignes.back()->MetsIndex(i);
        }
        parent.MetsModeTroncage(ElementLDDParent::kTronque);
        if (c.grandParentTronque)
            grandParent.MetsModeTroncage(ElementLDDParent::kTronque);
        fenetre.ViderJournal();
        ctrl->MontreElementDansListe(lignes[static_cast<std::size_t>(c.indexDansParent)].get(), true);
        EXPECT_EQ(parent.DonneModeTroncage(), c.modeParentAttendu);
        EXPECT_EQ(grandParent.DonneModeTroncage(), c.modeGrandParentAttendu);
        EXPECT_EQ(fenetre.DernierElementMontre(), lignes[static_cast<std::size_t>(c.indexDansParent)].get());
        EXPECT_TRUE(fenetre.ARecu(QStringLiteral("RafraichisListeCorrections 1 1")));
        for (auto &l : lignes)
            parent.RetireEnfant(l.get());
        for (auto &o : oncles)
            grandParent.RetireEnfant(o.get());
        grandParent.RetireEnfant(&parent);
    }
    // No row: the list's selection is cleared.
    ctrl->MontreElementDansListe(nullptr, false);
    EXPECT_EQ(fenetre.DernierElementMontre(), nullptr);
}

// ---- Linked highlights ----

TEST_F(Suivi, LesDetectionsLieesSontSurligneesPuisEffacees)
{
    Ouvre({kTexte});
    // The two occurrences of the misspelling grouped as one row of the
    // list, as the list groups identical detections.
    ASSERT_TRUE(VaA(u"arbers", 0));
    auto *premiere = dynamic_cast<Detection *>(fenetre.DernierElementMontre());
    ASSERT_TRUE(VaA(u"arbers", 1));
    auto *seconde = dynamic_cast<Detection *>(fenetre.DernierElementMontre());
    ASSERT_NE(premiere, nullptr);
    ASSERT_NE(seconde, nullptr);
    ASSERT_NE(premiere, seconde);
    premiere->Regroupe();
    seconde->Regroupe();
    ElementLDDParent *groupe = premiere->DonneParent();
    ASSERT_NE(groupe, nullptr);
    ASSERT_EQ(groupe->DonneNbEnfants(), 2);
    int const autre = Position(u"arbers", 1);
    auto const surlignesSur = [&](int debut) {
        return std::count_if(fenetre.Surlignements().begin(), fenetre.Surlignements().end(),
                             [&](auto const &s) { return s.debut == debut && s.fin == debut + 6; });
    };
    struct Cas {
        char const *nom;
        bool listeOuverte;
        bool groupeSelectionne;
        std::set<int32_t> lies;
    };
    for (Cas const &c : {Cas{"liste fermée: une détection seule sur son jeton", false, false, {}},
                         Cas{"liste ouverte, rien de sélectionné", true, false, {}},
                         Cas{"liste ouverte, le groupe sélectionné", true, true, {1}}}) {
        SCOPED_TRACE(c.nom);
        fenetre.MetsListeOuverte(c.listeOuverte, c.groupeSelectionne ? std::vector<ElementLDD *>{groupe}
                                                                     : std::vector<ElementLDD *>{});
        // Stepping onto the first occurrence highlights the other one, never
        // the current one.
        ASSERT_TRUE(VaA(u"arbers", 0));
        EXPECT_EQ(ctrl->affichagesLies, c.lies);
        EXPECT_EQ(surlignesSur(autre), c.lies.empty() ? 0 : 1);
        EXPECT_EQ(surlignesSur(Position(u"arbers", 0)), 0);
        EXPECT_FALSE(ctrl->surlignageLiesEnCours);
    }
    // Ranks a resynchronisation left behind are skipped.
    ctrl->affichagesLies.insert({-1, 99});
    ctrl->EffaceSurlignagesLies();
    EXPECT_TRUE(ctrl->affichagesLies.empty());
    ASSERT_TRUE(VaA(u"arbers", 0));
    // Moving to another detection clears them.
    fenetre.MetsListeOuverte(false);
    ASSERT_TRUE(VaA(u"cahud"));
    EXPECT_TRUE(ctrl->affichagesLies.empty());
    EXPECT_EQ(surlignesSur(autre), 0);
    // A free selection has nothing linked.
    fenetre.MetsListeOuverte(true, {groupe});
    ctrl->SelectionneIntervalle(1, 2, false, false, true, false, nullptr, nullptr);
    EXPECT_TRUE(ctrl->selectionLibre);
    EXPECT_TRUE(ctrl->affichagesLies.empty());
    fenetre.MetsListeOuverte(false);
}

// ---- Hover ----

TEST_F(Suivi, LeSurvolDesMarques)
{
    Ouvre({kTexte});
    Affichage *a = ctrl->affichagesAffiches[0];
    int const jeton = a->NoJetonPourPosition(Position(u"arbers"));
    Souligne *souligne = a->DonneSouligne(jeton);
    ASSERT_NE(souligne, nullptr);
    ASSERT_NE(souligne->DonneCodeEtat(), 0u);
    Souligne muet; // an underline whose state code is 0
    struct Cas {
        char const *nom;
        Souligne *souligne;
        CtrlCorrecteur::EtatInfobulle bulle;
        bool ouvre;
    };
    CtrlCorrecteur::EtatInfobulle fermee;
    CtrlCorrecteur::EtatInfobulle surLeSouligne{true, 1, nullptr, souligne, -1, 0, 0};
    CtrlCorrecteur::EtatInfobulle surLeJeton{true, 1, nullptr, nullptr, jeton, 0, 0};
    CtrlCorrecteur::EtatInfobulle ailleurs{true, 1, nullptr, nullptr, jeton + 3, 0, 0};
    CtrlCorrecteur::EtatInfobulle masqueeSurLeSouligne{false, 0, nullptr, souligne, -1, 0, 0};
    for (Cas const &c : {Cas{"bulle fermée", souligne, fermee, true},
                         Cas{"la bulle montre déjà ce souligné", souligne, surLeSouligne, false},
                         Cas{"la bulle montre le jeton du souligné", souligne, surLeJeton, false},
                         Cas{"la bulle montre un autre jeton", souligne, ailleurs, true},
                         Cas{"bulle cachée sur ce souligné", souligne, masqueeSurLeSouligne, true},
                         Cas{"souligné d’état 0", &muet, fermee, false}, Cas{"rien sous le pointeur", nullptr, fermee, false}}) {
        SCOPED_TRACE(c.nom);
        ouvertures.clear();
        bulle = c.bulle;
        ctrl->SurvoleMarque(c.souligne, nullptr, Position(u"arbers"));
        ASSERT_EQ(ouvertures.size(), c.ouvre ? 1u : 0u);
        if (c.ouvre) {
            EXPECT_EQ(ouvertures[0].genre, 1);
            EXPECT_EQ(ouvertures[0].souligne, c.souligne);
            EXPECT_TRUE(ouvertures[0].pendantSurvol);
        }
        EXPECT_FALSE(ctrl->survolEnCours);
    }
    // The language prism is no style prism: a row under the pointer opens
    // nothing by itself.
    EXPECT_FALSE(ctrl->EstDetectionStyleALaPosition(Position(u"arbers"), nullptr));
    EXPECT_FALSE(ctrl->EstDetectionStyleALaPosition(-5, nullptr));
    // Outside the rephrasing prism the pointer leaving a passage ends nothing.
    ctrl->QuitteElementReformulation(nullptr, INT32_MAX);
}

// ---- Navigable intervals ----

TEST_F(Suivi, LesIntervallesSurlignesSeParcourentDansLOrdre)
{
    Ouvre({kTexte});
    ASSERT_EQ(ctrl->affichagesAffiches.Taille(), 3u);
    int const grands = Position(u"grands");
    int const parc = Position(u"parc");
    int const fait = Position(u"fait");
    // Kept out of order, as highlights come.
    ctrl->intervallesSurlignes = {{fait, fait + 4}, {grands, grands + 6}, {parc, parc + 4}};
    ctrl->curseurAffichageCourant.position = 0;
    ctrl->OublieDetectionCourante();
    struct Pas {
        char const *nom;
        bool suivant;
        bool trouve;
        int debut;
        int decalage;
        int affichage;
    };
    for (Pas const &p : {Pas{"depuis le début", true, true, grands, 1, 0}, Pas{"suivant", true, true, parc, 1, 1},
                         Pas{"suivant, dernier", true, true, fait, 1, 2}, Pas{"après le dernier", true, false, 0, 0, 2},
                         Pas{"précédent", false, true, parc, -1, 1}, Pas{"précédent, premier", false, true, grands, -1, 0},
                         Pas{"avant le premier", false, false, 0, 0, 0}}) {
        SCOPED_TRACE(p.nom);
        int decalage = 99;
        CtrlCorrecteur::IntervalleNavigation intervalle;
        bool const trouve = p.suivant ? ctrl->DonneIntervalleSuivant(decalage, intervalle)
                                      : ctrl->DonneIntervallePrecedent(decalage, intervalle);
        ASSERT_EQ(trouve, p.trouve);
        if (trouve) {
            EXPECT_EQ(intervalle.debut, p.debut);
            EXPECT_EQ(decalage, p.decalage);
            ctrl->VaAIntervalle(decalage, intervalle, nullptr, true, true, false);
            EXPECT_TRUE(ctrl->detectionIntervalle);
            EXPECT_TRUE(ctrl->detectionCourante);
            EXPECT_EQ(Selection(), std::make_pair(intervalle.debut, intervalle.fin));
        }
        EXPECT_EQ(ctrl->DonneNoAffichageCourant(), p.affichage);
    }
    // A move past the last display selects nothing and leaves nothing current.
    {
        auto const avant = Selection();
        CtrlCorrecteur::IntervalleNavigation loin{fait, fait + 4, nullptr, nullptr, false};
        ctrl->VaAIntervalle(5, loin, nullptr, true, true, true);
        EXPECT_EQ(ctrl->DonneAffichageCourant(), nullptr);
        EXPECT_FALSE(ctrl->detectionCourante);
        EXPECT_FALSE(ctrl->detectionIntervalle);
        EXPECT_EQ(Selection(), avant);
        EXPECT_TRUE(ouvertures.empty());
    }
    // The window scrolls to the first one.
    fenetre.ViderJournal();
    ctrl->MontrePremierIntervalle();
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("MontreIntervalle %1 %2 1").arg(grands).arg(grands + 6)));
}

TEST_F(Suivi, LesIntervallesMarquesDuPrismeDesRepetitions)
{
    Ouvre({kTexte + u" Il fait très très beau, vraiment très très beau aujourd’hui et très beau demain."});
    // The repetitions prism made current, its detections made again as a
    // change of prism has them made.
    ctrl->prismeCourant = Prisme::FiltreStyleRepetitions();
    for (Affichage *a : ctrl->affichagesAffiches)
        a->RecreeDetections();
    // What stepping must visit: each display's navigable marked ranges, in order.
    std::vector<std::pair<int, int>> attendus;
    for (Affichage *a : ctrl->affichagesAffiches) {
        ListeIntervalles liste;
        a->MarqueIntervalles(Affichage::kModeCollecte, &liste, false);
        std::vector<std::pair<int, int>> propres;
        for (IntervalleCollecte const &i : liste)
            if (!i.exclu)
                propres.emplace_back(i.debut, i.fin);
        std::sort(propres.begin(), propres.end());
        propres.erase(std::unique(propres.begin(), propres.end()), propres.end());
        attendus.insert(attendus.end(), propres.begin(), propres.end());
    }
    ASSERT_GE(attendus.size(), 2u);
    ctrl->curseurAffichageCourant.position = 0;
    ctrl->OublieDetectionCourante();
    std::vector<std::pair<int, int>> parcourus;
    int decalage = 0;
    CtrlCorrecteur::IntervalleNavigation intervalle;
    while (parcourus.size() <= attendus.size() && ctrl->DonneIntervalleSuivant(decalage, intervalle)) {
        ctrl->VaAIntervalle(decalage, intervalle, nullptr, true, true, false);
        ASSERT_TRUE(ctrl->detectionIntervalle);
        parcourus.push_back(Selection());
    }
    EXPECT_EQ(parcourus, attendus);
    // And back.
    std::vector<std::pair<int, int>> retour{Selection()};
    while (retour.size() <= attendus.size() && ctrl->DonneIntervallePrecedent(decalage, intervalle)) {
        ctrl->VaAIntervalle(decalage, intervalle, nullptr, true, true, false);
        retour.push_back(Selection());
    }
    std::reverse(retour.begin(), retour.end());
    EXPECT_EQ(retour, attendus);

    // A marked range the user selects in the window is taken as the
    // interval it is; a wider range is a free selection.
    auto const choisit = [&](int debut, int fin) {
        fenetre.MetsSelection(fin, debut);
        ctrl->TraiteChangementSelection();
    };
    choisit(attendus.back().first, attendus.back().second);
    EXPECT_TRUE(ctrl->detectionIntervalle);
    EXPECT_FALSE(ctrl->selectionLibre);
    choisit(attendus.back().first, attendus.back().second + 1);
    EXPECT_FALSE(ctrl->detectionIntervalle);
    EXPECT_TRUE(ctrl->selectionLibre);

    // From the start of the display of a marked range that does not open
    // it: a highlight that starts before that range comes first, one that
    // starts after it comes second.
    auto const cible = std::find_if(attendus.begin(), attendus.end(), [&](auto const &r) {
        Affichage *a = ctrl->DonneAffichagePourPosition(r.first, false, nullptr);
        return a != nullptr && r.first > a->DonneDebutDansTexte() + 1;
    });
    ASSERT_NE(cible, attendus.end());
    int index = -1;
    Affichage *a = ctrl->DonneAffichagePourPosition(cible->first, false, &index);
    struct Cas {
        char const *nom;
        std::pair<int32_t, int32_t> surlignage;
        std::pair<int, int> premier;
    };
    for (Cas const &c : {Cas{"surlignage avant", {cible->first - 1, cible->first + 1}, {cible->first - 1, cible->first + 1}},
                         Cas{"surlignage après", {cible->first + 1, cible->first + 2}, *cible}}) {
        SCOPED_TRACE(c.nom);
        ctrl->intervallesSurlignes = {c.surlignage};
        ctrl->curseurAffichageCourant.position = index + 1;
        // From the display's start, or from the range before the target when
        // it lies in the same display.
        ctrl->debutIntervalle = ctrl->finIntervalle = a->DonneDebutDansTexte();
        if (cible != attendus.begin() && (cible - 1)->first >= a->DonneDebutDansTexte()) {
            ctrl->debutIntervalle = (cible - 1)->first;
            ctrl->finIntervalle = (cible - 1)->second;
        }
        ASSERT_TRUE(ctrl->DonneIntervalleSuivant(decalage, intervalle));
        EXPECT_EQ(std::make_pair(intervalle.debut, intervalle.fin), c.premier);
        EXPECT_EQ(decalage, 0);
    }
    ctrl->intervallesSurlignes.clear();
    ctrl->prismeCourant = CtrlCorrecteur::PrismeInitial();
}

TEST_F(Suivi, LesPassagesReformulesDansLePrismeDeReformulation)
{
    Ouvre({kTexte});
    auto reformulation = std::make_shared<ReformulationEssai>(*ctrl);
    int const debut1 = 0;
    int const fin1 = Position(u"grands.") + 7;
    int const debut2 = Position(u"Il");
    int const fin2 = static_cast<int>(fenetre.Texte().size());
    reformulation->intervalles = {{debut2, fin2}, {debut1, fin1}};
    ctrl->reformulation = reformulation;
    ctrl->prismeCourant = Prisme::FiltreReformulation();
    // Inside the second passage, the previous one is the first (the passage
    // holding the position is not before it).
    ctrl->curseurAffichageCourant.position = 3;
    ctrl->debutIntervalle = ctrl->finIntervalle = debut2 + 3;
    int decalage = 0;
    CtrlCorrecteur::IntervalleNavigation intervalle;
    ASSERT_TRUE(ctrl->DonneIntervallePrecedent(decalage, intervalle));
    EXPECT_EQ(std::make_pair(intervalle.debut, intervalle.fin), std::make_pair(debut1, fin1));
    EXPECT_EQ(decalage, -2);
    // Inside the first passage, the next one is the second.
    ctrl->curseurAffichageCourant.position = 1;
    ctrl->debutIntervalle = ctrl->finIntervalle = 2;
    ASSERT_TRUE(ctrl->DonneIntervalleSuivant(decalage, intervalle));
    EXPECT_EQ(std::make_pair(intervalle.debut, intervalle.fin), std::make_pair(debut2, fin2));
    EXPECT_EQ(decalage, 2);
    // No passage at all: an empty list gives nothing.
    reformulation->intervalles.clear();
    EXPECT_FALSE(ctrl->DonneIntervalleSuivant(decalage, intervalle));
    ctrl->prismeCourant = CtrlCorrecteur::PrismeInitial();
}

// ---- Margin clicks ----

TEST_F(Suivi, LaMargeEtendLaSelectionDePhraseEnPhrase)
{
    Ouvre({kTexte});
    ASSERT_EQ(ctrl->affichagesAffiches.Taille(), 3u);
    auto const phrase = [this](int i) {
        Affichage *a = ctrl->affichagesAffiches[static_cast<uint64_t>(i)];
        return std::make_pair(a->DonneDebutDansTexte(), a->DonneFinDernierJeton());
    };
    auto const ligne = [&](int i) { return std::make_pair(phrase(i).first, phrase(i).first + 1); };
    ctrl->SelectionnePhraseDeLigne(ligne(0).first, ligne(0).second);
    EXPECT_EQ(Selection(), phrase(0));
    struct Cas {
        char const *nom;
        int ligne;
        int debut;
        int fin;
    };
    for (Cas const &c : {Cas{"jusqu’à la troisième", 2, phrase(0).first, phrase(2).second},
                         Cas{"revenue à la deuxième", 1, phrase(0).first, phrase(1).second}}) {
        SCOPED_TRACE(c.nom);
        ctrl->EtendSelectionALigne(ligne(c.ligne).first, ligne(c.ligne).second);
        EXPECT_EQ(Selection(), std::make_pair(c.debut, c.fin));
        EXPECT_TRUE(ctrl->selectionLibre);
    }
    // A selection that no longer ends at the current sentence starts over.
    ctrl->SelectionneIntervalle(3, 5, false, false, true, false, nullptr, nullptr);
    ctrl->EtendSelectionALigne(ligne(2).first, ligne(2).second);
    EXPECT_EQ(Selection(), phrase(2));
}

// ---- A document's displays ----

TEST_F(Suivi, LesAffichagesDUnDocument)
{
    std::u16string const second = u"Le chat dort. Il fait cahud.";
    Ouvre({kTexte, second});
    uint64_t const n = ctrl->affichagesAffiches.Taille();
    ASSERT_EQ(n, 5u);
    Affichage *premierDuSecond = ctrl->affichagesAffiches[3];
    ASSERT_EQ(premierDuSecond->DonneIndexZone(), 1);
    struct Cas {
        char const *nom;
        int document;
        int position;
        Affichage *attendu;
        int index;
    };
    int const dansSecond = Position(u"chat");
    for (Cas const &c :
         {Cas{"premier document", 0, Position(u"parc"), ctrl->affichagesAffiches[1], 1},
          Cas{"second document", 1, dansSecond, premierDuSecond, 0},
          Cas{"position du premier, second document", 1, 2, premierDuSecond, 0},
          Cas{"position du second, premier document", 0, dansSecond, ctrl->affichagesAffiches[2], 2},
          Cas{"avant le texte", 0, -50, ctrl->affichagesAffiches[0], 0},
          Cas{"après le texte", 1, 1 << 30, ctrl->affichagesAffiches[4], 1},
          Cas{"document sans affichage", 7, 3, nullptr, -1}, Cas{"document négatif", -1, 3, nullptr, -1}}) {
        SCOPED_TRACE(c.nom);
        int index = 42;
        EXPECT_EQ(ctrl->DonneAffichageDocumentPourPosition(c.document, c.position, false, &index), c.attendu);
        EXPECT_EQ(index, c.index);
    }
    // By document position: the sentence whose range holds it.
    int const cahud = static_cast<int>(second.find(u"cahud"));
    Affichage *a = ctrl->DonneAffichageDocumentPourPositionTexteur(1, cahud);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, ctrl->affichagesAffiches[4]);
    EXPECT_EQ(ctrl->DonneAffichageDocumentPourPositionTexteur(1, 0), premierDuSecond);
    EXPECT_EQ(ctrl->DonneAffichageDocumentPourPositionTexteur(0, 0), ctrl->affichagesAffiches[0]);
    EXPECT_EQ(ctrl->DonneAffichageDocumentPourPositionTexteur(1, -3), nullptr);
    EXPECT_EQ(ctrl->DonneAffichageDocumentPourPositionTexteur(1, 100000), nullptr);
    EXPECT_EQ(ctrl->DonneAffichageDocumentPourPositionTexteur(4, 0), nullptr);
}

// ---- Without text ----

TEST_F(Suivi, SansAffichageRienNeBouge)
{
    ctrl = std::make_unique<CtrlCorrecteur>(*MoteurCorrecteur::Contexte(), false);
    ctrl->fenetre = &fenetre;
    ctrl->surAfficheInfobulle = [this](int genre, bool, Souligne *souligne, bool, ElementLDD *element, int position) {
        ouvertures.push_back({genre, souligne, element, position, true});
    };
    int decalage = 7;
    CtrlCorrecteur::IntervalleNavigation intervalle{3, 4, nullptr, nullptr, false};
    EXPECT_FALSE(ctrl->DonneIntervalleSuivant(decalage, intervalle));
    EXPECT_FALSE(ctrl->DonneIntervallePrecedent(decalage, intervalle));
    EXPECT_FALSE(ctrl->ChercheIntervalleSuivantDepuisDebut(decalage, intervalle));
    ctrl->intervallesSurlignes = {{0, 2}};
    EXPECT_FALSE(ctrl->DonneSurlignageSuivant(decalage, intervalle));
    fenetre.ViderJournal();
    ctrl->MontrePremierIntervalle();
    ctrl->VaAIntervalle(1, intervalle, nullptr, true, true, true);
    ctrl->EtendSelectionALigne(0, 5);
    ctrl->SurvoleMarque(nullptr, nullptr, 0);
    ctrl->SurligneElementsLies(nullptr, nullptr);
    ctrl->RefaisMarquesAffichages(nullptr, nullptr);
    EXPECT_FALSE(ctrl->EstDetectionStyleALaPosition(0, nullptr));
    EXPECT_EQ(ctrl->DonneAffichageDocumentPourPosition(0, 0, true, nullptr), nullptr);
    EXPECT_EQ(ctrl->DonneAffichageDocumentPourPositionTexteur(0, 0), nullptr);
    EXPECT_FALSE(ctrl->detectionCourante);
    EXPECT_TRUE(ouvertures.empty());
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("MontreIntervalle")));
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("SelectionneIntervalle")));
}

// ---- Look-ups by position ----

TEST_F(Suivi, LesRecherchesParPositionSuiventLesAffichagesDeplaces)
{
    // Four sentences: a moved display that is neither the first nor the last.
    Ouvre({kTexte + u" Le chat dort."});
    CtrlCorrecteur::ListeAffichages const &liste = ctrl->affichagesAffiches;
    int const n = static_cast<int>(liste.Taille());
    // Against the full rule over the displays, at every position, both end
    // modes, after each change of the displays' places.
    auto const verifie = [&](char const *etape) {
        SCOPED_TRACE(etape);
        int const longueur = static_cast<int>(fenetre.Texte().size());
        for (bool finIncluse : {false, true})
            for (int p = -3; p <= longueur + 3; ++p) {
                int attendu = -2, obtenu = -2;
                Affichage *a = CtrlCorrecteur::ChercheAffichage(liste, n, p, finIncluse, &attendu);
                ASSERT_EQ(ctrl->DonneAffichagePourPosition(p, finIncluse, &obtenu), a) << p << " " << finIncluse;
                ASSERT_EQ(obtenu, attendu) << p;
            }
    };
    verifie("au départ");
    // The later displays move (a change of length in the first sentence).
    ctrl->DecaleAffichagesSuivants(liste[0], 4);
    verifie("les suivants décalés");
    ctrl->DecaleAffichagesSuivants(liste[0], -4);
    verifie("revenus");
    // A typed edit waits: the displays count from their pending starts.
    ctrl->modificationEnAttente = true;
    verifie("modification en attente");
    ctrl->modificationEnAttente = false;
    // A correction that shortens the first sentence.
    ASSERT_TRUE(VaA(u"arbers"));
    Affichage *premiere = ctrl->DonneAffichageCourant();
    ASSERT_TRUE(premiere->AppliqueCorrection(ctrl->indiceDetectionCourante, true, false, {}, nullptr, nullptr));
    verifie("après une correction");
}

// ---- The detailed analysis ----

TEST_F(Suivi, LAnalyseDetailleeSansPhrase)
{
    ctrl = std::make_unique<CtrlCorrecteur>(*MoteurCorrecteur::Contexte(), false);
    ctrl->fenetre = &fenetre;
    ctrl->RemplisAnalyseDetaillee(true);
    auto *fen = fenetre.FenAnalyse();
    ASSERT_NE(fen, nullptr);
    ASSERT_EQ(fen->lignes.size(), 1u);
    EXPECT_EQ(QString(fen->lignes[0]).toStdString(), "Aucune phrase analysée.<br />");
    EXPECT_TRUE(ctrl->analyseDetailleeIndisponible);
    EXPECT_FALSE(fen->impressionActive);
    EXPECT_TRUE(fen->texteBas.EstVide());
    EXPECT_EQ(fen->nbPagesImpression, 1);
    // Nothing to choose, nothing to follow.
    ctrl->ChoisisAnalyse(1);
    ctrl->SelectionneJetonDeLigne(0);
    fenetre.ViderJournal();
    ctrl->MetsAJourNavigationAnalyses();
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("FenAnaDet MetsNbAnalyses 0 0")));
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("FenAnaDet DeselectionneLigne")));
}

TEST_F(Suivi, LAnalyseDetailleeSuitLeMotCourant)
{
    Ouvre({kTexte});
    ctrl->analyseDetailleeOuverte = true;
    ASSERT_TRUE(VaA(u"arbers"));
    Affichage *a = ctrl->DonneAffichageCourant();
    ctrl->RemplisAnalyseDetaillee(false);
    auto *fen = fenetre.FenAnalyse();
    ASSERT_NE(fen, nullptr);
    EXPECT_FALSE(ctrl->analyseDetailleeIndisponible);
    EXPECT_TRUE(fen->impressionActive);
    EXPECT_FALSE(fen->lignes.empty());
    EXPECT_EQ(QString(fen->texteBas).toStdString(),
              std::to_string(a->DonneNbMotsPhrase()) + " mots, 1 détection");
    // Its counter and its first row: the row after "Les".
    fenetre.ViderJournal();
    ctrl->MetsAJourNavigationAnalyses();
    int const jeton = ctrl->indiceDetectionCourante;
    int const n = a->DonneNbAnalyses(jeton);
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("FenAnaDet MetsNbAnalyses %1 %2")
                                  .arg(n > 0 ? a->DonneNoAnalyseCourante(jeton) + 1 : 0)
                                  .arg(n)))
        << fenetre.Journal().join(u'\n').toStdString();
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("FenAnaDet SelectionneLigne 1")));
    // A free selection marks no row.
    ctrl->SelectionneIntervalle(Position(u"jardin"), Position(u"jardin") + 2, false, false, true, false, nullptr,
                                nullptr);
    fenetre.ViderJournal();
    ctrl->MetsAJourNavigationAnalyses();
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("FenAnaDet DeselectionneLigne")));
    // A click on the rows of "jardin" (the fourth word) makes it current.
    ctrl->SelectionneJetonDeLigne(3);
    EXPECT_TRUE(ctrl->detectionCourante);
    EXPECT_EQ(ctrl->indiceDetectionCourante, a->NoJetonPourPosition(Position(u"jardin")));
    int const avant = ctrl->indiceDetectionCourante;
    ctrl->SelectionneJetonDeLigne(-1);
    ctrl->SelectionneJetonDeLigne(1000);
    EXPECT_EQ(ctrl->indiceDetectionCourante, avant);
}

TEST_F(Suivi, ChoisirUneAnalyseEtImprimerToutes)
{
    Ouvre({kTexte});
    ctrl->analyseDetailleeOuverte = true;
    ASSERT_TRUE(VaA(u"arbers"));
    Affichage *a = ctrl->DonneAffichageCourant();
    int const jeton = ctrl->indiceDetectionCourante;
    ctrl->RemplisAnalyseDetaillee(false);
    int const courante = a->DonneNoAnalyseCourante(jeton);
    int const n = a->DonneNbAnalyses(jeton);
    ASSERT_GE(n, 1);
    // The current analysis again, or one the word does not have, changes nothing.
    for (int index : {courante, n, -1, 1000}) {
        SCOPED_TRACE(index);
        fenetre.ViderJournal();
        ctrl->ChoisisAnalyse(index);
        EXPECT_TRUE(fenetre.Journal().isEmpty());
        EXPECT_EQ(a->DonneNoAnalyseCourante(jeton), courante);
    }
    // While the window shows no analysis, nothing either.
    ctrl->analyseDetailleeIndisponible = true;
    ctrl->ChoisisAnalyse(courante == 0 && n > 1 ? 1 : 0);
    EXPECT_EQ(a->DonneNoAnalyseCourante(jeton), courante);
    ctrl->analyseDetailleeIndisponible = false;
    // Every analysis of the word goes to print, and the current one comes back.
    auto *fen = fenetre.FenAnalyse();
    ASSERT_NE(fen, nullptr);
    int const pages = fen->nbPagesImpression;
    ctrl->RassembleAnalysesImpression(true);
    EXPECT_EQ(fen->nbPagesImpression - pages, n);
    EXPECT_EQ(a->DonneNoAnalyseCourante(jeton), courante);
    ctrl->RassembleAnalysesImpression(false);
    EXPECT_EQ(fen->nbPagesImpression - pages, n + 1);
    EXPECT_TRUE(ctrl->detectionCourante);
    EXPECT_EQ(ctrl->indiceDetectionCourante, jeton);
}

} // namespace

