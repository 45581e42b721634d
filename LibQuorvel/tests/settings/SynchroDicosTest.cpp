// Two devices' personal dictionaries after they diverged, reconciled as a
// client does it: the folders merged, then the state files for the merged
// dictionaries, then the result loaded into the real context and its states
// applied. The corrector then knows the words of both sides, and a dictionary
// deactivated on one device stays out of the correction.

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/tests/settings/OutilsDicosPersos.h"

namespace {

using namespace essaisreglages;

class SynchroDicos : public DicosPersos {
protected:
    // The words of all detections are collected, whatever their kind, so the test sentences must
    // trigger nothing besides their invented words. The result is sorted because the expected
    // lists are compared in order; capitals come before lower case, and a word detected twice
    // appears twice.
    std::vector<std::string> MotsInconnus(std::string const &phrase)
    {
        std::vector<std::string> inconnus;
        for (evaluation::PhraseAnalysee const &p : Analyse({phrase}))
            for (auto const &d : p.detections)
                inconnus.push_back(d.mot);
        std::sort(inconnus.begin(), inconnus.end());
        return inconnus;
    }
    // The merge returns a list, but the test checks only which dictionaries it holds, not their
    // order.
    static std::set<nbk::ChaineN> Ensemble(std::vector<nbk::ChaineN> const &v) { return {v.begin(), v.end()}; }
    static bool Actif(nbk::ChaineN const &ident) { return Ctrl().AInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributActif); }
};

// Each invented name follows a different path through the merge: the common dictionary at the
// start, an addition to it on the left, a new dictionary on the left, an edit of the contested
// dictionary on the right, and the deactivated dictionary. A name still unknown at the end points
// to the path that failed.
std::string const kFrancais =
    "Monsieur Vromboschaud et Madame Trémoulaz ont vu Kraspadour, Quenardise et Zorglubien à la gare.";
// The two English words both come from the right: one added to the common dictionary, the other in
// a new one.
std::string const kAnglais = "The blorfish and the snorkelbop are both cheap.";

TEST_F(SynchroDicos, DeuxAppareilsDivergentPuisSontReconcilies)
{
    // Without personal dictionaries, every invented word is unknown.
    ASSERT_EQ(MotsInconnus(kFrancais),
              (std::vector<std::string>{"Kraspadour", "Quenardise", "Trémoulaz", "Vromboschaud", "Zorglubien"}));
    // These first checks give the final ones their meaning: a word accepted at the end is accepted
    // because of the dictionaries.
    ASSERT_EQ(MotsInconnus(kAnglais), (std::vector<std::string>{"blorfish", "snorkelbop"}));

    // The last synchronised version: four word dictionaries, one alert-rule list.
    fs::path const parent = Dossier("parent/mots");
    fs::path const parentAlertes = Dossier("parent/alertes");
    // The identifiers returned here are kept for the whole test. They also name the files, so the
    // same dictionary is found under the same name in every copy of the folder.
    nbk::ChaineN const commun = CreeDicoMots(parent, u"Commun", {Fr(u"Vromboschaud")});
    nbk::ChaineN const stable = CreeDicoMots(parent, u"Stable", {En(u"flonkwidget")});
    nbk::ChaineN const conteste = CreeDicoMots(parent, u"Contesté", {Fr(u"Pétaradeau")});
    nbk::ChaineN const desactive = CreeDicoMots(parent, u"Désactivé", {Fr(u"Zorglubien")});
    nbk::ChaineN const liste = CreeListeAlertes(parentAlertes, "0f1e2d3c-4b5a-4968-8776-655443322110", "Rapports",
                                                {{"r1", "impacter", "affecter"}});
    ASSERT_FALSE(liste.EstVide());
    // Loads both folders, saves one state file per kind, then unloads everything. The unloading
    // matters: the context is shared by all the simulated devices, and dictionaries left loaded
    // would mix with those of the next one. With the name "parent" it writes "parent.mots.etats"
    // and "parent.alertes.etats", the names that the merge loop rebuilds later.
    auto etatsDepuis = [&](fs::path const &mots, fs::path const &alertes, std::string const &nom) {
        ASSERT_TRUE(Service::InitialiseDicosPersosMots(trace, Contexte(), mots));
        ASSERT_TRUE(Service::InitialiseDicosPersosAlertes(trace, Contexte(), alertes));
        ASSERT_TRUE(Service::EnregistreEtatsDicosPersos(trace, Contexte(), racine / (nom + ".mots.etats"),
                                                        dicoperso::TypeDicoMots));
        ASSERT_TRUE(Service::EnregistreEtatsDicosPersos(trace, Contexte(), racine / (nom + ".alertes.etats"),
                                                        dicoperso::TypeDicoAlertes));
        ASSERT_TRUE(Service::DechargeDicosPersos(trace, Contexte(), dicoperso::MasqueTousLesDicos));
    };
    etatsDepuis(parent, parentAlertes, "parent");

    fs::path const gauche = racine / "gauche/mots";
    fs::path const gaucheAlertes = racine / "gauche/alertes";
    fs::path const droite = racine / "droite/mots";
    fs::path const droiteAlertes = racine / "droite/alertes";
    // Both devices start from a full copy of the parent, made before any edit, so every later
    // difference is a change by one side.
    for (fs::path const &copie : {racine / "gauche", racine / "droite"})
        fs::copy(racine / "parent", copie, fs::copy_options::recursive);

    // This device: a word in the common dictionary, the contested one deleted,
    // a new dictionary, and one dictionary and the list deactivated.
    AjouteMots(gauche / Id(commun), {Fr(u"Trémoulaz")});
    // On the left, a deletion is simply the absence of the file; the right edits the same
    // dictionary further down.
    fs::remove(gauche / Id(conteste));
    nbk::ChaineN const ajoutGauche = CreeDicoMots(gauche, u"Gauche", {Fr(u"Kraspadour")});
    // The lambda is not used for this device, because the deactivations must happen between the
    // loading and the saving of the states.
    ASSERT_TRUE(Service::InitialiseDicosPersosMots(trace, Contexte(), gauche));
    ASSERT_TRUE(Service::InitialiseDicosPersosAlertes(trace, Contexte(), gaucheAlertes));
    ASSERT_TRUE(Ctrl().MetsInfoAttributDicoPerso(desactive, CtrlDicoPerso::AttributActif, false));
    // A list of alerts is deactivated through its own object, while a word dictionary goes through
    // an attribute of the controller, so both routes are exercised.
    Alertes().DonneDico(liste)->MetsEstActif(Alertes(), false);
    ASSERT_TRUE(Service::EnregistreEtatsDicosPersos(trace, Contexte(), racine / "gauche.mots.etats",
                                                    dicoperso::TypeDicoMots));
    ASSERT_TRUE(Service::EnregistreEtatsDicosPersos(trace, Contexte(), racine / "gauche.alertes.etats",
                                                    dicoperso::TypeDicoAlertes));
    ASSERT_TRUE(Service::DechargeDicosPersos(trace, Contexte(), dicoperso::MasqueTousLesDicos));

    // The other device: an English word in the common dictionary, a word in the
    // contested one, a new dictionary and a new list.
    AjouteMots(droite / Id(commun), {En(u"blorfish")});
    AjouteMots(droite / Id(conteste), {Fr(u"Quenardise")});
    nbk::ChaineN const ajoutDroite = CreeDicoMots(droite, u"Droite", {En(u"snorkelbop")});
    nbk::ChaineN const listeDroite = CreeListeAlertes(droiteAlertes, "0f1e2d3c-4b5a-4968-8776-655443322111",
                                                      "Courriels", {{"r1", "solutionner", "résoudre"}});
    // Nothing is deactivated on this side, so its states differ from the left's for the two
    // deactivated items.
    etatsDepuis(droite, droiteAlertes, "droite");

    // The reconciliation.
    fs::path const resultat = Dossier("resultat/mots");
    fs::path const resultatAlertes = Dossier("resultat/alertes");
    // The parent has four dictionaries. The left removes one and adds one, the right edits two and
    // adds one, and the result holds six: the contested dictionary returns because an edit
    // outweighs a deletion.
    std::optional<std::vector<nbk::ChaineN>> const mots =
        Service::FusionneDicosPersos(trace, Contexte(), parent, gauche, droite, resultat, dicoperso::TypeDicoMots,
                                     nullptr);
    ASSERT_TRUE(mots);
    EXPECT_EQ(Ensemble(*mots), (std::set<nbk::ChaineN>{commun, stable, conteste, desactive, ajoutGauche, ajoutDroite}))
        << "deleted here but edited there: the edited one stays";
    std::optional<std::vector<nbk::ChaineN>> const alertes =
        Service::FusionneDicosPersos(trace, Contexte(), parentAlertes, gaucheAlertes, droiteAlertes, resultatAlertes,
                                     dicoperso::TypeDicoAlertes, nullptr);
    ASSERT_TRUE(alertes);
    EXPECT_EQ(Ensemble(*alertes), (std::set<nbk::ChaineN>{liste, listeDroite}));
    // The folders must be merged before the states, since the identifiers that the folder merge
    // returned tell the state merge which dictionaries to cover. The first letter of the kind
    // selects the matching list.
    for (char const *genre : {"mots", "alertes"})
        ASSERT_TRUE(Service::FusionneEtatsDicosPersos(
            trace, genre[0] == 'm' ? *mots : *alertes, racine / ("parent." + std::string(genre) + ".etats"),
            racine / ("gauche." + std::string(genre) + ".etats"), racine / ("droite." + std::string(genre) + ".etats"),
            racine / ("resultat." + std::string(genre) + ".etats")))
            << genre;

    // The next start on the merged data.
    ASSERT_TRUE(Service::InitialiseDicosPersosMots(trace, Contexte(), resultat));
    ASSERT_TRUE(Service::InitialiseDicosPersosAlertes(trace, Contexte(), resultatAlertes));
    ASSERT_TRUE(Service::InitialiseEtatsDicosPersos(trace, Contexte(), racine / "resultat.mots.etats",
                                                    dicoperso::TypeDicoMots));
    ASSERT_TRUE(Service::InitialiseEtatsDicosPersos(trace, Contexte(), racine / "resultat.alertes.etats",
                                                    dicoperso::TypeDicoAlertes));
    // Both devices added a different word to the same dictionary, so three words are expected: the
    // original and one from each side. Neither file replaces the other.
    EXPECT_EQ(Formes(commun), (std::vector<std::string>{"Trémoulaz", "Vromboschaud", "blorfish"}));
    EXPECT_EQ(Formes(conteste), (std::vector<std::string>{"Pétaradeau", "Quenardise"}));
    for (nbk::ChaineN const &ident : {commun, stable, conteste, ajoutGauche, ajoutDroite})
        EXPECT_TRUE(Actif(ident)) << Id(ident);
    // Only the left changed this state relative to the parent, so its change prevails over the
    // untouched state on the right.
    EXPECT_FALSE(Actif(desactive));
    // These assertions stop the test before the lines below dereference a missing list.
    ASSERT_NE(Alertes().DonneDico(liste), nullptr);
    ASSERT_NE(Alertes().DonneDico(listeDroite), nullptr);
    EXPECT_FALSE(Alertes().DonneDico(liste)->EstActif());
    EXPECT_TRUE(Alertes().DonneDico(listeDroite)->EstActif());
    EXPECT_EQ(Declencheurs(listeDroite), std::vector<std::string>{"solutionner"});

    // What this device pushes next: against the last synchronised folder, the
    // two new dictionaries, then the two whose content changed here or there.
    std::optional<std::vector<Service::DiffDicoPerso>> const diff = Service::DonneDiffDicosPersos(
        trace, Contexte(), parent, resultat, {}, {}, dicoperso::TypeDicoMots, nullptr, nullptr, nullptr, nullptr, false);
    ASSERT_TRUE(diff);
    // The difference is expected in order of identifier within each kind of change. The test does
    // not choose the identifiers of the word dictionaries, so it sorts them here instead of
    // assuming the order of creation.
    auto parNom = [](nbk::ChaineN const &a, nbk::ChaineN const &b) { return Id(a) < Id(b); };
    std::vector<nbk::ChaineN> ajouts = {ajoutGauche, ajoutDroite};
    std::vector<nbk::ChaineN> modifies = {commun, conteste};
    std::sort(ajouts.begin(), ajouts.end(), parNom);
    std::sort(modifies.begin(), modifies.end(), parNom);
    using C = Service::eChangementDico;
    // The stable dictionary and the deactivated one are both missing from this list. Deactivation
    // lives in the state file and leaves the content equal to the parent's, so it does not count
    // as a modification.
    EXPECT_EQ(*diff, (std::vector<Service::DiffDicoPerso>{
                         {C::Ajout, resultat / Id(ajouts[0]), dicoperso::TypeDicoMots},
                         {C::Ajout, resultat / Id(ajouts[1]), dicoperso::TypeDicoMots},
                         {C::Modification, resultat / Id(modifies[0]), dicoperso::TypeDicoMots},
                         {C::Modification, resultat / Id(modifies[1]), dicoperso::TypeDicoMots},
                     }));

    // The corrector finds the words of both devices; those of the deactivated
    // dictionary stay unknown.
    EXPECT_EQ(MotsInconnus(kFrancais), std::vector<std::string>{"Zorglubien"});
    EXPECT_TRUE(MotsInconnus(kAnglais).empty());
    EXPECT_TRUE(Erreurs().empty());
    // When the check above fails, this loop reports every logged error as its own failure, so the
    // messages can be read in full.
    for (std::string const &l : Erreurs())
        ADD_FAILURE() << l;
}

} // namespace
