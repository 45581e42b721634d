#pragma once

// Personal dictionaries exchanged as XML and as tab-separated text, the file
// encoding labels, and the cleaning of the little markup a personal-dictionary
// definition may hold before the definitions article shows it.
//
// Both formats carry the same entries (EntreeEchangeDicoPerso) and read back
// what they wrote:
// - XML: every name, form, definition and translation is escaped, so "&" or "<"
//   in a value survives the round trip; the reader (on QXmlStreamReader) answers
//   false, with the entries read so far, on a damaged or truncated document.
// - Tab-separated text: one line per entry. Definitions are escaped in one scheme
//   (backslash, line feed, tab and "|" always), undone in one left-to-right pass,
//   so a definition reads back identical whatever it holds. Each inflected form
//   sits in the column of its own type, so a form is never read back under
//   another type.
//
// Definitions read from either format go through the import normalisation
// ("¤" to "◊", repeated line feeds to one); XML definitions also turn the two
// characters backslash-r and backslash-n into a line feed, which the tab format
// has already decoded.

#include <cstdint>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"

class ContexteLocalisation;

namespace rdico {

// ---- Vocabulary ----
// XML element and attribute names.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kElementDictionnaire;    // "dictionnaire_personnel"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kAttributNom;            // "nom"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kAttributLangueDocument; // "langue"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kElementEntree;          // "entree"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kAttributForme;          // "forme"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kAttributCateg;          // "categ"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kAttributLangue;         // "langue"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kElementAttributs;       // "attributs"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kElementDefinition;      // "definition"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kElementTraductions;     // "traductions"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kElementBinaire;         // "binaire"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kElementMot;             // "mot"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kAttributDico;           // "dico"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kAttributGraphie;        // "graphie"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kAttributCategTraduction; // "categ"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kAttributFragment;       // "fragment"
// Language codes of an entry.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kCodeFR; // "FR"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kCodeEN; // "EN"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kCodeML; // "ML"
// Tab-separated format.
extern LIBPARLANCE_EXPORT nbk::ChaineN const kSeparateurChamps;      // "\t"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kSeparateurAttributs;   // "+"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kDebutCommentaireDoublon; // " // "
extern LIBPARLANCE_EXPORT nbk::ChaineN const kDebutCommentaire;      // "//"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kFinLigne;              // "\n"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kCleNomFrancais;        // "Nom"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kCleNomAnglais;         // "Name"
extern LIBPARLANCE_EXPORT nbk::ChaineN const kDebutXML;              // "<?xml version="

// The code written for a language mask: 4 "EN", 6 "ML", any other "FR".
LIBPARLANCE_EXPORT nbk::ChaineN const &CodeSelonMasqueLangues(uint32_t masque);
// The mask of a code (exact): "FR" 2, "EN" 4, "ML" 6, "" 0, any other text 2.
LIBPARLANCE_EXPORT uint32_t MasqueLanguesSelonCode(std::u16string_view code);
// The code of a definition language: "FR", "EN", else empty.
LIBPARLANCE_EXPORT nbk::ChaineN const &CodeLangueDefinition(eLangue langue);
LIBPARLANCE_EXPORT eLangue LangueDefinitionSelonCode(std::u16string_view code);

// The XML element name of an attribute's export name: first letter lowered, each
// further capital lowered and preceded by "_" ("LastName" gives "last_name");
// and back.
LIBPARLANCE_EXPORT UniChaine NomElementAttribut(UniChaine const &nomExporte);
LIBPARLANCE_EXPORT UniChaine NomAttributSelonElement(UniChaine const &nomElement);

// ---- Entries ----
struct FlexionEchangeDicoPerso {
    int type = 0; // 1 to 4
    UniChaine forme;
    bool exportee = true;
    bool operator==(FlexionEchangeDicoPerso const &) const = default;
};
struct DefinitionEchangeDicoPerso {
    eLangue langue = eLangue::Francais; // Autre: a language without code
    UniChaine texte;
    bool operator==(DefinitionEchangeDicoPerso const &) const = default;
};
struct TraductionEchangeDicoPerso {
    UniChaine dico;
    UniChaine graphie;
    UniChaine categ;
    UniChaine fragment;
    bool operator==(TraductionEchangeDicoPerso const &) const = default;
};
struct EntreeEchangeDicoPerso {
    uint32_t masqueLangues = 2;
    UniChaine forme;
    UniChaine categ; // the category's export name
    std::vector<FlexionEchangeDicoPerso> flexions; // by increasing type
    std::vector<UniChaine> attributs;              // export names
    std::vector<DefinitionEchangeDicoPerso> definitions;
    std::vector<TraductionEchangeDicoPerso> traductions;
    // The Base64 text of the binary record of an entry of a language the
    // installation does not handle; it then stands for the whole entry.
    UniChaine binaire;
    bool doublon = false;
    bool operator==(EntreeEchangeDicoPerso const &) const = default;
};

// The localised words of the tab-separated header and of the duplicate comments.
struct MotsEchangeDicoPerso {
    UniChaine encodage;
    UniChaine nom;
    UniChaine titres[9];
    UniChaine doublon;
};
// Through the engine's catalogue (domain "Ling"), from their French texts.
LIBPARLANCE_EXPORT MotsEchangeDicoPerso DonneMotsEchangeDicoPerso(ContexteLocalisation const &contexte,
                                                                  DLocale locale);
// The French texts themselves.
LIBPARLANCE_EXPORT MotsEchangeDicoPerso MotsEchangeDicoPersoFrancais();

// ---- XML ----
// The XML declaration line (naming the encoding the text is written in) and the
// document start; an archive also records the dictionary's identifier.
LIBPARLANCE_EXPORT UniChaine DonneDebutXMLDicoPerso(UniChaine const &nomDictionnaire,
                                                    UniChaine const &ident = UniChaine(),
                                                    char const *encodage = "UTF-8");
LIBPARLANCE_EXPORT UniChaine DonneEntreeXMLDicoPerso(EntreeEchangeDicoPerso const &entree, UniChaine const &jetonDoublon);
// The same appended to a document being written.
LIBPARLANCE_EXPORT void AjouteEntreeXMLDicoPerso(std::u16string &sortie, EntreeEchangeDicoPerso const &entree,
                                                 UniChaine const &jetonDoublon);
LIBPARLANCE_EXPORT UniChaine DonneFinXMLDicoPerso();
LIBPARLANCE_EXPORT UniChaine DonneXMLDicoPerso(UniChaine const &nomDictionnaire,
                                               std::vector<EntreeEchangeDicoPerso> const &entrees,
                                               UniChaine const &jetonDoublon);
// Reads a document: its name and its entries (an entry without "langue" takes the
// document's, else French). False, with what was read before, when the document
// is not well formed or its root is not a personal dictionary.
LIBPARLANCE_EXPORT bool LisXMLDicoPerso(UniChaine const &texte, UniChaine &nomDictionnaire,
                                        std::vector<EntreeEchangeDicoPerso> &entrees);

// ---- Tab-separated text ----
// Escapes of a definition (backslash, line feed, tab, "|", and the second "/"
// of "//", which would start a comment) and their one-pass reversal; an unknown
// escape stays as written.
LIBPARLANCE_EXPORT UniChaine EchappeDefinitionTabulee(UniChaine const &definition);
LIBPARLANCE_EXPORT UniChaine DesechappeDefinitionTabulee(UniChaine const &champ);
// The definition field: the escaped definition alone for one language, else
// "|" code "|" definition for each language in turn.
LIBPARLANCE_EXPORT UniChaine DonneChampDefinitions(std::vector<DefinitionEchangeDicoPerso> const &definitions);
// Its reading; a field without a leading unescaped "|" is one definition of the
// given language.
LIBPARLANCE_EXPORT std::vector<DefinitionEchangeDicoPerso> LisChampDefinitions(UniChaine const &champ,
                                                                               eLangue langueParDefaut);
// The translation field: one "mot" element per translation, values escaped.
LIBPARLANCE_EXPORT UniChaine DonneChampTraductions(std::vector<TraductionEchangeDicoPerso> const &traductions);
LIBPARLANCE_EXPORT bool LisChampTraductions(UniChaine const &champ, std::vector<TraductionEchangeDicoPerso> &traductions);
// The two header lines and the title row.
LIBPARLANCE_EXPORT UniChaine DonneEnteteTabule(MotsEchangeDicoPerso const &mots, int codeEncodage,
                                               UniChaine const &nomDictionnaire);
LIBPARLANCE_EXPORT UniChaine DonneLigneTabulee(EntreeEchangeDicoPerso const &entree, UniChaine const &jetonDoublon);
LIBPARLANCE_EXPORT void AjouteLigneTabulee(std::u16string &sortie, EntreeEchangeDicoPerso const &entree,
                                           UniChaine const &jetonDoublon);
// One line (without its line feed): false for a line that is not an entry.
LIBPARLANCE_EXPORT bool LisLigneTabulee(UniChaine const &ligne, EntreeEchangeDicoPerso &entree);
LIBPARLANCE_EXPORT UniChaine DonneTexteTabule(MotsEchangeDicoPerso const &mots, int codeEncodage,
                                              UniChaine const &nomDictionnaire,
                                              std::vector<EntreeEchangeDicoPerso> const &entrees);
// A whole text: the name from a "// Nom: ..." or "// Name: ..." comment, the
// entries, and the lines that are neither comments, titles nor entries.
LIBPARLANCE_EXPORT void LisTexteTabule(UniChaine const &texte, UniChaine &nomDictionnaire,
                                       std::vector<EntreeEchangeDicoPerso> &entrees,
                                       std::vector<UniChaine> &lignesErr);

// ---- Import normalisation and senses ----
// "¤" to "◊"; with sequences, backslash-r and backslash-n to a line feed; then
// repeated line feeds to one.
LIBPARLANCE_EXPORT UniChaine NormaliseDefinitionImportee(UniChaine const &definition, bool sequences);
// The senses of a definition: split at "◊" and "¤", trimmed, empty ones dropped.
LIBPARLANCE_EXPORT std::vector<UniChaine> DecoupeSensDefinition(UniChaine const &definition);

// ---- Content and encodings ----
enum class eContenuDicoPerso : int32_t { Tabule = 0, XML = 1 };
// XML when the text starts with "<?xml version=".
LIBPARLANCE_EXPORT eContenuDicoPerso DevineContenu(UniChaine const &texte);
struct EtiquetteEncodage {
    int32_t code;
    nbk::ChaineN etiquette;
};
inline constexpr int kNbEtiquettesEncodage = 7;
extern LIBPARLANCE_EXPORT EtiquetteEncodage const kEtiquettesEncodage[kNbEtiquettesEncodage];
inline constexpr int32_t kEncodageInconnu = 101;
// The code of a label (exact, first match), kEncodageInconnu for none.
LIBPARLANCE_EXPORT int32_t EncodagePourEtiquette(std::u16string_view etiquette);
// The label of a code (first match), the null string for none.
LIBPARLANCE_EXPORT nbk::ChaineN const &EtiquettePourEncodage(int32_t code);

// ---- Definition markup ----
// The 72 entities of the cleaning, in replacement order ("&amp;" first).
LIBPARLANCE_EXPORT std::vector<std::pair<UniChaine, UniChaine>> const &TableEntitesDicoPerso();
// The markup of a definition made fit for the definitions article: "i", "b",
// "s", "sup", "sub" and "espace" kept without attributes; "a" kept with its
// "href" only when it is an http, https or "qorvdico" address; "br" dropped;
// other elements shown as text; text escaped, entities of the table decoded;
// elements left open closed, a closing tag that closes nothing open made an
// empty pair; a blank-only text between elements becomes
// "<espace/>". Never fails: a "<" that opens no tag is text.
LIBPARLANCE_EXPORT UniChaine NettoieBalisageDefinition(UniChaine const &definition);

} // namespace rdico
