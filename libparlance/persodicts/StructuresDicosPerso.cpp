/*
 * Builds the description of what a personal-dictionary entry can be: its languages, categories,
 * attribute groups, inflection panels and XML tags. The constructor adds the general and bilingual
 * content first, then lets the language modules add theirs, and finally derives the lists of
 * possible languages and categories. Partage hands out one shared instance, built on first use
 * behind a once-only guard. Additions are keyed by language or by language and category, so a
 * later one replaces an earlier one with the same key. Apart from that description, the code also
 * words categories with gender and number, and cleans headwords.
 */
#include "libparlance/persodicts/StructuresDicosPerso.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/engine/ContextePerso.h"

namespace rdico {

namespace {

// The search is linear, which suits short lists, and the order of first insertion is kept.
template <typename T>
void AjouteSiAbsent(nbk::ListeC<T> &liste, T const &valeur)
{
    if (!liste.Contient(valeur))
        liste.Ajoute(valeur);
}

constexpr char const kLing[] = "Ling";
constexpr char const kCommentaireCateg[] = "Catégorie au dico perso";

ChaineLocalisable Ling(char const *texte)
{
    return ChaineLocalisable(texte, "", kLing);
}

ChaineLocalisable Categ(char const *texte)
{
    return ChaineLocalisable(texte, kCommentaireCateg, kLing);
}

UniChaine Utf8(char const *texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

// The panel number of the gender-only panel of the bilingual language, set when
// the engine's content is built (always 2: the engine's panels come first).
uint8_t sortePanneauGenreMultilingue = 2;

// The shared instance: built once, kept for the process's life; the test hook
// forgets it (the old one stays allocated, as callers may still hold it).
struct Partagee {
    nbk::OperationUnique garde;
    StructuresDicosPerso *instance = nullptr;
    // The instances the test hook replaced, kept for readers that still hold them.
    std::vector<std::unique_ptr<StructuresDicosPerso>> anciennes;
    std::mutex mutex;
};

Partagee &DonnePartagee()
{
    // The object is deliberately not destroyed, so code that runs during static destruction at
    // exit can still reach the shared description. The language makes the initialisation of a
    // local static thread-safe.
    static Partagee *partagee = new Partagee;
    return *partagee;
}

// One row of the built-in attribute tables: a trait, its label, its French and
// English export strings, whether it is a sub-attribute of the row above, and its
// second number.
struct LigneAttribut {
    uint32_t trait;
    char const *etiquette;
    char const *francais;
    char const *anglais;
    bool sous;
    uint32_t second;
};

// Order matters: a row marked true belongs to the nearest row above it marked false. Thus 649 to
// 646 go under 641, and 652 under 651. In the labels, \xC2\xA0 is a UTF-8 no-break space; a hex
// digit placed directly after it would be read as part of the escape.
constexpr LigneAttribut kNomsPropres[] = {
    {601, "Nom de famille", "Famille", "LastName", false, 1},
    {611, "Prénom", "Prenom", "FirstName", false, 0},
    {621, "Raison sociale", "Compagnie", "Company", false, 0},
    {631, "Marque de produit", "Marque", "Brand", false, 0},
    {641, "Nom de lieu", "Lieu", "Place", false, 0},
    {649, "Bâtiment ou édifice", "BatimentOuEdifice", "Building", true, 0},
    {642, "Voie de circulation", "VoieDeCirculation", "Street", true, 0},
    {643, "Ville", "Ville", "Town", true, 0},
    {644, "Ile", "Ile", "Island", true, 0},
    {645, "Pays/Région", "Region", "Region", true, 0},
    {647, "Plan ou cours d’eau", "CoursDeau", "CourseOfWater", true, 0},
    {646, "Astre", "CorpsCeleste", "CelestialBody", true, 0},
    {651, "Gentilé <span class=\"exemple\">(ex.\xC2\xA0: <i>Turc</i>)</span>", "Habitant", "Demonym", false, 0},
    {652, "Langue <span class=\"exemple\">(ex.\xC2\xA0: <i>grec</i>)</span>", "Langue", "Language", true, 0},
    {662, "Titre d’œuvre", "TitreOeuvre", "TitleOfAWork", false, 0},
    {671, "Autre", "Autre", "Other", false, 0},
};

// Here 712 and 713 hang under 711, and 722 under 721. The export names match those of
// kAttributsAcronymes in StructureDicoPerso.cpp and must stay equal to them.
constexpr LigneAttribut kAcronymes[] = {
    {701, "Raison sociale <span class=\"exemple\">(ex.\xC2\xA0: <i>ONU</i>)</span>", "Compagnie", "Company", false, 0},
    {711, "Chose ou concept <span class=\"exemple\">(ex.\xC2\xA0: <i>O.P.A</i>., <i>ADN</i>)</span>", "Chose", "Thing",
     false, 0},
    {712, "Entité non comptable", "NonComptable", "Uncountable", true, 0},
    {713, "Diplôme <span class=\"exemple\">(ex.\xC2\xA0: <i>B.Sc.</i>, <i>M. Sc. éd.</i>)</span>", "Diplome",
     "Diploma", true, 1},
    {721, "Personne <span class=\"exemple\">(ex.\xC2\xA0: <i>G.I.G.</i>, <i>O.P.</i>)</span>", "Personne", "Person",
     false, 1},
    {722, "Fonction sociale <span class=\"exemple\">(ex.\xC2\xA0: <i>O.P.</i>)</span>", "FonctionSociale",
     "Profession", true, 1},
};

// One exclusive group of the rows; each sub-row goes into the sub-group (multiple)
// of the row above it.
template <std::size_t N>
ListeAttributsDicoPerso GroupeExclusif(LigneAttribut const (&lignes)[N])
{
    AttributsDicoPerso::Liste attributs;
    for (LigneAttribut const &l : lignes) {
        AttributDicoPerso a(Ling(l.etiquette), l.trait, l.second, ChaineLocalisable());
        // The numbers 2 and 4 are the language masks of the French and English names.
        a.MetsChainesExportees(Utf8(l.francais), 2, Utf8(l.anglais), 4);
        // Dernier is the last top-level row, as sub-rows are not added to this list. A first row
        // marked as a sub-row has no parent and becomes a top-level attribute.
        if (l.sous && !attributs.EstVide())
            attributs.Dernier().AjouteSousAttribut(a, AttributsDicoPerso::GroupeMultiple, false);
        else
            attributs.Ajoute(a);
    }
    return ListeAttributsDicoPerso(AttributsDicoPerso(AttributsDicoPerso::GroupeExclusif, std::move(attributs)));
}

// Without forms the panel still covers types 1 to 4, because the buttons' selections count towards
// its types.
PanneauFlexions PanneauGenreNombre(bool avecFlexions)
{
    nbk::ListeC<PanneauFlexions::BoutonSelection> boutons{
        PanneauFlexions::BoutonSelection(Ling("masculin et féminin"), nbk::ListeC<uint8_t>{1, 2, 3, 4}),
        PanneauFlexions::BoutonSelection(Ling("masculin"), nbk::ListeC<uint8_t>{1, 2}),
        PanneauFlexions::BoutonSelection(Ling("féminin"), nbk::ListeC<uint8_t>{3, 4}),
    };
    nbk::ListeC<PanneauFlexions::Flexion> flexions;
    if (avecFlexions) {
        flexions.Ajoute(PanneauFlexions::Flexion(1, Ling("m. s."), Ling("masculin singulier")));
        flexions.Ajoute(PanneauFlexions::Flexion(2, Ling("m. pl."), Ling("masculin pluriel")));
        flexions.Ajoute(PanneauFlexions::Flexion(3, Ling("f. s."), Ling("féminin singulier")));
        flexions.Ajoute(PanneauFlexions::Flexion(4, Ling("f. pl."), Ling("féminin pluriel")));
    }
    return PanneauFlexions(boutons, flexions);
}

UniChaine Localise(ContextePerso const &contexte, ChaineLocalisable const &texte)
{
    return Localiser(contexte, texte);
}

} // namespace

uint32_t DonneMasqueTypeFormeFlechie(uint8_t type)
{
    // Type 1 gives 1, 2 gives 2, 3 gives 4 and 4 gives 8; 0 or anything above 8 gives no bit. With
    // types 1 to 4 as ms, mp, fs and fp, masculine is 3, feminine 12, singular 5 and plural 10.
    return type >= 1 && type <= 8 ? 1u << (type - 1) : 0u;
}

// ---- Panels ----

PanneauFlexions::PanneauFlexions(nbk::ListeC<BoutonSelection> const &boutons, nbk::ListeC<Flexion> const &flexions)
    : boutons(boutons), flexions(flexions)
{
    // Runs in the body because it reads both lists, which must already be initialised.
    _RemplirTypesFormesFlechies();
}

void PanneauFlexions::_RemplirTypesFormesFlechies()
{
    // Types of the forms come first, followed by those found just in a button's selection, each
    // type once.
    for (Flexion const &f : flexions)
        AjouteSiAbsent(types, f.Type());
    for (BoutonSelection const &b : boutons)
        for (uint8_t const type : b.Selection())
            AjouteSiAbsent(types, type);
}

bool PanneauFlexions::ATypeFlexion(uint8_t type) const
{
    for (Flexion const &f : flexions)
        if (f.Type() == type)
            return true;
    for (BoutonSelection const &b : boutons)
        if (b.Selection().Contient(type))
            return true;
    return false;
}

// ---- Categories ----

CategDicoPerso::~CategDicoPerso() = default;
CategDicoPersoML::~CategDicoPersoML() = default;

UniChaine CategDicoPersoML::ChaineCateg(ContextePerso const &contexte, uint64_t flags, uint8_t info,
                                        uint8_t masqueMorpho) const
{
    // Bits of flags: 1 asks for gender, 2 for number, 4 for abbreviations, and 8 for naming both
    // genders when the mask holds all four forms.
    bool const abrege = (flags & 4) != 0;
    // Bit 1 of info overrides the category's own name. With flags 5 and mask 15 the result is "n.
    // comm. m. f." before translation.
    if ((info & 1) != 0) {
        ChaineLocalisable const nom =
            abrege ? ChaineLocalisable("n. comm.", "Abréviation de nom commercial (colonne des mots dans le dico perso)",
                                       kLing)
                   : ChaineLocalisable("nom commercial", kCommentaireCateg, kLing);
        UniChaine texte = Localise(contexte, nom);
        texte += ChaineGenreNombreCateg(contexte, flags | 8, masqueMorpho);
        return texte;
    }
    UniChaine texte = Localise(contexte, abrege ? NomCourt() : NomLong());
    // Categories 6 and 1 state both genders explicitly. For another category whose caller did not
    // set bit 8, a full mask adds nothing after the name.
    uint64_t const options = NoCateg() == 6 || NoCateg() == 1 ? flags | 8 : flags;
    texte += ChaineGenreNombreCateg(contexte, options, masqueMorpho);
    return texte;
}

UniChaine CategDicoPersoML::ChaineGenreNombreCateg(ContextePerso const &contexte, uint64_t flags, uint8_t masqueMorpho)
{
    // A mask of 0 means that no form is known, so nothing is appended to the category name.
    if (masqueMorpho == 0)
        return UniChaine();
    bool const abrege = (flags & 4) != 0;
    // With all four forms, both the singular and the plural tests would succeed, so number is left
    // out and gender depends on bit 8.
    bool const tous = (masqueMorpho & 15) == 15;
    char const *genre = nullptr;
    if ((flags & 1) != 0) {
        if (tous) {
            if ((flags & 8) != 0)
                genre = abrege ? " m. f." : " masculin et féminin";
        } else if ((masqueMorpho & 3) == 3) {
            genre = abrege ? " m." : " masculin";
        } else if ((masqueMorpho & 12) == 12) {
            genre = abrege ? " f." : " féminin";
        }
    }
    char const *nombre = nullptr;
    if ((flags & 2) != 0 && !tous) {
        if ((masqueMorpho & 5) == 5)
            nombre = abrege ? " s." : " singulier";
        else if ((masqueMorpho & 10) == 10)
            nombre = abrege ? " pl." : " pluriel";
    }
    UniChaine texte;
    if (genre != nullptr)
        texte += Localise(contexte, Ling(genre));
    if (nombre != nullptr)
        texte += Localise(contexte, Ling(nombre));
    return texte;
}

// ---- The description ----

StructuresDicosPerso &StructuresDicosPerso::Partage()
{
    Partagee &p = DonnePartagee();
    // Once made, the instance is read without building the guard's block: an
    // entry's checks ask for it several times a word.
    if (p.garde.EstFaite())
        return *p.instance;
    p.garde([&p] {
        auto nouvelle = std::make_unique<StructuresDicosPerso>(true);
        std::lock_guard<std::mutex> verrou(p.mutex);
        // The raw pointer is taken before the move, which leaves nouvelle null. The vector then
        // owns the instance, so references handed out earlier outlive a rebuild.
        p.instance = nouvelle.get();
        p.anciennes.push_back(std::move(nouvelle));
    });
    return *p.instance;
}

// Just the guard is reset: the next call to Partage builds a new instance and redirects the
// pointer to it.
void StructuresDicosPerso::_ReinitialisePartage()
{
    // The old instance stays allocated: entries and editors may still read it.
    DonnePartagee().garde.Reinitialise();
}

StructuresDicosPerso::StructuresDicosPerso(bool avecModules)
{
    // The empty panel must be added first. Panel numbers follow the order of the calls, and the
    // bilingual gender panel is expected to be number 2.
    sortePasDeFlexion = AjoutPanneau(PanneauFlexions());
    InitAttributsGeneraux();
    AjouteContenuMultilingue();
    // The list of modules is read once, during construction, so a module loaded after the instance
    // is built contributes nothing to it.
    if (avecModules)
        for (LibparlanceAbs *module : DonneModulesDeLangueCharges())
            if (module != nullptr)
                module->AjouteStructuresDicosPerso(*this);
    // Must come last, because it reads the categories that the modules may just have added.
    DeriveListesPossibles();
}

StructuresDicosPerso::~StructuresDicosPerso() = default;

void StructuresDicosPerso::InitAttributsGeneraux()
{
    AttributDicoPerso correction(
        Ling("Utiliser en correction"), 2, 1,
        Ling("Si cette case est cochée, les dictionnaires et le correcteur reconnaissent ce mot. Si cette case est "
             "décochée, les dictionnaires affichent ce mot, mais le correcteur ne l’utilise pas pour son analyse. "
             "Cette option est recommandée lors de l’ajout d’un mot qu’Quorvel connait déjà, afin d’éviter le "
             "dédoublement des analyses."));
    // One pair of names serves both languages, hence mask 6, which is 2 for French plus 4 for
    // English.
    correction.MetsChainesExportees(Utf8("NePasUtiliserPourAnalyse"), Utf8("PourAnalyseSeulement"), 6);
    AttributsDicoPerso::Liste liste;
    liste.Ajoute(correction);
    attributsGeneraux = ListeAttributsDicoPerso(AttributsDicoPerso(AttributsDicoPerso::GroupeMultiple, liste));
}

void StructuresDicosPerso::AjouteContenuMultilingue()
{
    AjoutLangue(6, ChaineLocalisable("Bilingue", "Langue possible au dico perso", kLing));
    // Relies on InitAttributsGeneraux having run; before it, attributsGeneraux would not yet hold
    // the general option.
    AjoutAttributs(6, attributsGeneraux);
    AjoutAttributs(6, 6, GroupeExclusif(kNomsPropres));
    AjoutAttributs(6, 7, GroupeExclusif(kAcronymes));
    AjoutPanneau(PanneauGenreNombre(true));
    // The number is kept at file level for DonneSortePanneauGenreMultilingue, which answers the
    // initial 2 until a description has been built.
    sortePanneauGenreMultilingue = AjoutPanneau(PanneauGenreNombre(false));
    AjoutCategDicoPerso(6, std::make_shared<CategDicoPersoML>(6, 1, Categ("Nom propre"), Categ("nom propre"),
                                                              Categ("n. pr.")));
    AjoutCategDicoPerso(6, std::make_shared<CategDicoPersoML>(7, 1, Categ("Sigle ou acronyme"), Categ("nom"),
                                                              Categ("n.")));
    for (char16_t const *balise : {u"ms", u"fs", u"mp", u"fp"})
        AjoutBaliseXML(nbk::ChaineN(u"flexions"), nbk::ChaineN(balise));
}

void StructuresDicosPerso::AjoutLangue(uint32_t langue, ChaineLocalisable const &etiquette)
{
    langues.InsereOuRemplace(langue, LangueDicoPerso(langue, etiquette));
}

void StructuresDicosPerso::AjoutCategDicoPerso(uint32_t langue, std::shared_ptr<CategDicoPerso> const &categ)
{
    if (!categ)
        return;
    // The key pairs language and category, so category 6 of language 6 is distinct from category 6
    // of another language.
    categories.InsereOuRemplace(CleCateg(langue, categ->NoCateg()), categ);
}

void StructuresDicosPerso::AjoutBaliseXML(nbk::ChaineN const &parent, nbk::ChaineN const &enfant)
{
    AjouteSiAbsent(balisesXML[parent], enfant);
}

uint8_t StructuresDicosPerso::AjoutPanneau(PanneauFlexions const &panneau)
{
    // The number is taken before the counter advances, so it is the new panel's own key. Inserting
    // a call ahead of others shifts their numbers.
    uint8_t const sorte = prochaineSortePanneau++;
    panneaux.InsereOuRemplace(sorte, panneau);
    return sorte;
}

void StructuresDicosPerso::AjoutAttributs(uint32_t langue, ListeAttributsDicoPerso const &attributs)
{
    attributsParLangue.InsereOuRemplace(langue, attributs);
}

void StructuresDicosPerso::AjoutAttributs(uint32_t langue, uint32_t categ, ListeAttributsDicoPerso const &attributs)
{
    attributsParCateg.InsereOuRemplace(CleCateg(langue, categ), attributs);
    // Hidden traits are gathered once here, so readers need not walk the attribute tree. A missing
    // key means that the pair has none.
    nbk::ListeC<uint32_t> caches = attributs.TousLesTraitsCaches();
    if (!caches.EstVide())
        traitsCaches.InsereOuRemplace(CleCateg(langue, categ), caches);
}

void StructuresDicosPerso::DeriveListesPossibles()
{
    // Emptying both results first makes a second run give the same lists. Languages come from the
    // category keys, so one added by AjoutLangue without a category is not listed.
    languesPossibles.Vide();
    categsParLangue = {};
    for (auto const &[cle, categ] : categories) {
        AjouteSiAbsent(categsParLangue[cle.first], cle.second);
        AjouteSiAbsent(languesPossibles, cle.first);
    }
}

UniChaine StructuresDicosPerso::GenereDocumentation(
    ContextePerso const &contexte, std::shared_ptr<CreationInfoFormeCanoniqueDicoPerso> const &createur) const
{
    struct Langue {
        uint32_t no;
        char const *titre;
    };
    static constexpr Langue kLangues[] = {{2, "Mots français"}, {4, "Mots anglais"}, {6, "Mots multilingues"}};
    UniChaine texte;
    for (Langue const &l : kLangues) {
        texte += Utf8(l.titre);
        texte += Utf8("\n");
        // The empty entry serves just to name the categories. Without a creator, or if it returns
        // null, the heading is a bare colon and the attributes are still written.
        std::shared_ptr<InfoFormeCanoniqueDicoPerso> vide;
        if (createur)
            vide = createur->CreeInfoFormeCanoniqueDicoPerso(l.no);
        for (auto const &[cle, liste] : attributsParCateg) {
            if (cle.first != l.no)
                continue;
            texte += Utf8("  ");
            if (vide)
                texte += UniChaine(vide->DonneChaineExportationSelonCategDicoPerso(contexte, cle.second));
            texte += Utf8(":\n");
            texte += liste.GenereDocumentation();
        }
    }
    return texte;
}

uint8_t DonneSortePanneauGenreMultilingue()
{
    return sortePanneauGenreMultilingue;
}

void NormaliseFormeDicoPerso(nbk::ChaineN &forme)
{
    std::u16string_view const source = forme.Prete();
    // Nothing to do for the common case: no control character, no surrogate, no
    // blank at either end, no run of blanks, not too long.
    bool propre = source.size() <= kLongueurMaxFormeDicoPerso;
    // Starting as true makes a leading blank look like the second of a run, so " ab" is rejected
    // by the same test as "a  b".
    bool blancPrecedent = true;
    // Shared by both loops: the unit-by-unit loop resumes where the vector loop stops.
    std::size_t i = 0;
#if defined(__SSE2__)
    // Eight units at a time while all of them are of those ranges; from the
    // first step that is not, unit by unit.
    {
        // The two ranges, 0x21 to 0x7E and 0xA1 to 0x167F, must stay the same as those of the
        // scalar test below. Units under a start wrap to large values: 0x20 - 0x21 is 0xFFFF,
        // which exceeds the extent and fails.
        __m128i const depart1 = _mm_set1_epi16(0x21);
        __m128i const etendue1 = _mm_set1_epi16(0x7E - 0x21);
        __m128i const depart2 = _mm_set1_epi16(static_cast<short>(0xA1));
        __m128i const etendue2 = _mm_set1_epi16(0x167F - 0xA1);
        __m128i const zero = _mm_setzero_si128();
        // The bound keeps the eight-unit load inside the text; a shorter tail is left to the
        // scalar loop.
        for (; propre && i + 8 <= source.size(); i += 8) {
            __m128i const v = _mm_loadu_si128(reinterpret_cast<__m128i const *>(source.data() + i));
            // c - depart <= etendue, unsigned: the saturated difference is zero.
            __m128i const dans1 = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, depart1), etendue1), zero);
            __m128i const dans2 = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, depart2), etendue2), zero);
            // The mask has two bits per unit, so 0xFFFF means that all eight passed. On a break i
            // still points at the start of the block, which is then examined again unit by unit.
            if (_mm_movemask_epi8(_mm_or_si128(dans1, dans2)) != 0xFFFF)
                break;
            blancPrecedent = false;
        }
    }
#endif
    for (; propre && i < source.size(); ++i) {
        char16_t const c = source[i];
        // Signs, digits and letters up to U+167F (the bulk of a form): no
        // blank, control character or surrogate among them.
        if ((c > 0x20 && c < 0x7F) || (c > 0xA0 && c < 0x1680)) {
            blancPrecedent = false;
            continue;
        }
        // Even a valid surrogate pair ends the quick check; the rewrite below recognises pairs and
        // keeps them.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF)
            propre = false;
        else if (UniCaractere::EstBlanc(c)) {
            // A single U+0020 between other characters is the one blank accepted; another kind of
            // blank has to be replaced.
            propre = c == u' ' && !blancPrecedent;
            blancPrecedent = true;
        } else
            blancPrecedent = false;
    }
    // A blank at the end leaves blancPrecedent true and forces the rewrite. So does an empty text,
    // which is why it has its own test next.
    if (propre && !blancPrecedent)
        return;
    if (propre && source.empty())
        return;

    // A separate buffer is needed, because source is a view of the text held by forme and is read
    // until the loop ends.
    std::u16string texte;
    texte.reserve(std::min(source.size(), kLongueurMaxFormeDicoPerso + 1));
    bool enBlanc = true; // drops the leading blanks
    for (std::size_t i = 0; i < source.size(); ++i) {
        char16_t c = source[i];
        // A complete pair is copied as two units and i skips the second, which would otherwise be
        // taken for a lone surrogate.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < source.size() && source[i + 1] >= 0xDC00 && source[i + 1] <= 0xDFFF) {
            texte += c;
            texte += source[++i];
            enBlanc = false;
            continue;
        }
        // Line breaks, tabs, other control characters and lone surrogates become
        // blanks: they have no place in a headword.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF)
            c = u' ';
        // Replaced characters join the ordinary blanks here, so a tab, a line break and a space
        // between "a" and "b" give "a b".
        if (UniCaractere::EstBlanc(c)) {
            if (!enBlanc)
                texte += u' ';
            enBlanc = true;
        } else {
            texte += c;
            enBlanc = false;
        }
    }
    // Runs are already reduced to one blank, so removing one is enough. A text made of blanks
    // alone ends up empty.
    if (!texte.empty() && texte.back() == u' ')
        texte.pop_back();
    // The limit counts UTF-16 units of the cleaned text, so a form that was too long just because
    // of extra blanks is not cut.
    if (texte.size() > kLongueurMaxFormeDicoPerso) {
        std::size_t n = kLongueurMaxFormeDicoPerso;
        // Never keep the first half of a pair without its second.
        if (texte[n - 1] >= 0xD800 && texte[n - 1] <= 0xDBFF)
            --n;
        texte.resize(n);
    }
    forme = nbk::ChaineN(std::u16string_view(texte));
}

} // namespace rdico

UniChaine DonneTexteVersionProduit()
{
    _typVersion const v = libparlance::DecodeVersionBrute(libparlance::kVersionBrute);
    // The parts are joined without padding: 3, 0 and 12 give "3.0.12".
    std::string const texte = std::to_string(v.majeur) + "." + std::to_string(v.mineur) + "." + std::to_string(v.build);
    return UniChaine(texte.c_str(), UniChaine::kCodageUTF8);
}
