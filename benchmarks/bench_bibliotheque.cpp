// The library controller on the staged modules, each beside its reference in
// the same run (MesureAlternee, the reference first):
// (a) a typed headword to its state shown (ChangeVedette for 200 real French
//     and English words: cleaning, near words, the state, the works given the
//     word, the summaries, the note, the homographs), beside the engine calls
//     a look-up needs at least, made directly (DonneListeMotsProches with its
//     head update, and the homographs), ratio "vedette_sur_moteur";
// (b) "Historique.json" written with 50 real states through the store, beside
//     nlohmann-json's dump of the same object written through QSaveFile,
//     ratio "historique_sur_dump";
// (c) the homographs bar filled with 10 homographs and laid out at a wide and
//     a narrow width (full form, then short form and overflow), beside 10
//     QPushButtons holding rich-text labels in a QHBoxLayout, made and laid
//     out at the same widths, ratio "barre_sur_boutons".

#include <benchmark/benchmark.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/library-window/DBarreHomographes.h"
#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"
#include "benchmarks/MesureAlternee.h"
#include "benchmarks/MoteurModulesBanc.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

namespace {

// Built at the first call and kept until the process ends, so the three benchmarks share one
// instance. Each of them checks Charge() before it touches contexte, and main calls Arrete() on
// the same instance.
bancs::MoteurModules &LeMoteur()
{
    static bancs::MoteurModules m(QUORVEL_BENCH_APP_DIR);
    return m;
}

// texte points at a string literal, valid for the whole run, so a Mot can be copied freely and
// owns nothing.
struct Mot {
    char16_t const *texte;
    eLangue langue;
};

// French and English words alternate, and the two tables are gone through until the list is full:
// 2 words a step over 25 steps make 50 entries, so 200 entries are four passes over the same 50.
std::vector<Mot> Mots()
{
    static char16_t const *const francais[] = {
        u"maison", u"travail", u"parler", u"regarder", u"toujours", u"pendant", u"question", u"pouvoir",
        u"chemin", u"lumière", u"montagne", u"histoire", u"personne", u"nouvelle", u"demander", u"comprendre",
        u"quelque", u"famille", u"semaine", u"jardin", u"fenêtre", u"voiture", u"musique", u"couleur", u"raison"};
    static char16_t const *const anglais[] = {
        u"house", u"knowledge", u"question", u"morning", u"between", u"children", u"country", u"people",
        u"government", u"different", u"important", u"business", u"problem", u"student", u"thought", u"picture",
        u"together", u"remember", u"language", u"mountain", u"weather", u"window", u"kitchen", u"garden", u"reason"};
    std::vector<Mot> mots;
    // The 25 below is the length of both tables; a word added or removed must be so in both, and
    // the bound changed with them. Two words go in after one size check, which stops exactly at
    // 200 because 200 is even.
    while (mots.size() < 200)
        for (std::size_t i = 0; i < 25 && mots.size() < 200; ++i) {
            mots.push_back({francais[i], eLangue::Francais});
            mots.push_back({anglais[i], eLangue::Anglais});
        }
    return mots;
}

// Both sides of a comparison take their options from here, so they search under the same settings;
// everything but the language keeps its default.
InterfaceRovavo_OptionRecherche Options(eLangue langue)
{
    InterfaceRovavo_OptionRecherche o;
    o.Langue = langue;
    return o;
}

void BM_VedetteJusquALEtat(benchmark::State &etat)
{
    if (!LeMoteur().Charge()) {
        etat.SkipWithError("the staged modules did not load");
        return;
    }
    ContextePerso &contexte = *LeMoteur().contexte;
    std::vector<Mot> const mots = Mots();
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    CtrlBibliotheque ctrl(&contexte);
    // Adds up over every run of the reference, so the counter is a total that grows with the
    // number of iterations, not a count per round.
    std::size_t homographes = 0;
    auto const moteur = [&] {
        for (Mot const &m : mots) {
            // A fresh copy at each turn: the cleaning works on texte itself, and the cleaned text
            // is what the next calls receive.
            UniChaine texte(m.texte);
            InterfaceRovavo::NettoieVedette(texte);
            unsigned const masque = m.langue == eLangue::Francais ? 2u : 4u;
            InterfaceRovavo::OptionProposition const p =
                InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappe(rechercheavancee::kCorrespond, m.langue,
                                                                          texte);
            // The lambda owns the results put in liste and in h, and deletes them itself; those
            // deletions are part of the reference's measured time.
            std::list<InterfaceRovavo_MotResultat *> liste;
            int meilleur = 0;
            int verbe = 0;
            interface->DonneListeMotsProches(texte, liste, &meilleur, &verbe, false, false, true, true, true, true,
                                             masque, p.options);
            // Must follow DonneListeMotsProches, which fills liste, meilleur and verbe. The mask
            // is the same in both calls: 2 for a French word, 4 for an English one.
            interface->MetsAJourPremierMotListeResultat(liste, meilleur, verbe, Options(m.langue), masque);
            // front() on an empty list is undefined, so a word without near words skips the
            // homographs.
            if (!liste.empty()) {
                std::list<InterfaceRovavo_MotResultat *> h;
                interface->DonneListeHomographes(*liste.front(), liste.front()->ChaineMot(), h, false, 6);
                homographes += h.size();
                for (auto *x : h)
                    delete x;
            }
            for (auto *x : liste)
                delete x;
        }
    };
    // One controller goes through all the words, so each change of headword starts from the state
    // left by the word before. Its construction stays outside the measure.
    auto const vedette = [&] {
        for (Mot const &m : mots) {
            UniChaine texte(m.texte);
            ctrl.ChangeVedette(texte, nullptr, QorvDefs::kDicoDefinitions, Options(m.langue));
        }
    };
    bancs::MesureAlternee<2> mesure;
    // The time printed by the library covers the whole Tour call; the comparison itself is read in
    // the ratio counters, where index 1 is the second callable.
    for (auto _ : etat)
        mesure.Tour(moteur, vedette);
    etat.counters["mots"] = static_cast<double>(mots.size());
    etat.counters["homographes"] = static_cast<double>(homographes);
    mesure.Ratio(etat, 1, "vedette_sur_moteur");
    mesure.RatioDesMinimums(etat, 1, "vedette_sur_moteur_min");
}

void BM_EcritureHistorique(benchmark::State &etat)
{
    if (!LeMoteur().Charge()) {
        etat.SkipWithError("the staged modules did not load");
        return;
    }
    ContextePerso &contexte = *LeMoteur().contexte;
    // 50 real states: the pages of real words shown by a controller.
    StockageHistoriqueNavigation::Contenu contenu;
    {
        // The controller lives in this block only: it is destroyed before the measure, and just
        // the XML of its states remains in contenu.
        CtrlBibliotheque ctrl(&contexte);
        for (Mot const &m : Mots()) {
            // Tested before each word, so at most 50 states are kept. A null state adds nothing
            // and the loop goes on to later words; the "etats" counter gives the number really
            // obtained.
            if (contenu.historiqueDictionnaires.size() >= 50)
                break;
            UniChaine texte(m.texte);
            ctrl.ChangeVedette(texte, nullptr, QorvDefs::kDicoDefinitions, Options(m.langue));
            PtrEtat e(ctrl.CreeEtatCourant());
            if (e)
                contenu.historiqueDictionnaires.push_back(e->DonneXml());
        }
    }
    // One arrow per state, holding its index: 50 states give 0 to 49.
    for (std::size_t i = 0; i < contenu.historiqueDictionnaires.size(); ++i)
        contenu.flechesDictionnaires.push_back(static_cast<int32_t>(i));
    QTemporaryDir dossier;
    QString const chemin = dossier.filePath(QStringLiteral("Historique.json"));
    QString const cheminDump = dossier.filePath(QStringLiteral("dump.json"));
    StockageHistoriqueNavigation stockage(chemin);
    // ordered_json writes the keys in the order of insertion. The object is built once, outside
    // the measure, so the reference pays for the dump and the file only.
    nlohmann::ordered_json objet = nlohmann::ordered_json::object();
    {
        nlohmann::ordered_json tableau = nlohmann::ordered_json::array();
        for (UniChaine const &t : contenu.historiqueDictionnaires)
            tableau.push_back(to_string(t));
        objet["historiqueDictionnaires"] = tableau;
        objet["historiqueFlechesDictionnaires"] = contenu.flechesDictionnaires;
        objet["historiqueGuides"] = nullptr;
        objet["historiqueFlechesGuides"] = nullptr;
    }
    auto const dump = [&] {
        // Twenty writes per call, as in the lambda below; the two counts must stay equal for the
        // ratio to compare the same work.
        for (int i = 0; i < 20; ++i) {
            std::string const texte = objet.dump(4) + "\n";
            QSaveFile f(cheminDump);
            f.open(QIODevice::WriteOnly);
            f.write(texte.data(), static_cast<qint64>(texte.size()));
            // QSaveFile writes to a temporary file and puts it in place of the target only at
            // commit().
            f.commit();
        }
    };
    auto const historique = [&] {
        for (int i = 0; i < 20; ++i)
            stockage.SauvegardeDictionnaires(contenu.historiqueDictionnaires, contenu.flechesDictionnaires);
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(dump, historique);
    etat.counters["etats"] = static_cast<double>(contenu.historiqueDictionnaires.size());
    mesure.Ratio(etat, 1, "historique_sur_dump");
    mesure.RatioDesMinimums(etat, 1, "historique_sur_dump_min");
}

void BM_BarreHomographes(benchmark::State &etat)
{
    if (!LeMoteur().Charge()) {
        etat.SkipWithError("the staged modules did not load");
        return;
    }
    ContextePerso &contexte = *LeMoteur().contexte;
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    // Ten real French words stand for ten homographs: the bar shows every
    // record of its language.
    std::vector<std::unique_ptr<Dictionnaire::MotResultat>> enregistrements;
    // Words that are not found are passed over. As the list repeats its 25 French words four
    // times, a word can give several records: three words found would already be enough to reach
    // ten.
    for (Mot const &m : Mots()) {
        if (enregistrements.size() >= 10)
            break;
        if (m.langue != eLangue::Francais)
            continue;
        InterfaceRovavo_MotResultat *const mot =
            interface->TrouveMotResultat(UniChaine(m.texte), -1, -1, eLangue::Francais, false, nullptr);
        if (mot)
            enregistrements.emplace_back(CreeMotResultatDictionnaire(*interface, mot, false, false, eLangue::Francais));
    }
    if (enregistrements.size() < 10) {
        etat.SkipWithError("fewer than ten words found");
        return;
    }
    // Borrowed pointers: enregistrements keeps the ownership and must outlive every use of liste.
    std::vector<Dictionnaire::MotResultat const *> liste;
    for (auto const &e : enregistrements)
        liste.push_back(e.get());
    constexpr int kLarge = 1400;
    constexpr int kEtroit = 320;
    constexpr int kHauteur = 30;
    // No event loop runs during the measure, so the pending layout requests are delivered here by
    // hand; otherwise their cost would fall outside the timed call.
    auto const dispose = [](QWidget &w, int largeur) {
        w.resize(largeur, kHauteur);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    DBarreHomographes barre;
    barre.show();
    QWidget rangee;
    rangee.show();
    auto const boutons = [&] {
        for (int i = 0; i < 20; ++i) {
            // The new row is built without a parent, so its buttons are not yet children of rangee
            // when the old ones are deleted below.
            auto *const disposition = new QHBoxLayout;
            for (auto const *r : liste) {
                auto *const b = new QPushButton;
                auto *const dedans = new QHBoxLayout(b);
                auto *const texte = new QLabel(QStringLiteral("<b>%1</b>, <i>%2</i>")
                                                   .arg(QString(r->texte), QString(r->categorieLongue)));
                texte->setTextFormat(Qt::RichText);
                dedans->addWidget(texte);
                disposition->addWidget(b);
            }
            // setLayout does not replace an existing layout, so the old one goes first. Deleting
            // it leaves its buttons alive, hence the loop after it. On the first turn layout() is
            // null and the deletion does nothing.
            delete rangee.layout();
            // Direct children only: each button deletes its own label, and a recursive search
            // would also list those labels, to be deleted a second time.
            for (QWidget *enfant : rangee.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                delete enfant;
            rangee.setLayout(disposition);
            dispose(rangee, kLarge);
            dispose(rangee, kEtroit);
        }
    };
    auto const homographes = [&] {
        for (int i = 0; i < 20; ++i) {
            // Each turn starts from an emptied bar, as the reference rebuilds its row, and the
            // selection comes once the records are in.
            barre.Vide();
            barre.Remplis(liste, eLangue::Francais);
            barre.Selectionne(0);
            // Going from 1400 to 320 and back at the next turn makes every resize a real change; a
            // resize to the current size would do nothing.
            dispose(barre, kLarge);
            dispose(barre, kEtroit);
        }
    };
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(boutons, homographes);
    etat.counters["homographes"] = static_cast<double>(liste.size());
    mesure.Ratio(etat, 1, "barre_sur_boutons");
    mesure.RatioDesMinimums(etat, 1, "barre_sur_boutons_min");
}

} // namespace

// The iteration count is fixed because one round is already long: 200 words on each side.
BENCHMARK(BM_VedetteJusquALEtat)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EcritureHistorique)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BarreHomographes)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    // Must come before QApplication, whose constructor chooses the platform plugin; it replaces
    // any value set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken its own options out of argv, so whatever is left here is unknown and
    // ends the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Stopped here while the application still exists: the static instance is destroyed only after
    // main has returned and application is gone.
    LeMoteur().Arrete();
    return 0;
}
