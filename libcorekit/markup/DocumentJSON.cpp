#include "libcorekit/markup/DocumentJSON.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/TamponMemoire.h"

// RapidJSON checks its preconditions with assertions; a broken one must surface
// as an exception here, never abort the program or go on with a wrong value.
#include "libcorekit/markup/RapidJSONConfig.h"
#include "libcorekit/markup/GestionnaireJSONBorne.h"

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

using Valeur = rapidjson::Value;
using Allocateur = rapidjson::Document::AllocatorType;

// The parse stack starts at 1 KiB; the pool grows by chunks of 64 KiB.
constexpr std::size_t kCapacitePile = 1024;

// One step of the way from the root to a handle's value: a member (its index
// when the handle was made, and its name to check or find it again) or an
// element of an array (elements are only ever appended, so indexes hold).
struct Etape {
    std::shared_ptr<Etape const> parent;
    uint32_t index = 0;
    bool membre = false;
    std::string nom;
};

// The value that handles on missing members designate: one per thread, reset
// to null at each such look-up, never a member of a document.
Valeur &NulDuFil()
{
    thread_local Valeur nul;
    return nul;
}

bool MemeNom(Valeur const &nom, std::string_view attendu)
{
    return nom.GetStringLength() == attendu.size() && std::memcmp(nom.GetString(), attendu.data(), attendu.size()) == 0;
}

// First member of that name, or null.
Valeur::MemberIterator TrouveMembre(Valeur &objet, std::string_view nom)
{
    for (auto it = objet.MemberBegin(); it != objet.MemberEnd(); ++it)
        if (MemeNom(it->name, nom))
            return it;
    return objet.MemberEnd();
}

rapidjson::SizeType TailleJSON(std::size_t n)
{
    if (n > std::numeric_limits<rapidjson::SizeType>::max())
        throw nbk::exceptions::OperationInvalide();
    return static_cast<rapidjson::SizeType>(n);
}

std::string_view JusquAuNul(std::string_view octets)
{
    std::size_t const fin = octets.find('\0');
    return fin == std::string_view::npos ? octets : octets.substr(0, fin);
}

std::string EnUTF8(UniChaine const &chaine)
{
    return UniChaine::ConvertisseurUTF8DuFil().to_bytes(chaine.Texte());
}

UniChaine UniChaineDe(Valeur const &v, bool jusquAuNul)
{
    std::string_view octets(v.GetString(), v.GetStringLength());
    if (jusquAuNul)
        octets = JusquAuNul(octets);
    std::u16string const unites = UniChaine::DecodeTaille(octets.data(), octets.size(), UniChaine::kCodageUTF8);
    return UniChaine(std::u16string_view(unites));
}

nbk::ChaineN ChaineNDe(Valeur const &v)
{
    return nbk::ChaineN(v.GetString(), nbk::ChaineN::kCodageUTF8, v.GetStringLength());
}


template <typename Flux>
struct Generateur {
    Flux &flux;
    rapidjson::ParseResult &resultat;

    bool operator()(rapidjson::Document &document)
    {
        // The iterative parser keeps the call stack flat whatever the nesting.
        rapidjson::Reader lecteur;
        GestionnaireJSONBorne gestionnaire{document, DocumentJSON::kProfondeurMax};
        resultat = lecteur.Parse<rapidjson::kParseIterativeFlag>(flux, gestionnaire);
        return !resultat.IsError();
    }
};

} // namespace

// ---- Document ----------------------------------------------------------------

struct DocumentJSON::Donnees {
    rapidjson::Document document;
    rapidjson::ParseResult resultat;

    explicit Donnees(rapidjson::Type type) : document(type, nullptr, kCapacitePile) {}
};

// A handle's record: the document (null for the per-thread null value) and the
// way from the root to the value (null for the root itself).
struct ObjetJSON::Paire {
    DocumentJSON::Donnees *document = nullptr;
    std::shared_ptr<Etape const> chemin;
};

namespace {

using PaireJSON = ObjetJSON::Paire;

Valeur *Resous(DocumentJSON::Donnees *document, Etape const *etape)
{
    if (!etape)
        return &document->document;
    Valeur *parent = Resous(document, etape->parent.get());
    if (!parent)
        return nullptr;
    if (!etape->membre) {
        if (!parent->IsArray() || etape->index >= parent->Size())
            return nullptr;
        return &(*parent)[etape->index];
    }
    if (!parent->IsObject())
        return nullptr;
    if (etape->index < parent->MemberCount()) {
        auto it = parent->MemberBegin() + etape->index;
        if (MemeNom(it->name, etape->nom))
            return &it->value;
    }
    // Moved by a removal: found again by its name, or gone.
    auto it = TrouveMembre(*parent, etape->nom);
    return it == parent->MemberEnd() ? nullptr : &it->value;
}

// The value a handle designates now, or null when it is gone.
Valeur *Resous(PaireJSON const *paire)
{
    if (!paire)
        return nullptr;
    if (!paire->document)
        return &NulDuFil();
    return Resous(paire->document, paire->chemin.get());
}

PaireJSON *PaireNulle()
{
    NulDuFil().SetNull();
    return new PaireJSON{};
}

PaireJSON *PaireEnfant(PaireJSON const *parent, uint32_t index, bool membre, std::string_view nom)
{
    auto etape = std::make_shared<Etape>();
    etape->parent = parent->chemin;
    etape->index = index;
    etape->membre = membre;
    etape->nom = nom;
    return new PaireJSON{parent->document, std::move(etape)};
}

Valeur &ObjetModifiable(PaireJSON const *paire)
{
    Valeur *v = Resous(paire);
    if (!v || !v->IsObject() || !paire->document)
        throw nbk::exceptions::OperationInvalide();
    return *v;
}

Valeur &TableauModifiable(PaireJSON const *paire)
{
    Valeur *v = Resous(paire);
    if (!v || !v->IsArray() || !paire->document)
        throw nbk::exceptions::OperationInvalide();
    return *v;
}

Allocateur &AllocateurDe(PaireJSON const *paire)
{
    return paire->document->document.GetAllocator();
}

void AjouteMembre(PaireJSON const *paire, char const *nom, Valeur &&valeur)
{
    if (!nom)
        throw nbk::exceptions::OperationInvalide();
    Valeur &objet = ObjetModifiable(paire);
    Allocateur &allocateur = AllocateurDe(paire);
    Valeur cle(nom, TailleJSON(std::strlen(nom)), allocateur);
    objet.AddMember(cle, valeur, allocateur);
}

void AjouteElement(PaireJSON const *paire, Valeur &&valeur)
{
    Valeur &tableau = TableauModifiable(paire);
    tableau.PushBack(valeur, AllocateurDe(paire));
}

Valeur ChaineCopiee(PaireJSON const *paire, std::string_view octets)
{
    if (!paire->document)
        throw nbk::exceptions::OperationInvalide();
    return Valeur(octets.empty() ? "" : octets.data(), TailleJSON(octets.size()), AllocateurDe(paire));
}

template <typename Ecrivain>
bool Ecris(rapidjson::Document const &document, Ecrivain &ecrivain)
{
    return document.Accept(ecrivain);
}

// The bytes of a string that the writer escapes: controls, quotation mark,
// backslash. Sixteen at a time where the target has SSE2.
std::size_t NbOctetsEchappes(char const *s, std::size_t n)
{
    std::size_t k = 0, i = 0;
#if defined(__SSE2__)
    __m128i const guillemet = _mm_set1_epi8('"');
    __m128i const barre = _mm_set1_epi8('\\');
    __m128i const dernierControle = _mm_set1_epi8(0x1F);
    for (; i + 16 <= n; i += 16) {
        __m128i const v = _mm_loadu_si128(reinterpret_cast<__m128i const *>(s + i));
        // Unsigned v <= 0x1F exactly when max(v, 0x1F) is 0x1F.
        __m128i const controle = _mm_cmpeq_epi8(_mm_max_epu8(v, dernierControle), dernierControle);
        __m128i const m =
            _mm_or_si128(controle, _mm_or_si128(_mm_cmpeq_epi8(v, guillemet), _mm_cmpeq_epi8(v, barre)));
        k += std::size_t(__builtin_popcount(unsigned(_mm_movemask_epi8(m))));
    }
#endif
    for (; i < n; ++i) {
        unsigned char const c = static_cast<unsigned char>(s[i]);
        k += (c < 0x20 || c == '"' || c == '\\') ? 1 : 0;
    }
    return k;
}

// At least the bytes of the compact text of the value (an escaped byte counts
// six, a number the most its kind can take); false when a number is not
// finite, which the writer refuses.
bool MajoreTaille(Valeur const &v, uint64_t &octets)
{
    switch (v.GetType()) {
    case rapidjson::kNullType:
    case rapidjson::kTrueType:
        octets += 4;
        return true;
    case rapidjson::kFalseType:
        octets += 5;
        return true;
    case rapidjson::kNumberType:
        if (v.IsDouble()) {
            if (!std::isfinite(v.GetDouble()))
                return false;
            // The writer's buffer for a double.
            octets += 25;
        } else {
            uint64_t n = v.IsUint64() ? v.GetUint64() : 0 - uint64_t(v.GetInt64());
            octets += v.IsUint64() ? 1 : 2;
            while (n >= 10) {
                n /= 10;
                ++octets;
            }
        }
        return true;
    case rapidjson::kStringType:
        octets += 2 + v.GetStringLength() + 5 * NbOctetsEchappes(v.GetString(), v.GetStringLength());
        return true;
    case rapidjson::kArrayType:
        octets += 2;
        for (auto const &e : v.GetArray()) {
            octets += 1;
            if (!MajoreTaille(e, octets))
                return false;
        }
        return true;
    case rapidjson::kObjectType:
        octets += 2;
        for (auto const &m : v.GetObject()) {
            octets += 2 + 2 + m.name.GetStringLength() + 5 * NbOctetsEchappes(m.name.GetString(), m.name.GetStringLength());
            if (!MajoreTaille(m.value, octets))
                return false;
        }
        return true;
    }
    return true;
}

// The writer's output stream straight into the block of a buffer, from its
// position: the text is written once, in place, with no second buffer to copy
// it from. The block is reserved to the measured size beforehand; should the
// text ever pass it, the block grows by doubling.
class FluxDansTampon {
public:
    using Ch = char;

    explicit FluxDansTampon(nbk::TamponMemoire &t) : tampon(t), ecrit(t.DonnePosition()) { Vise(); }
    FluxDansTampon(FluxDansTampon const &) = delete;
    FluxDansTampon &operator=(FluxDansTampon const &) = delete;

    void Put(char c)
    {
        if (p == fin)
            Agrandis();
        *p++ = c;
    }
    void Flush() {}
    // The position just past the text.
    uint64_t Fin() const { return uint64_t(p - base); }

private:
    // One byte is kept free, so that the final position stays below the
    // capacity and setting it never grows the block.
    void Vise()
    {
        base = reinterpret_cast<char *>(tampon.PreteDonneesBrutes());
        p = base + ecrit;
        fin = base + tampon.TailleTampon() - 1;
    }
    void Agrandis()
    {
        ecrit = Fin();
        tampon.Reserve(std::max<uint64_t>(2 * tampon.TailleTampon(), ecrit + 2));
        Vise();
    }

    nbk::TamponMemoire &tampon;
    uint64_t ecrit;
    char *base = nullptr;
    char *p = nullptr;
    char *fin = nullptr;
};

} // namespace

DocumentJSON::DocumentJSON() : donnees(new Donnees(rapidjson::kObjectType)) {}

DocumentJSON::DocumentJSON(char const *texte) : donnees(new Donnees(rapidjson::kNullType))
{
    Parse(texte);
}

DocumentJSON::DocumentJSON(nbk::TamponMemoire const &tampon) : donnees(new Donnees(rapidjson::kNullType))
{
    Parse(tampon);
}

DocumentJSON::DocumentJSON(nbk::FluxEntree &flux) : donnees(new Donnees(rapidjson::kNullType))
{
    Parse(flux);
}

DocumentJSON::DocumentJSON(DocumentJSON &&autre) noexcept : donnees(autre.donnees)
{
    autre.donnees = nullptr;
}

DocumentJSON &DocumentJSON::operator=(DocumentJSON &&autre) noexcept
{
    if (this != &autre) {
        delete donnees;
        donnees = autre.donnees;
        autre.donnees = nullptr;
    }
    return *this;
}

DocumentJSON::~DocumentJSON()
{
    delete donnees;
}

void DocumentJSON::Parse(char const *texte)
{
    if (!donnees)
        donnees = new Donnees(rapidjson::kNullType);
    if (!texte) {
        donnees->resultat = rapidjson::ParseResult(rapidjson::kParseErrorDocumentEmpty, 0);
        return;
    }
    rapidjson::StringStream flux(texte);
    Generateur<rapidjson::StringStream> generateur{flux, donnees->resultat};
    donnees->document.Populate(generateur);
}

void DocumentJSON::ParseOctets(char const *octets, std::size_t taille)
{
    if (!donnees)
        donnees = new Donnees(rapidjson::kNullType);
    // Each byte of the mark is skipped on its own, as the files written by
    // older versions may hold a partial one.
    for (unsigned char marque : {0xEF, 0xBB, 0xBF}) {
        if (taille > 0 && static_cast<unsigned char>(*octets) == marque) {
            ++octets;
            --taille;
        }
    }
    rapidjson::MemoryStream memoire(taille ? octets : "", taille);
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> flux(memoire);
    Generateur<decltype(flux)> generateur{flux, donnees->resultat};
    donnees->document.Populate(generateur);
}

void DocumentJSON::Parse(nbk::TamponMemoire const &tampon)
{
    ParseOctets(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()),
                tampon.PreteDonneesBrutes() ? tampon.Taille() : 0);
}

void DocumentJSON::Parse(nbk::FluxEntree &flux)
{
    uint64_t const taille = flux.Taille();
    std::vector<unsigned char> octets(taille);
    uint64_t const lus = taille ? flux.Donne(taille, octets.data()) : 0;
    ParseOctets(reinterpret_cast<char const *>(octets.data()), std::min(lus, taille));
}

bool DocumentJSON::EstValide() const
{
    return donnees && !donnees->resultat.IsError();
}

int DocumentJSON::CodeErreur() const
{
    return donnees ? static_cast<int>(donnees->resultat.Code()) : 0;
}

std::size_t DocumentJSON::PositionErreur() const
{
    return donnees ? donnees->resultat.Offset() : 0;
}

bool DocumentJSON::EstTableau() const
{
    return donnees && donnees->document.IsArray();
}

void DocumentJSON::MetsEstTableau()
{
    if (!donnees)
        donnees = new Donnees(rapidjson::kArrayType);
    donnees->document.SetArray();
}

ObjetJSON DocumentJSON::ObjetRacine()
{
    if (!donnees)
        donnees = new Donnees(rapidjson::kObjectType);
    return ObjetJSON(new PaireJSON{donnees, nullptr});
}

TableauJSON DocumentJSON::TableauRacine()
{
    if (!donnees)
        donnees = new Donnees(rapidjson::kObjectType);
    return TableauJSON(new PaireJSON{donnees, nullptr});
}

bool DocumentJSON::EcrisDans(nbk::FluxSortie &sortie) const
{
    if (!donnees)
        return false;
    // Appended to a plain buffer that owns its block, the text is measured,
    // the block reserved once and the text written in place. A buffer written
    // in the middle, bytes lent by the caller (which keep the text in place
    // whenever it fits) and streams of other kinds get it whole from a buffer
    // of its own.
    if (typeid(sortie) == typeid(nbk::TamponMemoire)) {
        auto &t = static_cast<nbk::TamponMemoire &>(sortie);
        uint64_t const position = t.DonnePosition();
        if (position >= t.Taille() && t.EstProprietaire()) {
            uint64_t octets = 0;
            // Nothing is written for a document that cannot be written whole.
            if (!MajoreTaille(donnees->document, octets))
                return false;
            t.Reserve(position + octets + 1);
            FluxDansTampon flux(t);
            rapidjson::Writer<FluxDansTampon> ecrivain(flux);
            if (!Ecris(donnees->document, ecrivain))
                return false;
            t.MetsTaille(flux.Fin());
            t.Positionne(flux.Fin());
            return true;
        }
    }
    rapidjson::StringBuffer tampon;
    rapidjson::Writer<rapidjson::StringBuffer> ecrivain(tampon);
    if (!Ecris(donnees->document, ecrivain))
        return false;
    sortie.Mets(reinterpret_cast<unsigned char const *>(tampon.GetString()), tampon.GetSize());
    return true;
}

bool DocumentJSON::EcrisLisibleDans(nbk::FluxSortie &sortie) const
{
    if (!donnees)
        return false;
    rapidjson::StringBuffer tampon;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> ecrivain(tampon);
    ecrivain.SetIndent(' ', 1);
    if (!Ecris(donnees->document, ecrivain))
        return false;
    sortie.Mets(reinterpret_cast<unsigned char const *>(tampon.GetString()), tampon.GetSize());
    return true;
}

UniChaine DocumentJSON::DonneChaineLisible() const
{
    if (!donnees)
        return UniChaine();
    rapidjson::StringBuffer tampon;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> ecrivain(tampon);
    ecrivain.SetIndent(' ', 1);
    if (!Ecris(donnees->document, ecrivain))
        return UniChaine();
    return UniChaine(UniChaine::DecodeTaille(tampon.GetString(), tampon.GetSize(), UniChaine::kCodageUTF8));
}

// ---- Objects ---------------------------------------------------------------------

ObjetJSON::ObjetJSON(void *p) : paire(static_cast<Paire *>(p)) {}

ObjetJSON::ObjetJSON(ObjetJSON const &autre) : paire(autre.paire ? new Paire(*autre.paire) : nullptr) {}

ObjetJSON::ObjetJSON(ObjetJSON &&autre) noexcept : paire(autre.paire)
{
    autre.paire = nullptr;
}

ObjetJSON &ObjetJSON::operator=(ObjetJSON const &autre)
{
    if (this != &autre) {
        Paire *copie = autre.paire ? new Paire(*autre.paire) : nullptr;
        delete paire;
        paire = copie;
    }
    return *this;
}

ObjetJSON &ObjetJSON::operator=(ObjetJSON &&autre) noexcept
{
    if (this != &autre) {
        delete paire;
        paire = autre.paire;
        autre.paire = nullptr;
    }
    return *this;
}

ObjetJSON::~ObjetJSON()
{
    delete paire;
}

namespace {

// The member of that name of the object a handle designates, or null.
Valeur *Membre(PaireJSON const *paire, char const *nom)
{
    Valeur *objet = Resous(paire);
    if (!objet || !objet->IsObject() || !nom)
        return nullptr;
    auto it = TrouveMembre(*objet, nom);
    return it == objet->MemberEnd() ? nullptr : &it->value;
}

// Reads a member with lit, then removes it when asked.
template <typename T, typename Lecture>
T LisMembre(PaireJSON const *paire, char const *nom, bool enleve, T defaut, Lecture lit)
{
    Valeur *objet = Resous(paire);
    if (!objet || !objet->IsObject() || !nom)
        return defaut;
    auto it = TrouveMembre(*objet, nom);
    if (it == objet->MemberEnd())
        return defaut;
    T resultat = lit(it->value, std::move(defaut));
    if (enleve)
        objet->RemoveMember(it);
    return resultat;
}

} // namespace

bool ObjetJSON::EstObjet() const
{
    Valeur *v = Resous(paire);
    return v && v->IsObject();
}

bool ObjetJSON::ACle(char const *nom) const
{
    return Membre(paire, nom) != nullptr;
}

bool ObjetJSON::EstNul(char const *nom) const
{
    Valeur *v = Membre(paire, nom);
    return !v || v->IsNull();
}

bool ObjetJSON::DonneBooleen(char const *nom, bool enleve)
{
    return LisMembre(paire, nom, enleve, false, [](Valeur const &v, bool) { return v.IsTrue(); });
}

int ObjetJSON::DonneEntier(char const *nom, bool enleve)
{
    return LisMembre(paire, nom, enleve, 0, [](Valeur const &v, int d) { return v.IsInt() ? v.GetInt() : d; });
}

double ObjetJSON::DonneDouble(char const *nom, bool enleve)
{
    return LisMembre(paire, nom, enleve, 0.0,
                     [](Valeur const &v, double d) { return v.IsNumber() ? v.GetDouble() : d; });
}

UniChaine ObjetJSON::DonneChaine(char const *nom, bool enleve)
{
    return LisMembre(paire, nom, enleve, UniChaine(), [](Valeur const &v, UniChaine d) {
        return v.IsString() ? UniChaineDe(v, false) : d;
    });
}

nbk::ChaineN ObjetJSON::DonneChaineN(char const *nom, bool enleve)
{
    return LisMembre(paire, nom, enleve, nbk::ChaineN(),
                     [](Valeur const &v, nbk::ChaineN d) { return v.IsString() ? ChaineNDe(v) : d; });
}

nbk::TamponMemoire ObjetJSON::DonneTamponMemoire(char const *nom, bool enleve)
{
    nbk::TamponMemoire tampon(256, false);
    LisMembre(paire, nom, enleve, 0, [&tampon](Valeur const &v, int) {
        if (v.IsString())
            tampon.Mets(v.GetString(), v.GetStringLength());
        return 0;
    });
    return tampon;
}

ObjetJSON ObjetJSON::DonneObjet(char const *nom)
{
    Valeur *objet = Resous(paire);
    if (objet && objet->IsObject() && nom && paire->document) {
        auto it = TrouveMembre(*objet, nom);
        if (it != objet->MemberEnd())
            return ObjetJSON(PaireEnfant(paire, static_cast<uint32_t>(it - objet->MemberBegin()), true, nom));
    }
    return ObjetJSON(PaireNulle());
}

TableauJSON ObjetJSON::DonneTableau(char const *nom)
{
    ObjetJSON membre = DonneObjet(nom);
    TableauJSON tableau(membre.paire);
    membre.paire = nullptr;
    return tableau;
}

int ObjetJSON::NbCles() const
{
    Valeur *v = Resous(paire);
    return v && v->IsObject() ? static_cast<int>(v->MemberCount()) : 0;
}

void ObjetJSON::MetsBooleen(char const *nom, bool valeur)
{
    AjouteMembre(paire, nom, Valeur(valeur));
}

void ObjetJSON::MetsEntier(char const *nom, int valeur)
{
    AjouteMembre(paire, nom, Valeur(valeur));
}

void ObjetJSON::MetsDouble(char const *nom, double valeur)
{
    AjouteMembre(paire, nom, Valeur(valeur));
}

void ObjetJSON::MetsChaine(char const *nom, UniChaine const &valeur)
{
    std::string const octets = EnUTF8(valeur);
    AjouteMembre(paire, nom, ChaineCopiee(paire, JusquAuNul(octets)));
}

void ObjetJSON::MetsChaine(char const *nom, nbk::ChaineN const &valeur)
{
    std::string const octets = nbk::to_string(valeur);
    AjouteMembre(paire, nom, ChaineCopiee(paire, octets));
}

void ObjetJSON::MetsTamponMemoire(char const *nom, nbk::TamponMemoire const &valeur)
{
    unsigned char const *octets = valeur.PreteDonneesBrutes();
    std::string_view vue = octets ? std::string_view(reinterpret_cast<char const *>(octets), valeur.Taille())
                                  : std::string_view();
    AjouteMembre(paire, nom, ChaineCopiee(paire, vue));
}

ObjetJSON ObjetJSON::AjouteObjet(char const *nom)
{
    AjouteMembre(paire, nom, Valeur(rapidjson::kObjectType));
    return DonneObjet(nom);
}

TableauJSON ObjetJSON::AjouteTableau(char const *nom)
{
    AjouteMembre(paire, nom, Valeur(rapidjson::kArrayType));
    return DonneTableau(nom);
}

void ObjetJSON::SupprimeCle(char const *nom)
{
    Valeur *objet = Resous(paire);
    if (!objet || !objet->IsObject() || !nom || !paire->document)
        return;
    auto it = TrouveMembre(*objet, nom);
    if (it != objet->MemberEnd())
        objet->RemoveMember(it);
}

void ObjetJSON::CopieLesClesDe(ObjetJSON const &autre)
{
    CopieLesClesDe(autre, std::vector<std::string_view>());
}

void ObjetJSON::CopieLesClesDe(ObjetJSON const &autre, std::vector<std::string_view> const &exclues)
{
    ObjetModifiable(paire);
    Allocateur &allocateur = AllocateurDe(paire);
    // Both are found again at each member: the other object may lie inside this
    // one, and then grows or moves as members are added here.
    for (rapidjson::SizeType i = 0;; ++i) {
        Valeur *source = Resous(autre.paire);
        if (!source || !source->IsObject() || i >= source->MemberCount())
            break;
        auto const &membre = *(source->MemberBegin() + i);
        std::string_view nom(membre.name.GetString(), membre.name.GetStringLength());
        Valeur &cible = ObjetModifiable(paire);
        if (TrouveMembre(cible, nom) != cible.MemberEnd())
            continue;
        if (std::find(exclues.begin(), exclues.end(), nom) != exclues.end())
            continue;
        // Copied before anything is added, while the source still stands.
        Valeur cle(membre.name, allocateur);
        Valeur valeur(membre.value, allocateur);
        ObjetModifiable(paire).AddMember(cle, valeur, allocateur);
    }
}

// ---- Arrays ----------------------------------------------------------------------

TableauJSON::TableauJSON(void *p) : paire(static_cast<ObjetJSON::Paire *>(p)) {}

TableauJSON::TableauJSON(TableauJSON const &autre) : paire(autre.paire ? new PaireJSON(*autre.paire) : nullptr) {}

TableauJSON::TableauJSON(TableauJSON &&autre) noexcept : paire(autre.paire)
{
    autre.paire = nullptr;
}

TableauJSON &TableauJSON::operator=(TableauJSON const &autre)
{
    if (this != &autre) {
        PaireJSON *copie = autre.paire ? new PaireJSON(*autre.paire) : nullptr;
        delete paire;
        paire = copie;
    }
    return *this;
}

TableauJSON &TableauJSON::operator=(TableauJSON &&autre) noexcept
{
    if (this != &autre) {
        delete paire;
        paire = autre.paire;
        autre.paire = nullptr;
    }
    return *this;
}

TableauJSON::~TableauJSON()
{
    delete paire;
}

namespace {

// The element at index of the array a handle designates; an index outside the
// array throws IndexHorsBorne, and so does any index on a value that is not one.
Valeur &Element(PaireJSON const *paire, int index)
{
    Valeur *tableau = Resous(paire);
    uint64_t const taille = tableau && tableau->IsArray() ? tableau->Size() : 0;
    uint64_t const position = static_cast<uint32_t>(index);
    if (position >= taille)
        nbk::exceptions::LanceIndexHorsBorne(position, 0, taille - 1);
    return (*tableau)[static_cast<rapidjson::SizeType>(position)];
}

} // namespace

bool TableauJSON::EstTableau() const
{
    Valeur *v = Resous(paire);
    return v && v->IsArray();
}

int TableauJSON::Taille() const
{
    Valeur *v = Resous(paire);
    return v && v->IsArray() ? static_cast<int>(v->Size()) : 0;
}

bool TableauJSON::EstBooleen(int index) const
{
    return Element(paire, index).IsBool();
}

bool TableauJSON::EstEntier(int index) const
{
    return Element(paire, index).IsInt();
}

bool TableauJSON::EstNombre(int index) const
{
    return Element(paire, index).IsNumber();
}

bool TableauJSON::DonneBooleen(int index) const
{
    return Element(paire, index).IsTrue();
}

int TableauJSON::DonneEntier(int index) const
{
    Valeur const &v = Element(paire, index);
    return v.IsInt() ? v.GetInt() : 0;
}

double TableauJSON::DonneDouble(int index) const
{
    Valeur const &v = Element(paire, index);
    return v.IsNumber() ? v.GetDouble() : 0.0;
}

UniChaine TableauJSON::DonneChaine(int index) const
{
    Valeur const &v = Element(paire, index);
    return v.IsString() ? UniChaineDe(v, true) : UniChaine();
}

nbk::ChaineN TableauJSON::DonneChaineN(int index) const
{
    Valeur const &v = Element(paire, index);
    return v.IsString() ? ChaineNDe(v) : nbk::ChaineN();
}

ObjetJSON TableauJSON::DonneObjet(int index)
{
    Element(paire, index);
    if (!paire->document)
        return ObjetJSON(PaireNulle());
    return ObjetJSON(PaireEnfant(paire, static_cast<uint32_t>(index), false, {}));
}

TableauJSON TableauJSON::DonneTableau(int index)
{
    ObjetJSON element = DonneObjet(index);
    TableauJSON tableau(element.paire);
    element.paire = nullptr;
    return tableau;
}

void TableauJSON::AjouteBooleen(bool valeur)
{
    AjouteElement(paire, Valeur(valeur));
}

void TableauJSON::AjouteEntier(int valeur)
{
    AjouteElement(paire, Valeur(valeur));
}

void TableauJSON::AjouteDouble(double valeur)
{
    AjouteElement(paire, Valeur(valeur));
}

void TableauJSON::AjouteChaine(UniChaine valeur)
{
    std::string const octets = EnUTF8(valeur);
    AjouteElement(paire, ChaineCopiee(paire, JusquAuNul(octets)));
}

void TableauJSON::AjouteChaine(nbk::ChaineN valeur)
{
    std::string const octets = nbk::to_string(valeur);
    AjouteElement(paire, ChaineCopiee(paire, JusquAuNul(octets)));
}

ObjetJSON TableauJSON::AjouteObjet()
{
    Valeur &tableau = TableauModifiable(paire);
    tableau.PushBack(Valeur(rapidjson::kObjectType).Move(), AllocateurDe(paire));
    return ObjetJSON(PaireEnfant(paire, tableau.Size() - 1, false, {}));
}

TableauJSON TableauJSON::AjouteTableau()
{
    Valeur &tableau = TableauModifiable(paire);
    tableau.PushBack(Valeur(rapidjson::kArrayType).Move(), AllocateurDe(paire));
    return TableauJSON(PaireEnfant(paire, tableau.Size() - 1, false, {}));
}

// ---- nlohmann-json ---------------------------------------------------------------

void EcrisDocumentNLjson(nlohmann::json const &valeur, nbk::FluxSortie &sortie)
{
    std::string const texte = valeur.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    sortie.Mets(reinterpret_cast<unsigned char const *>(texte.data()), texte.size());
}

nlohmann::json LisDocumentNLjson(nbk::FluxEntree &flux)
{
    uint64_t const taille = flux.Taille();
    if (taille == 0)
        return nlohmann::json();
    std::vector<unsigned char> octets(taille, 0);
    // Only the bytes delivered are parsed: a stream read from the middle gives
    // fewer, and the zeros after them are not part of the text.
    uint64_t const lus = std::min(flux.Donne(taille, octets.data()), taille);
    return nlohmann::json::parse(octets.begin(), octets.begin() + static_cast<std::ptrdiff_t>(lus), nullptr, true,
                                 false);
}

nlohmann::json LisDocumentNLjson(nbk::TamponMemoire const &tampon)
{
    if (tampon.Taille() == 0)
        return nlohmann::json();
    std::string const texte = tampon.ConvertisEnString();
    return nlohmann::json::parse(texte, nullptr, true, false);
}
