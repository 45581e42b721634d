#pragma once

// The lexical interface of an installation with several language modules: one
// per-language interface for each module, created by the module with this
// interface as owner, and forwarders that hand every module operation to the
// interface of the language concerned (the language of the word result or
// dictionary form it is about, or of a language argument). The engine's own
// operations (look-ups, suggestions, anagrams) run on the multilingual interface
// itself, over the dictionaries of every language.
//
// A language whose module is not loaded has no interface: its forwarders answer
// like the no-language interface instead of calling through null. No lock: the
// lazy creation of a missing per-language interface relies on one thread at a time.

#include <array>
#include <functional>
#include <memory>
#include <set>

#include "libparlance/ExportParlance.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"

class LIBPARLANCE_EXPORT InterfaceRovavoML : public InterfaceRovavoImpl {
public:
    // Asks every loaded module, in load order, for its interface and files it under
    // the module's language.
    explicit InterfaceRovavoML(ContextePerso const &contexte);
    InterfaceRovavoML(InterfaceRovavoML const &) = delete;
    InterfaceRovavoML &operator=(InterfaceRovavoML const &) = delete;
    // Deletes the per-language interfaces.
    ~InterfaceRovavoML() override;

    // The interface of a language; 0 (none) and 3 (other) stand for the first
    // module's language. A missing interface is asked of the language's module
    // once more; null when that language has no module, and for languages beyond 3.
    InterfaceRovavo *DonneInterfaceRovavoPourLangue(eLangue langue) override;
    // The interface of the form's language (of language 0 for an empty pointer).
    virtual InterfaceRovavo *DonneInterfaceRovavoPourForme(std::shared_ptr<rdico::InfoFormeDico> const &forme);
    // The interface of the word's language (of language 0 for null).
    virtual InterfaceRovavo *DonneInterfaceRovavoPourMot(InterfaceRovavo_MotResultat const *mot);

    // Rebinds this interface and every per-language interface.
    void MetsContextePerso(ContextePerso const *nouveau) override;
    // Percent-escapes undone; "FR" and "EN" fragments go to their language's
    // interface, "**" and "AM" to the engine's own rebuilding; null otherwise.
    InterfaceRovavo_MotResultat *MotResultatAvecFragmentEncoday(UniChaine const &fragment, UniChaine *texte,
                                                                bool drapeau1, bool drapeau2) override;
    // Both go to the interface of the word's language.
    void PrepareMotRetrouve(InterfaceRovavo_MotResultat *mot, bool drapeau) override;
    UniChaine DonneCategLongueMot(InterfaceRovavo_MotResultat const *mot, bool drapeau1, bool drapeau2,
                                  bool drapeau3) override;
    // The language's own interface names the inflection; empty without one.
    UniChaine DonneChaineFlexion(uint16_t const &flexion, uint32_t categ, eLangue langue,
                                 eTypForme typeForme) override;

    // ---- Forwarders ----
    int32_t DonneClasseMot(InterfaceRovavo_MotResultat const *mot) override;
    InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &forme,
                                                          uint32_t masque, nbk::ChaineN const &texte) override;
    void DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &mot, std::set<UniChaine> &chaines) override;
    // To the interface of the language given, or of the word's language; with none,
    // the neutral answers.
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int noMot, eLangue langue, bool drapeau1,
                                                           bool drapeau2) override;
    void PrepareMotResultat(InterfaceRovavo_MotResultat *mot) override;
    UniChaine DonneChaineMotPourNoMot(int noMot, eLangue langue) override;
    UniChaine DonneChaineCategPourNoMot(int noMot, eLangue langue, bool *masculin) override;
    void DonneListeHomographes(InterfaceRovavo_MotResultat const &mot, UniChaine const &texte,
                               std::list<InterfaceRovavo_MotResultat *> &liste, bool drapeau,
                               uint32_t masqueLangues) override;
    // To the interface of the language given; null without one.
    std::shared_ptr<rdicophon::GenerateurPhonetique> DonneGenerateurPhonetique(int32_t langue) override;
    RecherchePhonetique *DonneRecherchePhonetique(int32_t langue) override;

    // ---- Combinations, families, written forms and rhymes ----
    // To the interface of the word's language (of the other word's for the
    // comparison); without one, the no-language answers: null, 0, nothing, an
    // empty set.
    using InterfaceRovavoImpl::DonneListeHomographes;
    ResultatsChLex *DonneChampLexical(InterfaceRovavo_MotResultat *mot) override;
    std::unique_ptr<ResultatsChLexPourRecherche> DonneChampLexicalPourRecherche(
        InterfaceRovavo_MotResultat *mot) override;
    ResultatsCombis *DonneCombis(InterfaceRovavo_MotResultat *mot) override;
    void CompareCombisAvecAutreMot(ResultatsCombis *resultats, InterfaceRovavo_MotResultat *autre) override;
    int32_t DonneNbChampLexical(InterfaceRovavo_MotResultat *mot, int32_t *total) override;
    int32_t DonneNbCitations(InterfaceRovavo_MotResultat *mot, int32_t *total) override;
    int32_t DonneNbCombis(InterfaceRovavo_MotResultat *mot, int32_t *total) override;
    void MetsPrefsOuvrageConseillees(InterfaceRovavo_MotResultat const *mot, PreferencesOuvrage &prefs) override;
    void MetsPrefsDefinitionConseillees(InterfaceRovavo_MotResultat const *mot, PreferencesDefinition &prefs) override;
    void PrepareMotPourCombis(InterfaceRovavo_MotResultat *mot, bool drapeau) override;
    void DonneFamillesMot(InterfaceRovavo_MotResultat const *mot, bool listes,
                          std::list<InterfaceRovavo_ListeMotsFamille> *familles, int32_t *compte1, int32_t *compte2,
                          int32_t option) override;
    std::set<nbk::ChaineN> DonneListeGraphiesPourMot(InterfaceRovavo_MotResultat const *mot) override;
    StructureRimes *DonneStructureRimes(InterfaceRovavo_MotResultat *mot, OptionsTriRimes const &tri,
                                        OptionsFiltreRimes const &filtre, UniChaine phonetique,
                                        bool drapeau) override;
    // To the interface of the word's language; the engine's answer without one.
    void AjouteQuasiRimesDansStructure(StructureRimes *structure, InterfaceRovavo_MotResultat *mot,
                                       OptionsTriRimes const &tri) override;
    int32_t DonneNbRimes(InterfaceRovavo_MotResultat *mot, bool *restreint) override;
    std::vector<std::pair<UniChaine, UniChaine>> DonneListePhonetiques(InterfaceRovavo_MotResultat const *mot,
                                                                        bool api) override;
    // To the interface of the word's language, which holds its summaries; the
    // engine's own answer without one.
    UniChaine DonneResumePourMotEtOuvrage(InterfaceRovavo_MotResultat const *mot, unsigned int type,
                                          unsigned short drapeau) override;
    bool DonneResumesPourMot(InterfaceRovavo_MotResultat const *mot, nbk::ListeT<ResumesDicos::Resume> *resumes,
                             bool decode, bool drapeau) override;
    // To the interface of the language of the word's form; false without one.
    bool RemplaceDansTexte(UniChaine const &texte, std::shared_ptr<rdico::InfoFormeDico> const &formeMot,
                           std::shared_ptr<rdico::InfoFormeDico> const &formeSynonyme, UniChaine const &synonyme,
                           uint16_t flexion, UniChaine::Plage const &position, UniChaine &remplacement,
                           UniChaine::Plage &plage) override;

    // ---- Index of definitions and locutions ----
    // Each language of the mask asks its own interface (French, then English);
    // a hit goes to the interface of its language.
    void DonneAnalogiesMot(InterfaceRovavo_MotResultat const *mot, std::list<indexdefloc::AnalogieMot> &analogies,
                           unsigned masqueLangues) override;
    void DonneLocutionsNoMot(int32_t noMot, std::list<int32_t> &nos, unsigned masqueLangues) override;
    InterfaceRovavo_MotResultat *DonneMotAnalogie(indexdefloc::AnalogieMot const &analogie,
                                                  indexdefloc::InfoLocutionAnalogie &details) override;
    // The word's language's interface gives them (its lexicon knows the
    // forms); the engine's own answer without one.
    void DonneFormesASurligner(InterfaceRovavo_MotResultat const *mot, std::set<UniChaine> &formes) override;

    // The random picks of the modules, on the languages of the set in random order.
    void DonneMotFrequentAuHasard(InterfaceRovavo_MotResultat **motPige, OptionsMotUneCategorie const &options,
                                  unsigned masqueLangues) override;
    void DonneMotPourListeCategorieAuHasard(std::list<eTypeCategoriePigeAleatoire> const &categories,
                                            InterfaceRovavo_MotResultat **motPige,
                                            OptionsMotUneCategorie const &options, unsigned masqueLangues) override;
    void DonneLocutionAuHasard(InterfaceRovavo_MotResultat **motPige, UniChaine &texteLocution,
                               OptionsMotUneCategorie const &options, unsigned masqueLangues) override;
    // Tried on each language until one draws a proverb (with or without a word).
    void DonneMotAvecUnProverbeAuHasard(InterfaceRovavo_MotResultat **motPige, UniChaine &proverbeMarque,
                                        UniChaine &texteProverbe, UniChaine &explication,
                                        OptionsMotUneCategorie const &options, unsigned masqueLangues) override;

    // To the interface of the language given; none without one.
    void DonnePropositionsThemesProverbes(UniChaine const &texte, eLangue langue,
                                          std::list<InterfaceRovavo::ThemeProverbe> &themes) override;

    // ---- Article generators ----
    // To the interface of the word's language; without one, null and nothing.
    using InterfaceRovavoImpl::DonneGenerateurDefImpl;
    using InterfaceRovavoImpl::DonneGenerateurSynAntImpl;
    XMLGenerateurDefinitionsImpl *DonneGenerateurDefImpl(InterfaceRovavo_MotResultat const *mot, bool drapeau1,
                                                        bool drapeau2, PreferencesOuvrage const &prefsOuvrage,
                                                        PreferencesDefinition const &prefsDefinition) override;
    XMLGenerateurDefinitionsImpl *DonneGenerateurDefLocution(InterfaceRovavo_MotResultat const *mot,
                                                            UniChaine const &locution,
                                                            InterfaceRovavo_MotResultat const *motLocution,
                                                            bool drapeau) override;
    void CompleteGenerateurDef(InterfaceRovavo_MotResultat const *mot, bool drapeau,
                               XMLGenerateurDefinitionsImpl *generateur) override;
    void DonneGenerateurSynAntImpl(InterfaceRovavo_MotResultat const *mot, bool drapeau,
                                   XMLGenerateurSynonymesImpl **synonymes, XMLGenerateurSynonymesImpl **antonymes,
                                   PreferencesOuvrage const &prefsOuvrage, OptionsAffichage const &options) override;
    XMLGenerateurConjugaisons *DonneGenerateurConjugaisons(
        InterfaceRovavo_MotResultat const *mot, nbk::TableTriee<UniChaine, unsigned int> const &options) override;
    XMLGenerateurHistorique *DonneHistorique(InterfaceRovavo_MotResultat const *mot,
                                             PreferencesOuvrage const &prefsOuvrage,
                                             PreferencesDefinition const &prefsDefinition) override;

    // The random picks: the interfaces of the languages of the set (bits 0 to 3, in
    // increasing order, languages without an interface left out) are tried in an
    // order drawn from the calling thread's random generator; each runs the pick,
    // until one leaves a word in resultat (set to null first).
    void ChoisisSelonLanguesAuHasard(uint32_t langues, std::function<void(InterfaceRovavo &)> const &choix,
                                     InterfaceRovavo_MotResultat *&resultat);
    // The same order of languages, until the pick run on one answers true.
    void EssaieLanguesAuHasard(uint32_t langues, std::function<bool(InterfaceRovavo &)> const &essai);

private:
    // The per-language interface as the engine's implementation, or null.
    InterfaceRovavoImpl *Impl(InterfaceRovavo *interface) const;
    // The per-language interface of the word's language, never this one; or null.
    InterfaceRovavoImpl *ImplPourMot(InterfaceRovavo_MotResultat const *mot);

    std::array<InterfaceRovavo *, 3> interfaces{};
};
