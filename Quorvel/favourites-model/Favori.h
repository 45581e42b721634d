#pragma once

// A favourite: a dictionary word, a search result, an advanced search or a
// guide article the user keeps in a favourites list. Items are shared: lists,
// windows and the clipboard hold the same objects. Their JSON form is the one
// of the favourites file; reading it never throws, and an object that cannot
// be read becomes an unknown favourite that writes it back unchanged.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>

#include <nlohmann/json.hpp>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class ContextePerso;
class CtrlGuides;
class IdArticle;
struct EtatAbstrait;
class CritereRechercheAvancee;
class InterfaceRovavo_MotResultat;
class RequeteBibliotheque;

enum eTypeFavori : int32_t {
    kFavoriMot = 0,
    kFavoriResultat = 1,
    kFavoriMulticritere = 2,
    kFavoriArticle = 3,
    kFavoriInconnu = 4,
};

enum eComposantFavori : int32_t { kComposantDictionnaires = 0, kComposantDecouvertes = 1 };

enum eTypeResultatFavori : int32_t { kResultatFavoriMotsProches = 0, kResultatFavoriMultimot = 1, kResultatFavoriAvecVariables = 2 };

class Favori {
public:
    Favori(Favori const &) = default;
    Favori &operator=(Favori const &) = delete;
    virtual ~Favori();

    virtual UniChaine DonneVedette() const = 0;
    virtual UniChaine DonneLibelle() const = 0;
    virtual UniChaine DonneSousTitre() const = 0;
    virtual UniChaine DonneTexteComplementaire() const = 0;
    virtual UniChaine DonneNomOuvrage() const = 0;
    virtual UniChaine DonneInfobulle() const = 0;
    virtual nlohmann::json DonneJson() const = 0;
    // Opens the favourite in a controller the caller chooses by the item's
    // kind: the guides window's CtrlGuides for an article, the dictionaries
    // window's CtrlBibliotheque for the others. A null controller does
    // nothing.
    virtual void Ouvre(void *controleur) const;
    virtual bool EstEgal(Favori const &autre) const = 0;
    virtual std::shared_ptr<Favori> Clone() const = 0;
    virtual UniChaine DonneDescription() const = 0;
    // Reads the fields of a JSON object; false when a key is missing or holds
    // a value of the wrong type. Never throws.
    virtual bool LisJson(nlohmann::json const &valeur) = 0;
    // Appends the compact text of DonneJson() (the bytes json_favoris::Ecris
    // gives) without building the object: a save writes every favourite of
    // the file. The kinds write their keys in byte order, as the object
    // would.
    virtual void EcrisJson(std::string &sortie) const;

    eLangue langue = eLangue::Invalide;
    eTypeFavori type = kFavoriInconnu;

protected:
    explicit Favori(ContextePerso *contexte) : contexte(contexte) {}
    // The base keys; false when one cannot be read.
    bool LisJsonBase(nlohmann::json const &valeur);
    nlohmann::json DonneJsonBase() const;

    ContextePerso *contexte = nullptr;
};

using FavoriPtr = std::shared_ptr<Favori>;

class MotFavori final : public Favori {
public:
    explicit MotFavori(ContextePerso *contexte);
    // The favourite of an engine word, kept from the work of that dictionary
    // type.
    MotFavori(ContextePerso *contexte, InterfaceRovavo_MotResultat const &mot, eComposantFavori composant,
              int32_t ouvrage);

    UniChaine DonneVedette() const override;
    UniChaine DonneLibelle() const override;
    UniChaine DonneSousTitre() const override;
    UniChaine DonneTexteComplementaire() const override;
    UniChaine DonneNomOuvrage() const override;
    UniChaine DonneInfobulle() const override;
    nlohmann::json DonneJson() const override;
    void Ouvre(void *controleur) const override;
    bool EstEgal(Favori const &autre) const override;
    std::shared_ptr<Favori> Clone() const override;
    UniChaine DonneDescription() const override;
    bool LisJson(nlohmann::json const &valeur) override;
    void EcrisJson(std::string &sortie) const override;

    UniChaine idMot, idVariante, idFlexion, fragment, graphie, categCourte, categLongue;
    eComposantFavori composant = kComposantDictionnaires;
    int32_t ouvrage = 0;
    UniChaine chaineOuvrage;
    bool estMotDicoPerso = false;
};

class ResultatFavori final : public Favori {
public:
    explicit ResultatFavori(ContextePerso *contexte);
    ResultatFavori(ContextePerso *contexte, UniChaine vedette, eTypeResultatFavori typeResultat, eLangue langue);

    UniChaine DonneVedette() const override;
    UniChaine DonneLibelle() const override;
    UniChaine DonneSousTitre() const override;
    UniChaine DonneTexteComplementaire() const override;
    UniChaine DonneNomOuvrage() const override;
    UniChaine DonneInfobulle() const override { return {}; }
    nlohmann::json DonneJson() const override;
    void Ouvre(void *controleur) const override;
    bool EstEgal(Favori const &autre) const override;
    std::shared_ptr<Favori> Clone() const override;
    UniChaine DonneDescription() const override;
    bool LisJson(nlohmann::json const &valeur) override;
    void EcrisJson(std::string &sortie) const override;

    UniChaine vedette;
    eTypeResultatFavori typeResultat = kResultatFavoriMotsProches;
};

class ResultatMulticritereFavori final : public Favori {
public:
    explicit ResultatMulticritereFavori(ContextePerso *contexte);
    ResultatMulticritereFavori(ContextePerso *contexte, std::shared_ptr<CritereRechercheAvancee> critere,
                               eLangue langue);

    UniChaine DonneVedette() const override;
    UniChaine DonneLibelle() const override;
    UniChaine DonneSousTitre() const override;
    UniChaine DonneTexteComplementaire() const override;
    UniChaine DonneNomOuvrage() const override;
    UniChaine DonneInfobulle() const override { return {}; }
    nlohmann::json DonneJson() const override;
    void Ouvre(void *controleur) const override;
    bool EstEgal(Favori const &autre) const override;
    std::shared_ptr<Favori> Clone() const override;
    UniChaine DonneDescription() const override;
    bool LisJson(nlohmann::json const &valeur) override;
    void EcrisJson(std::string &sortie) const override;

    std::shared_ptr<CritereRechercheAvancee> critere;
};

class ArticleFavori final : public Favori {
public:
    explicit ArticleFavori(ContextePerso *contexte);
    ArticleFavori(ContextePerso *contexte, eLangue langue, int32_t noArticle, UniChaine titre, UniChaine nomGuide);

    UniChaine DonneVedette() const override { return titre; }
    UniChaine DonneLibelle() const override;
    UniChaine DonneSousTitre() const override { return {}; }
    UniChaine DonneTexteComplementaire() const override { return {}; }
    UniChaine DonneNomOuvrage() const override { return nomGuide; }
    UniChaine DonneInfobulle() const override;
    nlohmann::json DonneJson() const override;
    void Ouvre(void *controleur) const override;
    bool EstEgal(Favori const &autre) const override;
    std::shared_ptr<Favori> Clone() const override;
    UniChaine DonneDescription() const override { return {}; }
    bool LisJson(nlohmann::json const &valeur) override;
    void EcrisJson(std::string &sortie) const override;

    int32_t noArticle = 0;
    UniChaine titre, nomGuide;
};

class FavoriInconnu final : public Favori {
public:
    explicit FavoriInconnu(ContextePerso *contexte) : Favori(contexte) {}

    UniChaine DonneVedette() const override { return {}; }
    UniChaine DonneLibelle() const override { return {}; }
    UniChaine DonneSousTitre() const override { return {}; }
    UniChaine DonneTexteComplementaire() const override { return {}; }
    UniChaine DonneNomOuvrage() const override { return {}; }
    UniChaine DonneInfobulle() const override { return {}; }
    nlohmann::json DonneJson() const override { return valeur; }
    void Ouvre(void *) const override {}
    bool EstEgal(Favori const &autre) const override;
    // An unknown item cannot be copied: its clone is empty.
    std::shared_ptr<Favori> Clone() const override { return nullptr; }
    UniChaine DonneDescription() const override;
    bool LisJson(nlohmann::json const &v) override
    {
        valeur = v;
        return true;
    }
    void EcrisJson(std::string &sortie) const override;

    nlohmann::json valeur;
};

// The item of a JSON value; never empty.
FavoriPtr CreeFavoriDepuisJson(ContextePerso *contexte, nlohmann::json const &valeur);

// A hash that two equal favourites always share (EstEgal implies equal
// hashes), so that a large paste, removal or reselection tests each
// favourite against the few of its bucket instead of a whole list. Reads no
// text twice and allocates nothing for the known kinds.
std::size_t DonneHachageEgalite(Favori const &f);

// Strict ordering by headword, locale-aware.
bool CompareFavorisParVedette(FavoriPtr const &a, FavoriPtr const &b);

// The favourite for a dictionaries request (empty when it gives none).
// composant is the eComposantFavori, ouvrage the dictionary type given to a
// word favourite.
FavoriPtr CreeFavoriPourRequete(ContextePerso &contexte, RequeteBibliotheque const &requete, int composant,
                                int ouvrage);

// The favourite of a guide article; empty for an identifier of another
// language than French and English, or of a language whose guides are not
// installed. The guides controller is not needed to read the titles (the
// article trees are the process's); it may be null.
FavoriPtr CreeFavoriPourArticle(ContextePerso *contexte, IdArticle const &id, CtrlGuides const *ctrl);
// The favourite of a navigation state of the dictionaries or the guides;
// empty when the state gives none (a search state without a criterion).
FavoriPtr CreeFavoriPourEtat(ContextePerso &contexte, EtatAbstrait const &etat);

// ---- The JSON text of the favourites ----
namespace json_favoris {

// Strict JSON (no comments, nothing after the value) of UTF-8 bytes, a leading
// byte-order mark skipped, at most 512 levels of nesting. None on any failure;
// never throws.
std::optional<nlohmann::json> Lis(std::string_view octets);
// Compact, non-ASCII characters as themselves, invalid text replaced.
QByteArray Ecris(nlohmann::json const &valeur);

// The pieces of the same text, appended one by one: a string of UTF-16 (a
// lone surrogate written as "?", as EnUtf8 does), a number, a boolean, any
// value (through Ecris's serializer).
void EcrisChaine(std::string &sortie, UniChaine const &texte);
void EcrisEntier(std::string &sortie, int64_t n);
inline void EcrisBooleen(std::string &sortie, bool b) { sortie += b ? "true" : "false"; }
void EcrisValeur(std::string &sortie, nlohmann::json const &valeur);

// Enumeration values: integer, unsigned or floating numbers (truncated); none
// for another type, a boolean, or a value outside 32 bits.
std::optional<int32_t> Enumeration(nlohmann::json const &valeur);
// A plain integer: an enumeration or a boolean as 0 or 1.
std::optional<int32_t> Entier(nlohmann::json const &valeur);
std::optional<UniChaine> Chaine(nlohmann::json const &valeur);
std::string EnUtf8(UniChaine const &texte);

} // namespace json_favoris

// ---- The clipboard's and the drags' payloads ----
// At most this many clipboard bytes are read: a hostile clipboard must not
// stall the window.
constexpr qsizetype kTailleMaxPressePapierFavoris = 64 * 1024 * 1024;

// The favourites of a paste or drag payload, as the window reads it: the
// elements of an array, the member values of an object, the value itself for
// a scalar, nothing for null or bytes that are not JSON (or above the cap).
// Never throws.
std::vector<FavoriPtr> LisFavorisPressePapier(ContextePerso *contexte, QByteArray const &octets);

// ---- Filters over a range of shared favourites ----
// Stable in-place compactions: the favourites kept stay in their order at the
// front; the result is the new end of the range (what lies after it is left
// to the caller to erase).
template <typename It>
It RetireFavorisInconnus(It debut, It fin)
{
    return std::stable_partition(debut, fin, [](FavoriPtr const &f) { return f && f->type != kFavoriInconnu; });
}
template <typename It>
It RetireFavorisSansVedette(It debut, It fin)
{
    return std::stable_partition(debut, fin, [](FavoriPtr const &f) { return f && !f->DonneVedette().EstVide(); });
}
