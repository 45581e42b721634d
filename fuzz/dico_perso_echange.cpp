// Personal dictionaries exchanged as XML and as tab-separated text: the whole
// document readers, the field readers of the tab form and the cleaning of a
// definition's markup, all on the same bytes. Entries the XML reader accepts are
// written again and must read back.
//
// The same bytes are then imported whole into a dictionary on memory streams
// through the import driver (the encoding and the format guessed): the report
// must account for every word saved, a refused document must save none, and
// what was imported, exported again as XML, must import again to as many words.
// Seeded with exports of a sample of Debian's wfrench in several encodings.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/EchangeDicoPerso.h"
#include "libparlance/persodicts/ImportExportationDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"

using namespace rdico;

namespace {

UniChaine U(char const *texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

std::string EnOctets(UniChaine const &texte)
{
    return to_string(texte);
}

std::vector<EntreeEchangeDicoPerso> Entrees()
{
    EntreeEchangeDicoPerso complete;
    complete.masqueLangues = 6;
    complete.forme = U("Smith & <Fils> \"père\"");
    complete.categ = U("NP");
    complete.flexions = {{1, U("Smith&Co"), true}, {3, U("Smithe<"), true}};
    complete.attributs = {U("LastName"), U("Company")};
    complete.definitions = {{eLangue::Francais, U("un\tdeux\nback\\slash | barre & <b>gras</b> ¤ sens")},
                            {eLangue::Anglais, U("a | b <a href=\"https://x.org\">lien</a> &eacute;")}};
    complete.traductions = {{U("EN-1"), U("a \"quoted\" & <word>"), U("N"), U("frag\tment")}};
    complete.doublon = true;
    EntreeEchangeDicoPerso simple;
    simple.forme = U("bleuet");
    simple.categ = U("NP");
    simple.definitions = {{eLangue::Francais, U("fleur")}};
    return {complete, simple};
}

std::shared_ptr<CreationInfoFormeCanoniqueDicoPerso> FabriqueEchange()
{
    static auto fabrique = std::make_shared<CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso>();
    return fabrique;
}

// A dictionary on a memory stream of its own (the binary only).
std::unique_ptr<RechercheDicoPerso> DicoEchange()
{
    auto d = std::make_unique<RechercheDicoPerso>(fuzz::Contexte(), FabriqueEchange());
    d->Nouveau(FluxDicoPerso{nullptr, std::make_shared<nbk::TamponMemoire>(), nullptr, nullptr},
               nbk::ChaineN(u"Fuzz"));
    return d;
}

std::string ExporteEchange(RechercheDicoPerso &d, ImportExportationDicoPerso::eTypeCodageFichier codage,
                           ImportExportationDicoPerso::eTypeContenu contenu)
{
    nbk::TamponMemoire sortie;
    ImportExportationDicoPerso(fuzz::Contexte(), &d).ExporteFichier(sortie, codage, contenu);
    return std::string(reinterpret_cast<char const *>(sortie.PreteDonneesBrutes()),
                       static_cast<std::size_t>(sortie.Taille()));
}

ResultatImportationDicoPerso ImporteEchange(RechercheDicoPerso &d, std::string const &octets)
{
    nbk::TamponMemoire entree(octets.size() + 1, true);
    entree.Mets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
    ImportExportationDicoPerso importation(fuzz::Contexte(), &d);
    importation.MetsLangueDefaut(6);
    return importation.ImporteFichier(entree, ImportExportationDicoPerso::CodageDefaut,
                                      ImportExportationDicoPerso::ContenuADeviner);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    std::vector<EntreeEchangeDicoPerso> const entrees = Entrees();
    Graines graines;
    graines.push_back(EnOctets(DonneXMLDicoPerso(U("Mes mots & <autres>"), entrees, U("DOUBLON"))));
    graines.push_back(EnOctets(DonneTexteTabule(MotsEchangeDicoPersoFrancais(), 1, U("Mes mots"), entrees)));
    graines.push_back(EnOctets(DonneChampDefinitions(entrees[0].definitions)));
    graines.push_back(EnOctets(DonneChampTraductions(entrees[0].traductions)));

    // A sample of wfrench as bilingual proper nouns with definitions, and a few
    // words of a language without module (written as binary records).
    auto d = DicoEchange();
    std::ifstream f("/usr/share/dict/french");
    std::string ligne;
    ListeEntreesDicoPerso mots;
    for (int i = 0; std::getline(f, ligne) && mots.Taille() < 60; ++i) {
        if (ligne.empty() || i % 97 != 0)
            continue;
        nbk::ChaineN const forme(ligne, nbk::ChaineN::kCodageUTF8);
        auto e = d->ConstruireNouveauMot(mots.Taille() % 10 == 0 ? 2 : 6, forme);
        e->MetsCategEtInfere(6);
        e->MetsDefinition(eLangue::Francais, nbk::ChaineN("« " + ligne + " » : voir https://fr.wiktionary.org//" + ligne,
                                                          nbk::ChaineN::kCodageUTF8));
        mots.Ajoute(e);
    }
    d->EnregistrerMots(mots);
    using IE = ImportExportationDicoPerso;
    for (IE::eTypeContenu contenu : {IE::ContenuTabule, IE::ContenuXML})
        for (IE::eTypeCodageFichier codage : {IE::CodageUtf8, IE::CodageCp1252, IE::CodageUtf16LE})
            graines.push_back(ExporteEchange(*d, codage, contenu));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    UniChaine const texte(std::string(reinterpret_cast<char const *>(donnees), taille), UniChaine::kCodageUTF8);

    UniChaine nom;
    std::vector<EntreeEchangeDicoPerso> entrees;
    if (LisXMLDicoPerso(texte, nom, entrees)) {
        UniChaine relu;
        std::vector<EntreeEchangeDicoPerso> relues;
        if (!LisXMLDicoPerso(DonneXMLDicoPerso(nom, entrees, U("DOUBLON")), relu, relues) ||
            relues.size() != entrees.size() || relu != nom)
            __builtin_trap(); // what the writer wrote must read back
    }

    std::vector<UniChaine> lignesErr;
    entrees.clear();
    LisTexteTabule(texte, nom, entrees, lignesErr);
    for (EntreeEchangeDicoPerso const &e : entrees)
        DonneLigneTabulee(e, U("DOUBLON"));

    LisChampDefinitions(texte, eLangue::Anglais);
    std::vector<TraductionEchangeDicoPerso> traductions;
    LisChampTraductions(texte, traductions);
    DesechappeDefinitionTabulee(texte);
    NettoieBalisageDefinition(texte);
    DecoupeSensDefinition(NormaliseDefinitionImportee(texte, true));

    // The whole import through the driver.
    std::string const octets(reinterpret_cast<char const *>(donnees), taille);
    auto d = DicoEchange();
    ResultatImportationDicoPerso const r = ImporteEchange(*d, octets);
    uint64_t const nbMots = d->NombreDeMots();
    if (r.DocumentRefuse() ? nbMots != 0 : nbMots != static_cast<uint64_t>(r.DonneNbDeMotsAjoutes()))
        __builtin_trap(); // every word saved is in the report, none from a refused file
    if (nbMots > 0) {
        std::string const xml = ExporteEchange(*d, ImportExportationDicoPerso::CodageUtf8,
                                               ImportExportationDicoPerso::ContenuXML);
        auto relu = DicoEchange();
        ResultatImportationDicoPerso const r2 = ImporteEchange(*relu, xml);
        if (r2.DocumentRefuse() || relu->NombreDeMots() != nbMots)
            __builtin_trap(); // an export of imported words imports again whole
    }
    return 0;
}
