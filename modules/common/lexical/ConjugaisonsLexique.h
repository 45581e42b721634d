#pragma once

// The conjugation tables of the modules: the language folders build the tables
// of a verb entry of their lexicon (modes, tenses, persons, auxiliaries) as the
// plain records below, through the table of factories; this generator writes
// them as the conjugation XML and gives the phonetic table of one tense through
// the module's pronunciations and phonetic converter.

#include <cstdint>
#include <functional>
#include <memory>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/articles/XMLGenerateurConjugaisons.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/lexique/TraitsLexique.h"

class InterfaceRovavo_MotResultat;

namespace modules {

class InterfaceRovavoLexique;
class ModuleLangue;

// A table's texts (pronouns, auxiliaries, forms, translated labels) are kept
// in a few blocks that the table owns, and its records are flat lists that
// point into each other by position: a verb's tables cost a handful of
// allocations, not one for every text and row. The records' texts are views of
// those blocks or of the generators' literals.
class TextesConjugaison {
public:
    TextesConjugaison() = default;
    TextesConjugaison(TextesConjugaison &&) noexcept = default;
    TextesConjugaison &operator=(TextesConjugaison &&) noexcept = default;
    TextesConjugaison(TextesConjugaison const &) = delete;
    TextesConjugaison &operator=(TextesConjugaison const &) = delete;

    // A copy of the texts given, one after the other, that lives as long as the
    // blocks (moving them keeps it in place).
    std::u16string_view Garde(std::initializer_list<std::u16string_view> morceaux);
    std::u16string_view Garde(std::u16string_view texte) { return GardeSuivi(texte, {}); }
    // A copy of the text followed by the unit (none when it is 0): an
    // auxiliary's form and its space, dozens in a table.
    std::u16string_view GardeSuivi(std::u16string_view texte, char16_t suivant);

private:
    // Room for n units, in the last block or a new one.
    char16_t *Place(std::size_t n);

    std::vector<std::unique_ptr<char16_t[]>> blocs;
    char16_t *libre = nullptr;
    std::size_t reste = 0;
};

// The labels of the records (the titles of modes and tenses, an auxiliary's
// long name, the notes) are French message ids of the module's catalogue
// (domain "LingFR" or "LingEN"), the generators' literals, translated into the
// headword's language when the generator is made.

// One row of a tense: what precedes the verb (the pronoun, written with its
// space or its elided apostrophe; the auxiliary's form and its space), the
// verb's forms (several when the lexicon spells it several ways: nbFormes of
// the table's forms from premiereForme), what follows ("-toi" of a pronominal
// imperative).
struct FlexionConjugaison {
    std::u16string_view pronom;
    std::u16string_view auxiliaire;
    uint32_t premiereForme = 0;
    uint32_t nbFormes = 0;
    std::u16string_view suite;
};

// The identifiers of modes, tenses and auxiliaries are the generators' own
// literals, never freed: the records only point at them. A tense's rows are
// nbFlexions of the table's from premiereFlexion.
struct TempsConjugaison {
    std::u16string_view ident;
    std::u16string_view titre;
    int guide = 0;
    // A simple tense's forms are the lexicon's own forms of the verb (the
    // phonetic table transcribes them); a compound tense's are not.
    bool simple = true;
    uint32_t premiereFlexion = 0;
    uint32_t nbFlexions = 0;
};

// A mode's tenses are nbTemps of the table's from premierTemps.
struct ModeConjugaison {
    std::u16string_view ident;
    std::u16string_view titre;
    int guide = 0;
    uint32_t premierTemps = 0;
    uint32_t nbTemps = 0;
};

struct AuxiliaireConjugaison {
    std::u16string_view ident;
    int numero = 0;
    std::u16string_view typeLong;
    std::u16string_view typeCourt;
    bool actif = false;
    bool avecFocus = false;
    int guide = 0;
};

struct TableConjugaison {
    TableConjugaison() = default;
    TableConjugaison(TableConjugaison &&) noexcept = default;
    TableConjugaison &operator=(TableConjugaison &&) noexcept = default;

    // Where the texts of the records live.
    TextesConjugaison textes;
    // The verb as the title of the tables shows it ("se laver", "to go").
    std::u16string_view infinitif;
    bool pronominal = false;
    bool condense = false;
    // The reflexive pronoun before the infinitive ("se ", "s’"), empty when the
    // tables are not pronominal.
    std::u16string_view prefixe;
    // The verb's other form when it has both, pronominal and not ("se laver"
    // beside "laver"); empty otherwise.
    std::u16string_view autreForme;
    std::vector<AuxiliaireConjugaison> auxiliaires;
    std::vector<ModeConjugaison> modes;
    // The tenses of every mode, the rows of every tense, the forms of every
    // row, each list in the order of the one that points into it.
    std::vector<TempsConjugaison> temps;
    std::vector<FlexionConjugaison> flexions;
    std::vector<std::u16string_view> formes;
    // Notes under the tables (the agreement shown).
    std::vector<std::u16string_view> notes;

    std::size_t NbTemps() const { return temps.size(); }
    std::span<TempsConjugaison const> TempsDe(ModeConjugaison const &m) const
    {
        return std::span<TempsConjugaison const>(temps).subspan(m.premierTemps, m.nbTemps);
    }
    std::span<FlexionConjugaison const> FlexionsDe(TempsConjugaison const &t) const
    {
        return std::span<FlexionConjugaison const>(flexions).subspan(t.premiereFlexion, t.nbFlexions);
    }
    std::span<std::u16string_view const> FormesDe(FlexionConjugaison const &f) const
    {
        return std::span<std::u16string_view const>(formes).subspan(f.premiereForme, f.nbFormes);
    }

    // The tables are written in order: a mode is opened, its tenses are
    // opened, given their rows and closed, then the mode is closed. A tense
    // without rows, and a mode without tenses, are left out when closed.
    void OuvreMode(std::u16string_view ident, std::u16string_view titre);
    void FermeMode();
    void OuvreTemps(std::u16string_view ident, std::u16string_view titre, int guide, bool simple);
    void FermeTemps();
    // A row of the open tense; its forms are copied in the table's list.
    void AjouteFlexion(std::u16string_view pronom, std::u16string_view auxiliaire,
                       std::span<std::u16string_view const> formesDeLigne, std::u16string_view suite = {});
    void AjouteFlexion(std::u16string_view pronom, std::u16string_view auxiliaire, std::u16string_view forme,
                       std::u16string_view suite = {})
    {
        flexions.push_back(
            FlexionConjugaison{pronom, auxiliaire, static_cast<uint32_t>(formes.size()), 1, suite});
        formes.push_back(forme);
    }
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

// One form of a verb entry with its features (lexique::traits) and region,
// a view of the texts that FormesVerbe filled.
struct FormeVerbe {
    std::u16string_view forme;
    uint32_t traits = 0;
    lexique::Region region = lexique::Region::Partout;
};
// The forms of the entry, the lemma's own first, leaving out the first persons
// written only before an inverted "je"; formes and textes are replaced.
void FormesVerbe(lexique::Lexique const &lexique, lexique::Lexique::Entree const &entree,
                 std::vector<FormeVerbe> &formes, std::u16string &textes);
// The entry of that lemma among the lexicon's entries of the category; 0 when
// it has none.
uint32_t EntreeDeLemme(lexique::Lexique const &lexique, std::u16string const &lemme, lexique::Categorie categorie);
// Appends the text unless the list holds it.
void AjouteUnique(std::vector<std::u16string> &liste, std::u16string const &texte);
void AjouteUnique(std::vector<std::u16string_view> &liste, std::u16string_view texte);

// The verb entry whose tables a word result shows: the entry of a verb, or of
// an auxiliary, of the lexicon; nothing for any other word.
std::optional<lexique::Lexique::Entree> EntreeVerbe(lexique::Lexique const &lexique,
                                                    InterfaceRovavo_MotResultat const &mot);

// The IPA transcription of one of the verb's own forms; empty when unknown.
using TranscriptionForme = std::function<std::u16string(std::u16string_view forme)>;

class EcrivainTables;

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
    // Writes the article's text so far and the tables.
    void EcrisTable(EcrivainTables &e);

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
