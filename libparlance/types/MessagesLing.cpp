/*
 * Holds the engine's French message texts in one constant table and builds critical alerts from
 * them. CreeDAlerteInfoLing looks up both its message and its explanation through
 * DonneAlerteChaineLing, so the range check lives in one place, and then localises them before the
 * alert is made. The table is reached by position alone: a new text belongs at the end, with
 * kNbAlertesChaineLing raised to match, since an insertion in the middle would shift the meaning
 * of the later indices.
 */
#include "libparlance/types/MessagesLing.h"

#include <cassert>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"

namespace {

// Entries 0 and 5 hold no-break spaces (U+00A0) inside "code 0", around "1000" and
// before the colon; the apostrophes are U+2019.
constexpr ChaineLocalisable kAlertesChaineLing[kNbAlertesChaineLing] = {
    {"Une erreur de type indéfini s’est produite (code\u00A00).", "", "Ling"},
    {"Espace insuffisant. Opération annulée.", "", "Ling"},
    {"Erreur d’initialisation. Impossible de poursuivre l’exécution de la commande.", "", "Ling"},
    {"Erreur à la lecture d’un dictionnaire personnel généré par une version précédente d’Quorvel.", "", "Ling"},
    {"Erreur à l’ouverture du fichier.", "", "Ling"},
    {"Erreur\u00A01000\u00A0: Veuillez vous référer à la rubrique FAQ de notre site Web pour de plus amples "
     "informations (https://www.quorvel.com/faq).",
     "", "Ling"},
    {"Le dossier Brenmar est introuvable ou n’a pu être créé. Il sera impossible de modifier votre dictionnaire "
     "personnel et votre profil.",
     "", "Ling"},
    {"Le dossier Brenmar doit se trouver dans le dossier Application Support du dossier Bibliothèque de "
     "l’utilisateur courant. Vérifiez que ces dossiers existent et que vous avez les autorisations nécessaires "
     "pour y lire et y écrire.",
     "", "Ling"},
    {"La graphie de ce mot est vide.", "", "Ling"},
    {"Une flexion ne peut pas contenir uniquement des ponctuations.", "", "Ling"},
    {"Une flexion ne peut pas se terminer par une ponctuation.", "", "Ling"},
    {"La graphie ne peut pas contenir uniquement des ponctuations.", "", "Ling"},
    {"La graphie ne peut pas se terminer par une ponctuation.", "", "Ling"},
    {"Le mot a un attribut invalide.", "", "Ling"},
    {"Le mot a une flexion qui n’est pas autorisée.", "", "Ling"},
    {"La catégorie de ce mot n’est pas valide pour cette langue.", "", "Ling"},
    {"La flexion est incomplète.", "", "Ling"},
    {"La terminaison de la graphie du verbe doit correspondre à la terminaison du modèle choisi.", "", "Ling"},
    {"La graphie du préfixe ne doit pas se terminer par un trait d’union.", "", "Ling"},
};

} // namespace

// Returns a copy of the entry, so the caller holds no reference into the table.
ChaineLocalisable DonneAlerteChaineLing(int32_t index)
{
    assert(index >= 0 && index < kNbAlertesChaineLing && "engine message index out of range");
    // Needed besides the assert, which NDEBUG compiles out: 18 passes as the last entry, while -1
    // and 19 both end at entry 0.
    if (index < 0 || index >= kNbAlertesChaineLing)
        return kAlertesChaineLing[0];
    return kAlertesChaineLing[index];
}

// The two indices are checked independently: with 1 and 40 in a build without asserts, the message
// is still entry 1 and only the explanation falls back to entry 0.
DAlerteInfo CreeDAlerteInfoLing(ContexteLocalisation const &contexte, DLocale locale, DAlerteInfo::eTypeDialogue,
                                int32_t indexMessage, int32_t indexExplication, int32_t code1, int32_t code2,
                                int32_t code3)
{
    UniChaine const message = Localiser(DonneAlerteChaineLing(indexMessage), contexte, locale);
    UniChaine const explication = Localiser(DonneAlerteChaineLing(indexExplication), contexte, locale);
    // code1 stands before the empty text, code2 and code3 after it; all three are plain int32_t,
    // so the compiler would not notice a swap.
    DAlerteInfoErreur const erreur(contexte, locale, DAlerteInfo::kErreur, message, explication, code1, UniChaine(),
                                   code2, code3);
    // Handed back by value as the declared DAlerteInfo: the caller does not receive a
    // DAlerteInfoErreur object.
    return erreur;
}
