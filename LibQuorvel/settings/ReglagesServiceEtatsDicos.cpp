// The personal-dictionary states side of the settings service: which loaded
// dictionaries take part in correction, the small state file that keeps it
// beside a dictionary folder, and its edits and three-way merge.
//
// The file is read whole (bounded) and parsed from memory, all or nothing: a
// damaged file leaves the caller's list and the context as they were. It is
// written through a temporary file, fsync and a rename, so that a failed write
// leaves the previous file whole.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/settings/DossiersDicos_p.h"
#include "LibQuorvel/settings/EcritureSure.h"
#include "LibQuorvel/settings/EtatsDicos_p.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "LibQuorvel/settings/ReglagesService_p.h"
#include "libcorekit/foundation/ListeC.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/readers/FusionInfosDicos.h"

namespace {

namespace etatsdicos {

using reglagesservice::Prefixe;
using Service = ReglagesServiceLibparlance;
using Etat = Service::EtatDicoPerso;
using Etats = Service::EtatsDicosPersos;

char const *const kErreurSerialisation =
    "Une erreur est survenue lors de la sérialisation des états des dictionnaires personnels.";
char const *const kErreurDeserialisation =
    "Une erreur est survenue lors de la désérialisation des états des dictionnaires personnels.";

// Writes the low largeur bytes of valeur, least significant first, whatever the byte order of the
// machine: 258 over 4 bytes gives 02 01 00 00. LisEntier is its inverse, so the two must change
// together.
void AjouteEntier(std::string &octets, uint64_t valeur, int largeur)
{
    for (int i = 0; i < largeur; ++i)
        octets.push_back(static_cast<char>((valeur >> (8 * i)) & 0xFF));
}

// Does no bounds check: the caller must ensure that position + largeur stays within octets.
// LisEtatsDicos does so by refusing any text under 12 bytes before its two calls.
uint64_t LisEntier(std::string_view octets, std::size_t position, int largeur)
{
    uint64_t valeur = 0;
    // The step through unsigned char matters where char is signed: a byte FF would otherwise widen
    // to a value with all its high bits set and overwrite the bytes above it.
    for (int i = 0; i < largeur; ++i)
        valeur |= static_cast<uint64_t>(static_cast<unsigned char>(octets[position + i])) << (8 * i);
    return valeur;
}

// Absent is kept apart from Refuse because RecupereEtatsDicosPersos takes a missing file for a
// success with no entries, while a refused one is an error.
enum class Lecture { Lu, Absent, Refuse };

// The whole file at chemin, at most the bound; Absent when nothing is there (a
// dangling link included), Refuse for a folder, a special file, a file too
// large or a read that fails.
Lecture LisFichier(std::filesystem::path const &chemin, std::string &octets)
{
    std::error_code erreur;
    // status follows links, so a link to a regular file is accepted. Testing the type before open
    // matters as well: opening a FIFO for reading would block until a writer came.
    std::filesystem::file_status const etat = std::filesystem::status(chemin, erreur);
    if (etat.type() == std::filesystem::file_type::not_found)
        return Lecture::Absent;
    if (erreur || !std::filesystem::is_regular_file(etat))
        return Lecture::Refuse;
    int const fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    // The file can vanish between status and open, so ENOENT is still an absence here and not an
    // error.
    if (fd < 0)
        return errno == ENOENT ? Lecture::Absent : Lecture::Refuse;
    // Closes the descriptor on each of the returns below, and also if growing octets throws.
    struct Fermeture {
        int fd;
        ~Fermeture() { ::close(fd); }
    } fermeture{fd};
    struct stat info {};
    // The type and size are taken again from the open descriptor, since the path may lead to
    // another file than the one status saw. The size is tested before the buffer is allocated, so
    // the bound also limits the memory used.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<uint64_t>(info.st_size) > reglagesservice::kTailleMaxFichierEtatsDicos)
        return Lecture::Refuse;
    // One byte more than the bound tells a file that grew since.
    octets.assign(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t lus = 0;
    // read may return fewer bytes than asked or be interrupted by a signal, hence the loop. It
    // ends at end of file or when the buffer is full.
    while (lus < octets.size()) {
        ssize_t const n = ::read(fd, octets.data() + lus, octets.size() - lus);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Lecture::Refuse;
        }
        if (n == 0)
            break;
        lus += static_cast<std::size_t>(n);
    }
    // A file that stood exactly at the bound when fstat looked, and has grown since, fills the
    // extra byte and is refused here.
    if (lus > reglagesservice::kTailleMaxFichierEtatsDicos)
        return Lecture::Refuse;
    // Drops the unread tail, whose filler zeros the parser could otherwise take for terminators or
    // flags.
    octets.resize(lus);
    return Lecture::Lu;
}

// The state of that identifier in a sorted list; null when none.
Etat const *Trouve(Etats const &etats, nbk::ChaineN const &identifiant)
{
    // The list must already be sorted with the same operator<, as FusionneEtatsDicosPersos does
    // before calling. lower_bound gives the first entry not less than the probe, which may belong
    // to another identifier, hence the equality test. The pointer refers into etats and dies with
    // any change to that list.
    auto const it = std::lower_bound(etats.begin(), etats.end(), Etat{identifiant, false});
    return it != etats.end() && it->identifiant == identifiant ? &*it : nullptr;
}

} // namespace etatsdicos

} // namespace

namespace reglagesservice {

// Both SerialiseEtatsDicos and LisEtatsDicos apply this test, so an identifier accepted for
// writing is not refused on this ground when read back.
bool EstIdentifiantDicoSur(std::string_view utf8)
{
    // The dictionary folders' rule: a state file names only what a folder
    // could hold.
    return dossiersdicos::IdentifiantPourNomFichier(std::string(utf8)).has_value();
}

// Layout: version on 4 bytes, number of entries on 8, then for each entry its UTF-8 text, a zero
// byte and a flag byte. One active entry "ab" takes 12 + 2 + 1 + 1 = 16 bytes; an empty list gives
// the 12-byte header alone. A single unacceptable entry yields nullopt for the whole list, so no
// partial file can follow.
std::optional<std::string> SerialiseEtatsDicos(ReglagesServiceLibparlance::EtatsDicosPersos const &etats)
{
    std::string octets;
    etatsdicos::AjouteEntier(octets, static_cast<uint32_t>(kVersionEtatsDicos), 4);
    etatsdicos::AjouteEntier(octets, etats.size(), 8);
    // Duplicates are refused on the UTF-8 form, the same form LisEtatsDicos compares, because one
    // repeated identifier would make the whole file unreadable.
    std::set<std::string> vus;
    for (ReglagesServiceLibparlance::EtatDicoPerso const &etat : etats) {
        std::string const utf8 = nbk::to_string(etat.identifiant);
        // A text that does not come back from its UTF-8 (a lone surrogate)
        // would be written as another identifier.
        if (!EstIdentifiantDicoSur(utf8) ||
            !(nbk::ChaineN(utf8.data(), nbk::ChaineN::kCodageUTF8, utf8.size()) == etat.identifiant) ||
            !vus.insert(utf8).second)
            return std::nullopt;
        octets += utf8;
        octets.push_back('\0');
        octets.push_back(etat.actif ? '\1' : '\0');
    }
    return octets;
}

std::optional<ReglagesServiceLibparlance::EtatsDicosPersos> LisEtatsDicos(std::string_view octets)
{
    using etatsdicos::LisEntier;
    // The length test has to come first, since LisEntier reads bytes 0 to 11 unchecked. Any
    // version other than the current one is refused; there is no conversion.
    if (octets.size() < 12 || static_cast<int32_t>(LisEntier(octets, 0, 4)) != kVersionEtatsDicos)
        return std::nullopt;
    uint64_t const nombre = LisEntier(octets, 4, 8);
    // The subtraction below cannot wrap, as at least 12 bytes are present. With 20 bytes, 8 remain
    // and at most 8 / 3 = 2 entries are possible, so a count of 3 is refused.
    std::size_t position = 12;
    // Each entry takes at least three bytes (one of text, its zero, the flag):
    // a count the rest cannot hold is refused before anything is reserved.
    if (nombre > (octets.size() - position) / 3)
        return std::nullopt;
    ReglagesServiceLibparlance::EtatsDicosPersos etats;
    etats.reserve(static_cast<std::size_t>(nombre));
    // Holds views into octets rather than copies, which is valid because octets outlives this
    // call.
    std::set<std::string_view> vus;
    for (uint64_t i = 0; i < nombre; ++i) {
        // fin is the terminator and fin + 1 the flag, so a text ending right after its terminator
        // is refused as truncated.
        std::size_t const fin = octets.find('\0', position);
        if (fin == std::string_view::npos || fin + 1 >= octets.size())
            return std::nullopt;
        std::string_view const utf8 = octets.substr(position, fin - position);
        if (!EstIdentifiantDicoSur(utf8) || !vus.insert(utf8).second)
            return std::nullopt;
        // Any flag byte other than zero reads as active, although SerialiseEtatsDicos writes just
        // 0 or 1.
        etats.push_back({nbk::ChaineN(utf8.data(), nbk::ChaineN::kCodageUTF8, utf8.size()), octets[fin + 1] != 0});
        position = fin + 2;
    }
    return etats;
}

} // namespace reglagesservice

// A snapshot in the order the context lists its dictionaries, not sorted. A type other than words
// or alerts gives an empty list.
ReglagesServiceLibparlance::EtatsDicosPersos ReglagesServiceLibparlance::DonneEtatsDicosPersos(
    ContextePerso const &contexte, dicoperso::eTypeDico type)
{
    EtatsDicosPersos etats;
    // A glossary may share a dictionary's identifier: the first one, which the
    // look-ups by identifier find, gives the state.
    std::set<nbk::ChaineN> vus;
    if (type == dicoperso::TypeDicoMots) {
        CtrlDicoPerso const &ctrl = contexte.DonneCtrlDicoPerso();
        nbk::ListeC<nbk::ChaineN> identifiants;
        ctrl.ListeDicosPersosOuverts(identifiants);
        for (nbk::ChaineN const &identifiant : identifiants)
            if (vus.insert(identifiant).second)
                etats.push_back({identifiant, ctrl.AInfoAttributDicoPerso(identifiant, CtrlDicoPerso::AttributActif)});
    } else if (type == dicoperso::TypeDicoAlertes) {
        for (std::shared_ptr<DicoAlertesPerso> const &dico : contexte.DonneAlertesPerso().DonneDicos())
            if (dico != nullptr && vus.insert(dico->DonneIdentifiant()).second)
                etats.push_back({dico->DonneIdentifiant(), dico->EstActif()});
    }
    return etats;
}

bool ReglagesServiceLibparlance::EnregistreEtatsDicosPersos(StTrace const &trace, ContextePerso const &contexte,
                                                            std::filesystem::path const &chemin,
                                                            dicoperso::eTypeDico type)
{
    return EnregistreEtatsDicosPersos(trace, chemin, DonneEtatsDicosPersos(contexte, type));
}

bool ReglagesServiceLibparlance::EnregistreEtatsDicosPersos(StTrace const &trace, std::filesystem::path const &chemin,
                                                            EtatsDicosPersos const &etats)
{
    // A refused list, a failed write and an exception all fall through to the same log line and
    // false. Serialisation is complete before the destination is touched, so an invalid list
    // leaves the existing file alone.
    try {
        std::optional<std::string> const octets = reglagesservice::SerialiseEtatsDicos(etats);
        if (octets && reglagesservice::EcrisFichierSur(chemin, *octets))
            return true;
    } catch (...) {
    }
    LOG(ERROR) << etatsdicos::Prefixe(trace) << etatsdicos::kErreurSerialisation;
    return false;
}

// Appends to etats and does not clear it, so the caller decides what it starts with. An absent
// file returns true and adds nothing.
bool ReglagesServiceLibparlance::RecupereEtatsDicosPersos(StTrace const &trace, std::filesystem::path const &chemin,
                                                          EtatsDicosPersos &etats)
{
    try {
        std::string octets;
        switch (etatsdicos::LisFichier(chemin, octets)) {
        case etatsdicos::Lecture::Absent:
            return true;
        case etatsdicos::Lecture::Lu:
            // The text is parsed into a separate list and moved over only once every entry has
            // been accepted, which is what keeps etats unchanged on a damaged file.
            if (std::optional<EtatsDicosPersos> lus = reglagesservice::LisEtatsDicos(octets)) {
                etats.insert(etats.end(), std::make_move_iterator(lus->begin()), std::make_move_iterator(lus->end()));
                return true;
            }
            break;
        case etatsdicos::Lecture::Refuse:
            break;
        }
    } catch (...) {
    }
    LOG(ERROR) << etatsdicos::Prefixe(trace) << etatsdicos::kErreurDeserialisation;
    return false;
}

bool ReglagesServiceLibparlance::InitialiseEtatsDicosPersos(StTrace const &trace, ContextePerso &contexte,
                                                            std::filesystem::path const &chemin,
                                                            dicoperso::eTypeDico type)
{
    // With no file at chemin this list stays empty, the loop does nothing and the result is true.
    EtatsDicosPersos etats;
    if (!RecupereEtatsDicosPersos(trace, chemin, etats)) {
        LOG(ERROR) << etatsdicos::Prefixe(trace)
                   << "La récupération des états des dictionnaires personnels à partir du fichier '"
                   << dossiersdicos::Cite(chemin) << "' a échoué.";
        return false;
    }
    // Every state that can be applied is, whatever failed before it: stopping
    // at the first failure left the later dictionaries in the wrong state.
    bool tousAppliques = true;
    for (EtatDicoPerso const &etat : etats) {
        // Only inactive entries lead to a change; this method never switches a dictionary on, so
        // an active entry leaves the loaded dictionary as it is.
        if (etat.actif)
            continue;
        bool applique = false;
        char const *genre = nullptr;
        try {
            if (type == dicoperso::TypeDicoMots) {
                genre = "de mots";
                applique = contexte.DonneCtrlDicoPerso().MetsInfoAttributDicoPerso(etat.identifiant,
                                                                                  CtrlDicoPerso::AttributActif, false);
            } else if (type == dicoperso::TypeDicoAlertes) {
                genre = "d'alertes";
                AlertesPerso &alertes = contexte.DonneAlertesPerso();
                std::shared_ptr<DicoAlertesPerso> const dico = alertes.DonneDico(etat.identifiant);
                // An alert dictionary that is not loaded, or is already inactive, leaves applique
                // false and is reported like a failure.
                if (dico != nullptr && dico->EstActif()) {
                    dico->MetsEstActif(alertes, false);
                    applique = true;
                }
            } else {
                // Leaving here for any other type also guarantees that genre is set whenever the
                // log line below is reached.
                return true;
            }
        } catch (...) {
            // An exception is confined to its own dictionary: it is logged, and the loop goes on
            // with the next.
            applique = false;
        }
        if (!applique) {
            LOG(ERROR) << etatsdicos::Prefixe(trace) << "L'état du dictionnaire personnel " << genre << " '"
                       << nbk::to_string(etat.identifiant) << "' n'a pu être initialisé.";
            tousAppliques = false;
        }
    }
    return tousAppliques;
}

// With source holding A inactive and B active, ajouts A, C, C and retraits B, the result is A
// active then C active. An identifier both added and removed ends up added. Without a source the
// list starts empty; with one that cannot be read, nothing is written to destination.
bool ReglagesServiceLibparlance::ModifieEtatsDicosPersos(StTrace const &trace,
                                                         std::optional<std::filesystem::path> const &source,
                                                         std::filesystem::path const &destination,
                                                         std::vector<nbk::ChaineN> const &ajouts,
                                                         std::set<nbk::ChaineN> const &retraits)
{
    EtatsDicosPersos lus;
    if (source && !RecupereEtatsDicosPersos(trace, *source, lus))
        return false;
    // An added identifier comes once, at the end, active: a second entry of
    // the same identifier would make the file unreadable.
    std::set<nbk::ChaineN> const ajoutes(ajouts.begin(), ajouts.end());
    EtatsDicosPersos etats;
    for (EtatDicoPerso &etat : lus)
        if (retraits.count(etat.identifiant) == 0 && ajoutes.count(etat.identifiant) == 0)
            etats.push_back(std::move(etat));
    // ajouts may repeat an identifier; the first occurrence fixes its place and the others are
    // skipped, since SerialiseEtatsDicos refuses duplicates.
    std::set<nbk::ChaineN> vus;
    for (nbk::ChaineN const &identifiant : ajouts)
        if (vus.insert(identifiant).second)
            etats.push_back({identifiant, true});
    return EnregistreEtatsDicosPersos(trace, destination, etats);
}

// identifiants decides which entries the result has and in what order; states for other
// identifiers are dropped. The file at resultat is written once, at the end, so each earlier
// failure leaves it alone.
bool ReglagesServiceLibparlance::FusionneEtatsDicosPersos(StTrace const &trace,
                                                          std::vector<nbk::ChaineN> const &identifiants,
                                                          std::filesystem::path const &parent,
                                                          std::filesystem::path const &gauche,
                                                          std::filesystem::path const &droite,
                                                          std::filesystem::path const &resultat)
{
    EtatsDicosPersos etatsParent;
    EtatsDicosPersos etatsGauche;
    EtatsDicosPersos etatsDroite;
    if (!RecupereEtatsDicosPersos(trace, parent, etatsParent) || !RecupereEtatsDicosPersos(trace, gauche, etatsGauche) ||
        !RecupereEtatsDicosPersos(trace, droite, etatsDroite)) {
        LOG(ERROR) << etatsdicos::Prefixe(trace)
                   << "La récupération des états des dictionnaires personnels à partir des fichiers de la fusion a "
                      "échoué.";
        return false;
    }
    // The files keep no particular order, and Trouve does a binary search, so all three lists must
    // be sorted first.
    for (EtatsDicosPersos *etats : {&etatsParent, &etatsGauche, &etatsDroite})
        std::sort(etats->begin(), etats->end());

    EtatsDicosPersos choisis;
    std::set<nbk::ChaineN> vus;
    for (nbk::ChaineN const &identifiant : identifiants) {
        // A repeated identifier would make the final serialisation refuse the whole list.
        if (!vus.insert(identifiant).second)
            continue;
        EtatDicoPerso const *p = etatsdicos::Trouve(etatsParent, identifiant);
        EtatDicoPerso const *g = etatsdicos::Trouve(etatsGauche, identifiant);
        EtatDicoPerso const *d = etatsdicos::Trouve(etatsDroite, identifiant);
        if (g != nullptr && d != nullptr) {
            if (p != nullptr) {
                // The side that differs from the parent wins. Parent active, left active, right
                // inactive: left did not change, so right's inactive is taken. If left did change,
                // right either kept the parent's value or made the same change, because a flag has
                // two values; left is right in both cases.
                choisis.push_back(g->actif != p->actif ? *g : *d);
            } else if (g->actif == d->actif) {
                choisis.push_back(*g);
            } else {
                LOG(WARNING) << etatsdicos::Prefixe(trace) << "L'état du dictionnaire " << nbk::to_string(identifiant)
                             << " diffère entre les versions gauche et droite à fusionner, et il est absent de la "
                                "version parent. On applique donc l'état par défaut (actif) à la version fusionnée "
                                "produite.";
                // The two flags differ here, so one of the entries is active, and that one is
                // taken.
                choisis.push_back(g->actif ? *g : *d);
            }
        } else if (g != nullptr) {
            // A state known to one side alone is kept as it is, without looking at the parent.
            choisis.push_back(*g);
        } else if (d != nullptr) {
            choisis.push_back(*d);
        } else {
            LOG(ERROR) << etatsdicos::Prefixe(trace) << "L'état du dictionnaire " << nbk::to_string(identifiant)
                       << " n'est pas présent dans les données de Gauche et de Droite à fusionner.";
            // An identifier found only in the parent, or nowhere, fails the whole merge instead of
            // being given a default state.
            return false;
        }
    }
    return EnregistreEtatsDicosPersos(trace, resultat, choisis);
}
