/*
 * Turns settings into log text. DonneTracePaireCleValeurReglage writes the key, then visits the
 * variant and picks a format from the exact type of its value; DonneTraceListeReglages repeats
 * this for a whole list and ends each line.
 */
#include "LibQuorvel/corrector/TracesReglages.h"

#include <type_traits>

namespace correcteur::async {

namespace {

std::string EnUtf8(UniChaine const &texte)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte());
}

char const *Booleen(bool b)
{
    return b ? "vrai" : "faux";
}

} // namespace

std::string DonneTracePaireCleValeurReglage(PaireReglage const &reglage)
{
    std::string texte = EnUtf8(reglage.first) + ": ";
    // std::visit raises std::bad_variant_access for a value left without alternative.
    std::visit(
        [&texte](auto const &valeur) {
            using T = std::decay_t<decltype(valeur)>;
            // The types are compared exactly, so a bool never takes the int branch and is not
            // written as 0 or 1. The last branch takes whatever is left: a new alternative without
            // elements made of first and second would fail to compile there.
            if constexpr (std::is_same_v<T, UniChaine>) {
                texte += EnUtf8(valeur);
            } else if constexpr (std::is_same_v<T, int>) {
                texte += std::to_string(valeur);
            } else if constexpr (std::is_same_v<T, bool>) {
                texte += Booleen(valeur);
            } else if constexpr (std::is_same_v<T, std::vector<UniChaine>>) {
                texte += "[";
                for (std::size_t i = 0; i < valeur.size(); ++i) {
                    if (i > 0)
                        texte += ", ";
                    texte += "« " + EnUtf8(valeur[i]) + " »";
                }
                texte += "]";
            } else {
                texte += "[";
                for (std::size_t i = 0; i < valeur.size(); ++i) {
                    if (i > 0)
                        texte += ", ";
                    texte += "« " + EnUtf8(valeur[i].first) + " »: " + Booleen(valeur[i].second);
                }
                texte += "]";
            }
        },
        reglage.second);
    return texte;
}

std::string DonneTraceListeReglages(ValeursReglages const &reglages)
{
    std::string texte;
    for (PaireReglage const &reglage : reglages)
        texte += DonneTracePaireCleValeurReglage(reglage) + "\n";
    return texte;
}

} // namespace correcteur::async
