#pragma once

// The combinations controller of one language: the reader of that language's
// combinations dictionary (the words a word is used with, their citations and the
// lexical field built from them), eleven bit-packed files "Combi.01.psi" to
// "Combi.11.psi" in the folder "Combi" of the dictionaries. The language module
// creates it with CtrlCombiPub::CreeInstance, owns it and lends it through its
// DonneCtrlCombi. Built once, it only reads: the record files are mapped, the
// small indexes held in memory, and a record is decoded on demand from a private
// copy of its bytes; the two indexed containers (sources, translations) lock
// their own mutex. Several threads may read one controller at once.
//
// Damaged or missing data makes the look-up concerned answer nothing (false,
// null, 0) and keeps the rest; nothing reads outside a mapping.
//
// The counting rule that all three counts share: the total (when given) is first
// set to 0; a word without an entry gives 0; otherwise the total receives the
// entry's number of items, and the answer is that number without filtering, 0 for
// a censored word under filtering, and the number of items that survive the
// filter for any other word.

#include <array>
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/CodesHuffmanCombi.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/SensCombi.h"
#include "libparlance/types/IdMot.h"

class AssistantCombi;
class CitationAffichee;
class Combi;
class CombiAnalyse;
class ContextePerso;
class InterfaceRovavo;
class InterfaceRovavoImpl;
class InterfaceRovavo_MotResultat;
class TestCombiAnalyse;
struct TraductionCombi;

namespace nbk {
class DonneesSimpleIndexeesParNo;
class FichierMMap;
} // namespace nbk

// A word of a lexical field with its closeness to the word asked.
struct LIBPARLANCE_EXPORT ElementChampLexical {
    IdMot id;
    UniChaine texte;
    float score = 0.0f;
};

// A combination of a word: its number among the word's combinations, its text
// (the word may stand between "<v>" and "</v>") and the identity of the word it
// pairs with. partage marks, after a comparison, a combination the other word
// has too.
struct LIBPARLANCE_EXPORT ElementCombi {
    int32_t no = 0;
    UniChaine texte;
    IdMot collocatif;
    bool partage = false;
};

// The record of one word of the combinations data.
struct LIBPARLANCE_EXPORT InfoMotCombi {
    // Byte offsets in "Combi.07.psi" and "Combi.10.psi"; 0 = none.
    uint32_t decalageListes = 0;
    uint32_t decalageChamp = 0;
    // Entries of the combination list per group of 2, 3, 4 and 5 words.
    std::array<uint16_t, 4> nbParGroupe{};
    uint16_t nbCombis = 0;
    uint16_t nbCombisFiltrees = 0;
    uint16_t nbChamp = 0;
    uint16_t nbChampFiltre = 0;
    // Bit width of the marks mask stored after each tree node of this word.
    uint8_t largeurMarques = 0;
    uint8_t nbCitations = 0;
    uint8_t nbCitationsFiltrees = 0;
    uint8_t nbGroupesChamp = 0;
};

struct LIBPARLANCE_EXPORT EntreeListeCombi {
    int32_t no = 0;
    bool drapeau = false;
    bool operator==(EntreeListeCombi const &) const = default;
};

struct LIBPARLANCE_EXPORT EntreeCitationMot {
    int32_t no = 0;
    int32_t debut = 0;
    int32_t longueur = 0;
    uint8_t drapeau = 0;
};

struct LIBPARLANCE_EXPORT ElementChampLexicalLu {
    int32_t noMot = 0;
    float score = 0;
    // Bit 4 censurable, bit 3 counted as an adjective.
    uint8_t drapeaux = 0;
};

struct LIBPARLANCE_EXPORT GroupeChampLexical {
    int32_t type = 0;
    int32_t nbDeclare = 0;
    std::vector<ElementChampLexicalLu> elements;
};

// What a page shows of a word: per sense, per display group, the combinations
// shown at the top, each with the longer combinations listed under it.
using GroupesCombisAffiches = std::map<GroupeCombi, std::vector<CombiAffichage>>;
using CombisMotParSens = std::map<SensCombi, GroupesCombisAffiches, OrdreSensCombiParRang>;

// A word of a multi-word expression, with the preposition that may introduce it.
struct LIBPARLANCE_EXPORT MotCandidatMultiMots {
    InterfaceRovavo_MotResultat const *mot = nullptr;
    nbk::ChaineN preposition;
};

// A multi-word expression whose shared combinations are asked: its words in
// text order and the weight of the expression (only weights above 1 are
// looked up).
struct LIBPARLANCE_EXPORT CandidatMultiMots {
    std::vector<MotCandidatMultiMots> mots;
    float poids = 0;
};

// A combination shared by the words of a multi-word expression, ready to show.
struct LIBPARLANCE_EXPORT CombiMultiMots {
    UniChaine texte;
    UniChaine texteSecond;
    int32_t noCombi = 0;
    // The expression's words that carry the combination with the entry flag.
    std::set<InterfaceRovavo_MotResultat const *> mots;
    UniChaine citation;
    std::vector<std::pair<int32_t, int32_t>> surlignes;
    UniChaine source1;
    UniChaine source2;
    UniChaine source3;
    // Copied deeply with the record.
    nbk::ListeT<TraductionCombi> traductions{16};
};

// What the language modules and the sentence analysis see of a controller.
class LIBPARLANCE_EXPORT CtrlCombiPub {
public:
    CtrlCombiPub() = default;
    CtrlCombiPub(CtrlCombiPub const &) = delete;
    CtrlCombiPub &operator=(CtrlCombiPub const &) = delete;
    virtual ~CtrlCombiPub();

    virtual AssistantCombi *DonneAssistant() const = 0;
    // 0 for an empty text or a text not in the table.
    virtual int32_t DonneNoPreposition(nbk::ChaineN const &texte) const = 0;
    // The text of a preposition number; empty outside the table.
    virtual nbk::ChaineN const &DonnePreposition(int32_t no) const = 0;
    // Adds the word number of every entry of the word's lexical field, unfiltered.
    virtual void DonneMotsChampLexical(std::set<int32_t> &mots, int32_t noMot, int32_t categ) const = 0;
    virtual void EvalueCombiAnalyse(CombiAnalyse *candidat, int32_t *noCombi, TestCombiAnalyse *test) const = 0;

    // A controller on the assistant (which it owns), its data read from the
    // assistant's folder; returned even when nothing could be read.
    static CtrlCombiPub *CreeInstance(AssistantCombi *assistant);
};

class LIBPARLANCE_EXPORT CtrlCombi : public CtrlCombiPub {
public:
    // Record modes of LisCombi.
    static constexpr int kModeAnalyse = 1;
    static constexpr int kModeAffichage = 2;
    static constexpr int32_t kCitationJamaisLue = 797607;
    static constexpr int32_t kVersionDonnees = 21;

    // A controller without assistant nor data: every look-up answers nothing.
    CtrlCombi();
    // Takes the assistant; the data are read by LisDonnees.
    explicit CtrlCombi(AssistantCombi *assistant);
    ~CtrlCombi() override;

    // Reads the data of the assistant's folder; what fails is left out.
    void LisDonnees();

    // ---- CtrlCombiPub ----
    AssistantCombi *DonneAssistant() const override { return assistant.get(); }
    int32_t DonneNoPreposition(nbk::ChaineN const &texte) const override;
    nbk::ChaineN const &DonnePreposition(int32_t no) const override;
    void DonneMotsChampLexical(std::set<int32_t> &mots, int32_t noMot, int32_t categ) const override;
    // Matches a two-word candidate of the sentence analysis with the stored
    // two-word combinations the base word and the other word share: the first one
    // (by number) rooted at the base whose single branch fits the candidate (and
    // that the test, when given, accepts) gives its score, marks and flags; none
    // leaves the score 0.
    void EvalueCombiAnalyse(CombiAnalyse *candidat, int32_t *noCombi, TestCombiAnalyse *test) const override;

    // ---- Look-ups ----
    // The word's combinations grouped by sense and display group, each longer
    // combination listed under the shorter one it contains. The combinations read
    // are appended to liste, which the caller owns (and deletes); sortie and the
    // page objects point into them. maximum is the highest score read.
    void DonneCombisMot(InterfaceRovavoImpl *interface, CombisMotParSens &sortie,
                        InterfaceRovavo_MotResultat const *mot, bool filtre, float &maximum,
                        std::vector<Combi *> &liste) const;
    // Reads the other word's combinations into liste (owned by the caller) and
    // sets, on every combination of the page, the other word's combination that
    // matches it but for the base (or none).
    void CompareCombisMots(InterfaceRovavoImpl *interface, InterfaceRovavo_MotResultat const *autre,
                           CombisMotParSens &affiches, bool filtre, float &maximum,
                           std::vector<Combi *> &liste) const;
    // The combinations shared by every word of the expression, at most five, not
    // already in utilises (which receives them); true when some were found.
    bool DonneCombisMultiMots(InterfaceRovavoImpl *interface, std::vector<CombiMultiMots> &sortie,
                              CandidatMultiMots const &candidat, std::set<int32_t> &utilises, bool filtre) const;

    // ---- What the lexical interface reads ----
    // The counts of the tabs of the works, under the counting rule above; a null
    // word gives 0 and leaves the total at 0.
    virtual int32_t DonneNbChampLexical(InterfaceRovavo_MotResultat const *mot, bool filtrage,
                                        int32_t *total) const;
    virtual int32_t DonneNbCitations(InterfaceRovavo_MotResultat const *mot, bool filtrage, int32_t *total) const;
    virtual int32_t DonneNbCombis(InterfaceRovavo_MotResultat const *mot, bool filtrage, int32_t *total) const;

    // The words of the word's lexical field, closest first, the censored ones left
    // out under filtering; none for a word without entry.
    virtual std::vector<ElementChampLexical> DonneChampLexical(InterfaceRovavo_MotResultat const &mot,
                                                               bool filtrage) const;
    // The word's combinations in number order, the censored ones left out under
    // filtering; none for a word without entry.
    virtual std::vector<ElementCombi> DonneCombis(InterfaceRovavo_MotResultat const &mot, bool filtrage) const;

    // Combination noCombi among the word's combinations, owned by the caller, null
    // when the word has no such combination.
    virtual std::unique_ptr<Combi> DonneCombiPourMot(InterfaceRovavo &interface, int32_t noCombi,
                                                     InterfaceRovavo_MotResultat const *mot) const;
    // The combination of that number, owned by the caller, or null.
    virtual std::unique_ptr<Combi> DonneCombi(InterfaceRovavo &interface, int32_t noCombi) const;
    // Appends every citation of the word's entry, owned by the caller, the
    // censored ones left out under filtering, in the citation order; nothing for a
    // null word or a word without entry.
    virtual void DonneCitationsMot(InterfaceRovavo_MotResultat const *mot, std::list<CitationAffichee *> &citations,
                                   bool filtrage) const;

    // ---- Reading operations ----
    // The record of (category, word number); null when absent.
    InfoMotCombi const *TrouveInfoMot(uint8_t categ, int32_t noMot) const;
    // The record of a word result (its combinations category and representative
    // number); null for a word outside the main dictionary.
    InfoMotCombi const *TrouveInfoMot(InterfaceRovavo_MotResultat const *mot) const;
    bool LocaliseCombi(int32_t n, int32_t &decalage, int32_t &longueur) const;
    // A new record (owned by the caller) or null: absent, excluded from the mode,
    // or refused while reading.
    Combi *LisCombi(InterfaceRovavoImpl *interface, int32_t n, int mode) const;
    // Group 0: the four groups (merged in number order when fusion is set); 2-5
    // that group alone. Entries are appended.
    bool LisListeCombisMot(InfoMotCombi const &mot, std::vector<EntreeListeCombi> &liste, int groupe,
                           bool fusion) const;
    bool LisListeCitationsMot(InfoMotCombi const &mot, std::vector<EntreeCitationMot> &liste) const;
    bool LisCitation(int32_t n, CitationAffichee &citation) const;
    bool LisChampLexical(InfoMotCombi const &mot, std::vector<GroupeChampLexical> &groupes, float &maximum,
                         bool filtre) const;
    // The translations of a combination with the spelling variants chosen for the
    // context; nothing (the list emptied) when they cannot be read.
    void LisTraductions(ContextePerso const *contexte, int32_t noCombi, nbk::ListeT<TraductionCombi> &liste) const;

    int32_t DonneNbCombisDonnees() const { return nbCombis; }
    int32_t DonneVersion() const { return version; }
    int32_t DonneNbPrepositions() const { return static_cast<int32_t>(prepositions.size()); }
    int32_t DonneNbBlocsCitations() const { return static_cast<int32_t>(blocsCitations.size()); }
    int32_t DonneNbSources() const { return nbSources; }
    bool ATraductions() const { return traductions != nullptr; }
    UniChemin const &DonneDossier() const { return dossier; }
    TableHuffman const &DonneTable(int i) const { return tables[size_t(i)]; }
    uint8_t DonneOptionBranchesCachees() const { return optionBranchesCachees; }

private:
    struct CaseMot {
        int32_t cle = 0;
        bool occupee = false;
        InfoMotCombi info;
    };
    struct TableMots {
        uint64_t nbCases = 0;
        uint64_t nbElements = 0;
        std::vector<CaseMot> cases;
    };
    struct Mappe;
    struct LecteurRecord;

    void LisTablesMots();
    void OuvreFichiersCombis();
    void OuvreChampsLexicaux();
    void LisDebutsBlocsCombis();
    void LisPrepositions();
    void LisIndexCitations();
    UniChemin Chemin(char const *nom) const;
    nbk::ChaineN::Codage Codage() const;
    // The word's record when it has one of the kind asked: lists (combinations and
    // citations) or lexical field.
    InfoMotCombi const *InfoPourCompte(InterfaceRovavo_MotResultat const *mot, bool champ) const;
    // The word's combinations whose list entry is flagged, the censored ones left
    // out under filtering, appended to liste; maximum their highest score.
    void CollecteCombisMot(InterfaceRovavoImpl *interface, InterfaceRovavo_MotResultat const *mot, bool filtre,
                           float &maximum, std::vector<Combi *> &liste) const;
    bool CherchePourNbMots(InterfaceRovavoImpl *interface, std::vector<CombiMultiMots> &sortie,
                           CandidatMultiMots const &candidat, int32_t nbMots, std::set<int32_t> &utilises,
                           bool filtre) const;
    int32_t Compte(InterfaceRovavo_MotResultat const *mot, bool filtrage, int32_t *total, int genre) const;

    std::unique_ptr<AssistantCombi> assistant;
    UniChemin dossier;
    std::vector<std::unique_ptr<TableMots>> tablesMots;
    std::vector<int32_t> debutsBlocs;
    std::unique_ptr<nbk::FichierMMap> fichierListes;   // Combi.07
    std::unique_ptr<nbk::FichierMMap> fichierLongueurs; // Combi.05
    std::unique_ptr<nbk::FichierMMap> fichierCombis;   // Combi.04
    std::unique_ptr<nbk::FichierMMap> fichierChamps;   // Combi.10
    std::unique_ptr<nbk::FichierMMap> fichierCitations; // Combi.01
    // Combi.03 and Combi.11, mapped; their containers read through them.
    std::unique_ptr<nbk::FichierMMap> fichierSources;
    std::unique_ptr<nbk::FichierMMap> fichierTraductions;
    unsigned char const *listes = nullptr;
    int64_t tailleListes = 0;
    unsigned char const *longueurs = nullptr;
    int64_t tailleLongueurs = 0;
    unsigned char const *combis = nullptr;
    int64_t tailleCombis = 0;
    unsigned char const *champs = nullptr;
    int64_t tailleChamps = 0;
    unsigned char const *textesCitations = nullptr;
    int64_t tailleTextesCitations = 0;
    int32_t nbCombis = 0;
    // Length and byte offset in Combi.01 of each block of 512 citations.
    std::vector<std::pair<int32_t, int64_t>> blocsCitations;
    std::unique_ptr<nbk::DonneesSimpleIndexeesParNo> sources;
    int32_t nbSources = 0;
    std::vector<nbk::ChaineN> prepositions;
    std::unordered_map<std::u16string, int32_t> nosPrepositions;
    uint8_t optionBranchesCachees = 0;
    int32_t version = kVersionDonnees;
    std::unique_ptr<nbk::DonneesSimpleIndexeesParNo> traductions;
    std::array<TableHuffman, 8> tables;

    // The two-word combinations by pair of words (category and number of each),
    // built at the first analysis candidate: the sentence analysis asks for many
    // pairs, most of which are not stored, so a miss costs one probe of a flat
    // table. When the assistant's branches match by word numbers alone, what a
    // match gives the candidate is read from each record once, here.
    struct FicheAnalyse {
        bool prise = false;  // false: the record is refused, or its root has not one branch with a daughter
        int32_t no = 0;
        int32_t noMotRacine = 0;
        int32_t noMotFille = 0;
        float score = 0;
        int32_t drapeaux = 0;
        uint64_t masqueRacine = 0;
        uint64_t masqueFille = 0;
    };
    static constexpr uint32_t kSansReponseAnalyse = 0xFFFFFFFFu;
    struct CaseIndexAnalyse {
        uint64_t cle = 0;
        uint32_t debut = 0;
        uint32_t nb = 0;  // 0: an empty case
        // By word numbers: the record in fiches of the combination the key's pair
        // takes, or kSansReponseAnalyse.
        uint32_t reponse = kSansReponseAnalyse;
    };
    struct IndexAnalyse {
        std::vector<CaseIndexAnalyse> cases;  // a power of two of them, probed in turn
        // Per key, from its case's start: the combination numbers in ascending order.
        std::vector<int32_t> nos;
        std::vector<FicheAnalyse> fiches;
        bool parNumeros = false;
        // The assistant's combination category of the category codes below 256.
        std::array<uint8_t, 256> categs{};
        CaseIndexAnalyse const *Trouve(uint64_t cle) const;
    };
    static uint64_t ClePaireAnalyse(uint8_t categA, int32_t noA, uint8_t categB, int32_t noB);
    void ConstruisIndexAnalyse() const;
    FicheAnalyse LisFicheAnalyse(int32_t n) const;
    uint8_t CategAnalyse(uint16_t code) const;
    mutable std::once_flag indexAnalyseConstruit;
    // Set once the index is built: the candidates after the first skip call_once.
    mutable std::atomic<bool> indexAnalysePret{false};
    mutable IndexAnalyse indexAnalyse;
};
