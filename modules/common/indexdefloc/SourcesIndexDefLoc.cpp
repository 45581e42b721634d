/*
 * Builds the lists of the index by turning articles inside out: a word met in the article of entry
 * A adds an occurrence naming A to the list of the word's own entry. Definitions and synonyms come
 * from tab-separated streams, multi-word entries from the lexicon. These sources go through
 * Ajoute, which filters and stores, while Entrees resolves words to entries and remembers the
 * answers. vusDansTexte holds the entries already met in the current text, so it must be emptied
 * before a new text begins. PrendsListes comes last, as it gives the lists away.
 */
#include "modules/common/indexdefloc/SourcesIndexDefLoc.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/multilingue/DecoupeChamps.h"

namespace defloc {

namespace {

// One line of a tab-separated source.
struct Lecteur {
    // Both arguments are kept by reference and must outlive the reader.
    Lecteur(std::istream &source, std::string const &nom) : source(source), nom(nom) {}

    std::istream &source;
    std::string const &nom;
    std::string ligne;
    uint64_t numero = 0;
    // Views, not copies: what must survive the next call to Suivante has to be copied, as Texte
    // does.
    std::vector<std::string_view> champs;

    bool Suivante()
    {
        if (!multilingue::LigneSuivante(source, ligne, numero))
            return false;
        champs = multilingue::Decoupe(ligne, '\t');
        return true;
    }
    [[noreturn]] void Faute(std::string const &raison) const
    {
        throw std::invalid_argument(nom + ":" + std::to_string(numero) + ": " + raison);
    }
    // n counts the record name as a field, hence n - 1 in the message. Call it before reading
    // champs[n - 1], since Nombre and Texte do not check their index.
    void Exige(std::size_t n) const
    {
        if (champs.size() < n)
            Faute("\"" + std::string(champs[0]) + "\" takes " + std::to_string(n - 1) + " fields");
    }
    uint64_t Nombre(std::size_t i, uint64_t max) const
    {
        std::string_view const v = champs[i];
        uint64_t n = 0;
        auto const [fin, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The whole field must be digits: "12x" stops before the end, "-1" and an empty field do
        // not parse, and a value too large for 64 bits sets ec.
        if (v.empty() || ec != std::errc() || fin != v.data() + v.size() || n > max)
            Faute("\"" + std::string(v) + "\" is not a number up to " + std::to_string(max));
        return n;
    }
    std::u16string Texte(std::size_t i) const
    {
        // The view is not zero-terminated, so it goes through a std::string to get a C string.
        return std::u16string(UniChaine(std::string(champs[i]).c_str(), UniChaine::kCodageUTF8).Texte());
    }
};

bool EstMotOutil(lexique::Categorie c)
{
    using lexique::Categorie;
    return c == Categorie::Pronom || c == Categorie::Determinant || c == Categorie::Preposition ||
           c == Categorie::Conjonction || c == Categorie::Auxiliaire;
}

// Saturates instead of wrapping: rank 256 gives 255, not 0.
uint8_t Rang(unsigned rang)
{
    return static_cast<uint8_t>(std::min(rang, 255u));
}

} // namespace

// One slot more than there are entries, so that an entry number is used directly as the index;
// slot 0 stays empty. The addition is done in 64 bits so that it cannot wrap.
ConstructionIndex::ConstructionIndex(lexique::Lexique const &lexique)
    : lexique(lexique), nbEntrees(lexique.NbEntrees()), listes(uint64_t(lexique.NbEntrees()) + 1)
{
}

std::vector<std::u16string> ConstructionIndex::Mots(std::u16string_view texte)
{
    std::vector<std::u16string> mots;
    std::u16string mot;
    // The extra turn at i == texte.size() closes a word that runs to the end of the text. Other
    // characters only separate: "Eau-de-vie" gives "eau", "de", "vie".
    for (std::size_t i = 0; i <= texte.size(); ++i) {
        if (i < texte.size() && UniCaractere::EstAlphaNumerique(texte[i])) {
            mot += UniCaractere::Minuscule(texte[i]);
        } else if (!mot.empty()) {
            mots.push_back(std::move(mot));
            // A moved-from string has an unspecified value, so it is cleared before the next word.
            mot.clear();
        }
    }
    return mots;
}

std::vector<uint32_t> const &ConstructionIndex::Entrees(std::u16string const &mot, bool avecMotsOutils)
{
    // The same word can give different entries with and without function words, so each setting
    // has its own memory.
    auto &memo = avecMotsOutils ? tous : contenus;
    auto const trouve = memo.find(mot);
    if (trouve != memo.end())
        return trouve->second;
    std::vector<lexique::Lexique::Lecture> lectures;
    lexique.Lectures(nbk::ChaineN(std::u16string_view(mot)), lectures);
    std::vector<uint32_t> entrees;
    bool motOutil = false;
    for (lexique::Lexique::Lecture const &l : lectures) {
        motOutil = motOutil || EstMotOutil(l.categorie);
        if (l.noEntree != 0 && l.noEntree <= nbEntrees)
            entrees.push_back(l.noEntree);
    }
    // One function-word reading is enough to discard the word, its other readings included. The
    // empty answer is remembered like any other.
    if (motOutil && !avecMotsOutils)
        entrees.clear();
    // Several readings can lead to the same entry, which must be returned once.
    std::sort(entrees.begin(), entrees.end());
    entrees.erase(std::unique(entrees.begin(), entrees.end()), entrees.end());
    return memo.emplace(mot, std::move(entrees)).first->second;
}

// Files the occurrence under the entry of the word, while o.numero names the article. An article
// does not refer to itself, and an entry counts once per text, at its first position. Callers may
// pass 0 for a word without an entry.
void ConstructionIndex::Ajoute(uint32_t entree, Occurrence const &o)
{
    if (entree == 0 || entree > nbEntrees || entree == o.numero)
        return;
    if (std::find(vusDansTexte.begin(), vusDansTexte.end(), entree) != vusDansTexte.end())
        return;
    vusDansTexte.push_back(entree);
    listes[entree].push_back(o);
    ++nbOccurrences;
}

// The template is a copy, so the caller's position is untouched, while rang is shared and carries
// on from one call to the next. The rank grows even for words that give no entry: if "le" is a
// function word, "chat" in "le chat" still has position 1.
void ConstructionIndex::AjouteTexte(std::u16string_view texte, Occurrence modele, unsigned &rang)
{
    for (std::u16string const &mot : Mots(texte)) {
        modele.position = Rang(rang++);
        for (uint32_t entree : Entrees(mot, false))
            Ajoute(entree, modele);
    }
}

void ConstructionIndex::AjouteDefinitions(std::istream &source, std::string const &nom)
{
    Lecteur l(source, nom);
    // Links and texts are gathered first and joined after the last line, so a "def" line may come
    // before or after the "motdef" that names it.
    std::vector<std::pair<uint32_t, std::vector<uint64_t>>> entrees;
    std::unordered_map<uint64_t, std::u16string> textes;
    while (l.Suivante()) {
        std::string_view const genre = l.champs[0];
        if (genre == "mot") {
            l.Exige(2);
            uint64_t const n = l.Nombre(1, UINT32_MAX);
            if (n == 0)
                l.Faute("entry number 0");
            entrees.emplace_back(static_cast<uint32_t>(n), std::vector<uint64_t>());
        } else if (genre == "motdef") {
            l.Exige(2);
            if (entrees.empty())
                l.Faute("a \"motdef\" line before any \"mot\"");
            entrees.back().second.push_back(l.Nombre(1, UINT64_MAX));
        } else if (genre == "def") {
            l.Exige(4);
            // When a key comes twice, the later text replaces the earlier one.
            textes[l.Nombre(1, UINT64_MAX)] = l.Texte(3);
        } else if (genre != "exemple" && genre != "note" && genre != "sousdef" && genre != "formulation" &&
                   genre != "carte" && genre != "section" && genre != "supersens") {
            l.Faute("unknown record \"" + std::string(genre) + "\"");
        }
    }
    for (auto const &[entree, cles] : entrees) {
        // The place number has 16 bits, so definitions past the first 65536 of an entry are left
        // out.
        for (std::size_t k = 0; k < cles.size() && k <= 0xFFFF; ++k) {
            auto const texte = textes.find(cles[k]);
            if (texte == textes.end())
                throw std::invalid_argument(nom + ": entry " + std::to_string(entree) + ": definition " +
                                            std::to_string(cles[k]) + " has no \"def\" line");
            Occurrence modele;
            modele.numero = entree;
            modele.genre = kDefinition;
            modele.indice = static_cast<uint16_t>(k);
            unsigned rang = 0;
            // Each definition is a text of its own: a word found in the first two gives two
            // occurrences, with indice 0 and 1.
            vusDansTexte.clear();
            AjouteTexte(texte->second, modele, rang);
        }
    }
}

void ConstructionIndex::AjouteSynonymes(std::istream &source, std::string const &nom)
{
    Lecteur l(source, nom);
    // A record: (entry, antonyms), its members (entry, occurrence) in order;
    // each group a text of its own.
    struct Membre {
        uint16_t groupe;
        Genre genre;
        uint32_t entree;       // a member of one word
        std::u16string texte;  // a member of several words
    };
    // The synonyms and the antonyms of an entry are separate records under the same number. A
    // std::map does not move its elements, so fiche stays valid while others are inserted.
    std::map<std::pair<uint32_t, bool>, std::vector<Membre>> fiches;
    std::vector<Membre> *fiche = nullptr;
    bool antonymes = false;
    int64_t groupe = -1;
    bool dansGroupe = false;
    Genre genreGroupe = kSynonyme;
    bool groupeIndexe = false;
    while (l.Suivante()) {
        std::string_view const genre = l.champs[0];
        if (genre == "MOT" || genre == "ANTONYMES") {
            l.Exige(4);
            uint64_t const n = l.Nombre(1, UINT32_MAX);
            antonymes = genre == "ANTONYMES";
            fiche = &fiches[{static_cast<uint32_t>(n), antonymes}];
            // A record that comes again for the same key replaces the earlier one.
            fiche->clear();
            groupe = -1;
            dansGroupe = false;
        } else if (genre == "SUPER") {
            if (fiche == nullptr)
                l.Faute("\"SUPER\" has no record to go in");
            // Closes the current group: "SYN" lines are ignored until the next "GROUPE".
            dansGroupe = false;
        } else if (genre == "GROUPE") {
            l.Exige(6);
            if (fiche == nullptr)
                l.Faute("\"GROUPE\" has no record to go in");
            uint64_t const type = l.Nombre(5, 255);
            // Groups that are not indexed are counted as well, so indice remains the group's place
            // in the record.
            ++groupe;
            dansGroupe = true;
            groupeIndexe = groupe <= 0xFFFF;
            // In an antonym record the type is not consulted; elsewhere a type other than 1 to 4
            // leaves the group out of the index.
            if (antonymes || type == 4)
                genreGroupe = kAntonyme;
            else if (type == 1)
                genreGroupe = kSynonyme;
            else if (type == 2)
                genreGroupe = kHyperonyme;
            else if (type == 3)
                genreGroupe = kHyponyme;
            else
                groupeIndexe = false;
        } else if (genre == "NUMERO") {
            // A group reached by its number belongs to no word's record.
            dansGroupe = false;
        } else if (genre == "SYN") {
            l.Exige(10);
            // Read before the test below, so a malformed line is reported even in a group that is
            // ignored.
            uint64_t const entree = l.Nombre(6, UINT32_MAX);
            if (!dansGroupe || !groupeIndexe || fiche == nullptr)
                continue;
            std::u16string forme = l.Texte(2);
            Membre m{static_cast<uint16_t>(groupe), genreGroupe, static_cast<uint32_t>(entree), std::u16string()};
            // A form with a space drops its entry number and is looked up word by word; a single
            // word keeps the number given by the source.
            if (forme.find(u' ') != std::u16string::npos) {
                m.entree = 0;
                m.texte = std::move(forme);
            }
            fiche->push_back(std::move(m));
        } else if (genre != "MARQUES" && genre != "SENS" && genre != "CLE") {
            l.Faute("unknown record \"" + std::string(genre) + "\"");
        }
    }
    for (auto const &[cle, membres] : fiches) {
        Occurrence modele;
        modele.numero = cle.first;
        unsigned rang = 0;
        int64_t courant = -1;
        for (Membre const &m : membres) {
            // Members of a group follow one another, so a change of number marks a new text, with
            // ranks from 0 and no entry seen yet.
            if (m.groupe != courant) {
                courant = m.groupe;
                rang = 0;
                vusDansTexte.clear();
            }
            modele.genre = m.genre;
            modele.indice = m.groupe;
            if (m.texte.empty()) {
                // A one-word member takes one rank, even if its entry is 0 and Ajoute drops it. A
                // longer one takes a rank per word: "chat", "bête de somme", "lion" have ranks 0,
                // 1 to 3, and 4.
                modele.position = Rang(rang++);
                Ajoute(m.entree, modele);
            } else {
                AjouteTexte(m.texte, modele, rang);
            }
        }
    }
}

void ConstructionIndex::AjouteLocutions()
{
    for (uint32_t n = 1; n <= nbEntrees; ++n) {
        std::optional<lexique::Lexique::Entree> const entree = lexique.EntreePourNo(n);
        if (!entree || entree->lemme.find(u' ') == std::u16string::npos)
            continue;
        Occurrence modele;
        modele.numero = n;
        modele.genre = kLocution;
        vusDansTexte.clear();
        unsigned rang = 0;
        // Cut at spaces only, unlike Mots, so a word with a hyphen or an apostrophe stays whole
        // and its case is kept.
        for (std::size_t debut = 0; debut <= entree->lemme.size();) {
            std::size_t blanc = entree->lemme.find(u' ', debut);
            if (blanc == std::u16string::npos)
                blanc = entree->lemme.size();
            // False between two spaces in a row, which then use up no rank.
            if (blanc > debut) {
                std::u16string const mot = entree->lemme.substr(debut, blanc - debut);
                modele.position = Rang(rang++);
                // Function words are kept here, as they are part of the locution. The word is
                // tried as written first, then in lower case only if that finds nothing, so a
                // capitalised form known to the lexicon keeps its own entries.
                std::vector<uint32_t> entrees = Entrees(mot, true);
                if (entrees.empty()) {
                    std::u16string minuscules;
                    for (char16_t c : mot)
                        minuscules += UniCaractere::Minuscule(c);
                    entrees = Entrees(minuscules, true);
                }
                for (uint32_t e : entrees)
                    Ajoute(e, modele);
            }
            // After the last word blanc is the size of the lemma, so debut goes one past it and
            // the loop ends.
            debut = blanc + 1;
        }
    }
}

std::vector<std::vector<Occurrence>> ConstructionIndex::PrendsListes()
{
    // Moves the lists out without copying them. Nothing may be added afterwards, because Ajoute
    // indexes into listes.
    return std::move(listes);
}

} // namespace defloc
