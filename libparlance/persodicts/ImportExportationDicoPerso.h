#pragma once

// The import and export of one open personal dictionary as tab-separated text
// or XML (the formats of EchangeDicoPerso.h), with the encodings both know, the
// guessing of a file's encoding, an observer of the import's stages and the
// report of every line.
//
// Export: every word goes through the one conversion of an entry to its
// exchange form (EntreeEchangePourFiche) and the format's writer; the store's
// XML archive is written here too. An XML export's declaration names the
// encoding the text is written in.
//
// Import: the file is read whole (at most kTailleMaxFichier bytes), its
// encoding taken from a byte-order mark, the tab format's encoding comment or
// the XML declaration, else guessed (libcorekit's detector); every line or
// "entree" becomes an ImportIntermediaireDicoPerso, then an entry of the target,
// checked and repaired, and the words are saved at the end in one call. Each
// line ends in the report as ignored, added or refused with its number and its
// kind. A line that cannot be decoded in the file's encoding, or longer than
// kTailleMaxValeur, is refused as malformed, never imported as wrong text. A
// file that cannot be opened, is too large, or is an XML document that is not
// well formed (a DOCTYPE that declares entities included), is refused whole:
// the report's ErreurDocument says why (with the line and column of the damage)
// and nothing is saved.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/ResultatImportationDicoPerso.h"

class ContextePerso;
class ImportExportationDicoPerso;
namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk
namespace rdico {
class InfoFormeCanoniqueDicoPerso;
class InfoFormeDicoPerso;
} // namespace rdico

// Told of the stages of an import. At EtapeDebut and EtapeProgres an answer of
// true stops the import (nothing is saved, no end stage follows); at
// EtapeAvantEnregistrement it refuses the saving. The message is, at stage 2,
// the text the saving will use for its error, at stage 3 that text after the
// saving, at stage 4 empty. reponse is null at stages 3 and 4.
class LIBPARLANCE_EXPORT ProgressionImportExportationDicoPerso {
public:
    enum eEtapeImportation : int32_t {
        EtapeDebut = 0,
        EtapeProgres = 1,
        EtapeAvantEnregistrement = 2,
        EtapeEnregistray = 3,
        EtapeNonEnregistray = 4,
    };
    virtual ~ProgressionImportExportationDicoPerso();
    virtual void ReagisAEtape(ImportExportationDicoPerso &importateur, eEtapeImportation etape, uint64_t position,
                              uint64_t total, nbk::ChaineN &message, bool *reponse) = 0;
};

class LIBPARLANCE_EXPORT ImportExportationDicoPerso {
public:
    enum eTypeCodageFichier : int32_t {
        CodageMacRoman = 0,
        CodageIso8859_15 = 1,
        CodageCp1252 = 2,
        CodageUtf8 = 3,
        CodageUtf16LE = 4,
        CodageUtf16BE = 5,
        CodageDefaut = 100, // UTF-8 when writing, guessed when reading
        CodageInconnu = 101,
    };
    enum eTypeContenu : int32_t { ContenuTabule = 0, ContenuXML = 1, ContenuADeviner = 2 };
    using eEtapeImportation = ProgressionImportExportationDicoPerso::eEtapeImportation;

    struct _typInfoImportation {
        nbk::ChaineN Nom;        // the dictionary name read from the file
        unsigned int Langues = 1; // 1 while nothing set them
        nbk::ChaineN Ident;      // the archive's dictionary identifier, when it has one
    };

    static constexpr uint64_t kTailleMaxFichier = uint64_t(64) << 20;
    static constexpr uint64_t kTailleMaxValeur = uint64_t(1) << 20;
    static constexpr uint64_t kTailleEchantillon = 1024;

    ImportExportationDicoPerso(ContextePerso const &contexte, rdico::RechercheDicoPerso *cible,
                               ProgressionImportExportationDicoPerso *observateur = nullptr);

    ContextePerso const &DonneContextePerso() const { return *contexte; }
    _typInfoImportation const &InfoImportation() const { return infoImportation; }
    ResultatImportationDicoPerso const &Resultat() const { return resultat; }
    void Init() { resultat.Vide(); }
    void MetsLangueDefaut(unsigned int langues) { infoImportation.Langues = langues; }

    // ---- Content and encodings ----
    static eTypeContenu DevineContenu(nbk::ChaineN const &echantillon);
    static eTypeCodageFichier EncodagePourEtiquette(nbk::ChaineN const &etiquette);
    static nbk::ChaineN const &EtiquettePourEncodage(eTypeCodageFichier codage);
    // The encoding of a file, guessed from its first bytes.
    static eTypeCodageFichier DevineCodage(UniChemin const &chemin);
    // The guess on bytes: a byte-order mark, else an encoding comment ("//
    // encodage: label" or "// coding: label"), else an XML declaration's
    // encoding, else UTF-8 when the bytes are valid UTF-8, else the detector's
    // answer among the 8-bit encodings; echantillon receives the start decoded.
    static eTypeCodageFichier DevineCodageOctets(unsigned char const *octets, uint64_t n,
                                                 nbk::ChaineN *echantillon = nullptr);
    // The name an XML declaration gives the encoding ("UTF-8", "ISO-8859-15"...).
    static char const *NomXMLEncodage(eTypeCodageFichier codage);

    // ---- Export ----
    // Every word of the target, in identifier order; nothing at all is written
    // for a dictionary without words. False with "Erreur à l'écriture du
    // fichier." when the stream is then not in a good state.
    bool ExporteFichier(nbk::FluxSortie &sortie, eTypeCodageFichier codage, eTypeContenu contenu,
                        nbk::ChaineN *erreur = nullptr);
    // A path ending in ".xml" is written as XML whatever was asked; false with
    // "Impossible de créer le fichier" when it cannot be created.
    bool ExporteFichier(UniChemin const &chemin, eTypeCodageFichier codage, eTypeContenu contenu,
                        nbk::ChaineN *erreur = nullptr);
    // Appends the export's text to texte.
    void ExporteChaine(eTypeContenu contenu, eTypeCodageFichier codage, nbk::ChaineN &texte);

    // ---- Import ----
    ResultatImportationDicoPerso ImporteFichier(nbk::FluxEntree &entree, eTypeCodageFichier codage,
                                                eTypeContenu contenu);
    ResultatImportationDicoPerso ImporteFichier(UniChemin const &chemin, eTypeCodageFichier codage,
                                                eTypeContenu contenu);
    // Tab-separated text held in memory (XML text is refused).
    ResultatImportationDicoPerso ImporteChaine(nbk::ChaineN const &texte, eTypeContenu contenu);

protected:
    bool _CommenceImportation();
    bool _ProgresImportation(uint64_t position, uint64_t total);
    void _TermineImportation(bool annule);
    void ImporteStructIntermediaire(ImportIntermediaireDicoPerso &record, std::u16string_view ligne);

    // Format readers on decoded text (the line numbers count from 1).
    void ImporteTexteTabule(std::u16string_view texte);
    void ImporteLigneTabule(std::u16string_view ligne, uint64_t noLigne, bool &entete);
    void ImporteTexteXML(std::u16string_view texte);
    void _ImporteOctets(std::string const &octets, eTypeCodageFichier codage, eTypeContenu contenu);

    nbk::ChaineN LibelleLigne(uint64_t noLigne, nbk::ChaineN const &texte) const;
    void RefuseDocument(nbk::ChaineN const &message);

    // One word's text in the chosen format, appended; doublon: the localised
    // token of the duplicate comment.
    void _AjouteTexteMot(std::u16string &sortie, std::shared_ptr<rdico::InfoFormeDicoPerso> const &forme,
                         std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &entree, eTypeContenu contenu,
                         UniChaine const &doublon, UniChaine const *categ = nullptr) const;
    // The whole export appended to a text; false when there is nothing to
    // write (no word, and not an archive).
    bool _AjouteExportation(eTypeContenu contenu, eTypeCodageFichier codage, std::u16string &t);
    nbk::ChaineN _TexteEntete(eTypeContenu contenu, eTypeCodageFichier codage) const;
    static nbk::ChaineN _TexteFin(eTypeContenu contenu);

    rdico::RechercheDicoPerso *cible = nullptr;
    ProgressionImportExportationDicoPerso *observateur = nullptr;
    ResultatImportationDicoPerso resultat;
    rdico::ListeEntreesDicoPerso mots;
    _typInfoImportation infoImportation;
    ContextePerso const *contexte = nullptr;
    // The identifier written in an archive's root element (the store's own
    // export only).
    nbk::ChaineN identArchive;
    bool archive = false; // a document is written even without words
    // The number of the line being read (0: none), for the report's labels.
    uint64_t noLigneCourante = 0;
    // An XML word's document and position: its line's text is taken from them
    // only when the word is reported.
    std::u16string_view documentXML;
    std::size_t positionXML = 0;
    friend class rdico::RechercheDicoPerso;
};
