// Personal dictionaries exchanged as XML and as tab-separated text: the whole
// document readers, the field readers of the tab form and the cleaning of a
// definition's markup, all on the same bytes. Entries the XML reader accepts are
// written again and must read back.

#include <string>
#include <vector>

#include "fuzz/GraineFuzz.h"
#include "libparlance/persodicts/EchangeDicoPerso.h"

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

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    std::vector<EntreeEchangeDicoPerso> const entrees = Entrees();
    Graines graines;
    graines.push_back(EnOctets(DonneXMLDicoPerso(U("Mes mots & <autres>"), entrees, U("DOUBLON"))));
    graines.push_back(EnOctets(DonneTexteTabule(MotsEchangeDicoPersoFrancais(), 1, U("Mes mots"), entrees)));
    graines.push_back(EnOctets(DonneChampDefinitions(entrees[0].definitions)));
    graines.push_back(EnOctets(DonneChampTraductions(entrees[0].traductions)));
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
    return 0;
}
