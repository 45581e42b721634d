// Walking the margin markers, the detections list's questions and order, the
// detailed analysis's n-th row and its window filled afresh, end to end on
// the staged modules with the engine's worker threads, the recording window
// and the test agent. The margin walk runs over the real markers of a French
// text with an English paragraph; a marker whose group dissolves while it is
// current is released before it goes (the sanitizer run shows any read of it
// afterwards).

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/FenAnaDet.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/GestionnaireMarqueurs.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

using correcteur::incremental::IterateurPhrases;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

std::u16string const kFrancais1 =
    u"Le jardin de ma grand-mère était rempli de fleurs magnifiques. Chaque matin, elle arrosait les rosiers avec "
    u"patience et regardait les oiseaux chanter dans les arbres.";
std::u16string const kAnglais = u"The weather was lovely and the children played happily in the garden all afternoon.";
std::u16string const kFrancais2 =
    u"Le soir venu, toute la famille se réunissait autour de la grande table pour partager le repas.";

// Three sentences, misspellings in the first and the last ("arbers", "cahud").
std::u16string const kTexteFautes =
    u"Les arbers du jardin sont grands. Les arbers du parc sont petits. Il fait cahud aujourd’hui.";

std::string Utf8(UniChaine const &u) { return QString(u).toStdString(); }

class Essai : public soutien_quorvel::EssaiCorrecteurOuvert {
protected:
    // The document opened, then the window attached as the zone attaches it
    // (the margin and the bubble are the window's).
    void OuvreAvecFenetre(std::u16string const &texte)
    {
        Ouvre({texte});
        ctrl->AttacheFenetre(&fenetre);
    }

    int Position(std::u16string const &texte) const
    {
        std::size_t const p = soutien_quorvel::TexteFenetre(fenetre).find(texte);
        return p == std::u16string::npos ? -1 : static_cast<int>(p);
    }

    int NbJournal(QString const &debut) const
    {
        int n = 0;
        for (QString const &ligne : fenetre.Journal())
            if (ligne.startsWith(debut))
                ++n;
        return n;
    }

};

// ---- The margin walk ----

class MarqueursSuivants : public Essai {
protected:
    void OuvreMarge()
    {
        OuvreAvecFenetre(kFrancais1 + u"\r" + kAnglais + u"\r" + kFrancais2);
        ASSERT_NE(ctrl->gestionnaireMarqueurs, nullptr);
        anglais = Unique(eTypeMarqueur::PassageAnglais);
        ASSERT_NE(anglais, nullptr);
        // A second marker over the last paragraph, as a grouping announces it.
        IterateurPhrases const soir = PhraseDe(kFrancais2);
        ctrl->gestionnaireMarqueurs->CreeMarqueur(eTypeMarqueur::PassageFrancais,
                                                  {soir.PremierJeton(), soir.DernierJeton()});
        francais = Unique(eTypeMarqueur::PassageFrancais);
        ASSERT_NE(francais, nullptr);
    }

    std::shared_ptr<Marqueur> Unique(eTypeMarqueur type) const
    {
        std::shared_ptr<Marqueur> trouve;
        for (std::shared_ptr<Marqueur> const &m : ctrl->gestionnaireMarqueurs->DonneMarqueurs())
            if (m->DonneType() == type) {
                EXPECT_EQ(trouve, nullptr) << "one marker of the kind expected";
                trouve = m;
            }
        return trouve;
    }

    IterateurPhrases PhraseDe(std::u16string const &debut) const
    {
        Affichage *a = ctrl->DonneAffichagePourPosition(Position(debut), false, nullptr);
        return ctrl->conteneurTexte->DonneIterateurPhrases(a->DonnePhrase());
    }

    // The row the margin lays out for a marker: its window range.
    static RangeeMarqueur Rangee(Marqueur *m)
    {
        return RangeeMarqueur{m, {{m->DonneDebut(), m->DonneFin()}}, 0, 0};
    }

    // The window's highlights over exactly the row's whole range.
    int NbSurlignements(RangeeMarqueur const &r) const
    {
        int n = 0;
        for (FenCorrecteurEnregistreuse::Surlignement const &s : fenetre.Surlignements())
            if (s.debut == r.intervalles.front().first && s.fin == r.intervalles.back().second)
                ++n;
        return n;
    }

    std::shared_ptr<Marqueur> anglais;
    std::shared_ptr<Marqueur> francais;
};

TEST_F(MarqueursSuivants, DeMarqueurEnMarqueurPuisPlusAucunPuisLePremier)
{
    OuvreMarge();
    RangeeMarqueur const a = Rangee(anglais.get());
    RangeeMarqueur const f = Rangee(francais.get());
    std::vector<RangeeMarqueur const *> const pile{&a, &f};
    // A free selection that the walk clears.
    fenetre.MetsSelection(Position(u"jardin") + 6, Position(u"jardin"));
    ctrl->TraiteChangementSelection();
    ASSERT_TRUE(ctrl->selectionLibre);

    struct Etape {
        char const *nom;
        Marqueur *courant;
        RangeeMarqueur const *surligne; // the row whose range is highlighted, or none
    };
    for (Etape const &e : {Etape{"le premier", anglais.get(), &a}, Etape{"le suivant", francais.get(), &f},
                           Etape{"après le dernier, aucun", nullptr, nullptr},
                           Etape{"de nouveau le premier", anglais.get(), &a}}) {
        SCOPED_TRACE(e.nom);
        fenetre.ViderJournal();
        ctrl->MarqueurSuivant(pile);
        EXPECT_EQ(ctrl->marqueurCourant, e.courant);
        EXPECT_EQ(anglais->EstSelectionnay(), e.courant == anglais.get());
        EXPECT_EQ(francais->EstSelectionnay(), e.courant == francais.get());
        // The marker let go takes its highlight with it; the chosen one's is there once.
        for (RangeeMarqueur const *r : pile)
            EXPECT_EQ(NbSurlignements(*r), r == e.surligne ? 1 : 0) << r->intervalles.front().first;
        if (e.surligne == nullptr) {
            // Released: the focus not moved.
            EXPECT_TRUE(ctrl->intervallesMarqueurCourant.empty());
            EXPECT_EQ(NbJournal(QStringLiteral("DonneFocusTexte")), 0);
            continue;
        }
        EXPECT_EQ(ctrl->intervallesMarqueurCourant, e.surligne->intervalles);
        FenCorrecteurEnregistreuse::Surlignement const &s = fenetre.Surlignements().back();
        EXPECT_EQ(s.debut, e.surligne->intervalles.front().first);
        EXPECT_EQ(s.fin, e.surligne->intervalles.back().second);
        marge::Rvb const c = marge::CouleurSurlignageSelection(e.courant->DonneCouleur());
        EXPECT_EQ(s.couleur, CouleurSurlignage::RVB(c.rouge, c.vert, c.bleu));
        EXPECT_EQ(NbJournal(QStringLiteral("DonneFocusTexte")), 1);
        EXPECT_FALSE(ctrl->selectionLibre);
        EXPECT_FALSE(ctrl->detectionCourante);
    }
    // A current marker outside the rows handed: the first of them.
    RangeeMarqueur const seule = Rangee(francais.get());
    ctrl->MarqueurSuivant({&seule});
    EXPECT_EQ(ctrl->marqueurCourant, francais.get());
    EXPECT_FALSE(anglais->EstSelectionnay());
    // No row at all, or rows that name no marker: released, nothing chosen.
    RangeeMarqueur const vide{nullptr, {{0, 1}}, 0, 0};
    RangeeMarqueur const sansIntervalle{anglais.get(), {}, 0, 0};
    std::vector<std::vector<RangeeMarqueur const *>> const sansMarqueur = {{}, {nullptr}, {&vide}, {&sansIntervalle}};
    for (std::vector<RangeeMarqueur const *> const &rangees : sansMarqueur) {
        ctrl->DeselectionneMarqueur();
        ctrl->MarqueurSuivant({&seule});
        ASSERT_NE(ctrl->marqueurCourant, nullptr);
        ctrl->MarqueurSuivant(rangees);
        EXPECT_EQ(ctrl->marqueurCourant, nullptr);
        EXPECT_FALSE(francais->EstSelectionnay());
        EXPECT_FALSE(anglais->EstSelectionnay());
    }
}

TEST_F(MarqueursSuivants, LesTroisModesDeSurlignage)
{
    OuvreMarge();
    int const debut = anglais->DonneDebut();
    int const fin = anglais->DonneFin();
    ASSERT_LT(debut + 30, fin);
    // Two ranges of one marker, as a marker cut by a removed sentence has.
    RangeeMarqueur const deux{anglais.get(), {{debut, debut + 10}, {debut + 20, fin}}, 0, 0};
    struct Cas {
        int mode;
        std::vector<std::pair<int, int>> attendus;
    };
    std::vector<std::pair<int, int>> const aucun;
    std::vector<std::pair<int, int>> const un{{debut, fin}};
    std::vector<std::pair<int, int>> const parIntervalle{{debut, debut + 10}, {debut + 20, fin}};
    for (Cas const &c : {Cas{0, aucun}, Cas{1, un}, Cas{2, parIntervalle}, Cas{3, aucun}, Cas{4, un},
                         Cas{-1, parIntervalle}, Cas{-2, un}}) {
        SCOPED_TRACE(c.mode);
        ctrl->DeselectionneMarqueur();
        ctrl->modeSurlignageMarqueurs = c.mode;
        std::size_t const avant = fenetre.Surlignements().size();
        fenetre.ViderJournal();
        ctrl->MarqueurSuivant({&deux});
        ASSERT_EQ(ctrl->marqueurCourant, anglais.get());
        std::vector<std::pair<int, int>> recus;
        for (std::size_t i = avant; i < fenetre.Surlignements().size(); ++i) {
            recus.emplace_back(fenetre.Surlignements()[i].debut, fenetre.Surlignements()[i].fin);
            EXPECT_EQ(fenetre.Surlignements()[i].couleur, CouleurSurlignage::RVB(204, 234, 255));
        }
        EXPECT_EQ(recus, c.attendus);
        // The focus goes to the text whatever the mode.
        EXPECT_EQ(NbJournal(QStringLiteral("DonneFocusTexte")), 1);
        EXPECT_FALSE(ctrl->modificationInterne);
    }
}

TEST(MarqueursCouleur, LesOctetsDuMarqueurDonnentCeuxDuSurlignage)
{
    // The bytes (0, 128, 255) of the platform's blue-green-red record are
    // red 255, green 128, blue 0: each becomes round(0.8 c + 51).
    EXPECT_EQ(marge::CouleurSurlignageSelection(marge::Rvb{255, 128, 0}), (marge::Rvb{255, 153, 51}));
}

// The margin deletes a marker when its group ends; the controller's plain
// pointer to it is released first, so the next walk never reads it.
TEST_F(MarqueursSuivants, LeGroupeDuMarqueurCourantSeDissoutAvantLAppelSuivant)
{
    OuvreMarge();
    RangeeMarqueur const a = Rangee(anglais.get());
    RangeeMarqueur const f = Rangee(francais.get());
    ctrl->MarqueurSuivant({&a, &f});
    ASSERT_EQ(ctrl->marqueurCourant, anglais.get());
    std::weak_ptr<Marqueur> const parti = anglais;
    GestionnaireMarqueurs::Intervalle const bornes{anglais->DonneDebutJeton(), anglais->DonneFinJeton()};
    anglais.reset();
    ctrl->gestionnaireMarqueurs->DonneCallbackDetruireGroupe(eTypeMarqueur::PassageAnglais)(bornes);
    EXPECT_TRUE(parti.expired()) << "nothing else keeps the marker: it is gone";
    EXPECT_EQ(ctrl->marqueurCourant, nullptr);
    EXPECT_TRUE(ctrl->intervallesMarqueurCourant.empty());
    // The rows the margin lays out next hold only the marker left.
    ctrl->MarqueurSuivant({&f});
    EXPECT_EQ(ctrl->marqueurCourant, francais.get());
    EXPECT_TRUE(francais->EstSelectionnay());
    // The last one going too leaves nothing current.
    GestionnaireMarqueurs::Intervalle const bornesF{francais->DonneDebutJeton(), francais->DonneFinJeton()};
    Marqueur const *dernier = francais.get();
    francais.reset();
    ctrl->gestionnaireMarqueurs->DonneCallbackDetruireGroupe(eTypeMarqueur::PassageFrancais)(bornesF);
    EXPECT_EQ(ctrl->marqueurCourant, nullptr);
    EXPECT_FALSE(ctrl->EstMarqueurSelectionne(dernier, {}));
    ctrl->MarqueurSuivant({});
    EXPECT_EQ(ctrl->marqueurCourant, nullptr);
}

// ---- The detections list, the n-th row, the detailed analysis ----

class ListeEtAnalyse : public Essai {
protected:
    void OuvreFautes() { OuvreAvecFenetre(kTexteFautes); }

    // The detection over the word made current, as a click on it makes it.
    bool VaA(std::u16string const &mot)
    {
        soutien_quorvel::RendsCourante(*ctrl, soutien_quorvel::DetectionSurMot(*ctrl, fenetre, mot));
        return ctrl->detectionCourante;
    }

    // The rows of the current sentence's analysis: one per word of each item.
    int NbLignesAnalyse() const
    {
        Affichage *a = ctrl->DonneAffichageCourant();
        int lignes = 0;
        int item = -1;
        while (a->DonneItemSuivant(item, false))
            lignes += a->DonneNbMots(item);
        return lignes;
    }
};

// A structural row that the list holds for a moment: never one of the
// controller's live rows.
class RangeePassagere : public ElementLDDParent {
public:
    int DonneNbTextes() const override { return 1; }
    ElementLDD *DonneRepresentant() const override { return nullptr; }
};

TEST_F(ListeEtAnalyse, DesElementsSontSelectionnes)
{
    OuvreFautes();
    Detection *arbers = soutien_quorvel::DetectionSurMot(*ctrl, fenetre, u"arbers");
    ASSERT_NE(arbers, nullptr);
    RangeePassagere passagere;
    struct Cas {
        char const *nom;
        bool courante;
        bool listeOuverte;
        std::vector<ElementLDD *> selection;
        bool attendu;
    };
    for (Cas const &c : {
             Cas{"une détection courante suffit", true, false, {}, true},
             Cas{"liste fermée", false, false, {arbers}, false},
             Cas{"liste ouverte et une détection choisie", false, true, {arbers}, true},
             Cas{"liste ouverte sans choix", false, true, {}, false},
             Cas{"une rangée qui n'est plus", false, true, {&passagere}, false},
         }) {
        SCOPED_TRACE(c.nom);
        if (c.courante)
            ASSERT_TRUE(VaA(u"arbers"));
        else
            ctrl->OublieDetectionCourante();
        fenetre.MetsListeOuverte(c.listeOuverte, c.selection);
        EXPECT_EQ(ctrl->ElementsSontSelectionnes(), c.attendu);
    }
}

TEST_F(ListeEtAnalyse, BasculerLOrdreDeLaListe)
{
    OuvreFautes();
    for (bool ouverte : {false, true}) {
        fenetre.MetsListeOuverte(ouverte);
        for (auto [avant, apres] : std::vector<std::pair<int, int>>{{2, 1}, {1, 2}, {0, 2}, {3, 2}, {-1, 2}}) {
            SCOPED_TRACE(testing::Message() << avant << (ouverte ? " ouverte" : " fermée"));
            fenetre.ViderJournal();
            int ordre = avant;
            ctrl->BasculeOrdreListe(ordre);
            EXPECT_EQ(ordre, apres);
            EXPECT_EQ(NbJournal(QStringLiteral("ActualiseListeDetections")), ouverte ? 1 : 0);
        }
    }
}

TEST_F(ListeEtAnalyse, UnClicSurLaDetectionDeLaBulleLaChoisitDansLaListe)
{
    OuvreFautes();
    ASSERT_TRUE(VaA(u"arbers"));
    Affichage *a = ctrl->DonneAffichageCourant();
    Souligne *souligne = a->DonneSouligne(ctrl->indiceDetectionCourante);
    ASSERT_NE(souligne, nullptr);
    // The list's row of the detection under the bubble.
    ElementLDD *rangee = ctrl->DonneElementDetectionCourante(nullptr);
    ASSERT_NE(rangee, nullptr);
    ctrl->AfficheInfobulle(1, false, souligne, true, nullptr, -1);
    ASSERT_NE(fenetre.Infobulle(), nullptr);
    ASSERT_EQ(fenetre.Infobulle()->DonneSouligne(), souligne);

    fenetre.ViderJournal();
    ctrl->SelectionneDetectionDeInfobulle(fenetre.Infobulle());
    EXPECT_EQ(fenetre.DernierElementMontre(), rangee);
    EXPECT_EQ(NbJournal(QStringLiteral("SelectionnePrisme")), 0);
    EXPECT_FALSE(ctrl->changementPrismeEnCours);

    // In the groupings prism the correction pane is chosen first.
    Filtre const *prisme = ctrl->prismeCourant;
    ctrl->prismeCourant = Prisme::FiltreRegroupements();
    fenetre.ViderJournal();
    ctrl->SelectionneDetectionDeInfobulle(fenetre.Infobulle());
    ctrl->prismeCourant = prisme;
    ASSERT_GE(fenetre.Journal().size(), 2);
    EXPECT_TRUE(fenetre.Journal().front().startsWith(QStringLiteral("SelectionnePrisme")))
        << fenetre.Journal().join(u'\n').toStdString();
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("RafraichisListeCorrections 1")));

    // Under an event that already holds the prism-change mark, the mark stays.
    ctrl->changementPrismeEnCours = true;
    ctrl->SelectionneDetectionDeInfobulle(fenetre.Infobulle());
    EXPECT_TRUE(ctrl->changementPrismeEnCours);
    ctrl->changementPrismeEnCours = false;

    // No bubble: nothing.
    fenetre.ViderJournal();
    ctrl->SelectionneDetectionDeInfobulle(nullptr);
    EXPECT_TRUE(fenetre.Journal().isEmpty());
}

TEST_F(ListeEtAnalyse, LaNiemeDetectionDeLAnalyse)
{
    OuvreFautes();
    ASSERT_TRUE(VaA(u"arbers"));
    Affichage *a = ctrl->DonneAffichageCourant();
    ctrl->analyseDetailleeOuverte = true;
    ctrl->RemplisAnalyseDetaillee(false);
    ASSERT_FALSE(ctrl->analyseDetailleeIndisponible);
    int const lignes = NbLignesAnalyse();
    ASSERT_GT(lignes, 4);
    int const arbers = ctrl->indiceDetectionCourante;
    int const jardin = a->NoJetonPourPosition(Position(u"jardin"));
    // The last row's item: the sentence's last item with a word.
    int dernierItem = -1;
    for (int item = -1; a->DonneItemSuivant(item, false);)
        if (a->DonneNbMots(item) > 0)
            dernierItem = item;

    struct Cas {
        char const *nom;
        int n;
        int attendu; // the current item afterwards
    };
    for (Cas const &c : {Cas{"la quatrième ligne: jardin", 3, jardin}, Cas{"la dernière ligne", lignes - 1, dernierItem},
                         Cas{"juste après la dernière", lignes, arbers}, Cas{"bien au-delà", INT_MAX, arbers},
                         Cas{"négative", -1, arbers}, Cas{"la plus petite", INT_MIN, arbers}}) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(VaA(u"arbers"));
        ctrl->RemplisAnalyseDetaillee(false);
        ctrl->SelectionneNiemeDetection(c.n);
        EXPECT_TRUE(ctrl->detectionCourante);
        EXPECT_EQ(ctrl->DonneAffichageCourant(), a);
        EXPECT_EQ(ctrl->indiceDetectionCourante, c.attendu);
        EXPECT_FALSE(ctrl->changementPrismeEnCours);
    }
    // While the analysis is not available nothing moves.
    ASSERT_TRUE(VaA(u"arbers"));
    ctrl->analyseDetailleeIndisponible = true;
    ctrl->SelectionneNiemeDetection(3);
    EXPECT_EQ(ctrl->indiceDetectionCourante, arbers);
}

TEST_F(ListeEtAnalyse, LAnalyseDetailleeSansPhraseAnalysee)
{
    ctrl = std::make_unique<CtrlCorrecteur>(*MoteurCorrecteur::Contexte(), false);
    ctrl->fenetre = &fenetre;
    ctrl->ActualiseAnalyseDetaillee(false);
    auto *fen = fenetre.FenAnalyse();
    ASSERT_NE(fen, nullptr);
    ASSERT_EQ(fen->lignes.size(), 1u);
    EXPECT_EQ(Utf8(fen->lignes[0]), "Aucune phrase analysée.<br />");
    EXPECT_FALSE(fen->active);
    EXPECT_FALSE(fen->impressionActive);
    EXPECT_TRUE(fen->entete.EstVide());
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("FenAnaDet MetsEntete \"\" 0")));
    EXPECT_EQ(fen->nbMontrages, 0);
    EXPECT_FALSE(ctrl->analyseDetailleeOuverte);
    // Shown on request, still disabled; the n-th row moves nothing.
    ctrl->ActualiseAnalyseDetaillee(true);
    EXPECT_EQ(fen->nbMontrages, 1);
    EXPECT_FALSE(fen->active);
    EXPECT_TRUE(ctrl->analyseDetailleeOuverte);
    ctrl->SelectionneNiemeDetection(0);
    EXPECT_FALSE(ctrl->detectionCourante);
}

TEST_F(ListeEtAnalyse, LAnalyseDetailleeDeLaPhraseCourante)
{
    OuvreFautes();
    ASSERT_TRUE(VaA(u"arbers"));
    Affichage *a = ctrl->DonneAffichageCourant();
    std::vector<UniChaine> attendues;
    ASSERT_TRUE(a->DonneResAnalyse()->DonneTexteAnalyse(attendues, true));
    ASSERT_FALSE(attendues.empty());

    // Disabled as before any analysis, then filled.
    ctrl->DonneFenAnaDet()->MetsActive(false);
    fenetre.ViderJournal();
    ctrl->ActualiseAnalyseDetaillee(true);
    auto *fen = fenetre.FenAnalyse();
    ASSERT_NE(fen, nullptr);
    ASSERT_EQ(fen->lignes.size(), attendues.size());
    for (std::size_t i = 0; i < attendues.size(); ++i)
        EXPECT_EQ(Utf8(fen->lignes[i]), Utf8(attendues[i])) << i;
    EXPECT_TRUE(fen->active);
    EXPECT_TRUE(fen->impressionActive);
    EXPECT_FALSE(ctrl->analyseDetailleeIndisponible);
    EXPECT_EQ(Utf8(fen->entete), std::to_string(a->DonneNbMotsPhrase()) + " mots, 1 détection");
    EXPECT_EQ(fen->nbMontrages, 1);
    // The header comes after the lines, the window is brought up last.
    auto const rang = [this](QString const &debut) {
        QStringList const &j = fenetre.Journal();
        for (int i = 0; i < j.size(); ++i)
            if (j[i].startsWith(debut))
                return i;
        return -1;
    };
    int const lignes = rang(QStringLiteral("FenAnaDet AfficheLignes"));
    int const entete = rang(QStringLiteral("FenAnaDet MetsEntete"));
    int const montre = rang(QStringLiteral("FenAnaDet Montre"));
    EXPECT_GE(lignes, 0);
    EXPECT_GT(entete, lignes);
    EXPECT_GT(montre, entete);

    // Without the flag it is filled and left where it is.
    ctrl->ActualiseAnalyseDetaillee(false);
    EXPECT_EQ(fen->nbMontrages, 1);
    EXPECT_TRUE(fen->active);
}

} // namespace
