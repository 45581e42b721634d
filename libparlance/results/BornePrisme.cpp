/*
 * Implements the bounds that mark a stretch of a sentence with a prism, and the functions that
 * append them to a list. A bound is built in an arena, gathers extracts in a growable list while
 * it is live, and Clone copies it into another arena with the extracts frozen in an exact-size
 * array. MemRequise measures what such a clone takes, so a derived class that adds data must
 * extend both together. The append functions first ask PeutAjouterBornePrisme, and allocate
 * nothing when it refuses.
 */
#include "libparlance/results/BornePrisme.h"

#include <cassert>
#include <cstring>
#include <new>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/results/ErrInfoImpl.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"

// ---- ListeExtraitsPhrase: growth and copy live with the bounds that use them ----

ListeExtraitsPhrase::ListeExtraitsPhrase(Tas *tas_, ListeExtraitsPhrase const *autre) : tas(tas_)
{
    // Without a source the list starts empty and takes no array from the arena until the first
    // extract.
    if (autre == nullptr)
        return;
    nombre = autre->nombre;
    capacite = autre->capacite;
    if (capacite != 0) {
        // The full capacity is reserved, not just the used part, so the copy can grow as far as
        // its source before it needs a new array.
        entrees = reinterpret_cast<ExtraitPhrase *>(tas->Donne(static_cast<std::size_t>(capacite) * sizeof(ExtraitPhrase)));
        if (nombre != 0)
            std::memcpy(static_cast<void *>(entrees), autre->entrees, static_cast<std::size_t>(nombre) * sizeof(ExtraitPhrase));
    }
}

void ListeExtraitsPhrase::AjouteExtrait(ExtraitPhrase const &extrait)
{
    // Empty and reversed extracts are dropped silently.
    if (extrait.debut >= extrait.fin)
        return;
    if (nombre == capacite) {
        // Capacity goes 0, 4, 8, 16: the fifth extract moves the first four into an array of 8.
        // Pointers obtained from begin() before a growth still show the old array, not the new
        // one.
        uint64_t const nouvelle = capacite == 0 ? 4 : capacite * 2;
        auto *const tableau =
            reinterpret_cast<ExtraitPhrase *>(tas->Donne(static_cast<std::size_t>(nouvelle) * sizeof(ExtraitPhrase)));
        if (nombre != 0)
            std::memcpy(static_cast<void *>(tableau), entrees, static_cast<std::size_t>(nombre) * sizeof(ExtraitPhrase));
        entrees = tableau;
        capacite = nouvelle;
    }
    entrees[nombre++] = extrait;
}

// ---- BornePrisme ----

BornePrisme::BornePrisme(int32_t debut_, int32_t fin_, IdPrisme prisme_, uint32_t nbMots_)
    : debut(debut_), fin(fin_), prisme(prisme_), nbMots(nbMots_)
{
}

BornePrisme::~BornePrisme() = default;

ErrInfo const *BornePrisme::DonneErrInfo() const
{
    return DonneMsg();
}

// The filter is looked up from the id at each call, and can be null for an id that has none.
Filtre const *BornePrisme::DonneFiltre() const
{
    return FiltrePourId(prisme);
}

nbk::ChaineN BornePrisme::DonneInfoSuppl() const
{
    return nbk::kChaineNNulle;
}

// No value means that this kind of bound carries no extracts, which differs from an empty vector.
std::optional<std::vector<ExtraitPhrase>> BornePrisme::ExtraitsPhrase() const
{
    return std::nullopt;
}

// A derived class must override this together with MemRequise; otherwise the clone would be cut
// down to a plain BornePrisme.
BornePrisme *BornePrisme::Clone(Tas *tas) const
{
    return new (tas) BornePrisme(*this);
}

uint64_t BornePrisme::MemRequise() const
{
    return Tas::AjusteTaille(sizeof(BornePrisme));
}

// ---- BornePrismeExtraitsPhrase ----

BornePrismeExtraitsPhrase::BornePrismeExtraitsPhrase(int32_t debut_, int32_t fin_, IdPrisme prisme_,
                                                     eOptionsDetectPrisme options_, Tas *tas)
    : BornePrisme(debut_, fin_, prisme_, 0), options(options_)
{
    assert(tas != nullptr && "a bound with extracts needs an arena");
    // Where assertions are compiled out, this test still stops a null arena before it is
    // dereferenced below.
    if (tas == nullptr)
        throw nbk::exceptions::PointeurInvalide();
    // The list lives in the arena like the bound's other data, so it must not be deleted.
    extraitsVivants = new (tas->Donne(sizeof(ListeExtraitsPhrase))) ListeExtraitsPhrase(tas);
}

// Makes the frozen form: extraitsVivants is not taken over from the source, so the copy shares no
// extract storage with it and accepts no further extracts.
BornePrismeExtraitsPhrase::BornePrismeExtraitsPhrase(BornePrismeExtraitsPhrase const &autre, Tas *tas)
    : BornePrisme(autre), options(autre.options)
{
    // A frozen source (a clone cloned again) keeps its extracts too.
    uint64_t const n = autre.NbExtraits();
    // The frozen count has 32 bits; a larger number is refused rather than truncated.
    if (n > UINT32_MAX)
        throw nbk::exceptions::OperationInvalide();
    nbFiges = static_cast<uint32_t>(n);
    if (n == 0)
        return;
    extraitsFiges = reinterpret_cast<ExtraitPhrase *>(tas->Donne(static_cast<std::size_t>(n) * sizeof(ExtraitPhrase)));
    // A live source is read from its list, a frozen one from its array. n was obtained by the same
    // choice in NbExtraits, so count and source agree.
    ExtraitPhrase const *source = autre.extraitsVivants ? autre.extraitsVivants->begin() : autre.extraitsFiges;
    std::memcpy(static_cast<void *>(extraitsFiges), source, static_cast<std::size_t>(n) * sizeof(ExtraitPhrase));
}

BornePrismeExtraitsPhrase::~BornePrismeExtraitsPhrase() = default;

uint64_t BornePrismeExtraitsPhrase::NbExtraits() const
{
    return extraitsVivants ? extraitsVivants->NbExtraits() : nbFiges;
}

std::optional<std::vector<ExtraitPhrase>> BornePrismeExtraitsPhrase::ExtraitsPhrase() const
{
    return std::vector<::ExtraitPhrase>(extraitsFiges, extraitsFiges + nbFiges);
}

BornePrisme *BornePrismeExtraitsPhrase::Clone(Tas *tas) const
{
    return new (tas) BornePrismeExtraitsPhrase(*this, tas);
}

// Counts the extracts in use, not the capacity: a live list of 5 in an array of 8 needs room for
// 5, which is what the copy allocates.
uint64_t BornePrismeExtraitsPhrase::MemExtraits() const
{
    return Tas::AjusteTaille(static_cast<std::size_t>(NbExtraits()) * sizeof(::ExtraitPhrase));
}

// The object and its extracts are adjusted separately because the clone requests them from the
// arena as two blocks.
uint64_t BornePrismeExtraitsPhrase::MemRequise() const
{
    return Tas::AjusteTaille(sizeof(BornePrismeExtraitsPhrase)) + MemExtraits();
}

// Ends are exclusive. For a bound from 10 to 20, the extract 10 to 20 fits, 9 to 12 starts too
// early, and 12 to 12 is empty and refused.
bool BornePrismeExtraitsPhrase::EstDansLaBorne(::ExtraitPhrase const &extrait) const
{
    return extrait.debut < extrait.fin && extrait.debut >= debut && extrait.fin <= fin;
}

// An extract outside the bound, or one offered to a frozen bound, is ignored without any signal to
// the caller.
void BornePrismeExtraitsPhrase::AjouteExtrait(::ExtraitPhrase const &extrait)
{
    if (extraitsVivants == nullptr || !EstDansLaBorne(extrait))
        return;
    extraitsVivants->AjouteExtrait(extrait);
}

// All or nothing: a single extract outside the bound leaves the current list in place.
void BornePrismeExtraitsPhrase::PrendsExtraits(ListeExtraitsPhrase *liste)
{
    if (liste == nullptr || extraitsVivants == nullptr)
        return;
    for (::ExtraitPhrase const &extrait : *liste)
        if (!EstDansLaBorne(extrait))
            return;
    // The list is adopted, not copied, and replaces the extracts gathered so far. It must live as
    // long as this bound, and later calls to AjouteExtrait will write into it.
    extraitsVivants = liste;
}

// ---- BornePrismeMsg, BornePrismeInfoSuppl ----

BornePrismeMsg::~BornePrismeMsg() = default;

BornePrisme *BornePrismeMsg::Clone(Tas *tas) const
{
    return new (tas) BornePrismeMsg(*this, tas);
}

// Repeats the base computation with this class's own size, since sizeof in the base method would
// measure the smaller type.
uint64_t BornePrismeMsg::MemRequise() const
{
    return Tas::AjusteTaille(sizeof(BornePrismeMsg)) + MemExtraits();
}

// An empty text is stored as null and takes no arena memory; other text is copied into the arena,
// so the caller's string may go away afterwards.
BornePrismeInfoSuppl::BornePrismeInfoSuppl(int32_t debut_, int32_t fin_, IdPrisme prisme_,
                                           eOptionsDetectPrisme options_, Tas *tas, nbk::ChaineN const &texte)
    : BornePrismeMsg(debut_, fin_, prisme_, options_, tas), infoSuppl(texte.EstVide() ? nullptr : tas->MetsChaine(texte))
{
}

// The text is copied again into the target arena, so the clone does not depend on the source's
// arena.
BornePrismeInfoSuppl::BornePrismeInfoSuppl(BornePrismeInfoSuppl const &autre, Tas *tas)
    : BornePrismeMsg(autre, tas), infoSuppl(autre.infoSuppl ? tas->MetsChaine(autre.infoSuppl) : nullptr)
{
}

BornePrismeInfoSuppl::~BornePrismeInfoSuppl() = default;

nbk::ChaineN BornePrismeInfoSuppl::DonneInfoSuppl() const
{
    return infoSuppl ? nbk::ChaineN(infoSuppl, nbk::ChaineN::kCodageUTF8) : nbk::ChaineN();
}

BornePrisme *BornePrismeInfoSuppl::Clone(Tas *tas) const
{
    return new (tas) BornePrismeInfoSuppl(*this, tas);
}

// Three parts, matching what Clone places in the arena: the object, the extracts and the text.
uint64_t BornePrismeInfoSuppl::MemRequise() const
{
    return Tas::AjusteTaille(sizeof(BornePrismeInfoSuppl)) + MemExtraits() + Tas::MemRequisePourChaine(infoSuppl);
}

// ---- Appending to a list of bounds ----

bool PeutAjouterBornePrisme(Liste *liste, int32_t debut, int32_t fin, IdPrisme prisme)
{
    Filtre const *const filtre = FiltrePourId(prisme);
    // Callers rely on this test: after a true result, the id is known to have a filter.
    if (filtre == nullptr || !filtre->DonneId().EstValide())
        return false;
    if (debut >= fin)
        return false;
    Filtre const *const affiche = filtre->DonneFiltreAffiche();
    // Overlap matters just for displayed filters that forbid it. With a null list there is nothing
    // to compare with, and the bound passes.
    if (affiche != nullptr && affiche->EstSansChevauchement() && liste != nullptr) {
        IterListe iterateur(liste);
        for (void *item = nullptr; iterateur.Suivant(&item);) {
            auto const *borne = static_cast<DetectPrisme const *>(item);
            Filtre const *const autre = borne->DonneFiltre();
            // The displayed filters are compared, so two different filters shown as the same one
            // also exclude each other. Touching bounds do not overlap: with 3 to 7 in the list, 7
            // to 9 is accepted and 5 to 9 is refused.
            if (autre != nullptr && autre->DonneFiltreAffiche() == affiche && borne->DonneDebut() < fin &&
                borne->DonneFin() > debut)
                return false;
        }
    }
    return true;
}

namespace {

template <typename Borne>
Borne *Ajoute(Liste *liste, Borne *borne)
{
    // The list hands its items back as void pointers, which PeutAjouterBornePrisme casts to
    // DetectPrisme. The conversion has to happen here, while the real type is known, so that the
    // address is that of the DetectPrisme part.
    liste->Ajoute(static_cast<DetectPrisme *>(borne));
    return borne;
}

} // namespace

void AjouteBornePrisme(Tas *tas, Liste *liste, int32_t debut, int32_t fin, IdPrisme prisme, uint32_t nbMots)
{
    if (liste == nullptr || !PeutAjouterBornePrisme(liste, debut, fin, prisme))
        return;
    Ajoute(liste, new (tas) BornePrisme(debut, fin, prisme, nbMots));
    // The linked filter also receives the filter's bounds.
    if (Filtre const *const extra = FiltrePourId(prisme)->DonneFiltreLie())
        Ajoute(liste, new (tas) BornePrisme(debut, fin, IdPrisme(extra), 0));
}

// The returned bound is already in the list and still live, so the caller can go on adding
// extracts to it. Null means that nothing was added.
BornePrismeExtraitsPhrase *AjouteBornePrismeExtraitsPhrase(Tas *tas, Liste *liste, int32_t debut, int32_t fin,
                                                           IdPrisme prisme, eOptionsDetectPrisme options)
{
    if (liste == nullptr || !PeutAjouterBornePrisme(liste, debut, fin, prisme))
        return nullptr;
    return Ajoute(liste, new (tas) BornePrismeExtraitsPhrase(debut, fin, prisme, options, tas));
}

BornePrismeMsg *AjouteBornePrismeMsg(Tas *tas, Liste *liste, int32_t debut, int32_t fin, IdPrisme prisme,
                                     ErrInfoImpl *erreur, eOptionsDetectPrisme options)
{
    if (liste == nullptr || !PeutAjouterBornePrisme(liste, debut, fin, prisme))
        return nullptr;
    auto *const borne = new (tas) BornePrismeMsg(debut, fin, prisme, options, tas);
    // The message is optional and is attached before the bound enters the list.
    if (erreur != nullptr)
        borne->PrendsMsg(erreur);
    return Ajoute(liste, borne);
}

BornePrismeInfoSuppl *AjouteBornePrismeInfoSuppl(Tas *tas, Liste *liste, int32_t debut, int32_t fin, IdPrisme prisme,
                                                 ErrInfoImpl *erreur, nbk::ChaineN const &infoSuppl,
                                                 eOptionsDetectPrisme options)
{
    if (liste == nullptr || !PeutAjouterBornePrisme(liste, debut, fin, prisme))
        return nullptr;
    // infoSuppl is copied during construction, so the list never holds this bound without its
    // text.
    auto *const borne = new (tas) BornePrismeInfoSuppl(debut, fin, prisme, options, tas, infoSuppl);
    if (erreur != nullptr)
        borne->PrendsMsg(erreur);
    return Ajoute(liste, borne);
}
