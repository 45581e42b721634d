/*
 * Turns the string options of an advanced-search page into a checked OptionsAffichageRA, and maps
 * sort keys, populations and areas to the texts that present them. LisOptionsAffichageRA does the
 * reading: limits come first, the compact mode then overrides them, and the preview, page, sort
 * and order follow from what is settled by then. The result count is unknown at that stage, so the
 * requested page gets its upper bound later, in PageAffichee. Sort labels and class labels are
 * found by position in parallel tables, whose order must therefore stay aligned.
 */
#include "libparlance/constants/AffichageRechercheAvancee.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/constants/OrdreChargement.h"

// The texts are built at load time in the kOrdreClesOptions group, so a static initialiser that
// runs before that group must not read them.
#define PARLANCE_TEXTE(nom, texte) PARLANCE_CHARGE(kOrdreClesOptions) UniChaine const nom(texte, -1, TagStatique{})

PARLANCE_TEXTE(kOptionAffichageRATriAppliquay, u"kOptionAffichageRATriAppliquay");
PARLANCE_TEXTE(kOptionAffichageRAOrdreTri, u"kOptionAffichageRAOrdreTri");
PARLANCE_TEXTE(kOptionAffichageRAOrdreTriCroissant, u"croissant");
PARLANCE_TEXTE(kOptionAffichageRAOrdreTriDecroissant, u"decroissant");
PARLANCE_TEXTE(kOptionAffichageRAPageCourante, u"kOptionAffichageRAPageCourante");
PARLANCE_TEXTE(kOptionAffichageRATailleTexte, u"kOptionAffichageRATailleTexte");
PARLANCE_TEXTE(kOptionAffichageRAMasquerApercu, u"kOptionAffichageRAMasquerApercu");
PARLANCE_TEXTE(kOptionAffichageRAMobileCompact, u"kOptionAffichageRAMobileCompact");
PARLANCE_TEXTE(kOptionAffichageRATitreEntete, u"kOptionAffichageTitreEntete");
PARLANCE_TEXTE(kOptionAffichageRATitreEnteteMot, u"kOptionAffichageRATitreEnteteMot");
PARLANCE_TEXTE(kOptionAffichageRATitreEnteteDefinitionContient, u"kOptionAffichageRATitreEnteteDefinitionContient");
PARLANCE_TEXTE(kOptionAffichageRATitreEnteteRimeAvec, u"kOptionAffichageRATitreEnteteRimeAvec");
PARLANCE_TEXTE(kOptionAffichageRATitreEnteteMotComposeContient, u"kOptionAffichageRATitreEnteteMotComposeContient");
PARLANCE_TEXTE(kOptionAffichageRAMasquerColonne, u"kOptionAffichageRAMasquerColonne");
PARLANCE_TEXTE(kOptionAffichageRAForcerEntete, u"kOptionAffichageRAForcerEntete");
PARLANCE_TEXTE(kOptionAffichageRechercheInterrompue, u"kOptionAffichageRechercheInterrompue");
PARLANCE_TEXTE(kOptionAffichageRATriAppliquayPertinence, u"par pertinence");
PARLANCE_TEXTE(kOptionAffichageRATriAppliquayCategorie, u"par catégorie");
PARLANCE_TEXTE(kTempsTotal, u"Total");
PARLANCE_TEXTE(kTempsCalculMots, u"Calcul des mots");
PARLANCE_TEXTE(kTempsCalculMotsParDicos, u"Calcul des mots par dicos");
PARLANCE_TEXTE(kTempsCalculResultats, u"Calcul des résultats");
PARLANCE_TEXTE(kScriptAjouteOverlay, u"ajoute_overlay_chargement('%s', '%s');");

// Unlike the UniChaine texts above, these are initialised at compile time, so initialisers may
// read them whatever the load order.
constinit nbk::ChaineN const kFiltreAucune(u"aucune", TagStatique{});
constinit nbk::ChaineN const kFiltreAutre(u"autre", TagStatique{});
constinit nbk::ChaineN const kTraductionConnexe(u"connexe", TagStatique{});
constinit nbk::ChaineN const kTraductionStricte(u"stricte", TagStatique{});
constinit nbk::ChaineN const kJointureFiltreDefaut(u"%s, %s", TagStatique{});

namespace {

PARLANCE_TEXTE(kTriAlphabetique, u"alphabétique");
PARLANCE_TEXTE(kTriParDomaine, u"par domaine");
PARLANCE_TEXTE(kTriParFrequence, u"par fréquence");
PARLANCE_TEXTE(kTriParNombreDeLettres, u"par nombre de lettres");
PARLANCE_TEXTE(kTous, u"tous");
PARLANCE_TEXTE(kVrai, u"vrai");
PARLANCE_TEXTE(kFaux, u"faux");

constexpr char const kCommentaireTri[] = "Sélection d'un tri dans la recherche avancée/multimots";
// The six sort keys as localisable texts, in the order of their constants above.
constexpr ChaineLocalisable kEtiquettesTris[] = {
    {"alphabétique", kCommentaireTri, "Ling"},   {"par domaine", kCommentaireTri, "Ling"},
    {"par fréquence", kCommentaireTri, "Ling"},  {"par nombre de lettres", kCommentaireTri, "Ling"},
    {"par pertinence", kCommentaireTri, "Ling"}, {"par catégorie", kCommentaireTri, "Ling"},
};

// Population and area classes share these identifiers, the index being the digit itself; areas use
// only the first six.
constinit nbk::ChaineN const kClasses[] = {
    {u"0", TagStatique{}}, {u"1", TagStatique{}}, {u"2", TagStatique{}}, {u"3", TagStatique{}}, {u"4", TagStatique{}},
    {u"5", TagStatique{}}, {u"6", TagStatique{}}, {u"7", TagStatique{}}, {u"8", TagStatique{}},
};
// IdentClasse returns a reference, so its empty result has to be an object that outlives the call.
constinit nbk::ChaineN const kClasseVide;

constexpr char const kCommentairePopulation[] = "Étiquette du filtre «Population» dans la recherche avancée";
constexpr char const kCommentaireSuperficie[] = "Étiquette du filtre «Superficie» dans la recherche avancée";
// No-break spaces inside the numbers and before "million(s)".
constexpr char const *const kEtiquettesPopulation[] = {
    "Plus de 10\u00A0millions",  "5 - 10\u00A0millions",    "1 - 5\u00A0millions",
    "500\u00A0000 - 1\u00A0million", "100\u00A0000 - 500\u00A0000", "50\u00A0000 - 100\u00A0000",
    "25\u00A0000 - 50\u00A0000", "10\u00A0000 - 25\u00A0000", "Moins de 10\u00A0000",
};
// A no-break space before "km²"; inside the numbers only in the last two classes.
constexpr char const *const kEtiquettesSuperficie[] = {
    "Plus de 10 millions\u00A0km²", "5 - 10 millions\u00A0km²",          "1 - 5 millions\u00A0km²",
    "500 000 - 1 million\u00A0km²", "100\u00A0000 - 500\u00A0000\u00A0km²", "Moins de 100\u00A0000\u00A0km²",
};

// Reads a whole decimal number or nothing: an absent key, an empty text, a leading space or plus
// sign, trailing characters and a value beyond 32 bits all give nullopt, which callers replace
// with their default. A minus sign is accepted, so callers check the range themselves.
std::optional<int32_t> LisEntier(TableOptionsAffichageRA const &options, UniChaine const &cle)
{
    UniChaine const *v = options.DonneValeur(cle);
    if (!v)
        return std::nullopt;
    std::string texte;
    for (char16_t c : v->Texte()) {
        // Narrowing without this test could create a digit: U+0131 cut to its low byte is 0x31,
        // the character "1".
        if (c > 0x7F)
            return std::nullopt;
        texte += static_cast<char>(c);
    }
    int32_t n = 0;
    auto const [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
    // from_chars succeeds on a numeric prefix, so the end position must be checked too: "12a"
    // reads 12 but stops at "a" and is refused.
    if (erreur != std::errc() || fin != texte.data() + texte.size())
        return std::nullopt;
    return n;
}

// A word pattern that asks for too many words: it ends with "*" and has fewer than 4
// characters other than "*".
bool MotifTropOuvert(nbk::ChaineN const &motif)
{
    std::u16string_view const s = motif.Prete();
    // The empty test must come first because back() needs a character. "ab*" counts 2 and is too
    // open, "abcd*" counts 4 and is not, and "*" alone counts 0. The count is in UTF-16 units, so
    // a character outside the basic plane counts twice.
    return !s.empty() && s.back() == u'*' && std::count_if(s.begin(), s.end(), [](char16_t c) { return c != u'*'; }) < 4;
}

} // namespace

UniChaine const &TriAlphabetique()
{
    return kTriAlphabetique;
}
UniChaine const &TriParDomaine()
{
    return kTriParDomaine;
}
UniChaine const &TriParFrequence()
{
    return kTriParFrequence;
}
UniChaine const &TriParNombreDeLettres()
{
    return kTriParNombreDeLettres;
}
UniChaine const &FiltreTous()
{
    return kTous;
}
UniChaine const &TexteVrai()
{
    return kVrai;
}
UniChaine const &TexteFaux()
{
    return kFaux;
}

ChaineLocalisable ChaineTraduiteTri(UniChaine const &cle)
{
    // Same order as kEtiquettesTris, since the index found here selects the label: "par fréquence"
    // matches at 2 and takes the third entry. A new sort key needs an entry at the same position
    // in both.
    UniChaine const *const cles[] = {&kTriAlphabetique, &kTriParDomaine, &kTriParFrequence, &kTriParNombreDeLettres,
                                     &kOptionAffichageRATriAppliquayPertinence,
                                     &kOptionAffichageRATriAppliquayCategorie};
    for (std::size_t i = 0; i < std::size(cles); ++i)
        if (*cles[i] == cle)
            return kEtiquettesTris[i];
    return ChaineLocalisable();
}

// An unknown key also gets the increasing order. The reference returned is to a library constant,
// never to the argument, so a temporary key may be passed.
UniChaine const &OrdreDefautTri(UniChaine const &cle)
{
    return cle == kOptionAffichageRATriAppliquayPertinence || cle == kTriParFrequence
               ? kOptionAffichageRAOrdreTriDecroissant
               : kOptionAffichageRAOrdreTriCroissant;
}

int32_t CritereEntetePourTitre(UniChaine const &titre)
{
    if (titre == kOptionAffichageRATitreEnteteMot)
        return kCritereEnteteMot;
    if (titre == kOptionAffichageRATitreEnteteDefinitionContient)
        return kCritereEnteteDefinitionContient;
    if (titre == kOptionAffichageRATitreEnteteRimeAvec)
        return kCritereEnteteRimeAvec;
    return kCritereEnteteAucun;
}

// The index of the first lower bound reached is the class: 7,000,000 misses 10,000,000, reaches
// 5,000,000 and gives 1, labelled "5 - 10 millions". Zero is set apart beforehand, otherwise it
// would fall through to class 8.
std::optional<int32_t> ClassePopulation(uint64_t habitants)
{
    // The bounds must stay in decreasing order; in increasing order 7,000,000 would stop at the
    // 10,000 bound.
    constexpr uint64_t kBornes[] = {10000000, 5000000, 1000000, 500000, 100000, 50000, 25000, 10000};
    if (habitants == 0)
        return std::nullopt;
    for (std::size_t i = 0; i < std::size(kBornes); ++i)
        if (habitants >= kBornes[i])
            return static_cast<int32_t>(i);
    return 8;
}

// Works like ClassePopulation, but zero is a real class here: 250,000 first reaches the 100,000
// bound and gives 4, while zero, a negative value or NaN reaches no bound and gives 5.
int32_t ClasseSuperficie(double km2)
{
    constexpr double kBornes[] = {10000000, 5000000, 1000000, 500000, 100000};
    for (std::size_t i = 0; i < std::size(kBornes); ++i)
        if (km2 >= kBornes[i])
            return static_cast<int32_t>(i);
    return 5;
}

nbk::ChaineN const &IdentClasse(int32_t classe)
{
    return classe >= 0 && classe < 9 ? kClasses[classe] : kClasseVide;
}

ChaineLocalisable EtiquetteClassePopulation(int32_t classe)
{
    if (classe < 0 || classe >= static_cast<int32_t>(std::size(kEtiquettesPopulation)))
        return ChaineLocalisable();
    return ChaineLocalisable(kEtiquettesPopulation[classe], kCommentairePopulation, "Ling");
}

ChaineLocalisable EtiquetteClasseSuperficie(int32_t classe)
{
    if (classe < 0 || classe >= static_cast<int32_t>(std::size(kEtiquettesSuperficie)))
        return ChaineLocalisable();
    return ChaineLocalisable(kEtiquettesSuperficie[classe], kCommentaireSuperficie, "Ling");
}

// Rounds up, so 201 results at 100 a page give (201 + 99) / 100 = 3 pages. The cap is applied in
// 64 bits before narrowing: 1,500 results need 15 pages but give 10 under the default limit. The
// test for no results precedes the compact one, so an empty compact list has 0 pages.
int32_t OptionsAffichageRA::DernierePage(int64_t nbResultats) const
{
    if (nbResultats <= 0)
        return 0;
    if (compact)
        return 1;
    int64_t const pages = (nbResultats + taillePage - 1) / taillePage;
    return static_cast<int32_t>(std::min<int64_t>(pages, nbPagesMax));
}

int32_t OptionsAffichageRA::PageAffichee(int64_t nbResultats) const
{
    // Without results DernierePage gives 0, and std::clamp is undefined when its upper bound is
    // below its lower one, hence the inner max. Page 12 of 250 results becomes 3.
    return std::clamp(pageCourante, 1, std::max(1, DernierePage(nbResultats)));
}

OptionsAffichageRA LisOptionsAffichageRA(TableOptionsAffichageRA const &options,
                                        std::span<nbk::ChaineN const> motifsMots)
{
    OptionsAffichageRA r;
    r.trisOfferts = {kOptionAffichageRATriAppliquayPertinence, kTriAlphabetique,
                     kOptionAffichageRATriAppliquayCategorie};
    r.tailleTexte = LisEntier(options, kOptionAffichageRATailleTexte).value_or(100);
    if (std::any_of(motifsMots.begin(), motifsMots.end(), MotifTropOuvert))
        r.limiteResultats = OptionsAffichageRA::kLimiteResultatsReduite;
    // Follows the choice of limit: 1000 / 100 gives 10 pages, 500 / 100 gives 5.
    r.nbPagesMax = r.limiteResultats / r.taillePage;
    // The key's presence is enough, even with the value "0". The header criterion is read only
    // here, so outside the compact mode the rhyme title affects neither the preview nor the sort.
    // The limits set here also replace the reduced one.
    if (options.Contient(kOptionAffichageRAMobileCompact)) {
        r.compact = true;
        r.critereEntete = CritereEntetePourTitre(options.ValeurPour(kOptionAffichageRATitreEntete));
        r.taillePage = INT_MAX;
        r.limiteResultats = INT_MAX;
        r.nbPagesMax = 1;
    }
    // A present key decides alone: any value other than "1" shows the preview, even under the
    // rhyme title.
    if (UniChaine const *masquer = options.DonneValeur(kOptionAffichageRAMasquerApercu))
        r.masquerApercu = masquer->Texte() == u"1";
    else
        r.masquerApercu = r.critereEntete == kCritereEnteteRimeAvec;
    r.pageCourante = LisEntier(options, kOptionAffichageRAPageCourante).value_or(1);
    if (r.pageCourante < 1)
        r.pageCourante = 1;
    // The early return leaves the requested sort and order unread, so the options cannot override
    // the rhyme list's alphabetical order.
    if (r.critereEntete == kCritereEnteteRimeAvec) {
        std::erase(r.trisOfferts, kOptionAffichageRATriAppliquayPertinence);
        r.tri = kTriAlphabetique;
        r.ordre = kOptionAffichageRAOrdreTriCroissant;
        return r;
    }
    UniChaine const &tri = options.ValeurPour(kOptionAffichageRATriAppliquay);
    // Being a known sort key is not enough: "par domaine" is not offered here and becomes
    // relevance.
    r.tri = std::find(r.trisOfferts.begin(), r.trisOfferts.end(), tri) != r.trisOfferts.end()
                ? tri
                : kOptionAffichageRATriAppliquayPertinence;
    UniChaine const &ordre = options.ValeurPour(kOptionAffichageRAOrdreTri);
    // The default follows the sort retained, not the one requested: "par domaine" without an order
    // becomes relevance, hence decreasing, although its own default is increasing.
    r.ordre = ordre == kOptionAffichageRAOrdreTriCroissant || ordre == kOptionAffichageRAOrdreTriDecroissant
                  ? ordre
                  : OrdreDefautTri(r.tri);
    return r;
}
