// The store of one personal dictionary: identity, creation, opening (the header
// and the body of every file version) and the pair save of the binary file and
// its XML archive.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/foundation/UUID.h"
#include "libcorekit/lexicon/TableChaineSurDisque.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/FormatPositionnel.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/persodicts/ConversionEchangeDicoPerso.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/DicoPerso_p.h"
#include "libparlance/persodicts/EchangeDicoPerso.h"
#include "libparlance/persodicts/ImportExportationDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/TamponEcritureDico_p.h"
#include "libparlance/engine/ContextePerso.h"

namespace rdico {
namespace {

// The group name passed to Localiser with every message set through MetsErreurDico, so a message
// text changed in this file also needs its localised entry changed.
constexpr char kLingDico[] = "Ling";
constexpr char kCommentaireChargement[] = "Message d'erreur quand une erreur survient lors du chargement d'un dico perso";
constexpr char kCommentaireOuverture[] = "Message d'erreur à l'ouverture d'un dico perso";
constexpr char kCommentaireGenerique[] = "Message d'erreur générique à l'ouverture d'un dico perso";
constexpr char kCommentaireEnregistrement[] = "Erreur à l'enregistrement d'un dico perso";

// The four bytes that open the binary file. _EcrisBinaire writes them first and
// EstNumeroMagiqueValide compares them before anything else is read, so changing one makes
// existing dictionaries unreadable.
constexpr unsigned char kMagieDico[4] = {0x44, 0x50, 0xDD, 0xCC};
// Written at the head of both the word table and the entry table, and checked again by lisFormat
// in _LisCorps. It is separate from the file version, which stands once after the magic bytes.
constexpr int16_t kFormatTableDico = 100;
// The binary output goes through one buffer of this size.
constexpr std::size_t kTailleTamponDico = 1 << 20;

// Atomic because the hook may be set on one thread while a save on another thread reads it. Null
// means no hook.
std::atomic<rdico::CrochetEnregistrementDicoPerso> crochetEnregistrement{nullptr};

void EtapeEnregistrement(rdico::eEtapeEnregistrementDicoPerso etape)
{
    // The pointer is loaded once into a local, so a hook cleared between the test and the call
    // cannot lead to a call through null.
    if (rdico::CrochetEnregistrementDicoPerso c = crochetEnregistrement.load())
        c(etape);
}

// Builds the localised text of an error. A null erreur is accepted, so callers pass on their own
// optional pointer untested. The values fill the places numbered from one: with {chemin, texte},
// {1} takes the path and {2} the system text.
void MetsErreurDico(nbk::ChaineN *erreur, ContextePerso const &contexte, char const *texte, char const *commentaire,
          std::initializer_list<std::string> valeurs = {})
{
    if (erreur == nullptr)
        return;
    // The unformatted model is used as it stands when no values are given; FormatePositionnel sees
    // only models that have places to fill.
    std::string const modele = Localiser(contexte, ChaineLocalisable(texte, commentaire, kLingDico));
    *erreur = nbk::ChaineN(valeurs.size() == 0 ? modele : FormatePositionnel(modele, valeurs), nbk::ChaineN::kCodageUTF8);
}

// Every check on the bytes of a file ends here, by exception. The opening methods catch it and
// turn it into an error text, so the readers below need no failure result and can assume that what
// they return was read whole.
[[noreturn]] void EndommageDico(char const *quoi)
{
    throw nbk::exceptions::ErreurDeserialisation(
        UniChaine((std::string("Dictionnaire personnel endommagé : ") + quoi).c_str(), UniChaine::kCodageUTF8));
}

uint32_t LisU32Dico(nbk::FluxEntree &flux)
{
    unsigned int v = 0;
    nbk::Serialiseur<unsigned int>::Lis(flux, &v);
    return v;
}

uint16_t LisU16Dico(nbk::FluxEntree &flux)
{
    unsigned short v = 0;
    nbk::Serialiseur<unsigned short>::Lis(flux, &v);
    return v;
}

uint8_t LisU8Dico(nbk::FluxEntree &flux)
{
    unsigned char v = 0;
    nbk::Serialiseur<unsigned char>::Lis(flux, &v);
    return v;
}

// A count of elements each taking at least `taille` bytes: more than the bytes
// left can hold is damaged data, refused before anything is allocated.
uint64_t LisCompteDico(nbk::FluxEntree &flux, uint64_t taille)
{
    uint64_t n = 0;
    nbk::SerialiseurVarElias::Lis(flux, &n);
    // The division avoids the overflow that n * taille could have with a huge count. With 100
    // bytes left and 14 bytes an element, 100 / 14 gives 7: a count of 7 passes and 8 is refused.
    if (n > flux.DonneNbOctetsRestants() / taille)
        EndommageDico("compte trop grand");
    return n;
}

// A UTF-8 text up to its zero byte; a text without its zero byte is damaged.
nbk::ChaineN LisTexteDico(nbk::FluxEntree &flux)
{
    uint64_t const restants = flux.DonneNbOctetsRestants();
    if (restants == 0)
        EndommageDico("texte absent");
    // A stream with its bytes in memory is searched in place, with the search bounded by the bytes
    // left so that a missing zero cannot lead past the end. Other streams give a null address and
    // take the byte by byte path below.
    if (unsigned char const *adresse = flux.DonneAdresse()) {
        void const *fin = std::memchr(adresse, 0, static_cast<std::size_t>(restants));
        if (fin == nullptr)
            EndommageDico("texte sans fin");
        std::size_t const n = static_cast<std::size_t>(static_cast<unsigned char const *>(fin) - adresse);
        nbk::ChaineN texte = n == 0 ? nbk::ChaineN()
                                    : nbk::ChaineN(reinterpret_cast<char const *>(adresse), nbk::ChaineN::kCodageUTF8, n);
        // Moves past the text and its zero byte. For "chat" n is 4 and the stream advances by 5,
        // which leaves it on the next field.
        flux.Avance(n + 1);
        return texte;
    }
    std::string octets;
    for (;;) {
        // Tested before each byte, so a text cut short is reported as damage here and not by
        // whatever Donne does at the end of a stream.
        if (flux.DonneNbOctetsRestants() == 0)
            EndommageDico("texte sans fin");
        unsigned char const c = flux.Donne();
        if (c == 0)
            break;
        octets.push_back(static_cast<char>(c));
    }
    return nbk::ChaineN(octets, nbk::ChaineN::kCodageUTF8);
}

void EcrisTexteDico(nbk::FluxSortie &flux, nbk::ChaineN const &texte)
{
    texte.Ecris(flux, nbk::ChaineN::kCodageUTF8);
}

// Writes a tree's stored form as EcrisForme does, with the objects of the
// elements a little ahead asked from memory while the present one is written:
// the trees hold entries and records in identifier order, which is not the
// order they were made in, so each one is otherwise a wait on memory. The walk
// keeps each element's key and object as it meets its node, so that the write
// reads them in order from one array rather than from the nodes again (which
// lie in the order of their insertions, not in the walk's).
// ecrisElement(element) and prepare(element, etape) take that pair (first the
// key, second the object); prepare touches, at step 0, the element's object,
// at step 1 (the object is then at hand) what it points to, and at step 2 the
// texts and list nodes behind those.
template <typename Arbre, typename EcrisDrapeaux, typename EcrisElement, typename Prepare>
void EcrisFormeEnAvance(Arbre const &arbre, EcrisDrapeaux ecrisDrapeaux, EcrisElement ecrisElement, Prepare prepare)
{
    using Element = std::remove_cvref_t<decltype(*arbre.begin())>;
    using Objet = std::remove_cvref_t<decltype(*arbre.begin()->second)>;
    // The object is held by a bare pointer, which spares a change of reference count for each
    // element. The tree must therefore keep its elements unchanged until the function returns,
    // which the save ensures by holding the write lock.
    struct Vue {
        decltype(Element::first) first;
        Objet const *second;
    };
    // The form's events in order: a flags byte (odd: shifted, with the low
    // bit set) or the next element (0).
    std::vector<uint16_t> evenements;
    std::vector<Vue> vues;
    evenements.reserve(static_cast<std::size_t>(arbre.Taille()) * 2);
    vues.reserve(static_cast<std::size_t>(arbre.Taille()));
    arbre.EcrisForme([&](uint8_t d) { evenements.push_back(static_cast<uint16_t>((d << 1) | 1)); },
                     [&](Element const &e) {
                         evenements.push_back(0);
                         vues.push_back(Vue{e.first, e.second.get()});
                     });
    // Distances in elements. An object is asked for 16 elements before its write and what it
    // points to 10 before, which leaves six writes for the object to arrive before step 1 reads
    // its pointers; the texts follow at 5. The order 16 > 10 > 5 must be kept, as each step reads
    // what the one before it asked for.
    constexpr std::size_t kAvanceObjet = 16;
    constexpr std::size_t kAvanceContenu = 10;
    constexpr std::size_t kAvanceTextes = 5;
    std::size_t const nb = vues.size();
    // The loop below asks only for elements a full distance ahead, so the first ones are asked for
    // here. With 20 elements, objects 0 to 15 are asked for here and 16 to 19 while elements 0 to
    // 3 are written.
    for (std::size_t i = 0; i < std::min(nb, kAvanceObjet); ++i)
        prepare(vues[i], 0);
    for (std::size_t i = 0; i < std::min(nb, kAvanceContenu); ++i)
        prepare(vues[i], 1);
    for (std::size_t i = 0; i < std::min(nb, kAvanceTextes); ++i)
        prepare(vues[i], 2);
    std::size_t prochain = 0;
    // Replays the events in the order of the tree's own walk, so the bytes are the same as a
    // direct EcrisForme would give. Element events carry no index: the nth one stands for vues[n],
    // counted by prochain.
    for (uint16_t ev : evenements) {
        if (ev & 1) {
            ecrisDrapeaux(static_cast<uint8_t>(ev >> 1));
            continue;
        }
        if (prochain + kAvanceObjet < nb)
            prepare(vues[prochain + kAvanceObjet], 0);
        if (prochain + kAvanceContenu < nb)
            prepare(vues[prochain + kAvanceContenu], 1);
        if (prochain + kAvanceTextes < nb)
            prepare(vues[prochain + kAvanceTextes], 2);
        ecrisElement(vues[prochain]);
        ++prochain;
    }
}

template <typename T>
void DemandeEnMemoire(T const *p)
{
    // The whole object, up to eight lines: an entry's in-place lists (and the
    // counts the write reads first) lie in its last lines.
    std::size_t const taille = std::min<std::size_t>(sizeof(T), 512);
    char const *const debut = reinterpret_cast<char const *>(p);
    // A prefetch is a hint that does not fault and changes no data, so it affects speed alone. For
    // an object of 200 bytes it asks at offsets 0, 64, 128 and 192, then at 199 for an object that
    // straddles one line more.
    for (std::size_t o = 0; o < taille; o += 64)
        __builtin_prefetch(debut + o);
    // The object need not start a line: its last byte may lie one further.
    __builtin_prefetch(debut + taille - 1);
}

template <typename L>
void DemandeTete(L const &liste)
{
    // The end test matters although nothing is read: an empty list has no first element whose
    // address could be taken.
    if (liste.begin() != liste.end())
        __builtin_prefetch(&*liste.begin());
}

// The units of a text too long to live in its value.
void DemandeTexte(nbk::ChaineN const &t)
{
    // Shorter texts lie inside the ChaineN itself and came with the object that holds it, so there
    // is nothing more to ask for.
    if (t.Longueur() >= nbk::ChaineN::kSeuilStockageLocalOptimisay)
        __builtin_prefetch(t.PreteUniCString());
}

// The language value of the records of an old file, from its language byte.
uint32_t LangueSelonOctetDico(uint8_t octet)
{
    return octet == 10 ? 2 : octet == 20 ? 4 : 1;
}

std::string OctetsChemin(UniChaine const &chemin)
{
    return to_string(chemin);
}

std::string TexteErreurSysteme(int code)
{
    return std::strerror(code);
}

// ---- The pair save ----

// An output stream on a file descriptor with one buffer; the first failure of
// a write is kept and every later write is dropped.
class FluxSortieDescripteur : public nbk::FluxSortie {
public:
    explicit FluxSortieDescripteur(int fd) : fd(fd) { tampon.reserve(kTailleTamponDico); }
    bool EstALaFin() override { return true; }
    uint64_t DonnePosition() override { return position; }
    void PositionneAuDebut() override {}
    void Positionne(uint64_t) override {}
    void PositionneALaFin() override {}
    bool EstEnBonEtat() override { return erreur == 0; }
    // Returns the position before the write, as counted from the bytes offered. The count goes on
    // after a failure, so writers that record positions stay consistent with themselves while the
    // error waits for Termine.
    uint64_t Mets(unsigned char const *octets, uint64_t nb) override
    {
        uint64_t const avant = position;
        position += nb;
        if (erreur != 0)
            return avant;
        // With 1,048,000 bytes held, 1,000 more would pass the limit of 1,048,576: the buffer is
        // written out first and the new bytes then go into it. A block as large as the buffer goes
        // straight to the file, after the flush so that the order of the bytes holds.
        if (tampon.size() + nb > kTailleTamponDico) {
            Vide();
            if (nb >= kTailleTamponDico) {
                Ecris(octets, nb);
                return avant;
            }
        }
        tampon.insert(tampon.end(), octets, octets + nb);
        return avant;
    }
    void Mets(unsigned char octet) override { Mets(&octet, 1); }
    // Writes what the buffer holds and syncs the file; the error code (0 when
    // everything reached the disk).
    int Termine()
    {
        Vide();
        if (erreur == 0 && ::fsync(fd) != 0)
            erreur = errno;
        return erreur;
    }

private:
    void Vide()
    {
        if (!tampon.empty())
            Ecris(tampon.data(), tampon.size());
        tampon.clear();
    }
    void Ecris(unsigned char const *octets, uint64_t nb)
    {
        // write may take fewer bytes than offered, so the loop goes on from where it stopped. An
        // interruption by a signal is tried again; another error is kept in erreur, which ends the
        // loop and stops later writes.
        while (erreur == 0 && nb > 0) {
            ssize_t const n = ::write(fd, octets, static_cast<std::size_t>(nb));
            if (n < 0) {
                if (errno != EINTR)
                    erreur = errno;
                continue;
            }
            octets += n;
            nb -= static_cast<uint64_t>(n);
        }
    }

    int fd;
    int erreur = 0;
    uint64_t position = 0;
    std::vector<unsigned char> tampon;
};

// The file a save replaces: the target of a symbolic link, the path otherwise.
std::filesystem::path CibleEnregistrement(UniChemin const &chemin)
{
    std::filesystem::path p(OctetsChemin(chemin));
    std::error_code e;
    // The bound ends the walk on links that point to each other in a circle. When it is reached,
    // the last path found is returned.
    for (int n = 0; n < 40 && std::filesystem::is_symlink(p, e); ++n) {
        std::filesystem::path const lien = std::filesystem::read_symlink(p, e);
        if (e)
            break;
        // A relative link is read from the folder that holds it, not from the current folder:
        // /a/d.dic pointing to ../b/d.dic gives /a/../b/d.dic.
        p = lien.is_absolute() ? lien : p.parent_path() / lien;
    }
    return p;
}

// For perso.dic this gives .perso.dic.tmp, to which mkostemp adds six characters.
// SupprimeTemporairesPerimes recognises leftovers by this prefix and that length, so the three
// must change together.
std::string PrefixeTemporaire(std::filesystem::path const &cible)
{
    return "." + cible.filename().string() + ".tmp";
}

// One file of the pair, written to a temporary beside its target.
struct Temporaire {
    std::filesystem::path cible;
    std::string chemin;
    int fd = -1;

    ~Temporaire()
    {
        if (fd >= 0)
            ::close(fd);
        if (!chemin.empty())
            ::unlink(chemin.c_str());
    }
    // 0 or the error code.
    int Cree()
    {
        // rename asks for rights on the folder and not on the file it replaces, so a file made
        // read-only would be replaced without complaint. This test refuses the save instead.
        if (::access(cible.c_str(), F_OK) == 0 && ::access(cible.c_str(), W_OK) != 0)
            return errno != 0 ? errno : EACCES;
        // The temporary lies in the target's own folder, since rename cannot cross from one file
        // system to another. A bare file name has no parent, hence the ".".
        std::filesystem::path const dossier = cible.has_parent_path() ? cible.parent_path() : ".";
        std::string modele = (dossier / PrefixeTemporaire(cible)).string() + "XXXXXX";
        fd = ::mkostemp(modele.data(), O_CLOEXEC);
        if (fd < 0)
            return errno;
        // Kept only once mkostemp has made the file and replaced the X's in modele, so the
        // destructor does not remove a file this object did not create.
        chemin = modele;
        // The replacement keeps the permissions of the file it replaces.
        struct stat etat{};
        // mkostemp opens its file for the owner alone, so the mode has to be set explicitly.
        mode_t mode = 0;
        if (::stat(cible.c_str(), &etat) == 0) {
            mode = etat.st_mode & 07777;
        } else {
            // The process mask can be read only by setting it, so it is set to 0 and put back at
            // once. A new file then gets the usual rights: with a mask of 022, 0666 & ~022 gives
            // 0644.
            mode_t const masque = ::umask(0);
            ::umask(masque);
            mode = 0666 & ~masque;
        }
        ::fchmod(fd, mode);
        return 0;
    }
    int Ferme()
    {
        // The descriptor is forgotten even when close reports an error, so the destructor does not
        // close the same number a second time, by when it may belong to another file.
        int const n = ::close(fd);
        fd = -1;
        return n == 0 ? 0 : errno;
    }
    int Renomme()
    {
        if (::rename(chemin.c_str(), cible.c_str()) != 0)
            return errno;
        // An empty name tells the destructor that there is no temporary left to remove.
        chemin.clear();
        return 0;
    }
};

// A rename is an entry in the folder, and syncing the file does not cover it; the folder is synced
// so that the new name survives a power cut. A failure is not reported, since the new file is
// already in place by then.
void SynchroniseDossier(std::filesystem::path const &cible)
{
    std::filesystem::path const dossier = cible.has_parent_path() ? cible.parent_path() : ".";
    int const fd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Removes the temporaries that a save interrupted by a crash left beside the file.
void SupprimeTemporairesPerimes(UniChemin const &chemin)
{
    // An empty path occurs when a dictionary has no XML archive.
    if (chemin.EstVide())
        return;
    std::filesystem::path const cible = CibleEnregistrement(chemin);
    std::filesystem::path const dossier = cible.has_parent_path() ? cible.parent_path() : ".";
    std::string const prefixe = PrefixeTemporaire(cible);
    DIR *d = ::opendir(dossier.c_str());
    if (d == nullptr)
        return;
    while (dirent *e = ::readdir(d)) {
        std::string const nom = e->d_name;
        // Both the length and the prefix must match: for perso.dic, .perso.dic.tmpA1b2C3 is
        // removed while .perso.dic.tmp and .perso.dic.tmp.backup stay.
        if (nom.size() == prefixe.size() + 6 && nom.compare(0, prefixe.size(), prefixe) == 0)
            ::unlinkat(::dirfd(d), nom.c_str(), 0);
    }
    ::closedir(d);
}

} // namespace
} // namespace rdico

// ---- The index's data ----

void nbk::ValeurTableChaine<nbk::ListeC<unsigned int>>::Lis(FluxEntree &flux, ListeC<unsigned int> &valeur)
{
    valeur.Vide();
    // An identifier takes four bytes, which is the size the count is checked against. The list is
    // emptied first because the values are appended to it.
    for (uint64_t n = rdico::LisCompteDico(flux, 4); n > 0; --n)
        valeur.Ajoute(rdico::LisU32Dico(flux));
}

// Must stay the mirror of Lis: the count, then four bytes an identifier, in the list's order.
uint64_t nbk::ValeurTableChaine<nbk::ListeC<unsigned int>>::Ecris(FluxSortie &flux, ListeC<unsigned int> const &valeur)
{
    uint64_t const position = nbk::SerialiseurVarElias::Ecris(flux, valeur.Taille());
    for (unsigned int id : valeur)
        nbk::Serialiseur<unsigned int>::Ecris(flux, id);
    return position;
}

// Gives the identifiers between brackets, as in (3,17), and () for an empty list.
nbk::ChaineN nbk::ValeurTableChaine<nbk::ListeC<unsigned int>>::Representation(ListeC<unsigned int> const &valeur)
{
    std::u16string texte = u"(";
    bool premier = true;
    for (unsigned int id : valeur) {
        if (!premier)
            texte += u',';
        premier = false;
        for (char c : std::to_string(id))
            texte += static_cast<char16_t>(c);
    }
    texte += u')';
    return nbk::ChaineN(std::u16string_view(texte));
}

namespace rdico {

void MetsCrochetEnregistrementDicoPerso(CrochetEnregistrementDicoPerso crochet)
{
    crochetEnregistrement.store(crochet);
}

RechercheDicoPersoDelegue::~RechercheDicoPersoDelegue() = default;

RechercheDicoPerso::RechercheDicoPerso(ContextePerso const &contexte_,
                                       std::shared_ptr<CreationInfoFormeCanoniqueDicoPerso> creation_)
    : IndexRechercheAvancee(contexte_), contexte(contexte_), creation(std::move(creation_)),
      verrou(std::make_unique<VerrouDicoPerso>())
{
}

RechercheDicoPerso::~RechercheDicoPerso() = default;

// ---- Header strings and identity ----

nbk::ChaineN const &RechercheDicoPerso::_InfoChaine(ListeChainesEntete const &chaines, uint16_t n)
{
    // The first pair with the number wins when a file holds it twice, and _MetsInfoChaine changes
    // that same first pair. The result is a reference into the list, or to the shared null text
    // when the number is absent, so it must not outlive a change of the list.
    for (auto const &p : chaines)
        if (p.first == n)
            return p.second;
    return nbk::kChaineNNulle;
}

void RechercheDicoPerso::_MetsInfoChaine(uint16_t n, nbk::ChaineN const &texte)
{
    for (auto &p : infoChaines)
        if (p.first == n) {
            p.second = texte;
            return;
        }
    infoChaines.Ajoute(nbk::Paire<unsigned short, nbk::ChaineN>(n, texte));
}

bool RechercheDicoPerso::EstNumeroMagiqueValide(unsigned char const *octets, uint64_t longueur)
{
    return octets != nullptr && longueur == 4 && std::memcmp(octets, kMagieDico, 4) == 0;
}

nbk::ChaineN RechercheDicoPerso::NomComplet() const
{
    if (cheminBinaire.EstVide())
        return Nom();
    return nbk::ChaineN(cheminBinaire.DonneDernierComposantChemin());
}

bool RechercheDicoPerso::MetsNom(nbk::ChaineN const &nom, bool sansEnregistrer, nbk::ChaineN *erreur)
{
    // Under the lock: a save on another thread may be writing the header.
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kEcriture);
    _MetsInfoChaine(kChaineNom, nom);
    return sansEnregistrer || _EnregistreSansVerrou(erreur);
}

bool RechercheDicoPerso::MetsCompagnie(nbk::ChaineN const &compagnie, bool sansEnregistrer, nbk::ChaineN *erreur)
{
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kEcriture);
    _MetsInfoChaine(kChaineCompagnie, compagnie);
    return sansEnregistrer || _EnregistreSansVerrou(erreur);
}

bool RechercheDicoPerso::ModifierUUID(nbk::ChaineN *erreur)
{
    return ModifierUUID(nbk::UUID::UUID1().Chaine(), erreur);
}

bool RechercheDicoPerso::ModifierUUID(nbk::ChaineN const &ident, nbk::ChaineN *erreur)
{
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kEcriture);
    // A write that fails keeps the identifier the file still has.
    nbk::ChaineN const ancien = Ident();
    _MetsInfoChaine(kChaineIdent, ident);
    // Calls the write directly and not _EnregistreSansVerrou: the binary is written even during a
    // block operation, the XML archive is left alone and the delegate is not told. On paths, a
    // failure with avecXML false comes before the rename, so the file still has the identifier
    // restored below.
    if (_EcrisFichiers(false, erreur))
        return true;
    _MetsInfoChaine(kChaineIdent, ancien);
    return false;
}

// ---- Paths and streams ----

void RechercheDicoPerso::_MetsChemins(UniChemin const &binaire, UniChemin const &xml)
{
    flux = FluxDicoPerso();
    cheminBinaire = binaire;
    cheminXML = xml;
}

void RechercheDicoPerso::_MetsFlux(FluxDicoPerso const &f)
{
    cheminBinaire = UniChemin();
    cheminXML = UniChemin();
    flux = f;
}

std::shared_ptr<nbk::FluxEntree> RechercheDicoPerso::_FluxEntreeBinaire() const
{
    // A stream lent by the caller comes first. Without one, a missing file gives null while an
    // oversized one throws, so callers must handle both.
    if (flux.entreeBinaire)
        return flux.entreeBinaire;
    if (cheminBinaire.EstVide() || !nbk::Fichier::FichierExiste(cheminBinaire))
        return nullptr;
    // Read whole into memory: the file is at most 256 MiB, checked first.
    if (nbk::Fichier::TailleFichier(cheminBinaire) > kTailleMaxFichier)
        EndommageDico("fichier trop grand");
    return std::make_shared<nbk::TamponMemoire>(nbk::TamponMemoire::DepuisFichier(cheminBinaire));
}

// ---- Creation ----

void RechercheDicoPerso::_Nouveau(nbk::ChaineN const &nom, nbk::ChaineN const &ident)
{
    // Signals the change of words before the tables are emptied. Everything from the former
    // dictionary goes, header strings included, so the two strings set here are the only ones a
    // new dictionary has.
    NoteChangementMots();
    infoChaines.Vide();
    formes.Vide();
    motsCanoniques.Vide();
    index.Vide();
    _MetsInfoChaine(kChaineNom, nom);
    drapeaux = 0;
    compteurFusion = 0;
    versionLue = kVersionFichier;
    // An empty identifier asks for a new one; a caller that recreates a known dictionary passes
    // the identifier to keep.
    _MetsInfoChaine(kChaineIdent, ident.EstVide() ? nbk::UUID::UUID1().Chaine() : ident);
}

bool RechercheDicoPerso::Nouveau(FluxDicoPerso const &f, nbk::ChaineN const &nom, nbk::ChaineN *erreur)
{
    _MetsFlux(f);
    _Nouveau(nom, nbk::ChaineN());
    return _Enregistre(erreur);
}

bool RechercheDicoPerso::Nouveau(UniChemin const &binaire, UniChemin const &xml, nbk::ChaineN const &nom,
                                 nbk::ChaineN *erreur, nbk::ChaineN const &ident, bool enregistrer)
{
    _MetsChemins(binaire, xml);
    _Nouveau(nom, ident);
    // With enregistrer false the dictionary exists in memory alone, and the result is true because
    // nothing was attempted.
    return !enregistrer || _Enregistre(erreur);
}

// ---- Header ----

bool RechercheDicoPerso::_LisEnteteChaines(ContextePerso const &contexte, std::shared_ptr<nbk::FluxEntree> const &entree,
                                           uint32_t &version, ListeChainesEntete &chaines, nbk::ChaineN *erreur,
                                           bool nouvelIdent)
{
    try {
        entree->PositionneAuDebut();
        unsigned char magie[4] = {};
        if (entree->Donne(4, magie) != 4 || !EstNumeroMagiqueValide(magie, 4)) {
            MetsErreurDico(erreur, contexte, "Format inconnu pour le dictionnaire", kCommentaireChargement);
            return false;
        }
        version = LisU32Dico(*entree);
        // Refused before any further byte is read, as the layout of a later version is not known
        // here. Older versions go on and are told apart by their number.
        if (version > kVersionFichier) {
            MetsErreurDico(erreur, contexte, "Format trop récent pour le dictionnaire", kCommentaireChargement);
            return false;
        }
        // These versions have no numbered list: the name comes first and the identifier second,
        // both read even when the identifier is about to be replaced, since the body starts after
        // them.
        if (version <= kVersionNomEtIdent) {
            nbk::ChaineN const nom = LisTexteDico(*entree);
            nbk::ChaineN ident = LisTexteDico(*entree);
            if (nouvelIdent)
                ident = nbk::UUID::UUID1().Chaine();
            chaines.Ajoute(nbk::Paire<unsigned short, nbk::ChaineN>(kChaineIdent, ident));
            chaines.Ajoute(nbk::Paire<unsigned short, nbk::ChaineN>(kChaineNom, nom));
            return true;
        }
        // A pair takes at least three bytes: its number and the text's zero.
        uint64_t const n = LisCompteDico(*entree, 3);
        chaines.Vide();
        bool identRemplace = false;
        for (uint64_t i = 0; i < n; ++i) {
            uint16_t const no = LisU16Dico(*entree);
            nbk::ChaineN texte = LisTexteDico(*entree);
            // Only the first identifier pair is replaced, since _InfoChaine returns the first
            // match. A list without such a pair gets none.
            if (nouvelIdent && no == kChaineIdent && !identRemplace) {
                texte = nbk::UUID::UUID1().Chaine();
                identRemplace = true;
            }
            chaines.Ajoute(nbk::Paire<unsigned short, nbk::ChaineN>(no, std::move(texte)));
        }
        return true;
    } catch (nbk::exceptions::Exception const &e) {
        MetsErreurDico(erreur, contexte, "Une erreur est survenue\u00A0: {1}", kCommentaireGenerique,
             {to_string(e.MessageComplet())});
        return false;
    }
}

bool RechercheDicoPerso::_IdentDicoPourFlux(ContextePerso const &contexte, std::shared_ptr<nbk::FluxEntree> const &entree,
                                            nbk::ChaineN *ident, nbk::ChaineN *erreur)
{
    if (!entree) {
        MetsErreurDico(erreur, contexte, "Impossible d’ouvrir le dictionnaire", kCommentaireChargement);
        return false;
    }
    uint32_t version = 0;
    ListeChainesEntete chaines;
    if (!_LisEnteteChaines(contexte, entree, version, chaines, erreur, false))
        return false;
    // The identifier is an empty text when the header has none; the result is still true, as the
    // header itself was readable.
    if (ident != nullptr)
        *ident = _InfoChaine(chaines, kChaineIdent);
    return true;
}

bool RechercheDicoPerso::IdentDicoPourChemin(ContextePerso const &contexte, UniChemin const &chemin,
                                             nbk::ChaineN *ident, nbk::ChaineN *erreur)
{
    // A missing file is not an error to report: the result is false and erreur is left as it was.
    // A file that exists but cannot be opened does set a message.
    if (!nbk::Fichier::FichierExiste(chemin))
        return false;
    try {
        auto entree = std::make_shared<nbk::Fichier>(chemin, nbk::Fichier::kLecture);
        return _IdentDicoPourFlux(contexte, entree, ident, erreur);
    } catch (nbk::exceptions::Exception const &) {
        MetsErreurDico(erreur, contexte, "Impossible d’ouvrir le dictionnaire", kCommentaireChargement);
        return false;
    }
}

bool RechercheDicoPerso::IdentDicoPourFlux(ContextePerso const &contexte, FluxDicoPerso const &f, nbk::ChaineN *ident,
                                           nbk::ChaineN *erreur)
{
    return _IdentDicoPourFlux(contexte, f.entreeBinaire, ident, erreur);
}

UniChaine RechercheDicoPerso::DonneAttributNom(ContextePerso const &contexte,
                                               std::shared_ptr<nbk::FluxEntree> const &entree)
{
    if (!entree)
        return UniChaine();
    uint32_t version = 0;
    ListeChainesEntete chaines;
    // No error text is asked for, so an unreadable header and a header without a name both give an
    // empty text.
    if (!_LisEnteteChaines(contexte, entree, version, chaines, nullptr, false))
        return UniChaine();
    return UniChaine(_InfoChaine(chaines, kChaineNom).Prete());
}

UniChaine RechercheDicoPerso::DonneAttributNom(ContextePerso const &contexte, UniChemin const &chemin)
{
    if (!nbk::Fichier::FichierExiste(chemin))
        return UniChaine();
    try {
        return DonneAttributNom(contexte, std::make_shared<nbk::Fichier>(chemin, nbk::Fichier::kLecture));
    } catch (nbk::exceptions::Exception const &) {
        return UniChaine();
    }
}

// ---- Opening ----

bool RechercheDicoPerso::Ouvre(UniChemin const &binaire, UniChemin const &xml, nbk::ChaineN *erreur,
                               bool tenteRecuperation)
{
    _MetsChemins(binaire, xml);
    if (!nbk::Fichier::FichierExiste(cheminBinaire)) {
        MetsErreurDico(erreur, contexte, "Le fichier «\u00A0{1}\u00A0» est introuvable", kCommentaireOuverture,
             {to_string(cheminBinaire)});
        return false;
    }
    // Done before reading, and only at opening by path. A temporary left behind was never renamed,
    // so the file under its real name is the last one whose save got as far as the rename.
    SupprimeTemporairesPerimes(cheminBinaire);
    SupprimeTemporairesPerimes(cheminXML);
    return _Ouvre(erreur, tenteRecuperation, false);
}

bool RechercheDicoPerso::Ouvre(FluxDicoPerso const &f, nbk::ChaineN *erreur, bool tenteRecuperation,
                               bool nouvelIdent)
{
    _MetsFlux(f);
    if (!flux.entreeBinaire)
        return false;
    return _Ouvre(erreur, tenteRecuperation, nouvelIdent);
}

// Tries the binary, then the XML archive if recovery is asked for and an archive stream can be
// had. A true result may come with a text: after a recovery, erreur receives the recovery's
// message in place of the read error. A plain successful opening leaves erreur untouched.
bool RechercheDicoPerso::_Ouvre(nbk::ChaineN *erreur, bool tenteRecuperation, bool nouvelIdent)
{
    rapportRecuperation.reset();
    nbk::ChaineN erreurLecture;
    nbk::ChaineN identLu;
    if (_OuvreBinaire(&erreurLecture, nouvelIdent, identLu))
        return true;
    if (!tenteRecuperation || !_FluxEntreeXML()) {
        if (erreur != nullptr)
            *erreur = erreurLecture;
        return false;
    }
    nbk::ChaineN erreurRecuperation;
    // identLu is filled if the header could be read before the body failed, which lets the
    // recovery know the identifier; it is empty when the header was unreadable too.
    if (RecupereAvecArchiveXML(&erreurRecuperation, identLu)) {
        if (erreur != nullptr)
            *erreur = erreurRecuperation;
        return true;
    }
    if (erreur != nullptr) {
        nbk::ChaineN echec;
        // When both ways fail the caller gets both reasons on two lines, the read error first,
        // because the second alone would hide why a recovery was needed.
        MetsErreurDico(&echec, contexte, "La récupération depuis l’archive a échoué\u00A0: {1}", kCommentaireChargement,
                       {to_string(UniChaine(erreurRecuperation.Prete()))});
        *erreur = nbk::ChaineN(std::u16string(erreurLecture.Prete()) + u"\n" + std::u16string(echec.Prete()));
    }
    return false;
}

bool RechercheDicoPerso::_OuvreBinaire(nbk::ChaineN *erreur, bool nouvelIdent, nbk::ChaineN &identLu)
{
    std::shared_ptr<nbk::FluxEntree> entree;
    try {
        entree = _FluxEntreeBinaire();
    } catch (nbk::exceptions::Exception const &e) {
        MetsErreurDico(erreur, contexte, "Une erreur est survenue\u00A0: {1}", kCommentaireGenerique,
             {to_string(e.MessageComplet())});
        return false;
    }
    if (!entree) {
        MetsErreurDico(erreur, contexte, "Impossible d’ouvrir le dictionnaire", kCommentaireChargement);
        return false;
    }
    // Repeats the limit of _FluxEntreeBinaire because a stream lent by the caller has not passed
    // through the check made there on files.
    if (entree->Taille() > kTailleMaxFichier) {
        MetsErreurDico(erreur, contexte, "Une erreur est survenue\u00A0: {1}", kCommentaireGenerique,
             {"Dictionnaire personnel endommagé : fichier trop grand"});
        return false;
    }
    uint32_t version = 0;
    ListeChainesEntete chaines;
    if (!_LisEnteteChaines(contexte, entree, version, chaines, erreur, nouvelIdent))
        return false;
    // Set before the body is read, so that _Ouvre has it for the recovery when _LisCorps throws.
    identLu = _InfoChaine(chaines, kChaineIdent);
    try {
        _LisCorps(*entree, version);
    } catch (nbk::exceptions::Exception const &e) {
        // Nothing half read stays: the dictionary is left empty.
        NoteChangementMots();
        formes.Vide();
        motsCanoniques.Vide();
        index.Vide();
        MetsErreurDico(erreur, contexte, "Une erreur est survenue\u00A0: {1}", kCommentaireGenerique,
             {to_string(e.MessageComplet())});
        return false;
    } catch (std::exception const &) {
        NoteChangementMots();
        formes.Vide();
        motsCanoniques.Vide();
        index.Vide();
        MetsErreurDico(erreur, contexte, "Une erreur est survenue", kCommentaireGenerique);
        return false;
    }
    // The header strings and the version replace the members only once the body has been accepted,
    // so a failed opening does not give the dictionary the strings of a file it did not load.
    infoChaines = std::move(chaines);
    versionLue = version;
    VerificationEtatsMotsSurChangementDeVersion();
    return true;
}

// Reads everything into local tables, checks them against each other and only then moves them into
// the members, so an exception on the way leaves the members as they were. The order of the reads
// is the file's layout: each one must consume exactly its bytes for the next to fall in place.
void RechercheDicoPerso::_LisCorps(nbk::FluxEntree &entree, uint32_t version)
{
    uint32_t langueParDefaut = 1;
    // The byte is read whenever the version is below the current one, even if langueParRecord then
    // makes the records carry their own language: leaving it unread would shift the whole body by
    // one byte.
    if (version < kVersionFichier)
        langueParDefaut = LangueSelonOctetDico(LisU8Dico(entree));
    uint32_t const drapeauxLus = version <= kVersionNomEtIdent ? 0 : LisU32Dico(entree);
    uint32_t const compteurLu = LisU32Dico(entree);
    bool const langueParRecord = version > kVersionLangueParFichier;

    auto lisFormat = [&entree] {
        short format = 0;
        nbk::Serialiseur<short>::Lis(entree, &format);
        if (format != kFormatTableDico)
            throw nbk::exceptions::TableNonValide(UniChaine(u"Version non gérée"));
    };
    auto lisDrapeaux = [&entree] { return LisU8Dico(entree); };

    // The word records: key, identifier, (language), form, state word, category;
    // at least 13 bytes and the node's flags byte each.
    nbk::TableTriee<unsigned int, std::shared_ptr<InfoFormeDicoPerso>> formesLues;
    lisFormat();
    uint64_t const nbFormes = LisCompteDico(entree, 14);
    formesLues.LisForme(nbFormes, lisDrapeaux, [&] {
        uint32_t const cle = LisU32Dico(entree);
        uint32_t const ident = LisU32Dico(entree);
        // The language must be known before the record is made, as the creation object takes it as
        // argument; this is why it stands ahead of the form in the file.
        uint32_t const langue = langueParRecord ? LisU8Dico(entree) : langueParDefaut;
        std::shared_ptr<InfoFormeDicoPerso> record = creation->CreeInfoFormeDicoPerso(langue);
        record->MetsIdentificateur(ident);
        record->MetsForme(LisTexteDico(entree));
        // One word holds three values. For 0x2305 the state is 0x05, the info 3 and the
        // morphological info 2. _EcrisBinaire packs them the same way.
        uint16_t const mot = LisU16Dico(entree);
        record->MetsEtat(static_cast<uint8_t>(mot & 0xFF));
        record->MetsInfo(static_cast<uint8_t>((mot >> 8) & 0xF));
        record->MetsInfoMorpho(static_cast<uint8_t>((mot >> 12) & 0xF));
        record->MetsCateg(LisU16Dico(entree));
        return nbk::Paire<unsigned int, std::shared_ptr<InfoFormeDicoPerso>>(cle, std::move(record));
    });

    // The entries: key, (language), then the entry's record (at least 16 bytes).
    nbk::TableTriee<unsigned int, std::shared_ptr<InfoFormeCanoniqueDicoPerso>> entreesLues;
    lisFormat();
    uint64_t const nbEntrees = LisCompteDico(entree, 17);
    entreesLues.LisForme(nbEntrees, lisDrapeaux, [&] {
        uint32_t const cle = LisU32Dico(entree);
        uint32_t const langue = langueParRecord ? LisU8Dico(entree) : langueParDefaut;
        std::shared_ptr<InfoFormeCanoniqueDicoPerso> e = creation->CreeInfoFormeCanoniqueDicoPerso(langue);
        e->Lis(entree);
        // The key is stored twice, in the table and in the entry. The lookups go by key and the
        // index by identifier, so a difference between the two would make the index lead to the
        // wrong entry.
        if (e->Identificateur() != cle)
            EndommageDico("identifiant d'entrée incohérent");
        return nbk::Paire<unsigned int, std::shared_ptr<InfoFormeCanoniqueDicoPerso>>(cle, std::move(e));
    });
    // Every word has its entry and every entry its word.
    if (formesLues.Taille() != entreesLues.Taille())
        EndommageDico("tables de tailles différentes");
    // With equal sizes one direction is enough, keys being unique in a table: if three words are
    // all found among three entries, no entry is left without its word.
    for (auto const &[cle, record] : formesLues)
        if (!entreesLues.Contient(cle))
            EndommageDico("mot sans entrée");

    nbk::TableChaine<nbk::ListeC<unsigned int>> indexLu;
    nbk::Serialiseur<nbk::TableChaineNoyau>::Lis(entree, &indexLu);
    // The index must list exactly the forms of the entries: every non-empty form
    // of every entry is found under its key, no key names an entry twice, and the
    // index holds no more pairs than that (so none it should not).
    uint64_t nbPaires = 0;
    bool valide = true;
    indexLu.PourChaque([&](nbk::ChaineN const &cle, nbk::ListeC<unsigned int> const &idents) {
        if (cle.EstVide() || idents.Taille() == 0)
            valide = false;
        nbPaires += idents.Taille();
        if (valide && idents.Taille() > 1) {
            std::vector<unsigned int> ids(idents.begin(), idents.end());
            std::sort(ids.begin(), ids.end());
            // Sorting brings equal identifiers side by side. A key listing (7,7) must be refused
            // here, or its extra pair could make up in the total for a pair missing elsewhere.
            valide = std::adjacent_find(ids.begin(), ids.end()) == ids.end();
        }
    });
    uint64_t nbAttendues = 0;
    for (auto const &[cle, e] : entreesLues) {
        if (!valide)
            break;
        for (nbk::ChaineN const &f : e->ToutesLesFormes()) {
            // (Keys are never empty, so an entry's empty form is not indexed.)
            if (f.EstVide())
                continue;
            // Counts the pairs the entries call for. If entry 7 has the forms "chat" and "chats"
            // and entry 9 has "chat", three are expected: chat to 7 and 9, chats to 7. An index
            // that also sent "chien" to 7 would hold four pairs and be refused below, although
            // each expected one was found.
            ++nbAttendues;
            nbk::ListeC<unsigned int> const *ids = indexLu.Trouve(f);
            if (ids == nullptr || !ids->Contient(cle)) {
                valide = false;
                break;
            }
        }
    }
    if (!valide || nbPaires != nbAttendues)
        EndommageDico("index des formes incohérent");

    for (auto const &[cle, e] : entreesLues)
        if (creation->EstMasqueLanguesGere(e->Langue()))
            e->NettoieTraitsInvalides();

    // From here nothing more is read or checked. The change of words is signalled last, once the
    // tables and the index are those of the new content.
    drapeaux = drapeauxLus;
    compteurFusion = compteurLu;
    formes = std::move(formesLues);
    motsCanoniques = std::move(entreesLues);
    index = std::move(indexLu);
    NoteChangementMots();
}

// ---- Writing ----

void RechercheDicoPerso::_EcrisBinaire(nbk::FluxSortie &cible) const
{
    // The header, records and entries go through one block; the index writes
    // its own.
    TamponEcritureDico sortie(cible);
    sortie.Mets(kMagieDico, 4);
    // The current version is written whatever versionLue says, so saving an old file converts it.
    // The layout below must remain the one _LisCorps expects for this version: no language byte
    // for the file, and one for each record and entry.
    nbk::Serialiseur<unsigned int>::Ecris(sortie, kVersionFichier);
    nbk::SerialiseurVarElias::Ecris(sortie, infoChaines.Taille());
    for (auto const &p : infoChaines) {
        nbk::Serialiseur<unsigned short>::Ecris(sortie, p.first);
        EcrisTexteDico(sortie, p.second);
    }
    nbk::Serialiseur<unsigned int>::Ecris(sortie, drapeaux);
    nbk::Serialiseur<unsigned int>::Ecris(sortie, compteurFusion);

    auto ecrisDrapeaux = [&sortie](uint8_t d) { sortie.U8(d); };
    nbk::Serialiseur<short>::Ecris(sortie, kFormatTableDico);
    nbk::SerialiseurVarElias::Ecris(sortie, formes.Taille());
    EcrisFormeEnAvance(
        formes, ecrisDrapeaux,
        [&sortie](auto const &p) {
            InfoFormeDicoPerso const &r = *p.second;
            sortie.U32(p.first);
            sortie.U32(r.Identificateur());
            sortie.U8(static_cast<unsigned char>(r.Langue()));
            sortie.Texte(r.Forme());
            // The values are shifted without a mask, so Info must fit in four bits: a value of 16
            // would run into the bits of InfoMorpho. The reader masks each to four bits.
            uint16_t const mot = static_cast<uint16_t>(r.Etat() | (r.Info() << 8) | (r.InfoMorpho() << 12));
            sortie.U16(mot);
            sortie.U16(r.Categ());
        },
        [](auto const &p, int etape) {
            if (!p.second)
                return;
            // Step 1 has nothing to do for a word record, whose form is a direct member; step 2
            // asks for the units of a long form.
            if (etape == 0)
                DemandeEnMemoire(p.second);
            else if (etape == 2)
                DemandeTexte(p.second->Forme());
        });
    nbk::Serialiseur<short>::Ecris(sortie, kFormatTableDico);
    nbk::SerialiseurVarElias::Ecris(sortie, motsCanoniques.Taille());
    EcrisFormeEnAvance(
        motsCanoniques, ecrisDrapeaux,
        [&sortie](auto const &p) {
            sortie.U32(p.first);
            sortie.U8(static_cast<unsigned char>(p.second->Langue()));
            p.second->Ecris(sortie);
        },
        [](auto const &p, int etape) {
            InfoFormeCanoniqueDicoPerso const *e = p.second;
            if (!e)
                return;
            if (etape == 0) {
                DemandeEnMemoire(e);
                return;
            }
            if (etape == 1) {
                DemandeTete(e->FormesFlechies());
                DemandeTete(e->PreteTraits());
                DemandeTete(e->PreteTraitsChaine());
                return;
            }
            // The lists' later nodes and their texts (the heads are at hand).
            DemandeTexte(e->Forme());
            for (auto const &f : e->FormesFlechies())
                DemandeTexte(f.Forme());
            for (auto const &t : e->PreteTraitsChaine())
                DemandeTexte(t.second);
        });
    // Must come before the index: the index goes straight to cible, and bytes still held in the
    // block would otherwise land after it.
    sortie.Termine();
    nbk::Serialiseur<nbk::TableChaineNoyau>::Ecris(cible, index);
}

void RechercheDicoPerso::_EcrisXML(nbk::FluxSortie &sortie) const
{
    // The archive is an XML export with the identifier in its root, written even
    // for a dictionary without words.
    ImportExportationDicoPerso exportation(contexte, const_cast<RechercheDicoPerso *>(this));
    exportation.identArchive = Ident();
    exportation.archive = true;
    exportation.ExporteFichier(sortie, ImportExportationDicoPerso::CodageUtf8, ImportExportationDicoPerso::ContenuXML);
}

// Writes the current content to streams or to paths, without telling the delegate or looking at
// operationEnBloc, which is the work of _EnregistreSansVerrou. The callers hold the write lock, so
// the binary and the archive describe the same state.
bool RechercheDicoPerso::_EcrisFichiers(bool avecXML, nbk::ChaineN *erreur)
{
    if (lectureSeule) {
        MetsErreurDico(erreur, contexte, "Le dictionnaire personnel «\u00A0{1}\u00A0» est en lecture seule",
             kCommentaireEnregistrement, {to_string(UniChaine(NomComplet().Prete()))});
        return false;
    }
    // On streams: each stream receives exactly the new content.
    if (cheminBinaire.EstVide()) {
        auto remplis = [](std::shared_ptr<nbk::FluxSortie> const &s, uint64_t prevus, auto &&ecris) {
            // An absent stream is not a failure: a caller may give an output for the binary alone.
            if (!s)
                return true;
            if (auto *tampon = dynamic_cast<nbk::TamponMemoire *>(s.get())) {
                // Emptied first, or the end of a longer former content would remain after the new
                // one.
                tampon->Vide();
                // Room for the content at once, rather than grown by doubling
                // (a copy each time) from the little a new dictionary took.
                // (Bytes lent by the caller stay where they are until they
                // overflow, as before.)
                if (tampon->EstProprietaire())
                    tampon->Reserve(prevus);
            }
            s->PositionneAuDebut();
            ecris(*s);
            return s->EstEnBonEtat();
        };
        // About what a French word list takes a record, an entry and a key.
        uint64_t const prevus = 40 * formes.Taille() + 80 * motsCanoniques.Taille() + 64 * index.Taille() + 4096;
        bool reussi = remplis(flux.sortieBinaire, prevus, [this](nbk::FluxSortie &s) { _EcrisBinaire(s); });
        if (avecXML)
            reussi = remplis(flux.sortieXML, 0, [this](nbk::FluxSortie &s) { _EcrisXML(s); }) && reussi;
        if (!reussi)
            MetsErreurDico(erreur, contexte, "Impossible d’enregistrer le dictionnaire personnel «\u00A0{1}\u00A0»\u00A0: {2}",
                 kCommentaireEnregistrement, {to_string(UniChaine(Nom().Prete())), TexteErreurSysteme(EIO)});
        return reussi;
    }

    // On paths: both temporaries written and synced, then renamed in turn.
    auto echec = [&](UniChemin const &chemin, int code) {
        MetsErreurDico(erreur, contexte, "Impossible d’enregistrer le dictionnaire personnel «\u00A0{1}\u00A0»\u00A0: {2}",
             kCommentaireEnregistrement, {to_string(chemin), TexteErreurSysteme(code)});
        return false;
    };
    bool const xml = avecXML && !cheminXML.EstVide();
    // Both are declared before the first step, so whichever return is taken their destructors
    // remove a temporary that was not renamed.
    Temporaire binaire, archive;
    binaire.cible = CibleEnregistrement(cheminBinaire);
    if (int code = binaire.Cree())
        return echec(cheminBinaire, code);
    {
        // The stream lives in its own block: its buffer is freed before the archive is written,
        // and it is gone before Ferme closes the descriptor it uses.
        FluxSortieDescripteur sortie(binaire.fd);
        _EcrisBinaire(sortie);
        if (int code = sortie.Termine())
            return echec(cheminBinaire, code);
    }
    if (int code = binaire.Ferme())
        return echec(cheminBinaire, code);
    EtapeEnregistrement(eEtapeEnregistrementDicoPerso::TemporaireBinaireEcrit);
    if (xml) {
        // The archive is written in full before either rename. A full disk or an export that fails
        // at this point thus leaves both former files in place, still matching each other.
        archive.cible = CibleEnregistrement(cheminXML);
        if (int code = archive.Cree())
            return echec(cheminXML, code);
        {
            FluxSortieDescripteur sortie(archive.fd);
            _EcrisXML(sortie);
            if (int code = sortie.Termine())
                return echec(cheminXML, code);
        }
        if (int code = archive.Ferme())
            return echec(cheminXML, code);
        EtapeEnregistrement(eEtapeEnregistrementDicoPerso::TemporaireXMLEcrit);
    }
    if (int code = binaire.Renomme())
        return echec(cheminBinaire, code);
    EtapeEnregistrement(eEtapeEnregistrementDicoPerso::BinaireRenomme);
    if (xml) {
        // The binary is in place: an archive left one save behind is rewritten
        // by the next save, so this failure is still reported.
        if (int code = archive.Renomme())
            return echec(cheminXML, code);
        EtapeEnregistrement(eEtapeEnregistrementDicoPerso::XMLRenomme);
    }
    SynchroniseDossier(binaire.cible);
    // When the two files share a folder, the sync above already covers both renames.
    if (xml && archive.cible.parent_path() != binaire.cible.parent_path())
        SynchroniseDossier(archive.cible);
    return true;
}

// The caller must hold the write lock. The delegate is called with that lock still held, and only
// after a write that succeeded in full: a failure on the archive alone returns before it.
bool RechercheDicoPerso::_EnregistreSansVerrou(nbk::ChaineN *erreur)
{
    // During a block operation a save reports success without writing; the changes stay in memory
    // until TermineOperationEnBloc writes them all at once.
    if (operationEnBloc)
        return true;
    if (!_EcrisFichiers(true, erreur))
        return false;
    if (delegue != nullptr)
        delegue->DicoAEteEnregistray(Ident());
    return true;
}

bool RechercheDicoPerso::_Enregistre(nbk::ChaineN *erreur)
{
    PriseDicoPerso prise(*this, *verrou, PriseDicoPerso::kEcriture);
    return _EnregistreSansVerrou(erreur);
}

bool RechercheDicoPerso::TermineOperationEnBloc(nbk::ChaineN *erreur)
{
    // Cleared before the save, which would otherwise return at once without writing.
    operationEnBloc = false;
    bool const reussi = _Enregistre(erreur);
    // Comes after _Enregistre has released the lock, and whether or not the save succeeded, since
    // the words in memory have changed in both cases.
    NotifierDeleguay();
    return reussi;
}

} // namespace rdico
