/*
 * Checks text, turns words into lexicon entry numbers and builds tab-separated sources in memory
 * for the dictionary conversions. Entree and Entrees both go through LecturesLemme, which consults
 * the lexicon only for a spelling not yet in memo and keeps the result even when it is empty. The
 * two counters move in Entree and Entrees, so a repeated word is counted again although it is not
 * looked up again. SourceTexte grows one string through AjouteLigne, and nothing reaches the disk
 * before a caller hands its sources to EcrisSources.
 */
#include "tools/sources/Conversion.h"

#include <algorithm>

#include "libcorekit/strings/ChaineN.h"
#include "tools/EcritureOutil.h"

namespace sources {

ErreurConversion::ErreurConversion(std::string const &fichier, uint64_t ligne, std::string const &raison)
    : std::runtime_error(fichier + ":" + std::to_string(ligne) + ": " + raison)
{
}

// A line feed is refused like the other controls, so a text of several lines must be passed one
// line at a time.
bool EstTexteValide(std::string_view t)
{
    std::size_t i = 0;
    while (i < t.size()) {
        auto const c = static_cast<unsigned char>(t[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t')
                return false;
            ++i;
            continue;
        }
        std::size_t n = 0;
        uint32_t point = 0;
        if ((c & 0xE0) == 0xC0) {
            n = 1;
            point = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            point = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            point = c & 0x07;
        } else {
            return false;
        }
        // The lead byte is part of t.size() - i, so n following bytes need more than n bytes left.
        // An "é" cut after its first byte leaves 1 <= 1 and is refused before t[i + k] could read
        // past the end.
        if (t.size() - i <= n)
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            auto const s = static_cast<unsigned char>(t[i + k]);
            if ((s & 0xC0) != 0x80)
                return false;
            // Each following byte adds six bits: C3 A9 starts at 3, then 3 << 6 | 0x29 gives 0xE9.
            point = (point << 6) | (s & 0x3F);
        }
        // Overlong forms, surrogates and points beyond Unicode.
        uint32_t const minimum = n == 1 ? 0x80 : n == 2 ? 0x800 : 0x10000;
        if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// The returned reference stays valid while later words are added: a std::map does not move its
// elements, and none is erased here.
std::vector<lexique::Lexique::Lecture> const &CorrespondanceLexique::LecturesLemme(std::string_view mot)
{
    auto const trouve = memo.find(mot);
    if (trouve != memo.end())
        return trouve->second;
    std::vector<lexique::Lexique::Lecture> lues, gardees;
    nbk::ChaineN const texte(std::string(mot), nbk::ChaineN::kCodageUTF8);
    std::u16string const u16(texte.Prete());
    // An empty word, or one over 200 UTF-16 units, is not looked up and is remembered as having no
    // reading.
    if (!u16.empty() && u16.size() <= 200) {
        lexique.Lectures(texte, lues);
        for (auto const &l : lues)
            if (l.forme == l.lemme)
                gardees.push_back(l);
        // The test is on gardees, not lues: a word found only as an inflected form also gets the
        // second lookup.
        if (gardees.empty()) {
            lues.clear();
            lexique.Lectures(texte, lues, nbk::ChaineN::kMalgrayCasse);
            for (auto const &l : lues)
                if (l.forme == l.lemme)
                    gardees.push_back(l);
        }
    }
    // Entrees relies on this order: it puts the readings of one entry side by side, where
    // comparing with the last entry kept is enough to drop repeats.
    std::sort(gardees.begin(), gardees.end(), [](auto const &a, auto const &b) { return a.noEntree < b.noEntree; });
    return memo.emplace(std::string(mot), std::move(gardees)).first->second;
}

uint32_t CorrespondanceLexique::Entree(std::string_view mot, std::vector<lexique::Categorie> const &categories)
{
    ++demandes;
    std::vector<lexique::Lexique::Lecture> const &lectures = LecturesLemme(mot);
    // The category list is the outer loop, so its order decides before the entry number: for
    // {Verbe, Nom}, verb entry 90 wins over noun entry 12.
    for (lexique::Categorie c : categories)
        for (auto const &l : lectures)
            if (l.categorie == c && l.noEntree != 0)
                return l.noEntree;
    ++absents;
    return 0;
}

std::vector<lexique::Lexique::Entree> CorrespondanceLexique::Entrees(std::string_view mot)
{
    ++demandes;
    std::vector<lexique::Lexique::Entree> entrees;
    for (auto const &l : LecturesLemme(mot)) {
        if (l.noEntree == 0 || (!entrees.empty() && entrees.back().numero == l.noEntree))
            continue;
        if (std::optional<lexique::Lexique::Entree> e = lexique.EntreePourNo(l.noEntree)) {
            // A file without entries gives one entry for every category: the
            // reading's says which.
            e->categorie = l.categorie;
            entrees.push_back(std::move(*e));
        }
    }
    if (entrees.empty())
        ++absents;
    return entrees;
}

void SourceTexte::Commentaire(std::string_view t)
{
    texte += "# ";
    texte += t;
    texte += '\n';
}

namespace {

// Appends the fields as one line, tab-separated; a field that holds a tab or a
// line end would break the source's lines and is refused.
template <typename Champs>
void AjouteLigne(std::string &texte, Champs const &champs)
{
    bool premier = true;
    for (std::string_view const c : champs) {
        if (c.find_first_of("\t\n\r") != std::string_view::npos)
            throw std::logic_error("a field of a text source holds a tab or a line end: \"" + std::string(c) + "\"");
        if (!premier)
            texte += '\t';
        texte += c;
        premier = false;
    }
    texte += '\n';
}

} // namespace

// The views may point at temporaries such as the result of Nombre, since the fields are copied
// into texte before the call returns.
void SourceTexte::Ligne(std::initializer_list<std::string_view> champs)
{
    AjouteLigne(texte, champs);
    // Reached only when the append did not throw, so a refused line is not counted; comment lines
    // are not counted either.
    ++lignes;
}

void SourceTexte::Ligne(std::vector<std::string> const &champs)
{
    AjouteLigne(texte, champs);
    ++lignes;
}

void EcrisSources(std::vector<std::pair<std::string, SourceTexte const *>> const &sorties)
{
    for (auto const &[chemin, source] : sorties)
        if (!EcritFichierEnEntier(chemin, source->Texte().data(), source->Texte().size()))
            throw std::runtime_error(chemin + ": cannot be written");
}

std::string Nombre(uint64_t n)
{
    return std::to_string(n);
}

// {4, 7} gives "4,7", and an empty list gives an empty field.
std::string ListeNombres(std::vector<uint64_t> const &nombres)
{
    std::string t;
    for (uint64_t n : nombres) {
        if (!t.empty())
            t += ',';
        t += std::to_string(n);
    }
    return t;
}

} // namespace sources
