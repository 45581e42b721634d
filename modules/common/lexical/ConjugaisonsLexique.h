#pragma once

// The conjugation tables of the modules: the language folders build the tables
// of a verb entry of their lexicon (modes, tenses, persons, auxiliaries) as the
// plain records below, through the table of factories; this generator writes
// them as the conjugation XML and gives the phonetic table of one tense through
// the module's pronunciations and phonetic converter.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/articles/XMLGenerateurConjugaisons.h"
#include "modules/common/lexique/TraitsLexique.h"

namespace lexique {
class Lexique;
}

class InterfaceRovavo_MotResultat;

namespace modules {

class InterfaceRovavoLexique;
class ModuleLangue;

// The labels of the records (the titles of modes and tenses, an auxiliary's
// long name, the notes) are French message ids of the module's catalogue
// (domain "LingFR" or "LingEN"), translated into the headword's language when
// the generator is made.

// One row of a tense: what precedes the verb (the pronoun, written with its
// space or its elided apostrophe; the auxiliary's form and its space), the
// verb's forms (several when the lexicon spells it several ways), what follows
// ("-toi" of a pronominal imperative).
struct FlexionConjugaison {
    std::u16string pronom;
    std::u16string auxiliaire;
    std::vector<std::u16string> formes;
    std::u16string suite;
};

// The identifiers of modes, tenses and auxiliaries are the generators' own
// literals, never freed: the records only point at them.
struct TempsConjugaison {
    std::u16string_view ident;
    std::u16string titre;
    int guide = 0;
    // A simple tense's forms are the lexicon's own forms of the verb (the
    // phonetic table transcribes them); a compound tense's are not.
    bool simple = true;
    std::vector<FlexionConjugaison> flexions;
};

struct ModeConjugaison {
    std::u16string_view ident;
    std::u16string titre;
    int guide = 0;
    std::vector<TempsConjugaison> temps;
};

struct AuxiliaireConjugaison {
    std::u16string_view ident;
    int numero = 0;
    std::u16string typeLong;
    std::u16string typeCourt;
    bool actif = false;
    bool avecFocus = false;
    int guide = 0;
};

struct TableConjugaison {
    // The verb as the title of the tables shows it ("se laver", "to go").
    std::u16string infinitif;
    bool pronominal = false;
    bool condense = false;
    // The reflexive pronoun before the infinitive ("se ", "s’"), empty when the
    // tables are not pronominal.
    std::u16string prefixe;
    // The verb's other form when it has both, pronominal and not ("se laver"
    // beside "laver"); empty otherwise.
    std::u16string autreForme;
    std::vector<AuxiliaireConjugaison> auxiliaires;
    std::vector<ModeConjugaison> modes;
    // Notes under the tables (the agreement shown).
    std::vector<std::u16string> notes;

    std::size_t NbTemps() const;
};

// The display options of a link, read once; a value outside what an option
// means leaves its default.
struct ReglagesConjugaison {
    bool phonetique = false;
    unsigned variantePhonetique = 0;
    bool pronominal = false;
    // 0: the verb's usual auxiliary; 1 avoir; 2 être (French).
    unsigned auxiliaire = 0;
    // Agreement of the past participle after avoir (a preceding direct
    // object): bit 0 feminine, bit 1 plural; 0 no agreement.
    unsigned accordAvoir = 0;
    // After être: 0 both genders written together ("allé(e)"), 1 masculine, 2
    // feminine.
    unsigned accordEtre = 0;
    bool condense = false;
    unsigned auxiliaireAvecFocus = 0;

    static ReglagesConjugaison De(nbk::TableTriee<UniChaine, unsigned int> const &options);
};

// One form of a verb entry with its features (lexique::traits) and region.
struct FormeVerbe {
    std::u16string forme;
    uint32_t traits = 0;
    lexique::Region region = lexique::Region::Partout;
};
// The forms of the entry, the lemma's own first, leaving out the first persons
// written only before an inverted "je".
std::vector<FormeVerbe> FormesVerbe(lexique::Lexique const &lexique, uint32_t entree);
// The entry of that lemma among the lexicon's entries of the category; 0 when
// it has none.
uint32_t EntreeDeLemme(lexique::Lexique const &lexique, std::u16string const &lemme, lexique::Categorie categorie);
// Appends the text unless the list holds it.
void AjouteUnique(std::vector<std::u16string> &liste, std::u16string const &texte);

// The verb entry (its number) whose tables a word result shows: the entry of a
// verb, or of an auxiliary, of the lexicon; 0 for any other word.
uint32_t EntreeVerbe(lexique::Lexique const &lexique, InterfaceRovavo_MotResultat const &mot);

// The IPA transcription of one of the verb's own forms; empty when unknown.
using TranscriptionForme = std::function<std::u16string(std::u16string const &forme)>;

class GenerateurConjugaisonsLexique final : public XMLGenerateurConjugaisonsImpl {
public:
    // Without a table the article says that the word has no conjugation;
    // without a transcription no phonetic table is given.
    GenerateurConjugaisonsLexique(ContextePerso const &contexte,
                                  std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur,
                                  dicophono::UtilitairePhonetique *utilitaire, std::optional<TableConjugaison> table,
                                  TranscriptionForme transcription, ReglagesConjugaison const &reglages);

    TableConjugaison const *PreteTable() const { return table ? &*table : nullptr; }
    ReglagesConjugaison const &PreteReglages() const { return reglages; }

protected:
    UniChaine DonneXMLConjugaisons() override;
    UniChaine DonneXMLTablePhonetique(int noTemps) override;

private:
    // Appends the article's text so far and the tables to sortie.
    void EcrisTable(std::u16string &sortie);
    void EcrisTemps(TempsConjugaison const &temps, int noTemps, bool phonetique, std::u16string &sortie) const;

    std::optional<TableConjugaison> table;
    TranscriptionForme transcription;
    ReglagesConjugaison reglages;
};

// The generator of a word's tables in the language of the interface, through
// the language's row of the table of factories; never null.
XMLGenerateurConjugaisons *CreeGenerateurConjugaisons(InterfaceRovavoLexique &interface, ModuleLangue *module,
                                                      InterfaceRovavo_MotResultat const *mot,
                                                      nbk::TableTriee<UniChaine, unsigned int> const &options);

} // namespace modules
