#pragma once

// A glossary: a read-only dictionary compiled ahead of time into one file (the
// glossary writer, tools/glossaires/), searched through the common dictionary
// search interface beside the main dictionary and the personal dictionaries.
//
// File (little-endian fixed widths, VarElias numbers):
//   magic 47 45 DD CC; the version word (u32: bit 0 no advanced-search index,
//   bit 2 English); the info directory, entries of a type (u16) and, unless the
//   type is 0 (the end), a block position and an offset (VarElias 64);
//   from version 0x1400000 the info-string store (length, then a block store);
//   then the structure: the forms automaton, the words per form, the prefix
//   automaton, the word records, the string store (length, block store), the
//   anagram automaton, the forms per anagram key, from 0x1200000 the words per
//   form of the advanced search, then the advanced-search header and index
//   (bit counts, offsets of three sorted integer-key tables and the form-key
//   table). Older layouts move or omit parts of the last section (see Charge).
//
// The file comes from the user: every count, number, offset and length read
// from it is held against the mapping and the section it belongs to. A damaged
// file is refused when it is opened (nbk::exceptions::OuvertureEchouee); a
// damaged word record reads as no record.
//
// The language-dependent work (result forms, records, the recovery rules) is
// the language searcher's, made by the loaded module of the file's language.
// After Charge nothing changes: every search may run on any number of threads.

#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/forms/IndexRechercheAvancee.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/searchcriteria/ExecuteRequete.h"

class ContextePerso;
enum class eLangue : int32_t;

namespace rdico {

class InfoFormeCanoniqueDicoPerso;

// The language part of a glossary, supplied by the module of its language.
class LIBPARLANCE_EXPORT RechercheDicoGlossairePourLangue {
public:
    virtual ~RechercheDicoGlossairePourLangue();
    // The result form of a word (its record) found through one of its forms,
    // carrying the glossary's identifier.
    virtual void CreeInfoFormeDico(std::shared_ptr<InfoFormeDico> &sortie,
                                   std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &fiche,
                                   nbk::AutomateAcycliqueMin::_Forme const &forme, nbk::ChaineN const &identDico) = 0;
    // The result of a prefix-mode search, made from the form alone.
    virtual void CreeInfoFormeDicoPourPrefixe(std::shared_ptr<InfoFormeDico> &sortie,
                                              nbk::AutomateAcycliqueMin::_Forme const &forme) = 0;
    // An empty record of the language; the base record by default.
    virtual void CreeInfoFormeCanonique(std::shared_ptr<InfoFormeCanoniqueDicoPerso> &sortie);
    // The recovery function of error-tolerant searches, or null.
    virtual nbk::RecuperationForme DonneFonctionRecuperation() = 0;
};

// Reads the head of a file: true, with the language (French or English), when
// it opens and starts with the glossary magic; false otherwise.
LIBPARLANCE_EXPORT bool LisEnteteGlossaire(UniChemin const &chemin, eLangue &langue);

class LIBPARLANCE_EXPORT RechercheDicoGlossaire : public InterfaceRechercheDico,
                                                  public OperateurRechercheAvancee,
                                                  public IndexRechercheAvancee {
public:
    static constexpr unsigned char kMagie[4] = {0x47, 0x45, 0xDD, 0xCC};
    // Layout thresholds, compared with the whole version word.
    static constexpr uint32_t kVersionCompteCles = 0x1100000;
    static constexpr uint32_t kVersionMotsParFormeRA = 0x1200000;
    static constexpr uint32_t kVersionEnteteRA = 0x1300000;
    static constexpr uint32_t kVersionStockInfos = 0x1400000;
    static constexpr uint32_t kVersionMax = 0x140FFFF;
    static constexpr uint32_t kBitSansIndexRA = 1;
    static constexpr uint32_t kBitAnglais = 4;
    // Info string types.
    enum : uint16_t { kInfoNom = 1, kInfoComplementNom = 2, kInfoIdent = 3, kInfoVersion = 4 };

    struct InfoChaine {
        uint16_t type = 0;
        nbk::ChaineN texte;
    };
    // Searchable sections of an opened file; internal.
    class Structure;

    // The context must outlive the glossary; the language searcher is owned.
    RechercheDicoGlossaire(ContextePerso const &contexte, UniChemin chemin,
                           std::unique_ptr<RechercheDicoGlossairePourLangue> langue);
    RechercheDicoGlossaire(RechercheDicoGlossaire const &) = delete;
    RechercheDicoGlossaire &operator=(RechercheDicoGlossaire const &) = delete;
    ~RechercheDicoGlossaire() override;

    // Maps and reads the file, once, right after construction. A file that is
    // not a glossary, too recent or damaged throws
    // nbk::exceptions::OuvertureEchouee and leaves the glossary without structure.
    void Charge();
    bool EstCharge() const { return structure != nullptr; }

    // ---- Description ----
    uint32_t DonneVersion() const { return version; }
    std::vector<InfoChaine> const &DonneInfos() const { return infos; }
    // The info string of that type, or the null string.
    nbk::ChaineN const &DonneInfo(uint16_t type) const;
    nbk::ChaineN const &Ident() const { return DonneInfo(kInfoIdent); }
    UniChemin const &DonneChemin() const { return chemin; }
    nbk::ChaineN const &DonneNom() const { return DonneInfo(kInfoNom); }
    nbk::ChaineN const &DonneComplementNom() const { return DonneInfo(kInfoComplementNom); }
    // The value the file stores for its callers (0 without a structure).
    uint64_t DonneValeurStructure() const;
    uint32_t DonneNombreDeMots() const;
    // The shape of the advanced-search part, for those who read it.
    uint8_t DonneNbBitsNoForme() const;
    uint8_t DonneNbBitsIndice() const;
    // The entry count of the form-key table; all ones when the file stores none.
    uint64_t DonneNbClesForme() const;
    bool ExclutListe() const { return exclusionListe; }
    bool ExclutMot1() const { return exclusionMot1; }

    // ---- Words ----
    // The record of word n (1-based); empty for a number outside the glossary
    // or a damaged record.
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> DonneInfoFormeCanonique(unsigned int n) const;
    bool InfoFormeCanoniqueDicoPersoPourInfoForme(unsigned int n,
                                                  std::shared_ptr<InfoFormeCanoniqueDicoPerso> &fiche) const;
    nbk::ChaineN FormeCanoniquePourNoMot(unsigned int n) const override;
    // The category name of word n's record (the record's language names it).
    nbk::ChaineN CategoriePourNoMot(unsigned int n) const override;
    // The form number of a form key of the advanced search.
    unsigned int NoFormeSansIndice(unsigned int cle) const override;
    // Whether a result is hidden because of the glossary's version.
    bool EstExclu(InfoFormeDico const &forme) const;

    // ---- InterfaceRechercheDico ----
    nbk::ChaineN DonneIdentDico() const override;
    // French or English, as the version word says.
    uint32_t DonneMasqueLangues() const override;
    bool EstDicoMerlace() const override { return false; }
    nbk::ChaineN NomComplet() const override;
    bool AMotsComposes(int) override { return false; }
    // For each form number, the results of its words in the file's order (an
    // empty list for a number the glossary does not have).
    void DonneMotPourNos(nbk::ListeT<unsigned int> const &nos, nbk::ListeT<ListeInfoFormes> &formes,
                         InterfaceRechercheDicoStructure *structure, DelegueInterruptionRecherche *delegue) override;
    void DonneMotsAvecListe(ListeChaines const &textes, TableOptions const &options, ListeInfoFormes &resultats,
                            DelegueInterruptionRecherche *delegue) override;
    void DonneMotsCommencantAvecListe(ListeChaines const &textes, TableOptions const &options,
                                      ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue) override;
    void DonneMotsAvecJokerAvecListe(ListeChaines const &motifs, TableOptions const &options,
                                     ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue) override;
    void DonneMotsAnagrammesAvecListe(ListeChaines const &textes, TableOptions const &options,
                                      ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue) override;
    nbk::ChaineN DonneVariante(unsigned int noMot, uint8_t noVariante) override;
    // The words the query selects, through the glossary's advanced-search index.
    void DonneMotsAvecRechercheAvancee(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                                       TableOptions const &options, ListeInfoFormes &resultats,
                                       DelegueInterruptionRecherche *delegue) override;
    // The summaries and the article of word n, answered by its record.
    bool DonneResumes(eLangue langue, InterfaceRovavo *interface, unsigned int noMot,
                      nbk::ListeT<ResumesDicos::Resume> *resumes, bool drapeau) override;
    nbk::ChaineN DonneResume(eLangue langue, InterfaceRovavo *interface, unsigned int noMot,
                             ResumesDicos::eTypeDictionnaire type, bool drapeau, uint16_t valeur) override;
    XMLGenerateurOuvrageImpl *DonneGenerateur(InterfaceRovavo *interface, InterfaceRovavoML *interfaceML,
                                              InterfaceRovavo_MotResultat *mot, eTypeGenerateur type) override;

    // ---- OperateurRechercheAvancee ----
    // The criteria "Mot" (any layout), and "CategorieGrammaticale",
    // "NombreDeLettres", "GraphieRectifiee", "Genre", "Nombre" (files with the
    // advanced-search index). A criterion whose stored data is damaged adds
    // nothing.
    // Forms found by a word criterion or a letter count make a form set; a
    // category, a gender, a number or a spelling, which belong to the word, a
    // word set.
    void ExecuteRequeteSimple(CritereSimpleRechercheAvancee const &critere, ConteneurPaireNoFormeNoMot &conteneur,
                              DelegueInterruptionRecherche *interruption) override;
    // Appends a pair for each word of form f, its position in the form's word
    // list above the form number.
    void AjoutePairesPourNoForme(uint32_t noForme, ConteneurPaireNoFormeNoMot &conteneur) const;
    IndexRechercheAvancee *PrendsIndexRechercheAvancee() override { return this; }
    void RelacheIndexRechercheAvancee(IndexRechercheAvancee *) override {}

private:
    std::shared_ptr<InfoFormeDico> CreeResultat(unsigned int noMot,
                                                nbk::AutomateAcycliqueMin::_Forme const &forme) const;
    // The results of every word of a form, in the file's order.
    std::vector<std::shared_ptr<InfoFormeDico>>
    ResultatsDeForme(nbk::AutomateAcycliqueMin::_Forme const &forme) const;
    bool AccepteResultat(InfoFormeDico const &resultat, int type, TableOptions const &options) const;
    void ChercheParPrefixe(ListeChaines const &textes, TableOptions const &options,
                           ListeInfoFormes &resultats) const;

    ContextePerso const &contexte;
    uint32_t version = 0;
    UniChemin chemin;
    std::vector<InfoChaine> infos;
    std::unique_ptr<Structure> structure;
    std::unique_ptr<RechercheDicoGlossairePourLangue> langue;
    bool exclusionListe = false;
    bool exclusionMot1 = false;
};

} // namespace rdico
