// What the multi-word results page sends back to the engine: the bytes are a
// link's query string, read as the host reads it, then given to the readers of
// the page's display and search options, to the page script's answer (filter,
// sort and check-box changes) and to the filter column's related content, on a
// fixture page of four results. None may throw; the script's answer is empty or
// one JSON object whose members are all strings; the page written after the
// change still holds every result.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/GraineFuzz.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/PagesMultiMots.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"

namespace {

using G = XMLGenerateurMultiMotsImpl;

class PageFuzz final : public G {
public:
    PageFuzz(ContextePerso &contexte, UniChaine const &vedette) : G(contexte, vedette)
    {
        MetsVedette(MotHomographePourLien(nullptr, eLangue::Francais, vedette, vedette, vedette), false);
        PreteClesTri() = {UniChaine(u"par pertinence"), UniChaine(u"alphabétique"), UniChaine(u"par catégorie")};
        Ajoute(ktemLocution, u"tirer au clair", true);
        Ajoute(ktemLocution, u"tirer parti", false);
        Ajoute(ktemLocutionFautive, u"tirer profit", true);
        Ajoute(ktemTraduction, u"to make the most", true);
        MetsATraductions(true);
        AppliquerTri();
    }
    using G::DonneCriteresPourParametresContenu;

private:
    void Ajoute(eTypeElementMultiMots type, char16_t const *texte, bool dansContenu)
    {
        ResultatMultiMots r;
        r.MetsElement(ElementMultiMots(eLangue::Francais, type, UniChaine(texte)));
        r.MetsDansContenu(dansContenu);
        PreteResultats().push_back(std::move(r));
    }
};

::testing::NiceMock<fixture::ContextePersoFake> &Contexte()
{
    static auto *contexte = new ::testing::NiceMock<fixture::ContextePersoFake>();
    return *contexte;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // A context of its own, gone before the seeds' writer exits.
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    PageFuzz page(contexte, UniChaine(u"tirer | parti"));
    page.MetsRechercheEclair(true);
    page.PreteOptionsAffichage()[UniChaine(u"MotsTrouves")] = UniChaine(u"DansLentree");
    page.PreteOptionsAffichage()[UniChaine(u"TypeDeResultats")] = UniChaine(u"a|b\\c");
    // The page's own parameters, then what its script sends.
    Graines graines = {to_string(page.DonneCriteresPourParametresContenu(true))};
    for (char const *lien :
         {"actionJavaScript=changementFiltre&type=MotsTrouves&valeur=DansLentree",
          "actionJavaScript=changementFiltre&type=TypeDeResultats&valeur=tous",
          "actionJavaScript=changementTri&type=alphab%C3%A9tique&ordre=decroissant",
          "actionJavaScript=changementTri&type=par%20cat%C3%A9gorie&ordre=x",
          "actionJavaScript=caseACocher&cle=AfficherTrad&valeur=faux",
          "typeContenu=filtresMultimot",
          "kOptionMultiMotsTri=alphab%C3%A9tique&kOptionMultiMotsOrdreTri=croissant"})
        graines.emplace_back(lien);
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    std::string const texte(reinterpret_cast<char const *>(donnees), taille);
    ParametresLien const parametres = InterpreterQueryString(texte, true);

    XMLGenerateurMultiMots::TableOptionsPage options;
    InterfaceRovavo_OptionRecherche recherche;
    XMLGenerateurMultiMots::DeserialiseOptions(parametres, options, recherche);
    if (options.Taille() > static_cast<std::size_t>(XMLGenerateurMultiMots::kMaxOptionsLien))
        std::abort();
    (void)XMLGenerateurMultiMots::DonneOptionsAvecParametresAction(parametres);

    // The options read become the page's, as the converter copies them.
    PageFuzz page(Contexte(), UniChaine(u"tirer parti"));
    for (auto const &e : options)
        page.PreteOptionsAffichage().InsereOuRemplace(e.first, e.second);
    page.MetsRechercheEclair(recherche.RechercheEclair);
    page.MetsMotsProches(recherche.TousLesResultats);

    UniChaine const reponse = page.DonneJavaScript(parametres);
    if (!reponse.EstVide()) {
        nlohmann::json const json = nlohmann::json::parse(to_string(reponse), nullptr, false);
        if (!json.is_object() || json.size() != 7)
            std::abort();
        for (auto const &membre : json)
            if (!membre.is_string())
                std::abort();
    }
    (void)page.GenereXMLContenuConnexe(nullptr, parametres, false);
    if (page.Cardinalitay() != 4 || page.PreteResultatsFiltres().size() > 4)
        std::abort();
    std::string const xml = to_string(page.DonneXMLPartiel(XMLGenerateurGenerique::tcResultatsMultimot));
    if (xml.find("<multimots nb_resultats=\"4\">") == std::string::npos)
        std::abort();
    return 0;
}
