// Moving through a correction with the mouse and the keyboard, end to end on
// the staged French and English modules with the engine's worker threads, the
// recording window (and its recording bubble) and the test agent: clicks with
// their counts, modifiers and buttons, clicks outside the text and on what has
// no token, the arrow keys in and out of bubble mode, the walk over every
// detection of a two-language document, and the detections list's selection
// with rows that are gone.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/Tooltip.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// A French paragraph (unknown words "arbers" and "cahud", agreement errors
// in "Les enfant joue" and "Elle sont partie") and an English one with its
// own mistakes.
std::u16string const kTexte = u"Les arbers du jardin sont grands. Les enfant joue dans la cour. Il fait cahud "
                              u"aujourd’hui. Elle sont partie hier.\r"
                              u"The childrens was playing in the gardn behind the house yesterday evening. "
                              u"We has seen an big dog near the river.";

std::string Utf8(std::u16string const &u) { return QString::fromStdU16String(u).toStdString(); }

// A row of the list that stands for nothing, as the tests make them.
class LigneEssai : public ElementLDDParent {
public:
    int DonneNbTextes() const override { return 1; }
};

// The host brought forward is counted.
class AgentActivable : public AgentTexteurEssai {
public:
    // The virtual bases are made by the most derived class, with the
    // identification the test agent gives them.
    explicit AgentActivable(std::vector<std::u16string> const &zones)
        : InterfaceTexteur(UniChaine(u"Id=\"0\"")), InterfaceAgentTexteur(UniChaine(u"Id=\"0\"")),
          AgentTexteurEssai(zones)
    {
    }
    void ActiveFenetreTexteur() override { ++nbActivations; }
    int nbActivations = 0;
};

// The rephrasing proposals' closings are counted.
class ReformulationComptee : public CtrlReformulation {
public:
    explicit ReformulationComptee(CtrlCorrecteur &ctrl) : CtrlReformulation(ctrl) {}
    void FermePropositions() override { ++nbFermetures; }
    int nbFermetures = 0;
};

class NavigationClics : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        Ouvre();
    }

    void TearDown() override
    {
        soutien_quorvel::DetruisCorrecteur(ctrl);
        StockageReponse::LibereSingletons();
    }

    void Ouvre()
    {
        auto nouvel = std::make_unique<AgentActivable>(std::vector<std::u16string>{kTexte});
        activable = nouvel.get();
        agent = std::move(nouvel);
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheFenetre(&fenetre);
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        ASSERT_NE(fenetre.Infobulle(), nullptr);
    }

    // A fresh correction of the same text in the same window.
    void Recommence()
    {
        TearDown();
        fenetre.Pile().clear();
        fenetre.MetsListeOuverte(false);
        fenetre.MetsTexte(QString());
        fenetre.MetsSelection(0, 0);
        fenetre.ViderJournal();
        Ouvre();
    }

    TooltipEnregistreur &Bulle() { return *fenetre.Infobulle(); }
    bool BulleMontree(int genre) { return Bulle().EstVisible() && Bulle().DonneEtat() == genre; }

    std::u16string Vue() const { return soutien_quorvel::TexteFenetre(fenetre); }

    int Position(std::u16string const &mot) const
    {
        std::size_t const p = Vue().find(mot);
        return p == std::u16string::npos ? -1 : static_cast<int>(p);
    }

    std::pair<int, int> Selection() const
    {
        int position = 0, ancre = 0;
        fenetre.DonneSelection(position, ancre);
        return {std::min(position, ancre), std::max(position, ancre)};
    }

    std::u16string TexteSelection() const
    {
        auto const [s, e] = Selection();
        return Vue().substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s));
    }

    // The text of the current detection's item, empty without one.
    std::u16string TexteCourant() const
    {
        Affichage *a = ctrl->DonneAffichageCourant();
        if (!ctrl->detectionCourante || a == nullptr)
            return {};
        int s = 0, e = 0;
        a->DonnePositionsItem(ctrl->indiceDetectionCourante, s, e, false);
        return Vue().substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s));
    }

    bool Clic(int position, int nbClics, bool alt = false, bool ctrlEnfonce = false, bool shift = false,
              bool droit = false, bool *finDeLigne = nullptr)
    {
        // The window's press moves its caret before it tells the controller.
        int const longueur = static_cast<int>(Vue().size());
        int const caret = std::clamp(position, 0, longueur);
        fenetre.MetsSelection(caret, caret);
        bool fin = false;
        bool const traite = ctrl->CliqueDansTexte(position, nbClics, alt, ctrlEnfonce, shift, false, droit, fin);
        if (finDeLigne != nullptr)
            *finDeLigne = fin;
        return traite;
    }

    // A click on the middle of the word, as the window passes one.
    bool ClicSur(std::u16string const &mot, int nbClics, bool alt = false, bool ctrlEnfonce = false,
                 bool shift = false, bool droit = false)
    {
        return Clic(Position(mot) + static_cast<int>(mot.size()) / 2, nbClics, alt, ctrlEnfonce, shift, droit);
    }

    // Nothing current: the caret on a word without detection.
    void Repos()
    {
        ctrl->FermeInfobulle();
        Clic(Position(u"jardin"), 1);
        ASSERT_FALSE(ctrl->detectionCourante);
    }

    void Attends() { ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl)); }

    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    AgentActivable *activable = nullptr;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

} // namespace

// ---- Clicks ----

TEST_F(NavigationClics, UnClicSelonSesTouchesEtSonBouton)
{
    struct Cas {
        char const *nom;
        std::u16string mot;
        int nbClics;
        bool alt, ctrl, shift, droit;
        bool traite;
        std::u16string courant; // the current detection's text after, empty for none
        int bulle;              // the kind shown after, 0 for none
    };
    Cas const cas[] = {
        {"un clic simple", u"arbers", 1, false, false, false, false, true, u"arbers", Tooltip::kCorrection},
        {"un clic droit hors de la sélection", u"cahud", 1, false, false, false, true, true, u"cahud",
         Tooltip::kCorrection},
        {"Ctrl+Maj et un clic simple", u"cahud", 1, false, true, true, false, true, u"cahud", Tooltip::kCorrection},
        {"Alt et un clic", u"arbers", 1, true, false, false, false, true, u"arbers", Tooltip::kNatureEtFonction},
        {"un mot sans détection", u"grands", 1, false, false, false, false, false, u"", 0},
        {"Maj étend la sélection, à la fenêtre", u"arbers", 1, false, false, true, false, false, u"", 0},
        {"quatre clics", u"arbers", 4, false, false, false, false, true, u"", 0},
        {"un clic dans le paragraphe anglais", u"gardn", 1, false, false, false, false, true, u"gardn",
         Tooltip::kCorrection},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Repos();
        EXPECT_EQ(ClicSur(c.mot, c.nbClics, c.alt, c.ctrl, c.shift, c.droit), c.traite);
        EXPECT_EQ(Utf8(TexteCourant()), Utf8(c.courant));
        if (c.bulle == 0) {
            EXPECT_FALSE(Bulle().EstVisible());
        } else {
            EXPECT_TRUE(BulleMontree(c.bulle)) << Bulle().DonneEtat() << " " << Bulle().EstVisible();
            EXPECT_EQ(Selection(), std::make_pair(Position(c.mot), Position(c.mot) + static_cast<int>(c.mot.size())));
        }
        EXPECT_FALSE(ctrl->changementPrismeEnCours);
    }
}

TEST_F(NavigationClics, UnSecondClicApresLaFermetureRouvreLaBulle)
{
    Repos();
    ASSERT_TRUE(ClicSur(u"cahud", 1));
    ASSERT_TRUE(BulleMontree(Tooltip::kCorrection));
    // A click on the current detection while its bubble is shown keeps it.
    ASSERT_TRUE(ClicSur(u"cahud", 1));
    EXPECT_TRUE(BulleMontree(Tooltip::kCorrection));
    ctrl->FermeInfobulle();
    ASSERT_FALSE(Bulle().EstVisible());
    EXPECT_EQ(Utf8(TexteCourant()), "cahud") << "closing the bubble keeps the detection current";
    fenetre.ViderJournal();
    ASSERT_TRUE(ClicSur(u"cahud", 1));
    EXPECT_TRUE(BulleMontree(Tooltip::kCorrection));
    EXPECT_EQ(Bulle().DonneDebut(), Position(u"cahud"));
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("ActualiseVisibiliteInfobulle 1")));
}

TEST_F(NavigationClics, AltClicOuvrePuisFermeLaNatureEtFonction)
{
    Repos();
    ASSERT_TRUE(ClicSur(u"arbers", 1, true));
    ASSERT_TRUE(BulleMontree(Tooltip::kNatureEtFonction));
    ASSERT_TRUE(ClicSur(u"arbers", 1, true));
    EXPECT_FALSE(Bulle().EstVisible());
    EXPECT_EQ(Utf8(TexteCourant()), "arbers");
}

TEST_F(NavigationClics, UnTripleClicSelectionneLaPhrase)
{
    struct Cas {
        std::u16string mot;
        std::u16string phrase;
    };
    for (Cas const &c : {Cas{u"jardin", u"Les arbers du jardin sont grands."},
                         Cas{u"behind", u"The childrens was playing in the gardn behind the house yesterday evening."},
                         Cas{u"river", u"We has seen an big dog near the river."}}) {
        SCOPED_TRACE(Utf8(c.mot));
        Repos();
        ASSERT_TRUE(ClicSur(c.mot, 3));
        EXPECT_EQ(Utf8(TexteSelection()), Utf8(c.phrase)) << "the sentence, not the paragraph";
        EXPECT_FALSE(ctrl->detectionCourante);
        EXPECT_FALSE(Bulle().EstVisible());
    }
}

// A double click or a Ctrl click corrects the detection; Alt with Ctrl, or
// Alt with a double click on the current detection, ignores it. Each is one
// undoable change; the window's first click of a double click comes first.
TEST_F(NavigationClics, LesClicsQuiCorrigentOuIgnorent)
{
    struct Cas {
        char const *nom;
        std::u16string mot;
        bool alt, ctrl;
        int nbClics;
        bool corrige; // else ignored
    };
    for (Cas const &c : {Cas{"double clic", u"enfant", false, false, 2, true},
                         Cas{"Ctrl clic", u"enfant", false, true, 1, true},
                         Cas{"Alt+Ctrl clic", u"cahud", true, true, 1, false},
                         Cas{"Alt et un double clic", u"cahud", true, false, 2, false}}) {
        SCOPED_TRACE(c.nom);
        Recommence();
        Repos();
        if (c.nbClics == 2) {
            ASSERT_TRUE(ClicSur(c.mot, 1));
        }
        int const avant = fenetre.Pile().count();
        ASSERT_TRUE(ClicSur(c.mot, c.nbClics, c.alt, c.ctrl));
        Attends();
        EXPECT_EQ(fenetre.Pile().count(), avant + 1) << "one undoable change";
        std::u16string const document = agent->Zone(0).Texte();
        std::u16string vueDocument = document;
        std::replace(vueDocument.begin(), vueDocument.end(), u'\r', u'\n');
        EXPECT_EQ(Utf8(Vue()), Utf8(vueDocument));
        if (c.corrige) {
            EXPECT_EQ(document.find(u"Les enfant joue"), std::u16string::npos) << Utf8(document);
        } else {
            EXPECT_EQ(Utf8(document), Utf8(kTexte));
            Detection *d = soutien_quorvel::DetectionSurMot(*ctrl, fenetre, c.mot);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->DonneEtat(), ElementLDD::kIgnoree);
        }
    }
}

// What a click does besides the current position: the host brought forward
// by Ctrl+Shift and a double click, the pane's language following the
// word's, the rephrasing proposals closed.
TEST_F(NavigationClics, LesAutresEffetsDUnClic)
{
    Repos();
    EXPECT_TRUE(ClicSur(u"cahud", 2, false, true, true));
    EXPECT_EQ(activable->nbActivations, 1);
    EXPECT_EQ(Utf8(agent->Zone(0).Texte()), Utf8(kTexte)) << "nothing corrected";

    ASSERT_TRUE(ClicSur(u"gardn", 1));
    EXPECT_EQ(ctrl->languePanneau, eLangue::Anglais);
    ASSERT_TRUE(ClicSur(u"cahud", 1));
    EXPECT_EQ(ctrl->languePanneau, eLangue::Francais);

    auto reformulation = std::make_shared<ReformulationComptee>(*ctrl);
    ctrl->reformulation = reformulation;
    Clic(Position(u"jardin"), 1);
    EXPECT_EQ(reformulation->nbFermetures, 1);
    Detection *cahud = soutien_quorvel::DetectionSurMot(*ctrl, fenetre, u"cahud");
    ASSERT_NE(cahud, nullptr);
    fenetre.MetsListeOuverte(true, {cahud});
    ctrl->SelectionListeModifiee();
    EXPECT_EQ(reformulation->nbFermetures, 2);
    ctrl->reformulation.reset();
}

// Positions the window may pass that hold no token: before and after the
// text, on a paragraph mark, on a blank, on a display on its way out.
TEST_F(NavigationClics, UnClicQuiNeTrouveAucunJeton)
{
    int const longueur = static_cast<int>(Vue().size());
    int const marque = static_cast<int>(Vue().find(u'\n'));
    ASSERT_GT(marque, 0);
    struct Cas {
        char const *nom;
        int position;
        int caret;
        bool finDeLigne;
    };
    for (Cas const &c : {Cas{"avant le texte", -40, 0, false}, Cas{"au début", 0, 0, false},
                         Cas{"à la fin du texte", longueur, longueur, true},
                         Cas{"après le texte", longueur + 1000, longueur, true},
                         Cas{"sur la marque de paragraphe", marque, marque, true},
                         Cas{"sur un blanc", Position(u" du jardin"), Position(u" du jardin"), false}}) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(ClicSur(u"arbers", 1));
        bool finDeLigne = false;
        EXPECT_FALSE(Clic(c.position, 1, false, false, false, false, &finDeLigne));
        EXPECT_EQ(finDeLigne, c.finDeLigne);
        EXPECT_FALSE(ctrl->detectionCourante);
        EXPECT_TRUE(ctrl->selectionLibre);
        EXPECT_EQ(ctrl->debutIntervalle, c.caret);
        EXPECT_EQ(ctrl->finIntervalle, c.caret);
        EXPECT_FALSE(Bulle().EstVisible());
        EXPECT_EQ(ctrl->elementCourant, -1);
    }

    // A display being rebuilt: its tokens are not read, the caret is placed.
    Repos();
    Affichage *a = ctrl->DonneAffichagePourPosition(Position(u"cahud"), false, nullptr);
    ASSERT_NE(a, nullptr);
    a->MetsEtat(Affichage::kEnDestruction, true);
    EXPECT_FALSE(ClicSur(u"cahud", 1));
    EXPECT_FALSE(ctrl->detectionCourante);
    EXPECT_FALSE(Bulle().EstVisible());
    EXPECT_FALSE(ClicSur(u"cahud", 3)) << "no sentence selected on a display on its way out";
    a->MetsEtat(Affichage::kEnDestruction, false);

    // No click count, or no display at all: nothing happens.
    EXPECT_FALSE(ClicSur(u"cahud", 0));
    EXPECT_FALSE(ctrl->detectionCourante);
}

// In a prism that is not a correction one, a click on a range the prism
// marks (away from any detection) selects that range; a click on text it does
// not mark places the caret.
TEST_F(NavigationClics, UnClicSurUnIntervalleDuPrismeLeSelectionne)
{
    for (Filtre const *prisme : {Prisme::FiltreTemps(), Prisme::FiltreStyle()}) {
        ASSERT_NE(prisme, nullptr);
        SCOPED_TRACE(std::string(prisme->DonneChaine().Chaine()));
        ctrl->ChangePrismeCourant(prisme, false, false);
        Attends();
        Filtre const *affiche = ctrl->DonneFiltreAffichage();
        ASSERT_NE(affiche, nullptr);
        ASSERT_FALSE(affiche->ModeCorrectionOuRegroupements());
        // A marked range without detection, and a position marked by nothing.
        IntervalleCollecte marque;
        int dansMarque = -1;
        int libre = -1;
        for (uint64_t i = 0; i < ctrl->affichagesAffiches.Taille(); ++i) {
            Affichage *a = ctrl->affichagesAffiches[i];
            int const debut = a->DonneDebutDansTexte();
            for (int p = debut; p < debut + a->DonneLongueurTexte(); ++p) {
                IntervalleCollecte m;
                bool const marquee = a->TrouveIntervalleMarque(p, p, m) && m.debut < m.fin;
                if (marquee && dansMarque < 0 && p > m.debut && !ctrl->DonneCibleClic(p).surDetection) {
                    marque = m;
                    dansMarque = p;
                } else if (!marquee && libre < 0 && Vue()[static_cast<std::size_t>(p)] != u' ' &&
                           !ctrl->DonneCibleClic(p).surDetection) {
                    libre = p;
                }
            }
        }
        ASSERT_GE(dansMarque, 0) << "the prism marks ranges of this text";
        ASSERT_GE(libre, 0);

        EXPECT_TRUE(Clic(dansMarque, 1));
        EXPECT_EQ(std::make_pair(ctrl->debutIntervalle, ctrl->finIntervalle), std::make_pair(marque.debut, marque.fin));
        EXPECT_EQ(Selection(), std::make_pair(marque.debut, marque.fin));
        EXPECT_FALSE(ctrl->selectionLibre) << "the range is the current item";

        EXPECT_FALSE(Clic(libre, 1));
        EXPECT_TRUE(ctrl->selectionLibre);
        EXPECT_FALSE(ctrl->detectionCourante);
        EXPECT_EQ(std::make_pair(ctrl->debutIntervalle, ctrl->finIntervalle), std::make_pair(libre, libre));
        EXPECT_FALSE(Bulle().EstVisible());
    }
}

TEST_F(NavigationClics, UnClicProgrammatiqueEstUnClicSimple)
{
    Repos();
    EXPECT_TRUE(ctrl->CliqueProgrammatique(Position(u"gardn") + 1));
    EXPECT_EQ(Utf8(TexteCourant()), "gardn");
    EXPECT_TRUE(BulleMontree(Tooltip::kCorrection));
}

// ---- Keys ----

// Alt+Right from the start walks every detection of the two-language
// document in the text's order and stops on the last; Alt+Left walks the
// same detections back.
TEST_F(NavigationClics, AltDroitePuisAltGaucheParcourentToutesLesDetections)
{
    ctrl->curseurAffichageCourant.position = 0;
    ctrl->OublieDetectionCourante();
    ctrl->MetsAJourCommandesPermises();
    std::vector<std::pair<int, int>> aller;
    while (aller.size() < 200 && ctrl->ToucheDroite(false, true, false, false)) {
        aller.push_back(Selection());
        EXPECT_TRUE(ctrl->detectionCourante);
    }
    ASSERT_GE(aller.size(), 6u);
    for (std::size_t i = 1; i < aller.size(); ++i)
        EXPECT_GT(aller[i].first, aller[i - 1].first) << "in the text's order, at step " << i;
    auto const visite = [&](std::u16string const &mot) {
        return std::any_of(aller.begin(), aller.end(), [&](auto const &p) { return p.first == Position(mot); });
    };
    for (std::u16string mot : {u"arbers", u"enfant", u"cahud", u"gardn"})
        EXPECT_TRUE(visite(mot)) << Utf8(mot);
    int const debutAnglais = Position(u"The childrens");
    EXPECT_GE(std::count_if(aller.begin(), aller.end(), [&](auto const &p) { return p.first >= debutAnglais; }), 2)
        << "the English paragraph's detections are walked too";

    // On the last detection Alt+Right is not handled and nothing moves.
    EXPECT_FALSE(ctrl->ToucheDroite(false, true, false, false));
    EXPECT_EQ(Selection(), aller.back());
    EXPECT_TRUE(ctrl->detectionCourante);
    EXPECT_FALSE(ctrl->VaADetectionSuivante()) << "it is the text's last detection";

    std::vector<std::pair<int, int>> retour;
    while (retour.size() < 200 && ctrl->ToucheGauche(false, true, false, false))
        retour.push_back(Selection());
    std::vector<std::pair<int, int>> attendu(aller.rbegin() + 1, aller.rend());
    EXPECT_EQ(retour, attendu);
    EXPECT_FALSE(ctrl->ToucheGauche(false, true, false, false));
    EXPECT_EQ(Selection(), aller.front());
}

TEST_F(NavigationClics, LesFlechesSelonLeursTouches)
{
    struct Cas {
        char const *nom;
        int fleche; // 0 right, 1 left, 2 down, 3 up
        bool ctrl, alt, shift, modeInfobulle;
        bool traite;
        int decalage; // the move of the current detection among the walked ones
    };
    Cas const cas[] = {
        {"Droite seule", 0, false, false, false, false, false, 0},
        {"Ctrl+Droite", 0, true, false, false, false, false, 0},
        {"Maj+Droite", 0, false, false, true, false, false, 0},
        {"Alt+Ctrl+Droite", 0, true, true, false, false, false, 0},
        {"Alt+Maj+Droite", 0, false, true, true, false, false, 0},
        {"Alt+Droite", 0, false, true, false, false, true, 1},
        {"Alt+Droite en mode bulle", 0, false, true, false, true, true, 1},
        {"Droite en mode bulle, bulle d’explication", 0, false, false, false, true, false, 0},
        {"Gauche seule", 1, false, false, false, false, false, 0},
        {"Alt+Gauche", 1, false, true, false, false, true, -1},
        {"Alt+Ctrl+Maj+Gauche sans reformulation", 1, true, true, true, false, false, 0},
        {"Bas seule, bulle d’explication", 2, false, false, false, false, false, 0},
        {"Ctrl+Alt+Maj+Bas", 2, true, true, true, false, false, 0},
        {"Alt+Bas", 2, false, true, false, false, false, 0},
        {"Haut en mode bulle", 3, false, false, false, true, false, 0},
        {"Maj+Haut", 3, false, false, true, false, false, 0},
    };
    // The walked detections, to compare moves with.
    ctrl->curseurAffichageCourant.position = 0;
    ctrl->OublieDetectionCourante();
    std::vector<int> detections;
    while (detections.size() < 200 && ctrl->VaADetectionSuivante())
        detections.push_back(Selection().first);
    int const depart = Position(u"cahud");
    auto const rang = [&](int position) {
        return static_cast<int>(std::find(detections.begin(), detections.end(), position) - detections.begin());
    };
    ASSERT_LT(rang(depart), static_cast<int>(detections.size()));
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Repos();
        ASSERT_TRUE(ClicSur(u"cahud", 1));
        ctrl->MetsAJourCommandesPermises();
        fenetre.ViderJournal();
        bool traite = false;
        switch (c.fleche) {
        case 0:
            traite = ctrl->ToucheDroite(c.ctrl, c.alt, c.shift, c.modeInfobulle);
            break;
        case 1:
            traite = ctrl->ToucheGauche(c.ctrl, c.alt, c.shift, c.modeInfobulle);
            break;
        case 2:
            traite = ctrl->ToucheBas(c.ctrl, c.alt, c.shift, c.modeInfobulle);
            break;
        default:
            traite = ctrl->ToucheHaut(c.ctrl, c.alt, c.shift, c.modeInfobulle);
            break;
        }
        EXPECT_EQ(traite, c.traite);
        EXPECT_EQ(rang(Selection().first), rang(depart) + c.decalage);
        if (c.modeInfobulle && c.alt) {
            EXPECT_TRUE(fenetre.ARecu(QStringLiteral("DonneFocusTexte"))) << "the text takes the focus back";
        }
    }
}

// Alt+Shift+Down goes from block to block and ends on the text's last
// detection; Alt+Shift+Up comes back to the first.
TEST_F(NavigationClics, AltMajBasEtHautVontDeBlocEnBloc)
{
    Repos();
    std::vector<int> positions;
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(ctrl->ToucheBas(false, true, true, false));
        positions.push_back(Selection().first);
        if (positions.size() >= 2 && positions.back() == positions[positions.size() - 2])
            break;
    }
    EXPECT_TRUE(ctrl->detectionCourante);
    EXPECT_FALSE(ctrl->VaADetectionSuivante()) << "down ends on the last detection";
    for (std::size_t i = 1; i < positions.size(); ++i)
        EXPECT_GE(positions[i], positions[i - 1]);
    int precedente = Selection().first;
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(ctrl->ToucheHaut(false, true, true, false));
        int const p = Selection().first;
        EXPECT_LE(p, precedente);
        if (p == precedente && i > 0)
            break;
        precedente = p;
    }
    EXPECT_FALSE(ctrl->VaADetectionPrecedente()) << "up ends on the first detection";
}

// ---- The detections list ----

TEST_F(NavigationClics, LaSelectionDeLaListeEstRelueEtSuivie)
{
    Repos();
    Detection *cahud = soutien_quorvel::DetectionSurMot(*ctrl, fenetre, u"cahud");
    ASSERT_NE(cahud, nullptr);

    // One row: its detection becomes current with its bubble; the list, the
    // origin of the change, is not told to select it again.
    fenetre.MetsListeOuverte(true, {cahud});
    fenetre.ViderJournal();
    ctrl->SelectionListeModifiee();
    EXPECT_EQ(Utf8(TexteCourant()), "cahud");
    EXPECT_TRUE(BulleMontree(Tooltip::kCorrection));
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("RafraichisListeCorrections")));
    EXPECT_FALSE(ctrl->changementListe);
    EXPECT_EQ(ctrl->DonneElementSelectionne(), cahud->DonneElementRepresente() != nullptr
                                                   ? cahud->DonneElementRepresente()
                                                   : static_cast<ElementLDD *>(cahud));

    // The same row again with the bubble closed: the bubble comes back.
    ctrl->FermeInfobulle();
    ctrl->SelectionListeModifiee();
    EXPECT_TRUE(BulleMontree(Tooltip::kCorrection));

    // A row destroyed since the list was filled is never read: the
    // selection holds nothing alive, and an open list's empty selection
    // clears the current position.
    auto passee = std::make_unique<LigneEssai>();
    ElementLDD *morte = passee.get();
    uint64_t const numero = passee->DonneNumeroCreation();
    passee.reset();
    fenetre.MetsListeOuverte(true);
    fenetre.MetsRangeesSelectionnees({{morte, numero}});
    ctrl->SelectionListeModifiee();
    EXPECT_FALSE(ctrl->detectionCourante);
    EXPECT_FALSE(Bulle().EstVisible());
    EXPECT_EQ(ctrl->DonneElementSelectionne(), nullptr);

    // Two rows: no current detection.
    Detection *arbers = soutien_quorvel::DetectionSurMot(*ctrl, fenetre, u"arbers");
    ASSERT_NE(arbers, nullptr);
    ASSERT_TRUE(ClicSur(u"cahud", 1));
    fenetre.MetsListeOuverte(true, {cahud, arbers});
    ctrl->SelectionListeModifiee();
    EXPECT_FALSE(ctrl->detectionCourante);
    EXPECT_EQ(ctrl->DonneElementSelectionne(), nullptr);

    // A closed list answers no selected row.
    fenetre.MetsListeOuverte(false, {cahud});
    EXPECT_EQ(ctrl->DonneElementSelectionne(), nullptr);
}

TEST_F(NavigationClics, LaListeSuitLaDetectionCourante)
{
    Repos();
    ASSERT_TRUE(ClicSur(u"cahud", 1));
    ElementLDD *ligne = fenetre.DernierElementMontre();
    ASSERT_NE(ligne, nullptr) << "the list shows the clicked detection's row";
    EXPECT_EQ(ligne->DonneAffichage(), ctrl->DonneAffichageCourant());
    // The caret placed: the list's selection is cleared.
    Clic(Position(u"jardin"), 1);
    EXPECT_EQ(fenetre.DernierElementMontre(), nullptr);
    // While the list's own change is handled the list is not told.
    ASSERT_TRUE(ClicSur(u"cahud", 1));
    fenetre.ViderJournal();
    {
        CtrlCorrecteur::StDrapeauLeve marque(ctrl->changementListe);
        ctrl->DetectionCouranteModifiee(nullptr);
    }
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("RafraichisListeCorrections")));
}

// ---- The selection's look-ups ----

TEST_F(NavigationClics, CeQueTientLaSelection)
{
    Repos();
    ASSERT_TRUE(ClicSur(u"cahud", 1));
    int jeton = -1;
    Affichage *a = ctrl->DonneAffichageEtDetectionCourants(jeton);
    EXPECT_EQ(a, ctrl->DonneAffichageCourant());
    EXPECT_EQ(jeton, ctrl->indiceDetectionCourante);
    EXPECT_FALSE(ctrl->DonneDetectionsDeSelection().empty());
    InfoMot const *info = nullptr;
    EXPECT_EQ(Utf8(ctrl->DonneMotSelectionne(&info).Texte()), "cahud");

    // A free selection: its start's display and token.
    ASSERT_TRUE(ClicSur(u"behind", 3));
    a = ctrl->DonneAffichageEtDetectionCourants(jeton);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->DonneDebutDansTexte(), Position(u"The childrens"));
    EXPECT_EQ(jeton, a->NoJetonPourPosition(Position(u"The childrens")));

    // A caret alone in a word: the word around it.
    Clic(Position(u"jardin") + 2, 1);
    EXPECT_EQ(Utf8(ctrl->DonneMotSelectionne(nullptr).Texte()), "jardin");
    Clic(Position(u"river") + 5, 1);
    EXPECT_EQ(Utf8(ctrl->DonneMotSelectionne(nullptr).Texte()), "river");
    Clic(static_cast<int>(Vue().size()) + 10, 1);
    EXPECT_EQ(Utf8(ctrl->DonneMotSelectionne(nullptr).Texte()), "") << "after the final full stop";
}

// ---- A folder of documents ----

// A row of the list that belongs to another document of the folder shows
// that document and makes its detection current.
TEST(NavigationDossier, UneLigneDUnAutreDocumentLeMontre)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    soutien_quorvel::EcrisFichier(racine.filePath("a.txt"), "Les arbers du jardin sont grands.");
    soutien_quorvel::EcrisFichier(racine.filePath("b.txt"), "Il fait cahud dans la cour.");
    auto dossier = std::make_unique<TexteurMultiDocument>(UniChaine(u"CorrectionMultiDocument"),
                                                          UniChaine(racine.path()));
    ASSERT_TRUE(dossier->EtablisLien(UniChaine(), UniChaine(), 0));
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<CtrlCorrecteur> ctrl =
        soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre, true);
    ctrl->AttacheTexteur(dossier.get());
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));

    int const autre = ctrl->documentCourant == 0 ? 1 : 0;
    Detection *ligne = nullptr;
    for (Affichage *a : ctrl->affichages)
        if (a->DonneNoDocument() == autre)
            for (auto const &record : a->DonneJetons())
                for (Detection *d : record->DonneDetections())
                    if (ligne == nullptr && d->DonneSouligne() != nullptr)
                        ligne = d;
    ASSERT_NE(ligne, nullptr) << "the other document has a detection";
    fenetre.MetsListeOuverte(true, {ligne});
    ctrl->SelectionListeModifiee();
    EXPECT_EQ(ctrl->documentCourant, autre);
    EXPECT_TRUE(ctrl->detectionCourante);
    EXPECT_EQ(ctrl->DonneAffichageCourant(), ligne->DonneAffichage());
    EXPECT_FALSE(ctrl->changementListe);

    ctrl->DetacheTexteur();
    soutien_quorvel::DetruisCorrecteur(ctrl);
    dossier.reset();
    StockageReponse::LibereSingletons();
}
