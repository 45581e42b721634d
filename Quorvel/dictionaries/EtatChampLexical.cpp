/*
 * Turns a navigation state into property-tree entries and back, and gives out its clones. A
 * factory registered during static initialisation supplies the default object, which Restaure then
 * fills from the tree. Numbers go through one strict reader, so a damaged value falls back to a
 * default or is dropped without throwing. The unfold map and the list state sit behind shared
 * pointers that stay null until a Modifie method is called, and copies start without them. The
 * centre word is owned by each state and cloned with it, but it is never written to the tree.
 */
#include "Quorvel/dictionaries/EtatChampLexical.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include <boost/property_tree/ptree.hpp>

#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "libparlance/types/InterfaceRovavo.h"

namespace {

using boost::property_tree::ptree;

// The whole text as a number of that type, blanks around allowed; nothing for
// anything else (letters, overflow, empty).
template <typename Entier>
std::optional<Entier> LisNombre(std::string const &texte)
{
    std::size_t debut = texte.find_first_not_of(" \t\r\n");
    std::size_t const fin = texte.find_last_not_of(" \t\r\n");
    if (debut == std::string::npos)
        return std::nullopt;
    // std::from_chars refuses a leading plus, so it is stepped over here. A lone "+" leaves an
    // empty range, which from_chars then reports as an error.
    if (texte[debut] == '+')
        ++debut;
    Entier valeur{};
    char const *const premier = texte.data() + debut;
    char const *const dernier = texte.data() + fin + 1;
    auto const [fini, erreur] = std::from_chars(premier, dernier, valeur);
    // Both tests are needed: from_chars stops without error at the first foreign character. " 12 "
    // gives 12, while "12a" ends before the "a" and gives nothing. As uint32_t, "-5" and
    // "4294967296" are refused too.
    if (erreur != std::errc() || fini != dernier)
        return std::nullopt;
    return valeur;
}

// A missing key and an unreadable value both give defaut, so the caller cannot tell them apart.
// Where the difference matters, as for the sort, Restaure looks at the node itself.
template <typename Entier>
Entier LisCle(ptree const &arbre, char const *cle, Entier defaut)
{
    boost::optional<ptree const &> const noeud = arbre.get_child_optional(cle);
    if (!noeud)
        return defaut;
    return LisNombre<Entier>(noeud->data()).value_or(defaut);
}

UniChaine LisTexte(ptree const &arbre, char const *cle)
{
    return UniChaine(arbre.get<std::string>(cle, std::string()), UniChaine::kCodageUTF8);
}

// A saved state holds at most this many unfold entries or list values: a
// window has far fewer groups, and a damaged text must not make a huge map.
constexpr std::size_t kMaxEntrees = 100000;

// The state it makes carries count 1, which the caller takes over, for instance in a PtrEtat.
class EtatChampLexicalUsine final : public UsineEtat {
public:
    EtatAbstrait *CreeEtat() const override { return new EtatChampLexical; }
};

// The registry keeps this object's address, so it needs static storage. It stands before inscrite
// because objects of one source file are initialised in the order of their definitions.
EtatChampLexicalUsine const usine;

[[maybe_unused]] bool const inscrite = [] {
    InscrisUsineEtat(QorvDefs::kDicoChampLexical, &usine);
    return true;
}();

} // namespace

// Sets the same work type the factory is registered under.
EtatChampLexical::EtatChampLexical()
{
    TypeDictionnaire = QorvDefs::kDicoChampLexical;
}

// The fields are listed by hand, so a new one must be added here or clones will lose it. The base
// copy constructor gives the new object its own count of 1 and no title.
EtatChampLexical::EtatChampLexical(EtatChampLexical const &autre)
    : EtatAbstrait(autre), NuageMaximisay(autre.NuageMaximisay), IndexSelectionSens(autre.IndexSelectionSens),
      ChaineRecherche(autre.ChaineRecherche), ValeurRecherche(autre.ValeurRecherche),
      DegreRecherche(autre.DegreRecherche),
      IdentificateurHistoriqueNavigationNuage(autre.IdentificateurHistoriqueNavigationNuage),
      IndexHistoriqueNavigationNuage(autre.IndexHistoriqueNavigationNuage),
      IndexFiltreCategorie(autre.IndexFiltreCategorie), ColonneDeTri(autre.ColonneDeTri),
      OrdreDeTri(autre.OrdreDeTri)
{
    MetsMotCentre(autre.motCentre.get());
}

// Destroying motCentre needs the complete InterfaceRovavo_MotResultat, which this class's header
// only forward-declares.
EtatChampLexical::~EtatChampLexical() = default;

EtatAbstrait *EtatChampLexical::Clone() const { return new EtatChampLexical(*this); }

void EtatChampLexical::MetsMotCentre(InterfaceRovavo_MotResultat const *mot)
{
    // The clone is made before reset deletes the old word, so passing the word this state already
    // holds works.
    motCentre.reset(mot ? mot->Clone() : nullptr);
}

// Reading allocates nothing. While there is no map, the reference is to one empty map shared by
// all states, so a reference taken then will not show entries added later through
// ModifieEtatsDevoilement.
EtatChampLexical::EtatsDevoilement const &EtatChampLexical::DonneEtatsDevoilement() const
{
    static EtatsDevoilement const vide;
    return devoilement ? *devoilement : vide;
}

EtatChampLexical::EtatsDevoilement &EtatChampLexical::ModifieEtatsDevoilement()
{
    // A map held elsewhere too is copied before it is handed out for writing, so the other holder
    // keeps its values. A map held only here is returned as it is.
    if (!devoilement)
        devoilement = std::make_shared<EtatsDevoilement>();
    else if (devoilement.use_count() > 1)
        devoilement = std::make_shared<EtatsDevoilement>(*devoilement);
    return *devoilement;
}

EtatChampLexical::ListeEtat const &EtatChampLexical::DonneEtatListe() const
{
    static ListeEtat const vide;
    return etatListe ? *etatListe : vide;
}

// Follows the same steps as ModifieEtatsDevoilement. Restaure relies on it to get a new, empty
// list after its reset.
EtatChampLexical::ListeEtat &EtatChampLexical::ModifieEtatListe()
{
    if (!etatListe)
        etatListe = std::make_shared<ListeEtat>();
    else if (etatListe.use_count() > 1)
        etatListe = std::make_shared<ListeEtat>(*etatListe);
    return *etatListe;
}

void EtatChampLexical::Sauvegarde(ArbreEtat &arbre) const
{
    arbre.put("EtatChampLexical.NuageMaximisay", NuageMaximisay ? "true" : "false");
    arbre.put("EtatChampLexical.IndexSelectionSens", std::to_string(IndexSelectionSens));
    arbre.put("EtatChampLexical.ChaineRecherche", to_string(ChaineRecherche));
    arbre.put("EtatChampLexical.DegreRecherche", std::to_string(DegreRecherche));
    arbre.put("EtatChampLexical.ValeurRecherche", std::to_string(ValeurRecherche));
    arbre.put("EtatChampLexical.IdentificateurHistoriqueNavigationNuage",
              std::to_string(IdentificateurHistoriqueNavigationNuage));
    arbre.put("EtatChampLexical.IndexHistoriqueNavigationNuage", std::to_string(IndexHistoriqueNavigationNuage));
    arbre.put("EtatChampLexical.IndexFiltreCategorie", std::to_string(IndexFiltreCategorie));
    // The tree's keys are the combinations work's: both windows write them alike.
    arbre.put("EtatCombinatoire.ColonneDeTri", std::to_string(ColonneDeTri));
    // The path ends after the separator, so it resolves to the "EtatCombinatoire" element itself
    // and sets its data. This works only because the line above has already created that element;
    // written first, it would add a child with an empty name. Restaure reads the order from the
    // same place.
    arbre.put("EtatCombinatoire.", std::to_string(OrdreDeTri));
    for (auto const &[groupe, deplie] : DonneEtatsDevoilement())
        arbre.put("EtatCombinatoire.EtatsDeDevoilement." + std::to_string(groupe), deplie ? "true" : "false");
    if (!DonneEtatListe().empty()) {
        ptree &liste = arbre.put_child("EtatCombinatoire.EtatListe", ptree());
        // add appends a new child each time, where put would overwrite the first "liste". The
        // order and repeated values therefore survive: 3, 3, 7 gives three children.
        for (int32_t const valeur : DonneEtatListe())
            liste.add("liste", std::to_string(valeur));
    }
    EtatAbstrait::Sauvegarde(arbre);
}

void EtatChampLexical::Restaure(ContextePerso const &perso, ArbreEtat const &arbre)
{
    // Only the exact text "true" counts here; "1" reads as false, unlike in the unfold entries
    // below.
    NuageMaximisay = arbre.get<std::string>("EtatChampLexical.NuageMaximisay", std::string()) == "true";
    IndexSelectionSens = LisCle<int32_t>(arbre, "EtatChampLexical.IndexSelectionSens", 0);
    ChaineRecherche = LisTexte(arbre, "EtatChampLexical.ChaineRecherche");
    DegreRecherche = LisCle<int32_t>(arbre, "EtatChampLexical.DegreRecherche", 0);
    ValeurRecherche = LisCle<int32_t>(arbre, "EtatChampLexical.ValeurRecherche", 0);
    IdentificateurHistoriqueNavigationNuage =
        LisCle<uint32_t>(arbre, "EtatChampLexical.IdentificateurHistoriqueNavigationNuage", 0);
    // Read as unsigned, as it has always been; a negative position written by
    // an older build reads the same 32 bits.
    int64_t const position = LisCle<int64_t>(arbre, "EtatChampLexical.IndexHistoriqueNavigationNuage", 0);
    // Going through uint32_t keeps the low 32 bits: 4294967295 and -1 both give -1. Anything
    // outside the two 32-bit ranges gives 0.
    IndexHistoriqueNavigationNuage =
        position >= INT32_MIN && position <= UINT32_MAX ? static_cast<int32_t>(static_cast<uint32_t>(position)) : 0;
    IndexFiltreCategorie = LisCle<uint32_t>(arbre, "EtatChampLexical.IndexFiltreCategorie", 0);
    // A missing sort reads 0; a value Qt's views do not know takes the default.
    auto const tri = [&](char const *cle) {
        // Missing gives 0, "0" and "1" are kept, and "7", "abc" or an empty element gives 1.
        boost::optional<ptree const &> const noeud = arbre.get_child_optional(cle);
        if (!noeud)
            return 0;
        std::optional<int32_t> const valeur = LisNombre<int32_t>(noeud->data());
        return valeur && (*valeur == 0 || *valeur == 1) ? *valeur : 1;
    };
    ColonneDeTri = tri("EtatCombinatoire.ColonneDeTri");
    {
        // The order is the data of the "EtatCombinatoire" element itself.
        boost::optional<ptree const &> const noeud = arbre.get_child_optional("EtatCombinatoire");
        std::optional<int32_t> const valeur = noeud ? LisNombre<int32_t>(noeud->data()) : std::nullopt;
        // The element may exist just to hold its children, so empty data counts as a missing order
        // and gives 0. Text that is present but is neither 0 nor 1 gives 1.
        OrdreDeTri = !noeud || noeud->data().empty() ? 0 : valeur && (*valeur == 0 || *valeur == 1) ? *valeur : 1;
    }
    // Dropped first, so that restoring over a used state does not mix its old groups with the
    // saved ones.
    devoilement.reset();
    if (boost::optional<ptree const &> const groupes = arbre.get_child_optional("EtatCombinatoire.EtatsDeDevoilement")) {
        EtatsDevoilement &carte = ModifieEtatsDevoilement();
        for (auto const &[nom, noeud] : *groupes) {
            // The limit counts distinct groups: a repeated group overwrites its entry and does not
            // enlarge the map. Entries read before the limit are kept.
            if (carte.size() >= kMaxEntrees)
                break;
            std::optional<int32_t> const groupe = LisNombre<int32_t>(nom);
            std::string const &valeur = noeud.data();
            // Any other text leaves the group out altogether, rather than recording it as folded.
            if (groupe && (valeur == "true" || valeur == "false" || valeur == "1" || valeur == "0"))
                carte[*groupe] = valeur == "true" || valeur == "1";
        }
    }
    etatListe.reset();
    if (boost::optional<ptree const &> const liste = arbre.get_child_optional("EtatCombinatoire.EtatListe")) {
        ListeEtat &valeurs = ModifieEtatListe();
        // Child names are not checked, only their data. A value that does not read is skipped and
        // the later ones move up: "4", "x", "9" gives 4, 9.
        for (auto const &[nom, noeud] : *liste) {
            if (valeurs.size() >= kMaxEntrees)
                break;
            if (std::optional<int32_t> const valeur = LisNombre<int32_t>(noeud.data()))
                valeurs.push_back(*valeur);
        }
    }
    EtatAbstrait::Restaure(perso, arbre);
}
