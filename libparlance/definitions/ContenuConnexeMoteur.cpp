// The engine's own related-content services, installed when the engine starts:
// the lexical interface of the context, the words of encoded fragments, the
// work generator base (usage-mark descriptions, missing translations,
// pronunciations not found), the multi-word page's filter column and translation
// view, the synonyms and conjugation articles of the
// language modules, the quotations and the lexical field of a word, and the
// conversion through our sheets. The other works' own generators come with
// their articles; until then they answer none, and their related content is
// empty.

#include <memory>
#include <optional>
#include <utility>

#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"
#include "libparlance/combinations/ChLex.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/definitions/ContenuConnexe.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/FabriquesGenerateurs_p.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"

namespace libparlance {

namespace {

// The lexical-field page of a link, which keeps the field it shows: the page
// holds the results without owning them.
struct ResultatsDeLaPage {
    std::unique_ptr<ResultatsChLex> resultats;
};

class ChampLexicalDuLien final : private ResultatsDeLaPage, public XMLGenerateurChampLexicalImpl {
public:
    ChampLexicalDuLien(ContextePerso const &contexte, std::unique_ptr<ResultatsChLex> champ)
        : ResultatsDeLaPage{std::move(champ)},
          XMLGenerateurChampLexicalImpl(contexte, ResultatsDeLaPage::resultats.get(), false, true, 0, 0)
    {
    }
};

// A small decimal number of the link, or none.
std::optional<int> NombreDuLien(ParametresLien const &parametres, char const *cle)
{
    auto const it = parametres.find(cle);
    if (it == parametres.end() || it->second.empty() || it->second.size() > 9)
        return std::nullopt;
    int n = 0;
    for (char c : it->second) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

nbk::TableTriee<UniChaine, UniChaine> Table(TableOptionsContenu const &options)
{
    nbk::TableTriee<UniChaine, UniChaine> table;
    for (auto const &[cle, valeur] : options)
        table.InsereOuRemplace(cle, valeur);
    return table;
}

class ServicesContenuConnexeMoteur final : public ServicesContenuConnexe {
public:
    std::unique_ptr<InterfaceRovavo> CreeInterface(ContextePerso const &contexte) override
    {
        return InterfaceRovavoImpl::CreeInstanceUnique(contexte);
    }
    // The engine's interface answers for every loaded language.
    InterfaceRovavo *InterfaceDeLangue(InterfaceRovavo &interface, eLangue) override { return &interface; }
    std::unique_ptr<InterfaceRovavo> CreeInterfaceDuModule(ContextePerso const &contexte, eLangue langue) override
    {
        LibparlanceAbs *module = DonneModuleDeLangue(langue);
        if (!module)
            return nullptr;
        return std::unique_ptr<InterfaceRovavo>(module->CreeInterfaceRovavo(contexte, nullptr));
    }
    std::unique_ptr<Mot> MotResultatAvecFragmentEncoday(InterfaceRovavo &interface, UniChaine const &fragment) override
    {
        return std::unique_ptr<Mot>(interface.MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
    }

    // The synonyms article only, under the link's sort, intensity and marks.
    Generateur DonneGenerateurSynonymes(InterfaceRovavo &interface, Mot &mot, ParametresLien const &parametres) override
    {
        auto *impl = dynamic_cast<InterfaceRovavoImpl *>(&interface);
        if (!impl)
            return nullptr;
        XMLGenerateurSynonymesImpl *synonymes = nullptr;
        impl->DonneGenerateurSynAntImpl(&mot, &synonymes, nullptr, parametres);
        return Generateur(synonymes);
    }
    // The definitions article of the word, under the link's definition
    // preferences; a new generator for each link, so that no request sees
    // what an earlier one asked to highlight.
    Generateur DonneGenerateurDefImpl(InterfaceRovavo &interface, Mot &mot, ParametresLien parametres) override
    {
        auto *impl = dynamic_cast<InterfaceRovavoImpl *>(&interface);
        if (!impl)
            return nullptr;
        return Generateur(impl->DonneGenerateurDefImpl(&mot, std::move(parametres)));
    }
    Generateur DonneGenerateurHistorique(InterfaceRovavo &, Mot &, ParametresLien) override { return nullptr; }
    Generateur DonneGenerateurOuvrageImpl(InterfaceRovavo &interface) override
    {
        return std::make_unique<XMLGenerateurOuvrageImpl>(interface.DonneContextePerso());
    }
    // The module's conjugation tables under the options the link names.
    Generateur DonneGenerateurConjugParams(InterfaceRovavo &interface, Mot &mot, ParametresLien parametres) override
    {
        auto *impl = dynamic_cast<InterfaceRovavoImpl *>(&interface);
        if (!impl)
            return nullptr;
        return Generateur(impl->DonneGenerateurConjugParams(&mot, std::move(parametres)));
    }

    Generateur DonneGenerateurCitations(InterfaceRovavo &interface, Mot &mot, ParametresLien const &parametres) override
    {
        auto *impl = dynamic_cast<InterfaceRovavoImpl *>(&interface);
        if (!impl)
            return nullptr;
        if (parametres.find("noCombi") != parametres.end()) {
            std::optional<int> const noCombi = NombreDuLien(parametres, "noCombi");
            if (!noCombi)
                return nullptr;
            return Generateur(impl->DonneGenerateurCitations(&mot, *noCombi));
        }
        return Generateur(impl->DonneGenerateurCitations(&mot, std::optional<bool>()));
    }
    // The word's field, with its filters; the link's content parameters choose
    // the sense and group.
    Generateur DonneGenerateurChampLexical(InterfaceRovavo &interface, Mot &mot, ParametresLien const &) override
    {
        auto *impl = dynamic_cast<InterfaceRovavoImpl *>(&interface);
        if (!impl)
            return nullptr;
        std::unique_ptr<ResultatsChLex> champ(impl->DonneChampLexical(&mot));
        if (!champ)
            return nullptr;
        auto page = std::make_unique<ChampLexicalDuLien>(impl->DonneContextePerso(), std::move(champ));
        page->MetsVedette(XMLGenerateurOuvrageImpl::MotHomographePourLien(impl, mot, fabriques::NumeroMotParent(mot)),
                          mot.EstCensurable());
        return page;
    }

    std::vector<std::unique_ptr<Mot>> IdentifieMotsPourMultimot(ContextePerso const &, UniChaine const &,
                                                                eLangue) override
    {
        return {};
    }
    // The translation view of the words' multi-word page.
    UniChaine XMLTraductionMultiMots(InterfaceRovavo &interface, std::vector<std::unique_ptr<Mot>> const &mots,
                                     UniChaine const &texte, eLangue langue,
                                     DemandeTraductionMultiMots const &demande) override
    {
        auto *impl = dynamic_cast<InterfaceRovavoImpl *>(&interface);
        if (!impl)
            return UniChaine();
        InterfaceRovavo_OptionRecherche option;
        option.RechercheEclair = demande.optionsRecherche[0];
        option.InterjectionEnTete = demande.optionsRecherche[1];
        option.OptionConvertisseur1 = demande.optionsRecherche[2];
        option.OptionConvertisseur2 = demande.optionsRecherche[3];
        option.TousLesResultats = demande.optionsRecherche[4];
        option.Langue = langue;
        std::unique_ptr<XMLGenerateurMultiMots> page(impl->DonneGenerateurMultiMots(
            mots, texte, langue, option, Table(demande.options), Table(demande.affichage)));
        return page ? page->DonneXMLTraductionMM() : UniChaine();
    }
    // The filter column of the page the link's options name, searched anew.
    UniChaine XMLFiltresMultiMots(InterfaceRovavo &interface, ParametresLien const &optionsMultiMots,
                                  TableOptionsContenu const &options, eLangue langue,
                                  ParametresLien const &parametresContenu) override
    {
        auto *impl = dynamic_cast<InterfaceRovavoImpl *>(&interface);
        std::optional<UniChaine> const vedette = TrouveValeurParametreDeLien(optionsMultiMots, std::string("vedette"));
        int const bit = static_cast<int>(langue);
        if (!impl || !vedette || bit < 0 || bit > 3)
            return UniChaine();
        XMLGenerateurMultiMots::TableOptionsPage affichage;
        InterfaceRovavo_OptionRecherche option;
        option.Langue = langue;
        XMLGenerateurMultiMots::DeserialiseOptions(optionsMultiMots, affichage, option);
        std::unique_ptr<XMLGenerateurMultiMots> page(
            impl->DonneGenerateurMultiMots(*vedette, option, Table(options), 1u << bit, affichage, nullptr));
        return page ? page->GenereXMLContenuConnexe(&interface, parametresContenu, false) : UniChaine();
    }
    UniChaine XMLDefinitionsMultiples(InterfaceRovavo &, std::vector<std::unique_ptr<Mot>>) override
    {
        return UniChaine();
    }
    // The link's query runs on a controller of the interface's context; the
    // result set writes the content the link names (the filters column).
    UniChaine XMLRechercheAvancee(InterfaceRovavo &interface, ParametresLien parametresGenerateur,
                                  ParametresLien const &parametresContenu) override
    {
        // The context is the caller's own, handed to the interface as read-only:
        // the controller only reads it and its dictionaries.
        ContextePerso &contexte = const_cast<ContextePerso &>(interface.DonneContextePerso());
        CtrlRechercheAvancee ctrl(contexte);
        CtrlRechercheAvancee::TableOptionsRecherche optionsRecherche;
        CtrlRechercheAvancee::TableOptionsAffichage optionsAffichage;
        std::unique_ptr<ResultatsRechercheAvancee> const resultats =
            ctrl.ExecuteRequete(std::move(parametresGenerateur), optionsRecherche, optionsAffichage, &interface);
        if (!resultats)
            return UniChaine();
        return resultats->GenereXMLContenuConnexe(&interface, parametresContenu, false);
    }

    PrefsAffichageContenu DonnePrefsAffichage(ContextePerso const &contexte) override
    {
        PrefsAffichageContenu prefs;
        prefs.affichagePolice = static_cast<int32_t>(contexte.DonnePrefs().DonneAffichagePolice());
        XMLGenerateurOuvrageImpl const generateur(contexte);
        prefs.plateforme = generateur.DonnePlateforme();
        prefs.modeSombre = !generateur.DonneXMLModeSombre().EstVide();
        return prefs;
    }
    UniChaine ConvertirXMLAdaptatifVersHTML(XMLGenerateurGenerique::eTypeContenu type, UniChaine const &xml) override
    {
        return XMLGenerateurGenerique::ConvertirXMLAdaptatifVersHTML(type, xml);
    }
};

} // namespace

ServicesContenuConnexe &DonneServicesContenuConnexeMoteur()
{
    static ServicesContenuConnexeMoteur services;
    return services;
}

} // namespace libparlance
