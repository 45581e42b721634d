// A document corrected through the controller, end to end on the staged French
// and English modules with the engine's real worker threads: the test agent's
// document is attached, cut, analysed, taken up in slices on the event loop,
// re-read after an edit, and the controller destroyed in the middle of an
// analysis. Also the settings' change bits, the preferences' notices and the
// load-failure warning.

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/ComptesStatsEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/LourdeursParRepetition.h"
#include "libparlance/corrector/Repetitions.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/engine/ErreurChargement.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/types/Statistiques.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

std::u16string const kFrancais = u"Le chat dort sur le tapis. Les enfant jouent dans le jardin. Il fait beau aujourd'hui."
                                 u"\nUn nouveau paragraphe commence ici. Il contient deux phrases.";
std::u16string const kAnglais = u"The cat sleeps on the mat. The childs play in the garden. It is a nice day."
                                u"\nA new paragraph starts here. It has two sentences.";

// The engine alone on the text, as the controller's own engine runs it.
class ClientSeul : public ClientCorr {
public:
    correcteur::incremental::OptionsCalculsIncrementaux DonneOptionsCalculsIncrementaux() const override
    {
        return 0x11;
    }
};

correcteur::analyse::StatistiquesTotaux TotauxDuMoteurSeul(std::vector<std::u16string> const &zones)
{
    ClientSeul client;
    std::unique_ptr<CtrlCorr> moteur(
        CtrlCorr::CreeInstance(*MoteurCorrecteur::Contexte(), &client, eLangue::Invalide, nullptr));
    correcteur::analyse::StatistiquesTotaux totaux;
    moteur->DonneConteneurTexte().PrendsCallbackStatistiquesTotaux(
        [&totaux](correcteur::analyse::StatistiquesTotaux &&t) { totaux = std::move(t); });
    TexteACorriger texte;
    for (std::u16string const &zone : zones)
        texte.Zones.emplace_back(nbk::ChaineN(std::u16string_view(zone)));
    CtrlCorr::Phrases phrases;
    moteur->PrendsTexteACorriger(texte, phrases);
    moteur->AnalyseEtAttendsFin(0);
    while (moteur->DonneConteneurTexte().EffectueTravailIncrementalSurUnePhrase(nullptr)) {
    }
    return totaux;
}

class Cycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }

    void TearDown() override { Ferme(); }

    void Ouvre(std::vector<std::u16string> const &zones)
    {
        agent = std::make_unique<AgentTexteurEssai>(zones);
        ctrl = std::make_unique<CtrlCorrecteur>(*MoteurCorrecteur::Contexte(), false);
        ctrl->fenetre = &fenetre;
        fenetre.MetsCtrlCorrecteur(ctrl.get());
        GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
    }

    void Ferme()
    {
        if (ctrl != nullptr)
            GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
        ctrl.reset();
    }

    // Runs the event loop until the display work has reached the end.
    bool AttendsFinAffichage(int delaiMs = 60000) { return soutien_quorvel::AttendsFinAffichage(*ctrl, delaiMs); }

    void VerifieCorrectionComplete(std::vector<std::u16string> const &zones)
    {
        ASSERT_GT(ctrl->affichages.Taille(), 0u);
        for (Affichage *a : ctrl->affichages) {
            EXPECT_TRUE(a->EstAnalysee()) << "sentence " << a->rang;
            EXPECT_TRUE(a->estAffichee) << "sentence " << a->rang;
        }
        EXPECT_EQ(ctrl->affichagesAffiches.Taille(), ctrl->affichages.Taille());
        // The window breaks paragraphs with the rich text's own mark.
        QString vue = fenetre.Texte();
        vue.replace(QChar(u'\r'), QChar(u'\n'));
        EXPECT_EQ(vue.toStdString(), agent->Texte().toStdString());
        // The totals are every display's own counts, recounted from zero.
        sStats somme;
        for (Affichage *a : ctrl->affichagesAffiches)
            a->IncrementeStats(somme, true);
        EXPECT_EQ(soutien_quorvel::LisComptes(ctrl->statsTotales), soutien_quorvel::LisComptes(somme));
        EXPECT_EQ(ctrl->statistiquesTotaux, TotauxDuMoteurSeul(zones));
        EXPECT_EQ(ctrl->statistiquesTotaux.nbPhrases, static_cast<int64_t>(ctrl->affichages.Taille()));
    }

    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

TEST_F(Cycle, DocumentsFrancaisEtAnglaisCorrigesJusquAuBout)
{
    for (std::u16string const &texte : {kFrancais, kAnglais}) {
        SCOPED_TRACE(QString::fromStdU16String(texte).left(20).toStdString());
        Ouvre({texte});
        fenetre.ViderJournal();
        ctrl->AttacheTexteur(agent.get());
        EXPECT_FALSE(ctrl->sansTexteur);
        EXPECT_EQ(agent->nbDebutsCorrection, 1);
        EXPECT_TRUE(fenetre.ARecu(QStringLiteral("TexteurAttache")));
        EXPECT_TRUE(fenetre.ARecu(QStringLiteral("MetsLectureSeule")));
        EXPECT_TRUE(fenetre.ARecu(QStringLiteral("MetsAvantPlan")));
        ASSERT_TRUE(AttendsFinAffichage());
        VerifieCorrectionComplete({texte});
        // Inside the first sentence, across two, outside the zones.
        EXPECT_TRUE(ctrl->IntervalleDansUnePhrase(0, 1, 5));
        EXPECT_FALSE(ctrl->IntervalleDansUnePhrase(0, 1, static_cast<int>(texte.size())));
        EXPECT_FALSE(ctrl->IntervalleDansUnePhrase(0, 5, 1));
        EXPECT_TRUE(ctrl->TexteZoneCorrespond(0, 0, 3, nbk::ChaineN(std::u16string_view(texte).substr(0, 3))));
        EXPECT_FALSE(ctrl->TexteZoneCorrespond(1, 0, 3, nbk::ChaineN(std::u16string_view(texte).substr(0, 3))));
        // The staged modules find the agreement or spelling slip of the second sentence.
        EXPECT_GT(ctrl->statsTotales.nbErreurs + static_cast<int32_t>(ctrl->statsTotales.compteursParFiltre.Taille()), 0);
        EXPECT_EQ(ctrl->DetacheTexteur(), agent.get());
        EXPECT_TRUE(ctrl->sansTexteur);
        EXPECT_TRUE(ctrl->affichages.EstVide());
        EXPECT_TRUE(fenetre.Texte().isEmpty());
        Ferme();
    }
}

TEST_F(Cycle, UneModificationReanalyseLaSeulePhraseTouchee)
{
    Ouvre({kFrancais});
    ctrl->AttacheTexteur(agent.get());
    ASSERT_TRUE(AttendsFinAffichage());
    std::vector<Affichage *> avant(ctrl->affichages.begin(), ctrl->affichages.end());
    ASSERT_GE(avant.size(), 4u);
    std::u16string modifie = kFrancais;
    std::u16string const ancienne = u"Les enfant jouent";
    modifie.replace(modifie.find(ancienne), ancienne.size(), u"Les enfants jouent");
    agent->ModifieZone(0, modifie);
    ctrl->RelisDocumentModifie();
    ASSERT_TRUE(AttendsFinAffichage());
    ASSERT_EQ(ctrl->affichages.Taille(), avant.size());
    int gardes = 0;
    for (std::size_t i = 0; i < avant.size(); ++i)
        gardes += ctrl->affichages[i] == avant[i] ? 1 : 0;
    EXPECT_EQ(gardes, static_cast<int>(avant.size()) - 1);
    EXPECT_NE(ctrl->affichages[1], avant[1]);
    VerifieCorrectionComplete({modifie});
}

TEST_F(Cycle, DocumentsInhabituels)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
    };
    std::u16string avecNul = u"Un texte avec un nul";
    avecNul.push_back(u'\0');
    avecNul += u" au milieu. Et une suite.";
    std::u16string avecSolitaire = u"Un demi-caractère ";
    avecSolitaire.push_back(static_cast<char16_t>(0xD800));
    avecSolitaire += u" seul. Puis la fin.";
    for (Cas const &cas : {Cas{"vide", u""}, Cas{"un caractère", u"a"}, Cas{"sauts de ligne", u"\n\n\n"},
                           Cas{"nul", avecNul}, Cas{"demi-caractère", avecSolitaire}}) {
        SCOPED_TRACE(cas.nom);
        Ouvre({cas.texte});
        ctrl->AttacheTexteur(agent.get());
        QElapsedTimer chrono;
        chrono.start();
        while (chrono.elapsed() < 30000 && (!ctrl->ctrlCorr->AnalyseEstTerminee() || ctrl->ResteAffichagesATraiter()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (Affichage *a : ctrl->affichages)
            EXPECT_TRUE(a->EstAnalysee() || a->DonneNbJetons() == 0);
        Ferme();
    }
}

TEST_F(Cycle, UnAgentQuiRefuseDEtreLu)
{
    Ouvre({kFrancais});
    agent->refuseLecture = true;
    fenetre.ViderJournal();
    EXPECT_THROW(ctrl->AttacheTexteur(agent.get()), std::runtime_error);
    // The window follows even so.
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("TexteurAttache")));
    EXPECT_TRUE(ctrl->affichages.EstVide());
}

// Destroyed while a sentence is in a worker and a slice is posted: nothing
// reaches the controller afterwards, and the posted slice does nothing.
TEST_F(Cycle, DestructionPendantLAnalyse)
{
    std::u16string long_;
    for (int i = 0; i < 400; ++i)
        long_ += u"Le chat de la voisine dort sur le tapis du salon pendant que les enfant jouent. ";
    for (int essai = 0; essai < 10; ++essai) {
        SCOPED_TRACE(essai);
        Ouvre({long_});
        ctrl->AttacheTexteur(agent.get());
        for (int k = 0; k < essai; ++k)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ctrl->travailleurAfficheur.Relance(false);
        Ferme();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

TEST_F(Cycle, DestructionSansAgentNeToucheAucuneFenetre)
{
    auto seul = std::make_unique<CtrlCorrecteur>(*MoteurCorrecteur::Contexte(), false);
    EXPECT_TRUE(seul->sansTexteur);
    EXPECT_EQ(seul->elementCourant, -1);
    EXPECT_EQ(seul->curseurAffichages.position, 1);
    EXPECT_EQ(seul->DonneOptionsCalculsIncrementaux(), 17u);
    seul.reset();
}

// The change bits, applied at once or remembered while the window is hidden
// or the controller busy.
TEST_F(Cycle, ChangementsDeReglages)
{
    Ouvre({kFrancais});
    ctrl->AttacheTexteur(agent.get());
    ASSERT_TRUE(AttendsFinAffichage());

    struct Cas {
        char const *nom;
        bool visible, occupe, lancementMultiDocument;
        uint32_t bits;
        bool applique;
    };
    for (Cas const &cas : {Cas{"cachée", false, false, false, 0x1000u, false},
                           Cas{"occupé", true, true, false, 0x4000u, false},
                           Cas{"visible", true, false, false, 0x4000u, true},
                           // A folder correction being opened applies them even hidden and busy.
                           Cas{"lancement multi-document", false, true, true, 0x4000u, true}}) {
        SCOPED_TRACE(cas.nom);
        ctrl->changementEnAttente = false;
        ctrl->changementsEnAttente = 0;
        fenetre.MetsVisible(cas.visible);
        ctrl->occupay = cas.occupe;
        ctrl->lancementMultiDocument = cas.lancementMultiDocument;
        fenetre.ViderJournal();
        ctrl->TraiteChangementReglages(cas.bits);
        EXPECT_EQ(ctrl->changementEnAttente, !cas.applique);
        EXPECT_EQ(fenetre.ARecu(QStringLiteral("ChoisisPrismeInitial")), cas.applique && (cas.bits & 0x4000u) != 0);
        EXPECT_FALSE(ctrl->lancementMultiDocument);
        ctrl->occupay = false;
    }
    // Remembered bits add up, and the tab shown again applies them all.
    fenetre.MetsVisible(false);
    ctrl->changementEnAttente = false;
    ctrl->TraiteChangementReglages(0x1000u);
    ctrl->TraiteChangementReglages(0x4000u);
    EXPECT_EQ(ctrl->changementsEnAttente, 0x5000u);
    fenetre.MetsVisible(true);
    fenetre.ViderJournal();
    int const choix = GestionnaireDeCorrecteurs::Instance()->NombreChoixCorrecteurCourant();
    ctrl->TraiteOngletMontre();
    EXPECT_FALSE(ctrl->changementEnAttente);
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("SelectionnePrisme")));
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("ChoisisPrismeInitial")));
    EXPECT_EQ(GestionnaireDeCorrecteurs::Instance()->NombreChoixCorrecteurCourant(), choix + 1);

    // The current-node and display bits rebuild the list and recount.
    for (uint32_t bits : {0x2000u, 0x100u, 0x400u}) {
        SCOPED_TRACE(bits);
        fenetre.ViderJournal();
        ctrl->TraiteChangementReglages(bits);
        sStats somme;
        for (Affichage *a : ctrl->affichagesAffiches)
            a->IncrementeStats(somme, true);
        EXPECT_EQ(soutien_quorvel::LisComptes(ctrl->statsTotales), soutien_quorvel::LisComptes(somme));
    }
    // An analysis setting: the analysis starts again and every sentence is
    // analysed anew.
    for (uint32_t bits : {0x1u, 0x2u, 0x4u}) {
        SCOPED_TRACE(bits);
        ctrl->TraiteChangementReglages(bits);
        ASSERT_TRUE(AttendsFinAffichage());
        VerifieCorrectionComplete({kFrancais});
    }
}

TEST_F(Cycle, AvisDesPreferences)
{
    Ouvre({kFrancais});
    fenetre.ViderJournal();
    ctrl->TraiteAvis(200, nullptr);
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("AppliqueReglageAffichage")));
    ctrl->TraiteAvis(202, nullptr);
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("ActualiseListeDetections")));
    // 501 for a row no recorded operation holds changes nothing; for one it
    // holds, the undo history goes.
    int ligne = 0;
    fenetre.ViderJournal();
    ctrl->TraiteAvis(501, &ligne);
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("VideUndo")));
    ctrl->elementsTouchays.insert(reinterpret_cast<ElementLDD *>(&ligne));
    ctrl->TraiteAvis(501, &ligne);
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("VideUndo")));
    EXPECT_TRUE(ctrl->elementsTouchays.empty());
}

TEST(ErreursChargement, TexteEtAvertissement)
{
    using libparlance::AjouteErreurChargement;
    CtrlCorrecteur::ErreursChargement aucune;
    EXPECT_TRUE(CtrlCorrecteur::TexteErreursChargement(aucune, MoteurCorrecteur::Contexte()).EstVide());
    CtrlCorrecteur::ErreursChargement une;
    AjouteErreurChargement(une, libparlance::kErreurModuleAbsent, eLangue::Anglais);
    QString const texteUne = CtrlCorrecteur::TexteErreursChargement(une, MoteurCorrecteur::Contexte());
    EXPECT_TRUE(texteUne.contains(QStringLiteral("300"))) << texteUne.toStdString();
    EXPECT_TRUE(texteUne.startsWith(QStringLiteral("La correction sera désactivée en ")) ||
                texteUne.startsWith(QStringLiteral("Correction will be disabled")))
        << texteUne.toStdString();
    CtrlCorrecteur::ErreursChargement deux;
    AjouteErreurChargement(deux, libparlance::kErreurModuleAbsent, eLangue::Anglais);
    AjouteErreurChargement(deux, libparlance::kErreurModuleRefuse, eLangue::Francais);
    QString const texteDeux = CtrlCorrecteur::TexteErreursChargement(deux, MoteurCorrecteur::Contexte());
    EXPECT_TRUE(texteDeux.contains(QStringLiteral("300, 400"))) << texteDeux.toStdString();
    EXPECT_NE(texteDeux, texteUne);

    CrochetAlertes crochet(DDialogue::kBoutonOk);
    CtrlCorrecteur::SignaleErreursChargement(aucune, MoteurCorrecteur::Contexte());
    EXPECT_TRUE(crochet.Alertes().empty());
    CtrlCorrecteur::SignaleErreursChargement(deux, MoteurCorrecteur::Contexte());
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes()[0].type, static_cast<int>(DAlerteInfo::kAvertissement));
    EXPECT_EQ(crochet.Alertes()[0].explication, texteDeux);
    EXPECT_TRUE(crochet.Alertes()[0].avecCaseACocher);
    StockageReponse::LibereSingletons();
}


// The grouping callbacks' rules, called as the container calls them: a second
// creation under a known number replaces the repetition row but keeps the heavy
// wording one; a change for an unknown number is ignored; a group created and
// destroyed in one cut leaves nothing.
TEST_F(Cycle, ReglesDesGroupesDuMoteur)
{
    Ouvre({kFrancais});
    auto *conteneur = ctrl->conteneurTexte;
    ASSERT_NE(conteneur, nullptr);
    ASSERT_NE(conteneur->algorithmeRepetitions, nullptr);
    ASSERT_NE(conteneur->lourdeursParRepetition, nullptr);
    using Repetitions = correcteur::incremental::RegroupementsRepetitions;
    using Lourdeurs = correcteur::incremental::RegroupementsLourdeurs;
    Repetitions::TableAssociationsGroupeOccurrence aucuneRepetition;
    Lourdeurs::TableAssociationsGroupeOccurrence aucuneLourdeur;
    regroupements::Groupe const g{7, 0, 0};

    auto *repetitions = conteneur->algorithmeRepetitions;
    repetitions->callbackCreationGroupe(g, aucuneRepetition.begin(), aucuneRepetition.end());
    ASSERT_EQ(ctrl->groupesRepetitions->count(7), 1u);
    // A row is told from its replacement by a mark it carries, not by its
    // address: the allocator may give the freed address to the new row.
    int const marque = -4242;
    ctrl->groupesRepetitions->at(7)->MetsEtatGroupe(marque);
    repetitions->callbackCreationGroupe(g, aucuneRepetition.begin(), aucuneRepetition.end());
    EXPECT_EQ(ctrl->groupesRepetitions->size(), 1u);
    EXPECT_NE(ctrl->groupesRepetitions->at(7)->DonneEtatGroupe(), marque);
    repetitions->callbackModificationGroupe(g, aucuneRepetition.begin(), aucuneRepetition.end());
    EXPECT_EQ(ctrl->groupesRepetitions->size(), 1u);
    repetitions->callbackSuppressionGroupe(g, aucuneRepetition.begin(), aucuneRepetition.end());
    EXPECT_TRUE(ctrl->groupesRepetitions->empty());

    auto *lourdeurs = conteneur->lourdeursParRepetition;
    lourdeurs->callbackModificationGroupe(g, aucuneLourdeur.begin(), aucuneLourdeur.end());
    EXPECT_TRUE(ctrl->groupesLourdeurs->empty());
    lourdeurs->callbackCreationGroupe(g, aucuneLourdeur.begin(), aucuneLourdeur.end());
    ASSERT_EQ(ctrl->groupesLourdeurs->count(7), 1u);
    DetectionMultiple *garde = ctrl->groupesLourdeurs->at(7);
    garde->MetsEtatGroupe(marque);
    lourdeurs->callbackCreationGroupe(g, aucuneLourdeur.begin(), aucuneLourdeur.end());
    EXPECT_EQ(ctrl->groupesLourdeurs->at(7), garde);
    EXPECT_EQ(ctrl->groupesLourdeurs->at(7)->DonneEtatGroupe(), marque);
    lourdeurs->callbackSuppressionGroupe(g, aucuneLourdeur.begin(), aucuneLourdeur.end());
    EXPECT_TRUE(ctrl->groupesLourdeurs->empty());
    // Destroyed twice: the second finds nothing.
    lourdeurs->callbackSuppressionGroupe(g, aucuneLourdeur.begin(), aucuneLourdeur.end());
}

// A row of repeated sentences followed one change at a time holds, after each,
// what a row built at once from the same members holds: the same displays in
// the same order, the same bounds and states, each detection first in its
// display. A sentence joining the group keeps the detections already there; a
// child whose state a new detection would not have makes the row refilled.
TEST_F(Cycle, RangeePhrasesRepeteesSuivieCommeRemplieDUnCoup)
{
    Ouvre({u"Le chat dort. Le chien court. La pluie tombe. Le vent souffle. La mer monte. Le jour vient. "
           u"Il fait froid."});
    ctrl->AttacheTexteur(agent.get());
    ASSERT_TRUE(AttendsFinAffichage());
    using PhrasesRepetees = correcteur::incremental::AlgorithmeRepetitionPhraseIncremental;
    PhrasesRepetees *phrases = ctrl->conteneurTexte->algorithmeRepetitionPhrases;
    ASSERT_NE(phrases, nullptr);
    std::vector<Affichage *> affichages;
    for (Affichage *a : ctrl->affichages)
        if (a->DonnePhrase() != nullptr && a->DonneNbJetons() > 0)
            affichages.push_back(a);
    ASSERT_GE(affichages.size(), 7u);
    auto TaillesStyle = [&] {
        std::vector<std::ptrdiff_t> tailles;
        for (Affichage *a : affichages)
            tailles.push_back(std::distance(a->DonneDetectionsStyle().begin(), a->DonneDetectionsStyle().end()));
        return tailles;
    };
    std::vector<std::ptrdiff_t> const taillesAvant = TaillesStyle();

    uint64_t const suivie = 0x5eed0001;
    uint64_t const reference = 0x5eed0002;
    auto table = [&](uint64_t cle, std::vector<int> const &rangs) {
        PhrasesRepetees::TablePhrasesParCle t;
        for (int r : rangs)
            t.emplace(cle, correcteur::incremental::OccurenceRepetitionPhrase{
                               {}, affichages[static_cast<std::size_t>(r)]->DonnePhrase(), {}});
        return t;
    };
    struct Enfant {
        Affichage *affichage;
        int premier;
        int dernier;
        int etat;
        bool enTete;
        bool operator==(Enfant const &) const = default;
    };
    // The row's children in creation order, and their creation numbers.
    auto decris = [&](uint64_t cle, std::vector<uint64_t> *numeros) {
        std::vector<Enfant> r;
        auto const trouve = ctrl->groupesRepetitionsPhrases->find(cle);
        if (trouve == ctrl->groupesRepetitionsPhrases->end())
            return r;
        for (ElementLDD *e : *trouve->second->DonneEnsembleEnfants()) {
            auto *d = dynamic_cast<Detection *>(e);
            if (d == nullptr) {
                ADD_FAILURE() << "a child that is not a detection";
                continue;
            }
            int premier = 0, dernier = 0;
            d->DonneBornes(premier, dernier);
            auto const &style = d->DonneAffichage()->DonneDetectionsStyle();
            r.push_back({d->DonneAffichage(), premier, dernier, d->DonneEtat(), !style.empty() && style.front() == d});
            if (numeros != nullptr)
                numeros->push_back(d->DonneNumeroCreation());
        }
        return r;
    };

    struct Etape {
        char const *nom;
        std::vector<int> membres;
        bool garde; // the children there before stay (a member joined at the end)
        bool ignoreLePremier = false;
    };
    std::vector<Etape> const etapes = {
        {"two sentences make the group", {0, 1}, false},
        {"a third joins", {0, 1, 2}, true},
        {"a fourth joins", {0, 1, 2, 3}, true},
        {"a fifth joins", {0, 1, 2, 3, 4}, true},
        {"a sixth joins", {0, 1, 2, 3, 4, 5}, true},
        {"one leaves from the middle", {0, 1, 3, 4, 5}, false},
        {"it comes back at the end", {0, 1, 3, 4, 5, 2}, true},
        {"the first leaves", {1, 3, 4, 5, 2}, false},
        {"nothing changes", {1, 3, 4, 5, 2}, true},
        {"a member ignored by hand, another joins", {1, 3, 4, 5, 2, 6}, false, true},
        {"two leave at once", {1, 4, 2, 6}, false},
    };
    PhrasesRepetees::TablePhrasesParCle suivies;
    std::vector<uint64_t> numerosAvant;
    for (std::size_t i = 0; i < etapes.size(); ++i) {
        Etape const &etape = etapes[i];
        SCOPED_TRACE(etape.nom);
        if (etape.ignoreLePremier) {
            auto *premier = dynamic_cast<Detection *>(
                *ctrl->groupesRepetitionsPhrases->at(suivie)->DonneEnsembleEnfants()->begin());
            ASSERT_NE(premier, nullptr);
            premier->MetsEtat(ElementLDD::kIgnoree, false, false);
        }
        suivies = table(suivie, etape.membres);
        if (i == 0)
            phrases->callbackCreation(suivie, suivies.begin(), suivies.end());
        else
            phrases->callbackModification(suivie, suivies.begin(), suivies.end());
        std::vector<uint64_t> numeros;
        std::vector<Enfant> const obtenus = decris(suivie, &numeros);

        PhrasesRepetees::TablePhrasesParCle const remplies = table(reference, etape.membres);
        phrases->callbackCreation(reference, remplies.begin(), remplies.end());
        std::vector<Enfant> attendus = decris(reference, nullptr);
        phrases->callbackSuppression(reference, remplies.begin(), remplies.end());
        ASSERT_EQ(attendus.size(), etape.membres.size());
        EXPECT_TRUE(obtenus == attendus);
        for (std::size_t k = 0; k < obtenus.size() && k < attendus.size(); ++k) {
            EXPECT_EQ(obtenus[k].affichage, affichages[static_cast<std::size_t>(etape.membres[k])]) << k;
            EXPECT_EQ(obtenus[k].dernier, attendus[k].dernier) << k;
            EXPECT_TRUE(obtenus[k].enTete) << k;
        }
        if (etape.garde) {
            ASSERT_GE(numeros.size(), numerosAvant.size());
            EXPECT_TRUE(std::equal(numerosAvant.begin(), numerosAvant.end(), numeros.begin()));
        }
        numerosAvant = numeros;
    }
    // The row gone, the displays hold the style detections they held before.
    phrases->callbackSuppression(suivie, suivies.begin(), suivies.end());
    EXPECT_EQ(ctrl->groupesRepetitionsPhrases->count(suivie), 0u);
    EXPECT_EQ(TaillesStyle(), taillesAvant);
}

// Repeated words of a real text become group rows with one detection per
// occurrence; the rows go with the controller.
TEST_F(Cycle, RepetitionsDUnTexteReel)
{
    std::u16string const texte = u"Le jardin est grand. Le jardin est beau. Le jardin est vert. Le jardin est calme. "
                                 u"Le jardin est fleuri. Le jardin est ancien.";
    Ouvre({texte});
    ctrl->AttacheTexteur(agent.get());
    ASSERT_TRUE(AttendsFinAffichage());
    VerifieCorrectionComplete({texte});
    EXPECT_FALSE(ctrl->groupesRepetitions->empty());
    for (auto const &[id, groupe] : *ctrl->groupesRepetitions) {
        EXPECT_GT(groupe->DonneNbEnfants(), 1) << "group " << id;
        EXPECT_NE(groupe->DonneParent(), nullptr) << "group " << id;
    }
}


// A change of one member of a repeated word's row (here a sentence holding
// the word twice) remakes the row: every display then holds, in its style
// list, exactly the children of live rows standing for it, and the rows are
// those a correction of the new text from scratch gives.
TEST_F(Cycle, RangeesDeMotsRepetesApresUneModificationCommeDuNouveauTexte)
{
    std::u16string const texte = u"Le jardin est grand et le jardin est beau. Le jardin est vert. Le jardin est calme. "
                                 u"Le jardin est fleuri. Le jardin est ancien.";
    std::u16string modifie = texte;
    std::u16string const ancienne = u"Le jardin est vert.";
    modifie.replace(modifie.find(ancienne), ancienne.size(), u"Le jardin est très vert.");
    // Each row as the sorted list of its children's (sentence, first, last),
    // sentences by rank; the rows sorted.
    using Rangee = std::vector<std::tuple<int, int, int>>;
    auto const decris = [this] {
        std::map<Affichage const *, int> rangs;
        for (Affichage *a : ctrl->affichages)
            rangs.emplace(a, static_cast<int>(rangs.size()));
        std::set<ElementLDD const *> enfants;
        std::vector<Rangee> rangees;
        for (auto const &[id, groupe] : *ctrl->groupesRepetitions) {
            Rangee r;
            for (ElementLDD *e : *groupe->DonneEnsembleEnfants()) {
                auto *d = dynamic_cast<DetectionIntervalle *>(e);
                EXPECT_NE(d, nullptr);
                if (d == nullptr)
                    continue;
                enfants.insert(d);
                int premier = 0, dernier = 0;
                d->DonneBornes(premier, dernier);
                r.emplace_back(rangs.count(d->DonneAffichage()) ? rangs[d->DonneAffichage()] : -1, premier, dernier);
            }
            std::sort(r.begin(), r.end());
            rangees.push_back(std::move(r));
        }
        std::sort(rangees.begin(), rangees.end());
        // Each display's style list holds its own children of the rows, each
        // once, and no child of a row that is gone.
        std::size_t tenus = 0;
        for (Affichage *a : ctrl->affichages)
            for (Detection const *d : a->DonneDetectionsStyle())
                if (dynamic_cast<DetectionMultipleIgnoreIndividuellement const *>(d->DonneParent()) != nullptr &&
                    d->DonneFiltreDetection() == Prisme::FiltreStyleResRepetitions()) {
                    EXPECT_EQ(enfants.count(d), 1u) << "sentence " << a->rang;
                    EXPECT_EQ(d->DonneAffichage(), a);
                    ++tenus;
                }
        EXPECT_EQ(tenus, enfants.size());
        return rangees;
    };
    Ouvre({texte});
    ctrl->AttacheTexteur(agent.get());
    ASSERT_TRUE(AttendsFinAffichage());
    ASSERT_FALSE(ctrl->groupesRepetitions->empty());
    agent->ModifieZone(0, modifie);
    ctrl->RelisDocumentModifie();
    ASSERT_TRUE(AttendsFinAffichage());
    VerifieCorrectionComplete({modifie});
    std::vector<Rangee> const suivies = decris();
    Ferme();
    Ouvre({modifie});
    ctrl->AttacheTexteur(agent.get());
    ASSERT_TRUE(AttendsFinAffichage());
    std::vector<Rangee> const neuves = decris();
    EXPECT_FALSE(neuves.empty());
    EXPECT_EQ(suivies, neuves);
}

// The merge of a new cut with the displays: nothing changed rebuilds nothing;
// a hidden language's sentences leave the window and come back.
TEST_F(Cycle, ResynchronisationSansChangementEtLanguesCachees)
{
    std::u16string const texte = kFrancais + u"\n" + kAnglais;
    Ouvre({texte});
    ctrl->AttacheTexteur(agent.get());
    ASSERT_TRUE(AttendsFinAffichage());
    std::vector<Affichage *> avant(ctrl->affichages.begin(), ctrl->affichages.end());
    fenetre.ViderJournal();
    ctrl->ResynchroniseAffichages(1);
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("SupprimeTexte")));
    EXPECT_EQ(std::vector<Affichage *>(ctrl->affichages.begin(), ctrl->affichages.end()), avant);

    ctrl->languesAffichees = 2;
    ctrl->ResynchroniseAffichages(1);
    int anglaises = 0;
    for (Affichage *a : ctrl->affichages) {
        bool const anglaise = (a->DonneLangues() & 2u) == 0 && a->DonneLangues() != 0;
        anglaises += anglaise ? 1 : 0;
        EXPECT_EQ(a->estAffichee, !anglaise) << "sentence " << a->rang;
    }
    EXPECT_GT(anglaises, 0);
    EXPECT_FALSE(fenetre.Texte().contains(QStringLiteral("The cat sleeps")));
    EXPECT_TRUE(fenetre.Texte().contains(QStringLiteral("Le chat dort")));
    ctrl->languesAffichees = 14;
    ctrl->ResynchroniseAffichages(1);
    ASSERT_TRUE(AttendsFinAffichage());
    VerifieCorrectionComplete({texte});
}

} // namespace
