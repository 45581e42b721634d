#include "libappcore/connector/SiteWeb.h"

#include <mutex>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libcorekit/strings/LanguesEtLocales.h"

namespace {

constexpr char16_t kBaseSiteQuorvelDefaut[] = u"https://www.quorvel.com/";
constexpr char16_t kBaseDocumentationQuorvelDefaut[] = u"https://aide.quorvel.com/";

std::mutex &VerrouSiteWeb()
{
    static std::mutex verrou;
    return verrou;
}
UniChaine &BaseSiteQuorvelReglee()
{
    static UniChaine base;
    return base;
}
UniChaine &BaseDocumentationReglee()
{
    static UniChaine base;
    return base;
}

UniChaine AvecBarreFinaleSiteWeb(UniChaine base)
{
    if (!base.TerminePar(UniChaine(u"/")))
        base += UniChaine(u"/");
    return base;
}

UniChaine LueSiteWeb(UniChaine &reglee, char16_t const *defaut)
{
    std::lock_guard<std::mutex> verrou(VerrouSiteWeb());
    return AvecBarreFinaleSiteWeb(reglee.EstVide() ? UniChaine(defaut) : reglee);
}

void RegleSiteWeb(UniChaine &reglee, UniChaine const &adresse)
{
    std::lock_guard<std::mutex> verrou(VerrouSiteWeb());
    reglee = adresse;
}

bool EstFrancaisSiteWeb(DLocale const &locale)
{
    return locale.Langue() == eLangue::Francais;
}

// Base, language segment, path.
UniChaine LienSiteWeb(UniChaine const &base, DLocale const &locale, char16_t const *cheminFrancais,
                      char16_t const *cheminAutre)
{
    return base + siteweb::DonneParametreLangueInterface(locale) +
           UniChaine(EstFrancaisSiteWeb(locale) ? cheminFrancais : cheminAutre);
}

UniChaine LienDocumentationSiteWeb(DLocale const &locale, char16_t const *cheminFrancais, char16_t const *cheminAutre)
{
    return LienSiteWeb(siteweb::DonneBaseDocumentationQuorvel(), locale, u"/quorvel-12/documentation",
                       u"/quorvel-12/documentation") +
           UniChaine(EstFrancaisSiteWeb(locale) ? cheminFrancais : cheminAutre) + UniChaine(u"/");
}

} // namespace

namespace siteweb {

UniChaine DonneBaseSiteQuorvel()
{
    return LueSiteWeb(BaseSiteQuorvelReglee(), kBaseSiteQuorvelDefaut);
}

void MetsBaseSiteQuorvel(UniChaine const &adresse)
{
    RegleSiteWeb(BaseSiteQuorvelReglee(), adresse);
}

UniChaine DonneBaseDocumentationQuorvel()
{
    return LueSiteWeb(BaseDocumentationReglee(), kBaseDocumentationQuorvelDefaut);
}

void MetsBaseDocumentationQuorvel(UniChaine const &adresse)
{
    RegleSiteWeb(BaseDocumentationReglee(), adresse);
}

UniChaine DonneBaseSiteBrenmar()
{
    return AvecBarreFinaleSiteWeb(EnvironnementConnexion::DonneAdresseSiteBrenmar());
}

UniChaine DonneParametreLangueInterface(DLocale locale)
{
    return DonneLangueEnFormatISO(locale.Langue()).DonneChaineEchappayPourcent(UniChaine(), UniChaine());
}

UniChaine DonneLienSiteQuorvel(DLocale locale)
{
    return LienSiteWeb(DonneBaseSiteQuorvel(), locale, u"/", u"/");
}

UniChaine DonneLienSiteQuorvelAchat(DLocale locale)
{
    return LienSiteWeb(DonneBaseSiteQuorvel(), locale, u"/achat/", u"/achat/");
}

UniChaine DonneLienConditionsUtilisation(DLocale locale)
{
    return LienSiteWeb(DonneBaseSiteQuorvel(), locale, u"/conditions-utilisation", u"/conditions-use");
}

UniChaine DonneLienPolitiqueConfidentialite(DLocale locale)
{
    return LienSiteWeb(DonneBaseSiteQuorvel(), locale, u"/politique-confidentialite", u"/privacy-policy");
}

UniChaine DonneLienModuleFrancais(DLocale locale)
{
    return LienSiteWeb(DonneBaseSiteQuorvel(), locale, u"/quorvel-12/module-francais", u"/quorvel-12/french-module");
}

UniChaine DonneLienModuleAnglais(DLocale locale)
{
    return LienSiteWeb(DonneBaseSiteQuorvel(), locale, u"/quorvel-12/module-anglais", u"/quorvel-12/english-module");
}

UniChaine DonneLienVisuelIntegre(DLocale locale)
{
    return LienSiteWeb(DonneBaseSiteQuorvel(), locale, u"/visuel-integre", u"/visuel-integre");
}

UniChaine DonneLienDocumentationQuorvel(DLocale locale)
{
    return LienDocumentationSiteWeb(locale, u"/guide-utilisation", u"/user-guide");
}

UniChaine DonneLienDocumentationMultiposte(DLocale locale)
{
    return LienDocumentationSiteWeb(locale, u"/installation-multiposte-windows/introduction/notes-generales",
                                    u"/multi-user-deployment-windows/introduction/notes-generales");
}

UniChaine DonneLienSiteBrenmar(DLocale locale)
{
    return LienSiteWeb(DonneBaseSiteBrenmar(), locale, u"/", u"/");
}

} // namespace siteweb
