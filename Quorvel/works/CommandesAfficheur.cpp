#include "Quorvel/works/CommandesAfficheur.h"

#include <string>
#include <string_view>

#include <QByteArray>
#include <QUtf8StringView>

#include "Quorvel/works/EchappementsPourcent.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libnetkit/viewer/OutilsAfficheurHtml.h"

namespace CommandesAfficheur {

namespace {

struct SchemeCommande {
    char const *nom;
    eCommande commande;
};

constexpr SchemeCommande kSchemes[] = {
    {kSchemeEtatSelection, eCommande::EtatSelection}, {kSchemeDoubleClic, eCommande::DoubleClic},
    {kSchemeDico, eCommande::Dico},                   {kSchemeStatistiques, eCommande::Statistiques},
    {kSchemeInfoBulle, eCommande::InfoBulle},         {kSchemeMenuContextuel, eCommande::MenuContextuel},
};

eCommande CommandeDuScheme(QString const &scheme)
{
    for (auto const &s : kSchemes)
        if (scheme == QLatin1String(s.nom))
            return s.commande;
    return eCommande::Aucune;
}

// "%XX" is that byte; any other "%" and "+" stay as they are.
std::string Desechappe(std::string_view texte)
{
    std::string sortie = DecodeEchappementsPourcent(texte);
    // Bytes that are no UTF-8 become replacement characters, as in the link reader.
    if (!QUtf8StringView(sortie).isValidUtf8()) {
        QByteArray const propre = QString::fromUtf8(sortie.data(), qsizetype(sortie.size())).toUtf8();
        sortie.assign(propre.constData(), static_cast<size_t>(propre.size()));
    }
    return sortie;
}

// The link parameters' reading (pairs at "&", "key=value" or "key", the first
// occurrence of a key winning, an empty key skipped, a pair with a second "="
// dropped, then percent-decoding), in one pass over the bytes: a selection
// report is read on every settled selection.
} // namespace

ParametresLien LisParametresLien(std::string_view texte)
{
    ParametresLien parametres;
    size_t debut = 0;
    while (debut <= texte.size()) {
        size_t fin = texte.find('&', debut);
        if (fin == std::string_view::npos)
            fin = texte.size();
        std::string_view const paire = texte.substr(debut, fin - debut);
        size_t const egal = paire.find('=');
        std::string_view const cle = paire.substr(0, egal);
        std::string_view const valeur =
            egal == std::string_view::npos ? std::string_view() : paire.substr(egal + 1);
        if (!cle.empty() && valeur.find('=') == std::string_view::npos)
            parametres.emplace(Desechappe(cle), Desechappe(valeur));
        debut = fin + 1;
    }
    return parametres;
}

namespace {

// The parameters of a command of the expected kind: the whole fully encoded URL
// split at "&", so that the first key follows the scheme's "&".
std::optional<ParametresLien> LisParametres(QUrl const &url, eCommande attendue)
{
    if (DonneCommande(url) != attendue)
        return std::nullopt;
    QByteArray const encodee = url.toEncoded(QUrl::FullyEncoded);
    if (encodee.size() > kOctetsMaxCommande)
        return std::nullopt;
    return LisParametresLien(std::string_view(encodee.constData(), static_cast<size_t>(encodee.size())));
}

bool EstSchemeProgramme(QString const &scheme)
{
    using namespace OutilsAfficheurHtml;
    return SchemeEgal(scheme, kSchemeBrenmarApp) || SchemeEgal(scheme, kSchemeBrenmarAppHttps) ||
           SchemeEgal(scheme, kSchemeBrenmarAppHttp);
}

// Content of the program: a file of its content folders, "about:blank", "data".
bool EstContenuLocal(QUrl const &traduite, ContexteNavigation const &contexte)
{
    QString const scheme = traduite.scheme();
    if (scheme == QLatin1String("data"))
        return true;
    if (scheme == QLatin1String("about"))
        return traduite.path() == QLatin1String("blank");
    if (traduite.isLocalFile())
        return OutilsAfficheurHtml::CheminFichierAutorise(traduite.toString(QUrl::FullyEncoded),
                                                          contexte.dossiersContenu)
            .has_value();
    return false;
}

// The schemes the engine shows itself; any other would be handed to the desktop.
bool EstSchemeAffichable(QString const &scheme)
{
    for (char const *nom : {"http", "https", "file", "data", "about", "blob", "qrc"})
        if (scheme == QLatin1String(nom))
            return true;
    return EstSchemeProgramme(scheme);
}

bool DemandeeParProgramme(QWebEnginePage::NavigationType type)
{
    return type == QWebEnginePage::NavigationTypeTyped || type == QWebEnginePage::NavigationTypeBackForward ||
           type == QWebEnginePage::NavigationTypeReload;
}

} // namespace

eCommande DonneCommande(QUrl const &url)
{
    return CommandeDuScheme(url.scheme());
}

bool EstSchemeCommande(QString const &scheme)
{
    return CommandeDuScheme(scheme) != eCommande::Aucune;
}

QStringList DonneSchemesCommandes()
{
    QStringList noms;
    for (auto const &s : kSchemes)
        noms.append(QLatin1String(s.nom));
    return noms;
}

std::optional<EtatSelection> LisEtatSelection(QUrl const &url)
{
    auto const parametres = LisParametres(url, eCommande::EtatSelection);
    if (!parametres)
        return std::nullopt;
    auto contexte = TrouveValeurParametreDeLien(*parametres, std::string("contexte"));
    auto position = TrouveValeurParametreDeLien(*parametres, std::string("position"));
    auto selection = TrouveValeurParametreDeLien(*parametres, std::string("selection"));
    auto fragment = TrouveValeurParametreDeLien(*parametres, std::string("fragment"));
    auto langue = TrouveValeurParametreDeLien(*parametres, std::string("langue"));
    if (!contexte || !position || !selection || !fragment || !langue)
        return std::nullopt;
    EtatSelection etat;
    etat.contexte = std::move(*contexte);
    etat.position = position->DonneEntier();
    etat.selection = std::move(*selection);
    etat.fragment = std::move(*fragment);
    etat.langue = std::move(*langue);
    return etat;
}

std::optional<UniChaine> LisLangueDoubleClic(QUrl const &url)
{
    auto const parametres = LisParametres(url, eCommande::DoubleClic);
    if (!parametres)
        return std::nullopt;
    return TrouveValeurParametreDeLien(*parametres, std::string("langue"));
}

std::optional<QPoint> LisPointMenuContextuel(QUrl const &url)
{
    auto const parametres = LisParametres(url, eCommande::MenuContextuel);
    if (!parametres)
        return std::nullopt;
    auto const x = TrouveValeurParametreDeLien(*parametres, std::string("coordonnayX"));
    auto const y = TrouveValeurParametreDeLien(*parametres, std::string("coordonnayY"));
    if (!x || !y)
        return std::nullopt;
    return QPoint(x->DonneEntier(), y->DonneEntier());
}

eDecision DecideNavigation(QUrl const &url, QWebEnginePage::NavigationType type, [[maybe_unused]] bool cadrePrincipal,
                           ContexteNavigation const &contexte)
{
    bool const programmeSchemeAvant = EstSchemeProgramme(url.scheme());
    QUrl traduite = url;
    OutilsAfficheurHtml::TransformeUrlDepuisSchemeBrenmar(traduite);
    if (traduite.scheme() == QLatin1String("data"))
        return eDecision::Accepte;
    if (!contexte.avecAfficheur)
        return eDecision::Refuse;
    bool const lienClique = type == QWebEnginePage::NavigationTypeLinkClicked;
    if (traduite == contexte.urlCourante)
        return lienClique ? eDecision::Refuse : eDecision::Accepte;
    bool const pageDistante = OutilsAfficheurHtml::EstUrlDistante(contexte.urlCourante);
    if (EstSchemeCommande(traduite.scheme())) {
        // A page from outside never reaches the program's commands.
        return pageDistante ? eDecision::Refuse : eDecision::Commande;
    }
    // Links are never followed, and nothing goes to the desktop's handlers.
    if (lienClique || !EstSchemeAffichable(traduite.scheme()))
        return eDecision::RefuseEtAnnonce;
    if (DemandeeParProgramme(type))
        return eDecision::AccepteEtAnnonce;
    // The page started it: only the program's own content, and never from a page
    // from outside to the program's files.
    bool const local = EstContenuLocal(traduite, contexte);
    bool const fichier = traduite.isLocalFile() || programmeSchemeAvant;
    if (local && !(pageDistante && fichier))
        return eDecision::AccepteEtAnnonce;
    return eDecision::RefuseEtAnnonce;
}

QString EchappeChaineApostrophes(QString const &texte)
{
    QString sortie;
    sortie.reserve(texte.size() + 8);
    for (QChar const c : texte) {
        char16_t const u = c.unicode();
        if (u == u'\\') {
            sortie += QLatin1String("\\\\");
        } else if (u == u'\'') {
            sortie += QLatin1String("\\'");
        } else if (u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029) {
            sortie += QStringLiteral("\\u%1").arg(static_cast<unsigned>(u), 4, 16, QLatin1Char('0'));
        } else {
            sortie += c;
        }
    }
    return sortie;
}

QString ScriptMetsSelectionPourDOM(QString const &etat)
{
    if (etat.isEmpty())
        return QString();
    return QStringLiteral("MetsSelectionPourDOM('%1')").arg(EchappeChaineApostrophes(etat));
}

} // namespace CommandesAfficheur
