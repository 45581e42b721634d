/*
 * Cuts a query string into a map of keys and values with one regular expression, and finds values
 * in that map. Splitting comes before percent-decoding, so an encoded separator stays inside its
 * value: with decoder, "q=a%26b" gives "a&b" under q.
 */
#include "libcorekit/settings/ParametresLien.h"

#include "libcorekit/markup/ExpressionReguliere.h"
#include "libcorekit/strings/ChaineN.h"

namespace {

// Group 2 is the key and group 3 the value. The lookahead leaves the "&" in place to open the next
// match: "a=1&b" gives a with 1, then b with an empty value.
nbk::ChaineN const &MotifParametres()
{
    // Built once, safely, on first use, then only read.
    static nbk::ChaineN const motif(std::string("(^|&)([^=&]*)=?([^=&]*)(?=(&|$))"), nbk::ChaineN::kCodageUTF8);
    return motif;
}

std::string EnUTF8(nbk::ChaineN const &texte)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Prete());
}

} // namespace

ParametresLien InterpreterQueryString(std::string const &texte, bool decoder)
{
    ParametresLien parametres;
    nbk::ChaineN const sujet(texte, nbk::ChaineN::kCodageUTF8);
    nbk::ExpressionReguliere expression(MotifParametres());
    expression.Execute(sujet);
    while (expression.Trouve()) {
        uint64_t const debutCle = expression.DebutOccurrenceGroupe(2);
        uint64_t const finCle = expression.FinOccurrenceGroupe(2);
        // Moves on to the next match, since Trouve advances at each test of the loop.
        if (debutCle >= finCle || finCle > sujet.Longueur())
            continue;
        nbk::ChaineN cle = sujet.SousChaine(debutCle, finCle - debutCle);
        uint64_t const debutValeur = expression.DebutOccurrenceGroupe(3);
        uint64_t const finValeur = expression.FinOccurrenceGroupe(3);
        nbk::ChaineN valeur = debutValeur < finValeur && finValeur <= sujet.Longueur()
                                  ? sujet.SousChaine(debutValeur, finValeur - debutValeur)
                                  : nbk::ChaineN();
        if (decoder) {
            cle = cle.DonneChaineDesechappeePourcent();
            valeur = valeur.DonneChaineDesechappeePourcent();
        }
        // emplace leaves an existing entry alone. Keys are compared once decoded, so with decoder
        // "a=1&%61=2" keeps 1.
        parametres.emplace(EnUTF8(cle), EnUTF8(valeur));
    }
    return parametres;
}

std::optional<UniChaine> TrouveValeurParametreDeLien(ParametresLien const &parametres, std::string const &cle)
{
    auto const it = parametres.find(cle);
    if (it == parametres.end())
        return std::nullopt;
    return UniChaine(it->second, UniChaine::kCodageUTF8);
}

std::optional<UniChaine> TrouveValeurParametreDeLien(ParametresLien const &parametres, UniChaine const &cle)
{
    return TrouveValeurParametreDeLien(parametres, UniChaine::ConvertisseurUTF8DuFil().to_bytes(cle.Texte()));
}
