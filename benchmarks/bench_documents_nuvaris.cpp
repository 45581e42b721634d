// The personal dictionaries as synchronised documents, on the engine with the
// staged modules, a cloud folder and a signed-in account of the benchmark's
// own: PrepareEnvoiDocuments (the manager's PreparePush) over 50 modified
// dictionaries of 2,000 real words each (Debian's wfrench), the snapshots a
// push takes on the GUI thread, beside QFile::readAll of the same 50 files in
// the same run (MesureAlternee). Between two pushes the dictionaries are
// marked modified again (NoteModificationsEnAttente, untimed), as after a push
// the service refused.
// Prints the ratio push / readAll (target: at most 1.3).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "RapportTemps.h"
#include "Quorvel/cloud-sync/DocumentPersonnelSynchronisay.h"
#include "Quorvel/cloud-sync/Metadonnees.h"
#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/personal-documents/DocumentPersonnel.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/ReglagesListesDocuments.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/StOperationEnBlocSurMotsAbs.h"

namespace {

// The 50 dictionaries take 100,000 words between them. The error texts and the line main prints
// spell out 50 and 2,000, so a change to either constant has to be carried into those strings as
// well.
constexpr int kNbDicos = 50;
constexpr int kNbMots = 2000;

// The settings the managers read: the existing documents synchronised.
struct Reglages final : IReglagesListesDocuments {
    // The lists handed over for saving are dropped, so the object answers the same from the start
    // of the run to its end.
    void MetsChainesDicosAlerte(UniChaine const &, UniChaine const &, UniChaine const &) override {}
    void MetsChainesDicosPerso(UniChaine const &, UniChaine const &, UniChaine const &) override {}
    std::vector<UniChemin> DonneGlossaires() override { return {}; }
    bool SynchroniseDocumentsActuels() override { return true; }
    bool EstReparationDicosFaite() override { return true; }
};
// Global because the source is registered as a plain function pointer, which has nowhere to carry
// an object. main withdraws that pointer before returning.
Reglages gReglages;
IReglagesListesDocuments *SourceReglages() { return &gReglages; }

// What the setup leaves for the runs. A non-empty erreur means that the setup stopped at that
// point, and chemins may then be empty or partly filled, so erreur is to be tested before anything
// else is read.
struct Donnees {
    std::unique_ptr<bancs::MoteurModules> moteur;
    QTemporaryDir racine;
    std::vector<QString> chemins;
    std::string erreur;
};

// A category the French module takes for a new word.
unsigned int Categorie(DocumentPersonnelMots &dico)
{
    // The trial word is declared in the if itself so that it lives through the whole loop; mot
    // only points into it. A null word, or one of another class, skips the loop and gives 0.
    if (auto essai = dico.NouveauMot(2, UniChaine(u"flonflon"));
        auto *mot = dynamic_cast<MotModifiableDicoPerso *>(essai.get()))
        for (unsigned int c : CtrlDicoPerso::DonneListeCategPourLangue(2)) {
            // Each category is tried on a fresh copy, so a refused one leaves nothing behind for
            // the next test.
            MotModifiableDicoPerso copie(*mot);
            copie.MetsCateg(c);
            std::vector<UniChaine> problemes;
            if (copie.EstValide(problemes))
                return c;
        }
    // 0 stands for no category found. The setup searches again with the next dictionary as long as
    // it holds 0.
    return 0;
}

// Stores the next nombre words the module accepts, from position suivant on.
bool Remplis(DocumentPersonnelMots &dico, std::vector<std::string> const &mots, std::size_t &suivant,
             std::size_t nombre, unsigned int categorie)
{
    // gardes owns the accepted words while pointeurs lists the same words in the same order for
    // EnregistreMots. Without gardes the pointers would dangle at the end of each turn.
    std::vector<std::unique_ptr<MotModifiable>> gardes;
    std::vector<MotModifiable *> pointeurs;
    // suivant is the caller's own counter and also moves past refused words. If 2,010 lines are
    // needed to find 2,000 valid words from 0, the next call starts at 2,010.
    for (; pointeurs.size() < nombre && suivant < mots.size(); ++suivant) {
        std::unique_ptr<MotModifiable> mot = dico.NouveauMot(2, UniChaine(QString::fromUtf8(mots[suivant])));
        auto *m = dynamic_cast<MotModifiableDicoPerso *>(mot.get());
        if (m == nullptr)
            continue;
        // The category is set before the validity test, in the same order as in Categorie, which
        // chose it by that very test.
        m->MetsCateg(categorie);
        std::vector<UniChaine> problemes;
        if (!m->EstValide(problemes))
            continue;
        // The raw pointer is taken before the move; after it, mot is empty and get() would give
        // null.
        pointeurs.push_back(mot.get());
        gardes.push_back(std::move(mot));
    }
    // Held in a variable until the function returns, so the block operation spans the
    // EnregistreMots call in the return expression.
    std::unique_ptr<StOperationEnBlocSurMotsAbs> bloc = dico.DonneStOperationEnBlocSurMots();
    // The count is compared first: when the lexicon runs out early, nothing is stored and the
    // result is false.
    return pointeurs.size() == nombre && dico.EnregistreMots(pointeurs);
}

GestionnaireDocumentsPersonnels *Dicos() { return DonneGestionnaireDocuments(1); }

// The documents whose wrapper has a snapshot waiting.
int Instantanes()
{
    // A metadata record no longer marked modified is read as the sign that the push took the
    // document. One that was never modified would count too, which is why the setup first checks
    // that all 50 are marked.
    int n = 0;
    for (auto const &document : Dicos()->DonneDocuments())
        if (DocumentPersonnelSynchronisay *nuage = document->PreteDocumentNuvaris();
            nuage != nullptr && nuage->DonneMetadonnees() && !nuage->DonneMetadonnees()->EstModifiay())
            ++n;
    return n;
}

Donnees &LesDonnees()
{
    // Runs on the first call and keeps its result for the process, an error included: a failed
    // setup is reported again, not retried.
    static Donnees *d = [] {
        auto *donnees = new Donnees;
        donnees->moteur = std::make_unique<bancs::MoteurModules>(QUORVEL_BENCH_APP_DIR);
        if (!donnees->moteur->Charge()) {
            donnees->erreur = "the staged modules are missing";
            return donnees;
        }
        std::vector<std::string> mots;
        {
            std::ifstream lexique("/usr/share/dict/french");
            std::string ligne;
            // The limit is 50 * 2,000 * 3 / 2 = 150,000 lines, which leaves 50,000 for the words
            // the module refuses and for the 50 single words added later. The size is tested
            // first, so no line is read past the limit.
            while (mots.size() < std::size_t(kNbDicos * kNbMots * 3 / 2) && std::getline(lexique, ligne))
                if (!ligne.empty())
                    mots.push_back(ligne);
        }
        // A lexicon that is there but shorter than 150,000 non-empty lines ends here too, with the
        // same message.
        if (mots.size() < std::size_t(kNbDicos * kNbMots * 3 / 2)) {
            donnees->erreur = "/usr/share/dict/french (wfrench) is missing";
            return donnees;
        }
        QString const nuage = donnees->racine.filePath(QStringLiteral("compte/Nuvaris"));
        QDir().mkpath(nuage);
        // The account's folder, the service's state, the enabled kinds and the settings source are
        // all in place before the managers are started below.
        synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin(nuage));
        synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(true);
        SourcesSynchroNuvaris sources;
        sources.sorteActivee = [](int sorte) { return sorte == 2; };
        MetsSourcesSynchroNuvaris(sources);
        MetsSourceReglagesListesDocuments(&SourceReglages);

        ContextePerso *contexte = donnees->moteur->contexte.get();
        DemarreDocumentsPersonnels(contexte);
        GestionnaireDocumentsPersonnels *dicos = Dicos();
        if (dicos == nullptr) {
            donnees->erreur = "no dictionaries manager";
            return donnees;
        }
        dicos->ChargeDocuments();
        UniChaine erreur;
        // The condition counts the documents already loaded, so only those lacking up to 50 are
        // made.
        while (static_cast<int>(dicos->DonneDocuments().size()) < kNbDicos)
            if (!dicos->CreeNouveauDocument(&erreur)) {
                donnees->erreur = "a dictionary could not be made: " + to_string(erreur);
                return donnees;
            }
        unsigned int categorie = 0;
        // One position in the lexicon for all the dictionaries and for the later one-word changes,
        // so no line is offered twice.
        std::size_t debut = 0;
        for (auto const &document : dicos->DonneDocuments()) {
            auto *dico = dynamic_cast<DocumentPersonnelMots *>(document.get());
            if (dico == nullptr) {
                donnees->erreur = "a dictionary holds no words";
                return donnees;
            }
            if (categorie == 0)
                categorie = Categorie(*dico);
            if (!Remplis(*dico, mots, debut, kNbMots, categorie)) {
                donnees->erreur = "the 2,000 words could not be stored";
                return donnees;
            }
        }
        // Synchronised, pushed once, then changed by one word each: 50
        // modified dictionaries in the cloud folder.
        dicos->ActiveSynchronisation();
        dicos->PreparePush();
        dicos->AppliqueMisesAJour();
        for (auto const &document : dicos->DonneDocuments()) {
            // The pointer is used without a test because the filling loop above has already
            // stopped on a document that holds no words.
            auto *dico = dynamic_cast<DocumentPersonnelMots *>(document.get());
            if (document->PreteDocumentNuvaris() == nullptr ||
                !Remplis(*dico, mots, debut, 1, categorie)) {
                donnees->erreur = "a dictionary is not synchronised or could not be changed";
                return donnees;
            }
            // What the engine's change notice does for the program.
            document->MarqueModifiay();
            // Collected once synchronisation is on, so that the reference reads the files the
            // documents use during the runs.
            donnees->chemins.push_back(QString(document->DonneChemin()));
        }
        int modifies = 0;
        // The wrapper is not tested for null here: the loop above returned if one was missing.
        for (auto const &document : dicos->DonneDocuments())
            if (auto const m = document->PreteDocumentNuvaris()->DonneMetadonnees(); m && m->EstModifiay())
                ++modifies;
        if (modifies != kNbDicos) {
            donnees->erreur = "only " + std::to_string(modifies) + " dictionaries are modified";
            return donnees;
        }
        return donnees;
    }();
    return *d;
}

void BM_PrepareEnvoiDocuments(benchmark::State &etat)
{
    // Called before the timed loop, so the long setup stays out of the measurements.
    Donnees &d = LesDonnees();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    // Case 0 is the reading and case 1 the push. The numbers given to MetsPreparation, MinimumReel
    // and the ratios below follow the order of the two functions passed to Tour.
    bancs::MesureAlternee<2> mesure;
    mesure.MetsPreparation(1, [] { Dicos()->NoteModificationsEnAttente(); });
    qint64 octets = 0;
    int pris = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (QString const &chemin : d.chemins) {
                    QFile fichier(chemin);
                    if (fichier.open(QIODevice::ReadOnly))
                        octets += fichier.readAll().size();
                }
            },
            [&] {
                Dicos()->PreparePush();
                // Overwritten at each round, so the test after the loop judges the last push.
                pris = Instantanes();
            });
    }
    benchmark::DoNotOptimize(octets);
    // With fewer snapshots than files, the ratio would set a smaller job against the full reading,
    // so the run is marked as failed.
    if (pris != kNbDicos)
        etat.SkipWithError("the push did not take the 50 snapshots");
    // A successful setup has stored 50 paths, so front() exists. The first file's size stands for
    // the others, which hold the same number of words.
    etat.counters["ko_par_fichier"] =
        static_cast<double>(QFile(d.chemins.front()).size()) / 1024.0;
    // The minimum is in seconds: 0.012 is shown as 12 ms.
    etat.counters["ms_envoi"] = mesure.MinimumReel(1) * 1000;
    etat.counters["ms_lecture"] = mesure.MinimumReel(0) * 1000;
    mesure.Ratio(etat, 1, "envoi_sur_lecture");
    mesure.RatioDesMinimums(etat, 1, "envoi_sur_lecture_min");
}
BENCHMARK(BM_PrepareEnvoiDocuments)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    int const code = bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, [](bancs::RapportTemps const &) {
        std::printf("envoi_sur_lecture: PrepareEnvoiDocuments over 50 modified dictionaries of 2,000 words, over "
                    "QFile::readAll of the same files; target at most 1.3\n");
    });
    // The managers go first, while the settings and the cloud sources they were started with still
    // answer; those are withdrawn afterwards.
    DetruisGestionnairesDocuments();
    MetsSourceReglagesListesDocuments(nullptr);
    MetsSourcesSynchroNuvaris({});
    synchro_nuvaris_essais::MetsServiceNuvarisUtilisable(false);
    synchro_nuvaris_essais::MetsDossierNuvarisCompte(UniChemin());
    return code;
}
