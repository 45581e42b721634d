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

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/lexical/InterfaceRovavo.h"

class ContextePerso;
class InterfaceRovavoML;
class RecherchePhonetique;
namespace rdicophon {
class GenerateurPhonetique;
} // namespace rdicophon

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

    // ---- Locutions ----
    // The words a multi-word string stands for, appended to liste (what it held
    // stays; every result appended belongs to the caller): the look-up of the
    // whole string, then for every run of consecutive words (each "atom", in
    // order of first word, then last word) the results found for it, marked
    // with the atom's word region, followed by a placeholder of the atom (format
    // mask 0x4) and, when asked, its homophones or phonetic alternatives.
    // proches looks the atoms up among near words (only up to 30 atoms);
    // plausibles keeps approximate results only when they differ by case or
    // accents, or blanks and hyphens; phonetique adds homophones or phonetic
    // alternatives; rechercheDictionnaire filters as a dictionary search rather
    // than as an advanced search. masqueLangues: bit 1 << eLangue per language.
    virtual void AnalyseLocution(nbk::ChaineN const &texte, nbk::ListeC<InterfaceRovavo_MotResultat *> &liste,
                                 bool proches, bool plausibles, bool phonetique, bool rechercheDictionnaire,
                                 unsigned masqueLangues);
    // The words of the locution analysis that are relevant to it: liste is
    // emptied (its former results are not deleted) and receives them, owned by
    // the caller. With plausibles, the words the language tells to ignore in a
    // locution are left out, and so are the rare words (total frequency below
    // 40) spelled like one of them, accents and case aside. sansEffet is not
    // read; the other flags are those of AnalyseLocution.
    virtual void DonneListeMotsPertinentLocution(nbk::ChaineN const &texte,
                                                 nbk::ListeC<InterfaceRovavo_MotResultat *> &liste, bool proches,
                                                 bool plausibles, bool sansEffet, bool phonetique,
                                                 bool rechercheDictionnaire, unsigned masqueLangues);
    // Through the simple corrector of the language: the dictionary entries of
    // its reading of the locution, favoured categories first, then the most
    // frequent, then by canonical form; the one spelled like the locution (case
    // aside), else the first. Null when the corrector reads no entry.
    InterfaceRovavo_MotResultat *DonneMotLePlusPertinentPourLocution(UniChaine const &locution,
                                                                     eLangue langue) override;
    // Without the corrector: the relevant words of the locution in the language,
    // entries only, in the order of the most relevant word (OrdreMotPertinent);
    // when some share the reference's category, only those. The one spelled like
    // the locution (case aside), else the first; null when none is left. Owned
    // by the caller; the reference is only read.
    virtual InterfaceRovavo_MotResultat *DonneMotLePlusPertinentSansAnalSyn(UniChaine const &locution,
                                                                            InterfaceRovavo_MotResultat const *reference,
                                                                            eLangue langue);

    // Module operations of the locution analysis, with the answer of a language
    // without phonetics (null). The phonetic generator of a language (index of
    // eLangue), shared with the module.
    virtual std::shared_ptr<rdicophon::GenerateurPhonetique> DonneGenerateurPhonetique(int32_t langue);
    // The phonetic search service of a language, owned by the interface.
    virtual RecherchePhonetique *DonneRecherchePhonetique(int32_t langue);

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
