/*
 * Turns the verb tags of a dictionary's lines into 16-bit property masks keyed by lemma.
 * LisProprietesVerbes isolates one tag on each line that has one, ProprietesDeEtiquetteVerbe
 * decodes it, and the masks of a lemma met several times are merged by OR. The first bad line
 * stops the reading with an exception, so a partial map is never returned.
 */
#include "modules/common/lexique/ProprietesVerbe.h"

#include <QString>

#include <fstream>
#include <stdexcept>

namespace lexique {

std::optional<uint16_t> ProprietesDeEtiquetteVerbe(std::string_view etiquette)
{
    if (etiquette.starts_with("po:"))
        etiquette.remove_prefix(3);
    if (etiquette.size() != 10 || etiquette[0] != 'v' || etiquette[1] < '0' || etiquette[1] > '3')
        return std::nullopt;
    using namespace proprietes;
    // "v1_it_q__a" starts at 2 for group 1, then gains 8, 16, 128 and 1024: 1178.
    auto p = static_cast<uint16_t>(etiquette[1] - '0' + 1);
    auto const prend = [&](std::size_t i, char c, uint16_t bit) {
        if (etiquette[i] == c)
            p = static_cast<uint16_t>(p | bit);
    };
    prend(3, 'i', kIntransitif);
    prend(4, 't', kTransitifDirect);
    prend(5, 'n', kTransitifIndirect);
    prend(6, 'p', kPronominal);
    prend(6, 'q', kPronominalPossible);
    prend(6, 'e', kPronominalPossible);
    prend(6, 'r', kReciproque);
    prend(7, 'm', kImpersonnel);
    prend(8, 'e', kAvecEtre);
    prend(9, 'a', kAvecAvoir);
    return p;
}

std::map<std::u16string, uint16_t> LisProprietesVerbes(std::string const &chemin)
{
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux)
        throw std::runtime_error(chemin + ":0: missing or unreadable file");
    std::map<std::u16string, uint16_t> verbes;
    std::string ligne;
    uint64_t numero = 0;
    auto const faute = [&](std::string const &raison) {
        throw std::runtime_error(chemin + ":" + std::to_string(numero) + ": " + raison);
    };
    while (std::getline(flux, ligne)) {
        ++numero;
        std::size_t const tag = ligne.find(" po:v");
        if (tag == std::string::npos)
            continue;
        std::size_t const finTag = ligne.find_first_of(" \t\r", tag + 1);
        std::string_view const etiquette =
            std::string_view(ligne).substr(tag + 1, finTag == std::string::npos ? std::string::npos : finTag - tag - 1);
        std::optional<uint16_t> const p = ProprietesDeEtiquetteVerbe(etiquette);
        if (!p)
            faute("not a verb tag: \"" + std::string(etiquette) + "\"");
        // Always found, since the tag matched above begins with a space; 0 means the line has
        // nothing before its first separator.
        std::size_t const fin = ligne.find_first_of("/ \t");
        if (fin == 0)
            faute("a verb tag without its lemma");
        QString const lemme = QString::fromUtf8(ligne.data(), static_cast<qsizetype>(fin));
        // Qt decodes ill-formed bytes to U+FFFD, so finding that character is the test; a lemma
        // that really holds it is refused too.
        if (lemme.contains(QChar::ReplacementCharacter) || lemme.contains(QChar(0)))
            faute("ill-formed UTF-8");
        // A new lemma starts at 0, so the OR serves the first tag and the later ones alike.
        uint16_t &v = verbes[lemme.toStdU16String()];
        v = static_cast<uint16_t>(v | *p);
    }
    return verbes;
}

} // namespace lexique
