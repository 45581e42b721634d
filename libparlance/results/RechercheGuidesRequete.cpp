// The query word of a guide search and the connector words of its look-up.

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/results/RechercheGuidesPropositions.h"

UniChaine const RechercheGuidesPropositions::kAncrePremierSurlignement("PremierSurlignement",
                                                                        UniChaine::kCodageUTF8, -1);

namespace {

// One constant serves both languages, as the word is spelt alike in French and English.
UniChaine const kApostrophe("apostrophe", UniChaine::kCodageUTF8, -1);
UniChaine const kGuillemetFR("guillemet", UniChaine::kCodageUTF8, -1);
UniChaine const kGuillemetEN("quotation mark", UniChaine::kCodageUTF8, -1);
UniChaine const kPonctuationFR("ponctuation", UniChaine::kCodageUTF8, -1);
UniChaine const kPonctuationEN("punctuation", UniChaine::kCodageUTF8, -1);
UniChaine const kEsperluette("&", UniChaine::kCodageUTF8, -1);
UniChaine const kEsperluetteFR("esperluette", UniChaine::kCodageUTF8, -1);
UniChaine const kEsperluetteEN("ampersand", UniChaine::kCodageUTF8, -1);
UniChaine const kPourcentage("%", UniChaine::kCodageUTF8, -1);
UniChaine const kPourcentageFR("pourcentage", UniChaine::kCodageUTF8, -1);
UniChaine const kPourcentageEN("percent", UniChaine::kCodageUTF8, -1);
UniChaine const kNombreFR("nombre", UniChaine::kCodageUTF8, -1);
UniChaine const kNombreEN("number", UniChaine::kCodageUTF8, -1);

// constinit makes these ready before any code runs, so they do not depend on the order in which
// static objects are built.
constinit nbk::ChaineN const kLiaisonDe(u"de", TagStatique{});
constinit nbk::ChaineN const kLiaisonD(u"d", TagStatique{});
constinit nbk::ChaineN const kLiaisonA(u"\u00E0", TagStatique{});
constinit nbk::ChaineN const kLiaisonOf(u"of", TagStatique{});

bool EstGuillemet(char16_t c)
{
    switch (c) {
    case u'\u0022':
    case u'\u00AB':
    case u'\u00BB':
    case u'\u2018':
    case u'\u2019':
    case u'\u201C':
    case u'\u201D': return true;
    default: return false;
    }
}

} // namespace

// Turns a query that is a lone sign or a number into the word to look up instead: « % » gives «
// pourcentage » in French and « percent » in any other language. All other queries come back
// merely tidied.
UniChaine RechercheGuidesPropositions::DonneMotCherche(UniChaine const &requete, eLangue langue)
{
    bool const francais = langue == eLangue::Francais;
    UniChaine q(requete);
    q.Deligature();
    q.ConsolideBlancs();
    q.NettoieBlancs();
    // Measured after the blanks have been tidied, so a sign typed with spaces around it still
    // counts as a single character.
    if (q.Longueur() == 1) {
        char16_t const c = q[0];
        // The tests go from the particular to the general. A character accepted by both this test
        // and EstGuillemet is therefore named as an apostrophe, and punctuation comes last.
        if (UniCaractere::EstApostrophe(c))
            return kApostrophe;
        if (EstGuillemet(c))
            return francais ? kGuillemetFR : kGuillemetEN;
        if (UniCaractere::EstPonctuation(c))
            return francais ? kPonctuationFR : kPonctuationEN;
    }
    if (q == kEsperluette)
        return francais ? kEsperluetteFR : kEsperluetteEN;
    if (q == kPourcentage)
        return francais ? kPourcentageFR : kPourcentageEN;
    // Starts as false for an empty query, which would otherwise pass as a number. « 2024 » becomes
    // « nombre » or « number », while « 2e » is kept.
    bool chiffres = !q.EstVide();
    for (char16_t c : q.Texte())
        chiffres = chiffres && UniCaractere::EstChiffre(c);
    if (chiffres)
        return francais ? kNombreFR : kNombreEN;
    return q;
}

bool RechercheGuidesPropositions::EstMotDeLiaisonIgnore(UniChaine const &mot, eLangue langue, int nbMots)
{
    // In a query of one or two words a connector carries too much of the meaning to be skipped: «
    // de » is looked up in « de terre » but not in « pomme de terre ».
    if (nbMots <= 2)
        return false;
    std::u16string_view const m(mot.Texte());
    if (langue == eLangue::Anglais)
        return m == kLiaisonOf.Prete();
    // The comparison is exact, so « a » without its accent is still looked up.
    if (langue == eLangue::Francais)
        return m == kLiaisonDe.Prete() || m == kLiaisonD.Prete() || m == kLiaisonA.Prete();
    return false;
}
