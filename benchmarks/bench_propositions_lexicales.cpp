// The corrector's close-words pop-up, offscreen, on the staged French module.
//
// BM_RemplissagePropositions: the pop-up refilled with the 5 near words of
// each of 500 typed prefixes (search-menu rows made, their sizes measured,
// the list's height and width fixed, the layout done), as when the user types
// in its field, beside a QListWidget filled with the same 5 texts per prefix
// in the same run. The searches themselves run once, before the measure: the
// engine's look-up is measured with the dictionaries' search. Counter
// "propositions_sur_qlistwidget": wall time of the pop-up over the list's
// (the "_cpu" twin on the thread's CPU clock).

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>

#include "Quorvel/constants/FilesOperationsQuorvel.h"
#include "Quorvel/correction-zone/FenPropositionsLexicalesQt.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurModulesBanc.h"
#include "libcorekit/foundation/FileOperations.h"

namespace {

bancs::MoteurModules &Moteur()
{
    static auto *moteur = new bancs::MoteurModules(QUORVEL_BENCH_APP_DIR);
    return *moteur;
}

struct Reponse {
    UniChaine texte;
    std::vector<SectionPropositions> sections;
    MotsResultats resultats;
    InterfaceRovavo::OptionProposition options;
    QStringList textes;
};

class Collecteur : public ReceveurPropositionsLexicales {
public:
    using ReceveurPropositionsLexicales::ReceveurPropositionsLexicales;
    void ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats) override
    {
        derniere = requete;
        mots = std::move(resultats);
        OublieRecherche();
    }
    RechercheProposition derniere;
    MotsResultats mots;
};

// The prefixes a user types: 3 to 8 letters of common words, 500 of them.
std::vector<std::u16string> Prefixes()
{
    static char16_t const *const mots[] = {
        u"maisonnette", u"tableau", u"chemin", u"fenetre", u"jardinier", u"bouteille", u"montagne", u"riviere",
        u"voiture", u"ordinateur", u"chanteur", u"boulanger", u"cuisine", u"parapluie", u"bibliotheque",
        u"telephone", u"nuage", u"soleil", u"printemps", u"automne", u"hivernal", u"ecriture", u"lecture",
        u"histoire", u"geographie", u"mathematique", u"physique", u"chimie", u"musique", u"peinture",
        u"sculpture", u"architecture", u"medecin", u"infirmiere", u"pharmacie", u"hopital", u"ecolier",
        u"professeur", u"directeur", u"secretaire", u"comptable", u"avocat", u"juge", u"tribunal", u"prison",
        u"liberte", u"egalite", u"fraternite", u"republique", u"democratie", u"gouvernement", u"ministre",
        u"president", u"depute", u"senateur", u"election", u"campagne", u"village", u"quartier", u"boulevard",
        u"avenue", u"fontaine", u"chateau", u"eglise", u"cathedrale", u"monument", u"musee", u"theatre",
        u"cinema", u"restaurant", u"boucherie", u"epicerie", u"marchand", u"commerce", u"industrie",
        u"agriculture", u"paysage", u"horizon", u"ocean", u"plage", u"sable", u"rocher", u"falaise",
        u"foret", u"arbre", u"feuille", u"branche", u"racine", u"fleur", u"jardin", u"legume", u"fruit",
        u"pomme", u"poire", u"cerise", u"fraise", u"framboise", u"abricot", u"orange",
    };
    std::vector<std::u16string> prefixes;
    for (std::size_t longueur = 3; longueur <= 8 && prefixes.size() < 500; ++longueur)
        for (char16_t const *mot : mots) {
            std::u16string const m(mot);
            if (m.size() >= longueur && prefixes.size() < 500)
                prefixes.push_back(m.substr(0, longueur));
        }
    return prefixes;
}

void Vidange()
{
    nbk::GroupeOperations groupe;
    groupe.AjouteOperationBloc(&FilesOperationsQuorvel::DonneFileRechercheALaFrappe(), [] {});
    groupe.AttendreLaFinDesOperations();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Kept to the program's end: the records hold engine words, which must not
// outlive the engine that the program's main stops.
std::vector<Reponse> const &Reponses()
{
    static auto const *reponses = new std::vector<Reponse>([] {
        std::vector<Reponse> r;
        ContextePerso const &contexte = *Moteur().contexte;
        Collecteur collecteur(&contexte);
        for (std::u16string const &p : Prefixes()) {
            collecteur.mots.clear();
            collecteur.LancePropositions(UniChaine(p), eLangue::Francais, nullptr, 0, 0);
            Vidange();
            Vidange();
            Reponse reponse;
            reponse.texte = collecteur.derniere.texte;
            reponse.resultats = collecteur.mots;
            reponse.options = collecteur.derniere.options;
            reponse.sections = RegroupePropositions(contexte, reponse.texte, reponse.resultats, reponse.options);
            for (auto const &m : reponse.resultats)
                if (m)
                    reponse.textes << QString::fromStdU16String(m->texte.Texte());
            r.push_back(std::move(reponse));
        }
        return r;
    }());
    return *reponses;
}

void BM_RemplissagePropositions(benchmark::State &etat)
{
    if (!Moteur().Charge()) {
        etat.SkipWithError("the staged modules did not load");
        return;
    }
    std::vector<Reponse> const &reponses = Reponses();
    std::size_t avecMots = 0;
    for (Reponse const &r : reponses)
        avecMots += r.resultats.empty() ? 0 : 1;

    QListWidget reference;
    reference.resize(250, 200);
    reference.show();
    QCoreApplication::processEvents();
    // Shown after the list, which would otherwise close it as any window
    // shown over a pop-up does; it lives on the stack, so a close must not
    // delete it.
    FenPropositionsLexicalesQt fenetre(QRect(100, 100, 40, 16), nullptr);
    fenetre.setAttribute(Qt::WA_DeleteOnClose, false);
    fenetre.AffichePropositions(reponses.front().texte, reponses.front().sections, reponses.front().resultats,
                                reponses.front().options);
    fenetre.AfficheFenetre(100, 120);
    QCoreApplication::processEvents();

    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (Reponse const &r : reponses) {
                    reference.clear();
                    reference.addItems(r.textes);
                    reference.doItemsLayout();
                    QCoreApplication::processEvents();
                }
            },
            [&] {
                for (Reponse const &r : reponses) {
                    fenetre.AffichePropositions(r.texte, r.sections, r.resultats, r.options);
                    QCoreApplication::processEvents();
                }
            });
    }
    mesure.Ratio(etat, 1, "propositions_sur_qlistwidget");
    etat.counters["prefixes_avec_mots"] = double(avecMots);
    fenetre.AnnuleRecherche();
}

} // namespace

BENCHMARK(BM_RemplissagePropositions)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Moteur().Arrete();
    return 0;
}
