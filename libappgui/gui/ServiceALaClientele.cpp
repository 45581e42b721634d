/*
 * Builds the addresses of the help, comment and documentation pages and opens them in the user's
 * browser. The base class assembles the query string from virtual getters, which the platform
 * class below answers. The help and comment pages carry that description of the system and
 * product, so they go through OuvreApresConsentement and open only if the user agrees; the other
 * two open at once. The application's language is read again at each call, so a change of language
 * shows in the next address or text.
 */
#include "libappgui/gui/ServiceALaClientele.h"

#include <QString>
#include <QStringList>

#include "libappcore/connector/SiteWeb.h"
#include "libappgui/gui/LocalisationAppgui.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/composites/DDialogue.h"

namespace {

// The system description of this platform.
class ServiceALaClienteleLinux final : public ServiceALaClientele {
public:
    // Both fields belong to the base class, so they are assigned in the body; a derived class
    // cannot name them in its initialiser list.
    ServiceALaClienteleLinux(UniChaine const &nomProduit, UniChaine const &sousVersion)
    {
        monNomProduit = nomProduit;
        maSousVersion = sousVersion;
    }
    UniChaine DonneNomPlateforme() const override { return UniChaine(u"Linux"); }
    // "major;minor;product type;build;service pack major;service pack minor",
    // from the kernel's numbers.
    UniChaine DonneVersionPlateforme() const override { return DonneVersionWindows(); }
    UniChaine DonneArchitectureSysteme() const override
    {
        return RoutinesGeneralesQt::EstOS64Bits() ? UniChaine(u"x64") : UniChaine(u"x86");
    }
    UniChaine DonneIdentifiantProduit() const override { return monNomProduit; }
    // A constant, unlike the system's architecture, which is asked for at run time.
    UniChaine DonneArchitectureProduit() const override { return UniChaine(u"x64"); }
    UniChaine DonneLangueSysteme() const override { return RoutinesGeneralesQt::DonneLangueDAffichageDuSysteme(); }
    // The locale is ignored because the form's address reads the application's own locale.
    UniChaine DonneURLFAQ(DLocale /*locale*/) const override { return DonneURLFormulaireEnLigne(); }
    UniChaine DonneURLUtilisationDansVosLogiciels(DLocale locale) const override
    {
        // The page's path is appended directly, so the documentation link has to end with its own
        // separator. A language other than French or English gets an empty address.
        if (locale.Langue() == eLangue::Francais)
            return UniChaine(QString(siteweb::DonneLienDocumentationQuorvel(locale)) +
                             QStringLiteral("utilisation-avec-vos-logiciels/linux"));
        if (locale.Langue() == eLangue::Anglais)
            return UniChaine(QString(siteweb::DonneLienDocumentationQuorvel(locale)) +
                             QStringLiteral("using-with-your-other-software/linux"));
        return UniChaine();
    }
};

bool EnFrancaisServiceClientele()
{
    return Traductions::DonneLanguePourApplicationCourante() == eLangue::Francais;
}

// Site root, language segment, then the page's path.
UniChaine AdresseDuSiteServiceClientele(QString const &cheminFrancais, QString const &cheminAnglais)
{
    DLocale const locale = Traductions::DonneLocalePourApplicationCourante();
    // The language segment follows the locale, but there are only two paths: every language except
    // French takes the English one. Both paths begin with their own '/'.
    return UniChaine(QString(siteweb::DonneBaseSiteQuorvel()) + QString(siteweb::DonneParametreLangueInterface(locale)) +
                     (EnFrancaisServiceClientele() ? cheminFrancais : cheminAnglais));
}

void OuvreAdresseServiceClientele(UniChaine const &adresse)
{
    LanceUnURL(*ContexteLocalisationLibrairie(), Traductions::DonneLocalePourApplicationCourante(), adresse);
}

} // namespace

ServiceALaClientele::~ServiceALaClientele() = default;

// The caller owns the returned object; no reference to it is kept here.
ServiceALaClientele *ServiceALaClientele::CreerObjet(UniChaine const &nomProduit, UniChaine const &sousVersion)
{
    return new ServiceALaClienteleLinux(nomProduit, sousVersion);
}

UniChaine ServiceALaClientele::DonneSousVersionQuorvel() const
{
    return maSousVersion;
}

UniChaine ServiceALaClientele::DonneLangueProduit() const
{
    return DonneLangueEnFormatISO(Traductions::DonneLanguePourApplicationCourante());
}

UniChaine ServiceALaClientele::DonneQueryString() const
{
    // The getters are virtual, so the platform's answers are collected here. The array fixes the
    // order of the parameters in the address.
    std::pair<char const *, UniChaine> const parametres[] = {
        {"sousVersion", DonneSousVersionQuorvel()}, {"qorvArch", DonneArchitectureProduit()},
        {"plateforme", DonneNomPlateforme()},       {"versionPlateforme", DonneVersionPlateforme()},
        {"arch", DonneArchitectureSysteme()},       {"lang", DonneLangueSysteme()},
        {"langProduit", DonneLangueProduit()},      {"nomProduit", DonneIdentifiantProduit()},
    };
    QStringList paires;
    // Only the values are percent-escaped, the keys being plain literals. Without this, an '&'
    // inside a product name would be read as the start of another parameter.
    for (auto const &[cle, valeur] : parametres)
        paires.append(QString::fromLatin1(cle) + QLatin1Char('=') +
                      QString(valeur.DonneChaineEchappayPourcent(UniChaine(), UniChaine())));
    return UniChaine(paires.join(QLatin1Char('&')));
}

UniChaine ServiceALaClientele::DonneURLFormulaireEnLigne() const
{
    // The '?' is already part of both paths, so the query string follows directly: "/help-centre?"
    // is continued by "sousVersion=" and its value, then '&' and the next pair.
    return UniChaine(QString(AdresseDuSiteServiceClientele(QStringLiteral("/assistance?"), QStringLiteral("/help-centre?"))) +
                     QString(DonneQueryString()));
}

UniChaine ServiceALaClientele::DonneURLCommentairesEnLigne() const
{
    return UniChaine(QString(AdresseDuSiteServiceClientele(QStringLiteral("/assistance/requete/quorvel?"),
                                                           QStringLiteral("/support/request/quorvel?"))) +
                     QString(DonneQueryString()));
}

UniChaine ServiceALaClientele::DonneURLLunestre() const
{
    return siteweb::DonneLienDocumentationQuorvel(Traductions::DonneLocalePourApplicationCourante());
}

unsigned ServiceALaClientele::AfficheMessageConfidentialitay(UniChaine const &cleReponse) const
{
    // These French texts are also the catalogue keys. Changing one character, even the no-break
    // space before the question mark, makes the lookup miss and the French text appear in every
    // language until the catalogues are changed too.
    DAlerteInfo const info(DAlerteInfo::kInformation, TraduisTexteLibrairie("Confidentialité"),
                           TraduisTexteLibrairie("Certaines données sur votre système d’exploitation et sur le "
                                                 "produit seront envoyées automatiquement à Brenmar. Voulez-vous "
                                                 "continuer\u00a0?"),
                           UniChaine(), UniChaine(), UniChaine());
    // The chosen button comes back as an unsigned value, which the caller compares with
    // kBoutonContinuer converted in the same way. cleReponse is the key handed over with the
    // storer of the "do not show again" choice.
    return static_cast<unsigned>(DAlerteRappel(nullptr, info, DDialogue::StockeurNePlusMAviser, cleReponse,
                                               DDialogue::kBoutonContinuer | DDialogue::kBoutonAnnuler,
                                               DDialogue::kBoutonContinuer, DDialogue::kBoutonAnnuler));
}

void ServiceALaClientele::OuvreApresConsentement(UniChaine const &cleReponse, UniChaine const &adresse) const
{
    // The address was built before the question was asked, but nothing is opened unless the answer
    // is Continue; any other result drops it.
    if (AfficheMessageConfidentialitay(cleReponse) == static_cast<unsigned>(DDialogue::kBoutonContinuer))
        OuvreAdresseServiceClientele(adresse);
}

void ServiceALaClientele::OuvrirFureteurPourFAQ(UniChaine const &cleReponse) const
{
    OuvreApresConsentement(cleReponse, DonneURLFAQ(Traductions::DonneLocalePourApplicationCourante()));
}

void ServiceALaClientele::OuvrirFureteurPourCommentaireEtSuggestion(UniChaine const &cleReponse) const
{
    // The comment form's address includes the system description, hence the question first, as for
    // the help page.
    OuvreApresConsentement(cleReponse, DonneURLCommentairesEnLigne());
}

void ServiceALaClientele::OuvrirFureteurPourLunestre() const
{
    OuvreAdresseServiceClientele(DonneURLLunestre());
}

void ServiceALaClientele::OuvrirFureteurPourUtilisationDansVosLogiciels() const
{
    OuvreAdresseServiceClientele(DonneURLUtilisationDansVosLogiciels(Traductions::DonneLocalePourApplicationCourante()));
}

UniChaine ServiceALaClientele::DonneRessourceGenerique()
{
    // The language code sits between the two fixed parts: a code "FR" gives "GeneriqueFR.html".
    // The name has to match the resource exactly.
    return UniChaine(QStringLiteral("Generique") +
                     QString(NomLangue::CodeISOMaj(Traductions::DonneLanguePourApplicationCourante())) +
                     QStringLiteral(".html"));
}

UniChaine ServiceALaClientele::DonneAdresseBureauxBrenmar(bool html)
{
    QString site = siteweb::DonneBaseSiteQuorvel();
    // The loop removes every trailing slash, not just one, so the address is displayed without
    // any. An empty string ends it at once.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    QString internet = site;
    // The link shows the product site's address but leads to the one given by
    // DonneLienSiteBrenmar. Both are escaped, so a quote or '&' cannot break the markup. Passing
    // both to a single arg() call replaces them in one pass, so a "%2" inside the first address is
    // not taken for a marker.
    if (html)
        internet = QStringLiteral("<a style=\"color:#FFFFFF\" href=\"%1\">%2</a>")
                       .arg(QString(siteweb::DonneLienSiteBrenmar(Traductions::DonneLocalePourApplicationCourante()))
                                .toHtmlEscaped(),
                            site.toHtmlEscaped());
    // The empty string puts a blank line between the postal address and the contact details.
    // Labels and values are translated separately, and the space between them is added here,
    // outside the catalogue keys.
    QStringList const lignes{
        TraduisTexteLibrairie("1234, rue des Érables"),
        TraduisTexteLibrairie("Bureau 500"),
        TraduisTexteLibrairie("Québec (Québec)  G1A 0A0"),
        TraduisTexteLibrairie("Canada"),
        QString(),
        QString(TraduisTexteLibrairie("Internet\u00a0:")) + QLatin1Char(' ') + internet,
        QString(TraduisTexteLibrairie("Tél.\u00a0:")) + QLatin1Char(' ') +
            QString(TraduisTexteLibrairie("+1 418 555-0100")),
    };
    if (html)
        return UniChaine(QStringLiteral("<center>") + lignes.join(QStringLiteral("<br>")) + QStringLiteral("</center>"));
    // The separator goes only between lines, so the plain text does not end with a line break.
    return UniChaine(lignes.join(QLatin1Char('\n')));
}
