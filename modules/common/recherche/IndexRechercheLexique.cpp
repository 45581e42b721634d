/*
 * Builds the advanced-search index of a lexicon and opens it again in place. EcrisIndexRecherche
 * walks the forms, the entries and the optional glosses, gathering lists by key in maps. The
 * AjouteTable helpers sort each list, drop duplicates, append the table to one data buffer and
 * note its start in a directory. Header and directory are built last, once the number and sizes of
 * the tables are known, yet go out before the data. The IndexRechercheLexique constructor checks
 * that layout against the lexicon and opens each table over its own section, where Table finds it
 * by criterion.
 */
#include "modules/common/recherche/IndexRechercheLexique.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/search/RangFrequenceRA.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "modules/common/recherche/LignesSource.h"
#include "modules/common/recherche/TablesPhonetiques.h"

namespace recherche {

using namespace index_recherche;

int FrequenceRecherchePourClasse(uint8_t classe)
{
    // The lexicon's classes halve the count at each step from the most frequent
    // form; the search shows six classes. Each lexicon class takes a value inside
    // one search class, in the same order, so that "at least class 8" of the
    // lexicon is "at least 4" of the search (FORMAT.md gives the table).
    static constexpr int kValeurs[16] = {0, 6, 10, 14, 18, 21, 24, 27, 30, 38, 46, 58, 70, 80, 90, 100};
    // Clamping makes a class above 15 read the last value, 100, and keeps the index inside the
    // table. Class 8 gives 30.
    return kValeurs[std::min<unsigned>(classe, 15)];
}

// Two lexicon categories can share one search code: an auxiliary is filed as a verb, a numeral as
// a determiner. On a result of 0, EcrisIndexRecherche leaves the entry out of the category table.
unsigned CategorieRecherchePourCategorie(lexique::Categorie categorie)
{
    UniChaine const *ident = nullptr;
    switch (categorie) {
    case lexique::Categorie::Nom: ident = &kCategorieGrammaticaleNom; break;
    case lexique::Categorie::NomPropre: ident = &kCategorieGrammaticaleNomPropre; break;
    case lexique::Categorie::Adjectif: ident = &kCategorieGrammaticaleAdjectif; break;
    case lexique::Categorie::Verbe:
    case lexique::Categorie::Auxiliaire: ident = &kCategorieGrammaticaleVerbe; break;
    case lexique::Categorie::Adverbe: ident = &kCategorieGrammaticaleAdverbe; break;
    case lexique::Categorie::Preposition: ident = &kCategorieGrammaticalePreposition; break;
    case lexique::Categorie::Conjonction: ident = &kCategorieGrammaticaleConjonction; break;
    case lexique::Categorie::Determinant:
    case lexique::Categorie::Numeral: ident = &kCategorieGrammaticaleDeterminant; break;
    case lexique::Categorie::Pronom: ident = &kCategorieGrammaticalePronom; break;
    case lexique::Categorie::Interjection: ident = &kCategorieGrammaticaleInterjection; break;
    case lexique::Categorie::Abreviation:
    case lexique::Categorie::Autre: return 0;
    }
    // The pointer is still null when the value matches no case of the switch, and such a category
    // also gives 0.
    return ident == nullptr ? 0 : IdentCategorieGrammaticaleAEnumCategorieGrammaticale(*ident);
}

// Finds the smallest n, at least 1, with 2^n no less than nbFormes, so that numbers 0 to nbFormes
// - 1 fit: 4 forms give 2, 5 give 3, and 0 or 1 give 1. The reader computes it again and refuses a
// file that holds another width, so writer and reader must keep the same rule.
unsigned NbBitsNoFormePourNbFormes(uint32_t nbFormes)
{
    unsigned n = 1;
    while (n < 32 && (uint64_t(1) << n) < nbFormes)
        ++n;
    return n;
}

namespace {

// Spells a form for an error message. A form the automaton cannot spell is shown by number, as
// "#12", so the fault being reported still gets its message.
std::string Nom(lexique::Lexique const &lexique, uint32_t noForme)
{
    nbk::AutomateAcycliqueMin::_Forme f;
    if (!lexique.AutomateFormes().FormePourNo(noForme, f))
        return "#" + std::to_string(noForme);
    return f.forme.PreteUTF8().get();
}

// The lists of one table: by key, the (form key, entry) pairs or the entries.
using Paires = std::vector<std::pair<uint32_t, uint32_t>>;

// Sorts and trims the caller's lists in place. An empty map adds neither a table nor a directory
// line, which is why Table can return null for a criterion. The map hands over its keys in
// ascending order.
void AjouteTablePaires(nbk::TamponMemoire &sortie, std::vector<std::pair<uint32_t, uint64_t>> &repertoire,
                       uint32_t critere, std::map<uint64_t, Paires> &listes)
{
    if (listes.empty())
        return;
    nbk::EcrivainClefsEntierTriesSurDisque table;
    for (auto &[cle, paires] : listes) {
        std::sort(paires.begin(), paires.end());
        // The same pair arrives twice when a form has two readings of one entry, or when both
        // parts of a compound are the same form. Sorting first puts the copies side by side, as
        // std::unique needs.
        paires.erase(std::unique(paires.begin(), paires.end()), paires.end());
        nbk::ListeT<PaireNoFormeNoMot> liste(paires.size() + 1);
        for (auto const &[noCle, noMot] : paires)
            liste.Ajoute(PaireNoFormeNoMot(noCle, 0, PaireNoFormeNoMot::kIndiceDefaut, noMot));
        nbk::TamponMemoire octets;
        SerialisePaireNoFormeNoMot::Ecris(octets, liste);
        table.Ajoute(cle, octets);
    }
    // The value Ecris returns is used as the table's start within the data buffer, not within the
    // file; EcrisIndexRecherche adds the size of header and directory later.
    repertoire.emplace_back(critere, table.Ecris(sortie));
}

// Same steps as AjouteTablePaires, for lists that name entries without a form key: the criterion
// then holds for the entry however it is spelt.
void AjouteTableMots(nbk::TamponMemoire &sortie, std::vector<std::pair<uint32_t, uint64_t>> &repertoire,
                     uint32_t critere, std::map<uint64_t, std::vector<uint32_t>> &listes)
{
    if (listes.empty())
        return;
    nbk::EcrivainClefsEntierTriesSurDisque table;
    for (auto &[cle, mots] : listes) {
        std::sort(mots.begin(), mots.end());
        mots.erase(std::unique(mots.begin(), mots.end()), mots.end());
        nbk::TamponMemoire octets;
        SerialiseListeNoMot::Ecris(octets, mots);
        table.Ajoute(cle, octets);
    }
    repertoire.emplace_back(critere, table.Ecris(sortie));
}

void AjouteTableMotsSens(nbk::TamponMemoire &sortie, std::vector<std::pair<uint32_t, uint64_t>> &repertoire,
                         uint32_t critere, std::map<uint64_t, std::vector<SerialiseListeNoMotSens::Entree>> &listes)
{
    if (listes.empty())
        return;
    // Orders by entry, then by sense, so sense 0 ("some sense") comes before the numbered senses
    // of its entry.
    auto const avant = [](auto const &a, auto const &b) {
        return a.noMot != b.noMot ? a.noMot < b.noMot : a.sens < b.sens;
    };
    // Must compare the same fields as the sort order above, or equal entries might not be
    // neighbours. Entries that differ only in another field are merged into one.
    auto const meme = [](auto const &a, auto const &b) { return a.noMot == b.noMot && a.sens == b.sens; };
    nbk::EcrivainClefsEntierTriesSurDisque table;
    for (auto &[cle, entrees] : listes) {
        std::sort(entrees.begin(), entrees.end(), avant);
        entrees.erase(std::unique(entrees.begin(), entrees.end(), meme), entrees.end());
        nbk::TamponMemoire octets;
        SerialiseListeNoMotSens::Ecris(octets, entrees);
        table.Ajoute(cle, octets);
    }
    repertoire.emplace_back(critere, table.Ecris(sortie));
}

// Stores the low n bytes, least significant first, whatever the byte order of the machine: 0x0102
// on 2 bytes gives 02 then 01. Higher bytes are dropped without notice, so the caller checks the
// range first; n is at most 8.
void MetsNombre(unsigned char *p, uint64_t valeur, int n)
{
    for (int i = 0; i < n; ++i)
        p[i] = static_cast<unsigned char>(valeur >> (8 * i));
}

// Reverses MetsNombre. The caller makes sure that n bytes can be read. Each byte is widened to 64
// bits before the shift, which bytes past the fourth need.
uint64_t LisNombre(unsigned char const *p, int n)
{
    uint64_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= uint64_t(p[i]) << (8 * i);
    return v;
}

// The failed checks of the reader's constructor end here, so a damaged index and one made for
// another lexicon raise the same exception type.
[[noreturn]] void Abime(std::string const &raison)
{
    throw nbk::exceptions::TableNonValide(UniChaine(("Index de recherche : " + raison).c_str(), UniChaine::kCodageUTF8));
}

} // namespace

// Works in two passes, because a "def" line may come before or after the "motdef" that uses it,
// and one key may serve several senses. Reading notes the slots that wait for each key and keeps
// the texts by key; the loop at the end joins them.
GlossesParEntree LisGlossesPourIndex(std::istream &source)
{
    GlossesParEntree glosses;
    std::map<uint64_t, std::vector<std::pair<uint32_t, std::size_t>>> places; // key: (entry, sense index)
    std::map<uint64_t, std::u16string> textes;
    // Zero means that no "mot" line has been read yet, which is why an entry numbered 0 is refused
    // below.
    uint32_t entree = 0;
    lignes::PourChaqueLigne(source, "definitions", [&](std::string const &ligne, auto const &faute) {
        auto const nombre = [&](std::string_view v) { return lignes::Nombre(v, faute); };
        std::vector<std::string_view> const champs = lignes::Champs(ligne);
        std::string_view const genre = champs[0];
        if (genre == "mot") {
            if (champs.size() < 2)
                faute("a \"mot\" line without its number");
            uint64_t const n = nombre(champs[1]);
            if (n == 0 || n > UINT32_MAX)
                faute("entry number " + std::string(champs[1]) + " out of range");
            entree = static_cast<uint32_t>(n);
        } else if (genre == "motdef") {
            if (champs.size() < 2)
                faute("a \"motdef\" line without its key");
            if (entree == 0)
                faute("a \"motdef\" line before any \"mot\"");
            std::vector<std::u16string> &sens = glosses[entree];
            // The size before the empty gloss is added is the index of that gloss. An index is
            // kept rather than a pointer, since the vector may move its strings as it grows.
            places[nombre(champs[1])].emplace_back(entree, sens.size());
            sens.emplace_back();
        } else if (genre == "def") {
            if (champs.size() < 4)
                faute("a \"def\" line cut short");
            UniChaine const texte(std::string(champs[3]).c_str(), UniChaine::kCodageUTF8);
            // The text is the fourth field. When a key is defined twice, the later line wins.
            textes[nombre(champs[1])] = std::u16string(texte);
        } else {
            // The other records of the source carry nothing the index keys; a
            // kind the source does not have is a line cut or damaged.
            static constexpr std::string_view kAutres[] = {"section", "supersens", "exemple", "note",
                                                           "sousdef", "formulation", "carte"};
            if (std::find(std::begin(kAutres), std::end(kAutres), genre) == std::end(kAutres))
                faute("unknown record \"" + std::string(genre) + "\"");
        }
    });
    // Goes through the keys that senses use, so a "def" that no "motdef" names is ignored. Each
    // list of places has at least one element, which makes front() valid in the message.
    for (auto const &[cle, ou] : places) {
        auto const t = textes.find(cle);
        if (t == textes.end())
            throw std::invalid_argument("definitions: key " + std::to_string(cle) +
                                        " of entry " + std::to_string(ou.front().first) + " has no \"def\" line");
        for (auto const &[e, i] : ou)
            glosses[e][i] = t->second;
    }
    return glosses;
}

void PourChaqueMotDeGlose(std::u16string_view texte, std::function<void(std::u16string const &)> const &fonction)
{
    std::u16string mot;
    // Runs one step past the end so that a word touching the end of the text goes through the same
    // branch as the others: "A-b2" gives "a", then "b2". The bound is tested before the character
    // is read.
    for (std::size_t i = 0; i <= texte.size(); ++i) {
        if (i < texte.size() && UniCaractere::EstAlphaNumerique(texte[i])) {
            mot += UniCaractere::Minuscule(texte[i]);
        } else if (!mot.empty()) {
            // The callback receives the buffer that is cleared just after, so it must copy a word
            // it wants to keep.
            fonction(mot);
            mot.clear();
        }
    }
}

// Makes the internal helper callable by the code that builds other pair tables. The lists are
// sorted and trimmed in the caller's map.
void EcrisTablePairesIndex(nbk::TamponMemoire &donnees, std::vector<std::pair<uint32_t, uint64_t>> &repertoire,
                           uint32_t critere, std::map<uint64_t, std::vector<std::pair<uint32_t, uint32_t>>> &listes)
{
    AjouteTablePaires(donnees, repertoire, critere, listes);
}

// Every refusal is thrown before the first byte goes to sortie, so a refused lexicon leaves no
// partial index there.
void EcrisIndexRecherche(lexique::Lexique const &lexique, nbk::FluxSortie &sortie, unsigned bitsCle,
                         GlossesParEntree const *glosses, SourcesPhonetiquesIndex const *phonetique,
                         std::vector<TableMotsSens> const *autres)
{
    nbk::AutomateAcycliqueMin const &automate = lexique.AutomateFormes();
    uint32_t const nbFormes = automate.NombreDeFormes();
    uint32_t const nbEntrees = lexique.NbEntrees();
    unsigned const bitsForme = NbBitsNoFormePourNbFormes(nbFormes);
    // A caller may narrow the key but not widen it, since form keys are stored on 3 bytes.
    bitsCle = std::min(bitsCle, kBitsCle);
    // At least one bit must remain above the form number for the rank of the entry. With 200000
    // forms the number takes 18 bits of 24, which leaves 6 bits, or 64 entries per form.
    if (bitsForme >= bitsCle)
        throw std::invalid_argument("index: " + std::to_string(nbFormes) + " forms leave no room in a " +
                                    std::to_string(bitsCle) + "-bit key");
    if (nbEntrees > SerialiseAdressesInfoDef::kAdresseMax)
        throw std::invalid_argument("index: " + std::to_string(nbEntrees) + " entries do not fit 24 bits");
    // The check above and the minimum width of 1 keep this shift between 1 and 23. With 6 bits
    // left the highest rank is 63.
    uint32_t const rangMax = (1u << (bitsCle - bitsForme)) - 1;
    // Regions are gathered for English alone; for another language the map stays empty and no
    // region table is written.
    bool const anglais = lexique.Langue() == "en";

    std::map<uint64_t, Paires> lettres, frequences, genres, nombres, regions, composes;
    std::map<uint64_t, std::vector<uint32_t>> categories;

    auto const code = [](auto conversion, UniChaine const &ident) { return uint64_t(conversion(ident)); };
    uint64_t const masculin = code(IdentGenreAEnumGenre, kGenreMasculin);
    uint64_t const feminin = code(IdentGenreAEnumGenre, kGenreFeminin);
    uint64_t const epicene = code(IdentGenreAEnumGenre, kGenreEpicene);
    uint64_t const singulier = code(IdentNombreAEnumNombre, kNombreSingulier);
    uint64_t const pluriel = code(IdentNombreAEnumNombre, kNombrePluriel);
    uint64_t const invariable = code(IdentNombreAEnumNombre, kNombreInvariable);
    uint64_t const usa = code(IdentRegionAEnumRegion, kRegionUSA);
    uint64_t const uk = code(IdentRegionAEnumRegion, kRegionUK);
    uint64_t const neutre = code(IdentRegionAEnumRegion, kRegionNeutre);

    std::vector<lexique::Lexique::Lecture> lectures;
    // The distinct entries of the current form, in the order its readings first name them. The
    // index of an entry here is its rank in the form key.
    std::vector<uint32_t> entrees;
    nbk::AutomateAcycliqueMin::_Forme f;
    for (uint32_t no = 0; no < nbFormes; ++no) {
        if (!automate.FormePourNo(no, f))
            throw std::invalid_argument("index: form #" + std::to_string(no) + " does not spell back");
        lectures.clear();
        lexique.LecturesDeForme(no, f.forme, lectures);
        entrees.clear();
        std::u16string_view const texte = f.forme.Prete();
        uint64_t const nbLettres = CompteNombreLettresPourRA(f.forme, false);
        // The components of a compound form: its parts between blanks and
        // hyphens that are forms of the lexicon.
        std::vector<uint32_t> composants;
        if (texte.find_first_of(u" -") != std::u16string_view::npos) {
            std::size_t debut = 0;
            // In "grand-père" the first part ends at 5 and the second runs from 6 to 10; debut
            // then becomes 11 and the loop stops.
            while (debut <= texte.size()) {
                std::size_t fin = texte.find_first_of(u" -", debut);
                if (fin == std::u16string_view::npos)
                    fin = texte.size();
                // Skips the empty parts left by a separator at either end or by two in a row.
                if (fin > debut) {
                    nbk::ChaineN const partie(texte.substr(debut, fin - debut));
                    if (auto trouvee = automate.PremiereFormePour(partie))
                        composants.push_back(trouvee->no);
                }
                debut = fin + 1;
            }
        }
        for (auto const &l : lectures) {
            // Entry numbers start at 1, so 0 is refused as well as a number past the last entry.
            if (l.noEntree == 0 || l.noEntree > nbEntrees)
                throw std::invalid_argument("index: form \"" + Nom(lexique, no) + "\" reads entry " +
                                            std::to_string(l.noEntree) + ", beyond the lexicon's " +
                                            std::to_string(nbEntrees));
            // Readings of the same entry share one rank: readings of entries 12, 30 and 12 get
            // ranks 0, 1 and 0. The form key then tells entries apart, not readings.
            auto const place = std::find(entrees.begin(), entrees.end(), l.noEntree);
            uint32_t const rang = static_cast<uint32_t>(place - entrees.begin());
            if (place == entrees.end())
                entrees.push_back(l.noEntree);
            if (rang > rangMax)
                throw std::invalid_argument("index: form \"" + Nom(lexique, no) + "\" has more than " +
                                            std::to_string(rangMax + 1) + " entries");
            // With 18 bits for the form, rank 2 of form 5 gives 2 * 262144 + 5 = 524293. The two
            // parts cannot overlap, because no is below 2^bitsForme.
            std::pair<uint32_t, uint32_t> const paire((rang << bitsForme) | no, l.noEntree);
            lettres[nbLettres].push_back(paire);
            // The class comes from the reading, so two entries spelt the same can fall under
            // different frequencies.
            frequences[RangFrequenceRAPourFreq(FrequenceRecherchePourClasse(l.classeFrequence))].push_back(paire);
            // The trait tests are independent: a reading with several flags joins several lists,
            // and one with none joins no gender or number list.
            if (l.traits & lexique::traits::kMasculin)
                genres[masculin].push_back(paire);
            if (l.traits & lexique::traits::kFeminin)
                genres[feminin].push_back(paire);
            if (l.traits & lexique::traits::kEpicene)
                genres[epicene].push_back(paire);
            if (l.traits & lexique::traits::kSingulier)
                nombres[singulier].push_back(paire);
            if (l.traits & lexique::traits::kPluriel)
                nombres[pluriel].push_back(paire);
            if (l.traits & lexique::traits::kInvariable)
                nombres[invariable].push_back(paire);
            // A reading marked neither US nor GB counts as neutral, so each English reading has a
            // region.
            if (anglais)
                regions[l.region == lexique::Region::US   ? usa
                        : l.region == lexique::Region::GB ? uk
                                                          : neutre]
                    .push_back(paire);
            // The key is the bare form number of the component, without a rank, while the pair
            // names the whole compound. Looking up a part thus gives the compounds that contain
            // it.
            for (uint32_t c : composants)
                composes[c].push_back(paire);
        }
    }
    // Categories belong to entries, not to readings, so this pass visits each entry number once.
    for (uint32_t n = 1; n <= nbEntrees; ++n) {
        std::optional<lexique::Lexique::Entree> const e = lexique.EntreePourNo(n);
        if (!e)
            throw std::invalid_argument("index: entry " + std::to_string(n) + " cannot be read");
        if (unsigned const c = CategorieRecherchePourCategorie(e->categorie))
            categories[c].push_back(n);
    }

    // A gloss word that is no form of the lexicon cannot be asked for: the
    // criterion's value is a word of the dictionary.
    std::map<uint64_t, std::vector<SerialiseListeNoMotSens::Entree>> definitions;
    if (glosses != nullptr)
        for (auto const &[noEntree, sens] : *glosses) {
            if (noEntree == 0 || noEntree > nbEntrees)
                throw std::invalid_argument("index: a gloss of entry " + std::to_string(noEntree) +
                                            ", beyond the lexicon's " + std::to_string(nbEntrees));
            // Index 0 is sense 1, so index 126 is sense 127, and from index 127 on the number is
            // 0. Late senses of one entry that share a word therefore merge into a single list
            // element.
            for (std::size_t k = 0; k < sens.size(); ++k) {
                // The record ranks a sense on 7 bits; a later sense is kept as "some sense" (0).
                uint8_t const noSens = k + 1 <= 127 ? static_cast<uint8_t>(k + 1) : 0;
                // A structured binding is captured through a copy: clang 14
                // (the fuzzing tree's compiler) refuses it in a lambda.
                uint32_t const entree = noEntree;
                PourChaqueMotDeGlose(sens[k], [&](std::u16string const &mot) {
                    // A word repeated within one gloss is pushed each time; AjouteTableMotsSens
                    // removes the copies.
                    if (auto const f = automate.PremiereFormePour(nbk::ChaineN(std::u16string_view(mot))))
                        definitions[f->no].push_back({entree, noSens, false});
                });
            }
        }

    nbk::TamponMemoire donnees;
    std::vector<std::pair<uint32_t, uint64_t>> repertoire;
    // Each call appends one table to donnees and its start to repertoire, in file order. Sizes are
    // worked out from the next start, so bytes added between two tables would count in the earlier
    // one, and the reader would refuse its size.
    AjouteTableMots(donnees, repertoire, IdentCritereAEnumCritere(kCritereCategorieGrammaticale), categories);
    AjouteTablePaires(donnees, repertoire, IdentCritereAEnumCritere(kCritereNombreDeLettres), lettres);
    AjouteTablePaires(donnees, repertoire, IdentCritereAEnumCritere(kCritereFrequence), frequences);
    AjouteTablePaires(donnees, repertoire, IdentCritereAEnumCritere(kCritereRegion), regions);
    AjouteTablePaires(donnees, repertoire, IdentCritereAEnumCritere(kCritereNombre), nombres);
    AjouteTablePaires(donnees, repertoire, IdentCritereAEnumCritere(kCritereGenre), genres);
    AjouteTablePaires(donnees, repertoire, IdentCritereAEnumCritere(kCritereMotCompose), composes);
    AjouteTableMotsSens(donnees, repertoire, IdentCritereAEnumCritere(kCritereDefinition), definitions);
    if (phonetique != nullptr)
        AjouteTablesPhonetiques(lexique, *phonetique, bitsForme, rangMax, donnees, repertoire);
    if (autres != nullptr)
        for (TableMotsSens const &t : *autres) {
            // The helper reorders the lists it is given and autres is read-only, so it works on a
            // copy.
            ListesMotsSens listes = t.listes;
            AjouteTableMotsSens(donnees, repertoire, t.critere, listes);
        }

    // The directory takes 16 bytes per table, so the start of the data is known only after the
    // last table. The buffer begins as zeros, which fills the bytes that no field sets.
    uint64_t const debut = kTailleEntete + kTailleRepertoire * repertoire.size();
    std::vector<unsigned char> entete(debut, 0);
    std::memcpy(entete.data(), kMagie, 4);
    MetsNombre(&entete[4], kVersion, 2);
    entete[6] = static_cast<unsigned char>(bitsForme);
    // Takes at most 4 bytes of the language code; a shorter code such as "en" is followed by
    // zeros, where the reader's string ends.
    std::memcpy(&entete[8], lexique.Langue().data(), std::min<std::size_t>(lexique.Langue().size(), 4));
    MetsNombre(&entete[12], nbFormes, 4);
    MetsNombre(&entete[16], nbEntrees, 4);
    MetsNombre(&entete[20], repertoire.size(), 4);
    for (std::size_t i = 0; i < repertoire.size(); ++i) {
        uint64_t const position = repertoire[i].second;
        // A table ends where the next one starts, and the last at the end of the data. With starts
        // 0 and 500 and 800 bytes of data, the sizes are 500 and 300; the header and two directory
        // lines take 56 bytes, so the stored positions are 56 and 556.
        uint64_t const fin = i + 1 < repertoire.size() ? repertoire[i + 1].second : donnees.Taille();
        // The directory keeps a size on 4 bytes, and MetsNombre would cut a larger one without
        // notice.
        if (fin - position > UINT32_MAX)
            throw std::invalid_argument("index: the table of criterion " + std::to_string(repertoire[i].first) +
                                        " exceeds 4 GB");
        unsigned char *e = &entete[kTailleEntete + kTailleRepertoire * i];
        MetsNombre(e, repertoire[i].first, 4);
        MetsNombre(e + 4, debut + position, 8);
        MetsNombre(e + 12, fin - position, 4);
    }
    sortie.Mets(entete.data(), entete.size());
    donnees.EcrisDonneesBrutes(sortie);
}

// ---- Reader ----

struct IndexRechercheLexique::Section {
    // Declared before the table that is opened over it, so that it is destroyed after the table.
    std::unique_ptr<nbk::TamponMemoire> vue;
    nbk::DonneesClefsEntierTriesSurDisque table;
};

IndexRechercheLexique::IndexRechercheLexique(unsigned char const *octets, uint64_t taille_,
                                             lexique::Lexique const &lexique)
    : taille(taille_)
{
    // Comes before any read, since every header field lies within these first bytes. Ouvre passes
    // a null pointer for an empty file, which is refused here too.
    if (octets == nullptr || taille < kTailleEntete)
        Abime("fichier tronqué avant la fin de l'en-tête");
    if (std::memcmp(octets, kMagie, 4) != 0)
        Abime("signature inconnue");
    if (LisNombre(octets + 4, 2) != kVersion)
        Abime("version " + std::to_string(LisNombre(octets + 4, 2)) + " inconnue");
    nbBitsNoForme = octets[6];
    // The fifth byte stays zero, so a language code that fills all 4 bytes still ends as a string.
    char langue[5] = {};
    std::memcpy(langue, octets + 8, 4);
    if (lexique.Langue() != langue)
        Abime(std::string("index de la langue « ") + langue + " »");
    uint32_t const nbFormes = static_cast<uint32_t>(LisNombre(octets + 12, 4));
    uint32_t const nbEntrees = static_cast<uint32_t>(LisNombre(octets + 16, 4));
    // The stored bit width must equal the one computed from the form count; with another width,
    // form numbers and ranks would be split at the wrong bit.
    if (nbFormes != lexique.AutomateFormes().NombreDeFormes() || nbEntrees != lexique.NbEntrees() ||
        nbBitsNoForme != NbBitsNoFormePourNbFormes(nbFormes))
        Abime("fait pour un autre lexique (" + std::to_string(nbFormes) + " formes, " + std::to_string(nbEntrees) +
              " entrées)");
    uint64_t const nbTables = LisNombre(octets + 20, 4);
    // The size check above keeps the subtraction from wrapping. A file of 60 bytes has room for
    // (60 - 24) / 16 = 2 directory lines, so a count of 3 is refused before any line is read.
    if (nbTables > (taille - kTailleEntete) / kTailleRepertoire)
        Abime("répertoire tronqué");
    uint64_t const debutDonnees = kTailleEntete + kTailleRepertoire * nbTables;
    for (uint64_t i = 0; i < nbTables; ++i) {
        unsigned char const *e = octets + kTailleEntete + kTailleRepertoire * i;
        uint32_t const critere = static_cast<uint32_t>(LisNombre(e, 4));
        uint64_t const position = LisNombre(e + 4, 8);
        uint64_t const longueur = LisNombre(e + 12, 4);
        // The order of the tests matters: position is known to be at most taille before it is
        // subtracted. Adding position and longueur instead could overflow, as position is a full
        // 64-bit number from the file.
        if (position < debutDonnees || position > taille || longueur > taille - position)
            Abime("table du critère " + std::to_string(critere) + " hors du fichier");
        // Without this test, emplace would keep the first table and drop the second without a
        // word.
        if (tables.count(critere) != 0)
            Abime("deux tables pour le critère " + std::to_string(critere));
        auto t = std::make_unique<Section>();
        // The view covers this table's bytes alone, in place in the caller's memory, so offsets
        // within the table count from 0 and its end is the end of the section.
        t->vue = std::make_unique<nbk::TamponMemoire>(
            const_cast<char *>(reinterpret_cast<char const *>(octets + position)), longueur, false);
        // An exception of the library is raised again as TableNonValide, with the criterion added
        // to its message.
        try {
            t->table.Ouvre(*t->vue, 0);
        } catch (nbk::exceptions::Exception const &e) {
            Abime("table du critère " + std::to_string(critere) + " : " + e.MessageComplet().DonneUTF8().get());
        }
        // The table must fill its section exactly: both missing bytes and extra bytes at the end
        // are refused.
        if (t->table.DonneBaseDonnees() + t->table.DonneTailleDonnees() != longueur)
            Abime("table du critère " + std::to_string(critere) + " de taille fausse");
        tables.emplace(critere, std::move(t));
    }
}

std::unique_ptr<IndexRechercheLexique> IndexRechercheLexique::Ouvre(UniChemin const &chemin,
                                                                    lexique::Lexique const &lexique)
{
    auto fichier = std::make_unique<nbk::FichierMMap>(chemin, 0);
    unsigned char const *octets = nullptr;
    if (fichier->Taille() > 0) {
        fichier->Positionne(0);
        octets = static_cast<unsigned char const *>(fichier->Ptr());
    }
    // If the constructor throws, the local pointer still owns the mapping and releases it.
    auto index = std::make_unique<IndexRechercheLexique>(octets, fichier->Taille(), lexique);
    // Checking the keys' order read every table; only an advanced search
    // reads them again, and then only the tables of its criteria.
    fichier->RelachePages();
    // The index takes over the mapping its tables read from. Moving the pointer does not move the
    // mapped bytes, so the views stay valid.
    index->fichier = std::move(fichier);
    return index;
}

// Defined here, where Section and FichierMMap are complete types; the header only declares them,
// and unique_ptr needs the full type to delete its object.
IndexRechercheLexique::~IndexRechercheLexique() = default;

// The index keeps ownership of the table, so the pointer is valid only as long as the index lives.
// Null also stands for a criterion whose lists were empty when the file was written.
nbk::DonneesClefsEntierTriesSurDisque const *IndexRechercheLexique::Table(uint32_t critere) const
{
    auto const t = tables.find(critere);
    return t == tables.end() ? nullptr : &t->second->table;
}

} // namespace recherche
