// Random words of a language module: the entries of the lexicon sorted once
// into the pick categories, then one uniform draw among the entries of the
// categories asked for.

#include <algorithm>
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

namespace {

// The pick categories 0 to 13 and the frequent words (14).
constexpr std::size_t kNbTirages = 15;
constexpr uint8_t kClasseFrequente = 12;
constexpr uint8_t kClassePeuCourante = 5;

using Categorie = lexique::Categorie;

// The entry numbers of each pick category, made once per lexicon.
struct IndexHasard {
    std::array<std::vector<uint32_t>, kNbTirages> entrees;
};

bool EstMotPlein(Categorie c)
{
    return c == Categorie::Nom || c == Categorie::Adjectif || c == Categorie::Verbe || c == Categorie::Adverbe;
}

// The lemma's own reading of the entry: the frequency class and gender the
// corpora gave its headword.
std::optional<lexique::Lexique::Lecture> LectureDeLemme(lexique::Lexique const &lexique,
                                                        lexique::Lexique::Entree const &entree,
                                                        std::vector<lexique::Lexique::Lecture> &lectures)
{
    lectures.clear();
    lexique.Lectures(nbk::ChaineN(entree.lemme), lectures);
    for (lexique::Lexique::Lecture const &l : lectures)
        if (l.noEntree == entree.numero)
            return l;
    return std::nullopt;
}

// The full words met, by their class, for the frequent words' threshold.
using PleinsParClasse = std::array<std::vector<uint32_t>, 16>;

void Classe(IndexHasard &index, PleinsParClasse &pleins, lexique::Lexique::Entree const &entree,
            lexique::Lexique::Lecture const &lecture)
{
    uint8_t const classe = lecture.classeFrequence;
    if (classe == 0)
        return;
    auto const ajoute = [&](std::size_t tirage) { index.entrees[tirage].push_back(entree.numero); };
    if (entree.lemme.find(u' ') != std::u16string::npos) {
        ajoute(13);
        return;
    }
    // A capital on a common word is an acronym or a headword's other use
    // ("By"): only the proper nouns and the abbreviations keep theirs.
    bool const capitale = UniCaractere::EstMajuscule(entree.lemme.front());
    if (capitale && entree.categorie != Categorie::NomPropre && entree.categorie != Categorie::Abreviation)
        return;
    switch (entree.categorie) {
    case Categorie::Nom: {
        uint32_t const genre = lecture.traits & (lexique::traits::kMasculin | lexique::traits::kFeminin);
        ajoute(genre == lexique::traits::kFeminin ? 1 : 0);
        break;
    }
    case Categorie::Adjectif: ajoute(2); break;
    case Categorie::Adverbe: ajoute(3); break;
    case Categorie::Verbe: ajoute(4); break;
    case Categorie::Auxiliaire: ajoute(5); break;
    case Categorie::Preposition:
    case Categorie::Conjonction: ajoute(6); break;
    case Categorie::Determinant:
    case Categorie::Pronom: ajoute(7); break;
    case Categorie::Interjection: ajoute(9); break;
    case Categorie::NomPropre: ajoute(11); break;
    case Categorie::Abreviation: ajoute(12); break;
    case Categorie::Numeral:
    case Categorie::Autre: break;
    }
    if (EstMotPlein(entree.categorie)) {
        if (classe <= kClassePeuCourante)
            ajoute(8);
        pleins[std::min<std::size_t>(classe, pleins.size() - 1)].push_back(entree.numero);
    }
}

// The frequent words: the full words of class 12 and above, or down to the
// class that makes enough of them, never down to the uncommon ones.
void ClasseFrequents(IndexHasard &index, PleinsParClasse const &pleins)
{
    std::vector<uint32_t> &frequents = index.entrees[14];
    for (std::size_t classe = pleins.size() - 1; classe > kClassePeuCourante; --classe) {
        if (classe < kClasseFrequente && frequents.size() >= InterfaceRovavoLexique::kMinMotsFrequents)
            break;
        frequents.insert(frequents.end(), pleins[classe].begin(), pleins[classe].end());
    }
    // In the lexicon's order, as the other categories.
    std::sort(frequents.begin(), frequents.end());
}

std::shared_ptr<IndexHasard const> FaisIndex(lexique::Lexique const &lexique)
{
    auto index = std::make_shared<IndexHasard>();
    PleinsParClasse pleins;
    std::vector<lexique::Lexique::Lecture> lectures;
    uint32_t const nb = lexique.NbEntrees();
    for (uint32_t no = 1; no <= nb; ++no) {
        std::optional<lexique::Lexique::Entree> const entree = lexique.EntreePourNo(no);
        if (!entree || entree->lemme.empty())
            continue;
        if (std::optional<lexique::Lexique::Lecture> const lecture = LectureDeLemme(lexique, *entree, lectures))
            Classe(*index, pleins, *entree, *lecture);
    }
    ClasseFrequents(*index, pleins);
    return index;
}

// One index per lexicon for the process: every interface and context of the
// language draws from the same. A lexicon's identifier is never given to
// another, so an index cannot serve a lexicon opened later at its address.
std::shared_ptr<IndexHasard const> IndexPour(lexique::Lexique const &lexique)
{
    static std::mutex verrou;
    static std::map<uint64_t, std::shared_ptr<IndexHasard const>> index;
    std::lock_guard const l(verrou);
    std::shared_ptr<IndexHasard const> &trouve = index[lexique.Ident()];
    if (!trouve)
        trouve = FaisIndex(lexique);
    return trouve;
}

} // namespace

std::size_t InterfaceRovavoLexique::DonneNbMotsAuHasard(eTypeCategoriePigeAleatoire categorie) const
{
    lexique::Lexique const *lexique = module ? module->DonneLexique() : nullptr;
    auto const tirage = static_cast<std::size_t>(static_cast<uint32_t>(categorie));
    if (lexique == nullptr || tirage >= kNbTirages)
        return 0;
    return IndexPour(*lexique)->entrees[tirage].size();
}

void InterfaceRovavoLexique::DonneMotFrequentAuHasard(InterfaceRovavo_MotResultat **motPige,
                                                      OptionsMotUneCategorie const &options, unsigned masqueLangues)
{
    DonneMotPourListeCategorieAuHasard({kPigeMotFrequent}, motPige, options, masqueLangues);
}

void InterfaceRovavoLexique::DonneMotPourListeCategorieAuHasard(std::list<eTypeCategoriePigeAleatoire> const &categories,
                                                                InterfaceRovavo_MotResultat **motPige,
                                                                OptionsMotUneCategorie const &, unsigned masqueLangues)
{
    if (motPige == nullptr)
        return;
    *motPige = nullptr;
    unsigned const bit = 1u << static_cast<int>(langue);
    if ((masqueLangues & bit) == 0 || module == nullptr)
        return;
    lexique::Lexique const *lexique = module->DonneLexique();
    if (lexique == nullptr)
        return;
    std::shared_ptr<IndexHasard const> const index = IndexPour(*lexique);
    // A category given twice counts once.
    std::vector<std::vector<uint32_t> const *> listes;
    std::size_t total = 0;
    std::array<bool, kNbTirages> vus{};
    for (eTypeCategoriePigeAleatoire const c : categories) {
        auto const tirage = static_cast<std::size_t>(static_cast<uint32_t>(c));
        if (tirage >= kNbTirages || vus[tirage])
            continue;
        vus[tirage] = true;
        listes.push_back(&index->entrees[tirage]);
        total += index->entrees[tirage].size();
    }
    if (total == 0)
        return;
    auto rang = static_cast<std::size_t>(
        static_cast<uint32_t>(GenerateurNombresAleatoires::DonneInstance()->DonneNombreAleatoire()) % total);
    for (std::vector<uint32_t> const *liste : listes) {
        if (rang < liste->size()) {
            *motPige = DonneMotResultatPourNoMot(static_cast<int>((*liste)[rang]), langue, false, false);
            return;
        }
        rang -= liste->size();
    }
}

} // namespace modules
