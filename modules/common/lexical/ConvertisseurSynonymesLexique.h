#pragma once

// The synonyms converter of a real language module: the synonyms and the
// antonyms articles of a dictionary word from the module's thesaurus
// (Merlace.13S.FR.psi from the French thesaurus, Merlace.13.EN.psi from
// WordNet). Every synonym is a word of the language's lexicon: its form, its
// link keys and its frequency class come from the word result the dictionary
// search makes of its entry number, so that each one links to its own
// article. Our writers code a group's kind as 1 synonyms, 2 hyperonyms, 3
// hyponyms and 4 antonyms; a word's antonyms are a record of their own.
//
// What differs by language derives from this class in modules/fr and
// modules/en and is made through the language's row of the table of factories
// (FabriquesLangue::convertisseurSynonymes).

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "modules/common/module/DonneesDicosModule.h"

class InterfaceRovavoImpl;

namespace modules {

class ModuleLangue;

class ConvertisseurSynonymesLexique : public XMLConvertisseurSynonymesML {
public:
    using Options = nbk::TableTriee<UniChaine, UniChaine>;

    // The headword's word result is shared with the converter; the lexical
    // interface (of the headword's language) and the module are not owned and
    // outlive the converter.
    ConvertisseurSynonymesLexique(std::shared_ptr<MotResultatImpl> vedette, InterfaceRovavoImpl &interface,
                                  ModuleLangue &module);
    ~ConvertisseurSynonymesLexique() override;

    // The synonyms (true) or the antonyms (false) article of the headword under
    // the work preferences and the display options; an article without
    // levels when the thesaurus has nothing for the word, or its record is
    // damaged (the reason logged). Null without a thesaurus or headword.
    std::unique_ptr<XMLGenerateurSynonymesImpl> Article(bool synonymes, uint8_t preferences, Options const &options);

    // Readies the converter for a see-also request (Conv under one word): a
    // fresh synonyms generator under the preferences and options.
    void PrepareVoirAussi(uint8_t preferences, Options const &options);

protected:
    Marque DonneMarque(uint16_t noMarque) override;
    // Our records name no sense outside the super-senses.
    std::shared_ptr<InfoSensSyn> DonneInfoSens(uint32_t) override { return nullptr; }
    DonneesSynonymes const *DonneDonneesSynonymes() override;
    // The module's, kept for all its articles.
    StructureSynGroupe const *GroupeGarde(uint32_t numero, bool &connu) override;
    std::vector<uint32_t> const *GroupesGardes(uint32_t cle, int32_t groupe) override;
    DonneesProximites const *DonneDonneesProximites() override { return nullptr; }
    nbk::ListeC<nbk::ChaineN> DonneFormesExclues() override;
    // A word given twice in one list is shown once.
    bool AccepteSyn(StructureSyn const &structure, ListeSyns const &syns) override;
    // A mark given twice in one list is shown once.
    void TraiteMarques(Marques &marques, bool premierNiveau) override;
    // The data's texts without the blanks around them.
    void TraiteChaine(UniChaine &texte) override;

    XMLGenerateurSynonymes::ElementAffichable TypeGroupe(StructureSynGroupe const &groupe) override;
    // The lemma of the lexicon's entry.
    UniChaine DonneFormeParNumero(uint32_t noMot) override;
    // The entry through the context's dictionary search.
    std::unique_ptr<InterfaceRovavo_MotResultat> DonneMotParNumero(uint32_t noMot) override;
    // From what the module keeps of the words already met.
    std::optional<LienMot> DonneLienMot(uint32_t noMot) override;
    // The module's own, shared by every article that lists the word.
    std::shared_ptr<LienMot const> DonneLienMotPartage(uint32_t noMot) override;
    nbk::ChaineN const *DonneTexteParForme(uint32_t noMot) override;
    bool EstMotDicoPerso(uint32_t noMot) override;
    // The frequency of a synonym is its word's frequency class.
    void TraiteSynUnilingue(StructureSyn const &structure, Syn &syn, ListeSyns const &syns) override;
    // Fetches the kept word's entry, text and link ahead of their use.
    void PrepareSyn(StructureSyn const &structure, bool proche) override;
    // The module's, shared by every article: kept only when every word the
    // count met is one the module keeps.
    std::optional<CompteVoirAussiGarde> DonneCompteVoirAussiGarde(uint32_t numero, uint32_t reglages) override;
    void GardeCompteVoirAussi(uint32_t numero, uint32_t reglages, CompteVoirAussiGarde const &compte) override;
    // The same for a see-also level.
    std::optional<NiveauVoirAussiGarde> DonneNiveauVoirAussiGarde(uint32_t numero, uint32_t reglages) override;
    void GardeNiveauVoirAussi(uint32_t numero, uint32_t reglages, NiveauVoirAussiGarde const &niveau) override;

    InterfaceRovavoImpl &Interface() const { return interface; }
    ModuleLangue &Module() const { return module; }

private:
    void PrepareGenerateur(bool synonymes, uint8_t preferences, Options const &options);

    // The lemma and the link of a synonym's word: the module's, looked up once
    // for all articles; a personal dictionary's word (or any word, when the
    // module keeps none) for this converter only. Null for number 0.
    SynonymesModule::LienMot const *LienParNumero(uint32_t noMot);
    // The module's synonyms data (null: none), asked once.
    SynonymesModule const *Synonymes();

    std::shared_ptr<MotResultatImpl> vedette;
    InterfaceRovavoImpl &interface;
    ModuleLangue &module;
    std::unordered_map<uint32_t, SynonymesModule::LienMot> liensLocaux;
    // The last word looked up: a synonym asks for its form, link, origin and
    // frequency one after the other. What is kept never moves nor changes.
    SynonymesModule::LienMot const *ChercheLien(uint32_t noMot);
    uint32_t dernierNo = 0;
    SynonymesModule::LienMot const *dernierLien = nullptr;
    // The words of this converter's own met so far (a personal dictionary's,
    // or any once the module's table is full), and how many there were when
    // the see-also count under way started.
    bool dernierLocal = false;
    int64_t nbLiensLocauxVus = 0;
    int64_t liensLocauxAuCompte = -1;
    int64_t liensLocauxAuNiveau = -1;
    // Whether every word met since `depuis` was the module's own; `depuis`
    // is then forgotten.
    bool QueDuModuleDepuis(int64_t &depuis);
    SynonymesModule const *synonymesModule = nullptr;
    bool synonymesVus = false;
};

// The language's converter for a headword (FabriquesLangue's row); null when
// the language has none (its articles are then empty).
std::unique_ptr<ConvertisseurSynonymesLexique> CreeConvertisseurSynonymes(std::shared_ptr<MotResultatImpl> vedette,
                                                                          InterfaceRovavoImpl &interface,
                                                                          ModuleLangue &module);

} // namespace modules
