#pragma once

// One request made to the dictionaries window: a typed text to look up, an
// engine word (its encoded fragment), a navigation state to show again (its
// XML text) or an advanced-search query, with the options that go with it.
// The window keeps its current request and its recent ones in the eight-field
// text form below; favourites and the openers of the window are built from
// requests.
//
// A request holds one main thing: when several are set, the search text comes
// first, then the state, then the fragment, then the query, for every
// operation.
//
// Text form: TexteRecherche | FragmentEncoday | query | MotsProches | stable
// work code | EtatXml | EstEtatRecherche (1/0) | Langue, joined with "|" and
// every "|" and backslash inside a field escaped with a backslash. The sixth
// search flag (OptionSupplementaire) is transient: never written, cleared by
// a copy, kept by an assignment. The engine word a request names is found on
// first need and kept; it is never copied.
//
// GUI thread (the cached word is filled by const operations).

#include <cstdint>
#include <memory>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;
class CritereRechercheAvancee;
class InterfaceRovavo_MotResultat;
struct EtatAbstrait;

class RequeteBibliotheque {
public:
    RequeteBibliotheque();
    RequeteBibliotheque(RequeteBibliotheque const &autre);
    RequeteBibliotheque &operator=(RequeteBibliotheque const &autre);
    ~RequeteBibliotheque();

    // The entry of an engine word.
    explicit RequeteBibliotheque(InterfaceRovavo_MotResultat const &mot);
    // The entry an encoded fragment names.
    static RequeteBibliotheque PourFragment(UniChaine fragment);
    // A text search: a text with wildcards becomes a query (MetsTexteRecherche).
    RequeteBibliotheque(UniChaine const &texte, eLangue langue, int32_t motsProches = 0,
                        bool optionSupplementaire = false);
    // A query (its minimal request) in a language.
    RequeteBibliotheque(std::shared_ptr<CritereRechercheAvancee> const &critere, eLangue langue);
    // A state shown by the dictionaries window, whose current headword text is
    // vedetteCourante: a state without text of its own takes it.
    RequeteBibliotheque(ContextePerso const &perso, UniChaine const &vedetteCourante, EtatAbstrait const &etat);

    void MetsTexteRecherche(UniChaine const &texte, eLangue langue);
    int32_t DonneTypeOuvrage() const { return TypeOuvrage; }
    void MetsTypeOuvrage(int32_t type) { TypeOuvrage = type; }
    // A clone of the query, or null.
    std::shared_ptr<CritereRechercheAvancee> DonneCritere() const;
    // The language: the restored state's (0 when its text cannot be read), else the field.
    eLangue DonneLangue(ContextePerso const &perso) const;
    // The field alone (the openers of the window read it).
    eLangue DonneLangue() const { return Langue; }
    // The search text (the openers of the window read it).
    UniChaine const &DonneVedette() const { return TexteRecherche; }
    // The engine word of the request, found once and kept; null without one.
    std::shared_ptr<InterfaceRovavo_MotResultat> DonneMotResultat(ContextePerso const &perso) const;
    // Restores the state's text into etat; false without one or for text that
    // is not XML or nests too deep.
    bool RestaureEtat(ContextePerso const &perso, EtatAbstrait &etat) const;
    bool EstValide(ContextePerso const &perso) const;
    bool EstEquivalente(ContextePerso const &perso, RequeteBibliotheque const &autre) const;
    bool EstRechercheAvancee() const;
    UniChaine DonneTexteAffichable(ContextePerso const &perso) const;
    // The display text, inside "mots proches de « {1} »" for a near-words request.
    UniChaine DonneTexteAffichableComplet(ContextePerso const &perso) const;
    UniChaine DonneTexteMot(ContextePerso const &perso) const;
    // "(multim.)", a category, "(critères)", "(mots proches)" or the null string.
    UniChaine DonneEtiquetteSorte(ContextePerso const &perso) const;
    UniChaine DonneFormeLongueCritere(ContextePerso const &perso) const;
    // A request whose state is the unknown-word page becomes a near-words request.
    void AjusteMotsProches(ContextePerso const &perso);

    UniChaine SerialiseDansChaine() const;
    // Any text gives a request: fewer than five parts the default one, a part
    // that cannot be read leaves its field at its default. Never throws.
    static RequeteBibliotheque DeserialiseDeChaine(UniChaine const &texte);

    UniChaine TexteRecherche;
    UniChaine EtatXml;
    UniChaine FragmentEncoday;
    std::shared_ptr<CritereRechercheAvancee> Critere;
    int32_t MotsProches = 0;
    int32_t TypeOuvrage = 0;
    bool OptionSupplementaire = false;
    bool EstEtatRecherche = false;
    eLangue Langue = eLangue::Invalide;

private:
    mutable std::shared_ptr<InterfaceRovavo_MotResultat> motCache;
};
