#pragma once

// A word searched through the text being corrected, with, on request, all its
// forms, its synonyms, the words of its family and of its lexical field. The
// search follows the text container sentence by sentence and reports, for each
// sentence, the character ranges (in the text editor's text) of the words that
// match; when a sentence leaves the text or changes, its results are withdrawn.
//
// The owner sets the options when the user asks for a search, and may switch the
// computing off while the interface does not show the results: sentences that
// arrive meanwhile wait, and only those still in the text when computing comes
// back are computed.
//
// A word identifier that the dictionaries do not know (or that cannot be
// decoded) searches nothing; the options are still reported as applied. Runs on
// the container's thread; no lock.

#include <functional>
#include <optional>
#include <set>
#include <tuple>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/results/OptionsRechercheLinguistique.h"
#include "libparlance/types/IdMot.h"
#include "libparlance/types/Intervalle.h"

class InterfaceRovavo;

class LIBPARLANCE_EXPORT RechercheLinguistiqueIncrementale {
public:
    using Intervalles = std::set<correcteur::analyse::Intervalle<char>>;
    using SurResultatsPhrase = std::function<void(correcteur::incremental::IterateurPhrases const &,
                                                  Intervalles const &, std::optional<nbk::ChaineN> const &)>;
    using SurOubliPhrase = std::function<void(correcteur::incremental::IterateurPhrases const &)>;
    using SurOptionsAppliquees = std::function<void(std::optional<nbk::ChaineN> const &)>;
    using Callbacks = std::tuple<SurResultatsPhrase, SurOubliPhrase, SurOptionsAppliquees>;

    // Empty options (inactive), computing on. An empty function is never called.
    explicit RechercheLinguistiqueIncrementale(Callbacks callbacks);
    RechercheLinguistiqueIncrementale(RechercheLinguistiqueIncrementale const &) = default;
    RechercheLinguistiqueIncrementale(RechercheLinguistiqueIncrementale &&) = default;
    RechercheLinguistiqueIncrementale &operator=(RechercheLinguistiqueIncrementale const &) = default;
    RechercheLinguistiqueIncrementale &operator=(RechercheLinguistiqueIncrementale &&) = default;
    virtual ~RechercheLinguistiqueIncrementale();

    // Applies new options to the whole text of the container: the results of
    // every sentence are withdrawn and computed again when active options
    // change; equal options recompute nothing. The options are always reported
    // as applied.
    void MetsOptions(OptionsRechercheLinguistique const &nouvelles,
                     correcteur::incremental::ConteneurTexte const &conteneur, InterfaceRovavo *rovavo);
    // Ignored while the options are inactive.
    virtual void InserePhrase(correcteur::incremental::IterateurPhrases it);
    virtual void LiberePhrase(correcteur::incremental::IterateurPhrases it);
    // Off: sentences entering the text wait. On: the waiting sentences are
    // computed, in text order.
    void ChangeActivationCalculResultats(bool actif);
    // Forgets the waiting sentences, the words, the searched word and the
    // options; no callback.
    virtual void Raz();

    OptionsRechercheLinguistique const &DonneOptions() const { return options; }
    std::set<IdMot> const &DonneMotsAChercher() const { return motsAChercher; }
    bool EstCalculActif() const { return calculActif; }

private:
    void CalculeMotsAChercher(InterfaceRovavo *rovavo);
    void CalculeResultatsPourPhrase(correcteur::incremental::IterateurPhrases const &it);
    void InserePhraseAvecResultatsPossibles(correcteur::incremental::IterateurPhrases const &it);
    void LiberePhraseAvecResultatsPossibles(correcteur::incremental::IterateurPhrases const &it);
    void OublieResultatsPourPhrase(correcteur::incremental::IterateurPhrases const &it);

    OptionsRechercheLinguistique options;
    std::set<IdMot> motsAChercher;
    IdMot motCherche;
    std::set<correcteur::incremental::IterateurPhrases> phrasesEnAttente;
    bool calculActif = true;
    SurResultatsPhrase surResultatsPhrase;
    SurOubliPhrase surOubliPhrase;
    SurOptionsAppliquees surOptionsAppliquees;
};
