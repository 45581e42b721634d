// The advanced-search page's script actions: the bytes are a link's query
// string (decoded), handed to a copy of one fixture result set of 60 words
// with the caller's option tables. Whatever the link holds, the answer is
// empty, the overlay statement with two delays, or one JSON object; the
// current page stays within the pages and the busy flags end cleared.

#include <cstdlib>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/tests/fixture/FormeDicoNeutre.h"
#include "libparlance/tests/fixture/MotRechercheAvanceeReglable.h"
#include "libparlance/tests/fixture/RequeteMotRA.h"

namespace {

using Mot = fixture::MotRechercheAvanceeReglable;

// Hands the result set a word prepared in advance. The form's text and number are taken from that
// word, so the two agree from the start.
class FormeAvecMot : public fixture::FormeDicoNeutre, public SourceMotRechercheAvancee {
public:
    // Bases are initialised before members, so the base reads the parameter before the move
    // empties it.
    explicit FormeAvecMot(std::shared_ptr<Mot> mot) : FormeDicoNeutre(mot->forme, mot->noMot), mot(std::move(mot)) {}
    std::shared_ptr<MotRechercheAvancee> CreeMotRechercheAvancee() const override { return mot; }
    eLangue Langue() const override { return mot->langue; }
    std::shared_ptr<Mot> mot;
};

// Init receives the addresses of ctrl and of both tables; declared before resultats, they are
// built earlier and destroyed later than it.
struct Fixture {
    CtrlRechercheAvancee ctrl{fuzz::ContexteLexique()};
    ResultatsRechercheAvancee::TableOptionsRecherche options;
    ResultatsRechercheAvancee::TableOptionsAffichage affichage;
    ResultatsRechercheAvancee resultats{fuzz::ContexteLexique()};

    Fixture()
    {
        options.Insere(rdico::AccepteNonAlpha, 1);
        auto const requete = fixture::RequeteMotRA(u"a*");
        ResultatsRechercheAvanceePriveeGenerique::ListeFormes formes;
        for (int i = 0; i < 60; ++i) {
            auto mot = std::make_shared<Mot>();
            std::u16string forme = u"a00";
            // Two digits are enough for 60 words: number 37 becomes a37.
            forme[1] = static_cast<char16_t>(u'0' + i / 10);
            forme[2] = static_cast<char16_t>(u'0' + i % 10);
            // Nine words (3, 10 and so on to 59) carry characters that JSON or HTML must escape;
            // a03 grows from 3 units to 8.
            if (i % 7 == 3)
                forme += u"-\\\"<&";
            mot->forme = nbk::ChaineN(std::u16string_view(forme));
            mot->noMot = static_cast<unsigned int>(100 + i);
            mot->nombreDeLettres = forme.size();
            mot->pertinence = 1 + i;
            mot->langue = static_cast<eLangue>(1);
            mot->categGrammaticale = {i % 3 == 0 ? 4 : 1, nbk::ChaineN(i % 3 == 0 ? u"verbe" : u"nom")};
            mot->categ = mot->categGrammaticale;
            // Must stay the same test as for the suffix, so that the flag agrees with the
            // spelling.
            mot->contientNonAlpha = i % 7 == 3;
            // The steps 3, 5 and 7 share no factor, so the properties mix: word 10 is flagged
            // here, has the suffix and is a "nom".
            mot->estFormeFlechie = i % 5 == 0;
            formes.Ajoute(std::make_shared<FormeAvecMot>(mot));
        }
        // A constant draw keeps a run repeatable for the same input.
        resultats.MetsTirage([] { return 0u; });
        resultats.Init(&ctrl, requete, formes, &options, &affichage, nullptr, nullptr);
    }
};

Fixture &LaFixture()
{
    // Built on the first call and never deleted, so the 60 words are made once per process and no
    // destructor runs at exit.
    static Fixture *f = new Fixture;
    return *f;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {
        "actionJavaScript=changementPage&pages=2",
        "actionJavaScript=changementPage&pages=-99999999999",
        "actionJavaScript=changementTri&type=alphab%C3%A9tique&ordre=decroissant",
        "actionJavaScript=changementTri&type=par%20pertinence&ordre=croissant",
        "actionJavaScript=changementFiltre&type=2&valeur=4",
        "actionJavaScript=changementFiltre&type=2&valeur=tous",
        "actionJavaScript=caseACocher&cle=AccepteNonAlpha&valeur=faux",
        "actionJavaScript=caseACocher&cle=SlmtFormeCanonique&valeur=vrai",
        "actionJavaScript=resultatsAsync&aPartirDe=5&nb=51&idPlaceholder=p%221",
        "actionJavaScript=ajouterOverlay&delaiInitial=300&delaiChargement=100",
        "actionJavaScript=inconnue&pages=1",
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    ParametresLien const lien =
        InterpreterQueryString(std::string(reinterpret_cast<char const *>(donnees), taille), true);
    Fixture &f = LaFixture();
    // Each input on its own copy and its own option tables, as a new holder would.
    ResultatsRechercheAvancee resultats(f.resultats);
    ResultatsRechercheAvancee::TableOptionsRecherche options = f.options;
    ResultatsRechercheAvancee::TableOptionsAffichage affichage = f.affichage;
    // Both pointers are set before the call, so that what an action changes through them lands in
    // this input's tables and not in those that later inputs copy.
    resultats.Privee()->optionsRecherche = &options;
    resultats.Privee()->optionsAffichage = &affichage;
    UniChaine const reponse = resultats.DonneJavaScript(lien, affichage, options);
    if (resultats.EstEnExecutionDeRequete() || resultats.DoitInterrompreBrusquement())
        std::abort();
    ResultatsRechercheAvanceePriveeGenerique const &p = *resultats.Privee();
    // Pages 0 and 1 pass even with no words; a later page must start before the last word shown.
    // With 60 words and, say, 25 a page, page 3 starts at 50 and passes, page 4 at 75 and aborts.
    // Widening before the product keeps a huge page number from overflowing.
    if (p.pageCourante < 0 || (p.pageCourante > 1 && static_cast<int64_t>(p.pageCourante - 1) * p.nbMotsParPage >=
                                                         static_cast<int64_t>(p.nbTotalAffiche)))
        std::abort();
    std::string const texte(reponse.PreteUTF8());
    if (!texte.empty() && !texte.starts_with("ajoute_overlay_chargement('")) {
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // object and so aborts below like an array or a number would.
        nlohmann::json const j = nlohmann::json::parse(texte, nullptr, false);
        if (!j.is_object() || !j.contains("nomAction"))
            std::abort();
    }
    return 0;
}
