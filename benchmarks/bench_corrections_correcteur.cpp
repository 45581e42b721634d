// The corrector's kept decisions on a document taken up by the controller,
// beside a plain reference in the same run ("Tout corriger" is measured by
// bench_tout_corriger).
//
// The correction state of a French document (Debian's
// reference manual, tags stripped) with 1,000 ignored detections (1,000 keys
// ignored for the whole document and 1,000 detections the engine keeps as
// ignored, over the document's sentences) written and read back whole by the
// controller, beside a QDataStream of the same keys, positions and sentence
// texts written and read back into plain records; ratio
// enregistrement_sur_reference, aim at most 2. The write and the read are
// also given apart, with the decoding alone and the engine's own block
// (which compresses the sentence texts) written alone.

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QTemporaryDir>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "benchmarks/CorrecteurManuelBanc.h"
#include "benchmarks/FenetreTexteBanc.h"
#include "benchmarks/MoteurEtManuelBanc.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/corrector/EtatDocumentCorrection.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

constexpr std::size_t kLongueurManuel = 60'000;
constexpr int kNbIgnorees = 1'000;

using bancs::FenetreTexte;

using bancs::AgentManuel;

bancs::MoteurEtManuel &LesDonnees()
{
    return bancs::MoteurEtManuelUnique(QUORVEL_BENCH_APP_DIR, "fr", kLongueurManuel);
}

double Secondes(std::chrono::steady_clock::time_point debut)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

// ---- The record of the kept decisions ----

// A key of a misspelling, as the prisms fill it.
CleDM CleMot(Filtre const *filtre, int n)
{
    struct Fournisseur : CleDM::FournisseurDInfoDetection {
        UniChaine ecrit;
        UniChaine propose;
        eLangue DonneLangue() const override { return eLangue::Francais; }
        InfoMot const *DonneInfoMot() const override { return nullptr; }
        UniChaine DonneGraphieOrig() const override { return ecrit; }
        UniChaine DonneGraphieCorr() const override { return propose; }
    } fournisseur;
    fournisseur.ecrit = UniChaine(QStringLiteral("fôte%1").arg(n));
    fournisseur.propose = UniChaine(QStringLiteral("faute%1").arg(n));
    CleDM cle;
    cle.RemplisToi(filtre, fournisseur);
    return cle;
}

// What the reference stores: the same keys, positions and texts.
struct CleSimple {
    qint32 langue = 0;
    quint32 type = 0;
    QString ecrit;
    QString propose;
};
struct IgnoreeSimple {
    qint32 debut = 0;
    qint32 fin = 0;
    QString prisme;
    qint32 phrase = 0;
};

void BM_EnregistrementEtat(benchmark::State &etat)
{
    bancs::MoteurEtManuel &d = LesDonnees();
    if (!d.moteur->Charge() || d.texte.empty()) {
        etat.SkipWithError("the staged modules or the manual's text (debian-reference-fr) are missing");
        return;
    }
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    // Nothing of the run reaches the user's saved states: documents without
    // identity are not kept, and the store is a folder of the run's own.
    if (Reglage *anonymes = d.moteur->contexte->DonneReglagesLing().ReglagePourCle(
            UniChaine(u"preferences/correcteur/caches/docNonEnregistres")))
        anonymes->MetsValeur(false);
    QTemporaryDir dossierEtats;
    FenetreTexte fenetre;
    AgentManuel agent(d.texte);
    CtrlCorrecteur ctrl(*d.moteur->contexte, false);
    ctrl.fenetre = &fenetre;
    GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(&ctrl);
    ctrl.AttacheTexteur(&agent);
    ctrl.stockEtats.Initialise(UniChemin(dossierEtats.path()), 1);
    // The analysis ends first: only the record is measured.
    while (!(ctrl.analyseTerminee && ctrl.ctrlCorr->AnalyseEstTerminee() && !ctrl.ResteAffichagesATraiter()))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);

    Filtre const *filtre = FiltrePourId(IdPrisme(ePrismeLingErreurs));
    CtrlCorr::Phrases phrases;
    ctrl.ctrlCorr->DonnePhrases(phrases);
    if (filtre == nullptr || phrases.empty()) {
        etat.SkipWithError("no prism or no sentence");
        GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(&ctrl);
        return;
    }
    std::vector<CleSimple> cles;
    std::vector<IgnoreeSimple> ignorees;
    std::vector<QString> textes;
    for (auto const &p : phrases)
        textes.push_back(QString(UniChaine(EtatDocumentCorrection::TexteDe(*p))));
    QString const idPrisme = QString(UniChaine(filtre->DonneIdUnique()));
    for (int i = 0; i < kNbIgnorees; ++i) {
        CleDM const cle = CleMot(filtre, i);
        ctrl.etatsGroupes[CleGroupeDetections{filtre, cle}] = 2;
        cles.push_back({static_cast<qint32>(cle.DonneLangue()), cle.DonneType(), QString::fromUtf8(cle.PreteGraphieOrig()),
                        QString::fromUtf8(cle.PreteGraphieCorr())});
        int const no = static_cast<int>(static_cast<std::size_t>(i) % phrases.size());
        int const debut = i % 7;
        ctrl.ctrlCorr->AjouteDetectionIgnoree(DetectionIgnoree(debut, debut + 4, IdPrisme(filtre)),
                                              EtatDocumentCorrection::TexteDe(*phrases[static_cast<std::size_t>(no)]));
        ignorees.push_back({debut, debut + 4, idPrisme, no});
    }

    double totalCtrl = 0;
    double totalRef = 0;
    double totalEcriture = 0;
    double totalLecture = 0;
    double totalDecodage = 0;
    double totalMoteur = 0;
    uint64_t tailleMoteur = 0;
    uint64_t taille = 0;
    qint64 tailleRef = 0;
    for (auto _ : etat) {
        auto debut = std::chrono::steady_clock::now();
        nbk::TamponMemoire tampon(256);
        ctrl.EcrisEtatCorrection(tampon);
        taille = tampon.Taille();
        double const ecriture = Secondes(debut);
        {
            // The engine's block alone, written once more outside the totals.
            auto const debutMoteur = std::chrono::steady_clock::now();
            nbk::TamponMemoire moteur(256);
            ctrl.ctrlCorr->EcrisEtatDocument(moteur);
            totalMoteur += Secondes(debutMoteur);
            tailleMoteur = moteur.Taille();
        }
        auto const debutDecodage = std::chrono::steady_clock::now();
        {
            EtatCorrectionLu lu;
            std::string raison;
            benchmark::DoNotOptimize(ctrl.DecodeEtatCorrection(tampon.PreteDonneesBrutes(), taille, lu, raison));
        }
        totalDecodage += Secondes(debutDecodage);
        auto const debutLecture = std::chrono::steady_clock::now();
        if (!ctrl.LisEtatCorrectionDepuis(tampon, "bench")) {
            etat.SkipWithError("the record did not read back");
            break;
        }
        double const lecture = Secondes(debutLecture);
        totalEcriture += ecriture;
        totalLecture += lecture;
        totalCtrl += ecriture + lecture;

        debut = std::chrono::steady_clock::now();
        QByteArray octets;
        {
            QDataStream sortie(&octets, QIODevice::WriteOnly);
            sortie << static_cast<qint32>(cles.size());
            for (CleSimple const &c : cles)
                sortie << c.langue << c.type << c.ecrit << c.propose;
            sortie << static_cast<qint32>(textes.size());
            for (QString const &t : textes)
                sortie << t;
            sortie << static_cast<qint32>(ignorees.size());
            for (IgnoreeSimple const &x : ignorees)
                sortie << x.debut << x.fin << x.prisme << x.phrase;
        }
        tailleRef = octets.size();
        std::vector<CleSimple> clesLues;
        std::vector<QString> textesLus;
        std::vector<IgnoreeSimple> ignoreesLues;
        {
            QDataStream entree(octets);
            qint32 n = 0;
            entree >> n;
            clesLues.resize(static_cast<std::size_t>(n));
            for (CleSimple &c : clesLues)
                entree >> c.langue >> c.type >> c.ecrit >> c.propose;
            entree >> n;
            textesLus.resize(static_cast<std::size_t>(n));
            for (QString &t : textesLus)
                entree >> t;
            entree >> n;
            ignoreesLues.resize(static_cast<std::size_t>(n));
            for (IgnoreeSimple &x : ignoreesLues)
                entree >> x.debut >> x.fin >> x.prisme >> x.phrase;
        }
        benchmark::DoNotOptimize(ignoreesLues.data());
        totalRef += Secondes(debut);
    }
    double const n = static_cast<double>(etat.iterations());
    etat.counters["octets_enregistrement"] = static_cast<double>(taille);
    etat.counters["octets_reference"] = static_cast<double>(tailleRef);
    etat.counters["ms_enregistrement"] = totalCtrl * 1000.0 / n;
    etat.counters["ms_ecriture"] = totalEcriture * 1000.0 / n;
    etat.counters["ms_lecture"] = totalLecture * 1000.0 / n;
    etat.counters["ms_decodage_seul"] = totalDecodage * 1000.0 / n;
    etat.counters["ms_bloc_moteur_ecriture"] = totalMoteur * 1000.0 / n;
    etat.counters["octets_bloc_moteur"] = static_cast<double>(tailleMoteur);
    etat.counters["ms_reference"] = totalRef * 1000.0 / n;
    etat.counters["enregistrement_sur_reference"] = totalRef > 0 ? totalCtrl / totalRef : 0.0;
    ctrl.etatsGroupes.clear();
    GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(&ctrl);
}
BENCHMARK(BM_EnregistrementEtat)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return bancs::LanceBancsCorrecteur(argc, argv, LesDonnees); }
