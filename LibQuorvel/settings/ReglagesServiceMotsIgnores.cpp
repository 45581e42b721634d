// The ignored-words side of the settings service: the words of the personal
// context's profile, and the files that hold them (two layouts), their
// comparison, conversion and merges.
//
// Files are read whole, bounded by kTailleMaxFichierMotsIgnores, and handed to
// the profile's readers from memory; they are written into memory first and
// then through QSaveFile, so that a write that fails at any point leaves the
// previous file as it was.

#include <algorithm>
#include <cstring>
#include <exception>
#include <iomanip>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <glog/logging.h>

#include "LibQuorvel/corrector/StTrace.h"
#include "LibQuorvel/protocol/BassinInterfacesRovavo.h"
#include "LibQuorvel/settings/ReglagesServiceLibparlance.h"
#include "LibQuorvel/settings/ReglagesService_p.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/MotIgnore.h"
#include "libparlance/personal/Profil.h"
#include "libcorekit/platform/EcritureFichierUtilisateur.h"

namespace {

using reglagesservice::Prefixe;
using Service = ReglagesServiceLibparlance;
using MotIgnoreClient = correcteur::analyse::MotIgnore;

// A path as the log lines write it: quoted, so that blanks and empty paths show.
std::string Chemin(UniChemin const &chemin)
{
    // std::quoted also puts a backslash before quotes and backslashes inside the path, so a"b is
    // logged as "a\"b" and the end of the path stays clear.
    std::ostringstream flux;
    flux << std::quoted(to_string(chemin));
    return flux.str();
}

// Two-way choice: whatever is not BinairePreQ11 is named JSONQ11. The one caller has left with
// true for an unknown format before its handler can log a name.
char const *NomFormat(Service::FormatFichierMotsIgnores format)
{
    return format == Service::BinairePreQ11 ? "BinairePreQ11" : "JSONQ11";
}

// Turns a word of the profile into the value handed to clients. The alert is asked for with the
// context, so the same word may carry another alert in another context. The values are given by
// position: their order has to follow the fields of the client type.
MotIgnoreClient Convertis(MotIgnore const &mot, ContextePerso const &contexte)
{
    return MotIgnoreClient{mot.DonneChaineMot(),       mot.DonneChaineCateg(),      mot.DonneAlerte(contexte),
                           mot.DonneFragmentEncoday(), mot.DonneClePrimaireMot(), mot.DonneClePrimaireMotFlexion()};
}

// A lexical interface of the shared pool, given back on every way out.
class StInterfaceEmpruntee {
public:
    // The pool may have nothing to lend: the pointer is then null, and users test the object
    // before its first use.
    explicit StInterfaceEmpruntee(ContextePerso &contexte) : interface(EmprunteInterfaceRovavo(contexte)) {}
    // Copying is forbidden because two holders of one pointer would give the same interface back
    // twice.
    StInterfaceEmpruntee(StInterfaceEmpruntee const &) = delete;
    StInterfaceEmpruntee &operator=(StInterfaceEmpruntee const &) = delete;
    ~StInterfaceEmpruntee()
    {
        if (interface != nullptr)
            RendsInterfaceRovavo(interface);
    }
    // No null check here: it is valid only once operator bool has answered true.
    InterfaceRovavo *operator->() const { return interface; }
    explicit operator bool() const { return interface != nullptr; }

private:
    InterfaceRovavo *interface;
};

// Why a file could not be read; thrown inside the service's handlers only.
struct LectureRefusee : std::exception {
    // The write methods throw it too, when the file cannot be replaced, so that a refused write
    // and an exception end in the same handler and the same log line.
    char const *what() const noexcept override { return "ignored-word file refused"; }
};

// The whole content of a regular file, at most the service's bound; throws
// LectureRefusee for a missing file, a directory or special file, a file too
// large, or a read that fails.
nbk::TamponMemoire LisFichierBorne(UniChemin const &chemin)
{
    QString const nom = chemin;
    QFileInfo const info(nom);
    if (!info.exists() || !info.isFile())
        throw LectureRefusee();
    // The bound itself is accepted, one byte more is refused. The test comes before the file is
    // opened, so an oversized file costs no memory.
    if (static_cast<uint64_t>(info.size()) > Service::kTailleMaxFichierMotsIgnores)
        throw LectureRefusee();
    QFile fichier(nom);
    if (!fichier.open(QIODevice::ReadOnly))
        throw LectureRefusee();
    // One byte more than its size tells a file that grew since the test (Qt
    // allocates what it is asked for: never the whole bound).
    QByteArray const octets = fichier.read(info.size() + 1);
    // For a file measured at 10 bytes, 11 are asked for: getting 11 means that it grew, and the
    // read is refused rather than cut at 10.
    if (fichier.error() != QFileDevice::NoError || octets.size() > info.size())
        throw LectureRefusee();
    // The size asked for is never zero, even for an empty file, which gives an empty buffer and
    // not a failure.
    nbk::TamponMemoire tampon(static_cast<uint64_t>(octets.size()) + 1);
    if (!octets.isEmpty())
        tampon.Mets(octets.constData(), static_cast<uint64_t>(octets.size()));
    // The readers take the bytes from the current position, which the writing above has moved.
    tampon.PositionneAuDebut();
    return tampon;
}

// Writes the bytes in place of the file, or leaves it as it was.
bool EcrisFichierAtomique(UniChemin const &chemin, nbk::TamponMemoire const &octets)
{
    // Hands over the buffer from its first byte for its full size, wherever its position stands,
    // so callers need not rewind after serialising.
    return EcritureFichierUtilisateur::Ecris(static_cast<QString>(chemin),
                                             reinterpret_cast<char const *>(octets.PreteDonneesBrutes()),
                                             static_cast<qint64>(octets.Taille()));
}

// The fragments of a file's bytes in one layout; throws what the profile's
// readers throw. A binary list must read back byte for byte: its strings are
// UTF-8, and a string that is not would be read as other text.
std::vector<UniChaine> LisFragments(Profil const &profil, nbk::TamponMemoire &octets,
                                    Service::FormatFichierMotsIgnores format)
{
    // The JSON layout skips the read-back check below. In both layouts the reading moves the
    // position of the buffer: a caller that wants to read it again rewinds it first.
    if (format == Service::JSONQ11)
        return profil.DeserialiseJSON(octets);
    // The check rewrites the fragments just read and compares the result with the source bytes; a
    // string altered by the decoding shows up as a difference.
    std::vector<UniChaine> fragments = profil.Deserialise(octets);
    nbk::TamponMemoire relu;
    profil.Serialise(relu, fragments);
    // The size test comes first because memcmp reads relu.Taille() bytes from both buffers and
    // must not run past the end of the file's bytes. An empty rewrite skips memcmp, whose pointers
    // have to be valid even for a length of zero.
    if (relu.Taille() > octets.Taille() ||
        (relu.Taille() != 0 && std::memcmp(relu.PreteDonneesBrutes(), octets.PreteDonneesBrutes(), relu.Taille()) != 0))
        throw LectureRefusee();
    return fragments;
}

// The service's methods treat an unknown format as nothing to do: they answer true, with no file
// written and no word loaded.
bool EstFormatConnu(Service::FormatFichierMotsIgnores format)
{
    return format == Service::BinairePreQ11 || format == Service::JSONQ11;
}

} // namespace

// ---- Ignored words of the personal context ----

std::vector<MotIgnoreClient> ReglagesServiceLibparlance::AjouteMotsIgnores(ContextePerso &contexte,
                                                                           std::vector<UniChaine> const &fragments)
{
    // Stays empty when no interface can be borrowed, when the profile refuses the words or when
    // something throws: the caller cannot tell these cases from a call that had nothing to add.
    std::vector<MotIgnoreClient> resultat;
    try {
        StInterfaceEmpruntee interface(contexte);
        if (!interface)
            return resultat;
        // Declared after the interface, hence destroyed before it: the words are released while
        // the interface that made them is still borrowed.
        Profil::MotsResultats mots;
        mots.reserve(fragments.size());
        for (UniChaine const &fragment : fragments)
            mots.emplace_back(interface->MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
        std::vector<MotIgnore const *> ajoutes;
        if (!contexte.DonneProfil().AjouteMotsTus(mots, &ajoutes))
            return resultat;
        // The answer is built from the words that the profile reports as added, not from the
        // fragments received.
        resultat.reserve(ajoutes.size());
        for (MotIgnore const *mot : ajoutes)
            resultat.push_back(Convertis(*mot, contexte));
    } catch (...) {
        resultat.clear();
    }
    return resultat;
}

// Splits the profile's words by primary key into those to remove and those to keep, then gives the
// profile the kept list. With words of keys A, B, C and cles {B, X}, B is returned, A and C are
// kept, and X, which matches nothing, is ignored. Words sharing a listed key all go.
std::vector<MotIgnoreClient> ReglagesServiceLibparlance::SupprimeMotsIgnores(ContextePerso &contexte,
                                                                             std::vector<UniChaine> const &cles)
{
    std::vector<MotIgnoreClient> resultat;
    try {
        Profil &profil = contexte.DonneProfil();
        std::vector<MotIgnore const *> mots;
        profil.DonneLesMotsTus(mots);
        std::vector<MotIgnore const *> gardes;
        for (MotIgnore const *mot : mots) {
            UniChaine const cle = mot->DonneClePrimaireMot();
            // The conversion is done here, before the list is replaced, because the pointers
            // belong to the profile and may not outlive the change.
            if (std::find(cles.begin(), cles.end(), cle) != cles.end())
                resultat.push_back(Convertis(*mot, contexte));
            else
                gardes.push_back(mot);
        }
        // Replacing the list with itself is not harmless: after a failed read of
        // the profile's file, it would let a partial list overwrite that file.
        if (resultat.empty())
            return resultat;
        // A refused change empties the answer, so that the caller is not told of removals that did
        // not take place.
        if (!profil.ListeMotsTusModifiee(gardes))
            resultat.clear();
    } catch (...) {
        resultat.clear();
    }
    return resultat;
}

std::vector<MotIgnoreClient> ReglagesServiceLibparlance::DonneMotsIgnores(ContextePerso const &contexte)
{
    std::vector<MotIgnoreClient> resultat;
    try {
        std::vector<MotIgnore const *> mots;
        contexte.DonneProfil().DonneLesMotsTus(mots);
        resultat.reserve(mots.size());
        for (MotIgnore const *mot : mots)
            resultat.push_back(Convertis(*mot, contexte));
    } catch (...) {
        // A conversion that throws midway must not pass off the first words as the whole list.
        resultat.clear();
    }
    return resultat;
}

void ReglagesServiceLibparlance::DechargeMotsIgnores(ContextePerso &contexte)
{
    contexte.DonneProfil().Raz();
}

bool ReglagesServiceLibparlance::SontMotsIgnoresDecharges(ContextePerso const &contexte)
{
    return contexte.DonneProfil().EstVide();
}

// ---- Ignored-word files ----

bool ReglagesServiceLibparlance::InitialiseMotsIgnores(StTrace const &trace, ContextePerso &contexte,
                                                       UniChemin const &chemin, FormatFichierMotsIgnores format)
{
    try {
        // Read before the format is looked at: a missing or oversized file fails even with an
        // unknown format, while a readable one then answers true with nothing loaded.
        nbk::TamponMemoire octets = LisFichierBorne(chemin);
        Profil &profil = contexte.DonneProfil();
        if (!EstFormatConnu(format))
            return true;
        // Every fragment is checked before the profile changes: a file that
        // cannot be read whole loads nothing.
        std::vector<UniChaine> const fragments = LisFragments(profil, octets, format);
        {
            // The block gives the interface back before the profile starts its own loading.
            StInterfaceEmpruntee interface(contexte);
            if (!interface)
                throw LectureRefusee();
            for (UniChaine const &fragment : fragments) {
                // These words serve the check only and are freed at each turn; the profile builds
                // its own from the bytes further down. The pointer returned belongs to the caller,
                // hence the unique_ptr.
                std::unique_ptr<InterfaceRovavo_MotResultat const> const mot(
                    interface->MotResultatAvecFragmentEncoday(fragment, nullptr, false, false));
                // One fragment without a usable word refuses the file: 99 good ones out of 100
                // load nothing.
                if (!mot || mot->EstVide())
                    throw LectureRefusee();
            }
        }
        // LisFragments has consumed the buffer; without this the profile would start reading where
        // that pass stopped.
        octets.PositionneAuDebut();
        if (format == BinairePreQ11)
            profil.Initialise(octets);
        else
            profil.InitialiseJSON(octets);
        return true;
    } catch (...) {
        LOG(ERROR) << Prefixe(trace) << "L'initialisation des mots ignorés à partir du fichier " << Chemin(chemin)
                   << " a échoué.";
        return false;
    }
}

// Writes the fragments given by the caller; the profile only supplies the layout, and its own
// words play no part. An empty list is still written as a file.
bool ReglagesServiceLibparlance::EnregistreMotsIgnores(StTrace const &trace, ContextePerso const &contexte,
                                                       UniChemin const &chemin,
                                                       std::vector<UniChaine> const &fragments,
                                                       FormatFichierMotsIgnores format)
{
    try {
        if (!EstFormatConnu(format))
            return true;
        nbk::TamponMemoire octets;
        if (format == BinairePreQ11)
            contexte.DonneProfil().Serialise(octets, fragments);
        else
            contexte.DonneProfil().SerialiseJSON(octets, fragments);
        // Throwing sends a refused write to the handler below, which logs it and answers false.
        if (!EcrisFichierAtomique(chemin, octets))
            throw LectureRefusee();
        return true;
    } catch (...) {
        LOG(ERROR) << Prefixe(trace) << "L'écriture d'une liste de mots ignorés dans le fichier " << Chemin(chemin)
                   << " a échoué.";
        return false;
    }
}

// Writes the profile's current words. The previous file matters only when both layouts are JSONQ11
// and it exists: its content is then passed to the serialiser along with the words. A binary save
// ignores it.
bool ReglagesServiceLibparlance::EnregistreMotsIgnores(StTrace const &trace, ContextePerso const &contexte,
                                                       UniChemin const &chemin, FormatFichierMotsIgnores format,
                                                       std::optional<UniChemin> const &precedent,
                                                       FormatFichierMotsIgnores formatPrecedent)
{
    try {
        if (!EstFormatConnu(format))
            return true;
        Profil const &profil = contexte.DonneProfil();
        nbk::TamponMemoire octets;
        if (format == BinairePreQ11) {
            profil.Serialise(octets);
        } else if (precedent && formatPrecedent == format && QFileInfo::exists(static_cast<QString>(*precedent))) {
            // Read whole first: the previous file may be the one replaced.
            nbk::TamponMemoire ancien = LisFichierBorne(*precedent);
            profil.SerialiseJSON(octets, ancien);
        } else {
            // No previous document yet (a first save): the words alone.
            profil.SerialiseJSON(octets);
        }
        if (!EcrisFichierAtomique(chemin, octets))
            throw LectureRefusee();
        return true;
    } catch (...) {
        if (precedent)
            LOG(ERROR) << Prefixe(trace) << "L'écriture des mots ignorés courants dans le fichier " << Chemin(chemin)
                       << " (en tenant compte potentiellement du fichier précédent " << Chemin(*precedent)
                       << ") a échoué.";
        else
            LOG(ERROR) << Prefixe(trace) << "L'écriture des mots ignorés courants dans le fichier " << Chemin(chemin)
                       << " avec le format " << NomFormat(format) << " a échoué.";
        return false;
    }
}

// A missing file is not an error: the answer is true and fragments keeps what it held, so callers
// pass an empty list. On failure fragments is unchanged too, since it is assigned only after a
// complete read.
bool ReglagesServiceLibparlance::RecupereFragmentsMotsIgnores(StTrace const &trace, ContextePerso const &contexte,
                                                              UniChemin const &chemin,
                                                              std::vector<UniChaine> &fragments,
                                                              FormatFichierMotsIgnores format, bool *existe)
{
    try {
        bool const present = QFileInfo::exists(static_cast<QString>(chemin));
        // Set before the format test and the reading, so it is meaningful even when the method
        // then fails.
        if (existe != nullptr)
            *existe = present;
        if (!present || !EstFormatConnu(format))
            return true;
        nbk::TamponMemoire octets = LisFichierBorne(chemin);
        fragments = LisFragments(contexte.DonneProfil(), octets, format);
        return true;
    } catch (...) {
        LOG(ERROR) << Prefixe(trace) << "La récupération des mots ignorés à partir du fichier " << Chemin(chemin)
                   << " a échoué.";
        return false;
    }
}

bool ReglagesServiceLibparlance::ConvertitMotsIgnores(StTrace const &trace, ContextePerso &contexte,
                                                      UniChemin const &source, FormatFichierMotsIgnores formatSource,
                                                      UniChemin const &destination,
                                                      FormatFichierMotsIgnores formatDestination, bool ecrireMemeSiVide)
{
    std::vector<UniChaine> fragments;
    bool resultat = false;
    // A missing source counts as an empty list: the answer is false unless ecrireMemeSiVide asks
    // for an empty file. The source is fully in memory before the writing starts, so both paths
    // may name the same file.
    if (RecupereFragmentsMotsIgnores(trace, contexte, source, fragments, formatSource, nullptr) &&
        (!fragments.empty() || ecrireMemeSiVide))
        resultat = EnregistreMotsIgnores(trace, contexte, destination, fragments, formatDestination);
    // The profile is reset whether the conversion succeeded or not.
    contexte.DonneProfil().Raz();
    return resultat;
}

// Answers nullopt when a file cannot be read, else whether the lists differ. Order does not count
// but repetitions do: x, x, y differs from x, y. A missing file equals an empty list.
std::optional<bool> ReglagesServiceLibparlance::SontMotsIgnoresDifferents(StTrace const &trace,
                                                                          ContextePerso const &contexte,
                                                                          UniChemin const &premier,
                                                                          FormatFichierMotsIgnores formatPremier,
                                                                          UniChemin const &second,
                                                                          FormatFichierMotsIgnores formatSecond)
{
    std::vector<UniChaine> a;
    std::vector<UniChaine> b;
    if (!RecupereFragmentsMotsIgnores(trace, contexte, premier, a, formatPremier, nullptr) ||
        !RecupereFragmentsMotsIgnores(trace, contexte, second, b, formatSecond, nullptr)) {
        LOG(ERROR) << Prefixe(trace)
                   << "SontMotsIgnoresDifferents(): La récupération des mots ignorés à partir des fichiers à comparer "
                      "a échoué.";
        return std::nullopt;
    }
    if (a.size() != b.size())
        return true;
    // Sorting makes the comparison independent of the order in which each file stores its words.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a != b;
}

bool ReglagesServiceLibparlance::FusionneMotsIgnores(StTrace const &trace, ContextePerso &contexte,
                                                     UniChemin const &parent, FormatFichierMotsIgnores formatParent,
                                                     UniChemin const &gauche, FormatFichierMotsIgnores formatGauche,
                                                     UniChemin const &droite, FormatFichierMotsIgnores formatDroite,
                                                     std::optional<UniChemin> const &sortieBinaire,
                                                     std::optional<UniChemin> const &sortieJSON, bool forcer)
{
    std::vector<UniChaine> p;
    std::vector<UniChaine> g;
    std::vector<UniChaine> d;
    bool gaucheExiste = false;
    bool droiteExiste = false;
    // The parent's existence is not asked for: a missing parent is an empty list, so every word on
    // the left counts as added and none as removed. The inputs are all in memory before an output
    // is written.
    if (!RecupereFragmentsMotsIgnores(trace, contexte, parent, p, formatParent, nullptr) ||
        !RecupereFragmentsMotsIgnores(trace, contexte, gauche, g, formatGauche, &gaucheExiste) ||
        !RecupereFragmentsMotsIgnores(trace, contexte, droite, d, formatDroite, &droiteExiste)) {
        LOG(ERROR) << Prefixe(trace) << "La récupération des mots ignorés à partir des fichiers de la fusion a échoué.";
        return false;
    }
    // With neither copy present no output is touched, unless forcer is set: both sides then stand
    // for the parent, and the parent's words are what gets written.
    if (!gaucheExiste && !droiteExiste && !forcer)
        return true;
    // A copy that is not there has not been made yet on that side: it stands for
    // the parent, else the merge would delete every word of the parent.
    if (!p.empty()) {
        if (!gaucheExiste) {
            LOG(WARNING) << Prefixe(trace) << "FusionneMotsIgnores(): le fichier de gauche " << Chemin(gauche)
                         << " n'existe pas; on le considère inchangé par rapport au fichier parent.";
            g = p;
        }
        if (!droiteExiste) {
            LOG(WARNING) << Prefixe(trace) << "FusionneMotsIgnores(): le fichier de droite " << Chemin(droite)
                         << " n'existe pas; on le considère inchangé par rapport au fichier parent.";
            d = p;
        }
    }
    // std::set_difference requires sorted ranges, so the three lists are sorted before the first
    // call.
    std::sort(p.begin(), p.end());
    std::sort(g.begin(), g.end());
    std::sort(d.begin(), d.end());
    // Example: with a parent a, b, c and a left side a, c, x, the left side has added x and
    // removed b. The changes are measured on the left and applied to the right side's list.
    std::vector<UniChaine> ajoutes;
    std::set_difference(g.begin(), g.end(), p.begin(), p.end(), std::back_inserter(ajoutes));
    std::vector<UniChaine> retires;
    std::set_difference(p.begin(), p.end(), g.begin(), g.end(), std::back_inserter(retires));
    std::vector<UniChaine> resultat;
    if (retires.empty())
        resultat = std::move(d);
    else
        std::set_difference(d.begin(), d.end(), retires.begin(), retires.end(), std::back_inserter(resultat));
    std::vector<UniChaine> nouveaux;
    std::set_difference(ajoutes.begin(), ajoutes.end(), d.begin(), d.end(), std::back_inserter(nouveaux));
    resultat.insert(resultat.end(), std::make_move_iterator(nouveaux.begin()), std::make_move_iterator(nouveaux.end()));

    // Without an output path the merge answers false, as nothing can be written.
    bool reussi = sortieBinaire.has_value() || sortieJSON.has_value();
    if (sortieBinaire)
        reussi = EnregistreMotsIgnores(trace, contexte, *sortieBinaire, resultat, BinairePreQ11);
    // Tried only if the binary output succeeded or was not asked for. If this write fails, the
    // binary file already replaced stays as written.
    if (reussi && sortieJSON)
        reussi = EnregistreMotsIgnores(trace, contexte, *sortieJSON, resultat, JSONQ11);
    contexte.DonneProfil().Raz();
    return reussi;
}

bool ReglagesServiceLibparlance::FusionneMotsIgnoresSansSuppressionJSONQ11(StTrace const &trace,
                                                                           ContextePerso &contexte,
                                                                           UniChemin const &premier,
                                                                           UniChemin const &second,
                                                                           UniChemin const &sortie)
{
    bool const premierExiste = QFileInfo::exists(static_cast<QString>(premier));
    bool const secondExiste = QFileInfo::exists(static_cast<QString>(second));
    // Nothing to merge counts as success, and the output is neither created nor changed.
    if (!premierExiste && !secondExiste)
        return true;
    if (premierExiste && secondExiste) {
        bool reussi = false;
        try {
            nbk::TamponMemoire a = LisFichierBorne(premier);
            nbk::TamponMemoire b = LisFichierBorne(second);
            nbk::TamponMemoire fusion;
            // The && keeps a merge that the profile refuses from replacing the output. Both inputs
            // are in memory by then, so the output may be one of them.
            reussi = contexte.DonneProfil().FusionneJSON(a, b, fusion) && EcrisFichierAtomique(sortie, fusion);
        } catch (...) {
            reussi = false;
        }
        contexte.DonneProfil().Raz();
        if (!reussi)
            LOG(ERROR) << Prefixe(trace) << "La fusion des mots ignorés à partir des fichiers " << Chemin(premier)
                       << " et " << Chemin(second) << " vers " << Chemin(sortie) << " a échoué.";
        return reussi;
    }
    // With a single file present its bytes are copied as they are: the JSON is not parsed and the
    // profile is neither used nor reset. The size bound and the regular-file test still apply.
    UniChemin const &source = premierExiste ? premier : second;
    bool reussi = false;
    try {
        reussi = EcrisFichierAtomique(sortie, LisFichierBorne(source));
    } catch (...) {
        reussi = false;
    }
    if (!reussi)
        LOG(ERROR) << Prefixe(trace) << "Le fichier de mots ignorés " << Chemin(source)
                   << " n'a pas pu être copié en tant que " << Chemin(sortie) << ".";
    return reussi;
}
