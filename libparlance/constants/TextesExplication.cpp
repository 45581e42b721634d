/*
 * Wraps the texts that go into explanation markup and fills the link-parameter templates. The
 * suggestion and the link values pass through Echappe, while EntoureSuperBref adds its text as it
 * is. The functions that take stored parts cut the text first, and return an empty UniChaine when
 * the cut does not give what the template needs.
 */
#include "libparlance/constants/TextesExplication.h"

#include "libparlance/constants/EchappementTexteExterne.h"

#include <string>
#include <vector>

namespace explication {

#define TEXTE_STATIQUE(nom, texte) constinit nbk::ChaineN const nom(texte, TagStatique{})

TEXTE_STATIQUE(kDebutProposition, u"<proposition>");
TEXTE_STATIQUE(kFinProposition, u"</proposition>");
TEXTE_STATIQUE(kDebutSuperBref, u"<superbref>");
TEXTE_STATIQUE(kFinSuperBref, u"</superbref>");
TEXTE_STATIQUE(kParamsLienAlertePerso, u"identAlerte=\"%s\" identDico=\"%s\"");
TEXTE_STATIQUE(kSeparateurParties, u" ");
TEXTE_STATIQUE(kParamsLienDico, u"fragment=\"%s\" idMot=\"%s\" idMotFlexion=\"%s\" ouvrage=\"%s\"");
TEXTE_STATIQUE(kParamsLienLangue, u"langue=\"%s\" ouvrage=\"%s\"");

namespace {

std::u16string Echappe(std::u16string_view valeur)
{
    std::u16string sortie;
    AjouteEchappeXML(sortie, valeur);
    return sortie;
}

// Cuts t at each separator and keeps empty parts: two blanks in a row give an empty part between
// them, and an empty text gives one empty part. The parts are views, valid only while the text
// behind t lives.
std::vector<std::u16string_view> Parties(std::u16string_view t)
{
    std::vector<std::u16string_view> parties;
    std::size_t debut = 0;
    while (true) {
        std::size_t const pos = t.find(kSeparateurParties.Prete(), debut);
        parties.push_back(t.substr(debut, pos == std::u16string_view::npos ? pos : pos - debut));
        if (pos == std::u16string_view::npos)
            return parties;
        debut = pos + kSeparateurParties.Longueur();
    }
}

// The template with each "%s" replaced, in order, by an escaped value.
UniChaine Remplis(nbk::ChaineN const &gabarit, std::vector<std::u16string_view> const &valeurs)
{
    std::u16string_view const g = gabarit.Prete();
    std::u16string sortie;
    std::size_t pos = 0;
    for (std::u16string_view const valeur : valeurs) {
        // The search moves through the template only, so a "%s" inside a value stays plain text.
        // The template must have at least as many holes as there are values, since trou is used as
        // a position straight away.
        std::size_t const trou = g.find(u"%s", pos);
        sortie.append(g.substr(pos, trou - pos));
        sortie += Echappe(valeur);
        pos = trou + 2;
    }
    sortie.append(g.substr(pos));
    return UniChaine(sortie);
}

} // namespace

UniChaine DonneSuggestionPourAffichage(UniChaine const &suggestion)
{
    std::u16string t(kDebutProposition.Prete());
    t += Echappe(suggestion.Texte());
    t += kFinProposition.Prete();
    return UniChaine(t);
}

UniChaine EntoureSuperBref(UniChaine const &texte)
{
    std::u16string t(kDebutSuperBref.Prete());
    t += texte.Texte();
    t += kFinSuperBref.Prete();
    return UniChaine(t);
}

UniChaine DonneParamsLienAlertePerso(UniChaine const &partiesStockees)
{
    // Only the first blank separates: a dictionary identifier may hold blanks.
    std::u16string_view const t = partiesStockees.Texte();
    std::size_t const pos = t.find(kSeparateurParties.Prete());
    // Refuses a text with no blank, or with nothing before or after the first one. "12 mon dico"
    // passes and gives "12" and "mon dico".
    if (pos == 0 || pos == std::u16string_view::npos || pos + kSeparateurParties.Longueur() == t.size())
        return UniChaine();
    return Remplis(kParamsLienAlertePerso, {t.substr(0, pos), t.substr(pos + kSeparateurParties.Longueur())});
}

UniChaine DonneParamsLienDico(UniChaine const &partiesStockees, nbk::ChaineN const &ouvrage)
{
    std::vector<std::u16string_view> parties = Parties(partiesStockees.Texte());
    // Counted before the work name is added: the template takes four values, the three stored
    // parts in order and then ouvrage.
    if (parties.size() != 3)
        return UniChaine();
    parties.push_back(ouvrage.Prete());
    return Remplis(kParamsLienDico, parties);
}

// The values are listed in the order of the template's holes, language first.
UniChaine DonneParamsLienLangue(UniChaine const &codeISO, nbk::ChaineN const &ouvrage)
{
    return Remplis(kParamsLienLangue, {codeISO.Texte(), ouvrage.Prete()});
}

} // namespace explication
