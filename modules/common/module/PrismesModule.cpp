/*
 * Turns what the analysis knows of a word or an error (a category, a mask of features, a rule
 * code) into the identifier of a prism, and builds the records behind those identifiers. One
 * constant table describes the prisms for both languages, and its row number is also the prism's
 * number in the identifier. Two static tables, French and English, are built from it on first use
 * and handed out by pointer. FiltreModule is the gate to them: registration in the tree and the
 * choice of a tense both rely on its null answer to leave out what a language lacks.
 */
#include "modules/common/module/PrismesModule.h"

#include <array>
#include <utility>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/prisms/ArborescencePrisme.h"
#include "libparlance/prisms/Filtre.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

namespace {

// One row of the table shared by the two languages. A row's position is its prism number, so rows
// and eNoPrismeModule must change together.
struct DescriptionPrisme {
    // The name chosen for the language also goes with a catalogue domain, "LingFR" or "LingEN",
    // when the record is created.
    char const *nomFR;
    char const *nomEN;
    // A common prism, or the module's own record of that number (the verbs'
    // forms stand below "Verbes").
    ePrisme parentCommun;
    // Read first: when it is kAucun the parent is parentCommun, otherwise it is a row number and
    // parentCommun is ignored. "Infinitifs" names kPrismeVerbes here and leaves the common parent
    // at ePrismeInvalide.
    int parentModule;
    uint64_t options;
    eCouleurFiltre couleur;
    // Whether the English lexicon has forms of it.
    bool anglais;
};

constexpr uint64_t kPrincipale = Filtre::kCategPrincipale;
// Carried by "Verbes" and its four children, but not by the tense prisms, whose options are 0.
constexpr uint64_t kVerbe = Filtre::kCategVerbe;
// Negative, so that it cannot be taken for a row: row 0 is a real prism, the nouns.
constexpr int kAucun = -1;

// The features of a finite verb form: a mood and a tense.
constexpr uint32_t kFormesConjuguees =
    lexique::traits::kIndicatifPresent | lexique::traits::kImparfait | lexique::traits::kPasseSimple |
    lexique::traits::kFutur | lexique::traits::kConditionnel | lexique::traits::kSubjonctifPresent |
    lexique::traits::kSubjonctifImparfait | lexique::traits::kImperatif;

// In the order of eNoPrismeModule. A parent of the table comes before its
// children: a record reads its parents' links when it is built.
constexpr std::array<DescriptionPrisme, kNbPrismesModule> kDescriptions = {{
    {"Noms", "Nouns", ePrismeCategories, kAucun, kPrincipale, kCouleurFiltreBleuCiel, true},
    {"Verbes", "Verbs", ePrismeCategories, kAucun, kPrincipale | kVerbe, kCouleurFiltreSaumon, true},
    {"Adjectifs", "Adjectives", ePrismeCategories, kAucun, kPrincipale, kCouleurFiltreVert, true},
    {"Adverbes", "Adverbs", ePrismeCategories, kAucun, kPrincipale, kCouleurFiltreJaune, true},
    {"Noms propres", "Proper nouns", ePrismeCategories, kAucun, 0, kCouleurFiltreLavande, true},
    {"Déterminants", "Determiners", ePrismeCategories, kAucun, 0, kCouleurFiltreGris, true},
    {"Pronoms", "Pronouns", ePrismeCategories, kAucun, 0, kCouleurFiltreMauve, true},
    {"Prépositions", "Prepositions", ePrismeCategories, kAucun, 0, kCouleurFiltreBeige, true},
    {"Conjonctions", "Conjunctions", ePrismeCategories, kAucun, 0, kCouleurFiltreCyan, true},
    {"Interjections", "Exclamations", ePrismeCategories, kAucun, 0, kCouleurFiltreRose, true},
    {"Numéraux", "Numerals", ePrismeCategories, kAucun, 0, kCouleurFiltreSable, true},
    {"Abréviations et symboles", "Abbreviations and symbols", ePrismeCategories, kAucun, 0, kCouleurFiltreBleuGris,
     true},
    {"Verbes conjugués", "Finite verbs", ePrismeInvalide, kPrismeVerbes, kVerbe, kCouleurFiltreSaumon, true},
    {"Auxiliaires", "Auxiliaries", ePrismeInvalide, kPrismeVerbes, kVerbe, kCouleurFiltreAbricot, true},
    {"Infinitifs", "Infinitives", ePrismeInvalide, kPrismeVerbes, kVerbe, kCouleurFiltrePervenche, true},
    {"Participes", "Participles", ePrismeInvalide, kPrismeVerbes, kVerbe, kCouleurFiltreSauge, true},
    {"Présent", "Present", ePrismeTemps, kAucun, 0, kCouleurFiltreBleuCiel, true},
    {"Imparfait", "Imperfect", ePrismeTemps, kAucun, 0, kCouleurFiltreSaumon, false},
    {"Passé simple", "Past", ePrismeTemps, kAucun, 0, kCouleurFiltreVert, true},
    {"Futur", "Future", ePrismeTemps, kAucun, 0, kCouleurFiltreJaune, false},
    {"Conditionnel", "Conditional", ePrismeTemps, kAucun, 0, kCouleurFiltreLavande, false},
    {"Subjonctif présent", "Present subjunctive", ePrismeTemps, kAucun, 0, kCouleurFiltreMauve, false},
    {"Subjonctif imparfait", "Past subjunctive", ePrismeTemps, kAucun, 0, kCouleurFiltreRose, false},
    {"Impératif", "Imperative", ePrismeTemps, kAucun, 0, kCouleurFiltreCyan, false},
    {"Infinitif", "Infinitive", ePrismeTemps, kAucun, 0, kCouleurFiltrePervenche, true},
    {"Participe présent", "Present participle", ePrismeTemps, kAucun, 0, kCouleurFiltreBeige, true},
    {"Participe passé", "Past participle", ePrismeTemps, kAucun, 0, kCouleurFiltreSauge, true},
    {"Accords", "Agreement", ePrismeLingErreurs, kAucun, 0, kCouleurFiltreRouge, true},
    {"Conjugaison", "Verb forms", ePrismeLingErreurs, kAucun, 0, kCouleurFiltreSaumon, true},
    {"Homophones", "Confused words", ePrismeLingErreurs, kAucun, 0, kCouleurFiltreMauve, true},
    {"Élisions", "A or an", ePrismeLingErreurs, kAucun, 0, kCouleurFiltreLavande, true},
    {"Mots répétés", "Repeated words", ePrismeLingErreurs, kAucun, 0, kCouleurFiltreJaune, true},
    {"Majuscules", "Capitals", ePrismeLingErreurs, kAucun, 0, kCouleurFiltreBleuCiel, true},
}};

// Any language other than French answers false and is then handled as English. LangueDesModules
// must therefore filter out other languages before a table or a name is chosen.
bool Francais(eLangue langue)
{
    return langue == eLangue::Francais;
}

// One language's records, each resolving the module's own identifiers in the
// table itself.
class TablePrismesModule {
public:
    // Delegates with the sequence 0 to kNbPrismesModule - 1, so that the private constructor can
    // expand one Cree call per row. The array is thus filled directly, without needing empty
    // records first.
    explicit TablePrismesModule(eLangue langue) : TablePrismesModule(langue, std::make_index_sequence<kNbPrismesModule>())
    {
    }

    // Looks a record up by identifier, and returns null rather than a record of the wrong
    // language. The pointer refers into this table, so it stays good as long as the table does.
    Filtre const *Donne(IdPrisme id) const
    {
        // The table bits are compared with those of this language's prism 0, which stand for the
        // whole table. The number is checked before it is used as an index: with 33 rows, 32 is
        // the last one accepted.
        if (id.DonneTable() != IdPrismeModule(langue, kPrismeNoms).DonneTable() || id.DonneNumero() >= kNbPrismesModule)
            return nullptr;
        // The English record exists in the array even when the lexicon has no such form, so that
        // positions match in both languages; it is only hidden here. The imperfect, number 17,
        // gives a record in French and null in English.
        if (!Francais(langue) && !kDescriptions[id.DonneNumero()].anglais)
            return nullptr;
        return &filtres[id.DonneNumero()];
    }

private:
    // Each record is built in its place, in order, so that its parents in the
    // table are there when its links are resolved.
    template <std::size_t... N>
    TablePrismesModule(eLangue langue, std::index_sequence<N...>)
        : langue(langue), filtres{{Cree(static_cast<eNoPrismeModule>(N))...}}
    {
    }

    // Builds one record while the array is still being filled. It may read langue and the rows
    // before its own, but not the later ones, which do not exist yet.
    Filtre Cree(eNoPrismeModule no) const
    {
        DescriptionPrisme const &d = kDescriptions[no];
        // A parent inside the module gets an identifier of the same language: the French
        // "Participes" hangs below the French "Verbes", never below the English one.
        IdPrisme const parent = d.parentModule == kAucun
                                    ? IdPrisme(d.parentCommun)
                                    : IdPrismeModule(langue, static_cast<eNoPrismeModule>(d.parentModule));
        // The address of the array goes along so that the record can find a parent of this same
        // table, which no finished table could give it at this point.
        return Filtre(IdPrismeModule(langue, no),
                      ChaineLocalisable(Francais(langue) ? d.nomFR : d.nomEN, "", Francais(langue) ? "LingFR" : "LingEN"),
                      ChaineLocalisable(), parent, IdArticle(), kExplicationAucune, kPrefsLingAucun, d.couleur, d.options,
                      IdPrisme(), filtres.data());
    }

    // Must stay declared before filtres: members are initialised in the order of their
    // declaration, and Cree reads the language for each record.
    eLangue langue;
    std::array<Filtre, kNbPrismesModule> filtres;
};

// Both tables are built at the first call, whichever language is asked for, and later calls return
// the same objects. Initialisation of local statics is done once even when several threads arrive
// together.
TablePrismesModule const &Table(eLangue langue)
{
    static TablePrismesModule const francais(eLangue::Francais);
    static TablePrismesModule const anglais(eLangue::Anglais);
    return Francais(langue) ? francais : anglais;
}

// The languages that have a table here. The public functions below that take a language,
// IdPrismeModule apart, test it first and give null, an invalid identifier or no work for the
// others.
bool LangueDesModules(eLangue langue)
{
    return langue == eLangue::Francais || langue == eLangue::Anglais;
}

} // namespace

// Both enumerations receive the same number, and the enumeration's type alone tells IdPrisme which
// table is meant. There is no check of the language or of the number here: callers do it.
IdPrisme IdPrismeModule(eLangue langue, eNoPrismeModule no)
{
    return Francais(langue) ? IdPrisme(static_cast<ePrismeFR>(no)) : IdPrisme(static_cast<ePrismeEN>(no));
}

Filtre const *FiltreModule(eLangue langue, IdPrisme id)
{
    // Without this test Table would answer with the English records for a third language.
    return LangueDesModules(langue) ? Table(langue).Donne(id) : nullptr;
}

void AjoutePrismesModule(eLangue langue, ArborescencePrisme &arborescence)
{
    if (!LangueDesModules(langue))
        return;
    // Going up the table registers "Verbes", row 1, before its children in rows 12 to 15.
    for (std::size_t n = 0; n < kNbPrismesModule; ++n) {
        IdPrisme const id = IdPrismeModule(langue, static_cast<eNoPrismeModule>(n));
        // The forms English lacks come back null and are passed over: all 33 prisms are registered
        // in French and 27 in English, six rows being marked false.
        if (Filtre const *f = FiltreModule(langue, id))
            arborescence.AjouteRelation(f->DonneIdParent(), id);
    }
}

// Only a verb reading looks at the mask; the other categories map straight to one prism, an
// auxiliary included, whatever its form.
IdPrisme PrismeCategorie(eLangue langue, lexique::Categorie categorie, uint32_t masque)
{
    using lexique::Categorie;
    if (!LangueDesModules(langue))
        return IdPrisme();
    auto id = [langue](eNoPrismeModule no) { return IdPrismeModule(langue, no); };
    switch (categorie) {
    case Categorie::Nom: return id(kPrismeNoms);
    case Categorie::NomPropre: return id(kPrismeNomsPropres);
    case Categorie::Adjectif: return id(kPrismeAdjectifs);
    case Categorie::Auxiliaire: return id(kPrismeAuxiliaires);
    case Categorie::Verbe:
        // A reading that is also a finite form ("walked" the past and the
        // participle) counts as conjugated, as its tense does.
        if ((masque & kFormesConjuguees) != 0)
            return id(kPrismeVerbesConjugues);
        // Reached only without a finite feature, so a mask with both the infinitive and the
        // present gives the conjugated prism, not this one.
        if ((masque & lexique::traits::kInfinitif) != 0)
            return id(kPrismeInfinitifs);
        if ((masque & (lexique::traits::kParticipePresent | lexique::traits::kParticipePasse)) != 0)
            return id(kPrismeParticipes);
        // A verb reading without any known form still counts as a verb, under the conjugated ones.
        return id(kPrismeVerbesConjugues);
    case Categorie::Adverbe: return id(kPrismeAdverbes);
    case Categorie::Preposition: return id(kPrismePrepositions);
    case Categorie::Conjonction: return id(kPrismeConjonctions);
    case Categorie::Determinant: return id(kPrismeDeterminants);
    case Categorie::Pronom: return id(kPrismePronoms);
    case Categorie::Interjection: return id(kPrismeInterjections);
    case Categorie::Numeral: return id(kPrismeNumeraux);
    case Categorie::Abreviation: return id(kPrismeAbreviations);
    case Categorie::Autre: return IdPrisme();
    }
    // Covers a value that is not one of the enumerators, which the switch lets through.
    return IdPrisme();
}

IdPrisme PrismeTemps(eLangue langue, lexique::Categorie categorie, uint32_t masque)
{
    if (!LangueDesModules(langue) ||
        (categorie != lexique::Categorie::Verbe && categorie != lexique::Categorie::Auxiliaire))
        return IdPrisme();
    // The order decides between several features: a mask with kPasseSimple and kParticipePasse
    // gives the past, listed earlier. Moving a line changes which tense such readings are counted
    // under.
    static constexpr std::pair<uint32_t, eNoPrismeModule> kOrdre[] = {
        {lexique::traits::kIndicatifPresent, kPrismeTempsPresent},
        {lexique::traits::kImparfait, kPrismeTempsImparfait},
        {lexique::traits::kPasseSimple, kPrismeTempsPasseSimple},
        {lexique::traits::kFutur, kPrismeTempsFutur},
        {lexique::traits::kConditionnel, kPrismeTempsConditionnel},
        {lexique::traits::kSubjonctifPresent, kPrismeTempsSubjonctifPresent},
        {lexique::traits::kSubjonctifImparfait, kPrismeTempsSubjonctifImparfait},
        {lexique::traits::kImperatif, kPrismeTempsImperatif},
        {lexique::traits::kInfinitif, kPrismeTempsInfinitif},
        {lexique::traits::kParticipePresent, kPrismeTempsParticipePresent},
        {lexique::traits::kParticipePasse, kPrismeTempsParticipePasse},
    };
    // The first feature present ends the search, even when the language has no prism for it; later
    // features are not tried in its place.
    for (auto const &[trait, no] : kOrdre) {
        if ((masque & trait) == 0)
            continue;
        IdPrisme const id = IdPrismeModule(langue, no);
        // A feature the language's table has no prism for (a damaged reading
        // of the English lexicon) gives none rather than a dangling prism.
        return FiltreModule(langue, id) != nullptr ? id : IdPrisme();
    }
    return IdPrisme();
}

IdPrisme PrismeErreur(eLangue langue, uint16_t code)
{
    if (!LangueDesModules(langue))
        return IdPrisme();
    // The codes of the rules (modules/common/regles/ErrRegle.h).
    static constexpr std::pair<uint16_t, eNoPrismeModule> kCodes[] = {
        {30, kPrismeErreursRepetitions}, {40, kPrismeErreursMajuscules},  {41, kPrismeErreursMajuscules},
        {50, kPrismeErreursAccords},     {51, kPrismeErreursAccords},     {52, kPrismeErreursElisions},
        {53, kPrismeErreursElisions},    {60, kPrismeErreursAccords},     {61, kPrismeErreursConjugaison},
        {70, kPrismeErreursConjugaison}, {71, kPrismeErreursAccords},     {72, kPrismeErreursConjugaison},
        {80, kPrismeErreursHomophones},  {81, kPrismeErreursHomophones},
    };
    // Several codes share one kind: 50, 51, 60 and 71 all lead to the agreement prism. A code
    // absent from the list, such as 62, falls through to the invalid identifier.
    for (auto const &[c, no] : kCodes)
        if (c == code)
            return IdPrismeModule(langue, no);
    return IdPrisme();
}

// The module's language, fixed in the object, selects the table for this call and the next one.
void ModuleLangue::AjoutePrismes(ArborescencePrisme &arborescence)
{
    AjoutePrismesModule(langue, arborescence);
}

Filtre const *ModuleLangue::FiltrePourIdPrisme(IdPrisme id)
{
    return FiltreModule(langue, id);
}

} // namespace modules
