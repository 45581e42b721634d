// The dictionaries window on the staged modules, offscreen, each measure beside
// plain Qt in the same run (bancs::MesureAlternee, the reference first):
// - one keystroke in the headword field to the drop-down shown: the search as
//   you type (its task on the engine's workers, the grouping), then
//   MetsResultats with its rows and its height; beside a QCompleter over a
//   QStringListModel of the forms the same dictionary proposes, given the same
//   prefix and showing its popup. Ratio "frappe" (target: at most 5, since the
//   window also finds inflections and near words, which the completer does not);
// - a headword validated to its definitions page loaded in the work view
//   (ChangeVedette to the viewer's end of loading); beside a QWebEngineView
//   given the same rendered page by setHtml. Ratio "vedette" (target: at most
//   1.5: the window's own work on top of rendering must stay small).
// Both on the whole process's CPU clock (the engine's workers and the web
// engine's threads do part of the work) and the wall clock.
//
// The engine loads the staged modules (QUORVEL_APP_DIR, else the build's staged
// application folder).

#include <benchmark/benchmark.h>

#include <atomic>
#include <list>
#include <memory>
#include <set>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStringListModel>
#include <QWebEngineView>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlOuvrages.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/library-window/FenRechercheALaFrappe.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenOuvrageHTML.h"
#include "benchmarks/ApplicationBancOuvrages.h"
#include "benchmarks/MesureAlternee.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libnetkit/viewer/DAfficheurHtmlQWebKitGenerique.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/types/OperateurCritereMot.h"

namespace {

ContextePerso *gContexte = nullptr;

// Processes events until the condition holds, ten seconds at most.
bool AttendsQue(std::function<bool()> const &condition)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Prefixes of three to six letters of common French words.
std::vector<QString> Prefixes()
{
    static char const *const mots[] = {"maison", "travail", "parler", "regarder", "toujours", "question",
                                       "chemin", "lumière", "montagne", "histoire", "personne", "famille",
                                       "semaine", "jardin", "fenêtre", "voiture", "musique", "couleur"};
    std::vector<QString> prefixes;
    for (int n = 3; n <= 6; ++n)
        for (char const *mot : mots)
            prefixes.push_back(QString::fromUtf8(mot).left(n));
    return prefixes;
}

// The forms the dictionary proposes for every two-letter start and for the
// benchmark's prefixes: the completer's list.
QStringList FormesDuDictionnaire(std::vector<QString> const &prefixes)
{
    std::unique_ptr<InterfaceRovavo> const interface(InterfaceRovavo::CreeInstance(*gContexte));
    std::set<QString> formes;
    std::vector<QString> debuts = prefixes;
    for (char16_t a = u'a'; a <= u'z'; ++a)
        for (char16_t b = u'a'; b <= u'z'; ++b)
            debuts.push_back(QString(QChar(a)) + QChar(b));
    for (QString const &debut : debuts) {
        UniChaine texte(debut);
        InterfaceRovavo::OptionProposition options = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(
            rechercheavancee::kCorrespond, eLangue::Francais, texte);
        options.ChangementLangueAutoActif = false;
        std::list<InterfaceRovavo_MotResultat *> mots;
        std::atomic<bool> arret{false};
        interface->DonnePropositions(texte, options, mots, &arret);
        for (InterfaceRovavo_MotResultat *m : mots) {
            formes.insert(QString(m->ChaineMot()));
            delete m;
        }
    }
    return QStringList(formes.begin(), formes.end());
}

void BM_Frappe(benchmark::State &etat)
{
    // The window's own work only: no work view.
    FenDictionnaires::MetsFabriquesOuvrages({{{}, [](FenDictionnaires &) { return nullptr; }}});
    std::vector<QString> const prefixes = Prefixes();
    QStringListModel formes(FormesDuDictionnaire(prefixes));
    {
        FenDictionnaires fenetre(gContexte);
        fenetre.resize(900, 640);
        fenetre.show();
        QLineEdit *const ligne = fenetre.DonneLigneVedette();
        FenRechercheALaFrappe *const liste = fenetre.DonneRechercheALaFrappe();
        QLineEdit champReference;
        champReference.resize(300, 24);
        champReference.show();
        QCompleter completeur(&formes);
        completeur.setCaseSensitivity(Qt::CaseInsensitive);
        completeur.setMaxVisibleItems(FenRechercheALaFrappe::kNbLignesVisibles);
        completeur.setWidget(&champReference);
        std::size_t n = 0;
        std::size_t lignes = 0;
        std::size_t lignesReference = 0;
        QString prefixe;
        bancs::MesureAlternee<2> mesure;
        mesure.MetsHorlogeCPU(0, bancs::HorlogeCPU::Processus);
        mesure.MetsHorlogeCPU(1, bancs::HorlogeCPU::Processus);
        mesure.MetsPreparation(1, [&] { liste->Vide(); });
        for (auto _ : etat) {
            prefixe = prefixes[n++ % prefixes.size()];
            mesure.Tour(
                [&] {
                    champReference.setText(prefixe);
                    completeur.setCompletionPrefix(prefixe);
                    completeur.complete();
                    lignesReference += static_cast<std::size_t>(completeur.completionCount());
                    QCoreApplication::processEvents();
                },
                [&] {
                    ligne->setText(prefixe);
                    fenetre.PriseTexteChangerEdition(prefixe);
                    if (!AttendsQue([&] { return QString(liste->DonneTexte()) == prefixe; }))
                        etat.SkipWithError("no propositions came");
                    lignes += static_cast<std::size_t>(liste->DonneNbPropositions());
                    QCoreApplication::processEvents();
                });
        }
        completeur.popup()->hide();
        etat.counters["formes_completeur"] = static_cast<double>(formes.rowCount());
        etat.counters["lignes_fenetre"] = static_cast<double>(lignes) / static_cast<double>(etat.iterations());
        etat.counters["lignes_completeur"] =
            static_cast<double>(lignesReference) / static_cast<double>(etat.iterations());
        mesure.Ratio(etat, 1, "frappe");
        mesure.RatioDesMinimums(etat, 1, "frappe_min");
    }
    FenDictionnaires::MetsFabriquesOuvrages({});
}

void BM_VedetteJusquALaPage(benchmark::State &etat)
{
    FenDictionnaires::MetsFabriquesOuvrages({});
    FenDictionnaires fenetre(gContexte);
    fenetre.resize(900, 640);
    fenetre.show();
    auto *const vue = dynamic_cast<FenOuvrageHTML *>(fenetre.DonneVue(QorvDefs::kDicoDefinitions));
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue ? vue->DonneAfficheurPrincipal() : nullptr;
    auto *const qt = dynamic_cast<DAfficheurHtmlQtAbs *>(principal);
    if (!qt) {
        etat.SkipWithError("no definitions view");
        return;
    }
    int chargements = 0;
    QObject::connect(qt, &DAfficheurHtmlQtAbs::SignalChargementTerminay, [&chargements](bool) { ++chargements; });
    // The précisions column loads after the main page: its load ends before
    // the next run, outside both clocks, so that it slows neither contender.
    int chargementsColonne = 0;
    DAfficheurHtmlAbstraitPourQuorvel *const colonne = vue->DonneAfficheurSecondaire();
    if (auto *const c = colonne ? dynamic_cast<DAfficheurHtmlQtAbs *>(colonne->PreteMoiEnWidget()) : nullptr)
        QObject::connect(c, &DAfficheurHtmlQtAbs::SignalChargementTerminay,
                         [&chargementsColonne](bool) { ++chargementsColonne; });
    InterfaceRovavo_OptionRecherche options;
    options.Langue = eLangue::Francais;
    // Two words in turn, so that every validation changes the page.
    QString const mots[] = {QStringLiteral("maison"), QStringLiteral("chemin")};
    auto const valide = [&](QString const &mot) {
        int const avant = chargements;
        fenetre.ChangeVedette(mot, nullptr, QorvDefs::kDicoDefinitions, -1, options);
        return AttendsQue([&] { return chargements > avant; });
    };
    // The rendered pages, read back once for the reference.
    QString pages[2];
    for (int i = 0; i < 2; ++i) {
        if (!valide(mots[i]) || !AttendsQue([&] { return principal->JavascriptEstAccessible(); })) {
            etat.SkipWithError("the definitions page did not load");
            return;
        }
        // The page as the user reads it: once its text shows the word.
        auto const script = [&](QString const &code) {
            bool venue = false;
            QString valeur;
            principal->EvalueJavaScript(code, [&](QVariant const &v) {
                valeur = v.toString();
                venue = true;
            });
            AttendsQue([&] { return venue; });
            return valeur;
        };
        QString const test = QStringLiteral("document.body && document.body.innerText.indexOf('%1') >= 0 ? 'oui' : ''")
                                 .arg(mots[i]);
        if (!AttendsQue([&] { return script(test) == QLatin1String("oui"); })) {
            static std::string message;
            message = "the definitions page never showed its word: " +
                      script(QStringLiteral("document.body ? document.body.innerText.substring(0, 160) : 'no body'"))
                          .toStdString() +
                      " | " + script(QStringLiteral("document.documentElement.outerHTML.substring(0, 600)")).toStdString();
            etat.SkipWithError(message.c_str());
            return;
        }
        pages[i] = script(QStringLiteral("document.documentElement.outerHTML"));
        if (pages[i].size() < 200) {
            etat.SkipWithError("the page gave no HTML");
            return;
        }
    }
    QUrl const base = QUrl::fromLocalFile(QString(RoutinesQuorvel::DonneCheminAffichageDictionnaires()) + u'/');
    QWebEngineView reference;
    reference.resize(700, 600);
    reference.show();
    int chargementsReference = 0;
    QObject::connect(&reference, &QWebEngineView::loadFinished, [&](bool) { ++chargementsReference; });
    std::size_t n = 0;
    bancs::MesureAlternee<2> mesure;
    mesure.MetsHorlogeCPU(0, bancs::HorlogeCPU::Processus);
    mesure.MetsHorlogeCPU(1, bancs::HorlogeCPU::Processus);
    int colonneAvant = 0;
    bool colonneAttendue = false;
    auto const finisColonne = [&] {
        if (colonneAttendue)
            AttendsQue([&] { return !vue->PrecisionsEnAttente() && chargementsColonne > colonneAvant; });
        colonneAttendue = false;
    };
    mesure.MetsPreparation(0, finisColonne);
    mesure.MetsPreparation(1, [&] {
        finisColonne();
        colonneAvant = chargementsColonne;
        colonneAttendue = true;
    });
    for (auto _ : etat) {
        std::size_t const i = n++ % 2;
        mesure.Tour(
            [&] {
                int const avant = chargementsReference;
                reference.setHtml(pages[i], base);
                if (!AttendsQue([&] { return chargementsReference > avant; }))
                    etat.SkipWithError("the reference page did not load");
            },
            [&] {
                if (!valide(mots[i]))
                    etat.SkipWithError("the definitions page did not load");
            });
    }
    etat.counters["octets_page"] = static_cast<double>(pages[0].size() + pages[1].size()) / 2;
    mesure.Ratio(etat, 1, "vedette");
    mesure.RatioDesMinimums(etat, 1, "vedette_min");
}

} // namespace

BENCHMARK(BM_Frappe)->Unit(benchmark::kMillisecond)->Iterations(72);
BENCHMARK(BM_VedetteJusquALaPage)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    // The web engine's set-up, before the application exists: the viewer's
    // schemes, shared contexts, and no sandbox (it cannot start as root).
    DAfficheurHtmlQWebKitGenerique::InstalleScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return LanceBancsOuvrages(argc, argv, QUORVEL_BENCH_APP_DIR, gContexte);
}
