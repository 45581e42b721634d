// What the shown multi-word page sends back: the options its links carry, the
// page script's filter, sort and check-box changes (answered with the refreshed
// parts of the page as one JSON object), and the filter column it asks for.
//
// Every value comes from a link, so from outside: a missing or malformed value
// is never an error, it gives an empty answer or is left out.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "libcorekit/lexicon/Jetoniseur.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/constants/VocabulaireMultiMots.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;

// Splits on the same separator that DonneCriteresPourParametresContenu uses to join its lists.
std::vector<UniChaine> Pieces(UniChaine const &valeur)
{
    return UniChaineJetonise(valeur, u'|', true, true);
}

// An absent parameter gives nothing, which the callers tell apart from a parameter present with an
// empty value.
std::optional<UniChaine> Parametre(ParametresLien const &parametres, char const *nom)
{
    return TrouveValeurParametreDeLien(parametres, std::string(nom));
}

std::string EnUTF8(UniChaine const &texte)
{
    return to_string(texte);
}

} // namespace

// Options that the link does not mention keep the value they had on entry, so the caller may fill
// in defaults beforehand.
void XMLGenerateurMultiMots::DeserialiseOptions(ParametresLien const &parametres, TableOptionsPage &options,
                                                InterfaceRovavo_OptionRecherche &recherche)
{
    if (std::optional<UniChaine> const affichage = Parametre(parametres, "optionsAffichage")) {
        std::vector<UniChaine> const pieces = Pieces(*affichage);
        // An odd number of pieces cannot be paired reliably, so the whole list is dropped: with
        // five pieces, none is read.
        if (!pieces.empty() && pieces.size() % 2 == 0) {
            // The limit counts pairs, hence the doubling. Both sizes compared are even, so
            // pieces[i + 1] stays within the list.
            std::size_t const nb = std::min<std::size_t>(pieces.size(), 2 * kMaxOptionsLien);
            // If a key comes twice, the later pair wins.
            for (std::size_t i = 0; i < nb; i += 2)
                options.InsereOuRemplace(pieces[i], pieces[i + 1]);
        }
    }
    if (std::optional<UniChaine> const rech = Parametre(parametres, "optionsRecherche")) {
        std::vector<UniChaine> const pieces = Pieces(*rech);
        if (pieces.size() % 2 == 0) {
            std::size_t const nb = std::min<std::size_t>(pieces.size(), 2 * kMaxOptionsLien);
            for (std::size_t i = 0; i < nb; i += 2) {
                // Only the text "1" means true. Another value sets a known flag to false rather
                // than leaving it alone, and an unknown key is ignored.
                bool const vrai = pieces[i + 1] == UniChaine(u"1");
                if (pieces[i] == xmlmm::kParametreRechercheEclair)
                    recherche.RechercheEclair = vrai;
                else if (pieces[i] == xmlmm::kParametreTousLesResultats)
                    recherche.TousLesResultats = vrai;
            }
        }
    }
}

// The parameter's name serves as the option's key, and its value is taken unchecked.
XMLGenerateurMultiMots::TableOptionsPage
XMLGenerateurMultiMots::DonneOptionsAvecParametresAction(ParametresLien const &parametres)
{
    TableOptionsPage options;
    for (char const *nom : {"kOptionMultiMotsTri", "kOptionMultiMotsOrdreTri"})
        if (std::optional<UniChaine> const valeur = Parametre(parametres, nom))
            options.InsereOuRemplace(UniChaine(nom, UniChaine::kCodageUTF8), *valeur);
    return options;
}

// First applies the requested change to the options, then renders the results, sorts and filters
// from the new state. An unknown action or a missing parameter returns an empty answer before
// anything is changed. Rendering reuses the generator's output, so whatever that held is lost.
UniChaine G::DonneJavaScript(ParametresLien const &parametres)
{
    std::optional<UniChaine> const action = Parametre(parametres, "actionJavaScript");
    if (!action)
        return UniChaine();
    if (*action == UniChaine(u"changementFiltre")) {
        std::optional<UniChaine> const type = Parametre(parametres, "type");
        std::optional<UniChaine> const valeur = Parametre(parametres, "valeur");
        if (!type || !valeur)
            return UniChaine();
        // The "all" choice is not stored as a value: no result would match it, whereas removing
        // the filter lets them all through.
        if (*valeur == xmlmm::kChoixTous)
            EnleveFiltreDynamique(*type);
        else
            AjouteFiltreDynamique(*type, *valeur);
    } else if (*action == UniChaine(u"changementTri")) {
        std::optional<UniChaine> const type = Parametre(parametres, "type");
        std::optional<UniChaine> const ordre = Parametre(parametres, "ordre");
        if (!type || !ordre)
            return UniChaine();
        UniChaine const enVigueur = Option(xmlmm::kOptionTriAppliquay);
        // A sort outside the three known keys falls back to relevance, so the options never
        // receive an unknown one from here.
        UniChaine const tri = *type == xmlmm::kTriPertinence || *type == xmlmm::kTriCategorie ||
                                      *type == xmlmm::kTriAlphabetique
                                  ? *type
                                  : xmlmm::kTriPertinence;
        UniChaine sens;
        if (*ordre == xmlmm::kOrdreDecroissant || *ordre == xmlmm::kOrdreCroissant)
            sens = *ordre;
        else
            sens = enVigueur == xmlmm::kTriPertinence ? xmlmm::kOrdreDecroissant : xmlmm::kOrdreCroissant;
        // When neither the sort nor its order changes, sorting and filtering are skipped, but the
        // page parts are still rendered and returned.
        if (tri != enVigueur || sens != Option(xmlmm::kOptionOrdreTri)) {
            // Both options are written directly, because AjouteFiltreDynamique would refilter
            // after each one, before the new sort is applied.
            PreteOptionsAffichage()[xmlmm::kOptionTriAppliquay] = tri;
            PreteOptionsAffichage()[xmlmm::kOptionOrdreTri] = sens;
            // Sorting comes before filtering, as the filtered list is rebuilt in the order in
            // which the results stand.
            AppliquerTri();
            MettreAJourResultatsValides();
        }
    } else if (*action == UniChaine(u"caseACocher")) {
        std::optional<UniChaine> const cle = Parametre(parametres, "cle");
        std::optional<UniChaine> const valeur = Parametre(parametres, "valeur");
        if (!cle || !valeur)
            return UniChaine();
        // The value is stored as received; kChoixTous has no special meaning here, unlike in a
        // filter change.
        PreteOptionsAffichage()[*cle] = *valeur;
        MettreAJourResultatsValides();
    } else {
        return UniChaine();
    }

    // Each fragment through our sheet, made fit for a JSON string.
    auto fragment = [this](auto &&ecris) {
        // Each fragment starts from an empty output, otherwise the second would contain the first
        // and the third both.
        PreteXML() = UniChaine();
        GenereXMLDebutChargementAjax(tcResultatsMultimot);
        ecris();
        GenereXMLFinChargementAjax();
        UniChaine html = ConvertirXMLAdaptatifVersHTML(tcResultatsMultimot, PreteXML());
        EchappeChaineHTLMPourJSON(html);
        return EnUTF8(html);
    };
    std::string const mots = fragment([this] {
        UniChaine debut;
        debut.Format(xmlmm::kDebutMultimots, static_cast<int64_t>(Cardinalitay()));
        PreteXML() += debut;
        // These are the results that passed the filters, in the order of the sort in force.
        for (ResultatMultiMots const &resultat : PreteResultatsFiltres())
            GenereResultatMultiMots(resultat);
        PreteXML() += xmlmm::kFinMultimots;
    });
    // With fewer than two filtered results GenereTris writes nothing, and this fragment is just
    // the converted envelope.
    std::string const tris = fragment([this] { GenereTris(); });
    std::string const filtres = fragment([this] { GenereFiltres(); });

    // nlohmann's object keeps its members in byte order of their names.
    nlohmann::json const reponse = {{"cardinalitay", std::to_string(Cardinalitay())},
                                    {"criteres", EnUTF8(DonneCriteresPourParametresContenu(true))},
                                    {"filtres", filtres},
                                    {"mots", mots},
                                    {"nomAction", "rafraichirRecherche"},
                                    {"pagination", " "},
                                    {"tris", tris}};
    // The answer is one line and keeps accented letters as UTF-8. With the replace handler, an
    // invalid byte sequence becomes a replacement character, where the default handler would
    // throw. Control characters are escaped by the library, so c_str() does not cut the text
    // short.
    return UniChaine(reponse.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(),
                     UniChaine::kCodageUTF8);
}

// Only the filter column can be asked for this way; another content type, or none, gives an empty
// answer. The first and last arguments are not used.
UniChaine G::GenereXMLContenuConnexe(InterfaceRovavo *, ParametresLien const &parametres, bool)
{
    std::optional<UniChaine> const type = Parametre(parametres, "typeContenu");
    if (!type || DonneTypeContenuPourChaine(*type) != tcFiltresMultimot)
        return UniChaine();
    return DonneXMLFiltresMultimot();
}
