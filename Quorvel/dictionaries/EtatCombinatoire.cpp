/*
 * Writes the combinations state into a property tree, reads it back and copies it, under the
 * factory registered for its work type. Sauvegarde and Restaure go through the same small helpers
 * and keys, so a key changed in one must change in the other. A value that is missing or does not
 * convert becomes 0 or empty, and a bad unfold entry is skipped. The unfold map is created only
 * when something is written to it, and neither a copy nor an assignment carries it over.
 */
#include "Quorvel/dictionaries/EtatCombinatoire.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <boost/property_tree/ptree.hpp>

#include "Quorvel/dictionaries/TypesOuvrages.h"

namespace {

using boost::property_tree::ptree;

// The unfold entries sit under this key, one child per group. An XML name
// cannot start with a digit (the reader refuses the whole state), so a
// child is named "G" and the group number.
constexpr char kCleDevoilement[] = "EtatCombinatoire.EtatsDeDevoilement";
constexpr char kPrefixeGroupe = 'G';

// std::to_string writes bare digits, whereas the tree's own conversion uses a stream whose locale
// may insert grouping marks that LisEntierStrict would refuse.
void EcrisEntier(ptree &arbre, char const *cle, int64_t valeur) { arbre.put(cle, std::to_string(valeur)); }

void EcrisChaine(ptree &arbre, char const *cle, UniChaine const &valeur) { arbre.put(cle, to_string(valeur)); }

// A whole 32-bit decimal number, blanks around it allowed.
bool LisEntierStrict(std::string const &texte, int32_t &valeur)
{
    char const *debut = texte.c_str();
    while (*debut == ' ' || *debut == '\t' || *debut == '\n' || *debut == '\r')
        ++debut;
    if (*debut == 0)
        return false;
    char *fin = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an earlier error would
    // otherwise look like one here.
    errno = 0;
    long long const lu = std::strtoll(debut, &fin, 10);
    // ERANGE catches numbers too large for long long; the explicit bounds catch those that fit
    // there but not in 32 bits, such as 2147483648.
    if (fin == debut || errno == ERANGE || lu < INT32_MIN || lu > INT32_MAX)
        return false;
    while (*fin == ' ' || *fin == '\t' || *fin == '\n' || *fin == '\r')
        ++fin;
    // Anything left after the number and its trailing blanks refuses the whole text: "12 " gives
    // 12, "12a" and "1 2" fail. valeur is written only on success.
    if (*fin != 0)
        return false;
    valeur = static_cast<int32_t>(lu);
    return true;
}

// Missing, malformed and out-of-range values all read as 0.
int32_t LisEntier(ptree const &arbre, char const *cle)
{
    boost::optional<ptree const &> const noeud = arbre.get_child_optional(cle);
    int32_t valeur = 0;
    if (!noeud || !LisEntierStrict(noeud->data(), valeur))
        return 0;
    return valeur;
}

UniChaine LisChaine(ptree const &arbre, char const *cle)
{
    return UniChaine(arbre.get<std::string>(cle, std::string()), UniChaine::kCodageUTF8);
}

// Each call gives a new state whose single reference belongs to the caller.
class UsineEtatCombinatoire final : public UsineEtat {
public:
    EtatAbstrait *CreeEtat() const override { return new EtatCombinatoire; }
};

UsineEtatCombinatoire const usine;

// Runs during static initialisation, after usine just above has been built. The registry keeps the
// pointer, so usine must stay a static object.
[[maybe_unused]] bool const inscrite = [] {
    InscrisUsineEtat(QorvDefs::kDicoCooccurrences, &usine);
    return true;
}();

} // namespace

// devoilement is not copied, so the new state starts with no unfold entries. Fields are copied one
// by one: a new field must be added both here and in the assignment operator.
EtatCombinatoire::EtatCombinatoire(EtatCombinatoire const &autre) : EtatAbstrait(autre)
{
    NoCombi = autre.NoCombi;
    ChaineRecherche = autre.ChaineRecherche;
    DegreRecherche = autre.DegreRecherche;
    ValeurRecherche = autre.ValeurRecherche;
    ModeRecherche = autre.ModeRecherche;
    FragmentEncodayMotCroisement = autre.FragmentEncodayMotCroisement;
    ColonneDeTri = autre.ColonneDeTri;
    OrdreDeTri = autre.OrdreDeTri;
}

EtatCombinatoire &EtatCombinatoire::operator=(EtatCombinatoire const &autre)
{
    // Without this test, assigning a state to itself would lose its unfold entries at the reset
    // below.
    if (this != &autre) {
        // The full copy is made before any field of this state changes, so a failure while
        // building it leaves the target as it was.
        EtatCombinatoire copie(autre);
        CopieDe(copie);
        NoCombi = copie.NoCombi;
        ChaineRecherche = copie.ChaineRecherche;
        DegreRecherche = copie.DegreRecherche;
        ValeurRecherche = copie.ValeurRecherche;
        ModeRecherche = copie.ModeRecherche;
        FragmentEncodayMotCroisement = copie.FragmentEncodayMotCroisement;
        ColonneDeTri = copie.ColonneDeTri;
        OrdreDeTri = copie.OrdreDeTri;
        // The entries belonged to the state being replaced; they go, as a copy would have none
        // either.
        devoilement.reset();
    }
    return *this;
}

EtatCombinatoire::~EtatCombinatoire() = default;

EtatAbstrait *EtatCombinatoire::Clone() const { return new EtatCombinatoire(*this); }

// With no map yet, the result is one empty map common to all states, and nothing is allocated.
EtatCombinatoire::EtatsDeDevoilement const &EtatCombinatoire::DonneEtatsDeDevoilement() const
{
    static EtatsDeDevoilement const vide;
    return devoilement ? *devoilement : vide;
}

EtatCombinatoire::EtatsDeDevoilement &EtatCombinatoire::ModifieEtatsDeDevoilement()
{
    // Creates the map on the first write, and copies it if another holder shares it, so that a
    // change made here stays in this state.
    if (!devoilement)
        devoilement = std::make_shared<EtatsDeDevoilement>();
    else if (devoilement.use_count() > 1)
        devoilement = std::make_shared<EtatsDeDevoilement>(*devoilement);
    return *devoilement;
}

void EtatCombinatoire::Sauvegarde(ArbreEtat &arbre) const
{
    EcrisEntier(arbre, "EtatCombinatoire.NoCombi", NoCombi);
    EcrisChaine(arbre, "EtatCombinatoire.ChaineRecherche", ChaineRecherche);
    EcrisEntier(arbre, "EtatCombinatoire.DegreRecherche", DegreRecherche);
    EcrisEntier(arbre, "EtatCombinatoire.ValeurRecherche", ValeurRecherche);
    EcrisEntier(arbre, "EtatCombinatoire.ModeRecherche", ModeRecherche);
    EcrisChaine(arbre, "EtatCombinatoire.FragmentEncodayMotCroisement", FragmentEncodayMotCroisement);
    EcrisEntier(arbre, "EtatCombinatoire.ColonneDeTri", ColonneDeTri);
    // A key ending with the separator would make an element without a name,
    // which no reader takes back: the order has a name of its own.
    EcrisEntier(arbre, "EtatCombinatoire.OrdreDeTri", OrdreDeTri);
    // No element is written for a null or empty map; Restaure then finds no key and leaves the
    // pointer null.
    if (devoilement && !devoilement->empty()) {
        ptree &noeud = arbre.put_child(kCleDevoilement, ptree());
        // Groups 2 (unfolded) and 5 (folded) become G2 with "true" and G5 with "false". The map's
        // keys are unique, so push_back cannot create two children for one group.
        for (auto const &[groupe, deplie] : *devoilement)
            noeud.push_back({kPrefixeGroupe + std::to_string(groupe), ptree(deplie ? "true" : "false")});
    }
    EtatAbstrait::Sauvegarde(arbre);
}

void EtatCombinatoire::Restaure(ContextePerso const &perso, ArbreEtat const &arbre)
{
    NoCombi = LisEntier(arbre, "EtatCombinatoire.NoCombi");
    ChaineRecherche = LisChaine(arbre, "EtatCombinatoire.ChaineRecherche");
    DegreRecherche = LisEntier(arbre, "EtatCombinatoire.DegreRecherche");
    ValeurRecherche = LisEntier(arbre, "EtatCombinatoire.ValeurRecherche");
    ModeRecherche = LisEntier(arbre, "EtatCombinatoire.ModeRecherche");
    FragmentEncodayMotCroisement = LisChaine(arbre, "EtatCombinatoire.FragmentEncodayMotCroisement");
    ColonneDeTri = LisEntier(arbre, "EtatCombinatoire.ColonneDeTri");
    OrdreDeTri = LisEntier(arbre, "EtatCombinatoire.OrdreDeTri");
    // Cleared even when the tree has no unfold element, so entries from before the restore never
    // remain.
    devoilement.reset();
    if (boost::optional<ptree const &> const noeud = arbre.get_child_optional(kCleDevoilement)) {
        for (auto const &[nom, enfant] : *noeud) {
            int32_t groupe = 0;
            std::string const &valeur = enfant.data();
            // The size test comes first because the name needs the prefix and at least one
            // character after it. "G12" gives group 12; "G", "12" and "Gx" are skipped, as is any
            // value other than "true" or "false", and the loop goes on with the next child.
            if (nom.size() < 2 || nom[0] != kPrefixeGroupe || !LisEntierStrict(nom.substr(1), groupe) ||
                (valeur != "true" && valeur != "false"))
                continue;
            // Called only for a valid entry, so a tree with none leaves the pointer null. If a
            // group appears twice, the later value wins.
            ModifieEtatsDeDevoilement()[groupe] = valeur == "true";
        }
    }
    EtatAbstrait::Restaure(perso, arbre);
}
