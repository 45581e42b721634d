// Base64 texts to preference documents through the settings service: the text
// a settings set arrives in from the online account. The first byte chooses
// whether the rest is the text itself or the bytes of a document, encoded first
// (so that the fuzzer also explores the JSON). A document that reads is written
// back to Base64 and must read back with the same preferences and attributes.

#include <optional>
#include <string>
#include <string_view>

#include "LibQuorvel/lexical/DonneesBase64.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/PrefsJson.h"

namespace {

using Service = ReglagesServiceLibparlance;

std::string Texte(UniChaine const &texte)
{
    return to_string(texte);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    ValeursReglages const valeurs = {
        {UniChaine(u"reglages.style.repetitions.empan"), 12},
        {UniChaine(u"reglages.balises.baliseOuvrante"), UniChaine(u"«")},
        {UniChaine(u"reglages.general.retourDeChariotEstFinDePhrase"), true},
        {UniChaine(u"vigimel.texteAExclure"), std::vector<UniChaine>{UniChaine(u"a"), UniChaine(u"b")}},
        {UniChaine(u"reglages.exclusions.chainesExclues"),
         std::vector<std::pair<UniChaine, bool>>{{UniChaine(u"x"), true}}},
    };
    AttributsReglages const attributs = {{UniChaine(u"Identifiant"), UniChaine(u"jeu-1")},
                                         {UniChaine(u"Courant"), true}};
    PrefsJson document = Service::DonnePrefsJson(valeurs, attributs);
    std::string const base64 = Texte(Service::DonneChaineBase64PourPrefsJsonAvecTampon(document).value_or(UniChaine()));
    std::string const octets(reinterpret_cast<char const *>(document.DonneTamponPtr()->PreteDonneesBrutes()),
                             document.DonneTamponPtr()->Taille());
    return {std::string(1, '\x00') + base64, std::string(1, '\x01') + octets};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    std::string const reste(reinterpret_cast<char const *>(donnees) + 1, taille - 1);
    UniChaine texte;
    if (donnees[0] & 1) {
        nbk::TamponMemoire octets;
        if (!reste.empty())
            octets.Mets(reste.data(), reste.size());
        texte = dicoperso::EncodeDonneesBase64(octets);
    } else {
        texte = UniChaine(reste, UniChaine::kCodageUTF8);
    }
    std::optional<PrefsJson> document = Service::DonnePrefsJsonPourChaineBase64(texte);
    if (!document)
        return 0;
    std::optional<UniChaine> const encore = Service::DonneChaineBase64PourPrefsJsonAvecTampon(*document);
    if (!encore)
        return 0;
    std::optional<PrefsJson> const relu = Service::DonnePrefsJsonPourChaineBase64(*encore);
    // What the service writes must read back whole.
    if (!relu || relu->DonnePrefs() != document->DonnePrefs() || relu->DonneAttributs() != document->DonneAttributs())
        __builtin_trap();
    return 0;
}
