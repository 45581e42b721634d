/*
 * Loads, changes, merges and saves one list of alert rules kept as a JSON document. Reading goes
 * from Initialise or an import through LisDepuis to Deserialise, which fills a separate Lecture;
 * the list takes it over once the document has passed. Saving goes through the EcrisLeDico without
 * arguments, which checks operationEnBloc and erreurInitialisation, then through the overload that
 * exports call directly. Changed and removed rules collect in two pending lists until
 * NotifierDeleguay hands them to the collection, at once or after a bulk operation.
 */
#include "libparlance/personal/DicoAlertesPerso.h"

#include <map>
#include <unistd.h>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/foundation/UUID.h"
#include "libcorekit/markup/DocumentJSON.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/personal/ResultatImportationDicoPerso.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/DelegueDonneesInfosPersonnelles.h"
#include "libparlance/personal/FichierListeAlertes_p.h"
#include "libparlance/personal/PrefsLing.h"

char const *const DicoAlertesPerso::kVersionQuorvel = "12.1.1397";

namespace {

// A document this version does not take; caught where the list reads.
struct DocumentRefuse {};

// Deserialise runs EstUUID on this text as well, so another generator must keep the hyphenated
// form of 36 characters.
nbk::ChaineN NouvelIdentifiant()
{
    return nbk::UUID::UUID1().Chaine();
}

bool EstHexa(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Eight, four, four, four and twelve hexadecimal digits separated by "-",
// nothing else.
bool EstUUID(nbk::ChaineN const &id)
{
    std::u16string_view const t = id.Prete();
    // 32 hexadecimal digits and 4 hyphens make 36. This test comes first, so the loop can index
    // positions up to 23 and beyond without a bounds check.
    if (t.size() != 36)
        return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // Groups of 8, 4, 4, 4 and 12 digits put the hyphens at 8, 8+5=13, 13+5=18 and 18+5=23.
        bool const tiret = i == 8 || i == 13 || i == 18 || i == 23;
        if (tiret ? t[i] != u'-' : !EstHexa(t[i]))
            return false;
    }
    return true;
}

// Leaves the stream holding exactly the size bytes written from its start: a
// memory buffer and a file opened in place are cut there; any other stream
// that still reads further has its stale tail overwritten with spaces, which a
// JSON reader skips.
bool TronqueFlux(nbk::FluxSortie &sortie, uint64_t taille)
{
    // Called after the new text has been written from the start, so what lies beyond taille is
    // left over from a longer previous document.
    if (auto *tampon = dynamic_cast<nbk::TamponMemoire *>(&sortie)) {
        tampon->MetsTaille(taille);
        return true;
    }
    if (auto *fichier = dynamic_cast<nbk::Fichier *>(&sortie)) {
        if ((fichier->DonneMode() & nbk::Fichier::kLecture) == 0)
            return true; // written from empty
        std::fstream &flux = *fichier;
        // The cut below works on the path, outside this stream's buffer. Bytes still buffered
        // would reach the file after the cut, so they are flushed first.
        flux.flush();
        if (flux.fail())
            return false;
        QByteArray const chemin = QString(fichier->DonneChemin()).toLocal8Bit();
        return ::truncate(chemin.constData(), static_cast<off_t>(taille)) == 0;
    }
    if (auto *entree = dynamic_cast<nbk::FluxEntree *>(&sortie)) {
        uint64_t const fin = entree->Taille();
        // The all-ones value is taken as an unknown size and nothing is padded. With 500 bytes in
        // the stream and a new document of 420, 80 spaces are written from position 420.
        if (fin != ~uint64_t(0) && fin > taille) {
            sortie.Positionne(taille);
            std::string const espaces(static_cast<std::size_t>(fin - taille), ' ');
            return sortie.Mets(reinterpret_cast<unsigned char const *>(espaces.data()), espaces.size()) ==
                   espaces.size();
        }
    }
    return true;
}

} // namespace

// What one document gave, before it replaces the list's state.
struct DicoAlertesPerso::Lecture {
    int version = 0;
    nbk::ChaineN identifiant;
    UniChaine nom;
    ListeAlertes alertes;
};

DicoAlertesPerso::DicoAlertesPerso() = default;

DicoAlertesPerso::DicoAlertesPerso(ContextePerso &contexte) : contexte(&contexte) {}

// The list changes its context's alert collection (notifications, state
// changes) although the constructors receive the context as const.
DicoAlertesPerso::DicoAlertesPerso(ContextePerso const &contexte, std::shared_ptr<nbk::FluxEntree> entree,
                                   std::shared_ptr<nbk::FluxSortie> sortie, UniChaine nom, bool lisAlertes,
                                   bool nouvelIdentifiant)
    : contexte(const_cast<ContextePerso *>(&contexte)), nom(std::move(nom)), fluxEntree(std::move(entree)),
      fluxSortie(std::move(sortie))
{
    // With a null entree the path is empty too, so Initialise treats the list as a new one and
    // asks the preferences.
    Initialise(lisAlertes, nouvelIdentifiant);
}

DicoAlertesPerso::DicoAlertesPerso(ContextePerso const &contexte, UniChemin chemin, UniChaine nom, bool lisAlertes,
                                   nbk::ChaineN identifiant)
    : contexte(const_cast<ContextePerso *>(&contexte)), nom(std::move(nom)), identifiant(std::move(identifiant)),
      chemin(std::move(chemin))
{
    // The identifier passed in lasts only while no document is read: a file that is accepted
    // replaces it with its own GUID.
    Initialise(lisAlertes, false);
}

DicoAlertesPerso::~DicoAlertesPerso() = default;

bool DicoAlertesPerso::Initialise(bool lisAlertes, bool nouvelIdentifiant)
{
    operationEnBloc = false;
    // Done before reading because the branch for a missing file returns early, and a new list
    // needs an identifier for its GUID and its file name.
    if (identifiant.EstVide())
        identifiant = NouvelIdentifiant();
    nbk::TamponMemoire contenu;
    try {
        if (fluxEntree) {
            contenu = personnel::LisContenuListeAlertes(*fluxEntree);
        } else if (chemin.EstVide() || !nbk::Fichier::FichierExiste(chemin)) {
            // Without a context, creation counts as not permitted. A refusal sets the same flag as
            // a rejected document, so EcrisLeDico does not create the file afterwards.
            bool const permis = contexte && contexte->DonnePrefs().OnPermetCreationEtAjoutDeDicoAlerte();
            erreurInitialisation = !permis;
            return permis;
        } else {
            contenu = personnel::LisContenuListeAlertes(chemin);
        }
    } catch (nbk::exceptions::OuvertureEchouee const &) {
        // A failure to open says nothing about the content, so it goes to the caller and no
        // message is set. This handler must stay ahead of the general one, which would swallow it.
        throw;
    } catch (...) {
        // Too large to be a list.
        messageErreurInitialisation = MessageNonPrisEnCharge(chemin);
        erreurInitialisation = true;
        return false;
    }
    // Needed for the call alone: LisDepuis adds lines to a report when importing, which is not the
    // case here.
    ResultatImportationDicoPerso rapport;
    bool const lu = LisLeDico(contenu, rapport, false, lisAlertes, nouvelIdentifiant);
    erreurInitialisation = !lu;
    return lu;
}

AlertesPerso const &DicoAlertesPerso::DonneAlertesPerso() const
{
    if (collection != nullptr)
        return *collection;
    // The cast picks the const overload, since contexte points to a non-const object even in this
    // const method. A list with neither collection nor context must not get here.
    return static_cast<ContextePerso const *>(contexte)->DonneAlertesPerso();
}

bool DicoAlertesPerso::MetsNom(UniChaine const &nouveau)
{
    // The new name stays in memory even when the write fails or is held back; a later successful
    // write carries it.
    nom = nouveau;
    return EcrisLeDico();
}

bool DicoAlertesPerso::ModifierIdentifiant(nbk::ChaineN const &nouveau)
{
    identifiant = nouveau;
    return EcrisLeDico();
}

bool DicoAlertesPerso::ModifierIdentifiant()
{
    return ModifierIdentifiant(NouvelIdentifiant());
}

nbk::ChaineN DicoAlertesPerso::DonneNomFichierAleatoire() const
{
    // A 36-character UUID gives a name of 32 hexadecimal digits.
    std::u16string sansTirets;
    for (char16_t c : identifiant.Prete())
        if (c != u'-')
            sansTirets += c;
    return nbk::ChaineN(sansTirets);
}

void DicoAlertesPerso::MetsEstActif(AlertesPerso &collection, bool actif)
{
    // The parameter hides the member of the same name: the change is recorded in the collection
    // passed in. Setting the state it already has records nothing, but outside a bulk operation
    // pending changes are still sent.
    bool const avant = estActif;
    estActif = actif;
    if (avant != actif)
        collection.MetsEtatDicoAlerte(identifiant, actif ? InfoDocPersonnelModifie::kExamineEntrees
                                                         : InfoDocPersonnelModifie::kReanalyseTout);
    if (!operationEnBloc)
        NotifierDeleguay();
}

void DicoAlertesPerso::InitialiseMots()
{
    for (auto const &alerte : alertes)
        alerte->InitialiseMots();
}

void DicoAlertesPerso::ReconstruireDico(UniChaine &) {}

// ---- Reading ----

UniChaine DicoAlertesPerso::MessageNonPrisEnCharge(UniChemin const &source) const
{
    static constexpr ChaineLocalisable kNonPrisEnCharge("Ce fichier n’est pas pris en charge\u00A0: «\u00A0{1}\u00A0»",
                                                        "",
                                                        "Ling");
    // Without a context there is no language to choose, so the built-in French text is used as it
    // stands.
    UniChaine modele = contexte ? UniChaine(Localiser(*contexte, kNonPrisEnCharge))
                                : UniChaine(std::string(kNonPrisEnCharge.Chaine()), UniChaine::kCodageUTF8);
    std::u16string texte(modele.Texte());
    std::size_t const p = texte.find(u"{1}");
    // Replaces the three characters of the first placeholder; a translation without one is
    // returned unchanged. For a stream the path is empty, and nothing stands between the quotation
    // marks.
    if (p != std::u16string::npos)
        texte.replace(p, 3, source.Texte());
    return UniChaine(texte);
}

void DicoAlertesPerso::Deserialise(ObjetJSON racine, Lecture &lecture, bool importe, bool lisAlertes,
                                   bool nouvelIdentifiant) const
{
    if (!racine.EstObjet())
        throw DocumentRefuse();
    lecture.version = racine.DonneEntier("Version");
    // Versions 4 and 299 pass, 3 and 300 are refused, before anything else of the document is
    // looked at.
    if (lecture.version < kVersionMin || lecture.version > kVersionMax)
        throw DocumentRefuse();
    if (!importe) {
        // With nouvelIdentifiant the document's own GUID is not looked at, so one with a missing
        // or malformed GUID can still be read. An import skips this block and needs no valid GUID
        // either.
        lecture.identifiant = nouvelIdentifiant ? NouvelIdentifiant() : racine.DonneChaineN("GUID");
        if (!EstUUID(lecture.identifiant))
            throw DocumentRefuse();
        lecture.nom = racine.DonneChaine("Nom");
    }
    // A document without the key is accepted as a list with no rules, unlike one whose key holds
    // something other than an array.
    if (!lisAlertes || !racine.ACle("Alertes"))
        return;
    TableauJSON tableau = racine.DonneTableau("Alertes");
    // Anything but an array of objects is a damaged list: writing it back
    // would drop what it holds.
    if (!tableau.EstTableau())
        throw DocumentRefuse();
    int const nb = tableau.Taille();
    for (int i = 0; i < nb; ++i) {
        ObjetJSON objet = tableau.DonneObjet(i);
        if (!objet.EstObjet())
            throw DocumentRefuse();
        std::shared_ptr<AlertePerso> alerte = AlertePerso::CreeAlertePerso();
        // The rule has no parent yet: AjouteAlerte sets it once the whole document is accepted, so
        // a refusal at a later rule simply drops these with the Lecture.
        alerte->Deserialise(objet, importe);
        lecture.alertes.push_back(std::move(alerte));
    }
}

bool DicoAlertesPerso::LisLeDico(nbk::TamponMemoire const &tampon, ResultatImportationDicoPerso &rapport,
                                 bool importe, bool lisAlertes, bool nouvelIdentifiant)
{
    return LisDepuis(tampon, rapport, importe, lisAlertes, nouvelIdentifiant, chemin);
}

bool DicoAlertesPerso::LisDepuis(nbk::TamponMemoire const &tampon, ResultatImportationDicoPerso &rapport,
                                 bool importe, bool lisAlertes, bool nouvelIdentifiant, UniChemin const &source)
{
    auto document = std::make_shared<DocumentJSON>();
    Lecture lecture;
    try {
        document->Parse(tampon);
        if (!document->EstValide() || document->EstTableau())
            throw DocumentRefuse();
        Deserialise(document->ObjetRacine(), lecture, importe, lisAlertes, nouvelIdentifiant);
    } catch (...) {
        // Nothing of a rejected document reaches the list.
        messageErreurInitialisation = MessageNonPrisEnCharge(source);
        return false;
    }
    // Accepted documents are kept with the list, imported ones included; just those read without
    // importing also become enveloppe, whose root members are written back.
    documentsLus.push_back(document);
    if (!importe) {
        version = lecture.version;
        identifiant = lecture.identifiant;
        nom = lecture.nom;
        enveloppe = document;
    }
    for (auto &alerte : lecture.alertes) {
        AjouteAlerte(std::move(alerte));
        if (importe)
            rapport.AjoutLigneMotAjoutay();
    }
    return true;
}

// ---- Writing ----

void DicoAlertesPerso::Serialise(ObjetJSON racine) const
{
    // A list read as version 4, or a new one still at 0, is written as 100; one read as 120 stays
    // 120. The version member itself does not change.
    racine.MetsEntier("Version", std::max(version, kVersionCourante));
    racine.MetsChaine("VersionQuorvel", UniChaine(kVersionQuorvel, UniChaine::kCodageUTF8));
    racine.MetsChaine("Nom", nom);
    racine.MetsChaine("GUID", identifiant);
    TableauJSON tableau = racine.AjouteTableau("Alertes");
    for (auto const &alerte : alertes)
        alerte->Serialise(tableau.AjouteObjet());
    // Members of a later version, after the known ones.
    if (enveloppe)
        racine.CopieLesClesDe(enveloppe->ObjetRacine());
}

bool DicoAlertesPerso::EcrisLeDico() const
{
    if (operationEnBloc || erreurInitialisation)
        return false;
    return EcrisLeDico(chemin, fluxSortie);
}

bool DicoAlertesPerso::EcrisLeDico(UniChemin const &cible, std::shared_ptr<nbk::FluxSortie> const &sortie) const
{
    try {
        // The whole document first, so that nothing is written unless it is
        // complete.
        DocumentJSON document;
        Serialise(document.ObjetRacine());
        nbk::TamponMemoire texte;
        if (!document.EcrisDans(texte))
            return false;
        uint64_t const taille = texte.Taille();
        if (sortie) {
            // A stream takes precedence over a path. The text goes in before the cut, so the
            // stream is not shortened until the new document is written in full.
            sortie->PositionneAuDebut();
            if (sortie->Mets(texte.PreteDonneesBrutes(), taille) != taille || !TronqueFlux(*sortie, taille))
                return false;
        } else {
            if (cible.EstVide() || !RoutinesFichier::PeutEcrire(cible))
                return false;
            nbk::Fichier fichier(cible, nbk::Fichier::kEcriture, nbk::Fichier::kCodageUTF8, /*sansBOM=*/true);
            // The result is kept instead of returning at once, so that Ferme also runs after a
            // short write.
            bool const ecrit = fichier.Mets(texte.PreteDonneesBrutes(), taille) == taille && fichier.EstEnBonEtat();
            // Closing puts the file in place; it fails, leaving the old file,
            // when anything went wrong.
            if (!fichier.Ferme() || !ecrit)
                return false;
        }
        if (contexte)
            if (DelegueDonneesInfosPersonnelles const *delegue = DonneAlertesPerso().Delegue())
                delegue->DicoAEteEnregistray(identifiant);
        return true;
    } catch (...) {
        // Exceptions from building, writing or telling the delegate all end here as false, so
        // callers have one kind of failure to handle.
        return false;
    }
}

// ---- Import and export ----

ResultatImportationDicoPerso DicoAlertesPerso::FaisImportationDepuisFichier(UniChemin const &source)
{
    ResultatImportationDicoPerso rapport;
    // An empty path or a missing file gives an empty report, with no error line; the list is still
    // written below.
    if (!source.EstVide() && nbk::Fichier::FichierExiste(source)) {
        nbk::TamponMemoire contenu;
        bool lisible = true;
        try {
            contenu = personnel::LisContenuListeAlertes(source);
        } catch (nbk::exceptions::OuvertureEchouee const &) {
            throw;
        } catch (...) {
            lisible = false;
            messageErreurInitialisation = MessageNonPrisEnCharge(source);
        }
        // When the content could not be loaded the message is already set and parsing is skipped.
        // Either failure gives a single error line naming the file.
        if (!lisible || !LisDepuis(contenu, rapport, true, true, false, source))
            rapport.AjoutLigneMotErr(ErrLigneMalFormee, nbk::ChaineN(source.Texte()));
    }
    // The report tells about the parsing, not about this write. If the write is held back or
    // fails, the imported rules remain in the list in memory.
    EcrisLeDico();
    return rapport;
}

ResultatImportationDicoPerso DicoAlertesPerso::FaisImportationDepuisFlux(std::shared_ptr<nbk::FluxEntree> entree)
{
    ResultatImportationDicoPerso rapport;
    if (!entree)
        return rapport;
    nbk::TamponMemoire contenu;
    bool lisible = true;
    try {
        contenu = personnel::LisContenuListeAlertes(*entree);
    } catch (...) {
        // Unlike the import from a file, a failure to open is not passed on here: whatever goes
        // wrong while loading becomes an error line with no name.
        lisible = false;
        messageErreurInitialisation = MessageNonPrisEnCharge(UniChemin());
    }
    if (!lisible || !LisDepuis(contenu, rapport, true, true, false, UniChemin()))
        rapport.AjoutLigneMotErr(ErrLigneMalFormee, nbk::ChaineN());
    EcrisLeDico();
    return rapport;
}

bool DicoAlertesPerso::FaisExportationDansFichier(UniChemin const &cible, UniChaine &erreur) const
{
    erreur = UniChaine();
    // The null stream sends the overload to the file branch. Calling it directly lets an export
    // run during a bulk operation too.
    return EcrisLeDico(cible, nullptr);
}

bool DicoAlertesPerso::FaisExportationDansFlux(std::shared_ptr<nbk::FluxSortie> sortie, UniChaine &erreur) const
{
    erreur = UniChaine();
    if (!sortie)
        return false;
    return EcrisLeDico(UniChemin(), sortie);
}

// ---- Merge ----

bool DicoAlertesPerso::Fusionne(DicoAlertesPerso const &ancetre, DicoAlertesPerso const &premier,
                                DicoAlertesPerso const &second)
{
    if (!ancetre.EstInitialisay() || !premier.EstInitialisay() || !second.EstInitialisay())
        return false;
    // Without an ancestor (the first synchronisation) the list stays the one
    // the user has.
    identifiant = ancetre.ALuUnDocument() ? ancetre.identifiant : premier.identifiant;
    // If the ancestor is named A, the first side A and the second B, the result is B; if the first
    // side is C, it is C whatever the second has.
    nom = premier.nom.Egal(ancetre.nom) ? second.nom : premier.nom;

    struct Versions {
        std::shared_ptr<AlertePerso> ancetre, premier, second;
    };
    // One row per identifier found in any of the three lists. The map is ordered, so merged rules
    // come out by identifier and not in their input order; if an input repeats an identifier, its
    // last rule counts.
    std::map<nbk::ChaineN, Versions> table;
    for (auto const &a : ancetre.alertes)
        table[a->DonneIdUnique()].ancetre = a;
    for (auto const &a : premier.alertes)
        table[a->DonneIdUnique()].premier = a;
    for (auto const &a : second.alertes)
        table[a->DonneIdUnique()].second = a;

    for (auto const &[id, v] : table) {
        // Left null, the rule is dropped: that happens when the ancestor had it and at least one
        // side no longer does, even if the other side changed it. A rule changed on both sides
        // keeps the first side's form, and one added on both sides does too.
        AlertePerso const *choisie = nullptr;
        if (!v.ancetre)
            choisie = v.premier ? v.premier.get() : v.second.get();
        else if (v.premier && v.second)
            choisie = *v.premier == *v.ancetre ? v.second.get() : v.premier.get();
        // Each kept rule is this list's own copy: the inputs keep theirs.
        if (choisie)
            AjouteAlerte(std::make_shared<AlertePerso>(*choisie));
    }
    // A list built for the merge needs MetsDestination beforehand; with neither path nor stream
    // this answers false, though the merged rules stay in memory.
    return EcrisLeDico();
}

// ---- Rules and notifications ----

void DicoAlertesPerso::AjouteAlerte(std::shared_ptr<AlertePerso> alerte)
{
    alerte->MetsDicoParent(this);
    alertes.push_back(std::move(alerte));
}

void DicoAlertesPerso::MetsDestination(UniChemin nouveauChemin, std::shared_ptr<nbk::FluxSortie> sortie)
{
    chemin = std::move(nouveauChemin);
    fluxSortie = std::move(sortie);
}

std::shared_ptr<AlertePerso> DicoAlertesPerso::SupprimeAlerte(nbk::ChaineN const &id)
{
    for (auto it = alertes.begin(); it != alertes.end(); ++it) {
        if ((*it)->DonneIdUnique() == id) {
            // This copy keeps the rule alive once the vector lets go of it. The loop must end
            // here, because erase invalidates the iterator.
            std::shared_ptr<AlertePerso> retiree = *it;
            alertes.erase(it);
            _AvertirDelegueSuppressionAlerte(retiree);
            return retiree;
        }
    }
    return nullptr;
}

void DicoAlertesPerso::NotifierDeleguay()
{
    // The loading collection comes before the context's. With neither, the pending changes are
    // discarded, since the lists are emptied in each case so that no change is reported twice.
    if (collection != nullptr)
        collection->NotifierDeleguay(identifiant, motsAAvertir, alertesSupprimeesAAvertir);
    else if (contexte)
        contexte->DonneAlertesPerso().NotifierDeleguay(identifiant, motsAAvertir, alertesSupprimeesAAvertir);
    motsAAvertir.Vide();
    alertesSupprimeesAAvertir.clear();
}

void DicoAlertesPerso::_AvertirDelegueChangementEtatMot(nbk::ListeC<nbk::ChaineN> const &ids)
{
    // Identifiers are added as they come, so a rule that changes twice during a bulk operation is
    // listed twice.
    for (nbk::ChaineN const &id : ids)
        motsAAvertir.Ajoute(id);
    if (!operationEnBloc)
        NotifierDeleguay();
}

void DicoAlertesPerso::_AvertirDelegueChangementEtatMot(AlertePerso const *alerte)
{
    if (!alerte)
        return;
    nbk::ListeC<nbk::ChaineN> ids;
    ids.Ajoute(alerte->DonneIdUnique());
    _AvertirDelegueChangementEtatMot(ids);
}

void DicoAlertesPerso::_AvertirDelegueSuppressionAlerte(std::shared_ptr<AlertePerso> alerte)
{
    if (!alerte)
        return;
    // The pending list shares ownership, so a removed rule still exists when the collection is
    // told about it, even if the caller has dropped it.
    alertesSupprimeesAAvertir.push_back(std::move(alerte));
    if (!operationEnBloc)
        NotifierDeleguay();
}
