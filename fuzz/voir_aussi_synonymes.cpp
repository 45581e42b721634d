// The see-also request of a synonyms page: any last identifier, kind and "json"
// (the three cut at \x01 bytes) answered over a converter of small records in
// memory, whose groups nest and name themselves; the answer must always be empty or
// a JSON object.

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libcorekit/strings/CollationLocale.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/tests/fixture/ConvertisseurSynonymesNeutre.h"
#include "modules/common/dicoml/SynonymesML.h"

namespace {

// Groups 1 to 3: 1 holds two synonyms and the sub-group 2, 2 holds 1 again, 3 is a
// hyponym group; every synonym's key names them as its hyponyms and hyperonyms.
class ConvertisseurFuzz : public fixture::ConvertisseurSynonymesNeutre {
public:
    explicit ConvertisseurFuzz(ContextePerso const &contexte)
    {
        // One code state is shared by all the groups, lists and synonyms built below.
        auto code = std::make_shared<dicoml::EtatCodeSynonymes>();
        for (uint32_t n : {1u, 2u, 3u}) {
            auto groupe = std::make_shared<dicoml::SynGroupeML>(code, 0);
            groupe->type = n == 3 ? 3 : 0;
            auto liste = std::make_shared<dicoml::SynsMarquesML>(code, 0);
            for (char16_t const *forme : {u"chat", u"matou"}) {
                auto syn = std::make_shared<dicoml::SynML>(code);
                syn->formeAffichee = nbk::ChaineN(forme);
                syn->cleGroupes = n;
                liste->syns.Ajoute(syn);
            }
            groupe->synsMarques.Ajoute(liste);
            // Links are by number: 1 leads to 2, while 2 and 3 lead to 1. Following them from any
            // group enters the loop 1, 2, 1, so a walk must bound itself. As no pointer is stored,
            // the groups do not keep each other alive.
            groupe->groupes.Ajoute({nbk::ChaineN(), n == 1 ? 2u : 1u});
            groupes[n] = groupe;
        }
        MetsGenerateurSynonymes(std::make_unique<XMLGenerateurSynonymesImpl>(
            contexte, nbk::TriChaineNLocale::kfr_CA, nbk::TableTriee<UniChaine, UniChaine>(), true, false));
    }

protected:
    std::shared_ptr<StructureSynGroupe> DonneGroupe(uint32_t numero) override
    {
        // A number outside 1 to 3 gives null, which callers meet in practice because Groupes can
        // name group 0.
        auto it = groupes.find(numero);
        return it == groupes.end() ? nullptr : it->second;
    }
    nbk::ListeC<uint32_t> Groupes(uint32_t noSens, int32_t groupe) override
    {
        // Only the values 0 and 1 have groups; any other gives an empty list.
        if (groupe != 0 && groupe != 1)
            return {};
        // The list repeats its first number on purpose of coverage: noSens 5 gives 1, 3, 1; 7
        // gives 3, 3, 3; and 4 gives 0, 3, 0, where 0 has no group behind it.
        return nbk::ListeC<uint32_t>{noSens % 4, 3u, noSens % 4};
    }

private:
    std::map<uint32_t, std::shared_ptr<StructureSynGroupe>> groupes;
};

class MotFuzz : public MotResultatAmbi {
public:
    MotFuzz() : MotResultatAmbi(UniChaine(u"chat"), UniChaine(), UniChaine(), 0, kMotResNormal, 2) {}
};

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // The literals are split after each \x01 because a hexadecimal escape takes in every hex digit
    // that follows, so a joined "1" would change the byte. The seeds vary idSensSyn between
    // integer, boolean, fraction, string and a number too large for any integer type, then give an
    // empty array, an object in place of the array, and 64 nested arrays.
    return {
        std::string("syn_ident_42\x01" "1\x01" R"([{"idSensSyn":5,"idSyn":"a"},{"idSensSyn":6,"idSyn":"b"}])"),
        std::string("syn_ident_4\x01" "2\x01" R"([{"idSensSyn":true,"idSyn":"a"},{"idSensSyn":2.7,"idSyn":"b"}])"),
        std::string("syn_ident_4\x01" "1\x01" R"([{"idSensSyn":"5","idSyn":"a"},3,"x",{"idSensSyn":1e300}])"),
        std::string("syn_ident_\x01" "1\x01" "[]"),
        std::string("syn_ident_4\x01" "1\x01" R"({"idSensSyn":5,"idSyn":"a"})"),
        std::string("syn_ident_4\x01" "1\x01") + std::string(64, '[') + std::string(64, ']'),
    };
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    ContextePerso const *const contexte = &fuzz::Contexte();
    std::string_view const octets(reinterpret_cast<char const *>(donnees), taille);
    // The second cut works on what the first one left. The pieces are views into the input, copied
    // into strings when the parameters are built.
    auto const [dernier, reste] = fuzz::Coupe(octets);
    auto const [element, json] = fuzz::Coupe(reste);
    ParametresLien parametres{{"nomAction", "actionVoirAussiSousSyns"},
                              {"dernierIdSyn", std::string(dernier)},
                              {"elemAffichable", std::string(element)},
                              {"json", std::string(json)}};
    MotFuzz const mot;
    // The factory ignores both arguments and builds a new converter at each call, so no converter
    // state passes from one call or input to the next.
    XMLGenerateurSynonymesImpl::FabriqueConvertisseur const fabrique =
        [contexte](uint8_t, nbk::TableTriee<UniChaine, UniChaine> const &) {
            return std::unique_ptr<XMLConvertisseurSynonymesML>(std::make_unique<ConvertisseurFuzz>(*contexte));
        };
    // No catch surrounds the request: an exception that leaves it ends the run, whatever the json
    // parameter holds.
    UniChaine const reponse =
        XMLGenerateurSynonymesImpl::DonneJSAsyncVoirAussiSousSyn(parametres, &mot, 0, {}, fabrique);
    // The empty answer is tested first because an empty text is not valid JSON. accept returns
    // false on malformed text instead of throwing.
    if (!reponse.EstVide() && !nlohmann::json::accept(to_string(reponse)))
        __builtin_trap();
    return 0;
}
