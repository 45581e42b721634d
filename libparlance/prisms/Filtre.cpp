/*
 * Builds the constant table of the common prisms at compile time and the records of the language
 * modules at run time. Three compact lists are merged into plain records (kBruts), assertions
 * check them, and Construis turns each one into a Filtre whose links are addresses inside
 * donneesFiltres. The public constructor finds the same links by walking over finished records,
 * with ResoudsId choosing between the common table and the module's. Ancestry tests and unique
 * identifiers then follow the parent pointers set there, so a record's number, its place in the
 * table and its parent must agree.
 */
#include "libparlance/prisms/Filtre.h"

#include "libcorekit/settings/DLocale.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

// Turns bit positions into an option word: B({19, 22}) gives 0x480000. The positions are those of
// the option constants of Filtre.
constexpr uint64_t B(std::initializer_list<int> bits)
{
    uint64_t mot = 0;
    // The 1 is widened to 64 bits before the shift because some options lie above bit 31, such as
    // bit 34 of the "Reformulation" rows.
    for (int b : bits)
        mot |= uint64_t(1) << b;
    return mot;
}

// One record of the common table before its links are resolved.
struct FiltreBrut {
    ChaineLocalisable titre;
    ChaineLocalisable libelle;
    // Number of the parent record; 0 means none, which the check below accepts for records 0 and 1
    // only.
    uint16_t parent = 0;
    uint8_t couleur = 0;
    uint32_t explication = 0;
    uint32_t panneau = 0;
    uint64_t options = 0;
    // Set by whichever list describes the record, so that a number left out of all of them can be
    // told from a record whose values are all zero.
    bool defini = false;
};

// One row of the list below. The rows are initialised by position, so the order of these fields is
// the order of the columns.
struct Visible {
    uint16_t no;
    std::string_view titre;
    uint16_t parent;
    uint8_t couleur;
    uint32_t explication;
    uint32_t panneau;
    uint64_t options;
    std::string_view libelle;
};

// The categories shown in the tree (the root included): number, title, parent,
// colour, explanation, panel, option bits and singular label.
constexpr Visible kVisibles[] = {
    {1, "", 0, 0, 0, 0, 0, ""},
    {2, "Correction", 1, 0, 0, 0, B({0}), ""},
    {3, "Langue", 2, 0, 1, 0, B({19, 22}), ""},
    {4, "Typographie", 2, 0, 2, 9, B({19, 22}), ""},
    {5, "Langue & Typogr.", 2, 0, 4, 0, B({19, 22}), ""},
    {6, "Style", 2, 0, 3, 0, B({0, 19}), ""},
    {7, "Vigimel!", 2, 0, 58, 0, B({19, 20, 23}), ""},
    {8, "Révision", 1, 0, 16, 0, B({0}), ""},
    {9, "Pragmatique", 8, 0, 18, 0, B({19, 20, 21, 23}), ""},
    {10, "Sémantique", 8, 0, 61, 0, B({9, 19, 20, 21, 23, 27}), ""},
    {11, "Logique", 8, 0, 25, 0, B({19, 20, 23}), ""},
    {12, "Statistiques", 1, 0, 94, 0, B({0}), ""},
    {13, "Tailles", 12, 0, 95, 0, 0, ""},
    {14, "Performances", 12, 0, 96, 0, 0, ""},
    {15, "Regroupements", 12, 0, 5, 0, B({13}), ""},
    {16, "Langues", 12, 0, 97, 0, B({12}), ""},
    {17, "Mots", 12, 0, 98, 0, B({12}), ""},
    {18, "Champs lexicaux", 12, 0, 99, 0, 0, ""},
    {19, "Étymologie", 12, 0, 104, 0, B({9, 13}), ""},
    {20, "Temps", 12, 0, 100, 0, B({9, 19, 20, 23, 29}), ""},
    {21, "Catégories", 12, 0, 105, 0, B({9, 13}), ""},
    {22, "Inspection", 1, 0, 81, 0, B({0}), ""},
    {23, "Catégories", 22, 0, 87, 0, B({0, 13}), ""},
    {24, "Groupes", 22, 0, 88, 0, B({0, 13}), ""},
    {25, "Fonctions", 22, 0, 89, 0, B({0, 13}), ""},
    {26, "Conjugaison", 22, 0, 90, 0, B({0, 13}), ""},
    {27, "Recherche linguistique", 22, 0, 82, 0, B({12}), ""},
    {28, "Erreurs", 3, 0, 6, 0, 0, ""},
    {29, "Incohérences", 3, 0, 7, 0, 0, ""},
    {30, "Mots inconnus", 3, 0, 8, 0, B({17}), ""},
    {31, "Ruptures", 3, 0, 9, 0, 0, ""},
    {32, "Ambigüités", 3, 0, 10, 0, 0, ""},
    {33, "Alertes", 3, 0, 11, 0, 0, ""},
    {34, "Typographie", 4, 0, 12, 0, 0, ""},
    {35, "Général", 4, 0, 13, 0, 0, ""},
    {36, "Espaces", 4, 0, 14, 0, 0, ""},
    {37, "Conventions", 4, 0, 15, 0, 0, ""},
    {38, "Ton vexant", 7, 4, 59, 0, B({1, 12, 23}), "Vexant?"},
    {41, "Documents mentionnés", 7, 6, 60, 0, B({1, 12}), "Pièce à joindre?"},
    {42, "Répétitions", 6, 0, 31, 0, B({9, 19, 20, 21, 23, 24, 27}), ""},
    {43, "Tournures", 6, 0, 33, 0, B({9, 19, 20, 21, 23, 28}), ""},
    {44, "Vocabulaire", 6, 0, 49, 0, B({9, 19, 20, 21, 23, 27}), ""},
    {45, "Lisibilité", 6, 0, 66, 0, B({9, 19, 20, 21, 23, 27}), ""},
    {46, "Inclusivité", 6, 0, 75, 0, B({9, 19, 20, 21, 23, 27}), ""},
    {47, "Qui", 9, 3, 19, 0, 0, ""},
    {50, "Combien", 9, 6, 20, 0, 0, ""},
    {55, "Quand", 9, 4, 21, 0, 0, ""},
    {59, "Où", 9, 10, 22, 0, 0, ""},
    {68, "Locuteurs", 9, 2, 23, 0, 0, ""},
    {70, "Références internes", 9, 1, 24, 0, 0, ""},
    {71, "Faible", 10, 12, 62, 0, B({1}), ""},
    {97, "Fort", 10, 13, 63, 0, B({1}), ""},
    {123, "Négatif", 10, 14, 64, 0, B({1}), ""},
    {174, "Positif", 10, 15, 65, 0, B({1}), ""},
    {200, "Charnières", 11, 4, 26, 0, 0, ""},
    {201, "Entre guillemets", 11, 5, 28, 0, B({12}), ""},
    {202, "Entre parenthèses", 11, 1, 29, 0, B({12}), ""},
    {203, "Incises", 11, 10, 30, 0, 0, ""},
    {204, "Présent", 20, 10, 101, 0, 0, ""},
    {205, "Passé", 20, 1, 102, 0, 0, ""},
    {206, "Futur", 20, 4, 103, 0, 0, ""},
    {207, "Mots répétés", 42, 1, 32, 0, B({24, 25}), "Mot répété"},
    {208, "Adverbes en -ment", 42, 5, 44, 0, B({24, 25}), "Plusieurs adverbes en -ment"},
    {209, "Tournures répétées", 42, 6, 46, 0, B({24}), ""},
    {212, "Phrases répétées", 42, 10, 47, 0, B({24, 26}), "Phrase répétée"},
    {213, "Adverbes en -ly", 42, 5, 48, 0, B({24}), "Plusieurs adverbes en -ly"},
    {214, "Passives", 43, 7, 34, 0, B({1, 12}), "Passive"},
    {218, "Impersonnelles", 43, 4, 35, 0, B({1, 12}), "Impersonnelle"},
    {222, "Négatives", 43, 3, 39, 0, B({1, 12}), "Négative"},
    {226, "Participiales", 43, 6, 36, 0, B({12}), "Participiale"},
    {227, "Averbales", 43, 2, 40, 0, B({12, 15, 26}), "Averbale"},
    {231, "Infinitifs clivés", 43, 8, 37, 0, B({12}), "Infinitif clivé"},
    {232, "Prépositions détachées", 43, 5, 38, 0, B({12}), "Préposition détachée"},
    {233, "Compléments en tête", 43, 1, 45, 0, B({12}), "Complément en tête de phrase"},
    {234, "Lourdeurs", 43, 10, 41, 0, B({1, 12, 26}), "Lourdeur"},
    {235, "Temps complexes", 43, 11, 42, 0, B({1, 12}), "Temps complexe"},
    {236, "Futur proche", 43, 9, 43, 0, B({1, 12}), "Futur proche"},
    {237, "Pléonasmes", 44, 6, 50, 5, 0, "Pléonasme"},
    {238, "Niveau de langue", 44, 5, 52, 4, B({16, 25}), "Niveau de langue"},
    {239, "Inconvenant", 44, 4, 53, 0, B({25}), "Inconvenant"},
    {240, "Offensant", 44, 3, 54, 0, B({16, 25}), "Offensant"},
    {241, "Régionalismes", 44, 1, 51, 1, B({16, 25}), "Régionalisme"},
    {242, "Verbes ternes", 44, 2, 55, 0, B({12, 25, 28}), "Verbe terne"},
    {249, "Nominalisations", 44, 10, 56, 0, 0, "Nominalisation"},
    {250, "Formes non contractées", 44, 8, 57, 0, B({28}), "Forme non contractée"},
    {251, "Indices de lisibilité", 45, 0, 67, 0, 0, ""},
    {252, "Phrases longues", 45, 5, 68, 0, B({12, 15, 26}), "Phrase longue"},
    {253, "Cascades de compléments", 45, 1, 69, 0, B({12, 26}), "Cascade de compléments"},
    {255, "Mots longs", 45, 10, 70, 0, B({25}), "Mot long"},
    {259, "Mots rares", 45, 9, 71, 0, B({25}), "Mot rare"},
    {263, "Expressions étrangères", 45, 2, 74, 0, B({25}), "Expression étrangère"},
    {264, "Mots inconnus", 45, 7, 72, 6, B({17}), "Mot inconnu"},
    {265, "Abréviations", 45, 8, 73, 0, 0, "Abréviation"},
    {266, "Antécédents incertains", 45, 4, 0, 0, B({1, 12, 26}), ""},
    {267, "Négations de degré", 45, 3, 66, 0, B({12, 26}), "Négation de degré"},
    {268, "Noms", 46, 6, 76, 0, B({12}), "Nom"},
    {275, "Accords", 46, 1, 77, 0, B({12}), "Accord"},
    {282, "Pronoms", 46, 11, 78, 0, 0, "Pronom"},
    {289, "Doublets", 46, 10, 79, 0, 0, "Doublet"},
    {294, "Doublets abrégés", 46, 3, 80, 0, 0, "Doublet abrégé"},
    {299, "Reformulation", 1, 0, 0, 0, B({0, 34}), ""},
    {300, "Réécrire", 299, 0, 106, 0, B({19, 34}), ""},
    {301, "Retoucher", 299, 0, 108, 0, B({19, 34}), ""},
    {302, "Épicéniser", 299, 0, 110, 0, B({19, 34}), ""},
    {303, "Modérer", 299, 0, 109, 0, B({19, 34}), ""},
    {304, "Raccourcir", 299, 0, 111, 0, B({19, 34}), ""},
};

// Runs of invisible sub-categories: first and last number, parent, option bits
// (bit 5 always).
struct BlocInvisible {
    uint16_t premier;
    // Last number of the run, itself included: {39, 40, 38} describes records 39 and 40.
    uint16_t dernier;
    // The parent may itself be invisible: 61 to 64 lie under 60, which lies under the visible 59.
    uint16_t parent;
    uint64_t options;
};

// A parent whose children differ in options needs several runs: 123 has 124 to 148 without bit 14
// and 149 to 173 with it.
constexpr BlocInvisible kInvisibles[] = {
    {39, 40, 38, B({5})},     {48, 49, 47, B({5})},     {51, 54, 50, B({5})},       {56, 58, 55, B({5})},
    {60, 60, 59, B({5})},     {61, 64, 60, B({5})},     {65, 67, 59, B({5})},       {69, 69, 68, B({5})},
    {72, 96, 71, B({5})},     {98, 122, 97, B({5})},    {124, 148, 123, B({5})},    {149, 173, 123, B({5, 14})},
    {175, 199, 174, B({5})},  {210, 211, 209, B({5, 24})}, {215, 217, 214, B({5})}, {219, 221, 218, B({5})},
    {223, 225, 222, B({5})},  {228, 230, 227, B({5})},  {243, 248, 242, B({5})},    {254, 254, 253, B({5, 12})},
    {256, 258, 255, B({5})},  {260, 262, 259, B({5})},  {269, 274, 268, B({5})},    {276, 281, 275, B({5})},
    {283, 288, 282, B({5})},  {290, 293, 289, B({5})},  {295, 298, 294, B({5})},
};

// The invisible sub-categories that have a title or a label of their own.
struct TexteInvisible {
    // The number must also belong to a run above: this list supplies texts only and does not mark
    // a record as defined.
    uint16_t no;
    std::string_view titre;
    std::string_view libelle;
};

constexpr TexteInvisible kTextesInvisibles[] = {
    {49, "Sigles", ""},
    {51, "Sommes d’argent", ""},
    {52, "Pourcentages", ""},
    {53, "Quantités précises", ""},
    {54, "Quantités floues", ""},
    {56, "Dates", ""},
    {57, "Déictiques", ""},
    {58, "Autres", ""},
    {60, "Coordonnées", ""},
    {65, "Noms propres", ""},
    {66, "Déictiques", ""},
    {67, "Autres", ""},
    {210, "", "Plusieurs mises en relief"},
    {211, "", "Plusieurs compléments en tête"},
};

// Titles are in the domain "Ling", labels in "LingL", neither with a context; an
// empty text is no text at all.
constexpr ChaineLocalisable Titre(std::string_view texte)
{
    return texte.empty() ? ChaineLocalisable() : ChaineLocalisable(texte, "", "Ling");
}

constexpr ChaineLocalisable Libelle(std::string_view texte)
{
    return texte.empty() ? ChaineLocalisable() : ChaineLocalisable(texte, "", "LingL");
}

// Merges the three lists into one array indexed by prism number. The texts come last because the
// pass over the runs assigns whole records and would erase them. A number beyond the array stops
// the compilation, since the result is a constant.
constexpr std::array<FiltreBrut, kNbFiltresCommuns> ConstruisBruts()
{
    std::array<FiltreBrut, kNbFiltresCommuns> bruts{};
    // No list describes number 0, the invalid identifier, so it is marked by hand; otherwise
    // TousDefinis would fail.
    bruts[0].defini = true;
    for (Visible const &v : kVisibles)
        bruts[v.no] = {Titre(v.titre), Libelle(v.libelle), v.parent, v.couleur, v.explication, v.panneau, v.options, true};
    for (BlocInvisible const &b : kInvisibles)
        for (int n = b.premier; n <= b.dernier; ++n)
            bruts[n] = {{}, {}, b.parent, 0, 0, 0, b.options, true};
    for (TexteInvisible const &t : kTextesInvisibles) {
        // Both texts are replaced, so an empty column leaves the record without that text: 210
        // gets a label and no title.
        bruts[t.no].titre = Titre(t.titre);
        bruts[t.no].libelle = Libelle(t.libelle);
    }
    return bruts;
}

// The plain records exist in full before the first Filtre is made: Construis reads the parents and
// options of other records here, which it could not read from a table still being initialised.
constexpr std::array<FiltreBrut, kNbFiltresCommuns> kBruts = ConstruisBruts();

// Finds a number that no list describes, for instance after kNbFiltresCommuns is raised without a
// new row.
constexpr bool TousDefinis()
{
    for (FiltreBrut const &b : kBruts)
        if (!b.defini)
            return false;
    return true;
}
static_assert(TousDefinis(), "every common record is described once");

// Every parent precedes its children, so that the walks up the tree end.
constexpr bool ParentsAvantEnfants()
{
    // Starts at 2 because 0 and 1 have no parent. From there on a parent is required and must have
    // a smaller number, so each step up gets closer to 0 and no cycle can form.
    for (int n = 2; n < kNbFiltresCommuns; ++n)
        if (kBruts[n].parent == 0 || kBruts[n].parent >= n)
            return false;
    return true;
}
static_assert(ParentsAvantEnfants());

} // namespace

// Friend of Filtre, which gives it the private constexpr constructor that takes links already
// resolved.
struct ConstructeurFiltresCommuns {
    // Makes record n of the table. The table is used only to compute addresses, never read,
    // because its elements are still being built; whatever the walks need comes from kBruts.
    static constexpr Filtre Construis(int n, Filtre const *table)
    {
        FiltreBrut const b = kBruts[n];
        IdPrisme id = n == 0 ? IdPrisme() : IdPrisme(static_cast<ePrisme>(n));
        IdPrisme idParent = b.parent == 0 ? IdPrisme() : IdPrisme(static_cast<ePrisme>(b.parent));
        // The displayed filter: the first of the record and its ancestors that is
        // not invisible.
        int affiche = n;
        // For 61 the walk passes 60, invisible too, and stops at 59. Reaching 0 means that no
        // visible ancestor exists and gives a null link.
        while (affiche != 0 && (kBruts[affiche].options & Filtre::kInvisible) != 0)
            affiche = kBruts[affiche].parent;
        // The second-level filter: the first that has a parent whose own parent is
        // the root, or whose parent is "Style".
        int principal = n;
        // For 61 it climbs through 60 and 59 to 9, whose parent 8 is below the root. For 252 it
        // stops at 45, directly below "Style"; without the test on "Style" it would go on to 6.
        while (principal != 0) {
            int p = kBruts[principal].parent;
            if (p != 0 && (kBruts[p].parent == ePrismeRacine || p == ePrismeStyle))
                break;
            // For the root and the first level this ends at 0, hence a null link: 2 goes to 1,
            // then to 0.
            principal = p;
        }
        // This constructor takes no article and no linked filter, so common records keep an empty
        // article and a null linked filter.
        return Filtre(id, b.titre, b.libelle, idParent,
                      static_cast<typFiltresCommunsExpl>(b.explication), static_cast<eTypePrefsLing>(b.panneau),
                      static_cast<eCouleurFiltre>(b.couleur), b.options, b.parent == 0 ? nullptr : table + b.parent,
                      affiche == 0 ? nullptr : table + affiche, principal == 0 ? nullptr : table + principal);
    }
};

// The comma belongs to the macro, so that expansions placed side by side form a list of
// initialisers.
#define QUORVEL_FILTRE(n) ConstructeurFiltresCommuns::Construis(n, donneesFiltres),
// Ten consecutive records starting at 10 * d: an argument of 27 gives 270 to 279. The parentheses
// keep an argument such as 10 * (2) + 7 whole.
#define QUORVEL_FILTRES_10(d)                                                                                         \
    QUORVEL_FILTRE(10 * (d) + 0) QUORVEL_FILTRE(10 * (d) + 1) QUORVEL_FILTRE(10 * (d) + 2)                            \
    QUORVEL_FILTRE(10 * (d) + 3) QUORVEL_FILTRE(10 * (d) + 4) QUORVEL_FILTRE(10 * (d) + 5)                            \
    QUORVEL_FILTRE(10 * (d) + 6) QUORVEL_FILTRE(10 * (d) + 7) QUORVEL_FILTRE(10 * (d) + 8)                            \
    QUORVEL_FILTRE(10 * (d) + 9)
// A hundred consecutive records starting at 100 * c, as ten groups of ten.
#define QUORVEL_FILTRES_100(c)                                                                                        \
    QUORVEL_FILTRES_10(10 * (c) + 0) QUORVEL_FILTRES_10(10 * (c) + 1) QUORVEL_FILTRES_10(10 * (c) + 2)                \
    QUORVEL_FILTRES_10(10 * (c) + 3) QUORVEL_FILTRES_10(10 * (c) + 4) QUORVEL_FILTRES_10(10 * (c) + 5)                \
    QUORVEL_FILTRES_10(10 * (c) + 6) QUORVEL_FILTRES_10(10 * (c) + 7) QUORVEL_FILTRES_10(10 * (c) + 8)                \
    QUORVEL_FILTRES_10(10 * (c) + 9)

// Each element must stand at the index equal to its number, since links and lookups use the number
// as an offset. The three hundreds cover 0 to 299 and the last five are written out; a new record
// needs an entry here and a higher kNbFiltresCommuns. Filtre has no default constructor, so an
// element left out does not compile. Being constant, the table is ready before any module's static
// initialisers run.
constexpr Filtre donneesFiltres[kNbFiltresCommuns] = {
    QUORVEL_FILTRES_100(0) QUORVEL_FILTRES_100(1) QUORVEL_FILTRES_100(2)
    QUORVEL_FILTRE(300) QUORVEL_FILTRE(301) QUORVEL_FILTRE(302) QUORVEL_FILTRE(303) QUORVEL_FILTRE(304)
};

#undef QUORVEL_FILTRES_100
#undef QUORVEL_FILTRES_10
#undef QUORVEL_FILTRE

// The links the table is known by.
static_assert(donneesFiltres[72].DonneFiltreAffiche() == &donneesFiltres[71]);
static_assert(donneesFiltres[28].DonneFiltrePrincipal() == &donneesFiltres[3]);
// A second-level prism is its own main filter: the walk starts at the record itself.
static_assert(donneesFiltres[3].DonneFiltrePrincipal() == &donneesFiltres[3]);
static_assert(donneesFiltres[2].DonneFiltrePrincipal() == nullptr);
// The root ends every walk up the parents; the second test fixes its identifier word at 4.
static_assert(donneesFiltres[1].DonneParent() == nullptr && donneesFiltres[1].DonneId().DonneMot() == 4);

namespace {

// Finds the record an identifier stands for by computing its address, without reading it.
Filtre const *ResoudsId(IdPrisme id, Filtre const *tableLangue)
{
    // The size of the module's table is not known here, so the caller must give a number that lies
    // within it.
    if (id.DonneTable() != IdPrisme::kIdPrismeCommun)
        return tableLangue == nullptr ? nullptr : tableLangue + id.DonneNumero();
    // Number 0 gives null rather than the address of record 0, so a walk ends on a null parent and
    // never visits the invalid record.
    if (id.DonneNumero() == 0 || id.DonneNumero() >= kNbFiltresCommuns)
        return nullptr;
    return &donneesFiltres[id.DonneNumero()];
}

} // namespace

// A null filter gives the word 0 instead of being read, so a filter pointer can be compared with
// an identifier even when it is null.
IdPrisme::IdPrisme(Filtre const *filtre) : mot(filtre == nullptr ? 0 : filtre->DonneId().DonneMot()) {}

Filtre::Filtre(IdPrisme id, ChaineLocalisable titre, ChaineLocalisable libelle, IdPrisme idParent, IdArticle article,
               typFiltresCommunsExpl explication, eTypePrefsLing panneau, eCouleurFiltre couleur, uint64_t options,
               IdPrisme idLie, Filtre const *tableLangue)
    : id(id), titre(titre), libelle(libelle), idParent(idParent), article(article), explication(explication),
      panneau(panneau), couleur(couleur), options(options)
{
    // Set before anything else because both walks below start from it.
    parent = ResoudsId(idParent, tableLangue);
    filtreLie = ResoudsId(idLie, tableLangue);
    if (!EstInvisible()) {
        // The link is the address of this very object, and a copy keeps pointing to the original.
        // Module records must therefore be built in the place where they will stay.
        filtreAffiche = this;
    } else {
        Filtre const *f = parent;
        while (f != nullptr && f->EstInvisible())
            f = f->parent;
        // Null when every ancestor is invisible too.
        filtreAffiche = f;
    }
    // The same walk as the common table's, over records already built.
    Filtre const *courant = this;
    // A module record under common 42 moves up to 42 and stops there, because the parent of 42 is
    // "Style". A record placed directly under "Style" stops at once and is its own second-level
    // filter.
    while (courant != nullptr) {
        Filtre const *p = courant->parent;
        if (p != nullptr && (p->idParent.EstCommun(ePrismeRacine) || courant->idParent.EstCommun(ePrismeStyle)))
            break;
        // A null parent ends the loop, which leaves the link null for the root and the first
        // level.
        courant = p;
    }
    filtreDeuxiemeNiveau = courant;
}

bool Filtre::DescendantDe(Filtre const *autre) const
{
    if (autre == nullptr)
        return false;
    // Starts at the parent, so a record is not its own descendant. For 28 the walk meets 3, 2 and
    // 1.
    for (Filtre const *f = parent; f != nullptr; f = f->parent)
        if (f == autre)
            return true;
    return false;
}

bool Filtre::DescendantDeOuEgal(Filtre const *autre) const
{
    if (autre == nullptr)
        return false;
    // The identifiers are compared first, so a copy of the record counts as equal, whereas an
    // ancestor must be the very object in the chain.
    return id == autre->id || DescendantDe(autre);
}

CouleurFiltre DonneCouleurFiltre(eCouleurFiltre couleur)
{
    // Indexed by eCouleurFiltre, so the rows must follow the order of that enumeration: prism 38
    // has colour 4, which gives FD DD A7. Row 0 is all zero, which CouleurFiltre treats as no
    // colour.
    static constexpr CouleurFiltre kCouleurs[kNbCouleursFiltre] = {
        {0x00, 0x00, 0x00}, {0xC1, 0xEA, 0xF7}, {0xDC, 0xDC, 0xDC}, {0xFD, 0xC0, 0xB5}, {0xFD, 0xDD, 0xA7},
        {0xF9, 0xFA, 0xCA}, {0xCC, 0xCF, 0xFF}, {0xE1, 0xB7, 0xE7}, {0x7C, 0xF8, 0xF9}, {0xF6, 0xC2, 0xD2},
        {0xCD, 0xEF, 0xBB}, {0xEB, 0xDE, 0xCC}, {0xC7, 0xDC, 0xFF}, {0xB3, 0xB7, 0xFF}, {0xFF, 0xB2, 0xB2},
        {0xB2, 0xD9, 0xB2}, {0xA7, 0xCA, 0xD9}, {0xC1, 0xD4, 0xB3}, {0xF1, 0xDB, 0xA8},
    };
    // The enumeration is stored in 8 bits and records cast plain numbers to it, so a value from 19
    // to 255 can reach this point.
    if (couleur >= kNbCouleursFiltre)
        return {};
    return kCouleurs[couleur];
}

// Recurses to the root and appends one title per level on the way back: 28 gives
// "Correction_Langue_Erreurs". Saved documents store these paths, so changing a title or the
// separator changes the identifiers they refer to.
nbk::ChaineN Filtre::DonneIdUnique() const
{
    nbk::ChaineN id = parent != nullptr ? parent->DonneIdUnique() : nbk::ChaineN();
    // Record 39 has no title and stops here with the path of 38.
    if (titre.Chaine().empty())
        return id;
    // The root has no title and gives an empty path, so first-level prisms get no leading
    // separator.
    if (!id.EstVide())
        id += nbk::ChaineN(u"_");
    id += ChaineBrute();
    return id;
}

uint32_t Filtre::TypeCorrMultiple(eLangue langue) const
{
    // Tested before the option, so this prism keeps 0x2 in English whatever its grouping bit says.
    if (langue == eLangue::Anglais && id.DonneMot() == 0x430)
        return 0x2;
    // Prism 214 has bit 12 and gives 0; prism 207 does not have it and gives 0x2.
    return Option(kSansRegroupementDansListe) ? 0 : 0x2;
}
