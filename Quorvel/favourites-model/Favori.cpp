/*
 * Implements the kinds of favourite and their JSON form. A favourite is built from values at hand
 * or, through CreeFavoriDepuisJson, from JSON: typeFavori picks the class, its LisJson fills it,
 * and an entry that cannot be read becomes a FavoriInconnu holding the original value. On the way
 * out EcrisJson appends text directly and has to give the same text as dumping DonneJson. The
 * json_favoris helpers do the checked conversions in both directions. EstEgal decides what counts
 * as the same favourite, and DonneHachageEgalite picks its members to match, so the two have to
 * change together.
 */
#include "Quorvel/favourites-model/Favori.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <typeinfo>

#include <QString>

#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "libcorekit/markup/DocumentJSON.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libparlance/lexical/TypesOuvrages.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/types/InterfaceRovavo.h"

using json = nlohmann::json;

namespace json_favoris {

namespace {

// The document builder with the nesting cap; a SAX reader, since the parse
// callback scans the parent container again at every closing.
class Constructeur : public nlohmann::detail::json_sax_dom_parser<json> {
    using Base = nlohmann::detail::json_sax_dom_parser<json>;

public:
    // With exceptions off, the base records a syntax error and answers false instead of throwing;
    // Lis reads that through is_errored().
    explicit Constructeur(json &racine) : Base(racine, false) {}
    // These methods hide those of the base, they do not override them. sax_parse is a template on
    // the handler's type, so the cap works only while it is given a Constructeur pointer. A false
    // answer stops the parse at once.
    bool start_object(std::size_t n) { return Ouvre() && Base::start_object(n); }
    bool end_object()
    {
        // Each closing gives back the level its opening took, so the count is the depth and not
        // the total: [[],[]] reaches 2, not 3.
        --profondeur;
        return Base::end_object();
    }
    bool start_array(std::size_t n) { return Ouvre() && Base::start_array(n); }
    bool end_array()
    {
        --profondeur;
        return Base::end_array();
    }

private:
    // Counts first and compares after: a document nested exactly kProfondeurMax deep is accepted,
    // one level more is refused. The base has not yet seen the refused container.
    bool Ouvre() { return ++profondeur <= DocumentJSON::kProfondeurMax; }
    unsigned profondeur = 0;
};

} // namespace

// Gives nullopt for text that is not one whole JSON document, is nested too deep or fails while
// being built. The text null is a success and gives a null value, so callers have to tell the two
// apart.
std::optional<json> Lis(std::string_view octets)
{
    // EF BB BF is the UTF-8 byte order mark, which is no part of the JSON text. The size test
    // comes first because shorter input cannot hold it.
    if (octets.size() >= 3 && octets.substr(0, 3) == "\xEF\xBB\xBF")
        octets.remove_prefix(3);
    try {
        json valeur;
        Constructeur constructeur(valeur);
        // The last two arguments ask for strict reading: anything but white space after the
        // document is an error, and so are comments.
        bool const lu =
            json::sax_parse(octets.begin(), octets.end(), &constructeur, json::input_format_t::json, true, false);
        if (!lu || constructeur.is_errored())
            return std::nullopt;
        return valeur;
    } catch (...) {
        return std::nullopt;
    }
}

QByteArray Ecris(json const &valeur)
{
    try {
        // Compact form on one line, with text beyond ASCII left as UTF-8. Bytes that are not valid
        // UTF-8 are replaced rather than making dump throw. If writing fails all the same, the
        // result is an empty array, which is not a JSON text.
        std::string const texte = valeur.dump(-1, ' ', false, json::error_handler_t::replace);
        return QByteArray(texte.data(), static_cast<qsizetype>(texte.size()));
    } catch (...) {
        return QByteArray();
    }
}

// Reads a number that has to fit in 32 bits. Out of range means nullopt, never a clipped or
// wrapped value: 3000000000 is refused. Booleans and strings are no numbers here; Entier is the
// variant that lets booleans in.
std::optional<int32_t> Enumeration(json const &valeur)
{
    if (valeur.is_number_integer()) {
        auto const n = valeur.get<int64_t>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(n);
    }
    if (valeur.is_number_unsigned()) {
        auto const n = valeur.get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return std::nullopt;
        return static_cast<int32_t>(n);
    }
    if (valeur.is_number_float()) {
        // The fraction is dropped toward zero before the range is tested, so 2.9 gives 2, -2.9
        // gives -2, and 2147483647.5 still fits. The test has to come before the cast, since
        // converting a double outside the range of int32_t is undefined behaviour.
        double const d = std::trunc(valeur.get<double>());
        if (!std::isfinite(d) || d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

std::optional<int32_t> Entier(json const &valeur)
{
    // A boolean counts as 1 or 0, for members where a number may have been written as true or
    // false.
    if (valeur.is_boolean())
        return valeur.get<bool>() ? 1 : 0;
    return Enumeration(valeur);
}

std::optional<UniChaine> Chaine(json const &valeur)
{
    if (!valeur.is_string())
        return std::nullopt;
    std::string const &octets = valeur.get_ref<std::string const &>();
    // The length is passed along, so a zero character inside the JSON string does not end the
    // conversion early.
    return UniChaine(QString::fromUtf8(octets.data(), static_cast<qsizetype>(octets.size())));
}

std::string EnUtf8(UniChaine const &texte) { return QString(texte).toStdString(); }

// Appends the text as a quoted JSON string, going from UTF-16 to UTF-8 without a json value in
// between. The result has to match what dump writes for the same text, because EcrisJson stands in
// for DonneJson followed by a dump.
void EcrisChaine(std::string &sortie, UniChaine const &texte)
{
    char16_t const *p = texte.Donnees();
    auto const n = static_cast<std::size_t>(texte.Longueur());
    sortie += '"';
    std::size_t i = 0;
    while (i < n) {
        // Runs of plain ASCII, the bulk of a favourites file, go in one append.
        std::size_t j = i;
        // A run stops at control characters, quotes, backslashes and everything beyond ASCII,
        // which are the units the code below treats one by one. 0x7F stays in the run and goes out
        // unescaped.
        while (j < n && p[j] >= 0x20 && p[j] < 0x80 && p[j] != u'"' && p[j] != u'\\')
            ++j;
        if (j > i) {
            // The output grows once for the whole run and is then filled in place. The narrowing
            // to char loses nothing, as each unit is below 0x80.
            std::size_t const debut = sortie.size();
            sortie.resize(debut + (j - i));
            for (std::size_t k = i; k < j; ++k)
                sortie[debut + (k - i)] = static_cast<char>(p[k]);
            i = j;
            if (i == n)
                break;
        }
        // The unit here is one the run refused, so it needs an escape or more than one byte. i
        // already points past it, which the surrogate test below relies on.
        char32_t c = p[i++];
        if (c < 0x80) {
            // The escapes of Ecris's serializer: the short ones, else \u00xx
            // in lower case.
            switch (c) {
            case u'"': sortie += "\\\""; break;
            case u'\\': sortie += "\\\\"; break;
            case u'\b': sortie += "\\b"; break;
            case u'\f': sortie += "\\f"; break;
            case u'\n': sortie += "\\n"; break;
            case u'\r': sortie += "\\r"; break;
            case u'\t': sortie += "\\t"; break;
            default: {
                static char const chiffres[] = "0123456789abcdef";
                sortie += "\\u00";
                sortie += chiffres[(c >> 4) & 0xF];
                sortie += chiffres[c & 0xF];
            }
            }
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && i < n && p[i] >= 0xDC00 && p[i] <= 0xDFFF) {
                // Two surrogates make one character: D83D DE00 gives 0x10000 + (0x3D << 10) +
                // 0x200 = 0x1F600. The second unit is consumed here, otherwise the next turn would
                // take it for a lone one.
                c = 0x10000 + ((c - 0xD800) << 10) + (p[i++] - 0xDC00);
            } else {
                // A surrogate without its partner has no UTF-8 form; a question mark keeps the
                // output valid.
                sortie += '?';
                continue;
            }
        }
        // The first byte tells the length and carries the top bits, and each later byte carries
        // six more. U+00E9 gives C3 A9, U+20AC gives E2 82 AC. The last byte is the same in all
        // three cases and is written once after them.
        if (c < 0x800) {
            sortie += static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            sortie += static_cast<char>(0xE0 | (c >> 12));
            sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            sortie += static_cast<char>(0xF0 | (c >> 18));
            sortie += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    }
    sortie += '"';
}

void EcrisEntier(std::string &sortie, int64_t n)
{
    // The longest int64_t, the smallest negative one, takes 20 characters, so the buffer is large
    // enough. to_chars writes no terminator, hence the append by end pointer.
    char tampon[24];
    auto const [fin, ec] = std::to_chars(tampon, tampon + sizeof tampon, n);
    sortie.append(tampon, ec == std::errc() ? fin : tampon);
}

void EcrisValeur(std::string &sortie, json const &valeur)
{
    try {
        // dump builds its own string first, so if it throws nothing partial has reached sortie.
        sortie += valeur.dump(-1, ' ', false, json::error_handler_t::replace);
    } catch (...) {
        // Never reached with the replacing handler; null keeps the text JSON.
        sortie += "null";
    }
}

} // namespace json_favoris

namespace {

using namespace json_favoris;

// The member of an object, or null when the value is no object or lacks it.
json const *Membre(json const &objet, char const *cle)
{
    if (!objet.is_object())
        return nullptr;
    auto const it = objet.find(cle);
    // The pointer leads into objet itself and is valid only while objet lives and is not changed.
    return it == objet.end() ? nullptr : &*it;
}

// Answers false when the member is absent, is no number or does not fit, and then leaves sortie as
// it was. LisChaine keeps the same rule for strings.
bool LisEnum(json const &objet, char const *cle, int32_t &sortie)
{
    json const *m = Membre(objet, cle);
    std::optional<int32_t> const n = m != nullptr ? Enumeration(*m) : std::nullopt;
    if (!n)
        return false;
    sortie = *n;
    return true;
}

bool LisChaine(json const &objet, char const *cle, UniChaine &sortie)
{
    json const *m = Membre(objet, cle);
    std::optional<UniChaine> const s = m != nullptr ? Chaine(*m) : std::nullopt;
    if (!s)
        return false;
    sortie = *s;
    return true;
}

UniChaine Texte(char const *identifiant) { return UniChaine(TraduisTexteQuorvel(identifiant)); }

// Joins headword, complement and work as "a, b - c". The parts come from the favourite's own
// methods, so the kinds that share this helper differ only in what those return.
UniChaine Libelle(Favori const &f)
{
    return f.DonneVedette() + UniChaine(u", ") + f.DonneTexteComplementaire() + UniChaine(u" - ") +
           f.DonneNomOuvrage();
}

// The engine's work for a dictionary type of the dictionaries window.
eTypOuvrage OuvrageMoteur(int32_t type)
{
    // Several window types share one work, so the mapping cannot be turned round. A type not
    // listed gives kOuvrageAucun.
    switch (type) {
    case QorvDefs::kDicoDefinitionsLocutions:
    case QorvDefs::kDicoDefinitions: return kOuvrageDefinitions;
    case QorvDefs::kDicoSynonymes: return kOuvrageSynonymes;
    case QorvDefs::kDicoAntonymes: return kOuvrageAntonymes;
    case QorvDefs::kDicoLocutions: return kOuvrageLocutions;
    case QorvDefs::kDicoCooccurrences: return kOuvrageCooccurrences;
    case QorvDefs::kDicoFamille: return kOuvrageFamille;
    case QorvDefs::kDicoCitations: return kOuvrageCitations;
    case QorvDefs::kDicoHistoire: return kOuvrageHistorique;
    case QorvDefs::kDicoEncyclopedie: return kOuvrageEncyclopedie;
    case QorvDefs::kDicoIllustrations: return kOuvrageIllustrations;
    case QorvDefs::kDicoConjugaison: return kOuvrageConjugaison;
    case QorvDefs::kDicoChampLexical: return kOuvrageChampLexical;
    // Both types stand for search results; MotFavori::DonneNomOuvrage tests for this work to
    // choose between the stored name and the current one.
    case QorvDefs::kDicoMotInconnu:
    case QorvDefs::kDicoRechercheAvancee: return kOuvrageResultats;
    case QorvDefs::kDicoRimes: return kOuvrageRimes;
    default: return kOuvrageAucun;
    }
}

eLangue LangueApplication() { return Traductions::DonneLanguePourApplicationCourante(); }

} // namespace

// ---- Favori ----

namespace {

// The kinds are final: the exact type answers what a dynamic_cast would, for
// the price of one comparison. A list's look-up compares the favourite sought
// with every favourite of the list, most of them of its kind.
template <typename Genre>
Genre const *MemeGenre(Favori const &f)
{
    // typeid on a reference to a polymorphic object gives its real type, which makes the
    // static_cast valid. The null for another kind is what lets each EstEgal answer false.
    return typeid(f) == typeid(Genre) ? static_cast<Genre const *>(&f) : nullptr;
}

} // namespace

Favori::~Favori() = default;

void Favori::Ouvre(void *) const {}

// The general way, through a json value. The kinds below write their text directly; one that does
// not gets the right output from here, only slower.
void Favori::EcrisJson(std::string &sortie) const { EcrisValeur(sortie, DonneJson()); }

bool Favori::LisJsonBase(json const &valeur)
{
    int32_t t = 0;
    int32_t l = 0;
    // Both numbers are read into locals first, so a failure leaves type and langue untouched.
    if (!LisEnum(valeur, "typeFavori", t) || !LisEnum(valeur, "langue", l))
        return false;
    type = static_cast<eTypeFavori>(t);
    langue = static_cast<eLangue>(l);
    return true;
}

json Favori::DonneJsonBase() const
{
    json objet = json::object();
    objet["typeFavori"] = static_cast<int32_t>(type);
    objet["langue"] = static_cast<int32_t>(langue);
    return objet;
}

// ---- MotFavori ----

MotFavori::MotFavori(ContextePerso *c) : Favori(c) {}

// Copies what is needed to show and compare the word without the search result, which is not kept.
// The fragment is the exception in purpose: DonneInfobulle uses it to find the word again.
MotFavori::MotFavori(ContextePerso *c, InterfaceRovavo_MotResultat const &mot, eComposantFavori composant_,
                     int32_t ouvrage_)
    : Favori(c), composant(composant_), ouvrage(ouvrage_)
{
    langue = mot.DonneLangue();
    type = kFavoriMot;
    idMot = mot.DonneClePrimaire(kClePrimaireMot);
    idVariante = mot.DonneClePrimaire(kClePrimaireVariante);
    idFlexion = mot.DonneClePrimaire(kClePrimaireFormeFlechie);
    fragment = mot.DonneFragmentEncoday(false);
    graphie = mot.FormeCanonique();
    // Some results may have no canonical form; the word's own text then serves as headword.
    if (graphie.EstVide())
        graphie = mot.ChaineMot();
    categCourte = mot.ChaineCateg();
    estMotDicoPerso = mot.VientDeDicoPerso();
    // The long category and the work's name come from the engine and need a context. Without one
    // they are not filled in, and the rest of the favourite is still usable.
    if (contexte != nullptr) {
        if (std::unique_ptr<InterfaceRovavo> lexique = InterfaceRovavo::CreeInstanceUnique(*contexte))
            categLongue = lexique->DonneCategLongueMot(&mot, true, true, true);
        chaineOuvrage = InterfaceRovavo::DonneNomOuvrage(*contexte, OuvrageMoteur(ouvrage), -1, false, langue);
    }
}

UniChaine MotFavori::DonneVedette() const { return graphie; }
UniChaine MotFavori::DonneLibelle() const { return Libelle(*this); }
UniChaine MotFavori::DonneSousTitre() const { return categLongue; }
UniChaine MotFavori::DonneTexteComplementaire() const { return categCourte; }

UniChaine MotFavori::DonneNomOuvrage() const
{
    // The results' work has no stored name worth keeping: its name is the
    // engine's of the moment.
    if (OuvrageMoteur(ouvrage) == kOuvrageResultats && contexte != nullptr)
        return InterfaceRovavo::DonneNomOuvrage(*contexte, kOuvrageResultats, -1, false, LangueApplication());
    // Other works show the name stored at creation or read from JSON, whatever the application's
    // language is now. Without a context the results' work falls back to it too.
    return chaineOuvrage;
}

// Looks the word up again from its fragment instead of using the stored texts. The answer is empty
// without a context or a fragment, and when the engine cannot be created or no longer finds the
// word.
UniChaine MotFavori::DonneInfobulle() const
{
    if (contexte == nullptr || fragment.EstVide())
        return {};
    std::unique_ptr<InterfaceRovavo> lexique = InterfaceRovavo::CreeInstanceUnique(*contexte);
    if (!lexique)
        return {};
    // The unique_ptr takes ownership of the result returned by the engine.
    std::unique_ptr<InterfaceRovavo_MotResultat> mot(lexique->MotResultatAvecFragmentEncoday(fragment, nullptr, false,
                                                                                              false));
    if (!mot)
        return {};
    return mot->FormeCanonique() + UniChaine(u", ") + mot->ChaineCateg();
}

json MotFavori::DonneJson() const
{
    json objet = DonneJsonBase();
    objet["idMot"] = EnUtf8(idMot);
    objet["idVariante"] = EnUtf8(idVariante);
    objet["idFlexion"] = EnUtf8(idFlexion);
    objet["fragment"] = EnUtf8(fragment);
    objet["graphie"] = EnUtf8(graphie);
    objet["categLongue"] = EnUtf8(categLongue);
    objet["categCourte"] = EnUtf8(categCourte);
    objet["composant"] = static_cast<int32_t>(composant);
    // The dictionary type is saved as a separate code, not as its number in the program; LisJson
    // turns the code back. Both writers have to use the same conversion.
    objet["ouvrage"] = DonneCodeSauvegardeTypeDictionnaire(ouvrage);
    objet["chaineOuvrage"] = EnUtf8(chaineOuvrage);
    objet["estMotDicoPerso"] = estMotDicoPerso;
    return objet;
}

// The keys are written in alphabetical order because json keeps its objects sorted and DonneJson
// would give that order. A new member has to go into DonneJson, into its sorted place here and
// into LisJson.
void MotFavori::EcrisJson(std::string &s) const
{
    s += "{\"categCourte\":";
    EcrisChaine(s, categCourte);
    s += ",\"categLongue\":";
    EcrisChaine(s, categLongue);
    s += ",\"chaineOuvrage\":";
    EcrisChaine(s, chaineOuvrage);
    s += ",\"composant\":";
    EcrisEntier(s, static_cast<int32_t>(composant));
    s += ",\"estMotDicoPerso\":";
    EcrisBooleen(s, estMotDicoPerso);
    s += ",\"fragment\":";
    EcrisChaine(s, fragment);
    s += ",\"graphie\":";
    EcrisChaine(s, graphie);
    s += ",\"idFlexion\":";
    EcrisChaine(s, idFlexion);
    s += ",\"idMot\":";
    EcrisChaine(s, idMot);
    s += ",\"idVariante\":";
    EcrisChaine(s, idVariante);
    s += ",\"langue\":";
    EcrisEntier(s, static_cast<int32_t>(langue));
    s += ",\"ouvrage\":";
    EcrisEntier(s, DonneCodeSauvegardeTypeDictionnaire(ouvrage));
    s += ",\"typeFavori\":";
    EcrisEntier(s, static_cast<int32_t>(type));
    s += '}';
}

// Members are filled as they are read, so after a false answer the object may be half filled and
// has to be thrown away, as CreeFavoriDepuisJson does. Every member is required.
bool MotFavori::LisJson(json const &valeur)
{
    if (!LisJsonBase(valeur))
        return false;
    int32_t c = 0;
    int32_t code = 0;
    if (!LisChaine(valeur, "idMot", idMot) || !LisChaine(valeur, "idVariante", idVariante) ||
        !LisChaine(valeur, "idFlexion", idFlexion) || !LisChaine(valeur, "fragment", fragment) ||
        !LisChaine(valeur, "graphie", graphie) || !LisChaine(valeur, "categLongue", categLongue) ||
        !LisChaine(valeur, "categCourte", categCourte) || !LisEnum(valeur, "composant", c))
        return false;
    composant = static_cast<eComposantFavori>(c);
    if (!LisEnum(valeur, "ouvrage", code))
        return false;
    // A code outside 0 to 25 does not reject the favourite: 26 or -1 gives type 0, while 25 still
    // goes through the conversion.
    ouvrage = code < 0 || code > 25 ? 0 : DonneTypeDictionnairePourCodeSauvegarde(code);
    if (!LisChaine(valeur, "chaineOuvrage", chaineOuvrage))
        return false;
    json const *perso = Membre(valeur, "estMotDicoPerso");
    // Only a true JSON boolean is accepted; a 1 makes the whole reading fail.
    if (perso == nullptr || !perso->is_boolean())
        return false;
    estMotDicoPerso = perso->get<bool>();
    return true;
}

bool MotFavori::EstEgal(Favori const &autre) const
{
    auto const *mot = MemeGenre<MotFavori>(autre);
    // The word's key alone decides. The same word kept with another inflected form or from another
    // dictionary is the same favourite, and DonneHachageEgalite therefore hashes nothing else.
    return mot != nullptr && idMot.Egal(mot->idMot);
}

std::shared_ptr<Favori> MotFavori::Clone() const { return std::make_shared<MotFavori>(*this); }

UniChaine MotFavori::DonneDescription() const
{
    // A component other than these two is described by an empty text.
    UniChaine const composantTexte = composant == kComposantDictionnaires ? UniChaine(u"Dictionnaires")
                                     : composant == kComposantDecouvertes ? UniChaine(u"Decouvertes")
                                                                          : UniChaine();
    // Each arg call fills the lowest placeholders still open, so the calls have to follow the
    // numbering: %1, then eight texts for %2 to %9, then %10, then the last two.
    QString const texte =
        QStringLiteral("{\n\ttype : Mot,\n\tlangue : %1,\n\tidMot : %2,\n\tidVariante : %3,\n\tidFlexion : %4,\n\t"
                       "fragment : %5,\n\tgraphie : %6,\n\tcategLongue : %7,\n\tcategCourte : %8,\n\tcomposant : "
                       "%9,\n\touvrage : %10,\n\tchaineOuvrage : %11,\n\testMotDicoPerso : %12\n}")
            .arg(static_cast<int>(langue))
            .arg(QString(idMot), QString(idVariante), QString(idFlexion), QString(fragment), QString(graphie),
                 QString(categLongue), QString(categCourte), QString(composantTexte))
            .arg(ouvrage)
            .arg(QString(chaineOuvrage), estMotDicoPerso ? QStringLiteral("vrai") : QStringLiteral("faux"));
    return UniChaine(texte);
}

// ---- ResultatFavori ----

ResultatFavori::ResultatFavori(ContextePerso *c) : Favori(c) {}

ResultatFavori::ResultatFavori(ContextePerso *c, UniChaine v, eTypeResultatFavori t, eLangue l)
    : Favori(c), vedette(std::move(v)), typeResultat(t)
{
    // langue and type belong to the base, whose constructor takes only the context, so they are
    // set in the body.
    langue = l;
    type = kFavoriResultat;
}

UniChaine ResultatFavori::DonneVedette() const { return vedette; }
UniChaine ResultatFavori::DonneLibelle() const { return Libelle(*this); }

UniChaine ResultatFavori::DonneSousTitre() const
{
    // The texts of a result are worked out at each call and never saved, so they follow the
    // application's language. Close words use a translated text; the other two kinds ask the
    // engine and stay empty without a context.
    switch (typeResultat) {
    case kResultatFavoriMotsProches: return Texte("mots proches");
    case kResultatFavoriMultimot:
    case kResultatFavoriAvecVariables:
        if (contexte == nullptr)
            return {};
        return InterfaceRovavo::DonneChaineCategLongueFavoriResultat(
            *contexte, typeResultat == kResultatFavoriMultimot ? kResultatMultimot : kResultatVariables,
            LangueApplication());
    default: return {};
    }
}

UniChaine ResultatFavori::DonneTexteComplementaire() const
{
    // The short counterpart of DonneSousTitre, with the same cases; Libelle puts it after the
    // headword.
    switch (typeResultat) {
    case kResultatFavoriMotsProches: return Texte("mots pr.");
    case kResultatFavoriMultimot:
    case kResultatFavoriAvecVariables:
        if (contexte == nullptr)
            return {};
        return InterfaceRovavo::DonneChaineCategCourteFavoriResultat(
            *contexte, typeResultat == kResultatFavoriMultimot ? kResultatMultimot : kResultatVariables,
            LangueApplication());
    default: return {};
    }
}

UniChaine ResultatFavori::DonneNomOuvrage() const { return Texte("Résultats"); }

json ResultatFavori::DonneJson() const
{
    json objet = DonneJsonBase();
    objet["vedette"] = EnUtf8(vedette);
    objet["typeResultat"] = static_cast<int32_t>(typeResultat);
    return objet;
}

// Same text as a dump of DonneJson, keys in sorted order.
void ResultatFavori::EcrisJson(std::string &s) const
{
    s += "{\"langue\":";
    EcrisEntier(s, static_cast<int32_t>(langue));
    s += ",\"typeFavori\":";
    EcrisEntier(s, static_cast<int32_t>(type));
    s += ",\"typeResultat\":";
    EcrisEntier(s, static_cast<int32_t>(typeResultat));
    s += ",\"vedette\":";
    EcrisChaine(s, vedette);
    s += '}';
}

bool ResultatFavori::LisJson(json const &valeur)
{
    int32_t t = 0;
    if (!LisJsonBase(valeur) || !LisChaine(valeur, "vedette", vedette) || !LisEnum(valeur, "typeResultat", t))
        return false;
    typeResultat = static_cast<eTypeResultatFavori>(t);
    return true;
}

bool ResultatFavori::EstEgal(Favori const &autre) const
{
    auto const *r = MemeGenre<ResultatFavori>(autre);
    // Unlike for a word, the language counts: the same text searched in two languages makes two
    // favourites, and so do two kinds of result.
    return r != nullptr && r->typeResultat == typeResultat && vedette.Egal(r->vedette) && langue == r->langue;
}

std::shared_ptr<Favori> ResultatFavori::Clone() const { return std::make_shared<ResultatFavori>(*this); }

UniChaine ResultatFavori::DonneDescription() const
{
    QString const typeTexte = typeResultat == kResultatFavoriMotsProches   ? QStringLiteral("Mots proches")
                              : typeResultat == kResultatFavoriMultimot    ? QStringLiteral("Multimot")
                              : typeResultat == kResultatFavoriAvecVariables ? QStringLiteral("Avec variables")
                                                                       : QString();
    return UniChaine(QStringLiteral("{\n\ttype : Resultat,\n\tlangue : %1,\n\tvedette : %2,\n\tcategLongue : %3,\n\t"
                                    "categCourte : %4,\n\tchaineOuvrage : %5,\n\ttypeResultat : %6\n}")
                         .arg(static_cast<int>(langue))
                         .arg(QString(vedette), QString(DonneSousTitre()), QString(DonneTexteComplementaire()),
                              QString(DonneNomOuvrage()), typeTexte));
}

// ---- ResultatMulticritereFavori ----

ResultatMulticritereFavori::ResultatMulticritereFavori(ContextePerso *c) : Favori(c) {}

ResultatMulticritereFavori::ResultatMulticritereFavori(ContextePerso *c, std::shared_ptr<CritereRechercheAvancee> cr,
                                                       eLangue l)
    : Favori(c), critere(std::move(cr))
{
    langue = l;
    type = kFavoriMulticritere;
}

UniChaine ResultatMulticritereFavori::DonneVedette() const
{
    if (contexte == nullptr || !critere)
        return {};
    // The headword is not stored but rebuilt from the criterion at each call, so sorting such
    // favourites by headword repeats this work.
    QString forme = QString(CtrlRechercheAvancee::PreteFormeAbregee(*contexte, critere, false, false, false));
    // Line breaks and runs of white space in the abridged form become single spaces, which keeps
    // the headword on one line.
    return UniChaine(forme.simplified());
}

UniChaine ResultatMulticritereFavori::DonneLibelle() const { return Libelle(*this); }

UniChaine ResultatMulticritereFavori::DonneSousTitre() const
{
    return contexte == nullptr ? UniChaine()
                               : InterfaceRovavo::DonneChaineCategLongueFavoriResultat(*contexte, kResultatCriteres,
                                                                                       LangueApplication());
}

UniChaine ResultatMulticritereFavori::DonneTexteComplementaire() const
{
    return contexte == nullptr ? UniChaine()
                               : InterfaceRovavo::DonneChaineCategCourteFavoriResultat(*contexte, kResultatCriteres,
                                                                                       LangueApplication());
}

UniChaine ResultatMulticritereFavori::DonneNomOuvrage() const { return Texte("Résultats"); }

json ResultatMulticritereFavori::DonneJson() const
{
    json objet = DonneJsonBase();
    // A missing criterion is saved as an empty string. LisJson refuses that string, so such an
    // entry comes back as a FavoriInconnu.
    objet["critere"] = critere ? EnUtf8(critere->SerialiseDansChaine()) : std::string();
    return objet;
}

void ResultatMulticritereFavori::EcrisJson(std::string &s) const
{
    s += "{\"critere\":";
    EcrisChaine(s, critere ? critere->SerialiseDansChaine() : UniChaine());
    s += ",\"langue\":";
    EcrisEntier(s, static_cast<int32_t>(langue));
    s += ",\"typeFavori\":";
    EcrisEntier(s, static_cast<int32_t>(type));
    s += '}';
}

bool ResultatMulticritereFavori::LisJson(json const &valeur)
{
    UniChaine texte;
    if (!LisJsonBase(valeur) || !LisChaine(valeur, "critere", texte) || texte.EstVide())
        return false;
    // An exception from the criterion's reader is turned into a plain refusal here; the favourite
    // counts as read only if a criterion came out.
    try {
        critere = CritereRechercheAvancee::DeserialiseDeChaine(texte);
    } catch (...) {
        critere.reset();
    }
    return critere != nullptr;
}

bool ResultatMulticritereFavori::EstEgal(Favori const &autre) const
{
    auto const *r = MemeGenre<ResultatMulticritereFavori>(autre);
    if (r == nullptr || r->langue != langue)
        return false;
    // With a criterion missing on either side the pointers are compared, which is true only when
    // both are null. Past this point both can be dereferenced.
    if (!critere || !r->critere)
        return critere == r->critere;
    return *critere == *r->critere;
}

std::shared_ptr<Favori> ResultatMulticritereFavori::Clone() const
{
    // The copy shares the criterion with the original, since only the shared pointer is copied.
    return std::make_shared<ResultatMulticritereFavori>(*this);
}

UniChaine ResultatMulticritereFavori::DonneDescription() const
{
    return UniChaine(QStringLiteral("{\n\ttype : Recherche multicritere,\n\tlangue : %1,\n\tcritere : %2,\n\t"
                                    "categLongue : %3,\n\tcategCourte : %4,\n\tchaineOuvrage : %5\n}")
                         .arg(static_cast<int>(langue))
                         .arg(critere ? QString(critere->SerialiseDansChaine()) : QString(),
                              QString(DonneSousTitre()), QString(DonneTexteComplementaire()),
                              QString(DonneNomOuvrage())));
}

// ---- ArticleFavori ----

ArticleFavori::ArticleFavori(ContextePerso *c) : Favori(c) {}

ArticleFavori::ArticleFavori(ContextePerso *c, eLangue l, int32_t no, UniChaine t, UniChaine g)
    : Favori(c), noArticle(no), titre(std::move(t)), nomGuide(std::move(g))
{
    langue = l;
    type = kFavoriArticle;
}

// An article has no category to show, so its label is title and guide, not the three parts of
// Libelle.
UniChaine ArticleFavori::DonneLibelle() const { return titre + UniChaine(u" - ") + nomGuide; }

UniChaine ArticleFavori::DonneInfobulle() const { return {}; }

json ArticleFavori::DonneJson() const
{
    json objet = DonneJsonBase();
    objet["noArticle"] = noArticle;
    objet["titre"] = EnUtf8(titre);
    // Under the key "ouvrage" an article keeps the guide's name as text, while a word keeps a
    // numeric code there. typeFavori has to be known before this member can be read.
    objet["ouvrage"] = EnUtf8(nomGuide);
    return objet;
}

void ArticleFavori::EcrisJson(std::string &s) const
{
    s += "{\"langue\":";
    EcrisEntier(s, static_cast<int32_t>(langue));
    s += ",\"noArticle\":";
    EcrisEntier(s, noArticle);
    s += ",\"ouvrage\":";
    EcrisChaine(s, nomGuide);
    s += ",\"titre\":";
    EcrisChaine(s, titre);
    s += ",\"typeFavori\":";
    EcrisEntier(s, static_cast<int32_t>(type));
    s += '}';
}

bool ArticleFavori::LisJson(json const &valeur)
{
    if (!LisJsonBase(valeur))
        return false;
    json const *no = Membre(valeur, "noArticle");
    // Read with Entier, so true is taken as article 1; other texts or a number out of range fail
    // the reading.
    std::optional<int32_t> const n = no != nullptr ? Entier(*no) : std::nullopt;
    if (!n)
        return false;
    noArticle = *n;
    return LisChaine(valeur, "titre", titre) && LisChaine(valeur, "ouvrage", nomGuide);
}

bool ArticleFavori::EstEgal(Favori const &autre) const
{
    auto const *a = MemeGenre<ArticleFavori>(autre);
    // Language and number identify the article. Title and guide name are left out, so a renamed
    // article is still the same favourite.
    return a != nullptr && a->langue == langue && a->noArticle == noArticle;
}

std::shared_ptr<Favori> ArticleFavori::Clone() const { return std::make_shared<ArticleFavori>(*this); }

// ---- FavoriInconnu ----

bool FavoriInconnu::EstEgal(Favori const &autre) const
{
    auto const *i = MemeGenre<FavoriInconnu>(autre);
    // Compares the whole JSON values in depth; the order in which an object's members were written
    // does not matter.
    return i != nullptr && i->valeur == valeur;
}

// Writes the kept value back, so an entry this program cannot interpret is not lost when the
// favourites are saved again.
void FavoriInconnu::EcrisJson(std::string &sortie) const { EcrisValeur(sortie, valeur); }

UniChaine FavoriInconnu::DonneDescription() const
{
    try {
        std::string const texte = valeur.dump(4, ' ', false, json::error_handler_t::replace);
        return UniChaine(QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())));
    } catch (...) {
        return {};
    }
}

// ---- Factory and order ----

FavoriPtr CreeFavoriDepuisJson(ContextePerso *contexte, json const &valeur)
{
    // The result is never null. A value that is no object, lacks typeFavori or names an unlisted
    // kind goes straight to the FavoriInconnu below.
    int32_t t = kFavoriInconnu;
    if (!LisEnum(valeur, "typeFavori", t))
        t = kFavoriInconnu;
    FavoriPtr favori;
    switch (t) {
    case kFavoriMot: favori = std::make_shared<MotFavori>(contexte); break;
    case kFavoriResultat: favori = std::make_shared<ResultatFavori>(contexte); break;
    case kFavoriMulticritere: favori = std::make_shared<ResultatMulticritereFavori>(contexte); break;
    case kFavoriArticle: favori = std::make_shared<ArticleFavori>(contexte); break;
    default: break;
    }
    bool lu = false;
    if (favori) {
        // An exception while reading one entry counts as a failed reading of that entry, so it
        // does not end the loading of the others.
        try {
            lu = favori->LisJson(valeur);
        } catch (...) {
            lu = false;
        }
    }
    // The half-filled object is dropped and the original value is copied whole into the unknown
    // favourite.
    if (!lu) {
        auto inconnu = std::make_shared<FavoriInconnu>(contexte);
        inconnu->valeur = valeur;
        return inconnu;
    }
    return favori;
}

std::size_t DonneHachageEgalite(Favori const &f)
{
    // Mixes v into h, and the order matters: the same numbers given in another order generally
    // lead to another result. The first number, different for each kind, keeps equal member values
    // of two kinds apart.
    auto melange = [](std::size_t h, std::size_t v) { return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2)); };
    auto texte = [](UniChaine const &t) {
        return std::hash<std::u16string_view>()(std::u16string_view(t.Donnees(), static_cast<std::size_t>(t.Longueur())));
    };
    // Each branch uses members that the kind's EstEgal compares. Adding one that EstEgal ignores,
    // such as idVariante here, would give equal favourites different hashes and a hashed look-up
    // would miss them.
    if (auto const *mot = MemeGenre<MotFavori>(f))
        return melange(1, texte(mot->idMot));
    if (auto const *r = MemeGenre<ResultatFavori>(f))
        return melange(melange(melange(2, static_cast<std::size_t>(r->langue)), static_cast<std::size_t>(r->typeResultat)),
                       texte(r->vedette));
    if (auto const *a = MemeGenre<ArticleFavori>(f))
        return melange(melange(3, static_cast<std::size_t>(a->langue)), static_cast<std::size_t>(a->noArticle));
    // Criteria compare by structure, not by text: one bucket per language.
    if (MemeGenre<ResultatMulticritereFavori>(f) != nullptr)
        return melange(4, static_cast<std::size_t>(f.langue));
    if (auto const *i = MemeGenre<FavoriInconnu>(f)) {
        std::string texteInconnu;
        EcrisValeur(texteInconnu, i->valeur);
        return melange(5, std::hash<std::string>()(texteInconnu));
    }
    // A kind not listed above shares one value. That costs comparisons but stays correct, since
    // equal hashes do not claim equality.
    return 0;
}

bool CompareFavorisParVedette(FavoriPtr const &a, FavoriPtr const &b)
{
    // A null pointer sorts as an empty headword instead of being dereferenced.
    QString const va = a ? QString(a->DonneVedette()) : QString();
    QString const vb = b ? QString(b->DonneVedette()) : QString();
    // Strictly less, as a sort requires: two equal headwords are neither before the other.
    return UniChaine(va).CompareLocale(UniChaine(vb)) < 0;
}

std::vector<FavoriPtr> LisFavorisPressePapier(ContextePerso *contexte, QByteArray const &octets)
{
    std::vector<FavoriPtr> favoris;
    // The size is tested before parsing, so oversized content costs nothing more and gives an
    // empty result, as unreadable content does.
    if (octets.size() > kTailleMaxPressePapierFavoris)
        return favoris;
    std::optional<nlohmann::json> const valeur =
        json_favoris::Lis(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())));
    if (!valeur || valeur->is_null())
        return favoris;
    if (valeur->is_array() || valeur->is_object()) {
        // An object is walked like an array, through its member values and without the keys:
        // {"a":x,"b":y} gives two favourites, from x and from y. An entry that cannot be read
        // still yields a FavoriInconnu, so the count equals that of the elements.
        for (nlohmann::json const &element : *valeur)
            favoris.push_back(CreeFavoriDepuisJson(contexte, element));
    } else {
        // A single plain value such as 42 has no typeFavori and becomes one FavoriInconnu.
        favoris.push_back(CreeFavoriDepuisJson(contexte, *valeur));
    }
    return favoris;
}
