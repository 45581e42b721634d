// The advanced-search page talks back through links that name an action
// ("actionJavaScript") with its parameters: a sort, a page, a filter or an
// option box changes the result set, and the answer carries the page's
// fragments as HTML inside a compact JSON object.
//
// Every parameter comes from the page, so from outside: an action whose
// parameters cannot be taken as they stand answers nothing and changes
// nothing; a page number is brought within the pages; the option tables the
// caller keeps between queries only ever receive existing filters' numbers and
// known option keys.

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/constants/AffichageRechercheAvancee.h"
#include "libparlance/constants/PageRechercheAvancee.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/search/EchappementRA.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"

using namespace xmlra;

namespace {

UniChaine const kCleAccepteNonAlpha(u"AccepteNonAlpha");
UniChaine const kCleSlmtFormeCanonique(u"SlmtFormeCanonique");
constexpr std::u16string_view kEspaceXHTML = u" xmlns=\"http://www.w3.org/1999/xhtml\"";

// A whole number written in decimal, with an optional sign; nothing else.
// Beyond the 32-bit range it is held at the bound it passed.
std::optional<int32_t> LisEntier(std::optional<UniChaine> const &texte)
{
    if (!texte)
        return std::nullopt;
    std::u16string_view t = texte->Texte();
    bool negatif = false;
    if (!t.empty() && (t.front() == u'-' || t.front() == u'+')) {
        negatif = t.front() == u'-';
        t.remove_prefix(1);
    }
    if (t.empty())
        return std::nullopt;
    int64_t valeur = 0;
    for (char16_t c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (valeur <= std::numeric_limits<int32_t>::max())
            valeur = valeur * 10 + (c - u'0');
    }
    if (negatif)
        valeur = -valeur;
    valeur = std::clamp<int64_t>(valeur, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(valeur);
}

// The loading overlay's delays go into a script statement: digits only, and
// not so many that they stop being a delay.
bool EstDelai(std::optional<UniChaine> const &texte)
{
    if (!texte || texte->EstVide() || texte->Texte().size() > 9)
        return false;
    for (char16_t c : texte->Texte())
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The number of an existing filter, written as the page writes it.
std::optional<unsigned int> CritereExistant(ResultatsRechercheAvanceePriveeGenerique const &p, UniChaine const &texte)
{
    std::u16string_view const t = texte.Texte();
    if (t.empty() || t.size() > 5 || t.front() == u'0')
        return std::nullopt;
    unsigned int n = 0;
    for (char16_t c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + static_cast<unsigned int>(c - u'0');
    }
    if (!p.AFiltre(n))
        return std::nullopt;
    return n;
}

std::string EnUTF8(UniChaine const &texte)
{
    return std::string(texte.PreteUTF8());
}

// One JSON object, compact, its members in byte order of their names, UTF-8
// kept as it is; a text the writer refuses gives no answer.
UniChaine EcrisJSON(std::map<std::string, UniChaine> const &membres)
{
    nlohmann::json objet = nlohmann::json::object();
    for (auto const &[nom, valeur] : membres)
        objet[nom] = EnUTF8(valeur);
    try {
        std::string const texte = objet.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
        return UniChaine(texte, UniChaine::kCodageUTF8);
    } catch (nlohmann::json::type_error const &) {
        return UniChaine();
    }
}

UniChaine PourJSON(UniChaine html)
{
    XMLGenerateurGenerique::EchappeChaineHTLMPourJSON(html);
    return html;
}

} // namespace

UniChaine ResultatsRechercheAvancee::ConvertirXMLVersHTML(UniChaine &xml, eTypeContenu type) const
{
    eLangue const langue = privee->langue;
    LibparlanceAbs *module = static_cast<int32_t>(langue) != 0 ? DonneModuleDeLangue(langue) : nullptr;
    UniChaine const attrLangue = EchappeAttributRA(XMLGenerateurOuvrageImpl::DonneAttributXMLLangue(langue));
    UniChaine const interface = EchappeAttributRA(contextePerso->DonneLocale().DonneChaineFormatISOPourXML());
    UniChaine const region =
        module != nullptr ? EchappeAttributRA(module->DonneRegionGraphies(*contextePerso)) : kRegionInconnue;
    UniChaine const typeContenu = EchappeAttributRA(DonneChaineTypeContenu(type));
    UniChaine enveloppe = UniChaine().Format(kDebutChargementAjax, &attrLangue, &interface, &region,
                                             &kOuvrageRechercheAvancee, &typeContenu);
    enveloppe += xml;
    enveloppe += DonneXMLBalisesDOption();
    enveloppe += kFinChargementAjax;
    xml = enveloppe;

    std::u16string html(ConvertirXMLAdaptatifVersHTML(type, xml).Texte());
    for (std::size_t p = 0; (p = html.find(kEspaceXHTML, p)) != std::u16string::npos;)
        html.erase(p, kEspaceXHTML.size());
    std::size_t const debut = html.find(u"<!DOCTYPE");
    if (debut != std::u16string::npos) {
        std::size_t const fin = html.find(u'>', debut);
        if (fin != std::u16string::npos)
            html.erase(debut, fin - debut + 1);
    }
    return UniChaine(std::u16string_view(html));
}

UniChaine ResultatsRechercheAvancee::DonneHTMLFiltresDynamique()
{
    UniChaine xml = DonneXMLFiltreDynamique();
    return ConvertirXMLVersHTML(xml, tcResultatsRA);
}

UniChaine ResultatsRechercheAvancee::DonneHTMLTri()
{
    UniChaine xml = DonneXMLTri();
    return ConvertirXMLVersHTML(xml, tcResultatsRA);
}

UniChaine ResultatsRechercheAvancee::GenerePage()
{
    // The page's lines first: they bring the page within bounds and release the
    // filters no line passes, which the other fragments then show.
    UniChaine mots = DonneXMLMotsSelonPage();
    UniChaine const htmlMots = PourJSON(ConvertirXMLVersHTML(mots, tcResultatsRA));
    UniChaine const filtres = PourJSON(DonneHTMLFiltresDynamique());
    UniChaine const tris = PourJSON(DonneHTMLTri());
    UniChaine pagination = DonneXMLPagination();
    UniChaine const htmlPagination = PourJSON(ConvertirXMLVersHTML(pagination, tcResultatsRA));
    return EcrisJSON({{"cardinalitay", DonneChaineCardinalitay(static_cast<uint32_t>(privee->nbTotalResultat))},
                      {"criteres", DonneCriteresPourParametresContenu(true)},
                      {"filtres", filtres},
                      {"mots", htmlMots},
                      {"nomAction", UniChaine(u"rafraichirRecherche")},
                      {"pagination", htmlPagination},
                      {"tris", tris}});
}

UniChaine ResultatsRechercheAvancee::DonneJavaScriptChangementTri(UniChaine const &type, UniChaine const &ordre)
{
    ResultatsRechercheAvanceePriveeGenerique &p = *privee;
    p.ordreTri = ordre;
    if (type == p.triAppliquay && p.noCritereEntete == 0)
        return GenerePage();
    p.triAppliquay = type;
    p.TrierMotsResultats();
    // The total counts the lines the query keeps before any of the page's
    // filters: count it without them, then put them back.
    nbk::TableTriee<unsigned int, nbk::ChaineN> valeurs;
    for (auto &[n, filtre] : p.commun->filtres) {
        valeurs.Insere(n, filtre.valeurCourante);
        filtre.valeurCourante = nbk::ChaineN();
    }
    p.MettreAJourMotsValides();
    p.RegrouperMotsValides();
    p.RafraichisCardinalitay();
    for (auto const &[n, valeur] : valeurs)
        p.Filtre(n).valeurCourante = valeur;
    p.MettreAJourMotsValides();
    p.RegrouperMotsValides();
    p.RemplisDecompteDesFiltres();
    return GenerePage();
}

UniChaine ResultatsRechercheAvancee::DonneJavaScriptChangementPage(int page)
{
    privee->pageCourante = page;
    privee->AssureLimitePageCourante();
    UniChaine mots = DonneXMLMotsSelonPage();
    UniChaine const htmlMots = PourJSON(ConvertirXMLVersHTML(mots, tcResultatsRA));
    UniChaine pagination = DonneXMLPagination();
    UniChaine const htmlPagination = PourJSON(ConvertirXMLVersHTML(pagination, tcResultatsRA));
    return EcrisJSON({{"mots", htmlMots},
                      {"nomAction", UniChaine(u"changementPageRecherche")},
                      {"pagination", htmlPagination}});
}

UniChaine ResultatsRechercheAvancee::DonneJavaScriptChangementFiltre(UniChaine const &critere, UniChaine const &valeur)
{
    privee->pageCourante = 1;
    if (valeur == FiltreTous())
        EnleveFiltreDynamique(critere);
    else
        AjouteFiltreDynamique(critere, valeur);
    return GenerePage();
}

UniChaine ResultatsRechercheAvancee::DonneJavaScriptChangementCaseACocher(UniChaine const &cle, UniChaine const &valeur)
{
    ResultatsRechercheAvanceePriveeGenerique &p = *privee;
    if (p.optionsRecherche != nullptr)
        // The engine reads the caller's own table, which the caller hands over
        // as writable; the result set only keeps a reading view of it.
        const_cast<TableOptionsRecherche *>(p.optionsRecherche)
            ->InsereOuRemplace(cle, valeur == TexteFaux() ? uint64_t(0) : uint64_t(1));
    UniChaine critere = cle;
    if (cle == kCleAccepteNonAlpha)
        critere = UniChaine(u"9997");
    else if (cle == kCleSlmtFormeCanonique)
        critere = UniChaine(u"9998");
    p.pageCourante = 1;
    if (valeur == FiltreTous())
        EnleveFiltreDynamique(critere);
    else
        AjouteFiltreDynamique(critere, valeur);
    return GenerePage();
}

UniChaine ResultatsRechercheAvancee::DonneJavaScript(ParametresLien const &parametres,
                                                     TableOptionsAffichage &optionsAffichage,
                                                     TableOptionsRecherche &optionsRecherche)
{
    std::optional<UniChaine> const action = TrouveValeurParametreDeLien(parametres, std::string("actionJavaScript"));
    if (!action || privee == nullptr)
        return UniChaine();
    // The busy flag and a stop asked for an earlier page never outlive the action.
    struct Execution {
        ResultatsRechercheAvancee &r;
        explicit Execution(ResultatsRechercheAvancee &r) : r(r) { Efface(true); }
        ~Execution() { Efface(false); }
        void Efface(bool enCours)
        {
            r.enExecutionDeRequete = enCours;
            r.delegue->interrompreBrusquement = false;
            r.delegue->interrompuParUtilisateur = false;
        }
    } const execution(*this);

    auto valeur = [&parametres](char const *nom) { return TrouveValeurParametreDeLien(parametres, std::string(nom)); };
    UniChaine const &nom = *action;
    if (nom == UniChaine(u"ajouterOverlay")) {
        std::optional<UniChaine> const initial = valeur("delaiInitial"), chargement = valeur("delaiChargement");
        if (!EstDelai(initial) || !EstDelai(chargement))
            return UniChaine();
        return UniChaine().Format(kScriptAjouteOverlay, &*initial, &*chargement);
    }
    if (nom == UniChaine(u"changementTri")) {
        std::optional<UniChaine> const type = valeur("type"), ordre = valeur("ordre");
        if (!type || !ordre)
            return UniChaine();
        bool offert = false;
        for (UniChaine const &tri : privee->trisDisponibles)
            offert = offert || tri == *type;
        if (!offert || (*ordre != kOptionAffichageRAOrdreTriCroissant && *ordre != kOptionAffichageRAOrdreTriDecroissant))
            return UniChaine();
        optionsAffichage.InsereOuRemplace(kOptionAffichageRATriAppliquay, *type);
        optionsAffichage.InsereOuRemplace(kOptionAffichageRAOrdreTri, *ordre);
        return DonneJavaScriptChangementTri(*type, *ordre);
    }
    if (nom == UniChaine(u"changementPage")) {
        std::optional<int32_t> const page = LisEntier(valeur("pages"));
        if (!page)
            return UniChaine();
        UniChaine const reponse = DonneJavaScriptChangementPage(*page);
        // The page kept is the one shown, never the text the link carried.
        optionsAffichage.InsereOuRemplace(kOptionAffichageRAPageCourante,
                                          UniChaine::DonneNombreFormatay(DLocale(), privee->pageCourante));
        return reponse;
    }
    if (nom == UniChaine(u"changementFiltre")) {
        std::optional<UniChaine> const type = valeur("type"), choix = valeur("valeur");
        if (!type || !choix || !CritereExistant(*privee, *type))
            return UniChaine();
        optionsAffichage.InsereOuRemplace(*type, *choix);
        optionsAffichage.InsereOuRemplace(kOptionAffichageRAPageCourante, UniChaine(u"1"));
        return DonneJavaScriptChangementFiltre(*type, *choix);
    }
    if (nom == UniChaine(u"caseACocher")) {
        std::optional<UniChaine> const cle = valeur("cle"), choix = valeur("valeur");
        if (!cle || !choix || (*cle != kCleAccepteNonAlpha && *cle != kCleSlmtFormeCanonique))
            return UniChaine();
        if (*choix != TexteVrai() && *choix != TexteFaux() && *choix != FiltreTous())
            return UniChaine();
        optionsRecherche.InsereOuRemplace(*cle, *choix == TexteVrai() ? uint64_t(1) : uint64_t(0));
        optionsAffichage.InsereOuRemplace(kOptionAffichageRAPageCourante, UniChaine(u"1"));
        return DonneJavaScriptChangementCaseACocher(*cle, *choix);
    }
    if (nom == UniChaine(u"resultatsAsync")) {
        std::optional<int32_t> const aPartirDe = LisEntier(valeur("aPartirDe")), nb = LisEntier(valeur("nb"));
        std::optional<UniChaine> const placeholder = valeur("idPlaceholder");
        if (!aPartirDe || !nb || !placeholder)
            return UniChaine();
        UniChaine mots = DonneXMLMotsSelonIdx(*aPartirDe, *nb);
        return EcrisJSON({{"idPlaceholder", *placeholder},
                          {"mots", PourJSON(ConvertirXMLVersHTML(mots, tcResultatsRA))},
                          {"nomAction", UniChaine(u"resultatsRechercheAsync")}});
    }
    return UniChaine();
}
