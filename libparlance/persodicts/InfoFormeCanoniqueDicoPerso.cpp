/*
 * Holds one entry of a personal dictionary: its base form, category, typed inflected forms,
 * numeric traits and text traits, with the code that edits, checks, repairs, compares and stores
 * them. Setters and import helpers fill the fields; EstUneConfigLegale then tests them against the
 * language tables of StructuresDicosPerso, and RepareConfig drops what those tables do not admit.
 * EcrisChamps and Lis are the two halves of the binary record and must agree field by field, while
 * ValeurDiff and applique_diff agree in the same way on the value type of each key. Traits added
 * one at a time are kept in ascending order, because equality and differences compare the lists in
 * order. Base answers on gender and number are constants; the class at the end derives its own
 * from the set of inflection types present.
 */
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"

#include <algorithm>
#include <string_view>
#include <array>
#include <cstring>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Flux.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/MemesUnites.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/persodicts/TamponEcritureDico_p.h"
#include "libparlance/text/TestsCaracteres.h"
#include "libparlance/types/MessagesLing.h"

namespace rdico {

namespace {

using Trait = InfoFormeCanoniqueDicoPerso::Trait;
using TraitChaine = InfoFormeCanoniqueDicoPerso::TraitChaine;

StructuresDicosPerso const &Structures()
{
    return StructuresDicosPerso::Partage();
}

// Sorts a linked list ascending, keeping equal elements in their order. A
// list already in order (a trait added after the others, as an import adds
// them) is left as it is rather than rebuilt.
template <typename T>
void TriStable(nbk::ListeC<T> &liste)
{
    if (std::is_sorted(liste.begin(), liste.end()))
        return;
    // std::stable_sort needs random access, which a linked list lacks, so the elements pass
    // through a vector and are moved back once the list is emptied.
    std::vector<T> elements(liste.begin(), liste.end());
    std::stable_sort(elements.begin(), elements.end());
    liste.Vide();
    for (T &e : elements)
        liste.Ajoute(std::move(e));
}

// The same for a short list kept in place: an insertion sort, stable, in
// place (the list holds a few elements).
template <typename T, std::size_t N>
void TriStable(ListeEnPlace<T, N> &liste)
{
    // The strict comparison stops at an equal neighbour, which is what keeps equal elements in
    // order. With 3, 8, 5 the pass at i = 2 swaps 5 with 8, then stops because 5 is not below 3.
    // Starting at 1 leaves empty and single-element lists alone.
    for (std::size_t i = 1; i < liste.size(); ++i)
        for (std::size_t j = i; j > 0 && liste[j] < liste[j - 1]; --j)
            std::swap(liste[j], liste[j - 1]);
}

// Gives all damage found here one exception type and one message prefix. Being noreturn, it lets
// the readers go on after a check without an else branch, for instance using fin once it is known
// not to be null.
[[noreturn]] void Endommage(char const *quoi)
{
    throw nbk::exceptions::ErreurDeserialisation(
        UniChaine((std::string("Fiche de dictionnaire personnel endommagée : ") + quoi).c_str(),
                  UniChaine::kCodageUTF8));
}

// A text up to its zero byte. In memory the bytes are decoded at once; from any
// other stream byte by byte. A text without its zero byte is damaged data.
nbk::ChaineN LisTexte(nbk::FluxEntree &flux)
{
    // A record read from memory is searched with memchr bounded by this count, so a missing zero
    // byte is reported instead of the search running past the data. Even an empty text takes one
    // byte, hence the refusal when nothing is left.
    uint64_t const restants = flux.DonneNbOctetsRestants();
    if (restants == 0)
        Endommage("texte absent");
    if (unsigned char const *adresse = flux.DonneAdresse()) {
        void const *fin = std::memchr(adresse, 0, static_cast<std::size_t>(restants));
        if (fin == nullptr)
            Endommage("texte sans fin");
        // The length excludes the zero byte, but the stream must move past it or the next field
        // would start on it. For the bytes of "mot" and their zero, n is 3 and the stream advances
        // by 4.
        std::size_t const n = static_cast<std::size_t>(static_cast<unsigned char const *>(fin) - adresse);
        nbk::ChaineN texte = n == 0 ? nbk::ChaineN()
                                    : nbk::ChaineN(reinterpret_cast<char const *>(adresse),
                                                   nbk::ChaineN::kCodageUTF8, n);
        flux.Avance(n + 1);
        return texte;
    }
    nbk::ChaineN texte;
    // A deserialisation error goes through unchanged; other exceptions of the library, such as one
    // raised when the stream ends early, become the damaged-record error, so the caller of Lis has
    // one type to handle for bad data.
    try {
        texte.Lis(flux, nbk::ChaineN::kCodageUTF8);
    } catch (nbk::exceptions::ErreurDeserialisation const &) {
        throw;
    } catch (nbk::exceptions::Exception const &) {
        Endommage("texte sans fin");
    }
    return texte;
}

uint32_t LisU32(nbk::FluxEntree &flux)
{
    unsigned int v = 0;
    nbk::Serialiseur<unsigned int>::Lis(flux, &v);
    return v;
}

// A count of elements each taking at least taille bytes: more than the bytes left
// can hold is damaged data, refused before anything is allocated.
uint64_t LisCompte(nbk::FluxEntree &flux, uint64_t taille)
{
    // The bytes left are divided instead of multiplying n by taille, since a huge count read from
    // damaged data could overflow the product and pass. With 20 bytes left and taille 8, a count
    // of 2 is accepted and 3 refused. taille must not be zero, and the comparison is made after
    // the count's own bytes are consumed.
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(flux, &n);
    if (n > flux.DonneNbOctetsRestants() / taille)
        Endommage("compte trop grand");
    return n;
}

} // namespace

// ---- InfoFormeFlechieDicoPerso (declared with the dictionary values) ----

void InfoFormeFlechieDicoPerso::MetsForme(nbk::ChaineN const &texte, bool normaliser)
{
    forme = texte;
    if (normaliser)
        NettoieForme();
}

void InfoFormeFlechieDicoPerso::NettoieForme()
{
    NormaliseFormeDicoPerso(forme);
}

// ---- InfoFormeDicoPerso ----

InfoFormeDicoPerso::InfoFormeDicoPerso(uint32_t identificateur, nbk::ChaineN forme, uint8_t etat, uint8_t info,
                                       uint8_t morpho, uint16_t categ)
    : identificateur(identificateur), forme(std::move(forme)),
      mot(static_cast<uint16_t>(etat | ((info & 0xF) << 8) | ((morpho & 0xF) << 12))), categ(categ)
{
}

InfoFormeDicoPerso::~InfoFormeDicoPerso() = default;

UniChaine InfoFormeDicoPerso::ChaineCateg(ContextePerso const &contexte, uint64_t options) const
{
    // A category number the tables do not know yields an empty pointer, and then an empty text
    // instead of an error.
    std::shared_ptr<CategDicoPerso> const &c = Structures().InfoCategPourNo(Langue(), categ);
    return c ? c->ChaineCateg(contexte, options, Info(), InfoMorpho()) : UniChaine();
}

VerifieChangementMorpho::~VerifieChangementMorpho() = default;

// ---- The entry ----

InfoFormeCanoniqueDicoPerso::InfoFormeCanoniqueDicoPerso() : estDicoPerso(true), morphoModifiee(false) {}
InfoFormeCanoniqueDicoPerso::InfoFormeCanoniqueDicoPerso(InfoFormeCanoniqueDicoPerso const &) = default;
InfoFormeCanoniqueDicoPerso &InfoFormeCanoniqueDicoPerso::operator=(InfoFormeCanoniqueDicoPerso const &) = default;
InfoFormeCanoniqueDicoPerso::~InfoFormeCanoniqueDicoPerso() = default;

// Takes over the content of another entry but not its identificateur or estNouveau, which keep the
// values of this one; the copy constructor and assignment are the way to duplicate an entry whole.
// A null pointer or the entry itself changes nothing.
void InfoFormeCanoniqueDicoPerso::InitAvecMot(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &autre)
{
    if (!autre || autre.get() == this)
        return;
    vedette = autre->vedette;
    forme = autre->forme;
    categ = autre->categ;
    estDicoPerso = autre->estDicoPerso;
    morphoModifiee = autre->morphoModifiee;
    formesFlechies = autre->formesFlechies;
    traits = autre->traits;
    traitsChaine = autre->traitsChaine;
}

// ---- Form ----

void InfoFormeCanoniqueDicoPerso::MetsVedette(nbk::ChaineN const &texte, bool normaliser)
{
    vedette = texte;
    if (normaliser)
        NormaliseFormeDicoPerso(vedette);
}

// vedette is copied from forme after the normalisation, so the two hold the same text whatever
// normaliser says.
void InfoFormeCanoniqueDicoPerso::_MetsForme(nbk::ChaineN const &texte, bool normaliser)
{
    forme = texte;
    if (normaliser)
        NormaliseFormeDicoPerso(forme);
    vedette = forme;
}

// The comparison is made on a normalised copy, so a text that differs from forme only by what
// normalisation removes counts as no change. In that case the method returns before touching
// vedette, which may therefore keep a text different from forme. The unnamed second argument has
// no effect here.
void InfoFormeCanoniqueDicoPerso::MetsForme(nbk::ChaineN const &texte, bool, bool normaliser)
{
    nbk::ChaineN copie(texte);
    if (normaliser)
        NormaliseFormeDicoPerso(copie);
    if (forme == copie)
        return;
    forme = copie;
    vedette = copie;
}

// Stores the text exactly as given in both fields, without normalising it, and leaves the
// inflected forms alone.
void InfoFormeCanoniqueDicoPerso::MetsFormeEtInfere(nbk::ChaineN const &texte, bool)
{
    forme = texte;
    vedette = texte;
}

bool InfoFormeCanoniqueDicoPerso::ExporteAttributs() const
{
    return true;
}

// An answer of false makes EstUneConfigLegale examine the inflected forms; where the answer is
// true, that whole part of the check is skipped.
bool InfoFormeCanoniqueDicoPerso::FlexionsSontInferees() const
{
    return false;
}

nbk::ChaineN InfoFormeCanoniqueDicoPerso::FormeAvecAffixes(uint32_t *avant, uint32_t *apres) const
{
    return FormeAvecAffixes(forme, avant, apres);
}

// avant and apres receive the number of characters added on each side. Both are zeroed first, so
// the caller can read them on either path. Only category 9 adds something: "anti" becomes "anti-"
// with avant 0 and apres 1; in other categories the text comes back as it was.
nbk::ChaineN InfoFormeCanoniqueDicoPerso::FormeAvecAffixes(nbk::ChaineN const &texte, uint32_t *avant,
                                                           uint32_t *apres) const
{
    if (avant != nullptr)
        *avant = 0;
    if (apres != nullptr)
        *apres = 0;
    if (categ != 9)
        return texte;
    if (apres != nullptr)
        *apres = 1;
    nbk::ChaineN resultat(texte);
    resultat.AjouteFin(nbk::ChaineN(u"-"));
    return resultat;
}

// ---- Category ----

UniChaine InfoFormeCanoniqueDicoPerso::ChaineCateg(ContextePerso const &contexte, uint64_t options) const
{
    std::shared_ptr<CategDicoPerso> const &c = Structures().InfoCategPourNo(Langue(), categ);
    if (!c)
        return UniChaine();
    return c->ChaineCateg(contexte, options, EstNomCommercial() ? 1 : 0, MasqueMorpho());
}

// Several categories may share one result (1 and 7 both give 1), so the mapping cannot be
// reversed. Category 3 gives 8; category 5 is not in the table, so it gives 0 with trouvee set to
// false. No row yields 0, so that value alone already tells a missing category.
uint32_t InfoFormeCanoniqueDicoPerso::IdentCategorieRAPourMot(bool *trouvee)
{
    struct Ligne {
        uint32_t categ;
        uint32_t ra;
    };
    static constexpr Ligne kTable[] = {{1, 1}, {2, 2}, {3, 8}, {4, 3}, {6, 12}, {7, 1}, {8, 4}, {9, 10}};
    for (Ligne const &l : kTable)
        if (l.categ == categ) {
            if (trouvee != nullptr)
                *trouvee = true;
            return l.ra;
        }
    if (trouvee != nullptr)
        *trouvee = false;
    return 0;
}

// ---- Inflected forms ----

void InfoFormeCanoniqueDicoPerso::_MetsFormesFlechies(ListeFlexions const &formes)
{
    formesFlechies = formes;
}

// The list is replaced before the base form is brought up to date, since that update has to see
// the new inflections. _MetsFormesFlechies alone changes the list and leaves forme as it was.
void InfoFormeCanoniqueDicoPerso::MetsFormesFlechies(ListeFlexions const &formes)
{
    _MetsFormesFlechies(formes);
    MetsAJourFormeSelonFlexions();
}

// The first form of the type wins when there are several. The result refers to text held in the
// entry's list, so copy it before changing the inflections; a type that is not present gives the
// shared null string.
nbk::ChaineN const &InfoFormeCanoniqueDicoPerso::FormePourFormeFlechieAvecType(uint8_t type) const
{
    for (InfoFormeFlechieDicoPerso const &f : formesFlechies)
        if (f.Type() == type)
            return f.Forme();
    return nbk::kChaineNNulle;
}

// Appends without looking for an existing form of the same type and without updating the base
// form. If a type is added twice both stay in the list, and lookups by type find the first. An
// empty text adds nothing, so an empty column or element leaves no trace.
void InfoFormeCanoniqueDicoPerso::AjouteFormeFlechieDeImportation(uint8_t type, nbk::ChaineN const &texteTabule,
                                                                  nbk::ChaineN const &texteXML, bool estXML)
{
    nbk::ChaineN const &texte = estXML ? texteXML : texteTabule;
    if (!texte.EstVide())
        formesFlechies.Ajoute(InfoFormeFlechieDicoPerso(type, texte));
}

// One call covers three cases: an empty text removes the form, a type already present is changed
// in place and keeps its position, and a new type goes to the end. The base form is brought up to
// date afterwards in all three.
void InfoFormeCanoniqueDicoPerso::MetsFormePourFormeFlechieAvecType(uint8_t type, nbk::ChaineN const &texte,
                                                                   bool normaliser)
{
    if (texte.EstVide())
        _RetireFormeFlechieAvecType(type);
    else if (AUneFormeFlechieAvecType(type))
        _MetsFormePourFormeFlechieAvecType(type, texte, normaliser);
    else
        formesFlechies.Ajoute(InfoFormeFlechieDicoPerso(type, texte));
    MetsAJourFormeSelonFlexions();
}

void InfoFormeCanoniqueDicoPerso::_MetsFormePourFormeFlechieAvecType(uint8_t type, nbk::ChaineN const &texte,
                                                                    bool normaliser)
{
    for (InfoFormeFlechieDicoPerso &f : formesFlechies)
        if (f.Type() == type) {
            f.MetsForme(texte, normaliser);
            return;
        }
}

void InfoFormeCanoniqueDicoPerso::_RetireFormeFlechieAvecType(uint8_t type)
{
    // Enleve takes a position, so the index is counted beside the iteration. The method returns
    // right after the removal because the loop's iterator must not be used once its element is
    // gone; only the first form of the type is removed.
    uint64_t i = 0;
    for (InfoFormeFlechieDicoPerso const &f : formesFlechies) {
        if (f.Type() == type) {
            formesFlechies.Enleve(i);
            return;
        }
        ++i;
    }
}

bool InfoFormeCanoniqueDicoPerso::AUneFormeFlechieAvecType(uint8_t type) const
{
    for (InfoFormeFlechieDicoPerso const &f : formesFlechies)
        if (f.Type() == type)
            return true;
    return false;
}

// Positions count from 0 and are appended in ascending order to whatever the caller's list already
// holds. Searching "chat" among "chat", "chats", "chat" adds 0 and 2.
void InfoFormeCanoniqueDicoPerso::DonneIndexFlexions(nbk::ChaineN const &texte, nbk::ListeC<uint64_t> &positions) const
{
    uint64_t i = 0;
    for (InfoFormeFlechieDicoPerso const &f : formesFlechies) {
        if (f.Forme().Egal(texte, nbk::ChaineN::kMalgrayRien))
            positions.Ajoute(i);
        ++i;
    }
}

// Empty inflected forms are passed over, so an entry with none, or with only empty ones, answers
// true.
bool InfoFormeCanoniqueDicoPerso::FlexionsSontToutesEquivalentesALaForme() const
{
    for (InfoFormeFlechieDicoPerso const &f : formesFlechies)
        if (!f.Forme().EstVide() && f.Forme() != forme)
            return false;
    return true;
}

namespace {

// The types present among the inflected forms, one bit a type.
using BitsTypesFlexions = std::array<uint64_t, 4>;

// The top two bits of a type choose one of the four words and the low six the bit inside it: type
// 70 sets bit 6 of word 1. A type present twice sets the same bit, so the result is a set without
// duplicates.
template <typename Liste>
BitsTypesFlexions TypesPresents(Liste const &formes)
{
    BitsTypesFlexions bits{};
    for (auto const &f : formes)
        bits[f.Type() >> 6] |= uint64_t(1) << (f.Type() & 63);
    return bits;
}

} // namespace

// Reading the bits from 0 to 255 gives a sorted list without duplicates and without a sort. The
// counter is an int because an unsigned char would wrap at 255 and the loop would not end.
nbk::ListeT<unsigned char> InfoFormeCanoniqueDicoPerso::TypesFormesFlechiesTries() const
{
    BitsTypesFlexions const bits = TypesPresents(formesFlechies);
    nbk::ListeT<unsigned char> types;
    for (int t = 0; t < 256; ++t)
        if (bits[static_cast<std::size_t>(t >> 6)] & (uint64_t(1) << (t & 63)))
            types.Ajoute(static_cast<unsigned char>(t));
    return types;
}

// Called several times for each entry an import checks: no list is made.
bool InfoFormeCanoniqueDicoPerso::TypesFormesFlechiesSont(std::initializer_list<unsigned char> types) const
{
    // Starting precedent at -1 lets type 0 be the first of the list. The match is exact: forms of
    // types 2, 1, 1 match {1, 2}, but an extra type 3 makes it fail, and an empty list matches
    // only an entry without inflected forms.
    BitsTypesFlexions voulus{};
    int precedent = -1;
    for (unsigned char t : types) {
        // The types present are sorted and unique: a list that is not never matches.
        if (t <= precedent)
            return false;
        precedent = t;
        voulus[t >> 6] |= uint64_t(1) << (t & 63);
    }
    return TypesPresents(formesFlechies) == voulus;
}

// The base form is in the set even when no inflection repeats it, and equal texts appear once.
// Empty inflected forms are not filtered out.
nbk::EnsembleTriay<nbk::ChaineN> InfoFormeCanoniqueDicoPerso::ToutesLesFormes() const
{
    nbk::EnsembleTriay<nbk::ChaineN> formes;
    formes.Insere(forme);
    for (InfoFormeFlechieDicoPerso const &f : formesFlechies)
        formes.Insere(f.Forme());
    return formes;
}

bool InfoFormeCanoniqueDicoPerso::EstNomCommercial() const
{
    return false;
}

bool InfoFormeCanoniqueDicoPerso::PeutExporterXML() const
{
    return true;
}

uint8_t InfoFormeCanoniqueDicoPerso::TypeFormeFlechiePrincipale() const
{
    return 0;
}

// This and the four answers after it suit an entry without gender or number.
// InfoFormeCanoniqueDicoPersoGenreNombre, at the end, gives answers drawn from the inflection
// types.
bool InfoFormeCanoniqueDicoPerso::EstAmbigenre() const
{
    return false;
}
bool InfoFormeCanoniqueDicoPerso::EstFeminin() const
{
    return false;
}
bool InfoFormeCanoniqueDicoPerso::EstMasculin() const
{
    return false;
}
bool InfoFormeCanoniqueDicoPerso::EstSingulier() const
{
    return false;
}
bool InfoFormeCanoniqueDicoPerso::EstPluriel() const
{
    return false;
}

// ---- Traits ----

bool InfoFormeCanoniqueDicoPerso::ATrait(uint32_t trait) const
{
    for (Trait const &t : traits)
        if (t.first == trait && t.second != 0)
            return true;
    return false;
}

// Tells a trait stored with the value 0, which returns 0, from one that is not there, which
// returns kValeurTraitAbsente. ATrait answers false in both cases.
uint32_t InfoFormeCanoniqueDicoPerso::ValeurDuTrait(uint32_t trait) const
{
    for (Trait const &t : traits)
        if (t.first == trait)
            return t.second;
    return kValeurTraitAbsente;
}

void InfoFormeCanoniqueDicoPerso::MetsValeurDuTrait(uint32_t trait, uint32_t valeur, bool garderZero)
{
    // Without garderZero a zero means removal. The call is handed over before a watcher is made
    // here, because RetireValeurDuTrait makes its own.
    if (valeur == 0 && !garderZero) {
        RetireValeurDuTrait(trait);
        return;
    }
    // Must be created before the traits change and stay in scope: it is destroyed when the method
    // returns, on either path, and so spans the state before and after the change. Not keeping the
    // pointer would end it at once.
    std::shared_ptr<VerifieChangementMorpho> const veilleur = CreeVerifieChangementMorphoPtr();
    for (Trait &t : traits)
        if (t.first == trait) {
            t.second = valeur;
            return;
        }
    traits.Ajoute(Trait(trait, valeur));
    // Only an added trait can break the order, since replacing a value keeps its key. Adding key 2
    // to keys 1 and 4 gives 1, 2, 4, so two entries given the same traits in a different sequence
    // still compare equal.
    TriStable(traits);
}

void InfoFormeCanoniqueDicoPerso::RetireValeurDuTrait(uint32_t trait)
{
    std::shared_ptr<VerifieChangementMorpho> const veilleur = CreeVerifieChangementMorphoPtr();
    uint64_t i = 0;
    for (Trait const &t : traits) {
        if (t.first == trait) {
            traits.Enleve(i);
            return;
        }
        ++i;
    }
}

// Trait 0 stands for no trait here and is ignored, so a caller may pass a lookup result without
// testing it first.
void InfoFormeCanoniqueDicoPerso::AjouteTraitBooleen(uint32_t trait)
{
    if (trait != 0)
        MetsValeurDuTrait(trait, 1, false);
}

void InfoFormeCanoniqueDicoPerso::MetsTraits(ListeTraits const &liste)
{
    std::shared_ptr<VerifieChangementMorpho> const veilleur = CreeVerifieChangementMorphoPtr();
    traits = liste;
}

// Makes the same assignment as MetsTraits but without creating a watcher. Neither sorts the list,
// so the caller should supply it in ascending order if it is to compare equal to traits added one
// by one.
void InfoFormeCanoniqueDicoPerso::MetsEnsembleTraits(ListeTraits const &liste)
{
    traits = liste;
}

nbk::ChaineN const &InfoFormeCanoniqueDicoPerso::ChaineDuTrait(uint32_t trait) const
{
    for (TraitChaine const &t : traitsChaine)
        if (t.first == trait)
            return t.second;
    return nbk::kChaineNNulle;
}

// An empty text is stored like any other and does not remove the trait; RetireChaineDuTrait does
// that. The list is sorted again only when a trait is added.
void InfoFormeCanoniqueDicoPerso::MetsChaineDuTrait(uint32_t trait, nbk::ChaineN const &texte)
{
    for (TraitChaine &t : traitsChaine)
        if (t.first == trait) {
            t.second = texte;
            return;
        }
    traitsChaine.Ajoute(TraitChaine(trait, texte));
    TriStable(traitsChaine);
}

void InfoFormeCanoniqueDicoPerso::RetireChaineDuTrait(uint32_t trait)
{
    uint64_t i = 0;
    for (TraitChaine const &t : traitsChaine) {
        if (t.first == trait) {
            traitsChaine.Enleve(i);
            return;
        }
        ++i;
    }
}

void InfoFormeCanoniqueDicoPerso::MetsTraitsChaine(ListeTraitsChaine const &liste)
{
    std::shared_ptr<VerifieChangementMorpho> const veilleur = CreeVerifieChangementMorphoPtr();
    traitsChaine = liste;
}

void InfoFormeCanoniqueDicoPerso::NettoieTraitsInvalides()
{
    // A numeric trait stays if either the attributes of the category or those common to the
    // language admit it. The outcome depends on categ, so the category must be set first. Text
    // traits are not examined.
    StructuresDicosPerso const &s = Structures();
    ListeAttributsDicoPerso const &propres = s.AttributsPourCateg(Langue(), categ);
    ListeAttributsDicoPerso const &communs = s.AttributsCommunsPourLangue(Langue());
    traits.EnleveElement(
        [&](Trait const &t) { return !propres.AdmetTrait(t.first) && !communs.AdmetTrait(t.first); });
}

// Looks only at the attributes of the entry's category: a trait admitted just by the language's
// common attributes does not count, nor does one whose value is 0.
bool InfoFormeCanoniqueDicoPerso::PossedeUnTraitDeSesAttributs() const
{
    ListeAttributsDicoPerso const &attributs = Structures().AttributsPourCateg(Langue(), categ);
    for (Trait const &t : traits)
        if (t.second != 0 && attributs.AdmetTrait(t.first))
            return true;
    return false;
}

void InfoFormeCanoniqueDicoPerso::InitChoixDefaut()
{
    traits.Vide();
}

// ---- Translations ----

void InfoFormeCanoniqueDicoPerso::MetsTraductions(std::vector<IdentificateurMotUniversel> liste)
{
    // Sorting first makes the stored text the same for the same translations in whatever order
    // they are given, which equality relies on. The fragments are joined with commas and
    // Traductions splits at each comma, so a fragment must not contain a bare one. An empty list
    // stores an empty text.
    std::sort(liste.begin(), liste.end());
    UniChaine texte;
    bool premier = true;
    for (IdentificateurMotUniversel const &id : liste) {
        if (!premier)
            texte += UniChaine(",", UniChaine::kCodageUTF8);
        premier = false;
        texte += id.FragmentEncoday();
    }
    MetsChaineDuTrait(kTraitChaineTraductions, nbk::ChaineN(texte));
}

std::vector<IdentificateurMotUniversel> InfoFormeCanoniqueDicoPerso::Traductions() const
{
    std::vector<IdentificateurMotUniversel> liste;
    nbk::ChaineN const texte = TraductionsChaine();
    if (texte.EstVide())
        return liste;
    // The view points into texte, which is why texte is a local copy that lives until the end of
    // the method.
    std::u16string_view const vue = texte.Prete();
    std::size_t debut = 0;
    // Each turn takes the piece up to the next comma, or the rest when there is none. For "a,b"
    // the comma is at 1, the first piece is "a", debut becomes 2 and the last piece is "b". A
    // piece that cannot be decoded is dropped and the others are kept.
    for (;;) {
        std::size_t const virgule = vue.find(u',', debut);
        std::u16string_view const morceau =
            vue.substr(debut, virgule == std::u16string_view::npos ? std::u16string_view::npos : virgule - debut);
        if (std::optional<IdentificateurMotUniversel> id =
                IdentificateurMotUniversel::DecodeFragment(UniChaine(nbk::ChaineN(morceau))))
            liste.push_back(std::move(*id));
        if (virgule == std::u16string_view::npos)
            break;
        debut = virgule + 1;
    }
    // The text may come from MetsTraductionsChaine, which stores it in the order given, so the
    // result is sorted here as well.
    std::sort(liste.begin(), liste.end());
    return liste;
}

void InfoFormeCanoniqueDicoPerso::MetsTraductionsChaine(nbk::ChaineN const &texte)
{
    MetsChaineDuTrait(kTraitChaineTraductions, texte);
}

nbk::ChaineN InfoFormeCanoniqueDicoPerso::TraductionsChaine() const
{
    return ChaineDuTrait(kTraitChaineTraductions);
}

// The stored text is split and decoded again at each call; to test many words, call Traductions
// once and search its result. Both the dictionary identifier and the word number have to match.
bool InfoFormeCanoniqueDicoPerso::ACommeTraduction(std::pair<nbk::ChaineN, unsigned int> const &mot) const
{
    for (IdentificateurMotUniversel const &id : Traductions())
        if (id.IdentDico() == mot.first && id.NoMot() == mot.second)
            return true;
    return false;
}

// ---- Initialisation ----

void InfoFormeCanoniqueDicoPerso::InitAvecForme(nbk::ChaineN const &texte)
{
    // The normalised text goes into vedette only; forme keeps its value.
    MetsVedette(texte, true);
}

void InfoFormeCanoniqueDicoPerso::InitAvecInfoMot(InfoMot const *, nbk::ChaineN const &texte, uint32_t)
{
    InitAvecForme(texte);
}

void InfoFormeCanoniqueDicoPerso::AjusteTraitsApresImportation() {}

// ---- Legality and repair ----

bool SeTermineParPonctuationInterdite(nbk::ChaineN const &texte)
{
    // Judges the last character alone. A final "!", "." or "?" is accepted, as is what EstTDU
    // recognises, and a closing parenthesis passes if an opening one stands somewhere in the text:
    // "chat(s)" passes, "chats)" does not, and neither does "mot,". An empty text is not refused
    // here; callers test for that separately.
    if (texte.EstVide())
        return false;
    char16_t const c = texte.Prete().back();
    if (!UniCaractere::EstPonctuation(c) || c == u'!' || c == u'.' || c == u'?' || UniCaractere::EstTDU(c))
        return false;
    return !(c == u')' && texte.Prete().find(u'(') != std::u16string_view::npos);
}

bool InfoFormeCanoniqueDicoPerso::EstUneConfigLegale(ChaineLocalisable *explication) const
{
    // Fills the explanation only if the caller wants one, and returns false so that each refusal
    // is a single return. The first rule broken decides the code, so the order of the tests
    // decides which message the user gets.
    auto echec = [explication](int32_t code) {
        if (explication != nullptr)
            *explication = DonneAlerteChaineLing(code);
        return false;
    };
    StructuresDicosPerso const &s = Structures();
    uint32_t const langue = Langue();
    // Comes first because the attribute tables consulted below are looked up by this category.
    if (!s.CategsPossiblesPourLangue(langue).Contient(categ))
        return echec(15);
    if (!FlexionsSontInferees()) {
        rdico::PanneauFlexions const &panneau = s.PanneauFlexionsSelonSorte(PanneauFlexions());
        // The inflections of a word often repeat one text: a text is checked once.
        std::u16string_view precedente;
        // The flag is needed because precedente starts empty: without it a first form that is
        // empty would pass for a repeat. Only the text tests are skipped for a repeated text; the
        // type test above them runs for each form, since equal texts can have different types.
        bool premiere = true;
        for (InfoFormeFlechieDicoPerso const &f : formesFlechies) {
            if (!panneau.ATypeFlexion(f.Type()))
                return echec(14);
            std::u16string_view const texte = f.Forme().Prete();
            if (!premiere && nbk::MemesUnites(texte, precedente))
                continue;
            premiere = false;
            precedente = texte;
            if (!f.Forme().EstVide() && chaineling::ContientJusteDesPonctuations(f.Forme()))
                return echec(9);
            if (SeTermineParPonctuationInterdite(f.Forme()))
                return echec(10);
        }
    }
    ListeAttributsDicoPerso const &attributs = s.AttributsPourCateg(langue, categ);
    ListeAttributsDicoPerso const &communs = s.AttributsCommunsPourLangue(langue);
    for (Trait const &t : traits)
        if (!attributs.AdmetTrait(t.first) && !communs.AdmetTrait(t.first))
            return echec(13);
    // Each exclusive group that is not optional needs at least one trait with a value other than
    // 0; ATrait ignores stored zeros. A missing choice gives code 13, the same as a trait that is
    // not admitted.
    for (AttributsDicoPerso const &groupe : attributs.PreteListe()) {
        if (groupe.TypeGroupe() != AttributsDicoPerso::GroupeExclusif || groupe.EstFacultatif())
            continue;
        bool un = false;
        for (AttributDicoPerso const &a : groupe.ListeAttributs())
            if (ATrait(a.Trait())) {
                un = true;
                break;
            }
        if (!un)
            return echec(13);
    }
    // The empty form must be refused before the next test, which reads its first character.
    if (forme.EstVide())
        return echec(8);
    if (forme.Longueur() == 1 && UniCaractere::EstPonctuation(forme.Prete()[0]))
        return echec(11);
    // Single characters are left to the previous test, so one punctuation mark alone gets code 11
    // and a longer form such as "mot," gets 12.
    if (forme.Longueur() > 1 && SeTermineParPonctuationInterdite(forme))
        return echec(12);
    return true;
}

// Works by removal: inflected forms whose type the panel lacks go first, then traits that are not
// admitted. It neither rewrites forme nor adds a missing mandatory trait, so a repaired entry can
// still fail EstUneConfigLegale, for example with code 8 for an empty form; check it again
// afterwards.
void InfoFormeCanoniqueDicoPerso::RepareConfig()
{
    StructuresDicosPerso const &s = Structures();
    if (!s.CategsPossiblesPourLangue(Langue()).Contient(categ)) {
        // InitAvecForme takes a reference and writes vedette, so it is given a copy; otherwise its
        // argument would change while it is being used.
        nbk::ChaineN const v(vedette);
        InitAvecForme(v);
    }
    rdico::PanneauFlexions const &panneau = s.PanneauFlexionsSelonSorte(PanneauFlexions());
    formesFlechies.EnleveElement([&panneau](InfoFormeFlechieDicoPerso const &f) { return !panneau.ATypeFlexion(f.Type()); });
    NettoieTraitsInvalides();
}

bool InfoFormeCanoniqueDicoPerso::CompareFlexions(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &,
                                                  ListeFlexions &) const
{
    return false;
}

// ---- Comparison ----

bool InfoFormeCanoniqueDicoPerso::EquivalentSaufIdentificateur(InfoFormeCanoniqueDicoPerso const &autre) const
{
    // The lists are compared element by element in order: the same inflected forms in another
    // sequence make two entries differ.
    return vedette == autre.vedette && forme == autre.forme && categ == autre.categ &&
           estNouveau == autre.estNouveau && estDicoPerso == autre.estDicoPerso &&
           morphoModifiee == autre.morphoModifiee && formesFlechies == autre.formesFlechies &&
           traits == autre.traits && traitsChaine == autre.traitsChaine;
}

bool InfoFormeCanoniqueDicoPerso::operator==(InfoFormeCanoniqueDicoPerso const &autre) const
{
    return identificateur == autre.identificateur && EquivalentSaufIdentificateur(autre);
}

// ---- Differences ----

InfoFormeCanoniqueDicoPerso::diff_valeur InfoFormeCanoniqueDicoPerso::ValeurDiff(diff_element cle) const
{
    // The alternative stored for each key is a contract with applique_diff, which asks for exactly
    // that type. The two one-bit flags travel as an unsigned char of 0 or 1, and the trait lists
    // as plain ListeC copies.
    switch (cle) {
    case diff_langue:
        return diff_valeur(std::in_place_type<unsigned int>, Langue());
    case diff_identificateur:
        return diff_valeur(std::in_place_type<unsigned int>, identificateur);
    case diff_vedette:
        return diff_valeur(vedette);
    case diff_forme:
        return diff_valeur(forme);
    case diff_categ:
        return diff_valeur(std::in_place_type<unsigned int>, categ);
    case diff_nouveau:
        return diff_valeur(estNouveau);
    case diff_dico_perso:
        return diff_valeur(static_cast<unsigned char>(estDicoPerso ? 1 : 0));
    case diff_morpho_modifiee:
        return diff_valeur(static_cast<unsigned char>(morphoModifiee ? 1 : 0));
    case diff_flexions:
        return diff_valeur(formesFlechies);
    case diff_traits:
        return diff_valeur(traits.VersListeC());
    case diff_traits_chaine:
        return diff_valeur(traitsChaine.VersListeC());
    }
    return diff_valeur();
}

std::vector<std::shared_ptr<nbk::diff::resultat_generique>>
InfoFormeCanoniqueDicoPerso::diff(std::optional<std::reference_wrapper<InfoFormeCanoniqueDicoPerso const>> autre,
                                  nbk::diff::action action) const
{
    // The keys serve as indexes, so the size must stay at least diff_traits_chaine + 1; a key
    // added at the end needs a larger size, a later loop bound and a case in both switches. An
    // action that is not handled returns the slots as null pointers, not an empty vector.
    std::vector<std::shared_ptr<nbk::diff::resultat_generique>> resultats(11);
    if (action != nbk::diff::ajout && action != nbk::diff::retrait && action != nbk::diff::comparaison)
        return resultats;
    for (int i = 0; i <= diff_traits_chaine; ++i) {
        diff_element const cle = static_cast<diff_element>(i);
        diff_valeur v = ValeurDiff(cle);
        if (action == nbk::diff::ajout) {
            // An addition puts the value in the last argument and a removal in the one before it,
            // the other side staying a default value. A comparison puts this entry's value first
            // and the other version's second.
            resultats[i] = std::make_shared<diff_resultat>(nbk::diff::ajoute, cle, diff_valeur(), std::move(v));
        } else if (action == nbk::diff::retrait) {
            resultats[i] = std::make_shared<diff_resultat>(nbk::diff::retire, cle, std::move(v), diff_valeur());
        } else {
            // Without another version the entry is described as unchanged.
            diff_valeur w = autre ? autre->get().ValeurDiff(cle) : v;
            // The values are compared before being moved into the result, and an unchanged field
            // carries its value once.
            if (v == w)
                resultats[i] = std::make_shared<diff_resultat>(nbk::diff::inchange, cle, std::move(v), diff_valeur());
            else
                resultats[i] = std::make_shared<diff_resultat>(nbk::diff::modifie, cle, std::move(v), std::move(w));
        }
    }
    return resultats;
}

void InfoFormeCanoniqueDicoPerso::applique_diff(std::shared_ptr<nbk::diff::resultat_generique> resultat,
                                                std::shared_ptr<nbk::diff::resultat_generique>,
                                                nbk::diff::resous_doublon)
{
    // A null result, or one made for another kind of object, is ignored.
    auto const *r = dynamic_cast<diff_resultat const *>(resultat.get());
    if (r == nullptr)
        return;
    diff_valeur const v = r->courante();
    // std::get throws std::bad_variant_access if the type differs from the one held, so each case
    // must name the type ValeurDiff stores. Fields are written directly: nothing is normalised,
    // and forme and vedette change independently of each other.
    switch (r->cle()) {
    case diff_identificateur:
        identificateur = std::get<unsigned int>(v);
        break;
    case diff_vedette:
        vedette = std::get<nbk::ChaineN>(v);
        break;
    case diff_forme:
        forme = std::get<nbk::ChaineN>(v);
        break;
    case diff_categ:
        categ = std::get<unsigned int>(v);
        break;
    case diff_nouveau:
        estNouveau = std::get<bool>(v);
        break;
    case diff_dico_perso:
        estDicoPerso = (std::get<unsigned char>(v) & 1) != 0;
        break;
    case diff_morpho_modifiee:
        morphoModifiee = (std::get<unsigned char>(v) & 1) != 0;
        break;
    case diff_flexions:
        formesFlechies = std::get<ListeFlexions>(v);
        break;
    case diff_traits:
        traits = std::get<ListeTraits>(v);
        break;
    case diff_traits_chaine:
        traitsChaine = std::get<ListeTraitsChaine>(v);
        break;
    // The language is reported by ValeurDiff but is not a field to write here, so applying it
    // changes nothing.
    case diff_langue:
        break;
    }
}

// ---- Record ----

template <typename Ecrivain>
void InfoFormeCanoniqueDicoPerso::EcrisChamps(Ecrivain &sortie) const
{
    // This sequence is the record's layout, and Lis reads it back in the same order: change both
    // together. vedette, estNouveau, estDicoPerso and morphoModifiee are not written, so they do
    // not survive a save through the record.
    sortie.U32(identificateur);
    sortie.Texte(forme);
    sortie.U32(categ);
    sortie.Compte(formesFlechies.Taille());
    for (InfoFormeFlechieDicoPerso const &f : formesFlechies) {
        sortie.U8(f.Type());
        sortie.Texte(f.Forme());
    }
    sortie.Compte(traits.Taille());
    for (Trait const &t : traits) {
        sortie.U32(t.first);
        sortie.U32(t.second);
    }
    sortie.Compte(traitsChaine.Taille());
    for (TraitChaine const &t : traitsChaine) {
        sortie.U32(t.first);
        sortie.Texte(t.second);
    }
}

uint64_t InfoFormeCanoniqueDicoPerso::Ecris(nbk::FluxSortie &flux) const
{
    // Taken before anything is written, so the caller gets the place where the record starts, not
    // where it ends.
    uint64_t const position = flux.DonnePosition();
    EcrivainFluxDico ecrivain(flux);
    EcrisChamps(ecrivain);
    return position;
}

void InfoFormeCanoniqueDicoPerso::Ecris(TamponEcritureDico &tampon) const
{
    // Goes through the same template as the stream version, which keeps the two layouts identical.
    EcrisChamps(tampon);
}

void InfoFormeCanoniqueDicoPerso::Lis(nbk::FluxEntree &flux)
{
    // Fields are filled as they are read, so an exception on damaged data leaves the entry partly
    // replaced; the caller should discard it then.
    identificateur = LisU32(flux);
    forme = LisTexte(flux);
    categ = LisU32(flux);

    formesFlechies.Vide();
    // The second argument is the smallest size of one element: a type byte and the zero byte of an
    // empty text make 2 here, two 32-bit numbers make 8 for a numeric trait, and a 32-bit number
    // with a zero byte makes 5 for a text trait.
    for (uint64_t n = LisCompte(flux, 2); n > 0; --n) {
        unsigned char type = 0;
        nbk::Serialiseur<unsigned char>::Lis(flux, &type);
        InfoFormeFlechieDicoPerso f(type, nbk::ChaineN());
        // Inflected forms are normalised on reading, whereas forme is kept as stored.
        f.MetsForme(LisTexte(flux), true);
        formesFlechies.Ajoute(std::move(f));
    }
    traits.Vide();
    for (uint64_t n = LisCompte(flux, 8); n > 0; --n) {
        // The key is read in its own statement because C++ does not fix the order in which
        // arguments are evaluated: two reads inside one call could swap key and value. The text
        // traits below are read the same way for the same reason.
        uint32_t const trait = LisU32(flux);
        traits.Ajoute(Trait(trait, LisU32(flux)));
    }
    traitsChaine.Vide();
    for (uint64_t n = LisCompte(flux, 5); n > 0; --n) {
        uint32_t const trait = LisU32(flux);
        traitsChaine.Ajoute(TraitChaine(trait, LisTexte(flux)));
    }
    // The record has no separate vedette, so it is restored from forme; one that differed before
    // the save is not recovered.
    vedette = forme;
}

// ---- Summaries and article ----

void InfoFormeCanoniqueDicoPerso::DonneResume(nbk::ChaineN &sortie, ContextePerso const &, eLangue,
                                              ResumesDicos::eTypeDictionnaire) const
{
    // Joins the text traits that are not empty, in list order: "x", "" and "y" give "x; y". The
    // separator is added only when something already precedes it, so skipped texts leave no stray
    // one. Stored translations are text traits too and appear in the result.
    std::u16string texte;
    for (TraitChaine const &t : traitsChaine) {
        if (t.second.EstVide())
            continue;
        if (!texte.empty())
            texte += u"; ";
        texte += t.second.Prete();
    }
    sortie = nbk::ChaineN(std::u16string_view(texte));
}

bool InfoFormeCanoniqueDicoPerso::DonneResumes(ContextePerso const &contexte, eLangue langue,
                                               nbk::ListeT<ResumesDicos::Resume> &resumes) const
{
    ResumesDicos::Resume resume;
    DonneResume(resume.texte, contexte, langue, resume.type);
    // When no text trait has content the caller's list is left untouched and the answer is false;
    // otherwise exactly one summary is appended.
    if (resume.texte.EstVide())
        return false;
    resume.cardinalitay = 1;
    resumes.Ajoute(std::move(resume));
    return true;
}

XMLGenerateurOuvrageImpl *InfoFormeCanoniqueDicoPerso::CreeGenerateur(InterfaceRovavo_MotResultat *,
                                                                      InterfaceRechercheDico &, InterfaceRovavo *,
                                                                      InterfaceRovavoML *, int) const
{
    // No generator is made here, so the caller must be ready for a null pointer.
    return nullptr;
}

// ---- Entries with gender and number ----

bool InfoFormeCanoniqueDicoPersoGenreNombre::EstAmbigenre() const
{
    // Types 1 to 4 are masculine singular, masculine plural, feminine singular and feminine
    // plural, as the export tags below show. The five tests ask for exact and different sets, so
    // at most one answers true: forms of types 1 and 2 make the entry masculine, while types 1, 2
    // and 3, or type 1 alone, satisfy none.
    return TypesFormesFlechiesSont({1, 2, 3, 4});
}
bool InfoFormeCanoniqueDicoPersoGenreNombre::EstFeminin() const
{
    return TypesFormesFlechiesSont({3, 4});
}
bool InfoFormeCanoniqueDicoPersoGenreNombre::EstMasculin() const
{
    return TypesFormesFlechiesSont({1, 2});
}
bool InfoFormeCanoniqueDicoPersoGenreNombre::EstSingulier() const
{
    return TypesFormesFlechiesSont({1, 3});
}
bool InfoFormeCanoniqueDicoPersoGenreNombre::EstPluriel() const
{
    return TypesFormesFlechiesSont({2, 4});
}

// Definitions exist for French and English only; for another language the text is dropped without
// an error, and Definition returns the null string.
void InfoFormeCanoniqueDicoPersoGenreNombre::MetsDefinition(eLangue langue, nbk::ChaineN const &definition)
{
    if (langue == eLangue::Francais)
        MetsChaineDuTrait(kTraitChaineDefinitionFR, definition);
    else if (langue == eLangue::Anglais)
        MetsChaineDuTrait(kTraitChaineDefinitionEN, definition);
}

nbk::ChaineN const &InfoFormeCanoniqueDicoPersoGenreNombre::Definition(eLangue langue) const
{
    if (langue == eLangue::Francais)
        return ChaineDuTrait(kTraitChaineDefinitionFR);
    if (langue == eLangue::Anglais)
        return ChaineDuTrait(kTraitChaineDefinitionEN);
    return nbk::kChaineNNulle;
}

void InfoFormeCanoniqueDicoPersoGenreNombre::AjouteFormesGenreNombreAExporter(nbk::ListeC<PaireFormeBalise> &formes,
                                                                              nbk::ChaineN &balise) const
{
    balise = nbk::ChaineN(u"flexions");
    struct Balise {
        char16_t const *nom;
        uint8_t type;
    };
    // All four tags are appended in this order, even for a type the entry lacks, whose text is
    // then the null string. The type numbers must match those used by the gender and number tests
    // above. formes is added to, not cleared, while balise is overwritten.
    static constexpr Balise kBalises[] = {{u"ms", 1}, {u"mp", 2}, {u"fs", 3}, {u"fp", 4}};
    for (Balise const &b : kBalises)
        formes.Ajoute(PaireFormeBalise{nbk::ChaineN(b.nom), FormePourFormeFlechieAvecType(b.type), true});
}

} // namespace rdico
