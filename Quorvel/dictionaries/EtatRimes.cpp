/*
 * Holds the rhymes state's copying rule and its round trip through a property tree. Sauvegarde and
 * Restaure share the key constants, so changing one changes both sides at once, and trees already
 * written under the old key no longer supply that value. Numbers are read through LisEntier, which
 * returns false instead of throwing, so a damaged value costs only itself. filtre, optionsTri and
 * modeRecherche are not written here.
 */
#include "Quorvel/dictionaries/EtatRimes.h"

#include <climits>
#include <string>

#include <boost/property_tree/ptree.hpp>

namespace {

using boost::property_tree::ptree;

// The children of a state's tree are read with the path separator "."; the
// sort order's key ends with it, so its value is an unnamed child.
constexpr char kCleIdRime[] = "EtatRimes.idRime";
constexpr char kCleChaineRecherche[] = "EtatRimes.ChaineRecherche";
constexpr char kCleNumPhonetique[] = "EtatRimes.numPhonetique";
constexpr char kCleFragments[] = "EtatRimes.maListeFragmentEncodayPourChampLex";
constexpr char kCleColonneTri[] = "EtatCombinatoire.ColonneDeTri";
constexpr char kCleOrdreTri[] = "EtatCombinatoire.";
constexpr char kCleDevoilement[] = "EtatCombinatoire.EtatsDeDevoilement";

UniChaine Lis(ptree const &arbre, char const *cle)
{
    return UniChaine(arbre.get<std::string>(cle, std::string()), UniChaine::kCodageUTF8);
}

void Ecris(ptree &arbre, char const *cle, UniChaine const &valeur)
{
    arbre.put(cle, to_string(valeur));
}

// A 32-bit decimal integer, blanks around it allowed; nothing else.
bool LisEntier(std::string const &texte, int32_t &valeur)
{
    try {
        std::size_t lu = 0;
        // stoll skips leading blanks and sets lu to the number of characters used: "12 " gives 2,
        // the loop moves lu to 3, the size, and the text passes, while "12a" stays at 2 and fails.
        // 3000000000 fits a long long but fails the range test. Text without digits, or a value
        // past 64 bits, throws, which the handler turns into false.
        long long const v = std::stoll(texte, &lu);
        while (lu < texte.size() && (texte[lu] == ' ' || texte[lu] == '\t' || texte[lu] == '\n' || texte[lu] == '\r'))
            ++lu;
        if (lu != texte.size() || v < INT32_MIN || v > INT32_MAX)
            return false;
        valeur = static_cast<int32_t>(v);
        return true;
    } catch (std::exception const &) {
        return false;
    }
}

int32_t LisEntierOuZero(ptree const &arbre, char const *cle)
{
    boost::optional<ptree const &> const noeud = arbre.get_child_optional(cle);
    int32_t valeur = 0;
    if (!noeud || !LisEntier(noeud->data(), valeur))
        return 0;
    return valeur;
}

class EtatRimesUsine final : public UsineEtat {
public:
    EtatAbstrait *CreeEtat() const override { return new EtatRimes; }
};

} // namespace

EtatRimes::EtatRimes()
{
    filtre.drapeauFin = false;
}

EtatRimes::~EtatRimes() = default;

EtatAbstrait *EtatRimes::Clone() const
{
    auto *const clone = new EtatRimes(*this);
    // The copy above shares the map pointer; resetting it drops only the clone's hold, and the
    // original keeps its states.
    clone->etatsDevoilement.reset();
    return clone;
}

void EtatRimes::Sauvegarde(ArbreEtat &arbre) const
{
    Ecris(arbre, kCleIdRime, idRime);
    Ecris(arbre, kCleChaineRecherche, ChaineRecherche);
    Ecris(arbre, kCleNumPhonetique, numPhonetique);
    // add appends a new child each time where put would overwrite the first, so three words give
    // three fragment children in order. Any already in the tree would stay too.
    for (UniChaine const &fragment : maListeFragmentEncodayPourChampLex)
        arbre.add(std::string(kCleFragments) + ".fragment", to_string(fragment));
    arbre.put(kCleColonneTri, std::to_string(colonneTri));
    arbre.put(kCleOrdreTri, std::to_string(ordreTri));
    // Group 3 with state 1 becomes a child named 3 with the text 1.
    if (etatsDevoilement)
        for (auto const &[groupe, etat] : *etatsDevoilement)
            arbre.put(ptree::path_type(std::string(kCleDevoilement) + "." + std::to_string(groupe), '.'),
                      std::to_string(etat));
    EtatAbstrait::Sauvegarde(arbre);
}

void EtatRimes::Restaure(ContextePerso const &perso, ArbreEtat const &arbre)
{
    idRime = Lis(arbre, kCleIdRime);
    ChaineRecherche = Lis(arbre, kCleChaineRecherche);
    numPhonetique = Lis(arbre, kCleNumPhonetique);
    maListeFragmentEncodayPourChampLex.clear();
    if (boost::optional<ptree const &> const fragments = arbre.get_child_optional(kCleFragments))
        for (auto const &[nom, enfant] : *fragments)
            maListeFragmentEncodayPourChampLex.emplace_back(enfant.data(), UniChaine::kCodageUTF8);
    // A missing key gives 0 here, not the 1 a new state starts with.
    colonneTri = LisEntierOuZero(arbre, kCleColonneTri);
    ordreTri = LisEntierOuZero(arbre, kCleOrdreTri);
    // Filled while this function is its sole holder, then stored as a pointer to const, so a map
    // shared between states is not altered through it. If no entry reads, the pointer is reset to
    // null, as in a new state.
    auto devoilement = std::make_shared<EtatsDevoilement>();
    if (boost::optional<ptree const &> const etats = arbre.get_child_optional(kCleDevoilement))
        for (auto const &[nom, enfant] : *etats) {
            int32_t groupe = 0;
            int32_t etat = 0;
            // An entry that does not read is dropped; the others still count.
            if (LisEntier(nom, groupe) && LisEntier(enfant.data(), etat))
                (*devoilement)[groupe] = etat;
        }
    if (devoilement->empty())
        etatsDevoilement.reset();
    else
        etatsDevoilement = std::move(devoilement);
    // A state read back was written by a window once.
    memorisayParFenetre = true;
    EtatAbstrait::Restaure(perso, arbre);
}

UsineEtat const &DonneUsineEtatRimes()
{
    static EtatRimesUsine const usine;
    return usine;
}
