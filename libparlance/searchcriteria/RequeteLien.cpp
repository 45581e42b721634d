// Queries and option tables read back from the links of the result pages. A
// link comes from outside the program (a page, a favourite, another
// application), so nothing in it may raise: what cannot be read is skipped.

#include <new>
#include <stdexcept>
#include <string>

#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

namespace {

// Empty for a text that does not convert (a lone surrogate).
std::string VersUtf8Lien(UniChaine const &texte)
{
    try {
        return UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte());
    } catch (std::range_error const &) {
        return {};
    }
}

// The nested query string under that key, read with decoding; empty when the
// key is absent.
ParametresLien ParametresImbriques(ParametresLien const &parametres, std::string const &cle)
{
    auto const it = parametres.find(cle);
    if (it == parametres.end())
        return {};
    return InterpreterQueryString(it->second, true);
}

UniChaine VersUniChaineLien(std::string const &utf8)
{
    try {
        return UniChaine(utf8, UniChaine::kCodageUTF8);
    } catch (std::range_error const &) {
        return {};
    }
}

} // namespace

void CtrlRechercheAvancee::DeserialiseEtatQueryString(UniChaine const &etat, TableOptionsRecherche &optionsRecherche,
                                                      TableOptionsAffichage &optionsAffichage)
{
    ParametresLien const parametres = InterpreterQueryString(VersUtf8Lien(etat), true);
    if (parametres.contains("optionsRequete"))
        // The same widening as every saved form of a query: -1 and 4294967295
        // are both all 32 low bits set, a number out of 32 bits reads as 0.
        for (auto const &[nom, valeur] : ParametresImbriques(parametres, "optionsRequete"))
            optionsRecherche[VersUniChaineLien(nom)] = LisNombre32RechercheAvancee(VersUniChaineLien(valeur));
    if (parametres.contains("optionsAffichage"))
        for (auto const &[nom, valeur] : ParametresImbriques(parametres, "optionsAffichage"))
            optionsAffichage[VersUniChaineLien(nom)] = VersUniChaineLien(valeur);
}

std::shared_ptr<CritereRechercheAvancee>
CtrlRechercheAvancee::LisRequeteDeLien(ParametresLien const &parametres, TableOptionsRecherche &optionsRecherche,
                                       TableOptionsAffichage &optionsAffichage)
{
    if (!parametres.contains("parametresOptions"))
        return nullptr;
    std::optional<UniChaine> criteres;
    try {
        criteres = TrouveValeurParametreDeLien(ParametresImbriques(parametres, "parametresOptions"), std::string("criteres"));
    } catch (std::range_error const &) {
        return nullptr;
    }
    if (!criteres)
        return nullptr;
    // The saved text's own options land in the two tables; a link whose text
    // gives no query leaves them as they were.
    TableOptionsRecherche requete;
    TableOptionsAffichage affichage;
    std::shared_ptr<CritereRechercheAvancee> critere;
    try {
        critere = CritereRechercheAvancee::DeserialiseDeChaineAvecOptions(*criteres, requete, affichage);
    } catch (std::bad_alloc const &) {
        throw;
    } catch (std::exception const &) {
        return nullptr;
    }
    if (!critere)
        return nullptr;
    optionsRecherche = std::move(requete);
    optionsAffichage = std::move(affichage);
    return critere;
}
