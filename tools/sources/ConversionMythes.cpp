/*
 * Converts a thesaurus of headword lines, each followed by its announced number of meaning lines,
 * into one text source of synonyms. The input is read in a single pass through lis and texte,
 * which share the current line and its number; each meaning is resolved against the lexicon and
 * stored under the headword's entry number. Writing starts only after the last line, because
 * several headword lines may feed one entry. The output is nested by order: a line belongs to the
 * nearest line of the level above it.
 */
#include "tools/sources/ConversionMythes.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "modules/common/multilingue/DecoupeChamps.h"

namespace sources {

namespace {

using lexique::Categorie;

using multilingue::Decoupe;

// Trimming spaces is enough, because the lines have already been refused if they hold a tab or
// another control character.
std::string_view RogneMythes(std::string_view t)
{
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

// Latin-1 codes equal the Unicode points, so a byte from 0x80 up becomes exactly two: 0xE9 ("é")
// gives 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
std::string Latin1VersUtf8Mythes(std::string_view t)
{
    std::string r;
    for (char c : t) {
        auto const u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            r += c;
        } else {
            r += static_cast<char>(0xC0 | (u >> 6));
            r += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return r;
}

// The categories a part of speech names; nothing for an unknown one.
std::optional<std::vector<Categorie>> CategoriesMythes(std::string_view pos)
{
    std::vector<Categorie> c;
    for (std::string_view mot : Decoupe(pos, ' ')) {
        if (mot.empty())
            continue;
        // A "?" gives up what was gathered before it: the empty list means that no category is
        // imposed.
        if (mot == "?")
            return std::vector<Categorie>{};
        if (mot == "Nom" || mot == "nom" || mot == "noun")
            c.insert(c.end(), {Categorie::Nom, Categorie::NomPropre});
        else if (mot == "Verbe" || mot == "verb")
            c.insert(c.end(), {Categorie::Verbe, Categorie::Auxiliaire});
        else if (mot == "Adjectif" || mot == "adj")
            c.push_back(Categorie::Adjectif);
        else if (mot == "Adverbe" || mot == "adv")
            c.push_back(Categorie::Adverbe);
        else if (mot == "Interjection")
            c.push_back(Categorie::Interjection);
        else if (mot == "Pronom")
            c.push_back(Categorie::Pronom);
        else if (mot == "Preposition")
            c.push_back(Categorie::Preposition);
        else if (mot == "Determinant")
            c.push_back(Categorie::Determinant);
        else if (mot == "Conjonction")
            c.push_back(Categorie::Conjonction);
        else if (mot == "Abreviation")
            c.push_back(Categorie::Abreviation);
        else if (mot == "Nombre")
            c.insert(c.end(), {Categorie::Numeral, Categorie::Determinant});
        else
            return std::nullopt;
    }
    return c;
}

// The usage labels of the thesaurus and our marks (modules/fr/Marques.tsv).
std::optional<uint16_t> MarqueMythes(std::string_view libelle)
{
    static std::pair<char const *, uint16_t> const kMarquesMythes[] = {
        {"familier", 1},  {"très familier", 2}, {"vulgaire", 2}, {"argot", 2},      {"soutenu", 3},
        {"littéraire", 4}, {"vieilli", 5},      {"vieux", 6},    {"péjoratif", 7},  {"québécisme", 8},
        {"belgicisme", 9}, {"helvétisme", 10},  {"droit", 11},   {"médecine", 12}, {"informatique", 13},
        {"marine", 14},   {"anglicisme", 15},
    };
    for (auto const &[texte, code] : kMarquesMythes)
        if (libelle == texte)
            return code;
    return std::nullopt;
}

// One synonym taken apart: the bare form to look up, the reflexive prefix ("se ", "s'" or empty),
// the labels that are no known mark, joined by ", ", and the codes of the marks.
struct SynonymeMythes {
    std::string forme, prefixe, contexte;
    std::vector<uint64_t> marques;
};

// Parenthesised labels are taken out wherever they stand, and what remains is the form. "(se)
// élancer (familier)" gives the form "élancer", the prefix "s'" and the mark 1.
SynonymeMythes LisSynonymeMythes(std::string_view brut)
{
    SynonymeMythes s;
    std::string texte;
    std::size_t i = 0;
    while (i < brut.size()) {
        if (brut[i] == '(') {
            std::size_t const ferme = brut.find(')', i);
            // Without a closing parenthesis, the "(" is no label and is copied into the form like
            // any other character.
            if (ferme != std::string_view::npos) {
                std::string_view const libelle = RogneMythes(brut.substr(i + 1, ferme - i - 1));
                if (libelle == "se")
                    s.prefixe = "se ";
                else if (std::optional<uint16_t> const m = MarqueMythes(libelle))
                    s.marques.push_back(*m);
                else if (!libelle.empty())
                    s.contexte += (s.contexte.empty() ? "" : ", ") + std::string(libelle);
                i = ferme + 1;
                continue;
            }
        }
        texte += brut[i++];
    }
    s.forme = std::string(RogneMythes(texte));
    // Decided after the loop, since the label "(se)" may be read before or after the word whose
    // initial settles the elision.
    if (s.prefixe == "se " && !s.forme.empty()) {
        static std::string_view const kVoyellesMythes = "aeiouyhAEIOUYH";
        // An accented initial is a vowel in these words (é, è, ê, à, â, î, ô, û).
        if (kVoyellesMythes.find(s.forme[0]) != std::string_view::npos ||
            static_cast<unsigned char>(s.forme[0]) == 0xC3)
            s.prefixe = "s'";
    }
    // The marks serve as a key for grouping, so equal sets must give equal lists: "(argot)
    // (vulgaire)" gives 2 twice and ends as {2}, the same as "(argot)" alone.
    std::sort(s.marques.begin(), s.marques.end());
    s.marques.erase(std::unique(s.marques.begin(), s.marques.end()), s.marques.end());
    return s;
}

// What one meaning line gives for one entry of its headword. The map sorts its keys, so the group
// without marks, whose key is empty, comes first.
struct SuperSensMythes {
    std::string libelle;
    // By marks: the synonyms (entry, synonym).
    std::map<std::vector<uint64_t>, std::vector<std::pair<uint32_t, SynonymeMythes>>> groupes;
};

// Categories not named here, such as Numeral or Abreviation, give an empty label.
std::string LibelleCategorieMythes(Categorie c)
{
    switch (c) {
    case Categorie::Nom:
    case Categorie::NomPropre:
        return "nom";
    case Categorie::Verbe:
    case Categorie::Auxiliaire:
        return "verbe";
    case Categorie::Adjectif:
        return "adjectif";
    case Categorie::Adverbe:
        return "adverbe";
    case Categorie::Interjection:
        return "interjection";
    case Categorie::Pronom:
        return "pronom";
    case Categorie::Preposition:
        return "préposition";
    case Categorie::Determinant:
        return "déterminant";
    case Categorie::Conjonction:
        return "conjonction";
    default:
        return "";
    }
}

} // namespace

ResultatMythes ConvertisMythes(std::string const &fichier, CorrespondanceLexique &lexique)
{
    std::ifstream flux(fichier, std::ios::binary);
    if (!flux)
        throw ErreurConversion(fichier, 0, "missing or unreadable file");
    std::string ligne;
    // Counts the lines read, so faults name the current one; it is still 0 when the file cannot be
    // opened.
    uint64_t numero = 0;
    auto const faute = [&](std::string const &raison) { throw ErreurConversion(fichier, numero, raison); };
    // Each call overwrites ligne, hence the copies made through texte before the next read.
    auto const lis = [&]() -> bool {
        if (!std::getline(flux, ligne))
            return false;
        ++numero;
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.pop_back();
        return true;
    };
    if (!lis())
        faute("an empty file: the encoding line is missing");
    bool latin1 = false;
    if (ligne == "ISO8859-1" || ligne == "ISO-8859-1")
        latin1 = true;
    else if (ligne != "UTF-8")
        faute("an encoding that is not UTF-8 nor ISO8859-1: \"" + ligne.substr(0, 40) + "\"");
    // Checks the current line and returns it as UTF-8 whatever the file's encoding, so the code
    // below deals with one encoding only.
    auto const texte = [&]() {
        if (latin1) {
            for (char c : ligne)
                if (static_cast<unsigned char>(c) < 0x20)
                    faute("a control character");
            return Latin1VersUtf8Mythes(ligne);
        }
        if (!EstTexteValide(ligne) || ligne.find('\t') != std::string::npos)
            faute("ill-formed UTF-8 or a control character");
        return ligne;
    };

    ResultatMythes r;
    // Per entry, its super-senses in the order of the file.
    std::map<uint32_t, std::vector<SuperSensMythes>> parEntree;
    while (lis()) {
        if (ligne.empty())
            continue;
        std::string const vedetteLigne = texte();
        // The last bar separates the count, so a headword may hold a bar itself. A bar in first
        // place would leave no headword and is refused.
        std::size_t const barre = vedetteLigne.rfind('|');
        uint64_t n = 0;
        if (barre == std::string::npos || barre == 0)
            faute("a headword line is \"word|count\"");
        std::string_view const compte = std::string_view(vedetteLigne).substr(barre + 1);
        auto const [fin, ec] = std::from_chars(compte.data(), compte.data() + compte.size(), n);
        // The number must fill the whole field: "3x" stops before the end and is refused, as are 0
        // and counts over 10000.
        if (compte.empty() || ec != std::errc() || fin != compte.data() + compte.size() || n == 0 || n > 10000)
            faute("a headword line is \"word|count\"");
        std::string const vedette = vedetteLigne.substr(0, barre);
        ++r.nbVedettes;
        std::vector<lexique::Lexique::Entree> const entrees = lexique.Entrees(vedette);
        if (entrees.empty())
            ++r.nbVedettesAbsentes;
        // The meaning lines are read and checked even when the lexicon lacks the headword;
        // otherwise the first of them would be taken for the next headword line.
        for (uint64_t k = 0; k < n; ++k) {
            if (!lis())
                faute("the headword \"" + vedette + "\" announces " + std::to_string(n) + " meanings, the file ends");
            std::string const sensLigne = texte();
            // The fields are views into sensLigne, which must live as long as they are used.
            std::vector<std::string_view> const champs = Decoupe(sensLigne, '|');
            // The length test comes before front and back, and "()" is the shortest label
            // accepted. At least one synonym field must follow it.
            if (champs.size() < 2 || champs[0].size() < 2 || champs[0].front() != '(' || champs[0].back() != ')')
                faute("a meaning line is \"(part of speech)|synonym|...\"");
            std::optional<std::vector<Categorie>> categories =
                CategoriesMythes(champs[0].substr(1, champs[0].size() - 2));
            // A label that is no part of speech ("(LibreOffice)") says no
            // category: the line is read as "(?)".
            if (!categories) {
                ++r.nbSansCategorie;
                // Replaces the missing value by an empty list, so that categories can be
                // dereferenced below and filters nothing.
                categories.emplace();
            }
            // The line is resolved again for each entry of the headword, so a synonym the lexicon
            // lacks is counted once per entry kept.
            for (lexique::Lexique::Entree const &e : entrees) {
                if (!categories->empty() &&
                    std::find(categories->begin(), categories->end(), e.categorie) == categories->end())
                    continue;
                SuperSensMythes s;
                s.libelle = LibelleCategorieMythes(e.categorie);
                // The synonym's entry: of the headword's category first, then
                // of the others the line names.
                std::vector<Categorie> preferees{e.categorie};
                for (Categorie c : *categories)
                    if (c != e.categorie)
                        preferees.push_back(c);
                // With no category named, the remaining ones follow in numeric order, so a synonym
                // is found whatever its category, though the headword's own is tried first.
                if (categories->empty())
                    for (uint32_t c = 0; c < lexique::kNbCategories; ++c)
                        if (static_cast<Categorie>(c) != e.categorie)
                            preferees.push_back(static_cast<Categorie>(c));
                // Starts with the headword's entry, so that a word is not listed as its own
                // synonym. The list is new for each meaning line: the same synonym may come back
                // in another meaning.
                std::vector<uint32_t> vus{e.numero};
                for (std::size_t i = 1; i < champs.size(); ++i) {
                    SynonymeMythes syn = LisSynonymeMythes(champs[i]);
                    if (syn.forme.empty())
                        continue;
                    uint32_t const no = lexique.Entree(syn.forme, preferees);
                    if (no == 0) {
                        ++r.nbSynonymesAbsents;
                        continue;
                    }
                    // The first occurrence wins, together with its marks and context; later
                    // spellings that lead to the same entry are dropped.
                    if (std::find(vus.begin(), vus.end(), no) != vus.end())
                        continue;
                    vus.push_back(no);
                    // The map copies the marks as its key before the new pair takes over syn, so
                    // the key is intact.
                    s.groupes[syn.marques].emplace_back(no, std::move(syn));
                }
                // A meaning with no synonym left is not stored and takes no rank: if the second of
                // three is empty, the third is written with rank 2.
                if (!s.groupes.empty()) {
                    parEntree[e.numero].push_back(std::move(s));
                }
            }
        }
    }
    // The loop ends alike on the end of the file and on a failed read; this tells them apart, so a
    // partial read does not pass for a whole thesaurus.
    if (flux.bad())
        faute("read error");

    r.synonymes.Commentaire("French thesaurus (mythes-fr): one super-sense per meaning line");
    // Entries come out by number, and the meanings of each in the order they were read.
    for (auto const &[entree, superSens] : parEntree) {
        ++r.nbEntrees;
        r.synonymes.Ligne({"MOT", Nombre(entree), "", "0"});
        // Ranks start again at 1 for each entry.
        uint64_t rang = 0;
        for (SuperSensMythes const &s : superSens) {
            ++rang;
            ++r.nbSuperSens;
            r.synonymes.Ligne({"SUPER", s.libelle});
            r.synonymes.Ligne({"GROUPE", "", "", "0", Nombre(rang), "1"});
            for (auto const &[marques, syns] : s.groupes) {
                // The group without marks is written with an empty field.
                r.synonymes.Ligne({"MARQUES", ListeNombres(marques)});
                for (auto const &[no, syn] : syns) {
                    ++r.nbSynonymes;
                    // The form is written as the thesaurus spells it, beside the number of the
                    // entry found, so the two may differ in case.
                    r.synonymes.Ligne({"SYN", syn.prefixe, syn.forme, "", "", syn.contexte, Nombre(no), "0", "0", "0"});
                }
            }
        }
    }
    return r;
}

} // namespace sources
