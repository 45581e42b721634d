// The write side of one personal dictionary: identifiers, new entries, saving
// and removing words (all or nothing, undone in memory when the files cannot be
// written), ambiguous forms, and the word states with their notifications.

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/FluxChaineC.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"
#include "libcorekit/strings/ComparaisonMalgray.h"
#include "libcorekit/strings/MemesUnites.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/LangueActivePreferee.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/DicoPerso_p.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/text/CasseChaines.h"

namespace rdico {

namespace {

using Formes = nbk::EnsembleTriay<nbk::ChaineN>;
using Index = nbk::TableChaine<nbk::ListeC<unsigned int>>;

// The distinct forms of one entry, in the order of its set of forms: a save
// makes one list per entry and walks it a few times, so it is kept in place
// rather than built as a tree.
using FormesEntree = boost::container::small_vector<nbk::ChaineN, 2>;

FormesEntree FormesDistinctes(InfoFormeCanoniqueDicoPerso const &e)
{
    // Each form put in its place unless it is there already: most inflected
    // forms repeat the form or each other, and the list stays in place. A form
    // with the units of the one before (most often the same text) is there
    // already, and is not searched for.
    FormesEntree formes;
    std::u16string_view avant;
    bool premiere = true;
    auto ajoute = [&](nbk::ChaineN const &f) {
        std::u16string_view const v = f.Prete();
        if (!premiere && nbk::MemesUnites(v, avant))
            return;
        premiere = false;
        avant = v;
        auto const p = std::lower_bound(formes.begin(), formes.end(), f, nbk::FonctionPlusPetit<nbk::ChaineN>());
        if (p == formes.end() || !nbk::FonctionEgalite<nbk::ChaineN>()(*p, f))
            formes.insert(p, f);
    };
    ajoute(e.Forme());
    for (InfoFormeFlechieDicoPerso const &f : e.FormesFlechies())
        ajoute(f.Forme());
    return formes;
}

// A changed form of a save, to be sorted with the others in the order of its
// units. Its first twelve units, packed four by four into three integers that
// order as they do (missing units as 0, below every unit), decide most
// comparisons without reading the text: a save sorts tens of thousands of
// forms, and reading each text behind its pointer is what the sort waited on.
// (Eight units still tied half the neighbours of a French word list, whose
// inflections share long beginnings; twelve tie one in sixteen, and the
// form's fields still fit one cache line.)
//
// A changed form may also be one to add to the index for a word (ident not 0):
// equal texts keep the order in which they were gathered (ordre), so that the
// identifiers of a form are listed in the order of the save.
struct FormeAChanger {
    static constexpr std::size_t kUnitesTete = 12;
    std::array<uint64_t, kUnitesTete / 4> tete{};
    std::u16string_view texte;
    nbk::ChaineN const *forme = nullptr;
    unsigned int ident = 0;
    uint32_t ordre = 0;
    // No zero unit in the text (read while the text is at hand).
    bool sansZero = true;

    static FormeAChanger De(nbk::ChaineN const &f, unsigned int ident = 0)
    {
        FormeAChanger a{{}, f.Prete(), &f, ident, 0, true};
        for (std::size_t i = 0; i < kUnitesTete; ++i)
            a.tete[i / 4] = (a.tete[i / 4] << 16) | (i < a.texte.size() ? uint64_t(a.texte[i]) : 0);
        a.sansZero = a.texte.find(u'\0') == std::u16string_view::npos;
        return a;
    }

    // The first word of the heads that differs, or kUnitesTete / 4 when they are
    // equal. Word by word in line: std::array's own comparisons call memcmp,
    // one library call per comparison of the sort.
    static std::size_t PremierMotDifferent(FormeAChanger const &a, FormeAChanger const &b)
    {
        std::size_t i = 0;
        while (i < a.tete.size() && a.tete[i] == b.tete[i])
            ++i;
        return i;
    }

    // Another text than the one before (heads that differ tell it unread).
    bool AutreTexteQue(FormeAChanger const &avant) const
    {
        return PremierMotDifferent(*this, avant) < tete.size() || texte != avant.texte;
    }

    // The order of the texts, then of their gathering: equal heads leave the
    // units after the head, or, for a text no longer than the head, the
    // lengths.
    friend bool operator<(FormeAChanger const &a, FormeAChanger const &b)
    {
        if (std::size_t const i = PremierMotDifferent(a, b); i < a.tete.size())
            return a.tete[i] < b.tete[i];
        if (a.texte.size() <= kUnitesTete || b.texte.size() <= kUnitesTete) {
            if (a.texte.size() != b.texte.size())
                return a.texte.size() < b.texte.size();
            return a.ordre < b.ordre;
        }
        int const c = a.texte.substr(kUnitesTete).compare(b.texte.substr(kUnitesTete));
        return c != 0 ? c < 0 : a.ordre < b.ordre;
    }
};

// The entries of a large save lie in the order they were made, too far apart
// for the processor to see a pattern: each pass over them asks for the one a
// few places ahead (lignes: how many cache lines of it, its fields first,
// then its in-place inflections).
constexpr std::size_t kAvanceEntrees = 8;

void DemandeEntree(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const *entrees, std::size_t nb, std::size_t i,
                   std::size_t lignes = 1)
{
    if (i + kAvanceEntrees >= nb)
        return;
    if (auto const *e = entrees[i + kAvanceEntrees].get())
        for (std::size_t k = 0; k < lignes; ++k)
            __builtin_prefetch(reinterpret_cast<char const *>(e) + 64 * k);
}

bool ContientForme(FormesEntree const &formes, nbk::ChaineN const &f)
{
    return std::binary_search(formes.begin(), formes.end(), f, nbk::FonctionPlusPetit<nbk::ChaineN>());
}

template <class Liste>
void AjouteFormesAIndex(Index &index, Liste const &liste, unsigned int ident)
{
    for (nbk::ChaineN const &f : liste) {
        if (f.EstVide())
            continue;
        nbk::ListeC<unsigned int> &ids = index.TrouveOuInsere(f);
        if (!ids.Contient(ident))
            ids.Ajoute(ident);
    }
}

template <class Liste>
void SupprimeFormesDeIndex(Index &index, Liste const &liste, unsigned int ident)
{
    for (nbk::ChaineN const &f : liste) {
        nbk::ListeC<unsigned int> *ids = index.Trouve(f);
        if (ids == nullptr)
            continue;
        ids->EnleveElement(ident);
        if (ids->Taille() == 0)
            index.Supprime(f);
    }
}

void MotInconnu(ContextePerso const &contexte, nbk::ChaineN *erreur)
{
    if (erreur == nullptr)
        return;
    static constexpr ChaineLocalisable kInconnu(
        "Impossible d’enregistrer le mot, car le mot est inconnu du dictionnaire personnel",
        "Erreur à l'enregistrement d'un dico perso", "Ling");
    *erreur = Localiser(contexte, kInconnu);
}

// The next identifier of the process-wide generator, over the whole 32-bit range
// (the generator gives 31 bits a draw).
uint32_t Tirage()
{
    GenerateurNombresAleatoires *g = GenerateurNombresAleatoires::DonneInstance();
    uint32_t const a = static_cast<uint32_t>(g->DonneNombreAleatoire());
    uint32_t const b = static_cast<uint32_t>(g->DonneNombreAleatoire());
    return (a << 1) ^ b;
}

// The options of the look-ups that decide collisions: case and variants ignored.
InterfaceRechercheDico::TableOptions OptionsCollision(bool etats)
{
    InterfaceRechercheDico::TableOptions o;
    o.Insere(MalgrayCasse, 1);
    o.Insere(MalgrayVariante, 1);
    if (etats) {
        o.Insere(NePasInclureSousLoc, 1);
        o.Insere(BitsLanguesActives, 6);
    }
    return o;
}

bool MemeMot(InfoFormeDico const &a, InfoFormeDico const &b)
{
    return a.DonneNoMot() == b.DonneNoMot() && a.IdentDico() == b.IdentDico();
}

void AjouteSansDoublon(nbk::ListeT<std::shared_ptr<InfoFormeDico>> &liste, std::shared_ptr<InfoFormeDico> const &f)
{
    for (auto const &g : liste)
        if (MemeMot(*g, *f))
            return;
    liste.Ajoute(f);
}

// The places of an open-addressed array that holds n keys at most half full.
std::size_t PlacesAPlat(std::size_t n)
{
    std::size_t places = 16;
    while (places < 2 * n)
        places *= 2;
    return places;
}

// The first place of a key of an open-addressed array.
std::size_t HacheAPlat(uint64_t valeur)
{
    uint64_t const h = valeur * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

// A set of keys in one open-addressed array, for the checks of a large save: a
// node per key (an import checks tens of thousands) costs more than the check.
// Key 0 is kept apart, so that 0 can mark a free place.
template <typename Cle>
class EnsembleAPlat {
public:
    explicit EnsembleAPlat(std::size_t prevus) : cases(PlacesAPlat(prevus), Cle{}) {}

    // True when the key was not there yet.
    bool Insere(Cle cle)
    {
        if (cle == Cle{})
            return !std::exchange(zeroPresent, true);
        if (2 * (nombre + 1) > cases.size())
            Agrandis();
        Cle *c = Place(cle);
        if (*c == cle)
            return false;
        *c = cle;
        ++nombre;
        return true;
    }

    bool Contient(Cle cle) const
    {
        if (cle == Cle{})
            return zeroPresent;
        return *const_cast<EnsembleAPlat *>(this)->Place(cle) == cle;
    }

private:
    static std::size_t Hache(Cle cle) { return HacheAPlat(ValeurDe(cle)); }
    static uint64_t ValeurDe(Cle cle)
    {
        if constexpr (std::is_pointer_v<Cle>)
            return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(cle));
        else
            return static_cast<uint64_t>(cle);
    }

    // The place of the key, or the free place where it would go.
    Cle *Place(Cle cle)
    {
        std::size_t const masque = cases.size() - 1;
        for (std::size_t i = Hache(cle) & masque;; i = (i + 1) & masque)
            if (cases[i] == cle || cases[i] == Cle{})
                return &cases[i];
    }

    void Agrandis()
    {
        std::vector<Cle> anciennes(cases.size() * 2, Cle{});
        anciennes.swap(cases);
        for (Cle c : anciennes)
            if (c != Cle{})
                *Place(c) = c;
    }

    std::vector<Cle> cases;
    std::size_t nombre = 0;
    bool zeroPresent = false;
};

} // namespace

// The records of a save by identifier, in one flat table with linear probing
// (the tree of records lies all over the heap): the states of a large save's
// forms are settled from it without a walk of the tree. A record put again
// for an identifier replaces the one before, as in the tree. The table holds
// only identifiers and numbers (eight bytes a place, at most two thirds full),
// the records lie apart in the order they came: the look-ups, in the order of
// the forms' units, then stay within a core's own cache.
class RechercheDicoPerso::RecordsDuSave {
public:
    explicit RecordsDuSave(std::size_t prevus) : cases(Places(prevus)) { records.reserve(prevus); }

    void Mets(unsigned int ident, InfoFormeDicoPerso const *record)
    {
        if (ident == 0) {
            zero = record;
            zeroPresent = true;
            return;
        }
        if (3 * (records.size() + 1) > 2 * cases.size())
            Agrandis();
        Case &c = Place(ident);
        if (c.ident != 0) {
            records[c.numero] = record;
            return;
        }
        c = {ident, static_cast<uint32_t>(records.size())};
        records.push_back(record);
    }

    // The rank among the identifiers put of the first record put for one (not
    // 0); false when none was.
    bool Rang(unsigned int ident, uint32_t &rang) const
    {
        if (ident == 0)
            return false;
        Case const &c = const_cast<RecordsDuSave *>(this)->Place(ident);
        rang = c.numero;
        return c.ident != 0;
    }

    // False when the save put no record for the identifier.
    bool Donne(unsigned int ident, InfoFormeDicoPerso const *&record) const
    {
        if (ident == 0) {
            record = zero;
            return zeroPresent;
        }
        Case const &c = const_cast<RecordsDuSave *>(this)->Place(ident);
        record = c.ident != 0 ? records[c.numero] : nullptr;
        return c.ident != 0;
    }

private:
    // An identifier (0: a free place) and the number of its record.
    struct Case {
        uint32_t ident = 0;
        uint32_t numero = 0;
    };

    static std::size_t Places(std::size_t n)
    {
        std::size_t places = 16;
        while (2 * places < 3 * n)
            places *= 2;
        return places;
    }

    Case &Place(unsigned int ident)
    {
        std::size_t const masque = cases.size() - 1;
        for (std::size_t i = HacheAPlat(ident) & masque;; i = (i + 1) & masque)
            if (cases[i].ident == 0 || cases[i].ident == ident)
                return cases[i];
    }

    void Agrandis()
    {
        std::vector<Case> anciennes(cases.size() * 2, Case{});
        anciennes.swap(cases);
        for (Case const &c : anciennes)
            if (c.ident != 0)
                Place(c.ident) = c;
    }

    std::vector<Case> cases;
    std::vector<InfoFormeDicoPerso const *> records;
    InfoFormeDicoPerso const *zero = nullptr;
    bool zeroPresent = false;
};

namespace {

// The set of a save's changed forms, filled from a sorted list: a form that
// comes after the last one goes straight where the look-up from the root would
// end, right of the last node, so the tree is the one the ordinary insertion
// makes, without its comparisons down the tree. Any other form (equal to the
// last as the set compares) takes the ordinary insertion. The last node is
// kept rather than found down the right edge each time: a node put right of
// the last is the new last (rebalancing keeps the order), and the ordinary
// insertion of a form that does not come after it leaves it last.
class FormesEnOrdre : public nbk::EnsembleTriay<nbk::ChaineN> {
public:
    FormesEnOrdre() = default;
    FormesEnOrdre(FormesEnOrdre const &) = delete;
    FormesEnOrdre &operator=(FormesEnOrdre const &) = delete;

    // apres: the caller knows that the form orders after the last one as the
    // set compares (the comparison would read the last node again).
    void AjouteEnOrdre(nbk::ChaineN const &forme, bool apres = false)
    {
        if (!apres && dernier != nullptr && !nbk::FonctionPlusPetit<nbk::ChaineN>()(N(dernier)->element, forme)) {
            Insere(forme);
            return;
        }
        auto *const noeud = NouveauNoeud(forme);
        InsereEtEquilibre(noeud, dernier, false);
        dernier = noeud;
    }

private:
    nbk::TableTrieeNoyau::NoeudBase *dernier = nullptr;
};

// The category code of an entry made from a word the corrector proposes.
uint32_t CodeCategSelonInfoMot(InfoMot const &info, nbk::ChaineN const &texte)
{
    switch (info.DonneTypeLexical()) {
    case 1:
        return chaineling::ASlmtDesMajuscules(texte) || texte.Prete().find(u'.') != std::u16string_view::npos ? 7 : 6;
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 8;
    case 5:
        return 4;
    default:
        return 0;
    }
}

} // namespace

// ---- Identifiers and new entries ----

uint32_t RechercheDicoPerso::ConsommeIdentificateur() const
{
    return ConsommeIdentificateurExcluant(nbk::ListeT<unsigned int>());
}

uint32_t RechercheDicoPerso::ConsommeIdentificateurExcluant(nbk::ListeT<unsigned int> const &exclus) const
{
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kLecture);
    for (;;) {
        uint32_t const id = Tirage();
        // 0 names no word: it is never given.
        if (id == 0 || formes.Contient(id) || exclus.Contient(id))
            continue;
        return id;
    }
}

std::shared_ptr<InfoFormeCanoniqueDicoPerso> RechercheDicoPerso::ConstruireNouveauMotVierge(uint32_t masque) const
{
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> e = creation->CreeInfoFormeCanoniqueDicoPerso(masque);
    e->MetsIdentificateur(ConsommeIdentificateur());
    e->MetsEstNouveau(true);
    return e;
}

nbk::ChaineN RechercheDicoPerso::DonneDefGeneriqueAvecChaine(eLangue langue, nbk::ChaineN const &forme)
{
    LibparlanceAbs *module = langue == eLangue::Francais || langue == eLangue::Anglais ? DonneModuleDeLangue(langue)
                                                                                        : nullptr;
    return module != nullptr ? module->DonneDefinitionGenerique(forme) : forme;
}

std::shared_ptr<InfoFormeCanoniqueDicoPerso> RechercheDicoPerso::ConstruireNouveauMot(uint32_t masque,
                                                                                      nbk::ChaineN const &forme) const
{
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> e = ConstruireNouveauMotVierge(masque);
    e->InitAvecForme(forme);
    // An entry that only takes the headword from it still gets its form.
    if (e->Forme().EstVide())
        e->MetsForme(forme, false, true);
    for (eLangue langue : e->LanguesPourDefinition())
        e->MetsDefinition(langue, DonneDefGeneriqueAvecChaine(langue, forme));
    return e;
}

std::shared_ptr<InfoFormeCanoniqueDicoPerso>
RechercheDicoPerso::DupliqueMot(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree) const
{
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> e = ConstruireNouveauMotVierge(entree->Langue());
    e->InitAvecMot(entree);
    return e;
}

namespace {

std::shared_ptr<InfoFormeCanoniqueDicoPerso> EntreeSelonInfoMot(RechercheDicoPerso const &dico,
                                                                ContextePerso const &contexte,
                                                                MotPourAjoutDuCorrecteur const &mot)
{
    nbk::ChaineN const texte(mot.Chaine());
    uint32_t code = 0;
    uint32_t masque = 0;
    if (InfoMot const *info = mot.DonneInfoMot()) {
        code = CodeCategSelonInfoMot(*info, texte);
        masque = uint32_t(1) << static_cast<uint32_t>(info->DonneLangue());
    } else {
        masque = uint32_t(1) << static_cast<uint32_t>(mot.Langue());
        if (DonneModuleDeLangueSelonMasque(contexte, masque) == nullptr)
            masque = uint32_t(1) << static_cast<uint32_t>(libparlance::DonneLangueActivePreferee(contexte));
    }
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> e = dico.ConstruireNouveauMotVierge(masque);
    e->InitAvecInfoMot(mot.DonneInfoMot(), texte, code);
    return e;
}

} // namespace

ListeEntreesDicoPerso RechercheDicoPerso::ConstruireNouveauxMots(nbk::ListeC<MotPourAjoutDuCorrecteur> const &mots) const
{
    ListeEntreesDicoPerso sortie;
    for (MotPourAjoutDuCorrecteur const &m : mots) {
        std::shared_ptr<InfoFormeCanoniqueDicoPerso> e = EntreeSelonInfoMot(*this, contexte, m);
        if (e->EstUneConfigLegale(nullptr))
            sortie.Ajoute(std::move(e));
    }
    return sortie;
}

bool RechercheDicoPerso::PermetAjoutViaInfoMot(MotPourAjoutDuCorrecteur const &mot) const
{
    return EntreeSelonInfoMot(*this, contexte, mot)->EstUneConfigLegale(nullptr);
}

// ---- The index ----

void RechercheDicoPerso::_AjouteFormesAvecIdentificateur(Formes const &liste, unsigned int ident)
{
    AjouteFormesAIndex(index, liste, ident);
}

void RechercheDicoPerso::_SupprimeFormesAvecIdentificateur(Formes const &liste, unsigned int ident)
{
    SupprimeFormesDeIndex(index, liste, ident);
}

// ---- Saving and removing ----

namespace {

// What a save or a removal changed for one identifier, to undo it when the
// files cannot be written.
struct Changement {
    unsigned int ident = 0;
    std::shared_ptr<InfoFormeDicoPerso> ancienRecord;
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> ancienneEntree;
    Formes anciennesFormes;
    FormesEntree nouvellesFormes;
    // A new entry: its flags and identifier before the save, and its record's
    // place, made when its identifier was checked. (The caller's list keeps
    // the entry for the whole save: no hold of its own is taken, which would
    // touch each entry once more when the changes go.)
    InfoFormeCanoniqueDicoPerso *nouvelle = nullptr;
    std::shared_ptr<InfoFormeDicoPerso> *place = nullptr;
    // The entry's place, made (or found) in the same pass.
    std::shared_ptr<InfoFormeCanoniqueDicoPerso> *placeEntree = nullptr;
    uint32_t identInitial = 0;
    bool morphoInitiale = false;
};

} // namespace

// Installs the parents found before a save took the store's lock, for the
// time it holds it (a save inside a save keeps the outer one's).
class RechercheDicoPerso::StParentsTrouves {
public:
    StParentsTrouves(RechercheDicoPerso &dico_, ParentsParLangue const &parents)
        : dico(dico_), avant(dico_.parentsTrouves), valides(dico_.parentsValides)
    {
        if (!valides) {
            dico.parentsTrouves = parents;
            dico.parentsValides = true;
        }
    }
    StParentsTrouves(StParentsTrouves const &) = delete;
    StParentsTrouves &operator=(StParentsTrouves const &) = delete;
    ~StParentsTrouves()
    {
        dico.parentsTrouves = avant;
        dico.parentsValides = valides;
    }

private:
    RechercheDicoPerso &dico;
    ParentsParLangue avant;
    bool valides;
};

RechercheDicoPerso::ParentsParLangue RechercheDicoPerso::_TrouveParents() const
{
    ParentsParLangue parents{};
    if (fournisseur != nullptr)
        for (std::size_t l = 0; l < parents.size(); ++l)
            parents[l] = fournisseur->DicoParentPourLangue(static_cast<eLangue>(l));
    return parents;
}

InterfaceRechercheDico *RechercheDicoPerso::_DicoParent(eLangue langue) const
{
    if (fournisseur == nullptr)
        return nullptr;
    auto const l = static_cast<std::size_t>(langue);
    if (parentsValides && l < parentsTrouves.size())
        return parentsTrouves[l];
    return fournisseur->DicoParentPourLangue(langue);
}

bool RechercheDicoPerso::EnregistrerMot(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree,
                                        nbk::ChaineN *erreur)
{
    ListeEntreesDicoPerso liste;
    liste.Ajoute(entree);
    return EnregistrerMots(liste, erreur);
}

bool RechercheDicoPerso::SupprimerMot(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree, nbk::ChaineN *erreur)
{
    ListeEntreesDicoPerso liste;
    liste.Ajoute(entree);
    return SupprimerMots(liste, erreur);
}

bool RechercheDicoPerso::EnregistrerMots(ListeEntreesDicoPerso const &entrees, nbk::ChaineN *erreur)
{
    FormesEnOrdre formesChangees;
    TableOriginaux originaux;
    ListeInfoFormesDicoPerso reecrits;
    {
        ParentsParLangue const parents = _TrouveParents();
        PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kEcriture);
        StParentsTrouves const parentsTenus(*this, parents);
        // Checked first: one object once, every existing entry known. (Sets,
        // not searches of the lists: an import saves tens of thousands at once.)
        std::vector<std::shared_ptr<InfoFormeCanoniqueDicoPerso>> liste;
        EnsembleAPlat<InfoFormeCanoniqueDicoPerso const *> vues(static_cast<std::size_t>(entrees.Taille()));
        for (std::size_t i = 0; i < static_cast<std::size_t>(entrees.Taille()); ++i) {
            DemandeEntree(entrees.Donnees(), static_cast<std::size_t>(entrees.Taille()), i);
            auto const &e = entrees[i];
            if (!e || !vues.Insere(e.get()))
                continue;
            if (!e->EstNouveau() && !formes.Contient(e->Identificateur())) {
                MotInconnu(contexte, erreur);
                return false;
            }
            liste.push_back(e);
        }
        // A save into an empty dictionary (an import into a new one) makes
        // every entry new, and both identifier trees get the same insertions
        // in the same order: the entries' tree is then made in one walk, in
        // the shape of the records' one, rather than searched for each entry.
        bool const entreesEnBloc = formes.EstVide() && motsCanoniques.EstVide() && liste.size() > 1;
        std::vector<Changement> changements;
        changements.reserve(liste.size());
        nbk::ListeT<unsigned int> pris;
        EnsembleAPlat<unsigned int> ensemblePris(liste.size());
        // Two entries of one word in one save: their forms go in and out of
        // the index in the order of the list, one entry after the other.
        bool identRepete = false;
        for (std::size_t i = 0; i < liste.size(); ++i) {
            DemandeEntree(liste.data(), liste.size(), i);
            auto const &e = liste[i];
            if (!e->EstNouveau()) {
                pris.Ajoute(e->Identificateur());
                identRepete = !ensemblePris.Insere(e->Identificateur()) || identRepete;
            }
        }
        for (std::size_t i = 0; i < liste.size(); ++i) {
            DemandeEntree(liste.data(), liste.size(), i);
            auto const &e = liste[i];
            Changement c;
            if (e->EstNouveau()) {
                c.nouvelle = e.get();
                c.identInitial = e->Identificateur();
                c.morphoInitiale = e->AMorphoModifiee();
                // An identifier that names no word, or that another word of
                // this dictionary (or of this save) already has, is drawn again.
                // The record's place is made as the identifier is checked, in
                // the order of the list, as the records were always inserted.
                bool libre = e->Identificateur() != 0 && !ensemblePris.Contient(e->Identificateur());
                if (libre) {
                    bool existait = false;
                    c.place = &formes.TrouveOuInsere(e->Identificateur(), &existait);
                    libre = !existait;
                }
                if (!libre) {
                    e->MetsIdentificateur(ConsommeIdentificateurExcluant(pris));
                    c.place = &formes.TrouveOuInsere(e->Identificateur());
                }
                pris.Ajoute(e->Identificateur());
                ensemblePris.Insere(e->Identificateur());
            }
            c.ident = e->Identificateur();
            // A new entry's identifier was just checked against the records.
            if (!c.nouvelle)
                if (auto const *r = formes.DonneValeur(c.ident))
                    c.ancienRecord = *r;
            // Entries go into their tree in the order of the list, as the
            // records do, so that the stored tree keeps its shape; the place
            // is filled once every change is known.
            if (!entreesEnBloc) {
                bool entreeExistait = false;
                c.placeEntree = &motsCanoniques.TrouveOuInsere(c.ident, &entreeExistait);
                if (entreeExistait)
                    c.ancienneEntree = *c.placeEntree;
            }
            changements.push_back(std::move(c));
        }

        auto annule = [&] {
            for (auto c = changements.rbegin(); c != changements.rend(); ++c) {
                SupprimeFormesDeIndex(index, c->nouvellesFormes, c->ident);
                _AjouteFormesAvecIdentificateur(c->anciennesFormes, c->ident);
                if (c->ancienRecord)
                    formes.InsereOuRemplace(c->ident, c->ancienRecord);
                else
                    formes.Enleve(c->ident);
                if (c->ancienneEntree)
                    motsCanoniques.InsereOuRemplace(c->ident, c->ancienneEntree);
                else
                    motsCanoniques.Enleve(c->ident);
                if (c->nouvelle) {
                    c->nouvelle->MetsIdentificateur(c->identInitial);
                    c->nouvelle->MetsEstNouveau(true);
                    c->nouvelle->MetsAMorphoModifiee(c->morphoInitiale);
                }
            }
            for (auto const &[id, o] : originaux)
                o.second->MetsEtat(o.first);
            NoteChangementMots();
        };

        // The changed forms, gathered (they live in the changes) then set.
        // The forms a word gains go into the index with them, in their order:
        // the trie is the same in any order, and the descents along sorted
        // keys read far fewer nodes. (The removals are made at once: they
        // touch only their own word's identifier, so the lists come out as
        // when each entry was indexed in turn.)
        std::vector<FormeAChanger> aChanger;
        RecordsDuSave duSave(liste.size());
        auto ajoute = [&aChanger](nbk::ChaineN const &f, unsigned int ident) {
            FormeAChanger a = FormeAChanger::De(f, ident);
            a.ordre = static_cast<uint32_t>(aChanger.size());
            aChanger.push_back(a);
        };
        for (std::size_t i = 0; i < liste.size(); ++i) {
            DemandeEntree(liste.data(), liste.size(), i, 3);
            auto const &e = liste[i];
            Changement &c = changements[i];
            c.nouvellesFormes = FormesDistinctes(*e);
            if (c.nouvelle) {
                *c.place = e->DonneInfoFormeDicoPerso(0);
                duSave.Mets(c.ident, c.place->get());
                if (identRepete)
                    AjouteFormesAIndex(index, c.nouvellesFormes, c.ident);
                if (c.placeEntree != nullptr)
                    *c.placeEntree = e;
                e->MetsEstNouveau(false);
                e->MetsAMorphoModifiee(false);
                for (nbk::ChaineN const &f : c.nouvellesFormes)
                    if (!f.EstVide())
                        ajoute(f, identRepete ? 0 : c.ident);
                continue;
            }
            std::shared_ptr<InfoFormeDicoPerso> record = e->DonneInfoFormeDicoPerso(c.ancienRecord->Etat());
            formes.InsereOuRemplace(c.ident, record);
            duSave.Mets(c.ident, record.get());
            if (c.ancienneEntree)
                c.anciennesFormes = c.ancienneEntree->ToutesLesFormes();
            Formes retirees, ajoutees;
            for (nbk::ChaineN const &f : c.anciennesFormes)
                if (!ContientForme(c.nouvellesFormes, f))
                    retirees.Insere(f);
            for (nbk::ChaineN const &f : c.nouvellesFormes)
                if (!c.anciennesFormes.Contient(f))
                    ajoutees.Insere(f);
            _SupprimeFormesAvecIdentificateur(retirees, c.ident);
            if (identRepete)
                _AjouteFormesAvecIdentificateur(ajoutees, c.ident);
            for (nbk::ChaineN const &f : c.anciennesFormes)
                if (!f.EstVide())
                    ajoute(f, 0);
            for (nbk::ChaineN const &f : c.nouvellesFormes)
                if (!f.EstVide())
                    ajoute(f, !identRepete && ajoutees.Contient(f) ? c.ident : 0);
            reecrits.Ajoute(record);
            *c.placeEntree = e;
        }
        if (entreesEnBloc) {
            // Every entry was new and put its record once, in the order of the
            // list: its record's rank is its place in the list. The list's
            // hold on each entry moves into the tree (the list is read no more):
            // a copy would touch each entry's count, in the order of the
            // records' tree, which is not the order the entries lie in memory.
            motsCanoniques.CopieFormeDe(formes, [&](auto const &p) {
                uint32_t rang = 0;
                if (!duSave.Rang(p.first, rang) || rang >= liste.size() || !liste[rang])
                    throw std::logic_error("save: a record without its entry");
                return nbk::Paire<unsigned int, std::shared_ptr<InfoFormeCanoniqueDicoPerso>>(p.first,
                                                                                           std::move(liste[rang]));
            });
        }
        // Sorted first (on the units, read once a form), so that the set is
        // built along its right edge instead of searched from the root for
        // each form.
        std::sort(aChanger.begin(), aChanger.end());
        // Two texts without a zero unit order in the set (which reads a text up
        // to its first zero) as in the sort: a text after the last one added
        // goes after it without a comparison.
        Index::InsertionEnOrdre insertion(index);
        bool dernierSansZero = false;
        // The sort leaves the forms (the objects and their units, in the
        // changes) in no order in memory: they are asked for a few ahead.
        constexpr std::size_t kAvance = 8;
        for (std::size_t i = 0; i < aChanger.size(); ++i) {
            if (i + kAvance < aChanger.size()) {
                __builtin_prefetch(aChanger[i + kAvance].forme);
                __builtin_prefetch(aChanger[i + kAvance].texte.data());
            }
            if (i == 0 || aChanger[i].AutreTexteQue(aChanger[i - 1])) {
                bool const sansZero = aChanger[i].sansZero;
                formesChangees.AjouteEnOrdre(*aChanger[i].forme, i > 0 && sansZero && dernierSansZero);
                dernierSansZero = sansZero;
            }
            if (aChanger[i].ident != 0) {
                nbk::ListeC<unsigned int> &ids = index.TrouveOuInsere(insertion, *aChanger[i].forme);
                if (!ids.Contient(aChanger[i].ident))
                    ids.Ajoute(aChanger[i].ident);
            }
        }
        aChanger.clear();
        // The undo puts back the old forms of a changed entry; for one saved in
        // place (the same object) they are its present ones, already indexed.
        for (std::size_t i = 0; i < liste.size(); ++i)
            if (!changements[i].nouvelle && changements[i].ancienneEntree == liste[i])
                changements[i].nouvellesFormes.clear();

        _MettreAJourEtatsDesMotsAvecFormes(formesChangees, originaux, &duSave);
        // After every change of the entries, new ones and changed ones alike:
        // a reader that took the former value before it read them reads again.
        NoteChangementMots();
        if (!_EnregistreSansVerrou(erreur)) {
            annule();
            return false;
        }
    }
    PriseDicoPerso lecture(*this, *verrou, PriseDicoPerso::kLecture);
    _AvertirDelegueChangementEtatMot(originaux);
    if (delegue != nullptr)
        delegue->MotsModifiay(*this, formesChangees, reecrits);
    return true;
}

bool RechercheDicoPerso::SupprimerMots(ListeEntreesDicoPerso const &entrees, nbk::ChaineN *erreur)
{
    Formes formesChangees;
    TableOriginaux originaux;
    nbk::ListeC<unsigned int> supprimes;
    {
        ParentsParLangue const parents = _TrouveParents();
        PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kEcriture);
        StParentsTrouves const parentsTenus(*this, parents);
        for (auto const &e : entrees) {
            if (!e || supprimes.Contient(e->Identificateur()))
                continue;
            if (!formes.Contient(e->Identificateur())) {
                MotInconnu(contexte, erreur);
                return false;
            }
            supprimes.Ajoute(e->Identificateur());
        }
        std::vector<Changement> changements;
        for (unsigned int id : supprimes) {
            Changement c;
            c.ident = id;
            c.ancienRecord = *formes.DonneValeur(id);
            if (auto const *a = motsCanoniques.DonneValeur(id); a != nullptr && *a) {
                c.ancienneEntree = *a;
                c.anciennesFormes = (*a)->ToutesLesFormes();
            }
            formes.Enleve(id);
            motsCanoniques.Enleve(id);
            NoteChangementMots();
            _SupprimeFormesAvecIdentificateur(c.anciennesFormes, id);
            for (nbk::ChaineN const &f : c.anciennesFormes)
                if (!f.EstVide())
                    formesChangees.Insere(f);
            changements.push_back(std::move(c));
        }
        _MettreAJourEtatsDesMotsAvecFormes(formesChangees, originaux);
        if (!_EnregistreSansVerrou(erreur)) {
            for (auto c = changements.rbegin(); c != changements.rend(); ++c) {
                formes.InsereOuRemplace(c->ident, c->ancienRecord);
                if (c->ancienneEntree)
                    motsCanoniques.InsereOuRemplace(c->ident, c->ancienneEntree);
                _AjouteFormesAvecIdentificateur(c->anciennesFormes, c->ident);
            }
            for (auto const &[id, o] : originaux)
                o.second->MetsEtat(o.first);
            NoteChangementMots();
            return false;
        }
    }
    PriseDicoPerso lecture(*this, *verrou, PriseDicoPerso::kLecture);
    _AvertirDelegueChangementEtatMot(originaux);
    if (delegue != nullptr) {
        delegue->MotsModifiay(*this, formesChangees, ListeInfoFormesDicoPerso());
        delegue->MotsSupprimay(*this, supprimes);
    }
    return true;
}

// ---- Ambiguous forms ----

bool RechercheDicoPerso::_EstFormeAmbigue(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree,
                                          nbk::ChaineN const &forme) const
{
    TableOptions const options = OptionsCollision(false);
    ListeInfoFormes trouvees;
    const_cast<RechercheDicoPerso *>(this)->DonneMots(forme, options, trouvees, nullptr);
    for (auto const &f : trouvees)
        if (f->CorrespondAEntree(entree) && f->DonneNoMot() != entree->Identificateur())
            return true;
    if (fournisseur == nullptr)
        return false;
    for (uint32_t l = 0; l < 4; ++l) {
        if ((entree->Langue() & (uint32_t(1) << l)) == 0)
            continue;
        InterfaceRechercheDico *parent = _DicoParent(static_cast<eLangue>(l));
        if (parent == nullptr)
            continue;
        ListeInfoFormes parentes;
        parent->DonneMots(forme, options, parentes, nullptr);
        for (auto const &f : parentes)
            if (f->CorrespondAEntree(entree))
                return true;
    }
    return false;
}

nbk::ChaineN RechercheDicoPerso::TrouveFormeAmbigue(std::shared_ptr<InfoFormeCanoniqueDicoPerso> const &entree,
                                                    bool *canonique) const
{
    if (_EstFormeAmbigue(entree, entree->Forme())) {
        if (canonique != nullptr)
            *canonique = true;
        return entree->Forme();
    }
    for (nbk::ChaineN const &f : entree->ToutesLesFormes())
        if (_EstFormeAmbigue(entree, f)) {
            if (canonique != nullptr)
                *canonique = false;
            return f;
        }
    return nbk::ChaineN();
}

// ---- Word states ----

namespace {

// The forms of the index grouped so that the collision look-up (case and
// blanks-and-punctuation folded, ligatures matched to their letters, a last "!"
// or hyphen recovered) never finds a key outside the form's own group: a group
// is a hash of the folded units (a ligature as its folded letters, a last "!" or
// hyphen dropped). A group may hold keys that the look-up would not match (two
// folded forms with one hash included); it only proves that a form has a
// single word.
class GroupesDeCollision {
public:
    // Null when the look-up's flags fold otherwise than this grouping assumes.
    static std::unique_ptr<GroupesDeCollision> Pour(Index const &index,
                                                    uint64_t drapeaux)
    {
        uint64_t constexpr kPlis = nbk::ChaineN::kMalgrayAccent | nbk::ChaineN::kMalgrayCasse |
                                   nbk::ChaineN::kMalgrayBlancsEtPonct;
        // With all three folds the look-up matches more than the folded units.
        if ((drapeaux & ~(kPlis | nbk::TableChaineNoyau::kRechercheLigatures)) != 0 || (drapeaux & kPlis) == kPlis)
            return nullptr;
        auto g = std::unique_ptr<GroupesDeCollision>(new GroupesDeCollision(nbk::ChaineN::Malgray(drapeaux & kPlis)));
        std::size_t capacite = 64;
        while (capacite < 2 * static_cast<std::size_t>(index.Taille()))
            capacite *= 2;
        g->cases.assign(capacite, Groupe());
        // The trie is walked node by node, each key's hash carried on from its
        // prefix's, rather than every key spelt out and hashed from its start.
        struct Etape {
            nbk::TableChaineNoyau::Noeud const *noeud;
            uint64_t h; // the hash of the units above the node
        };
        std::vector<Etape> pile;
        if (index.DonneRacine() != nullptr)
            pile.push_back({index.DonneRacine(), kBaseFNV});
        while (!pile.empty()) {
            Etape const e = pile.back();
            pile.pop_back();
            if (e.noeud->Suivant() != nullptr)
                pile.push_back({e.noeud->Suivant(), e.h});
            std::u16string_view const run = e.noeud->Cars().Prete();
            uint64_t avantDernier = e.h;
            uint64_t h = e.h;
            for (char16_t const c : run) {
                avantDernier = h;
                h = g->AjouteUnite(h, c);
            }
            if (e.noeud->PremierEnfant() != nullptr)
                pile.push_back({e.noeud->PremierEnfant(), h});
            if (!e.noeud->EstClef())
                continue;
            // A last "!" or hyphen is no part of the key's hash. (Only the
            // root's run is empty: the empty key has no last unit.)
            bool const sansDernier = !run.empty() && (run.back() == u'!' || UniCaractere::EstTiretOuTDU(run.back()));
            uint64_t const cle = sansDernier ? avantDernier : h;
            Groupe &groupe = *g->Case(cle != 0 ? cle : 1, true);
            for (unsigned int id : static_cast<Index::NoeudT const *>(e.noeud)->valeur) {
                if (!groupe.un)
                    groupe.id = id;
                else if (id != groupe.id)
                    groupe.plusieurs = true;
                groupe.un = true;
            }
        }
        return g;
    }

    // True when the look-up cannot find another word than ident for the form
    // (ident 0 and true when it finds none).
    bool UnSeulMot(nbk::ChaineN const &forme, unsigned int &ident) const
    {
        Groupe const *groupe = const_cast<GroupesDeCollision *>(this)->Case(Cle(forme), false);
        ident = 0;
        if (groupe == nullptr || !groupe->un)
            return true;
        if (groupe->plusieurs)
            return false;
        ident = groupe->id;
        return true;
    }

private:
    struct Groupe {
        uint64_t cle = 0;
        unsigned int id = 0;
        bool un = false;
        bool plusieurs = false;
    };

    explicit GroupesDeCollision(nbk::ChaineN::Malgray plis) : plis(plis)
    {
        // The folds of the ASCII units, asked once: every key is hashed, a
        // unit at a time.
        for (char16_t c = 0; c < 0x80; ++c) {
            asciiPlie[c] = nbk::UniCarFormeOption(c, plis);
            asciiLigature[c] = UniCaractere::EstLigature(c);
        }
    }

    static constexpr uint64_t kBaseFNV = 14695981039346656037ull;

    // FNV-1a over whole units (one multiply a unit, not one a byte: the hash
    // lives only in this table), carried on over one more unit of a key,
    // folded (a ligature as its folded letters).
    uint64_t AjouteUnite(uint64_t h, char16_t c) const
    {
        auto ajoute = [&h](char16_t u) { h = (h ^ u) * 1099511628211ull; };
        if (c < 0x80 && !asciiLigature[c]) {
            ajoute(asciiPlie[c]);
            return h;
        }
        char16_t lettres[10];
        unsigned int nb = 0;
        if (UniCaractere::EstLigature(c) && UniCaractere::DecompositionLigature(c, lettres, 10, &nb) && nb > 0 &&
            nb <= 10)
            for (unsigned int k = 0; k < nb; ++k)
                ajoute(nbk::UniCarFormeOption(lettres[k], plis));
        else
            ajoute(nbk::UniCarFormeOption(c, plis));
        return h;
    }

    // The hash of the folded units, a last "!" or hyphen left out; never 0,
    // which marks a free place.
    uint64_t Cle(nbk::ChaineN const &forme) const
    {
        std::u16string_view t = forme.Prete();
        if (!t.empty() && (t.back() == u'!' || UniCaractere::EstTiretOuTDU(t.back())))
            t.remove_suffix(1);
        uint64_t h = kBaseFNV;
        for (char16_t const c : t)
            h = AjouteUnite(h, c);
        return h != 0 ? h : 1;
    }

    // The group of the hash; when it has none, a new one (cree) or null.
    // Linear probing: the table is never more than half full.
    Groupe *Case(uint64_t cle, bool cree)
    {
        std::size_t const masque = cases.size() - 1;
        for (std::size_t i = static_cast<std::size_t>(cle ^ (cle >> 29)) & masque;; i = (i + 1) & masque) {
            Groupe &g = cases[i];
            if (g.cle == cle)
                return &g;
            if (g.cle == 0) {
                if (!cree)
                    return nullptr;
                g.cle = cle;
                return &g;
            }
        }
    }

    nbk::ChaineN::Malgray plis;
    std::array<char16_t, 0x80> asciiPlie{};
    std::array<bool, 0x80> asciiLigature{};
    std::vector<Groupe> cases;
};

} // namespace

void RechercheDicoPerso::_MettreAJourEtatsDesMotsAvecFormes(Formes const &liste, TableOriginaux &originaux,
                                                            RecordsDuSave const *duSave)
{
    // A large save (an import) would search the index once per form to learn
    // that most of them belong to one new word in state 0. Without a parent
    // dictionary the grouped index proves it for all of them in one pass; the
    // forms it cannot settle take the look-up.
    std::unique_ptr<GroupesDeCollision> groupes;
    if (fournisseur == nullptr) {
        uint64_t const nb = liste.Taille();
        if (nb >= 32 && nb * 16 >= index.Taille()) {
            uint64_t const drapeaux = OptionsAutomateDicoPerso(OptionsCollision(true)) &
                                      ~uint64_t(nbk::TableChaineNoyau::kRecherchePartout);
            groupes = GroupesDeCollision::Pour(index, drapeaux | nbk::TableChaineNoyau::kRechercheLigatures);
        }
    }
    // The records in identifier order, searched in one array rather than
    // down the tree (whose nodes lie all over the heap); a save's own records
    // are found in its table, and the array is made only for a word it did
    // not touch.
    std::vector<std::pair<unsigned int, InfoFormeDicoPerso const *>> records;
    auto record = [&](unsigned int id) -> InfoFormeDicoPerso const * {
        InfoFormeDicoPerso const *r = nullptr;
        if (duSave != nullptr && duSave->Donne(id, r))
            return r;
        if (records.empty()) {
            records.reserve(static_cast<std::size_t>(formes.Taille()));
            for (auto const &[i, enregistre] : formes)
                records.emplace_back(i, enregistre.get());
        }
        auto const p = std::lower_bound(records.begin(), records.end(), id,
                                        [](auto const &a, unsigned int i) { return a.first < i; });
        return p != records.end() && p->first == id ? p->second : nullptr;
    };
    // The forms are settled a few ahead of their turn (their group and their
    // word's record, which is asked for from memory: the records lie in the
    // order of the save, the forms come in the order of their units); the
    // record's state is read in turn, since the forms before may change it.
    struct Prevu {
        bool unSeul = false;
        unsigned int seul = 0;
        InfoFormeDicoPerso const *r = nullptr;
    };
    auto prevois = [&](nbk::ChaineN const &f) {
        Prevu p;
        if (groupes && groupes->UnSeulMot(f, p.seul)) {
            p.unSeul = true;
            if (p.seul != 0 && (p.r = record(p.seul)) != nullptr)
                __builtin_prefetch(p.r);
        }
        return p;
    };
    constexpr std::size_t kAvance = 8;
    std::array<Prevu, kAvance> prevus;
    auto devant = liste.begin();
    std::size_t nbPrevus = 0;
    for (; nbPrevus < kAvance && devant != liste.end(); ++nbPrevus, ++devant)
        prevus[nbPrevus] = prevois(*devant);
    std::size_t k = 0;
    for (nbk::ChaineN const &f : liste) {
        Prevu const p = prevus[k % kAvance];
        if (devant != liste.end()) {
            prevus[k % kAvance] = prevois(*devant);
            ++devant;
        }
        ++k;
        if (p.unSeul) {
            if (p.seul == 0)
                continue;
            if (p.r != nullptr && p.r->Etat() == 0)
                continue;
        }
        _MettreAJourEtatsDesMotsPourForme(f, originaux);
    }
    _SupprimeIdentAvecEtatEquivalentAOriginal(originaux);
}

void RechercheDicoPerso::_MettreAJourEtatsDesMotsPourForme(nbk::ChaineN const &forme, TableOriginaux &originaux)
{
    TableOptions const options = OptionsCollision(true);
    // Most forms of a large save belong to one word: without a parent
    // dictionary that word is alone, and a word in state 0 stays so, so its
    // results need not be made (an import of thousands of new words).
    if (fournisseur == nullptr) {
        unsigned int seul = 0;
        if (_SeulMotDeLaForme(forme, options, seul)) {
            std::shared_ptr<InfoFormeDicoPerso> const *record = formes.DonneValeur(seul);
            if (record != nullptr && *record && (*record)->Etat() == 0)
                return;
        }
    }
    ListeInfoFormes propres;
    ListeChaines textes;
    textes.Ajoute(forme);
    DonneMotsAvecListeSansVerrou(textes, options, propres);

    // By language, in increasing order, one form info per word.
    nbk::TableTriee<int32_t, nbk::ListeT<std::shared_ptr<InfoFormeDico>>> parLangue;
    for (auto const &f : propres)
        AjouteSansDoublon(parLangue[static_cast<int32_t>(f->Langue())], f);
    nbk::ChaineN const ident = Ident();
    for (auto &[langue, liste] : parLangue) {
        if (fournisseur != nullptr)
            if (InterfaceRechercheDico *parent = _DicoParent(static_cast<eLangue>(langue))) {
                ListeInfoFormes parentes;
                parent->DonneMots(forme, options, parentes, nullptr);
                for (auto const &f : parentes)
                    if (f)
                        liste.Ajoute(f);
            }
        nbk::TableTriee<unsigned int, nbk::ListeT<std::shared_ptr<InfoFormeDico>>> groupes;
        for (auto const &f : liste)
            AjouteSansDoublon(groupes[f->NoGroupeHomographe()], f);
        for (auto const &[no, groupe] : groupes) {
            uint64_t miens = 0;
            for (auto const &f : groupe)
                if (f->IdentDico() == ident)
                    ++miens;
            if (miens == 0)
                continue;
            uint8_t const etat = miens > 1 ? 2 : groupe.Taille() > miens ? 1 : 0;
            for (auto const &f : groupe) {
                if (f->IdentDico() != ident)
                    continue;
                std::shared_ptr<InfoFormeDicoPerso> *record = formes.DonneValeur(f->DonneNoMot());
                if (record == nullptr || !*record || (*record)->Etat() == 3)
                    continue;
                // Without a parent dictionary (a check at opening, before the
                // dictionary is registered) a collision with it cannot be seen:
                // it is not undone.
                if (fournisseur == nullptr && etat == 0 && (*record)->Etat() == 1)
                    continue;
                auto *original = originaux.DonneValeur(f->DonneNoMot());
                if (original != nullptr && (*record)->Etat() >= etat)
                    continue;
                uint8_t const avant = (*record)->Etat();
                (*record)->MetsEtat(etat);
                NoteChangementMots();
                if (original == nullptr)
                    originaux.Insere(f->DonneNoMot(), nbk::Paire<uint8_t, std::shared_ptr<InfoFormeDicoPerso>>(avant, *record));
                else
                    original->second = *record;
            }
        }
    }
}

void RechercheDicoPerso::_SupprimeIdentAvecEtatEquivalentAOriginal(TableOriginaux &originaux)
{
    for (auto it = originaux.begin(); it != originaux.end();) {
        if (it->second.second->Etat() == it->second.first)
            it = originaux.Enleve(it);
        else
            ++it;
    }
}

void RechercheDicoPerso::_AvertirDelegueChangementEtatMot(TableOriginaux const &originaux)
{
    if (delegue == nullptr)
        return;
    ListeInfoFormesDicoPerso liste;
    for (auto const &[id, o] : originaux)
        liste.Ajoute(o.second);
    if (operationEnBloc) {
        for (auto const &r : liste)
            formesANotifier.Ajoute(r);
        return;
    }
    delegue->EtatsMotDicoOntChange(*this, liste);
}

void RechercheDicoPerso::NotifierDeleguay()
{
    if (delegue != nullptr) {
        ListeInfoFormesDicoPerso const copie = formesANotifier;
        delegue->EtatsMotDicoOntChange(*this, copie);
    }
    formesANotifier.Vide();
}

void RechercheDicoPerso::VerificationEtatsMotsSurChangementDeVersion()
{
    nbk::ChaineN const version(DonneTexteVersionProduit());
    if (_InfoChaine(kChaineVersionEtats) == version)
        return;
    TableOriginaux originaux;
    {
        ParentsParLangue const parents = _TrouveParents();
        PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kEcriture);
        StParentsTrouves const parentsTenus(*this, parents);
        std::vector<nbk::ChaineN> cles;
        index.PourChaque([&](nbk::ChaineN const &cle, nbk::ListeC<unsigned int> const &) { cles.push_back(cle); });
        for (nbk::ChaineN const &cle : cles)
            _MettreAJourEtatsDesMotsPourForme(cle, originaux);
        _SupprimeIdentAvecEtatEquivalentAOriginal(originaux);
    }
    // The cleaned forms go into copies, saved in place of the entries, so that
    // the index follows them.
    ListeEntreesDicoPerso nettoyees;
    auto propre = [](nbk::ChaineN const &texte) {
        nbk::ChaineN copie(texte);
        NormaliseFormeDicoPerso(copie);
        return copie == texte;
    };
    for (auto const &[id, e] : motsCanoniques) {
        if (!e)
            continue;
        bool sale = !propre(e->Forme());
        for (InfoFormeFlechieDicoPerso const &f : e->FormesFlechies())
            sale = sale || !propre(f.Forme());
        if (!sale)
            continue;
        std::shared_ptr<InfoFormeCanoniqueDicoPerso> copie = e->Clone();
        bool change = false;
        nbk::ChaineN forme = copie->Forme();
        NormaliseFormeDicoPerso(forme);
        if (!(forme == copie->Forme())) {
            copie->MetsForme(forme, true, true);
            change = true;
        }
        for (InfoFormeFlechieDicoPerso &f : copie->FormesFlechies()) {
            nbk::ChaineN texte = f.Forme();
            NormaliseFormeDicoPerso(texte);
            if (!(texte == f.Forme())) {
                f.MetsForme(texte, true);
                change = true;
            }
        }
        if (!change)
            continue;
        copie->MetsAMorphoModifiee(true);
        if (auto *record = formes.DonneValeur(id); record != nullptr && *record)
            (*record)->MetsEtat(3);
        NoteChangementMots();
        nettoyees.Ajoute(std::move(copie));
    }
    _MetsInfoChaine(kChaineVersionEtats, version);
    if (originaux.Taille() != 0 || nettoyees.Taille() != 0)
        drapeaux |= kDrapeauAlerteMotsModifies;
    else
        drapeaux &= ~kDrapeauAlerteMotsModifies;
    if (lectureSeule)
        return;
    if (nettoyees.Taille() != 0)
        EnregistrerMots(nettoyees, nullptr);
    else
        _Enregistre(nullptr);
}

bool RechercheDicoPerso::TaireAlerteMotsModifiesApresChgmtVersion(nbk::ChaineN *erreur)
{
    if ((drapeaux & kDrapeauAlerteMotsModifies) == 0)
        return true;
    drapeaux &= ~kDrapeauAlerteMotsModifies;
    return _Enregistre(erreur);
}

} // namespace rdico
