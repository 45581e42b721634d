/*
 * Builds the domain lists in two passes and searches the resulting table. The senses source is
 * read first into a map from sense to domain code; the word-senses source is then checked against
 * that map, and each sense with a nonzero code adds a record under its domain. Both passes stop at
 * the first bad line through the faute callback. The search unites the pairs that satisfy the
 * operator, then goes back over the single keys to note which domain each pair came from.
 */
#include "modules/common/recherche/TableDomaines.h"

#include <vector>

#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libparlance/searchcriteria/TablesRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/text/PaireNoFormeNoMot.h"
#include "modules/common/recherche/LignesSource.h"

namespace recherche {

using lignes::Champs;
using lignes::Nombre;
using lignes::PourChaqueLigne;

namespace {

// A null domaine marks a known file without a domain, which is different from a name missing from
// the table. Storing the address of the constant, not a copy of its text, lets the table be filled
// without reading the string.
struct FichierDomaine {
    std::string_view fichier;
    UniChaine const *domaine;
};

// WordNet's 45 lexicographer files, lower-cased as the senses source writes
// their names, and the catalogue's domain of those whose senses all belong
// to one (FORMAT.md gives the table and why the others have none).
FichierDomaine const kFichiers[] = {
    {"adj.all", nullptr}, {"adj.pert", nullptr}, {"adv.all", nullptr}, {"noun.tops", nullptr},
    {"noun.act", nullptr}, {"noun.animal", &kDomaineZoologie}, {"noun.artifact", nullptr},
    {"noun.attribute", nullptr}, {"noun.body", &kDomaineMedecine}, {"noun.cognition", nullptr},
    {"noun.communication", nullptr}, {"noun.event", nullptr}, {"noun.feeling", &kDomainePsychologie},
    {"noun.food", &kDomaineCuisine}, {"noun.group", nullptr}, {"noun.location", nullptr},
    {"noun.motive", &kDomainePsychologie}, {"noun.object", &kDomaineSciencesDeLaTerre}, {"noun.person", nullptr},
    {"noun.phenomenon", &kDomainePhysique}, {"noun.plant", &kDomaineBotanique}, {"noun.possession", &kDomaineFinances},
    {"noun.process", nullptr}, {"noun.quantity", nullptr}, {"noun.relation", nullptr},
    {"noun.shape", &kDomaineMathematiques}, {"noun.state", nullptr}, {"noun.substance", &kDomaineBiochimie},
    {"noun.time", nullptr}, {"verb.body", nullptr}, {"verb.change", nullptr}, {"verb.cognition", nullptr},
    {"verb.communication", nullptr}, {"verb.competition", &kDomaineSports}, {"verb.consumption", nullptr},
    {"verb.contact", nullptr}, {"verb.creation", nullptr}, {"verb.emotion", &kDomainePsychologie},
    {"verb.motion", nullptr}, {"verb.perception", nullptr}, {"verb.possession", nullptr},
    {"verb.social", nullptr}, {"verb.stative", nullptr}, {"verb.weather", &kDomaineSciencesDeLaTerre},
    {"adj.ppl", nullptr}};
static_assert(std::size(kFichiers) == 45);

} // namespace

int DomainePourFichierLexicographe(std::string_view fichier)
{
    // The match is exact, case included, so the name must arrive in lower case with its prefix. A
    // known file without a domain gives 0, while a name that matches nothing falls through to -1.
    for (FichierDomaine const &f : kFichiers)
        if (f.fichier == fichier)
            return f.domaine == nullptr ? 0 : int(IdentDomaineAEnumDomaine(*f.domaine));
    return -1;
}

DomainesDesSens LisDomainesDesSens(std::istream &source)
{
    // Indexed by the part of speech number. Slot 0 is a filler that the range check below refuses,
    // and 5 shares its prefix with 3: part 5 with file "all" gives "adj.all", the same name as
    // part 3.
    static constexpr std::string_view kParties[] = {"", "noun.", "verb.", "adj.", "adv.", "adj."};
    DomainesDesSens domaines;
    PourChaqueLigne(source, "senses", [&](std::string const &ligne, auto const &faute) {
        std::vector<std::string_view> const c = Champs(ligne);
        // The checks count on faute throwing: the fields are indexed right after this one, without
        // another test.
        if (c.size() != 9)
            faute("a sense is 9 fields");
        uint64_t const sens = Nombre(c[0], faute);
        uint64_t const partie = Nombre(c[8], faute);
        if (sens == 0 || sens > UINT32_MAX)
            faute("sense number " + std::string(c[0]) + " out of range");
        if (partie == 0 || partie >= std::size(kParties))
            faute("unknown part of speech " + std::string(c[8]));
        int const domaine = DomainePourFichierLexicographe(std::string(kParties[partie]) + std::string(c[3]));
        if (domaine < 0)
            faute("unknown lexicographer file \"" + std::string(kParties[partie]) + std::string(c[3]) + "\"");
        // The number was held to 32 bits above, so the first cast loses nothing; the domain code
        // is kept in one byte and so must not exceed 255. emplace leaves an existing sense alone
        // and reports it, which is how a repeat is noticed.
        if (!domaines.emplace(static_cast<uint32_t>(sens), static_cast<uint8_t>(domaine)).second)
            faute("sense " + std::string(c[0]) + " given twice");
    });
    return domaines;
}

ListesMotsSens TableDomaines(lexique::Lexique const &lexique, std::istream &motsSens, DomainesDesSens const &domaines)
{
    uint32_t const nbEntrees = lexique.NbEntrees();
    ListesMotsSens listes;
    PourChaqueLigne(motsSens, "word senses", [&](std::string const &ligne, auto const &faute) {
        std::vector<std::string_view> const c = Champs(ligne);
        if (c.size() != 2 || c[1].empty())
            faute("an entry and its senses are 2 fields");
        uint64_t const entree = Nombre(c[0], faute);
        if (entree == 0 || entree > nbEntrees)
            faute("entry " + std::string(c[0]) + ", beyond the lexicon's " + std::to_string(nbEntrees));
        // Champs returns views, so the text it splits is a named local that lives through the
        // whole loop.
        std::string const senses(c[1]);
        for (std::string_view const rangSens : Champs(senses, ',')) {
            std::size_t const deux = rangSens.find(':');
            if (deux == std::string_view::npos)
                faute("\"" + std::string(rangSens) + "\" is not rank:sense");
            uint64_t const rang = Nombre(rangSens.substr(0, deux), faute);
            uint64_t const sens = Nombre(rangSens.substr(deux + 1), faute);
            // A number over 32 bits is sent straight to end(). Cast first, 4294967297 would become
            // 1 and pass for sense 1.
            auto const d = sens <= UINT32_MAX ? domaines.find(static_cast<uint32_t>(sens)) : domaines.end();
            if (rang == 0)
                faute("rank 0 in \"" + std::string(rangSens) + "\"");
            if (d == domaines.end())
                faute("sense " + std::string(rangSens) + " of entry " + std::string(c[0]) +
                      " is not in the senses source");
            // Senses of code 0 are checked like the others but not listed, so no list has key 0.
            // Rank 127 is stored as 127, rank 128 as 0.
            if (d->second != 0)
                listes[d->second].push_back(
                    {static_cast<uint32_t>(entree), static_cast<uint8_t>(rang <= 127 ? rang : 0), false});
        }
    });
    return listes;
}

void ChercheDomaine(nbk::DonneesClefsEntierTriesSurDisque const &table, ValeurRechercheAvancee const &attendu,
                    ValeurRechercheAvancee const &operateur, ConteneurPaireNoFormeNoMot &trouves)
{
    // A name that gives code 0 adds nothing, whatever the operator.
    unsigned const code = IdentDomaineAEnumDomaine(attendu.ValeurChaine());
    if (code == 0)
        return;
    // The pairs first, united in one pass; then each domain's key read alone
    // records that domain in its pairs' chains, which the result words show.
    eOperateurClef const op = OperateurEnumerationClefTriesPourOp(operateur);
    RempliTableauNombreSens(table, op, code, trouves, false);
    TriePairesSelonMot(trouves.Paires());
    uint8_t const critere = static_cast<uint8_t>(IdentCritereAEnumCritere(kCritereDomaine));
    // Codes must follow one another from 1, since the first code without a name ends the loop.
    for (unsigned cle = 1; !EnumDomaineAIdentDomaine(cle).EstVide(); ++cle) {
        // With code 3, kEgal handles key 3 alone; another operator handles 1, 2, 4 and so on,
        // skipping 3.
        if (op == eOperateurClef::kEgal ? cle != code : cle == code)
            continue;
        // Each key is read into its own container, so that cle is recorded for the pairs found
        // under that key and not for the whole union.
        ConteneurPaireNoFormeNoMot domaine = trouves.Apparente();
        RempliTableauNombreSens(table, eOperateurClef::kEgal, cle, domaine, false);
        for (std::size_t i = 0; i < domaine.Paires().Taille(); ++i)
            InsereUniqueTrie(trouves, domaine.Paires()[i], critere, cle);
    }
}

} // namespace recherche
