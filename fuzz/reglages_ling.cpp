// The linguistic settings catalogue with a French and an English language object,
// read from each of its stored forms: the JSON and XML texts, the JSON text the
// preferences hand over (every setting to its default first) and the preference
// store's JSON document. The first byte chooses the form. What reads must write a
// JSON text that reads back to an equal catalogue.

#include <memory>
#include <string>

#include <boost/property_tree/exceptions.hpp>

#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/tests/catalogue/CatalogueEssai.h"
#include "libparlance/tests/fixture/FauxMoteur.h"

namespace {

// The external services the catalogue's loading asks for the personal folder,
// installed for the life of the process.
void InstalleServices()
{
    static auto *services = [] {
        auto *s = new ::testing::NiceMock<fixture::ServicesExternesFake>;
        ::testing::Mock::AllowLeak(s);
        ON_CALL(*s, DonneDossierDonneesItinerant())
            .WillByDefault(::testing::Return(UniChemin(UniChaine(u"/tmp/quorvel-fuzz-reglages"))));
        libparlance::MetsServicesExternes(s);
        return s;
    }();
    (void)services;
}

std::unique_ptr<ReglagesLing> NouveauCatalogue()
{
    InstalleServices();
    static essai_catalogue::Journal journal;
    journal.clear();
    auto c = std::make_unique<ReglagesLing>(fuzz::Contexte());
    c->AjouteReglagesMonolingues(std::make_unique<essai_catalogue::Langue>(eLangue::Francais, "a", journal), false);
    c->AjouteReglagesMonolingues(std::make_unique<essai_catalogue::Langue>(eLangue::Anglais, "b", journal), false);
    return c;
}

std::string Texte(nbk::TamponMemoire const &t)
{
    return std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), t.Taille());
}

// The first byte of an input: the form of the rest.
constexpr char kJSON = 'J', kXML = 'X', kPrefsLing = 'L', kMagasin = 'P';

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    std::unique_ptr<ReglagesLing> initial = NouveauCatalogue();
    std::unique_ptr<ReglagesLing> soigne = NouveauCatalogue();
    soigne->UsageSoigne();
    soigne->MetsChaineDicoPersoAChargerSerialisay(UniChaine(u"Chemin=/a%26b.dic&UUID=x&Actif=1;"));
    for (ReglagesLing const *c : {initial.get(), soigne.get()}) {
        graines.push_back(std::string(1, kJSON) + to_string(c->SerialiseEnJSON()));
        graines.push_back(std::string(1, kXML) + to_string(c->SerialiseEnXML()));
        graines.push_back(std::string(1, kPrefsLing) + to_string(c->SerialiseEnJSON()));
        auto tampon = std::make_shared<nbk::TamponMemoire>();
        PrefsJson magasin(tampon);
        c->Serialise(&magasin, kFiltreTous, false);
        if (magasin.Ecris())
            graines.push_back(std::string(1, kMagasin) + Texte(*tampon));
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    std::string const octets(reinterpret_cast<char const *>(donnees) + 1, taille - 1);
    UniChaine const texte(octets, UniChaine::kCodageUTF8);
    std::unique_ptr<ReglagesLing> lu = NouveauCatalogue();
    try {
        switch (donnees[0]) {
        case kJSON:
            lu->DeserialiseDeJSON(texte);
            break;
        case kXML:
            lu->DeserialiseDeXML(texte);
            break;
        case kPrefsLing:
            lu->MetsReglagesLingJSON(texte);
            break;
        default: {
            auto tampon = std::make_shared<nbk::TamponMemoire>();
            tampon->Mets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
            tampon->PositionneAuDebut();
            PrefsJson magasin(tampon);
            if (!magasin.Lis())
                return 0;
            lu->Deserialise(&magasin);
            break;
        }
        }
    } catch (boost::property_tree::ptree_error const &) {
        return 0;
    }
    UniChaine json;
    try {
        json = lu->SerialiseEnJSON();
    } catch (boost::property_tree::ptree_error const &) {
        return 0; // a value key that is also a prefix of another key has no JSON form
    }
    std::unique_ptr<ReglagesLing> relu = NouveauCatalogue();
    relu->DeserialiseDeJSON(json);
    if (!relu->Egal(*lu))
        __builtin_trap(); // what the writer wrote must read back
    lu->SerialiseEnXML();
    lu->VerifieReglagesApresChargementInitial();
    return 0;
}
