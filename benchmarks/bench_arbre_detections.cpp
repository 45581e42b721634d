// The corrector window's detections tree (its rows and the controller's nodes)
// on the staged French module's prism results. At the start, the French held-out
// text (modules/evaluation/texte_fr.txt) is analysed once by the engine with the
// long-sentence threshold at 8 words, so that the readability prism lists most
// of its sentences; the text repeated gives the same results in every copy, so
// the rows of the copies are made from the same results on sentence displays
// shifted by the text's length.
//
// BM_TriSection/<order>: a section of 10,000 interval detections, its visible
// list rebuilt and sorted in text order (0), by count (1) and alphabetically (3),
// beside QStandardItemModel::sort of the same rows (their text, count and
// position) on the column of the same order, both from the rows' creation
// order; MesureAlternee alternates them. Counter arbre_sur_modele: the tree's
// time over the model's (aim: at most 1).
//
// BM_ComptesRacine: DonneNbATraiter(-1) of a root of 20 sections holding the
// same 10,000 detections after one detection changed state, beside the sum of
// the same counts over a std::vector of the leaves. Counter racine_sur_vecteur
// (aim: at most 2).

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardItemModel>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementsStructureLDD.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurModulesBanc.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/corrector/TexteACorriger.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "modules/evaluation/EvaluationCorrecteur.h"
#include "modules/evaluation/JeuEvaluation.h"

namespace {

constexpr int kNbDetections = 10'000;
constexpr int kNbSections = 20;

// A sentence of the analysed text in one copy of the repeated text.
class AffichageCopie : public Affichage {
public:
    AffichageCopie(CtrlCorrecteur *c, Phrase const &p, int d) : ctrl(c), phrase(p), decalage(d) {}
    CtrlCorrecteur *DonneCtrlCorrecteur() const override { return ctrl; }
    int DonneDebutDansTexte() const override { return decalage + phrase.DonneDebutPhDsTexteur(); }
    void DonneBornesJetons(int premier, int dernier, int &debut, int &fin) const override
    {
        debut = decalage + phrase.DonneDebutJetDsTexteur(premier);
        fin = decalage + phrase.DonneFinJetDsTexteur(dernier, false);
    }
    eLangue DonneLangueSegment(int jeton) const override { return phrase.DonneLangueJeton(jeton); }
    eLangue DonneLanguePhrase() const override { return phrase.DonneLangueJeton(0); }
    UniChaine DonneTexteJetons(int premier, int dernier) const override
    {
        return UniChaine(std::u16string(phrase.DonneGraphieOrigDeA(premier, dernier, false, false).Prete()));
    }

private:
    CtrlCorrecteur *ctrl;
    Phrase const &phrase;
    int decalage;
};

struct Donnees {
    std::unique_ptr<bancs::MoteurModules> moteur;
    evaluation::ClientEvaluation client;
    std::unique_ptr<CtrlCorr> ctrlCorr;
    CtrlCorr::Phrases phrases;
    // Per sentence, the readability prism's results.
    std::vector<std::pair<Phrase const *, std::vector<std::unique_ptr<DetectPrisme>>>> resultats;
    int longueurTexte = 0;
    Filtre const *prisme = nullptr;
};

Donnees &LesDonnees()
{
    static Donnees *d = [] {
        auto *donnees = new Donnees;
        donnees->moteur = std::make_unique<bancs::MoteurModules>(QUORVEL_BENCH_APP_DIR);
        if (!donnees->moteur->Charge())
            return donnees;
        ContextePerso &contexte = *donnees->moteur->contexte;
        Reglage *seuil = contexte.DonneReglagesLing().DonneReglage(
            ReglagesLing::DonneIdReglage(static_cast<ReglagesLing::typAssocReglages>(19), 2));
        if (seuil != nullptr)
            seuil->MetsValeur(8);
        std::string texte;
        for (std::string const &ligne : evaluation::LignesTexte(
                 evaluation::LisFichierEvaluation(QUORVEL_SOURCE_DIR "/modules/evaluation/texte_fr.txt")))
            texte += ligne + " ";
        libparlance::TableErreursChargement erreurs;
        donnees->ctrlCorr.reset(CtrlCorr::CreeInstance(contexte, &donnees->client, eLangue::Francais, &erreurs));
        TexteACorriger aCorriger;
        aCorriger.Zones.emplace_back(nbk::ChaineN(texte, nbk::ChaineN::kCodageUTF8));
        donnees->ctrlCorr->PrendsTexteACorriger(aCorriger, donnees->phrases);
        donnees->ctrlCorr->AnalyseEtAttendsFin(0);
        {
            std::unique_lock verrou(donnees->client.mutex);
            donnees->client.fin.wait_for(verrou, std::chrono::seconds(300),
                                         [donnees] { return donnees->client.nbFins > 0; });
        }
        donnees->prisme = Prisme::FiltreLisibilitePhraseLongue();
        std::lock_guard verrou(donnees->client.mutex);
        for (std::shared_ptr<Phrase> const &p : donnees->phrases) {
            auto const trouve = donnees->client.resultats.find(p.get());
            if (trouve == donnees->client.resultats.end() || donnees->prisme == nullptr)
                continue;
            std::vector<DetectPrisme const *> gardees;
            std::vector<std::unique_ptr<DetectPrisme>> cedees;
            trouve->second->DetectionsPrisme(gardees, cedees, donnees->prisme->DonneId());
            if (!cedees.empty())
                donnees->resultats.emplace_back(p.get(), std::move(cedees));
            donnees->longueurTexte = std::max(donnees->longueurTexte, p->DonneFinPhDsTexteur(true));
        }
        return donnees;
    }();
    return *d;
}

// The rows of the repeated text: kNbDetections interval detections on the
// displays of as many copies as needed.
struct Lignes {
    std::unique_ptr<CtrlCorrecteur> ctrl;
    std::vector<std::unique_ptr<AffichageCopie>> affichages;
    std::vector<std::unique_ptr<Detection>> detections;

    explicit Lignes(Donnees &d)
    {
        ctrl = std::make_unique<CtrlCorrecteur>(*d.moteur->contexte, false);
        for (int copie = 0; static_cast<int>(detections.size()) < kNbDetections; ++copie)
            for (auto const &[phrase, resultats] : d.resultats) {
                affichages.push_back(std::make_unique<AffichageCopie>(ctrl.get(), *phrase, copie * d.longueurTexte));
                for (std::unique_ptr<DetectPrisme> const &r : resultats) {
                    if (static_cast<int>(detections.size()) == kNbDetections)
                        break;
                    detections.push_back(std::make_unique<DetectionIntervalle>(
                        affichages.back().get(), r->DonneDebut(), r->DonneFin() - 1, d.prisme, r.get()));
                    detections.back()->MetsActive(true);
                }
            }
    }
    ~Lignes()
    {
        detections.clear();
        ctrl.reset();
    }
};

void BM_TriSection(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (d.resultats.empty()) {
        etat.SkipWithError("no prism results from the staged module");
        return;
    }
    int const ordre = static_cast<int>(etat.range(0));
    Lignes lignes(d);
    // The row the controller gives the detections (their section, or its
    // language group), and the sort setting their prism reads.
    ElementLDDParent *section = lignes.ctrl->DonneNoeudDetection(*lignes.detections.front());
    if (section == nullptr) {
        etat.SkipWithError("no row for the prism");
        return;
    }
    Filtre const *prisme = lignes.detections.front()->DonneFiltre();
    Reglage *options = prisme->OptionsDeTri(*d.moteur->contexte);
    if (options == nullptr && prisme->DonneParent() != nullptr)
        options = prisme->DonneParent()->OptionsDeTri(*d.moteur->contexte);
    int const avant = options != nullptr ? options->ValeurEntier() : 0;
    if (options != nullptr)
        options->MetsValeur(ordre);
    for (std::unique_ptr<Detection> const &detection : lignes.detections)
        section->AjouteEnfant(detection.get());
    section->MetsModeTroncage(ElementLDDParent::kSansTroncage);

    // The same rows in Qt's model: text, count, position, creation order.
    QStandardItemModel modele(kNbDetections, 4);
    for (int i = 0; i < kNbDetections; ++i) {
        Detection *detection = lignes.detections[static_cast<std::size_t>(i)].get();
        int debut = 0;
        int fin = 0;
        detection->DonneBornesDansPhrase(debut, fin);
        modele.setItem(i, 0, new QStandardItem(QString(detection->DonneTexteSimple(0))));
        auto *nombre = new QStandardItem;
        nombre->setData(detection->DonneNbTotal(), Qt::DisplayRole);
        modele.setItem(i, 1, nombre);
        auto *position = new QStandardItem;
        position->setData(debut, Qt::DisplayRole);
        modele.setItem(i, 2, position);
        auto *creation = new QStandardItem;
        creation->setData(i, Qt::DisplayRole);
        modele.setItem(i, 3, creation);
    }
    int const colonne = ordre == 0 ? 2 : ordre == 1 ? 1 : 0;
    Qt::SortOrder const sens = ordre == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;

    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        etat.PauseTiming();
        modele.sort(3);
        section->Invalide();
        etat.ResumeTiming();
        mesure.Tour([&] { modele.sort(colonne, sens); },
                    [&] { benchmark::DoNotOptimize(section->DonneNbEnfantsAffiches()); });
    }
    mesure.Ratio(etat, 1, "arbre_sur_modele");
    etat.counters["lignes"] = section->DonneNbEnfantsAffiches();
    if (options != nullptr)
        options->MetsValeur(avant);
    lignes.ctrl->DetruisNoeuds();
}

void BM_ComptesRacine(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (d.resultats.empty()) {
        etat.SkipWithError("no prism results from the staged module");
        return;
    }
    Lignes lignes(d);
    // A root and 20 sections (of the language correction's prisms, shown by
    // default), the detections shared among them in turn.
    Filtre const *racinePrisme = Prisme::FiltreCorrLing();
    ElementLDDRacine racine(lignes.ctrl.get(), racinePrisme);
    std::vector<std::unique_ptr<ElementLDDTitreDeSection>> sections;
    for (int s = 0; s < kNbSections; ++s) {
        Filtre const *prisme = racinePrisme->EnfantALIndex(static_cast<unsigned int>(s) % racinePrisme->NbEnfants());
        sections.push_back(std::make_unique<ElementLDDTitreDeSection>(lignes.ctrl.get(), prisme));
        racine.AjouteEnfant(sections.back().get());
    }
    std::vector<Detection *> feuilles;
    for (std::size_t i = 0; i < lignes.detections.size(); ++i) {
        sections[i % kNbSections]->AjouteEnfant(lignes.detections[i].get());
        feuilles.push_back(lignes.detections[i].get());
    }
    benchmark::DoNotOptimize(racine.DonneNbATraiter(-1));

    bancs::MesureAlternee<2> mesure;
    std::size_t suivante = 0;
    int sommeArbre = 0;
    int sommeVecteur = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        Detection *changee = feuilles[suivante];
        suivante = (suivante + 7919) % feuilles.size();
        changee->MetsEtat(changee->DonneEtat() == ElementLDD::kATraiter ? ElementLDD::kIgnoree : ElementLDD::kATraiter,
                          false, false);
        etat.ResumeTiming();
        mesure.Tour(
            [&] {
                int somme = 0;
                for (Detection *f : feuilles)
                    somme += f->DonneNbATraiter(-1);
                sommeVecteur = somme;
            },
            [&] { sommeArbre = racine.DonneNbATraiter(-1); });
        if (sommeArbre != sommeVecteur) {
            etat.SkipWithError("the root's count differs from the leaves' sum");
            break;
        }
    }
    mesure.Ratio(etat, 1, "racine_sur_vecteur");
    etat.counters["feuilles"] = static_cast<double>(feuilles.size());
}

BENCHMARK(BM_TriSection)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComptesRacine)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Donnees &d = LesDonnees();
    d.ctrlCorr.reset();
    d.phrases.clear();
    CtrlFilsAnalyse::Commun()->ArreteFils();
    if (d.moteur != nullptr)
        d.moteur->Arrete();
    return 0;
}
