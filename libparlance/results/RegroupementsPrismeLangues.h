#pragma once

// The runs of text written in each language, for the languages prism: one
// RegroupementIncremental per language (French, English, undetermined) over the
// incremental text, whose events are passed on to the owner with their language.
//
// Each language cuts a sentence into its runs of that language (the sentence's
// language spans) and the gaps between them, and remembers in its cutting cache
// the first token of each run: a piece belongs to the language's groups when it
// starts a run recorded for its sentence. The cache of a sentence is refreshed
// each time the sentence is cut and forgotten when the sentence leaves.
//
// Sending can be switched off (the client does not show the prism): sentences
// inserted meanwhile wait and are grouped, in text order, when sending is
// switched on again; a waiting sentence that leaves first is forgotten without a
// word. Switching off withdraws nothing already announced, and a sentence grouped
// while sending was on is withdrawn when it leaves even while sending is off.
//
// The owner (the incremental text container) serialises the calls; callbacks run
// synchronously inside them. Not copyable: the groupings refer to the caches.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "libparlance/ExportParlance.h"
#include "libparlance/results/RegroupementIncremental.h"

enum class eLangue : int32_t;

class LIBPARLANCE_EXPORT RegroupementsPrismeLangues {
public:
    using Phrase = correcteur::incremental::IterateurPhrases;
    using Jeton = correcteur::incremental::IterateurJetonsTexte;
    using Intervalle = RegroupementIncremental::Intervalle;
    using RappelGroupeLangue = std::function<void(eLangue, Intervalle const &)>;
    // (new run of a language, run of a language that disappears)
    using Rappels = std::tuple<RappelGroupeLangue, RappelGroupeLangue>;

    // The first token of each run of the language, per sentence cut for it.
    struct CacheDecoupage {
        std::map<Phrase, std::set<Jeton>> debutsParPhrase;
    };

    explicit RegroupementsPrismeLangues(Rappels rappels);
    RegroupementsPrismeLangues(RegroupementsPrismeLangues const &) = delete;
    RegroupementsPrismeLangues &operator=(RegroupementsPrismeLangues const &) = delete;
    virtual ~RegroupementsPrismeLangues();

    // A sentence has entered the text: grouped now, or set waiting while sending
    // is off.
    virtual void InserePhrase(Phrase phrase);
    // A sentence is about to leave the text (its tokens still reachable).
    virtual void LiberePhrase(Phrase phrase);
    // Withdraws every run of every language and forgets the caches and the waiting
    // sentences; the sending switch stays.
    virtual void Raz();
    virtual void ChangeActivationEnvoiDetectionsPrismesGlobales(bool actif);

    // The grouping of a language (French, English or undetermined), null for
    // another language.
    RegroupementIncremental const *DonneRegroupement(eLangue langue) const;
    bool EstEnvoiActif() const { return envoiActif; }
    std::size_t DonneNbPhrasesEnAttente() const { return phrasesEnAttente.size(); }

private:
    std::unique_ptr<RegroupementIncremental> DonneRegroupementLangue(eLangue langue);
    RegroupementIncremental::RappelGroupe DonneCallbackNouveauGroupe(eLangue langue) const;
    RegroupementIncremental::RappelGroupe DonneCallbackDetruireGroupe(eLangue langue) const;
    static RegroupementIncremental::FoncteurDecoupePhrase DonneFoncteurDecoupeSelonLangue(eLangue langue,
                                                                                          CacheDecoupage &cache);
    static RegroupementIncremental::FoncteurEstDansGroupe DonneFoncteurEstLangue(eLangue langue,
                                                                                 CacheDecoupage &cache);
    void AjusteIntervallesPourNouvellePhrase(Phrase const &phrase);
    void AjusteIntervallesPourPhraseSupprimee(Phrase const &phrase);

    std::map<eLangue, std::unique_ptr<RegroupementIncremental>> groupementsParLangue;
    // Node-based: the groupings keep references to their language's entry.
    std::map<eLangue, CacheDecoupage> caches;
    std::set<Phrase> phrasesEnAttente;
    bool envoiActif = true;
    RappelGroupeLangue nouveauGroupeLangue;
    RappelGroupeLangue detruireGroupeLangue;
};
