#pragma once

// The dictionary data of a real language module, each work from its own file
// of the language folder, opened once and read-only afterwards (any thread):
//   senses        Merlace.01.<L>.psi    (SensML.h)
//   word senses   Merlace.01-1.<L>.psi  (the engine's DonneesMotNoSens)
//   translations  Merlace.01-T.<L>.psi  (TraductionsML.h; into the other language)
//   synonyms      Merlace.13S.FR.psi, Merlace.13.EN.psi (SynonymesML.h)
//   definitions   Merlace.12.<L>.psi (English: WordNet's and the product's own;
//                 French: the product's own only, no free source has French ones)
// A file that is missing or does not open leaves its work out and is reported
// (Rapport): the other works still open. Words are keyed by the lexicon's entry
// numbers (lexique/NumerosMots.h).
//
// Also the module's translation services (the precompiled translations of the
// file, the inflection interface over the lexicon) and the reverse look-up of
// the precompiled translations: the entries of the language that give a word of
// the other one as translation.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/engine/DonneesMotNoSens.h"
#include "libparlance/lexical/ServicesTraduction.h"
#include "modules/common/dicoml/SynonymesML.h"

class DonneesSensMLFichier;
class DonneesTraductionsFichier;
namespace lexique {
class Lexique;
}
namespace multilingue {
class DonneesDefinitionsMLCommun;
}

namespace modules {

// The synonyms of the module: every group of the file is shown; the walk that
// proposes replacements keeps the synonyms (groups of type 1) and leaves out
// the related words (hypernyms 2, hyponyms 3, antonyms 4).
//
// It also keeps what the articles found of each synonym's word (its lemma and
// its link), so that a word met again is not looked up again in the lexicon:
// both depend only on the lexicon, which does not change while the module is
// loaded. Any thread reads and adds; entries are never removed, so what Lien
// returns stays valid as long as the module; past kMaxLiens words, no more are
// kept.
class SynonymesModule : public dicoml::DonneesSynonymesML {
public:
    static constexpr uint8_t kTypeSynonymes = 1;
    bool GroupeExclu(StructureSynGroupe const &groupe) const override { return groupe.type != kTypeSynonymes; }

    // The groups the see-also levels read, kept once read (at most kMaxLiens):
    // every synonym of a level may name the same group.
    std::shared_ptr<StructureSynGroupe> DonneGroupe(uint32_t numero) const override;
    // The group as DonneGroupe keeps it, found without the lock and without
    // taking a share of it; `connu` false when it is not kept yet (DonneGroupe
    // keeps it), true with null when the data has no such group.
    StructureSynGroupe const *GroupeGarde(uint32_t numero, bool &connu) const;
    // The group numbers of a key in the third (group 0) or fourth (group 1)
    // table, kept once read (at most kMaxLiens lists): every synonym of every
    // article asks for its own key's. Null when the list cannot be kept (a
    // key past the pages, a full table) or is damaged: the caller reads it
    // from the data, and a damaged list raises there each time.
    std::vector<uint32_t> const *GroupesGardes(Groupe groupe, uint32_t cle) const;
    // A word's synonyms or antonyms record, kept once read (at most kMaxMots
    // words of each), as the groups are: the articles of a word met again
    // start from it. A damaged record raises each time and is never kept.
    static constexpr std::size_t kMaxMots = 1u << 14;
    std::shared_ptr<StructureSynsMot> DonneStructureSynsMot(uint32_t noMot) const override;
    std::shared_ptr<StructureSynsMot> DonneStructureAntonymesMot(uint32_t noMot) const;

    struct LienMot {
        UniChaine forme; // the entry's lemma
        std::shared_ptr<LienMotSynonyme const> lien; // null: the number names no word
        // The text of a synonym shown by this form, normalised as the
        // language's converter does (empty: made by each article).
        nbk::ChaineN texteSyn;
    };
    static constexpr std::size_t kMaxLiens = 1u << 19;
    explicit SynonymesModule(UniChemin const &chemin);
    ~SynonymesModule() override;
    // Null when the word was not met yet.
    LienMot const *Lien(uint32_t noMot) const;
    // Keeps the word's entry unless one is there (or the table is full) and
    // returns what is kept; null when nothing could be.
    LienMot const *GardeLien(uint32_t noMot, LienMot lien) const;

    // A see-also group's count under the converter's settings, kept once made
    // (at most kMaxLiens): every article whose synonyms name the group counts
    // it again otherwise.
    struct CompteVoirAussi {
        uint64_t compte = 0;
        int32_t groupes = 0;
        int32_t profondeur = 0;
    };
    std::optional<CompteVoirAussi> CompteGarde(uint32_t groupe, uint32_t reglages) const;
    void GardeCompte(uint32_t groupe, uint32_t reglages, CompteVoirAussi const &compte) const;
    // A see-also level under a hyponym or hyperonym, kept the same way (at
    // most kMaxLiens) and shared, unchanged, by every article that lists it.
    struct NiveauVoirAussi {
        std::shared_ptr<XMLGenerateurSynonymesImpl::NivSyn> niveau; // null: the group gives none
        int32_t groupes = 0;
        int32_t profondeur = 0;
    };
    std::optional<NiveauVoirAussi> NiveauGarde(uint32_t groupe, uint32_t reglages) const;
    void GardeNiveau(uint32_t groupe, uint32_t reglages, NiveauVoirAussi const &niveau) const;

private:
    // What every synonym of every article looks up by number, found without a
    // lock: a page of slots per 1,024 numbers (made when its first value is
    // kept), published with release stores by writers that hold the lock.
    // Numbers past the pages are not found here.
    template <typename T>
    class PagesGardees {
    public:
        PagesGardees();
        ~PagesGardees();
        PagesGardees(PagesGardees const &) = delete;
        PagesGardees &operator=(PagesGardees const &) = delete;
        static bool Couvre(uint32_t numero) { return (numero >> kBitsPage) < kNbPages; }
        // Null when nothing is kept for the number.
        T const *Lis(uint32_t numero) const;
        // The number is covered, and nothing is kept for it yet.
        void Publie(uint32_t numero, T const *valeur);

    private:
        static constexpr uint32_t kBitsPage = 10;
        static constexpr uint32_t kNbPages = 1u << 12;
        struct Page {
            std::atomic<T const *> valeurs[1u << kBitsPage] = {};
        };
        std::unique_ptr<std::atomic<Page *>[]> pages;
    };
    mutable std::shared_mutex verrouLiens;
    mutable PagesGardees<LienMot> pages;
    mutable std::deque<LienMot> gardes; // what the pages point to (addresses never move)
    mutable std::unordered_map<uint32_t, LienMot> liens; // numbers past the pages, under the lock
    // The map's entries, whose addresses never move, are what the pages of
    // groups point to.
    mutable std::unordered_map<uint32_t, std::shared_ptr<StructureSynGroupe>> groupes;
    mutable PagesGardees<std::shared_ptr<StructureSynGroupe>> pagesGroupes;
    mutable PagesGardees<std::vector<uint32_t>> pagesListes[2];
    mutable std::deque<std::vector<uint32_t>> listes; // what the pages of lists point to
    // By group number and settings, the group in the high half.
    mutable std::unordered_map<uint64_t, CompteVoirAussi> comptes;
    mutable std::unordered_map<uint64_t, NiveauVoirAussi> niveaux;
    // The words' records (null: the word has none), synonyms then antonyms.
    mutable std::unordered_map<uint32_t, std::shared_ptr<StructureSynsMot>> mots[2];
    template <typename Lecture>
    std::shared_ptr<StructureSynsMot> MotGarde(int table, uint32_t noMot, Lecture lis) const;
};

class MotsSensModule : public DonneesMotNoSens {
public:
    // The senses are not owned and outlive this object.
    MotsSensModule(UniChaine const &chemin, DonneesSensML const &sens) : DonneesMotNoSens(chemin), sens(sens) {}
    DonneesSensML const &DonneDonneesSens() const override { return sens; }

private:
    DonneesSensML const &sens;
};

// The forms a translation shows of a word of the module's language: form type
// 1 its entry's own form (the lemma), 2 the word as written, 3 the entry's
// plural for a noun or adjective (the lemma otherwise).
class InterfaceFlexionnelModule : public InterfaceFlexionnel {
public:
    InterfaceFlexionnelModule(eLangue langue, lexique::Lexique const *lexique) : langue(langue), lexique(lexique) {}
    nbk::ChaineN DonneSensPassif(ContextePerso const &contexte, InterfaceRovavo_MotResultat const &mot) override;
    nbk::ChaineN DonneForme1(ContextePerso const &contexte, InterfaceRovavo_MotResultat const &mot) override;
    nbk::ChaineN DonneForme2(ContextePerso const &contexte, InterfaceRovavo_MotResultat const &mot) override;
    nbk::ChaineN DonneForme3(ContextePerso const &contexte, InterfaceRovavo_MotResultat const &mot) override;

private:
    eLangue langue;
    lexique::Lexique const *lexique;
};

class DonneesDicosModule : public ServicesTraduction {
public:
    // Opens every file of the language that is there; lexique (may be null) is
    // not owned and outlives this object.
    DonneesDicosModule(eLangue langue, UniChemin const &dossier, lexique::Lexique const *lexique);
    ~DonneesDicosModule() override;

    // The files of the language, in the order they are opened.
    static std::vector<UniChemin> NomsFichiers(eLangue langue);

    // Each null when its file is missing or damaged.
    DonneesSensMLFichier const *Sens() const { return sens.get(); }
    DonneesMotNoSens const *MotsSens() const { return motsSens.get(); }
    DonneesTraductionsFichier const *Traductions() const { return traductions.get(); }
    SynonymesModule const *Synonymes() const { return synonymes.get(); }
    multilingue::DonneesDefinitionsMLCommun *Definitions() const { return definitions.get(); }

    // One line per file that is missing or did not open: "name: reason".
    // Empty when every work is there.
    std::vector<UniChaine> const &Rapport() const { return rapport; }

    // The entries of the language whose precompiled translations hold the word
    // of the other language (its entry number), in entry order.
    std::vector<uint32_t> EntreesAyantCommeTraduction(uint32_t noMotCible) const;

    // ---- ServicesTraduction ----
    std::unique_ptr<InterfaceFlexionnel> CreeInterfaceFlexionnel() override;
    void DonneTraductionsPrecompilees(nbk::ListeT<TraductionPrecompilee> &liste, uint32_t noMot,
                                      eLangue cible) override;

private:
    template <typename Lecteur, typename... Arguments>
    std::unique_ptr<Lecteur> Ouvre(UniChemin const &dossier, UniChemin const &nom, Arguments &&...arguments);

    eLangue langue;
    lexique::Lexique const *lexique;
    std::unique_ptr<DonneesTraductionsFichier> traductions;
    std::unique_ptr<DonneesSensMLFichier> sens;
    std::unique_ptr<MotsSensModule> motsSens;
    std::unique_ptr<SynonymesModule> synonymes;
    std::unique_ptr<multilingue::DonneesDefinitionsMLCommun> definitions;
    std::vector<UniChaine> rapport;
    // Target word -> source entries, built once from the precompiled lists.
    std::unordered_map<uint32_t, std::vector<uint32_t>> inverses;
};

} // namespace modules
