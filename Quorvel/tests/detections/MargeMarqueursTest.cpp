// The margin markers end to end on the staged modules, with the engine's
// worker threads, the recording window (its text laid out with the test font)
// and the test agent: a passage in the other language and a block of dialogue
// lines become markers over exactly their tokens, painted in their column,
// with their tooltip; a click selects a marker and highlights its text, a
// second click lets it go; editing the passage into the main language removes
// its marker. Beside them, the token map's adding, subtracting and erasing on
// the text's real token iterators, the selection's release when its marker
// goes, and the margin's pure rules as tables.

#include <algorithm>
#include <functional>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/GestionnaireMarqueurs.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/Phrase.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;
using correcteur::incremental::IterateurJetonsTexte;
using correcteur::incremental::IterateurPhrases;

namespace {

std::u16string const kFrancais1 =
    u"Le jardin de ma grand-mère était rempli de fleurs magnifiques. Chaque matin, elle arrosait les rosiers avec "
    u"patience et regardait les oiseaux chanter dans les arbres.";
std::u16string const kAnglais = u"The weather was lovely and the children played happily in the garden all afternoon.";
std::u16string const kFrancais2 =
    u"Le soir venu, toute la famille se réunissait autour de la grande table pour partager le repas. Les enfants "
    u"racontaient leur journée pendant que les parents écoutaient en souriant.";
std::u16string const kEnFrancais = u"Il faisait très beau et les enfants jouaient joyeusement dans le jardin.";
std::u16string const kDialogue1 = u"— Bonjour, mon ami, dit-il en souriant.";
std::u16string const kDialogue2 = u"— Bonsoir, répondit-elle doucement.";
std::u16string const kDialogue3 = u"— Comment vas-tu aujourd’hui ?";

// A painted bar as the margin would draw it.
struct Barre {
    Marqueur *marqueur;
    uint32_t haut;
    uint32_t bas;
    bool selectionnay;
};

class Marge : public ::testing::Test {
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

    void Ouvre(std::u16string const &texte)
    {
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{texte});
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheFenetre(&fenetre);
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        ASSERT_NE(ctrl->gestionnaireMarqueurs, nullptr);
    }

    GestionnaireMarqueurs &Gestionnaire() const { return *ctrl->gestionnaireMarqueurs; }

    int Position(std::u16string const &texte) const
    {
        std::u16string const vue = soutien_quorvel::TexteFenetre(fenetre);
        std::size_t const p = vue.find(texte);
        return p == std::u16string::npos ? -1 : static_cast<int>(p);
    }

    std::vector<std::shared_ptr<Marqueur>> MarqueursDe(eTypeMarqueur type) const
    {
        std::vector<std::shared_ptr<Marqueur>> de;
        for (std::shared_ptr<Marqueur> const &m : Gestionnaire().DonneMarqueurs())
            if (m->DonneType() == type)
                de.push_back(m);
        return de;
    }

    std::vector<Barre> Peins()
    {
        std::vector<Barre> barres;
        Gestionnaire().PourChaqueMarqueurAPeindre(
            [&barres](Marqueur *m, uint32_t haut, uint32_t bas, bool sel) { barres.push_back({m, haut, bas, sel}); });
        return barres;
    }

    // The sentence iterator of the display whose text starts with the given one.
    IterateurPhrases PhraseDe(std::u16string const &debut) const
    {
        int const p = Position(debut);
        Affichage *a = ctrl->DonneAffichagePourPosition(p, false, nullptr);
        return ctrl->conteneurTexte->DonneIterateurPhrases(a->DonnePhrase());
    }

    // Types over [debut, fin) as the text view does, then lets the cursor go.
    void Remplace(int debut, int fin, std::u16string const &texte)
    {
        UniChaine const tape{std::u16string_view(texte)};
        ASSERT_TRUE(ctrl->AccepteModificationFenetre(debut, fin, tape));
        fenetre.RemplaceIntervalle(debut, fin, tape, true);
        ctrl->NoteModificationFenetre(debut, fin, tape);
    }

    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

std::u16string TexteAvecAnglais()
{
    return kFrancais1 + u"\r" + kAnglais + u"\r" + kFrancais2;
}

std::u16string TexteAvecDialogue()
{
    return kFrancais1 + u"\r" + kDialogue1 + u"\r" + kDialogue2 + u"\r" + kDialogue3 + u"\r" + kFrancais2;
}

// ---- A passage in English inside a French text ----

TEST_F(Marge, UnParagrapheAnglaisDonneUnMarqueurSurExactementSesJetons)
{
    Ouvre(TexteAvecAnglais());
    std::vector<std::shared_ptr<Marqueur>> const langues = MarqueursDe(eTypeMarqueur::PassageAnglais);
    ASSERT_EQ(langues.size(), 1u);
    EXPECT_TRUE(MarqueursDe(eTypeMarqueur::PassageFrancais).empty());
    Marqueur const &m = *langues.front();
    // Over the paragraph's first to last token.
    IterateurPhrases const phrase = PhraseDe(kAnglais);
    EXPECT_EQ(m.DonneDebutJeton(), phrase.PremierJeton());
    EXPECT_EQ(m.DonneFinJeton(), phrase.DernierJeton());
    int const debut = Position(kAnglais);
    EXPECT_EQ(m.DonneDebut(), debut);
    EXPECT_EQ(m.DonneFin(), debut + static_cast<int>(kAnglais.size()));
    EXPECT_FALSE(m.EstInvalide());
    EXPECT_TRUE(m.EstAffiche());
    EXPECT_TRUE(m.EstVisible(MoteurCorrecteur::Contexte(), false));
    EXPECT_FALSE(m.EstVisible(MoteurCorrecteur::Contexte(), true));
    ASSERT_NE(m.DonneInfobulle(), nullptr);
    EXPECT_EQ(m.DonneInfobulle()->Texte(), u"Passage en anglais");

    // Painted once, in column 1, from the top of its first line to the
    // bottom of its last.
    std::vector<Barre> const barres = Peins();
    ASSERT_EQ(barres.size(), 1u);
    EXPECT_EQ(barres[0].marqueur, langues.front().get());
    EXPECT_EQ(barres[0].marqueur->DonnePositionX(), 5);
    EXPECT_EQ(static_cast<int>(barres[0].haut), fenetre.DonnePointPourPosition(debut).first);
    EXPECT_EQ(static_cast<int>(barres[0].bas),
              fenetre.DonnePointPourPosition(debut + static_cast<int>(kAnglais.size()) - 1).second);
    EXPECT_FALSE(barres[0].selectionnay);

    // Its tooltip in column 1, none in column 2 nor below it.
    int32_t const milieu = static_cast<int32_t>((barres[0].haut + barres[0].bas) / 2);
    UniChaine texte(u"inchangé");
    EXPECT_FALSE(Gestionnaire().DonneInfobulle(true, milieu, texte));
    EXPECT_EQ(texte.Texte(), u"inchangé");
    EXPECT_TRUE(Gestionnaire().DonneInfobulle(false, milieu, texte));
    EXPECT_EQ(texte.Texte(), u"Passage en anglais");
    UniChaine rien;
    EXPECT_FALSE(Gestionnaire().DonneInfobulle(false, static_cast<int32_t>(barres[0].bas) + 40, rien));
}

TEST_F(Marge, UnClicSelectionneLeMarqueurEtSurligneSonTexteUnSecondLeLache)
{
    Ouvre(TexteAvecAnglais());
    std::vector<Barre> barres = Peins();
    ASSERT_EQ(barres.size(), 1u);
    Marqueur *m = barres[0].marqueur;
    int32_t const y = static_cast<int32_t>(barres[0].haut) + 1;
    int const debut = Position(kAnglais);
    int const fin = debut + static_cast<int>(kAnglais.size());

    fenetre.ViderJournal();
    Gestionnaire().TraiteClic(1, y, false);
    EXPECT_EQ(ctrl->marqueurCourant, m);
    EXPECT_TRUE(m->EstSelectionnay());
    ASSERT_FALSE(fenetre.Surlignements().empty());
    FenCorrecteurEnregistreuse::Surlignement const &s = fenetre.Surlignements().back();
    EXPECT_EQ(s.debut, debut);
    EXPECT_EQ(s.fin, fin);
    // 0.8 c + 51 of (191, 229, 255).
    EXPECT_EQ(s.couleur, CouleurSurlignage::RVB(204, 234, 255));
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("DonneFocusTexte")));
    barres = Peins();
    ASSERT_EQ(barres.size(), 1u);
    EXPECT_TRUE(barres[0].selectionnay);

    // A second click on the stack of one marker lets it go.
    Gestionnaire().TraiteClic(1, y, false);
    EXPECT_EQ(ctrl->marqueurCourant, nullptr);
    EXPECT_FALSE(m->EstSelectionnay());
    EXPECT_FALSE(Peins()[0].selectionnay);
    // Selected again and left so: the controller goes with a marker selected.
    Gestionnaire().TraiteClic(1, y, false);
    EXPECT_EQ(ctrl->marqueurCourant, m);
}

TEST_F(Marge, UnClicHorsDesMarqueursSelectionneLaPhraseDeLaLigne)
{
    Ouvre(TexteAvecAnglais());
    ASSERT_EQ(Peins().size(), 1u);
    int const p = Position(u"Chaque matin");
    int32_t const y = fenetre.DonnePointPourPosition(p).first + 1;
    fenetre.ViderJournal();
    // Column 1 holds no marker at that height: the line's sentence is selected.
    Gestionnaire().TraiteClic(1, y, false);
    EXPECT_EQ(ctrl->marqueurCourant, nullptr);
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("SelectionneIntervalle")));

    // Above the first line and below the last there is no line: nothing.
    auto const basTexte = fenetre.DonnePointPourPosition(static_cast<int>(fenetre.Texte().size())).second;
    for (int32_t hors : {-50, -1, basTexte + 5, basTexte + 5000}) {
        SCOPED_TRACE(hors);
        fenetre.ViderJournal();
        Gestionnaire().TraiteClic(0, hors, false);
        Gestionnaire().TraiteClic(2, hors, true);
        EXPECT_FALSE(fenetre.ARecu(QStringLiteral("SelectionneIntervalle")));
        EXPECT_EQ(ctrl->marqueurCourant, nullptr);
    }
}

TEST_F(Marge, LeParagrapheRecritEnFrancaisPerdSonMarqueur)
{
    Ouvre(TexteAvecAnglais());
    ASSERT_EQ(MarqueursDe(eTypeMarqueur::PassageAnglais).size(), 1u);
    // Select it first: the marker that goes takes the selection with it.
    std::vector<Barre> const barres = Peins();
    ASSERT_EQ(barres.size(), 1u);
    Gestionnaire().TraiteClic(1, static_cast<int32_t>(barres[0].haut) + 1, false);
    ASSERT_NE(ctrl->marqueurCourant, nullptr);

    int const debut = Position(kAnglais);
    Remplace(debut, debut + static_cast<int>(kAnglais.size()), kEnFrancais);
    // While the window holds the edit the margin paints nothing.
    if (ctrl->modificationEnAttente) {
        bool appele = false;
        EXPECT_FALSE(Gestionnaire().PourChaqueMarqueurAPeindre([&appele](Marqueur *, uint32_t, uint32_t, bool) {
            appele = true;
        }));
        EXPECT_FALSE(appele);
    }
    ctrl->SelectionFenetreAChange();
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_NE(Position(kEnFrancais), -1);
    EXPECT_TRUE(MarqueursDe(eTypeMarqueur::PassageAnglais).empty());
    EXPECT_EQ(ctrl->marqueurCourant, nullptr);
    EXPECT_TRUE(Peins().empty());
}

// ---- The layout kept between paints ----

// What the margin shows and what a click reads: the painted bars, then the
// rows with their text ranges.
struct Disposition {
    std::vector<std::tuple<Marqueur *, uint32_t, uint32_t, bool>> barres;
    std::vector<std::tuple<Marqueur *, std::vector<std::pair<int32_t, int32_t>>, int32_t, int32_t>> rangees;
    bool operator==(Disposition const &) const = default;
};

std::ostream &operator<<(std::ostream &flux, Disposition const &d)
{
    for (auto const &[m, haut, bas, sel] : d.barres)
        flux << "[" << static_cast<int>(m->DonneType()) << " " << haut << "-" << bas << (sel ? " sel" : "") << "]";
    flux << " rows:";
    for (auto const &[m, intervalles, haut, bas] : d.rangees) {
        flux << " (" << static_cast<int>(m->DonneType()) << " " << haut << "-" << bas;
        for (auto const &[a, b] : intervalles)
            flux << " " << a << ".." << b;
        flux << ")";
    }
    return flux;
}

class MargeGardee : public Marge {
protected:
    Disposition Releve()
    {
        Disposition d;
        Gestionnaire().PourChaqueMarqueurAPeindre([&d](Marqueur *m, uint32_t haut, uint32_t bas, bool sel) {
            d.barres.emplace_back(m, haut, bas, sel);
        });
        for (auto const &[cle, r] : Gestionnaire().DonneRangees())
            d.rangees.emplace_back(r.marqueur, r.intervalles, r.haut, r.bas);
        return d;
    }

    // The edit typed, then the cursor let go and the work of the displays done.
    void Tape(int debut, int fin, std::u16string const &texte)
    {
        Remplace(debut, fin, texte);
        ctrl->SelectionFenetreAChange();
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }
};

// Every operation of a correction that moves a marker, on the real controller
// and modules: the layout the manager kept (warmed just before) and one
// measured afresh must be the same, bar for bar and row for row.
TEST_F(MargeGardee, LaDispositionGardeeEstCelleQuiSeRefaitApresChaqueOperation)
{
    std::u16string const fautes = u"Les arbers du jardin sont vraimment grands et verts.";
    Ouvre(kFrancais1 + u"\r" + kAnglais + u"\r" + fautes + u"\r" + kDialogue1 + u"\r" + kDialogue2 + u"\r" +
          kFrancais2);
    // The engine's markers (the English paragraph, the dialogue) and one over
    // the last paragraph; the first paragraph has none, so that an edit there
    // only moves the markers after it.
    IterateurPhrases const dernier = PhraseDe(kFrancais2);
    Gestionnaire().CreeMarqueur(eTypeMarqueur::PassageAutreLangue, {dernier.PremierJeton(), dernier.DernierJeton()});
    ASSERT_EQ(MarqueursDe(eTypeMarqueur::PassageAnglais).size(), 1u);
    ASSERT_EQ(MarqueursDe(eTypeMarqueur::Dialogue).size(), 1u);
    // A visible range that edits do not change, as a window scrolled to the
    // top: only what the edits move then tells a kept layout from a stale one.
    fenetre.MetsZoneVisible(0, Position(kFrancais2) + 20);
    ASSERT_FALSE(Releve().barres.empty());

    struct Operation {
        char const *nom;
        std::function<void()> faire;
    };
    std::vector<Operation> const operations = {
        {"saisieEnTete", [&] { Tape(0, 0, u"Hier, "); }},
        {"saisieDansUnMot", [&] { Tape(Position(u"magnifiques"), Position(u"magnifiques") + 2, u"MAG"); }},
        {"motEffaceDevant", [&] { Tape(Position(u"rempli"), Position(u"rempli") + 7, u""); }},
        {"correctionAppliquee",
         [&] {
             Detection *d = soutien_quorvel::DetectionSurMot(*ctrl, fenetre, u"arbers");
             ASSERT_NE(d, nullptr);
             int premier = 0, dernier = 0;
             d->DonneBornes(premier, dernier);
             ASSERT_TRUE(d->DonneAffichage()->AppliqueCorrection(premier, true, false, {}, nullptr, nullptr));
             ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
         }},
        // A correction written into a sentence moves the ends of a marker
        // after the word within its display, which stays.
        {"correctionDevantUnMarqueur",
         [&] {
             IterateurPhrases const p = PhraseDe(u"du jardin");
             int32_t const dernier = p.DonnePhrase()->NbJetonsOpt().value_or(0) - 1;
             ASSERT_GT(dernier, 0);
             Gestionnaire().CreeMarqueur(eTypeMarqueur::PassageAutreLangue,
                                         {IterateurJetonsTexte(p, dernier), IterateurJetonsTexte(p, dernier)});
             Disposition const avant = Releve();
             Affichage const *a = ctrl->DonneAffichagePourPosition(Position(u"du jardin"), false, nullptr);
             Detection *d = soutien_quorvel::DetectionSurMot(*ctrl, fenetre, u"vraimment");
             ASSERT_NE(d, nullptr);
             int premier = 0, fin = 0;
             d->DonneBornes(premier, fin);
             ASSERT_TRUE(d->DonneAffichage()->AppliqueCorrection(premier, true, false, {}, nullptr, nullptr));
             ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
             ASSERT_EQ(Position(u"vraimment"), -1);
             EXPECT_EQ(ctrl->DonneAffichagePourPosition(Position(u"du jardin"), false, nullptr), a)
                 << "the correction is written into the same display";
             EXPECT_NE(Releve(), avant);
         }},
        {"paragrapheInsere", [&] { Tape(Position(kAnglais), Position(kAnglais), u"Un paragraphe de plus ici.\r"); }},
        {"phraseRetiree",
         [&] { Tape(Position(kDialogue2), Position(kDialogue2) + static_cast<int>(kDialogue2.size()), u""); }},
        {"paragrapheRecrit",
         [&] { Tape(Position(kAnglais), Position(kAnglais) + static_cast<int>(kAnglais.size()), kEnFrancais); }},
        {"marqueurAjoute",
         [&] {
             IterateurPhrases const p = PhraseDe(kFrancais2);
             Gestionnaire().CreeMarqueur(eTypeMarqueur::PassageFrancais, {p.PremierJeton(), p.DernierJeton()});
         }},
        {"phraseOubliee", [&] { Gestionnaire().OubliePhrase(PhraseDe(kDialogue1)); }},
        {"largeurChangee", [&] { fenetre.MetsLargeurMiseEnPage(250); }},
        {"selectionDUnMarqueur",
         [&] {
             Disposition const d = Releve();
             ASSERT_FALSE(d.barres.empty());
             Gestionnaire().TraiteClic(1, static_cast<int32_t>(std::get<1>(d.barres.back())) + 1, false);
         }},
        {"saisieEnFin", [&] { Tape(Position(kFrancais2) + 3, Position(kFrancais2) + 3, u"très "); }},
        {"zoneVisibleReduite", [&] { fenetre.MetsZoneVisible(0, Position(kFrancais2)); }},
        {"zoneVisibleEntiere", [&] { fenetre.MetsZoneVisible(0, 1 << 30); }},
    };
    for (Operation const &o : operations) {
        SCOPED_TRACE(o.nom);
        Releve();
        o.faire();
        Disposition const gardee = Releve();
        // Laid out again with the ends each marker kept, then measured
        // from nothing: all three the same.
        Gestionnaire().OublieDisposition();
        Disposition const refaite = Releve();
        EXPECT_EQ(gardee, refaite);
        Gestionnaire().OublieDisposition();
        Marqueur::OublieMesures();
        EXPECT_EQ(gardee, Releve());
    }
}

// ---- Dialogues ----

// The staged modules mark the lines of dialogue: the engine's grouping joins
// the three lines into one block.
class MargeDialogue : public Marge {
protected:
    void OuvreDialogue()
    {
        Ouvre(TexteAvecDialogue());
        std::vector<std::shared_ptr<Marqueur>> const dialogues = MarqueursDe(eTypeMarqueur::Dialogue);
        ASSERT_EQ(dialogues.size(), 1u) << "the lines of dialogue form one block";
        dissous = Gestionnaire().DonneCallbackDetruireGroupe(eTypeMarqueur::Dialogue);
        bloc = {dialogues.front()->DonneDebutJeton(), dialogues.front()->DonneFinJeton()};
        EXPECT_EQ(bloc.first.DonneIterateurPhrases(), PhraseDe(kDialogue1));
        EXPECT_EQ(bloc.second.DonneIterateurPhrases(), PhraseDe(kDialogue3));
    }
    std::function<void(GestionnaireMarqueurs::Intervalle const &)> dissous;
    GestionnaireMarqueurs::Intervalle bloc;
};

TEST_F(MargeDialogue, DesLignesDeDialogueDonnentUnMarqueurDeDialogueEnColonne2)
{
    OuvreDialogue();
    std::vector<std::shared_ptr<Marqueur>> const dialogues = MarqueursDe(eTypeMarqueur::Dialogue);
    ASSERT_EQ(dialogues.size(), 1u);
    int const debut = Position(kDialogue1);
    int const fin = Position(kDialogue3) + static_cast<int>(kDialogue3.size());
    for (std::shared_ptr<Marqueur> const &m : dialogues) {
        EXPECT_GE(m->DonneDebut(), debut);
        EXPECT_LE(m->DonneFin(), fin);
    }
    std::vector<Barre> const barres = Peins();
    ASSERT_FALSE(barres.empty());
    for (Barre const &b : barres) {
        EXPECT_EQ(b.marqueur->DonneType(), eTypeMarqueur::Dialogue);
        EXPECT_EQ(b.marqueur->DonnePositionX(), 11);
    }
    UniChaine texte;
    EXPECT_TRUE(Gestionnaire().DonneInfobulle(true, static_cast<int32_t>(barres[0].haut), texte));
    EXPECT_EQ(texte.Texte(), u"Dialogue");
    // Next to a passage in the other language: each in its column.
    IterateurPhrases const francais = PhraseDe(u"Chaque matin");
    Gestionnaire().CreeMarqueur(eTypeMarqueur::PassageFrancais, {francais.PremierJeton(), PhraseDe(kDialogue2).DernierJeton()});
    int colonne1 = 0, colonne2 = 0;
    for (Barre const &b : Peins())
        ++(b.marqueur->DonnePositionX() == 5 ? colonne1 : colonne2);
    EXPECT_GE(colonne1, 1);
    EXPECT_GE(colonne2, 1);

    // Dissolving the group of the selected marker lets the selection go first.
    std::vector<Barre> const apres = Peins();
    auto const dialogue = std::find_if(apres.begin(), apres.end(), [](Barre const &b) {
        return b.marqueur->DonneType() == eTypeMarqueur::Dialogue;
    });
    ASSERT_NE(dialogue, apres.end());
    Gestionnaire().TraiteClic(2, static_cast<int32_t>(dialogue->haut), false);
    ASSERT_EQ(ctrl->marqueurCourant, dialogue->marqueur);
    dissous(bloc);
    EXPECT_EQ(ctrl->marqueurCourant, nullptr);
    EXPECT_TRUE(MarqueursDe(eTypeMarqueur::Dialogue).empty());
}

TEST_F(MargeDialogue, UnePhraseOteeDansLeBlocLeLaisseEnDeuxMorceaux)
{
    OuvreDialogue();
    std::shared_ptr<Marqueur> const m = MarqueursDe(eTypeMarqueur::Dialogue).front();
    Gestionnaire().OubliePhrase(PhraseDe(kDialogue2));
    ASSERT_EQ(Gestionnaire().DonneCarte().iterative_size(), 2u);
    for (auto const &segment : Gestionnaire().DonneCarte())
        EXPECT_EQ(segment.second, GestionnaireMarqueurs::EnsembleMarqueurs{m});
    EXPECT_TRUE(Gestionnaire().Contient(m.get()));
}

// The selected marker never outlives its last token: the manager drops the
// controller's selection when the marker leaves the map.
TEST_F(MargeDialogue, OterLesPhrasesDunBlocSelectionneLacheLaSelection)
{
    OuvreDialogue();
    std::vector<Barre> const barres = Peins();
    ASSERT_FALSE(barres.empty());
    Gestionnaire().TraiteClic(2, static_cast<int32_t>(barres[0].haut), false);
    Marqueur *selectionne = ctrl->marqueurCourant;
    ASSERT_NE(selectionne, nullptr);
    IterateurJetonsTexte const debut = selectionne->DonneDebutJeton();
    IterateurJetonsTexte const fin = selectionne->DonneFinJeton();
    // Every sentence of the block forgotten as the engine removes them.
    for (IterateurPhrases p = debut.DonneIterateurPhrases(); p <= fin.DonneIterateurPhrases(); ++p)
        Gestionnaire().OubliePhrase(p);
    EXPECT_FALSE(Gestionnaire().Contient(selectionne));
    EXPECT_EQ(ctrl->marqueurCourant, nullptr);
    // The next layout lets the marker go; nothing refers to it any more.
    EXPECT_TRUE(Peins().empty() || std::none_of(Peins().begin(), Peins().end(), [&](Barre const &b) {
                    return b.marqueur == selectionne;
                }));
    EXPECT_FALSE(ctrl->EstMarqueurSelectionne(selectionne, {}));
}

// Dialogue and quoted speech on real passages of the staged modules become
// dialogue blocks in column 2; a quoted word or a term does not.
TEST_F(Marge, LesDialoguesDesTextesReelsDonnentDesBlocs)
{
    struct Cas {
        char const *nom;
        std::u16string passage;
        // The block covers from couvert to the end of jusqua; empty: no block.
        std::u16string couvert;
        std::u16string jusqua;
    };
    std::vector<Cas> const cas = {
        {"tiretsFrancais", u"— Tu viens ce soir ? demanda-t-elle.\r— Oui, je viendrai avec plaisir.", u"Tu viens",
         u"avec plaisir"},
        {"guillemetsFrancais", u"Il répondit : « Je viendrai demain avec mes amis. »", u"Je viendrai", u"mes amis"},
        {"verbeDeParoleFrancais", u"« Nous partirons à l’aube », annonça le capitaine.", u"Nous partirons",
         u"à l’aube"},
        {"guillemetsAnglais", u"“I will come tomorrow,” she said with a smile.", u"I will", u"come tomorrow"},
        {"motCite", u"Le mot « jardin » vient du francique.", u"", u""},
        {"termeAnglais", u"These so-called “smart” phones are everywhere today.", u"", u""},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvre(kFrancais1 + u"\r" + c.passage + u"\r" + kFrancais2);
        std::vector<std::shared_ptr<Marqueur>> const dialogues = MarqueursDe(eTypeMarqueur::Dialogue);
        if (c.couvert.empty()) {
            EXPECT_TRUE(dialogues.empty());
        } else {
            ASSERT_EQ(dialogues.size(), 1u);
            int const debut = Position(c.couvert);
            int const fin = Position(c.jusqua) + static_cast<int>(c.jusqua.size());
            ASSERT_GE(debut, 0);
            ASSERT_GT(fin, debut);
            EXPECT_LE(dialogues.front()->DonneDebut(), debut);
            EXPECT_GE(dialogues.front()->DonneFin(), fin);
            // Nothing of the narrative around it.
            EXPECT_GE(dialogues.front()->DonneDebut(), Position(c.passage.substr(0, 5)));
            EXPECT_LE(dialogues.front()->DonneFin(), Position(kFrancais2));
            std::vector<Barre> const barres = Peins();
            // Seen once on a loaded machine: the block found but not painted.
            // What the margin painted instead tells which layout step lost it.
            std::string peint;
            for (Barre const &b : barres)
                peint += " [type " + std::to_string(static_cast<int>(b.marqueur->DonneType())) + " " +
                         std::to_string(b.haut) + "-" + std::to_string(b.bas) + "]";
            EXPECT_TRUE(std::any_of(barres.begin(), barres.end(), [](Barre const &b) {
                return b.marqueur->DonneType() == eTypeMarqueur::Dialogue && b.marqueur->DonnePositionX() == 11;
            })) << "painted:" << peint << "; block " << dialogues.front()->DonneDebut() << "-"
                << dialogues.front()->DonneFin() << " at y " << fenetre.DonnePointPourPosition(debut).first;
        }
        soutien_quorvel::DetruisCorrecteur(ctrl);
    }
}

// A dialogue that opens a passage in the other language starts on the same
// token as the passage: both are painted, each in its column, whichever the
// segment's set (ordered by address) gives first.
TEST_F(Marge, DeuxMarqueursDeTypesDifferentsAuMemeDebutSontPeintsTousLesDeux)
{
    struct Cas {
        char const *nom;
        eTypeMarqueur premier;
        eTypeMarqueur second;
    };
    std::vector<Cas> const cas = {
        {"dialogueDAbord", eTypeMarqueur::Dialogue, eTypeMarqueur::PassageAnglais},
        {"passageDAbord", eTypeMarqueur::PassageAnglais, eTypeMarqueur::Dialogue},
        {"deuxLangues", eTypeMarqueur::PassageFrancais, eTypeMarqueur::PassageAnglais},
    };
    Ouvre(kFrancais1 + u"\r" + kFrancais2);
    IterateurPhrases const p2 = PhraseDe(u"Chaque matin");
    IterateurPhrases const p3 = PhraseDe(u"Le soir");
    int32_t const haut = fenetre.DonnePointPourPosition(Position(u"Chaque matin")).first;
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Gestionnaire().Vide();
        // Over one sentence and over two: the same start, other ends.
        Gestionnaire().CreeMarqueur(c.premier, {p2.PremierJeton(), p2.DernierJeton()});
        Gestionnaire().CreeMarqueur(c.second, {p2.PremierJeton(), p3.DernierJeton()});
        ASSERT_EQ(Gestionnaire().DonneMarqueurs().size(), 2u);
        std::vector<std::shared_ptr<Marqueur>> const visibles =
            ctrl->DonneMarqueursVisibles(0, fenetre.DonneLongueurTexte());
        ASSERT_EQ(visibles.size(), 2u);
        EXPECT_EQ(visibles[0]->DonneDebut(), visibles[1]->DonneDebut());
        EXPECT_NE(visibles[0]->DonneType(), visibles[1]->DonneType());
        // Each is painted: where two of column 1 overlap, a segment shows
        // one of them, and the longer one has its own below.
        std::vector<Barre> const barres = Peins();
        for (eTypeMarqueur const type : {c.premier, c.second}) {
            SCOPED_TRACE(static_cast<int>(type));
            EXPECT_TRUE(std::any_of(barres.begin(), barres.end(),
                                    [&](Barre const &b) { return b.marqueur->DonneType() == type; }));
        }
        // Both columns' bars start on the sentence's line.
        for (int const colonne : {5, 11}) {
            bool const attendue = std::any_of(visibles.begin(), visibles.end(), [colonne](auto const &m) {
                return m->DonnePositionX() == colonne;
            });
            EXPECT_EQ(std::any_of(barres.begin(), barres.end(),
                                  [&](Barre const &b) {
                                      return b.marqueur->DonnePositionX() == colonne &&
                                             static_cast<int32_t>(b.haut) == haut;
                                  }),
                      attendue)
                << "column x " << colonne;
        }
    }

    // Two of one kind at one start: the first found alone is laid out.
    Gestionnaire().Vide();
    Gestionnaire().CreeMarqueur(eTypeMarqueur::Dialogue, {p2.PremierJeton(), p2.DernierJeton()});
    Gestionnaire().CreeMarqueur(eTypeMarqueur::Dialogue, {p2.PremierJeton(), p3.DernierJeton()});
    ASSERT_EQ(Gestionnaire().DonneMarqueurs().size(), 2u);
    std::vector<std::shared_ptr<Marqueur>> const visibles =
        ctrl->DonneMarqueursVisibles(0, fenetre.DonneLongueurTexte());
    EXPECT_EQ(visibles.size(), 1u);
    std::vector<Barre> const barres = Peins();
    ASSERT_EQ(barres.size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(barres[0].haut), haut);
}

TEST_F(Marge, ViderLeGestionnaireLacheLaSelection)
{
    Ouvre(TexteAvecAnglais());
    std::vector<Barre> const barres = Peins();
    ASSERT_EQ(barres.size(), 1u);
    Gestionnaire().TraiteClic(1, static_cast<int32_t>(barres[0].haut) + 1, false);
    ASSERT_NE(ctrl->marqueurCourant, nullptr);
    Gestionnaire().Vide();
    EXPECT_EQ(ctrl->marqueurCourant, nullptr);
    EXPECT_TRUE(ctrl->intervallesMarqueurCourant.empty());
    EXPECT_TRUE(Gestionnaire().DonneMarqueurs().empty());
    EXPECT_TRUE(Peins().empty());
    UniChaine texte;
    EXPECT_FALSE(Gestionnaire().DonneInfobulle(false, static_cast<int32_t>(barres[0].haut) + 1, texte));
}

// ---- The token map on the text's real tokens ----

TEST_F(Marge, AjouterRetrancherEtEffacerDesIntervallesDeJetons)
{
    Ouvre(kFrancais1 + u"\r" + kFrancais2);
    Gestionnaire().Vide();
    IterateurPhrases const p1 = PhraseDe(u"Le jardin");
    IterateurPhrases const p2 = PhraseDe(u"Chaque matin");
    IterateurPhrases const p3 = PhraseDe(u"Le soir");
    IterateurPhrases const p4 = PhraseDe(u"Les enfants");
    ASSERT_TRUE(p1 < p2 && p2 < p3 && p3 < p4);

    // A block over four sentences; removing the second and third leaves it
    // in two separate pieces over the others.
    Gestionnaire().CreeMarqueur(eTypeMarqueur::Dialogue, {p1.PremierJeton(), p4.DernierJeton()});
    ASSERT_EQ(Gestionnaire().DonneCarte().iterative_size(), 1u);
    std::shared_ptr<Marqueur> const bloc = Gestionnaire().DonneMarqueurs().front();
    Gestionnaire().OubliePhrase(p2);
    Gestionnaire().OubliePhrase(p3);
    ASSERT_EQ(Gestionnaire().DonneCarte().iterative_size(), 2u);
    auto it = Gestionnaire().DonneCarte().begin();
    EXPECT_EQ(boost::icl::lower(it->first).DonneJeton(), p1.PremierJeton());
    EXPECT_EQ(boost::icl::upper(it->first).DonneJeton(), p1.DernierJeton());
    ++it;
    EXPECT_EQ(boost::icl::lower(it->first).DonneJeton(), p4.PremierJeton());
    EXPECT_EQ(boost::icl::upper(it->first).DonneJeton(), p4.DernierJeton());
    EXPECT_EQ(it->second, GestionnaireMarqueurs::EnsembleMarqueurs{bloc});

    // Two overlapping groups of one kind: the segments hold both where they
    // overlap; dissolving the second removes the first one found from the
    // start of its interval, which is the other group's marker.
    Gestionnaire().Vide();
    Gestionnaire().CreeMarqueur(eTypeMarqueur::Dialogue, {p1.PremierJeton(), p2.DernierJeton()});
    std::shared_ptr<Marqueur> const premier = Gestionnaire().DonneMarqueurs().front();
    Gestionnaire().CreeMarqueur(eTypeMarqueur::Dialogue, {p2.PremierJeton(), p3.DernierJeton()});
    EXPECT_EQ(Gestionnaire().DonneCarte().iterative_size(), 3u);
    std::shared_ptr<Marqueur> const retire =
        Gestionnaire().RetireMarqueur({p2.PremierJeton(), p3.DernierJeton()},
                                      [](eTypeMarqueur t) { return t == eTypeMarqueur::Dialogue; });
    ASSERT_NE(retire, nullptr);
    // Which one goes depends on the set's order (by address): the first
    // keeps its first sentence, the second goes whole.
    EXPECT_EQ(Gestionnaire().DonneMarqueurs().size(), retire == premier ? 2u : 1u);
    for (auto it = Gestionnaire().TrouvePremierSegmentPhrase(p2); it != Gestionnaire().TrouveSegmentApresPhrase(p3); ++it)
        EXPECT_EQ(it->second.count(retire), 0u);
    // A kind that is not there removes nothing.
    EXPECT_EQ(Gestionnaire().RetireMarqueur({p1.PremierJeton(), p4.DernierJeton()},
                                            [](eTypeMarqueur t) { return t == eTypeMarqueur::PassageAnglais; }),
              nullptr);

    // The look-ups of a sentence's segments.
    Gestionnaire().Vide();
    Gestionnaire().CreeMarqueur(eTypeMarqueur::PassageAutreLangue, {p2.PremierJeton(), p2.DernierJeton()});
    EXPECT_EQ(Gestionnaire().TrouvePremierSegmentPhrase(p1), Gestionnaire().DonneDebutSegments());
    EXPECT_EQ(Gestionnaire().TrouveSegmentApresPhrase(p1), Gestionnaire().DonneDebutSegments());
    EXPECT_EQ(Gestionnaire().TrouvePremierSegmentPhrase(p2), Gestionnaire().DonneDebutSegments());
    EXPECT_EQ(Gestionnaire().TrouveSegmentApresPhrase(p2), Gestionnaire().DonneFinSegments());
    EXPECT_EQ(Gestionnaire().TrouvePremierSegmentPhrase(p3), Gestionnaire().DonneFinSegments());
}

TEST_F(Marge, DesGroupesQuiNeDesignentAucunJetonNeDonnentRien)
{
    Ouvre(kFrancais1);
    Gestionnaire().Vide();
    IterateurPhrases const p1 = PhraseDe(u"Le jardin");
    IterateurPhrases const p2 = PhraseDe(u"Chaque matin");
    IterateurPhrases const finTexte = ctrl->conteneurTexte->FinTexte();
    struct Cas {
        char const *nom;
        IterateurJetonsTexte debut;
        IterateurJetonsTexte fin;
    };
    for (Cas const &c : {Cas{"the last token before the first", p1.DernierJeton(), p1.PremierJeton()},
                         Cas{"the last sentence before the first", p2.PremierJeton(), p1.DernierJeton()},
                         Cas{"both at the end of the text", IterateurJetonsTexte(finTexte, 0),
                             IterateurJetonsTexte(finTexte, 0)},
                         Cas{"ending at the end of the text", p1.PremierJeton(), IterateurJetonsTexte(finTexte, 0)},
                         Cas{"detached iterators", IterateurJetonsTexte(), IterateurJetonsTexte()}}) {
        SCOPED_TRACE(c.nom);
        for (eTypeMarqueur type : {eTypeMarqueur::Dialogue, eTypeMarqueur::PassageAnglais}) {
            Gestionnaire().CreeMarqueur(type, {c.debut, c.fin});
            Gestionnaire().DonneCallbackNouveauGroupeLangue()({c.debut, c.fin});
        }
        EXPECT_TRUE(Gestionnaire().DonneCarte().empty());
        EXPECT_EQ(Gestionnaire().RetireMarqueur({c.debut, c.fin}, [](eTypeMarqueur) { return true; }), nullptr);
    }
}

// The margin reads the order of a marker's ends from the window: it must
// judge every pair of bounds as the engine's order does.
TEST_F(Marge, LOrdreDesBornesLuDansLaFenetreEstCeluiDuMoteur)
{
    Ouvre(kFrancais1 + u"\r" + kFrancais2);
    IterateurPhrases const p1 = PhraseDe(u"Le jardin");
    IterateurPhrases const p2 = PhraseDe(u"Chaque matin");
    IterateurPhrases const p4 = PhraseDe(u"Les enfants");
    IterateurJetonsTexte const finTexte(ctrl->conteneurTexte->FinTexte(), 0);
    struct Cas {
        char const *nom;
        IterateurJetonsTexte debut;
        IterateurJetonsTexte fin;
        bool enOrdre;
    };
    for (Cas const &c : {Cas{"one sentence", p1.PremierJeton(), p1.DernierJeton(), true},
                         Cas{"one token", p2.PremierJeton(), p2.PremierJeton(), true},
                         Cas{"one sentence backwards", p1.DernierJeton(), p1.PremierJeton(), false},
                         Cas{"next sentence", p1.DernierJeton(), p2.PremierJeton(), true},
                         Cas{"across paragraphs", p1.PremierJeton(), p4.DernierJeton(), true},
                         Cas{"across paragraphs backwards", p4.PremierJeton(), p1.DernierJeton(), false},
                         Cas{"previous sentence", p2.PremierJeton(), p1.DernierJeton(), false},
                         Cas{"to the end of the text", p1.PremierJeton(), finTexte, false},
                         Cas{"from the end of the text", finTexte, p4.DernierJeton(), false},
                         Cas{"detached", IterateurJetonsTexte(), IterateurJetonsTexte(), false}}) {
        SCOPED_TRACE(c.nom);
        Marqueur m(eTypeMarqueur::Dialogue);
        m.MetsBornes({c.debut, c.fin});
        EXPECT_EQ(m.EstAfficheEnOrdre(), c.enOrdre);
        EXPECT_EQ(m.EstAffiche() && !m.EstInvalide(), c.enOrdre);
    }
}

// A rephrasing mark is read over analysed sentences only: both ends count,
// and bounds that left the text or come from nowhere are never analysed.
TEST_F(Marge, LesPhrasesAnalyseesAuxDeuxBouts)
{
    Ouvre(kFrancais1 + u"\r" + kFrancais2);
    IterateurPhrases const p1 = PhraseDe(u"Le jardin");
    IterateurPhrases const p2 = PhraseDe(u"Chaque matin");
    IterateurPhrases const p4 = PhraseDe(u"Les enfants");
    IterateurJetonsTexte const finTexte(ctrl->conteneurTexte->FinTexte(), 0);
    auto *affichage2 = static_cast<Affichage *>(p2.DonnePhrase()->DonneInfo());
    ASSERT_NE(affichage2, nullptr);
    struct Cas {
        char const *nom;
        IterateurJetonsTexte debut;
        IterateurJetonsTexte fin;
        bool sansAnalyseAuMilieu; // the second sentence's analysis taken off
        bool analysees;
    };
    for (Cas const &c : {Cas{"one sentence", p1.PremierJeton(), p1.DernierJeton(), false, true},
                         Cas{"one token", p2.PremierJeton(), p2.PremierJeton(), false, true},
                         Cas{"across paragraphs", p1.PremierJeton(), p4.DernierJeton(), false, true},
                         Cas{"end before start: both ends analysed", p4.PremierJeton(), p1.DernierJeton(), false, true},
                         Cas{"start not analysed", p2.PremierJeton(), p4.DernierJeton(), true, false},
                         Cas{"end not analysed", p1.PremierJeton(), p2.DernierJeton(), true, false},
                         Cas{"a sentence between not analysed", p1.PremierJeton(), p4.DernierJeton(), true, true},
                         Cas{"to the end of the text", p1.PremierJeton(), finTexte, false, false},
                         Cas{"detached", IterateurJetonsTexte(), IterateurJetonsTexte(), false, false}}) {
        SCOPED_TRACE(c.nom);
        ASSERT_NE(affichage2->DonneEtats() & Affichage::kAnalyseAttachee, 0u) << "the text is not analysed yet";
        affichage2->MetsEtat(Affichage::kAnalyseAttachee, !c.sansAnalyseAuMilieu);
        Marqueur m(eTypeMarqueur::PassageReformulay);
        m.MetsBornes({c.debut, c.fin});
        EXPECT_EQ(m.PhrasesAnalysees(), c.analysees);
        affichage2->MetsEtat(Affichage::kAnalyseAttachee, true);
    }

    // The three rephrasing marks the manager makes, with the tooltip each
    // tells (the margin reads it as is).
    struct Bulle {
        eTypeMarqueur type;
        char16_t const *texte;
    };
    for (Bulle const &b : {Bulle{eTypeMarqueur::PassageReformulay, u"Passage reformulé"},
                           Bulle{eTypeMarqueur::ReformulationEchouay,
                                 u"Aucune reformulation disponible (problème technique)"},
                           Bulle{eTypeMarqueur::ReformulationVide, u"Aucune reformulation disponible"}}) {
        SCOPED_TRACE(static_cast<int>(b.type));
        Gestionnaire().CreeMarqueur(b.type, {p2.PremierJeton(), p2.DernierJeton()});
        std::vector<std::shared_ptr<Marqueur>> const faits = MarqueursDe(b.type);
        ASSERT_EQ(faits.size(), 1u);
        EXPECT_TRUE(faits.front()->EstReformulation());
        EXPECT_FALSE(faits.front()->EstInvalide());
        EXPECT_TRUE(faits.front()->PhrasesAnalysees());
        ASSERT_NE(faits.front()->DonneInfobulle(), nullptr);
        EXPECT_EQ(faits.front()->DonneInfobulle()->Texte(), b.texte);
    }
}

TEST_F(Marge, DesMilliersDeMarqueursChevauchantsSePeignentEnSegmentsOrdonnes)
{
    Ouvre(kFrancais1 + u"\r" + kFrancais2);
    Gestionnaire().Vide();
    std::vector<IterateurJetonsTexte> jetons;
    for (IterateurPhrases p = ctrl->conteneurTexte->DebutTexte(); p != ctrl->conteneurTexte->FinTexte(); ++p)
        for (int32_t j = 0; j < p.DonnePhrase()->NbJetonsOpt().value_or(0); ++j)
            jetons.emplace_back(p, j);
    ASSERT_GT(jetons.size(), 20u);
    // 3,000 groups of every kind, each from one token to a later one (some
    // start or end on tokens that take no room in the window's text: those
    // are not laid out).
    for (int i = 0; i < 3000; ++i) {
        std::size_t const a = static_cast<std::size_t>(i * 7) % jetons.size();
        std::size_t const b = std::min(jetons.size() - 1, a + static_cast<std::size_t>(i % 13));
        Gestionnaire().CreeMarqueur(static_cast<eTypeMarqueur>(i % 4), {jetons[a], jetons[b]});
    }
    std::vector<Barre> const barres = Peins();
    ASSERT_FALSE(barres.empty());
    // Within a column the segments come top-down and do not overlap.
    uint32_t bas1 = 0, bas2 = 0;
    for (Barre const &b : barres) {
        EXPECT_LT(b.haut, b.bas);
        EXPECT_LT(b.haut, 1u << 30) << "a bar above the text";
        uint32_t &bas = b.marqueur->DonnePositionX() == 11 ? bas2 : bas1;
        EXPECT_GE(b.haut, bas);
        bas = b.bas;
    }
    // Every row at a height lies inside that height's segment.
    for (int32_t y = 0; y < static_cast<int32_t>(barres.back().bas); y += 3)
        for (int colonne : {1, 2})
            for (RangeeMarqueur const *r : Gestionnaire().DonneRangeesA(colonne, y)) {
                EXPECT_LE(r->haut, y);
                EXPECT_GE(r->bas, y);
                ASSERT_EQ(r->intervalles.size(), 1u);
                EXPECT_LE(r->intervalles.front().first, r->intervalles.front().second);
            }
    // Clicking through a stack steps through it and then lets go.
    std::vector<RangeeMarqueur const *> const pile = Gestionnaire().DonneRangeesA(1, static_cast<int32_t>(barres.back().haut));
    if (!pile.empty()) {
        for (RangeeMarqueur const *r : pile) {
            Gestionnaire().TraiteClic(1, static_cast<int32_t>(barres.back().haut), false);
            EXPECT_EQ(ctrl->marqueurCourant, r->marqueur);
        }
        Gestionnaire().TraiteClic(1, static_cast<int32_t>(barres.back().haut), false);
        EXPECT_EQ(ctrl->marqueurCourant, nullptr);
    }
    Gestionnaire().Vide();
}

// What decides the language markers, for a failure's message: the text's main
// language, whether the other one's grouping was set, and each display's
// state and languages.
std::string EtatLangues(CtrlCorrecteur const &ctrl)
{
    std::ostringstream o;
    o << "main language " << static_cast<int>(ctrl.languePrincipale) << ", secondary set "
      << ctrl.languesSecondairesPosees << ", grouping "
      << (ctrl.conteneurTexte != nullptr && ctrl.conteneurTexte->regroupementLangueSecondaire != nullptr)
      << ", sentences in the text " << (ctrl.conteneurTexte != nullptr ? ctrl.conteneurTexte->DonneTablePhrases().size() : 0u)
      << ", displays taken " << ctrl.nbAffichagesTraites << " in " << ctrl.nbTranches << " slices:";
    for (Affichage *a : ctrl.affichages)
        o << " [" << a->rang << " analysed " << a->EstAnalysee() << " shown " << a->estAffichee << " languages "
          << (a->DonnePhrase() != nullptr ? a->DonnePhrase()->DonneLangues() : 0u) << "]";
    return o.str();
}

// A window that lays its text out on lines of no height.
class FenetreSansHauteur : public FenCorrecteurEnregistreuse {
public:
    std::pair<int, int> DonnePointPourPosition(int) const override { return {10, 10}; }
};

TEST(MargeSansHauteur, DesLignesDeHauteurNulleNeDonnentAucuneBarre)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    FenetreSansHauteur fenetre;
    AgentTexteurEssai agent(std::vector<std::u16string>{TexteAvecAnglais()});
    std::unique_ptr<CtrlCorrecteur> ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
    ctrl->AttacheFenetre(&fenetre);
    ctrl->AttacheTexteur(&agent);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    ASSERT_FALSE(ctrl->gestionnaireMarqueurs->DonneMarqueurs().empty()) << EtatLangues(*ctrl);
    int n = 0;
    EXPECT_TRUE(ctrl->gestionnaireMarqueurs->PourChaqueMarqueurAPeindre(
        [&n](Marqueur *, uint32_t, uint32_t, bool) { ++n; }));
    EXPECT_EQ(n, 0);
    UniChaine texte;
    EXPECT_FALSE(ctrl->gestionnaireMarqueurs->DonneInfobulle(false, 10, texte));
    ctrl->gestionnaireMarqueurs->TraiteClic(1, 10, false);
    EXPECT_EQ(ctrl->marqueurCourant, nullptr);
    soutien_quorvel::DetruisCorrecteur(ctrl);
    StockageReponse::LibereSingletons();
}

// ---- The margin's pure rules ----

TEST(MargeRegles, LesSeptTypesEtLesAutres)
{
    struct Cas {
        int32_t type;
        marge::Rvb couleur;
        int x;
        bool reformulation;
    };
    for (Cas const &c : {Cas{0, {201, 242, 206}, 11, false}, Cas{1, {191, 229, 255}, 5, false},
                         Cas{2, {191, 229, 255}, 5, false}, Cas{3, {214, 214, 214}, 5, false},
                         Cas{4, {172, 209, 245}, 11, true}, Cas{5, {255, 192, 189}, 11, true},
                         Cas{6, {224, 224, 224}, 11, true}, Cas{7, {0, 0, 0}, 5, false},
                         Cas{-1, {0, 0, 0}, 5, false}}) {
        SCOPED_TRACE(c.type);
        Marqueur const m(static_cast<eTypeMarqueur>(c.type), UniChaine(u"bulle"));
        EXPECT_EQ(m.DonneCouleur(), c.couleur);
        EXPECT_EQ(m.DonnePositionX(), c.x);
        EXPECT_EQ(m.EstReformulation(), c.reformulation);
        EXPECT_EQ(m.DonneInfobulle() != nullptr, c.type >= 0 && c.type <= 6);
        // Rephrasing kinds only with the rephrasing prism, the others never.
        EXPECT_EQ(m.EstVisible(nullptr, true), c.reformulation);
        EXPECT_EQ(m.EstVisible(nullptr, false), !c.reformulation);
        // A marker that was never placed covers nothing.
        EXPECT_TRUE(m.EstInvalide());
        EXPECT_FALSE(m.EstAffiche());
        EXPECT_EQ(m.DonneDebut(), -1);
    }
}

TEST(MargeRegles, ColonneSelonLaPositionEtLeRatio)
{
    struct Cas {
        double ratio;
        double x;
        int colonne;
    };
    for (Cas const &c : {Cas{1, 0, 0},       Cas{1, 2.9, 0},     Cas{1, 3, 1},       Cas{1, 8.9, 1},
                         Cas{1, 9, 2},       Cas{1, 14.9, 2},    Cas{1, 15, 0},      Cas{1, 22, 0},
                         Cas{1.25, 3, 1},    Cas{1.25, 11.2, 1}, Cas{1.25, 11.25, 2}, Cas{1.25, 18.7, 2},
                         Cas{1.25, 18.75, 0}, Cas{2, 2, 0},      Cas{2, 17.9, 1},    Cas{2, 18, 2},
                         Cas{2, 29.9, 2},    Cas{2, 30, 0},      Cas{3, 3, 1},       Cas{3, 26.9, 1},
                         Cas{3, 27, 2},      Cas{3, 44.9, 2},    Cas{3, 45, 0},      Cas{1, -5, 0}}) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << " x " << c.x);
        EXPECT_EQ(marge::ColonnePourX(c.x, c.ratio), c.colonne);
    }
}

TEST(MargeRegles, CouleursDeSelection)
{
    struct Cas {
        marge::Rvb couleur;
        marge::Rvb surlignage;
        marge::Rvb peinte;
    };
    for (Cas const &c : {Cas{{0, 0, 0}, {51, 51, 51}, {87, 87, 87}},
                         Cas{{255, 255, 255}, {255, 255, 255}, {255, 255, 255}},
                         Cas{{191, 229, 255}, {204, 234, 255}, {213, 238, 255}},
                         Cas{{201, 242, 206}, {212, 245, 216}, {219, 246, 223}},
                         Cas{{172, 209, 245}, {189, 218, 247}, {200, 225, 248}}}) {
        SCOPED_TRACE(testing::Message() << int(c.couleur.rouge) << "," << int(c.couleur.vert) << ","
                                        << int(c.couleur.bleu));
        EXPECT_EQ(marge::CouleurSurlignageSelection(c.couleur), c.surlignage);
        EXPECT_EQ(marge::CouleurPeinteSelection(c.couleur), c.peinte);
    }
}

} // namespace
