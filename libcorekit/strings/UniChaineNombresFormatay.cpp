// Numbers and percentages for the user, in the separators and grouping of the
// interface locale.

#include <boost/locale/format.hpp>
#include <boost/locale/formatting.hpp>
#include <boost/locale/generator.hpp>
#include <boost/locale/localization_backend.hpp>
#include <iomanip>
#include <locale>
#include <map>
#include <mutex>
#include <sstream>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniChaine.h"

namespace {

// The formatting locale of each available interface locale, 0 being the
// generator's default; generated once, since generating a locale is costly.
std::map<int, std::locale> const &LocalesDeFormatage()
{
    static std::map<int, std::locale> const locales = [] {
        boost::locale::localization_backend_manager gestionnaire =
            boost::locale::localization_backend_manager::global();
        gestionnaire.select("icu");
        boost::locale::generator generateur(gestionnaire);
        std::map<int, std::locale> table;
        table[DLocale::kFrancaisCanada] = generateur("fr_CA.UTF-8");
        table[DLocale::kAnglaisCanada] = generateur("en_CA.UTF-8");
        table[DLocale::kAnglaisEtatsUnis] = generateur("en_US.UTF-8");
        table[DLocale::kAucune] = generateur("");
        return table;
    }();
    return locales;
}

std::locale const &LocaleDeFormatage(DLocale locale)
{
    auto const &table = LocalesDeFormatage();
    auto const trouve = table.find(static_cast<int>(locale.DonneEnumLocale()));
    return trouve != table.end() ? trouve->second : table.at(DLocale::kAucune);
}

UniChaine DepuisUTF8(std::string const &octets)
{
    std::u16string unites;
    UniChaine::ConvertisseurUTF8DuFil().AjouteUnites(octets, unites);
    return UniChaine(std::u16string_view(unites));
}

} // namespace

UniChaine UniChaine::DonneNombreFormatay(DLocale locale, double valeur, int decimales, bool enleveZeros)
{
    std::ostringstream flux;
    flux.imbue(LocaleDeFormatage(locale));
    flux << std::fixed << std::setprecision(decimales > 0 ? decimales : 0) << boost::locale::as::number << valeur;
    std::u16string texte = DepuisUTF8(flux.str()).Texte();
    if (enleveZeros && decimales > 0) {
        while (!texte.empty() && texte.back() == u'0')
            texte.pop_back();
        if (!texte.empty() && !(texte.back() >= u'0' && texte.back() <= u'9'))
            texte.pop_back();
    }
    // Grouped digits must never break across lines.
    for (char16_t &c : texte)
        if (c == u' ')
            c = u'\u00A0';
    return UniChaine(std::u16string_view(texte));
}

UniChaine UniChaine::DonneNombreFormatay(DLocale locale, int valeur)
{
    return DonneNombreFormatay(locale, static_cast<double>(valeur), 0, false);
}

UniChaine UniChaine::DonneNombreFormatay(DLocale locale, unsigned int valeur)
{
    return DonneNombreFormatay(locale, static_cast<double>(valeur), 0, false);
}

UniChaine UniChaine::DonnePourcentageFormatay(ContexteLocalisation const &contexte, DLocale locale, double fraction,
                                              int decimales, bool enleveZeros)
{
    if (fraction == 1.0)
        decimales = 0;
    std::string const modele = contexte.DonneChaine("{1} %", nullptr, "Noyau", locale);
    UniChaine const nombre = DonneNombreFormatay(locale, fraction * 100.0, decimales, enleveZeros);
    std::string const nombreUTF8 = ConvertisseurUTF8DuFil().to_bytes(nombre.Texte());
    std::ostringstream flux;
    flux.imbue(std::locale());
    try {
        flux << (boost::locale::format(modele) % nombreUTF8);
    } catch (std::exception const &) {
        // A damaged translation: the number alone rather than no text at all.
        return nombre;
    }
    return DepuisUTF8(flux.str());
}
