/*
 * Converts a memory buffer to Base64 text and back, leaving the coding to libcorekit and adapting
 * the buffer and string types around it.
 */
#include "LibQuorvel/lexical/DonneesBase64.h"

#include <string>

#include "libcorekit/strings/Base64.h"

namespace dicoperso {

UniChaine EncodeDonneesBase64(nbk::TamponMemoire const &donnees)
{
    std::string const texte = nbk::Base64::EncodeOctets(donnees.PreteDonneesBrutes(), donnees.Taille());
    // The alphabet is ASCII: the UTF-8 reading is exact.
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

nbk::TamponMemoire DecodeDonneesBase64(UniChaine const &texte, bool *valide)
{
    std::string const ascii = to_string(texte);
    std::string octets;
    bool const ok = nbk::Base64::DecodeOctets(ascii.data(), ascii.size(), octets);
    if (valide != nullptr)
        *valide = ok;
    // The extra byte keeps the size asked for at 1 or more, even when nothing was decoded.
    nbk::TamponMemoire tampon(octets.size() + 1);
    if (ok && !octets.empty())
        tampon.Mets(octets.data(), octets.size());
    tampon.PositionneAuDebut();
    return tampon;
}

} // namespace dicoperso
