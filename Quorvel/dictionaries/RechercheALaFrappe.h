#pragma once

// Search as you type: the proposals for a text being typed (the headword box
// of the dictionaries window, the works' filter fields, the criterion rows,
// the corrector's pop-up of close words). Each request runs the engine's
// look-up off the GUI thread on the program's one search queue, may move to
// the other language when the engine advises it, wraps the engine's words into
// records and hands them, on the GUI thread, to the request's receiver.
//
// Cancellation: a search is cancelled at any time from any thread (Annule);
// the flag is checked before and after the look-up, on arrival on the GUI
// thread and around the building of the records, and it is handed to the
// engine so that a running look-up stops early. A search cancelled on the GUI
// thread never reaches its receiver. The blocks hold the search alive, so a
// caller that only drops its pointer does not stop it: every caller that
// replaces or abandons a search cancels it first.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/types/InterfaceRovavo.h"

class AgentTexteur;
class ContextePerso;
class FenSourcePropositionsLexicales;
class ReceveurRechercheALaFrappe;

using MotsResultats = std::vector<std::shared_ptr<Dictionnaire::MotResultat>>;

// One request: the text to complete, its language, the engine's options, who
// gets the answer and, for the pop-up, who asked and where it opens ((0, 0):
// nowhere in particular). The receiver and the source are not owned.
struct RechercheProposition {
    UniChaine texte;
    eLangue langue = eLangue::Invalide;
    InterfaceRovavo::OptionProposition options;
    ReceveurRechercheALaFrappe *receveur = nullptr;
    FenSourcePropositionsLexicales *source = nullptr;
    int32_t x = 0;
    int32_t y = 0;
};

class ReceveurRechercheALaFrappe {
public:
    virtual ~ReceveurRechercheALaFrappe();
    // The answer to a request (its text as the search cleaned it), on the GUI
    // thread; the records are shared with whoever shows them.
    virtual void ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats) = 0;
};

class RechercheALaFrappeAsync : public std::enable_shared_from_this<RechercheALaFrappeAsync> {
public:
    // With its own lexical interface for the context (which must outlive it).
    explicit RechercheALaFrappeAsync(ContextePerso const &contexte);
    RechercheALaFrappeAsync(RechercheALaFrappeAsync const &) = delete;
    RechercheALaFrappeAsync &operator=(RechercheALaFrappeAsync const &) = delete;
    // Cancels before the interface goes.
    ~RechercheALaFrappeAsync();

    // Starts a look-up (GUI thread); the request's text is cleaned in place.
    void Lance(RechercheProposition &requete);
    // Cancels; the previous value of the flag (false the first time). Any thread.
    bool Annule();
    bool EstAnnulee() const { return annulee.load(); }
    ContextePerso const &DonneContextePerso() const;

private:
    void Termine(RechercheProposition requete, std::list<InterfaceRovavo_MotResultat *> &mots);

    std::unique_ptr<InterfaceRovavo> interface;
    std::atomic<bool> annulee{false};
    bool langueBasculee = false;
};

// Cancels every search and returns once none runs: what was queued returns at
// once and an answer already on its way to the GUI thread reaches nobody. The
// engine's teardown calls it (libparlance::FinaliseLib) before the contexts and
// modules the searches read go. A search launched afterwards runs as usual.
// From the GUI thread, never from a search.
void ArreteRecherchesALaFrappe();

// A new search for the context, already launched with the request.
std::shared_ptr<RechercheALaFrappeAsync> CreeRechercheALaFrappeAsync(ContextePerso const &contexte,
                                                                     RechercheProposition &requete);

// The window that asks for the corrector's propositions of a word.
class FenSourcePropositionsLexicales {
public:
    virtual ~FenSourcePropositionsLexicales();
    virtual ContextePerso const &DonneContextePerso() const = 0;
    // The text agent of the text the propositions are for (the dictionaries
    // window binds it to replace words in that text); may be null.
    virtual AgentTexteur *DonneTexteur() const = 0;
    // Uses the chosen proposition (the correction zone replaces the word).
    virtual void ChoisisProposition(std::shared_ptr<Dictionnaire::MotResultat> const &resultat) = 0;
};

// Keeps the pending search and the current request; idle when both are empty.
class ReceveurPropositionsLexicales : public ReceveurRechercheALaFrappe {
public:
    // contexte: the context of requests without source (may be null when every
    // request has one).
    explicit ReceveurPropositionsLexicales(ContextePerso const *contexte = nullptr);
    ~ReceveurPropositionsLexicales() override;

    // Replaces the pending search by one for the request.
    void LanceRecherche(RechercheProposition requete);
    void AnnuleRecherche();
    // The corrector's propositions for a word.
    void LancePropositions(UniChaine const &texte, eLangue langue, FenSourcePropositionsLexicales *source, int32_t x,
                           int32_t y);

    std::shared_ptr<RechercheALaFrappeAsync> const &DonneRechercheEnCours() const { return rechercheEnCours; }
    RechercheProposition const &DonneRequeteCourante() const { return requeteCourante; }

protected:
    // Forgets the finished pending search after cancelling it.
    void OublieRecherche();

    std::shared_ptr<RechercheALaFrappeAsync> rechercheEnCours;
    RechercheProposition requeteCourante;
    ContextePerso const *contexteDefaut;
};

// The correction bubble's receiver: tells it whether the proposals add nothing
// to the corrections it shows (it then hides its propositions button).
class ReceveurPropositionsLexicalesAvecCompletion : public ReceveurPropositionsLexicales {
public:
    using FonctionTextesConnus = std::function<std::vector<UniChaine>()>;
    using FonctionVerdict = std::function<void(bool)>;

    ReceveurPropositionsLexicalesAvecCompletion(ContextePerso const *contexte, FonctionTextesConnus textesConnus,
                                                FonctionVerdict verdict);
    void ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats) override;

private:
    FonctionTextesConnus textesConnus;
    FonctionVerdict verdict;
};

// A titled group of proposals.
struct SectionPropositions {
    UniChaine titre;
    MotsResultats resultats;
};

// The corrector's pop-up of lexical propositions, less its window.
class FenPropositionsLexicales : public ReceveurPropositionsLexicales {
public:
    using ReceveurPropositionsLexicales::ReceveurPropositionsLexicales;
    ~FenPropositionsLexicales() override;

    // Shows an answer for the current text; drops one for another text.
    void ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats) override;
    virtual void AfficheFenetre(int32_t x, int32_t y) = 0;
    virtual void AffichePropositions(UniChaine const &texte, std::vector<SectionPropositions> const &sections,
                                     MotsResultats const &resultats,
                                     InterfaceRovavo::OptionProposition const &options) = 0;

    // The pop-up's search field changed.
    void ChangeTexteRecherche(UniChaine const &texte);
    void ChoisisProposition(std::shared_ptr<Dictionnaire::MotResultat> const &resultat);
    void OuvreDansDictionnaires(std::shared_ptr<Dictionnaire::MotResultat> const &resultat);
    void OuvreMotsProchesDansDictionnaires();
};

// The options of the corrector's propositions: at most 5 words, never unknown
// ones, never another language.
InterfaceRovavo::OptionProposition DonneOptionsPropositionsLexicales(eLangue langue, UniChaine const &texte);

// The records in titled sections, in the order of the lists: the anagram
// kinds, or the starts-with, contains and ends-with groups then the
// suggestions; records without section are left out, empty sections dropped.
std::vector<SectionPropositions> RegroupePropositions(ContextePerso const &contexte, UniChaine const &texte,
                                                      MotsResultats const &resultats,
                                                      InterfaceRovavo::OptionProposition const &options);
