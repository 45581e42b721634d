// The correction zone's find and replace on Debian's French reference manual
// (debian-reference-fr, tags stripped).
//
// BM_TrouveTout: every match of "fichier" in 2 MB of the manual (repeated to
// that length) found by the zone's search worker, on its own thread, over a
// copy of the document (the thread started, the search run, the thread
// joined), beside QTextDocument::find in a loop on the same copy on the
// calling thread.
// Counter worker_sur_find (aim: at most 1.2), on the wall clock: the worker's
// time is spent on its own thread, so the CPU ratio of the calling thread
// says nothing here.
//
// BM_RemplacerTout/N/K: a replace-all of N matches of "les" (contained, case
// kept) in a real zone on the staged modules, chained through the event loop
// (as many matches a turn as fit in the zone's time slice), each replacement
// a user edit taken by the corrector and written into the document; the next
// round puts the words back. K = 0 replaces them by "lesz", a word the speller does not
// know; K = 1 by "MES", one it knows. The text is the manual cut after its Nth match, so the rows of
// 200 and 2,000 matches show how the run grows with its length. Beside it,
// the same matches replaced in one QTextCursor edit block of a plain document
// of the same text. Counter zone_sur_bloc (aim: at most 5 at 2,000). That
// document is never laid out nor painted, while the zone's text is: the
// third contender replaces the same matches in one edit block of a text
// view of the zone's size, shown, laid out to its end and painted once, so
// that zone_sur_bloc_affiche says what vetting each replacement as a user
// edit costs beside the same text on screen.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QFile>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "Quorvel/correction-zone/RechercheZone.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/correction-zone/IFenetreCorrecteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/correction-zone/ListeCorrModele.h"
#include "Quorvel/detections/ElementLDD.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreZoneBanc.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libguikit/composites/BarreRecherche.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/WidgetRechercheAbstrait.h"
#include "libparlance/corrector/CtrlCorr.h"

namespace {

constexpr std::size_t kLongueurManuel = 2'000'000;
using Donnees = bancs::MoteurEtManuel;

QString const kMotCherche = QStringLiteral("fichier");
// The replace-all's word, frequent enough that 2,000 of them fit in a short
// part of the manual (each step of the run takes the whole text again), and
// a word the manual does not hold, so that each round replaces exactly the
// matches of the round before.
QString const kMot = QStringLiteral("les");
QString const kAutreMot = QStringLiteral("lesz");
// The same run with a replacement the speller knows (the capitals of "mes",
// which the manual never holds): the engine then computes no proposals for
// the new word, so the row's time is the controller's and the window's.
QString const kAutreMotConnu = QStringLiteral("MES");

Donnees &LesDonnees() { return bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", kLongueurManuel); }

// The manual repeated, a paragraph break between copies, up to 2 MB (the
// French manual alone is about a third of that).
QString const &TexteDeuxMo(std::u16string const &manuel)
{
    static QString const texte = [&manuel] {
        QString const une = QString::fromStdU16String(manuel);
        QString t;
        if (une.isEmpty())
            return t;
        t.reserve(static_cast<qsizetype>(kLongueurManuel) + une.size());
        while (t.size() < static_cast<qsizetype>(kLongueurManuel))
            t += une + QChar(u'\n');
        return t;
    }();
    return texte;
}

// The word inside others too ("celles"), case kept.
short const kOptionsMot = static_cast<short>(CstRecherche::eRespecterCasse);

using bancs::FenetreBanc;

void BM_TrouveTout(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (d.texte.empty()) {
        etat.SkipWithError("the manual's text (debian-reference-fr) is missing");
        return;
    }
    QTextDocument copie;
    copie.setPlainText(TexteDeuxMo(d.texte));
    QRegularExpression const expression = recherche_zone::Expression(kMotCherche, 0);
    std::size_t trouveesFind = 0;
    std::size_t trouveesWorker = 0;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&] {
                std::size_t n = 0;
                QTextCursor curseur(&copie);
                for (;;) {
                    curseur = copie.find(expression, curseur);
                    if (curseur.isNull())
                        break;
                    ++n;
                }
                trouveesFind = n;
            },
            [&] {
                std::vector<recherche_zone::Occurrence> trouvees;
                std::unique_ptr<QThread> fil(QThread::create(
                    [&] { recherche_zone::ChercheOccurrences(copie, expression, trouvees); }));
                fil->start();
                fil->wait();
                trouveesWorker = trouvees.size();
            });
    if (trouveesFind != trouveesWorker) {
        etat.SkipWithError("the worker and QTextDocument::find disagree on the matches");
        return;
    }
    etat.counters["occurrences"] = static_cast<double>(trouveesWorker);
    etat.counters["caracteres"] = static_cast<double>(TexteDeuxMo(d.texte).size());
    mesure.Ratio(etat, 1, "worker_sur_find");
}

// The repeated manual cut at the end of the paragraph of its nth match, or
// empty when it holds fewer.
QString TexteAOccurrences(std::u16string const &manuel, int nombre)
{
    QString const &texte = TexteDeuxMo(manuel);
    QRegularExpression const expression = recherche_zone::Expression(kMot, kOptionsMot);
    QRegularExpressionMatchIterator it = expression.globalMatch(texte);
    int n = 0;
    while (it.hasNext()) {
        QRegularExpressionMatch const m = it.next();
        if (++n == nombre) {
            qsizetype fin = texte.indexOf(QChar(u'\n'), m.capturedEnd());
            return texte.left(fin < 0 ? texte.size() : fin);
        }
    }
    return {};
}

// The manual's zone keeps the write-backs, so that the document read again at
// the end of a replace-all holds the replacements, and the next round finds
// the words the last one put in. (Ignoring the writes, the end of each run
// showed the document's old text again, and every other round found nothing
// to replace.)
struct ZoneBanc {
    FenetreBanc fenetre;
    std::u16string texte;
    bancs::AgentManuel agent;
    ZoneCorrection *zone = nullptr;
    CrochetAlertes alertes{DDialogue::kBoutonOk};

    ZoneBanc(Donnees &d, QString const &t) : texte(t.toStdU16String()), agent(texte)
    {
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        fenetre.resize(1200, 900);
        zone = new ZoneCorrection(d.moteur->contexte.get(), &fenetre,
                                  std::make_unique<CtrlCorrecteur>(*d.moteur->contexte, false));
        zone->setParent(&fenetre);
        fenetre.layout()->addWidget(zone);
        fenetre.show();
        CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
        ctrl->AttacheTexteur(&agent);
        // The view's queue of pending changes too: left over, the first
        // timed round would lay the whole text out and count it as its own.
        while (!(ctrl->analyseTerminee && ctrl->ctrlCorr->AnalyseEstTerminee() && !ctrl->ResteAffichagesATraiter() &&
                 zone->DonneVue()->NombreOperationsEnAttente() == 0))
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        BarreRecherche *barre = zone->DonneBarreRecherche();
        barre->show();
        barre->PreteActionContient()->setChecked(true);
        barre->PreteActionCasse()->setChecked(true);
    }
    ~ZoneBanc() { delete zone; }

    // One replace-all run from the start of the text, to its end; the
    // turns of the event loop it took are counted.
    void RemplaceTout(QString const &motif, QString const &remplacement)
    {
        int const toursAvant = tours;
        QMetaObject::Connection const compte = QObject::connect(
            zone, &ZoneCorrection::SignalTraiteRemplacerTout, zone, [this](int debut, int) {
                if (debut >= 0)
                    ++tours;
            });
        BarreRecherche *barre = zone->DonneBarreRecherche();
        barre->PreteInterface().champRecherche->setText(motif);
        barre->PreteInterface().champRemplacement->setText(remplacement);
        zone->DonneVue()->SelectionneIntervalle(0, 0, false, false);
        barre->PriseBoutonRemplacerTout();
        // The loop sleeps between events, as the application's does: the
        // timed overload of processEvents never waits, and its spinning
        // while the engine's threads analyse was counted as the zone's time.
        // The timer only bounds a wait that no event would end.
        QTimer reveil;
        reveil.start(50);
        while (zone->RemplacerToutEnCours())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QObject::disconnect(compte);
        ++runs;
        if (tours == toursAvant)
            ++runsSansRemplacement;
    }

    int tours = 0;
    int runs = 0;
    int runsSansRemplacement = 0;
};

// With QUORVEL_BANC_VIDAGE set, each run of the zone appends to that file the
// zone's text and every row of its detections list as the run left them, so
// that two builds' runs can be compared byte for byte.
void VideZone(ZoneCorrection &zone, QString const &titre)
{
    QString const chemin = qEnvironmentVariable("QUORVEL_BANC_VIDAGE");
    if (chemin.isEmpty())
        return;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::Append))
        return;
    QString sortie = QStringLiteral("== %1\n").arg(titre);
    sortie += zone.DonneVue()->document()->toPlainText();
    sortie += QStringLiteral("\n== list\n");
    ListeCorrModele *modele = zone.DonneModeleDetections();
    std::function<void(QModelIndex const &, int)> lignes = [&](QModelIndex const &parent, int profondeur) {
        if (modele == nullptr || profondeur > 16)
            return;
        for (int r = 0; r < modele->rowCount(parent); ++r) {
            QModelIndex const i = modele->index(r, 0, parent);
            sortie += QString(profondeur * 2, QChar(u' '));
            if (ElementLDD const *element = modele->DonneElement(i))
                for (int t = 0; t < 2; ++t)
                    sortie += QString::fromStdU16String(element->DonneTexteAffiche(t).DonneChaineNonFormatee().Texte()) +
                              QChar(u'\t');
            sortie += QChar(u'\n');
            lignes(i, profondeur + 1);
        }
    };
    lignes(QModelIndex(), 0);
    fichier.write(sortie.toUtf8());
}

// One zone per size, made at its first run and kept for the next rounds.
std::map<std::pair<int, int64_t>, std::unique_ptr<ZoneBanc>> zones;

void BM_RemplacerTout(benchmark::State &etat)
{
    Donnees &d = LesDonnees();
    if (!d.moteur->Charge() || d.texte.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    int const nombre = static_cast<int>(etat.range(0));
    QString const &kAutreMot = etat.range(1) != 0 ? kAutreMotConnu : ::kAutreMot;
    QString const texte = TexteAOccurrences(d.texte, nombre);
    if (texte.isEmpty()) {
        etat.SkipWithError("the manual holds fewer matches of the word than asked");
        return;
    }
    std::unique_ptr<ZoneBanc> &zone = zones[{nombre, etat.range(1)}];
    if (zone == nullptr)
        zone = std::make_unique<ZoneBanc>(d, texte);
    QTextDocument bloc;
    bloc.setPlainText(texte);
    // The same text in a text view of the zone's size, on screen.
    QWidget fenetreVue;
    fenetreVue.resize(1200, 900);
    auto *vue = new QTextEdit(&fenetreVue);
    vue->resize(fenetreVue.size());
    vue->setPlainText(texte);
    fenetreVue.show();
    vue->document()->pageCount();
    QCoreApplication::processEvents();
    // The matches replaced in one edit block, from the end, so that the
    // positions found still hold.
    auto remplaceEnUnBloc = [&](QTextDocument &document, bool aLEndroit) {
        QString const motif = aLEndroit ? kMot : kAutreMot;
        QString const remplacement = aLEndroit ? kAutreMot : kMot;
        std::vector<recherche_zone::Occurrence> trouvees;
        recherche_zone::ChercheOccurrences(document, recherche_zone::Expression(motif, kOptionsMot), trouvees);
        QTextCursor curseur(&document);
        curseur.beginEditBlock();
        for (auto o = trouvees.rbegin(); o != trouvees.rend(); ++o) {
            curseur.setPosition(o->debut);
            curseur.setPosition(o->fin, QTextCursor::KeepAnchor);
            curseur.insertText(remplacement);
        }
        curseur.endEditBlock();
    };
    bool zoneALEndroit = true;
    bool blocALEndroit = true;
    bool vueALEndroit = true;
    bancs::MesureAlternee<3> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&] {
                remplaceEnUnBloc(bloc, blocALEndroit);
                blocALEndroit = !blocALEndroit;
            },
            [&] {
                zone->RemplaceTout(zoneALEndroit ? kMot : kAutreMot, zoneALEndroit ? kAutreMot : kMot);
                VideZone(*zone->zone, QStringLiteral("%1 matches, %2, run %3")
                                          .arg(nombre)
                                          .arg(kAutreMot)
                                          .arg(zone->runs));
                zoneALEndroit = !zoneALEndroit;
            },
            [&] {
                remplaceEnUnBloc(*vue->document(), vueALEndroit);
                // Laid out to the end (Qt lays the rest out on a timer
                // otherwise) and painted.
                vue->document()->pageCount();
                vue->viewport()->repaint();
                vueALEndroit = !vueALEndroit;
            });
    // Every match of the last round was replaced: the word of the round
    // before is gone, the word now in place is there each time.
    auto compte = [&](QString const &mot) {
        std::vector<recherche_zone::Occurrence> trouvees;
        recherche_zone::ChercheOccurrences(*zone->zone->DonneVue()->document(),
                                           recherche_zone::Expression(mot, kOptionsMot), trouvees);
        return static_cast<int>(trouvees.size());
    };
    if (zone->runsSansRemplacement > 0) {
        etat.SkipWithError("a round of the zone found nothing to replace");
        return;
    }
    int const enPlace = compte(zoneALEndroit ? kMot : kAutreMot);
    if (compte(zoneALEndroit ? kAutreMot : kMot) != 0 || enPlace < nombre) {
        etat.SkipWithError("the zone's replace-all left matches behind");
        return;
    }
    etat.counters["occurrences"] = enPlace;
    etat.counters["tours_par_run"] = zone->runs > 0 ? static_cast<double>(zone->tours) / zone->runs : 0;
    etat.counters["caracteres"] = static_cast<double>(texte.size());
    mesure.Ratio(etat, 1, "zone_sur_bloc");
    mesure.Ratio(etat, 1, 2, "zone_sur_bloc_affiche");
}

BENCHMARK(BM_TrouveTout)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_RemplacerTout)
    ->ArgNames({"occurrences", "mot_connu"})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The zone and its controller go before the engine stops.
    zones.clear();
    LesDonnees().moteur->Arrete();
    return 0;
}
