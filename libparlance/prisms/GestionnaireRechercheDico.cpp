/*
 * Keeps the dictionaries available for search in one list, tous, with two sub-lists, personnels
 * and glossaires, that share its entries, and runs searches over those matching a language mask
 * and a filter. Readers hold a shared lock through PriseLecture or a cursor, and a per-thread
 * record of holds lets a dictionary called during a search query the manager again without locking
 * twice. Registration and removal go through PriseEcriture, which locks exclusively and publishes
 * a new generation on release. Switching a dictionary on or off only changes an atomic flag and
 * the generation.
 */
#include "libparlance/text/GestionnaireRechercheDico.h"

#include <string>
#include <utility>

#include "libcorekit/foundation/Exceptions.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/prisms/FlexionsDico.h"
#include "libparlance/forms/IndexRechercheAvancee.h"

namespace rdico {

namespace {

constexpr std::size_t kCapaciteListes = 16;
// Bits 1 and 2 set (2 + 4), in the form MasqueDe gives for a single language.
constexpr uint32_t kFrancaisEtAnglais = 6;

// The last generation handed to a manager, for all of them: a manager made
// where another one stood never takes up its number.
std::atomic<uint64_t> gDerniereGeneration{0};

uint32_t MasqueDe(eLangue langue)
{
    // One bit per language, so masks combine with "or" and are tested with "and": the language of
    // value 2 gives 4.
    return 1u << static_cast<uint32_t>(langue);
}

// The managers this thread holds shared, with the number of holds of each. A
// handful at most: a thread rarely holds more than one manager.
struct Tenue {
    GestionnaireRechercheDico const *gestionnaire;
    unsigned nombre;
};
// Each thread sees only its own holds, so the record needs no lock. It also means that a hold must
// be released on the thread that took it, since another thread would not find it here.
thread_local nbk::ListeT<Tenue> tTenues(4);

// The pointer returned points into the list and is good only until the next addition or removal.
// Null means that this thread does not hold the manager shared.
Tenue *TenueDe(GestionnaireRechercheDico const *g)
{
    for (std::size_t i = 0; i < tTenues.Taille(); ++i)
        if (tTenues[i].gestionnaire == g)
            return &tTenues[i];
    return nullptr;
}

void CompteTenue(GestionnaireRechercheDico const *g)
{
    if (Tenue *t = TenueDe(g))
        ++t->nombre;
    else
        tTenues.Ajoute(Tenue{g, 1});
}

void DecompteTenue(GestionnaireRechercheDico const *g) noexcept
{
    for (std::size_t i = 0; i < tTenues.Taille(); ++i)
        if (tTenues[i].gestionnaire == g) {
            // An entry whose count reaches 0 is removed, because TenueDe takes the mere presence
            // of an entry as proof that the lock is held.
            if (--tTenues[i].nombre == 0)
                tTenues.Enleve(i);
            return;
        }
}

} // namespace

// A shared hold for one public operation: locks unless this thread already holds
// the manager, and counts itself in the thread's record either way so that the
// dictionaries it calls may query the manager again.
class GestionnaireRechercheDico::PriseLecture {
public:
    explicit PriseLecture(GestionnaireRechercheDico const &g_) : g(g_)
    {
        // Only the outermost hold of a thread takes the lock; inner ones just count. Asking for
        // the shared lock again could block behind a waiting writer that is itself waiting for
        // this thread. The hold that locked must therefore be the last one released.
        if (TenueDe(&g) == nullptr) {
            lecture = g.verrou.lock_shared();
            verrouille = true;
        }
        CompteTenue(&g);
    }
    ~PriseLecture()
    {
        DecompteTenue(&g);
        // The value returned by lock_shared goes back to unlock_shared, so it is kept with the
        // hold that locked.
        if (verrouille)
            g.verrou.unlock_shared(lecture);
    }
    PriseLecture(PriseLecture const &) = delete;
    PriseLecture &operator=(PriseLecture const &) = delete;

private:
    GestionnaireRechercheDico const &g;
    bool verrouille = false;
    VerrouLecteursRepartis::eLecture lecture = VerrouLecteursRepartis::eLecture::Directe;
};

// An exclusive hold; refused to a thread that holds the manager shared, which
// would wait for itself.
class GestionnaireRechercheDico::PriseEcriture {
public:
    explicit PriseEcriture(GestionnaireRechercheDico &g) : gestionnaire(g)
    {
        // Thrown before the lock is taken, so there is nothing to undo: a constructor that throws
        // never reaches the destructor. A dictionary that tries to register or remove another one
        // while it is being searched ends up here.
        if (TenueDe(&g) != nullptr)
            throw nbk::exceptions::OperationInvalide();
        g.verrou.lock();
    }
    // Every change of the personal list is made under this hold: its size is
    // published before the lock goes, whatever the writer changed.
    ~PriseEcriture()
    {
        // Size and generation are both stored before the unlock, so the next holder of the lock
        // finds them in step with the lists. This runs for every exclusive hold, even one that
        // changed nothing, such as the removal of an unknown dictionary.
        gestionnaire.nbPersonnels.store(gestionnaire.personnels.Taille(), std::memory_order_release);
        gestionnaire.NouvelleGeneration();
        gestionnaire.verrou.unlock();
    }
    PriseEcriture(PriseEcriture const &) = delete;
    PriseEcriture &operator=(PriseEcriture const &) = delete;

private:
    GestionnaireRechercheDico &gestionnaire;
};

FournisseurDicoParentRechercheDicoPerso::~FournisseurDicoParentRechercheDicoPerso() = default;

GestionnaireRechercheDico::_RechercheDicoInfo::_RechercheDicoInfo(InterfaceRechercheDico *dico_,
                                                                  std::shared_ptr<InterfaceRechercheDico> garde_)
    : dico(dico_), garde(std::move(garde_))
{
}

// ---- Cursor ----

GestionnaireRechercheDico::Iterateur::Iterateur(GestionnaireRechercheDico const &g, uint32_t langues_,
                                                unsigned filtre_)
    : gestionnaire(&g), filtre(filtre_), langues(langues_)
{
    // The same locking rule as PriseLecture, but the hold lasts as long as the cursor. Until it is
    // destroyed, writers on other threads wait, and a registration from this thread is refused.
    if (TenueDe(&g) == nullptr) {
        lecture = g.verrou.lock_shared();
        verrouille = true;
    }
    CompteTenue(&g);
    tient = true;
}

// The hold passes to the new cursor without touching the thread's count. The source is left with
// both flags false, so its destructor releases nothing, its Prochain answers false and its Objet
// null.
GestionnaireRechercheDico::Iterateur::Iterateur(Iterateur &&autre) noexcept
    : gestionnaire(autre.gestionnaire), position(autre.position), filtre(autre.filtre), langues(autre.langues),
      verrouille(std::exchange(autre.verrouille, false)), lecture(autre.lecture),
      tient(std::exchange(autre.tient, false))
{
}

GestionnaireRechercheDico::Iterateur &GestionnaireRechercheDico::Iterateur::operator=(Iterateur &&autre) noexcept
{
    if (this != &autre) {
        // The cursor's own hold is given back before its fields are overwritten; afterwards
        // nothing would remember which manager to unlock or to count down.
        Relache();
        gestionnaire = autre.gestionnaire;
        position = autre.position;
        filtre = autre.filtre;
        langues = autre.langues;
        verrouille = std::exchange(autre.verrouille, false);
        lecture = autre.lecture;
        tient = std::exchange(autre.tient, false);
    }
    return *this;
}

GestionnaireRechercheDico::Iterateur::~Iterateur()
{
    Relache();
}

void GestionnaireRechercheDico::Iterateur::Relache() noexcept
{
    // The count goes first: the lock is the last thing that keeps the lists still.
    if (tient)
        DecompteTenue(gestionnaire);
    // Clearing both flags makes a second call harmless, and turns the cursor into one that gives
    // nothing.
    tient = false;
    if (verrouille)
        gestionnaire->verrou.unlock_shared(lecture);
    verrouille = false;
}

bool GestionnaireRechercheDico::Iterateur::Prochain()
{
    if (!tient)
        return false;
    // The position is moved on before the entry is tested, so after a success it stands one past
    // the current entry. With three entries of which only the second passes, the first call stops
    // at position 2 and the next one ends at 4 and answers false.
    ListeEntrees const &tous = gestionnaire->tous;
    while (position < tous.Taille())
        if (gestionnaire->_Passe(tous[position++], langues, filtre))
            return true;
    // Past the end: one more than the size, so that Objet gives nothing.
    position = tous.Taille() + 1;
    return false;
}

InterfaceRechercheDico *GestionnaireRechercheDico::Iterateur::Objet() const
{
    // Position 0 means that Prochain has not been called yet. Otherwise the current entry is the
    // one just before the position.
    if (!tient || position == 0 || position > gestionnaire->tous.Taille())
        return nullptr;
    return gestionnaire->tous[position - 1]->dico;
}

// ---- Manager ----

GestionnaireRechercheDico::GestionnaireRechercheDico(ContextePerso const &contexte_)
    : GestionnaireRechercheDico()
{
    // Only the address is kept, so the context has to outlive the manager's use of it.
    contexte = &contexte_;
}

GestionnaireRechercheDico::GestionnaireRechercheDico()
    : tous(kCapaciteListes), personnels(kCapaciteListes), glossaires(kCapaciteListes)
{
    NouvelleGeneration();
}

void GestionnaireRechercheDico::NouvelleGeneration() noexcept
{
    // The first number given is 1. Relaxed order is enough for the counter, since an atomic
    // increment alone makes the numbers distinct; the release store lets a reader that acquires
    // the new number also see the changes made before it.
    generation.store(gDerniereGeneration.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_release);
}

GestionnaireRechercheDico::~GestionnaireRechercheDico()
{
    // In registration order: a dictionary handed over with Ajoute dies here when
    // the manager held its last share, and its owner expects the order it gave.
    for (std::size_t i = 0; i < tous.Taille(); ++i)
        tous[i].reset();
    tous.Vide();
}

ContextePerso const &GestionnaireRechercheDico::DonneContextePerso() const
{
    // A manager made with the default constructor has no context, and asking for it throws.
    if (contexte == nullptr)
        throw nbk::exceptions::PointeurInvalide();
    return *contexte;
}

// Reads the personal sub-list, so the caller must hold the manager; Prochain does through its
// cursor. An entry needs at least one language in common with the mask and must be active before
// the filter is looked at.
bool GestionnaireRechercheDico::_Passe(Entree const &entree, uint32_t langues, unsigned filtre) const
{
    InterfaceRechercheDico *dico = entree->dico;
    if ((dico->DonneMasqueLangues() & langues) == 0 || !entree->actif.load())
        return false;
    switch (filtre) {
    case eSaufDicoPrincipal:
        return !dico->EstDicoMerlace();
    case eDicoPrincipal:
        return dico->EstDicoMerlace();
    case eDicosPersos:
        // Membership is decided by the entry itself, which the sub-list shares with tous, not by a
        // property of the dictionary.
        return personnels.Trouve(entree) != ListeEntrees::kIntrouvable;
    default:
        return true;
    }
}

void GestionnaireRechercheDico::_Ajoute(Entree entree, ListeEntrees *sousListe)
{
    // The sub-list gets its copy of the shared entry first; after the move the local pointer is
    // empty. No identifier is compared here, so unlike Ajoute this never replaces an entry.
    PriseEcriture const prise(*this);
    if (sousListe != nullptr)
        sousListe->Ajoute(entree);
    tous.Ajoute(std::move(entree));
}

// Registered by bare pointer, as with AjoutGlossaire and AjoutDictionnairePersonnel: the caller
// keeps the dictionary alive for as long as it is registered. Null is ignored.
void GestionnaireRechercheDico::AjoutMerlace(InterfaceRechercheDico *dico)
{
    if (dico != nullptr)
        _Ajoute(std::make_shared<_RechercheDicoInfo>(dico), nullptr);
}

void GestionnaireRechercheDico::AjoutGlossaire(InterfaceRechercheDico *dico)
{
    if (dico != nullptr)
        _Ajoute(std::make_shared<_RechercheDicoInfo>(dico), &glossaires);
}

void GestionnaireRechercheDico::AjoutDictionnairePersonnel(RechercheDicoPerso *dico)
{
    if (dico == nullptr)
        return;
    // Outside the lock: the dictionary may look at the manager when it gets it.
    dico->MetsFournisseurDicoParent(this);
    _Ajoute(std::make_shared<_RechercheDicoInfo>(dico), &personnels);
}

void GestionnaireRechercheDico::_Enleve(InterfaceRechercheDico *dico, ListeEntrees &sousListe)
{
    PriseEcriture const prise(*this);
    // Matches on the dictionary's address, since the caller does not have the entry. Each list is
    // searched on its own and loses at most one entry; a dictionary found in neither changes
    // nothing.
    auto const deDico = [dico](Entree const &e) { return e->dico == dico; };
    std::size_t const i = sousListe.Trouve(deDico);
    if (i != ListeEntrees::kIntrouvable)
        sousListe.Enleve(i);
    std::size_t const j = tous.Trouve(deDico);
    if (j != ListeEntrees::kIntrouvable)
        tous.Enleve(j);
}

void GestionnaireRechercheDico::EnleveGlossaire(InterfaceRechercheDico *dico)
{
    _Enleve(dico, glossaires);
}

void GestionnaireRechercheDico::EnleveDictionnairePersonnel(RechercheDicoPerso *dico)
{
    _Enleve(dico, personnels);
}

void GestionnaireRechercheDico::EnleveTousLesDictionnairesPersonnels()
{
    PriseEcriture const prise(*this);
    // The personal sub-list decides what leaves tous, so it can be emptied only afterwards.
    tous.EnleveElement([this](Entree const &e) { return personnels.Trouve(e) != ListeEntrees::kIntrouvable; });
    personnels.Vide();
}

void GestionnaireRechercheDico::Ajoute(std::shared_ptr<InterfaceRechercheDico> recherche, bool personnel,
                                       bool glossaire)
{
    if (!recherche)
        return;
    // The identifier and the bare pointer are taken first, because the shared pointer is moved
    // into the entry below.
    nbk::ChaineN const ident = recherche->DonneIdentDico();
    InterfaceRechercheDico *dico = recherche.get();
    // A personal dictionary handed over gets its provider as when it is registered.
    if (personnel)
        if (auto *perso = dynamic_cast<RechercheDicoPerso *>(dico))
            perso->MetsFournisseurDicoParent(this);
    auto entree = std::make_shared<_RechercheDicoInfo>(dico, std::move(recherche));
    PriseEcriture const prise(*this);
    // When both flags are set, personal wins and the entry does not join the glossaries.
    if (personnel)
        personnels.Ajoute(entree);
    else if (glossaire)
        glossaires.Ajoute(entree);
    // One entry per identifier on this path: a newcomer with a known identifier takes the old
    // entry's place in tous, so the search order does not change.
    std::size_t const meme = tous.Trouve([&](Entree const &e) { return e->dico->DonneIdentDico() == ident; });
    if (meme == ListeEntrees::kIntrouvable) {
        tous.Ajoute(std::move(entree));
        return;
    }
    // The entry replaced leaves the sub-list it stood in.
    Entree const ancienne = std::exchange(tous[meme], std::move(entree));
    personnels.EnleveElement(ancienne);
    glossaires.EnleveElement(ancienne);
}

bool GestionnaireRechercheDico::Retire(nbk::ChaineN const &identDico)
{
    PriseEcriture const prise(*this);
    // Uses _Trouve rather than RechercheDicos, which would ask for the shared lock while this
    // thread holds the exclusive one.
    Entree const entree = _Trouve(identDico);
    if (!entree)
        return false;
    for (ListeEntrees *l : {&tous, &personnels, &glossaires}) {
        std::size_t const i = l->Trouve(entree);
        if (i != ListeEntrees::kIntrouvable)
            l->Enleve(i);
    }
    return true;
}

// Takes no lock: the caller must already hold the manager, shared or exclusive. The first entry
// with the identifier wins, and null means none.
GestionnaireRechercheDico::Entree GestionnaireRechercheDico::_Trouve(nbk::ChaineN const &identDico) const
{
    for (std::size_t i = 0; i < tous.Taille(); ++i)
        if (tous[i]->dico->DonneIdentDico() == identDico)
            return tous[i];
    return nullptr;
}

GestionnaireRechercheDico::Entree GestionnaireRechercheDico::RechercheDicos(nbk::ChaineN const &identDico) const
{
    // The hold ends on return, but the shared entry returned stays valid even if the dictionary is
    // removed from the lists meanwhile.
    PriseLecture const prise(*this);
    return _Trouve(identDico);
}

bool GestionnaireRechercheDico::Existe(nbk::ChaineN const &identDico) const
{
    return RechercheDicos(identDico) != nullptr;
}

bool GestionnaireRechercheDico::EstActif(nbk::ChaineN const &identDico) const
{
    Entree const e = RechercheDicos(identDico);
    return e && e->actif.load();
}

void GestionnaireRechercheDico::MetsEstActif(nbk::ChaineN const &identDico, bool actif)
{
    MetsActif(identDico, actif);
}

bool GestionnaireRechercheDico::MetsActif(nbk::ChaineN const &identDico, bool actif)
{
    Entree const e = RechercheDicos(identDico);
    if (e) {
        // The flag is atomic and the lists do not change, so no exclusive hold is needed and a
        // dictionary may be switched while searches run. An unknown identifier leaves the
        // generation as it was and returns false.
        e->actif.store(actif);
        // After the flag: whoever sees the new number sees the flag too.
        NouvelleGeneration();
    }
    return e != nullptr;
}

InterfaceRechercheDico *GestionnaireRechercheDico::ProxyRechercheDicoIdent(nbk::ChaineN const &identDico) const
{
    Entree const e = RechercheDicos(identDico);
    // An inactive dictionary is treated like an unknown one. The bare pointer returned carries no
    // share of the dictionary, so it is good only while something else keeps that dictionary
    // alive.
    return e && e->actif.load() ? e->dico : nullptr;
}

InterfaceRechercheDico *GestionnaireRechercheDico::ProxyRechercheDicoIdentAvecNonActif(
    nbk::ChaineN const &identDico) const
{
    Entree const e = RechercheDicos(identDico);
    return e ? e->dico : nullptr;
}

bool GestionnaireRechercheDico::EstDicoPerso(nbk::ChaineN const &identDico) const
{
    // One hold covers both look-ups, so the entry cannot leave the sub-list between them.
    PriseLecture const prise(*this);
    Entree const e = _Trouve(identDico);
    return e && personnels.Trouve(e) != ListeEntrees::kIntrouvable;
}

bool GestionnaireRechercheDico::EstGlossaire(nbk::ChaineN const &identDico) const
{
    PriseLecture const prise(*this);
    Entree const e = _Trouve(identDico);
    return e && glossaires.Trouve(e) != ListeEntrees::kIntrouvable;
}

GestionnaireRechercheDico::Iterateur GestionnaireRechercheDico::IterRechercheDicos(uint32_t masqueLangues,
                                                                                   unsigned filtre) const
{
    return Iterateur(*this, masqueLangues, filtre);
}

nbk::ListeT<InterfaceRechercheDico *> GestionnaireRechercheDico::RecherchesDicos(uint32_t masqueLangues,
                                                                                unsigned filtre) const
{
    nbk::ListeT<InterfaceRechercheDico *> liste(kCapaciteListes);
    // The cursor and its hold end with the loop; the pointers in the list returned keep nothing
    // alive.
    for (Iterateur it = IterRechercheDicos(masqueLangues, filtre); it.Prochain();)
        liste.Ajoute(it.Objet());
    return liste;
}

void GestionnaireRechercheDico::_Cherche(nbk::ChaineN const &texte, TableOptions const &options,
                                         ListeFormes &trouvees, uint32_t langues, unsigned filtre) const
{
    for (Iterateur it = IterRechercheDicos(langues, filtre); it.Prochain();) {
        // Each dictionary gets an empty list of its own, so it never sees what the others found.
        // Results are then appended in the order of tous, without removing duplicates. The manager
        // stays held shared during DonneMots.
        ListeFormes temporaire(kCapaciteListes);
        it.Objet()->DonneMots(texte, options, temporaire, nullptr);
        for (std::size_t i = 0; i < temporaire.Taille(); ++i)
            trouvees.Ajoute(std::move(temporaire[i]));
    }
}

void GestionnaireRechercheDico::_ChercheLangue(nbk::ChaineN const &texte, TableOptions const &options,
                                               ListeFormes &trouvees, eLangue langue, unsigned filtre) const
{
    uint32_t const masque = MasqueDe(langue);
    // A caller that searches one language again and again keeps its tables
    // restricted to it already: they are searched as they are, not copied.
    if (uint64_t const *langues = options.DonneValeur(BitsLanguesActives); langues != nullptr && *langues == masque) {
        _Cherche(texte, options, trouvees, masque, filtre);
        return;
    }
    // The caller's options are constant, so the restriction to one language is written into a
    // copy.
    TableOptions copie = options;
    copie[BitsLanguesActives] = masque;
    _Cherche(texte, copie, trouvees, masque, filtre);
}

void GestionnaireRechercheDico::Cherche(nbk::ChaineN const &texte, TableOptions const &options,
                                        ListeFormes &trouvees, eLangue langue) const
{
    _ChercheLangue(texte, options, trouvees, langue, eTousLesDicos);
}

// Relies on the count published by PriseEcriture: with no personal dictionary, the usual answer
// costs one atomic read, with no lock and no copy of the options.
void GestionnaireRechercheDico::ChercheMotDansDicosPersos(nbk::ChaineN const &texte, TableOptions const &options,
                                                          ListeFormes &trouvees, eLangue langue) const
{
    // A dictionary registered meanwhile is searched or not, as it would be
    // had the search come a moment earlier or later.
    if (nbPersonnels.load(std::memory_order_acquire) == 0)
        return;
    _ChercheLangue(texte, options, trouvees, langue, eDicosPersos);
}

void GestionnaireRechercheDico::ChercheMotDansMerlace(nbk::ChaineN const &texte, TableOptions const &options,
                                                      ListeFormes &trouvees, eLangue langue) const
{
    _ChercheLangue(texte, options, trouvees, langue, eDicoPrincipal);
}

void GestionnaireRechercheDico::ChercheMotDansMerlace(nbk::ChaineN const &texte, TableOptions const &options,
                                                      ListeFormes &trouvees) const
{
    // The mask only chooses which dictionaries are asked. The options go through unchanged, so the
    // active languages in them remain those the caller set.
    _Cherche(texte, options, trouvees, kFrancaisEtAnglais, eDicoPrincipal);
}

InterfaceRechercheDico *GestionnaireRechercheDico::DicoParentPourLangue(eLangue langue) const
{
    // Gives the first active main dictionary that covers the language, or null. The cursor lets go
    // of the manager on return, so the pointer is not protected by any hold.
    for (Iterateur it = IterRechercheDicos(MasqueDe(langue), eDicoPrincipal); it.Prochain();)
        if (it.Objet()->EstDicoMerlace())
            return it.Objet();
    return nullptr;
}

std::shared_ptr<InfoFormeDico> GestionnaireRechercheDico::DonneInfoFormePourNoMotIdentDico(
    int noMot, nbk::ChaineN const &identDico, UniChaine const &texte, int condition, uint16_t flexion) const
{
    if (noMot == 0)
        return nullptr;
    // Held for the whole look-up: the dictionary is used after it is found, and
    // only registration keeps it alive.
    PriseLecture const prise(*this);
    Entree const e = _Trouve(identDico);
    if (!e || !e->actif.load() || e->dico == nullptr)
        return nullptr;
    InterfaceRechercheDico &recherche = *e->dico;
    // A text given by the caller is searched as it is; only an empty one sends the look-up to the
    // index and then to the entries.
    std::u16string const brut = texte;
    nbk::ChaineN chaine{std::u16string_view(brut)};
    if (chaine.EstVide()) {
        // The word's own spelling: its canonical form, from the dictionary's
        // advanced-search index when it lends one that knows the word.
        if (IndexRechercheAvancee *index = recherche.PrendsIndexRechercheAvancee()) {
            chaine = index->FormeCanoniquePourNoMot(static_cast<unsigned int>(noMot));
            recherche.RelacheIndexRechercheAvancee(index);
        }
    }
    if (chaine.EstVide()) {
        // Else from the dictionary's entries.
        nbk::ListeT<unsigned int> nos;
        nos.Ajoute(static_cast<unsigned int>(noMot));
        nbk::ListeT<ListeInfoFormes> formesDuMot;
        recherche.DonneMotPourNos(nos, formesDuMot, nullptr, nullptr);
        // A single number was asked for, so only the first list of forms matters; without any form
        // there is no spelling to search for.
        if (formesDuMot.EstVide() || formesDuMot[0].EstVide())
            return nullptr;
        chaine = formesDuMot[0][0]->DonneChaine();
    }
    TableOptions options;
    options[MalgrayCasse] = 1;
    options[BitsLanguesActives] = kFrancaisEtAnglais;
    // Several forms per word are asked for only when an inflection is wanted, as the loop below
    // then has to choose between them.
    options[InclurePlusieursFormesParMot] = flexion != 0 ? 1 : 0;
    ListeInfoFormes trouvees;
    recherche.DonneMots(chaine, options, trouvees, nullptr);
    std::shared_ptr<InfoFormeDico> premiere;
    for (std::size_t i = 0; i < trouvees.Taille(); ++i) {
        std::shared_ptr<InfoFormeDico> const &f = trouvees[i];
        // The search goes by spelling and may bring back other words written alike, so each form
        // is checked against the word number, then against the category unless the condition is
        // -1.
        if (!f || f->DonneNoMot() != static_cast<unsigned int>(noMot))
            continue;
        if (condition != -1 && f->DonneNoCateg() != static_cast<unsigned int>(condition))
            continue;
        // Inflection numbers are bytes: a larger one is carried by no form.
        if (flexion == 0 ||
            (flexion <= 0xFF && ListeNosFlexionsContient(f->DonneNosFlexions(), static_cast<uint8_t>(flexion))))
            return f;
        // Remembers the first form that fits except for its inflection. If 12 is asked for and the
        // word's forms carry 3 and then 12, the second is returned; if none carries 12, the first
        // is returned after the loop. Null comes back only when no form fits the word and
        // category.
        if (!premiere)
            premiere = f;
    }
    return premiere;
}

} // namespace rdico
