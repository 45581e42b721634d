#include "libcorekit/settings/FormatPositionnel.h"

#include <exception>
#include <locale>
#include <sstream>

#include <boost/locale/format.hpp>

std::optional<std::string> EssaieFormatePositionnel(std::string const &modele,
                                                    std::initializer_list<std::string> valeurs)
{
    try {
        // The format keeps references to its arguments until it is written:
        // the values outlive it here.
        boost::locale::format format(modele);
        for (std::string const &v : valeurs)
            format % v;
        std::ostringstream sortie;
        sortie.imbue(std::locale::classic());
        sortie << format;
        return sortie.str();
    } catch (std::exception const &) {
        return std::nullopt;
    }
}

std::string FormatePositionnel(std::string const &modele, std::initializer_list<std::string> valeurs)
{
    return EssaieFormatePositionnel(modele, valeurs).value_or(modele);
}
