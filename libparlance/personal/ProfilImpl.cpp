/*
 * Keeps a user's silenced words in an ordered set, answers whether a word is silenced, and mirrors
 * the set to a file. LisMotsTus fills the set from the document or, without one, from the import
 * of older data. The add, remove and replace methods edit the set in memory first, then return the
 * result of EcrisMotsTus. Words from a text must get an identifier from DonneIdMot before they can
 * be added. The flags disponible, lectureEchouee, remplaceDocument and echecEcritureSignale are
 * shared by reading and writing: they decide whether a write is skipped, refused, merged into the
 * existing document or made from scratch.
 */
#include "libparlance/personal/ProfilImpl.h"

#include <memory>
#include <stdexcept>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/personal/ControleurMotsTus.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/engine/ServicesExternes.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace {

constexpr ChaineLocalisable kMsgEchecEcriture("Les mots ignorés n’ont pas pu être sauvegardés.", "", "Ling");
// EcrisMotsTus puts the file's path in place of {1}, so a translation must keep that marker.
constexpr ChaineLocalisable kExplEchecEcriture("Erreur à l’écriture du fichier « {1} ».", "", "Ling");

// A word result that counts: not null, not empty, with a word number.
bool Compte(InterfaceRovavo_MotResultat const *mot)
{
    return mot != nullptr && !mot->EstVide() && mot->NoMot() != 0;
}

// Dereferences the result, so callers rule out null first.
IdMot IdDe(InterfaceRovavo_MotResultat const *mot)
{
    return IdMot(mot->IdentDico(), mot->NoMot());
}

} // namespace

ProfilImpl::~ProfilImpl() = default;

ControleurMotsTus::~ControleurMotsTus() = default;

PrefsLingPub const &ProfilImpl::DonnePrefs() const
{
    return contextePerso.DonnePrefs();
}

// ---- Questions ----

bool ProfilImpl::PeutTaireLeMot(InfoMot const *mot) const
{
    return mot != nullptr && mot->EstTaisable(contextePerso);
}

std::optional<IdMot> ProfilImpl::DonneIdMot(InfoMot const *mot) const
{
    // Also rules out null, so the word can be dereferenced below.
    if (!PeutTaireLeMot(mot))
        return std::nullopt;
    IdMot id;
    mot->DonneIdentDicoEtNoMot(id, true);
    if (id.no == 0)
        return std::nullopt;
    return id;
}

// Unlike DonneIdMot, this does not ask whether the word may be silenced: a word already in the set
// still counts as silenced.
bool ProfilImpl::EstTu(InfoMot const *mot) const
{
    if (mot == nullptr)
        return false;
    IdMot id;
    mot->DonneIdentDicoEtNoMot(id, true);
    return EstTu(id);
}

bool ProfilImpl::EstTu(IdMot const &id) const
{
    // The web vigil shows every detection.
    if (contextePerso.DonnePrefsPrivees().EstDansWebVigile())
        return false;
    if (id.no <= 0)
        return false;
    // The search key is built from the identifier alone, while stored words have been completed
    // from a word result. The search works as long as the set's order does not depend on what
    // CompleteMotIgnore fills in.
    return lesMotsTus.find(MotIgnoreImpl(id)) != lesMotsTus.end();
}

UniChaine ProfilImpl::DonneAlerte(InterfaceRovavo_MotResultat const *mot) const
{
    if (mot == nullptr)
        return UniChaine();
    // Without external services there is no alert text, and the answer is an empty string.
    libparlance::ServicesExternes *services = libparlance::DonneServicesExternes();
    return services != nullptr ? services->DonneAlertesPourMotTu(contextePerso, mot) : UniChaine();
}

void ProfilImpl::DonneLesMotsTus(std::vector<MotIgnore const *> &mots) const
{
    // Appends to the caller's vector without clearing it. The pointers lead into the set: later
    // insertions leave them valid, but removing a word, reloading or replacing the list ends their
    // life.
    for (MotIgnoreImpl const &mot : lesMotsTus)
        mots.push_back(&mot);
}

// Looks the form up by its identifier, then has the controller's lexical interface build a result
// for it. Null when the form is unknown, or when the controller or its interface is missing. The
// caller owns the result.
InterfaceRovavo_MotResultat *ProfilImpl::ChercheMotTexte(IdMot const &id, ControleurMotsTus *ctrl) const
{
    std::shared_ptr<rdico::InfoFormeDico> const forme =
        contextePerso.DonneGestionnaireRechercheDico().DonneInfoFormePourNoMotIdentDico(id.no, id.mot, UniChaine(),
                                                                                        -1, 0);
    if (!forme || ctrl == nullptr)
        return nullptr;
    InterfaceRovavo *rovavo = ctrl->DonneInterfaceLexicale();
    return rovavo != nullptr ? rovavo->CreeMotResultatPourForme(forme, 0, nbk::ChaineN()) : nullptr;
}

Profil::MotsResultats ProfilImpl::DonneLesMotsRes(MotsTexte const &mots, ControleurMotsTus *ctrl) const
{
    MotsResultats resultats;
    for (InfoMot const *mot : mots) {
        std::optional<IdMot> const id = DonneIdMot(mot);
        // Words without an identifier or a result are dropped, so the answer can be shorter than
        // the input and positions do not match.
        if (!id)
            continue;
        if (InterfaceRovavo_MotResultat *res = ChercheMotTexte(*id, ctrl))
            resultats.emplace_back(res);
    }
    return resultats;
}

// ---- Changes ----

bool ProfilImpl::AjouteMotsTus(MotsTexte const &mots, ControleurMotsTus *ctrl)
{
    for (InfoMot const *mot : mots) {
        std::optional<IdMot> const id = DonneIdMot(mot);
        // Checked before the lookup, so no result is built for a word that is already silenced.
        if (!id || lesMotsTus.count(MotIgnoreImpl(*id)) != 0)
            continue;
        std::unique_ptr<InterfaceRovavo_MotResultat> const res(ChercheMotTexte(*id, ctrl));
        // The word enters the set only once its result exists; otherwise an entry that was never
        // completed would stay there and be saved.
        if (!res)
            continue;
        lesMotsTus.emplace(*id).first->CompleteMotIgnore(res.get());
    }
    // One write for the whole batch, even when nothing was added. The answer tells whether the
    // write went well, not whether a word was new; after a failure the words stay silenced in
    // memory.
    return EcrisMotsTus();
}

bool ProfilImpl::AjouteMotsTus(MotsResultats const &mots, std::vector<MotIgnore const *> *ajoutes)
{
    for (auto const &mot : mots) {
        if (!Compte(mot.get()))
            continue;
        // Inserting first also catches duplicates within the batch: given A, A, B with only B
        // already silenced, just the first A is completed and reported in ajoutes.
        auto const [it, insere] = lesMotsTus.emplace(IdDe(mot.get()));
        if (!insere)
            continue;
        it->CompleteMotIgnore(mot.get());
        if (ajoutes != nullptr)
            ajoutes->push_back(&*it);
    }
    return EcrisMotsTus();
}

// Skips the PeutTaireLeMot test, so a word that may no longer be silenced can still be removed.
// Erasing a word that is not in the set does nothing.
bool ProfilImpl::EnleveMotsTus(MotsTexte const &mots, ControleurMotsTus *)
{
    for (InfoMot const *mot : mots) {
        if (mot == nullptr)
            continue;
        IdMot id;
        mot->DonneIdentDicoEtNoMot(id, true);
        lesMotsTus.erase(MotIgnoreImpl(id));
    }
    return EcrisMotsTus();
}

bool ProfilImpl::EnleveMotsTus(MotsResultats const &mots)
{
    for (auto const &mot : mots)
        if (Compte(mot.get()))
            lesMotsTus.erase(MotIgnoreImpl(IdDe(mot.get())));
    return EcrisMotsTus();
}

bool ProfilImpl::ListeMotsTusModifiee(std::vector<MotIgnore const *> const &mots)
{
    // Copies first: the listed words may be this profile's own.
    Ensemble nouveaux;
    // The cast yields null for a null pointer or another kind of MotIgnore, and those entries are
    // dropped. Duplicates merge in the set.
    for (MotIgnore const *mot : mots)
        if (auto const *impl = dynamic_cast<MotIgnoreImpl const *>(mot))
            nouveaux.insert(*impl);
    // The former elements are destroyed here, so pointers obtained earlier from DonneLesMotsTus
    // must not be used afterwards.
    lesMotsTus = std::move(nouveaux);
    // The host states the whole list: it may now replace a file that failed to
    // read.
    if (lectureEchouee)
        remplaceDocument = true;
    // Must be cleared before the write, which EcrisMotsTus would otherwise refuse.
    // remplaceDocument stays set until a write succeeds, so a later retry still replaces the file.
    lectureEchouee = false;
    return EcrisMotsTus();
}

// Empties memory only: the file and the state flags are left as they are.
void ProfilImpl::Raz()
{
    lesMotsTus.clear();
    fragmentsNonResolus.clear();
}

// ---- Building words ----

void ProfilImpl::CompleteOuInsere(InterfaceRovavo_MotResultat const *mot)
{
    // emplace returns the existing element when the word is already there, so a known word is
    // completed again rather than skipped.
    lesMotsTus.emplace(IdDe(mot)).first->CompleteMotIgnore(mot);
}

void ProfilImpl::Initialise(std::vector<UniChaine> const &fragments)
{
    // If no interface can be created, each fragment goes to the unresolved list below instead of
    // being lost.
    std::unique_ptr<InterfaceRovavo> const rovavo(InterfaceRovavo::CreeInstance(contextePerso));
    for (UniChaine const &fragment : fragments) {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
            rovavo ? rovavo->MotResultatAvecFragmentEncoday(fragment, nullptr, true, false) : nullptr);
        if (!mot || mot->EstVide()) {
            fragmentsNonResolus.push_back(fragment);
            continue;
        }
        CompleteOuInsere(mot.get());
    }
}

// ---- The own file ----

UniChemin ProfilImpl::DonneCheminFichierProfil() const
{
    // The path from the settings wins over the personal folder. Any exception while finding that
    // folder becomes an empty path, which EcrisMotsTus treats as a failed write and LisMotsTus as
    // a missing document.
    UniChemin chemin = contextePerso.DonneReglagesLing().DonneCheminAlertesMasquees();
    if (!chemin.EstVide())
        return chemin;
    try {
        return EmplacementFichiers::RepFichPers(contextePerso).DonneChaineEnAjoutantComposantChemin(
            UniChemin(UniChaine(kNomFichierProfil)));
    } catch (...) {
        return UniChemin();
    }
}

bool ProfilImpl::EcrisMotsTus()
{
    if (!utiliseFichierProfil)
        return true;
    // After a failed read the file holds words this profile never saw.
    if (lectureEchouee)
        return false;
    // Not available and no failure reported means that the reload found no personal folder: there
    // is nothing to write to, and the change counts as done. After a failed write both flags
    // differ from that state, so the write is tried again.
    if (!disponible && !echecEcritureSignale)
        return true;
    UniChemin const chemin = DonneCheminFichierProfil();
    try {
        if (chemin.EstVide())
            throw std::runtime_error("no personal files folder");
        // The whole document first; the file is replaced only once it is complete.
        nbk::TamponMemoire texte;
        if (!remplaceDocument && nbk::Fichier::FichierExiste(chemin)) {
            // A document shared with the host keeps its other members.
            nbk::TamponMemoire existant{UniChemin(chemin)};
            SerialiseJSON(texte, existant);
        } else {
            SerialiseJSON(texte);
        }
        // Opening for writing comes after serialisation, so an exception while reading or merging
        // the old document leaves the file untouched.
        uint64_t const taille = texte.Taille();
        nbk::Fichier fichier(chemin, nbk::Fichier::kEcriture, nbk::Fichier::kCodageUTF8, /*sansBOM=*/true);
        bool const ecrit = fichier.Mets(texte.PreteDonneesBrutes(), taille) == taille && fichier.EstEnBonEtat();
        // Ferme is tested first so that the file is closed even after a short write; closing can
        // itself report a failure.
        if (!fichier.Ferme() || !ecrit)
            throw std::runtime_error("write failed");
        disponible = true;
        echecEcritureSignale = false;
        remplaceDocument = false;
        return true;
    } catch (...) {
        // Told once; every later change tries again and answers its own result.
        if (!echecEcritureSignale) {
            UniChaine explication = UniChaine(Localiser(contextePerso, kExplEchecEcriture));
            explication.Remplace(UniChaine(u"{1}"), chemin);
            DAlerteDeleguay::DAlerteParDeleguay(DAlerteInfo(DAlerteInfo::kAvertissement,
                                                            UniChaine(Localiser(contextePerso, kMsgEchecEcriture)),
                                                            explication, UniChaine()));
        }
        // Set together with disponible = false, this lets the next change get past the early
        // return above and try again without a second alert.
        echecEcritureSignale = true;
        disponible = false;
        return false;
    }
}

void ProfilImpl::LisMotsTus()
{
    lesMotsTus.clear();
    fragmentsNonResolus.clear();
    // A reload starts afresh: an earlier refusal, pending replacement or reported failure no
    // longer counts, and the next failed write alerts again.
    lectureEchouee = false;
    remplaceDocument = false;
    echecEcritureSignale = false;
    if (!utiliseFichierProfil) {
        disponible = false;
        return;
    }
    UniChemin dossier;
    try {
        dossier = EmplacementFichiers::RepFichPers(contextePerso);
    } catch (...) {
    }
    bool estDossier = false;
    // A missing folder, or a plain file in its place, turns the profile off. This holds even when
    // the settings name a document elsewhere.
    if (dossier.EstVide() || !nbk::Fichier::FichierExiste(dossier, &estDossier) || !estDossier) {
        disponible = false;
        return;
    }
    // Set before reading, so a failed read leaves the profile available while lectureEchouee
    // blocks its writes.
    disponible = true;
    try {
        UniChemin const chemin = DonneCheminFichierProfil();
        if (!chemin.EstVide() && nbk::Fichier::FichierExiste(chemin)) {
            nbk::Fichier fichier(chemin, nbk::Fichier::kLecture, nbk::Fichier::kCodageUTF8, /*sansBOM=*/true);
            InitialiseJSON(fichier);
        } else {
            ImporteProfilPreQ11();
        }
    } catch (...) {
        // What was read before the failure stays, but the file is not ours to
        // overwrite with it.
        lectureEchouee = true;
    }
}
