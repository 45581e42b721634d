/*
 * Turns the engine's tagged words into HTML spans by giving the tag interpreter a table that maps
 * each tag key to a function writing an opening and a closing text. Two constant lists feed four
 * tables, one per list and string type, built on first request and shared from then on. Both
 * public formatting functions go through one template, which reports malformed markup through a
 * flag and a log line.
 */
#include "LibQuorvel/corrector/BalisesMoteur.h"

#include <glog/logging.h>

namespace correcteur::async {

namespace {

struct Remplacement {
    char16_t const *cle;
    char16_t const *ouverture;
    char16_t const *fermeture;
};

constexpr Remplacement kAnalyse[] = {
    {u"changement", u"<span class=\"changement\">", u"</span>"},
    {u"etiquetteSecondaire", u"<span class=\"etiquetteSecondaire\">", u"</span>"},
};

constexpr Remplacement kVariantes[] = {
    {u"rectif", u"<span class=\"marque\">", u"</span>"},
};

// N is deduced from the array, but Chaine appears in no argument, so callers must name it. Keys
// are UniChaine for both kinds of table; only the replacement texts take the type Chaine.
template <typename Chaine, std::size_t N>
typename InterpreteurChaineSemantiqueT<Chaine>::TableBalises Table(Remplacement const (&lignes)[N])
{
    typename InterpreteurChaineSemantiqueT<Chaine>::TableBalises table;
    for (Remplacement const &r : lignes)
        table.emplace(UniChaine(std::u16string_view(r.cle)),
                      InterpreteurChaineSemantiqueT<Chaine>::CreeFonctionRemplacerBalisesAvecTexte(
                          Chaine(std::u16string_view(r.ouverture)), Chaine(std::u16string_view(r.fermeture))));
    return table;
}

template <typename Chaine>
Chaine Formate(UniChaine const &texte, typename InterpreteurChaineSemantiqueT<Chaine>::TableBalises const &table,
               char const *quoi, bool *echec)
{
    bool rate = false;
    Chaine r = InterpreteurChaineSemantiqueT<Chaine>::DonneChaineFormateeAssert(texte, table, &rate);
    if (rate)
        VLOG(1) << "Texte du moteur mal balisé (" << (quoi != nullptr ? quoi : "?") << ", "
                << texte.Longueur() << " caractères) : rendu sans ses balises.";
    // Written on success too, so a true left by an earlier call does not survive a good text.
    if (echec != nullptr)
        *echec = rate;
    return r;
}

} // namespace

InterpreteurChaineSemantiqueN::TableBalises const &DonneTableBalisesAnalyse()
{
    // A function-local static is initialised once even when threads race here, and the reference
    // stays valid until static destruction at exit.
    static InterpreteurChaineSemantiqueN::TableBalises const table = Table<nbk::ChaineN>(kAnalyse);
    return table;
}

InterpreteurChaineSemantique::TableBalises const &DonneTableBalisesAnalyseUni()
{
    static InterpreteurChaineSemantique::TableBalises const table = Table<UniChaine>(kAnalyse);
    return table;
}

InterpreteurChaineSemantiqueN::TableBalises const &DonneTableMarquesVariantes()
{
    static InterpreteurChaineSemantiqueN::TableBalises const table = Table<nbk::ChaineN>(kVariantes);
    return table;
}

InterpreteurChaineSemantique::TableBalises const &DonneTableMarquesVariantesUni()
{
    static InterpreteurChaineSemantique::TableBalises const table = Table<UniChaine>(kVariantes);
    return table;
}

nbk::ChaineN FormateTexteMoteur(UniChaine const &texte, InterpreteurChaineSemantiqueN::TableBalises const &table,
                                char const *quoi, bool *echec)
{
    return Formate<nbk::ChaineN>(texte, table, quoi, echec);
}

UniChaine FormateTexteMoteur(UniChaine const &texte, InterpreteurChaineSemantique::TableBalises const &table,
                             char const *quoi, bool *echec)
{
    return Formate<UniChaine>(texte, table, quoi, echec);
}

} // namespace correcteur::async
