// Silencing a word and treating identical cases together, end to end on the
// staged French modules with the engine's worker threads, the recording
// window (a real QUndoStack), the test agent and the hidden-alerts document
// of the tests over the engine's real user profile.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/corrector/OperationUndoCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "libparlance/definitions/JeuDeVariantes.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/DocumentMotsTusEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/Profil.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libcorekit/settings/Reglage.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::DocumentMotsTusEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

std::string Utf8(std::u16string const &u) { return QString::fromStdU16String(u).toStdString(); }

class SilenceEtCasIdentiques : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        document = std::make_unique<DocumentMotsTusEssai>(MoteurCorrecteur::Contexte()->DonneProfil());
        ASSERT_TRUE(document->Mots().empty()) << "a word left silenced by another test";
    }

    void TearDown() override
    {
        soutien_quorvel::DetruisCorrecteur(ctrl);
        // The profile is the process's: nothing silenced outlives the test.
        if (document != nullptr && !document->Mots().empty())
            document->profil.ListeMotsTusModifiee({});
        document.reset();
        DAlerteOublieToutesLesReponses(DDialogue::StockeurNePlusMAviser);
        StockageReponse::LibereSingletons();
    }

    void Ouvre(std::u16string const &texte)
    {
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{texte});
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheTexteur(agent.get());
        Attends();
    }

    void Attends() { ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl)); }

    // Every detection of the shown displays whose window text is the word, in
    // text order.
    std::vector<Detection *> DetectionsSur(std::u16string const &mot) const
    {
        std::u16string const texte = soutien_quorvel::TexteFenetre(fenetre);
        std::vector<std::pair<int, Detection *>> trouvees;
        for (Affichage *a : ctrl->affichagesAffiches)
            for (auto const &record : a->DonneJetons())
                for (Detection *d : record->DonneDetections()) {
                    int premier = 0;
                    int dernier = 0;
                    d->DonneBornes(premier, dernier);
                    int debut = 0;
                    int fin = 0;
                    if (a->DonneBornesJetons(premier, dernier, debut, fin, false) && debut >= 0 &&
                        fin <= static_cast<int>(texte.size()) &&
                        texte.substr(std::size_t(debut), std::size_t(fin - debut)) == mot)
                        trouvees.emplace_back(debut, d);
                }
        std::sort(trouvees.begin(), trouvees.end(),
                  [](auto const &x, auto const &y) { return x.first < y.first; });
        std::vector<Detection *> detections;
        for (auto const &[debut, d] : trouvees)
            detections.push_back(d);
        return detections;
    }

    // How many of them the list holds still to treat (a detection whose
    // errors went stays with its token, detached from the list).
    int NbATraiter(std::u16string const &mot) const
    {
        int n = 0;
        for (Detection *d : DetectionsSur(mot))
            if (d->DonneParent() != nullptr && d->DonneEtat() == ElementLDD::kATraiter)
                ++n;
        return n;
    }

    void RendsCourante(Detection *d) { soutien_quorvel::RendsCourante(*ctrl, d); }

    void VerifieTroisTextes(std::u16string const &attendu)
    {
        EXPECT_EQ(Utf8(agent->Zone(0).Texte()), Utf8(attendu));
        EXPECT_EQ(Utf8(soutien_quorvel::TexteFenetre(fenetre)), Utf8(attendu));
        EXPECT_EQ(Utf8(soutien_quorvel::TexteMoteur(*ctrl)), Utf8(attendu));
    }

    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<DocumentMotsTusEssai> document;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

} // namespace

// ---- Silencing a word ----

// A doubled word is the language error the modules let the writer silence:
// "le le" in two sentences, and an agreement error that is not about it.
TEST_F(SilenceEtCasIdentiques, UnMotTuQuitteChaquePhraseEtRevientALAnnulationEtALaReactivation)
{
    std::u16string const texte = u"Il a vu le le chat dans la cour. Elle prend le le train du matin. "
                                 u"Les enfant joue dans la cour.";
    Ouvre(texte);
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    std::vector<Detection *> repetitions = DetectionsSur(u"le");
    ASSERT_EQ(repetitions.size(), 2u) << "one doubled word in each of the first two sentences";
    Detection *premiere = repetitions.front();
    ASSERT_TRUE(premiere->DonneAffichage()->EstTaisable(premiere->DonnePosition(), premiere,
                                                       premiere->DonneSouligne(), -1));
    Detection *accord = soutien_quorvel::DetectionSurMot(*ctrl, fenetre, u"enfant");
    ASSERT_NE(accord, nullptr);
    EXPECT_FALSE(accord->DonneAffichage()->EstTaisable(accord->DonnePosition(), accord, accord->DonneSouligne(), -1))
        << "an agreement error is about the sentence, not the word";

    RendsCourante(premiere);
    ctrl->MetsAJourCommandesPermises();
    ASSERT_TRUE(ctrl->commandesPermises & cmdTaire);
    ctrl->ExecuteCommande(cmdTaire, kOrigineMenuContextuel);
    Attends();
    // The notice came first; the word is recorded; no case of it is left to
    // treat, in either sentence, and the text is unchanged.
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes().front().message.toStdString(), "Alerte masquée");
    std::vector<UniChaine> const tus = document->Mots();
    ASSERT_EQ(tus.size(), 1u);
    EXPECT_EQ(QString(tus.front()).section(u'|', 0, 0).toStdString(), "le");
    EXPECT_EQ(NbATraiter(u"le"), 0);
    EXPECT_EQ(NbATraiter(u"enfant"), 1) << "the other error stays";
    VerifieTroisTextes(texte);
    ASSERT_EQ(fenetre.Pile().count(), 1);
    soutien_quorvel::VerifieStatistiquesRecomptees(*ctrl, "après le silence");

    fenetre.Annule();
    Attends();
    EXPECT_TRUE(document->Mots().empty());
    EXPECT_EQ(NbATraiter(u"le"), 2);
    soutien_quorvel::VerifieStatistiquesRecomptees(*ctrl, "après l’annulation");

    fenetre.Refais();
    Attends();
    EXPECT_EQ(document->Mots().size(), 1u);
    EXPECT_EQ(NbATraiter(u"le"), 0);

    // A new correction of another text does not see the word's doubling
    // either: the profile is every document's.
    soutien_quorvel::DetruisCorrecteur(ctrl);
    fenetre.Pile().clear();
    Ouvre(u"Nous avons vu le le facteur passer.");
    EXPECT_EQ(NbATraiter(u"le"), 0);

    // With silenced words marked, its case shows as silenced, and waking it
    // from its row gives the word back to every document.
    Reglage *marquer = MoteurCorrecteur::Contexte()->DonneReglagesLing().ReglageCorrMotsIgnores(
        ReglagesLing::typReglageCorrMotsIgnores(1));
    ASSERT_NE(marquer, nullptr);
    struct Remets {
        Reglage *reglage;
        bool valeur;
        ~Remets() { reglage->MetsValeur(valeur); }
    } const remets{marquer, marquer->ValeurBooleen()};
    marquer->MetsValeur(true);
    soutien_quorvel::DetruisCorrecteur(ctrl);
    Ouvre(u"Nous avons vu le le facteur passer.");
    std::vector<Detection *> taisees = DetectionsSur(u"le");
    ASSERT_EQ(taisees.size(), 1u);
    EXPECT_EQ(taisees.front()->DonneEtat(), ElementLDD::kTaisee);
    fenetre.MetsListeOuverte(true, {taisees.front()});
    ctrl->MetsAJourCommandesPermises();
    ctrl->ExecuteCommande(cmdReactiver, kOrigineMenuContextuel);
    Attends();
    EXPECT_TRUE(document->Mots().empty());
    EXPECT_EQ(NbATraiter(u"le"), 1);
    ASSERT_EQ(fenetre.Pile().count(), 1);
    EXPECT_EQ(fenetre.Pile().text(0).toStdString(), "Réactiver «\u00a0le\u00a0»");
    soutien_quorvel::VerifieStatistiquesRecomptees(*ctrl, "après la réactivation");
}

// ---- Identical cases ----

TEST_F(SilenceEtCasIdentiques, DeuxOccurrencesDUneFauteSeCorrigentEnUneCommande)
{
    std::u16string const texte = u"Les enfant jouent. Les arbers du jardin sont grands. Il a planté des arbers hier. "
                                 u"Les enfant jouent.";
    Ouvre(texte);
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    std::vector<Detection *> arbers = DetectionsSur(u"arbers");
    ASSERT_EQ(arbers.size(), 2u);
    ASSERT_NE(arbers[0]->DonneGroupe(), nullptr) << "identical cases share one row";
    EXPECT_EQ(arbers[0]->DonneGroupe(), arbers[1]->DonneGroupe());
    std::vector<Detection *> enfant = DetectionsSur(u"enfant");
    ASSERT_EQ(enfant.size(), 2u);
    ASSERT_NE(enfant[0]->DonneGroupe(), nullptr);
    EXPECT_EQ(enfant[0]->DonneGroupe(), enfant[1]->DonneGroupe());
    EXPECT_NE(enfant[0]->DonneGroupe(), arbers[0]->DonneGroupe()) << "another error, another row";

    // Ignoring one case with its identical cases ignores both; one undo
    // brings both back.
    RendsCourante(arbers[0]);
    ctrl->MetsAJourCommandesPermises();
    ASSERT_TRUE(ctrl->commandesPermises & cmdCasIdentiques);
    ctrl->ExecuteCommande(cmdIgnorer | cmdCasIdentiques, kOrigineMenuContextuel);
    Attends();
    EXPECT_EQ(NbATraiter(u"arbers"), 0);
    EXPECT_EQ(NbATraiter(u"enfant"), 2);
    ASSERT_EQ(fenetre.Pile().count(), 1);
    fenetre.Annule();
    Attends();
    EXPECT_EQ(NbATraiter(u"arbers"), 2);

    // Correcting one agreement error with its identical cases corrects both,
    // as one labelled operation; undo restores the three texts.
    RendsCourante(DetectionsSur(u"enfant").front());
    ctrl->MetsAJourCommandesPermises();
    ASSERT_TRUE(ctrl->commandesPermises & cmdCorriger);
    ctrl->ExecuteCommande(cmdCorriger | cmdCasIdentiques, kOrigineMenuContextuel);
    Attends();
    std::u16string const corrige = agent->Zone(0).Texte();
    EXPECT_EQ(corrige.find(u"Les enfant "), std::u16string::npos) << Utf8(corrige);
    EXPECT_NE(corrige.find(u"arbers du jardin"), std::u16string::npos) << "only that error";
    VerifieTroisTextes(corrige);
    EXPECT_EQ(fenetre.Pile().count(), 1) << "one operation, undone at once";
    soutien_quorvel::VerifieStatistiquesRecomptees(*ctrl, "après la correction");
    fenetre.Annule();
    Attends();
    VerifieTroisTextes(texte);
    EXPECT_EQ(NbATraiter(u"enfant"), 2);
    soutien_quorvel::VerifieStatistiquesRecomptees(*ctrl, "après l’annulation");

    // Only this case, when asked.
    RendsCourante(DetectionsSur(u"enfant").front());
    ctrl->MetsAJourCommandesPermises();
    ctrl->ExecuteCommande(cmdCorriger | cmdCeCas, kOrigineMenuContextuel);
    Attends();
    EXPECT_EQ(NbATraiter(u"enfant"), 1);
}

// ---- The text's dominant language ----

// Three quarters French, opening with one French sentence and two English
// ones: the first half of four sentences is the first two, so French leads
// both the text and its first half.
TEST_F(SilenceEtCasIdentiques, UnTexteSurtoutFrancaisEstFrancais)
{
    Ouvre(u"Le chat dort sur le tapis de la cuisine, près de la fenêtre ouverte. "
          u"The cat is sleeping on the kitchen mat. "
          u"The dog is barking in the garden. "
          u"Le chien aboie encore dans le jardin de la maison, puis il se couche "
          u"sous le grand arbre du voisin et dort jusqu’au soir.");
    ASSERT_EQ(ctrl->affichagesAffiches.Taille(), 4u);
    std::vector<double> const parts = ctrl->ctrlCorr->DonnePourcentagesLangues(std::nullopt);
    ASSERT_GE(parts.size(), 3u);
    ASSERT_GT(parts[1], parts[2]);
    ASSERT_LT(parts[1], 80.0) << "below the share that decides alone";
    EXPECT_EQ(ctrl->ctrlCorr->DonneLangueDominante(std::nullopt), eLangue::Francais);
    EXPECT_EQ(ctrl->languePrincipale, eLangue::Francais);
}

// ---- Spellings of one word across the text ----

namespace {

// The variant sets whose occurrences in the text are written more than one
// way, by the canonical forms of those spellings (in byte order).
std::vector<std::vector<std::string>> Jeux(CtrlCorrecteur const &ctrl)
{
    std::vector<std::vector<std::string>> jeux;
    for (auto const &[jeu, ligne] : ctrl.jeuxDeVariantes) {
        if (ligne == nullptr || ligne->DonneNbVariantes() < 2)
            continue;
        std::vector<std::string> formes;
        for (Affichage *a : ctrl.affichagesAffiches)
            for (OccVariante *o : a->DonneOccurrencesVariantesActuelles())
                if (o->DonneVariante()->Jeu() == jeu)
                    formes.push_back(Utf8(std::u16string(o->DonneVariante()->FormeCanonique().Prete())));
        std::sort(formes.begin(), formes.end());
        formes.erase(std::unique(formes.begin(), formes.end()), formes.end());
        if (formes.size() > 1)
            jeux.push_back(formes);
    }
    std::sort(jeux.begin(), jeux.end());
    return jeux;
}

} // namespace

TEST_F(SilenceEtCasIdentiques, LesGraphiesDUnMotDansLeTexteFontUnJeu)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::vector<std::vector<std::string>> jeux;
    };
    for (Cas const &c : {
             Cas{"un accent", u"L’événement commence demain. Cet évènement est attendu.",
                 {{"évènement", "événement"}}},
             Cas{"une ancienne graphie", u"La clef est sur la table. Il cherche la clé du garage.", {{"clef", "clé"}}},
             Cas{"une seule graphie", u"L’événement commence demain. Cet événement est attendu.", {}},
             Cas{"deux mots de catégories différentes", u"Il habite près du lac. Les prés sont verts.", {}},
         }) {
        SCOPED_TRACE(c.nom);
        soutien_quorvel::DetruisCorrecteur(ctrl);
        Ouvre(c.texte);
        EXPECT_EQ(Jeux(*ctrl), c.jeux);
    }
}

TEST_F(SilenceEtCasIdentiques, UniformiserUneGraphieRecritLeTexteDansLesTroisTextes)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::u16string uniforme;
    };
    for (Cas const &c : {
             Cas{"au singulier",
                 u"L’événement commence demain. Cet évènement est attendu. Un autre événement suivra.",
                 u"L’événement commence demain. Cet événement est attendu. Un autre événement suivra."},
             // The other lemma's form with the word's own features, and the
             // writer's capital kept.
             Cas{"au pluriel, en tête de phrase",
                 u"Évènements et fêtes se suivent. Un événement commence. Cet événement est attendu.",
                 u"Événements et fêtes se suivent. Un événement commence. Cet événement est attendu."},
         }) {
        SCOPED_TRACE(c.nom);
        soutien_quorvel::DetruisCorrecteur(ctrl);
        Ouvre(c.texte);
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        DetectionJeuDeVariantes *ligne = nullptr;
        for (auto const &[jeu, l] : ctrl->jeuxDeVariantes)
            if (l != nullptr && l->DonneNbVariantes() == 2)
                ligne = l;
        ASSERT_NE(ligne, nullptr) << "the two spellings make a set";
        ASSERT_NE(ligne->DonneParent(), nullptr) << "listed by the inconsistent-spellings prism";
        ASSERT_NE(ligne->DonneMajoritaire(), nullptr);
        EXPECT_EQ(Utf8(std::u16string(ligne->DonneMajoritaire()->FormeCanonique().Prete())), "événement")
            << "two occurrences against one";
        OccVariante *cas = nullptr;
        for (Affichage *a : ctrl->affichagesAffiches)
            for (OccVariante *o : a->DonneOccurrencesVariantesActuelles())
                if (o->DonneVariante() != ligne->DonneMajoritaire())
                    cas = o;
        ASSERT_NE(cas, nullptr);

        // "Uniformiser ce cas": the minority spelling takes the set's own.
        ctrl->TraiteCommandeSurElements(kOrigineMenus, {{cas, false}}, false, cmdUniformiser, kPorteeUnCas);
        Attends();
        VerifieTroisTextes(c.uniforme);
        EXPECT_TRUE(crochet.Alertes().empty());
        EXPECT_TRUE(Jeux(*ctrl).empty()) << "one spelling is left";
        EXPECT_EQ(ligne->DonneEtat(), DetectionJeuDeVariantes::kUniforme);
        // A paragraph's first sentence read again is not counted as a
        // paragraph today (the recount helper's known gap).
        soutien_quorvel::VerifieStatistiquesRecomptees(*ctrl, "après l’uniformisation", false);
    }
}
