/*
 * Helpers that work through the abstract personal context and keep no state of their own. A
 * setting lookup picks a catalogue from the kind held in the identifier, then asks that catalogue
 * for the setting. A localisation call pairs a text with the context's localisation and a locale,
 * which is either the context's current one or one derived from a requested language.
 */
#include "libparlance/engine/ContextePerso.h"

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/settings/Reglage.h"

#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/catalogue/ReglagesMonolingues.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/personal/Profil.h"

ContextePerso::~ContextePerso() = default;
PrefsLingPub::~PrefsLingPub() = default;
Profil::~Profil() = default;

bool ContextePerso::LangueEstActive(eLangue langue) const
{
    return DonnePrefs().LangueEstActive(langue);
}

namespace {

// The kinds of identifier of the two languages' settings.
constexpr unsigned int kIdReglageFR = 2;
constexpr unsigned int kIdReglageEN = 3;

} // namespace

// Null means either an unknown kind or a language whose settings the context does not have; the
// common catalogue comes by reference, so that case has no such gap. Kind 3, for example, searches
// the English settings alone.
Reglage *DonneReglage(ContextePerso &contexte, IdReglage id)
{
    Reglages *arbre = nullptr;
    switch (id.DonneTypeIdentificateur()) {
    case IdReglage::kIdReglageCommun: arbre = &contexte.DonneReglagesLing(); break;
    case kIdReglageFR: arbre = contexte.DonneReglages(eLangue::Francais); break;
    case kIdReglageEN: arbre = contexte.DonneReglages(eLangue::Anglais); break;
    default: break;
    }
    return arbre == nullptr ? nullptr : arbre->DonneReglage(id);
}

// Repeats the switch for a read-only context: a new kind must be added to both overloads, or one
// of them returns null for it.
Reglage const *DonneReglage(ContextePerso const &contexte, IdReglage id)
{
    Reglages const *arbre = nullptr;
    switch (id.DonneTypeIdentificateur()) {
    case IdReglage::kIdReglageCommun: arbre = &contexte.DonneReglagesLing(); break;
    case kIdReglageFR: arbre = contexte.DonneReglages(eLangue::Francais); break;
    case kIdReglageEN: arbre = contexte.DonneReglages(eLangue::Anglais); break;
    default: break;
    }
    return arbre == nullptr ? nullptr : arbre->DonneReglage(id);
}

DLocale LocalePourLangue(ContextePerso const &contexte, eLangue langue)
{
    // Any value other than English, not just French, gets Canadian French.
    if (langue != eLangue::Anglais)
        return DLocale(DLocale::kFrancaisCanada);
    // The context's locale only chooses the English variant: under a Canadian French context,
    // English text gets the United States locale.
    return contexte.DonneLocale().DonneEnumLocale() == DLocale::kAnglaisCanada ? DLocale(DLocale::kAnglaisCanada)
                                                                               : DLocale(DLocale::kAnglaisEtatsUnis);
}

LocalisateurContextuel Localiser(ContextePerso const &contexte, ChaineLocalisable texte)
{
    return LocalisateurContextuel(texte, contexte.DonneContexteLocalisation(), contexte.DonneLocale());
}

LocalisateurContextuel Localiser(ContextePerso const &contexte, ChaineLocalisablePluriel texte, uint64_t nombre)
{
    return LocalisateurContextuel(texte, nombre, contexte.DonneContexteLocalisation(), contexte.DonneLocale());
}

// The requested language overrides the context's locale here, so the text can differ in language
// from the rest of the context.
LocalisateurContextuel Localiser(ContextePerso const &contexte, eLangue langue, ChaineLocalisable texte)
{
    return LocalisateurContextuel(texte, contexte.DonneContexteLocalisation(), LocalePourLangue(contexte, langue));
}

LocalisateurContextuel Localiser(ContextePerso const &contexte, eLangue langue, ChaineLocalisablePluriel texte,
                                 uint64_t nombre)
{
    return LocalisateurContextuel(texte, nombre, contexte.DonneContexteLocalisation(),
                                  LocalePourLangue(contexte, langue));
}
