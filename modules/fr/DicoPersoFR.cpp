/*
 * Describes French to the personal-dictionary engine through one shared, stateless object.
 * AjouteStructures registers the language, the inflection panel, the categories and the XML tags,
 * and the other methods answer queries by category number or by word. The rows of Categories()
 * feed registration, parsing and export alike, so the numbers used in the switch and the tests
 * below must match them. For a new verb, ModeleVerbe gives the model name that GenereFlexions
 * takes as its modele argument; the other categories ignore that argument. A null lexicon is
 * accepted in both, and the regular endings or unchecked models then apply.
 */
#include "modules/fr/DicoPersoFR.h"

#include <string>
#include <vector>

#include "libparlance/persodicts/InfoFormeCanoniqueDicoPersoMultilingue.h"
#include "modules/common/dicoperso/ContenuDicoPerso.h"
#include "modules/common/dicoperso/InflexionsLexique.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/fr/HAspireFR.h"

namespace modules::fr {

namespace {

constexpr char kDomaine[] = "LingFR";
constexpr char kCommentaireCateg[] = "Catégorie au dico perso";

// Differs from T only in the comment attached to the text, which marks it as a dictionary
// category; both use the same domain.
ChaineLocalisable C(char const *texte)
{
    return ChaineLocalisable(texte, kCommentaireCateg, kDomaine);
}

ChaineLocalisable T(char const *texte)
{
    return ChaineLocalisable(texte, "", kDomaine);
}

std::vector<LigneCategDicoPerso> const &Categories()
{
    // Built on the first call and shared afterwards. The first value of a row is its category
    // number, which is not its position: 5 is unused, so "Nom propre" is number 6 in the fifth
    // row.
    static std::vector<LigneCategDicoPerso> const kCategories = {
        {1, 1, C("Nom commun"), C("nom"), C("n."), u"Nom", u"Noun", 0},
        {2, 1, C("Adjectif"), C("adjectif"), C("adj."), u"Adj", u"Adj", 0},
        {3, 0, C("Interjection"), C("interjection"), C("interj."), u"Interj", u"Interj", 0},
        {4, 0, C("Adverbe"), C("adverbe"), C("adv."), u"Adv", u"Adv", 0},
        {6, 1, C("Nom propre"), C("nom propre"), C("n. pr."), u"NP", u"PN", 1},
        {7, 1, C("Sigle ou abréviation"), C("sigle"), C("sigle"), u"Sigle", u"Abbreviation", 0},
        {8, 0, C("Verbe"), C("verbe"), C("v."), u"Verbe", u"Verb", 0},
        {9, 0, C("Préfixe"), C("préfixe"), C("préf."), u"Prefixe", u"Prefix", 0},
    };
    return kCategories;
}

std::vector<nbk::ChaineN> const &TextesExportation()
{
    // Derived once from the same rows as Categories(), and passed together with them in
    // ChaineExportation. Static storage matters because that method returns a reference.
    static std::vector<nbk::ChaineN> const kTextes = modules::TextesExportation(Categories());
    return kTextes;
}

// Tries the change that the lexicon suggests for this ending, category and traits, and falls back
// to the regulier function when there is no lexicon or it suggests nothing. The fallback is a
// plain function pointer, so a lambda passed here cannot capture.
std::u16string Change(lexique::Lexique const *lexique, std::u16string const &mot, lexique::Categorie categorie,
                      uint32_t traits, uint32_t exclus, std::u16string (*regulier)(std::u16string const &))
{
    if (lexique != nullptr)
        if (auto changement = ChangementSelonLexique(*lexique, mot, categorie, traits, exclus))
            return changement->Applique(mot);
    return regulier(mot);
}

} // namespace

std::u16string DicoPersoFR::PlurielRegulier(std::u16string const &mot)
{
    // An empty word stays empty, and a word already in s, x or z is its own plural: "nez" stays
    // "nez".
    if (mot.empty() || mot.ends_with(u"s") || mot.ends_with(u"x") || mot.ends_with(u"z"))
        return mot;
    // Drops two letters before adding three: "cheval" gives "chev" + "aux", "chevaux". Exceptions
    // such as "bal" are not known here; only the lexicon step in Change can give them another
    // plural.
    if (mot.ends_with(u"al"))
        return mot.substr(0, mot.size() - 2) + u"aux";
    if (mot.ends_with(u"au") || mot.ends_with(u"eu"))
        return mot + u"x";
    return mot + u"s";
}

std::u16string DicoPersoFR::FemininRegulier(std::u16string const &mot)
{
    struct Fin {
        std::u16string_view masculin;
        std::u16string_view feminin;
    };
    // The first matching ending wins and is replaced whole: "actif" loses "if" and takes "ive",
    // "léger" becomes "légère". The pair that maps e to itself keeps "rouge" unchanged instead of
    // letting it reach the final "+ e". The last pair catches words in x other than those in
    // "eux", as "jaloux", "jalouse".
    static constexpr Fin kFins[] = {{u"e", u"e"},     {u"eux", u"euse"}, {u"eur", u"euse"}, {u"if", u"ive"},
                                    {u"er", u"ère"},  {u"el", u"elle"},  {u"en", u"enne"},  {u"on", u"onne"},
                                    {u"et", u"ette"}, {u"x", u"se"}};
    for (Fin const &f : kFins)
        if (mot.ends_with(f.masculin))
            return mot.substr(0, mot.size() - f.masculin.size()) + std::u16string(f.feminin);
    return mot + u"e";
}

void DicoPersoFR::AjouteStructures(rdico::StructuresDicosPerso &s) const
{
    // The number 2 is the one NoLangue() returns, and it is repeated in the calls below that
    // attach categories and attributes to French.
    s.AjoutLangue(2, ChaineLocalisable("Français", "Langue possible au dico perso", kDomaine));
    using Bouton = rdico::PanneauFlexions::BoutonSelection;
    using Flexion = rdico::PanneauFlexions::Flexion;
    // The panel is added first because its returned number is needed by AjouteCategories. Its
    // buttons select flexions by type number: 1 and 2 are the masculine forms, 3 and 4 the
    // feminine ones, the numbering that GenereFlexions also relies on for proper nouns.
    uint8_t const panneau = s.AjoutPanneau(rdico::PanneauFlexions(
        nbk::ListeC<Bouton>{Bouton(T("masculin et féminin"), nbk::ListeC<uint8_t>{1, 2, 3, 4}),
                            Bouton(T("masculin"), nbk::ListeC<uint8_t>{1, 2}),
                            Bouton(T("féminin"), nbk::ListeC<uint8_t>{3, 4})},
        nbk::ListeC<Flexion>{Flexion(1, T("m. s."), T("masculin singulier")),
                             Flexion(2, T("m. pl."), T("masculin pluriel")),
                             Flexion(3, T("f. s."), T("féminin singulier")),
                             Flexion(4, T("f. pl."), T("féminin pluriel"))}));
    AjouteCategories(s, 2, Categories(), panneau);

    AjouteAttributsCommuns(s, 2, kDomaine);
    for (char16_t const *balise : {u"ms", u"mp", u"fs", u"fp"})
        s.AjoutBaliseXML(nbk::ChaineN(u"flexions"), nbk::ChaineN(balise));
    s.AjoutBaliseXML(nbk::ChaineN(u"conjugaison"), nbk::ChaineN(u"modele"));
}

uint32_t DicoPersoFR::CategSelonChaine(nbk::ChaineN const &texte) const
{
    // The qualifier is needed: the bare name would find this member, which takes a single
    // argument.
    return modules::CategSelonChaine(Categories(), texte);
}

nbk::ChaineN const &DicoPersoFR::ChaineExportation(uint32_t categ, int langueInterface) const
{
    return modules::ChaineExportation(Categories(), TextesExportation(), categ, langueInterface);
}

uint32_t DicoPersoFR::CategParDefaut(nbk::ChaineN const &vedette) const
{
    return CategParDefautSelonCasse(vedette);
}

bool DicoPersoFR::AFormesGenreNombre(uint32_t categ) const
{
    // These are the same four categories whose second value is 1 in Categories(): common noun,
    // adjective, proper noun and abbreviation.
    return categ == 1 || categ == 2 || categ == 6 || categ == 7;
}

// Builds the list of forms for one entry. The feminin flag counts only for common nouns, and
// modele only for verbs; a category without a case, such as an adverb, gives an empty list.
rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions DicoPersoFR::GenereFlexions(uint32_t categ, nbk::ChaineN const &forme,
                                                                             bool feminin, nbk::ChaineN const &modele,
                                                                             lexique::Lexique const *lexique) const
{
    using rdico::InfoFormeFlechieDicoPerso;
    namespace tr = lexique::traits;
    rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions formes;
    std::u16string const mot(forme.Prete());
    auto ajoute = [&formes](uint8_t type, std::u16string const &texte) {
        formes.Ajoute(InfoFormeFlechieDicoPerso(type, nbk::ChaineN(std::u16string_view(texte))));
    };
    switch (categ) {
    case 1: { // common noun: one gender, singular and plural
        std::u16string const pluriel = Change(lexique, mot, lexique::Categorie::Nom, tr::kPluriel, tr::kFeminin,
                                              &PlurielRegulier);
        ajoute(feminin ? kTypeFemininSingulier : kTypeMasculinSingulier, mot);
        ajoute(feminin ? kTypeFemininPluriel : kTypeMasculinPluriel, pluriel);
        break;
    }
    case 2: { // adjective: four forms
        std::u16string const mp = Change(lexique, mot, lexique::Categorie::Adjectif, tr::kPluriel, tr::kFeminin,
                                         &PlurielRegulier);
        std::u16string const fs = Change(lexique, mot, lexique::Categorie::Adjectif, tr::kFeminin | tr::kSingulier,
                                         0, &FemininRegulier);
        // Without help from the lexicon, the feminine plural is made in two steps, feminine then
        // plural: "actif", "active", "actives".
        std::u16string const fp = Change(lexique, mot, lexique::Categorie::Adjectif, tr::kFeminin | tr::kPluriel, 0,
                                         [](std::u16string const &m) { return PlurielRegulier(FemininRegulier(m)); });
        ajoute(kTypeMasculinSingulier, mot);
        ajoute(kTypeMasculinPluriel, mp);
        ajoute(kTypeFemininSingulier, fs);
        ajoute(kTypeFemininPluriel, fp);
        break;
    }
    case 6: // proper noun: the name in every gender and number
        for (uint8_t t = 1; t <= 4; ++t)
            ajoute(t, mot);
        break;
    case 7: // abbreviation: invariable
        ajoute(kTypeMasculinSingulier, mot);
        ajoute(kTypeMasculinPluriel, mot);
        break;
    case 8: { // verb: the forms of its model
        ajoute(kTypeFormeConjuguee, mot);
        // The infinitive is already in the list, so a conjugated form equal to it is skipped.
        // Without a lexicon or a model, the infinitive is the only form.
        if (lexique != nullptr && !modele.EstVide())
            for (std::u16string const &f : ConjugueSelonModele(*lexique, mot, std::u16string(modele.Prete())))
                if (f != mot)
                    ajoute(kTypeFormeConjuguee, f);
        break;
    }
    default:
        break;
    }
    return formes;
}

nbk::ChaineN DicoPersoFR::ModeleVerbe(nbk::ChaineN const &infinitif, lexique::Lexique const *lexique) const
{
    std::u16string const mot(infinitif.Prete());
    // The first-group verbs whose stem changes before some endings have their own
    // models; the others take aimer, finir or rendre.
    struct Fin {
        std::u16string_view fin;
        char16_t const *modele;
    };
    // Order matters: "er" also ends the five entries before it, so it must follow them. "nettoyer"
    // stops at "oyer" and gives "employer", while "chanter" goes on to "er" and gives "aimer".
    static constexpr Fin kFins[] = {{u"cer", u"placer"}, {u"ger", u"manger"}, {u"oyer", u"employer"},
                                    {u"uyer", u"essuyer"}, {u"ayer", u"payer"},  {u"er", u"aimer"},
                                    {u"ir", u"finir"},     {u"re", u"rendre"}};
    for (Fin const &f : kFins)
        if (mot.ends_with(f.fin)) {
            // Without a lexicon the model cannot be checked and is returned as it stands. With
            // one, a missing model ends the search, leaving the fallback below.
            if (lexique == nullptr || lexique->Existe(nbk::ChaineN(f.modele)))
                return nbk::ChaineN(f.modele);
            break;
        }
    // Reached when no ending matched or the chosen model is missing. A verb in "er" can still take
    // "aimer": "lancer" does so if "placer" is absent. Otherwise the result is empty, which
    // GenereFlexions treats as no conjugation.
    return lexique != nullptr && lexique->Existe(nbk::ChaineN(u"aimer")) && mot.ends_with(u"er")
               ? nbk::ChaineN(u"aimer")
               : nbk::ChaineN();
}

bool DicoPersoFR::ElisionFacultative(nbk::ChaineN const &mot) const
{
    // The aspirated h is tested first in all three elision methods and overrides the default
    // rules. For "hibou", this one and ElisionObligatoire answer false and ElisionInterdite
    // answers true.
    return !CommenceParHAspire(mot) && rdico::ElisionFacultativeParDefaut(mot);
}

bool DicoPersoFR::ElisionObligatoire(nbk::ChaineN const &mot) const
{
    return !CommenceParHAspire(mot) && rdico::ElisionObligatoireParDefaut(mot);
}

bool DicoPersoFR::ElisionInterdite(nbk::ChaineN const &mot) const
{
    return CommenceParHAspire(mot) || rdico::ElisionInterditeParDefaut(mot);
}

DicoPersoFR const &DonneDicoPersoFR()
{
    // Created on the first call and kept until the program ends, so callers may hold the
    // reference.
    static DicoPersoFR const description;
    return description;
}

nbk::ChaineN DicoPersoFR::DefinitionGenerique(nbk::ChaineN const &forme) const
{
    if (forme.EstVide())
        return nbk::ChaineN();
    // The no-break spaces keep the guillemets on the same line as the word they enclose.
    return nbk::ChaineN(u"«\u00A0" + std::u16string(forme.Prete()) + u"\u00A0», mot ajouté au dictionnaire personnel.");
}

} // namespace modules::fr
