// The action messages of the simple corrector as any client may send them: the
// bytes parsed as the host parses them, then every reader run on the result
// (whatever its "message"), each giving a complete action or nothing. An
// accepted action, written again by the project's writer, must read back the
// same.

#include <cstdlib>
#include <string>

#include "Quorvel/simple-corrector/ActionsJSON.h"
#include "fuzz/GraineFuzz.h"

namespace {

namespace js = correcteur::simple::json;
namespace ss = correcteur::simple;

// One reader serves both passes and the writer goes by the action's type, so a call checks that
// this reader and this writer agree.
template <typename Action, typename Lecteur>
void Lis(js::Document const &document, Lecteur lecteur)
{
    std::optional<Action> const lu = lecteur(document);
    if (!lu)
        return;
    js::Document relu;
    // The parse comes first because it fills the document that the reader then takes. Comparing
    // the optionals also catches a second reading that gives nothing, since an empty one differs
    // from the full first one.
    if (!js::AnalyseJSON(js::EcrisAction(*lu), relu) || lecteur(relu) != lu)
        std::abort();
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    boost::uuids::uuid id{};
    // Sixteen distinct non-zero bytes: 0x11, 0x22 and so on to 0xFF, then 0x110, which the cast
    // cuts to 0x10.
    for (std::size_t k = 0; k < 16; ++k)
        id.data[k] = static_cast<uint8_t>(0x11 * (k + 1));
    Graines graines;
    ss::actions::Initialiser init;
    init.zones = {nbk::ChaineN(u"Été"), nbk::ChaineN(u"")};
    init.locale = DLocale(DLocale::kAnglaisEtatsUnis);
    init.style = {{0, 4, 63}, {5, 5, 0}};
    init.options.vigimel = true;
    graines.push_back(js::EcrisAction(init));
    graines.push_back(js::EcrisAction(ss::actions::Initialiser{}));
    ss::actions::RemplacerTexte remplace;
    remplace.intervalle = {correcteur::async::Coord1D(4), correcteur::async::Coord1D(6)};
    // The surrogate pair puts a character of two units through the writer and the parser.
    remplace.texte = nbk::ChaineN(u"la \xD83D\xDE00");
    remplace.texteOriginal = nbk::ChaineN(u"le");
    remplace.phrasesInvalidees = {id, {}};
    graines.push_back(js::EcrisAction(remplace));
    ss::actions::AppliquerCorrection applique;
    applique.idPhrase = id;
    applique.intervalle = {2, 4};
    // Both intervals span two units, the length of "le"; the absolute one lies ten further on.
    applique.intervalleAbsolu = {12, 14};
    applique.texte = nbk::ChaineN(u"la");
    applique.texteOriginal = nbk::ChaineN(u"le");
    // The lowest 32-bit int, written as a subtraction because 2147483648 alone does not fit in an
    // int.
    applique.idDetection = -2147483647 - 1;
    for (uint32_t type : {0u, 1u}) {
        applique.typeAction = type;
        graines.push_back(js::EcrisAction(applique));
    }
    correcteur::async::actions::DonnerInfobulleComplete infobulle;
    infobulle.idPhrase = id;
    infobulle.idDetections = {3, 1};
    graines.push_back(js::EcrisAction(infobulle));
    // Same sentence identifier, but now the list is empty, a case the readers must tell from a
    // missing one or refuse.
    infobulle.idDetections.clear();
    graines.push_back(js::EcrisAction(infobulle));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string_view const texte(reinterpret_cast<char const *>(donnees), taille);
    js::Document document;
    if (!js::AnalyseJSON(texte, document))
        return 0;
    // The calls share one parsed document, taken by const reference, so their order does not
    // matter.
    Lis<ss::actions::Initialiser>(document, js::LisActionInitialiser);
    Lis<ss::actions::RemplacerTexte>(document, js::LisActionRemplacerTexte);
    Lis<ss::actions::AppliquerCorrection>(document, js::LisActionAppliquerCorrection);
    Lis<correcteur::async::actions::DonnerInfobulleComplete>(document, js::LisActionDonnerInfobulleComplete);
    (void)js::LisAction(texte);
    return 0;
}
