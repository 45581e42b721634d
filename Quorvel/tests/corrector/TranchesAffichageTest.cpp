// The display work in time slices, on displays whose analyses the test hands
// over itself: the engine analyses the text on its threads for a client that
// keeps the results, then the test delivers them through the controller's
// ClientCorr::FinPhrase, in the order and number each case needs. The slices
// read a clock the test steps, one sixtieth per reading.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/TexteACorriger.h"

using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Keeps each sentence's result; delivers nothing.
class ClientGardien : public ClientCorr {
public:
    void FinPhrase(Phrase *phrase, std::shared_ptr<ResAnalyse> const &resultat) override
    {
        std::lock_guard l(verrou);
        resultats[phrase] = resultat;
    }
    std::mutex verrou;
    std::map<Phrase *, std::shared_ptr<ResAnalyse>> resultats;
};

// The sentences of the text as displays of a controller with the recording
// window; the analyses kept aside.
class Tranches : public ::testing::Test {
protected:
    void Prepare(std::u16string const &texte)
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        ctrl = std::make_unique<CtrlCorrecteur>(*MoteurCorrecteur::Contexte(), false);
        ctrl->fenetre = &fenetre;
        fenetre.MetsCtrlCorrecteur(ctrl.get());
        GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
        ctrl->horloge = [this] { return temps += pas; };
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        // The controller's own engine has no text: nothing to wait for there.
        ctrl->ctrlCorr->ArreteAnalyse();
        moteur.reset(CtrlCorr::CreeInstance(*MoteurCorrecteur::Contexte(), &client, eLangue::Invalide, nullptr));
        ASSERT_NE(moteur, nullptr);
        TexteACorriger t;
        t.Zones.emplace_back(nbk::ChaineN(std::u16string_view(texte)));
        moteur->PrendsTexteACorriger(t, phrases);
        for (std::shared_ptr<Phrase> const &phrase : phrases) {
            auto *affichage = new Affichage(phrase, ctrl.get());
            phrase->MetsInfo(affichage);
            affichage->rang = static_cast<int>(ctrl->affichages.Taille());
            ctrl->affichages.Ajoute(affichage);
        }
        moteur->AnalyseEtAttendsFin(0);
        ctrl->RedemarreTravailAffichage(false);
    }

    void TearDown() override
    {
        GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
        // The displays go with the controller, before the engine that cut the text.
        ctrl.reset();
        moteur.reset();
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(budgetInitial);
    }

    // Hands the analysis of sentence i over as the engine's thread would.
    void Livre(int i)
    {
        Phrase *phrase = phrases[static_cast<std::size_t>(i)].get();
        std::shared_ptr<ResAnalyse> resultat;
        {
            std::lock_guard l(client.verrou);
            resultat = client.resultats[phrase];
        }
        ASSERT_NE(resultat, nullptr) << "sentence " << i;
        ctrl->FinPhrase(phrase, resultat);
    }
    void LivreTout()
    {
        for (int i = 0; i < static_cast<int>(phrases.size()); ++i)
            Livre(i);
    }

    int NbMontres() const { return static_cast<int>(ctrl->affichagesAffiches.Taille()); }
    Affichage *A(int i) const { return ctrl->affichages[static_cast<uint64_t>(i)]; }

    static std::u16string Phrases(int n)
    {
        std::u16string texte;
        for (int i = 0; i < n; ++i)
            texte += u"Le chat numéro " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u" dort. ";
        return texte;
    }

    int const budgetInitial = CtrlCorrecteur::BudgetTrancheAnalyse();
    FenCorrecteurEnregistreuse fenetre;
    ClientGardien client;
    std::unique_ptr<CtrlCorr> moteur;
    CtrlCorr::Phrases phrases;
    std::unique_ptr<CtrlCorrecteur> ctrl;
    uint64_t temps = 1000;
    uint64_t pas = 1;
};

// Where a slice starts and what it finds, and where it leaves the cursor.
struct CasTranche {
    char const *nom;
    int nbPhrases;
    int64_t curseur;       // -1: past the end
    int livrees;           // analyses handed over, from the first sentence
    int budget;            // sixtieths of a second
    bool attenduFini;
    int64_t attenduCurseur; // -1: past the end
    int attenduTraites;
    int attenduMontres;
    bool tranchePasseeSansRien; // nothing done, not even the refresh
};

class TableTranches : public Tranches, public ::testing::WithParamInterface<CasTranche> {};

TEST_P(TableTranches, UneTranche)
{
    CasTranche const &cas = GetParam();
    Prepare(Phrases(cas.nbPhrases));
    ASSERT_EQ(static_cast<int>(phrases.size()), cas.nbPhrases);
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(cas.budget);
    for (int i = 0; i < cas.livrees; ++i)
        Livre(i);
    int64_t const n = static_cast<int64_t>(ctrl->affichages.Taille());
    ctrl->curseurAffichages.position = cas.curseur < 0 ? n + 1 : cas.curseur;
    uint64_t const tranchesAvant = ctrl->nbTranches;
    bool const fini = ctrl->TraiteAffichagesEnAttente();
    EXPECT_EQ(fini, cas.attenduFini);
    EXPECT_EQ(ctrl->curseurAffichages.position, cas.attenduCurseur < 0 ? n + 1 : cas.attenduCurseur);
    EXPECT_EQ(ctrl->nbAffichagesTraites, cas.attenduTraites);
    EXPECT_EQ(NbMontres(), cas.attenduMontres);
    EXPECT_EQ(ctrl->nbTranches == tranchesAvant, cas.tranchePasseeSansRien);
    for (Affichage *a : ctrl->affichagesAffiches)
        EXPECT_TRUE(a->EstAnalysee());
}

INSTANTIATE_TEST_SUITE_P(
    Regles, TableTranches,
    ::testing::Values(
        CasTranche{"CurseurAZero", 3, 0, 3, 10, true, 0, 0, 0, true},
        CasTranche{"CurseurApresLaFin", 3, -1, 3, 10, true, -1, 0, 0, true},
        CasTranche{"PremierPasAnalyse", 3, 1, 0, 10, true, 1, 0, 0, false},
        CasTranche{"ArretSurLePremierPasAnalyse", 5, 1, 2, 10, true, 3, 2, 2, false},
        CasTranche{"ToutEnUneTranche", 4, 1, 4, 10, true, -1, 4, 4, false},
        // Ten readings after the first: ten displays examined, the eleventh
        // left for the next slice without being looked at.
        CasTranche{"BudgetEpuise", 14, 1, 14, 10, false, 11, 10, 10, false},
        CasTranche{"BudgetMultiDocument", 14, 1, 14, 6, false, 7, 6, 6, false}),
    [](auto const &info) { return std::string(info.param.nom); });

TEST_F(Tranches, LeDernierAffichagePorteLeCurseurApresLaFin)
{
    Prepare(Phrases(3));
    LivreTout();
    ctrl->curseurAffichages.position = 3;
    EXPECT_TRUE(ctrl->TraiteAffichagesEnAttente());
    EXPECT_EQ(ctrl->curseurAffichages.position, 4);
    EXPECT_EQ(ctrl->nbAffichagesTraites, 1);
    // Only the display the cursor stood on is taken up.
    EXPECT_EQ(NbMontres(), 1);
}

TEST_F(Tranches, LaTrancheSuivanteReprendOuLaPrecedenteSArrete)
{
    Prepare(Phrases(25));
    LivreTout();
    std::vector<bool> reponses;
    for (int k = 0; k < 3; ++k)
        reponses.push_back(ctrl->TraiteAffichagesEnAttente());
    EXPECT_EQ(reponses, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(ctrl->curseurAffichages.position, 26);
    EXPECT_EQ(ctrl->nbAffichagesTraites, 25);
    EXPECT_EQ(NbMontres(), 25);
    // In text order, one after the other in the window.
    for (int i = 1; i < NbMontres(); ++i)
        EXPECT_GE(ctrl->affichagesAffiches[static_cast<uint64_t>(i)]->DonneDebutDansTexte(),
                  ctrl->affichagesAffiches[static_cast<uint64_t>(i - 1)]->DonneDebutDansTexte() +
                      ctrl->affichagesAffiches[static_cast<uint64_t>(i - 1)]->DonneLongueurTexte());
    // The longest slice: the budget plus the reading that ends it.
    EXPECT_LE(ctrl->trancheLaPlusLongue, 11u);
}

TEST_F(Tranches, LanguesCacheesEtPhrasesSansLangue)
{
    Prepare(u"Le chat dort sur le tapis. The cat sleeps on the mat. 2024. Il pleut.");
    ASSERT_GE(phrases.size(), 3u);
    LivreTout();
    // English hidden, French shown; a sentence without language is always taken.
    ctrl->languesAffichees = 2;
    A(1)->MetsEtat(Affichage::kAfficheToujours, false);
    EXPECT_TRUE(ctrl->TraiteAffichagesEnAttente());
    EXPECT_EQ(ctrl->nbAffichagesTraites, static_cast<int>(phrases.size()));
    for (int i = 0; i < static_cast<int>(phrases.size()); ++i) {
        uint32_t const langues = phrases[static_cast<std::size_t>(i)]->DonneLangues();
        bool const montre = langues == 0 || (langues & 2u) != 0;
        EXPECT_EQ(A(i)->estAffichee, montre) << "sentence " << i << " languages " << langues;
        // Taken or passed over, nothing waits in it any more.
        EXPECT_EQ(A(i)->PrendsAnalyseEnAttente(), Affichage::kRienAPrendre);
    }
}

TEST_F(Tranches, AfficheToujoursMontreUneLangueCachee)
{
    Prepare(u"The cat sleeps on the mat. The dog barks.");
    LivreTout();
    ctrl->languesAffichees = 2;
    A(0)->MetsEtat(Affichage::kAfficheToujours, true);
    ctrl->TraiteAffichagesEnAttente();
    EXPECT_TRUE(A(0)->estAffichee);
    EXPECT_EQ(A(1)->estAffichee, phrases[1]->DonneLangues() == 0 || (phrases[1]->DonneLangues() & 2u) != 0);
}

// The worker's step: postponed while busy, disarmed on a sentence not analysed,
// done at the end of the list.
TEST_F(Tranches, EtapeDuTravailleur)
{
    Prepare(Phrases(4));
    struct Etat {
        bool occupay, modificationEnAttente;
    };
    for (Etat etat : {Etat{true, false}, Etat{false, true}}) {
        SCOPED_TRACE(etat.occupay ? "batch" : "pending edit");
        ctrl->travailleurAfficheur.Desarme();
        ctrl->occupay = etat.occupay;
        ctrl->modificationEnAttente = etat.modificationEnAttente;
        ctrl->travailleurAfficheur.Lance();
        uint64_t const tranches = ctrl->nbTranches;
        ctrl->ExecuteTravailAfficheur();
        EXPECT_EQ(ctrl->nbTranches, tranches);
        EXPECT_TRUE(ctrl->travailleurAfficheur.EstEnAttente());
        // Deliveries meanwhile post nothing: the worker stays armed.
        EXPECT_FALSE(ctrl->travailleurAfficheur.Arme());
        ctrl->occupay = false;
        ctrl->modificationEnAttente = false;
        ctrl->travailleurAfficheur.ReprendSiEnAttente();
        EXPECT_FALSE(ctrl->travailleurAfficheur.EstEnAttente());
        EXPECT_TRUE(ctrl->travailleurAfficheur.EstArme());
    }
    // The first sentence not analysed: disarmed, the cursor left on it.
    ctrl->ExecuteTravailAfficheur();
    EXPECT_FALSE(ctrl->travailleurAfficheur.EstArme());
    EXPECT_EQ(ctrl->curseurAffichages.position, 1);
    // Its delivery arms the worker again; the whole list done disarms it.
    Livre(0);
    EXPECT_TRUE(ctrl->travailleurAfficheur.EstArme());
    for (int i = 1; i < 4; ++i)
        Livre(i);
    ctrl->ExecuteTravailAfficheur();
    EXPECT_FALSE(ctrl->travailleurAfficheur.EstArme());
    EXPECT_EQ(ctrl->curseurAffichages.position, 5);
    EXPECT_EQ(ctrl->nbAffichagesTraites, 4);
    EXPECT_TRUE(ctrl->analyseTerminee);
}

// Through the event loop: the posted calls run the slices to the end; a call
// for a controller whose window is closed does nothing.
TEST_F(Tranches, AppelsPostesSurLaBoucleDEvenements)
{
    Prepare(Phrases(30));
    ctrl->horloge = nullptr;
    LivreTout();
    QElapsedTimer chrono;
    chrono.start();
    while (!ctrl->analyseTerminee && chrono.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(ctrl->analyseTerminee);
    EXPECT_EQ(NbMontres(), 30);

    GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
    ctrl->RedemarreTravailAffichage(true);
    uint64_t const executions = ctrl->nbExecutionsTravail;
    for (int k = 0; k < 5; ++k)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(ctrl->nbExecutionsTravail, executions);
    EXPECT_EQ(ctrl->curseurAffichages.position, 1);
}

// While the controller waits (here: the analysis suspended), the step asks
// again 0.3 s later, not in a busy loop: a few calls in one second.
TEST_F(Tranches, AttenteRelanceApresTroisDixiemes)
{
    Prepare(Phrases(2));
    LivreTout();
    ctrl->analyseSuspendue = true;
    ctrl->travailleurAfficheur.Lance();
    QElapsedTimer chrono;
    chrono.start();
    while (chrono.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(ctrl->nbExecutionsTravail, 2u);
    EXPECT_LE(ctrl->nbExecutionsTravail, 5u);
    EXPECT_EQ(ctrl->nbTranches, 0u);
    ctrl->analyseSuspendue = false;
}

} // namespace
