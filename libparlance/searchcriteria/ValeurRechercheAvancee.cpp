/*
 * Holds one advanced-search value (a text, a dictionary word, a number or a table of options) and
 * converts it to and from two saved forms, a property tree and a flat list of tokens. A type tag
 * and an owned Contenu travel together through construction, copy, move and reset, and the
 * accessors fall back to empty values when the content is of another kind. Saving passes a word's
 * inflection numbers through the module of its language, and loading passes them back before the
 * word is built. Both readers return a null value for a type name they do not know.
 */
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"

#include <variant>

#include <boost/property_tree/exceptions.hpp>
#include <boost/property_tree/ptree.hpp>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OrdreChargement.h"
#include "libparlance/constants/ValeursVidesRechercheAvancee.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/searchcriteria/SauvegardeRequete_p.h"

using sauvegarde_requete::DecimalUni;
using sauvegarde_requete::DepuisUtf8;
using sauvegarde_requete::EnUtf8;

// Each constructor that takes a value sets the type tag and the matching alternative together:
// Chaine with UniChaine, Mot with DonneesMot, Nombre with int, OptionsRecherche with TableOptions.
// EstVide, DonneChaineXML, the comparison and the writers call std::get on the strength of the
// tag, so a tag that disagreed with the alternative would make them throw std::bad_variant_access.
struct ValeurRechercheAvancee::Contenu {
    std::variant<UniChaine, DonneesMot, int, TableOptions> v;
};

// This constant has type Chaine and a real content, so it differs from a null value even though
// EstVide is true for both.
PARLANCE_CHARGE(kOrdreClesOptions)
ValeurRechercheAvancee const ValeurRechercheAvancee::ChaineVide{UniChaine()};
// The seven-argument constructor is used so that the dictionary identifier stays empty; the
// six-argument one would fill in "EN" for language 0. The word number 0 is what makes EstVide
// true.
PARLANCE_CHARGE(kOrdreClesOptions)
ValeurRechercheAvancee const ValeurRechercheAvancee::MotVide{UniChaine(),         UniChaine(), 0, ListeNosFlexions(),
                                                             static_cast<eLangue>(0), 0,           nbk::ChaineN()};

namespace {

// Type names of the saved forms.
constexpr char16_t kTypeInconnuVRA[] = u"Inconnu";
// These names are written into saved searches and compared exactly on reading, so changing one
// makes existing saved values load as null.
constexpr char16_t kTypeChaineVRA[] = u"Chaine";
// In the token form "Mot" is a shorter layout without language or dictionary, which is read but
// not written here. The property tree uses the same word for its full layout.
constexpr char16_t kTypeMotAncienVRA[] = u"Mot";
constexpr char16_t kTypeMot2VRA[] = u"Mot2";
constexpr char16_t kTypeNombreVRA[] = u"Nombre";
// The two saved forms name the options differently: "OptRecherche" in tokens, "OptionsRecherche"
// in the tree, where the name serves both as the type and as the key of the list.
constexpr char16_t kTypeOptionsJetonVRA[] = u"OptRecherche";
constexpr char kTypeOptionsArbreVRA[] = "OptionsRecherche";

// The inflection numbers as the module of the language saves them.
ValeurRechercheAvancee::ListeNosFlexions FlexionsPourSauvegardeVRA(ValeurRechercheAvancee::DonneesMot const &mot)
{
    // The module converts the list in place, so it is given a copy and the value being saved keeps
    // its own numbers. When the language has no module, the numbers are saved as they are.
    ValeurRechercheAvancee::ListeNosFlexions copie = mot.nosFlexions;
    if (LibparlanceAbs *module = DonneModuleDeLangue(mot.langue))
        module->ConvertisFlexionsPourSauvegarde(copie);
    return copie;
}

// Counterpart of FlexionsPourSauvegardeVRA, applied in place to a list just read. The category is
// passed along, so the readers must have parsed both language and category before calling this.
void ConvertisFlexionsLuesVRA(ValeurRechercheAvancee::ListeNosFlexions &flexions, eLangue langue,
                              unsigned int noCategorie)
{
    if (LibparlanceAbs *module = DonneModuleDeLangue(langue))
        module->ConvertisFlexionsLues(flexions, noCategorie);
}

// The low 32 bits of an option's value, as the saved forms write them.
int32_t Option32VRA(uint64_t valeur)
{
    // The upper half of the 64-bit value is dropped and the rest is written signed: 0x100000001 is
    // saved as 1, and 0xFFFFFFFF as -1.
    return static_cast<int32_t>(static_cast<uint32_t>(valeur & 0xFFFFFFFFu));
}

// An integer read from a property tree's text as the 32-bit fields are read.
uint64_t Nombre32ArbreVRA(std::string const &texte)
{
    // Accepts the union of the signed and unsigned 32-bit ranges, -2147483648 to 4294967295. Text
    // that gives no number, or a number outside that range such as 4294967296, counts as 0.
    std::optional<int64_t> const n = sauvegarde_requete::EntierStrict(texte);
    if (!n || *n < INT32_MIN || *n > static_cast<int64_t>(UINT32_MAX))
        return 0;
    // A negative number is sign-extended to 64 bits: -1 becomes 0xFFFFFFFFFFFFFFFF, whose low 32
    // bits are still those that were saved.
    return *n < 0 ? static_cast<uint64_t>(*n) : static_cast<uint64_t>(*n);
}

// A missing path and an empty text look the same to the caller. A field whose absence has its own
// meaning, such as Mot.Langue, is therefore read with get_optional directly.
std::string TexteArbreVRA(boost::property_tree::ptree const &arbre, char const *chemin)
{
    boost::optional<std::string> const t = arbre.get_optional<std::string>(chemin);
    return t ? *t : std::string();
}

} // namespace

// Parses leniently: leading white space, one optional sign, then digits up to the first other
// character. "12abc" gives 12, and a text without digits gives 0. Accepted values run from
// -2147483648 to 4294967295; outside that the result is 0. Negative results are sign-extended to
// 64 bits, and callers wanting 32 bits cast them down.
uint64_t LisNombre32RechercheAvancee(UniChaine const &texte)
{
    std::u16string const &u = texte.Texte();
    std::size_t i = 0;
    while (i < u.size() && (u[i] == u' ' || u[i] == u'\t' || u[i] == u'\n' || u[i] == u'\r' || u[i] == u'\v' ||
                            u[i] == u'\f'))
        ++i;
    bool negatif = false;
    if (i < u.size() && (u[i] == u'-' || u[i] == u'+')) {
        negatif = u[i] == u'-';
        ++i;
    }
    // At most eleven digits matter: anything longer is out of range.
    std::string chiffres;
    while (i < u.size() && u[i] >= u'0' && u[i] <= u'9') {
        // Twelve significant digits can be stored and a thirteenth returns 0 at once, so the
        // number handed to from_chars always fits in an int64_t.
        if (chiffres.size() > 11)
            return 0;
        // Leading zeros are skipped without being counted, so a long padded text such as
        // "0000000000000042" still gives 42.
        if (!(chiffres.empty() && u[i] == u'0'))
            chiffres.push_back(static_cast<char>(u[i]));
        ++i;
    }
    // When there were no digits, or only zeros, chiffres is empty and n stays 0; from_chars would
    // report an error on an empty range.
    int64_t n = 0;
    if (!chiffres.empty()) {
        auto const r = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), n);
        if (r.ec != std::errc())
            return 0;
    }
    if (negatif) {
        // The negative limit is one larger than INT32_MAX, so "-2147483648" is accepted and
        // "-2147483649" gives 0.
        if (n > static_cast<int64_t>(INT32_MAX) + 1)
            return 0;
        return static_cast<uint64_t>(-n);
    }
    return n > static_cast<int64_t>(UINT32_MAX) ? 0 : static_cast<uint64_t>(n);
}

ValeurRechercheAvancee::ValeurRechercheAvancee(UniChaine const &chaine)
    : type(Chaine), contenu(new Contenu{chaine})
{
}

ValeurRechercheAvancee::ValeurRechercheAvancee(int nombre) : type(Nombre), contenu(new Contenu{nombre}) {}

ValeurRechercheAvancee::ValeurRechercheAvancee(TableOptions const &options)
    : type(OptionsRecherche), contenu(new Contenu{options})
{
}

// Picks the dictionary from the language and delegates: "FR" for language 1, "EN" for any other,
// including 0. Callers that know the dictionary use the overload below.
ValeurRechercheAvancee::ValeurRechercheAvancee(UniChaine const &forme, UniChaine const &categorie,
                                               unsigned int noCategorie, ListeNosFlexions const &nosFlexions,
                                               eLangue langue, unsigned int noMot)
    : ValeurRechercheAvancee(forme, categorie, noCategorie, nosFlexions, langue, noMot,
                             nbk::ChaineN(langue == static_cast<eLangue>(1) ? u"FR" : u"EN"))
{
}

ValeurRechercheAvancee::ValeurRechercheAvancee(UniChaine const &forme, UniChaine const &categorie,
                                               unsigned int noCategorie, ListeNosFlexions const &nosFlexions,
                                               eLangue langue, unsigned int noMot, nbk::ChaineN identDico)
    : type(Mot)
{
    DonneesMot mot;
    mot.forme = forme;
    mot.categorie = categorie;
    mot.noCategorie = noCategorie;
    mot.nosFlexions = nosFlexions;
    mot.langue = langue;
    mot.noMot = noMot;
    mot.identDico = std::move(identDico);
    contenu.reset(new Contenu{std::move(mot)});
}

// Copies are deep: the new value owns its own Contenu, so later changes to one do not reach the
// other.
ValeurRechercheAvancee::ValeurRechercheAvancee(ValeurRechercheAvancee const &autre)
{
    Copie(autre);
}

ValeurRechercheAvancee::ValeurRechercheAvancee(ValeurRechercheAvancee &&autre) noexcept
    : type(autre.type), contenu(std::move(autre.contenu))
{
    // Moving contenu empties the source's pointer, but the tag is only copied. It has to be reset
    // by hand so that the source is a consistent null value.
    autre.type = Nulle;
}

ValeurRechercheAvancee &ValeurRechercheAvancee::operator=(ValeurRechercheAvancee const &autre)
{
    // The self-assignment test is required because Init frees the content that Copie is about to
    // read. If the copy throws, this value is left null, not half assigned.
    if (this != &autre) {
        Init();
        Copie(autre);
    }
    return *this;
}

ValeurRechercheAvancee &ValeurRechercheAvancee::operator=(ValeurRechercheAvancee &&autre) noexcept
{
    // Without this test a self-move would finish by setting its own type to Nulle while the
    // content was still meant to be there.
    if (this != &autre) {
        contenu = std::move(autre.contenu);
        type = autre.type;
        autre.type = Nulle;
    }
    return *this;
}

ValeurRechercheAvancee::ValeurRechercheAvancee() noexcept = default;

// Defined here, where Contenu is a complete type, because destroying the value deletes one.
ValeurRechercheAvancee::~ValeurRechercheAvancee() = default;

// Expects this value to be empty already. When autre has no content nothing is reset here, so an
// old content would survive under the type Nulle; the copy assignment calls Init first for that
// reason.
void ValeurRechercheAvancee::Copie(ValeurRechercheAvancee const &autre)
{
    if (autre.contenu)
        contenu.reset(new Contenu(*autre.contenu));
    type = contenu ? autre.type : Nulle;
}

void ValeurRechercheAvancee::Init()
{
    contenu.reset();
    type = Nulle;
}

UniChaine ValeurRechercheAvancee::ChainePourLangue(eLangue langue)
{
    return NomLangue::CodeISOMaj(langue);
}

eLangue ValeurRechercheAvancee::LanguePourChaine(UniChaine const &code)
{
    return NomLangue::LanguePourCodeISO(code);
}

// Emptiness depends on the kind. A word is empty when its word number is 0, whatever its form
// says, and a Nombre holding 0 is empty too, so this test cannot tell a stored zero from no value.
bool ValeurRechercheAvancee::EstVide() const
{
    if (!contenu)
        return true;
    switch (type) {
    case Chaine: return std::get<UniChaine>(contenu->v).EstVide();
    case Mot: return std::get<DonneesMot>(contenu->v).noMot == 0;
    case Nombre: return std::get<int>(contenu->v) == 0;
    case OptionsRecherche: return std::get<TableOptions>(contenu->v).Taille() == 0;
    default: return false;
    }
}

// A word gives only its form, without category or dictionary. Options have no text here and give
// an empty string, as does a null value.
UniChaine ValeurRechercheAvancee::DonneChaineXML() const
{
    if (!contenu)
        return UniChaine();
    switch (type) {
    case Chaine: return std::get<UniChaine>(contenu->v);
    case Mot: return std::get<DonneesMot>(contenu->v).forme;
    case Nombre: return DecimalUni(std::get<int>(contenu->v));
    default: return UniChaine();
    }
}

// This accessor and those below test the alternative actually held, not the type tag, so calling
// one on the wrong kind or on a null value is allowed. A returned reference to held content
// becomes invalid once that content is freed, by Init or by assigning to this value.
UniChaine const &ValeurRechercheAvancee::ValeurChaine() const
{
    auto const *c = contenu ? std::get_if<UniChaine>(&contenu->v) : nullptr;
    return c ? *c : kUniChaineNulle;
}

UniChaine const &ValeurRechercheAvancee::ValeurForme() const
{
    auto const *m = contenu ? std::get_if<DonneesMot>(&contenu->v) : nullptr;
    return m ? m->forme : kUniChaineNulle;
}

UniChaine const &ValeurRechercheAvancee::ValeurCategorie() const
{
    auto const *m = contenu ? std::get_if<DonneesMot>(&contenu->v) : nullptr;
    return m ? m->categorie : kUniChaineNulle;
}

unsigned int ValeurRechercheAvancee::ValeurNoCategorie() const
{
    auto const *m = contenu ? std::get_if<DonneesMot>(&contenu->v) : nullptr;
    return m ? m->noCategorie : 0;
}

unsigned int ValeurRechercheAvancee::ValeurNoMot() const
{
    auto const *m = contenu ? std::get_if<DonneesMot>(&contenu->v) : nullptr;
    return m ? m->noMot : 0;
}

ValeurRechercheAvancee::ListeNosFlexions const &ValeurRechercheAvancee::ValeurNosFlexions() const
{
    auto const *m = contenu ? std::get_if<DonneesMot>(&contenu->v) : nullptr;
    return m ? m->nosFlexions : ValeurVideRechercheAvancee<ListeNosFlexions>();
}

eLangue ValeurRechercheAvancee::ValeurLangue() const
{
    auto const *m = contenu ? std::get_if<DonneesMot>(&contenu->v) : nullptr;
    return m ? m->langue : static_cast<eLangue>(0);
}

// Returned by value, so the empty result for other kinds needs no shared object and the caller's
// copy does not depend on this value's lifetime.
nbk::ChaineN ValeurRechercheAvancee::ValeurIdentDico() const
{
    auto const *m = contenu ? std::get_if<DonneesMot>(&contenu->v) : nullptr;
    return m ? m->identDico : nbk::ChaineN();
}

int ValeurRechercheAvancee::ValeurNombre() const
{
    auto const *n = contenu ? std::get_if<int>(&contenu->v) : nullptr;
    return n ? *n : 0;
}

ValeurRechercheAvancee::TableOptions const &ValeurRechercheAvancee::ValeurOptionsRecherche() const
{
    auto const *t = contenu ? std::get_if<TableOptions>(&contenu->v) : nullptr;
    return t ? *t : ValeurVideRechercheAvancee<TableOptions>();
}

// A value without content equals nothing, not even another null value or itself. Code that looks
// for null values must use another test.
bool operator==(ValeurRechercheAvancee const &a, ValeurRechercheAvancee const &b)
{
    if (a.type != b.type || !a.contenu || !b.contenu)
        return false;
    switch (a.type) {
    case ValeurRechercheAvancee::Chaine: return a.ValeurChaine() == b.ValeurChaine();
    case ValeurRechercheAvancee::Mot: {
        auto const &m = std::get<ValeurRechercheAvancee::DonneesMot>(a.contenu->v);
        auto const &n = std::get<ValeurRechercheAvancee::DonneesMot>(b.contenu->v);
        // The language does not take part: two words that differ only in langue compare equal,
        // while a different dictionary identifier makes them unequal.
        return m.forme == n.forme && m.categorie == n.categorie && m.noCategorie == n.noCategorie &&
               m.noMot == n.noMot && m.nosFlexions == n.nosFlexions && m.identDico == n.identDico;
    }
    case ValeurRechercheAvancee::Nombre: return a.ValeurNombre() == b.ValeurNombre();
    case ValeurRechercheAvancee::OptionsRecherche: {
        auto const &t = a.ValeurOptionsRecherche();
        auto const &u = b.ValeurOptionsRecherche();
        if (t.Taille() != u.Taille())
            return false;
        // Walks both tables in step, so equal entries must come up in the same order. Values are
        // compared on all 64 bits: 0x100000001 and 1 differ here although both are saved as 1.
        for (auto i = t.begin(), j = u.begin(); i != t.end() && j != u.end(); ++i, ++j)
            if (!(i->first == j->first) || i->second != j->second)
                return false;
        return true;
    }
    default: return true;
    }
}

// ---- Property tree ----

void ValeurRechercheAvancee::Serialise(boost::property_tree::ptree &arbre) const
{
    using sauvegarde_requete::Decimal;
    // A value without content is treated as Nulle whatever its tag, which leads to the default
    // branch and a lone "Inconnu" type.
    switch (contenu ? type : Nulle) {
    case Chaine:
        arbre.put("TypeValeur", std::string("Chaine"));
        arbre.put("Chaine", EnUtf8(ValeurChaine()));
        return;
    case Mot: {
        auto const &mot = std::get<DonneesMot>(contenu->v);
        ListeNosFlexions const flexions = FlexionsPourSauvegardeVRA(mot);
        arbre.put("TypeValeur", std::string("Mot"));
        arbre.put("Mot.Forme", EnUtf8(mot.forme));
        arbre.put("Mot.Categorie", EnUtf8(mot.categorie));
        arbre.put("Mot.Langue", EnUtf8(NomLangue::CodeISOMaj(mot.langue)));
        arbre.put("Mot.UUIDDico", EnUtf8(UniChaine(mot.identDico)));
        arbre.put("Mot.NoCategorie", Decimal(static_cast<int32_t>(mot.noCategorie)));
        arbre.put("Mot.NoMot", Decimal(static_cast<int32_t>(mot.noMot)));
        // The count comes from the converted list, the same one whose elements are written below.
        // The reader drops the inflections when count and list size disagree.
        arbre.put("Mot.NombreFlexions", Decimal(static_cast<int64_t>(flexions.Taille())));
        if (flexions.Taille() > 0) {
            boost::property_tree::ptree liste;
            // Children with an empty key are the property tree's way of representing an array.
            for (unsigned char f : flexions)
                liste.push_back({std::string(), boost::property_tree::ptree(Decimal(f))});
            arbre.put_child("Mot.Flexions", liste);
        }
        return;
    }
    case Nombre:
        arbre.put("TypeValeur", std::string("Nombre"));
        arbre.put("Nombre", Decimal(ValeurNombre()));
        return;
    case OptionsRecherche: {
        TableOptions const &options = ValeurOptionsRecherche();
        arbre.put("TypeValeur", std::string(kTypeOptionsArbreVRA));
        arbre.put("NombreOptionsRecherche", Decimal(static_cast<int64_t>(options.Taille())));
        // With no options the list node is left out and only the count 0 is written; the reader
        // accepts the missing node and builds an empty table.
        if (options.Taille() > 0) {
            boost::property_tree::ptree liste;
            for (auto const &e : options) {
                boost::property_tree::ptree entree;
                entree.put("Clef", EnUtf8(e.first));
                entree.put("Valeur", Decimal(Option32VRA(e.second)));
                liste.push_back({std::string(), entree});
            }
            arbre.put_child(kTypeOptionsArbreVRA, liste);
        }
        return;
    }
    default: arbre.put("TypeValeur", std::string("Inconnu")); return;
    }
}

// Missing fields are read as empty text instead of failing, so a partial tree still yields a value
// of the named type. The explicit throw is kept for an inflection element that is not a 32-bit
// integer.
ValeurRechercheAvancee ValeurRechercheAvancee::Deserialise(boost::property_tree::ptree const &arbre)
{
    using sauvegarde_requete::Entier32Arbre;
    std::string const type = TexteArbreVRA(arbre, "TypeValeur");
    if (type == "Chaine")
        return ValeurRechercheAvancee(DepuisUtf8(TexteArbreVRA(arbre, "Chaine")));
    if (type == "Mot") {
        boost::optional<std::string> const langue = arbre.get_optional<std::string>("Mot.Langue");
        // An absent language means language 1, whereas a language that is present, even as empty
        // text, goes through the code lookup.
        eLangue const l = langue ? NomLangue::LanguePourCodeISO(DepuisUtf8(*langue)) : static_cast<eLangue>(1);
        auto const noCategorie = static_cast<uint32_t>(Entier32Arbre(TexteArbreVRA(arbre, "Mot.NoCategorie")));
        auto const noMot = static_cast<uint32_t>(Entier32Arbre(TexteArbreVRA(arbre, "Mot.NoMot")));
        int32_t const nombre = Entier32Arbre(TexteArbreVRA(arbre, "Mot.NombreFlexions"));
        ListeNosFlexions flexions;
        boost::optional<boost::property_tree::ptree const &> liste = arbre.get_child_optional("Mot.Flexions");
        // The list is used only if its size equals the saved count; otherwise the word is still
        // built, with no inflections from the tree. The sign is tested first because a negative
        // count would turn into a huge size_t.
        if (liste && nombre >= 0 && liste->size() == static_cast<std::size_t>(nombre)) {
            for (auto const &element : *liste) {
                std::string const &donnee = element.second.data();
                std::optional<int64_t> const n = sauvegarde_requete::EntierStrict(donnee);
                if (!n || *n < INT32_MIN || *n > INT32_MAX)
                    throw boost::property_tree::ptree_bad_data("conversion of data to type \"i\" failed", donnee);
                // Only the low byte is kept: 258 becomes 2 and -1 becomes 255.
                flexions.Ajoute(static_cast<unsigned char>(*n & 0xFF));
            }
        }
        // Must run before the word is built, since the constructor copies the list and later
        // changes to flexions would not reach it.
        ConvertisFlexionsLuesVRA(flexions, l, noCategorie);
        return ValeurRechercheAvancee(DepuisUtf8(TexteArbreVRA(arbre, "Mot.Forme")),
                                      DepuisUtf8(TexteArbreVRA(arbre, "Mot.Categorie")), noCategorie, flexions, l,
                                      noMot, nbk::ChaineN(DepuisUtf8(TexteArbreVRA(arbre, "Mot.UUIDDico"))));
    }
    if (type == "Nombre")
        return ValeurRechercheAvancee(static_cast<int>(Entier32Arbre(TexteArbreVRA(arbre, "Nombre"))));
    if (type == kTypeOptionsArbreVRA) {
        TableOptions options;
        int32_t const nombre = Entier32Arbre(TexteArbreVRA(arbre, "NombreOptionsRecherche"));
        boost::optional<boost::property_tree::ptree const &> liste = arbre.get_child_optional(kTypeOptionsArbreVRA);
        // A count that disagrees with the list leaves the table empty, yet the result still has
        // type OptionsRecherche. If a key appears twice, the later value replaces the earlier one.
        if (liste && nombre >= 0 && liste->size() == static_cast<std::size_t>(nombre))
            for (auto const &element : *liste)
                options[DepuisUtf8(TexteArbreVRA(element.second, "Clef"))] =
                    Nombre32ArbreVRA(TexteArbreVRA(element.second, "Valeur"));
        return ValeurRechercheAvancee(options);
    }
    return ValeurRechercheAvancee();
}

// ---- Tokens ----

void ValeurRechercheAvancee::Serialise(Jetons &jetons) const
{
    switch (contenu ? type : Nulle) {
    case Chaine:
        jetons.emplace_back(kTypeChaineVRA);
        jetons.push_back(ValeurChaine());
        return;
    case Mot: {
        auto const &mot = std::get<DonneesMot>(contenu->v);
        ListeNosFlexions const flexions = FlexionsPourSauvegardeVRA(mot);
        // A word takes eight tokens, type name included, followed by one for each inflection: with
        // two inflections, ten in all.
        jetons.emplace_back(kTypeMot2VRA);
        jetons.push_back(mot.forme);
        jetons.push_back(mot.categorie);
        jetons.push_back(NomLangue::CodeISOMaj(mot.langue));
        jetons.emplace_back(mot.identDico);
        jetons.push_back(DecimalUni(mot.noCategorie));
        jetons.push_back(DecimalUni(mot.noMot));
        jetons.push_back(DecimalUni(static_cast<int64_t>(flexions.Taille())));
        for (unsigned char f : flexions)
            jetons.push_back(DecimalUni(f));
        return;
    }
    case Nombre:
        jetons.emplace_back(kTypeNombreVRA);
        jetons.push_back(DecimalUni(ValeurNombre()));
        return;
    case OptionsRecherche: {
        TableOptions const &options = ValeurOptionsRecherche();
        jetons.emplace_back(kTypeOptionsJetonVRA);
        // The count is the number of pairs, not of tokens: two options give the count 2 followed
        // by four tokens.
        jetons.push_back(DecimalUni(static_cast<int64_t>(options.Taille())));
        for (auto const &e : options) {
            jetons.push_back(e.first);
            jetons.push_back(DecimalUni(Option32VRA(e.second)));
        }
        return;
    }
    default: jetons.emplace_back(kTypeInconnuVRA); return;
    }
}

// Reads one value and leaves courant just after the last token it used, so a caller can go on with
// the next value. When the tokens run out midway, those already read stay consumed and, for a
// missing fixed field, the result is null.
ValeurRechercheAvancee ValeurRechercheAvancee::Deserialise(Jetons::const_iterator &courant, Jetons::const_iterator fin)
{
    if (courant == fin)
        return ValeurRechercheAvancee();
    UniChaine const &type = *courant++;
    // The next token, or null when none is left.
    auto suivant = [&]() -> UniChaine const * { return courant == fin ? nullptr : &*courant++; };
    // Narrowing to 32 bits wraps negative numbers: "-1" becomes 4294967295.
    auto nombre32 = [](UniChaine const &t) { return static_cast<uint32_t>(LisNombre32RechercheAvancee(t)); };
    // Up to n inflection numbers; a missing token ends the list.
    auto flexions = [&](int n) {
        ListeNosFlexions liste;
        // A zero or negative count takes no token. Each number keeps its low byte only, as in the
        // tree reader.
        for (int i = 0; i < n && courant != fin; ++i)
            liste.Ajoute(static_cast<unsigned char>((courant++)->DonneEntier() & 0xFF));
        return liste;
    };
    if (type == UniChaine(kTypeChaineVRA)) {
        UniChaine const *t = suivant();
        return t ? ValeurRechercheAvancee(*t) : ValeurRechercheAvancee();
    }
    if (type == UniChaine(kTypeMotAncienVRA)) {
        UniChaine const *forme = suivant();
        // Each field is fetched only if the previous one existed, so testing the last pointer is
        // enough to know that all of them are valid.
        UniChaine const *categorie = forme ? suivant() : nullptr;
        UniChaine const *noCategorie = categorie ? suivant() : nullptr;
        UniChaine const *noMot = noCategorie ? suivant() : nullptr;
        UniChaine const *nb = noMot ? suivant() : nullptr;
        if (!nb)
            return ValeurRechercheAvancee();
        uint32_t const categ = nombre32(*noCategorie);
        ListeNosFlexions liste = flexions(nb->DonneEntier());
        // This layout stores neither language nor dictionary, so language 1 and "FR" are supplied,
        // and the inflections are converted by that language's module.
        eLangue const francais = static_cast<eLangue>(1);
        ConvertisFlexionsLuesVRA(liste, francais, categ);
        return ValeurRechercheAvancee(*forme, *categorie, categ, liste, francais, nombre32(*noMot),
                                      nbk::ChaineN(u"FR"));
    }
    if (type == UniChaine(kTypeMot2VRA)) {
        UniChaine const *forme = suivant();
        UniChaine const *categorie = forme ? suivant() : nullptr;
        UniChaine const *iso = categorie ? suivant() : nullptr;
        UniChaine const *dico = iso ? suivant() : nullptr;
        UniChaine const *noCategorie = dico ? suivant() : nullptr;
        UniChaine const *noMot = noCategorie ? suivant() : nullptr;
        UniChaine const *nb = noMot ? suivant() : nullptr;
        if (!nb)
            return ValeurRechercheAvancee();
        eLangue const langue = NomLangue::LanguePourCodeISO(*iso);
        uint32_t const categ = nombre32(*noCategorie);
        // The inflection tokens come last and have to be consumed here, even before conversion, so
        // that courant ends up past the whole word.
        ListeNosFlexions liste = flexions(nb->DonneEntier());
        ConvertisFlexionsLuesVRA(liste, langue, categ);
        return ValeurRechercheAvancee(*forme, *categorie, categ, liste, langue, nombre32(*noMot),
                                      nbk::ChaineN(*dico));
    }
    if (type == UniChaine(kTypeNombreVRA)) {
        UniChaine const *t = suivant();
        // The passage through uint32_t and back to int32_t keeps the sign: "-5" becomes 4294967291
        // and then -5 again. An input of "4294967295" gives -1.
        return t ? ValeurRechercheAvancee(static_cast<int>(static_cast<int32_t>(nombre32(*t))))
                 : ValeurRechercheAvancee();
    }
    if (type == UniChaine(kTypeOptionsJetonVRA)) {
        UniChaine const *nb = suivant();
        if (!nb)
            return ValeurRechercheAvancee();
        TableOptions options;
        int const n = nb->DonneEntier();
        // The saved count is an upper limit; the loop also stops at the end of the tokens and
        // keeps the pairs read so far.
        for (int i = 0; i < n && courant != fin; ++i) {
            UniChaine const &nom = *courant++;
            // A name with no value after it is consumed but not added to the table.
            if (courant == fin)
                break;
            options[nom] = LisNombre32RechercheAvancee(*courant++);
        }
        return ValeurRechercheAvancee(options);
    }
    // For an unknown name, "Inconnu" included, only the type token has been consumed; whatever
    // follows it is left for the caller.
    return ValeurRechercheAvancee();
}
