// The display files and the resources that article pages name, and what the
// links coming back from a page say about them. Link parameters come from a
// page, that is from outside: a resource path is normalised and kept inside its
// language's resource folder, an outside address is taken only as a web one.

#include <string>
#include <vector>

#include <QFile>
#include <QString>
#include <QUrl>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/settings/RoutinesGenerales.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"

namespace {

// Turns link parameters and relative names into places to read from: display files under the
// dictionaries' folder, resources of a language module, or a web address. A resource link is split
// into parameters, its action is checked, then its language and path go down to
// ResoudsCheminRessource, which validates the path before joining it to the module's folder.
// Failure is an empty path at every step, so callers test EstVide and no error is reported. The
// remaining functions read a language or a fragment from the same parameters and choose how a
// balloon is shown.
char16_t const kDossierInfobulleRessources[] = u"infobulle";
char16_t const kFeuilleInfobulleRessources[] = u"infobulle/infobulle.xsl";
char16_t const kCSSInfobulleRessources[] = u"infobulle/infobulle.css";
char16_t const kVariablesInfobulleRessources[] = u"infobulle/_variables_infobulle.css";

// An empty display folder gives an empty path, so the relative name is never resolved on its own.
UniChemin CheminAffichageRessources(char16_t const *relatif)
{
    UniChemin const dossier = EmplacementFichiers::RepAffichageDictionnaires();
    if (dossier.EstVide())
        return UniChemin();
    return RoutinesGenerales::DonneCheminPourTypRep(static_cast<QString>(dossier), UniChemin(relatif, -1));
}

// The relative path as components, "." and empty ones dropped; false for an
// absolute path, a ".." component, a control character or nothing left.
bool ComposantsRelatifsRessource(std::u16string const &chemin, std::vector<std::u16string> &composants)
{
    if (chemin.empty() || chemin[0] == u'/')
        return false;
    std::u16string courant;
    // Closes the component read so far and fails only on "..". For example "a/./b//c.png" yields
    // "a", "b" and "c.png".
    auto termine = [&]() {
        if (courant == u"..")
            return false;
        if (!courant.empty() && courant != u".")
            composants.push_back(courant);
        courant.clear();
        return true;
    };
    for (char16_t c : chemin) {
        if (c < 0x20 || c == 0x7F)
            return false;
        if (c == u'/') {
            if (!termine())
                return false;
        } else {
            courant.push_back(c);
        }
    }
    // The last component has no slash after it, so it is closed here, before the emptiness test. A
    // path such as "./" passes every component and is still refused because nothing remains.
    return termine() && !composants.empty();
}

// An http or https address with a host and no control character or blank.
bool EstAdresseWebRessource(std::u16string_view url)
{
    if (!XMLGenerateurOuvrageImpl::EstAdresseWeb(url))
        return false;
    // The blank (0x20) is refused here, unlike in resource paths, where a folder or file name may
    // contain one.
    for (char16_t c : url)
        if (c <= 0x20 || c == 0x7F)
            return false;
    return true;
}

} // namespace

UniChemin XMLGenerateurOuvrage::DonneDossierDeBase()
{
    return EmplacementFichiers::RepAffichageDictionnaires();
}

UniChemin XMLGenerateurOuvrage::DonneCheminCompletAffichageDictionnaires()
{
    return EmplacementFichiers::RepAffichageDictionnaires();
}

UniChemin XMLGenerateurOuvrage::DonneDossierDeBaseInfobulle()
{
    return CheminAffichageRessources(kDossierInfobulleRessources);
}

UniChemin XMLGenerateurOuvrage::DonneCheminCompletFichierXSLInfobulle()
{
    return CheminAffichageRessources(kFeuilleInfobulleRessources);
}

// A file that cannot be opened is skipped and the other is still returned; with neither, the
// result is empty. The variables' text comes before the style sheet that follows it.
nbk::ChaineN XMLGenerateurOuvrage::DonneContenuFichiersCSSInfobulle()
{
    nbk::ChaineN contenu;
    for (char16_t const *nom : {kVariablesInfobulleRessources, kCSSInfobulleRessources}) {
        UniChemin const chemin = CheminAffichageRessources(nom);
        if (chemin.EstVide())
            continue;
        QFile fichier(static_cast<QString>(chemin));
        if (!fichier.open(QIODevice::ReadOnly))
            continue;
        QByteArray const octets = fichier.readAll();
        contenu += nbk::ChaineN(std::string(octets.constData(), static_cast<std::size_t>(octets.size())),
                                nbk::ChaineN::kCodageUTF8);
    }
    return contenu;
}

UniChemin XMLGenerateurOuvrage::DonneCheminRessource(UniChaine const &cheminRelatif, eLangue langue)
{
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    if (!module)
        return UniChemin();
    return ResoudsCheminRessource(module->DonneCheminRessources(), cheminRelatif);
}

UniChemin XMLGenerateurOuvrage::ResoudsCheminRessource(UniChemin const &dossierRessources,
                                                     UniChaine const &cheminRelatif)
{
    UniChemin dossier = dossierRessources;
    if (dossier.EstVide())
        return UniChemin();
    std::vector<std::u16string> composants;
    if (!ComposantsRelatifsRessource(cheminRelatif.Texte(), composants))
        return UniChemin();
    for (std::u16string const &composant : composants)
        dossier = dossier.DonneChaineEnAjoutantComposantChemin(UniChemin(std::u16string_view(composant)));
    return UniChemin(UniChaine(u"file://") + dossier);
}

// A language and a relative path together take precedence over an outside address. Once both are
// present there is no fallback: an unknown language or a refused path gives an empty result even
// if the link also has an address.
UniChemin XMLGenerateurOuvrage::DonneCheminRessourceAvecParametresDeLien(ParametresLien const &parametres)
{
    std::optional<UniChaine> const langue = TrouveValeurParametreDeLien(parametres, kNomParamLangue);
    std::optional<UniChaine> const chemin = TrouveValeurParametreDeLien(parametres, kNomParamCheminRelatif);
    if (langue && chemin) {
        eLangue const l = NomLangue::LanguePourCodeISO(*langue);
        if (l == eLangue::Invalide)
            return UniChemin();
        return DonneCheminRessource(*chemin, l);
    }
    std::optional<UniChaine> const url = TrouveValeurParametreDeLien(parametres, kNomParamUrlExterne);
    if (url && EstAdresseWebRessource(url->Texte()))
        return UniChemin(*url);
    return UniChemin();
}

// The output is written only on success, and a null pointer is accepted when the caller just wants
// the answer.
bool XMLGenerateurOuvrage::EstLienRessourceQorvDico(QUrl const &url, UniChemin *chemin)
{
    if (url.scheme() != QStringLiteral("qorvdico"))
        return false;
    // The link's parameters follow the scheme, with or without "//" and "?".
    std::string texte = url.toString(QUrl::FullyEncoded).toStdString();
    // Without a colon, find gives npos and npos + 1 wraps to 0, so nothing is erased.
    texte.erase(0, texte.find(':') + 1);
    std::size_t const debut = texte.find_first_not_of("/?");
    // "//?a=b" becomes "a=b"; text made only of slashes and question marks becomes empty.
    texte.erase(0, debut == std::string::npos ? texte.size() : debut);
    ParametresLien const parametres = InterpreterQueryString(texte, true);
    // The action is tested before any path is resolved: a link with another action is not a
    // resource link, even if it carries a language and a path.
    if (TypeActionAvecParametres(parametres) != kActionRessource)
        return false;
    UniChemin const trouve = DonneCheminRessourceAvecParametresDeLien(parametres);
    if (trouve.EstVide())
        return false;
    if (chemin)
        *chemin = trouve;
    return true;
}

// A missing parameter gives the same Invalide as an unrecognised code, so callers cannot tell the
// two apart.
eLangue XMLGenerateurOuvrage::DonneLangueGenerationContenu(ParametresLien const &parametres)
{
    std::optional<UniChaine> const langue = TrouveValeurParametreDeLien(parametres, kNomParamLangue);
    return langue ? NomLangue::LanguePourCodeISO(*langue) : eLangue::Invalide;
}

// The fragment sits two levels deep: the value of one link parameter is itself a query string,
// parsed a second time. Both names depend on the type and must be changed together. A missing
// outer parameter is parsed as an empty string, so the inner lookup finds nothing and the result
// is empty.
UniChaine XMLGenerateurOuvrage::TrouveFragmentEncoday(ParametresLien const &parametres, ePhylactereTypeContenu type)
{
    bool const multiples = type == ptcDefinitionsMultiples;
    std::optional<UniChaine> const externe =
        TrouveValeurParametreDeLien(parametres, std::string(multiples ? "parametresContenu" : "parametresGenerateur"));
    ParametresLien const internes =
        InterpreterQueryString(externe ? UniChaine::ConvertisseurUTF8DuFil().to_bytes(externe->Texte()) : std::string(),
                               true);
    std::optional<UniChaine> const fragment =
        TrouveValeurParametreDeLien(internes, std::string(multiples ? "fragments" : "leFragment"));
    return fragment ? fragment->DonneChaineDesechappeePourcent(UniChaine()) : UniChaine();
}

// The comma separates fragments: "12,15" is several, "12" or an empty text is not. It must be a
// literal comma, so the text has to be unescaped already.
bool XMLGenerateurOuvrage::InfoLienPhylactere::APlusieursFragmentsEncodays() const
{
    return fragment.Texte().find(u',') != std::u16string::npos;
}

bool XMLGenerateurOuvrage::InfoLienPhylactere::DoitSelectionnerNoeud() const
{
    return typeContenu == ptcTraductionMultiMots || typeContenu == ptcDefinitionSens ||
           typeContenu == ptcDefinitionsMultiples;
}

XMLGenerateurOuvrage::InfoLienPhylactere::ePhylactereLargeur
XMLGenerateurOuvrage::InfoLienPhylactere::DonneLargeur() const
{
    switch (typeContenu) {
    case ptcLocutionAugmentee:
    case ptcPhonetiqueNonTrouvee:
        return plLarge;
    case ptcTraductionMultiMots:
    case ptcDefinitionSens:
    case ptcDefsOuLocsSurlignees:
    case ptcDefinitionsMultiples:
    case ptcDefinitionsLocutionsSecondaires:
        return plEtroit;
    case ptcExplicationSansTraduction:
        return plMoyen;
    // A type not listed above ends up here, and the default label keeps the compiler from pointing
    // it out, so a new type needs its own case to get another width.
    default:
        return plDefaut;
    }
}
