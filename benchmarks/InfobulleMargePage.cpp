// Part of bench_infobulle_marge: composing the correction bubble's page for
// real explanations of the staged modules (the tooltip sheet, the HTML read
// back as XHTML and cleaned, the page template), beside the one libxslt
// transformation of the same XML with the sheet compiled once.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Tooltip.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/InfobulleMargeBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libcorekit/platform/TransformateurXSL.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"

namespace {

// The same manual as the margin's part: the first call fixes it for the program.
constexpr std::size_t kLongueurManuel = 190'000;
constexpr std::size_t kNbExplications = 1000;

// A bubble without view: it keeps the size of the last page.
class BulleSansVue : public Tooltip {
public:
    void MetsNoAnalyse(int) override {}
    bool DonneTexteSelectionne(UniChaine &) override { return false; }
    bool EstVisible() const override { return false; }
    void ActualiseVisibilite(bool, Tooltip *) override {}
    void PrepareBoutons(int, ItemInfobulle const *, int) override {}
    void AffichePage(UniChaine const &html, UniChemin const &) override { longueur += static_cast<std::size_t>(html.Longueur()); }
    void MontreBoutonsSecondaires(bool) override {}
    void DesactiveBoutons(bool) override {}
    void MontreNavigationPropositions(bool) override {}
    std::size_t longueur = 0;
};

// Keeps the explanation XML the displays hand it.
class BulleCollecte : public BulleSansVue {
public:
    void AfficheXML(UniChaine const &xml) override { dernier = xml; }
    UniChaine dernier;
};

// The explanations of every underlined token of the analysed manual, taken in
// turn until there are kNbExplications of them.
std::vector<UniChaine> Explications(bancs::MoteurEtManuel &d)
{
    bancs::FenetreTexte fenetre;
    bancs::AgentManuel agent(d.texte);
    std::unique_ptr<CtrlCorrecteur> ctrl = bancs::CorrecteurAnalyse(d, fenetre, agent);
    std::vector<UniChaine> xmls;
    for (Affichage *a : ctrl->affichages)
        for (auto const &record : a->DonneJetons())
            for (int genre : {AffichageJeton::kSouligneLangue, AffichageJeton::kSouligneTypographie})
                if (Souligne *s = record->DonneSouligne(genre); s != nullptr && xmls.size() < kNbExplications) {
                    BulleCollecte bulle;
                    bulle.MetsCible(0, 0, a, s, nullptr, record->DonneNoJeton(), false);
                    std::vector<IdArticle> articles;
                    if (a->RemplisExplicationInfobulle(&bulle, record->DonneNoJeton(), articles) &&
                        !bulle.dernier.EstVide())
                        xmls.push_back(bulle.dernier);
                }
    GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
    ctrl.reset();
    for (std::size_t i = 0; !xmls.empty() && xmls.size() < kNbExplications; ++i)
        xmls.push_back(xmls[i]);
    return xmls;
}

void BM_PagesInfobulle(benchmark::State &etat)
{
    bancs::MoteurEtManuel &d = bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", kLongueurManuel);
    bancs::FinsInfobulleMarge().push_back([&d] { d.moteur->Arrete(); });
    if (!d.moteur->Charge() || d.texte.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    UniChemin const feuille = XMLGenerateurOuvrage::DonneCheminCompletFichierXSLInfobulle();
    std::vector<UniChaine> const xmls = Explications(d);
    TransformateurXSL xslt(feuille);
    if (xmls.empty() || !xslt.EstPret()) {
        etat.SkipWithError("no explanation, or no tooltip sheet in the staged display folder");
        return;
    }
    BulleSansVue bulle;
    std::size_t longueurXslt = 0;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (UniChaine const &xml : xmls)
                    longueurXslt += static_cast<std::size_t>(xslt.Transforme(xml).Longueur());
            },
            [&] {
                for (UniChaine const &xml : xmls)
                    bulle.AfficheXML(xml);
            });
    }
    benchmark::DoNotOptimize(longueurXslt);
    benchmark::DoNotOptimize(bulle.longueur);
    etat.counters["explications"] = static_cast<double>(xmls.size());
    mesure.Ratio(etat, 1, "page_sur_xslt");
}
BENCHMARK(BM_PagesInfobulle)->Unit(benchmark::kMillisecond)->Iterations(30)->UseRealTime();

} // namespace
