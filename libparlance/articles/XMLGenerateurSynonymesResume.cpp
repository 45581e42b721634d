// The synonyms generator for other views: the summary, the word list, and the
// see-also levels loaded into a shown page (the request of its script and the
// JSON answer).

#include <algorithm>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/constants/VocabulaireSynonymes.h"

// ---- Summary ----

UniChaine XMLGenerateurSynonymesImpl::DonneResume(uint32_t longueur, uint8_t *nb)
{
    // The caller may pass no counter: a local one stands in, so the rest writes through nbSyns
    // without testing it. The count is set to 0 before the first exit, so a retained article gives
    // an empty text and a count of 0.
    uint8_t compte = 0;
    uint8_t *const nbSyns = nb ? nb : &compte;
    *nbSyns = 0;
    UniChaine resume;
    if (EstArticleRetenu())
        return resume;
    // The two limits start equal, but only limite receives the allowance made below for the tags
    // of the marks.
    uint32_t limite = longueur;
    uint32_t limiteCoupe = longueur;
    // The headword's marks come first, and only when there is at least one super-sense to follow
    // them. The 9 added to limite are the units of the two tags, 4 and 5; the space after them
    // still counts as text.
    auto marquesVedette = [&] {
        if (marques.empty() || superSens.empty())
            return;
        resume += UniChaine(u"<pn>");
        resume += DonneResumePourListeMarque(marques, &limite);
        resume += UniChaine(u"</pn> ");
        limite += 9;
    };
    // One walk over the visible super-senses and levels. With false it writes plain synonyms only,
    // with true also the other types that the display settings admit. It stops as soon as the text
    // passes limite.
    auto passe = [&](bool tousTypes) {
        for (auto const &s : superSens) {
            if (EstCache(s->censure))
                continue;
            for (auto const &niveau : s->niveaux) {
                if (EstCache(niveau->censure))
                    continue;
                DonneResumeSynonyme(resume, *niveau, 0, tousTypes, limite, nbSyns);
                CoupeChainePourResume(resume, limiteCoupe);
                if (static_cast<uint32_t>(resume.Longueur()) > limite)
                    return;
            }
            CoupeChainePourResume(resume, limiteCoupe);
            if (static_cast<uint32_t>(resume.Longueur()) > limite)
                return;
        }
    };
    marquesVedette();
    passe(false);
    // Plain synonyms that leave room are not completed at the end: the summary is written again
    // from nothing with every admitted type, in the order of the tree. limite goes back to
    // longueur first, or the tags of the marks would be allowed for twice.
    if (static_cast<uint32_t>(resume.Longueur()) < limite) {
        resume = UniChaine();
        *nbSyns = 0;
        limite = longueur;
        marquesVedette();
        passe(true);
    }
    CoupeChainePourResume(resume, limiteCoupe);
    // The closing sign depends on the last unit left by the cut: after a strict delimiter neither
    // an ellipsis nor a full stop is added.
    bool const finDelimitee =
        !resume.EstVide() && UniCaractere::EstDelimiteurStrict(resume.Texte()[resume.Texte().size() - 1]);
    if (static_cast<uint32_t>(resume.Longueur()) > limite && !finDelimitee)
        resume += UniChaine(u"…");
    else if (!resume.EstVide() && !finDelimitee)
        resume += UniChaine(u".");
    return resume;
}

void XMLGenerateurSynonymesImpl::DonneResumeSynonyme(UniChaine &resume, NivSyn const &niveau, int32_t element,
                                                     bool tousTypes, uint32_t &limite, uint8_t *nb)
{
    // A level typed kSynonymes takes the type handed down by its parent. Without tousTypes, a
    // synonyms level under a hyponyms level is therefore left out, since its element is no longer
    // kSynonymes.
    int32_t const type = niveau.type == kSynonymes ? element : niveau.type;
    bool const ecrire = !niveau.syns.empty() && ((niveau.type == kSynonymes && element == kSynonymes) ||
                                                (tousTypes && OnAfficheElement(static_cast<ElementAffichable>(type))));
    if (ecrire) {
        // No comma at the start of the summary, nor just after the headword's marks, which end
        // with their own space.
        if (!resume.EstVide() && !resume.TerminePar(UniChaine(u"</pn> ")))
            resume += UniChaine(u", ");
        if (!niveau.marques.empty()) {
            // limite is a reference, so an allowance made for these marks also reaches the length
            // tests of the callers.
            resume += DonneResumePourListeMarque(niveau.marques, &limite);
            resume += UniChaine(u" ");
        }
        bool premier = true;
        for (Syn const &syn : niveau.syns) {
            if (!premier)
                resume += UniChaine(u", ");
            premier = false;
            resume += UniChaine(syn.mot);
            // The count stops at 255; one more would bring the byte back to 0.
            if (*nb < 255)
                ++*nb;
            // The word that crosses the limit is kept whole here, and DonneResume does the
            // cutting. Each caller repeats the test, which unwinds the recursion.
            if (static_cast<uint32_t>(resume.Longueur()) > limite)
                return;
        }
    }
    for (auto const &sous : niveau.sousNiveaux) {
        if (EstCache(sous->censure))
            continue;
        DonneResumeSynonyme(resume, *sous, type, tousTypes, limite, nb);
        if (static_cast<uint32_t>(resume.Longueur()) > limite)
            return;
    }
}

// ---- Word list ----

void XMLGenerateurSynonymesImpl::DonneListeSynonyme(std::list<SynonymePourIndex> &liste, bool expressionsSeulement)
{
    // Unlike the summary, the word list skips nothing for censorship: each entry carries a flag
    // instead.
    for (auto const &s : superSens) {
        // A super-sense is pronominal by the start of its title, with the typographic or the
        // straight apostrophe, and the answer holds for all its levels.
        bool const pronominal = s->titre.CommencePar(UniChaine(u"se "), UniChaine::kMalgrayBlancsEtPonct) ||
                                s->titre.CommencePar(UniChaine(u"s’"), UniChaine::kMalgrayBlancsEtPonct) ||
                                s->titre.CommencePar(UniChaine(u"s'"), UniChaine::kMalgrayBlancsEtPonct);
        for (auto const &niveau : s->niveaux)
            DonneListeSynonyme(liste, *niveau, 0, expressionsSeulement, pronominal);
    }
}

void XMLGenerateurSynonymesImpl::DonneListeSynonyme(std::list<SynonymePourIndex> &liste, NivSyn const &niveau,
                                                    int32_t element, bool expressionsSeulement, bool pronominal)
{
    bool const censure = niveau.censure || EstVedetteCensuree();
    int32_t const type = niveau.type == kSynonymes ? element : niveau.type;
    // The title of a level is an entry of its own, with type -1 and no fragment, even when only
    // expressions are asked for.
    if (!niveau.titre.EstVide()) {
        UniChaine titre = niveau.titre;
        titre.NettoieBlancs();
        liste.emplace_back(titre, -1, pronominal, UniChaine(), censure);
    }
    for (Syn const &syn : niveau.syns) {
        // An expression is a text with a space or one flagged as such: "coup de main" passes by
        // its spaces, a single word only by its flag.
        bool const blanc = syn.mot.Prete().find(u' ') != std::u16string_view::npos;
        if (expressionsSeulement && !blanc && !syn.expression)
            continue;
        liste.emplace_back(UniChaine(syn.mot), type, pronominal, syn.Fragment(), censure);
    }
    for (auto const &sous : niveau.sousNiveaux)
        DonneListeSynonyme(liste, *sous, type, expressionsSeulement, pronominal);
}

// ---- See-also loading ----

UniChaine XMLGenerateurSynonymesImpl::DonneJavaScriptVoirAussiSousSyn(uint32_t dernier)
{
    // The numbering goes on from the page's last identifier. With 40 in the page the counter
    // starts at 41, and a synonym written from there takes 42.
    compteIDLienUnique = static_cast<int32_t>(dernier) + 1;
    PreteXML() = UniChaine();
    GenereXMLDebutChargementAjax(tcSynonymes);
    for (auto const &s : superSens)
        GenereXML(*s);
    GenereXMLFinChargementAjax();
    UniChaine html = ConvertirXMLAdaptatifVersHTML(tcSynonymes, PreteXML());
    EchappeChaineHTLMPourJSON(html);
    return html;
}

UniChaine XMLGenerateurSynonymesImpl::GenereJavaScriptMiseAJourDynamique(InterfaceRovavo_MotResultat *mot,
                                                                         InterfaceRovavo *, ParametresLien &parametres)
{
    std::optional<UniChaine> const action = TrouveValeurParametreDeLien(parametres, std::string("nomAction"));
    if (!action || *action != xmlsyn::kActionVoirAussiSousSyns)
        return UniChaine();
    return DonneJSAsyncVoirAussiSousSyn(parametres, mot, DonneOptionsPage(), options, fabriqueConvertisseur);
}

namespace {

// The deepest nesting of arrays and objects of a JSON text, strings skipped; the
// request is refused before it is parsed when it nests deeper than a real one.
int ProfondeurJSON(std::string_view texte)
{
    // Brackets inside strings do not count: [{"a":"["}] gives 2. A closing bracket too many takes
    // the depth below 0, but the parser refuses the text at that same bracket.
    int profondeur = 0;
    int maximum = 0;
    bool chaine = false;
    bool echappe = false;
    for (char c : texte) {
        if (chaine) {
            if (echappe)
                echappe = false;
            else if (c == '\\')
                echappe = true;
            else if (c == '"')
                chaine = false;
            continue;
        }
        if (c == '"')
            chaine = true;
        else if (c == '[' || c == '{')
            maximum = std::max(maximum, ++profondeur);
        else if (c == ']' || c == '}')
            --profondeur;
    }
    return maximum;
}

// The last identifier of the page: the number after the last "_", 0 without one.
uint32_t DernierIdentifiant(UniChaine const &texte)
{
    std::u16string const &t = texte.Texte();
    std::size_t const position = t.rfind(u'_');
    // A text without "_" or ending with it gives 0, which the caller takes as a refusal;
    // "syn_12_57" gives 57.
    if (position == std::u16string::npos || position + 1 >= t.size())
        return 0;
    int64_t const valeur = UniChaine(std::u16string_view(t).substr(position + 1)).DonneEntier();
    // A negative or huge identifier names no page element.
    if (valeur <= 0 || valeur > INT32_MAX / 2)
        return 0;
    return static_cast<uint32_t>(valeur);
}

} // namespace

UniChaine XMLGenerateurSynonymesImpl::DonneJSAsyncVoirAussiSousSyn(ParametresLien const &parametres,
                                                                   InterfaceRovavo_MotResultat const *mot,
                                                                   uint8_t preferences,
                                                                   nbk::TableTriee<UniChaine, UniChaine> const &options,
                                                                   FabriqueConvertisseur const &fabrique)
{
    if (!mot || !fabrique)
        return UniChaine();
    std::optional<UniChaine> const dernierId = TrouveValeurParametreDeLien(parametres, std::string("dernierIdSyn"));
    std::optional<UniChaine> const element = TrouveValeurParametreDeLien(parametres, std::string("elemAffichable"));
    auto const json = parametres.find("json");
    if (!dernierId || !element || json == parametres.end())
        return UniChaine();
    uint32_t dernier = DernierIdentifiant(*dernierId);
    std::optional<DonneesSynonymes::Groupe> const groupe = Groupe(static_cast<int32_t>(element->DonneEntier()));
    if (dernier == 0 || !groupe)
        return UniChaine();
    if (json->second.size() > kTailleMaxJSON || ProfondeurJSON(json->second) > kProfondeurMaxJSON)
        return UniChaine();
    // With exceptions turned off, a malformed text comes back as a discarded value, tested next.
    nlohmann::json const demande = nlohmann::json::parse(json->second, nullptr, false);
    if (demande.is_discarded() || !demande.is_array())
        return UniChaine();

    uint8_t const prefs = static_cast<uint8_t>(preferences | 0x02);
    nlohmann::json contenus = nlohmann::json::array();
    size_t demandes = 0;
    for (nlohmann::json const &entree : demande) {
        // An entry of the wrong shape is passed over and the others are still answered. It does
        // not count towards kMaxSensDemandes, since the counter rises only after these tests.
        if (!entree.is_object())
            continue;
        auto const sens = entree.find("idSensSyn");
        auto const idSyn = entree.find("idSyn");
        if (sens == entree.end() || idSyn == entree.end() || !idSyn->is_string())
            continue;
        uint32_t noSens = 0;
        if (sens->is_boolean())
            noSens = sens->get<bool>() ? 1 : 0;
        else if (sens->is_number_integer())
            noSens = static_cast<uint32_t>(sens->get<int64_t>());
        else if (sens->is_number_float()) {
            // The range is tested before the conversion, which is undefined for a double outside
            // it; NaN fails the first comparison. 12.0 gives 12, and 4294967296.0 gives 0, which
            // is skipped below.
            double const v = sens->get<double>();
            noSens = v >= 0 && v < 4294967296.0 ? static_cast<uint32_t>(v) : 0;
        } else
            continue;
        std::string const &cible = idSyn->get_ref<std::string const &>();
        if (noSens == 0 || cible.empty())
            continue;
        if (++demandes > kMaxSensDemandes)
            break;
        try {
            std::unique_ptr<XMLConvertisseurSynonymesML> convertisseur = fabrique(prefs, options);
            if (!convertisseur)
                continue;
            std::unique_ptr<XMLGenerateurSynonymesImpl> generateur = convertisseur->Conv(noSens, *groupe);
            if (!generateur)
                continue;
            // Each answer starts after the identifiers of the one before: if this one ends at 44,
            // the next sets its counter to 45. An exception in the writing leaves dernier as it
            // was and adds no content.
            UniChaine const contenu = generateur->DonneJavaScriptVoirAussiSousSyn(dernier);
            dernier = static_cast<uint32_t>(generateur->DonneCompteIDLienUnique());
            contenus.push_back({{"contenu", to_string(contenu)}, {"idSyn", cible}});
        } catch (nbk::exceptions::Exception const &e) {
            // A damaged record costs its sense only.
            Journalisation::AjouteEntree(DJournalisation(u"Synonymes"), NiveauErreur,
                                         ("Voir aussi illisible pour le sens " + std::to_string(noSens) + " : " +
                                          to_string(e.MessageComplet()))
                                             .c_str());
        }
    }
    // A valid request with no usable sense still gets an object with an empty list, whereas a
    // refused one gets an empty text.
    nlohmann::json const reponse = {{"listeContenus", std::move(contenus)}, {"nomAction", "chargeSousNiveauSyn"}};
    // Invalid UTF-8 is replaced in the output; the default handler would throw and lose the whole
    // answer.
    return UniChaine(reponse.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(),
                     UniChaine::kCodageUTF8);
}
