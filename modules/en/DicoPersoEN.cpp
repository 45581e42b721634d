/*
 * Gives the personal dictionary its English rules: the categories a user's word can take, the
 * inflected forms stored with it, and its labels, XML tags and generic definition. One static
 * category table feeds registration, the reading of category names and their export, and its
 * numbers must agree with the cases of GenereFlexions and AFormesGenreNombre. Inflection works
 * from spelling and, when a lexicon is passed, from the lexicon. ModeleVerbe picks a model verb by
 * ending, the kind of model GenereFlexions takes to conjugate a new verb.
 */
#include "modules/en/DicoPersoEN.h"

#include <string>
#include <vector>

#include "modules/common/dicoperso/ContenuDicoPerso.h"
#include "modules/common/dicoperso/InflexionsLexique.h"
#include "modules/common/lexique/Lexique.h"

namespace modules::en {

namespace {

constexpr char kDomaine[] = "LingEN";
constexpr char kCommentaireCateg[] = "Catégorie au dico perso";

ChaineLocalisable C(char const *texte)
{
    return ChaineLocalisable(texte, kCommentaireCateg, kDomaine);
}

ChaineLocalisable T(char const *texte)
{
    return ChaineLocalisable(texte, "", kDomaine);
}

// Labels are French message identifiers; the catalogues give the English.
std::vector<LigneCategDicoPerso> const &Categories()
{
    // The first field is the category number the methods below test; 5 is absent, so a row's
    // position is not its number. The second is 1 on just the rows AFormesGenreNombre accepts: 1,
    // 6 and 7.
    static std::vector<LigneCategDicoPerso> const kCategories = {
        {1, 1, C("Nom commun"), C("nom"), C("n."), u"Nom", u"Noun", 2},
        {2, 0, C("Adjectif"), C("adjectif"), C("adj."), u"Adj", u"Adj", 2},
        {3, 0, C("Interjection"), C("interjection"), C("interj."), u"Interj", u"Interj", 2},
        {4, 0, C("Adverbe"), C("adverbe"), C("adv."), u"Adv", u"Adv", 2},
        {6, 1, C("Nom propre"), C("nom propre"), C("n. pr."), u"NP", u"PN", 2},
        {7, 1, C("Sigle ou abréviation"), C("abréviation"), C("abrév."), u"Sigle", u"Abbreviation", 2},
        {8, 0, C("Verbe"), C("verbe"), C("v."), u"Verbe", u"Verb", 2},
        {9, 0, C("Préfixe"), C("préfixe"), C("préf."), u"Prefixe", u"Prefix", 2},
    };
    return kCategories;
}

std::vector<nbk::ChaineN> const &TextesExportation()
{
    // Static, so that the references ChaineExportation returns can point at strings that outlive
    // the call.
    static std::vector<nbk::ChaineN> const kTextes = modules::TextesExportation(Categories());
    return kTextes;
}

bool EstVoyelle(char16_t c)
{
    // Lower-case and unaccented only; y itself counts as a consonant.
    return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u';
}

} // namespace

std::u16string DicoPersoEN::PlurielRegulier(std::u16string const &mot)
{
    if (mot.empty())
        return mot;
    // "box" gives "boxes" and "church" gives "churches".
    if (mot.ends_with(u"s") || mot.ends_with(u"x") || mot.ends_with(u"z") || mot.ends_with(u"ch") ||
        mot.ends_with(u"sh"))
        return mot + u"es";
    // "city" loses its y and gives "cities"; "day" has a vowel before the y and falls through to
    // "days". The size test protects the index, so a lone "y" gives "ys".
    if (mot.size() >= 2 && mot.back() == u'y' && !EstVoyelle(mot[mot.size() - 2]))
        return mot.substr(0, mot.size() - 1) + u"ies";
    return mot + u"s";
}

void DicoPersoEN::AjouteStructures(rdico::StructuresDicosPerso &s) const
{
    s.AjoutLangue(4, ChaineLocalisable("Anglais", "Langue possible au dico perso", kDomaine));
    using Bouton = rdico::PanneauFlexions::BoutonSelection;
    using Flexion = rdico::PanneauFlexions::Flexion;
    // English nouns have a number, not a gender: types 1 and 2.
    uint8_t const panneau = s.AjoutPanneau(rdico::PanneauFlexions(
        nbk::ListeC<Bouton>{Bouton(T("singulier et pluriel"), nbk::ListeC<uint8_t>{1, 2})},
        nbk::ListeC<Flexion>{Flexion(1, T("s."), T("singulier")), Flexion(2, T("pl."), T("pluriel"))}));
    // The panel has to be added first, because its number is passed on with the categories.
    AjouteCategories(s, 4, Categories(), panneau);

    AjouteAttributsCommuns(s, 4, kDomaine);
    for (char16_t const *balise : {u"ms", u"mp"})
        s.AjoutBaliseXML(nbk::ChaineN(u"flexions"), nbk::ChaineN(balise));
    s.AjoutBaliseXML(nbk::ChaineN(u"conjugaison"), nbk::ChaineN(u"modele"));
}

uint32_t DicoPersoEN::CategSelonChaine(nbk::ChaineN const &texte) const
{
    return modules::CategSelonChaine(Categories(), texte);
}

nbk::ChaineN const &DicoPersoEN::ChaineExportation(uint32_t categ, int langueInterface) const
{
    return modules::ChaineExportation(Categories(), TextesExportation(), categ, langueInterface);
}

uint32_t DicoPersoEN::CategParDefaut(nbk::ChaineN const &vedette) const
{
    return CategParDefautSelonCasse(vedette);
}

bool DicoPersoEN::AFormesGenreNombre(uint32_t categ) const
{
    return categ == 1 || categ == 6 || categ == 7;
}

// The unnamed flag is ignored and lexique may be null. Categories without a case, such as
// adjectives, return an empty list.
rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions DicoPersoEN::GenereFlexions(uint32_t categ, nbk::ChaineN const &forme,
                                                                             bool, nbk::ChaineN const &modele,
                                                                             lexique::Lexique const *lexique) const
{
    using rdico::InfoFormeFlechieDicoPerso;
    rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions formes;
    std::u16string const mot(forme.Prete());
    auto ajoute = [&formes](uint8_t type, std::u16string const &texte) {
        formes.Ajoute(InfoFormeFlechieDicoPerso(type, nbk::ChaineN(std::u16string_view(texte))));
    };
    switch (categ) {
    case 1: {
        std::u16string pluriel = PlurielRegulier(mot);
        // The spelling rule's plural stands unless the lexicon yields a change for this noun.
        if (lexique != nullptr)
            if (auto changement = ChangementSelonLexique(*lexique, mot, lexique::Categorie::Nom,
                                                         lexique::traits::kPluriel))
                pluriel = changement->Applique(mot);
        // English nouns have no gender: the masculine types carry the plain singular and plural.
        ajoute(kTypeMasculinSingulier, mot);
        ajoute(kTypeMasculinPluriel, pluriel);
        break;
    }
    case 6:
    case 7:
        // Treated as invariable, with the same text under both numbers.
        ajoute(kTypeMasculinSingulier, mot);
        ajoute(kTypeMasculinPluriel, mot);
        break;
    case 8:
        // The infinitive goes in first and is skipped in the loop, so it is not listed twice.
        // Without a lexicon or a model it is the only form.
        ajoute(kTypeFormeConjuguee, mot);
        if (lexique != nullptr && !modele.EstVide())
            for (std::u16string const &f : ConjugueSelonModele(*lexique, mot, std::u16string(modele.Prete())))
                if (f != mot)
                    ajoute(kTypeFormeConjuguee, f);
        break;
    default:
        break;
    }
    return formes;
}

nbk::ChaineN DicoPersoEN::ModeleVerbe(nbk::ChaineN const &infinitif, lexique::Lexique const *lexique) const
{
    std::u16string const mot(infinitif.Prete());
    // Regular verbs only: the spelling of the ending chooses the model.
    char16_t const *modele = u"walk";
    // The order matters: "try" must meet the consonant test and take "carry" before the general y
    // test, which leaves "enjoy" to "play".
    if (mot.ends_with(u"e"))
        modele = u"like";
    else if (mot.size() >= 2 && mot.back() == u'y' && !EstVoyelle(mot[mot.size() - 2]))
        modele = u"carry";
    else if (mot.ends_with(u"y"))
        modele = u"play";
    else if (mot.ends_with(u"sh") || mot.ends_with(u"ch") || mot.ends_with(u"ss") || mot.ends_with(u"x"))
        modele = u"wash";
    // A model the lexicon lacks cannot be copied from; the empty result makes GenereFlexions keep
    // the infinitive alone. With no lexicon the model is returned unchecked.
    if (lexique != nullptr && !lexique->Existe(nbk::ChaineN(modele)))
        return nbk::ChaineN();
    return nbk::ChaineN(modele);
}

DicoPersoEN const &DonneDicoPersoEN()
{
    // Built on the first call and shared by all callers.
    static DicoPersoEN const description;
    return description;
}

nbk::ChaineN DicoPersoEN::DefinitionGenerique(nbk::ChaineN const &forme) const
{
    if (forme.EstVide())
        return nbk::ChaineN();
    // Built by appends: GCC 12 warns -Wrestrict, wrongly, on a literal + temporary string.
    std::u16string texte(u"\u201C");
    texte += forme.Prete();
    texte += u"\u201D, a word added to the personal dictionary.";
    return nbk::ChaineN(texte);
}

} // namespace modules::en
