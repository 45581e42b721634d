// The personal documents' managers writing what they keep, for 1,000
// documents, beside Qt's indented JSON text of the same array in the same
// run: the list a manager hands to the preferences (SauvegardeListe), and the
// document information table (its merge and text, then the whole save, which
// reads the file, merges, and writes through the user-file writer with its
// sync). The ratios are printed after the runs. And the editable entries of a
// dictionary of 100,000 words of wfrench (DonneMotsModifiables) on 1 and 4
// threads, beside the engine's own listing of the same words as records
// (CtrlDicoPerso::DonneListeMotsDicoPerso) in the same run, the engine on the
// staged modules. And the start: the engine opening 50 dictionaries and 50
// rule lists the settings name (InitLibApresLectureDesPrefs), beside the same
// opening followed by the managers' documents of them
// (CreeGestionnairesDocuments), in alternated rounds.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCoreApplication>
#include <QTemporaryDir>

#include "DicoPersoBanc.h"
#include "MesureAlternee.h"
#include "MoteurModulesBanc.h"
#include "Quorvel/personal-documents/FichiersJsonDocuments.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/InformationsDocuments.h"
#include "RapportTemps.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"

namespace {

// Shared by the list manager, the information table and Qt's array, so the printed ratios compare
// equal numbers of records.
constexpr int kNbDocuments = 1000;

std::string Identifiant(int i)
{
    // The text has 8 + 16 + 12 = 36 characters, which fits in 40 with its final zero. For i = 1,
    // 7919 is 1eef in hexadecimal and the result is 00000001-0000-4000-8000-000000001eef. The
    // largest product, 999 * 7919, stays far within an int.
    char texte[40];
    std::snprintf(texte, sizeof texte, "%08x-0000-4000-8000-%012x", i, i * 7919);
    return texte;
}

// A document reduced to what a list of preferences needs: a path, an identifier and the record
// made of them. The operations on files refuse or do nothing.
class DocumentBanc : public DocumentPersonnel {
public:
    explicit DocumentBanc(int i)
        : DocumentPersonnel(nullptr), identifiant(T(UniChaine(Identifiant(i), UniChaine::kCodageUTF8)))
    {
        // The index is part of the name, so the 1,000 paths differ from one another.
        MetsChemin(UniChemin(UniChaine("/home/utilisateur/.config/Brenmar/Quorvel/Dictionnaire " + std::to_string(i) +
                                           ".atq",
                                       UniChaine::kCodageUTF8)));
    }
    bool DeplaceVers(UniChemin const &, UniChaine *) override { return false; }
    int DonneType() const override { return 1; }
    void InitialiseSynchronisation(std::shared_ptr<DocumentPersonnel> const &) override {}
    nbk::ChaineN DonneIdentifiant() const override { return identifiant; }
    UniChaine DonneNom() const override { return {}; }
    bool EstEnLectureSeule() const override { return false; }
    bool Exporte(UniChemin const &, UniChaine &, UniChaine *) override { return false; }
    void MetsLectureSeule(bool) override {}
    bool Renomme(UniChaine const &, UniChaine *) override { return false; }
    void Recharge() override {}
    DicoPrefUtilisateur DonnePreferences() const override
    {
        // Path and identifier vary with the document while the two flags are the same for all,
        // active and writable.
        DicoPrefUtilisateur record;
        record.chemin = chemin;
        record.identifiant = identifiant;
        record.estActif = true;
        record.estLectureSeule = false;
        return record;
    }
    // Built once in the constructor, so formatting the identifier does not enter the timing of the
    // list.
    nbk::ChaineN identifiant;
};

// SauvegardeListe is not overridden here, so the code timed is the inherited one. Only the last
// step, handing the text to the preferences, is replaced.
class GestionnaireBanc : public GestionnaireDocumentsPersonnels {
public:
    GestionnaireBanc() : GestionnaireDocumentsPersonnels(nullptr)
    {
        // The documents are put straight into the inherited list, without loading or creating
        // files.
        for (int i = 0; i < kNbDocuments; ++i)
            documents.push_back(std::make_shared<DocumentBanc>(i));
    }
    int DonneTypeDocument() const override { return kTypeDicosPerso; }
    void SauvegardePreferencesListe(UniChaine const &serialisee, UniChaine const &, UniChaine const &) override
    {
        // Keeping the length gives the timed loop a result to observe, and nothing is stored in
        // any settings.
        longueur = serialisee.Texte().size();
    }
    std::size_t longueur = 0;
};

// The same records as a JSON array, for the reference.
QJsonArray TableauQt()
{
    // Keys, nesting and values have to match the array built in Table, or the reference would be
    // timing another text. The dates are below 2^53, so doubles hold them exactly.
    QJsonArray tableau;
    for (int i = 0; i < kNbDocuments; ++i)
        tableau.append(QJsonObject{
            {QStringLiteral("identificateur"), QString::fromStdString(Identifiant(i))},
            {QStringLiteral("guid"), QString()},
            {QStringLiteral("informations"),
             QJsonObject{{QStringLiteral("description"), QStringLiteral("Les mots du métier, numéro %1").arg(i)},
                         {QStringLiteral("dateCreation"), 1700000000000.0 + i},
                         {QStringLiteral("dateModification"), 1700000500000.0 + i}}}});
    return tableau;
}

// The table is built for the path of the first call, and later calls return it whatever path they
// give. Both callers pass Fichier(), so they share one table and one file.
InformationsDocuments &Table(UniChemin const &fichier)
{
    // Written once as the table writes it, then read back.
    static InformationsDocuments *table = [&] {
        nlohmann::json tableau = nlohmann::json::array();
        for (int i = 0; i < kNbDocuments; ++i)
            tableau.push_back({{"identificateur", Identifiant(i)},
                               {"guid", ""},
                               {"informations",
                                {{"description", "Les mots du métier, numéro " + std::to_string(i)},
                                 {"dateCreation", 1700000000000 + i},
                                 {"dateModification", 1700000500000 + i}}}});
        // The file has to exist before Charge reads it. It also means that the first timed save
        // already finds 1,000 records on disk to merge with.
        fichiers_json_documents::Ecris(fichier, tableau);
        auto *t = new InformationsDocuments(fichier);
        t->Charge();
        return t;
    }();
    return *table;
}

QTemporaryDir &Dossier()
{
    // Made on first use and removed with its contents when the process ends normally.
    static QTemporaryDir dossier;
    return dossier;
}

UniChemin Fichier()
{
    return UniChemin(UniChaine(Dossier().filePath(QStringLiteral(".informations_documents")).toStdString(),
                               UniChaine::kCodageUTF8));
}

void BM_SauvegardeListe(benchmark::State &state)
{
    // Built outside the loop, so making the 1,000 documents is not timed.
    GestionnaireBanc gestionnaire;
    for (auto _ : state) {
        gestionnaire.SauvegardeListe();
        benchmark::DoNotOptimize(gestionnaire.longueur);
    }
}

void BM_TexteInformations(benchmark::State &state)
{
    InformationsDocuments &table = Table(Fichier());
    // An empty array stands for the file's content, so this case measures the table's own records
    // and their text with no file read.
    nlohmann::json const existant = nlohmann::json::array();
    for (auto _ : state) {
        std::string texte = fichiers_json_documents::Texte(table.DonneJson(existant));
        benchmark::DoNotOptimize(texte.data());
    }
}

void BM_SauvegardeInformations(benchmark::State &state)
{
    // The same file is saved over at each iteration, so its size does not grow with the number of
    // iterations.
    InformationsDocuments &table = Table(Fichier());
    for (auto _ : state)
        benchmark::DoNotOptimize(table.Sauvegarde());
}

void BM_QJsonIndente(benchmark::State &state)
{
    // Built once outside the loop. Wrapping it in a QJsonDocument inside the loop shares the data
    // instead of copying it, so the time is that of writing the text.
    QJsonArray const tableau = TableauQt();
    for (auto _ : state) {
        QByteArray texte = QJsonDocument(tableau).toJson(QJsonDocument::Indented);
        benchmark::DoNotOptimize(texte.data());
    }
}

// The 100,000-word dictionary, made once for the process.
struct DicoCentMille {
    // dico can be null even when erreur is empty, because BM_Demarrage removes the large
    // dictionary. A user of this structure has to test both.
    std::unique_ptr<bancs::MoteurModules> moteur;
    std::shared_ptr<DocumentPersonnelMots> dico;
    std::string erreur;
};

DicoCentMille &LeDico()
{
    // A failure is kept with the object, so both cases that need the dictionary report the same
    // message without a second attempt.
    static DicoCentMille *d = [] {
        auto *donnees = new DicoCentMille;
        donnees->moteur = std::make_unique<bancs::MoteurModules>(QUORVEL_BENCH_APP_DIR);
        if (!donnees->moteur->Charge()) {
            donnees->erreur = "the staged modules are missing";
            return donnees;
        }
        ContextePerso *contexte = donnees->moteur->contexte.get();
        contexte->DonnePrefsPrivees().MetsDicoPersoDefautInitialisay(true);
        contexte->DonnePrefsPrivees().MetsDicoAlerteDefautInitialisay(true);
        DemarreDocumentsPersonnels(contexte);
        UniChaine erreur;
        // A missing manager, a failed creation and a document of another class all leave dico
        // null, and the test below catches the three together.
        if (GestionnaireDocumentsPersonnels *dicos = DonneGestionnaireDocuments(1))
            donnees->dico = std::dynamic_pointer_cast<DocumentPersonnelMots>(dicos->CreeNouveauDocument(&erreur));
        if (!donnees->dico || !bancs::RemplisDeWfrench(*donnees->dico, 100000)) {
            donnees->erreur = "no dictionary could be made, or /usr/share/dict/french (wfrench) is missing";
            return donnees;
        }
        // Sent to the error stream so that the line does not mix with the results on standard
        // output.
        std::fprintf(stderr, "dictionary of %lld words\n", static_cast<long long>(donnees->dico->DonneNombreDeMots()));
        return donnees;
    }();
    return *d;
}

// Ratio of the entries to the engine's records, by number of threads.
double sRatioEntrees[5] = {};

void BM_MotsModifiables(benchmark::State &etat)
{
    DicoCentMille &d = LeDico();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    // The benchmark library runs cases in the order of their registration, which puts this one
    // before BM_Demarrage. The test covers a call that comes after it.
    if (!d.dico) {
        etat.SkipWithError("the start case removed the large dictionary (it runs last)");
        return;
    }
    int const fils = static_cast<int>(etat.range(0));
    // The calling thread counts as one of the threads: 1 gives a queue with no worker, 4 gives a
    // queue with 3.
    bancs::FileOuvriers file(fils - 1);
    CtrlDicoPerso const &ctrl = d.moteur->contexte->DonneCtrlDicoPerso();
    bancs::MesureAlternee<2> mesure;
    // Both cases use the CPU time of the whole process, since a clock of the calling thread would
    // miss the work done by the queue's threads.
    mesure.MetsHorlogeCPU(0, bancs::HorlogeCPU::Processus);
    mesure.MetsHorlogeCPU(1, bancs::HorlogeCPU::Processus);
    std::size_t enregistrements = 0;
    std::size_t entrees = 0;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                // The list is made anew inside the timed function, so each round pays for filling
                // it, as the other case pays for its entries.
                nbk::ListeC<CtrlDicoPerso::MotDicoPerso> liste;
                ctrl.DonneListeMotsDicoPerso(liste, d.dico->DonneIdentifiant());
                enregistrements = liste.Taille();
            },
            [&] { entrees = d.dico->DonneMotsModifiables(&file).size(); });
    }
    // Equal counts show that both sides listed the same amount of work; otherwise the ratio would
    // mean nothing.
    if (entrees != enregistrements)
        etat.SkipWithError("the entries and the records differ in number");
    mesure.Ratio(etat, 1, "entrees_sur_moteur");
    mesure.RatioDesMinimums(etat, 1, "entrees_sur_moteur_min");
    // A zero reference time gives 0 instead of a division by zero, and main then leaves the line
    // out.
    sRatioEntrees[fils] = mesure.Reel(0) > 0 ? mesure.Reel(1) / mesure.Reel(0) : 0;
}
BENCHMARK(BM_MotsModifiables)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(6)->UseRealTime();

// What the engine and the managers hold closed, as at the end of a run; the
// settings still name the documents.
void FermeDocuments(ContextePerso &contexte)
{
    // The managers are destroyed before the engine closes the dictionaries and rule lists that
    // their documents stand for.
    DetruisGestionnairesDocuments();
    contexte.DonneCtrlDicoPerso().FermeTousLesDicos();
    // A copy of the list is walked, because SupprimeDico changes the engine's own while the loop
    // runs. The shared pointers also keep each rule list alive until its turn is over.
    std::vector<std::shared_ptr<DicoAlertesPerso>> const listes = contexte.DonneAlertesPerso().DonneDicos();
    for (auto const &liste : listes)
        contexte.DonneAlertesPerso().SupprimeDico(liste);
}

// Stays at 0 when BM_Demarrage did not run or had no reference time, and main then prints nothing
// for it.
double sRatioDemarrage = 0;

void BM_Demarrage(benchmark::State &etat)
{
    DicoCentMille &d = LeDico();
    if (!d.erreur.empty()) {
        etat.SkipWithError(d.erreur.c_str());
        return;
    }
    ContextePerso &contexte = *d.moteur->contexte;
    // 50 dictionaries of 200 words and 50 rule lists, made once and named by
    // the settings when their managers go. The large dictionary goes first
    // (the cases before this one are done with it), so that its opening does
    // not hide the managers' part.
    static bool const faits = [&] {
        UniChaine erreur;
        // The identifier is read from the document before the pointer is dropped. From here on
        // d.dico is null, which BM_MotsModifiables tests.
        DonneGestionnaireDocuments(1)->SupprimeDocument(d.dico->DonneIdentifiant(), true);
        d.dico.reset();
        for (int i = 0; i < 50; ++i) {
            auto dico = std::dynamic_pointer_cast<DocumentPersonnelMots>(
                DonneGestionnaireDocuments(1)->CreeNouveauDocument(&erreur));
            // The dictionaries hold 50 * 200 = 10,000 words in all. The first failure ends the
            // setup, and the static keeps that result for later calls.
            if (!dico || !bancs::RemplisDeWfrench(*dico, 200))
                return false;
            if (!DonneGestionnaireDocuments(2)->CreeNouveauDocument(&erreur))
                return false;
        }
        return true;
    }();
    if (!faits) {
        etat.SkipWithError("the 50 dictionaries and rule lists could not be made");
        return;
    }
    bancs::MesureAlternee<2> mesure;
    // Both cases start with everything closed. Without this, the second of a round would find the
    // documents already opened by the first.
    mesure.MetsPreparation(0, [&] { FermeDocuments(contexte); });
    mesure.MetsPreparation(1, [&] { FermeDocuments(contexte); });
    std::size_t documents = 0;
    for (auto _ : etat) {
        // The two functions differ only by CreeGestionnairesDocuments, so what the ratio has above
        // 1 is the managers' share: 1.15 means that they add 15% to the engine's opening.
        mesure.Tour([&] { libparlance::InitLibApresLectureDesPrefs(contexte); },
                    [&] {
                        libparlance::InitLibApresLectureDesPrefs(contexte);
                        CreeGestionnairesDocuments(&contexte, false);
                    });
        // After a round that ended with the engine's case there are no managers, and the count is
        // 0 until the block below restores them.
        documents = DonneGestionnaireDocuments(1) != nullptr ? DonneGestionnaireDocuments(1)->DonneDocuments().size() +
                                                                  DonneGestionnaireDocuments(2)->DonneDocuments().size()
                                                            : 0;
    }
    // The last round may have been the engine's alone: the managers back.
    if (DonneGestionnaireDocuments(1) == nullptr) {
        // The engine still holds the documents of the last round, so they are closed before
        // everything is started again and counted.
        FermeDocuments(contexte);
        DemarreDocumentsPersonnels(&contexte);
        documents = DonneGestionnaireDocuments(1)->DonneDocuments().size() + DonneGestionnaireDocuments(2)->DonneDocuments().size();
    }
    etat.counters["documents"] = static_cast<double>(documents);
    // The measured time is a sum over the rounds, in seconds: 0.4 s over 8 rounds gives 50 ms.
    etat.counters["moteur_ms"] = mesure.Reel(0) * 1000.0 / static_cast<double>(etat.iterations());
    etat.counters["avec_gestionnaires_ms"] = mesure.Reel(1) * 1000.0 / static_cast<double>(etat.iterations());
    mesure.Ratio(etat, 1, "demarrage_sur_moteur");
    mesure.RatioDesMinimums(etat, 1, "demarrage_sur_moteur_min");
    sRatioDemarrage = mesure.Reel(0) > 0 ? mesure.Reel(1) / mesure.Reel(0) : 0;
}
// Registered after BM_MotsModifiables on purpose, since this case removes the dictionary which
// that one lists.
BENCHMARK(BM_Demarrage)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

// AfficheRatios looks these four cases up by name, so renaming a function means changing its
// string there too.
BENCHMARK(BM_SauvegardeListe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TexteInformations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SauvegardeInformations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QJsonIndente)->Unit(benchmark::kMicrosecond);

void AfficheRatios(bancs::RapportTemps const &t)
{
    // If a filter leaves the reference out there is nothing to divide by, and no ratio is printed.
    // A case missing from the list below is passed over by itself.
    auto const reference = t.Temps("BM_QJsonIndente");
    if (!reference || *reference <= 0)
        return;
    for (char const *nom : {"BM_SauvegardeListe", "BM_TexteInformations", "BM_SauvegardeInformations"})
        if (auto const temps = t.Temps(nom))
            std::printf("%s / QJsonDocument::toJson(Indented), %d documents = %.2f\n", nom, kNbDocuments,
                        *temps / *reference);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    int const code = bancs::LanceBancs(argc, argv, bancs::Horloge::Reelle, [](bancs::RapportTemps const &t) {
        AfficheRatios(t);
        // The 4-thread figure decides whether the line appears, as it is the one that has a
        // target.
        if (sRatioEntrees[4] > 0)
            std::printf("DonneMotsModifiables / the engine's records, 100,000 words: %.2f on 1 thread, %.2f on 4 "
                        "(target at most 1.5 on 4)\n",
                        sRatioEntrees[1], sRatioEntrees[4]);
        if (sRatioDemarrage > 0)
            std::printf("start with the managers / the engine's opening alone, 50 dictionaries and 50 rule lists: "
                        "%.2f (target at most 1.2)\n",
                        sRatioDemarrage);
    });
    // The engine's context is still alive at this point: the structure that owns it is never
    // deleted, so the managers do not outlast what they were started on.
    DetruisGestionnairesDocuments();
    return code;
}
