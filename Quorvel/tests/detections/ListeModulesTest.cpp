// The detections list on the staged French and English modules: the roots,
// section titles and language groups of every prism of the modules' prism tree
// with their French and English texts; then the held-out French and English
// texts analysed by the engine, each prism's results made into interval
// detections and placed through the controller's look-ups, which must put them
// under the section and language the engine's prism names, in text order, with
// every section counting what the engine found.

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "Quorvel/tests/detections/PhrasesEssai.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/prisms/TextesFiltres.h"
#include "libparlance/results/ResAnalyse.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/evaluation/JeuEvaluation.h"

using essais_ldd::AffichagePhrase;
using essais_ldd::EstLangueDeGroupe;
using essais_ldd::ParcoursPrismes;
using essais_ldd::PrismeDeLigne;
using essais_ldd::StLocale;
using soutien_quorvel::MoteurCorrecteur;

namespace {

QString Texte(ElementLDD const &ligne) { return QString(ligne.DonneTexteSimple(0)); }

// The held-out texts, French then English, each one document, with a
// misspelling planted every fourth sentence, as in a user's text.
std::vector<std::string> TextesEvaluation(std::size_t nbLignes)
{
    std::vector<std::string> documents;
    for (char const *langue : {"fr", "en"}) {
        std::string const racine = std::string(QUORVEL_SOURCE_DIR) + "/modules/evaluation/";
        auto const lignes = evaluation::LignesTexte(
            evaluation::LisFichierEvaluation(racine + "texte_" + langue + ".txt"));
        auto const fautes = evaluation::LisFautes(
            evaluation::LisFichierEvaluation(racine + "fautes_" + langue + ".tsv"));
        std::string document;
        for (std::size_t i = 0; i < nbLignes && i < lignes.size(); ++i) {
            std::string ligne = lignes[i];
            if (i % 4 == 1)
                for (evaluation::Faute const &f : fautes) {
                    std::size_t const ou = ligne.find(" " + f.attendu + " ");
                    if (ou != std::string::npos) {
                        ligne.replace(ou + 1, f.attendu.size(), f.faute);
                        break;
                    }
                }
            document += ligne + " ";
        }
        documents.push_back(document);
    }
    return documents;
}

// The texts analysed once for the program by the engine on the staged modules.
struct TextesAnalyses {
    evaluation::ClientEvaluation client;
    std::unique_ptr<CtrlCorr> ctrl;
    CtrlCorr::Phrases phrases;

    ~TextesAnalyses()
    {
        ctrl.reset();
        phrases.clear();
        // The next analysis of the program starts workers with new analysers.
        CtrlFilsAnalyse::Commun()->ArreteFils();
        libparlance::MetsNbAnalyseursFixe(0);
    }

    void Analyse(std::vector<std::string> const &documents)
    {
        libparlance::MetsNbAnalyseursFixe(2);
        libparlance::TableErreursChargement erreurs;
        ctrl.reset(CtrlCorr::CreeInstance(*MoteurCorrecteur::Contexte(), &client, eLangue::Invalide, &erreurs));
        ASSERT_NE(ctrl, nullptr);
        TexteACorriger texte;
        for (std::string const &d : documents)
            texte.Zones.emplace_back(nbk::ChaineN(d, nbk::ChaineN::kCodageUTF8));
        ctrl->PrendsTexteACorriger(texte, phrases);
        ctrl->AnalyseEtAttendsFin(0);
        std::unique_lock verrou(client.mutex);
        client.fin.wait_for(verrou, std::chrono::seconds(120), [this] { return client.nbFins > 0; });
    }

    ResAnalyse const *Resultat(Phrase *phrase)
    {
        std::lock_guard verrou(client.mutex);
        auto const trouve = client.resultats.find(phrase);
        return trouve != client.resultats.end() ? trouve->second.get() : nullptr;
    }
};

class ListeModules : public ::testing::Test {
protected:
    // The texts are analysed once, by the first test that reads them, and
    // released with the suite (before the engine stops).
    static TextesAnalyses &Textes()
    {
        if (textes == nullptr) {
            textes = new TextesAnalyses;
            textes->Analyse(TextesEvaluation(40));
        }
        return *textes;
    }
    static void TearDownTestSuite()
    {
        delete textes;
        textes = nullptr;
    }

private:
    static TextesAnalyses *textes;
};

TextesAnalyses *ListeModules::textes = nullptr;

} // namespace

// Every root and section of the modules' prism tree gets its row, under its
// root, titled with its prism's own name in French and in English (the section
// with its count); language groups go under the section and are named in the
// locale.
TEST_F(ListeModules, RacinesSectionsEtLanguesDeChaquePrisme)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    ASSERT_EQ(MoteurCorrecteur::CodeDemarrage(), libparlance::kChargementReussi);
    CtrlCorrecteur ctrl(*MoteurCorrecteur::Contexte(), false);
    int nbRacines = 0;
    int nbSections = 0;
    int nbTraduits = 0;
    ParcoursPrismes(Prisme::DonneRacinePrismes(), [&](Filtre const *prisme) {
        Filtre const *principal = prisme->DonneFiltrePrincipal();
        if (principal == nullptr || !prisme->EstValide())
            return;
        bool const racine = principal == prisme;
        bool const section = !racine && prisme->DonneParent() == principal;
        if (!racine && !section)
            return;
        SCOPED_TRACE(QString(UniChaine(prisme->DonneIdUnique())).toStdString());
        ElementLDDParent *noeud = ctrl.DonneNoeudPrisme(prisme, eLangue::Invalide);
        ASSERT_NE(noeud, nullptr);
        EXPECT_EQ(noeud->DonneFiltre(), prisme);
        EXPECT_EQ(ctrl.DonneNoeudPrisme(prisme, eLangue::Invalide), noeud) << "made once";
        if (racine) {
            ++nbRacines;
            EXPECT_FALSE(noeud->EstTitreDeSection());
            // A style sub-root sits under the style root; other roots stand alone.
            EXPECT_TRUE(noeud->DonneParent() == nullptr || prisme->EstFiltreDeStyle());
            return;
        }
        ++nbSections;
        ASSERT_TRUE(noeud->EstTitreDeSection());
        ASSERT_NE(noeud->DonneParent(), nullptr);
        EXPECT_TRUE(noeud->DonneParent()->DonneParent() == nullptr || principal->EstFiltreDeStyle());
        QString francais;
        QString anglais;
        {
            StLocale l(DLocale::kFrancaisCanada);
            francais = Texte(*noeud);
            EXPECT_TRUE(francais.startsWith(QString(UniChaine(Localiser(*MoteurCorrecteur::Contexte(), prisme->DonneChaine())))))
                << francais.toStdString();
            EXPECT_TRUE(prisme == Prisme::FiltreIndicesDeLisibilite() ||
                        francais.endsWith(QString::fromUtf16(u"\u00A0(0)")))
                << francais.toStdString();
            ElementLDDParent *groupe = ctrl.DonneNoeudPrisme(prisme, eLangue::Anglais);
            ASSERT_NE(groupe, nullptr);
            EXPECT_EQ(groupe->DonneParent(), noeud);
            EXPECT_EQ(Texte(*groupe), QStringLiteral("Anglais"));
        }
        {
            StLocale l(DLocale::kAnglaisCanada);
            anglais = Texte(*noeud);
            EXPECT_TRUE(anglais.startsWith(QString(UniChaine(Localiser(*MoteurCorrecteur::Contexte(), prisme->DonneChaine())))))
                << anglais.toStdString();
            EXPECT_EQ(Texte(*ctrl.DonneNoeudPrisme(prisme, eLangue::Francais)), QStringLiteral("French"));
        }
        EXPECT_FALSE(francais.isEmpty());
        nbTraduits += francais != anglais ? 1 : 0;
    });
    EXPECT_GT(nbRacines, 3);
    EXPECT_GT(nbSections, 10);
    // The catalogues translate the prisms' names: only a few names (a proper
    // term, an abbreviation) are written the same in both languages.
    EXPECT_GT(nbTraduits, nbSections * 3 / 4) << nbTraduits << " of " << nbSections;
}

// The engine's prism results on the held-out texts, made into interval
// detections for every root prism in turn: each sits under the section and
// language row that a reference computed here from the engine's own filter
// and sentence gives, the visible rows of each node follow the text, and each
// section counts exactly the results of its prisms, per document too.
TEST_F(ListeModules, DetectionsDesPrismesSousLeursSectionsDansLOrdreDuTexte)
{
    ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
    TextesAnalyses &textes = Textes();
    ASSERT_GT(textes.phrases.size(), 40u);
    std::set<Filtre const *> racines;
    ParcoursPrismes(Prisme::DonneRacinePrismes(), [&](Filtre const *p) {
        if (p->EstValide() && p->DonneFiltrePrincipal() == p)
            racines.insert(p);
    });
    ASSERT_FALSE(racines.empty());

    // Sentences of 15 words or more are long: the readability prism lists
    // some of the held-out texts' sentences.
    Reglage *seuil = MoteurCorrecteur::ReglageLing(19, 2);
    ASSERT_NE(seuil, nullptr);
    int const seuilAvant = seuil->ValeurEntier();
    seuil->MetsValeur(15);
    int nbDetectionsEnTout = 0;
    std::set<Filtre const *> sectionsVues;
    std::set<eLangue> languesVues;
    for (Filtre const *racine : racines) {
        SCOPED_TRACE(QString(UniChaine(racine->DonneIdUnique())).toStdString());
        auto ctrl = std::make_unique<CtrlCorrecteur>(*MoteurCorrecteur::Contexte(), false);
        std::vector<std::unique_ptr<AffichagePhrase>> affichages;
        std::vector<std::unique_ptr<DetectPrisme>> cedees;
        std::vector<std::unique_ptr<Detection>> detections;
        // The reference: per row prism, its detections (per document), and the
        // node each detection must reach.
        std::map<Filtre const *, int> attenduesParPrisme;
        std::map<std::pair<Filtre const *, int>, int> attenduesParDocument;
        std::map<Detection const *, std::pair<Filtre const *, eLangue>> place;
        for (std::shared_ptr<Phrase> const &phrase : textes.phrases) {
            ResAnalyse const *resultat = textes.Resultat(phrase.get());
            if (resultat == nullptr)
                continue;
            std::vector<DetectPrisme const *> gardees;
            std::size_t const avant = cedees.size();
            resultat->DetectionsPrisme(gardees, cedees, racine->DonneId());
            for (std::size_t i = avant; i < cedees.size(); ++i)
                gardees.push_back(cedees[i].get());
            if (gardees.empty())
                continue;
            affichages.push_back(std::make_unique<AffichagePhrase>(ctrl.get(), *phrase));
            for (DetectPrisme const *d : gardees) {
                Filtre const *filtre = d->DonneFiltre() != nullptr ? d->DonneFiltre() : FiltrePourId(d->DonneIdPrisme());
                Filtre const *ligne = PrismeDeLigne(filtre != nullptr ? filtre->DonneFiltreAffiche() : nullptr);
                if (ligne == nullptr || d->DonneFin() <= d->DonneDebut())
                    continue;
                auto detection = std::make_unique<DetectionIntervalle>(affichages.back().get(), d->DonneDebut(),
                                                                       d->DonneFin() - 1, filtre, d);
                detection->Attache(ctrl->DonneNoeudDetection(*detection));
                place[detection.get()] = {ligne, detection->DonneLangue()};
                ++attenduesParPrisme[ligne];
                ++attenduesParDocument[{ligne, phrase->IndexZone()}];
                detections.push_back(std::move(detection));
            }
        }
        nbDetectionsEnTout += static_cast<int>(detections.size());

        // Each under its section (or root) and its language.
        for (auto const &[detection, attendu] : place) {
            auto const &[prisme, langue] = attendu;
            ElementLDDParent *parent = detection->DonneParent();
            ASSERT_NE(parent, nullptr) << "placed";
            ElementLDDParent *section = parent;
            if (parent->DonneTypeLigne() == ElementLDD::kLigneLangue) {
                EXPECT_TRUE(EstLangueDeGroupe(langue));
                EXPECT_EQ(parent, ctrl->DonneNoeudPrisme(prisme, langue));
                section = parent->DonneParent();
                languesVues.insert(langue);
            } else {
                EXPECT_TRUE(!EstLangueDeGroupe(langue) || prisme->DonneFiltrePrincipal() == prisme);
            }
            ASSERT_NE(section, nullptr);
            EXPECT_EQ(section->DonneFiltre(), prisme);
            sectionsVues.insert(prisme);
        }

        // Counts: every section as many as the engine gave, per document too.
        for (auto const &[prisme, nombre] : attenduesParPrisme) {
            SCOPED_TRACE(QString(UniChaine(prisme->DonneIdUnique())).toStdString());
            ElementLDDParent *noeud = ctrl->DonneNoeudPrisme(prisme, eLangue::Invalide);
            ASSERT_NE(noeud, nullptr);
            EXPECT_EQ(noeud->DonneNbTotal(), nombre);
            EXPECT_EQ(noeud->DonneNbATraiter(-1), nombre);
            for (int document : {0, 1}) {
                auto const trouve = attenduesParDocument.find({prisme, document});
                EXPECT_EQ(noeud->DonneNbATraiter(document), trouve != attenduesParDocument.end() ? trouve->second : 0)
                    << "document " << document;
            }
        }

        // Text order of each node's visible rows, the list untruncated.
        std::set<ElementLDDParent *> parents;
        for (auto const &[detection, attendu] : place)
            parents.insert(detection->DonneParent());
        for (ElementLDDParent *parent : parents) {
            parent->MetsModeTroncage(ElementLDDParent::kSansTroncage);
            std::vector<std::tuple<int, int, int>> ordre;
            for (int i = 0; i < parent->DonneNbEnfantsAffiches(); ++i) {
                ElementLDD *ligne = parent->DonneEnfant(i, false);
                ASSERT_NE(ligne, nullptr);
                if (ligne->DonneAffichage() == nullptr)
                    continue;
                int debut = 0;
                int fin = 0;
                ligne->DonneBornesDansPhrase(debut, fin);
                ordre.emplace_back(ligne->DonneAffichage()->DonneNoDocument(), debut, fin);
            }
            EXPECT_TRUE(std::is_sorted(ordre.begin(), ordre.end()));
        }

        // The sentence displays delete their detections before the controller
        // its rows.
        detections.clear();
        ctrl.reset();
    }
    seuil->MetsValeur(seuilAvant);
    // The texts gave results in both languages.
    EXPECT_GT(nbDetectionsEnTout, 20);
    EXPECT_FALSE(sectionsVues.empty());
    EXPECT_EQ(languesVues.count(eLangue::Francais), 1u);
    EXPECT_EQ(languesVues.count(eLangue::Anglais), 1u);
}
