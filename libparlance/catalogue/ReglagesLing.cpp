/*
 * Builds the catalogue of linguistic settings from a declaration table and gives typed access to
 * its nodes by their position, a list number and an index in that list. Two constant tables drive
 * it: the declarations describe the nodes to create, and the contract lists the entries that
 * accessors may rely on. Static assertions check each table and then compare the two, so a
 * mismatch stops the build. The constructor turns the rows into nodes held in tableaux, which
 * later calls read and modify through Entree. The accessors generated by macros at the end are
 * also checked against the contract at compile time.
 */
#include "libparlance/catalogue/ReglagesLing.h"

#include <cassert>

namespace {

// The included list is a series of QUORVEL_REGLAGE lines, so this macro alone decides which fields
// are kept and in what order. The genre is written there as a bare enumerator name and qualified
// here.
constexpr EntreeContratReglagesLing kContrat[] = {
#define QUORVEL_REGLAGE(liste, index, cle, description, genre)                                                        \
    {liste, index, cle, description, eGenreReglageLing::genre},
#include "libparlance/catalogue/ContratReglagesLing.inc"
#undef QUORVEL_REGLAGE
};

// The contract is ordered by list then index, has no duplicate, and stays inside
// the lists' sizes; every entry has either a key or a description.
constexpr bool ContratCoherent()
{
    // Runs at compile time over neighbouring entries, so a single pass proves both the order and
    // the absence of duplicates.
    for (std::size_t i = 0; i < std::size(kContrat); ++i) {
        EntreeContratReglagesLing const &e = kContrat[i];
        // The list number is tested first because it then indexes kTaillesListes. ContratSuivi
        // later relies on these bounds to reach a row without checking it again.
        if (e.liste >= ReglagesLing::kNbAssocReglages || e.index >= ReglagesLing::kTaillesListes[e.liste])
            return false;
        // Equal emptiness means that both texts are present or both are missing, and either case
        // is refused. An entry with a key is a stored setting, and one with a description is a
        // structural node.
        if (e.cle.empty() == e.description.empty())
            return false;
        // The first entry has no predecessor to compare with.
        if (i > 0) {
            EntreeContratReglagesLing const &p = kContrat[i - 1];
            // The order is strict: (2, 9) followed by (4, 1) passes, while (2, 9) followed by (2,
            // 9) or (2, 6) fails because the index does not grow within the list.
            if (p.liste > e.liste || (p.liste == e.liste && p.index >= e.index))
                return false;
        }
    }
    return true;
}
// Must hold before ContratSuivi means anything, since that check turns the contract's positions
// into row numbers.
static_assert(ContratCoherent());

// The declaration table. Its only message with a context is the address of the
// compatible software, whose translation is the address of the page in English.
constexpr std::string_view kAdresseLogicielsCompatiblesVigimel = ReglagesLing::kAdresseLogicielsCompatiblesVigimel;

// Shorthands for the rows of the included declarations, undefined again right after the table.
// They have to yield constant expressions because kDeclarations is constexpr.
#define QUORVEL_LING(texte) ChaineLocalisable(texte, {}, "Ling")
#define QUORVEL_LING_CONTEXTE(texte, contexte) ChaineLocalisable(texte, contexte, "Ling")
#define QUORVEL_SANS_DOMAINE(texte) ChaineLocalisable::ChaineNonLocalisable(texte)
#define QUORVEL_SANS_TEXTE ChaineLocalisable()

// One row for each node, in the order in which the constructor creates them. The class is written
// as a bare enumerator name in the included rows, and the synchronisation is cast to its
// enumeration here.
constexpr DeclarationReglageLing kDeclarations[] = {
#define QUORVEL_DECLARATION(tableau, index, classe, type, parent, cle, valeur, titre, explication, impact, options,  \
                            ajoutees, synchro, ancienneCle, nomAction, defaut)                                        \
    {tableau,  index,    eClasseReglageLing::classe, type,    parent,                                    cle,         \
     valeur,   titre,    explication,                impact,  options,                                   ajoutees,    \
     static_cast<Reglage::eSynchro>(synchro),        ancienneCle, nomAction, defaut},
#include "libparlance/catalogue/DeclarationsReglagesLing.inc"
#undef QUORVEL_DECLARATION
};

#undef QUORVEL_LING
#undef QUORVEL_LING_CONTEXTE
#undef QUORVEL_SANS_DOMAINE
#undef QUORVEL_SANS_TEXTE

// The tables locked as a whole once every node is declared.
constexpr unsigned int kTableauxVerrouilles[] = {ReglagesLing::kAssocControleDAcces,
                                                 ReglagesLing::kAssocInterfComplements,
                                                 ReglagesLing::kAssocHorsArborescenceVerrouillay};

// The position in kDeclarations of the first row of a table.
constexpr std::size_t DebutTableau(unsigned int tableau)
{
    // Adds up the sizes of the tables that come before. If tables 0 and 1 held 1 and 16 rows,
    // table 2 would start at row 17 and its index 6 would be row 23. Called with kNbAssocReglages,
    // it gives the total number of rows.
    std::size_t debut = 0;
    for (unsigned int t = 0; t < tableau; ++t)
        debut += ReglagesLing::kTaillesListes[t];
    return debut;
}

constexpr bool CleEgale(char const *cle, std::string_view attendue)
{
    // A declaration without a key holds a null pointer where the contract holds an empty view. The
    // null case is handled apart because a string_view must not be built from a null pointer.
    return cle == nullptr ? attendue.empty() : std::string_view(cle) == attendue;
}

// The rows come table by table, each table's indexes 0, 1, 2 ... to its size; a
// parent precedes its child in the same table; the classes whose constructor
// takes no options or synchronisation declare none, an action has no key and no
// impact, and only an action has an action name.
constexpr bool DeclarationsCoherentes()
{
    // Compared first so that the row counter below can't run past the end of kDeclarations. Adding
    // a row therefore also means raising its table's size in kTaillesListes.
    if (std::size(kDeclarations) != DebutTableau(ReglagesLing::kNbAssocReglages))
        return false;
    // Counts rows across the whole array, while index starts again at 0 for each table.
    std::size_t i = 0;
    for (unsigned int t = 0; t < ReglagesLing::kNbAssocReglages; ++t)
        for (unsigned int index = 0; index < ReglagesLing::kTaillesListes[t]; ++index, ++i) {
            DeclarationReglageLing const &d = kDeclarations[i];
            // The constructor opens a new table when it meets index 0 and appends the rows that
            // follow, so a row out of place would put its node in a different slot from the one
            // its identifier names.
            if (d.tableau != t || d.index != index)
                return false;
            // A parent of -1 marks a root. Row 5 may name -1 to 4, and row 0 can only be a root.
            // The index is cast to int because comparing -1 with an unsigned value would turn it
            // into a huge number.
            if (d.parent < -1 || d.parent >= static_cast<int>(index))
                return false;
            // CreeNoeud passes neither options nor synchronisation to these three classes, so a
            // value declared in such a row would be dropped silently. Options for them go in the
            // added options, which the constructor applies afterwards.
            bool const sansOptions = d.classe == eClasseReglageLing::Chaine ||
                                     d.classe == eClasseReglageLing::ListeChaines ||
                                     d.classe == eClasseReglageLing::ListeChainesEtBool;
            if (sansOptions && (d.options != 0 || d.synchro != Reglage::kSynchroCommeParent))
                return false;
            // The comparison works both ways: an action without a name and a name on another class
            // are both refused. CreeNoeud builds a string from the name of an action without
            // testing it for null.
            bool const action = d.classe == eClasseReglageLing::Action;
            if (action != (d.nomAction != nullptr))
                return false;
            // These are the fields of a row that CreeNoeud leaves out when it creates an action.
            if (action && (d.cle != nullptr || d.impact != 0 || d.synchro != Reglage::kSynchroCommeParent))
                return false;
        }
    return true;
}
static_assert(DeclarationsCoherentes(), "the declaration table is out of order");

constexpr bool ClasseConvient(eClasseReglageLing classe, eGenreReglageLing genre)
{
    // Noeud accepts any class, because an accessor of that kind hands back the node without
    // reading a typed value. The other kinds require exactly one class, so a ListeChainesEtBool or
    // an Action can be reached only as a Noeud.
    switch (genre) {
    case eGenreReglageLing::Noeud: return true;
    case eGenreReglageLing::Booleen: return classe == eClasseReglageLing::Booleen;
    case eGenreReglageLing::Entier: return classe == eClasseReglageLing::Entier;
    case eGenreReglageLing::Chaine: return classe == eClasseReglageLing::Chaine;
    case eGenreReglageLing::ListeChaines: return classe == eClasseReglageLing::ListeChaines;
    }
    return false;
}

// Every entry of the accessors' contract designates the declared node of that key
// and kind (a structural entry: a node without key).
constexpr bool ContratSuivi()
{
    // Links the two tables. For an entry with a key, the key itself proves that the right node
    // sits at that position. For a structural entry the check proves only that the node there has
    // no key, so its position must be kept in step by hand when rows move.
    for (EntreeContratReglagesLing const &e : kContrat) {
        // No bounds test is needed: ContratCoherent has limited the list and index, and
        // DeclarationsCoherentes has proved that the rows follow the table sizes.
        DeclarationReglageLing const &d = kDeclarations[DebutTableau(e.liste) + e.index];
        if (!CleEgale(d.cle, e.cle) || !ClasseConvient(d.classe, e.genre))
            return false;
    }
    return true;
}
static_assert(ContratSuivi(), "an accessor's node is not declared where the contract says");

// Makes the node for one row with the constructor of its class. The result is a raw pointer that
// the caller must store at once. The parent has to exist already, or be null for a root. Fields
// that a class has no parameter for are ignored here, which is why DeclarationsCoherentes
// restricts several of them.
Reglage *CreeNoeud(DeclarationReglageLing const &d, IdReglage id, Reglage *parent)
{
    switch (d.classe) {
    case eClasseReglageLing::Booleen:
        // The table keeps one integer column for values, so a Boolean is declared as a number and
        // anything other than 0 means true.
        return new ReglageDeTypeBooleen(id, d.type, d.titre, parent, d.explication, d.impact, d.cle, d.valeur != 0,
                                        d.options, d.synchro);
    case eClasseReglageLing::Entier:
        return new ReglageDeTypeEntier(id, d.type, d.titre, parent, d.explication, d.impact, d.cle, d.valeur,
                                       d.options, d.synchro);
    case eClasseReglageLing::Chaine:
        return new ReglageDeTypeChaine(id, d.type, d.titre, parent, d.explication, d.impact, d.cle, d.valeur);
    case eClasseReglageLing::ListeChaines:
        // The declared value is not passed on for either of the two list classes.
        return new ReglageDeTypeListeDeChaines(id, d.type, d.titre, parent, d.explication, d.impact, d.cle);
    case eClasseReglageLing::ListeChainesEtBool:
        return new ReglageDeTypeListeDeChainesEtBool(id, d.type, d.titre, parent, d.explication, d.impact, d.cle);
    case eClasseReglageLing::Action:
        return new ReglageAction(id, d.type, d.titre, parent, d.explication,
                                 UniChaine(d.nomAction, UniChaine::kCodageUTF8), d.valeur, UniChaine(), d.options);
    // Leaves the switch for the plain node built below, which takes a key, options and
    // synchronisation but no value.
    case eClasseReglageLing::Noeud:
        break;
    }
    return new Reglage(id, d.type, d.titre, parent, d.explication, d.impact, d.cle, d.options, d.synchro);
}

// The run-time counterpart of ClasseConvient, applied to the object instead of its row. It is
// called only from an assertion, hence maybe_unused for builds where assertions are compiled out.
// Being a dynamic_cast, the test also accepts a class derived from the one named.
[[maybe_unused]] bool GenreConvient(Reglage const *reglage, eGenreReglageLing genre)
{
    switch (genre) {
    case eGenreReglageLing::Noeud: return true;
    case eGenreReglageLing::Booleen: return dynamic_cast<ReglageDeTypeBooleen const *>(reglage) != nullptr;
    case eGenreReglageLing::Entier: return dynamic_cast<ReglageDeTypeEntier const *>(reglage) != nullptr;
    case eGenreReglageLing::Chaine: return dynamic_cast<ReglageDeTypeChaine const *>(reglage) != nullptr;
    case eGenreReglageLing::ListeChaines:
        return dynamic_cast<ReglageDeTypeListeDeChaines const *>(reglage) != nullptr;
    }
    return false;
}

using G = eGenreReglageLing;

} // namespace

// The span views a constant with static storage, so it stays valid for the whole run. Its entries
// are sorted strictly by list and then index, which a caller may use for searching.
std::span<EntreeContratReglagesLing const> ContratReglagesLing()
{
    return kContrat;
}

// The rows are in creation order, with a parent before its children, so a reader can rebuild the
// tree in one pass as the constructor does.
std::span<DeclarationReglageLing const> DeclarationsReglagesLing()
{
    return kDeclarations;
}

// Nothing in a row is checked here, since the static assertions have already proved the order, the
// parents and the sizes. Former keys, added options and defaults come in later passes because they
// act on nodes that must already exist.
ReglagesLing::ReglagesLing(ContextePerso const &contexte) : ReglagesLinguistiques(contexte)
{
    // One pass over the rows, which come table by table in declaration order: a
    // parent is always already built. Each slot is taken before its node is made,
    // so that a failed allocation leaves no node unowned.
    tableaux.reserve(kNbAssocReglages);
    for (DeclarationReglageLing const &d : kDeclarations) {
        // A table is opened by its row of index 0, so each list needs at least one row: an empty
        // one would open no table and shift the numbers of those after it. Reserving the exact
        // size keeps the later push_back calls from reallocating.
        if (d.index == 0)
            tableaux.emplace_back().reserve(kTaillesListes[d.tableau]);
        Tableau &tableau = tableaux.back();
        // The parent's index counts within the same table, so it is looked up in the table being
        // filled and not in the whole catalogue.
        Reglage *parent = d.parent < 0 ? nullptr : tableau[static_cast<std::size_t>(d.parent)];
        tableau.push_back(nullptr);
        tableau.back() = CreeNoeud(d, DonneIdReglage(static_cast<typAssocReglages>(d.tableau), d.index), parent);
    }

    CreeMapReglagesParCle();

    // Settings renamed since older versions read their former key when theirs is
    // absent, taking the value unchanged.
    for (DeclarationReglageLing const &d : kDeclarations)
        if (d.ancienneCle != nullptr)
            tableaux[d.tableau][d.index]->MetsAncienneCle(d.ancienneCle, false);

    // Added options are kept apart from those given to the constructors because they can reach a
    // node of any class, including those whose constructor takes no options.
    for (DeclarationReglageLing const &d : kDeclarations)
        if (d.optionsAjoutees != 0)
            tableaux[d.tableau][d.index]->AjouteOption(d.optionsAjoutees);

    AppliqueDefautsDeConstruction();

    // Last, so that nothing above is refused by a lock.
    for (unsigned int t : kTableauxVerrouilles)
        for (Reglage *reglage : tableaux[t])
            reglage->AjouteOption(Reglage::kOptionVerrouille);
}

ReglagesLing::~ReglagesLing() = default;

// Checks by assertion alone, so it does nothing when assertions are compiled out, and callers that
// must survive a missing list test for it themselves.
void ReglagesLing::VerifieListe([[maybe_unused]] unsigned int liste) const
{
    assert(liste < tableaux.size() && "list of linguistic settings not filled");
    // The first half of the condition keeps kTaillesListes from being read past its end: a list
    // numbered kNbAssocReglages or more has no declared size to compare with.
    assert(liste >= kNbAssocReglages || tableaux[liste].size() == kTaillesListes[liste]);
}

// The common way to a node. The method is const, yet the node it returns can be modified:
// constness protects the tables, not the settings in them. Without assertions, a list or index out
// of range is undefined behaviour.
Reglage *ReglagesLing::Entree(unsigned int liste, unsigned int index) const
{
    VerifieListe(liste);
    assert(index < tableaux[liste].size() && "index beyond its list of linguistic settings");
    return tableaux[liste][index];
}

Reglage *ReglagesLing::Entree(unsigned int liste, unsigned int index, eGenreReglageLing genre) const
{
    Reglage *reglage = Entree(liste, index);
    // The null test comes first because GenreConvient accepts any pointer, even a null one, for
    // the kind Noeud.
    assert(reglage != nullptr && GenreConvient(reglage, genre) && "linguistic setting of another kind");
    (void)genre;
    // The kind serves only as a check. The node comes back as its base class, and callers read or
    // write the value through that class without a cast.
    return reglage;
}

// Needs no catalogue contents, so an identifier can be formed from a position alone. The
// constructor gives each node the identifier made here, which keeps the two in agreement.
IdReglage ReglagesLing::DonneIdReglage(typAssocReglages liste, unsigned int index)
{
    return IdReglage(IdReglage::kIdReglageCommun, liste, index);
}

// The same type that DonneIdReglage puts in the identifiers it makes; the two must change
// together.
unsigned int ReglagesLing::DonneTypeIdReglage()
{
    return IdReglage::kIdReglageCommun;
}

IdReglage ReglagesLing::IdReglageVigimelPiecesJointes()
{
    // Index 5 is written out here as it is in the VigimelPiecesJointes accessors. This copy is not
    // covered by their contract check, so it has to follow if the row moves.
    return DonneIdReglage(kAssocCorrVigimel, 5);
}

// The caller receives a newly allocated catalogue and must delete it. The map is passed by
// reference to the copying constructor, so the caller can use its contents after the call.
ReglagesLinguistiques *ReglagesLing::Clone(std::map<Reglage *, Reglage *> &correspondance) const
{
    return new ReglagesLing(*this, correspondance);
}

ReglagesLinguistiques *ReglagesLing::Clone() const
{
    return new ReglagesLing(*this);
}

void ReglagesLing::AjouteLangueDAffichage(Reglage *parent)
{
    // Hands over the catalogue's own node and not a copy, so a change made under the parent is
    // what LocaleDAffichageInterface reads next. It goes ahead of the children already there.
    parent->InsereEnfantAuDebut(Entree(0, 0, G::Entier));
}

void ReglagesLing::AjoutePanneauControleDAcces(Reglage *panneau)
{
    VerifieListe(kAssocControleDAcces);
    // Reached with a missing list only when assertions are compiled out; the panel is then left as
    // it was.
    if (kAssocControleDAcces >= tableaux.size())
        return;
    // Copies the pointers and not the nodes. Whatever happens to this vector during the call, the
    // catalogue's table keeps its contents and order.
    std::vector<Reglage *> liste = tableaux[kAssocControleDAcces];
    MetsSousRacine(panneau, liste, false);
}

void ReglagesLing::AjouteReglageHorsArborescence(Reglage *racine)
{
    VerifieListe(kAssocHorsArborescence);
    if (kAssocHorsArborescence >= tableaux.size())
        return;
    std::vector<Reglage *> liste = tableaux[kAssocHorsArborescence];
    MetsSousRacine(racine, liste, false);
}

DLocale::eLocalePreferences ReglagesLing::LocaleDAffichageInterface() const
{
    // The stored integer is converted without a range check, so a value that matches no enumerator
    // is passed on as it is.
    return static_cast<DLocale::eLocalePreferences>(Entree(0, 0, G::Entier)->ValeurEntier());
}

eLangueAffichage ReglagesLing::LangueDAffichageInterface() const
{
    // Derived at each call and not stored, so it can't disagree with the display locale.
    return DLocale::LangueAffichageSelonDLocaleAffichage(LocaleDAffichageInterface());
}

bool ReglagesLing::FiltreDialoguesLangue() const
{
    // The filter counts only while the general dialogue setting, (2, 6), is on as well. With (2,
    // 6) off and (2, 9) on the answer is false, though the node from ReglageFiltreDialoguesLangue
    // still holds true.
    return Entree(2, 6, G::Booleen)->ValeurBooleen() && Entree(2, 9, G::Booleen)->ValeurBooleen();
}

bool ReglagesLing::FiltreDialoguesStyle() const
{
    // Same rule as for the language filter, with (2, 10) as the particular setting under (2, 6).
    return Entree(2, 6, G::Booleen)->ValeurBooleen() && Entree(2, 10, G::Booleen)->ValeurBooleen();
}

uint32_t ReglagesLing::LanguesActivesVigimel() const
{
    int valeur = Entree(4, 1, G::Entier)->ValeurEntier();
    // A stored 0 stands for the default mask 6, binary 110. So 0 reads as 6, while 2 reads as 2.
    return valeur == 0 ? 6u : static_cast<uint32_t>(valeur);
}

void ReglagesLing::MetsLanguesActivesVigimel(uint32_t masqueLangues)
{
    // The inverse of the reading above: 6 is stored as 0 and 2 as 2. An empty mask is also stored
    // as 0 and so reads back as 6. The constant must stay the same in both methods.
    Entree(4, 1, G::Entier)->MetsValeur(masqueLangues == 6u ? 0 : static_cast<int>(masqueLangues));
}

void ReglagesLing::MetsNiveauFiltrage(typNiveauFiltrage niveau)
{
    Entree(6, 1, G::Booleen)->MetsValeur(static_cast<int>(niveau));
}

void ReglagesLing::MetsMoteurRechercheExterne(eMoteurRechercheExterne moteur)
{
    // Stores the enumerator's number in the node that MoteurRechercheExterne returns.
    Entree(7, 11, G::Entier)->MetsValeur(static_cast<int>(moteur));
}

char16_t ReglagesLing::CarEspaceFine() const
{
    // The stored integer is compared and never returned as a character. Anything other than the
    // non-breaking thin space, 0 included, gives the ordinary thin space.
    return Entree(8, 1, G::Entier)->ValeurEntier() == kEspaceFineInsecable ? kEspaceFineInsecable : kEspaceFine;
}

void ReglagesLing::MetsAlphabetPhonetique(typAlphabetPhonetique alphabet)
{
    Entree(13, 7, G::Entier)->MetsValeur(static_cast<int>(alphabet));
}

void ReglagesLing::MetsChaineDicoAlerteSerialisay(UniChaine chaine)
{
    // Takes the string by value and moves it on, so a caller that gives up its string avoids a
    // copy. The setters made by QUORVEL_METS_CHAINE take a reference and copy from it.
    Entree(13, 14, G::Chaine)->MetsValeur(std::move(chaine));
}

void ReglagesLing::MetsCheminAlertesMasquees(UniChemin const &chemin)
{
    // The setting holds text, so the path is converted here and converted back by
    // DonneCheminAlertesMasquees, which reads the same entry.
    Entree(13, 19, G::Chaine)->MetsValeur(UniChaine(chemin));
}

namespace {

// Whether the contract holds that entry with that kind. The plain accessors below
// read only such entries, so that the catalogue is bound to create each node one
// of them reads, where it reads it.
constexpr bool DansLeContrat(unsigned int liste, unsigned int index, eGenreReglageLing genre)
{
    // The kind must be identical, which is stricter than ClasseConvient: an entry held as Booleen
    // is refused to an accessor that asks for a Noeud.
    for (EntreeContratReglagesLing const &e : kContrat)
        if (e.liste == liste && e.index == index && e.genre == genre)
            return true;
    return false;
}

} // namespace

// The plain accessors: one entry each, converted.
#define QUORVEL_CONTRAT(nom, liste, index, genre)                                                                     \
    static_assert(DansLeContrat(liste, index, G::genre), #nom " reads an entry the contract does not hold");
// Gives the node itself, for callers that need more than its value. As an example,
// ReglageVigimelTypo becomes a check that the contract holds (4, 7) as Booleen, followed by a
// method returning Entree(4, 7, G::Booleen).
#define QUORVEL_NOEUD(nom, liste, index, genre)                                                                       \
    QUORVEL_CONTRAT(nom, liste, index, genre)                                                                         \
    Reglage *ReglagesLing::nom() const { return Entree(liste, index, G::genre); }
// Gives the value alone. A setting can have this reader and a node accessor side by side, as (4,
// 7) does, and both then reach the same node.
#define QUORVEL_BOOLEEN(nom, liste, index)                                                                            \
    QUORVEL_CONTRAT(nom, liste, index, Booleen)                                                                       \
    bool ReglagesLing::nom() const { return Entree(liste, index, G::Booleen)->ValeurBooleen(); }
// Writes to the node that the reader of the same position uses, so the two lines must carry the
// same list and index; the contract check sees each line separately.
#define QUORVEL_METS_BOOLEEN(nom, liste, index)                                                                       \
    QUORVEL_CONTRAT(nom, liste, index, Booleen)                                                                       \
    void ReglagesLing::nom(bool valeur) { Entree(liste, index, G::Booleen)->MetsValeur(valeur); }
// The type argument is the one the method returns. The conversion is a plain cast, so a stored
// number outside the enumeration is not caught.
#define QUORVEL_ENTIER(nom, liste, index, type)                                                                       \
    QUORVEL_CONTRAT(nom, liste, index, Entier)                                                                        \
    type ReglagesLing::nom() const { return static_cast<type>(Entree(liste, index, G::Entier)->ValeurEntier()); }
#define QUORVEL_CHAINE(nom, liste, index)                                                                             \
    QUORVEL_CONTRAT(nom, liste, index, Chaine)                                                                        \
    UniChaine ReglagesLing::nom() const { return Entree(liste, index, G::Chaine)->ValeurChaine(); }
// Copies the caller's string explicitly, so the caller keeps its own unchanged.
#define QUORVEL_METS_CHAINE(nom, liste, index)                                                                        \
    QUORVEL_CONTRAT(nom, liste, index, Chaine)                                                                        \
    void ReglagesLing::nom(UniChaine const &valeur) { Entree(liste, index, G::Chaine)->MetsValeur(UniChaine(valeur)); }
// The contract knows no kind for paths: they are stored as Chaine and converted at each reading.
#define QUORVEL_CHEMIN(nom, liste, index)                                                                             \
    QUORVEL_CONTRAT(nom, liste, index, Chaine)                                                                        \
    UniChemin ReglagesLing::nom() const { return UniChemin(Entree(liste, index, G::Chaine)->ValeurChaine()); }

// Each line names a position, so moving a row in the declarations means changing the contract and
// these numbers together. Some nodes have two names: PanneauPourMonUsage and PanneauPourMonStyle
// are both (1, 8), and SeuilPhrasesLongues and LisibilitePhraseLongueur both read (19, 2). A
// change to such a node is seen under both names.
QUORVEL_NOEUD(PanneauCorrecteurGeneral, 1, 1, Noeud)
QUORVEL_NOEUD(PanneauCorrecteurExclusions, 1, 2, Noeud)
QUORVEL_NOEUD(PanneauCorrecteurAlertesMasquees, 1, 3, Noeud)
QUORVEL_NOEUD(PanneauCorrecteurVigimel, 1, 4, Noeud)
QUORVEL_NOEUD(PanneauLingGenerale, 1, 6, Noeud)
QUORVEL_NOEUD(PanneauLingAuteur, 1, 7, Noeud)
QUORVEL_NOEUD(PanneauPourMonUsage, 1, 8, Noeud)
QUORVEL_NOEUD(PanneauPourMonStyle, 1, 8, Noeud)
QUORVEL_NOEUD(PanneauLingConfusions, 1, 9, Noeud)
QUORVEL_NOEUD(PanneauLingMajuscules, 1, 10, Noeud)
QUORVEL_NOEUD(PanneauLingPonctuation, 1, 11, Noeud)
QUORVEL_NOEUD(PanneauPourMaTypo, 1, 13, Noeud)
QUORVEL_NOEUD(PanneauTypoEspaces, 1, 14, Noeud)
QUORVEL_NOEUD(PanneauTypoConventions, 1, 15, Noeud)

QUORVEL_BOOLEEN(RetourDeChariotEstFinDePhrase, 2, 1)
QUORVEL_BOOLEEN(RetourDeChariotEstFinDePara, 2, 2)
QUORVEL_BOOLEEN(SignalerBlocsLangue, 2, 4)
QUORVEL_BOOLEEN(SignalerBlocsDialogue, 2, 6)
QUORVEL_NOEUD(ReglageFiltreDialoguesLangue, 2, 9, Booleen)
QUORVEL_NOEUD(ReglageFiltreDialoguesStyle, 2, 10, Booleen)
QUORVEL_BOOLEEN(TraiteDetectionsMultiples, 2, 12)
QUORVEL_BOOLEEN(CorrigeLangueEtTypo, 2, 13)
QUORVEL_BOOLEEN(CorrigeLesMotsEntiers, 2, 14)
QUORVEL_BOOLEEN(ReformulerAutoRuptures, 2, 15)
QUORVEL_NOEUD(ReglageReformulerAutoRuptures, 2, 15, Booleen)
QUORVEL_BOOLEEN(DonneConserverDonneesEtatCorr, 2, 17)

QUORVEL_BOOLEEN(VigimelPiecesJointes, 4, 5)
QUORVEL_NOEUD(ReglageVigimelPiecesJointes, 4, 5, Booleen)
QUORVEL_NOEUD(ReglageVigimelCorrection, 4, 6, Booleen)
QUORVEL_BOOLEEN(VigimelTientCompteDeTypo, 4, 7)
QUORVEL_NOEUD(ReglageVigimelTypo, 4, 7, Booleen)
QUORVEL_BOOLEEN(VigimelTonVexant, 4, 8)
QUORVEL_NOEUD(ReglageVigimelTonVexant, 4, 8, Booleen)
QUORVEL_NOEUD(ReglageVigimelListeLogiciels, 4, 9, Noeud)
QUORVEL_BOOLEEN(ExclusTexteReprisCourriel, 4, 11)
QUORVEL_NOEUD(ReglageVigimelExclusTexteRepris, 4, 11, Booleen)
QUORVEL_NOEUD(ReglageVigimelExclureAdresses, 4, 14, Booleen)
QUORVEL_NOEUD(ReglageVigimelAdressesExclues, 4, 15, ListeChaines)

QUORVEL_NOEUD(PanneauMaisonMotsIgnores, 5, 0, Noeud)
QUORVEL_BOOLEEN(MarquerMotsIgnores, 5, 1)

QUORVEL_NOEUD(DonneNiveauFiltrage, 6, 1, Booleen)
QUORVEL_NOEUD(DonneFiltrerContenuAdulteWikipedia, 6, 2, Booleen)
QUORVEL_METS_BOOLEEN(MetsFiltrerContenuAdulteWikipedia, 6, 2)
QUORVEL_NOEUD(DonneGroupeControleDAccesAudio, 6, 3, Noeud)
QUORVEL_NOEUD(DonneDesactiverAudioDico, 6, 4, Booleen)
QUORVEL_METS_BOOLEEN(MetsDesactiverAudioDico, 6, 4)
QUORVEL_NOEUD(DonneGroupeControleDAccesReformulation, 6, 5, Noeud)
QUORVEL_NOEUD(DonneDesactiverReformulation, 6, 6, Booleen)
QUORVEL_METS_BOOLEEN(MetsDesactiverReformulation, 6, 6)

QUORVEL_NOEUD(DonneAccesComplementGlobal, 7, 0, Booleen)
QUORVEL_METS_BOOLEEN(MetsAccesComplementGlobal, 7, 0)
QUORVEL_NOEUD(DonneAccesWikipedia, 7, 1, Booleen)
QUORVEL_METS_BOOLEEN(MetsAccesWikipedia, 7, 1)
QUORVEL_NOEUD(DonneAccesMoteurCartes, 7, 2, Booleen)
QUORVEL_METS_BOOLEEN(MetsAccesMoteurCartes, 7, 2)
QUORVEL_NOEUD(MoteurGDT, 7, 3, Booleen)
QUORVEL_METS_BOOLEEN(MetsMoteurGDT, 7, 3)
QUORVEL_NOEUD(MoteurTermium, 7, 4, Booleen)
QUORVEL_METS_BOOLEEN(MetsMoteurTermium, 7, 4)
QUORVEL_NOEUD(MoteurGoogleNgrams, 7, 5, Booleen)
QUORVEL_METS_BOOLEEN(MetsMoteurGoogleNgrams, 7, 5)
QUORVEL_NOEUD(MoteurGoogleTrends, 7, 6, Booleen)
QUORVEL_METS_BOOLEEN(MetsMoteurGoogleTrends, 7, 6)
QUORVEL_NOEUD(MoteurUNTerm, 7, 7, Booleen)
QUORVEL_METS_BOOLEEN(MetsMoteurUNTerm, 7, 7)
QUORVEL_NOEUD(MoteurAcademieMedecine, 7, 8, Booleen)
QUORVEL_METS_BOOLEEN(MetsMoteurAcademieMedecine, 7, 8)
QUORVEL_NOEUD(MoteurAcademiePharmacie, 7, 9, Booleen)
QUORVEL_METS_BOOLEEN(MetsMoteurAcademiePharmacie, 7, 9)
QUORVEL_NOEUD(DonneAccesRechercheWeb, 7, 10, Booleen)
QUORVEL_METS_BOOLEEN(MetsAccesRechercheWeb, 7, 10)
QUORVEL_NOEUD(MoteurRechercheExterne, 7, 11, Entier)

QUORVEL_NOEUD(ReglageEspaceFine, 8, 0, Noeud)
QUORVEL_NOEUD(ReglageLangueMaternelle, 8, 4, Entier)

QUORVEL_NOEUD(PanneauMaisonComplementsUtilisateur, 9, 0, ListeChaines)
QUORVEL_NOEUD(ComplementsUtilisateur, 9, 0, ListeChaines)
QUORVEL_NOEUD(MoteurCartes, 9, 1, Entier)
QUORVEL_NOEUD(ReglageQuorvelWeb, 10, 0, Noeud)
QUORVEL_NOEUD(ReglageInterfaceApparenceQuorvelWeb, 11, 1, Noeud)
QUORVEL_NOEUD(ReglageQuorvelWebAdmin, 12, 0, Noeud)
QUORVEL_NOEUD(DonneDesactiverTraductionsDico, 12, 2, Booleen)

QUORVEL_NOEUD(ReglageHorsArborescence, 13, 0, Noeud)
QUORVEL_BOOLEEN(AffichePhonetiqueConj, 13, 2)
QUORVEL_METS_BOOLEEN(MetsAffichePhonetiqueConj, 13, 2)
QUORVEL_BOOLEEN(ReglRapideAlertes, 13, 3)
QUORVEL_METS_BOOLEEN(MetsReglRapideAlertes, 13, 3)
QUORVEL_NOEUD(ReglageAfficherAlertes, 13, 3, Booleen)
QUORVEL_BOOLEEN(AfficheTraductionsDefs, 13, 4)
QUORVEL_METS_BOOLEEN(MetsAfficheTraductionsDefs, 13, 4)
QUORVEL_BOOLEEN(AfficheTraductionsCooc, 13, 5)
QUORVEL_METS_BOOLEEN(MetsAfficheTraductionsCooc, 13, 5)
QUORVEL_BOOLEEN(AffichePhonetiqueDefs, 13, 6)
QUORVEL_METS_BOOLEEN(MetsAffichePhonetiqueDefs, 13, 6)
QUORVEL_ENTIER(DonneAlphabetPhonetique, 13, 7, ReglagesLing::typAlphabetPhonetique)
QUORVEL_BOOLEEN(DicoAlerteDefautInitialisay, 13, 10)
QUORVEL_METS_BOOLEEN(MetsDicoAlerteDefautInitialisay, 13, 10)
QUORVEL_BOOLEEN(DicoPersoDefautInitialisay, 13, 11)
QUORVEL_METS_BOOLEEN(MetsDicoPersoDefautInitialisay, 13, 11)
QUORVEL_NOEUD(ReglageLangueMaternelleInitialisay, 13, 12, Booleen)
QUORVEL_CHAINE(DonneChaineDicoPersoSerialisay, 13, 13)
QUORVEL_METS_CHAINE(MetsChaineDicoPersoSerialisay, 13, 13)
QUORVEL_NOEUD(ReglageDicoPersoSerialisay, 13, 13, Chaine)
QUORVEL_CHAINE(DonneChaineDicoAlerteSerialisay, 13, 14)
QUORVEL_NOEUD(ReglageDicoAlerteSerialisay, 13, 14, Chaine)
QUORVEL_CHAINE(DonneChaineDicoPersoOrganisationSerialisay, 13, 15)
QUORVEL_METS_CHAINE(MetsChaineDicoPersoOrganisationSerialisay, 13, 15)
QUORVEL_NOEUD(ReglageDicoPersoOrganisationSerialisay, 13, 15, Chaine)
QUORVEL_CHAINE(DonneChaineDicoAlerteOrganisationSerialisay, 13, 16)
QUORVEL_METS_CHAINE(MetsChaineDicoAlerteOrganisationSerialisay, 13, 16)
QUORVEL_NOEUD(ReglageDicoAlerteOrganisationSerialisay, 13, 16, Chaine)
QUORVEL_CHAINE(DonneChaineDicoPersoAChargerSerialisay, 13, 17)
QUORVEL_METS_CHAINE(MetsChaineDicoPersoAChargerSerialisay, 13, 17)
QUORVEL_NOEUD(ReglageDicoPersoAChargerSerialisay, 13, 17, Chaine)
QUORVEL_CHAINE(DonneChaineDicoAlerteAChargerSerialisay, 13, 18)
QUORVEL_METS_CHAINE(MetsChaineDicoAlerteAChargerSerialisay, 13, 18)
QUORVEL_NOEUD(ReglageDicoAlerteAChargerSerialisay, 13, 18, Chaine)
QUORVEL_CHEMIN(DonneCheminAlertesMasquees, 13, 19)
QUORVEL_NOEUD(ReglageCheminAlertesMasquees, 13, 19, Chaine)
QUORVEL_CHEMIN(DonneCheminDossierEtatCorr, 13, 20)
QUORVEL_ENTIER(DonneIntervalleEnregEtatCorr, 13, 21, int)
QUORVEL_ENTIER(DonneLimiteEspaceEtatCorr, 13, 22, int)
QUORVEL_ENTIER(DonneLimiteNbFichiersEtatCorr, 13, 23, int)
QUORVEL_BOOLEEN(DonneConserverEtatCorrDocAnonyme, 13, 24)
QUORVEL_ENTIER(DonneDureeDocAnonymeEtatCorr, 13, 25, int)
QUORVEL_ENTIER(DonneTempsMaxSynchroEtatCorr, 13, 26, int)
QUORVEL_BOOLEEN(SurlignePrepositions, 13, 27)
QUORVEL_METS_BOOLEEN(MetsSurlignePrepositions, 13, 27)
QUORVEL_BOOLEEN(AfficheExemplesSupplementaires, 13, 28)
QUORVEL_METS_BOOLEEN(MetsAfficheExemplesSupplementaires, 13, 28)
QUORVEL_BOOLEEN(CorrectionNeuronaleActive, 13, 29)
QUORVEL_BOOLEEN(SujetConjugEstMasculin, 13, 30)
QUORVEL_METS_BOOLEEN(MetsSujetConjugEstMasculin, 13, 30)
QUORVEL_BOOLEEN(AfficheDefsDesLocutions, 13, 31)
QUORVEL_METS_BOOLEEN(MetsAfficheDefsDesLocutions, 13, 31)
QUORVEL_BOOLEEN(AfficheDecoupageSyll, 13, 32)
QUORVEL_METS_BOOLEEN(MetsAfficheDecoupageSyll, 13, 32)

QUORVEL_NOEUD(ReglageStyleRepetitions, 15, 0, Noeud)
QUORVEL_NOEUD(ReglageStyleTournures, 15, 1, Noeud)
QUORVEL_NOEUD(ReglageStyleVocabulaire, 15, 2, Noeud)
QUORVEL_NOEUD(ReglageLisibilite, 15, 3, Noeud)
QUORVEL_NOEUD(ReglageInclusivite, 15, 4, Noeud)
QUORVEL_NOEUD(ReglagePragmatique, 15, 5, Noeud)
QUORVEL_NOEUD(ReglageSemantique, 15, 6, Noeud)

QUORVEL_ENTIER(RepetitionsEmpan, 16, 3, int)
QUORVEL_BOOLEEN(RepetitionsFiltreIntelligent, 16, 6)
QUORVEL_BOOLEEN(RepetitionsMotsMemeFamille, 16, 7)
QUORVEL_BOOLEEN(RepetitionsInclNoms, 16, 10)
QUORVEL_BOOLEEN(RepetitionsInclAdjectifs, 16, 11)
QUORVEL_BOOLEEN(RepetitionsInclVerbes, 16, 12)
QUORVEL_ENTIER(NiveauVerbesTernes, 17, 3, ReglagesLing::_3Choix)
QUORVEL_BOOLEEN(DetecteVerbeTerneEtre, 17, 7)
QUORVEL_ENTIER(NiveauPassives, 18, 3, ReglagesLing::_3Choix)
QUORVEL_ENTIER(NiveauImpers, 18, 10, ReglagesLing::_3Choix)
QUORVEL_ENTIER(NiveauNeg, 18, 17, ReglagesLing::_3Choix)
QUORVEL_ENTIER(NiveauVerbeAbsent, 18, 24, ReglagesLing::_3Choix)
QUORVEL_ENTIER(SeuilPhrasesLongues, 19, 2, int)
QUORVEL_ENTIER(LisibilitePhraseLongueur, 19, 2, int)
QUORVEL_ENTIER(LisibiliteNiveauMotsLongs, 19, 6, ReglagesLing::_3Choix)
QUORVEL_ENTIER(LisibiliteNiveauMotsRares, 19, 13, ReglagesLing::_3Choix)

QUORVEL_ENTIER(NiveauInclusivite, 21, 3, ReglagesLing::_3Choix)
QUORVEL_BOOLEEN(InclusiviteTexteOratoire, 21, 7)

QUORVEL_BOOLEEN(QuiSigles, 22, 3)
QUORVEL_BOOLEEN(CombienSommeDArgent, 22, 7)
QUORVEL_BOOLEEN(CombienPourcentages, 22, 8)
QUORVEL_BOOLEEN(CombienQtePrecises, 22, 9)
QUORVEL_BOOLEEN(CombienQteFloues, 22, 10)
QUORVEL_BOOLEEN(QuandDates, 22, 14)
QUORVEL_BOOLEEN(QuandDeictiques, 22, 15)
QUORVEL_BOOLEEN(QuandAutres, 22, 16)
QUORVEL_BOOLEEN(OuCoordonnees, 22, 20)
QUORVEL_BOOLEEN(OuNomPropres, 22, 21)
QUORVEL_BOOLEEN(OuDeictiques, 22, 22)
QUORVEL_BOOLEEN(OuAutres, 22, 23)

QUORVEL_ENTIER(SensibiliteSemantique, 23, 1, ReglagesLing::ePrismePosNeg)
QUORVEL_BOOLEEN(SemantiquePosNie, 23, 7)
QUORVEL_BOOLEEN(SemantiqueAdj, 23, 9)
QUORVEL_BOOLEEN(SemantiqueAdv, 23, 10)
QUORVEL_BOOLEEN(SemantiqueNoms, 23, 11)
QUORVEL_BOOLEEN(SemantiqueVerbes, 23, 12)
QUORVEL_BOOLEEN(SemantiqueAutres, 23, 13)

QUORVEL_NOEUD(OptionsTriRepetitions, 24, 0, Entier)
QUORVEL_NOEUD(OptionsTriPhrasesAverbales, 24, 3, Entier)
QUORVEL_NOEUD(OptionsTriPhrasesLongues, 24, 6, Entier)
QUORVEL_NOEUD(OptionsTriMotsRares, 24, 9, Entier)
QUORVEL_NOEUD(OptionsTriHomophonie, 24, 12, Entier)
QUORVEL_NOEUD(OptionsTriMotsRecurrents, 24, 16, Entier)
QUORVEL_NOEUD(OptionsTriChampsLexicaux, 24, 20, Entier)
QUORVEL_NOEUD(OptionsTriEtymologie, 24, 24, Entier)
