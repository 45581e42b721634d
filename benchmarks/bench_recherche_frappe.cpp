// One keystroke of the search as you type, end to end on the staged modules:
// the request, the program's search queue, the engine's proposals, the records
// with their categories and summaries, and the receiver called on the GUI
// thread, for 500 prefixes of real French and English words. Beside it in the
// same run (MesureAlternee, the engine first): the engine's DonnePropositions
// on the same texts with the same options, its words deleted. Both on the
// whole process's CPU clock (the engine's workers do the look-up). Ratio
// "frappe_sur_moteur": the keystroke's time over the engine's (aim for at most
// 1.3); the automatic language switch is off on both sides, so that both do
// one look-up per text.

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <vector>

#include <QApplication>

#include "Quorvel/constants/FilesOperationsQuorvel.h"
#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurModulesBanc.h"
#include "libcorekit/foundation/FileOperations.h"
#include "libparlance/types/OperateurCritereMot.h"

namespace {

bancs::MoteurModules &LeMoteur()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

struct Texte {
    UniChaine texte;
    eLangue langue;
};

// Prefixes of three to seven letters of common words of both languages.
std::vector<Texte> Prefixes()
{
    static char16_t const *const francais[] = {
        u"maison", u"travail", u"parler", u"regarder", u"toujours", u"pendant", u"question", u"pouvoir",
        u"chemin", u"lumière", u"montagne", u"histoire", u"personne", u"nouvelle", u"demander", u"comprendre",
        u"quelque", u"famille", u"semaine", u"jardin", u"fenêtre", u"voiture", u"musique", u"couleur", u"raison"};
    static char16_t const *const anglais[] = {
        u"house", u"knowledge", u"question", u"morning", u"between", u"children", u"country", u"people",
        u"government", u"different", u"important", u"business", u"problem", u"student", u"thought", u"picture",
        u"together", u"remember", u"language", u"mountain", u"weather", u"window", u"kitchen", u"garden", u"reason"};
    std::vector<Texte> textes;
    for (int longueur = 3; textes.size() < 500; ++longueur)
        for (int l = 0; l < 2 && textes.size() < 500; ++l)
            for (char16_t const *mot : l == 0 ? francais : anglais) {
                std::u16string const m(mot);
                std::size_t const n = std::min<std::size_t>(m.size(), static_cast<std::size_t>(3 + longueur % 5));
                textes.push_back({UniChaine(m.substr(0, n)), l == 0 ? eLangue::Francais : eLangue::Anglais});
                if (textes.size() >= 500)
                    break;
            }
    return textes;
}

InterfaceRovavo::OptionProposition Options(Texte const &t)
{
    InterfaceRovavo::OptionProposition options =
        InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(rechercheavancee::kCorrespond, t.langue, t.texte);
    options.ChangementLangueAutoActif = false;
    return options;
}

class Receveur : public ReceveurPropositionsLexicales {
public:
    explicit Receveur(ContextePerso const *contexte) : ReceveurPropositionsLexicales(contexte) {}
    void ChangePropositionsTerminay(RechercheProposition const &, MotsResultats resultats) override
    {
        mots += resultats.size();
        recu = true;
    }
    bool recu = false;
    std::size_t mots = 0;
};

void BM_UneFrappe(benchmark::State &etat)
{
    if (!LeMoteur().Charge()) {
        etat.SkipWithError("the staged modules did not load");
        return;
    }
    ContextePerso const &contexte = *LeMoteur().contexte;
    std::vector<Texte> const textes = Prefixes();
    std::unique_ptr<InterfaceRovavo> const interface(InterfaceRovavo::CreeInstance(contexte));
    Receveur receveur(&contexte);
    std::size_t motsMoteur = 0;

    auto const moteur = [&] {
        for (Texte const &t : textes) {
            UniChaine texte = t.texte;
            InterfaceRovavo::NettoieVedette(texte);
            std::list<InterfaceRovavo_MotResultat *> mots;
            std::atomic<bool> arret{false};
            interface->DonnePropositions(texte, Options(t), mots, &arret);
            motsMoteur += mots.size();
            for (InterfaceRovavo_MotResultat *m : mots)
                delete m;
        }
    };
    auto const frappe = [&] {
        for (Texte const &t : textes) {
            RechercheProposition requete;
            requete.texte = t.texte;
            requete.langue = t.langue;
            requete.options = Options(t);
            requete.receveur = &receveur;
            receveur.recu = false;
            receveur.LanceRecherche(std::move(requete));
            while (!receveur.recu)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    };
    bancs::MesureAlternee<2> mesure;
    mesure.MetsHorlogeCPU(0, bancs::HorlogeCPU::Processus);
    mesure.MetsHorlogeCPU(1, bancs::HorlogeCPU::Processus);
    for (auto _ : etat)
        mesure.Tour(moteur, frappe);
    receveur.AnnuleRecherche();
    etat.counters["textes"] = static_cast<double>(textes.size());
    etat.counters["mots_moteur"] = static_cast<double>(motsMoteur);
    etat.counters["mots_frappe"] = static_cast<double>(receveur.mots);
    mesure.Ratio(etat, 1, "frappe_sur_moteur");
    mesure.RatioDesMinimums(etat, 1, "frappe_sur_moteur_min");
}

} // namespace

BENCHMARK(BM_UneFrappe)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FilesOperationsQuorvel::LibereFileRechercheALaFrappe();
    LeMoteur().Arrete();
    return 0;
}
