/*
 * Implements the behaviour behind the personal-dictionary records: kind masks, adjustments of
 * dictionary identifiers, and the bookkeeping of suspended synchronisation. An adjustment is
 * created with its identity and date, ordered by them, and written out as one journal line. The
 * instructions gate everything on the suspended sets: a change is recorded, and later reported,
 * only while its dictionary is suspended. Merging therefore settles the suspensions first and
 * filters the recorded changes by the result. Nothing here locks, so callers sharing a record
 * between threads must synchronise themselves.
 */
#include "libparlance/personal/ValeursDicoPerso.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <tuple>

#include "libcorekit/foundation/UUID.h"
#include "libcorekit/strings/NombresTexte.h"

namespace dicoperso {

eMasqueTypeDico DonneMasquePourTypeDico(eTypeDico type)
{
    switch (type) {
    case TypeDicoMots:
        return MasqueDicoMots;
    case TypeDicoAlertes:
        return MasqueDicoAlertes;
    }
    return eMasqueTypeDico{0};
}

bool MasquePrendType(uint32_t masque, eTypeDico type)
{
    // Comparing with the bit rather than with zero decides the unknown kinds: mask 1 with an alert
    // list gives 0 against 2, so false, while a kind whose bit is 0 gives 0 == 0, so true even for
    // mask 0.
    uint32_t const bit = DonneMasquePourTypeDico(type);
    return (masque & bit) == bit;
}

namespace {

// A digit of a UUID's text; the generator writes nothing else, so 0 stands for
// any other unit only to keep the shift defined.
int ValeurHexa(char16_t c)
{
    return std::max(0, nbk::nombres::ValeurHex(c));
}

// The 16 bytes of a UUID's text form (hyphens skipped).
std::array<uint8_t, 16> OctetsUUID(nbk::ChaineN const &texte)
{
    std::array<uint8_t, 16> octets{};
    std::size_t n = 0;
    // The pending high half of a byte, or -1 when the next digit starts a new byte. For "3f", 3 is
    // held, then (3 << 4) | 15 stores 63. A text that ends early leaves the remaining bytes at
    // zero.
    int moitie = -1;
    for (std::size_t i = 0; i < texte.Longueur() && n < octets.size(); ++i) {
        char16_t const c = texte[i];
        if (c == u'-')
            continue;
        if (moitie < 0) {
            moitie = ValeurHexa(c);
        } else {
            octets[n++] = static_cast<uint8_t>((moitie << 4) | ValeurHexa(c));
            moitie = -1;
        }
    }
    return octets;
}

char const *NomType(eTypeAjustement type)
{
    // BorneSuperieure is the default type of a record, so a journal line carrying its label shows
    // an adjustment whose type was never set.
    switch (type) {
    case RemplacerIdDicoPourPush:
        return "RemplacerIdDicoPourPush";
    case RemplacerIdDicoPourFusion:
        return "RemplacerIdDicoPourFusion";
    case BorneSuperieure:
        return "BorneSuperieure(erreur!)";
    }
    return "Invalide(erreur!)";
}

} // namespace

AjustementDicos AjustementDicos::DonneNouveauRemplacementIdDico(eTypeAjustement type, eTypeDico typeDico,
                                                               nbk::ChaineN const &idDicoAvant)
{
    AjustementDicos ajustement;
    ajustement.id = OctetsUUID(nbk::UUID::UUID1().Chaine());
    ajustement.type = type;
    ajustement.typeDico = typeDico;
    ajustement.dateCreation = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
    // A second generator call, so the replacement identifier is distinct from the adjustment's own
    // identity; it is kept as text, where the identity is kept as bytes.
    ajustement.details = DetailsRemplacerIdDico{idDicoAvant, nbk::UUID::UUID1().Chaine()};
    return ajustement;
}

std::optional<nbk::ChaineN> AjustementDicos::DonneIdDicoApres() const
{
    // The variant has a single alternative, so a default-built adjustment yields an empty
    // identifier, not nullopt; nullopt is left for a variant that an exception made valueless.
    if (auto const *remplacer = std::get_if<DetailsRemplacerIdDico>(&details))
        return remplacer->idDicoApres;
    return std::nullopt;
}

std::string AjustementDicos::DonneDateCreationLisible() const
{
    // A damaged or far-future date must not give undefined output: the date is
    // then empty and the journal keeps the raw milliseconds.
    int64_t const secondes = dateCreation / 1000;
    // This protects the cast below where time_t is narrower than 64 bits. With a 64-bit time_t it
    // never triggers, and a year too large for std::tm is caught by localtime_r returning null.
    if (secondes < std::numeric_limits<std::time_t>::min() || secondes > std::numeric_limits<std::time_t>::max())
        return {};
    std::time_t const t = static_cast<std::time_t>(secondes);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return {};
    char tampon[64];
    // The text has no name or locale-dependent part: a four-digit year takes 24 characters, as in
    // 2024-01-31T12:34:56+0100. The returned length bounds the string, so a result of 0 gives an
    // empty one.
    std::size_t const n = std::strftime(tampon, sizeof tampon, "%FT%T%z", &local);
    return std::string(tampon, n);
}

std::string AjustementDicos::DonneChainePourJournal() const
{
    static char const kHexa[] = "0123456789abcdef";
    std::string ligne = "{id:";
    for (std::size_t i = 0; i < id.size(); ++i) {
        ligne += kHexa[id[i] >> 4];
        ligne += kHexa[id[i] & 15];
        // Hyphens after bytes 3, 5, 7 and 9 give the usual 8-4-4-4-12 grouping, the text form that
        // OctetsUUID reads back.
        if (i == 3 || i == 5 || i == 7 || i == 9)
            ligne += '-';
    }
    ligne += ", type:";
    ligne += NomType(type);
    ligne += ", typeDico:";
    ligne += std::to_string(static_cast<int32_t>(typeDico));
    ligne += ", dateCreation: ";
    ligne += std::to_string(dateCreation);
    ligne += " (";
    ligne += DonneDateCreationLisible();
    ligne += ")";
    if (auto const *remplacer = std::get_if<DetailsRemplacerIdDico>(&details)) {
        ligne += ", details:(";
        ligne += nbk::to_string(remplacer->idDicoAvant);
        ligne += "->";
        ligne += nbk::to_string(remplacer->idDicoApres);
        ligne += ")";
    }
    ligne += "}";
    return ligne;
}

bool AjustementDicos::operator<(AjustementDicos const &autre) const
{
    // A std::set of adjustments uses this order for uniqueness: two with the same date and
    // identity count as duplicates even if their type or details differ, although operator== tells
    // them apart.
    return std::tie(dateCreation, id) < std::tie(autre.dateCreation, autre.id);
}

// Synchronisation instructions.

void ConsignesSynchroDicos::SuspendsSynchroPourDico(eTypeDico type, nbk::ChaineN const &idDico)
{
    // Suspending a dictionary again changes nothing and keeps the modifications already recorded
    // for it.
    dicosSuspendus[type].insert(idDico);
}

void ConsignesSynchroDicos::ActiveSynchroPourDico(eTypeDico type, nbk::ChaineN const &idDico)
{
    if (auto const sorte = dicosSuspendus.find(type); sorte != dicosSuspendus.end())
        sorte->second.erase(idDico);
    // Without this, a later suspension of the same dictionary would start with the changes of the
    // previous one.
    if (type == TypeDicoMots)
        motsModifiays.erase(idDico);
    else if (type == TypeDicoAlertes)
        alertesModifiees.erase(idDico);
}

bool ConsignesSynchroDicos::EstSynchroSuspenduePourDico(eTypeDico type, nbk::ChaineN const &idDico) const
{
    auto const sorte = dicosSuspendus.find(type);
    return sorte != dicosSuspendus.end() && sorte->second.count(idDico) != 0;
}

std::set<nbk::ChaineN> ConsignesSynchroDicos::DonneIdentsDicosSuspendusPourType(eTypeDico type) const
{
    auto const sorte = dicosSuspendus.find(type);
    return sorte == dicosSuspendus.end() ? std::set<nbk::ChaineN>() : sorte->second;
}

void ConsignesSynchroDicos::ReagisAModificationMot(nbk::ChaineN const &idDico, uint32_t noMot)
{
    // The test comes before operator[], which would otherwise create an entry for a dictionary
    // that is not suspended.
    if (EstSynchroSuspenduePourDico(TypeDicoMots, idDico))
        motsModifiays[idDico].insert(noMot);
}

void ConsignesSynchroDicos::ReagisAModificationAlerte(nbk::ChaineN const &idListe, nbk::ChaineN const &idAlerte)
{
    if (EstSynchroSuspenduePourDico(TypeDicoAlertes, idListe))
        alertesModifiees[idListe].insert(idAlerte);
}

bool ConsignesSynchroDicos::EstMotModifiay(nbk::ChaineN const &idDico, uint32_t noMot) const
{
    // The maps are public, so a recorded word may exist without a suspension; the suspension
    // decides.
    if (!EstSynchroSuspenduePourDico(TypeDicoMots, idDico))
        return false;
    auto const mots = motsModifiays.find(idDico);
    return mots != motsModifiays.end() && mots->second.count(noMot) != 0;
}

bool ConsignesSynchroDicos::EstAlerteModifiee(nbk::ChaineN const &idListe, nbk::ChaineN const &idAlerte) const
{
    if (!EstSynchroSuspenduePourDico(TypeDicoAlertes, idListe))
        return false;
    auto const alertes = alertesModifiees.find(idListe);
    return alertes != alertesModifiees.end() && alertes->second.count(idAlerte) != 0;
}

void ConsignesSynchroDicos::OubliePourTypes(uint32_t masque)
{
    for (auto &[type, idents] : dicosSuspendus) {
        // The kind's key stays with an empty set. A kind without a mask bit is emptied whatever
        // the mask.
        if (MasquePrendType(masque, type))
            idents.clear();
    }
    if ((masque & MasqueDicoMots) != 0)
        motsModifiays.clear();
    if ((masque & MasqueDicoAlertes) != 0)
        alertesModifiees.clear();
}

bool ConsignesSynchroDicos::AConsignesPourTypes(uint32_t masque) const
{
    // Only suspensions count here; recorded modifications alone do not make the answer true.
    for (auto const &[type, idents] : dicosSuspendus) {
        if (MasquePrendType(masque, type) && !idents.empty())
            return true;
    }
    return false;
}

bool ConsignesSynchroDicos::EstVide() const
{
    // Testing the map itself would not do, since resuming or forgetting leaves kinds with empty
    // sets.
    for (auto const &[type, idents] : dicosSuspendus) {
        if (!idents.empty())
            return false;
    }
    return true;
}

void ConsignesSynchroDicos::InitialiseParCopie(ConsignesSynchroDicos const &autre)
{
    if (&autre == this)
        return;
    dicosSuspendus = autre.dicosSuspendus;
    motsModifiays = autre.motsModifiays;
    alertesModifiees = autre.alertesModifiees;
}

namespace {

// Presence in the base, the first and the second version.
struct Presences {
    bool base = false;
    bool premier = false;
    bool second = false;

    // The side that differs from the base wins; when both agree, their value stays.
    bool Fusion() const
    {
        if (premier == second)
            return premier;
        // Here the two sides differ, so exactly one of them equals the base and no conflict can
        // remain. With base present, first absent and second present, the second is unchanged and
        // the first's removal wins; with only the first present, its addition wins.
        if (premier == base)
            return second;
        return premier;
    }
};

// The member pointer selects which version's flag is raised. A pair seen for the first time starts
// with all three flags false, so versions that lack it need no pass of their own; an empty set
// leaves no trace in the table.
template <typename Cle, typename Valeur>
void NotePresences(std::map<Cle, std::set<Valeur>> const &donnees, bool Presences::*drapeau,
                   std::map<std::pair<Cle, Valeur>, Presences> &table)
{
    for (auto const &[cle, valeurs] : donnees) {
        for (Valeur const &v : valeurs)
            table[{cle, v}].*drapeau = true;
    }
}

template <typename Valeur>
void FusionneModifications(std::map<nbk::ChaineN, std::set<Valeur>> const &base,
                           std::map<nbk::ChaineN, std::set<Valeur>> const &premier,
                           std::map<nbk::ChaineN, std::set<Valeur>> const &second,
                           std::set<nbk::ChaineN> const &suspendus, std::map<nbk::ChaineN, std::set<Valeur>> &resultat)
{
    std::map<std::pair<nbk::ChaineN, Valeur>, Presences> table;
    NotePresences(base, &Presences::base, table);
    NotePresences(premier, &Presences::premier, table);
    NotePresences(second, &Presences::second, table);
    for (auto const &[cle, presences] : table) {
        // suspendus is the merged set, so a change survives only if its dictionary is still
        // suspended after the merge. If the first side resumed a dictionary that the base and the
        // second had suspended, the words the second recorded for it are dropped.
        if (presences.Fusion() && suspendus.count(cle.first) != 0)
            resultat[cle.first].insert(cle.second);
    }
}

} // namespace

void ConsignesSynchroDicos::InitialiseParFusion(ConsignesSynchroDicos const &base,
                                                ConsignesSynchroDicos const &premier,
                                                ConsignesSynchroDicos const &second)
{
    dicosSuspendus.clear();
    std::map<std::pair<eTypeDico, nbk::ChaineN>, Presences> table;
    NotePresences(base.dicosSuspendus, &Presences::base, table);
    NotePresences(premier.dicosSuspendus, &Presences::premier, table);
    NotePresences(second.dicosSuspendus, &Presences::second, table);
    // The suspensions must be complete before the modifications below are merged, as they serve as
    // their filter. Kinds with nothing left suspended get no entry.
    for (auto const &[cle, presences] : table) {
        if (presences.Fusion())
            dicosSuspendus[cle.first].insert(cle.second);
    }

    motsModifiays.clear();
    alertesModifiees.clear();
    // When the merge leaves no entry for a kind, its modifications simply stay cleared.
    if (auto const mots = dicosSuspendus.find(TypeDicoMots); mots != dicosSuspendus.end())
        FusionneModifications(base.motsModifiays, premier.motsModifiays, second.motsModifiays, mots->second,
                              motsModifiays);
    if (auto const alertes = dicosSuspendus.find(TypeDicoAlertes); alertes != dicosSuspendus.end())
        FusionneModifications(base.alertesModifiees, premier.alertesModifiees, second.alertesModifiees,
                              alertes->second, alertesModifiees);
}

} // namespace dicoperso
