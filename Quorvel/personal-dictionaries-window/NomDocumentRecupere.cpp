#include "Quorvel/personal-dictionaries-window/NomDocumentRecupere.h"

#include <memory>
#include <optional>
#include <string>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/Base64.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"

namespace {

// Far above any personal document: a longer text is refused before it is
// decoded (the cloud's own cap is 16 MB of content).
constexpr std::size_t kTailleMaxTexte = 24u * 1024u * 1024u;

// The bytes of strict Base64 (the standard alphabet, whole groups, padding
// only at the very end); none otherwise. The engine's decoder stops at the
// first padding, so text after it would pass unseen: it is refused here.
std::optional<std::string> DecodeStrict(UniChaine const &texte)
{
    std::u16string const &unites = texte.Texte();
    std::size_t const n = unites.size();
    if (n == 0 || n % 4 != 0 || n > kTailleMaxTexte)
        return std::nullopt;
    std::string ascii;
    ascii.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        char16_t const c = unites[i];
        if (c > 0x7f)
            return std::nullopt;
        if (c == u'=' && !(i == n - 1 || (i == n - 2 && unites[n - 1] == u'=')))
            return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    std::string octets;
    if (!nbk::Base64::DecodeOctets(ascii.data(), ascii.size(), octets))
        return std::nullopt;
    return octets;
}

} // namespace

namespace nom_document_recupere {

UniChaine DonneNom(ContextePerso &contexte, UniChaine const &donnees, int type)
{
    if (type != 2 && type != 4)
        return {};
    std::optional<std::string> const octets = DecodeStrict(donnees);
    if (!octets || octets->empty())
        return {};
    // The readers take what the cloud sent, which may be anything: whatever
    // they throw is a name that cannot be given.
    try {
        auto flux = std::make_shared<nbk::TamponMemoire>(static_cast<uint64_t>(octets->size()) + 1);
        flux->Mets(reinterpret_cast<unsigned char const *>(octets->data()), static_cast<uint64_t>(octets->size()));
        flux->PositionneAuDebut();
        if (type == 2)
            return CtrlDicoPerso::DonneAttributNom(contexte, flux);
        std::shared_ptr<DicoAlertesPerso> const liste = contexte.DonneAlertesPerso().DonneInfosObjDico(flux, nullptr, false);
        return liste ? liste->DonneNom() : UniChaine();
    } catch (...) {
        return {};
    }
}

} // namespace nom_document_recupere
