// The import and export of a personal dictionary of 20,000 words of Debian's
// wfrench (the engine's own bilingual entries, a proper noun with a definition
// each), each measured beside a reference in the same run, alternately:
// - importing the tab-separated export into a new dictionary, beside QTextStream
//   reading the same file and splitting each line at its tabs;
// - importing the XML export, beside QXmlStreamReader parsing it alone;
// - exporting the dictionary as XML, beside QXmlStreamWriter writing the same
//   elements.
// The imports save into memory streams (the binary only, no archive), so that
// the figures are the driver's and the store's, not the disk's. The counters
// give each time over its reference's (wall and CPU): the totals over all rounds
// (<ratio>), and the fastest round of each (<ratio>_min), which is the steady
// one: the short reference runs on the heap the imports leave and in the
// machine's slow spells, and its total moves with both.
//
// An import is timed from the call to the end of the save it ends in: making the
// empty target and destroying it afterwards are no part of it, and are timed on
// their own as a third contender (the whole round trip of a throwaway target),
// so that what they cost stays in view.
//
// With QUORVEL_BANC_SORTIES naming a folder, the run first writes there what
// each import gives (the target's saved binary, its XML export and the import
// report's counts), so that two builds' answers can be compared byte for byte.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/FormeDicoPerso.h"
#include "libparlance/persodicts/ImportExportationDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "MesureAlternee.h"

namespace {

constexpr std::size_t kNbMotsEchange = 20000;

class FabriqueEchange : public rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso {
public:
    std::shared_ptr<rdico::InfoFormeDico> CreeInfoFormeDico(uint32_t langue,
                                                            std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &e,
                                                            nbk::ChaineN const &forme) const override
    {
        return std::make_shared<rdico::FormeDicoPerso>(e, forme, static_cast<eLangue>(langue));
    }
};

struct DonneesEchange {
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    std::shared_ptr<FabriqueEchange> fabrique = std::make_shared<FabriqueEchange>();
    std::vector<std::string> mots;
    std::unique_ptr<rdico::RechercheDicoPerso> dico;
    std::shared_ptr<nbk::TamponMemoire> binaire = std::make_shared<nbk::TamponMemoire>();
    std::string tabule;
    std::string xml;

    DonneesEchange()
    {
        std::ifstream f("/usr/share/dict/french");
        std::string ligne;
        while (std::getline(f, ligne) && mots.size() < kNbMotsEchange)
            if (!ligne.empty() && ligne.find('\'') == std::string::npos)
                mots.push_back(ligne);
        if (mots.size() < kNbMotsEchange)
            return;
        dico = std::make_unique<rdico::RechercheDicoPerso>(contexte, fabrique);
        dico->Nouveau(rdico::FluxDicoPerso{nullptr, binaire, nullptr, nullptr}, nbk::ChaineN(u"Banc"));
        rdico::ListeEntreesDicoPerso entrees;
        for (std::string const &m : mots) {
            nbk::ChaineN const forme(m, nbk::ChaineN::kCodageUTF8);
            auto e = dico->ConstruireNouveauMot(6, forme);
            e->MetsCategEtInfere(6);
            e->MetsDefinition(eLangue::Francais, nbk::ChaineN("le mot " + m, nbk::ChaineN::kCodageUTF8));
            entrees.Ajoute(e);
        }
        dico->DebuteOperationEnBloc();
        dico->EnregistrerMots(entrees);
        dico->TermineOperationEnBloc();
        for (auto contenu : {ImportExportationDicoPerso::ContenuTabule, ImportExportationDicoPerso::ContenuXML}) {
            nbk::TamponMemoire sortie;
            ImportExportationDicoPerso exportation(contexte, dico.get());
            exportation.ExporteFichier(sortie, ImportExportationDicoPerso::CodageUtf8, contenu);
            std::string const octets(reinterpret_cast<char const *>(sortie.PreteDonneesBrutes()),
                                     static_cast<std::size_t>(sortie.Taille()));
            (contenu == ImportExportationDicoPerso::ContenuXML ? xml : tabule) = octets;
        }
    }

    // A new empty dictionary on a memory stream.
    std::unique_ptr<rdico::RechercheDicoPerso> Cible()
    {
        auto cible = std::make_unique<rdico::RechercheDicoPerso>(contexte, fabrique);
        cible->Nouveau(rdico::FluxDicoPerso{nullptr, std::make_shared<nbk::TamponMemoire>(), nullptr, nullptr},
                       nbk::ChaineN(u"Import"));
        return cible;
    }

    static std::unique_ptr<nbk::TamponMemoire> Entree(std::string const &octets)
    {
        auto entree = std::make_unique<nbk::TamponMemoire>(octets.size() + 1, true);
        entree->Mets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
        entree->PositionneAuDebut();
        return entree;
    }

    // The file's words imported into the target; the number of words it then has.
    uint64_t Importe(rdico::RechercheDicoPerso &cible, nbk::TamponMemoire &entree,
                     ImportExportationDicoPerso::eTypeContenu contenu)
    {
        ImportExportationDicoPerso importation(contexte, &cible);
        importation.ImporteFichier(entree, ImportExportationDicoPerso::CodageDefaut, contenu);
        return cible.NombreDeMots();
    }

    // The same, with the target made before and destroyed after.
    uint64_t ImporteDansUnDicoJetable(std::string const &octets, ImportExportationDicoPerso::eTypeContenu contenu)
    {
        auto cible = Cible();
        auto entree = Entree(octets);
        return Importe(*cible, *entree, contenu);
    }

    // One round of an import benchmark: the reference, the import alone (its
    // target and input made and destroyed outside the timing), and the import
    // into a throwaway dictionary.
    template <class Reference>
    void TourImport(bancs::MesureAlternee<3> &mesure, benchmark::State &etat, Reference &&reference,
                    std::string const &octets, ImportExportationDicoPerso::eTypeContenu contenu,
                    std::array<double, 3> &secondes)
    {
        auto cible = Cible();
        auto entree = Entree(octets);
        mesure.Tour(reference,
                    [&] {
                        if (Importe(*cible, *entree, contenu) != mots.size())
                            etat.SkipWithError("the import lost words");
                    },
                    [&] {
                        if (ImporteDansUnDicoJetable(octets, contenu) != mots.size())
                            etat.SkipWithError("the import into a throwaway dictionary lost words");
                    });
        for (std::size_t k = 0; k < 3; ++k)
            secondes[k] += mesure.DernierReel(k);
        etat.PauseTiming();
        cible.reset();
        entree.reset();
        etat.ResumeTiming();
    }
};

std::string Octets(nbk::TamponMemoire &flux)
{
    return std::string(reinterpret_cast<char const *>(flux.PreteDonneesBrutes()), static_cast<std::size_t>(flux.Taille()));
}

// Each import's answers written to the folder named, one file each.
void EcrisSorties(DonneesEchange &d, std::string const &dossier)
{
    for (auto contenu : {ImportExportationDicoPerso::ContenuTabule, ImportExportationDicoPerso::ContenuXML}) {
        std::string const nom = dossier + (contenu == ImportExportationDicoPerso::ContenuXML ? "/xml" : "/tab");
        std::ofstream(nom + ".source", std::ios::binary)
            << (contenu == ImportExportationDicoPerso::ContenuXML ? d.xml : d.tabule);
        GenerateurNombresAleatoires::DonneInstance()->Amorce(2);
        auto binaire = std::make_shared<nbk::TamponMemoire>();
        rdico::RechercheDicoPerso cible(d.contexte, d.fabrique);
        cible.Nouveau(rdico::FluxDicoPerso{nullptr, binaire, nullptr, nullptr}, nbk::ChaineN(u"Import"));
        auto entree = DonneesEchange::Entree(contenu == ImportExportationDicoPerso::ContenuXML ? d.xml : d.tabule);
        ResultatImportationDicoPerso resultat;
        {
            ImportExportationDicoPerso importation(d.contexte, &cible);
            resultat = importation.ImporteFichier(*entree, ImportExportationDicoPerso::CodageDefaut, contenu);
        }
        std::ofstream(nom + ".bin", std::ios::binary) << Octets(*binaire);
        nbk::TamponMemoire xml;
        ImportExportationDicoPerso(d.contexte, &cible)
            .ExporteFichier(xml, ImportExportationDicoPerso::CodageUtf8, ImportExportationDicoPerso::ContenuXML);
        std::ofstream(nom + ".xml", std::ios::binary) << Octets(xml);
        std::ofstream compte(nom + ".compte");
        compte << "mots " << cible.NombreDeMots() << "\ntraitees " << resultat.DonneNbDeLignesTraitees()
               << "\nignorees " << resultat.DonneNbDeLignesIgnorees() << "\najoutes "
               << resultat.DonneNbDeMotsAjoutes() << '\n';
        for (int k = 0; k < ResultatImportationDicoPerso::kNbTypesErr; ++k)
            compte << "erreurs " << k << ' '
                   << resultat.DonneNbDeLignesErr(static_cast<eTypeErrImportationDicoPerso>(k)) << '\n';
    }
}

// With the answers asked for, the identifiers are drawn from fixed seeds, so
// that two runs draw the same.
DonneesEchange &DE()
{
    static char const *const dossier = std::getenv("QUORVEL_BANC_SORTIES");
    static bool const amorce = [] {
        if (dossier != nullptr)
            GenerateurNombresAleatoires::DonneInstance()->Amorce(1);
        return true;
    }();
    static DonneesEchange d;
    static bool const sorties = [] {
        if (dossier != nullptr && d.dico)
            EcrisSorties(d, dossier);
        return true;
    }();
    (void)amorce;
    (void)sorties;
    return d;
}

// Milliseconds per round of the reference, the import and the throwaway one,
// on average and in the fastest round.
void MetsMillisecondes(benchmark::State &etat, bancs::MesureAlternee<3> const &mesure,
                       std::array<double, 3> const &secondes, std::string const &nom)
{
    double const tours = static_cast<double>(std::max<benchmark::IterationCount>(etat.iterations(), 1));
    etat.counters["ms_reference_" + nom] = 1000 * secondes[0] / tours;
    etat.counters["ms_import_" + nom] = 1000 * secondes[1] / tours;
    etat.counters["ms_import_jetable_" + nom] = 1000 * secondes[2] / tours;
    etat.counters["ms_min_reference_" + nom] = 1000 * mesure.MinimumReel(0);
    etat.counters["ms_min_import_" + nom] = 1000 * mesure.MinimumReel(1);
}

void BM_ImportTabule(benchmark::State &etat)
{
    DonneesEchange &d = DE();
    if (!d.dico) {
        etat.SkipWithError("/usr/share/dict/french is missing or short");
        return;
    }
    QByteArray const octets = QByteArray::fromStdString(d.tabule);
    bancs::MesureAlternee<3> mesure;
    std::array<double, 3> secondes{};
    for (auto _ : etat)
        d.TourImport(
            mesure, etat,
            [&octets] {
                QTextStream flux(octets);
                std::size_t n = 0;
                QString ligne;
                while (flux.readLineInto(&ligne))
                    n += static_cast<std::size_t>(ligne.split(u'\t').size());
                benchmark::DoNotOptimize(n);
            },
            d.tabule, ImportExportationDicoPerso::ContenuTabule, secondes);
    mesure.Ratio(etat, 1, "import_tab_sur_qtextstream");
    mesure.Ratio(etat, 2, "import_tab_dico_jetable_sur_qtextstream");
    mesure.RatioDesMinimums(etat, 1, "import_tab_sur_qtextstream_min");
    MetsMillisecondes(etat, mesure, secondes, "tab");
}

void BM_ImportXML(benchmark::State &etat)
{
    DonneesEchange &d = DE();
    if (!d.dico) {
        etat.SkipWithError("/usr/share/dict/french is missing or short");
        return;
    }
    QByteArray const octets = QByteArray::fromStdString(d.xml);
    bancs::MesureAlternee<3> mesure;
    std::array<double, 3> secondes{};
    for (auto _ : etat)
        d.TourImport(
            mesure, etat,
            [&octets] {
                QXmlStreamReader lecteur(octets);
                std::size_t n = 0;
                while (!lecteur.atEnd())
                    if (lecteur.readNext() == QXmlStreamReader::StartElement)
                        ++n;
                benchmark::DoNotOptimize(n);
            },
            d.xml, ImportExportationDicoPerso::ContenuXML, secondes);
    mesure.Ratio(etat, 1, "import_xml_sur_qxmlstreamreader");
    mesure.Ratio(etat, 2, "import_xml_dico_jetable_sur_qxmlstreamreader");
    mesure.RatioDesMinimums(etat, 1, "import_xml_sur_qxmlstreamreader_min");
    MetsMillisecondes(etat, mesure, secondes, "xml");
}

void BM_ExportXML(benchmark::State &etat)
{
    DonneesEchange &d = DE();
    if (!d.dico) {
        etat.SkipWithError("/usr/share/dict/french is missing or short");
        return;
    }
    std::vector<QString> formes;
    for (std::string const &m : d.mots)
        formes.push_back(QString::fromStdString(m));
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&formes] {
                QByteArray sortie;
                QBuffer tampon(&sortie);
                tampon.open(QIODevice::WriteOnly);
                QXmlStreamWriter w(&tampon);
                w.setAutoFormatting(true);
                w.writeStartDocument();
                w.writeStartElement("dictionnaire_personnel");
                w.writeAttribute("nom", "Banc");
                for (QString const &f : formes) {
                    w.writeStartElement("entree");
                    w.writeAttribute("langue", "ML");
                    w.writeAttribute("forme", f);
                    w.writeAttribute("categ", "NP");
                    w.writeStartElement("definition");
                    w.writeAttribute("langue", "FR");
                    w.writeCharacters(QStringLiteral("le mot ") + f);
                    w.writeEndElement();
                    w.writeEndElement();
                }
                w.writeEndElement();
                w.writeEndDocument();
                benchmark::DoNotOptimize(sortie.size());
            },
            [&d] {
                nbk::TamponMemoire sortie;
                ImportExportationDicoPerso exportation(d.contexte, d.dico.get());
                exportation.ExporteFichier(sortie, ImportExportationDicoPerso::CodageUtf8,
                                           ImportExportationDicoPerso::ContenuXML);
                benchmark::DoNotOptimize(sortie.Taille());
            });
    mesure.Ratio(etat, 1, "export_xml_sur_qxmlstreamwriter");
    mesure.RatioDesMinimums(etat, 1, "export_xml_sur_qxmlstreamwriter_min");
}

BENCHMARK(BM_ImportTabule)->Unit(benchmark::kMillisecond)->MinTime(5);
BENCHMARK(BM_ImportXML)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ExportXML)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
