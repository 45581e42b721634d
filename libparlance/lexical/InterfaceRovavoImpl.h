#pragma once

// The engine's implementation of the lexical interface: the look-ups through the
// dictionary-search manager of the personal context, the suggestions, anagrams and
// wildcard lists, and the checks of word results. The language modules derive
// their own interface from it and supply the module operations (pure here);
// InterfaceRovavoML forwards them to one interface per language and
// InterfaceRovavoSansLangue answers them neutrally.
//
// No lock: look-ups run on the calling thread (the suggestions spread their
// dictionary queries over an operation queue and wait for them); the interface
// is rebound to another context only while none of its look-ups runs.

#include <cstdint>
#include <list>
#include <memory>
#include <set>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/lexical/InterfaceRovavo.h"

class ContextePerso;
class InterfaceRovavoML;

class LIBPARLANCE_EXPORT InterfaceRovavoImpl : public InterfaceRovavo {
public:
    // Keeps both pointers; neither is owned.
    InterfaceRovavoImpl(ContextePerso const &contexte, InterfaceRovavoML *multilingue)
        : contexte(&contexte), multilingue(multilingue)
    {
    }
    InterfaceRovavoImpl(InterfaceRovavoImpl const &) = default;
    InterfaceRovavoImpl &operator=(InterfaceRovavoImpl const &) = default;
    ~InterfaceRovavoImpl() override;

    // The same creation as InterfaceRovavo::CreeInstance, typed as the implementation.
    static InterfaceRovavoImpl *CreeInstance(ContextePerso const &contexte);
    static std::unique_ptr<InterfaceRovavo> CreeInstanceUnique(ContextePerso const &contexte);

    ContextePerso const &DonneContextePerso() const override { return *contexte; }
    void MetsContextePerso(ContextePerso const *nouveau) override;
    // The same as MetsContextePerso.
    virtual void PrendsContextePerso(ContextePerso const *nouveau);
    InterfaceRovavoML *DonneInterfaceML() const { return multilingue; }
    rdico::GestionnaireRechercheDico const &DonneGestionnaireRechercheDico() const override;
    PrefsLingPub const &DonnePrefs() const override;
    PrefsLing const &DonnePrefsPrivees() const override;

    // ---- Look-ups ----
    void DonneListeMotsSansRecuperation(UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> &liste,
                                        bool sansEffet, bool tousLesDicos, bool rechercheDictionnaire,
                                        bool rechercheAvancee, bool motEntier, unsigned masqueLangues) override;
    void DonneListeMotsProches(UniChaine const &texte, std::list<InterfaceRovavo_MotResultat *> &liste,
                               int *indexPremier, int *indexClasse, bool sansEffet1, bool multiMots,
                               bool optionConversion1, bool sansEffet2, bool tousLesDicos, bool optionConversion2,
                               unsigned masqueLangues, TableOptions const &options) override;
    InterfaceRovavo_MotResultat *TrouveMotResultat(UniChaine const &texte, int noCateg, int indice, eLangue langue,
                                                   bool rechercheAvancee, bool *plusieurs) override;
    bool MotEstConnu(UniChaine const &texte, std::list<eLangue> *langues) override;
    InterfaceRovavo_MotResultat *DonneMeilleurMotResultat(UniChaine const &texte, unsigned masqueLangues) override;
    InterfaceRovavo_MotResultat *DonneMotAvecChaineEtCategEntroposageExterne(UniChaine const &texte,
                                                                            UniChaine const &categ,
                                                                            eLangue langue) override;
    ValeurRechercheAvancee *DonneMeilleureValeurRechercheAvancee(UniChaine const &texte,
                                                                 unsigned masqueLangues) override;
    // Only a fragment of no language ("**") is rebuilt here; the languages' own
    // fragments belong to their modules.
    InterfaceRovavo_MotResultat *MotResultatAvecFragmentEncoday(UniChaine const &fragment, UniChaine *texte,
                                                                bool drapeau1, bool drapeau2) override;
    bool VerifieValiditeMotResultat(InterfaceRovavo_MotResultat *mot) override;
    bool VerifieValiditeMotResultatEtVideSinon(InterfaceRovavo_MotResultat *mot) override;
    void MetsAJourPremierMotListeResultat(std::list<InterfaceRovavo_MotResultat *> &liste, int &a, int &b,
                                          InterfaceRovavo_OptionRecherche options, unsigned masqueLangues) override;

    bool DonneListeAnagrammes(UniChaine const &texte, unsigned drapeaux, bool sansEffet,
                              std::list<InterfaceRovavo_MotResultat *> *liste, int &nbResultats, int &nbFormes,
                              unsigned masqueLangues, UniChaine *resume) override;
    bool DonneListeJokers(UniChaine const &texte, unsigned drapeaux, bool avecListe,
                          std::list<InterfaceRovavo_MotResultat *> *liste, int &nbResultats, int &nbFormes) override;

    void DonnePropositions(UniChaine const &texte, OptionProposition options,
                           std::list<InterfaceRovavo_MotResultat *> &liste, std::atomic<bool> *arret,
                           nbk::FileOperations &file) override;
    void DonnePropositions(UniChaine const &texte, OptionProposition options,
                           std::list<InterfaceRovavo_MotResultat *> &liste, std::atomic<bool> *arret) override;
    bool DonnePropositionsDoitChangerLangueAuto(UniChaine const &texte, OptionProposition const &options,
                                                std::list<InterfaceRovavo_MotResultat *> const &liste) override;


    // False in the engine.
    virtual bool AMotsComposes(int) { return false; }

    // ---- Module operations ----
    // The word result of a dictionary form with the initial format-mask bits, owned
    // by the caller; null for a form the module does not turn into a result.
    virtual InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &forme,
                                                                  uint32_t masque, nbk::ChaineN const &texte) = 0;
    // The lexical interface of a language (lent), or null.
    virtual InterfaceRovavo *DonneInterfaceRovavoPourLangue(eLangue langue) = 0;
    // The strings of a word that the homograph test looks up.
    virtual void DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &mot, std::set<UniChaine> &chaines) = 0;
    // Appends the homographs of the text (owned by the caller) to the list.
    virtual void DonneListeHomographes(InterfaceRovavo_MotResultat const &mot, UniChaine const &texte,
                                       std::list<InterfaceRovavo_MotResultat *> &liste, bool drapeau,
                                       uint32_t masqueLangues) = 0;

    // The word result of a word number in a language, owned by the caller; null
    // when the module has none. The two flags are the module's own.
    virtual InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int noMot, eLangue langue, bool drapeau1,
                                                                   bool drapeau2) = 0;
    // Prepares a word result before an etymology record is completed from it.
    virtual void PrepareMotResultat(InterfaceRovavo_MotResultat *mot) = 0;
    // The form, and the category (with whether it is masculine), of a word number
    // that has no usable word result.
    virtual UniChaine DonneChaineMotPourNoMot(int noMot, eLangue langue) = 0;
    virtual UniChaine DonneChaineCategPourNoMot(int noMot, eLangue langue, bool *masculin) = 0;

    // Whether one of the word's strings has a homograph in the word's language. The
    // homographs found are released.
    bool AHomographe(InterfaceRovavo_MotResultat const &mot);

protected:
    // Turns the forms a search found into word results appended to liste, best
    // first, fall-back forms only when nothing else is there; with enTete, a pseudo
    // entry for the text goes in front when the list has no homograph of it at its
    // head (multiMots: only when the list is empty). Sets the counters, each when
    // given: *indexPremier the position of the first real result or -1,
    // *indexClasse the first result the module does not classify 3.
    void TraduisListe(nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>> &formes,
                      std::list<InterfaceRovavo_MotResultat *> &liste, UniChaine const &texte, int *indexPremier,
                      int *indexClasse, bool sansEffet1, bool sansEffet2, bool enTete, unsigned masqueLangues,
                      bool multiMots);

    // Orders the forms found for a text before they become word results.
    void TrieFormes(nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>> &formes, nbk::ChaineN const &texte) const;

private:
    ContextePerso const *contexte;
    InterfaceRovavoML *multilingue;
};
