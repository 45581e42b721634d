// The documents list of a folder correction: 5,000 documents sorted by each
// sort mode (name, language, count, date, path) and filtered by name, through
// the list's model and proxy over the controller's per-document answers,
// beside a QSortFilterProxyModel over a QStandardItemModel that holds the
// same names, ranks, counts, dates and paths as item roles, sorted by the same
// keys. The documents are in memory (an agent answering from a table, as the
// folder agent answers from its files): what is measured is the list, not the
// disk. Counter liste_sur_standard: the list's time over the reference's, for
// one round of the five sorts and a name filter set and cleared.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QDateTime>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/AgentTexteurQuorvelEtendu.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/correction-zone/VueMultiDocument.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/tests/soutien/ZoneNeutre.h"
#include "benchmarks/MesureAlternee.h"
#include "libcorekit/strings/UniChemin.h"

namespace {

// Sizes the table and bounds the indexes that Valide accepts, so the two must keep using the same
// constant.
constexpr int kDocuments = 5000;
QString const kDossier = QStringLiteral("/home/redaction/projets");

struct Document {
    QString nom;
    QString chemin; // the document's file
    QString date;
    unsigned int langues;
    int detections;
};

// Filled at the first call, which comes while the benchmark is being set up, so generating the
// documents is not timed.
std::vector<Document> const &Documents()
{
    static std::vector<Document> const documents = [] {
        std::vector<Document> d;
        static char const *const mots[] = {"rapport", "lettre", "compte-rendu", "notes", "brouillon", "article",
                                           "résumé", "offre", "contrat", "étude"};
        // A fixed seed gives the same table from one run to the next, which keeps their times
        // comparable.
        unsigned int graine = 12345;
        auto hasard = [&graine] {
            graine = graine * 1103515245u + 12345u;
            // Takes the upper bits, since the low bits of such a generator repeat with short
            // periods. The result lies between 0 and 32767.
            return (graine >> 16) & 0x7fff;
        };
        for (int i = 0; i < kDocuments; ++i) {
            QString const nom = QStringLiteral("%1-%2.txt").arg(QString::fromUtf8(mots[hasard() % 10])).arg(hasard());
            // 40 folders of 5 subfolders make 200 paths, so about 25 documents share each one and
            // the sort by path meets many equal keys.
            QString const dossier = QStringLiteral("%1/dossier%2/sous%3").arg(kDossier).arg(hasard() % 40).arg(hasard() % 5);
            unsigned int const langues = std::vector<unsigned int>{0, 2, 4, 6, 8}[hasard() % 5];
            // Days stop at 28 so that the date exists in every month; years run from 2015 to 2024
            // and detections from 0 to 59.
            d.push_back({nom, dossier + QLatin1Char('/') + nom,
                         QDate(2015 + static_cast<int>(hasard() % 10), 1 + static_cast<int>(hasard() % 12),
                               1 + static_cast<int>(hasard() % 28))
                             .toString(QStringLiteral("yyyy-MM-dd")),
                         langues, static_cast<int>(hasard() % 60)});
        }
        return d;
    }();
    return documents;
}

class AgentBanc : public AgentTexteurQuorvelEtendu {
public:
    // The two interfaces are virtual bases, so this most derived class must initialise them
    // itself; the values its direct base passes to them are ignored.
    AgentBanc()
        : InterfaceTexteur(UniChaine(u"Banc")), InterfaceAgentTexteur(UniChaine(u"Banc")),
          AgentTexteurQuorvelEtendu(UniChaine(u"Banc"))
    {
    }
    UniChemin DonneCheminDocument() override { return UniChemin(UniChaine(kDossier)); }
    UniChaine DonneNomDocumentIndex(int i) override { return Valide(i) ? UniChaine(Documents()[i].nom) : UniChaine(); }
    UniChemin DonneCheminDocumentIndex(int i) override
    {
        // Drops the last part of the path: "/projets/dossier7/sous3/notes-12.txt" gives
        // "/projets/dossier7/sous3". The reference's path key is cut the same way, so both sides
        // sort on the folder.
        return Valide(i) ? UniChemin(UniChaine(Documents()[i].chemin.section(QLatin1Char('/'), 0, -2))) : UniChemin();
    }
    UniChemin DonneCheminRelatifDocumentIndex(int i) override
    {
        // Gives the full path, file name included.
        return Valide(i) ? UniChemin(UniChaine(Documents()[i].chemin)) : UniChemin();
    }
    UniChaine DonneDateDocumentIndex(int i) override { return Valide(i) ? UniChaine(Documents()[i].date) : UniChaine(); }
    bool EstIndexDocumentValide(int i) override { return Valide(i); }
    bool EstMultiDocument() override { return true; }
    // Accepts 0 to 4999. It is static so that CtrlBanc can apply the same bounds without an agent.
    static bool Valide(int i) { return i >= 0 && i < kDocuments; }
};

class CtrlBanc : public CtrlCorrecteur {
public:
    int DonneNbDetectionsDocument(FiltrePrisme const &, int i) const override
    {
        // Ignores the prism filter. An index out of range gives -1, distinct from 0, which is a
        // document without detections.
        return AgentBanc::Valide(i) ? Documents()[i].detections : -1;
    }
    unsigned int DonneEtatDocument(int i) const override { return AgentBanc::Valide(i) ? Documents()[i].langues : 0; }
};

// The zone as the list sees it: its controller, its agent and its sort mode.
class ZoneBanc : public soutien_quorvel::ZoneNeutre {
public:
    CtrlCorrecteur *DonneCtrlCorrecteur() const override { return ctrl; }
    AgentTexteur *DonneAgentTexteur() const override { return agent; }
    int DonneModeTriDocuments() const override { return mode; }

    // Neither pointer is owned; both must outlive the zone's use by the proxy.
    CtrlCorrecteur *ctrl = nullptr;
    AgentTexteur *agent = nullptr;
    int mode = 0;
};

// The roles follow one another from UserRole + 1 to UserRole + 4, clear of UserRole + 10, which
// holds the text to filter.
enum Roles : int { kRoleNom = Qt::DisplayRole, kRoleLangue = Qt::UserRole + 1, kRoleNombre, kRoleDate, kRoleChemin };

void BM_TrisEtFiltreDocuments(benchmark::State &etat)
{
    // The list.
    auto *agentBanc = new AgentBanc();
    // The wrapper takes ownership of the agent; agentBanc stays a borrowed pointer, valid as long
    // as this object lives.
    AgentTexteur agent{std::unique_ptr<InterfaceQuorvelAgentTexteur>(agentBanc)};
    agent.MetsMultiDocument(true);
    CtrlBanc ctrl;
    ctrl.texteur = agentBanc;
    ZoneBanc zone;
    zone.ctrl = &ctrl;
    zone.agent = &agent;
    MultiDocumentModel modele(&agent);
    // Built once the zone has its controller and agent, and declared after the model so that it is
    // destroyed before it.
    FiltreVueMultidocument proxy(&zone);
    proxy.setSourceModel(&modele);

    // The reference: the same keys as item roles.
    QStandardItemModel standard;
    for (Document const &d : Documents()) {
        auto *item = new QStandardItem(d.nom);
        // The rank is computed here once, so the reference's sort only compares stored integers.
        item->setData(RangLangueDocument(d.langues), kRoleLangue);
        item->setData(d.detections, kRoleNombre);
        item->setData(QDateTime::fromString(d.date, QStringLiteral("yyyy-MM-dd")), kRoleDate);
        item->setData(d.chemin.section(QLatin1Char('/'), 0, -2), kRoleChemin);
        // The filter reads the full path, but no folder name contains "rapport", so only file
        // names can match: one word in ten, about 500 documents.
        item->setData(d.chemin, Qt::UserRole + 10);
        standard.appendRow(item);
    }
    QSortFilterProxyModel reference;
    reference.setSourceModel(&standard);
    // Compares strings by the locale's collation instead of by code unit, which matters for names
    // such as "étude" and "résumé".
    reference.setSortLocaleAware(true);
    reference.setFilterRole(Qt::UserRole + 10);
    reference.setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Same order as the list's modes 0 to 4, so that both sides sort by the same keys in the same
    // sequence.
    int const roles[] = {kRoleNom, kRoleLangue, kRoleNombre, kRoleDate, kRoleChemin};

    QString const cherche = QStringLiteral("rapport");
    int lignesFiltrees = 0;
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat) {
        mesure.Tour(
            [&] {
                for (int role : roles) {
                    reference.setSortRole(role);
                    reference.sort(0, Qt::AscendingOrder);
                    benchmark::DoNotOptimize(reference.index(0, 0));
                }
                reference.setFilterFixedString(cherche);
                // Asking for the row count makes the filter's result part of the timed work.
                lignesFiltrees = reference.rowCount();
                // Clears the filter so that the next round sorts all 5,000 rows again.
                reference.setFilterFixedString(QString());
            },
            [&] {
                for (int mode = 0; mode <= 4; ++mode) {
                    // Must be set before TrieDocuments, as the proxy learns the mode from the
                    // zone.
                    zone.mode = mode;
                    proxy.TrieDocuments(false);
                    benchmark::DoNotOptimize(proxy.index(0, 0));
                }
                // The filter is stored in the controller first; ActualiseFiltre then makes the
                // proxy apply it. The same pair of calls clears it below.
                ctrl.MetsFiltresListeMultiDoc({0, 0, UniChaine(cherche), UniChemin()}, false);
                proxy.ActualiseFiltre();
                lignesFiltrees = proxy.rowCount();
                ctrl.MetsFiltresListeMultiDoc({}, false);
                proxy.ActualiseFiltre();
            });
    }
    mesure.Ratio(etat, 1, "liste_sur_standard");
    etat.counters["documents"] = kDocuments;
    etat.counters["filtres"] = lignesFiltrees;
    // Detaches the agent, which belongs to the wrapper, before the controller is destroyed, so
    // that its destructor finds none.
    ctrl.texteur = nullptr;
}

BENCHMARK(BM_TrisEtFiltreDocuments)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, since the platform plugin is chosen then. It replaces any
    // value from the environment, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
