#include "libcorekit/settings/Localisation.h"

std::string ContexteLocalisation::DonneChaine(std::string_view identifiant, std::string_view, std::string_view,
                                              DLocale) const
{
    return std::string(identifiant);
}

std::string ContexteLocalisation::DonneChaine(std::string_view singulier, std::string_view pluriel,
                                              std::string_view, std::string_view, uint64_t nombre, DLocale) const
{
    return std::string(nombre == 1 ? singulier : pluriel);
}

LocalisateurContextuel::LocalisateurContextuel(ChaineLocalisable const &texte, ContexteLocalisation const &c,
                                               DLocale l)
    : singulier(texte), contexte(c), locale(l)
{
}

LocalisateurContextuel::LocalisateurContextuel(ChaineLocalisablePluriel const &texte, uint64_t n,
                                               ContexteLocalisation const &c, DLocale l)
    : pluriel(texte), estPluriel(true), nombre(n), contexte(c), locale(l)
{
}

std::string LocalisateurContextuel::Texte() const
{
    if (!estPluriel) {
        if (singulier.Chaine().empty())
            return std::string();
        return contexte.DonneChaine(singulier.Chaine(), singulier.Contexte(), singulier.Domaine(), locale);
    }
    if (pluriel.Pluriel().empty() && pluriel.Singulier().empty())
        return std::string();
    return contexte.DonneChaine(pluriel.Singulier(), pluriel.Pluriel(), pluriel.Contexte(), pluriel.Domaine(), nombre,
                                locale);
}

LocalisateurContextuel::operator std::string() const
{
    return Texte();
}

LocalisateurContextuel::operator UniChaine() const
{
    return UniChaine(Texte(), UniChaine::kCodageUTF8);
}

LocalisateurContextuel::operator nbk::ChaineN() const
{
    return nbk::ChaineN(Texte(), nbk::ChaineN::kCodageUTF8);
}

LocalisateurContextuel::operator QString() const
{
    return QString::fromStdString(Texte());
}

LocalisateurContextuel Localiser(ChaineLocalisable const &texte, ContexteLocalisation const &contexte, DLocale locale)
{
    return LocalisateurContextuel(texte, contexte, locale);
}

LocalisateurContextuel Localiser(ChaineLocalisablePluriel const &texte, uint64_t nombre,
                                 ContexteLocalisation const &contexte, DLocale locale)
{
    return LocalisateurContextuel(texte, nombre, contexte, locale);
}
