#pragma once

// The etymology (diachronic) dictionary of one language: a read-only file mapped
// in place. It gives, for a dictionary word, its etymologies (etymons, parents
// with their languages and senses, merged and ranked), its etymological groups
// with their descendants, its remark with the word links made clickable, the
// languages of the file and the languages of origin of the word.
//
// File: a header (a leading byte, seventeen Elias block sizes, the merge groups,
// the excluded word numbers), then seventeen blocks: string lists 0 to 3, the
// language block, lists 4 to 6, the remark index, the word index, the
// word-language table, the G, P and E tables and their three data blocks. Texts
// are coded with the etymology string code (CodeHuffmanUniChaineDiacro).
//
// Every count, width and offset is checked against the mapping: a file that
// points outside its bytes raises nbk::exceptions::ErreurDeserialisation, at
// construction for the header or in the look-up that meets it; a damaged Elias
// number raises the same error. Each operation takes its own stream on the map,
// so look-ups may run at the same time; the run-once completion of the merge
// groups and the remark draws (under a mutex) are the only changes after
// construction. Recursive data (descendants) is followed with a depth limit and
// a visited set, so a cycle in the file ends the walk.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/readers/EnregistrementsDiacro.h"
#include "libparlance/types/IdMot.h"

namespace nbk {
class FichierMMap;
class TamponMemoire;
} // namespace nbk

class ContextePerso;
class CurseurDicos;
class InterfaceRovavoImpl;
class MotResultatImpl;
enum class eLangue : int32_t;

namespace diacro {

class LIBPARLANCE_EXPORT DicoDiacro {
public:
    using EntreeLangueMot = std::pair<uint32_t, InfoLangueIndex>;
    using TableLanguesMots = std::vector<EntreeLangueMot>;
    using PlageLangues = std::pair<TableLanguesMots::const_iterator, TableLanguesMots::const_iterator>;

    // One merge group: a pattern (placeholders carry 0x4000) and its replacement.
    struct GroupeFusion {
        nbk::ListeC<MotSimple> motif;
        MotSimple remplacement;
    };

    // Maps the file and reads its header. OuvertureEchouee (the path) when the file
    // cannot be opened, MemoireInsuffisante when it cannot be mapped,
    // ErreurDeserialisation when the header is damaged or its blocks pass the end.
    DicoDiacro(UniChemin const &chemin, eLangueDiacro langue);
    DicoDiacro(DicoDiacro const &) = delete;
    DicoDiacro &operator=(DicoDiacro const &) = delete;
    virtual ~DicoDiacro();

    // Destroys the shared etymology code at shut-down, after the last look-up.
    static void LibereSingleton();

    eLangueDiacro DonneLangueDiacro() const { return langue; }
    // English for a reader of language 1, French otherwise.
    eLangue DonneELangue() const;

    // ---- Etymologies ----
    // Fills the list with the word's etymologies (merged, ranked, completed) and
    // answers whether it holds one. An excluded word or one absent from the word
    // index answers false and leaves the list as it was.
    bool DonneEtymologie(InterfaceRovavoImpl *rovavo, int noMot, ListeInfoEtymologieUtilisateur &liste,
                         bool simplifiee);
    // The same for a word result: its number, and the simplified mode for a
    // locution.
    bool DonneEtymologie(InterfaceRovavoImpl *rovavo, MotResultatImpl *mot, ListeInfoEtymologieUtilisateur &liste);
    // Appends one completed group per etymology of the word.
    bool DonneGroupesEtymologiques(InterfaceRovavoImpl *rovavo, int noMot, nbk::ListeC<GroupeEtymologique> &groupes);
    // The cardinality byte of the word record; 0 for an excluded or absent word.
    unsigned DonneCardinalitayEtymologie(int noMot);
    // Walks every group: a group of one word (with its descendants) or none counts
    // in nbSeuls, a larger one in nbFamilles.
    void DonneNbFamilleParentsEtymologiques(unsigned &nbSeuls, unsigned &nbFamilles);

    // ---- Remarks ----
    bool DonneRemarque(InterfaceRovavoImpl *rovavo, int noMot, Remarque &remarque);
    unsigned DonneNbRemarques();
    unsigned DonneNbRemarquesDifferentes();
    // A random word with a remark, each remark record drawn once before any is
    // drawn again (the calling thread's generator); 0 when there is none. Draws
    // from several threads are serialised.
    int DonneNoMotAvecRemarqueAleatoire();

    // ---- Languages ----
    Langue DonneLangue(int noLangue);
    nbk::ListeT<unsigned> DonneListeNoLangueSimple();
    UniChaine DonneChaineLangueSimple(unsigned short noLangueSimple);
    IdArticle DonneArticlePourLangueSimple(unsigned short noLangueSimple);
    UniChaine DonneChaineInfoLangueIndex(InfoLangueIndex const &info);
    PlageLangues DonneRangeLanguesPourMot(int noMot) const;
    UniChaine DonneChaineTypeNaissance(unsigned char type) const;
    static ChaineLocalisable DonneChaineNaissanceMot(unsigned char type);
    // The reader of the preferred active language of the context (the module
    // chosen by the language mask 6); null when that module has none.
    static DicoDiacro *DonneDiacroPreferee(ContextePerso const &contexte);

    // ---- What the tests and the writer check ----
    nbk::ListeC<GroupeFusion> const &DonneGroupesFusion() const { return groupesFusion; }
    std::vector<int32_t> const &DonneMotsExclus() const { return exclus; }
    bool EstExclu(int noMot) const;
    TableLanguesMots const &DonneTableLanguesMots() const { return languesMots; }
    // String i of list n (0 to 6), cleaned; every string of a list, uncleaned.
    nbk::ChaineN DonneChaineListe(unsigned liste, int i);
    nbk::ListeT<nbk::ChaineN> DonneToutesChainesListe(unsigned liste);
    // Raw records, read without completion.
    bool DonneInfosGroupes(int noMot, unsigned *cardinalite, nbk::ListeT<InfoGroupeParrain> *liste);
    void DonneListeParrainsBrute(uint64_t id, nbk::ListeC<Parrain> &liste);
    void DonneEtymonBrut(uint64_t id, std::shared_ptr<EtymologieMot> &mot, bool avecDescendants);
    void DonneGroupeBrut(uint64_t id, GroupeEtymologique &groupe);

    // The join of two affix forms for a merge group.
    static nbk::ChaineN JoinsFormes(nbk::ChaineN const &premiere, nbk::ChaineN const &seconde);
    // The phrase that introduces a foreign inflection type.
    static nbk::ChaineN DonneIntroTypeFlexion(nbk::ChaineN const &type);
    // Merge groups applied to a word list, with the parallel language and sense
    // lists of a parent when given.
    void AppliqueFusions(nbk::ListeC<Parrain::MotParrain> *motsParrain, nbk::ListeC<MotSimple> *mots,
                         nbk::ListeC<Parrain::LangueMarquee> *langues, nbk::ListeC<Parrain::SensMarque> *sens) const;
    static void FusionneLanguesEquivalentesParrains(nbk::ListeC<Parrain> &parrains);
    // Moves a single interval given on the canonical form without affixes m onto
    // the form shown. Positions are unsigned bytes, clamped to 255; a span that
    // runs backwards is left alone.
    static void RelocaliseIntervalle(MotSimple &mot, nbk::ChaineN const &m);
    // Whether every word of r (with its sense and language) has a counterpart in p.
    static bool EstCouvert(Parrain const &r, Parrain const &p);

    // Block descriptions, public for the tests of the header.
    struct InfoChaines {
        uint64_t debut = 0; // the table, after the header
        uint64_t taille = 0;
        uint32_t largeur = 0;
        uint32_t nombre = 0;
    };
    struct InfoIndex {
        uint64_t debut = 0;
        uint64_t taille = 0;
        uint32_t largeurCle = 0;
        uint32_t largeurAdresse = 0;
        uint32_t nombre = 0;
    };
    struct InfoGroupe {
        uint64_t debut = 0;
        uint64_t taille = 0;
        uint32_t largeur = 0;
        uint32_t nombre = 0;
        uint64_t debutDonnees = 0;
        uint64_t tailleDonnees = 0;
    };
    InfoChaines const &DonneInfoListe(unsigned liste) const { return listes[liste]; }
    InfoChaines const &DonneInfoLangues() const { return langues; }
    InfoIndex const &DonneInfoIndexMots() const { return indexMots; }
    InfoIndex const &DonneInfoIndexRemarques() const { return indexRemarques; }
    InfoGroupe const &DonneInfoGroupe(char table) const;

protected:
    using Flux = CurseurDicos;

    void LisEntete();
    void LisEnteteListesChaines(Flux &flux, InfoChaines &info);
    void LisEnteteIndex(Flux &flux, InfoIndex &info);
    nbk::ChaineN DonneChainePourListes(Flux &flux, InfoChaines const &info, int i);
    void DonneListeChainePourListes(Flux &flux, InfoChaines const &info, nbk::ListeT<nbk::ChaineN> &liste);
    bool TrouveNosEtPositionDansIndex(Flux &flux, int noMot, InfoIndex const &info);
    void PositionneDansInfoGroupe(Flux &flux, InfoGroupe const &info, uint64_t id);
    bool TrouveNosGroupesEtymologiques(Flux &flux, int noMot, unsigned *cardinalite,
                                       nbk::ListeT<InfoGroupeParrain> *liste);
    void TrouveGroupePourID(Flux &flux, uint64_t id, GroupeEtymologique &groupe);
    void TrouveListeParrainPourID(Flux &flux, uint64_t id, nbk::ListeC<Parrain> &liste);
    void TrouveMotEtymologiePourID(Flux &flux, uint64_t id, std::shared_ptr<EtymologieMot> &mot,
                                   bool avecDescendants, uint32_t profondeur = 0);
    void TrouveMotEtymologie(Flux &flux, uint64_t id, std::shared_ptr<EtymologieMot> &mot, bool avecDescendants,
                             uint32_t profondeur, std::unordered_set<uint64_t> &vus);
    void LisMotSimple(Flux &flux, MotSimple &mot);
    void LisParrain(Flux &flux, Parrain &parrain);
    bool TrouveRemarqueEtymologique(Flux &flux, InterfaceRovavoImpl *rovavo, int noMot, Remarque &remarque);
    void AjusteLienMotRemarque(InterfaceRovavoImpl *rovavo, Remarque &remarque);
    unsigned DonneNbAdressesDifferentes(Flux &flux, InfoIndex const &info);
    void RemplisNosMotsDeRemarques();

    void TrouveInfosUtilisateur(Flux &flux, InfoGroupeParrain const &g, InfoEtymologieUtilisateur &info);
    static void DeplaceParrainsAvecEtymonIntermediaire(nbk::ListeC<Parrain> &source, nbk::ListeC<Parrain> &cible);
    static void EnleveParrainsAvecEtymonIntermediaire(nbk::ListeC<Parrain> &liste);
    static void EnleveParrainsAvecInfluence(nbk::ListeC<Parrain> &liste);
    void TousLesDescendant(Flux &flux, InterfaceRovavoImpl *rovavo,
                           nbk::ListeC<std::shared_ptr<EtymologieMot>> &descendants, uint32_t profondeur = 0);
    void CompleteDonneesGroupeEntier(Flux &flux, InterfaceRovavoImpl *rovavo, GroupeEtymologique &groupe);

    void CompleteDonneesMotSimple(Flux &flux, InterfaceRovavoImpl *rovavo, MotSimple &mot, bool recherche);
    void CompleteDonneesParrain(Flux &flux, InterfaceRovavoImpl *rovavo, Parrain &parrain);
    void CompleteDonneesUtilisateur(Flux &flux, InterfaceRovavoImpl *rovavo, InfoEtymologieUtilisateur &info);
    void CompleteDonneesMotsAFusionner(Flux &flux, InterfaceRovavoImpl *rovavo);
    void CompleteLangue(Flux &flux, Langue &langue);
    void CompleteLangueSimple(Flux &flux, LangueSimple &langue);

private:
    Flux NouveauFlux() const;
    void PositionneEnregistrement(Flux &flux, InfoChaines const &info, int64_t i);
    nbk::ChaineN LisChaine(Flux &flux);

    std::unique_ptr<nbk::FichierMMap> fichier;
    eLangueDiacro langue;
    InfoChaines listes[7];
    InfoChaines langues;
    InfoIndex indexRemarques;
    InfoIndex indexMots;
    InfoGroupe tableG, tableP, tableE;
    TableLanguesMots languesMots;
    nbk::ListeC<GroupeFusion> groupesFusion;
    nbk::OperationUnique completionFusions;
    std::vector<int32_t> exclus;
    // Remark draws, built on the first draw and guarded by their mutex.
    std::mutex mutexRemarques;
    std::vector<int> motsRemarques;
    std::vector<int> tirage;
};

// The main program's questions on simple languages and birth types, answered by
// the reader of the user's preferred active language. Without a reader the
// answers are empty (no article, an empty name, an empty list).
class LIBPARLANCE_EXPORT DicoDiacroPub {
public:
    static IdArticle DonneArticlePourLangueSimple(ContextePerso const &contexte, unsigned short noLangueSimple);
    static UniChaine DonneChaineLangueSimple(ContextePerso const &contexte, unsigned short noLangueSimple);
    static nbk::ListeT<unsigned> DonneListeNoLangueSimple(ContextePerso const &contexte);
    static ChaineLocalisable DonneChaineNaissanceMot(unsigned char type);
};

} // namespace diacro
