/*
 * Maps C++ variables to keyed settings values and back, by a tree of adapters that each hold a
 * key, an address, a type and sizes. InterneVersNatif walks the tree and builds a
 * PrefsGeneralesQt; NatifVersInterne walks it again and writes the values into the variables. The
 * addresses are those of one model instance, and a single offset moves them all to another
 * instance. Groups only nest keys, whereas the children of a list or hash table describe the
 * objects it contains. ValeurDeVariable with ValeurDObjet, and EcrisVariable with CreeObjet, call
 * each other to handle nested containers.
 */
#include "libcorekit/settings/Adaptateur1.h"

#include <algorithm>
#include <cstring>
#include <set>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "libcorekit/foundation/ListeTDePtr.h"
#include "libcorekit/foundation/Objet.h"
#include "libcorekit/foundation/TableHacheDePtr.h"

namespace {

// The components joined by "/", empty components left out, as the store's
// Insere does with an empty prefix.
UniChaine Joins(UniChaine const &prefixe, UniChaine const &cle)
{
    if (prefixe.EstVide())
        return cle;
    if (cle.EstVide())
        return prefixe;
    return UniChaine(static_cast<QString>(prefixe) + u'/' + static_cast<QString>(cle));
}

bool EstListe(QVariant const &v)
{
    int const id = v.typeId();
    return id == QMetaType::QVariantList || id == QMetaType::QStringList;
}

bool EstChaine(QVariant const &v)
{
    // Strict on purpose of the callers' tests: a number is not taken for a text, although QVariant
    // could convert it.
    return v.typeId() == QMetaType::QString;
}

// The values of a stored list of numbers. A single value that is not 0 stands for
// a list of one: a one-member list may come back from a store as a plain value.
QVariantList ListeDeNombres(QVariant const &v)
{
    if (EstListe(v))
        return v.toList();
    // A plain 7 gives the list [7]; a plain 0, or a text that is no number (toInt gives 0), gives
    // the empty list.
    if (v.isValid() && v.toInt() != 0)
        return QVariantList{v};
    return {};
}

// At most taille - 1 bytes of UTF-8, cut at a character boundary so that the
// buffer never holds half a character, then zeros up to the end.
void CopieDansTampon(QString const &texte, char *tampon, int32_t taille)
{
    QByteArray const utf8 = texte.toUtf8();
    // One byte is kept for the final zero, so taille must be at least 1. With taille 4 and "abé"
    // (4 bytes), n starts at 3, where utf8[3] is the second byte of "é"; it falls back to 2 and
    // the buffer holds "ab" and two zeros.
    qsizetype n = std::min<qsizetype>(utf8.size(), taille - 1);
    if (n < utf8.size())
        while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80)
            --n;
    std::memset(tampon, 0, static_cast<std::size_t>(taille));
    std::memcpy(tampon, utf8.constData(), static_cast<std::size_t>(n));
}

} // namespace

Adaptateur1::Adaptateur1() = default;

Adaptateur1::Adaptateur1(UniChaine const &c) : cle(c) {}

// Describes a list whose objects all follow the one model given as child; without a child the list
// can only be written empty.
Adaptateur1::Adaptateur1(UniChaine const &c, void *a, Adaptateur1 *element) : cle(c), adresse(a), type(eTypeListe)
{
    AjouteElement(element);
}

Adaptateur1::Adaptateur1(UniChaine const &c, void *a, eTypeDeDonnees t, int32_t octets, int32_t elements)
    : cle(c), adresse(a), nbOctet(octets), nbElements(elements), type(t)
{
}

Adaptateur1::~Adaptateur1() = default;

void Adaptateur1::AjouteElement(Adaptateur1 *enfant)
{
    // The child is held by a smart pointer from here on: the caller must not delete it or add it
    // to a second parent. Null is ignored.
    if (enfant)
        enfants.emplace_back(enfant);
}

Adaptateur1 *Adaptateur1::PremierElement() const
{
    return enfants.empty() ? nullptr : enfants.front().get();
}

Adaptateur1 *Adaptateur1::DernierElement() const
{
    return enfants.empty() ? nullptr : enfants.back().get();
}

Adaptateur1 const *Adaptateur1::Trouve(UniChaine const &c) const
{
    // Depth first, this adapter before its children. The bare key is compared, not the path joined
    // with "/", so when two groups hold the same key the first one met is returned.
    if (cle == c)
        return this;
    for (auto const &enfant : enfants)
        if (Adaptateur1 const *trouve = enfant->Trouve(c))
            return trouve;
    return nullptr;
}

int64_t Adaptateur1::Decalage(void const *instance) const
{
    // Without an instance, or without an address of its own, the offset is 0 and the variables are
    // used at their recorded addresses.
    if (!instance || !adresse)
        return 0;
    // With the model at 0x1000 and the instance at 0x5000 the offset is 0x4000, and a field
    // recorded at 0x1010 is reached at 0x5010. The adapter that starts the walk must therefore
    // hold the address matching the instance passed in.
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(instance) - reinterpret_cast<uintptr_t>(adresse));
}

void *Adaptateur1::AdresseDecalee(int64_t decalage) const
{
    if (!adresse)
        return nullptr;
    // Unsigned arithmetic wraps, so a negative offset, for an instance placed below the model,
    // comes out right.
    return reinterpret_cast<void *>(reinterpret_cast<uintptr_t>(adresse) + static_cast<uintptr_t>(decalage));
}

int32_t Adaptateur1::Pas() const
{
    // The distance in bytes between two members of an array. A boolean may be declared without a
    // size and then counts for 1; otherwise every member would be read at the same place.
    return type == eTypeBooleen && nbOctet == 0 ? 1 : nbOctet;
}

// ---- Variables to values ----

PrefsGeneralesQt Adaptateur1::InterneVersNatif(void const *instance) const
{
    return _InterneVersNatif(Decalage(instance));
}

// The offset is computed once by the caller and handed down unchanged, since children record
// absolute addresses in the same model instance. Each child returns its own small store, which the
// group inserts under its key.
PrefsGeneralesQt Adaptateur1::_InterneVersNatif(int64_t decalage) const
{
    PrefsGeneralesQt prefs(UniChaine(), eModeAdaptateurs, eAccesLectureEcriture);
    if (EstGroupe()) {
        for (auto const &enfant : enfants)
            prefs.Insere(enfant->_InterneVersNatif(decalage), cle);
        return prefs;
    }
    auto const *variable = static_cast<char const *>(AdresseDecalee(decalage));
    if (nbElements > 0) {
        QVariantList valeurs;
        // Member i lies i * Pas() bytes further: with nbOctet 4, member 3 is at byte 12. Without
        // an address the list keeps its length but holds invalid values.
        for (int32_t i = 0; i < nbElements; ++i)
            valeurs.append(variable ? ValeurDeVariable(variable + static_cast<int64_t>(i) * Pas()) : QVariant());
        prefs.Mets(cle, valeurs);
    } else {
        prefs.Mets(cle, variable ? ValeurDeVariable(variable) : QVariant());
    }
    return prefs;
}

QVariant Adaptateur1::ValeurDeVariable(void const *variable) const
{
    switch (type) {
    case eTypeBooleen: {
        // Read as a byte: a record's flag may hold any byte, which is no valid bool.
        uint8_t octet;
        std::memcpy(&octet, variable, 1);
        return QVariant(octet != 0);
    }
    case eTypeEntier:
        switch (nbOctet) {
        case 1:
            // A single byte is read unsigned while the wider sizes are signed: 0xFF gives 255, but
            // 0xFFFF on two bytes gives -1.
            return QVariant(static_cast<int>(*static_cast<uint8_t const *>(variable)));
        case 2: {
            int16_t v;
            // Copied rather than dereferenced, so the field may lie at an unaligned address, as in
            // a packed record.
            std::memcpy(&v, variable, sizeof v);
            return QVariant(static_cast<int>(v));
        }
        case 4: {
            int32_t v;
            std::memcpy(&v, variable, sizeof v);
            return QVariant(static_cast<int>(v));
        }
        case 8: {
            int64_t v;
            std::memcpy(&v, variable, sizeof v);
            return QVariant(static_cast<qlonglong>(v));
        }
        default:
            return QVariant(0);
        }
    case eTypeChaineC: {
        // Never past the buffer, terminated or not.
        auto const *tampon = static_cast<char const *>(variable);
        std::size_t const taille = nbOctet > 0 ? static_cast<std::size_t>(nbOctet) : 0;
        return QVariant(QString::fromUtf8(tampon, static_cast<qsizetype>(strnlen(tampon, taille))));
    }
    case eTypeUniChaine:
        return QVariant(static_cast<QString>(*static_cast<UniChaine const *>(variable)));
    case eTypeListe: {
        auto const &liste = *static_cast<nbk::ListeTDePtr const *>(variable);
        // The single child serves as the model for every object of the list; it is used for its
        // type, not for its address.
        Adaptateur1 const *element = PremierElement();
        QVariantList valeurs;
        for (uint64_t i = 0; i < liste.Taille(); ++i)
            valeurs.append(element ? element->ValeurDObjet(liste[i]) : QVariant());
        return valeurs;
    }
    case eTypeTableHache: {
        auto const &table = *static_cast<nbk::TableHacheDePtr const *>(variable);
        // The first child describes the keys and the last one the values; with a single child both
        // pointers are the same and it describes both.
        Adaptateur1 const *cles = PremierElement();
        Adaptateur1 const *valeurs = DernierElement();
        QVariantHash hache;
        if (cles && valeurs)
            for (auto const &entree : table)
                hache.insert(cles->ValeurDObjet(entree.first).toString(), valeurs->ValeurDObjet(entree.second));
        return hache;
    }
    case eTypeObjetNumerique:
        return QVariant(static_cast<nbk::ObjetNumerique const *>(variable)->DonneVal());
    case eTypeEnsembleEntiers: {
        QVariantList valeurs;
        // A std::set is walked in ascending order, so the stored list is sorted.
        for (int32_t v : *static_cast<std::set<int32_t> const *>(variable))
            valeurs.append(QVariant(static_cast<int>(v)));
        return valeurs;
    }
    case eTypeVecteurEntiers: {
        QVariantList valeurs;
        for (int32_t v : *static_cast<std::vector<int32_t> const *>(variable))
            valeurs.append(QVariant(static_cast<int>(v)));
        return valeurs;
    }
    default:
        return QVariant();
    }
}

QVariant Adaptateur1::ValeurDObjet(nbk::Objet const *objet) const
{
    if (!objet)
        return QVariant();
    // ValeurDeVariable casts the void pointer straight back to the concrete type, so it must be
    // made from that type and not from nbk::Objet. The dynamic_cast sees to this, and an object of
    // another type gives null and so an invalid value.
    void const *variable = nullptr;
    switch (type) {
    case eTypeUniChaine:
        variable = dynamic_cast<UniChaine const *>(objet);
        break;
    case eTypeListe:
        variable = dynamic_cast<nbk::ListeTDePtr const *>(objet);
        break;
    case eTypeTableHache:
        variable = dynamic_cast<nbk::TableHacheDePtr const *>(objet);
        break;
    case eTypeObjetNumerique:
        variable = dynamic_cast<nbk::ObjetNumerique const *>(objet);
        break;
    default:
        break;
    }
    return variable ? ValeurDeVariable(variable) : QVariant();
}

// ---- Values to variables ----

bool Adaptateur1::NatifVersInterne(PrefsGeneralesQt const &prefs, void *instance) const
{
    // Reading a cached store may cache defaults: work on a copy sharing its values.
    PrefsGeneralesQt copie(prefs);
    // The walk starts with an empty prefix, so the keys read are the paths that InterneVersNatif
    // produces.
    return _NatifVersInterne(copie, Decalage(instance), UniChaine());
}

bool Adaptateur1::_NatifVersInterne(PrefsGeneralesQt &prefs, int64_t decalage, UniChaine prefixe) const
{
    if (EstGroupe()) {
        // The key path grows on the way down: a group "Fenetre" with a child "Largeur" reads
        // "Fenetre/Largeur". A group with an empty key adds no level.
        UniChaine const prefixeEnfants = Joins(prefixe, cle);
        bool resultat = true;
        for (auto const &enfant : enfants)
            resultat = enfant->_NatifVersInterne(prefs, decalage, prefixeEnfants);
        return resultat;
    }
    UniChaine const complete = Joins(prefixe, cle);
    auto *variable = static_cast<char *>(AdresseDecalee(decalage));
    if (nbElements > 0) {
        QVariant const valeur = prefs.Donne(complete, QVariantList());
        if (!EstListe(valeur))
            return false;
        QVariantList const valeurs = valeur.toList();
        // The length must match exactly, and it is tested before anything is written: a list of 3
        // values for an array of 4 leaves the array untouched.
        if (valeurs.size() != nbElements || !variable)
            return false;
        bool resultat = true;
        for (int32_t i = 0; i < nbElements; ++i)
            resultat = EcrisVariable(valeurs[i], variable + static_cast<int64_t>(i) * Pas());
        return resultat;
    }
    // A group without children has nothing to read.
    if (!variable)
        return type == eTypeGroupe;
    // An invalid default is passed so that EcrisVariable can tell an absent value from a stored 0
    // or empty text.
    return EcrisVariable(prefs.Donne(complete, QVariant()), variable);
}

bool Adaptateur1::EcrisVariable(QVariant const &valeur, void *variable) const
{
    if (!valeur.isValid()) {
        // An absent value counts as success and the variable keeps what it holds, which lets
        // defaults set beforehand survive. A character buffer is the exception: it becomes the
        // empty text.
        if (type == eTypeChaineC && nbOctet > 0)
            static_cast<char *>(variable)[0] = '\0';
        return true;
    }
    switch (type) {
    case eTypeBooleen:
        if (!valeur.canConvert<bool>())
            return false;
        *static_cast<bool *>(variable) = valeur.toBool();
        return true;
    case eTypeEntier: {
        // The smaller sizes keep the low bits of this int: 300 written to one byte stores 300 -
        // 256 = 44.
        int const v = valeur.toInt();
        switch (nbOctet) {
        case 1: {
            auto const octet = static_cast<uint8_t>(v);
            std::memcpy(variable, &octet, 1);
            break;
        }
        case 2: {
            auto const court = static_cast<int16_t>(v);
            std::memcpy(variable, &court, 2);
            break;
        }
        case 4: {
            auto const entier = static_cast<int32_t>(v);
            std::memcpy(variable, &entier, 4);
            break;
        }
        case 8: {
            // A negative number keeps its bits, whether it comes as a signed
            // value or as text.
            bool ok = false;
            // A text above the signed maximum fails here and is read as unsigned instead:
            // "18446744073709551615" stores eight bytes of 0xFF, and "-1" stores the same bits
            // through the signed path.
            qlonglong signe = valeur.toLongLong(&ok);
            auto const long64 = ok ? static_cast<uint64_t>(signe) : static_cast<uint64_t>(valeur.toULongLong());
            std::memcpy(variable, &long64, 8);
            break;
        }
        default:
            break;
        }
        return true;
    }
    case eTypeChaineC:
        if (!EstChaine(valeur))
            return false;
        // CopieDansTampon fills taille bytes and keeps one for the final zero, so a buffer of no
        // size must not reach it.
        if (nbOctet > 0)
            CopieDansTampon(valeur.toString(), static_cast<char *>(variable), nbOctet);
        return true;
    case eTypeUniChaine:
        if (!EstChaine(valeur))
            return false;
        *static_cast<UniChaine *>(variable) = UniChaine(valeur.toString());
        return true;
    case eTypeListe: {
        // The value is checked before the list is touched: a wrong type returns false with the old
        // objects still in place. A single text is taken as a list of one.
        QVariantList valeurs;
        if (EstListe(valeur))
            valeurs = valeur.toList();
        else if (EstChaine(valeur))
            valeurs = QVariantList{valeur};
        else
            return false;
        auto &liste = *static_cast<nbk::ListeTDePtr *>(variable);
        // From here the old content is gone. If a later value cannot be converted, the list keeps
        // the objects made before it and false is returned.
        liste.VideEtTueObjets();
        Adaptateur1 const *element = PremierElement();
        if (!element)
            return valeurs.isEmpty();
        for (QVariant const &v : valeurs) {
            nbk::Objet *objet = element->CreeObjet(v);
            if (!objet)
                return false;
            liste.Ajoute(objet);
        }
        return true;
    }
    case eTypeTableHache: {
        int const id = valeur.typeId();
        // Unlike a list, a value that is no map is not refused: it counts as an empty map, so the
        // table is emptied and the result is true.
        QVariantHash const hache =
            id == QMetaType::QVariantHash || id == QMetaType::QVariantMap ? valeur.toHash() : QVariantHash();
        auto &table = *static_cast<nbk::TableHacheDePtr *>(variable);
        table.VideEtTueObjets();
        Adaptateur1 const *cles = PremierElement();
        Adaptateur1 const *valeurs = DernierElement();
        if (!cles || !valeurs)
            return hache.isEmpty();
        // QHash has no defined order, so entries may be inserted in a different order from one run
        // to the next.
        for (auto it = hache.cbegin(); it != hache.cend(); ++it) {
            nbk::Objet *objetCle = cles->CreeObjet(QVariant(it.key()));
            if (!objetCle)
                return false;
            nbk::Objet *objetValeur = valeurs->CreeObjet(it.value());
            if (!objetValeur) {
                // The key is not in the table yet, so nothing else would delete it.
                delete objetCle;
                return false;
            }
            table.Insere(objetCle, objetValeur);
        }
        return true;
    }
    case eTypeObjetNumerique:
        static_cast<nbk::ObjetNumerique *>(variable)->MetsVal(valeur.toInt());
        return true;
    case eTypeEnsembleEntiers: {
        // The set merges duplicates and sorts: [3, 1, 3] gives 1, 3. The vector case below keeps
        // 3, 1, 3 as it stands.
        auto &ensemble = *static_cast<std::set<int32_t> *>(variable);
        ensemble.clear();
        for (QVariant const &v : ListeDeNombres(valeur))
            ensemble.insert(v.toInt());
        return true;
    }
    case eTypeVecteurEntiers: {
        auto &vecteur = *static_cast<std::vector<int32_t> *>(variable);
        vecteur.clear();
        for (QVariant const &v : ListeDeNombres(valeur))
            vecteur.push_back(v.toInt());
        return true;
    }
    default:
        return false;
    }
}

nbk::Objet *Adaptateur1::CreeObjet(QVariant const &valeur) const
{
    // The object is made empty, then filled as a variable would be; an object
    // that could not be filled is released with what it already held.
    auto remplis = [&](auto *objet) -> nbk::Objet * {
        // The lambda is generic so that objet turns into a void pointer from its concrete type,
        // the one EcrisVariable casts back to. An invalid value succeeds there, so it yields an
        // object left as constructed, not null.
        if (EcrisVariable(valeur, objet))
            return objet;
        objet->VideEtTueObjets();
        delete objet;
        return nullptr;
    };
    switch (type) {
    case eTypeUniChaine:
        return remplis(new UniChaine());
    case eTypeListe:
        return remplis(new nbk::ListeTDePtr());
    case eTypeTableHache:
        return remplis(new nbk::TableHacheDePtr());
    case eTypeObjetNumerique:
        return remplis(new nbk::ObjetNumerique(0));
    default:
        // The plain types (booleans, integers, buffers, sets, vectors) have no object form here,
        // so a list or table whose model has such a type fails on its first entry.
        return nullptr;
    }
}
