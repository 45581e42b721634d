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
// give each time over its reference's (wall and CPU).

#include <benchmark/benchmark.h>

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

    // A new dictionary on a memory stream, with the file's words imported.
    uint64_t Importe(std::string const &octets, ImportExportationDicoPerso::eTypeContenu contenu)
    {
        rdico::RechercheDicoPerso cible(contexte, fabrique);
        cible.Nouveau(rdico::FluxDicoPerso{nullptr, std::make_shared<nbk::TamponMemoire>(), nullptr, nullptr},
                      nbk::ChaineN(u"Import"));
        nbk::TamponMemoire entree(octets.size() + 1, true);
        entree.Mets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
        ImportExportationDicoPerso importation(contexte, &cible);
        importation.ImporteFichier(entree, ImportExportationDicoPerso::CodageDefaut, contenu);
        return cible.NombreDeMots();
    }
};

DonneesEchange &DE()
{
    static DonneesEchange d;
    return d;
}

void BM_ImportTabule(benchmark::State &etat)
{
    DonneesEchange &d = DE();
    if (!d.dico) {
        etat.SkipWithError("/usr/share/dict/french is missing or short");
        return;
    }
    QByteArray const octets = QByteArray::fromStdString(d.tabule);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&octets] {
                QTextStream flux(octets);
                std::size_t n = 0;
                QString ligne;
                while (flux.readLineInto(&ligne))
                    n += static_cast<std::size_t>(ligne.split(u'\t').size());
                benchmark::DoNotOptimize(n);
            },
            [&d, &etat] {
                if (d.Importe(d.tabule, ImportExportationDicoPerso::ContenuTabule) != d.mots.size())
                    etat.SkipWithError("the tab import lost words");
            });
    mesure.Ratio(etat, 1, "import_tab_sur_qtextstream");
}

void BM_ImportXML(benchmark::State &etat)
{
    DonneesEchange &d = DE();
    if (!d.dico) {
        etat.SkipWithError("/usr/share/dict/french is missing or short");
        return;
    }
    QByteArray const octets = QByteArray::fromStdString(d.xml);
    bancs::MesureAlternee<2> mesure;
    for (auto _ : etat)
        mesure.Tour(
            [&octets] {
                QXmlStreamReader lecteur(octets);
                std::size_t n = 0;
                while (!lecteur.atEnd())
                    if (lecteur.readNext() == QXmlStreamReader::StartElement)
                        ++n;
                benchmark::DoNotOptimize(n);
            },
            [&d, &etat] {
                if (d.Importe(d.xml, ImportExportationDicoPerso::ContenuXML) != d.mots.size())
                    etat.SkipWithError("the XML import lost words");
            });
    mesure.Ratio(etat, 1, "import_xml_sur_qxmlstreamreader");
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
}

BENCHMARK(BM_ImportTabule)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ImportXML)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ExportXML)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

BENCHMARK_MAIN();
