#pragma once

// The store of one personal dictionary (RechercheDicoPerso) with its delegate,
// the word the corrector proposes to add, and the headword of an import entry
// (the controller itself is declared in CtrlDicoPerso.h).

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "libcorekit/foundation/EnsembleTriay.h"
#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/Paire.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/lexicon/TableChaine.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/persodicts/DicoAvecInfoFormeDicoPerso.h"
#include "libparlance/types/FluxDicoPerso.h"
#include "libparlance/persodicts/AttributsDicoPerso.h"
#include "libparlance/persodicts/StructureDicoPerso.h"
#include "libparlance/forms/IndexRechercheAvancee.h"
#include "libparlance/text/OperateurRechercheAvancee.h"
#include "libparlance/text/InterfaceRechercheDico.h"

enum class eLangue : int32_t;
class InfoMot;
class ResultatImportationDicoPerso;

// The data of a key of a personal dictionary's index of forms: the identifiers
// of the entries that have that form. Stored as a count and that many u32; the
// reader holds the count against the bytes left.
namespace nbk {
template <>
struct LIBPARLANCE_EXPORT ValeurTableChaine<ListeC<unsigned int>> {
    static void Lis(FluxEntree &flux, ListeC<unsigned int> &valeur);
    static uint64_t Ecris(FluxSortie &flux, ListeC<unsigned int> const &valeur);
    // "(" then the identifiers separated by "," then ")".
    static ChaineN Representation(ListeC<unsigned int> const &valeur);
};
} // namespace nbk

namespace rdico {

// A word the corrector proposes to add to a personal dictionary: its text, its
// language and the corrector's information on it (only referred to: the
// corrector's sentence owns it).
class LIBPARLANCE_EXPORT MotPourAjoutDuCorrecteur {
public:
    MotPourAjoutDuCorrecteur() = default;
    MotPourAjoutDuCorrecteur(UniChaine chaine, eLangue langue, InfoMot const *infoMot)
        : chaine(std::move(chaine)), langue(langue), infoMot(infoMot)
    {
    }

    UniChaine const &Chaine() const { return chaine; }
    eLangue Langue() const { return langue; }
    InfoMot const *DonneInfoMot() const { return infoMot; }

protected:
    UniChaine chaine;
    eLangue langue{};
    InfoMot const *infoMot = nullptr;
};

class FournisseurDicoParentRechercheDicoPerso;
class CreationInfoFormeCanoniqueDicoPerso;
class InfoFormeCanoniqueDicoPerso;
class InfoFormeDicoPerso;
class ListeAttributsDicoPerso;
class RechercheDicoPerso;
class VerrouLecteursRepartis;
using VerrouDicoPerso = VerrouLecteursRepartis;

using ListeInfoFormesDicoPerso = nbk::ListeC<std::shared_ptr<InfoFormeDicoPerso>>;
// An array, not a linked list: an import saves tens of thousands of entries at
// once.
using ListeEntreesDicoPerso = nbk::ListeT<std::shared_ptr<InfoFormeCanoniqueDicoPerso>>;

// Told of the changes of a personal dictionary, in this order for one save:
// saved (during the write, exclusive lock held, not during a bulk operation),
// then, under the shared lock, the changed word states, the changed words and,
// for a removal, the removed words. A delegate may read the dictionary from a
// notification but must not save or remove words from it.
class LIBPARLANCE_EXPORT RechercheDicoPersoDelegue {
public:
    virtual ~RechercheDicoPersoDelegue();
    virtual void DicoAEteEnregistray(nbk::ChaineN const &ident) = 0;
    virtual void EtatsMotDicoOntChange(RechercheDicoPerso &dico, ListeInfoFormesDicoPerso const &formes) = 0;
    virtual void MotsModifiay(RechercheDicoPerso &dico, nbk::EnsembleTriay<nbk::ChaineN> const &formes,
                              ListeInfoFormesDicoPerso const &mots) = 0;
    virtual void MotsSupprimay(RechercheDicoPerso &dico, nbk::ListeC<unsigned int> const &idents) = 0;
};

// One open personal dictionary: its entries in memory, the searches over them
// and their storage in two files, a binary working file and, beside it, an XML
// archive rewritten after every save (or in the four streams of a
// FluxDicoPerso instead of files).
//
// Binary file (little-endian; VarElias counts; texts UTF-8 ending with a zero
// byte): magic 44 50 DD CC; version u32 (written 0x10000010); the header
// strings (count, then u16 number and text each: 0 the identifier, 1 the name,
// 2 the company, 3 the engine version of the last state check); flags u32 (bit
// 0: words were changed by that check); the merge counter u32; the table of word
// records and the table of entries (each: i16 100, count, then the nodes of the
// sorted table's tree from the root as nbk::ArbreTrie::EcrisForme writes them;
// a word record is u32 identifier, u32 identifier, u8 language, text, u16 state
// word, u16 category; an entry u32 identifier, u8 language, then its own record);
// then the string index of forms (Serialiseur<TableChaineNoyau>, each key's data
// a count and that many u32 identifiers). Versions up to 0x10000000 hold the name
// and the identifier as two leading texts and no flags; versions below 0x10000010
// one language byte for the whole file (10 French, 20 English) and no language
// byte per record.
//
// Files come from the user: every count is held against the bytes left, the
// trees against their count, order and depth, the index against the entries;
// anything else raises nbk::exceptions::ErreurDeserialisation, which the
// opening turns into its message. A file over 256 MiB is refused unread.
//
// Saving writes both files to temporaries in the dictionary's folder (".~<name>
// .<random>" beside each), flushes them, renames the binary into place, then the
// archive, and syncs the folder; a symbolic link is followed (its target is
// replaced). A failed save answers false with a message and leaves both files as
// they were; opening removes the stale temporaries of the dictionary's names.
//
// Threads: one reader-writer lock that lets a waiting writer in before new
// readers; searches hold it shared, saving and removing exclusively. Opening, creating and the identity setters take no lock: the
// controller calls them before the dictionary is shared.
class LIBPARLANCE_EXPORT RechercheDicoPerso : public InterfaceRechercheDico,
                                              public IndexRechercheAvancee,
                                              public OperateurRechercheAvancee,
                                              public DicoAvecInfoFormeDicoPerso {
public:
    static constexpr uint32_t kVersionFichier = 0x10000010;
    static constexpr uint32_t kVersionNomEtIdent = 0x10000000;
    static constexpr uint32_t kVersionLangueParFichier = 0x1000000F;
    static constexpr uint64_t kTailleMaxFichier = uint64_t(256) << 20;
    static constexpr uint16_t kChaineIdent = 0;
    static constexpr uint16_t kChaineNom = 1;
    static constexpr uint16_t kChaineCompagnie = 2;
    static constexpr uint16_t kChaineVersionEtats = 3;
    static constexpr uint32_t kDrapeauAlerteMotsModifies = 1;

    using ListeChainesEntete = nbk::ListeC<nbk::Paire<unsigned short, nbk::ChaineN>>;
    using TableOriginaux = nbk::TableTriee<unsigned int, nbk::Paire<uint8_t, std::shared_ptr<InfoFormeDicoPerso>>>;

    // Keeps both; nothing is read or written.
    RechercheDicoPerso(ContextePerso const &contexte, std::shared_ptr<CreationInfoFormeCanoniqueDicoPerso> creation);
    RechercheDicoPerso(RechercheDicoPerso const &) = delete;
    RechercheDicoPerso &operator=(RechercheDicoPerso const &) = delete;
    ~RechercheDicoPerso() override;

    // ---- Identity ----
    nbk::ChaineN const &Ident() const { return _InfoChaine(kChaineIdent); }
    nbk::ChaineN const &Nom() const { return _InfoChaine(kChaineNom); }
    nbk::ChaineN const &Compagnie() const { return _InfoChaine(kChaineCompagnie); }
    // Set the name or the company, then save unless told not to; false (with
    // the message) when that save fails.
    bool MetsNom(nbk::ChaineN const &nom, bool sansEnregistrer, nbk::ChaineN *erreur = nullptr);
    bool MetsCompagnie(nbk::ChaineN const &compagnie, bool sansEnregistrer, nbk::ChaineN *erreur = nullptr);
    // A new identifier (drawn, or the one given), written to the binary file
    // only; false when that write fails.
    bool ModifierUUID(nbk::ChaineN *erreur = nullptr);
    bool ModifierUUID(nbk::ChaineN const &ident, nbk::ChaineN *erreur = nullptr);
    ListeChainesEntete const &DonneChainesEntete() const { return infoChaines; }
    uint32_t Drapeaux() const { return drapeaux; }
    uint32_t CompteurFusion() const { return compteurFusion; }
    void MetsCompteurFusion(uint32_t n) { compteurFusion = n; }
    // The version of the file that was opened (kVersionFichier once saved).
    uint32_t VersionLue() const { return versionLue; }
    FluxDicoPerso const &PreteFluxDicoPerso() const { return flux; }
    UniChemin const &CheminDicoPerso() const { return cheminBinaire; }
    UniChemin const &CheminXML() const { return cheminXML; }
    // A dictionary opened for reading only writes nothing (the state check
    // after a change of engine version included).
    void MetsLectureSeule(bool oui) { lectureSeule = oui; }
    bool EstEnLectureSeule() const { return lectureSeule; }

    static bool EstNumeroMagiqueValide(unsigned char const *octets, uint64_t longueur);

    // ---- Creation and opening ----
    // A new empty dictionary on streams, written at once unless a bulk
    // operation is open; false, with the message, when that write fails.
    bool Nouveau(FluxDicoPerso const &flux, nbk::ChaineN const &nom, nbk::ChaineN *erreur = nullptr);
    // The same on two paths (ident: the identifier to take, empty for a new
    // one), written when enregistrer is set.
    bool Nouveau(UniChemin const &cheminBinaire, UniChemin const &cheminXML, nbk::ChaineN const &nom,
                 nbk::ChaineN *erreur = nullptr, nbk::ChaineN const &ident = nbk::ChaineN(), bool enregistrer = true);
    // Reads the binary file; false with the message of the failure (missing
    // file, unknown format, too recent, damaged). With tenteRecuperation a file
    // that cannot be read is rebuilt from its archive: the damaged file is kept
    // as "<name>.bak" first, the identifier kept, and the answer is true with the
    // recovery notice in erreur (RapportRecuperation tells what was left out).
    // When the archive cannot be read either, false and nothing is touched.
    bool Ouvre(UniChemin const &cheminBinaire, UniChemin const &cheminXML, nbk::ChaineN *erreur = nullptr,
               bool tenteRecuperation = false);
    bool Ouvre(FluxDicoPerso const &flux, nbk::ChaineN *erreur = nullptr, bool tenteRecuperation = false,
               bool nouvelIdent = false);

    // The identifier in a file's header, without reading the rest.
    static bool IdentDicoPourChemin(ContextePerso const &contexte, UniChemin const &chemin, nbk::ChaineN *ident,
                                    nbk::ChaineN *erreur = nullptr);
    static bool IdentDicoPourFlux(ContextePerso const &contexte, FluxDicoPerso const &flux, nbk::ChaineN *ident,
                                  nbk::ChaineN *erreur = nullptr);
    // The name in a file's header; empty when there is none or it cannot be read.
    static UniChaine DonneAttributNom(ContextePerso const &contexte, std::shared_ptr<nbk::FluxEntree> const &entree);
    static UniChaine DonneAttributNom(ContextePerso const &contexte, UniChemin const &chemin);

    // ---- Saving ----
    // Writes both files (nothing during a bulk operation), then tells the
    // delegate; false, with the message, when a file cannot be written.
    bool _Enregistre(nbk::ChaineN *erreur = nullptr);
    // A bulk operation holds back the writes and the state notifications of
    // every save and removal until it ends; the end writes once and sends
    // everything queued in one EtatsMotDicoOntChange.
    void DebuteOperationEnBloc() { operationEnBloc = true; }
    bool TermineOperationEnBloc(nbk::ChaineN *erreur = nullptr);
    bool EstEnOperationEnBloc() const { return operationEnBloc; }

    // ---- Searches (InterfaceRechercheDico) ----
    nbk::ChaineN DonneIdentDico() const override { return Ident(); }
    uint32_t DonneMasqueLangues() const override { return 6; }
    bool EstDicoMerlace() const override { return false; }
    // The file name when the dictionary is on a path, else its name.
    nbk::ChaineN NomComplet() const override;
    bool AMotsComposes(int) override { return false; }
    void DonneMotPourNos(nbk::ListeT<unsigned int> const &, nbk::ListeT<ListeInfoFormes> &,
                         InterfaceRechercheDicoStructure *, DelegueInterruptionRecherche *) override
    {
    }
    void DonneMotsAvecListe(ListeChaines const &textes, TableOptions const &options, ListeInfoFormes &resultats,
                            DelegueInterruptionRecherche *delegue) override;
    // Empties the results first (as the wildcard and anagram searches do); an
    // empty list of strings gives no result.
    void DonneMotsCommencantAvecListe(ListeChaines const &textes, TableOptions const &options,
                                      ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue) override;
    void DonneMotsAvecJokerAvecListe(ListeChaines const &motifs, TableOptions const &options,
                                     ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue) override;
    void DonneMotsAnagrammesAvecListe(ListeChaines const &textes, TableOptions const &options,
                                      ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue) override;
    void DonneMotsAyantCommeTraduction(std::pair<nbk::ChaineN, unsigned int> const &cle,
                                       nbk::ListeT<ResultatAyantCommeTraduction> &resultats,
                                       DelegueInterruptionRecherche *delegue) const override;
    // The words of the query: its pairs, each given a form info in every
    // language of "BitsLanguesActives" that the entry's languages share (the
    // results are emptied first).
    void DonneMotsAvecRechercheAvancee(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                                       TableOptions const &options, ListeInfoFormes &resultats,
                                       DelegueInterruptionRecherche *delegue) override;
    // The canonical form of the word (the byte is ignored).
    nbk::ChaineN DonneVariante(unsigned int noMot, uint8_t noVariante) override;
    bool VerifieValiditeMotResultat(InterfaceRovavo_MotResultat const &mot) const override;
    IndexRechercheAvancee *PrendsIndexRechercheAvancee() override { return this; }
    void RelacheIndexRechercheAvancee(IndexRechercheAvancee *) override {}
    nbk::ChaineN DonneResume(eLangue langue, InterfaceRovavo *interface, unsigned int noMot,
                             ResumesDicos::eTypeDictionnaire type, bool drapeau, uint16_t valeur) override;
    bool DonneResumes(eLangue langue, InterfaceRovavo *interface, unsigned int noMot,
                      nbk::ListeT<ResumesDicos::Resume> *resumes, bool drapeau) override;
    XMLGenerateurOuvrageImpl *DonneGenerateur(InterfaceRovavo *interface, InterfaceRovavoML *interfaceML,
                                              InterfaceRovavo_MotResultat *mot, eTypeGenerateur type) override;

    // ---- IndexRechercheAvancee ----
    nbk::ChaineN FormeCanoniquePourNoMot(unsigned int noMot) const override;
    nbk::ChaineN CategoriePourNoMot(unsigned int noMot) const override;

    // ---- Entries and word records ----
    bool InfoFormeCanoniqueDicoPersoPourInfoForme(unsigned int n,
                                                  std::shared_ptr<InfoFormeCanoniqueDicoPerso> &fiche) const override;
    // Shared copies of the stored objects (the entry itself), empty when absent.
    std::shared_ptr<InfoFormeDicoPerso> DonneInfoFormeDicoPerso(unsigned int ident) const;
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> InfoFormePourIdent(unsigned int ident) const;
    // Every word record (every entry) in increasing identifier order.
    void DonneToutesLesFormes(nbk::ListeT<std::shared_ptr<InfoFormeDicoPerso>> &formes) const;
    nbk::ListeT<std::shared_ptr<InfoFormeCanoniqueDicoPerso>> DonneToutesLesEntrees() const;
    uint64_t NombreDeMots() const { return formes.Taille(); }
    // A new value at every change of the words or of their states (saves,
    // removals, their undoing, a reading, a state recomputed), never given
    // twice in the process, even by another dictionary: the same value read
    // twice means that nothing a reader of the entries sees has changed.
    uint64_t DonneGenerationMots() const { return generationMots.load(std::memory_order_acquire); }
    // Replaces the word record of its identifier; nothing is saved or told.
    void MetsAJourInfoFormeDicoPerso(std::shared_ptr<InfoFormeDicoPerso> const &forme);
    bool LanguesSontValides(uint32_t masque) const;
    ListeAttributsDicoPerso const &AttributsPourFormeDico(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &e) const;
    ListeAttributsDicoPerso const &
    AttributsCommunsALaLanguePourFormeDico(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &e) const;
    // The identifiers of the entries that have that form exactly (index order).
    nbk::ListeC<unsigned int> IdentsPourForme(nbk::ChaineN const &forme) const;
    uint64_t NombreDeFormesIndexees() const;

    // ---- New entries, saving and removing ----
    // A new identifier: any 32-bit value but 0, none of a word of this
    // dictionary nor of the list. Nothing is reserved until the entry is saved.
    uint32_t ConsommeIdentificateur() const;
    uint32_t ConsommeIdentificateurExcluant(nbk::ListeT<unsigned int> const &exclus) const;
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> ConstruireNouveauMotVierge(uint32_t masque) const;
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> ConstruireNouveauMot(uint32_t masque, nbk::ChaineN const &forme) const;
    // A new entry of this dictionary with the content of another (of any dictionary).
    std::shared_ptr<InfoFormeCanoniqueDicoPerso>
    DupliqueMot(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree) const;
    ListeEntreesDicoPerso ConstruireNouveauxMots(nbk::ListeC<MotPourAjoutDuCorrecteur> const &mots) const;
    bool PermetAjoutViaInfoMot(MotPourAjoutDuCorrecteur const &mot) const;
    static nbk::ChaineN DonneDefGeneriqueAvecChaine(eLangue langue, nbk::ChaineN const &forme);
    // Saves new and changed entries, all or nothing: the list is checked first
    // (an existing entry whose identifier the dictionary does not know refuses
    // the whole list, with the message, and changes nothing), then applied,
    // the states recomputed, both files written and the delegate told. When the
    // write fails the change is undone in memory and the answer is false.
    bool EnregistrerMots(ListeEntreesDicoPerso const &entrees, nbk::ChaineN *erreur = nullptr);
    bool EnregistrerMot(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree, nbk::ChaineN *erreur = nullptr);
    // Removes entries, all or nothing likewise (an entry listed twice counts once).
    bool SupprimerMots(ListeEntreesDicoPerso const &entrees, nbk::ChaineN *erreur = nullptr);
    bool SupprimerMot(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree, nbk::ChaineN *erreur = nullptr);
    // The first form of the entry that another word (of this dictionary or of
    // the main dictionary of its language) also has; *canonique tells whether
    // it is the canonical form. The null string when none is.
    nbk::ChaineN TrouveFormeAmbigue(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree,
                                    bool *canonique = nullptr) const;

    // ---- Word states and notifications ----
    void MetsFournisseurDicoParent(FournisseurDicoParentRechercheDicoPerso *fournisseur_) { fournisseur = fournisseur_; }
    FournisseurDicoParentRechercheDicoPerso *DonneFournisseurDicoParent() const { return fournisseur; }
    void MetsDelegue(RechercheDicoPersoDelegue *delegue_) { delegue = delegue_; }
    RechercheDicoPersoDelegue *Delegue() const { return delegue; }
    // After a change of engine version (header string 3 differs from the
    // product's version text): every state recomputed, every form cleaned (a
    // word whose forms changed gets state 3), the version recorded, and the
    // dictionary written when any of this changed and it is not read only.
    void VerificationEtatsMotsSurChangementDeVersion();
    bool AUneAlerteMotsModifiesApresChgmtVersion() const { return (drapeaux & kDrapeauAlerteMotsModifies) != 0; }
    bool TaireAlerteMotsModifiesApresChgmtVersion(nbk::ChaineN *erreur = nullptr);

    // ---- Recovery, rebuild, empty copy and merge ----
    // A dictionary whose binary file is missing, rebuilt from the archive beside
    // it (the same path with the extension "xml"); false, touching nothing, when
    // a file is at that path or the archive cannot be read.
    bool TenteRecuperationArchiveXML(UniChemin const &cheminBinaire);
    // Every entry checked again (repaired, or dropped when it cannot be made
    // legal) and saved anew: word records, states and index regenerated, the
    // engine version recorded and the alert cleared. erreur receives the
    // explanation of the last entry's check.
    virtual bool Reconstruire(nbk::ChaineN *erreur = nullptr);
    // A new dictionary on the streams with the identity of the source (its
    // identifier, name, company and version text) and no word; null when it
    // cannot be saved.
    static std::unique_ptr<RechercheDicoPerso> CreeCopieVideDicoPerso(ContextePerso const &contexte,
                                                                      RechercheDicoPerso const &source,
                                                                      FluxDicoPerso const &flux);
    // The three-way merge of two versions (left preferred) against their common
    // ancestor, into a new dictionary with the parent's identifier, written to
    // the streams or to the path (and its archive). A word changed on one side
    // only takes that change; changed differently on both it is kept twice (the
    // right version under a new identifier); removed on one side and unchanged
    // on the other it is removed; removed against a change it is kept, changed.
    // Null, with the message, when the result cannot be saved.
    static std::unique_ptr<RechercheDicoPerso> Merge(ContextePerso const &contexte, RechercheDicoPerso const &parent,
                                                     RechercheDicoPerso const &gauche,
                                                     RechercheDicoPerso const &droite,
                                                     FluxDicoPerso const &destination, nbk::ChaineN *erreur = nullptr);
    static std::unique_ptr<RechercheDicoPerso> Merge(ContextePerso const &contexte, RechercheDicoPerso const &parent,
                                                     RechercheDicoPerso const &gauche,
                                                     RechercheDicoPerso const &droite, UniChemin const &destination,
                                                     nbk::ChaineN *erreur = nullptr);
    // The same on the bytes of three copies (the service's buffers, in their
    // binary streams), each read and checked as an opening does first.
    static std::unique_ptr<RechercheDicoPerso> Merge(ContextePerso const &contexte,
                                                     std::shared_ptr<CreationInfoFormeCanoniqueDicoPerso> creation,
                                                     FluxDicoPerso const &parent,
                                                     FluxDicoPerso const &gauche, FluxDicoPerso const &droite,
                                                     FluxDicoPerso const &destination, nbk::ChaineN *erreur = nullptr);
    // The report of the last recovery from the archive (null when there was none),
    // and whether it had to leave entries out.
    std::shared_ptr<ResultatImportationDicoPerso const> RapportRecuperation() const { return rapportRecuperation; }
    bool RecuperationIncomplete() const;

protected:
    nbk::ChaineN const &_InfoChaine(uint16_t n) const { return _InfoChaine(infoChaines, n); }
    static nbk::ChaineN const &_InfoChaine(ListeChainesEntete const &chaines, uint16_t n);
    void _MetsInfoChaine(uint16_t n, nbk::ChaineN const &texte);
    static bool _LisEnteteChaines(ContextePerso const &contexte, std::shared_ptr<nbk::FluxEntree> const &entree,
                                  uint32_t &version, ListeChainesEntete &chaines, nbk::ChaineN *erreur,
                                  bool nouvelIdent);
    static bool _IdentDicoPourFlux(ContextePerso const &contexte, std::shared_ptr<nbk::FluxEntree> const &entree,
                                   nbk::ChaineN *ident, nbk::ChaineN *erreur);
    void _Nouveau(nbk::ChaineN const &nom, nbk::ChaineN const &ident);
    // Rebuilds the dictionary from its archive, keeping identConnu as its
    // identifier when given (else the archive's, else a new one); erreur always
    // receives the recovery notice, or the reason of the failure.
    bool RecupereAvecArchiveXML(nbk::ChaineN *erreur, nbk::ChaineN const &identConnu = nbk::ChaineN());
    std::shared_ptr<nbk::FluxEntree> _FluxEntreeXML() const;
    static bool _CreeCopieVideDicoPerso(RechercheDicoPerso const &source, RechercheDicoPerso &cible);
    static bool _Merge(RechercheDicoPerso const &parent, RechercheDicoPerso const &gauche,
                       RechercheDicoPerso const &droite, RechercheDicoPerso &resultat, nbk::ChaineN *erreur);
    friend class DelegueRecuperationAvecArchive;
    bool _Ouvre(nbk::ChaineN *erreur, bool tenteRecuperation, bool nouvelIdent);
    // Reads the binary file alone; identLu receives the identifier of a header
    // that could still be read.
    bool _OuvreBinaire(nbk::ChaineN *erreur, bool nouvelIdent, nbk::ChaineN &identLu);
    void _LisCorps(nbk::FluxEntree &entree, uint32_t version);
    void _EcrisBinaire(nbk::FluxSortie &sortie) const;
    void _EcrisXML(nbk::FluxSortie &sortie) const;
    // Writes the binary file (and the archive when asked) to the streams or
    // through the atomic pair save; false with the message on failure.
    bool _EcrisFichiers(bool avecXML, nbk::ChaineN *erreur);
    bool _EnregistreSansVerrou(nbk::ChaineN *erreur);
    void _MetsChemins(UniChemin const &binaire, UniChemin const &xml);
    void _MetsFlux(FluxDicoPerso const &f);
    std::shared_ptr<nbk::FluxEntree> _FluxEntreeBinaire() const;

    // The pairs of one simple criterion of an advanced search: a word with an
    // operator or an anagram, a grammatical category, a number of letters, a
    // translation; any other criterion adds nothing. An entry's canonical form
    // is the form key 0xFFFFFF; its inflected form k is the identifier with k
    // in bits 40 to 47.
    void ExecuteRequeteSimple(CritereSimpleRechercheAvancee const &critere, ConteneurPaireNoFormeNoMot &conteneur,
                              DelegueInterruptionRecherche *interruption) override;
    // The pairs of the entries of a form the index found.
    void DonneListePaireNoFormeNoMotPourNo(nbk::ChaineN const &forme, nbk::ListeC<unsigned int> const &idents,
                                           ConteneurPaireNoFormeNoMot &conteneur) const;

    // The searches without the lock (the caller holds it).
    void DonneMotsAvecListeSansVerrou(ListeChaines const &textes, TableOptions const &options,
                                      ListeInfoFormes &resultats) const;
    void _DonneMotsAyantCommeTraduction(std::pair<nbk::ChaineN, unsigned int> const &cle,
                                        nbk::ListeT<ResultatAyantCommeTraduction> &resultats,
                                        DelegueInterruptionRecherche *delegue) const;
    struct FormeTrouvee;
    void _DonneMotsAvecListe(nbk::ChaineN const &texte, TableOptions const &options, uint64_t drapeaux,
                             uint8_t maxCorrections, uint32_t masque, ListeInfoFormes &resultats,
                             nbk::RecuperationForme recuperation) const;
    // Whether the index finds exactly one word for the form under these
    // options (its identifier in ident), without making its results.
    bool _SeulMotDeLaForme(nbk::ChaineN const &forme, TableOptions const &options, unsigned int &ident) const;
    void DonneInfosFormePourNo(uint32_t langue, nbk::ChaineN const &forme, nbk::ListeC<unsigned int> const &idents,
                               uint8_t nbCorrections, uint16_t fin, ListeInfoFormes &sortie) const;
    // The results of a found form in each language of the mask that the options
    // accept for the kind of search, appended to sortie.
    void DonneInfosAccepteesPourNo(uint32_t masque, nbk::ChaineN const &forme, nbk::ListeC<unsigned int> const &idents,
                                   uint8_t nbCorrections, uint16_t fin, eTypeDico type, TableOptions const &options,
                                   ListeInfoFormes &sortie) const;

    // Index and states (exclusive lock held).
    void _AjouteFormesAvecIdentificateur(nbk::EnsembleTriay<nbk::ChaineN> const &formes, unsigned int ident);
    void _SupprimeFormesAvecIdentificateur(nbk::EnsembleTriay<nbk::ChaineN> const &formes, unsigned int ident);
    // The records a save has just put in place, by identifier.
    class RecordsDuSave;
    void _MettreAJourEtatsDesMotsAvecFormes(nbk::EnsembleTriay<nbk::ChaineN> const &formes, TableOriginaux &originaux,
                                            RecordsDuSave const *duSave = nullptr);
    void _MettreAJourEtatsDesMotsPourForme(nbk::ChaineN const &forme, TableOriginaux &originaux);
    static void _SupprimeIdentAvecEtatEquivalentAOriginal(TableOriginaux &originaux);
    bool _EstFormeAmbigue(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree, nbk::ChaineN const &forme) const;
    // The main dictionary of a language, as the parent provider gives it, or
    // as it was found before the running save took the store's lock.
    InterfaceRechercheDico *_DicoParent(eLangue langue) const;
    using ParentsParLangue = std::array<InterfaceRechercheDico *, 4>;
    ParentsParLangue _TrouveParents() const;
    class StParentsTrouves;
    void _AvertirDelegueChangementEtatMot(TableOriginaux const &originaux);
    void NotifierDeleguay();
    static uint64_t ProchaineGenerationMots();
    void NoteChangementMots() { generationMots.store(ProchaineGenerationMots(), std::memory_order_release); }

    ContextePerso const &contexte;
    bool operationEnBloc = false;
    bool lectureSeule = false;
    ListeInfoFormesDicoPerso formesANotifier;
    std::shared_ptr<CreationInfoFormeCanoniqueDicoPerso> creation;
    UniChemin cheminBinaire;
    UniChemin cheminXML;
    FluxDicoPerso flux;
    uint32_t drapeaux = 0;
    uint32_t versionLue = 0;
    ListeChainesEntete infoChaines;
    uint32_t compteurFusion = 0;
    nbk::TableTriee<unsigned int, std::shared_ptr<InfoFormeDicoPerso>> formes;
    nbk::TableTriee<unsigned int, std::shared_ptr<InfoFormeCanoniqueDicoPerso>> motsCanoniques;
    nbk::TableChaine<nbk::ListeC<unsigned int>> index;
    FournisseurDicoParentRechercheDicoPerso *fournisseur = nullptr;
    // The parents a save found before it took the store's lock, valid while
    // it holds it: the provider takes the dictionaries manager's lock, which
    // an analysis holds while it reads this store, so asking it under this
    // store's write lock could leave the two waiting for each other.
    ParentsParLangue parentsTrouves{};
    bool parentsValides = false;
    RechercheDicoPersoDelegue *delegue = nullptr;
    // Writer-preferring: a save is not kept waiting by a stream of searches.
    std::unique_ptr<VerrouDicoPerso> verrou;
    std::shared_ptr<ResultatImportationDicoPerso const> rapportRecuperation;
    std::atomic<uint64_t> generationMots{ProchaineGenerationMots()};
};

} // namespace rdico

// One word of an import as the importer has read it, before it becomes an
// entry: its languages, headword and category text, the inflected forms by
// column (tab-separated) or by tag (XML), the definitions by language, the
// translations (encoded fragments separated by ","), the attributes' export
// strings and, for a word of a language this installation does not handle, the
// Base64 text of its binary record. A look-up of an absent key answers the null
// text; setting a key already present replaces its text.
class LIBPARLANCE_EXPORT ImportIntermediaireDicoPerso {
public:
    enum eTypeFlexion : int { Flexion1 = 0, Flexion2 = 1, Flexion3 = 2, Flexion4 = 3 };

    ImportIntermediaireDicoPerso() = default;
    // From the columns of one tab-separated line, starting with these languages.
    ImportIntermediaireDicoPerso(nbk::ListeT<nbk::ChaineN> const &colonnes, unsigned int langues);
    // The same from n columns read in place (only the first eight are read, so
    // colonnes holds at least the first min(n, 8)): each field the record keeps
    // is copied once, straight from the line.
    ImportIntermediaireDicoPerso(std::u16string_view const *colonnes, std::size_t n, unsigned int langues);

    unsigned int Langues() const { return langues; }
    void MetsLangues(unsigned int l) { langues = l; }
    nbk::ChaineN &Vedette() { return vedette; }
    nbk::ChaineN const &Vedette() const { return vedette; }
    void MetsVedette(nbk::ChaineN const &texte) { vedette = texte; }
    nbk::ChaineN const &Categ() const { return categ; }
    void MetsCateg(nbk::ChaineN const &texte) { categ = texte; }

    // The text of a column (0 to 3), the null text for another.
    nbk::ChaineN const &FlexionTabulee(int colonne) const
    {
        return colonne >= 0 && colonne < 4 ? flexionsTabulees[colonne] : nbk::kChaineNNulle;
    }
    void MetsFlexionTabulee(int colonne, nbk::ChaineN const &texte)
    {
        if (colonne >= 0 && colonne < 4)
            flexionsTabulees[colonne] = texte;
    }
    void MetsFlexionsTabulees(eTypeFlexion type, nbk::ChaineN const &texte) { MetsFlexionTabulee(type, texte); }
    int NbFlexionsTabulees() const;
    // The text under an inflection tag, the null text when the line has none.
    nbk::ChaineN const &FlexionXML(nbk::ChaineN const &balise) const
    {
        for (auto const &[b, texte] : flexionsXML)
            if (b == balise)
                return texte;
        return nbk::kChaineNNulle;
    }
    void MetsFlexionsXML(nbk::ChaineN const &balise, nbk::ChaineN const &texte);
    void AjouteFlexionXML(nbk::ChaineN const &balise, nbk::ChaineN const &texte) { MetsFlexionsXML(balise, texte); }
    int NbFlexionsXML() const { return static_cast<int>(flexionsXML.size()); }

    // Room in the record for the three languages a field names at once: a
    // line most often has two definitions, and a record is made for each line.
    using ListeDefinitions = boost::container::small_vector<std::pair<eLangue, nbk::ChaineN>, 3>;

    nbk::ChaineN const &Definitions(eLangue langue) const;
    void MetsDefinition(eLangue langue, nbk::ChaineN texte);
    // The languages that have a definition, in ascending order.
    std::vector<eLangue> LanguesDefinition() const;
    // The definitions themselves, by ascending language.
    ListeDefinitions const &DefinitionsParLangue() const { return definitions; }
    // The definitions were all read clean (none needed the import's cleaning),
    // and none was put since.
    bool DefinitionsPropres() const { return definitionsPropres; }

    nbk::ChaineN const &Traductions() const { return traductions; }
    void MetsTraductions(nbk::ChaineN const &texte) { traductions = texte; }
    // A line names one or two attributes most often: they stay in the record.
    using ListeAttributs = boost::container::small_vector<nbk::ChaineN, 2>;
    ListeAttributs const &Attributs() const { return attributs; }
    ListeAttributs &Attributs() { return attributs; }
    void MetsAttributs(nbk::ChaineN const &exportee) { attributs.push_back(exportee); }
    nbk::ChaineN const &Binaire() const { return binaire; }
    void MetsBinaire(nbk::ChaineN const &texte) { binaire = texte; }

    // Headword and category, and at least one inflection, attribute, definition
    // or translation.
    bool EstInfoComplete() const;
    bool EstVedetteCategSlmt() const;
    bool EstVedetteSlmt() const;
    // The word came from XML (its inflections are read by tag), or has XML inflections.
    bool EstXML() const { return estXML || !flexionsXML.empty(); }
    void MetsEstXML(bool oui) { estXML = oui; }

protected:
    bool ARienDAutre() const;

    unsigned int langues = 0;
    nbk::ChaineN vedette;
    nbk::ChaineN categ;
    nbk::ChaineN flexionsTabulees[4];
    std::vector<std::pair<nbk::ChaineN, nbk::ChaineN>> flexionsXML;
    ListeDefinitions definitions; // ascending language
    nbk::ChaineN traductions;
    ListeAttributs attributs;
    nbk::ChaineN binaire;
    bool estXML = false;
    bool definitionsPropres = false;
};
