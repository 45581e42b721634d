// The rows of the rephrasing lists and the view that owns them, on records of
// the engine's own differences: row states, texts, commands and order, the
// loading row's three states, the search of neighbouring differences, the
// list queries at both ends, the notices sent before every row goes, and the
// Qt view's signals.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Quorvel/rephrasing/ElementsListeReformulation.h"
#include "Quorvel/rephrasing/InterfaceReformulationQt.h"
#include "Quorvel/tests/rephrasing/RecordsEssai.h"
#include "libcorekit/foundation/Abonneur.h"
#include "libparlance/prisms/Prisme.h"

using namespace essais_reformulation_records;

namespace {

std::u16string const kPhrase = u"Le chat dort sur le tapis rouge près de la porte.";
std::u16string const kProposition = u"Le chien dort sur le tapis bleu près de la fenêtre.";
std::u16string const kSeconde = u"Il a été décidé de partir tôt.";
std::u16string const kSecondeProposee = u"Nous avons décidé de partir tôt.";

Filtre const *Reecrire() { return Prisme::FiltreReformulationReecrire(); }
Filtre const *Raccourcir() { return Prisme::FiltreReformulationRaccourcir(); }

// Remembers the rows it is told of, and forgets the one it points at, as the
// corrector does.
struct Abonne : Abonnay {
    void TraiteAvis(unsigned int code, void *donnee) override
    {
        if (code != InterfaceReformulation::kAvisRetraitLigne)
            return;
        retirees.push_back(static_cast<ElementLDD *>(donnee));
        if (courant == donnee)
            courant = nullptr;
    }
    std::vector<ElementLDD *> retirees;
    ElementLDD *courant = nullptr;
};

struct Vue : InterfaceReformulationQt {
    Vue() : InterfaceReformulationQt(nullptr, nullptr) {}
};

// The row's main text (0) or second text (1), as the list lays them out.
std::string Texte(ElementLDD *e, int no)
{
    if (no == 0)
        return U8(e->DonneTexteAffiche(0).DonneChaineNonFormatee());
    UniChaineFormatee principal;
    std::list<UniChaineFormatee> parties;
    int choix = -1;
    e->ComposeTexte(principal, parties, choix);
    EXPECT_EQ(choix, 0);
    return parties.empty() ? std::string() : U8(parties.front().DonneChaineNonFormatee());
}

std::vector<ElementLDD *> Enfants(ElementLDD *e)
{
    auto const *ensemble = static_cast<ElementLDDParent *>(e)->DonneEnsembleEnfantsConst();
    return {ensemble->begin(), ensemble->end()};
}

TEST(ListesReformulation, LigneDeChargement)
{
    Vue vue;
    vue.ChoisisListe(Reecrire());
    ElementLDRParent *liste = vue.DonneListeCourante();
    ASSERT_NE(liste, nullptr);
    EXPECT_TRUE(liste->DonneVisibles().empty());
    // More can be asked, even with no sentence yet.
    vue.MetsEtatChargement(true, false, false);
    ASSERT_EQ(liste->DonneVisibles().size(), 1u);
    EXPECT_TRUE(liste->DonneVisibles().back()->EstChargementDeResultats());
    EXPECT_EQ(Texte(liste->DonneVisibles().back(), 0), "Plus de résultats…");
    // Loading shows before any sentence too (mend: the list said nothing
    // while its first requests ran).
    vue.MetsEtatChargement(true, true, false);
    ASSERT_EQ(liste->DonneVisibles().size(), 1u);
    EXPECT_EQ(Texte(liste->DonneVisibles().back(), 0), "En cours…");
    auto record = Record(kPhrase, {kProposition}, 0, Reecrire());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(vue.AjouteResultat(record, true));
    ASSERT_EQ(liste->DonneVisibles().size(), 2u);
    EXPECT_EQ(Texte(liste->DonneVisibles().back(), 0), "En cours…");
    EXPECT_TRUE(liste->DonneVisibles().back()->EstEnChargement());
    vue.MetsEtatChargement(true, false, true);
    EXPECT_EQ(Texte(liste->DonneVisibles().back(), 0), "Relancer la reformulation…");
    EXPECT_TRUE(liste->DonneVisibles().back()->ChargementEstInterrompu());
    EXPECT_EQ(liste->DonneDernierePhrase(), vue.DonneElement(record));
    vue.MetsEtatChargement(false, false, false);
    EXPECT_EQ(liste->DonneVisibles().size(), 1u);
    EXPECT_EQ(liste->DonneDernierePhrase(), nullptr);
}

TEST(ListesReformulation, EtatsDesLignes)
{
    Vue vue;
    auto record = Record(kPhrase, {kProposition}, 0, Reecrire());
    ASSERT_NE(record, nullptr);
    vue.AjouteResultat(record, false);
    ElementReformulationPhraseOriginale *phrase = vue.DonneElement(record);
    ASSERT_NE(phrase, nullptr);
    auto g = record->DonnePropositionCourante();
    ASSERT_EQ(g->differences.size(), 3u);
    // Each difference: applicable, applied, ignored.
    struct Cas {
        char const *nom;
        std::vector<std::array<bool, 3>> differences;
        std::vector<int> etats;
        int etatPhrase;
    };
    std::vector<Cas> const cas = {
        {"rien d'applicable", {{false, false, false}, {false, false, false}, {false, false, false}}, {2, 2, 2}, 2},
        {"inapplicable et ignoree", {{false, false, false}, {true, false, true}, {true, false, true}}, {2, 3, 3}, 3},
        {"tout applique", {{true, true, false}, {true, true, false}, {true, true, false}}, {1, 1, 1}, 1},
        {"applique et ignoree", {{true, true, false}, {true, false, true}, {false, false, false}}, {1, 3, 2}, 1},
        {"a faire", {{true, false, false}, {true, true, false}, {true, false, true}}, {0, 1, 3}, 0},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        for (std::size_t k = 0; k < 3; ++k) {
            DifferenceReformulation &d = g->differences[k];
            d.nonConvertible = !c.differences[k][0];
            d.remplacable = c.differences[k][0];
            d.appliquee = c.differences[k][1];
            d.ignoree = c.differences[k][2];
        }
        std::vector<ElementLDD *> const enfants = Enfants(phrase);
        ASSERT_EQ(enfants.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(enfants[k]->DonneEtat(), c.etats[k]) << k;
        EXPECT_EQ(phrase->DonneEtat(), c.etatPhrase);
    }
    // A sentence without differences cannot be applied.
    auto seul = std::make_shared<Reformulation>();
    seul->prisme = Reecrire();
    vue.AjouteResultat(seul, false);
    EXPECT_EQ(vue.DonneElement(seul)->DonneEtat(), 2);
    EXPECT_FALSE(vue.DonneElement(seul)->EstVisible());
}

TEST(ListesReformulation, TextesEtCommandes)
{
    Vue vue;
    auto record = Record(u"Le chat dort.", {u"Le gros chat dort."}, 0, Reecrire());
    ASSERT_NE(record, nullptr);
    vue.AjouteResultat(record, false);
    ElementReformulationPhraseOriginale *phrase = vue.DonneElement(record);
    std::vector<ElementLDD *> const enfants = Enfants(phrase);
    ASSERT_EQ(enfants.size(), 1u);
    auto *difference = static_cast<ElementReformulationDifference *>(enfants[0]);
    EXPECT_EQ(Texte(difference, 0), "chat");
    EXPECT_EQ(Texte(difference, 1), "gros chat");
    EXPECT_EQ(Texte(phrase, 0), "chat");
    EXPECT_EQ(Texte(phrase, 1), "gros chat");
    EXPECT_EQ(phrase->DonneNbTextes(), 2);
    EXPECT_EQ(U8(phrase->DonneTexteACopier()), "Le gros chat dort.");
    EXPECT_EQ(U8(difference->DonneTexteACopier()), U8(record->DonnePropositionCourante()->differences[0].texteAlternatif));

    auto &d = record->DonnePropositionCourante()->differences[0];
    uint64_t const base = cmdCeCas;
    uint64_t const agent = cmdCeCas | cmdEditerTexte;
    struct Cas {
        char const *nom;
        bool applicable, appliquee, ignoree, avecAgent;
        uint64_t difference;
    };
    for (Cas const &c : std::vector<Cas>{
             {"inapplicable", false, false, false, true, agent},
             {"a faire sans agent", true, false, false, false, base | cmdIgnorer},
             {"a faire", true, false, false, true, agent | cmdRemplacer | cmdIgnorer},
             {"appliquee", true, true, false, true, agent | cmdRetablir},
             {"ignoree", true, false, true, true, agent | cmdReactiver},
         }) {
        SCOPED_TRACE(c.nom);
        d.nonConvertible = !c.applicable;
        d.remplacable = c.applicable;
        d.appliquee = c.appliquee;
        d.ignoree = c.ignoree;
        EXPECT_EQ(difference->DonneCommandes(c.avecAgent), c.difference);
        EXPECT_TRUE(difference->PermetCommande(cmdRemplacer));
        EXPECT_FALSE(difference->PermetCommande(cmdSynonymes));
    }
    d.appliquee = false;
    d.ignoree = false;
    EXPECT_EQ(phrase->DonneCommandes(true), agent | cmdRemplacer | cmdIgnorer);
    // The bubble of the difference row: the proposal, its addition marked.
    UniChaine const bulle = difference->DonneInfobulle(0);
    EXPECT_NE(bulle.Texte().find(u"ajout=\"vrai\">gros"), std::u16string::npos) << U8(bulle);
    EXPECT_EQ(phrase->DonneInfobulle(0), record->DonnePropositionCourante()->DonneVue(1).second);
    EXPECT_EQ(phrase->DonneInfobulle(1), record->DonnePropositionCourante()->DonneVue(3).second);
}

// A pure insertion and a segment over two lines, from a hand-written
// difference (the engine's differences hold whole words on both sides).
TEST(ListesReformulation, SegmentVideEtRetours)
{
    Vue vue;
    DiffReformulation::ReformulationEtDiff alternative;
    alternative.reformulation = nbk::ChaineN(u"Le gros\nchat dort.");
    alternative.differences = {{{3, 3}, {3, 8}}};
    auto record = std::make_shared<Reformulation>();
    record->prisme = Reecrire();
    record->propositions.push_back(CreeGroupeDeDifferences(UniChaine(u"Le chat dort."), alternative, 0, false));
    ASSERT_NE(record->propositions[0], nullptr);
    vue.AjouteResultat(record, false);
    auto *difference = static_cast<ElementReformulationDifference *>(Enfants(vue.DonneElement(record)).at(0));
    EXPECT_EQ(Texte(difference, 0), "―");
    EXPECT_EQ(Texte(difference, 1), "gros ");
    // The sentence row leaves an empty segment empty.
    EXPECT_EQ(Texte(vue.DonneElement(record), 0), "");
}

// The list by start; equal starts keep their creation order; the neighbour
// search at both ends.
TEST(ListesReformulation, OrdreEtVoisins)
{
    Vue vue;
    vue.ChoisisListe(Reecrire());
    int32_t const debutSeconde = static_cast<int32_t>(kPhrase.size()) + 1;
    auto seconde = Record(kSeconde, {kSecondeProposee}, debutSeconde, Reecrire());
    auto premiere = Record(kPhrase, {kProposition}, 0, Reecrire());
    ASSERT_NE(seconde, nullptr);
    ASSERT_NE(premiere, nullptr);
    std::vector<std::shared_ptr<Reformulation>> records{seconde, premiere};
    vue.AjouteResultats(records);
    EXPECT_TRUE(records.empty());
    vue.MetsEtatChargement(true, false, false);
    ElementLDRParent *liste = vue.DonneListeCourante();
    ASSERT_EQ(liste->DonneVisibles().size(), 3u);
    EXPECT_EQ(liste->DonneVisibles()[0], vue.DonneElement(premiere));
    EXPECT_EQ(liste->DonneVisibles()[1], vue.DonneElement(seconde));

    std::vector<DifferenceReformulation> const d1 = premiere->DonneDifferencesCourantes();
    std::vector<DifferenceReformulation> const d2 = seconde->DonneDifferencesCourantes();
    ASSERT_FALSE(d1.empty());
    ASSERT_FALSE(d2.empty());
    auto const intervalle = [](DifferenceReformulation const &d) {
        return IntervallePos(d.position, d.position + d.texteCourant.Longueur());
    };
    // Inside the last difference of the last row: nothing after it.
    IntervallePos const derniere = intervalle(d2.back());
    EXPECT_EQ(liste->DonneIntervalleDifferenceSuivante({derniere.debut + 1, derniere.debut + 1}),
              IntervallePos(-1, -1));
    EXPECT_TRUE(liste->DonneVisibles().back()->EstChargementDeResultats());
    // At the exact start of a difference: that difference.
    EXPECT_EQ(liste->DonneIntervalleDifferencePrecedente(intervalle(d1[1])), intervalle(d1[1]));
    // From the first row's last difference to the second row's first.
    EXPECT_EQ(liste->DonneIntervalleDifferenceSuivante(intervalle(d1.back())), intervalle(d2.front()));
    EXPECT_EQ(liste->DonneIntervalleDifferencePrecedente({0, 0}), IntervallePos(-1, -1));

    // The rows' intervals in row order, the loading row's as (0, 0).
    std::vector<IntervallePos> const lignes = vue.DonneIntervallesLignes();
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[0], premiere->DonneIntervalle());
    EXPECT_EQ(lignes[2], IntervallePos(0, 0));
    EXPECT_EQ(vue.DonneIntervallePrecedent(0), IntervallePos(-1, -1));
    EXPECT_EQ(vue.DonneIntervallePrecedent(debutSeconde), premiere->DonneIntervalle());
    EXPECT_EQ(vue.DonneIntervalleSuivant(0), seconde->DonneIntervalle());
    EXPECT_EQ(vue.DonneIntervalleSuivant(debutSeconde), IntervallePos(-1, -1));

    // Two sentences with the same start keep one order from rebuild to
    // rebuild: that of their creation.
    auto jumelle = Record(kPhrase, {kProposition}, 0, Reecrire());
    vue.AjouteResultat(jumelle, false);
    for (int i = 0; i < 3; ++i) {
        liste->Invalide();
        EXPECT_EQ(liste->DonneVisibles()[0], vue.DonneElement(premiere));
        EXPECT_EQ(liste->DonneVisibles()[1], vue.DonneElement(jumelle));
    }
    EXPECT_EQ(vue.DonneNbElementsAffiches(Reecrire()), 3);
}

TEST(ListesReformulation, RequetesSansListe)
{
    Vue vue;
    auto record = Record(kPhrase, {kProposition}, 0, Reecrire());
    EXPECT_EQ(vue.DonneElement(record), nullptr);
    EXPECT_EQ(vue.DonnePhraseOriginale(0, 3, Reecrire(), false), nullptr);
    EXPECT_TRUE(vue.DonnePhrasesOriginales(nullptr, Raccourcir()).empty());
    EXPECT_EQ(vue.DonneNbElementsAffiches(Raccourcir()), 0);
    EXPECT_TRUE(vue.DonneIntervallesLignes().empty());
    EXPECT_EQ(vue.DonneIntervalleSuivant(0), IntervallePos(-1, -1));
    vue.RetireResultat(record);
    vue.MetsEtatChargement(true, true, true);
    // A row made for a prism without list makes its list, not current.
    ASSERT_NE(vue.CreePhraseOriginale(record), nullptr);
    EXPECT_NE(vue.DonneListe(Reecrire()), nullptr);
    EXPECT_EQ(vue.DonneListeCourante(), nullptr);
    // Without proposal yet: found, but not with results asked.
    auto attente = std::make_shared<Reformulation>();
    attente->prisme = Reecrire();
    attente->MetsIntervalle({100, 120});
    vue.AjouteResultat(attente, false);
    EXPECT_TRUE(Enfants(vue.DonneElement(attente)).empty());
    EXPECT_EQ(vue.DonnePhraseOriginale(105, 110, Reecrire(), false), vue.DonneElement(attente));
    EXPECT_EQ(vue.DonnePhraseOriginale(105, 110, Reecrire(), true), nullptr);
    // Inside a difference: the difference row.
    vue.AjouteResultat(record, false);
    auto const d = record->DonneDifferencesCourantes().at(0);
    ElementLDD *trouve = vue.DonnePhraseOriginale(d.position, d.position + 1, Reecrire(), true);
    ASSERT_NE(ConvertisEnElementReformulation(trouve).second, nullptr);
    EXPECT_EQ(ConvertisEnElementReformulation(trouve).first, vue.DonneElement(record));
    EXPECT_EQ(vue.DonneElements({attente, std::make_shared<Reformulation>(), record}).size(), 2u);
}

// Whichever path destroys a row, the subscribers hear of it first.
TEST(ListesReformulation, AvisAvantChaqueRetrait)
{
    auto vue = std::make_unique<Vue>();
    Abonne abonne;
    vue->Abonne(&abonne);
    auto record = Record(kPhrase, {kProposition}, 0, Reecrire());
    vue->AjouteResultat(record, false);
    ElementReformulationPhraseOriginale *phrase = vue->DonneElement(record);
    std::vector<ElementLDD *> anciennes = Enfants(phrase);
    ASSERT_EQ(anciennes.size(), 3u);
    // A new answer for the same record: the old difference rows go.
    abonne.courant = anciennes[1];
    vue->AjouteResultat(record, false);
    EXPECT_EQ(abonne.retirees, anciennes) << "mend: a new answer announces the difference rows it drops";
    EXPECT_EQ(abonne.courant, nullptr) << "mend: the current row dropped is forgotten";
    abonne.retirees.clear();
    // A rebuild, the same.
    anciennes = Enfants(phrase);
    vue->ReconstruisDifferences(phrase);
    EXPECT_EQ(abonne.retirees, anciennes);
    abonne.retirees.clear();
    // The record removed while its row is current: the row and its
    // differences.
    abonne.courant = phrase;
    anciennes = Enfants(phrase);
    vue->RetireResultat(record);
    EXPECT_EQ(abonne.retirees.size(), 4u);
    EXPECT_EQ(abonne.courant, nullptr);
    EXPECT_EQ(vue->DonneElement(record), nullptr);
    abonne.retirees.clear();
    // Rows in error over a range.
    auto erreur = Record(kSeconde, {kSecondeProposee}, 200, Raccourcir());
    erreur->message = UniChaine(u"Erreur");
    vue->AjouteResultat(erreur, false);
    vue->AjouteResultat(record, false);
    vue->RetirePhrasesEnErreur({150, 200});
    EXPECT_EQ(vue->DonneElement(erreur), nullptr);
    EXPECT_NE(vue->DonneElement(record), nullptr);
    abonne.retirees.clear();
    // The view goes with its rows, told; a subscriber gone is not.
    Abonne parti;
    vue->Abonne(&parti);
    vue->Desabonne(&parti);
    vue.reset();
    EXPECT_EQ(abonne.retirees.size(), 4u) << "mend: the view frees its lists and their rows, announced";
    EXPECT_TRUE(parti.retirees.empty());
    // The records outlive their rows only through their holders.
    EXPECT_EQ(record.use_count(), 1);
}

TEST(ListesReformulation, SignauxDeLaVueQt)
{
    Vue vue;
    QSignalSpy rafraichissements(&vue, &InterfaceReformulationQt::SignalDemandeRafraichissement);
    QSignalSpy stats(&vue, &InterfaceReformulationQt::SignalReafficheStatsRaccourcir);
    auto record = Record(kPhrase, {kProposition}, 0, Reecrire());
    vue.AjouteResultat(record, false);
    ElementReformulationPhraseOriginale *phrase = vue.DonneElement(record);
    vue.DemandeRafraichissement();
    EXPECT_EQ(rafraichissements.count(), 0);
    vue.ReconstruisDifferences(phrase);
    EXPECT_EQ(rafraichissements.count(), 1);
    vue.ChoisisListe(Reecrire());
    EXPECT_EQ(rafraichissements.count(), 2);
    vue.ChoisisListe(Reecrire());
    EXPECT_EQ(rafraichissements.count(), 2);
    vue.ReconstruisDifferences(phrase);
    EXPECT_EQ(rafraichissements.count(), 4);
    vue.ChoisisListe(Raccourcir());
    EXPECT_EQ(rafraichissements.count(), 5);
    // The row's list is not current: no refresh.
    EXPECT_FALSE(vue.AjouteResultat(record, true));
    EXPECT_EQ(rafraichissements.count(), 5);
    vue.ReafficheStatsRaccourcir(false, UniChaine());
    ASSERT_EQ(stats.count(), 1);
    EXPECT_FALSE(stats.at(0).at(0).toBool());
    vue.MetsMessageChargement(UniChaine(u"Aucun résultat"), false);
    EXPECT_EQ(U8(vue.DonneMessageChargement()), "Aucun résultat");
    EXPECT_FALSE(vue.DonneChargementEnCours());
    EXPECT_EQ(rafraichissements.count(), 5);
    EXPECT_STREQ(vue.metaObject()->className(), "InterfaceReformulationQt");
}

} // namespace
