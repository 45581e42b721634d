// JSON and XML texts of a settings set, read into a catalogue with every kind of
// node. The first byte chooses the form. A JSON text that reads must write a text
// that reads back to the same values.

#include <string>

#include <boost/property_tree/exceptions.hpp>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/tests/settings/CatalogueReglagesTest.h"

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    catalogue_test::Catalogue initial;
    catalogue_test::Catalogue change;
    change.ChangeTout();
    for (catalogue_test::Catalogue const *c : {&initial, &change}) {
        graines.push_back("J" + to_string(c->SerialiseEnJSON()));
        graines.push_back("X" + to_string(c->SerialiseEnXML()));
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    bool const json = donnees[0] == 'J';
    UniChaine texte(std::string(reinterpret_cast<char const *>(donnees) + 1, taille - 1), UniChaine::kCodageUTF8);
    catalogue_test::Catalogue lu;
    try {
        json ? lu.DeserialiseDeJSON(texte) : lu.DeserialiseDeXML(texte);
    } catch (boost::property_tree::ptree_error const &) {
        return 0;
    }
    catalogue_test::Catalogue relu;
    relu.DeserialiseDeJSON(lu.SerialiseEnJSON());
    if (!relu.Egal(lu))
        __builtin_trap(); // what the writer wrote must read back
    lu.SerialiseEnXML();
    return 0;
}
