/*
 * Holds preferences and attributes in memory tables and moves them to and from a JSON document
 * kept in a file or in a shared buffer. Setters and getters touch only the tables; Lis merges the
 * stored document into them. Ecris loads the stored document again and lays the tables over it, so
 * members that the tables lack survive a write. Reading flattens nested objects into dotted keys,
 * while writing splits a key at its first dot only. Attributes of a type other than text or
 * boolean travel as raw JSON text in a table of their own, and a name stays in just one of the two
 * attribute tables.
 */
#include "libcorekit/settings/PrefsJson.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringDecoder>

#include <nlohmann/json.hpp>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/markup/DocumentJSON.h"
#include "libcorekit/platform/EcritureFichierUtilisateur.h"
#include "libcorekit/strings/Base64.h"

using json = nlohmann::json;

Q_LOGGING_CATEGORY(lcPrefsJson, "quorvel.prefs", QtWarningMsg)

namespace {

constexpr char kPrefs[] = "prefs";
constexpr char kAttributs[] = "attributs";

std::string EnUTF8(UniChaine const &texte)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(texte.Texte());
}

UniChaine DepuisUTF8(std::string const &octets)
{
    std::u16string unites;
    UniChaine::ConvertisseurUTF8DuFil().AjouteUnites(octets, unites);
    return UniChaine(unites);
}

// Strict JSON (no comments), nesting capped so that a hostile file cannot exhaust
// the stack of the code that walks the document.
json ParseStrict(std::string const &texte)
{
    // The parser calls this at each parse event with the current depth. The exception leaves
    // json::parse and reaches the catch blocks of the callers, which treat the document as
    // unreadable. Returning false instead would silently drop the value from the result.
    auto limite = [](int profondeur, json::parse_event_t, json &) {
        if (profondeur > static_cast<int>(DocumentJSON::kProfondeurMax))
            throw std::length_error("JSON trop profond");
        return true;
    };
    // The flags ask for exceptions on bad syntax and for comments to be refused as errors.
    return json::parse(texte, limite, true, false);
}

// The text of a stored file as UTF-8: a UTF-8 mark is dropped, a UTF-16 mark
// decides the decoding.
std::string TexteUTF8(QByteArray const &octets)
{
    auto commence = [&](char const *marque, int n) { return octets.size() >= n && octets.startsWith(QByteArray(marque, n)); };
    if (commence("\xEF\xBB\xBF", 3))
        return octets.mid(3).toStdString();
    // The mark is cut off before decoding because its first byte has already settled the byte
    // order. A file holding nothing but a mark comes out as an empty text, which ChargeDocument
    // reports as Vide.
    if (commence("\xFF\xFE", 2) || commence("\xFE\xFF", 2)) {
        QStringDecoder decodeur(octets[0] == '\xFF' ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        QString const texte = decodeur.decode(octets.mid(2));
        return texte.toUtf8().toStdString();
    }
    return octets.toStdString();
}

// The outcomes are kept apart because Ecris starts a new document on Absent or Vide but refuses to
// write on Echec, while Lis accepts Vide for a buffer only.
enum class Chargement { Absent, Vide, Charge, Echec };

std::string OctetsDe(nbk::TamponMemoire const &tampon)
{
    unsigned char const *p = tampon.PreteDonneesBrutes();
    // A std::string must not be built from a null pointer, so a buffer without data gives an empty
    // string.
    return p ? std::string(reinterpret_cast<char const *>(p), tampon.Taille()) : std::string();
}

// The JSON value of a preference.
json EnJson(PrefsJson::ValeurPref const &valeur)
{
    if (auto const *n = std::get_if<int32_t>(&valeur))
        return *n;
    if (auto const *t = std::get_if<UniChaine>(&valeur))
        return EnUTF8(*t);
    if (auto const *b = std::get_if<bool>(&valeur))
        return *b;
    // What is neither integer, text nor boolean must be the list: std::get throws on another
    // alternative. The array keeps the order of the list, and an empty list gives an empty array.
    json tableau = json::array();
    auto const &liste = std::get<ConteneurPrefs::ListeChaines>(valeur);
    for (uint64_t i = 0; i < liste.Taille(); ++i)
        tableau.push_back(EnUTF8(liste[i]));
    return tableau;
}

// A JSON number as a 32-bit integer: fractions truncated toward zero, wider
// integers keep their low 32 bits.
int32_t EntierDe(json const &v)
{
    // is_number_integer is also true for unsigned numbers, hence this test first. 4294967295 gives
    // -1 and 4294967297 gives 1.
    if (v.is_number_unsigned())
        return static_cast<int32_t>(static_cast<uint32_t>(v.get<uint64_t>()));
    if (v.is_number_integer())
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v.get<int64_t>())));
    double const d = std::trunc(v.get<double>());
    // The reduction comes before the cast because converting a double outside the int64_t range is
    // undefined. For example 4294967298.5 is truncated to 4294967298, reduced to 2 and returned as
    // 2; -2.7 gives -2.
    double const bas = std::fmod(d, 4294967296.0); // exact, in (-2^32, 2^32)
    int64_t const n = static_cast<int64_t>(bas);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(n)));
}

// Reads an object's members under the prefix; false on a value of an unexpected
// type (what was read before stays).
bool LisObjet(json const &objet, std::u16string const &prefixe, bool garderExistants, PrefsJson::TablePrefs &prefs)
{
    for (auto it = objet.begin(); it != objet.end(); ++it) {
        std::u16string cle = prefixe;
        if (!cle.empty())
            cle += u'.';
        cle += DepuisUTF8(it.key()).Texte();
        json const &v = it.value();
        // Nested names are joined with dots: {"a":{"b":{"c":1}}} yields the key "a.b.c". The
        // recursion is bounded by the depth limit of ParseStrict, and an empty object leaves no
        // entry.
        if (v.is_object()) {
            if (!LisObjet(v, cle, garderExistants, prefs))
                return false;
            continue;
        }
        // A null counts as absent, so a value already in the table under this key stays.
        if (v.is_null())
            continue;
        UniChaine const uCle(cle);
        // This also sees keys added earlier in the same read. Members come in sorted order, so
        // {"a":{"b":1},"a.b":2} gives 1 for "a.b" when existing values are kept, and 2 when they
        // are overwritten. The type of a skipped value is not checked.
        if (garderExistants && prefs.count(uCle))
            continue;
        if (v.is_boolean()) {
            prefs[uCle] = v.get<bool>();
        } else if (v.is_number()) {
            prefs[uCle] = EntierDe(v);
        } else if (v.is_string()) {
            prefs[uCle] = DepuisUTF8(v.get_ref<std::string const &>());
        } else if (v.is_array()) {
            ConteneurPrefs::ListeChaines liste;
            for (json const &e : v) {
                // One element that is not text ends the whole read; the partly filled list is
                // dropped, but keys stored before it remain.
                if (!e.is_string())
                    return false;
                liste.Ajoute(DepuisUTF8(e.get_ref<std::string const &>()));
            }
            prefs[uCle] = std::move(liste);
        } else {
            return false; // binary values, which a parsed text never holds
        }
    }
    return true;
}

bool LisPrefs(json const &document, bool garderExistants, PrefsJson::TablePrefs &prefs)
{
    // A null document, or a missing or null "prefs" member, means no preferences and succeeds.
    // Another type in either place is a failure, found before the table is touched.
    if (document.is_null())
        return true;
    if (!document.is_object())
        return false;
    auto const it = document.find(kPrefs);
    if (it == document.end() || it->is_null())
        return true;
    if (!it->is_object())
        return false;
    return LisObjet(*it, std::u16string(), garderExistants, prefs);
}

bool LisAttributs(json const &document, bool garderExistants, PrefsJson::TableAttributs &attributs,
                  PrefsJson::TableAttributsBruts &autres)
{
    if (document.is_null())
        return true;
    if (!document.is_object())
        return false;
    auto const it = document.find(kAttributs);
    if (it == document.end() || it->is_null())
        return true;
    if (!it->is_object())
        return false;
    for (auto m = it->begin(); m != it->end(); ++m) {
        UniChaine const nom = DepuisUTF8(m.key());
        // Both tables are searched, since an existing attribute may be held as raw text only.
        if (garderExistants && (attributs.count(nom) || autres.count(nom)))
            continue;
        if (m->is_string()) {
            attributs[nom] = DepuisUTF8(m->get_ref<std::string const &>());
            // Each branch that stores a name removes it from the other table. With the name in
            // both, Ecris would write the raw text last and hide the typed value.
            autres.erase(nom);
        } else if (m->is_boolean()) {
            attributs[nom] = m->get<bool>();
            autres.erase(nom);
        } else if (!m->is_null()) {
            // Another program's (or a later version's) attribute: kept as it
            // is, so that copies and exports carry it, and told in the journal.
            qCWarning(lcPrefsJson).noquote()
                << "attribute" << QString::fromStdString(m.key()) << "of an unexpected type kept as it is";
            // The value is kept as compact JSON text, which Ecris parses again to put it back in
            // the document.
            autres[nom] = m->dump();
            attributs.erase(nom);
        }
    }
    return true;
}

} // namespace

// Constructors only record where the document is; the tables stay empty until Lis or a setter
// fills them.
PrefsJson::PrefsJson(UniChemin const &c) : chemin(c), stockage(kFichier) {}

// The buffer is shared with the caller, so Ecris changes what the other holders see. A null
// pointer is accepted and makes StockageDefini false.
PrefsJson::PrefsJson(std::shared_ptr<nbk::TamponMemoire> t) : tampon(std::move(t)), stockage(kTamponPartage) {}

PrefsJson::~PrefsJson() = default;

// A setter replaces the earlier value whatever its type was, and nothing reaches the storage
// before Ecris.
void PrefsJson::MetsBooleen(UniChaine const &cle, bool valeur) { prefs[cle] = valeur; }
void PrefsJson::MetsEntier(UniChaine const &cle, int valeur) { prefs[cle] = static_cast<int32_t>(valeur); }
void PrefsJson::MetsChaine(UniChaine const &cle, UniChaine const &valeur) { prefs[cle] = valeur; }
void PrefsJson::MetsListeChaines(UniChaine const &cle, ListeChaines const &valeur) { prefs[cle] = valeur; }

// JSON has no binary type, so bytes are stored as Base64 text. DonneChaine on the same key
// therefore returns the encoded text.
void PrefsJson::MetsTampon(UniChaine const &cle, nbk::TamponMemoire const &valeur)
{
    unsigned char const *p = valeur.PreteDonneesBrutes();
    std::string const texte = nbk::Base64::EncodeOctets(p, p ? valeur.Taille() : 0);
    prefs[cle] = UniChaine(texte, UniChaine::kCodageUTF8);
}

namespace {
// The stored type must match T exactly, with no conversion: the text "1" is not found as an
// integer. On false the output is untouched.
template <typename T>
bool Donne(PrefsJson::TablePrefs const &prefs, UniChaine const &cle, T &valeur)
{
    auto const it = prefs.find(cle);
    if (it == prefs.end())
        return false;
    auto const *v = std::get_if<T>(&it->second);
    if (!v)
        return false;
    valeur = *v;
    return true;
}
} // namespace

bool PrefsJson::DonneEntier(UniChaine const &cle, int &valeur)
{
    // The lookup matches the stored alternative exactly, so it needs an int32_t; the caller's int
    // is assigned only on success.
    int32_t v = 0;
    if (!Donne(prefs, cle, v))
        return false;
    valeur = v;
    return true;
}

bool PrefsJson::DonneChaine(UniChaine const &cle, UniChaine &valeur) { return Donne(prefs, cle, valeur); }
bool PrefsJson::DonneBooleen(UniChaine const &cle, bool &valeur) { return Donne(prefs, cle, valeur); }
bool PrefsJson::DonneListeChaines(UniChaine const &cle, ListeChaines &valeur) { return Donne(prefs, cle, valeur); }

bool PrefsJson::DonneTampon(UniChaine const &cle, nbk::TamponMemoire &valeur)
{
    UniChaine texte;
    if (!DonneChaine(cle, texte))
        return false;
    std::string const code = EnUTF8(texte);
    std::string octets;
    if (!nbk::Base64::DecodeOctets(code.data(), code.size(), octets))
        return false;
    // The output is emptied only after decoding succeeds, so a missing key, a value that is not
    // text or a text that fails to decode leaves it as it was.
    valeur.Vide();
    if (!octets.empty())
        valeur.Mets(octets.data(), octets.size());
    return true;
}

// True for a value of whatever type, so a typed getter can still answer false for the same key.
bool PrefsJson::Existe(UniChaine const &cle) const { return prefs.count(cle) != 0; }

void PrefsJson::MetsAttribut(UniChaine const &nom, UniChaine const &valeur)
{
    attributs[nom] = valeur;
    // Drops a raw value kept under this name, which Ecris would otherwise write over the new one.
    autresAttributs.erase(nom);
}

void PrefsJson::MetsAttribut(UniChaine const &nom, bool valeur)
{
    attributs[nom] = valeur;
    autresAttributs.erase(nom);
}

bool PrefsJson::DonneAttributChaine(UniChaine const &nom, UniChaine &valeur) const
{
    auto const it = attributs.find(nom);
    // An attribute kept as raw JSON is not in this table, so it reads as missing here.
    if (it == attributs.end() || !std::holds_alternative<UniChaine>(it->second))
        return false;
    valeur = std::get<UniChaine>(it->second);
    return true;
}

bool PrefsJson::DonneAttributBooleen(UniChaine const &nom, bool &valeur) const
{
    auto const it = attributs.find(nom);
    if (it == attributs.end() || !std::holds_alternative<bool>(it->second))
        return false;
    valeur = std::get<bool>(it->second);
    return true;
}

std::vector<UniChaine> PrefsJson::DonneCles() const
{
    std::vector<UniChaine> cles;
    cles.reserve(prefs.size());
    for (auto const &[cle, valeur] : prefs)
        cles.push_back(cle);
    return cles;
}

// The tables are kept, so a store loaded from a buffer or another file can be written to the new
// path. The next Ecris merges them with the document already there, if there is one.
void PrefsJson::MetsChemin(UniChemin const &nouveau)
{
    chemin = nouveau;
    stockage = kFichier;
}

bool PrefsJson::StockageDefini() const
{
    return stockage == kFichier ? !chemin.EstVide() : tampon != nullptr;
}

namespace {

// Loads the stored document: Absent (no file), Vide (an empty text), Charge, or
// Echec (unreadable, not JSON, too deep).
Chargement ChargeDocument(PrefsJson::TypeStockage stockage, UniChemin const &chemin,
                          std::shared_ptr<nbk::TamponMemoire> const &tampon, json &document)
{
    std::string texte;
    if (stockage == PrefsJson::kTamponPartage) {
        // Dereferences the buffer without a test: callers must have checked StockageDefini first.
        texte = OctetsDe(*tampon);
    } else {
        QFile fichier(static_cast<QString>(chemin));
        if (!fichier.exists())
            return Chargement::Absent;
        if (!fichier.open(QIODevice::ReadOnly))
            return Chargement::Echec;
        texte = TexteUTF8(fichier.readAll());
    }
    if (texte.empty())
        return Chargement::Vide;
    try {
        document = ParseStrict(texte);
    } catch (...) {
        // Syntax errors and excessive depth both end here, and the caller's document is left
        // unassigned.
        return Chargement::Echec;
    }
    return Chargement::Charge;
}

} // namespace

bool PrefsJson::Lis()
{
    if (!StockageDefini())
        return false;
    json document;
    switch (ChargeDocument(stockage, chemin, tampon, document)) {
    case Chargement::Absent:
    case Chargement::Echec:
        return false;
    case Chargement::Vide:
        // An empty buffer is an empty document; an empty file is no JSON text.
        return stockage == kTamponPartage;
    case Chargement::Charge:
        break;
    }
    // Stored values replace those in memory, and keys absent from the document stay. If the
    // preferences fail, the attributes are not read, and the preferences read up to that point
    // remain.
    if (!LisPrefs(document, false, prefs))
        return false;
    return LisAttributs(document, false, attributs, autresAttributs);
}

bool PrefsJson::Ecris(nbk::TamponMemoire &sortie) const
{
    // Emptied first, so a false answer leaves no partial document in the output.
    sortie.Vide();
    if (!StockageDefini())
        return false;
    json document;
    // A stored document that exists and cannot be read is kept as it is: writing
    // the tables alone would lose every member they do not hold.
    if (ChargeDocument(stockage, chemin, tampon, document) == Chargement::Echec)
        return false;
    // Covers a missing file, an empty text and a stored document that is literally null. Another
    // root that is not an object, such as an array, makes the write fail.
    if (document.is_null())
        document = json::object();
    if (!document.is_object())
        return false;
    if (!attributs.empty() || !autresAttributs.empty()) {
        // The tables are laid over a copy of the stored section, so its other members are kept.
        // When both attribute tables are empty, the section is not touched at all.
        json copie = document.contains(kAttributs) ? document[kAttributs] : json::object();
        if (copie.is_null())
            copie = json::object();
        if (!copie.is_object())
            return false;
        for (auto const &[nom, valeur] : attributs) {
            if (auto const *t = std::get_if<UniChaine>(&valeur))
                copie[EnUTF8(nom)] = EnUTF8(*t);
            else
                copie[EnUTF8(nom)] = std::get<bool>(valeur);
        }
        for (auto const &[nom, brut] : autresAttributs) {
            try {
                copie[EnUTF8(nom)] = json::parse(brut);
            } catch (...) {
                return false;
            }
        }
        document[kAttributs] = std::move(copie);
    }
    if (!prefs.empty()) {
        json copie = document.contains(kPrefs) ? document[kPrefs] : json::object();
        if (copie.is_null())
            copie = json::object();
        if (!copie.is_object())
            return false;
        for (auto const &[cle, valeur] : prefs) {
            std::u16string const &texte = cle.Texte();
            std::size_t const point = texte.find(u'.');
            // A key that starts with its dot has no group: nested under an
            // empty name, it would read back without that dot.
            if (point == std::u16string::npos || point == 0) {
                copie[EnUTF8(cle)] = EnJson(valeur);
                continue;
            }
            // Only the first dot makes a group: "a.b.c" is written as member "b.c" inside the
            // object "a". LisObjet joins the names again and gives back "a.b.c".
            std::string const tete = EnUTF8(UniChaine(texte.substr(0, point)));
            std::string const reste = EnUTF8(UniChaine(texte.substr(point + 1)));
            json &groupe = copie[tete];
            if (groupe.is_null())
                groupe = json::object();
            // The group name may already hold a plain value, such as "a": 5 when "a.b" is to be
            // written. The write then fails rather than replace that value.
            if (!groupe.is_object())
                return false;
            groupe[reste] = EnJson(valeur);
        }
        document[kPrefs] = std::move(copie);
    }
    // With nothing to store the answer is true and the output stays empty, without even a pair of
    // braces.
    if (document.empty())
        return true;
    std::string texte;
    try {
        // Indents by two spaces and leaves non-ASCII characters as UTF-8. The dump throws on text
        // that is not valid UTF-8, hence the catch.
        texte = document.dump(2, ' ', false);
    } catch (...) {
        return false;
    }
    sortie.Mets(texte.data(), texte.size());
    return true;
}

bool PrefsJson::Ecris()
{
    nbk::TamponMemoire octets(256);
    if (!Ecris(octets))
        return false;
    // Assigns to the buffer object and not to the pointer, so the other holders of the shared
    // pointer see the new document.
    if (stockage == kTamponPartage) {
        *tampon = octets;
        return true;
    }
    unsigned char const *p = octets.PreteDonneesBrutes();
    // An empty document may come with a null pointer, which is then paired with a length of zero.
    qint64 const n = p ? static_cast<qint64>(octets.Taille()) : 0;
    QString erreur;
    if (!EcritureFichierUtilisateur::Ecris(static_cast<QString>(chemin), reinterpret_cast<char const *>(p), n, &erreur)) {
        qCWarning(lcPrefsJson).noquote() << erreur;
        return false;
    }
    return true;
}

bool PrefsJson::EstIdentiqueSurDisque() const
{
    nbk::TamponMemoire octets(256);
    Ecris(octets);
    // The comparison is made on bytes, against what Ecris would produce now. A file with the same
    // values but other indentation or a leading byte order mark counts as different.
    std::string const attendu = OctetsDe(octets);
    if (stockage == kTamponPartage)
        return tampon && OctetsDe(*tampon) == attendu;
    QFile fichier(static_cast<QString>(chemin));
    // A file that is missing or cannot be opened throws instead of answering false, so callers
    // must be ready for the exception.
    if (!fichier.open(QIODevice::ReadOnly))
        throw nbk::exceptions::OuvertureEchouee(chemin);
    QByteArray const surDisque = fichier.readAll();
    return surDisque.size() == static_cast<qsizetype>(attendu.size()) &&
           std::equal(attendu.begin(), attendu.end(), surDisque.constData());
}

// Without garderExistants the other store's values win; with it only missing keys are added. Keys
// found only here stay in both cases.
void PrefsJson::AppliquePrefs(PrefsJson const &autre, bool garderExistants)
{
    for (auto const &[cle, valeur] : autre.prefs)
        if (!garderExistants || !prefs.count(cle))
            prefs[cle] = valeur;
}

void PrefsJson::AppliqueAttributs(PrefsJson const &autre, bool garderExistants)
{
    // A name held in either table counts as existing, and each copy clears the other table, so a
    // name changing from typed to raw, or back, does not end up in both.
    for (auto const &[nom, valeur] : autre.attributs)
        if (!garderExistants || (!attributs.count(nom) && !autresAttributs.count(nom))) {
            attributs[nom] = valeur;
            autresAttributs.erase(nom);
        }
    for (auto const &[nom, brut] : autre.autresAttributs)
        if (!garderExistants || (!attributs.count(nom) && !autresAttributs.count(nom))) {
            autresAttributs[nom] = brut;
            attributs.erase(nom);
        }
}

void PrefsJson::AppliquePrefs(nbk::TamponMemoire const &document, bool garderExistants)
{
    std::string const texte = OctetsDe(document);
    if (texte.empty())
        return;
    try {
        // Parsing finishes before the table is touched, so malformed text changes nothing. A value
        // of an unexpected type stops the read midway and keeps the earlier keys; the caller is
        // not told in either case.
        LisPrefs(ParseStrict(texte), garderExistants, prefs);
    } catch (...) {
    }
}

void PrefsJson::AppliqueAttributs(nbk::TamponMemoire const &document, bool garderExistants)
{
    std::string const texte = OctetsDe(document);
    if (texte.empty())
        return;
    try {
        LisAttributs(ParseStrict(texte), garderExistants, attributs, autresAttributs);
    } catch (...) {
    }
}

// Compares preferences alone; attributes and storage play no part.
bool PrefsJson::ContenuIdentique(PrefsJson const &autre) const { return prefs == autre.prefs; }

// Checks that the other store's preferences are here with the same type and value. tolererAbsents
// forgives a missing key but not a differing one: with {a:1} here, {a:1, b:2} passes only when it
// is set, and {a:2} fails either way.
bool PrefsJson::Contient(PrefsJson const &autre, bool tolererAbsents) const
{
    for (auto const &[cle, valeur] : autre.prefs) {
        auto const it = prefs.find(cle);
        if (it == prefs.end()) {
            if (!tolererAbsents)
                return false;
            continue;
        }
        if (!(it->second == valeur))
            return false;
    }
    return true;
}

bool PrefsJson::operator==(PrefsJson const &autre) const
{
    if (prefs != autre.prefs || attributs != autre.attributs || stockage != autre.stockage)
        return false;
    // Buffers are compared by pointer, so two stores with equal tables on separate buffers of the
    // same content are not equal.
    return stockage == kFichier ? chemin == autre.chemin : tampon == autre.tampon;
}
