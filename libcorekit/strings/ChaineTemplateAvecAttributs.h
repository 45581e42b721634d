#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "libcorekit/foundation/FonctionPlusPetit.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

namespace nbk {

// The segment map and the interval set of the attributes. They are boost ICL
// containers, defined in ChaineTemplateAvecAttributsSegments.h: only the files
// that walk or build segments include it, so that the many files that merely
// pass attributed strings around do not parse ICL.
template <typename P>
class MapAttributsChaine;
template <typename P>
class SetIntervallesChaine;

// Stateless companion of each instance: the position type of the text class.
template <typename T>
struct ChaineTemplateAvecAttributsTraits;

template <>
struct ChaineTemplateAvecAttributsTraits<ChaineN> {
    using Position = uint64_t;
    using PositionRecherche = std::size_t;
};

template <>
struct ChaineTemplateAvecAttributsTraits<UniChaine> {
    using Position = int;
    using PositionRecherche = unsigned int;
};

// A text with 32-bit attribute sets over ranges of its characters. The callers
// define the bits; the class keeps them aligned with the characters through
// every edit. The attribute map holds disjoint half-open segments in ascending
// order, never with the set 0, and two touching segments never carry the same
// set (they would be one segment).
template <typename T>
class ChaineTemplateAvecAttributs {
public:
    using Traits = ChaineTemplateAvecAttributsTraits<T>;
    using P = typename Traits::Position;
    using PositionRecherche = typename Traits::PositionRecherche;
    using Malgray = typename T::Malgray;
    using Plage = typename T::Plage;
    using MapAttributs = MapAttributsChaine<P>;
    using SetIntervalles = SetIntervallesChaine<P>;
    using ListePositions = ListeT<P, 2, 1, uint64_t>;

    // The tag names of the markup form, keyed by single-bit attribute values.
    class Correspondance : public TableTriee<unsigned int, T, FonctionPlusPetit<unsigned int>,
                                             FonctionEgalite<unsigned int>> {
        using Base = TableTriee<unsigned int, T, FonctionPlusPetit<unsigned int>, FonctionEgalite<unsigned int>>;

    public:
        Correspondance() = default;
        Correspondance(Base const &table) : Base(table) {}
        Correspondance(Correspondance const &autre) : Base(autre) {}
        Correspondance(Correspondance &&autre) noexcept : Base(std::move(autre)) {}
        Correspondance &operator=(Correspondance const &autre)
        {
            Base::operator=(autre);
            return *this;
        }
        Correspondance &operator=(Correspondance &&autre) noexcept
        {
            Base::operator=(std::move(autre));
            return *this;
        }
        ~Correspondance() = default;

        // The tag text stored under that exact key, or a shared empty text.
        T const &BalisePourAttribut(unsigned int valeur) const;
    };

    // Construction.
    ChaineTemplateAvecAttributs() = default;
    ChaineTemplateAvecAttributs(T const &texte) : chaine(texte) {}
    ChaineTemplateAvecAttributs(T const &texte, unsigned int attributs);
    ChaineTemplateAvecAttributs(ChaineTemplateAvecAttributs const &autre);
    ChaineTemplateAvecAttributs &operator=(ChaineTemplateAvecAttributs const &autre);
    ChaineTemplateAvecAttributs(ChaineTemplateAvecAttributs &&autre) noexcept;
    ChaineTemplateAvecAttributs &operator=(ChaineTemplateAvecAttributs &&autre) noexcept;
    ~ChaineTemplateAvecAttributs() = default;

    // Text access; the map is not looked at.
    T const &Chaine() const { return chaine; }
    P Longueur() const { return static_cast<P>(chaine.Longueur()); }
    bool EstVide() const { return chaine.EstVide(); }
    char16_t operator[](P i) const { return chaine[i]; }
    char16_t PremierCar() const { return chaine.PremierCar(); }
    char16_t DernierCar() const { return chaine.DernierCar(); }
    char16_t CarDepuisFin(P k) const { return chaine.CarDepuisFin(k); }
    char16_t const *PreteUniCString() const;
    bool Contient(T const &motif, Plage *plage, PositionRecherche debut, Malgray options) const;
    bool Contient(T const &motif, PositionRecherche *position, PositionRecherche debut, Malgray options) const;
    bool Contient(char16_t c, PositionRecherche *position, PositionRecherche debut) const;
    bool ContientALaPos(T const &motif, PositionRecherche position, Malgray options) const;
    bool ContientUnCarDe(T const &ensemble, PositionRecherche *position, PositionRecherche debut) const;
    // The map is unchanged by these two.
    void MetsCarAIndex(char16_t c, P i);
    ChaineTemplateAvecAttributs &Remplace(char16_t a, char16_t b);

    // Attribute queries.
    MapAttributs const &Attributs() const;
    // No map at all: no segment, read without the call. A string may still
    // hold an empty map (its segments removed), which this does not see.
    bool SansMapAttributs() const noexcept { return attributs == nullptr; }
    // The set of the segment holding the position (its bounds through the
    // pointers that are not null), or 0 and nothing stored.
    unsigned int AttributsAPosition(P position, P *debut, P *fin) const;
    // Whether the position carries a bit of the set; the bounds are those of
    // the run of touching segments that each carry one of its bits.
    bool AAttributAPosition(unsigned int ensemble, P position, P *debut, P *fin) const;
    MapAttributs AttributsDeSousChaine(P debut, P nombre) const;
    MapAttributs DonneMapPourAttribut(unsigned int masque) const;
    SetIntervalles DonneSetIntervallesPourAttribut(unsigned int masque) const;

    // Attribute changes. A range whose end passes the text throws IndexHorsBorne
    // and leaves the map as it was.
    void MetsAttribut(unsigned int ensemble);
    void MetsAttribut(P debut, P nombre, unsigned int ensemble);
    void OteAttribut(unsigned int ensemble);
    void OteAttribut(P debut, P nombre, unsigned int ensemble);
    void EcraseAttributs(P debut, P nombre, unsigned int ensemble);
    // This map becomes the source's segments moved through the table, which
    // gives for each source position (its end included) the position here.
    void PrendsAttributs(ChaineTemplateAvecAttributs const &source, ListePositions const &positions);

    // Editing. Plain text takes the attributes of the place it goes into;
    // attributed text brings its own.
    ChaineTemplateAvecAttributs &AjouteFin(ChaineTemplateAvecAttributs const &a);
    ChaineTemplateAvecAttributs &AjouteFin(T const &texte);
    ChaineTemplateAvecAttributs &AjouteFin(char16_t c);
    ChaineTemplateAvecAttributs &operator+=(ChaineTemplateAvecAttributs const &a) { return AjouteFin(a); }
    ChaineTemplateAvecAttributs &operator+=(T const &texte) { return AjouteFin(texte); }
    ChaineTemplateAvecAttributs &AjouteDebut(ChaineTemplateAvecAttributs const &a);
    ChaineTemplateAvecAttributs &AjouteDebut(T const &texte);
    ChaineTemplateAvecAttributs &AjouteDebut(char16_t c);
    ChaineTemplateAvecAttributs &AjouteSousChaine(ChaineTemplateAvecAttributs const &source, P debut, P nombre);
    ChaineTemplateAvecAttributs &AjouteSousChaine(ChaineTemplateAvecAttributs const &source, P debut);
    ChaineTemplateAvecAttributs &Remplace(P position, P nombre, ChaineTemplateAvecAttributs const &r);
    ChaineTemplateAvecAttributs &Remplace(P position, P nombre, ChaineN const &texte);
    ChaineTemplateAvecAttributs &Remplace(P position, P nombre, char16_t c);
    ChaineTemplateAvecAttributs &EnleveDebut(P nombre);
    ChaineTemplateAvecAttributs &EnleveFin(P nombre);
    ChaineTemplateAvecAttributs &EnleveIntervalle(P position, P nombre);
    ChaineTemplateAvecAttributs SousChaine(P debut, P nombre) const;
    ChaineTemplateAvecAttributs SousChaine(P debut) const;
    void Vide();
    // Removes the blanks at both ends; interior blanks stay.
    ChaineTemplateAvecAttributs &NettoieBlancs();
    // Composed canonical form of the engine-text instance: unchanged stretches
    // keep their segments, a rewritten stretch takes the set of its first
    // character. The UniChaine instance is left as it is.
    void NormaliseNFC();
    // "&amp;", "&lt;", "&gt;", "&quot;", "&#x27;" and "&#x2F;", one pass each in
    // that order over the whole text.
    ChaineTemplateAvecAttributs &DecodeCaracteresReservesHTML();

    // Markup: every run of an attribute bit wrapped in "<tag>" and "</tag>".
    // Nothing of the text or the tags is escaped.
    T ChaineBalisee(Correspondance const &table) const;

    // JSON form: "_dib30" the text (UTF-8, or Base64 of the UTF-8 bytes) and,
    // when there are segments, "_dib97" an array of {"Style", "_dib49" start,
    // "_dib50" end}.
    void EncodeEnJSON(nlohmann::json &cible, bool base64) const;
    static ChaineTemplateAvecAttributs DecodeDeJSON(nlohmann::json const &source, bool base64);
    T SerialiseEnJSON() const;
    static ChaineTemplateAvecAttributs DeserialiseDeJSON(T const &texte);

protected:
    static MapAttributs DecaleAttributs(MapAttributs const &map, int64_t decalage);
    // Debugging aid: the text and one line per segment on the standard output.
    void Afficher() const;

    // The map, made at the first change that needs one.
    MapAttributs &AttributsModifiables();
    // a + b in P; for int positions computed wide and narrowed, so that it
    // wraps as 32-bit arithmetic does instead of overflowing.
    static P Somme(P a, P b);
    // Throws IndexHorsBorne when debut + nombre passes the text; returns the end.
    P VerifieFin(P debut, P nombre) const;

    struct DetruisMap {
        void operator()(MapAttributs *map) const noexcept;
    };

    T chaine;
    // Null stands for no segment: most strings never carry one, and a null map
    // costs nothing to copy or move.
    std::unique_ptr<MapAttributs, DetruisMap> attributs;
};

extern template class ChaineTemplateAvecAttributs<ChaineN>;
extern template class ChaineTemplateAvecAttributs<UniChaine>;

using ChaineNAvecAttributs = ChaineTemplateAvecAttributs<ChaineN>;
using UniChaineAvecAttributs = ChaineTemplateAvecAttributs<UniChaine>;

// The empty values, constant from load to unload.
extern ChaineNAvecAttributs const kChaineNAvecAttributsNulle;
extern UniChaineAvecAttributs const kUniChaineAvecAttributsNulle;

} // namespace nbk

// Conversions between the two instances: the same UTF-16 units, each segment
// added with the length check of MetsAttribut.
nbk::ChaineTemplateAvecAttributs<nbk::ChaineN> T(nbk::ChaineTemplateAvecAttributs<UniChaine> const &s);
nbk::ChaineTemplateAvecAttributs<UniChaine> T(nbk::ChaineTemplateAvecAttributs<nbk::ChaineN> const &s);
