// The personal dictionaries window opened on a profile whose one dictionary
// holds 100,000 real French words (the first of /usr/share/dict/french),
// offscreen, the engine on the staged modules:
//  - from "Données personnalisées" (action 425: the single window made by its
//    factory and shown, then asked for its default dictionary) to the window
//    shown with the first rows of that dictionary painted, beside a QTreeView
//    over a QStandardItemModel showing the same 100,000 words read from a text
//    file with QFile and QTextStream, shown and painted, in the same run;
//  - from "Ajouter à mes dictionnaires..." (the corrector's word handed to the
//    open window) to the word stored in the dictionary (reported, no reference).
// The ratio is printed after the runs (target: at most 3).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeView>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "RapportTemps.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionaries-window/VueListeMotsQt.h"
#include "Quorvel/personal-dictionary-editor/FabriquePanneauxEditionQt.h"
#include "Quorvel/personal-dictionary-editor/FenDicoPersoQt.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

namespace {

constexpr std::size_t kNbMots = 100000;

struct Donnees {
    std::unique_ptr<bancs::MoteurModules> moteur;
    std::shared_ptr<DocumentPersonnelMots> dico;
    QTemporaryDir dossier;
    QString fichierMots;
    std::string erreur;
};

Donnees &LesDonnees()
{
    static Donnees *d = [] {
        auto *donnees = new Donnees;
        donnees->moteur = std::make_unique<bancs::MoteurModules>(QUORVEL_BENCH_APP_DIR);
        if (!donnees->moteur->Charge()) {
            donnees->erreur = "the staged modules are missing";
            return donnees;
        }
        ContextePerso *contexte = donnees->moteur->contexte.get();
        // The managers' default documents would come first in the list: only
        // the benchmark's dictionary is the user's.
        contexte->DonnePrefsPrivees().MetsDicoPersoDefautInitialisay(true);
        contexte->DonnePrefsPrivees().MetsDicoAlerteDefautInitialisay(true);
        DemarreDocumentsPersonnels(contexte);
        UniChaine erreur;
        if (GestionnaireDocumentsPersonnels *dicos = DonneGestionnaireDocuments(1))
            donnees->dico = std::dynamic_pointer_cast<DocumentPersonnelMots>(dicos->CreeNouveauDocument(&erreur));
        std::ifstream liste("/usr/share/dict/french");
        donnees->fichierMots = donnees->dossier.filePath(QStringLiteral("mots.txt"));
        QFile texte(donnees->fichierMots);
        if (!donnees->dico || !liste || !texte.open(QIODevice::WriteOnly)) {
            donnees->erreur = "no dictionary could be made, or /usr/share/dict/french (wfrench) is missing";
            return donnees;
        }
        // The words go in by slices, as the window adds the corrector's words;
        // the same words, one a line, make the reference's file.
        std::string ligne;
        std::size_t n = 0;
        while (n < kNbMots) {
            nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> tranche;
            while (tranche.Taille() < 5000 && n < kNbMots && std::getline(liste, ligne)) {
                if (ligne.empty() || ligne.find_first_of(" '-") != std::string::npos)
                    continue;
                texte.write(ligne.data(), static_cast<qint64>(ligne.size()));
                texte.write("\n", 1);
                tranche.Ajoute(
                    rdico::MotPourAjoutDuCorrecteur(UniChaine(ligne, UniChaine::kCodageUTF8), eLangue::Francais, nullptr));
                ++n;
            }
            if (tranche.EstVide())
                break;
            DocumentPersonnelMots::MotsModifiables entrees = donnees->dico->NouveauxMots(std::move(tranche));
            std::vector<MotModifiable *> pointeurs;
            for (auto &e : entrees)
                pointeurs.push_back(e.get());
            std::unique_ptr<StOperationEnBlocSurMotsAbs> const bloc = donnees->dico->DonneStOperationEnBlocSurMots();
            donnees->dico->EnregistreMots(pointeurs);
        }
        texte.close();
        if (donnees->dico->DonneNombreDeMots() < static_cast<int64_t>(kNbMots)) {
            donnees->erreur = "the 100,000 words could not be stored";
            return donnees;
        }
        InscrisFabriquePanneauxEditionQt(CreePanneauxEditionQt);
        InscrisFabriqueFenDicoPerso([](ContextePerso *c) -> FenDicoPersoAbs * { return new FenDicoPersoQt(c); });
        std::fprintf(stderr, "dictionary of %lld words\n", static_cast<long long>(donnees->dico->DonneNombreDeMots()));
        return donnees;
    }();
    return *d;
}

// The window as action 425 opens it, once its first rows are painted.
FenDicoPersoQt *OuvreFenetre(ContextePerso *contexte)
{
    auto *fenetre = dynamic_cast<FenDicoPersoQt *>(CreeFenDicoPerso(contexte));
    if (fenetre == nullptr)
        return nullptr;
    fenetre->Montre();
    fenetre->MontreDictionnairePersonnel(UniChaine());
    VueListeMotsQt *vue = fenetre->DonneVueMots();
    // Bounded in time, not in turns: a loaded machine turns the loop faster
    // than the rows come.
    QElapsedTimer attente;
    attente.start();
    while (attente.elapsed() < 60000 && (vue->EstEnConstruction() || vue->DonneModeleMontre() == nullptr ||
                                         vue->DonneModeleMontre()->rowCount() == 0))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    vue->viewport()->repaint();
    QCoreApplication::processEvents();
    return fenetre;
}

void Ferme()
{
    DetruisFenDicoPerso();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_OuvertureFenetre(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    ContextePerso *contexte = d.moteur->contexte.get();
    std::unique_ptr<QTreeView> arbre;
    std::unique_ptr<QStandardItemModel> modele;
    bancs::MesureAlternee<2> mesure;
    mesure.MetsPreparation(0, [&] {
        arbre.reset();
        modele.reset();
        QCoreApplication::processEvents();
    });
    mesure.MetsPreparation(1, [] { Ferme(); });
    int lignes = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                QFile fichier(d.fichierMots);
                if (!fichier.open(QIODevice::ReadOnly | QIODevice::Text))
                    return;
                QTextStream flux(&fichier);
                modele = std::make_unique<QStandardItemModel>();
                QString mot;
                while (flux.readLineInto(&mot))
                    modele->appendRow(new QStandardItem(mot));
                arbre = std::make_unique<QTreeView>();
                arbre->setModel(modele.get());
                arbre->resize(1000, 710);
                arbre->show();
                QCoreApplication::processEvents();
                arbre->viewport()->repaint();
                QCoreApplication::processEvents();
            },
            [&] {
                FenDicoPersoQt *fenetre = OuvreFenetre(contexte);
                if (fenetre != nullptr && fenetre->DonneVueMots()->DonneModeleMontre() != nullptr)
                    lignes = fenetre->DonneVueMots()->DonneModeleMontre()->rowCount();
            });
    }
    arbre.reset();
    modele.reset();
    if (lignes < static_cast<int>(kNbMots))
        etat.SkipWithError("the window did not show the dictionary's words");
    mesure.Ratio(etat, 1, "fenetre_sur_qt");
    mesure.RatioDesMinimums(etat, 1, "fenetre_sur_qt_min");
    etat.counters["lignes"] = lignes;
    // The fastest round of each, so that a ratio can be read against its parts.
    etat.counters["qt_ms_min"] = 1000 * mesure.MinimumReel(0);
    etat.counters["fenetre_ms_min"] = 1000 * mesure.MinimumReel(1);
}
BENCHMARK(BM_OuvertureFenetre)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

// One unknown word from the corrector to the open window, until the document
// holds it; taken out again between runs.
void BM_AjoutDuCorrecteur(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    FenDicoPersoQt *fenetre = OuvreFenetre(d.moteur->contexte.get());
    if (fenetre == nullptr || fenetre->DonneCtrl() == nullptr) {
        etat.SkipWithError("the window could not be made");
        return;
    }
    int64_t const avant = d.dico->DonneNombreDeMots();
    int tour = 0;
    bool stocke = true;
    for (auto _ : etat) {
        nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> mots;
        mots.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(QStringLiteral("glorbifiant%1").arg(QChar(u'a' + tour % 26))),
                                                    eLangue::Francais, nullptr));
        fenetre->FenDicoPersoAbs::AjouteMotsDuCorrecteur(d.dico->DonneIdentifiant(), std::move(mots));
        stocke = stocke && d.dico->DonneNombreDeMots() == avant + 1;
        etat.PauseTiming();
        fenetre->DonneCtrl()->AbandonneMotCourant();
        for (auto const &m : d.dico->DonneMotsModifiables())
            if (UniChaine(m->DonneForme()).Texte().starts_with(u"glorbifiant"))
                d.dico->SupprimeMot(m->DonneIdEntier(), nullptr);
        QCoreApplication::processEvents();
        ++tour;
        etat.ResumeTiming();
    }
    if (!stocke)
        etat.SkipWithError("the corrector's word was not stored");
    Ferme();
}
BENCHMARK(BM_AjoutDuCorrecteur)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int const code = bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, [](bancs::RapportTemps const &r) {
        std::printf("fenetre_sur_qt: from action 425 to the first rows of a 100,000-word dictionary painted, over "
                    "a QTreeView on a QStandardItemModel of the same words read with QTextStream; target at most 3\n");
        if (auto const ajout = r.Temps("BM_AjoutDuCorrecteur/iterations:10/real_time"))
            std::printf("from \"Ajouter à mes dictionnaires...\" to the word stored: %.1f ms (reported)\n", *ajout);
    });
    Ferme();
    DetruisGestionnairesDocuments();
    return code;
}
